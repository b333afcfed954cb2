// Entity sets on the store.
//
// Sections: chains (eu18, ordering a list); highlighting; bulk-delete
// candidates.
#include "engine/store/entity_sets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/display/display_commands.h"
#include "engine/display/screen_layer.h"
#include "engine/display/type_chooser.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/nearest_pick.h"
#include "engine/select/selection_set.h"
#include "engine/store/curve_chain_index.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/word_streams.h"
#include "engine/views/view_tests.h"
#include "engine/window/window_services.h"

namespace {

// Whether the current entity (ENTHDR) may join a chain from the picked curve
// by the masks and the view rule.
bool may_join_chain(std::int32_t id, std::int32_t picked) {
  if (id == picked || ENTHDR.selected != 0 || ENTHDR.flag_22 != 0) return false;
  const std::int32_t type = ENTHDR.entity_type;
  if (!is_chain_curve_type(type)) return false;
  if (!passes_pick_masks(type, ENTHDR.field_26_31, false, CMDSTA.type_mask, CMDSTA.class_mask)) return false;
  const bool own_view_only = ENTHDR.flag_21 != 0;
  const std::int32_t view = ENTHDR.view, work = VIEWST.work_view;
  bool test = own_view_only && view != work;
  if ((CMDSTA.option_word & 16) != 0)
    test = type >= TYPE_ARC && !(type > TYPE_3D_SPLINE && !own_view_only) && view != work;
  if (!test) return true;
  std::int32_t parallel = 0;
  test_views_parallel(view, work, parallel);
  return parallel != 0;
}

// The members a group or composite curve lists, as plain ids: integer word
// 0 is their count, the ids follow (held to the words there are; a negative
// id is a member taken in reverse).
std::vector<std::int32_t> listed_members(const std::vector<std::int32_t>& ints) {
  if (ints.empty()) return {};
  const auto n =
      static_cast<std::size_t>(std::clamp<std::int32_t>(ints[0], 0, static_cast<std::int32_t>(ints.size()) - 1));
  std::vector<std::int32_t> ids;
  for (std::size_t k = 1; k <= n; ++k)
    if (ints[k] != INT32_MIN) ids.push_back(ints[k] < 0 ? -ints[k] : ints[k]);  // the most negative names nothing
  return ids;
}

// Shows entity `id` highlighted (or restored): redrawn, or its marker.
void show_highlight(std::int32_t id, bool on) {
  eu02(id);
  if (ATTMOD.highlight_mode == 1) {
    gru12a(id, on ? 1 : 0);
  } else if (ENTHDR.field_w4_a != 0 || ENTHDR.field_w4_b != 0) {
    const std::int32_t pixel[2] = {ENTHDR.field_w4_a, ENTHDR.field_w4_b};
    draw_cursor_marker(pixel, 1);
  }
}

// Shows entity `target` (of `type`) highlighted or restored: a group or
// composite curve by its members, a string by its midpoint markers.
void show_with_members(std::int32_t target, std::int32_t type, bool on) {
  if (type == TYPE_COMPOSITE || type == TYPE_GROUP) {
    for (const std::int32_t member : listed_members(resident_int_data())) {
      const std::int32_t m = std::abs(member);
      if (!is_live_entity(m)) continue;
      eu02(m);
      if (ENTHDR.entity_type == TYPE_LINE_ARC_STRING)
        mark_string_segment_midpoints(m);
      else
        show_highlight(m, on);
    }
  } else if (CMDSTA.repeat_mode != 1) {
    if (type == TYPE_LINE_ARC_STRING)
      mark_string_segment_midpoints(target);
    else
      show_highlight(target, on);
  }
}

}  // namespace

// ---- Chains ---------------------------------------------------------------------------

void eu18(std::int32_t* list, std::int32_t& count) {
  const std::int32_t capacity = count;
  if (capacity < 1) {
    count = 0;
    return;
  }
  const std::int32_t kept_walk_all = DSPSTA.walk_all;
  DSPSTA.walk_all = 0;
  const std::int32_t picked = list[0];
  float free[3], stop[3];
  chain_start(picked, free, stop);
  const float tol = chain_tolerance();

  // One walk gathers every curve that may join, with its place in the walk,
  // so that each link of the chain is found without walking again.
  ChainIndex index(tol);
  std::vector<std::int32_t> ids;
  std::int32_t e = 0;
  for (eu01a(e); e >= 1; eu01a(e)) {
    eu02(e);
    if (!may_join_chain(e, picked)) continue;
    float curve_ends[6];
    gm05c(e, curve_ends);
    index.add(static_cast<std::int32_t>(ids.size()), curve_ends);
    ids.push_back(e);
  }
  count = 1;
  bool backwards = true;
  // The end indicated leads nowhere (an open contour's end, picked with the
  // cursor at it, as the console's fixed cursor always is): the chain grows
  // from the other end instead, so that it is not left at its first curve.
  bool turned = chain_ends_match(free, stop, tol);
  while (!chain_ends_match(free, stop, tol) && count < capacity) {
    float other[3];
    const std::int32_t k = index.take(free, backwards, other);
    backwards = !backwards;
    if (k < 0 && count == 1 && !turned) {
      turned = true;
      std::swap_ranges(free, free + 3, stop);
      continue;
    }
    if (k < 0) break;
    std::copy(other, other + 3, free);
    list[count++] = ids[k];
    eg07(ids[k], 1);
    show_highlight(ids[k], true);
  }
  DSPSTA.walk_all = kept_walk_all;
}

void order_composite_curve_ids(std::int32_t* list, std::int32_t& count) {
  const std::int32_t n = count;
  if (n < 1) {
    count = 0;
    return;
  }
  std::vector<std::int32_t> types(n);
  for (std::int32_t k = 0; k < n; ++k) {
    eu02(std::abs(list[k]));
    types[k] = ENTHDR.entity_type;
  }
  const auto first_line = std::find(types.begin(), types.end(), 2);
  const std::int32_t shift = first_line == types.end() ? 0 : static_cast<std::int32_t>(first_line - types.begin());
  std::rotate(list, list + shift, list + n);
  std::rotate(types.begin(), types.begin() + shift, types.end());

  float free[3], stop[3];
  chain_start(std::abs(list[0]), free, stop);
  const float tol = chain_tolerance();

  ChainIndex index(tol);
  for (std::int32_t k = 1; k < n; ++k) {
    if (!is_chain_curve_type(types[k])) continue;
    float curve_ends[6];
    gm05c(std::abs(list[k]), curve_ends);
    index.add(k, curve_ends);
  }
  std::vector<std::int32_t> chain = {list[0]};
  std::vector<bool> placed(n, false);
  placed[0] = true;
  while (!chain_ends_match(free, stop, tol) && static_cast<std::int32_t>(chain.size()) < n) {
    float other[3];
    const std::int32_t k = index.take(free, false, other);
    if (k < 0) break;
    std::copy(other, other + 3, free);
    chain.push_back(list[k]);
    placed[k] = true;
  }
  // The chain first, then the ids it did not reach, in their order.
  std::vector<std::int32_t> rest;
  for (std::int32_t k = 0; k < n; ++k)
    if (!placed[k]) rest.push_back(list[k]);
  std::copy(chain.begin(), chain.end(), list);
  std::copy(rest.begin(), rest.end(), list + chain.size());
  count = static_cast<std::int32_t>(chain.size());
}

// ---- Highlighting ---------------------------------------------------------------------

void highlight_entity_and_members(std::int32_t id) {
  const std::int32_t target = std::abs(id);
  if (!is_live_entity(target)) return;
  const bool on = ICNTL.select_mode == 1;
  eu04(target);
  const std::int32_t type = ENTHDR.entity_type;
  // An entity added again while it is selected (a command that takes the
  // same curve twice) already shows its exclusive-or marks: drawing them
  // again would take them off while it stays selected, and taking it out of
  // the set later would leave them standing where the drawing has none.
  const bool shown = id >= 1 && on && ENTHDR.selected != 0;
  if (!shown) show_with_members(target, type, on);
  if (id < 1) return;
  eu02(id);
  if (on) {
    if (ENTHDR.selected == 0) ++ENTHDR.adcom_selection_count;
    ENTHDR.selected = 1;
  } else {
    // The count follows the flag both ways, so that it stays the number of
    // selected entities.
    if (ENTHDR.selected != 0 && ENTHDR.adcom_selection_count > 0) --ENTHDR.adcom_selection_count;
    ENTHDR.selected = 0;
  }
  eu03(id);
}

// ---- Bulk-delete candidates -----------------------------------------------------------

namespace {

enum BulkDeleteMode : std::int32_t {
  DELETE_DISPLAYED = 1,
  DELETE_NOT_DISPLAYED = 2,
  DELETE_DISPLAYED_TYPE = 3,
  DELETE_NOT_DISPLAYED_TYPE = 4,
  DELETE_LEVELS = 5,
  DELETE_BY_FILTER = 6,
};
constexpr std::int32_t HIGHEST_LEVEL = 1023;
constexpr std::int32_t ANSWER_YES = 1;

std::int32_t remembered_mode = DELETE_DISPLAYED_TYPE;  // the by-type mode of the last run

// The word stream of the candidates, one id a word.
class CandidateStream {
 public:
  explicit CandidateStream(std::int32_t* buffer) : buffer_(buffer) {
    buffer_[0] = CMDSTA.block_words;
    std::int32_t block = CMDSTA.work_area_start[1];
    write_block_stream(0, block, buffer_, nullptr);
  }
  void add(std::int32_t id) {
    std::int32_t one = 1;
    write_block_stream(1, one, buffer_, &id);
    ++count_;
  }
  std::int32_t finish() {
    std::int32_t total = 0;
    write_block_stream(2, total, buffer_, nullptr);
    return count_;
  }

 private:
  std::int32_t* buffer_;
  std::int32_t count_ = 0;
};

bool ask_yes(std::string_view question) {
  Prompt36 q(question);
  ig04(q);
  return CMDSTA.key_status < 0 && CMDSTA.reply == ANSWER_YES;
}

void show_thinking() {
  Prompt36 message("Thinking");
  ig01(MESSAGE_AREA, message);
}

// Asks until a level range or a level list is typed; false when the user
// backs out.
bool ask_levels(bool range, LevelSet& levels) {
  for (;;) {
    Prompt36 q(range ? "Enter Levels n1/n2" : "Enter Levels (Layers) To Delete");
    char text[KEYIN_BUFFER_CHARS];
    std::fill(std::begin(text), std::end(text), ' ');
    ig05a(q, 80, text);
    if (CMDSTA.key_status >= 0) return false;
    const std::string_view typed(text, static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, 80)));
    if (range ? parse_level_range(typed, levels) : parse_level_list(typed, levels)) return true;
    bell();
  }
}

}  // namespace

bool parse_level_number(std::string_view text, std::int32_t& level) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty() || text.size() > 4) return false;
  std::int32_t v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > HIGHEST_LEVEL) return false;
  level = v;
  return true;
}

bool parse_level_range(std::string_view text, LevelSet& levels) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return false;
  std::int32_t a = 0, b = 0;
  if (!parse_level_number(text.substr(0, slash), a) || !parse_level_number(text.substr(slash + 1), b)) return false;
  levels.add_range(a, std::max(a, b));
  return true;
}

bool parse_level_list(std::string_view text, LevelSet& levels) {
  bool any = false;
  std::size_t k = 0;
  while (k < text.size()) {
    if (text[k] == ' ' || text[k] == ',') {
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end < text.size() && text[end] != ' ' && text[end] != ',') ++end;
    std::int32_t level = 0;
    if (!parse_level_number(text.substr(k, end - k), level)) return false;
    levels.add_range(level, level);
    any = true;
    k = end;
  }
  return any;
}

bool never_bulk_deleted(std::int32_t type, std::int32_t group_count) {
  return group_count != 0 || type == TYPE_POINT_RECORD || type == TYPE_PROPERTY || type == TYPE_ATTRIBUTE ||
         type == TYPE_TOOL || type > 50;
}

bool passes_delete_type_filter(std::int32_t type, std::int32_t line_font, const std::int32_t type_mask[4],
                               const std::int32_t class_mask[2]) {
  if (class_mask[0] != 0) {
    const bool curve = type == TYPE_LINE || type == TYPE_ARC || type == TYPE_CONIC || type == TYPE_PLANAR_SPLINE ||
                       type == TYPE_2D_STRING || type == TYPE_LINE_ARC_STRING;
    const std::int32_t bit = line_font + 1;
    return curve && bit >= 0 && bit < 32 && (static_cast<std::uint32_t>(class_mask[0]) >> bit & 1u) != 0;
  }
  if (type < 0 || type >= 64) return false;
  return (static_cast<std::uint32_t>(type_mask[type / 16]) >> (type % 16) & 1u) != 0;
}

DisplayState display_state_of_current() {
  if (ENTHDR.entity_type != TYPE_GROUP) return ENTHDR.flag_17 == 0 ? DisplayState::SHOWN : DisplayState::HIDDEN;
  bool any_shown = false, any_hidden = false;
  for (const std::int32_t member : listed_members(resident_int_data())) {
    const std::int32_t m = std::abs(member);
    if (!is_live_entity(m)) continue;
    eu02(m);
    (ENTHDR.flag_17 == 0 ? any_shown : any_hidden) = true;
  }
  if (any_shown && any_hidden) return DisplayState::MIXED;
  return any_hidden ? DisplayState::HIDDEN : DisplayState::SHOWN;
}

std::int32_t collect_delete_candidates(const DeleteRule& rule, const std::function<void(std::int32_t)>& take) {
  std::int32_t count = 0;
  std::int32_t e = 0;
  for (eu01a(e); e >= 1; eu01a(e)) {
    eu04(e);
    if (ENTHDR.flag_22 != 0 || never_bulk_deleted(ENTHDR.entity_type, ENTHDR.field_w3_10)) continue;
    bool wanted = false;
    switch (rule.kind) {
      case DeleteRule::SHOWN:
      case DeleteRule::HIDDEN: {
        if (rule.type_filter &&
            !passes_delete_type_filter(ENTHDR.entity_type, ENTHDR.field_26_31, CMDSTA.type_mask, CMDSTA.class_mask))
          break;
        const DisplayState state = display_state_of_current();
        wanted = state == (rule.kind == DeleteRule::SHOWN ? DisplayState::SHOWN : DisplayState::HIDDEN);
        break;
      }
      case DeleteRule::LEVELS: wanted = rule.levels.contains(ENTHDR.level); break;
    }
    if (!wanted) continue;
    take(e);
    ++count;
  }
  return count;
}

void run_delete_command(std::int32_t* buffer) {
  std::int32_t mode = CMDSTA.reply - 4;
  if (CMDSTA.reply < 5) mode = remembered_mode;
  const std::int32_t kept_walk_all = DSPSTA.walk_all;
  CONWRK.pick_list[0] = 0;
  DeleteRule rule;
  bool go = false;
  switch (mode) {
    case DELETE_DISPLAYED:
      go = ask_yes("Delete All Displayed?");
      DSPSTA.walk_all = 0;
      rule.kind = DeleteRule::SHOWN;
      break;
    case DELETE_NOT_DISPLAYED:
      go = ask_yes("Delete All Not Displayed?");
      DSPSTA.walk_all = 1;
      rule.kind = DeleteRule::HIDDEN;
      break;
    case DELETE_DISPLAYED_TYPE:
    case DELETE_NOT_DISPLAYED_TYPE: {
      Prompt36 title(mode == DELETE_DISPLAYED_TYPE ? "Delete - All Of Displayed Type"
                                                   : "Delete - All Of Not Displayed Type");
      ig01(MESSAGE_AREA, title);
      choose_entity_filter();
      if (CMDSTA.key_status == 0) break;  // the choice was cancelled
      remembered_mode = mode;
      [[fallthrough]];
    }
    case DELETE_BY_FILTER:
      go = ask_yes("Ready To Proceed?");
      DSPSTA.walk_all = remembered_mode == DELETE_NOT_DISPLAYED_TYPE ? 1 : 0;
      rule.kind = remembered_mode == DELETE_DISPLAYED_TYPE ? DeleteRule::SHOWN : DeleteRule::HIDDEN;
      rule.type_filter = true;
      break;
    case DELETE_LEVELS: {
      static Prompt36 title("Delete All Of A Level");
      static OptionList<40> options(2, "Single Level*Range Of Levels*");
      ig02(title, options);
      if (CMDSTA.key_status >= 0) break;
      rule.kind = DeleteRule::LEVELS;
      go = ask_levels(CMDSTA.reply == 2, rule.levels);
      // Set only once the levels are known: a control key that leaves the
      // question for another command must not leave every walk returning
      // hidden entities.
      DSPSTA.walk_all = 1;
      break;
    }
    default: break;
  }
  if (go) {
    show_thinking();
    CandidateStream stream(buffer);
    collect_delete_candidates(rule, [&](std::int32_t id) { stream.add(id); });
    CONWRK.pick_list[0] = stream.finish();
  }
  DSPSTA.walk_all = kept_walk_all;
}
