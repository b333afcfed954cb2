// Fastener sizes: the 50-row layout every library size table shares, the
// lookup from a keyed nominal size to its row, and the screw and nut
// columns.
//
// Rows are numbered 1-50: 1 the custom row (zero until a definition writes
// the values keyed for a custom part into it), 2-9 the gauge sizes #2-#12,
// 12-21 the fractional inch sizes 1/4-1, 29-44 the metric sizes M2-M30; the
// other rows are 0 in every column. Inch rows hold inches, metric rows
// millimetres. A column value of 0 means that the kind using the column is
// not made in that size.
#pragma once

#include <array>
#include <cstdint>

// The rows of a size column.
inline constexpr std::int32_t SIZE_ROWS = 50;
inline constexpr std::int32_t CUSTOM_ROW = 1;
inline constexpr std::int32_t FIRST_GAUGE_ROW = 2;  // #2
inline constexpr std::int32_t FIRST_FRACTION_ROW = 12;  // 1/4
inline constexpr std::int32_t FIRST_METRIC_ROW = 29;  // M2

// One dimension over the 50 rows; row r is element r - 1 (see size_at).
using SizeColumn = std::array<float, SIZE_ROWS>;

// The value of `column` at `row` (1-50); 0 for a row outside the table.
float size_at(const SizeColumn& column, std::int32_t row);

// The screw columns (round, flat, pan and fillister head machine screws).
struct ScrewSizeTable {
  SizeColumn body_size;  // nominal diameter
  SizeColumn round_head_size;  // head diameter of the round head
  SizeColumn flat_head_size;  // head diameter of the flat head
  SizeColumn pan_head_height;
  SizeColumn fillister_head_size;
  SizeColumn fillister_head_height;
  SizeColumn pitch;  // drawn pitch
  SizeColumn driver;  // cross-recess size 1-4 drawn in the head
};

// The nut columns (hex, jam, elastic lock, flange, slotted, acorn, wing,
// square and press-in nuts).
struct NutSizeTable {
  SizeColumn nut_size;  // the screw body size; fractions rounded to two places
  SizeColumn hex_size;  // across corners
  SizeColumn hex_height;
  SizeColumn jam_height;
  SizeColumn pitch;
  SizeColumn lock_hex_size;  // elastic lock nut
  SizeColumn lock_height;
  SizeColumn flange_thickness;
  SizeColumn slotted_hex_size;  // the hex size a slotted nut's dialog shows
  SizeColumn slot_width;
  SizeColumn unslotted_width;
  SizeColumn square_size;
  SizeColumn square_height;
  SizeColumn wing_width;
  SizeColumn wing_height;
  SizeColumn wing_nut_diameter;
  SizeColumn wing_nut_height;
  SizeColumn pem_diameter;  // press-in nut
  SizeColumn pem_height;
  SizeColumn pem_hole_size;
  SizeColumn clinch_depth[4];  // press-in nut clinch depth by clinch size code 0-3
};

// The tables as the program starts with them; a definition writes only row
// 1 (the custom row) of its own columns.
extern ScrewSizeTable screw_size_table;
extern NutSizeTable nut_size_table;

// The row of nominal size `size`: 1 for 0 in both modes; with `metric` 1
// exactly 2, 2.5, 3, 4, 5, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24 or 30 gives
// rows 29-44; otherwise exactly 2, 3, 4, 5, 6, 8, 10 or 12 gives rows 2-9
// and a size within a fractional size's closed window (0.24-0.26 for 1/4
// ... 0.99-1.01 for 1) rows 12-21. 0 when nothing matches. Touches no
// shared words.
std::int32_t fastener_size_row(float size, std::int32_t metric);

// find_fastener_size_index: the row of the nominal size in DELCOM.work[0]
// (W1) under SYSMOD.library_metric; no match shows library message 4 ("The
// Size Selected Is Not/" "A Standard Size") and gives 0.
std::int32_t find_fastener_size_index();
