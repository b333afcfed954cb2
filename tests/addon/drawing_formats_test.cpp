// Drawing formats and entity tags: the size menu loading a size's format
// with tag 1 from the format folder (a setting naming tests/data/addon), the
// missing file, the sizes that remove format and sticker, the custom paper,
// deleting every entity of a tag and soaking the tags away.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "addon/addon_settings.h"
#include "addon/drawing_formats.h"
#include "addon/entity_tags.h"
#include "addon/sticker_loading.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/addon/addon_menu_fixture.h"
#include "tests/engine/prompt/prompt_fixture.h"
#include "tests/support/independent_tools.h"
#include "tests/support/test_paths.h"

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

// The formats the program ships (written by the build into the data
// folder's "fmts"), each size of the size menu loaded in the document
// store's mode with its extract read: the sheet's edge from the origin, the
// title block at the border's lower right with the 18 extract texts in its
// cells, and the Obsolete sticker at the size's place. Sizes, paper widths
// and sticker places worked by hand (title block 5.45 x 2.75 from (width -
// 5.7, 0.25); sticker at (width - 3.248, 4.4365), turned for the landscape
// A sizes at (2.347, 3.248); Modify Format REV leaves the sticker's place as
// it was, here (1, 1)).
TEST_F(DrawingFormats, EveryShippedSizeLoadsItsFormatAndFillsTheExtractSlots) {
  struct Size {
    std::int32_t code;
    float width;
    float sticker_x, sticker_y;
  };
  const std::vector<Size> sizes = {{1, 8.5f, 5.252f, 4.4365f}, {2, 11, 2.347f, 3.248f},
                                   {3, 8.5f, 5.252f, 4.4365f}, {4, 22, 2.347f, 3.248f},
                                   {5, 17, 13.752f, 4.4365f},  {6, 22, 18.752f, 4.4365f},
                                   {7, 34, 30.752f, 4.4365f},  {8, 44, 40.752f, 4.4365f},
                                   {10, 48, 44.752f, 4.4365f}, {12, 17, 1, 1}};
  const std::string shipped = std::filesystem::path(ZOVOZI_FORMAT_FILES_DIR).parent_path().string();
  for (const Size& z : sizes) {
    SCOPED_TRACE(z.code);
    for (const std::int32_t id : entities()) {
      eu02(id);
      ENTHDR.seq_word = 0;  // a tagged entity is protected from deletion
      eu03(id);
      eu15(id);
    }
    dialogs_.messages.clear();
    addon_state.format_home_path.set(shipped);
    addon_state.startup_mode = STARTUP_DOCUMENT_STORE;
    addon_state.mek_read_ok = 1;
    for (std::size_t k = 0; k < MEK_FIELD_COUNT; ++k) addon_state.mek_fields[k].set("F" + std::to_string(k + 1));
    addon_state.sticker_number = 3;
    addon_state.format_size = z.code;
    addon_state.paper_x = 48.0f, addon_state.paper_y = 24.0f;  // the custom paper
    addon_state.sticker_x = addon_state.sticker_y = 1.0f;
    set_sticker_position();
    EXPECT_TRUE(load_drawing_format());
    EXPECT_TRUE(dialogs_.messages.empty()) << dialogs_.messages[0].text;
    EXPECT_EQ(addon_state.format_size, z.code);
    const std::vector<std::int32_t> format = tagged(TAG_FORMAT);
    ASSERT_FALSE(format.empty());
    // The first line: the sheet's bottom edge (the custom border's too).
    EXPECT_EQ(ends(format[0]), (std::vector<float>{0, 0, z.width, 0}));
    std::vector<std::string> texts;
    for (const std::int32_t id : format) {
      const Stored e = stored(id);
      if (e.type != 37) continue;
      std::string text(4 * (e.ints.size() - 2), ' ');
      std::memcpy(text.data(), e.ints.data() + 2, text.size());
      text.resize(static_cast<std::size_t>(e.ints[1]));
      if (text.front() != 'F') continue;  // the revision table's own notes
      texts.push_back(text);
      EXPECT_GE(e.reals[0], z.width - 5.7f);
      EXPECT_LE(e.reals[0], z.width - 0.25f);
      EXPECT_GE(e.reals[1], 0.25f);
      EXPECT_LE(e.reals[1], 3.0f);
    }
    std::vector<std::string> slots;
    for (std::size_t k = 1; k <= MEK_FIELD_COUNT; ++k) slots.push_back("F" + std::to_string(k));
    EXPECT_EQ(texts, slots);
    // The sticker: its box of four lines and its note, from the place.
    const std::vector<std::int32_t> sticker = tagged(TAG_STICKER);
    ASSERT_EQ(sticker.size(), 5u);
    const std::vector<float> first = ends(sticker[0]);
    EXPECT_NEAR(first[0], z.sticker_x, 1e-4f);
    EXPECT_NEAR(first[1], z.sticker_y, 1e-4f);
  }
}

// Every shipped file read by a decoder written from the format's
// description alone (tests/data/addon/zov_listing.py): whole records to the
// end record; in each format the extract references of slots 1 to 18 in
// order (selectors 200 to 1900), in a sticker none.
TEST_F(DrawingFormats, TheShippedFilesDecodeWithTheirExtractReferences) {
  NEED_TOOL(python3, "python3", "python3");
  const std::string listing = testsupport::test_data_dir() + "/addon/zov_listing.py";
  std::vector<std::string> names;
  for (const std::int32_t code : {1, 2, 3, 4, 5, 6, 7, 8, 10, 12}) names.push_back(std::to_string(code) + "_d.zov");
  for (const char* sticker : {"preliminary_sticker_a.zov", "nonactive_sticker_a.zov", "obsolete_sticker_a.zov",
                              "proe_sticker_a.zov", "personal_sticker_a.zov", "prel_stk_rot_a.zov",
                              "nonact_stk_rot_a.zov", "obso_stk_rot_a.zov", "proe_stk_rot_a.zov", "personal_rot_a.zov"})
    names.push_back(sticker);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto r =
        testsupport::run_tool(*python3, {listing, std::string(ZOVOZI_FORMAT_FILES_DIR) + "/" + name}, dir_.path());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front().substr(0, 9), "14000 92:");
    EXPECT_EQ(lines.back(), "9999 0:");
    std::vector<std::string> selectors;
    for (const std::string& line : lines)
      if (line.rfind("4305 4:", 0) == 0) selectors.push_back(line.substr(line.rfind(' ') + 1));
    std::vector<std::string> want;
    if (name.find("stk") == std::string::npos && name.find("sticker") == std::string::npos &&
        name.find("personal") == std::string::npos)
      for (int slot = 1; slot <= 18; ++slot) want.push_back(std::to_string(100 * (slot + 1)));
    EXPECT_EQ(selectors, want);
  }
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
