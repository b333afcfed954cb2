// The input wait: answers, the keys that leave the running command, the undo
// step marker, key strings and the tablet menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/display/block_scrwin.h"
#include "engine/display/input_wait.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/link_dispatch.h"
#include "engine/files/tablet_cells.h"
#include "engine/prompt/key_strings.h"
#include "engine/store/edit_journal.h"
#include "engine/window/layer_messages.h"
#include "engine/window/window_services.h"
#include "platform/units/units.h"
#include "tests/engine/prompt/prompt_fixture.h"

namespace {

constexpr std::int32_t NO_LINK = -100;

// Keys the reader gives, and how often it was asked.
std::deque<std::int32_t> reader_keys;
int reader_calls = 0;
std::int32_t scripted_key() {
  ++reader_calls;
  if (reader_keys.empty()) transfer_to_link(LINK_END);
  const std::int32_t k = reader_keys.front();
  reader_keys.pop_front();
  return k;
}

// What one wait gave.
struct Answer {
  std::int32_t kind = -1, answer = -1, key_status = -9;
  std::int32_t link = NO_LINK;  // the link the wait left for instead
};

// The command under test: its link word and the flags of each wait.
std::int32_t command_link = 5;
std::int32_t wait_flags = 2;
int waits_wanted = 1;
std::vector<Answer> answers;

void command_entry() {
  CMDSTA.link = command_link;
  for (int k = 0; k < waits_wanted; ++k) {
    Answer a;
    CMDSTA.input_mask = wait_flags;
    gru03(a.kind, a.answer);
    a.key_status = CMDSTA.key_status;
    answers.push_back(a);
  }
  transfer_to_link(LINK_END);
}

// Every link a key can leave for notes itself and ends the run.
template <std::int32_t N>
void left_for() {
  Answer a;
  a.link = N;
  answers.push_back(a);
  transfer_to_link(LINK_END);
}

constexpr std::int32_t COMMAND = 1;
const std::int32_t watched_links[] = {2, 3, 9, 82, 84, 111, 144, 196};

class InputWaitTest : public PromptFixture {
 protected:
  void SetUp() override {
    PromptFixture::SetUp();
    ENTHDR = EnthdrBlock{};
    DSPSTA = DspstaBlock{};
    reset_wait_sources();
    reader_keys.clear();
    reader_calls = 0;
    answers.clear();
    command_link = 5;
    wait_flags = 2;
    waits_wanted = 1;
    CMDSTA.repeat_mode = 2;
    set_wait_event_source(scripted_key);
    set_layer_box_handler([](LayerBox, std::string_view, std::string_view) { return LayerAnswer{}; });
    for (std::int32_t n : watched_links) saved_.push_back(link_entry(n));
    saved_.push_back(link_entry(COMMAND));
    set_link_entry(2, left_for<2>);
    set_link_entry(3, left_for<3>);
    set_link_entry(9, left_for<9>);
    set_link_entry(82, left_for<82>);
    set_link_entry(84, left_for<84>);
    set_link_entry(111, left_for<111>);
    set_link_entry(144, left_for<144>);
    set_link_entry(196, left_for<196>);
    set_link_entry(COMMAND, command_entry);
  }
  void TearDown() override {
    for (std::size_t k = 0; k < std::size(watched_links); ++k) set_link_entry(watched_links[k], saved_[k]);
    set_link_entry(COMMAND, saved_.back());
    set_wait_event_source(nullptr);
    set_layer_box_handler({});
    PromptFixture::TearDown();
  }

  // Runs the command with these keys; the answers of its waits.
  std::vector<Answer> run(std::vector<std::int32_t> keys) {
    reader_keys.assign(keys.begin(), keys.end());
    std::int32_t link = COMMAND;
    clink(link);
    return answers;
  }

 private:
  std::vector<LinkEntry> saved_;
};

struct KeyCase {
  const char* what;
  std::int32_t key, flags, link;
  Answer expected;
};

TEST_F(InputWaitTest, EachKeyGivesItsAnswerOrLeavesForItsLink) {
  const KeyCase cases[] = {
      {"back", '[', 2, 5, {0, 2, 0}},
      {"back even with hot keys off", '[', 0x102, 5, {0, 2, 0}},
      {"done", ']', 0, 5, {0, 1, 1}},
      {"Enter is done", 13, 0x002, 5, {0, 1, 1}},
      {"Enter is a character in text key-in", 13, 0x102, 5, {2, 13, -1}},
      {"yes", 'y', 1, 5, {1, 1, -1}},
      {"no", 'N', 3, 5, {1, 2, -1}},
      {"Y without the yes/no flag is a character", 'Y', 2, 5, {2, 'Y', -1}},
      {"a plain character", 'x', 2, 5, {2, 'x', -1}},
      {"Esc answers as back's character", 27, 2, 5, {2, '[', -1}},
      {"Esc at a pick is back, not a pick at the cursor", 27, 4, 5, {0, 2, 0}},
      {"Esc at a pick that takes characters too is back's character", 27, 6, 5, {2, '[', -1}},
      {"Ctrl-] answers as done's character", 29, 2, 5, {2, ']', -1}},
      {"Ctrl-_ with hot keys off answers '?'", 31, 0x102, 5, {2, '?', -1}},
      {"R with hot keys off is a character", 'R', 0x102, 5, {2, 'R', -1}},
      {"F with hot keys off is a character", 'F', 0x102, 5, {2, 'F', -1}},
      {"z with hot keys off is a character", 'z', 0x102, 5, {2, 'z', -1}},
      {"a group key outside a command is a character", 6, 2, 0, {2, 6, -1}},
      {"R outside a command is a character", 'R', 2, 0, {2, 'R', -1}},
      {"Ctrl-F leaves for the operations menu", 6, 2, 5, {.link = 2}},
      {"Ctrl-F works with hot keys off", 6, 0x102, 5, {.link = 2}},
      {"F leaves for the operations menu", 'f', 2, 5, {.link = 2}},
      {"Ctrl-L", 12, 2, 5, {.link = 2}},
      {"Ctrl-D leaves for the delete menu", 4, 2, 5, {.link = 3}},
      {"Ctrl-Z zooms with hot keys off", 26, 0x102, 5, {.link = 9}},
      {"z zooms", 'z', 2, 5, {.link = 9}},
      {"D zooms", 'd', 2, 5, {.link = 9}},
      {"D does not zoom in the zoom command", 'd', 2, 9, {2, 'd', -1}},
      {"Ctrl-X does not zoom in the shading command", 24, 2, 81, {2, 24, -1}},
      {"u undoes", 'u', 2, 5, {.link = 111}},
      {"Ctrl-U redoes", 21, 2, 5, {.link = 196}},
      {"Ctrl-Y", 25, 2, 5, {.link = 144}},
      {"Ctrl-Y in link 144 is a character", 25, 2, 144, {2, 25, -1}},
      {"key 150", 150, 0x102, 5, {.link = 2}},
      {"R repaints through the redraw pass", 'R', 2, 5, {.link = 82}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    answers.clear();
    reset_wait_sources();
    CMDSTA.redraw_request = 0;
    CMDSTA.previous_link = 0;
    command_link = c.link;
    wait_flags = c.flags;
    const std::vector<Answer> got = run({c.key});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].link, c.expected.link);
    if (c.expected.link == NO_LINK) {
      EXPECT_EQ(got[0].kind, c.expected.kind);
      EXPECT_EQ(got[0].answer, c.expected.answer);
      EXPECT_EQ(got[0].key_status, c.expected.key_status);
    }
  }
}

TEST_F(InputWaitTest, GroupKeysChooseTheirGroupAndClearTheCommandState) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{6, 1},  {'F', 1}, {16, 12}, {12, 13},
                                                         {1, 14}, {19, 2},  {20, 28}};
  for (auto [key, group] : cases) {
    SCOPED_TRACE(key);
    answers.clear();
    CMDSTA.menu_group = 0;
    CMDSTA.previous_link = 77;
    CMDSTA.text_entry_active = 1;
    DSPSTA.redraw_all = 0;
    const std::vector<Answer> got = run({key});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].link, 2);
    EXPECT_EQ(CMDSTA.menu_group, group);
    EXPECT_EQ(CMDSTA.previous_link, 2);
    EXPECT_EQ(CMDSTA.text_entry_active, 0);
    EXPECT_EQ(DSPSTA.redraw_all, 1);
    EXPECT_EQ(CMDSTA.input_mask, 0);
  }
  EXPECT_EQ(CMDSTA.sub_item, 1);  // Ctrl-T, the drafting group
  EXPECT_EQ(CMDSTA.drafting_kind, 1);
}

TEST_F(InputWaitTest, CtrlDHandsTheItemOnAndUndoKeepsThePreviousLink) {
  CMDSTA.sub_item = 3;
  CMDSTA.previous_link = 77;
  run({4});
  EXPECT_EQ(CMDSTA.reply, 3);
  EXPECT_EQ(CMDSTA.sub_item, 5);
  EXPECT_EQ(CMDSTA.previous_link, 2);
  answers.clear();
  CMDSTA.previous_link = 77;
  run({'U'});
  EXPECT_EQ(CMDSTA.previous_link, 77);
}

TEST_F(InputWaitTest, ZoomKeysSetTheZoomModeAndCtrlXThePosition) {
  VIEWST.screen_min[0] = VIEWST.screen_min[1] = 0;
  VIEWST.screen_max[0] = VIEWST.screen_max[1] = 1000;
  EVTREC.x = 40;
  EVTREC.y = 100;  // window y: engine y is 600 - 100
  run({24});
  EXPECT_EQ(CMDSTA.zoom_mode, 1);
  EXPECT_EQ(CMDSTA.cursor_pixel[0], 40);
  EXPECT_EQ(CMDSTA.cursor_pixel[1], 500);
  answers.clear();
  run({'D'});
  EXPECT_EQ(CMDSTA.zoom_mode, 2);
}

TEST_F(InputWaitTest, RefusedKeysRingTheBellAndTheWaitGoesOn) {
  struct Case {
    const char* what;
    std::int32_t key, flags, selection;
  };
  const Case cases[] = {
      {"R with hot keys off and no character answer", 'R', 0x100, 0},
      {"a character nobody asked for", 'x', 0, 0},
      {"undo while entities are selected", 'u', 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers.clear();
    wait_flags = c.flags;
    ENTHDR.adcom_selection_count = c.selection;
    const std::int32_t before = bells_rung();
    const std::vector<Answer> got = run({c.key, ']'});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].key_status, 1);  // the done key after it
    EXPECT_EQ(bells_rung(), before + 1);
  }
}

TEST(WaitKeyDecisions, HelpKeysOpenHelpEvenWhenACharacterIsWanted) {
  struct Case {
    std::int32_t key, flags;
    WaitAction action;
  };
  const Case cases[] = {
      {'?', 2, WaitAction::HELP},         {'?', 0x102, WaitAction::HELP},         {31, 2, WaitAction::HELP},
      {31, 0x102, WaitAction::CHARACTER}, {15, 0x102, WaitAction::SYSTEM_MODALS}, {10, 2, WaitAction::DRAFTING_MODALS},
      {7, 2, WaitAction::GRID},           {7, 0x102, WaitAction::CHARACTER},
  };
  for (const Case& c : cases) {
    WaitContext context{};
    context.flags = c.flags;
    context.link = 5;
    context.repeat_mode = 2;
    EXPECT_EQ(classify_wait_key(c.key, context).action, c.action) << c.key << " " << c.flags;
  }
  // In repeat mode 3 every key is a character, back and done too.
  WaitContext repeat3{};
  repeat3.flags = 2;
  repeat3.link = 5;
  repeat3.repeat_mode = 3;
  EXPECT_EQ(classify_wait_key('[', repeat3).action, WaitAction::CHARACTER);
  EXPECT_EQ(classify_wait_key(6, repeat3).action, WaitAction::CHARACTER);
}

TEST_F(InputWaitTest, TheListSwitchWaitsAgainOrReturns) {
  answers.clear();
  CMDSTA.menu_list_mode = 1;
  const std::vector<Answer> waited = run({'m', 'x'});
  ASSERT_EQ(waited.size(), 1u);
  EXPECT_EQ(waited[0].answer, 'x');
  EXPECT_EQ(CMDSTA.menu_list_mode, 0);

  answers.clear();
  wait_flags = 0x80 | 2;
  const std::vector<Answer> returned = run({'M'});
  ASSERT_EQ(returned.size(), 1u);
  EXPECT_EQ(returned[0].kind, 0);
  EXPECT_EQ(returned[0].key_status, -1);
  EXPECT_EQ(CMDSTA.menu_list_mode, 1);
}

TEST_F(InputWaitTest, PositionWaitsAnswerWithPickKeysAndFilterLetters) {
  wait_flags = 4 | 2;
  struct Case {
    const char* what;
    std::int32_t key, position_mode, type_mask0, type_mask2;
    std::int32_t kind;  // -1: refused, then ']'
    std::int32_t mask0_after, mask2_after;
  };
  const Case cases[] = {
      {"c in position mode 1", 'c', 1, 0xFFFF, 0, 3, 0xFFFF, 0},
      {"c in any position wait", 'C', 0, 0xFFFF, 0, 3, 0xFFFF, 0},
      {"Ctrl-] in a position wait", 29, 0, 0xFFFF, 0, 3, 0xFFFF, 0},
      {"P with points allowed", 'P', 0, 0xFFFF, 0xFFFF, 3, 2, 0},
      {"P with only lines allowed", 'P', 0, 0x4, 0, -1, 0x4, 0},
      {"L with lines allowed", 'l', 0, 0x6, 0, 3, 4, 0},
      {"T for text", 'T', 0, 0x6, 0xFFFF, 3, 0, 0xF3F},
      {"I with points allowed", 'I', 0, 0x6, 0, 3, 2, 0},
      {"I with points not allowed", 'i', 0, 0x4, 0, -1, 0x4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers.clear();
    CMDSTA.position_mode = c.position_mode;
    CMDSTA.type_mask[0] = c.type_mask0;
    CMDSTA.type_mask[2] = c.type_mask2;
    ICNTL.selection_mode = 0;
    const std::int32_t before = bells_rung();
    const std::vector<Answer> got = run({c.key, ']'});
    ASSERT_EQ(got.size(), 1u);
    if (c.kind < 0) {
      EXPECT_EQ(got[0].key_status, 1);
      EXPECT_EQ(bells_rung(), before + 1);
    } else {
      EXPECT_EQ(got[0].kind, c.kind);
      EXPECT_EQ(got[0].answer, c.key);
    }
    EXPECT_EQ(CMDSTA.type_mask[0], c.mask0_after);
    EXPECT_EQ(CMDSTA.type_mask[2], c.mask2_after);
  }
}

TEST_F(InputWaitTest, TwoWaitsWithoutJournalWritesLeaveOneStepMarker) {
  ASSERT_EQ(start_undo_journal(), 0);
  waits_wanted = 2;
  run({'a', 'b'});
  ASSERT_EQ(units::rewind_unit(UNDO_HEADER_UNIT), 0);
  std::vector<std::vector<std::uint8_t>> records;
  std::vector<std::uint8_t> r;
  while (units::read_record(UNDO_HEADER_UNIT, r) == 0) records.push_back(r);
  ASSERT_EQ(records.size(), 2u);  // the start mark and one step mark
  std::int32_t word = -1;
  ASSERT_EQ(records[1].size(), sizeof word);
  std::memcpy(&word, records[1].data(), sizeof word);
  EXPECT_EQ(word, 0);
  for (int unit : {UNDO_HEADER_UNIT, UNDO_INT_UNIT, UNDO_REAL_UNIT}) EXPECT_EQ(units::close_unit(unit, true), 0);
}

TEST_F(InputWaitTest, KeyStringsPlayOneKeyAWait) {
  struct Case {
    const char* what;
    const char* text;
    bool menu_box;
    std::vector<std::int32_t> keys;
  };
  const Case cases[] = {
      {"a control letter first and Enter", "|Lab<", false, {12, 'a', 'b', 13}},
      {"a bar later stays a bar", "a|Lb", false, {'a', '|', 'L', 'b'}},
      {"a menu box's keys", "xy", true, {'x', 'y'}},
  };
  command_link = 0;  // group keys are characters outside a command
  wait_flags = 0x102;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers.clear();
    reset_wait_sources();
    reader_calls = 0;
    const std::string text = c.text;
    if (c.menu_box) {
      key_strings.menu_box_clicked = 2;
      key_strings.menu_box_keys[1].count = static_cast<std::int32_t>(text.size());
      std::copy(text.begin(), text.end(), key_strings.menu_box_keys[1].text);
    } else {
      key_strings.function_key_played = 3;
      key_strings.key_definitions[2].count = static_cast<std::int32_t>(text.size());
      std::copy(text.begin(), text.end(), key_strings.key_definitions[2].text);
    }
    waits_wanted = static_cast<int>(c.keys.size());
    CMDSTA.menu_list_mode = 1;
    const std::vector<Answer> got = run({131});
    ASSERT_EQ(got.size(), c.keys.size());
    for (std::size_t k = 0; k < c.keys.size(); ++k) EXPECT_EQ(got[k].answer, c.keys[k]) << k;
    EXPECT_EQ(reader_calls, 1);  // only the key that started the string
    EXPECT_EQ(CMDSTA.menu_list_mode, 1);  // back once the string ended
    EXPECT_EQ(key_strings.function_key_played, 0);
    EXPECT_EQ(key_strings.menu_box_clicked, 0);
  }
}

// A tablet definition of one row of 12 cells whose strings fill the first
// block of the tablet file to its last byte.
class TabletMenuTest : public InputWaitTest {
 protected:
  void SetUp() override {
    InputWaitTest::SetUp();
    std::string text = " 112\n\n\n";
    auto cell = [&](const std::string& keys) { text += std::string(10, ' ') + keys + "\n"; };
    for (int k = 0; k < 8; ++k) cell(std::string(60, 'a'));  // bytes 1-480
    cell(std::string(31, 'b'));  // bytes 481-511
    cell("Q");  // byte 512
    cell("~x~");  // block 2
    cell("7");
    const auto file = std::filesystem::temp_directory_path() / ("tablet_" + std::to_string(::getpid()) + ".tab");
    testsupport::write_file(file, text);
    units::OpenSpec spec;
    spec.file = file.string();
    spec.status = units::Status::Old;
    spec.read_only = true;
    ASSERT_EQ(units::open_unit(21, spec), 0);
    std::int32_t position[2] = {0, 0}, status = 1;
    read_cell_list_file(position, status);
    ASSERT_EQ(units::close_unit(21), 0);
    std::filesystem::remove(file);
    ASSERT_EQ(status, 0);
    tablet_cell_table.in_use = 1;
    for (float& m : tablet_cell_table.mapping) m = 0.0f;  // axes square to the tablet
    const float bounds[4] = {0.0f, 120.0f, 0.0f, 10.0f};
    std::copy(std::begin(bounds), std::end(bounds), TABMNU.bounds);
  }
  void TearDown() override {
    tablet_cell_table.in_use = 0;
    InputWaitTest::TearDown();
  }
};

TEST_F(TabletMenuTest, CellsAreFoundByRowAndColumn) {
  const float square[4] = {0, 0, 0, 0};
  const float bounds[4] = {0, 120, 0, 30};
  struct Case {
    std::int32_t x, y, row, column;
  };
  const Case cases[] = {
      {0, 0, 1, 1},      {9, 9, 1, 1},     {10, 10, 2, 2},  {119, 29, 3, 12},
      {500, 500, 3, 12}, {-50, -50, 1, 1}, {95, 15, 2, 10},
  };
  for (const Case& c : cases) {
    const TabletCellPosition p = tablet_cell_at(c.x, c.y, square, bounds, 3, 12);
    EXPECT_EQ(p.row, c.row) << c.x << "," << c.y;
    EXPECT_EQ(p.column, c.column) << c.x << "," << c.y;
  }
  // Degenerate bounds or axes give no cell, and nothing divides by zero.
  const float flat[4] = {0, 0, 0, 30};
  EXPECT_EQ(tablet_cell_at(5, 5, square, flat, 3, 12).row, 0);
  const float crossed[4] = {1, 0, 1, 0};
  EXPECT_EQ(tablet_cell_at(5, 5, crossed, bounds, 3, 12).row, 0);
}

TEST_F(TabletMenuTest, TheLastByteOfABlockAndTheNextBlockPlay) {
  struct Case {
    std::int32_t x;
    std::vector<std::int32_t> keys;
  };
  const Case cases[] = {
      {95, {'Q'}},  // cell 10: byte 512 of block 1
      {105, {8, 'x', '~'}},  // cell 11: block 2; only a leading '~' is backspace
      {115, {'7'}},
      {85, {'b', 'b', 'b'}},  // cell 9, its first three keys
  };
  command_link = 0;
  wait_flags = 0x102;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    answers.clear();
    reset_wait_sources();
    reader_calls = 0;
    SCRWIN.tablet_x = c.x;
    SCRWIN.tablet_y = 5;
    CMDSTA.menu_list_mode = 1;
    waits_wanted = static_cast<int>(c.keys.size());
    const std::vector<Answer> got = run({130});
    ASSERT_EQ(got.size(), c.keys.size());
    for (std::size_t k = 0; k < c.keys.size(); ++k) EXPECT_EQ(got[k].answer, c.keys[k]) << k;
    EXPECT_EQ(reader_calls, 1);
  }
  EXPECT_EQ(TABMNU.playing, 1);  // cell 9 still has keys to play
  EXPECT_EQ(CMDSTA.menu_list_mode, 0);
}

}  // namespace
