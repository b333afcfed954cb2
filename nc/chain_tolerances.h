// The drawing's chord and point tolerances while a chain builder flattens
// the curves of an NC pass: kept, set to the pass's inner tolerance, and put
// back when the chain comes back.
#pragma once

#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"

// The drawing's tolerances kept in NCSTATE, and the chain builder's set to
// NCSTATE.cur_intol (the point tolerance to its square). Writes CMDSTA
// chord_tolerance and point_tolerance, NCSTATE kept_chord_tolerance and
// kept_point_tolerance.
inline void use_pass_chain_tolerances() {
  NCSTATE.kept_chord_tolerance = CMDSTA.chord_tolerance;
  NCSTATE.kept_point_tolerance = CMDSTA.point_tolerance;
  CMDSTA.chord_tolerance = NCSTATE.cur_intol;
  CMDSTA.point_tolerance = NCSTATE.cur_intol * NCSTATE.cur_intol;
}

// The drawing's chord and point tolerances back after the chaining.
inline void restore_chain_tolerances() {
  CMDSTA.chord_tolerance = NCSTATE.kept_chord_tolerance;
  CMDSTA.point_tolerance = NCSTATE.kept_point_tolerance;
}
