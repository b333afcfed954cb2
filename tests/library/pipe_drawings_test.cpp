// The pipe fitting drawings stored about the origin (1, 2): hand-worked
// points of the plug, cap, coupling, reducer, bushing, elbows and tee, the
// hidden-thread flags of each end, the mirrored orientations and the
// next-part offsets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "library/drawings/pipe_drawings.h"
#include "tests/library/part_drawing_fixture.h"

namespace {

// Rows: 1/4 4, 3/8 5, 1/2 6, 3/4 7, 1 8.
constexpr std::int32_t R14 = 4, R38 = 5, R12 = 6, R34 = 7, R1 = 8;

// An entity as points relative to the origin: a line's two ends, or an
// arc's centre, radius, ends and middle; transformed and matched with ends
// in either order.
struct Figure {
  struct Item {
    bool arc = false;
    std::int32_t line_class = 0;
    float r = 0;
    std::array<std::pair<float, float>, 4> p{};  // line: ends; arc: centre, ends, middle
  };
  std::vector<Item> items;
};

class PipeDrawing : public PartDrawing {
 protected:
  static PipeFitting fitting(PipeKind kind, std::int32_t view, std::array<std::int32_t, 3> rows) {
    PipeFitting f;
    f.kind = kind;
    f.view = view;
    f.rows = rows;
    return f;
  }
  Figure figure(const DrawnPart& d) {
    Figure out;
    for (const Entity& e : part(d)) {
      Figure::Item it;
      it.line_class = e.line_class;
      if (e.type == TYPE_LINE) {
        it.p[0] = {e.reals[2] - X0, e.reals[3] - Y0};
        it.p[1] = {e.reals[5] - X0, e.reals[6] - Y0};
      } else {
        it.arc = true;
        it.r = e.reals[5];
        const float cx = e.reals[2] - X0, cy = e.reals[3] - Y0, a0 = e.reals[0], a1 = e.reals[1];
        it.p[0] = {cx, cy};
        it.p[1] = {cx + it.r * std::cos(a0), cy + it.r * std::sin(a0)};
        it.p[2] = {cx + it.r * std::cos(a1), cy + it.r * std::sin(a1)};
        it.p[3] = {cx + it.r * std::cos((a0 + a1) / 2), cy + it.r * std::sin((a0 + a1) / 2)};
        // A whole circle has no ends: its centre stands for them.
        if (a1 - a0 > 6.2831f) it.p[1] = it.p[2] = it.p[3] = it.p[0];
      }
      out.items.push_back(it);
    }
    return out;
  }
  static Figure transformed(Figure f, const std::function<std::pair<float, float>(std::pair<float, float>)>& t) {
    for (Figure::Item& it : f.items)
      for (auto& p : it.p) p = t(p);
    return f;
  }
  static bool near(std::pair<float, float> a, std::pair<float, float> b) {
    return std::fabs(a.first - b.first) < 1e-4f && std::fabs(a.second - b.second) < 1e-4f;
  }
  static bool same(const Figure::Item& a, const Figure::Item& b) {
    if (a.arc != b.arc || a.line_class != b.line_class) return false;
    if (!a.arc) return (near(a.p[0], b.p[0]) && near(a.p[1], b.p[1])) || (near(a.p[0], b.p[1]) && near(a.p[1], b.p[0]));
    return std::fabs(a.r - b.r) < 1e-4f && near(a.p[0], b.p[0]) && near(a.p[3], b.p[3]) &&
           ((near(a.p[1], b.p[1]) && near(a.p[2], b.p[2])) || (near(a.p[1], b.p[2]) && near(a.p[2], b.p[1])));
  }
  // Every entity of `a` has its own match in `b`, and the counts agree.
  static ::testing::AssertionResult same_figure(const Figure& a, const Figure& b) {
    if (a.items.size() != b.items.size())
      return ::testing::AssertionFailure() << a.items.size() << " entities against " << b.items.size();
    std::vector<bool> used(b.items.size(), false);
    for (std::size_t i = 0; i < a.items.size(); ++i) {
      bool found = false;
      for (std::size_t j = 0; j < b.items.size() && !found; ++j)
        if (!used[j] && same(a.items[i], b.items[j])) used[j] = found = true;
      if (!found)
        return ::testing::AssertionFailure() << "entity " << i << " at (" << a.items[i].p[0].first << ", "
                                             << a.items[i].p[0].second << ") has no match";
    }
    return ::testing::AssertionSuccess();
  }
  static std::size_t count_class(const std::vector<Entity>& e, std::int32_t line_class) {
    return static_cast<std::size_t>(
        std::count_if(e.begin(), e.end(), [&](const Entity& x) { return x.line_class == line_class; }));
  }
  static bool has_line(const std::vector<Entity>& e, float x1, float y1, float x2, float y2) {
    return std::any_of(e.begin(), e.end(),
                       [&](const Entity& x) { return line_is(x, x1, y1, x2, y2) || line_is(x, x2, y2, x1, y1); });
  }
  static bool has_arc(const std::vector<Entity>& e, float cx, float cy, float r, float a0, float a1) {
    return std::any_of(e.begin(), e.end(), [&](const Entity& x) { return arc_is(x, cx, cy, r, a0, a1); });
  }
};

TEST_F(PipeDrawing, AHalfInchSquareHeadPlugStandsItsHeadOnTheThreadedBody) {
  const auto e = part(store_pipe_fitting(fitting(PipeKind::PLUG, 2, {R12, R12, R12})));
  // d = 0.56 / 0.707 = 0.79208, h = d/2; the head stands on Le - e = 0.24.
  EXPECT_TRUE(has_line(e, -0.42f, 0.24f, 0.42f, 0.24f));  // the body's top, D/2 = 0.42
  EXPECT_TRUE(has_line(e, -0.39604f, 0.24f, 0.39604f, 0.24f));
  EXPECT_TRUE(has_line(e, -0.39604f, 0.24f, -0.39604f, 0.24f + 0.342971f));  // 0.866 h
  EXPECT_TRUE(has_line(e, -0.19802f, 0.63604f, 0.19802f, 0.63604f));
  EXPECT_TRUE(has_arc(e, -0.19802f, 0.24f, 0.39604f, 60, 120));
  EXPECT_TRUE(has_arc(e, 0.19802f, 0.24f, 0.39604f, 60, 120));
  EXPECT_TRUE(line_is(e[0], 0, 0.576f, 0, -0.72f));  // centre line (0, 1.2e)-(0, -Le)
}

TEST_F(PipeDrawing, ACapWithoutItsHiddenThreadsStartsWithItsFace) {
  DELCOM.no_centre_lines = 1;
  PipeFitting f = fitting(PipeKind::CAP, 2, {R12, R12, R12});
  f.hidden = {1, 0, 0};
  const DrawnPart d = store_pipe_fitting(f);
  const auto e = part(d);
  // r = 0.5985, c = 0.05985, e 0.48, t 0.249, H 0.87.
  ASSERT_EQ(e.size(), 11u);
  EXPECT_TRUE(line_is(e[0], -0.5985f, -0.48f, 0.5985f, -0.48f));
  EXPECT_EQ(count_class(e, CLASS_HEAVY_DASH), 0u);
  EXPECT_TRUE(has_line(e, -0.41895f, 0.39f, 0.41895f, 0.39f));  // the crown: r - 3c at y1 + H
  EXPECT_TRUE(has_arc(e, -0.41895f, 0.39f - 0.1197f, 0.1197f, 90, 180));
  EXPECT_EQ(d.m, 0);
  f.hidden = {0, 0, 0};
  EXPECT_EQ(part(store_pipe_fitting(f)).size(), 15u);  // the tapped hole's four lines
}

TEST_F(PipeDrawing, ACouplingWithBothEndsHiddenShowsNoThreads) {
  PipeFitting f = fitting(PipeKind::COUPLING, 1, {R12, R12, R12});
  f.hidden = {1, 1, 0};
  const DrawnPart top = store_pipe_fitting(f);
  const auto t = part(top);
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(top.m, 2);
  EXPECT_TRUE(line_is(t[0], -0.89775f, 0, 0.89775f, 0));  // 0.75 B
  EXPECT_TRUE(is_circle(t[2], 0.5985f));
  EXPECT_TRUE(is_circle(t[3], 0.53865f));
  EXPECT_EQ(t[3].line_class, CLASS_HEAVY_DASH);
  f.view = 2;
  const DrawnPart side = store_pipe_fitting(f);
  const auto s = part(side);
  EXPECT_EQ(s.size(), 15u);  // centre line, ten lines, four fillets
  EXPECT_EQ(count_class(s, CLASS_HEAVY_DASH), 0u);
  EXPECT_NEAR(side.offset_y, 0.48f - 1.34f, EPS);
  f.hidden = {0, 0, 0};
  EXPECT_EQ(part(store_pipe_fitting(f)).size(), 23u);  // and two tapped holes of four lines
}

TEST_F(PipeDrawing, ANippleAndAPlugSeenFromAboveShowTheOutsideAndTheDashedInsideCircle) {
  // 1/2: D 0.84, wall 0.109, pitch 0.08; centre lines 0.75 D = 0.63 each side.
  struct Case {
    PipeKind kind;
    float inside;  // the dashed circle: D/2 less the wall (nipple) or the pitch (plug)
    std::int32_t no_centre_lines;
    std::size_t entities;  // the plug adds its head's square
  };
  const Case cases[] = {{PipeKind::NIPPLE, 0.311f, 0, 4u},
                        {PipeKind::NIPPLE, 0.311f, 1, 2u},
                        {PipeKind::PLUG, 0.34f, 0, 8u},
                        {PipeKind::PLUG, 0.34f, 1, 6u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << ", centre lines off "
                                    << c.no_centre_lines);
    DELCOM.no_centre_lines = c.no_centre_lines;
    const DrawnPart d = store_pipe_fitting(fitting(c.kind, 1, {R12, R12, R12}));
    const auto e = part(d);
    ASSERT_EQ(e.size(), c.entities);
    std::size_t k = 0;
    if (c.no_centre_lines == 0) {
      EXPECT_EQ(d.m, 2);
      EXPECT_TRUE(line_is(e[0], -0.63f, 0, 0.63f, 0));
      EXPECT_TRUE(line_is(e[1], 0, -0.63f, 0, 0.63f) || line_is(e[1], 0, 0.63f, 0, -0.63f));
      k = 2;
    } else {
      EXPECT_EQ(d.m, 0);
    }
    EXPECT_TRUE(is_circle(e[k], 0.42f));
    EXPECT_EQ(e[k].line_class, CLASS_HEAVY_OBJECT);
    EXPECT_TRUE(is_circle(e[k + 1], c.inside));
    EXPECT_EQ(e[k + 1].line_class, CLASS_LIGHT_DASH);
  }
}

TEST_F(PipeDrawing, AReducerWithTheLargerEnd2EndsAtItsLengthAndTakesHalfBandWallsBelowHalfAnInch) {
  SYSMOD.library_thread_form = 0;
  // 1/2 x 3/4: W = Lr of 3/4 = 1.44, bottom face at 0.48 - 1.44.
  const DrawnPart d = store_pipe_fitting(fitting(PipeKind::REDUCER, 2, {R12, R34, 0}));
  const auto e = part(d);
  EXPECT_TRUE(line_is(e[0], 0, 0.96f, 0, -1.44f));
  EXPECT_TRUE(has_line(e, -0.729f, -0.96f, 0.729f, -0.96f));
  EXPECT_NEAR(d.offset_y, -0.96f, EPS);
  struct Case {
    std::int32_t end1, end2;
    float x1, y1_from, ya, x2, y2_from, yb;  // the left walls
  };
  const Case cases[] = {
      // 3/8 x 1/4: half bands, ya = 0.32 - 0.23 - 0.115, yb = -0.81 + 0.215 + 0.1075.
      {R38, R14, -0.5175f, 0.09f, -0.025f, -0.3798f, -0.595f, -0.4875f},
      // 1 x 1/2: full bands, ya = 0.6 - 2 x 0.302, yb = -1.09 + 2 x 0.249.
      {R1, R12, -0.79695f, 0.298f, -0.004f, -0.53865f, -0.841f, -0.592f},
  };
  for (const Case& c : cases) {
    const auto w = part(store_pipe_fitting(fitting(PipeKind::REDUCER, 2, {c.end1, c.end2, 0})));
    EXPECT_TRUE(has_line(w, c.x1, c.y1_from, c.x1, c.ya)) << c.end1;
    EXPECT_TRUE(has_line(w, c.x2, c.y2_from, c.x2, c.yb)) << c.end1;
    EXPECT_TRUE(has_line(w, -c.x1, c.y1_from, -c.x1, c.ya)) << c.end1;
  }
}

TEST_F(PipeDrawing, TheReducersTangentLinesTouchBothArcsWhoseTrimmedEndsMeetThem) {
  SYSMOD.library_thread_form = 0;
  for (const auto& rows : {std::array<std::int32_t, 3>{R1, R12, 0}, std::array<std::int32_t, 3>{R12, R1, 0}}) {
    const auto e = part(store_pipe_fitting(fitting(PipeKind::REDUCER, 2, rows)));
    ASSERT_GE(e.size(), 6u);
    // Each side ends in P, Q and their tangent.
    for (std::size_t side = 0; side < 2; ++side) {
      const Entity& P = e[e.size() - 6 + 3 * side];
      const Entity& Q = e[e.size() - 5 + 3 * side];
      const Entity& T = e[e.size() - 4 + 3 * side];
      ASSERT_EQ(T.type, TYPE_LINE);
      const float x1 = T.reals[2], y1 = T.reals[3], x2 = T.reals[5], y2 = T.reals[6];
      const float len = std::hypot(x2 - x1, y2 - y1);
      ASSERT_GT(len, 0.0f);
      for (const Entity* arc : {&P, &Q}) {
        ASSERT_EQ(arc->type, TYPE_ARC);
        const float cx = arc->reals[2], cy = arc->reals[3], r = arc->reals[5];
        const float distance = std::fabs((x2 - x1) * (y1 - cy) - (x1 - cx) * (y2 - y1)) / len;
        EXPECT_NEAR(distance, r, 1e-4f) << rows[0] << " side " << side;
        // One end of the trimmed arc lies on one end of the line.
        bool meets = false;
        for (const float a : {arc->reals[0], arc->reals[1]}) {
          const float px = cx + r * std::cos(a), py = cy + r * std::sin(a);
          meets = meets || std::hypot(px - x1, py - y1) < 1e-4f || std::hypot(px - x2, py - y2) < 1e-4f;
        }
        EXPECT_TRUE(meets) << rows[0] << " side " << side;
      }
    }
  }
}

TEST_F(PipeDrawing, ABushingEnteredEitherWayRoundIsTheSameFigureTurnedEndForEnd) {
  DELCOM.no_centre_lines = 1;
  const DrawnPart a = store_pipe_fitting(fitting(PipeKind::BUSHING, 2, {R1, R12, 0}));
  const Figure fa = figure(a);
  // The head's centre line is drawn with centre lines off.
  EXPECT_EQ(count_class(part(a), CLASS_CENTRELINE), 1u);
  const DrawnPart b = store_pipe_fitting(fitting(PipeKind::BUSHING, 2, {R12, R1, 0}));
  // 1 x 1/2 spans 0.6 down to 0.6 - 1.382; 1/2 x 1 0.48 down to 0.48 - 1.382:
  // a half turn about (0, -0.151) takes one to the other.
  const Figure fb = transformed(figure(b), [](std::pair<float, float> p) {
    return std::pair<float, float>{-p.first, -0.302f - p.second};
  });
  EXPECT_TRUE(same_figure(fa, fb));
  EXPECT_NEAR(a.offset_y, 0.6f - 1.382f, EPS);
  EXPECT_NEAR(b.offset_y, 0.48f - 1.382f, EPS);
}

TEST_F(PipeDrawing, AHalfInchElbowSeenFromTheSideBendsAboutItsWorkedCentre) {
  const DrawnPart d = store_pipe_fitting(fitting(PipeKind::ELBOW_90, 2, {R12, R12, 0}));
  const auto e = part(d);
  EXPECT_TRUE(arc_is(e[e.size() - 2], -0.871f, 0.231f, 0.33235f, 270, 360));
  EXPECT_TRUE(arc_is(e[e.size() - 1], -0.871f, 0.231f, 1.40965f, 270, 360));
  EXPECT_NEAR(d.offset_x, -1.12f, EPS);
  EXPECT_NEAR(d.offset_y, -0.64f, EPS);
  EXPECT_EQ(d.m, 0);
}

TEST_F(PipeDrawing, OrientationTwoIsTheMirrorImageOfOrientationOne) {
  const auto mirror = [](std::pair<float, float> p) { return std::pair<float, float>{-p.first, p.second}; };
  for (const PipeKind kind : {PipeKind::ELBOW_90, PipeKind::ELBOW_45, PipeKind::TEE})
    for (const std::int32_t view : {1, 2}) {
      PipeFitting f = fitting(kind, view, {R12, R12, R12});
      f.orientation = 1;
      const DrawnPart one = store_pipe_fitting(f);
      const Figure left = figure(one);
      f.orientation = 2;
      const DrawnPart two = store_pipe_fitting(f);
      EXPECT_TRUE(same_figure(transformed(left, mirror), figure(two))) << static_cast<int>(kind) << " view " << view;
      EXPECT_NEAR(two.offset_x, -one.offset_x, EPS);
      EXPECT_NEAR(two.offset_y, one.offset_y, EPS);
    }
}

TEST_F(PipeDrawing, ATeeKeepsEachEndsHiddenThreadsToItsOwnFlag) {
  // Side view, branch left: hole lines (heavy dash) of the branch lie left
  // of the run's band (x < -r), those of the run ends within it.
  const auto holes = [this](std::int32_t orientation, std::int32_t view, std::array<std::int32_t, 3> hidden) {
    PipeFitting f = fitting(PipeKind::TEE, view, {R12, R12, R12});
    f.orientation = orientation;
    f.hidden = hidden;
    std::vector<std::pair<float, float>> mids;
    for (const Entity& e : part(store_pipe_fitting(f)))
      if (e.line_class == CLASS_HEAVY_DASH)
        mids.push_back({(e.reals[2] + e.reals[5]) / 2 - X0, (e.reals[3] + e.reals[6]) / 2 - Y0});
    return mids;
  };
  const auto in_branch = [](const std::vector<std::pair<float, float>>& m) {
    return std::count_if(m.begin(), m.end(), [](auto p) { return p.first < -0.6f; });
  };
  const auto below_centre = [](const std::vector<std::pair<float, float>>& m) {
    return std::count_if(m.begin(), m.end(), [](auto p) { return p.first > -0.6f && p.second < -0.64f; });
  };
  EXPECT_EQ(in_branch(holes(1, 2, {0, 0, 0})), 2);
  EXPECT_EQ(in_branch(holes(1, 2, {0, 0, 1})), 0);
  EXPECT_EQ(below_centre(holes(1, 2, {0, 0, 1})), 2);
  EXPECT_EQ(below_centre(holes(1, 2, {0, 1, 0})), 0);
  EXPECT_EQ(holes(1, 2, {1, 1, 1}).size(), 0u);
  // Branch as origin, top view: the facing circles are the branch's.
  for (const std::int32_t flag : {0, 1}) {
    PipeFitting f = fitting(PipeKind::TEE, 1, {R12, R12, R12});
    f.orientation = 3;
    f.hidden = {0, 0, flag};
    const auto e = part(store_pipe_fitting(f));
    const bool facing = std::any_of(e.begin(), e.end(), [](const Entity& x) { return is_circle(x, 0.42f); });
    EXPECT_EQ(facing, flag == 0);
  }
}

TEST_F(PipeDrawing, ATeeWithItsBranchAsOriginLeavesNoOffset) {
  for (const std::int32_t view : {1, 2}) {
    PipeFitting f = fitting(PipeKind::TEE, view, {R12, R12, R12});
    f.orientation = 3;
    const DrawnPart d = store_pipe_fitting(f);
    EXPECT_EQ(d.offset_x, 0.0f) << view;
    EXPECT_EQ(d.offset_y, 0.0f) << view;
  }
  // Side view: the branch's face comes up to y0 + e, the run lies at
  // y0 + e - A with end 1's face at x0 + A.
  PipeFitting f = fitting(PipeKind::TEE, 2, {R12, R12, R12});
  f.orientation = 3;
  const auto e = part(store_pipe_fitting(f));
  EXPECT_TRUE(has_line(e, -0.5985f, 0.48f, 0.5985f, 0.48f));
  EXPECT_TRUE(has_line(e, 1.12f, -0.64f - 0.5985f, 1.12f, -0.64f + 0.5985f));
}

}  // namespace
