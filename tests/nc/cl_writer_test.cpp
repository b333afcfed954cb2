// The CL file's statements: numbers, the part-name line, the fixed
// statements, points, stored records, and the lines written to unit 15 (long
// ones continued, a write that fails not left behind as a file). Each line
// is read back by the small APT reader below, not by the writer's code.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/saved_state.h"
#include "nc/clfile/cl_output_command.h"
#include "nc/clfile/cl_writer.h"
#include "nc/clfile/post_statements.h"
#include "tests/nc/apt_lines.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

using Words = std::vector<std::int32_t>;
using Reals = std::vector<float>;

TEST(ClWriter, NumbersHaveTheDecimalsAskedAndAPointWhateverTheSeparator) {
  struct Case {
    float value;
    std::int32_t decimals;
    std::string text;
  };
  const Case cases[] = {{0.25f, 3, "0.250"},      {-0.25f, 3, "-0.250"},     {-1.5f, 2, "-1.50"},
                        {1200.0f, 0, "1200"},     {0.0f, 4, "0.0000"},       {12.3456f, 2, "12.35"},
                        {-0.00004f, 4, "0.0000"}, {-0.00006f, 4, "-0.0001"}, {-0.0f, 4, "0.0000"}};
  const std::int32_t separator = SYSMOD.decimal_separator;
  for (const std::int32_t setting : {0, 1}) {
    SYSMOD.decimal_separator = setting;  // 1: "," in the drawing's own texts
    for (const Case& c : cases) EXPECT_EQ(cl_number_text(c.value, c.decimals), c.text) << c.value;
  }
  SYSMOD.decimal_separator = separator;
}

TEST(ClWriter, ThePartNameLineIsTheOneFromColumnOne) {
  const std::string line = cl_part_name_text(cl_part_name_buffer("PART ONE"));
  EXPECT_EQ(line, "PART ONE" + std::string(58, ' '));
  // Every group of the buffer is six characters and two dropped ones.
  const std::string long_name(70, 'N');
  EXPECT_EQ(cl_part_name_buffer(long_name).size(), 88u);
  EXPECT_EQ(cl_part_name_text(cl_part_name_buffer(long_name)), std::string(66, 'N'));
  EXPECT_EQ(cl_part_name_text(cl_part_name_buffer("ABCDEFGHIJ")).substr(0, 12), "ABCDEFGHIJ  ");
}

TEST(ClWriter, FixedStatementsHaveTheirWordsFromColumnSeven) {
  struct Case {
    std::int32_t kind, direction;
    Reals values;
    std::int32_t point_values;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {CL_STOP, 0, {}, 3, {"      STOP"}},
      {CL_COOLANT_OFF, 0, {}, 3, {"      COOLNT/OFF"}},
      {CL_SPINDLE_OFF, 0, {}, 3, {"      SPINDL/OFF"}},
      {CL_REWIND, 0, {}, 3, {"      REWIND/1.0000"}},
      {CL_FINI, 0, {}, 3, {"      FINI"}},
      {CL_NOTHING, 0, {}, 3, {}},
      {CL_SURFACE, 0, {1, 2, 0.5f, 3}, 3, {"      SURFACE/1.0,2.0,3.0,0.0,0.0,1.0,0.5"}},
      {CL_ARCSLP, 1, {90, 0, 2}, 3, {"      ARCSLP/START,90.0,ENDARC,0.0,RADIUS,2.0,CLW"}},
      {CL_ARCSLP, 2, {0, 90, 2}, 3, {"      ARCSLP/START,0.0,ENDARC,90.0,RADIUS,2.0,CCLW"}},
      // x,y points are triples whose z is not written.
      {CL_GOTO_LIST, 2, {1, 2, 9, 3, 4, 9}, 2, {"      GOTO/1.0,2.0", "      GOTO/3.0,4.0"}},
      {CL_GOTO_LIST, 1, {1, 2, 3}, 3, {"      GOTO/1.0,2.0,3.0"}},
      {CL_GOTO_LIST, 1, {1, 2, 3, 0, 0, 1}, 6, {"      GOTO/1.0,2.0,3.0,0.0,0.0,1.0"}},
      // No more lines than the values hold.
      {CL_GOTO_LIST, 5, {1, 2, 3}, 3, {"      GOTO/1.0,2.0,3.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(cl_fixed_statement_text(c.kind, c.direction, c.values, c.point_values, 1), c.lines);
  }
  // REWIND keeps its four decimals whatever the setting.
  EXPECT_EQ(cl_fixed_statement_text(CL_REWIND, 0, {}, 3, 1), cl_fixed_statement_text(CL_REWIND, 0, {}, 3, 6));
}

TEST(ClWriter, PointStatementsWriteTheValuesOfThePointForm) {
  const Reals six = {1, -2, 3.5f, 0, 0, 1};
  struct Case {
    std::int32_t kind;
    std::size_t values;
    std::string word;
  };
  for (const Case& c : {Case{CL_FROM, 2, "FROM"}, Case{CL_GOTO, 2, "GOTO"}, Case{CL_GOTO, 3, "GOTO"},
                        Case{CL_GOTO, 6, "GOTO"}, Case{CL_GODLTA, 3, "GODLTA"}, Case{9, 3, "FROM"}}) {
    SCOPED_TRACE(c.word + std::to_string(c.values));
    const AptLine line = read_apt_line(cl_point_text(c.kind, std::span(six).first(c.values), 3));
    EXPECT_EQ(line.indent, 6u);
    EXPECT_EQ(line.word, c.word);
    ASSERT_EQ(line.items.size(), c.values);
    for (std::size_t k = 0; k < c.values; ++k) EXPECT_DOUBLE_EQ(line.number(k), six[k]);
  }
  EXPECT_EQ(cl_point_text(CL_GOTO, std::span(six).first(3), 3), "      GOTO/1.000,-2.000,3.500");
  // Six values of twelve characters take more than 80, and all are written.
  const Reals large = {-1234567.5f, -2345678.5f, -3456789.5f, -4567890.5f, -5678901.5f, -6789012.5f};
  const std::string text = cl_point_text(CL_GOTO, large, 3);
  EXPECT_GT(text.size(), 80u);
  const AptLine line = read_apt_line(text);
  ASSERT_EQ(line.items.size(), 6u) << text;
  // Seven significant digits, as every number of the file.
  for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(line.number(k), large[k], 1.0) << k;
}

TEST(ClWriter, StoredRecordsWriteTheirWordsAndValues) {
  const Reals reals = {0, 0, 0, 100, 10, 0, 0, 1200, 0.25f};
  const Words text = pack_post_text("HELLO");
  const Words keys = {7, 7, 31, 42};
  const Reals keyed_values = {0, 0, 3.5f, 4.5f};
  struct Case {
    Words record;
    std::string line;
  };
  const Case cases[] = {
      {{3, 14000, 0}, "      FINI"},
      {{3, 2000, 2}, "      STOP"},
      {{7, 2000, 1031, 2, 8, 1, 60}, "      SPINDL/1200.000,CLW"},
      {{5, 2000, 1030, 1, 71}, "      COOLNT/ON"},
      {{5, 2000, 1009, 2, 9}, "      FEDRAT/0.250"},
      {{7, 2000, 1044, 4, 5, text[0], text[1]}, "      PPRINT/HELLO"},
      // The keyed value beside the key; a key not found writes 0.
      {{7, 2000, 1009, 3, 31, 3, 99}, "      FEDRAT/3.500,0.000"},
      // Unknown words are "?", an index outside the reals 0.
      {{3, 2000, 4444}, "      ?"},
      {{5, 2000, 1030, 1, 999}, "      COOLNT/?"},
      {{5, 2000, 1009, 2, 50}, "      FEDRAT/0.000"},
      // A length past the record's words, a text count past its words.
      {{9, 2000, 1009, 2, 8}, "      FEDRAT/1200.000"},
      {{5, 2000, 1044, 4, 40}, "      PPRINT/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(cl_record_text(c.record, reals, 3, {keys, keyed_values}), c.line);
  }
  // Without a lookup entity every keyed item writes 0.
  EXPECT_EQ(cl_record_text(Words{5, 2000, 1009, 3, 31}, reals, 1), "      FEDRAT/0.0");
  EXPECT_EQ(cl_record_text(Words{2000}, reals, 1), "");
}

class ClFile : public ::testing::Test {
 protected:
  void TearDown() override {
    (void)close_cl_file(false);
    CMDSTA.dim_decimals = kept_decimals_;
  }
  testsupport::TempDir dir_;
  std::int32_t kept_decimals_ = CMDSTA.dim_decimals;
};

TEST_F(ClFile, NumbersHaveTheDrawingsDecimalsButNeverFewerThanFour) {
  // A new drawing holds 0 decimals for its dimension texts.
  struct Case {
    std::int32_t decimals;
    std::string line;
  };
  const Case cases[] = {{0, "      GOTO/3.2500,5.0000,4.5000"},
                        {3, "      GOTO/3.2500,5.0000,4.5000"},
                        {4, "      GOTO/3.2500,5.0000,4.5000"},
                        {6, "      GOTO/3.250000,5.000000,4.500000"}};
  for (const Case& c : cases) {
    const fs::path file = dir_.path() / "decimals.clp";
    CMDSTA.dim_decimals = c.decimals;
    ASSERT_TRUE(open_cl_file(file.string()));
    const float point[3] = {3.25f, 5, 4.5f};
    write_cl_statement(CL_GOTO, point);
    const float arc[3] = {1, 86, 1.25f};
    write_cl_fixed_statement(CL_ARCSLP, 2, arc, 3);
    ASSERT_TRUE(close_cl_file(true));
    const std::vector<std::string> lines = testsupport::read_lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], c.line) << c.decimals;
    const AptLine a = read_apt_line(lines[1]);
    ASSERT_EQ(a.items.size(), 7u) << lines[1];
    for (const std::size_t k : {1u, 3u, 5u}) {
      const std::string& n = a.items[k];
      ASSERT_NE(n.find('.'), std::string::npos) << n;
      EXPECT_EQ(n.size() - n.find('.') - 1, static_cast<std::size_t>(std::max(c.decimals, 4))) << n;
    }
  }
}

TEST_F(ClFile, LinesLongerThan132CharactersGoOnInTheNextLine) {
  const fs::path file = dir_.path() / "long.clp";
  ASSERT_TRUE(open_cl_file(file.string()));
  const std::string line(300, 'x');
  write_cl_line(300, line);
  write_cl_line(5, "      FINI");  // only the first five characters
  write_cl_line(0, "nothing");
  ASSERT_TRUE(close_cl_file(true));
  const std::vector<std::string> lines = testsupport::read_lines(file);
  EXPECT_EQ(lines,
            (std::vector<std::string>{std::string(132, 'x'), std::string(132, 'x'), std::string(36, 'x'), "     "}));
}

TEST_F(ClFile, AFileWrittenAgainHoldsOnlyTheNewLines) {
  const fs::path file = dir_.path() / "again.clp";
  testsupport::write_file(file, "OLD LINE ONE\nOLD LINE TWO\nOLD LINE THREE\n");
  ASSERT_TRUE(open_cl_file(file.string()));
  write_cl_fixed_statement(CL_FINI, 0, {}, 3);
  ASSERT_TRUE(close_cl_file(true));
  EXPECT_EQ(testsupport::read_lines(file), std::vector<std::string>{"      FINI"});
  // Given up before anything was written: a file that was there stays.
  testsupport::write_file(file, "KEPT\n");
  ASSERT_TRUE(open_cl_file(file.string()));
  (void)close_cl_file(false);
  EXPECT_EQ(testsupport::read_lines(file), std::vector<std::string>{"KEPT"});
  // A file the open made is not left behind.
  const fs::path made = dir_.path() / "made.clp";
  ASSERT_TRUE(open_cl_file(made.string()));
  (void)close_cl_file(false);
  EXPECT_FALSE(fs::exists(made));
  EXPECT_FALSE(open_cl_file((dir_.path() / "no folder" / "x.clp").string()));
}

TEST_F(ClFile, AFileThatCannotBeWrittenWholeIsNotLeftBehind) {
  const fs::path file = dir_.path() / "limited.clp";
  // In a child, so that the file size limit stays there.
  const testsupport::RunResult child = testsupport::run_in_child([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    if (!open_cl_file(file.string())) return 2;
    const rlimit limit{1200, 1200};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    for (int k = 0; k < 1000; ++k) write_cl_fixed_statement(CL_COOLANT_OFF, 0, {}, 3);
    const bool closed = close_cl_file(true);
    return !closed && cl_file_write_failed() && !fs::exists(file) ? 0 : 1;
  });
  EXPECT_EQ(child.exit_code, 0) << child.err;
}

}  // namespace
