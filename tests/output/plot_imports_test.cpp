// The PCL5 job's header for each paper, the HP-GL/PCL5 and Gerber readers
// over small hand-written inputs, the aperture lists, and round trips of our
// own HP-GL/2 and Gerber output through the readers.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/store/block_strids.h"
#include "engine/store/saved_state.h"
#include "output/block_gbrfmt.h"
#include "output/block_pltmod.h"
#include "output/gerber/gerber_writer.h"
#include "output/import/gerber_reader.h"
#include "output/import/hpgl_reader.h"
#include "output/plot/pcl5_command.h"
#include "output/plot/plot_routine.h"
#include "tests/output/gerber_setup.h"
#include "tests/support/run_program.h"

namespace {

// Single precision on purpose: the readers store floats, so a product such as 2 * PI has to be the
// same float for the exact comparisons of whole circles below.
constexpr float PI = std::numbers::pi_v<float>;

// ---- The PCL5 job header ----

std::string header_of(std::int32_t choice, std::int32_t copies) {
  // EXPECT does not stop the helper, so a refused choice goes on with a zero-filled paper and
  // gives a header of zeros. The copies pass through pcl_copies_kept first, and the limit of 99 is
  // applied there before the header is built.
  PclPaper p{};
  EXPECT_TRUE(pcl_paper_choice(choice, p));
  return pcl_job_header(p.size_code, p.orientation, p.frame_width, p.frame_height, pcl_copies_kept(copies),
                        pcl_default_line_widths[0]);
}

// The frame numbers are 720 to the inch, so choice 7 with 5040 by 7920 is 7 by 11 inches. Only the
// presence of the parts is checked, not their order. The newline at the end of each part pins the
// whole command, so "&l2A" cannot be met by a longer one.
TEST(Pcl5Header, EachPaperChoiceSendsItsSizeOrientationAndFrame) {
  const std::string e = "\x1b";
  struct Case {
    std::int32_t choice;
    std::vector<std::string> parts;
  } cases[] = {
      // 10 x 8 inches landscape: 7200 x 5760 decipoints, the letter-landscape offsets.
      {2, {e + "&l2A\n", e + "&l1O\n", e + "*c7200X\n", e + "*c5760Y\n", e + "*p90X\n", e + "*p0Y\n"}},
      {1, {e + "&l2A\n", e + "&l0O\n", e + "*c5760X\n", e + "*c7200Y\n", e + "*p0X\n", e + "*p50Y\n"}},
      {3, {e + "&l3A\n", e + "*c9360Y\n"}},
      {5, {e + "&l1A\n", e + "*c4320X\n"}},
      {7, {e + "&l26A\n", e + "*c5040X\n", e + "*c7920Y\n"}},
      // 11 x 17 is the page size table's 6 (kept deviation: "&l6A", which
      // printers take, not "&l17A"); the area is 10 x 16 inches.
      {9, {e + "&l6A\n", e + "*c7200X\n", e + "*c11520Y\n"}},
      {10, {e + "&l6A\n", e + "&l1O\n", e + "*c11520X\n"}},
  };
  for (const Case& c : cases) {
    const std::string h = header_of(c.choice, 1);
    for (const std::string& part : c.parts) EXPECT_NE(h.find(part), std::string::npos) << c.choice << " " << part;
  }
}

// The limit is checked twice, on the function alone and in the finished header. The header check
// goes through header_of, which calls the same function, so it also shows that the count kept is
// the one sent.
TEST(Pcl5Header, CopiesAboveNinetyNineComeBackAsNinetyNine) {
  EXPECT_EQ(pcl_copies_kept(150), 99);
  EXPECT_EQ(pcl_copies_kept(7), 7);
  EXPECT_NE(header_of(1, 150).find("\x1b&l99X\n"), std::string::npos);
}

// The widths step by 0.25 from 0.125, so entry 7 is 0.125 + 1.75 = 1.875. The value 0.125 is exact
// in binary and so a true tie at two decimals: the job must carry 0.13, where a formatter that
// rounds ties to even would write 0.12.
TEST(Pcl5Header, TheOfferedLineWidthsRunFromAnEighthToOneAndSevenEighthsMillimetres) {
  for (int k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(pcl_default_line_widths[k], 0.125f + 0.25f * static_cast<float>(k));
  // The job starts with the first width, rounded to two decimals.
  EXPECT_NE(header_of(1, 1).find("PW0.13;\n"), std::string::npos);
  PclPaper p{};
  // Paper choices count from 1. Zero and 11 lie just outside the choices used above and must be
  // refused through the return value.
  EXPECT_FALSE(pcl_paper_choice(11, p));
  EXPECT_FALSE(pcl_paper_choice(0, p));
}

// ---- HP-GL ----

struct Collected {
  std::vector<ImportedEntity> made;
  // The returned function keeps a pointer to this object, so the Collected must outlive the reader
  // it is handed to and must not be moved meanwhile. Each entity is copied into the list, and the
  // return value is its position counted from 1.
  ImportedEntitySink sink() {
    return [this](const ImportedEntity& e) {
      made.push_back(e);
      return static_cast<std::int32_t>(made.size());
    };
  }
};

// Feeds the text a character at a time, as a stream would arrive, so commands are put together
// across calls. Without finish() a run that no later command ends would be missing from the
// result.
std::vector<ImportedEntity> read_hpgl(std::string_view text, HpglTextSettings settings = {}) {
  Collected c;
  HpglReader r(c.sink(), 0, 0, settings);
  for (char ch : text) r.take_byte(ch);
  r.finish();
  return c.made;
}

TEST(HpglReader, InstructionsGiveTheEntitiesOfTheirTable) {
  // Type 2 is a line of two points, 8 a string of three or more, 3 an arc or circle and 37 a
  // label. Filling a polygon gives the pair 14 and 39. The order of EP and FP matters: an edge
  // asked for before the fill gives its own 8, one asked for after it gives nothing.
  struct Case {
    const char* what;
    std::string input;
    std::vector<std::int32_t> types;  // of the entities, in order
  } cases[] = {
      {"a pen-down run of three points", "PU0,0;PD1016,0,1016,1016;PU;", {8}},
      {"a run of two points", "PU0,0;PD1016,0;PU;", {2}},
      {"a label up to ETX", "LBHello\x03;", {37}},
      {"a label is not carried past its command", "LBHello;World\x03;", {}},
      {"a polygon filled, its edge not drawn again", "PM0;PU0,0;PD1016,0,1016,1016,0,0;PM2;FP;EP;", {14, 39}},
      {"a polygon edged before it is filled", "PM0;PU0,0;PD1016,0,1016,1016,0,0;PM2;EP;FP;", {8, 14, 39}},
      // Two-point outlines edged, as tick marks are: a line each, whether
      // PM2 comes before or after the pen-up that ends the outline.
      {"a two-point outline closed by PM2, then edged", "IN;PA0,0;PM0;PD;PA1016,0;PM2;PU;EP;", {2}},
      {"a two-point outline ended by PU, then edged", "PA0,0;PM0;PD;PA1016,0;PU;PM2;EP;", {2}},
      {"a circle", "PU1016,1016;CI508;", {3}},
      {"an arc", "PU1016,0;AA0,0,90;", {3}},
      {"unknown instructions are skipped", "IN;XX1,2,3;ZZ;", {}},
      {"a pen change keeps the pen-up position", "PU0,0;SP2;PD1016,0;PU;", {2}},
      {"IP keeps a pending pen-down run", "PU0,0;PD1016,0;IP0,0,1016,1016;PD2032,0;PU;", {8}},
      {"the last run is stored at the end", "PU0,0;PD1016,0,2032,0", {8}},
  };
  for (const Case& c : cases) {
    std::vector<std::int32_t> types;
    // The loop holds the returned vector alive until its end, so reading the entities by reference
    // is valid here.
    for (const ImportedEntity& e : read_hpgl(c.input)) types.push_back(e.type);
    EXPECT_EQ(types, c.types) << c.what;
  }
}

TEST(HpglReader, PenRunsAreInInchesAtTenSixteenUnits) {
  const std::vector<ImportedEntity> made = read_hpgl("PU0,0;PD1016,0,1016,1016;PU;");
  ASSERT_EQ(made.size(), 1u);
  // The reals are a 1, the point count, a 0, the x, y pairs from index 3 on, and four closing
  // constants. Three points give 3 + 6 + 4 = 13 values. Exact comparison works because 1016 / 1016
  // is exactly 1.
  const std::vector<float> want = {1, 3, 0, 0, 0, 1, 0, 1, 1, 1e11f, 1e11f, -1e11f, -1e11f};
  EXPECT_EQ(made[0].subtype, 2);
  EXPECT_EQ(made[0].ints, std::vector<std::int32_t>{3});
  EXPECT_EQ(made[0].reals, want);
  // After PR each pair is added to the current point.
  const std::vector<ImportedEntity> relative = read_hpgl("PU1016,1016;PR;PD1016,0,0,1016;PU;");
  ASSERT_EQ(relative.size(), 1u);
  // The run starts at (1, 1), set before PR. Adding (1, 0) gives (2, 1), and adding (0, 1) to that
  // gives (2, 2). Index 5 is the x of the second point and index 8 the y of the third.
  EXPECT_FLOAT_EQ(relative[0].reals[5], 2.0f);
  EXPECT_FLOAT_EQ(relative[0].reals[8], 2.0f);
}

TEST(HpglReader, ALabelCarriesItsTextAndTheTextSettings) {
  const std::vector<ImportedEntity> made =
      read_hpgl("PU1016,2032;LBHello\x03;", HpglTextSettings{0.2f, 1.5f, 1.0f, 0.5f});
  ASSERT_EQ(made.size(), 1u);
  const ImportedEntity& l = made[0];
  EXPECT_EQ(l.subtype, 1);
  // Two leading integers and the text packed four characters to an integer: five characters need
  // two, so four in all. The size must be asserted before the elements are read.
  ASSERT_EQ(l.ints.size(), 4u);
  EXPECT_EQ(l.ints[0], 0);
  EXPECT_EQ(l.ints[1], 5);
  // The first character sits in the lowest byte. The fifth starts a new integer whose upper bytes
  // stay zero, which is why the next value equals plain 'o'.
  EXPECT_EQ(l.ints[2], 'H' | 'e' << 8 | 'l' << 16 | 'l' << 24);
  EXPECT_EQ(l.ints[3], 'o');
  // The pen position comes first, in inches. The four settings land at indices 2, 5, 6 and 7 in
  // the order they were given, and index 4 is the angle, zero as no DI was sent.
  const std::vector<float> want = {1, 2, 0.2f, 0, 0, 1.5f, 1.0f, 0.5f, 0, 0, 0, 0, 0};
  EXPECT_EQ(l.reals, want);
}

TEST(HpglReader, WidthsAndLineTypesSetWeightAndFont) {
  // The change from weight 0 to 1 lies above 0.2 and no higher than 0.25, and a width of 2 takes
  // code 7. LT without a number puts the solid font 0 back, and a negative line type still selects
  // a font.
  struct Case {
    const char* input;
    std::int32_t weight, font;
  } cases[] = {
      {"PW0.3;", 1, 0}, {"PW0.25;", 1, 0}, {"PW0.2;", 0, 0},  {"PW2;", 7, 0},
      {"LT2;", 0, 1},   {"LT1;", 0, 9},    {"LT2;LT;", 0, 0}, {"LT-5;", 0, 3},
  };
  for (const Case& c : cases) {
    const std::vector<ImportedEntity> made = read_hpgl(std::string(c.input) + "PU0,0;PD1016,0;PU;");
    ASSERT_EQ(made.size(), 1u) << c.input;
    EXPECT_EQ(made[0].weight, c.weight) << c.input;
    EXPECT_EQ(made[0].line_font, c.font) << c.input;
  }
  // SP3 ends the run and uses pen index 2 for what follows.
  const std::vector<ImportedEntity> pens = read_hpgl("SP1;PU0,0;PD1016,0;SP3;PD2032,0;PU;");
  // Pen numbers count from 1 and stored pens from 0, so SP1 gives 0. The second line goes on from
  // (1016, 0), where SP3 cut the run, with no new pen-up move.
  ASSERT_EQ(pens.size(), 2u);
  EXPECT_EQ(pens[0].pen, 0);
  EXPECT_EQ(pens[1].pen, 2);
}

TEST(HpglReader, ScalingAndTextInstructionsGiveTheirTransformsAndArcs) {
  // IP then SC: a user unit of 2 inches per 1016; pen moves and AA's
  // centre are scaled.
  const std::vector<ImportedEntity> arc = read_hpgl("IP0,0,2032,2032;SC0,1016,0,1016;PU1016,508;AA508,508,90;");
  ASSERT_EQ(arc.size(), 1u);
  // Centre (2 x 0.5, 2 x 0.5) = (1, 1); start (2, 1) at angle 0; a quarter turn.
  EXPECT_NEAR(arc[0].reals[0], 0.0f, 1e-6);
  // The arc's reals are the start and end angles in radians, the centre x and y, a zero, and the
  // radius at index 5.
  EXPECT_NEAR(arc[0].reals[1], PI / 2, 1e-6);
  EXPECT_FLOAT_EQ(arc[0].reals[2], 1.0f);
  EXPECT_FLOAT_EQ(arc[0].reals[3], 1.0f);
  EXPECT_FLOAT_EQ(arc[0].reals[5], 1.0f);
  // A clockwise sweep is the counter-clockwise arc back from its end.
  const std::vector<ImportedEntity> cw = read_hpgl("PU1016,0;AA0,0,-90;");
  ASSERT_EQ(cw.size(), 1u);
  // The sweep runs from 0 to -90 degrees. Stored the other way it starts at 270 degrees, 3 * PI /
  // 2, and its end is written as 2 * PI and not 0, so that the end angle stays above the start.
  EXPECT_NEAR(cw[0].reals[0], 3 * PI / 2, 1e-5);
  EXPECT_NEAR(cw[0].reals[1], 2 * PI, 1e-5);
  // CI: a full circle about the pen with the scaled radius.
  const std::vector<ImportedEntity> circle = read_hpgl("IP0,0,2032,2032;SC0,1016,0,1016;PU508,508;CI254;");
  ASSERT_EQ(circle.size(), 1u);
  // With 2 inches to 1016 user units, the pen at 508 is at 1 inch and the radius of 254 becomes
  // 0.5.
  const std::vector<float> want = {0, 2 * PI, 1, 1, 0, 0.5f};
  EXPECT_EQ(circle[0].reals, want);
  // DI, SI and SR give the label's angle and sizes.
  const std::vector<ImportedEntity> di = read_hpgl("DI0,1;SI0.2,0.5;LBx\x03;");
  ASSERT_EQ(di.size(), 1u);
  EXPECT_NEAR(di[0].reals[4], PI / 2, 1e-6);
  // SI gives centimetres, width first: a height of 0.5 cm is 0.5 x 0.3937 = 0.197 inches. Index 6
  // holds the width to height ratio over 0.8, 0.4 / 0.8 = 0.5, and index 5 is 1.5 times that,
  // 0.75.
  EXPECT_NEAR(di[0].reals[2], 0.5f * 0.3937f, 1e-6);
  EXPECT_NEAR(di[0].reals[6], 0.2f / 0.5f / 0.8f, 1e-6);
  EXPECT_NEAR(di[0].reals[5], 0.2f / 0.5f / 0.8f * 1.5f, 1e-6);
  const std::vector<ImportedEntity> sr = read_hpgl("IP0,0,1016,1016;SC;SR2,4;LBx\x03;");
  ASSERT_EQ(sr.size(), 1u);
  EXPECT_NEAR(sr[0].reals[2], 0.04f, 1e-6);  // (1 - 0) x 4 x 0.01
  // SR counts in hundredths of the IP range, so a width of 2 on one inch is 0.02. The factor 1.25
  // is 1 / 0.8, the same proportion as after SI: 0.5 x 1.25 = 0.625.
  EXPECT_NEAR(sr[0].reals[6], 0.02f / 0.04f * 1.25f, 1e-6);
}

TEST(HpglReader, ZeroRangesAndLongInputAreRefusedNotDividedOrOverflowed) {
  // SC with equal bounds and SR with no range are ignored.
  const std::vector<ImportedEntity> circle = read_hpgl("SC5,5,0,10;PU0,0;CI1016;");
  ASSERT_EQ(circle.size(), 1u);
  // A radius of exactly one inch shows that the refused SC left plain plotter units in force.
  EXPECT_FLOAT_EQ(circle[0].reals[5], 1.0f);
  const std::vector<ImportedEntity> label = read_hpgl("SR2,4;LBx\x03;", HpglTextSettings{0.1f, 1, 1, 0});
  ASSERT_EQ(label.size(), 1u);
  EXPECT_FLOAT_EQ(label[0].reals[2], 0.1f);
  // A command of 5,000 characters is cut with a note; the next command reads.
  Collected c;
  HpglReader r(c.sink(), 0, 0, {});
  const std::string long_command = "PD" + std::string(5000, '1') + ";PU0,0;PD1016,0;PU;";
  for (char ch : long_command) r.take_byte(ch);
  r.finish();
  EXPECT_FALSE(r.notes().empty());
  // The check for an empty list has to stop the test, as back() on an empty vector is undefined.
  // Only the last entity is checked, so the cut command is free to leave something of its own.
  ASSERT_FALSE(c.made.empty());
  EXPECT_EQ(c.made.back().type, 2);
  // 600 pen-down points, 20 a command: strings of at most 508 points,
  // joined end to start.
  std::string many = "PU0,0;";
  // Twenty points a command keep each command short, so it is the length of the run that is tested
  // here and not the length of a command. The PD commands follow each other without a pen-up and
  // so make one run.
  for (int k = 1; k <= 600; ++k)
    many += (k % 20 == 1 ? "PD" : ",") + std::to_string(k) + ",0" + (k % 20 == 0 ? ";" : "");
  many += "PU;";
  const std::vector<ImportedEntity> runs = read_hpgl(many);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].ints[0], 508);
  // Index 3 + 2 * 507 is the x of the 508th point. The second string repeats it as its first
  // point, so no gap opens where the run is cut.
  EXPECT_FLOAT_EQ(runs[1].reals[3], runs[0].reals[3 + 2 * 507]);
}

TEST(HpglReader, AfMovesTheLevelOnAndWrapsAtTheLast) {
  Collected c;
  // The reader starts on level 1023. AF moves it on before anything is drawn, and the line that
  // follows is stored on level 0 and not on 1024.
  HpglReader r(c.sink(), 1023, 0, {});
  for (char ch : std::string("AF;PU0,0;PD1016,0;PU;")) r.take_byte(ch);
  r.finish();
  EXPECT_TRUE(r.advanced_page());
  ASSERT_EQ(c.made.size(), 1u);
  EXPECT_EQ(c.made[0].level, 0);
}

// ---- Gerber ----

TEST(GerberValue, TheFieldPlacesTheDigitsByTheZeroMode) {
  // The format gives the digits before and after the point. Mode 2 fills the field from the left,
  // so "0125" reads as 01.2500; mode 1 fills it from the right, so "5" is 0.0005. An empty want
  // means the text is refused: seven digits do not fit 2 + 4, and a 10 + 10 format is refused even
  // for a single digit.
  struct Case {
    const char* text;
    std::int32_t m, n, mode;
    std::optional<float> want;
  } cases[] = {
      {"0125", 2, 4, 2, 1.25f},       {"12500", 2, 4, 1, 1.25f},   {"-0125", 2, 4, 2, -1.25f},
      {"012500", 2, 4, 0, 1.25f},     {"5", 2, 4, 1, 0.0005f},     {"1234567", 2, 4, 2, std::nullopt},
      {"12a", 2, 4, 1, std::nullopt}, {"", 2, 4, 1, std::nullopt}, {"1", 10, 10, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<float> v = read_gerber_value(c.text, GerberFormat{c.m, c.n, c.mode, 2});
    // Has to be an ASSERT: once both sides agree on having a value, testing v is enough before
    // both are dereferenced.
    ASSERT_EQ(v.has_value(), c.want.has_value()) << c.text;
    if (v) {
      EXPECT_NEAR(*v, *c.want, 1e-6) << c.text;
    }
  }
}

struct GerberRun {
  std::vector<ImportedEntity> made;
  std::vector<std::string> warnings;
  std::vector<float> weights;
};

GerberRun read_gerber(std::string_view text, const GerberApertureTable& table, GerberFormat f = {2, 4, 0, 2}) {
  GerberRun out;
  Collected c;
  // The reader fills out.weights in place, and both callbacks refer to locals of this function, so
  // out and c are declared before the reader and live longer than it.
  GerberReader r(f, table, out.weights, c.sink(), [&](const std::string& w) { out.warnings.push_back(w); });
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    // The last record may lack a newline. It then ends at the end of the text, and from moves past
    // the size and stops the loop. Newlines themselves are not handed to the reader.
    if (end == std::string_view::npos) end = text.size();
    r.take_record(text.substr(from, end - from));
    from = end + 1;
  }
  r.finish();
  // Copied after finish(), which may still store a pending run through the sink.
  out.made = c.made;
  return out;
}

// Sizes are in inches. D20 is left undefined on purpose, as the tests for unknown apertures select
// it.
GerberApertureTable apertures() {
  GerberApertureTable t;
  t[10] = {SHAPE_CIRCLE, 0.01f, 0};
  t[11] = {SHAPE_SQUARE, 0.05f, 0};
  t[12] = {SHAPE_CIRCLE, 0.1f, 0};
  return t;
}

TEST(GerberReader, BlocksGiveTheEntitiesOfTheirTable) {
  // Coordinates have four decimals, so X10000 is one inch. In the split blocks the record ends
  // with a blank in the middle of a number: "X100 " and "00Y0D01*" must join to X10000 with the
  // blank dropped. After D51 the first draw is skipped, and a single line is left.
  struct Case {
    const char* what;
    const char* input;
    std::vector<std::int32_t> types;
  } cases[] = {
      {"a move and three draws: one string", "G54D10*X0Y0D02*X10000Y0D01*X10000Y10000D01*X0Y10000D01*XYD02M02*", {8}},
      {"a move and one draw: one line", "G54D10*X0Y0D02*X10000Y0D01*XYD02M02*", {2}},
      {"two circular flashes", "G54D12*X50000Y50000D03*X60000Y60000D03*", {3, 3}},
      {"two square flashes", "G54D11*X50000Y50000D03*X60000Y60000D03*", {8, 8}},
      {"D51 skips until G54", "G54D10*D51*X0Y0D02*X10000Y0D01*G54D10*X0Y0D02*X10000Y0D01*", {2}},
      {"a block split over two records by a blank", "G54D10*X0Y0D02*X100 \n00Y0D01*XYD02M02*", {2}},
      {"a block spread over three records", "G54D10*X0Y0D02*X1 \n000 \n0Y0D01*XYD02M02*", {2}},
      {"an undefined aperture warns and flashes nothing", "G54D20*X0Y0D03*", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::int32_t> types;
    // The reference to the member keeps the whole temporary GerberRun alive for the loop. An
    // accessor function in its place would not do so before C++23.
    for (const ImportedEntity& e : read_gerber(c.input, apertures()).made) types.push_back(e.type);
    EXPECT_EQ(types, c.types) << c.what;
  }
}

TEST(GerberReader, FlashesAreFilledAtTheirOwnPointsWithTheApertureSize) {
  const GerberRun circles = read_gerber("G54D12*X50000Y50000D03*X60000Y60000D03*", apertures());
  ASSERT_EQ(circles.made.size(), 2u);
  // The aperture size is a diameter, so 0.1 gives a radius of 0.05. The centre is the flash point,
  // 50000 read as 5 inches.
  const std::vector<float> first = {0, 2 * PI, 5, 5, 0, 0.05f};
  ASSERT_EQ(circles.made[0].reals.size(), first.size());
  for (std::size_t k = 0; k < first.size(); ++k) EXPECT_NEAR(circles.made[0].reals[k], first[k], 1e-6) << k;
  EXPECT_EQ(circles.made[0].area_fill, 1);
  EXPECT_EQ(circles.made[0].weight, 0);
  EXPECT_FLOAT_EQ(circles.made[1].reals[2], 6.0f);
  const GerberRun squares = read_gerber("G54D11*X50000Y50000D03*", apertures());
  ASSERT_EQ(squares.made.size(), 1u);
  // A square of side 0.05 reaches 0.025 to each side of 5. It takes five points, the first one
  // repeated to close the outline, and ints holds the same count.
  const std::vector<float> outline = {1,      5,      0,      4.975f, 4.975f, 5.025f, 4.975f,
                                      5.025f, 5.025f, 4.975f, 5.025f, 4.975f, 4.975f};
  ASSERT_EQ(squares.made[0].reals.size(), outline.size());
  for (std::size_t k = 0; k < outline.size(); ++k) EXPECT_NEAR(squares.made[0].reals[k], outline[k], 1e-6) << k;
  EXPECT_EQ(squares.made[0].ints, std::vector<std::int32_t>{5});
  // A flash after draws ends them first and lands on its own point.
  const GerberRun after = read_gerber("G54D12*X0Y0D02*X10000Y0D01*X30000Y0D03*", apertures());
  ASSERT_EQ(after.made.size(), 2u);
  EXPECT_EQ(after.made[0].type, 2);
  EXPECT_FLOAT_EQ(after.made[1].reals[2], 3.0f);
}

TEST(GerberReader, ApertureWidthsBecomeWeightCodesAndTheSeventySixthGetsNone) {
  GerberApertureTable t;
  std::string blocks;
  // D100 to D175 have widths from 0.01 to 0.0175 inches, all different, so no two of them can
  // share a weight entry.
  for (int d = 100; d < 100 + 76; ++d) {
    t[static_cast<std::size_t>(d)] = {SHAPE_CIRCLE, 0.0001f * static_cast<float>(d), 0};
    blocks += "G54D" + std::to_string(d) + "*X0Y0D02*X10000Y0D01*\n";
  }
  const GerberRun run = read_gerber(blocks + "XYD02M02*", t);
  ASSERT_EQ(run.made.size(), 76u);
  EXPECT_EQ(run.weights.size(), GERBER_WEIGHTS_MOST);
  // The code is twice the entry's place, counted from 1, plus 7: the first width gives 9 and the
  // 75th gives 157. The 76th line is still stored, with weight 0.
  EXPECT_EQ(run.made[0].weight, 2 * 1 + 7);
  EXPECT_EQ(run.made[74].weight, 2 * 75 + 7);
  EXPECT_EQ(run.made[75].weight, 0) << "no 76th decimal weight";
  // An undefined D-code warns on the console in its own words.
  const GerberRun warned = read_gerber("G54D20*", apertures());
  // Selecting the aperture is enough for the warning; no draw or flash follows. The text is
  // compared whole, with both blanks before the number.
  ASSERT_EQ(warned.warnings.size(), 1u);
  EXPECT_EQ(warned.warnings[0], "WARNING: D-CODE  20 NOT IN GERBER_APERTURES FILE");
}

TEST(GerberReader, TheEndBlockReadsDTwoAndArcsFollowTheirDirection) {
  // "XYD02M02" is a move (D 2): the pending draw is stored as a line.
  const GerberRun end = read_gerber("G54D10*X0Y0D02*X10000Y0D01*XYD02M02*X20000Y0D01*", apertures());
  // The draw after M02 must give nothing, so a second entity here would mean that reading went on
  // past the end of the program.
  ASSERT_EQ(end.made.size(), 1u);
  EXPECT_EQ(end.made[0].type, 2);
  // A quarter counter-clockwise about (0, 0) from (1, 0) to (0, 1), and the
  // same clockwise, which is the rest of the circle.
  const GerberRun ccw = read_gerber("G54D10*X10000Y0D02*G75*G03X0Y10000I-10000J0D01*G74*", apertures());
  ASSERT_EQ(ccw.made.size(), 1u);
  EXPECT_NEAR(ccw.made[0].reals[0], 0.0f, 1e-6);
  EXPECT_NEAR(ccw.made[0].reals[1], PI / 2, 1e-6);
  const GerberRun cw = read_gerber("G54D10*X10000Y0D02*G75*G02X0Y10000I-10000J0D01*G74*", apertures());
  ASSERT_EQ(cw.made.size(), 1u);
  EXPECT_NEAR(cw.made[0].reals[0], PI / 2, 1e-6);
  EXPECT_NEAR(cw.made[0].reals[1], 2 * PI, 1e-6);
  // A block without a D code in arc mode is skipped.
  EXPECT_TRUE(read_gerber("G54D10*X10000Y0D02*G75*G03X0Y10000I-10000J0*", apertures()).made.empty());
}

TEST(GerberApertures, ValidAprKeywordLinesGiveShapesAndSizesInThousandths) {
  // The input mixes good lines with a heading, a leading tab, a D-code of 2000 and a size that is
  // no number. The lines after the heading and the tab must still be read.
  GerberApertureTable t;
  parse_gerber_aperture(
      "A heading line\nCIRCLE 10 D10\nLINE 5 D13\nSQUARE 50 D11\n\tRECTANGLE 40 20 D12\nCIRCLE 10 D2000\n"
      "SQUARE x D14\n",
      t);
  EXPECT_EQ(t[10].shape, SHAPE_CIRCLE);
  EXPECT_FLOAT_EQ(t[10].size_x, 0.01f);
  EXPECT_EQ(t[13].shape, SHAPE_CIRCLE);
  EXPECT_FLOAT_EQ(t[13].size_x, 0.005f);
  EXPECT_EQ(t[11].shape, SHAPE_SQUARE);
  EXPECT_FLOAT_EQ(t[11].size_x, 0.05f);
  EXPECT_EQ(t[12].shape, SHAPE_RECTANGLE);
  // A rectangle's sizes are kept halved, 40 thousandths giving 0.02 and 20 giving 0.01, while
  // circles and squares keep the full size.
  EXPECT_FLOAT_EQ(t[12].size_x, 0.02f);
  EXPECT_FLOAT_EQ(t[12].size_y, 0.01f);
  EXPECT_EQ(t[14].shape, SHAPE_NONE) << "a size that does not read";
}

TEST(GerberApertures, AnApertureFileGivesFourValuesAnEntryAndItsWeights) {
  GerberApertureTable t;
  // The old value 9.0 shows that the reader replaces the list and does not append to it. Sizes in
  // this format are whole inches, not thousandths, and two heading lines are required.
  std::vector<float> weights = {9.0f};
  ASSERT_TRUE(
      read_import_aperture_file("head\nseq D size shape\n1 10 0.010 0\n2 11 0.020 1\n3 5000 0.5 0\n", t, weights));
  EXPECT_EQ(t[10].shape, SHAPE_CIRCLE);
  EXPECT_EQ(t[11].shape, SHAPE_SQUARE);
  EXPECT_FLOAT_EQ(t[11].size_x, 0.02f);
  EXPECT_EQ(weights, (std::vector<float>{0.01f, 0.02f})) << "D-code 5000 is left out";
  EXPECT_FALSE(read_import_aperture_file("head\nseq\n1 10 x 0\n", t, weights));
  EXPECT_FALSE(read_import_aperture_file("only one header\n", t, weights));
}

// ---- Round trips through our own writers ----

class OwnOutputRoundTrip : public ::testing::Test {
 protected:
  // The plot device, stream mode and Gerber writer state are global. This also runs when an ASSERT
  // leaves a test early, so the next test starts from known values.
  void TearDown() override {
    SYSMOD.device = DEVICE_PLOT;
    plot_stream_mode = 0;
    reset_gerber_writer();
  }
};

TEST_F(OwnOutputRoundTrip, OurHpgl2TextReadsBackAsTheSameSegments) {
  float widths[50] = {};
  for (float& w : widths) w = 0.35f;
  // Code 3 moves, 2 draws and 10 selects a line width, its coordinates being no position. The move
  // after it starts the second entity. The escape sequences of the job header and end must give no
  // entities when read.
  struct P {
    float x, y;
    std::int32_t code;
  } strokes[] = {{0.5f, 0.25f, 3}, {2.0f, 0.25f, 2}, {2.0f, 1.5f, 2}, {10, 0, 10}, {3.0f, 3.0f, 3}, {1.0f, 3.0f, 2}};
  std::string text = pcl_job_header(1, 0, 5760, 7200, 1, 0.35f);
  for (const P& p : strokes) text += hpgl_command_text(p.x, p.y, p.code, widths);
  text += pcl_job_end();
  const std::vector<ImportedEntity> made = read_hpgl(text);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].type, 8);
  const std::vector<float> string_points = {0.5f, 0.25f, 2.0f, 0.25f, 2.0f, 1.5f};
  for (std::size_t k = 0; k < string_points.size(); ++k)
    EXPECT_NEAR(made[0].reals[3 + k], string_points[k], 1.0 / 1016) << k;
  EXPECT_EQ(made[1].type, 2);
  EXPECT_NEAR(made[1].reals[2], 3.0f, 1.0 / 1016);
  EXPECT_NEAR(made[1].reals[5], 1.0f, 1.0 / 1016);
}

TEST_F(OwnOutputRoundTrip, OurGerberLinesAndAFullCircleReadBack) {
  set_up_gerber_writer_2_4();
  // The writer's text, caught before it reaches a file.
  std::string written;
  const testsupport::TempDir box;
  const std::string path = (box.path() / "round_trip.gbr").string();
  std::int32_t status = -1;
  // The writer sends its text to the stream held in STRIDS.output_stream, so the file has to be
  // open there before the first stroke.
  create_binary_file(path, STRIDS.output_stream, status);
  ASSERT_EQ(status, 0);
  auto call = [](float x, float y, std::int32_t code) { write_gerber_stroke(x, y, code); };
  call(0, 0, 10);
  call(0.5f, 0.5f, 3);
  call(1.5f, 0.5f, 2);
  call(1.5f, 1.25f, 2);
  call(3.0f, 1.0f, 300);  // a full circle of radius 0.5 about (3, 1)
  // Between codes 300 and 399 the numbers are not positions: this call carries the radius, and the
  // 399 call carries the start and end angles.
  call(0.5f, 0, 2);
  call(0.0f, 2 * PI, 399);
  call(3.5f, 1.0f, 3);
  call(4.0f, 1.0f, 2);
  call(0, 0, 999);
  close_binary_file(STRIDS.output_stream);
  STRIDS.output_stream = -1;
  std::ifstream in(path);
  written.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  ASSERT_FALSE(written.empty());

  GerberApertureTable t;
  t[10] = {SHAPE_CIRCLE, 0.009f, 0};
  // Mode 1 reads numbers that lack leading zeros, unlike the helper's default of 0. The tolerance
  // of 1e-4 below is one step of a format with four decimals.
  const GerberRun run = read_gerber(written, t, GerberFormat{2, 4, 1, 2});
  std::vector<std::int32_t> types;
  for (const ImportedEntity& e : run.made) types.push_back(e.type);
  ASSERT_EQ(types, (std::vector<std::int32_t>{8, 3, 2})) << written;
  const std::vector<float> string_points = {0.5f, 0.5f, 1.5f, 0.5f, 1.5f, 1.25f};
  for (std::size_t k = 0; k < string_points.size(); ++k)
    EXPECT_NEAR(run.made[0].reals[3 + k], string_points[k], 1e-4) << k;
  const std::vector<float>& arc = run.made[1].reals;
  EXPECT_FLOAT_EQ(arc[0], 0.0f);
  EXPECT_FLOAT_EQ(arc[1], 2 * PI);
  EXPECT_NEAR(arc[2], 3.0f, 1e-4);
  EXPECT_NEAR(arc[3], 1.0f, 1e-4);
  EXPECT_NEAR(arc[5], 0.5f, 1e-4);
  EXPECT_NEAR(run.made[2].reals[2], 3.5f, 1e-4);
  EXPECT_NEAR(run.made[2].reals[5], 4.0f, 1e-4);
}

}  // namespace
