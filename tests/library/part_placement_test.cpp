// Placing and finishing a library part: the unit factor and the part's
// transform, and the step machine run through link 87 with the test part
// (key-in origin, Offset, Move, Rotate, New, Terminate, Choose Point, groups,
// centre lines, an oversized part).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "tests/library/library_fixture.h"

namespace {

constexpr float EPS = 1e-4f;

TEST(PartFinishingRules, TheUnitFactorTakesLibrarySizesToDrawingUnits) {
  struct Case {
    std::int32_t metric_units, metric_sizes;
    float factor;
  };
  // metric_units: 1 a millimetre drawing, 2 an inch drawing.
  const Case cases[] = {{2, 0, 1.0f}, {1, 0, 25.4f}, {2, 1, 0.03937008f}, {1, 1, 1.0f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(library_unit_factor(c.metric_units, c.metric_sizes), c.factor)
        << c.metric_units << " " << c.metric_sizes;
}

TEST(PartFinishingRules, TheTransformScalesAboutItsCentre) {
  const PartTransform t = part_transform(2.0f, -1.0f, 30.0f, 25.4f);
  EXPECT_FLOAT_EQ(t.angle_scale[0], 30.0f);
  EXPECT_FLOAT_EQ(t.angle_scale[1], 25.4f);
  // A point p scaled about the origin and moved by the offset: s p + (1 - s) c,
  // which leaves the centre where it is.
  EXPECT_FLOAT_EQ(25.4f * 2.0f + t.offset[0], 2.0f);
  EXPECT_FLOAT_EQ(25.4f * -1.0f + t.offset[1], -1.0f);
  EXPECT_FLOAT_EQ(t.offset[2], 0.0f);
}

class PartPlacement : public LibraryFixture {
 protected:
  // The part's lines, in part-list order.
  std::vector<std::int32_t> part() {
    return std::vector<std::int32_t>(DELCOM.last_part_ids, DELCOM.last_part_ids + DELCOM.last_part_count);
  }
  void expect_point(std::pair<float, float> p, float x, float y) {
    EXPECT_NEAR(p.first, x, EPS);
    EXPECT_NEAR(p.second, y, EPS);
  }
};

TEST_F(PartPlacement, AKeyedOriginDrawsThePartThereAndTerminateEndsThePlacement) {
  std::vector<std::string> keys = test_part_at("1", "2");
  keys.insert(keys.end(), {"1", "["});
  type_lines(keys);
  const LinkRun r = library_through_passes();
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(test_part::results, (std::vector<std::int32_t>{PLACE_DRAW, PLACE_LEAVE}));
  const auto ids = part();
  ASSERT_EQ(ids.size(), 4u);
  expect_point(start_of(ids[0]), 0.5f, 1.5f);
  expect_point(end_of(ids[0]), 1.5f, 1.5f);
  EXPECT_FLOAT_EQ(DELCOM.last_origin_x, 1.0f);
  EXPECT_FLOAT_EQ(DELCOM.last_origin_y, 2.0f);
  EXPECT_EQ(batches, (std::vector<std::int32_t>{4}));
  EXPECT_TRUE(console_shows("Group Desired?"));
  EXPECT_TRUE(console_shows("Origin Placement:"));
  EXPECT_TRUE(console_shows("Continue Options"));
}

TEST_F(PartPlacement, NewStartsOverWithoutAskingTheOrigin) {
  std::vector<std::string> keys = test_part_at("1", "2");
  keys.insert(keys.end(), {"3", "["});
  type_lines(keys);
  (void)library_through_passes();
  EXPECT_EQ(test_part::results, (std::vector<std::int32_t>{PLACE_DRAW, PLACE_NEW_VALUES}));
  EXPECT_EQ(DELCOM.place_step, PLACE_START);
  EXPECT_EQ(console_count("Origin Placement:"), 1);
}

TEST_F(PartPlacement, RotateTwiceTurnsThePartTwiceAboutItsOrigin) {
  std::vector<std::string> keys = test_part_at("1", "2");
  // Rotate by 90, Rotate again (the form keeps 90), Terminate.
  keys.insert(keys.end(), {"4", "90<", "4", "<", "1", "["});
  type_lines(keys);
  (void)library_through_passes();
  const auto ids = part();
  ASSERT_EQ(ids.size(), 4u);
  // (0.5, 1.5)-(1.5, 1.5) turned by 180 degrees about (1, 2).
  expect_point(start_of(ids[0]), 1.5f, 2.5f);
  expect_point(end_of(ids[0]), 0.5f, 2.5f);
  EXPECT_FLOAT_EQ(DELCOM.remembered[SLOT_ANGLE - 1], 90.0f);
  // The part shown; erased and redrawn for each turn.
  EXPECT_EQ(batches, (std::vector<std::int32_t>{4, 4, 4, 4, 4}));
}

TEST_F(PartPlacement, MoveTranslatesByTheNewOriginLessTheOld) {
  test_part::default_offset[0] = 3.0f;
  test_part::default_offset[1] = -1.0f;
  std::vector<std::string> keys = test_part_at("1", "2");
  keys.insert(keys.end(), {"5", "2", "4<6<0<", "1", "["});
  type_lines(keys);
  (void)library_through_passes();
  const auto ids = part();
  ASSERT_EQ(ids.size(), 4u);
  expect_point(start_of(ids[0]), 3.5f, 5.5f);
  EXPECT_FLOAT_EQ(DELCOM.old_origin[0], 1.0f);
  EXPECT_FLOAT_EQ(DELCOM.old_origin[1], 2.0f);
  EXPECT_FLOAT_EQ(DELCOM.last_origin_x, 4.0f);
  EXPECT_FLOAT_EQ(DELCOM.last_origin_y, 6.0f);
  EXPECT_FLOAT_EQ(DELCOM.offset_x, 3.0f);
  EXPECT_FLOAT_EQ(DELCOM.offset_y, -1.0f);
  EXPECT_EQ(test_part::results, (std::vector<std::int32_t>{PLACE_DRAW, PLACE_LEAVE}));
}

TEST_F(PartPlacement, AnOffsetPartIsTurnedAboutThePreviousOrigin) {
  test_part::default_offset[0] = 2.0f;
  std::vector<std::string> keys = test_part_at("1", "2");
  keys.insert(keys.end(), {"2", "4", "1", "["});  // Repeat at the Offset origin, Terminate
  type_lines(keys);
  LinkRun r = library();
  ASSERT_EQ(r.reached, 82);
  test_part::place_angle = 90.0f;  // the second part is drawn turned
  r = library_through_passes();
  const auto ids = part();
  ASSERT_EQ(ids.size(), 4u);
  // Around (3, 2); (2.5, 1.5)-(3.5, 1.5) turned by 90 about (1, 2).
  expect_point(start_of(ids[0]), 1.5f, 3.5f);
  expect_point(end_of(ids[0]), 1.5f, 4.5f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 3.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], 2.0f);
  EXPECT_FLOAT_EQ(DELCOM.last_origin_x, 1.0f);  // the Offset keeps the last origin
  EXPECT_EQ(SYSMOD.library_offset_origin, 0);
  EXPECT_EQ(test_part::results, (std::vector<std::int32_t>{PLACE_DRAW, PLACE_DRAW, PLACE_LEAVE}));
}

TEST_F(PartPlacement, AnInchPartInAMillimetreDrawingIsScaledAboutItsOriginAndItsCentreLinesKeepTheirDirection) {
  CMDSTA.metric_units = 1;
  test_part::centre_lines = true;
  test_part::place_angle = 90.0f;
  std::vector<std::string> keys = test_part_at("1", "2");
  keys.insert(keys.end(), {"1", "["});
  type_lines(keys);
  (void)library_through_passes();
  const auto ids = part();
  ASSERT_EQ(ids.size(), 4u);
  // Line 1 (a "centre line") only scaled: (1 - 12.7, 2 - 12.7)-(1 + 12.7, 2 - 12.7).
  expect_point(start_of(ids[0]), 1 - 12.7f, 2 - 12.7f);
  expect_point(end_of(ids[0]), 1 + 12.7f, 2 - 12.7f);
  // Line 3, (1.5, 2.5)-(0.5, 2.5), scaled and turned by 90 about (1, 2).
  expect_point(start_of(ids[2]), 1 - 12.7f, 2 + 12.7f);
  expect_point(end_of(ids[2]), 1 - 12.7f, 2 - 12.7f);
  EXPECT_FLOAT_EQ(DELCOM.place_angle, 0.0f);
  EXPECT_FLOAT_EQ(DELCOM.part_scale, 1.0f);
}

TEST_F(PartPlacement, AMetricPartInAnInchDrawingIsScaledDown) {
  SYSMOD.library_line_class[0][0] = 1;  // the modals are set: no defaults
  SYSMOD.library_metric = 1;
  std::vector<std::string> keys = test_part_at("1", "2");
  keys.insert(keys.end(), {"1", "["});
  type_lines(keys);
  (void)library_through_passes();
  const auto ids = part();
  ASSERT_EQ(ids.size(), 4u);
  const float h = 0.5f * 0.03937008f;
  expect_point(start_of(ids[0]), 1 - h, 2 - h);
}

TEST_F(PartPlacement, AGroupTakesAtMost510MembersAndIsTheLastEntryOfThePart) {
  test_part::line_count = 600;
  std::vector<std::string> keys = {"9", "y", "2", "1<2<0<", "1", "["};
  type_lines(keys);
  (void)library_through_passes();
  ASSERT_EQ(DELCOM.last_part_count, 601);
  const std::int32_t group = DELCOM.last_part_ids[600];
  eu02(group);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_GROUP);
  const std::vector<std::int32_t> members = ints_of(group);
  ASSERT_EQ(members.size(), 511u);
  EXPECT_EQ(members[0], 510);
  EXPECT_EQ(members[1], DELCOM.last_part_ids[0]);
  EXPECT_EQ(members[510], DELCOM.last_part_ids[509]);
  eu02(DELCOM.last_part_ids[509]);
  EXPECT_EQ(ENTHDR.field_w3_10, 1);
  eu02(DELCOM.last_part_ids[510]);
  EXPECT_EQ(ENTHDR.field_w3_10, 0);
}

TEST_F(PartPlacement, NothingChosenAtChoosePointEndsThePlacement) {
  std::vector<std::string> keys = test_part_at("1", "2");
  keys.insert(keys.end(), {"2", "3"});  // Repeat, Choose Point
  type_lines(keys);
  LinkRun r = library_through_passes();
  EXPECT_NE(r.reached, 82);
  EXPECT_EQ(DELCOM.place_step, PLACE_CHOOSING_POINT);
  EXPECT_EQ(CMDSTA.type_mask[0], 2);  // points only
  // The selection ends with the done key and nothing chosen.
  CMDSTA.key_status = 1;
  type_lines({"["});
  r = library();
  EXPECT_EQ(test_part::results, (std::vector<std::int32_t>{PLACE_DRAW, PLACE_LEAVE}));
}

TEST_F(PartPlacement, APartPast5000EntitiesIsDeletedAndRefused) {
  test_part::line_count = 5200;  // past the part list's 5,120 words too
  std::vector<std::string> keys = test_part_at("1", "2");
  keys.insert(keys.end(), {"<", "1", "["});
  type_lines(keys);
  (void)library_through_passes();
  EXPECT_TRUE(console_shows("The Part Has Too Many Entities"));
  EXPECT_EQ(DELCOM.last_part_count, 0);
  EXPECT_EQ(DELCOM.last_part_state, 0);
  std::int32_t live = 0;
  for (std::int32_t id = 1; id <= 5300; ++id)
    if (is_live_entity(id)) ++live;
  EXPECT_EQ(live, 0);
}

}  // namespace
