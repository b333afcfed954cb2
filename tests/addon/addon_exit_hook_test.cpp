// The add-on's exit hook at "Save Current Drawing?" answered Yes: nothing
// without a start-up mode, the .zov save with its name and extension, the
// format size it asks for, and every way out of it, each of which either
// keeps the drawing as a .zov file, leaves the save to the drawing-file
// menu, or goes back to a menu with the drawing still open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "addon/addon_exit_hook.h"
#include "addon/drawing_formats.h"
#include "engine/exec/link_numbers.h"
#include "engine/store/saved_state.h"
#include "tests/addon/addon_menu_fixture.h"

namespace {

std::int32_t hook_result = 0;
bool hook_returned = false;

// The drawing-file menu's call: the result 0, the Yes in CMDSTA.reply.
void save_question_yes() {
  hook_result = 0;
  hook_returned = false;
  CMDSTA.reply = 1;
  run_addon_exit_hook(hook_result);
  hook_returned = true;
}

class AddonExitHook : public AddonMenuFixture {
 protected:
  void SetUp() override {
    AddonMenuFixture::SetUp();
    env_.set("CADSTARTUPMODE", "TC");
    addon_state.format_size = FORMAT_B;
    addon_state.chosen_folder.set(dir_.str() + "/");
    addon_state.tc_file_name.set("A123_B.zov");
    make(1, 1, {}, {1, 2, 0});
  }
  AddonRun hook(const std::vector<std::string>& keys) { return run(save_question_yes, keys, LINK_OPERATIONS_MENU); }
};

TEST_F(AddonExitHook, WithoutAStartUpModeItGivesMinusOneAtOnceAndPrintsNothing) {
  env_.unset("CADSTARTUPMODE");
  const AddonRun r = hook({});
  EXPECT_TRUE(hook_returned);
  EXPECT_EQ(r.reached, -1);
  EXPECT_EQ(hook_result, -1);
  EXPECT_EQ(console(), "");
  EXPECT_TRUE(dialogs_.choosers.empty());
}

// What a path ends in, for the drawing.
enum class Outcome {
  ZOV_WRITTEN,  // result 1: the .zov file holds the drawing; the menu says it was saved
  MENU_SAVES,  // the hook returned with a result other than 1: the menu saves the drawing file
  BACK_TO_MENU,  // a menu link again, the drawing open as it was
  FRONT_END,  // closed after a .zov save, the front end asks for the next drawing
};

TEST_F(AddonExitHook, EveryAnswerKeepsTheDrawingOrLeavesItsSaveToTheMenu) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    std::string chosen;  // the save chooser's answer ("" cancels)
    std::int32_t format_size;
    Outcome outcome;
    std::int32_t result;  // when the hook returned
    std::int32_t reached;  // the link gone to, else -1
    const char* written;  // the .zov file that exists afterwards, or ""
  };
  const std::string d = dir_.str() + "/";
  const std::vector<Case> cases = {
      {"Yes, NAME.ZOV, quit question left",
       {"1", "["},
       d + "NAME.ZOV",
       FORMAT_B,
       Outcome::ZOV_WRITTEN,
       1,
       -1,
       "NAME.ZOV"},
      {"Yes, a.zov, not quitting goes back to the menu",
       {"1", "2"},
       d + "a.zov",
       FORMAT_B,
       Outcome::BACK_TO_MENU,
       1,
       LINK_OPERATIONS_MENU,
       "a.zov"},
      {"Yes, b.zov, quitting, another drawing question left",
       {"1", "1", "["},
       d + "b.zov",
       FORMAT_B,
       Outcome::ZOV_WRITTEN,
       1,
       -1,
       "b.zov"},
      {"Yes, name.dwg writes nothing", {"1"}, d + "name.dwg", FORMAT_B, Outcome::MENU_SAVES, 0, -1, ""},
      {"Yes, chooser cancelled", {"1"}, "", FORMAT_B, Outcome::MENU_SAVES, 0, -1, ""},
      {"Yes, a folder that does not exist", {"1"}, d + "none/x.zov", FORMAT_B, Outcome::MENU_SAVES, 0, -1, ""},
      {"No", {"2"}, "", FORMAT_B, Outcome::MENU_SAVES, -1, -1, ""},
      {"question left", {"["}, "", FORMAT_B, Outcome::BACK_TO_MENU, 0, LINK_OPERATIONS_MENU, ""},
      {"no format, Yes: the format utilities",
       {"1", "1"},
       "",
       FORMAT_NONE,
       Outcome::BACK_TO_MENU,
       0,
       LINK_FORMAT_UTILITIES,
       ""},
      {"no format, No", {"1", "2"}, "", FORMAT_NONE, Outcome::BACK_TO_MENU, 0, LINK_OPERATIONS_MENU, ""},
      {"no format, question left", {"1", "["}, "", FORMAT_NONE, Outcome::BACK_TO_MENU, 0, LINK_OPERATIONS_MENU, ""},
      // Last: the drawing is closed.
      {"Yes, c.zov, quitting, another drawing",
       {"1", "1", "1"},
       d + "c.zov",
       FORMAT_B,
       Outcome::FRONT_END,
       1,
       LINK_DRAWING_MANAGEMENT,
       "c.zov"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    addon_state.format_size = c.format_size;
    dialogs_.chooser_answers = {c.chosen};
    dialogs_.messages.clear();
    CMDSTA.menu_group = 5;
    const AddonRun r = hook(c.keys);
    EXPECT_EQ(r.reached, c.reached);
    const bool returned = c.outcome == Outcome::ZOV_WRITTEN || c.outcome == Outcome::MENU_SAVES;
    EXPECT_EQ(hook_returned, returned);
    if (returned) {
      EXPECT_EQ(hook_result, c.result);
    }
    if (c.outcome == Outcome::ZOV_WRITTEN) {
      EXPECT_EQ(hook_result, 1);
    }
    if (c.outcome == Outcome::MENU_SAVES) {
      EXPECT_NE(hook_result, 1);
    }
    if (c.outcome == Outcome::BACK_TO_MENU) {
      EXPECT_EQ(r.step_word, 1);
      EXPECT_EQ(CMDSTA.menu_group, 1);
      EXPECT_EQ(CMDSTA.reply, 0);
    }
    if (*c.written != '\0') {
      EXPECT_GT(std::filesystem::file_size(file(c.written)), 0u);
    }
    for (const char* other : {"name.dwg", "none"}) EXPECT_FALSE(std::filesystem::exists(file(other))) << other;
    // The drawing is still the user's, whatever was answered.
    EXPECT_EQ(tagged(0).size(), 1u);
  }
}

TEST_F(AddonExitHook, NoResetsTheFormatSizeAndTheAnswersArePrinted) {
  hook({"2"});
  EXPECT_EQ(addon_state.format_size, FORMAT_NONE);
  const std::string shown = console();
  EXPECT_NE(shown.find("ICODE = 0"), std::string::npos) << shown;
  EXPECT_NE(shown.find("FMT Size = 5"), std::string::npos);
  EXPECT_NE(shown.find("Menu selection = 2"), std::string::npos);
  EXPECT_NE(shown.find("Save as Zov Format?"), std::string::npos);
}

TEST_F(AddonExitHook, TheSaveChooserOpensOnTheChosenFolderAndTheDrawingsName) {
  dialogs_.chooser_answers = {""};
  hook({"1"});
  ASSERT_EQ(dialogs_.choosers.size(), 1u);
  EXPECT_EQ(dialogs_.choosers[0].kind, AddonChooserKind::SAVE);
  EXPECT_EQ(dialogs_.choosers[0].initial_folder, dir_.str() + "/");
  EXPECT_EQ(dialogs_.choosers[0].initial_name, "A123_B.zov");
}

TEST_F(AddonExitHook, AFileThatCannotBeMadeIsReportedAndNotCountedAsSaved) {
  dialogs_.chooser_answers = {dir_.str() + "/none/x.zov"};
  hook({"1"});
  EXPECT_EQ(hook_result, 0);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].caption, "File save error");
  EXPECT_EQ(dialogs_.messages[0].text, "Cannot open Zov part file " + dir_.str() + "/none/x.zov");
}

}  // namespace
