// Menu files replacing built-in menus, menu group names and menu keys.
#include <gtest/gtest.h>

#include <string>

#include "engine/prompt/menu_files.h"
#include "tests/engine/prompt/prompt_fixture.h"

namespace {

// Writes small menu files into a test home, loads them over built-in titles and options, and
// checks the resulting texts, counts and messages on stderr. A file is found by the digits of its
// four key numbers. A successful load is remembered for the key together with the caller's
// buffers, so tests that reuse a key call reset_menu_cache between cases, while those on the
// memory itself keep their buffers static. The remaining tests cover the key arithmetic, the group
// names and the kept menus.
class MenuFiles : public PromptFixture {
 protected:
  // Loads a menu and returns the stderr it wrote.
  std::string load(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, PromptRef title,
                   OptionListRef list) {
    // Capturing has to start before the load and be fetched after it. An empty result means the
    // load had nothing to report.
    testing::internal::CaptureStderr();
    load_menu_file(a, b, c, d, title, list);
    return testing::internal::GetCapturedStderr();
  }
};

// Returns the first count options, each with its closing '*', and ignores whatever the buffer
// holds beyond them. With one '*' too few, find gives npos, adding 1 wraps to 0 and the result is
// empty, so the comparison fails visibly.
std::string list_text(const OptionListRef& l) {
  std::string_view v = l.view();
  std::size_t end = 0;
  for (std::int32_t k = 0; k < l.count(); ++k) end = v.find('*', end) + 1;
  return std::string(v.substr(0, end));
}

// The first number is written with two digits even when it is 0, and later numbers that are 0 are
// left out. The key is a + 32b + 1024c + 32768d: 1, 1, 5, 0 gives 1 + 32 + 5120 = 5153.
TEST(MenuKeys, DigitsAndKeys) {
  struct Case {
    std::int32_t a, b, c, d;
    const char* digits;
    std::int32_t key;
  };
  const Case cases[] = {
      {0, 2, 0, 0, "0002", 64},     {6, 0, 0, 0, "06", 6},         {8, 16, 0, 0, "0816", 520},
      {1, 1, 5, 0, "010105", 5153}, {16, 1, 3, 0, "160103", 3120}, {0, 0, 0, 1, "0001", 32768},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(menu_key_digits(c.a, c.b, c.c, c.d), c.digits);
    EXPECT_EQ(menu_key(c.a, c.b, c.c, c.d), c.key) << c.digits;
  }
}

TEST_F(MenuFiles, FileReplacesTitleAndOptionsUpToTheListsCount) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no menu file
    std::string title;
    std::int32_t count;
    std::string options;
  };
  const Case cases[] = {
      {"no file", nullptr, "Define Mirror Axis By:", 3,
       "Two Crosshair Positions*Selecting Two Points*Selecting A Line*"},
      {"fewer lines shorten the list", "Mirror Axis   \nBy Two Positions\nBy Two Points\n", "Mirror Axis", 2,
       "By Two Positions*By Two Points*"},
      {"lines after the count are not read", "Axis\nA\nB\nC\nD\n", "Axis", 3, "A*B*C*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The title and list of each case are new locals that may lie at the same addresses as the
    // last ones, so a remembered load could be mistaken for this case's.
    reset_menu_cache();
    std::filesystem::remove(box().path() / "menus.310" / "1304.mnu");
    if (c.file) write_home_file("menus.310/1304.mnu", c.file);
    Prompt36 title("Define Mirror Axis By:");
    OptionList<200> list(3, "Two Crosshair Positions*Selecting Two Points*Selecting A Line*");
    // No message is expected in any of these cases: a missing file, a short one and one with extra
    // lines are all normal.
    EXPECT_EQ(load(13, 4, 0, 0, title, list), "");
    EXPECT_EQ(title.view(), c.title);
    EXPECT_EQ(list.count, c.count);
    EXPECT_EQ(list_text(list), c.options);
  }
}

TEST_F(MenuFiles, LongTitleIsCutAndBecomesTheGroupName) {
  const std::string long_title = "Line/Chamfer/Construction/Methods/And/More";  // 42 characters
  write_home_file("menus.310/10.mnu", long_title + "\nLine\n");
  Prompt36 title;
  OptionList<100> list(1, "Line*");
  const std::string err = load(10, 0, 0, 0, title, list);
  EXPECT_EQ(title.view(), long_title.substr(0, 34));
  // Group names are indexed from 0, so key 10 fills entry 9. The name is cut at 32 characters, two
  // earlier than the title.
  EXPECT_EQ(menu_group_names[9].view(), long_title.substr(0, 32));
  EXPECT_NE(err.find("10.mnu"), std::string::npos);  // the cut line is mentioned
}

TEST_F(MenuFiles, SecondLoadWithTheSameBuffersDoesNotReopenTheFile) {
  write_home_file("menus.310/0004.mnu", "Where\nFirst\n");
  // Static buffers keep one address for the whole test, which is what lets the second load
  // recognise them.
  static Prompt36 title;
  static OptionList<100> list(1, "Built In*");
  load(0, 4, 0, 0, title, list);
  EXPECT_EQ(list_text(list), "First*");

  write_home_file("menus.310/0004.mnu", "Where\nChanged\n");
  // The title is changed between the loads to show that a remembered load writes nothing at all:
  // it neither reads the file again nor restores the earlier title.
  title.set("Caller's own");
  load(0, 4, 0, 0, title, list);
  EXPECT_EQ(title.view(), "Caller's own");
  EXPECT_EQ(list_text(list), "First*");

  // A second caller with buffers of its own gets the file's texts.
  static Prompt36 other_title;
  static OptionList<100> other_list(1, "Built In*");
  load(0, 4, 0, 0, other_title, other_list);
  EXPECT_EQ(other_title.view(), "Where");
  EXPECT_EQ(list_text(other_list), "Changed*");
}

// A failed search is not remembered, so a file added later is picked up by the same buffers
// without a reset.
TEST_F(MenuFiles, MissingFileIsTriedAgainNextTime) {
  Prompt36 title("Built In");
  OptionList<100> list(1, "Option*");
  load(0, 9, 0, 0, title, list);
  write_home_file("menus.310/0009.mnu", "Switch\nAn\n");
  load(0, 9, 0, 0, title, list);
  EXPECT_EQ(title.view(), "Switch");
  EXPECT_EQ(list_text(list), "An*");
}

TEST_F(MenuFiles, CacheIsBoundedAndMenusStillLoadWhenItIsFull) {
  static Prompt36 titles[260];
  static OptionList<40> lists[260];
  for (int i = 0; i < 260; ++i) {
    // Gives every i its own key: 0 becomes a 0, b 1 and 259 becomes a 3, b 9. The first number
    // stays below 32, the limit for a key part.
    const std::int32_t a = i % 32, b = i / 32 + 1;
    write_home_file("menus.310/" + menu_key_digits(a, b, 0, 0) + ".mnu", "T\nFirst\n");
    lists[i] = OptionList<40>(1, "Built*");
    load(a, b, 0, 0, titles[i], lists[i]);
    ASSERT_EQ(list_text(lists[i]), "First*") << i;
  }
  // Rewriting the first and the last file tells the two states apart: a remembered menu keeps
  // "First", one that found no slot shows "Second".
  for (int i : {0, 259}) {
    const std::int32_t a = i % 32, b = i / 32 + 1;
    write_home_file("menus.310/" + menu_key_digits(a, b, 0, 0) + ".mnu", "T\nSecond\n");
    load(a, b, 0, 0, titles[i], lists[i]);
  }
  EXPECT_EQ(list_text(lists[0]), "First*");  // remembered: not read again
  EXPECT_EQ(list_text(lists[259]), "Second*");  // no slot left: read again
}

// The file 3200.mnu exists, so the unchanged title comes from the range check and not from a
// missing file. Without the check, 32 as first number would give key 32, the same as 0, 1, 0, 0.
TEST_F(MenuFiles, KeyNumbersOutOfRangeLoadNothing) {
  write_home_file("menus.310/3200.mnu", "Title\nX\n");
  Prompt36 title("Built In");
  OptionList<100> list(1, "Option*");
  load(32, 0, 0, 0, title, list);
  load(-1, 0, 0, 0, title, list);
  EXPECT_EQ(title.view(), "Built In");
}

TEST_F(MenuFiles, BadFilesLoadWhatTheyCanAndSaySo) {
  struct Case {
    const char* name;
    std::string content;
    std::string title;
    std::string options;
    std::int32_t count;
  };
  const std::string built_in = "Alpha*Beta*Gamma*";
  const Case cases[] = {
      // Control bytes: the line keeps its built-in option.
      {"binary", std::string("Title\nOne\nT") + '\x01' + "wo" + '\0' + "x\nThree\n", "Title", "One*Beta*Three*", 3},
      // A '*' would split the option: the line keeps its built-in option.
      {"separator", "Title\nOne\nT*wo\nThree\n", "Title", "One*Beta*Three*", 3},
      // A truncated file: only the title is left, so the options stay.
      {"title only", "Title\n", "Title", built_in, 3},
      {"empty", "", "Built In", built_in, 3},
      {"over-long", "Title\n" + std::string(150, 'w') + "\nTwo\n", "Title", std::string(34, 'w') + "*Two*", 2},
      // Windows line ends and tabs are plain text.
      {"crlf", "Title\r\nOne\tA\r\n", "Title", "One A*", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_menu_cache();
    write_home_file("menus.310/1102.mnu", c.content);
    Prompt36 title("Built In");
    OptionList<100> list(3, built_in);
    const std::string err = load(11, 2, 0, 0, title, list);
    EXPECT_EQ(title.view(), c.title);
    EXPECT_EQ(list.count, c.count);
    EXPECT_EQ(list_text(list), c.options);
    // The line-end case is the one file here that counts as good; the others must name the file in
    // their message.
    if (std::string(c.name) == "crlf")
      EXPECT_EQ(err, "");
    else
      EXPECT_NE(err.find("menus.310/1102.mnu"), std::string::npos) << err;
  }
}

// "Absolutely Yes*" takes 15 of the 20 characters and "Certainly Not*" needs 14 more, so the list
// ends after the first option and its count drops to 1.
TEST_F(MenuFiles, OptionsThatDoNotFitTheCallersListAreNotWritten) {
  write_home_file("menus.310/0002.mnu", "Answer\nAbsolutely Yes\nCertainly Not\n");
  Prompt36 title;
  OptionList<20> list(2, "Yes*No*");
  const std::string err = load(0, 2, 0, 0, title, list);
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(list_text(list), "Absolutely Yes*");
  EXPECT_NE(err.find("do not fit"), std::string::npos);
}

TEST(MenuGroupNames, BuiltAtStartUp) {
  build_menu_group_names();
  EXPECT_EQ(menu_group_names[0].view(), "System Modals");
  EXPECT_EQ(menu_group_names[5].view(), "Drawing/Pattern Management");
  // The count is the length of the name in characters, so 0 marks an entry without a name.
  EXPECT_EQ(menu_group_names[5].count, 26);
  EXPECT_EQ(menu_group_names[17].view(), "Additional Allpications");
  EXPECT_EQ(menu_group_names[18].count, 0);
}

// A menu made from texts each time it is asked keeps its buffers: the
// same texts give the same buffers, filled from the menu file once and
// still holding its texts later; other texts or another key, buffers of
// their own.
TEST_F(MenuFiles, KeptMenusKeepTheirBuffersAndTheFilesTexts) {
  write_home_file("menus.310/0005.mnu", "From File\nFiled One\nFiled Two\n");
  KeptMenu& first = kept_menu(0, 5, 0, 0, "Built Title", 2, "One*Two*");
  load(0, 5, 0, 0, first.title, first.options);
  EXPECT_EQ(first.title.view(), "From File");
  // The first menu already shows the file's texts by now, yet asking with the built-in ones finds
  // it again. The match therefore goes by the texts asked with, not by what the buffers hold.
  KeptMenu& again = kept_menu(0, 5, 0, 0, "Built Title", 2, "One*Two*");
  EXPECT_EQ(&again, &first);
  load(0, 5, 0, 0, again.title, again.options);
  EXPECT_EQ(again.title.view(), "From File");
  EXPECT_EQ(list_text(again.options), "Filed One*Filed Two*");
  EXPECT_NE(&kept_menu(0, 5, 0, 0, "Built Title", 2, "Uno*Dos*"), &first);
  EXPECT_NE(&kept_menu(0, 6, 0, 0, "Built Title", 2, "One*Two*"), &first);
}

}  // namespace
