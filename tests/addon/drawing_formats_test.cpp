// Drawing formats and entity tags: the size menu loading a size's format
// with tag 1 from the format folder (a setting naming tests/data/addon), the
// missing file, the sizes that remove format and sticker, the custom paper,
// deleting every entity of a tag and soaking the tags away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addon/addon_settings.h"
#include "addon/drawing_formats.h"
#include "addon/entity_tags.h"
#include "addon/sticker_loading.h"
#include "engine/store/entity_delete.h"
#include "engine/store/saved_state.h"
#include "tests/addon/addon_menu_fixture.h"
#include "tests/engine/prompt/prompt_fixture.h"

namespace {

class DrawingFormats : public AddonMenuFixture {
 protected:
  // An entity made with tag `tag`; new entities are ordinary again after it.
  std::int32_t make_tagged(std::int32_t tag, float x) {
    set_entity_tag(tag);
    const std::int32_t id = make(2, 0, {}, {0, 1, x, 0, 0, x, 1, 0});
    set_entity_tag(TAG_ORDINARY);
    return id;
  }
  std::string fmts(const std::string& name) const { return format_home() + "/fmts/" + name; }
};

TEST_F(DrawingFormats, FormatFilesAreNamedBySizeAndRevision) {
  struct Case {
    std::int32_t size;
    const char* revision;
    const char* path;
  };
  for (const Case c :
       {Case{5, "d", "/f/fmts/5_d.zov"}, Case{12, "", "/f/fmts/12_d.zov"}, Case{10, "e", "/f/fmts/10_e.zov"}}) {
    EXPECT_EQ(format_file_path("/f", c.size, c.revision), c.path);
  }
}

TEST_F(DrawingFormats, TheFormatFolderIsASettingUnlessTheEnvironmentNamesOne) {
  EXPECT_EQ(addon_state.format_home_path.view(), format_home());
  EXPECT_EQ(addon_state.format_revision.view(), "d");
  env_.set("CADFORMATPATH", "/opt/formats");
  env_.set("DWGFORMATREV", "e");
  read_addon_path_variables();
  EXPECT_EQ(addon_state.format_home_path.view(), "/opt/formats");
  EXPECT_EQ(addon_state.format_revision.view(), "e");
}

TEST_F(DrawingFormats, BSizeLoadsItsFormatWithTag1AndOrdinaryEntitiesAfterIt) {
  CMDSTA.drafting_scale_factor = 0.5f;  // the paper is drawn at twice its size
  CMDSTA.char_size = 0.3f;
  const AddonRun r = run(show_format_size_menu, {"5"});
  EXPECT_EQ(r.reached, -1);
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(addon_state.format_size, FORMAT_B);
  const std::vector<std::int32_t> ids = entities();
  ASSERT_EQ(ids.size(), 11u);  // the file's 10 lines and a circle
  EXPECT_EQ(tagged(TAG_FORMAT), ids);
  // The border's first line, (0, 0)-(17, 0) on paper.
  EXPECT_EQ(ends(ids[0]), (std::vector<float>{0, 0, 34, 0}));
  // Afterwards: tag 0, placement off, the modals and scale as before.
  EXPECT_EQ(ATTMOD.new_entity_tag, TAG_ORDINARY);
  EXPECT_EQ(addon_state.placement_offset_on, 0);
  EXPECT_EQ(addon_state.format_loading, 0);
  EXPECT_EQ(CMDSTA.char_size, 0.3f);
  EXPECT_EQ(CMDSTA.drafting_scale_factor, 0.5f);
  EXPECT_EQ(stored(make(1, 1, {}, {0, 0, 0})).tag, TAG_ORDINARY);
  // The sticker's place for the size, in drawing units.
  EXPECT_FLOAT_EQ(addon_state.sticker_x, 13.752f);
}

TEST_F(DrawingFormats, ModifyFormatRevisionLoadsFormat12) {
  run(show_format_size_menu, {"@"});  // item 12: option keys run 1-9, 0, !, @
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(addon_state.format_size, FORMAT_MODIFY_REVISION);
  EXPECT_EQ(tagged(TAG_FORMAT).size(), 3u);
}

TEST_F(DrawingFormats, AMissingFormatFileIsReportedAndLeavesNoFormat) {
  run(show_format_size_menu, {"5"});
  ASSERT_EQ(tagged(TAG_FORMAT).size(), 11u);
  const std::int32_t own = make(1, 1, {}, {1, 1, 0});
  // There is no C-size file: the B format goes and nothing comes.
  run(show_format_size_menu, {"6"});
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].caption, "File Open Error");
  EXPECT_EQ(dialogs_.messages[0].text, "Zov format file " + fmts("6_d.zov") + " does not exist.");
  EXPECT_TRUE(tagged(TAG_FORMAT).empty());
  EXPECT_EQ(entities(), std::vector<std::int32_t>{own});
  EXPECT_EQ(ATTMOD.new_entity_tag, TAG_ORDINARY);
  EXPECT_EQ(addon_state.placement_offset_on, 0);
}

TEST_F(DrawingFormats, ALandscapeSizeSetsTheTextAngleBeforeTheRead) {
  // The A landscape file is missing: what the read would start from stays.
  zov_modals.text_angle = 0.0f;
  run(show_format_size_menu, {"2"});
  EXPECT_EQ(zov_modals.text_angle, 90.0f);
  EXPECT_EQ(addon_state.sticker_rotated, 1);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "Zov format file " + fmts("2_d.zov") + " does not exist.");
}

TEST_F(DrawingFormats, DeletingATagRemovesAllItsEntitiesAndNoOther) {
  const std::int32_t before = make_tagged(TAG_STICKER, 1);
  const std::int32_t own = make(1, 1, {}, {0, 0, 0});
  run(show_format_size_menu, {"7"});  // the D-size file: 600 lines
  ASSERT_EQ(tagged(TAG_FORMAT).size(), 600u);
  const std::int32_t after = make_tagged(TAG_SEATING_FIGURE, 2);
  set_entity_tag(TAG_STICKER);  // the tag of new entities is 0 afterwards
  delete_tagged_entities(TAG_FORMAT);
  EXPECT_TRUE(tagged(TAG_FORMAT).empty());
  EXPECT_EQ(entities(), (std::vector<std::int32_t>{before, own, after}));
  EXPECT_EQ(ATTMOD.new_entity_tag, TAG_ORDINARY);
}

TEST_F(DrawingFormats, SeatingPlanAndNoneRemoveFormatAndSticker) {
  struct Case {
    const char* item;
    std::int32_t size;
    std::int32_t sticker;
    float paper;
  };
  for (const Case c : {Case{"9", FORMAT_SEATING_PLAN, 3, 17.0f}, Case{"!", FORMAT_NONE, 0, 0.0f}}) {
    SCOPED_TRACE(c.item);  // "!" is item 11
    run(show_format_size_menu, {"5"});
    make_tagged(TAG_STICKER, 3);
    const std::int32_t own = make(1, 1, {}, {0, 0, 0});
    addon_state.sticker_number = 3;
    run(show_format_size_menu, {c.item});
    EXPECT_EQ(entities(), std::vector<std::int32_t>{own});
    EXPECT_EQ(addon_state.format_size, c.size);
    EXPECT_EQ(addon_state.sticker_number, c.sticker);
    EXPECT_EQ(addon_state.paper_x, c.paper);  // the B file's header gave 17 x 11
    EXPECT_TRUE(dialogs_.messages.empty());
    eu15(own);
  }
  EXPECT_EQ(addon_state.paper_y, 0.0f);
}

TEST_F(DrawingFormats, LeavingTheSizeMenuChangesNothing) {
  addon_state.format_size = FORMAT_B;
  CMDSTA.step = 4;
  const AddonRun r = run(show_format_size_menu, {"["});
  EXPECT_EQ(r.reached, -1);
  EXPECT_EQ(CMDSTA.step, 1);
  EXPECT_EQ(CMDSTA.reply, 0);
  EXPECT_EQ(addon_state.format_size, FORMAT_B);
  EXPECT_TRUE(entities().empty());
}

TEST_F(DrawingFormats, CustomPaperGetsItsBorderAndTheTitleBlockAtItsLowerRight) {
  const AddonRun r = run(show_format_size_menu, {"0", "30<20<]"});
  EXPECT_EQ(r.reached, -1);
  EXPECT_TRUE(appear_in_order(console(), {"Set Format Size...", "Paper X:", "Paper Y:"}));
  EXPECT_TRUE(dialogs_.messages.empty());
  const std::vector<std::int32_t> ids = tagged(TAG_FORMAT);
  ASSERT_EQ(ids.size(), 12u);  // two rectangles of the border, the block's four lines
  EXPECT_EQ(ends(ids[0]), (std::vector<float>{0, 0, 30, 0}));
  EXPECT_EQ(ends(ids[5]), (std::vector<float>{29.75f, 0.25f, 29.75f, 19.75f}));
  // The block, (0, 0.25)-(5.45, 3) in its file, moved by 30 - 5.7.
  const std::vector<float> block = ends(ids[8]);
  EXPECT_FLOAT_EQ(block[0], 24.3f);
  EXPECT_FLOAT_EQ(block[1], 0.25f);
  EXPECT_FLOAT_EQ(block[2], 29.75f);
  // The paper is the user's, not the format file's.
  EXPECT_EQ(addon_state.paper_x, 30.0f);
  EXPECT_EQ(addon_state.paper_y, 20.0f);
  EXPECT_EQ(addon_state.placement_offset_on, 0);
  EXPECT_EQ(ATTMOD.new_entity_tag, TAG_ORDINARY);
}

TEST_F(DrawingFormats, LeavingTheCustomPaperFormGoesToTheUserApplications) {
  const AddonRun r = run(show_format_size_menu, {"0", "["});
  EXPECT_EQ(r.reached, LINK_USER_APPLICATIONS);
  EXPECT_EQ(r.link_word, LINK_USER_APPLICATIONS);
  EXPECT_EQ(r.step_word, 1);
  EXPECT_EQ(CMDSTA.reply, 0);
  EXPECT_TRUE(entities().empty());
}

TEST_F(DrawingFormats, SoakingMakesEveryEntityOrdinaryAndARefreshAddsASecondTitleBlock) {
  run(show_format_size_menu, {"5"});
  make_tagged(TAG_STICKER, 1);
  make_tagged(TAG_SEATING_FIGURE, 2);
  ATTMOD.fast_delete = 0;
  CMDSTA.reply = 4;
  soak_all_entities();
  EXPECT_EQ(tagged(TAG_ORDINARY).size(), 13u);
  EXPECT_EQ(ATTMOD.fast_delete, 1);
  EXPECT_EQ(CMDSTA.reply, 0);
  EXPECT_EQ(CMDSTA.in_progress, 0);
  // A refresh removes tag 1 (nothing now) and reads the format again.
  delete_tagged_entities(TAG_FORMAT);
  load_drawing_format();
  EXPECT_EQ(tagged(TAG_FORMAT).size(), 11u);
  EXPECT_EQ(entities().size(), 24u);
  // The soaked format is ordinary: a user's delete takes it.
  const std::int32_t first = entities()[0];
  eu15(first);
  EXPECT_EQ(entities().size(), 23u);
}

}  // namespace
