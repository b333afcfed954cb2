// The prompt and hint tables: built-in texts, counts, and files that replace them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_autosv.h"
#include "engine/exec/numbered_messages.h"
#include "engine/modals/modal_status_lists.h"
#include "engine/prompt/prompt_tables.h"
#include "tests/engine/prompt/prompt_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// Tests write files below the fixture's temporary home folder, load the tables and check the texts
// as well as the complaints printed on stderr. The tables are global and outlive that folder, so
// they have to be restored after each test.
class PromptTables : public PromptFixture {
 protected:
  // The tables go back to their built-in texts for the tests after these;
  // an auto-save mode left on would stop a later test's key wait.
  void TearDown() override {
    AUTOSV = AutosvBlock{};
    // A folder that does not exist offers no file to read, so the load below falls back on the
    // built-in texts. It must be set before that load.
    engine_startup.cad_home = box().str() + "/no such folder/";
    testing::internal::CaptureStderr();
    load_prompt_tables();
    (void)testing::internal::GetCapturedStderr();
    PromptFixture::TearDown();
  }
  std::string load_all() {
    testing::internal::CaptureStderr();
    load_prompt_tables();
    return testing::internal::GetCapturedStderr();
  }
};

// Fields are numbered from 1 and the array from 0. The caption is taken as a fixed 32 characters,
// trailing blanks included, so expected values need padding to that width.
std::string caption(int field) { return std::string(status_field_captions[field - 1], 32); }

std::string padded(std::string s, std::size_t n) {
  // Fills up with blanks, but would also cut a string longer than n.
  s.resize(n, ' ');
  return s;
}

TEST_F(PromptTables, WithoutFilesEveryCountIsTheLengthOfItsBuiltInText) {
  EXPECT_EQ(load_all(), "");
  struct Case {
    std::span<Prompt36> table;
    std::size_t records;
    std::string_view first, second;  // an empty second record has no text of its own
  };
  const Case prompts[] = {
      {prompt_table(0), 54, "Select", ""},
      {prompt_table(0, 1), 73, "Key In Drawing Name", ""},
      {prompt_table(0, 3), 10, "Key In File Name", "ERROR - Invalid Character Range"},
      {prompt_table(0, 4), 9, "On", "Off"},
      {prompt_table(0, 7), 69, "The Crosshair Position/", "Option Is Not Valid When/"},
      {prompt_table(7), 146, "Plot Area In Inches", ""},
      {prompt_table(16), 130, "Ask For Arrow Or Text Alignment?", "Arrow From Circle Center?"},
      {prompt_table(16, 16), 13, "Geometric Tolerancing", "Datum Reference"},
      {prompt_table(1, 1, 5), 10, "Modify Color Item", ""},
  };
  for (const Case& c : prompts) {
    // The size must be right before records 0 and 1 are read, since indexing an empty span is
    // undefined.
    ASSERT_EQ(c.table.size(), c.records) << c.first;
    EXPECT_EQ(c.table[0].view(), c.first);
    EXPECT_EQ(c.table[1].view(), c.second) << c.first;
  }
  // Every table's records, the last of the status values, the drafting
  // indicators and the last message line included.
  EXPECT_EQ(prompt_table_text(prompt_table(0, MODAL_TABLE), 9), "No");
  EXPECT_EQ(prompt_table_text(prompt_table(0, MODAL_TABLE), 7), "Not Applicable For Group");
  EXPECT_EQ(prompt_table_text(prompt_table(DRAFTING_TABLE), DRAFTING_RADIUS_RECORD), "R");
  EXPECT_EQ(prompt_table_text(prompt_table(DRAFTING_TABLE), DRAFTING_PLACES_RECORD), "PLACES");
  EXPECT_EQ(prompt_table_text(prompt_table(DRAFTING_TABLE), DRAFTING_DIAMETER_RECORD), "DIA");
  EXPECT_EQ(prompt_table_text(prompt_table(0, MESSAGE_TABLE), 69), "Ostrel For Processing.");
  // One past the last of the 69 records gives an empty text and not a read outside the table.
  EXPECT_EQ(prompt_table_text(prompt_table(0, MESSAGE_TABLE), 70), "");
  EXPECT_EQ(hint_table(0, 1).size(), 17u);
  EXPECT_EQ(hint_table(0, 1)[0].view(), "Select your next operation");
  EXPECT_EQ(hint_table(10).size(), 15u);
  EXPECT_EQ(hint_table(10, 0, 0, 0, 2).size(), 2u);
  EXPECT_EQ(hint_table(10, 0, 0, 0, 2)[0].view(), "Enter data and OK.  A diameter may be entered as D/2");
  // A key without a table gives an empty span, so callers can test for it.
  EXPECT_TRUE(prompt_table(19).empty());
  EXPECT_TRUE(hint_table(10, 0, 0, 0, 3).empty());
}

TEST_F(PromptTables, AMessageFileChangesTheStatusTextsAndTheNumberedMessages) {
  // The modal table's first four records and message 28, cut to two lines.
  write_home_file("menus/0004.msg", "Aan\nUit\nVraag Eerst\nRond\n");
  // The digits of the name are the table's key in pairs: 0007.msg belongs to prompt_table(0, 7) as
  // 0004.msg does to prompt_table(0, 4).
  write_home_file("menus/0007.msg", "De Kruisdraad Positie/\nGeldt Hier Niet\n");
  load_all();
  EXPECT_EQ(status_value_text(STATUS_ON), "Aan");
  EXPECT_EQ(status_value_text(STATUS_OFF), "Uit");
  EXPECT_EQ(on_off_prompt_text(1), "Aan");
  EXPECT_EQ(status_value_text(STATUS_SQUARE), "Square");  // beyond the file: built in
  // The status line's auto-save field shows six characters of the record,
  // a decimal weight eight characters of its end's record.
  AUTOSV.mode = 1;
  // "Aan" is filled up to six characters, while "Vraag Eerst" is cut to "Vraag " in mode 2 below.
  EXPECT_EQ(status_field_text(12), "Autosave: Aan   ");
  AUTOSV.mode = 2;
  EXPECT_EQ(status_field_text(12), "Autosave: Vraag ");
  SYSMOD.decimal_weights[0] = 0.5f;
  CMDSTA.units_scale = 1.0f;
  CMDSTA.display_precision = 3;
  // Weight 9 ends in the replaced record "Rond" and weight 8 in the built-in "Square", both filled
  // up to eight characters.
  SYSMOD.weight = 9;
  EXPECT_EQ(status_field_text(5), "Weight: 0.500 Rond    ");
  SYSMOD.weight = 8;
  EXPECT_EQ(status_field_text(5), "Weight: 0.500 Square  ");
  EXPECT_EQ(numbered_message(28).lines, (std::vector<std::string>{"De Kruisdraad Positie", "Geldt Hier Niet"}));
  EXPECT_EQ(numbered_message(28).kind, MessageKind::RECORDS);
  // The file replaced the first two message records. This message uses later ones and so keeps its
  // built-in lines.
  EXPECT_EQ(numbered_message(29).lines,
            (std::vector<std::string>{"The Maximum Number Of Captured", "Variables Has Been Reached.",
                                      "Redefine Existing Variables"}));
  // Messages 34-40 show the records of message 6.
  EXPECT_EQ(numbered_message(35).lines, numbered_message(6).lines);
}

TEST_F(PromptTables, CountsFollowTheRuleOfTheTableKind) {
  const std::string long_line(40, 'p');
  // The X stands in the last of the 36 places. It is stored with the text but lies beyond the
  // counted part, so the count falls back to the 6 of "Key In".
  const std::string line_with_gap = padded("Key In", 35) + "X";  // its 36th character is not counted
  write_home_file("menus/01.msg", long_line + "\n" + line_with_gap + "\n");
  write_home_file("menus/08.msg", padded("One View", 20) + "\n\n" + std::string(60, 'h') + "\n");
  const std::string err = load_all();
  const auto p = prompt_table(1);
  EXPECT_EQ(std::string(p[0].text, 36), std::string(36, 'p'));
  // A prompt record stores all 36 characters but counts at most 34 from a file. Hints follow the
  // same pattern with their own limit: the 60 letters below count as 55.
  EXPECT_EQ(p[0].count, 34);
  EXPECT_EQ(p[1].count, 6);
  EXPECT_EQ(std::string(p[1].text, 36), line_with_gap);
  const auto h = hint_table(8);
  EXPECT_EQ(h[0].count, 8);
  EXPECT_EQ(h[1].count, 0);
  EXPECT_EQ(h[2].count, 55);
  EXPECT_NE(err.find("menus/01.msg"), std::string::npos);
}

TEST_F(PromptTables, ShortFileLeavesTheOtherBuiltInTextsAndSaysSo) {
  write_home_file("menus/0001.msg", "Key In Drawing Title\n");
  const std::string err = load_all();
  const auto p = prompt_table(0, 1);
  EXPECT_EQ(p[0].view(), "Key In Drawing Title");
  // The file ends after one line, so this record keeps its built-in text, which is empty.
  EXPECT_EQ(p[1].count, 0);
  EXPECT_NE(err.find("only 1 of 73 lines"), std::string::npos) << err;
  // The hint table of the same key reads the same file from its first line.
  EXPECT_EQ(hint_table(0, 1)[0].view(), "Key In Drawing Title");
}

TEST_F(PromptTables, BinaryLineKeepsTheBuiltInText) {
  std::string file = "Choose";
  // The zero byte is appended as a character, because a string made from a literal would end at
  // it.
  file += '\0';
  file += "\x02\x03\nSecond\n";
  write_home_file("menus/00.msg", file);
  const std::string err = load_all();
  EXPECT_EQ(prompt_table(0)[0].view(), "Select");
  // The rejected line still uses up its record, so the next line goes to the second record and
  // does not move up.
  EXPECT_EQ(prompt_table(0)[1].view(), "Second");
  EXPECT_NE(err.find("control characters"), std::string::npos) << err;
}

TEST_F(PromptTables, ReadingStopsAtTheEndOfTheTable) {
  std::string file;
  for (int i = 1; i <= 10; ++i) file += "Line " + std::to_string(i) + "\n";
  write_home_file("menus/02.msg", file);
  Prompt36 table[3];
  testing::internal::CaptureStderr();
  read_prompt_file(2, 0, 0, 0, table);
  // Ten lines for three records is no fault for a prompt file: the rest is left unread without a
  // complaint.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(table[2].view(), "Line 3");
}

TEST_F(PromptTables, BannerLinesSetPositionCaptionAndLength) {
  // Line n of the file sets field n, with the position before the slash and the caption after it.
  // A line that cannot be used still counts, so the lines after it keep their fields.
  write_home_file("menus/banner",
                  "5/Pen:\n"
                  "80/Level:\n"
                  "abc/Colour:\n"  // not a position: the field keeps its own
                  "123456/Font:\n"  // more than five digits
                  "no slash here\n"
                  " 545 /Weight\n"
                  "/Depth:\n" +
                      std::string("9/") + std::string(40, 'v') + "\n");
  const std::string err = load_all();
  EXPECT_EQ(status_field_x[1], 80);
  EXPECT_EQ(caption(2), padded("Level:", 32));
  // The length is the caption without trailing blanks plus two: "Level:" gives 8 and "Pen:" gives
  // 6.
  EXPECT_EQ(status_field_lengths[1], 8);
  EXPECT_EQ(status_field_x[0], 5);
  EXPECT_EQ(status_field_lengths[0], 6);
  // "abc" is no position, so the whole line is dropped and field 3 keeps both its built-in
  // position and caption.
  EXPECT_EQ(status_field_x[2], 180);
  EXPECT_EQ(caption(3), padded("Color:", 32));
  EXPECT_EQ(caption(4), padded("Entity Font:", 32));
  EXPECT_EQ(status_field_x[4], 545);
  EXPECT_EQ(caption(5), padded("Weight:   Raster Units", 32));
  // Blanks around the number do no harm.
  EXPECT_EQ(status_field_x[5], 545);
  EXPECT_EQ(caption(6), padded("Weight", 32));
  // With nothing before the slash the position becomes 0, and the caption is still taken.
  EXPECT_EQ(status_field_x[6], 0);
  EXPECT_EQ(caption(7), padded("Depth:", 32));
  EXPECT_EQ(status_field_x[7], 9);
  // The cut at 38 leaves "9/" and 36 letters, of which the caption holds 32.
  EXPECT_EQ(caption(8), std::string(32, 'v'));  // the line is cut at 38 characters
  EXPECT_EQ(caption(12), padded("Autosave:", 32));
  EXPECT_NE(err.find("menus/banner"), std::string::npos);
}

TEST_F(PromptTables, BannerLinesAfterTheTwelfthAreIgnored) {
  std::string file;
  for (int i = 1; i <= 14; ++i) file += std::to_string(i) + "/F" + std::to_string(i) + "\n";
  write_home_file("menus/banner", file);
  const std::string err = load_all();
  EXPECT_EQ(caption(12), padded("F12", 32));
  EXPECT_NE(err.find("after the first 12"), std::string::npos) << err;
}

TEST_F(PromptTables, LabelFileFillsItsTableAndNoMore) {
  write_home_file("menus/05.inp", "Xt\nYt\nZt\nW1\nW2\n");
  FormLabel table[3];
  testing::internal::CaptureStderr();
  read_label_file(5, table);
  const std::string err = testing::internal::GetCapturedStderr();
  // A label is ten characters wide and filled with blanks. The two surplus lines are left out and,
  // unlike with a prompt file, reported.
  EXPECT_EQ(std::string(table[0].text, 10), padded("Xt", 10));
  EXPECT_EQ(std::string(table[1].text, 10), padded("Yt", 10));
  EXPECT_EQ(std::string(table[2].text, 10), padded("Zt", 10));
  EXPECT_NE(err.find("3 labels"), std::string::npos) << err;
}

TEST_F(PromptTables, StartUpMenusAndTheColourListOfDialogMode) {
  // The first line is the menu's title and the others are its options, which are held as one
  // string with a star after each.
  write_home_file("menus.310/0501.mnu", "Line Fonts\nFull\nShort\n");
  load_all();
  EXPECT_EQ(line_font_menu.options.count, 2);
  EXPECT_EQ(std::string_view(line_font_menu.options.text, 11), "Full*Short*");
  EXPECT_EQ(text_origin_menu.title.view(), "Text Origin Mode");
  EXPECT_EQ(std::string_view(colour_name_menu.options.text, 10), "White*Red*");

  // Empties the menu cache so that the second load builds the menus anew, now for dialog mode,
  // where the first colour is "Default" instead of "White".
  reset_menu_cache();
  ICNTL.dialog_mode = 1;
  load_all();
  EXPECT_EQ(std::string_view(colour_name_menu.options.text, 12), "Default*Red*");
  EXPECT_EQ(colour_name_menu.options.count, 16);
}

TEST_F(PromptTables, BundledDataFolderLoadsWithoutComplaint) {
  // Replaces the temporary folder with the program's own data. An empty result below means that
  // not one of its files drew a complaint.
  engine_startup.cad_home = testsupport::data_dir() + "/";
  EXPECT_EQ(load_all(), "");
  // A length counts two more than its caption, so more than 2 means the field has a caption at
  // all.
  for (int k = 1; k <= STATUS_FIELDS; ++k) EXPECT_GT(status_field_lengths[k - 1], 2) << k;
  EXPECT_EQ(caption(11), padded("Construction Plane View:", 32));
  EXPECT_EQ(text_origin_menu.options.count, 4);
}

}  // namespace
