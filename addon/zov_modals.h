// The add-on's record of current .zov values: the attributes, drafting and
// text modals that the .zov records set on reading and that the writer keeps
// as the last values it wrote, one member per record kind or header word.
#pragma once

#include <cstdint>

struct ZovModals {
  // Attribute records.
  std::int32_t level = 0;  // 19000-20999
  std::int32_t pen = 0;  // 21000-21999
  std::int32_t color = 0;  // 22000-22999
  std::int32_t display_status = 0;  // 23000-23999: header word 2 bit 17
  std::int32_t blank_status = 0;  // 24000-24999: 1 the entity is blanked
  std::int32_t line_font = 0;  // 26000-26099: header word 2 bits 26-31
  std::int32_t line_weight = 0;  // 26100-26199; also header word 16
  // Modal records.
  std::int32_t auto_key_in = 0;  // 15000: a one-bit flag of the dimension; also header word 3
  std::int32_t tolerance_limits = 0;  // 15100; also header word 24
  float tolerance_upper = 0.0f;  // 15200 (real); also header word 40
  float tolerance_lower = 0.0f;  // 15300 (real); also header word 41
  std::int32_t dimension_type = 0;  // 15900: one-bit dimension-type flag; also header word 81
  std::int32_t text_font = 0;  // 27000-27199: text font (7 bits); also header word 63
  std::int32_t text_justification = 0;  // 27200 (2 bits); also header word 64
  float text_size = 0.0f;  // 28000 on reading: text height; also header word 72
  float text_height = 0.0f;  // 28000 on writing: the last text height written
  float text_angle = 0.0f;  // 28100: radians; also header word 73
  float text_spacing_ratio = 0.0f;  // 29000 (opcode exactly): character spacing ratio; also header word 74
  float text_aspect_ratio = 0.0f;  // 29100; also header word 75
  float text_down_spacing_ratio = 0.0f;  // 29200: line spacing ratio; also header word 76
  float arrow_size = 0.0f;  // 29300; also header word 56
  std::int32_t witness_line_control = 0;  // 29400: the engine's code less 1; header word 66
  std::int32_t arrow_type = 0;  // 29500 (4 bits); also header word 69
  std::int32_t text_arrow_control = 0;  // 29600 (3 bits; the reader takes value + 1); also header word 65
  std::int32_t decimal_places = 0;  // 29800 (3 bits); also header word 67
  std::int32_t xhatch_pattern = 0;  // 30000: the crosshatch's subtype; also header word 68
  float xhatch_angle = 0.0f;  // 30100: degrees; also header word 78
  float text_dimension_offset = 0.0f;  // 30400: text-to-dimension-line offset; also header word 77
  float xhatch_distance = 0.0f;  // 30500; also header word 79
  std::int32_t leader_tail_location = 0;  // 30600: leader-tail field or one flag bit; also header word 70
  std::int32_t line_center = 0;  // 30700: one flag bit of a radius dimension
  std::int32_t dimension_units = 0;  // 30800: the engine's code less 1; header word 71
  std::int32_t center_cross = 0;  // 30900: one flag bit of a radius dimension
  std::int32_t text_position = 0;  // 31000; also header word 15
  std::int32_t text_orientation = 0;  // 31100; also header word 14
  float geometry_scale_factor = 0.0f;  // 31200; also header word 80
  float label_stem_length = 0.0f;  // 31300; also header word 87
  // Header words only.
  std::int32_t area_fill = 0;  // set to 0 by every header (word 12)
  std::int32_t angle_units = 0;  // header words 17 and 82
  std::int32_t radius_indicator = 0;  // header word 20
  std::int32_t diameter_indicator = 0;  // header word 21
  float drafting_scale_factor = 0.0f;  // header word 43; also the placement scale of formats and stickers
  float witness_line_offset = 0.0f;  // header word 44
  float witness_line_extends = 0.0f;  // header word 45: the witness-line extension
  std::int32_t carried_word = 0;  // header word 53
  char format_revision[4] = {};  // header word 55: "d" once a header of 55 words or more was read
};

extern ZovModals zov_modals;
