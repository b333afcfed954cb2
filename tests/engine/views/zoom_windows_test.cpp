// The named zoom windows: deleting one closes the gap, keeping the others'
// names, views and boxes in order; an eleventh name is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/exec/block_icntl.h"
#include "engine/exec/link_numbers.h"
#include "engine/store/saved_state.h"
#include "engine/views/zoom_windows.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

ZoomWindow named(const std::string& name, std::int32_t view, float x) {
  ZoomWindow w{};
  std::memset(w.name, ' ', sizeof w.name);
  std::memcpy(w.name, name.data(), name.size());
  w.view = view;
  w.box[0] = x;
  w.box[1] = 0;
  w.box[2] = x + 1;
  w.box[3] = 1;
  return w;
}

std::string name_of(const ZoomWindow& w) {
  std::string s(w.name, sizeof w.name);
  return s.substr(0, s.find(' '));
}

TEST(ZoomWindows, DeletingTheThirdOfFiveLeavesTheOthersInOrder) {
  struct Case {
    std::int32_t deleted;
    std::int32_t count_after;
    const char* names_after;
  };
  const Case cases[] = {
      {3, 4, "A B D E"}, {1, 4, "B C D E"}, {5, 4, "A B C D"}, {0, 5, "A B C D E"}, {6, 5, "A B C D E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleted);
    SYSMOD.zoom_window_table = ZoomWindowTable{};
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (int k = 0; k < 5; ++k) SYSMOD.zoom_window_table.windows[k] = named(names[k], k + 1, 10.0f * k);
    SYSMOD.zoom_window_table.count = 5;
    delete_zoom_window(c.deleted);
    EXPECT_EQ(SYSMOD.zoom_window_table.count, c.count_after);
    std::string got;
    for (int k = 0; k < SYSMOD.zoom_window_table.count; ++k) {
      const ZoomWindow& w = SYSMOD.zoom_window_table.windows[k];
      if (!got.empty()) got += ' ';
      got += name_of(w);
      // Each window keeps the view and box it was defined with.
      const int original = name_of(w)[0] - 'A';
      EXPECT_EQ(w.view, original + 1);
      EXPECT_FLOAT_EQ(w.box[0], 10.0f * original);
      EXPECT_FLOAT_EQ(w.box[2], 10.0f * original + 1);
    }
    EXPECT_EQ(got, c.names_after);
  }
  SYSMOD.zoom_window_table = ZoomWindowTable{};
}

class ZoomWindowCommand : public CommandFixture {};

TEST_F(ZoomWindowCommand, WithTenWindowsANewNameGivesTheLimitMessage) {
  SYSMOD.zoom_window_table = ZoomWindowTable{};
  for (int k = 0; k < MAX_ZOOM_WINDOWS; ++k) SYSMOD.zoom_window_table.windows[k] = named("W" + std::to_string(k), 1, 1);
  SYSMOD.zoom_window_table.count = MAX_ZOOM_WINDOWS;
  ICNTL.dialog_mode = 0;
  // Define Zoom Window(s) (item 12, '@'); Key In New Window Name is item 13
  // ('#') after the ten names and the two other choices.
  type_lines({"@", "#", "<", "[", "[", "["});
  run_link(LINK_ZOOM_DEPTH, false);
  bool shown = false;
  for (const std::string& l : console_lines())
    shown = shown || l.find("No More Than 10 Zoom Windows") != std::string::npos;
  EXPECT_TRUE(shown);
  EXPECT_EQ(SYSMOD.zoom_window_table.count, MAX_ZOOM_WINDOWS);
  SYSMOD.zoom_window_table = ZoomWindowTable{};
}

}  // namespace
