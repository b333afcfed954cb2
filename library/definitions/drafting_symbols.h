// Drafting symbols of the library: surface finish marks and weld symbols,
// sized from the current text height and stored into the part list.
// define_drafting_symbol (library_definitions.h) asks their values and
// places them; these store one symbol from the values it keeps.
#pragma once

#include <cstdint>

// store_finish_mark: the finish mark of the current values at the origin
// CONREAL.real_params[0..2] (roughness DELCOM.library_kind and
// library_subkind when DELCOM.view is above 0, the waviness
// DELCOM.library_waviness when `waviness` and above 0, the lay
// DELCOM.library_option) into the part list; returns the entity count.
// Reads CMDSTA (text height, font, spacing, drafting scale, work depth).
std::int32_t store_finish_mark(bool waviness);

// The weld values of the symbol being drawn.
struct WeldValues {
  std::int32_t kind = 1;  // 1-11: fillet, plug, spot, seam, square, V, bevel, U, J, flare V, flare bevel
  std::int32_t location = 1;  // 1 arrow side, 2 other side, 3 both or either sides
  float size = 0, second = 0, third = 0, root = 0, angle = 0;  // w1-w5; spot: w2 its pitch
  std::int32_t quantity = 0;  // spot welds
  bool all_around = false, field_weld = false, tail = false;
  const char* process = nullptr;  // the tail's process text, `process_length` characters
  std::int32_t process_length = 0;
};
// store_weld_symbol: the weld symbol of `w` with its arrow at `arrow`, the
// leader meeting the reference line at `text` (x, y, z) and the reference
// line running to the right when direction_x >= text x, into the part
// list; returns the entity count. Reads CMDSTA (text height, arrow size,
// font, spacing, work depth), SYSMOD.arrow_type; SYSMOD.area_fill is set
// for the filled entities and restored.
std::int32_t store_weld_symbol(const WeldValues& w, const float arrow[2], const float text[3], float direction_x);
