// The NC menu from the console: Additional Applications, "N/C Machining",
// every item of the page in turn, each coming back to the page, then cancel
// back through Additional Applications to the main menu and a save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/run_program.h"

namespace {

class NcSession : public ConsoleSessionFixture {};

// The lines of the program's output.
std::vector<std::string> lines_of(const std::string& out) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at <= out.size()) {
    const std::size_t end = out.find('\n', at);
    lines.push_back(out.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

TEST_F(NcSession, EveryItemOfTheNcMenuAnswersAndTheMenuComesBack) {
  // New drawing "slice"; Additional Applications (main menu item 18, '*'),
  // N/C Machining (6). Items 1-7, 10 and 11: the "Not Yet Available" notice
  // takes a key. CL-File Edit (8) asks for a tool path; with none on the
  // drawing the notice of the selection takes a key and done ends it. Output
  // CL-File (9) asks for the file's name, and the back key ends it. Then
  // cancel twice: Additional Applications, the main menu; save and quit.
  const std::string items = "1\nx\n2\nx\n3\nx\n4\nx\n5\nx\n6\nx\n7\nx\n8\n]\n]\n9\n[\n0\nx\n!\nx\n";
  const std::string keys = session_keys::NEW_SLICE + "*6\n" + items + "[\n[\n" + session_keys::SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> out = lines_of(r.out);

  // The page: once when it opens and again after each of the eleven items.
  std::vector<std::size_t> pages;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (out[i] == "N/C Machining") pages.push_back(i);
  ASSERT_EQ(pages.size(), 12u) << r.out;
  EXPECT_NE(r.out.find("6.N/C Machining"), std::string::npos);

  // Between two showings of the page, the item's notice.
  const std::string notices[] = {"N/C Modals",           "Point to Point",       "Profile", "Pocket", "3-Axis Milling",
                                 "5-Axis End Cutting",   "Absolute Tool Motion", "",        "",       "Lathe",
                                 "Define or Modify Tool"};
  for (std::size_t k = 0; k < 11; ++k) {
    SCOPED_TRACE(k + 1);
    std::string between;
    for (std::size_t i = pages[k] + 12; i < pages[k + 1]; ++i) between += out[i] + "\n";
    if (k == 8) {
      EXPECT_EQ(between, "CL-File\nKey in File Name\n");
    } else if (notices[k].empty()) {
      EXPECT_NE(between.find("There Are No Entities Displayed"), std::string::npos) << between;
    } else {
      EXPECT_EQ(between, notices[k] + "\nNot Yet Available\n");
    }
  }
  // Cancel: Additional Applications, then the main menu.
  const std::size_t after = pages.back() + 12;
  ASSERT_LT(after + 1, out.size());
  EXPECT_EQ(out[after], "Additional Applications");
  bool saved = false;
  for (std::size_t i = after; i < out.size(); ++i) saved = saved || out[i] == "Drawing Has Been Saved";
  EXPECT_TRUE(saved) << r.out;
}

}  // namespace
