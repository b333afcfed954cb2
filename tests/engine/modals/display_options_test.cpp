// Display options and the palette editor: the screen-mode palettes, the
// banner and menu boxes for display types 17 and 18, the enlarged font
// given up by the menu-mouse mode, and the editor driven by queued events.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/exec/block_icntl.h"
#include "engine/modals/display_options.h"
#include "engine/modals/palette_editor.h"
#include "engine/store/drawing_file.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/window/device_palette.h"
#include "engine/window/layer_messages.h"
#include "engine/window/window_events.h"
#include "tests/engine/exec/command_fixture.h"
#include "tests/engine/store/store_fixture.h"

namespace {

constexpr std::int32_t WHITE = 0xFFFFFF;
constexpr std::int32_t INIT = char_word("INIT");

std::array<std::int32_t, 27> default_colours() {
  std::array<std::int32_t, 27> c{};
  for (int k = 0; k < 27; ++k) c[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(default_engine_colours[k]);
  return c;
}

TEST(ScreenModePalette, RefreshedMenusInReverseVideoAreBlackOnWhite) {
  std::array<std::int32_t, 27> c = default_colours();
  ASSERT_NE(c[1], 0);
  std::array<std::int32_t, 16> map{};
  const std::array<std::int32_t, 128> block{};
  screen_mode_palette(c, map, block, true, false);
  EXPECT_EQ(c[0], WHITE);
  EXPECT_EQ(c[1], 0);
  EXPECT_EQ(c[8], 0);
  EXPECT_EQ(c[15], 0);
  EXPECT_EQ(c[9], WHITE);
  // Black and white menus: boxes on white, their highlight and text black.
  EXPECT_EQ(c[10], WHITE);
  EXPECT_EQ(c[13], WHITE);
  EXPECT_EQ(c[11], 0);
  EXPECT_EQ(c[12], 0);
}

TEST(ScreenModePalette, NormalVideoWithoutAForegroundGetsWhiteOnBlack) {
  std::array<std::int32_t, 27> c = default_colours();
  c[0] = 0x123456;
  c[1] = 0;
  std::array<std::int32_t, 16> map{};
  const std::array<std::int32_t, 128> block{};
  screen_mode_palette(c, map, block, false, false);
  EXPECT_EQ(c[0], 0);  // system colours off: a black background
  EXPECT_EQ(c[1], WHITE);
  EXPECT_EQ(c[8], WHITE);
  EXPECT_EQ(c[15], WHITE);
  EXPECT_EQ(c[9], 0);
  EXPECT_EQ(c[10], 0);
  EXPECT_EQ(c[11], WHITE);
  // With the system colours the background stays.
  c = default_colours();
  c[0] = 0x123456;
  screen_mode_palette(c, map, block, false, true);
  EXPECT_EQ(c[0], 0x123456);
}

TEST(ScreenModePalette, AKeptBlockGivesTheSystemColoursAndTheMapTheRest) {
  std::array<std::int32_t, 128> block{};
  for (int w = 29; w <= 36; ++w) block[static_cast<std::size_t>(w - 1)] = 0x010000 * w;
  block[37 - 1] = INIT;
  std::array<std::int32_t, 16> map{};
  for (int k = 0; k < 16; ++k) map[static_cast<std::size_t>(k)] = 0x100 * (k + 1);
  map[0] = 0x999999;  // lighter than word 2: exchanged in normal video
  map[1] = 0x000011;
  std::array<std::int32_t, 27> c = default_colours();
  screen_mode_palette(c, map, block, false, true);
  EXPECT_EQ(map[0], 0x000011);
  EXPECT_EQ(map[1], 0x999999);
  EXPECT_EQ(c[0], 0x000011);
  EXPECT_EQ(c[1], 0x999999);
  EXPECT_EQ(c[8], 0x010000 * 29);
  EXPECT_EQ(c[14], 0x010000 * 35);
  EXPECT_EQ(c[16], 0x900);  // map word 9
  EXPECT_EQ(c[23], 0x1000);  // map word 16
  // Reverse video keeps the lighter first.
  map[0] = 0x999999;
  map[1] = 0x000011;
  c = default_colours();
  screen_mode_palette(c, map, block, true, true);
  EXPECT_EQ(map[0], 0x999999);
}

TEST(BannerBoxes, Type17CountsFromTheWindowTopAndType18FromItsBottom) {
  // A window 768 high, cells of 8 by 16, descent 4, the question column's
  // top at 736 and its x at 4.
  const BannerBoxes a = banner_boxes(768, 8, 16, 4, 17, 7, true, 736, 4, 300);
  EXPECT_EQ(a.row_origin, 768 + 4 + 1 - 736);
  EXPECT_EQ(a.row_height, 16);
  EXPECT_EQ(a.row_end, 4 + 36 * 8);
  EXPECT_EQ(a.banner_top, 702);  // 768 - (57.6 + 8)
  EXPECT_EQ(a.line_base[0], 731);  // 768 - 40.8 + 4
  EXPECT_EQ(a.line_top[0], 715);
  EXPECT_EQ(a.line_base[1], 758);  // 768 - 13.6 + 4
  EXPECT_EQ(a.line_top[1], 742);
  EXPECT_EQ(a.separator, 721);  // 768 - 46.4
  EXPECT_EQ(a.text_row, 743);  // 768 - 30.4 + 6
  EXPECT_EQ(a.indent, 13);

  const BannerBoxes b = banner_boxes(768, 8, 16, 4, 18, 7, true, 736, 4, 300);
  EXPECT_EQ(b.row_origin, 736 - 16 - 2);
  EXPECT_EQ(b.banner_top, 65);  // 57.6 + 8
  EXPECT_EQ(b.line_top[0], 37);  // 40.8 - 3
  EXPECT_EQ(b.line_base[0], 53);
  EXPECT_EQ(b.line_top[1], 10);  // 13.6 - 3
  EXPECT_EQ(b.line_base[1], 26);
  EXPECT_EQ(b.text_row, 26);  // 30.4 - 4
  EXPECT_EQ(b.separator, 48);  // 46.4 + 2

  // A descent of 2 adds no pixel.
  EXPECT_EQ(banner_boxes(768, 8, 16, 2, 17, 7, false, 736, 4, 300).row_origin, 768 + 2 - 736);
}

TEST(BannerBoxes, MenuMouseBoxesAndTheirSmallerBanner) {
  const BannerBoxes a = banner_boxes(768, 8, 16, 4, 17, 9, true, 736, 4, 300);
  // b = 768 - (0.8 x 3.6 x 16 + 11) = 710.92, taken as 710.
  EXPECT_EQ(a.box_rows[0][0], 710 - 336 + 1);
  EXPECT_EQ(a.box_rows[0][1], 710 - 288 - 1);
  EXPECT_EQ(a.box_rows[5][0], 710 - 56 + 1);
  EXPECT_EQ(a.box_rows[5][1], 710 - 8 - 1);
  EXPECT_EQ(a.box_columns[0][0], 5);
  EXPECT_EQ(a.box_columns[0][1], 91);
  EXPECT_EQ(a.box_columns[1][0], 101);
  EXPECT_EQ(a.box_columns[2][1], 283);
  EXPECT_EQ(a.row_end, 299);  // the graphics area's left edge - 1
  EXPECT_EQ(a.banner_top, 713);  // s = 16 / 1.23: 768 - (46.83 + 8)
  const BannerBoxes b = banner_boxes(768, 8, 16, 4, 18, 9, false, 736, 4, 300);
  // b = 57.08, taken as 57; the bands run upwards.
  EXPECT_EQ(b.box_rows[0][0], 57 + 288 + 1);
  EXPECT_EQ(b.box_rows[0][1], 57 + 336 - 1);
  EXPECT_EQ(b.banner_top, 0);  // no banner
}

// ---- The palette editor ----

TEST(PaletteKeys, NumberKeysStepOneUnitWithinZeroTo255) {
  struct Case {
    std::int32_t code;
    std::int32_t before[3];
    PaletteAction action;
    std::int32_t operation;
    std::int32_t after[3];
  } cases[] = {
      {'1', {10, 10, 10}, PaletteAction::STEPPED, 1, {9, 10, 10}},
      {'2', {10, 10, 10}, PaletteAction::STEPPED, 0, {11, 10, 10}},
      {'4', {10, 10, 10}, PaletteAction::STEPPED, 2, {10, 11, 10}},
      {'5', {10, 10, 10}, PaletteAction::STEPPED, 5, {10, 10, 9}},
      {'2', {255, 0, 0}, PaletteAction::IGNORED, -1, {255, 0, 0}},  // no 256
      {'3', {0, 0, 0}, PaletteAction::IGNORED, -1, {0, 0, 0}},  // no -1
      {'7', {1, 1, 1}, PaletteAction::IGNORED, -1, {1, 1, 1}},
      {'[', {1, 1, 1}, PaletteAction::CANCEL, -1, {1, 1, 1}},
      {0x7F21, {1, 1, 1}, PaletteAction::CANCEL, -1, {1, 1, 1}},
      {']', {1, 1, 1}, PaletteAction::SAVE, -1, {1, 1, 1}},
      {0x7F22, {1, 1, 1}, PaletteAction::SAVE, -1, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::int32_t rgb[3] = {c.before[0], c.before[1], c.before[2]};
    const PaletteKey k = palette_key(c.code, rgb, false);
    EXPECT_EQ(k.action, c.action);
    EXPECT_EQ(k.operation, c.operation);
    EXPECT_EQ(std::vector<std::int32_t>(rgb, rgb + 3), std::vector<std::int32_t>(c.after, c.after + 3));
  }
}

TEST(PaletteKeys, TheItemTableNamesEachItemsEntryAndSample) {
  EXPECT_EQ(palette_entry_of_item(1), 7);  // Red: entry 8
  EXPECT_EQ(palette_entry_of_item(15), 0);  // Background
  EXPECT_EQ(palette_entry_of_item(19), 8);  // Menu Text
  EXPECT_EQ(sample_colour_of_item(14), 23);
  EXPECT_EQ(palette_entry_of_item(0), -1);
  EXPECT_EQ(palette_entry_of_item(20), -1);
}

class PaletteEditor : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    saved_ = saved_state;
    no_display_ = ICNTL.no_display;
    system_colours_ = ICNTL.system_colours;
    ICNTL.no_display = 1;  // the palette is a table only
    ICNTL.display_depth = 8;
    read_palette_colours(before_);
    WindowEvent e;
    while (take_window_event(e)) {
    }
    const std::int32_t zero[128] = {};
    ASSERT_EQ(write_work_file_blocks(0, 128, zero), 0);
  }
  void TearDown() override {
    load_palette_colours(before_);
    saved_state = saved_;
    ICNTL.no_display = no_display_;
    ICNTL.system_colours = system_colours_;
    StoreFixture::TearDown();
  }
  static void keys(std::initializer_list<std::int32_t> codes) {
    for (std::int32_t c : codes) post_window_event(c, 0, 0);
  }
  static std::array<std::int32_t, 128> block() {
    std::array<std::int32_t, 128> b{};
    EXPECT_EQ(read_work_file_blocks(0, 128, b.data()), 0);
    return b;
  }
  static std::int32_t colour(int k) {
    std::int32_t p[ENGINE_COLOURS];
    read_palette_colours(p);
    return p[k];
  }
  SavedState saved_{};
  std::int32_t before_[ENGINE_COLOURS]{};
  std::int32_t no_display_ = 0, system_colours_ = 0;
};

TEST_F(PaletteEditor, ANearWhiteBackgroundNeverBecomesPureWhite) {
  ICNTL.system_colours = 1;
  std::int32_t p[ENGINE_COLOURS];
  read_palette_colours(p);
  p[0] = 0xFFFEFF;  // 255 + 254 + 255 = 764
  load_palette_colours(p);
  // Green down to 253, up to 254, then the up key and the right button are
  // passed over at 764; "]" saves.
  keys({'3', '4', '4', 0x7F22, ']'});
  std::int32_t item = 15;
  CMDSTA.key_status = 1;
  edit_palette(item);
  EXPECT_EQ(colour(0), 0xFFFEFF);
  EXPECT_EQ(CMDSTA.key_status, 1);
  const auto b = block();
  EXPECT_EQ(b[21 - 1], 0xFFFEFF);
  EXPECT_EQ(b[37 - 1], INIT);
}

// The palette the screen is drawn from holds every step made, whatever the
// display's depth: Cancel puts it back on every display.
TEST_F(PaletteEditor, CancelRestoresThePaletteAndStillWritesTheBlock) {
  for (const std::int32_t depth : {8, 24, 1}) {
    ICNTL.display_depth = depth;
    ICNTL.system_colours = 1;
    const std::int32_t red = colour(7);
    keys({'1', '1', '5', '['});
    std::int32_t item = 1;
    CMDSTA.key_status = 1;
    edit_palette(item);
    EXPECT_EQ(CMDSTA.key_status, 0);
    EXPECT_EQ(colour(7), red) << "depth " << depth;
    const auto b = block();
    EXPECT_EQ(b[37 - 1], INIT);
    EXPECT_EQ(b[28 - 1], red) << "depth " << depth;  // entry 8 in word 28
    EXPECT_EQ(b[66 - 1], colour(16));
    EXPECT_EQ(b[78 - 1], colour(23));
    EXPECT_EQ(SYSMOD.palette_low[7], red);
  }
}

TEST_F(PaletteEditor, ASaveWithoutAKeptBlockAndSystemColoursOffStoresTheDefaultBackground) {
  ICNTL.system_colours = 0;
  keys({'3', ']'});
  std::int32_t item = 7;  // Gold: entry 17
  const std::int32_t gold = colour(16);
  edit_palette(item);
  const auto b = block();
  EXPECT_EQ(b[21 - 1], 0x00A3FF);
  ASSERT_GT((gold >> 8) & 0xFF, 0);
  EXPECT_EQ(b[66 - 1], gold - 0x100);  // green down by one
  // A kept block keeps its own background.
  keys({']'});
  edit_palette(item);
  EXPECT_EQ(block()[21 - 1], 0x00A3FF);
}

TEST_F(PaletteEditor, MenuBoxColoursNeedTheSystemColoursAndAWhiteBackgroundIsNotEdited) {
  ICNTL.system_colours = 0;
  std::int32_t item = 16;
  edit_palette(item);
  EXPECT_NE(block()[37 - 1], INIT);  // no editor ran
  ICNTL.system_colours = 1;
  std::int32_t p[ENGINE_COLOURS];
  read_palette_colours(p);
  p[0] = WHITE;
  load_palette_colours(p);
  item = 15;
  edit_palette(item);
  EXPECT_NE(block()[37 - 1], INIT);
}

TEST_F(PaletteEditor, APaletteThatCannotBeSetIsReportedAndTheEditorGoesOn) {
  // A display but no palette object yet: the layer says so and the run goes
  // on; the block is still written.
  const bool had_palette = engine_palette_exists();
  if (had_palette) delete_engine_palette();
  ICNTL.no_display = 0;
  ICNTL.system_colours = 1;
  std::vector<std::string> shown;
  set_layer_box_handler([&shown](LayerBox, std::string_view text, std::string_view) {
    shown.emplace_back(text);
    return LayerAnswer::Ok;
  });
  keys({'1', '['});
  std::int32_t item = 2;
  edit_palette(item);
  set_layer_box_handler({});
  ICNTL.no_display = 1;
  if (had_palette) create_engine_palette();
  EXPECT_FALSE(shown.empty());
  for (const std::string& text : shown) EXPECT_EQ(text, "Unable to Set Palette!");
  EXPECT_EQ(block()[37 - 1], INIT);
}

// ---- Through System Modals ----

class DisplayOptionsLink : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    CMDSTA.menu_list_mode = 1;
    ICNTL.dialog_mode = 0;
    display_mode_ = CMDSTA.display_mode;
  }
  void TearDown() override {
    CMDSTA.display_mode = display_mode_;
    CommandFixture::TearDown();
  }
  std::int32_t display_mode_ = 0;
};

TEST_F(DisplayOptionsLink, MenuMouseModeGivesUpTheEnlargedFontAndStoresIt) {
  std::int32_t block[128] = {};
  block[65 - 1] = 1;
  block[61 - 1] = 7;
  ASSERT_EQ(write_work_file_blocks(0, 128, block), 0);
  SYSMOD.menu_font = 1;
  CMDSTA.display_mode = 7;
  // Menu Display, "Full Scceen - Menu-Mouse Selection".
  type_lines({"1", "3"});
  CMDSTA.step = 1;
  run_link(24, false);
  EXPECT_EQ(SYSMOD.menu_font, 0);
  EXPECT_EQ(CMDSTA.display_mode, 9);
  EXPECT_EQ(CMDSTA.menu_display, 1);
  ASSERT_EQ(read_work_file_blocks(0, 128, block), 0);
  EXPECT_EQ(block[65 - 1], 0);
  EXPECT_EQ(block[61 - 1], 9);
}

TEST_F(DisplayOptionsLink, OnAMonochromeDisplayTheColourItemsOnlyShowTheirMessage) {
  ICNTL.display_depth = 1;
  const std::int32_t colours = ICNTL.system_colours;
  // Menu Display, System Operation Colors On/Off: the message, a key, the
  // menu again; back to System Modals; leave.
  type_lines({"1", "6", "<", "[", "]"});
  CMDSTA.step = 1;
  run_link(24, false);
  EXPECT_EQ(ICNTL.system_colours, colours);
  const auto lines = console_lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("Monochrome Display") != std::string::npos; }));
}

}  // namespace
