// The import of copious data (106): planar paths, point lists, centerlines
// and section lines into their native entities, and counts that the
// parameter data does not hold.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/exec/block_cmdsta.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/iges/import/iges_import_context.h"
#include "tests/exchange/iges/iges_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using IgesCopious = IgesFixture;

// A 106 of form `form` with IP `ip`, N points and the values after N.
std::string copious(std::int32_t ip, std::int32_t n, const std::string& values) {
  // The form is not in this text. Each test passes it apart, in the directory entry that carries
  // the string.
  return "106," + std::to_string(ip) + "," + std::to_string(n) + "," + values + ";";
}

// Point k of the form-12 test lists: (k, 2k, 3k).
std::string triples(std::int32_t n) {
  // Commas go only between triples, because copious() adds its own comma before the values and the
  // terminator after them. For n = 2 the result is "1.,2.,3.,2.,4.,6.".
  std::string s;
  for (std::int32_t k = 1; k <= n; ++k) {
    if (k > 1) s += ",";
    s += std::to_string(k) + ".," + std::to_string(2 * k) + ".," + std::to_string(3 * k) + ".";
  }
  return s;
}

// A point record holds at most 510 reals, which is 170 triples, so 200 points split into 170 and
// 30.
TEST_F(IgesCopious, AForm12With200PointsGivesRecordsOf170And30AndASubtype4String) {
  const IgesTranslation t = import(iges_file_of({{106, copious(2, 200, triples(200)), 12}}).text());
  ASSERT_EQ(t.status, 0);
  EXPECT_TRUE(summary_lines().empty());
  EXPECT_EQ(t.entities, 1);
  const auto records = entities_of(TYPE_POINT_RECORD);
  ASSERT_EQ(records.size(), 2u);
  // The words are the IP, the number of points in this record and a mark: 2 while another record
  // of the same string follows, 1 on the string's last.
  EXPECT_EQ(ints_of(records[0]), (std::vector<std::int32_t>{2, 170, 2}));
  EXPECT_EQ(ints_of(records[1]), (std::vector<std::int32_t>{2, 30, 1}));
  const auto first = reals_of(records[0]), last = reals_of(records[1]);
  ASSERT_EQ(first.size(), 510u);
  ASSERT_EQ(last.size(), 90u);
  EXPECT_TRUE(near_all({first.begin(), first.begin() + 3}, {1, 2, 3}));
  // Points 1 to 170 fill the first record, so the second opens with point 171, which is (171, 342,
  // 513).
  EXPECT_TRUE(near_all({last.begin(), last.begin() + 3}, {171, 342, 513}));
  EXPECT_TRUE(near_all({last.end() - 3, last.end()}, {200, 400, 600}));
  const auto strings = entities_of(TYPE_3D_STRING);
  ASSERT_EQ(strings.size(), 1u);
  // eu02 loads the entity's header into the shared ENTHDR, so it has to run before the subtype is
  // read.
  eu02(strings[0]);
  EXPECT_EQ(ENTHDR.subtype, 4);
  // The string holds its record count and then the record ids in list order. Its reals run from 1
  // to the number of points.
  EXPECT_EQ(ints_of(strings[0]), (std::vector<std::int32_t>{2, records[0], records[1]}));
  EXPECT_TRUE(near_all(reals_of(strings[0]), {1, 200}));
}

// A sextuple takes six reals, so the same 510 reals hold 85 of them. 86 points are one more than a
// full record, and the second record holds just the last.
TEST_F(IgesCopious, SextuplesKeepTheirVectorsIn85PointRecords) {
  std::string values;
  for (std::int32_t k = 1; k <= 86; ++k)
    values += std::string(k > 1 ? "," : "") + std::to_string(k) + ".,0.,0.,0.,0.,1.";
  ASSERT_EQ(import(iges_file_of({{106, copious(3, 86, values), 13}}).text()).status, 0);
  const auto records = entities_of(TYPE_POINT_RECORD);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(ints_of(records[0]), (std::vector<std::int32_t>{3, 85, 2}));
  EXPECT_EQ(ints_of(records[1]), (std::vector<std::int32_t>{3, 1, 1}));
  EXPECT_TRUE(near_all(reals_of(records[1]), {86, 0, 0, 0, 0, 1}));
}

// 60 records of 170 points are as many as a string's evaluators follow:
// point 10,201 starts a second string rather than being lost.
TEST_F(IgesCopious, AListLongerThanAStringFollowsStartsAnotherString) {
  // With 60 records this is 60 * 170 + 1 = 10,201 points.
  const std::int32_t n = STRING3D_MAX_RECORDS * 170 + 1;
  const IgesTranslation t = import(iges_file_of({{106, copious(2, n, triples(n)), 12}}).text());
  ASSERT_EQ(t.status, 0);
  const auto strings = entities_of(TYPE_3D_STRING);
  ASSERT_EQ(strings.size(), 2u);
  const auto first = ints_of(strings[0]), second = ints_of(strings[1]);
  // The extra word is the record count that stands before the ids.
  ASSERT_EQ(first.size(), static_cast<std::size_t>(STRING3D_MAX_RECORDS) + 1);
  EXPECT_EQ(first[0], STRING3D_MAX_RECORDS);
  EXPECT_TRUE(near_all(reals_of(strings[0]), {1, static_cast<float>(n - 1)}));
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0], 1);
  EXPECT_TRUE(near_all(reals_of(strings[1]), {1, 1}));
  // The sixtieth record carries the closing mark 1 although the list goes on, since the mark
  // speaks for the string and not for the whole list.
  EXPECT_EQ(ints_of(first.back()), (std::vector<std::int32_t>{2, 170, 1}));
  EXPECT_TRUE(near_all(reals_of(second[1]), {static_cast<float>(n), 2.0f * n, 3.0f * n}));
}

// Two points give a line and more give a string. The string's subtype is 1 where the path ends on
// its first point and 2 where it stays open.
TEST_F(IgesCopious, PlanarPathsGiveStringsOrALine) {
  struct Case {
    std::int32_t form;
    std::string values;
    std::int32_t subtype;  // of the string, 0 a line
    // Expected in field_24_25: 1 for form 63 and 0 for form 11, even with the same points.
    std::int32_t fill;
    // For a string: 1, the point count, the common z, the x, y pairs and four closing words. For a
    // line: 0, 1 and then both ends as x, y, z.
    std::vector<float> reals;
  };
  // In the first case z is 5 and the point (10, 0) comes twice. Both copies are kept, so the count
  // stays 3. The last case puts z = 2 on both ends of its line.
  const std::vector<Case> cases = {
      {11, "3,5.,0.,0.,10.,0.,10.,0.", 2, 0, {1, 3, 5, 0, 0, 10, 0, 10, 0, 1e11f, 1e11f, -1e11f, -1e11f}},
      {63, "4,0.,0.,0.,1.,0.,1.,1.,0.,0.", 1, 1, {1, 4, 0, 0, 0, 1, 0, 1, 1, 0, 0, 1e11f, 1e11f, -1e11f, -1e11f}},
      {11, "4,0.,0.,0.,1.,0.,1.,1.,0.,0.", 1, 0, {1, 4, 0, 0, 0, 1, 0, 1, 1, 0, 0, 1e11f, 1e11f, -1e11f, -1e11f}},
      {11, "2,2.,1.,1.,3.,4.", 0, 0, {0, 1, 1, 1, 2, 3, 4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values);
    // Each import adds to the same drawing, so a case is judged by what it adds to the counts
    // taken before it.
    const auto strings_before = entities_of(TYPE_2D_STRING).size(), lines_before = entities_of(TYPE_LINE).size();
    ASSERT_EQ(import(iges_file_of({{106, "106,1," + c.values + ";", c.form}}).text()).status, 0);
    const auto strings = entities_of(TYPE_2D_STRING), lines = entities_of(TYPE_LINE);
    const auto& made = c.subtype == 0 ? lines : strings;
    ASSERT_EQ(made.size(), (c.subtype == 0 ? lines_before : strings_before) + 1);
    // The total may grow by one only, so a case cannot make a line and a string together.
    EXPECT_EQ(strings.size() + lines.size(), strings_before + lines_before + 1);
    eu02(made.back());
    if (c.subtype != 0) {
      EXPECT_EQ(ENTHDR.subtype, c.subtype);
      // The first integer of a 2D string is its point count, the same number as the second real.
      EXPECT_EQ(ints_of(made.back())[0], static_cast<std::int32_t>(c.reals[1]));
    }
    EXPECT_EQ(ENTHDR.field_24_25, c.fill);
    EXPECT_TRUE(near_all(reals_of(made.back()), c.reals));
  }
}

// The points are taken in pairs, (1,0)-(0,0) and (5,0)-(6,0), each at z = 2. The fifth point,
// (9,9), has no partner and gives nothing.
TEST_F(IgesCopious, ACentrelineOfFivePointsGivesTwoLinesInTheCentreLineFont) {
  // The current font starts at 0, so the 3 found in the lines must come from the import, and the
  // check at the end shows that the import leaves the current font at 0.
  CMDSTA.line_font = 0;
  const IgesTranslation t = import(iges_file_of({{106, "106,1,5,2.,0.,0.,1.,0.,0.,5.,0.,6.,9.,9.;", 20}}).text());
  ASSERT_EQ(t.status, 0);
  const auto lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(near_all(reals_of(lines[0]), {0, 1, 0, 0, 2, 1, 0, 2}));
  EXPECT_TRUE(near_all(reals_of(lines[1]), {0, 1, 0, 5, 2, 0, 6, 2}));
  for (const std::int32_t id : lines) {
    eu02(id);
    EXPECT_EQ(ENTHDR.field_26_31, 3);
  }
  EXPECT_EQ(CMDSTA.line_font, 0);
  EXPECT_EQ(t.entities, 1);  // the driver records the last line
}

// Form 31 is the first section pattern: the hatch runs along the first
// segment, its spacing is the third point's distance from that line.
TEST_F(IgesCopious, SectionLinesThroughThreePointsGiveTheirAngleAndSpacing) {
  // The first segment runs from (0,0) to (10,10), so the angle is 45 degrees. The third point,
  // (0,2), lies 2 / sqrt(2) = sqrt(2) from that line.
  const IgesTranslation t = import(iges_file_of({{106, "106,1,3,0.,0.,0.,10.,10.,0.,2.;", 31}}).text());
  ASSERT_EQ(t.status, 0);
  const auto hatches = entities_of(TYPE_CROSSHATCH);
  ASSERT_EQ(hatches.size(), 1u);
  eu02(hatches[0]);
  EXPECT_EQ(ENTHDR.subtype, 0);
  EXPECT_TRUE(near_all(reals_of(hatches[0]), {0, 45, std::sqrt(2.0f), 0, 0, 10, 10}));
  const auto records = entities_of(TYPE_POINT_RECORD);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(ints_of(hatches[0]), (std::vector<std::int32_t>{1, records[0]}));
  EXPECT_EQ(ints_of(records[0]), (std::vector<std::int32_t>{1, 3, -1}));
  // The record keeps the common z and then every point, the one that sets the spacing included.
  EXPECT_TRUE(near_all(reals_of(records[0]), {0, 0, 0, 10, 10, 0, 2}));
  // Form 38 is pattern 7.
  ASSERT_EQ(import(iges_file_of({{106, "106,1,2,1.,0.,0.,0.,5.;", 38}}).text()).status, 0);
  const auto both = entities_of(TYPE_CROSSHATCH);
  // The hatch of the first import is still in the drawing, so the new one is the second.
  ASSERT_EQ(both.size(), 2u);
  eu02(both[1]);
  EXPECT_EQ(ENTHDR.subtype, 7);
  // The segment from (0,0) to (0,5) is vertical, hence 90 degrees. There is no third point to
  // measure a spacing from, so only the angle is checked.
  EXPECT_NEAR(reals_of(both[1])[1], 90.0f, 1e-4f);
}

TEST_F(IgesCopious, ACountBeyondTheParameterDataGivesASummaryLineAndNoEntity) {
  struct Case {
    std::int32_t form;
    std::string parameters;
    // The count as the summary prints it, right-aligned in eight columns.
    std::string count;
  };
  // Each count asks for more than is there, or is negative. Five triples need 15 values and 6 are
  // given; four planar points need a z and 8 values, and 7 are given in all.
  const std::vector<Case> cases = {
      {12, "106,2,5,1.,2.,3.,4.,5.,6.;", "       5"},    {13, "106,3,2,1.,2.,3.,4.,5.,6.;", "       2"},
      {11, "106,1,4,0.,1.,1.,2.,2.,3.,3.;", "       4"}, {11, "106,1,-1,0.;", "      -1"},
      {20, "106,1,4,0.,1.,1.,2.,2.;", "       4"},       {31, "106,1,999,0.,1.,1.;", "     999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    // The line comes first and takes directory entry 1. An entity has two directory lines, so the
    // copious data is entry 3, the number in the message.
    const IgesTranslation t =
        import(iges_file_of({{110, "110,0.,0.,0.,1.,0.,0.;"}, {106, c.parameters, c.form}}).text());
    ASSERT_EQ(t.status, 0);
    // One line is expected in every pass, so the summary must not add up over the imports as the
    // entities do.
    ASSERT_EQ(summary_lines().size(), 1u);
    EXPECT_EQ(summary_lines()[0],
              "DE       3 TYPE 106: COUNT" + c.count + " BEYOND THE PARAMETER DATA, ENTITY SKIPPED");
    for (const std::int32_t type : {TYPE_2D_STRING, TYPE_3D_STRING, TYPE_POINT_RECORD, TYPE_CROSSHATCH})
      EXPECT_TRUE(entities_of(type).empty()) << type;
  }
  // One good line per case has piled up, which shows that a skipped entity does not stop the ones
  // around it.
  EXPECT_EQ(entities_of(TYPE_LINE).size(), cases.size());  // the line before each is kept
}

TEST_F(IgesCopious, AFormOutsideTheListMakesNothing) {
  // The entity has form 1 and a status whose third and fourth digits, 02, mark it as logically
  // dependent. Unlike a bad count it is passed over without a summary line.
  SYSMOD.iges_vendor = IGES_VENDOR_CADAM;
  const IgesTranslation t =
      import(iges_file_of({{106, "106,1,2,0.,0.,0.,1.,1.;", 1, 0, 0, 0, 0, 0, 0, "00020000"}}).text());
  ASSERT_EQ(t.status, 0);
  EXPECT_TRUE(summary_lines().empty());
  EXPECT_EQ(t.entities, 0);
}

}  // namespace

namespace {

// Every form the converter takes, with a bad count and a form it leaves:
// the fixture the fuzz seeds start from.
IgesTestFile copious_fixture() {
  // The order is part of the fixture: the bad count stands eleventh, and the test below expects
  // its directory number. A change here also needs the same change in the data file.
  return iges_file_of({{106, "106,1,3,0.5,0.,0.,4.,0.,4.,3.;", 11},
                       {106, "106,1,4,0.,0.,0.,1.,0.,1.,1.,0.,0.;", 63},
                       {106, "106,1,2,0.,1.,1.,2.,2.;", 11},
                       {106, "106,1,2,1.,2.,3.,4.,5.,6.;", 2},
                       {106, "106,2,3,1.,2.,3.,4.,5.,6.,7.,8.,9.;", 12},
                       {106, "106,3,2,1.,2.,3.,0.,0.,1.,4.,5.,6.,1.,0.,0.;", 13},
                       {106, "106,1,4,0.,0.,0.,1.,0.,0.,5.,0.,6.;", 20},
                       {106, "106,1,4,0.,0.,0.,0.,5.,0.,6.,5.,6.;", 21},
                       {106, "106,1,3,0.,0.,0.,10.,10.,0.,2.;", 31},
                       {106, "106,1,4,0.,0.,0.,10.,0.,0.,3.,10.,3.;", 38},
                       {106, "106,2,9,1.,2.,3.;", 12},
                       {106, "106,1,3,0.,0.,0.,0.,5.,1.,5.,1.,0.;", 40, 0, 0, 0, 0, 0, 0, "00010000"},
                       {106, "106,1,2,0.,0.,0.,1.,1.;", 1}});
}

// The data file must equal the fixture's text, so neither can change alone. The counts after the
// import then cover the whole file.
TEST_F(IgesCopious, TheCopiousFixtureImportsEveryFormItTakes) {
  const std::string text =
      testsupport::read_file(std::filesystem::path(testsupport::test_data_dir()) / "iges" / "copious_import.igs");
  EXPECT_EQ(text, copious_fixture().text());
  const IgesTranslation t = import(text);
  ASSERT_EQ(t.status, 0);
  // The damaged count is the one line of the summary.
  ASSERT_EQ(summary_lines().size(), 1u);
  // The eleventh entity has directory number 2 * 11 - 1 = 21.
  EXPECT_EQ(summary_lines()[0], "DE      21 TYPE 106: COUNT       9 BEYOND THE PARAMETER DATA, ENTITY SKIPPED");
  EXPECT_EQ(entities_of(TYPE_2D_STRING).size(), 2u);
  // One line comes from the two-point path of form 11, two from form 20 and two from form 21.
  EXPECT_EQ(entities_of(TYPE_LINE).size(), 1u + 2u + 2u);
  // One string each from forms 2, 12 and 13. The bad count of form 12 adds none.
  EXPECT_EQ(entities_of(TYPE_3D_STRING).size(), 3u);
  EXPECT_EQ(entities_of(TYPE_CROSSHATCH).size(), 2u);
}

}  // namespace
