// The selection command and the pick at the crosshair, run as the links a
// command's selection request reaches, answered with console keys.
// The top view is shown at 10 pixels a unit, model origin at pixel (100,
// 100); the cursor stands at pixel (180, 100), that is at (8, 0).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/select/block_selwrk.h"
#include "engine/select/selection_command.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/block_cache.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/store/word_streams.h"
#include "platform/units/units.h"
#include "tests/engine/prompt/console_typing.h"
#include "tests/engine/select/select_fixture.h"

namespace {

constexpr std::int32_t ASKING = 63;  // the command that states the request
constexpr std::int32_t LINE_BIT = 1 << 2;
constexpr std::int32_t GROUP_BIT = 1 << 15;

struct Result {
  std::int32_t entries = 0;
  std::int32_t key_status = -99;
  std::int32_t reply = -99;
};
Result result;
std::function<void()> request;

// Enters with the request the first time; afterwards keeps what came back.
void asking_command() {
  CMDSTA.link = ASKING;
  if (result.entries++ == 0) request();
  result.key_status = CMDSTA.key_status;
  result.reply = CMDSTA.reply;
  clink(LINK_END);
}

class SelectionCommand : public SelectFixture {
 protected:
  void SetUp() override {
    SelectFixture::SetUp();
    start_selection_request_words();
    CMDSTA.type_mask[0] = LINE_BIT;
    CMDSTA.pick_exclude = 0;
    CMDSTA.repeat_mode = 2;
    CMDSTA.chord_tolerance = 0.001f;
    VIEWST.zoom_ratio = 1;
    SYSMOD.pick_members_only = 0;
    SYSMOD.position_key = 0;
    SYSMOD.pick_preset = 0;
    SYSMOD.pick_resume = 0;
    ATTMOD.grid_snap_mode = 0;
    ATTMOD.implicit_point_mode = 0;
    std::fill(std::begin(CONWRK.int_params), std::end(CONWRK.int_params), 0);
    std::fill(std::begin(CONWRK.head), std::end(CONWRK.head), 0);
    keep_link(ASKING);
    set_link_entry(ASKING, asking_command);
    put_cursor(180, 100);
    units::OpenSpec spec;
    spec.file = (box_.path() / "console.txt").string();
    spec.status = units::Status::Replace;
    EXPECT_EQ(units::open_unit(6, spec), 0);
  }
  void TearDown() override {
    (void)units::close_unit(5);
    EXPECT_EQ(units::close_unit(6), 0);
    reset_console_keys();
    SelectFixture::TearDown();
  }

  std::int32_t line(float x1, float y1, float x2, float y2) {
    return make_entity({TYPE_LINE, {}, {0, 1, x1, y1, 0, x2, y2, 0}});
  }
  void set_colour(std::int32_t id, std::int32_t colour) {
    std::uint32_t* w = header_words(id);
    w[5] = (w[5] & ~0x3Fu) | static_cast<std::uint32_t>(colour);
    mark_page_changed(HEADER_KIND);
  }

  // Runs the asking command on `keys` (one line each) with its request.
  Result ask(const std::vector<std::string>& keys, std::function<void()> r) {
    EXPECT_TRUE(type_console_lines(box_.path() / "keys.txt", keys));
    request = std::move(r);
    result = Result{};
    clink(ASKING);
    return result;
  }
  std::string console() {
    (void)units::close_unit(6);
    std::ifstream in(box_.path() / "console.txt");
    std::stringstream s;
    s << in.rdbuf();
    units::OpenSpec spec;
    spec.file = (box_.path() / "console.txt").string();
    spec.status = units::Status::Replace;
    EXPECT_EQ(units::open_unit(6, spec), 0);
    return s.str();
  }
  // Id-list entry k (from 1): CONWRK word k counted from 0, so head word k
  // up to 9, then integer word k - 10.
  static std::int32_t entry(std::int32_t k) { return k <= 9 ? CONWRK.head[k] : CONWRK.int_params[k - 10]; }

  testsupport::TempDir box_;
};

TEST_F(SelectionCommand, ASinglePickRequestComesBackWithTheId) {
  const std::int32_t a = line(0, 0, 10, 0);
  const Result r = ask({"c"}, [] { ig10(1, 1, 1, 1); });
  EXPECT_EQ(r.entries, 2);
  EXPECT_EQ(r.key_status, -1);
  EXPECT_EQ(r.reply, a);
  EXPECT_TRUE(selected_flag(a));
  EXPECT_EQ(CMDSTA.select_step, 1);
}

TEST_F(SelectionCommand, TheKindSetsTheModesTheMenuShows) {
  struct Case {
    std::int32_t kind;
    std::int32_t options, select_title, unselect_title;
  };
  const Case cases[] = {
      {3, 2, 19, 21}, {-3, 2, 19, 21}, {4, 4, 20, 22}, {7, 4, 20, 22}, {8, 10, 21, 23}, {12, 2, 19, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const Result r = ask({"]"}, [&] { ig10(5, c.kind, 2, 1); });
    EXPECT_EQ(r.key_status, 1);  // done with nothing selected
    EXPECT_EQ(r.reply, 0);
    EXPECT_EQ(selection_menu_options(true), c.options);
    EXPECT_EQ(selection_menu_options(false), c.options);
    EXPECT_EQ(selection_menu_title_count(true), c.select_title);
    EXPECT_EQ(selection_menu_title_count(false), c.unselect_title);
  }
  EXPECT_EQ(std::string(selection_menu_text(true)), "Single*Chain*");
  // One more wanted leaves the menus as they were.
  (void)ask({"]"}, [] { ig10(5, 8, 2, 1); });
  (void)ask({"]"}, [] { ig10(1, 3, 2, 1); });
  EXPECT_EQ(selection_menu_options(true), 10);
  EXPECT_EQ(selection_menu_title_count(true), 21);
}

TEST_F(SelectionCommand, ReverseModeTurnsToTheUnselectList) {
  const std::int32_t a = line(0, 0, 10, 0);
  const std::int32_t b = line(0, 1, 10, 1);
  const std::int32_t c = line(0, 2, 10, 2);
  // All displayed, then Reverse Mode, then All Selected Entities.
  const Result r = ask({"7", "0", "7", "]"}, [] { ig10(50, 8, 2, 1); });
  EXPECT_EQ(r.entries, 2);
  EXPECT_FALSE(selected_flag(a));
  EXPECT_FALSE(selected_flag(b));
  EXPECT_FALSE(selected_flag(c));
  EXPECT_EQ(r.key_status, 1);
  const std::string unselect(selection_menu_text(false));
  EXPECT_EQ(unselect.substr(0, unselect.find("*Inside Fenced")),
            "Single*Chain*Inside Region*Outside Region*Individual Levels*All Of A Color*All Selected Entities");
  // All displayed alone keeps the three, newest first, in the list.
  const Result kept = ask({"7", "]"}, [] { ig10(50, 8, 2, 1); });
  EXPECT_EQ(kept.key_status, -1);
  EXPECT_EQ(kept.reply, 3);
  EXPECT_EQ(std::vector<std::int32_t>({entry(3), entry(4), entry(5)}), std::vector<std::int32_t>({c, b, a}));
}

TEST_F(SelectionCommand, AChainIsConfirmedOrTakenBackWhole) {
  // Three lines joined end to end; the cursor is nearer the first line's
  // end at (10, 0), so the chain grows from there.
  const std::int32_t l1 = line(0, 0, 10, 0);
  const std::int32_t l2 = line(10, 0, 10, 5);
  const std::int32_t l3 = line(10, 5, 0, 5);
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    std::int32_t key_status, reply;
    bool selected;
  };
  const Case cases[] = {
      {"yes", {"c", "c", "1"}, -1, 3, true},
      {"no, then back and done", {"c", "c", "2", "[", "]"}, 1, 0, false},
      // The done key answers a yes/no question Yes, the back key No.
      {"done answers yes", {"c", "c", "]"}, -1, 3, true},
      {"back answers no", {"c", "c", "[", "[", "]"}, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eg01();
    std::fill(std::begin(CONWRK.int_params), std::end(CONWRK.int_params), 0);
    std::fill(std::begin(CONWRK.head), std::end(CONWRK.head), 0);
    const Result r = ask(c.keys, [] { ig10(10, 2, 2, 1); });
    EXPECT_EQ(r.key_status, c.key_status);
    EXPECT_EQ(r.reply, c.reply);
    EXPECT_EQ(selected_flag(l1), c.selected);
    EXPECT_EQ(selected_flag(l2), c.selected);
    EXPECT_EQ(selected_flag(l3), c.selected);
    if (c.selected) {
      EXPECT_EQ(std::vector<std::int32_t>({entry(3), entry(4), entry(5)}), std::vector<std::int32_t>({l1, l2, l3}));
    }
  }
}

TEST_F(SelectionCommand, AClosedOutlineIsChainedOnce) {
  const std::int32_t l1 = line(0, 0, 10, 0);
  const std::int32_t l2 = line(10, 0, 10, 5);
  const std::int32_t l3 = line(10, 5, 0, 5);
  const std::int32_t l4 = line(0, 5, 0, 0);
  const Result r = ask({"c", "c", "1"}, [] { ig10(20, 2, 2, 1); });
  EXPECT_EQ(r.key_status, -1);
  EXPECT_EQ(r.reply, 4);
  EXPECT_EQ(std::vector<std::int32_t>({entry(3), entry(4), entry(5), entry(6), entry(7)}),
            std::vector<std::int32_t>({l1, l2, l3, l4, 0}));
}

TEST_F(SelectionCommand, DoneAtTheDirectionTakesThePickedCurveAlone) {
  const std::int32_t l1 = line(0, 0, 10, 0);
  const std::int32_t l2 = line(10, 0, 10, 5);
  const Result r = ask({"c", "]"}, [] { ig10(20, 2, 2, 1); });
  EXPECT_EQ(r.key_status, -1);
  EXPECT_EQ(r.reply, 1);
  EXPECT_EQ(entry(3), l1);
  EXPECT_TRUE(selected_flag(l1));
  EXPECT_FALSE(selected_flag(l2));
}

TEST_F(SelectionCommand, BackFromAPickEmptiesTheSetAndItsCount) {
  const std::int32_t a = line(0, 0, 10, 0);
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    std::int32_t entries, key_status, reply;
  };
  const Case cases[] = {
      // Single, one pick and done, Single again, back: the set, the count
      // and the id written are gone, so done reports nothing.
      {"with something selected", {"1", "c]", "1", "[", "]"}, 2, 1, 0},
      {"with nothing selected the request is abandoned", {"1", "["}, 2, 0, -99},
      {"back from the menu abandons too", {"["}, 2, 0, -99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eg01();
    std::fill(std::begin(CONWRK.int_params), std::end(CONWRK.int_params), 0);
    std::fill(std::begin(CONWRK.head), std::end(CONWRK.head), 0);
    CMDSTA.reply = -99;
    const Result r = ask(c.keys, [] { ig10(5, 3, 2, 1); });
    EXPECT_EQ(r.entries, c.entries);
    EXPECT_EQ(r.key_status, c.key_status);
    if (c.reply != -99) {
      EXPECT_EQ(r.reply, c.reply);
    }
    EXPECT_FALSE(selected_flag(a));
    EXPECT_EQ(entry(3), 0);
    EXPECT_EQ(ADCOM.select_done, 0);
  }
}

TEST_F(SelectionCommand, PicksFromTheMenuCountTowardsTheRequest) {
  const std::int32_t a = line(0, 0, 10, 0);
  const std::int32_t b = line(0, 0.1f, 10, 0.1f);
  // Single: two picks end the pick loop's run of two.
  const Result r = ask({"1", "cc"}, [] { ig10(2, 3, 2, 1); });
  EXPECT_EQ(r.key_status, -1);
  EXPECT_EQ(r.reply, 2);
  EXPECT_EQ(std::vector<std::int32_t>({entry(3), entry(4)}), std::vector<std::int32_t>({b, a}));
}

TEST_F(SelectionCommand, ALineTakenWhereStringsMayBePickedIsHandedOverByDone) {
  // One entity wanted where 2-D strings may be picked: a line picked goes
  // back to the menu, selected; DONE there hands that line to the command,
  // not nothing and not the other one further off.
  const std::int32_t a = line(0, 0, 10, 0);
  const std::int32_t b = line(0, 5, 10, 5);
  CMDSTA.type_mask[0] = LINE_BIT | 1 << TYPE_2D_STRING;
  CMDSTA.skip_selected = 1;
  const Result r = ask({"c", "]"}, [] { ig10(1, 1, 1, 0); });
  EXPECT_EQ(r.key_status, -1);
  EXPECT_EQ(r.reply, a);
  EXPECT_TRUE(selected_flag(a));
  EXPECT_FALSE(selected_flag(b));
}

TEST_F(SelectionCommand, BackWhereStringsMayBePickedAbandonsTheRequestAndLeavesNothingSelected) {
  // One entity wanted where 2-D strings may be picked: back at the pick
  // abandons the request at once (no menu takes the next keys); back at the
  // menu a line picked brought abandons it too, the line no longer selected.
  const std::int32_t a = line(0, 0, 10, 0);
  struct Case {
    const char* what;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"back at the pick", {"["}},
      {"a line picked, back at the menu", {"c", "["}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eg01();
    CMDSTA.type_mask[0] = LINE_BIT | 1 << TYPE_2D_STRING;
    CMDSTA.skip_selected = 1;
    const Result r = ask(c.keys, [] { ig10(1, 1, 1, 0); });
    EXPECT_EQ(r.key_status, 0);
    EXPECT_FALSE(selected_flag(a));
    EXPECT_EQ(ADCOM.select_done, 0);
  }
}

TEST_F(SelectionCommand, AllOfAColorTakesAGroupByItsSecondMember) {
  const std::int32_t m1 = line(0, 0, 10, 0);
  const std::int32_t m2 = line(0, 1, 10, 1);
  const std::int32_t other = line(0, 3, 10, 3);
  set_colour(m1, 1);
  set_colour(m2, 2);
  set_colour(other, 3);
  const std::int32_t g = make_group({m1, m2});
  CMDSTA.type_mask[0] = LINE_BIT | GROUP_BIT;
  struct Case {
    const char* what;
    std::string colour_key;  // option n is colour n - 1
    std::int32_t reply;
    bool group, other;
  };
  const Case cases[] = {
      {"green (2): the group", "3", 1, true, false},
      {"cyan (3): the line", "4", 1, false, true},
      {"yellow (5): nothing", "6", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eg01();
    std::fill(std::begin(CONWRK.int_params), std::end(CONWRK.int_params), 0);
    std::fill(std::begin(CONWRK.head), std::end(CONWRK.head), 0);
    const Result r = ask({"6", c.colour_key, "]"}, [] { ig10(50, 8, 2, 1); });
    EXPECT_EQ(r.reply, c.reply);
    EXPECT_EQ(selected_flag(g), c.group);
    EXPECT_EQ(selected_flag(other), c.other);
    EXPECT_EQ(entry(3), c.group ? g : c.other ? other : 0);
  }
}

TEST_F(SelectionCommand, AnEmptyDrawingGivesTheNothingFoundMessage) {
  const Result r = ask({"c", "x"}, [] { ig10(1, 1, 1, 1); });
  EXPECT_EQ(r.entries, 2);
  EXPECT_EQ(r.key_status, 1);
  EXPECT_NE(console().find("There Are No Entities Displayed"), std::string::npos) << console();
}

TEST_F(SelectionCommand, IdListEntriesRunFromTheHeadIntoTheIntegerData) {
  // Entry k is CONWRK word k counted from 0: head words 1-9, then the
  // integer data from entry 10 on.
  struct Case {
    std::int32_t k;
    std::int32_t* word;
  };
  const Case cases[] = {
      {1, &CONWRK.head[1]},
      {4, &CONWRK.head[4]},
      {9, &CONWRK.head[9]},
      {10, &CONWRK.int_params[0]},
      {11, &CONWRK.int_params[1]},
      {202, &CONWRK.int_params[192]},
      {4105, &CONWRK.int_params[4095]},
      {4106, nullptr},
      {0, nullptr},
      {-3, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(id_list_entry(c.k), c.word) << c.k;
  // The capacity word ends the list earlier.
  CMDSTA.id_list_capacity = 12;
  EXPECT_EQ(id_list_entry(12), &CONWRK.int_params[2]);
  EXPECT_EQ(id_list_entry(13), nullptr);
  CMDSTA.id_list_capacity = 5120;
  CONWRK.head[4] = 71;
  CONWRK.int_params[4095] = 72;
  EXPECT_EQ(listed_id(3, 1), 71);
  EXPECT_EQ(listed_id(4104, 1), 72);
  EXPECT_EQ(listed_id(4104, 2), 0);  // beyond the list
  EXPECT_EQ(listed_id(3, 0), 0);
  EXPECT_EQ(listed_id(std::numeric_limits<std::int32_t>::max(), 1), 0);
}

TEST_F(SelectionCommand, AListPickPutsItsIdsInTheEntriesAfterTheOffset) {
  // Two lines cross under the cursor at (8, 0): the first pick takes the
  // nearer one, the second passes over it and takes the other.
  const std::int32_t a = line(0, 0, 10, 0);
  const std::int32_t b = line(8.3f, -5, 8.3f, 5);
  struct Case {
    std::int32_t offset;
    std::int32_t first, second;  // the entries' indexes
  };
  const Case cases[] = {{3, 4, 5}, {8, 9, 10}, {201, 202, 203}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    eg01();
    std::fill(std::begin(CONWRK.int_params), std::end(CONWRK.int_params), 0);
    std::fill(std::begin(CONWRK.head), std::end(CONWRK.head), 0);
    const Result r = ask({"cc"}, [&] { ig10(2, 1, c.offset, 1); });
    EXPECT_EQ(r.key_status, -1);
    EXPECT_EQ(r.reply, 2);
    EXPECT_EQ(entry(c.first), a);
    EXPECT_EQ(entry(c.second), b);
    EXPECT_EQ(entry(c.offset), 0);  // nothing before the first entry
    EXPECT_EQ(entry(c.second + 1), 0);
  }
}

TEST_F(SelectionCommand, ARequestWithListOffsetZeroWritesItsIdsToTheSelectionStream) {
  const std::int32_t a = line(0, 0, 10, 0);
  const std::int32_t b = line(0, 3, 10, 3);
  ASSERT_GT(CMDSTA.work_area_start[0], 0);
  // The stream area holds words of an earlier request.
  std::int32_t stale[128] = {};
  std::fill(std::begin(stale), std::end(stale), 77);
  ASSERT_EQ(write_work_blocks(CMDSTA.work_area_start[0], 128, stale), 0);
  // All Displayed walks from the newest entity back.
  const Result r = ask({"7", "]"}, [] { ig10(50, 8, 0, 1); });
  EXPECT_EQ(r.key_status, -1);
  ASSERT_EQ(r.reply, 2);
  std::int32_t buffer[128] = {128};
  std::int32_t block = CMDSTA.work_area_start[0];
  ASSERT_EQ(read_block_stream(0, block, buffer, nullptr), 0);
  std::int32_t ids[2] = {0, 0};
  std::int32_t n = 2;
  ASSERT_EQ(read_block_stream(1, n, buffer, ids), 0);
  EXPECT_EQ(ids[0], b);
  EXPECT_EQ(ids[1], a);
  // Nothing went to the id list.
  EXPECT_EQ(entry(1), 0);
}

TEST_F(SelectionCommand, TheAskingCommandFindsItsItemAndSubStepAsItLeftThem) {
  line(0, 0, 10, 0);
  line(0, 3, 10, 3);
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    std::function<void()> request;
  };
  const Case cases[] = {
      {"a single pick", {"c"}, [] { ig10(1, 1, 1, 1); }},
      {"Single from the menu, two picks", {"1", "cc"}, [] { ig10(2, 3, 2, 1); }},
      {"All Displayed", {"7", "]"}, [] { ig10(50, 8, 2, 1); }},
      {"back at the menu", {"["}, [] { ig10(5, 8, 2, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eg01();
    CMDSTA.sub_item = 2;
    CMDSTA.drafting_kind = 7;
    const Result r = ask(c.keys, c.request);
    EXPECT_EQ(r.entries, 2);
    EXPECT_EQ(CMDSTA.sub_item, 2);
    EXPECT_EQ(CMDSTA.drafting_kind, 7);
  }
}

}  // namespace
