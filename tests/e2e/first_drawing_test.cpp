// The first drawing a user makes, from the console: a new drawing, lines keyed
// in through the Line menu, saved, and found again in the drawing file read
// back through the store; bad input on the way is survived.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/block_adcom.h"
#include "engine/store/drawing_words.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/block_viewst.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

using session_keys::FOUR_LINES;
using session_keys::NEW_SLICE;
using session_keys::SAVE_AND_QUIT;

struct Line {
  float x1, y1, x2, y2;
};
const std::vector<Line> SLICE_LINES = {{0, 0, 10, 5}, {10, 5, 20, 5}, {20, 5, 20, 0}, {20, 0, 10, 0}};

// The README's first part on the console, as a reader follows it: the
// command's options after scripts/run.sh, the keys of every step (the code
// spans an item begins with, before its first colon) and the drawing the
// part says it wrote.
struct ReadmeConsolePart {
  std::vector<std::string> args;
  std::string keys;
  std::string drawing;
};

// The code spans of `text`, in order.
std::vector<std::string> code_spans(std::string_view text) {
  std::vector<std::string> spans;
  for (std::size_t open = text.find('`'); open != std::string_view::npos; open = text.find('`', open)) {
    const std::size_t close = text.find('`', open + 1);
    if (close == std::string_view::npos) break;
    spans.emplace_back(text.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return spans;
}

ReadmeConsolePart readme_console_part() {
  const std::string readme = testsupport::read_file(fs::path(testsupport::source_dir()) / "README.md");
  ReadmeConsolePart found;
  const std::size_t section = readme.find("\n## Your first part\n");
  const std::string_view command = "On the console (`scripts/run.sh ";
  const std::size_t at = readme.find(command, section);
  if (section == std::string::npos || at == std::string::npos) return found;
  const std::string_view part = std::string_view(readme).substr(at, readme.find("\n## ", at) - at);
  const std::size_t close = part.find('`', command.size());
  std::istringstream words(std::string(part.substr(command.size(), close - command.size())));
  for (std::string w; words >> w;) found.args.push_back(w);

  // The numbered list after that paragraph: an item's first line begins
  // with its number and ". ", the lines after it with three blanks; the
  // list ends at the first other line that is not blank.
  std::vector<std::string> items;
  std::size_t after_list = std::string_view::npos;
  for (std::size_t start = part.find('\n'); start != std::string_view::npos && start + 1 < part.size();) {
    const std::size_t end = std::min(part.find('\n', start + 1), part.size());
    const std::string_view line = part.substr(start + 1, end - start - 1);
    const std::size_t dot = line.find(". ");
    if (dot != std::string_view::npos && dot > 0 && line.find_first_not_of("0123456789") == dot) {
      items.emplace_back(line.substr(dot + 2));
    } else if (!items.empty() && line.rfind("   ", 0) == 0) {
      items.back() += " ";
      items.back() += line.substr(3);
    } else if (!items.empty() && !line.empty()) {
      after_list = start;
      break;
    }
    start = end;
  }
  for (const std::string& item : items) {
    bool code = false;
    for (const char c : item) {
      if (c == '`')
        code = !code;
      else if (code)
        found.keys += c;
      else if (c == ':')
        break;
    }
  }
  if (after_list == std::string_view::npos) return found;
  for (const std::string& span : code_spans(part.substr(after_list)))
    if (span.size() > 4 && span.compare(span.size() - 4, 4, ".dwg") == 0) {
      found.drawing = span;
      break;
    }
  return found;
}

class FirstDrawing : public ConsoleSessionFixture {
 protected:
  // Loads a drawing the program wrote into this process's store.
  void load_written(const std::string& name) {
    // A drawing loaded before is closed first, as a retrieve leaves it open.
    std::int32_t closed = 0;
    close_drawing_file(closed);
    fs::copy_file(work() / (name + ".dwg"), dir_.path() / (name + ".dwg"), fs::copy_options::overwrite_existing);
    ASSERT_EQ(load(name), RETRIEVE_LOADED) << name;
  }

  struct Found {
    std::int32_t type, level, pen, colour, seq;
    std::vector<float> reals;
  };
  static std::vector<Found> entities() {
    std::vector<Found> out;
    for (const std::int32_t id : ids()) {
      eu02(id);
      Found f{ENTHDR.entity_type, ENTHDR.level, ENTHDR.pen, ENTHDR.colour, ENTHDR.seq_no, {}};
      const std::int32_t n = ENTHDR.real_count;
      for (std::int32_t k = 0; k < n; ++k) f.reals.push_back(real_of(id, k));
      out.push_back(f);
    }
    return out;
  }

  // The drawing holds exactly the slice's lines, in the order made, with the
  // attributes current when they were made and sequence numbers counting
  // from 0, as a new drawing numbers them and the retrieve renumbers them.
  void expect_slice_lines() {
    const std::vector<Found> found = entities();
    ASSERT_EQ(found.size(), SLICE_LINES.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      const Found& f = found[i];
      const Line& l = SLICE_LINES[i];
      SCOPED_TRACE(i);
      EXPECT_EQ(f.type, TYPE_LINE);
      ASSERT_EQ(f.reals.size(), 8u);
      const std::vector<float> want = {0, 1, l.x1, l.y1, 0, l.x2, l.y2, 0};
      for (std::size_t k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(f.reals[k], want[k]) << k;
      EXPECT_EQ(f.level, ADCOM.current_level);
      EXPECT_EQ(f.pen, ADCOM.current_pen);
      EXPECT_EQ(f.colour, SYSMOD.colour);
      EXPECT_EQ(f.seq, static_cast<std::int32_t>(i));
    }
  }
};

TEST_F(FirstDrawing, LinesKeyedInAreSavedAndFoundAgain) {
  const auto r = run(NEW_SLICE + FOUR_LINES + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Line - Key in Coordinates"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Rescale?"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  load_written("slice");
  expect_slice_lines();
}

// The README's console part, run as it is written, started from a folder of
// its own (the clone the reader runs scripts/run.sh in): the drawing is
// where the README says and holds the bracket's two lines and circle.
TEST_F(FirstDrawing, TheReadmesConsolePartWritesTheBracketWhereItSays) {
  const ReadmeConsolePart readme = readme_console_part();
  ASSERT_FALSE(readme.keys.empty()) << "no keys found in the README's console part";
  ASSERT_NE(std::find(readme.args.begin(), readme.args.end(), "-nodisplay"), readme.args.end());
  ASSERT_EQ(readme.drawing.rfind("~/", 0), 0u) << "the README names no drawing under ~/: " << readme.drawing;
  const fs::path home = box_.path() / "home";
  auto in_home = [&](const std::string& path) {
    return path.rfind("~/", 0) == 0 ? (home / path.substr(2)).string() : path;
  };
  testsupport::RunOptions o;
  for (std::size_t i = 0; i < readme.args.size(); ++i) {
    o.args.push_back(in_home(readme.args[i]));
    // The folder step 1 makes.
    if (i > 0 && readme.args[i - 1] == "-dir") fs::create_directories(o.args.back());
  }
  const fs::path clone = box_.path() / "clone";
  fs::create_directories(clone);
  o.working_dir = clone.string();
  o.input = readme.keys;
  const auto r = testsupport::run_zovozi(box_, o);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  const fs::path drawing = in_home(readme.drawing);
  ASSERT_TRUE(fs::exists(drawing)) << drawing << "\n" << r.out;
  EXPECT_TRUE(fs::is_empty(clone)) << "the program wrote into the folder it was started in";

  fs::copy_file(drawing, work() / drawing.filename(), fs::copy_options::overwrite_existing);
  load_written(drawing.stem().string());
  const std::vector<Found> found = entities();
  ASSERT_EQ(found.size(), 3u);
  const std::vector<std::vector<float>> want = {
      {0, 1, 0, 0, 0, 4, 0, 0},  // the bottom line, z kept at 0
      {0, 1, 4, 0, 0, 4, 3, 0},  // the right-hand line
      {0, 2 * std::numbers::pi_v<float>, 2, 1.5f, 0, 0.5f},  // the circle: angles, centre, radius
  };
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(found[i].type, i < 2 ? TYPE_LINE : TYPE_ARC);
    ASSERT_EQ(found[i].reals.size(), want[i].size());
    for (std::size_t k = 0; k < want[i].size(); ++k) EXPECT_FLOAT_EQ(found[i].reals[k], want[i][k]) << k;
  }
}

TEST_F(FirstDrawing, ADeltaLineStartsAtAKeyedPoint) {
  // Line/Chamfer item 17 (key '&'), Delta, started by Key In Coordinates:
  // the start point's form keeps three words, the delta form six. The done
  // key on the next delta keeps the segment made.
  const auto r = run(NEW_SLICE + "0&2\n5<5<]\n3<4<]\n]\n[[\n" + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Delta Line - Key-In Start Point"), std::string::npos) << r.out;
  load_written("slice");
  const std::vector<Found> found = entities();
  ASSERT_EQ(found.size(), 1u);
  const std::vector<float> want = {0, 1, 5, 5, 0, 8, 9, 0};
  ASSERT_EQ(found[0].reals.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_FLOAT_EQ(found[0].reals[k], want[k]) << k;
}

TEST_F(FirstDrawing, ALineDeletedAndUndoneLeavesTheFourLines) {
  ASSERT_EQ(run(NEW_SLICE + FOUR_LINES + SAVE_AND_QUIT).exit_code, 0);
  // Opened from the command line: Delete > Last Entity, then the undo key at
  // the main menu, then save.
  const auto r = run("34\nU\n" + SAVE_AND_QUIT, {"slice"});
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Last Entity"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  load_written("slice");
  expect_slice_lines();
}

TEST_F(FirstDrawing, TheBulkDeleteItemsTakeWhatTheyAskFor) {
  ASSERT_EQ(run(NEW_SLICE + FOUR_LINES + SAVE_AND_QUIT).exit_code, 0);
  const std::string slice = testsupport::read_file(work() / "slice.dwg");
  load_written("slice");
  const std::int32_t level = entities().at(0).level;
  const std::string other = std::to_string((level + 1) % 1024);
  // Delete menu (main menu item 3), items 5-9; after each the Delete menu
  // is left with '[' and the drawing saved.
  struct Case {
    const char* what;
    std::string keys;
    std::size_t left;
  };
  const Case cases[] = {
      {"all displayed, yes", "35\ny\n", 0},
      {"all displayed, no", "35\nn\n", 4},
      {"all not displayed: every line is shown", "36\ny\n", 4},
      {"a single level, the lines' own", "39\n1\n" + std::to_string(level) + "<", 0},
      {"a single level, another", "39\n1\n" + other + "<", 4},
      {"a range of levels holding the lines'", "39\n2\n0/1023<", 0},
      {"a level out of range is asked again, then backed out of", "39\n1\n1024<[\n", 4},
      // Items 7 and 8 ask the entity types ('!' is item 11, the line fonts).
      {"all of displayed type: lines", "37\n2\n]\ny\n", 0},
      {"all of displayed type: points only", "37\n1\n]\ny\n", 4},
      {"all of displayed type: done with nothing chosen", "37\n]\n", 4},
      {"all of displayed type: the solid font", "37\n!\n1\n]\n]\ny\n", 0},
      {"all of displayed type: the short-dash font", "37\n!\n2\n]\n]\ny\n", 4},
      {"all of not displayed type: lines, all shown", "38\n2\n]\ny\n", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::write_file(work() / "slice.dwg", slice);
    const auto r = run(c.keys + "[\n" + SAVE_AND_QUIT, {"slice"});
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    load_written("slice");
    EXPECT_EQ(entities().size(), c.left) << r.out;
  }
}

TEST_F(FirstDrawing, ZoomControlChangesTheViewAndKeepsItWithTheDrawing) {
  ASSERT_EQ(run(NEW_SLICE + FOUR_LINES + SAVE_AND_QUIT).exit_code, 0);
  const std::string slice = testsupport::read_file(work() / "slice.dwg");
  // Pixels per unit of the drawing as it is opened (opening fits it) and
  // saved again.
  ASSERT_EQ(run(SAVE_AND_QUIT, {"slice"}).exit_code, 0);
  load_written("slice");
  const float start = VIEWST.scale * VIEWST.zoom;
  ASSERT_GT(start, 0.0f);
  // Zoom/Depth/View Control (main menu item 8), Zoom Control (item 1); each
  // zoom shows the zoom menu again, '[' leaves it and the group menu. (The
  // fits are the next test's.)
  struct Case {
    const char* what;
    std::string keys;
    float magnified;  // pixels per unit against the start
  };
  const Case cases[] = {
      {"double scale", "6\n", 2.0f},
      {"half scale", "7\n", 0.5f},
      {"double, double, half", "6\n6\n7\n", 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::write_file(work() / "slice.dwg", slice);
    const auto r = run("81\n" + c.keys + "[\n[\n" + SAVE_AND_QUIT, {"slice"});
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Zoom Control (Windowing)"), std::string::npos);
    load_written("slice");
    EXPECT_NEAR(VIEWST.scale * VIEWST.zoom / start, c.magnified, 1e-3f);
    expect_slice_lines();
  }
}

// Entity Characteristics (main item 5), Screen Weight (5), Key In New
// Decimal Weights (9): 0.05; "Modify Entities?" no; the drawing saved and
// opened again keeps the weight.
TEST_F(FirstDrawing, ADecimalWeightIsKeptWithTheDrawing) {
  const auto r = run(NEW_SLICE + FOUR_LINES + "559.05<\n2\n[\n" + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Weight Changed"), std::string::npos) << r.out;
  load_written("slice");
  EXPECT_EQ(ATTMOD.weight_count, 1);
  EXPECT_FLOAT_EQ(SYSMOD.decimal_weights[0], 0.05f);
}

TEST_F(FirstDrawing, TheAutomaticFitsMeasureTheLinesAndKeepTheWindowWithTheDrawing) {
  ASSERT_EQ(run(NEW_SLICE + FOUR_LINES + SAVE_AND_QUIT).exit_code, 0);
  const std::string slice = testsupport::read_file(work() / "slice.dwg");
  // The lines span (0, 0) to (20, 5); a fit widens that by 1 % about its
  // centre (10, 2.5): half extents 10.1 and 2.525.
  const float want_min[2] = {-0.1f, -0.025f};
  const float want_max[2] = {20.1f, 5.025f};
  // Zoom Control items 11 (key '!', Automatic Max-Mins Generation) and 1
  // (Return To Original Scale); opening the drawing measures it too.
  struct Case {
    const char* what;
    std::string keys;
  };
  const Case cases[] = {
      {"automatic max-mins", "81\n!\n[\n[\n"},
      {"return to original scale", "81\n1\n[\n[\n"},
      {"opened and saved", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::write_file(work() / "slice.dwg", slice);
    const auto r = run(c.keys + SAVE_AND_QUIT, {"slice"});
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Performing Auto Max-Min Generation"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
    load_written("slice");
    for (int axis = 0; axis < 2; ++axis) {
      EXPECT_NEAR(VIEWST.window_min[axis], want_min[axis], 1e-4f) << axis;
      EXPECT_NEAR(VIEWST.window_max[axis], want_max[axis], 1e-4f) << axis;
    }
    EXPECT_FLOAT_EQ(VIEWST.zoom, 1.0f);
    expect_slice_lines();
  }
}

// A new drawing as the program makes it (its eight standard views, the
// model view laid out), given the slice's four lines here, where nothing
// draws them, so that no view's window holds them yet. Opening it measures
// the lines and widens the window of every view by their box, through the
// view's own axes; the model view's window becomes the box itself.
TEST_F(FirstDrawing, OpeningADrawingWidensEveryViewWindowByTheBoxOfItsLines) {
  ASSERT_EQ(run(NEW_SLICE + SAVE_AND_QUIT).exit_code, 0);
  load_written("slice");
  using Window = std::array<float, 4>;  // minimum x, y, maximum x, y
  const auto windows = [] {
    std::array<Window, 8> w{};
    for (std::int32_t n = 1; n <= 8; ++n) {
      std::int32_t id = 0;
      view_number_to_id(n, id);
      load_entity_page(VIEW_KIND, id);
      for (int k = 0; k < 4; ++k)
        w[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k)] =
            page_real(VIEW_KIND, id_offset(id) + VIEW_WINDOW_WORD + k);
    }
    return w;
  };
  for (const Line& l : SLICE_LINES) ASSERT_GT(create(TYPE_LINE, {}, {0, 1, l.x1, l.y1, 0, l.x2, l.y2, 0}), 0);
  const std::array<Window, 8> before = windows();
  save_as("slice");
  fs::copy_file(path_of("slice"), work() / "slice.dwg", fs::copy_options::overwrite_existing);

  const auto r = run(SAVE_AND_QUIT, {"slice"});
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  load_written("slice");
  const std::array<Window, 8> after = windows();
  // The box (0, 0, 0)-(20, 5, 0) in each standard view's axes, worked by
  // hand from the rows of its rotation: the least and greatest x and y of
  // its corners.
  const Window box_in[8] = {
      {0, 0, 20, 5},  // top
      {0, 0, 20, 0},  // front: y is model z
      {0, 0, 0, 5},  // right: x is -z
      {-0.25f * 5, 0, 0.8660253f * 20, 0.8660253f * 5},  // the 30-degree view
      {0, 0, 20, 0},  // bottom: y is -z
      {0, 0, 0, 5},  // left: x is z
      {-20, 0, 0, 5},  // back: x is -x
      {0, -0.4082482f * 20, 0.7071068f * 20 + 0.7071068f * 5, 0.4082482f * 5},  // isometric
  };
  // The model view takes the measured box as its window; the others keep
  // what they had and grow to the box.
  EXPECT_EQ(after[0], box_in[0]);
  for (std::size_t v = 1; v < 8; ++v) {
    SCOPED_TRACE(v + 1);
    const Window& old = before[v];
    const Window want = {std::min(old[0], box_in[v][0]), std::min(old[1], box_in[v][1]), std::max(old[2], box_in[v][2]),
                         std::max(old[3], box_in[v][3])};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(after[v][k], want[k]) << k;
  }
  // The views the box reaches beyond their old windows, so that the case
  // tests the widening: the back view's x and the isometric view's y.
  EXPECT_LT(after[6][0], before[6][0]);
  EXPECT_LT(after[7][1], before[7][1]);
  // The layout window the fit shows: the box widened by 1 % about its
  // centre (10, 2.5).
  EXPECT_NEAR(VIEWST.window_min[0], -0.1f, 1e-5f);
  EXPECT_NEAR(VIEWST.window_min[1], -0.025f, 1e-5f);
  EXPECT_NEAR(VIEWST.window_max[0], 20.1f, 1e-5f);
  EXPECT_NEAR(VIEWST.window_max[1], 5.025f, 1e-5f);
}

TEST_F(FirstDrawing, AKeyLogRecordedReplaysToTheSameDrawing) {
  // A first run lays out the work file and writes the user's preferences;
  // the session-recording line is then changed so that the start asks.
  ASSERT_EQ(run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "5\n").exit_code, 0);
  const fs::path preferences = box_.path() / "home" / "config.tester";
  ASSERT_TRUE(fs::exists(preferences));
  std::string text = testsupport::read_file(preferences);
  const std::string off = "no session recording";
  ASSERT_NE(text.find(off), std::string::npos);
  text.replace(text.find(off), off.size(), "session recording");
  testsupport::write_file(preferences, text);

  // 2: Record, into slice.klg.
  auto r = run("2\nslice\n1slice<\nn\n" + FOUR_LINES + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(fs::exists(work() / "slice.klg"));
  fs::rename(work() / "slice.dwg", work() / "recorded.dwg");

  // 3: Fast Playback of slice.klg, with no other input.
  r = run("3\nslice\n");
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  load_written("slice");
  expect_slice_lines();
}

TEST_F(FirstDrawing, AMultipleChamferAsksForItsLinesThroughTheSelectionMenu) {
  // Line menu item 16 ('^'), Chamfer: Automatic Trim, Multiple. The lines
  // are asked for through the selection menu of two modes; DONE with none
  // chosen ends the chamfer and nothing is made.
  const auto r = run(NEW_SLICE + FOUR_LINES + "0^\n1\n2\n]\n[[\n" + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Chamfer Mode"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Entity Select Mode"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  load_written("slice");
  expect_slice_lines();
}

TEST_F(FirstDrawing, BadInputOnTheWayIsSurvived) {
  // ':' is no key of the main menu: the bell rings and the menu stays. A
  // coordinate that is no number is refused with the bell and asked again.
  const auto r = run(NEW_SLICE + ":" + FOUR_LINES.substr(0, 3) + "ab<0<0<10<5<]\n[[\n" + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\a'), 2) << r.err;
  load_written("slice");
  const std::vector<Found> found = entities();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_FLOAT_EQ(found[0].reals[5], 10);
  EXPECT_FLOAT_EQ(found[0].reals[6], 5);
}

TEST_F(FirstDrawing, EndOfInputLeavesTheSavedDrawingAndRecoversOnlyUnsavedWork) {
  // An empty drawing saved: opening it again changes nothing in it.
  ASSERT_EQ(run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1blank<\nn\n" + SAVE_AND_QUIT).exit_code, 0);
  const std::string saved = testsupport::read_file(work() / "blank.dwg");
  auto recovery_files = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(work()))
      if (e.path().filename().string().rfind("save", 0) == 0) names.push_back(e.path().stem().string());
    return names;
  };
  struct Case {
    const char* what;
    std::string keys;
    bool recovery;
  };
  const Case cases[] = {
      {"at the main menu", "", false},
      {"in the Line menu", "0", false},
      {"in the key-in form, nothing made", "02\n1<", false},
      {"after a line was made", "02\n0<0<3<4<]\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& f : recovery_files()) fs::remove(work() / (f + ".dwg"));
    const auto r = run(c.keys, {"blank"});
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(testsupport::read_file(work() / "blank.dwg"), saved);
    const auto recovered = recovery_files();
    ASSERT_EQ(recovered.size(), c.recovery ? 1u : 0u);
    if (c.recovery) {
      // The work not saved is in the recovery drawing.
      load_written(recovered[0]);
      const std::vector<Found> found = entities();
      ASSERT_EQ(found.size(), 1u);
      EXPECT_FLOAT_EQ(found[0].reals[5], 3);
      EXPECT_FLOAT_EQ(found[0].reals[6], 4);
    }
  }

  // A drawing with lines ends its run at the first prompt untouched.
  ASSERT_EQ(run(NEW_SLICE + FOUR_LINES + SAVE_AND_QUIT).exit_code, 0);
  const std::string slice = testsupport::read_file(work() / "slice.dwg");
  const auto r = run("02\n1<", {"slice"});
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(testsupport::read_file(work() / "slice.dwg"), slice);
}

}  // namespace

TEST_F(FirstDrawing, ModifiedLevelsAndALevelNameAreSavedAndReported) {
  // Two lines on level 0. Entity Characteristics (5), Set Level (2): 7;
  // "Modify Entities?" yes, All Displayed (3). Level Name Management (key
  // '0'), Name A Level (1): level 7 "WALLS"; back ('[') at the next level;
  // List Level Names (2), Output To ASCII File (2): "levels". Out of both
  // menus; save and quit.
  const std::string keys = NEW_SLICE + "02\n0<0<10<5<]\n10<5<20<5<]\ny\n[[\n" + "5\n2\n7<\n1\n3\n" +
                           "0\n1\n7<\nWALLS<\n[\n" + "2\n2\nlevels<\n" + "]\n[\n" + SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Select Entities To Modify"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  load_written("slice");
  // The level names travel in a bookkeeping entity of their own.
  std::vector<Found> lines;
  for (const Found& f : entities())
    if (f.type == TYPE_LINE) lines.push_back(f);
  ASSERT_EQ(lines.size(), 2u);
  for (const Found& f : lines) EXPECT_EQ(f.level, 7);
  const LevelNameRow& name = drawing_words.level_name_table[7];
  EXPECT_EQ(std::string(name.text, static_cast<std::size_t>(std::clamp(name.count, 0, 32))), "WALLS");
  const std::string report = testsupport::read_file(work() / "levels.lvl");
  // The level from column 23 and its name from column 32, after the record's blank.
  EXPECT_NE(report.find("\n " + std::string(22, ' ') + "7" + std::string(8, ' ') + "WALLS\n"), std::string::npos)
      << report;
  EXPECT_NE(report.find("Drawing Name: slice"), std::string::npos) << report;
}

TEST_F(FirstDrawing, CtrlYDuringTheLineCommandRecoloursALineAndTheCommandGoesOn) {
  // Line/Chamfer, Key In Coordinates: (0, 0)-(10, 0). At the next line's
  // form Ctrl-Y starts Select & Edit: Multiple Entities (2), All Displayed
  // (7), done. A Ctrl-Y at the change menu is only a key there; Color (4),
  // Green (3); done at the change menu and at the selection that follows.
  // The form asks again and takes (0, 5)-(10, 5); out to the main menu, save.
  const std::string keys =
      NEW_SLICE + "02\n0<0<10<0<]\n" + "\x19\n2\n7\n]\n" + "\x19\n4\n3\n]\n]\n" + "0<5<10<5<]\n[[\n" + SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Select Single Color"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  load_written("slice");
  const std::vector<Found> found = entities();
  ASSERT_EQ(found.size(), 2u);
  struct Want {
    float y;
    std::int32_t colour;
  };
  const Want want[] = {{0, 2}, {5, 0}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(found[i].type, TYPE_LINE);
    ASSERT_EQ(found[i].reals.size(), 8u);
    EXPECT_FLOAT_EQ(found[i].reals[3], want[i].y);
    EXPECT_FLOAT_EQ(found[i].reals[6], want[i].y);
    EXPECT_EQ(found[i].colour, want[i].colour);
  }
}
