// The import of drafting annotation: note texts by sending system, general
// notes, general labels and linear dimensions, and pointers that name no
// entry.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/iges/import/iges_import_context.h"
#include "exchange/iges/import/iges_update_records.h"
#include "tests/exchange/iges/iges_fixture.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// Drives the import with small IGES files built in memory and reads the resulting entities back as
// raw integer and real words. The sending system is shared state in SYSMOD, so a test that needs
// another sender sets it after SetUp and before the import, and both ends of the fixture put it
// back to 0.
class IgesAnnotation : public IgesFixture {
 protected:
  void SetUp() override {
    IgesFixture::SetUp();
    SYSMOD.iges_vendor = 0;
    // With a factor of 1 the coordinates written in a test file can be compared directly with the
    // words of the entity.
    SYSMOD.iges_unit_factor = 1.0f;
  }
  void TearDown() override {
    // Put back before the base class tears down, so a sender chosen by one test does not decide
    // how the next test's texts are read.
    SYSMOD.iges_vendor = 0;
    IgesFixture::TearDown();
  }

  // The characters of a text record (count word first) at word `at`.
  std::string text_at(std::int32_t id, std::size_t at) {
    // Characters are packed four to a word, lowest byte first, after the count word. Character 5
    // of a text at word 1 is therefore in word 1 + 1 + 5 / 4 = 3, shifted down by 8 bits.
    const std::vector<std::int32_t> w = ints_of(id);
    std::string t;
    // A position past the end gives an empty text, so the caller's comparison fails instead of the
    // read running off the vector.
    if (at >= w.size()) return t;
    const auto n = static_cast<std::size_t>(w[at]);
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t word = at + 1 + k / 4;
      // A count larger than the record ends here with the characters found so far; a negative
      // count turns into a huge size_t and ends here too.
      if (word >= w.size()) break;
      t += static_cast<char>((static_cast<std::uint32_t>(w[word]) >> (8 * (k % 4))) & 0xFF);
    }
    return t;
  }
};

// One string of a general note: NC, WT, HT, FC, SL, A, M, VH, XS, YS, ZS, text.
std::string note_string(const std::string& text, float x = 1.0f, float y = 2.0f, float wt = 10.0f, float ht = 2.0f,
                        float slant = 1.5707964f, std::int32_t fc = 1) {
  // The buffer holds the numeric fields only. The text is appended as a std::string, so its length
  // is not bound by the 160 characters.
  char b[160];
  // The size goes in twice, as NC and as the Hollerith count before the H, and both must match the
  // text that follows. "n5" with the defaults gives 2,10,2,1,1.5708,0.,0,0,1,2,0.,2Hn5.
  std::snprintf(b, sizeof b, "%zu,%g,%g,%d,%g,0.,0,0,%g,%g,0.,%zuH", text.size(), wt, ht, fc, slant, x, y, text.size());
  return b + text;
}

// Writes the string count first, then the strings. `tail` goes between the last string and the
// closing semicolon, which is where IGES puts the extra pointer groups; it must bring its own
// leading comma.
std::string note_of(const std::vector<std::string>& strings, const std::string& tail = "") {
  std::string p = "212," + std::to_string(strings.size());
  for (const std::string& s : strings) p += "," + s;
  return p + tail + ";";
}

// Pointers in the parameters use directory entry numbers, which run 1, 3, 5 in the order of the
// list: the entity at index k is entry 2k + 1. Inserting an entity therefore shifts the pointers
// to those behind it.
IgesTestFile file_of(std::vector<IgesTestEntity> entities) {
  IgesTestFile f;
  f.entities = std::move(entities);
  return f;
}

// 129 does not fit a signed char, hence the cast. text_at casts its bytes the same way, so the two
// compare equal whether char is signed or not.
constexpr char DIAMETER = static_cast<char>(129);

// The same characters mean different things by sender. Sender 5 replaces an n inside a longer
// string, sender 9 only an n that stands alone, and sender 7 leaves a string with %%u in it wholly
// untouched, including its %%d.
TEST_F(IgesAnnotation, NoteTextsFollowTheirSender) {
  struct Case {
    std::int32_t vendor;
    std::int32_t form;
    std::vector<std::string> strings;
    std::string text;
    // The width-to-height ratio of one character: WT / HT / ((NC - 1) x 1.1 + 1), which makes the
    // divisor 1 for one character and 3.2 for three. The sender 7 rows divide by NC x 1.1 instead.
    float ratio;
  } cases[] = {
      // WT 10, HT 2, NC 2 and spacing 1.1: 10 / 2 / 2.1
      {5, 0, {"n5"}, std::string(1, DIAMETER) + "5", 2.3809524f},
      {9, 0, {"n"}, std::string(1, DIAMETER), 5.0f},
      {9, 0, {"n5"}, "n5", 2.3809524f},
      {0, 0, {"n5#"}, "n5#", 10.0f / 2.0f / 3.2f},
      {1, 0, {"1#2"}, "1~2", 10.0f / 2.0f / 3.2f},
      {9, 0, {"30'"}, "30^", 10.0f / 2.0f / 3.2f},
      // 10 / 2 / (5 x 1.1), then times 5 / 3 for the two characters removed
      {7, 0, {"30%%d"}, "30^", 10.0f / 2.0f / 5.5f * 5.0f / 3.0f},
      {7, 0, {"%%c5"}, std::string(1, DIAMETER) + "5", 10.0f / 2.0f / 4.4f * 4.0f / 2.0f},
      {7, 0, {"1%%u2%%d"}, "1%%u2%%d", 10.0f / 2.0f / 8.8f},
      {0, 100, {"1", "3", "16"}, "1\\ 316", 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Notes of the previous case must go first, because the check below expects exactly one note
    // in the store.
    for (const std::int32_t id : entities_of(TYPE_NOTE)) eu15(id);
    SYSMOD.iges_vendor = c.vendor;
    std::vector<std::string> strings;
    for (const std::string& s : c.strings) strings.push_back(note_string(s));
    const IgesTranslation t = import(file_of({{212, note_of(strings), c.form}}).text());
    // A failed ASSERT leaves the whole test function, so the cases after it are not run.
    ASSERT_EQ(t.status, 0);
    const auto notes = entities_of(TYPE_NOTE);
    ASSERT_EQ(notes.size(), 1u);
    // The text of a note starts at word 1, behind the font word. Other entities keep theirs
    // elsewhere: labels at word 2, diameter dimensions at 3, linear and ordinate dimensions at 4.
    EXPECT_EQ(text_at(notes[0], 1), c.text);
    const std::vector<float> r = reals_of(notes[0]);
    ASSERT_EQ(r.size(), 13u);
    // The form 100 case is about how its three strings are joined, so only its text is compared.
    if (c.form == 0) {
      EXPECT_NEAR(r[6], c.ratio, 1e-4f);
    }
  }
}

// The tail ",0,1,3" gives the first note no associativities and one property, entry 3, which is
// the 406. The second note is entry 5 and points to no property, so it shows the default spacing
// beside the one read from the file.
TEST_F(IgesAnnotation, ANoteGetsItsPlaceHeightSpacingAndRatio) {
  // ISS 25 through a 406 form 18: spacing 1.25; WT 10, HT 2, NC 5: 10 / 2 / (4 x 1.25 + 1)
  const IgesTranslation t = import(file_of({{212, note_of({note_string("ABCDE", 3.0f, 4.0f)}, ",0,1,3")},
                                            {406, "406,1,25.;", 18},
                                            {212, note_of({note_string("ABCDE", 5.0f, 6.0f)})}})
                                       .text());
  ASSERT_EQ(t.status, 0);
  const auto notes = entities_of(TYPE_NOTE);
  ASSERT_EQ(notes.size(), 2u);
  std::vector<float> r = reals_of(notes[0]);
  EXPECT_FLOAT_EQ(r[0], 3.0f);
  EXPECT_FLOAT_EQ(r[1], 4.0f);
  EXPECT_FLOAT_EQ(r[2], 2.0f);
  EXPECT_FLOAT_EQ(r[5], 1.25f);
  EXPECT_NEAR(r[6], 10.0f / 2.0f / 6.0f, 1e-5f);
  r = reals_of(notes[1]);
  // Without the property the spacing is 1.1, and the ratio becomes 10 / 2 / (4 x 1.1 + 1) = 5 /
  // 5.4 = 0.9259.
  EXPECT_FLOAT_EQ(r[5], 1.1f);
  EXPECT_NEAR(r[6], 0.9259259f, 1e-5f);
  EXPECT_EQ(ints_of(notes[1])[0], 0);  // upright font 0
}

// In the status "00010000" the second pair of digits, 01, marks an entity as physically dependent
// on another. Nothing in this file points to LONE, so no note is made for it, while the three
// strings of form 6 become one.
TEST_F(IgesAnnotation, StackedStringsBecomeOneNoteAndADependentNoteWaitsForItsOwner) {
  const IgesTranslation t =
      import(file_of({{212, note_of({note_string("TOP", 1, 5), note_string("MID", 1, 4), note_string("END", 1, 3)}), 6},
                      {212, note_of({note_string("LONE")}), 0, 0, 0, 0, 0, 0, 0, "00010000"}})
                 .text());
  ASSERT_EQ(t.status, 0);
  const auto notes = entities_of(TYPE_NOTE);
  ASSERT_EQ(notes.size(), 1u);
  // The literal is split before END because E is a hexadecimal digit and would otherwise be read
  // as part of the \x7f escape.
  EXPECT_EQ(text_at(notes[0], 1),
            "TOP\x7fMID\x7f"
            "END");
  // The joined note stands where its first string stood, at y 5, not at the y of the later ones.
  EXPECT_FLOAT_EQ(reals_of(notes[0])[1], 5.0f);
}

TEST_F(IgesAnnotation, APendingTextStopsAtItsCapacity) {
  // Twelve stacked strings of 60 characters would make 731 characters.
  std::vector<std::string> strings;
  // Each string has its own letter and a lower y than the one before, as in a real stack from top
  // to bottom.
  for (int k = 0; k < 12; ++k)
    strings.push_back(note_string(std::string(60, static_cast<char>('A' + k)), 0, 20.0f - k));
  ASSERT_EQ(import(file_of({{212, note_of(strings), 6}}).text()).status, 0);
  const auto notes = entities_of(TYPE_NOTE);
  ASSERT_EQ(notes.size(), 1u);
  const std::string text = text_at(notes[0], 1);
  // The full text would be 12 x 60 characters and 11 separators. Nine strings with their
  // separators take 549, so the limit of 608 falls within the tenth.
  EXPECT_EQ(text.size(), 608u);
  EXPECT_EQ(text.substr(0, 61), std::string(60, 'A') + "\x7f");
}

// A label of `leaders` leaders (entries 3, 5, ...) on the note of entry 1.
IgesTestFile label_file(int leaders) {
  // Leader k is entry 3 + 2k and runs from its arrowhead at (0, k) through (10, k) to (18, 10).
  // The different heights let a test tell which leader a label came from.
  IgesTestFile f;
  f.entities.push_back({212, note_of({note_string("HOLE", 20, 10)}), 0, 0, 0, 0, 0, 0, 0, "00010000"});
  std::string label = "210,1," + std::to_string(leaders);
  for (int k = 0; k < leaders; ++k) {
    const float y = static_cast<float>(k);
    char b[96];
    std::snprintf(b, sizeof b, "214,2,1.5,0.5,0.,0.,%g,10.,%g,18.,10.;", y, y);
    f.entities.push_back({214, b, 3, 0, 0, 0, 0, 0, 0, "00010000"});
    label += "," + std::to_string(3 + 2 * k);
  }
  f.entities.push_back({210, label + ";"});
  return f;
}

TEST_F(IgesAnnotation, ALabelMakesOneLabelPerLeaderWithItsTextOnce) {
  // Set to something other than the 1.5 written in the leaders, so that word 15 of a label shows
  // the size comes from the command state and not from the file.
  CMDSTA.arrow_size = 1.25f;
  ASSERT_EQ(import(label_file(3).text()).status, 0);
  // The note is used up by its label and must not also appear as an entity of its own.
  EXPECT_TRUE(entities_of(TYPE_NOTE).empty());
  const auto labels = entities_of(TYPE_LABEL);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(text_at(labels[0], 2), "HOLE");
  // Only the first label carries the note's text; the others hold a single blank, so the text is
  // not drawn three times.
  EXPECT_EQ(text_at(labels[1], 2), " ");
  EXPECT_EQ(text_at(labels[2], 2), " ");
  const std::vector<std::int32_t> w = ints_of(labels[1]);
  EXPECT_EQ(w[0], 2);
  EXPECT_EQ((w[1] >> 10) & 0x1F, 2);  // leader form 3: Filled Triangle
  // Label 1 comes from leader k = 1, so words 3 to 8 are its points (0, 1), (10, 1) and (18, 10).
  const std::vector<float> r = reals_of(labels[1]);
  ASSERT_EQ(r.size(), 27u);
  EXPECT_FLOAT_EQ(r[3], 0.0f);
  EXPECT_FLOAT_EQ(r[4], 1.0f);
  EXPECT_FLOAT_EQ(r[5], 10.0f);
  EXPECT_FLOAT_EQ(r[6], 1.0f);
  EXPECT_FLOAT_EQ(r[7], 18.0f);
  EXPECT_FLOAT_EQ(r[8], 10.0f);
  EXPECT_FLOAT_EQ(r[15], 1.25f);
  // eu02 has to come before the check, which reads the flag from the shared entity header for this
  // label.
  eu02(labels[2]);
  EXPECT_EQ(ENTHDR.flag_23, 1);

  for (const std::int32_t id : labels) eu15(id);
  ASSERT_EQ(import(label_file(8).text()).status, 0);
  // Eight leaders give seven labels: the import stops at seven leaders for one general label.
  EXPECT_EQ(entities_of(TYPE_LABEL).size(), 7u);
}

// A linear dimension: note (1), leaders (3, 5), witness lines (7, 9) when given.
struct Dimension {
  // Each string is the complete parameter text of its entity. An empty witness string leaves the
  // entity out of the file and puts a 0 in its pointer.
  std::string leader1, leader2;
  std::string witness1, witness2;
  float text_x = 5, text_y = 1;
  std::string text = "10";
};

// The witness lines come last of the pieces because they are optional, which keeps the note and
// the leaders at entries 1, 3 and 5 in every file.
IgesTestFile dimension_file(const Dimension& d) {
  IgesTestFile f;
  const std::string dependent = "00010000";
  f.entities.push_back({212, note_of({note_string(d.text, d.text_x, d.text_y)}), 0, 0, 0, 0, 0, 0, 0, dependent});
  f.entities.push_back({214, d.leader1, 3, 0, 0, 0, 0, 0, 0, dependent});
  f.entities.push_back({214, d.leader2, 3, 0, 0, 0, 0, 0, 0, dependent});
  std::string w1 = "0", w2 = "0";
  if (!d.witness1.empty()) {
    f.entities.push_back({106, d.witness1, 40, 0, 0, 0, 0, 0, 0, dependent});
    // The number is taken from the list after the push. The fourth entity is entry 2 x 4 - 1 = 7,
    // and a second witness line given without the first gets 7 as well.
    w1 = std::to_string(2 * f.entities.size() - 1);
  }
  if (!d.witness2.empty()) {
    f.entities.push_back({106, d.witness2, 40, 0, 0, 0, 0, 0, 0, dependent});
    w2 = std::to_string(2 * f.entities.size() - 1);
  }
  f.entities.push_back({216, "216,1,3,5," + w1 + "," + w2 + ";"});
  return f;
}

// From an arrowhead at (0, 0) the leader ends at (4, 0), (0, 4) or (3, 4): along x gives kind 1,
// along y kind 2, and a slant kind 3.
TEST_F(IgesAnnotation, ALinearDimensionTakesItsKindFromTheFirstLeader) {
  struct Case {
    std::string leader1;
    std::int32_t kind;
  } cases[] = {
      {"214,1,1.,0.3,0.,0.,0.,4.,0.;", 1},
      {"214,1,1.,0.3,0.,0.,0.,0.,4.;", 2},
      {"214,1,1.,0.3,0.,0.,0.,3.,4.;", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    for (const std::int32_t id : entities_of(TYPE_LINEAR_DIMENSION)) eu15(id);
    // The second leader stays horizontal in every case, so a change of kind can only come from the
    // first.
    Dimension d{c.leader1, "214,1,1.,0.3,0.,10.,0.,6.,0.;"};
    ASSERT_EQ(import(dimension_file(d).text()).status, 0);
    const auto dims = entities_of(TYPE_LINEAR_DIMENSION);
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(ints_of(dims[0])[0], c.kind);
    EXPECT_TRUE(entities_of(TYPE_NOTE).empty());
  }
}

TEST_F(IgesAnnotation, ALinearDimensionWithoutWitnessLinesSuppressesBoth) {
  // Text below the arrows and right of both: outside, arrows in: code 3, Q = T1.
  Dimension d{"214,1,1.,0.3,0.,0.,0.,4.,0.;", "214,1,1.,0.3,0.,10.,0.,6.,0.;"};
  d.text_x = 15;
  d.text_y = -1;
  ASSERT_EQ(import(dimension_file(d).text()).status, 0);
  const auto dims = entities_of(TYPE_LINEAR_DIMENSION);
  ASSERT_EQ(dims.size(), 1u);
  const std::vector<std::int32_t> w = ints_of(dims[0]);
  EXPECT_EQ(w[0], 1);
  EXPECT_EQ(w[1], 3);
  // The two low bits are both set, one for each witness line that is absent.
  EXPECT_EQ(w[2] & 3, 3);
  EXPECT_EQ(w[2] & 0x400, 0x400);
  // Word 4 is the character count of the text "10", which is why text_at is given 4 as its start.
  EXPECT_EQ(w[4], 2);
  EXPECT_EQ(text_at(dims[0], 4), "10");
  const std::vector<float> r = reals_of(dims[0]);
  ASSERT_EQ(r.size(), 41u);
  // Text origin, P1 = A1, P2 = A2, no witness distances, the direction
  // (A2.y - A1.y, A1.x - A2.x) made a unit vector, leader lengths 4, Q = T1,
  // the arrow size, the box marker and word 29.
  const std::pair<int, float> want[] = {{0, 15}, {1, -1}, {3, 0},  {5, 10}, {7, 0},  {8, 0},  {9, 0},  {10, -1},
                                        {11, 4}, {12, 4}, {13, 4}, {14, 0}, {25, 1}, {29, 1}, {21, 1}, {23, -1}};
  // Each pair is a word and its value. The arrowheads (0, 0) and (10, 0) give the direction (0,
  // -10), so words 9 and 10 hold (0, -1), and each leader, 0 to 4 and 10 to 6, has length 4.
  for (const auto& [k, v] : want) EXPECT_FLOAT_EQ(r[static_cast<std::size_t>(k)], v) << "word " << k;
}

// The line is passed in the first witness slot, yet its x of 10 is that of the second arrowhead.
// The match is made by position: P2 becomes the line's start (10, 5), with a distance of 5 down to
// the arrowhead at (10, 0), while the first side keeps its own arrowhead and a distance of 0.
TEST_F(IgesAnnotation, TheOnlyWitnessLineGoesWithTheArrowheadOnIt) {
  // One witness line, through the second arrowhead, running down from (10, 5).
  Dimension d{"214,1,1.,0.3,0.,0.,0.,4.,0.;", "214,1,1.,0.3,0.,10.,0.,6.,0.;", "106,1,3,0.,10.,5.,10.,4.5,10.,-1.;"};
  ASSERT_EQ(import(dimension_file(d).text()).status, 0);
  const auto dims = entities_of(TYPE_LINEAR_DIMENSION);
  ASSERT_EQ(dims.size(), 1u);
  EXPECT_EQ(ints_of(dims[0])[1], 1);
  const std::vector<float> r = reals_of(dims[0]);
  EXPECT_FLOAT_EQ(r[3], 0.0f);
  EXPECT_FLOAT_EQ(r[4], 0.0f);
  EXPECT_FLOAT_EQ(r[5], 10.0f);
  EXPECT_FLOAT_EQ(r[6], 5.0f);
  EXPECT_FLOAT_EQ(r[7], 0.0f);
  EXPECT_FLOAT_EQ(r[8], 5.0f);
}

TEST_F(IgesAnnotation, AFractionFromVendorEightIsStackedInADimension) {
  SYSMOD.iges_vendor = 8;
  IgesTestFile f = dimension_file({"214,1,1.,0.3,0.,0.,0.,4.,0.;", "214,1,1.,0.3,0.,10.,0.,6.,0.;"});
  // Entry 1 is replaced in place, so the pointers of the dimension remain valid.
  f.entities[0].parameters = note_of({note_string("2"), note_string("1"), note_string("/"), note_string("4")});
  ASSERT_EQ(import(f.text()).status, 0);
  const auto dims = entities_of(TYPE_LINEAR_DIMENSION);
  ASSERT_EQ(dims.size(), 1u);
  EXPECT_EQ(text_at(dims[0], 4), "2\\1 4 ");

  for (const std::int32_t id : dims) eu15(id);
  // Only the third string differs from the first run. Without the slash there is no fraction, and
  // the dimension takes the first string alone.
  f.entities[0].parameters = note_of({note_string("2"), note_string("1"), note_string("x"), note_string("4")});
  ASSERT_EQ(import(f.text()).status, 0);
  const auto again = entities_of(TYPE_LINEAR_DIMENSION);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(text_at(again[0], 4), "2");
  EXPECT_EQ(entities_of(TYPE_NOTE).size(), 3u);  // the other strings stand on their own
}

// The file has entries 1, 3, 5 and 7. The cases try a note pointer of 0, an even number, a
// negative one and one past the end. A 0 is an error for the note but is allowed for a witness
// line, where it means none.
TEST_F(IgesAnnotation, APointerOutsideTheDirectorySkipsTheEntityWithASummaryLine) {
  struct Case {
    std::string pointers;
  } cases[] = {{"216,0,3,5,0,0;"}, {"216,1,4,5,0,0;"}, {"216,1,3,-5,0,0;"}, {"216,1,3,5,99,0;"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointers);
    IgesTestFile f = dimension_file({"214,1,1.,0.3,0.,0.,0.,4.,0.;", "214,1,1.,0.3,0.,10.,0.,6.,0.;"});
    f.entities.back().parameters = c.pointers;
    // A bad pointer costs only the entity that holds it; the import as a whole still succeeds.
    ASSERT_EQ(import(f.text()).status, 0);
    EXPECT_TRUE(entities_of(TYPE_LINEAR_DIMENSION).empty());
    bool listed = false;
    for (const std::string& l : summary_lines())
      listed = listed || l.find("OUTSIDE THE DIRECTORY") != std::string::npos;
    EXPECT_TRUE(listed);
  }
}

// A dimension of `type` whose parameters are `params`, on the note of entry
// 1 and the leaders of entries 3 and 5.
IgesTestFile pointed_file(const std::string& note, const std::string& leader1, const std::string& leader2,
                          const std::string& params, std::int32_t type) {
  // The dimension is always entry 7. Both leaders are written even when `params` names only entry
  // 3, so the second may have no owner.
  IgesTestFile f;
  const std::string dependent = "00010000";
  f.entities.push_back({212, note, 0, 0, 0, 0, 0, 0, 0, dependent});
  f.entities.push_back({214, leader1, 3, 0, 0, 0, 0, 0, 0, dependent});
  f.entities.push_back({214, leader2, 3, 0, 0, 0, 0, 0, 0, dependent});
  f.entities.push_back({type, params});
  return f;
}

TEST_F(IgesAnnotation, ARadiusTextInsideTheArcMovesOntoTheLineFromTheCentreToTheTip) {
  // Centre (0, 0), tip (10, 0); the text at (3, 1) lies inside.
  const IgesTestFile f = pointed_file(note_of({note_string("R10", 3, 1)}), "214,1,1.,0.3,0.,10.,0.,0.,0.;",
                                      "214,1,1.,0.3,0.,0.,0.,1.,1.;", "222,1,3,0.,0.;", 222);
  ASSERT_EQ(import(f.text()).status, 0);
  const auto dims = entities_of(TYPE_RADIUS_DIMENSION);
  ASSERT_EQ(dims.size(), 1u);
  const std::vector<float> r = reals_of(dims[0]);
  ASSERT_EQ(r.size(), 31u);
  EXPECT_GT(r[5], 0.0f);  // half the gap the text cuts from the leader
  // The box centre (rw6, rw7) moved with the text lands on y = 0.
  EXPECT_NEAR(r[7] + (r[1] - 1.0f), 0.0f, 1e-5f);
  // The line from the centre to the tip lies along the x axis, so the text moves in y only and
  // keeps its x of 3.
  EXPECT_FLOAT_EQ(r[0], 3.0f);
  EXPECT_FLOAT_EQ(r[8], 0.0f);  // a centre at 0 is kept
  EXPECT_FLOAT_EQ(r[3], 10.0f);
  EXPECT_EQ(ints_of(dims[0])[0], 0);  // the leader runs through the centre
}

// The two centre fields are left empty here, unlike the explicit zeros of the test before. The tip
// (10, 0) then stands in for the centre, so an omitted value must stay distinct from 0.
TEST_F(IgesAnnotation, ARadiusWithoutItsCentreTakesTheTip) {
  const IgesTestFile f = pointed_file(note_of({note_string("R10", 15, 3)}), "214,2,1.,0.3,0.,10.,0.,12.,3.,14.,3.;",
                                      "214,1,1.,0.3,0.,0.,0.,1.,1.;", "222,1,3,,;", 222);
  ASSERT_EQ(import(f.text()).status, 0);
  const auto dims = entities_of(TYPE_RADIUS_DIMENSION);
  ASSERT_EQ(dims.size(), 1u);
  const std::vector<float> r = reals_of(dims[0]);
  EXPECT_FLOAT_EQ(r[8], 10.0f);
  EXPECT_FLOAT_EQ(r[9], 0.0f);
  // Outside: the shoulder from x 12 to 14 at y 3.
  EXPECT_FLOAT_EQ(r[5], 12.0f);
  EXPECT_FLOAT_EQ(r[6], 14.0f);
  EXPECT_FLOAT_EQ(r[7], 3.0f);
  EXPECT_EQ(ints_of(dims[0])[0], 2);
}

// The second leader pointer is 0. The missing arrowhead is found by reflecting the leader's end
// (7, 0) through its arrowhead (4, 0), which puts it at x 1.
TEST_F(IgesAnnotation, AOneLeaderDiameterMirrorsItsArrowhead) {
  const IgesTestFile f = pointed_file(note_of({note_string("D8", 9, 1)}), "214,1,1.,0.3,0.,4.,0.,7.,0.;",
                                      "214,1,1.,0.3,0.,0.,0.,1.,1.;", "206,1,3,0,0.,0.;", 206);
  ASSERT_EQ(import(f.text()).status, 0);
  const auto dims = entities_of(TYPE_DIAMETER_DIMENSION);
  ASSERT_EQ(dims.size(), 1u);
  const std::vector<float> r = reals_of(dims[0]);
  ASSERT_EQ(r.size(), 30u);
  EXPECT_FLOAT_EQ(r[3], 1.0f);  // 4 - (7 - 4)
  EXPECT_FLOAT_EQ(r[5], 4.0f);
  EXPECT_FLOAT_EQ(r[7], 6.0f);
  EXPECT_FLOAT_EQ(r[8], 0.0f);
  const std::vector<std::int32_t> w = ints_of(dims[0]);
  EXPECT_EQ(w[0] & 8, 8);
  EXPECT_EQ(text_at(dims[0], 3), "D8");
}

TEST_F(IgesAnnotation, AngularArrowheadsEitherSideOfZeroSpanTheSmallAngle) {
  // Arrowheads at 350 and 10 degrees on a radius of 10 about the origin,
  // each leader ending where it starts, the text at 0 degrees.
  const float c350 = 10.0f * std::cos(350.0f * 0.017453292f), s350 = 10.0f * std::sin(350.0f * 0.017453292f);
  const float c10 = 10.0f * std::cos(10.0f * 0.017453292f), s10 = 10.0f * std::sin(10.0f * 0.017453292f);
  char l1[128], l2[128];
  // Six decimals are written so that rounding in the file stays well below the tolerances of the
  // angle checks.
  std::snprintf(l1, sizeof l1, "214,1,0.1,0.03,0.,%.6f,%.6f,%.6f,%.6f;", c350, s350, c350, s350);
  std::snprintf(l2, sizeof l2, "214,1,0.1,0.03,0.,%.6f,%.6f,%.6f,%.6f;", c10, s10, c10, s10);
  // Type 202 puts its fields in another order than 216: note, two witness lines, vertex, radius,
  // and only then the leaders 3 and 5.
  const IgesTestFile f =
      pointed_file(note_of({note_string("20", 10, 0, 0.2f, 0.1f)}), l1, l2, "202,1,0,0,0.,0.,10.,3,5;", 202);
  ASSERT_EQ(import(f.text()).status, 0);
  const auto dims = entities_of(TYPE_ANGULAR_DIMENSION);
  ASSERT_EQ(dims.size(), 1u);
  const std::vector<float> r = reals_of(dims[0]);
  ASSERT_EQ(r.size(), 34u);
  const std::vector<std::int32_t> w = ints_of(dims[0]);
  EXPECT_EQ(w[0], 3);  // no witness lines
  EXPECT_EQ(w[1], 0);
  // The plain difference 10 - 350 would be -340 degrees. The end angle has to come out 20 degrees
  // above the start angle, across zero.
  EXPECT_NEAR(r[13] - r[12], 20.0f * 0.017453292f, 1e-4f);
  EXPECT_FLOAT_EQ(r[11], 10.0f);
  EXPECT_NEAR(r[7], std::cos(350.0f * 0.017453292f), 1e-5f);  // towards the first arrowhead
}

// Entry 3 may be either piece. The upright witness line gives kind 1, a leader along x kind 2 and
// a slanting leader kind 1 again. Words 7 and 8 hold the far end of the piece, such as (5, 8) for
// the witness line.
TEST_F(IgesAnnotation, AnOrdinateDimensionTakesAWitnessLineOrALeader) {
  struct Case {
    std::int32_t type;
    std::string piece;
    std::int32_t kind, arrow;
    float second[2];
  } cases[] = {
      {106, "106,1,3,0.,5.,0.,5.,0.5,5.,8.;", 1, 4, {5, 8}},
      {214, "214,1,1.,0.3,0.,5.,0.,9.,0.;", 2, 2, {9, 0}},
      {214, "214,1,1.,0.3,0.,5.,0.,9.,1.;", 1, 2, {9, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    for (const std::int32_t id : entities_of(TYPE_ORDINATE_DIMENSION)) eu15(id);
    IgesTestFile f;
    f.entities.push_back({212, note_of({note_string("50", 5, 9)}), 0, 0, 0, 0, 0, 0, 0, "00010000"});
    // The form goes with the type: 40 makes a 106 a witness line, and 3 is the leader's arrowhead
    // form.
    f.entities.push_back({c.type, c.piece, c.type == 106 ? 40 : 3, 0, 0, 0, 0, 0, 0, "00010000"});
    f.entities.push_back({218, "218,1,3;"});
    ASSERT_EQ(import(f.text()).status, 0);
    const auto dims = entities_of(TYPE_ORDINATE_DIMENSION);
    ASSERT_EQ(dims.size(), 1u);
    const std::vector<std::int32_t> w = ints_of(dims[0]);
    EXPECT_EQ(w[0], c.kind);
    EXPECT_EQ((w[3] >> 10) & 0xF, c.arrow);
    const std::vector<float> r = reals_of(dims[0]);
    ASSERT_EQ(r.size(), 27u);
    EXPECT_FLOAT_EQ(r[5], 5.0f);
    EXPECT_FLOAT_EQ(r[7], c.second[0]);
    EXPECT_FLOAT_EQ(r[8], c.second[1]);
    EXPECT_EQ(text_at(dims[0], 4), "50");
  }
}

// Both arcs have their centre at (1, 1) and radius 2. Equal start and end points mean a full
// circle, a sweep of 6.2831855, while (3, 1) to (1, 3) is a quarter, 1.5707964.
TEST_F(IgesAnnotation, PointDimensionsAndSymbolsWithoutALeaderGiveANoteAndThenAnArc) {
  SYSMOD.iges_vendor = 10;
  struct Case {
    std::int32_t type;
    std::string params;
    std::string arc;
    float sweep;
  } cases[] = {
      {220, "220,1,0,3;", "100,0.,1.,1.,3.,1.,3.,1.;", 6.2831855f},
      {228, "228,1,1,3,0;", "100,0.,1.,1.,3.,1.,1.,3.;", 1.5707964f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    for (const std::int32_t type : {TYPE_NOTE, TYPE_ARC})
      for (const std::int32_t id : entities_of(type)) eu15(id);
    IgesTestFile f;
    f.entities.push_back({212, note_of({note_string("ABCDE", 1, 1)}), 0, 0, 0, 0, 0, 0, 0, "00010000"});
    f.entities.push_back({100, c.arc, 0, 0, 0, 0, 0, 0, 0, "00010000"});
    f.entities.push_back({c.type, c.params});
    ASSERT_EQ(import(f.text()).status, 0);
    const auto notes = entities_of(TYPE_NOTE);
    ASSERT_EQ(notes.size(), 1u);
    // The note keeps only the first three of the five characters.
    EXPECT_EQ(text_at(notes[0], 1), "ABC");
    // The arc entry itself is converted by the driver first; the symbol's arc follows its note.
    std::vector<std::int32_t> arcs;
    for (const std::int32_t id : entities_of(TYPE_ARC))
      if (id > notes[0]) arcs.push_back(id);
    ASSERT_EQ(arcs.size(), 1u);
    const std::vector<float> a = reals_of(arcs[0]);
    EXPECT_NEAR(a[1] - a[0], c.sweep, 1e-5f);
    EXPECT_FLOAT_EQ(a[5], 2.0f);
  }
}

// The symbol names one note, one circle and one leader, entries 1, 3 and 5, and all three end up
// in a single entity: arrowhead x 6, circle centre x 1 and radius 2. The arrow size 0.8 is the
// leader's own, unlike that of a label.
TEST_F(IgesAnnotation, ASymbolWithALeaderIsOneDraftingEntityThroughItsCircle) {
  SYSMOD.iges_vendor = 10;
  IgesTestFile f;
  f.entities.push_back({212, note_of({note_string("7", 1, 1)}), 0, 0, 0, 0, 0, 0, 0, "00010000"});
  f.entities.push_back({100, "100,0.,1.,1.,3.,1.,3.,1.;", 0, 0, 0, 0, 0, 0, 0, "00010000"});
  f.entities.push_back({214, "214,1,0.8,0.3,0.,6.,6.,3.,3.;", 6, 0, 0, 0, 0, 0, 0, "00010000"});
  f.entities.push_back({228, "228,1,1,3,1,5;"});
  ASSERT_EQ(import(f.text()).status, 0);
  const auto d = entities_of(TYPE_IGES_DRAFTING);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_TRUE(entities_of(TYPE_NOTE).empty());
  const std::vector<float> r = reals_of(d[0]);
  ASSERT_EQ(r.size(), 20u);
  EXPECT_FLOAT_EQ(r[3], 6.0f);
  EXPECT_FLOAT_EQ(r[5], 1.0f);
  EXPECT_FLOAT_EQ(r[7], 2.0f);
  EXPECT_FLOAT_EQ(r[13], 0.8f);
  EXPECT_EQ((ints_of(d[0])[1] >> 10) & 0x1F, 8);  // leader form 6: Filled Circle
}

// Runs the same file twice. The first import writes the records, the second reads them back,
// recognises the dimension and carries its record over. The records must be opened before each
// import and finished or closed before their file is read.
TEST_F(IgesAnnotation, AProEngineerDimensionAlreadyImportedIsKeptFromTheUpdateRecords) {
  SYSMOD.iges_vendor = 9;
  ICNTL.iges_level_override = -1;
  ICNTL.iges_colour_override = -1;
  const std::string file = dimension_file({"214,1,1.,0.3,0.,0.,0.,4.,0.;", "214,1,1.,0.3,0.,10.,0.,6.,0.;"}).text();
  open_update_records(false);
  ASSERT_EQ(import(file).status, 0);
  const auto first = entities_of(TYPE_LINEAR_DIMENSION);
  ASSERT_EQ(first.size(), 1u);
  finish_iges_update_records("part.igs.ptc", "part.igs.pes");
  const std::vector<std::string> kept = testsupport::read_lines(folder() / "part.igs.pes");
  ASSERT_EQ(kept.size(), 3u);  // header, text and reals
  EXPECT_EQ(kept[0].substr(0, 6), "    32");

  open_update_records(true);
  ICNTL.iges_update_choice = 1;
  iges_update_tolerance = 0.001f;
  ASSERT_EQ(import(file).status, 0);
  EXPECT_EQ(entities_of(TYPE_LINEAR_DIMENSION).size(), 1u);  // no second dimension
  close_iges_update_records();
  // The second run must write the same three lines again, or the dimension would be unknown to a
  // later update.
  EXPECT_EQ(testsupport::read_lines(folder() / "part.igs.ptc"), kept);
  // The choice is shared state, so it goes back to 0 for the tests that follow.
  ICNTL.iges_update_choice = 0;
}

// Checks that each kind of annotation in the file leaves at least one entity and that the summary
// reports nothing as unprocessed, which would reveal an entity type that is no longer handled.
TEST_F(IgesAnnotation, EveryAnnotationOfTheFixtureIsConvertedAndNoneIsListed) {
  SYSMOD.iges_vendor = 10;  // the sender whose point dimensions and symbols are read
  const std::string file =
      testsupport::read_file(fs::path(testsupport::test_data_dir()) / "iges" / "drafting_import.igs");
  ASSERT_EQ(import(file).status, 0);
  for (const std::int32_t type : {TYPE_LINEAR_DIMENSION, TYPE_RADIUS_DIMENSION, TYPE_LABEL, TYPE_DIAMETER_DIMENSION,
                                  TYPE_ANGULAR_DIMENSION, TYPE_NOTE, TYPE_ORDINATE_DIMENSION, TYPE_IGES_DRAFTING})
    EXPECT_FALSE(entities_of(type).empty()) << type;
  std::size_t outside = 0;
  for (const std::string& l : summary_lines()) {
    EXPECT_EQ(l.find("NOT PROCESSED"), std::string::npos) << l;
    outside += l.find("OUTSIDE THE DIRECTORY") != std::string::npos;
  }
  EXPECT_EQ(outside, 1u);  // the dimension whose pointers name no entry
}

}  // namespace
