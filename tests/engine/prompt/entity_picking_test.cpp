// The pick loop and the selection request: picks, back, done, lists in the
// construction work area, take-out mode, implicit points and their slots,
// and where a request hands control.
// Three horizontal lines of the top view lie at y 0, 1 and 2 (pixel rows
// 100, 110 and 120); the cursor stands at pixel (150, 100), on the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/console_keys.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"
#include "tests/engine/select/select_fixture.h"
#include "tests/support/run_program.h"

namespace {

constexpr std::int32_t LINE_BIT = 1 << 2;
constexpr std::int32_t POINT_BIT = 1 << 1;

// What the pick command saw when ig09 returned.
struct PickEnd {
  std::int32_t reply = -99;
  std::int32_t key_status = -99;
  std::int32_t pick_missed = -99;
  std::int32_t pick_pending = -99;
};
PickEnd pick_end;
std::int32_t pick_list = 0;
std::vector<std::int32_t> links_entered;

// The crosshair pick as the selection links run it: ig09, then the end.
void pick_command() {
  CMDSTA.link = LINK_PICK_AT_CROSSHAIR;
  Prompt36 prompt("Select Line");
  ig09(prompt, pick_list);
  pick_end = {CMDSTA.reply, CMDSTA.key_status, CMDSTA.pick_missed, CMDSTA.pick_pending};
  clink(LINK_END);
}

// The display pass of a new point goes straight back to the command.
void point_pass() { transfer_to_link(CMDSTA.return_link); }

template <int N>
void note_link() {
  links_entered.push_back(N);
  clink(LINK_END);
}

class EntityPicking : public SelectFixture {
 protected:
  void SetUp() override {
    SelectFixture::SetUp();
    ICNTL.no_display = 1;
    build_prompt_layout(7, 9);
    eg02(0);
    CMDSTA.type_mask[0] = LINE_BIT;
    CMDSTA.skip_selected = 1;  // repeated picks at one place take the next line
    CMDSTA.pick_exclude = 0;
    CMDSTA.modal_bits = 0;
    CMDSTA.previous_link = 0;
    CMDSTA.sub_item = 0;
    CMDSTA.witness_extension = 0;
    CMDSTA.repeat_mode = 2;
    CMDSTA.display_mode = 0;
    SYSMOD.pick_members_only = 0;
    SYSMOD.position_key = 0;
    SYSMOD.pick_preset = 0;
    SYSMOD.pick_resume = 0;
    ATTMOD.grid_snap_mode = 0;
    ATTMOD.implicit_point_mode = 0;
    ICNTL.batch_state = 0;
    ICNTL.prompt_area_erased = 0;
    DSPSTA.walk_all = 0;
    implicit_point_slots = ImplicitPointSlots{};
    for (const std::int32_t n : {LINK_SELECT_ENTITIES, LINK_PICK_AT_CROSSHAIR, LINK_PASS_R}) keep_link(n);
    set_link_entry(LINK_PICK_AT_CROSSHAIR, pick_command);
    set_link_entry(LINK_PASS_R, point_pass);
    a_ = line(0);
    b_ = line(1);
    c_ = line(2);
    put_cursor(150, 100);
    reset_console_keys();
    // What the console shows goes to a file.
    units::OpenSpec spec;
    spec.file = (box_.path() / "console.txt").string();
    spec.status = units::Status::Replace;
    EXPECT_EQ(units::open_unit(6, spec), 0);
  }
  void TearDown() override {
    EXPECT_EQ(units::close_unit(5), 0);
    EXPECT_EQ(units::close_unit(6), 0);
    reset_console_keys();
    SelectFixture::TearDown();
  }

  std::int32_t line(float y) { return make_entity({TYPE_LINE, {}, {0, 1, 0, y, 0, 10, y, 0}}); }

  void type(const std::string& keys) {
    reset_console_keys();
    const auto file = box_.path() / "keys.txt";
    testsupport::write_file(file, keys + "\n");
    units::OpenSpec spec;
    spec.file = file.string();
    spec.status = units::Status::Old;
    spec.read_only = true;
    ASSERT_EQ(units::open_unit(5, spec), 0);
  }

  // Runs the pick command on `keys` with list spec `list`.
  PickEnd run_pick(const std::string& keys, std::int32_t list) {
    type(keys);
    pick_list = list;
    pick_end = PickEnd{};
    clink(LINK_PICK_AT_CROSSHAIR);
    return pick_end;
  }

  std::int32_t a_ = 0, b_ = 0, c_ = 0;

 private:
  testsupport::TempDir box_;
};

TEST_F(EntityPicking, PicksBackAndDoneEndThePickSequence) {
  struct Case {
    const char* what;
    std::string keys;
    std::int32_t list;
    std::int32_t reply, key_status;
    std::vector<bool> selected;  // the three lines afterwards
  };
  const Case cases[] = {
      {"list 0: the first pick gives its id", "c", 0, -1, -1, {true, false, false}},
      {"list -3: the third pick ends it", "ccc", -3, 3, -1, {true, true, true}},
      {"list -3: done after one pick", "c]", -3, 1, 1, {true, false, false}},
      {"back after two picks takes the second out", "cc[]", -3, 1, 1, {true, false, false}},
      {"a second back ends the sequence", "cc[[", -3, 1, 0, {true, false, false}},
      {"back with nothing picked", "[", -3, 0, 0, {false, false, false}},
      {"keys other than the special ones pick", "qc", -2, 2, -1, {true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eg01();
    CMDSTA.type_mask[0] = LINE_BIT;
    const PickEnd end = run_pick(c.keys, c.list);
    EXPECT_EQ(end.reply, c.reply == -1 ? a_ : c.reply);
    EXPECT_EQ(end.key_status, c.key_status);
    EXPECT_EQ(selected_flag(a_), c.selected[0]);
    EXPECT_EQ(selected_flag(b_), c.selected[1]);
    EXPECT_EQ(selected_flag(c_), c.selected[2]);
    EXPECT_EQ(CMDSTA.pick_count, 0);
    EXPECT_EQ(CMDSTA.pick_max, 0);
    EXPECT_EQ(CMDSTA.pick_id, 0);
    EXPECT_EQ(CMDSTA.type_mask[0], LINE_BIT);
    EXPECT_EQ(CMDSTA.option_word, 0);
  }
}

TEST_F(EntityPicking, APickThatFindsNothingEndsWithTheMissWords) {
  CMDSTA.type_mask[0] = POINT_BIT;  // there are no points
  const PickEnd end = run_pick("c", -3);
  EXPECT_EQ(end.reply, 0);
  EXPECT_EQ(end.pick_missed, 1);
  EXPECT_EQ(end.pick_pending, 1);
}

TEST_F(EntityPicking, AFilterThatAdmitsNothingDoesNotStart) {
  CMDSTA.type_mask[0] = 0;
  const PickEnd end = run_pick("c", -3);
  EXPECT_EQ(end.reply, -2);
  EXPECT_EQ(end.key_status, 0);
  EXPECT_FALSE(selected_flag(a_));
}

TEST_F(EntityPicking, IdsGoIntoTheWorkAreaListInPickOrder) {
  // CONWRK word 11 is the first integer data word; it holds the limit.
  CONWRK.int_params[0] = 2;
  CONWRK.int_params[2] = 555;
  const PickEnd end = run_pick("ccc", 11);
  EXPECT_EQ(end.reply, 2);
  EXPECT_EQ(CONWRK.int_params[0], a_);
  EXPECT_EQ(CONWRK.int_params[1], b_);
  EXPECT_EQ(CONWRK.int_params[2], 555);
  // Word 3 of the head.
  CONWRK.head[2] = 1;
  const PickEnd one = run_pick("c", 3);
  EXPECT_EQ(one.reply, 1);
  EXPECT_EQ(CONWRK.head[2], c_);
}

TEST_F(EntityPicking, TakeOutModeCompactsTheStoredIds) {
  struct Case {
    const char* what;
    std::int32_t cursor_y;
    std::vector<std::int32_t> list_after;  // indexes of a, b, c left
    std::int32_t count;
  };
  const Case cases[] = {
      {"the first of three", 100, {1, 2}, 2},
      {"the middle one", 110, {0, 2}, 2},
      {"the last one", 120, {0, 1}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int32_t ids[3] = {a_, b_, c_};
    for (const std::int32_t id : ids) eg07(id, 1);
    std::copy(ids, ids + 3, CONWRK.int_params);
    ICNTL.select_mode = 0;
    CMDSTA.pick_count = 3;
    CMDSTA.pick_max = 5;
    CMDSTA.skip_selected = 0;
    put_cursor(150, c.cursor_y);
    const PickEnd end = run_pick("c]", 11);
    EXPECT_EQ(end.reply, c.count);
    for (std::size_t k = 0; k < c.list_after.size(); ++k) EXPECT_EQ(CONWRK.int_params[k], ids[c.list_after[k]]) << k;
    const std::int32_t taken = ids[3 - c.list_after[0] - c.list_after[1]];
    EXPECT_FALSE(selected_flag(taken));
    eg01();
  }
}

TEST_F(EntityPicking, TakingOutAnEntityTheListDoesNotHoldKeepsTheList) {
  for (const std::int32_t id : {a_, b_, c_}) eg07(id, 1);
  CONWRK.int_params[0] = a_;
  CONWRK.int_params[1] = b_;
  ICNTL.select_mode = 0;
  CMDSTA.pick_count = 2;
  CMDSTA.pick_max = 5;
  CMDSTA.skip_selected = 0;
  put_cursor(150, 120);  // on the third line
  const PickEnd end = run_pick("c]", 11);
  EXPECT_EQ(end.reply, 2);
  EXPECT_EQ(CONWRK.int_params[0], a_);
  EXPECT_EQ(CONWRK.int_params[1], b_);
  EXPECT_FALSE(selected_flag(c_));
}

TEST_F(EntityPicking, XMakesAPointOnTheWorkPlaneUnlessItIsSeenEdgeOn) {
  CMDSTA.type_mask[0] = LINE_BIT | POINT_BIT;
  const PickEnd made = run_pick("X", 0);
  const std::int32_t point = made.reply;
  ASSERT_GT(point, c_);
  eu02(point);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_POINT);
  EXPECT_EQ(ENTHDR.flag_22, 0);
  EXPECT_EQ(reals_of(point), (std::vector<float>{5, 0, 0}));
  EXPECT_EQ(made.key_status, -1);
  EXPECT_TRUE(selected_flag(point));

  // The top plane seen from the front is edge-on: 'X' picks like a button,
  // and the newest of the entities under the cursor is the point made above.
  VIEWST.work_view = front_;
  eg01();
  CMDSTA.type_mask[0] = LINE_BIT | POINT_BIT;
  CMDSTA.skip_selected = 0;
  const PickEnd picked = run_pick("X", 0);
  EXPECT_EQ(picked.reply, point);
  VIEWST.work_view = top_;

  // Without points in the filter 'X' is an ordinary pick too.
  eg01();
  CMDSTA.type_mask[0] = LINE_BIT;
  EXPECT_EQ(run_pick("x", 0).reply, a_);
}

TEST_F(EntityPicking, APresetPickTakesTheLastEntityWithoutAKey) {
  SYSMOD.pick_preset = 1;
  ENTHDR.adcom_last_entity = b_;
  CMDSTA.key_status = 1;  // left by an earlier question
  const PickEnd end = run_pick("", 0);
  EXPECT_EQ(end.reply, b_);
  EXPECT_EQ(end.key_status, 1);
  EXPECT_EQ(SYSMOD.pick_preset, 0);
  EXPECT_TRUE(selected_flag(b_));
}

TEST_F(EntityPicking, RemovingAnIdMovesTheLaterOnesDown) {
  struct Case {
    std::vector<std::int32_t> ids;
    std::int32_t count, id;
    std::vector<std::int32_t> after;
    std::int32_t left;
  };
  const Case cases[] = {
      {{7, 8, 9}, 3, 7, {8, 9, 9}, 2},
      {{7, 8, 9}, 3, 9, {7, 8, 9}, 2},
      {{7, 8, 9}, 3, 5, {7, 8, 9}, 3},  // not there: nothing moves
      {{7, 8, 9}, 2, 9, {7, 8, 9}, 2},  // beyond the count
      {{7, 8, 9}, 9, 8, {7, 9, 9}, 8},  // a count past the list is held to it
      {{}, 0, 1, {}, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::int32_t> ids = c.ids;
    EXPECT_EQ(remove_picked_id(ids, c.count, c.id), c.left);
    EXPECT_EQ(ids, c.after);
  }
}

TEST_F(EntityPicking, ImplicitPointSlotsFillFromTheTopAndThenTakeTurns) {
  ImplicitPointSlots s;
  EXPECT_EQ(free_implicit_slot(s), 2);
  s.slot[2] = 11;
  EXPECT_EQ(free_implicit_slot(s), 1);
  s.slot[1] = 12;
  EXPECT_EQ(free_implicit_slot(s), 0);
  s.slot[0] = 13;
  EXPECT_EQ(free_implicit_slot(s), -1);
  s.slot[1] = 0;
  EXPECT_EQ(free_implicit_slot(s), 1);
  const std::int32_t turns[][2] = {{2, 0}, {0, 1}, {1, 2}, {7, 0}, {-1, 1}};
  for (const auto& t : turns) EXPECT_EQ(next_implicit_turn(t[0]), t[1]) << t[0];
}

TEST_F(EntityPicking, AFourthImplicitPointReusesTheSlotOfTheFirst) {
  // One line only, so that no second curve offers a crossing.
  CMDSTA.type_mask[0] = LINE_BIT;
  eg07(b_, 1);
  eg07(c_, 1);
  const auto point_at = [this](std::int32_t id) {
    eu02(id);
    EXPECT_EQ(ENTHDR.entity_type, TYPE_POINT);
    EXPECT_EQ(ENTHDR.flag_22, 1);
    return reals_of(id);
  };
  CMDSTA.type_mask[0] = POINT_BIT;
  const PickEnd first = run_pick("I]", -5);
  EXPECT_EQ(first.reply, 1);
  const std::int32_t p1 = implicit_point_slots.slot[2];
  ASSERT_GT(p1, 0);
  // The cursor is over the middle of the line (5, 0).
  EXPECT_EQ(point_at(p1), (std::vector<float>{5, 0, 0}));
  EXPECT_TRUE(selected_flag(p1));

  CMDSTA.type_mask[0] = POINT_BIT;
  EXPECT_EQ(run_pick("II]", -5).reply, 2);
  const std::int32_t p2 = implicit_point_slots.slot[1];
  const std::int32_t p3 = implicit_point_slots.slot[0];
  EXPECT_GT(p2, 0);
  EXPECT_GT(p3, 0);
  EXPECT_EQ(implicit_point_slots.turn, 2);

  // The fourth: near the line's end, in the first point's slot.
  put_cursor(195, 101);
  CMDSTA.type_mask[0] = POINT_BIT;
  EXPECT_EQ(run_pick("I]", -5).reply, 1);
  EXPECT_EQ(implicit_point_slots.slot[2], p1);
  EXPECT_EQ(implicit_point_slots.turn, 0);
  EXPECT_EQ(ENTHDR.adcom_last_entity, p1);
  EXPECT_EQ(point_at(p1), (std::vector<float>{10, 0, 0}));

  // A slot whose point is no longer an implicit point is freed and filled anew.
  eu02(p3);
  ENTHDR.flag_22 = 0;
  eu03(p3);
  CMDSTA.type_mask[0] = POINT_BIT;
  EXPECT_EQ(run_pick("I]", -5).reply, 1);
  EXPECT_NE(implicit_point_slots.slot[0], p3);
  EXPECT_GT(implicit_point_slots.slot[0], 0);
  EXPECT_EQ(implicit_point_slots.turn, 0);
}

TEST_F(EntityPicking, StringsOfferTheirVerticesMidpointsAndArcEnds) {
  for (const std::int32_t id : {a_, b_, c_}) eg07(id, 1);
  // A 2-D string through (0, 5), (10, 5), (10, 15).
  make_curve({TYPE_2D_STRING, 0, 0, {3}, {0, 3, 0, 0, 5, 10, 5, 10, 15}});
  // A line/arc string: a segment (0, 20)-(10, 20), then an arc about
  // (10, 25) of radius 5 from -90 to 90 degrees, ending at (10, 30).
  make_curve({TYPE_LINE_ARC_STRING, 0, 0, {2, 1, -1}, {0, 0, 20, 10, 20, -90, 90, 10, 25, 5}});
  struct Case {
    const char* what;
    std::int32_t x, y;  // cursor pixel
    float want_x, want_y;
  };
  const Case cases[] = {
      {"2-D string: the midpoint of its second segment", 201, 199, 10, 10},
      {"2-D string: a vertex", 101, 152, 0, 5},
      {"line/arc string: the end of its arc", 201, 399, 10, 30},
      {"line/arc string: the midpoint of its segment", 148, 300, 5, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put_cursor(c.x, c.y);
    CMDSTA.type_mask[0] = POINT_BIT;
    ATTMOD.implicit_point_mode = 1;
    EXPECT_EQ(run_pick("I]", -5).reply, 1);
    const std::vector<float> p = reals_of(ENTHDR.adcom_last_entity);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_NEAR(p[0], c.want_x, 1e-5f);
    EXPECT_NEAR(p[1], c.want_y, 1e-5f);
  }
}

TEST_F(EntityPicking, ASecondCurveUnderTheCursorOffersTheCrossing) {
  eg07(b_, 1);
  eg07(c_, 1);
  make_entity({TYPE_LINE, {}, {0, 1, 3, -5, 0, 3, 5, 0}});  // crosses the first line at (3, 0)
  put_cursor(132, 101);
  ATTMOD.implicit_point_mode = 1;
  CMDSTA.type_mask[0] = POINT_BIT;
  EXPECT_EQ(run_pick("I]", -5).reply, 1);
  const std::vector<float> p = reals_of(ENTHDR.adcom_last_entity);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_NEAR(p[0], 3, 1e-5f);
  EXPECT_NEAR(p[1], 0, 1e-5f);
}

TEST_F(EntityPicking, PermanentImplicitPointsAreOrdinaryPoints) {
  eg07(b_, 1);
  eg07(c_, 1);
  ATTMOD.implicit_point_mode = 1;
  CMDSTA.type_mask[0] = POINT_BIT;
  EXPECT_EQ(run_pick("II]", -5).reply, 2);
  EXPECT_EQ(implicit_point_slots.slot[0] + implicit_point_slots.slot[1] + implicit_point_slots.slot[2], 0);
  eu02(ENTHDR.adcom_last_entity);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_POINT);
  EXPECT_EQ(ENTHDR.flag_22, 0);
}

TEST_F(EntityPicking, ImplicitPointsNeedAPointsOnlyFilter) {
  // Lines and points admitted: 'I' is an ordinary pick.
  CMDSTA.type_mask[0] = LINE_BIT | POINT_BIT;
  const PickEnd end = run_pick("I", 0);
  EXPECT_EQ(end.reply, a_);
  EXPECT_EQ(implicit_point_slots.slot[2], 0);
}

TEST_F(EntityPicking, TabLeavesForThePointsOnCurvesCommand) {
  keep_link(LINK_POSITION_INPUT);
  set_link_entry(LINK_POSITION_INPUT, note_link<LINK_POSITION_INPUT>);
  links_entered.clear();
  const PickEnd end = run_pick("\t", -3);
  EXPECT_EQ(links_entered, std::vector<std::int32_t>{LINK_POSITION_INPUT});
  EXPECT_EQ(end.reply, -99);  // the pick command never got control back
}

TEST_F(EntityPicking, ARequestHandsControlToTheSelectionLinks) {
  struct Case {
    const char* what;
    std::int32_t mode;
    std::int32_t force_menu;
    std::int32_t link;
  };
  const Case cases[] = {
      {"mode 1: the pick at the crosshair", 1, 0, 5},
      {"any other mode: the selection menu", 3, 0, 4},
      {"a forced menu", 1, 1, 4},
  };
  set_link_entry(4, note_link<4>);
  set_link_entry(5, note_link<5>);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    links_entered.clear();
    CMDSTA.force_select_menu = c.force_menu;
    ICNTL.select_mode = 0;
    ADCOM.select_done = 9;
    run_command([&] {
      CMDSTA.link = 63;
      ig10(200, c.mode, 2, 1);
    });
    EXPECT_EQ(links_entered, std::vector<std::int32_t>{c.link});
    EXPECT_EQ(CMDSTA.previous_link, 63);
    EXPECT_EQ(ADCOM.select_wanted, 200);
    EXPECT_EQ(ADCOM.select_kind, c.mode);
    EXPECT_EQ(ADCOM.select_list_offset, 2);
    EXPECT_EQ(ADCOM.select_extra, 1);
    EXPECT_EQ(CMDSTA.select_step, 1);
    EXPECT_EQ(CMDSTA.pick_pending, 1);
    if (c.link == 5) {
      EXPECT_EQ(ICNTL.select_mode, 1);
      EXPECT_EQ(ADCOM.select_done, 0);
      EXPECT_EQ(ADCOM.select_submode, 2);
    } else {
      EXPECT_EQ(ICNTL.select_mode, 0);
      EXPECT_EQ(ADCOM.select_done, 9);
    }
  }
  CMDSTA.force_select_menu = 0;
}

}  // namespace
