// A drawing written as a bulk-data file from the console through
// Plot/Input/Output item 5 and read into a new drawing through item 6: a
// point, a line, an arc, a 2-D string and a note of three lines, each
// compared with its original once both drawings are saved.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

using session_keys::SAVE_AND_QUIT;

// New drawing "solid": the point (1, 1, 0) (Point, Key In Coordinates); the
// line (0, 0)-(10, 5); the arc about (1, 2) of radius 3 from 0 to 90
// degrees; the square (0, 0)-(4, 4) as one string (Polygons > Rectangle);
// the note "AB", "C", "DE" keyed at (2, 3) (Drafting Modals: origins keyed
// in); Automatic Max-Mins, so that every entity is displayed.
const std::string DRAWING = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1solid<\nn\n" + "92\n1<1<]\n[[\n" +
                            "02\n0<0<10<5<]\n[[\n" + "!2\n1<2<0]\n3<0<90]\n[[\n" + "@52\nn\n2\n0<0<4<4<]\n]\n[[\n" +
                            "^1\n3\n2\n]\n" + "0\n2<3<]\n]\nAB<C<DE]]\n]\n[\n" + "81\n!\n]\n[\n";
// Bulk Data Output (item 5): "solid", All Displayed, F12.6; out of the menu.
const std::string WRITE_BULK = "7\n5\nsolid<\n2\n6\n[\n";
// A new drawing "copy"; Bulk Data Input (item 6) of "solid.blk" typed whole.
const std::string READ_BULK =
    testsupport::ACCEPT_WORK_FILE_LAYOUT + "1copy<\nn\n" + "7\n6\nsolid.blk<\n[\n" + SAVE_AND_QUIT;

class BulkDataSession : public ConsoleSessionFixture {};

// The words of an entity that the file carries: the reals it writes, and a
// note's integer words.
std::vector<float> carried_reals(const SavedEntity& e) {
  const std::vector<float>& r = e.reals;
  auto first = [&](std::size_t n) { return std::vector<float>(r.begin(), r.begin() + std::min(n, r.size())); };
  switch (e.type) {
    case TYPE_POINT: return first(3);
    case TYPE_LINE: return std::vector<float>(r.begin() + 2, r.begin() + std::min<std::size_t>(8, r.size()));
    case TYPE_ARC: return first(6);
    case TYPE_2D_STRING: return first(3 + 2 * static_cast<std::size_t>(e.ints.empty() ? 0 : e.ints[0]));
    case TYPE_NOTE: return first(8);
    default: return r;
  }
}

// A note's characters, as many as its count says.
std::string text_of(const SavedEntity& note) {
  std::string s;
  if (note.ints.size() < 2) return s;
  for (std::int32_t k = 0; k < note.ints[1] && 2 + static_cast<std::size_t>(k / 4) < note.ints.size(); ++k)
    s += static_cast<char>((static_cast<std::uint32_t>(note.ints[2 + k / 4]) >> (8 * (k % 4))) & 0xFF);
  return s;
}

TEST_F(BulkDataSession, ADrawingWrittenAndReadBackAgreesEntityByEntity) {
  const auto written = run(DRAWING + WRITE_BULK + SAVE_AND_QUIT);
  ASSERT_FALSE(written.timed_out);
  ASSERT_EQ(written.exit_code, 0) << written.err;
  ASSERT_TRUE(fs::exists(work() / "solid.blk")) << written.out;
  EXPECT_NE(written.out.find("Writing Bulk Data File"), std::string::npos);
  const auto read = run(READ_BULK);
  ASSERT_FALSE(read.timed_out);
  ASSERT_EQ(read.exit_code, 0) << read.err;
  EXPECT_NE(read.out.find("Reading Bulk Data File"), std::string::npos) << read.out;
  EXPECT_NE(read.out.find("100 Percent Complete"), std::string::npos) << read.out;

  const std::vector<SavedEntity> original = saved_entities("solid");
  const std::vector<SavedEntity> copy = saved_entities("copy");
  std::vector<std::int32_t> types;
  for (const SavedEntity& e : original) types.push_back(e.type);
  ASSERT_EQ(types, (std::vector<std::int32_t>{TYPE_POINT, TYPE_LINE, TYPE_ARC, TYPE_2D_STRING, TYPE_NOTE}))
      << written.out;
  ASSERT_EQ(copy.size(), original.size()) << read.out;
  for (std::size_t k = 0; k < original.size(); ++k) {
    const SavedEntity& a = original[k];
    const SavedEntity& b = copy[k];
    SCOPED_TRACE("entity " + std::to_string(k) + " of type " + std::to_string(a.type));
    EXPECT_EQ(b.type, a.type);
    EXPECT_EQ(b.level, a.level);
    const std::vector<float> want = carried_reals(a), got = carried_reals(b);
    ASSERT_EQ(got.size(), want.size());
    // Six decimals in the file.
    for (std::size_t w = 0; w < want.size(); ++w) EXPECT_NEAR(got[w], want[w], 1e-6) << "real " << w;
    if (a.type == TYPE_2D_STRING) {
      EXPECT_EQ(b.ints, a.ints);
    }
    if (a.type == TYPE_NOTE) {
      EXPECT_EQ(text_of(b), text_of(a));
      ASSERT_FALSE(b.ints.empty());
      EXPECT_EQ(b.ints[0], a.ints[0]) << "font and justification";
    }
    if (a.type == TYPE_2D_STRING) {
      EXPECT_EQ(b.subtype, a.subtype) << "closed strings stay closed";
    }
  }
  // The note's three lines, and its place.
  const SavedEntity& note = copy.back();
  EXPECT_EQ(text_of(note), std::string("AB\x7f") + "C\x7f" + "DE");
  EXPECT_FLOAT_EQ(note.reals[0], 2.0f);
  EXPECT_FLOAT_EQ(note.reals[1], 3.0f);
}

}  // namespace
