// Points of every kind as stored entities: the current attributes, the
// creation record of the undo journal, and undo taking the point away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/exec/link_dispatch.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/block_macsta.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/undo_links.h"
#include "platform/units/units.h"
#include "tests/engine/construct/construct_fixture.h"
#include "tests/engine/store/journal_requests.h"
#include "tests/support/scoped_env.h"

namespace {

using Ints = std::vector<std::int32_t>;

constexpr std::int32_t RETURN_LINK = 200;  // where undo goes back to
constexpr std::int32_t UNDO = 111;
constexpr float PI = 3.14159265f;

// Does nothing, so that once undo hands control to link 200 there is no further work and the test
// carries on.
void back_from_undo() {}

class StoredPoint : public ConstructFixture {
 protected:
  void SetUp() override {
    ConstructFixture::SetUp();
    env_.set("TMPDIR", box_.str());
    for (std::int32_t n : {RETURN_LINK, UNDO}) keep_link(n);
    set_link_entry(RETURN_LINK, back_from_undo);
    set_link_entry(UNDO, undo_link_entry);
    ICNTL.undo_step = ICNTL.redo_step = 1;
    MACSTA.undo_replaying = MACSTA.journal_to_redo = 0;
    MACSTA.journal_suspend = 0;
    CMDSTA.list_redraw = 0;
    // Comes last, after the environment and the undo state are set. A fatal failure here makes
    // GoogleTest skip the test body, though TearDown still runs.
    ASSERT_EQ(start_undo_journal(), 0);
  }
  void TearDown() override {
    // The result is dropped, so a unit that cannot be closed does not fail the test.
    for (int u : {60, 61, 62, 70, 71, 72}) (void)units::close_unit(u, true);
    ConstructFixture::TearDown();
  }
  // Marks the end of the current step first, then sets the link to go back to before running the
  // undo link.
  void undo() {
    append_step_marks();
    CMDSTA.link = RETURN_LINK;
    clink(UNDO);
  }

  testsupport::ScopedEnv env_;
};

TEST_F(StoredPoint, EachKindIsAnEntityWithTheCurrentAttributesAndUndoRemovesIt) {
  const std::int32_t base = point(1, 0.5f);
  const std::int32_t l = line(0, 0, 10, 0);
  // Quarter arc about (20, 20) with radius 2, so it starts at (22, 20), where the centre and
  // circle cases pick it.
  make_curve({TYPE_ARC, 0, 0, {}, {0, PI / 2, 20, 20, 0, 2}});
  struct Case {
    const char* what;
    std::int32_t item;
    std::string keys;
    std::vector<std::pair<std::int32_t, std::int32_t>> picks;
    std::int32_t subtype;
  };
  // In each row the expected subtype is the item number less one, e.g. item 17 gives 16.
  const Case cases[] = {
      {"key in", 2, "3<4<]", {}, 1},
      {"polar", 3, "c0<2<]", {at(1, 0.5f)}, 2},
      {"delta", 4, "c1<1<1<]", {at(1, 0.5f)}, 3},
      {"centre", 6, "c", {at(22, 20)}, 5},
      {"on a circle", 7, "c30<]", {at(22, 20)}, 6},
      {"endpoint", 8, "c", {at(9, 0)}, 7},
      {"on a line", 11, "c4<", {at(4, 0)}, 10},
      {"at a parameter", 14, "c<]", {at(4, 0)}, 13},
      {"between two points", 17, "cc", {at(1, 0.5f), at(1, 0.5f)}, 16},
  };
  // Set after the base entities are made, so the level check below shows that a new point takes
  // the level current at that moment.
  ADCOM.current_level = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Ints before = entities_of(TYPE_POINT);
    // Drops the requests of earlier cases, so the count below covers this point alone.
    journal_requests.clear();
    // Divides this point from what was made before it, so that undo leaves the base point and the
    // line in place.
    append_step_marks();
    run_point(c.item, c.keys, c.picks);
    // The new point is found by its id, not its position, since a case may put it on top of an
    // existing one.
    Ints made;
    for (const std::int32_t id : entities_of(TYPE_POINT))
      if (std::find(before.begin(), before.end(), id) == before.end()) made.push_back(id);
    ASSERT_EQ(made.size(), 1u) << console();
    eu02(made[0]);
    EXPECT_EQ(ENTHDR.subtype, c.subtype);
    EXPECT_EQ(ENTHDR.level, 7);
    EXPECT_EQ(ENTHDR.flag_22, 0);
    EXPECT_EQ(count_journalled('E', made[0], 3), 1);
    undo();
    // The list must match in ids and order, which also gives the next case the same starting
    // points.
    EXPECT_EQ(entities_of(TYPE_POINT), before);
  }
  EXPECT_EQ(entities_of(TYPE_LINE), (Ints{l}));
  EXPECT_EQ(entities_of(TYPE_POINT), (Ints{base}));
}

}  // namespace
