// The miscellaneous components' dialogs as their definition calls them in
// dialog mode: each presets its dialog from the library's words and, on OK,
// writes the answers back (the view to SYSMOD.library_view and DELCOM.view,
// "Group?" to DELCOM.group_wanted, the origin choice 1-4 to CMDSTA.reply
// and, with Key In Coordinates, X and Y to CONREAL.real_params[0..1], ready
// for place_library_part). Cancel gives 0 and changes nothing.
#pragma once

#include <cstdint>

// run_grease_fitting_dialog: the shape (1-3) to DELCOM.library_kind, the
// thread (1-2) to DELCOM.library_subkind, the angle to remembered slot 14
// and to DELCOM.size (the angle the drawing reads) and DELCOM.length.
// Returns 1.
std::int32_t run_grease_fitting_dialog();

// run_retaining_ring_dialog: the ring type (1-2) to DELCOM.library_kind,
// the angle to slot 14 and DELCOM.length. Returns the size row (list
// position + 2).
std::int32_t run_retaining_ring_dialog();

// run_spring_dialog: the spring type (1-2) to DELCOM.library_kind; the
// outside diameter to DELCOM.library_diameter and DELCOM.size, the wire
// diameter to slot 16 and DELCOM.length, the length to slot 15 and
// DELCOM.angle, the coils to DELCOM.library_count and DELCOM.form_ints[0],
// the angle to slot 14 and DELCOM.form_reals[0]. Returns 1.
std::int32_t run_spring_dialog();
