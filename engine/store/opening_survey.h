// What the retrieve's repair walk saw of the entities it left: their types,
// the ids of the lines and the box of their ends, gathered as the walk has
// each header unpacked and its data resident; and, on the console and in
// the window alike, how many there are and of which types. The walks
// that show a drawing just opened, and the NC defaults of a drawing, take
// from it what they would otherwise walk the drawing for.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/geom/entity_layouts.h"

// A run of entity ids: first, first + step, ... (count ids). The headers
// of a page lie at one distance from each other, so a page's entities make
// one run.
struct IdRun {
  std::int32_t first = 0;
  std::int32_t step = 1;
  std::int32_t count = 0;
  std::int32_t id(std::int32_t k) const { return first + step * k; }
  std::int32_t last() const { return id(count - 1); }
};

// Of the entities whose flags 18 and 22 are clear (the ones every walk that
// draws looks at), in the order of the store's walk from the first.
struct OpeningSurvey {
  std::bitset<LAST_ENTITY_TYPE + 1> types;  // bit t: an entity of type t
  std::vector<IdRun> lines;  // the ids of the lines, ascending, in runs
  bool ascending = true;  // false: an id came after a higher one (lines then says nothing)
  // Of those lines, the ones that are not annotation (use class 0):
  std::int32_t measured = 0;  // lines whose ends widened the box
  std::int32_t unmeasured = 0;  // infinite lines, or ends outside the resident real page
  std::int32_t not_displayed = 0;  // lines with flag 17 set
  // The six reals from the line's third real datum (its two ends) of each
  // measured line, widened in walk order from 1e12 and -1e12 with std::min
  // and std::max, each end in turn: the order and operations of the
  // extents walk, so that the box is the same to the bit.
  float box_min[3] = {1e12f, 1e12f, 1e12f};
  float box_max[3] = {-1e12f, -1e12f, -1e12f};
};

// Of every entity the walk left, whatever its flags and type: gathered for
// every retrieve, on the console and in the window.
struct OpeningCensus {
  std::int64_t entities = 0;
  std::bitset<LAST_ENTITY_TYPE + 1> types;  // bit t: an entity of type t
};

// Starts a survey (and the census) afresh; none is complete until it is finished. Only on the
// console (ICNTL.no_display 1), for a drawing shown in one view
// (VIEWST.view_count 1) without its layout (VIEWST.layout_on 0): none is
// gathered for the window, nor for a drawing the walks would not take it for.
void begin_opening_survey();
// Notes the entity `id` whose whole header is unpacked in ENTHDR, as it
// will be stored, and whose real data page is resident. Does nothing while
// no survey is begun. Reads ENTHDR and the resident real page.
void note_surveyed_entity(std::int32_t id);
// The walk saw every entity: the survey holds until an entity page changes.
// A survey that met a line the walks could not take from (out of order, not
// measured by its ends, marked not displayed) stops there and is not
// finished.
void finish_opening_survey();
// Forgets the survey (the census stays while it holds).
void drop_opening_survey();
// The finished survey, while no header, integer or real page was changed
// nor allocated since it was finished; nullptr otherwise.
const OpeningSurvey* current_opening_survey();
// The census of the last retrieve's walk, on the same terms.
const OpeningCensus* current_opening_census();
// Keeps the finished survey for the redraw that shows the drawing once its
// fit is done (the menu reset's), where it would otherwise be forgotten.
void keep_opening_survey_for_redraw();
// For that redraw's walk: when the survey kept for it still holds and its
// lines are every entity the retrieve's walk left, `runs` gets their ids in
// the survey's ascending runs (read from the last backwards, they are the
// ids eu01's walk with DSPSTA.walk_all set gives), and the walk words are
// left as that walk leaves them. False, with nothing done, otherwise. The
// survey is forgotten either way.
bool take_surveyed_runs(std::vector<IdRun>& runs);
