// Stickers and format placement: the sticker's position by drawing size,
// its file, its load with tag 5 at that position, a missing file, sticker
// numbers with no file, the saved modals and the custom border.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "addon/sticker_loading.h"
#include "engine/store/saved_state.h"
#include "tests/addon/zov_fixture.h"

namespace {

class StickerLoading : public ZovFixture {
 protected:
  void SetUp() override {
    ZovFixture::SetUp();
    addon_state.format_home_path.set(dir_.str());
    std::filesystem::create_directories(file("fmts"));
  }
  // A sticker file of one line (0, 0)-(1, 1) and a 0.2 text height.
  void put_sticker(const std::string& name) {
    std::ofstream out(file("fmts") / name, std::ios::binary);
    out << ZovStream{}
               .header()
               .real_modal(28000, 0.2f)
               .record(1100, {real_word(0), real_word(0), real_word(1), real_word(1)})
               .end()
               .bytes();
  }
};

TEST_F(StickerLoading, TheStickerPositionFollowsTheDrawingSize) {
  struct Case {
    std::int32_t size;
    float x, y;
    std::int32_t rotated;
  };
  const std::vector<Case> cases = {
      {1, 5.252f, 4.4365f, 0},  {3, 5.252f, 4.4365f, 0},  {2, 2.347f, 3.248f, 1},
      {4, 2.347f, 3.248f, 1},   {5, 13.752f, 4.4365f, 0}, {6, 18.752f, 4.4365f, 0},
      {7, 30.752f, 4.4365f, 0}, {8, 40.752f, 4.4365f, 0}, {10, 48.0f - 2.998f - 0.25f, 4.4365f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const auto place = sticker_place_of_size(c.size, 48.0f);
    ASSERT_TRUE(place.has_value());
    EXPECT_FLOAT_EQ(place->x, c.x);
    EXPECT_FLOAT_EQ(place->y, c.y);
    EXPECT_EQ(place->rotated, c.rotated);
  }
  EXPECT_FALSE(sticker_place_of_size(9, 48.0f).has_value());
  EXPECT_FALSE(sticker_place_of_size(0, 48.0f).has_value());
  // Paper units to drawing units; the seating plan keeps the sticker.
  addon_state.format_size = 2;
  zov_modals.drafting_scale_factor = 0.5f;
  set_sticker_position();
  EXPECT_FLOAT_EQ(addon_state.sticker_x, 4.694f);
  EXPECT_FLOAT_EQ(addon_state.sticker_y, 6.496f);
  EXPECT_EQ(addon_state.sticker_rotated, 1);
}

TEST_F(StickerLoading, StickerFilesAreChosenByNumberAndRotation) {
  EXPECT_EQ(sticker_file_name(1), "preliminary_sticker_a.zov");
  EXPECT_EQ(sticker_file_name(6), "prel_stk_rot_a.zov");
  EXPECT_EQ(sticker_file_name(10), "personal_rot_a.zov");
  EXPECT_FALSE(sticker_file_name(0).has_value());
  EXPECT_FALSE(sticker_file_name(11).has_value());
  addon_state.sticker_number = 3;
  addon_state.sticker_rotated = 1;
  EXPECT_EQ(sticker_file_path(), (file("fmts") / "obso_stk_rot_a.zov").string());
}

TEST_F(StickerLoading, ASmallLandscapeDrawingGetsTheRotatedStickerScaledAndMovedWithTag5) {
  put_sticker("prel_stk_rot_a.zov");
  addon_state.format_size = 2;
  addon_state.sticker_number = 1;
  addon_state.paper_x = 11.0f, addon_state.paper_y = 8.5f;
  zov_modals.drafting_scale_factor = 0.5f;
  set_sticker_position();
  CMDSTA.char_size = 0.09375f;
  load_sticker(1);
  EXPECT_TRUE(dialogs_.messages.empty());
  const auto ids = entities();
  ASSERT_EQ(ids.size(), 1u);
  const Stored line = stored(ids[0]);
  // Scaled by 1 / 0.5 and moved to (2.347, 3.248) / 0.5.
  EXPECT_FLOAT_EQ(line.reals[2], 4.694f);
  EXPECT_FLOAT_EQ(line.reals[3], 6.496f);
  EXPECT_FLOAT_EQ(line.reals[5], 6.694f);
  EXPECT_FLOAT_EQ(line.reals[6], 8.496f);
  EXPECT_EQ(line.tag, TAG_STICKER);
  // Afterwards: tag 0, placement off, the scale factor and the modals as
  // before (the sticker's text height was put back).
  EXPECT_EQ(ATTMOD.new_entity_tag, 0);
  EXPECT_EQ(addon_state.sticker_loading, 0);
  EXPECT_EQ(addon_state.placement_offset_on, 0);
  EXPECT_EQ(zov_modals.drafting_scale_factor, 0.5f);
  EXPECT_EQ(CMDSTA.char_size, 0.09375f);
  // The sheet's paper stays: the sticker file's header (48 x 24) is the
  // sticker's.
  EXPECT_EQ(addon_state.paper_x, 11.0f);
  EXPECT_EQ(addon_state.paper_y, 8.5f);
  // What the user draws next is ordinary.
  EXPECT_EQ(stored(make(1, 1, {}, {0, 0, 0})).tag, TAG_ORDINARY);
}

TEST_F(StickerLoading, NoStickerOrOneWithNoFileLoadsNothingAndOpensNoFile) {
  struct Case {
    std::int32_t number, rotated;
  };
  // No sticker files at all: an attempt to open one would be reported.
  for (const Case c : {Case{0, 0}, Case{0, 1}, Case{6, 1}, Case{-2, 0}, Case{11, 0}}) {
    SCOPED_TRACE(c.number * 10 + c.rotated);
    addon_state.sticker_number = c.number;
    addon_state.sticker_rotated = c.rotated;
    load_sticker(1);
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_TRUE(entities().empty());
    EXPECT_EQ(ATTMOD.new_entity_tag, 0);
  }
}

TEST_F(StickerLoading, AMissingStickerFileIsReportedAndLeavesTheStateAsBefore) {
  addon_state.sticker_number = 2;
  addon_state.sticker_rotated = 0;
  zov_modals.drafting_scale_factor = 0.25f;
  load_sticker(0);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].caption, "File Open Error");
  EXPECT_EQ(dialogs_.messages[0].text,
            "Could not open format file: " + (file("fmts") / "nonactive_sticker_a.zov").string());
  EXPECT_TRUE(entities().empty());
  EXPECT_EQ(ATTMOD.new_entity_tag, 0);
  EXPECT_EQ(zov_modals.drafting_scale_factor, 0.25f);
  EXPECT_EQ(addon_state.sticker_loading, 0);
  EXPECT_EQ(addon_state.placement_offset_on, 0);
}

TEST_F(StickerLoading, SavedModalsComeBackWhole) {
  CMDSTA.char_size = 0.3f;
  SYSMOD.colour = 5;
  ADCOM.current_level = 12;
  addon_state.format_size = 7;
  zov_modals.carried_word = 4;
  save_modals();
  CMDSTA.char_size = 1.0f;
  SYSMOD.colour = 1;
  ADCOM.current_level = 1;
  addon_state.format_size = 1;
  zov_modals.carried_word = 0;
  restore_saved_modals();
  EXPECT_EQ(CMDSTA.char_size, 0.3f);
  EXPECT_EQ(SYSMOD.colour, 5);
  EXPECT_EQ(ADCOM.current_level, 12);
  EXPECT_EQ(addon_state.format_size, 7);
  EXPECT_EQ(zov_modals.carried_word, 4);
}

TEST_F(StickerLoading, TheCustomBorderIsTwoRectanglesAndPlacesTheTitleBlock) {
  addon_state.paper_x = 48.0f;
  addon_state.paper_y = 24.0f;
  draw_custom_border();
  std::vector<std::vector<float>> lines;
  for (const std::int32_t id : entities()) {
    const Stored s = stored(id);
    ASSERT_EQ(s.type, 2);
    lines.push_back({s.reals[2], s.reals[3], s.reals[5], s.reals[6]});
  }
  const std::vector<std::vector<float>> want = {
      {0, 0, 48, 0},
      {48, 0, 48, 24},
      {48, 24, 0, 24},
      {0, 24, 0, 0},
      {0.25f, 0.25f, 47.75f, 0.25f},
      {47.75f, 0.25f, 47.75f, 23.75f},
      {47.75f, 23.75f, 0.25f, 23.75f},
      {0.25f, 23.75f, 0.25f, 0.25f},
  };
  EXPECT_EQ(lines, want);
  EXPECT_FLOAT_EQ(addon_state.placement_offset_x, 42.3f);
  EXPECT_EQ(addon_state.placement_offset_y, 0.0f);
  EXPECT_EQ(addon_state.placement_offset_on, 1);
}

}  // namespace
