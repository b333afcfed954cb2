// The surface store: the display-path tail, the point records in path
// order, sequence numbers, replacing in place, the 2-D string exceptions,
// the size limit and the progress text.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/prompt/prompt_layout.h"
#include "engine/select/entity_builders.h"
#include "engine/select/surface_mesh_store.h"
#include "engine/store/entity_read.h"
#include "platform/units/units.h"
#include "tests/engine/geom/surface_fixture.h"
#include "tests/support/run_program.h"

namespace {

class SurfaceMeshStore : public SurfaceFixture {
 protected:
  void SetUp() override {
    SurfaceFixture::SetUp();
    set_paths(11, 6, 11, 21);  // the modals' defaults
    CMDSTA.link = 1;
  }
  // The progress text test opens unit 6 on a file in its own temporary directory, so the unit is
  // closed before the base fixture is torn down.
  void TearDown() override {
    (void)units::close_unit(6);
    SurfaceFixture::TearDown();
  }
  // The order is the number of U-paths, the number of V-paths, the points on each U-path and the
  // points on each V-path. The store writes the four words in this same order into the surface's
  // tail.
  static void set_paths(std::int32_t u_paths, std::int32_t v_paths, std::int32_t per_u, std::int32_t per_v) {
    CMDSTA.surface_path_counts[0] = u_paths;
    CMDSTA.surface_path_counts[1] = v_paths;
    CMDSTA.surface_path_counts[2] = per_u;
    CMDSTA.surface_path_counts[3] = per_v;
  }
  // A tabulated cylinder over the line (0,0,0)-(10,0,0) swept 5 up z:
  // point(u, v) = (10u, 0, v) for u in 0..1, v in 0..5.
  std::int32_t store_cylinder(std::int32_t subtype = 0, std::int32_t id = 0) {
    // The line is made once for each test, so a replacement names the same curve and adds no
    // entity of its own to the counters being checked.
    if (line_ == 0) line_ = line({0, 0, 0}, {10, 0, 0});
    const std::int32_t ints[1] = {line_};
    const float reals[7] = {0, 0, 1, 5, 0, 0, 1};
    // The header's third number is the count of the surface's own words and the fourth the count
    // handed in. The store appends five tail words and one id for each point record, so this
    // surface ends with 1 + 5 + 2 = 8 words at the default paths.
    store_surface_mesh({TYPE_TABULATED_CYLINDER, subtype, 1, 2, 7}, ints, reals, id);
    return id;
  }
  static std::vector<std::int32_t> ints_of(std::int32_t id) {
    // Loads the entity into the shared header and word area, so the count and words below belong
    // to this id until the next read. They are copied out for that reason.
    eu04(id);
    std::vector<std::int32_t> w(static_cast<std::size_t>(ENTHDR.int_count));
    for (std::size_t k = 0; k < w.size(); ++k) w[k] = entity_int(static_cast<std::int32_t>(k));
    return w;
  }
  std::int32_t line_ = 0;
};

// The points of the records `ids`, each record read for the count it holds.
std::vector<V3> record_points(const std::vector<std::int32_t>& ids) {
  std::vector<V3> pts;
  for (const std::int32_t id : ids) {
    eu04(id);
    // The point count must come from the record itself: a part-filled record has as many reals as
    // a full one, and going by its size would add points that were never stored.
    const std::int32_t n = entity_int(1);
    for (std::int32_t k = 0; k < n; ++k)
      pts.push_back({entity_real(3 * k), entity_real(3 * k + 1), entity_real(3 * k + 2)});
  }
  return pts;
}

void expect_point(const V3& got, const V3& want, const std::string& what) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-4f) << what << " [" << k << "]";
}

// Six V-paths of 21 points make 126 and eleven U-paths of 11 make 121, together 247. The first
// record takes 170 and the second the other 77.
TEST_F(SurfaceMeshStore, DefaultModalsPut247PointsIntoRecordsOf170And77InPathOrder) {
  const std::int32_t s = store_cylinder();
  ASSERT_GT(s, 0);
  const std::vector<std::int32_t> w = ints_of(s);
  ASSERT_EQ(w.size(), 8u);  // the curve, 5 tail words, 2 record ids
  EXPECT_EQ(w[0], line_);
  EXPECT_EQ((std::vector<std::int32_t>(w.begin() + 1, w.begin() + 6)), (std::vector<std::int32_t>{11, 6, 11, 21, 2}));
  const std::vector<std::int32_t> records(w.begin() + 6, w.end());
  for (std::size_t r = 0; r < records.size(); ++r) {
    eu04(records[r]);
    EXPECT_EQ(ENTHDR.entity_type, TYPE_POINT_RECORD);
    EXPECT_EQ(ENTHDR.subtype, 0);
    // Three reals for each of 170 points. The second record is stored at this size too, although
    // its 77 points fill just 231 of them.
    EXPECT_EQ(ENTHDR.real_count, 510);
    EXPECT_EQ(entity_int(0), 2);
    EXPECT_EQ(entity_int(1), r == 0 ? 170 : 77);
    EXPECT_EQ(entity_int(2), 0);
  }
  const std::vector<V3> pts = record_points(records);
  ASSERT_EQ(pts.size(), 247u);
  // Six V-paths of 21 points at u = 0, 0.2, ... 1, back and forth in v;
  // then eleven U-paths of 11 points at v = 0, 0.5, ... 5, back and forth in u.
  struct Case {
    // The indices sit at the turns and joins. Point 126 starts the U-paths, 137 starts the second
    // of them from its far end, and 169 and 170 lie on either side of the break between the two
    // records.
    std::size_t k;
    V3 point;
  } cases[] = {{0, {0, 0, 0}},      {1, {0, 0, 0.25f}},  {20, {0, 0, 5}},  {21, {2, 0, 5}},   {41, {2, 0, 0}},
               {42, {4, 0, 0}},     {125, {10, 0, 0}},   {126, {0, 0, 0}}, {136, {10, 0, 0}}, {137, {10, 0, 0.5f}},
               {147, {0, 0, 0.5f}}, {169, {0, 0, 1.5f}}, {170, {0, 0, 2}}, {246, {10, 0, 5}}};
  for (const Case& c : cases) expect_point(pts[c.k], c.point, "point " + std::to_string(c.k));
}

TEST_F(SurfaceMeshStore, TheSurfaceIsNumberedAfterItsRecordsAndTheCounterMovesOn) {
  const std::int32_t before = ENTHDR.adcom_next_seq;
  const std::int32_t s = store_cylinder();
  const std::vector<std::int32_t> w = ints_of(s);
  eu02(s);
  const std::int32_t surface_seq = ENTHDR.seq_no;
  // The record ids start at word 6, after the one curve and the five tail words.
  for (std::size_t k = 6; k < w.size(); ++k) {
    eu02(w[k]);
    EXPECT_LT(ENTHDR.seq_no, surface_seq);
    EXPECT_GE(ENTHDR.seq_no, before);
  }
  EXPECT_EQ(ENTHDR.adcom_next_seq, surface_seq + 1);
  // The last entity is the last record and not the surface, even though the surface takes the
  // later sequence number.
  EXPECT_EQ(ENTHDR.adcom_last_entity, w.back());
}

TEST_F(SurfaceMeshStore, ThreeByFourPathsOf10And20PointsFitOneRecordAndCount3Becomes8) {
  set_paths(3, 4, 10, 20);
  const std::int32_t ints[2] = {line({0, 0, 0}, {1, 0, 0}), line({0, 1, 0}, {1, 1, 0})};
  const float reals[8] = {0, 0, 1, 1, 0, 1, 0, 1};
  std::int32_t s = 0;
  store_surface_mesh({TYPE_RULED_SURFACE, 0, 2, 3, 8}, ints, reals, s);
  eu02(s);
  // The store was handed a count of 3 and wrote 8: two curves, five tail words and one record id.
  // The points are 3 * 10 + 4 * 20 = 110, below the 170 one record holds.
  EXPECT_EQ(ENTHDR.int_count, 8);
  const std::vector<std::int32_t> w = ints_of(s);
  EXPECT_EQ((std::vector<std::int32_t>(w.begin() + 2, w.begin() + 7)), (std::vector<std::int32_t>{3, 4, 10, 20, 1}));
  EXPECT_EQ(record_points({w[7]}).size(), 110u);
}

TEST_F(SurfaceMeshStore, AReplaceKeepsIdLevelAndNumberWhileTheCounterStillMovesOn) {
  ADCOM.current_level = 7;
  const std::int32_t s = store_cylinder();
  eu02(s);
  const std::int32_t seq = ENTHDR.seq_no;
  // The current level is changed between the two stores, so that a replacement using it in place
  // of the surface's own level 7 would be caught.
  ADCOM.current_level = 2;
  const std::int32_t next = ENTHDR.adcom_next_seq;
  // Two paths each way with two points each need 8 points and so one record, where the first store
  // needed two.
  set_paths(2, 2, 2, 2);
  EXPECT_EQ(store_cylinder(SURFACE_REPLACE, s), s);
  eu02(s);
  EXPECT_EQ(ENTHDR.seq_no, seq);
  EXPECT_EQ(ENTHDR.level, 7);
  EXPECT_EQ(ENTHDR.adcom_next_seq, next + 2);  // the one new record, then the surface's step
  // The records are stored on the surface's level, so the store must put the user's current level
  // back when it is done.
  EXPECT_EQ(ADCOM.current_level, 2);
  const std::vector<std::int32_t> w = ints_of(s);
  // One curve, five tail words and one record id. The two ids of the first store must not stay in
  // the list.
  ASSERT_EQ(w.size(), 7u);
  EXPECT_EQ((std::vector<std::int32_t>(w.begin() + 1, w.begin() + 6)), (std::vector<std::int32_t>{2, 2, 2, 2, 1}));
  eu02(w[6]);
  EXPECT_EQ(ENTHDR.level, 7);  // the new record takes the surface's level
  // The first V-path runs at u = 0 from v = 0 to v = 5, so its second point lies at the top of the
  // sweep.
  expect_point(record_points({w[6]}).at(1), {0, 0, 5}, "second point");
}

TEST_F(SurfaceMeshStore, PathsOfTwoDStringsTakeTheStringsPointCounts) {
  const auto string = [&](std::int32_t n, std::int32_t subtype) {
    std::vector<float> r = {1, static_cast<float>(n), 0};
    for (std::int32_t k = 0; k < n; ++k) r.insert(r.end(), {static_cast<float>(k + 1), 1});
    return make_curve({TYPE_2D_STRING, subtype, 0, {n}, r});
  };
  // The strings' own point counts replace the modal 11 for a surface of revolution and a tabulated
  // cylinder. A ruled surface over strings of 7 and 10 points takes 8 if both are of subtype 1,
  // and otherwise keeps the modal 11.
  struct Case {
    std::int32_t type;
    std::vector<std::int32_t> ints;
    std::int32_t per_u;
  } cases[] = {
      {TYPE_REVOLUTION_SURFACE, {string(9, 0)}, 9},
      {TYPE_TABULATED_CYLINDER, {string(4, 0)}, 4},
      {TYPE_RULED_SURFACE, {string(7, 1), string(10, 1)}, 8},
      {TYPE_RULED_SURFACE, {string(7, 0), string(10, 1)}, 11},  // both must be of subtype 1
  };
  for (const Case& c : cases) {
    const float reals[10] = {1, 0, 2, 1, 0, 0, 1, 0, 0, 0};
    std::int32_t s = 0;
    const auto own = static_cast<std::int32_t>(c.ints.size());
    store_surface_mesh({c.type, 0, own, own + 1, 10}, c.ints.data(), reals, s);
    ASSERT_GT(s, 0);
    // The third tail word, points on each U-path, follows the surface's own curves and the two
    // path counts, so its index depends on how many curves there are.
    EXPECT_EQ(ints_of(s)[static_cast<std::size_t>(own) + 2], c.per_u) << c.type;
  }
}

TEST_F(SurfaceMeshStore, ASurfaceWhoseWordsWouldNotFitIsRefusedAndNothingIsStored) {
  // 505 own words, 5 tail words and 2 record ids pass the 511-word limit.
  std::vector<std::int32_t> ints(505, 0);
  ints[0] = line({0, 0, 0}, {10, 0, 0});
  const float reals[7] = {0, 0, 1, 5, 0, 0, 1};
  // Read after the line is made, so that any difference later can come from the store alone.
  const std::int32_t last = ENTHDR.adcom_last_entity, next = ENTHDR.adcom_next_seq;
  std::int32_t s = 0;
  store_surface_mesh({TYPE_TABULATED_CYLINDER, 0, 505, 506, 7}, ints.data(), reals, s);
  // The id stays 0, so the next call, with one word fewer, is again a new store and not a
  // replacement. It reaches 504 + 5 + 2 = 511 words.
  EXPECT_EQ(s, 0);
  EXPECT_EQ(ENTHDR.adcom_last_entity, last);
  EXPECT_EQ(ENTHDR.adcom_next_seq, next);
  // 504 own words fit exactly.
  store_surface_mesh({TYPE_TABULATED_CYLINDER, 0, 504, 505, 7}, ints.data(), reals, s);
  EXPECT_GT(s, 0);
  EXPECT_EQ(ints_of(s).size(), 511u);
}

TEST_F(SurfaceMeshStore, ASurfaceGivenFewerWordsThanItsOwnIsRefused) {
  // A ruled surface names its two curves in its first two words; a damaged
  // undo record may hold only one, or none.
  const std::vector<std::int32_t> one{line({0, 0, 0}, {10, 0, 0})};
  const float reals[8] = {0, 0, 1, 1, 0, 0, 1, 1};
  const std::int32_t last = ENTHDR.adcom_last_entity;
  std::int32_t s = 0;
  store_surface_mesh({TYPE_RULED_SURFACE, 0, 2, 1, 8}, one.data(), reals, s);
  EXPECT_EQ(s, 0);
  // With no words the pointer is null, so the count has to be checked before the list is read.
  store_surface_mesh({TYPE_RULED_SURFACE, 0, 2, 0, 8}, nullptr, reals, s);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(ENTHDR.adcom_last_entity, last);
}

TEST_F(SurfaceMeshStore, RecordsTakeTheSurfaceCrossReferenceColourOfANewSurface) {
  // The cross-reference colour 5 and the current colour 3 differ on purpose, to tell which one the
  // records took.
  ATTMOD.colour_xref_on = 1;
  ATTMOD.surface_xref_colour = 5;
  SYSMOD.colour = 3;
  const std::vector<std::int32_t> w = ints_of(store_cylinder());
  for (std::size_t k = 6; k < w.size(); ++k) {
    eu02(w[k]);
    EXPECT_EQ(ENTHDR.colour, 5);
  }
  // The store may switch the colour while it writes the records, but the user's colour and the
  // cross-reference setting must come out unchanged.
  EXPECT_EQ(SYSMOD.colour, 3);
  EXPECT_EQ(ATTMOD.colour_xref_on, 1);
}

TEST_F(SurfaceMeshStore, LinksOfProjectionShowNoProgressText) {
  testsupport::TempDir box;
  CMDSTA.display_mode = 7;  // prompts in the text prompt area
  // Both layouts are shared by the whole program. They are copied here and put back at the end, or
  // later tests would run with this window's prompts.
  const PromptLayout layout = prompt_layout(), saved_layout = saved_prompt_layout();
  VIEWST.window_height = 600;
  build_prompt_layout(7, 9);
  // Stores one cylinder under the given link and returns the console text of that store alone:
  // unit 6 is closed and reopened with Replace, so nothing from an earlier call remains in the
  // file.
  const auto shown = [&](std::int32_t link) {
    units::OpenSpec spec;
    spec.file = (box.path() / "console.txt").string();
    spec.status = units::Status::Replace;
    (void)units::close_unit(6);
    EXPECT_EQ(units::open_unit(6, spec), 0);
    ICNTL.no_display = 1;
    ICNTL.dialog_mode = 0;
    CMDSTA.link = link;
    store_cylinder();
    // The text may still be held in the unit's buffer, so it is flushed before the file is read.
    units::flush_all_units();
    std::ifstream in(box.path() / "console.txt");
    std::string all, line;
    while (std::getline(in, line)) all += line + "\n";
    return all;
  };
  // An ordinary link must show the text first. Without this, the missing text below could just
  // mean that nothing was captured.
  EXPECT_NE(shown(1).find("Calculating Surface Paths"), std::string::npos);
  for (const std::int32_t link : {38, 96}) {
    const std::string text = shown(link);
    EXPECT_EQ(text.find("Calculating Surface Paths"), std::string::npos) << link;
    EXPECT_EQ(text.find("Percent Complete"), std::string::npos) << link;
  }
  prompt_layout() = layout;
  saved_prompt_layout() = saved_layout;
}

TEST(SurfacePathPlan, CountsFollowThePathsAndTheRecordSize) {
  // Points are U-paths times points on each plus V-paths times points on each, and records are
  // that over 170, rounded up: 10 * 1 + 17 * 10 = 180 needs two. No paths give no points and no
  // record.
  struct Case {
    SurfacePathPlan plan;
    std::int32_t points, records;
  } cases[] = {{{11, 6, 11, 21}, 247, 2},
               {{3, 4, 10, 20}, 110, 1},
               {{10, 17, 1, 10}, 180, 2},
               {{1, 1, 1, 1}, 2, 1},
               {{0, 0, 0, 0}, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.plan.point_count(), c.points);
    EXPECT_EQ(c.plan.record_count(), c.records);
  }
}

TEST(SurfacePathPlan, SinglePathsAndPointsLieAtTheStartWithoutAStep) {
  const float rect[4] = {1, 2, 3, 4};
  const std::vector<SurfacePathPoint> p = surface_path_points({1, 1, 1, 1}, rect);
  // One V-path and one U-path of a single point each. A step would divide by the count less one,
  // which is zero here, so both points must be placed at the start values u = 1 and v = 2.
  ASSERT_EQ(p.size(), 2u);
  for (const SurfacePathPoint& q : p) {
    EXPECT_EQ(q.u, 1.0f);
    EXPECT_EQ(q.v, 2.0f);
  }
}

}  // namespace
