// State of the DXF reader: the group values of the record being gathered and
// the work record of the entity to create. Reals are single precision.
#pragma once

#include <cstdint>

struct DxfrdBlock {
  std::int32_t group_code;
  char line[10240];  // last keyword line or text value
  char keyword[256];  // keyword line of the record being gathered
  char text[10][5120];  // text groups 1-9 by code; slot 0 is the MTEXT scratch
  float real[231];  // real groups by code (10-59, 140-147, 210-230)
  std::int32_t int_[279];  // integer groups by code (60-79, 271-278)
  std::int32_t entity_kind;
  std::int32_t dxf_colour;  // last group 62
  std::int32_t line_count;
  std::int32_t lines_left;
  std::int32_t line_base;
  float progress_mark;
  std::int32_t section;  // 0 header, 1 TABLES, 2 BLOCKS, 3 ENTITIES
  std::int32_t in_block;
  std::int32_t block_count;
  std::int32_t block_ptr_count;
  std::int32_t create_pending;
  std::int32_t fill_pending;
  std::int32_t new_entity;
  std::int32_t insert_colour;
  std::int32_t vertex_count;
  std::int32_t point_count;
  std::int32_t face_count;
  float bulge_seen;
  float last_bulge;
  float prior_bulge;
  std::int32_t oblique_text;
  std::int32_t log_unknown;
  std::int32_t layer_hidden;
  std::int32_t layer_record_level;
  std::int32_t auto_layers;  // 1 when no layer map file existed
  float dim_scale;
  std::int32_t linetype_mode;
  std::int32_t angle_clockwise;
  std::int32_t saved_modals[14];
  std::int32_t work_subtype;
  std::int32_t work_int_count;
  std::int32_t work_ints[512];
  std::int32_t work_real_count;
  float work_reals[1024];
};

extern DxfrdBlock DXFRD;
