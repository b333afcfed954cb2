// The CGM command through its link with console keys: names, existing
// files, the encoding's back key, entry errors, the origin on the paper,
// a four-view layout in one picture, reading a file, and files that end
// early.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/prompt/block_macsta.h"
#include "exchange/other/block_cgmsta.h"
#include "exchange/other/cgm/cgm_command.h"
#include "exchange/other/cgm/cgm_writer.h"
#include "tests/exchange/other/cgm_file_fixture.h"
#include "tests/exchange/other/cgm_import_fixture.h"
#include "tests/exchange/other/overwrite_policy_cases.h"
#include "tests/output/output_command_fixture.h"
#include "tests/support/cgm_decoder.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t CGM_LINK = 197;

TEST(CgmNames, TypedNamesGetTheExtensionUnlessTheyEndInIt) {
  const struct {
    std::string typed;
    std::optional<std::string> name;
  } cases[] = {
      {"a.CGM", "a.CGM"},
      {"ab", "ab.cgm"},
      {"plot.cgm", "plot.cgm"},
      {".cgm", ".cgm.cgm"},  // four characters are too few to end in the extension
      {"x.Cgm", "x.Cgm.cgm"},
      {"tab\tname", "tab_name.cgm"},
      {std::string(92, 'n'), std::string(92, 'n') + ".cgm"},
      {std::string(93, 'n'), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(cgm_file_name(c.typed), c.name) << c.typed;
}

TEST(CgmNames, TheDialogResultHoldsTheEncodingAndTheOrigin) {
  EXPECT_EQ(cgm_dialog_choice(3 + 4 * 4).encoding, 3);
  EXPECT_EQ(cgm_dialog_choice(3 + 4 * 4).origin, 4);
  EXPECT_EQ(cgm_dialog_choice(1 + 4 * 2).encoding, 1);
  EXPECT_EQ(cgm_dialog_choice(1 + 4 * 2).origin, 2);
  EXPECT_TRUE(cgm_paper_fits(32.767f, 11.0f, 1.0f));
  EXPECT_FALSE(cgm_paper_fits(32.768f, 11.0f, 1.0f));
  EXPECT_TRUE(cgm_paper_fits(800.0f, 800.0f, 25.4f)) << "millimetres of a metric drawing";
}

class CgmCommand : public OutputCommandTest {
 protected:
  void SetUp() override {
    OutputCommandTest::SetUp();
    set_test_clock_time(1530);
    CMDSTA.paper_size[0] = CMDSTA.paper_size[1] = 0.0f;
    VIEWST.view_count = 1;
    std::memset(VIEWST.drawing_name, ' ', sizeof VIEWST.drawing_name);
    std::memcpy(VIEWST.drawing_name, "slab", 4);
    VIEWST.sheet_number = 0;
  }
  void TearDown() override {
    set_cgm_clock(nullptr);
    OutputCommandTest::TearDown();
  }
  void cgm(const std::string& keys) { ASSERT_NO_FATAL_FAILURE(run(CGM_LINK, 0, keys)); }
  std::string file(const std::string& name) { return testsupport::read_file(work() / name); }
  // Create, the name, Clear Text, paper 8.5 x 11, scale 0.4 from offsets
  // (1, 2), Lower Left Corner.
  static std::string written(const std::string& name) { return "1" + name + "<3" + "8.5<11<]" + ".4<1<2<]" + "4"; }
};

TEST_F(CgmCommand, KeyedNamesFollowTheNameRule) {
  cgm(written("a.CGM"));
  EXPECT_TRUE(ended());
  EXPECT_TRUE(fs::exists(work() / "a.CGM"));
  cgm(written("ab"));
  EXPECT_TRUE(fs::exists(work() / "ab.cgm"));
  EXPECT_EQ(testsupport::decode_cgm_clear_text(file("ab.cgm")).error, "");
  // 93 characters are refused; the key after the message ends the command.
  cgm("1" + std::string(93, 'n') + "<" + "x");
  EXPECT_NE(console().find("ERROR - Invalid Character Range"), std::string::npos) << console();
  EXPECT_FALSE(fs::exists(work() / (std::string(93, 'n') + ".cgm")));
  EXPECT_TRUE(ended());
}

TEST_F(CgmCommand, AnExistingFileFollowsTheOverwritePolicy) {
  const std::vector<OverwriteCase> cases = {
      {0, "2[[", "File Exists, Overwrite?", false},
      {0,
       "13"
       "8.5<11<]"
       ".4<1<2<]"
       "4",
       "File Exists, Overwrite?", true},
      {2, "x[[", "File Exists, Overwrite Not Allowed", false},
      {1,
       "3"
       "8.5<11<]"
       ".4<1<2<]"
       "4",
       nullptr, true},
  };
  expect_overwrite_policy(
      cases, work() / "keep.cgm", [this](const std::string& keys) { cgm("1keep<" + keys); },
      [this] { return console(); }, [this] { return ended(); });
}

TEST_F(CgmCommand, AMissingFileCannotBeReadAndChangesNothing) {
  cgm("2missing<x");
  EXPECT_NE(console().find("File Cannot Be Opened"), std::string::npos) << console();
  EXPECT_TRUE(ended());
  EXPECT_EQ(CGMSTA.file, -1);
  EXPECT_FALSE(fs::exists(work() / "missing.cgm"));
}

TEST_F(CgmCommand, ReadingAFileImportsItsElementsAndClosesIt) {
  testsupport::write_file(work() / "in.cgm", "BegMF \"x\"; Line (0,0) (1000,500); EndMF;\n");
  const std::size_t lines = entities_of(2).size();
  cgm("2in<3");
  EXPECT_TRUE(ended());
  EXPECT_EQ(CGMSTA.file, -1);
  EXPECT_EQ(MACSTA.journal_suspend, 0);
  EXPECT_EQ(entities_of(2).size(), lines + 1);
  EXPECT_EQ(file("in.cgm"), "BegMF \"x\"; Line (0,0) (1000,500); EndMF;\n");
  EXPECT_NE(file("cgm_translator_summary").find("Summary for MetaFile: x"), std::string::npos);
  // A file of another encoding is refused whole, with a message.
  testsupport::write_file(work() / "other.cgm", "BegMF \"x\"; Line (0,0) (1000,500); EndMF;\n");
  cgm("2other<2x");
  EXPECT_NE(console().find("Not A CGM File Of This Encoding"), std::string::npos) << console();
  EXPECT_TRUE(ended());
  EXPECT_EQ(CGMSTA.file, -1);
  EXPECT_EQ(entities_of(2).size(), lines + 1);
}

// A file that ends before END METAFILE is said to end early, on the message
// line and in the summary, with the count of the elements read whole; the
// element the end cuts short, or a binary one whose stated length passes
// the end, makes nothing: only the lines of the whole elements come in.
TEST_F(CgmCommand, AFileThatEndsEarlyIsReportedAndItsCutElementMakesNothing) {
  using cgmtest::bin;
  using cgmtest::word;
  // Binary: BEGIN METAFILE, METAFILE VERSION, BEGIN PICTURE and BEGIN
  // PICTURE BODY, then polylines of 16-bit integer points.
  const std::string head =
      bin(0, 1, cgmtest::bstring("t")) + bin(1, 1, word(1)) + bin(0, 3, cgmtest::bstring("p")) + bin(0, 4, "");
  auto points = [](std::initializer_list<std::pair<int, int>> ps) {
    std::string b;
    for (const auto& [x, y] : ps) b += word(x) + word(y);
    return b;
  };
  const std::string one_line = bin(4, 1, points({{0, 0}, {10, 0}}));
  const std::string two_lines = bin(4, 1, points({{0, 0}, {0, 10}, {10, 10}}));
  // Twenty points: 80 parameter bytes, the long form.
  std::string twenty;
  for (int k = 0; k < 20; ++k) twenty += word(100 + k) + word(200 + 3 * k);
  const std::string long_line = bin(4, 1, twenty);
  const std::string tail = bin(0, 5, "") + bin(0, 2, "");
  // The binary file cut in half, at byte 63: inside the long polyline, of
  // 84 bytes (a 4-byte code, 80 of points) from byte 38.
  const std::string binary = head + one_line + two_lines + long_line + tail;
  ASSERT_EQ(head.size() + one_line.size() + two_lines.size(), 38u);
  ASSERT_EQ(binary.size(), 38u + 84u + 4u);
  // A polyline that claims 40 bytes (ten points) of which the file holds
  // 8, and the 4 bytes of END PICTURE and END METAFILE after them.
  const std::string claims =
      head + one_line + word((4 << 12) | (1 << 5) | 31) + word(40) + points({{7, 7}, {9, 9}}) + tail;
  const std::string clear =
      "BEGMF \"t\"; MFVERSION 1; BEGPIC \"p\"; BEGPICBODY;\nLINE (0,0) (10,0);\nLINE (0,0) (0,10) (10,10) (10,2";
  using Line = std::vector<float>;
  const Line first = {0, 1, 0, 0, 0, 10, 0, 0};
  const struct {
    const char* what;
    std::string bytes;
    char encoding;
    std::int32_t whole;  // elements read whole
    std::vector<Line> lines;
  } cases[] = {
      {"a binary file cut in half",
       binary.substr(0, binary.size() / 2),
       '2',
       6,
       {first, {0, 1, 0, 0, 0, 0, 10, 0}, {0, 1, 0, 10, 0, 10, 10, 0}}},
      {"a binary polyline claiming bytes the file has not", claims, '2', 5, {first}},
      {"a clear-text file cut inside a polyline", clear, '3', 5, {first}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::write_file(work() / "cut.cgm", c.bytes);
    const std::vector<std::int32_t> before = entities_of(2);
    const std::size_t from = console().size();
    cgm(std::string("2cut<") + c.encoding + "x");
    EXPECT_TRUE(ended());
    EXPECT_EQ(CGMSTA.file, -1);
    const std::string message = "File Ends Early: " + std::to_string(c.whole) + " Elements Read";
    EXPECT_NE(console().find(message, from), std::string::npos) << console().substr(from);
    const std::vector<std::string> summary = testsupport::read_lines(work() / "cgm_translator_summary");
    ASSERT_FALSE(summary.empty());
    EXPECT_EQ(summary.back(), "CGM file ends early: " + std::to_string(c.whole) + " elements read");
    std::vector<Line> made;
    for (const std::int32_t id : entities_of(2))
      if (std::find(before.begin(), before.end(), id) == before.end()) made.push_back(reals_of(id));
    EXPECT_EQ(made, c.lines);
    EXPECT_TRUE(entities_of(1).empty()) << "no point made";
  }
  // A whole file says nothing of an end.
  testsupport::write_file(work() / "whole.cgm", binary);
  cgm("2whole<2");
  EXPECT_TRUE(ended());
  for (const std::string& line : testsupport::read_lines(work() / "cgm_translator_summary"))
    EXPECT_EQ(line.find("ends early"), std::string::npos) << line;
}

TEST_F(CgmCommand, TheBackKeyAtTheEncodingClosesTheNewFileAndAsksTheNameAgain) {
  cgm("1back<[[[");
  const std::string shown = console();
  const std::size_t first = shown.find("Press ENTER Or Enter New File Name");
  ASSERT_NE(first, std::string::npos) << shown;
  EXPECT_NE(shown.find("CGM Encoding Format", first), std::string::npos) << shown;
  EXPECT_NE(shown.find("Press ENTER Or Enter New File Name", shown.find("CGM Encoding Format", first)),
            std::string::npos)
      << shown;
  EXPECT_TRUE(ended());
  EXPECT_EQ(CGMSTA.file, -1);
  ASSERT_TRUE(fs::exists(work() / "back.cgm"));
  EXPECT_EQ(fs::file_size(work() / "back.cgm"), 0u);
}

TEST_F(CgmCommand, AScaleOfZeroLeavesThroughTheEntryError) {
  // Link 50 shows the message, takes a key and gives the scale form back.
  cgm("1zero<3"
      "8.5<11<]"
      "0<1<2<]"
      "x"
      "[[[[[");
  const std::string shown = console();
  const std::size_t error = shown.find("The Entry Of A Non-Positive\nValue Is Not Legal Here");
  ASSERT_NE(error, std::string::npos) << shown;
  EXPECT_NE(shown.find("Plot Scale", error), std::string::npos) << "the scale is asked again";
  EXPECT_TRUE(ended());
  EXPECT_EQ(pass_log().views.size(), 0u);
}

TEST_F(CgmCommand, TheLowerLeftCornerLandsAtTheOffsetsAndTheMargin) {
  cgm(written("corner"));
  ASSERT_TRUE(ended());
  const testsupport::CgmPictureData d = testsupport::decode_cgm_clear_text(file("corner.cgm"));
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.metafile_name, "slab, sheet 0");
  EXPECT_EQ(d.picture_name.substr(d.picture_name.size() - 7), "3:30 PM");
  EXPECT_EQ(d.vdc_extent, (std::array<std::int32_t, 4>{0, 0, 8500, 11000}));
  // The graphics area's corner, view (0, 0), at (1 + 0.25, 2 + 0.25)
  // inches; the pass's draw to (10, 5) 0.4 x (10, 5) further.
  ASSERT_EQ(d.lines.size(), 1u);
  EXPECT_EQ(d.lines[0].points, (std::vector<testsupport::CgmPoint>{{1250, 2250}, {5250, 4250}}));
  EXPECT_EQ(pass_log().views.size(), 1u);
  EXPECT_EQ(SYSMOD.device, 0);
  EXPECT_EQ(CGMSTA.file, -1);
}

TEST_F(CgmCommand, AMetricDrawingKeysMillimetresAndWritesThousandthsOfAnInch) {
  CMDSTA.metric_units = 1;
  CMDSTA.units_scale = 25.4f;
  CMDSTA.metric_offset_factor = 25.4f;
  // Letter paper in millimetres; scale 0.4 paper millimetres a drawing
  // millimetre; offsets of 25.4 and 50.8 millimetres, one and two inches.
  cgm("1metric<3"
      "215.9<279.4<]"
      ".4<25.4<50.8<]"
      "4");
  ASSERT_TRUE(ended());
  const testsupport::CgmPictureData d = testsupport::decode_cgm_clear_text(file("metric.cgm"));
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.vdc_extent, (std::array<std::int32_t, 4>{0, 0, 8500, 11000})) << "the paper, in thousandths of an inch";
  ASSERT_EQ(d.lines.size(), 1u);
  // (10, 5) millimetres at 0.4: 4 and 2 millimetres, 157 and 78 thousandths
  // of an inch past the corner at (1.25, 2.25) inches.
  EXPECT_EQ(d.lines[0].points, (std::vector<testsupport::CgmPoint>{{1250, 2250}, {1250 + 157, 2250 + 78}}));
}

TEST_F(CgmCommand, AFourViewLayoutIsOnePictureOfFourRedisplays) {
  lay_out_four_views();
  // No origin question: each view is placed where it stands in the
  // graphics area (the views' windows are 50,000 units wide, so a small
  // scale keeps the picture on the metafile's range).
  cgm("1four<3"
      "8.5<11<]"
      ".0002<1<2<]");
  ASSERT_TRUE(ended()) << console();
  EXPECT_EQ(console().find("Plot Origin"), std::string::npos);
  EXPECT_EQ(pass_log().views, (std::vector<std::int32_t>{1, 2, 3, 4}));
  const testsupport::CgmPictureData d = testsupport::decode_cgm_clear_text(file("four.cgm"));
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(std::count(d.elements.begin(), d.elements.end(), "BEGPIC"), 1);
  EXPECT_EQ(d.lines.size(), 4u);
  EXPECT_EQ(VIEWST.view_count, 4) << "the layout is back as it was";
}

TEST_F(CgmCommand, APaperBeyondTheMetafilesRangeIsRefused) {
  cgm("1big<3"
      "40<11<]"
      "]"
      "4"
      "x");
  EXPECT_NE(console().find("Paper Too Large For A CGM File"), std::string::npos) << console();
  EXPECT_TRUE(ended());
  EXPECT_FALSE(fs::exists(work() / "big.cgm"));
  EXPECT_EQ(pass_log().views.size(), 0u);
}

}  // namespace
