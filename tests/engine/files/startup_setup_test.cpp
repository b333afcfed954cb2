// The start-up questions answered on the console, the answers that stop the
// run, key-log names, the start palette, the tablet of the work file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/files/menu_boxes.h"
#include "engine/files/pattern_library_words.h"
#include "engine/files/startup_setup.h"
#include "engine/files/tablet_cells.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/block_digsta.h"
#include "engine/store/drawing_file.h"
#include "engine/store/edit_journal.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/text/font_table.h"
#include "engine/views/block_viewst.h"
#include "tests/engine/files/console_script.h"
#include "tests/engine/store/store_fixture.h"

namespace fs = std::filesystem;

namespace {

class StartupQuestions : public ::testing::Test, public ConsoleScript {
 protected:
  void SetUp() override {
    saved_startup_ = engine_startup;
    ICNTL = IcntlBlock{};
    CMDSTA = CmdstaBlock{};
    SYSMOD = SysmodBlock{};
    startup_words = StartupWords{};
    pattern_library_words = PatternLibraryWords{};
    start_console(box_.path() / "work");
    engine_startup.home_folder = (box_.path() / "home").string() + "/";
    fs::create_directories(box_.path() / "home");
    ICNTL.separate_files = 1;
    ICNTL.display_depth = 8;
    std::memset(ICNTL.private_patterns, ' ', sizeof ICNTL.private_patterns);
  }
  void TearDown() override {
    for (int u : {UNDO_HEADER_UNIT, UNDO_INT_UNIT, UNDO_REAL_UNIT}) EXPECT_EQ(units::close_unit(u, true), 0);
    stop_console();
    engine_startup = saved_startup_;
  }
  fs::path work() const { return box_.path() / "work"; }

  testsupport::TempDir box_;
  EngineStartup saved_startup_;
};

TEST(KeyLogFileName, GetsItsExtensionOnlyWhenItHasNone) {
  EXPECT_EQ(key_log_file_name("run"), "run.klg");
  EXPECT_EQ(key_log_file_name("RUN.KLG"), "RUN.KLG");
  EXPECT_EQ(key_log_file_name("demo.log"), "demo.log.klg");
  EXPECT_EQ(key_log_file_name("x.klg"), "x.klg");
  EXPECT_EQ(key_log_file_name(".klg"), ".klg.klg");  // shorter than 5 characters
  EXPECT_EQ(key_log_file_name("a.Klg"), "a.Klg.klg");
}

TEST_F(StartupQuestions, WithoutADisplayTheLibraryAndTheRecordingAreAsked) {
  ICNTL.no_display = 1;
  type_lines({"mine", "2", "run"});
  ASSERT_EQ(ask_startup_questions(), StartupOutcome::ready);

  EXPECT_TRUE(shown("  Enter Your Private Pattern"));
  EXPECT_TRUE(shown("  Directory Name (1-10 Characters)"));
  EXPECT_TRUE(shown("  5.Trade Show Playback"));
  EXPECT_TRUE(shown("  Enter The Keystroke Log File Name"));
  EXPECT_FALSE(shown("Display Options"));  // no display answers it: 3

  const std::string library = (box_.path() / "home" / "mine.pns").string();
  EXPECT_TRUE(fs::is_directory(library));
  EXPECT_EQ(pattern_library_words.private_library_name, "mine");
  EXPECT_EQ(pattern_library_words.private_library_path, library);
  EXPECT_EQ(pattern_library_words.chosen_pattern_folder, library);
  EXPECT_EQ(pattern_library_words.library_kind, 1);
  EXPECT_EQ(ICNTL.pattern_library, 8);
  EXPECT_EQ(std::string(ICNTL.private_patterns, 12), "mine        ");

  EXPECT_EQ(CMDSTA.display_mode, 9);
  EXPECT_EQ(ICNTL.dialog_mode, 0);
  EXPECT_EQ(CMDSTA.screen_kind, 17);
  EXPECT_EQ(ICNTL.menu_text_mode, 0);
  EXPECT_EQ(ICNTL.menus_in_colour, 0);
  EXPECT_EQ(ICNTL.key_log_mode, 1);
  EXPECT_EQ(startup_words.key_log_file, "run.klg");
  EXPECT_TRUE(fs::exists(work() / "run.klg"));
  EXPECT_EQ(startup_words.playback_count, 1);
  EXPECT_EQ(engine_startup.macro_folder, engine_startup.home_folder);
  EXPECT_TRUE(units::is_open(UNDO_HEADER_UNIT));
  // The Entity box of the first set is on the panel.
  EXPECT_EQ(std::string(working_menu_boxes[9].caption, 20), "Entity   Manipultn  ");
}

TEST_F(StartupQuestions, UnusableAnswersStopTheRun) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"recording out of range", {"mine", "7"}},
      {"recording not a number", {"mine", "two"}},
      {"recording not whole", {"mine", "2.5"}},
      {"no private library name", {""}},
      {"no key-log name", {"mine", "2", ""}},
      {"no playbacks", {"mine", "5", "0"}},
      {"the input ends", {"mine"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ICNTL.no_display = 1;
    type_lines(c.keys);
    EXPECT_EQ(ask_startup_questions(), StartupOutcome::user_exit);
  }
}

TEST_F(StartupQuestions, AnOutOfRangeAnswerEndsTheRunWithUserExit) {
  ICNTL.no_display = 1;
  type_lines({"mine", "6"});
  const auto run = testsupport::run_in_child([] {
    run_startup_questions_and_setup();
    return 0;
  });
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(console_lines().back(), "USER EXIT");
}

TEST_F(StartupQuestions, AskedQuestionsSetTheDisplayTextColourAndFontWords) {
  ICNTL.no_display = 0;
  ICNTL.startup_prompts = 1;  // -prompt
  std::memcpy(ICNTL.private_patterns, "fromprefs   ", 12);
  type_lines({"mine", "2", "2", "2", "1", "1", "2"});
  ASSERT_EQ(ask_startup_questions(), StartupOutcome::ready);
  EXPECT_TRUE(shown("  2.Copy Last Saved Drawing To Directory vudo.bak"));
  EXPECT_FALSE(shown("  5.Full Screen - Windows/NT"));
  EXPECT_EQ(pattern_library_words.private_library_name, "mine");
  EXPECT_EQ(ICNTL.backup_management, 1);
  EXPECT_EQ(CMDSTA.display_mode, 7);
  EXPECT_EQ(startup_words.reverse_video, 1);
  EXPECT_EQ(ICNTL.menu_text_mode, 1);
  EXPECT_EQ(ICNTL.menus_in_colour, 0);
  EXPECT_EQ(ICNTL.key_log_mode, 0);
  EXPECT_EQ(SYSMOD.menu_font, 1);
}

TEST_F(StartupQuestions, ThePreferencesLibraryNameIsTakenWithoutAsking) {
  ICNTL.no_display = 1;
  std::memcpy(ICNTL.private_patterns, "fromprefs   ", 12);
  type_lines({"1"});
  ASSERT_EQ(ask_startup_questions(), StartupOutcome::ready);
  EXPECT_FALSE(shown("  Enter Your Private Pattern"));
  EXPECT_EQ(pattern_library_words.private_library_name, "fromprefs");
}

TEST_F(StartupQuestions, DisplayAnswerFiveIsTheWindowsInterfaceOnlyOnAWindowsLikeHost) {
  for (const std::int32_t windows : {0, 1}) {
    SCOPED_TRACE(windows);
    ICNTL.windows_host = windows;
    ICNTL.no_display = 0;
    ICNTL.dialog_mode = 0;
    std::memset(ICNTL.private_patterns, ' ', sizeof ICNTL.private_patterns);
    SYSMOD.status_line = 0;
    type_lines({"mine", "5", "1", "1"});
    ASSERT_EQ(ask_startup_questions(), StartupOutcome::ready);
    EXPECT_EQ(CMDSTA.display_mode, windows ? 7 : 9);
    EXPECT_EQ(ICNTL.dialog_mode, windows);
    EXPECT_EQ(SYSMOD.status_line, windows);
    EXPECT_EQ(shown("  5.Full Screen - Windows/NT"), windows == 1);
  }
}

TEST_F(StartupQuestions, TradeShowPlaybackReadsItsCountAndAKeyLogThatExists) {
  ICNTL.no_display = 1;
  testsupport::write_file(work() / "demo.log.klg", "");
  type_lines({"mine", "5", "3", "missing", "demo.log"});
  ASSERT_EQ(ask_startup_questions(), StartupOutcome::ready);
  EXPECT_TRUE(shown("  ENTER NUMBER OF PLAYBACKS (~15 MINUTES EACH)"));
  EXPECT_TRUE(shown("Cannot Open Klog File Specified"));  // missing.klg: asked again
  EXPECT_EQ(startup_words.playback_count, 3);
  EXPECT_EQ(ICNTL.key_log_mode, 3);
  EXPECT_EQ(startup_words.key_log_file, "demo.log.klg");
  EXPECT_FALSE(fs::exists(work() / "missing.klg"));
}

TEST_F(StartupQuestions, AKeyLogThatCannotBeOpenedQuitsOnAWindowsLikeHost) {
  ICNTL.no_display = 1;
  ICNTL.windows_host = 1;
  type_lines({"mine", "3", "missing"});
  EXPECT_EQ(ask_startup_questions(), StartupOutcome::quit);
}

TEST_F(StartupQuestions, APatternFolderThatCannotBeMadeIsAskedAgain) {
  ICNTL.no_display = 1;
  engine_startup.home_folder = (box_.path() / "no such folder").string() + "/";
  type_lines({"mine", "other"});
  EXPECT_EQ(ask_startup_questions(), StartupOutcome::user_exit);  // the input ended
  int refusals = 0;
  for (const std::string& l : console_lines()) refusals += l == "Cannot Open Pattern Directory Specified";
  EXPECT_EQ(refusals, 2);

  ICNTL.windows_host = 1;
  type_lines({"mine"});
  EXPECT_EQ(ask_startup_questions(), StartupOutcome::quit);
}

TEST(StartupPalette, SavedColoursComeFromTheHeaderBlock) {
  std::array<std::int32_t, 27> scheme{};
  for (int k = 0; k < 27; ++k) scheme[static_cast<std::size_t>(k)] = 0x010000 * (k + 1);
  std::int32_t header[128] = {};
  for (int w = 21; w <= 36; ++w) header[w - 1] = 0x100 * w;  // entries 1-16
  for (int w : {66, 67, 68, 69, 75, 76, 77, 78}) header[w - 1] = 0x1000 * w;
  header[36] = char_word("INIT");

  const auto colour = startup_palette(header, scheme, false, true);
  EXPECT_EQ(colour[0], 0x100 * 21);
  EXPECT_EQ(colour[15], 0x100 * 36);
  EXPECT_EQ(colour[16], 0x1000 * 66);
  EXPECT_EQ(colour[23], 0x1000 * 78);
  EXPECT_EQ(colour[24], scheme[24]);

  // Black-and-white menus: the background black, the menu colours follow.
  const auto plain = startup_palette(header, scheme, false, false);
  EXPECT_EQ(plain[0], 0);
  EXPECT_EQ(plain[10], 0);
  EXPECT_EQ(plain[13], 0);
  EXPECT_EQ(plain[11], 0x100 * 22);
  EXPECT_EQ(plain[12], 0x100 * 22);

  // Without saved colours a zero foreground and entry 17 get their defaults.
  std::int32_t empty[128] = {};
  std::array<std::int32_t, 27> zero{};
  const auto fresh = startup_palette(empty, zero, false, true);
  EXPECT_EQ(fresh[1], 0xffffff);
  EXPECT_EQ(fresh[8], 0xffffff);
  EXPECT_EQ(fresh[15], 0xffffff);
  EXPECT_EQ(fresh[2], 0xff00ff);
  EXPECT_EQ(fresh[16], 0xa020f0);
  EXPECT_EQ(fresh[23], 0xd02090);

  // Reverse video: a white background, black text.
  const auto reverse = startup_palette(header, scheme, true, true);
  EXPECT_EQ(reverse[0], 0xffffff);
  EXPECT_EQ(reverse[1], 0);
  EXPECT_EQ(reverse[8], 0);
  EXPECT_EQ(reverse[9], 0xffffff);
}

TEST(TabletMapping, ComesFromTheThreeCalibrationPoints) {
  // Packed as the System Modals store the overlay corners: x + 65536 y.
  auto point = [](std::int32_t x, std::int32_t y) { return static_cast<std::int32_t>(x | (y << 16)); };
  float m[4] = {};
  ASSERT_TRUE(tablet_mapping({point(100, 200), point(300, 600), point(500, 1000)}, m));
  EXPECT_FLOAT_EQ(m[0], 2.0f);  // a = (600 - 200) / (300 - 100)
  EXPECT_FLOAT_EQ(m[1], 0.0f);  // b = 200 - 100 a
  EXPECT_FLOAT_EQ(m[2], 0.5f);  // c = (500 - 300) / (1000 - 600)
  EXPECT_FLOAT_EQ(m[3], 0.0f);  // d = 300 - 600 c
  EXPECT_FALSE(tablet_mapping({point(100, 200), point(100, 600), point(500, 1000)}, m));
  EXPECT_FALSE(tablet_mapping({point(100, 200), point(300, 600), point(500, 600)}, m));
}

class RunSetUp : public StoreFixture, public ConsoleScript {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    saved_startup_ = engine_startup;
    ICNTL.no_display = 1;
    VIEWST = ViewstBlock{};
    start_console(dir_.path() / "work");
    engine_startup.home_folder = dir_.str() + "/";
    engine_startup.user_name = "tester";
    font_table_built = 0;  // each test is a new run
  }
  void TearDown() override {
    stop_console();
    engine_startup = saved_startup_;
    StoreFixture::TearDown();
  }
  EngineStartup saved_startup_;
};

TEST_F(RunSetUp, TheTabletOfTheWorkFileIsReadAndCalibrated) {
  testsupport::write_file(dir_.path() / "work" / "pad.tab", "0102\nAAAA\nBBBB\n1         |F5<\n2         R\n");
  std::int32_t header[128] = {};
  ASSERT_EQ(read_work_file_blocks(0, 128, header), 0);
  std::memcpy(&header[12], "pad ", 4);
  header[70] = 0;  // word 71: a tablet definition in use
  header[71] = 0;
  header[72] = 3;
  // Words 80-82: the corners as the System Modals write them, x + 65536 y.
  header[79] = 100 | (200 << 16);
  header[80] = 300 | (600 << 16);
  header[81] = 500 | (1000 << 16);
  header[118] = -5;  // word 119: no number
  header[119] = 0x7f800000;  // word 120: infinity
  ASSERT_EQ(write_work_file_blocks(0, 128, header), 0);

  set_up_run();

  EXPECT_EQ(tablet_cell_table.in_use, 1);
  EXPECT_EQ(tablet_cell_table.cell_count, 2);
  EXPECT_EQ(tablet_cell_keys(1), std::string("\x06"
                                             "5\r"));
  EXPECT_FLOAT_EQ(tablet_cell_table.mapping[0], 2.0f);
  ASSERT_EQ(read_work_file_blocks(0, 128, header), 0);
  EXPECT_EQ(header[118], 0);
  EXPECT_EQ(header[119], 0);
  EXPECT_EQ(VIEWST.window_width, 1024);
  EXPECT_EQ(VIEWST.window_height, 768);
  EXPECT_EQ(prompt_layout().char_width, 7);
  EXPECT_EQ(prompt_layout().line_height, 9);
  EXPECT_EQ(CMDSTA.step, 1);
  EXPECT_TRUE(fs::exists(dir_.path() / "menu_boxes_1.tester"));
}

TEST_F(RunSetUp, CrosshairsAndDigitizerSettingsOutlastARestart) {
  // The first run finds no digitizer settings in the block and keeps its own.
  DIGSTA = DigstaBlock{};
  DIGSTA.bell_mode = 1;
  DIGSTA.stream_mode = 1;
  DIGSTA.size = 4;
  DIGSTA.equipment = 3;
  DIGSTA.purpose = 1;
  DIGSTA.port = 2;
  DIGSTA.input_on = 1;
  DIGSTA.activated = 1;
  DIGSTA.calibrated = 1;
  const float corners[6] = {1, 2, 30, 2, 30, 40};
  const float local[4] = {0.5f, 0.25f, 12.0f, 18.0f};
  std::copy(std::begin(corners), std::end(corners), DIGSTA.corners);
  std::copy(std::begin(local), std::end(local), DIGSTA.local_system);
  set_up_run();
  // The System Modals keep the crosshairs: small ones of size 40.
  std::int32_t header[128] = {};
  ASSERT_EQ(read_work_file_blocks(0, 128, header), 0);
  header[38] = 40;  // word 39
  header[39] = 1;  // word 40
  ASSERT_EQ(write_work_file_blocks(0, 128, header), 0);

  // The next run starts from other values and takes the kept ones.
  font_table_built = 0;  // a new run builds its font table afresh
  DIGSTA = DigstaBlock{};
  ICNTL.crosshair_mode = 0;
  ICNTL.crosshair_size = 25;
  set_up_run();
  EXPECT_EQ(ICNTL.crosshair_mode, 1);
  EXPECT_EQ(ICNTL.crosshair_size, 40);
  EXPECT_EQ(DIGSTA.bell_mode, 1);
  EXPECT_EQ(DIGSTA.stream_mode, 1);
  EXPECT_EQ(DIGSTA.size, 4);
  EXPECT_EQ(DIGSTA.equipment, 3);
  EXPECT_EQ(DIGSTA.purpose, 1);
  EXPECT_EQ(DIGSTA.port, 2);
  EXPECT_EQ(std::vector<float>(DIGSTA.corners, DIGSTA.corners + 6), std::vector<float>(corners, corners + 6));
  EXPECT_EQ(std::vector<float>(DIGSTA.local_system, DIGSTA.local_system + 4), std::vector<float>(local, local + 4));
  // The tablet is started again by hand: input, activation and calibration
  // are off.
  EXPECT_EQ(DIGSTA.input_on, 0);
  EXPECT_EQ(DIGSTA.activated, 0);
  EXPECT_EQ(DIGSTA.calibrated, 0);
}

TEST_F(RunSetUp, CrosshairWordsOutsideTheirRangesAreNotTaken) {
  struct Case {
    std::int32_t size, mode;
    std::int32_t want_size, want_mode;
  };
  const Case cases[] = {
      {30, 0, 25, 0},  // full-screen crosshairs keep the size they had
      {4, 1, 25, 1},  // too small
      {900, 1, 25, 1},  // too large
      {30, 7, 25, 1},  // no such mode
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " " << c.mode);
    std::int32_t header[128] = {};
    ASSERT_EQ(read_work_file_blocks(0, 128, header), 0);
    header[38] = c.size;
    header[39] = c.mode;
    ASSERT_EQ(write_work_file_blocks(0, 128, header), 0);
    ICNTL.crosshair_mode = 1;
    ICNTL.crosshair_size = 25;
    font_table_built = 0;
    set_up_run();
    EXPECT_EQ(ICNTL.crosshair_size, c.want_size);
    EXPECT_EQ(ICNTL.crosshair_mode, c.want_mode);
  }
}

TEST_F(RunSetUp, ThePromptAreaIsLaidOutForTheConsole) {
  set_up_run();
  // Without a display: 7 by 9 cells in a 768-pixel window, one column of 25 lines.
  const PromptLayout& l = prompt_layout();
  EXPECT_EQ(l.text_width, 35);
  EXPECT_EQ(l.columns, 1);
  EXPECT_EQ(l.column_x, 4);
  EXPECT_EQ(l.m_x, 4);
  EXPECT_EQ(l.m_y, 759);
  EXPECT_EQ(l.top_y, 750);
  EXPECT_EQ(l.q_y, 750);
  EXPECT_EQ(l.q_x, 4);
  EXPECT_EQ(l.m_width, 34);
  EXPECT_EQ(l.m_cell, 8);
  EXPECT_EQ(l.m_lines, 1);
  EXPECT_EQ(l.q_cell, 8);
  EXPECT_EQ(l.q_cells_left, -1);
  EXPECT_EQ(l.m_cells_left, -1);
  EXPECT_EQ(l.column_lines, 25);
  EXPECT_EQ(l.capacity, 25);
  EXPECT_EQ(l.q_lines, 25);
  EXPECT_EQ(saved_prompt_layout().top_y, 750);
}

TEST_F(RunSetUp, AMissingTabletFileLeavesTheTabletOff) {
  std::int32_t header[128] = {};
  ASSERT_EQ(read_work_file_blocks(0, 128, header), 0);
  std::memcpy(&header[12], "gone", 4);
  header[70] = 0;
  header[72] = 4;
  ASSERT_EQ(write_work_file_blocks(0, 128, header), 0);
  tablet_cell_table.in_use = 1;
  set_up_run();
  EXPECT_EQ(tablet_cell_table.in_use, 0);
}

}  // namespace
