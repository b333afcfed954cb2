// "General Surface Intersections": the command that collects surfaces, by
// picks or every visible one, and intersects each pair, storing every
// intersection curve the solver finds.
//
// Sections: the list and its pairs; the command.
#include <array>
#include <span>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/work_arrays.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/surfaces/surface_commands.h"
#include "engine/surfaces/surface_intersection.h"
#include "engine/surfaces/surface_work.h"

// ---- The list and its pairs

namespace {

enum IntersectionStep : std::int32_t {
  STEP_MENU = 1,
  STEP_PICKS = 2,
  STEP_FIRST = 3,
  STEP_FIRST_PICKED = 4,
  STEP_NEXT = 5,
  STEP_NEXT_PICKED = 6,
  STEP_RESUME = 7,
  STEP_END = 8,
};

constexpr std::int32_t MENU_HELP = 0x2f18000;
// The list ends before the word that takes each stored curve's id.
constexpr std::size_t MOST_SURFACES = 3999;
constexpr std::int32_t RESULT_WORD = 3999;  // IBCOM word 4,000

// The surfaces to intersect and the pair (i, j) to run next, 0-based; kept
// across every entry of the command.
struct IntersectionList {
  std::vector<std::int32_t> ids;
  std::size_t i = 0, j = 1;
};
IntersectionList list;

void end_intersection_command() {
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  CMDSTA.step = 1;
}

// Runs the pairs from (i, j) on; `continuing` runs the current pair on with
// the segments its last run left. A stored curve leaves through eg08 and
// comes back at STEP_RESUME.
void run_pairs(bool continuing) {
  while (list.i + 1 < list.ids.size()) {
    if (list.j >= list.ids.size()) {
      ++list.i;
      list.j = list.i + 1;
      continue;
    }
    if (list.i == 0 && !continuing) show_command_title("Surface Intersection");
    const PairRun run = run_surface_pair(list.ids[list.i], list.ids[list.j], continuing);
    if (run == PairRun::NO_MEMORY) return end_intersection_command();
    if (run == PairRun::STORED) hand_over_pair_curve(STEP_RESUME);
    continuing = false;
    ++list.j;
  }
  end_intersection_command();
}

// Every live surface of types 18 to 27 that is shown and not blanked, in
// the order of the backward walk.
std::vector<std::int32_t> visible_surfaces() {
  std::vector<std::int32_t> ids;
  std::int32_t id = 0;
  for (eu01(id); id > 0 && ids.size() < MOST_SURFACES; eu01(id)) {
    eu02(id);
    const std::int32_t t = ENTHDR.entity_type;
    if (t >= TYPE_PLANE && t <= TYPE_CONE && ENTHDR.flag_17 == 0 && ENTHDR.flag_18 == 0) ids.push_back(id);
  }
  return ids;
}

// The pick prompts go to the message line, where the title follows them.
[[noreturn]] void pick_first() { pick_one_surface(STEP_FIRST_PICKED, "Pick First Surface", MESSAGE_AREA); }
[[noreturn]] void pick_next() { pick_one_surface(STEP_NEXT_PICKED, "Pick Next Surface", MESSAGE_AREA); }

void ask_menu() {
  eg02(0);
  ig08(CLEAR_MESSAGE_LINE);
  ICNTL.help_context = MENU_HELP;
  static Prompt36 title("Surface Intersection");
  static OptionList<80> options(2, "Choose Surfaces To Intersect*Find All Intersections*");
  load_menu_file(15, 3, 0, 0, title, options);
  ask_menu_choice(title, options);
  if (CMDSTA.key_status >= 0) return end_intersection_command();
  list = IntersectionList{};
  if (CMDSTA.reply == 1) {
    CMDSTA.pick_mode = 1;
    pick_first();
  }
  list.ids = visible_surfaces();
  if (list.ids.size() < 2) return end_intersection_command();
  run_pairs(false);
}

}  // namespace

PairRun run_surface_pair(std::int32_t a, std::int32_t b, bool continuing) {
  pair_surface(0) = a;
  pair_surface(1) = b;
  if (!continuing) CMDSTA.step = 1;
  PairResult result = PairResult::DONE;
  const std::int32_t held =
      run_surface_intersection([&](std::span<void* const>) { result = intersect_two_surfaces(continuing); });
  if (held == 0) {
    static const std::array<Prompt36, 2> memory{Prompt36("Insufficient Memory For Operation./"),
                                                Prompt36("Press Any Key To Continue.")};
    show_message_wait_key(memory);
    return PairRun::NO_MEMORY;
  }
  if (result == PairResult::NOT_EVALUATED) {
    // The pair is skipped; the others still run.
    static const std::array<Prompt36, 2> unevaluated{Prompt36("Surface Cannot Be Evaluated./"),
                                                     Prompt36("Press Any Key To Continue.")};
    show_message_wait_key(unevaluated);
  }
  return result == PairResult::STORED ? PairRun::STORED : PairRun::DONE;
}

void hand_over_pair_curve(std::int32_t resume_step) {
  CMDSTA.step = resume_step;
  std::int32_t id = IBCOM.words[RESULT_WORD];
  eg08(id);
}

// ---- The command

void surface_intersection_cmd() {
  switch (CMDSTA.step) {
    case STEP_PICKS:
    case STEP_FIRST: CMDSTA.pick_mode = 1; pick_first();
    case STEP_FIRST_PICKED: {
      const PickAnswer went = pick_answer();
      if (went == PickAnswer::BACK) return ask_menu();
      if (went == PickAnswer::ENDED) return end_intersection_command();
      list.ids = {CMDSTA.reply};
      pick_next();
    }
    case STEP_NEXT: pick_next();
    case STEP_NEXT_PICKED: {
      const PickAnswer went = pick_answer();
      if (went == PickAnswer::BACK) {
        if (!list.ids.empty()) {
          eg07(list.ids.back(), 0);
          list.ids.pop_back();
        }
        if (list.ids.empty()) pick_first();
        pick_next();
      }
      if (went == PickAnswer::ENDED) {
        // Done with one surface only, or a pick held by the selection.
        if (list.ids.size() < 2 || CMDSTA.key_status <= 0) return end_intersection_command();
        list.i = 0;
        list.j = 1;
        return run_pairs(false);
      }
      if (list.ids.size() < MOST_SURFACES) list.ids.push_back(CMDSTA.reply);
      pick_next();
    }
    case STEP_RESUME: return run_pairs(true);
    case STEP_END: return end_intersection_command();
    default: return ask_menu();
  }
}
