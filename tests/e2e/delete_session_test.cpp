// Deleting from the console: two lines keyed in a new drawing, the last one
// deleted (and, in a second drawing, brought back with undo) or all of the
// chosen kinds deleted, the drawing saved; the saved file is then read back
// through the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/session_keys.h"
#include "tests/engine/store/files/drawing_file_fixture.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;
using testsupport::RunOptions;
using testsupport::TempDir;

namespace {

// New drawing `name` in English units, the Line/Chamfer group (main menu 10),
// "Key In Coordinates": (0,0)-(10,5), then (10,5)-(20,5), which leaves the new
// drawing's window ("Rescale?" answered yes), back to the main menu.
std::string two_lines(const std::string& name) {
  return testsupport::ACCEPT_WORK_FILE_LAYOUT + "1" + name + "<\nn\n02\n0<0<10<5<]\n10<5<20<5<]\ny\n[[\n";
}
// Delete > Last Entity.
const std::string DELETE_LAST = "34\n";
// Delete > All Of Displayed Type: kinds 5, 6 and 7 (other curves, groups,
// extended geometry) and lines (2), done, then "Ready To Proceed?" yes.
const std::string DELETE_BY_TYPE = "37\n5672]\ny\n";
// Delete > From All, Entity Select Mode All Displayed (7), done.
const std::string DELETE_ALL_DISPLAYED = "337\n]\n";
// The undo key at the main menu.
const std::string UNDO = "U\n";
using session_keys::SAVE_AND_QUIT;

class DeleteSession : public DrawingFileFixture {
 protected:
  // Runs the program in a fresh sandbox with `keys`; the drawing it saved.
  fs::path run_session(const std::string& name, const std::string& keys) {
    fs::create_directories(box_.path() / "work");
    RunOptions o;
    o.args = {"-nodisplay", "-user", "tester"};
    o.working_dir = (box_.path() / "work").string();
    o.input = keys;
    const testsupport::RunResult r = testsupport::run_zovozi(box_, o);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
    out_ = r.out;
    return box_.path() / "work" / (name + ".dwg");
  }
  // The end points (x1, y1, x2, y2) of the lines of a saved drawing, read
  // back through the store.
  std::vector<std::vector<float>> lines_of(const fs::path& drawing) {
    std::vector<std::vector<float>> out;
    if (!fs::exists(drawing)) return out;
    fs::copy_file(drawing, path_of("KEPT"), fs::copy_options::overwrite_existing);
    EXPECT_EQ(load("KEPT"), RETRIEVE_LOADED) << retrieve_message();
    for (const std::int32_t id : ids()) {
      eu02(id);
      if (ENTHDR.entity_type != 2) continue;
      out.push_back({real_of(id, 2), real_of(id, 3), real_of(id, 5), real_of(id, 6)});
    }
    return out;
  }

  TempDir box_;
  std::string out_;
};

TEST_F(DeleteSession, LastEntityDeletesTheSecondLineOfTheSavedDrawing) {
  const fs::path drawing = run_session("cut", two_lines("cut") + DELETE_LAST + SAVE_AND_QUIT);
  ASSERT_TRUE(fs::exists(drawing)) << out_;
  EXPECT_NE(out_.find("Last Entity"), std::string::npos) << out_;
  const std::vector<std::vector<float>> lines = lines_of(drawing);
  ASSERT_EQ(lines.size(), 1u) << out_;
  EXPECT_EQ(lines[0], (std::vector<float>{0, 0, 10, 5}));
}

TEST_F(DeleteSession, UndoAfterDeleteBringsTheLineBack) {
  const fs::path drawing = run_session("kept", two_lines("kept") + DELETE_LAST + UNDO + SAVE_AND_QUIT);
  ASSERT_TRUE(fs::exists(drawing)) << out_;
  const std::vector<std::vector<float>> lines = lines_of(drawing);
  ASSERT_EQ(lines.size(), 2u) << out_;
  EXPECT_EQ(lines[0], (std::vector<float>{0, 0, 10, 5}));
  EXPECT_EQ(lines[1], (std::vector<float>{10, 5, 20, 5}));
}

// Both lines deleted in one step through From All, mode All Displayed: undo
// brings back the drawing's first line (the first sequence number the store
// hands out) with the second.
TEST_F(DeleteSession, UndoAfterDeletingEveryLineBringsBackTheDrawingsFirstLine) {
  const fs::path drawing = run_session("first", two_lines("first") + DELETE_ALL_DISPLAYED + UNDO + SAVE_AND_QUIT);
  ASSERT_TRUE(fs::exists(drawing)) << out_;
  EXPECT_EQ(out_.find("Journal Cannot Be Read"), std::string::npos) << out_;
  std::vector<std::vector<float>> lines = lines_of(drawing);
  std::sort(lines.begin(), lines.end());
  ASSERT_EQ(lines.size(), 2u) << out_;
  EXPECT_EQ(lines[0], (std::vector<float>{0, 0, 10, 5}));
  EXPECT_EQ(lines[1], (std::vector<float>{10, 5, 20, 5}));
}

TEST_F(DeleteSession, AllOfDisplayedTypeTakesEveryKindChosen) {
  const fs::path drawing = run_session("typed", two_lines("typed") + DELETE_BY_TYPE + SAVE_AND_QUIT);
  ASSERT_TRUE(fs::exists(drawing)) << out_;
  EXPECT_NE(out_.find("Ready To Proceed?"), std::string::npos) << out_;
  EXPECT_TRUE(lines_of(drawing).empty()) << out_;
}

}  // namespace
