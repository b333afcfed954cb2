// The selection set: adding and taking out entities, emptying the set, the
// masks, and the marks that show selected entities on the screen.
#include <gtest/gtest.h>

#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/select/selection_set.h"
#include "engine/store/saved_state.h"
#include "tests/engine/select/select_fixture.h"

namespace {

using Markers = std::vector<ShownMarker>;

// Most tests add entities through select, read back the count, the flags and the marks, then take
// the entities out with eg07(id, 0) or eg01. Adding and showing are separate steps: eg07 changes
// the set and show_selection_look draws, so a test can call eg07 alone to have a selected entity
// with no mark on the screen.
class SelectionSet : public SelectFixture {
 protected:
  // A point entity with its marker at a pixel.
  std::int32_t point_at(ShownMarker marker, std::int32_t w2_flags = 0) {
    const std::int32_t id = make_point(w2_flags);
    set_marker(id, marker);
    return id;
  }
  // Selects as the selection driver does: into the set, then shown.
  void select(std::int32_t id) {
    eg07(id, 1);
    show_selection_look(id);
  }
};

TEST_F(SelectionSet, AddingTwiceCountsOnceAndDrawsNothing) {
  const std::int32_t p = point_at({150, 160});
  eg07(p, 1);
  eg07(p, 1);
  // The second add finds the flag already set and must not count again. A count of 2 here would
  // make a later emptying look for an entity that does not exist.
  EXPECT_EQ(ENTHDR.adcom_selection_count, 1);
  EXPECT_TRUE(selected_flag(p));
  EXPECT_EQ(ICNTL.selection_pending, 1);
  EXPECT_TRUE(shown_markers().empty());
}

TEST_F(SelectionSet, TakingOutAnUnselectedEntityChangesNothing) {
  const std::int32_t p = point_at({150, 160});
  // A planted count of 3 with nothing selected makes a wrong decrement visible; starting from 0, a
  // clamp at zero could hide it.
  ENTHDR.adcom_selection_count = 3;
  eg07(p, 0);
  eg07(p, -1);
  EXPECT_EQ(ENTHDR.adcom_selection_count, 3);
  EXPECT_FALSE(selected_flag(p));
  EXPECT_TRUE(shown_markers().empty());
  EXPECT_EQ(normal_redraw_count(), 0);
}

TEST_F(SelectionSet, TakingOutRestoresTheLookInEitherStyle) {
  const std::int32_t p = point_at({150, 160});
  select(p);
  EXPECT_EQ(shown_markers(), (Markers{{150, 160}}));
  eg07(p, 0);
  EXPECT_FALSE(selected_flag(p));
  EXPECT_EQ(ENTHDR.adcom_selection_count, 0);
  EXPECT_TRUE(shown_markers().empty());

  // The same point is selected again in the other style, so this half also relies on the first
  // removal having cleared its flag and count.
  ATTMOD.highlight_mode = 1;  // highlighted by redrawing
  select(p);
  EXPECT_TRUE(shown_highlighted(p));
  EXPECT_TRUE(shown_markers().empty());
  eg07(p, 0);
  EXPECT_FALSE(shown_highlighted(p));
  EXPECT_EQ(ENTHDR.adcom_selection_count, 0);
}

// A line made off the screen and selected (a reflection that lands beside
// the view): the display pass draws no mark for it and keeps no marker
// position, so taking it out, alone or with the whole set, draws none.
void take_out_alone(std::int32_t id) { eg07(id, 0); }
// The id is ignored. The parameter is there so that both ways of taking out fit the one function
// pointer type in the table of the next test.
void empty_the_set(std::int32_t) { eg01(); }

TEST_F(SelectionSet, AnEntityWithNoMarkerPositionIsTakenOutWithoutAMark) {
  const struct {
    const char* how;
    void (*take_out)(std::int32_t id);
    // The marks expected afterwards: taking out the off-screen entity alone leaves the other
    // point's mark at (150, 160), while emptying the set removes that one too.
    Markers left;
  } ways[] = {{"taken out alone", take_out_alone, {{150, 160}}}, {"the set emptied", empty_the_set, {}}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    clear_screen_readback();
    const std::int32_t shown = point_at({150, 160});
    // A marker at (0, 0) stands for no kept position. A mark drawn there during the removal would
    // show up in shown_markers.
    const std::int32_t off_screen = point_at({0, 0});
    select(shown);
    // Added with eg07 and not with select, because the display pass would have drawn no mark for
    // this entity.
    eg07(off_screen, 1);
    way.take_out(off_screen);
    EXPECT_FALSE(selected_flag(off_screen));
    EXPECT_EQ(shown_markers(), way.left);
    // After the first way one point is still selected. It is cleared here so that the second pass
    // starts from an empty set.
    eg01();
  }
}

TEST_F(SelectionSet, TakingOutAGroupRestoresItsMembersAndLeavesTheirFlags) {
  const std::int32_t other = point_at({300, 300});
  select(other);
  const std::int32_t a = point_at({120, 130});
  const std::int32_t b = point_at({140, 150});
  // The second member is listed with a negative id. It must still be marked and restored like the
  // first, which is why (140, 150) is expected below.
  const std::int32_t g = make_group({a, -b});
  // The group gets a marker position of its own, far from its members, so that a mark at (500,
  // 500) would give away a group drawn as a single entity.
  set_marker(g, {500, 500});
  set_selected_flag(a, true);  // a member's own flag is not the group's business

  select(g);
  // The two counted are the lone point and the group. Members are not counted, and the flag set by
  // hand on the first member does not touch the count.
  EXPECT_EQ(ENTHDR.adcom_selection_count, 2);
  // The marks are not compared in selection order: (300, 300) was selected first but stands last.
  EXPECT_EQ(shown_markers(), (Markers{{120, 130}, {140, 150}, {300, 300}}));

  eg07(g, 0);
  EXPECT_EQ(ENTHDR.adcom_selection_count, 1);
  EXPECT_FALSE(selected_flag(g));
  EXPECT_TRUE(selected_flag(a));
  EXPECT_FALSE(selected_flag(b));
  EXPECT_EQ(shown_markers(), (Markers{{300, 300}}));
}

TEST_F(SelectionSet, AGroupListingMissingMembersIsShownAndRestoredByThoseThere) {
  const std::int32_t a = point_at({120, 130});
  // The group is written word by word, since its list has to hold ids that do not exist: a count
  // of 3, then 0, the real point and 123456789.
  const std::int32_t g = make_curve({TYPE_GROUP, 0, 0, {3, 0, a, 123456789}, {}});
  // Run as a command so that a database error raised by a missing id is caught and reported in
  // end.db_error.
  const CommandEnd end = run_command([&] {
    select(g);
    EXPECT_EQ(shown_markers(), (Markers{{120, 130}}));
    eg07(g, 0);
    EXPECT_TRUE(shown_markers().empty());
  });
  EXPECT_FALSE(end.db_error);
  EXPECT_EQ(ENTHDR.adcom_selection_count, 0);
}

// A line/arc string of two segments (0,0)-(2,0)-(2,4) and one arc about
// (5, 5) of radius 2 from 0 to 90 degrees, its marker position elsewhere.
class StringMarks : public SelectionSet {
 protected:
  // The first integer is the number of runs. A positive run is a count of segments and takes one
  // more point than that, so 2 uses three points; a negative run is a count of arcs, each with two
  // angles, a centre and a radius.
  std::int32_t make_string() {
    const std::int32_t s = make_curve({TYPE_LINE_ARC_STRING, 0, 0, {2, 2, -1}, {0, 0, 0, 2, 0, 2, 4, 0, 90, 5, 5, 2}});
    set_marker(s, {400, 400});
    return s;
  }
  // (1, 0), (2, 2) and the arc's point at 45 degrees, (6.414, 6.414).
  const Markers midpoints_ = {{110, 100}, {120, 120}, {164, 164}};
};

TEST_F(StringMarks, MarkedAtSegmentMidpointsAndMidAnglesNeverAtTheMarkerPosition) {
  const std::int32_t s = make_string();
  mark_string_segment_midpoints(s);
  // The view puts (0, 0) at pixel (100, 100) with ten pixels to the unit, so (1, 0) lands on (110,
  // 100) and 6.414 on 164. The marker position (400, 400) must not appear.
  EXPECT_EQ(shown_markers(), midpoints_);
  remark_string_midpoints(s);
  EXPECT_TRUE(shown_markers().empty());
}

TEST_F(StringMarks, ASelectedStringIsShownAndRestoredByItsMidpoints) {
  const std::int32_t s = make_string();
  select(s);
  EXPECT_EQ(shown_markers(), midpoints_);
  eg07(s, 0);
  EXPECT_TRUE(shown_markers().empty());
}

TEST_F(StringMarks, RunsThatDoNotFitTheirWordsAreNotMarked) {
  // The second run claims three arcs where the words hold one.
  const std::int32_t s = make_curve({TYPE_LINE_ARC_STRING, 0, 0, {2, 1, -3}, {0, 0, 0, 2, 0, 0, 90, 5, 5, 2}});
  // The whole second run is dropped, even the one arc whose words are present. The first run still
  // fits and gives the midpoint (1, 0), pixel (110, 100).
  mark_string_segment_midpoints(s);
  EXPECT_EQ(shown_markers(), (Markers{{110, 100}}));
}

// Emptying the set finds a selected entity that the plain walk passes over
// in its second walk.
TEST_F(SelectionSet, EmptyingClearsSelectedEntitiesThePlainWalkPassesOver) {
  struct Case {
    const char* what;
    std::int32_t flags;  // header word 2 bits from 16 on
  } cases[] = {{"hidden (bit 17)", 1 << 1}, {"blanked (bit 18)", 1 << 2}, {"subordinate (bit 22)", 1 << 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int32_t plain = point_at({110, 110});
    const std::int32_t kept_out = point_at({120, 120}, c.flags);
    // One entity of each kind is selected, so the plain walk finds one of the two counted and the
    // second walk has to find the other.
    select(plain);
    select(kept_out);
    ASSERT_EQ(ENTHDR.adcom_selection_count, 2);
    eg01();
    EXPECT_FALSE(selected_flag(plain));
    EXPECT_FALSE(selected_flag(kept_out));
    EXPECT_EQ(ENTHDR.adcom_selection_count, 0);
    EXPECT_TRUE(shown_markers().empty());
    // Whatever the second walk needed, this word must be back at 0, or it would affect the walks
    // that come later.
    EXPECT_EQ(DSPSTA.walk_all, 0);
  }
}

TEST_F(SelectionSet, EmptyingStopsOnceTheCountIsFound) {
  const std::int32_t a = point_at({110, 110});
  const std::int32_t b = point_at({120, 120});
  select(a);
  select(b);
  ENTHDR.adcom_selection_count = 1;  // one of them was counted elsewhere
  // The count decides when the walk ends, not the flags. The first point brings the one expected,
  // so the second keeps its flag and its mark although the count is then set to 0.
  eg01();
  EXPECT_FALSE(selected_flag(a));
  EXPECT_TRUE(selected_flag(b));
  EXPECT_EQ(shown_markers(), (Markers{{120, 120}}));
  EXPECT_EQ(ENTHDR.adcom_selection_count, 0);
}

TEST_F(SelectionSet, EmptyingAnEmptyCountDrawsNothingAndKeepsThePendingWord) {
  const std::int32_t a = point_at({110, 110});
  select(a);
  ENTHDR.adcom_selection_count = 0;
  // With a count of 0 nothing is searched for, so the flag, the mark and the pending word all stay
  // as they were.
  eg01();
  EXPECT_TRUE(selected_flag(a));
  EXPECT_EQ(shown_markers(), (Markers{{110, 110}}));
  EXPECT_EQ(ICNTL.selection_pending, 1);

  // A negative count is not searched for either way; it is simply brought back to 0.
  ENTHDR.adcom_selection_count = -2;
  eg01();
  EXPECT_EQ(ENTHDR.adcom_selection_count, 0);
}

TEST_F(SelectionSet, EmptyingAfterOutsideAdditionsRestoresOnlyTheFirstWhenTheCountIsZero) {
  const std::int32_t a = point_at({110, 110});
  const std::int32_t b = point_at({120, 120});
  const std::int32_t c = point_at({130, 130});
  for (const std::int32_t id : {a, b, c}) select(id);
  ENTHDR.adcom_selection_count = 0;
  ICNTL.selection_pending = 1;
  // Unlike eg01, eg01a still looks for selected entities at a count of 0 if the pending word is
  // set. It restores the first one it meets and stops there, leaving the other two selected and
  // marked.
  eg01a();
  EXPECT_FALSE(selected_flag(a));
  EXPECT_TRUE(selected_flag(b));
  EXPECT_TRUE(selected_flag(c));
  EXPECT_EQ(shown_markers(), (Markers{{120, 120}, {130, 130}}));
  EXPECT_EQ(ENTHDR.adcom_selection_count, 0);
  EXPECT_EQ(ICNTL.selection_pending, 0);
}

TEST_F(SelectionSet, EmptyingAfterOutsideAdditionsWithNothingPendingOnlyClearsTheWords) {
  const std::int32_t a = point_at({110, 110});
  select(a);
  ENTHDR.adcom_selection_count = 0;
  ICNTL.selection_pending = 0;
  // With both words at 0 there is no search at all, so the point stays selected and marked.
  eg01a();
  EXPECT_TRUE(selected_flag(a));
  EXPECT_EQ(shown_markers(), (Markers{{110, 110}}));

  ENTHDR.adcom_selection_count = 1;  // a counted set is emptied whole
  eg01a();
  EXPECT_FALSE(selected_flag(a));
  EXPECT_EQ(ICNTL.selection_pending, 0);
}

TEST_F(SelectionSet, EmptyingRestoresGroupMembersAndTheHighlightStyle) {
  const std::int32_t a = point_at({120, 130});
  const std::int32_t b = point_at({140, 150});
  const std::int32_t g = make_group({a, b});
  select(g);
  eg01();
  EXPECT_FALSE(selected_flag(g));
  EXPECT_TRUE(shown_markers().empty());

  // The group is selected again in the redraw style. Its members, not just the group itself, must
  // be highlighted and then restored.
  ATTMOD.highlight_mode = 1;
  select(g);
  EXPECT_TRUE(shown_highlighted(a));
  EXPECT_TRUE(shown_highlighted(b));
  eg01();
  EXPECT_FALSE(shown_highlighted(a));
  EXPECT_FALSE(shown_highlighted(b));
}

TEST_F(SelectionSet, EmptyingDuringTheDragEchoAlsoRedrawsInTheMarkerStyle) {
  const std::int32_t a = point_at({110, 110});
  const std::int32_t b = point_at({120, 120});
  select(a);
  select(b);
  SYSMOD.menu_mode = 5;
  eg01();
  EXPECT_TRUE(shown_markers().empty());
  // One normal redraw for each of the two points, on top of taking their marks off.
  EXPECT_EQ(normal_redraw_count(), 2);
}

TEST_F(SelectionSet, MasksAllOnOrAllOff) {
  eg02(1);
  // A word of -1 has every bit set, so all types and classes are let through; 0 lets none through.
  for (const std::int32_t w : CMDSTA.type_mask) EXPECT_EQ(w, -1);
  for (const std::int32_t w : CMDSTA.class_mask) EXPECT_EQ(w, -1);
  eg02(0);
  for (const std::int32_t w : CMDSTA.type_mask) EXPECT_EQ(w, 0);
  for (const std::int32_t w : CMDSTA.class_mask) EXPECT_EQ(w, 0);
  // A negative argument also turns the masks on. They were all cleared just before, so the one
  // word looked at below must come from this call.
  eg02(-7);
  EXPECT_EQ(CMDSTA.type_mask[3], -1);
}

}  // namespace
