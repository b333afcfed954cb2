// The values of the "Drafting Modals" property sheet's ten pages, as the
// pages hold them: filled from the engine's drafting words, checked, and
// written back on OK. No Qt here, so the sheet's rules are tested without a
// display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct DraftingSheetValues {
  // Text
  std::int32_t font = 0;  // combo selection (font number - 1)
  float char_size = 0, char_delta = 0, aspect = 0, down_space = 0;
  float fraction_height = 0, fraction_spacing = 0;
  std::int32_t min_pixels = 1;  // "Min Pixel Ht. for Display" (stored + 1)
  std::int32_t origin_mode = 0;  // radio: 0 crosshair ... 3 automatic
  std::int32_t justification = 0;  // radio: 0 left, 1 centre, 2 right
  // Units
  std::int32_t units = 0;  // combo selection: dimension units - 1 (code 20 shows 1)
  bool inch_marks = false;
  std::int32_t angular_units = 0;
  std::int32_t decimals = 0;
  std::int32_t denominator = 0;  // radio: 0 "64" ... 5 "2"
  std::int32_t decimal_point = 0;  // radio: 0 ".", 1 ","
  // Dimension
  std::int32_t dimension_type = 0, orientation = 0, position = 0;
  float text_gap = 0, witness_gap = 0, witness_extension = 0;
  std::int32_t witness = 0;  // radio: suppression 0-3
  bool ask_dimension_input = false;
  // Scale
  float drafting_factor = 1, geometry_factor = 1;
  // Tolerance
  float tol_upper = 0, tol_lower = 0;
  bool limits = false;
  // Leader
  std::int32_t row_alignment = 0;
  std::int32_t label_position = 0;  // radio: 0 above, 1 end of stem, 2 below
  bool ask_angle = true;
  bool stem_desired = true;
  float stem_length = 0;
  // Arrow
  bool ask_alignment = false;
  std::int32_t arrow_type = 0;
  float arrow_size = 0;
  std::int32_t arrows_out = 0;  // radio: 0 "Arrows In", 1 "Arrows Out"
  // Arcs
  std::int32_t radius_indicator = 0, quantity_style = 0, diameter_indicator = 0;
  // Prefix/Suffix
  std::int32_t predefine = 0;  // radio: 0 "Prompt During Creation", 1 "Predefine Here"
  std::string prefix, suffix;
  // User-Defined Fonts
  std::int32_t spline_factor = 1, arc_factor = 1;
};

// The most characters of a prefix or suffix.
inline constexpr std::size_t MOST_AFFIX_CHARS = 16;

// The pages filled from the engine words; lengths are shown multiplied by
// the drafting scale factor. Reads the drafting words of CMDSTA, SYSMOD and
// ATTMOD.
DraftingSheetValues sheet_values_from_engine(std::int32_t spline_factor, std::int32_t arc_factor);

// The first field that fails its check, by control id; nothing when all
// pass.
std::optional<std::int32_t> first_bad_sheet_field(const DraftingSheetValues& v);

// Writes the values back into the engine words, lengths divided by the
// drafting scale factor on the Scale page; sets SYSMOD.modals_changed. A
// changed arrow type or label text position that the preferences file fixes
// keeps its old value; the result is then true.
bool write_sheet_values(const DraftingSheetValues& v, std::int32_t& spline_factor, std::int32_t& arc_factor);
