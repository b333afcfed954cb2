// The .zov reader: a round trip of geometry, notes and crosshatch
// boundaries through the writer into an empty drawing, the values the
// closing records leave, one table of damaged and unusual files, the
// drafting records rebuilt by the drafting builders, and placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "addon/zov_engine_words.h"
#include "addon/zov_reader.h"
#include "addon/zov_writer.h"
#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/geom/conic_definition.h"
#include "engine/store/entity_delete.h"
#include "engine/store/saved_state.h"
#include "tests/addon/zov_fixture.h"

namespace {

std::vector<float> R(std::initializer_list<float> v) { return v; }

// The characters of an entity's text: `count` bytes from integer word `at`.
std::string text_of(const std::vector<std::int32_t>& ints, std::size_t at, std::int32_t count) {
  std::string s(static_cast<std::size_t>(std::max(count, 0)), '\0');
  if (at + (s.size() + 3) / 4 > ints.size()) return "(past the data)";
  std::memcpy(s.data(), ints.data() + at, s.size());
  return s;
}

class ZovReader : public ZovFixture {
 protected:
  // The ids of the stored entities of `type`.
  std::vector<std::int32_t> of_type(std::int32_t type) {
    std::vector<std::int32_t> ids;
    for (const std::int32_t id : entities())
      if (stored(id).type == type) ids.push_back(id);
    return ids;
  }
  void delete_everything() {
    for (const std::int32_t id : entities()) eu15(id);
    ASSERT_TRUE(entities().empty());
  }
  // An ellipse as the conic builder makes it.
  std::int32_t ellipse(float cx, float cy, float a, float b, float turn_degrees, float start, float end) {
    std::fill(CONREAL.real_params, CONREAL.real_params + 16, 0.0f);
    CONREAL.real_params[0] = start, CONREAL.real_params[1] = end;
    CONREAL.real_params[2] = a, CONREAL.real_params[3] = b, CONREAL.real_params[4] = turn_degrees;
    CONREAL.real_params[8] = cx, CONREAL.real_params[9] = cy;
    CONWRK.conic_kind = 2;
    std::int32_t flag = 0;
    build_curve_from_stored_params(flag);
    return make(4, 2, {CONWRK.int_params[0], CONWRK.int_params[1]},
                std::vector<float>(CONREAL.real_params, CONREAL.real_params + 13));
  }
};

// The text words of the largest count, worked out in 64 bits.
static_assert(zov_text_words(0x7FFFFFFF) == 0x20000000);

// ---- Round trip ----

TEST_F(ZovReader, ARoundTripIntoAnEmptyDrawingGivesBackTheGeometryNotesAndBoundaries) {
  make(1, 1, {}, {1.5f, 2.25f, 0});
  make(2, 1, {}, {0, 1, 1.125f, 2.5f, 0, -3.75f, 4.0625f, 0});
  CMDSTA.line_font = 2;
  make(3, 1, {}, {0.5f, 2.5f, 5, 6, 0, 1.75f});
  CMDSTA.line_font = 0;
  ellipse(10, 11, 3, 1.5f, 30, 0, 270);
  make(37, 1, {0, 5, 0x4C4C4548, 0x4F}, {7, 8, 0.2f, 0, 0, 1, 1, 1.5f, 0, 0, 0, 0, 0});
  const std::int32_t boundary = make(14, 0, {1, 4, -1}, {0, 0, 0, 4, 0, 4, 4, 0, 4});
  make(39, 2, {1, boundary}, {0, 45, 0.25f, 0, 0, 4, 4});
  std::vector<Stored> before;
  for (const std::int32_t id : entities()) before.push_back(stored(id));
  const std::string file = write_file();
  delete_everything();

  const ZovReadResult r = read_bytes(file);
  EXPECT_EQ(r.end, ZovReadEnd::END_RECORD);
  EXPECT_TRUE(dialogs_.messages.empty());
  std::vector<Stored> after;
  for (const std::int32_t id : entities()) after.push_back(stored(id));
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(i);
    const Stored &a = after[i], &b = before[i];
    ASSERT_EQ(a.type, b.type);
    switch (a.type) {
      case 1:
        EXPECT_EQ(a.reals[0], b.reals[0]);
        EXPECT_EQ(a.reals[1], b.reals[1]);
        break;
      case 2:
        for (const int k : {2, 3, 5, 6}) EXPECT_EQ(a.reals[k], b.reals[k]) << k;
        break;
      case 3:
        for (int k = 0; k < 6; ++k) EXPECT_EQ(a.reals[k], b.reals[k]) << k;
        EXPECT_EQ(a.font, 2);  // the arc keeps its line font
        break;
      case 4:
        EXPECT_EQ(a.subtype, 2);
        for (int k = 0; k < 13; ++k) EXPECT_NEAR(a.reals[k], b.reals[k], 2e-6f * (1 + std::fabs(b.reals[k]))) << k;
        break;
      case 37:
        EXPECT_EQ(a.reals[0], 7.0f);
        EXPECT_EQ(a.reals[1], 8.0f);
        EXPECT_EQ(a.reals[2], 0.2f);  // the height its record gave
        EXPECT_EQ(text_of(a.ints, 2, a.ints[1]), "HELLO");
        break;
      case 14:
        EXPECT_EQ(a.ints, b.ints);
        EXPECT_EQ(a.reals, b.reals);
        break;
      case 39:
        EXPECT_EQ(a.subtype, 2);
        EXPECT_EQ(a.reals[1], 45.0f);
        EXPECT_EQ(a.reals[2], 0.25f);
        break;
      default: ADD_FAILURE() << a.type;
    }
  }
  // The closing records leave the values a new drawing starts with.
  EXPECT_EQ(zov_modals.text_size, 0.09375f);
  EXPECT_EQ(zov_modals.text_spacing_ratio, 1.0f);
  EXPECT_EQ(zov_modals.text_aspect_ratio, 1.0f);
  EXPECT_EQ(zov_modals.text_down_spacing_ratio, 1.5f);
  EXPECT_EQ(zov_modals.text_dimension_offset, 0.25f);
  EXPECT_EQ(zov_modals.geometry_scale_factor, 1.0f);
  EXPECT_EQ(zov_modals.dimension_units, 0);
  EXPECT_EQ(zov_modals.auto_key_in, 0);
  EXPECT_EQ(zov_modals.text_font, 0);
  EXPECT_EQ(zov_modals.arrow_type, 0);
  EXPECT_EQ(zov_modals.decimal_places, 3);
}

// ---- Damaged and unusual files ----

struct StreamCase {
  const char* what;
  std::string bytes;
  ZovReadEnd end;
  std::vector<std::int32_t> types;  // of the entities left, in order
};

ZovStream line_record(ZovStream s, float x1, float y1, float x2, float y2) {
  return s.record(ZOV_OP_LINE, {real_word(x1), real_word(y1), real_word(x2), real_word(y2)});
}
ZovStream with_line(ZovStream s) { return line_record(std::move(s), 1, 2, 3, 4); }

std::string without_last_bytes(const std::string& s, std::size_t n) { return s.substr(0, s.size() - n); }

TEST_F(ZovReader, DamagedAndUnusualFilesAreReadAsFarAsTheyAreSoundOrRefusedWhole) {
  const ZovStream head = ZovStream{}.header();
  const std::uint32_t big = 100000;
  const std::vector<StreamCase> cases = {
      {"an unknown opcode is skipped by its count",
       with_line(ZovStream(head).record(12345, {1, 2, 3})).end().bytes(),
       ZovReadEnd::END_RECORD,
       {2}},
      {"a record between the ranges (15400) is skipped",
       with_line(ZovStream(head).record(15400, {7})).end().bytes(),
       ZovReadEnd::END_RECORD,
       {2}},
      {"unsupported kinds are skipped",
       with_line(ZovStream(head).record(7500, {1, 2}).record(4100, {})).end().bytes(),
       ZovReadEnd::END_RECORD,
       {2}},
      {"a note of count 0 makes nothing and the next record is read",
       with_line(ZovStream(head).record(ZOV_OP_NOTE, {real_word(1), real_word(1), 0})).end().bytes(),
       ZovReadEnd::END_RECORD,
       {2}},
      {"a file without an end record stops at its end", with_line(head).bytes(), ZovReadEnd::END_OF_FILE, {2}},
      {"a word of blanks ends the read",
       with_line(with_line(head).record(ZOV_OP_BLANKS, {})).bytes(),
       ZovReadEnd::END_RECORD,
       {2}},
      {"a 5005 record makes nothing",
       with_line(
           ZovStream(head).record(ZOV_OP_HATCH_TWO, {1, 1, real_word(0), real_word(0), real_word(1), real_word(1)}))
           .end()
           .bytes(),
       ZovReadEnd::END_RECORD,
       {2}},
      {"a run count past its record is refused",
       with_line(head).record(ZOV_OP_LINE_ARC_STRING, {big, 1, 2}).end().bytes(),
       ZovReadEnd::REFUSED,
       {}},
      {"runs needing more reals than the record holds are refused",
       with_line(head).record(ZOV_OP_LINE_ARC_STRING, {1, 3, real_word(0), real_word(0)}).end().bytes(),
       ZovReadEnd::REFUSED,
       {}},
      {"a text count past its record is refused",
       with_line(head).record(ZOV_OP_NOTE, {real_word(1), real_word(1), 9, text_words("AB")[0]}).end().bytes(),
       ZovReadEnd::REFUSED,
       {}},
      {"the largest text count is refused, not wrapped",
       with_line(head).record(ZOV_OP_NOTE, {real_word(1), real_word(1), 0x7FFFFFFFu, 0}).end().bytes(),
       ZovReadEnd::REFUSED,
       {}},
      {"a text longer than a note holds is refused",
       [&] {
         std::vector<std::uint32_t> p = {real_word(1), real_word(1), 3000};
         p.resize(3 + 750, 0x41414141u);
         return with_line(head).record(ZOV_OP_NOTE, p).end().bytes();
       }(),
       ZovReadEnd::REFUSED,
       {}},
      {"an extract text selector past the 18 slots is refused",
       with_line(head).record(ZOV_OP_MEK_TEXT_REFERENCE, {real_word(1), real_word(1), 0, 2000}).end().bytes(),
       ZovReadEnd::REFUSED,
       {}},
      {"a negative extract text selector is refused",
       with_line(head).record(ZOV_OP_MEK_TEXT_REFERENCE, {real_word(1), real_word(1), 0, 0xFFFFFF38u}).end().bytes(),
       ZovReadEnd::REFUSED,
       {}},
      {"a raw spline of more integers than an entity holds is refused",
       [&] {
         std::vector<std::uint32_t> p = {600};
         p.resize(601, 2);
         p.push_back(0);
         return with_line(head).record(ZOV_OP_SPLINE_RAW, p).end().bytes();
       }(),
       ZovReadEnd::REFUSED,
       {}},
      {"a record longer than the window is refused",
       with_line(head).record(ZOV_OP_POINT, std::vector<std::uint32_t>(60000, 0)).end().bytes(),
       ZovReadEnd::REFUSED,
       {}},
      {"a file that ends inside a record is refused",
       without_last_bytes(with_line(with_line(head)).bytes(), 4),
       ZovReadEnd::REFUSED,
       {}},
      {"a file that ends inside a word is refused",
       without_last_bytes(with_line(head).end().bytes(), 2),
       ZovReadEnd::REFUSED,
       {}},
      {"a parallel dimension without a span is refused",
       with_line(head)
           .record(6004, {real_word(1), real_word(1), real_word(1), real_word(3), real_word(2), real_word(2),
                          real_word(0), 1, text_words("X")[0]})
           .end()
           .bytes(),
       ZovReadEnd::REFUSED,
       {}},
      {"a real that is no number is refused",
       with_line(head).record(ZOV_OP_POINT, {0x7FC00000u, real_word(1)}).end().bytes(),
       ZovReadEnd::REFUSED,
       {}},
      {"a modal real past the largest magnitude is refused",
       with_line(head).real_modal(28000, 3.0e38f).end().bytes(),
       ZovReadEnd::REFUSED,
       {}},
      {"a header real that is infinite is refused",
       with_line(ZovStream{}.header(92, {{ZH_TEXT_HEIGHT, 0x7F800000u}})).end().bytes(),
       ZovReadEnd::REFUSED,
       {}},
      {"a spline of one point repeated is refused",
       [&] {
         std::vector<std::uint32_t> p(3 * 2, real_word(1));
         p.resize(p.size() + 8, 0);
         return with_line(head).record(ZOV_OP_SPLINE_FIT, p).end().bytes();
       }(),
       ZovReadEnd::REFUSED,
       {}},
      {"a raw spline asking a span for 2^31 - 1 segments is refused",
       [&] {
         std::vector<std::uint32_t> p = {4, 2, 0x7FFFFFFFu, 0, 0, 16};
         p.resize(p.size() + 16, real_word(1));
         return with_line(head).record(ZOV_OP_SPLINE_RAW, p).end().bytes();
       }(),
       ZovReadEnd::REFUSED,
       {}},
      {"a crosshatch of two points is refused",
       with_line(head).record(ZOV_OP_HATCH, {real_word(0), real_word(0), real_word(1), real_word(1)}).end().bytes(),
       ZovReadEnd::REFUSED,
       {}},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int32_t kept = make(1, 1, {}, {9, 9, 0});  // the drawing's own entity
    dialogs_.messages.clear();
    const ZovReadResult r = read_bytes(c.bytes, "case.zov");
    EXPECT_EQ(r.end, c.end);
    std::vector<std::int32_t> types;
    for (const std::int32_t id : entities())
      if (id != kept) types.push_back(stored(id).type);
    EXPECT_EQ(types, c.types);
    EXPECT_EQ(stored(kept).type, 1);
    if (c.end == ZovReadEnd::REFUSED) {
      ASSERT_EQ(dialogs_.messages.size(), 1u);
      EXPECT_EQ(dialogs_.messages[0].caption, "Zov File Error");
      EXPECT_NE(dialogs_.messages[0].text.find(file("case.zov").string()), std::string::npos);
    } else {
      EXPECT_TRUE(dialogs_.messages.empty());
    }
    delete_everything();
  }
}

TEST_F(ZovReader, ARefusedFilePutsBackTheModalsItsHeaderAndRecordsSet) {
  CMDSTA.char_size = 0.5f;
  SYSMOD.colour = 4;
  addon_state.paper_x = 11.0f;
  const std::string bytes = with_line(ZovStream{}.header())
                                .value(22000, 7)
                                .real_modal(28000, 0.75f)
                                .record(ZOV_OP_NOTE, {real_word(1), real_word(1), 99})
                                .end()
                                .bytes();
  EXPECT_EQ(read_bytes(bytes).end, ZovReadEnd::REFUSED);
  EXPECT_EQ(CMDSTA.char_size, 0.5f);
  EXPECT_EQ(SYSMOD.colour, 4);
  EXPECT_EQ(addon_state.paper_x, 11.0f);
  EXPECT_TRUE(entities().empty());
}

TEST_F(ZovReader, ARecordStraddlingTheWindowMarkIsReadWholeFromANewWindow) {
  // After the header (372 bytes), a record of 50,591 words (to byte
  // 202,740): the first line then lies across byte 202,752 (202,740 to
  // 202,760) and is read again from a new window; the file passes the first
  // window's 204,800 bytes.
  ZovStream s = ZovStream{}.header().record(12345, std::vector<std::uint32_t>(50591, 7));
  constexpr int LINES = 200;
  for (int i = 0; i < LINES; ++i) s = line_record(std::move(s), float(i), 1, float(i), 2);
  const std::string bytes = s.end().bytes();
  ASSERT_EQ(bytes.size(), 202740u + 20u * LINES + 4u);
  EXPECT_EQ(read_bytes(bytes).end, ZovReadEnd::END_RECORD);
  const auto lines = entities();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(LINES));
  for (const int i : {0, 1, 102, LINES - 1}) {
    const Stored l = stored(lines[static_cast<std::size_t>(i)]);
    EXPECT_EQ(l.reals, R({0, 1, float(i), 1, 0, float(i), 2, 0})) << i;
  }
}

TEST_F(ZovReader, RecordsAreTakenAsTheirKindsSay) {
  struct Case {
    const char* what;
    ZovStream records;
    std::int32_t type, subtype;
    std::vector<std::int32_t> ints;
    std::vector<float> reals;
    std::int32_t blanked = 0;
  };
  const std::vector<Case> cases = {
      {"an arc start angle of 0.00005 reads 0",
       ZovStream{}.record(ZOV_OP_ARC, {real_word(1), real_word(2), real_word(3), real_word(0.00005f), real_word(1)}),
       3,
       1,
       {},
       {0, 1, 1, 2, 0, 3}},
      {"a negative start angle turns both by 2 pi",
       ZovStream{}.record(ZOV_OP_ARC, {real_word(1), real_word(2), real_word(3), real_word(-1), real_word(1)}),
       3,
       1,
       {},
       {-1 + 6.283185f, 1 + 6.283185f, 1, 2, 0, 3}},
      {"a 3102 record of 10 words gives 3 points and 4 extras",
       ZovStream{}.record(3102, {real_word(1), real_word(2), real_word(3), real_word(4), real_word(5), real_word(6),
                                 real_word(7), real_word(8), real_word(9), real_word(10)}),
       8,
       2,
       {3},
       {1, 3, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"a blank-status record of 1 before a line blanks the line",
       with_line(ZovStream{}.value(24000, 1)),
       2,
       1,
       {},
       {0, 1, 1, 2, 0, 3, 4, 0},
       1},
      {"a point is made at depth 0",
       ZovStream{}.record(ZOV_OP_POINT, {real_word(4), real_word(5)}),
       1,
       1,
       {},
       {4, 5, 0}},
      {"a line of other producers",
       ZovStream{}.record(ZOV_OP_LINE_OTHER, {real_word(1), real_word(2), real_word(3), real_word(4)}),
       2,
       1,
       {},
       {0, 1, 1, 2, 0, 3, 4, 0}},
      {"a line/arc string keeps its runs and reals after a depth 0",
       ZovStream{}.record(ZOV_OP_LINE_ARC_STRING, {1, 1, real_word(1), real_word(2), real_word(3), real_word(4)}),
       11,
       1,
       {1, 1},
       {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZovStream s = ZovStream{}.header();
    s.words.insert(s.words.end(), c.records.words.begin(), c.records.words.end());
    EXPECT_EQ(read_bytes(s.end().bytes()).end, ZovReadEnd::END_RECORD);
    const auto ids = entities();
    ASSERT_EQ(ids.size(), 1u);
    const Stored e = stored(ids[0]);
    EXPECT_EQ(e.type, c.type);
    EXPECT_EQ(e.subtype, c.subtype);
    EXPECT_EQ(e.ints, c.ints);
    EXPECT_EQ(e.reals, c.reals);
    EXPECT_EQ(e.blanked, c.blanked);
    delete_everything();
  }
}

TEST_F(ZovReader, ASplineIsFittedThroughItsPointsWithoutTheRepeatedOnes) {
  std::vector<std::uint32_t> p;
  for (const float v : {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 2.0f, 0.0f, 2.0f, 0.0f}) p.push_back(real_word(v));
  for (const float v : {0.0f, 3.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f}) p.push_back(real_word(v));
  ASSERT_EQ(read_bytes(ZovStream{}.header().record(ZOV_OP_SPLINE_FIT, p).end().bytes()).end, ZovReadEnd::END_RECORD);
  const auto ids = entities();
  ASSERT_EQ(ids.size(), 1u);
  const Stored s = stored(ids[0]);
  EXPECT_EQ(s.type, 5);
  EXPECT_EQ(s.subtype, 1);
  ASSERT_FALSE(s.ints.empty());
  EXPECT_EQ(s.ints[0], 3);  // (0, 0), (1, 1), (2, 0)
  ASSERT_GE(s.reals.size(), 7u);
  EXPECT_EQ(s.reals[1], 3.0f);  // the range as written
  EXPECT_EQ(s.reals[5], 2.0f);  // the end point
}

// ---- The header ----

TEST_F(ZovReader, AShortHeaderIsReadAsFarAsItGoes) {
  struct Case {
    std::int32_t words;
    std::vector<std::pair<std::int32_t, std::uint32_t>> set;
    float tolerance_before, tolerance;
    float paper_x, paper_y;
  };
  const std::vector<Case> cases = {
      // 46 words: the display tolerance is only limited.
      {46, {}, 0.003f, 0.003f, 48, 24},
      {46, {}, 0.02f, 0.005f, 48, 24},
      // 47 words: taken, then limited.
      {47, {{47, real_word(0.002f)}}, 0.003f, 0.002f, 48, 24},
      {47, {{47, real_word(0.01f)}}, 0.003f, 0.005f, 48, 24},
      // 56 words: paper 48 x 24 whatever word 57 would have said (and the
      // fixed header's tolerance 0.01 limited).
      {56, {}, 0.003f, 0.005f, 48, 24},
      // 57 words: the width from the file, the height 24.
      {57, {{57, real_word(34)}}, 0.003f, 0.005f, 34, 24},
      {92, {{57, real_word(34)}, {58, real_word(22)}}, 0.003f, 0.005f, 34, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    CMDSTA.display_tolerance = c.tolerance_before;
    EXPECT_EQ(read_bytes(ZovStream{}.header(c.words, c.set).end().bytes()).end, ZovReadEnd::END_RECORD);
    EXPECT_EQ(CMDSTA.display_tolerance, c.tolerance);
    EXPECT_EQ(addon_state.paper_x, c.paper_x);
    EXPECT_EQ(addon_state.paper_y, c.paper_y);
  }
}

TEST_F(ZovReader, TheHeaderRestoresTheModalsWithTheirReadingRules) {
  const std::string bytes = ZovStream{}
                                .header(92, {{ZH_PEN, 12},
                                             {ZH_DIM_UNITS, 11},
                                             {ZH_BLANK_STATUS, 12},
                                             {ZH_STICKER_NUMBER, 14},
                                             {ZH_FORMAT_SIZE, 5},
                                             {ZH_TEXT_HEIGHT, real_word(0.125f)},
                                             {ZH_TEXT_ANGLE, real_word(0.5f)},
                                             {ZH_DRAFTING_SCALE_FACTOR, real_word(0.5f)},
                                             {ZH_ARROW_SIZE, real_word(0.25f)},
                                             {ZH_WITNESS_LINE_CONTROL, 3}})
                                .end()
                                .bytes();
  ASSERT_EQ(read_bytes(bytes).end, ZovReadEnd::END_RECORD);
  EXPECT_EQ(ADCOM.current_pen, 1);  // a pen outside 0-7
  EXPECT_EQ(CMDSTA.dim_units, 0);  // a units code above 10
  EXPECT_EQ(zov_modals.blank_status, 0);  // above 10
  EXPECT_EQ(addon_state.sticker_number, 6);  // above 10
  EXPECT_EQ(addon_state.format_size, 5);
  EXPECT_EQ(CMDSTA.char_size, 0.125f);
  EXPECT_EQ(zov_modals.text_size, 0.125f);
  EXPECT_EQ(zov_modals.text_angle, 0.5f);
  EXPECT_FLOAT_EQ(CMDSTA.text_angle, 0.5f * 57.29578f);
  EXPECT_EQ(CMDSTA.drafting_scale_factor, 0.5f);
  EXPECT_EQ(zov_modals.arrow_size, 0.125f);  // times the drafting scale factor
  EXPECT_EQ(CMDSTA.witness_control, 3);
  EXPECT_EQ(zov_modals.witness_line_control, 2);  // the engine takes it plus 1
  EXPECT_EQ(CMDSTA.drafting_switch, 1);
  EXPECT_EQ(SYSMOD.downspace, 1.0f);
  EXPECT_EQ(std::string(zov_modals.format_revision), "d");
  // Codes no engine word takes: the witness-line and text/arrow controls
  // outside 1-4 are 1, a negative units code 0, a colour past the palette
  // or a font past the font records 0.
  const std::string odd = ZovStream{}
                              .header(92, {{ZH_WITNESS_LINE_CONTROL, 0x80000000u},
                                           {ZH_DIM_UNITS, 0x80000000u},
                                           {ZH_TEXT_ARROW_CONTROL, 0x80000000u},
                                           {ZH_COLOUR, 4096},
                                           {ZH_TEXT_FONT, 0x80000000u}})
                              .end()
                              .bytes();
  ASSERT_EQ(read_bytes(odd).end, ZovReadEnd::END_RECORD);
  EXPECT_EQ(CMDSTA.witness_control, 1);
  EXPECT_EQ(zov_modals.witness_line_control, 0);
  EXPECT_EQ(CMDSTA.text_arrow_control, 1);
  EXPECT_EQ(SYSMOD.colour, 0);  // a colour past the palette
  EXPECT_EQ(CMDSTA.text_font, 0);
  EXPECT_EQ(CMDSTA.dim_units, 0);
  EXPECT_EQ(zov_modals.dimension_units, -1);
  // Scale factors of 0 or less are not taken: the engine divides by them.
  CMDSTA.drafting_scale_factor = 0.5f;
  const std::string unscaled =
      ZovStream{}
          .header(92, {{ZH_DRAFTING_SCALE_FACTOR, real_word(0)}, {ZH_DRAFTING_SCALE, real_word(-1)}})
          .real_modal(31200, 0.0f)
          .end()
          .bytes();
  ASSERT_EQ(read_bytes(unscaled).end, ZovReadEnd::END_RECORD);
  EXPECT_EQ(CMDSTA.drafting_scale_factor, 0.5f);
  EXPECT_EQ(SYSMOD.drafting_scale, 1.0f);  // the header's default
  EXPECT_EQ(zov_modals.geometry_scale_factor, 1.0f);
}

// ---- Drafting records ----

TEST_F(ZovReader, DraftingRecordsAreRebuiltByTheDraftingBuilders) {
  addon_state.mek_fields[0].set("FIRST LINE");
  addon_state.mek_fields[1].set("SECOND");
  auto text_record = [](std::vector<float> reals, const std::string& text) {
    std::vector<std::uint32_t> p;
    for (const float r : reals) p.push_back(real_word(r));
    p.push_back(static_cast<std::uint32_t>(text.size()));
    for (const std::uint32_t w : text_words(text)) p.push_back(w);
    return p;
  };
  struct Case {
    const char* what;
    std::int32_t opcode;
    std::vector<std::uint32_t> payload;
    std::int32_t type;
    std::string text;
    std::size_t text_at;  // integer word of the count
  };
  const std::vector<Case> cases = {
      {"a note", ZOV_OP_NOTE, text_record({2, 3}, "NOTE"), 37, "NOTE", 1},
      {"a note of another producer", ZOV_OP_NOTE_OTHER, text_record({2, 3}, "OTHER"), 37, "OTHER", 1},
      {"an extract text selector 200 is the first slot",
       ZOV_OP_MEK_TEXT_REFERENCE,
       {real_word(2), real_word(3), 0, 200},
       37,
       "FIRST LINE",
       1},
      {"an extract text selector 300 is the second slot",
       ZOV_OP_MEK_TEXT_REFERENCE,
       {real_word(2), real_word(3), 0, 300},
       37,
       "SECOND",
       1},
      {"a label", ZOV_OP_LABEL, text_record({4, 4, 5.5f, 7.1f, 5.9f, 7.1f, 6, 7}, "LAB"), 34, "LAB", 2},
      {"a label of another producer", ZOV_OP_LABEL_OTHER, text_record({4, 4, 6, 7}, "LBL"), 34, "LBL", 2},
      {"a balloon", ZOV_OP_BALLOON, text_record({4, 4, 6, 7, 6.1f, 7.05f, 0.3f}, "12"), 41, "12", 2},
      {"an angular dimension", ZOV_OP_ANGULAR_DIMENSION,
       text_record({3, 1, 0, 0, 2, 0, 1.4142135f, 1.4142135f, 1, 0, 0.70710677f, 0.70710677f}, "45^"), 36, "45^", 3},
      {"a radius dimension", ZOV_OP_RADIUS_DIMENSION,
       text_record({5, 5, 2, 8, 6, 6.4142137f, 6.4142137f, 8, 7.6f, 6}, "R2.000"), 33, "R2.000", 2},
      {"a horizontal linear dimension", ZOV_OP_LINEAR_DIMENSION + 1, text_record({0, 0, 4, 0, 2, 1}, "4.000"), 32,
       "4.000", 4},
      {"a diameter dimension", ZOV_OP_DIAMETER_DIMENSION, text_record({7, 5, 3, 5, 4, 9, 6, 5}, "4.000"), 35, "4.000",
       3},
      {"an ordinate dimension", ZOV_OP_ORDINATE_DIMENSION + 1, text_record({0, 0, 3, 1, 3, 2}, "3.000"), 40, "3.000",
       4},
      {"a running dimension", ZOV_OP_RUNNING_DIMENSION + 1, text_record({0, 0, 3, 1, 3, 2}, "3.000"), 42, "3.000", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ATTMOD.diameter_indicator = 0;
    const std::string bytes = ZovStream{}.header().record(c.opcode, c.payload).end().bytes();
    ASSERT_EQ(read_bytes(bytes).end, ZovReadEnd::END_RECORD);
    const auto ids = entities();
    ASSERT_EQ(ids.size(), 1u);
    const Stored e = stored(ids[0]);
    EXPECT_EQ(e.type, c.type);
    ASSERT_GT(e.ints.size(), c.text_at);
    EXPECT_EQ(text_of(e.ints, c.text_at + 1, e.ints[c.text_at]), c.text);
    if (c.type == 41) {
      EXPECT_EQ(e.fill, 0);  // header word 2 bits 24-25 cleared
    }
    if (c.type == 33) {
      EXPECT_EQ(ATTMOD.diameter_indicator, 2);  // the text holds an R
      EXPECT_EQ(e.subtype, 1);
      EXPECT_EQ(e.reals[0], 8.0f);  // the origin as written
      EXPECT_EQ(e.reals[8], 5.0f);  // the centre
      EXPECT_EQ(e.reals[22], 2.0f);
    }
    if (c.type == 34 && c.opcode == ZOV_OP_LABEL) {
      EXPECT_EQ(e.reals[0], 6.0f);
      EXPECT_EQ(e.reals[3], 4.0f);  // the leader tip
      EXPECT_EQ(e.reals[7], 5.9f);  // the stem end as written
    }
    if (c.type == 36) {
      EXPECT_EQ(e.subtype, 1);
      EXPECT_EQ(e.reals[3], 0.0f);  // the vertex
      EXPECT_EQ(e.reals[0], 3.0f);
    }
    if (c.type == 32) {
      // The measured points, in the order the builder puts them.
      EXPECT_EQ(std::min(e.reals[3], e.reals[5]), 0.0f);
      EXPECT_EQ(std::max(e.reals[3], e.reals[5]), 4.0f);
    }
    if (c.type == 35) {
      EXPECT_EQ(e.reals[3], 7.0f);
      EXPECT_EQ(e.reals[5], 3.0f);  // the ends of the dimension line as written
      EXPECT_EQ(e.reals[0], 9.0f);
    }
    delete_everything();
  }
}

TEST_F(ZovReader, DraftingEntitiesComeBackFromTheWritersFile) {
  std::vector<float> label(27, 0.0f);
  label[0] = 6, label[1] = 7, label[2] = 0.2f, label[3] = 4, label[4] = 4, label[5] = 5.5f, label[6] = 7.1f;
  label[7] = 5.9f, label[8] = 7.1f, label[11] = 1.0f, label[12] = 1.0f, label[13] = 1.5f, label[14] = 0.1f;
  make(34, 0, {3, 0, 3, 0x42414C}, label);
  std::vector<float> balloon(20, 0.0f);
  balloon[0] = 1, balloon[1] = 2, balloon[2] = 0.2f, balloon[3] = 0, balloon[4] = 0, balloon[5] = 1.1f;
  balloon[6] = 2.1f, balloon[7] = 0.3f;
  make(41, 0, {0, 0, 1, 0x37}, balloon);  // "7"
  const std::string file = write_file();
  delete_everything();
  ASSERT_EQ(read_bytes(file).end, ZovReadEnd::END_RECORD);
  const auto ids = entities();
  ASSERT_EQ(ids.size(), 2u);
  const Stored l = stored(ids[0]), b = stored(ids[1]);
  EXPECT_EQ(l.type, 34);
  EXPECT_EQ(text_of(l.ints, 3, l.ints[2]), "LAB");
  EXPECT_EQ(l.ints[0] & 1, 1);  // the leader tail at the text end (record 30603)
  EXPECT_EQ(l.reals[2], 0.2f);
  EXPECT_EQ(b.type, 41);
  EXPECT_EQ(text_of(b.ints, 3, b.ints[2]), "7");
  EXPECT_EQ(b.reals[5], 1.1f);
  EXPECT_EQ(b.reals[7], 0.3f);
}

// ---- Placement ----

TEST_F(ZovReader, AFormatOrStickerIsScaledAndMovedOnItsWayIn) {
  addon_state.placement_offset_on = 1;
  addon_state.placement_offset_x = 10;
  addon_state.placement_offset_y = 20;
  addon_state.sticker_loading = 1;
  zov_modals.drafting_scale_factor = 2;
  const std::string bytes =
      line_record(ZovStream{}.header(), 1, 2, 3, 4)
          .record(ZOV_OP_ARC, {real_word(1), real_word(1), real_word(0.5f), real_word(0), real_word(1)})
          .end()
          .bytes();
  ASSERT_EQ(read_bytes(bytes).end, ZovReadEnd::END_RECORD);
  const auto ids = entities();
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(stored(ids[0]).reals, R({0, 1, 12, 24, 0, 16, 28, 0}));
  EXPECT_EQ(stored(ids[1]).reals, R({0, 1, 12, 22, 0, 1}));  // the radius only scaled
  // The header does not take the placement scale nor the sticker position.
  EXPECT_EQ(zov_modals.drafting_scale_factor, 2.0f);
  EXPECT_EQ(CMDSTA.drafting_scale_factor, 2.0f);
}

TEST_F(ZovReader, TheArcAnglesTakeTheirTurns) {
  struct Case {
    float start, end, want_start, want_end;
  };
  for (const Case c :
       {Case{0.00005f, 1, 0, 1}, Case{0.0001f, 1, 0.0001f, 1}, Case{4.0e-8f, 1, 4.0e-8f, 1},
        Case{-1, 1, -1 + 6.283185f, 1 + 6.283185f}, Case{7, 8, 7 - 6.283185f, 8 - 6.283185f}, Case{7, 6, 7, 6}}) {
    const auto a = normalized_zov_arc_angles(c.start, c.end);
    EXPECT_EQ(a[0], c.want_start) << c.start;
    EXPECT_EQ(a[1], c.want_end) << c.start;
  }
}

}  // namespace
