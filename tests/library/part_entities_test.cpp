// Storing a library part's entities: lines in model coordinates from a
// turned work view, arcs in the work view's plane, the conic segment
// count, numbers written into a part note, the part curves' intersections
// and the turn of a single part entity.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/store/entity_read.h"
#include "engine/store/view_records.h"
#include "library/core/part_entities.h"
#include "tests/library/library_fixture.h"

namespace {

constexpr float EPS = 1e-5f;

class PartEntities : public LibraryFixture {
 protected:
  // A view seen from the front: model (x, y, z) shows as (x, z, -y).
  std::int32_t front_view() {
    const float front[12] = {1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0};
    std::int32_t id = 0, offset = 0;
    store_view_record(front, VIEWST.defined_views, id, offset, VIEWST.defined_views);
    return id;
  }
  void set_line(float x1, float y1, float z1, float x2, float y2, float z2) {
    const float w[8] = {0, 1, x1, y1, z1, x2, y2, z2};
    std::copy(w, w + 8, DELCOM.work);
  }
  // The note text the working block's integer words hold, bytes 9-24.
  std::string note_text() {
    char bytes[24];
    std::memcpy(bytes, DELCOM.work_ints, sizeof bytes);
    return std::string(bytes + 8, bytes + 8 + DELCOM.work_ints[1]);
  }
};

TEST_F(PartEntities, ALineFromATurnedWorkViewHoldsModelCoordinates) {
  VIEWST.work_view = front_view();
  set_line(1, 2, 0, 3, 4, 0.5f);
  const std::int32_t id = store_part_line();
  const std::vector<float> r = reals_of(id);
  ASSERT_EQ(r.size(), 8u);
  // View (x, y, z) is model (x, -z, y).
  const float want[8] = {0, 1, 1, 0, 2, 3, -0.5f, 4};
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(r[k], want[k], EPS) << k;
  eu04(id);
  EXPECT_EQ(ENTHDR.entity_type, 2);
}

TEST_F(PartEntities, AnArcStoredFromAnotherViewLiesInTheWorkViewAndTheCurrentViewComesBack) {
  const std::int32_t top = VIEWST.current_view;
  const std::int32_t front = front_view();
  VIEWST.work_view = front;
  const float w[6] = {0.0f, 3.1415927f, 1.0f, 2.0f, 0.25f, 0.5f};
  std::copy(w, w + 6, DELCOM.work);
  const std::int32_t id = store_part_arc();
  EXPECT_EQ(VIEWST.current_view, top);
  eu04(id);
  EXPECT_EQ(ENTHDR.entity_type, 3);
  EXPECT_EQ(ENTHDR.view, front);
  const std::vector<float> r = reals_of(id);
  ASSERT_EQ(r.size(), 6u);
  for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(r[k], w[k]) << k;
}

TEST_F(PartEntities, TheConicSegmentCountOfAShortSpanIsTenTimesTheSpanOverPi) {
  CMDSTA.pi = 3.1415927f;
  CMDSTA.units_scale = 1.0f;
  // a = b: no curvature term, c1 = 2; a span of 2 gives c2 = 20/pi = 6.366.
  EXPECT_NEAR(count_conic_segments(1.0f, 1.0f, 0.5f, 2.5f), 20.0f / 3.1415927f, 1e-5f);
  // A span of 0.1 of a flat ellipse: c1 = 2 + 8.3333 x 0.1 x (2 - 1)/4 x sqrt(1/2) = 2.1473 > c2 = 0.318.
  EXPECT_NEAR(count_conic_segments(2.0f, 1.0f, 0.0f, 0.1f), 2.0f + 8.3333335f * 0.1f * 0.25f * 0.70710678f, 1e-5f);
  // A conic of no first size counts by its span.
  EXPECT_NEAR(count_conic_segments(0.0f, 1.0f, 0.0f, 3.1415927f), 10.0f, 1e-5f);
}

TEST_F(PartEntities, ANumberBelowOneWithNegativeDigitsLosesItsZeroButKeepsItsWidth) {
  SYSMOD.decimal_separator = 0;
  CMDSTA.note_format = 7;
  DELCOM.work_ints[1] = 0;
  std::int32_t pos = 8;
  append_number_to_part_note(0.5f, -2, pos);
  EXPECT_EQ(note_text(), ".50 ");
  EXPECT_EQ(pos, 12);
  EXPECT_EQ(DELCOM.work_ints[0], 7);
  // The full number has the same width, and a second number follows it.
  std::int32_t full = 8;
  append_number_to_part_note(0.5f, 2, full);
  EXPECT_EQ(note_text(), "0.50");
  EXPECT_EQ(full, pos);
  append_number_to_part_note(2.0f, 1, full);
  EXPECT_EQ(note_text(), "0.502.0");
  EXPECT_EQ(DELCOM.work_ints[1], 7);
}

TEST_F(PartEntities, NumbersPastTheSixteenCharactersOfANoteAreCut) {
  SYSMOD.decimal_separator = 0;
  std::int32_t pos = 8;
  for (int k = 0; k < 5; ++k) append_number_to_part_note(123.25f, 2, pos);
  EXPECT_EQ(pos, 24);
  EXPECT_EQ(note_text(), "123.25123.25123.");
}

TEST_F(PartEntities, TwoCirclesMeetApartInsideOrConcentricAtThePointsOfTheRule) {
  struct Case {
    float c1[3], c2[3];
    float near[2];
    float x, y;
  };
  const Case cases[] = {
      {{0, 0, 1}, {3, 0, 1}, {0, 5}, 1.5f, 0},  // apart: the middle of the gap
      {{0, 0, 3}, {1, 0, 1}, {0, 5}, 2.5f, 0},  // inside: (d + r + R)/2 beyond the small centre
      {{1, 0, 1}, {0, 0, 3}, {0, 5}, 2.5f, 0},  // the same, the large circle second
      {{0, 0, 1}, {0, 0, 2}, {0, 5}, 1.5f, 0},  // concentric: (r1 + r2)/2 right of the first centre
      {{0, 0, 1}, {1, 0, 1}, {0, 5}, 0.5f, 0.8660254f},  // crossing: the one nearer the point
      {{0, 0, 1}, {1, 0, 1}, {0, -5}, 0.5f, -0.8660254f},
  };
  for (const Case& c : cases) {
    const float w[8] = {c.c1[0], c.c1[1], c.c1[2], 0, c.c2[0], c.c2[1], c.c2[2], 0};
    std::copy(w, w + 8, DELCOM.work);
    float p[2] = {-9, -9};
    intersect_with_part_curve(c.near, PART_TWO_CIRCLES, p);
    EXPECT_NEAR(p[0], c.x, 1e-5f) << c.c1[2] << " " << c.c2[0];
    EXPECT_NEAR(p[1], c.y, 1e-5f) << c.c1[2] << " " << c.c2[0];
  }
}

TEST_F(PartEntities, TwoLinesAndALineAndACircleMeetWhereTheyCross) {
  const float lines[8] = {0, 0, 2, 2, 0, 2, 2, 0};
  std::copy(lines, lines + 8, DELCOM.work);
  const float near[2] = {0, 0};
  float p[2];
  intersect_with_part_curve(near, PART_TWO_LINES, p);
  EXPECT_NEAR(p[0], 1.0f, 1e-5f);
  EXPECT_NEAR(p[1], 1.0f, 1e-5f);
  const float line_circle[8] = {-3, 0, 3, 0, 0, 0, 2, 0};
  std::copy(line_circle, line_circle + 8, DELCOM.work);
  const float right[2] = {5, 1};
  intersect_with_part_curve(right, PART_LINE_AND_CIRCLE, p);
  EXPECT_NEAR(p[0], 2.0f, 1e-5f);
  EXPECT_NEAR(p[1], 0.0f, 1e-5f);
}

TEST_F(PartEntities, APartEntityTurnsAboutThePartOriginAndAnOffsetTurnsWithIt) {
  CONREAL.real_params[0] = 1, CONREAL.real_params[1] = 1, CONREAL.real_params[2] = 0;
  std::int32_t n = 0;
  add_part_line(n, 2, 1, 3, 1);
  ASSERT_EQ(n, 1);
  const float turn[2] = {90.0f, 1.0f};
  rotate_part_entity(1, turn);
  const std::vector<float> r = reals_of(IBCOM.words[0]);
  EXPECT_NEAR(r[2], 1.0f, EPS);
  EXPECT_NEAR(r[3], 2.0f, EPS);
  EXPECT_NEAR(r[5], 1.0f, EPS);
  EXPECT_NEAR(r[6], 3.0f, EPS);
  float offset[2] = {2.0f, 0.0f};
  rotate_offset_about_part_origin(offset, 3.1415927f / 2.0f);
  EXPECT_NEAR(offset[0], 0.0f, EPS);
  EXPECT_NEAR(offset[1], 2.0f, EPS);
  EXPECT_NEAR(DELCOM.work[0], 1.0f, EPS);
  EXPECT_NEAR(DELCOM.work[1], 3.0f, EPS);
}

}  // namespace
