// The fixed sections of the DXF files the writer makes: HEADER, TABLES,
// BLOCKS and OBJECTS, written on dxf_output().
//
//   write_dxf_header              HEADER: 162 variables of a release-14 file
//   write_dxf_tables              TABLES, with a LAYER record per level in use
//   write_dxf_dimstyle_table      the DIMSTYLE table
//   write_dxf_block_record_table  the BLOCK_RECORD table
//   write_dxf_blocks              BLOCKS: the empty model and paper spaces
//   write_dxf_objects             OBJECTS: the dictionaries and "STANDARD"
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr std::int32_t DXF_WRITER_LEVELS = 1024;

// write_dxf_header. Reads VIEWST.window_min, VIEWST.window_max and
// CMDSTA.metric_units (2 inch: "$MEASUREMENT" 0, otherwise 1).
void write_dxf_header();
// write_dxf_tables. Walks the entity headers (eu01, eu02); uses the handle
// counter DXFWR.handle and the layer names of the writer.
void write_dxf_tables();
void write_dxf_dimstyle_table();
void write_dxf_block_record_table();
// write_dxf_blocks: four counter handles.
void write_dxf_blocks();
void write_dxf_objects();

// Whether an entity of `type` gives its level a LAYER record: every type
// but 14-17, 31, 49-52 and 61-69. Touches no shared words.
bool dxf_layer_of_type(std::int32_t type);
// The levels, ascending, that hold an entity the writer exports (flags 18
// and 22 clear, a type that gives a layer), and level 0 always. Writes
// ENTHDR; DSPSTA.walk_all is 1 during the walk.
std::vector<std::int32_t> dxf_levels_in_use();
