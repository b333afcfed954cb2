// The add-on menu tests' drawing, screen, console and link runs.
#include "tests/addon/addon_menu_fixture.h"

#include <algorithm>

#include "addon/addon_settings.h"
#include "engine/exec/engine_main.h"
#include "engine/prompt/console_keys.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "platform/settings/settings_store.h"
#include "platform/units/units.h"
#include "tests/engine/prompt/console_typing.h"
#include "tests/support/test_paths.h"

void AddonMenuFixture::SetUp() {
  ZovFixture::SetUp();
  saved_links_.save();
  // The screen: 10 pixels a unit, the model origin at pixel (100, 100).
  const float pixel_to_view[4] = {0.1f, -10, 0.1f, -10};
  std::copy(pixel_to_view, pixel_to_view + 4, VIEWST.pixel_to_view);
  const float world_to_pixel[8] = {10, 0, 0, 100, 0, 10, 0, 100};
  std::copy(world_to_pixel, world_to_pixel + 8, VIEWST.world_to_pixel);
  VIEWST.screen_min[0] = VIEWST.screen_min[1] = 0;
  VIEWST.screen_max[0] = 1000;
  VIEWST.screen_max[1] = 800;
  // The console, and a return to the menu that never repaints.
  ICNTL.dialog_mode = 0;
  CMDSTA.redraw_request = -3;
  ASSERT_TRUE(start_console_in(dir_.path()));
  type_lines({});
  // The format folder is a setting; no environment variable names it.
  env_.set("XDG_CONFIG_HOME", file("config").string());
  env_.unset("CADFORMATPATH");
  ASSERT_TRUE(
      settings::write_user_value(ADDON_SETTINGS_SECTION, addon_folder_entry(AddonFolder::FORMAT_HOME), format_home()));
  read_addon_path_variables();
}

void AddonMenuFixture::TearDown() {
  saved_links_.restore();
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
  CMDSTA.link = link;
  return run_link_with_stops(link, operation);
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
