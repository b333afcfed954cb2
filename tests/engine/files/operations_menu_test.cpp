// The operations menu: every row of its submenus observed at the link it
// enters, the cancel and done roads between menus, and the file dialogue
// (save, quit, new drawing, automatic save).
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/display/display_passes.h"
#include "engine/exec/block_autosv.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_numbers.h"
#include "engine/files/drawing_front_end.h"
#include "engine/files/menu_tables.h"
#include "engine/files/operations_menu.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/views/block_viewst.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

// EveryRowHandsItsWordsToItsCommand swaps this mark for the matching _BEFORE value, and the
// pattern test for the 9 it stores beforehand. It has to stay a value that no row expects of a
// command, or a real result would be taken for an untouched word.
constexpr std::int32_t K = -999;  // the row leaves the word as it was
// reset_words stores this and the two values below before a row runs, so a word the menu does not
// write can be told from one it does. They must differ from the values the rows expect: the kinds
// run from 1 to 10, the codes from 34 to 38, and no row expects 77 in next2.
constexpr std::int32_t KIND_BEFORE = 55;
constexpr std::int32_t NEXT2_BEFORE = 77;
constexpr std::int32_t CODE_BEFORE = 66;

// The key of item n of a menu.
std::string key_of(std::int32_t item) { return std::string(1, "1234567890!@#$%^&*(Q"[item - 1]); }

// One menu row: group and item choose it, link is where the run must stop, and the rest are the
// words the command finds there. K may stand in kind, code and next2; next is compared as it is,
// so it needs a real value.
struct Row {
  std::int32_t group, item, link, sub, kind, code, next, next2, help;
};

// The rows as the menus' tables give them, written out by hand.
std::vector<Row> expected_rows() {
  // The order of the rows carries no meaning, as each is run from freshly set words. A row added
  // to the menus' tables needs an entry here or in no_command, or EveryItemOfTheTablesHasACase
  // fails.
  std::vector<Row> rows;
  // Blank/Unblank: the item is the kind, sub 1, link 3.
  for (std::int32_t k = 1; k <= 13; ++k) rows.push_back({3, k, 3, 1, k, K, 2, K, 0x2200000});
  // Plot/Input/Output.
  const std::pair<std::int32_t, std::int32_t> plot[] = {
      {102, 1}, {44, 2},  {102, 3},  {138, 1},  {138, 2},  {138, 3}, {138, 4},  {138, 5}, {138, 6},  {138, 7},
      {138, 8}, {138, 9}, {138, 10}, {138, 12}, {197, 15}, {44, 16}, {138, 11}, {44, 18}, {138, 16}, {26, 20}};
  // The pairs are link and sub-item, read by position, so the loop's end must match the length of
  // the array. The sub-item often differs from the item: item 4 enters link 138 with sub 1. The
  // help number moves on by 0x8000 an item, which gives 0x27a0000 for item 20.
  for (std::int32_t k = 1; k <= 20; ++k)
    rows.push_back({10, k, plot[k - 1].first, plot[k - 1].second, K, K, 2, K, 0x2700000 + 0x8000 * k});
  // Zoom/Depth/View Control.
  const std::pair<std::int32_t, std::int32_t> view[] = {{9, 1},  {9, 2},   {10, 3},   {10, 4},  {11, 5},  {3, 3},
                                                        {3, 7},  {3, 8},   {3, 9},    {12, 10}, {3, 11},  {178, 12},
                                                        {3, 12}, {10, 14}, {133, 15}, {81, 16}, {81, 17}, {81, 18}};
  // Here the help number is the same for the whole menu. The sub-item can differ from the item
  // again: item 6 enters link 3 with sub 3, and item 13 the same link with sub 12.
  for (std::int32_t k = 1; k <= 18; ++k)
    rows.push_back({11, k, view[k - 1].first, view[k - 1].second, K, K, 2, K, 0x2800000});
  // Point, Line/Chamfer, Arc/Circle/Fillet: the item is the sub-item.
  for (std::int32_t k = 1; k <= 17; ++k) rows.push_back({12, k, 55, k, 1, K, 56, 57, 0x2900000 + 0x8000 * k});
  // The kind sets the three geometry menus apart: 1 for group 12, 2 here and 3 for group 14.
  for (std::int32_t k = 1; k <= 18; ++k) rows.push_back({13, k, 58, k, 2, K, 59, 62, 0x2a00000 + 0x8000 * k});
  for (std::int32_t k = 1; k <= 16; ++k) rows.push_back({14, k, 63, k, 3, K, 64, 65, 0x2b00000 + 0x8000 * k});
  // Other Curves, Conics, Polygons.
  rows.insert(rows.end(), {{15, 1, 67, 1, K, K, 69, K, 0x2c00000},
                           {15, 2, 70, 2, K, K, 71, 72, 0x2c00000},
                           {15, 4, 75, 4, K, K, 74, K, 0x2c00000},
                           {15, 6, 98, 6, K, K, 2, K, 0x2c00000},
                           {15, 7, 74, 7, K, K, 2, K, 0x2c00000},
                           {15, 8, 72, 8, K, K, 73, K, 0x2c00000}});
  // The five conics share link 67 and sub 2, so these words do not tell them apart; conic_kind
  // does, and RowsSetTheWordsTheirCommandsRead checks it. The help base is that of group 15 plus 3
  // x 0x8000, and item 3 is one of group 15's items without a command.
  for (std::int32_t k = 1; k <= 5; ++k) rows.push_back({21, k, 67, 2, K, K, 68, K, 0x2c18000 + 0x400 * k});
  // The help base follows the same pattern: 0x2c00000 + 5 x 0x8000 = 0x2c28000, where item 5 is
  // another item of group 15 without a command. Item 4 ends at 0x2c29000.
  for (std::int32_t k = 1; k <= 4; ++k) rows.push_back({22, k, 100, k, K, K, 2, K, 0x2c28000 + 0x400 * k});
  // Entity Manipulation.
  rows.insert(rows.end(), {{16, 1, 40, 1, K, K, 2, K, 0x2d00000},
                           {16, 2, 13, 2, K, K, 2, K, 0x2d00000},
                           {16, 3, 13, 3, K, K, 2, K, 0x2d00000},
                           {16, 4, 18, 4, K, K, 2, K, 0x2d00000},
                           {16, 5, 15, 1, K, K, 16, 17, 0x2d00000},
                           {16, 6, 15, 2, K, K, 16, 17, 0x2d00000},
                           {16, 7, 15, 3, K, K, 16, 17, 0x2d00000},
                           {16, 8, 15, 4, K, K, 16, 17, 0x2d00000},
                           {16, 9, 14, 1, K, K, 2, K, 0x2d00000},
                           {16, 10, 77, 10, K, K, 78, 17, 0x2d00000},
                           {16, 11, 80, 11, K, K, 2, K, 0x2d00000},
                           {16, 12, 95, 1, K, K, 96, K, 0x2d00000},
                           {16, 13, 14, 2, K, K, 2, K, 0x2d00000}});
  // Data Verification and Identify.
  for (std::int32_t k = 1; k <= 3; ++k) rows.push_back({17, k, 19, k, K, K, 2, K, 0x2e00000});
  // The sub-item starts again at 1 with the new link: item 4 enters link 20 with sub 1 and item 7
  // with sub 4.
  for (std::int32_t k = 4; k <= 7; ++k) rows.push_back({17, k, 20, k - 3, K, K, 2, K, 0x2e00000});
  // The count starts again for link 21, so items 8 to 17 become subs 1 to 10.
  for (std::int32_t k = 8; k <= 17; ++k) rows.push_back({17, k, 21, k - 7, K, K, 2, K, 0x2e00000});
  // Item 18 has no command and stands in no_command. The sub-items close the gap, so item 19 is
  // sub 11 and not 12.
  rows.push_back({17, 19, 21, 11, K, K, 2, K, 0x2e00000});
  // The help base is 0x2e00000 + 18 x 0x8000, which ties this menu to item 18 of group 17, the one
  // left out above.
  for (std::int32_t k = 1; k <= 4; ++k) rows.push_back({32, k, 79, k, 1, K, 2, K, 0x2e90000 + 0x400 * k});
  // Extended Geometry and Surfaces.
  rows.insert(rows.end(), {{50, 2, 95, 1, K, K, 96, K, 0x2f00000},
                           {50, 3, 121, 5, K, K, 129, K, 0x2f00000},
                           {50, 4, 121, 3, K, K, 129, K, 0x2f00000},
                           {50, 5, 121, 4, K, K, 131, K, 0x2f00000},
                           {50, 6, 121, 2, K, K, 123, K, 0x2f00000},
                           {50, 7, 121, 4, K, K, 131, K, 0x2f00000},
                           {50, 8, 121, 6, K, K, 121, K, 0x2f00000},
                           {50, 9, 121, 13, K, K, 121, K, 0x2f00000},
                           {50, 10, 121, 4, K, K, 131, K, 0x2f00000},
                           {50, 11, 121, 1, K, K, 123, 69, 0x2f00000},
                           {50, 12, 121, 10, K, K, 123, K, 0x2f00000},
                           {50, 13, 121, 11, K, K, 123, K, 0x2f00000},
                           {50, 14, 121, 12, K, K, 137, K, 0x2f00000}});
  // These rows are reached through link 89, as run_menu starts there for groups from 50 up. The
  // sub-items count within a link: item 2 is sub 1 of link 122, while items 8 to 12 are subs 2 to
  // 6 of link 136.
  rows.insert(rows.end(), {{52, 1, 136, 1, K, K, 137, K, 0x2f08000},
                           {52, 2, 122, 1, K, K, 123, K, 0x2f08000},
                           {52, 3, 122, 2, K, K, 123, K, 0x2f08000},
                           {52, 4, 122, 3, K, K, 123, K, 0x2f08000},
                           {52, 5, 122, 4, K, K, 123, K, 0x2f08000},
                           {52, 6, 125, 6, K, K, 126, K, 0x2f08000},
                           {52, 7, 125, 7, K, K, 127, 128, 0x2f08000},
                           {52, 8, 136, 2, K, K, 137, K, 0x2f08000},
                           {52, 9, 136, 3, K, K, 137, K, 0x2f08000},
                           {52, 10, 136, 4, K, K, 137, K, 0x2f08000},
                           {52, 11, 136, 5, K, K, 137, K, 0x2f08000},
                           {52, 12, 136, 6, K, K, 137, K, 0x2f08000}});
  // Drafting.
  rows.insert(rows.end(), {{54, 1, 97, 1, K, K, 103, K, 0x3000000},
                           {54, 2, 97, 2, K, K, 103, K, 0x3000000},
                           {54, 3, 95, 2, K, K, 96, K, 0x3000000},
                           {54, 4, 105, 4, K, K, 106, K, 0x3000000},
                           {54, 5, 97, 4, K, K, 93, K, 0x3000000},
                           {54, 6, 101, 6, K, K, 93, K, 0x3000000},
                           {54, 7, 91, 7, 5, 36, 93, K, 0x3000000},
                           {54, 8, 91, 8, 6, 35, 93, K, 0x3000000},
                           {54, 9, 91, 9, 7, 37, 93, K, 0x3000000},
                           {54, 10, 92, 10, 7, 38, 94, K, 0x3000000},
                           {54, 11, 92, 11, 8, 34, 94, K, 0x3000000},
                           {54, 12, 97, 3, 2, K, 99, K, 0x3000000},
                           {54, 13, 97, 5, K, K, 97, K, 0x3000000},
                           {54, 14, 103, 14, K, K, 106, K, 0x3000000},
                           {54, 15, 92, 15, 9, 34, 94, K, 0x3000000},
                           {54, 16, 110, 16, K, K, 97, K, 0x3000000},
                           {54, 17, 113, 17, K, K, 97, K, 0x3000000},
                           {54, 18, 92, 18, 10, 34, 97, K, 0x3000000},
                           {54, 19, 97, 7, K, K, 31, K, 0x3000000},
                           // "Drafting Standards": link 97's item 6.
                           {54, 20, 97, 6, K, K, 2, K, 0x3000000}});
  // Additional Applications.
  rows.insert(rows.end(), {{57, 1, 25, 1, K, K, 2, K, 0x3200000},
                           {57, 2, 87, 2, K, K, 2, K, 0x3200000},
                           {57, 3, 181, 3, K, K, 2, K, 0x3200000},
                           {57, 4, 181, 4, K, K, 2, K, 0x3200000},
                           {57, 5, 181, 5, K, K, 2, K, 0x3200000}});
  return rows;
}

// Starts a test from known words, feeds typed keys to the menu and leaves the outcome in the
// LinkRun, the shared blocks and the console lines. The blocks are global, so a test that loops
// over cases has to set again whatever it compares.
class OperationsMenu : public CommandFixture {
 protected:
  void SetUp() override {
    clear_words_left_behind();
    CommandFixture::SetUp();
    // Comes after the base set-up, so that nothing written there can replace the marker values.
    reset_words();
  }
  // Also called between the rows of one test. It leaves menu_group, reply and
  // pattern_template_mode alone; a test that depends on those sets them itself.
  void reset_words() {
    CMDSTA.link = 0;
    CMDSTA.step = 0;
    CMDSTA.drafting_kind = KIND_BEFORE;
    CMDSTA.drafting_code = CODE_BEFORE;
    CMDSTA.next_link2 = NEXT2_BEFORE;
    // Drops the mode and the interrupted command that an earlier test stored, which would
    // otherwise send the file dialogue back to that command.
    AUTOSV = AutosvBlock{};
    // A 1 here changes the wording of the save question, and the 7 that a later test puts in
    // drawing_released stops the save, so both have to be cleared between tests.
    SYSMOD.drawing_modified = 0;
    CMDSTA.drawing_released = 0;
    ICNTL.drawing_read_only = 0;
    operations_menu_words = OperationsMenuWords{};
  }
  // Runs the operations menu (or, for groups of 50 and above, link 89) in
  // `group` with the keys given.
  LinkRun run_menu(std::int32_t group, const std::vector<std::string>& keys) {
    // The menu learns its group from this word, so it must be stored before the link runs. Moving
    // to another menu changes it, which is why tests read it back afterwards.
    CMDSTA.menu_group = group;
    type_lines(keys);
    return run_link(group >= 50 ? 89 : 2, false);
  }
  // A part of a line is enough for a match, and upper and lower case count.
  bool console_shows(const std::string& text) {
    for (const std::string& l : console_lines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  // Position of the first console line from `from` on that holds `text`.
  std::size_t line_of(const std::string& text, std::size_t from = 0) {
    // One copy of the lines serves both the search and the value for a miss, so the two agree.
    const auto lines = console_lines();
    for (std::size_t i = from; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return i;
    // A missing text gives the number of lines, one past the last index. On the left of an
    // EXPECT_LT this fails the test, since no position is greater.
    return lines.size();
  }
};

// Runs each expected row by its key from its menu and compares the words left at the link where
// the run stops.
TEST_F(OperationsMenu, EveryRowHandsItsWordsToItsCommand) {
  for (const Row& c : expected_rows()) {
    SCOPED_TRACE("group " + std::to_string(c.group) + " item " + std::to_string(c.item));
    // Without this, a word set by the row before could pass for one that this row leaves alone.
    reset_words();
    const LinkRun r = run_menu(c.group, {key_of(c.item)});
    EXPECT_EQ(r.reached, c.link);
    EXPECT_EQ(CMDSTA.sub_item, c.sub);
    EXPECT_EQ(CMDSTA.drafting_kind, c.kind == K ? KIND_BEFORE : c.kind);
    EXPECT_EQ(CMDSTA.drafting_code, c.code == K ? CODE_BEFORE : c.code);
    EXPECT_EQ(CMDSTA.next_link, c.next);
    EXPECT_EQ(CMDSTA.next_link2, c.next2 == K ? NEXT2_BEFORE : c.next2);
    EXPECT_EQ(ICNTL.help_context, c.help);
    // reset_words stored 0, so the 1 shows that the menu itself sends the command to its first
    // step.
    EXPECT_EQ(CMDSTA.step, 1);
    EXPECT_EQ(CMDSTA.sub_step, 1);
    // The expected value is 2 even for the groups started at link 89, so a command finds the
    // operations menu as its origin whichever link handled the row.
    EXPECT_EQ(CMDSTA.previous_link, 2);
  }
}

// The check in the other direction: it walks the tables and asks for an expected row or an entry
// in no_command, so a new table row cannot go unnoticed.
TEST_F(OperationsMenu, EveryItemOfTheTablesHasACase) {
  std::set<std::pair<std::int32_t, std::int32_t>> cases;
  for (const Row& c : expected_rows()) cases.insert({c.group, c.item});
  // Items that open another menu (or, "Insert Image", none) have no command.
  const std::set<std::pair<std::int32_t, std::int32_t>> no_command = {{15, 3},  {15, 5}, {15, 9}, {16, 14},
                                                                      {17, 18}, {50, 1}, {57, 6}};
  // The NC menu page (group 58) has its cases in tests/nc/nc_menu_page_test.cpp.
  for (const Submenu& m : all_submenus())
    for (const MenuRow& r : m.rows) {
      // Must come before the lookup, since this group has no rows in expected_rows and its items
      // would fail.
      if (m.group == 58) continue;
      const std::pair<std::int32_t, std::int32_t> key{m.group, r.item};
      EXPECT_TRUE(cases.count(key) == 1 || no_command.count(key) == 1) << m.group << " " << r.item;
    }
}

// Covers the words that Row has no field for. They matter most where rows look alike: items 5, 7
// and 10 of group 50 all enter link 121 with sub 4 and next 131, and differ in projection_mode,
// -1, 2 and 1.
TEST_F(OperationsMenu, RowsSetTheWordsTheirCommandsRead) {
  struct Extra {
    std::int32_t group, item;
    std::int32_t* word;
    std::int32_t value;
  };
  const Extra extras[] = {
      {21, 1, &CONWRK.conic_kind, 2},
      {21, 2, &CONWRK.conic_kind, 4},
      {21, 3, &CONWRK.conic_kind, 3},
      {21, 4, &CONWRK.conic_kind, 1},
      {21, 5, &CONWRK.conic_kind, 5},
      {16, 12, &CMDSTA.reply, 0},
      {50, 2, &CMDSTA.reply, 1},
      {50, 5, &CONWRK.projection_mode, -1},
      {50, 7, &CONWRK.projection_mode, 2},
      {50, 10, &CONWRK.projection_mode, 1},
      {11, 14, &CONWRK.int_params[2], 1},
      {11, 2, &CMDSTA.view_control_mode, 5},
      {11, 12, &CMDSTA.view_control_mode, 10},
  };
  // The word is filled with 12345 before each run, so a value left by an earlier case cannot pass.
  // Items 12 of group 16 and 2 of group 50 show the need: both go to link 95 with sub 1, and reply
  // alone, 0 or 1, tells them apart.
  for (const Extra& e : extras) {
    SCOPED_TRACE("group " + std::to_string(e.group) + " item " + std::to_string(e.item));
    *e.word = 12345;
    // Cleared for each case, because the rows of group 11 must set it to 1 themselves; for the
    // other groups it is not checked.
    view_command_state = 0;
    run_menu(e.group, {key_of(e.item)});
    EXPECT_EQ(*e.word, e.value);
    if (e.group == 11) {
      EXPECT_EQ(view_command_state, 1);
    }
  }
}

TEST_F(OperationsMenu, MainMenuItemsReachTheirGroupsAndCommands) {
  struct Case {
    std::string keys;
    std::int32_t reached, sub, kind;
  };
  const Case cases[] = {
      {"1", 24, 1, 1},  // System Modals: link 24 with sub 1 (next 97)
      {"3", 3, 2, 3},  // Delete: link 3, sub 2, kind 3
      {"5", 139, 5, 1},  // Entity Characteristics
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const LinkRun r = run_menu(1, {c.keys});
    EXPECT_EQ(r.reached, c.reached);
    EXPECT_EQ(CMDSTA.sub_item, c.sub);
    EXPECT_EQ(CMDSTA.drafting_kind, c.kind);
  }
  // Entering a command leaves the group as it was: the last case went to link 139 from group 1.
  EXPECT_EQ(CMDSTA.menu_group, 1);
  // Item 1 is run again because the later cases have written next_link since.
  run_menu(1, {"1"});
  EXPECT_EQ(CMDSTA.next_link, 97);
  // Items 15 to 18 go to link 89 with the item as the reply.
  const LinkRun r = run_menu(1, {"%"});
  // The key "%" is the fifteenth character in the string of key_of, hence item 15.
  EXPECT_EQ(r.reached, 89);
  EXPECT_EQ(CMDSTA.reply, 15);
  // Link 89 on main-menu item 17 enters the geometric analysis.
  CMDSTA.reply = 17;
  CMDSTA.menu_group = 1;
  // No keys are given: the reply and the group alone must lead link 89 to link 45.
  type_lines({});
  EXPECT_EQ(run_link(89, false).reached, 45);
}

// The key "[" cancels and "]" means done. Cancel goes up one menu, while done goes straight to the
// main menu, as the runs from groups 21, 22 and 54 show.
TEST_F(OperationsMenu, CancelAndDoneLeadToTheMenusAbove) {
  // Surfaces -> Extended Geometry -> main menu.
  LinkRun r = run_menu(52, {"[", "["});
  // Link 89 handles both menus, and the second cancel passes control to link 2 with group 1, where
  // the run stops.
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(CMDSTA.menu_group, 1);
  EXPECT_LT(line_of("Surfaces"), line_of("Extended Geometry"));
  // Conics -> Other Curves (cancel), done there -> main menu.
  r = run_menu(21, {"[", "]"});
  const std::size_t conics = line_of("Conics");
  // The search starts at the line found before, so an earlier mention of the title does not count
  // and the menus have to appear in this order.
  const std::size_t other = line_of("Other Curves", conics);
  EXPECT_LT(other, line_of("CAD Vek Main Menu", other));
  // Identify -> Data Verification; Polygons done -> main menu.
  run_menu(32, {"["});
  EXPECT_TRUE(console_shows("Data Verification"));
  run_menu(22, {"]"});
  EXPECT_TRUE(console_shows("CAD Vek Main Menu"));
  // Drafting done: link 89 hands the main menu back to link 2.
  r = run_menu(54, {"]"});
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(CMDSTA.menu_group, 1);
  // A group outside the tables shows the main menu.
  run_menu(44, {});
  EXPECT_TRUE(console_shows("CAD Vek Main Menu"));
}

// Keys and sub-items part ways at the end of this menu: 7 gives sub 8 and 9 gives sub 10, while 8
// repeats sub 2 of key 2. Keys 2 and 8 differ in pattern_template_mode alone, 0 against 1.
TEST_F(OperationsMenu, PatternManagementShiftsItsLastOptionsAndRoutesCancelAndDone) {
  struct Case {
    std::string key;
    std::int32_t sub, next, template_mode;
  };
  const Case cases[] = {{"1", 1, 34, K}, {"2", 2, 35, 0}, {"3", 3, 2, K},
                        {"7", 8, 34, K}, {"8", 2, 35, 1}, {"9", 10, 2, K}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A 9 is neither of the values a key stores, so it shows whether the word was written.
    SYSMOD.pattern_template_mode = 9;
    const LinkRun r = run_menu(26, {c.key});
    EXPECT_EQ(r.reached, 33);
    EXPECT_EQ(CMDSTA.sub_item, c.sub);
    EXPECT_EQ(CMDSTA.next_link, c.next);
    EXPECT_EQ(SYSMOD.pattern_template_mode, c.template_mode == K ? 9 : c.template_mode);
  }
  run_menu(26, {"["});
  EXPECT_TRUE(console_shows("Drawing/Pattern Management"));
}

TEST_F(OperationsMenu, DrawingManagementItemsEnterLink28WithTheirItems) {
  // The reply is the item up to 5, then jumps: items 6, 7 and 8 give 9, 10 and 11.
  const std::pair<std::string, std::int32_t> cases[] = {{"1", 1}, {"4", 4}, {"5", 5}, {"6", 9}, {"7", 10}, {"8", 11}};
  for (const auto& [key, reply] : cases) {
    SCOPED_TRACE(key);
    const LinkRun r = run_menu(25, {key});
    EXPECT_EQ(r.reached, 28);
    EXPECT_EQ(CMDSTA.reply, reply);
    EXPECT_EQ(CMDSTA.step, 1);
  }
  // Item 3 leaves the pattern of the others: it enters link 29, with its choice in list_kind, and
  // the group stays 25.
  const LinkRun list = run_menu(25, {"3"});
  EXPECT_EQ(list.reached, 29);
  EXPECT_EQ(SYSMOD.list_kind, 3);
  EXPECT_EQ(CMDSTA.menu_group, 25);
}

// ---- the file dialogue ---------------------------------------------------------------

TEST_F(OperationsMenu, NoToTheSaveQuestionShowsDrawingNotSavedAtTheQuitQuestion) {
  // The name is a fixed field of 28 characters filled with blanks, and the copy brings no
  // terminator. A literal used here must therefore hold at least 28 characters. On the console the
  // padding shrinks to one blank before the comma.
  std::memcpy(VIEWST.drawing_name, "PLATE                       ", 28);
  VIEWST.sheet_number = 3;
  // Group 5 opens with the save question, and the answers are used in turn: no to saving, yes to
  // quitting, no to a new drawing.
  const LinkRun r = run_menu(5, {"n", "y", "n"});
  EXPECT_TRUE(console_shows("PLATE , sh 3"));
  EXPECT_TRUE(console_shows("Save Current Drawing?"));
  EXPECT_LT(line_of("Drawing Not Saved"), line_of("Quit Work On Drawing?"));
  EXPECT_TRUE(console_shows("Start A New Drawing?"));
  EXPECT_EQ(r.ended_with, -1);  // quit yes, new drawing no: the run ends
}

TEST_F(OperationsMenu, ViewsChangedWhileACommandKeptControlAreRedrawnOnceTheMenuComesBack) {
  // Notes a repaint as owed before the menu runs; the menu has to settle it before it asks
  // anything.
  owe_screen_repaint();
  // The redraw first, coming back to the menu.
  const LinkRun redraw = run_menu(5, {});
  EXPECT_EQ(redraw.reached, LINK_PASS_R);
  // The redraw is a link of its own, so this word must name the menu, or control would not find
  // its way back to the question.
  EXPECT_EQ(CMDSTA.redraw_return_link, LINK_OPERATIONS_MENU);
  // Paid once: back at the menu, the menu asks its question.
  const LinkRun r = run_menu(5, {"n", "y", "n"});
  EXPECT_NE(r.reached, LINK_PASS_R);
  EXPECT_TRUE(console_shows("Save Current Drawing?"));
}

TEST_F(OperationsMenu, AChangedDrawingIsAskedAboutItsModifications) {
  std::memcpy(VIEWST.drawing_name, "PLATE                       ", 28);
  SYSMOD.drawing_modified = 1;
  const LinkRun r = run_menu(5, {"y"});
  EXPECT_TRUE(console_shows("Save the Drawing Modifications?"));
  // A yes does not save within the menu: link 29 is entered at step 3 to do it.
  EXPECT_EQ(r.reached, 29);
  EXPECT_EQ(CMDSTA.step, 3);
  // Group 24 is the one that deals with the result of the save, as
  // TheSaveResultDecidesTheNextGroup shows, so it must be in place before link 29 takes over.
  EXPECT_EQ(CMDSTA.menu_group, 24);
  EXPECT_EQ(SYSMOD.drawing_modified, 1);  // cleared only once the save has worked
}

// A drawing without a name (one the title-block add-on started) is named
// before link 29 saves it: "Key In Drawing Name" on the console; an empty
// answer saves nothing and goes back to the main menu.
TEST_F(OperationsMenu, ADrawingWithoutANameIsNamedBeforeItIsSaved) {
  // A name counts as missing both when it is all blanks and when it starts with zero characters.
  // The copy takes 28 characters by count, so the zeros in the second literal do not cut it short.
  for (const char* name : {"                            ", "\0\0\0\0                        "}) {
    std::memcpy(VIEWST.drawing_name, name, 28);
    const LinkRun r = run_menu(5, {"y", "PLAN<"});
    EXPECT_TRUE(console_shows("Key In Drawing Name"));
    EXPECT_EQ(r.reached, 29);
    // The length is given because the field has no terminator to stop at.
    EXPECT_EQ(std::string(VIEWST.drawing_name, 4), "PLAN");
    EXPECT_EQ(VIEWST.sheet_number, 0);
    // The run above stored PLAN, so the name is emptied again; otherwise the question would not
    // come up for the second answer.
    std::memcpy(VIEWST.drawing_name, name, 28);
    // A lone "<" is the empty answer.
    const LinkRun none = run_menu(5, {"y", "<"});
    EXPECT_NE(none.reached, 29);
    EXPECT_EQ(CMDSTA.menu_group, 1);
  }
}

TEST_F(OperationsMenu, TheSaveResultDecidesTheNextGroup) {
  // Saved: "Drawing Has Been Saved" at the quit question; a no keeps the drawing.
  SYSMOD.drawing_modified = 1;
  // Group 24 takes the outcome of the save from reply: 2 stands for saved, 1 for failed.
  CMDSTA.reply = 2;
  run_menu(24, {"n"});
  EXPECT_LT(line_of("Drawing Has Been Saved"), line_of("Quit Work On Drawing?"));
  // The mark goes once the save is reported as done, so the drawing no longer counts as changed.
  EXPECT_EQ(SYSMOD.drawing_modified, 0);
  EXPECT_TRUE(console_shows("CAD Vek Main Menu"));

  // Failed: "Cannot Save Drawing", the drawing still marked changed.
  SYSMOD.drawing_modified = 1;
  CMDSTA.reply = 1;
  run_menu(24, {});
  EXPECT_TRUE(console_shows("Cannot Save Drawing"));
  // The mark must outlast a failed save, or the changes would no longer be asked about.
  EXPECT_EQ(SYSMOD.drawing_modified, 1);

  // A released drawing is not saved.
  CMDSTA.drawing_released = 7;
  const LinkRun r = run_menu(5, {"y"});
  EXPECT_NE(r.reached, 29);
  EXPECT_TRUE(console_shows("Cannot Save Released Drawing"));
}

// Both a no and a cancel at the quit question must keep the drawing and not lead on to the
// question about a new one.
TEST_F(OperationsMenu, OnlyAPlainYesQuitsTheDrawing) {
  for (const std::string key : {"n", "["}) {
    SCOPED_TRACE(key);
    // Set for each key, since ANewDrawingRestartsTheFrontEndWithoutItsQuestions shows that leaving
    // the drawing for a new one brings this count to 0.
    ICNTL.open_count = 1;
    run_menu(7, {key});
    EXPECT_EQ(ICNTL.open_count, 1);
    EXPECT_FALSE(console_shows("Start A New Drawing?"));
  }
}

TEST_F(OperationsMenu, ANewDrawingRestartsTheFrontEndWithoutItsQuestions) {
  ICNTL.open_count = 1;
  // Group 7 starts at the quit question, so the first yes quits and the second asks for a new
  // drawing.
  const LinkRun r = run_menu(7, {"y", "y"});
  EXPECT_EQ(r.reached, 0);
  EXPECT_EQ(ICNTL.open_count, 0);
  std::int32_t header[BLOCK_WORDS] = {};
  // The step for the front end is passed on in the first block of the work file, not in a shared
  // word. A failed read ends the test here, as the header would hold nothing but the zeros it was
  // given.
  ASSERT_EQ(read_work_file_blocks(0, BLOCK_WORDS, header), 0);
  // The word numbers count from 1 and the array from 0, hence the minus 1.
  EXPECT_EQ(header[FRONT_END_STEP_WORD - 1], 6);
}

TEST_F(OperationsMenu, AnAutomaticSaveResumesTheInterruptedCommandAtItsStep) {
  AUTOSV.mode = 2;
  AUTOSV.interval = 1.0e9f;  // minutes: the timer must not fire while the questions wait
  // The group is in the upper half and the link in the lower: 16 x 65536 + 15 = 1048591 means link
  // 15 called from group 16.
  AUTOSV.interrupted_command = 16 * 65536 + 15;
  AUTOSV.interrupted_step = 3;
  // One answer is enough, because after an automatic save the dialogue goes back to the command
  // instead of asking about quitting.
  const LinkRun r = run_menu(5, {"n"});
  EXPECT_TRUE(console_shows("Save Current Drawing?"));
  EXPECT_FALSE(console_shows("Quit Work On Drawing?"));
  EXPECT_EQ(r.reached, 15);
  // A command chosen from a menu starts at step 1; the 3 shows that the stored step was used.
  EXPECT_EQ(CMDSTA.step, 3);
  EXPECT_EQ(CMDSTA.menu_group, 16);

  // Save/Quit/New from the main menu replaces the stored command: quit asked.
  AUTOSV.interrupted_command = 16 * 65536 + 15;
  // Key 4 opens the file dialogue from the main menu; the two noes answer the save and the quit
  // question.
  run_menu(1, {"4", "n", "n"});
  EXPECT_TRUE(console_shows("Quit Work On Drawing?"));
}

// Checks the rules as plain functions of their arguments, so it needs neither the fixture nor any
// keys.
TEST(OperationsMenuRules, TheInterruptedCommandResumesOnlyOutsideTheFileDialogue) {
  struct Case {
    std::int32_t mode, group;
    bool resumes;
  };
  // Mode 0 does not resume, while 1 and 2 do, unless the stored group is 5, 6, 7 or 8. Group 9,
  // packed as 9 x 65536 + 15 = 589839, marks the upper edge, where resuming is allowed again.
  const Case cases[] = {{2, 16, true}, {1, 12, true}, {0, 16, false}, {2, 5, false},
                        {2, 6, false}, {2, 7, false}, {2, 8, false},  {2, 9, true}};
  for (const Case& c : cases)
    EXPECT_EQ(resumes_interrupted_command(c.mode, c.group * 65536 + 15), c.resumes) << c.mode << " " << c.group;
  EXPECT_EQ(drawing_and_sheet_line("PLATE                       ", 3), "PLATE , sh 3");
}

}  // namespace
