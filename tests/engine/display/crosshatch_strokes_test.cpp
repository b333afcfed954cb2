// Crosshatch strokes: the runs and fonts of the materials, segments taken
// across record ends, a deleted record blanking the crosshatch, and the solid
// fill's polygon codes on PostScript with its weight held to 7.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/display/crosshatch_strokes.h"
#include "engine/display/output_devices.h"
#include "engine/display/stroke_routines.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "output/block_plotst.h"
#include "tests/engine/display/display_fixture.h"

namespace {

// Vertical hatch segments at the x given, from y 0 to 1.
std::vector<HatchLineTracker::Stroke> track(std::int32_t material, const std::vector<float>& xs) {
  HatchLineTracker t(hatch_style(material), 0.5f);
  std::vector<HatchLineTracker::Stroke> out;
  for (float x : xs) {
    const float a[2] = {x, 0}, b[2] = {x, 1};
    out.push_back(t.next(a, b));
  }
  return out;
}

TEST(HatchLineTracker, MaterialsDrawTheirRunsAndFonts) {
  struct Case {
    const char* what;
    std::int32_t material;
    std::vector<float> xs;
    std::vector<bool> drawn;
    std::vector<std::int32_t> fonts;
  };
  const Case cases[] = {
      {"steel: two drawn, one left out", 1, {0, 1, 2, 3, 4, 5}, {1, 1, 0, 1, 1, 0}, {0, 0, 0, 0, 0, 0}},
      {"bronze alternates fonts", 2, {0, 1, 2, 3}, {1, 1, 1, 1}, {0, 1, 0, 1}},
      {"an island's gap keeps the line's font", 2, {0, 1, 1, 2}, {1, 1, 1, 1}, {0, 1, 1, 0}},
      {"plastic: four drawn, two left out", 3, {0, 1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0}},
      {"marble: font 3", 5, {0, 1}, {1, 1}, {3, 3}},
  };
  for (const Case& c : cases) {
    const auto got = track(c.material, c.xs);
    ASSERT_EQ(got.size(), c.drawn.size()) << c.what;
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].drawn, c.drawn[k]) << c.what << ", line " << k;
      EXPECT_EQ(got[k].font, c.fonts[k]) << c.what << ", line " << k;
    }
  }
}

TEST(HatchLineTracker, AluminumDrawsItsCrossingSetInFontOne) {
  HatchLineTracker t(hatch_style(7), 0.1f);
  const float a[2] = {0, 0}, b[2] = {1, 1};  // 45 degrees
  const float c[2] = {2, 0}, d[2] = {1, 1};  // 135 degrees
  EXPECT_EQ(t.next(a, b).font, 0);
  const auto crossing = t.next(c, d);
  EXPECT_TRUE(crossing.drawn);
  EXPECT_EQ(crossing.font, 1);
}

class CrosshatchStrokes : public DisplayFixture {
 protected:
  std::int32_t store(std::int32_t type, std::int32_t subtype, std::vector<std::int32_t> ints,
                     std::vector<float> reals) {
    std::int32_t id = 0, status = 0;
    eu11(type, subtype, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
         reals.data(), id, status);
    return id;
  }
  // A point record of the points given (x, y pairs) at depth 0.
  std::int32_t record(std::vector<float> xy) {
    std::vector<float> reals{0};
    reals.insert(reals.end(), xy.begin(), xy.end());
    return store(TYPE_POINT_RECORD, 0, {1, static_cast<std::int32_t>(xy.size() / 2), -1}, reals);
  }
  std::int32_t hatch(std::int32_t material, std::vector<std::int32_t> records) {
    records.insert(records.begin(), static_cast<std::int32_t>(records.size()));
    return store(TYPE_CROSSHATCH, material, records, {0, 45, 1, 1e6f, 1e6f, -1e6f, -1e6f});
  }
  void draw(std::int32_t id) {
    load(id);
    draw_type39_entity(id);
  }
};

TEST_F(CrosshatchStrokes, RecordsOfFiveAndThreePointsGiveFourSegments) {
  const std::int32_t a = record({0, 0, 0, 4, 1, 4, 1, 0, 2, 0});
  const std::int32_t b = record({2, 4, 3, 4, 3, 0});
  use_device(DEVICE_POSTSCRIPT);
  draw(hatch(0, {a, b}));
  const auto s = recorder.strokes();
  ASSERT_EQ(s.size(), 4u);
  // The third joins the first record's last point to the second's first.
  EXPECT_FLOAT_EQ(s[2][0][0], 2);
  EXPECT_FLOAT_EQ(s[2][0][1], 0);
  EXPECT_FLOAT_EQ(s[2].back()[0], 2);
  EXPECT_FLOAT_EQ(s[2].back()[1], 4);
}

TEST_F(CrosshatchStrokes, ADeletedRecordBlanksTheCrosshatch) {
  const std::int32_t a = record({0, 0, 0, 4});
  const std::int32_t b = record({1, 0, 1, 4});
  const std::int32_t id = hatch(0, {a, b});
  use_device(DEVICE_POSTSCRIPT);
  draw(id);
  ASSERT_EQ(recorder.strokes().size(), 2u);
  recorder.calls.clear();
  eu15(a);
  draw(id);
  EXPECT_TRUE(recorder.strokes().empty());
  eu04(id);
  EXPECT_EQ(ENTHDR.flag_22, 1);
}

TEST_F(CrosshatchStrokes, SolidFillOnPostScriptIsOnePolygonOfTwoOutlines) {
  const std::int32_t a = record({0, 0, 4, 0, 4, 3, 0, 3});
  const std::int32_t b = record({1, 1, 2, 1, 2, 2});
  eu02(b);
  ENTHDR.weight = 9;
  eu03(b);
  const std::int32_t id = hatch(8, {a, b});
  eu02(id);
  ENTHDR.weight = 9;
  eu03(id);
  use_device(DEVICE_POSTSCRIPT);
  draw(id);
  std::vector<std::int32_t> codes;
  for (const ControlCall& c : controls)
    if (c.code >= 1000 && c.code <= 1002) codes.push_back(c.code);
  EXPECT_EQ(codes, (std::vector<std::int32_t>{1000, 1001, 1002}));
  // Each outline closed: its points and the first again.
  EXPECT_EQ(recorder.points().size(), 5u + 4u);
  eu04(id);
  EXPECT_EQ(ENTHDR.weight, 0);
  eu04(b);
  EXPECT_EQ(ENTHDR.weight, 0);
}

TEST_F(CrosshatchStrokes, AStoredBoxBeyondThePlotWindowSkipsTheHatchUnlessBoxesAreRedone) {
  // The plot transform is the identity and the plot window runs from
  // (0, 0) to (50, 50); the hatch's one segment stands at x = 100.
  for (int k = 0; k < 12; ++k) CONREAL.real_params[6 + k] = (k == 0 || k == 4 || k == 8) ? 1.0f : 0.0f;
  CONREAL.real_params[29] = CONREAL.real_params[30] = 0;
  CONREAL.real_params[33] = CONREAL.real_params[34] = 50;
  const std::int32_t id = hatch(0, {record({100, 0, 100, 4})});
  const auto store_box = [&](std::vector<float> box) {
    eu04(id);
    for (std::int32_t k = 0; k < 4; ++k) set_page_real(REAL_KIND, ENTHDR.real_offset + 3 + k, box[k]);
    mark_page_changed(REAL_KIND);
  };
  store_box({100, 0, 100, 4});
  use_device(DEVICE_POSTSCRIPT);
  DSPSTA.boxes_valid = 1;
  DSPSTA.redraw_all = 0;
  draw(id);
  EXPECT_TRUE(recorder.strokes().empty());
  // A whole redraw does not reject by the box.
  DSPSTA.redraw_all = 1;
  draw(id);
  EXPECT_EQ(recorder.strokes().size(), 1u);
  // Incremental boxes are recomputed from what is drawn and stored.
  recorder.calls.clear();
  store_box({-5, -5, -4, -4});
  DSPSTA.boxes_valid = 0;
  DSPSTA.redraw_all = 0;
  draw(id);
  EXPECT_EQ(recorder.strokes().size(), 1u);
  eu04(id);
  EXPECT_EQ(reals_of(id), (std::vector<float>{0, 45, 1, 100, 0, 100, 4}));
}

TEST_F(CrosshatchStrokes, ASolidFillOnAPenPlotterIsStrokedAroundItsIsland) {
  // The rectangle (0, 0)-(4, 3) with the island (1, 1)-(2, 2), a fill pen
  // 0.5 wide at scale 1: strokes at 90 degrees from 0.2 outside the box,
  // at x = 0.3, 0.8, ..., 3.8; those at 1.3 and 1.8 are cut by the island.
  const std::int32_t a = record({0, 0, 4, 0, 4, 3, 0, 3, 0, 0});
  const std::int32_t b = record({1, 1, 2, 1, 2, 2, 1, 2, 1, 1});
  const std::int32_t id = hatch(8, {a, b});
  PLOTST.fill_pen_width = 0.5f;
  VIEWST.plot_scale = 1.0f;
  CMDSTA.deg_to_rad = 0.017453292f;
  use_device(DEVICE_PLOT);
  ICNTL.plot_area_fills = 1;
  draw(id);
  const auto s = recorder.strokes();
  ASSERT_EQ(s.size(), 10u);
  std::size_t cut = 0;
  for (const auto& stroke : s) {
    ASSERT_EQ(stroke.size(), 2u);
    EXPECT_NEAR(stroke[0][0], stroke[1][0], 1e-4);  // upright
    const float x = stroke[0][0], y0 = std::min(stroke[0][1], stroke[1][1]), y1 = std::max(stroke[0][1], stroke[1][1]);
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 4.0f);
    if (x > 1 && x < 2) {
      ++cut;
      EXPECT_TRUE(y1 <= 1 + 1e-4f || y0 >= 2 - 1e-4f) << x;
    }
  }
  EXPECT_EQ(cut, 4u);
  // No polygon codes: the fill is strokes only.
  for (const ControlCall& c : controls) EXPECT_FALSE(c.code >= 1000 && c.code <= 1002) << c.code;
}

TEST_F(CrosshatchStrokes, AWholeRedrawSkipsAFillStoredBeyondTheScreenAndAnIncrementalOneStoresItsBox) {
  // The square (100, 0)-(101, 1) lies far right of the 320-pixel screen
  // (x pixels are 10 x + 20).
  const std::int32_t id = hatch(8, {record({100, 0, 101, 0, 101, 1, 100, 1})});
  DSPSTA.boxes_valid = 0;
  draw(id);  // incremental: drawn, and its box stored
  EXPECT_EQ(reals_of(id), (std::vector<float>{0, 45, 1, 100, 0, 101, 1}));
  EXPECT_FALSE(recorder.points().empty());
  recorder.calls.clear();
  DSPSTA.boxes_valid = 1;
  draw(id);
  EXPECT_TRUE(recorder.points().empty());
}

}  // namespace
