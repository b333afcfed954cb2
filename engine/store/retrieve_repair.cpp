// Checks and repairs of a drawing just read: header words, entities, views and colours.
//
// Sections: header words; entities; views; colours; the checks and repairs the
// retrieve calls.
#include "engine/store/retrieve_repair.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/text_swaps.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/preferences_file.h"
#include "engine/exec/text_utils.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/colour_names.h"
#include "engine/select/selection_set.h"
#include "engine/store/block_cache.h"
#include "engine/store/drafting_fonts.h"
#include "engine/store/drawing_words.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/old_drawing_conversion.h"
#include "engine/store/old_entity_access.h"
#include "engine/store/opening_survey.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/store/work_file.h"
#include "engine/text/block_fontnm.h"
#include "engine/text/text_layout.h"
#include "engine/views/view_layout.h"

namespace {

constexpr std::int32_t INIT_MARK = char_word("INIT");
constexpr std::int32_t RELEASE_2_1 = 2 * 256 + 1;
constexpr std::int32_t MOST_SCREEN_PIXEL = 32767;  // a pixel coordinate of any screen

// ---- Header words ------------------------------------------------------------------

void set_words(HeaderArea& h, int first, std::initializer_list<std::int32_t> values) {
  int w = first;
  for (std::int32_t v : values) header_at(h, w++) = v;
}

void set_reals(HeaderArea& h, int first, std::initializer_list<float> values) {
  int w = first;
  for (float v : values) set_header_real(h, w++, v);
}

void zero_words(HeaderArea& h, int first, int count) {
  for (int w = first; w < first + count; ++w) header_at(h, w) = 0;
}

bool positive(float x) { return x > 0.0f; }  // false for NaN too

// Below this a display tolerance makes more chords of an arc than any screen
// or plotter resolves (a full circle of radius 1 takes some 2,200).
constexpr float SMALLEST_DISPLAY_TOLERANCE = 1e-6f;

void at_most(HeaderArea& h, int word, std::int32_t limit, std::int32_t value) {
  if (header_at(h, word) > limit) header_at(h, word) = value;
}

void order_box(HeaderArea& h, int first) {
  const float x1 = header_real(h, first), y1 = header_real(h, first + 1);
  const float x2 = header_real(h, first + 2), y2 = header_real(h, first + 3);
  set_reals(h, first, {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}

// A locked preference slot replaces the word.
void locked_preference(HeaderArea& h, int word, std::int32_t slot) {
  std::int32_t mode = -slot;
  std::int32_t value = 0;
  process_preferences_file(mode, value);
  if (mode < 0) header_at(h, word) = value;
}

// ---- Entities ----------------------------------------------------------------------

// Integer and real word k (1-based) of the entity whose data eu04 made resident.
std::uint32_t& int_word(std::int32_t k) { return page_word(INT_KIND, ENTHDR.int_offset + k - 1); }
std::uint32_t& real_word(std::int32_t k) { return page_word(REAL_KIND, ENTHDR.real_offset + k - 1); }
float real_at(std::int32_t k) { return std::bit_cast<float>(real_word(k)); }
void set_real_at(std::int32_t k, float v) { real_word(k) = std::bit_cast<std::uint32_t>(v); }
std::int32_t int_at(std::int32_t k) { return static_cast<std::int32_t>(int_word(k)); }

// Calls f(id, w) for every entity, first to last, blanked and subordinate
// ones included, w being its header words in the resident header page. The
// pages come in block order, so the scratch files are read ahead.
template <class F>
void walk_all_entities(F f) {
  const ScratchReadAhead read_ahead;
  const std::int32_t saved = DSPSTA.walk_all;
  DSPSTA.walk_all = 1;
  walk_entities_in_place(1, [&](std::int32_t id, std::uint32_t* w) {
    f(id, w);
    return true;
  });
  DSPSTA.walk_all = saved;
}

// What the checks of a walk read of the store, which the walk does not
// change (it makes no page): the counts and sizes of the data and view
// pages, the words of a stored real and of a view record. Read once.
struct StoreShape {
  std::int32_t pages[3] = {};  // integer, real and view pages
  std::int32_t sizes[3] = {};
  std::int32_t words_per_real = 1;
  std::int32_t view_record_size = 0;
  StoreShape() {
    for (std::int32_t kind : {INT_KIND, REAL_KIND, VIEW_KIND}) {
      pages[kind - INT_KIND] = page_count(kind);
      sizes[kind - INT_KIND] = page_size(kind);
    }
    words_per_real = std::max(ADCOM.words_per_real, 1);
    view_record_size = ADCOM.view_record_size;
  }
  // run_inside_pages of a data or view run.
  bool inside(std::int32_t kind, std::int32_t locator, std::int64_t words) const {
    return run_inside(locator, words, pages[kind - INT_KIND], sizes[kind - INT_KIND]);
  }
};

// What the check reads of a header: its type, data ids and counts.
struct CheckedHeader {
  std::int32_t type = 0;
  std::int32_t ints = 0, reals = 0, view = 0;  // data ids
  std::int32_t int_count = 0, real_count = 0;
};

// Whether the entity of that header is damaged.
bool entity_damaged(const CheckedHeader& h, const StoreShape& shape) {
  if (h.type < TYPE_POINT || h.type > TYPE_TOOL) return true;
  if (h.ints == 0 && h.reals == 3 && h.view == 0) return true;
  return !shape.inside(INT_KIND, h.ints, h.int_count) ||
         !shape.inside(REAL_KIND, h.reals, std::int64_t{h.real_count} * shape.words_per_real) ||
         (h.view != 0 && !shape.inside(VIEW_KIND, h.view, shape.view_record_size));
}

// Per integer and real data page, the first offset after the data of every
// entity checked so far: room the page must not offer again. And the words
// the sound entities checked so far hold, a bit a word: in a damaged
// drawing two entities can name one run of words, and then the repair or
// the deletion of one would change the other's data.
struct UsedData {
  StoreShape shape;
  std::vector<std::int32_t> next[2];  // [kind - INT_KIND][page - 1]
  std::vector<std::uint64_t> held[2];  // [kind - INT_KIND]: bit (page - 1) * 1024 + offset
  void note(std::int32_t kind, std::int32_t locator, std::int64_t words) {
    if (locator == 0 || words < 1 || !shape.inside(kind, locator, words)) return;
    std::vector<std::int32_t>& v = next[kind - INT_KIND];
    const auto page = static_cast<std::size_t>(locator >> 10);
    if (v.size() < page) [[unlikely]]
      v.resize(page, 0);
    v[page - 1] = std::max(v[page - 1], static_cast<std::int32_t>((locator & 1023) + words));
  }

  // Holds both runs of an entity whose runs were found inside their pages,
  // unless a word of either is held already (then nothing is held, and
  // false). An empty run holds nothing. Asked for every entity of a reading.
  bool hold(std::int32_t ints, std::int64_t int_words, std::int32_t reals, std::int64_t real_words) {
    const Run a = run_of(INT_KIND, ints, int_words), b = run_of(REAL_KIND, reals, real_words);
    if (!a.bits) return !b.bits || test_and_set(b);
    if (!b.bits) return test_and_set(a);
    if (any_held(a) || any_held(b)) return false;
    set_held(a);
    set_held(b);
    return true;
  }

  // Made before the walk that checks: the page counts stay while it runs.
  UsedData() {
    // Page p's word k is bit (p - 1) * 1024 + k. A run ends at most at word
    // 1024 (the largest page), the next page's word 0, and no run holds
    // word 0 or 1 of a page.
    for (std::int32_t kind : {INT_KIND, REAL_KIND})
      held[kind - INT_KIND].assign(
          std::size_t{16} * static_cast<std::size_t>(std::max(shape.pages[kind - INT_KIND], 0) + 1), 0);
  }

 private:
  struct Run {
    std::uint64_t* bits = nullptr;  // none for an empty run
    std::int64_t first = 0, last = 0;  // bits of the run's first and last word
  };
  Run run_of(std::int32_t kind, std::int32_t locator, std::int64_t words) {
    if (locator == 0 || words < 1) return {};
    const std::int64_t first = std::int64_t{(locator >> 10) - 1} * 1024 + (locator & 1023);
    return {held[kind - INT_KIND].data(), first, first + words - 1};
  }
  // One run held unless a word of it is: the common case, a run within one
  // 64-bit word, in one test.
  static bool test_and_set(const Run& r) {
    const std::int64_t w = r.first >> 6;
    if (w == r.last >> 6) {
      const std::uint64_t mask = head_mask(r.first) & tail_mask(r.last);
      if ((r.bits[w] & mask) != 0) return false;
      r.bits[w] |= mask;
      return true;
    }
    if (any_held(r)) return false;
    set_held(r);
    return true;
  }
  static std::uint64_t head_mask(std::int64_t first) { return ~std::uint64_t{0} << (first & 63); }
  static std::uint64_t tail_mask(std::int64_t last) { return ~std::uint64_t{0} >> (63 - (last & 63)); }
  static bool any_held(const Run& r) {
    const std::int64_t w0 = r.first >> 6, w1 = r.last >> 6;
    if (w0 == w1) return (r.bits[w0] & head_mask(r.first) & tail_mask(r.last)) != 0;
    if ((r.bits[w0] & head_mask(r.first)) != 0 || (r.bits[w1] & tail_mask(r.last)) != 0) return true;
    for (std::int64_t w = w0 + 1; w < w1; ++w)
      if (r.bits[w] != 0) return true;
    return false;
  }
  static void set_held(const Run& r) {
    const std::int64_t w0 = r.first >> 6, w1 = r.last >> 6;
    if (w0 == w1) {
      r.bits[w0] |= head_mask(r.first) & tail_mask(r.last);
      return;
    }
    r.bits[w0] |= head_mask(r.first);
    r.bits[w1] |= tail_mask(r.last);
    for (std::int64_t w = w0 + 1; w < w1; ++w) r.bits[w] = ~std::uint64_t{0};
  }
};

// A data page whose free count offers room that entity data use gets a
// free count and a next-free word after that data.
void protect_used_data(const UsedData& used) {
  for (std::int32_t kind : {INT_KIND, REAL_KIND}) {
    const std::vector<std::int32_t>& v = used.next[kind - INT_KIND];
    const std::int32_t size = page_size(kind);
    for (std::size_t p = 0; p < v.size(); ++p) {
      const auto page = static_cast<std::int32_t>(p + 1);
      if (page > page_count(kind) || v[p] <= size + 1 - directory_word(row_free_word(kind, page))) continue;
      set_free_count(kind, page, size + 1 - v[p]);
      std::int32_t status = 1;
      try_load_entity_page(kind, make_id(page, 0), status);
      if (status != 0) continue;
      if (kind == INT_KIND)
        set_page_int(kind, 1, v[p]);
      else
        set_page_real(kind, 1, static_cast<float>(v[p]));
      mark_page_changed(kind);
    }
  }
}

// Pass 1 on one entity: a damaged one becomes type 51; it gets the next
// sequence number, and its data runs are noted. True when it was found
// damaged.
// The check on the unpacked header (ENTHDR) of the header words w.
// Whether an entity not marked damaged is damaged: its header, or its data
// words held by an earlier entity (the first to name the words keeps
// them). The words of one that is not are held from then on.
bool found_damaged(const CheckedHeader& h, UsedData& used) {
  return entity_damaged(h, used.shape) ||
         !used.hold(h.ints, h.int_count, h.reals, std::int64_t{h.real_count} * used.shape.words_per_real);
}

// Its data runs noted as the checks' walk goes.
void note_runs(const CheckedHeader& h, UsedData& used) {
  used.note(INT_KIND, h.ints, h.int_count);
  used.note(REAL_KIND, h.reals, std::int64_t{h.real_count} * used.shape.words_per_real);
}

bool renumber_and_check_unpacked(std::uint32_t* w, std::int32_t& count, UsedData& used) {
  // The check changes no data locator: the packed words give them throughout.
  const CheckedHeader h{ENTHDR.entity_type, header_int_data_id(w), header_real_data_id(w),
                        header_view_id(w),  ENTHDR.int_count,      ENTHDR.real_count};
  bool damaged = false;
  if (ENTHDR.entity_type != TYPE_DAMAGED && found_damaged(h, used)) {
    ENTHDR.entity_type = TYPE_DAMAGED;
    ENTHDR.flag_22 = 1;
    damaged = true;
  }
  ENTHDR.seq_no = count++;
  note_runs(h, used);
  return damaged;
}

bool renumber_and_check_entity(std::uint32_t* w, std::int32_t& count, UsedData& used) {
  unpack_resident_header(w);
  const bool damaged = renumber_and_check_unpacked(w, count, used);
  pack_resident_header(w);
  return damaged;
}

// Pass 1: damaged entities become type 51; every entity is renumbered.
bool renumber_and_check() {
  bool damaged_found = false;
  std::int32_t count = 0;
  UsedData used;
  walk_all_entities(
      [&](std::int32_t, std::uint32_t* w) { damaged_found |= renumber_and_check_entity(w, count, used); });
  ENTHDR.adcom_next_seq = count;
  protect_used_data(used);
  return damaged_found;
}

bool repair_line() {
  if (ENTHDR.real_count < 8) return false;
  bool changed = false;
  const float z1 = real_at(5);
  const float z2 = real_at(8);
  for (std::int32_t k = 3; k <= 8; ++k) {
    if (!std::isnan(real_at(k))) continue;
    float v = 0.0f;
    if (k == 5 && !std::isnan(z2)) v = z2;
    if (k == 8 && !std::isnan(z1)) v = z1;
    set_real_at(k, v);
    changed = true;
  }
  if (real_at(3) == real_at(6) && real_at(4) == real_at(7) && real_at(5) == real_at(8)) ENTHDR.flag_22 = 1;
  return changed;
}

bool repair_arc() {
  if (ENTHDR.real_count < 2) return false;
  constexpr float two_pi = 2.0f * 3.1415927f;
  // At most ten turns. A start that ten turns do not bring below the end is
  // left as it was: lowering it anyway would lower it again at every reading,
  // and the saved drawing would never read back the same.
  const float end = real_at(2);
  float start = real_at(1);
  int turns = 0;
  for (; turns < 10 && start > end; ++turns) start -= two_pi;
  if (turns == 0 || start > end) return false;
  set_real_at(1, start);
  return true;
}

// The text box (real words 17-20) of a note of a release below 2.1.
bool relayout_old_text() {
  const std::int32_t reals = ENTHDR.real_count;
  const std::int32_t ints = ENTHDR.int_count;
  if (reals <= 19) return false;
  std::vector<float> r(static_cast<std::size_t>(reals));
  for (std::int32_t k = 1; k <= reals; ++k) r[static_cast<std::size_t>(k - 1)] = real_at(k);
  std::vector<std::int32_t> i(static_cast<std::size_t>(std::max(ints, 0)));
  for (std::int32_t k = 1; k <= ints; ++k) i[static_cast<std::size_t>(k - 1)] = int_at(k);
  if (!positive(r[14])) r[14] = CMDSTA.char_size;
  // Text origin in words 1-2, the height in word 15, the text ratios in
  // words 12-14; the font word is integer word 2 and the text record starts
  // at integer word 3.
  if (ints < 3) return false;
  const float origin[3] = {r[0], r[1], r[14]};
  const float ratios[3] = {r[11], r[12], r[13]};
  const std::span<const std::int32_t> words(i);
  const TextLayout layout = layout_text_string(origin, ratios, words.subspan(2), i[1], 0.0f);
  for (int k = 0; k < 4; ++k) set_real_at(17 + k, layout.box[k]);
  return true;
}

// A group whose member list is empty.
bool empty_group() {
  const std::int32_t words = ENTHDR.int_count;
  if (words < 1) return false;
  // The counts are words of a damaged drawing as well: summed in 64 bits.
  const std::int64_t n = int_at(1);
  if (n < 0) return false;
  const std::int64_t p = 4 + (n + 3) / 4;
  if (p > words) return false;
  const std::int64_t skip = int_at(static_cast<std::int32_t>(p));
  if (skip < 0 || p + skip + 1 > words) return false;
  return int_at(static_cast<std::int32_t>(p + skip + 1)) == 0;
}

// Pass 2 on one entity (header words w in the resident header page, which
// the repairs leave resident): attribute, coordinate and layout repairs; an
// empty group is listed for deletion after the pass.
void repair_unpacked(std::int32_t id, std::uint32_t* w, std::int32_t release, std::vector<std::int32_t>& empty_groups) {
  const std::int32_t type = ENTHDR.entity_type;
  if (type != TYPE_DAMAGED) {
    load_resident_entity_data(w);  // eu04 without unpacking the header again
    bool reals_changed = false;
    if (type == TYPE_LINE) reals_changed = repair_line();
    if (type == TYPE_ARC) reals_changed = repair_arc();
    if (type == TYPE_RADIUS_DIMENSION && release < RELEASE_2_1) reals_changed = relayout_old_text();
    if (reals_changed) mark_page_changed(REAL_KIND);
    if (type == TYPE_PROPERTY && empty_group()) empty_groups.push_back(id);
    if (type == TYPE_NOTE && release < CURRENT_RELEASE && ENTHDR.int_count >= 1) {
      const std::uint32_t w = int_word(1);
      int_word(1) = (w & ~0xE00u) | ((w & 0x600u) << 1);
      mark_page_changed(INT_KIND);
    }
    if ((type == TYPE_CONIC || type == TYPE_PLANAR_SPLINE) && release != CURRENT_RELEASE) ENTHDR.field_26_31 = 0;
  }
  if (ENTHDR.colour > 14) ENTHDR.colour = 0;
  if (type == TYPE_GROUP) ENTHDR.flag_17 = 0;
  ENTHDR.selected = 0;
  note_surveyed_entity(id);
}

void repair_entity(std::int32_t id, std::uint32_t* w, std::int32_t release, std::vector<std::int32_t>& empty_groups) {
  unpack_resident_header(w);
  repair_unpacked(id, w, release, empty_groups);
  pack_resident_header(w);
}

// The integer data run of the entity whose header was just unpacked from w,
// when it lies inside its page.
struct IntRun {
  std::int32_t id = 0, page = 0, first = 0, end = 0;  // offsets [first, end)
  bool overlaps(const IntRun& o) const { return page == o.page && first < o.end && o.first < end; }
};
bool int_run_of(std::int32_t id, const std::uint32_t* w, IntRun& run) {
  const std::int32_t locator = header_int_data_id(w);
  const std::int32_t words = ENTHDR.int_count;
  if (locator == 0 || words < 1 || !run_inside_pages(INT_KIND, locator, words)) return false;
  run = {id, locator >> 10, locator & 1023, (locator & 1023) + words};
  return true;
}

// The empty groups whose data no other entity's data overlaps. A damaged
// drawing can give two entities one run of words: giving such a run back
// moves the words after it under the other entity, which then reads another
// entity's data (and a second deletion through it loses that data), so a
// group sharing its run is kept.
std::vector<std::int32_t> groups_with_own_data(const std::vector<std::int32_t>& groups) {
  if (groups.empty()) return {};
  std::vector<IntRun> runs;
  walk_all_entities([&](std::int32_t id, std::uint32_t* w) {
    if (std::find(groups.begin(), groups.end(), id) == groups.end()) return;
    unpack_resident_header(w);
    IntRun run;
    if (int_run_of(id, w, run)) runs.push_back(run);
  });
  std::vector<std::int32_t> shared;
  walk_all_entities([&](std::int32_t id, std::uint32_t* w) {
    unpack_resident_header(w);
    IntRun run;
    if (!int_run_of(id, w, run)) return;
    for (const IntRun& g : runs)
      if (g.id != id && g.overlaps(run)) shared.push_back(g.id);
  });
  std::vector<std::int32_t> own;
  for (std::int32_t id : groups)
    if (std::find(shared.begin(), shared.end(), id) == shared.end()) own.push_back(id);
  return own;
}

// The entities numbered again from 0 in walk order, after a repair deleted
// some, as the next reading numbers them: otherwise the save after this
// reading would differ from the one after the next in its sequence numbers.
void number_entities_again() {
  std::int32_t count = 0;
  walk_all_entities([&](std::int32_t, std::uint32_t* w) {
    unpack_resident_header(w);
    ENTHDR.seq_no = count++;
    pack_resident_header_if_changed(w);
  });
  ENTHDR.adcom_next_seq = count;
}

void finish_repairs(const std::vector<std::int32_t>& empty_groups) {
  ENTHDR.adcom_selection_count = 0;
  const std::vector<std::int32_t> deleted = groups_with_own_data(empty_groups);
  for (std::int32_t id : deleted) eu15(id);
  if (!deleted.empty()) number_entities_again();
}

// Pass 2: attribute, coordinate and layout repairs; empty groups deleted.
void repair_entities(std::int32_t release) {
  clear_sequence_table();
  std::vector<std::int32_t> empty_groups;
  walk_all_entities([&](std::int32_t id, std::uint32_t* w) { repair_entity(id, w, release, empty_groups); });
  finish_repairs(empty_groups);
  finish_opening_survey();
}

// ---- Lines by their packed words ----
//
// A line is most of any drawing: its check and repairs are made on its
// header words, without unpacking and packing them, when the whole road
// would give the same words. That holds when packing would keep its words
// (no bits outside the fields), the sequence table holds no word (the walk
// cleared it, so every entity's word is zero), its word 5 is no empty mark
// and it is not damaged. ENTHDR is then set only as far as the loading of
// its pages, the line's repair and the survey read it; the walk's last
// entity is unpacked in full at the end, as the whole road leaves it.

bool lines_in_packed_words = true;

// ENTHDR as the whole road leaves it after a line: its repaired header
// unpacked, with the data offsets the loading set.
struct LastLine {
  bool held = false;
  std::uint32_t words[HEADER_ENTRY_WORDS] = {};
  std::int32_t int_offset = 0, real_offset = 0, int_count = 0, real_count = 0;
  void put_back() const {
    unpack_header_fields(words, ALL_HEADER_FIELDS);
    ENTHDR.int_offset = int_offset;
    ENTHDR.real_offset = real_offset;
    ENTHDR.int_count = int_count;
    ENTHDR.real_count = real_count;
  }
};

// The line of header words w renumbered, checked and repaired as the whole
// road does it; false, with nothing done, when it must take that road.
bool check_and_repair_line(std::int32_t id, std::uint32_t* w, std::int32_t& count, UsedData& used, LastLine& last) {
  if (!lines_in_packed_words || header_entity_type(w) != TYPE_LINE || !header_holds_only_field_bits(w) ||
      header_word5_empty(w[5]) || sequence_words_in_use() != 0)
    return false;
  const CheckedHeader h{TYPE_LINE,
                        header_int_data_id(w),
                        header_real_data_id(w),
                        header_view_id(w),
                        static_cast<std::int32_t>(w[3] & 511u),
                        static_cast<std::int32_t>((w[3] >> 16) & 1023u)};
  // A damaged line is left to the whole road, which checks it again: a
  // failed check holds no words.
  if (found_damaged(h, used)) return false;
  const std::int32_t seq = count++;
  note_runs(h, used);
  // A sound line's counts lie in its pages: the loading keeps them.
  ENTHDR.entity_type = TYPE_LINE;
  ENTHDR.int_count = h.int_count;
  ENTHDR.real_count = h.real_count;
  load_resident_entity_data(w);
  ENTHDR.flag_17 = header_flag(w, 17);
  ENTHDR.flag_18 = header_flag(w, 18);
  ENTHDR.flag_22 = header_flag(w, 22);
  ENTHDR.flag_23 = header_flag(w, 23);
  ENTHDR.flag_w5_17 = static_cast<std::int32_t>((w[5] >> 17) & 1u);
  if (repair_line()) mark_page_changed(REAL_KIND);
  note_surveyed_entity(id);
  // The words as packing the repaired fields would make them: the number,
  // flag 22, the selected flag cleared, a colour above 14 made 0.
  std::uint32_t words[HEADER_ENTRY_WORDS];
  std::copy_n(w, HEADER_ENTRY_WORDS, words);
  const auto number = static_cast<std::uint32_t>(seq);
  words[0] = (words[0] & 0x0000FFFFu) | number << 16;
  words[6] = (words[6] & 0x0000FFFFu) | (number & 0x00FF0000u);
  words[2] = (words[2] & ~(1u << 16) & ~(1u << 22)) | static_cast<std::uint32_t>(ENTHDR.flag_22 != 0) << 22;
  if ((words[5] & 63u) > 14) words[5] &= ~63u;
  std::uint32_t differ = 0;
  for (int k = 0; k < HEADER_ENTRY_WORDS; ++k) differ |= words[k] ^ w[k];
  if (differ != 0) {
    std::copy_n(words, HEADER_ENTRY_WORDS, w);
    mark_page_changed(HEADER_KIND);
  }
  last.held = true;
  std::copy_n(words, HEADER_ENTRY_WORDS, last.words);
  last.int_offset = ENTHDR.int_offset;
  last.real_offset = ENTHDR.real_offset;
  last.int_count = ENTHDR.int_count;
  last.real_count = ENTHDR.real_count;
  return true;
}

// Both passes in one walk, each entity renumbered and checked, then
// repaired. The same as the two walks when refreshing the selection between
// them has nothing to do (nothing selected, nothing pending): the sequence
// table the second pass clears is cleared first, and no entity's repair
// depends on another's check. True when damaged entities were found.
bool check_and_repair_in_one_walk(std::int32_t release) {
  eg01a();
  clear_sequence_table();
  bool damaged_found = false;
  std::int32_t count = 0;
  std::vector<std::int32_t> empty_groups;
  UsedData used;
  // The header is unpacked once and packed once for both; a header page
  // whose headers all come out as they were is not written back.
  LastLine last;
  walk_all_entities([&](std::int32_t id, std::uint32_t* w) {
    if (check_and_repair_line(id, w, count, used, last)) return;
    last.held = false;
    unpack_resident_header(w);
    damaged_found |= renumber_and_check_unpacked(w, count, used);
    repair_unpacked(id, w, release, empty_groups);
    pack_resident_header_if_changed(w);
  });
  if (last.held) last.put_back();
  ENTHDR.adcom_next_seq = count;
  // Before the empty groups' data are given back.
  protect_used_data(used);
  finish_repairs(empty_groups);
  finish_opening_survey();
  return damaged_found;
}

// An entity that can be read: its id names a live slot whose data pages
// exist, and it is not marked damaged.
bool readable_entity(std::int32_t id, std::int32_t type) {
  std::int32_t status = 1;
  check_entity_id_valid(id, status);
  if (status != 0) return false;
  eu04(id);
  return ENTHDR.entity_type == type;
}

// The named levels written back into the level-name chunks they were read
// from, in level order, without the entries that named no level: the chunks
// held all the entries read, so the valid ones fit, and nothing new is
// stored during the reading (where a damaged store may be full).
void rewrite_level_names_in_place(const std::vector<std::int32_t>& chunks) {
  constexpr std::int32_t ENTRY_WORDS = 10;
  constexpr std::int32_t ENTRIES_PER_CHUNK = 50;
  std::int32_t level = 0;
  auto next_named = [&] {
    while (level < LEVEL_COUNT && drawing_words.level_name_table[level].count == 0) ++level;
    return level < LEVEL_COUNT;
  };
  std::int32_t written = 0, first_chunk = 0;
  for (std::int32_t chunk : chunks) {
    if (!readable_entity(chunk, 17)) continue;
    if (first_chunk == 0) first_chunk = chunk;
    for (std::int32_t e = 0; e < ENTRIES_PER_CHUNK && next_named(); ++e) {
      const std::int32_t at = 3 + ENTRY_WORDS * e;
      if (at + ENTRY_WORDS - 1 > ENTHDR.int_count) break;
      const LevelNameRow& row = drawing_words.level_name_table[level];
      int_word(at) = static_cast<std::uint32_t>(level);
      int_word(at + 1) = static_cast<std::uint32_t>(row.count);
      for (int k = 0; k < 8; ++k) {
        std::uint32_t w = 0;
        std::memcpy(&w, row.text + 4 * k, 4);
        int_word(at + 2 + k) = w;
      }
      ++written;
      ++level;
    }
    mark_page_changed(INT_KIND);
  }
  if (first_chunk == 0) return;
  eu04(first_chunk);
  if (ENTHDR.int_count >= 1) {
    int_word(1) = static_cast<std::uint32_t>(written);
    mark_page_changed(INT_KIND);
  }
}

// Refills the level-name table from the level-name entities; false when an
// entry named a level outside the table.
bool read_level_names(bool reversed) {
  std::int32_t& master = CMDSTA.level_names_entity;
  if (master == 0) return true;
  if (!readable_entity(master, 17)) {
    master = 0;
    return true;
  }
  if (reversed) swap_level_name_texts();
  for (LevelNameRow& row : drawing_words.level_name_table) row.count = 0;

  eu04(master);
  std::vector<std::int32_t> chunks;
  const std::int32_t listed = ENTHDR.int_count >= 1 ? int_at(1) : 0;
  for (std::int32_t k = 1; k <= listed && k + 1 <= ENTHDR.int_count; ++k)
    if (int_at(k + 1) > 1000) chunks.push_back(int_at(k + 1));

  constexpr std::int32_t ENTRY_WORDS = 10;
  constexpr std::int32_t ENTRIES_PER_CHUNK = 50;
  bool all_levels_valid = true;
  std::int32_t remaining = -1;  // taken from the first chunk
  for (std::int32_t chunk : chunks) {
    if (!readable_entity(chunk, 17)) continue;
    if (remaining < 0) remaining = ENTHDR.int_count >= 1 ? std::max(int_at(1), 0) : 0;
    for (std::int32_t e = 0; e < ENTRIES_PER_CHUNK && remaining > 0; ++e) {
      const std::int32_t at = 3 + ENTRY_WORDS * e;
      if (at + ENTRY_WORDS - 1 > ENTHDR.int_count) break;
      --remaining;
      const std::int32_t level = int_at(at);
      if (level < 0 || level >= LEVEL_COUNT) {
        all_levels_valid = false;
        continue;
      }
      LevelNameRow& row = drawing_words.level_name_table[level];
      row.count = std::clamp(int_at(at + 1), 0, 32);
      for (int k = 0; k < 8; ++k) {
        const std::uint32_t w = int_word(at + 2 + k);
        std::memcpy(row.text + 4 * k, &w, 4);
      }
    }
  }
  if (!all_levels_valid) rewrite_level_names_in_place(chunks);
  return all_levels_valid;
}

// The font list's entries: the user-font numbers the drawing was saved with
// and the name of each. False when the drawing has no list that can be read
// (none, or its counts do not fit); `fits` false when the list's count ran
// past its words. A list id that names no entity is dropped.
bool read_font_list(std::int32_t& list, std::vector<std::int32_t>& numbers, std::vector<std::string>& names,
                    bool& fits) {
  fits = true;
  if (list == 0) return false;
  std::int32_t status = 1;
  check_entity_id_valid(list, status);
  if (status != 0) {
    list = 0;
    return false;
  }
  eu04(list);
  const std::int32_t n = ENTHDR.int_count >= 1 ? int_at(1) : 0;
  if (n > 100 || ENTHDR.real_count < 8 || ENTHDR.int_count < 2 || n < 0) return false;
  if (n > ENTHDR.int_count - 1 || 8 * n > ENTHDR.real_count) {
    fits = false;
    return false;
  }
  if (n == 0) return false;
  numbers.resize(static_cast<std::size_t>(n));
  names.resize(static_cast<std::size_t>(n));
  for (std::int32_t j = 0; j < n; ++j) {
    numbers[static_cast<std::size_t>(j)] = int_at(j + 2);
    char name[32];
    for (int k = 0; k < 8; ++k) {
      const std::uint32_t w = real_word(8 * j + k + 1);
      std::memcpy(name + 4 * k, &w, 4);
    }
    names[static_cast<std::size_t>(j)].assign(name, 32);
  }
  return true;
}

// Gives the user fonts of drafting entities the numbers of the same fonts
// in the running font table; false when the list's count ran past its words.
// Without a list to read, a number stands for the running table's font of
// that number, as the list the next save writes will say: one the table
// does not hold becomes 0 now, not at the reading after that save. A font
// list (type 17) that no font uses any more goes now too, the entities
// numbered again without it, as the save would delete it and the next
// reading number the rest: the drawing saved after this reading is then the
// drawing saved after the next.
bool renumber_user_fonts() {
  std::int32_t& list = CMDSTA.font_list_entity;
  std::vector<std::int32_t> numbers;
  std::vector<std::string> names;
  bool fits = true;
  const bool listed = read_font_list(list, numbers, names, fits);
  const std::int32_t table_fonts = std::clamp(FONTNM.table_font_count, 0, 2500);
  auto new_number = [&](std::int32_t old) {
    if (!listed) return old - 11 < table_fonts ? old : 0;
    const auto found = std::find(numbers.begin(), numbers.end(), old);
    if (found == numbers.end()) return 0;
    const std::string& name = names[static_cast<std::size_t>(found - numbers.begin())];
    for (std::int32_t k = 0; k < table_fonts; ++k)
      if (std::string_view(FONTNM.font_name[k], 32) == name) return 11 + k <= 1023 ? 11 + k : 0;
    return 0;
  };
  bool user_fonts_left = false;
  // A drawing whose walk met no type that keeps a font number, unchanged
  // since, has none to renumber.
  bool font_types = true;
  if (const OpeningCensus* census = current_opening_census()) {
    font_types = false;
    for (std::int32_t type = 0; type <= LAST_ENTITY_TYPE; ++type)
      font_types = font_types || (census->types.test(static_cast<std::size_t>(type)) && font_word_index(type) != 0);
  }
  if (font_types)
    walk_all_entities([&](std::int32_t id, const std::uint32_t* header) {
      unpack_resident_header(header);
      const std::int32_t type = ENTHDR.entity_type;
      const std::int32_t index = font_word_index(type);
      if (index == 0 || ENTHDR.int_count < index) return;
      eu04(id);
      const std::uint32_t w = int_word(index);
      const std::int32_t subtype = ENTHDR.subtype;
      const std::int32_t old = font_number(w, type, subtype);
      if (old <= 10) return;
      const std::int32_t now = new_number(old);
      user_fonts_left = user_fonts_left || now > 10;
      if (now == old) return;
      int_word(index) = with_font_number(w, type, now, subtype);
      mark_page_changed(INT_KIND);
    });
  if (!user_fonts_left && list != 0 && readable_entity(list, TYPE_ATTRIBUTE)) {
    eu15(list);
    list = 0;
    number_entities_again();
  }
  return fits;
}

// ---- Views ---------------------------------------------------------------------------

// Page word of view record word w (1-based) of view number n; nullptr when
// that record does not exist.
std::uint32_t* view_record_word(std::int32_t number, std::int32_t w) {
  std::int32_t id = 0;
  view_number_to_id(number, id);
  const std::int32_t offset = id & 1023;
  if (!run_inside_pages(VIEW_KIND, id, ADCOM.view_record_size) || w < 1 || w > ADCOM.view_record_size) return nullptr;
  std::int32_t status = 1;
  try_load_entity_page(VIEW_KIND, id, status);
  if (status != 0) return nullptr;
  return &page_word(VIEW_KIND, offset + w - 1);
}

void set_view_record_words(std::int32_t number, std::initializer_list<std::pair<std::int32_t, std::uint32_t>> words) {
  bool changed = false;
  for (const auto& [w, bits] : words) {
    if (std::uint32_t* word = view_record_word(number, w)) {
      *word = bits;
      changed = true;
    }
  }
  if (changed) mark_page_changed(VIEW_KIND);
}

void repair_views(std::int32_t entry_date) {
  // The fill mark goes into the buffer of no page: a real page made resident
  // by the repairs before (of lost blocks) is stored and let go first.
  if (ADCOM.page_dirty[REAL_KIND - 1] != 0) write_back_entity_page(REAL_KIND);
  directory_word(DIR_RESIDENT_PAGE + REAL_KIND - 1) = -1;
  adcom_pages.real_page[0] = EMPTY_REAL_BITS;
  std::int32_t status = 0;
  try_load_entity_page(HEADER_KIND, 1 << 10, status);  // a drawing without entities has no header page
  SYSMOD.drawing_date = entry_date;
  set_view_record_words(4, {{1, 0x3F5DB3D6u}, {3, 0x3EDDB3D4u}, {5, 0x3F5DB3D6u}, {8, 0xBEDDB3D4u}});
  if (VIEWST.defined_views < VIEWST.current_view_number) {
    VIEWST.current_view_number = VIEWST.defined_views;
    view_number_to_id(VIEWST.current_view_number, VIEWST.current_view);
    build_layout_view_table();
    VIEWST.viewport_code = 21;
    const std::uint32_t* box[4] = {};
    for (int k = 0; k < 4; ++k) box[k] = view_record_word(VIEWST.current_view_number, 13 + k);
    if (box[0] && box[1] && box[2] && box[3]) {
      // Ordered as the state words' check orders the window box, so that
      // the next reading finds it as this one leaves it.
      const float x[2] = {std::bit_cast<float>(*box[0]), std::bit_cast<float>(*box[2])};
      const float y[2] = {std::bit_cast<float>(*box[1]), std::bit_cast<float>(*box[3])};
      VIEWST.window_min[0] = std::min(x[0], x[1]);
      VIEWST.window_min[1] = std::min(y[0], y[1]);
      VIEWST.window_max[0] = std::max(x[0], x[1]);
      VIEWST.window_max[1] = std::max(y[0], y[1]);
    }
    fit_window_to_screen();
  }
  view_number_to_id(VIEWST.current_view_number, VIEWST.current_view);
  if (VIEWST.defined_views > 7) set_view_record_words(8, {{2, 0x3F3504F4u}, {4, 0xBED105E8u}, {7, 0x3F13CD3Bu}});
}

// ---- Colours ---------------------------------------------------------------------------

std::int32_t brightness(std::int32_t rgb) { return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF); }

std::string trimmed(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

// ---- The checks and repairs the retrieve calls ----------------------------

std::int32_t& header_at(HeaderArea& header, int word) { return header[static_cast<std::size_t>(word - 1)]; }

float header_real(const HeaderArea& header, int word) {
  return std::bit_cast<float>(header[static_cast<std::size_t>(word - 1)]);
}

void set_header_real(HeaderArea& header, int word, float value) {
  header[static_cast<std::size_t>(word - 1)] = std::bit_cast<std::int32_t>(value);
}

void swap_reversed_table_texts(HeaderArea& header) {
  swap_word_bytes(header_at(header, header_word::views_mark));
  swap_word_bytes(header_at(header, header_word::weights_mark));
  for (int w = header_word::colour_marks; w < header_word::colour_marks + 98; ++w)
    swap_word_bytes(header_at(header, w));
  // The names of the zoom windows: four text words at the start of each
  // nine-word window after the count.
  for (int k = 0; k < 10; ++k)
    for (int w = 0; w < 4; ++w) swap_word_bytes(header_at(header, header_word::zoom_windows + 1 + 9 * k + w));
}

void swap_reversed_modal_texts(HeaderArea& header) {
  const std::int32_t count = header_at(header, header_word::variable_count) - NO_VARIABLES;
  for (std::int32_t k = 0; k < std::min(count, MOST_VARIABLES - NO_VARIABLES); ++k)
    swap_word_bytes(header_at(header, header_word::variable_names + k));
  for (int k = 0; k < 4; ++k) {
    swap_word_bytes(header_at(header, header_word::prefix_text + k));
    swap_word_bytes(header_at(header, header_word::suffix_text + k));
  }
}

void validate_state_words(HeaderArea& h) {
  header_at(h, 665) = 9;
  at_most(h, 2442, 2, 0);
  if (header_at(h, 2444) < 1 || header_at(h, 2444) > 6) header_at(h, 2444) = 1;
  at_most(h, 2454, 3, 1);
  if (header_at(h, 2454) == 3 && ICNTL.dialog_mode != 1) header_at(h, 2454) = 0;
  at_most(h, 2455, 1, 0);
  if (header_at(h, 344) < 1 || header_at(h, 344) > 4) header_at(h, 344) = 1;
  at_most(h, 329, 1, 0);
  header_at(h, 324) = 2;
  // Words per real: a real takes one word or two; any other value would
  // misjudge the length of every real run.
  if (header_at(h, 295) < 1 || header_at(h, 295) > 2) header_at(h, 295) = 1;
  if (header_at(h, 354) == 0) header_at(h, 354) = char_word("LEVL");
  if (!positive(header_real(h, 478))) set_header_real(h, 478, 0.75f);
  // The display tolerance sets the chords of every arc and curve: one the
  // modal would never take (not above 0), or so small that an arc asks for
  // millions of chords, froze every redraw and export; the start value.
  if (!(header_real(h, 730) >= SMALLEST_DISPLAY_TOLERANCE) || !std::isfinite(header_real(h, 730)))
    set_header_real(h, 730, 0.005f);
  header_at(h, 2465) = 0;
  header_at(h, 2475) = 0;
  at_most(h, 2477, 1, 0);
  at_most(h, 2478, 2, 0);
  header_at(h, 2483) = 0;
  header_at(h, 2484) = 0;
  for (int w : {2435, 2464, 2468, 2486, 2488}) at_most(h, w, 1, 0);
  at_most(h, 2451, 3, 0);
  for (int w : {2487, 2490}) at_most(h, w, 2, 0);
  locked_preference(h, 2366, 17);
  locked_preference(h, 1661, 29);
  locked_preference(h, 1662, 30);
  if (!positive(header_real(h, 2521))) set_header_real(h, 2521, 1.0f);
  if (!positive(header_real(h, 2533))) set_header_real(h, 2533, 0.15f);
  if (!positive(header_real(h, 2501))) {
    if (header_at(h, 323) == 1)
      set_reals(h, 2501, {5.0f, 5.0f, 20.0f, 20.0f, 20.0f, 20.0f, 0.0f, 0.0f});
    else
      set_reals(h, 2501, {0.2f, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f});
  }
  header_at(h, 2463) = 0;
  header_at(h, 371) = 0;
  at_most(h, 316, 1023, 0);

  // Line-font lengths: short dash, long dash, short space, medium dash and
  // space (2522-2526) and the dot (2515), in drawing units.
  const float units = header_real(h, 727);
  if (!positive(header_real(h, 2522))) set_reals(h, 2522, {0.125f * units, 0.75f * units, 0.0625f * units});
  if (!positive(header_real(h, 2525))) {
    set_reals(h, 2525, {0.375f * units, 0.125f * units});
    set_header_real(h, 2515, 0.01f * units);
  }
  const float short_dash = header_real(h, 2522);
  const float long_dash = header_real(h, 2523);
  if (!positive(header_real(h, 2515)) || header_real(h, 2515) > short_dash) set_header_real(h, 2515, short_dash);
  if (header_real(h, 2525) < short_dash || header_real(h, 2525) > long_dash)
    set_header_real(h, 2525, std::max(short_dash, long_dash));
  if (header_real(h, 2524) > short_dash) set_header_real(h, 2524, short_dash);
  if (header_real(h, 2526) > header_real(h, 2525)) set_header_real(h, 2526, header_real(h, 2525));
  if (header_real(h, 2526) < header_real(h, 2524)) set_header_real(h, 2526, header_real(h, 2524));
  if (!positive(header_real(h, 2532))) set_header_real(h, 2532, 0.3f);

  if (header_at(h, header_word::work_view) < header_at(h, header_word::model_view))
    header_at(h, header_word::work_view) = header_at(h, header_word::model_view);
  if (header_at(h, header_word::views_mark) != INIT_MARK) {
    zero_words(h, header_word::views_mark + 1, 255);
    header_at(h, header_word::views_mark) = INIT_MARK;
    set_words(h, 1611, {5, 5, 5, 4, 1, 2});
    header_at(h, header_word::work_view) = header_at(h, header_word::model_view);
    header_at(h, header_word::variable_count) = NO_VARIABLES;
  }
  if (header_at(h, header_word::variable_count) < NO_VARIABLES)
    header_at(h, header_word::variable_count) = NO_VARIABLES;
  if (header_at(h, header_word::weights_mark) != INIT_MARK) {
    zero_words(h, header_word::weights_mark + 1, 255);
    header_at(h, header_word::weights_mark) = INIT_MARK;
  }
  // Stored boxes from 2057: the room up to the colour marks holds 14.
  const std::int32_t boxes = std::clamp(header_at(h, 1660), 0, (header_word::colour_marks - 2057) / 4);
  for (std::int32_t k = 0; k < boxes; ++k) order_box(h, 2057 + 4 * k);
  order_box(h, 1341);
  if (header_at(h, header_word::colour_marks) != INIT_MARK ||
      header_at(h, header_word::colour_marks + 1) != INIT_MARK) {
    zero_words(h, header_word::colour_marks, 320);
    header_at(h, header_word::colour_marks) = INIT_MARK;
    header_at(h, header_word::colour_marks + 1) = INIT_MARK;
    const auto built_in = built_in_colour_words();
    std::copy(built_in.begin(), built_in.end(), h.begin() + (header_word::colour_names - 1));
  }
  // The graphics area belongs to the running window: a saved one that no
  // screen can have (damaged words) would overflow every size and centre
  // taken from it, so the running one is kept instead.
  const std::int32_t* area = &header_at(h, header_word::screen_min);
  const auto on_screen = [](std::int32_t v) { return v >= 0 && v <= MOST_SCREEN_PIXEL; };
  if (!(on_screen(area[0]) && on_screen(area[1]) && on_screen(area[2]) && on_screen(area[3]) && area[0] <= area[2] &&
        area[1] <= area[3]))
    set_words(h, header_word::screen_min,
              {VIEWST.screen_min[0], VIEWST.screen_min[1], VIEWST.screen_max[0], VIEWST.screen_max[1]});
  header_at(h, 1526) = 1;
  header_at(h, 326) = 1;
  if (header_at(h, 708) < 5120) header_at(h, 708) = 5120;
  if (header_at(h, 709) < 1024) header_at(h, 709) = 1024;
  header_at(h, 2492) = 0;
  const float defaults[3] = {1.1f, 1.0f, 1.5f};
  for (int k = 0; k < 3; ++k)
    if (header_real(h, 497 + k) == 0.0f) set_header_real(h, 497 + k, defaults[k]);
  if (!(header_real(h, 497) + header_real(h, 498) + header_real(h, 499) > header_real(h, 728)))
    set_reals(h, 497, {defaults[0], defaults[1], defaults[2]});
}

bool background_exchanged(std::int32_t background, std::int32_t foreground, const std::int32_t (&others)[6]) {
  std::int32_t sum = 0;
  for (const std::int32_t c : others) sum += brightness(c);
  const std::int32_t mean = sum / 6;
  return std::abs(brightness(foreground) - mean) > std::abs(brightness(background) - mean);
}

ColourReconciliation reconcile_colours(HeaderArea& h) {
  ColourReconciliation out;
  read_palette_colours(out.palette.data());
  auto drawing = [&](int colour) -> std::int32_t& {
    return header_at(h, colour <= 8 ? header_word::colours_low + colour - 1 : header_word::colours_high + colour - 17);
  };
  auto palette = [&](int colour) -> std::int32_t& { return out.palette[static_cast<std::size_t>(colour - 1)]; };

  if (drawing(3) == 0 && drawing(4) == 0 && drawing(5) == 0) {
    if (palette(3) != 0 || palette(4) != 0 || palette(5) != 0) {
      for (int c = 3; c <= 8; ++c) drawing(c) = palette(c);
      for (int c = 17; c <= 24; ++c) drawing(c) = palette(c);
    }
  } else {
    for (int c = 3; c <= 8; ++c) palette(c) = drawing(c);
    bool all_high = true;
    for (int c = 17; c <= 24; ++c) all_high = all_high && drawing(c) != 0;
    if (all_high)
      for (int c = 17; c <= 24; ++c) palette(c) = drawing(c);
  }

  // Background (1) and foreground (2): the background is the one of the two
  // that differs more in brightness from the drawing colours 3-8, so that
  // they stay readable on it.
  std::int32_t background = drawing(1);
  std::int32_t foreground = drawing(2);
  if (background == 0 && foreground == 0) {
    background = palette(1);
    foreground = palette(2);
  }
  const std::int32_t* low = &drawing(1);
  const std::int32_t others[6] = {low[2], low[3], low[4], low[5], low[6], low[7]};
  if (background_exchanged(background, foreground, others)) std::swap(background, foreground);
  drawing(1) = background;
  drawing(2) = foreground;

  char names[16 * 24];
  std::memcpy(names, &header_at(h, header_word::colour_names), sizeof names);
  for (int k = 0; k < 16; ++k) {
    out.names += k == 0 ? std::string("Default") : trimmed(std::string_view(names + 24 * k, 24));
    out.names += '*';
  }
  return out;
}

std::int32_t agreed_next_free(double page_next_free, std::int32_t free_count, std::int32_t size) {
  const std::int64_t most = std::int64_t{size} + 1;
  std::int64_t next = 0;
  if (page_next_free >= 2.0 && page_next_free <= static_cast<double>(most) &&
      page_next_free == static_cast<double>(static_cast<std::int64_t>(page_next_free)))
    next = static_cast<std::int64_t>(page_next_free);
  if (free_count >= 0 && free_count <= size - 1) next = std::max(next, most - free_count);
  return static_cast<std::int32_t>(next == 0 ? most : next);
}

void repair_loaded_drawing(const LoadedDrawing& drawing, std::int32_t& status, std::string& message) {
  auto damage = [&](std::string_view what) {
    status = -4;
    if (!message.empty()) message += "; ";
    message += what;
  };
  // The entities' repair walk surveys them for the walks that show the
  // drawing once it is open.
  begin_opening_survey();
  repair_views(drawing.entry_date);

  bool repaired = false;
  if (drawing.release < OLDEST_DIRECT_RELEASE) {
    std::int32_t converted = 1;
    convert_old_drawing(converted);
    if (converted == 1) {
      status = -3;
      message = "The drawing of an older release could not be converted";
      return;
    }
    status = converted;
  } else if (ENTHDR.adcom_selection_count <= 0 && ICNTL.selection_pending == 0) {
    if (check_and_repair_in_one_walk(drawing.release)) damage("Damaged entities were found and marked");
    repaired = true;
  } else if (renumber_and_check()) {
    damage("Damaged entities were found and marked");
  }
  if (!repaired) {
    eg01a();
    repair_entities(drawing.release);
  }
  if (drawing.reversed) {
    repair_all_text_byte_order();
    repair_list_text_byte_order();
  }
  if (!read_level_names(drawing.reversed)) {
    damage("A level name of the drawing names a level outside 0-1023");
  }
  if (!renumber_user_fonts()) damage("The font list of the drawing is damaged");
  if (CMDSTA.text_font > 10 + std::max(FONTNM.table_font_count, 0)) CMDSTA.text_font = 0;
}

// ---- Entities in data blocks that could not be read ------------------------

namespace {

// Whether a run of `words` words at data id `locator` of a kind touches a
// lost block.
bool run_in_lost_block(const std::vector<std::int32_t>& lost, std::int32_t kind, std::int32_t locator,
                       std::int32_t words) {
  if (locator == 0 || words < 1 || !run_inside_pages(kind, locator, words)) return false;
  const std::int32_t page_block = directory_word(row_block_word(kind, locator >> 10));
  const std::int32_t offset = locator & 1023;
  const std::int32_t first = page_block + (offset - 1) / BLOCK_WORDS;
  const std::int32_t last = page_block + (offset + words - 2) / BLOCK_WORDS;
  const auto at = std::lower_bound(lost.begin(), lost.end(), first);
  return at != lost.end() && *at <= last;
}

bool block_lost(const std::vector<std::int32_t>& lost, std::int32_t block) {
  return std::binary_search(lost.begin(), lost.end(), block);
}

// A data page whose first block was lost gets its next-free word from its
// free count, so that it can take data and be written back again.
void restore_next_free_words(const std::vector<std::int32_t>& lost) {
  for (std::int32_t kind : {INT_KIND, REAL_KIND, VIEW_KIND}) {
    for (std::int32_t page = 1; page <= page_count(kind); ++page) {
      if (!block_lost(lost, directory_word(row_block_word(kind, page)))) continue;
      std::int32_t status = 1;
      try_load_entity_page(kind, page << 10, status);
      if (status != 0) continue;
      const std::int32_t next_free = page_size(kind) - directory_word(row_free_word(kind, page)) + 1;
      if (kind == INT_KIND)
        set_page_int(kind, 1, next_free);
      else
        set_page_real(kind, 1, static_cast<float>(next_free));
      mark_page_changed(kind);
    }
  }
}

// The view records that lay in lost blocks made again, before the repair
// sets the rows of views 4 and 8 on them: views 1 to 8 as the standard views
// of their numbers, later ones as plan views, each with the window 15 units
// square a pack gives them. A count of defined views past the records stored
// comes down to them (opening the drawing completes the eight standard
// views).
void rebuild_views_in_lost_blocks(const std::vector<std::int32_t>& lost) {
  const float side = 15.0f * (CMDSTA.units_scale > 0.0f ? CMDSTA.units_scale : 1.0f);
  std::int32_t stored = 0;
  for (std::int32_t n = 1;; ++n) {
    std::int32_t id = 0;
    view_number_to_id(n, id);
    if (!view_record_exists(id)) break;
    stored = n;
    if (!run_in_lost_block(lost, VIEW_KIND, id, VIEW_RECORD_WORDS)) continue;
    const auto words = standard_view_words(n, side, side);
    load_entity_page(VIEW_KIND, id);
    for (std::int32_t k = 0; k < VIEW_RECORD_WORDS; ++k) set_page_real(VIEW_KIND, id_offset(id) + k, words[k]);
    mark_page_changed(VIEW_KIND);
  }
  if (VIEWST.defined_views > stored) VIEWST.defined_views = stored;
}

}  // namespace

void mark_entities_in_lost_blocks(std::vector<std::int32_t> blocks, bool old_layout, std::int32_t& status,
                                  std::string& message) {
  if (blocks.empty()) return;
  std::sort(blocks.begin(), blocks.end());
  status = -4;
  if (!message.empty()) message += "; ";
  if (old_layout) {
    // The conversion leaves out what is marked here, as it leaves out the
    // damaged entities it finds itself.
    std::int32_t lost = 0;
    const std::int32_t walked = DSPSTA.walk_all;
    DSPSTA.walk_all = 1;
    std::int32_t id = 0;
    for (walk_old_entities_forward(id); id > 0; walk_old_entities_forward(id)) {
      const std::uint32_t* w = old_header_slot(id);
      const std::int32_t int_count = static_cast<std::int32_t>(w[3] & 0x1FFu);
      const std::int32_t real_count = static_cast<std::int32_t>((w[3] >> 16) & 0x3FFu);
      const bool hit = run_in_lost_block(blocks, HEADER_KIND, id, OLD_HEADER_WORDS) ||
                       run_in_lost_block(blocks, INT_KIND, old_header_int_data_id(w), int_count) ||
                       run_in_lost_block(blocks, REAL_KIND, old_header_real_data_id(w), real_count) ||
                       run_in_lost_block(blocks, VIEW_KIND, old_header_view_id(w), ADCOM.view_record_size);
      if (!hit) continue;
      unpack_old_header(id);
      if (ENTHDR.entity_type == TYPE_DAMAGED) continue;
      ENTHDR.entity_type = TYPE_DAMAGED;
      ENTHDR.flag_22 = 1;
      pack_old_header(id);
      ++lost;
    }
    DSPSTA.walk_all = walked;
    message += std::to_string(lost) + (lost == 1 ? " entity" : " entities") + " in " + std::to_string(blocks.size()) +
               (blocks.size() == 1 ? " unreadable block" : " unreadable blocks") +
               " of the drawing file left out of the conversion; entity headers in those blocks are lost";
    return;
  }
  restore_next_free_words(blocks);
  rebuild_views_in_lost_blocks(blocks);
  std::int32_t lost = 0;
  walk_all_entities([&](std::int32_t id, std::uint32_t* w) {
    unpack_resident_header(w);
    if (ENTHDR.entity_type == TYPE_DAMAGED) return;
    const bool hit = run_in_lost_block(blocks, HEADER_KIND, id, HEADER_ENTRY_WORDS) ||
                     run_in_lost_block(blocks, INT_KIND, header_int_data_id(w), ENTHDR.int_count) ||
                     run_in_lost_block(blocks, REAL_KIND, header_real_data_id(w), ENTHDR.real_count) ||
                     run_in_lost_block(blocks, VIEW_KIND, header_view_id(w), ADCOM.view_record_size);
    if (!hit) return;
    ENTHDR.entity_type = TYPE_DAMAGED;
    ENTHDR.flag_22 = 1;
    pack_resident_header(w);
    ++lost;
  });
  message += std::to_string(lost) + (lost == 1 ? " entity" : " entities") + " in " + std::to_string(blocks.size()) +
             (blocks.size() == 1 ? " unreadable block" : " unreadable blocks") +
             " of the drawing file marked damaged; entity headers in those blocks are lost";
}

void set_lines_checked_in_packed_words(bool on) { lines_in_packed_words = on; }
