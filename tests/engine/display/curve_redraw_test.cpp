// The curve redraw after an edit: which end moves, what each type stores,
// the journal entries and the marker points handed back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/construct/block_conwrk.h"
#include "engine/display/display_commands.h"
#include "engine/display/stroke_routines.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "tests/engine/display/display_fixture.h"
#include "tests/engine/store/journal_requests.h"

namespace {

constexpr float kPi = 3.1415927f;

TEST(CurveRedrawRules, OnlyKnownLayoutsAreRewritten) {
  struct Case {
    std::int32_t type, subtype;
    bool known;
  } cases[] = {{TYPE_POINT, 0, true},      {TYPE_LINE, 0, true},         {TYPE_ARC, 0, true},
               {TYPE_ARC, 10, false},      {TYPE_CONIC, 0, true},        {TYPE_PLANAR_SPLINE, 0, true},
               {TYPE_COMPOSITE, 0, false}, {TYPE_NO_GEOMETRY, 0, false}, {TYPE_2D_STRING, 1, true},
               {TYPE_3D_SPLINE, 2, true},  {TYPE_3D_STRING, 0, false},   {TYPE_LINE_ARC_STRING, 0, false}};
  for (const Case& c : cases) EXPECT_EQ(curve_redraw_knows(c.type, c.subtype), c.known) << c.type;
}

TEST(CurveRedrawRules, TheEndNearerTheMarkerParameterMoves) {
  EXPECT_TRUE(trim_moves_end(0, 10, 8));
  EXPECT_TRUE(trim_moves_end(0, 10, 5));  // a tie moves the end
  EXPECT_FALSE(trim_moves_end(0, 10, 2));
}

TEST(CurveRedrawRules, TheConicSegmentCountFollowsRangeAndShape) {
  // f = (pi/2) (4 - 1) / 4 x 8.3333335 = 9.8175; sqrt(|1/2| x 1) = 0.7071:
  // trunc(6.942 + 2) = 8; m = 10 (pi/2) / pi = 5.
  EXPECT_EQ(conic_segment_count(0, kPi / 2, 2, 1, 1), 8);
  // A circle-like conic (a = b): f = 0, n = 2 <= m = 20: m.
  EXPECT_EQ(conic_segment_count(0, 2 * kPi, 1, 1, 1), 20);
  EXPECT_GE(conic_segment_count(0, 1, 0, 1, 1), 0);  // a zero size does not fail
}

TEST(CurveRedrawRules, AStringIsMovedAtItsEndsAndCutInside) {
  // Five points along x, with a stored box.
  const std::vector<float> r = {1, 5, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 0, 0, 4, 0};
  const float p[2] = {2.5f, 0.5f};
  const float e = 1e11f;
  struct Case {
    float t;
    bool end_side;
    std::vector<float> want;
  } cases[] = {
      {6, true, {1, 5, 0, 0, 0, 1, 0, 2, 0, 3, 0, 2.5f, 0.5f, 0, 0, 4, 0}},
      {0.5f, false, {1, 5, 0, 2.5f, 0.5f, 1, 0, 2, 0, 3, 0, 4, 0, 0, 0, 4, 0}},
      {3.5f, true, {1, 4, 0, 0, 0, 1, 0, 2, 0, 2.5f, 0.5f, e, e, -e, -e}},
      {2.5f, false, {1, 4, 0, 2.5f, 0.5f, 2, 0, 3, 0, 4, 0, e, e, -e, -e}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(rebuild_string_reals(r, 5, c.t, c.end_side, p), c.want);
  }
  EXPECT_TRUE(rebuild_string_reals({1, 5, 0}, 5, 2.5f, true, p).empty());
}

class CurveRedraw : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    saved_conwrk_ = CONWRK;
    CONWRK.edit_view = top_;
    CMDSTA.curve_trim_mode = 1;  // the caller's marker points stand
    const float to_view[4] = {0.1f, -2.0f, 0.1f, -2.0f};
    std::copy(to_view, to_view + 4, VIEWST.pixel_to_view);
    journal_requests.clear();
  }
  void TearDown() override {
    CONWRK = saved_conwrk_;
    for (float& t : trim_point_area) t = 0;
    DisplayFixture::TearDown();
  }
  // Curve 1 edited: marker a, new end b, trim point t.
  void edit_first(std::int32_t id, std::array<float, 2> a, std::array<float, 2> b, std::array<float, 2> t) {
    CONWRK.int_params[0] = id;
    CONWRK.int_params[2] = 1;
    CONREAL.real_params[38] = a[0], CONREAL.real_params[39] = a[1];
    CONREAL.real_params[25] = b[0], CONREAL.real_params[26] = b[1];
    trim_point_area[0] = t[0], trim_point_area[1] = t[1], trim_point_area[2] = 0;
    journal_requests.clear();  // only what the redraw asks for
  }
  std::vector<char> journal_letters(std::int32_t id) const {
    std::vector<char> out;
    for (const JournalRequest& r : journal_requests)
      if (r.id == id) out.push_back(r.letter);
    return out;
  }
  ConwrkBlock saved_conwrk_{};
};

TEST_F(CurveRedraw, AnEditFlagOfZeroLeavesTheCurveAlone) {
  const std::int32_t id = line(1, 1, 9, 9);
  edit_first(id, {8, 8}, {6, 6}, {6, 6});
  CONWRK.int_params[2] = 0;
  edit_and_redraw_curves();
  EXPECT_TRUE(journal_requests.empty());
  EXPECT_TRUE(recorder.points().empty());
  EXPECT_EQ(reals_of(id), (std::vector<float>{0, 0, 1, 1, 0, 9, 9, 0}));
}

TEST_F(CurveRedraw, ALineMovesTheEndNearerTheMarkerAndTheStartOnATie) {
  struct Case {
    std::array<float, 2> marker, end;
    std::vector<float> want;
  } cases[] = {
      {{8, 8}, {6, 6}, {0, 0, 1, 1, 0, 6, 6, 0}},
      {{5, 5}, {4, 4}, {0, 0, 4, 4, 0, 9, 9, 0}},  // equally near: the start
      {{2, 2}, {3, 3}, {0, 0, 3, 3, 0, 9, 9, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marker[0]);
    journal_requests.clear();
    const std::int32_t id = line(1, 1, 9, 9);
    edit_first(id, c.marker, c.end, c.end);
    edit_and_redraw_curves();
    const std::vector<float> r = reals_of(id);
    ASSERT_EQ(r.size(), 8u);
    for (std::size_t k = 2; k < 8; ++k) EXPECT_NEAR(r[k], c.want[k], 1e-4f) << k;
    EXPECT_EQ(journal_letters(id), std::vector<char>{'T'});
  }
}

TEST_F(CurveRedraw, AnArcWhoseEndFallsBelowItsStartGetsAFullTurn) {
  const std::int32_t id = arc(1.0f, 2.0f, 0, 0, 1);
  // The marker at the end (angle 2); the trim point at angle 0.5.
  edit_first(id, {std::cos(2.0f), std::sin(2.0f)}, {std::cos(0.5f), std::sin(0.5f)}, {std::cos(0.5f), std::sin(0.5f)});
  edit_and_redraw_curves();
  const std::vector<float> r = reals_of(id);
  EXPECT_NEAR(r[0], 1.0f, 1e-5f);
  EXPECT_NEAR(r[1], 0.5f + 2 * kPi, 1e-4f);
  EXPECT_EQ(journal_letters(id), std::vector<char>{'T'});
  EXPECT_FALSE(recorder.points().empty());  // erased and drawn again
}

TEST_F(CurveRedraw, ATrimmedStringIsCutAndItsBoxIsMadeAgain) {
  const std::int32_t id = make_curve({TYPE_2D_STRING, 0, 0, {5}, {1, 5, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 0, 0, 4, 0}});
  edit_first(id, {4, 0}, {2.5f, 0}, {2.5f, 0});
  edit_and_redraw_curves();
  EXPECT_EQ(ints_of(id), std::vector<std::int32_t>{4});
  const std::vector<float> r = reals_of(id);
  // The rebuild stores the empty box; drawing the cut string again fills it
  // with the string's own extents.
  const std::vector<float> want = {1, 4, 0, 0, 0, 1, 0, 2, 0, 2.5f, 0, 0, 0, 2.5f, 0};
  ASSERT_EQ(r.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(r[k], want[k], 1e-4f) << k;
  // The re-store journals itself: no 'T' of its own.
  for (const char letter : journal_letters(id)) EXPECT_NE(letter, 'T');
}

TEST_F(CurveRedraw, APointIsOnlyJournalledAndUnknownLayoutsAreLeftAlone) {
  const std::int32_t point = make_curve({TYPE_POINT, 0, 0, {}, {1, 2, 3}});
  const std::int32_t composite = make_curve({TYPE_COMPOSITE, 0, 0, {1, point}, {0, 1, 0, 1}});
  edit_first(point, {1, 2}, {5, 5}, {5, 5});
  CONWRK.int_params[1] = composite;
  CONWRK.int_params[3] = 1;
  journal_requests.clear();
  edit_and_redraw_curves();
  EXPECT_EQ(journal_letters(point), std::vector<char>{'T'});
  EXPECT_TRUE(journal_letters(composite).empty());
  EXPECT_EQ(reals_of(point), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(reals_of(composite), (std::vector<float>{0, 1, 0, 1}));
  EXPECT_TRUE(recorder.points().empty());
}

TEST_F(CurveRedraw, WithoutTheCallersMarkerTheSideOfTheReferencePointChoosesTheEnd) {
  // The line runs from (1, 1) to (9, 9); cut at (5, 5). With u = C - B and
  // the line's direction D = (1, 1): cross(u, D) > 0 for C below the line,
  // so curve 1 takes its start as the marker; above the line, its end.
  struct Case {
    std::array<float, 2> reference;
    std::vector<float> want;
    std::array<float, 2> marker;
  } cases[] = {
      {{9, 1}, {0, 1, 5, 5, 0, 9, 9, 0}, {1, 1}},
      {{1, 9}, {0, 1, 1, 1, 0, 5, 5, 0}, {9, 9}},
  };
  CMDSTA.curve_trim_mode = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference[0]);
    // A line with its parameter range 0 .. 1, so that the cut lies inside it.
    const std::int32_t id = make_curve({TYPE_LINE, 0, 0, {}, {0, 1, 1, 1, 0, 9, 9, 0}});
    edit_first(id, {0, 0}, {5, 5}, {5, 5});
    CONREAL.real_params[32] = c.reference[0], CONREAL.real_params[33] = c.reference[1];
    CONWRK.int_params[6] = 0;
    edit_and_redraw_curves();
    const std::vector<float> r = reals_of(id);
    for (std::size_t k = 2; k < 8; ++k) EXPECT_NEAR(r[k], c.want[k], 1e-4f) << k;
    EXPECT_NEAR(CONREAL.real_params[42], c.marker[0], 1e-4f);
    EXPECT_NEAR(CONREAL.real_params[43], c.marker[1], 1e-4f);
  }
}

TEST_F(CurveRedraw, TheMarkerPointsGoBackWhereWord7Says) {
  struct Case {
    std::int32_t word7;
    int first;
  } cases[] = {{3, 38}, {0, 42}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word7);
    std::fill(CONREAL.real_params + 38, CONREAL.real_params + 46, 0.0f);
    CONREAL.real_params[38] = 1, CONREAL.real_params[39] = 2;
    CONREAL.real_params[40] = 3, CONREAL.real_params[41] = 4;
    CONWRK.int_params[6] = c.word7;
    edit_and_redraw_curves();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(CONREAL.real_params[c.first + k], static_cast<float>(k + 1));
  }
}

}  // namespace
