// The DXF reader's eleven tables, held by the command entry while the
// translator runs: layers by level and block definitions by block number.
#pragma once

#include <cstdint>
#include <span>

constexpr std::int32_t DXF_LEVELS = 1024;  // levels 0-1023
constexpr std::int32_t DXF_NAME_CHARS = 32;  // layer and block names
constexpr std::int32_t DXF_MOST_BLOCKS = 10240;
constexpr std::int32_t DXF_MOST_BLOCK_MEMBERS = 393216;
constexpr std::int32_t DXF_POLYLINE_SCRATCH = 1024;

// Views of the tables; entry n of a block table (n from 1) is index n - 1.
struct DxfTables {
  std::span<char> layer_names;  // 1024 x 32 characters, filled from the layer map file
  std::span<float> polyline_scratch;  // 1024 reals
  std::span<char> block_names;  // 10240 x 32 characters
  std::span<std::int32_t> block_first;  // 10241: position of block n's first member in block_entities (from 1)
  std::span<std::int32_t> block_size;  // 10240: members of block n
  std::span<std::int32_t> block_entities;  // 393216 member ids, block after block
  std::span<float> block_base_x;  // 10240
  std::span<float> block_base_y;  // 10240
  std::span<std::int32_t> layer_colour;  // 1024: engine colour of the level's layer
  std::span<std::int32_t> layer_line_font;  // 1024: engine line font of the level's layer
  std::span<std::int32_t> layer_flags;  // 1024: group-70 flags of the level's layer
};

// The byte sizes of the eleven tables, in the order above.
inline constexpr std::size_t DXF_TABLE_BYTES[11] = {DXF_LEVELS * DXF_NAME_CHARS,
                                                    DXF_POLYLINE_SCRATCH * 4,
                                                    DXF_MOST_BLOCKS* DXF_NAME_CHARS,
                                                    (DXF_MOST_BLOCKS + 1) * 4,
                                                    DXF_MOST_BLOCKS * 4,
                                                    DXF_MOST_BLOCK_MEMBERS * 4,
                                                    DXF_MOST_BLOCKS * 4,
                                                    DXF_MOST_BLOCKS * 4,
                                                    DXF_LEVELS * 4,
                                                    DXF_LEVELS * 4,
                                                    DXF_LEVELS * 4};

// The tables over the eleven arrays that the command entry allocated with
// the sizes above.
DxfTables dxf_tables_from(std::span<void* const> arrays);
