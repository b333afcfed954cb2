// Cutting tools of the milling commands: the milling tool selection, the
// "Define or Modify Tool" command and the look-ups over the drawing's tools.
//
//   look-ups     drawing_tool_ids, highest_tool_number
//   size forms   the size and gage forms both commands ask
//   selection    select_milling_tool
//   command      define_tool_command (link 168)
#include "nc/milling_tools.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/block_cache.h"
#include "engine/store/entity_read.h"
#include "engine/store/opening_survey.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/nc_forms.h"
#include "nc/nc_links.h"
#include "nc/tool_path_store.h"

namespace {

constexpr std::int32_t MILLING_KIND = 9;  // integer word 2 of a milling tool; NCSTATE.tool_kind

}  // namespace

// ---- look-ups ------------------------------------------------------------------------------

std::vector<std::int32_t> drawing_tool_ids() {
  std::vector<std::int32_t> ids;
  // A drawing just retrieved whose walk met no tool, unchanged since, has
  // none to walk for.
  if (const OpeningCensus* c = current_opening_census(); c != nullptr && !c->types.test(TYPE_TOOL)) return ids;
  // Tools are never drawn: the walk must take every entity.
  const std::int32_t kept = DSPSTA.walk_all;
  DSPSTA.walk_all = 1;
  const ScratchReadAhead read_ahead;
  read_walked_headers(-1, [&](std::int32_t id, const std::uint32_t* w) {
    if (header_entity_type(w) == TYPE_TOOL) ids.push_back(id);
  });
  DSPSTA.walk_all = kept;
  return ids;
}

std::int32_t highest_tool_number() {
  std::int32_t highest = 0;
  for (const std::int32_t id : drawing_tool_ids())
    if (const std::optional<Tool> t = read_tool(id)) highest = std::max(highest, t->number);
  return highest;
}

namespace {

// The newest milling tool of exactly these sizes, 0 when there is none.
std::int32_t find_milling_tool(float radius, float flat_radius, float gage) {
  for (const std::int32_t id : drawing_tool_ids()) {
    const std::optional<Tool> t = read_tool(id);
    if (t && t->use == MILLING_KIND && t->values[0] == radius && t->values[1] == flat_radius && t->values[2] == gage)
      return id;
  }
  return 0;
}

// The newest tool numbered `number`, if any.
std::optional<std::pair<std::int32_t, Tool>> find_tool_number(std::int32_t number) {
  for (const std::int32_t id : drawing_tool_ids())
    if (const std::optional<Tool> t = read_tool(id); t && t->number == number) return std::pair{id, *t};
  return std::nullopt;
}

// ---- size forms ----------------------------------------------------------------------------

enum class SizeAnswer { BACK, TAKEN };

// The size form until the done key; BACK when the user backed out of it.
// Each answer is checked by the value it changes, and the form is shown
// again going on at the field after the one answered.
SizeAnswer ask_tool_size() {
  static constexpr NcField FIELDS[] = {{54, "Tool Diam"}, {54, "Tool Flat"}, {54, "Corner Rad"}};
  std::int32_t next_field = 1;
  for (;;) {
    const MillingToolSize now{NCSTATE.tool_radius, NCSTATE.flat_diameter};
    float v[3] = {2 * now.radius, now.flat, now.radius - now.flat / 2};
    start_next_form_at(next_field);
    if (!ask_nc_form(FIELDS, nullptr, v)) return SizeAnswer::BACK;
    const bool done = CMDSTA.key_status > 0 || CMDSTA.reply < 1;
    const std::int32_t field = done ? 0 : std::min(CMDSTA.reply, 3);
    const std::string_view refused = done ? milling_tool_refusal(now) : tool_size_entry_refusal(now, field, v);
    if (!refused.empty()) {
      show_nc_notice(refused);
      next_field = std::max(field, 1);
      continue;
    }
    if (done) return SizeAnswer::TAKEN;
    const MillingToolSize next = apply_tool_size_entry(now, field, v);
    NCSTATE.tool_radius = next.radius;
    NCSTATE.flat_diameter = next.flat;
    next_field = field + 1;
  }
}

// The size form and then the gage form (whose back key returns to the size
// form); the flat radius follows.
SizeAnswer ask_tool_size_and_gage() {
  for (;;) {
    if (ask_tool_size() == SizeAnswer::BACK) return SizeAnswer::BACK;
    if (!ask_nc_real({50, "Tool Gage"}, NCSTATE.gage_length)) continue;
    NCSTATE.flat_radius = NCSTATE.flat_diameter / 2;
    return SizeAnswer::TAKEN;
  }
}

// A new milling tool numbered `number` of the current sizes, handed to link
// 1, which comes back to the running command at CMDSTA.step.
[[noreturn]] void make_milling_tool(std::int32_t number) {
  NCSTATE.last_tool = number;
  Tool t;
  t.subtype = TOOL_MILLING;
  t.number = number;
  t.kind = 0;
  t.use = MILLING_KIND;
  t.values[0] = NCSTATE.tool_radius;
  t.values[1] = NCSTATE.flat_radius;
  t.values[2] = NCSTATE.gage_length;
  if (!stage_tool(t)) transfer_to_link(LINK_OPERATIONS_MENU);
  transfer_to_link(LINK_STORE_ENTITY);
}

}  // namespace

std::string_view milling_tool_refusal(MillingToolSize size) {
  // Nothing may divide by a tool of no size.
  if (!(size.radius > 0)) return TOOL_DIAMETER_REFUSED;
  if (!(size.flat >= 0)) return TOOL_FLAT_NEGATIVE;
  if (size.flat > 2 * size.radius) return TOOL_FLAT_TOO_LARGE;
  return {};
}

std::string_view tool_size_entry_refusal(MillingToolSize size, std::int32_t field, const float entered[3]) {
  if (field == 1 && !(entered[0] > 0)) return TOOL_DIAMETER_REFUSED;
  if (field == 2 && !(entered[1] >= 0)) return TOOL_FLAT_NEGATIVE;
  if (field == 2 && entered[1] > 2 * size.radius) return TOOL_FLAT_TOO_LARGE;
  // A corner radius below 0 would make the flat wider than the tool.
  if (field >= 3 && !(entered[2] >= 0)) return CORNER_RADIUS_NEGATIVE;
  return {};
}

MillingToolSize apply_tool_size_entry(MillingToolSize size, std::int32_t field, const float entered[3]) {
  if (field == 2) {
    size.flat = entered[1];
    return size;
  }
  // The corner radius stands as the form shows it when the diameter changes.
  if (field == 1) size.radius = entered[0] / 2;
  size.flat = std::max(2 * (size.radius - entered[2]), 0.0f);
  return size;
}

std::string tool_accept_question(std::int32_t number) {
  std::string n = std::to_string(number);
  if (n.size() < 2) n.resize(2, ' ');
  return "Tool  " + n + ",Accept?";
}

std::string tool_number_question(std::string_view before, std::int32_t number) {
  std::string gap = std::to_string(number) + ",";
  if (gap.size() < 4) gap.resize(4, ' ');
  return std::string(before) + gap + "OK?";
}

std::string tool_move_question(std::int32_t number) { return tool_number_question("Tool Being Moved to ", number); }

// ---- selection -----------------------------------------------------------------------------

void select_milling_tool() {
  std::int32_t& sub_step = CONWRK.head[3];
  std::int32_t& backed = CONWRK.head[4];
  constexpr std::int32_t STORED = 7;
  if (sub_step == STORED) {
    // Back from link 1 with the new tool.
    NCSTATE.tool_id = ENTHDR.adcom_last_entity;
    sub_step = 1;
    return;
  }
  NCSTATE.tool_kind = MILLING_KIND;
  backed = 0;
  sub_step = 1;
  if (NCSTATE.last_tool > 0) {
    ask_nc_question("Use Last Tool?");
    if (CMDSTA.key_status == 0) {
      backed = 1;
      return;
    }
    if (nc_answered_yes(CMDSTA.key_status, CMDSTA.reply)) return;
  }
  for (;;) {
    sub_step = 3;
    if (ask_tool_size_and_gage() == SizeAnswer::BACK) {
      backed = 1;
      return;
    }
    const std::int32_t found = find_milling_tool(NCSTATE.tool_radius, NCSTATE.flat_radius, NCSTATE.gage_length);
    if (found != 0) {
      sub_step = 5;
      const std::optional<Tool> t = read_tool(found);
      ask_nc_question(tool_accept_question(t ? t->number : 0));
      if (CMDSTA.key_status == 0) continue;
      if (CMDSTA.key_status > 0 || CMDSTA.reply == 1) {
        NCSTATE.tool_id = found;
        if (t) NCSTATE.last_tool = t->number;
        sub_step = 1;
        return;
      }
    }
    // Each new tool takes the next number, so that no two tools share one.
    NCSTATE.next_tool += 1;
    sub_step = STORED;
    make_milling_tool(NCSTATE.next_tool);
  }
}

bool milling_tool_selected() {
  select_milling_tool();
  return CONWRK.head[4] != 1;
}

void restart_milling_tool_selection() { CONWRK.head[3] = 1; }

// ---- command -------------------------------------------------------------------------------

namespace {

enum ToolDataMode : std::int32_t { DEFINE_NEW = 1, MODIFY_UNUSED = 2, MODIFY_NUMBER = 3, LIST_TOOLS = 4 };

// CMDSTA.step of the command after a new tool went through link 1.
constexpr std::int32_t STEP_TOOL_STORED = 9;

// The drawing's tools listed a page at a time, numbers and sizes.
void list_tools() {
  const std::vector<std::int32_t> ids = drawing_tool_ids();
  if (ids.empty()) {
    show_nc_notice("No Tools Are Defined");
    return;
  }
  constexpr std::size_t PAGE = 20;
  for (std::size_t first = ids.size(); first > 0;) {
    // Oldest first: the walk gave the newest first.
    std::string lines;
    std::int32_t count = 0;
    for (std::size_t k = first; k > 0 && count < static_cast<std::int32_t>(PAGE); --k, --first, ++count) {
      const std::optional<Tool> t = read_tool(ids[k - 1]);
      char line[64];
      if (t)
        std::snprintf(line, sizeof line, "%d: D %.4g F %.4g G %.4g*", t->number, 2 * t->values[0], 2 * t->values[1],
                      t->values[2]);
      else
        std::snprintf(line, sizeof line, "?*");
      lines += line;
    }
    Prompt36 title("List Tools");
    OptionList<PAGE * 40> list(count, lines);
    const std::int32_t kept = CMDSTA.menu_display;
    CMDSTA.menu_display = 1;
    ig02(title, list);
    CMDSTA.menu_display = kept;
    if (CMDSTA.key_status >= 0) return;
  }
}

// The tool number and what follows it for the chosen mode; false when the
// first list is to be shown again.
bool ask_tool_number(std::int32_t mode) {
  static constexpr NcField NUMBER[] = {{1, "Tool Num"}};
  for (;;) {
    show_nc_message("Enter Tool Number");
    std::int32_t number = 0;
    if (!ask_nc_form(NUMBER, &number, nullptr)) return false;
    if (CMDSTA.key_status > 0) continue;
    const auto found = find_tool_number(number);
    if (!found) {
      if (mode != DEFINE_NEW || number < 1) return true;
      // A new tool with the number typed, through the size and gage forms.
      if (ask_tool_size_and_gage() == SizeAnswer::BACK) continue;
      NCSTATE.next_tool = std::max(NCSTATE.next_tool, number);
      CMDSTA.step = STEP_TOOL_STORED;
      make_milling_tool(number);
    }
    const bool unused = found->second.use == 0;
    if (unused)
      ask_nc_menu("Used Tool Number, Tool Not Used", 3, "Reenter*Replace*Replace by Moving Other Tool*");
    else
      ask_nc_menu("Used Tool Number, Tool Used", 2, "Reenter*Replace by Moving Other Tool*");
    if (CMDSTA.key_status >= 0) return false;
    const std::int32_t choice = CMDSTA.reply;
    if (choice == 1) continue;
    if (unused && choice == 2) return true;
    ask_nc_question(tool_move_question(NCSTATE.next_tool + 1));
    if (nc_yes_or_done(CMDSTA.key_status, CMDSTA.reply)) return true;
  }
}

}  // namespace

void define_tool_command() {
  if (CMDSTA.step == STEP_TOOL_STORED) {
    NCSTATE.tool_id = ENTHDR.adcom_last_entity;
    ig08(CLEAR_MESSAGE_LINE);
    CMDSTA.step = 1;
    return;
  }
  for (;;) {
    CMDSTA.step = 1;
    show_nc_message("Define or Modify Tool");
    ask_nc_menu("Tool Data Mode", 4, "Define New Tool*Modify Existing But Unused Tool*Modify Tool Number*List Tools*");
    if (CMDSTA.key_status >= 0) break;
    const std::int32_t mode = CMDSTA.reply;
    CMDSTA.step = 2;
    if (mode == LIST_TOOLS) {
      list_tools();
      break;
    }
    if (ask_tool_number(mode)) break;
  }
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = 1;
}
