// An IGES file read from the console: the drawing opened, Plot/Input/Output
// item 10 "IGES Interface", "Read", vendor code 0, the file named, the
// questions answered, the drawing saved; the drawing file read back holds
// the file's point, lines, arcs and conic, and the summary lists the
// composite curve that vendor code 0 does not take. A damaged file gives its
// section's message and leaves the drawing as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/dxf_check.h"
#include "tests/support/iges_structure.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

const std::string OPEN_IMP = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1imp<\nn\n";
// A metric drawing "met", for a file in millimetres.
const std::string OPEN_METRIC = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1met<\ny\n";
// Plot/Input/Output (main menu item 7), item 10 (key '0') "IGES Interface", item 2
// "Read", vendor item 1 (code 0).
const std::string READ_IGES = "70\n2\n1\n";
// "Convert From English To Metric?" No, "Check For Duplicate Lines and Arcs?" Yes.
const std::string ANSWERS = "n\ny\n";
const std::string LEAVE_OUTPUT_MENU = "[\n";
const std::string SAVE_AND_QUIT = "4y\ny\nn\n";

using IgesSession = ConsoleSessionFixture;
using Found = SavedEntity;

TEST_F(IgesSession, PointsLinesArcsAndAConicAreSavedWithTheDrawing) {
  fs::copy_file(fs::path(testsupport::test_data_dir()) / "iges" / "shapes.igs", work() / "shapes.igs");
  const auto r = run(OPEN_IMP + READ_IGES + "shapes<\n" + ANSWERS + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Check For Duplicate Lines and Arcs?"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  EXPECT_EQ(testsupport::read_lines(work() / "iges_translator_summary"),
            (std::vector<std::string>{"IGES ENTITY TYPE 102 FORM NUMBER   0 \"  SHAPE7\" NOT PROCESSED"}));
  std::vector<Found> curves;
  for (const Found& f : saved_entities("imp"))
    if (f.type >= TYPE_POINT && f.type <= TYPE_CONIC) curves.push_back(f);
  const std::vector<Found> want = {
      {TYPE_POINT, 0, {1, 2, 0}},
      {TYPE_LINE, 0, {0, 1, 0, 0, 0, 10, 0, 0}},
      {TYPE_LINE, 0, {0, 1, 10, 0, 0, 10, 5, 0}},
      {TYPE_ARC, 0, {0, 6.2831855f, 5, 5, 0, 2}},
      {TYPE_ARC, 0, {0, 1.5707964f, 0, 0, 0, 1}},
      {TYPE_CONIC, 0, {3.1415927f, 6.2831855f, 0, 2, 0, -2, 0, 0, 0, 2, 1, 0, -1}},
  };
  ASSERT_EQ(curves.size(), want.size()) << r.out;
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(curves[k].type, want[k].type) << "entity " << k;
    ASSERT_EQ(curves[k].reals.size(), want[k].reals.size()) << "entity " << k;
    for (std::size_t w = 0; w < want[k].reals.size(); ++w)
      EXPECT_NEAR(curves[k].reals[w], want[k].reals[w], 1e-5) << "entity " << k << " word " << w;
  }
}

TEST_F(IgesSession, ACompressedFileGivesItsMessageAndLeavesTheDrawingAsItWas) {
  std::string text = testsupport::read_file(fs::path(testsupport::test_data_dir()) / "iges" / "shapes.igs");
  text[81 + 72] = 'C';  // the global record's letter: the compressed form
  testsupport::write_file(work() / "bad.igs", text);
  const auto r = run(OPEN_IMP + READ_IGES + "bad<\n<\n" + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Cannot Process Compressed"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Check For Duplicate"), std::string::npos) << r.out;
  for (const Found& f : saved_entities("imp")) EXPECT_FALSE(f.type >= TYPE_POINT && f.type <= TYPE_CONIC);
}

// The whole ellipse of semi-axes 8 and 3 that OpenCASCADE writes as a
// rational quadratic B-spline (periodic, weights 1 and 0.5): every point of
// the 3-D string it comes in as lies on x^2/64 + y^2/9 = 1, round the whole
// ellipse, with nothing said in the summary.
TEST_F(IgesSession, ARationalBsplineEllipseComesInOnItsTrueShape) {
  fs::copy_file(fs::path(testsupport::test_data_dir()) / "iges" / "occt_rational_ellipse.igs", work() / "oval.igs");
  const auto r = run(OPEN_METRIC + READ_IGES + "oval<\n" + ANSWERS + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(testsupport::read_lines(work() / "iges_translator_summary"), std::vector<std::string>{}) << r.out;
  const std::vector<Found> saved = saved_entities("met");
  std::map<std::int32_t, const Found*> by_id;
  for (const Found& f : saved) by_id[f.id] = &f;
  std::vector<const Found*> strings;
  for (const Found& f : saved)
    if (f.type == TYPE_3D_STRING) strings.push_back(&f);
  ASSERT_EQ(strings.size(), 1u) << r.out;
  std::vector<std::array<double, 3>> points;
  for (std::size_t k = 1; k < strings[0]->ints.size(); ++k) {
    const auto at = by_id.find(strings[0]->ints[k]);
    ASSERT_NE(at, by_id.end()) << "point record " << k;
    const std::vector<float>& w = at->second->reals;
    for (std::size_t p = 0; p + 2 < w.size(); p += 3) points.push_back({w[p], w[p + 1], w[p + 2]});
  }
  ASSERT_GE(points.size(), 12u);
  double least_angle = 10, most_angle = -10;
  for (const auto& p : points) {
    EXPECT_NEAR(p[0] * p[0] / 64 + p[1] * p[1] / 9, 1.0, 1e-4) << p[0] << " " << p[1];
    EXPECT_NEAR(p[2], 0.0, 1e-6);
    const double a = std::atan2(p[1] / 3, p[0] / 8);
    least_angle = std::min(least_angle, a);
    most_angle = std::max(most_angle, a);
  }
  // Round the whole ellipse, from (8, 0) back to it.
  EXPECT_NEAR(points.front()[0], 8, 1e-5);
  EXPECT_NEAR(points.back()[0], 8, 1e-5);
  EXPECT_LT(least_angle, -2.8);
  EXPECT_GT(most_angle, 2.8);
  EXPECT_EQ(points.size(), 24u) << "four samples a control point, K = 6";
}

TEST_F(IgesSession, AFileWithoutItsTerminateRecordImportsAfterTheWarning) {
  std::string text = testsupport::read_file(fs::path(testsupport::test_data_dir()) / "iges" / "shapes.igs");
  text.resize(text.size() - 81);  // the T record and its line end
  testsupport::write_file(work() / "cut.igs", text);
  const auto r = run(OPEN_IMP + READ_IGES + "cut<\n" + ANSWERS + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Warning ** IGES File Truncated!"), std::string::npos) << r.out;
  std::int32_t lines = 0;
  for (const Found& f : saved_entities("imp")) lines += f.type == TYPE_LINE ? 1 : 0;
  EXPECT_EQ(lines, 2);
}

// A drawing entity whose view count runs far past its list: the views
// past the list's end read as empty ones, and the import does not walk the
// count to its end. The drawing saved holds what the file with a count of
// its own list holds.
TEST_F(IgesSession, ADrawingCountingFarMoreViewsThanItListsImportsAsTheFileItLists) {
  const std::string file =
      testsupport::read_file(fs::path(testsupport::test_data_dir()) / "iges" / "structure_import.igs");
  const std::string listed = "404,40,45,0.,0.;        ";
  const std::string counted = "404,2000000000,45,0.,0.;";
  const std::size_t at = file.find(listed);
  ASSERT_NE(at, std::string::npos);
  std::string damaged = file;
  damaged.replace(at, listed.size(), counted);
  testsupport::write_file(work() / "listed.igs", file);
  testsupport::write_file(work() / "counted.igs", damaged);
  std::vector<std::vector<Found>> saved;
  for (const auto& [file, drawing] : {std::pair{"listed", "lst"}, std::pair{"counted", "cnt"}}) {
    SCOPED_TRACE(file);
    // A new drawing in inches.
    const std::string open = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1" + drawing + "<\nn\n";
    const auto r = run(open + READ_IGES + file + "<\n" + ANSWERS + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    saved.push_back(saved_entities(drawing));
  }
  EXPECT_FALSE(saved[0].empty());
  ASSERT_EQ(saved[1].size(), saved[0].size());
  for (std::size_t k = 0; k < saved[0].size(); ++k) {
    EXPECT_EQ(saved[1][k].type, saved[0][k].type) << k;
    EXPECT_EQ(saved[1][k].reals, saved[0][k].reals) << k;
  }
}

TEST_F(IgesSession, AVendorNineImportStoresOnTheColourAndLevelAnswered) {
  fs::copy_file(fs::path(testsupport::test_data_dir()) / "iges" / "shapes.igs", work() / "part.igs");
  // Vendor item 10 (key '0', code 9); one colour: item 3, Green; one level:
  // 1024 is refused and the level question comes again, then 5.
  const std::string keys = OPEN_IMP + "70\n2\n0\n" + "part<\n" + "n\nn\n" + "y\n3\n" + "y\n1024<" + "y\n5<" +
                           LEAVE_OUTPUT_MENU + SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string level_question = "Store On One Specified Level?";
  const std::size_t first = r.out.find(level_question);
  ASSERT_NE(first, std::string::npos) << r.out;
  EXPECT_NE(r.out.find(level_question, first + 1), std::string::npos) << "asked again after 1024";
  EXPECT_NE(r.out.find("100 Percent Complete"), std::string::npos) << r.out;
  // This import's update records are kept for the next import of part.igs.
  EXPECT_TRUE(fs::exists(work() / "part.igs.pes"));
  EXPECT_FALSE(fs::exists(work() / "part.igs.ptc"));
  std::int32_t lines = 0;
  (void)saved_entities("imp");  // the saved drawing, now in this store
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type < TYPE_POINT || ENTHDR.entity_type > TYPE_CONIC) continue;
    EXPECT_EQ(ENTHDR.level, 5);
    EXPECT_EQ(ENTHDR.colour, 2);
    lines += ENTHDR.entity_type == TYPE_LINE ? 1 : 0;
  }
  EXPECT_EQ(lines, 2);
}

// ---- The duplicate check ----

// An IGES file of these entities (type and free-format parameters, each on
// one parameter record), with the start and global sections of shapes.igs.
std::string iges_file_of(const std::vector<std::pair<int, std::string>>& entities) {
  auto record = [](std::string data, char letter, std::size_t sequence) {
    data.resize(72, ' ');
    const std::string number = std::to_string(sequence);
    return data + letter + std::string(7 - number.size(), ' ') + number + "\n";
  };
  auto field = [](const std::string& v) { return std::string(8 - v.size(), ' ') + v; };
  std::string d, p;
  for (std::size_t k = 0; k < entities.size(); ++k) {
    const std::string type = std::to_string(entities[k].first);
    d += record(field(type) + field(std::to_string(k + 1)) + field("0") + field("1") + field("0") + field("0") +
                    field("0") + field("0") + "00000000",
                'D', 2 * k + 1);
    d += record(field(type) + field("0") + field("0") + field("1") + field("0") + field("") + field("") + field("") +
                    field("0"),
                'D', 2 * k + 2);
    std::string data = entities[k].second;
    data.resize(64, ' ');
    p += record(data + field(std::to_string(2 * k + 1)), 'P', k + 1);
  }
  auto count = [](char letter, std::size_t n) {
    const std::string number = std::to_string(n);
    return letter + std::string(7 - number.size(), ' ') + number;
  };
  return record("Zovozi test file: the duplicate check", 'S', 1) +
         record("1H,,1H;,4HTEST,8Htest.igs,6HZovozi,6HZovozi,32,38,6,308,15;", 'G', 1) + d + p +
         record(count('S', 1) + count('G', 1) + count('D', 2 * entities.size()) + count('P', entities.size()), 'T', 1);
}

TEST_F(IgesSession, TheDuplicateCheckDropsCopiesWithinItsToleranceAndKeepsTheRest) {
  // The default point tolerance 1e-6 gives a duplicate tolerance of 1e-9.
  std::vector<std::pair<int, std::string>> entities = {
      {110, "110,0.,0.,0.,10.,0.,0.;"},     {110, "110,0.,0.,0.,10.,0.,0.;"},  // an exact copy
      {110, "110,10.,0.,0.,0.,0.,0.;"},     {110, "110,5.E-10,0.,0.,10.,0.,0.;"},  // reversed; within
      {110, "110,-3.E-9,0.,0.,10.,0.,0.;"}, {100, "100,0.,0.,0.,1.,0.,0.,1.;"},  // just outside; an arc
      {100, "100,0.,0.,0.,1.,0.,0.,1.;"},   {100, "100,0.,0.,0.,2.,0.,0.,2.;"},  // its copy; a larger one
  };
  // A grid of 3,000 unit lines, then each again from the last: the kept
  // lines outgrow the index's first table several times.
  for (int pass = 0; pass < 2; ++pass)
    for (int k = 0; k < 3000; ++k) {
      const int n = pass == 0 ? k : 2999 - k;
      const std::string x = std::to_string(n % 60) + ".", y = std::to_string(n / 60) + ".";
      entities.push_back({110, "110," + x + "," + y + ",0.," + x + "," + std::to_string(n / 60 + 1) + ".,0.;"});
    }
  testsupport::write_file(work() / "dups.igs", iges_file_of(entities));
  const auto r = run(OPEN_IMP + READ_IGES + "dups<\n" + ANSWERS + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Check For Duplicate Lines and Arcs?"), std::string::npos) << r.out;
  std::vector<Found> lines, arcs;
  for (const Found& f : saved_entities("imp")) {
    if (f.type == TYPE_LINE) lines.push_back(f);
    if (f.type == TYPE_ARC) arcs.push_back(f);
  }
  ASSERT_EQ(lines.size(), 3u + 3000u) << r.out;
  const std::vector<std::vector<float>> first = {
      {0, 1, 0, 0, 0, 10, 0, 0}, {0, 1, 10, 0, 0, 0, 0, 0}, {0, 1, -3e-9f, 0, 0, 10, 0, 0}};
  for (std::size_t k = 0; k < first.size(); ++k) EXPECT_EQ(lines[k].reals, first[k]) << "line " << k;
  for (std::size_t k = 0; k < 3000; ++k) {
    const auto x = static_cast<float>(k % 60), y = static_cast<float>(k / 60);
    EXPECT_EQ(lines[3 + k].reals, (std::vector<float>{0, 1, x, y, 0, x, y + 1, 0})) << "grid line " << k;
  }
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_FLOAT_EQ(arcs[0].reals.at(5), 1.0f);
  EXPECT_FLOAT_EQ(arcs[1].reals.at(5), 2.0f);
}

// ---- Writing ----

// Drawing "plan", not metric: two lines keyed in through Line/Chamfer (the
// second answers "Rescale?") and an arc about (5, 5) of radius 1 from 0 to
// 90 degrees.
const std::string PLAN_WITH_CURVES = testsupport::ACCEPT_WORK_FILE_LAYOUT +
                                     "1plan<\nn\n"
                                     "02\n0<0<10<5<]\n10<5<20<5<]\ny\n[[\n"
                                     "!2\n5<5<0]\n1<0<90]\n[[\n";
// Item 10 "IGES Interface", "Create", vendor item 1 (code 0).
const std::string CREATE_IGES = "70\n1\n1\n";
// The four global-section questions answered with their defaults but the author.
const std::string GLOBAL_ANSWERS = "<\n<\nTester<\n<\n";

TEST_F(IgesSession, LinesAndAnArcAreWrittenCheckedAndReadBackIntoANewDrawing) {
  // A folder that does not exist: the message and no file; then "part".
  const auto w = run(PLAN_WITH_CURVES + CREATE_IGES + "nodir/part<\n<\n" + "0\n1\n1\npart<\n" + GLOBAL_ANSWERS +
                     LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(w.timed_out);
  ASSERT_EQ(w.exit_code, 0) << w.err;
  EXPECT_NE(w.out.find("File Cannot Be Opened"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("Sender Product Identification"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("Name Of Organization"), std::string::npos) << w.out;
  EXPECT_FALSE(fs::exists(work() / "nodir"));
  ASSERT_TRUE(fs::exists(work() / "part.igs")) << w.out;
  for (const auto& e : fs::directory_iterator(work()))
    EXPECT_EQ(e.path().filename().string().find(".part"), std::string::npos) << "a scratch file was left";
  const std::string text = testsupport::read_file(work() / "part.igs");
  testsupport::IgesStructure s = testsupport::check_iges_structure(text);
  ASSERT_TRUE(s.problems.empty()) << s.problems.front();
  EXPECT_EQ(s.type_count[110], 2);
  EXPECT_EQ(s.type_count[100], 1);
  EXPECT_NE(text.find("6HTester"), std::string::npos);
  EXPECT_NE(text.find("1,4HINCH"), std::string::npos);
  EXPECT_NE(text.find("  NAME IS: plan"), std::string::npos);
  const testsupport::OcctIgesCheck c = testsupport::check_iges_with_occt((work() / "part.igs").string());
  if (c.ran) {
    ASSERT_TRUE(c.loaded);
    EXPECT_TRUE(c.fails.empty()) << c.fails.front();
    EXPECT_EQ(c.type_count.at(110), 2);
    EXPECT_EQ(c.type_count.at(100), 1);
    ASSERT_EQ(c.edges.size(), 3u);
    // The reader gives millimetres: the inch drawing's lengths times 25.4.
    const double want[3] = {std::hypot(10.0, 5.0) * 25.4, 10.0 * 25.4, 1.5707963267948966 * 25.4};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(c.edges[static_cast<std::size_t>(k)].length, want[k], 1e-6 * want[k]) << k;
  } else if (testsupport::on_ci()) {
    ADD_FAILURE() << "OpenCASCADE is missing; scripts/deps.sh installs it";
  }

  // Read back into a new drawing: the same lines and arc.
  const auto r = run("1back<\nn\n" + READ_IGES + "part<\n" + ANSWERS + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<Found> curves;
  for (const Found& f : saved_entities("back"))
    if (f.type == TYPE_LINE || f.type == TYPE_ARC) curves.push_back(f);
  const std::vector<Found> back = {
      {TYPE_LINE, 0, {0, 1, 0, 0, 0, 10, 5, 0}},
      {TYPE_LINE, 0, {0, 1, 10, 5, 0, 20, 5, 0}},
      {TYPE_ARC, 0, {0, 1.5707964f, 5, 5, 0, 1}},
  };
  ASSERT_EQ(curves.size(), back.size()) << r.out;
  for (std::size_t k = 0; k < back.size(); ++k) {
    EXPECT_EQ(curves[k].type, back[k].type) << k;
    ASSERT_EQ(curves[k].reals.size(), back[k].reals.size()) << k;
    for (std::size_t j = 0; j < back[k].reals.size(); ++j)
      EXPECT_NEAR(curves[k].reals[j], back[k].reals[j], 5e-7 * std::max(1.0f, std::fabs(back[k].reals[j])))
          << k << " word " << j;
  }
}

TEST_F(IgesSession, ABackAnswerAtAGlobalQuestionLeavesNoFile) {
  const auto w = run(PLAN_WITH_CURVES + CREATE_IGES + "part<\n<\n[\n" + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(w.timed_out);
  ASSERT_EQ(w.exit_code, 0) << w.err;
  EXPECT_NE(w.out.find("Receiver Product Identification"), std::string::npos) << w.out;
  EXPECT_FALSE(fs::exists(work() / "part.igs")) << w.out;
}

// ---- Drafting both ways ----

TEST_F(IgesSession, ADimensionAndANoteMadeThroughTheDraftingMenuComeBackFromTheirFile) {
  // The dimensioned line of drawing "ddim", then from the Drafting menu a
  // General Note (item 10, '0') at (2, 3), the angle kept, the line "AB"
  // and an empty line, done at "Indicate Position"; out to the main menu;
  // item 10 "IGES Interface", Create, vendor code 0, "ddim"; saved.
  const auto w = run(session_keys::horizontal_dimension_keys("ddim") + "[\n" + "0\n2<3<]\n]\nAB<<]\n" + "[\n" +
                     CREATE_IGES + "ddim<\n" + GLOBAL_ANSWERS + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(w.timed_out);
  ASSERT_EQ(w.exit_code, 0) << w.err;
  ASSERT_TRUE(fs::exists(work() / "ddim.igs")) << w.out;
  const testsupport::IgesStructure s = testsupport::check_iges_structure(testsupport::read_file(work() / "ddim.igs"));
  ASSERT_TRUE(s.problems.empty()) << s.problems.front();
  EXPECT_EQ(s.type_count.at(216), 1);
  EXPECT_EQ(s.type_count.at(212), 2);  // the dimension's text and the note
  EXPECT_EQ(s.type_count.at(214), 2);

  // A second run reads the file into the new drawing "dback" and saves it.
  const auto r = run("1dback<\nn\n" + READ_IGES + "ddim<\n" + ANSWERS + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto drafting = [&](const std::string& name) {
    std::vector<Found> out;
    for (const Found& f : saved_entities(name))
      if (f.type == TYPE_LINEAR_DIMENSION || f.type == TYPE_NOTE) out.push_back(f);
    return out;
  };
  const std::vector<Found> made = drafting("ddim"), back = drafting("dback");
  ASSERT_EQ(made.size(), 2u) << w.out;
  ASSERT_EQ(back.size(), made.size()) << r.out;
  for (std::size_t k = 0; k < made.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(back[k].type, made[k].type);
    // The same text: the count word and the characters (the bytes after the
    // last character are not part of it).
    const std::size_t text = made[k].type == TYPE_NOTE ? 1 : 4;
    auto chars = [&](const Found& f) {
      if (f.ints.size() <= text) return std::string();
      const auto n = static_cast<std::size_t>(std::clamp(f.ints[text], 0, 64));
      std::string t(reinterpret_cast<const char*>(f.ints.data() + text + 1), (f.ints.size() - text - 1) * 4);
      return t.substr(0, n);
    };
    EXPECT_EQ(back[k].ints.at(text), made[k].ints.at(text));
    EXPECT_EQ(chars(back[k]), chars(made[k]));
    EXPECT_FALSE(chars(made[k]).empty());
    // The same text origin and height, and for the dimension its kind and measured points.
    const std::vector<std::size_t> words = made[k].type == TYPE_NOTE ? std::vector<std::size_t>{0, 1, 2, 4}
                                                                     : std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6};
    for (const std::size_t j : words)
      EXPECT_NEAR(back[k].reals.at(j), made[k].reals.at(j), 1e-5f * std::max(1.0f, std::fabs(made[k].reals[j])))
          << "word " << j;
    if (made[k].type == TYPE_LINEAR_DIMENSION) {
      EXPECT_EQ(back[k].ints[0], made[k].ints[0]);
    }
  }
}

// One inch drawing, the line (0, 0)-(2.3, 0) dimensioned twice from the
// Drafting menu (horizontal, text keyed at (1, 1) and (1, 2)): Fractions
// without inch marks to 16ths, then Feet/Inches (Base In Inches) to 16ths;
// then a General Note at (2, 3) of the lines "10\AB" and "1\ 2"; out to the
// main menu; written as IGES "frc" (vendor code 0).
const std::string FRACTION_TEXTS = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1frc<\nn\n" + "02\n0<0<2.3<0<]\n[[\n" +
                                   "^1\n3\n2\n]\n" + "2\n1\n2\nn\n3\n]\n" + "6\n1\nC\nC\n1<1<]\n]\n]\n]\n[\n" +
                                   "2\n1\n6\n3\n]\n" + "6\n1\nC\nC\n1<2<]\n]\n]\n]\n[\n" +
                                   "0\n2<3<]\n]\n10\\AB<1\\ 2<<]\n" + "[\n" + CREATE_IGES + "frc<\n" + GLOBAL_ANSWERS +
                                   LEAVE_OUTPUT_MENU + SAVE_AND_QUIT;

TEST_F(IgesSession, DimensionTextsInFractionsAreWrittenAsPlainFractionsOtherBackslashesAsTheyStand) {
  const auto w = run(FRACTION_TEXTS);
  ASSERT_FALSE(w.timed_out);
  ASSERT_EQ(w.exit_code, 0) << w.err;
  const fs::path file = work() / "frc.igs";
  ASSERT_TRUE(fs::exists(file)) << w.out;
  const std::string text = testsupport::read_file(file);
  const testsupport::IgesStructure s = testsupport::check_iges_structure(text);
  ASSERT_TRUE(s.problems.empty()) << s.problems.front();
  // 2.3 to the nearest 16th is 37/16, 2 5/16; 2.3 inches is 0 feet 2 5/16
  // inches. A general note string has no stacked fraction, so the cell the
  // drawing holds ("2\ 516") is the plain one; the note's own backslashes,
  // no fraction cell after them, are kept.
  EXPECT_NE(text.find("6H2 5/16,"), std::string::npos);
  EXPECT_EQ(text.find("\\ 516"), std::string::npos);
  const testsupport::OcctIgesCheck c = testsupport::check_iges_with_occt(file.string());
  if (c.ran) {
    ASSERT_TRUE(c.loaded);
    EXPECT_TRUE(c.fails.empty()) << c.fails.front();
    const std::vector<std::string> want = {"2 5/16", "0'-2 5/16\"", "10\\AB", "1\\ 2"};
    EXPECT_EQ(c.notes, want);
  } else if (testsupport::on_ci()) {
    ADD_FAILURE() << "OpenCASCADE is missing; scripts/deps.sh installs it";
  }
}

// ---- Curves, leaders and surfaces ----

// The reals of the saved entities of `type`, in the order saved.
std::vector<std::vector<float>> reals_of_type(const std::vector<Found>& all, std::int32_t type) {
  std::vector<std::vector<float>> out;
  for (const Found& f : all)
    if (f.type == type) out.push_back(f.reals);
  return out;
}

bool near_all(const std::vector<float>& got, const std::vector<float>& want) {
  if (got.size() != want.size()) return false;
  for (std::size_t k = 0; k < want.size(); ++k)
    if (std::fabs(got[k] - want[k]) > 1e-5f * std::max(1.0f, std::fabs(want[k]))) return false;
  return true;
}

TEST_F(IgesSession, ABsplineCurveAPointPathAndALeaderAreSavedAsStringsAndLines) {
  fs::copy_file(fs::path(testsupport::test_data_dir()) / "iges" / "session_import.igs", work() / "mixed.igs");
  const auto r = run(OPEN_IMP + READ_IGES + "mixed<\n" + ANSWERS + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  EXPECT_TRUE(testsupport::read_lines(work() / "iges_translator_summary").empty());
  const std::vector<Found> saved = saved_entities("imp");
  // The cubic sampled at 12 points and the path of 3, each a string of one record.
  const auto strings = reals_of_type(saved, TYPE_3D_STRING);
  ASSERT_EQ(strings.size(), 2u) << r.out;
  EXPECT_TRUE(near_all(strings[0], {1, 12}));
  EXPECT_TRUE(near_all(strings[1], {1, 3}));
  const auto records = reals_of_type(saved, TYPE_POINT_RECORD);
  ASSERT_EQ(records.size(), 2u);
  ASSERT_EQ(records[0].size(), 36u);
  EXPECT_TRUE(near_all({records[0].begin(), records[0].begin() + 3}, {0, 0, 0}));
  EXPECT_TRUE(near_all({records[0].end() - 3, records[0].end()}, {4, 0, 0}));
  EXPECT_TRUE(near_all(records[1], {5, 5, 0, 6, 5, 1, 7, 6, 2}));
  // The leader: its arrowhead closed at the tip, and its segment.
  const auto heads = reals_of_type(saved, TYPE_2D_STRING);
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_TRUE(near_all(heads[0], {1, 4, 0, 0, 0, 0.2f, 0.05f, 0.2f, -0.05f, 0, 0}));
  const auto lines = reals_of_type(saved, TYPE_LINE);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(near_all(lines[0], {0, 1, 0, 0, 0, 1, 0, 0}));
}

// Whether each of `got` lies within `tolerance` of `want`.
bool near_all(const double (&got)[3], const std::array<double, 3>& want, double tolerance) {
  for (int k = 0; k < 3; ++k)
    if (!(std::fabs(got[k] - want[static_cast<std::size_t>(k)]) <= tolerance)) return false;
  return true;
}

// Drawing "cone", English units. Other Curves, Conics, each in its own
// colour (Entity Characteristics, Color, the entities left as they are): a
// Hyperbola in Gold keyed about (1, 2) from 330 to 390 degrees, axes 2 and
// 1, its branch indicated at the console's cursor (the middle of the view,
// on the side of the centre's negative axis), turned 30 degrees; one in Red
// about (-3, -2) from 300 to 420 degrees, axes 1 and 2, the branch at the
// cursor (now on the positive side), turned 45; a Parabola in Sea Green
// with its vertex at (1, 2), y from -2 to 2, focal length 0.5, turned 20;
// in the same colour a whole Ellipse about (1, 1), axes 4 and 2, turned 30.
// Written through item 10.
TEST_F(IgesSession, TurnedConicsInTheirColoursReachOpenCascadeWhereTheyAreDrawn) {
  const std::string out_of_conics = "[\n[\n[\n";
  const std::string conics =
      testsupport::ACCEPT_WORK_FILE_LAYOUT + "1cone<\nn\n" + "54\n8\nn\n[" + "@32\n2\n1<2<]\n330<390<]\n2<1<]\nC30<\n" +
      out_of_conics + "54\n2\nn\n[" + "@32\n2\n-3<-2<]\n300<420<]\n1<2<]\nC45<\n" + out_of_conics + "54\n%\nn\n[" +
      "@33\n2\n1<2<]\n-2<2<]\n.5<\n20<\n[\n" + "1\n2\n1<1<]\n0<360<]\n4<2<]\n30<\n" + out_of_conics;
  const auto w = run(conics + CREATE_IGES + "cone<\n" + GLOBAL_ANSWERS + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(w.timed_out);
  ASSERT_EQ(w.exit_code, 0) << w.err;
  ASSERT_TRUE(fs::exists(work() / "cone.igs")) << w.out;
  READ_IGES_WITH_OCCT(c, (work() / "cone.igs").string());
  EXPECT_EQ(c.type_count.at(104), 4);
  ASSERT_EQ(c.edges.size(), 4u);
  // A curve's ends (either way round, in inches) at (x1, y1) and (x2, y2),
  // at z 0.
  auto ends_at = [&](std::size_t k, double x1, double y1, double x2, double y2) {
    const testsupport::OcctIgesCheck::Edge& e = c.edges[k];
    const double a[3] = {e.a[0] / 25.4, e.a[1] / 25.4, e.a[2] / 25.4};
    const double b[3] = {e.b[0] / 25.4, e.b[1] / 25.4, e.b[2] / 25.4};
    const double along = std::hypot(a[0] - x1, a[1] - y1) + std::hypot(b[0] - x2, b[1] - y2);
    const double back = std::hypot(a[0] - x2, a[1] - y2) + std::hypot(b[0] - x1, b[1] - y1);
    return std::min(along, back) < 2e-5 && std::fabs(a[2]) < 1e-6 && std::fabs(b[2]) < 1e-6;
  };
  // The length of a hyperbola of axes a and b between the parameters -u
  // and u of (a cosh, b sinh), by Simpson's rule.
  auto hyperbola_length = [](double a, double b, double u) {
    constexpr int n = 2000;
    const double h = 2 * u / n;
    double sum = 0;
    for (int i = 0; i <= n; ++i) {
      const double t = -u + i * h;
      const double f = std::hypot(a * std::sinh(t), b * std::cosh(t));
      sum += (i == 0 || i == n ? 1 : i % 2 == 1 ? 4 : 2) * f;
    }
    return sum * h / 3;
  };
  // The first: (-2 / cos t, tan t) at 330 and 390 degrees, turned 30 about
  // (1, 2).
  EXPECT_TRUE(ends_at(0, -0.7113249, 0.3452995, -1.2886751, 1.3452995)) << w.out;
  EXPECT_NEAR(c.edges[0].length / 25.4, hyperbola_length(2, 1, std::asinh(std::tan(M_PI / 6))), 1e-5);
  // The second: (1 / cos t, 2 tan t) at 300 and 420 degrees, turned 45
  // about (-3, -2).
  EXPECT_TRUE(ends_at(1, 0.8637033, -3.0352762, -4.0352762, 1.8637033));
  EXPECT_NEAR(c.edges[1].length / 25.4, hyperbola_length(1, 2, std::asinh(std::tan(M_PI / 3))), 1e-5);
  // The parabola x = y^2 / 2 from (2, -2) to (2, 2), turned 20 about (1,
  // 2).
  EXPECT_TRUE(ends_at(2, 3.5634256, 0.8046537, 2.1953465, 4.5634256));
  // The whole ellipse from (1, 1) + 4 (cos 30, sin 30) round to it.
  EXPECT_TRUE(ends_at(3, 1 + 2 * std::sqrt(3.0), 3, 1 + 2 * std::sqrt(3.0), 3));
  EXPECT_GT(c.edges[3].length / 25.4, 19) << "not the whole of its perimeter of 19.377";
  // Gold (255, 180, 0) and Sea Green (0, 190, 115) as colour definitions,
  // Red as the standard colour 2.
  ASSERT_EQ(c.colours.size(), 4u);
  EXPECT_EQ(c.colours[0].number, -1);
  EXPECT_TRUE(near_all(c.colours[0].rgb, {100, 18000.0 / 255, 0}, 1e-4));
  EXPECT_EQ(c.colours[1].number, 2);
  EXPECT_EQ(c.colours[2].number, -1);
  EXPECT_TRUE(near_all(c.colours[2].rgb, {0, 19000.0 / 255, 11500.0 / 255}, 1e-4));
  // No open curve reaches past its ends: the box is that of the second
  // hyperbola's ends, the ellipse's right side (half its width
  // sqrt(16 cos^2 30 + 4 sin^2 30) from its centre) and the parabola's top.
  ASSERT_TRUE(c.box.has_value());
  const std::array<double, 4> box = {-4.0352762, -3.0352762, 1 + std::sqrt(13.0), 4.5634256};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR((*c.box)[k < 2 ? k : k + 1] / 25.4, box[k], 1e-4) << k;

  // Read back into the new drawing "back": the four conics with their ends
  // where they were, in the top view, and no view added for their turns.
  const auto r = run("1back<\nn\n" + READ_IGES + "cone<\n" + ANSWERS + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  (void)saved_entities("cone");
  const std::int32_t views = VIEWST.defined_views;
  std::vector<SavedEntity> back;
  for (const SavedEntity& e : saved_entities("back"))
    if (e.type == TYPE_CONIC) back.push_back(e);
  EXPECT_EQ(VIEWST.defined_views, views);
  ASSERT_EQ(back.size(), 4u) << r.out;
  const std::array<std::array<double, 4>, 4> ends = {{{-0.7113249, 0.3452995, -1.2886751, 1.3452995},
                                                      {0.8637033, -3.0352762, -4.0352762, 1.8637033},
                                                      {3.5634256, 0.8046537, 2.1953465, 4.5634256},
                                                      {1 + 2 * std::sqrt(3.0), 3, 1 + 2 * std::sqrt(3.0), 3}}};
  for (std::size_t k = 0; k < 4; ++k) {
    eu02(back[k].id);
    EXPECT_EQ(ENTHDR.view, VIEWST.model_view) << k;
    const std::vector<float>& w = back[k].reals;
    ASSERT_GE(w.size(), 7u);
    const auto& e = ends[k];
    const double along = std::hypot(w[3] - e[0], w[4] - e[1]) + std::hypot(w[5] - e[2], w[6] - e[3]);
    const double reversed = std::hypot(w[3] - e[2], w[4] - e[3]) + std::hypot(w[5] - e[0], w[6] - e[1]);
    EXPECT_LT(std::min(along, reversed), 1e-4) << k;
  }
}

// Drawing "ball", English units: from Extended Geometry ('%'), Surfaces (1),
// a Sphere (8) keyed (2) about (4, 4, 0), whole, radius 2; out to the main
// menu; then written through item 10.
TEST_F(IgesSession, ASphereIsWrittenAsAPatchThatOpenCascadeReads) {
  const std::string sphere =
      testsupport::ACCEPT_WORK_FILE_LAYOUT + "1ball<\nn\n" + "%1\n8\n2\n4<4<]\ny\ny\n2<\n[\n[[\n";
  const auto w = run(sphere + CREATE_IGES + "ball<\n" + GLOBAL_ANSWERS + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(w.timed_out);
  ASSERT_EQ(w.exit_code, 0) << w.err;
  ASSERT_TRUE(fs::exists(work() / "ball.igs")) << w.out;
  const testsupport::IgesStructure s = testsupport::check_iges_structure(testsupport::read_file(work() / "ball.igs"));
  ASSERT_TRUE(s.problems.empty()) << s.problems.front();
  ASSERT_EQ(s.type_count.count(128), 1u) << w.out;
  EXPECT_EQ(s.type_count.at(128), 1);
  EXPECT_EQ(s.parameters_of(128).rfind("128,9,9,9,9,0,0,1,0,0,", 0), 0u);
  READ_IGES_WITH_OCCT(c, (work() / "ball.igs").string());
  EXPECT_EQ(c.type_count.at(128), 1);
  // The patch's edge ends lie on the sphere (the reader gives millimetres).
  bool any = false;
  for (const auto& e : c.edges)
    for (const double* end : {e.a, e.b}) {
      const double d = std::hypot(end[0] / 25.4 - 4, end[1] / 25.4 - 4, end[2] / 25.4);
      if (std::fabs(d - 2) < 0.04) any = true;
    }
  EXPECT_TRUE(any);
}

// The 25 points OpenCASCADE gives on a surface's grid (u, v each 0 to 1 in
// quarters), in inches.
struct GridPoint {
  double u, v, p[3];
};
std::vector<GridPoint> grid_in_inches(const testsupport::OcctIgesCheck::Surface& s) {
  std::vector<GridPoint> out;
  for (const auto& q : s.points) out.push_back({q[0], q[1], {q[2] / 25.4, q[3] / 25.4, q[4] / 25.4}});
  return out;
}

// The arc about (cx, 0) of radius 2 from 0 to 180 degrees at the fraction s
// of its range.
std::array<double, 3> half_circle_at(double cx, double s) {
  return {cx + 2 * std::cos(M_PI * s), 2 * std::sin(M_PI * s), 0};
}

double dot3(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
std::array<double, 3> minus3(const double* a, const std::array<double, 3>& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

// Drawing "swept", English units: the arc about (20, 0) of radius 2 from 0
// to 180 degrees (the view rescaled), the line (25, 0, 0)-(27, 0, 3) (Zt2 by
// its field number; rescaled), the view fitted (Automatic Max-Mins). From
// Extended Geometry, Surfaces: a Surface Of Revolution of the curve at the
// console's cursor (the arc: the nearer), done, about the line (the only
// line), 0 to 360 degrees; then a 3-D Tabulated Cylinder of the same arc
// along the same line, End Param 2; a Cone (11) on the axis keyed (2) from
// (8, 0, 0) by Delta (0, 6, 0), half angle 30, whole, from its apex. Written
// through item 10. Drawing "ruled": the same arc about (2, 0) and the line
// (0, -1)-(4, -1), a Ruled Surface picked at the cursor twice (each pick
// done), written. The points OpenCASCADE gives on each patch are checked
// against the surface worked by hand: the degree-9 table alone put the
// revolved patch 0.03 inch off and the ruled one's middle 0.0023.
TEST_F(IgesSession, SweptAndRuledSurfacesReachOpenCascadeOnTheirHandWorkedPoints) {
  const std::string arc_and_line =
      "!2\n20<0<0]\n2<0<180]\ny\n[[\n" + std::string("02\n25<0<27<0<63<]\ny\n[[\n") + "81\n!\n[\n[\n";
  const std::string swept = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1swept<\nn\n" + arc_and_line +
                            "%1\n2\nc\n]\nc\n0<360<]\n[\n3\nc\n]\nc\n<2<]\n[\n" +
                            "!\n2\n2\n8<0<0<\n4\n0<6<]\n]\n]\n[[[\n";
  const auto w = run(swept + CREATE_IGES + "swept<\n" + GLOBAL_ANSWERS + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(w.timed_out);
  ASSERT_EQ(w.exit_code, 0) << w.err;
  const std::string ruled = "1ruled<\nn\n!2\n2<0<0]\n2<0<180]\n[[\n02\n0<-1<4<-1<]\ny\n[[\n81\n!\n[\n[\n" +
                            std::string("%1\n4\nc\n]\nc\n]\n[[[\n");
  const auto r = run(ruled + CREATE_IGES + "ruled<\n" + GLOBAL_ANSWERS + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(fs::exists(work() / "swept.igs")) << w.out;
  ASSERT_TRUE(fs::exists(work() / "ruled.igs")) << r.out;

  READ_IGES_WITH_OCCT(s, (work() / "swept.igs").string());
  EXPECT_EQ(s.type_count.count(128) ? s.type_count.at(128) : 0, 3) << w.out;
  ASSERT_EQ(s.surfaces.size(), 3u) << "the revolution, the tabulated cylinder and the cone";
  for (const auto& f : s.surfaces) {
    EXPECT_EQ(f.kind, "Geom_BSplineSurface");
    EXPECT_EQ(std::vector<double>(f.bounds, f.bounds + 4), (std::vector<double>{0, 1, 0, 1}));
    EXPECT_EQ(f.points.size(), 25u);
  }
  const double root13 = std::sqrt(13.0);
  const std::array<double, 3> d = {2 / root13, 0, 3 / root13}, axis = {25, 0, 0};
  // The revolution: u runs along the arc from 0 degrees, v turns it about
  // the line once, one way or the other: the arc point's part across the
  // axis turned through 360 v degrees.
  double worst[2] = {0, 0};
  for (const GridPoint& g : grid_in_inches(s.surfaces[0])) {
    const std::array<double, 3> ra = minus3(half_circle_at(20, g.u).data(), axis);
    const double along = dot3(ra, d);
    const std::array<double, 3> across = {ra[0] - along * d[0], ra[1] - along * d[1], ra[2] - along * d[2]};
    const std::array<double, 3> side = {d[1] * across[2] - d[2] * across[1], d[2] * across[0] - d[0] * across[2],
                                        d[0] * across[1] - d[1] * across[0]};
    const double c = std::cos(2 * M_PI * g.v), t = std::sin(2 * M_PI * g.v);
    for (int way = 0; way < 2; ++way) {
      const double sign = way == 0 ? 1 : -1;
      double want[3];
      for (std::size_t k = 0; k < 3; ++k) want[k] = axis[k] + along * d[k] + c * across[k] + sign * t * side[k];
      worst[way] = std::max(worst[way], std::hypot(g.p[0] - want[0], g.p[1] - want[1], g.p[2] - want[2]));
    }
  }
  EXPECT_LT(std::min(worst[0], worst[1]), 1e-4) << "the revolution's points off by " << worst[0] << " or " << worst[1];
  // The tabulated cylinder: the arc point moved 2 v inches along the line,
  // the same way at every point.
  std::vector<double> sense;
  for (const GridPoint& g : grid_in_inches(s.surfaces[1])) {
    const std::array<double, 3> a = half_circle_at(20, g.u), m = minus3(g.p, a);
    const double along = dot3(m, d);
    sense.push_back(along * (g.v > 0 ? 1 / g.v : 0));
    const std::array<double, 3> off = {m[0] - along * d[0], m[1] - along * d[1], m[2] - along * d[2]};
    EXPECT_NEAR(std::fabs(along), 2 * g.v, 1e-4) << "tabulated at " << g.u << ", " << g.v;
    EXPECT_LT(std::sqrt(dot3(off, off)), 1e-4) << "tabulated at " << g.u << ", " << g.v;
  }
  EXPECT_TRUE(std::all_of(sense.begin(), sense.end(), [&](double x) { return x * sense.back() >= 0; }));
  // The cone: u runs from the apex up the axis, v turns from +x once round;
  // its radius is y tan 30.
  for (const GridPoint& g : grid_in_inches(s.surfaces[2])) {
    const double radius = std::hypot(g.p[0] - 8, g.p[2]);
    EXPECT_NEAR(g.p[1], 6 * g.u, 1e-4) << "cone at " << g.u << ", " << g.v;
    EXPECT_NEAR(radius, 6 * g.u / std::sqrt(3.0), 1e-4) << "cone at " << g.u << ", " << g.v;
    if (g.u > 0) {
      EXPECT_NEAR(g.p[0] - 8, radius * std::cos(2 * M_PI * g.v), 1e-4) << "cone at " << g.u << ", " << g.v;
    }
  }

  // The ruled surface: u runs along both curves from the ends nearer the
  // cursor (both on the same side), v across from the arc to the line.
  READ_IGES_WITH_OCCT(u, (work() / "ruled.igs").string());
  ASSERT_EQ(u.surfaces.size(), 1u) << r.out;
  EXPECT_EQ(u.surfaces[0].kind, "Geom_BSplineSurface");
  const auto on_hand_worked_patch = [&](bool mirrored) {
    for (const GridPoint& g : grid_in_inches(u.surfaces[0])) {
      const std::array<double, 3> a = half_circle_at(2, 1 - g.u);
      double want[3] = {(1 - g.v) * a[0] + g.v * 4 * g.u, (1 - g.v) * a[1] - g.v, 0};
      if (mirrored) want[0] = 4 - want[0];
      if (!(std::hypot(g.p[0] - want[0], g.p[1] - want[1], g.p[2] - want[2]) < 1e-4)) return false;
    }
    return u.surfaces[0].points.size() == 25;
  };
  EXPECT_TRUE(on_hand_worked_patch(false) || on_hand_worked_patch(true)) << r.out;
}

// Drawing "front", English units: the front view shown alone and made the
// work view (Zoom/Depth/View Control, Change View(s) Displayed, Single, view
// 2, no extents, set to work view), where the key-in forms take x and z: the
// line (8, 0)-(8, 6) (rescaled), and from Extended Geometry, Surfaces, a
// Cylinder on the axis keyed (2) from (8, 0, 0) by Delta (0, 6, 0), 0 to 360
// degrees, radius 1. Written through item 10. The surface's points are model
// coordinates: it stands about the line, up the model's z axis, as the line
// does in the file; with the front view's matrix on top of them it lay along
// -y.
TEST_F(IgesSession, ASurfaceMadeInTheFrontViewIsWrittenWhereItIsDrawn) {
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1front<\nn\n" + "8312<\n22[\n" +
                           "02\n8<0<8<6<]\ny\n[[\n" + "%1\n9\n2\n2\n8<0<0<\n4\n0<6<]\n0<360<1<]\n[[[\n";
  const auto w = run(keys + CREATE_IGES + "front<\n" + GLOBAL_ANSWERS + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(w.timed_out);
  ASSERT_EQ(w.exit_code, 0) << w.err;
  ASSERT_TRUE(fs::exists(work() / "front.igs")) << w.out;
  READ_IGES_WITH_OCCT(c, (work() / "front.igs").string());
  ASSERT_FALSE(c.edges.empty()) << w.out;
  const testsupport::OcctIgesCheck::Edge& line = c.edges[0];
  EXPECT_TRUE(near_all(line.a, {8 * 25.4, 0, 0}, 1e-3) && near_all(line.b, {8 * 25.4, 0, 6 * 25.4}, 1e-3))
      << "the keyed line, the reference";
  ASSERT_EQ(c.surfaces.size(), 1u) << w.out;
  ASSERT_EQ(c.surfaces[0].points.size(), 25u);
  for (const GridPoint& g : grid_in_inches(c.surfaces[0])) {
    EXPECT_NEAR(g.p[2], 6 * g.u, 1e-4) << "at " << g.u << ", " << g.v;
    EXPECT_NEAR(std::hypot(g.p[0] - 8, g.p[1]), 1, 1e-4) << "at " << g.u << ", " << g.v;
  }
}

// Drawing "mesh", English units: four planar splines keyed in through
// Other Curves, Splines, Key In Coordinates: two tall ones, (0, 0),
// (-0.2, 1.5), (0, 3), (0.2, 10) and (1, 0), (1.2, 1.5), (1, 3), (1.2, 10),
// and two short ones across, (0, 0), (0.5, -0.2), (1, 0) and (0, 3),
// (0.5, 3.2), (1, 3); the view fitted. A Free Form Surface: the fixed curves
// picked at the console's cursor (the window's top left, nearest the tall
// ones), done; the variable curves likewise (the two left), done. Written
// through item 10. The patch runs between the crossings: its corners are
// the four shared points and the middles of its edges the splines' middle
// points, all in the plane z = 0.
TEST_F(IgesSession, AFreeFormSurfaceOfFourSplinesReachesOpenCascadeBetweenItsCrossings) {
  const auto spline = [](std::initializer_list<const char*> points) {
    std::string k = "@12\n";
    for (const char* p : points) k += std::string(p) + "]\n";
    return k + "]]]\n[\n[\n";
  };
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1mesh<\nn\n" +
                           spline({"0<0<", "-.2<1.5<", "0<3<", ".2<10<"}) +
                           spline({"1<0<", "1.2<1.5<", "1<3<", "1.2<10<"}) + spline({"0<0<", ".5<-.2<", "1<0<"}) +
                           spline({"0<3<", ".5<3.2<", "1<3<"}) + "81\n!\n[\n[\n" + "%1\n6\nc\nc\n]\nc\nc\n]\n[[[\n";
  const auto w = run(keys + CREATE_IGES + "mesh<\n" + GLOBAL_ANSWERS + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(w.timed_out);
  ASSERT_EQ(w.exit_code, 0) << w.err;
  ASSERT_TRUE(fs::exists(work() / "mesh.igs")) << w.out;
  READ_IGES_WITH_OCCT(c, (work() / "mesh.igs").string());
  ASSERT_EQ(c.surfaces.size(), 1u) << w.out;
  ASSERT_EQ(c.surfaces[0].points.size(), 25u);
  EXPECT_EQ(c.surfaces[0].kind, "Geom_BSplineSurface");
  const std::vector<GridPoint> g = grid_in_inches(c.surfaces[0]);
  for (const GridPoint& p : g) EXPECT_NEAR(p.p[2], 0, 1e-4) << "at " << p.u << ", " << p.v;
  // Each of `want` is one of the grid points `at` (indices, u slowest), each
  // taken once.
  const auto match = [&](std::vector<std::size_t> at, std::vector<std::array<double, 2>> want, double tolerance) {
    for (const auto& q : want) {
      const auto hit = std::find_if(at.begin(), at.end(), [&](std::size_t k) {
        return std::hypot(g[k].p[0] - q[0], g[k].p[1] - q[1]) < tolerance;
      });
      if (hit == at.end()) return ::testing::AssertionFailure() << "no grid point at " << q[0] << ", " << q[1];
      at.erase(hit);
    }
    return ::testing::AssertionSuccess();
  };
  EXPECT_TRUE(match({0, 4, 20, 24}, {{0, 0}, {1, 0}, {0, 3}, {1, 3}}, 1e-4)) << "the corners";
  // A single polynomial patch follows the tall splines' pieces to within a
  // few ten-thousandths at their joint.
  EXPECT_TRUE(match({2, 10, 14, 22}, {{0.5, -0.2}, {0.5, 3.2}, {-0.2, 1.5}, {1.2, 1.5}}, 1e-3)) << "the edge middles";
}

}  // namespace
