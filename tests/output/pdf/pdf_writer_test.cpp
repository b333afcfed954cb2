// The PDF writer: the file's objects, cross-reference table and stream
// length, and the content stream (read back through inflate) for strokes,
// dashes, fills, widths and colours.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/saved_state.h"
#include "output/page_choice.h"
#include "output/pdf/pdf_output.h"
#include "tests/support/run_program.h"

namespace {

using Lines = std::vector<std::string>;

// These lines head each content stream, so a file starts with width 0.24, round caps and round
// joins in force; the tests below list what is written after them.
const Lines SET_UP = {"0.24 w", "1.42 M", "1 J", "1 j"};

// One call of write_pdf_stroke. Code 3 moves and 2 draws, with x and y in inches, so 1.5 comes out
// as 108 points; the other codes used here change state or open and close fills.
struct Call {
  float x, y;
  std::int32_t code;
};

class PdfWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    CONREAL.real_params[0] = 1.0f;
    CMDSTA.units_scale = 1.0f;
    SYSMOD.decimal_separator = 1;  // the display's comma never reaches the file
    ICNTL.pen_line_widths = 0;
    plot_color_mode = 1;
  }
  void TearDown() override { SYSMOD.decimal_separator = 0; }

  // Writes a file of the calls between the begin and the finish.
  std::string write(const std::vector<Call>& calls, float width = 8.0f, float height = 10.5f) {
    const std::filesystem::path path = dir_.path() / "out.pdf";
    std::int32_t status = -1;
    open_pdf_output(path.string(), status);
    EXPECT_EQ(status, 0);
    std::int32_t begin = 100, finish = 999;
    write_pdf_stroke(width, height, begin);
    // c is a copy because the writer takes its arguments by reference and stores held coordinates
    // back into them, while calls is const.
    for (Call c : calls) write_pdf_stroke(c.x, c.y, c.code);
    float x = 0, y = 0;
    write_pdf_stroke(x, y, finish);
    close_pdf_output(status);
    EXPECT_EQ(status, 0);
    return testsupport::read_file(path);
  }

  // The content stream's lines, inflated, without the set-up lines.
  static Lines content(const std::string& file) {
    const std::size_t from = file.find("stream\r\n") + 8;
    const std::size_t to = file.find("endstream");
    std::string packed = file.substr(from, to - from);
    std::string out(1 << 16, '\0');
    // uncompress takes the buffer's room in size and leaves the unpacked length there. A stream
    // that unpacks to more than 65536 bytes would not return Z_OK.
    uLongf size = out.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                         packed.size()),
              Z_OK);
    out.resize(size);
    Lines lines;
    std::size_t at = 0;
    for (std::size_t cr = out.find('\r'); cr != std::string::npos; cr = out.find('\r', at)) {
      lines.push_back(out.substr(at, cr - at));
      at = cr + 1;
    }
    EXPECT_EQ(at, out.size());  // every line ends with a carriage return
    EXPECT_TRUE(std::equal(SET_UP.begin(), SET_UP.end(), lines.begin()));
    return Lines(lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), SET_UP.size())), lines.end());
  }

  testsupport::TempDir dir_;
};

TEST_F(PdfWriter, EmptyPageIsAWholeFileWithCorrectOffsetsAndLength) {
  const std::string f = write({});
  EXPECT_EQ(f.rfind("%PDF-1.2\r1 0 obj\r<<\r/Type /Catalog\r", 0), 0u);
  // The page of 8 by 10.5 inches is 576 by 756 points at 72 to the inch.
  EXPECT_NE(f.find("/MediaBox [ 0 0 576 756 ]\r"), std::string::npos);
  EXPECT_EQ(content(f), (Lines{"S"}));
  // Object 5 holds the stream's length: the bytes from the line after
  // "stream" up to "endstream".
  const std::size_t body = f.find("stream\r\n") + 8;
  const std::size_t length = f.find("endstream") - body;
  const std::size_t five = f.find("5 0 obj\r");
  ASSERT_NE(five, std::string::npos);
  EXPECT_EQ(f.substr(five + 8, f.find('\r', five + 8) - five - 8), std::to_string(length));
  // The table: six entries of 20 bytes, each offset at its object.
  const std::size_t xref = f.find("xref\r0 6\r");
  ASSERT_NE(xref, std::string::npos);
  std::size_t at = xref + 9;
  // Entry 0 heads the list of free objects. An entry's 20 bytes are 10 digits, a blank, 5 digits,
  // a blank, the letter and the two line-end characters, so entry k starts 20 k bytes further on.
  EXPECT_EQ(f.substr(at, 20), "0000000000 65535 f\r\n");
  for (int k = 1; k <= 5; ++k) {
    const std::string entry = f.substr(at + 20 * static_cast<std::size_t>(k), 20);
    EXPECT_EQ(entry.substr(10), " 00000 n\r\n");
    const std::size_t offset = std::stoul(entry.substr(0, 10));
    EXPECT_EQ(f.substr(offset, 8), std::to_string(k) + " 0 obj\r") << k;
  }
  const std::size_t start = f.find("startxref\r");
  EXPECT_EQ(f.substr(start + 10, f.find('\r', start + 10) - start - 10), std::to_string(xref));
  EXPECT_TRUE(f.ends_with("%%EOF\r"));
}

TEST_F(PdfWriter, ContentStreamTable) {
  // An open path is painted before the dash changes: code 160 first writes S and then [] 0 d,
  // because a PDF path is stroked with the dash in force when S is reached. Code 150 comes with no
  // path open and so writes no S.
  struct Case {
    const char* what;
    std::vector<Call> calls;
    // The last S comes from the finish, with or without an open path. Drawing back to the start
    // writes that segment and then s, which closes and strokes, so the next move needs no S before
    // it. A move to the point already reached writes nothing and the path goes on.
    Lines lines;
  } cases[] = {
      {"open line", {{1, 1, 3}, {2, 1.5f, 2}}, {"72. 72. m", "144. 108. l", "S"}},
      {"closed outline, then a new path",
       {{1, 1, 3}, {2, 1, 2}, {1, 1, 2}, {3, 3, 3}},
       {"72. 72. m", "144. 72. l", "72. 72. l", "s", "216. 216. m", "S"}},
      {"move to the current point inside a path",
       {{1, 1, 3}, {2, 1, 2}, {2, 1, 3}, {2, 2, 2}},
       {"72. 72. m", "144. 72. l", "144. 144. l", "S"}},
      {"dashed line, then solid again",
       {{0, 0, 150}, {0, 0, 3}, {1, 0, 2}, {0, 0, 160}, {1, 1, 3}, {2, 1, 2}},
       {"[10 5] 0 d", "0. 0. m", "72. 0. l", "S", "[] 0 d", "72. 72. m", "144. 72. l", "S"}},
      {"polygon of two boundaries",
       {{0, 0, 1000}, {0, 0, 3}, {1, 0, 2}, {1, 1, 2}, {0, 0, 1001}, {0.25f, 0.25f, 3}, {0.5f, 0.25f, 2}, {0, 0, 1002}},
       {"0. 0. m", "72. 0. l", "72. 72. l", "18. 18. m", "36. 18. l", "f*", "S"}},
      {"fill mode",
       {{0, 0, 170}, {1, 1, 3}, {2, 1, 2}, {2, 2, 2}, {0, 0, 180}},
       {"72. 72. m", "144. 72. l", "144. 144. l", "f", "S"}},
      {"raster weights always write their width",
       {{0, 0, 30}, {0, 0, 30}, {0, 0, 10}},
       {"1.8 w", "1.8 w", "0.24 w", "S"}},
      {"pen width", {{0, 0, 801}, {0, 0, 801}}, {"0.072 w", "S"}},
      {"negative points are held at zero", {{-1, 2, 3}, {1, -3, 2}}, {"0. 144. m", "72. 0. l", "S"}},
      {"colours",
       {{0, 0, 900}, {0, 0, 904}, {0, 0, 907}},
       {"0. G", "0. g", "1. 0. 1. RG", "1. 0. 1. rg", "1. 0.706 0. RG", "1. 0.706 0. rg", "S"}},
  };
  // Codes 1000, 1001 and 1002 put both boundaries in one path filled by a single f*, the even-odd
  // rule, which leaves a boundary inside another unfilled. Code 801 given twice writes one width,
  // 0.072 points or 0.001 inch. A colour gives two lines, upper case for strokes and lower case
  // for fills.
  for (const Case& c : cases) EXPECT_EQ(content(write(c.calls)), c.lines) << c.what;
}

TEST_F(PdfWriter, DecimalWeightsFollowParityAndSkipTheWidthInForce) {
  SYSMOD.decimal_weights[1] = 0.02f;  // weights 10 and 11: 1.44 points
  ENTHDR.weight = 10;
  const std::vector<Call> calls = {{0, 0, 15}, {0, 0, 15}};
  // The even weight 10 brings butt caps, 0 J; the odd 11 below leaves the round caps of the
  // set-up. The second code 15 finds 1.44 in force and writes nothing.
  EXPECT_EQ(content(write(calls)), (Lines{"0 J", "1.44 w", "S"}));
  // The next file starts with round caps again.
  EXPECT_EQ(content(write(calls)), (Lines{"0 J", "1.44 w", "S"}));
  ENTHDR.weight = 11;
  EXPECT_EQ(content(write(calls)), (Lines{"1.44 w", "S"}));
}

TEST_F(PdfWriter, BlackAndWhiteWritesNoColour) {
  plot_color_mode = 2;
  EXPECT_EQ(content(write({{0, 0, 904}})), (Lines{"S"}));
}

TEST_F(PdfWriter, CallersPointsAreHeldAtZeroToo) {
  const std::filesystem::path path = dir_.path() / "p.pdf";
  std::int32_t status = -1;
  open_pdf_output(path.string(), status);
  float w = 8, h = 10.5f, x = -1, y = -2;
  std::int32_t begin = 100, move = 3, finish = 999;
  write_pdf_stroke(w, h, begin);
  write_pdf_stroke(x, y, move);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  write_pdf_stroke(x, y, finish);
  close_pdf_output(status);
}

TEST_F(PdfWriter, FileThatCannotBeMadeReportsIt) {
  std::int32_t status = 0;
  open_pdf_output((dir_.path() / "no" / "such" / "x.pdf").string(), status);
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "no"));
  std::int32_t closed = 7;
  close_pdf_output(closed);
  EXPECT_EQ(closed, 7);  // nothing was open
}

}  // namespace

namespace {

TEST(PdfPenWidths, DefaultsFileIsReadUpToItsFirstBadLine) {
  // Each case starts from 0.001, 0.002 and 0.003, so a width not reached keeps its old value. The
  // pen number takes the first two columns and the width may start right after them: " 10.004" is
  // pen 1 with 0.004, not 10.004.
  struct Case {
    const char* what;
    std::string text;
    std::int32_t taken;
    float first, third;
  } cases[] = {
      {"three pens", "PDF pen widths\n 1 0.005\n 2 0.010\n 3               0.020\n", 3, 0.005f, 0.020f},
      {"carriage returns", "head\r\n 10.004\r\n 20.006\r\n 30.008\r\n", 3, 0.004f, 0.008f},
      {"stops at a word", "head\n 1 0.005\n 2 thick\n 3 0.020\n", 1, 0.005f, 0.003f},
      {"stops at a width not above 0", "head\n 1 0.005\n 2 0.010\n 3 -1\n", 2, 0.005f, 0.003f},
      {"heading only", "head\n", 0, 0.001f, 0.003f},
      {"empty", "", 0, 0.001f, 0.003f},
  };
  for (const Case& c : cases) {
    float widths[16] = {0.001f, 0.002f, 0.003f};
    EXPECT_EQ(read_pdf_pen_widths(c.text, widths), c.taken) << c.what;
    EXPECT_FLOAT_EQ(widths[0], c.first) << c.what;
    EXPECT_FLOAT_EQ(widths[2], c.third) << c.what;
  }
  // Never more than 16 pens.
  std::string many = "head\n";
  for (int k = 1; k <= 20; ++k) many += " 1 0.5\n";
  float widths[16] = {};
  // All twenty lines name pen 1, so the limit counts lines taken, not pen numbers; a seventeenth
  // width would have no place in the array.
  EXPECT_EQ(read_pdf_pen_widths(many, widths), 16);
}

}  // namespace
