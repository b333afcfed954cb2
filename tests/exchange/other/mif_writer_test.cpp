// The MIF writer and text writer: the records of whole files against the
// statements worked out by hand from the pen moves, arcs, widths, colours,
// fills and texts that reach them; every file is also read by the tests'
// own MIF decoder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/display/block_dspscr.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_ibcom.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/saved_state.h"
#include "exchange/other/mif/mif_text_writer.h"
#include "exchange/other/mif/mif_writer.h"
#include "platform/units/units.h"
#include "tests/support/mif_decoder.h"

namespace {

namespace fs = std::filesystem;
using Records = std::vector<std::string>;

// One call of the device entry: (x, y) in paper inches and a code.
struct Call {
  float x = 0.0f;
  float y = 0.0f;
  std::int32_t code = 0;
};
Call move(float x, float y) { return {x, y, 3}; }
Call draw(float x, float y) { return {x, y, 2}; }
Call code(std::int32_t c, float x = 0.0f, float y = 0.0f) { return {x, y, c}; }

// The packed date of datim: 15 December 2020 unless a test changes it.
std::int32_t clock_date = 15 + 12 * 32 + 2020 * 512;
std::int32_t clock_time = 1507;
void test_clock(std::span<std::int32_t, 2> words) {
  words[0] = clock_date;
  words[1] = clock_time;
}

const Records HEADER = {"<MIFFile 2.00>", "# Title:PART1, sheet 2", "# CreationDate:12-15-2020 3:07 PM",
                        "<Pen 0>",        "<PenWidth .5>",          "<Fill 15>",
                        "<HeadCap Butt>", "<TailCap Butt>"};

class MifFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "mif_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    std::memset(VIEWST.drawing_name, ' ', sizeof VIEWST.drawing_name);
    std::memcpy(VIEWST.drawing_name, "PART1", 5);
    VIEWST.sheet_number = 2;
    CMDSTA.units_scale = 1.0f;
    CMDSTA.char_ratios[2] = 1.5f;
    CONREAL.real_params[0] = 1.0f;
    CONREAL.real_params[1] = CONREAL.real_params[2] = 0.0f;
    DSPSCR.screen_colour = 0;
    IBCOM.words[0] = 0;
    clock_date = 15 + 12 * 32 + 2020 * 512;
    clock_time = 1507;
    (void)set_mif_clock(test_clock);
    mif_writer_state().last_font = -1;
    mif_writer_state().last_size = -1;
  }
  void TearDown() override {
    (void)set_mif_clock(nullptr);
    (void)units::close_unit(MIF_UNIT);
    std::error_code ec;
    fs::remove_all(scratch_, ec);
  }

  // Opens the file on unit 11 and begins it on 8.5 x 11 inches of paper.
  void begin() {
    units::OpenSpec spec;
    spec.file = (scratch_ / "out.mif").string();
    spec.status = units::Status::Replace;
    ASSERT_EQ(units::open_unit(MIF_UNIT, spec), 0);
    send({code(100, 8.5f, 11.0f)});
  }
  static void send(const std::vector<Call>& calls) {
    for (Call c : calls) write_mif_element(c.x, c.y, c.code);
  }
  // Ends the file and gives back its records, after the decoder read it whole.
  Records end() {
    send({code(999)});
    EXPECT_EQ(units::close_unit(MIF_UNIT), 0);
    std::ifstream in(scratch_ / "out.mif");
    std::stringstream all;
    all << in.rdbuf();
    document_ = testsupport::decode_mif(all.str());
    EXPECT_EQ(document_.error, "") << all.str();
    Records r;
    std::string line;
    std::istringstream lines(all.str());
    while (std::getline(lines, line)) r.push_back(line);
    return r;
  }
  // The records between the header and the last one.
  Records body() {
    Records r = end();
    EXPECT_GE(r.size(), HEADER.size() + 1);
    if (r.size() < HEADER.size() + 1) return {};
    EXPECT_EQ(r.back(), "# End of MifFile");
    return Records(r.begin() + static_cast<std::ptrdiff_t>(HEADER.size()), r.end() - 1);
  }
  Records file_of(const std::vector<Call>& calls) {
    begin();
    send(calls);
    return body();
  }

  fs::path scratch_;
  testsupport::MifDocument document_;
};

// ---- The header, numbers and dates ----

TEST_F(MifFile, TheHeaderNamesTheDrawingAndTheTimeAndTheLastRecordEndsTheFile) {
  begin();
  const Records r = end();
  ASSERT_EQ(r.size(), HEADER.size() + 1);
  EXPECT_EQ(Records(r.begin(), r.end() - 1), HEADER);
  EXPECT_EQ(r.back(), "# End of MifFile");
  EXPECT_EQ(document_.comments.back(), " End of MifFile");
}

TEST(MifText, CreationDatesUseTheTwelveHourClock) {
  const struct {
    std::int32_t day, month, year, hhmm;
    const char* text;
  } cases[] = {
      {15, 12, 2020, 1507, "12-15-2020 3:07 PM"}, {5, 1, 2021, 905, " 1- 5-2021 9:05 AM"},
      {5, 1, 2021, 30, " 1- 5-2021 12:30 AM"},    {5, 1, 2021, 1200, " 1- 5-2021 12:00 PM"},
      {5, 1, 2021, 1259, " 1- 5-2021 12:59 PM"},  {5, 1, 2021, 2359, " 1- 5-2021 11:59 PM"},
  };
  for (const auto& c : cases) {
    const std::int32_t words[2] = {c.day + c.month * 32 + c.year * 512, c.hhmm};
    EXPECT_EQ(mif_creation_date(std::span<const std::int32_t, 2>(words)), c.text) << c.hhmm;
  }
}

TEST(MifText, NumbersKeepThePointAndDropTrailingZeros) {
  const struct {
    float v;
    const char* text;
  } cases[] = {{1.25f, "1.25"}, {3.0f, "3."}, {0.5f, "0.5"}, {-360.0f, "-360."}, {-0.0001f, "0."}, {10.0004f, "10."}};
  for (const auto& c : cases) EXPECT_EQ(mif_number(c.v), c.text) << c.v;
}

TEST(MifText, EscapesAreTheFormatsAndAreUndone) {
  EXPECT_EQ(mif_escaped("it's `x` > a\\b"), "it\\qs \\Qx\\Q \\> a\\\\b");
  EXPECT_EQ(mif_escaped("\xe9"), "\\xe9 ");
  for (const std::string& text : {std::string("it's `x` > a\\b"), std::string("tab\there \xe9t\xe9")})
    EXPECT_EQ(mif_unescaped(mif_escaped(text)), text);
}

// ---- Polylines and groups ----

TEST_F(MifFile, ALineOfTheFirstEntityIsAPolylineOfItsGroupWithYDownThePage) {
  const Records r = file_of({code(150), move(1, 1), draw(3, 1), code(160), move(5, 5)});
  const Records expected = {"<PolyLine",      "<Separation  0>", "<GroupID 1>",
                            "<Point 1. 10.>", "<Point 3. 10.>",  ">",
                            "<PolyLine",      "<Point 5. 6.>",   ">"};
  EXPECT_EQ(r, expected);
  ASSERT_EQ(document_.paths.size(), 2u);
  EXPECT_EQ(document_.paths[0].group, 1);
  EXPECT_EQ(document_.paths[1].group, 0) << "outside the bracket";
}

TEST_F(MifFile, AMoveToThePointJustDrawnGoesOnWithTheSamePolyline) {
  const Records r = file_of({move(1, 1), draw(2, 1), move(2, 1), draw(2, 2)});
  const Records expected = {"<PolyLine", "<Separation  0>", "<Point 1. 10.>", "<Point 2. 10.>", "<Point 2. 9.>", ">"};
  EXPECT_EQ(r, expected);
}

TEST_F(MifFile, EveryMoveInsideAnEntityStartsAPolylineOfTheGroup) {
  const Records r = file_of({code(150), code(150), move(1, 1), draw(2, 1), move(2, 1), draw(2, 2), code(160)});
  ASSERT_EQ(document_.paths.size(), 2u);
  EXPECT_EQ(document_.paths[0].group, 2);
  EXPECT_EQ(document_.paths[1].group, 2);
  EXPECT_EQ(document_.paths[1].points.size(), 2u);
}

TEST_F(MifFile, PointsLeftOfOrBelowThePaperAreWrittenAtZero) {
  const Records r = file_of({move(-1, 12), draw(2, 13), draw(-0.5f, 1)});
  const Records expected = {"<PolyLine", "<Separation  0>", "<Point 0. 0.>", "<Point 2. 0.>", "<Point 0. 10.>", ">"};
  EXPECT_EQ(r, expected);
}

// ---- Arcs ----

TEST_F(MifFile, ACircleIsAnArcInItsRectangleFromTwelveOClock) {
  const Records r = file_of({code(300, 4, 5), code(2, 1, 1), code(399, 0, 360)});
  const Records expected = {"<Arc",           "<Separation  0>",   "<ArcRect 3. 5. 2. 2.>",
                            "<ArcTheta 90.>", "<ArcDTheta -360.>", ">"};
  EXPECT_EQ(r, expected);
}

TEST_F(MifFile, AFilledArcIsFilledBlackAndTheFillIsPutBack) {
  // A quarter from 30 to 120 degrees about (2, 8), radius 0.5.
  const Records r = file_of({code(300, 2, 8), code(2, 0.5f, -1), code(399, 30, 120), move(1, 1)});
  const Records expected = {"<Arc",           "<Separation  0>",  "<Fill 0>", "<ArcRect 1.5 2.5 1. 1.>",
                            "<ArcTheta 60.>", "<ArcDTheta -90.>", ">",        "<Fill 15>",
                            "<PolyLine",      "<Point 1. 10.>",   ">"};
  EXPECT_EQ(r, expected);
  ASSERT_EQ(document_.arcs.size(), 1u);
  EXPECT_EQ(document_.arcs[0].fill, 0);
  EXPECT_EQ(document_.paths[0].fill, 15);
}

TEST_F(MifFile, AnArcStartingPastNinetyDegreesWrapsItsStart) {
  const Records r = file_of({code(300, 4, 5), code(2, 1, 1), code(399, 180, 270)});
  EXPECT_EQ(r[3], "<ArcTheta 270.>");
  EXPECT_EQ(r[4], "<ArcDTheta -90.>");
}

// ---- Widths and caps ----

TEST_F(MifFile, AWeightCodeIsAWidthWithRoundCapsWrittenOnce) {
  const Records r = file_of({code(40), move(1, 1), draw(2, 1), code(40), move(3, 3), draw(4, 3), code(10)});
  const Records expected = {
      "<PenWidth 2.00>", "<HeadCap Round>", "<TailCap Round>", "<PolyLine",
      "<Separation  0>", "<Point 1. 10.>",  "<Point 2. 10.>",  ">",
      "<PolyLine",       "<Point 3. 8.>",   "<Point 4. 8.>",   ">",
      "<PenWidth 0.50>",
  };
  EXPECT_EQ(r, expected);
  EXPECT_DOUBLE_EQ(document_.paths[1].pen_width, 2.0);
  EXPECT_EQ(document_.paths[1].head_cap, "Round");
}

TEST_F(MifFile, ADecimalWeightIsItsSizeInPointsAtTheScaleWithCapsByItsParity) {
  SYSMOD.decimal_weights[0] = 0.02f;  // weights 8 and 9
  SYSMOD.decimal_weights[1] = 0.05f;  // weights 10 and 11
  CONREAL.real_params[0] = 0.5f;
  const struct {
    std::int32_t weight;
    float units;
    Records records;
  } cases[] = {
      {9, 1.0f, {"<PenWidth 0.72>", "<HeadCap Round>", "<TailCap Round>"}},  // 0.02 x 72 x 0.5
      {10, 1.0f, {"<PenWidth 1.80>"}},  // butt caps, as the file began
      {10, 2.0f, {"<PenWidth 3.60>"}},
      {8, 2.0f, {"<PenWidth 1.44>"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weight);
    ENTHDR.weight = c.weight;
    CMDSTA.units_scale = c.units;
    EXPECT_EQ(file_of({code(15)}), c.records);
  }
  // Round caps written last, then an even weight: butt caps again.
  CMDSTA.units_scale = 1.0f;
  begin();
  ENTHDR.weight = 9;
  send({code(15)});
  ENTHDR.weight = 10;
  send({code(15)});
  const Records r = body();
  EXPECT_EQ(Records(r.end() - 3, r.end()), (Records{"<PenWidth 1.80>", "<HeadCap Butt>", "<TailCap Butt>"}));
}

// ---- Colours ----

TEST(MifText, OutputColoursMapToSeparations) {
  const std::int32_t separations[][2] = {{0, 0}, {1, 2}, {2, 3},   {3, 4},   {4, 5},  {5, 7},
                                         {6, 6}, {7, 8}, {14, 15}, {16, 17}, {30, 31}};
  for (const auto& s : separations) EXPECT_EQ(mif_separation_number(s[0]), s[1]) << s[0];
}

TEST_F(MifFile, ASeparationIsWrittenOnlyWhenTheColourChanges) {
  begin();
  DSPSCR.screen_colour = 5;
  send({move(1, 1), draw(2, 1)});
  send({move(3, 1), draw(4, 1)});
  DSPSCR.screen_colour = 6;
  send({move(5, 1), draw(6, 1)});
  const Records r = body();
  EXPECT_EQ(std::count(r.begin(), r.end(), "<Separation  7>"), 1);
  EXPECT_EQ(std::count(r.begin(), r.end(), "<Separation  6>"), 1);
  ASSERT_EQ(document_.paths.size(), 3u);
  EXPECT_EQ(document_.paths[1].separation, 7) << "the second takes the colour in force";
  EXPECT_EQ(document_.paths[2].separation, 6);
}

// ---- Fills ----

TEST_F(MifFile, APolygonSetOfTwoContoursFillsItsHoleWhite) {
  const Records r = file_of({code(1000), move(1, 1), draw(2, 1), draw(2, 2), code(1001), move(1.2f, 1.2f),
                             draw(1.5f, 1.2f), draw(1.5f, 1.5f), code(1002)});
  const Records expected = {
      "<Polygon", "<Separation  0>", "<Fill 0>", "<Point 1. 10.>",  "<Point 2. 10.>",  "<Point 2. 9.>",
      ">",        "<Fill 7>",        "<Polygon", "<Point 1.2 9.8>", "<Point 1.5 9.8>", "<Point 1.5 9.5>",
      ">",        "<Fill 15>"};
  EXPECT_EQ(r, expected);
  ASSERT_EQ(document_.paths.size(), 2u);
  EXPECT_EQ(document_.paths[0].fill, 0);
  EXPECT_EQ(document_.paths[1].fill, 7);
}

TEST_F(MifFile, AFilledAreaIsABlackPolygon) {
  const Records r = file_of({code(170), move(1, 1), draw(2, 1), draw(2, 2), code(180), move(4, 4), draw(5, 4)});
  const Records expected = {
      "<Polygon", "<Separation  0>", "<Fill 0>",  "<Point 1. 10.>", "<Point 2. 10.>", "<Point 2. 9.>",
      ">",        "<Fill 15>",       "<PolyLine", "<Point 4. 7.>",  "<Point 5. 7.>",  ">"};
  EXPECT_EQ(r, expected);
}

// ---- The text writer ----

class MifTextLines : public MifFile {
 protected:
  void text(const std::string& chars, float x, float y, float height, std::int32_t degrees, std::int32_t font,
            std::int32_t justification = 0) {
    float origin[3] = {x, y, 0.0f};
    std::int32_t count = static_cast<std::int32_t>(chars.size()), start = 1;
    float angle = static_cast<float>(degrees);
    write_mif_text_line(origin, height, count, chars.data(), start, angle, font, justification);
  }
};

TEST_F(MifTextLines, TextsOfOneFontAndSizeShareOneFontStatement) {
  begin();
  text("A", 1, 1, 0.125f, 0, 7);
  text("B", 2, 1, 0.125f, 0, 7);
  text("C", 3, 1, 0.25f, 0, 7);
  const Records r = body();
  const Records font = {"<Font",
                        "<FFamily `Helvetica'>",
                        "<FSize 12>",
                        "<FPlain No>",
                        "<FBold Yes>",
                        "<FItalic No>",
                        "<FUnderline No>",
                        "<FStrike No>",
                        "<FDX 0>",
                        "<FDY 0>",
                        "<FDAX 0>",
                        "<FNoAdvance No>",
                        ">"};
  ASSERT_GE(r.size(), font.size());
  EXPECT_EQ(Records(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(font.size())), font);
  EXPECT_EQ(document_.fonts, 2) << "a new size needs a new statement";
  EXPECT_EQ(std::count(r.begin(), r.end(), "<FSize 25>"), 1);
  ASSERT_EQ(document_.texts.size(), 3u);
  EXPECT_EQ(document_.texts[1].family, "Helvetica");
  EXPECT_DOUBLE_EQ(document_.texts[1].size, 12);
}

TEST_F(MifTextLines, FontsGiveTheirFamiliesAndStyles) {
  const struct {
    std::int32_t font;
    const char* family;
    const char* italic;
  } cases[] = {{0, "<FFamily `Standard'>", "<FItalic No>"},     {1, "<FFamily `Standard'>", "<FItalic Yes>"},
               {3, "<FFamily `Lefont'>", "<FItalic Yes>"},      {4, "<FFamily `Tefont'>", "<FItalic No>"},
               {6, "<FFamily `TriplexRoman'>", "<FItalic No>"}, {10, "<FFamily `Helvetica'>", "<FItalic No>"}};
  for (const auto& c : cases) {
    const std::vector<std::string> r = mif_font_records(c.font, 12, "");
    ASSERT_GE(r.size(), 6u);
    EXPECT_EQ(r[1], c.family) << c.font;
    EXPECT_EQ(r[5], c.italic) << c.font;
  }
  EXPECT_EQ(mif_font_records(11, 12, "DejaVu Sans")[1], "<FFamily `DejaVu Sans'>");
  // A font past the table names no family: only the tail is written.
  EXPECT_EQ(mif_font_records(20, 12, ""),
            (std::vector<std::string>{"<Font", "<FUnderline No>", "<FStrike No>", "<FDX 0>", "<FDY 0>", "<FDAX 0>",
                                      "<FNoAdvance No>", ">"}));
}

TEST_F(MifTextLines, FurtherLinesStepDownTheLineSpacingOrRightWhenTurned) {
  // Scale 1 with the offsets (1, 2); height 0.2 and spacing 1.5: a step of 0.3.
  CONREAL.real_params[1] = 1.0f;
  CONREAL.real_params[2] = 2.0f;
  begin();
  text(
      "A\x7f"
      "B",
      2, 3, 0.2f, 0, 0);
  text(
      "C\x7f"
      "D",
      2, 3, 0.2f, 90, 0, 1);
  body();
  ASSERT_EQ(document_.texts.size(), 4u);
  const struct {
    double x, y, angle;
    const char* text;
    const char* alignment;
  } expected[] = {
      {3, 6, 0, "A", "Left"}, {3, 6.3, 0, "B", "Left"}, {3, 6, 90, "C", "Center"}, {3.3, 6, 90, "D", "Center"}};
  for (std::size_t k = 0; k < 4; ++k) {
    const testsupport::MifText& t = document_.texts[k];
    EXPECT_NEAR(t.origin.x, expected[k].x, 1e-6) << k;
    EXPECT_NEAR(t.origin.y, expected[k].y, 1e-6) << k;
    EXPECT_EQ(t.angle, expected[k].angle) << k;
    EXPECT_EQ(t.text, expected[k].text) << k;
    EXPECT_EQ(t.alignment, expected[k].alignment) << k;
  }
}

TEST_F(MifTextLines, TheOriginIsScaledAndOffsetAndMeasuredDownThePage) {
  CONREAL.real_params[0] = 0.5f;
  CONREAL.real_params[1] = 1.0f;
  CONREAL.real_params[2] = 2.0f;
  begin();
  text("R", 4, 6, 0.2f, 180, 0, 2);
  const Records r = body();
  // X = 4 x 0.5 + 1, Y = 11 - (6 x 0.5 + 2).
  EXPECT_NE(std::find(r.begin(), r.end(), "<TLOrigin 3. 6.>"), r.end());
  EXPECT_NE(std::find(r.begin(), r.end(), "<TLAlignment Right>"), r.end());
  EXPECT_NE(std::find(r.begin(), r.end(), "<Angle 180>"), r.end());
  EXPECT_NE(std::find(r.begin(), r.end(), "<FSize 10>"), r.end()) << "0.2 x 0.5 x 100";
}

TEST_F(MifTextLines, ALargeFontSizeWidensItsFieldAndQuotesAreEscaped) {
  begin();
  text("it's `x` > a\\b", 1, 1, 1.5f, 0, 0);
  const Records r = body();
  EXPECT_NE(std::find(r.begin(), r.end(), "<FSize 150>"), r.end());
  EXPECT_NE(std::find(r.begin(), r.end(), "<String `it\\qs \\Qx\\Q \\> a\\\\b'>"), r.end());
  ASSERT_EQ(document_.texts.size(), 1u);
  EXPECT_EQ(document_.texts[0].text, "it's `x` > a\\b");
}

TEST_F(MifTextLines, AnEmptyLineHasNoStringAndAPendingPolylineIsClosedFirst) {
  begin();
  send({move(1, 1), draw(2, 1)});
  text(
      "A\x7f\x7f"
      "B",
      1, 5, 0.2f, 0, 0);
  body();
  ASSERT_EQ(document_.paths.size(), 1u);
  EXPECT_EQ(document_.paths[0].points.size(), 2u);
  ASSERT_EQ(document_.texts.size(), 3u);
  EXPECT_EQ(document_.texts[1].text, "");
  EXPECT_EQ(document_.texts[2].text, "B");
}

TEST(MifText, OnlyTheStrokeFontsCharactersMakeALineStroked) {
  EXPECT_TRUE(mif_line_needs_strokes("10^"));
  EXPECT_TRUE(mif_line_needs_strokes("a~b"));
  EXPECT_TRUE(mif_line_needs_strokes("\x81"));
  EXPECT_TRUE(mif_line_needs_strokes("\x82"));
  EXPECT_FALSE(mif_line_needs_strokes("A-B 'c' <d>"));
  EXPECT_EQ(mif_font_size(1.0f, 1.5f), 150);
  EXPECT_EQ(mif_font_size(0.5f, 0.125f), 6);
}

}  // namespace
