// Text drawing: the road each text takes (device text, a font's drawer, a
// system face, Standard as the fallback), greeking, the arguments written
// back, and the lines of a system face.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/display/block_dspsta.h"
#include "engine/display/output_devices.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_fontnm.h"
#include "engine/text/block_txtmod.h"
#include "engine/text/text_drawing.h"

namespace {

constexpr float PI = 3.1415927f;

float radians(float degrees) { return degrees * PI / 180.0f; }

struct RoadCase {
  const char* what;
  std::int32_t font;
  std::int32_t output_target;
  std::int32_t device;
  bool in_view;
  float degrees;
  TextRoad road;
  std::int32_t font_used;
};

TEST(TextRoads, FontsDevicesAndFallbacks) {
  // Three table fonts: 11 a stroke file, 12 a Korean file, 13 a bitmap face;
  // with a fourth scale face for 14.
  const std::vector<std::int32_t> three = {0, 1, 11};
  const std::vector<std::int32_t> four = {0, 1, 11, 12};
  const std::vector<RoadCase> cases = {
      {"Standard", 0, 1, 0, true, 0, TextRoad::STANDARD, 0},
      {"slanted Standard", 1, 1, 0, true, 0, TextRoad::STANDARD, 1},
      {"Lefont", 3, 1, 0, true, 0, TextRoad::LEFONT, 3},
      {"Tefont", 4, 1, 0, true, 0, TextRoad::TEFONT, 4},
      {"Triplex", 6, 1, 0, true, 0, TextRoad::TRIPLEX, 6},
      {"Helvetica Bold", 8, 1, 0, true, 0, TextRoad::HELVETICA_BOLD, 8},
      {"Helvetica Regular", 9, 1, 0, true, 0, TextRoad::HELVETICA_REGULAR, 9},
      {"stroke file", 11, 1, 0, true, 0, TextRoad::STROKE_FILE, 11},
      {"Korean stroke file", 12, 1, 0, true, 0, TextRoad::STROKE_FILE, 12},
      {"bitmap face on the screen", 13, 1, 0, true, 0, TextRoad::TRUETYPE, 13},
      {"font past the table", 15, 1, 0, true, 0, TextRoad::STANDARD, 0},
      {"negative font", -3, 1, 0, true, 0, TextRoad::STANDARD, 0},
      {"bitmap face plotted to PostScript", 13, 2, DEVICE_POSTSCRIPT, true, 0, TextRoad::POSTSCRIPT_TEXT, 13},
      {"bitmap face plotted elsewhere", 13, 2, DEVICE_PLOT, true, 0, TextRoad::STANDARD, 0},
      {"bulk data", 9, 2, DEVICE_BULK_DATA, true, 33, TextRoad::BULK_DATA_TEXT, 9},
      {"MIF at 45 degrees is stroked", 0, 2, DEVICE_MIF, true, 45, TextRoad::STANDARD, 0},
      {"MIF at 90 degrees is a text line", 0, 2, DEVICE_MIF, true, 90, TextRoad::MIF_TEXT, 0},
      {"MIF at -90 degrees is stroked", 0, 2, DEVICE_MIF, true, -90, TextRoad::STANDARD, 0},
      {"MIF of another view is stroked", 0, 2, DEVICE_MIF, false, 90, TextRoad::STANDARD, 0},
      {"Interleaf at 180 degrees", 2, 2, DEVICE_INTERLEAF, false, 180, TextRoad::INTERLEAF_TEXT, 2},
      {"Interleaf at 30 degrees is stroked", 2, 2, DEVICE_INTERLEAF, true, 30, TextRoad::LEFONT, 2},
  };
  for (const RoadCase& c : cases) {
    TextRoadInput in;
    in.font = c.font;
    in.kinds = three;
    in.output_target = c.output_target;
    in.device = c.device;
    in.entity_in_view = c.in_view;
    in.angle = radians(c.degrees);
    in.height_pixels = 100.0f;
    const TextRoadChoice got = choose_text_road(in);
    EXPECT_EQ(got.road, c.road) << c.what;
    EXPECT_EQ(got.font, c.font_used) << c.what;
  }
  // A scale face only in the view that owns the entity, wherever it goes.
  TextRoadInput in;
  in.font = 14;
  in.kinds = four;
  in.height_pixels = 100.0f;
  for (const std::int32_t target : {1, 2}) {
    in.output_target = target;
    in.entity_in_view = true;
    EXPECT_EQ(choose_text_road(in).road, TextRoad::TRUETYPE) << target;
    in.entity_in_view = false;
    EXPECT_EQ(choose_text_road(in).road, TextRoad::STANDARD) << target;
    EXPECT_EQ(choose_text_road(in).font, 0) << target;
  }
}

TEST(TextRoads, DeviceTextTakesWholeDegreesAndTheSheetOrigin) {
  TextRoadInput in;
  in.output_target = 2;
  in.device = DEVICE_MIF;
  in.angle = radians(90);
  TextRoadChoice got = choose_text_road(in);
  EXPECT_TRUE(got.angle_in_degrees);
  EXPECT_EQ(got.degrees, 90);
  EXPECT_FALSE(got.map_origin);
  in.single_view = true;
  EXPECT_TRUE(choose_text_road(in).map_origin);
  // Word 1 of the parameter array set by the writer itself: stroked.
  in.ibcom_word_1 = 1;
  EXPECT_EQ(choose_text_road(in).road, TextRoad::STANDARD);
  // Interleaf in a single view: only the entity's own view, mapped.
  in = TextRoadInput{};
  in.output_target = 2;
  in.device = DEVICE_INTERLEAF;
  in.single_view = true;
  in.entity_in_view = false;
  EXPECT_EQ(choose_text_road(in).road, TextRoad::STANDARD);
  in.entity_in_view = true;
  got = choose_text_road(in);
  EXPECT_EQ(got.road, TextRoad::INTERLEAF_TEXT);
  EXPECT_TRUE(got.map_origin);
}

TEST(TextRoads, WholeDegreesRoundHalfUpThenTruncate) {
  const std::vector<std::pair<float, std::int32_t>> cases = {{0, 0},     {90, 90},    {45, 45},  {-90, -89},
                                                             {270, 270}, {89.6f, 90}, {-0.4f, 0}};
  for (const auto& [degrees, whole] : cases) EXPECT_EQ(text_angle_degrees(radians(degrees), PI), whole) << degrees;
}

TEST(TextRoads, SmallTextOnTheScreenIsGreeked) {
  // Minimum shown height 5 pixels (4 stored): 5.9 pixels is greeked, 6.0 drawn.
  const std::vector<std::tuple<float, std::int32_t, bool>> cases = {
      {5.9f, 1, true}, {6.0f, 1, false}, {0.0f, 1, true}, {5.9f, 2, false}};
  for (const auto& [pixels, target, greeked] : cases) {
    TextRoadInput in;
    in.min_text_pixels = 4;
    in.height_pixels = pixels;
    in.output_target = target;
    EXPECT_EQ(choose_text_road(in).greeked, greeked) << pixels << " target " << target;
  }
}

TEST(TrueTypeFaces, EscapementHeightAndJustification) {
  const float rad_to_deg = 57.29578f;
  const TrueTypeFace face = truetype_face(0.25f, radians(30), 40.0f, 1.1f, 0.8f, rad_to_deg);
  EXPECT_EQ(face.escapement, 300);
  EXPECT_EQ(face.height_pixels, 10);
  EXPECT_NEAR(face.spacing, 0.1f, 1e-6f);
  EXPECT_EQ(face.aspect, 0.8f);
  EXPECT_EQ(truetype_face(1.0f, 0.0f, 9.9f, 1.0f, 1.0f, rad_to_deg).height_pixels, 9);
  // 1 centre, 2 right, anything else left.
  const std::vector<std::pair<std::int32_t, float>> shares = {{0, 0.0f}, {1, 0.5f}, {2, 1.0f}, {3, 0.0f}, {-1, 0.0f}};
  for (const auto& [justification, share] : shares)
    EXPECT_EQ(truetype_justify_share(justification), share) << justification;
}

// ---- Through the entry and the system-face drawer ----

struct Point {
  float x, y;
  std::int32_t pen_down;
};

class Recorder : public StrokeObserver, public OutputDeviceObserver {
 public:
  std::vector<Point> points;
  struct Text {
    std::int32_t device;
    float x, y, z, angle;
    std::int32_t font;
  };
  std::vector<Text> texts;
  void on_point(const float (&p)[3], bool, std::int32_t pen_down) override {
    points.push_back({p[0], p[1], pen_down});
    DSPSTA.pen_down = 1;
  }
  void on_text(std::int32_t device, const float* origin, float angle, std::int32_t font) override {
    texts.push_back({device, origin[0], origin[1], origin[2], angle, font});
  }
};

class TextDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every block the text road reads starts empty, whatever the tests before
    // left in them (the model view and the entity's view among them).
    CMDSTA = CmdstaBlock{};
    SYSMOD = SysmodBlock{};
    ICNTL = IcntlBlock{};
    DSPSTA = DspstaBlock{};
    ATTMOD = AttmodBlock{};
    TXTMOD = TxtmodBlock{};
    VIEWST = ViewstBlock{};
    ENTHDR = EnthdrBlock{};
    IBCOM.words[0] = 0;
    CMDSTA.pi = PI;
    CMDSTA.rad_to_deg = 57.29578f;
    CMDSTA.zclip_on = 1;  // the pipeline only reports the points
    CMDSTA.output_target = 2;
    CMDSTA.char_ratios[0] = 1.1f;
    CMDSTA.char_ratios[1] = 1.0f;
    CMDSTA.char_ratios[2] = 1.5f;
    VIEWST.screen_scale = 10.0f;
    FONTNM.table_font_count = 3;
    TXTMOD.font_kind[0] = 0;
    TXTMOD.font_kind[1] = 12;
    TXTMOD.font_kind[2] = 11;
    previous_stroke_ = set_stroke_observer(&rec);
    previous_device_ = set_output_device_observer(&rec);
  }
  void TearDown() override {
    set_stroke_observer(previous_stroke_);
    set_output_device_observer(previous_device_);
    FONTNM.table_font_count = 0;
    TXTMOD = TxtmodBlock{};
  }

  Recorder rec;

 private:
  StrokeObserver* previous_stroke_ = nullptr;
  OutputDeviceObserver* previous_device_ = nullptr;
};

TEST_F(TextDrawing, DeviceTextGetsItsArgumentsAndTheCallerSeesThemBack) {
  SYSMOD.device = DEVICE_MIF;
  VIEWST.view_count = 1;
  ATTMOD.layout_views_on = 1;
  VIEWST.layout_code = 1;
  // The sheet mapping: pixel x = 10 x + 5, pixel y = 10 y + 15.
  const float projection[8] = {10, 0, 0, 5, 0, 10, 0, 15};
  std::copy(projection, projection + 8, VIEWST.entity_projection);
  ENTHDR.view = 0;
  float origin[3] = {1.0f, 2.0f, 3.0f};
  float angle = radians(90);
  std::int32_t font = 2;
  draw_text_string(origin, 0.125f, 3, "ABC", 1, angle, font, 0);
  ASSERT_EQ(rec.texts.size(), 1u);
  EXPECT_EQ(rec.texts[0].device, DEVICE_MIF);
  EXPECT_FLOAT_EQ(rec.texts[0].x, 1.5f);
  EXPECT_FLOAT_EQ(rec.texts[0].y, 3.5f);
  EXPECT_EQ(rec.texts[0].z, 0.0f);
  EXPECT_EQ(angle, 90.0f);
  EXPECT_FLOAT_EQ(origin[0], 1.5f);
  EXPECT_EQ(font, 2);
}

TEST_F(TextDrawing, AFontPastTheTableReadsZeroAfterwards) {
  SYSMOD.device = DEVICE_BULK_DATA;
  float origin[3] = {0, 0, 0};
  float angle = 0.5f;
  std::int32_t font = 15;
  draw_text_string(origin, 0.125f, 1, "A", 1, angle, font, 0);
  EXPECT_EQ(font, 0);
  ASSERT_EQ(rec.texts.size(), 1u);
  EXPECT_EQ(rec.texts[0].font, 0);
  EXPECT_EQ(angle, 0.5f);  // bulk data keeps radians
}

TEST_F(TextDrawing, GreekingLastsForTheCallOnly) {
  CMDSTA.output_target = 1;
  ATTMOD.min_text_pixels = 4;
  VIEWST.screen_scale = 1.0f;
  for (const std::int32_t before : {0, 1}) {
    SYSMOD.greek_text = before;
    float origin[3] = {0, 0, 0};
    float angle = 0;
    std::int32_t font = 11;
    draw_text_string(origin, 3.0f, 1, "A", 1, angle, font, 0);
    EXPECT_EQ(SYSMOD.greek_text, before);
  }
}

// A scale face (font 12, table font 2) greeked: one dashed baseline from
// each line's start. Left-justified, so the start is the origin stepped down
// whatever width the window layer measures for the line (none without a
// window; a test before may have made one).
TEST_F(TextDrawing, SystemFaceLinesMoveDownAndPassOverEmptyLines) {
  SYSMOD.greek_text = 1;
  const float origin[3] = {1.0f, 2.0f, 0.0f};
  const std::string text =
      "\x7f\x7f"
      "A";
  draw_truetype_text(origin, 1.0f, static_cast<std::int32_t>(text.size()), text.data(), 1, 0.0f, 12, 0, 2);
  ASSERT_EQ(rec.points.size(), 2u);
  // Two line steps of 1.5 below the origin.
  EXPECT_FLOAT_EQ(rec.points[0].x, 1.0f);
  EXPECT_FLOAT_EQ(rec.points[0].y, -1.0f);
  EXPECT_EQ(rec.points[0].pen_down, 0);
  EXPECT_EQ(rec.points[1].pen_down, 1);  // the dashed baseline is drawn
}

}  // namespace
