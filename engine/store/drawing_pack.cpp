// Pack and reload of the entity database: check, unload, empty, reload and re-reference.
//
// Sections: the scratch copy; the decisions; check and renumber; the entity
// order; unload and the empty database; reload; references; the pack;
// reload_drawing.
#include "engine/store/drawing_pack.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/drawing_save.h"
#include "engine/store/drawing_words.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"

namespace {

constexpr std::int32_t MOST_MEMBERS = 510;
constexpr std::int32_t FIRST_ENTITY_ID = 1026;
// View ids of the eight standard views and below are never mapped.
constexpr std::int32_t LAST_STANDARD_VIEW_ID = 1166;
constexpr std::int32_t STANDARD_VIEWS = STANDARD_VIEW_COUNT;

// ---- The scratch copy -----------------------------------------------------

FreeBlocksProbe free_blocks_probe = nullptr;

// The temporary file that holds every entity between unload and reload:
// per entity its header copy, its two counts and its data. Deleted when
// the pack ends, however it ends.
class ScratchCopy {
 public:
  ScratchCopy() {
    std::array<char, 300> field;
    std::int32_t length = 0;
    make_temp_file_name(field, length);
    if (length <= 0) return;
    path_.assign(field.data(), static_cast<std::size_t>(length));
    file_ = std::fopen(path_.c_str(), "w+b");
  }
  ~ScratchCopy() {
    if (file_ != nullptr) std::fclose(file_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  ScratchCopy(const ScratchCopy&) = delete;
  ScratchCopy& operator=(const ScratchCopy&) = delete;

  bool ok() const { return file_ != nullptr && good_; }
  void put(const void* data, std::size_t bytes) {
    if (file_ == nullptr || bytes == 0) return;
    if (std::fwrite(data, 1, bytes, file_) != bytes) good_ = false;
  }
  // All written reached the disk, and reading starts from the beginning.
  bool finish_writing() {
    if (file_ == nullptr || std::fflush(file_) != 0) good_ = false;
    if (file_ != nullptr) std::rewind(file_);
    return ok();
  }
  bool get(void* data, std::size_t bytes) {
    return bytes == 0 || (file_ != nullptr && std::fread(data, 1, bytes, file_) == bytes);
  }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  bool good_ = true;
};

double free_blocks(std::string_view folder) {
  if (free_blocks_probe != nullptr) return free_blocks_probe(folder);
  double result = 0.0;
  get_free_disk_blocks(folder, result);
  return result;
}

void show_step(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}

// ---- Check and renumber ---------------------------------------------------

// The live-entity test of a header layout: the id names an entry below the
// next free offset of an existing header page, and the entry is not empty.
bool live_slot(std::int32_t id, std::int32_t entry) {
  if (id < 1) return false;
  const std::int32_t page = id_page(id);
  const std::int32_t offset = id_offset(id);
  if (page < 1 || page > page_count(HEADER_KIND)) return false;
  std::int32_t status = 1;
  try_load_entity_page(HEADER_KIND, id, status);
  if (status != 0) return false;
  const std::int32_t first = page_int(HEADER_KIND, 2);
  return offset >= first && first >= FIRST_ENTRY_OFFSET && offset < page_int(HEADER_KIND, 1) &&
         (offset - first) % entry == 0 && offset + entry - 1 <= page_size(HEADER_KIND) &&
         page_word(HEADER_KIND, offset) != 0;
}

// Whether the entity whose header ENTHDR holds is damaged: a type outside
// 1-49, the mark of an entity never completed, or data or a view that do
// not lie in the pages.
bool damaged_entity(const PackLayout& layout, std::int32_t id) {
  const std::int32_t type = ENTHDR.entity_type;
  if (type < TYPE_POINT || type > TYPE_TOOL) return true;
  const std::uint32_t* w = layout.header(id);
  const std::int32_t ints = layout.int_data_id(w);
  const std::int32_t reals = layout.real_data_id(w);
  const std::int32_t view = layout.view_id(w);
  if (view == 0 && reals == 3 && ints == 0) return true;
  return !run_inside_pages(INT_KIND, ints, ENTHDR.int_count) ||
         !run_inside_pages(REAL_KIND, reals, ENTHDR.real_count) ||
         (view != 0 && !run_inside_pages(VIEW_KIND, view, VIEW_RECORD_WORDS));
}

// Damaged entities become type 51; every entity gets the next sequence
// number in walk order, its sequence-table word moving with it. Returns the
// highest live id.
std::int32_t check_and_renumber(const PackLayout& layout, std::int32_t& status) {
  std::int32_t last_id = 0;
  layout.walk_backward(last_id);

  // The table words of the old numbers, read before any renumbered entity
  // writes its word over them. Only the words in use can be other than zero.
  const std::int32_t in_use = sequence_words_in_use();
  std::vector<std::int32_t> old_words(sequence_table, sequence_table + in_use);
  clear_sequence_table();
  std::int32_t count = 0;
  std::int32_t id = 0;
  for (layout.walk_forward(id); id > 0; layout.walk_forward(id)) {
    layout.unpack(id);
    const std::int32_t old = ENTHDR.seq_no;
    ENTHDR.seq_word = has_table_word(old) && old < in_use ? old_words[static_cast<std::size_t>(old)] : 0;
    if (ENTHDR.entity_type != TYPE_DAMAGED && damaged_entity(layout, id)) {
      ENTHDR.entity_type = TYPE_DAMAGED;
      ENTHDR.flag_22 = 1;
      status = PACK_DROPPED_DAMAGED;
    }
    ENTHDR.seq_no = count++;
    layout.pack(id);
  }
  ENTHDR.adcom_next_seq = count;
  return last_id;
}

// Integer word k (1-based) of the entity read last; 0 past its count.
std::int32_t int_word(std::int32_t k) {
  if (k < 1 || k > ENTHDR.int_count) return 0;
  return page_int(INT_KIND, ENTHDR.int_offset + k - 1);
}

// The member list of the owner read last: empty when it has none; false
// when its count lies outside 1-510 or its ids run past its data.
bool member_list(std::vector<std::int32_t>& members) {
  members.clear();
  const std::int32_t at = member_count_word(ENTHDR.entity_type, int_word(2), int_word(3));
  if (at == 0) return true;
  if (at < 1 || at > ENTHDR.int_count) return false;
  const std::int32_t c = int_word(at);
  if (c < 1 || c > MOST_MEMBERS || std::int64_t{at} + c > ENTHDR.int_count) return false;
  for (std::int32_t k = 1; k <= c; ++k) members.push_back(int_word(at + k));
  return true;
}

// An owner fails on its first member that is no live entity of the
// database, or is damaged.
void check_members(const PackLayout& layout, std::int32_t last_id, std::int32_t& status) {
  std::vector<std::int32_t> members;
  std::int32_t id = 0;
  for (layout.walk_forward(id); id > 0; layout.walk_forward(id)) {
    layout.unpack(id);
    if (member_count_word(ENTHDR.entity_type, 0, 0) == 0 && ENTHDR.entity_type != TYPE_FREE_FORM_SURFACE) continue;
    layout.read(id);
    bool fails = !member_list(members);
    for (std::size_t k = 0; !fails && k < members.size(); ++k) {
      const std::int32_t m = members[k];
      if (m < FIRST_ENTITY_ID || m > last_id || !live_slot(m, layout.header_words)) {
        fails = true;
      } else {
        layout.unpack(m);
        fails = ENTHDR.entity_type == TYPE_DAMAGED;
      }
    }
    if (!fails) continue;
    layout.unpack(id);
    ENTHDR.entity_type = TYPE_DAMAGED;
    layout.pack(id);
    status = PACK_DROPPED_DAMAGED;
  }
}

// ---- The entity order -----------------------------------------------------

struct Line {
  std::int32_t seq;
  std::int32_t id;
};

// Adds the line of a listed entity that can be reloaded.
void add_listed(const PackLayout& layout, std::int32_t id, std::vector<Line>& lines) {
  if (!live_slot(id, layout.header_words)) return;
  layout.unpack(id);
  if (ENTHDR.entity_type != TYPE_DAMAGED) lines.push_back({ENTHDR.seq_no, id});
}

// One line per entity to reload, in sequence order: every undamaged entity
// except trace records, which come in through the owners that list them.
std::vector<Line> entity_order(const PackLayout& layout) {
  std::vector<Line> lines;
  std::vector<std::int32_t> owners;
  std::int32_t id = 0;
  for (layout.walk_backward(id); id > 0; layout.walk_backward(id)) {
    layout.unpack(id);
    const std::int32_t type = ENTHDR.entity_type;
    if (type == TYPE_DAMAGED) continue;
    if (type != TYPE_POINT_RECORD) lines.push_back({ENTHDR.seq_no, id});
    if (listed_owner_type(type)) owners.push_back(id);
  }
  std::vector<std::int32_t> members;
  for (std::int32_t owner : owners) {
    layout.read(owner);
    if (ENTHDR.entity_type == TYPE_FREE_FORM_SURFACE && ENTHDR.int_count >= 1) {
      add_listed(layout, int_word(1), lines);
      layout.read(owner);
    }
    if (!member_list(members)) continue;
    for (std::int32_t m : members) add_listed(layout, m, lines);
  }
  // An entity listed twice (by two owners) is reloaded once.
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.seq < b.seq; });
  lines.erase(std::unique(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.seq == b.seq; }),
              lines.end());
  return lines;
}

// ---- Unload and the empty database ----------------------------------------

struct SavedView {
  std::int32_t old_id = 0;
  std::array<float, VIEW_RECORD_WORDS> words{};
};

// The view records 1 to VIEWST.defined_views that exist, in number order.
std::vector<SavedView> unload_views() {
  std::vector<SavedView> views;
  for (std::int32_t v = 1; v <= VIEWST.defined_views; ++v) {
    SavedView saved;
    view_number_to_id(v, saved.old_id);
    if (!view_record_exists(saved.old_id)) break;
    for (std::int32_t k = 0; k < VIEW_RECORD_WORDS; ++k)
      saved.words[static_cast<std::size_t>(k)] = page_real(VIEW_KIND, id_offset(saved.old_id) + k);
    views.push_back(saved);
  }
  return views;
}

// The store as a fresh database has it: no pages but a first one of every
// kind, no current entity, the entity area of the running work file.
void empty_database() {
  const std::int32_t first_block = directory_word(DIR_FIRST_CACHE_BLOCK);
  const std::int32_t block_limit = directory_word(DIR_BLOCK_LIMIT);
  // The resident pages belong to the database being replaced.
  for (std::int32_t kind = 1; kind <= PAGE_KINDS; ++kind) ADCOM.page_dirty[kind - 1] = 0;
  std::fill(ADCOM1.words, ADCOM1.words + DIRECTORY_WORDS, EMPTY_MARK);
  install_directory_template();
  directory_word(DIR_FIRST_CACHE_BLOCK) = first_block;
  directory_word(DIR_BLOCK_LIMIT) = block_limit;
  directory_word(DIR_NEXT_FREE_BLOCK) = 0;
  ENTHDR = EnthdrBlock{};
  std::int32_t id = 0, offset = 0, free_word = 0, reuse = 0;
  find_header_page_with_room(id, offset, free_word, reuse);
  for (std::int32_t kind = INT_KIND; kind <= KIND_5; ++kind) find_data_page_with_room(kind, 1, id, offset, free_word);
}

// The eight standard views, then the drawing's own views after them; the
// map takes the old id of each view after the eighth to its new id.
void rebuild_views(const std::vector<SavedView>& views, std::unordered_map<std::int32_t, std::int32_t>& view_map) {
  const float side = 15.0f * CMDSTA.units_scale;
  for (std::int32_t n = 1; n <= STANDARD_VIEWS; ++n) {
    float words[VIEW_RECORD_WORDS];
    const auto record = standard_view_words(n, side, side);
    std::copy(record.begin(), record.end(), words);
    std::int32_t id = 0, offset = 0;
    append_view_record(words, id, offset);
  }
  VIEWST.defined_views = STANDARD_VIEWS;
  std::int32_t v = 0;
  for (const SavedView& saved : views) {
    ++v;
    if (v <= STANDARD_VIEWS) {
      std::int32_t id = 0;
      view_number_to_id(v, id);
      load_entity_page(VIEW_KIND, id);
      for (std::int32_t k = VIEW_WINDOW_WORD; k < VIEW_WINDOW_WORD + 4; ++k)
        set_page_real(VIEW_KIND, id_offset(id) + k, saved.words[static_cast<std::size_t>(k)]);
      mark_page_changed(VIEW_KIND);
      continue;
    }
    float words[VIEW_RECORD_WORDS];
    std::copy(saved.words.begin(), saved.words.end(), words);
    words[VIEW_USE_COUNT_WORD] = 0.0f;  // counted again as the entities come back
    std::int32_t id = 0, offset = 0;
    append_view_record(words, id, offset);
    VIEWST.defined_views = v;
    view_map[saved.old_id] = id;
  }
}

// ---- Reload ---------------------------------------------------------------

struct Reloaded {
  bool all_data = true;  // no data copy ended short
  std::size_t stored = 0;  // entities stored back
  std::unordered_map<std::int32_t, std::int32_t> ids;  // old id to new id
};

// The model view among the rebuilt views. A model view word that names none
// of them (a damaged drawing's) would send every entity stored without a view
// to a view page that is not there; the first standard view, a new drawing's
// model view, takes its place.
std::int32_t model_view_after_rebuild(const std::unordered_map<std::int32_t, std::int32_t>& view_map) {
  const std::int32_t model = VIEWST.model_view;
  const auto mapped = view_map.find(model);
  if (mapped != view_map.end()) return mapped->second;
  for (std::int32_t v = 1; v <= STANDARD_VIEWS; ++v) {
    std::int32_t id = 0;
    view_number_to_id(v, id);
    if (id == model) return model;
  }
  std::int32_t first = 0;
  view_number_to_id(1, first);
  return first;
}

Reloaded reload_entities(const PackLayout& layout, std::size_t entities, ScratchCopy& copy, std::int32_t last_view,
                         const std::unordered_map<std::int32_t, std::int32_t>& view_map) {
  Reloaded out;
  out.ids.reserve(entities);
  std::int32_t previous_view = VIEWST.current_view;
  VIEWST.model_view = model_view_after_rebuild(view_map);
  std::array<std::uint32_t, HEADER_ENTRY_WORDS> header{};
  std::array<std::int32_t, MAX_INT_WORDS> ints{};
  std::array<float, MAX_REAL_WORDS> reals{};
  const auto header_bytes = static_cast<std::size_t>(layout.header_words) * 4;
  for (std::size_t e = 0; e < entities; ++e) {
    std::int32_t counts[2] = {0, 0};
    std::int32_t old_id = 0;
    if (!copy.get(header.data(), header_bytes) || !copy.get(&old_id, sizeof old_id) || !copy.get(counts, sizeof counts))
      break;
    if (counts[0] < 0 || counts[0] > MAX_INT_WORDS || counts[1] < 0 || counts[1] > MAX_REAL_WORDS ||
        !copy.get(ints.data(), static_cast<std::size_t>(counts[0]) * 4) ||
        !copy.get(reals.data(), static_cast<std::size_t>(counts[1]) * 4)) {
      out.all_data = false;
      break;
    }
    std::int32_t view = layout.view_id(header.data());
    if (view > last_view) view = last_view;
    if (view != previous_view) {
      if (view > LAST_STANDARD_VIEW_ID) {
        const auto found = view_map.find(view);
        VIEWST.current_view = found == view_map.end() ? 0 : found->second;
      } else {
        VIEWST.current_view = view;
      }
      previous_view = view;
    }
    std::int32_t new_id = 0;
    layout.store(counts[0], ints.data(), counts[1], reals.data(), new_id, header.data());
    out.ids[old_id] = new_id;
    ++out.stored;
    if (VIEWST.current_view == 0) {
      eu02(new_id);
      ENTHDR.view = VIEWST.model_view;
      eu03(new_id);
    }
  }
  return out;
}

// ---- References -----------------------------------------------------------

// The entity types whose data may hold entity ids (the others are not read).
bool carries_references(std::int32_t type) {
  return type == TYPE_3D_SPLINE || type == TYPE_3D_STRING || type == TYPE_RECT_ARRAY || type == TYPE_CIRC_ARRAY ||
         type == TYPE_GROUP || type == TYPE_PROPERTY || (type >= TYPE_PLANE && type <= TYPE_CONE) ||
         (type >= TYPE_LINEAR_DIMENSION && type <= TYPE_ANGULAR_DIMENSION) ||
         (type >= TYPE_CENTRE_MARK && type <= TYPE_TOLERANCE_FRAME) || type == TYPE_DRILL_PATH ||
         type == TYPE_TOOL_PATH;
}

void rewrite_references(const std::unordered_map<std::int32_t, std::int32_t>& ids) {
  auto map = [&](std::int32_t old) {
    const auto found = ids.find(old);
    return found == ids.end() ? 0 : found->second;
  };
  for (std::int32_t& slot : implicit_point_slots.slot) slot = 0;
  std::int32_t& level_names = CMDSTA.level_names_entity;
  if (level_names != 0) {
    level_names = map(level_names);
    if (level_names != 0) {
      eu04(level_names);
      const std::int32_t n = std::clamp(int_word(1), 0, std::max(ENTHDR.int_count - 1, 0));
      for (std::int32_t k = 2; k <= n + 1; ++k) set_page_int(INT_KIND, ENTHDR.int_offset + k - 1, map(int_word(k)));
      mark_page_changed(INT_KIND);
    }
  }
  if (CMDSTA.font_list_entity != 0) CMDSTA.font_list_entity = map(CMDSTA.font_list_entity);

  std::int32_t id = 0;
  for (eu01(id); id > 0; eu01(id)) {
    eu02(id);
    const std::int32_t type = ENTHDR.entity_type;
    if (!carries_references(type)) continue;
    eu04(id);
    bool ints_changed = false, reals_changed = false;
    for (const ReferenceWord& r :
         reference_words(type, ENTHDR.subtype, ENTHDR.int_count, ENTHDR.real_count, int_word)) {
      if (r.real) {
        std::uint32_t& w = page_word(REAL_KIND, ENTHDR.real_offset + r.word - 1);
        const float value = std::bit_cast<float>(w);
        if (!std::isfinite(value) || std::fabs(value) > 2.0e9f) continue;
        const auto old = static_cast<std::int32_t>(std::lround(value));
        if (old == 0) continue;
        w = std::bit_cast<std::uint32_t>(static_cast<float>(map(old)));
        reals_changed = true;
      } else {
        std::uint32_t& w = page_word(INT_KIND, ENTHDR.int_offset + r.word - 1);
        w = static_cast<std::uint32_t>(map(static_cast<std::int32_t>(w)));
        ints_changed = true;
      }
    }
    if (ints_changed) mark_page_changed(INT_KIND);
    if (reals_changed) mark_page_changed(REAL_KIND);
  }
}

// The 7-word layout of the running store.
const std::uint32_t* current_header(std::int32_t id) {
  load_entity_page(HEADER_KIND, id);
  return &page_word(HEADER_KIND, id_offset(id));
}

const PackLayout CURRENT_LAYOUT = {
    HEADER_ENTRY_WORDS,
    eu01,
    eu01a,
    eu02,
    eu03,
    eu04,
    current_header,
    header_int_data_id,
    header_real_data_id,
    header_view_id,
    store_reloaded_entity,
    {"Step 2 Of 6, Making ASCII ptr File", "Step 3 Of 6, Sort ASCII ptr File", "Step 4 Of 6, Unloading Data",
     "Step 5 Of 6, Reloading Data", "Step 6 Of 6, Adjusting Pointers"},
};

}  // namespace

// ---- The decisions --------------------------------------------------------

std::int32_t member_count_word(std::int32_t type, std::int32_t word2, std::int32_t word3) {
  switch (type) {
    case TYPE_COMPOSITE:
    case TYPE_3D_STRING:
    case TYPE_CROSSHATCH: return 1;
    case TYPE_PLANE:
    case TYPE_RULED_SURFACE: return 7;
    case TYPE_REVOLUTION_SURFACE:
    case TYPE_TABULATED_CYLINDER:
    case TYPE_SPHERE:
    case TYPE_CYLINDER:
    case TYPE_TORUS:
    case TYPE_CONE: return 6;
    case TYPE_FREE_FORM_SURFACE: {
      const std::int64_t at = 8 + std::int64_t{word2} + word3;
      // Counts no data can hold name no word.
      return word2 < 0 || word3 < 0 || at > MAX_INT_WORDS ? -1 : static_cast<std::int32_t>(at);
    }
    case TYPE_FILLET_SURFACE: return 9;
    case TYPE_DRILL_PATH:
    case TYPE_TOOL_PATH: return 10;
    default: return 0;
  }
}

bool listed_owner_type(std::int32_t type) {
  return type == TYPE_3D_STRING || (type >= TYPE_PLANE && type <= TYPE_CONE) || type == TYPE_CROSSHATCH ||
         type == TYPE_DRILL_PATH || type == TYPE_TOOL_PATH;
}

std::vector<ReferenceWord> reference_words(std::int32_t type, std::int32_t subtype, std::int32_t int_count,
                                           std::int32_t real_count,
                                           const std::function<std::int32_t(std::int32_t)>& int_word) {
  std::vector<ReferenceWord> out;
  auto word = [&](std::int32_t k) {
    if (k >= 1 && k <= int_count) out.push_back({false, k});
  };
  auto real = [&](std::int32_t k) {
    if (k >= 1 && k <= real_count) out.push_back({true, k});
  };
  auto value = [&](std::int32_t k) { return k >= 1 && k <= int_count ? int_word(k) : 0; };
  // n ids from word `first`, cut at the end of the data.
  auto ids = [&](std::int64_t first, std::int64_t n) {
    for (std::int64_t k = first; k < first + n && k <= int_count; ++k)
      if (k >= 1) word(static_cast<std::int32_t>(k));
  };
  // A list at c: the count at c, the ids after it. Returns its count.
  auto list = [&](std::int64_t c) -> std::int32_t {
    if (c < 1 || c > int_count) return 0;
    const std::int32_t n = std::max(value(static_cast<std::int32_t>(c)), 0);
    ids(c + 1, n);
    return n;
  };
  switch (type) {
    case TYPE_3D_SPLINE:
      if (subtype == 1) {
        word(2);
        word(3);
      }
      break;
    case TYPE_3D_STRING:
    case TYPE_GROUP:
    case TYPE_CENTRE_MARK:
    case TYPE_CROSSHATCH: list(1); break;
    case TYPE_RECT_ARRAY:
    case TYPE_CIRC_ARRAY:
    case TYPE_IGES_DRAFTING: word(1); break;
    case TYPE_PROPERTY: {
      const std::int32_t n = value(1);
      const std::int64_t c = 5 + (std::int64_t{n} - 1) / 4;
      const std::int32_t first = list(c);
      list(c + first + 1);
      break;
    }
    case TYPE_PLANE:
    case TYPE_RULED_SURFACE:
      word(1);
      word(2);
      list(7);
      break;
    case TYPE_REVOLUTION_SURFACE:
    case TYPE_TABULATED_CYLINDER:
    case TYPE_SPHERE:
    case TYPE_CYLINDER:
    case TYPE_TORUS:
    case TYPE_CONE:
      word(1);
      list(6);
      break;
    case TYPE_FREE_FORM_SURFACE: {
      const std::int32_t a = std::max(value(2), 0);
      const std::int32_t b = std::max(value(3), 0);
      word(1);
      ids(4, a);
      ids(4 + std::int64_t{a}, b);
      list(8 + std::int64_t{a} + b);
      break;
    }
    case TYPE_FILLET_SURFACE:
      word(1);
      word(2);
      word(3);
      list(9);
      break;
    case TYPE_LINEAR_DIMENSION:
      if (real_count >= 41) {
        real(31);
        real(32);
      }
      break;
    case TYPE_RADIUS_DIMENSION:
      if (real_count >= 31) real(21);
      break;
    case TYPE_LABEL:
      if (real_count >= 22) real(21);
      break;
    case TYPE_DIAMETER_DIMENSION:
      if (real_count >= 16) word(2);
      break;
    case TYPE_ANGULAR_DIMENSION:
      if (real_count >= 34) {
        real(30);
        real(31);
      }
      break;
    case TYPE_ORDINATE_DIMENSION:
    case TYPE_RUNNING_DIMENSION:
      if (real_count >= (type == TYPE_ORDINATE_DIMENSION ? 27 : 24)) {
        word(2);
        word(3);
      }
      break;
    case TYPE_TOLERANCE_FRAME:
      if (value(1) != 0) word(1);
      break;
    case TYPE_DRILL_PATH:
    case TYPE_TOOL_PATH: {
      const std::int32_t n = list(10);
      if (type == TYPE_DRILL_PATH) ids(11 + std::int64_t{n}, std::max(value(1), 0));
      // A milling path's first word is its tool: left as it was, it would
      // name whatever entity takes the tool's old id after the pack.
      if (type == TYPE_TOOL_PATH) word(1);
      break;
    }
    default: break;
  }
  return out;
}

// ---- The pack -------------------------------------------------------------

bool pack_scratch_room() { return pack_scratch_room_for(directory_word(DIR_NEXT_FREE_BLOCK)); }

bool pack_scratch_room_for(std::int32_t blocks) {
  const double needed = 2.0 * blocks + 40.0;
  return !(needed > free_blocks(engine_startup.temp_folder));
}

void set_free_blocks_probe(FreeBlocksProbe probe) { free_blocks_probe = probe; }

void store_reloaded_entity(std::int32_t int_count, const std::int32_t* int_data, std::int32_t real_count,
                           const float* real_data, std::int32_t& new_id, const std::uint32_t* header) {
  int_count = std::clamp(int_count, 0, MAX_INT_WORDS);
  real_count = std::clamp(real_count, 0, MAX_REAL_WORDS);
  std::int32_t offset = 0, header_free = 0, reuse = 0;
  find_header_page_with_room(new_id, offset, header_free, reuse);
  ENTHDR.adcom_last_entity = new_id;
  mark_page_changed(HEADER_KIND);

  std::int32_t int_id = 0, real_id = 0, at = 0, int_free = 0, real_free = 0;
  if (int_count > 0) {
    find_data_page_with_room(INT_KIND, int_count, int_id, at, int_free);
    for (std::int32_t k = 0; k < int_count; ++k) set_page_int(INT_KIND, at + k, int_data[k]);
    set_page_int(INT_KIND, 1, at + int_count);
    add_to_free_count(int_free, -int_count);
    mark_page_changed(INT_KIND);
  }
  if (real_count > 0) {
    find_data_page_with_room(REAL_KIND, real_count, real_id, at, real_free);
    for (std::int32_t k = 0; k < real_count; ++k) set_page_real(REAL_KIND, at + k, real_data[k]);
    set_page_real(REAL_KIND, 1, static_cast<float>(at + real_count));
    add_to_free_count(real_free, -real_count);
    mark_page_changed(REAL_KIND);
  }
  add_view_use(VIEWST.current_view, 1.0f);

  // The copy's sequence number is the entity's, all of its bits: the
  // numbers of the check step stay, and with them the sequence-table words.
  const std::int32_t seq = header_seq_no(header);
  const auto view = static_cast<std::uint32_t>(VIEWST.current_view);
  load_entity_page(HEADER_KIND, new_id);
  std::uint32_t* w = &page_word(HEADER_KIND, offset);
  std::copy_n(header, HEADER_ENTRY_WORDS, w);
  w[2] = (w[2] & 0xFFFF0000u) | (view & 0xFFFFu);
  w[6] = (static_cast<std::uint32_t>(seq) & 0xFF0000u) | ((view >> 16 & 0xFFu) << 8);
  store_header_data_ids(w, int_id, real_id);
  mark_page_changed(HEADER_KIND);
  ENTHDR.adcom_next_seq = std::max(ENTHDR.adcom_next_seq, seq + 1);
  if (reuse == 0) set_page_int(HEADER_KIND, 1, offset + HEADER_ENTRY_WORDS);
  add_to_free_count(header_free, -HEADER_ENTRY_WORDS);
  if (VIEWST.defined_views < VIEWST.current_view_number) VIEWST.defined_views = VIEWST.current_view_number;
}

bool pack_entity_database(const PackLayout& layout, std::int32_t& status) {
  const std::int32_t saved_walk_all = DSPSTA.walk_all;
  DSPSTA.walk_all = 1;
  const std::int32_t last_id = check_and_renumber(layout, status);
  check_members(layout, last_id, status);
  DSPSTA.walk_all = saved_walk_all;

  ScratchCopy copy;
  show_step(layout.step_texts[0]);
  DSPSTA.walk_all = 1;
  const std::vector<Line> lines = entity_order(layout);
  show_step(layout.step_texts[1]);

  show_step(layout.step_texts[2]);
  // Each entity's copy names its old id after its header.
  bool unloaded = copy.ok();
  for (std::size_t k = 0; unloaded && k < lines.size(); ++k) {
    const Line& line = lines[k];
    layout.read(line.id);
    copy.put(layout.header(line.id), static_cast<std::size_t>(layout.header_words) * 4);
    copy.put(&line.id, sizeof line.id);
    const std::int32_t counts[2] = {ENTHDR.int_count, ENTHDR.real_count};
    copy.put(counts, sizeof counts);
    if (counts[0] > 0) copy.put(&page_word(INT_KIND, ENTHDR.int_offset), static_cast<std::size_t>(counts[0]) * 4);
    if (counts[1] > 0) copy.put(&page_word(REAL_KIND, ENTHDR.real_offset), static_cast<std::size_t>(counts[1]) * 4);
    unloaded = copy.ok();
  }
  const std::vector<SavedView> views = unload_views();
  // Nothing is emptied unless every entity is safe in the copy.
  if (!unloaded || !copy.finish_writing()) {
    status = PACK_NOT_DONE;
    DSPSTA.walk_all = 0;
    return false;
  }
  std::int32_t last_view = 0;
  if (!views.empty()) last_view = views.back().old_id;

  empty_database();
  std::unordered_map<std::int32_t, std::int32_t> view_map;
  rebuild_views(views, view_map);

  show_step(layout.step_texts[3]);
  const std::int32_t kept_view = VIEWST.current_view;
  const Reloaded reloaded = reload_entities(layout, lines.size(), copy, last_view, view_map);
  if (reloaded.all_data) {
    show_step(layout.step_texts[4]);
    rewrite_references(reloaded.ids);
  }
  VIEWST.current_view = kept_view;
  DSPSTA.walk_all = 0;
  return reloaded.stored == lines.size();
}

// ---- reload_drawing -------------------------------------------------------

void reload_drawing(std::int32_t& status) {
  status = PACK_DONE;
  show_step("Step 1 Of 6, Saving Drawing");
  auto cannot_save = [] {
    if (ICNTL.dialog_mode == 1) {
      const Prompt36 box[1] = {Prompt36("Cannot Save Drawing")};
      show_message_wait_key(box);
    } else {
      show_step("Cannot Save Drawing");
    }
  };
  if (CMDSTA.drawing_released != 0) {
    if (ICNTL.dialog_mode == 1) {
      const Prompt36 box[1] = {Prompt36("Cannot Save Released Drawing")};
      show_message_wait_key(box);
    } else {
      show_step("Cannot Save Drawing");
    }
    status = PACK_NOT_DONE;
    ig08(CLEAR_MESSAGE_LINE);
    return;
  }
  // A drawing opened read-only is not filed over its file, as the save of
  // the operations menu refuses it; without the save there is no reload.
  if (ICNTL.drawing_read_only == 1) {
    cannot_save();
    status = PACK_NOT_DONE;
    ig08(CLEAR_MESSAGE_LINE);
    return;
  }
  pfm01(status);
  if (status != SAVE_DONE) {
    show_step("For Some Reason, CAD Vek");
    cannot_save();
    ig08(CLEAR_MESSAGE_LINE);
    return;
  }
  status = PACK_DONE;
  if (page_count(HEADER_KIND) >= 1) eu05(HEADER_KIND, make_id(1, 0));
  if (!pack_scratch_room()) {
    show_step("Insufficient Disk Free Space");
    status = PACK_NOT_DONE;
  } else {
    // The undo history names entities by numbers the pack gives anew.
    (void)start_undo_journal();
    // A copy that came back short leaves the entities stored so far; the
    // drawing saved in step 1 still holds them all.
    (void)pack_entity_database(CURRENT_LAYOUT, status);
  }
  DSPSTA.walk_all = 0;
  CMDSTA.menu_group = 1;
  repnt();
  ig08(CLEAR_MESSAGE_LINE);
}
