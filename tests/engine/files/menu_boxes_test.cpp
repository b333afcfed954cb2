// The menu-box file: the default file written when there is none, finding
// the file, reading boxes, captions and sets, and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/display/block_mboxes.h"
#include "engine/exec/engine_main.h"
#include "engine/files/menu_boxes.h"
#include "tests/engine/files/console_script.h"

namespace fs = std::filesystem;

namespace {

// Tests load_menu_boxes by writing a menu-box file, or none, and comparing the global tables and
// MBOXES.set_count after the load. The helpers before the fixture build file text and turn records
// back into strings. With no file the loader writes a default one to the home folder and keeps the
// built-in boxes; otherwise boxes read from the file replace the built-in ones from the first on.
// Since a load changes only what it reads, SetUp resets the tables, and tests that load twice
// depend on what the first load left.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// A box as the file holds it: the number, the keys from column 10, the
// caption lines in columns 35-43, a separator.
std::string box_lines(const std::string& keys, const std::string& first, const std::string& second) {
  // The number and its blanks fill columns 1 to 9. It is 1 for every box built here, so the tests
  // rely on boxes being placed by their order in the file.
  std::string line = "1        " + keys;
  // Padding to 34 characters makes the caption start in column 35, whatever the length of the
  // keys.
  line.resize(34, ' ');
  return line + first + "\n" + std::string(34, ' ') + second + "\n" + std::string(34, ' ') + "---------\n";
}

std::string header_lines(int n = 16) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "header " + std::to_string(i) + "\n";
  return text;
}

std::string keys_of(const MenuBoxRecord& r) {
  // The length comes from the count, not from a terminator or trimming, so leading blanks among
  // the keys show up in comparisons.
  return std::string(r.keystrokes, static_cast<std::size_t>(r.keystroke_count));
}
std::string first_caption(const MenuBoxRecord& r) {
  return std::string(r.caption, static_cast<std::size_t>(r.first_line_length));
}
std::string second_caption(const MenuBoxRecord& r) {
  // The first caption line owns offsets 0 to 8 of the field, so the second starts at 9 however
  // short the first is.
  return std::string(r.caption + 9, static_cast<std::size_t>(r.second_line_length));
}

class MenuBoxes : public ::testing::Test, public ConsoleScript {
 protected:
  void SetUp() override {
    saved_startup_ = engine_startup;
    ICNTL = IcntlBlock{};
    start_console(box_.path() / "work");
    engine_startup.home_folder = (box_.path() / "home").string() + "/";
    engine_startup.cad_home = (box_.path() / "install").string() + "/";
    engine_startup.user_name = "tester";
    fs::create_directories(box_.path() / "home");
    fs::create_directories(box_.path() / "install" / "menus");
    reset_menu_box_tables();
    MBOXES = MboxesBlock{3, 1};
  }
  void TearDown() override {
    stop_console();
    engine_startup = saved_startup_;
  }
  // The user name is the extension. This is the name under the file name style SetUp leaves; style
  // 2 gives another.
  fs::path own_file() const { return box_.path() / "home" / "menu_boxes_1.tester"; }

  testsupport::TempDir box_;
  EngineStartup saved_startup_;
};

TEST_F(MenuBoxes, WithoutAnyFileTheUsersOwnIsCreatedWithTheDefaultContent) {
  load_menu_boxes();
  ASSERT_TRUE(fs::exists(own_file()));
  const std::vector<std::string> lines = lines_of(testsupport::read_file(own_file()));
  // 16 header lines and 3 lines for each of 54 boxes make 178. Box k of set s starts at index 16 +
  // ((s - 1) * 18 + k - 1) * 3: for box 6 of set 2 that is 16 + 23 * 3 = 85.
  ASSERT_EQ(lines.size(), 16u + 3u * 18u * 3u);
  const std::vector<std::string> header = {
      "MENU BOXES ARRANGEMENT",
      "   1    2    3    ",
      "   4    5    6   ",
      "   7    8    9    ",
      "  10   11   12    ",
      "  13   14   15    ",
      "  16   17   18    ",
      "BOX NUMBERS BEGIN IN COLUMN 1",
      "KEYSTROKES BEGIN IN COLUMN 10 AND CAN BE UP TO 20 CHARACTERS",
      "BOX TEXT IS 1-2 LINES AND UP TO 9 CHARACTERS, CENTERED AS SHOWN",
      "ALWAYS PUT MENUS WITH ONE LINE IN THE FIRST R0W",
      "DATA ALWAYS STARTS ON LINE 17",
      "UP TO 5 SETS MAY BE ENTERED",
      " ",
      "BOX NO.      KEYSTROKES           BOX TEXT",
      "-------  --------------------     ---------",
  };
  for (std::size_t i = 0; i < header.size(); ++i) EXPECT_EQ(lines[i], header[i]) << "line " << i + 1;

  // Set 1, box 1: "|F" Main / Menu.
  EXPECT_EQ(lines[16], "1        |F" + std::string(22, ' ') + "|  Main   |");
  // The bars stand in columns 34 and 44, just outside caption columns 35 to 43, so reading the
  // file back does not take them for text.
  EXPECT_EQ(lines[17], std::string(33, ' ') + "|  Menu   |");
  EXPECT_EQ(lines[18], std::string(34, ' ') + "---------");
  // Set 1, box 4: one caption line.
  EXPECT_EQ(lines[25], "4        ?" + std::string(23, ' ') + "|  Help   |");
  EXPECT_EQ(lines[26], std::string(33, ' ') + "|         |");
  // Set 1, box 10.
  EXPECT_EQ(lines[43], "10       |F#" + std::string(21, ' ') + "| Entity  |");
  EXPECT_EQ(lines[44], std::string(33, ' ') + "|Manipultn|");
  // Set 2, box 6: numbered within its set.
  EXPECT_EQ(lines[85], "6        |A3" + std::string(21, ' ') + "|Center Pt|");
  EXPECT_EQ(lines[86], std::string(33, ' ') + "| Arc/Cir |");
  // Set 3, box 18, the last.
  EXPECT_EQ(lines[175], "18       |F^%" + std::string(20, ' ') + "| Balloon |");
  EXPECT_EQ(lines[177], std::string(34, ' ') + "---------");

  // The built-in boxes stay for this run.
  EXPECT_EQ(MBOXES.set_count, 3);
  EXPECT_EQ(keys_of(menu_box_table[0]), "|F");
  EXPECT_EQ(first_caption(menu_box_table[0]), "Main");
  EXPECT_EQ(second_caption(menu_box_table[0]), "Menu");
  EXPECT_EQ(keys_of(menu_box_table[53]), "|F^%");
  EXPECT_EQ(menu_box_table[54].keystroke_count, 0);  // sets 4 and 5 start empty
  // The working boxes hold the 18 of the first set, so index 9 is box 10.
  EXPECT_EQ(keys_of(working_menu_boxes[9]), "|F#");
}

TEST_F(MenuBoxes, TheDefaultFileReadsBackAsTheBuiltInBoxes) {
  // This first load finds no file and writes the default one, which the second load then reads.
  load_menu_boxes();
  const auto built_in = menu_box_table;
  // Blanked so that the boxes compared below can only have come from the file.
  for (auto& r : menu_box_table) r = MenuBoxRecord{};
  load_menu_boxes();  // now the file exists and is read
  for (std::size_t k = 0; k < 54; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(keys_of(menu_box_table[k]), keys_of(built_in[k]));
    EXPECT_EQ(first_caption(menu_box_table[k]), first_caption(built_in[k]));
    EXPECT_EQ(second_caption(menu_box_table[k]), second_caption(built_in[k]));
  }
  EXPECT_EQ(MBOXES.set_count, 3);
}

TEST_F(MenuBoxes, ShortNameStylesUseMbox) {
  ICNTL.file_name_style = 2;
  load_menu_boxes();
  EXPECT_TRUE(fs::exists(box_.path() / "home" / "mbox.tester"));
}

TEST_F(MenuBoxes, CaptionsAreTrimmedAndKeystrokeCountsKeepLeadingBlanks) {
  std::string text = header_lines();
  text += box_lines("|F", "  Main   ", "  Menu   ");
  // The two leading blanks count as keys, giving four, while the padding up to column 34 does not.
  text += box_lines("  ab", " x", "");
  // A box without keys is still a box: its line holds a number and a caption, so it is not blank
  // and does not end the reading.
  text += box_lines("", "Empty", "");
  testsupport::write_file(own_file(), text);
  load_menu_boxes();
  EXPECT_EQ(first_caption(menu_box_table[0]), "Main");
  EXPECT_EQ(menu_box_table[0].first_line_length, 4);
  // Each caption line is filled with blanks to nine characters, so "Menu" starts at offset 9.
  EXPECT_EQ(std::string(menu_box_table[0].caption, 20), "Main     Menu       ");
  EXPECT_EQ(keys_of(menu_box_table[1]), "  ab");
  EXPECT_EQ(first_caption(menu_box_table[1]), "x");
  EXPECT_EQ(menu_box_table[1].second_line_length, 0);
  EXPECT_EQ(menu_box_table[2].keystroke_count, 0);
  EXPECT_EQ(first_caption(menu_box_table[2]), "Empty");
  // Fewer than 18 boxes: the panel keeps the built-in first set.
  EXPECT_EQ(keys_of(working_menu_boxes[1]), "|Y");
  // The file ends after three boxes, so the fourth keeps its built-in keys.
  EXPECT_EQ(keys_of(menu_box_table[3]), "?");
}

TEST_F(MenuBoxes, FortyBoxesGiveTwoSetsAndEighteenKeepThree) {
  auto file_of = [](int boxes) {
    std::string text = header_lines();
    for (int k = 1; k <= boxes; ++k) text += box_lines("K" + std::to_string(k), "Box", std::to_string(k));
    return text;
  };
  testsupport::write_file(own_file(), file_of(40));
  load_menu_boxes();
  // Only whole sets count: 40 boxes are two sets of 18 with 4 left over.
  EXPECT_EQ(MBOXES.set_count, 2);
  EXPECT_EQ(keys_of(menu_box_table[39]), "K40");  // read, but not offered
  EXPECT_EQ(keys_of(working_menu_boxes[0]), "K1");
  EXPECT_EQ(keys_of(working_menu_boxes[17]), "K18");

  // The 40-box load filled the tables past the first set and lowered the set count to 2. Both must
  // be back at their start values, or the checks for sets 2 and 3 would see old data.
  reset_menu_box_tables();
  MBOXES = MboxesBlock{3, 1};
  testsupport::write_file(own_file(), file_of(18));
  load_menu_boxes();
  EXPECT_EQ(MBOXES.set_count, 3);
  EXPECT_EQ(keys_of(working_menu_boxes[17]), "K18");
  EXPECT_EQ(keys_of(menu_box_table[18]), "|F@");  // set 2 keeps its start values
  EXPECT_EQ(keys_of(menu_box_table[36]), "|F^@");
}

TEST_F(MenuBoxes, AnEntirelyBlankBoxLineEndsTheBoxes) {
  std::string text = header_lines();
  // For k = 3 one empty line takes the place of the box's three lines. Reading ends there, so only
  // two boxes count although 17 more follow, and the panel keeps the built-in first set.
  for (int k = 1; k <= 20; ++k) text += k == 3 ? "\n" : box_lines("K" + std::to_string(k), "Box", "");
  testsupport::write_file(own_file(), text);
  load_menu_boxes();
  EXPECT_EQ(keys_of(menu_box_table[1]), "K2");
  EXPECT_EQ(keys_of(menu_box_table[2]), ">C");  // the built-in box stays
  EXPECT_EQ(keys_of(working_menu_boxes[0]), "|F");
  EXPECT_EQ(MBOXES.set_count, 3);
}

TEST_F(MenuBoxes, DamagedFilesLeaveOneSetAndAMessage) {
  testsupport::write_file(own_file(), header_lines(10));
  load_menu_boxes();
  EXPECT_EQ(MBOXES.set_count, 1);
  EXPECT_TRUE(shown("  ERROR IN READING FILE MENU_BOXES_1 HEADER LINES"));

  // The header error left the count at 1, so it is raised again; otherwise the next check would
  // pass without the second error having any effect.
  MBOXES = MboxesBlock{3, 1};
  std::string text = header_lines() + box_lines("AA", "One", "") + box_lines("BB", "Two", "");
  // The file breaks off inside box 3. Boxes 1 and 2 are already stored by then and stay, while the
  // incomplete one leaves the built-in box in place.
  text += "3        CC                       Three\n";  // its second line is missing
  testsupport::write_file(own_file(), text);
  load_menu_boxes();
  EXPECT_EQ(MBOXES.set_count, 1);
  EXPECT_TRUE(shown("  ERROR IN READING MENU BOX NO.   3"));
  EXPECT_EQ(keys_of(menu_box_table[0]), "AA");
  EXPECT_EQ(keys_of(menu_box_table[1]), "BB");
  EXPECT_EQ(keys_of(menu_box_table[2]), ">C");
}

TEST_F(MenuBoxes, TheUsersOwnFileWinsOverTheInstallations) {
  testsupport::write_file(box_.path() / "install" / "menus" / "menu_boxes_1",
                          header_lines() + box_lines("INST", "I", ""));
  load_menu_boxes();
  EXPECT_EQ(keys_of(menu_box_table[0]), "INST");
  // Finding the installation's file is enough; the default is written only when neither place has
  // one.
  EXPECT_FALSE(fs::exists(own_file()));

  // Both files exist now, so box 1 changing from INST to HOME shows which one is taken first.
  testsupport::write_file(own_file(), header_lines() + box_lines("HOME", "H", ""));
  load_menu_boxes();
  EXPECT_EQ(keys_of(menu_box_table[0]), "HOME");
}

}  // namespace
