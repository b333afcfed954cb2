// The profile and pocket passes (links 158 and 159): for every side pass the
// boundary chained through links 7 and 8 with the pass's tolerances, offset
// by the cutter (the pocket's first pass in rings that clear the inside),
// cut at each depth level through the pass record writer, and at the end the
// milling path stored and shown. A step machine on NCSTATE.pass_state: it
// leaves for the chain builder, which comes back here, at each pass.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/offset_chain.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncpath.h"
#include "nc/block_ncstate.h"
#include "nc/chain_offset_link.h"
#include "nc/chain_tolerances.h"
#include "nc/contour_checks.h"
#include "nc/nc_forms.h"
#include "nc/nc_links.h"
#include "nc/nc_work_areas.h"
#include "nc/pass_records.h"
#include "nc/pocket_rings.h"
#include "nc/tool_path_store.h"

namespace {

enum PassState : std::int32_t { FIRST_ENTRY = 1, NEXT_PASS = 2, CHAIN_BUILT = 3 };

// The most chain words a pass takes from the chain builder, and the most
// words of the pocket's rings (what the path's record blocks can list).
constexpr std::int32_t PROFILE_CHAIN_WORDS = 1000;
constexpr std::int32_t POCKET_CHAIN_WORDS = 900;
constexpr std::size_t POCKET_RING_WORDS = 160000;
constexpr std::int32_t BOUNDARY_WORD = 4;  // NCPATH integer word 5: the count, then the ids
constexpr std::int32_t BOUNDARY_IBCOM = 14;  // IBCOM word 15: the count, then the ids
constexpr std::int32_t MOST_BOUNDARY_ENTITIES = 250;

bool is_pocket() { return NCSTATE.operation == 2; }
bool open_profile() { return !is_pocket() && NCSTATE.closed != 1; }

// The path given up: the record blocks it stored so far deleted, so that the
// drawing is left as it was; the notice, then the menu.
[[noreturn]] void give_up(std::string_view notice) {
  delete_listed_path_blocks();
  ig08(CLEAR_MESSAGE_LINE);
  show_nc_notice(notice);
  NCSTATE.pass_state = 0;
  CMDSTA.drafting_code = 0;
  transfer_to_link(LINK_OPERATIONS_MENU);
}

void first_entry() {
  NCSTATE.pass_index = -1;
  const std::int32_t n = std::clamp(NCPATH.ints[BOUNDARY_WORD], 0, MOST_BOUNDARY_ENTITIES);
  std::copy(NCPATH.ints + BOUNDARY_WORD, NCPATH.ints + BOUNDARY_WORD + 1 + n, IBCOM.words + BOUNDARY_IBCOM);
  IBCOM.words[BOUNDARY_IBCOM] = n;
  begin_pass_records();
  NCSTATE.tolerances_set = 0;
  NCSTATE.side_passes = std::clamp(NCSTATE.side_passes, 0, 3);
  NCSTATE.base_passes = std::clamp(NCSTATE.base_passes, 0, 4);
  NCSTATE.side_steps[NCSTATE.side_passes] = 0;
  if (is_pocket()) {
    NCSTATE.first_ring = 0;
    NCSTATE.exact_width = 0;
    NCSTATE.ring_counter = -15;
    NCSTATE.closed = 1;
  }
}

// The milling path stored from the header, its blocks flagged, and shown.
[[noreturn]] void store_path() {
  ToolPath path;
  path.type = TYPE_TOOL_PATH;
  path.subtype = is_pocket() ? PATH_POCKET : PATH_PROFILE;
  const std::int32_t blocks = std::max(NCPATH.ints[PATH_BLOCK_COUNT_WORD], 0);
  path.ints.assign(NCPATH.ints, NCPATH.ints + PATH_HEADER_WORDS + blocks);
  path.reals.assign(NCPATH.reals, NCPATH.reals + std::max(NCSTATE.next_header_real - 1, 0));
  std::int32_t id = store_tool_path(path);
  if (id == 0) give_up("Tool Path Too Large/To Store");
  set_path_block_flags(id);
  NCSTATE.pass_state = 0;
  CMDSTA.drafting_code = 0;
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  CMDSTA.link = LINK_OPERATIONS_MENU;
  eg08(id);
}

// The next pass: its tolerances and feed, then the boundary chained through
// links 7 and 8 with them; after the last pass the path is finished.
[[noreturn]] void next_pass() {
  NCSTATE.pass_index += 1;
  NCSTATE.depth_index = 0;
  if (is_pocket()) NCSTATE.narrowest_width = 16383.0f;
  const std::int32_t pass = NCSTATE.pass_index;
  if (pass > NCSTATE.side_passes) {
    NCSTATE.record_mode = RECORDS_FINISH;
    if (!write_pass_records({})) give_up("Tool Path Records/Could Not Be Stored");
    store_path();
  }
  if (pass == NCSTATE.side_passes) {
    NCSTATE.cur_intol = NCSTATE.finish_intol;
    NCSTATE.cur_outol = NCSTATE.finish_outol;
    NCPATH.reals[4] = NCSTATE.finish_feed;
    NCSTATE.tolerances_set = 1;
    NCSTATE.finish_pending = 1;
  } else if (NCSTATE.tolerances_set == 0) {
    NCSTATE.cur_intol = NCSTATE.rough_intol;
    NCSTATE.cur_outol = NCSTATE.rough_outol;
    NCPATH.reals[4] = NCSTATE.rough_feed;
    NCSTATE.tolerances_set = 1;
    NCSTATE.finish_pending = 0;
  }
  NCSTATE.pass_state = CHAIN_BUILT;
  CMDSTA.previous_link = CMDSTA.link;
  CMDSTA.drafting_code = 2;
  // The chain builder flattens the boundary to the pass's tolerance.
  use_pass_chain_tolerances();
  const std::int32_t n = std::clamp(IBCOM.words[BOUNDARY_IBCOM], 0, MOST_BOUNDARY_ENTITIES);
  CONWRK.pick_list[0] = std::min(n, CONTOUR_CHAIN_MOST);
  std::copy(IBCOM.words + BOUNDARY_IBCOM + 1, IBCOM.words + BOUNDARY_IBCOM + 1 + CONWRK.pick_list[0],
            CONWRK.pick_list + 1);
  if (pass == 0) {
    // A contour cut short, broken or open where the path closes it would
    // be machined along lines that are not the part's.
    std::string_view refused = contour_count_refusal(n);
    if (refused.empty()) refused = picked_contour_refusal(NCSTATE.closed == 1);
    if (!refused.empty()) {
      restore_chain_tolerances();
      give_up(refused);
    }
  }
  CMDSTA.chain_mode = NCSTATE.closed == 1 ? 1 : 2;
  IBCOM.words[0] = 0;
  CMDSTA.hatch_stream_block = nc_area_first_block(NC_CHAIN_AREA);
  transfer_to_link(LINK_HATCH_BOUNDARY);
}

// The chain the builder left in the chain area; empty when it is refused.
std::vector<float> built_chain() {
  restore_chain_tolerances();
  const std::int32_t most = is_pocket() ? POCKET_CHAIN_WORDS : PROFILE_CHAIN_WORDS;
  const float counted = CMDSTA.evaluation[EVAL_PARAM];
  const std::int32_t words = std::isfinite(counted) ? static_cast<std::int32_t>(std::lround(counted)) : -1;
  // Cut short, the chain would leave stock uncut: a longer one is refused.
  if (words > most)
    give_up(is_pocket() ? "Pocket Boundary Longer Than/900 Words: Not Machined"
                        : "Profile Boundary Longer Than/1000 Words: Not Machined");
  if (words < 4) give_up("Boundary Gives/No Chain To Machine");
  std::vector<float> chain = read_nc_area(NC_CHAIN_AREA, words / 2 * 2);
  if (static_cast<std::int32_t>(chain.size()) < words / 2 * 2) give_up("Boundary Chain/Could Not Be Read");
  return chain;
}

// The cutter's path held off the boundary by `distance`: at the simple
// level, which keeps the points of the offset as they come, the points that
// would cut into the contour are dropped as the other levels drop them;
// then a path that still comes nearer than that anywhere, points or moves
// between them, is given up.
void keep_off_boundary(std::vector<float>& path, const std::vector<float>& boundary, float distance) {
  const float t = NCSTATE.offset_tol;
  if (NCSTATE.analysis == 1) drop_gouging_points(path, boundary, distance, t);
  if (path.size() < 4) give_up("Tool Too Large For/The Contour: Not Machined");
  // The levels' own test lets a point a quarter of the tolerance nearer.
  if (nearest_approach(path, boundary) < static_cast<double>(distance) - t / 4 - 1e-5 * (1 + distance))
    give_up("Tool Cannot Follow The Contour/Without Cutting Into It:/Not Machined");
}

// The pass's offset chain: the boundary offset by the cutter (the pocket's
// first pass: its rings), reversed where the pass runs the other way.
std::vector<float> pass_chain(std::vector<float> chain) {
  const std::int32_t pass = std::clamp(NCSTATE.pass_index, 0, 3);
  const bool finish = NCSTATE.pass_index == NCSTATE.side_passes;
  if (NCSTATE.pass_index == 0) NCSTATE.side = side_towards(chain, NCSTATE.side_point, true);
  const std::vector<float> boundary = chain;
  const float distance = NCSTATE.tool_radius + NCSTATE.thickness + NCSTATE.side_steps[pass];
  if (is_pocket() && NCSTATE.pass_index == 0) {
    std::optional<std::vector<float>> rings = build_pocket_rings(chain, POCKET_RING_WORDS);
    if (!rings) give_up("Pocket Rings Too Many/For One Tool Path");
    chain = std::move(*rings);
  } else {
    if (is_pocket()) NCSTATE.ring_counter = 999;
    NCSTATE.offset = distance;
    offset_point_chain(chain);
  }
  keep_off_boundary(chain, boundary, distance);
  // The pocket runs from its innermost ring outward.
  const bool reverse_finish = NCSTATE.reverse_finish == 1 && NCSTATE.side_passes >= 1 && finish;
  const bool reverse = is_pocket() ? NCSTATE.pass_index == 0 || !reverse_finish : reverse_finish;
  if (reverse) reverse_point_chain(static_cast<std::int32_t>(chain.size()), 2, chain.data());
  return chain;
}

// The levels of the pass (heights above the final level): the depth rough
// passes, made on the first side pass only, then the final level.
std::vector<float> pass_levels() {
  std::vector<float> levels(NCSTATE.depth_steps, NCSTATE.depth_steps + std::clamp(NCSTATE.base_passes, 0, 4));
  levels.push_back(0.0f);
  return levels;
}

bool write(std::int32_t request, std::span<const float> chain) {
  NCSTATE.record_mode = request;
  return write_pass_records(chain);
}

// The pass cut at each of its levels, then its end.
void cut_pass(const std::vector<float>& chain) {
  NCSTATE.link_passes = 0;
  NCSTATE.chain_words = static_cast<std::int32_t>(chain.size());
  if (NCSTATE.base_passes == 0) NCSTATE.depth_steps[0] = 0;
  const std::vector<float> levels = pass_levels();
  const bool open = open_profile();
  for (std::size_t k = 0; k < levels.size(); ++k) {
    NCSTATE.depth_index = static_cast<std::int32_t>(k);
    NCSTATE.depth = NCSTATE.zt_level + levels[k];
    NCSTATE.next_chain_word = 1;
    std::int32_t request = RECORDS_CUT;
    if (k == 0)
      request = open && NCSTATE.records_started == 1 ? RECORDS_APPROACH : RECORDS_START;
    else if (open)
      request = RECORDS_APPROACH;
    if (!write(request, chain)) give_up("Tool Path Records/Could Not Be Stored");
    // An open profile leaves the work between its levels.
    if (open && k + 1 < levels.size() && !write(RECORDS_RETRACT, chain))
      give_up("Tool Path Records/Could Not Be Stored");
  }
  NCSTATE.base_passes = 0;
  // A closed chain goes on into the next pass without leaving the work.
  NCSTATE.link_passes = !open && NCSTATE.pass_index < NCSTATE.side_passes ? 1 : 0;
  NCSTATE.next_chain_word = 1;
  if (!write(RECORDS_RETRACT, chain)) give_up("Tool Path Records/Could Not Be Stored");
  NCSTATE.link_passes = 0;
}

void run_passes() {
  if (NCSTATE.pass_state == CHAIN_BUILT) {
    cut_pass(pass_chain(built_chain()));
    NCSTATE.pass_state = NEXT_PASS;
  } else if (NCSTATE.pass_state != NEXT_PASS) {
    first_entry();
    NCSTATE.pass_state = NEXT_PASS;
  }
  next_pass();
}

}  // namespace

void run_profile_passes() { run_passes(); }
void run_pocket_passes() { run_passes(); }
