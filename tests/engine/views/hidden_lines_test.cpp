// Hidden-line removal as a command: the collection of edges and faces from a
// drawing, the triangle rule with clipping and the back-half test, and the
// run from the level form to the new lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/exec/link_dispatch.h"
#include "engine/exec/work_arrays.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/block_macsta.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_read.h"
#include "engine/store/undo_links.h"
#include "engine/views/hidden_line_collection.h"
#include "engine/views/hidden_lines.h"
#include "engine/views/view_layout.h"
#include "platform/units/units.h"
#include "tests/engine/views/views_fixture.h"
#include "tests/support/scoped_env.h"

namespace {

std::vector<std::pair<char, std::int32_t>> journal;

constexpr std::int32_t KEEP = -1000000;  // accepts the level offered
constexpr std::int32_t BACK = -1;

// Answers the level form from a list; an answer of -1 is the back key.
class ScriptedLevels : public HiddenLineQuestions {
 public:
  std::vector<std::int32_t> answers;
  std::vector<std::int32_t> offered;
  std::int32_t ask_level(std::int32_t& level) override {
    offered.push_back(level);
    if (answers.empty()) return 0;
    const std::int32_t a = answers.front();
    answers.erase(answers.begin());
    if (a == KEEP) return -1;  // the value offered, accepted
    if (a == -1) return 0;
    level = a;
    return -1;
  }
};

void note_journal(char letter, std::int32_t id, std::int32_t) { journal.push_back({letter, id}); }

struct MadeLine {
  std::int32_t id, level, pen, colour;
  float a[3], b[3];
};

class HiddenLines : public ViewsFixture {
 protected:
  void SetUp() override {
    ViewsFixture::SetUp();
    ICNTL.dialog_mode = 0;
    journal.clear();
    set_journal_record_observer(note_journal);
    layout_view_viewports();  // the pixel mapping the surface grids are tested in
    view_grids_.assign(3 * 100 * 100, 0.0f);
    pixel_grids_.assign(2 * 100 * 100, 0.0f);
  }
  void TearDown() override {
    set_journal_record_observer(nullptr);
    ViewsFixture::TearDown();
  }

  std::int32_t line(float x1, float y1, float z1, float x2, float y2, float z2, std::int32_t pen = 0,
                    std::int32_t colour = 0) {
    const std::int32_t id = make_curve({TYPE_LINE, 0, 0, {}, {0, 1, x1, y1, z1, x2, y2, z2}});
    eu02(id);
    ENTHDR.pen = pen;
    ENTHDR.colour = colour;
    eu03(id);
    return id;
  }
  // A plane surface between two lines of the model, over its unit square.
  std::int32_t plane(float z, float size) {
    const std::int32_t a = line(0, 0, z, size, 0, z), b = line(0, size, z, size, size, z);
    return make_curve({TYPE_PLANE, 0, 0, {a, b}, {0, 0, 1, 1, 0, 1, 0, 1}});
  }

  // Runs the command with the level form answered from `levels`.
  void run(std::vector<std::int32_t> levels) {
    questions_.answers = std::move(levels);
    questions_.offered.clear();
    first_new_ = ENTHDR.adcom_last_entity;
    journal.clear();
    void* arrays[2] = {view_grids_.data(), pixel_grids_.data()};
    CMDSTA.step = 1;
    CMDSTA.redraw_request = -3;  // the return to the menu comes back here
    try {
      remove_hidden_lines_with(arrays, questions_);
    } catch (const LinkTransfer&) {
      // the return to the menu
    }
  }

  // Lines made by the run, in the order made.
  std::vector<MadeLine> made() {
    std::vector<MadeLine> out;
    std::int32_t id = 0;
    DSPSTA.walk_all = 1;
    for (eu01a(id); id > 0; eu01a(id)) {
      if (id <= first_new_) continue;
      eu04(id);
      if (ENTHDR.entity_type != TYPE_LINE) continue;
      MadeLine m{id, ENTHDR.level, ENTHDR.pen, ENTHDR.colour, {}, {}};
      entity_reals(LINE_START, 3, m.a);
      entity_reals(LINE_END, 3, m.b);
      out.push_back(m);
    }
    DSPSTA.walk_all = 0;
    return out;
  }
  // What earlier runs left shown is taken out of the next run.
  void blank_everything() {
    std::int32_t id = 0;
    for (eu01a(id); id > 0; eu01a(id)) {
      eu02(id);
      ENTHDR.flag_18 = 1;
      eu03(id);
    }
  }
  // The grid of surface `id` into fresh stores; false when it was skipped.
  bool collect(std::int32_t id, const HiddenLineClip& clip, HiddenEdgeStore& edges, HiddenFaceStore& faces) {
    EXPECT_TRUE(faces.open());
    return collect_surface_faces(id, edges, faces, clip, view_grids_, pixel_grids_);
  }
  bool blanked(std::int32_t id) {
    eu02(id);
    return ENTHDR.flag_18 != 0;
  }

  ScriptedLevels questions_;
  std::vector<float> view_grids_, pixel_grids_;
  std::int32_t first_new_ = 0;
};

// ---- The triangle rule -------------------------------------------------------------------

TEST_F(HiddenLines, TheTriangleRuleClipsAndDropsTheBackHalf) {
  // The triangle p (0,0,0), q (10,0,2), r (0,10,4) with Zt-Max 1 or 3.
  const float p[3] = {0, 0, 0}, q[3] = {10, 0, 2}, r[3] = {0, 10, 4};
  const float px[3] = {0, 100, 0};
  struct Case {
    const char* name;
    HiddenLineClip clip;
    BackHalf back;
    std::int32_t faces;
    std::vector<std::vector<float>> vertices;  // x, y, z of each face's three vertices
  } cases[] = {
      {"no clipping: one face in the order q, p, r", {}, {}, 1, {{10, 0, 2, 0, 0, 0, 0, 10, 4}}},
      // Only p lies inside z <= 1: q and r move to z = 1 along p-q and p-r.
      {"one vertex inside", {true, 1}, {}, 1, {{5, 0, 1, 0, 0, 0, 0, 2.5f, 1}}},
      // q and p inside z <= 3, r beyond: K1 on q-r at z 3 is (5, 5, 3), K2 on
      // p-r is (0, 7.5, 3); faces (q, p, K1) and (p, K2, K1).
      {"two vertices inside", {true, 3}, {}, 2, {{10, 0, 2, 0, 0, 0, 5, 5, 3}, {0, 0, 0, 0, 7.5f, 3, 5, 5, 3}}},
      {"wholly beyond", {true, -1}, {}, 0, {}},
      {"behind the sphere's centre", {}, {true, 5}, -1, {}},
      {"the back half is kept with clipping on", {true, 10}, {true, 5}, 1, {{10, 0, 2, 0, 0, 0, 0, 10, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HiddenFaceStore faces;
    ASSERT_TRUE(faces.open());
    EXPECT_EQ(store_triangle_faces(faces, p, q, r, px, c.clip, c.back), c.faces);
    ASSERT_EQ(faces.count(), static_cast<std::int32_t>(c.vertices.size()));
    for (std::int32_t k = 1; k <= faces.count(); ++k) {
      const HiddenFace f = *faces.read(k);
      for (int v = 0; v < 9; ++v) EXPECT_NEAR(f.vertex[v / 3][v % 3], c.vertices[k - 1][v], 1e-4) << k << ":" << v;
      EXPECT_FLOAT_EQ(f.zmax, std::max({f.vertex[0][2], f.vertex[1][2], f.vertex[2][2]}));
      EXPECT_GE(std::fabs(f.plane[2]), 0.0001f);
    }
  }
}

TEST_F(HiddenLines, ATriangleSeenEdgeOnGivesNoFace) {
  const float p[3] = {0, 0, 0}, q[3] = {10, 0, 0}, r[3] = {0, 0, 5};
  const float px[3] = {0, 100, 0};
  HiddenFaceStore faces;
  ASSERT_TRUE(faces.open());
  EXPECT_EQ(store_triangle_faces(faces, p, q, r, px, {}, {}), 0);
  EXPECT_EQ(faces.count(), 0);
}

// ---- Collection --------------------------------------------------------------------------

TEST_F(HiddenLines, APlaneSurfaceGivesTwoFacesAndFourEdges) {
  const std::int32_t id = plane(1, 10);
  HiddenEdgeStore edges;
  HiddenFaceStore faces;
  ASSERT_TRUE(collect(id, {}, edges, faces));
  EXPECT_EQ(faces.count(), 2);
  EXPECT_EQ(edges.count(), 4);
  for (std::int32_t n = 1; n <= 4; ++n) EXPECT_FLOAT_EQ(edges.read(n).zmin, 1.0f);
}

TEST_F(HiddenLines, ASphereOfRevolutionLosesItsFarHalfOnlyWithoutClipping) {
  // A half circle of radius 3 in the model's x-z plane, turned once about
  // its diameter on the x axis: seen from the top, the centre's depth is 0
  // and the lower half lies behind.
  const std::int32_t side = make_view({1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0});
  const std::int32_t arc = make_curve({TYPE_ARC, 0, side, {}, {0, 3.1415927f, 0, 0, 0, 3}});
  const std::int32_t sphere =
      make_curve({TYPE_REVOLUTION_SURFACE, 0, 0, {arc, 7, 7, 7, 7}, {0, 0, 3.1415927f, 6.2831855f, 1, 0, 0, 0, 0, 0}});
  const auto faces_with = [&](const HiddenLineClip& clip, std::vector<float>& nearest) {
    HiddenEdgeStore edges;
    HiddenFaceStore faces;
    EXPECT_TRUE(collect(sphere, clip, edges, faces));
    for (std::int32_t k = 1; k <= faces.count(); ++k) nearest.push_back(faces.read(k)->zmax);
    return faces.count();
  };
  std::vector<float> kept, all;
  const std::int32_t without_clip = faces_with({}, kept);
  const std::int32_t with_clip = faces_with({true, 100}, all);
  EXPECT_GT(without_clip, 0);
  EXPECT_LT(without_clip, with_clip);
  for (float z : kept) EXPECT_GE(z, 0.0f);
  EXPECT_LT(*std::min_element(all.begin(), all.end()), 0.0f);
}

TEST_F(HiddenLines, ASurfaceWithTooFewPathsIsSkipped) {
  const std::int32_t curve = line(0, 0, 0, 1, 0, 0);
  // A tabulated cylinder whose count words ask for one path each way.
  const std::int32_t id = make_curve({TYPE_TABULATED_CYLINDER, 0, 0, {curve, 1, 1, 1, 1}, {0, 0, 1, 1}});
  HiddenEdgeStore edges;
  HiddenFaceStore faces;
  EXPECT_FALSE(collect(id, {}, edges, faces));
  EXPECT_EQ(faces.count(), 0);
  EXPECT_EQ(edges.count(), 0);
}

TEST_F(HiddenLines, AThreeDStringClippedInTheMiddleGivesTwoCutEdges) {
  // Its middle point lies beyond Zt-Max 2 (z 4): cut where each segment reaches z 2.
  make_3d_string({{{0, 0, 0}, {10, 0, 4}, {20, 0, 0}}});
  HiddenEdgeStore edges;
  const HiddenLineSources found = collect_hidden_line_edges(edges, {true, 2});
  EXPECT_EQ(found.shown.size(), 2u);  // the string and its point record
  ASSERT_EQ(edges.count(), 2);
  const HiddenEdge e1 = edges.read(1), e2 = edges.read(2);
  EXPECT_NEAR(e1.x1, 0, 1e-4);
  EXPECT_NEAR(e1.x2, 5, 1e-4);
  EXPECT_FLOAT_EQ(e1.z2, 2);
  EXPECT_NEAR(e2.x1, 15, 1e-4);
  EXPECT_FLOAT_EQ(e2.z1, 2);
  EXPECT_NEAR(e2.x2, 20, 1e-4);
}

TEST_F(HiddenLines, FourThousandOneHundredTwentyOneSurfacesAreTakenAndOneMoreIsTooMany) {
  // The list shares the parameter array's 5,120 words with the free stack
  // from its word 1,000 on: 5,120 - 999 = 4,121 surfaces. The collection
  // reads only their headers, so bare planes do.
  for (int k = 0; k < 4121; ++k) make_curve({TYPE_PLANE, 0, 0, {}, {0, 0, 1, 1, 0, 1, 0, 1}});
  {
    HiddenEdgeStore edges;
    const HiddenLineSources found = collect_hidden_line_edges(edges, {});
    EXPECT_FALSE(found.too_many_surfaces);
    EXPECT_EQ(found.surfaces.size(), 4121u);
  }
  make_curve({TYPE_PLANE, 0, 0, {}, {0, 0, 1, 1, 0, 1, 0, 1}});
  {
    HiddenEdgeStore edges;
    EXPECT_TRUE(collect_hidden_line_edges(edges, {}).too_many_surfaces);
  }
  // The command stops before any pass: nothing blanked, nothing made, no
  // journal record.
  const std::int32_t behind = line(-5, 5, 0, 15, 5, 0);
  run({5});
  EXPECT_TRUE(made().empty());
  EXPECT_FALSE(blanked(behind));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(device_.registers, 0);
}

// ---- The command -------------------------------------------------------------------------

TEST_F(HiddenLines, AWireframeComesBackOnTheChosenLevelWithItsPensAndColours) {
  const std::int32_t a = line(0, 0, 0, 10, 0, 0, 3, 4);
  const std::int32_t b = line(0, 5, 1, 10, 5, 2, 6, 7);
  run({5});
  const std::vector<MadeLine> lines = made();
  ASSERT_EQ(lines.size(), 2u);
  // The walk runs backwards: b's line is made first.
  EXPECT_EQ(lines[0].level, 5);
  EXPECT_EQ(lines[0].pen, 6);
  EXPECT_EQ(lines[0].colour, 7);
  EXPECT_FLOAT_EQ(lines[0].b[2], 2);
  EXPECT_EQ(lines[1].level, 5);
  EXPECT_EQ(lines[1].pen, 3);
  EXPECT_EQ(lines[1].colour, 4);
  EXPECT_TRUE(blanked(a));
  EXPECT_TRUE(blanked(b));
  const auto recorded = [&](char letter, std::int32_t id) {
    return std::count(journal.begin(), journal.end(), std::pair{letter, id});
  };
  EXPECT_EQ(recorded('P', a), 1);
  EXPECT_EQ(recorded('P', b), 1);
  EXPECT_EQ(recorded('E', lines[0].id), 1);
  EXPECT_EQ(recorded('E', lines[1].id), 1);
  EXPECT_EQ(CMDSTA.zclip_on, 0);
}

TEST_F(HiddenLines, ArcsOnlyAreAllBlankedAndGiveNoLines) {
  const std::int32_t arc = make_curve({TYPE_ARC, 0, 0, {}, {0, 3.1415927f, 0, 0, 0, 2}});
  run({KEEP});
  EXPECT_TRUE(made().empty());
  EXPECT_TRUE(blanked(arc));
}

TEST_F(HiddenLines, TheBackKeyAtTheLevelFormChangesNothing) {
  const std::int32_t a = line(0, 0, 0, 10, 0, 0);
  run({BACK});
  EXPECT_TRUE(made().empty());
  EXPECT_FALSE(blanked(a));
  EXPECT_TRUE(journal.empty());
}

TEST_F(HiddenLines, ALevelOutsideTheRangeIsAskedAgain) {
  line(0, 0, 0, 10, 0, 0);
  run({2000, -5, 7});
  EXPECT_EQ(questions_.offered, (std::vector<std::int32_t>{1023, 1023, 1023}));
  const std::vector<MadeLine> lines = made();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, 7);
}

TEST_F(HiddenLines, AZClipSwitchOfOneCutsALineAtZtMax) {
  for (const float zswitch : {1.0f, 0.0f, 2.0f}) {
    SCOPED_TRACE(zswitch);
    blank_everything();
    line(0, 0, 0, 10, 0, 10);
    set_record_word(top_, 18, zswitch);
    set_record_word(top_, 19, -100);
    set_record_word(top_, 20, 4);
    run({KEEP});
    const std::vector<MadeLine> lines = made();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0].b[2], zswitch == 1.0f ? 4.0f : 10.0f);
    EXPECT_FLOAT_EQ(lines[0].b[0], zswitch == 1.0f ? 4.0f : 10.0f);
    EXPECT_EQ(lines[0].level, 1023);
  }
}

TEST_F(HiddenLines, APlaneInFrontHidesTheLineBehindIt) {
  plane(1, 10);
  const std::int32_t behind = line(-5, 5, 0, 15, 5, 0, 2, 3);
  run({5});
  std::vector<std::pair<float, float>> pieces;
  for (const MadeLine& m : made()) {
    if (m.a[1] == 5 && m.b[1] == 5 && m.a[2] == 0) pieces.push_back(std::minmax(m.a[0], m.b[0]));
  }
  std::sort(pieces.begin(), pieces.end());
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NEAR(pieces[0].first, -5, 1e-4);
  EXPECT_NEAR(pieces[0].second, 0, 1e-4);
  EXPECT_NEAR(pieces[1].first, 10, 1e-4);
  EXPECT_NEAR(pieces[1].second, 15, 1e-4);
  EXPECT_TRUE(blanked(behind));
}

TEST_F(HiddenLines, SixThousandLinesHiddenWholeByAPlaneLeaveOnlyThePlanesLines) {
  // More removed records than the 5,120 numbers the free stack once held:
  // all of them are taken back and the run ends normally. (Their slope
  // keeps their pictures' lines off the square's corners, where two sides
  // would give one crossing twice and hide nothing.)
  plane(1, 10);
  std::vector<std::int32_t> behind;
  for (int n = 0; n < 6000; ++n) {
    const float x = 1.0f + static_cast<float>(n % 80) * 0.1f, y = 1.0f + static_cast<float>(n / 80) * 0.1f;
    behind.push_back(line(x, y, 0, x + 0.05f, y + 0.0173f, 0));
  }
  run({5});
  // The plane's two lines and its four sides, all in its own plane.
  const std::vector<MadeLine> lines = made();
  EXPECT_EQ(lines.size(), 6u);
  for (const MadeLine& m : lines) {
    EXPECT_FLOAT_EQ(m.a[2], 1);
    EXPECT_FLOAT_EQ(m.b[2], 1);
  }
  EXPECT_TRUE(blanked(behind.front()));
  EXPECT_TRUE(blanked(behind.back()));
}

TEST_F(HiddenLines, InATiltedViewTheHiddenPartIsCutFromTheModelLine) {
  // Turned 30 degrees about x: view y = c·y + s·z, depth = -s·y + c·z. The
  // line y 5, z 0 meets the plane z 1 in the picture at y = 5 - tan 30 (inside
  // the square, depth -1.35 against the line's -2.5), so x 0..10 is hidden.
  const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
  const std::int32_t tilted = make_view({1, 0, 0, 0, c, s, 0, -s, c, 0, 0, 0});
  set_window(tilted, -10, -10, 20, 20);
  single_view(tilted);
  layout_view_viewports();
  plane(1, 10);
  line(-5, 5, 0, 15, 5, 0);
  run({5});
  std::vector<std::pair<float, float>> pieces;
  for (const MadeLine& m : made()) {
    if (std::fabs(m.a[1] - 5) < 1e-3f && std::fabs(m.a[2]) < 1e-3f && std::fabs(m.b[2]) < 1e-3f) {
      EXPECT_NEAR(m.b[1], 5, 1e-3);
      pieces.push_back(std::minmax(m.a[0], m.b[0]));
    }
  }
  std::sort(pieces.begin(), pieces.end());
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NEAR(pieces[0].first, -5, 1e-3);
  EXPECT_NEAR(pieces[0].second, 0, 1e-3);
  EXPECT_NEAR(pieces[1].first, 10, 1e-3);
  EXPECT_NEAR(pieces[1].second, 15, 1e-3);
}

TEST_F(HiddenLines, ATwoViewLayoutEndsAsTheCurrentViewAloneAndOneViewIsLeftAlone) {
  line(0, 0, 0, 10, 0, 0);
  VIEWST.window_min[0] = -3;
  VIEWST.window_max[0] = 33;
  run({5});
  EXPECT_EQ(VIEWST.view_count, 1);
  EXPECT_FLOAT_EQ(VIEWST.window_min[0], -3);
  EXPECT_FLOAT_EQ(VIEWST.window_max[0], 33);

  // Views 1 and 2 side by side, working in the first.
  SHRWRK.slot_count = 2;
  SHRWRK.view_slots[0] = 1;
  SHRWRK.view_slots[1] = 2;
  build_layout_view_table();
  ASSERT_EQ(VIEWST.view_count, 2);
  layout_view_viewports();
  line(0, 5, 0, 10, 5, 0);
  run({5});
  EXPECT_EQ(VIEWST.view_count, 1);
  EXPECT_EQ(SHRWRK.slot_count, 1);
  EXPECT_EQ(VIEWST.view_table[0], top_);
  EXPECT_EQ(VIEWST.current_view, top_);
  EXPECT_EQ(VIEWST.active_slot, 1);
  EXPECT_EQ(SYSMOD.view_changed, 1);
}

TEST_F(HiddenLines, AnAbortDuringThePassLeavesTheDrawingAsItWas) {
  plane(1, 10);
  const std::int32_t behind = line(-5, 5, 0, 15, 5, 0);
  device_.abort_at_poll = 1;
  run({5});
  EXPECT_TRUE(made().empty());
  EXPECT_FALSE(blanked(behind));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(device_.registers, 1);
  EXPECT_EQ(device_.unregisters, 1);
}

}  // namespace

namespace {

std::int32_t returns = 0;
void note_return() { ++returns; }

TEST_F(HiddenLines, UndoBringsTheSourcesBackAndRemovesTheNewLines) {
  constexpr std::int32_t RETURN_LINK = 200, UNDO = 111;
  testsupport::ScopedEnv env;
  env.set("TMPDIR", dir_.str());
  const LinkEntry kept[2] = {link_entry(RETURN_LINK), link_entry(UNDO)};
  set_link_entry(RETURN_LINK, note_return);
  set_link_entry(UNDO, undo_link_entry);
  ICNTL.undo_step = ICNTL.redo_step = 1;
  MACSTA.undo_replaying = MACSTA.journal_to_redo = 0;
  ASSERT_EQ(start_undo_journal(), 0);

  const std::int32_t a = line(0, 0, 0, 10, 0, 0, 3, 4);
  append_step_marks();
  run({5});
  ASSERT_EQ(made().size(), 1u);
  ASSERT_TRUE(blanked(a));

  // Undo as the user gives it: an input, then the undo command.
  append_step_marks();
  CMDSTA.link = RETURN_LINK;
  returns = 0;
  try {
    clink(UNDO);
  } catch (const LinkTransfer&) {
  }
  EXPECT_FALSE(blanked(a));
  EXPECT_TRUE(made().empty());

  set_link_entry(RETURN_LINK, kept[0]);
  set_link_entry(UNDO, kept[1]);
  for (int u : {60, 61, 62, 70, 71, 72}) (void)units::close_unit(u, true);
}

}  // namespace
