// The tool-path store: a tool, a milling path of three record blocks and a
// drill path of one block and two cycles, stored as entities; their blocks'
// continuation flags; and every word back after a save and reopen, a pack,
// and undo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/block_macsta.h"
#include "engine/store/drawing_pack.h"
#include "engine/store/drawing_save.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/undo_links.h"
#include "engine/text/block_fontnm.h"
#include "nc/block_ncpath.h"
#include "nc/tool_path_store.h"
#include "platform/units/units.h"
#include "tests/engine/store/files/drawing_file_fixture.h"
#include "tests/support/scoped_env.h"

namespace {

using Words = std::vector<std::int32_t>;
using Reals = std::vector<float>;

double plenty_of_room(std::string_view) { return 1.0e12; }

// One entity as stored.
struct Stored {
  std::int32_t type, subtype;
  Words ints;
  Reals reals;
  bool operator==(const Stored&) const = default;
};

// A GOTO of `points` points from real `first` (1-based), then FINI.
Words goto_records(std::int32_t points, std::int32_t first) { return {5, 5000, 5, points, first, 3, 14000, 0}; }

PathRecordBlock block_of(float base, std::int32_t continuation = 9) {
  PathRecordBlock b;
  b.point_kind = POINTS_XYZ;
  b.continuation = continuation;  // not yet set: the flags routine sets it
  b.records = goto_records(2, 1);
  b.points = {base, 0.5f, -0.25f, base + 1.0f, 0.75f, -0.25f};
  return b;
}

// The shop's path: a tool, a milling path of three blocks, and a drill path
// of one block whose two cycles use the tool.
struct Shop {
  std::int32_t tool = 0;
  std::vector<std::int32_t> blocks;
  std::int32_t path = 0;
  std::int32_t drill_block = 0;
  std::int32_t drill = 0;
};

Shop make_shop() {
  Shop s;
  Tool t;
  t.subtype = TOOL_MILLING;
  t.number = 1;
  t.use = 9;
  t.values[0] = 0.25f;
  t.values[1] = 0.125f;
  t.values[2] = 4.0f;
  s.tool = store_tool(t);
  for (float base : {1.0f, 2.0f, 3.0f}) s.blocks.push_back(store_path_record_block(block_of(base)));
  ToolPath p;
  p.type = TYPE_TOOL_PATH;
  p.subtype = PATH_POCKET;
  p.ints = {s.tool, 1026, 1, 1, 50, 0, 0, 1, 2, 3, s.blocks[0], s.blocks[1], s.blocks[2]};
  p.reals = {0.0f, 0.0f, 0.0f, 100.0f, 40.0f, 0.0f, 0.0f, 7.5f};
  s.path = store_tool_path(p);
  s.drill_block = store_path_record_block(block_of(5.0f));
  ToolPath d;
  d.type = TYPE_DRILL_PATH;
  d.subtype = 1;
  d.ints = {2, 1026, 1, 1, 50, 0, 0, 1, 2, 1, s.drill_block, s.tool, s.tool};
  d.reals = {0.0f, 0.0f, 0.0f, 0.0f, 10.0f, 0.1f};
  s.drill = store_tool_path(d);
  return s;
}

class ToolPathStore : public DrawingFileFixture {
 protected:
  void SetUp() override {
    DrawingFileFixture::SetUp();
    set_free_blocks_probe(plenty_of_room);
    VIEWST.defined_views = 0;
    VIEWST.current_view = VIEWST.model_view = add_view();
    ICNTL.backup_management = 0;
    ICNTL.level_names_changed = 0;
    FONTNM.table_font_count = 0;
    CMDSTA.drawing_released = 0;
    CMDSTA.redraw_request = -3;  // the pack's closing repnt comes back
  }
  void TearDown() override {
    set_free_blocks_probe(nullptr);
    DrawingFileFixture::TearDown();
  }
  Stored stored(std::int32_t id) {
    eu04(id);
    return {ENTHDR.entity_type, ENTHDR.subtype, ints_of(id), reals_of(id)};
  }
  // The NC entities in the order of the store.
  std::vector<Stored> nc_entities() {
    std::vector<Stored> out;
    for (const std::int32_t id : ids()) {
      eu02(id);
      const std::int32_t t = ENTHDR.entity_type;
      if (t == TYPE_POINT_RECORD || t == TYPE_DRILL_PATH || t == TYPE_TOOL_PATH || t == TYPE_TOOL)
        out.push_back(stored(id));
    }
    return out;
  }
  std::vector<std::int32_t> flags_of(const std::vector<std::int32_t>& blocks) {
    std::vector<std::int32_t> f;
    for (const std::int32_t b : blocks) f.push_back(int_of(b, 2));
    return f;
  }
};

TEST_F(ToolPathStore, TheBlocksOfAPathGetTheirPlaceAsContinuationFlags) {
  const Shop s = make_shop();
  set_path_block_flags(s.path);
  EXPECT_EQ(flags_of(s.blocks), (std::vector<std::int32_t>{2, 3, 1}));
  set_path_block_flags(s.drill);
  EXPECT_EQ(int_of(s.drill_block, 2), 0);
  // The rest of a block stays as it was stored.
  const std::optional<PathRecordBlock> b = read_path_record_block(s.blocks[1]);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->point_kind, POINTS_XYZ);
  EXPECT_EQ(b->records, goto_records(2, 1));
  EXPECT_EQ(b->points, block_of(2.0f).points);
  EXPECT_EQ(int_of(s.blocks[1], 1), 2);  // points
  EXPECT_EQ(int_of(s.blocks[1], 3), 4 + 8 - 3);  // the integer count less 3
}

TEST_F(ToolPathStore, FlagsAlreadyRightAndOtherEntitiesAreLeftAlone) {
  const Shop s = make_shop();
  set_path_block_flags(s.path);
  // Written back and clean: a second run changes no flag and marks nothing.
  write_back_entity_page(INT_KIND);
  set_path_block_flags(s.path);
  EXPECT_EQ(ADCOM.page_dirty[INT_KIND - 1], 0);
  // A tool, a block and a line given as the path are not paths.
  const Stored tool = stored(s.tool), block = stored(s.blocks[0]);
  for (const std::int32_t id : {s.tool, s.blocks[0]}) set_path_block_flags(id);
  EXPECT_EQ(stored(s.tool), tool);
  EXPECT_EQ(stored(s.blocks[0]), block);
  // A path that lists a line among its blocks leaves the line alone.
  std::int32_t line = 0, status = 0;
  const float ends[8] = {0, 0, 0, 0, 0, 0, 3, 4};
  eu11(TYPE_LINE, 0, 0, nullptr, 8, ends, line, status);
  ToolPath p;
  p.type = TYPE_TOOL_PATH;
  p.subtype = PATH_PROFILE;
  p.ints = {s.tool, 1026, 1, 1, 50, 0, 0, 1, 2, 2, line, s.blocks[0]};
  const std::int32_t odd = store_tool_path(p);
  const Stored line_before = stored(line);
  set_path_block_flags(odd);
  EXPECT_EQ(stored(line), line_before);
  EXPECT_EQ(int_of(s.blocks[0], 2), 1);  // the last of two
}

TEST_F(ToolPathStore, TheStoreRefusesDataNoEntityHolds) {
  PathRecordBlock big = block_of(1.0f);
  big.points.assign(PATH_BLOCK_MAX_REALS + 1, 0.0f);
  EXPECT_EQ(store_path_record_block(big), 0);
  EXPECT_FALSE(stage_path_record_block(big));
  ToolPath short_path;
  short_path.type = TYPE_TOOL_PATH;
  short_path.ints = {1, 2, 3};
  EXPECT_EQ(store_tool_path(short_path), 0);
  ToolPath not_a_path;
  not_a_path.type = TYPE_LINE;
  not_a_path.ints.assign(12, 0);
  EXPECT_EQ(store_tool_path(not_a_path), 0);
  EXPECT_TRUE(ids().empty());
}

TEST_F(ToolPathStore, ABlockStagedForLinkOneIsDescribedInTheConstructionAreas) {
  ASSERT_TRUE(stage_path_record_block(block_of(1.0f, BLOCK_ONLY)));
  EXPECT_EQ(ENTHDR.entity_type, TYPE_POINT_RECORD);
  EXPECT_EQ(ENTHDR.subtype, 1);
  EXPECT_EQ(ENTHDR.int_count, 12);
  EXPECT_EQ(ENTHDR.real_count, 6);
  const Words expected = {POINTS_XYZ, 2, BLOCK_ONLY, 9, 5, 5000, 5, 2, 1, 3, 14000, 0};
  EXPECT_EQ(Words(CONWRK.int_params, CONWRK.int_params + 12), expected);
  EXPECT_EQ(Reals(CONREAL.real_params, CONREAL.real_params + 6), block_of(1.0f).points);
}

TEST_F(ToolPathStore, ReadersGiveBackTheListsAndRefuseOtherEntities) {
  const Shop s = make_shop();
  const std::optional<ToolPath> path = read_tool_path(s.path);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->block_ids(), s.blocks);
  EXPECT_TRUE(path->cycle_tools().empty());
  const std::optional<ToolPath> drill = read_tool_path(s.drill);
  ASSERT_TRUE(drill);
  EXPECT_EQ(drill->block_ids(), std::vector<std::int32_t>{s.drill_block});
  EXPECT_EQ(drill->cycle_tools(), (std::vector<std::int32_t>{s.tool, s.tool}));
  const std::optional<Tool> tool = read_tool(s.tool);
  ASSERT_TRUE(tool);
  EXPECT_EQ(tool->number, 1);
  EXPECT_EQ(tool->use, 9);
  EXPECT_FLOAT_EQ(tool->values[2], 4.0f);
  EXPECT_FALSE(read_tool(s.path));
  EXPECT_FALSE(read_tool_path(s.tool));
  EXPECT_FALSE(read_path_record_block(s.path));
  EXPECT_FALSE(read_tool_path(0));
  EXPECT_FALSE(read_tool_path(999999));
}

// A GOTO record closed counts the points written since it opened: the reals
// from its first one on, by the reals to a point.
TEST(PathRecordBlocks, AClosedGotoCountsThePointsWrittenSinceItOpened) {
  const struct {
    std::int32_t open;  // the record's index; -1 none
    std::size_t reals;  // reals in the block
    std::int32_t per_point;
    std::vector<std::int32_t> records;  // after closing
  } cases[] = {
      {0, 9, 3, {5, 2, 5, 3, 1, 5, 2, 5, 0, 4}},  // first real 1: reals 1-9, three points
      {5, 9, 3, {5, 2, 5, 0, 1, 5, 2, 5, 2, 4}},  // first real 4: reals 4-9, two points
      {0, 12, 6, {5, 2, 5, 2, 1, 5, 2, 5, 0, 4}},  // six reals to a point
      {NO_PATH_RECORD, 9, 3, {5, 2, 5, 0, 1, 5, 2, 5, 0, 4}},  // none open: nothing changes
  };
  for (const auto& c : cases) {
    PathRecordBlock block;
    block.records = {5, 2, 5, 0, 1, 5, 2, 5, 0, 4};
    block.points.assign(c.reals, 0.0f);
    std::int32_t open = c.open;
    close_goto_record(block, open, c.per_point);
    EXPECT_EQ(block.records, c.records) << c.open << " " << c.reals;
    EXPECT_EQ(open, NO_PATH_RECORD);
  }
}

// A path given up: the blocks its header lists are deleted and the list
// emptied; the tool, the other paths and their blocks stay. A damaged count
// deletes no more than the header holds.
TEST_F(ToolPathStore, AGivenUpPathLosesTheBlocksItListedAndNothingElse) {
  const Shop s = make_shop();
  NCPATH.ints[PATH_BLOCK_COUNT_WORD] = 0;
  PathRecordBlock a = block_of(7.0f), b = block_of(8.0f);
  ASSERT_TRUE(store_listed_path_block(a));
  ASSERT_TRUE(store_listed_path_block(b));
  const std::int32_t listed[2] = {NCPATH.ints[PATH_HEADER_WORDS], NCPATH.ints[PATH_HEADER_WORDS + 1]};
  ASSERT_TRUE(read_path_record_block(listed[0]));
  ASSERT_TRUE(read_path_record_block(listed[1]));
  delete_listed_path_blocks();
  EXPECT_EQ(NCPATH.ints[PATH_BLOCK_COUNT_WORD], 0);
  EXPECT_FALSE(read_path_record_block(listed[0]));
  EXPECT_FALSE(read_path_record_block(listed[1]));
  EXPECT_TRUE(read_tool(s.tool));
  EXPECT_TRUE(read_tool_path(s.path));
  for (const std::int32_t block : s.blocks) EXPECT_TRUE(read_path_record_block(block)) << block;
  EXPECT_TRUE(read_path_record_block(s.drill_block));
  for (const std::int32_t damaged : {-4, 100000}) {
    NCPATH.ints[PATH_BLOCK_COUNT_WORD] = damaged;
    delete_listed_path_blocks();
    EXPECT_EQ(NCPATH.ints[PATH_BLOCK_COUNT_WORD], 0) << damaged;
  }
  EXPECT_TRUE(read_tool(s.tool));
}

TEST_F(ToolPathStore, AnXyBlockKeepsItsLevelAndEveryPoint) {
  // The level first, then x, y of each point: 2 points in 5 reals.
  PathRecordBlock b;
  b.point_kind = POINTS_XY;
  b.records = goto_records(2, 2);
  b.points = {0.5f, 1, 2, 3, 4};
  const std::int32_t id = store_path_record_block(b);
  ASSERT_GT(id, 0);
  EXPECT_EQ(ints_of(id)[1], 2);  // the point count
  const std::optional<PathRecordBlock> back = read_path_record_block(id);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->points, b.points);
  // A count that says more than the reals hold is held to them.
  const std::int32_t words[] = {POINTS_XY, 9, 0, 1};
  const float reals[] = {0.5f, 1, 2, 3};
  const std::optional<PathRecordBlock> held = path_block_from_words(words, reals);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->points, (Reals{0.5f, 1, 2}));
}

TEST_F(ToolPathStore, SaveAndReopenGiveBackEveryWord) {
  const Shop s = make_shop();
  set_path_block_flags(s.path);
  const std::vector<Stored> before = nc_entities();
  ASSERT_EQ(before.size(), 7u);
  std::int32_t status = 0;
  pfm01(status);
  ASSERT_EQ(status, SAVE_DONE);
  for (const std::int32_t id : ids()) eu15(id);
  std::int32_t closed = 0;
  close_drawing_file(closed);
  ASSERT_EQ(load("PLAN"), RETRIEVE_LOADED) << retrieve_message();
  EXPECT_EQ(nc_entities(), before);
}

TEST_F(ToolPathStore, APackGivesBackEveryWordWithTheIdsFollowingTheirEntities) {
  // A deleted point first, so that every id moves down.
  const std::int32_t gone = make_point();
  const Shop s = make_shop();
  set_path_block_flags(s.path);
  const std::vector<std::int32_t> old_ids = {s.tool, s.blocks[0],   s.blocks[1], s.blocks[2],
                                             s.path, s.drill_block, s.drill};
  std::vector<Stored> before;
  for (const std::int32_t id : old_ids) before.push_back(stored(id));
  eu15(gone);
  std::int32_t status = 99;
  const CommandEnd end = run_command([&] { reload_drawing(status); });
  ASSERT_FALSE(end.db_error);
  ASSERT_EQ(status, PACK_DONE);
  const std::vector<std::int32_t> new_ids = ids();
  ASSERT_EQ(new_ids.size(), old_ids.size());
  // The expected words: the old ones with each id replaced by its entity's new id.
  auto moved = [&](std::int32_t old) {
    for (std::size_t k = 0; k < old_ids.size(); ++k)
      if (old_ids[k] == old) return new_ids[k];
    return old;
  };
  for (std::size_t k = 0; k < old_ids.size(); ++k) {
    SCOPED_TRACE(k);
    Stored want = before[k];
    if (want.type == TYPE_TOOL_PATH) want.ints[0] = moved(want.ints[0]);
    if (want.type == TYPE_TOOL_PATH || want.type == TYPE_DRILL_PATH)
      for (std::size_t w = 10; w < want.ints.size(); ++w) want.ints[w] = moved(want.ints[w]);
    EXPECT_NE(new_ids[k], old_ids[k]);
    EXPECT_EQ(stored(new_ids[k]), want);
  }
  // The milling path still names its tool.
  EXPECT_EQ(stored(new_ids[4]).ints[0], new_ids[0]);
}

// ---- undo ----------------------------------------------------------------------------------

constexpr std::int32_t RETURN_LINK = 200;  // the command undo goes back to
constexpr std::int32_t UNDO = 111;
void back_at_the_command() {}

class ToolPathUndo : public EntityStoreFixture {
 protected:
  void SetUp() override {
    EntityStoreFixture::SetUp();
    env_.set("TMPDIR", dir_.str());
    saved_return_ = link_entry(RETURN_LINK);
    saved_undo_ = link_entry(UNDO);
    set_link_entry(RETURN_LINK, back_at_the_command);
    set_link_entry(UNDO, undo_link_entry);
    VIEWST.defined_views = 0;
    VIEWST.current_view = VIEWST.model_view = add_view();
    ICNTL.undo_step = ICNTL.redo_step = 1;
    MACSTA.undo_replaying = MACSTA.journal_to_redo = 0;
    SYSMOD.word_2232 = 0;
    SYSMOD.highlight_mode = 0;
    CMDSTA.list_redraw = 0;
    ASSERT_EQ(start_undo_journal(), 0);
    units::OpenSpec spec;
    spec.file = dir_.str() + "/console.txt";
    spec.status = units::Status::Replace;
    ASSERT_EQ(units::open_unit(6, spec), 0);
  }
  void TearDown() override {
    EXPECT_EQ(units::close_unit(6), 0);
    for (int u : {60, 61, 62, 70, 71, 72}) EXPECT_EQ(units::close_unit(u, true), 0) << "unit " << u;
    set_link_entry(RETURN_LINK, saved_return_);
    set_link_entry(UNDO, saved_undo_);
    EntityStoreFixture::TearDown();
  }
  void undo() {
    append_step_marks();
    CMDSTA.link = RETURN_LINK;
    clink(UNDO);
  }
  Stored stored(std::int32_t id) {
    eu04(id);
    return {ENTHDR.entity_type, ENTHDR.subtype, ints_of(id), reals_of(id)};
  }
  // Every data word of `id` changed in place, as a move changes them.
  void change_data(std::int32_t id) {
    eu04(id);
    for (std::int32_t k = 0; k < ENTHDR.real_count; ++k)
      set_page_real(REAL_KIND, ENTHDR.real_offset + k, page_real(REAL_KIND, ENTHDR.real_offset + k) + 10.0f);
    mark_page_changed(REAL_KIND);
  }
  testsupport::ScopedEnv env_;
  LinkEntry saved_return_ = nullptr;
  LinkEntry saved_undo_ = nullptr;
};

TEST_F(ToolPathUndo, UndoGivesBackAChangedPathWordForWordAndLeavesTheRestAlone) {
  const Shop s = make_shop();
  set_path_block_flags(s.path);
  const Stored path = stored(s.path), drill = stored(s.drill), block = stored(s.blocks[1]), tool = stored(s.tool);
  append_step_marks();
  write_journal_record('M', s.path, 1);
  write_journal_record('M', s.drill, 1);
  for (const std::int32_t id : {s.path, s.drill}) change_data(id);
  ASSERT_NE(stored(s.path), path);
  undo();
  EXPECT_EQ(stored(s.path), path);
  EXPECT_EQ(stored(s.drill), drill);
  // The blocks and the tool, which the change did not touch, stay as they were.
  EXPECT_EQ(stored(s.blocks[1]), block);
  EXPECT_EQ(stored(s.tool), tool);
}

TEST_F(ToolPathUndo, UndoOfADeletedPathBringsBackThePathWithItsOwnBlocks) {
  const Shop s = make_shop();
  set_path_block_flags(s.path);
  std::vector<Stored> blocks;
  for (const std::int32_t b : s.blocks) blocks.push_back(stored(b));
  const Stored path = stored(s.path);
  append_step_marks();
  std::vector<std::int32_t> deleted;
  std::int32_t screen[2] = {0, 0};
  eu15a(s.path, deleted, screen);
  ASSERT_FALSE(read_tool_path(s.path));
  for (const std::int32_t b : s.blocks) ASSERT_FALSE(read_path_record_block(b));
  const CommandEnd end = run_command([&] { undo(); });
  // The replay runs to its end, back at the command (a record block drawn
  // alone would leave it for the operations menu).
  ASSERT_FALSE(end.db_error) << "ended at link " << end.link;
  // The path is back, listing blocks that are live and hold the old words.
  std::int32_t back = 0;
  for (const std::int32_t id : walk(eu01a)) {
    eu02(id);
    if (ENTHDR.entity_type == TYPE_TOOL_PATH) back = id;
  }
  ASSERT_GT(back, 0);
  const std::optional<ToolPath> p = read_tool_path(back);
  ASSERT_TRUE(p);
  const std::vector<std::int32_t> ids = p->block_ids();
  ASSERT_EQ(ids.size(), 3u);
  for (std::size_t k = 0; k < ids.size(); ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(read_path_record_block(ids[k]));
    EXPECT_EQ(stored(ids[k]), blocks[k]);
  }
  Stored want = path;
  for (std::size_t k = 0; k < ids.size(); ++k) want.ints[10 + k] = ids[k];
  EXPECT_EQ(stored(back), want);
}

TEST_F(ToolPathUndo, UndoOfANewPathTakesItAwayWithItsBlocksAndKeepsTheTool) {
  Tool t;
  t.number = 1;
  t.values[0] = 0.25f;
  const std::int32_t tool = store_tool(t);
  const Stored tool_before = stored(tool);
  append_step_marks();
  std::vector<std::int32_t> blocks;
  for (float base : {1.0f, 2.0f}) blocks.push_back(store_path_record_block(block_of(base)));
  ToolPath p;
  p.type = TYPE_TOOL_PATH;
  p.subtype = PATH_PROFILE;
  p.ints = {tool, 1026, 1, 1, 50, 0, 0, 1, 2, 2, blocks[0], blocks[1]};
  const std::int32_t path = store_tool_path(p);
  set_path_block_flags(path);
  undo();
  EXPECT_FALSE(read_tool_path(path));
  for (const std::int32_t b : blocks) EXPECT_FALSE(read_path_record_block(b)) << b;
  EXPECT_EQ(stored(tool), tool_before);
}

}  // namespace
