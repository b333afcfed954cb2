// The IGES export of drafting entities: what each writer writes, in which
// order, the group-member records, the drawing left as it was, the round
// trip through our import and the independent reader's view of the file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/iges/export/iges_export.h"
#include "exchange/iges/export/iges_geometry.h"
#include "exchange/iges/export/iges_layout.h"
#include "tests/exchange/iges/iges_fixture.h"
#include "tests/support/dxf_check.h"
#include "tests/support/iges_structure.h"
#include "tests/support/test_paths.h"

namespace {

// One entity of a written file: its directory number, type, form, status
// and its parameters without the type number and the terminator.
struct Entry {
  // The directory number is odd, since an entity takes two directory lines. Pointers in the
  // parameters of other entities use this number.
  int de = 0, type = 0, form = 0;
  std::string status;
  std::vector<std::string> params;
  // The index counts from 0 at the first parameter after the type number. A missing parameter
  // makes at() throw, so a short entity fails its test instead of being read past its end.
  double real(std::size_t k) const { return std::stod(params.at(k)); }
  int integer(std::size_t k) const { return std::stoi(params.at(k)); }
};

// Reads the fixed columns of the file without the exporter's or importer's code. Strings are not
// recognised as such, so the texts in these tests must hold no comma and no semicolon.
std::vector<Entry> entries_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  std::vector<Entry> out;
  std::map<int, std::string> params;
  std::vector<std::string> d;
  for (const std::string& l : lines) {
    // The section letter stands in column 73, index 72; a shorter line has none.
    if (l.size() < 73) continue;
    if (l[72] == 'D') d.push_back(l);
    // Columns 65 to 72 of a parameter line name the directory entry it belongs to. Joining the
    // first 64 columns in file order puts parameters that run over several lines back together.
    if (l[72] == 'P') params[std::stoi(l.substr(64, 8))] += l.substr(0, 64);
  }
  // Two directory lines make one entity, so k steps by 2 and k = 0, 2, 4 gives the numbers 1, 3,
  // 5.
  for (std::size_t k = 0; k + 1 < d.size(); k += 2) {
    Entry e;
    e.de = static_cast<int>(k + 1);
    e.type = std::stoi(d[k].substr(0, 8));
    // The type and status come from the entity's first directory line, the form from columns 33 to
    // 40 of the second.
    e.status = d[k].substr(64, 8);
    e.form = std::stoi(d[k + 1].substr(32, 8));
    std::string p = params[e.de];
    p = p.substr(0, p.find(';'));
    std::size_t s = 0;
    bool first = true;
    // The test is <= so that an empty parameter after the last comma is kept: "406,1," gives "1"
    // and "". The first item is the type number and is dropped.
    while (s <= p.size()) {
      std::size_t c = p.find(',', s);
      if (c == std::string::npos) c = p.size();
      std::string item = p.substr(s, c - s);
      while (!item.empty() && item.front() == ' ') item.erase(0, 1);
      if (!first) e.params.push_back(item);
      first = false;
      s = c + 1;
    }
    out.push_back(e);
  }
  return out;
}

// A negative form, the default, matches every form. The entities stay in directory order.
std::vector<Entry> of_type(const std::vector<Entry>& all, int type, int form = -1) {
  std::vector<Entry> out;
  for (const Entry& e : all)
    if (e.type == type && (form < 0 || e.form == form)) out.push_back(e);
  return out;
}

// The result points into `all` and is valid only as long as that vector is. It is null when no
// entity has the number.
const Entry* at_de(const std::vector<Entry>& all, int de) {
  for (const Entry& e : all)
    if (e.de == de) return &e;
  return nullptr;
}

// Appends the text's length in bytes and then the bytes, four to a word with zeros after the last.
// "HELLO" adds the word 5 and two words of text, "10" the word 2 and one.
std::vector<std::int32_t> text_words(std::vector<std::int32_t> head, const std::string& text) {
  head.push_back(static_cast<std::int32_t>(text.size()));
  std::vector<std::int32_t> w((text.size() + 3) / 4, 0);
  std::memcpy(w.data(), text.data(), text.size());
  head.insert(head.end(), w.begin(), w.end());
  return head;
}

// Whether the listed words of `got` are those of `want`.
::testing::AssertionResult near_words(const std::vector<float>& got, const std::vector<float>& want,
                                      std::initializer_list<int> words) {
  // Only the listed words count, because a round trip need not bring back the others. A word that
  // either side lacks is a failure, not a match.
  for (const int k : words) {
    const auto j = static_cast<std::size_t>(k);
    if (j >= got.size() || j >= want.size()) return ::testing::AssertionFailure() << "no word " << k;
    if (std::fabs(got[j] - want[j]) > 1e-5f)
      return ::testing::AssertionFailure() << "word " << k << ": " << got[j] << " not " << want[j];
  }
  return ::testing::AssertionSuccess();
}

// The builders put native entities with known numbers into the drawing. exported() then writes the
// drawing, checks the file's structure and parses it into entries, while text_ keeps the raw file
// for the tests that import it again.
class IgesDraftingExport : public IgesFixture {
 protected:
  void SetUp() override {
    IgesFixture::SetUp();
    SYSMOD.iges_vendor = 0;
    // A factor of 1 lets the tests compare written coordinates directly with the native ones.
    SYSMOD.iges_unit_factor = 1.0f;
    // The tests count on these sizes: arrowheads of 1.5 by 0.5, and witness lines that start 0.5
    // from the point and run 1 past the dimension line.
    CMDSTA.arrow_size = 1.5f;
    CMDSTA.witness_gap = 0.5f;
    CMDSTA.witness_extension = 1.0f;
    CMDSTA.char_ratios[0] = 1.0f;
    CMDSTA.char_ratios[1] = 0.8f;
    CMDSTA.char_ratios[2] = 1.5f;
    // The name is a field of fixed width, filled with blanks and without a terminator.
    std::memset(VIEWST.drawing_name, ' ', sizeof VIEWST.drawing_name);
    std::memcpy(VIEWST.drawing_name, "DRAFT", 5);
  }
  void TearDown() override {
    // SYSMOD outlives the test, and one test below sets another vendor.
    SYSMOD.iges_vendor = 0;
    IgesFixture::TearDown();
  }
  std::string path(const std::string& name) const { return (folder() / name).string(); }
  // Exports the whole drawing, whatever earlier steps left in it. A test that exports more than
  // once must first delete what it no longer wants to count.
  std::vector<Entry> exported(const std::string& name = "draft.igs") {
    EXPECT_EQ(export_iges_drawing(path(name), {}), IgesWriteEnd::WRITTEN);
    text_ = testsupport::read_file(path(name));
    const testsupport::IgesStructure s = testsupport::check_iges_structure(text_);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(s.problems.empty()) << s.problems.front();
    return entries_of(text_);
  }
  // The entity of `type` an import made beside the one the drawing had.
  std::int32_t second_of(std::int32_t type) {
    // The original comes first and the imported copy second. Any other number of entities gives 0,
    // which the callers turn into a stop with ASSERT_GT.
    const auto all = entities_of(type);
    EXPECT_EQ(all.size(), 2u) << type;
    return all.size() == 2 ? all[1] : 0;
  }
  std::size_t members_of(std::int32_t id) const {
    std::size_t n = 0;
    // The list holds pairs of native id and directory number. The comparison adds 1 for each pair
    // that belongs to `id`.
    for (const auto& [native, de] : iges_group_members()) n += native == id;
    return n;
  }

  // A horizontal dimension of 10 with its dimension line 5 above the points.
  std::int32_t linear(std::int32_t code = 0, std::int32_t arrow = 0) {
    // The words not listed stay zero. `code` goes into the third integer and the arrow type into
    // the fourth, from bit 10 up: arrow 5 is stored as 5 << 10 = 5120. The text's length and
    // characters follow from the fifth on.
    std::vector<float> r(41, 0.0f);
    const float w[] = {4, 6, 2.5f, 10, 0, 0, 0, 5, 5, 0, 1, 3, 3, 0, 0, 0, 1, 0.8f, 1.5f, 0, 2.0833333f};
    std::copy(std::begin(w), std::end(w), r.begin());
    r[21] = r[22] = 1;
    r[23] = r[24] = -1;
    r[25] = 1.5f;
    r[29] = 1;
    return make_curve({TYPE_LINEAR_DIMENSION, 0, 0, text_words({1, 0, code, arrow << 10}, "10"), r});
  }
  std::int32_t label() {
    std::vector<float> r(27, 0.0f);
    const float w[] = {20, 10, 2.5f, 0, 0, 10, 10, 18, 10, 0, 0, 1, 0.8f, 1.5f, 2.0833333f, 1.5f};
    std::copy(std::begin(w), std::end(w), r.begin());
    return make_curve({TYPE_LABEL, 0, 0, text_words({2, 0}, "A1"), r});
  }
  std::int32_t note() {
    return make_curve({TYPE_NOTE, 1, 0, text_words({0}, "HELLO"), {3, 4, 2.5f, 0, 0.3f, 1, 0.8f, 1.5f, 0, 0, 0, 0, 0}});
  }
  std::int32_t radius_dimension() {
    std::vector<float> rad(31, 0.0f);
    const float rw[] = {12, 3, 2.5f, 5, 0, 8, 11, 3, 0, 0, 0, 1, 0.8f, 1.5f, 2.0833333f};
    std::copy(std::begin(rw), std::end(rw), rad.begin());
    rad[16] = rad[17] = 1;
    rad[18] = rad[19] = -1;
    rad[25] = 1;
    return make_curve({TYPE_RADIUS_DIMENSION, 0, 0, text_words({2, 0}, "R5"), rad});
  }
  // The first arrow point is the one away from the text.
  std::int32_t diameter_dimension() {
    // Words 3 to 6 are the two arrow points, (-3, 0) and (3, 0), and the text stands at x = 10.
    std::vector<float> dia(30, 0.0f);
    const float dw[] = {10, 2, 2.5f, -3, 0, 3, 0, -2, -4, 0, 1, 0.8f, 1.5f, 2, 2.0833333f, 1.5f, 1, 1, -1, -1};
    std::copy(std::begin(dw), std::end(dw), dia.begin());
    dia[24] = 1;
    return make_curve({TYPE_DIAMETER_DIMENSION, 0, 0, text_words({0, 0, 0}, "D6"), dia});
  }
  // 0 to 90 degrees on a radius of 5, the text between 30 and 60 degrees and
  // wider than the gap between them.
  std::int32_t angular_dimension() {
    std::vector<float> ang(34, 0.0f);
    // Angles are stored in radians. Words 12 and 13 hold the 30 and 60 degrees, word 19 the 90.
    const float deg = 0.017453292f;
    const float aw[] = {3.2f,     3.2f, 2.0f, 0, 0, 4, 4,        1, 0, 0,    1,    5,          30 * deg,
                        60 * deg, 1,    0,    0, 1, 0, 90 * deg, 0, 1, 0.8f, 1.5f, 1.6666666f, 1.5f};
    std::copy(std::begin(aw), std::end(aw), ang.begin());
    return make_curve({TYPE_ANGULAR_DIMENSION, 0, 0, text_words({0, 0, 0}, "90"), ang});
  }
  // A point record of x, y pairs, as the crosshatch keeps its boundaries.
  std::int32_t boundary(const std::vector<float>& xy) {
    // The first real is the common z, here 0. The integers are 1, the number of points (half the
    // number of values) and -1, as in the records the import of section lines makes.
    std::vector<float> r = {0};
    r.insert(r.end(), xy.begin(), xy.end());
    return make_curve({TYPE_POINT_RECORD, 0, 0, {1, static_cast<std::int32_t>(xy.size() / 2), -1}, r});
  }
  std::int32_t hatch(std::int32_t pattern, const std::vector<std::vector<float>>& members) {
    // The boundary records have to exist before the hatch, which stores their number and then
    // their ids. The pattern becomes the subtype, and the hatch runs at 45 degrees with a spacing
    // of 1.
    std::vector<std::int32_t> ids = {static_cast<std::int32_t>(members.size())};
    for (const auto& m : members) ids.push_back(boundary(m));
    return make_curve({TYPE_CROSSHATCH, pattern, 0, ids, {0, 45, 1, 0, 0, 0, 0}});
  }
  std::int32_t frame(std::int32_t subtype, std::int32_t characteristic, const std::string& text) {
    // The characteristic goes into the second integer from bit 22 up.
    std::vector<std::int32_t> ints = text_words({0, characteristic << 22}, text);
    // The frame has 16 integers whatever its text. Three come before the characters, so 13 words
    // or 52 characters are left, and resize would cut a longer text.
    ints.resize(16, 0);
    return make_curve({TYPE_TOLERANCE_FRAME, subtype, 0, ints, {0, 0, 1, 0, 8, 0, 0, 0, 0, 0, 0, 1, 0.8f, 1.5f}});
  }
  // One of every drafting kind the export writes.
  void make_every_drafting_kind() {
    linear(2, 5);
    label();
    note();
    hatch(2, {{0, 0, 1, 0, 2, 0, 3, 0}});
    hatch(8, {{0, 0, 10, 0, 10, 10}});
    frame(2, 10, "0.1");
    make_curve({TYPE_CENTRE_MARK, 0, 0, {}, {0, 5, 5, 2, 0.5f}});
    radius_dimension();
    diameter_dimension();
    angular_dimension();
    make_curve({TYPE_ORDINATE_DIMENSION,
                0,
                0,
                text_words({1, 0, 0, 4 << 10}, "25"),
                {0, 2, 2.5f, 0, 0, 25, 0, 25, 10, 0, 0, 0, 1, 0.8f, 1.5f}});
    make_curve({TYPE_RUNNING_DIMENSION,
                0,
                0,
                text_words({0, 0, 0, 0}, "10"),
                {5, 5, 2.5f, 0, 0, 0, 0, 10, 0, 10, 4, 0, 0, 0}});
    make_curve(
        {TYPE_IGES_DRAFTING, 0, 0, text_words({0, 8 << 10}, "7"), {1,    1,    1,          6,    6, 1, 1,  2,  0, 1,
                                                                   0.8f, 1.5f, 0.8333333f, 0.8f, 1, 1, -1, -1, 0, 0}});
  }

  // The last file written by exported(), unparsed, ready for import().
  std::string text_;
};

// A reader that goes through the file once can resolve every pointer if the target has the lower
// directory number.
TEST_F(IgesDraftingExport, ADimensionComesAfterEverythingItPointsTo) {
  linear();
  radius_dimension();
  diameter_dimension();
  angular_dimension();
  label();
  make_curve({TYPE_ORDINATE_DIMENSION,
              0,
              0,
              text_words({1, 0, 0, 0}, "25"),
              {0, 2, 2.5f, 0, 0, 25, 0, 25, 10, 30, 10, 0, 1, 0.8f, 1.5f}});
  // The dimension kinds are all in one file, so the check also covers numbers that do not start at
  // 1.
  const std::vector<Entry> all = exported();
  // The parameters of each entity that point to others.
  const std::map<int, std::vector<std::size_t>> pointers = {{202, {0, 1, 2, 6, 7}}, {206, {0, 1, 2}}, {210, {0, 2}},
                                                            {216, {0, 1, 2, 3, 4}}, {218, {0, 1}},    {222, {0, 1}}};
  // The positions count from 0. In type 202, positions 3 to 5 are left out because they hold the
  // vertex and the radius, not pointers.
  for (const auto& [type, at] : pointers) {
    ASSERT_EQ(of_type(all, type).size(), 1u) << type;
    for (const Entry& e : of_type(all, type))
      for (const std::size_t k : at) {
        // Zero would mean that there is no such entity, and here each dimension has all its parts.
        EXPECT_GT(e.integer(k), 0) << type << " parameter " << k;
        EXPECT_LT(e.integer(k), e.de) << type << " points ahead to " << e.integer(k);
      }
  }
  ASSERT_EQ(of_type(all, 216).size(), 1u);
  const Entry d = of_type(all, 216)[0];
  EXPECT_EQ(at_de(all, d.integer(0))->type, 212);
  EXPECT_EQ(at_de(all, d.integer(1))->type, 214);
  EXPECT_EQ(at_de(all, d.integer(3))->type, 106);
  // Form 40 of the copious data is the witness line.
  EXPECT_EQ(at_de(all, d.integer(3))->form, 40);
  EXPECT_EQ(at_de(all, d.integer(0))->status.substr(2, 2), "01");  // the note is physically dependent
  // The third and fourth status digits tell whether an entity depends on another. The dimension
  // stands on its own, while its note has 01.
  EXPECT_EQ(d.status.substr(2, 2), "00");
}

// The arrow size is 1.5 throughout. Arrow types 5 and 8 give a head of 0.5 by 0.5, the others one
// of 1.5 by 0.5.
TEST_F(IgesDraftingExport, LeaderFormsAndArrowheadSizesFollowTheArrowType) {
  struct Case {
    std::int32_t arrow;
    int form;
    double height, width;
  } cases[] = {{5, 9, 0.5, 0.5}, {3, 1, 1.5, 0.5}, {0, 2, 1.5, 0.5}, {1, 11, 1.5, 0.5}, {8, 6, 0.5, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrow);
    // The dimension of the pass before is deleted, otherwise its two leaders would be counted as
    // well.
    for (const std::int32_t id : entities_of(TYPE_LINEAR_DIMENSION)) eu15(id);
    linear(0, c.arrow);
    const std::vector<Entry> all = exported();
    const std::vector<Entry> leaders = of_type(all, 214);
    ASSERT_EQ(leaders.size(), 2u);
    EXPECT_EQ(leaders[0].form, c.form);
    // The parameters of a leader begin with its number of segments, the arrowhead's height and its
    // width.
    EXPECT_EQ(leaders[0].integer(0), 1);
    EXPECT_NEAR(leaders[0].real(1), c.height, 1e-6);
    EXPECT_NEAR(leaders[0].real(2), c.width, 1e-6);
  }
}

// The 8 in the first integer marks a diameter with one leader. The second dimension differs in
// having no such mark and in a first real that is unset.
TEST_F(IgesDraftingExport, AOneLeaderDiameterWritesAZeroPointerAndUnsetOnesAreLeftAlone) {
  std::vector<float> r(30, 0.0f);
  const float w[] = {8, 8, 2.5f, 0, 0, 6, 0, 3, 0, 0, 1, 0.8f, 1.5f, 2, 2.0833333f, 1.5f, 1, 1, -1, -1};
  std::copy(std::begin(w), std::end(w), r.begin());
  r[24] = 1;
  make_curve({TYPE_DIAMETER_DIMENSION, 0, 0, text_words({8, 0, 0}, "D6"), r});
  std::vector<float> unset = r;
  // An unset real has all its bits set. The pattern is copied as bytes, since no ordinary float
  // value stands for it.
  std::uint32_t ones = 0xFFFFFFFFu;
  std::memcpy(&unset[0], &ones, 4);
  const std::int32_t skipped = make_curve({TYPE_DIAMETER_DIMENSION, 0, 0, text_words({0, 0, 0}, "D6"), unset});
  const std::vector<Entry> all = exported();
  const std::vector<Entry> d = of_type(all, 206);
  // Two dimensions are in the drawing and one is written, so the unset one leaves neither a
  // dimension nor a leader in the file.
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].integer(2), 0);
  EXPECT_EQ(of_type(all, 214).size(), 1u);
  // The arrow points are (0, 0) and (6, 0), so the x of the centre is 3.
  EXPECT_NEAR(d[0].real(3), 3.0, 1e-6);  // the midpoint of the arrow points
  eu02(skipped);
  EXPECT_EQ(ENTHDR.flag_22, 0);  // the export changes nothing in the drawing
}

TEST_F(IgesDraftingExport, ARunningDimensionIsAGroupOfFourRecordedEntities) {
  std::vector<float> r(14, 0.0f);
  const float w[] = {5, 5, 2.5f, 0, 0, 0, 0, 10, 0, 10, 4, 0, 0, 0};
  std::copy(std::begin(w), std::end(w), r.begin());
  const std::int32_t id = make_curve({TYPE_RUNNING_DIMENSION, 0, 0, text_words({0, 0, 0, 0}, "10"), r});
  const std::vector<Entry> all = exported();
  // Type 402 with form 7 is a group. Its first parameter is the number of members and their
  // directory numbers follow.
  const std::vector<Entry> groups = of_type(all, 402, 7);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].integer(0), 3);
  EXPECT_EQ(at_de(all, groups[0].integer(1))->type, 212);
  EXPECT_EQ(at_de(all, groups[0].integer(2))->type, 110);
  EXPECT_EQ(at_de(all, groups[0].integer(3))->type, 214);
  // The three members and the group itself are all recorded under the native id.
  EXPECT_EQ(members_of(id), 4u);
  // From the dimension-line end past the measured point's witness gap.
  const Entry* line = at_de(all, groups[0].integer(2));
  // With the fixture's extension of 1 and gap of 0.5, the x values are 10 + 1 and 0 + 0.5.
  EXPECT_NEAR(line->real(0), 11.0, 1e-6);
  EXPECT_NEAR(line->real(3), 0.5, 1e-6);
}

// The number of members depends on the subtype and the characteristic. A filled arrowhead is a
// closed path of form 63 with a sectioned area, type 230, over it.
TEST_F(IgesDraftingExport, ToleranceFramesExplodeIntoAGroup) {
  struct Case {
    std::int32_t subtype, characteristic;
    std::size_t members;
    int arrowheads;
  } cases[] = {{1, 0, 5, 0}, {2, 3, 7, 0}, {2, 12, 8, 1}, {2, 13, 11, 2}, {2, 0, 7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.characteristic);
    // Only the frame of this pass may be in the drawing, as the checks count groups and arrowheads
    // over the whole file.
    for (const std::int32_t id : entities_of(TYPE_TOLERANCE_FRAME)) eu15(id);
    const std::int32_t id = frame(c.subtype, c.characteristic, "0.1");
    const std::vector<Entry> all = exported();
    const std::vector<Entry> groups = of_type(all, 402, 7);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(static_cast<std::size_t>(groups[0].integer(0)), c.members);
    EXPECT_EQ(static_cast<int>(of_type(all, 106, 63).size()), c.arrowheads);
    EXPECT_EQ(static_cast<int>(of_type(all, 230).size()), c.arrowheads);
    // The areas stay out of the group, so the member count covers the arrowheads' paths but not
    // their fill.
    for (const Entry& a : of_type(all, 230))
      for (std::size_t k = 1; k <= c.members; ++k) EXPECT_NE(groups[0].integer(k), a.de);
    // The one more is the group's own entry.
    EXPECT_EQ(members_of(id), c.members + 1);
  }
}

// The points of all members run on as one list and are taken two by two. The written form is 31
// plus the pattern: pattern 3 gives 34, pattern 0 gives 31.
TEST_F(IgesDraftingExport, SectionLinesPairPointsAcrossMembers) {
  hatch(3, {{0, 0, 1, 0, 2, 0}, {0, 1, 1, 1, 2, 1, 3, 1, 4, 1}});
  hatch(0, {{0, 0, 1, 0, 2, 0}});  // three points: the last has no partner
  const std::vector<Entry> all = exported();
  const std::vector<Entry> even = of_type(all, 106, 34);
  ASSERT_EQ(even.size(), 1u);
  // Three points and five make 8. Neither count is even, yet no point is lost because the pairs go
  // across the members.
  EXPECT_EQ(even[0].integer(1), 8);
  // The count, z and IP make 3 parameters, the 8 points 16, and 2 more close the entity.
  ASSERT_EQ(even[0].params.size(), 3u + 16u + 2u);
  // The second segment joins the first member's last point to the second's first.
  EXPECT_EQ(even[0].real(7), 2.0);
  // Point k starts at parameter 3 + 2k, so the third point, (2, 0), is at 7 and 8 and the fourth,
  // (0, 1), at 9 and 10.
  EXPECT_EQ(even[0].real(9), 0.0);
  EXPECT_EQ(even[0].real(10), 1.0);
  const std::vector<Entry> odd = of_type(all, 106, 31);
  ASSERT_EQ(odd.size(), 1u);
  // The third point is dropped, which leaves one segment and 3 + 4 + 2 parameters.
  EXPECT_EQ(odd[0].integer(1), 2);
  EXPECT_EQ(odd[0].params.size(), 3u + 4u + 2u);
}

TEST_F(IgesDraftingExport, AFilledHatchBecomesClosedPathsAndASectionedArea) {
  const std::vector<std::vector<float>> three = {{0, 0, 10, 0, 10, 10, 0, 10}, {1, 1, 2, 1, 2, 2}, {5, 5, 6, 5, 6, 6}};
  hatch(9, three);
  std::vector<Entry> all = exported();
  const std::vector<Entry> paths = of_type(all, 106, 11);
  ASSERT_EQ(paths.size(), 3u);
  // The square has four corners, and the fifth point repeats the first to close the path.
  EXPECT_EQ(paths[0].integer(1), 5);
  // The x values of five points stand at 3, 5, 7, 9 and 11.
  EXPECT_EQ(paths[0].real(3), paths[0].real(11));  // back on its first point
  const std::vector<Entry> areas = of_type(all, 230);
  ASSERT_EQ(areas.size(), 1u);
  // The first boundary is the outer one. Parameter 7 counts the islands and the pointers to them
  // follow, in the order of the hatch's members.
  EXPECT_EQ(areas[0].integer(0), paths[0].de);
  EXPECT_EQ(areas[0].integer(1), 19);
  EXPECT_EQ(areas[0].integer(7), 2);
  EXPECT_EQ(areas[0].integer(8), paths[1].de);
  EXPECT_EQ(areas[0].integer(9), paths[2].de);

  for (const std::int32_t id : entities_of(TYPE_CROSSHATCH)) eu15(id);
  hatch(8, {three[0]});
  // Under this vendor number the fill is told by the path's form, 63, and no area is written.
  // TearDown sets the number back to 0.
  SYSMOD.iges_vendor = 7;
  all = exported();
  EXPECT_EQ(of_type(all, 106, 63).size(), 1u);
  EXPECT_TRUE(of_type(all, 230).empty());
}

TEST_F(IgesDraftingExport, DimensionsLabelsAndNotesComeBackFromOurImport) {
  const std::int32_t dim = linear();
  const std::int32_t lab = label();
  const std::int32_t nt = note();
  // The values are read before the export, so they serve as the reference for the copies that the
  // import makes.
  const std::vector<float> dim_reals = reals_of(dim), label_reals = reals_of(lab), note_reals = reals_of(nt);
  const std::vector<std::int32_t> dim_ints = ints_of(dim), label_ints = ints_of(lab), note_ints = ints_of(nt);
  exported("trip.igs");
  // The import adds to the drawing that was exported, so each kind is then there twice.
  ASSERT_EQ(import(text_).status, 0);
  const std::int32_t d = second_of(TYPE_LINEAR_DIMENSION);
  ASSERT_GT(d, 0);
  const std::vector<std::int32_t> di = ints_of(d);
  EXPECT_EQ(di[0], dim_ints[0]);
  EXPECT_EQ(di[1], dim_ints[1]);
  // Only the two low bits of the code are compared. The arrow word, di[3], is left out, and the
  // words from 4 on are the text's length and characters.
  EXPECT_EQ(di[2] & 3, dim_ints[2] & 3);
  EXPECT_EQ(std::vector<std::int32_t>(di.begin() + 4, di.end()),
            std::vector<std::int32_t>(dim_ints.begin() + 4, dim_ints.end()));
  EXPECT_TRUE(near_words(reals_of(d), dim_reals, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  const std::int32_t l = second_of(TYPE_LABEL);
  ASSERT_GT(l, 0);
  EXPECT_EQ(ints_of(l), label_ints);
  EXPECT_TRUE(near_words(reals_of(l), label_reals, {0, 1, 2, 3, 4, 5, 6, 7, 8}));
  const std::int32_t n = second_of(TYPE_NOTE);
  ASSERT_GT(n, 0);
  EXPECT_EQ(ints_of(n), note_ints);
  EXPECT_TRUE(near_words(reals_of(n), note_reals, {0, 1, 2, 3, 4}));
}

TEST_F(IgesDraftingExport, OpenCascadeReadsEveryDraftingEntityWritten) {
  make_every_drafting_kind();
  const std::vector<Entry> all = exported("occt.igs");
  const testsupport::OcctIgesCheck c = testsupport::check_iges_with_occt(path("occt.igs"));
  // Without the library the test is skipped on a developer's machine but fails on CI, so that the
  // check cannot drop out there unnoticed.
  if (!c.ran) {
    if (testsupport::on_ci()) FAIL() << "OpenCASCADE is missing; scripts/deps.sh installs it";
    GTEST_SKIP() << "OpenCASCADE is not installed";
  }
  ASSERT_TRUE(c.loaded);
  EXPECT_TRUE(c.fails.empty()) << c.fails.front();
  // The library must find as many entities of each type as entries_of() parsed from the same file.
  // A type it does not list counts as 0.
  for (const int type : {100, 106, 110, 202, 206, 210, 212, 214, 216, 218, 222, 230, 402, 406}) {
    const auto it = c.type_count.find(type);
    EXPECT_EQ(it == c.type_count.end() ? 0 : it->second, static_cast<int>(of_type(all, type).size())) << type;
  }
}

TEST_F(IgesDraftingExport, RadiusDiameterAndAngularDimensionsComeBackFromOurImport) {
  // All three are made before the export, so one file carries them and one import brings them
  // back.
  const std::int32_t radius = radius_dimension(), diameter = diameter_dimension(), angular = angular_dimension();
  const std::vector<float> rad = reals_of(radius), dia = reals_of(diameter), ang = reals_of(angular);
  const std::vector<std::int32_t> radius_ints = ints_of(radius), diameter_ints = ints_of(diameter),
                                  angular_ints = ints_of(angular);
  exported("trip.igs");
  ASSERT_EQ(import(text_).status, 0);
  const std::int32_t r = second_of(TYPE_RADIUS_DIMENSION);
  ASSERT_GT(r, 0);
  EXPECT_EQ(ints_of(r), radius_ints);
  EXPECT_TRUE(near_words(reals_of(r), rad, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  const std::int32_t d = second_of(TYPE_DIAMETER_DIMENSION);
  ASSERT_GT(d, 0);
  const std::vector<std::int32_t> di = ints_of(d);
  // The first three integers may change on the way. The text's length and characters, from word 3
  // on, may not.
  EXPECT_EQ(std::vector<std::int32_t>(di.begin() + 3, di.end()),
            std::vector<std::int32_t>(diameter_ints.begin() + 3, diameter_ints.end()));
  // Bit 8 stands for a single leader. This dimension was written with two, so the copy must not
  // have it.
  EXPECT_EQ(di[0] & 8, 0);
  EXPECT_TRUE(near_words(reals_of(d), dia, {0, 1, 2, 3, 4, 5, 6}));
  const std::int32_t a = second_of(TYPE_ANGULAR_DIMENSION);
  ASSERT_GT(a, 0);
  EXPECT_EQ(ints_of(a), angular_ints);
  EXPECT_TRUE(near_words(reals_of(a), ang, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
}

// Every drafting kind the export writes comes out word for word as the
// committed file.
TEST_F(IgesDraftingExport, EveryDraftingKindIsWrittenAsTheCommittedFile) {
  // The file carries the time of writing, so a byte comparison needs a clock that stands still.
  set_iges_clock(iges_fixed_clock);
  make_every_drafting_kind();
  // A name relative to the current folder keeps the folder out of the file.
  const IgesWriteEnd end = export_iges_drawing("drafting.igs", {});
  // The clock goes back before the assertion, because a failing ASSERT_EQ leaves the test at once
  // and later tests would keep the fixed time.
  set_iges_clock(nullptr);
  ASSERT_EQ(end, IgesWriteEnd::WRITTEN);
  // The file is read from the fixture's folder, which therefore has to be the current folder when
  // the export runs.
  EXPECT_TRUE(same_as_data_file(testsupport::read_file(path("drafting.igs")), "export_drafting.igs"));
}

}  // namespace
