// The surface definition commands as a user answers them from the console,
// and the engines' store requests: what each hands to the surface store,
// the construction entities they make, and what they refuse.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/selection_scans.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/surfaces/surface_definitions.h"
#include "engine/surfaces/surface_edge_curve.h"
#include "engine/surfaces/surface_work.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr std::int32_t SURFACE_COMMANDS = 136;

class SurfaceCommands : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    VIEWST.current_view = VIEWST.model_view = VIEWST.work_view = add_view();
    CMDSTA.pi = kPi;
    CMDSTA.deg_to_rad = kPi / 180;
    CMDSTA.work_depth = 0;
    CMDSTA.last_radius = 0;
    CMDSTA.last_half_angle = 0;
    CMDSTA.step = 1;
    CMDSTA.next_link = LINK_SURFACE_ENGINES;
  }
  static float word(std::int32_t k) { return CONREAL.real_params[k - 1]; }
  static void set_words(std::int32_t first, std::initializer_list<float> values) {
    std::int32_t k = first;
    for (const float v : values) CONREAL.real_params[k++ - 1] = v;
  }
  // Runs a definition command (the link's sub-item: 1 plane, 2 sphere, 3
  // cylinder, 4 torus, 5 cone) with the keys typed.
  LinkRun define(std::int32_t item, const std::vector<std::string>& keys) {
    CMDSTA.sub_item = item;
    type_lines(keys);
    return run_link(SURFACE_COMMANDS, false);
  }
  // Runs an engine on the hand-over words.
  LinkRun engine(std::int32_t item, std::int32_t method) {
    CMDSTA.sub_item = item;
    CONWRK.method = method;
    return run_link(LINK_SURFACE_ENGINES, false);
  }
  static std::vector<float> request_reals() {
    return std::vector<float>(CONREAL.real_params, CONREAL.real_params + ENTHDR.real_count);
  }
  static void expect_reals(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-4f) << "real " << k;
  }
  std::int32_t point(float x, float y, float z) { return create(TYPE_POINT, {}, {x, y, z}); }
};

// ---- The commands ----

TEST_F(SurfaceCommands, ATorusKeyedInnerFiveOuterThreeIsHandedOverAsThreeAndFive) {
  const LinkRun r = define(4, {"2", "1<2<]", "5<3<]", "]"});
  EXPECT_EQ(r.reached, LINK_SURFACE_ENGINES);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_TORUS);
  EXPECT_EQ(word(4), 3.0f);
  EXPECT_EQ(word(5), 5.0f);
}

TEST_F(SurfaceCommands, ATorusOfEqualRadiiIsAskedAgain) {
  const LinkRun r = define(4, {"2", "1<2<]", "4<4<]", "2<6<]", "]"});
  EXPECT_EQ(r.reached, LINK_SURFACE_ENGINES);
  EXPECT_EQ(word(4), 2.0f);
  EXPECT_EQ(word(5), 6.0f);
}

TEST_F(SurfaceCommands, TheConeRefusesAHalfAngleOfNinetyAndTakes89Point9) {
  // Points, the start keyed at the origin, the end by a delta of (0, 6, 0).
  const LinkRun r = define(5, {"2", "2", "0<0<0<", "4", "0<6<]", "90<", "89.9<", "]"});
  EXPECT_EQ(r.reached, LINK_SURFACE_ENGINES);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_CONE);
  EXPECT_EQ(CONWRK.method, 5);
  EXPECT_NEAR(word(1), 89.9f * kPi / 180, 1e-6f);
  EXPECT_NEAR(word(9), 2 * kPi, 1e-5f);
  EXPECT_EQ(word(6), 6.0f);
}

TEST_F(SurfaceCommands, ASphereRadiusOfZeroIsAskedAgain) {
  const LinkRun r = define(2, {"2", "1<2<]", "y", "y", "0<", "2<"});
  EXPECT_EQ(r.reached, LINK_SURFACE_ENGINES);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_SPHERE);
  EXPECT_EQ(word(4), 2.0f);
  EXPECT_EQ(CMDSTA.last_radius, 2.0f);
  // Meridian and turn kept whole.
  EXPECT_EQ(word(5), 0.0f);
  EXPECT_EQ(word(6), 180.0f);
  EXPECT_EQ(word(8), 360.0f);
}

TEST_F(SurfaceCommands, ASphereMeridianThatFallsIsRaisedByATurn) {
  const LinkRun r = define(2, {"2", "1<2<]", "n", "90<30<]", "y", "1<"});
  EXPECT_EQ(r.reached, LINK_SURFACE_ENGINES);
  EXPECT_EQ(word(5), 90.0f);
  EXPECT_EQ(word(6), 390.0f);
}

TEST_F(SurfaceCommands, ACylinderKeyedFromMinus90To90TurnsFrom270To450) {
  const LinkRun r = define(3, {"2", "2", "0<0<0<", "4", "0<6<]", "-90<90<1<]"});
  EXPECT_EQ(r.reached, LINK_SURFACE_ENGINES);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_CYLINDER);
  EXPECT_EQ(word(8), 270.0f);
  EXPECT_EQ(word(9), 450.0f);
  EXPECT_EQ(word(1), 1.0f);
}

TEST_F(SurfaceCommands, BackAtTheFirstMenuEndsTheCommandWithoutAHandOver) {
  for (const std::int32_t item : {2, 3, 4, 5}) {
    CMDSTA.step = 1;
    const LinkRun r = define(item, {"["});
    EXPECT_NE(r.reached, LINK_SURFACE_ENGINES) << item;
  }
}

TEST_F(SurfaceCommands, ThePlaneMenusFifthItemIsMethodSixAndItsLastMethodNine) {
  // Each method asks for its picks: the command leaves through the pick.
  struct Case {
    std::string item;
    std::int32_t method;
  } cases[] = {{"5", 6}, {"8", 9}, {"2", 2}};
  for (const Case& c : cases) {
    CMDSTA.step = 1;
    define(1, {c.item});
    EXPECT_EQ(CONWRK.method, c.method) << c.item;
  }
}

// ---- The engines ----

TEST_F(SurfaceCommands, TheSphereIsStoredInRadiansAboutTheViewsXAxis) {
  set_words(1, {1, 2, 3, 2, 0, 180, 0, 360});
  const LinkRun r = engine(2, 1);
  EXPECT_EQ(r.reached, LINK_SURFACE_MESH_STORE);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_SPHERE);
  EXPECT_EQ(ENTHDR.subtype, 1);
  EXPECT_EQ(ENTHDR.int_count, 2);
  expect_reals(request_reals(), {0, 0, kPi, 2 * kPi, 1, 0, 0, 1, 2, 3, 2});
  const std::int32_t arc = CONWRK.int_params[0];
  eu04(arc);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_ARC);
  EXPECT_EQ(ENTHDR.flag_22, 1);
  expect_reals(reals_of(arc), {0, kPi, 1, 2, 3, 2});
}

TEST_F(SurfaceCommands, TheTorusTubeHasRadiusOneAndItsCentreAtFour) {
  set_words(1, {0, 0, 0, 3, 5, 0, 0, 360});
  const LinkRun r = engine(4, 1);
  EXPECT_EQ(r.reached, LINK_SURFACE_MESH_STORE);
  expect_reals(request_reals(), {0, 0, 2 * kPi, 2 * kPi, 1, 0, 0, 0, 0, 0, 3, 5});
  expect_reals(reals_of(CONWRK.int_params[0]), {0, 2 * kPi, 0, 4, 0, 1});
}

TEST_F(SurfaceCommands, TheCylinderSideRunsAlongItsAxisAtTheRadius) {
  set_words(1, {2, 0, 0, 0, 0, 6, 0, 0, 360});
  const LinkRun r = engine(3, 5);
  EXPECT_EQ(r.reached, LINK_SURFACE_MESH_STORE);
  expect_reals(request_reals(), {0, 0, 1, 2 * kPi, 0, 1, 0, 0, 0, 0, 2});
  const std::int32_t line = CONWRK.int_params[0];
  eu02(line);
  EXPECT_EQ(ENTHDR.flag_22, 1);
  expect_reals(reals_of(line), {0, 1, -2, 0, 0, -2, 6, 0});
}

TEST_F(SurfaceCommands, APlaneThroughThreePointsIsASquarePatchWithItsEquation) {
  CONWRK.int_params[0] = point(0, 0, 0);
  CONWRK.int_params[1] = point(1, 0, 0);
  CONWRK.int_params[2] = point(0, 1, 0);
  set_words(5, {0, 0, 0, 2, 2, 0});  // centre and corner
  const LinkRun r = engine(1, 2);
  EXPECT_EQ(r.reached, LINK_SURFACE_MESH_STORE);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_PLANE);
  EXPECT_EQ(ENTHDR.subtype, 2);
  EXPECT_EQ(ENTHDR.int_count, 3);
  // N = (1,0,0) x (0,1,0), not normalised, through the origin.
  expect_reals(request_reals(), {0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0});
  // The square about the diagonal (2, 2)-(-2, -2): L1 from corner 1 to
  // corner 2, L2 from corner 4 to corner 3.
  expect_reals(reals_of(CONWRK.int_params[0]), {0, 1, 2, 2, 0, -2, 2, 0});
  expect_reals(reals_of(CONWRK.int_params[1]), {0, 1, 2, -2, 0, -2, -2, 0});
}

TEST_F(SurfaceCommands, CoincidingPlanePointsStoreNothing) {
  const std::int32_t p = point(1, 1, 1);
  for (std::int32_t k = 0; k < 3; ++k) CONWRK.int_params[k] = p;
  set_words(5, {0, 0, 0, 2, 2, 0});
  const std::int32_t last = ENTHDR.adcom_last_entity;
  const LinkRun r = engine(1, 2);
  EXPECT_NE(r.reached, LINK_SURFACE_MESH_STORE);
  EXPECT_EQ(ENTHDR.adcom_last_entity, last);
}

// ---- Swept surfaces ----

class SweptSurfaces : public SurfaceCommands {
 protected:
  std::int32_t line(float x1, float y1, float z1, float x2, float y2, float z2) {
    return create(TYPE_LINE, {}, {0, 1, x1, y1, z1, x2, y2, z2});
  }
  // The revolution finish of `curve` about the z axis line, with the keyed
  // angles; the axis point picked near the origin.
  LinkRun revolve(std::int32_t curve, float start, float end) {
    CONWRK.curve_count = 1;
    CONWRK.curve_list[0] = curve;
    CONWRK.vector_line = line(0, 0, 0, 0, 0, 5);
    set_words(1, {0, start, 1, end});
    set_words(8, {0, 0, 0});
    CMDSTA.sub_item = 1;
    return run_link(LINK_RULED_SURFACE_STORE, false);
  }
  LinkRun rule(std::int32_t kind, std::int32_t c1, std::int32_t c2) {
    CONWRK.int_params[0] = c1;
    CONWRK.int_params[1] = c2;
    set_words(9, {0.0348995f, 0, 0, 0, 0, 0, 0});  // 2 degrees; both picked near the origin
    CMDSTA.sub_item = kind + 2;
    return run_link(LINK_RULED_SURFACE_STORE, false);
  }
};

TEST_F(SweptSurfaces, RevolutionAnglesZeroAndZeroMakeAFullTurn) {
  const std::int32_t curve = line(2, 0, 0, 2, 0, 3);
  const LinkRun r = revolve(curve, 0, 0);
  EXPECT_EQ(r.reached, LINK_SURFACE_MESH_STORE);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_REVOLUTION_SURFACE);
  EXPECT_EQ(ENTHDR.int_count, 2);
  EXPECT_EQ(CONWRK.int_params[0], curve);
  // The axis runs from the far end towards the end picked near: down z.
  expect_reals(request_reals(), {0, 0, 1, 2 * kPi, 0, 0, -1, 0, 0, 0});
  eu02(curve);
  EXPECT_EQ(ENTHDR.flag_19, 1);
}

TEST_F(SweptSurfaces, RevolutionFromMinus90To90Runs270To450Degrees) {
  revolve(line(2, 0, 0, 2, 0, 3), -90, 90);
  EXPECT_NEAR(CONREAL.real_params[1], 270 * kPi / 180, 1e-5f);
  EXPECT_NEAR(CONREAL.real_params[3], 450 * kPi / 180, 1e-5f);
}

TEST_F(SweptSurfaces, ATabulatedCylinderSweepsAlongTheLineWithoutAnAxisPoint) {
  CONWRK.curve_count = 1;
  CONWRK.curve_list[0] = line(0, 0, 0, 4, 0, 0);
  CONWRK.vector_line = line(0, 0, 5, 0, 0, 0);
  set_words(1, {0, 0, 1, 2});
  set_words(8, {0, 0, 0});
  CMDSTA.sub_item = 2;
  const LinkRun r = run_link(LINK_RULED_SURFACE_STORE, false);
  EXPECT_EQ(r.reached, LINK_SURFACE_MESH_STORE);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_TABULATED_CYLINDER);
  expect_reals(request_reals(), {0, 0, 1, 2, 0, 0, -1});
}

TEST_F(SweptSurfaces, ARuledSurfaceBetweenParallelLinesIsDevelopableAsPicked) {
  for (const std::int32_t kind : {1, 2}) {
    const LinkRun r = rule(kind, line(0, 0, 0, 1, 0, 0), line(0, 1, 0, 1, 1, 0));
    EXPECT_EQ(r.reached, LINK_SURFACE_MESH_STORE) << kind;
    EXPECT_EQ(ENTHDR.entity_type, TYPE_RULED_SURFACE);
    EXPECT_EQ(ENTHDR.int_count, 3);
    expect_reals(request_reals(), {0, 0, 1, 1, 0, 1, 0, 1});
  }
}

TEST_F(SweptSurfaces, ACurvePickedNearItsEndRunsBackwards) {
  set_words(13, {0, 0, 0});
  CONWRK.int_params[0] = line(0, 0, 0, 1, 0, 0);
  CONWRK.int_params[1] = line(1, 1, 0, 0, 1, 0);  // its end is the one near the origin
  set_words(10, {0, 0, 0, 0, 1, 0});
  CMDSTA.sub_item = 3;
  run_link(LINK_RULED_SURFACE_STORE, false);
  expect_reals(request_reals(), {0, 0, 1, 1, 0, 1, 1, 0});
}

TEST_F(SweptSurfaces, ADevelopableAdjustmentThatCannotBeMadeStoresNothing) {
  // Skew lines: every ruling from the x axis to the line up z at (0, 1)
  // twists by more than 2 degrees.
  const std::int32_t c1 = line(0, 0, 0, 1, 0, 0), c2 = line(0, 1, 0, 0, 1, 1);
  const std::int32_t last = ENTHDR.adcom_last_entity;
  ADCOM.menu_return_link = 2;
  const LinkRun r = rule(2, c1, c2);
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(CONWRK.method, 1);
  EXPECT_EQ(CMDSTA.step, 1);
  EXPECT_EQ(ENTHDR.adcom_last_entity, last);
}

TEST_F(SweptSurfaces, ADevelopableToleranceOfZeroDegreesIsAskedAgain) {
  // Back at the second pick with curve 2 picked: the tolerance form.
  CONWRK.int_params[0] = line(0, 0, 0, 1, 0, 0);
  const std::int32_t second = line(0, 1, 0, 1, 1, 0);
  CMDSTA.step = 5;
  CMDSTA.key_status = -1;
  CMDSTA.pick_pending = 0;
  CMDSTA.reply = second;
  CMDSTA.sub_item = 4;
  type_lines({"0<", "3<"});
  const LinkRun r = run_link(122, false);
  EXPECT_EQ(r.reached, LINK_RULED_SURFACE_STORE);
  EXPECT_EQ(CONWRK.int_params[1], second);
  EXPECT_NEAR(word(9), std::sin(3 * kPi / 180), 1e-6f);
}

// ---- Free-form surfaces ----

class FreeFormSurfaces : public SweptSurfaces {
 protected:
  // Two fixed lines up y at x = 0 and 1, two variable lines along x at
  // y = 0 and `top`: they meet at their ends when top is 1.
  void pick_network(float top) {
    CONWRK.fixed_count = 2;
    CONWRK.fixed_curves[0] = line(0, 0, 0, 0, 1, 0);
    CONWRK.fixed_curves[1] = line(1, 0, 0, 1, 1, 0);
    CONWRK.variable_count = 2;
    CONWRK.variable_curves[0] = line(0, 0, 0, 1, 0, 0);
    CONWRK.variable_curves[1] = line(0, top, 0, 1, top, 0);
    CMDSTA.step = 1;
    CMDSTA.drafting_kind = 1;
  }
};

TEST_F(FreeFormSurfaces, TwoByTwoCurvesSharingTheirEndsMeshAtFourCrossings) {
  pick_network(1);
  LinkRun r = run_link(126, false);
  ASSERT_EQ(r.reached, LINK_STORE_ENTITY);
  EXPECT_EQ(ENTHDR.entity_type, -TYPE_POINT_RECORD);
  EXPECT_EQ(ENTHDR.int_count, 3);
  EXPECT_EQ(CONWRK.int_params[2], -1);
  // The crossings, variable curve outer: (0,0), (1,0), then (0,1), (1,1).
  expect_reals(request_reals(), {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0});
  // The entity store keeps the record and comes back for the surface.
  r = run_link(LINK_STORE_ENTITY, false);
  ASSERT_EQ(r.reached, 126);
  const std::int32_t record = ENTHDR.adcom_last_entity;
  EXPECT_EQ(ints_of(record)[2], -1);
  r = run_link(126, false);
  ASSERT_EQ(r.reached, LINK_SURFACE_MESH_STORE);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_FREE_FORM_SURFACE);
  EXPECT_EQ(ENTHDR.int_count, 3 + 2 + 2 + 1);
  EXPECT_EQ(ENTHDR.real_count, 24);
  EXPECT_EQ(CONWRK.int_params[0], record);
  EXPECT_EQ(CONWRK.int_params[1], 2);
  EXPECT_EQ(CONWRK.int_params[2], 2);
  // Each crossing's parameters: on the variable curve, then on the fixed.
  expect_reals(request_reals(), {0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  eu02(CONWRK.fixed_curves[1]);
  EXPECT_EQ(ENTHDR.flag_19, 1);
}

TEST_F(FreeFormSurfaces, CurvesThatDoNotMeetAreNamedBySequenceNumber) {
  pick_network(5);
  const std::int32_t stray = CONWRK.variable_curves[1], fixed = CONWRK.fixed_curves[0];
  LinkRun r = run_link(126, false);
  ASSERT_EQ(r.reached, 125);
  EXPECT_EQ(CMDSTA.step, 7);
  eu02(stray);
  const std::int32_t stray_seq = ENTHDR.seq_no;
  eu02(fixed);
  const std::int32_t fixed_seq = ENTHDR.seq_no;
  CMDSTA.sub_item = 6;
  type_lines({"<"});
  r = run_link(125, false);
  EXPECT_NE(r.reached, LINK_SURFACE_MESH_STORE);
  std::string shown;
  for (const std::string& l : console_lines()) shown += l + "\n";
  EXPECT_NE(shown.find("Curves Can't Mesh!"), std::string::npos) << shown;
  EXPECT_NE(shown.find("SEQ. NO. " + std::to_string(stray_seq) + "  SEQ. NO. " + std::to_string(fixed_seq)),
            std::string::npos)
      << shown;
}

TEST(FreeFormLimits, VariableCurvesStayWithinTheRecord) {
  struct Case {
    std::int32_t fixed, most;
  } cases[] = {{2, 30}, {7, 29}, {8, 25}, {9, 22}, {13, 15}, {30, 6}, {0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(free_form_variable_limit(c.fixed), c.most) << c.fixed;
    EXPECT_LE(5 * c.fixed * c.most + 4, 1023) << c.fixed;
  }
}

// ---- Fillet surfaces ----

// Fillet between two planes z = 0 (drive) and x = 0 (check) along a
// predefined centre path at (1, y, 1): the edges are the feet on each.
class FilletSurfaces : public SweptSurfaces {
 protected:
  std::int32_t plane(std::int32_t l1, std::int32_t l2) {
    return create(TYPE_PLANE, {l1, l2}, {0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0}, 1);
  }
  std::int32_t path(std::int32_t n) {
    std::vector<float> reals;
    for (std::int32_t k = 0; k < n; ++k) reals.insert(reals.end(), {1, 0.1f * k, 1});
    const std::int32_t record = create(TYPE_POINT_RECORD, {2, n, 0}, reals, 1);
    return create(TYPE_3D_STRING, {1, record}, {1, static_cast<float>(n)});
  }
};

TEST_F(FilletSurfaces, APredefinedPathOf100PointsGivesEdgeRecordsOf67And33) {
  CONWRK.head[0] = plane(line(0, 0, 0, 20, 0, 0), line(0, 20, 0, 20, 20, 0));
  CONWRK.head[1] = plane(line(0, 0, 0, 0, 0, 20), line(0, 20, 0, 0, 20, 20));
  CONWRK.head[2] = CONWRK.head[3] = 0;
  CONWRK.center_path = path(100);
  CONWRK.edge_curves_wanted = 1;
  ADCOM.menu_return_link = 2;
  LinkRun r = run_link(127, false);
  ASSERT_EQ(r.reached, 128);
  EXPECT_EQ(CONWRK.int_params[0], CONWRK.center_path);
  r = run_link(128, false);
  ASSERT_EQ(r.reached, LINK_STORE_ENTITY);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_FILLET_SURFACE);
  EXPECT_EQ(ENTHDR.int_count, 4);
  for (const std::int32_t edge : {CONWRK.int_params[1], CONWRK.int_params[2]}) {
    const std::vector<std::int32_t> ints = ints_of(edge);
    ASSERT_EQ(ints.size(), 3u);
    EXPECT_EQ(ints_of(ints[1])[1], 67);
    EXPECT_EQ(ints_of(ints[2])[1], 33);
  }
  // The radius is the path's distance from the drive surface.
  EXPECT_NEAR(CONREAL.real_params[4], 1.0f, 1e-3f);
  EXPECT_NEAR(CONREAL.real_params[2], 100.0f, 1e-6f);
}

TEST_F(FilletSurfaces, APointCountBelowTwoIsAskedAgain) {
  // Back at the check-surface pick with both surfaces picked.
  CONWRK.head[0] = plane(line(0, 0, 0, 20, 0, 0), line(0, 20, 0, 20, 20, 0));
  const std::int32_t check = plane(line(0, 0, 0, 0, 0, 20), line(0, 20, 0, 0, 20, 20));
  CMDSTA.step = 5;
  CMDSTA.key_status = -1;
  CMDSTA.pick_pending = 0;
  CMDSTA.reply = check;
  CMDSTA.sub_item = 7;
  CMDSTA.next_link = 127;
  type_lines({"n", "0<]", "2<]", "1<", "4<", "1", "c", "c", "y"});
  const LinkRun r = run_link(125, false);
  EXPECT_EQ(r.reached, 127);
  EXPECT_EQ(CONWRK.head[1], check);
  EXPECT_EQ(CONWRK.head[4], 4);
  EXPECT_EQ(CONREAL.real_params[997], 2.0f);
  EXPECT_EQ(CONWRK.edge_curves_wanted, 1);
}

// ---- Fillet centre paths traced at the radius from both surfaces ----

// The drive surface is the plane z = 0 over 0 <= x, y <= 20 throughout; the
// engine is handed the radius, the point count and the positions as the
// command leaves them.
class TracedFillets : public FilletSurfaces {
 protected:
  void SetUp() override {
    FilletSurfaces::SetUp();
    CMDSTA.units_scale = 1;
    CONWRK.head[0] = plane(line(0, 0, 0, 20, 0, 0), line(0, 20, 0, 20, 20, 0));
    CONWRK.head[2] = CONWRK.head[3] = 0;
    CONWRK.head[5] = 1;
    CONWRK.center_path = 0;
    CONWRK.fillet_mode = 0;
    CONWRK.edge_curves_wanted = 1;
    ADCOM.menu_return_link = 2;
  }
  // The plane x = c over 0 <= y, z <= 20.
  std::int32_t wall(float c) { return plane(line(c, 0, 0, c, 0, 20), line(c, 20, 0, c, 20, 20)); }
  // A cylinder of radius r about the axis from a to b, a full turn.
  std::int32_t cylinder(float r, std::array<float, 3> a, std::array<float, 3> b) {
    set_words(1, {r, a[0], a[1], a[2], b[0], b[1], b[2], 0, 360});
    if (engine(3, 5).reached != LINK_SURFACE_MESH_STORE) return 0;
    run_link(LINK_SURFACE_MESH_STORE, false);
    return ENTHDR.adcom_last_entity;
  }
  void hand_over(float radius, std::int32_t points, std::array<float, 3> quadrant, std::array<float, 3> start) {
    CONREAL.real_params[997] = CONREAL.real_params[998] = radius;
    CONWRK.head[4] = points;
    set_words(9, {quadrant[0], quadrant[1], quadrant[2]});
    std::copy(start.begin(), start.end(), &CONREAL.real_params[1000]);
  }
  // The path's points at t = 1, 2, ... its end.
  std::vector<std::array<float, 3>> points_of(std::int32_t path) {
    const float end = reals_of(path).at(1);
    std::vector<std::array<float, 3>> out;
    for (std::int32_t t = 1; static_cast<float>(t) <= end + 0.01f; ++t) {
      float c[3];
      evcur(-1, path, static_cast<float>(t), c);
      out.push_back({c[0], c[1], c[2]});
    }
    return out;
  }
};

TEST_F(TracedFillets, BetweenTwoPlanesThePathRunsAtTheRadiusFromBothEdgeToEdge) {
  // A wall x = c; the centre lies r off the floor and r off the wall on the
  // quadrant's side, and runs in y across the floor from the edge nearest
  // the start to the opposite one.
  struct Case {
    float wall_x, radius;
    std::int32_t points;
    std::array<float, 3> quadrant, start;
    float want_x, first_y, last_y;
  } cases[] = {
      {0, 2, 5, {5, 5, 5}, {3, 1, 0}, 2, 0, 20},
      {10, 2, 5, {5, 5, 5}, {3, 1, 0}, 8, 0, 20},
      {10, 2, 5, {15, 5, 5}, {13, 1, 0}, 12, 0, 20},
      {0, 1, 9, {5, 5, 5}, {3, 19, 0}, 1, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wall x = " << c.wall_x << ", quadrant x " << c.quadrant[0]);
    CONWRK.head[1] = wall(c.wall_x);
    hand_over(c.radius, c.points, c.quadrant, c.start);
    LinkRun r = run_link(127, false);
    ASSERT_EQ(r.reached, 128);
    const std::int32_t path = CONWRK.int_params[0];
    eu02(path);
    EXPECT_EQ(ENTHDR.entity_type, TYPE_3D_STRING);
    EXPECT_EQ(ENTHDR.subtype, 5);
    EXPECT_EQ(ENTHDR.flag_18, 1);
    EXPECT_EQ(ENTHDR.flag_19, 1);
    EXPECT_EQ(ENTHDR.flag_22, 1);
    // The steps share the span evenly: 1/4 and 1/8 of the floor's 20.
    const std::vector<std::array<float, 3>> got = points_of(path);
    ASSERT_EQ(static_cast<std::int32_t>(got.size()), c.points);
    const float spacing = (c.last_y - c.first_y) / static_cast<float>(c.points - 1);
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_NEAR(got[k][0], c.want_x, 2e-3f) << "point " << k;
      EXPECT_NEAR(got[k][1], c.first_y + spacing * static_cast<float>(k), 2e-2f) << "point " << k;
      EXPECT_NEAR(got[k][2], c.radius, 2e-3f) << "point " << k;
    }
    // The surface follows with the traced radius at both ends.
    r = run_link(128, false);
    ASSERT_EQ(r.reached, LINK_STORE_ENTITY);
    EXPECT_EQ(ENTHDR.entity_type, TYPE_FILLET_SURFACE);
    EXPECT_EQ(ENTHDR.subtype, 1);
    EXPECT_NEAR(CONREAL.real_params[4], c.radius, 1e-6f);
    EXPECT_NEAR(CONREAL.real_params[5], c.radius, 1e-6f);
  }
}

TEST_F(TracedFillets, BetweenAPlaneAndACylinderLyingOnItThePathKeepsTheRadiusFromBoth) {
  // Cylinder of radius 3 about the line x = 10, z = 0 along y; a fillet of
  // radius 1 outside it over the floor: z = 1 and 4 from the axis, so
  // x = 10 - sqrt(4^2 - 1^2).
  CONWRK.head[1] = cylinder(3, {10, 0, 0}, {10, 20, 0});
  ASSERT_GT(CONWRK.head[1], 0);
  CONWRK.head[3] = 2;
  hand_over(1, 5, {5, 5, 2}, {5, 1, 0});
  const LinkRun r = run_link(127, false);
  ASSERT_EQ(r.reached, 128);
  const std::vector<std::array<float, 3>> got = points_of(CONWRK.int_params[0]);
  ASSERT_EQ(got.size(), 5u);
  for (std::size_t k = 0; k < got.size(); ++k) {
    EXPECT_NEAR(got[k][0], 10 - std::sqrt(15.0f), 2e-3f) << "point " << k;
    EXPECT_NEAR(got[k][1], 5.0f * static_cast<float>(k), 2e-2f) << "point " << k;
    EXPECT_NEAR(got[k][2], 1, 2e-3f) << "point " << k;
  }
}

TEST_F(TracedFillets, APathThatMeetsNoEdgeAsksForARestartAndTracesFromThePointGiven) {
  // A cylinder of radius 3 standing on the floor about (10, 10): the centre
  // path is the circle of radius 4 about its axis at z = 1, which never
  // reaches an edge of the floor.
  CONWRK.head[1] = cylinder(3, {10, 10, 0}, {10, 10, 10});
  ASSERT_GT(CONWRK.head[1], 0);
  CONWRK.head[3] = 2;
  hand_over(1, 9, {2, 10, 2}, {5, 10, 0});
  const std::int32_t before = ENTHDR.adcom_last_entity;
  LinkRun r = run_link(127, false);
  EXPECT_EQ(r.reached, 125);
  EXPECT_EQ(CMDSTA.step, 12);
  // The attempt's point records are gone.
  EXPECT_EQ(CONWRK.int_params[0], 0);
  for (std::int32_t id = before + 1; id <= before + 3; ++id) EXPECT_FALSE(is_live_entity(id)) << id;

  // The command asks for a point along the drive surface and a constant
  // radius, then hands back to the engine's second entry.
  CMDSTA.sub_item = 7;
  CMDSTA.next_link = 127;
  CMDSTA.last_radius = 1;
  type_lines({"c", "1<", "y"});
  r = run_link(125, false);
  EXPECT_EQ(r.reached, 127);
  EXPECT_EQ(CMDSTA.step, 2);
  EXPECT_EQ(CONREAL.real_params[997], 1.0f);
  std::string shown;
  for (const std::string& l : console_lines()) shown += l + "\n";
  EXPECT_NE(shown.find("No Edge Int., Must Have Constant R"), std::string::npos) << shown;

  // From (6, 10) on the floor the trace goes once round the circle.
  const float restart[3] = {6, 10, 0};
  std::copy_n(restart, 3, &CONREAL.real_params[1003]);
  r = run_link(127, false);
  ASSERT_EQ(r.reached, 128);
  const std::vector<std::array<float, 3>> got = points_of(CONWRK.int_params[0]);
  ASSERT_GE(got.size(), 4u);
  for (std::size_t k = 0; k < got.size(); ++k) {
    EXPECT_NEAR(std::hypot(got[k][0] - 10, got[k][1] - 10), 4, 2e-3f) << "point " << k;
    EXPECT_NEAR(got[k][2], 1, 2e-3f) << "point " << k;
  }
  EXPECT_NEAR(got.front()[0], got.back()[0], 1e-4f);
  EXPECT_NEAR(got.front()[1], got.back()[1], 1e-4f);
}

TEST_F(TracedFillets, TangentToTwoSurfacesStoresThePathItselfAndNoSurface) {
  CONWRK.head[1] = wall(0);
  CONWRK.fillet_mode = 2;
  hand_over(2, 5, {5, 5, 5}, {3, 1, 0});
  const LinkRun r = run_link(127, false);
  // Drawn as a new 3-D curve, then back to the menu.
  EXPECT_EQ(r.reached, LINK_PASS_147);
  EXPECT_EQ(CMDSTA.link, 2);
  const std::int32_t path = ENTHDR.adcom_last_entity;
  eu02(path);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_3D_STRING);
  EXPECT_EQ(ENTHDR.subtype, 5);
  EXPECT_EQ(ENTHDR.flag_22, 0);  // the path is the result: drawn and picked
  const std::vector<std::array<float, 3>> got = points_of(path);
  ASSERT_EQ(got.size(), 5u);
  EXPECT_NEAR(got.front()[0], 2, 2e-3f);
  EXPECT_NEAR(got.back()[1], 20, 2e-2f);
  CONWRK.fillet_mode = 0;
}

TEST_F(TracedFillets, BackAtTheStartPositionTheCommandAsksForItAgainAndHandsOver) {
  // The engine sent the command back to "Ind Start Pos On Drive Surf".
  CONWRK.head[1] = wall(0);
  CMDSTA.step = 11;
  CMDSTA.sub_item = 7;
  CMDSTA.next_link = 127;
  type_lines({"c", "n"});
  const LinkRun r = run_link(125, false);
  EXPECT_EQ(r.reached, 127);
  EXPECT_EQ(CMDSTA.step, 1);
  EXPECT_EQ(CONWRK.edge_curves_wanted, 0);
  std::string shown;
  for (const std::string& l : console_lines()) shown += l + "\n";
  EXPECT_NE(shown.find("Ind Start Pos On Drive Surf"), std::string::npos) << shown;
}

TEST_F(TracedFillets, AQuadrantOffBothSurfacesSendsTheCommandBackToTheStartPosition) {
  // Surfaces that cannot be projected onto (deleted) give no sides.
  CONWRK.head[1] = wall(0);
  eu15(CONWRK.head[1]);
  hand_over(2, 5, {5, 5, 5}, {3, 1, 0});
  const LinkRun r = run_link(127, false);
  EXPECT_EQ(r.reached, 125);
  EXPECT_EQ(CMDSTA.step, 11);
}

TEST_F(SweptSurfaces, APlanePerpendicularToTheViewThroughALineHasAUnitNormalAndItsConstant) {
  // The line y = 1 from x = 0 to 4, depth 3: the plane y = 1 up the view.
  const std::int32_t l = line(0, 1, 0, 4, 1, 0);
  CMDSTA.step = 18;
  CMDSTA.key_status = -1;
  CMDSTA.pick_pending = 0;
  CMDSTA.reply = l;
  CMDSTA.sub_item = 1;
  type_lines({"3<"});
  run_link(SURFACE_COMMANDS, false);
  const std::int32_t plane = ENTHDR.adcom_last_entity;
  eu02(plane);
  ASSERT_EQ(ENTHDR.entity_type, TYPE_PLANE);
  EXPECT_EQ(ENTHDR.subtype, 0);
  const std::vector<float> r = reals_of(plane);
  ASSERT_EQ(r.size(), 12u);
  EXPECT_NEAR(std::hypot(r[8], r[9], r[10]), 1.0f, 1e-6f);
  EXPECT_NEAR(std::fabs(r[9]), 1.0f, 1e-6f);
  // d = -n.p for a point of the line.
  EXPECT_NEAR(r[11], -r[9] * 1.0f, 1e-6f);
  const std::vector<std::int32_t> ints = ints_of(plane);
  expect_reals(reals_of(ints[1]), {0, 1, 0, 1, 3, 4, 1, 3});
}

// ---- 3-D splines ----

class Spline3d : public SurfaceCommands {
 protected:
  static constexpr std::int32_t SURFACE_CURVES = 121;
  void SetUp() override {
    SurfaceCommands::SetUp();
    CMDSTA.next_link = LINK_3D_CURVE_STORE;
    CMDSTA.units_scale = 1;
    CMDSTA.repeat_mode = 2;
  }
  // "3-D Spline" with the keys typed.
  LinkRun command(const std::vector<std::string>& keys) {
    CMDSTA.sub_item = 1;
    type_lines(keys);
    return run_link(SURFACE_CURVES, false);
  }
  // The fit engine on the command's points.
  LinkRun fit() {
    CMDSTA.sub_item = 1;
    return run_link(LINK_3D_CURVE_STORE, false);
  }
};

TEST_F(Spline3d, ThreeKeyedPointsAreStoredWithChordTangentsAndTheirSegmentCounts) {
  const LinkRun r = command({"2", "0<0<0<]", "1<0<0<]", "2<0<0<]", "]", "]"});
  ASSERT_EQ(r.reached, LINK_3D_CURVE_STORE);
  EXPECT_EQ(CMDSTA.step, 9);
  EXPECT_EQ(CMDSTA.previous_link, SURFACE_CURVES);
  EXPECT_EQ(CONWRK.head[1], 1);  // the engine's state word: fit wanted
  const std::int32_t before = ENTHDR.adcom_last_entity;
  fit();
  const std::int32_t id = ENTHDR.adcom_last_entity;
  ASSERT_NE(id, before);
  EXPECT_EQ(CONWRK.head[1], 4);  // stored
  eu04(id);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_3D_SPLINE);
  EXPECT_EQ(ENTHDR.subtype, 2);
  EXPECT_EQ(ENTHDR.view, VIEWST.model_view);
  EXPECT_EQ(ints_of(id), (std::vector<std::int32_t>{3, 9, 9, 0, 0, 0}));
  expect_reals(reals_of(id), {0, 2, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 2, 2, 0, 0, 1, 0, 0});
  // Entered again after the display pass, the engine hands back to the
  // command, which starts over.
  const LinkRun again = fit();
  EXPECT_EQ(again.reached, SURFACE_CURVES);
  EXPECT_EQ(ENTHDR.adcom_last_entity, id);
}

TEST_F(Spline3d, The165thPointStartsTheFitWithoutADoneKey) {
  std::vector<std::string> keys = {"2"};
  for (int k = 0; k < 165; ++k) keys.push_back(std::to_string(k) + "<" + std::to_string(k % 2) + "<0<]");
  const LinkRun r = command(keys);
  ASSERT_EQ(r.reached, LINK_3D_CURVE_STORE);
  fit();
  // Refitted through 145 of them, the first and the last among them.
  const std::vector<std::int32_t> ints = ints_of(ENTHDR.adcom_last_entity);
  ASSERT_EQ(ints.size(), 290u);
  EXPECT_EQ(ints[0], 145);
  const std::vector<float> reals = reals_of(ENTHDR.adcom_last_entity);
  ASSERT_EQ(reals.size(), 1017u);
  EXPECT_EQ(reals[2 + 7 * 144 + 1], 164.0f);
}

TEST_F(Spline3d, TwoPointsAndDoneEndTheCommandQuietly) {
  const LinkRun r = command({"2", "0<0<0<]", "1<0<0<]", "]", "]"});
  EXPECT_EQ(r.reached, LINK_OPERATIONS_MENU);
  EXPECT_EQ(CMDSTA.step, 1);
}

TEST_F(Spline3d, TwoBacksRemoveOnePointAndThenGoToTheMenu) {
  // Three points, back (two left), back (the menu), done: two points end the
  // command.
  const LinkRun r = command({"2", "0<0<0<]", "1<0<0<]", "2<1<0<]", "[", "[", "]"});
  EXPECT_EQ(r.reached, LINK_OPERATIONS_MENU);
  // One back only: the menu's done fits the three.
  const LinkRun s = command({"2", "0<0<0<]", "1<0<0<]", "2<1<0<]", "3<1<0<]", "[", "]", "]"});
  EXPECT_EQ(s.reached, LINK_3D_CURVE_STORE);
}

// ---- Composite curves ----

class CompositeCurves : public SurfaceCommands {
 protected:
  // A line whose parameter runs from t0 to t1.
  std::int32_t line_over(float t0, float t1) { return create(TYPE_LINE, {}, {t0, t1, 0, 0, 0, 1, 0, 0}); }
  void request(std::initializer_list<std::int32_t> ids) {
    CONWRK.int_params[0] = static_cast<std::int32_t>(ids.size());
    std::copy(ids.begin(), ids.end(), CONWRK.int_params + 1);
  }
  std::int32_t nesting(std::int32_t id) {
    eu02(id);
    return ENTHDR.field_w3_10;
  }
};

TEST_F(CompositeCurves, SpansOfOneTwoAndThreeAreSummedAndEachMemberCountsTheComposite) {
  const std::int32_t a = line_over(0, 1), b = line_over(0, 2), c = line_over(1, 4);
  request({a, -b, c});
  const std::int32_t before = ENTHDR.adcom_last_entity;
  const LinkRun r = run_link(73, false);
  EXPECT_EQ(r.reached, LINK_OPERATIONS_MENU);
  const std::int32_t id = ENTHDR.adcom_last_entity;
  ASSERT_NE(id, before);
  eu02(id);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_COMPOSITE);
  EXPECT_EQ(ints_of(id), (std::vector<std::int32_t>{3, a, -b, c}));
  EXPECT_EQ(reals_of(id), (std::vector<float>{0, 6, 1, 3, 6}));
  for (const std::int32_t m : {a, b, c}) EXPECT_EQ(nesting(m), 1) << m;
}

TEST_F(CompositeCurves, AMemberNestedThirtyOneDeepOrNotInTheDrawingStoresNothing) {
  const std::int32_t a = line_over(0, 1), b = line_over(0, 2);
  eu02(b);
  ENTHDR.field_w3_10 = 31;
  eu03(b);
  request({a, b});
  const std::int32_t before = ENTHDR.adcom_last_entity;
  run_link(73, false);
  EXPECT_EQ(ENTHDR.adcom_last_entity, before);
  EXPECT_EQ(nesting(a), 0);
  EXPECT_EQ(nesting(b), 31);
  request({a, 99999});
  run_link(73, false);
  EXPECT_EQ(ENTHDR.adcom_last_entity, before);
  EXPECT_EQ(nesting(a), 0);
  // Thirty nestings deep takes one more.
  eu02(b);
  ENTHDR.field_w3_10 = 30;
  eu03(b);
  request({a, b});
  run_link(73, false);
  EXPECT_NE(ENTHDR.adcom_last_entity, before);
  EXPECT_EQ(nesting(b), 31);
}

// ---- Surface edge curves ----

TEST(SurfaceEdgeRecords, OneHundredPointsFillRecordsOf42And42And16) {
  const std::vector<EdgeRecord> r = edge_curve_records(100);
  ASSERT_EQ(r.size(), 3u);
  const EdgeRecord want[3] = {{42, 2}, {42, 3}, {16, 1}};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(r[k].points, want[k].points) << k;
    EXPECT_EQ(r[k].flag, want[k].flag) << k;
  }
  // One record is the last; 42 points still one; 2,142 make 51 full ones.
  ASSERT_EQ(edge_curve_records(30).size(), 1u);
  EXPECT_EQ(edge_curve_records(30)[0].flag, 1);
  EXPECT_EQ(edge_curve_records(42).size(), 1u);
  const std::vector<EdgeRecord> most = edge_curve_records(2142);
  ASSERT_EQ(most.size(), 51u);
  EXPECT_EQ(most.back().points, 42);
  EXPECT_EQ(most.back().flag, 1);
  EXPECT_TRUE(edge_curve_records(2143).empty());
}

TEST(SurfaceEdgeRecords, TheKeyedCountIsRaisedToTwoAndRefusedAbove2142) {
  struct Case {
    std::int32_t keyed, count;
  } cases[] = {{-5, 2}, {0, 2}, {1, 2}, {2, 2}, {30, 30}, {2142, 2142}, {2143, 0}, {100000, 0}};
  for (const Case& c : cases) EXPECT_EQ(edge_point_count_of(c.keyed), c.count) << c.keyed;
}

TEST(SurfaceEdgeRecords, TheNearestEdgeMidpointNamesTheEdgeAndATieKeepsTheEarlier) {
  const std::array<std::array<float, 2>, 4> mid = {{{5, 0}, {0, 5}, {5, 10}, {10, 5}}};
  EXPECT_EQ(nearest_surface_edge(mid, 5, -1), 1);
  EXPECT_EQ(nearest_surface_edge(mid, -1, 5), 2);
  EXPECT_EQ(nearest_surface_edge(mid, 5, 9), 3);
  EXPECT_EQ(nearest_surface_edge(mid, 11, 5), 4);
  EXPECT_EQ(nearest_surface_edge(mid, 2.5f, 2.5f), 1);  // edges 1 and 2 tie
}

class SurfaceEdgeCurves : public SurfaceCommands {
 protected:
  // A plane between the lines y = 0 and y = 10 from x = 0 to 10.
  std::int32_t plane() {
    const std::int32_t a = create(TYPE_LINE, {}, {0, 1, 0, 0, 0, 10, 0, 0});
    const std::int32_t b = create(TYPE_LINE, {}, {0, 1, 0, 10, 0, 10, 10, 0});
    return create(TYPE_PLANE, {a, b}, {0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0});
  }
  // The engine on the hand-over: the state word, the surface and the point
  // count in the work area's words 2 to 4, the indicated position in words
  // 3 to 5.
  LinkRun trace(std::int32_t surface, std::int32_t points, float x, float y) {
    CONWRK.head[2] = surface;
    CONWRK.head[3] = points;
    hand_over_word(3) = x;
    hand_over_word(4) = y;
    hand_over_word(5) = 0;
    CONWRK.head[1] = 1;
    ADCOM.menu_return_link = 121;
    CMDSTA.sub_item = 2;
    return run_link(LINK_3D_CURVE_STORE, false);
  }
};

TEST_F(SurfaceEdgeCurves, AnEdgeOf100PointsIsStoredAsThreeRecordsUnderAMasterString) {
  const std::int32_t s = plane();
  const LinkRun r = trace(s, 100, 5, -1);
  EXPECT_EQ(r.link_word, 121);
  const std::int32_t master = ENTHDR.adcom_last_entity;
  eu02(master);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_3D_STRING);
  EXPECT_EQ(ENTHDR.subtype, 1);
  const std::vector<std::int32_t> ints = ints_of(master);
  ASSERT_EQ(ints.size(), 4u);
  EXPECT_EQ(ints[0], 3);
  EXPECT_EQ(reals_of(master), (std::vector<float>{1, 100}));
  const std::int32_t want[3][3] = {{3, 42, 2}, {3, 42, 3}, {3, 16, 1}};
  std::vector<float> points;
  for (int k = 0; k < 3; ++k) {
    eu02(ints[static_cast<std::size_t>(k + 1)]);
    EXPECT_EQ(ENTHDR.entity_type, TYPE_POINT_RECORD);
    EXPECT_EQ(ints_of(ints[static_cast<std::size_t>(k + 1)]), std::vector<std::int32_t>(want[k], want[k] + 3)) << k;
    const std::vector<float> reals = reals_of(ints[static_cast<std::size_t>(k + 1)]);
    EXPECT_EQ(reals.size(), static_cast<std::size_t>(6 * want[k][1])) << k;
    points.insert(points.end(), reals.begin(), reals.end());
  }
  // Along y = 0 from x = 0 to 10 in steps of 10 / 99, each with a unit normal
  // along z.
  ASSERT_EQ(points.size(), 600u);
  for (std::size_t k = 0; k < 100; ++k) {
    EXPECT_NEAR(points[6 * k], 10.0f * static_cast<float>(k) / 99.0f, 1e-4f) << k;
    EXPECT_NEAR(points[6 * k + 1], 0.0f, 1e-5f) << k;
    EXPECT_NEAR(std::fabs(points[6 * k + 5]), 1.0f, 1e-5f) << k;
  }
}

TEST_F(SurfaceEdgeCurves, ASurfaceThatIsNotEvaluatedStoresNoRecords) {
  // Type 28 surfaces are not evaluated.
  const std::int32_t s = create(28, {}, {0, 0, 1, 1});
  const std::int32_t before = ENTHDR.adcom_last_entity;
  const LinkRun r = trace(s, 100, 5, -1);
  EXPECT_EQ(r.reached, 121);
  EXPECT_EQ(ENTHDR.adcom_last_entity, before);
}

TEST_F(SurfaceEdgeCurves, MoreThan2142PointsStoreNothing) {
  const std::int32_t s = plane();
  const std::int32_t before = ENTHDR.adcom_last_entity;
  trace(s, 2143, 5, -1);
  EXPECT_EQ(ENTHDR.adcom_last_entity, before);
}

// ---- Projecting and drafting curves ----

class CurveProjection : public SurfaceCommands {
 protected:
  static constexpr std::int32_t SURFACE_CURVES = 121, PATH_BUILDER = 131, CURVE_EVALUATION = 54;
  void SetUp() override {
    SurfaceCommands::SetUp();
    CMDSTA.next_link = PATH_BUILDER;
    CMDSTA.sub_item = 4;
    CMDSTA.fit_tolerance = 0.005f;
    CMDSTA.path_tolerance = 0.005f;
    CMDSTA.last_half_angle = 0;
  }
  // The command entered again after a pick of `curves` (the list after
  // entry 9 of the id list) at the curve step.
  LinkRun curves_picked(std::initializer_list<std::int32_t> curves) {
    std::int32_t k = 10;
    for (const std::int32_t id : curves) *id_list_entry(k++) = id;
    CMDSTA.step = 8;
    CMDSTA.key_status = -1;
    CMDSTA.pick_pending = 0;
    CMDSTA.reply = static_cast<std::int32_t>(curves.size());
    return run_link(SURFACE_CURVES, false);
  }
  std::int32_t line() { return create(TYPE_LINE, {}, {0, 1, 0, 0, 0, 1, 0, 0}); }
};

TEST_F(CurveProjection, OneProjectedCurveGoesToThePathBuilderAndTwoThroughTheChainOrientation) {
  CONWRK.projection_mode = -1;
  CONWRK.projection_surface = 77;
  const std::int32_t a = line(), b = line();
  const LinkRun one = curves_picked({a});
  EXPECT_EQ(one.reached, PATH_BUILDER);
  EXPECT_EQ(CONWRK.pick_list[0], 1);
  EXPECT_EQ(CONWRK.pick_list[1], a);
  EXPECT_EQ(CONWRK.int_params[21], -1);  // the builder's mode word
  EXPECT_EQ(CONWRK.int_params[22], 77);  // and its surface
  EXPECT_EQ(ADCOM.menu_return_link, SURFACE_CURVES);
  EXPECT_EQ(CMDSTA.step, 12);

  const LinkRun two = curves_picked({a, b});
  EXPECT_EQ(two.reached, CURVE_EVALUATION);
  EXPECT_EQ(CONWRK.mode_word, 4);
  EXPECT_EQ(CMDSTA.previous_link, PATH_BUILDER);
  EXPECT_EQ(CONWRK.pick_list[0], 2);
  EXPECT_EQ(CONWRK.pick_list[2], b);
}

TEST_F(CurveProjection, ADraftAngleOfNinetyIsAskedAgainAndZeroIsTaken) {
  CONWRK.projection_mode = 2;
  CMDSTA.step = 1;
  // 90 refused; back at the form asked again ends the command.
  type_lines({"90<.01<]", "["});
  run_link(SURFACE_CURVES, false);
  EXPECT_EQ(CMDSTA.step, 1);
  // 0 taken: the surface pick follows.
  CMDSTA.step = 1;
  type_lines({"90<.01<]", "0<.02<]"});
  run_link(SURFACE_CURVES, false);
  EXPECT_EQ(CMDSTA.step, 7);
  EXPECT_EQ(CMDSTA.last_half_angle, 0.0f);
  EXPECT_EQ(word(1), 0.0f);
  EXPECT_FLOAT_EQ(CMDSTA.path_tolerance, 0.02f);
}

TEST_F(CurveProjection, ADraftToDepthTakesTheDepthAndPicksTheCurvesAtOnce) {
  CONWRK.projection_mode = 1;
  CMDSTA.step = 1;
  CMDSTA.draft_depth = 0;
  type_lines({"10<3<.01<]"});
  run_link(SURFACE_CURVES, false);
  EXPECT_EQ(CMDSTA.step, 8);
  EXPECT_EQ(CMDSTA.draft_depth, 3.0f);
  EXPECT_EQ(word(1), 10.0f);
  EXPECT_EQ(word(2), 3.0f);
}

TEST_F(CurveProjection, ADraftWhileTheWorkPlaneIsSeenEdgeOnGivesMessage28AndEnds) {
  // Seen from the front, the top work plane is a line.
  const float front[12] = {1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0};
  std::int32_t view = 0, offset = 0;
  store_view_record(front, VIEWST.defined_views, view, offset, VIEWST.defined_views);
  VIEWST.current_view = view;
  VIEWST.view_table[0] = view;
  CONWRK.projection_mode = 2;
  const LinkRun r = curves_picked({line()});
  EXPECT_EQ(r.reached, LINK_SHOW_MESSAGE);
  EXPECT_EQ(CMDSTA.option_word, 28);
  EXPECT_EQ(CMDSTA.step, 11);
  const LinkRun again = run_link(SURFACE_CURVES, false);
  EXPECT_EQ(again.reached, LINK_OPERATIONS_MENU);
  EXPECT_EQ(CMDSTA.step, 1);
}

}  // namespace
