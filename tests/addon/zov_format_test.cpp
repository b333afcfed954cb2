// The .zov record table and codec: opcode ranges, one hand-made record of
// each kind encoded and decoded, the byte order of text against other
// words, the words that end a walk, the header's words and the records of
// stored entities.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "addon/byte_files.h"
#include "addon/zov_format.h"
#include "tests/support/run_program.h"

namespace {

std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST(ZovTableTest, OpcodesFallInTheirRanges) {
  struct Case {
    std::int32_t opcode;
    ZovLayout layout;
  };
  const Case cases[] = {
      {0, ZovLayout::END},
      {8224, ZovLayout::END},
      {9999, ZovLayout::END},
      {1000, ZovLayout::REALS},
      {1100, ZovLayout::REALS},
      {1105, ZovLayout::REALS},
      {1500, ZovLayout::LINE_ARC_STRING},
      {2000, ZovLayout::REALS},
      {2500, ZovLayout::REALS},
      {3005, ZovLayout::SPLINE_FIT},
      {3010, ZovLayout::SPLINE_FIT},
      {3015, ZovLayout::SPLINE_RAW},
      {3100, ZovLayout::STRING_2D},
      {3102, ZovLayout::STRING_2D},
      {3103, ZovLayout::UNKNOWN},
      {4000, ZovLayout::TEXT},
      {4005, ZovLayout::TEXT},
      {4100, ZovLayout::UNSUPPORTED},
      {4300, ZovLayout::UNSUPPORTED},
      {4305, ZovLayout::MEK_TEXT_REFERENCE},
      {4500, ZovLayout::TEXT},
      {4505, ZovLayout::TEXT},
      {4600, ZovLayout::TEXT},
      {5000, ZovLayout::HATCH},
      {5005, ZovLayout::HATCH_TWO},
      {6000, ZovLayout::TEXT},
      {6099, ZovLayout::TEXT},
      {6100, ZovLayout::TEXT},
      {6110, ZovLayout::TEXT},
      {6200, ZovLayout::UNSUPPORTED},
      {6249, ZovLayout::UNSUPPORTED},
      {6250, ZovLayout::TEXT},
      {6305, ZovLayout::TEXT},
      {6401, ZovLayout::TEXT},
      {6599, ZovLayout::TEXT},
      {7000, ZovLayout::UNSUPPORTED},
      {7100, ZovLayout::UNSUPPORTED},
      {7500, ZovLayout::UNSUPPORTED},
      {7600, ZovLayout::UNKNOWN},
      {14000, ZovLayout::HEADER},
      {14099, ZovLayout::HEADER},
      {14100, ZovLayout::HEADER_EXTENSION},
      {14199, ZovLayout::HEADER_EXTENSION},
      {19000, ZovLayout::ATTRIBUTE},
      {20999, ZovLayout::ATTRIBUTE},
      {26199, ZovLayout::ATTRIBUTE},
      {15000, ZovLayout::INTEGER_MODAL},
      {15250, ZovLayout::REAL_MODAL},
      {27199, ZovLayout::INTEGER_MODAL},
      {29000, ZovLayout::REAL_MODAL},
      {31399, ZovLayout::REAL_MODAL},
      // Opcodes from 15000 up outside every range are skipped.
      {15400, ZovLayout::UNKNOWN},
      {15899, ZovLayout::UNKNOWN},
      {16000, ZovLayout::UNKNOWN},
      {18999, ZovLayout::UNKNOWN},
      {25000, ZovLayout::UNKNOWN},
      {27300, ZovLayout::UNKNOWN},
      {28200, ZovLayout::UNKNOWN},
      {29001, ZovLayout::UNKNOWN},
      {29099, ZovLayout::UNKNOWN},
      {29700, ZovLayout::UNKNOWN},
      {31400, ZovLayout::UNKNOWN},
  };
  for (const Case& c : cases) EXPECT_EQ(zov_layout(c.opcode), c.layout) << c.opcode;
  EXPECT_EQ(find_zov_attribute(20999)->attribute, ZovAttribute::LEVEL);
  EXPECT_EQ(find_zov_attribute(21000)->attribute, ZovAttribute::PEN);
  EXPECT_EQ(find_zov_attribute(26100)->attribute, ZovAttribute::LINE_WEIGHT);
  EXPECT_EQ(find_zov_modal(27150)->modal, ZovModal::TEXT_FONT);
  EXPECT_EQ(find_zov_modal(27200)->modal, ZovModal::TEXT_JUSTIFICATION);
  EXPECT_EQ(find_zov_modal(30799)->modal, ZovModal::LINE_CENTER);
  EXPECT_EQ(zov_missing_entity_name(6230), "RADIUS DIMENSION");
  EXPECT_EQ(zov_missing_entity_name(7100), "REFERENCE FILE LEVELS");
  for (std::size_t m = 0; m < ZOV_MODALS.size(); ++m)
    EXPECT_EQ(static_cast<std::size_t>(ZOV_MODALS[m].modal), m) << "rows stand in the order of ZovModal";
}

TEST(ZovTableTest, IntegerModalOfValueZeroIsTheBareBaseWord) {
  EXPECT_EQ(zov_value_record(27200, 0), 27200u << 16);
  EXPECT_EQ(zov_value_record(27200, 0), 0x6A400000u);
  EXPECT_EQ(zov_value_record(27200, 2), 0x6A420000u);
  EXPECT_EQ(zov_value_record(19000, 210), 19210u << 16);
  std::vector<std::uint32_t> out;
  append_zov_real_modal(out, 28000, 0.09375f);
  EXPECT_EQ(out, (std::vector<std::uint32_t>{0x6D600001u, 0x3DC00000u}));
}

TEST(ZovTableTest, ZeroBlanksAndTheEndRecordEndAWalk) {
  EXPECT_TRUE(zov_word_ends_walk(0u));
  EXPECT_TRUE(zov_word_ends_walk(0x20202020u));  // four blanks
  EXPECT_TRUE(zov_word_ends_walk(0x270F0000u));
  EXPECT_EQ(ZOV_END_WORD, 0x270F0000u);
  EXPECT_FALSE(zov_word_ends_walk(zov_frame(1000, 2)));
  EXPECT_FALSE(zov_word_ends_walk(0x00010000u));
}

TEST(ZovTableTest, RecordsAreFoundByTheirCounts) {
  const std::vector<std::uint32_t> words = {zov_frame(1000, 2), bits(1), bits(2), zov_frame(12345, 1), 7u, ZOV_END_WORD,
                                            zov_frame(1100, 4), 1u};
  auto r = zov_record_at(words, 0);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->opcode, 1000);
  EXPECT_EQ(r->count, 2);
  EXPECT_EQ(r->next, 3u);
  r = zov_record_at(words, r->next);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->opcode, 12345);  // unknown: skipped by its count
  EXPECT_EQ(r->next, 5u);
  r = zov_record_at(words, r->next);
  ASSERT_TRUE(r);
  EXPECT_TRUE(zov_word_ends_walk(words[5]));
  EXPECT_FALSE(zov_record_at(words, 6));  // its payload runs past the words
  EXPECT_FALSE(zov_record_at(words, 8));
}

// One hand-made record of each kind: its framing word, its payload count,
// and the same record back after decoding.
TEST(ZovCodecTest, EveryKindEncodesAndDecodes) {
  auto rec = [](std::int32_t op) {
    ZovRecord r;
    r.opcode = op;
    return r;
  };
  std::vector<std::pair<ZovRecord, std::uint32_t>> cases;
  auto add = [&cases](ZovRecord r, std::uint32_t frame) { cases.emplace_back(std::move(r), frame); };
  {
    ZovRecord r = rec(1000);
    r.reals = {1.5f, 2.5f};
    add(r, 0x03E80002u);
  }
  {
    ZovRecord r = rec(1100);
    r.reals = {1, 2, 3, 4};
    add(r, 0x044C0004u);
    r.opcode = 1105;
    add(r, 0x04510004u);
  }
  {
    ZovRecord r = rec(1500);  // runs 1 and -1: 4 + 5 reals
    r.ints = {1, -1};
    for (int k = 0; k < 9; ++k) r.tail.push_back(bits(static_cast<float>(k)));
    add(r, 0x05DC000Cu);
  }
  {
    ZovRecord r = rec(2000);
    r.reals = {1, 2, 0.5f, 0, 3.1415927f};
    add(r, 0x07D00005u);
  }
  add(zov_ellipse_record(1, 2, 0, 360, 3, 1.5f, 30), 0x09C40007u);
  {
    ZovRecord r = rec(3010);
    r.points = {{0, 0}, {1, 1}};
    for (int k = 0; k < 8; ++k) r.tail.push_back(bits(static_cast<float>(k)));
    add(r, 0x0BC2000Cu);
    r.opcode = 3005;
    r.points = {{5, 5}};
    r.tail.push_back(2u);  // nine words after the points
    add(r, 0x0BBD000Bu);
  }
  {
    ZovRecord r = rec(3015);
    r.ints = {2, 7};
    r.tail = {bits(1), bits(2), bits(3)};
    add(r, 0x0BC70007u);
  }
  {
    ZovRecord r = rec(3100);
    r.points = {{1, 2}, {3, 4}};
    add(r, 0x0C1C0004u);
    r = rec(3102);
    r.points = {{1, 2}};
    r.tail = {1u, 2u, 3u, 4u};
    add(r, 0x0C1E0006u);
  }
  struct TextCase {
    std::int32_t op;
    std::size_t reals;
    const char* text;
    std::uint32_t frame;
  };
  for (const TextCase t :
       {TextCase{4000, 2, "NOTE", 0x0FA00004u}, TextCase{4005, 2, "", 0x0FA50003u}, TextCase{4500, 4, "A", 0x11940006u},
        TextCase{4505, 8, "ABC", 0x1199000Au}, TextCase{4600, 7, "12", 0x11F80009u}, TextCase{6004, 7, "", 0x17740008u},
        TextCase{6001, 6, "1.250", 0x17710009u}, TextCase{6100, 8, "45", 0x17D4000Au},
        TextCase{6110, 12, "45 DEG", 0x17DE000Fu}, TextCase{6250, 10, "R.50", 0x186A000Cu},
        TextCase{6305, 8, "D", 0x18A1000Au}, TextCase{6401, 6, "0", 0x19010008u},
        TextCase{6500, 6, "10", 0x19640008u}}) {
    ZovRecord r = rec(t.op);
    for (std::size_t k = 0; k < t.reals; ++k) r.reals.push_back(static_cast<float>(k) + 0.5f);
    r.char_count = static_cast<std::int32_t>(std::strlen(t.text));
    r.text = t.text;
    r.text.resize(static_cast<std::size_t>(zov_text_words(r.char_count)) * 4, '\0');
    add(r, t.frame);
  }
  {
    ZovRecord r = rec(4305);
    r.reals = {1, 2};
    r.ints = {0, 300};
    add(r, 0x10D10004u);
  }
  {
    ZovRecord r = rec(5000);
    r.points = {{0, 0}, {1, 0}, {1, 1}};
    add(r, 0x13880006u);
    r = rec(5005);
    r.ints = {1, 2};
    r.points = {{0, 0}, {1, 0}, {1, 1}};
    add(r, 0x138D0008u);
  }
  {
    ZovRecord r = rec(14000);
    const auto header = zov_fixed_header();
    r.words.assign(header.begin(), header.end());
    add(r, 0x36B0005Cu);
    r = rec(14100);
    r.words.assign(ZOV_HEADER_EXTENSION.begin(), ZOV_HEADER_EXTENSION.end());
    add(r, 0x37140002u);
  }
  {
    ZovRecord r = rec(19210);  // level 210
    r.ints = {210};
    add(r, 0x4B0A0000u);
    r = rec(29602);  // text/arrow control 2
    r.ints = {2};
    add(r, 0x73A20000u);
    r = rec(28000);
    r.reals = {0.09375f};
    add(r, 0x6D600001u);
    r = rec(7500);
    r.words = {1u, 2u, 3u};
    add(r, 0x1D4C0003u);
  }
  for (const auto& [record, frame] : cases) {
    SCOPED_TRACE(record.opcode);
    std::vector<std::uint32_t> words;
    ASSERT_TRUE(encode_zov_record(record, words));
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words[0], frame) << std::hex << words[0];
    EXPECT_EQ(static_cast<std::size_t>(zov_word_count(words[0])), words.size() - 1);
    ZovRecord back;
    ASSERT_TRUE(decode_zov_record(zov_opcode(words[0]), std::span(words).subspan(1), back));
    EXPECT_EQ(back.opcode, record.opcode);
    EXPECT_EQ(back.reals, record.reals);
    EXPECT_EQ(back.ints, record.ints);
    EXPECT_EQ(back.points, record.points);
    EXPECT_EQ(back.tail, record.tail);
    EXPECT_EQ(back.char_count, record.char_count);
    EXPECT_EQ(back.text, record.text);
    EXPECT_EQ(back.words, record.words);
  }
}

TEST(ZovCodecTest, ShortPayloadsAreRefused) {
  struct Case {
    const char* what;
    std::int32_t opcode;
    std::vector<std::uint32_t> payload;
  };
  const Case cases[] = {
      {"a point of one word", 1000, {bits(1)}},
      {"a real modal without its real", 28000, {}},
      {"a text count past the payload", 4000, {bits(1), bits(2), 9u, 0x41424344u}},
      {"a text count without its text", 4505, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"a run count past the payload", 1500, {5u, 1u}},
      {"a negative run count", 1500, {0xFFFFFFFFu}},
      {"a negative integer count", 3015, {0xFFFFFFFEu}},
      {"a real count past the payload", 3015, {1u, 7u, 4u, bits(1)}},
      {"a spline without its end words", 3010, {1u, 2u, 3u}},
      {"boundary counts past the points", 5005, {2u, 2u, bits(0), bits(0)}},
      {"a negative boundary count", 5005, {0xFFFFFFFFu, 1u, bits(0), bits(0)}},
      {"a string without its extra words", 3102, {1u, 2u}},
      {"a Mek reference of three words", 4305, {1u, 2u, 3u}},
  };
  for (const Case& c : cases) {
    ZovRecord r;
    EXPECT_FALSE(decode_zov_record(c.opcode, c.payload, r)) << c.what;
  }
  // A text count of zero or less has no text words.
  ZovRecord r;
  ASSERT_TRUE(decode_zov_record(4000, std::vector<std::uint32_t>{bits(1), bits(2), 0xFFFFFFF0u}, r));
  EXPECT_EQ(r.char_count, -16);
  EXPECT_TRUE(r.text.empty());
}

TEST(ZovCodecTest, OversizedRecordsAreNotWritten) {
  ZovRecord r;
  r.opcode = 5000;
  r.points.resize(40000);  // 80,000 payload words
  std::vector<std::uint32_t> out;
  EXPECT_FALSE(encode_zov_record(r, out));
  EXPECT_TRUE(out.empty());
  r.opcode = 12345;  // unknown kinds are never written
  r.points.clear();
  EXPECT_FALSE(encode_zov_record(r, out));
  r.opcode = 9999;
  EXPECT_FALSE(encode_zov_record(r, out));
}

// The note "ABCDE" in the file: its count, two text words holding the
// characters in reading order, every other word most significant byte first.
TEST(ZovCodecTest, NoteTextKeepsReadingOrderInTheFile) {
  std::int32_t ints[4] = {0, 5, 0, 0};
  std::memcpy(&ints[2], "ABCDE\0\0", 8);
  const float reals[13] = {1.5f, 2.5f, 0.09375f};
  const std::optional<ZovRecord> note = zov_record_of_entity(37, 1, ints, reals);
  ASSERT_TRUE(note);
  EXPECT_EQ(note->char_count, 5);
  EXPECT_EQ(zov_text_words(note->char_count), 2);
  std::vector<std::uint32_t> words;
  ASSERT_TRUE(encode_zov_record(*note, words));
  testsupport::TempDir dir;
  const std::string path = dir.str() + "/note.zov";
  int fd = -1;
  std::int32_t status = 0;
  open_file_for_writing(fd, status, path);
  ASSERT_EQ(status, 0);
  std::int32_t count = 0;
  write_file_block(fd, count, status, static_cast<std::int32_t>(words.size() * 4), words);
  close_file(fd);
  const std::string expected = {
      '\x0F', '\xA0', '\x00', '\x05',  // opcode 4000, five payload words
      '\x3F', '\xC0', '\x00', '\x00',  // x 1.5
      '\x40', '\x20', '\x00', '\x00',  // y 2.5
      '\x00', '\x00', '\x00', '\x05',  // c
      'A',    'B',    'C',    'D',    'E', '\x00', '\x00', '\x00',
  };
  EXPECT_EQ(testsupport::read_file(path), expected);
  // Read back, the text words hold the entity's bytes again.
  ZovRecord back;
  std::vector<std::uint32_t> read(words.size());
  open_file_for_reading(fd, status, path);
  read_file_block(fd, status, count, static_cast<std::int32_t>(read.size() * 4), read, 0);
  close_file(fd);
  ASSERT_TRUE(decode_zov_record(zov_opcode(read[0]), std::span(read).subspan(1), back));
  std::int32_t text[2] = {};
  zov_text_to_entity_words(back.text, text);
  EXPECT_EQ(text[0], ints[2]);
  EXPECT_EQ(text[1], ints[3]);
}

TEST(ZovHeaderTest, EveryWordIsNamedInOrder) {
  std::set<std::string> names;
  for (std::size_t i = 0; i < ZOV_HEADER_LAYOUT.size(); ++i) {
    EXPECT_EQ(ZOV_HEADER_LAYOUT[i].word, static_cast<std::int32_t>(i) + 1);
    EXPECT_NE(std::string(ZOV_HEADER_LAYOUT[i].name), "");
    names.insert(ZOV_HEADER_LAYOUT[i].name);
  }
  EXPECT_EQ(names.size(), 92u);
}

TEST(ZovHeaderTest, FixedHeaderHoldsTheSeatingPlanValues) {
  const auto h = zov_fixed_header();
  struct IntWord {
    std::int32_t word;
    std::int32_t value;
  };
  for (const IntWord w :
       {IntWord{1, 1}, IntWord{4, 1}, IntWord{5, 2}, IntWord{8, 2}, IntWord{13, 1}, IntWord{20, 1}, IntWord{25, 1},
        IntWord{38, 25}, IntWord{39, 1}, IntWord{51, 9}, IntWord{54, 1}, IntWord{59, 1}, IntWord{65, 1}, IntWord{67, 3},
        IntWord{71, 1}, IntWord{91, 0}, IntWord{92, 0}})
    EXPECT_EQ(zov_header_int(h, w.word), w.value) << "word " << w.word;
  struct RealWord {
    std::int32_t word;
    std::uint32_t bits;
  };
  for (const RealWord w :
       {RealWord{42, 0x3E800000u}, RealWord{43, 0x3D010625u}, RealWord{46, 0x3F400000u}, RealWord{57, 0x42400000u},
        RealWord{58, 0x41C00000u}, RealWord{72, 0x3DC00000u}, RealWord{78, 0x42340000u}, RealWord{87, 0x3E19999Au}})
    EXPECT_EQ(h[static_cast<std::size_t>(w.word - 1)], w.bits) << "word " << w.word;
  EXPECT_EQ(h[54], 0x20202064u);  // three blanks, then d
  EXPECT_EQ(ZOV_REVISION_WORD, 0x64202020u);  // d, then three blanks
  EXPECT_EQ(ZOV_HEADER_EXTENSION[1], 0x00090000u);
  // A short header has no word past its count.
  const std::vector<std::uint32_t> short_header(h.begin(), h.begin() + 50);
  EXPECT_FALSE(zov_header_int(short_header, 51));
  EXPECT_FALSE(zov_header_real(short_header, 0));
  EXPECT_EQ(zov_header_real(short_header, 43), 0.0315f);
}

// Entity data whose real word k holds k + 0.5, so each payload word names
// the entity word it was taken from.
std::vector<float> indexed_reals(std::size_t n) {
  std::vector<float> r(n);
  for (std::size_t k = 0; k < n; ++k) r[k] = static_cast<float>(k) + 0.5f;
  return r;
}
std::vector<float> picked(std::initializer_list<int> ks) {
  std::vector<float> r;
  for (int k : ks) r.push_back(static_cast<float>(k) + 0.5f);
  return r;
}

TEST(ZovEntityRecordTest, PayloadWordsComeFromTheEntityWordsTheTableNames) {
  const std::vector<float> R = indexed_reals(48);
  struct Case {
    std::int32_t type;
    std::int32_t subtype;
    std::vector<std::int32_t> ints;
    std::int32_t opcode;
    std::vector<float> reals;
  };
  const Case cases[] = {
      {1, 1, {}, 1000, picked({0, 1})},
      {2, 1, {}, 1100, picked({2, 3, 5, 6})},
      {3, 1, {}, 2000, picked({2, 3, 5, 0, 1})},
      {32, 0, {1, 0, 0, 0, 0}, 6001, picked({3, 4, 5, 6, 0, 1})},
      {32, 0, {4, 0, 0, 0, 0}, 6004, picked({3, 4, 5, 6, 0, 1, 40})},
      {33, 0, {0, 0, 0}, 6250, picked({8, 9, 22, 0, 1, 3, 4, 5, 6, 7})},
      {34, 0, {0, 0, 0}, 4505, picked({3, 4, 5, 6, 7, 8, 0, 1})},
      {35, 0, {0, 0, 0, 0}, 6305, picked({3, 4, 5, 6, 21, 0, 1, 7})},
      // R0, R1, R3, R4, R14-R17, then R14 - R7, R15 - R8, R16 - R9, R17 - R10 (each 7).
      {36, 0, {0, 0, 0, 0}, 6110, {0.5f, 1.5f, 3.5f, 4.5f, 14.5f, 15.5f, 16.5f, 17.5f, 7, 7, 7, 7}},
      {37, 1, {0, 0}, 4000, picked({0, 1})},
      {40, 0, {3, 0, 0, 0, 0}, 6401, picked({3, 4, 5, 6, 0, 1})},
      {41, 0, {0, 0, 0}, 4600, picked({3, 4, 0, 1, 5, 6, 7})},
      {42, 0, {2, 0, 0, 0, 0}, 6500, picked({3, 4, 5, 6, 0, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::optional<ZovRecord> r = zov_record_of_entity(c.type, c.subtype, c.ints, R);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->opcode, c.opcode);
    EXPECT_EQ(r->reals, c.reals);
  }
}

TEST(ZovEntityRecordTest, CurvesAndStringsTakeTheirPointsAndCounts) {
  const std::vector<float> R = indexed_reals(64);
  // Spline subtype 1 of three points: the first two span records, then R5, R6.
  auto s = zov_record_of_entity(5, 1, std::vector<std::int32_t>{3}, R);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->opcode, 3010);
  EXPECT_EQ(s->points, (std::vector<std::array<float, 2>>{{10.5f, 11.5f}, {16.5f, 17.5f}, {5.5f, 6.5f}}));
  std::vector<std::uint32_t> tail;
  for (int k : {0, 1, 3, 4, 5, 6, 13, 14}) tail.push_back(bits(static_cast<float>(k) + 0.5f));
  EXPECT_EQ(s->tail, tail);
  // Other spline subtypes: the data as it stands.
  const std::vector<float> few = {1, 2};
  s = zov_record_of_entity(5, 2, std::vector<std::int32_t>{7, 8, 9}, few);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->opcode, 3015);
  EXPECT_EQ(s->ints, (std::vector<std::int32_t>{7, 8, 9}));
  EXPECT_EQ(s->tail, (std::vector<std::uint32_t>{bits(1), bits(2)}));
  // A 2-D string of subtype 2 with two points: points from R3, then R7-R10.
  s = zov_record_of_entity(8, 2, std::vector<std::int32_t>{2}, R);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->opcode, 3102);
  EXPECT_EQ(s->points, (std::vector<std::array<float, 2>>{{3.5f, 4.5f}, {5.5f, 6.5f}}));
  EXPECT_EQ(s->tail, (std::vector<std::uint32_t>{bits(7.5f), bits(8.5f), bits(9.5f), bits(10.5f)}));
  // A line/arc string of runs 1 and -1: 2 + 2 and 5 reals from R1.
  s = zov_record_of_entity(11, 1, std::vector<std::int32_t>{2, 1, -1}, R);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->opcode, 1500);
  EXPECT_EQ(s->ints, (std::vector<std::int32_t>{1, -1}));
  EXPECT_EQ(s->tail.size(), 9u);
  EXPECT_EQ(s->tail.front(), bits(1.5f));
  EXPECT_EQ(s->tail.back(), bits(9.5f));
  // Types with no record of their own here.
  for (std::int32_t type : {0, 4, 14, 38, 39}) EXPECT_FALSE(zov_record_of_entity(type, 0, {}, R)) << type;
  // A corrupt count that would pass the payload limit gives no record.
  EXPECT_FALSE(zov_record_of_entity(8, 0, std::vector<std::int32_t>{1 << 30}, R));
  EXPECT_FALSE(zov_record_of_entity(37, 1, std::vector<std::int32_t>{0, 1 << 30}, R));
}

}  // namespace
