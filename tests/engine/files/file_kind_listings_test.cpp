// File-kind listings: the lines and pick cells of a listing, its kind's
// folder and code, paging, and the clean-up of keyed names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/exec/engine_main.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/pick_list.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "tests/engine/files/console_script.h"

namespace fs = std::filesystem;

namespace {

// Runs list_files_of_kind against files made in a temporary folder and checks what it leaves
// behind: lines on the captured console, pick cells, and values in SYSMOD and CMDSTA. A fixture
// test fills the work, home or install folder, calls list with a kind number, then reads the
// results through shown, line_with and pick_cell_name. These results are global state, so SetUp
// resets the blocks and points the engine's folders into the temporary one. The last test needs
// none of this and calls replace_control_chars directly.
class FileKindListing : public ::testing::Test, public ConsoleScript {
 protected:
  void SetUp() override {
    // Saved before the folder settings below are overwritten; TearDown puts this copy back, since
    // engine_startup outlives the test.
    saved_startup_ = engine_startup;
    CMDSTA = CmdstaBlock{};
    SYSMOD = SysmodBlock{};
    VIEWST = ViewstBlock{};
    start_console(box_.path() / "work");
    engine_startup.home_folder = (box_.path() / "home").string() + "/";
    engine_startup.cad_home = (box_.path() / "install").string() + "/";
    engine_startup.patterns_folder = (box_.path() / "patterns").string();
    fs::create_directories(box_.path() / "home");
    fs::create_directories(box_.path() / "install");
    fs::create_directories(box_.path() / "patterns");
  }
  void TearDown() override {
    stop_console();
    engine_startup = saved_startup_;
  }

  // Writes a single byte, which is why the listing line is expected to show a size of 1.
  void touch(const fs::path& file) { testsupport::write_file(file, "x"); }
  fs::path work() const { return box_.path() / "work"; }

  static std::int32_t list(std::int32_t kind) {
    list_files_of_kind(kind);
    return kind;
  }

  testsupport::TempDir box_;
  EngineStartup saved_startup_;
};

TEST_F(FileKindListing, PlotFilesAreListedWithTheirCellsLessTheExtension) {
  // 26 small letters, 10 capitals and the four characters of ".plt" make 40. The first 28 end in
  // "AB", so dropping four more leaves a to x, and the cell is filled up with 4 blanks.
  const std::string forty = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ.plt";
  ASSERT_EQ(forty.size(), 40u);
  touch(work() / "beta.plt");
  // In byte order the capital A would put this name first. Without regard to case the long name
  // leads, because b comes before l.
  touch(work() / "Alpha.plt");
  touch(work() / forty);
  touch(work() / "notes.txt");
  // A folder whose name fits the pattern must still be left out, so the count expected below is 3.
  fs::create_directory(work() / "folder.plt");

  list(1);

  EXPECT_EQ(SYSMOD.list_kind, 9);
  EXPECT_EQ(CMDSTA.option_word, 76);
  EXPECT_EQ(SYSMOD.screen_overlay, 2);
  ASSERT_EQ(pick_cell_count(), 3);
  // Sorted by name without regard to case; the 40-character name is cut to
  // 28 before its last four characters go.
  EXPECT_EQ(pick_cell_name(1), "abcdefghijklmnopqrstuvwx    ");
  EXPECT_EQ(pick_cell_name(2), "Alpha                       ");
  EXPECT_EQ(pick_cell_name(3), "beta                        ");
  EXPECT_EQ(pick_cell_sheet(1), 0);

  // The heading and one line per file: attributes, date, time, size, name.
  EXPECT_TRUE(shown("Directory:  " + fs::current_path().string()));
  EXPECT_TRUE(shown("Plot Files"));
  const std::string line = line_with("beta.plt");
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(line.substr(0, 4), "----");
  // Offsets count from 0: the date starts at 6, so its first dash is at 8; the time starts at 16,
  // so its colon is at 18; the size ends at 36 and the name starts at 38.
  EXPECT_EQ(line.substr(8, 1), "-");  // mm-dd-yy
  EXPECT_EQ(line.substr(18, 1), ":");  // hh:mm
  EXPECT_EQ(line.substr(25, 13), "           1 ");
  EXPECT_EQ(line.substr(38), "beta.plt");
  EXPECT_FALSE(shown("notes.txt"));
  EXPECT_FALSE(shown("folder.plt"));
}

TEST_F(FileKindListing, NamesHoldingShellCharactersAreOnlyNames) {
  touch(work() / "a;touch pwned.plt");
  // If a shell expanded this name, it would run touch and leave a file pwned2 in the work folder.
  touch(work() / "$(touch pwned2).plt");
  list(1);
  EXPECT_TRUE(shown("a;touch pwned.plt"));
  EXPECT_TRUE(shown("$(touch pwned2).plt"));
  EXPECT_FALSE(fs::exists(work() / "pwned"));
  EXPECT_FALSE(fs::exists(work() / "pwned2"));
  EXPECT_EQ(pick_cell_count(), 2);
}

TEST_F(FileKindListing, KindsListTheirOwnPatternsFoldersAndCells) {
  struct Case {
    std::int32_t kind;
    std::vector<std::string> files;
    std::int32_t code;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {6, {"board.gbr", "art.art", "x.plt"}, 19, {"art", "board"}},  // both patterns, sorted together
      {17, {"smffpart", "other"}, 41, {"part"}},  // the name less its first four
      {22, {"shade.gm"}, 51, {"shade"}},  // less its last three
      {24, {"run.klg"}, 55, {"run"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The cases share one work folder, so it is emptied first. The pick cells are not reset here:
    // the count going from 2 to 1 between the first two cases shows that a listing replaces the
    // earlier cells.
    for (const auto& f : fs::directory_iterator(work())) fs::remove_all(f.path());
    for (const std::string& f : c.files) touch(work() / f);
    list(c.kind);
    EXPECT_EQ(SYSMOD.list_kind, c.code);
    ASSERT_EQ(pick_cell_count(), static_cast<std::int32_t>(c.cells.size()));
    // Cells are numbered from 1. One character past the expected name is compared as well, so
    // "art" must be followed by a blank and a cell still holding "art.art" would fail.
    for (std::size_t i = 0; i < c.cells.size(); ++i)
      EXPECT_EQ(pick_cell_name(static_cast<std::int32_t>(i + 1)).substr(0, c.cells[i].size() + 1), c.cells[i] + " ");
  }
}

TEST_F(FileKindListing, PrivatePatternLibrariesComeFromTheHomeFolderWhichTheHeadingNames) {
  // Only this entry meets all conditions: other lacks the extension, file.pns is not a folder, and
  // local.pns lies in the work folder.
  fs::create_directory(box_.path() / "home" / "mine.pns");
  fs::create_directory(box_.path() / "home" / "other");
  touch(box_.path() / "home" / "file.pns");
  fs::create_directory(work() / "local.pns");
  const fs::path before = fs::current_path();

  list(31);

  EXPECT_EQ(fs::current_path(), before);
  EXPECT_EQ(SYSMOD.list_kind, 69);
  EXPECT_TRUE(shown("Directory:  " + (box_.path() / "home").string()));
  EXPECT_TRUE(shown("Private Pattern Directories"));
  ASSERT_EQ(pick_cell_count(), 1);
  EXPECT_EQ(pick_cell_name(1).substr(0, 5), "mine ");
  // The mark stands within the columns that hold the size in a file's line, offsets 25 to 36.
  EXPECT_EQ(line_with("mine.pns").substr(30, 5), "<DIR>");
}

TEST_F(FileKindListing, LocalTabletFilesComeFromTheHomeFolderButTheHeadingNamesTheCurrentOne) {
  touch(box_.path() / "home" / "pad.tab");
  // Fits the pattern but lies in the current folder, so a count of 1 shows that only the home
  // folder was searched.
  touch(work() / "here.tab");
  list(33);
  EXPECT_EQ(SYSMOD.list_kind, 73);
  EXPECT_TRUE(shown("Directory:  " + work().string()));
  ASSERT_EQ(pick_cell_count(), 1);
  EXPECT_EQ(pick_cell_name(1).substr(0, 4), "pad ");
  EXPECT_EQ(fs::current_path(), work());
}

TEST_F(FileKindListing, TheFolderListOfTheSiteWinsOverTheFoldersOfTheCurrentFolder) {
  fs::create_directory(work() / "sub");
  list(43);
  EXPECT_EQ(SYSMOD.list_kind, 93);
  EXPECT_TRUE(shown("sub"));

  // "dwg_dir" lines are listed with one blank in front: the folder name
  // from column 37 of the file stands from column 38 of the line.
  const std::string site = std::string(37, '-') + "/projects/one   \n" + std::string(37, '-') + "/projects/two\n";
  testsupport::write_file(box_.path() / "install" / "dwg_dir", site);
  // The first listing showed "sub", so the capture starts over; otherwise the last check could
  // match that earlier output.
  restart_capture();
  list(46);
  EXPECT_EQ(SYSMOD.list_kind, 101);
  ASSERT_EQ(pick_cell_count(), 2);
  EXPECT_EQ(pick_cell_name(1).substr(0, 14), "/projects/one ");
  EXPECT_EQ(pick_cell_name(2).substr(0, 14), "/projects/two ");
  EXPECT_FALSE(shown(" sub"));
}

TEST_F(FileKindListing, AFullPageAsksContinueAndNoStopsWithoutTheOptionWord) {
  for (int i = 0; i < 6; ++i) touch(work() / ("f" + std::to_string(i) + ".plt"));
  // 150 pixels: the first line 60.3 pixels below the top, a page of 4 lines.
  VIEWST.window_height = 150;
  // Any value but 76 would do: it lets the check below tell whether the listing set the word.
  CMDSTA.option_word = 5;
  type_lines({"n"});
  list(1);
  EXPECT_TRUE(shown("Continue?"));
  EXPECT_NE(CMDSTA.option_word, 76);
  EXPECT_EQ(pick_cell_count(), 4);
  EXPECT_FALSE(shown("f4.plt"));

  // Six files at four to a page ask the question once. After "y" the second page's cells replace
  // the first's, so f4 becomes cell 1.
  type_lines({"y"});
  list(1);
  EXPECT_EQ(CMDSTA.option_word, 76);
  ASSERT_EQ(pick_cell_count(), 2);  // the second page
  EXPECT_EQ(pick_cell_name(1).substr(0, 3), "f4 ");
  EXPECT_EQ(pick_cell_name(2).substr(0, 3), "f5 ");
}

TEST_F(FileKindListing, NumbersThatNameNoKindListNothing) {
  for (std::int32_t kind : {0, 8, 9, 21, 26, 27, 30, 51, -1}) {
    // Set again for every number, so a change made by one kind cannot pass unseen in the next; 7
    // is none of the codes expected in the tests above.
    SYSMOD.list_kind = 7;
    list(kind);
    EXPECT_EQ(SYSMOD.list_kind, 7) << kind;
    EXPECT_EQ(SYSMOD.screen_overlay, 0) << kind;
  }
}

TEST(ReplaceControlChars, ControlCharactersAndHighBytesBecomeUnderscores) {
  // The literal is split because a hex escape takes in every hex digit that follows: "\x7fc" in
  // one piece would be a single escape, not DEL and a c.
  char text[] =
      "a\tb\x7f"
      "c\x80\xff\x1f"
      "dXY";
  // Nine characters reach through the d; X and Y lie beyond the count.
  std::int32_t count = 9;
  EXPECT_EQ(replace_control_chars(std::span<char>(text, 11), count), 9);
  EXPECT_EQ(std::string(text, 11),
            "a_b\x7f"
            "c___dXY");  // DEL stays; nothing past the count
  // The count exceeds the two characters of the span, so the span's size has to be the limit.
  std::int32_t too_many = 50;
  char small[] = {'\n', 'x'};
  replace_control_chars(small, too_many);  // never past the text
  EXPECT_EQ(std::string(small, 2), "_x");
}

}  // namespace
