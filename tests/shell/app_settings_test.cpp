// The application's settings, the recent drawings and the saved window placement.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/window/window_layer.h"
#include "engine/window/window_services.h"
#include "platform/os/os_services.h"
#include "shell/app_settings.h"
#include "tests/shell/settings_fixture.h"

namespace fs = std::filesystem;

namespace {

using AppSettings = SettingsFolders;

// Checks how a setting is looked up in the user file, the machine file and the caller's default,
// and how computed folders and the process environment join in. Tests write ini text through the
// SettingsFolders fixture, call a lookup and compare the answer, so no state passes through the
// lookup's arguments but the default. The window placement tests instead read global window
// variables that a load or a size text changes. The recent drawings tests build the list through
// its own calls and read it back in order.
struct TextCase {
  const char* user;  // the user file, or nullptr for none
  const char* machine;  // the machine file, or nullptr for none
  const char* default_text;
  const char* expected;
};

// The fourth row cannot tell a user value from the default, as both are "dflt"; the second row
// can, since there the machine's text comes back instead of the user's.
TEST_F(AppSettings, TextLookupOrder) {
  const TextCase cases[] = {
      {"[Fonts]\nStandardFont=user\n", "[Fonts]\nStandardFont=machine\n", "", "user"},
      // A per-user value equal to the default counts as absent.
      {"[Fonts]\nStandardFont=dflt\n", "[Fonts]\nStandardFont=machine\n", "dflt", "machine"},
      {nullptr, "[Fonts]\nStandardFont=machine\n", "dflt", "machine"},
      {"[Fonts]\nStandardFont=dflt\n", nullptr, "dflt", "dflt"},
      {nullptr, "[Fonts]\nOther=machine\n", "dflt", "dflt"},
      {nullptr, nullptr, "", ""},
  };
  for (const TextCase& c : cases) {
    // Both files are set for each row, so a nullptr also takes away what the row before had left.
    use_files(c.user, c.machine);
    EXPECT_EQ(get_app_setting("Fonts", "StandardFont", c.default_text), c.expected)
        << (c.user ? c.user : "-") << " / " << (c.machine ? c.machine : "-");
  }
}

// A row for whole numbers; nullptr means no such file, as in TextCase.
struct IntCase {
  const char* user;
  const char* machine;
  std::int32_t default_value;
  std::int32_t expected;
};

// Text that is no number counts as absent: "junk" with no machine file gives the default 3. So
// does a number too large for 32 bits: 99999999999 is above 2147483647, and the lookup goes on to
// the machine's -2. Blanks around a number do no harm.
TEST_F(AppSettings, IntegerLookupOrder) {
  const IntCase cases[] = {
      {"[Windows]\nMaximized=1\n", "[Windows]\nMaximized=0\n", 0, 1},
      {"[Windows]\nMaximized=0\n", "[Windows]\nMaximized=1\n", 0, 1},  // user equals default
      {nullptr, "[Windows]\nMaximized=7\n", 0, 7},
      {nullptr, nullptr, 5, 5},
      {"[Windows]\nMaximized=junk\n", nullptr, 3, 3},
      {"[Windows]\nMaximized=99999999999\n", "[Windows]\nMaximized=-2\n", 0, -2},
      {"[Windows]\nMaximized= -12 \n", nullptr, 0, -12},
  };
  for (const IntCase& c : cases) {
    use_files(c.user, c.machine);
    EXPECT_EQ(get_app_setting_int("Windows", "Maximized", c.default_value), c.expected)
        << (c.user ? c.user : "-") << " / " << (c.machine ? c.machine : "-");
  }
}

// The last argument is the number of characters kept. At 8 the eight letters come back whole, so
// no place is held for a terminator.
TEST_F(AppSettings, LongTextIsCutToTheBuffer) {
  write_user("[Environment]\nVideo=abcdefgh\n");
  EXPECT_EQ(get_app_setting("Environment", "Video", "", 3), "abc");
  EXPECT_EQ(get_app_setting("Environment", "Video", "", 8), "abcdefgh");
}

// The default passed on reading matters here: with a default of 0 the user's 0 would count as
// absent and the machine's 1 would come back.
TEST_F(AppSettings, PutWritesOnlyTheUserSettings) {
  write_machine("[Startup]\nStartOnce=1\n");
  ASSERT_TRUE(put_app_setting_int("Startup", "StartOnce", 0));
  ASSERT_TRUE(put_app_setting("Fonts", "StandardFont", "x y!"));
  // 0 is not the default 1, so the user's value stands.
  EXPECT_EQ(get_app_setting_int("Startup", "StartOnce", 1), 0);
  EXPECT_EQ(get_app_setting("Fonts", "StandardFont", ""), "x y!");
  // Compares the machine file's whole text, so a change of layout would fail as well as a change
  // of value.
  EXPECT_EQ(testsupport::read_file(path("system-config/Ostrel/ZOVOZI.ini")), "[Startup]\nStartOnce=1\n");
}

// Reading one of these settings can change the disk: with no file naming HOME or
// PATTERNS_DIRECTORY, the lookup builds the path and makes the folder before it returns.
TEST_F(AppSettings, ComputedDefaultsMakeTheirFolders) {
  const std::string home = get_app_setting("Environment", "HOME", "");
  EXPECT_EQ(home, path("user-data") + "/Ostrel/CAD Vek");
  EXPECT_TRUE(fs::is_directory(home));

  const std::string patterns = get_app_setting("Environment", "PATTERNS_DIRECTORY", "");
  EXPECT_EQ(patterns, path("system-data") + "/Ostrel/CAD Vek");
  EXPECT_TRUE(fs::is_directory(patterns));

  // No settings file names TMPDIR here, so the value comes from the process environment.
  env_.set("TMPDIR", path("tmp"));
  fs::create_directories(path("tmp"));
  EXPECT_EQ(get_app_setting("Environment", "TMPDIR", ""), path("tmp"));

  // The data folder is looked for beside the program (installed, or a build
  // folder's own); a test program's folder has neither.
  char exe[4096] = {};
  // readlink() writes no terminator; the zeroed array and the size less one keep the path ended.
  ASSERT_GT(::readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  const fs::path bin = fs::path(exe).parent_path();
  // These two checks are preconditions: a data folder in either place could give ZIVADUZ a value,
  // and the empty answer expected below would no longer hold.
  ASSERT_FALSE(fs::exists(bin / "data"));
  ASSERT_FALSE(fs::exists(bin.parent_path() / "share/zovozi"));
  EXPECT_EQ(get_app_setting("Environment", "ZIVADUZ", ""), "");

  // Only the "Environment" folders have computed values.
  EXPECT_EQ(get_app_setting("Environment", "SERIAL_PORT_1", "none"), "none");
  EXPECT_EQ(get_app_setting("Windows", "HOME", "none"), "none");
  // Names are matched with their letter case, so "home" gets the caller's default and not the
  // computed folder.
  EXPECT_EQ(get_app_setting("Environment", "home", "none"), "none");
}

// The folder check matters as much as the value: once a setting is found, the computed folder must
// not be made as a side effect.
TEST_F(AppSettings, SettingsWinOverComputedDefaults) {
  write_machine("[Environment]\nHOME=/site/home\n");
  EXPECT_EQ(get_app_setting("Environment", "HOME", ""), "/site/home");
  EXPECT_FALSE(fs::exists(path("user-data") + "/Ostrel"));
}

// Works down the order one source at a time: process environment, then setting, then computed
// value. Each name is unset before the lower sources are tried, because a value inherited from the
// shell that runs the test would win.
TEST_F(AppSettings, EnvironmentValueLookup) {
  // The process environment wins over every setting.
  write_user("[Environment]\nTMPDIR=/from/settings\nINTERNATIONAL_DATE=1\nPATTERNS_DIRECTORY=%Temp%\n");
  env_.set("TMPDIR", path("env-tmp"));
  EXPECT_EQ(get_environment_value("TMPDIR"), path("env-tmp"));

  // Else the setting; "%Temp%" is the system's temporary folder.
  env_.unset("INTERNATIONAL_DATE");
  EXPECT_EQ(get_environment_value("INTERNATIONAL_DATE"), "1");
  env_.unset("PATTERNS_DIRECTORY");
  EXPECT_EQ(get_environment_value("PATTERNS_DIRECTORY"), system_temp_folder());

  // No TMPDIR anywhere: the system's temporary folder.
  env_.unset("TMPDIR");
  // Empties the user file; its TMPDIR=/from/settings would otherwise answer before the system's
  // folder.
  write_user("");
  EXPECT_EQ(get_environment_value("TMPDIR"), system_temp_folder());

  // No HOME anywhere: the computed folder, made on the way.
  env_.unset("HOME");
  EXPECT_EQ(get_environment_value("HOME"), path("user-data") + "/Ostrel/CAD Vek");
  EXPECT_TRUE(fs::is_directory(path("user-data") + "/Ostrel/CAD Vek"));

  env_.unset("ZOVOZI_NO_SUCH_NAME");
  EXPECT_EQ(get_environment_value("ZOVOZI_NO_SUCH_NAME"), "");
}

// The count returned leaves out the blank: "/var/tmp/abc" gives 12 though 13 bytes are written.
// With a size of 6, five characters and the blank fill the field exactly.
TEST_F(AppSettings, TempDirField) {
  env_.set("TMPDIR", "/var/tmp/abc");
  char field[16];
  // The 'x' filling makes a byte written beyond the blank visible.
  std::fill(std::begin(field), std::end(field), 'x');
  EXPECT_EQ(get_temp_dir_field(field, sizeof field), 12);
  EXPECT_EQ(std::string(field, 14), "/var/tmp/abc x");  // value, one blank, the rest untouched
  std::fill(std::begin(field), std::end(field), 'x');
  EXPECT_EQ(get_temp_dir_field(field, 6), 5);  // cut, with room for the blank
  EXPECT_EQ(std::string(field, 7), "/var/ x");
}

// Both files get the same broken text, so neither can supply a value for the other; an unclosed
// section header or stray bytes must lead to the default, for text and numbers alike.
TEST_F(AppSettings, DamagedSettingsFilesFallBack) {
  for (const std::string& text : {std::string("[Environ"), std::string("\x01\xff[\x02\n=\xfe", 7)}) {
    write_user(text);
    write_machine(text);
    EXPECT_EQ(get_app_setting("Fonts", "StandardFont", "dflt"), "dflt");
    EXPECT_EQ(get_app_setting_int("Windows", "Maximized", 4), 4);
  }
}

// --- Saved window placement -------------------------------------------------

class WindowPlacement : public SettingsFolders {
 protected:
  // The window variables are global and outlive a test, and a load leaves them alone when the file
  // has no usable value. They are therefore put back here, to values the tests can tell from
  // loaded ones.
  void SetUp() override {
    SettingsFolders::SetUp();
    show_command = SHOW_NORMAL;
    window_x = 0;
    window_y = 0;
    window_width = 935;
    window_height = 660;
  }
};

// The values differ from those of SetUp, so a match cannot be a leftover. The final true comes
// back as SHOW_MAXIMIZED.
TEST_F(WindowPlacement, SavedPlacementIsRestoredWithTheSameFields) {
  save_window_placement(12, 34, 800, 600, true);
  load_window_placement();
  EXPECT_EQ(window_x, 12);
  EXPECT_EQ(window_y, 34);
  EXPECT_EQ(window_width, 800);
  EXPECT_EQ(window_height, 600);
  EXPECT_EQ(show_command, SHOW_MAXIMIZED);
}

// The four numbers are taken together or not at all: in "1,2,3,99999999999" the first is readable,
// yet window_x stays 0 because the last does not fit 32 bits.
TEST_F(WindowPlacement, OnlyFourNumbersChangeTheWindow) {
  for (const char* text :
       {"Main=10,20\n", "Main=a,b,c,d\n", "Main=1,2,3\n", "Main=1;2;3;4\n", "Main=1,2,3,99999999999\n"}) {
    write_user(std::string("[Windows]\n") + text);
    load_window_placement();
    EXPECT_EQ(window_x, 0) << text;
    EXPECT_EQ(window_width, 935) << text;
    EXPECT_EQ(window_height, 660) << text;
    EXPECT_EQ(show_command, SHOW_NORMAL) << text;
  }
  // The quotes are dropped, blanks before a number are skipped and text after the fourth number is
  // ignored.
  write_user("[Windows]\nMain=\" -5, 6,700,500 and more\"\nMaximized=1\n");
  load_window_placement();
  EXPECT_EQ(window_x, -5);
  EXPECT_EQ(window_y, 6);
  EXPECT_EQ(window_width, 700);
  EXPECT_EQ(window_height, 500);
  EXPECT_EQ(show_command, SHOW_MAXIMIZED);
}

// Each call starts from the sizes the one before left: "640" keeps the height 768, and "big", with
// no number to read, keeps both.
TEST_F(WindowPlacement, SizeFromTheCommandLine) {
  set_window_size_text("1024x768+10+20");
  EXPECT_EQ(window_width, 1024);
  EXPECT_EQ(window_height, 768);
  set_window_size_text("640");  // the width alone
  EXPECT_EQ(window_width, 640);
  EXPECT_EQ(window_height, 768);
  set_window_size_text("big");
  EXPECT_EQ(window_width, 640);
  EXPECT_EQ(window_height, 768);
}

// --- Recent drawings ---------------------------------------------------------

using RecentDrawings = SettingsFolders;

// Eleven additions leave d11 down to d3, with d1 and d2 dropped. Adding d5 again only moves it,
// giving d5, d11, d10, d9, d8, d7, d6, d4, d3, so nothing more falls off the end.
TEST_F(RecentDrawings, NewestFirstAtMostNine) {
  const fs::path dir = box_.path() / "drawings";
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(add_recent_drawing((dir / ("d" + std::to_string(i) + ".dwg")).string()), 0);
  EXPECT_EQ(add_recent_drawing((dir / "d5.dwg").string()), 0);  // again: moves to the top
  const auto list = recent_drawings();
  ASSERT_EQ(list.size(), 9u);
  EXPECT_EQ(list[0], (dir / "d5.dwg").string());
  EXPECT_EQ(list[1], (dir / "d11.dwg").string());
  EXPECT_EQ(list[7], (dir / "d4.dwg").string());
  EXPECT_EQ(list[8], (dir / "d3.dwg").string());

  // The command number is 0xE110 plus the place in the list, counted from 0.
  EXPECT_EQ(open_recent_drawing(0xE110 + 1), 1);
  EXPECT_EQ(recent_drawing_path, (dir / "d11.dwg").string());
  // Nine entries end at place 8; the path is emptied so that the drawing chosen before is not
  // taken again.
  open_recent_drawing(0xE110 + 9);  // no such entry
  EXPECT_EQ(recent_drawing_path, "");
}

// A result other than 0 is a refusal, and a refused path must leave the list empty.
TEST_F(RecentDrawings, OnlyDrawingPathsAreKeptMadeAbsolute) {
  EXPECT_NE(add_recent_drawing("plan.DWG"), 0);  // the extension is compared exactly
  EXPECT_NE(add_recent_drawing("plan.txt"), 0);
  // The extension is right here, so the length of 305 characters is what refuses it.
  EXPECT_NE(add_recent_drawing("/" + std::string(300, 'a') + ".dwg"), 0);
  EXPECT_TRUE(recent_drawings().empty());
  EXPECT_EQ(add_recent_drawing("plan.dwg"), 0);
  ASSERT_EQ(recent_drawings().size(), 1u);
  // The relative name is joined to the current folder when it is added, so the entry still leads
  // to the same file after a change of folder.
  EXPECT_EQ(recent_drawings()[0], (fs::current_path() / "plan.dwg").string());
}

}  // namespace
