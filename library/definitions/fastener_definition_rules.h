// The screw and nut definitions' rules that ask nothing: the kind a menu
// answer stands for and the record a drawing gets from a size row of the
// screw and nut tables (fastener_sizes.h).
#pragma once

#include <array>
#include <cstdint>

// The screw kind of a kind-menu answer: 2 flat, 3 pan, 4 fillister head,
// any other the round head. Touches no shared words.
std::int32_t screw_kind_of_reply(std::int32_t reply);
// The drawing record of screw kind 1-4 at `row`: body size, the head column
// or columns, pitch, thread length (2 x body size + 0.25 for a table row,
// the keyed one for row 1), driver. Reads screw_size_table; sets the row's
// thread length.
std::array<float, 6> screw_record(std::int32_t kind, std::int32_t row);

// The nut kind (1-9) DELCOM.kind stands for: any other value the hex nut.
// Touches no shared words.
std::int32_t nut_kind_of(std::int32_t kind);
// The press-in nut's clinch depth at `row` under clinch size code `code`
// (0-3; any other code 0). Reads nut_size_table.
float clinch_depth_of(std::int32_t row, std::int32_t code);
// The drawing record of nut kind 1-9 at `row` (nut_drawings.h gives each
// kind's order); `clinch_depth` is the press-in nut's. Reads nut_size_table.
std::array<float, 6> nut_record(std::int32_t kind, std::int32_t row, float clinch_depth);
