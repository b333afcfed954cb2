// The dates a user is shown, from the console at moments a clock held still
// gives: the last minute of a year, half past midnight and noon, month first
// and day first. The PostScript, MIF and CGM files carry the date and a
// 12-hour time; the On-Line Drawing List shows the date and 24-hour time of
// the moment and of the drawing's save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/session_keys.h"
#include "tests/support/independent_tools.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;
using testsupport::RunOptions;
using testsupport::RunResult;
using testsupport::TempDir;

namespace {

// The drawing "slice" with its four lines; PostScript (A size, black and
// white) as "plan"; MIF under the drawing's name on an 8.5 x 11 page; a
// clear-text CGM file "plan_t"; saved, then a new drawing is asked for and
// the Drawing Menu's On-Line Drawing List shown before the program ends.
const std::string KEYS = session_keys::SLICE_WITH_LINES + "72\n1\n1\nplan<\n.2<0<0<]\n2\n0<0<]\n[\n" +
                         "7\n#\n<\n8.5<11<]\n.5<1<4<]\n2\n0<0<]\n[\n" +
                         "7\n%\n1\nplan_t<\n3\n8.5<11<]\n.5<1<4<]\n2\n0<0<]\n[\n" + "4y\ny\ny\n2\n\n5\n";

struct Moment {
  const char* clock;  // local time, held still through the run
  const char* international;  // INTERNATIONAL_DATE; nullptr: unset
  const char* file_date;  // PostScript and MIF: '-' between the fields
  const char* picture;  // the CGM picture name
  const char* listed;  // positions 1-19 of the date and time text
};

class DateTextsSession : public ::testing::Test {
 protected:
  fs::path work() const { return box_.path() / "work"; }
  TempDir box_;
};

TEST_F(DateTextsSession, FilesAndListingsShowTheMomentInTheUsersDateStyle) {
  NEED_TOOL(faketime, "faketime", "faketime");
  const Moment moments[] = {
      {"2026-12-31 23:59:30", nullptr, "12-31-2026 11:59 PM", "12/31/2026 11:59 PM", "* 23:59  12/31/2026"},
      {"2027-01-05 00:30:00", "TRUE", " 5- 1-2027 12:30 AM", " 5/ 1/2027 12:30 AM", "*   :30   5/ 1/2027"},
      {"2026-06-30 12:00:00", "false", " 6-30-2026 12:00 PM", " 6/30/2026 12:00 PM", "* 12:00   6/30/2026"},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.clock);
    fs::remove_all(work());
    fs::create_directories(work());
    RunOptions o;
    o.args = {"-f", m.clock, testsupport::program_path(), "-nodisplay", "-user", "tester"};
    o.working_dir = work().string();
    o.input = KEYS;
    // Only the wall clock stands still: the waits of the event loop keep
    // the real monotonic clock.
    o.env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1";
    // The sanitized program's run time must come first among the libraries,
    // which a preloaded clock does not.
    const char* asan = std::getenv("ASAN_OPTIONS");
    o.env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + ":verify_asan_link_order=0";
    if (m.international != nullptr) o.env["INTERNATIONAL_DATE"] = m.international;
    o.unset_env = {"INTERNATIONAL_DATE"};
    const RunResult r = testsupport::run_zovozi_program(*faketime, box_, o);
    ASSERT_FALSE(r.timed_out) << r.out;
    ASSERT_EQ(r.exit_code, 0) << r.err;

    const std::vector<std::string> ps = testsupport::read_lines(work() / "plan.pos");
    ASSERT_GE(ps.size(), 5u) << r.out;
    EXPECT_EQ(ps[4], std::string("%%CreationDate:") + m.file_date);
    const std::string mif = testsupport::read_file(work() / "slice.mif");
    EXPECT_NE(mif.find(std::string("\n# CreationDate:") + m.file_date + "\n"), std::string::npos) << mif.substr(0, 200);
    const std::string cgm = testsupport::read_file(work() / "plan_t.cgm");
    EXPECT_NE(cgm.find(std::string("BegPic \"") + m.picture + "\""), std::string::npos) << cgm.substr(0, 200);

    // The list's heading line under its title is the moment; the drawing's
    // line carries its save's.
    const std::size_t title = r.out.find("On-Line Drawing List\n");
    ASSERT_NE(title, std::string::npos) << r.out;
    const std::size_t line = r.out.find('\n', title) + 1;
    const std::string heading = r.out.substr(line, r.out.find('\n', line) - line);
    EXPECT_EQ(heading.substr(heading.find_first_not_of(' ')), m.listed);
    EXPECT_NE(r.out.find(std::string(" 0  ") + m.listed + " "), std::string::npos) << r.out.substr(title);
  }
}

}  // namespace
