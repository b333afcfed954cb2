// Entities that own member point lists: every member drawn in the owner's
// colour and weight with the dashed style, and the line style solid again
// afterwards.
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/block_dspscr.h"
#include "engine/display/stroke_routines.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "tests/engine/display/display_fixture.h"

namespace {

// What each point reaches the pipeline with.
struct SeenPoint {
  std::int32_t colour, weight, screen_colour, line_style;
};
class AttributeRecorder : public StrokeObserver {
 public:
  std::vector<SeenPoint> points;
  void on_begin(std::int32_t, std::int32_t) override {}
  void on_point(const float (&)[3], bool, std::int32_t) override {
    points.push_back({ENTHDR.colour, ENTHDR.weight, DSPSCR.screen_colour, DSPSCR.line_style_set});
  }
  void on_flush(const float (&)[3], std::int32_t) override {}
};

class MemberPointLists : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    previous_ = set_stroke_observer(&seen_);
  }
  void TearDown() override {
    set_stroke_observer(previous_);
    DisplayFixture::TearDown();
  }
  // A point list of kind 1 (depth, then x, y pairs) of its own colour 5 and weight 1.
  std::int32_t member(std::vector<float> xy) {
    Curve c;
    c.type = TYPE_POINT_RECORD;
    c.ints = {1, static_cast<std::int32_t>(xy.size() / 2), 0};
    c.reals = {0.0f};
    c.reals.insert(c.reals.end(), xy.begin(), xy.end());
    return with_attributes(make_curve(c), 5, 1);
  }
  // A drill-path owner of colour 3 and weight 2 listing `members` from
  // integer word 10.
  std::int32_t owner(const std::vector<std::int32_t>& members) {
    Curve c;
    c.type = TYPE_DRILL_PATH;
    c.ints.assign(10, 0);
    c.ints[9] = static_cast<std::int32_t>(members.size());
    c.ints.insert(c.ints.end(), members.begin(), members.end());
    return with_attributes(make_curve(c), 3, 2);
  }
  static std::int32_t with_attributes(std::int32_t id, std::int32_t colour, std::int32_t weight) {
    eu02(id);
    ENTHDR.colour = colour;
    ENTHDR.weight = weight;
    eu03(id);
    return id;
  }
  void draw(std::int32_t id) {
    load(id);
    std::int32_t drawn = id;
    draw_member_point_lists(drawn);
  }
  AttributeRecorder seen_;
  StrokeObserver* previous_ = nullptr;
};

TEST_F(MemberPointLists, EveryMemberIsDrawnInTheOwnersColourAndWeightWithTheDashedStyle) {
  const std::int32_t a = member({0, 0, 1, 0}), b = member({2, 2, 3, 3, 4, 2});
  DSPSCR.line_style_set = 0;
  draw(owner({a, b}));
  ASSERT_EQ(seen_.points.size(), 5u);
  for (const SeenPoint& p : seen_.points) {
    EXPECT_EQ(p.colour, 3);
    EXPECT_EQ(p.weight, 2);
    EXPECT_EQ(p.screen_colour, 3);
    EXPECT_EQ(p.line_style, 1);
  }
  // The members keep their own attributes in the store.
  eu02(a);
  EXPECT_EQ(ENTHDR.colour, 5);
}

TEST_F(MemberPointLists, TheLineStyleIsSolidAfterwardsWhateverItWas) {
  const std::int32_t a = member({0, 0, 1, 0});
  for (const std::int32_t before : {0, 1, 2}) {
    DSPSCR.line_style_set = before;
    draw(owner({a}));
    EXPECT_EQ(DSPSCR.line_style_set, 0) << before;
  }
  // With no members the owner's style is still set and reset.
  DSPSCR.line_style_set = 2;
  draw(owner({}));
  EXPECT_EQ(DSPSCR.line_style_set, 0);
}

TEST_F(MemberPointLists, ColoursAboveSixAndTheHighlightModesGiveTheirScreenColours) {
  const std::int32_t a = member({0, 0, 1, 0});
  const std::int32_t o = owner({a});
  eu02(o);
  ENTHDR.colour = 8;
  eu03(o);
  struct Case {
    std::int32_t highlight, screen;
  };
  for (const Case c : {Case{0, 17}, Case{1, 7}, Case{2, 14}}) {
    seen_.points.clear();
    SYSMOD.highlight_mode = c.highlight;
    draw(o);
    ASSERT_FALSE(seen_.points.empty());
    EXPECT_EQ(seen_.points.front().screen_colour, c.screen) << c.highlight;
    EXPECT_EQ(DSPSCR.screen_colour, c.screen) << c.highlight;
  }
  SYSMOD.highlight_mode = 0;
}

}  // namespace
