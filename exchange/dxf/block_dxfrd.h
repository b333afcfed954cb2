// Shared block DXFRD: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct DxfrdBlock {
  std::int32_t angle_clockwise;
  std::int32_t auto_layers;
  std::int32_t block_count;
  std::int32_t block_ptr_count;
  std::int32_t bulge_seen;
  std::int32_t create_pending;
  std::int32_t dim_scale;
  std::int32_t dxf_colour;
  std::int32_t entity_kind;
  std::int32_t face_count;
  std::int32_t fill_pending;
  std::int32_t group_code;
  std::int32_t in_block;
  std::int32_t insert_colour;
  std::int32_t int_;  // "int" is a C++ keyword
  std::int32_t keyword;
  std::int32_t last_bulge;
  std::int32_t layer_hidden;
  std::int32_t layer_record_level;
  std::int32_t line;
  std::int32_t line_base;
  std::int32_t line_count;
  std::int32_t lines_left;
  std::int32_t linetype_mode;
  std::int32_t log_unknown;
  std::int32_t new_entity;
  std::int32_t oblique_text;
  std::int32_t point_count;
  std::int32_t prior_bulge;
  std::int32_t progress_mark;
  std::int32_t real;
  std::int32_t saved_modals;
  std::int32_t section;
  std::int32_t text;
  std::int32_t vertex_count;
  std::int32_t work_int_count;
  std::int32_t work_ints;
  std::int32_t work_real_count;
  std::int32_t work_reals;
  std::int32_t work_subtype;
};

extern DxfrdBlock DXFRD;
