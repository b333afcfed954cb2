// The low-pressure pipe fitting drawings: nipple, coupling, reducer,
// bushing, 90 and 45 degree elbows, tee, plug and cap, in top or side view,
// from the rows of pipe_size_table (library/core/pipe_sizes.h).
//
// Every fitting is drawn about the part origin (x0, y0, z0) =
// CONREAL.real_params[0..2], the engagement point of its end 1: in the
// side view the axis of end 1 runs vertically through x0 with end 1's face
// at y0 + e1 (the plug's and cap's single end at the bottom, y0 - e), in
// the top view the fitting is seen along that axis. A hidden-thread flag
// of 1 leaves that end's hidden threads out.
#pragma once

#include <array>
#include <cstdint>

#include "library/drawings/part_drawing.h"

// The fitting kinds by their kind code.
enum class PipeKind : std::int32_t {
  NIPPLE = 1,
  COUPLING = 2,
  REDUCER = 3,
  BUSHING = 4,
  ELBOW_90 = 5,
  ELBOW_45 = 7,
  TEE = 9,
  PLUG = 14,
  CAP = 15,
};

// What a fitting is drawn from.
struct PipeFitting {
  PipeKind kind = PipeKind::COUPLING;
  std::array<std::int32_t, 3> rows{};  // pipe_end_rows: the rows of ends 1-3
  std::int32_t view = 1;  // 2 the side view, any other the top view
  float length = 0;  // the nipple's overall length
  std::int32_t orientation = 1;  // elbows: 1 end 2 left, 2 right; tee: 1 branch left, 2 right, 3 as origin;
                                 // plug: 1 square head, 2 square recessed, 3 hex recessed
  std::array<std::int32_t, 3> hidden{};  // hidden_thread_flags of ends 1-3
};

// The fitting stored into the part list; what its hand-over takes (the
// offset before the placement angle turns it). Reads DELCOM.no_centre_lines,
// the library modals, CONREAL.real_params[0..2]. Writes the entities,
// IBCOM, DELCOM.work, the current attribute words; the reducer also the
// construction words (CONWRK, CONREAL words 3-9).
DrawnPart store_pipe_fitting(const PipeFitting& f);

// The drawing routine: the fitting stored, turned by `angle` degrees,
// finished and shown; the next part's offset turns with it. Never returns.
[[noreturn]] void draw_pipe_fitting(const PipeFitting& f, float angle);
