// The add-on's start-up modes as the front end calls them: the environment
// read without a mode, the mode texts, the document store's new drawing,
// cancelled choice, chosen .zov drawing with its extract and chosen drawing
// file, the names the extract tool refuses, and the seating-plan mode
// without a plan.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "addon/addon_settings.h"
#include "addon/addon_start.h"
#include "addon/drawing_formats.h"
#include "addon/entity_tags.h"
#include "engine/store/drawing_words.h"
#include "engine/store/entity_delete.h"
#include "engine/store/saved_state.h"
#include "platform/settings/settings_store.h"
#include "tests/addon/addon_menu_fixture.h"
#include "tests/support/test_paths.h"

namespace {

class AddonStart : public AddonMenuFixture {
 protected:
  void SetUp() override {
    AddonMenuFixture::SetUp();
    for (const char* name : {"CADSTARTUPMODE", "CADDEBUG", "ZIVADUZPATH", "SPHOMEPATH", "TCPATH", "TCMEKPATH",
                             "DWGFORMATREV", "SPFILENAME", "CADDRAWINGREVISION", "TCDWGFORMATSIZE"})
      env_.unset(name);
    std::filesystem::create_directories(store());
    std::filesystem::create_directories(mek());
    env_.set("TCPATH", store());
    env_.set("TCMEKPATH", mek());
    ASSERT_TRUE(settings::write_user_value(ADDON_SETTINGS_SECTION, EXTRACT_TOOL_ENTRY, FAKE_EXTRACT_TOOL));
  }
  std::string store() const { return file("store").string(); }
  std::string mek() const { return file("mek").string(); }
  // The arguments the fake tool was started with, in order; empty when it
  // never ran.
  std::vector<std::string> tool_calls() const {
    std::vector<std::string> lines;
    std::ifstream in(file("mek") / "extract_calls.txt");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::string engine_name() const {
    const std::string name(VIEWST.drawing_name, sizeof VIEWST.drawing_name);
    return name.substr(0, name.find_last_not_of(' ') + 1);
  }
  // A drawing of one point at (3, 4) in the B format (and the sticker
  // `sticker_number` names), saved as the document store's A123_B.zov and
  // taken from the store, then chosen in the document store's mode.
  void choose_stored_zov_drawing() {
    addon_state.format_size = FORMAT_B;
    make(1, 1, {}, {3, 4, 0});
    (void)write_file("store/A123_B.zov");
    for (const std::int32_t id : entities()) eu15(id);
    addon_state.format_size = FORMAT_NONE;
    env_.set("CADSTARTUPMODE", "TC");
    dialogs_.chooser_answers = {store() + "/A123_B.zov"};
  }
  // prepare_addon_start with the result preset as the front end does.
  std::int32_t prepare() {
    std::int32_t result = -1;
    prepare_addon_start(result);
    return result;
  }
};

TEST_F(AddonStart, WithoutAModeTheResultIsMinusOneYetThePathsAndPlacementWordsAreSet) {
  env_.set("ZIVADUZPATH", "/cad/home");
  env_.set("SPHOMEPATH", "/plans");
  env_.set("DWGFORMATREV", "e");
  addon_state.sticker_number = 3;
  addon_state.sticker_rotated = 1;
  addon_state.placement_offset_on = 1;
  addon_state.placement_offset_x = 4.0f;
  CMDSTA.units_scale = 25.4f;
  EXPECT_EQ(prepare(), -1);
  EXPECT_EQ(addon_state.mode_text.view(), "NORMAL");
  EXPECT_EQ(addon_state.startup_mode, STARTUP_NORMAL);
  EXPECT_EQ(addon_state.cad_home_path.view(), "/cad/home");
  EXPECT_EQ(addon_state.format_home_path.view(), format_home());
  EXPECT_EQ(addon_state.sp_home_path.view(), "/plans");
  EXPECT_EQ(addon_state.tc_path.view(), store());
  EXPECT_EQ(addon_state.mek_path.view(), mek());
  EXPECT_EQ(addon_state.format_revision.view(), "e");
  EXPECT_EQ(addon_state.sticker_number, 0);
  EXPECT_EQ(addon_state.sticker_rotated, 0);
  EXPECT_EQ(addon_state.placement_offset_on, 0);
  EXPECT_EQ(addon_state.placement_offset_x, 0.0f);
  EXPECT_EQ(CMDSTA.units_scale, 1.0f);
  EXPECT_TRUE(dialogs_.questions.empty());
  EXPECT_TRUE(dialogs_.choosers.empty());
}

TEST_F(AddonStart, TheModeTextChoosesTheModeWithoutRegardToCase) {
  struct Case {
    const char* text;
    std::int32_t mode;  // after the start; TC cancelled falls back to NORMAL
    std::int32_t result;
    bool asked;  // "Start a new Drawing?"
  };
  const Case cases[] = {
      {"tc", STARTUP_NORMAL, 5, true},        {"Tc", STARTUP_NORMAL, 5, true},
      {"sp", STARTUP_SEATING_PLAN, 1, false}, {"SP", STARTUP_SEATING_PLAN, 1, false},
      {"Normal", STARTUP_NORMAL, 1, false},   {"XYZ", STARTUP_NORMAL, 1, false},
      {"", STARTUP_NORMAL, 1, false},         {"TCX", STARTUP_NORMAL, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    env_.set("CADSTARTUPMODE", c.text);
    dialogs_.questions.clear();
    EXPECT_EQ(prepare(), c.result);
    EXPECT_EQ(addon_state.startup_mode, c.mode);
    EXPECT_EQ(addon_state.mode_text.view(), c.text);
    ASSERT_EQ(dialogs_.questions.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(dialogs_.questions[0].caption, "New Drawing?");
      EXPECT_EQ(dialogs_.questions[0].text, "Start a new Drawing?");
    }
  }
}

TEST_F(AddonStart, ANewDocumentStoreDrawingIsNamedAndThenLeftToTheFrontEnd) {
  env_.set("CADSTARTUPMODE", "TC");
  dialogs_.yes_no_answers = {true};
  addon_state.mek_fields[0].set("OLD");
  std::int32_t result = prepare();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(engine_name(), "new_drawing.zov");
  EXPECT_EQ(addon_state.startup_mode, STARTUP_NORMAL);
  EXPECT_EQ(addon_state.mek_fields[0].view(), "     ");
  EXPECT_TRUE(dialogs_.choosers.empty());
  finish_addon_start(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(engine_name(), "new_drawing.zov");
  EXPECT_TRUE(tool_calls().empty());
}

TEST_F(AddonStart, ACancelledChoiceGivesFiveAndANewDrawingInTheStoresFixedFolder) {
  env_.set("CADSTARTUPMODE", "TC");
  env_.set("TCPATH", "/somewhere/else");
  EXPECT_EQ(prepare(), 5);
  ASSERT_EQ(dialogs_.choosers.size(), 1u);
  EXPECT_EQ(dialogs_.choosers[0].kind, AddonChooserKind::OPEN);
  EXPECT_EQ(dialogs_.choosers[0].initial_folder, "/somewhere/else");
  EXPECT_EQ(engine_name(), "new_drawing.zov");
  EXPECT_EQ(addon_state.tc_file_name.view(), "new_drawing.zov");
  // The setting's folder, not TCPATH's.
  EXPECT_EQ(addon_state.drawing_folder.view(), addon_folder_setting(AddonFolder::DOCUMENT_STORE) + "/");
  EXPECT_TRUE(tool_calls().empty());
}

TEST_F(AddonStart, AChosenZovDrawingRunsTheExtractToolReadsItsTextAndIsOpened) {
  choose_stored_zov_drawing();
  std::int32_t result = prepare();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(tool_calls(), (std::vector<std::string>{FAKE_EXTRACT_TOOL, mek(), "A123"}));
  EXPECT_EQ(addon_state.mek_read_ok, 1);
  EXPECT_EQ(addon_state.mek_fields[0].view(), "L1 A123");
  EXPECT_EQ(addon_state.startup_mode, STARTUP_DOCUMENT_STORE);
  EXPECT_EQ(addon_state.tc_file_name.view(), "A123_B.zov");
  EXPECT_EQ(addon_state.drawing_base_name.view(), "A123_B");
  EXPECT_EQ(addon_state.drawing_folder.view(), store() + "/");
  EXPECT_EQ(engine_name(), "A123_B.zov");
  EXPECT_NE(console().find("COMMAND = "), std::string::npos);
  finish_addon_start(result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(dialogs_.messages.empty()) << dialogs_.messages[0].text;
  // The drawing's point, and the B format under it.
  ASSERT_EQ(tagged(TAG_ORDINARY).size(), 1u);
  EXPECT_EQ(stored(tagged(TAG_ORDINARY)[0]).reals, (std::vector<float>{3, 4, 0}));
  EXPECT_FALSE(tagged(TAG_FORMAT).empty());
  EXPECT_EQ(addon_state.format_size, FORMAT_B);
  EXPECT_EQ(ATTMOD.new_entity_tag, TAG_ORDINARY);
}

// A drawing that wears the Obsolete sticker, opened in the document
// store's mode with its extract read: the format's load places the sticker
// at the B size's place, and the opening places no second one (at most one
// sticker a drawing). The sticker file is a 2 x 1 rectangle: four lines.
TEST_F(AddonStart, ADocumentStoreDrawingWithAStickerWearsItOnce) {
  addon_state.sticker_number = 3;
  choose_stored_zov_drawing();
  std::int32_t result = prepare();
  ASSERT_EQ(addon_state.mek_read_ok, 1);
  finish_addon_start(result);
  EXPECT_TRUE(dialogs_.messages.empty()) << dialogs_.messages[0].text;
  EXPECT_EQ(addon_state.sticker_number, 3);
  const std::vector<std::int32_t> sticker = tagged(TAG_STICKER);
  ASSERT_EQ(sticker.size(), 4u);
  // Its first line from the B size's sticker place (13.752, 4.4365).
  const std::vector<float> first = ends(sticker[0]);
  EXPECT_NEAR(first[0], 13.752f, 1e-4f);
  EXPECT_NEAR(first[1], 4.4365f, 1e-4f);
}

TEST_F(AddonStart, AChosenDrawingFileRunsNoToolAndIsLeftToTheFrontEndInItsFolder) {
  env_.set("CADSTARTUPMODE", "TC");
  dialogs_.chooser_answers = {store() + "/PLAN.DWG"};
  std::int32_t result = prepare();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(addon_state.startup_mode, STARTUP_DOCUMENT_STORE_DWG);
  EXPECT_TRUE(tool_calls().empty());
  finish_addon_start(result);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(addon_state.startup_mode, STARTUP_DOCUMENT_STORE_DWG);
  EXPECT_EQ(engine_name(), "PLAN");
  const std::string folder(drawing_words.drawing_folder, static_cast<std::size_t>(drawing_words.drawing_folder_length));
  EXPECT_EQ(folder, store() + "/");
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(AddonStart, NamesThatCouldMeanMoreThanAFileRunNoTool) {
  env_.set("CADSTARTUPMODE", "TC");
  for (const std::string name : {"a;b", "$(touch x)", "`x`", "a'b", "a\"b", "a\\b", "a$b"}) {
    SCOPED_TRACE(name);
    dialogs_.messages.clear();
    dialogs_.chooser_answers = {store() + "/" + name + "_B.zov"};
    EXPECT_EQ(prepare(), 1);
    EXPECT_TRUE(tool_calls().empty());
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].caption, "Extract Tool Error");
    EXPECT_EQ(addon_state.mek_read_ok, 0);
  }
  EXPECT_FALSE(std::filesystem::exists("x"));
}

TEST_F(AddonStart, AToolThatCannotBeStartedIsReportedAndTheStartGoesOn) {
  ASSERT_TRUE(settings::write_user_value(ADDON_SETTINGS_SECTION, EXTRACT_TOOL_ENTRY, file("no_tool").string()));
  env_.set("CADSTARTUPMODE", "TC");
  dialogs_.chooser_answers = {store() + "/A123_B.zov"};
  EXPECT_EQ(prepare(), 1);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].caption, "Extract Tool Error");
  EXPECT_NE(dialogs_.messages[0].text.find("no_tool"), std::string::npos);
}

TEST_F(AddonStart, FinishReportsAMissingFileNameAndADrawingThatCannotBeOpened) {
  addon_state.startup_mode = STARTUP_DOCUMENT_STORE;
  addon_state.tc_file_name.clear();
  std::int32_t result = 1;
  finish_addon_start(result);
  EXPECT_EQ(result, -1);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].caption, "Parameter Error");
  EXPECT_EQ(dialogs_.messages[0].text, "Team Center file name was not specified as an environment variable.");

  dialogs_.messages.clear();
  addon_state.tc_file_name.set("GONE.zov");
  addon_state.drawing_folder.set(store() + "/");
  addon_state.drawing_base_name.set("GONE");
  result = 1;
  finish_addon_start(result);
  EXPECT_EQ(result, 0);
  ASSERT_FALSE(dialogs_.messages.empty());
  EXPECT_EQ(dialogs_.messages[0].caption, "Zov File Open Error");
  EXPECT_EQ(dialogs_.messages[0].text, "Cannot open Zov file");
}

TEST_F(AddonStart, TheSeatingPlanModeWithoutAPlanLeavesTheResult) {
  env_.set("CADSTARTUPMODE", "SP");
  std::int32_t result = prepare();
  ASSERT_EQ(result, 1);
  finish_addon_start(result);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(dialogs_.messages.empty());
}

}  // namespace
