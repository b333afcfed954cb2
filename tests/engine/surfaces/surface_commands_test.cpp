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
#include "engine/select/surface_normals.h"
#include "engine/select/surface_remesh.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/surfaces/composite_surfaces.h"
#include "engine/surfaces/confined_intersection.h"
#include "engine/surfaces/surface_definitions.h"
#include "engine/surfaces/surface_edge_curve.h"
#include "engine/surfaces/surface_parameters.h"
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
  // The command of `link` entered again at `step` after a pick of `id`,
  // with `keys` typed.
  LinkRun picked_at(std::int32_t link, std::int32_t step, std::int32_t id, const std::vector<std::string>& keys) {
    CMDSTA.step = step;
    CMDSTA.key_status = -1;
    CMDSTA.pick_pending = 0;
    CMDSTA.reply = id;
    type_lines(keys);
    return run_link(link, false);
  }
  // A plane over x 0..10 and y 0..10 at z = 0 between the lines y = 0 and
  // y = 10 (u along x, v along y), with `tail` after its two curves.
  std::int32_t square_plane(const std::vector<std::int32_t>& tail = {}) {
    const std::int32_t a = create(TYPE_LINE, {}, {0, 1, 0, 0, 0, 10, 0, 0});
    const std::int32_t b = create(TYPE_LINE, {}, {0, 1, 0, 10, 0, 10, 10, 0});
    std::vector<std::int32_t> ints = {a, b};
    ints.insert(ints.end(), tail.begin(), tail.end());
    return create(TYPE_PLANE, ints, {0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0});
  }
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

TEST_F(SurfaceCommands, ACylinderAxisOfChosenPointsTakesEachPickOrGoesBackAQuestion) {
  // Points, the start chosen: the pick comes back with the point at (1, 2,
  // 3); the end is chosen too and comes back as the key says. The back key
  // asks the end again (a delta of (0, 6, 0) here), the done key ends the
  // command (the keys that would answer the end are not read), a pick that
  // counts is the end point (4, 2, 3).
  struct Case {
    const char* what;
    std::int32_t key_status;
    std::vector<std::string> keys;
    bool handed_over;
    float end[3];
  };
  const Case cases[] = {
      {"the end picked", -1, {"0<360<1<]"}, true, {4, 2, 3}},
      {"back at the end pick", 0, {"4", "0<6<]", "0<360<1<]"}, true, {1, 8, 3}},
      {"done at the end pick", 1, {"4", "0<6<]", "0<360<1<]"}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMDSTA.step = 1;
    const std::int32_t start = point(1, 2, 3), end = point(4, 2, 3);
    define(3, {"2", "3"});
    const LinkRun first = picked_at(SURFACE_COMMANDS, CMDSTA.step, start, {"3"});
    EXPECT_NE(first.reached, LINK_SURFACE_ENGINES);
    EXPECT_EQ(CONWRK.method, 5);
    EXPECT_EQ(word(2), 1.0f);
    EXPECT_EQ(word(3), 2.0f);
    EXPECT_EQ(word(4), 3.0f);
    // The end pick comes back at the step the command stored.
    CMDSTA.key_status = c.key_status;
    CMDSTA.pick_pending = 0;
    CMDSTA.reply = end;
    type_lines(c.keys);
    const LinkRun second = run_link(SURFACE_COMMANDS, false);
    EXPECT_EQ(second.reached == LINK_SURFACE_ENGINES, c.handed_over);
    if (!c.handed_over) continue;
    EXPECT_EQ(ENTHDR.entity_type, TYPE_CYLINDER);
    EXPECT_EQ(word(1), 1.0f);
    for (std::int32_t k = 0; k < 3; ++k) EXPECT_EQ(word(5 + k), c.end[k]) << "end word " << 5 + k;
  }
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

TEST_F(SurfaceCommands, ThePointsOfAPlaneAreTakenFromTheListAfterItsCount) {
  // Three points picked into the list of word 9: the count there, the ids
  // from word 11 on (word k of the work area is head[k - 1] up to 10, then
  // int_params[k - 11]); the centre and the corner at the cursor.
  const std::int32_t p1 = point(0, 0, 0), p2 = point(1, 0, 0), p3 = point(0, 1, 0);
  CONWRK.head[8] = 3;
  CONWRK.head[9] = 0;
  CONWRK.int_params[0] = p1;
  CONWRK.int_params[1] = p2;
  CONWRK.int_params[2] = p3;
  CMDSTA.sub_item = 1;
  CONWRK.method = 2;
  const LinkRun r = picked_at(SURFACE_COMMANDS, 4, 3, {"c", "c"});
  EXPECT_EQ(r.reached, LINK_SURFACE_ENGINES);
  EXPECT_EQ(std::vector<std::int32_t>(CONWRK.int_params, CONWRK.int_params + 3),
            (std::vector<std::int32_t>{p1, p2, p3}));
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

TEST_F(SweptSurfaces, TheCurvesOfARevolutionAreTakenFromTheListAfterItsCount) {
  // Two curves picked into the list of word 61: the count there, the ids
  // from word 63 on (word k of the work area is head[k - 1] up to 10, then
  // int_params[k - 11]).
  const std::int32_t a = line(2, 0, 0, 2, 0, 3), b = line(3, 0, 0, 3, 0, 3);
  CONWRK.int_params[61 - 11] = 2;
  CONWRK.int_params[62 - 11] = 0;
  CONWRK.int_params[63 - 11] = a;
  CONWRK.int_params[64 - 11] = b;
  CMDSTA.step = 3;
  CMDSTA.key_status = -1;
  CMDSTA.pick_pending = 0;
  CMDSTA.reply = 2;
  CMDSTA.sub_item = 1;
  run_link(122, false);
  EXPECT_EQ(CONWRK.curve_count, 2);
  EXPECT_EQ(CONWRK.curve_list[0], a);
  EXPECT_EQ(CONWRK.curve_list[1], b);
  EXPECT_EQ(CONWRK.head[3], a);  // the generating curve
  EXPECT_EQ(CMDSTA.step, 4) << "the vector is asked next";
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

TEST_F(FreeFormSurfaces, TheCurvesAreTakenFromEachListAfterItsCount) {
  // The fixed curves picked into the list of word 42, the variable ones
  // into that of word 72: each count there, the ids from two words on (word
  // k of the work area is int_params[k - 11] from 11 on).
  const std::int32_t f1 = line(0, 0, 0, 0, 1, 0), f2 = line(1, 0, 0, 1, 1, 0);
  const std::int32_t v1 = line(0, 0, 0, 1, 0, 0), v2 = line(0, 1, 0, 1, 1, 0);
  CONWRK.int_params[42 - 11] = 2;
  CONWRK.int_params[44 - 11] = f1;
  CONWRK.int_params[45 - 11] = f2;
  CONWRK.int_params[72 - 11] = 2;
  CONWRK.int_params[74 - 11] = v1;
  CONWRK.int_params[75 - 11] = v2;
  CMDSTA.sub_item = 6;
  for (const std::int32_t step : {3, 5}) {
    CMDSTA.step = step;
    CMDSTA.key_status = -1;
    CMDSTA.pick_pending = 0;
    CMDSTA.reply = 2;
    run_link(125, false);
  }
  EXPECT_EQ(CONWRK.fixed_count, 2);
  EXPECT_EQ(std::vector<std::int32_t>(CONWRK.fixed_curves, CONWRK.fixed_curves + 2),
            (std::vector<std::int32_t>{f1, f2}));
  EXPECT_EQ(CONWRK.variable_count, 2);
  EXPECT_EQ(std::vector<std::int32_t>(CONWRK.variable_curves, CONWRK.variable_curves + 2),
            (std::vector<std::int32_t>{v1, v2}));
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

// ---- Composite surfaces ----

TEST(CompositeSurfaceDecisions, TheStoredEdgeIsOppositeTheNearestAndTheDirectionFollowsIt) {
  struct Edge {
    float u, v;
    std::int32_t stored;
  } edges[] = {{0.1f, 0.5f, 3}, {0.5f, 0.05f, 4}, {0.9f, 0.5f, 1}, {0.5f, 0.95f, 2}, {0.2f, 0.2f, 3}};
  for (const Edge& e : edges) EXPECT_EQ(composite_stored_edge(e.u, e.v), e.stored) << e.u << ", " << e.v;
  struct Direction {
    std::int32_t edge;
    bool far;
    std::int32_t code;
  } directions[] = {{1, false, 2}, {3, false, 2}, {2, false, 1}, {4, false, 1}, {1, true, 4}, {4, true, 3}};
  for (const Direction& d : directions) EXPECT_EQ(composite_direction(d.edge, d.far), d.code) << d.edge;
}

class CompositeSurfaces : public SurfaceCommands {
 protected:
  static constexpr std::int32_t COMPOSITE = 6, MESH_STORE = 146;
  void SetUp() override {
    SurfaceCommands::SetUp();
    CMDSTA.units_scale = 1;
    CMDSTA.sub_item = COMPOSITE;
  }
  // The plane z = 0 over x from x0 to x0 + 10 and y 0..10; u runs along x,
  // v along y (or against it when `v_down`).
  std::int32_t patch(float x0, bool v_down = false) {
    const float y0 = v_down ? 10.0f : 0.0f, y1 = v_down ? 0.0f : 10.0f;
    const std::int32_t a = create(TYPE_LINE, {}, {0, 1, x0, y0, 0, x0 + 10, y0, 0});
    const std::int32_t b = create(TYPE_LINE, {}, {0, 1, x0, y1, 0, x0 + 10, y1, 0});
    return create(TYPE_PLANE, {a, b}, {0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0});
  }
  // A pick answered at the command's pick step.
  LinkRun picked(std::int32_t id, const std::vector<std::string>& keys) {
    return picked_at(SURFACE_COMMANDS, 3, id, keys);
  }
  // The engine run until it hands the composite to the surface store.
  LinkRun engine_to_store(std::int32_t passes) {
    CMDSTA.drafting_kind = 1;
    LinkRun r;
    for (std::int32_t k = 0; k < passes && r.reached != MESH_STORE; ++k) r = run_link(LINK_SURFACE_ENGINES, false);
    return r;
  }
};

TEST_F(CompositeSurfaces, TheCommandCollectsSurfacesWithTheirEdgesAndDoneWithoutAnEdgeAsksAgain) {
  const std::int32_t a = patch(0), b = patch(10);
  CMDSTA.next_link = LINK_SURFACE_ENGINES;
  CMDSTA.step = 1;
  run_link(SURFACE_COMMANDS, false);
  EXPECT_EQ(CMDSTA.step, 3);
  // Surfaces 18 to 28 may be picked, a composite (29) not.
  EXPECT_NE(CMDSTA.type_mask[1] & (1 << (TYPE_SURFACE_28 - 16)), 0);
  EXPECT_EQ(CMDSTA.type_mask[1] & (1 << (TYPE_COMPOSITE_SURFACE - 16)), 0);
  picked(a, {"C"});
  EXPECT_EQ(CMDSTA.step, 3);
  // Done at the second surface's edge: its edge is asked again.
  picked(b, {"]", "C"});
  EXPECT_EQ(CMDSTA.step, 3);
  CMDSTA.key_status = 1;
  CMDSTA.pick_pending = 0;
  const LinkRun r = run_link(SURFACE_COMMANDS, false);
  EXPECT_EQ(r.reached, LINK_SURFACE_ENGINES);
  EXPECT_EQ(CONWRK.int_params[0], 2);
  EXPECT_EQ(CMDSTA.drafting_kind, 1);
  const std::string said = testsupport::read_file(box_.path() / "console.txt");
  std::size_t asked = 0;
  for (std::size_t at = said.find("Indicate Which Edge"); at != std::string::npos;
       at = said.find("Indicate Which Edge", at + 1))
    ++asked;
  EXPECT_EQ(asked, 3u) << said;
}

TEST_F(CompositeSurfaces, TheTwentiethSurfaceEndsTheCollection) {
  CMDSTA.next_link = LINK_SURFACE_ENGINES;
  CMDSTA.step = 1;
  run_link(SURFACE_COMMANDS, false);
  const std::int32_t s = patch(0);
  LinkRun r;
  for (int k = 0; k < 20; ++k) r = picked(s, {"C"});
  EXPECT_EQ(r.reached, LINK_SURFACE_ENGINES);
  EXPECT_EQ(CONWRK.int_params[0], 20);
}

TEST_F(CompositeSurfaces, OneMemberGetsDirectionTwoForAnOddStoredEdge) {
  const std::int32_t a = patch(0);
  CMDSTA.next_link = LINK_SURFACE_ENGINES;
  CMDSTA.step = 1;
  run_link(SURFACE_COMMANDS, false);
  picked(a, {"C"});
  CMDSTA.key_status = 1;
  CMDSTA.pick_pending = 0;
  ASSERT_EQ(run_link(SURFACE_COMMANDS, false).reached, LINK_SURFACE_ENGINES);
  // The position near x = 1: the nearest edge is u = 0, so the member is
  // stored with the edge u = 1 (3, odd): direction 2.
  set_words(5, {1, 5, 0});
  const LinkRun r = engine_to_store(3);
  ASSERT_EQ(r.reached, MESH_STORE);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_COMPOSITE_SURFACE);
  EXPECT_EQ(ENTHDR.subtype, 1);
  EXPECT_EQ(ENTHDR.int_count, 5);
  EXPECT_EQ(ENTHDR.real_count, 4);
  EXPECT_EQ(std::vector<std::int32_t>(CONWRK.int_params, CONWRK.int_params + 4),
            (std::vector<std::int32_t>{1, a, 3, 2}));
  EXPECT_EQ(request_reals(), (std::vector<float>{0, 0, 1, 1}));
  // The member is hidden.
  eu02(a);
  EXPECT_EQ(ENTHDR.flag_18, 1);
}

TEST_F(CompositeSurfaces, ALaterMemberRunsFromTheEndOfItsEdgeNearerThePreviousOne) {
  // Two patches side by side, joined along x = 10; the second with v along
  // y (direction 2) or against it (direction 4).
  for (const bool down : {false, true}) {
    const std::int32_t a = patch(0), b = patch(10, down);
    CMDSTA.next_link = LINK_SURFACE_ENGINES;
    CMDSTA.step = 1;
    run_link(SURFACE_COMMANDS, false);
    picked(a, {"C"});
    picked(b, {"C"});
    CMDSTA.key_status = 1;
    CMDSTA.pick_pending = 0;
    ASSERT_EQ(run_link(SURFACE_COMMANDS, false).reached, LINK_SURFACE_ENGINES);
    // a indicated near x = 10 (nearest u = 1: stored edge 1), b near
    // x = 20 (stored edge 1, at x = 10).
    set_words(5, {9, 5, 0});
    set_words(10, {19, 5, 0});
    ASSERT_EQ(engine_to_store(4).reached, MESH_STORE) << down;
    EXPECT_EQ(std::vector<std::int32_t>(CONWRK.int_params, CONWRK.int_params + 7),
              (std::vector<std::int32_t>{2, a, 1, 2, b, 1, down ? 4 : 2}))
        << down;
  }
}

// ---- Surface parameters ----

TEST(SurfaceParameterDecisions, RangesAreOrderedEqualOnesAndFlatSpheresRefused) {
  struct Case {
    std::array<float, 5> in;
    bool sphere, accepted;
    std::array<float, 4> out;
  } cases[] = {
      {{5, 1, 0, 2, 0}, false, true, {1, 5, 0, 2}},         {{0, 1, 4, -4, 0}, false, true, {0, 1, -4, 4}},
      {{1, 1, 0, 2, 0}, false, false, {1, 1, 0, 2}},        {{0, 1, 2, 2, 0}, false, false, {0, 1, 2, 2}},
      {{0, 360, 0, 180, 0}, true, false, {0, 360, 0, 180}}, {{0, 360, 0, 180, 2}, true, true, {0, 360, 0, 180}},
  };
  for (const Case& c : cases) {
    std::array<float, 5> r = c.in;
    EXPECT_EQ(accept_surface_parameters(r.data(), c.sphere), c.accepted) << c.in[0] << " " << c.in[2];
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(r[k], c.out[k]) << k;
  }
  EXPECT_EQ(raised_path_counts({0, 1, 5, 2}), (std::array<std::int32_t, 4>{2, 2, 5, 2}));
  struct Form {
    std::int32_t type, form, kind;
  } forms[] = {{TYPE_PLANE, 252, 1}, {TYPE_RULED_SURFACE, 252, 1},      {TYPE_REVOLUTION_SURFACE, 253, 2},
               {TYPE_CONE, 253, 2},  {TYPE_TABULATED_CYLINDER, 254, 3}, {TYPE_SPHERE, 255, 4},
               {TYPE_TORUS, 256, 5}, {TYPE_FILLET_SURFACE, 0, 0},       {TYPE_COMPOSITE_SURFACE, 0, 0}};
  for (const Form& f : forms) {
    EXPECT_EQ(surface_parameter_form(f.type).form, f.form) << f.type;
    EXPECT_EQ(surface_parameter_form(f.type).kind, f.kind) << f.type;
  }
}

class SurfaceParameters : public SurfaceCommands {
 protected:
  static constexpr std::int32_t SURFACE_CURVES = 121, MESH_STORE = 146;
  void SetUp() override {
    SurfaceCommands::SetUp();
    CMDSTA.rad_to_deg = 180 / kPi;
    CMDSTA.sub_item = 12;
    CMDSTA.link = SURFACE_CURVES;
    CMDSTA.repeat_mode = 1;
  }
  // A plane over x 0..10, y 0..10 with its tail: 11 U-paths, 6 V-paths, 11
  // and 21 points, one point record.
  std::int32_t plane_with_paths() {
    record_ = create(TYPE_POINT_RECORD, {2, 1, 0}, {0, 0, 0});
    return square_plane({11, 6, 11, 21, 1, record_});
  }
  // The command entered after a pick of `id`, with the form's keys.
  LinkRun picked(std::int32_t id, const std::vector<std::string>& keys) {
    return picked_at(SURFACE_CURVES, 2, id, keys);
  }
  // The parameter rectangle Umin, Vmin, Umax, Vmax.
  std::vector<float> first_reals(std::int32_t id) {
    const std::vector<float> r = reals_of(id);
    return std::vector<float>(r.begin(), r.begin() + 4);
  }
  std::int32_t record_ = 0;
};

TEST_F(SurfaceParameters, UmaxBelowUminIsStoredExchangedAndPathsBelowTwoBecomeTwo) {
  const std::int32_t s = plane_with_paths();
  // 0 and 1 paths; Umin 10, Umax 0 (exchanged), V 0 to 4.
  picked(s, {"0<1<11<21<10<0<0<4<]"});
  EXPECT_EQ(first_reals(s), (std::vector<float>{0, 0, 10, 4}));
  EXPECT_EQ(std::vector<std::int32_t>(CMDSTA.surface_path_counts, CMDSTA.surface_path_counts + 4),
            (std::vector<std::int32_t>{2, 2, 11, 21}));
  // The surface is erased first; entered again, its old record goes and
  // the store rebuilds it in place.
  ASSERT_EQ(CMDSTA.step, 3);
  ASSERT_EQ(CMDSTA.drafting_kind, 3);
  const LinkRun r = run_link(SURFACE_CURVES, false);
  EXPECT_EQ(r.reached, MESH_STORE);
  EXPECT_FALSE(is_live_entity(record_));
  EXPECT_EQ(ENTHDR.entity_type, TYPE_PLANE);
  EXPECT_EQ(ENTHDR.subtype, -99);
  EXPECT_EQ(ENTHDR.int_count, 3);
  EXPECT_EQ(CONWRK.head[0], s);
  EXPECT_EQ(CONWRK.int_params[0], ints_of(s)[0]);
  EXPECT_EQ(request_reals()[2], 10.0f);
}

TEST_F(SurfaceParameters, EqualLimitsAreAskedAgainAndBackStoresNothing) {
  const std::int32_t s = plane_with_paths();
  picked(s, {"11<6<11<21<3<3<0<1<]", "11<6<11<21<0<3<0<1<]"});
  EXPECT_EQ(first_reals(s), (std::vector<float>{0, 0, 3, 1}));
  const std::int32_t t = plane_with_paths();
  const LinkRun r = picked(t, {"["});
  EXPECT_EQ(CMDSTA.step, 2);  // the next pick
  EXPECT_NE(r.reached, MESH_STORE);
  EXPECT_EQ(first_reals(t), (std::vector<float>{0, 0, 1, 1}));
  EXPECT_TRUE(is_live_entity(record_));
}

TEST_F(SurfaceParameters, ASpheresNewRadiusIsAlsoItsArcsRadius) {
  const std::int32_t arc = create(TYPE_ARC, {}, {0, kPi, 5, 1, 0, 2});
  const std::int32_t rec = create(TYPE_POINT_RECORD, {2, 1, 0}, {0, 0, 0});
  const std::int32_t s = create(TYPE_SPHERE, {arc, 11, 6, 11, 21, 1, rec}, {0, 0, kPi, 2 * kPi, 1, 0, 0, 5, 1, 0, 2});
  // Equator 0 to 360, circumference 0 to 90 degrees, radius 3.
  picked(s, {"11<6<11<21<0<360<0<90<3<]"});
  const std::vector<float> r = reals_of(s);
  EXPECT_NEAR(r[0], 0, 1e-6f);
  EXPECT_NEAR(r[2], kPi / 2, 1e-5f);
  EXPECT_NEAR(r[3], 2 * kPi, 1e-5f);
  EXPECT_EQ(r[10], 3.0f);
  EXPECT_EQ(reals_of(arc)[5], 3.0f);
}

TEST(SurfaceRemeshRoom, NewPathsMustFitTheStoresRecordsOrThePointsPerPathShrink) {
  struct Case {
    std::int32_t definition_words;
    std::array<std::int32_t, 4> modals;
    bool fits;
    std::int32_t points_u, points_v;
  } cases[] = {
      // 6 x 21 + 11 x 11 = 247 points, 741 reals: 2 records of 510.
      {2, {11, 6, 11, 21}, true, 0, 0},
      // 300 x 300 x 2 points, 540,000 reals: 1,059 records where 511 - 2 -
      // 5 = 504 ids fit: 300 x 504 / 1,059 = 142 points per path.
      {2, {300, 300, 300, 300}, false, 142, 142},
      // A composite of 100 members leaves 511 - 301 - 5 = 205 ids; 60 x 60
      // x 2 points need 43 records.
      {301, {60, 60, 60, 60}, true, 0, 0},
  };
  for (const Case& c : cases) {
    const RemeshRoom r = remesh_room(c.definition_words, c.modals, 12);
    EXPECT_EQ(r.fits, c.fits) << c.modals[0];
    if (c.fits) continue;
    EXPECT_EQ(r.points_u, c.points_u);
    EXPECT_EQ(r.points_v, c.points_v);
  }
}

// ---- Surface normals ----

TEST(SurfaceNormalDecisions, EachTypeReversesItsOwnWords) {
  struct Case {
    std::int32_t type;
    std::vector<float> in, out;
  } cases[] = {
      {TYPE_PLANE, {0, 0, 1, 1, 0, 1, 2, 3}, {0, 0, 1, 1, 1, 0, 3, 2}},
      {TYPE_RULED_SURFACE, {0, 0, 1, 1, 0, 1, 0, 1}, {0, 0, 1, 1, 1, 0, 1, 0}},
      {TYPE_CYLINDER, {0, 0, 1, 6, 0, 0, 1, 5, 5, 0}, {0, 0, 1, 6, -0.0f, -0.0f, -1, 5, 5, 0}},
      {TYPE_FREE_FORM_SURFACE, {0, 0, 1, 1, 7, 8, 9}, {0, 0, 1, 1, 7, 8, 9}},
      {TYPE_COMPOSITE_SURFACE, {0, 0, 1, 1}, {0, 0, 1, 1}},
  };
  for (Case c : cases) {
    reverse_surface_reals(c.type, c.in);
    EXPECT_EQ(c.in, c.out) << c.type;
  }
}

TEST(SurfaceNormalDecisions, TheArrowIs48PixelsWithItsHeadAcrossIt) {
  const std::int32_t p[2] = {100, 100}, right[2] = {110, 100}, up[2] = {100, 120};
  const NormalArrow a = normal_arrow(p, right);
  EXPECT_EQ(a.x, (std::array<std::int32_t, 5>{100, 148, 136, 136, 148}));
  EXPECT_EQ(a.y, (std::array<std::int32_t, 5>{100, 100, 102, 98, 100}));
  const NormalArrow b = normal_arrow(p, up);
  EXPECT_EQ(b.x, (std::array<std::int32_t, 5>{100, 100, 102, 98, 100}));
  EXPECT_EQ(b.y, (std::array<std::int32_t, 5>{100, 148, 136, 136, 148}));
}

TEST_F(SurfaceCommands, APlaneReversedTwiceIsAsBefore) {
  const std::int32_t s = square_plane();
  const std::vector<float> before = reals_of(s);
  CMDSTA.sub_item = 11;
  for (int k = 0; k < 2; ++k) {
    CMDSTA.step = 3;  // "Reverse": a surface picked
    CMDSTA.key_status = -1;
    CMDSTA.pick_pending = 0;
    CMDSTA.reply = s;
    run_link(121, false);
    EXPECT_EQ(CMDSTA.step, 3);  // the next surface is asked for
    const std::vector<float> now = reals_of(s);
    EXPECT_EQ(now[4], k == 0 ? 1.0f : 0.0f) << k;
  }
  EXPECT_EQ(reals_of(s), before);
}

// ---- Confined intersections ----

TEST(ConfinedIntersectionDecisions, TheNearestDriveEdgeAndItsEndNameWhereTheTraceStarts) {
  struct Case {
    float u, v;
    bool closed;
    std::int32_t edge, end;
  } cases[] = {
      {0.1f, 0.3f, false, 1, 2},  // u = 0 is nearest; along v, v <= 0.5
      {0.5f, 0.05f, false, 2, 1},  // v = 0; along u, u <= 0.5
      {0.9f, 0.7f, false, 3, 4},  // u = 1; v above 0.5
      {0.6f, 0.95f, false, 4, 3},  // v = 1; u above 0.5
      {0.2f, 0.2f, false, 1, 2},  // a tie keeps the earlier edge
      {0.5f, 0.5f, false, 1, 2},  // all four tie
      {0.4f, 0.02f, true, 1, 2},  // closed in v: v = 0 does not compete
      {0.7f, 0.99f, true, 3, 4},
  };
  for (const Case& c : cases) {
    const EdgeStart got = confined_start_edge(c.u, c.v, c.closed);
    EXPECT_EQ(got.edge, c.edge) << c.u << ", " << c.v;
    EXPECT_EQ(got.end, c.end) << c.u << ", " << c.v;
  }
}

TEST(ConfinedIntersectionDecisions, OnlySurfacesOfRevolutionOverAFullTurnAreClosedInV) {
  const float turn = 2 * kPi;
  struct Case {
    std::int32_t type;
    float vmin, vmax;
    bool closed;
  } cases[] = {
      {TYPE_CYLINDER, 0, turn, true},       {TYPE_REVOLUTION_SURFACE, 1, 1 + turn, true},
      {TYPE_CONE, 0, turn + 0.04f, true},   {TYPE_SPHERE, 0, turn - 0.06f, false},
      {TYPE_TORUS, 0, kPi, false},          {TYPE_PLANE, 0, turn, false},
      {TYPE_RULED_SURFACE, 0, turn, false}, {54, 0, turn, true},
  };
  for (const Case& c : cases) EXPECT_EQ(surface_closed_in_v(c.type, c.vmin, c.vmax, 0.05f), c.closed) << c.type;
}

class ConfinedIntersections : public SurfaceCommands {
 protected:
  static constexpr std::int32_t SURFACE_CURVES = 121, SECTION_POINT = 129, SECTION_TRACE = 130, EDGE_START = 140;
  void SetUp() override {
    SurfaceCommands::SetUp();
    CMDSTA.units_scale = 1;
    CMDSTA.point_tolerance = 1e-6f;
    CMDSTA.match_tolerance = 0.05f;
    CMDSTA.repeat_mode = 2;
    CMDSTA.link = SURFACE_CURVES;
    CMDSTA.sub_item = 3;
    CMDSTA.next_link = SECTION_POINT;
    ADCOM.menu_return_link = 2;
  }
  // A plane over x 0..10 and y 0..10 at z = 0 (u along x, v along y).
  std::int32_t floor_plane() { return square_plane(); }
  // The plane x = 5 over y -1..11 and z -1..1.
  std::int32_t wall() {
    const std::int32_t a = create(TYPE_LINE, {}, {0, 1, 5, -1, -1, 5, 11, -1});
    const std::int32_t b = create(TYPE_LINE, {}, {0, 1, 5, -1, 1, 5, 11, 1});
    return create(TYPE_PLANE, {a, b}, {0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 5});
  }
  // The plane z = c over x and y from lo to hi.
  std::int32_t level(float c, float lo = -3, float hi = 3) {
    const std::int32_t a = create(TYPE_LINE, {}, {0, 1, lo, lo, c, hi, lo, c});
    const std::int32_t b = create(TYPE_LINE, {}, {0, 1, lo, hi, c, hi, hi, c});
    return create(TYPE_PLANE, {a, b}, {0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, c});
  }
  // Looks at the model from the front (along +y), so that a cylinder about
  // z is seen from the side.
  void look_from_front() {
    const float front[12] = {1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0};
    std::int32_t view = 0, offset = 0;
    store_view_record(front, VIEWST.defined_views, view, offset, VIEWST.defined_views);
    VIEWST.current_view = view;
  }
  // The cylinder of radius 2 about the z axis from z = 0 to 1, a full turn.
  std::int32_t cylinder() {
    const std::int32_t side = create(TYPE_LINE, {}, {0, 1, 2, 0, 0, 2, 0, 1});
    return create(TYPE_CYLINDER, {side}, {0, 0, 1, 2 * kPi, 0, 0, 1, 0, 0, 0});
  }
  // The engine's first entry with the command's hand-over.
  LinkRun start(std::int32_t drive, std::int32_t check, std::int32_t points, float x, float y, float z) {
    CONWRK.head[2] = drive;
    CONWRK.head[3] = check;
    CONWRK.head[4] = points;
    CONREAL.real_params[1000] = x;
    CONREAL.real_params[1001] = y;
    CONREAL.real_params[1002] = z;
    CMDSTA.step = 1;
    CMDSTA.section_state = 1;
    return run_link(SECTION_POINT, false);
  }
  // Every point of the stored string's records, in order.
  std::vector<std::array<float, 3>> string_points(std::int32_t id) {
    std::vector<std::array<float, 3>> out;
    const std::vector<std::int32_t> ints = ints_of(id);
    for (std::size_t r = 1; r < ints.size(); ++r) {
      const std::vector<float> reals = reals_of(ints[r]);
      for (std::size_t k = 0; k + 2 < reals.size(); k += 3) out.push_back({reals[k], reals[k + 1], reals[k + 2]});
    }
    return out;
  }
};

TEST_F(ConfinedIntersections, AWallAcrossAPlaneIsTracedFromTheEdgeItCrossesToTheOpposite) {
  const std::int32_t drive = floor_plane(), check = wall();
  // (4, 5) lies nearest the edge u = 0, which the wall does not cross; the
  // search goes on to v = 0, which it crosses at x = 5.
  const LinkRun first = start(drive, check, 30, 4, 5, 0);
  ASSERT_EQ(first.reached, EDGE_START);
  EXPECT_EQ(CMDSTA.previous_link, SECTION_TRACE);
  EXPECT_EQ(CMDSTA.drafting_kind, 1);
  const LinkRun edge = run_link(EDGE_START, false);
  ASSERT_EQ(edge.reached, SECTION_TRACE);
  const std::int32_t before = ENTHDR.adcom_last_entity;
  run_link(SECTION_TRACE, false);
  const std::int32_t id = ENTHDR.adcom_last_entity;
  ASSERT_NE(id, before);
  eu02(id);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_3D_STRING);
  EXPECT_EQ(ENTHDR.subtype, 2);
  const std::vector<std::array<float, 3>> pts = string_points(id);
  // Steps of 1.25 / 30 of the square from v = 0 to v = 1: 25 points.
  ASSERT_GE(pts.size(), 24u);
  ASSERT_LE(pts.size(), 26u);
  EXPECT_EQ(reals_of(id)[1], static_cast<float>(pts.size()));
  for (const auto& p : pts) {
    EXPECT_NEAR(p[0], 5.0f, 1e-3f);
    EXPECT_NEAR(p[2], 0.0f, 1e-3f);
  }
  EXPECT_NEAR(pts.front()[1], 0.0f, 1e-3f);
  EXPECT_NEAR(pts.back()[1], 10.0f, 1e-3f);
}

TEST_F(ConfinedIntersections, APlaneAcrossACylindersAxisGivesOneClosedString) {
  const std::int32_t drive = cylinder(), check = level(0.5f);
  look_from_front();
  ASSERT_EQ(start(drive, check, 30, 0.3f, -5, 0.3f).reached, EDGE_START);
  ASSERT_EQ(run_link(EDGE_START, false).reached, SECTION_TRACE);
  run_link(SECTION_TRACE, false);
  const std::int32_t id = ENTHDR.adcom_last_entity;
  eu02(id);
  ASSERT_EQ(ENTHDR.entity_type, TYPE_3D_STRING);
  const std::vector<std::array<float, 3>> pts = string_points(id);
  ASSERT_GT(pts.size(), 8u);
  for (const auto& p : pts) {
    EXPECT_NEAR(std::hypot(p[0], p[1]), 2.0f, 2e-3f);
    EXPECT_NEAR(p[2], 0.5f, 1e-3f);
  }
  // Closed: the last point is the first.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(pts.back()[i], pts.front()[i], 1e-4f) << i;
}

TEST_F(ConfinedIntersections, AStartOffTheDriveSurfaceAsksForTheStartAgainOrEndsARepeat) {
  // Seen from above, the wall is edge-on: no line of sight meets it.
  const std::int32_t drive = wall(), check = floor_plane();
  struct Case {
    std::int32_t repeat_mode, reached, step, option;
  } cases[] = {{2, SURFACE_CURVES, 8, 0}, {1, 2, 1, 26}};
  for (const Case& c : cases) {
    CMDSTA.repeat_mode = c.repeat_mode;
    CMDSTA.option_word = 0;
    CMDSTA.step = 1;
    const LinkRun r = start(drive, check, 30, 4, 5, 0);
    EXPECT_EQ(r.reached, c.reached) << c.repeat_mode;
    EXPECT_EQ(CMDSTA.step, c.step) << c.repeat_mode;
    EXPECT_EQ(CMDSTA.option_word, c.option) << c.repeat_mode;
  }
}

TEST_F(ConfinedIntersections, SurfacesThatMeetAtNoEdgeAskForAPointAlongTheIntersection) {
  // The level z = 5 lies above the whole floor: no edge is crossed.
  const std::int32_t drive = floor_plane(), check = level(5, -5, 15);
  ASSERT_EQ(start(drive, check, 30, 4, 5, 0).reached, EDGE_START);
  const LinkRun r = run_link(EDGE_START, false);
  EXPECT_EQ(r.reached, SURFACE_CURVES);
  EXPECT_EQ(CMDSTA.step, 9);
  // Asked again, the surfaces still have no common point: back to the start
  // point.
  CONREAL.real_params[1003] = 5;
  CONREAL.real_params[1004] = 5;
  CONREAL.real_params[1005] = 0;
  CMDSTA.step = 2;
  const LinkRun again = run_link(SECTION_POINT, false);
  EXPECT_EQ(again.reached, SURFACE_CURVES);
  EXPECT_EQ(CMDSTA.step, 8);
}

TEST_F(ConfinedIntersections, APointAlongAClosedIntersectionStartsTheTraceThere) {
  // A cylinder from z = 0 to 1 with the level z = 0.5: the second entry
  // traces from the point given along the circle.
  const std::int32_t drive = cylinder(), check = level(0.5f);
  look_from_front();
  ASSERT_EQ(start(drive, check, 30, 0.3f, -5, 0.3f).reached, EDGE_START);
  CONREAL.real_params[1003] = -1;
  CONREAL.real_params[1004] = -5;
  CONREAL.real_params[1005] = 0.6f;
  CMDSTA.step = 2;
  ASSERT_EQ(run_link(SECTION_POINT, false).reached, SECTION_TRACE);
  run_link(SECTION_TRACE, false);
  const std::vector<std::array<float, 3>> pts = string_points(ENTHDR.adcom_last_entity);
  ASSERT_GT(pts.size(), 8u);
  for (const auto& p : pts) EXPECT_NEAR(p[2], 0.5f, 1e-3f);
}

TEST_F(ConfinedIntersections, TheCommandPicksTwoSurfacesTakesAtLeastThreePointsAndHandsOverTheStart) {
  const std::int32_t drive = floor_plane(), check = wall();
  // The drive surface picked: the check surface is asked.
  CMDSTA.step = 3;
  CMDSTA.key_status = -1;
  CMDSTA.pick_pending = 0;
  CMDSTA.reply = drive;
  run_link(SURFACE_CURVES, false);
  EXPECT_EQ(CMDSTA.step, 5);
  EXPECT_EQ(CONWRK.head[2], drive);
  // The check surface picked; 2 points keyed become 3; the start at the
  // cursor goes to the engine.
  CMDSTA.key_status = -1;
  CMDSTA.pick_pending = 0;
  CMDSTA.reply = check;
  type_lines({"2<", "C"});
  const LinkRun r = run_link(SURFACE_CURVES, false);
  EXPECT_EQ(r.reached, SECTION_POINT);
  EXPECT_EQ(CONWRK.head[3], check);
  EXPECT_EQ(CONWRK.head[4], 3);
  EXPECT_EQ(CMDSTA.step, 1);
  EXPECT_EQ(CMDSTA.section_state, 1);
  // Back at the form picks the check surface again; back at that pick the
  // drive surface.
  CMDSTA.step = 5;
  CMDSTA.key_status = -1;
  CMDSTA.reply = check;
  type_lines({"["});
  run_link(SURFACE_CURVES, false);
  EXPECT_EQ(CMDSTA.step, 5);
  CMDSTA.key_status = 0;  // back
  CMDSTA.pick_pending = 0;
  run_link(SURFACE_CURVES, false);
  EXPECT_EQ(CMDSTA.step, 3);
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

// ---- 3-D vectors (link 123, sub-item 6)

class VectorConstruction : public SurfaceCommands {
 protected:
  static constexpr std::int32_t CURVES_3D = 123;
  void SetUp() override {
    SurfaceCommands::SetUp();
    ADCOM.menu_return_link = LINK_OPERATIONS_MENU;
    CMDSTA.modify_mode = 0;
    CMDSTA.repeat_mode = 0;
  }
  std::int32_t point(float x, float y, float z) { return create(TYPE_POINT, {}, {x, y, z}); }
  std::int32_t line(std::array<float, 3> a, std::array<float, 3> b) {
    return create(TYPE_LINE, {}, {0, 1, a[0], a[1], a[2], b[0], b[1], b[2]});
  }
  // The plane a x + b y + c z + d = 0.
  std::int32_t plane(float a, float b, float c, float d) {
    return create(TYPE_PLANE, {0, 0}, {0, 0, 1, 1, 0, 1, 0, 1, a, b, c, d});
  }
  // Runs `method` on the entities and numbers given; the run as it ended.
  LinkRun construct(std::int32_t method, std::array<std::int32_t, 3> ids, const std::vector<float>& numbers = {}) {
    CONWRK.entity_type = TYPE_NO_GEOMETRY;
    CONWRK.subtype = method;
    CONWRK.int_count = 3;
    CONWRK.real_count = 17;
    for (int k = 0; k < 3; ++k) CONWRK.int_params[k] = ids[static_cast<std::size_t>(k)];
    for (int k = 1; k <= 17; ++k) CONREAL.real_params[k - 1] = 0;
    for (std::size_t k = 0; k < numbers.size(); ++k) CONREAL.real_params[k] = numbers[k];
    CMDSTA.sub_item = 6;
    return run_link(CURVES_3D, false);
  }
  static std::array<float, 3> triple(std::int32_t first) { return {word(first), word(first + 1), word(first + 2)}; }
  static void expect_triple(std::int32_t first, std::array<float, 3> want, const std::string& what) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(word(first + k), want[static_cast<std::size_t>(k)], 1e-5f) << what << k;
  }
};

TEST_F(VectorConstruction, EachMethodGivesItsBaseAndEndPoint) {
  struct Case {
    const char* what;
    std::int32_t method;
    std::array<std::int32_t, 3> ids;
    std::vector<float> numbers;
    std::array<float, 3> p, q;
  };
  const std::int32_t a = point(1, 2, 3), b = point(4, 6, 3), origin = point(0, 0, 0);
  const std::int32_t along_x = line({0, 0, 0}, {2, 0, 0}), from_111 = line({1, 1, 1}, {2, 1, 1});
  const std::int32_t along_y = line({5, 5, 5}, {5, 6, 5}), up = line({1, 1, 1}, {1, 1, 5});
  const std::int32_t diagonal = line({0, 0, 0}, {1, 1, 0});
  const std::int32_t floor = plane(0, 0, 1, 0), wall = plane(1, 0, 0, -5);
  const Case cases[] = {
      {"two points", 2, {a, b, 0}, {}, {1, 2, 3}, {4, 6, 3}},
      {"scaled by 3", 4, {along_x, 0, 0}, {3}, {0, 0, 0}, {6, 0, 0}},
      {"cross product", 5, {from_111, along_y, 0}, {}, {1, 1, 1}, {1, 1, 2}},
      {"unit", 6, {up, 0, 0}, {}, {1, 1, 1}, {1, 1, 2}},
      {"90 degrees, length 2", 7, {a, 0, 0}, {90, 2}, {1, 2, 3}, {1, 4, 3}},
      {"two planes", 8, {floor, wall, 0}, {}, {5, 0, 0}, {5, 1, 0}},
      {"difference", 9, {from_111, along_y, 2}, {}, {1, 1, 1}, {2, 0, 1}},
      {"sum", 9, {from_111, along_y, 1}, {}, {1, 1, 1}, {2, 2, 1}},
      {"45 degrees on a 45-degree line", 10, {origin, diagonal, 0}, {45}, {0, 0, 0}, {0, 1, 0}},
      {"keyed", 1, {0, 0, 0}, {1, 2, 3, 7, 8, 9}, {1, 2, 3}, {7, 8, 9}},
  };
  for (const Case& c : cases) {
    const std::int32_t before = ENTHDR.adcom_last_entity;
    construct(c.method, c.ids, c.numbers);
    expect_triple(1, c.p, std::string(c.what) + " P");
    expect_triple(4, c.q, std::string(c.what) + " Q");
    // Stored with the data of the work areas.
    const std::int32_t made = ENTHDR.adcom_last_entity;
    ASSERT_NE(made, before) << c.what;
    const std::vector<float> stored = reals_of(made);
    ASSERT_EQ(stored.size(), 17u) << c.what;
    for (int k = 0; k < 6; ++k) EXPECT_EQ(stored[static_cast<std::size_t>(k)], word(1 + k)) << c.what << k;
  }
}

TEST_F(VectorConstruction, TheMethodsRememberTheirNumbers) {
  const std::int32_t p = point(1, 1, 0), l = line({0, 0, 0}, {1, 1, 0});
  construct(7, {p, 0, 0}, {30, 4});
  EXPECT_FLOAT_EQ(word(16), 30);
  EXPECT_FLOAT_EQ(word(17), 4);
  construct(4, {l, 0, 0}, {2.5f});
  EXPECT_FLOAT_EQ(word(16), 2.5f);
  construct(10, {p, l, 0}, {-45});
  EXPECT_FLOAT_EQ(word(16), -45);
  expect_triple(4, {2, 1, 0}, "0 degrees");
}

TEST_F(VectorConstruction, TheArrowHeadPointsBackFromTheEndAtItsCorners) {
  // Corners 0.125 back from Q and 0.05 off the line: each unit vector has
  // -0.125 / sqrt(0.125^2 + 0.05^2) = -0.9284767 along the vector, and the
  // three sum to three times that along it.
  construct(1, {0, 0, 0}, {1, 2, 3, 4, 6, 3});
  const float d[3] = {0.6f, 0.8f, 0};
  float sum[3] = {0, 0, 0};
  for (int c = 0; c < 3; ++c) {
    const std::array<float, 3> u = triple(7 + 3 * c);
    EXPECT_NEAR(u[0] * u[0] + u[1] * u[1] + u[2] * u[2], 1, 1e-5f) << c;
    EXPECT_NEAR(u[0] * d[0] + u[1] * d[1] + u[2] * d[2], -0.9284767f, 1e-5f) << c;
    for (int k = 0; k < 3; ++k) sum[k] += u[static_cast<std::size_t>(k)];
  }
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(sum[k], 3 * -0.9284767f * d[k], 1e-5f) << k;
  // A vector of no length gets no head.
  construct(1, {0, 0, 0}, {1, 1, 1, 1, 1, 1});
  for (int k = 7; k <= 15; ++k) EXPECT_EQ(word(k), 0.0f) << k;
}

TEST_F(VectorConstruction, MissingEntitiesStoreNothingAndNeverThePreviousVector) {
  const std::int32_t p = point(1, 1, 0), l = line({0, 0, 0}, {1, 0, 0});
  construct(2, {p, point(3, 3, 0), 0});  // a first vector, then runs that cannot be made
  struct Case {
    const char* what;
    std::int32_t method;
    std::array<std::int32_t, 3> ids;
  };
  const std::int32_t floor = plane(0, 0, 1, 0), parallel = plane(0, 0, 1, -4);
  const Case cases[] = {
      {"a point as the vector", 4, {p, 0, 0}},
      {"no second vector", 5, {l, 0, 0}},
      {"a vector of no length", 6, {line({2, 2, 2}, {2, 2, 2}), 0, 0}},
      {"a line as the point", 7, {l, 0, 0}},
      {"parallel planes", 8, {floor, parallel, 0}},
      {"no entity", 9, {0, 0, 0}},
      {"a point as the line", 10, {p, p, 0}},
      {"too few words", 3, {p, 0, 0}},
  };
  for (const Case& c : cases) {
    const std::int32_t before = ENTHDR.adcom_last_entity;
    const LinkRun r = construct(c.method, c.ids, {7});
    EXPECT_EQ(r.reached, LINK_OPERATIONS_MENU) << c.what;
    EXPECT_EQ(ENTHDR.adcom_last_entity, before) << c.what;
    EXPECT_EQ(word(1), 7) << c.what;  // the work areas as they were handed over
  }
}

}  // namespace
