// The add-on menu tests' drawing, screen, console and link runs.
#include "tests/addon/addon_menu_fixture.h"

#include <algorithm>
#include <array>
#include <utility>

#include "addon/addon_settings.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/link_table.h"
#include "engine/prompt/console_keys.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "platform/settings/settings_store.h"
#include "platform/units/units.h"
#include "tests/engine/prompt/console_typing.h"
#include "tests/support/test_paths.h"

namespace {

std::int32_t reached_link = -1;
std::int32_t link_word_at_stop = 0;
std::int32_t step_word_at_stop = 0;
void (*operation_to_run)() = nullptr;
std::int32_t operation_link = 0;
bool operation_entered = false;

void run_operation_once() {
  if (!operation_entered) {
    operation_entered = true;
    operation_to_run();
    return;
  }
  reached_link = operation_link;
  link_word_at_stop = CMDSTA.link;
  step_word_at_stop = CMDSTA.step;
  clink(LINK_END);
}

template <int N>
void stop_at() {
  reached_link = N;
  link_word_at_stop = CMDSTA.link;
  step_word_at_stop = CMDSTA.step;
  clink(LINK_END);
}

template <std::size_t... I>
constexpr std::array<LinkEntry, sizeof...(I)> make_stops(std::index_sequence<I...>) {
  return {&stop_at<static_cast<int>(I)>...};
}
constexpr auto STOPS = make_stops(std::make_index_sequence<LINK_LAST + 1>{});

}  // namespace

void AddonMenuFixture::SetUp() {
  ZovFixture::SetUp();
  for (std::int32_t n = 0; n <= LINK_LAST; ++n) saved_entries_.push_back(link_table[n - LINK_FIRST]);
  // The screen: 10 pixels a unit, the model origin at pixel (100, 100).
  const float pixel_to_view[4] = {0.1f, -10, 0.1f, -10};
  std::copy(pixel_to_view, pixel_to_view + 4, VIEWST.pixel_to_view);
  const float world_to_pixel[8] = {10, 0, 0, 100, 0, 10, 0, 100};
  std::copy(world_to_pixel, world_to_pixel + 8, VIEWST.world_to_pixel);
  VIEWST.screen_min[0] = VIEWST.screen_min[1] = 0;
  VIEWST.screen_max[0] = 1000;
  VIEWST.screen_max[1] = 800;
  VIEWST.window_height = 600;
  // The console, and a return to the menu that never repaints.
  ICNTL.no_display = 1;
  ICNTL.dialog_mode = 0;
  CMDSTA.redraw_request = -3;
  build_prompt_layout(7, 9);
  prompt_layout() = saved_prompt_layout();
  reset_console_keys();
  reset_menu_cache();
  engine_startup.cad_home = dir_.str() + "/";
  (void)units::close_unit(6);  // not open is not an error
  units::OpenSpec spec;
  spec.file = file("console.txt").string();
  spec.status = units::Status::Replace;
  ASSERT_EQ(units::open_unit(6, spec), 0);
  type_lines({});
  // The format folder is a setting; no environment variable names it.
  env_.set("XDG_CONFIG_HOME", file("config").string());
  env_.unset("CADFORMATPATH");
  ASSERT_TRUE(
      settings::write_user_value(ADDON_SETTINGS_SECTION, addon_folder_entry(AddonFolder::FORMAT_HOME), format_home()));
  read_addon_path_variables();
}

void AddonMenuFixture::TearDown() {
  for (std::int32_t n = 0; n <= LINK_LAST; ++n) set_link_entry(n, saved_entries_[static_cast<std::size_t>(n)]);
  (void)units::close_unit(5);  // not open is not an error
  (void)units::close_unit(6);
  reset_console_keys();
  ZovFixture::TearDown();
}

void AddonMenuFixture::type_lines(const std::vector<std::string>& lines) {
  ASSERT_TRUE(type_console_lines(file("keys.txt"), lines));
}

std::string AddonMenuFixture::console() {
  units::flush_all_units();
  return testsupport::read_file(file("console.txt"));
}

AddonRun AddonMenuFixture::run(void (*operation)(), const std::vector<std::string>& keys, std::int32_t link) {
  type_lines(keys);
  operation_to_run = operation;
  operation_link = link;
  operation_entered = false;
  for (std::int32_t m = 0; m <= LINK_LAST; ++m)
    set_link_entry(m, m == link ? run_operation_once : STOPS[static_cast<std::size_t>(m)]);
  reached_link = -1;
  CMDSTA.link = link;
  std::int32_t n = link;
  clink(n);
  return {reached_link, link_word_at_stop, step_word_at_stop};
}

void AddonMenuFixture::put_cursor(std::int32_t x, std::int32_t y) {
  CMDSTA.cursor_pixel[0] = x;
  CMDSTA.cursor_pixel[1] = y;
  EVTREC.x = static_cast<std::int16_t>(x);
  EVTREC.y = static_cast<std::int16_t>(VIEWST.window_height - y);
}

std::vector<std::int32_t> AddonMenuFixture::tagged(std::int32_t tag) {
  std::vector<std::int32_t> out;
  for (const std::int32_t id : entities())
    if (stored(id).tag == tag) out.push_back(id);
  return out;
}

std::vector<float> AddonMenuFixture::ends(std::int32_t line_id) {
  const Stored s = stored(line_id);
  return {s.reals[2], s.reals[3], s.reals[5], s.reals[6]};
}

std::string AddonMenuFixture::format_home() { return testsupport::test_data_dir() + "/addon"; }
