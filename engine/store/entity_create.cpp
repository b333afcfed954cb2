// Creation and replacement of entities.
#include "engine/store/entity_create.h"

#include <algorithm>
#include <array>

#include "engine/exec/engine_main.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/selection_set.h"
#include "engine/store/db_error.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"

namespace {

constexpr std::int32_t ID_LIMIT = 1 << 24;
// Header word 3: the group count (bits 10-14) and the reference count
// (bits 26-31) that a replace keeps.
constexpr std::uint32_t KEPT_COUNT_BITS = 0x7C00u | 0xFC000000u;

std::uint32_t as_word(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// The data of a new version, copied first: the caller's words may lie in a
// page buffer that finding room replaces.
struct EntityData {
  std::array<std::int32_t, MAX_INT_WORDS> ints;
  std::array<float, MAX_REAL_WORDS> reals;
  std::int32_t int_count = 0;
  std::int32_t real_count = 0;
  std::int32_t status = DATA_STORED_WHOLE;

  EntityData(std::int32_t n_int, const std::int32_t* int_data, std::int32_t n_real, const float* real_data) {
    int_count = int_data != nullptr ? std::clamp(n_int, 0, MAX_INT_WORDS) : 0;
    real_count = real_data != nullptr ? std::clamp(n_real, 0, MAX_REAL_WORDS) : 0;
    if (n_int > MAX_INT_WORDS) status |= INT_DATA_CUT;
    if (n_real > MAX_REAL_WORDS) status |= REAL_DATA_CUT;
    std::copy_n(int_data, int_count, ints.begin());
    std::copy_n(real_data, real_count, reals.begin());
  }
};

// Where a new version's runs went: the pages with the runs are resident
// and their words written, but the pages are not advanced yet.
struct PlacedRuns {
  std::int32_t int_id = 0;
  std::int32_t int_free_word = 0;
  std::int32_t real_id = 0;
  std::int32_t real_free_word = 0;
};

PlacedRuns place_data_runs(const EntityData& data) {
  PlacedRuns runs;
  std::int32_t at = 0;
  if (data.int_count >= 1) {
    find_data_page_with_room(INT_KIND, data.int_count, runs.int_id, at, runs.int_free_word);
    for (std::int32_t k = 0; k < data.int_count; ++k) set_page_int(INT_KIND, at + k, data.ints[k]);
    mark_page_changed(INT_KIND);
  }
  if (data.real_count >= 1) {
    find_data_page_with_room(REAL_KIND, data.real_count, runs.real_id, at, runs.real_free_word);
    for (std::int32_t k = 0; k < data.real_count; ++k) set_page_real(REAL_KIND, at + k, data.reals[k]);
    mark_page_changed(REAL_KIND);
  }
  return runs;
}

// Takes the placed runs out of their pages' free words.
void advance_data_pages(const EntityData& data, const PlacedRuns& runs) {
  if (data.int_count >= 1) {
    set_page_int(INT_KIND, 1, id_offset(runs.int_id) + data.int_count);
    add_to_free_count(runs.int_free_word, -data.int_count);
  }
  if (data.real_count >= 1) {
    set_page_real(REAL_KIND, 1, static_cast<float>(id_offset(runs.real_id) + data.real_count));
    add_to_free_count(runs.real_free_word, -data.real_count);
  }
}

bool fits_id(std::int32_t id) { return id >= 0 && id < ID_LIMIT; }

// Ids of more than 24 bits do not fit the header: the store is full. The
// header slot stays empty.
void check_header_ids(const PlacedRuns& runs, std::int32_t view) {
  if (fits_id(runs.int_id) && fits_id(runs.real_id) && fits_id(view)) return;
  load_entity_page(HEADER_KIND, make_id(1, 0));
  raise_store_full();
}

void take_header_slot_words(std::int32_t id, std::int32_t free_word, bool reused) {
  if (!reused) set_page_int(HEADER_KIND, 1, id_offset(id) + HEADER_ENTRY_WORDS);
  add_to_free_count(free_word, -HEADER_ENTRY_WORDS);
}

bool in(std::int32_t type, std::int32_t first, std::int32_t last) { return type >= first && type <= last; }

// Drafting types drawn in their view of definition unless the drafting view
// mode is "All Views".
bool drafting_view_type(std::int32_t type) {
  return in(type, TYPE_LINEAR_DIMENSION, TYPE_CENTRE_MARK) || in(type, TYPE_ORDINATE_DIMENSION, TYPE_TOLERANCE_FRAME);
}

// The high half of header word 2 for a new entity of `type`.
std::uint32_t new_entity_flags(std::int32_t type) {
  std::uint32_t h = (as_word(CMDSTA.line_font) & 63u) << 10;
  bool definition_view_only = false;
  if ((CMDSTA.mode_bits & 4) == 0) {
    if (drafting_view_type(type))
      definition_view_only = SYSMOD.drafting_view_mode != 1;
    else if (type == TYPE_ATTRIBUTE || type == 63)
      definition_view_only = true;
    else
      definition_view_only = CMDSTA.view_of_def_mode != 0;
  }
  if (definition_view_only) h |= 1u << 5;
  std::uint32_t drafting_flag = 0;
  if (in(type, TYPE_LINEAR_DIMENSION, TYPE_IGES_DRAFTING) && type != TYPE_CROSSHATCH)
    drafting_flag = as_word(CMDSTA.drafting_flag_mode - 1) & 1u;
  if (type == TYPE_LINE) drafting_flag |= as_word(CMDSTA.next_line_flag) & 1u;
  h |= drafting_flag << 7;
  if (type == TYPE_ARC || type == TYPE_2D_STRING || in(type, TYPE_LINEAR_DIMENSION, TYPE_ANGULAR_DIMENSION))
    h |= (as_word(SYSMOD.area_fill) & 3u) << 8;
  return h;
}

// The colour of a new entity of `type`: its class colour while colour
// cross-reference is on.
std::int32_t new_entity_colour(std::int32_t type) {
  std::int32_t colour = SYSMOD.colour;
  if (ATTMOD.colour_xref_on != 0) {
    int group = -1;
    if (type == TYPE_POINT)
      group = 0;  // points
    else if (type == TYPE_LINEAR_DIMENSION || type == TYPE_RADIUS_DIMENSION || type == TYPE_DIAMETER_DIMENSION ||
             type == TYPE_ANGULAR_DIMENSION || type == TYPE_ORDINATE_DIMENSION || type == TYPE_RUNNING_DIMENSION ||
             type == TYPE_TOLERANCE_FRAME)
      group = 1;  // dimensions
    else if (type == TYPE_LABEL || type == TYPE_NOTE || type == TYPE_IGES_DRAFTING)
      group = 2;  // labels and notes
    else if (type == TYPE_CROSSHATCH)
      group = 3;  // crosshatch
    else if (in(type, TYPE_PLANE, TYPE_CONE))
      group = 4;  // surfaces
    else if (type == TYPE_3D_SPLINE || type == TYPE_3D_STRING)
      group = 5;  // 3-D curves
    if (group >= 0) colour = ATTMOD.default_colours[group];
  }
  return colour & 63;
}

}  // namespace

void eu11(std::int32_t type, std::int32_t subtype, std::int32_t int_count, const std::int32_t* int_data,
          std::int32_t real_count, const float* real_data, std::int32_t& id, std::int32_t& status) {
  const EntityData data(int_count, int_data, real_count, real_data);
  status = data.status;
  SYSMOD.drawing_modified = 1;
  std::int32_t offset = 0, free_word = 0, reuse = 0;
  find_header_page_with_room(id, offset, free_word, reuse);
  mark_page_changed(HEADER_KIND);
  const PlacedRuns runs = place_data_runs(data);

  const bool model_view =
      (type == TYPE_POINT || type == TYPE_LINE || type == TYPE_3D_STRING) && CMDSTA.view_of_def_mode == 0;
  const std::int32_t view = model_view ? VIEWST.model_view : VIEWST.current_view;
  // Checked before anything else changes, so that a full store leaves no
  // trace of the entity.
  check_header_ids(runs, view);
  // The use count is the current view's, also when the entity is stored in
  // the model view.
  add_view_use(VIEWST.current_view, 1.0f);
  ENTHDR.adcom_last_entity = id;

  const std::uint32_t flags = new_entity_flags(type);
  CMDSTA.next_line_flag = 0;
  const std::uint32_t seq = as_word(ENTHDR.adcom_next_seq);
  const std::uint32_t v = as_word(view);
  load_entity_page(HEADER_KIND, id);
  std::uint32_t* w = &page_word(HEADER_KIND, offset);
  w[0] = (as_word(type) & 0xFFu) | (as_word(subtype) & 31u) << 8 | seq << 16;
  w[2] = flags << 16 | (v & 0xFFFFu);
  w[3] = as_word(data.int_count) | as_word(data.real_count) << 16;
  w[4] = as_word(ADCOM.current_level) << 22;
  w[5] = as_word(new_entity_colour(type)) | (as_word(SYSMOD.weight) & 255u) << 9 |
         (as_word(ATTMOD.layout_mode) & 1u) << 17 | (as_word(ADCOM.current_pen) & 15u) << 20;
  w[6] = (v >> 16 & 0xFFu) << 8 | (seq & 0xFF0000u);
  store_header_data_ids(w, runs.int_id, runs.real_id);
  if (has_table_word(ENTHDR.adcom_next_seq)) set_sequence_word(ENTHDR.adcom_next_seq, ATTMOD.new_entity_tag);
  ++ENTHDR.adcom_next_seq;

  take_header_slot_words(id, free_word, reuse != 0);
  advance_data_pages(data, runs);
  if (VIEWST.defined_views < VIEWST.current_view_number) VIEWST.defined_views = VIEWST.current_view_number;
  write_journal_record('E', id, 3);
}

void eu11a(std::int32_t id, std::int32_t int_count, const std::int32_t* int_data, std::int32_t real_count,
           const float* real_data, std::int32_t& status) {
  status = DATA_STORED_WHOLE;
  if (!is_live_entity(id)) return;
  const EntityData data(int_count, int_data, real_count, real_data);
  eu04(id);
  if (ENTHDR.seq_word != 0) return;
  status = data.status;

  std::uint32_t kept[HEADER_ENTRY_WORDS];
  std::copy_n(&page_word(HEADER_KIND, id_offset(id)), HEADER_ENTRY_WORDS, kept);
  const std::int32_t kept_seq_word = ENTHDR.seq_word;
  const bool was_selected = ENTHDR.selected != 0;
  // The delete below would end what the entity keeps across a replace.
  const std::int32_t last_entity = ENTHDR.adcom_last_entity;
  const std::int32_t selection_count = ENTHDR.adcom_selection_count;

  struct ReplaceMode {
    explicit ReplaceMode(std::int32_t mode) { ADCOM.replace_mode = mode; }
    ~ReplaceMode() { ADCOM.replace_mode = 0; }
  };
  {
    const bool same_sizes = data.int_count == ENTHDR.int_count && data.real_count == ENTHDR.real_count;
    const ReplaceMode replacing(same_sizes ? REPLACE_SAME_SIZES : REPLACE_OTHER_SIZES);
    eu15(id);
  }
  ENTHDR.adcom_last_entity = last_entity;
  ENTHDR.adcom_selection_count = selection_count;

  // Room for the new data first: should there be none, the entity stays
  // deleted rather than pointing at released words.
  const PlacedRuns runs = place_data_runs(data);
  check_header_ids(runs, header_view_id(kept));

  load_entity_page(HEADER_KIND, id);
  std::uint32_t* w = &page_word(HEADER_KIND, id_offset(id));
  std::copy_n(kept, HEADER_ENTRY_WORDS, w);
  store_header_data_ids(w, runs.int_id, runs.real_id);
  w[3] = (kept[3] & KEPT_COUNT_BITS) | as_word(data.int_count) | as_word(data.real_count) << 16;
  const std::int32_t seq = header_seq_no(kept);
  if (has_table_word(seq)) set_sequence_word(seq, kept_seq_word);
  mark_page_changed(HEADER_KIND);
  take_header_slot_words(id, row_free_word(HEADER_KIND, id_page(id)), true);
  advance_data_pages(data, runs);
  add_view_use(header_view_id(kept), 1.0f);

  if (was_selected) eg07(id, 0);
  write_journal_record('E', id, 3);
}
