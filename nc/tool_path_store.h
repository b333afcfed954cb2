// The NC tool-path store: tools, drill paths, milling paths and the path
// record blocks they own, as entities of the drawing, with the layouts the
// NC commands write and the CL writers read.
//
//   layouts      point kinds, continuation flags, record codes (no shared words)
//   reading      read_path_record_block, read_tool_path, read_tool
//   storing      store_* (eu11 at once) and stage_* (for link 1 and its return)
//   flags        set_path_block_flags
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// ---- layouts -------------------------------------------------------------------------------

// Point kinds of a record block (integer word 0), also the point kind a path
// names in its integer word 9.
inline constexpr std::int32_t POINTS_XY = 1;  // x, y
inline constexpr std::int32_t POINTS_XYZ = 2;  // x, y, z
inline constexpr std::int32_t POINTS_XYZIJK = 3;  // x, y, z and the tool axis i, j, k
// The reals one point of a kind takes (2, 3 or 6; any other kind counts as 3).
constexpr std::int32_t reals_per_point(std::int32_t point_kind) {
  return point_kind == POINTS_XY ? 2 : point_kind == POINTS_XYZIJK ? 6 : 3;
}

// The reals before a block's first point: the level (z) of x,y points.
constexpr std::size_t path_block_lead_reals(std::int32_t point_kind) { return point_kind == POINTS_XY ? 1 : 0; }

// Continuation flags of a record block (integer word 2).
inline constexpr std::int32_t BLOCK_ONLY = 0;
inline constexpr std::int32_t BLOCK_FIRST = 2;
inline constexpr std::int32_t BLOCK_MIDDLE = 3;
inline constexpr std::int32_t BLOCK_LAST = 1;
// The flag of block `index` (0-based) of a path of `count` blocks.
constexpr std::int32_t continuation_flag(std::size_t index, std::size_t count) {
  if (count <= 1) return BLOCK_ONLY;
  if (index == 0) return BLOCK_FIRST;
  return index + 1 == count ? BLOCK_LAST : BLOCK_MIDDLE;
}

// The most reals a record block holds (the real work area less 15) and the
// integer word its records begin at.
inline constexpr std::int32_t PATH_BLOCK_MAX_REALS = 1009;
inline constexpr std::int32_t PATH_BLOCK_RECORDS_WORD = 4;

// Record classes and codes of the CL vocabulary that the path records use.
inline constexpr std::int32_t RECORD_POST = 2000;  // post-processor statements: class, then the code
inline constexpr std::int32_t RECORD_MOTION = 5000;  // FROM (code 3) and GOTO (code 5)
inline constexpr std::int32_t RECORD_MULTAX = 9000;
inline constexpr std::int32_t RECORD_FINI = 14000;
inline constexpr std::int32_t MOTION_FROM = 3;
inline constexpr std::int32_t MOTION_GOTO = 5;

// Integer words of a path (0-based; the NC path header counts them from 1).
inline constexpr std::int32_t PATH_TOOL_WORD = 0;  // milling path: the tool; drill path: the cycle count n
inline constexpr std::int32_t PATH_VIEW_WORD = 1;
inline constexpr std::int32_t PATH_AXIS_CODE_WORD = 7;
inline constexpr std::int32_t PATH_POINT_KIND_WORD = 8;
inline constexpr std::int32_t PATH_BLOCK_COUNT_WORD = 9;  // b, the block ids follow
inline constexpr std::int32_t PATH_HEADER_WORDS = 10;

// Tool subtypes.
inline constexpr std::int32_t TOOL_MILLING = 0;
inline constexpr std::int32_t TOOL_POINT_TO_POINT = 1;
// Path subtypes of the milling path (type 46).
inline constexpr std::int32_t PATH_PROFILE = 1;
inline constexpr std::int32_t PATH_POCKET = 2;
inline constexpr std::int32_t PATH_FROM_PAGES = 3;  // absolute motion and 3-axis surfacing
inline constexpr std::int32_t PATH_FROM_PAGES_MULTAX = 4;
inline constexpr std::int32_t PATH_LATHE = 5;

// One block of path records: integer words 0 point kind, 1 point count, 2
// continuation flag, 3 integer count less 3, then the records; the points
// as reals, in model coordinates (in x,y blocks after their level, real 1).
struct PathRecordBlock {
  std::int32_t point_kind = POINTS_XYZ;
  std::int32_t continuation = BLOCK_ONLY;
  std::vector<std::int32_t> records;  // from integer word 4 on
  std::vector<float> points;  // reals_per_point(point_kind) a point, after path_block_lead_reals
};
// No record open in a block being written.
inline constexpr std::int32_t NO_PATH_RECORD = -1;
// The GOTO record that begins at `open` in block.records (NO_PATH_RECORD:
// none) closed: its point count is the reals written since its first one,
// `per_point` to a point; then none is open. Touches no shared words.
void close_goto_record(PathRecordBlock& block, std::int32_t& open, std::int32_t per_point);
// The integer data of a block as stored: its four leading words (the point
// count from the reals), then the records. Touches no shared words.
std::vector<std::int32_t> path_block_int_words(const PathRecordBlock& block);
// A block from stored data; nullopt when the data cannot be a block (fewer
// than four words, a count word that disagrees with the data). Touches no
// shared words.
std::optional<PathRecordBlock> path_block_from_words(std::span<const std::int32_t> ints, std::span<const float> reals);

// A drill path (type 45) or milling path (type 46): the integer words as the
// NC path header holds them, and the header reals.
struct ToolPath {
  std::int32_t type = 0;
  std::int32_t subtype = 0;
  std::vector<std::int32_t> ints;
  std::vector<float> reals;

  // The record block ids (words 11 .. 10 + b), held to the data.
  std::vector<std::int32_t> block_ids() const;
  // The tool of each cycle of a drill path (after the block ids), held to the data.
  std::vector<std::int32_t> cycle_tools() const;
};

// A tool (type 49): integer words number, type, use; reals radius, flat
// radius (or a second tool value), gage length, two further values.
struct Tool {
  std::int32_t subtype = TOOL_MILLING;
  std::int32_t number = 0;
  std::int32_t kind = 0;  // cycle type 1-9 of a point-to-point tool; 0 for milling tools
  std::int32_t use = 0;  // point-to-point: the cycles using it; milling: the milling kind 9
  float values[5] = {};  // radius, flat radius, gage length, two more
};

// ---- reading -------------------------------------------------------------------------------

// The block, path or tool `id` names; nullopt for anything else (another
// type, an empty slot, data that are not of the layout). Each makes the
// entity resident (eu04) and writes ENTHDR.
std::optional<PathRecordBlock> read_path_record_block(std::int32_t id);
std::optional<ToolPath> read_tool_path(std::int32_t id);
std::optional<Tool> read_tool(std::int32_t id);

// ---- storing -------------------------------------------------------------------------------

// Each stores an entity at once through eu11, with the current modal
// attributes, and returns its id (0 when the data do not fit an entity: more
// than 511 integer or 1,023 real words, or a block over 1,009 reals).
std::int32_t store_path_record_block(const PathRecordBlock& block);
std::int32_t store_tool_path(const ToolPath& path);
std::int32_t store_tool(const Tool& tool);
// `block` stored as a path record block and listed after the blocks of the
// path header in NCPATH, then emptied for the next; false when the header
// has no room for it or the block does not fit. Writes NCPATH.ints.
bool store_listed_path_block(PathRecordBlock& block);
// The path record blocks listed in the path header in NCPATH deleted and
// the list emptied, so that a path given up leaves the drawing as it was.
// Writes NCPATH.ints.
void delete_listed_path_blocks();
// A new real of the path header in NCPATH holding `value` (the next one,
// NCSTATE.next_header_real): its index (from 1), or 0 when the header is
// full. Writes NCPATH.reals and NCSTATE.next_header_real.
std::int32_t add_path_header_real(float value);

// The step machines' road: the entity described for link 1 (ENTHDR type,
// subtype and counts; the data in the construction areas), which stores it
// and, for blocks and tools, comes back to CMDSTA.link with the new id in
// ENTHDR.adcom_last_entity. The caller then transfers to link 1. False, with
// nothing changed, when the data do not fit.
// Writes ENTHDR, CONWRK.int_params, CONREAL.real_params.
[[nodiscard]] bool stage_path_record_block(const PathRecordBlock& block);
[[nodiscard]] bool stage_tool_path(const ToolPath& path);
[[nodiscard]] bool stage_tool(const Tool& tool);

// ---- flags ---------------------------------------------------------------------------------

// Sets the continuation flag of each record block of path `path_id` (a drill
// or milling path) by its place in the path: 0 the only block, 2 the first,
// 3 a middle one, 1 the last. An integer page is marked changed only where a
// flag changed. Any other entity, and any listed id that is not a record
// block, is left alone. Every path store calls it once the path is stored,
// so that the display draws a path of several blocks as one polyline.
void set_path_block_flags(std::int32_t path_id);
