// The construction fixture: real construction links, scripted picks and keys.
#include "tests/engine/construct/construct_fixture.h"

#include <algorithm>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/entity_layouts.h"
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

std::deque<std::pair<std::int32_t, std::int32_t>> pick_cursor;
bool menu_reached = false;

// Puts the cursor of the next pick at the next scripted position, if any.
void next_pick_cursor() {
  if (pick_cursor.empty()) return;
  const auto [x, y] = pick_cursor.front();
  pick_cursor.pop_front();
  CMDSTA.cursor_pixel[0] = x;
  CMDSTA.cursor_pixel[1] = y;
  EVTREC.x = static_cast<std::int16_t>(x);
  EVTREC.y = static_cast<std::int16_t>(VIEWST.window_height - y);
  CMDSTA.pick_point_box[0] = 0.1f * static_cast<float>(x) - 10;
  CMDSTA.pick_point_box[1] = 0.1f * static_cast<float>(y) - 10;
  CMDSTA.pick_point_box[2] = 0;
}

// Id-list entry k: the CONWRK word k counted from 0 over the head and the
// integer data; the pick loop numbers the same word k + 1.
std::int32_t* id_entry(std::int32_t k) {
  if (k < 1 || k > 9 + 4096) return nullptr;
  return k <= 9 ? &CONWRK.head[k] : &CONWRK.int_params[k - 10];
}

// A list pick with several scripted positions left: one pick loop per
// position, each listing its id in the next entry after the offset.
void scripted_list_pick(PromptRef prompt, std::int32_t offset, std::int32_t wanted) {
  std::int32_t count = 0;
  while (count < wanted && !pick_cursor.empty()) {
    next_pick_cursor();
    std::int32_t* entry = id_entry(offset + 1 + count);
    if (entry == nullptr) break;
    *entry = 1;
    ig09(prompt, offset + 1 + count + 1);
    if (CMDSTA.key_status >= 0 || CMDSTA.reply < 1) break;
    ++count;
  }
  CMDSTA.reply = count;
}

// The selection links as the construction commands meet them: the pick
// loop at the next scripted cursor position, then back to the command.
// Tests that need the real selection links restore them.
void scripted_pick() {
  CMDSTA.link = ADCOM.select_kind == 1 ? LINK_PICK_AT_CROSSHAIR : LINK_SELECT_ENTITIES;
  Prompt36 prompt("Select");
  const std::int32_t offset = ADCOM.select_list_offset, wanted = ADCOM.select_wanted;
  const bool listed = wanted > 1 && offset >= 2;
  if (listed && pick_cursor.size() > 1) {
    scripted_list_pick(prompt, offset, wanted);
  } else if (listed) {
    next_pick_cursor();
    if (std::int32_t* entry = id_entry(offset + 1)) *entry = wanted;
    ig09(prompt, offset + 2);
  } else {
    next_pick_cursor();
    ig09(prompt, 0);
  }
  transfer_to_link(CMDSTA.previous_link);
}

// The display pass of a new entity goes straight back to the command.
void display_pass() { transfer_to_link(CMDSTA.return_link); }

void operations_menu() {
  menu_reached = true;
  clink(LINK_END);
}

}  // namespace

void ConstructFixture::SetUp() {
  SelectFixture::SetUp();
  for (const std::int32_t n : {LINK_OPERATIONS_MENU, LINK_SELECT_ENTITIES, LINK_PICK_AT_CROSSHAIR, LINK_PASS_R})
    keep_link(n);
  set_link_entry(LINK_OPERATIONS_MENU, operations_menu);
  set_link_entry(LINK_SELECT_ENTITIES, scripted_pick);
  set_link_entry(LINK_PICK_AT_CROSSHAIR, scripted_pick);
  set_link_entry(LINK_PASS_R, display_pass);
  ICNTL.dialog_mode = 0;
  ICNTL.batch_state = 0;
  ICNTL.prompt_area_erased = 0;
  ASSERT_TRUE(start_console_in(box_.path()));
  eg02(0);
  CMDSTA.skip_selected = 0;
  CMDSTA.pick_exclude = 0;
  CMDSTA.modal_bits = 0;
  CMDSTA.witness_extension = 0;
  CMDSTA.display_mode = 0;
  CMDSTA.repeat_mode = 2;
  CMDSTA.modify_mode = 0;
  CMDSTA.force_repeat = 0;
  CMDSTA.force_select_menu = 0;
  CMDSTA.work_depth = 0;
  CMDSTA.rad_to_deg = 57.29578f;
  CMDSTA.polar_angle = 0;
  CMDSTA.polar_distance = 0;
  CMDSTA.last_radius = 0;
  std::fill(std::begin(CMDSTA.last_delta), std::end(CMDSTA.last_delta), 0.0f);
  SYSMOD.pick_members_only = 0;
  SYSMOD.position_key = 0;
  SYSMOD.pick_preset = 0;
  SYSMOD.pick_resume = 0;
  SYSMOD.grid_on = 0;
  ATTMOD.grid_snap_mode = 0;
  ATTMOD.implicit_point_mode = 0;
  DSPSTA.walk_all = 0;
  implicit_point_slots = ImplicitPointSlots{};
  menu_reached = false;
  pick_cursor.clear();
}

void ConstructFixture::TearDown() {
  (void)units::close_unit(5);  // not open is not an error
  (void)units::close_unit(6);
  reset_console_keys();
  pick_cursor.clear();
  SelectFixture::TearDown();
}

void ConstructFixture::run(std::int32_t link, std::int32_t item, const std::string& keys,
                           std::vector<std::pair<std::int32_t, std::int32_t>> picks) {
  ASSERT_TRUE(type_console_lines(box_.path() / "keys.txt", {keys}));
  pick_cursor.assign(picks.begin(), picks.end());
  if (!picks.empty()) put_cursor(picks.front().first, picks.front().second);
  menu_reached = false;
  // Position input starts from the waiting command's own link and step.
  if (link != LINK_POSITION_INPUT) {
    CMDSTA.sub_item = item;
    CMDSTA.step = 1;
    CMDSTA.link = link;
    CMDSTA.previous_link = 0;
  }
  if (link == 55) CMDSTA.next_link = 56;
  clink(link);
}

void ConstructFixture::resume(std::int32_t link, const std::string& keys, std::pair<std::int32_t, std::int32_t> cursor,
                              std::vector<std::pair<std::int32_t, std::int32_t>> picks) {
  ASSERT_TRUE(type_console_lines(box_.path() / "keys.txt", {keys}));
  pick_cursor.assign(picks.begin(), picks.end());
  put_cursor(cursor.first, cursor.second);
  clink(link);
}

std::vector<std::int32_t> ConstructFixture::entities_of(std::int32_t type) {
  std::vector<std::int32_t> out;
  // Subordinate entities (the temporary implicit points) count too.
  const std::int32_t walk_all = DSPSTA.walk_all;
  DSPSTA.walk_all = 1;
  const std::vector<std::int32_t> ids = walk(eu01a);
  DSPSTA.walk_all = walk_all;
  for (const std::int32_t id : ids) {
    eu02(id);
    if (ENTHDR.entity_type == type) out.push_back(id);
  }
  return out;
}

std::string ConstructFixture::console() {
  units::flush_all_units();
  return testsupport::read_file(box_.path() / "console.txt");
}

void ConstructFixture::use_real_selection_links() {
  for (const auto& [n, entry] : saved_links_)
    if (n == LINK_SELECT_ENTITIES || n == LINK_PICK_AT_CROSSHAIR) set_link_entry(n, entry);
  start_selection_request_words();
  prompt_layout() = saved_prompt_layout();
}

bool ConstructFixture::ended() const { return menu_reached; }
