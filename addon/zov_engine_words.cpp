// The engine words of a .zov load: capture and store, the header's effect,
// the attribute and modal records' effect, and apply_zov_modals.
#include "addon/zov_engine_words.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

#include "addon/zov_format.h"
#include "engine/store/saved_state.h"

namespace {

// The most display tolerance a header leaves.
constexpr float MOST_DISPLAY_TOLERANCE = 0.005f;

// A colour of the palette's 256, else 0: new entities take the colour
// word into their header unmasked.
std::int32_t zov_colour(std::int32_t v) { return v >= 0 && v <= 255 ? v : 0; }

// The defaults the header sets before its block of current attributes and
// text modals (words 59-84), each into its member and its engine word.
void set_header_defaults(bool loading, ZovModals& m, ZovEngineWords& e) {
  m.level = e.current_level = 210;
  m.pen = e.current_pen = 1;
  m.line_font = e.line_font = 0;
  m.color = e.colour = 0;
  m.text_font = e.text_font = 0;
  m.text_justification = e.text_justification = 0;
  m.text_arrow_control = e.text_arrow_control = 1;
  m.witness_line_control = 0;  // the engine takes the member plus 1
  e.witness_control = 1;
  m.decimal_places = e.dim_decimals = 3;
  m.xhatch_pattern = e.hatch_material = 0;
  m.arrow_type = e.arrow_type = 0;
  m.dimension_units = 1;  // engine code 2
  e.dim_units = 2;
  m.text_size = e.char_size = 0.09375f;
  m.text_spacing_ratio = e.char_ratios[0] = 1.1f;
  m.text_aspect_ratio = e.char_ratios[1] = 1.0f;
  m.text_down_spacing_ratio = e.char_ratios[2] = 1.5f;
  m.text_dimension_offset = e.text_dim_offset = 0.125f;
  m.xhatch_angle = e.hatch_angle = 45.0f;
  m.xhatch_distance = e.hatch_distance = 0.25f;
  m.geometry_scale_factor = e.drafting_scale = 1.0f;
  m.dimension_type = e.dim_ref_mode = 0;
  m.label_stem_length = e.leader_stem_length = 0.15f;
  // A format or sticker keeps the text angle its loader set.
  if (loading) {
    e.text_angle = m.text_angle;
  } else {
    m.text_angle = 0.0f;
    e.text_angle = 0.0f;
  }
  e.units_scale = 1.0f;
}

// Every word of the copy beside its block word, in one list, so that the
// capture and the store always take the same words.
template <class Words, class Each>
void each_engine_word(Words& e, Each each) {
  each(e.auto_key_in, CMDSTA.auto_key_in);
  each(e.drafting_switch, CMDSTA.drafting_switch);
  each(e.line_font, CMDSTA.line_font);
  each(e.witness_control, CMDSTA.witness_control);
  each(e.text_arrow_control, CMDSTA.text_arrow_control);
  each(e.dim_units, CMDSTA.dim_units);
  each(e.hatch_material, CMDSTA.hatch_material);
  each(e.dim_decimals, CMDSTA.dim_decimals);
  each(e.text_font, CMDSTA.text_font);
  each(e.drafting_scale_factor, CMDSTA.drafting_scale_factor);
  each(e.hatch_distance, CMDSTA.hatch_distance);
  each(e.hatch_angle, CMDSTA.hatch_angle);
  each(e.char_size, CMDSTA.char_size);
  each(e.text_dim_offset, CMDSTA.text_dim_offset);
  each(e.witness_line_offset, CMDSTA.witness_line_offset);
  each(e.witness_line_extension, CMDSTA.witness_extension);
  each(e.text_angle, CMDSTA.text_angle);
  each(e.arrow_size, CMDSTA.arrow_size);
  for (std::size_t k = 0; k < std::size(e.char_ratios); ++k) each(e.char_ratios[k], CMDSTA.char_ratios[k]);
  each(e.display_tolerance, CMDSTA.display_tolerance);
  each(e.units_scale, CMDSTA.units_scale);
  each(e.colour, SYSMOD.colour);
  each(e.weight, SYSMOD.weight);
  each(e.menu_mode, SYSMOD.menu_mode);
  each(e.text_justification, SYSMOD.text_justification);
  each(e.text_orientation, SYSMOD.text_orientation);
  each(e.text_position, SYSMOD.text_position);
  each(e.angle_units, SYSMOD.angle_units);
  each(e.arrow_type, SYSMOD.arrow_type);
  each(e.area_fill, SYSMOD.area_fill);
  each(e.dim_ref_mode, SYSMOD.dim_ref_mode);
  each(e.tol_upper, SYSMOD.tol_upper);
  each(e.tol_lower, SYSMOD.tol_lower);
  each(e.downspace, SYSMOD.downspace);
  each(e.leader_stem_length, SYSMOD.leader_stem_length);
  each(e.drafting_scale, SYSMOD.drafting_scale);
  each(e.radius_indicator, ATTMOD.radius_indicator);
  each(e.diameter_indicator, ATTMOD.diameter_indicator);
  each(e.tol_as_limits, ATTMOD.tol_as_limits);
  each(e.leader_tail_location, ATTMOD.leader_tail_location);
  each(e.work_view, VIEWST.work_view);
  each(e.current_pen, ADCOM.current_pen);
  each(e.current_level, ADCOM.current_level);
}

}  // namespace

ZovEngineWords capture_zov_engine_words() {
  ZovEngineWords e;
  each_engine_word(e, [](auto& copy, const auto& block) { copy = block; });
  return e;
}

void store_zov_engine_words(const ZovEngineWords& e) {
  each_engine_word(e, [](const auto& copy, auto& block) { block = copy; });
}

void take_zov_header(std::span<const std::uint32_t> payload, bool loading, ZovModals& m, ZovEngineWords& e,
                     AddonState& a) {
  const std::size_t n = payload.size();
  auto I = [&](std::int32_t word) { return zov_header_int(payload, word); };
  auto R = [&](std::int32_t word) { return zov_header_real(payload, word); };

  if (const auto v = I(ZH_AUTO_KEY_IN)) m.auto_key_in = e.auto_key_in = *v;
  e.drafting_switch = 1;
  if (const auto v = I(ZH_MENU_MODE)) e.menu_mode = *v;
  m.area_fill = e.area_fill = 0;
  if (const auto v = I(ZH_TEXT_ORIENTATION)) m.text_orientation = e.text_orientation = *v;
  if (const auto v = I(ZH_TEXT_POSITION)) m.text_position = e.text_position = *v;
  if (const auto v = I(ZH_WEIGHT)) m.line_weight = e.weight = *v;
  if (const auto v = I(ZH_ANGLE_UNITS)) m.angle_units = e.angle_units = *v;
  if (const auto v = I(ZH_RADIUS_INDICATOR)) m.radius_indicator = e.radius_indicator = *v;
  if (const auto v = I(ZH_DIAMETER_INDICATOR)) m.diameter_indicator = e.diameter_indicator = *v;
  if (const auto v = I(ZH_TOLERANCE_LIMITS)) m.tolerance_limits = e.tol_as_limits = *v;
  if (const auto v = R(ZH_TOL_UPPER)) m.tolerance_upper = e.tol_upper = *v;
  if (const auto v = R(ZH_TOL_LOWER)) m.tolerance_lower = e.tol_lower = *v;
  e.downspace = 1.0f;
  if (loading) {
    e.drafting_scale_factor = m.drafting_scale_factor;  // the placement scale stays
  } else if (const auto v = R(ZH_DRAFTING_SCALE_FACTOR); v && *v > 0.0f) {
    // The engine divides by both scale factors: one of 0 or less is not taken.
    m.drafting_scale_factor = e.drafting_scale_factor = *v;
  }
  if (const auto v = R(ZH_WITNESS_LINE_OFFSET)) m.witness_line_offset = e.witness_line_offset = *v;
  if (const auto v = R(ZH_WITNESS_LINE_EXTENSION)) m.witness_line_extends = e.witness_line_extension = *v;
  if (const auto v = R(ZH_DISPLAY_TOLERANCE)) e.display_tolerance = *v;
  if (!(e.display_tolerance <= MOST_DISPLAY_TOLERANCE)) e.display_tolerance = MOST_DISPLAY_TOLERANCE;
  if (const auto v = I(ZH_FORMAT_SIZE)) a.format_size = *v;
  if (const auto v = I(ZH_CARRIED_WORD)) m.carried_word = *v;
  if (n >= static_cast<std::size_t>(ZH_FORMAT_REVISION)) std::memcpy(m.format_revision, "d\0\0", 4);
  if (const auto v = R(ZH_ARROW_SIZE)) m.arrow_size = e.arrow_size = *v * m.drafting_scale_factor;
  a.paper_x = R(ZH_PAPER_X).value_or(48.0f);
  a.paper_y = R(ZH_PAPER_Y).value_or(24.0f);

  set_header_defaults(loading, m, e);
  if (n > static_cast<std::size_t>(ZH_PAPER_Y)) {
    auto take = [&](std::int32_t word, std::int32_t& member, std::int32_t& engine) {
      if (const auto v = I(word)) member = engine = *v;
    };
    auto take_real = [&](std::int32_t word, float& member, float& engine) {
      if (const auto v = R(word)) member = engine = *v;
    };
    if (const auto v = I(ZH_PEN)) m.pen = e.current_pen = *v >= 0 && *v <= 7 ? *v : 1;
    take(ZH_LINE_FONT, m.line_font, e.line_font);
    take(ZH_LEVEL, m.level, e.current_level);
    if (const auto v = I(ZH_COLOUR)) m.color = e.colour = zov_colour(*v);
    // Text fonts as the font records give them, 0-199.
    if (const auto v = I(ZH_TEXT_FONT)) m.text_font = e.text_font = *v >= 0 && *v <= 199 ? *v : 0;
    take(ZH_TEXT_JUSTIFICATION, m.text_justification, e.text_justification);
    // The engine's text/arrow and witness-line codes are 1-4; another code
    // is taken as 1 (text and arrows inside; no suppression).
    if (const auto v = I(ZH_TEXT_ARROW_CONTROL))
      m.text_arrow_control = e.text_arrow_control = *v >= 1 && *v <= 4 ? *v : 1;
    if (const auto v = I(ZH_WITNESS_LINE_CONTROL)) {
      e.witness_control = *v >= 1 && *v <= 4 ? *v : 1;
      m.witness_line_control = e.witness_control - 1;
    }
    take(ZH_DECIMAL_PLACES, m.decimal_places, e.dim_decimals);
    take(ZH_XHATCH_PATTERN, m.xhatch_pattern, e.hatch_material);
    take(ZH_ARROW_TYPE, m.arrow_type, e.arrow_type);
    take(ZH_LEADER_TAIL_LOCATION, m.leader_tail_location, e.leader_tail_location);
    if (const auto v = I(ZH_DIM_UNITS)) {
      e.dim_units = *v > 10 || *v < 0 ? 0 : *v;
      m.dimension_units = e.dim_units - 1;
    }
    take_real(ZH_TEXT_HEIGHT, m.text_size, e.char_size);
    if (const auto v = R(ZH_TEXT_ANGLE)) {
      m.text_angle = *v;
      e.text_angle = *v * ZOV_DEGREES_PER_RADIAN;
    }
    take_real(ZH_TEXT_SPACING, m.text_spacing_ratio, e.char_ratios[0]);
    take_real(ZH_TEXT_ASPECT, m.text_aspect_ratio, e.char_ratios[1]);
    take_real(ZH_TEXT_LINE_SPACING, m.text_down_spacing_ratio, e.char_ratios[2]);
    take_real(ZH_TEXT_DIM_OFFSET, m.text_dimension_offset, e.text_dim_offset);
    take_real(ZH_XHATCH_ANGLE, m.xhatch_angle, e.hatch_angle);
    take_real(ZH_XHATCH_DISTANCE, m.xhatch_distance, e.hatch_distance);
    if (const auto v = R(ZH_DRAFTING_SCALE); v && *v > 0.0f) m.geometry_scale_factor = e.drafting_scale = *v;
    take(ZH_DIM_REF_MODE, m.dimension_type, e.dim_ref_mode);
    take(ZH_DIM_ANGLE_UNITS, m.angle_units, e.angle_units);
    if (const auto v = I(ZH_DISPLAY_STATUS)) m.display_status = *v;
    if (const auto v = I(ZH_BLANK_STATUS)) m.blank_status = *v > 10 ? 0 : *v;
  }
  if (!loading) {
    if (const auto v = R(ZH_STICKER_X)) a.sticker_x = *v;
    if (const auto v = R(ZH_STICKER_Y)) a.sticker_y = *v;
  }
  if (const auto v = R(ZH_LABEL_STEM_LENGTH)) m.label_stem_length = e.leader_stem_length = *v;
  // The sticker number is taken only from a whole header.
  if (!loading && n > static_cast<std::size_t>(ZH_STICKER_NUMBER)) {
    const std::int32_t v = *I(ZH_STICKER_NUMBER);
    a.sticker_number = v > 10 ? 6 : v;
  }
}

bool take_zov_value_record(std::int32_t opcode, float real, ZovModals& m, ZovEngineWords& e) {
  if (const ZovAttributeRow* row = find_zov_attribute(opcode)) {
    const std::int32_t v = opcode - row->base;
    switch (row->attribute) {
      case ZovAttribute::LEVEL: m.level = e.current_level = v; break;
      case ZovAttribute::PEN: m.pen = e.current_pen = v; break;
      case ZovAttribute::COLOUR: m.color = e.colour = zov_colour(v); break;
      case ZovAttribute::DISPLAY_STATUS: m.display_status = v; break;
      case ZovAttribute::BLANK_STATUS: m.blank_status = v; break;
      case ZovAttribute::LINE_FONT: m.line_font = e.line_font = v; break;
      case ZovAttribute::LINE_WEIGHT: m.line_weight = e.weight = v; break;
    }
    return true;
  }
  const ZovModalRow* row = find_zov_modal(opcode);
  if (row == nullptr) return false;
  const std::int32_t v = opcode - row->base;
  switch (row->modal) {
    case ZovModal::AUTO_KEY_IN: m.auto_key_in = e.auto_key_in = v; break;
    case ZovModal::TOLERANCE_LIMITS: m.tolerance_limits = e.tol_as_limits = v; break;
    case ZovModal::TOLERANCE_UPPER: e.tol_upper = real; break;  // the member stays
    case ZovModal::TOLERANCE_LOWER: m.tolerance_lower = e.tol_lower = real; break;
    case ZovModal::DIMENSION_TYPE: m.dimension_type = e.dim_ref_mode = v; break;
    case ZovModal::TEXT_FONT: m.text_font = e.text_font = v; break;
    case ZovModal::TEXT_JUSTIFICATION: m.text_justification = e.text_justification = v; break;
    case ZovModal::TEXT_SIZE: m.text_size = e.char_size = real; break;
    case ZovModal::TEXT_ANGLE:
      m.text_angle = real;
      e.text_angle = real * ZOV_DEGREES_PER_RADIAN;
      break;
    case ZovModal::TEXT_SPACING_RATIO: m.text_spacing_ratio = e.char_ratios[0] = real; break;
    case ZovModal::TEXT_ASPECT_RATIO: m.text_aspect_ratio = e.char_ratios[1] = real; break;
    case ZovModal::TEXT_DOWN_SPACING_RATIO: m.text_down_spacing_ratio = e.char_ratios[2] = real; break;
    case ZovModal::ARROW_SIZE: break;  // the arrow size comes from the header
    case ZovModal::WITNESS_LINE_CONTROL: m.witness_line_control = e.witness_control = v; break;
    case ZovModal::ARROW_TYPE: m.arrow_type = e.arrow_type = v; break;
    case ZovModal::TEXT_ARROW_CONTROL: m.text_arrow_control = e.text_arrow_control = v + 1; break;
    case ZovModal::DECIMAL_PLACES: m.decimal_places = e.dim_decimals = v; break;
    case ZovModal::XHATCH_PATTERN: m.xhatch_pattern = e.hatch_material = v; break;
    case ZovModal::XHATCH_ANGLE: m.xhatch_angle = e.hatch_angle = real; break;
    case ZovModal::TEXT_DIMENSION_OFFSET: m.text_dimension_offset = e.text_dim_offset = real; break;
    case ZovModal::XHATCH_DISTANCE: m.xhatch_distance = e.hatch_distance = real; break;
    case ZovModal::LEADER_TAIL_LOCATION: m.leader_tail_location = v; break;
    case ZovModal::LINE_CENTER: m.line_center = v; break;
    case ZovModal::DIMENSION_UNITS:
      m.dimension_units = v;
      e.dim_units = v + 1;
      break;
    case ZovModal::CENTER_CROSS: m.center_cross = v; break;
    case ZovModal::TEXT_POSITION: m.text_position = e.text_position = v; break;
    case ZovModal::TEXT_ORIENTATION: m.text_orientation = e.text_orientation = v; break;
    case ZovModal::GEOMETRY_SCALE_FACTOR:
      if (real > 0.0f) m.geometry_scale_factor = e.drafting_scale = real;
      break;
    case ZovModal::LABEL_STEM_LENGTH: m.label_stem_length = e.leader_stem_length = real; break;
  }
  return true;
}

void zov_modals_into_engine(const ZovModals& m, bool loading, std::int32_t model_view, ZovEngineWords& e) {
  e.current_pen = m.pen;
  e.current_level = m.level;
  e.line_font = m.line_font;
  e.colour = m.color;
  e.weight = m.line_weight;
  e.text_font = m.text_font;
  e.text_justification = m.text_justification;
  e.text_arrow_control = m.text_arrow_control;
  e.dim_decimals = m.decimal_places;
  e.arrow_type = m.arrow_type;
  e.area_fill = m.area_fill;
  e.dim_ref_mode = m.dimension_type;
  e.drafting_scale = m.geometry_scale_factor;
  e.witness_control = m.witness_line_control + 1;
  e.dim_units = m.dimension_units + 1;
  e.work_view = model_view;
  e.char_ratios[0] = m.text_spacing_ratio;
  e.char_ratios[1] = m.text_aspect_ratio;
  e.char_ratios[2] = m.text_down_spacing_ratio;
  const float s = m.drafting_scale_factor;
  if (loading) {
    e.char_size = m.text_size * s;
    e.text_dim_offset = m.text_dimension_offset * s;
    e.witness_line_offset = m.witness_line_offset * s;
    e.witness_line_extension = m.witness_line_extends * s;
    e.arrow_size = m.arrow_size * s;
  } else {
    e.drafting_scale_factor = s;
    e.char_size = m.text_size;
    e.text_dim_offset = m.text_dimension_offset;
    e.witness_line_offset = m.witness_line_offset;
    e.witness_line_extension = m.witness_line_extends;
    // A scale of 0 from a file would give no arrow size at all.
    e.arrow_size = s != 0.0f ? m.arrow_size / s : m.arrow_size;
  }
}

void apply_zov_modals() {
  ZovEngineWords e = capture_zov_engine_words();
  const bool loading = addon_state.format_loading == 1 || addon_state.sticker_loading == 1;
  zov_modals_into_engine(zov_modals, loading, VIEWST.model_view, e);
  store_zov_engine_words(e);
}
