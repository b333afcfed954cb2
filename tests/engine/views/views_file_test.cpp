// The views file: its lines, its name rule, and the command writing the
// drawing's auxiliary views and reading them into another drawing, answered
// on the console.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/views_file.h"
#include "tests/engine/exec/command_fixture.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

TEST(ViewsFileLines, ValuesAreSixteenCharacterFieldsOfEightDigits) {
  struct Case {
    float value;
    const char* field;
  };
  const Case cases[] = {
      {1.0f, "  0.10000000E+01"},
      {0.0f, "  0.00000000E+00"},
      {-0.5f, " -0.50000000E+00"},
      {123.5f, "  0.12350000E+03"},
      {0.0000305175781f, "  0.30517578E-04"},
      // The single-precision value written to eight digits: the nearest
      // float to 0.7071068 is 0.70710682868..., to 1e-5 it is 0.99999997...e-5.
      {0.7071068f, "  0.70710683E+00"},
      {1e-5f, "  0.99999997E-05"},
      {-1e20f, " -0.10000000E+21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const float record[12] = {c.value, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(views_file_view_lines(1, record)[1].substr(0, 16), c.field);
  }
}

TEST(ViewsFileLines, EachLineHoldsAColumnOfTheRotationAndATranslationComponent) {
  // Rotation rows (1 2 3 / 4 5 6 / 7 8 9), translation (10, 11, 12).
  const float record[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const auto lines = views_file_view_lines(12, record);
  EXPECT_EQ(lines[0], "   12");
  EXPECT_EQ(lines[1], "  0.10000000E+01  0.40000000E+01  0.70000000E+01  0.10000000E+02");
  EXPECT_EQ(lines[2], "  0.20000000E+01  0.50000000E+01  0.80000000E+01  0.11000000E+02");
  EXPECT_EQ(lines[3], "  0.30000000E+01  0.60000000E+01  0.90000000E+01  0.12000000E+02");
}

TEST(ViewsFileLines, TheReaderTakesAnyUsualNumberAndStopsAtABadLine) {
  const std::vector<std::string> lines = {
      " ROVA",
      " ROVA",
      " ROVA",
      " ROVA",
      "    9",
      "             1.5            -2.0            3e1               7",
      "  0.00000000E+00",  // a short line: the missing fields are blank, so 0
      "  0.00000000E+00  0.00000000E+00  0.10000000E+01  0.30000000E+01",
      "   10",
      "      not a real  0.00000000E+00  0.00000000E+00  0.00000000E+00",
      "  0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
      "  0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
  };
  const ViewsFileContents got = parse_views_file(lines);
  ASSERT_EQ(got.views.size(), 1u);
  EXPECT_TRUE(got.bad_line);
  const std::array<float, 12> expected = {1.5f, 0, 0, -2.0f, 0, 0, 30.0f, 0, 1, 7, 0, 3};
  EXPECT_EQ(got.views[0], expected);
}

TEST(ViewsFileLines, AFileEndingInsideAViewIsShortNotBad) {
  const float record[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  std::vector<std::string> lines(4, " ROVA");
  for (const auto& l : views_file_view_lines(9, record)) lines.push_back(l);
  lines.push_back("   10");
  const ViewsFileContents got = parse_views_file(lines);
  EXPECT_EQ(got.views.size(), 1u);
  EXPECT_FALSE(got.bad_line);
  EXPECT_TRUE(parse_views_file(std::vector<std::string>(3, " ROVA")).views.empty());
}

TEST(ViewsFileName, VwsIsAppendedUnlessTheNameEndsInIt) {
  EXPECT_EQ(views_file_name("plan"), "plan.vws");
  EXPECT_EQ(views_file_name("a.vw"), "a.vw.vws");
  EXPECT_EQ(views_file_name("b.vws"), "b.vws");
  EXPECT_EQ(views_file_name("SIDE.VWS"), "SIDE.VWS");
  EXPECT_EQ(views_file_name(".vws"), ".vws.vws");
  EXPECT_EQ(views_file_name("a\tb"), "a_b.vws");
  EXPECT_EQ(views_file_name(std::string(96, 'x')), std::string(96, 'x') + ".vws");
  EXPECT_FALSE(views_file_name(std::string(97, 'x')));
}

// A drawing with the eight standard views (and more when asked), the
// command run as link 10 with its mode word set.
class ViewsFileCommand : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    was_ = fs::current_path();
    fs::current_path(box_.path());
    ICNTL.file_choosers = 0;
    ICNTL.dialog_mode = 0;
    ICNTL.output_overwrite = 1;
    VIEWST.defined_views = 0;
    for (std::int32_t n = 1; n <= STANDARD_VIEW_COUNT; ++n) {
      float t[12] = {};
      const auto& r = standard_view_rotation(n);
      std::copy(r.begin(), r.end(), t);
      add_view(t);
    }
  }
  void TearDown() override {
    fs::current_path(was_);
    CommandFixture::TearDown();
  }
  void add_view(const float (&t)[12]) {
    std::int32_t id = 0, offset = 0, number = 0;
    store_view_record(t, VIEWST.defined_views, id, offset, number);
    VIEWST.defined_views = number;
  }
  std::array<float, 12> view(std::int32_t number) {
    std::int32_t id = 0;
    view_number_to_id(number, id);
    std::array<float, 12> t{};
    view_transform(id, t.data());
    return t;
  }
  void run(std::int32_t mode, const std::vector<std::string>& keys) {
    type_lines(keys);
    CONWRK.int_params[2] = mode;
    run_as_link(
        10, [] { read_write_views_file(); }, false);
  }
  bool shown(const std::string& text) {
    for (const std::string& l : console_lines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  fs::path was_;
};

TEST_F(ViewsFileCommand, AllAuxiliaryViewsAreWrittenAsTheFixtureHoldsThem) {
  add_view({1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3});
  run(1, {"plan<", "2"});
  EXPECT_EQ(testsupport::read_file(box_.path() / "plan.vws"),
            testsupport::read_file(fs::path(testsupport::test_data_dir()) / "views" / "identity_t123.vws"));
  EXPECT_TRUE(shown("1 View(s) Processed"));
}

TEST_F(ViewsFileCommand, WithOnlyTheStandardViewsAllAboveEightIsRefused) {
  run(1, {"plan<", "2", "["});
  EXPECT_TRUE(shown("Aborted, Only 8 Views Defined"));
  EXPECT_EQ(testsupport::read_file(box_.path() / "plan.vws"), " ROVA\n ROVA\n ROVA\n ROVA\n");
}

TEST_F(ViewsFileCommand, SingleViewsAreKeyedInOneByOne) {
  add_view({1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3});
  add_view({0, 1, 0, -1, 0, 0, 0, 0, 1, 4, 5, 6});
  // Views 10 and 2, then the done key ends the list.
  run(1, {"one<", "1", "10<", "2<", "]"});
  const std::vector<std::string> lines = [&] {
    std::vector<std::string> out;
    std::string text = testsupport::read_file(box_.path() / "one.vws");
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      out.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return out;
  }();
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[4], "   10");
  EXPECT_EQ(lines[8], "    2");
  EXPECT_TRUE(shown("2 View(s) Processed"));
}

TEST_F(ViewsFileCommand, AnElevenViewFileAddsViewsNineToElevenToAnEightViewDrawing) {
  std::string text;
  for (int k = 0; k < 4; ++k) text += " ROVA\n";
  const float rows[3][12] = {{1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3},
                             {0, 1, 0, -1, 0, 0, 0, 0, 1, 4, 5, 6},
                             {0.7071068f, 0, 0.7071068f, 0, 1, 0, -0.7071068f, 0, 0.7071068f, 0, 0, -2.5f}};
  for (int v = 0; v < 3; ++v)
    for (const auto& l : views_file_view_lines(9 + v, rows[v])) text += l + "\n";
  testsupport::write_file(box_.path() / "aux.vws", text);
  run(2, {"aux<"});
  ASSERT_EQ(VIEWST.defined_views, 11);
  for (int v = 0; v < 3; ++v) {
    SCOPED_TRACE(v);
    const std::array<float, 12> got = view(9 + v);
    for (int k = 0; k < 12; ++k) EXPECT_FLOAT_EQ(got[k], rows[v][k]);
  }
  EXPECT_TRUE(shown("3 View(s) Added"));
}

// Kept deviation: a bad line ends the reading with a message of our own
// rather than silently.
TEST_F(ViewsFileCommand, ABadFileAddsNoViewAndSaysSo) {
  testsupport::write_file(box_.path() / "bad.vws", " ROVA\n ROVA\n ROVA\n ROVA\n  ?? \nx\ny\nz\n");
  run(2, {"bad<", "["});
  EXPECT_EQ(VIEWST.defined_views, 8);
  EXPECT_TRUE(shown("ERROR - Bad Line In Views File"));
  EXPECT_TRUE(shown("0 View(s) Added"));
}

TEST_F(ViewsFileCommand, AMissingFileCannotBeOpened) {
  run(2, {"none<", "[", "["});
  EXPECT_EQ(VIEWST.defined_views, 8);
  EXPECT_TRUE(shown("File Cannot Be Opened"));
}

TEST_F(ViewsFileCommand, OverwritePolicyTwoRefusesAnExistingFile) {
  add_view({1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3});
  testsupport::write_file(box_.path() / "kept.vws", "kept");
  ICNTL.output_overwrite = 2;
  run(1, {"kept<", "[", "["});
  EXPECT_EQ(testsupport::read_file(box_.path() / "kept.vws"), "kept");
  EXPECT_TRUE(shown("File Exists, Overwrite Not Allowed"));
}

}  // namespace
