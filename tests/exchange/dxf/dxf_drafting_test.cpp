// The DXF export of the drafting entities: arrowheads of every kind at
// both ends, linear, diameter, radius, angular, ordinate and running
// dimensions, labels, IGES drafting entities, crosshatching and fills,
// filled strings and tolerance frames with their 13 symbols, checked record
// by record against values worked out by hand; then a file of each read by
// ezdxf.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/display/block_dspsta.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/dxf/block_dxfwr.h"
#include "exchange/dxf/writer/dxf_drafting.h"
#include "exchange/dxf/writer/dxf_groups.h"
#include "exchange/dxf/writer/dxf_writer.h"
#include "output/plot/plot_command.h"
#include "platform/units/units.h"
#include "tests/exchange/dxf/dxf_reader_fixture.h"
#include "tests/support/dxf_check.h"
#include "tests/support/run_program.h"

namespace {

// One record of the ENTITIES section: its name and its groups.
struct Record {
  std::string name;
  std::vector<std::pair<int, std::string>> groups;
  std::string text(int code, int nth = 0) const {
    for (const auto& [c, v] : groups)
      if (c == code && nth-- == 0) return v;
    return "<none>";
  }
  float at(int code, int nth = 0) const { return std::stof(text(code, nth)); }
  bool has(int code) const { return text(code) != "<none>"; }
};

// DXF text is pairs of lines, a group code and its value. Code 0 starts a new record and the
// groups after it belong to that record. Reading both lines in the loop condition ends the loop at
// a pair cut short.
std::vector<Record> entity_records(const std::string& text) {
  std::vector<Record> out;
  std::istringstream in(text);
  std::string code, value;
  bool inside = false;
  while (std::getline(in, code) && std::getline(in, value)) {
    const int c = std::stoi(code);
    if (c == 0) {
      // The flag falls before the push below, so ENDSEC does not become a record itself.
      if (value == "ENDSEC") inside = false;
      if (inside) out.push_back({value, {}});
      continue;
    }
    if (c == 2 && value == "ENTITIES") inside = true;
    // The section's own name group arrives while the list is still empty and is dropped by the
    // second condition.
    if (inside && !out.empty()) out.back().groups.emplace_back(c, value);
  }
  return out;
}

std::vector<std::string> names(const std::vector<Record>& records) {
  std::vector<std::string> out;
  for (const Record& r : records) out.push_back(r.name);
  return out;
}

std::vector<Record> of_kind(const std::vector<Record>& records, const std::string& name) {
  std::vector<Record> out;
  for (const Record& r : records)
    if (r.name == name) out.push_back(r);
  return out;
}

// A text as drafting entities store it: the count, then four characters a
// word.
std::vector<std::int32_t> text_words(const std::string& s) {
  std::vector<std::int32_t> w = {static_cast<std::int32_t>(s.size())};
  // Rounded up to whole words and filled with zero bytes: "-A-" takes one word with its last byte
  // 0, and five characters would take two. An empty text is the count 0 alone.
  std::vector<std::int32_t> chars((s.size() + 3) / 4, 0);
  if (!s.empty()) std::memcpy(chars.data(), s.data(), s.size());
  w.insert(w.end(), chars.begin(), chars.end());
  return w;
}

// The expected coordinates below are fractions of it: half an arrowhead's width is A/6 = 0.05, a
// tick reaches A/3 = 0.1 each way, the circle's radius is 2A/9 = 0.0667 and an outside stub is 2A
// = 0.6 long.
constexpr float A = 0.3f;  // the arrow size of these tests

class DxfDrafting : public DxfReaderFixture {
 protected:
  // Sets the drafting words that the expected numbers rest on, after the base set-up. A test that
  // needs other values changes them in its own body, before it exports.
  void SetUp() override {
    DxfReaderFixture::SetUp();
    DXFWR = DxfwrBlock{};
    CMDSTA.char_ratios[0] = 1.15f;
    CMDSTA.char_ratios[1] = 0.775f;
    CMDSTA.char_ratios[2] = 1.5f;
    CMDSTA.arrow_size = A;
    CMDSTA.text_dim_gap = 0.1f;
    CMDSTA.witness_gap = 0.0625f;
    CMDSTA.witness_extension = 0.125f;
    CMDSTA.drafting_scale_factor = 1.0f;
    CMDSTA.units_scale = 1.0f;
    CMDSTA.segment_factor = 1;
    CMDSTA.metric_units = 2;
    DSPSTA.extents_pass = 0;
    // The pen size lies outside the fixture, so it is kept here and put back in TearDown.
    kept_fill_pen_ = PLTCMD.fill_pen_size;
    // No chords inside the small dots unless a test asks for them.
    PLTCMD.fill_pen_size = 10.0f;
  }
  // The output is discarded and extents_pass cleared here as well, because a failed ASSERT leaves
  // a test early, before its own clean-up lines.
  void TearDown() override {
    dxf_output().discard();
    PLTCMD.fill_pen_size = kept_fill_pen_;
    DSPSTA.extents_pass = 0;
    DxfReaderFixture::TearDown();
  }

  // Deletes every entity, for the next case of a table.
  void clear_store() {
    for (const std::int32_t id : all_entities()) eu15(id);
  }
  // What the console shows while `body` runs.
  template <class Body>
  std::string console_during(Body&& body) {
    // Unit 6 is pointed at a file for the length of the body. The flush and the close come before
    // the file is read, so that buffered lines are in it.
    const auto file = folder() / "console.txt";
    EXPECT_EQ(units::close_unit(6), 0);
    units::OpenSpec spec;
    spec.file = file.string();
    spec.status = units::Status::Replace;
    EXPECT_EQ(units::open_unit(6, spec), 0);
    body();
    units::flush_all_units();
    EXPECT_EQ(units::close_unit(6), 0);
    return testsupport::read_file(file);
  }
  // Writes into memory and splits the text into records. The end code is checked with EXPECT
  // because an ASSERT cannot be used in a function that returns a value.
  std::vector<Record> exported() {
    dxf_output().open_memory();
    EXPECT_EQ(write_dxf_file(2, ""), DxfWriteEnd::WRITTEN);
    return entity_records(dxf_output().text());
  }
  // The same export to a real file, for a reader that needs a path; its first argument to
  // write_dxf_file is 1 where the export to memory passes 2.
  std::string export_file(const std::string& name) {
    const std::string path = (folder() / name).string();
    EXPECT_TRUE(dxf_output().open(path));
    EXPECT_EQ(write_dxf_file(1, ""), DxfWriteEnd::WRITTEN);
    return path;
  }

  std::int32_t entity(std::int32_t type, std::int32_t subtype, std::vector<std::int32_t> ints,
                      std::vector<float> reals) {
    return make_curve({type, subtype, 0, std::move(ints), std::move(reals)});
  }

  // A point-to-point linear dimension from P1 (10, 0) to P2 (0, 0) with its
  // line 1 above them: tips (10, 1) and (0, 1), pieces 2 long towards the
  // middle. No extension lines and no text unless asked.
  std::int32_t linear(std::int32_t w1, std::int32_t w2, std::int32_t w3, std::vector<float> changes = {},
                      const std::string& text = "") {
    // Words not named below stay 0. r[3] to r[6] are P1 and P2, and r[11] and r[12] the lengths of
    // the two pieces, so the pieces start at x = 8 and x = 2.
    std::vector<float> r(41, 0.0f);
    r[2] = 0.25f;
    r[3] = 10, r[4] = 0, r[5] = 0, r[6] = 0;
    r[7] = 1, r[8] = 1;
    r[9] = 0, r[10] = 1;
    r[11] = 2, r[12] = 2;
    r[16] = 1.15f, r[17] = 0.775f, r[18] = 1.5f;
    r[21] = 1, r[22] = 1, r[23] = -1, r[24] = -1;
    // The changes are pairs of index and value, applied over the defaults: {20, 0.1f, 23, 2} sets
    // r[20] to 0.1 and r[23] to 2. An index without a value at the end is ignored.
    for (std::size_t k = 0; k + 1 < changes.size(); k += 2) r[static_cast<std::size_t>(changes[k])] = changes[k + 1];
    // In w1 bit 0 suppresses the extension line at P1 and bit 1 the one at P2, so 3 leaves out
    // both. w3 holds the arrowhead kind from bit 10, the justification from bit 14 and the basic
    // box at bit 19.
    std::vector<std::int32_t> ints = {3, w1, w2, w3};
    const std::vector<std::int32_t> t = text_words(text);
    ints.insert(ints.end(), t.begin(), t.end());
    return entity(TYPE_LINEAR_DIMENSION, 0, ints, r);
  }

  // Vertex (0, 0), legs along +x and +y, radius 2, the arc from 0 to pi/2,
  // the text gap from g1 to g2.
  std::int32_t angular(std::int32_t placement, std::int32_t kind, float g1, float g2, float s = 0,
                       float e = 1.5707964f) {
    // Placement 0 puts the arrows inside the legs and 1 outside. The gap angles g1 and g2 split
    // the arc in two pieces, s to g1 and g2 to e, when the arrows are inside.
    std::vector<float> r(34, 0.0f);
    r[2] = 0.25f;
    r[5] = 1, r[6] = 1;
    r[7] = 1, r[8] = 0, r[9] = 0, r[10] = 1;
    r[11] = 2;
    r[12] = g1, r[13] = g2;
    r[14] = 1, r[15] = 0, r[16] = 0, r[17] = 1;
    r[18] = s, r[19] = e;
    r[21] = 1.15f, r[22] = 0.775f, r[23] = 1.5f;
    return entity(TYPE_ANGULAR_DIMENSION, 0, {0, placement, kind << 10, 0}, r);
  }

  float kept_fill_pen_ = 0;
};

// Point k of a record has its x in group 10 + k and its y in group 20 + k: 0 is the start of a
// LINE and 1 its end, and a SOLID goes up to 3.
void expect_point(const Record& r, int k, float x, float y, const std::string& what) {
  EXPECT_NEAR(r.at(10 + k), x, 1e-5f) << what << " x" << k;
  EXPECT_NEAR(r.at(20 + k), y, 1e-5f) << what << " y" << k;
}

// ---- Arrowheads ----

TEST_F(DxfDrafting, EveryArrowheadKindWritesItsRecordsAtBothEnds) {
  // per_end lists the records of one end, beginning with the piece of the dimension line. Kinds 9
  // to 15 give the same four LINEs as kind 0.
  struct Case {
    std::int32_t kind;
    std::vector<std::string> per_end;
  };
  const std::vector<std::string> four = {"LINE", "LINE", "LINE", "LINE"};
  const Case cases[] = {
      {0, four},
      {1, four},
      {2, {"LINE", "LINE", "LINE", "LINE", "SOLID"}},
      {3, {"LINE", "LINE", "LINE"}},
      {4, four},
      {5, {"LINE", "LINE"}},
      {6, {"LINE", "ARC", "ARC"}},
      {7, {"LINE", "CIRCLE"}},
      {8, {"LINE", "CIRCLE"}},
      {9, four},
      {10, four},
      {11, four},
      {12, four},
      {13, four},
      {14, four},
      {15, four},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    clear_store();
    // With both extension lines suppressed and no text, the export holds nothing but the two ends.
    linear(3, 0, c.kind << 10);
    std::vector<std::string> want = c.per_end;
    want.insert(want.end(), c.per_end.begin(), c.per_end.end());
    const std::vector<Record> got = exported();
    EXPECT_EQ(names(got), want);
    // The dimension line ends at each tip, from the piece's far end.
    expect_point(got[0], 0, 8, 1, "end 1 piece");
    // End 2 begins right after the records of end 1, at index 5 for the filled triangle and at
    // index 2 for a circle.
    expect_point(got[c.per_end.size()], 0, 2, 1, "end 2 piece");
  }
}

TEST_F(DxfDrafting, TheArrowheadGeometryFollowsTheTipTheDirectionAndTheSign) {
  // End 1: tip (10, 1), the back towards -x: corners (9.7, 0.95), (9.7, 1.05).
  linear(3, 0, ARROW_TRIANGLE << 10);
  std::vector<Record> got = exported();
  // The four LINEs form one run: the piece to the tip T, then T to C1, C1 to C2 and C2 back to the
  // tip. Each check on point 1 thus fixes where the next line starts.
  expect_point(got[0], 1, 10, 1, "piece to the tip");
  expect_point(got[1], 1, 9.7f, 0.95f, "T-C1");
  expect_point(got[2], 1, 9.7f, 1.05f, "C1-C2");
  expect_point(got[3], 1, 10, 1, "C2-Tc");
  // End 2 mirrors it: tip (0, 1), the back towards +x.
  expect_point(got[5], 1, 0.3f, 1.05f, "end 2 T-C1");

  clear_store();
  linear(3, 0, ARROW_OPEN_TRIANGLE << 10);
  got = exported();
  // An open triangle has nothing inside it, so the piece must end at the back edge, A short of the
  // tip: 10 - 0.3 = 9.7. The outline can then not go on from there and starts anew at the tip.
  expect_point(got[0], 1, 9.7f, 1, "the piece stops at the back edge");
  expect_point(got[1], 0, 10, 1, "a new run from the tip");

  clear_store();
  linear(3, 0, ARROW_FILLED_TRIANGLE << 10);
  got = exported();
  // An ASSERT, since the lines below read groups that a LINE does not have, and a missing group
  // throws.
  ASSERT_EQ(got[4].name, "SOLID");
  expect_point(got[4], 0, 9.7f, 0.95f, "C1");
  expect_point(got[4], 1, 9.7f, 1.05f, "C2");
  expect_point(got[4], 2, 10, 1, "tip");
  // A SOLID has four corners; a triangle gives its last one twice.
  expect_point(got[4], 3, 10, 1, "tip again");
  EXPECT_EQ(got[4].text(62), "7");
  // During an extents pass the filled part is left out. The flag goes back to 0 right after, since
  // the exports below are ordinary ones.
  DSPSTA.extents_pass = 1;
  EXPECT_EQ(of_kind(exported(), "SOLID").size(), 0u);
  DSPSTA.extents_pass = 0;

  clear_store();
  linear(3, 0, ARROW_CIRCLE << 10);
  got = exported();
  // The piece ends on the circle of radius 2A/9 about the tip.
  expect_point(got[0], 1, 10 - 0.0666667f, 1, "the piece ends on the circle");
  expect_point(got[1], 0, 10, 1, "circle centre");
  // Numbers are written without a leading zero and without trailing zeros; a whole number keeps
  // its point, as in "90.".
  EXPECT_EQ(got[1].text(40), ".06666667");
  EXPECT_EQ(got[1].text(6), "CONTINUOUS");

  clear_store();
  linear(3, 0, ARROW_SLASH << 10);
  got = exported();
  // The tick through the tip at 45 degrees, A/3 along each diagonal.
  expect_point(got[1], 0, 9.9f, 0.9f, "tick end 1");
  expect_point(got[1], 1, 10.1f, 1.1f, "tick end 2");
}

// ---- Linear and diameter dimensions ----

TEST_F(DxfDrafting, ARightJustifiedTextMovesItsBoxByItsWidthLessTwiceTheGap) {
  // The full shift is the box width less twice the gap, 2 - 2 * 0.1 = 1.8; justification 1 moves
  // by half of it. A negative aspect mirrors the text, so 0 then takes the full shift and 2 takes
  // none.
  struct Case {
    std::int32_t justification;
    float aspect;
    float shift;
  };
  const Case cases[] = {{2, 0.775f, 1.8f}, {1, 0.775f, 0.9f}, {0, 0.775f, 0.0f}, {0, -0.775f, 1.8f}, {2, -0.775f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.justification * 10 + (c.aspect < 0));
    clear_store();
    // A stored box 2.0 wide, gap 0.1, the basic bit.
    linear(3, 0, (c.justification << 14) | (1 << 19), {17, c.aspect, 20, 0.1f, 21, 0, 22, 0, 23, 2, 24, 0.5f}, "12");
    const std::vector<Record> got = exported();
    // The box is looked up from the end of the list, and size() - 4 would wrap round on a shorter
    // one.
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(got[0].name, "TEXT");
    // The box is the last four LINEs, from the bottom round to the left side. Fully shifted, the
    // bottom runs from -1.8 to 0.2.
    const Record& bottom = got[got.size() - 4];
    expect_point(bottom, 0, 0 - c.shift, 0, "box bottom start");
    expect_point(bottom, 1, 2 - c.shift, 0, "box bottom end");
    expect_point(got.back(), 0, 0 - c.shift, 0.5f, "box left side");
  }
}

TEST_F(DxfDrafting, ControlOneWithTheTextPlacementModeAddsAMiddleLine) {
  linear(3, 1, 1 << 16);
  const std::vector<Record> got = exported();
  // Two ends of four LINEs each, then the middle line as the ninth.
  ASSERT_EQ(names(got).size(), 9u);
  expect_point(got.back(), 0, 10, 1, "middle line from tip 1");
  expect_point(got.back(), 1, 0, 1, "to tip 2");
  // The arrows point inwards from outside on stubs 2A long.
  expect_point(got[0], 0, 10.6f, 1, "stub of end 1");
}

TEST_F(DxfDrafting, ExtensionLinesRunFromTheOffsetToTheOverrunUnlessSuppressed) {
  // w1 = 2 leaves the line at P1. It starts witness_gap above P1, at 0 + 0.0625, and runs
  // witness_extension past the dimension line, to 1 + 0.125.
  linear(2, 0, 0);
  const std::vector<Record> got = exported();
  // Only the line at P1 (bit 1 suppresses P2's).
  ASSERT_EQ(got.size(), 9u);
  expect_point(got[0], 0, 10, 0.0625f, "offset from P1");
  expect_point(got[0], 1, 10, 1.125f, "overrun past the dimension line");
}

TEST_F(DxfDrafting, ADiameterWithArrowsOutsideOnALeaderHasOneArrowheadAndAShoulder) {
  std::vector<float> r(30, 0.0f);
  r[2] = 0.25f;
  r[3] = 0, r[4] = 0, r[5] = 4, r[6] = 0;
  r[7] = 6, r[8] = 1;
  r[13] = 0.5f;
  r[16] = 1, r[17] = 1, r[18] = -1, r[19] = -1;
  std::vector<std::int32_t> ints = {1 << 3, 0, 0};
  ints.push_back(0);
  entity(TYPE_DIAMETER_DIMENSION, 0, ints, r);
  const std::vector<Record> got = exported();
  // The piece, the three sides of the one arrowhead and the shoulder; a second arrowhead would add
  // LINEs.
  EXPECT_EQ(names(got), (std::vector<std::string>(5, "LINE")));
  expect_point(got[0], 0, 6, 0, "the piece from 2 beyond P2");
  expect_point(got[0], 1, 4, 0, "to the tip at P2");
  // bit 0 set would turn it to -x; clear it runs +x.
  expect_point(got[4], 0, 6, 0, "shoulder start");
  expect_point(got[4], 1, 6.5f, 0, "shoulder end");
}

TEST_F(DxfDrafting, InvalidDataIsReportedAndLeftOutWithoutMarkingTheEntity) {
  // The bit pattern with all bits set is a NaN as a float. It goes into r[0] through the list of
  // changes, so everything else about the dimension is valid.
  const std::int32_t id = linear(3, 0, 0, {0, std::bit_cast<float>(0xFFFFFFFFu)});
  std::vector<Record> got;
  const std::string shown = console_during([&] { got = exported(); });
  EXPECT_TRUE(got.empty());
  EXPECT_NE(shown.find(INVALID_DRAFTING_MESSAGE), std::string::npos) << shown;
  eu02(id);
  // The export may skip the entity but not mark it: flag_22 is still 0, and a second export meets
  // the same entity again.
  EXPECT_EQ(ENTHDR.flag_22, 0);
  // Written again: still left out, still there.
  EXPECT_TRUE(exported().empty());
}

TEST_F(DxfDrafting, TheExportLeavesTheDimensionsWordsAsTheyWere) {
  // Right-justified text with a basic box is the case in which the box is moved for writing. A
  // writer that shifted the stored words in place would show up here.
  const std::int32_t id = linear(3, 0, (2 << 14) | (1 << 19), {21, 0, 22, 0, 23, 2, 24, 0.5f}, "12");
  eu04(id);
  std::vector<float> before;
  for (std::int32_t k = 0; k < ENTHDR.real_count; ++k) before.push_back(entity_real(k));
  exported();
  // Loaded afresh, because the export reads entities through the same working area. The comparison
  // is exact: not even a rounding difference is allowed.
  eu04(id);
  for (std::int32_t k = 0; k < ENTHDR.real_count; ++k) EXPECT_EQ(entity_real(k), before[static_cast<std::size_t>(k)]);
}

// ---- Radius dimensions and labels ----

// A label: its text "A" at (5, 1), the tip P (0, 0), the bend L1 (2, 1),
// the leader's start L0 (4, 1), the arrow sign forced.
std::vector<float> label_reals() {
  std::vector<float> r(27, 0.0f);
  r[0] = 5, r[1] = 1, r[2] = 0.25f;
  r[3] = 0, r[4] = 0;  // P
  r[5] = 2, r[6] = 1;  // L1
  r[7] = 4, r[8] = 1;  // L0
  r[11] = 1.15f, r[12] = 0.775f, r[13] = 1.5f;
  return r;
}
std::vector<std::int32_t> label_ints() {
  // The last two words are the text: the count 1, then "A" in a word of its own.
  std::vector<std::int32_t> ints = {2, 0};
  const std::vector<std::int32_t> t = text_words("A");
  ints.insert(ints.end(), t.begin(), t.end());
  return ints;
}

// A radius dimension of the arc about (0, 0) through its tip (5, 0) with
// the text inside, its gap from 2 to 3.
std::vector<float> inside_radius_reals() {
  std::vector<float> r(31, 0.0f);
  r[0] = 2, r[1] = 0, r[2] = 0.25f;
  r[3] = 5, r[4] = 0;  // P on the arc
  // The gap is stored as its centre and half its length: 2.5 less and plus 0.5 gives the edges 2
  // and 3 that the runs must stop at.
  r[5] = 0.5f;  // half the gap
  r[6] = 2.5f, r[7] = 0;  // the gap's centre
  r[8] = 0, r[9] = 0;  // C
  r[11] = 1.15f, r[12] = 0.775f, r[13] = 1.5f;
  r[16] = 2, r[17] = 0, r[18] = 3, r[19] = 0.25f;
  return r;
}

TEST_F(DxfDrafting, ALabelWithATriangleRunsFromItsLeaderToTheTip) {
  entity(TYPE_LABEL, 0, label_ints(), label_reals());
  const std::vector<Record> got = exported();
  // After the text come the leader L0 to L1, the leader L1 to P, and the three sides of the
  // triangle.
  ASSERT_EQ(names(got), (std::vector<std::string>{"TEXT", "LINE", "LINE", "LINE", "LINE", "LINE"}));
  expect_point(got[1], 0, 4, 1, "L0");
  expect_point(got[1], 1, 2, 1, "L1");
  expect_point(got[2], 1, 0, 0, "P");
  expect_point(got[5], 1, 0, 0, "Tc");
  // C1 lies A back along the leader.
  EXPECT_NEAR(got[3].at(11), (2 * A - A / 6) / std::sqrt(5.0f), 1e-5f);
  // The leader reaches P along (2, 1) / sqrt 5. C1 lies A = 0.3 back on it and A/6 = 0.05 to its
  // side, along (-1, 2) / sqrt 5: x = (0.6 - 0.05) / sqrt 5 = 0.246 and y = (0.3 + 0.1) / sqrt 5 =
  // 0.179.
  EXPECT_NEAR(got[3].at(21), (A + 2 * A / 6) / std::sqrt(5.0f), 1e-5f);
}

TEST_F(DxfDrafting, ARadiusWithItsTextInsideStartsAtTheCentreAndMarksIt) {
  entity(TYPE_RADIUS_DIMENSION, 0, {1 << 12, 0, 0}, inside_radius_reals());
  const std::vector<Record> got = exported();
  // Seven LINEs: the two runs on either side of the gap, the three sides of the arrowhead at the
  // tip, and the two strokes of the centre mark.
  ASSERT_EQ(names(got), (std::vector<std::string>(7, "LINE")));
  expect_point(got[0], 0, 0, 0, "from the centre");
  expect_point(got[0], 1, 2, 0, "to the gap's near edge");
  expect_point(got[1], 0, 3, 0, "the run from the far edge");
  expect_point(got[1], 1, 5, 0, "to the tip");
  // The centre mark: vertical first, 0.125 long.
  expect_point(got[5], 0, 0, -0.0625f, "mark");
  expect_point(got[5], 1, 0, 0.0625f, "mark");
  expect_point(got[6], 0, -0.0625f, 0, "mark");
  expect_point(got[6], 1, 0.0625f, 0, "mark");
}

// ---- Angular dimensions ----

class DxfAngular : public DxfDrafting {
 protected:
  // Gathers the vertices under the POLYLINE they follow and passes over other records. A VERTEX
  // must not come before the first POLYLINE, as there would be no list to add it to.
  static std::vector<std::vector<Record>> polylines(const std::vector<Record>& got) {
    std::vector<std::vector<Record>> out;
    for (const Record& r : got) {
      if (r.name == "POLYLINE") out.emplace_back();
      if (r.name == "VERTEX") out.back().push_back(r);
    }
    return out;
  }
};

TEST_F(DxfAngular, EachArcPieceHasTheVertexCountOfItsStepAngle) {
  for (const std::int32_t factor : {1, 2}) {
    SCOPED_TRACE(factor);
    clear_store();
    CMDSTA.segment_factor = factor;
    angular(0, ARROW_TRIANGLE, 0.6f, 0.9f);  // arrows inside, the text inside
    const auto pieces = polylines(exported());
    ASSERT_EQ(pieces.size(), 2u);
    // The step angle for radius 2 is sqrt(0.008 / 2) = 0.0632.
    const float step = std::sqrt(0.008f / 2.0f);
    // The segments are the angle over the step, plus 2, cut to a whole number, times the factor;
    // one more vertex closes the last segment. For 0.6: 0.6 / 0.0632 + 2 = 11.49, so 11 segments
    // and 12 vertices, or 23 with factor 2. The second piece, 0.6708 long, has 13 or 25.
    const auto count = [&](float da) { return factor * static_cast<int>(std::trunc(da / step + 2.0f)) + 1; };
    EXPECT_EQ(static_cast<int>(pieces[0].size()), count(0.6f));
    EXPECT_EQ(static_cast<int>(pieces[1].size()), count(1.5707964f - 0.9f));
    EXPECT_NEAR(pieces[0].front().at(10), 2, 1e-5f);
    // An arc at depth 0 is written without a Z group.
    EXPECT_FALSE(pieces[0].front().has(30));
  }
}

TEST_F(DxfAngular, ArrowsOutsideHaveTailsBeyondTheLegs) {
  // The tail's angle is three gaps over the radius, 3 * 0.2 / 2 = 0.3, so the first piece starts
  // at 0.1 - 0.3 = -0.2, below the x axis. The added full turn does not change the coordinates.
  CMDSTA.text_dim_gap = 0.2f;  // a tail of 3 G / R = 0.3
  angular(1, ARROW_TRIANGLE, 0.6f, 0.9f, 0.1f, 1.2f);
  const std::vector<Record> got = exported();
  const auto pieces = polylines(got);
  ASSERT_EQ(pieces.size(), 2u);
  // From 0.1 - 0.3 + 2 pi to 0.1 + 2 pi.
  EXPECT_NEAR(pieces[0].front().at(10), 2 * std::cos(-0.2f), 1e-5f);
  EXPECT_NEAR(pieces[0].front().at(20), 2 * std::sin(-0.2f), 1e-5f);
  EXPECT_NEAR(pieces[0].back().at(20), 2 * std::sin(0.1f), 1e-5f);
  // Three LINEs per arrowhead, the extension lines, and no weight widths.
  EXPECT_EQ(of_kind(got, "LINE").size(), 8u);
  // Group 40 appears when the entity has a weight; this one was left at its default.
  EXPECT_FALSE(of_kind(got, "POLYLINE")[0].has(40));
}

TEST_F(DxfAngular, AWeightGivesThePolylineItsWidth) {
  // The weight is a header word, so the header is loaded, changed and stored again before the
  // export.
  const std::int32_t id = angular(0, ARROW_TRIANGLE, 0.6f, 0.9f);
  eu02(id);
  ENTHDR.weight = 3;
  eu03(id);
  const Record p = of_kind(exported(), "POLYLINE")[0];
  // Weight 3 gives a width of 0.04, the same at the start (40) and the end (41), so the line does
  // not taper.
  EXPECT_EQ(p.text(40), ".04");
  EXPECT_EQ(p.text(41), ".04");
}

TEST_F(DxfAngular, AnOpenTriangleInsideShortensTheArc) {
  angular(0, ARROW_OPEN_TRIANGLE, 0.6f, 0.9f);
  const auto pieces = polylines(exported());
  ASSERT_EQ(pieces.size(), 2u);
  // The angle that an arrowhead of length A takes up on a circle of radius 2: atan(0.15) = 0.149.
  // The arc loses that much at both legs, as the straight piece of a linear dimension loses A.
  const float d = std::atan(A / 2.0f);
  EXPECT_NEAR(pieces[0].front().at(10), 2 * std::cos(d), 1e-5f);
  EXPECT_NEAR(pieces[1].back().at(10), 2 * std::cos(1.5707964f - d), 1e-5f);
}

// ---- Ordinate and running dimensions, IGES drafting entities ----

std::vector<float> ordinate_reals() {
  // The feature point is (1, 1) and the leader ends at (1, 3), so the leader is vertical. The text
  // box runs from (3, 4) to (5, 4.5), 2 wide and 0.5 high.
  std::vector<float> r(21, 0.0f);
  r[0] = 3, r[1] = 4, r[2] = 0.25f;
  r[5] = 1, r[6] = 1;  // feature point
  r[7] = 1, r[8] = 3;  // leader end at the text
  r[12] = 1.15f, r[13] = 0.775f, r[14] = 1.5f;
  r[15] = 0.1f;
  r[16] = 3, r[17] = 4, r[18] = 5, r[19] = 4.5f;
  return r;
}

TEST_F(DxfDrafting, AnOrdinateOffsetIsOneLeaderShortOfThePoint) {
  entity(TYPE_ORDINATE_DIMENSION, 0, {0, 0, 0, ARROW_ORDINATE_OFFSET << 10, 0}, ordinate_reals());
  const std::vector<Record> got = exported();
  // This kind has no arrowhead: one LINE that stops witness_gap before the point, at y = 1 +
  // 0.0625.
  ASSERT_EQ(names(got), std::vector<std::string>{"LINE"});
  expect_point(got[0], 0, 1, 3, "from the text");
  expect_point(got[0], 1, 1, 1.0625f, "ext_line_offset short of the point");
}

TEST_F(DxfDrafting, VerticalOrdinateTextIsTurnedWithItsBox) {
  // The first word turns the text; the last two are its count and its one character.
  entity(TYPE_ORDINATE_DIMENSION, 0, {1, 0, 0, (ARROW_FILLED_TRIANGLE << 10) | (1 << 19), 1, '7'}, ordinate_reals());
  const std::vector<Record> got = exported();
  ASSERT_EQ(names(got), (std::vector<std::string>{"TEXT", "LINE", "LINE", "LINE", "LINE", "SOLID", "LINE", "LINE",
                                                  "LINE", "LINE"}));
  EXPECT_EQ(got[0].text(50), "90.");
  // Here the SOLID begins with the tip, while the one of a linear dimension begins with the back
  // corners and ends with the tip.
  expect_point(got[5], 0, 1, 1, "the SOLID starts at the tip");
  // The stored box 2 wide, 0.5 high, turned: from (3 - 0.25 - 0.1, 4 - 0.1).
  expect_point(got[6], 0, 2.65f, 3.9f, "turned box");
  expect_point(got[6], 1, 3.15f, 3.9f, "turned box");
  // After the turn the width runs upwards: the box is 0.5 wide, from x = 2.65 to 3.15, and 2 high,
  // from y = 3.9 to 5.9.
  expect_point(got[7], 1, 3.15f, 5.9f, "turned box");
}

TEST_F(DxfDrafting, ARunningDimensionsExtensionLineRunsFromTheOverrunToTheOffset) {
  // Two different values, so that exchanged ends would show: the line starts 0.25 past y = 2 and
  // stops 0.5 above the point at y = 0. It runs down to the point, while the extension line of a
  // linear dimension runs away from it.
  CMDSTA.witness_gap = 0.5f;
  CMDSTA.witness_extension = 0.25f;
  std::vector<float> r(17, 0.0f);
  r[2] = 0.25f;
  r[5] = 0, r[6] = 0, r[7] = 0, r[8] = 2, r[9] = 3, r[10] = 2;
  r[14] = 1.15f, r[15] = 0.775f, r[16] = 1.5f;
  std::vector<std::int32_t> ints = {2, 0, 0, ARROW_SLASH << 10};
  const std::vector<std::int32_t> t = text_words("2.00");
  ints.insert(ints.end(), t.begin(), t.end());
  entity(TYPE_RUNNING_DIMENSION, 0, ints, r);
  const std::vector<Record> got = exported();
  ASSERT_EQ(names(got), (std::vector<std::string>{"TEXT", "LINE", "LINE", "LINE"}));
  EXPECT_EQ(got[0].text(50), "90.");
  expect_point(got[1], 0, 0, 2.25f, "extension line");
  expect_point(got[1], 1, 0, 0.5f, "extension line");
}

TEST_F(DxfDrafting, IgesDraftingEntitiesWriteTheirLeaderAndCircle) {
  struct Case {
    std::int32_t kind;
    float radius;
    std::vector<std::string> records;
  };
  const Case cases[] = {
      {0, 0.5f, {"TEXT", "LINE", "LINE", "LINE", "LINE", "CIRCLE"}},
      {2, 0.5f, {"TEXT", "LINE", "LINE", "LINE", "LINE", "SOLID", "CIRCLE"}},
      {6, 0.5f, {"TEXT", "LINE", "ARC", "ARC", "CIRCLE"}},
      {0, 0.0f, {"TEXT", "LINE", "LINE", "LINE", "LINE", "CIRCLE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    clear_store();
    std::vector<float> r(20, 0.0f);
    r[2] = 0.25f, r[3] = 4, r[4] = 0, r[5] = 0, r[6] = 0, r[7] = c.radius;
    r[9] = 1.15f, r[10] = 0.775f, r[11] = 1.5f;
    // The circle stands at (0, 0) with the tip at (4, 0), so the leader lies on the x axis and
    // starts at x = radius.
    entity(TYPE_IGES_DRAFTING, 0, {0, c.kind << 10, 1, 'B'}, r);
    const std::vector<Record> got = exported();
    EXPECT_EQ(names(got), c.records);
    expect_point(got[1], 0, c.radius, 0, "the leader starts on the circle");
    // With radius 0 the leader starts at the centre, and a CIRCLE of radius 0 is still written.
    EXPECT_NEAR(got.back().at(40), c.radius, 1e-6f);
    if (c.kind == 2) expect_point(got[5], 0, 4, 0, "the SOLID starts at the tip");
  }
}

// ---- Crosshatching and fills ----

class DxfHatch : public DxfDrafting {
 protected:
  // A point record is one leading word and then x, y pairs, with the number of points in its
  // second integer: two points make five reals.
  std::int32_t record(const std::vector<Point2>& pts) {
    std::vector<float> r = {0};
    for (const Point2& p : pts) r.insert(r.end(), p.begin(), p.end());
    return entity(TYPE_POINT_RECORD, 0, {0, static_cast<std::int32_t>(pts.size())}, r);
  }
  // The material is the subtype and the integers are the count and ids of the point records. The
  // box matters for the solid fill; the line materials are tested with it left at zeros.
  std::int32_t hatch(std::int32_t material, const std::vector<std::int32_t>& members, const float (&box)[4] = {}) {
    std::vector<std::int32_t> ints = {static_cast<std::int32_t>(members.size())};
    ints.insert(ints.end(), members.begin(), members.end());
    return entity(TYPE_CROSSHATCH, material, ints, {0, 0, 0.2f, box[0], box[1], box[2], box[3]});
  }
  // Hatch lines at 45 degrees crossing the x axis at 0, 1, 2, ...; line 2
  // in two pieces around an island.
  std::vector<std::int32_t> six_lines() {
    std::vector<Point2> pts;
    for (int k = 0; k < 6; ++k) {
      const auto x = static_cast<float>(k);
      if (k == 2) {
        pts.insert(pts.end(), {{x, 0}, {x + 0.3f, 0.3f}, {x + 0.6f, 0.6f}, {x + 1, 1}});
      } else {
        pts.insert(pts.end(), {{x, 0}, {x + 1, 1}});
      }
    }
    // Split over two members, the second starting with a carried point.
    const std::vector<Point2> a(pts.begin(), pts.begin() + 5), b(pts.begin() + 5, pts.end());
    return {record(a), record(b)};
  }
  static std::vector<float> crossings(const std::vector<Record>& got) {
    std::vector<float> out;
    for (const Record& r : of_kind(got, "LINE")) out.push_back(r.at(10) - r.at(20));
    return out;
  }
};

TEST_F(DxfHatch, SteelWritesTwoLinesAndSkipsOneWithAllPiecesOfALineAlike) {
  hatch(1, six_lines());
  const std::vector<Record> got = exported();
  EXPECT_EQ(crossings(got), (std::vector<float>{0, 1, 3, 4}));
  for (const Record& r : got) EXPECT_EQ(r.text(6), "CONTINUOUS");
}

TEST_F(DxfHatch, BronzeAlternatesContinuousAndHiddenLines) {
  hatch(2, six_lines());
  const std::vector<Record> got = exported();
  std::vector<std::string> fonts;
  for (const Record& r : got) fonts.push_back(r.text(6));
  EXPECT_EQ(fonts, (std::vector<std::string>{"CONTINUOUS", "HIDDEN", "CONTINUOUS", "CONTINUOUS", "HIDDEN", "CONTINUOUS",
                                             "HIDDEN"}));
}

TEST_F(DxfHatch, LinesParallelToXCountAsOneLine) {
  // Lines along x have no crossing with the x axis to tell them apart, so the pattern never moves
  // on: all four are written, although the same material skips every third line at 45 degrees.
  const std::int32_t m = record({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}});
  hatch(1, {m});
  const std::vector<Record> got = exported();
  EXPECT_EQ(got.size(), 4u);
  for (const Record& r : got) EXPECT_EQ(r.text(6), "CONTINUOUS");
}

TEST_F(DxfHatch, SolidColourFillsASquareBackAndForthThenWritesItsOutline) {
  // The pen size sets the distance between fill lines, so it replaces the wide one that SetUp
  // chose.
  PLTCMD.fill_pen_size = 0.01f;
  const std::int32_t m = record({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  const float box[4] = {0, 0, 1, 1};
  hatch(8, {m}, box);
  std::vector<Record> got = exported();
  ASSERT_GT(got.size(), 10u);
  // The fill goes out in buffers of 62 lines; the outline follows the last
  // full buffer, then the lines of the buffer not yet full.
  const std::size_t fill = got.size() - 4, outline = fill / 62 * 62;
  // About 141 lines fill the square, which is two full buffers and a rest: the four outline
  // records stand at 124 to 127, between the fill lines.
  expect_point(got[outline], 0, 0, 0, "outline");
  expect_point(got[outline], 1, 1, 0, "outline");
  expect_point(got[outline + 3], 1, 0, 0, "outline closes");
  // With the outline taken out, the fill lines are neighbours again and can be compared one with
  // the next.
  got.erase(got.begin() + static_cast<std::ptrdiff_t>(outline), got.begin() + static_cast<std::ptrdiff_t>(outline + 4));
  // dx = 0.01 / sin 45 degrees between neighbouring lines (y - x constant
  // along each).
  const float dx = 0.01f / 0.70710678f;
  EXPECT_NEAR(dx, 0.0141421f, 1e-6f);
  for (std::size_t k = 0; k + 1 < fill; ++k) {
    // y - x names the scan line; it falls by dx from one record to the next, from near 1 in the
    // upper left corner to near -1 in the lower right.
    const float c0 = got[k].at(20) - got[k].at(10), c1 = got[k + 1].at(20) - got[k + 1].at(10);
    ASSERT_NEAR(c0 - c1, dx, 2e-5f) << k;
    // Directions alternate.
    ASSERT_NE(got[k].at(11) > got[k].at(10), got[k + 1].at(11) > got[k + 1].at(10)) << k;
  }
  // Lines of y - x between -1 and 1, dx apart: 2 / dx of them, give or take
  // one for where the first falls.
  EXPECT_NEAR(static_cast<float>(fill), 2.0f / dx, 1.0f);
}

TEST_F(DxfHatch, AHugeFillStopsAfterItsLastBufferWithoutTheOutline) {
  // The lines would be 0.0000283 apart, some 70,700 of them, which is more than the limit of 1025
  // buffers of 62 lines, or 63,550.
  PLTCMD.fill_pen_size = 0.00002f;
  const std::int32_t m = record({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  const float box[4] = {0, 0, 1, 1};
  hatch(8, {m}, box);
  std::vector<Record> got;
  const std::string shown = console_during([&] { got = exported(); });
  EXPECT_EQ(got.size(), 1025u * 62u);
  // The user is told the fill was cut short.
  EXPECT_NE(shown.find(FILL_CUT_MESSAGE), std::string::npos) << shown.substr(0, 500);
  // Every record a 45-degree fill line: no outline followed.
  EXPECT_NEAR(std::fabs(got.back().at(11) - got.back().at(10)), std::fabs(got.back().at(21) - got.back().at(20)),
              1e-4f);
}

TEST_F(DxfHatch, ACornerTouchedByAScanLineIsDroppedAndAPassedVertexKept) {
  // A diamond: a scan line through its left corner only touches it.
  const std::vector<std::vector<Point2>> diamond = {{{0, 1}, {1, 0}, {2, 1}, {1, 2}, {0, 1}}};
  const float box[4] = {0, 0, 2, 2};
  const ScanFill fill = scan_fill_polygons(diamond, box, 0.25f, 0.0f, 0.0001f);
  // The middle of a span must lie inside the diamond |x - 1| + |y - 1| <= 1. A corner counted as a
  // single crossing would pair the others wrongly and put middles outside.
  for (const auto& s : fill.segments) {
    const float mx = (s[0] + s[2]) / 2, my = (s[1] + s[3]) / 2;
    EXPECT_LE(std::fabs(mx - 1) + std::fabs(my - 1), 1.0001f);
  }
  EXPECT_FALSE(fill.cut);
}

TEST_F(DxfHatch, FilledStringsOfMoreThanFivePointsAreFilled) {
  struct Case {
    std::int32_t points, subtype;
    bool filled, lines;
  };
  // The rows change one condition at a time: five points are too few, six are enough, subtype 2 is
  // not filled, and a string without the fill mark stays empty.
  const Case cases[] = {
      {5, 1, true, false}, {6, 1, true, true}, {8, 1, true, true}, {8, 2, true, false}, {8, 1, false, false}};
  PLTCMD.fill_pen_size = 0.01f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points * 10 + c.subtype);
    clear_store();
    // Points along the border of the unit square, the first again last.
    const std::vector<Point2> ring = {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {0.5f, 1}, {0, 1}, {0, 0.5f}};
    // The third real is the depth 2, which the fill lines must carry at both ends.
    std::vector<float> r = {1.0f, static_cast<float>(c.points), 2.0f};
    for (std::int32_t k = 0; k < c.points; ++k) {
      // The strings of five and six points end on their first point again. The one of eight ends
      // at (0, 0.5) and stays open, and is filled all the same.
      const Point2 p = k == c.points - 1 && c.points < 8 ? ring[0] : ring[static_cast<std::size_t>(k)];
      r.insert(r.end(), p.begin(), p.end());
    }
    const std::int32_t id = entity(TYPE_2D_STRING, c.subtype, {c.points}, r);
    if (c.filled) {
      // The fill mark is kept in the header, so it is set by loading, changing and storing the
      // header.
      eu02(id);
      ENTHDR.field_24_25 = 1;
      eu03(id);
    }
    const std::vector<Record> got = exported();
    // LINE records come from the fill alone; the string itself is not written as LINEs, as the
    // rows without a fill show.
    const std::vector<Record> lines = of_kind(got, "LINE");
    EXPECT_EQ(!lines.empty(), c.lines);
    for (const Record& l : lines) {
      EXPECT_EQ(l.text(30), "2.");
      EXPECT_EQ(l.text(31), "2.");
      EXPECT_NEAR(std::fabs(l.at(11) - l.at(10)), std::fabs(l.at(21) - l.at(20)), 1e-4f);
    }
  }
}

TEST_F(DxfHatch, EachSpanOfAConcavePolygonIsOneLine) {
  // A U: two prongs joined at the bottom.
  const std::vector<std::vector<Point2>> u = {{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 0}}};
  const float box[4] = {0, 0, 3, 3};
  const ScanFill fill = scan_fill_polygons(u, box, 0.1f, 0.2f, 0.0001f);
  ASSERT_FALSE(fill.segments.empty());
  bool two_spans = false;
  // Looks at neighbouring segments, since the spans of one scan line follow each other in the
  // list.
  for (std::size_t k = 0; k + 1 < fill.segments.size(); ++k) {
    const auto& s = fill.segments[k];
    // No span runs through the notch.
    const float mx = (s[0] + s[2]) / 2, my = (s[1] + s[3]) / 2;
    // A span drawn across the gap between the prongs would have its middle there, at x between 1
    // and 2 and y above 1.
    EXPECT_FALSE(mx > 1.001f && mx < 1.999f && my > 1.001f) << k;
    const auto& n = fill.segments[k + 1];
    // The same y - x means the same scan line, here cut into one span for each prong. At least one
    // such pair must turn up, or the test would not have met the concave part.
    if (std::fabs((s[1] - s[0]) - (n[1] - n[0])) < 1e-4f) two_spans = true;
  }
  EXPECT_TRUE(two_spans);
}

// ---- Datum references and feature control frames ----

class DxfTolerance : public DxfDrafting {
 protected:
  // A feature control frame at (1, 2) of height h, symbol `code`, tolerance
  // "0.1", no leader.
  std::int32_t frame(std::int32_t code, float h, std::vector<float> datum_widths = {0, 0, 0},
                     std::vector<std::string> datums = {}, std::int32_t conditions = 0) {
    // r[0] and r[1] are the lower left corner, r[2] the height h and r[4] the width of the symbol
    // and tolerance part together. The datum widths in r[5] to r[7] are added to its right.
    std::vector<float> r(22, 0.0f);
    r[0] = 1, r[1] = 2, r[2] = h, r[4] = 2;
    for (int k = 0; k < 3; ++k) r[5 + static_cast<std::size_t>(k)] = datum_widths[static_cast<std::size_t>(k)];
    r[11] = 1.15f, r[12] = 0.775f, r[13] = 1.5f;
    std::vector<std::int32_t> ints(16, 0);
    // The symbol's code stands from bit 22 and the leader kind from bit 15, where 1 means no
    // leader.
    ints[1] = (1 << 15) | (code << 22);
    ints[2] = 3;
    std::memcpy(&ints[3], "0.1", 3);
    ints[6] = conditions;
    // Each datum takes three words, a count and two words of letters, from word 7 on. Three datums
    // of at most eight characters fill the 16 words exactly.
    for (std::size_t k = 0; k < datums.size(); ++k) {
      ints[7 + 3 * k] = static_cast<std::int32_t>(datums[k].size());
      std::memcpy(&ints[8 + 3 * k], datums[k].data(), datums[k].size());
    }
    return entity(TYPE_TOLERANCE_FRAME, 2, ints, r);
  }
};

TEST_F(DxfTolerance, EachCharacteristicSymbolHasItsFigure) {
  // Per code the records of the figure and where its first one starts, from
  // the symbol cell's centre C in units of h.
  struct Case {
    std::int32_t code;
    std::size_t lines, circles, arcs, solids;
    float dx, dy;
  };
  // Codes 0, 14 and 31 all give one line that starts at -1, 0, so a code without a figure of its
  // own is drawn like straightness.
  const Case cases[] = {{1, 1, 0, 0, 0, -1, 0},
                        {2, 4, 0, 0, 0, -1.03868f, -0.5f},
                        {3, 0, 1, 0, 0, 0, 0},
                        {4, 2, 1, 0, 0, -1.01036f, -0.75f},
                        {5, 0, 0, 1, 0, 0, -0.5f},
                        {6, 1, 0, 1, 0, 0, -0.5f},
                        {7, 2, 0, 0, 0, 0.75f, -0.5f},
                        {8, 2, 0, 0, 0, -1, -0.75f},
                        {9, 2, 0, 0, 0, -0.73301f, -0.75f},
                        {10, 2, 1, 0, 0, -0.75f, 0},
                        {11, 0, 2, 0, 0, 0, 0},
                        {12, 4, 0, 0, 1, -0.75f, -0.75f},
                        {13, 9, 0, 0, 2, -1.3f, -0.75f},
                        {0, 1, 0, 0, 0, -1, 0},
                        {14, 1, 0, 0, 0, -1, 0},
                        {31, 1, 0, 0, 0, -1, 0}};
  // The symbol cell is 3h wide and the frame 2h high, which puts the centre at (1.3, 2.2) for h =
  // 0.2. Code 1, for example, must start at x = 1.3 - 0.2 = 1.1.
  const float h = 0.2f, cx = 1 + 1.5f * h, cy = 2 + h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    clear_store();
    frame(c.code, h);
    const std::vector<Record> got = exported();
    // The frame's four sides and the symbol divider come first, the
    // tolerance text last.
    EXPECT_EQ(of_kind(got, "LINE").size(), 5 + c.lines);
    EXPECT_EQ(of_kind(got, "CIRCLE").size(), c.circles);
    EXPECT_EQ(of_kind(got, "ARC").size(), c.arcs);
    EXPECT_EQ(of_kind(got, "SOLID").size(), c.solids);
    ASSERT_EQ(got.back().name, "TEXT");
    expect_point(got.back(), 0, 1 + 3.5f * h, 2 + 0.5f * h, "tolerance text");
    // Record 5 is the first of the figure, after the four sides and the divider.
    ASSERT_GT(got.size(), 5u);
    EXPECT_NEAR(got[5].at(10), cx + c.dx * h, 3e-6f);
    EXPECT_NEAR(got[5].at(20), cy + c.dy * h, 3e-6f);
    if (c.solids > 0) {
      // The SOLIDs follow every LINE of the figure.
      EXPECT_EQ(got[got.size() - 2].name, "SOLID");
      // Counted from the front, the figure's last LINE, so no SOLID stands among the LINEs before
      // it.
      EXPECT_EQ(got[5 + c.lines - 1].name, "LINE");
    }
  }
}

TEST_F(DxfTolerance, KeyCoordinatesOfTheFigures) {
  frame(3, 0.2f);
  const Record circle = of_kind(exported(), "CIRCLE")[0];
  expect_point(circle, 0, 1 + 0.3f, 2 + 0.2f, "circularity");
  EXPECT_NEAR(circle.at(40), 0.15f, 1e-7f);
  clear_store();
  frame(0, 0.2f);
  // The first five LINEs are the frame and its divider; the sixth is the symbol, running h to
  // either side of the centre at 1.3.
  const Record straight = of_kind(exported(), "LINE")[5];
  expect_point(straight, 0, 1 + 0.1f, 2.2f, "straightness");
  expect_point(straight, 1, 1 + 0.5f, 2.2f, "straightness");
}

TEST_F(DxfTolerance, ADatumReferenceIsABoxAndItsLetters) {
  std::vector<float> r(19, 0.0f);
  r[0] = 1, r[1] = 2, r[2] = 0.25f, r[4] = 1;
  r[7] = 1.15f, r[8] = 0.775f, r[9] = 1.5f;
  std::vector<std::int32_t> ints = {0, 1 << 15};
  const std::vector<std::int32_t> t = text_words("-A-");
  ints.insert(ints.end(), t.begin(), t.end());
  entity(TYPE_TOLERANCE_FRAME, 1, ints, r);
  const std::vector<Record> got = exported();
  ASSERT_EQ(names(got), (std::vector<std::string>{"LINE", "LINE", "LINE", "LINE", "TEXT"}));
  expect_point(got[1], 0, 2, 2, "right side");
  // The box is twice the text height, 2 * 0.25 = 0.5, and the letters start half a height in from
  // its lower left corner.
  expect_point(got[1], 1, 2, 2.5f, "right side");
  expect_point(got[4], 0, 1.125f, 2.125f, "letters");
  EXPECT_EQ(got[4].text(1), "-A-");
}

TEST_F(DxfTolerance, AnEmptyDatumEndsTheDatums) {
  frame(1, 0.2f, {0.6f, 0.6f, 0.6f}, {"A", "", "C"});
  const std::vector<Record> got = exported();
  const std::vector<Record> texts = of_kind(got, "TEXT");
  // The tolerance and the first datum. "C" is not written, because the empty datum before it ends
  // the list.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].text(1), "A");
  // Frame, divider, symbol and one datum divider; the frame spans all three.
  EXPECT_EQ(of_kind(got, "LINE").size(), 7u);
  // The widths count even without letters: 1 + 2 + 3 * 0.6 = 4.8.
  expect_point(got[0], 1, 1 + 2 + 1.8f, 2, "the frame's bottom");
}

TEST_F(DxfTolerance, MaterialConditionsAreCircledLetters) {
  frame(1, 0.2f, {0, 0, 0}, {}, 2);
  const std::vector<Record> got = exported();
  const std::vector<Record> circles = of_kind(got, "CIRCLE");
  ASSERT_EQ(circles.size(), 1u);
  // For h = 0.2 the circle's radius is 0.75h and the letter's height 0.8h. The letter starts half
  // its height below the centre line, at 2.2 - 0.08 = 2.12.
  EXPECT_NEAR(circles[0].at(40), 0.15f, 1e-7f);
  expect_point(circles[0], 0, 1 + 2 - 0.25f, 2.2f, "at the compartment's right end");
  const Record letter = of_kind(got, "TEXT").back();
  EXPECT_EQ(letter.text(1), "S");
  EXPECT_NEAR(letter.at(40), 0.16f, 1e-7f);
  EXPECT_NEAR(letter.at(20), 2 + 0.12f, 1e-6f);
}

TEST_F(DxfTolerance, LeadersEndInTheirArrowheadAndExtensionLinesInNone) {
  struct Case {
    std::int32_t leader, location, kind;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {3, 0, ARROW_FILLED_TRIANGLE, {"LINE", "LINE", "LINE", "LINE", "LINE", "SOLID"}},
      {2, 0, ARROW_SLASH, {"LINE", "LINE", "LINE", "LINE"}},
      {4, 5, ARROW_TRIANGLE, {"LINE"}},
      {5, 0, ARROW_TRIANGLE, {"LINE"}},
      {0, 0, ARROW_TRIANGLE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leader);
    clear_store();
    // A plain frame is made to borrow its words: they are read back, the frame is deleted, and a
    // new one is built from them with a leader.
    const std::int32_t id = frame(1, 0.2f);
    eu04(id);
    std::vector<std::int32_t> ints;
    for (std::int32_t k = 0; k < ENTHDR.int_count; ++k) ints.push_back(entity_int(k));
    std::vector<float> r;
    for (std::int32_t k = 0; k < ENTHDR.real_count; ++k) r.push_back(entity_real(k));
    clear_store();
    // Replaces the whole word, so the symbol's code has to be given again beside the leader, its
    // location and the arrowhead kind.
    ints[1] = (c.leader << 15) | (c.location << 18) | (c.kind << 10) | (1 << 22);
    // The shoulder's length, 0.5, and the tip at (6, 0). From the right side at x = 3 the elbow is
    // thus at 3.5, at half the frame's height.
    r[8] = 0.5f, r[9] = 6, r[10] = 0;
    entity(TYPE_TOLERANCE_FRAME, 2, ints, r);
    std::vector<Record> got = exported();
    // Frame, divider, symbol, text, then the leader's records.
    got.erase(got.begin(), got.begin() + 7);
    // Leaders 2 and 3 bring an arrowhead, 4 and 5 are a single extension line whatever kind is
    // set, and 0 writes nothing.
    EXPECT_EQ(names(got), c.after);
    if (c.leader == 3) {
      expect_point(got[0], 0, 3, 2.2f, "shoulder from the right side");
      expect_point(got[0], 1, 3.5f, 2.2f, "to the elbow");
      expect_point(got.back(), 0, 6, 0, "the SOLID starts at the tip");
    }
    if (c.leader == 4) expect_point(got[0], 1, 3, 2.4f, "to the upper right corner");
  }
}

// ---- Goldens and the independent reader ----

TEST_F(DxfDrafting, TheWrittenValuesKeepTheirThirtyTwoBitDigits) {
  // The dot radius 2/9 A, as the dimension and tolerance writers hold it.
  linear(3, 0, ARROW_CIRCLE << 10);
  // Compared as text, because a radius worked out with more digits than a 32-bit float holds would
  // print differently and still pass a numeric tolerance.
  EXPECT_EQ(of_kind(exported(), "CIRCLE")[0].text(40), ".06666667");
  clear_store();
  // Angularity's slope 0.8660252 h and the runout shaft 0.93431 h, h = 1.
  std::vector<float> r(22, 0.0f);
  // With h = 1 and the corner at (0, 0) the printed coordinates show the digits of the constants
  // almost directly.
  r[2] = 1, r[4] = 3;
  r[11] = 1.15f, r[12] = 0.775f, r[13] = 1.5f;
  std::vector<std::int32_t> ints(16, 0);
  ints[1] = (1 << 15) | (7 << 22);
  entity(TYPE_TOLERANCE_FRAME, 2, ints, r);
  ints[1] = (1 << 15) | (12 << 22);
  entity(TYPE_TOLERANCE_FRAME, 2, ints, r);
  ints[1] = (1 << 15) | (5 << 22);
  entity(TYPE_TOLERANCE_FRAME, 2, ints, r);
  const std::vector<Record> lines = of_kind(exported(), "LINE");
  // Each frame gives five LINEs of its own, followed by those of its symbol: two, four and none,
  // the last being drawn with an ARC.
  ASSERT_EQ(lines.size(), 7u + 9u + 5u);
  // The second line of the angularity symbol starts at y = 1 - 0.5 and rises by 0.8660252, to
  // 1.366025.
  EXPECT_EQ(lines[6].text(21), "1.366025");
  // Record 12 is the runout shaft, the first after the second frame's five LINEs. It starts at
  // (0.75, 0.25), and 0.93431 more each way gives 1.68431 and 1.18431.
  EXPECT_EQ(lines[12].text(11), "1.68431");
  EXPECT_EQ(lines[12].text(21), "1.18431");
  const Record arc = of_kind(exported(), "ARC")[0];
  EXPECT_EQ(arc.text(51), "180.");
  EXPECT_EQ(arc.text(50), "0.");
}

TEST_F(DxfHatch, EveryDraftingExportPassesTheAuditWithTheCountsOfTheTables) {
  REQUIRE_EZDXF();
  // A coarser pen than in the fill tests keeps the file small, and still fine enough for the solid
  // square to be filled.
  PLTCMD.fill_pen_size = 0.05f;
  linear(0, 0, (ARROW_FILLED_TRIANGLE << 10) | (1 << 19), {21, 0, 22, 0, 23, 2, 24, 0.5f}, "12.5");
  std::vector<float> r(20, 0.0f);
  r[2] = 0.25f, r[3] = 4, r[7] = 0.5f, r[9] = 1.15f, r[10] = 0.775f, r[11] = 1.5f;
  entity(TYPE_IGES_DRAFTING, 0, {0, ARROW_INTEGRAL << 10, 1, 'B'}, r);
  std::vector<float> fcf(22, 0.0f);
  fcf[0] = 1, fcf[1] = 2, fcf[2] = 0.2f, fcf[4] = 2, fcf[11] = 1.15f, fcf[12] = 0.775f, fcf[13] = 1.5f;
  std::vector<std::int32_t> ints(16, 0);
  ints[1] = (1 << 15) | (13 << 22);
  ints[2] = 3;
  std::memcpy(&ints[3], "0.1", 3);
  entity(TYPE_TOLERANCE_FRAME, 2, ints, fcf);
  std::vector<float> sq = {0, 0, 0, 1, 0, 1, 1, 0, 1};
  const std::int32_t m = entity(TYPE_POINT_RECORD, 0, {0, 4}, sq);
  entity(TYPE_CROSSHATCH, 8, {1, m}, {0, 0, 0.2f, 0, 0, 1, 1});
  angular(0, ARROW_TRIANGLE, 0.6f, 0.9f);
  entity(TYPE_RADIUS_DIMENSION, 0, {1 << 12, 0, 0}, inside_radius_reals());
  entity(TYPE_LABEL, 0, label_ints(), label_reals());
  entity(TYPE_ORDINATE_DIMENSION, 0, {0, 0, 0, (ARROW_FILLED_TRIANGLE << 10) | (1 << 19), 1, '7'}, ordinate_reals());
  hatch(1, six_lines());
  std::vector<float> datum(19, 0.0f);
  datum[2] = 0.25f, datum[4] = 1, datum[7] = 1.15f, datum[8] = 0.775f, datum[9] = 1.5f;
  entity(TYPE_TOLERANCE_FRAME, 1, {0, 1 << 15, 1, 'A'}, datum);
  const std::vector<Record> written = exported();
  std::map<std::string, int> want;
  // A polyline counts as one entity on the other side, so its VERTEX and SEQEND records are left
  // out of the expected counts.
  for (const Record& rec : written)
    if (rec.name != "VERTEX" && rec.name != "SEQEND") ++want[rec.name];
  const testsupport::DxfCheck check = testsupport::check_dxf_with_ezdxf(export_file("drafting.dxf"));
  ASSERT_TRUE(check.read) << (check.messages.empty() ? "" : check.messages[0]);
  EXPECT_EQ(check.audit_errors, 0) << (check.messages.empty() ? "" : check.messages[0]);
  std::map<std::string, int> got;
  for (const testsupport::DxfEntity& e : check.entities) ++got[e.type];
  // The whole tables are compared before the single counts below: want[...] would add a missing
  // name with the count 0 and make the maps differ.
  EXPECT_EQ(got, want);
  // Two arrowheads of the linear dimension, two runout arrows, the
  // ordinate's arrowhead; the integral arrowhead's two arcs; the IGES
  // entity's circle; the angular dimension's two arc pieces; a text for
  // each of the linear, IGES, frame, label, ordinate and datum entities.
  EXPECT_EQ(want["SOLID"], 2 + 2 + 1);
  // The ARC and CIRCLE counts also show that the radius, label and ordinate entities brought none
  // of their own.
  EXPECT_EQ(want["ARC"], 2);
  EXPECT_EQ(want["CIRCLE"], 1);
  EXPECT_EQ(want["POLYLINE"], 2);
  EXPECT_EQ(want["TEXT"], 6);
}

}  // namespace

namespace {

// The export of the console session's drafted drawing, kept as a fixture
// (and a seed of the reader's fuzzing): our reader takes every record back
// as the plain entity it is.
TEST_F(DxfDrafting, TheExportOfADraftedDrawingReadsBackAsPlainEntities) {
  // The records are counted straight from the text, without the importer, so the two counts below
  // are independent of each other.
  const std::vector<Record> records = entity_records(fixture("drafting_session.dxf"));
  std::map<std::string, int> written;
  for (const Record& r : records) ++written[r.name];
  ASSERT_EQ(import_fixture("drafting_session.dxf").end, DxfImportEnd::FINISHED);
  std::map<std::int32_t, int> read;
  for (const std::int32_t id : all_entities()) {
    eu02(id);
    ++read[ENTHDR.entity_type];
  }
  EXPECT_EQ(read[TYPE_LINE], written["LINE"]);
  // A full circle comes back as an arc entity, so circles are looked for under that type.
  EXPECT_EQ(read[TYPE_ARC], written["CIRCLE"]);
  EXPECT_EQ(read[TYPE_NOTE], written["TEXT"]);
  EXPECT_EQ(read[TYPE_2D_STRING], written["POLYLINE"]);
  // The file holds a dimension as lines and text, with nothing that says they belong together, so
  // no dimension can come back.
  EXPECT_EQ(read[TYPE_LINEAR_DIMENSION], 0);
}

}  // namespace
