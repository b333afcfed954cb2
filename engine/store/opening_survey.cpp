// The survey of a retrieved drawing's entities.
#include "engine/store/opening_survey.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"

namespace {

OpeningSurvey survey;
bool surveying = false;
bool finished = false;
bool kept_for_redraw = false;
std::uint64_t changes_when_finished = 0;
OpeningCensus census;
bool counting = false;
bool census_finished = false;
std::uint64_t census_changes = 0;

// The line's two ends as the extents walk reads them: six words from its
// third real datum when all lie in the resident real page (the walk reads
// any other run word by word and stops at the page's end with error 9).
bool line_ends(float out[6]) {
  const std::int32_t first = ENTHDR.real_offset + 2;
  if (first < 1 || first > static_cast<std::int32_t>(std::size(adcom_pages.real_page)) - 5) return false;
  // Within the page, as just checked: read float by float.
  const std::uint32_t* w = &adcom_pages.real_page[static_cast<std::size_t>(first - 1)];
  for (int k = 0; k < 6; ++k) out[k] = std::bit_cast<float>(w[k]);
  return true;
}

// The box while the survey gathers it, lane k word k (the fourth lane
// unused): kept in registers' width and put into the survey when it is
// finished. Each lane widens as std::min(box, p) and std::max(box, p) do,
// so that the box is the same to the bit (a NaN end leaves it as it was).
using Lanes = float __attribute__((vector_size(16)));
Lanes box_low = {1e12f, 1e12f, 1e12f, 0.0f};
Lanes box_high = {-1e12f, -1e12f, -1e12f, 0.0f};

void widen_box(Lanes p) {
  box_low = p < box_low ? p : box_low;
  box_high = box_high < p ? p : box_high;
}

// A run of its own for `id`; out of line, so that the common case of the
// walk (the next header of the page) keeps few registers.
[[gnu::noinline]] void start_line_run(std::int32_t id) { survey.lines.push_back({id, 1, 1}); }

void note_line_id(std::int32_t id) {
  if (survey.lines.empty()) [[unlikely]] {
    start_line_run(id);
    return;
  }
  IdRun& run = survey.lines.back();
  const std::int32_t last = run.last();
  if (id <= last) [[unlikely]] {
    survey.ascending = false;
    return;
  }
  if (run.count == 1) {
    run.step = id - last;
    run.count = 2;
  } else if (id - last == run.step) [[likely]] {
    ++run.count;
  } else {
    start_line_run(id);
  }
}

void note_line(std::int32_t id) {
  note_line_id(id);
  if (ENTHDR.flag_w5_17 != 0) return;
  if (ENTHDR.flag_17 != 0) ++survey.not_displayed;
  float ends[6];
  if (ENTHDR.flag_23 != 0 || !line_ends(ends)) {
    ++survey.unmeasured;
    return;
  }
  ++survey.measured;
  widen_box(Lanes{ends[0], ends[1], ends[2], 0.0f});
  widen_box(Lanes{ends[3], ends[4], ends[5], 0.0f});
}

}  // namespace

void begin_opening_survey() {
  survey = OpeningSurvey{};
  box_low = Lanes{survey.box_min[0], survey.box_min[1], survey.box_min[2], 0.0f};
  box_high = Lanes{survey.box_max[0], survey.box_max[1], survey.box_max[2], 0.0f};
  census = OpeningCensus{};
  counting = true;
  census_finished = false;
  kept_for_redraw = false;
  // Only the console's opening of a drawing shown in one view, without a
  // drawing layout, takes from it.
  surveying = ICNTL.no_display == 1 && VIEWST.view_count == 1 && VIEWST.layout_on == 0;
  finished = false;
}

void note_surveyed_entity(std::int32_t id) {
  const std::int32_t type = ENTHDR.entity_type;
  const bool known = type >= 0 && type <= LAST_ENTITY_TYPE;
  if (counting) {
    ++census.entities;
    if (known) census.types[static_cast<std::size_t>(type)] = true;
  }
  if (!surveying || ENTHDR.flag_18 != 0 || ENTHDR.flag_22 != 0 || !known) return;
  survey.types[static_cast<std::size_t>(type)] = true;
  if (type != TYPE_LINE) return;
  note_line(id);
  // A survey the walks cannot take from is not gathered further.
  if (!survey.ascending || survey.unmeasured != 0 || survey.not_displayed != 0) surveying = false;
}

void finish_opening_survey() {
  if (counting) {
    counting = false;
    census_finished = true;
    census_changes = entity_page_changes();
  }
  if (!surveying) return;
  surveying = false;
  finished = true;
  for (int k = 0; k < 3; ++k) {
    survey.box_min[k] = box_low[k];
    survey.box_max[k] = box_high[k];
  }
  changes_when_finished = entity_page_changes();
}

void drop_opening_survey() {
  surveying = false;
  finished = false;
  kept_for_redraw = false;
  survey = OpeningSurvey{};
}

const OpeningSurvey* current_opening_survey() {
  return finished && entity_page_changes() == changes_when_finished ? &survey : nullptr;
}

const OpeningCensus* current_opening_census() {
  return census_finished && entity_page_changes() == census_changes ? &census : nullptr;
}

void keep_opening_survey_for_redraw() { kept_for_redraw = finished; }

bool take_surveyed_runs(std::vector<IdRun>& runs) {
  const bool kept = kept_for_redraw;
  const OpeningSurvey* s = current_opening_survey();
  const OpeningCensus* c = current_opening_census();
  std::int64_t lines = 0;
  if (s != nullptr)
    for (const IdRun& r : s->lines) lines += r.count;
  const bool every_entity = kept && s != nullptr && s->ascending && c != nullptr && c->entities == lines;
  if (every_entity) {
    runs = std::move(survey.lines);
    // The walk ends on the first header page, its offset at the last entity
    // it found there or before (the first of all), no walk in progress.
    if (page_count(HEADER_KIND) >= 1) directory_word(DIR_WALK_PAGE_ID) = make_id(1, 0);
    if (!runs.empty()) directory_word(DIR_WALK_OFFSET) = id_offset(runs.front().first);
    directory_word(DIR_WALK_COUNTER) = 0;
  }
  drop_opening_survey();
  return every_entity;
}
