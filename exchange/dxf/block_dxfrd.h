// State of the DXF reader: the group values of the record being gathered and
// the work record of the entity to create. Reals are single precision.
#pragma once

#include <cstdint>

struct DxfrdBlock {
  std::int32_t group_code;  // group code of the current pair
  char line[10240];  // last keyword line or text value
  char keyword[256];  // keyword line of the record being gathered
  char text[10][5120];  // text groups 1-9 by code; slot 0 is the MTEXT scratch
  float real[231];  // real groups by code (10-59, 140-147, 210-230)
  std::int32_t int_[279];  // integer groups by code (60-79, 271-278)
  std::int32_t entity_kind;  // kind of the record being gathered; its absolute value is the entity type (0 none)
  std::int32_t dxf_colour;  // last group 62
  std::int32_t line_count;  // lines read since the progress range began
  std::int32_t lines_left;  // lines of the file not yet in a progress range (-1 unreadable)
  std::int32_t line_base;  // lines read before the range began
  float progress_mark;  // fraction of the range at which the next progress figure is shown
  std::int32_t section;  // 0 header, 1 TABLES, 2 BLOCKS, 3 ENTITIES
  std::int32_t in_block;  // 1 while a block definition is open
  std::int32_t block_count;  // blocks defined so far
  std::int32_t block_ptr_count;  // entries of the block entity list in use (at most 393216)
  std::int32_t create_pending;  // 1: the creation step stores the gathered work record
  std::int32_t fill_pending;  // 1: the string is stored area-filled
  std::int32_t new_entity;  // id of the entity stored last
  std::int32_t insert_colour;  // SYSMOD.colour as it stood when the last INSERT or DIMENSION was converted
  std::int32_t vertex_count;  // vertices gathered of an LWPOLYLINE or LEADER
  std::int32_t point_count;  // points gathered of a polyline
  std::int32_t face_count;  // polyface faces gathered
  float bulge_seen;  // 1.0 once a group 42 (bulge) was read for the LWPOLYLINE
  float last_bulge;  // bulge of the last gathered vertex
  float prior_bulge;  // bulge of the vertex gathered before it
  std::int32_t oblique_text;  // 1: the text has an obliquing angle of 5 to 25 degrees
  std::int32_t log_unknown;  // 1: unknown records are listed in the summary file
  std::int32_t layer_hidden;  // bit 0 of the layer flags of the level set by the last group 8
  std::int32_t layer_record_level;  // level of the last LAYER record (kept between imports)
  std::int32_t auto_layers;  // 1 when no layer map file existed
  float dim_scale;  // "$DIMSCALE" value, 1.0 at the start of each import
  std::int32_t linetype_mode;  // 0 none, 1 "BYLAYER", 2 "CONTINUOUS" (from "$CELTYPE")
  std::int32_t angle_clockwise;  // "$ANGDIR": 1 when angles run clockwise
  std::int32_t saved_modals[14];  // modal words saved at the start of the import and restored at its end
  std::int32_t work_subtype;  // subtype of the entity to store
  std::int32_t work_int_count;  // integer data words of the entity to store (0-511)
  std::int32_t work_ints[512];  // integer data of the entity to store
  std::int32_t work_real_count;  // real data words of the entity to store (0-1023)
  float work_reals[1024];  // real data of the entity to store
};

extern DxfrdBlock DXFRD;
