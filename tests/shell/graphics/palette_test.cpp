// The palette model, the engine's colour mapping and the drawing modes.
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"
#include "engine/window/window_events.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t BLACK = 0x000000;

TEST(PaletteModelTest, SchemesSetTheBackgroundAndItsComplement) {
  struct Case {
    int scheme;
    std::uint32_t colour0, colour1, colour8, colour9, complement;
  };
  const Case cases[] = {
      {0, BLACK, WHITE, WHITE, BLACK, WHITE}, {1, WHITE, BLACK, BLACK, WHITE, BLACK},
      {4, BLACK, WHITE, WHITE, BLACK, WHITE}, {2, BLACK, WHITE, WHITE, WHITE, WHITE},
      {3, WHITE, BLACK, BLACK, BLACK, BLACK},
  };
  for (const Case& c : cases) {
    PaletteModel model;
    model.reset(32);
    model.fill_scheme(c.scheme);
    SCOPED_TRACE(c.scheme);
    EXPECT_EQ(model.entry_count(), 256);
    EXPECT_EQ(model.rgb(32), c.colour0);
    EXPECT_EQ(model.engine_rgb(1), c.colour1);
    EXPECT_EQ(model.engine_rgb(8), c.colour8);
    EXPECT_EQ(model.engine_rgb(9), c.colour9);
    EXPECT_EQ(model.rgb(223), c.complement);
    EXPECT_EQ(model.entry(32).flags, PALETTE_NO_COLLAPSE);
  }
}

TEST(PaletteModelTest, SchemeOneKeepsTheOtherDefaultColours) {
  PaletteModel model;
  model.reset(32);
  model.fill_scheme(1);
  EXPECT_EQ(model.engine_rgb(14), 0xE600B4u);
  EXPECT_EQ(model.engine_rgb(26), 0x969696u);
  EXPECT_EQ(model.engine_rgb(10), WHITE);
  EXPECT_EQ(model.engine_rgb(12), BLACK);
}

TEST(PaletteModelTest, UnknownSchemeKeepsTheEngineColours) {
  PaletteModel model;
  model.reset(32);
  model.fill_scheme(1);
  model.fill_scheme(7);
  EXPECT_EQ(model.engine_rgb(0), WHITE);
  EXPECT_EQ(model.engine_rgb(1), BLACK);
}

TEST(PaletteModelTest, WithoutAPaletteBaseTheTableHoldsTheEngineColoursOnly) {
  PaletteModel model;
  model.reset(0);
  model.fill_scheme(0);
  EXPECT_EQ(model.entry_count(), 27);
  EXPECT_EQ(model.rgb(3), 0x0000FFu);
  EXPECT_EQ(model.rgb(27), BLACK);  // outside the table
}

TEST(PaletteModelTest, LoadReadAndNudge) {
  PaletteModel model;
  model.reset(32);
  model.fill_scheme(0);
  std::int32_t words[ENGINE_COLOURS];
  model.read_colours(words);
  words[0] = 0x102030;
  words[5] = 0xFF0080;
  model.load_colours(words);
  std::int32_t back[ENGINE_COLOURS];
  model.read_colours(back);
  EXPECT_EQ(back[0], 0x102030);
  EXPECT_EQ(back[5], 0xFF0080);
  EXPECT_EQ(model.rgb(223), 0xEFDFCFu);  // complement of colour 0

  EXPECT_TRUE(model.nudge(0, 5));  // red already at 255
  EXPECT_EQ(model.engine_rgb(5), 0xFF0080u);
  EXPECT_TRUE(model.nudge(3, 5));  // green already at 0
  EXPECT_EQ(model.engine_rgb(5), 0xFF0080u);
  EXPECT_TRUE(model.nudge(5, 5));
  EXPECT_EQ(model.engine_rgb(5), 0xFF007Fu);
  EXPECT_FALSE(model.nudge(6, 5));
  EXPECT_FALSE(model.nudge(0, 27));
  EXPECT_FALSE(model.nudge(0, -1));
}

TEST(PaletteModelTest, BitMaskShowsTheIndexColourOnTheBackground) {
  PaletteModel model;
  model.reset(32);
  model.fill_scheme(1);
  // On a white background the exclusive-or echo of index 8 shows colour 8 (black).
  EXPECT_EQ(model.rgb(32) ^ model.bit_mask_rgb(8), model.engine_rgb(8));
  EXPECT_EQ(model.rgb(32) ^ model.bit_mask_rgb(15), model.engine_rgb(15));
  EXPECT_EQ(model.bit_mask_rgb(-1), 0u);
  EXPECT_EQ(model.bit_mask_rgb(256), 0u);
}

TEST(ColourMappingTest, EngineColoursMapToPaletteOffsets) {
  const std::int32_t saved_base = palette_base;
  palette_base = 32;
  SYSMOD = SysmodBlock{};
  const std::int32_t expected[] = {33, 39, 36, 35, 34, 38, 37, 32, 40, 41, 58};
  const std::int32_t colours[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 26};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(drawing_colour_index(colours[i]), expected[i]) << colours[i];
  palette_base = saved_base;
}

TEST(ColourMappingTest, GridColourSevenDrawsInIndex24OnTheGreyGrid) {
  const std::int32_t saved_base = palette_base;
  palette_base = 32;
  struct Case {
    std::int32_t grid, grid_type, grid_state, index;
  };
  const Case cases[] = {
      {1, 3, 0, 24}, {1, 3, 2, 24}, {1, 3, 4, 32}, {0, 3, 0, 32}, {1, 2, 0, 32},
  };
  for (const Case& c : cases) {
    SYSMOD.grid_on = c.grid;
    SYSMOD.grid_display = c.grid_type;
    SYSMOD.grid_state = c.grid_state;
    EXPECT_EQ(drawing_colour_index(7), c.index) << c.grid << c.grid_type << c.grid_state;
    EXPECT_EQ(drawing_colour_index(1), 39);
  }
  SYSMOD = SysmodBlock{};
  palette_base = saved_base;
}

TEST(ColourRefTest, PaletteDevicesAnswerPaletteIndexes) {
  const std::int32_t saved = palette_device;
  std::uint32_t ref = 0;
  palette_device = 1;
  get_colour_ref(40, ref);
  EXPECT_EQ(ref, 0x01000028u);
  EXPECT_EQ(colour_ref_rgb(ref), shown_palette().rgb(40));
  palette_device = 0;
  get_colour_ref(palette_table().base() + 3, ref);
  EXPECT_EQ(colour_ref_rgb(ref), palette_table().engine_rgb(3));
  palette_device = saved;
}

class PaletteDeviceTest : public DeviceTest {};

TEST_F(PaletteDeviceTest, SchemeOneGivesAWhiteBackground) {
  init_palette_scheme(1);
  EXPECT_EQ(shown_palette().rgb(palette_base), WHITE);
  EXPECT_EQ(engine_colour(0), WHITE);
  fill_rectangle(1, 0, 0, 10, 10);
  EXPECT_EQ(pixel(5, 5), WHITE);
}

TEST_F(PaletteDeviceTest, PaletteEditChangesWhatIsDrawnNextAndAsksForARepaint) {
  set_drawing_colour(3);  // blue
  std::int32_t x[] = {10, 50}, y[] = {100, 100};
  draw_polyline(x, y, 1);
  EXPECT_EQ(pixel(20, HEIGHT - 100), 0x0000FFu);
  ASSERT_FALSE(window_event_waiting());

  std::int32_t words[ENGINE_COLOURS];
  read_palette_colours(words);
  words[3] = 0x123456;
  load_palette_colours(words);

  WindowEvent event;
  ASSERT_TRUE(take_window_event(event));
  EXPECT_EQ(event.code, EVENT_CODE_REDRAW);
  EXPECT_FALSE(window_event_waiting());
  // Pixels drawn before keep their colour until the window is drawn again.
  EXPECT_EQ(pixel(20, HEIGHT - 100), 0x0000FFu);
  // The palette change rebuilt the pens: the colour is set again.
  set_drawing_colour(3);
  std::int32_t y2[] = {80, 80};
  draw_polyline(x, y2, 1);
  EXPECT_EQ(pixel(20, HEIGHT - 80), 0x123456u);

  nudge_palette_colour(0, 3);
  EXPECT_EQ(palette_table().engine_rgb(3), 0x133456u);
  EXPECT_TRUE(take_window_event(event));
}

TEST_F(PaletteDeviceTest, APaletteChangeBringsBackTheDefaultModeObjects) {
  set_line_width(3);
  set_copy_or_xor(0);
  init_palette_scheme(0);
  EXPECT_EQ(drawing_mode, MODE_GEOMETRY);
  EXPECT_EQ(window_context.pen.width, 0);
  EXPECT_EQ(window_context.rop, RasterOp::Copy);
  EXPECT_EQ(window_context.pen.colour, DeviceColour::index(palette_base + 1));
}

TEST(PaletteWithoutWindowTest, UnsetPaletteIsReportedAndTheRunGoesOn) {
  BoxRecorder boxes;
  ICNTL = IcntlBlock{};
  std::int32_t words[ENGINE_COLOURS];
  read_palette_colours(words);
  words[2] = 0x445566;
  load_palette_colours(words);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Unable to Set Palette!");
  EXPECT_EQ(boxes.boxes[0].caption, "CAD Vek");
  EXPECT_EQ(boxes.boxes[0].kind, LayerBox::Error);
  std::int32_t back[ENGINE_COLOURS];
  read_palette_colours(back);
  EXPECT_EQ(back[2], 0x445566);

  // Without a display there is nothing to set and nothing to report.
  ICNTL.no_display = 1;
  load_palette_colours(words);
  EXPECT_EQ(boxes.boxes.size(), 1u);
  ICNTL = IcntlBlock{};
}

class ModesTest : public DeviceTest {};

TEST_F(ModesTest, ColourSetDuringExclusiveOrDrawsWhenCopyComesBack) {
  set_copy_or_xor(0);
  EXPECT_EQ(window_context.rop, RasterOp::Xor);
  EXPECT_EQ(window_context.pen.colour, DeviceColour::index(8));
  set_drawing_colour(3);
  EXPECT_EQ(window_context.pen.colour, DeviceColour::index(8));
  EXPECT_EQ(window_context.brush, DeviceColour::index(palette_base + 3));
  set_copy_or_xor(1);
  EXPECT_EQ(window_context.rop, RasterOp::Copy);
  EXPECT_EQ(window_context.pen.colour, DeviceColour::index(palette_base + 3));
  // Copy asked again: the pen keeps its colour.
  set_copy_or_xor(1);
  EXPECT_EQ(window_context.pen.colour, DeviceColour::index(palette_base + 3));
}

TEST_F(ModesTest, SetterOfAnotherModeWaitsForItsSelection) {
  select_second_pen_mode();
  const DevicePen second = window_context.pen;
  set_highlight_colour(14);
  EXPECT_EQ(window_context.pen, second);
  set_line_width(2);
  EXPECT_EQ(window_context.pen, second);
  select_highlight_mode();
  EXPECT_EQ(window_context.pen.colour, DeviceColour::index(14));
  EXPECT_EQ(window_context.rop, RasterOp::Xor);
  select_geometry_mode();
  EXPECT_EQ(window_context.pen.width, 3);
}

TEST_F(ModesTest, MonochromeDisplaysIgnoreColourSetters) {
  colour_mode = 1;
  const ModeObjects before = mode_objects;
  set_highlight_colour(14);
  set_fill_style(8);
  set_text_colour(5);
  EXPECT_EQ(mode_objects.highlight_index, before.highlight_index);
  EXPECT_EQ(mode_objects.fill_pattern_word, 0);
  EXPECT_EQ(mode_objects.text_colour, before.text_colour);
  colour_mode = 8;
}

TEST_F(ModesTest, ModeTableStates) {
  set_viewport_clip(10, 20, 100, 50);
  struct Case {
    void (*select)();
    std::int32_t mode;
    RasterOp rop;
    bool opaque;
    std::optional<ClipRect> clip;
  };
  const ClipRect whole{0, 0, WIDTH, HEIGHT};
  const ClipRect viewport{10, 20, 100, 50};
  const Case cases[] = {
      {select_geometry_mode, 1, RasterOp::Copy, false, viewport},
      {select_second_pen_mode, 2, RasterOp::Copy, false, whole},
      {select_highlight_mode, 3, RasterOp::Xor, true, whole},
      {select_fill_mode, 4, RasterOp::Copy, true, whole},
      {select_crosshair_mode, 5, RasterOp::Xor, true, viewport},
      {select_prompt_text_mode, 6, RasterOp::Copy, true, ClipRect{0, 0, WIDTH - 7, HEIGHT}},
      {select_text_mode, 7, RasterOp::Copy, true, whole},
      {select_text_mode_b, 8, RasterOp::Copy, true, whole},
  };
  for (const Case& c : cases) {
    c.select();
    EXPECT_EQ(drawing_mode, c.mode);
    EXPECT_EQ(window_context.rop, c.rop) << c.mode;
    EXPECT_EQ(window_context.opaque, c.opaque) << c.mode;
    EXPECT_EQ(window_context.clip, c.clip) << c.mode;
  }
  // The geometry, second-pen, highlight and fill modes draw with their own
  // pen and brush over the black background.
  const struct {
    void (*select)();
    const DevicePen* pen;
    const DeviceColour* brush;
  } objects[] = {
      {select_geometry_mode, &mode_objects.geometry_pen, &mode_objects.geometry_brush},
      {select_second_pen_mode, &mode_objects.second_pen, &mode_objects.second_brush},
      {select_highlight_mode, &mode_objects.highlight_pen, &mode_objects.highlight_brush},
      {select_fill_mode, &mode_objects.fill_pen, &mode_objects.fill_brush},
  };
  set_line_width(2);  // the geometry and second pens apart from the others
  set_second_pen_width(4);
  for (const auto& o : objects) {
    o.select();
    EXPECT_EQ(window_context.pen, *o.pen) << drawing_mode;
    EXPECT_EQ(window_context.brush, *o.brush) << drawing_mode;
    EXPECT_EQ(window_context.background, DeviceColour::index(palette_base)) << drawing_mode;
  }
  select_text_mode_b();
  EXPECT_EQ(window_context.background, DeviceColour::index(palette_base + 24));
  select_prompt_text_mode();
  EXPECT_EQ(window_context.text_colour, DeviceColour::index(palette_base + 11));
  EXPECT_EQ(window_context.background, DeviceColour::index(palette_base + 10));
}

}  // namespace
