// The NC tool-path store: the layouts of tools, paths and record blocks, their
// reading and storing, and the continuation flags of a path's blocks.
//
//   layouts   block words, path lists
//   reading   read_path_record_block, read_tool_path, read_tool
//   storing   store_* and stage_* (link 1), close_goto_record, delete_listed_path_blocks
//   flags     set_path_block_flags
#include "nc/tool_path_store.h"

#include <algorithm>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncpath.h"
#include "nc/block_ncstate.h"

// ---- layouts -------------------------------------------------------------------------------

std::vector<std::int32_t> path_block_int_words(const PathRecordBlock& block) {
  std::vector<std::int32_t> w;
  w.reserve(PATH_BLOCK_RECORDS_WORD + block.records.size());
  const auto per_point = static_cast<std::size_t>(reals_per_point(block.point_kind));
  w.push_back(block.point_kind);
  const std::size_t lead = std::min(block.points.size(), path_block_lead_reals(block.point_kind));
  w.push_back(static_cast<std::int32_t>((block.points.size() - lead) / per_point));
  w.push_back(block.continuation);
  w.push_back(static_cast<std::int32_t>(PATH_BLOCK_RECORDS_WORD + block.records.size()) - 3);
  w.insert(w.end(), block.records.begin(), block.records.end());
  return w;
}

std::optional<PathRecordBlock> path_block_from_words(std::span<const std::int32_t> ints, std::span<const float> reals) {
  if (ints.size() < static_cast<std::size_t>(PATH_BLOCK_RECORDS_WORD)) return std::nullopt;
  PathRecordBlock b;
  b.point_kind = ints[0];
  b.continuation = ints[2];
  // The point count may lie; the points are what the reals hold.
  const auto per_point = static_cast<std::size_t>(reals_per_point(b.point_kind));
  const std::size_t lead = std::min(reals.size(), path_block_lead_reals(b.point_kind));
  const std::size_t points =
      std::min(static_cast<std::size_t>(std::max(ints[1], 0)), (reals.size() - lead) / per_point);
  b.points.assign(reals.begin(), reals.begin() + static_cast<std::ptrdiff_t>(lead + points * per_point));
  b.records.assign(ints.begin() + PATH_BLOCK_RECORDS_WORD, ints.end());
  return b;
}

namespace {

// `n` words from word `first` of `ints`, held to the data.
std::vector<std::int32_t> listed_words(const std::vector<std::int32_t>& ints, std::int64_t first, std::int64_t n) {
  std::vector<std::int32_t> out;
  for (std::int64_t k = first; k < first + std::max<std::int64_t>(n, 0) && k < static_cast<std::int64_t>(ints.size());
       ++k)
    if (k >= 0) out.push_back(ints[static_cast<std::size_t>(k)]);
  return out;
}

std::int32_t block_count_of(const std::vector<std::int32_t>& ints) {
  return ints.size() > static_cast<std::size_t>(PATH_BLOCK_COUNT_WORD) ? std::max(ints[PATH_BLOCK_COUNT_WORD], 0) : 0;
}

bool is_path_type(std::int32_t type) { return type == TYPE_DRILL_PATH || type == TYPE_TOOL_PATH; }

}  // namespace

std::vector<std::int32_t> ToolPath::block_ids() const {
  return listed_words(ints, PATH_HEADER_WORDS, block_count_of(ints));
}

std::vector<std::int32_t> ToolPath::cycle_tools() const {
  if (type != TYPE_DRILL_PATH || ints.empty()) return {};
  return listed_words(ints, std::int64_t{PATH_HEADER_WORDS} + block_count_of(ints), ints[PATH_TOOL_WORD]);
}

// ---- reading -------------------------------------------------------------------------------

namespace {

// Makes `id` resident when it names a live entity of `type`.
bool resident_of_type(std::int32_t id, bool (*wanted)(std::int32_t)) {
  if (id < 1 || !is_live_entity(id)) return false;
  eu04(id);
  return wanted(ENTHDR.entity_type);
}

}  // namespace

std::optional<PathRecordBlock> read_path_record_block(std::int32_t id) {
  if (!resident_of_type(id, [](std::int32_t t) { return t == TYPE_POINT_RECORD; })) return std::nullopt;
  const std::vector<std::int32_t> ints = resident_int_data();
  const std::vector<float> reals = resident_real_data();
  return path_block_from_words(ints, reals);
}

std::optional<ToolPath> read_tool_path(std::int32_t id) {
  if (!resident_of_type(id, is_path_type)) return std::nullopt;
  ToolPath p;
  p.type = ENTHDR.entity_type;
  p.subtype = ENTHDR.subtype;
  p.ints = resident_int_data();
  p.reals = resident_real_data();
  if (p.ints.size() < static_cast<std::size_t>(PATH_HEADER_WORDS)) return std::nullopt;
  return p;
}

std::optional<Tool> read_tool(std::int32_t id) {
  if (!resident_of_type(id, [](std::int32_t t) { return t == TYPE_TOOL; })) return std::nullopt;
  const std::vector<std::int32_t> ints = resident_int_data();
  const std::vector<float> reals = resident_real_data();
  if (ints.size() < 3) return std::nullopt;
  Tool t;
  t.subtype = ENTHDR.subtype;
  t.number = ints[0];
  t.kind = ints[1];
  t.use = ints[2];
  std::copy_n(reals.begin(), std::min<std::size_t>(reals.size(), 5), t.values);
  return t;
}

// ---- storing -------------------------------------------------------------------------------

namespace {

// An entity's type, subtype and data, checked against what an entity holds.
struct EntityData {
  std::int32_t type = 0;
  std::int32_t subtype = 0;
  std::vector<std::int32_t> ints;
  std::vector<float> reals;

  bool fits() const {
    return ints.size() <= static_cast<std::size_t>(MAX_INT_WORDS) &&
           reals.size() <= static_cast<std::size_t>(MAX_REAL_WORDS);
  }
};

std::optional<EntityData> data_of(const PathRecordBlock& b) {
  if (b.points.size() > static_cast<std::size_t>(PATH_BLOCK_MAX_REALS)) return std::nullopt;
  return EntityData{TYPE_POINT_RECORD, 1, path_block_int_words(b), b.points};
}

std::optional<EntityData> data_of(const ToolPath& p) {
  if (!is_path_type(p.type) || p.ints.size() < static_cast<std::size_t>(PATH_HEADER_WORDS)) return std::nullopt;
  return EntityData{p.type, p.subtype, p.ints, p.reals};
}

std::optional<EntityData> data_of(const Tool& t) {
  return EntityData{TYPE_TOOL, t.subtype, {t.number, t.kind, t.use}, {t.values, t.values + 5}};
}

std::int32_t store(const std::optional<EntityData>& e) {
  if (!e || !e->fits()) return 0;
  std::int32_t id = 0, status = 0;
  eu11(e->type, e->subtype, static_cast<std::int32_t>(e->ints.size()), e->ints.data(),
       static_cast<std::int32_t>(e->reals.size()), e->reals.data(), id, status);
  return id;
}

bool stage(const std::optional<EntityData>& e) {
  if (!e || !e->fits()) return false;
  ENTHDR.entity_type = e->type;
  ENTHDR.subtype = e->subtype;
  ENTHDR.int_count = static_cast<std::int32_t>(e->ints.size());
  ENTHDR.real_count = static_cast<std::int32_t>(e->reals.size());
  std::copy(e->ints.begin(), e->ints.end(), CONWRK.int_params);
  std::copy(e->reals.begin(), e->reals.end(), CONREAL.real_params);
  return true;
}

}  // namespace

std::int32_t store_path_record_block(const PathRecordBlock& block) { return store(data_of(block)); }
std::int32_t store_tool_path(const ToolPath& path) { return store(data_of(path)); }
std::int32_t store_tool(const Tool& tool) { return store(data_of(tool)); }

std::int32_t add_path_header_real(float value) {
  const std::int32_t h = NCSTATE.next_header_real;
  if (h < 1 || h > MAX_REAL_WORDS) return 0;
  NCPATH.reals[h - 1] = value;
  NCSTATE.next_header_real = h + 1;
  return h;
}

void close_goto_record(PathRecordBlock& block, std::int32_t& open, std::int32_t per_point) {
  if (open == NO_PATH_RECORD) return;
  std::vector<std::int32_t>& r = block.records;
  const std::int32_t first = r[static_cast<std::size_t>(open) + 4];
  const auto next_real = static_cast<std::int32_t>(block.points.size()) + 1;
  r[static_cast<std::size_t>(open) + 3] = (next_real - first) / per_point;
  open = NO_PATH_RECORD;
}

void delete_listed_path_blocks() {
  const std::int32_t blocks = std::clamp(NCPATH.ints[PATH_BLOCK_COUNT_WORD], 0, MAX_INT_WORDS - PATH_HEADER_WORDS);
  for (std::int32_t k = 0; k < blocks; ++k)
    if (read_path_record_block(NCPATH.ints[PATH_HEADER_WORDS + k])) eu15(NCPATH.ints[PATH_HEADER_WORDS + k]);
  NCPATH.ints[PATH_BLOCK_COUNT_WORD] = 0;
}

bool store_listed_path_block(PathRecordBlock& block) {
  const std::int32_t count = std::max(NCPATH.ints[PATH_BLOCK_COUNT_WORD], 0);
  if (PATH_HEADER_WORDS + count >= MAX_INT_WORDS) return false;
  const std::int32_t id = store_path_record_block(block);
  if (id == 0) return false;
  NCPATH.ints[PATH_HEADER_WORDS + count] = id;
  NCPATH.ints[PATH_BLOCK_COUNT_WORD] = count + 1;
  block.records.clear();
  block.points.clear();
  return true;
}

bool stage_path_record_block(const PathRecordBlock& block) { return stage(data_of(block)); }
bool stage_tool_path(const ToolPath& path) { return stage(data_of(path)); }
bool stage_tool(const Tool& tool) { return stage(data_of(tool)); }

// ---- flags ---------------------------------------------------------------------------------

void set_path_block_flags(std::int32_t path_id) {
  const std::optional<ToolPath> path = read_tool_path(path_id);
  if (!path) return;
  const std::vector<std::int32_t> blocks = path->block_ids();
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const std::int32_t id = blocks[k];
    if (id < 1 || !is_live_entity(id)) continue;
    eu04(id);
    if (ENTHDR.entity_type != TYPE_POINT_RECORD || ENTHDR.int_count < PATH_BLOCK_RECORDS_WORD) continue;
    const std::int32_t word = ENTHDR.int_offset + 2;
    const std::int32_t flag = continuation_flag(k, blocks.size());
    if (page_int(INT_KIND, word) == flag) continue;
    set_page_int(INT_KIND, word, flag);
    mark_page_changed(INT_KIND);
  }
}
