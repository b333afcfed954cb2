// The preference files: the default user file, site locks, keyword and value
// matching, numbers after keywords, bad lines, applying the slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_autosv.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/block_prefs.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/preferences_file.h"
#include "engine/modals/block_attmod.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "platform/units/units.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

// Writes site and user preference files into a temporary folder, has process_preferences_file()
// read them, and checks the preference slots and the control words they set. The mode argument
// picks the job: 1 reads a file, 2 applies the settings, 3 answers a start-up question, and a
// negative slot number asks whether that slot is locked. The settings live in global blocks, so
// SetUp() puts the slots, AUTOSV and several ICNTL words back before each test; CMDSTA, SYSMOD and
// VIEWST are not reset there, and a test that depends on them sets them itself.
class Preferences : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(box_.path() / "site");
    fs::create_directories(box_.path() / "home");
    engine_startup.cad_home = (box_.path() / "site").string() + "/";
    engine_startup.home_folder = (box_.path() / "home").string() + "/";
    // The name becomes the end of the user file's name, config.alice, and also stands in for
    // "username" in the private patterns line.
    engine_startup.user_name = "alice";
    reset_preference_slots();
    AUTOSV = {};
    ICNTL.windows_host = 0;
    ICNTL.backup_management = 0;
    ICNTL.menu_text_mode = 0;
    ICNTL.output_overwrite = 0;
    ATTMOD.drag_mode = 1;
    // Unit 6 takes the messages of the reading; on a file of its own they can be read back by
    // console().
    units::OpenSpec spec;
    spec.file = (box_.path() / "console.txt").string();
    spec.status = units::Status::Replace;
    ASSERT_EQ(units::open_unit(6, spec), 0);
  }
  void TearDown() override {
    (void)units::close_unit(6);
    engine_startup = {};
    reset_preference_slots();
  }

  fs::path site_file() const { return box_.path() / "site" / "config"; }
  fs::path user_file() const { return box_.path() / "home" / "config.alice"; }

  // Reads the site file, then the user file, as the start-up does.
  void read_both() {
    // Both calls pass the same arguments, so which file is read depends on state kept between
    // calls. Keep them paired, and set mode anew each time because the call can write to it.
    for (int i = 0; i < 2; ++i) {
      std::int32_t mode = 1, value = 0;
      process_preferences_file(mode, value);
    }
  }
  // Replaces the whole user file but resets neither the slots nor AUTOSV. A test that reads twice
  // and needs the initial values again has to reset them itself, as AutosaveIntervals does.
  void read_user_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    testsupport::write_file(user_file(), text);
    read_both();
  }
  std::vector<std::string> console() {
    // Lines still held in a unit's buffer would be missing from the file without this.
    units::flush_all_units();
    return testsupport::read_lines(box_.path() / "console.txt");
  }
  // Slots are numbered from 1 and the array from 0: slot(12), the arrow type, is PREFS.value[11].
  static std::int32_t slot(int k) { return PREFS.value[k - 1]; }

  testsupport::TempDir box_;
};

TEST_F(Preferences, WithoutFilesTheUserFileIsMadeWithItsDefaultLinesAndRead) {
  read_both();
  const std::vector<std::string> expected = {"private patterns username",
                                             "drawing backup management off",
                                             "menu mouse selection",
                                             "menu text mode - block out graphics",
                                             "menus are in color",
                                             "no session recording",
                                             "standard font size for menus",
                                             "default sheet no. 1",
                                             "drawing units prompt",
                                             "autosave on 10.0",
                                             "implicit point - suppress",
                                             "drafting standard - ansi",
                                             "arrow type - triangle",
                                             "label text position - inline",
                                             "data display mode - decimal",
                                             "plot area fills - fill commands",
                                             "surface paths 11 6 11 21",
                                             "plot-gerber area fill boundary prompt off",
                                             "use internal name for drawing name no",
                                             "output file overwrite prompt",
                                             "delete processing mode pack",
                                             "drag mode bitmap"};
  EXPECT_EQ(testsupport::read_lines(user_file()), expected);
  EXPECT_EQ(slot(12), 0);
  EXPECT_EQ(AUTOSV.mode, 1);
  EXPECT_FLOAT_EQ(AUTOSV.interval, 10.0f);
  EXPECT_NE(AUTOSV.stamp, 0);
  // The four surface path counts take consecutive slots in the order they stand on the line, so 11
  // 6 11 21 fills slots 21 to 24.
  EXPECT_EQ((std::vector<std::int32_t>{slot(21), slot(22), slot(23), slot(24)}),
            (std::vector<std::int32_t>{11, 6, 11, 21}));
  EXPECT_EQ(slot(5), 3);  // menu mouse selection
  EXPECT_EQ(slot(6), 2);  // menus in colour
  EXPECT_EQ(slot(7), 1);  // no session recording
  EXPECT_EQ(slot(25), 2);  // drawing units: ask
  EXPECT_EQ(slot(30), 0);  // drag mode bitmap
  // "username" in the default line is replaced by the user's name, here "alice", padded with
  // blanks to the 12 characters of the field. No terminating zero is relied on, hence the explicit
  // length.
  EXPECT_EQ(std::string(ICNTL.private_patterns, 12), "alice       ");
  EXPECT_EQ(PREFS.user_file, 1);
  EXPECT_TRUE(console().empty()) << "the default file reads without complaint";
}

TEST_F(Preferences, OnAWindowsHostTheNewFileDragsByVector) {
  // Has to be set before the read, because the read is what makes the file and picks its drag mode
  // line.
  ICNTL.windows_host = 1;
  read_both();
  EXPECT_EQ(testsupport::read_lines(user_file()).back(), "drag mode vector");
  EXPECT_EQ(slot(30), 1);
}

TEST_F(Preferences, AnExistingUserFileIsNeverRewritten) {
  read_user_lines({"arrow type - wedge"});
  EXPECT_EQ(testsupport::read_file(user_file()), "arrow type - wedge\n");
  EXPECT_EQ(slot(12), 3);
  EXPECT_EQ(slot(2), 1) << "slots the file does not name keep their initial values";
}

TEST_F(Preferences, ASiteLockKeepsItsValueAgainstTheUserFile) {
  // Only the arrow line ends in the lock word. Wedge (3) therefore stands against the user's
  // slash, while the drafting standard moves on to the user's din (3).
  testsupport::write_file(site_file(), "arrow type - wedge fixed\ndrafting standard - iso\n");
  read_user_lines({"arrow type - slash", "drafting standard - din"});
  EXPECT_EQ(slot(12), 3);
  EXPECT_EQ(slot(11), 3) << "an unlocked site setting is overridden by the user";

  // A negative mode asks about one slot. It comes back unchanged when the slot is locked and with
  // its sign turned when it is free, so -12 stays -12 here and -11 becomes 11 below. The setting
  // is returned in value in both cases.
  std::int32_t mode = -12, value = 0;
  process_preferences_file(mode, value);
  EXPECT_EQ(mode, -12);
  EXPECT_EQ(value, 3);

  mode = -11;
  process_preferences_file(mode, value);
  EXPECT_EQ(mode, 11);
  EXPECT_EQ(value, 3);
}

TEST_F(Preferences, TheLockWordOnlyLocksInTheSiteFile) {
  // The line still sets wedge (3) without its dash and with the extra word at the end; only the
  // lock is left out, which the positive mode shows.
  read_user_lines({"ARROW TYPE WEDGE FIXED"});
  std::int32_t mode = -12, value = 0;
  process_preferences_file(mode, value);
  EXPECT_EQ(mode, 12);
  EXPECT_EQ(value, 3);
}

TEST_F(Preferences, ALockedSiteSheetNumberStopsBeforeTheLockWord) {
  // Blanks inside a number field are ignored ("1 2" reads as 12), so the field has to end before
  // FIXED for the 4 to be read and the lock word to be seen.
  testsupport::write_file(site_file(), "DEFAULT SHEET NO. 4 FIXED\n");
  read_both();
  EXPECT_EQ(slot(2), 4);
  EXPECT_EQ(PREFS.fixed[2 - 1], 1);
}

// One line of a user file, the slot it should set, counted from 1, and the value expected there.
struct LineCase {
  const char* line;
  int slot;
  std::int32_t expected;
};

// Takes over the whole Preferences fixture, so each line is read with freshly reset slots and a
// folder of its own.
class PreferenceLine : public Preferences, public ::testing::WithParamInterface<LineCase> {};

TEST_P(PreferenceLine, SetsItsSlot) {
  const LineCase& c = GetParam();
  read_user_lines({c.line});
  EXPECT_EQ(slot(c.slot), c.expected) << c.line;
}

// Several pairs guard against a shorter phrase winning over a longer one: "filled circle" gives 8
// and "circle" 7, while "refreshed menus" alone gives 1, with window mode 5, and with reverse
// video as well 6. Numbers out of range are brought to the nearest limit: sheet 2000 becomes 1000,
// and a path count of 1 becomes 2.
INSTANTIATE_TEST_SUITE_P(
    Lines, PreferenceLine,
    ::testing::Values(LineCase{"arrow type - filled circle", 12, 8}, LineCase{"arrow type - circle", 12, 7},
                      LineCase{"arrow type - open triangle", 12, 1}, LineCase{"ARROW TYPE - FILLED TRIANGLE", 12, 2},
                      LineCase{"Arrow Type - Wedge", 12, 0},  // mixed case is no keyword
                      LineCase{"arrow type - WEDGE", 12, 3},  // keyword and value each in one case
                      LineCase{"drafting standard - jis", 11, 4}, LineCase{"label text position - below", 14, 1},
                      LineCase{"data display mode - feet/inches (base in inches)", 15, 3},
                      LineCase{"default sheet no. 2000", 2, 1000}, LineCase{"default sheet no. 7", 2, 7},
                      LineCase{"default sheet no. 1 2", 2, 12},  // blanks inside the field are ignored
                      LineCase{"surface paths 1 6 11 21", 21, 2}, LineCase{"surface paths 30 1 11 21", 22, 2},
                      LineCase{"drawing units metric", 25, 0}, LineCase{"drawing units english", 25, 1},
                      LineCase{"refreshed menus - reverse video - window mode", 5, 6},
                      LineCase{"refreshed menus - window mode", 5, 5}, LineCase{"refreshed menus", 5, 1},
                      LineCase{"MENU MOUSE SELECTION - REVERSEVIDEO", 5, 4},
                      LineCase{"menu-mouse selection - reverse video", 5, 4}, LineCase{"separate windows", 5, 7},
                      LineCase{"menus are in black and white", 6, 1}, LineCase{"no session recording", 7, 1},
                      LineCase{"enlarged font size for menus", 8, 1},
                      LineCase{"use internal name for drawing name yes", 28, 1},
                      LineCase{"delete processing mode nopacking", 29, 1},
                      LineCase{"plot-gerber area fill boundary prompt on", 26, 1},
                      LineCase{"implicit point - display", 1, 1}, LineCase{"drag mode vector", 30, 1}));

TEST_F(Preferences, SettingsThatActAtOnceSetTheirControlWords) {
  // These take effect while the file is read, with no later call in mode 2. "never" is stored as 2
  // both in slot 27 and in the control word.
  read_user_lines({"output file overwrite never", "plot area fills - stroked", "menu text mode - merge with graphics",
                   "drawing backup management on"});
  EXPECT_EQ(ICNTL.output_overwrite, 2);
  EXPECT_EQ(slot(27), 2);
  EXPECT_EQ(ICNTL.plot_area_fills, 1);
  EXPECT_EQ(ICNTL.menu_text_mode, 1);
  EXPECT_EQ(slot(19), 1);
  EXPECT_EQ(ICNTL.backup_management, 1);
}

TEST_F(Preferences, DragModeWithoutAValueTakesTheCurrentMode) {
  ATTMOD.drag_mode = 1;
  // With no value on the line the slot is filled from ATTMOD.drag_mode, here 1, the same number
  // that "drag mode vector" gives.
  read_user_lines({"drag mode"});
  EXPECT_EQ(slot(30), 1);
}

TEST_F(Preferences, AutosaveIntervals) {
  // An interval below the minimum is raised to it: 0.1 becomes 0.5. The word "on" gives mode 1 and
  // "prompt" mode 2.
  read_user_lines({"autosave on 0.1"});
  EXPECT_EQ(AUTOSV.mode, 1);
  EXPECT_FLOAT_EQ(AUTOSV.interval, 0.5f);

  reset_preference_slots();
  AUTOSV = {};
  read_user_lines({"autosave prompt 5"});
  EXPECT_EQ(AUTOSV.mode, 2);
  EXPECT_FLOAT_EQ(AUTOSV.interval, 5.0f);

  // "autosave off" writes nothing, so the 0 checked below is the one cleared here, not one set by
  // the line.
  AUTOSV = {};
  reset_preference_slots();
  read_user_lines({"autosave off"});
  EXPECT_EQ(AUTOSV.mode, 0) << "neither on nor prompt changes nothing";
}

TEST_F(Preferences, PrivatePatternsFolderIsCutAndPadded) {
  // The two blanks before the name are skipped and the rest is padded to 12 characters. The second
  // name has 16 letters, of which the first 12 are kept.
  read_user_lines({"private patterns directory  mine"});
  EXPECT_EQ(std::string(ICNTL.private_patterns, 12), "mine        ");
  read_user_lines({"private patterns directory abcdefghijklmnop"});
  EXPECT_EQ(std::string(ICNTL.private_patterns, 12), "abcdefghijkl");
}

TEST_F(Preferences, AKeywordBeyondColumn80IsNotSeen) {
  // After 70 blanks the word "wedge" stands in columns 84 to 88, past the 80 that are read, and
  // the slot stays 0. After 60 blanks the whole setting ends at column 78 and gives 3.
  read_user_lines({std::string(70, ' ') + "arrow type - wedge"});
  EXPECT_EQ(slot(12), 0);
  read_user_lines({std::string(60, ' ') + "arrow type - wedge"});
  EXPECT_EQ(slot(12), 3);
}

// Each bad line says which file and line it is and leaves the settings as
// they were.
TEST_F(Preferences, BadLinesAreReportedAndChangeNothing) {
  const std::vector<std::string> bad = {
      std::string(70, ' ') + "arrow type - wedge",  // over-long: the keyword lies beyond column 80
      std::string("arrow type - \x01\xff wedge"),  // binary bytes
      "colour of the sky - blue",  // unknown keyword
      "default sheet no. abc",  // not a number
      "surface paths 3 4",  // too few numbers
  };
  // All five lines go into one file, so this also checks that reading carries on after a bad line
  // and that the reported line numbers keep count.
  read_user_lines(bad);
  const PrefsBlock defaults = initial_preference_slots();
  // Compares every slot, not only those named, so a line given up halfway must leave nothing
  // behind: "surface paths 3 4" may not put 3 and 4 into slots 21 and 22.
  EXPECT_EQ(std::memcmp(PREFS.value, defaults.value, sizeof PREFS.value), 0);
  const std::vector<std::string> said = console();
  for (std::size_t n = 1; n <= bad.size(); ++n) {
    const std::string where = "config.alice, line " + std::to_string(n) + ":";
    EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const std::string& l) {
      return l.find(where) != std::string::npos;
    })) << where;
  }
}

TEST_F(Preferences, ApplyingToADrawingOpenedFromACommand) {
  testsupport::write_file(site_file(), "plot area fills - stroked fixed\n");
  read_user_lines({"implicit point - display", "drafting standard - bsi", "arrow type - slash",
                   "label text position - above", "data display mode - fractions", "surface paths 3 4 5 6",
                   "plot-gerber area fill boundary prompt on", "delete processing mode nopacking"});
  // A link other than 0 marks a drawing opened from a command; with 0 the same mode 2 applies the
  // start-up settings, as in the next test.
  CMDSTA.link = 2;
  // Starts at 1 so that the reset to 0 by the locked site setting can be seen.
  SYSMOD.plot_fill_choice = 1;
  std::int32_t mode = 2, value = 0;
  process_preferences_file(mode, value);
  EXPECT_EQ(ATTMOD.implicit_point_mode, 1);
  EXPECT_EQ(SYSMOD.drafting_standard, 2);
  EXPECT_EQ(SYSMOD.arrow_type, 5);
  EXPECT_EQ(ATTMOD.label_text_position, 1);
  EXPECT_EQ(SYSMOD.data_display_mode, 1);
  EXPECT_EQ(SYSMOD.plot_fill_choice, 0) << "a locked plot fill setting resets the plot's choice";
  EXPECT_EQ((std::vector<std::int32_t>(CMDSTA.surface_path_counts, CMDSTA.surface_path_counts + 4)),
            (std::vector<std::int32_t>{3, 4, 5, 6}));
  EXPECT_EQ(SYSMOD.gerber_fill_boundary_prompt, 1);
  EXPECT_EQ(ATTMOD.fast_delete, 1);
  // The fixture does not restore CMDSTA, so the link is put back here for the tests that follow.
  CMDSTA.link = 0;
}

TEST_F(Preferences, ApplyingAtStartUp) {
  read_user_lines({"default sheet no. 9", "drawing units english"});
  CMDSTA.link = 0;
  CMDSTA.reply = 1;
  std::int32_t mode = 2, value = 0;
  process_preferences_file(mode, value);
  EXPECT_EQ(VIEWST.sheet_number, 9);
  CMDSTA.reply = 2;
  // Set again because the argument is passed by reference and the call before may have changed it.
  mode = 2;
  process_preferences_file(mode, value);
  EXPECT_EQ(CMDSTA.reply, 2) << "English";
}

TEST_F(Preferences, StartUpAnswers) {
  read_user_lines({"separate windows", "menus are in black and white", "session recording", "menu text mode - prompt",
                   "use internal name for drawing name yes", "enlarged font size for menus"});
  CMDSTA.link = 0;
  // The answers to questions 1 to 4 in order: separate windows (7), black and white menus (1),
  // session recording on (0) and the prompt for the menu text mode (2).
  const std::int32_t expected[] = {7, 1, 0, 2};
  for (std::int32_t question = 1; question <= 4; ++question) {
    CONWRK.int_params[0] = question;
    // The question goes in through the first word and the answer comes back in the second. No
    // expected answer is -5, so a question left unanswered fails the check.
    CONWRK.int_params[1] = -5;
    std::int32_t mode = 3, value = 0;
    process_preferences_file(mode, value);
    EXPECT_EQ(CONWRK.int_params[1], expected[question - 1]) << question;
  }
  EXPECT_EQ(ICNTL.drawing_id_mode, 1);
  EXPECT_EQ(ICNTL.startup_answer_18, -1);
  EXPECT_EQ(SYSMOD.menu_font, 1);
  // SetUp() does not clear this word, so it would otherwise stay at 1 for later tests.
  ICNTL.drawing_id_mode = 0;
}

TEST_F(Preferences, AUserFileThatCannotBeMadeStopsTheRun) {
  // The parent folder does not exist either, so the default user file cannot be created there.
  engine_startup.home_folder = (box_.path() / "missing" / "folder").string() + "/";
  (void)units::close_unit(6);
  // The failure ends the process, which would take the test program with it, so it happens in a
  // child. Exit code 0 would mean that read_both() had returned. Unit 6 was closed first so that
  // the message goes to the child's output, where r.out picks it up, and not to console.txt.
  const testsupport::RunResult r = testsupport::run_in_child([this] {
    read_both();
    return 0;
  });
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("CANNOT ACCESS OR CREATE VORUDIZ.USER FILE"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("USER EXIT"), std::string::npos);
}

}  // namespace
