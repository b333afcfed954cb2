// Absolute tool motion: the command that asks the tool, the depth passes,
// the points and 3-D strings and the entry and retract (link 172), and the
// path through the picked points at every depth level (link 173), assembled
// by the surface path's cut store.
//
//   points    the picked entities' points in path order
//   pages     write_path_page and the level moves
//   command   absolute_motion_command
//   path      absolute_path_points, absolute_path_step
#include "nc/absolute_motion.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/milling_tools.h"
#include "nc/nc_forms.h"
#include "nc/nc_links.h"
#include "nc/nc_steps.h"
#include "nc/nc_work_areas.h"
#include "nc/surface_path.h"

// ---- points --------------------------------------------------------------------------------

namespace {

constexpr std::int32_t POINT_WITH_DIRECTION = 14;  // point subtype carrying a tool direction
constexpr std::int32_t POINT_KIND_XYZIJK = 3;  // member record layout of six reals a point

// The entity's stored data, when it is live.
struct EntityData {
  std::int32_t type = 0;
  std::int32_t subtype = 0;
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
};
std::optional<EntityData> entity_data(std::int32_t id) {
  if (id < 1 || !is_live_entity(id)) return std::nullopt;
  eu04(id);
  return EntityData{ENTHDR.entity_type, ENTHDR.subtype, resident_int_data(), resident_real_data()};
}

}  // namespace

void direct_points_up(std::span<float> points, const float m[12]) {
  for (std::size_t at = 0; at + 6 <= points.size(); at += 6) {
    float v[3];
    gm15a(&points[at + 3], m, v);
    if (v[2] < 0)
      for (int k = 3; k < 6; ++k) points[at + k] = -points[at + k];
  }
}

std::vector<float> path_points_of_entities(std::span<const std::int32_t> ids, const float m[12]) {
  std::vector<float> out;
  for (const std::int32_t signed_id : ids) {
    const bool backwards = signed_id < 0;
    const std::optional<EntityData> e = entity_data(backwards ? -signed_id : signed_id);
    if (!e) continue;
    if (e->type == TYPE_POINT && e->reals.size() >= 3) {
      float p[6] = {e->reals[0], e->reals[1], e->reals[2], 0, 0, 1};
      if (e->subtype == POINT_WITH_DIRECTION && e->reals.size() >= 6) {
        std::copy(e->reals.begin() + 3, e->reals.begin() + 6, p + 3);
        direct_points_up(p, m);
      }
      out.insert(out.end(), std::begin(p), std::end(p));
      continue;
    }
    if (e->type != TYPE_3D_STRING || e->ints.empty()) continue;
    const std::int32_t records = std::clamp(e->ints[0], 0, static_cast<std::int32_t>(e->ints.size()) - 1);
    std::vector<std::int32_t> members(e->ints.begin() + 1, e->ints.begin() + 1 + records);
    if (backwards) std::reverse(members.begin(), members.end());
    for (const std::int32_t member : members) {
      const std::optional<EntityData> r = entity_data(member);
      if (!r || r->type != TYPE_POINT_RECORD || r->ints.size() < 2 || r->ints[RECORD_LAYOUT] != POINT_KIND_XYZIJK)
        continue;
      const std::int32_t n = std::clamp(r->ints[RECORD_POINTS], 0, static_cast<std::int32_t>(r->reals.size() / 6));
      std::vector<float> pts(r->reals.begin(), r->reals.begin() + 6 * n);
      if (backwards) {
        std::vector<float> turned;
        turned.reserve(pts.size());
        for (std::int32_t k = n - 1; k >= 0; --k)
          turned.insert(turned.end(), pts.begin() + 6 * k, pts.begin() + 6 * k + 6);
        pts.swap(turned);
      }
      // The record's first point decides the direction of all its points.
      if (n > 0) {
        float v[3];
        gm15a(&pts[3], m, v);
        if (v[2] < 0)
          for (std::int32_t k = 0; k < n; ++k)
            for (int c = 3; c < 6; ++c)
              pts[static_cast<std::size_t>(6 * k + c)] = -pts[static_cast<std::size_t>(6 * k + c)];
      }
      out.insert(out.end(), pts.begin(), pts.end());
    }
  }
  return out;
}

// ---- pages ---------------------------------------------------------------------------------

std::vector<PathPage> pages_of_points(std::span<const float> points) {
  std::vector<PathPage> pages;
  for (std::size_t at = 0; at < points.size(); at += 6 * CUT_PAGE_POINTS) {
    const std::size_t end = std::min(points.size(), at + 6 * CUT_PAGE_POINTS);
    PathPage page;
    page.words.assign(points.begin() + static_cast<std::ptrdiff_t>(at),
                      points.begin() + static_cast<std::ptrdiff_t>(end));
    page.used = static_cast<std::int32_t>(end - at);
    pages.push_back(std::move(page));
  }
  return pages;
}

std::int32_t page_counter_after(std::int32_t counter, std::int32_t used) {
  return counter + (used < 1 ? CUT_PAGE_WORDS : used);
}

bool write_path_page(std::span<const float> words, std::int32_t used) {
  const std::int32_t j = NCSTATE.absolute_pages / CUT_PAGE_WORDS - 1;
  if (j < 0) return false;
  std::vector<float> page(CUT_PAGE_WORDS, 0.0f);
  std::copy_n(words.begin(), std::min<std::size_t>(words.size(), CUT_PAGE_WORDS), page.begin());
  if (!write_nc_area(NC_PAGE_AREA, page, CUT_PAGE_BLOCKS * j)) return false;
  NCSTATE.absolute_pages = page_counter_after(NCSTATE.absolute_pages, used);
  return true;
}

void lower_points(std::span<float> points, float step, bool along_directions) {
  for (std::size_t at = 0; at + 6 <= points.size(); at += 6) {
    if (!along_directions) {
      points[at + 2] -= step;
      continue;
    }
    for (int k = 0; k < 3; ++k) points[at + k] -= step * points[at + 3 + k];
  }
}

namespace {

// Every page of the path moved in place to the next level, `step` lower.
void lower_pages(float step) {
  // The counter is 1,024 a page written, the last page counted by its words.
  const std::int32_t pages = NCSTATE.absolute_pages / CUT_PAGE_WORDS;
  const std::int32_t last_used = NCSTATE.absolute_pages % CUT_PAGE_WORDS;
  for (std::int32_t j = 0; j < pages; ++j) {
    std::vector<float> page = read_nc_area(NC_PAGE_AREA, CUT_PAGE_WORDS, CUT_PAGE_BLOCKS * j);
    const bool last = j + 1 == pages;
    const std::size_t reals = last && last_used > 0 ? static_cast<std::size_t>(last_used) : 6 * CUT_PAGE_POINTS;
    lower_points(std::span<float>(page).first(std::min(reals, page.size())), step, NCSTATE.multax > 0);
    (void)write_nc_area(NC_PAGE_AREA, page, CUT_PAGE_BLOCKS * j);
  }
}

}  // namespace

// ---- command -------------------------------------------------------------------------------

namespace {

enum Step : std::int32_t {
  START = 1,
  DEPTH_PASSES = 2,
  PICK = 3,
  ENTRY = 4,
  RETRACT = 5,
  HAND_OVER = 6,
  ENDED = 7,
  PICKED = 8,  // back from the selection
  TOOL = 9,
};

constexpr std::int32_t PATH_TYPES = 0x402;  // points and 3-D strings
constexpr std::int32_t MOST_ENTITIES = 250;
constexpr std::int32_t PICKED_IDS_AT = 6;  // the ids from CONWRK word 7 on

std::vector<std::int32_t> picked;  // the entities of the path, in the order picked

[[noreturn]] void pick_entities() {
  CMDSTA.step = PICKED;
  pick_nc_entities({PATH_TYPES, 0, 0, 0}, MOST_ENTITIES, 3, PICKED_IDS_AT, 1);
}

}  // namespace

void absolute_motion_command() {
  run_nc_steps(nc_entry_step(START, TOOL), ENDED, [](std::int32_t& step) {
    switch (step) {
      case START:
        // The points and their tool directions are the model's, (0, 0, 1)
        // where a point has none: the path is the model view's, whatever
        // view an earlier command left here for the CL file to turn it into.
        NCSTATE.nc_view = VIEWST.model_view;
        show_nc_message("Absolute Path");
        restart_milling_tool_selection();
        step = TOOL;
        break;
      case TOOL:
        // A new tool is stored through link 1, which enters the command
        // again at this step.
        step = milling_tool_selected() ? DEPTH_PASSES : ENDED;
        break;
      case DEPTH_PASSES: step = ask_rough_passes(1) ? PICK : START; break;
      case PICK: pick_entities();
      case PICKED:
        if (const std::optional<std::int32_t> next = step_after_pick(ENDED, DEPTH_PASSES, PICK)) {
          step = *next;
        } else {
          picked = nc_picked_ids(MOST_ENTITIES, PICKED_IDS_AT);
          step = ENTRY;
        }
        break;
      case ENTRY: step = ask_entry_retract_mode(13) ? RETRACT : PICK; break;
      case RETRACT: step = ask_entry_retract_mode(14) ? HAND_OVER : ENTRY; break;
      case HAND_OVER:
        eg01();
        show_nc_message("Thinking");
        NCSTATE.absolute_levels = std::clamp(NCSTATE.base_passes, 0, 4) + 1;
        NCSTATE.absolute_level = 1;
        NCSTATE.absolute_step = 1;
        // The path through given points is a finishing cut: the finish feed,
        // no stock left.
        NCSTATE.cut_form = 2;
        // Link 173 comes back here when the path is done or refused.
        CMDSTA.step = ENDED;
        transfer_to_link(CMDSTA.next_link);
      default: step = START; break;
    }
  });
  CMDSTA.step = 1;
}

// ---- path ----------------------------------------------------------------------------------

void absolute_path_step() {
  if (NCSTATE.absolute_step == 1) {
    NCSTATE.absolute_step = 2;
    CMDSTA.sub_item = 1;
  }
  if (NCSTATE.absolute_step != 2) return;
  // Each level is one cut of the assembly, a path of its own kind (pass
  // mode 0): retract and entry between levels.
  NCSTATE.path_position = NCSTATE.absolute_pages;
  NCSTATE.cut_counter = NCSTATE.absolute_level;
  NCSTATE.cut_count = NCSTATE.absolute_levels;
  NCSTATE.pass_mode = 0;
  NCSTATE.cut_store_mode = NCSTATE.absolute_level == 1 ? 1 : 3;
  if (NCSTATE.absolute_level == 1) begin_cut_store();
  store_cut_records_or_give_up();
  if (!is_last_cut()) return;
  NCSTATE.absolute_step = 3;
  if (NCSTATE.multax > 0) CMDSTA.sub_item = 2;
  store_assembled_path();
}

void absolute_path_points() {
  if (NCSTATE.absolute_step == 1 && NCSTATE.absolute_level == 1) {
    std::vector<std::int32_t> ids = picked;
    orient_line_chain(static_cast<std::int32_t>(ids.size()), ids.data());
    float m[12];
    view_transform(VIEWST.current_view, m);
    const std::vector<float> points = path_points_of_entities(ids, m);
    if (points.empty()) {
      ig08(CLEAR_MESSAGE_LINE);
      show_nc_notice("No Points To Machine");
      NCSTATE.absolute_step = 0;
      return;
    }
    NCSTATE.absolute_pages = CUT_PAGE_WORDS;
    const std::vector<PathPage> pages = pages_of_points(points);
    for (std::size_t j = 0; j < pages.size(); ++j) {
      // Every page but the last is written as full.
      if (!write_path_page(pages[j].words, j + 1 < pages.size() ? 0 : pages[j].used)) {
        ig08(CLEAR_MESSAGE_LINE);
        show_nc_notice("Tool Path Too Large/To Store");
        NCSTATE.absolute_step = 0;
        return;
      }
    }
  }
  for (;;) {
    absolute_path_step();
    NCSTATE.absolute_level += 1;
    if (NCSTATE.absolute_level > NCSTATE.absolute_levels) return;
    lower_pages(NCSTATE.depth_steps[std::clamp(NCSTATE.absolute_level - 2, 0, 3)]);
  }
}
