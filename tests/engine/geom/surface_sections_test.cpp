// Surface sections: the point on two surfaces, the traced section and its records, and edge crossings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/geom/geometry_commands.h"
#include "engine/geom/surface_projection.h"
#include "engine/geom/surface_sections.h"
#include "tests/engine/geom/surface_fixture.h"

namespace {

// Checks surface sections in three stages: one common point found from a rough start, a whole
// section traced from such a start, and the crossing of a surface edge with another surface. The
// fixture builds small planes and a cylinder whose sections can be worked out by hand. Settings go
// in through the global CMDSTA. A trace leaves its string header in CONWRK and CONREAL and its
// points in stored records, which traced_points reads back, so the tests read them right after the
// trace. Parameters here are fractions 0..1, also on the cylinder, whose own v runs to 2 pi.
class SurfaceSections : public SurfaceFixture {
 protected:
  void SetUp() override {
    SurfaceFixture::SetUp();
    CMDSTA.units_scale = 1.0f;
    CMDSTA.point_tolerance = 1e-6f;
    // The section length shifts a cutting plane along its normal, so it has to be 0 for a cut to
    // stay where a test puts it.
    CMDSTA.section_length = 0.0f;
  }

  // The plane z = 0 over x 0..4, y 0..3.
  std::int32_t plane() { return ruled(SURFACE_PLANE, line({0, 0, 0}, {4, 0, 0}), line({0, 3, 0}, {4, 3, 0})); }
  // The plane x = c over y -3..3, z -1..1.
  std::int32_t wall(float c) {
    // u runs along y and v along z here, and the normal lies along x. The tests accept either sign
    // of it.
    return ruled(SURFACE_PLANE, line({c, -3, -1}, {c, 3, -1}), line({c, -3, 1}, {c, 3, 1}));
  }
  // The plane z = c over x and y -3..3.
  std::int32_t floor_at(float c) {
    // Wide enough to hold the whole circle of the radius 2 cylinder.
    return ruled(SURFACE_PLANE, line({-3, -3, c}, {3, -3, c}), line({-3, 3, c}, {3, 3, c}));
  }
  // The cylinder of radius 2 about z, z 0..1, closed in v.
  std::int32_t cylinder() { return revolved(SURFACE_CYLINDER, line({2, 0, 0}, {2, 0, 1}), 0, 1); }

  // The plane through p with normal direction n, as a cut.
  static SectionCut plane_cut(V3 p, V3 n) {
    SectionCut c;
    // Surface 0 stands for no entity: the cut is then the plane in the frame, with the point in
    // reals 0 to 2 and the normal in 3 to 5.
    c.surface[PROJECT_SURFACE] = 0;
    for (int i = 0; i < 3; ++i) {
      c.frame[i] = p[static_cast<std::size_t>(i)];
      c.frame[3 + i] = n[static_cast<std::size_t>(i)];
    }
    return c;
  }
  static SectionCut surface_cut(std::int32_t id) {
    SectionCut c;
    // With an entity id here the frame keeps its defaults.
    c.surface[PROJECT_SURFACE] = id;
    return c;
  }

  struct Solved {
    // Starts as failed, so a test that needs a point passes only if the call clears the flag.
    bool failed = true;
    V3 point{}, normal{};
    float u = 0, v = 0;
  };
  Solved solve(std::int32_t id, std::int32_t kind, const SectionCut& cut, V3 start, float u, float v) {
    // Mode -3 takes the given u and v as the start, in fractions of the range. Kind 2 marks a
    // surface closed in v, kind 0 one that is not.
    const std::int32_t request[4] = {id, -3, kind, 1};
    float out[6] = {};
    // Goes in as the start and comes back as the parameters of the point found. The six reals of
    // out are the point, then the normal of the cut.
    float uv[2] = {u, v};
    Solved s;
    step_surface_plane_section(start.data(), cut, request, s.failed, out, uv);
    s.point = {out[0], out[1], out[2]};
    s.normal = {out[3], out[4], out[5]};
    s.u = uv[0];
    s.v = uv[1];
    return s;
  }

  // Every point of the traced 3-D string's records, 3 reals each.
  std::vector<V3> traced_points() {
    std::vector<V3> pts;
    // The first integer counts the records and their ids follow from index 1.
    for (std::int32_t r = 1; r <= CONWRK.int_params[0]; ++r) {
      const std::vector<std::int32_t> ints = ints_of(CONWRK.int_params[r]);
      const std::vector<float> reals = reals_of(CONWRK.int_params[r]);
      // A record whose first integer is 3 holds 6 reals a point, and the first three are the
      // position. The bound k + 2 below keeps the loop from reading past the last whole point.
      const std::size_t stride = ints[0] == 3 ? 6 : 3;
      for (std::size_t k = 0; k + 2 < reals.size(); k += stride) pts.push_back({reals[k], reals[k + 1], reals[k + 2]});
    }
    return pts;
  }
};

TEST_F(SurfaceSections, APointOnTheSurfaceAndTheCuttingPlane) {
  const std::int32_t s = plane();
  struct Case {
    float length;  // the running section length moves the plane along its normal
    V3 point;
    // The cut x = 2 moved by 0.5 lies at x = 2.5, so u = 2.5 / 4 = 0.625. v stays 1/3, from y = 1
    // of 3.
    float u;
  } cases[] = {{0.0f, {2, 1, 0}, 0.5f}, {0.5f, {2.5f, 1, 0}, 0.625f}};
  for (const Case& c : cases) {
    CMDSTA.section_length = c.length;
    // The start is off the surface (z = 1) and off the cut (x = 1.5), so the solve has to correct
    // both.
    const Solved r = solve(s, 0, plane_cut({2, 0, 0}, {1, 0, 0}), {1.5f, 1, 1}, 0.5f, 0.5f);
    ASSERT_FALSE(r.failed) << c.length;
    expect_near(r.point, c.point, 4e-4f, "length " + std::to_string(c.length));
    expect_near(r.normal, {1, 0, 0}, 1e-5f, "cut normal");
    EXPECT_NEAR(r.u, c.u, 1e-4f);
    EXPECT_NEAR(r.v, 1.0f / 3, 1e-4f);
  }
}

TEST_F(SurfaceSections, APointOnTwoSurfaces) {
  const std::int32_t cyl = cylinder();
  // The floor cuts the cylinder half way up, hence u = 0.5. Any point of that circle is a valid
  // answer, so radius and height are checked but not the angle.
  const Solved r = solve(cyl, 2, surface_cut(floor_at(0.5f)), {3, 0.5f, 0.2f}, 0.2f, 0.05f);
  ASSERT_FALSE(r.failed);
  EXPECT_NEAR(radial(r.point), 2.0f, 1e-3f);
  EXPECT_NEAR(r.point[2], 0.5f, 1e-3f);
  EXPECT_NEAR(std::fabs(r.normal[2]), 1.0f, 1e-4f);
  EXPECT_NEAR(r.u, 0.5f, 1e-3f);
}

// The planes z = 0 and z = 5 never meet. The single solve reports this by its flag, and the trace,
// which needs a first point on the section, by SECTION_NO_START.
TEST_F(SurfaceSections, ParallelSurfacesHaveNoCommonPoint) {
  const Solved r = solve(plane(), 0, plane_cut({0, 0, 5}, {0, 0, 1}), {1, 1, 1}, 0.5f, 0.5f);
  EXPECT_TRUE(r.failed);
  SectionTrace trace;
  trace.surface[PROJECT_SURFACE] = plane();
  SectionStart start;
  start.uv[0] = start.uv[1] = 0.5f;
  float box[4];
  EXPECT_EQ(trace_surface_plane_section(trace, plane_cut({0, 0, 5}, {0, 0, 1}), start, box), SECTION_NO_START);
}

TEST_F(SurfaceSections, ACylinderCutAcrossItsAxisTracesAClosedCircle) {
  SectionTrace trace;
  trace.surface[PROJECT_SURFACE] = cylinder();
  // Kind and closed both mark the surface as closed in v. The trace starts at v = 0.1 and cannot
  // get round to it again without crossing the seam at v = 1.
  trace.surface[PROJECT_KIND] = 2;
  trace.closed = 2;
  trace.steps = 20;
  SectionStart start;
  start.uv[0] = 0.4f;
  start.uv[1] = 0.1f;
  const float a = 0.1f * 2 * kPi;
  // Radius 2.2 and height 0.45 are off the section at 2 and 0.5, so the trace must first settle
  // onto it.
  start.point[0] = 2.2f * std::cos(a);
  start.point[1] = 2.2f * std::sin(a);
  start.point[2] = 0.45f;
  float box[4];
  ASSERT_EQ(trace_surface_plane_section(trace, plane_cut({0, 0, 0.5f}, {0, 0, 1}), start, box), SECTION_TRACED);
  EXPECT_EQ(CONWRK.entity_type, 10);
  EXPECT_EQ(CONWRK.subtype, 1);
  ASSERT_EQ(CONWRK.int_params[0], 1);
  // The two integers are the record count and one record id. The two reals are the string's
  // parameter range, from 1 to the number of points.
  EXPECT_EQ(CONWRK.int_count, 2);
  EXPECT_EQ(CONWRK.real_count, 2);
  EXPECT_EQ(CONREAL.real_params[0], 1.0f);
  const std::vector<V3> pts = traced_points();
  EXPECT_EQ(CONREAL.real_params[1], static_cast<float>(pts.size()));
  // A step of 1.25 / 20 of the turn: about 16 steps round.
  EXPECT_GE(pts.size(), 14u);
  EXPECT_LE(pts.size(), 20u);
  for (const V3& p : pts) {
    EXPECT_NEAR(radial(p), 2.0f, 1e-3f);
    EXPECT_NEAR(p[2], 0.5f, 1e-3f);
  }
  // Tolerance 0 asks for a last point exactly equal to the first, so the circle closes without a
  // gap.
  expect_near(pts.back(), pts.front(), 0.0f, "closed");
  const std::vector<std::int32_t> ints = ints_of(CONWRK.int_params[1]);
  EXPECT_EQ(ints, (std::vector<std::int32_t>{2, static_cast<std::int32_t>(pts.size()), 0}));
  // box[1] and box[3] are the low and high v. Steps of 1/16 from 0.1 come to about 0.975 on one
  // side of the seam and 0.0375 on the other, so the box must reach past both limits.
  EXPECT_LT(box[1], 0.1f);
  EXPECT_GT(box[3], 0.9f);
}

TEST_F(SurfaceSections, ATraceFromAnEdgeRunsToTheOppositeEdge) {
  SectionTrace trace;
  trace.surface[PROJECT_SURFACE] = plane();
  // Steps of 1.25 / 10 = 1/8 in v give about 9 points from edge to edge, the start included.
  trace.steps = 10;
  trace.start_kind = 2;  // from v = 0
  trace.layout = 6;
  SectionStart start;
  start.uv[0] = 0.5f;
  start.uv[1] = 0.0f;
  const float p[6] = {2, 0, 0, 1, 0, 0};
  // The start's six reals are the point and the normal of the cut.
  std::copy(p, p + 6, start.point);
  float box[4];
  ASSERT_EQ(trace_surface_plane_section(trace, plane_cut({2, 0, 0}, {1, 0, 0}), start, box), SECTION_TRACED);
  const std::vector<V3> pts = traced_points();
  ASSERT_GE(pts.size(), 9u);
  for (std::size_t k = 0; k < pts.size(); ++k) {
    EXPECT_NEAR(pts[k][0], 2.0f, 1e-3f) << k;
    EXPECT_NEAR(pts[k][2], 0.0f, 1e-5f) << k;
    if (k > 0) {
      // y must grow strictly, so a repeated point or a step back fails here.
      EXPECT_GT(pts[k][1], pts[k - 1][1]) << k;
    }
  }
  EXPECT_NEAR(pts.back()[1], 3.0f, 1e-3f);
  EXPECT_EQ(ints_of(CONWRK.int_params[1])[0], 3);  // 6 reals a point
  EXPECT_NEAR(box[3], 1.0f, 1e-4f);
}

TEST_F(SurfaceSections, AnOffsetSectionRunsAtItsDistancesFromBothSurfacesAndEndsOnTheBorder) {
  // The floor z = 0 and the wall x = 1: the section offset by a along the
  // floor's normal and by b along the wall's lies at z = a and x = 1 + b nx,
  // from v = 0 to v = 1 of the floor in steps of 1.25 / 10 = 1/8.
  const std::int32_t floor = plane();
  const std::int32_t w = wall(1);
  struct Case {
    float a, b;
  } cases[] = {{0.5f, 0.5f}, {0.5f, -0.5f}, {0.25f, 0.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offsets " << c.a << ", " << c.b);
    SectionCut cut = surface_cut(w);
    cut.offset[0] = c.a;
    cut.offset[1] = c.b;
    // Solved first because the wall's normal may point either way: b = 0.5 puts the section at x =
    // 1.5 or at x = 0.5, and the normal returned tells which.
    const Solved at = solve(floor, 0, cut, {2, 1, 0.5f}, 0.5f, 1.0f / 3);
    ASSERT_FALSE(at.failed);
    ASSERT_NEAR(std::fabs(at.normal[0]), 1.0f, 1e-5f);
    const float x = 1 + c.b * at.normal[0];
    EXPECT_NEAR(at.point[0], x, 1e-3f);
    EXPECT_NEAR(std::fabs(at.point[2]), c.a, 1e-3f);

    SectionTrace trace;
    trace.surface[PROJECT_SURFACE] = floor;
    trace.steps = 10;
    trace.start_kind = 2;  // from v = 0
    SectionStart start;
    // u spans 4 units of x, so x / 4 makes the start's parameters agree with its point.
    start.uv[0] = x / 4;
    const float p[6] = {x, 0, at.point[2], 0, 0, 0};
    std::copy(p, p + 6, start.point);
    float box[4];
    // Tells how the trace ended: at the border, with v = 1, and not merely because it stopped
    // taking steps.
    SectionEnd end;
    ASSERT_EQ(trace_surface_plane_section(trace, cut, start, box, &end), SECTION_TRACED);
    EXPECT_TRUE(end.at_border);
    EXPECT_NEAR(end.uv[1], 1.0f, 1e-4f);
    const std::vector<V3> pts = traced_points();
    ASSERT_EQ(pts.size(), 9u);
    for (std::size_t k = 0; k < pts.size(); ++k) {
      // Eight steps of 1/8 cover y 0..3, so point 4, for instance, lies at y = 1.5.
      expect_near(pts[k], {x, 3.0f * static_cast<float>(k) / 8, at.point[2]}, 1e-3f, "point " + std::to_string(k));
    }
  }
}

TEST_F(SurfaceSections, LongTracesFillSeveralRecords) {
  // 5 n points at most; 72 points of 3 reals fill a record.
  SectionTrace trace;
  trace.surface[PROJECT_SURFACE] = plane();
  // Steps of 1.25 / 100 = 1/80 need about 81 points to cross the plane: 72 fill the first record
  // and about 9 go to the second.
  trace.steps = 100;
  trace.start_kind = 2;
  SectionStart start;
  start.uv[0] = 0.5f;
  const float p[6] = {2, 0, 0, 1, 0, 0};
  std::copy(p, p + 6, start.point);
  float box[4];
  ASSERT_EQ(trace_surface_plane_section(trace, plane_cut({2, 0, 0}, {1, 0, 0}), start, box), SECTION_TRACED);
  ASSERT_EQ(CONWRK.int_params[0], 2);
  const std::vector<std::int32_t> first = ints_of(CONWRK.int_params[1]);
  const std::vector<std::int32_t> second = ints_of(CONWRK.int_params[2]);
  EXPECT_EQ(first, (std::vector<std::int32_t>{2, 72, 2}));
  EXPECT_EQ(second[2], 1);
  // The upper parameter counts the points of both records together.
  EXPECT_EQ(CONREAL.real_params[1], static_cast<float>(72 + second[1]));
}

// The answer depends on the type alone, so a free-form surface counts as curved even if its
// boundaries are straight lines. Argument 0 asks about the edges along v and 1 about those along
// u: on a cylinder the former are circles and the latter lines.
TEST_F(SurfaceSections, EdgeKindsOfEachSurfaceType) {
  struct Case {
    std::int32_t type;
    bool v_edges, u_edges;
  } cases[] = {{SURFACE_PLANE, true, true},     {SURFACE_RULED, true, false},      {SURFACE_TABULATED, true, false},
               {SURFACE_CYLINDER, false, true}, {SURFACE_CONE, false, true},       {SURFACE_SPHERE, false, false},
               {SURFACE_TORUS, false, false},   {SURFACE_FREE_FORM, false, false}, {SURFACE_COMPOSITE, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(surface_edge_is_straight(c.type, 0), c.v_edges) << c.type;
    EXPECT_EQ(surface_edge_is_straight(c.type, 1), c.u_edges) << c.type;
  }
}

TEST_F(SurfaceSections, StraightEdgesFindTheCrossingOfAnotherSurface) {
  const std::int32_t s = plane();
  const std::int32_t request[4] = {s, 3, 0, 1};
  const std::int32_t other[4] = {wall(2.5f), 3, 0, 1};
  struct Case {
    // Edges 1 to 4 are u = 0, v = 0, u = 1 and v = 1. From a positive edge that is not crossed the
    // search moves on to the next, while -1 keeps it to edges 1 and 3. End 1 starts at the low end
    // of the edge, 3 at the high end.
    std::int32_t edge, end, found;
    float u, v;
    V3 point;
  } cases[] = {
      {2, 1, 2, 0.625f, 0, {2.5f, 0, 0}},
      {1, 1, 2, 0.625f, 0, {2.5f, 0, 0}},  // edge 1 (x = 0) is not crossed: on to edge 2
      {3, 1, 4, 0.625f, 1, {2.5f, 3, 0}},
      {4, 3, 4, 0.625f, 1, {2.5f, 3, 0}},  // from the high end
      {-1, 1, 0, 0, 0, {0, 0, 0}},  // edges 1 and 3 only: neither is crossed
  };
  for (const Case& c : cases) {
    // Passed as the edge to try and returned as the edge crossed, or 0 for none.
    std::int32_t edge = c.edge;
    float point[6] = {}, uv[2] = {};
    sample_surface_edge_points(request, other, edge, c.end, point, uv);
    const std::string what = "edge " + std::to_string(c.edge);
    EXPECT_EQ(edge, c.found) << what;
    if (c.found == 0) continue;
    EXPECT_NEAR(uv[0], c.u, 1e-4f) << what;
    EXPECT_NEAR(uv[1], c.v, 1e-4f) << what;
    expect_near({point[0], point[1], point[2]}, c.point, 1e-3f, what);
  }
}

// The wall x = 1 meets the circle of radius 2 where the cosine is 1/2, at 60 and at 300 degrees.
// Starting from v = 0, the search must return the first of these, at y = 2 sin 60 = sqrt(3).
TEST_F(SurfaceSections, CurvedEdgesAreHalvedDownToTheCrossing) {
  const std::int32_t cyl = cylinder();
  const std::int32_t request[4] = {cyl, 3, 2, 1};
  const std::int32_t other[4] = {wall(1.0f), 3, 0, 1};
  std::int32_t edge = 1;  // the circle at z = 0, from v = 0
  float point[6] = {}, uv[2] = {};
  sample_surface_edge_points(request, other, edge, 1, point, uv);
  ASSERT_EQ(edge, 1);
  // x = 1 on the circle of radius 2: a sixth of the turn.
  EXPECT_NEAR(uv[0], 0.0f, 1e-6f);
  EXPECT_NEAR(uv[1], 1.0f / 6, 2e-4f);
  expect_near({point[0], point[1], point[2]}, {1, std::sqrt(3.0f), 0}, 1e-3f, "crossing");
}

TEST_F(SurfaceSections, TheConstructionPointIsReplacedByItsFootOrLeftWhenNotFound) {
  const std::int32_t s = plane();
  struct Case {
    std::int32_t kind;
    V3 point, direction;
    std::int32_t found;
    V3 after;
  } cases[] = {
      {3, {2, 1, 1}, {0, 0, 0}, 1, {2, 1, 0}},  // the foot along the normal
      {4, {3, 2, 5}, {0, 0, -1}, 1, {3, 2, 0}},  // along the direction
      {4, {3, 2, 5}, {1, 0, 0}, 0, {3, 2, 5}},  // a direction that never meets the plane
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i) {
      // The command takes point and direction from these reals and writes the foot over the point,
      // so they are set afresh for each case. A miss must leave the point as it was.
      CONREAL.real_params[i] = c.point[static_cast<std::size_t>(i)];
      CONREAL.real_params[3 + i] = c.direction[static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(project_construction_point(s, c.kind), c.found) << c.kind;
    expect_near({CONREAL.real_params[0], CONREAL.real_params[1], CONREAL.real_params[2]}, c.after, 1e-3f,
                "kind " + std::to_string(c.kind));
  }
}

}  // namespace
