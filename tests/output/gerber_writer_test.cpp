// The Gerber writer: coordinate fields, aperture selects from the aperture
// file, arcs, and the 72-character lines.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/construct/block_conreal.h"
#include "engine/display/arc_strokes.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/store/block_strids.h"
#include "engine/store/saved_state.h"
#include "output/block_gbrfmt.h"
#include "output/block_pltmod.h"
#include "output/gerber/gerber_writer.h"
#include "output/plot/plot_routine.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// Mode 0 pads with zeros to the width, mode 1 drops the leading zeros and mode 2 the trailing
// ones. In mode 2, 12500 is first padded to 012500 and then cut to 0125, so the leading zero must
// stay for the reader to place the digits. The minus sign comes on top of the width, and a zero
// value keeps one digit in modes 1 and 2.
TEST(GerberCoordinate, FieldsByZeroMode) {
  struct Case {
    std::int32_t value, width, mode;
    const char* text;
  } cases[] = {
      {12500, 6, 0, "012500"},
      {-5000, 6, 0, "-005000"},
      {0, 6, 0, "000000"},
      {12500, 6, 1, "12500"},
      {0, 6, 1, "0"},
      {-12500, 6, 1, "-12500"},
      {12500, 6, 2, "0125"},
      {12345, 6, 2, "012345"},
      {0, 6, 2, "0"},
      {-12500, 6, 2, "-0125"},
      // A value wider than its field keeps every digit instead of running over it.
      {1234567, 6, 0, "1234567"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(format_gerber_coordinate(c.value, c.width, c.mode), c.text) << c.value << " mode " << c.mode;
}

// The current directory is a fresh temporary one because aperture files are looked up by bare
// name. The writer, the format and the pen sizes are global state, so a test that changes more
// than SetUp sets has to put it back itself.
class GerberWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(dir_.path());
    path_ = dir_.path() / "out.gbr";
    std::int32_t status = -1;
    create_binary_file(path_.string(), STRIDS.output_stream, status);
    ASSERT_EQ(status, 0);
    GBRFMT.integer_digits = 2;
    GBRFMT.decimal_digits = 4;
    GBRFMT.scale = 10000;
    GBRFMT.zero_mode = 1;
    ICNTL.file_name_style = 0;
    CONREAL.real_params[0] = 1.0f;
    CMDSTA.units_scale = 1.0f;
    CMDSTA.pi = 3.1415927f;
    // Pen 1 gets a size of its own, so a select for pen 1 (code 10) can be told from one for pen 2
    // (code 20).
    for (int k = 0; k < 10; ++k) PLTMOD.pen_sizes[k] = 0.005f;
    PLTMOD.pen_sizes[0] = 0.01f;
    reset_gerber_writer();
  }
  // The reset drops the writer's state before the next test. The old directory comes back here
  // because dir_ is destroyed only after TearDown, and the process must not be left standing in a
  // removed directory.
  void TearDown() override {
    close_binary_file(STRIDS.output_stream);
    STRIDS.output_stream = -1;
    reset_gerber_writer();
    fs::current_path(previous_);
  }
  // Two heading lines come before the entries. The stream is a temporary, so the file is complete
  // and closed when this returns. Calling it after SetUp's reset works because the table is read
  // at a later select, not by the reset.
  void apertures(const std::string& name, const std::string& lines) {
    std::ofstream(dir_.path() / name) << "Aperture list\nseq D size shape\n" << lines;
  }
  // The writer takes its arguments by reference and may change them. These by-value parameters let
  // tests pass literals and drop whatever is written back.
  void call(float x, float y, std::int32_t code) { write_gerber_stroke(x, y, code); }
  // Shows just what has reached the file, so tests send PEN_RESET or 999 before they compare.
  std::string text() const { return testsupport::read_file(path_); }

  testsupport::TempDir dir_;
  fs::path previous_, path_;
};

TEST_F(GerberWriterTest, PenChangeMoveAndDraw) {
  apertures("gerber_apertures", "1 10 0.005 0\n2 11 0.01 0\n");
  call(0, 0, 10);  // pen 1: 0.01 wide
  call(1.0f, 2.0f, PEN_MOVE);
  call(1.5f, 2.0f, PEN_DRAW);
  call(0, 0, PEN_RESET);
  EXPECT_EQ(text(), "G54D11*G01X10000Y20000D02*G01X15000Y20000D01*\n");
}

TEST_F(GerberWriterTest, ApertureSelects) {
  struct Case {
    const char* what;
    std::string file;  // "" none
    std::string lines;
    std::int32_t style;
    const char* selects;
  } cases[] = {
      {"an empty table gives D10", "", "", 0, "G54D10*"},
      {"the long name", "gerber_apertures", "1 12 0.01 0\n", 0, "G54D12*"},
      {"the short name", "gerber.ap", "1 13 0.01 0\n", 2, "G54D13*"},
      {"the medium name", "gerber_ap", "1 14 0.01,1\n", 1, "G54D14*"},
      {"another style's file is not read", "gerber.ap", "1 13 0.01 0\n", 0, "G54D10*"},
      {"the first of two matching sizes", "gerber_apertures", "1 15 0.01005 0\n2 16 0.01 0\n", 0, "G54D15*"},
      {"a bad line ends the table", "gerber_apertures", "1 17 0.5 0\nbad line\n2 18 0.01 0\n", 0, "G54D10*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three names go, or a file left by an earlier case could be found under a later case's
    // style.
    for (const char* n : {"gerber_apertures", "gerber.ap", "gerber_ap"}) fs::remove(dir_.path() / n);
    if (!c.file.empty()) apertures(c.file, c.lines);
    ICNTL.file_name_style = c.style;
    // Forgets the table and the current aperture; otherwise a case that expects the same D code as
    // the one before would see no select at all.
    reset_gerber_writer();
    const std::size_t before = text().size();
    call(0, 0, 10);
    call(0, 0, PEN_RESET);
    EXPECT_EQ(text().substr(before), std::string(c.selects) + "\n");
  }
}

TEST_F(GerberWriterTest, TheTableHoldsAtMost256Apertures) {
  std::string lines;
  // Row k has D code k + 9 and size k.5, so row 256 is D265 with size 256.5.
  for (int k = 1; k <= 300; ++k)
    lines += std::to_string(k) + " " + std::to_string(k + 9) + " " + std::to_string(k) + ".5 0\n";
  apertures("gerber_apertures", lines);
  EXPECT_EQ(read_gerber_aperture_file("gerber_apertures").size(), 256u);
  // Size 256.5 is the last entry kept, 257.5 is beyond it.
  PLTMOD.pen_sizes[0] = 256.5f;
  call(0, 0, 10);
  PLTMOD.pen_sizes[0] = 257.5f;
  call(0, 0, 10);
  call(0, 0, PEN_RESET);
  EXPECT_EQ(text(), "G54D265*G54D10*\n");
}

TEST_F(GerberWriterTest, OneSelectForTheSameSizeUntilTheEndOfTheFile) {
  // The second call repeats the size and writes nothing. Code 999 ends the file and forgets the
  // aperture, so the next call selects D10 again.
  call(0, 0, 10);
  call(0, 0, 10);
  call(0, 0, 999);
  call(0, 0, 10);
  call(0, 0, PEN_RESET);
  EXPECT_EQ(text(), "G54D10*XYD02M02*\nG54D10*\n");
}

// Kept deviation: the size of the aperture chosen is handed back.
TEST_F(GerberWriterTest, ASelectBySizeLearnsTheSizeOfItsAperture) {
  apertures("gerber_apertures", "1 20 0.02 0\n");
  float size = 0.02005f, unused = 0.0f;
  std::int32_t code = 90;
  // Code 90 takes a width in x. 0.02005 is close enough to match the 0.02 entry, and the variable
  // then holds the entry's exact size.
  write_gerber_stroke(size, unused, code);
  EXPECT_EQ(size, 0.02f);
}

TEST_F(GerberWriterTest, LinesEndAtTheLastBlockEndWithin72Characters) {
  GBRFMT.zero_mode = 0;  // every coordinate 6 digits: a move is 21 characters
  for (int k = 0; k < 4; ++k) call(1.0f, 1.0f, PEN_MOVE);
  call(0, 0, PEN_RESET);
  // The fourth move brings 84 characters: the first three blocks (63) are
  // a line, never a line that ends inside the fourth one's number.
  const std::string move = "G01X010000Y010000D02*";
  EXPECT_EQ(text(), move + move + move + "\n" + move + "\n");
}

// The result is how many characters of the pending text form the next line, and 0 means wait for
// more. Four blocks of 21 make 84, so three of them (63) go out. A block that is itself too long
// goes out whole, 81 characters here, rather than being cut.
TEST_F(GerberWriterTest, ALineLengthNeverEndsInsideABlock) {
  const std::string twenty(20, 'X');
  const std::string long_block = std::string(80, '1') + "*";
  const struct {
    const char* what;
    std::string pending;
    std::size_t length;
  } cases[] = {
      {"fewer than 72", std::string(70, '1') + "*", 0},
      {"blocks within 72", twenty + "*" + twenty + "*" + twenty + "*" + twenty + "*", 63},
      {"a block ending at 72", std::string(71, '1') + "*" + "G01*", 72},
      {"one block longer than a line", long_block + "G01*", 81},
      {"no block ended yet", std::string(90, '1'), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(gerber_line_length(c.pending), c.length) << c.what;
}

TEST_F(GerberWriterTest, EveryKindOfCallGivesTheRecordedBytes) {
  apertures("gerber_apertures", "1 10 0.005 0\n2 11 0.01 0\n3 12 0.02 0\n4 13 0.05 0\n");
  // SetUp does not set the upper pens, so their sizes are saved here and put back after the calls.
  // Code 800 uses the first of them and code 870 the eighth.
  const float upper_before[2] = {PLTMOD.upper_pen_sizes[0], PLTMOD.upper_pen_sizes[7]};
  PLTMOD.upper_pen_sizes[0] = 0.02f;
  PLTMOD.upper_pen_sizes[7] = 0.05f;
  const struct {
    float x, y;
    std::int32_t code;
  } calls[] = {
      {0, 0, 10},  // pen 1
      {0.25f, 0.5f, PEN_MOVE},
      {1.125f, 0.5f, PEN_DRAW},
      {1.125f, -0.75f, PEN_DRAW},
      {0, 0, 20},  // pen 2: 0.005 wide
      {0, 0, 800},  // pen 9
      {2, 2, PEN_MOVE},
      {2.5f, 2, PEN_DRAW},
      {0.05f, 0, 90},  // a fill width by size
      {0.0123f, 0, 100},  // a size no aperture has: D10
      {0.0001f, 0.0001f, PEN_MOVE},
      {-1.5f, 3.25f, PEN_DRAW},
      {1, 1, 300},  // an arc about (1, 1) of radius 0.5, a quarter
      {0.5f, 0, PEN_DRAW},
      {0.0f, 1.5707964f, 399},
      {0, 0, 870},  // pen 16
      {3, 3, 300},  // a full circle of radius 0.25
      {0.25f, 0, PEN_DRAW},
      {0.0f, 6.2831855f, 399},
      {0, 0, PEN_RESET},
      {4, 4, PEN_MOVE},
      {0, 0, 999},
      {0, 0, 10},  // a new file selects again
      {5, 5, PEN_MOVE},
      {0, 0, 999},
  };
  for (const auto& c : calls) call(c.x, c.y, c.code);
  PLTMOD.upper_pen_sizes[0] = upper_before[0];
  PLTMOD.upper_pen_sizes[7] = upper_before[1];
  const std::string written = text();
  EXPECT_EQ(written, testsupport::read_file(fs::path(testsupport::test_data_dir()) / "gerber" / "every_kind.gbr"));
  // Kept for a look (and to record the file again when the change is meant).
  if (HasFailure()) testsupport::write_file(fs::path(testsupport::artifacts_dir()) / "every_kind.gbr", written);
}

TEST_F(GerberWriterTest, AFileLongerThanTheOutputBufferReachesItWholeAndInOrder) {
  // No aperture file: D10. Whole units of 10,000 output units, leading
  // zeros removed; every block shorter than a line.
  call(0, 0, 10);
  std::string blocks = "G54D10*";
  for (int k = 0; k < 10000; ++k) {
    const bool move = k % 3 == 0;
    call(static_cast<float>(k % 50), static_cast<float>(k % 7), move ? PEN_MOVE : PEN_DRAW);
    blocks +=
        "G01X" + std::to_string(10000 * (k % 50)) + "Y" + std::to_string(10000 * (k % 7)) + (move ? "D02*" : "D01*");
  }
  call(0, 0, 999);
  // Each line holds whole blocks, the last of them ending within 72
  // characters, and all lines together are the blocks in order.
  const std::string written = text();
  std::string joined;
  // Walks the text newline by newline; the view into it stays valid because the string is not
  // changed.
  for (std::size_t at = 0, end = written.find('\n'); end != std::string::npos;
       at = end + 1, end = written.find('\n', at)) {
    const std::string_view line = std::string_view(written).substr(at, end - at);
    ASSERT_EQ(line.back(), '*') << at;
    joined += line;
    // The last line is exempt from the length limit.
    if (end + 1 < written.size()) {
      EXPECT_LE(line.size(), GERBER_LINE_CHARS) << at;
    }
  }
  // Makes sure that more than 131072 bytes were written.
  ASSERT_GT(written.size(), std::size_t{2} << 16);
  EXPECT_EQ(joined, blocks + "XYD02M02*");
}

TEST_F(GerberWriterTest, AWriteThatFailsIsReportedByTheFlushTheFileEndOrTheFullBuffer) {
  close_binary_file(STRIDS.output_stream);
  // This device opens normally but fails writes with a full-disk error.
  STRIDS.output_stream = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(STRIDS.output_stream, 0);
  struct Case {
    const char* what;
    std::int32_t end;  // the last code sent; 0 for flush_gerber_output
    int moves;
  } cases[] = {{"a flush", PEN_RESET, 1},
               {"the end of the file", 999, 1},
               {"the writer's flush", 0, 4},
               {"a buffer full", PEN_MOVE, 10000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The flag is global and stays set after a failure, so it is cleared for each case.
    plot_output_failed = 0;
    // A move is 19 characters here, so the four moves of the flush case make 76, enough for a line
    // of 57. The full-buffer case stops at the first failure.
    for (int k = 0; k < c.moves && plot_output_failed == 0; ++k) call(1.0f, 1.0f, PEN_MOVE);
    if (c.end == 0)
      flush_gerber_output();
    else
      call(0, 0, c.end);
    EXPECT_EQ(plot_output_failed, 1);
  }
  // Neither the failed output nor the flag may carry over into the next test.
  reset_gerber_writer();
  plot_output_failed = 0;
}

TEST_F(GerberWriterTest, ArcsCounterClockwiseInMultiQuadrantMode) {
  struct Case {
    const char* what;
    float a1, a2;
    const char* text;
  } cases[] = {
      {"a quarter lands on the axes", 0.0f, 1.5707964f, "G01X20000Y10000D02*G75*G03X10000Y20000I-10000J0D01*G74*"},
      {"a full circle starts and ends at one point", 0.0f, 6.2831855f,
       "G01X20000Y10000D02*G75*G03X20000Y10000I-10000J0D01*G74*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = text().size();
    call(1.0f, 1.0f, 300);  // centre
    call(1.0f, 1.0f, PEN_DRAW);  // radius 1 while the arc is pending
    call(c.a1, c.a2, 399);
    call(0, 0, PEN_RESET);
    EXPECT_EQ(text().substr(before), std::string(c.text) + "\n");
  }
}

}  // namespace
