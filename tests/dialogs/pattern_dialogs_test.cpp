// The pattern chooser and dialogs: their window-free rules (the library
// selector, the pattern-file check, the name limit, the packed results) and
// the Retrieve Pattern dialog as a user fills it in through its chooser.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "dialogs/pattern_dialog_rules.h"
#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/pattern_library_words.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/saved_state.h"
#include "engine/window/pattern_dialogs.h"
#include "shell/app/dialog_controls.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

// ---- Rules

TEST(PatternDialogRules, APatternFileHasItsMarkerInEitherByteOrder) {
  std::string le(28, '\0'), be(28, '\0'), other(28, '\0');
  std::memcpy(&le[24], ":DHP", 4);
  std::memcpy(&be[24], "PHD:", 4);
  std::memcpy(&other[24], "PDH:", 4);
  EXPECT_TRUE(is_pattern_file_start(le));
  EXPECT_TRUE(is_pattern_file_start(be));
  EXPECT_FALSE(is_pattern_file_start(other));
  EXPECT_FALSE(is_pattern_file_start(be.substr(0, 27)));  // fewer than 7 words
}

TEST(PatternDialogRules, TheNameFieldTakes28Or14Or8CharactersByNameStyle) {
  EXPECT_EQ(pattern_name_limit(0), 28);
  EXPECT_EQ(pattern_name_limit(1), 14);
  EXPECT_EQ(pattern_name_limit(2), 8);
}

TEST(PatternDialogRules, ResultsPackTheirChoices) {
  // Worked by hand: (origin - 1) + 4 (entities - 1) + 8 duplicates + 16 length.
  EXPECT_EQ(create_pattern_result(1, 1, false, 0), 0);
  EXPECT_EQ(create_pattern_result(4, 2, true, 5), 3 + 4 + 8 + 80);
  EXPECT_EQ(create_pattern_result(2, 1, false, 28), 1 + 448);
  // origin + 4 group + 8 mirroring + 32 length.
  EXPECT_EQ(retrieve_pattern_result(1, false, 1, 4), 1 + 8 + 128);
  EXPECT_EQ(retrieve_pattern_result(3, true, 3, 27), 3 + 4 + 24 + 864);
}

TEST(PatternDialogRules, TheSelectorKnowsEachLibraryByItsFolder) {
  const auto folders = pattern_library_folders("/home/u/mine.pns", "/pat", "/home/u/user.pns");
  EXPECT_EQ(folders[2], "/pat/electrical.pns");
  EXPECT_EQ(folders[9], "");
  struct Case {
    const char* folder;
    std::int32_t item;
  };
  const Case cases[] = {{"/home/u/mine.pns", 0}, {"/pat/civil.pns", 3},
                        {"/pat/civil.pns/", 3},  {"/pat/Civil.pns", 9},  // letter cases count on this file system
                        {"/home/u/user.pns", 8}, {"/elsewhere", 9}};
  for (const Case& c : cases) EXPECT_EQ(pattern_library_item_of(c.folder, folders), c.item) << c.folder;
  EXPECT_EQ(pattern_library_kind_of(0), 8);  // "Private" is stored as kind 8
  EXPECT_EQ(pattern_library_kind_of(3), 3);
  EXPECT_EQ(pattern_library_kind_of(9), 9);
  EXPECT_EQ(pattern_library_item_for_kind(8, true), 0);
  EXPECT_EQ(pattern_library_item_for_kind(8, false), 8);
}

// ---- The dialogs

QFileDialog* chooser_of(QWidget& w) { return qobject_cast<QFileDialog*>(&w); }

class PatternDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    clear_settings();
    cmdsta_ = CMDSTA, sysmod_ = SYSMOD, icntl_ = ICNTL;
    words_ = pattern_library_words;
    CONREAL = ConrealBlock{};
    library_ = box_.path() / "mine.pns";
    fs::create_directories(library_);
    std::string pattern(1024, '\0');
    std::memcpy(&pattern[24], ":DHP", 4);
    testsupport::write_file(library_ / "bolt.pat", pattern);
    pattern_library_words.private_library_path = library_.string();
    pattern_library_words.chosen_pattern_folder = library_.string();
    pattern_library_words.pattern_library_path.clear();
    ICNTL.pattern_library = 8;
    ICNTL.pattern_library_kind = 3;  // the last pattern came from "Civil"
    ICNTL.file_name_style = 0;
    SYSMOD.pattern_scale = 0;
    SYSMOD.pattern_angle = 15;
    SYSMOD.pattern_layer_mode = 0;
    SYSMOD.pattern_template_mode = 0;
  }
  void TearDown() override {
    CMDSTA = cmdsta_, SYSMOD = sysmod_, ICNTL = icntl_;
    pattern_library_words = words_;
  }
  testsupport::TempDir box_;
  fs::path library_;
  CmdstaBlock cmdsta_{};
  SysmodBlock sysmod_{};
  IcntlBlock icntl_{};
  PatternLibraryWords words_;
};

TEST_F(PatternDialogs, RetrievePatternTakesTheChosenFileAndPacksTheChoices) {
  std::unique_ptr<DialogAnswer> dialog;
  DialogAnswer chooser([&](QWidget& w) {
    QFileDialog* c = chooser_of(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), "CAD Vek Pattern File To Read");
    auto* selector = qobject_cast<QComboBox*>(dialog_control(c, 1138));
    ASSERT_NE(selector, nullptr);
    // The items stand in alphabetical order; the private folder shows "Private".
    EXPECT_EQ(selector->itemText(0), "Architectural");
    EXPECT_EQ(selector->currentText(), "Private");
    // The dialog after the chooser, answered as a user fills it in.
    dialog = std::make_unique<DialogAnswer>([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Retrieve Pattern");
      auto* name = qobject_cast<QLineEdit*>(dialog_control(&d, 4601));
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->text(), "bolt.pat");
      EXPECT_EQ(name->maxLength(), 28);
      EXPECT_FLOAT_EQ(real_in(d, 4703), 1);  // a stored scale of 0 is offered as 1
      EXPECT_FLOAT_EQ(real_in(d, 4704), 15);
      EXPECT_FALSE(dialog_control(&d, 4608)->isEnabled());
      click(d, 4605);  // Key In Coordinates
      EXPECT_TRUE(dialog_control(&d, 4608)->isEnabled());
      type_into(d, 4608, "3");
      type_into(d, 4609, "4.5");
      click(d, 4712);  // Vertical Axis
      click(d, 4702);  // Group Entities?
      click(d, 4403);  // Set to Current Layer
      type_into(d, 4703, "0");
      click(d, 1);  // refused: the scale must be above 0
      EXPECT_TRUE(d.isVisible());
      type_into(d, 4703, "2");
      click(d, 1);
    });
    c->findChild<QLineEdit*>("fileNameEdit")->setText("bolt.pat");
    c->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open)->click();
  });
  const std::int32_t result = run_retrieve_pattern_dialog();
  // Worked by hand: origin 2 + group 4 + mirroring 2 x 8 + 32 x 8 characters.
  EXPECT_EQ(result, 2 + 4 + 16 + 256);
  EXPECT_EQ(std::string(CONWRK.pattern_name, 9), "bolt.pat ");
  EXPECT_EQ(ICNTL.pattern_library_kind, 8);  // "Private"
  EXPECT_EQ(pattern_library_words.chosen_pattern_folder, library_.string());
  EXPECT_FLOAT_EQ(SYSMOD.pattern_scale, 2);
  EXPECT_FLOAT_EQ(CONREAL.real_params[3], 2);
  EXPECT_FLOAT_EQ(CONREAL.real_params[4], 15);
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 3);
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], 4.5f);
  EXPECT_EQ(SYSMOD.pattern_layer_mode, 1);
}

}  // namespace
