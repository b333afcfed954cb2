// Stickers on a format: choosing one at the size's place, the rotated file
// of the landscape A sizes, deleting it, moving it to a picked position, and
// no sticker without a format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addon/drawing_formats.h"
#include "addon/entity_tags.h"
#include "addon/stickers.h"
#include "engine/store/saved_state.h"
#include "tests/addon/addon_menu_fixture.h"

namespace {

class Stickers : public AddonMenuFixture {
 protected:
  // The first line of the sticker on the drawing.
  std::vector<float> first_sticker_line() {
    const std::vector<std::int32_t> ids = tagged(TAG_STICKER);
    if (ids.empty()) return {};
    return ends(ids[0]);
  }
  static void expect_near(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-5f) << k;
  }
};

TEST_F(Stickers, ObsoleteOnABFormatReplacesTheStickerAtTheBPlace) {
  addon_state.format_size = FORMAT_B;
  zov_modals.drafting_scale_factor = 2.0f;
  set_entity_tag(TAG_STICKER);
  make(1, 1, {}, {0, 0, 0});  // the old sticker
  set_entity_tag(TAG_ORDINARY);
  const std::int32_t own = make(1, 1, {}, {5, 5, 0});
  const AddonRun r = run(choose_sticker, {"3"});
  EXPECT_EQ(r.reached, -1);
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(addon_state.sticker_number, 3);
  EXPECT_EQ(addon_state.sticker_rotated, 0);
  // obsolete_sticker_a.zov, a 2 x 1 rectangle, halved and moved to
  // (13.752, 4.4365) / 2.
  EXPECT_EQ(tagged(TAG_STICKER).size(), 4u);
  expect_near(first_sticker_line(), {6.876f, 2.21825f, 7.876f, 2.21825f});
  EXPECT_EQ(tagged(TAG_ORDINARY), std::vector<std::int32_t>{own});
  EXPECT_EQ(ATTMOD.new_entity_tag, TAG_ORDINARY);
  EXPECT_EQ(zov_modals.drafting_scale_factor, 2.0f);
}

TEST_F(Stickers, TheLandscapeAFormatTakesTheRotatedStickerFile) {
  addon_state.format_size = FORMAT_A_LANDSCAPE;
  zov_modals.drafting_scale_factor = 1.0f;
  run(choose_sticker, {"3"});
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(addon_state.sticker_rotated, 1);
  // obso_stk_rot_a.zov, a 1 x 2 rectangle, at (2.347, 3.248).
  const std::vector<std::int32_t> ids = tagged(TAG_STICKER);
  ASSERT_EQ(ids.size(), 4u);
  expect_near(ends(ids[1]), {3.347f, 3.248f, 3.347f, 5.248f});
}

TEST_F(Stickers, DeleteStickerRemovesItAndAMoveThenPlacesNothing) {
  addon_state.format_size = FORMAT_B;
  zov_modals.drafting_scale_factor = 1.0f;
  run(choose_sticker, {"3"});
  ASSERT_EQ(tagged(TAG_STICKER).size(), 4u);
  run(choose_sticker, {"6"});
  EXPECT_TRUE(tagged(TAG_STICKER).empty());
  EXPECT_EQ(addon_state.sticker_number, 0);
  put_cursor(300, 250);
  const AddonRun r = run(move_sticker, {"c"});
  EXPECT_EQ(r.reached, -1);
  EXPECT_TRUE(entities().empty());
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(Stickers, MovingTheStickerPlacesItAtThePickedPositionAndChoosingItAgainPutsItBack) {
  addon_state.format_size = FORMAT_B;
  zov_modals.drafting_scale_factor = 1.0f;
  run(choose_sticker, {"3"});
  // Pixel (300, 250) is view point (20, 15).
  put_cursor(300, 250);
  run(move_sticker, {"c"});
  EXPECT_TRUE(console().find("Select New Location...") != std::string::npos);
  EXPECT_EQ(tagged(TAG_STICKER).size(), 4u);
  expect_near(first_sticker_line(), {20, 15, 22, 15});
  EXPECT_FLOAT_EQ(addon_state.sticker_x, 20.0f);
  EXPECT_EQ(addon_state.sticker_number, 3);
  EXPECT_EQ(addon_state.placement_offset_on, 0);
  run(choose_sticker, {"3"});
  EXPECT_EQ(tagged(TAG_STICKER).size(), 4u);
  expect_near(first_sticker_line(), {13.752f, 4.4365f, 15.752f, 4.4365f});
}

TEST_F(Stickers, LeavingTheirQuestionsGoesBackToTheMenus) {
  addon_state.format_size = FORMAT_B;
  CMDSTA.in_progress = 1;
  AddonRun r = run(choose_sticker, {"["});
  EXPECT_EQ(r.reached, LINK_STICKER_MENU);
  EXPECT_EQ(r.link_word, LINK_STICKER_MENU);
  EXPECT_EQ(r.step_word, 1);
  EXPECT_EQ(CMDSTA.in_progress, 0) << "no command left in progress";
  r = run(move_sticker, {"["});
  EXPECT_EQ(r.reached, LINK_USER_APPLICATIONS);
  EXPECT_EQ(r.step_word, 4);
  EXPECT_TRUE(entities().empty());
}

TEST_F(Stickers, WithoutAFormatNeitherAsksAnything) {
  addon_state.format_size = FORMAT_NONE;
  addon_state.sticker_number = 3;
  for (void (*operation)() : {choose_sticker, move_sticker}) {
    const AddonRun r = run(operation, {"3"});
    EXPECT_EQ(r.reached, -1);
  }
  EXPECT_EQ(console().find("Select"), std::string::npos);
  EXPECT_TRUE(entities().empty());
  EXPECT_TRUE(dialogs_.messages.empty());
}

}  // namespace
