// Level names: the ".lvl" report's columns, its file name, the name length,
// the Levels page's report, and the management steps of link 139.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/modals/level_names.h"
#include "engine/store/saved_state.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

LevelNameRow named(std::string_view name) {
  LevelNameRow r{};
  std::fill(std::begin(r.text), std::end(r.text), ' ');
  std::copy(name.begin(), name.end(), r.text);
  r.count = static_cast<std::int32_t>(name.size());
  return r;
}

std::vector<LevelNameRow> empty_table() {
  std::vector<LevelNameRow> t(LEVEL_COUNT);
  for (LevelNameRow& r : t) r = named("");
  return t;
}

const std::string DATE = "12/19/2026   13:15  ";  // 20 characters

TEST(LevelNamesReport, TheColumnsOfEachLine) {
  std::vector<LevelNameRow> t = empty_table();
  t[0] = named("WALLS");
  t[1023] = named("TOP");
  const std::vector<std::string> lines = level_names_report_lines(t, "PART1", DATE);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], std::string(35, ' ') + "Level Names ");
  EXPECT_EQ(lines[2], "");
  // c = 34 - 5/2 = 32; the name from column 46.
  EXPECT_EQ(lines[3], std::string(31, ' ') + "Drawing Name: PART1");
  EXPECT_EQ(lines[4], (std::string(30, ' ') + DATE).substr(0, 49));
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], std::string(19, ' ') + "Level No." + std::string(14, ' ') + "Level Name ");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], std::string(22, ' ') + "0" + std::string(8, ' ') + "WALLS");
  EXPECT_EQ(lines[9], std::string(22, ' ') + "1023" + std::string(5, ' ') + "TOP");
}

TEST(LevelNamesReport, ADrawingWithoutNamesGivesTheHeadingsOnly) {
  EXPECT_EQ(level_names_report_lines(empty_table(), "A", DATE).size(), 8u);
}

TEST(LevelNamesReport, ALongDrawingNameStartsAtTheFirstColumn) {
  const std::string name(80, 'N');
  const std::vector<std::string> lines = level_names_report_lines(empty_table(), name, DATE);
  EXPECT_EQ(lines[3], "Drawing Name: " + name);
  // 67 characters: c = 34 - 33 = 1, the same line start.
  EXPECT_EQ(level_names_report_lines(empty_table(), std::string(67, 'M'), DATE)[3].substr(0, 13), "Drawing Name:");
  // 66: c = 1 too; 64: c = 2.
  EXPECT_EQ(level_names_report_lines(empty_table(), std::string(64, 'M'), DATE)[3].substr(0, 14), " Drawing Name:");
}

TEST(LevelNamesReport, FileNames) {
  struct Case {
    std::string typed;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {"levels", "levels.lvl"},
      {"LEVELS.LVL", "LEVELS.LVL"},
      {"a.lvl", "a.lvl"},
      {".lvl", ".lvl.lvl"},  // four characters are not a name with its extension
      {std::string("a\tb"), "a_b.lvl"},
      {std::string(96, 'x'), std::string(96, 'x') + ".lvl"},
      {std::string(97, 'x'), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(level_names_file_name(c.typed), c.name) << c.typed;
}

TEST(LevelNamesReport, ANameOverItsLengthIsCut) {
  EXPECT_EQ(cut_level_name(std::string(40, 'Q')), std::string(32, 'Q'));
  EXPECT_EQ(cut_level_name("WALLS"), "WALLS");
}

std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class LevelNamesFiles : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    for (LevelNameRow& r : drawing_words.level_name_table) r = named("");
    CMDSTA.menu_list_mode = 1;
    ICNTL.dialog_mode = 0;
    ICNTL.output_overwrite = 1;
  }
  void TearDown() override {
    for (LevelNameRow& r : drawing_words.level_name_table) r = named("");
    CommandFixture::TearDown();
  }
  LinkRun run_at(std::int32_t step, const std::vector<std::string>& keys) {
    type_lines(keys);
    CMDSTA.step = step;
    return run_link(139, false);
  }
};

TEST_F(LevelNamesFiles, RewritingALongerReportTruncatesIt) {
  const std::filesystem::path p = box_.path() / "r.lvl";
  std::ofstream(p) << std::string(5000, 'z') << '\n';
  drawing_words.level_name_table[3] = named("DOORS");
  ASSERT_TRUE(write_level_names_report(true, p.string()));
  const std::string text = file_text(p);
  EXPECT_EQ(text.find('z'), std::string::npos);
  EXPECT_NE(text.find(" " + std::string(22, ' ') + "3" + std::string(8, ' ') + "DOORS\n"), std::string::npos);
  // Each line begins with the blank of a list-directed record.
  EXPECT_EQ(text.substr(0, 2), " \n");
}

TEST_F(LevelNamesFiles, TheLevelsPageReportShowsThePageNamesAndLeavesBothTables) {
  const std::filesystem::path p = box_.path() / "page.lvl";
  drawing_words.level_name_table[1] = named("DRAWING");
  std::vector<LevelNameRow> page = empty_table();
  page[2] = named("PAGE");
  const std::string path = p.string();
  write_level_names_file(path.c_str(), page.data(), static_cast<std::int32_t>(path.size()));
  const std::string text = file_text(p);
  EXPECT_NE(text.find("PAGE"), std::string::npos);
  EXPECT_EQ(text.find("DRAWING"), std::string::npos);
  EXPECT_EQ(page[2].count, 4);
  EXPECT_EQ(page[1].count, 0);
  EXPECT_EQ(drawing_words.level_name_table[1].count, 7);
  EXPECT_EQ(drawing_words.level_name_table[2].count, 0);
}

TEST_F(LevelNamesFiles, NamingALevelAndWritingTheReport) {
  const std::filesystem::path kept = std::filesystem::current_path();
  std::filesystem::current_path(box_.path());
  // Level Name Management (item 10, key 0), Name A Level: level 7 "WALLS", then '[' back to
  // the menu; List Level Names, to a file "levels"; leave.
  const LinkRun r = run_at(1, {"0", "1", "7<", "WALLS<", "[", "2", "2", "levels<", "]", "]"});
  EXPECT_EQ(r.reached, 2);
  std::filesystem::current_path(kept);
  const LevelNameRow& row = drawing_words.level_name_table[7];
  EXPECT_EQ(std::string(row.text, static_cast<std::size_t>(row.count)), "WALLS");
  EXPECT_EQ(ICNTL.level_names_changed, 2);
  EXPECT_EQ(SYSMOD.drawing_modified, 1);
  const std::string text = file_text(box_.path() / "levels.lvl");
  EXPECT_NE(text.find(" " + std::string(22, ' ') + "7" + std::string(8, ' ') + "WALLS\n"), std::string::npos) << text;
}

TEST_F(LevelNamesFiles, AReportOntoAnExistingFileFollowsTheOverwriteSetting) {
  struct Case {
    std::int32_t overwrite;  // ICNTL.output_overwrite
    std::vector<std::string> answer;  // to "File Exists, Overwrite?", when asked
    bool rewritten;
    const char* shown;
  };
  const Case cases[] = {
      {0, {"1"}, true, "File Exists, Overwrite?"},
      {0, {"2"}, false, "File Exists, Overwrite?"},
      {1, {}, true, nullptr},
      {2, {}, false, "File Exists, Overwrite Not Allowed"},
  };
  const std::filesystem::path kept = std::filesystem::current_path();
  std::filesystem::current_path(box_.path());
  for (const Case& c : cases) {
    std::ofstream(box_.path() / "levels.lvl") << "old\n";
    drawing_words.level_name_table[7] = named("WALLS");
    ICNTL.output_overwrite = c.overwrite;
    // List Level Names, to the file "levels"; the overwrite answer; then
    // back out of the name question and the menus.
    std::vector<std::string> keys = {"2", "2", "levels<"};
    keys.insert(keys.end(), c.answer.begin(), c.answer.end());
    keys.insert(keys.end(), {"]", "]", "]"});
    run_at(30, keys);
    const std::string text = file_text(box_.path() / "levels.lvl");
    EXPECT_EQ(text == "old\n", !c.rewritten) << c.overwrite << " " << text;
    if (c.rewritten) {
      EXPECT_NE(text.find("WALLS"), std::string::npos) << c.overwrite;
    }
    if (c.shown != nullptr) {
      const auto lines = console_lines();
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(c.shown) != std::string::npos;
      })) << c.overwrite;
    }
  }
  std::filesystem::current_path(kept);
}

TEST_F(LevelNamesFiles, ANamedLevelIsRefusedAndRenamingToNothingKeepsTheName) {
  drawing_words.level_name_table[4] = named("OLD");
  // Name A Level 4: "Level Already Named", the level again; '[' to the menu;
  // Modify Level Name 4, an empty answer: back to the menu; leave.
  const LinkRun r = run_at(30, {"1", "4<", "<", "[", "4", "4<", "<", "]", "]"});
  EXPECT_EQ(r.reached, 2);
  const LevelNameRow& row = drawing_words.level_name_table[4];
  EXPECT_EQ(std::string(row.text, static_cast<std::size_t>(row.count)), "OLD");
  const auto lines = console_lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("Level Already Named") != std::string::npos; }));
}

TEST_F(LevelNamesFiles, DeletingAndClearingNames) {
  drawing_words.level_name_table[5] = named("A");
  drawing_words.level_name_table[6] = named("B");
  // Delete Level Name 5, Yes; '[' to the menu; Initialize, Yes; leave.
  const LinkRun r = run_at(30, {"3", "5<", "1", "[", "5", "1", "]", "]"});
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(drawing_words.level_name_table[5].count, 0);
  EXPECT_EQ(drawing_words.level_name_table[6].count, 0);
}

// Delete or Modify of a level without a name says so and asks the level
// again; the named level given then is the one changed.
TEST_F(LevelNamesFiles, AnUnnamedLevelIsRefusedAndTheLevelAskedAgain) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    const char* message;
    const char* fifth;  // level 5's name afterwards
  };
  const Case cases[] = {
      // Delete Level Name 7: the message takes a key; 5, Yes; '[' to the menu; leave.
      {"delete", {"3", "7<", "<", "5<", "1", "[", "]", "]"}, "Level Already Deleted", ""},
      // Modify Level Name 7: the message takes a key; 5, NEW; '[' to the menu; leave.
      {"modify", {"4", "7<", "<", "5<", "NEW<", "[", "]", "]"}, "Level Has Not Been Named", "NEW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawing_words.level_name_table[5] = named("A");
    drawing_words.level_name_table[6] = named("B");
    const std::size_t from = console_lines().size();
    const LinkRun r = run_at(30, c.keys);
    EXPECT_EQ(r.reached, 2);
    const LevelNameRow& fifth = drawing_words.level_name_table[5];
    EXPECT_EQ(std::string(fifth.text, static_cast<std::size_t>(std::max(fifth.count, 0))), c.fifth);
    const LevelNameRow& sixth = drawing_words.level_name_table[6];
    EXPECT_EQ(std::string(sixth.text, static_cast<std::size_t>(std::max(sixth.count, 0))), "B");
    EXPECT_EQ(drawing_words.level_name_table[7].count, 0);
    const auto lines = console_lines();
    EXPECT_TRUE(std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(),
                            [&](const std::string& l) { return l.find(c.message) != std::string::npos; }));
  }
}

TEST_F(LevelNamesFiles, TheScreenReportAsksToContinueWhenTheAreaIsFull) {
  VIEWST.screen_min[0] = 0;
  VIEWST.screen_min[1] = 0;
  VIEWST.screen_max[0] = 800;
  VIEWST.screen_max[1] = 200;
  CMDSTA.cell_width = 8;
  CMDSTA.cell_height = 16;
  CMDSTA.display_mode = 9;
  // The first name is 48 + 17 + 17 + 24 pixels below the top (3, 1.1, 1.1
  // and 1.5 line heights of 16, whole pixels): names at 94, 78, 62, 46 and
  // 30 stay 15 pixels clear of the bottom, the sixth at 14 would not.
  for (std::int32_t level = 0; level < 7; ++level)
    drawing_words.level_name_table[level] = named("L" + std::to_string(level));
  // List Level Names (2), List On Drawing (1); No at "Continue?"; leave.
  const LinkRun r = run_at(30, {"2", "1", "2", "]", "]"});
  EXPECT_EQ(r.reached, 2);
  const auto lines = console_lines();
  const auto shows = [&](const std::string& text) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_EQ(shows("Level No."), 1);
  EXPECT_EQ(shows("L4"), 1);
  EXPECT_EQ(shows("L5"), 0);
  EXPECT_EQ(shows("Continue?"), 1);
}

}  // namespace
