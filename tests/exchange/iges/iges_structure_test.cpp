// The import of structure: groups, subfigure definitions placed by their
// instances (nested, filled, by vendor), views and drawings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/exchange/iges/iges_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// Adds to the fixture two ways of looking at an import: the line coordinates in store order, which
// many tests index directly, and a search of the summary.
class IgesStructure : public IgesFixture {
 protected:
  // The end points of every line, x1 y1 x2 y2, in the order of the store.
  std::vector<std::array<float, 4>> line_ends() {
    std::vector<std::array<float, 4>> out;
    for (const std::int32_t id : entities_of(TYPE_LINE)) {
      const std::vector<float> r = reals_of(id);
      // The end points sit at words 2, 3 and 5, 6 of a line's reals; word 4 between them is left
      // out.
      out.push_back({r[2], r[3], r[5], r[6]});
    }
    return out;
  }

  bool summary_has(const std::string& text) const {
    const std::vector<std::string> lines = summary_lines();
    // A part of a line is enough, so tests can quote the telling words without the numbers or
    // padding around them.
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
};

// The digits go in pairs: 01 in the second pair makes the entity dependent, 02 in the third marks
// its use in a definition. The last pair is the hierarchy, which the drawing annotation test
// varies.
const std::string DEFINITION_MEMBER = "00010200";  // physically dependent, used as a definition

// "%g" writes whole numbers without a point, as in "110,0,0,0.,1,0,0.;", so these lines also need
// reals to be accepted in integer form.
IgesTestEntity line_entity(float x1, float y1, float x2, float y2, const std::string& status = "00000000") {
  char b[96];
  std::snprintf(b, sizeof b, "110,%g,%g,0.,%g,%g,0.;", x1, y1, x2, y2);
  return {110, b, 0, 0, 0, 0, 0, 0, 0, status};
}

// A definition (308) of the entries `members`, with label `label`.
IgesTestEntity definition_of(const std::string& members, int count, const std::string& label = "PART") {
  // `members` is a list already joined by commas and `count` has to agree with it. The name in the
  // parameters is always PART; `label` goes only into the directory entry, and that is where the
  // label tests expect it to act.
  return {308, "308,0,4HPART," + std::to_string(count) + "," + members + ";", 0, 0, 0, 0, 0, 0, 0, "00000200", label};
}

// Two definition lines (entries 1 and 3) and their definition (entry 5).
IgesTestFile two_line_definition(const std::string& label = "PART") {
  // An entity takes two directory records, so the entities of a file are entries 1, 3, 5 and so
  // on. Putting one in earlier moves the later numbers, and every pointer written into a parameter
  // string has to follow.
  IgesTestFile f;
  f.entities.push_back(line_entity(0, 0, 1, 0, DEFINITION_MEMBER));
  f.entities.push_back(line_entity(1, 0, 1, 2, DEFINITION_MEMBER));
  f.entities.push_back(definition_of("1,3", 2, label));
  return f;
}

TEST_F(IgesStructure, AGroupOfTwoMembersRaisesTheirGroupCountAndOneMemberMakesNoGroup) {
  struct Case {
    std::string parameters;
    bool group;
  } cases[] = {{"402,2,1,3;", true}, {"402,1,1;", false}, {"402,0;", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    // The cases share one store, so what the previous import made is deleted first; otherwise the
    // counts below would include it.
    for (const std::int32_t id : entities_of(TYPE_LINE)) eu15(id);
    for (const std::int32_t id : entities_of(TYPE_GROUP)) eu15(id);
    IgesTestFile f;
    f.entities.push_back(line_entity(0, 0, 1, 0));
    f.entities.push_back(line_entity(1, 0, 1, 2));
    f.entities.push_back({402, c.parameters, 7});
    ASSERT_EQ(import(f.text()).status, 0);
    const auto lines = entities_of(TYPE_LINE);
    ASSERT_EQ(lines.size(), 2u);
    const auto groups = entities_of(TYPE_GROUP);
    ASSERT_EQ(groups.size(), c.group ? 1u : 0u);
    if (!c.group) continue;
    // A group holds its member count, then the ids of the members in the order of the list.
    EXPECT_EQ(ints_of(groups[0]), (std::vector<std::int32_t>{2, lines[0], lines[1]}));
    for (const std::int32_t id : lines) {
      // eu02 brings the entity's header into the shared ENTHDR, so it has to come right before the
      // field is looked at.
      eu02(id);
      EXPECT_EQ(ENTHDR.field_w3_10, 1);
    }
  }
}

TEST_F(IgesStructure, AnInstancePlacesCopiesAtItsScaleAndTranslation) {
  // An empty scale counts as 1, not as 0, which would shrink the copies to a point.
  struct Case {
    std::string scale;
    float s;
  } cases[] = {{"2.", 2.0f}, {"", 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    for (const std::int32_t id : entities_of(TYPE_LINE)) eu15(id);
    IgesTestFile f = two_line_definition();
    f.entities.push_back({408, "408,5,10.,5.,0.," + c.scale + ";"});
    ASSERT_EQ(import(f.text()).status, 0);
    const auto ends = line_ends();
    ASSERT_EQ(ends.size(), 4u);  // the definition's lines stay, and two copies
    const std::array<float, 4> definition[2] = {{0, 0, 1, 0}, {1, 0, 1, 2}};
    for (int k = 0; k < 2; ++k) {
      // The copies follow the two definition lines in the store. At scale 2 the second line,
      // (1,0)-(1,2), becomes (12,5)-(12,9): scaled first, then moved by (10,5).
      const std::array<float, 4>& copy = ends[2 + static_cast<std::size_t>(k)];
      for (int w = 0; w < 4; ++w)
        EXPECT_FLOAT_EQ(copy[w], c.s * definition[k][w] + (w % 2 == 0 ? 10.0f : 5.0f)) << "line " << k << " word " << w;
    }
  }
}

TEST_F(IgesStructure, ADefinitionLabelEndingInOneDeletesItsMembersAtTheEnd) {
  struct Case {
    std::string label;
    // Only the last of the label's eight characters decides. With a '1' there the two definition
    // lines go and the two copies stay; without a digit, or with a '4', all four lines remain.
    std::size_t lines;
  } cases[] = {{"PART", 4u}, {"PART   1", 2u}, {"PART   4", 4u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (const std::int32_t id : entities_of(TYPE_LINE)) eu15(id);
    IgesTestFile f = two_line_definition(c.label);
    f.entities.push_back({408, "408,5,10.,5.,0.,1.;"});
    ASSERT_EQ(import(f.text()).status, 0);
    const auto ends = line_ends();
    ASSERT_EQ(ends.size(), c.lines);
    // The last copy starts at 1 + 10 = 11, which shows that the lines left are copies and not the
    // definition's own.
    EXPECT_FLOAT_EQ(ends.back()[0], 11.0f);  // the copies stay
  }
}

TEST_F(IgesStructure, ANestedInstanceAddsItsTranslationToTheOuterOne) {
  IgesTestFile f;
  f.entities.push_back(line_entity(0, 0, 1, 0, DEFINITION_MEMBER));  // 1
  f.entities.push_back(definition_of("1", 1));  // 3
  // The dependent status keeps this instance from being placed by itself as well; that would add a
  // third line at (1,2).
  f.entities.push_back({408, "408,3,1.,2.,0.,1.;", 0, 0, 0, 0, 0, 0, 0, "00010000"});  // 5, placed by its owner
  f.entities.push_back(definition_of("5", 1));  // 7
  f.entities.push_back({408, "408,7,10.,10.,0.,1.;"});  // 9
  ASSERT_EQ(import(f.text()).status, 0);
  const auto ends = line_ends();
  ASSERT_EQ(ends.size(), 2u);
  // Both moves add up: the start is (0 + 1 + 10, 0 + 2 + 10) = (11,12), and the line keeps its
  // length of 1.
  EXPECT_EQ(ends[1], (std::array<float, 4>{11, 12, 12, 12}));
}

TEST_F(IgesStructure, AFilledInstanceMakesAClosedBoundaryAndItsFill) {
  IgesTestFile f;
  // The four sides run head to tail around a 4 by 4 square, so they can be joined into one closed
  // boundary.
  f.entities.push_back(line_entity(0, 0, 4, 0, DEFINITION_MEMBER));  // 1
  f.entities.push_back(line_entity(4, 0, 4, 4, DEFINITION_MEMBER));  // 3
  f.entities.push_back(line_entity(4, 4, 0, 4, DEFINITION_MEMBER));  // 5
  f.entities.push_back(line_entity(0, 4, 0, 0, DEFINITION_MEMBER));  // 7
  f.entities.push_back(definition_of("1,3,5,7", 4));  // 9
  f.entities.push_back({406, "406,1,0;", 4});  // 11, the fill property
  // After the scale come zero associativities and one property, entry 11; this pointer ties the
  // fill to the instance.
  f.entities.push_back({408, "408,9,10.,0.,0.,1.,0,1,11;"});  // 13
  ASSERT_EQ(import(f.text()).status, 0);
  const auto records = entities_of(TYPE_POINT_RECORD);
  const auto fills = entities_of(TYPE_CROSSHATCH);
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(fills.size(), 1u);
  // Five points are the four corners and the first one repeated to close the boundary.
  EXPECT_EQ(ints_of(records[0]), (std::vector<std::int32_t>{1, 5, -1}));
  const std::vector<float> r = reals_of(records[0]);
  // One leading word and five x, y pairs make 11 words: the first point is at words 1 and 2, the
  // last at 9 and 10.
  ASSERT_EQ(r.size(), 11u);
  EXPECT_FLOAT_EQ(r[1], r[9]);  // closed
  EXPECT_FLOAT_EQ(r[2], r[10]);
  // Corners are compared with the placed square, x 10 or 14 and y 0 or 4, so the test does not
  // depend on the corner the boundary starts from.
  for (int k = 0; k < 4; ++k) {
    const float x = r[1 + 2 * k], y = r[2 + 2 * k];
    EXPECT_TRUE((std::fabs(x - 10) < 1e-4f || std::fabs(x - 14) < 1e-4f) &&
                (std::fabs(y) < 1e-4f || std::fabs(y - 4) < 1e-4f))
        << "corner " << k << ": " << x << ", " << y;
  }
  eu02(fills[0]);
  EXPECT_EQ(ENTHDR.subtype, 8);
  // The fill points to its boundary by id, so the two have to be kept together.
  EXPECT_EQ(ints_of(fills[0]), (std::vector<std::int32_t>{1, records[0]}));
}

TEST_F(IgesStructure, AnIntergraphDefinitionPlacedTwiceKeepsBothPlacements) {
  // The sender code has to be set before the import, which chooses its treatment of definitions by
  // it.
  SYSMOD.iges_vendor = 6;
  IgesTestFile f = two_line_definition();
  f.entities.push_back({408, "408,5,10.,0.,0.,1.;"});
  f.entities.push_back({408, "408,5,20.,0.,0.,1.;"});
  ASSERT_EQ(import(f.text()).status, 0);
  std::vector<float> starts;
  for (const auto& e : line_ends()) starts.push_back(e[0]);
  // Sorting keeps the comparison free of the order in which the placements are stored.
  std::sort(starts.begin(), starts.end());
  // Starts at 0 and 1 moved by 10 and by 20 give these four. Other senders would keep the
  // definition's two lines besides; here they are gone, yet the second placement is still
  // complete.
  EXPECT_EQ(starts, (std::vector<float>{10, 11, 20, 21}));  // none left at the definition's place
}

TEST_F(IgesStructure, AnInstanceStopsAtItsCopyCapacityWithASummaryLine) {
  IgesTestFile f;
  f.entities.push_back(line_entity(0, 0, 1, 0, DEFINITION_MEMBER));
  std::string members;
  const int listed = 2050;
  // The same entry is listed 2050 times, and each mention counts as a copy of its own, so a single
  // line is enough to pass the limit.
  for (int k = 0; k < listed; ++k) members += (k == 0 ? "1" : ",1");
  f.entities.push_back(definition_of(members, listed));
  f.entities.push_back({408, "408,3,10.,0.,0.,1.;"});
  ASSERT_EQ(import(f.text()).status, 0);
  // The definition's own line and 2048 copies remain; the two members beyond the capacity are
  // dropped and the import still ends with status 0.
  EXPECT_EQ(entities_of(TYPE_LINE).size(), 1u + 2048u);
  EXPECT_TRUE(summary_has("MORE COPIES THAN AN INSTANCE HOLDS"));
}

TEST_F(IgesStructure, AnInstanceOfAnEntryThatIsNoDefinitionMakesNothing) {
  struct Case {
    std::string parameters;
    // Entry 1 exists but is a line, so it is passed over without a summary line. Record 4 is the
    // second half of the instance's own entry and 99 lies past the end; neither starts an entry,
    // so both are listed.
    bool listed;
  } cases[] = {{"408,1,10.,0.,0.,1.;", false}, {"408,4,10.,0.,0.,1.;", true}, {"408,99,10.,0.,0.,1.;", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    for (const std::int32_t id : entities_of(TYPE_LINE)) eu15(id);
    IgesTestFile f;
    f.entities.push_back(line_entity(0, 0, 1, 0));
    f.entities.push_back({408, c.parameters});
    ASSERT_EQ(import(f.text()).status, 0);
    EXPECT_EQ(entities_of(TYPE_LINE).size(), 1u);
    EXPECT_EQ(summary_has("OUTSIDE THE DIRECTORY"), c.listed);
  }
}

// One string of a general note at (x, y).
std::string note_params(const std::string& text, float x, float y) {
  char b[160];
  // The text's size is written twice, as the note's character count and as its Hollerith count,
  // and both have to match. The buffer limits the whole list to 159 characters.
  std::snprintf(b, sizeof b, "212,1,%zu,4.,1.,1,1.5707964,0.,0,0,%g,%g,0.,%zuH%s;", text.size(), x, y, text.size(),
                text.c_str());
  return b;
}

TEST_F(IgesStructure, ADefinitionMakesItsDependentNotesAndKeepsThemByItsLabel) {
  struct Case {
    std::int32_t vendor;
    std::string note_status, label;
    // No instance is placed here, so the notes counted are the definition's own. The digit that
    // removes them depends on the sender: '1' for code 0, '2' for code 5. The last case has an
    // independent note, which must not be made a second time by the definition.
    std::size_t notes;
  } cases[] = {{0, "00010200", "PART", 1u},
               {0, "00010200", "PART   1", 0u},
               {5, "00010000", "PART", 1u},
               {5, "00010000", "PART   2", 0u},
               {0, "00000000", "PART", 1u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.vendor) + " " + c.note_status + " " + c.label);
    for (const std::int32_t id : entities_of(TYPE_NOTE)) eu15(id);
    SYSMOD.iges_vendor = c.vendor;
    IgesTestFile f;
    f.entities.push_back({212, note_params("AB", 1, 2), 0, 0, 0, 0, 0, 0, 0, c.note_status});
    f.entities.push_back(definition_of("1", 1, c.label));
    ASSERT_EQ(import(f.text()).status, 0);
    EXPECT_EQ(entities_of(TYPE_NOTE).size(), c.notes);
  }
}

TEST_F(IgesStructure, AnIntergraphGroupConvertsTheNotesTheDriverLeft) {
  struct Case {
    std::int32_t vendor;
    std::size_t members;
  } cases[] = {{6, 2u}, {0, 0u}};
  // With code 6 the dependent note is converted and joins the line in the group. With code 0 only
  // the line is left as a member, and one member makes no group.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vendor);
    for (const std::int32_t id : entities_of(TYPE_GROUP)) eu15(id);
    SYSMOD.iges_vendor = c.vendor;
    IgesTestFile f;
    f.entities.push_back(line_entity(0, 0, 1, 0));
    f.entities.push_back({212, note_params("AB", 1, 2), 0, 0, 0, 0, 0, 0, 0, "00010000"});
    f.entities.push_back({402, "402,2,1,3;", 7});
    ASSERT_EQ(import(f.text()).status, 0);
    const auto groups = entities_of(TYPE_GROUP);
    ASSERT_EQ(groups.size(), c.members == 0 ? 0u : 1u);
    if (c.members == 0) continue;
    const std::vector<std::int32_t> w = ints_of(groups[0]);
    ASSERT_EQ(w.size(), 3u);
    // Only groups are deleted between the cases, so the first line and the first note belong to
    // this import only while the case of code 6 runs first.
    EXPECT_EQ(w[1], entities_of(TYPE_LINE)[0]);
    EXPECT_EQ(w[2], entities_of(TYPE_NOTE)[0]);
  }
}

TEST_F(IgesStructure, AnInstanceInADrawingViewTakesTheViewsOriginAndScale) {
  IgesTestFile f;
  f.entities.push_back(line_entity(2, 4, 6, 8, DEFINITION_MEMBER));  // 1
  f.entities.push_back(definition_of("1", 1));  // 3
  f.entities.push_back({410, "410,1,0.5;"});  // 5
  // The last number is the directory's view field; it ties the instance to the view of entry 5,
  // which the drawing places at (100,50).
  f.entities.push_back({408, "408,3,0.,0.,0.,1.;", 0, 0, 0, 0, 0, 0, 5});  // 7
  f.entities.push_back({404, "404,1,5,100.,50.,0;"});  // 9
  ASSERT_EQ(import(f.text()).status, 0);
  const auto ends = line_ends();
  ASSERT_EQ(ends.size(), 2u);
  // The view's scale 0.5 turns (2,4)-(6,8) into (1,2)-(3,4), and its origin on the drawing then
  // adds (100,50).
  EXPECT_EQ(ends[1], (std::array<float, 4>{101, 52, 103, 54}));
}

TEST_F(IgesStructure, ADrawingsAnnotationTakesTheDrawingsAttributesByItsHierarchy) {
  struct Case {
    std::string drawing_status;
    // Hierarchy 00 hands the drawing's level 7 down to the annotation; 01 leaves the line its own
    // level 3.
    std::int32_t level;
  } cases[] = {{"00000000", 7}, {"00000001", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawing_status);
    for (const std::int32_t id : entities_of(TYPE_LINE)) eu15(id);
    IgesTestFile f;
    f.entities.push_back({110, "110,0.,0.,0.,1.,0.,0.;", 0, 0, 0, 0, 0, 3});  // 1
    f.entities.push_back({410, "410,1,1.;"});  // 3
    f.entities.push_back({404, "404,1,3,0.,0.,1,1;", 0, 0, 0, 0, 0, 7, 0, c.drawing_status});  // 5
    ASSERT_EQ(import(f.text()).status, 0);
    const auto lines = entities_of(TYPE_LINE);
    ASSERT_EQ(lines.size(), 2u);  // the driver's, then the drawing's
    eu02(lines[1]);
    EXPECT_EQ(ENTHDR.level, c.level);
  }
}

TEST_F(IgesStructure, WithoutASenderTheDrawingMovesItsAnnotationAndProjectsWhatItsViewsShow) {
  // Code -1 stands for no known sender and has to be set before the import, as the drawing is then
  // treated differently.
  SYSMOD.iges_vendor = -1;
  IgesTestFile f;
  f.entities.push_back({110, "110,1.,1.,0.,2.,1.,0.;"});  // 1, annotation
  f.entities.push_back({410, "410,1,2.,0,0,0,0,0,0,2,7,1;"});  // 3, sees the set of entry 7
  f.entities.push_back({110, "110,3.,0.,0.,3.,1.,0.;", 0, 0, 0, 0, 0, 0, 7});  // 5, shown in that set
  f.entities.push_back({402, "402,1,5;", 3});  // 7, views visible
  f.entities.push_back({404, "404,1,3,5.,5.,1,1;"});  // 9
  ASSERT_EQ(import(f.text()).status, 0);
  const auto ends = line_ends();
  ASSERT_EQ(ends.size(), 3u);
  // Scale 2, then moved so that view 1's origin lands at the sheet's origin.
  EXPECT_EQ(ends[0], (std::array<float, 4>{-8, -8, -6, -8}));
  // The line shown in the view stays where it was, since only a copy of it is projected.
  EXPECT_EQ(ends[1], (std::array<float, 4>{3, 0, 3, 1}));
  // The copy at the view's scale and origin.
  EXPECT_EQ(ends[2], (std::array<float, 4>{11, 5, 11, 7}));
}

// A turn about the depth axis as a 124.
IgesTestEntity turn_matrix(float degrees) {
  // The factor turns degrees into radians. The matrix is written row by row, each row ending in
  // its translation, which is 0 here.
  const float a = degrees * 0.017453292f, c = std::cos(a), s = std::sin(a);
  char b[160];
  std::snprintf(b, sizeof b, "124,%.7f,%.7f,0.,0.,%.7f,%.7f,0.,0.,0.,0.,1.,0.;", c, -s, s, c);
  return {124, b};
}

TEST_F(IgesStructure, AViewIsPairedWithTheEngineViewItsMatrixSelects) {
  // The view number expected below builds on two views being defined at the start, so the test
  // stops if that changes.
  ASSERT_EQ(VIEWST.defined_views, 2);
  IgesTestFile f;
  for (int k = 1; k <= 3; ++k) {
    f.entities.push_back(turn_matrix(20.0f * static_cast<float>(k)));  // 1, 5, 9
    // Each pass adds a matrix and a view, four directory records, so the matrix of view k is entry
    // 4k - 3: 1, 5, 9.
    f.entities.push_back({410, "410," + std::to_string(k) + ",1.;", 0, 4 * k - 3});
  }
  ASSERT_EQ(import(f.text()).status, 0);
  const std::vector<std::string> lines = summary_lines();
  // Three different turns each need a view beyond the two defined, so the third gets number 5. The
  // line is compared whole, including the padding of its number columns.
  const std::string pairing = "IGES VIEW NUMBER   3 CORRESPONDS TO CAD Vek VIEW NUMBER         5";
  EXPECT_NE(std::find(lines.begin(), lines.end(), pairing), lines.end());
}

// A drawing of `views` views (entries 1, 3, ...), each at (10 k, 0).
IgesTestFile drawing_of(int views) {
  IgesTestFile f;
  // For two views this builds "404,2,1,0.,0.,3,10.,0.,0;": the count, then entry and origin of
  // each view, and a closing 0 for no annotation.
  std::string drawing = "404," + std::to_string(views);
  for (int k = 0; k < views; ++k) {
    f.entities.push_back({410, "410," + std::to_string(k + 1) + ",1.;"});
    drawing += "," + std::to_string(2 * k + 1) + "," + std::to_string(10 * k) + ".,0.";
  }
  f.entities.push_back({404, drawing + ",0;"});
  return f;
}

TEST_F(IgesStructure, ADrawingSetsUpTheLayoutWithinItsLimits) {
  struct Case {
    std::int32_t vendor;
    int views;
    // Ten views pass the layout's limit of 8, which only gives a warning; 33 pass the limit of 32
    // for a drawing, which cuts the list. With code 0 no layout is made, nor for a drawing without
    // views.
    bool warned, cut, layout;
  } cases[] = {{4, 10, true, false, true},
               {4, 0, false, false, false},
               {0, 33, false, true, false},
               {10, 3, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.vendor) + " " + std::to_string(c.views));
    // The layout state is cleared so that a case cannot pass on the layout left by the one before
    // it.
    VIEWST.layout_entity = 0;
    VIEWST.layout_view_count = 0;
    SYSMOD.iges_vendor = c.vendor;
    ASSERT_EQ(import(drawing_of(c.views).text()).status, 0);
    EXPECT_EQ(summary_has("VIEWS FOR A DRAWING LAYOUT CANNOT CURRENTLY EXCEED 8"), c.warned);
    EXPECT_EQ(summary_has("ONLY THE FIRST 32 KEPT"), c.cut);
    EXPECT_EQ(VIEWST.layout_entity > 0, c.layout);
    if (!c.layout) continue;
    // The count is that of the drawing's views, up to 16, even where origins are kept for fewer:
    // ten views give 10.
    EXPECT_EQ(VIEWST.layout_view_count, std::min(c.views, 16));
    const std::vector<float> r = reals_of(VIEWST.layout_entity);
    ASSERT_EQ(r.size(), 51u);
    // Origins are pairs, view k at words 2(k - 1) and the next, which puts view 2 at 2 and view 8
    // at 14. Sixteen pairs fill words 0-31, so the scales begin at 32.
    EXPECT_FLOAT_EQ(r[2], 10.0f);  // view 2's origin
    EXPECT_FLOAT_EQ(r[14], c.views >= 8 ? 70.0f : 0.0f);  // view 8's, the last kept
    EXPECT_FLOAT_EQ(r[32], 1.0f);  // view 1's scale
  }
}

TEST_F(IgesStructure, TheStructureFixtureImportsForEverySenderWithItsBadPointersListed) {
  const std::string file =
      testsupport::read_file(std::filesystem::path(testsupport::test_data_dir()) / "iges" / "structure_import.igs");
  // The same file goes through every sender code in the list, because the treatment of
  // definitions, groups and drawings branches on it. Bad pointers may only add summary lines; the
  // status has to stay 0.
  for (const std::int32_t vendor : {0, 4, 5, 6, 10, 12, -1}) {
    SCOPED_TRACE(vendor);
    SYSMOD.iges_vendor = vendor;
    ASSERT_EQ(import(file).status, 0);
    EXPECT_FALSE(entities_of(TYPE_GROUP).empty());
    bool outside = false;
    for (const std::string& l : summary_lines()) {
      outside = outside || l.find("OUTSIDE THE DIRECTORY") != std::string::npos;
      // Only the views-visible associativity and the composite curve (read
      // for one sender only) are left to the summary.
      if (l.find("NOT PROCESSED") == std::string::npos) continue;
      // Form 3 of type 402 and form 0 of type 102 may be reported as not processed; a line naming
      // any other type fails the test and is printed.
      const bool left = l.find("TYPE 402 FORM NUMBER   3") != std::string::npos ||
                        l.find("TYPE 102 FORM NUMBER   0") != std::string::npos;
      EXPECT_TRUE(left) << l;
    }
    // The file holds bad pointers on purpose, so a summary that lists none of them is a failure as
    // well.
    EXPECT_TRUE(outside);
  }
}

}  // namespace
