// The update of a re-import from vendor code 9: this import's records written,
// the previous import's lines found unchanged, the lines the new file no
// longer has deleted, and the records kept under the previous name.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/iges/import/iges_import_context.h"
#include "exchange/iges/import/iges_update_records.h"
#include "platform/units/units.h"
#include "tests/exchange/iges/iges_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// Imports small files of lines with update records open, then checks both the record file and the
// stored entities. The two import tests follow one order: open the records, import, then finish
// them under the previous name. The re-import test relies on this, as its second round opens with
// true after the first round has left its records there. The last test needs no import and calls
// the matching function directly.
class IgesUpdate : public IgesFixture {
 protected:
  void SetUp() override {
    IgesFixture::SetUp();
    SYSMOD.iges_vendor = 9;
  }
  void TearDown() override {
    // Runs also when a failed ASSERT left a test before it finished its records, and comes before
    // the base fixture is torn down.
    close_iges_update_records();
    IgesFixture::TearDown();
  }
  static void open_records(bool previous) { open_update_records(previous); }
  static std::string lines_file(std::vector<std::string> lists) {
    IgesTestFile f;
    // The braces fill type and parameters by position, so these must stay the first two members of
    // IgesTestEntity; the others keep their defaults.
    for (const std::string& l : lists) f.entities.push_back({110, l});
    return f.text();
  }
};

TEST_F(IgesUpdate, ARecordIsWrittenForEachLineAndKeptUnderThePreviousName) {
  open_records(false);
  ASSERT_EQ(import(lines_file({"110,0.,0.,0.,1.,0.,0.;"})).status, 0);
  const auto lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 1u);
  finish_iges_update_records("part.igs.ptc", "part.igs.pes");
  EXPECT_FALSE(std::filesystem::exists("part.igs.ptc"));
  char header[64];
  // The last column holds the number the store gave the line, known only after the import, so the
  // expected header is built here.
  std::snprintf(header, sizeof header, "     2     0     0     6     1%6d", lines[0]);
  EXPECT_EQ(testsupport::read_lines(folder() / "part.igs.pes"),
            (std::vector<std::string>{header,
                                      "     0.000000     0.000000     0.000000     1.000000     0.000000     "
                                      "0.000000"}));
}

TEST_F(IgesUpdate, AReimportKeepsUnchangedLinesAndDeletesTheOnesTheFileNoLongerHas) {
  open_records(false);
  ASSERT_EQ(import(lines_file({"110,0.,0.,0.,1.,0.,0.;", "110,0.,1.,0.,1.,1.,0.;"})).status, 0);
  const auto first = entities_of(TYPE_LINE);
  ASSERT_EQ(first.size(), 2u);
  finish_iges_update_records("part.igs.ptc", "part.igs.pes");

  open_records(true);
  ICNTL.iges_update_mode = 2;
  ICNTL.iges_update_choice = 1;
  iges_update_tolerance = 0.001f;
  iges_kept_entities.clear();
  // The first line is repeated exactly, while the second moves from y = 1 to y = 2, far beyond the
  // tolerance of 0.001. One old line is therefore matched and the other is not.
  ASSERT_EQ(import(lines_file({"110,0.,0.,0.,1.,0.,0.;", "110,0.,2.,0.,1.,2.,0.;"})).status, 0);
  finish_iges_update_records("part.igs.ptc", "part.igs.pes");
  const auto now = entities_of(TYPE_LINE);
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(now[0], first[0]);  // the unchanged line is the old one
  EXPECT_NE(now[1], first[1]);  // the line the file no longer has is gone
  // The last six reals are the end points, (0, 2, 0) and (1, 2, 0).
  EXPECT_EQ(reals_of(now[1]), (std::vector<float>{0, 1, 0, 2, 0, 1, 2, 0}));
  EXPECT_EQ(testsupport::read_lines(folder() / "part.igs.pes").size(), 4u);  // two records of two lines
}

TEST_F(IgesUpdate, RecordsMatchByKindAndWithinTheTolerance) {
  // The end points differ by 0.0005 in x: inside a tolerance of 0.001, outside 0.0001.
  const float a[6] = {0, 0, 0, 1, 0, 0}, b[6] = {0, 0, 0, 1.0005f, 0, 0};
  // The second argument differs in all three, yet the two lines must match. The arc has the same
  // reals as the first line, so its kind is what must keep it apart.
  const IgesUpdateRecord line = iges_update_record(2, 5, a), near_line = iges_update_record(2, 6, b),
                         arc = iges_update_record(3, 7, a);
  EXPECT_TRUE(iges_update_records_match(line, near_line, 0.001f));
  EXPECT_FALSE(iges_update_records_match(line, near_line, 0.0001f));
  EXPECT_FALSE(iges_update_records_match(line, line, 0.0f));  // a tolerance of 0 matches nothing
  EXPECT_FALSE(iges_update_records_match(line, arc, 0.001f));
}

}  // namespace
