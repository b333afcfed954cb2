// Point-to-point jobs: the feeds and speeds worked out by hand, the cycle
// codes, the command's cycles and tools driven with console keys, the drill
// path's records for holes of points and arrays, and the drawing of milling
// paths through their record blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/display/block_dspscr.h"
#include "engine/display/stroke_output.h"
#include "engine/display/stroke_routines.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/nc_services.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/array_explode.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/drill_path.h"
#include "nc/point_to_point.h"
#include "nc/tool_path_store.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

// ---- feeds and codes ---------------------------------------------------------------------------

TEST(DrillFeeds, FeedsAndSpeedsAtTwoHundredSurfaceFeet) {
  struct Case {
    const char* name;
    std::int32_t cycle;
    float diameter, threads, feed, speed;
    float units = 1.0f;  // CMDSTA.units_scale
  };
  const Case cases[] = {
      // k = 4: b = (0.5 - 0.0625) x 0.016 x 0.8; s = 200 x 3.8 / 0.5 x 0.7.
      {"drill 0.5", CYCLE_DRILL, 0.5f, 0, 1.12f, 1064.0f},
      {"spot face 3.0", CYCLE_SPOT_FACE, 3.0f, 0, 1.44f, 101.3333f},
      // 608 capped at 600, the small-speed factor 1.0.
      {"counter sink 0.5", CYCLE_COUNTER_SINK, 0.5f, 0, 0.448f, 600.0f},
      {"bore 2.0", CYCLE_BORE, 2.0f, 0, 1.6f, 380.0f},
      // A tap feeds its lead a turn: 380 turns of 1/20 inch, not the
      // surface speed's 200 x 1/20 = 10, which would strip the thread.
      {"tap 1.0 at 20 threads", CYCLE_TAP, 1.0f, 20, 19.0f, 380.0f},
      // k = 8: s = 200 x 3.8 / 0.25 x 0.5 x 0.8 = 1216, the lead unscaled
      // by the small-feed factor: 1216 / 20.
      {"tap 0.25 at 20 threads", CYCLE_TAP, 0.25f, 20, 60.8f, 1216.0f},
      // A cycle above 9 counts as a drill.
      {"cycle 12", 12, 0.5f, 0, 1.12f, 1064.0f},
      // A metric drawing's tools are their inch sizes: the same speeds,
      // the feeds in millimetres (x 25.4), the threads per millimetre.
      {"drill 12.7 mm", CYCLE_DRILL, 12.7f, 0, 28.448f, 1064.0f, 25.4f},
      {"bore 50.8 mm", CYCLE_BORE, 50.8f, 0, 40.64f, 380.0f, 25.4f},
      // 380 turns of 1.27 mm.
      {"tap 25.4 mm at 20 threads an inch", CYCLE_TAP, 25.4f, 20 / 25.4f, 482.6f, 380.0f, 25.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<DrillFeedSpeed> fs = drill_feed_and_speed(c.cycle, c.diameter, 200, c.threads, c.units);
    ASSERT_TRUE(fs);
    EXPECT_NEAR(fs->feed, c.feed, 1e-4 * c.units);
    EXPECT_NEAR(fs->speed, c.speed, 1e-2);
  }
}

TEST(DrillFeeds, AToolOfNoSizeIsRefusedBeforeAnythingDivides) {
  EXPECT_FALSE(drill_feed_and_speed(CYCLE_DRILL, 0.0f, 200, 0));
  EXPECT_FALSE(drill_feed_and_speed(CYCLE_DRILL, -1.0f, 200, 0));
}

TEST(DrillFeeds, TheCyclesCodeLists) {
  EXPECT_EQ(drill_cycle_codes(CYCLE_DRILL, true), (std::vector<std::int32_t>{16, 9, 11, 10}));
  EXPECT_EQ(drill_cycle_codes(CYCLE_DRILL, false), (std::vector<std::int32_t>{9, 11, 10}));
  EXPECT_EQ(drill_cycle_codes(CYCLE_TAP, false), (std::vector<std::int32_t>{1, 3, 9, 11, 16, 2, 11}));
  EXPECT_EQ(drill_cycle_codes(CYCLE_FINISH_BORE, false), (std::vector<std::int32_t>{1, 3, 9, 11, 16, 10}));
  EXPECT_EQ(drill_cycle_codes(CYCLE_REAM, false), (std::vector<std::int32_t>{9, 11, 10}));
}

TEST(DrillFeeds, TheDialogsToolRecordBecomesACycleEntry) {
  // Drill, chip relief, No Cycle: word 1 = 2 + 16 + 32; its deep-hole
  // values go first, as its codes take them.
  const DrillCycleEntry e = cycle_entry_of_tool_record(50, {0.5f, 4.0f, 0, 1.1f, -0.75f, 1.0f, 0.5f, 0, 0, 0});
  EXPECT_EQ(e.cycle, CYCLE_DRILL);
  EXPECT_TRUE(e.chip_relief);
  EXPECT_EQ(e.mode, CYCLE_MODE_NO_CYCLE);
  EXPECT_FLOAT_EQ(e.tool_reals[0], 0.25f);
  EXPECT_EQ(e.reals, (std::vector<float>{1.0f, 0.5f, 1.1f, -0.75f}));
  const DrillCycleEntry tap = cycle_entry_of_tool_record(1, {1.0f, 4.0f, 20.0f, 380, 10, -1, 1, 0.5f, 10, -1});
  EXPECT_EQ(tap.cycle, CYCLE_TAP);
  EXPECT_FLOAT_EQ(tap.tool_reals[3], 20.0f);
  EXPECT_EQ(tap.reals.size(), 7u);
}

// ---- the command -------------------------------------------------------------------------------

class PointToPoint : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    ICNTL.dialog_mode = 0;
    CMDSTA.menu_list_mode = 1;
    set_nc_drawing_defaults();
    NCSTATE.sfm = 200;
    CMDSTA.next_link = 156;
  }
  // The command at its first step: the selection it asks for.
  LinkRun start() {
    CMDSTA.step = 1;
    return run_link(155, false);
  }
  // Back from the selection with `ids` picked.
  void picked(const std::vector<std::int32_t>& ids) {
    CMDSTA.key_status = -1;
    CMDSTA.reply = static_cast<std::int32_t>(ids.size());
    // The list's entry k is word 126 + k of the head and integer data.
    for (std::size_t k = 0; k < ids.size(); ++k) CONWRK.int_params[126 + k + 1 - 10] = ids[k];
  }
  std::vector<std::int32_t> program() const {
    return {CONWRK.int_params + CYCLE_PROGRAM_FIRST_INT - 1, CONWRK.int_params + NCSTATE.cycle_next_int - 1};
  }
  // Link 1 as it stores the staged tool and comes back.
  std::int32_t store_staged() {
    std::int32_t id = 0, status = 0;
    eu11(ENTHDR.entity_type, ENTHDR.subtype, ENTHDR.int_count, CONWRK.int_params, ENTHDR.real_count,
         CONREAL.real_params, id, status);
    ENTHDR.adcom_last_entity = id;
    return id;
  }
  // A tap of 20 threads and diameter 1.0 over one hole in an inch drawing,
  // in the Default mode with its speed answered by `speed` and every other
  // value as offered; the command hands over.
  void tap_one_hole(const char* speed) {
    const std::int32_t hole = make_point();
    ASSERT_EQ(start().reached, 4);
    picked({hole});
    CMDSTA.units_scale = 1.0f;
    type_lines({"2", "20<", "1<", "]"});
    ASSERT_EQ(run_link(155, false).reached, 1);
    EXPECT_FLOAT_EQ(CONREAL.real_params[3], 20.0f);
    store_staged();
    type_lines({"1", speed, "]", "]", "]", "]"});
    EXPECT_EQ(run_link(155, false).reached, 156);
  }
};

TEST_F(PointToPoint, TheHoleFilterAdmitsPointsOnlyWithSurfaceNormals) {
  NCSTATE.multax = 0;
  EXPECT_EQ(start().reached, 4);
  EXPECT_EQ(CMDSTA.type_mask[0], 0x300A);
  NCSTATE.multax = 2;
  EXPECT_EQ(start().reached, 4);
  EXPECT_EQ(CMDSTA.type_mask[0], 0x2);
  // Nothing picked: the menu.
  CMDSTA.key_status = 1;
  CMDSTA.reply = 0;
  EXPECT_EQ(run_link(155, false).reached, 2);
}

TEST_F(PointToPoint, TheSameDrillTwiceIsOneToolUsedTwiceWithChipReliefCodes) {
  const std::int32_t hole = make_point();
  ASSERT_EQ(start().reached, 4);
  picked({hole});
  // Drill: diameter 0.5 (the radius follows), done: a new tool.
  type_lines({"3", "0.5<", "]"});
  LinkRun r = run_link(155, false);
  ASSERT_EQ(r.reached, 1);  // the new tool through link 1
  EXPECT_EQ(ENTHDR.entity_type, TYPE_TOOL);
  EXPECT_EQ(ENTHDR.subtype, TOOL_POINT_TO_POINT);
  EXPECT_EQ(std::vector<std::int32_t>(CONWRK.int_params, CONWRK.int_params + 3),
            (std::vector<std::int32_t>{NCSTATE.next_tool, CYCLE_DRILL, 1}));
  const std::int32_t tool = store_staged();
  // Default, chip relief yes, the deep-hole values and the feed and depth
  // as offered; then the same drill again, which finds the tool; done.
  type_lines({"1", "y", "]", "]", "3", "0.5<", "]", "1", "y", "]", "]", "]"});
  r = run_link(155, false);
  EXPECT_EQ(r.reached, 156);
  EXPECT_EQ(NCSTATE.cycle_count, 2);
  const std::vector<std::int32_t> p = program();
  const std::vector<std::int32_t> entry = {tool, 1, 4, 16, 9, 11, 10};
  ASSERT_EQ(p.size(), 14u);
  EXPECT_EQ(std::vector<std::int32_t>(p.begin(), p.begin() + 7), entry);
  EXPECT_EQ(std::vector<std::int32_t>(p.begin() + 7, p.end()), entry);
  const std::optional<Tool> t = read_tool(tool);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->use, 2);
  EXPECT_EQ(t->kind, CYCLE_DRILL);
  // The reals: 1.0, 0.5, then the computed feed and the clearance plane.
  EXPECT_FLOAT_EQ(CONREAL.real_params[CYCLE_PROGRAM_FIRST_REAL - 1], 1.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[CYCLE_PROGRAM_FIRST_REAL], 0.5f);
  EXPECT_NEAR(CONREAL.real_params[CYCLE_PROGRAM_FIRST_REAL + 1], 1.12f, 1e-4);
  EXPECT_FLOAT_EQ(CONREAL.real_params[CYCLE_PROGRAM_FIRST_REAL + 2], NCSTATE.clear_plane);
  EXPECT_EQ(NCSTATE.hole_entity_count, 1);
  EXPECT_EQ(NCSTATE.hole_entities[0], hole);
}

TEST_F(PointToPoint, ANinthCycleIsNotOffered) {
  const std::int32_t hole = make_point();
  ASSERT_EQ(start().reached, 4);
  picked({hole});
  // Seven cycles already entered: the eighth hands over at once.
  type_lines({"4", "0.5<", "]"});
  ASSERT_EQ(run_link(155, false).reached, 1);
  store_staged();
  NCSTATE.cycle_count = 7;
  type_lines({"1", "]"});
  const LinkRun r = run_link(155, false);
  EXPECT_EQ(r.reached, 156);
  EXPECT_EQ(NCSTATE.cycle_count, 8);
}

TEST_F(PointToPoint, ATapTakesItsThreadsAndItsCodes) {
  tap_one_hole("]");
  const std::vector<std::int32_t> p = program();
  EXPECT_EQ(std::vector<std::int32_t>(p.begin() + 1, p.end()),
            (std::vector<std::int32_t>{1, 7, 1, 3, 9, 11, 16, 2, 11}));
  // The offered speed and feed of the tap: 380 and its lead a turn, 380 / 20.
  EXPECT_NEAR(CONREAL.real_params[CYCLE_PROGRAM_FIRST_REAL - 1], 380.0f, 0.01f);
  EXPECT_NEAR(CONREAL.real_params[CYCLE_PROGRAM_FIRST_REAL], 19.0f, 1e-4);
}

TEST_F(PointToPoint, ATapsFeedFollowsTheSpeedKeyedForIt) {
  // 190 turns a minute instead of the 380 offered: the feed offered is
  // 190 x 1/20.
  tap_one_hole("190<");
  EXPECT_NEAR(CONREAL.real_params[CYCLE_PROGRAM_FIRST_REAL - 1], 190.0f, 0.01f);
  EXPECT_NEAR(CONREAL.real_params[CYCLE_PROGRAM_FIRST_REAL], 9.5f, 1e-4);
}

TEST_F(PointToPoint, AToolDiameterOfZeroIsRefusedAtTheSizeForm) {
  const std::int32_t hole = make_point();
  ASSERT_EQ(start().reached, 4);
  picked({hole});
  // Done at once with the cleared size, then the notice, then 0.25.
  type_lines({"3", "]", "<", "0.25<", "]"});
  ASSERT_EQ(run_link(155, false).reached, 1);
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 0.125f);
  bool refused = false;
  for (const std::string& l : console_lines()) refused = refused || l.find("Greater Than Zero") != std::string::npos;
  EXPECT_TRUE(refused);
}

// ---- the drill path ------------------------------------------------------------------------------

class DrillPath : public PointToPoint {
 protected:
  void SetUp() override {
    PointToPoint::SetUp();
    NCSTATE.multax = 0;
    NCSTATE.from_wanted = 0;
    NCSTATE.rapto_wanted = 0;
    NCSTATE.clear_plane = 4.0f;
    NCSTATE.retract_plane = 4.5f;
    NCSTATE.rapto_point[0] = 10;
    NCSTATE.rapto_point[1] = 20;
    NCSTATE.rapto_point[2] = 30;
  }
  std::int32_t tool(std::int32_t number, std::int32_t cycle) {
    Tool t;
    t.subtype = TOOL_POINT_TO_POINT;
    t.number = number;
    t.kind = cycle;
    t.use = 1;
    t.values[0] = 0.25f;
    return store_tool(t);
  }
};

// The records of a block as statements: each record's words, and the
// points it names.
struct Statement {
  std::vector<std::int32_t> words;
  std::vector<float> point;  // x, y, z of a one-point motion
};
std::vector<Statement> statements(const PathRecordBlock& b) {
  std::vector<Statement> out;
  for (std::size_t k = 0; k < b.records.size();) {
    const auto n = static_cast<std::size_t>(b.records[k]);
    if (n < 3 || k + n > b.records.size()) break;
    Statement s;
    s.words.assign(b.records.begin() + static_cast<std::ptrdiff_t>(k),
                   b.records.begin() + static_cast<std::ptrdiff_t>(k + n));
    if (s.words[1] == RECORD_MOTION && n >= 5) {
      const auto at = static_cast<std::size_t>(s.words[4] - 1);
      if (at + 3 <= b.points.size())
        s.point.assign(b.points.begin() + static_cast<std::ptrdiff_t>(at),
                       b.points.begin() + static_cast<std::ptrdiff_t>(at + 3));
    }
    out.push_back(s);
    k += n;
  }
  return out;
}
// The statements as short names: "RAPID", "GOTO x,y,z", "FEDRAT", ...
std::vector<std::string> names(const std::vector<Statement>& list) {
  std::vector<std::string> out;
  for (const Statement& s : list) {
    const std::int32_t type = s.words[1], code = s.words[2];
    std::string name = type == RECORD_FINI     ? "FINI"
                       : type == RECORD_MULTAX ? "MULTAX"
                       : type == RECORD_MOTION ? (code == MOTION_FROM ? "FROM" : "GOTO")
                       : code == 5             ? "RAPID"
                       : code == 2             ? "STOP"
                       : code == 1009          ? "FEDRAT"
                       : code == 1025          ? "TOOLNO"
                       : code == 1031          ? "SPINDL"
                                               : "?";
    if (!s.point.empty()) {
      char xyz[64];
      std::snprintf(xyz, sizeof xyz, " %g,%g,%g", s.point[0], s.point[1], s.point[2]);
      name += xyz;
    }
    out.push_back(name);
  }
  return out;
}

TEST_F(DrillPath, ADrillCycleOnTwoHoles) {
  const std::int32_t drill = tool(3, CYCLE_DRILL);
  const std::vector<float> holes = {1, 2, 0, 5, 6, 0};
  const std::vector<std::int32_t> program = {drill, 1, 3, 9, 11, 10};
  const std::vector<float> reals = {1.5f, -0.75f};
  const DrillPathRecords rec = write_drill_records(holes, program, reals, 1);
  ASSERT_EQ(rec.blocks.size(), 1u);
  const std::vector<std::string> want = {"TOOLNO", "RAPID", "GOTO 1,2,4.5", "RAPID", "GOTO 1,2,4", "FEDRAT",
                                         "GOTO 1,2,-0.75", "RAPID", "GOTO 1,2,4", "RAPID", "GOTO 5,6,4", "FEDRAT",
                                         "GOTO 5,6,-0.75", "RAPID", "GOTO 5,6,4", "RAPID", "GOTO 5,6,4.5",
                                         // The path's end, over the last hole again.
                                         "RAPID", "GOTO 5,6,4.5", "FINI"};
  EXPECT_EQ(names(statements(rec.blocks[0])), want);
  // The header: the cycle count, one block, the tool after the block list;
  // the tool number and each feed in the header reals from 6.
  ASSERT_EQ(rec.path.ints.size(), 12u);
  EXPECT_EQ(rec.path.ints[0], 1);
  EXPECT_EQ(rec.path.ints[9], 1);
  EXPECT_EQ(rec.path.ints[11], drill);
  ASSERT_EQ(rec.path.reals.size(), 8u);
  EXPECT_FLOAT_EQ(rec.path.reals[5], 3.0f);
  EXPECT_FLOAT_EQ(rec.path.reals[6], 1.5f);
  EXPECT_FLOAT_EQ(rec.path.reals[7], 1.5f);
}

TEST_F(DrillPath, OnlyATapWritesSpindleSpeedsAndASecondCycleChangesTheTool) {
  const std::int32_t drill = tool(1, CYCLE_DRILL), tap = tool(2, CYCLE_TAP);
  const std::vector<float> holes = {1, 2, 0};
  const std::vector<std::int32_t> program = {drill, 1, 3, 9, 11, 10, tap, 1, 7, 1, 3, 9, 11, 16, 2, 11};
  const std::vector<float> reals = {1.5f, -0.75f, 380, 10, -0.5f, 1, 0.5f, 10, 4};
  const DrillPathRecords rec = write_drill_records(holes, program, reals, 2);
  ASSERT_EQ(rec.blocks.size(), 1u);
  const std::vector<std::string> got = names(statements(rec.blocks[0]));
  const std::vector<std::string> want = {
      "TOOLNO", "RAPID", "GOTO 1,2,4.5", "RAPID", "GOTO 1,2,4", "FEDRAT", "GOTO 1,2,-0.75", "RAPID", "GOTO 1,2,4",
      "RAPID", "GOTO 1,2,4.5",
      // The tool change: over the set point, to it, a stop, the tool, over the set point again.
      "RAPID", "GOTO 10,20,4.5", "RAPID", "GOTO 10,20,30", "STOP", "TOOLNO", "RAPID", "GOTO 10,20,4.5",
      // The tap: clockwise speed, down, the spindle turned round, up.
      "RAPID", "GOTO 1,2,4.5", "SPINDL", "RAPID", "GOTO 1,2,4", "FEDRAT", "GOTO 1,2,-0.5", "SPINDL", "FEDRAT",
      "GOTO 1,2,4", "RAPID", "GOTO 1,2,4.5", "RAPID", "GOTO 1,2,4.5", "FINI"};
  EXPECT_EQ(got, want);
  std::vector<std::int32_t> directions, speed_reals;
  for (const Statement& s : statements(rec.blocks[0]))
    if (s.words[1] == RECORD_POST && s.words[2] == 1031) {
      directions.push_back(s.words.back());
      speed_reals.push_back(s.words[4]);
    }
  EXPECT_EQ(directions, (std::vector<std::int32_t>{60, 59}));  // clockwise, then counter-clockwise
  // Both at the tap's one speed, 380.
  ASSERT_EQ(speed_reals.size(), 2u);
  EXPECT_EQ(speed_reals[0], speed_reals[1]);
  ASSERT_GE(speed_reals[0], 1);
  ASSERT_LE(static_cast<std::size_t>(speed_reals[0]), rec.path.reals.size());
  EXPECT_FLOAT_EQ(rec.path.reals[static_cast<std::size_t>(speed_reals[0] - 1)], 380.0f);
  EXPECT_EQ(rec.path.ints.back(), tap);
}

TEST_F(DrillPath, AnArrayFollowedByAPointGivesTheElementsThenThePoint) {
  ArrayRecord a;
  a.type = TYPE_RECT_ARRAY;
  a.base = make_point();
  a.columns = 3;
  a.rows = 1;
  a.count = 3;
  a.mode = 1;
  const std::int32_t array = create(TYPE_RECT_ARRAY, array_record_ints(a), {1, 1, 0, 2, 1, 0});
  const std::int32_t point = create(TYPE_POINT, {}, {9, 8, 7});
  const DrillHoles h = collect_drill_holes(std::vector<std::int32_t>{array, point}, false);
  EXPECT_EQ(h.words, (std::vector<float>{1, 1, 0, 3, 1, 0, 5, 1, 0, 9, 8, 7}));
  EXPECT_EQ(h.left_out, 0);
}

TEST_F(DrillPath, WhatDoesNotFitIsNamedInTheNotice) {
  // 341 holes of 3 words: the 340th crosses 1,018 words and stays.
  std::vector<std::int32_t> points;
  for (int k = 0; k < 341; ++k) points.push_back(create(TYPE_POINT, {}, {static_cast<float>(k), 0, 0}));
  const DrillHoles h = collect_drill_holes(points, false);
  EXPECT_EQ(h.words.size(), 3u * 340);
  EXPECT_EQ(h.left_out, 1);
  EXPECT_EQ(drill_path_left_out_notice(1, 0, 0), "Too Many Holes: 1/Holes Not Drilled");
  // The header reals run out in the 244th hole: its feed takes real 250,
  // and the code after it finds the next real past 250. The path ends there
  // with the tool drawn straight up.
  const std::int32_t drill = tool(1, CYCLE_DRILL);
  const std::vector<std::int32_t> program = {drill, 1, 3, 9, 11, 10};
  const std::vector<float> reals = {1.0f, -1.0f};
  const DrillPathRecords rec = write_drill_records(h.words, program, reals, 1);
  EXPECT_EQ(rec.ended_at_cycle, 1);
  EXPECT_EQ(rec.ended_at_hole, 244);
  EXPECT_LE(rec.path.reals.size(), static_cast<std::size_t>(DRILL_HEADER_REALS));
  EXPECT_GT(rec.blocks.size(), 1u);
  for (std::size_t k = 0; k < rec.blocks.size(); ++k) {
    EXPECT_LE(rec.blocks[k].points.size(), static_cast<std::size_t>(PATH_BLOCK_MAX_REALS));
    EXPECT_EQ(rec.blocks[k].continuation, continuation_flag(k, rec.blocks.size()));
  }
  EXPECT_EQ(drill_path_left_out_notice(0, 1, 244), "Too Many Values: Path Ends/At Cycle 1, Hole 244");
  const std::vector<Statement> last = statements(rec.blocks.back());
  ASSERT_GE(last.size(), 3u);
  EXPECT_EQ(names({last[last.size() - 2]}), (std::vector<std::string>{"GOTO 243,0,4.5"}));
}

TEST_F(DrillPath, LinkOneFiftySixStoresTheBlocksAndThePath) {
  const std::int32_t drill = tool(1, CYCLE_DRILL);
  NCSTATE.hole_entities[0] = create(TYPE_POINT, {}, {1, 2, 0});
  NCSTATE.hole_entity_count = 1;
  NCSTATE.cycle_count = 1;
  const std::int32_t program[] = {drill, 1, 3, 9, 11, 10};
  std::copy(std::begin(program), std::end(program), CONWRK.int_params + CYCLE_PROGRAM_FIRST_INT - 1);
  NCSTATE.cycle_next_int = CYCLE_PROGRAM_FIRST_INT + 6;
  CONREAL.real_params[CYCLE_PROGRAM_FIRST_REAL - 1] = 1.0f;
  CONREAL.real_params[CYCLE_PROGRAM_FIRST_REAL] = -1.0f;
  NCSTATE.cycle_next_real = CYCLE_PROGRAM_FIRST_REAL + 2;
  const std::int32_t before = ENTHDR.adcom_last_entity;
  run_link(156, false);
  std::int32_t path = 0;
  walk_entities_in_place(-1, [&](std::int32_t id, const std::uint32_t* w) {
    if (header_entity_type(w) == TYPE_DRILL_PATH) path = id;
    return path == 0;
  });
  ASSERT_GT(path, before);
  const std::optional<ToolPath> p = read_tool_path(path);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->block_ids().size(), 1u);
  EXPECT_TRUE(read_path_record_block(p->block_ids()[0]));
  EXPECT_EQ(p->cycle_tools(), (std::vector<std::int32_t>{drill}));
}

// ---- the display ---------------------------------------------------------------------------------

struct StrokeLog : StrokeObserver {
  std::vector<std::array<float, 3>> points;
  std::vector<std::int32_t> pens;
  std::int32_t flushes = 0;
  void on_point(const float (&p)[3], bool, std::int32_t pen_down) override {
    points.push_back({p[0], p[1], p[2]});
    pens.push_back(pen_down);
  }
  void on_flush(const float (&)[3], std::int32_t) override { ++flushes; }
};

class PathDisplay : public PointToPoint {
 protected:
  // A path of subtype `subtype` over blocks of the points given (x, y, z, or
  // x, y, z, i, j, k for the point-page subtypes), flagged as stored.
  std::int32_t path(std::int32_t subtype, const std::vector<std::vector<float>>& blocks, std::int32_t tool = 0) {
    ToolPath p;
    p.type = TYPE_TOOL_PATH;
    p.subtype = subtype;
    p.ints = {
        tool, VIEWST.model_view, 1, 1, 50, 0, 0, 1, subtype >= 3 ? 3 : 2, static_cast<std::int32_t>(blocks.size())};
    for (const std::vector<float>& pts : blocks) {
      PathRecordBlock b;
      b.point_kind = subtype >= 3 ? POINTS_XYZIJK : POINTS_XYZ;
      b.points = pts;
      b.records = {3, RECORD_FINI, 0};
      p.ints.push_back(store_path_record_block(b));
    }
    p.reals.assign(7, 0.0f);
    const std::int32_t id = store_tool_path(p);
    set_path_block_flags(id);
    return id;
  }
  StrokeLog draw(std::int32_t id) {
    StrokeLog log;
    StrokeObserver* kept = set_stroke_observer(&log);
    fetch_entity_for_display(id);
    eu04(id);
    draw_tool_path_entity(id);
    set_stroke_observer(kept);
    return log;
  }
};

TEST_F(PathDisplay, APathOfThreeBlocksIsOnePolylineInTheDashedStyle) {
  const std::int32_t id = path(1, {{0, 0, 0, 1, 0, 0}, {2, 0, 0}, {3, 0, 0, 4, 0, 0}});
  DSPSCR.line_style_set = 0;
  const StrokeLog log = draw(id);
  ASSERT_EQ(log.points.size(), 5u);
  EXPECT_EQ(log.pens, (std::vector<std::int32_t>{0, 1, 1, 1, 1}));
  EXPECT_FLOAT_EQ(log.points[4][0], 4.0f);
  EXPECT_EQ(log.flushes, 1);
  EXPECT_EQ(DSPSCR.line_style_set, 0);  // solid again afterwards
}

TEST_F(PathDisplay, ABadBlockIdEndsTheDrawingAndLeavesThePathAsStored) {
  const std::int32_t id = path(1, {{0, 0, 0, 1, 0, 0}, {2, 0, 0}});
  std::optional<ToolPath> p = read_tool_path(id);
  ASSERT_TRUE(p);
  const std::int32_t second = p->block_ids()[1];
  eu15(second);
  const StrokeLog log = draw(id);
  EXPECT_EQ(log.points.size(), 2u);
  p = read_tool_path(id);
  EXPECT_EQ(p->block_ids()[1], second);
}

TEST_F(PathDisplay, APointPagePathInModeThreeIsDrawnAsToolPositionsThenContactPoints) {
  Tool t;
  t.number = 1;
  t.use = 9;
  t.values[0] = 0.5f;  // ball end: the flat radius 0
  const std::int32_t tool = store_tool(t);
  // Two contact points on a wall, normal +X: a ball end of radius 0.5 has
  // its centre 0.5 off the wall and its tip 0.5 below that.
  const std::vector<float> pts = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0};
  const std::int32_t three = path(PATH_FROM_PAGES, {pts}, tool);
  NCSTATE.path_display = 3;
  StrokeLog log = draw(three);
  ASSERT_EQ(log.points.size(), 4u);
  EXPECT_FLOAT_EQ(log.points[0][0], 0.5f);
  EXPECT_FLOAT_EQ(log.points[0][2], -0.5f);
  EXPECT_FLOAT_EQ(log.points[1][1], 1.0f);
  EXPECT_FLOAT_EQ(log.points[1][0], 0.5f);
  EXPECT_FLOAT_EQ(log.points[2][0], 0.0f);
  EXPECT_FLOAT_EQ(log.points[3][1], 1.0f);
  EXPECT_EQ(log.flushes, 2);
  NCSTATE.path_display = 2;
  log = draw(three);
  ASSERT_EQ(log.points.size(), 2u);
  EXPECT_FLOAT_EQ(log.points[0][0], 0.5f);
  // Subtype 4 takes the stored points whatever the mode.
  const std::int32_t four = path(PATH_FROM_PAGES_MULTAX, {pts}, tool);
  log = draw(four);
  ASSERT_EQ(log.points.size(), 2u);
  EXPECT_FLOAT_EQ(log.points[0][0], 0.0f);
}

TEST_F(PathDisplay, ADrillPathIsDrawnThroughItsBlocksByTheMemberLists) {
  Tool t;
  t.subtype = TOOL_POINT_TO_POINT;
  t.number = 1;
  t.kind = CYCLE_DRILL;
  t.values[0] = 0.25f;
  const std::int32_t drill = store_tool(t);
  NCSTATE.multax = 0;
  NCSTATE.from_wanted = 0;
  NCSTATE.rapto_wanted = 0;
  const std::vector<float> holes = {1, 2, 0, 5, 6, 0};
  const std::vector<std::int32_t> program = {drill, 1, 3, 9, 11, 10};
  const std::vector<float> reals = {1.5f, -0.75f};
  DrillPathRecords rec = write_drill_records(holes, program, reals, 1);
  ASSERT_EQ(rec.blocks.size(), 1u);
  rec.path.ints[PATH_HEADER_WORDS] = store_path_record_block(rec.blocks[0]);
  const std::int32_t id = store_tool_path(rec.path);
  set_path_block_flags(id);
  StrokeLog log;
  StrokeObserver* kept = set_stroke_observer(&log);
  fetch_entity_for_display(id);
  eu04(id);
  std::int32_t shown = id;
  draw_member_point_lists(shown);
  set_stroke_observer(kept);
  // Every point of the block, one polyline from a move.
  ASSERT_EQ(log.points.size(), rec.blocks[0].points.size() / 3);
  EXPECT_EQ(log.pens.front(), 0);
  EXPECT_FLOAT_EQ(log.points[1][0], 1.0f);
  EXPECT_FLOAT_EQ(log.points[1][1], 2.0f);
  EXPECT_EQ(log.flushes, 1);
}

}  // namespace
