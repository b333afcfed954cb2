// The "Drafting Modals" sheet's values: from the engine words, checked, and
// back.
#include "dialogs/drafting_sheet_values.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/modals/drafting_modals.h"
#include "engine/modals/modal_menus.h"
#include "engine/store/saved_state.h"

namespace {

std::string affix_text(std::int32_t length, const char* text) {
  const auto n = static_cast<std::size_t>(std::clamp<std::int32_t>(length, 0, MOST_AFFIX_CHARS));
  return std::string(text, n);
}

void store_affix(const std::string& s, std::int32_t& length, char* text) {
  const std::size_t n = std::min(s.size(), MOST_AFFIX_CHARS);
  std::memset(text, ' ', MOST_AFFIX_CHARS);
  std::memcpy(text, s.data(), n);
  length = static_cast<std::int32_t>(n);
}

bool positive(float v) { return v >= FLT_MIN && v <= FLT_MAX; }

}  // namespace

DraftingSheetValues sheet_values_from_engine(std::int32_t spline_factor, std::int32_t arc_factor) {
  DraftingSheetValues v;
  const float f = CMDSTA.drafting_scale_factor;
  v.font = CMDSTA.text_font;
  v.char_size = CMDSTA.char_size * f;
  v.char_delta = CMDSTA.char_ratios[0];
  v.aspect = CMDSTA.char_ratios[1];
  v.down_space = CMDSTA.char_ratios[2];
  // Ratios of the character size, not lengths: shown as stored.
  v.fraction_height = CMDSTA.fraction_height;
  v.fraction_spacing = SYSMOD.fraction_spacing;
  v.min_pixels = ATTMOD.min_text_pixels + 1;
  v.origin_mode = std::clamp(CMDSTA.text_origin_mode - 1, 0, 3);
  v.justification = std::clamp(SYSMOD.text_justification, 0, 2);

  v.units = selection_of_dim_units(CMDSTA.dim_units);
  v.inch_marks = CMDSTA.dim_units == 20;
  v.angular_units = std::clamp(SYSMOD.angle_units, 0, 1);
  v.decimals = CMDSTA.dim_decimals;
  v.denominator = denominator_button_of_step(SYSMOD.fraction_step);
  v.decimal_point = std::clamp(SYSMOD.decimal_point_char, 0, 1);

  v.dimension_type = std::clamp(SYSMOD.dim_ref_mode, 0, 4);
  v.orientation = std::clamp(SYSMOD.text_orientation, 0, 1);
  v.position = std::clamp(SYSMOD.text_position, 0, 2);
  v.text_gap = CMDSTA.text_dim_gap * f;
  v.witness_gap = CMDSTA.witness_gap * f;
  v.witness_extension = CMDSTA.witness_extension * f;
  v.witness = std::clamp(CMDSTA.witness_control - 1, 0, 3);
  v.ask_dimension_input = CMDSTA.auto_dimensions - 1 == 1;

  v.drafting_factor = f;
  v.geometry_factor = SYSMOD.drafting_scale;

  v.tol_upper = SYSMOD.tol_upper;
  v.tol_lower = SYSMOD.tol_lower;
  v.limits = ATTMOD.tol_as_limits == 1;

  v.row_alignment = std::clamp(ATTMOD.label_row_alignment, 0, 2);
  v.label_position = ATTMOD.label_text_position == 1 ? 0 : (ATTMOD.label_text_position == 0 ? 1 : 2);
  v.ask_angle = SYSMOD.no_angle_prompt != 1;
  v.stem_desired = ATTMOD.label_stem_omitted != 1;
  v.stem_length = SYSMOD.leader_stem_length * f;

  v.ask_alignment = (CMDSTA.modal_bits & 1) != 0;
  v.arrow_type = SYSMOD.arrow_type;
  v.arrow_size = CMDSTA.arrow_size * f;
  v.arrows_out = CMDSTA.text_arrow_control == 2 || CMDSTA.text_arrow_control == 3 ? 1 : 0;

  v.radius_indicator = std::clamp(ATTMOD.radius_indicator, 0, 3);
  v.quantity_style = std::clamp(SYSMOD.places_position, 0, 1);
  v.diameter_indicator = std::clamp(ATTMOD.diameter_indicator, 0, 2);

  v.predefine = ATTMOD.prefix_prompt == 1 ? 0 : 1;
  v.prefix = affix_text(ATTMOD.prefix_len, ATTMOD.prefix_text);
  v.suffix = affix_text(ATTMOD.suffix_len, ATTMOD.suffix_text);

  v.spline_factor = spline_factor;
  v.arc_factor = arc_factor;
  return v;
}

std::optional<std::int32_t> first_bad_sheet_field(const DraftingSheetValues& v) {
  if (!positive(v.char_size)) return 1001;
  if (!positive(v.char_delta)) return 1002;
  // A negative aspect ratio draws mirrored text; only 0 is refused.
  if (!(std::isfinite(v.aspect) && v.aspect != 0.0f)) return 1003;
  if (!positive(v.down_space)) return 1004;
  if (v.min_pixels < 1) return 1009;
  if (v.decimals < 0 || v.decimals > 6) return 1505;
  if (!positive(v.text_gap)) return 1511;
  if (!positive(v.witness_gap)) return 1512;
  if (!positive(v.witness_extension)) return 1513;
  if (!positive(v.drafting_factor)) return 1007;
  if (!positive(v.geometry_factor)) return 1008;
  if (!(v.tol_upper >= 0.0f && v.tol_upper <= FLT_MAX)) return 1508;
  if (!(v.tol_lower >= 0.0f && v.tol_lower <= FLT_MAX)) return 1509;
  if (!positive(v.stem_length)) return 1029;
  if (!(v.arrow_size >= 0.0f && v.arrow_size <= FLT_MAX)) return 1504;
  if (v.prefix.size() > MOST_AFFIX_CHARS) return 1517;
  if (v.suffix.size() > MOST_AFFIX_CHARS) return 1519;
  if (v.spline_factor < 1 || v.spline_factor > 10) return 1521;
  if (v.arc_factor < 1 || v.arc_factor > 360) return 1529;
  return std::nullopt;
}

bool write_sheet_values(const DraftingSheetValues& v, std::int32_t& spline_factor, std::int32_t& arc_factor) {
  const float f = v.drafting_factor > 0.0f ? v.drafting_factor : 1.0f;
  bool refused = false;
  CMDSTA.text_font = v.font;
  CMDSTA.char_size = v.char_size / f;
  CMDSTA.char_ratios[0] = v.char_delta;
  CMDSTA.char_ratios[1] = v.aspect;
  CMDSTA.char_ratios[2] = v.down_space;
  CMDSTA.fraction_height = v.fraction_height;
  SYSMOD.fraction_spacing = v.fraction_spacing;
  ATTMOD.min_text_pixels = v.min_pixels - 1;
  CMDSTA.text_origin_mode = v.origin_mode + 1;
  SYSMOD.text_justification = v.justification;

  CMDSTA.dim_units = dim_units_of_selection(v.units, v.inch_marks);
  SYSMOD.angle_units = v.angular_units;
  CMDSTA.dim_decimals = v.decimals;
  SYSMOD.fraction_step = fraction_step_of_choice(v.denominator + 1);
  SYSMOD.decimal_point_char = v.decimal_point;

  SYSMOD.dim_ref_mode = v.dimension_type;
  SYSMOD.text_orientation = v.orientation;
  SYSMOD.text_position = v.position;
  CMDSTA.text_dim_gap = v.text_gap / f;
  CMDSTA.witness_gap = v.witness_gap / f;
  CMDSTA.witness_extension = v.witness_extension / f;
  CMDSTA.witness_control = v.witness + 1;
  CMDSTA.auto_dimensions = v.ask_dimension_input ? 2 : 1;

  CMDSTA.drafting_scale_factor = f;
  SYSMOD.drafting_scale = v.geometry_factor;

  SYSMOD.tol_upper = v.tol_upper;
  SYSMOD.tol_lower = v.tol_lower;
  ATTMOD.tol_as_limits = v.limits ? 1 : 0;

  ATTMOD.label_row_alignment = v.row_alignment;
  static constexpr std::int32_t POSITION[3] = {1, 0, 2};
  const std::int32_t position = POSITION[std::clamp(v.label_position, 0, 2)];
  if (position != ATTMOD.label_text_position && preference_fixed(PREF_LABEL_TEXT_POSITION))
    refused = true;
  else
    ATTMOD.label_text_position = position;
  SYSMOD.no_angle_prompt = v.ask_angle ? 0 : 1;
  ATTMOD.label_stem_omitted = v.stem_desired ? 0 : 1;
  SYSMOD.leader_stem_length = v.stem_length / f;

  // Only the alignment bit is the sheet's; the other bits of the word stay.
  CMDSTA.modal_bits = (CMDSTA.modal_bits & ~1) | (v.ask_alignment ? 1 : 0);
  if (v.arrow_type != SYSMOD.arrow_type && preference_fixed(PREF_ARROW_TYPE))
    refused = true;
  else
    SYSMOD.arrow_type = v.arrow_type;
  CMDSTA.arrow_size = v.arrow_size / f;
  CMDSTA.text_arrow_control = v.arrows_out == 1 ? 2 : 1;

  ATTMOD.radius_indicator = v.radius_indicator;
  SYSMOD.places_position = v.quantity_style;
  ATTMOD.diameter_indicator = v.diameter_indicator;

  ATTMOD.prefix_prompt = v.predefine == 1 ? 0 : 1;
  store_affix(v.prefix, ATTMOD.prefix_len, ATTMOD.prefix_text);
  store_affix(v.suffix, ATTMOD.suffix_len, ATTMOD.suffix_text);

  spline_factor = v.spline_factor;
  arc_factor = v.arc_factor;
  SYSMOD.modals_changed = 1;
  return refused;
}
