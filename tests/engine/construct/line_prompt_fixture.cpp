// The line command fixture: real line links, scripted picks, console keys.
#include "tests/engine/construct/line_prompt_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/link_dispatch.h"
#include "engine/prompt/console_keys.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/window/block_evtrec.h"
#include "platform/units/units.h"
#include "tests/engine/prompt/console_typing.h"

namespace {

std::deque<std::pair<float, float>> pick_queue;
std::vector<std::int32_t> stopped_at;
std::vector<std::int32_t> raised;
bool menu_reached = false;
void (*put_cursor_at)(std::int32_t, std::int32_t) = nullptr;

void place_cursor(float x, float y) {
  put_cursor_at(static_cast<std::int32_t>(std::lround(10 * x + 100)),
                static_cast<std::int32_t>(std::lround(10 * y + 100)));
}

// The selection links as a construction pick meets them: the pick loop at
// the next scripted cursor position, then back to the command.
void scripted_pick() {
  if (!pick_queue.empty()) {
    const auto [x, y] = pick_queue.front();
    pick_queue.pop_front();
    place_cursor(x, y);
  }
  CMDSTA.link = ADCOM.select_kind == 1 ? LINK_PICK_AT_CROSSHAIR : LINK_SELECT_ENTITIES;
  Prompt36 prompt("Select");
  ig09(prompt, ADCOM.select_extra);
  transfer_to_link(CMDSTA.previous_link);
}

// The display pass of a new entity goes straight back to the command.
void display_pass() { transfer_to_link(CMDSTA.return_link); }

// A numbered message: noted, then the command again at its stored step.
void show_message() {
  raised.push_back(CMDSTA.option_word);
  CMDSTA.option_word = 0;
  transfer_to_link(CMDSTA.link);
}

void operations_menu() {
  menu_reached = true;
  clink(LINK_END);
}

template <int N>
void stop_at() {
  stopped_at.push_back(N);
  clink(LINK_END);
}

}  // namespace

void LinePromptFixture::SetUp() {
  SelectFixture::SetUp();
  put_cursor_at = &LinePromptFixture::put_cursor;
  for (const std::int32_t n : {LINK_OPERATIONS_MENU, LINK_SELECT_ENTITIES, LINK_PICK_AT_CROSSHAIR, LINK_PASS_R,
                               LINK_SHOW_MESSAGE, LINK_STRING, LINK_ARC_TANGENT_CURVES})
    saved_links_.push_back({n, link_entry(n)});
  set_link_entry(LINK_OPERATIONS_MENU, operations_menu);
  set_link_entry(LINK_SELECT_ENTITIES, scripted_pick);
  set_link_entry(LINK_PICK_AT_CROSSHAIR, scripted_pick);
  set_link_entry(LINK_PASS_R, display_pass);
  set_link_entry(LINK_SHOW_MESSAGE, show_message);
  set_link_entry(LINK_STRING, stop_at<LINK_STRING>);
  set_link_entry(LINK_ARC_TANGENT_CURVES, stop_at<LINK_ARC_TANGENT_CURVES>);
  ICNTL.no_display = 1;
  ICNTL.dialog_mode = 0;
  ICNTL.batch_state = 0;
  ICNTL.prompt_area_erased = 0;
  VIEWST.window_height = 600;
  build_prompt_layout(7, 9);
  prompt_layout() = saved_prompt_layout();
  reset_console_keys();
  reset_menu_cache();
  engine_startup.cad_home = box_.str() + "/";
  (void)units::close_unit(6);  // not open is not an error
  units::OpenSpec spec;
  spec.file = (box_.path() / "console.txt").string();
  spec.status = units::Status::Replace;
  ASSERT_EQ(units::open_unit(6, spec), 0);
  eg02(0);
  CMDSTA.skip_selected = 0;
  CMDSTA.display_mode = 0;
  CMDSTA.repeat_mode = 2;
  CMDSTA.modify_mode = 0;
  CMDSTA.force_repeat = 0;
  CMDSTA.force_select_menu = 0;
  CMDSTA.work_depth = 0;
  CMDSTA.units_scale = 1;
  CMDSTA.drafting_scale = 1;
  CMDSTA.polar_angle = 0;
  CMDSTA.polar_distance = 0;
  CMDSTA.next_link = LINK_LINE_STORE;
  CMDSTA.next_link2 = LINK_ARC_TANGENT_CURVES;
  ADCOM.return_link = LINK_OPERATIONS_MENU;
  SYSMOD.pick_resume = 0;
  SYSMOD.pick_preset = 0;
  ATTMOD.implicit_point_mode = 0;
  implicit_point_slots = ImplicitPointSlots{};
  pick_queue.clear();
  stopped_at.clear();
  raised.clear();
  menu_reached = false;
}

void LinePromptFixture::TearDown() {
  (void)units::close_unit(5);  // not open is not an error
  (void)units::close_unit(6);
  reset_console_keys();
  pick_queue.clear();
  SelectFixture::TearDown();
}

void LinePromptFixture::resume(const LineInput& input) {
  ASSERT_TRUE(type_console_lines(box_.path() / "keys.txt", {input.keys}));
  pick_queue.assign(input.picks.begin(), input.picks.end());
  place_cursor(input.cursor.first, input.cursor.second);
  CMDSTA.link = LINK_LINE_MENU;
  clink(LINK_LINE_MENU);
}

void LinePromptFixture::run_line(std::int32_t item, const std::vector<LineInput>& inputs) {
  menu_reached = false;
  CMDSTA.sub_item = item;
  CMDSTA.step = 1;
  for (const LineInput& input : inputs) {
    if (menu_reached) break;
    resume(input);
  }
}

std::vector<std::int32_t> LinePromptFixture::entities_of(std::int32_t type) {
  std::vector<std::int32_t> out;
  for (const std::int32_t id : walk(eu01a)) {
    eu02(id);
    if (ENTHDR.entity_type == type) out.push_back(id);
  }
  return out;
}

std::vector<float> LinePromptFixture::ends_of(std::int32_t line_id) {
  const std::vector<float> r = reals_of(line_id);
  return {r.begin() + 2, r.begin() + 8};
}

std::vector<std::int32_t> LinePromptFixture::stops() const { return stopped_at; }
std::vector<std::int32_t> LinePromptFixture::errors() const { return raised; }
bool LinePromptFixture::ended() const { return menu_reached; }
