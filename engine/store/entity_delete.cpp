// Deletion of entities: data runs released and their pages compacted, then
// everything that pointed at the moved words or at the entity repaired.
#include "engine/store/entity_delete.h"

#include <algorithm>
#include <cstdlib>

#include "engine/exec/real_to_int.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"

namespace {

// A released data run: its id and the number of words that moved down over
// it (0 when none followed it).
struct ReleasedRun {
  std::int32_t id = 0;
  std::int32_t count = 0;
};

// The integer data of the entity read last (eu04); words outside its data
// read as 0.
struct IntData {
  std::int32_t base = ENTHDR.int_offset;
  std::int32_t count = ENTHDR.int_count;

  std::int32_t at(std::int64_t k) const {
    return k >= 0 && k < count ? page_int(INT_KIND, base + static_cast<std::int32_t>(k)) : 0;
  }
  // The ids of a list whose count is word `count_word` and whose ids follow
  // from word `first`; a count reaching past the data is cut.
  std::vector<std::int32_t> list(std::int64_t count_word, std::int64_t first) const {
    std::vector<std::int32_t> ids;
    if (count_word < 0 || count_word >= count || first < 0) return ids;
    const std::int64_t n = std::clamp<std::int64_t>(at(count_word), 0, std::max<std::int64_t>(count - first, 0));
    for (std::int64_t k = 0; k < n; ++k) ids.push_back(at(first + k));
    return ids;
  }
};

std::int32_t absolute_id(std::int32_t id) { return id == INT32_INVALID ? 0 : std::abs(id); }

// Members of a group or composite (type 15 or 6) leave it: each listed
// member's group count goes down by 1, not below 0.
void release_group_members() {
  for (std::int32_t member : IntData{}.list(0, 1)) {
    member = absolute_id(member);
    if (!is_live_entity(member)) continue;
    eu02(member);
    ENTHDR.field_w3_10 = std::max(ENTHDR.field_w3_10 - 1, 0);
    eu03(member);
  }
}

void empty_header_slot(std::int32_t id) {
  load_entity_page(HEADER_KIND, id);
  std::uint32_t* w = &page_word(HEADER_KIND, id_offset(id));
  w[0] = 0;
  for (std::int32_t k = 1; k < HEADER_ENTRY_WORDS; ++k) w[k] = EMPTY_MARK_BITS;
  mark_page_changed(HEADER_KIND);
  add_to_free_count(row_free_word(HEADER_KIND, id_page(id)), HEADER_ENTRY_WORDS);
}

// Whether a data id lies inside a released run, after its first word: data
// shared with the deleted entity, as only a damaged drawing has them.
bool inside_run(std::int32_t data_id, const ReleasedRun& run) {
  return run.count > 0 && data_id != 0 && id_page(data_id) == id_page(run.id) &&
         id_offset(data_id) > id_offset(run.id) && id_offset(data_id) < id_offset(run.id) + run.count;
}

// A data id that lay after a released run on the same page moves down with
// the words. One that lay inside it stays at the run's start, in its page,
// rather than moving before it.
std::int32_t moved_data_id(std::int32_t data_id, const ReleasedRun& run) {
  if (run.count > 0 && data_id != 0 && id_page(data_id) == id_page(run.id) && id_offset(data_id) > id_offset(run.id))
    return std::max(data_id - run.count, run.id);
  return data_id;
}

void move_data_ids(std::int32_t id, const ReleasedRun& int_run, const ReleasedRun& real_run) {
  load_entity_page(HEADER_KIND, id);
  std::uint32_t* w = &page_word(HEADER_KIND, id_offset(id));
  const std::int32_t int_id = header_int_data_id(w), real_id = header_real_data_id(w);
  const std::int32_t new_int = moved_data_id(int_id, int_run), new_real = moved_data_id(real_id, real_run);
  if (new_int == int_id && new_real == real_id) return;
  store_header_data_ids(w, new_int, new_real);
  // An entity whose data were the deleted one's has lost them.
  if (inside_run(int_id, int_run) || inside_run(real_id, real_run)) {
    unpack_resident_header(w);
    ENTHDR.entity_type = TYPE_DAMAGED;
    ENTHDR.flag_22 = 1;
    pack_resident_header(w);
  }
  mark_page_changed(HEADER_KIND);
}

// A type-16 entity lists ids after its name: integer word 0 is the name
// length M, word q = 3 + (M + 3) / 4 a skip count P, word q + P + 1 the
// number of ids, which follow. Every entry of `deleted` is removed.
void remove_from_id_list(std::int32_t id, std::int32_t deleted) {
  eu04(id);
  const IntData data;
  const std::int64_t name_length = data.at(0);
  if (name_length < 0) return;
  const std::int64_t q = 3 + (name_length + 3) / 4;
  const std::int64_t skip = data.at(q);
  if (q >= data.count || skip < 0) return;
  const std::int64_t count_word = q + skip + 1;
  const std::vector<std::int32_t> listed = data.list(count_word, count_word + 1);
  const auto removed = static_cast<std::int32_t>(std::count(listed.begin(), listed.end(), deleted));
  if (removed == 0) return;
  for (std::int32_t k = 0; k < removed; ++k) write_journal_record('P', id, 2);

  eu04(id);
  const IntData now;
  std::int32_t to = now.base + static_cast<std::int32_t>(count_word) + 1;
  for (std::int32_t listed_id : listed)
    if (listed_id != deleted) set_page_int(INT_KIND, to++, listed_id);
  const std::int32_t count_at = now.base + static_cast<std::int32_t>(count_word);
  set_page_int(INT_KIND, count_at, page_int(INT_KIND, count_at) - removed);
  mark_page_changed(INT_KIND);
  ENTHDR.int_count -= removed;
  eu03(id);
}

// A label or dimension (types 33, 34) attached to the deleted entity keeps
// its id in real word 20; it is detached.
void detach_from(std::int32_t id, std::int32_t deleted) {
  constexpr std::int32_t attached_word = 20;
  eu04(id);
  if (ENTHDR.real_count < 23) return;
  const std::int32_t word = ENTHDR.real_offset + attached_word;
  if (truncate_to_int32(page_real(REAL_KIND, word)) != deleted) return;
  set_page_real(REAL_KIND, word, 0.0f);
  mark_page_changed(REAL_KIND);
}

// Walks every entity after a delete: moves data ids over the released runs
// and, when other entities may name the deleted one, removes it from their
// id lists and detaches them from it.
void repair_after_delete(std::int32_t deleted, const ReleasedRun& int_run, const ReleasedRun& real_run, bool listed,
                         bool attached) {
  struct WalkAll {
    std::int32_t saved = DSPSTA.walk_all;
    WalkAll() { DSPSTA.walk_all = 1; }
    ~WalkAll() { DSPSTA.walk_all = saved; }
  } walk_all;
  std::int32_t id = 0;
  for (eu01(id); id >= 1; eu01(id)) {
    move_data_ids(id, int_run, real_run);
    const std::int32_t type = static_cast<std::int32_t>(page_word(HEADER_KIND, id_offset(id)) & 0xFFu);
    if (listed && type == TYPE_PROPERTY)
      remove_from_id_list(id, deleted);
    else if (attached && (type == TYPE_RADIUS_DIMENSION || type == TYPE_LABEL))
      detach_from(id, deleted);
  }
}

void forget_last_entity(std::int32_t id) {
  if (ENTHDR.adcom_last_entity == id) ENTHDR.adcom_last_entity = 0;
}

// Deletes the dependents from the last to the first, then the entity, each
// journalled in full first when `journal` says so.
void delete_with(std::int32_t id, const std::vector<std::int32_t>& dependents, bool journal) {
  for (auto it = dependents.rbegin(); it != dependents.rend(); ++it) {
    if (!is_live_entity(*it)) continue;
    eu04(*it);
    if (journal) write_journal_record('D', *it, 4);
    eu15(*it);
  }
  if (!is_live_entity(id)) return;
  eu04(id);
  if (journal) write_journal_record('D', id, 4);
  eu15(id);
}

std::vector<std::int32_t> own_list(std::int32_t id, std::int64_t count_word, std::int64_t first) {
  if (!is_live_entity(id)) return {};
  eu04(id);
  return IntData{}.list(count_word, first);
}

// Appends the ids that name live entities.
void append(std::vector<std::int32_t>& to, const std::vector<std::int32_t>& ids) {
  for (std::int32_t id : ids)
    if (is_live_entity(id)) to.push_back(id);
}

bool in(std::int32_t type, std::int32_t first, std::int32_t last) { return type >= first && type <= last; }

// A 3-D surface of type 23: its three curves (words 0-2), its own list
// (count in word 7) and each curve's list (count in its word 0). The
// journal records are made as the list is gathered.
std::vector<std::int32_t> surface_23_dependents(std::int32_t id) {
  const IntData data;
  const std::int32_t curves[3] = {data.at(0), data.at(1), data.at(2)};
  const std::vector<std::int32_t> own = data.list(7, 8);
  std::vector<std::int32_t> dependents;
  append(dependents, {curves[0], curves[1], curves[2]});
  append(dependents, own);
  write_journal_record('D', id, 4);
  for (std::int32_t listed : own)
    if (is_live_entity(listed)) write_journal_record('D', listed, 4);
  for (std::int32_t curve : curves) {
    const std::vector<std::int32_t> members = own_list(curve, 0, 1);
    if (is_live_entity(curve)) write_journal_record('D', curve, 4);
    if (!members.empty() && is_live_entity(members.front())) write_journal_record('D', members.front(), 4);
    append(dependents, members);
  }
  return dependents;
}

// A type-52 entity owns six entities (words 0-5), each with its own list
// (count in its word 5): each is deleted after its list, then the owner.
void delete_type_52(std::int32_t id, std::vector<std::int32_t>& deleted) {
  const IntData data;
  std::int32_t parts[6];
  for (int k = 0; k < 6; ++k) parts[k] = data.at(k);
  for (std::int32_t part : parts) {
    if (!is_live_entity(part)) continue;
    eu02(part);
    ENTHDR.flag_19 = 0;
    eu03(part);
    const std::vector<std::int32_t> members = own_list(part, 5, 6);
    deleted.push_back(part);
    append(deleted, members);
    delete_with(part, members, false);
  }
  delete_with(id, {}, false);
}

}  // namespace

void release_entity_data(std::int32_t& count, std::int32_t data_id, std::int32_t kind) {
  const std::int32_t n = count;
  if (n <= 0) return;
  if (kind != INT_KIND && kind != REAL_KIND) {
    count = 0;
    return;
  }
  load_entity_page(kind, data_id);
  const std::int32_t page = id_page(data_id);
  const std::int32_t offset = id_offset(data_id);
  const std::int32_t end = offset + n;
  const bool reals = kind == REAL_KIND;
  const std::int32_t size = reals ? page_size(kind) / std::max(ADCOM.words_per_real, 1) : page_size(kind);
  const std::int32_t free_count = directory_word(row_free_word(kind, page));
  const std::int32_t next_free = size - free_count + 1;
  // A run that does not lie inside the used words of its page is left
  // where it is: moving it would spoil other entities' data.
  const bool consistent = reals || page_int(INT_KIND, 1) == next_free;
  if (!consistent || offset < 2 || end > next_free || next_free > size + 1) {
    count = 0;
    return;
  }
  for (std::int32_t k = 0; k < next_free - end; ++k) page_word(kind, offset + k) = page_word(kind, end + k);
  const std::uint32_t empty = reals ? EMPTY_REAL_BITS : EMPTY_MARK_BITS;
  for (std::int32_t k = next_free - n; k < next_free; ++k) page_word(kind, k) = empty;
  if (reals)
    set_page_real(REAL_KIND, 1, static_cast<float>(next_free - n));
  else
    set_page_int(INT_KIND, 1, next_free - n);
  set_free_count(kind, page, free_count + n);
  mark_page_changed(kind);
  if (next_free - end < 1) count = 0;
}

void eu15(std::int32_t id) {
  if (id < 1) return;
  if (!is_live_entity(id)) {
    forget_last_entity(id);
    return;
  }
  eu04(id);
  if (ENTHDR.seq_word != 0) {
    forget_last_entity(id);
    return;
  }
  SYSMOD.drawing_modified = 1;
  const bool listed = ENTHDR.field_w3_26 > 0;
  const bool attached = ENTHDR.flag_20 != 0;
  if (ENTHDR.selected != 0 && ENTHDR.adcom_selection_count > 0) --ENTHDR.adcom_selection_count;
  const std::int32_t type = ENTHDR.entity_type;
  const std::int32_t view = ENTHDR.view;

  // The journal copies the header and the data: before anything is freed.
  write_journal_record('D', id, 2);
  add_view_use(view, -1.0f);
  if ((type == TYPE_COMPOSITE || type == TYPE_GROUP) && ADCOM.replace_mode != REPLACE_SAME_SIZES) {
    eu04(id);
    release_group_members();
  }

  ReleasedRun int_run, real_run;
  const bool compact = ATTMOD.fast_delete != 1;
  if (compact) {
    eu04(id);
    const std::uint32_t* w = &page_word(HEADER_KIND, id_offset(id));
    int_run = {header_int_data_id(w), ENTHDR.int_count};
    real_run = {header_real_data_id(w), ENTHDR.real_count};
    release_entity_data(int_run.count, int_run.id, INT_KIND);
    release_entity_data(real_run.count, real_run.id, REAL_KIND);
  }
  empty_header_slot(id);

  // The entity lives on through a replace: its references stay.
  const bool replacing = ADCOM.replace_mode != 0;
  const bool repair_references = !replacing && (listed || attached);
  if (compact && (repair_references || int_run.count > 0 || real_run.count > 0))
    repair_after_delete(id, int_run, real_run, listed && !replacing, attached && !replacing);
  forget_last_entity(id);
}

void eu15a(std::int32_t id, std::vector<std::int32_t>& deleted, std::int32_t screen_fields[2]) {
  SYSMOD.drawing_modified = 1;
  if (id < 1) return;
  deleted.assign(1, id);
  if (!is_live_entity(id)) return;
  eu04(id);
  if (ENTHDR.seq_word != 0) return;
  screen_fields[0] = ENTHDR.field_w4_a;
  screen_fields[1] = ENTHDR.field_w4_b;

  const std::int32_t type = ENTHDR.entity_type;
  const IntData data;
  std::vector<std::int32_t> dependents;
  bool journal = false;
  if (type == TYPE_3D_SPLINE) {
    if (ENTHDR.subtype != 2) dependents = {data.at(1), data.at(2)};
    journal = true;
  } else if (type == TYPE_3D_STRING || type == TYPE_CROSSHATCH) {
    dependents = data.list(0, 1);
    journal = true;
  } else if (type == TYPE_PLANE || type == TYPE_RULED_SURFACE) {
    dependents = data.list(6, 7);
  } else if (type == TYPE_REVOLUTION_SURFACE || type == TYPE_TABULATED_CYLINDER ||
             in(type, TYPE_SPHERE, TYPE_SURFACE_28) || in(type, 53, 56)) {
    dependents = data.list(5, 6);
  } else if (type == TYPE_FREE_FORM_SURFACE) {
    const std::int64_t b = static_cast<std::int64_t>(data.at(1)) + data.at(2) + 2;
    dependents = data.list(b + 5, b + 6);
    journal = true;
  } else if (type == TYPE_FILLET_SURFACE) {
    dependents = surface_23_dependents(id);
  } else if (type == TYPE_COMPOSITE_SURFACE) {
    const std::int64_t b = 3 * static_cast<std::int64_t>(data.at(0));
    dependents = data.list(b + 5, b + 6);
  } else if (in(type, TYPE_DRILL_PATH, 47)) {
    dependents = data.list(9, 10);
    journal = true;
  } else if (type == 48) {
    dependents = data.list(8, 9);
    journal = true;
  } else if (type == 52) {
    delete_type_52(id, deleted);
    return;
  }
  // A composite curve (type 6) deletes no members: eu15 lowers their group
  // counts.
  const std::size_t first_dependent = deleted.size();
  append(deleted, dependents);
  delete_with(id, {deleted.begin() + static_cast<std::ptrdiff_t>(first_dependent), deleted.end()}, journal);
}
