// The crosshatch builder: hatch lines swept across boundaries with islands,
// checked against a clipping of our own; the second set of the crossed
// materials; fill records; records cut at whole segments; the interrupt;
// a spacing of 0; the entities link 96 stores from the boundary stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/drafting/crosshatch_builder.h"
#include "engine/drafting/sectioning_command.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/selection_scans.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/word_streams.h"
#include "engine/views/block_viewst.h"
#include "engine/window/annotation_dialogs.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

HatchPolygon rectangle(float x0, float y0, float x1, float y1) { return {x0, y0, x1, y0, x1, y1, x0, y1, x0, y0}; }

HatchSweepInput settings(std::int32_t material, float angle, float spacing, std::vector<float> box) {
  HatchSweepInput in;
  in.material = material;
  in.angle = angle;
  in.spacing = spacing;
  std::copy(box.begin(), box.end(), in.box);
  return in;
}

std::vector<float> all_points(const HatchSweepResult& r) {
  std::vector<float> p;
  for (const auto& rec : r.records) p.insert(p.end(), rec.begin(), rec.end());
  return p;
}

// Even-odd containment, in double, written for the test.
bool inside(const std::vector<HatchPolygon>& polys, double x, double y) {
  bool in = false;
  for (const auto& p : polys) {
    for (std::size_t j = 2; j + 1 < p.size(); j += 2) {
      const double xa = p[j - 2], ya = p[j - 1], xb = p[j], yb = p[j + 1];
      if ((ya > y) != (yb > y) && x < xa + (y - ya) * (xb - xa) / (yb - ya)) in = !in;
    }
  }
  return in;
}

// The area of the first boundary less its islands: the hatch segments'
// total length times the spacing comes close to it.
double area(const std::vector<HatchPolygon>& polys) {
  double a = 0;
  for (std::size_t k = 0; k < polys.size(); ++k) {
    const auto& p = polys[k];
    double s = 0;
    for (std::size_t j = 2; j + 1 < p.size(); j += 2) s += double(p[j - 2]) * p[j + 1] - double(p[j]) * p[j - 1];
    a += (k == 0 ? 1 : -1) * std::fabs(s) / 2;
  }
  return a;
}

std::vector<std::int32_t> entity_ints(std::int32_t id) {
  eu04(id);
  std::vector<std::int32_t> v;
  for (std::int32_t k = 0; k < ENTHDR.int_count; ++k) v.push_back(page_int(INT_KIND, ENTHDR.int_offset + k));
  return v;
}

std::vector<float> entity_reals(std::int32_t id) {
  eu04(id);
  std::vector<float> v;
  for (std::int32_t k = 0; k < ENTHDR.real_count; ++k) v.push_back(page_real(REAL_KIND, ENTHDR.real_offset + k));
  return v;
}

}  // namespace

TEST(CrosshatchSweep, RectangleAtNinetyDegreesGivesOneSegmentPerLineAlternatingInDirection) {
  const auto r = sweep_hatch_lines({rectangle(0, 0, 10, 4)}, settings(0, 90, 1, {0, 0, 10, 4}), nullptr);
  ASSERT_EQ(r.records.size(), 1u);
  const auto p = all_points(r);
  // Eleven lines from x = -0.2, of which the ten inside give 2 points each.
  ASSERT_EQ(p.size(), 40u);
  for (std::size_t k = 0; k < 10; ++k) {
    const float* s = &p[4 * k];
    EXPECT_NEAR(s[0], 0.8f + k, 1e-4) << "line " << k;
    EXPECT_NEAR(s[2], 0.8f + k, 1e-4);
    // The first line inside runs downwards (the second of the sweep), the next up.
    const bool up = k % 2 == 1;
    EXPECT_NEAR(s[1], up ? 0 : 4, 1e-4);
    EXPECT_NEAR(s[3], up ? 4 : 0, 1e-4);
  }
}

TEST(CrosshatchSweep, HatchWithIslandsAgreesWithAnIndependentClipping) {
  struct Case {
    const char* what;
    float angle, spacing;
    std::vector<HatchPolygon> polys;
  };
  const Case cases[] = {
      {"rectangle at 45", 45, 0.5f, {rectangle(0, 0, 10, 4)}},
      {"two islands at 30", 30, 0.25f, {rectangle(0, 0, 10, 6), rectangle(1, 1, 3, 3), rectangle(5, 2, 8, 5)}},
      {"triangle at 150", 150, 0.2f, {{0, 0, 8, 0, 3, 5, 0, 0}}},
  };
  for (const Case& c : cases) {
    const auto r = sweep_hatch_lines(c.polys, settings(0, c.angle, c.spacing, {0, 0, 10, 6}), nullptr);
    const auto p = all_points(r);
    ASSERT_EQ(p.size() % 4, 0u) << c.what;
    double length = 0;
    const double dx = std::cos(c.angle * M_PI / 180), dy = std::sin(c.angle * M_PI / 180);
    for (std::size_t k = 0; k + 3 < p.size(); k += 4) {
      const double ux = p[k + 2] - p[k], uy = p[k + 3] - p[k + 1];
      length += std::hypot(ux, uy);
      EXPECT_NEAR(std::fabs(ux * dy - uy * dx), 0, 1e-3) << c.what << ": segment along the hatch angle";
      EXPECT_TRUE(inside(c.polys, (p[k] + p[k + 2]) / 2.0, (p[k + 1] + p[k + 3]) / 2.0)) << c.what << " " << k;
    }
    EXPECT_NEAR(length * c.spacing, area(c.polys), 0.05 * area(c.polys)) << c.what;
  }
}

// Hatch segments per line: line i of the sweep (from 1) lies at offset
// d1 - (i - 1) s along the normal (-sin, cos), the first line through
// (x0 - m, y0 - m) when the cosine is not above 0, (x0 - m, y1 + m)
// otherwise; each segment is an interval of t along (cos, sin).
using HatchLines = std::map<long, std::vector<std::pair<double, double>>>;

double first_offset(double angle, const float box[4]) {
  const double a = angle * M_PI / 180, m = 0.2;
  const double x = box[0] - m, y = std::cos(a) <= 0 ? box[1] - m : box[3] + m;
  return -std::sin(a) * x + std::cos(a) * y;
}

// The segments of each line inside the boundaries (even-odd), clipped here
// in double: an edge counts when its ends lie on either side of the line
// (one end on it counts as below), so a line through a vertex where the
// boundary crosses counts it once and one that only touches a corner gets
// an empty piece, left out.
HatchLines clipped_lines(const std::vector<HatchPolygon>& polys, double angle, double spacing, const float box[4]) {
  const double a = angle * M_PI / 180, ux = std::cos(a), uy = std::sin(a);
  const double d1 = first_offset(angle, box);
  HatchLines lines;
  for (long i = 1; i < 1000; ++i) {
    const double d = d1 - static_cast<double>(i - 1) * spacing;
    std::vector<double> ts;
    for (const HatchPolygon& p : polys)
      for (std::size_t j = 2; j + 1 < p.size(); j += 2) {
        const double xa = p[j - 2], ya = p[j - 1], xb = p[j], yb = p[j + 1];
        const double da = -uy * xa + ux * ya - d, db = -uy * xb + ux * yb - d;
        if ((da > 0) == (db > 0)) continue;
        const double ta = ux * xa + uy * ya, tb = ux * xb + uy * yb;
        ts.push_back(ta + (tb - ta) * da / (da - db));
      }
    std::sort(ts.begin(), ts.end());
    for (std::size_t k = 0; k + 1 < ts.size(); k += 2)
      if (ts[k + 1] - ts[k] > 1e-4) lines[i].emplace_back(ts[k], ts[k + 1]);
  }
  return lines;
}

// The builder's segments sorted onto the same lines.
HatchLines swept_lines(const HatchSweepResult& r, double angle, double spacing, const float box[4]) {
  const double a = angle * M_PI / 180, ux = std::cos(a), uy = std::sin(a);
  const double d1 = first_offset(angle, box);
  HatchLines lines;
  for (const auto& rec : r.records)
    for (std::size_t k = 0; k + 3 < rec.size(); k += 4) {
      const double ta = ux * rec[k] + uy * rec[k + 1], tb = ux * rec[k + 2] + uy * rec[k + 3];
      if (std::fabs(tb - ta) <= 1e-4) continue;
      const double d = -uy * (rec[k] + rec[k + 2]) / 2 + ux * (rec[k + 1] + rec[k + 3]) / 2;
      lines[std::lround((d1 - d) / spacing) + 1].emplace_back(std::min(ta, tb), std::max(ta, tb));
    }
  for (auto& [i, segments] : lines) std::sort(segments.begin(), segments.end());
  return lines;
}

::testing::AssertionResult same_lines(const HatchLines& got, const HatchLines& want, const float box[4], double angle,
                                      double spacing) {
  const double d1 = first_offset(angle, box);
  for (const auto& [i, segments] : want) {
    const auto found = got.find(i);
    const double offset = d1 - static_cast<double>(i - 1) * spacing;
    if (found == got.end()) return ::testing::AssertionFailure() << "no hatch line at offset " << offset;
    if (found->second.size() != segments.size())
      return ::testing::AssertionFailure()
             << found->second.size() << " segments at offset " << offset << ", not " << segments.size();
    for (std::size_t k = 0; k < segments.size(); ++k)
      if (std::fabs(found->second[k].first - segments[k].first) > 1e-3 ||
          std::fabs(found->second[k].second - segments[k].second) > 1e-3)
        return ::testing::AssertionFailure()
               << "segment " << k << " at offset " << offset << " runs from " << found->second[k].first << " to "
               << found->second[k].second << ", not " << segments[k].first << " to " << segments[k].second;
  }
  for (const auto& [i, segments] : got)
    if (want.find(i) == want.end())
      return ::testing::AssertionFailure()
             << "a hatch line outside at offset " << d1 - static_cast<double>(i - 1) * spacing;
  return ::testing::AssertionSuccess();
}

TEST(CrosshatchSweep, EveryHatchLineAgreesWithAnIndependentClipLineForLine) {
  struct Case {
    const char* what;
    float angle, spacing;
    std::vector<HatchPolygon> polys;
  };
  const HatchPolygon l_shape = {0, 0, 4, 0, 4, 2, 2, 2, 2, 4, 0, 4, 0, 0};
  const HatchPolygon diamond = {2, 0, 4, 2, 2, 4, 0, 2, 2, 0};
  const Case cases[] = {
      {"4 x 4 square at 45, 1 apart", 45, 1, {rectangle(0, 0, 4, 4)}},
      {"4 x 4 square at 135, 0.3 apart", 135, 0.3f, {rectangle(0, 0, 4, 4)}},
      {"rectangle at 30, 0.7 apart", 30, 0.7f, {rectangle(0, 0, 10, 4)}},
      {"triangle at 150", 150, 0.2f, {{0, 0, 8, 0, 3, 5, 0, 0}}},
      {"island at 60", 60, 0.35f, {rectangle(0, 0, 6, 6), rectangle(2, 2, 4, 4)}},
      // Lines through the corners (0, 0) and the inner corner (2, 2): each
      // is crossed there once.
      {"L through its corners at 45", 45, static_cast<float>(4.4 / std::sqrt(2.0) / 4), {l_shape}},
      // Lines x = 0, 2 and 4: through the touching corners and the crossing ones.
      {"diamond through its vertices at 90", 90, 0.2f, {diamond}},
  };
  for (const Case& c : cases) {
    float box[4] = {1e9f, 1e9f, -1e9f, -1e9f};
    for (const HatchPolygon& p : c.polys)
      for (std::size_t j = 0; j + 1 < p.size(); j += 2) {
        box[0] = std::min(box[0], p[j]), box[1] = std::min(box[1], p[j + 1]);
        box[2] = std::max(box[2], p[j]), box[3] = std::max(box[3], p[j + 1]);
      }
    const auto r =
        sweep_hatch_lines(c.polys, settings(0, c.angle, c.spacing, {box[0], box[1], box[2], box[3]}), nullptr);
    EXPECT_TRUE(same_lines(swept_lines(r, c.angle, c.spacing, box), clipped_lines(c.polys, c.angle, c.spacing, box),
                           box, c.angle, c.spacing))
        << c.what;
  }
}

TEST(CrosshatchSweep, AFourByFourSquareAt45HasItsFiveLinesOneApart) {
  const float box[4] = {0, 0, 4, 4};
  const auto r = sweep_hatch_lines({rectangle(0, 0, 4, 4)}, settings(0, 45, 1, {0, 0, 4, 4}), nullptr);
  // Perpendicular offsets from the diagonal (0, 0)-(4, 4), worked by hand:
  // the first line lies at 4.4 / sqrt 2 = 3.111; those inside the square
  // (within 2 sqrt 2 of the diagonal) follow 1 apart.
  const double first = 4.4 / std::sqrt(2.0);
  std::vector<double> offsets;
  for (const auto& [i, segments] : swept_lines(r, 45, 1, box)) {
    ASSERT_EQ(segments.size(), 1u);
    offsets.push_back(first - static_cast<double>(i - 1));
  }
  const std::vector<double> want = {2.111, 1.111, 0.111, -0.889, -1.889};
  ASSERT_EQ(offsets.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(offsets[k], want[k], 1e-3);
  // Every segment reaches the square's edges: its length is twice the
  // distance left to a corner, 2 (2 sqrt 2 - |offset|).
  for (const auto& [i, segments] : swept_lines(r, 45, 1, box)) {
    const double offset = std::fabs(first - static_cast<double>(i - 1));
    EXPECT_NEAR(segments[0].second - segments[0].first, 2 * (2 * std::sqrt(2.0) - offset), 1e-3) << offset;
  }
}

TEST(CrosshatchSweep, CrossedMaterialsAddASecondSetTurnedByNinety) {
  const auto r = sweep_hatch_lines({rectangle(0, 0, 10, 10)}, settings(MATERIAL_LEAD, 120, 1, {0, 0, 10, 10}), nullptr);
  const auto p = all_points(r);
  std::size_t at120 = 0, at30 = 0;
  for (std::size_t k = 0; k + 3 < p.size(); k += 4) {
    double a = std::atan2(p[k + 3] - p[k + 1], p[k + 2] - p[k]) * 180 / M_PI;
    if (a < 0) a += 180;
    if (std::fabs(a - 120) < 0.01)
      ++at120;
    else if (std::fabs(a - 30) < 0.01)
      ++at30;
    else
      ADD_FAILURE() << "segment at " << a;
  }
  EXPECT_GT(at120, 10u);
  EXPECT_GT(at30, 10u);
  const auto one =
      sweep_hatch_lines({rectangle(0, 0, 10, 10)}, settings(MATERIAL_STEEL, 120, 1, {0, 0, 10, 10}), nullptr);
  EXPECT_EQ(all_points(one).size(), 4 * at120);
}

TEST(CrosshatchSweep, RecordsAreCutAtWholeSegments) {
  // About 1,000 lines of one segment each: 4,000 reals.
  const auto r = sweep_hatch_lines({rectangle(0, 0, 1000, 1)}, settings(0, 90, 1, {0, 0, 1000, 1}), nullptr);
  ASSERT_GE(r.records.size(), 4u);
  std::size_t total = 0;
  for (const auto& rec : r.records) {
    EXPECT_LE(rec.size(), 1020u);
    EXPECT_EQ(rec.size() % 4, 0u);
    total += rec.size();
  }
  EXPECT_EQ(total, 4u * 1000u);
}

TEST(CrosshatchSweep, InterruptKeepsNothingAndZeroSpacingIsRefused) {
  int polled = 0;
  const auto r = sweep_hatch_lines({rectangle(0, 0, 10, 4)}, settings(0, 90, 1, {0, 0, 10, 4}),
                                   [&](std::int64_t i, std::int64_t n) {
                                     ++polled;
                                     EXPECT_EQ(n, 11);
                                     return i == 6;
                                   });
  EXPECT_TRUE(r.interrupted);
  EXPECT_TRUE(r.records.empty());
  EXPECT_EQ(polled, 6);
  const auto z = sweep_hatch_lines({rectangle(0, 0, 10, 4)}, settings(0, 90, 0, {0, 0, 10, 4}), nullptr);
  EXPECT_TRUE(z.refused);
  EXPECT_TRUE(z.records.empty());
}

TEST(CrosshatchSweep, FillRecordsDropTheClosingPoint) {
  const auto r = fill_boundary_records({{0, 0, 4, 0, 4, 3, 0, 3, 0, 0}, {}});
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], (std::vector<float>{0, 0, 4, 0, 4, 3, 0, 3}));
  EXPECT_TRUE(r[1].empty());
  HatchPolygon big(3000, 1.0f);
  EXPECT_EQ(fill_boundary_records({big})[0].size(), 1022u);
  EXPECT_EQ(hatch_progress_percent(0.3f), 30);
}

TEST(SectioningSettings, AnglesDistancesAndFillTolerancesAreBroughtIntoRange) {
  struct Angle {
    float in, out;
  };
  for (const Angle& a : {Angle{200, 20}, Angle{-30, 150}, Angle{0, 0.1f}, Angle{180, 0.1f}, Angle{179.95f, 179.9f},
                         Angle{540, 0.1f}, Angle{45, 45}})
    EXPECT_NEAR(reduce_hatch_angle(a.in), a.out, 1e-4) << a.in;
  EXPECT_FLOAT_EQ(least_hatch_distance(0, 1), 0.0001f);
  EXPECT_FLOAT_EQ(least_hatch_distance(0, 25.4f), 0.00254f);
  EXPECT_FLOAT_EQ(least_hatch_distance(0.5f, 1), 0.5f);
  // A solid chain of 1,900 words: both tolerances become min x 2.
  EXPECT_FALSE(fill_chain_too_long(1019));
  EXPECT_TRUE(fill_chain_too_long(1900));
  EXPECT_NEAR(coarser_fill_tolerance(0.002f, 0.001f, 1900), 0.002f, 1e-6);
}

class CrosshatchStore : public CommandFixture {
 protected:
  void write_stream(const std::vector<HatchPolygon>& polys) {
    CMDSTA.hatch_stream_block = 60;
    std::vector<std::int32_t> buffer(128, 0);
    buffer[0] = 128;
    std::int32_t block = 60;
    write_block_stream(0, block, buffer.data(), nullptr);
    for (const auto& p : polys) {
      std::int32_t one = 1, m = static_cast<std::int32_t>(p.size());
      write_block_stream(1, one, buffer.data(), &m);
      write_block_stream(1, m, buffer.data(), p.data());
    }
    std::int32_t total = 0;
    write_block_stream(2, total, buffer.data(), nullptr);
    CONWRK.hatch_string_count = static_cast<std::int32_t>(polys.size());
  }
  void settings(std::int32_t material, float angle, float spacing, std::vector<float> box) {
    CMDSTA.hatch_material = material;
    CMDSTA.hatch_angle = angle;
    CMDSTA.hatch_distance = spacing;
    CMDSTA.units_scale = 1;
    CMDSTA.deg_to_rad = 0.017453292f;
    CONREAL.real_params[0] = angle;
    CONREAL.real_params[1] = spacing;
    std::copy(box.begin(), box.end(), CONREAL.real_params + 3);
    CONREAL.real_params[7] = 2.5f;
  }
};

TEST_F(CrosshatchStore, SweptHatchIsStoredAsPointRecordsListedByTheCrosshatch) {
  write_stream({rectangle(0, 0, 10, 4)});
  settings(MATERIAL_STEEL, 90, 1, {0, 0, 10, 4});
  build_crosshatch_entity();
  const std::int32_t id = ENTHDR.adcom_last_entity;
  eu04(id);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_CROSSHATCH);
  EXPECT_EQ(ENTHDR.subtype, MATERIAL_STEEL);
  const auto ints = entity_ints(id);
  const auto reals = entity_reals(id);
  ASSERT_EQ(ints.size(), 2u);
  EXPECT_EQ(ints[0], 1);
  EXPECT_EQ(reals, (std::vector<float>{2.5f, 90, 1, 1e6f, 1e6f, -1e6f, -1e6f}));
  eu04(ints[1]);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_POINT_RECORD);
  EXPECT_EQ(entity_ints(ints[1]), (std::vector<std::int32_t>{1, 20, -1}));
  const auto pts = entity_reals(ints[1]);
  ASSERT_EQ(pts.size(), 41u);
  EXPECT_EQ(pts[0], 2.5f);
}

TEST_F(CrosshatchStore, SolidFillKeepsTheBoundaryAndAnInterruptStoresNothing) {
  write_stream({{0, 0, 4, 0, 4, 3, 2, 5, 0, 3, 0, 0}});
  settings(MATERIAL_SOLID, 45, 1, {0, 0, 4, 5});
  build_crosshatch_entity();
  const std::int32_t id = ENTHDR.adcom_last_entity;
  const auto ints = entity_ints(id);
  ASSERT_EQ(ints.size(), 2u);
  EXPECT_EQ(entity_reals(id), (std::vector<float>{2.5f, 0, 0, 1e6f, 1e6f, -1e6f, -1e6f}));
  EXPECT_EQ(entity_ints(ints[1]), (std::vector<std::int32_t>{1, 5, -1}));

  write_stream({rectangle(0, 0, 10, 4)});
  settings(0, 90, 1, {0, 0, 10, 4});
  ICNTL.stop_repaint = 1;
  build_crosshatch_entity();
  EXPECT_EQ(ENTHDR.adcom_last_entity, id);
  EXPECT_EQ(ICNTL.stop_repaint, 0);
}

namespace {

TEST(CrosshatchSweep, AFullListOfRecordsIsCutAndSaysSo) {
  // About 130,000 lines of one segment each: more than 510 records of
  // about 250 segments hold.
  const auto big = sweep_hatch_lines({rectangle(0, 0, 130000, 1)}, settings(0, 90, 1, {0, 0, 130000, 1}), nullptr);
  EXPECT_TRUE(big.cut);
  EXPECT_EQ(big.records.size(), 510u);
  const auto small = sweep_hatch_lines({rectangle(0, 0, 1000, 1)}, settings(0, 90, 1, {0, 0, 1000, 1}), nullptr);
  EXPECT_FALSE(small.cut);
}

TEST(SectioningSettings, AChainClosesWhenItsEndsMeetWithinTheGap) {
  const struct {
    std::vector<float> chain;
    bool closes;
  } cases[] = {
      {{0, 0, 4, 0, 4, 2, 0, 2, 0, 0}, true},
      {{0, 0, 4, 0, 4, 2, 0, 2, 0.0005f, -0.0005f}, true},
      {{0, 0, 4, 0, 4, 2, 0, 2, 0, 0.01f}, false},
      {{0, 0, 4, 0, 4, 2}, false},  // an open string
      {{0, 0}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(chain_closes(c.chain, 0.001f), c.closes) << c.chain.size();
}

class BoundaryRegions : public CrosshatchStore {
 protected:
  void SetUp() override {
    CrosshatchStore::SetUp();
    const std::int32_t view = add_view();
    VIEWST.model_view = VIEWST.current_view = VIEWST.work_view = view;
    CMDSTA.block_words = 128;
    CMDSTA.hatch_bound_capacity = 2560;
    CMDSTA.hatch_intol = CMDSTA.hatch_outol = 0.001f;
    CONWRK.hatch_counters[0] = CONWRK.hatch_counters[1] = 0;
  }
  // A 2-D string through `points` (x, y pairs) at depth 0, chosen as the
  // boundary of the caller.
  void choose_string(const std::vector<float>& points) {
    std::vector<float> reals = {0, 1, 0};
    reals.insert(reals.end(), points.begin(), points.end());
    const std::int32_t id = create(TYPE_2D_STRING, {static_cast<std::int32_t>(points.size() / 2)}, reals);
    *id_list_entry(7) = id;
    CMDSTA.reply = 1;
  }
};

TEST_F(BoundaryRegions, AClosedStringIsHatchedAndAnOpenOneGivesNothing) {
  // The closed rectangle (0, 0)-(10, 4), steel at 90 degrees, 1 apart:
  // lines at x = 0.8 + k inside (as the sweep starts 0.2 out).
  settings(MATERIAL_STEEL, 90, 1, {});
  choose_string({0, 0, 10, 0, 10, 4, 0, 4, 0, 0});
  const std::int32_t before = ENTHDR.adcom_last_entity;
  const CommandEnd end = run_command([] { hatch_boundary_regions(0); });
  ASSERT_EQ(end.link, 0) << end.code;
  const std::int32_t hatch = ENTHDR.adcom_last_entity;
  ASSERT_NE(hatch, before);
  eu04(hatch);
  ASSERT_EQ(ENTHDR.entity_type, TYPE_CROSSHATCH);
  const auto ids = entity_ints(hatch);
  ASSERT_EQ(ids.size(), 2u);
  const auto pts = entity_reals(ids[1]);
  ASSERT_EQ(pts.size(), 1u + 4u * 10u);  // ten segments of two points
  for (std::size_t k = 1; k + 1 < pts.size(); k += 2) {
    EXPECT_GE(pts[k], 0.0f);
    EXPECT_LE(pts[k], 10.0f);
    EXPECT_NEAR(pts[k + 1], pts[k + 1] < 2 ? 0.0f : 4.0f, 1e-4);
  }
  // The same string left open: no boundary, no crosshatch.
  CONWRK.hatch_counters[0] = CONWRK.hatch_counters[1] = 0;
  choose_string({0, 0, 10, 0, 10, 4, 0, 4});
  hatch_boundary_regions(0);
  EXPECT_EQ(ENTHDR.adcom_last_entity, 0);
  EXPECT_EQ(CONWRK.hatch_counters[0], 0);
  // Mode 2 with both tolerances 0 does nothing; mode 1 collects only.
  CMDSTA.hatch_intol = CMDSTA.hatch_outol = 0;
  choose_string({0, 0, 10, 0, 10, 4, 0, 4, 0, 0});
  hatch_boundary_regions(2);
  EXPECT_EQ(CONWRK.hatch_counters[0], 0);
  CMDSTA.hatch_intol = CMDSTA.hatch_outol = 0.001f;
  hatch_boundary_regions(1);
  EXPECT_EQ(CONWRK.hatch_counters[0], 1);
  EXPECT_EQ(ENTHDR.adcom_last_entity, 0);
  EXPECT_FLOAT_EQ(CONREAL.real_params[5], 10.0f);  // the box's x max
}

TEST_F(BoundaryRegions, ANoteInAnOutlineFontIsAnIslandOfItsCharacterContours) {
  // The rectangle (0, 0)-(20, 10) collected first; then the note "H" in
  // font 9 at (5, 3), 4 high, as its island: each contour of the letter is
  // a boundary of its own, and the hatch lines across the letter are cut.
  settings(MATERIAL_STEEL, 90, 1, {});
  choose_string({0, 0, 20, 0, 20, 10, 0, 10, 0, 0});
  hatch_boundary_regions(1);
  ASSERT_EQ(CONWRK.hatch_counters[0], 1);
  const std::int32_t note = create(TYPE_NOTE, {9, 1, 'H'}, {5, 3, 4, 0, 0});
  *id_list_entry(7) = note;
  CMDSTA.reply = 1;
  hatch_boundary_regions(0);
  EXPECT_GE(CONWRK.hatch_counters[0], 2);
  const std::int32_t hatch = ENTHDR.adcom_last_entity;
  ASSERT_NE(hatch, 0);
  std::size_t points = 0;
  const std::vector<std::int32_t> records = ints_of(hatch);
  for (std::size_t k = 1; k < records.size(); ++k) points += (reals_of(records[k]).size() - 1) / 2;
  // Twenty lines at x = 0.8 + k; those across the letter come in more than
  // one piece.
  EXPECT_GT(points, 2u * 20u);
  EXPECT_EQ(points % 2, 0u);
}

}  // namespace
