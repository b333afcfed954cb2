// The import of leaders that stand on their own (214) into arrowheads and
// segment lines, and of sectioned areas (230) into filled boundaries and
// filled crosshatching.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/iges/import/iges_import_context.h"
#include "tests/exchange/iges/iges_fixture.h"
#include "tests/support/test_paths.h"

namespace {

class IgesLeaderArea : public IgesFixture {
 protected:
  // Starts a count: made() then gives the entities of a type stored since.
  void mark() {
    for (const std::int32_t type : {TYPE_LINE, TYPE_ARC, TYPE_2D_STRING, TYPE_POINT_RECORD, TYPE_CROSSHATCH})
      marks_[type] = entities_of(type).size();
  }
  std::vector<std::int32_t> made(std::int32_t type) {
    std::vector<std::int32_t> all = entities_of(type);
    all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(marks_[type], all.size())));
    return all;
  }

 private:
  std::map<std::int32_t, std::size_t> marks_;
};

struct Header {
  std::int32_t subtype, fill, font;
  bool deleted;
};

Header header_of(std::int32_t id) {
  eu02(id);
  return {ENTHDR.subtype, ENTHDR.field_24_25, ENTHDR.field_26_31, ENTHDR.flag_22 == 1};
}

// ---- Leaders ----

// Arrowhead 0.2 long and 0.1 wide at the origin, one segment to (1, 0):
// the barbs lie at (0.2, +-0.05).
TEST_F(IgesLeaderArea, ALeaderGivesItsArrowheadAndSegmentLines) {
  struct Case {
    std::int32_t form;
    std::string parameters;
    std::size_t strings;
    std::vector<std::vector<float>> lines;  // the reals of each line, in the order made
    std::int32_t fill;  // of the arrowhead string
  };
  const std::vector<float> segment = {0, 1, 0, 0, 0, 1, 0, 0};
  const std::vector<Case> cases = {
      {2, "214,1,0.2,0.1,0.,0.,0.,1.,0.;", 1, {segment}, 0},
      {3, "214,1,0.1,0.2,0.,0.,0.,1.,0.;", 1, {segment}, 1},
      {1,
       "214,1,0.2,0.1,0.,0.,0.,1.,0.;",
       0,
       {{0, 1, 0, 0, 0, 0.2f, 0.05f, 0}, {0, 1, 0, 0, 0, 0.2f, -0.05f, 0}, segment},
       0},
      // Five segments: the first three are kept.
      {2,
       "214,5,0.2,0.1,0.,0.,0.,1.,0.,1.,1.,2.,1.,2.,2.,3.,3.;",
       1,
       {segment, {0, 1, 1, 0, 0, 1, 1, 0}, {0, 1, 1, 1, 0, 2, 1, 0}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    mark();
    // A dashed entry still gives solid entities.
    const IgesTranslation t = import(iges_file_of({{214, c.parameters, c.form, 0, 0, 0, 2}}).text());
    ASSERT_EQ(t.status, 0);
    EXPECT_TRUE(summary_lines().empty());
    const auto strings = made(TYPE_2D_STRING), lines = made(TYPE_LINE);
    ASSERT_EQ(strings.size(), c.strings);
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
      EXPECT_TRUE(near_all(reals_of(lines[k]), c.lines[k])) << k;
      EXPECT_EQ(header_of(lines[k]).font, 0);
    }
    if (c.strings == 1) {
      EXPECT_EQ(ints_of(strings[0]), std::vector<std::int32_t>{4});
      EXPECT_TRUE(near_all(reals_of(strings[0]), {1, 4, 0, 0, 0, 0.2f, 0.05f, 0.2f, -0.05f, 0, 0}));
      const Header h = header_of(strings[0]);
      EXPECT_EQ(h.subtype, 1);
      EXPECT_EQ(h.fill, c.fill);
      EXPECT_EQ(h.font, 0);
    }
  }
}

TEST_F(IgesLeaderArea, ALeaderThatNeverLeavesItsTipOrEndsEarlyMakesNothing) {
  struct Case {
    std::string parameters;
    std::size_t summary;
  };
  const std::vector<Case> cases = {
      {"214,1,0.2,0.1,0.,3.,4.,3.,4.;", 0},
      {"214,3,0.2,0.1,0.,3.,4.,3.,4.,3.,4.,3.,4.;", 0},
      {"214,3,0.2,0.1,0.,0.,0.,1.,0.;", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    mark();
    const IgesTranslation t = import(iges_file_of({{110, "110,0.,0.,0.,5.,5.,0.;"}, {214, c.parameters, 2}}).text());
    ASSERT_EQ(t.status, 0);
    ASSERT_EQ(summary_lines().size(), c.summary);
    if (c.summary == 1) {
      EXPECT_EQ(summary_lines()[0], "DE       3 TYPE 214: COUNT       3 BEYOND THE PARAMETER DATA, ENTITY SKIPPED");
    }
    EXPECT_TRUE(made(TYPE_2D_STRING).empty());
    EXPECT_EQ(made(TYPE_LINE).size(), 1u);  // the line before it is kept
  }
}

TEST_F(IgesLeaderArea, ADependentLeaderIsLeftToItsOwner) {
  const IgesTranslation t =
      import(iges_file_of({{214, "214,1,0.2,0.1,0.,0.,0.,1.,0.;", 2, 0, 0, 0, 0, 0, 0, "00010000"}}).text());
  ASSERT_EQ(t.status, 0);
  EXPECT_EQ(t.entities, 0);
  EXPECT_TRUE(made(TYPE_LINE).empty());
}

// ---- Sectioned areas ----

const std::string SQUARE = "106,1,5,2.,0.,0.,4.,0.,4.,4.,0.,4.,0.,0.;";
const std::string HOLE = "106,1,4,2.,1.,1.,2.,1.,2.,2.,1.,1.;";

TEST_F(IgesLeaderArea, PlanarPathsOfAnAreaGiveAFilledCrosshatch) {
  struct Case {
    std::vector<IgesTestEntity> entities;
    std::vector<std::vector<float>> records;
  };
  const std::vector<float> square = {2, 0, 0, 4, 0, 4, 4, 0, 4, 0, 0}, hole = {2, 1, 1, 2, 1, 2, 2, 1, 1};
  const std::vector<Case> cases = {
      {{{106, SQUARE, 11}, {230, "230,1,1,0.,0.,0.,1.,45.,0;"}}, {square}},
      {{{106, SQUARE, 11}, {106, HOLE, 11}, {230, "230,1,1,0.,0.,0.,1.,45.,1,3;"}}, {square, hole}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records.size());
    mark();
    ASSERT_EQ(import(iges_file_of(c.entities).text()).status, 0);
    EXPECT_TRUE(summary_lines().empty());
    const auto hatches = made(TYPE_CROSSHATCH);
    ASSERT_EQ(hatches.size(), 1u);
    EXPECT_EQ(header_of(hatches[0]).subtype, 8);
    EXPECT_TRUE(near_all(reals_of(hatches[0]), {2, 0, 0, 1e6f, 1e6f, -1e6f, -1e6f}));
    const auto listed = ints_of(hatches[0]);
    ASSERT_EQ(listed.size(), c.records.size() + 1);
    EXPECT_EQ(listed[0], static_cast<std::int32_t>(c.records.size()));
    EXPECT_EQ(made(TYPE_POINT_RECORD).size(), c.records.size());
    for (std::size_t k = 0; k < c.records.size(); ++k) {
      const std::int32_t n = static_cast<std::int32_t>(c.records[k].size() / 2);
      EXPECT_EQ(ints_of(listed[k + 1]), (std::vector<std::int32_t>{1, n, -1}));
      EXPECT_TRUE(near_all(reals_of(listed[k + 1]), c.records[k]));
    }
  }
}

TEST_F(IgesLeaderArea, AnAreaOnACircleOrClosedCurveMarksItFilled) {
  struct Case {
    IgesTestEntity boundary;
    std::int32_t native;
    bool marked;  // filled and kept
  };
  // The boundaries are physically dependent in a subfigure, so they would be
  // deleted at the end; a six-point curve is no shape a fill is drawn in.
  const std::string dependent = "00010200";
  const std::vector<Case> cases = {
      {{100, "100,0.,0.,0.,2.,0.,2.,0.;", 0, 0, 0, 0, 0, 0, 0, dependent}, TYPE_ARC, true},
      {{106, "106,1,5,0.,0.,0.,1.,0.,1.,1.,0.,1.,0.,0.;", 63, 0, 0, 0, 0, 0, 0, dependent}, TYPE_2D_STRING, true},
      {{106, "106,1,6,0.,0.,0.,1.,0.,2.,0.,1.,1.,0.,1.,0.,0.;", 63, 0, 0, 0, 0, 0, 0, dependent},
       TYPE_2D_STRING,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boundary.parameters);
    mark();
    const IgesTranslation t = import(iges_file_of({c.boundary, {230, "230,1,1,0.,0.,0.,1.,45.,0;"}}).text());
    ASSERT_EQ(t.status, 0);
    EXPECT_TRUE(made(TYPE_CROSSHATCH).empty());
    const auto boundary = made(c.native);
    ASSERT_EQ(boundary.size(), 1u);
    const Header h = header_of(boundary[0]);
    // A form-63 string is made filled; a shape that is not a fill's keeps its deletion.
    EXPECT_EQ(h.fill, 1);
    EXPECT_EQ(h.deleted, !c.marked);
  }
}

TEST_F(IgesLeaderArea, ADamagedAreaGivesASummaryLineAndNoEntity) {
  struct Case {
    std::string area;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"230,3,1,0.,0.,0.,1.,45.,-1;", "DE       5 TYPE 230: COUNT      -1 BEYOND THE PARAMETER DATA, ENTITY SKIPPED"},
      {"230,3,1,0.,0.,0.,1.,45.,1,1;", "DE       5 TYPE 230: CURVE       1 IS NO PLANAR PATH, AREA NOT FILLED"},
      {"230,3,1,0.,0.,0.,1.,45.,2,3;", "DE       5 TYPE 230: COUNT       2 BEYOND THE PARAMETER DATA, ENTITY SKIPPED"},
      {"230,99,1,0.,0.,0.,1.,45.,0;", "DE       5 TYPE 230: POINTER      99 OUTSIDE THE DIRECTORY, ENTITY SKIPPED"},
      {"230,3,1,0.,0.;", "DE       5 TYPE 230: PARAMETER DATA ENDED, ENTITY SKIPPED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    mark();
    // A line, then the square, then the area.
    const IgesTranslation t =
        import(iges_file_of({{110, "110,0.,0.,0.,5.,5.,0.;"}, {106, SQUARE, 11}, {230, c.area}}).text());
    ASSERT_EQ(t.status, 0);
    ASSERT_EQ(summary_lines().size(), 1u);
    EXPECT_EQ(summary_lines()[0], c.line);
    EXPECT_TRUE(made(TYPE_CROSSHATCH).empty());
    EXPECT_TRUE(made(TYPE_POINT_RECORD).empty());
    EXPECT_EQ(made(TYPE_LINE).size(), 1u);
    EXPECT_EQ(made(TYPE_2D_STRING).size(), 1u);
  }
}

// A pattern-19 area whose reals end early still fills its boundary.
TEST_F(IgesLeaderArea, APattern19AreaNeedsNoIslandCount) {
  ASSERT_EQ(import(iges_file_of({{106, SQUARE, 11}, {230, "230,1,19;"}}).text()).status, 0);
  EXPECT_TRUE(summary_lines().empty());
  EXPECT_EQ(made(TYPE_CROSSHATCH).size(), 1u);
}

}  // namespace

namespace {

// Leaders of each arrowhead kind, one ending early, and areas on a path
// with an island, on a circle and on a line: the fixture the fuzz seeds
// start from.
IgesTestFile leader_area_fixture() {
  return iges_file_of({{214, "214,1,0.2,0.1,0.,0.,0.,1.,0.;", 1},
                       {214, "214,2,0.2,0.1,0.,0.,0.,1.,0.,1.,1.;", 3},
                       {214, "214,3,0.2,0.1,0.,0.,0.,1.,0.;", 2},
                       {106, SQUARE, 11},
                       {106, HOLE, 11},
                       {230, "230,7,1,0.,0.,0.,1.,45.,1,9;"},
                       {100, "100,0.,0.,0.,2.,0.,2.,0.;"},
                       {230, "230,13,1,0.,0.,0.,1.,45.,0;"},
                       {230, "230,1,1,0.,0.,0.,1.,45.,1,1;"}});
}

TEST_F(IgesLeaderArea, TheLeaderAndAreaFixtureImports) {
  const std::string text = iges_data_file_as_described("leader_area_import.igs", leader_area_fixture());
  const IgesTranslation t = import(text);
  ASSERT_EQ(t.status, 0);
  ASSERT_EQ(summary_lines().size(), 1u);
  EXPECT_EQ(summary_lines()[0], "DE       5 TYPE 214: COUNT       3 BEYOND THE PARAMETER DATA, ENTITY SKIPPED");
  EXPECT_EQ(entities_of(TYPE_LINE).size(), 2u + 1u + 2u);
  EXPECT_EQ(entities_of(TYPE_CROSSHATCH).size(), 1u);
  const auto arcs = entities_of(TYPE_ARC);
  ASSERT_EQ(arcs.size(), 1u);
  eu02(arcs[0]);
  EXPECT_EQ(ENTHDR.field_24_25, 1);
}

}  // namespace

namespace {

// The console session's file: a cubic B-spline curve, a spatial point path
// and a leader.
IgesTestFile session_fixture() {
  return iges_file_of({{126,
                        "126,3,3,0,0,1,0,0.,0.,0.,0.,1.,1.,1.,1.,1.,1.,1.,1.,"
                        "0.,0.,0.,1.,2.,0.,3.,2.,1.,4.,0.,0.,0.,1.;"},
                       {106, "106,2,3,5.,5.,0.,6.,5.,1.,7.,6.,2.;", 12},
                       {214, "214,1,0.2,0.1,0.,0.,0.,1.,0.;", 2}});
}

TEST_F(IgesLeaderArea, TheSessionFixtureImportsItsCurveItsPathAndItsLeader) {
  const std::string text = iges_data_file_as_described("session_import.igs", session_fixture());
  ASSERT_EQ(import(text).status, 0);
  EXPECT_TRUE(summary_lines().empty());
  EXPECT_EQ(entities_of(TYPE_3D_STRING).size(), 2u);
  EXPECT_EQ(entities_of(TYPE_2D_STRING).size(), 1u);
  EXPECT_EQ(entities_of(TYPE_LINE).size(), 1u);
}

}  // namespace
