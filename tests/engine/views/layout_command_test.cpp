// The view layout command's choices: the slots of four views, the viewport
// under a position, and the arrangement a four-view layout takes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/select/block_shrwrk.h"
#include "engine/views/layout_command.h"
#include "engine/views/view_fit.h"
#include "engine/views/view_layout.h"
#include "tests/engine/views/views_fixture.h"

namespace {

TEST(LayoutChoices, FourViewsTakeTheRightHandValuesCrossedAndDropTheOutOfRange) {
  struct Case {
    // Keyed down the left column, then down the right. The slots run round the layout instead, so
    // the last two change places: keyed 1, 2, 3, 4 gives slots 1, 2, 4, 3.
    std::array<std::int32_t, 4> keyed;  // upper left, lower left, upper right, lower right
    std::int32_t defined;
    std::vector<std::int32_t> slots;
  };
  // Values from 0 up to and including the defined count are kept. Keyed 1, -1, 3, 4 is taken as 1,
  // -1, 4, 3, and losing the -1 closes it up to 1, 4, 3.
  const Case cases[] = {
      {{1, 2, 3, 4}, 4, {1, 2, 4, 3}}, {{1, -1, 3, 4}, 4, {1, 4, 3}},  // the later values move up one slot
      {{1, 2, 3, 8}, 4, {1, 2, 3}},  // view 8 is not defined
      {{0, 2, 3, 4}, 4, {0, 2, 4, 3}},  // 0 stays: an empty slot
      {{5, 1, 8, 3}, 8, {5, 1, 3, 8}}, {{-1, 9, -3, 5}, 4, {}},
  };
  for (const Case& c : cases) {
    // No case yields -7, so a slot past the returned count that still holds it was not written.
    std::int32_t slots[4] = {-7, -7, -7, -7};
    const std::int32_t kept = four_view_slots(c.keyed.data(), c.defined, slots);
    ASSERT_EQ(kept, static_cast<std::int32_t>(c.slots.size())) << c.keyed[0] << c.keyed[1] << c.keyed[2] << c.keyed[3];
    for (std::int32_t k = 0; k < 4; ++k) EXPECT_EQ(slots[k], k < kept ? c.slots[k] : -7) << "slot " << k + 1;
  }
}

TEST(LayoutChoices, ThePresetsAreTheFixedFourViewChoices) {
  // These are in keyed order, not yet crossed: 5, 1, 8, 3 is the keyed case above that ends in
  // slots 5, 1, 3, 8.
  const std::array<std::int32_t, 4> want[3] = {{1, 2, 3, 4}, {1, 2, 3, 8}, {5, 1, 8, 3}};
  for (std::int32_t item = 5; item <= 7; ++item) {
    std::array<std::int32_t, 4> v{};
    ASSERT_TRUE(preset_four_views(item, v.data()));
    EXPECT_EQ(v, want[item - 5]) << "item " << item;
  }
  std::int32_t v[4];
  EXPECT_FALSE(preset_four_views(4, v));
  EXPECT_FALSE(preset_four_views(8, v));
}

TEST(LayoutChoices, AWorkAreaIsFoundWithin24PixelsOfAViewport) {
  // Entries: (0, 0)-(100, 100) and (200, 0)-(300, 100).
  const std::int32_t table[10] = {11, 0, 0, 100, 100, 12, 200, 0, 300, 100};
  struct Case {
    // The entry counts from 1; 0 means no viewport is near enough.
    std::int32_t x, y, entry;
  };
  // The margin includes its last pixel: 100 + 24 = 124 still finds entry 1 and 125 does not, while
  // 200 - 24 = 176 already finds entry 2.
  const Case cases[] = {
      {50, 50, 1},  {-20, 50, 1}, {-30, 50, 0},  {124, 50, 1},  {125, 50, 0},
      {150, 50, 0}, {176, 50, 2}, {250, 124, 2}, {250, 125, 0}, {50, -24, 1},
  };
  for (const Case& c : cases) {
    const std::int32_t pixel[2] = {c.x, c.y};
    EXPECT_EQ(viewport_entry_at(table, 2, pixel), c.entry) << c.x << ", " << c.y;
  }
  // The middle of the second box, so only the count of 1 can make the answer 0.
  const std::int32_t far[2] = {250, 50};
  EXPECT_EQ(viewport_entry_at(table, 1, far), 0) << "only the entries counted";
}

class FourViewLayout : public ViewsFixture {};

TEST_F(FourViewLayout, FourViewsKeyedInOneToFourStandAsKeyed) {
  const std::int32_t keyed[4] = {1, 2, 3, 4};
  // The slots and their count must both be in place before the view table is built from them.
  const std::int32_t kept = four_view_slots(keyed, VIEWST.defined_views, SHRWRK.view_slots);
  SHRWRK.slot_count = kept;
  build_layout_view_table();
  layout_views_from_windows();
  fit_window_to_screen();
  ASSERT_EQ(VIEWST.view_count, 4);
  EXPECT_EQ(VIEWST.layout_code, 1);
  // Entry k's box; entries hold views 1, 2, 4, 3.
  auto box = [](std::int32_t k) {
    // An entry is five words, the view and then low x, low y, high x, high y; entry 3 has its view
    // in word 10 and its box in words 11 to 14.
    const std::int32_t* b = VIEWST.view_table + (k - 1) * 5 + 1;
    return std::array<std::int32_t, 4>{b[0], b[1], b[2], b[3]};
  };
  auto view_of = [](std::int32_t k) { return VIEWST.view_table[(k - 1) * 5]; };
  EXPECT_EQ(view_of(1), views_[1]);
  EXPECT_EQ(view_of(2), views_[2]);
  EXPECT_EQ(view_of(3), views_[4]);
  EXPECT_EQ(view_of(4), views_[3]);
  // Entry 3 is the lower right box and entry 4 the upper right, because of the crossed slots.
  const auto upper_left = box(1), lower_left = box(2), lower_right = box(3), upper_right = box(4);
  // Pixel y grows upwards here, so the lower box's high edge is below the upper box's low edge.
  EXPECT_LT(lower_left[3], upper_left[1]) << "view 2 below view 1";
  EXPECT_EQ(lower_left[0], upper_left[0]);
  EXPECT_GT(upper_right[0], upper_left[2]) << "view 3 right of view 1";
  EXPECT_EQ(upper_right[1], upper_left[1]);
  EXPECT_GT(lower_right[0], lower_left[2]) << "view 4 right of view 2";
  EXPECT_EQ(lower_right[1], lower_left[1]);
  // About 10 pixels between neighbours: the widened boxes overlap by 2 + 2.
  EXPECT_NEAR(upper_right[0] - upper_left[2], 10 - 4, 2);
  // Each box is widened by 2, which leaves 6 of the 10 pixels; a gap of 4 to 8 passes.
  EXPECT_NEAR(upper_left[1] - lower_left[3], 10 - 4, 2);
}

}  // namespace
