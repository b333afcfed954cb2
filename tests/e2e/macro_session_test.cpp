// Macros from the console. The console has no function keys, so the keys of
// each session come from a session recording played at start-up (the
// recording file's 14-byte events may hold the function-key codes), and the
// console takes over when it ends. The first session sets the macro folder
// (F8) to one holding "box.mac", loads it from the list (F7) and runs it
// (F5); the second records a macro that keys one line (F6 ... F6), loads it
// and plays it back. The retrieved drawing and the recorded file are read
// back here. Another macro changes and groups the entities it names, and
// its drawing's DXF file is read by ezdxf.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/window/event_codes.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/e2e/session_recording.h"
#include "tests/support/dxf_check.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t F5 = EVENT_CODE_F1 + 4, F6 = EVENT_CODE_F1 + 5, F7 = EVENT_CODE_F1 + 6, F8 = EVENT_CODE_F1 + 7;

using session_recording::Events;

class MacroSession : public ConsoleSessionFixture {
 protected:
  void SetUp() override {
    ConsoleSessionFixture::SetUp();
    // A first run lays out the work file and writes the preferences; the
    // start-up then offers the session recordings.
    ASSERT_EQ(run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "5\n").exit_code, 0);
    session_recording::offer_recordings_at_start(box_.path() / "home");
    fs::create_directories(macros());
  }
  fs::path macros() const { return box_.path() / "macs"; }
  // That folder as F8 is answered: from the macro folder a run starts with,
  // its home, as a user there keys it; the answer's 97 characters hold it
  // however long TMPDIR is.
  static inline const std::string MACROS_KEYED = "../macs";

  // Plays `events` as the recording "rect", then the console keys `keys`.
  testsupport::RunResult play(const Events& events, const std::string& keys) {
    testsupport::write_file(work() / "rect.klg", events.bytes());
    return run("3\nrect\n" + keys);
  }
  // The lines of the saved drawing "rect" by their end points.
  std::vector<std::vector<float>> lines() {
    std::int32_t status = 0;
    close_drawing_file(status);  // the one read back before
    std::vector<std::vector<float>> found;
    for (const SavedEntity& e : saved_entities("rect")) {
      if (e.type != TYPE_LINE || e.reals.size() < 8) continue;
      found.push_back({e.reals[2], e.reals[3], e.reals[5], e.reals[6]});
    }
    return found;
  }
};

TEST_F(MacroSession, AFolderMacroRunsThenARecordedLineIsPlayedBack) {
  testsupport::write_file(macros() / "box.mac",
                          "line 0,0,0,10,0,0\nline 10, 0, 0, 10, 5, 0\n  line 10,5,0,0,5,0\nline 0,5,0,0,0,0\n");
  // New drawing "rect"; F8, the macro folder; F7, the first macro listed;
  // F5 runs it once the recording has ended. Then save and quit.
  Events first;
  first.keys("1rect<n").code(F8).keys(MACROS_KEYED + "<").code(F7).keys("1").code(F5);
  auto r = play(first, session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Key In Macro Directory"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Load Macro"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  const std::vector<std::vector<float>> rectangle = {{0, 0, 10, 0}, {10, 0, 10, 5}, {10, 5, 0, 5}, {0, 5, 0, 0}};
  EXPECT_EQ(lines(), rectangle) << r.out;

  // The drawing again; F8, the folder; F6 records "one": Line/Chamfer, Key
  // In Coordinates, (1, 1)-(9, 4), back to the main menu; F6 stops; F7, the
  // second macro listed ("one" after "box"); F5 plays it.
  Events second;
  second.keys("1rect<").code(F8).keys(MACROS_KEYED + "<").code(F6).keys("one<");
  second.keys("021<1<9<4<][[").code(F6).code(F7).keys("2").code(F5);
  r = play(second, session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Key In Macro File Name"), std::string::npos) << r.out;
  std::vector<std::vector<float>> want = rectangle;
  want.push_back({1, 1, 9, 4});
  want.push_back({1, 1, 9, 4});
  EXPECT_EQ(lines(), want);
  const std::vector<std::string> recorded = testsupport::read_lines(macros() / "one.mac");
  const std::vector<std::string> keyed = {"command {0}", "command {2}", "@wait",       "command {1}",
                                          "command {<}", "command {1}", "command {<}", "command {9}",
                                          "command {<}", "command {4}", "command {<}", "command {]}"};
  ASSERT_GE(recorded.size(), keyed.size());
  EXPECT_EQ(std::vector<std::string>(recorded.begin(), recorded.begin() + keyed.size()), keyed);
  EXPECT_EQ(recorded.back(), "end");
}

// A macro keeps its data file's name in a string: a name of 60 characters,
// and one of 90 joined from two strings in the open statement, name their
// files whole (no file of a name cut to 32 or to 80 characters appears);
// a name longer than its statement line holds stops the macro with the
// quotes' error and makes no file.
TEST_F(MacroSession, ADataFileNamedInAStringIsWrittenUnderItsWholeNameOrTheMacroStops) {
  const std::string sixty = "a-data-file-whose-name-is-longer-than-thirty-two-chars-1.txt";
  const std::string left(45, 'l'), right = std::string(41, 'r') + ".txt";
  ASSERT_EQ(sixty.size(), 60u);
  testsupport::write_file(macros() / "data.mac", "let $f = '" + sixty +
                                                     "'\nopen $f, st\nwrite 1.5, -2\nclose\n"
                                                     "let $a = '" +
                                                     left + "'\nlet $b = '" + right +
                                                     "'\nopen $a//$b, st\nwrite st\nclose\n"
                                                     "let $g='" +
                                                     std::string(71, 'x') + ".txt'\nopen $g, st\nwrite 9\nclose\n");
  // New drawing "rect"; F8, the folder; F7, the macro; F5 runs it. Then
  // quit without saving.
  Events events;
  events.keys("1rect<n").code(F8).keys(MACROS_KEYED + "<").code(F7).keys("1").code(F5);
  const auto r = play(events, "4n\ny\nn\n");
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(testsupport::read_file(work() / sixty), "      1.5000     -2.0000\n");
  // The status of the open, -1: the file was open when written.
  EXPECT_EQ(testsupport::read_file(work() / (left + right)), "     -1.0000\n");
  const std::size_t report = r.out.find("Error in reading macro file! record number: 10");
  EXPECT_NE(report, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Characters must be enclosed in single quotes!", report), std::string::npos) << r.out;
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(work())) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{sixty, left + right, "rect.klg"}));
}

TEST_F(MacroSession, AMissingMacroOrABadLineIsReportedAndTheDrawingStays) {
  // Line 3 is no statement; the two before it draw nothing. "gone.mac" is
  // listed but names a file that is not there.
  testsupport::write_file(macros() / "bad.mac", "let w=10\nlet h=5\nrectangle w,h\nline 0,0,0,w,h,0\n");
  fs::create_symlink(macros() / "missing-file", macros() / "gone.mac");
  // No recording at start: the drawing "rect" with the line (0, 0)-(2, 2).
  ASSERT_EQ(run("1\n1rect<\nn\n02\n0<0<2<2<]\n[[\n" + session_keys::SAVE_AND_QUIT).exit_code, 0);
  const std::vector<std::vector<float>> before = {{0, 0, 2, 2}};
  ASSERT_EQ(lines(), before);
  // F8, the folder; F7, "gone" (the second listed): the message, then done
  // ends the list; F7, "bad" (the first); F5 runs it once the recording ends.
  Events events;
  events.keys("1rect<").code(F8).keys(MACROS_KEYED + "<").code(F7).keys("2]").code(F7).keys("1").code(F5);
  const auto r = play(events, session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::size_t message = r.out.find("File Cannot Be Opened");
  EXPECT_NE(message, std::string::npos) << r.out;
  const std::size_t report = r.out.find("Error in reading macro file! record number: 3", message);
  EXPECT_NE(report, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Undefined macro command!", report), std::string::npos) << r.out;
  EXPECT_EQ(lines(), before);
}

// A macro binds the entities it makes to names, changes their level, colour
// and depth through them and groups two of them; the drawing goes out as
// DXF. Worked by hand: the line on level 9 in the default white (DXF colour
// 7); the arc green (DXF 3) at depth 4 from 350 to 10 degrees about (20, 0)
// with radius 3, so from (20 + 3 cos 10, -3 sin 10) to (20 + 3 cos 10,
// 3 sin 10); the point left alone; the group holds the line and the arc,
// in that order, each then in one group.
TEST_F(MacroSession, EntitiesAMacroNamesAreChangedAndGroupedAsItSays) {
  REQUIRE_EZDXF();
  testsupport::write_file(macros() / "parts.mac",
                          "set a = line 0,0,0,10,5,0\nset b = arc 350,10,20,0,0,3\nset c = point 1,2,0\n"
                          "setlevel 9, a\nsetcolor green, b\nsetdepth 4, b\ngroup a, b\nend\n");
  // New drawing "rect"; F8, the folder; F7, the macro; F5 runs it. Then
  // Plot/Input/Output, DXF Interface, Create A DXF File "rect" with header
  // and tables; save and quit.
  Events events;
  events.keys("1rect<n").code(F8).keys(MACROS_KEYED + "<").code(F7).keys("1").code(F5);
  const auto r = play(events, "7@\n1\n]\nrect<\n1\n[\n" + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("2 Entities Now Grouped"), std::string::npos) << r.out;

  const testsupport::DxfCheck c = testsupport::check_dxf_with_ezdxf((work() / "rect.dxf").string());
  ASSERT_TRUE(c.read) << ::testing::PrintToString(c.messages);
  EXPECT_EQ(c.audit_errors, 0) << ::testing::PrintToString(c.messages);
  std::map<std::string, std::vector<testsupport::DxfEntity>> of;
  for (const testsupport::DxfEntity& e : c.entities) of[e.type].push_back(e);
  ASSERT_EQ(of["LINE"].size(), 1u);
  ASSERT_EQ(of["ARC"].size(), 1u);
  ASSERT_EQ(of["POINT"].size(), 1u);
  const auto near = [](const std::vector<double>& got, const std::vector<double>& want) {
    if (got.size() < want.size()) return false;
    for (std::size_t k = 0; k < want.size(); ++k)
      if (std::fabs(got[k] - want[k]) > 1e-4) return false;
    return true;
  };
  const testsupport::DxfEntity &line = of["LINE"][0], &arc = of["ARC"][0], &point = of["POINT"][0];
  EXPECT_EQ(line.layer, "LAYER9");
  EXPECT_EQ(line.colour, 7);
  EXPECT_TRUE(near(line.numbers, {0, 0, 0, 10, 5, 0})) << ::testing::PrintToString(line.numbers);
  EXPECT_EQ(arc.layer, "0");
  EXPECT_EQ(arc.colour, 3);
  const double cx = 20 + 3 * std::cos(10 * std::numbers::pi / 180), sy = 3 * std::sin(10 * std::numbers::pi / 180);
  EXPECT_TRUE(near(arc.model, {20, 0, 4, cx, -sy, 4, cx, sy, 4})) << ::testing::PrintToString(arc.model);
  EXPECT_TRUE(near(point.numbers, {1, 2, 0})) << ::testing::PrintToString(point.numbers);

  // The saved drawing: one group, of the line and the arc.
  std::int32_t line_id = 0, arc_id = 0, point_id = 0;
  std::vector<std::vector<std::int32_t>> groups;
  for (const SavedEntity& e : saved_entities("rect")) {
    if (e.type == TYPE_LINE) line_id = e.id;
    if (e.type == TYPE_ARC) arc_id = e.id;
    if (e.type == TYPE_POINT) point_id = e.id;
    if (e.type == TYPE_GROUP) groups.push_back(e.ints);
  }
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0], (std::vector<std::int32_t>{2, line_id, arc_id}));
  for (const auto& [id, count] : {std::pair{line_id, 1}, {arc_id, 1}, {point_id, 0}}) {
    eu02(id);
    EXPECT_EQ(ENTHDR.field_w3_10, count) << "entity " << id;
  }
}

}  // namespace
