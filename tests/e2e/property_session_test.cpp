// Properties from the console: two lines keyed in on top of each other (the
// second reversed, so both lie under the console's one cursor pixel), the
// property MATERIAL with the attribute STEEL created on the newer one and
// assigned by name to both (the Assign targets stay selected, so the second
// pick at the same spot passes over the first), the bill of materials
// written as "parts" and drawn as a table at a keyed origin, the drawing
// saved. The report and the retrieved drawing are read back here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/drawing_retrieve.h"
#include "engine/store/entity_read.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/support/run_program.h"

namespace {

class PropertySession : public ConsoleSessionFixture {};

// The columns NAME (property name), ATTR (attribute number 1) and QTY
// (quantity), widths 10, 10 and 3; no table header lines; no sorting.
const std::string COLUMNS = "0<\n3<\nNAME<\n10<\nATTR<\n10<\nQTY<\n<\n2\n6\n1<\n4\n1\n";

TEST_F(PropertySession, APropertyOnTwoLinesGivesOneBillOfMaterialsRowAndATable) {
  // New drawing "pr"; Line/Chamfer, Key In Coordinates: (2, 1)-(12, 1) and
  // (12, 1)-(2, 1). Additional Applications (main menu item 18, key '*'),
  // Property Management (1). Create: the newer line at the cursor, name
  // MATERIAL, no value, attributes yes, a Text attribute STEEL, no
  // sub-attributes, done at the second attribute's type; '[' at the next
  // pick. Assign, Key In Name MATERIAL, the targets at the cursor twice
  // (the first already carries it), '[' at the third pick. Bill Of
  // Materials: All Defined, Output To ASCII File "parts", the columns.
  // Bill Of Materials again: All Defined, Summarize On Drawing, the same
  // columns, Downward, no group, level 0, font 1, the character values as
  // shown, the origin keyed at (5, 5), Left Side. Out; save and quit.
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1pr<\nn\n02\n2<1<12<1<]\n12<1<2<1<]\n[[\n" +
                           "*1\n1\nC\nMATERIAL<\n<\ny\n1\nSTEEL<\nn\n]\n[\n" + "4\n2\nMATERIAL<\nC\nC\n[\n" +
                           "5\n1\n2\nparts<\n" + COLUMNS + "5\n1\n1\n" + COLUMNS + "1\nn\n0<\n1\n]\n2\n5<5<]\n1\n" +
                           "[\n[\n4y\ny\nn\n";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;

  std::ifstream report(work() / "parts.bom");
  ASSERT_TRUE(report) << r.out;
  std::vector<std::string> lines;
  for (std::string l; std::getline(report, l);) lines.push_back(l);
  // Four blanks, four blanks, the column headers, the underline, one row.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3], " ----------  ----------  ---    ");
  EXPECT_EQ(lines[4], " MATERIAL    STEEL       2      ");

  std::filesystem::copy_file(work() / "pr.dwg", dir_.path() / "pr.dwg",
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(load("pr"), RETRIEVE_LOADED) << retrieve_message();
  std::vector<std::int32_t> lines_ids, notes, definitions, attributes;
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type == TYPE_LINE) lines_ids.push_back(id);
    if (ENTHDR.entity_type == TYPE_NOTE) notes.push_back(id);
    if (ENTHDR.entity_type == TYPE_PROPERTY) definitions.push_back(id);
    if (ENTHDR.entity_type == TYPE_ATTRIBUTE) attributes.push_back(id);
  }
  ASSERT_EQ(definitions.size(), 1u);
  ASSERT_EQ(attributes.size(), 1u);
  // The two keyed lines, then the table: top, header, two row lines, two
  // borders and two separators.
  ASSERT_EQ(lines_ids.size(), 10u);
  const std::vector<std::int32_t> def = ints_of(definitions[0]);
  // "MATERIAL", no value, the attribute, the two carriers.
  ASSERT_EQ(def.size(), 10u);
  EXPECT_EQ(def[0], 8);
  EXPECT_EQ(def[3], 0);
  EXPECT_EQ(def[5], 1);
  EXPECT_EQ(def[6], attributes[0]);
  EXPECT_EQ(def[7], 2);
  const std::vector<std::int32_t> carriers = {def[8], def[9]};
  EXPECT_EQ(std::vector<std::int32_t>({carriers[1], carriers[0]}),
            std::vector<std::int32_t>(lines_ids.begin(), lines_ids.begin() + 2));
  for (const std::int32_t c : carriers) {
    eu02(c);
    EXPECT_EQ(ENTHDR.field_w3_26, 1) << c;
  }
  // The top line from the keyed origin across the table: T = 12 + 12 + 5.
  EXPECT_FLOAT_EQ(real_of(lines_ids[2], 2), 5.0f);
  EXPECT_FLOAT_EQ(real_of(lines_ids[2], 3), 5.0f);
  // The column-header note and the row note.
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(int_of(notes[1], 1), 28);  // the row without its leading blank
}

// A listing's heading and lines hold only the characters they show: the
// date and time text has twenty positions, of which the time and date fill
// nineteen, and the last is a blank, not whatever the memory held. The
// report listing of the Bill of Materials (']' at its file name) and the
// Drawing Menu's On-Line Drawing List, on the console. The hour is blank
// from midnight to one o'clock, as the date text's rule says.
TEST_F(PropertySession, ListingsShowTheirDatesWithNothingAfterThem) {
  const std::string report = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1pr<\nn\n02\n2<1<12<1<]\n[[\n" +
                             "*1\n1\nC\nMATERIAL<\n<\nn\n[\n" + "5\n1\n2\n]\nparts<\n" + COLUMNS + "[\n[\n4y\ny\nn\n";
  const auto listed = run(report);
  ASSERT_FALSE(listed.timed_out);
  ASSERT_EQ(listed.exit_code, 0) << listed.err;
  ASSERT_TRUE(std::filesystem::exists(work() / "parts.bom")) << listed.out;
  // Drawing Menu: List Drawings; Enter at the name question; Quit.
  const auto drawings = run("2\n\n5\n");
  ASSERT_FALSE(drawings.timed_out);
  ASSERT_EQ(drawings.exit_code, 0) << drawings.err;

  const std::regex date(R"( *\* [ 0-9]{2}:[0-9]{2}  [ 0-9][0-9]/[ 0-9][0-9]/[0-9]{4})");
  struct Listing {
    const std::string& out;
    std::string heading;
  };
  for (const Listing& l :
       {Listing{listed.out, "Bill of Material Files"}, Listing{drawings.out, "On-Line Drawing List"}}) {
    const std::size_t at = l.out.find(l.heading + "\n");
    ASSERT_NE(at, std::string::npos) << l.out;
    const std::size_t line = l.out.find('\n', at) + 1;
    const std::string next = l.out.substr(line, l.out.find('\n', line) - line);
    EXPECT_TRUE(std::regex_match(next, date)) << l.heading << ": [" << next << "]";
    for (const char c : l.out) {
      const auto u = static_cast<unsigned char>(c);
      ASSERT_TRUE(c == '\n' || (u >= 32 && u < 127)) << l.heading << ": byte " << static_cast<int>(u);
    }
  }
  // The drawing's own line: its name, sheet 0, the time and date of its
  // save, then its size.
  EXPECT_TRUE(std::regex_search(
      drawings.out, std::regex(R"(\npr +0 +\* [ 0-9]{2}:[0-9]{2}  [ 0-9][0-9]/[ 0-9][0-9]/[0-9]{4} +[0-9]+ +4\.1)")))
      << drawings.out;
}

}  // namespace
