// The CGM writer: whole metafiles in each encoding against files worked out
// by hand, the binary partitions, the character integers, the picture
// names, and metafiles that cannot be written whole.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/display/output_devices.h"
#include "engine/exec/byte_files.h"
#include "engine/store/saved_state.h"
#include "exchange/other/block_cgmout.h"
#include "exchange/other/block_cgmsta.h"
#include "exchange/other/cgm/cgm_element_reader.h"
#include "exchange/other/cgm/cgm_writer.h"
#include "tests/exchange/other/cgm_file_fixture.h"
#include "tests/support/cgm_decoder.h"

namespace {

using namespace std::string_literals;

class CgmWriter : public CgmFileFixture {
 protected:
  std::string clear_text_table() {
    std::string t = "   ColrTable 0\n";
    for (int k = 0; k < 16; ++k) {
      const std::uint32_t c = table_colour(k);
      char line[32];
      std::snprintf(line, sizeof line, "   %4u%4u%4u\n", c >> 16, (c >> 8) & 0xFF, c & 0xFF);
      t += line;
    }
    return t + "   ;\n";
  }
};

std::string word(int v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }

// The clear-text file of a line, a dot and a filled triangle, every line as
// the header list and the element forms give it.
TEST_F(CgmWriter, ClearTextGivesTheHeaderLinesAndOneLineAnElementPart) {
  const std::string got = write_metafile(CGM_CLEAR_TEXT, {
                                                             cgm_code(900),
                                                             cgm_code(10),
                                                             cgm_move(1.0f, 2.0f),
                                                             cgm_draw(3.0f, 2.0f),
                                                             cgm_move(4.0f, 4.0f),
                                                             cgm_code(902),
                                                             cgm_code(1000),
                                                             cgm_move(1.0f, 1.0f),
                                                             cgm_draw(2.0f, 1.0f),
                                                             cgm_draw(2.0f, 2.0f),
                                                             cgm_code(1002),
                                                         });
  const std::string expected =
      "BegMF \"PART1, sheet 2\";\n"
      " MFVersion 1;\n"
      " MFDesc \"Ostrel Software, Inc. Zovozi CGM Output\";\n"
      " MFElemList DrawingPlus;\n"
      " VDCType Integer;\n"
      " IntegerPrec -32767 32767;\n"
      " RealPrec -32767.0 32767.0 4;\n"
      " ColrPrec 255;\n"
      " ColrValueExt 0 0 0 255 255 255;\n"
      " BegPic \"12/28/2026 9:05 AM\";\n"
      "  VDCIntegerPrec -32767 32767;\n"
      "  ScaleMode Metric 0.0254;\n"
      "  VDCExt 0, 0, 8500, 11000;\n"
      "  BegPicBody;\n"
      "   IntStyle Solid;\n" +
      clear_text_table() +
      "   LineColr  1;\n"
      "   FillColr  1;\n"
      "   LineWidth 1.0;\n"
      "   Line\n"
      "       1000   2000\n"
      "       3000   2000\n"
      "   ;\n"
      "   Line\n"
      "       4000   4000\n"
      "       4000   4000\n"
      "   ;\n"
      "   LineColr  3;\n"
      "   FillColr  3;\n"
      "   PolygonSet\n"
      "       1000   1000 Invis\n"
      "       2000   1000 Invis\n"
      "       2000   2000 Invis\n"
      "       2000   2000 CloseInvis\n"
      "   ;\n"
      " EndPic;\n"
      "EndMF;\n";
  EXPECT_EQ(got, expected);
}

TEST_F(CgmWriter, ClearTextWidthsReadOneToEightWithOneDecimal) {
  for (int code = 10; code <= 80; code += 10) {
    const std::string got = write_metafile(CGM_CLEAR_TEXT, {cgm_code(code)});
    char line[32];
    std::snprintf(line, sizeof line, "   LineWidth %d.0;\n", code / 10);
    EXPECT_NE(got.find(line), std::string::npos) << code;
  }
}

TEST_F(CgmWriter, PictureNamesTellTheTimeOnATwelveHourClock) {
  const struct {
    std::int32_t hhmm;
    const char* name;
  } cases[] = {
      {905, "12/28/2026 9:05 AM"},   {1530, "12/28/2026 3:30 PM"},
      {10, "12/28/2026 12:10 AM"},   {1200, "12/28/2026 12:00 PM"},  // noon is afternoon
      {1159, "12/28/2026 11:59 AM"}, {2359, "12/28/2026 11:59 PM"},
  };
  for (const auto& c : cases) {
    set_test_clock_time(c.hhmm);
    const testsupport::CgmPictureData d = testsupport::decode_cgm_clear_text(write_metafile(CGM_CLEAR_TEXT, {}));
    EXPECT_EQ(d.picture_name, c.name) << c.hhmm;
  }
  // A single-digit month and day stand right-aligned in two columns.
  const std::int32_t january_fifth[2] = {5 + 1 * 32 + 2027 * 512, 1415};
  EXPECT_EQ(cgm_picture_name(january_fifth), " 1/ 5/2027 2:15 PM");
}

TEST_F(CgmWriter, BinaryHeaderHoldsTheFixedElementsInOrder) {
  const std::string got = write_metafile(CGM_BINARY, {});
  const std::string name = "PART1, sheet 2";  // 14 characters: a short form of 15 bytes, padded
  const std::string description = "Ostrel Software, Inc. Zovozi CGM Output";
  const std::string picture = "12/28/2026 9:05 AM";
  const std::uint32_t factor = std::bit_cast<std::uint32_t>(0.0254f);
  std::string expected = word(0x0020 + 15) + "\x0e"s + name + "\0"s;
  expected += "\x10\x22\x00\x01"s;
  expected += word(0x105F) + word(40) + "\x27"s + description;
  expected +=
      "\x11\x66\x00\x01\xFF\xFF\x00\x01"s
      "\x10\x62\x00\x00"s
      "\x10\x82\x00\x10"s
      "\x10\xA6\x00\x01\x00\x10\x00\x10"s
      "\x10\xE2\x00\x08"s
      "\x11\x46\x00\x00\x00\xFF\xFF\xFF"s;
  expected += word(0x0060 + 19) + "\x12"s + picture + "\0"s;
  expected +=
      "\x30\x22\x00\x10"s
      "\x20\x26\x00\x01"s +
      word(static_cast<int>(factor >> 16)) + word(static_cast<int>(factor & 0xFFFF));
  expected += "\x20\xC8\x00\x00\x00\x00"s + word(8500) + word(11000) + "\x00\x80"s;
  expected += "\x52\xC2\x00\x01"s;
  expected += "\x54\x5F\x00\x31\x00"s;
  for (int k = 0; k < 16; ++k) {
    const std::uint32_t c = table_colour(k);
    expected += {static_cast<char>(c >> 16), static_cast<char>((c >> 8) & 0xFF), static_cast<char>(c & 0xFF)};
  }
  expected += "\0"s;
  expected += "\x00\xA0\x00\x40"s;
  EXPECT_EQ(got, expected);
}

// The elements after the header, which ends with the padded colour table.
std::string binary_body(const std::string& file) {
  const std::size_t table = file.find("\x54\x5F\x00\x31"s);
  return table == std::string::npos ? std::string() : file.substr(table + 2 + 2 + 50);
}

TEST_F(CgmWriter, BinaryPolylineOfAHundredPointsIsTwoPartitionsOfOneElement) {
  std::vector<CgmCall> calls = {cgm_move(0.0f, 0.0f)};
  for (int k = 1; k < 100; ++k) calls.push_back(cgm_draw(0.125f * static_cast<float>(k), 0.5f));
  const std::string body = binary_body(write_metafile(CGM_BINARY, calls));
  ASSERT_GE(body.size(), 4u + 252u + 2u + 148u + 4u);
  EXPECT_EQ(body.substr(0, 4), word(0x403F) + word(0x8000 | 252));
  EXPECT_EQ(body.substr(4 + 252, 2), word(148));
  EXPECT_EQ(body.substr(4 + 252 + 2 + 148), "\x00\xA0\x00\x40"s);
  const testsupport::CgmPictureData d = testsupport::decode_cgm_binary(write_metafile(CGM_BINARY, calls));
  ASSERT_EQ(d.lines.size(), 1u) << d.error;
  EXPECT_EQ(d.lines[0].points.size(), 100u);
  EXPECT_EQ(d.lines[0].points[99], (testsupport::CgmPoint{99 * 125, 500}));
}

TEST_F(CgmWriter, BinaryMovesDrawsAndColoursAsTheElementFormsGiveThem) {
  const std::string point = word(1000) + word(2000);
  const struct {
    const char* what;
    std::vector<CgmCall> calls;
    std::string body;
  } cases[] = {
      {"a lone move before a colour is a dot",
       {cgm_move(1.0f, 2.0f), cgm_code(903)},
       word(0x4028) + point + point + "\x50\x81\x04\x00\x52\xE1\x04\x00"s},
      {"a move and a draw repeat no point",
       {cgm_move(1.0f, 2.0f), cgm_draw(3.0f, 2.0f)},
       word(0x4028) + point + word(3000) + word(2000)},
      {"a width closes the polyline",
       {cgm_move(1.0f, 2.0f), cgm_draw(3.0f, 2.0f), cgm_code(25)},
       word(0x4028) + point + word(3000) + word(2000) + "\x50\x64\x00\x02\x80\x00"s},
      {"a polygon set closes each boundary on its last point",
       {cgm_code(1000), cgm_move(1.0f, 2.0f), cgm_draw(3.0f, 2.0f), cgm_code(1002)},
       word(0x4100 + 18) + point + word(0) + word(3000) + word(2000) + word(0) + word(3000) + word(2000) + word(2)},
      {"negative coordinates are two's complement",
       {cgm_move(-1.0f, -0.001f), cgm_draw(0.0f, 0.0f)},
       word(0x4028) + "\xFC\x18\xFF\xFF"s + word(0) + word(0)},
  };
  for (const auto& c : cases) {
    const std::string body = binary_body(write_metafile(CGM_BINARY, c.calls));
    EXPECT_EQ(body, c.body + "\x00\xA0\x00\x40"s) << c.what;
  }
}

TEST_F(CgmWriter, CharacterIntegersTakeFourBitsThenFiveABytes) {
  EXPECT_EQ(encode_cgm_char_integer(1117), "\x61\x62\x5D");
  EXPECT_EQ(encode_cgm_char_integer(0), "\x40");
  EXPECT_EQ(encode_cgm_char_integer(15), "\x4F");
  EXPECT_EQ(encode_cgm_char_integer(16), "\x60\x50");
  EXPECT_EQ(encode_cgm_char_integer(-1), "\x51");
  // Each value read back by the element reader and by the test's decoder.
  for (std::int32_t v : {0, 15, 16, -1, 32767, -32767, 1117, 1664}) {
    const std::string bytes = encode_cgm_char_integer(v);
    CgmMemorySource source(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    CGMSTA.encoding = CGM_CHARACTER;
    CgmReading reading(source, {});
    std::int32_t back = 0;
    read_cgm_integer(back, 16);
    EXPECT_EQ(back, v);
    EXPECT_EQ(source.position(), static_cast<std::int64_t>(bytes.size())) << v;
    const std::string line = " " + bytes + encode_cgm_char_integer(0);
    const testsupport::CgmPictureData d = testsupport::decode_cgm_character("\x30\x20\x1bX\x1b\\"s + line + "0!");
    ASSERT_EQ(d.lines.size(), 1u) << v;
    EXPECT_EQ(d.lines[0].points[0].x, v);
  }
}

TEST_F(CgmWriter, CharacterHeaderAndElementsAsTheirBytes) {
  const std::string got =
      write_metafile(CGM_CHARACTER, {cgm_code(900), cgm_move(1.0f, 2.0f), cgm_draw(1.5f, 1.0f), cgm_code(20),
                                     cgm_code(1000), cgm_move(0.0f, 0.0f), cgm_draw(0.001f, 0.0f), cgm_code(1002)});
  std::string expected =
      "0 \x1b\\\x1bXPART1, sheet 2\x1b\\"s + "1 A" + "1!\x1bXOstrel Software, Inc. Zovozi CGM Output\x1b\\"s;
  expected +=
      "\x31\x2A\x1B\x58\x41\x1B\x5C"s
      "\x31\x22\x40"s
      "\x31\x23\x60\x50"s
      "\x31\x24\x60\x50\x70\x50\x70\x50\x41"s
      "\x31\x26\x48"s
      "\x31\x29\x40\x40\x40\x40\x7F\x7F\x7F\x7F"s;
  expected += "0\"\x1bX12/28/2026 9:05 AM\x1b\\"s;
  // Scaling mode metric, 0.0254 x 65536 = 1664 (0b11010000000): 0001 10100 00000.
  expected +=
      "\x33\x20\x60\x50"s
      "\x32\x20\x41\x61\x74\x40"s;
  expected += "\x32\x25\x40\x40"s + encode_cgm_char_integer(8500) + encode_cgm_char_integer(11000);
  expected +=
      "0#6!\x41"s
      "\x36\x30\x40\x40"s;
  for (int k = 0; k < 16; ++k) {
    const std::uint32_t c = table_colour(k);
    // r7 g7 b7 r6 g6 b6 ... in four groups of six bits.
    std::uint32_t bits = 0;
    for (int b = 7; b >= 0; --b)
      bits = (bits << 3) | (((c >> (16 + b)) & 1) << 2) | (((c >> (8 + b)) & 1) << 1) | ((c >> b) & 1);
    for (int g = 3; g >= 0; --g) expected += static_cast<char>(0x40 | ((bits >> (6 * g)) & 0x3F));
  }
  expected +=
      "5#\x41"
      "6\"\x41"s;  // line and fill colour 1
  expected += " " + encode_cgm_char_integer(1000) + encode_cgm_char_integer(2000);
  expected += encode_cgm_char_integer(500) + encode_cgm_char_integer(-1000);
  expected += "5\"" + encode_cgm_char_integer(2 * 65536);  // width 2.0
  expected += "'"s + "\x40\x40\x40"s + "\x41\x40\x40"s + "\x40\x40\x42"s;  // polygon set
  expected += "0$0!";
  EXPECT_EQ(got, expected);
  const testsupport::CgmPictureData d = testsupport::decode_cgm_character(got);
  EXPECT_TRUE(d.error.empty()) << d.error;
  ASSERT_EQ(d.lines.size(), 1u);
  EXPECT_EQ(d.lines[0].points, (std::vector<testsupport::CgmPoint>{{1000, 2000}, {1500, 1000}}));
  ASSERT_EQ(d.fills.size(), 1u);
  EXPECT_EQ(d.fills[0].boundaries[0].size(), 3u);
  EXPECT_EQ(d.vdc_extent, (std::array<std::int32_t, 4>{0, 0, 8500, 11000}));
}

TEST_F(CgmWriter, EveryEncodingDecodesToTheSameStrokes) {
  const std::vector<CgmCall> calls = {cgm_code(901),        cgm_move(0.25f, 0.25f), cgm_draw(2.0f, 0.25f),
                                      cgm_draw(2.0f, 3.0f), cgm_move(5.0f, 5.0f),   cgm_draw(6.5f, 7.25f)};
  const std::vector<std::vector<testsupport::CgmPoint>> strokes = {{{250, 250}, {2000, 250}, {2000, 3000}},
                                                                   {{5000, 5000}, {6500, 7250}}};
  for (std::int32_t encoding : {CGM_CHARACTER, CGM_BINARY, CGM_CLEAR_TEXT}) {
    const testsupport::CgmPictureData d = testsupport::decode_cgm(encoding, write_metafile(encoding, calls));
    EXPECT_TRUE(d.error.empty()) << encoding << ": " << d.error;
    EXPECT_EQ(d.metafile_name, "PART1, sheet 2") << encoding;
    ASSERT_EQ(d.lines.size(), strokes.size()) << encoding;
    for (std::size_t k = 0; k < strokes.size(); ++k) {
      EXPECT_EQ(d.lines[k].points, strokes[k]) << encoding;
      EXPECT_EQ(d.lines[k].colour, 2) << encoding;
    }
    ASSERT_EQ(d.colour_table.size(), 16u) << encoding;
    const std::uint32_t white = table_colour(1);
    EXPECT_EQ(d.colour_table[1], (std::array<std::int32_t, 3>{static_cast<std::int32_t>(white >> 16),
                                                              static_cast<std::int32_t>((white >> 8) & 0xFF),
                                                              static_cast<std::int32_t>(white & 0xFF)}));
  }
}

TEST_F(CgmWriter, AValueBeyondSixteenBitsIsRefusedNeverWrapped) {
  for (std::int32_t encoding : {CGM_CHARACTER, CGM_BINARY, CGM_CLEAR_TEXT}) {
    const std::string got = write_metafile(encoding, {cgm_move(1.0f, 1.0f), cgm_draw(32.768f, 1.0f)});
    EXPECT_EQ(cgm_write_end(), CgmWriteEnd::OUT_OF_RANGE) << encoding;
    // 32.768 inches would wrap to -32768 in the binary encoding.
    EXPECT_EQ(got.find(word(-32768 & 0xFFFF) + word(1000)), std::string::npos);
  }
  // The largest paper that fits is 32.767 inches; a larger one is refused at once.
  CMDSTA.move_point[1] = 32.267f;
  write_metafile(CGM_CLEAR_TEXT, {});
  EXPECT_EQ(cgm_write_end(), CgmWriteEnd::WRITTEN);
  CMDSTA.move_point[1] = 33.0f;
  EXPECT_EQ(write_metafile(CGM_CLEAR_TEXT, {cgm_move(1.0f, 1.0f)}), "");
  EXPECT_EQ(cgm_write_end(), CgmWriteEnd::OUT_OF_RANGE);
}

TEST_F(CgmWriter, AFileThatRefusesWritesEndsAsAFailedWrite) {
  const std::string path = (scratch() / "read_only.cgm").string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  std::int32_t status = 0;
  open_binary_file_read(path, CGMSTA.file, status);
  ASSERT_EQ(status, 0);
  CGMSTA.encoding = CGM_CLEAR_TEXT;
  float x = 0.0f, y = 0.0f;
  for (std::int32_t code : {100, 999}) write_cgm_element(x, y, code);
  close_binary_file(CGMSTA.file);
  CGMSTA.file = -1;
  EXPECT_EQ(cgm_write_end(), CgmWriteEnd::WRITE_FAILED);
}

// Elements that come outside a metafile, once with no file at all and once
// with a file opened but no begin, after a metafile written and ended:
// each is refused. The file gets no byte, the writer's state stays as it
// was, and the next metafile holds only its own elements.
TEST_F(CgmWriter, NothingIsWrittenWithoutABegin) {
  ASSERT_NE(write_metafile(CGM_CLEAR_TEXT, {cgm_move(1.0f, 1.0f), cgm_draw(2.0f, 1.0f)}), "");
  const std::vector<CgmCall> stray = {cgm_move(1.0f, 1.0f), cgm_draw(2.0f, 2.0f), cgm_code(10),   cgm_code(900),
                                      cgm_code(1000),       cgm_move(3.0f, 3.0f), cgm_code(1001), cgm_code(1002),
                                      cgm_move(4.0f, 4.0f), cgm_code(999)};
  const std::string path = (scratch() / "stray.cgm").string();
  for (const bool file : {false, true}) {
    SCOPED_TRACE(file ? "a file open" : "no file");
    CGMSTA.file = -1;
    std::int32_t status = 0;
    if (file) create_binary_file(path, CGMSTA.file, status);
    ASSERT_EQ(status, 0);
    CGMSTA.encoding = CGM_CLEAR_TEXT;
    const CgmoutBlock before = CGMOUT;
    for (CgmCall c : stray) write_cgm_element(c.x, c.y, c.code);
    if (file) close_binary_file(CGMSTA.file);
    CGMSTA.file = -1;
    if (file) {
      EXPECT_EQ(read_file_bytes(path), "");
    }
    EXPECT_EQ(CGMOUT.pending, before.pending);
    EXPECT_EQ(CGMOUT.line_open, before.line_open);
    EXPECT_EQ(CGMOUT.in_polygon, before.in_polygon);
    EXPECT_EQ(CGMOUT.last_x, before.last_x);
    EXPECT_EQ(CGMOUT.last_y, before.last_y);
    EXPECT_EQ(CGMOUT.pos, before.pos);
  }
  // A stray move left no point for the next metafile to repeat as a dot.
  const std::string next = write_metafile(CGM_CLEAR_TEXT, {});
  EXPECT_EQ(cgm_write_end(), CgmWriteEnd::WRITTEN);
  EXPECT_NE(next.find("  BegPicBody;\n"), std::string::npos) << next;
  EXPECT_EQ(next.find("Line"), std::string::npos) << next;
  EXPECT_EQ(next.find("PolygonSet"), std::string::npos) << next;
}

}  // namespace
