// The drawing list: what a drawing file's records give its line, files of
// the other byte order and files renamed on disk, files that cannot be read
// or are no drawings, listing requests, pick cells and the page menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/drawing_list.h"
#include "engine/files/pick_list.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/saved_state.h"
#include "tests/engine/files/drawing_list_fixture.h"

namespace fs = std::filesystem;

namespace {

class DrawingList : public DrawingListFixture {
 protected:
  // A drawing of `blocks` blocks as a host of the given byte order writes it.
  void write_drawing(const char (&name)[5], std::int32_t sheet, const std::string& file, bool big_endian_writer,
                     std::int32_t data_blocks = 0) {
    fixtures::DrawingImage image = fixtures::DrawingImage::make(name, sheet, big_endian_writer);
    if (data_blocks > 0) image.set_data_blocks(data_blocks);
    image.entry[entry_word::date - 1] = 15 + 3 * 32 + 2024 * 512;
    image.entry[entry_word::time - 1] = 1030;
    write_image(image, file);
  }
};

TEST_F(DrawingList, ShowsNameSheetSizeReleaseAndMarksFromTheFilesOwnRecords) {
  // The program's own save, renamed on disk afterwards.
  save_drawing("bracket plate", 2);
  close_drawing();
  fs::rename(dir_.path() / "bracket_plate_2.dwg", dir_.path() / "bracket_old_7.dwg");
  // A drawing written on a host of the other byte order: 100 blocks.
  write_drawing("gear", 3, "gear_3.dwg", true, 80);
  // No drawing at all.
  testsupport::write_file(dir_.path() / "notes.dwg", "these are notes, not a drawing\n");
  // Released.
  save_drawing("shaft", 0, 7);
  close_drawing();
  // Open here: the program holds it.
  save_drawing("spindle", 0);

  list("LIST");

  EXPECT_TRUE(shown("On-Line Drawing List"));
  EXPECT_TRUE(shown("Name              Sheet    Time       Date    Kbytes  Release"));

  const std::string bracket = entry_line("bracket old");
  ASSERT_FALSE(bracket.empty());
  EXPECT_EQ(bracket.substr(29, 4), "   7");
  EXPECT_EQ(bracket.substr(63, 6), "   4.1");

  const std::string gear = entry_line("gear");
  ASSERT_FALSE(gear.empty());
  EXPECT_EQ(gear.substr(29, 4), "   3");
  EXPECT_EQ(gear.substr(55, 6), "    51");  // 100 blocks of 512 bytes
  EXPECT_EQ(gear.substr(63, 6), "   4.1");
  EXPECT_NE(gear.find("10:30"), std::string::npos);
  EXPECT_NE(gear.find("2024"), std::string::npos);
  EXPECT_EQ(gear.size(), 69u);  // nothing in the marks

  const std::string shaft = entry_line("shaft");
  ASSERT_FALSE(shaft.empty());
  EXPECT_EQ(shaft.substr(29, 4), "   0");
  EXPECT_EQ(shaft.substr(72), "Released");
  // The console shows 81 characters of a line: "Released" would follow at 82.
  EXPECT_EQ(entry_line("spindle").substr(72), "Read Only");

  EXPECT_FALSE(shown("notes"));
  EXPECT_EQ(CMDSTA.option_word, 76);

  // One cell per shown line, in the order of the file names.
  ASSERT_EQ(pick_cell_count(), 4);
  EXPECT_EQ(pick_cell_name(1).substr(0, 12), "bracket old ");
  EXPECT_EQ(pick_cell_sheet(1), 7);
  EXPECT_EQ(pick_cell_name(2).substr(0, 5), "gear ");
  EXPECT_EQ(pick_cell_sheet(2), 3);
  EXPECT_EQ(pick_cell_name(3).substr(0, 6), "shaft ");
  EXPECT_EQ(SYSMOD.screen_overlay, 2);
}

TEST_F(DrawingList, AFileNameThatIsNoSheetNumberGivesSheetZero) {
  save_drawing("bracket plate", 2);
  close_drawing();
  fs::rename(dir_.path() / "bracket_plate_2.dwg", dir_.path() / "bracket_old_x.dwg");
  list("");
  EXPECT_EQ(entry_line("bracket old x").substr(29, 4), "   0");
}

TEST_F(DrawingList, UpperCaseExtensionsBecomeLowerCaseUnlessThatFileExists) {
  write_drawing("cam ", 0, "cam.DWG", false);
  write_drawing("pin ", 0, "pin.DWG", false);
  write_drawing("pin ", 0, "pin.dwg", false);
  list("");
  EXPECT_TRUE(fs::exists(dir_.path() / "cam.dwg"));
  EXPECT_FALSE(fs::exists(dir_.path() / "cam.DWG"));
  EXPECT_TRUE(fs::exists(dir_.path() / "pin.DWG"));  // the lower-case file has its own line
  ASSERT_EQ(pick_cell_count(), 2);
  EXPECT_EQ(pick_cell_name(1).substr(0, 4), "cam ");
  EXPECT_EQ(pick_cell_name(2).substr(0, 4), "pin ");
}

TEST_F(DrawingList, AFileThatCannotBeReadIsListedAsAccessDeniedAndCannotBeOpened) {
  write_drawing("gear", 3, "gear_3.dwg", false);
  write_drawing("lock", 0, "lock.dwg", false);
  fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir_.path() / "gear_3.dwg", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir_.path() / "lock.dwg", fs::perms::none);
  // Permissions do not bind the super-user: the list runs as an ordinary one.
  const auto run = testsupport::run_in_child([] {
    if (!testsupport::bind_to_file_permissions()) return 10;
    list("");
    units::flush_all_units();
    const bool cells =
        pick_cell_count() == 2 && pick_cell_name(2).substr(0, 15) == "DO NOT RETRIEVE" && pick_cell_sheet(2) == 0;
    return cells ? 0 : 11;
  });
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(shown("lock.dwg  Access Denied"));
  EXPECT_FALSE(entry_line("gear").empty());
  EXPECT_TRUE(entry_line("gear").find("Read Only") != std::string::npos);
}

TEST_F(DrawingList, ListRequestWordsArePatternsOnly) {
  EXPECT_EQ(drawing_list_patterns("LIST a*/b                   "), (std::vector<std::string>{"a*.dwg", "b.dwg"}));
  EXPECT_EQ(drawing_list_patterns("list gear*"), (std::vector<std::string>{"gear*.dwg"}));
  EXPECT_EQ(drawing_list_patterns("LIST                        "), (std::vector<std::string>{"*.dwg", "*.DWG"}));
  EXPECT_EQ(drawing_list_patterns("plate"), (std::vector<std::string>{"*.dwg", "*.DWG"}));
  EXPECT_EQ(drawing_list_patterns("Lists"), (std::vector<std::string>{"*.dwg", "*.DWG"}));
  EXPECT_EQ(drawing_list_patterns("LIST a;rm -rf ~"), (std::vector<std::string>{"a;rm.dwg", "-rf.dwg", "~.dwg"}));

  write_drawing("gear", 1, "gear_1.dwg", false);
  write_drawing("gear", 2, "gear_2.dwg", false);
  write_drawing("cam ", 0, "cam.dwg", false);
  list("LIST gear*");
  EXPECT_EQ(pick_cell_count(), 2);

  // Words typed after LIST never reach a shell.
  list("LIST x;touch pwned;");
  EXPECT_FALSE(fs::exists(dir_.path() / "pwned"));
  EXPECT_FALSE(fs::exists(dir_.path() / "pwned.dwg"));
  EXPECT_EQ(pick_cell_count(), 0);
}

TEST_F(DrawingList, AFolderWithoutDrawingsShowsTheHeadingAlone) {
  CMDSTA.option_word = 3;
  list("");
  EXPECT_TRUE(shown("On-Line Drawing List"));
  EXPECT_FALSE(shown("List Options"));
  EXPECT_EQ(pick_cell_count(), 0);
  EXPECT_EQ(CMDSTA.option_word, 76);
}

TEST_F(DrawingList, LongerListsArePagedWithTheListOptionsMenu) {
  for (const char* n : {"aaaa", "bbbb", "cccc", "dddd", "eeee"}) {
    char name[5];
    std::copy(n, n + 5, name);
    write_drawing(name, 0, std::string(n) + ".dwg", false);
  }
  // 100 pixels: two lines a page.
  VIEWST.window_height = 100;
  // Last Page on the first page shows the first page again; Next Page; Last
  // Page goes back one page; Next Page twice reaches the last, partial page,
  // whose menu is shown too; Enter Drawing Name ends the list.
  type_lines({"2", "1", "2", "1", "1", "3"});
  CMDSTA.option_word = 3;
  list("");
  int menus = 0;
  for (const std::string& l : console_lines()) menus += l.find("List Options") != std::string::npos ? 1 : 0;
  EXPECT_EQ(menus, 6);
  ASSERT_EQ(pick_cell_count(), 1);
  EXPECT_EQ(pick_cell_name(1).substr(0, 5), "eeee ");
  EXPECT_NE(CMDSTA.option_word, 76);
}

TEST_F(DrawingList, FromTheOperationsMenuThePageMenuOffersTwoOptions) {
  for (const char* n : {"aaaa", "bbbb", "cccc", "dddd"}) {
    char name[5];
    std::copy(n, n + 5, name);
    write_drawing(name, 0, std::string(n) + ".dwg", false);
  }
  VIEWST.window_height = 100;
  // From the front end "3" ends the list at once.
  type_lines({"3"});
  list("");
  EXPECT_EQ(pick_cell_name(1).substr(0, 5), "aaaa ");

  // From the operations menu "3" is no option: the next key decides.
  CMDSTA.link = 2;
  type_lines({"3", "1", "["});
  list("");
  ASSERT_EQ(pick_cell_count(), 2);
  EXPECT_EQ(pick_cell_name(1).substr(0, 5), "cccc ");
}

TEST_F(DrawingList, WithLongNamesTheIdentificationNameAndSheetTextAreShown) {
  auto identified = [&](const char(&name)[5], const std::string& identity, const char(&sheet)[5],
                        const std::string& file) {
    fixtures::DrawingImage image = fixtures::DrawingImage::make(name, 0, false);
    image.header_at(header_word::identity_mark) = char_word("INIT");
    image.header_at(header_word::identity_length) = static_cast<std::int32_t>(identity.size());
    std::string padded = identity;
    padded.resize(28, ' ');
    std::memcpy(&image.header_at(header_word::identity_name), padded.data(), 28);
    std::memcpy(&image.header_at(header_word::identity_sheet), sheet, 4);
    write_image(image, file);
  };
  identified("d001", "long identification name", "12  ", "d001.dwg");
  identified("d002", "second drawing", "ab  ", "d002.dwg");
  ICNTL.long_drawing_names = 1;
  list("");
  EXPECT_EQ(entry_line("long identification name").substr(29, 4), "  12");
  EXPECT_EQ(pick_cell_sheet(1), 12);
  EXPECT_EQ(entry_line("second drawing").substr(29, 4), "   0");
  EXPECT_EQ(pick_cell_sheet(2), 0);

  ICNTL.long_drawing_names = 0;
  restart_capture();
  list("");
  EXPECT_FALSE(entry_line("d001").empty());
}

TEST(DrawingListLine, PutsEachFieldInItsColumns) {
  DrawingListEntry e;
  e.name = "bracket plate";
  e.sheet = "1000";
  e.saved = {1 + 2 * 32 + 2023 * 512, 905};
  e.blocks = 3;
  e.release_major = 12;
  e.release_minor = 7;
  e.released = true;
  const std::string line = drawing_list_line(e);
  ASSERT_EQ(line.size(), 128u);
  EXPECT_EQ(line.substr(0, 28), "bracket plate               ");
  EXPECT_EQ(line.substr(28, 5), " 1000");
  EXPECT_EQ(line.substr(55, 6), "     2");  // 1.536 kilobytes, no decimals
  EXPECT_EQ(line.substr(63, 8), "  12.7  ");
  EXPECT_EQ(line.substr(72, 9), "Released ");

  e.read_only = true;
  e.sheet = "-2147483648";  // never written past its columns
  EXPECT_EQ(drawing_list_line(e).substr(72, 18), "Read Only Released");
  EXPECT_EQ(drawing_list_line(e).substr(0, 33), "bracket plate                -214");
}

}  // namespace
