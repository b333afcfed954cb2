// The engine words a .zov load reads and sets, as one copy that the header,
// attribute and modal records change without touching the blocks: the
// header record's effect, the attribute and modal records' effect, and the
// copy of zov_modals into the engine before each entity is made. The reader
// captures the words, lets the records change the copy and stores it back;
// the writer runs the header's effect on a copy to start its last-written
// values where a reader of its file starts.
#pragma once

#include <cstdint>
#include <span>

#include "addon/addon_state.h"
#include "addon/zov_modals.h"

// The degrees of one radian the .zov records use for text angles.
constexpr float ZOV_DEGREES_PER_RADIAN = 57.29578f;

struct ZovEngineWords {
  // CMDSTA words.
  std::int32_t auto_key_in = 0;  // CMDSTA.auto_key_in
  std::int32_t drafting_switch = 0;  // CMDSTA.drafting_switch
  std::int32_t line_font = 0;  // CMDSTA.line_font
  std::int32_t witness_control = 0;  // CMDSTA.witness_control: 1-4
  std::int32_t text_arrow_control = 0;  // CMDSTA.text_arrow_control: 1-4
  std::int32_t dim_units = 0;  // CMDSTA.dim_units
  std::int32_t hatch_material = 0;  // CMDSTA.hatch_material: crosshatch pattern
  std::int32_t dim_decimals = 0;  // CMDSTA.dim_decimals
  std::int32_t text_font = 0;  // CMDSTA.text_font
  float drafting_scale_factor = 0.0f;  // CMDSTA.drafting_scale_factor
  float hatch_distance = 0.0f;  // CMDSTA.hatch_distance
  float hatch_angle = 0.0f;  // CMDSTA.hatch_angle: degrees
  float char_size = 0.0f;  // CMDSTA.char_size: text height
  float text_dim_offset = 0.0f;  // CMDSTA.text_dim_offset
  float witness_line_offset = 0.0f;  // CMDSTA.witness_line_offset
  float witness_line_extension = 0.0f;  // CMDSTA.witness_extension
  float text_angle = 0.0f;  // CMDSTA.text_angle: degrees
  float arrow_size = 0.0f;  // CMDSTA.arrow_size
  float char_ratios[3] = {};  // CMDSTA.char_ratios: spacing, aspect, line spacing
  float display_tolerance = 0.0f;  // CMDSTA.display_tolerance
  float units_scale = 0.0f;  // CMDSTA.units_scale
  // SYSMOD words.
  std::int32_t colour = 0;  // SYSMOD.colour
  std::int32_t weight = 0;  // SYSMOD.weight
  std::int32_t menu_mode = 0;  // SYSMOD.menu_mode
  std::int32_t text_justification = 0;  // SYSMOD.text_justification
  std::int32_t text_orientation = 0;  // SYSMOD.text_orientation
  std::int32_t text_position = 0;  // SYSMOD.text_position
  std::int32_t angle_units = 0;  // SYSMOD.angle_units
  std::int32_t arrow_type = 0;  // SYSMOD.arrow_type
  std::int32_t area_fill = 0;  // SYSMOD.area_fill
  std::int32_t dim_ref_mode = 0;  // SYSMOD.dim_ref_mode: the dimension type
  float tol_upper = 0.0f;  // SYSMOD.tol_upper
  float tol_lower = 0.0f;  // SYSMOD.tol_lower
  float downspace = 0.0f;  // SYSMOD.downspace
  float leader_stem_length = 0.0f;  // SYSMOD.leader_stem_length: label stem length
  float drafting_scale = 0.0f;  // SYSMOD.drafting_scale: geometry scale factor
  // ATTMOD words.
  std::int32_t radius_indicator = 0;  // ATTMOD.radius_indicator
  std::int32_t diameter_indicator = 0;  // ATTMOD.diameter_indicator
  std::int32_t tol_as_limits = 0;  // ATTMOD.tol_as_limits
  std::int32_t leader_tail_location = 0;  // ATTMOD.leader_tail_location
  // VIEWST and ADCOM words.
  std::int32_t work_view = 0;  // VIEWST.work_view
  std::int32_t current_pen = 0;  // ADCOM.current_pen
  std::int32_t current_level = 0;  // ADCOM.current_level
};

// The words as the blocks hold them now, and back into the blocks.
// Reads (capture) or writes (store) every block word named above.
ZovEngineWords capture_zov_engine_words();
void store_zov_engine_words(const ZovEngineWords& e);

// What a header record (its payload, words counted from 1) sets: members of
// `m`, words of `e` and the drawing's format size, paper size and sticker in
// `a`. `loading` is true while a format or a sticker is read: the engine's
// drafting scale factor then takes the placement scale, and the header's
// sticker position and number are not taken. Touches no shared words.
void take_zov_header(std::span<const std::uint32_t> payload, bool loading, ZovModals& m, ZovEngineWords& e,
                     AddonState& a);

// What an attribute or modal record of `opcode` sets (`real` the payload
// real of a real modal). False for an opcode that is neither. Touches no
// shared words.
bool take_zov_value_record(std::int32_t opcode, float real, ZovModals& m, ZovEngineWords& e);

// apply_zov_modals on a copy: the engine words new entities take from `m`
// (`model_view` becomes the work view). While `loading`, the drafting
// lengths are the members times the placement scale. Touches no shared
// words.
void zov_modals_into_engine(const ZovModals& m, bool loading, std::int32_t model_view, ZovEngineWords& e);
// apply_zov_modals: the same on the engine's words.
// Reads zov_modals, addon_state, VIEWST.model_view; writes the words above.
void apply_zov_modals();
