// Round trips over generated entities of every type: a move and its inverse,
// a whole turn, two mirror images in place bring the data back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/geom/entity_transform.h"
#include "engine/store/mirror_copy.h"
#include "tests/engine/geom/transform_fixture.h"

namespace {

// Builds entities from seeded random values, transforms them in the store and checks that their
// words come back. generate() makes the samples and notes in each one which words a transform may
// alter; a test takes a snapshot of the entity and its members, calls gm35 or eu12 on the id, and
// passes the old snapshot to expect_back. The move and mirror tests also look at the data halfway,
// so a transform that does nothing cannot pass as a round trip.
constexpr float kTurn = 6.2831855f;

// An angle word and the turn it is counted in (a whole turn may be added).
struct AngleWord {
  std::int32_t word;
  // 2 pi for angles kept in radians, 360 for those kept in degrees.
  float turn;
};

// One generated entity: its id, the ids of its members, and which of its
// words a transform may change by a turn or recompute.
struct Sample {
  std::string what;
  std::int32_t id = 0;
  std::vector<std::int32_t> members;
  std::vector<AngleWord> angles;  // may come back a whole turn on
  std::vector<std::int32_t> counted_ints;  // display counts, recomputed by a move
  std::vector<std::int32_t> mirrored_ints;  // set by a mirror image
  bool mirrors = true;  // whether two images bring it back
  bool moves = true;  // whether a move changes it at all
  bool has_image = true;  // whether it has a mirror image
};

// Entry 0 is the entity itself, the next ones its members in the order of ids_of. Equality is
// exact, with no tolerance, so it can prove that an entity was left alone.
struct Snapshot {
  std::vector<std::vector<std::int32_t>> ints;
  std::vector<std::vector<float>> reals;
  bool operator==(const Snapshot&) const = default;
};

class EntityRoundTrip : public TransformFixture {
 protected:
  // The fixed seed gives each test the same engine sequence, since gtest builds a new fixture per
  // test. Adding a draw in generate() shifts the values of the samples after it.
  std::mt19937 random_{20240611u};

  // A value on a 1/64 grid within [-2, 2], exact under the moves used.
  float v() { return static_cast<float>(std::uniform_int_distribution<int>(-128, 128)(random_)) / 64.0f; }
  // One of 65 evenly spaced values, both ends included: in(0.5, 2) steps by 1.5 / 64.
  float in(float lo, float hi) {
    return lo + static_cast<float>(std::uniform_int_distribution<int>(0, 64)(random_)) / 64.0f * (hi - lo);
  }
  std::vector<float> values(std::size_t n) {
    std::vector<float> w(n);
    for (float& x : w) x = v();
    return w;
  }
  // Direction in radians, with the negative half of atan2 lifted by a turn: (0, -1) gives -pi / 2
  // and comes back as 3 pi / 2.
  static float angle_of(float dx, float dy) {
    float a = std::atan2(dy, dx);
    return a < 0 ? a + kTurn : a;
  }

  std::vector<Sample> generate();

  Snapshot snapshot(const Sample& s) {
    Snapshot out;
    for (const std::int32_t id : ids_of(s)) {
      out.ints.push_back(ints_of(id));
      out.reals.push_back(reals_of(id));
    }
    return out;
  }
  static std::vector<std::int32_t> ids_of(const Sample& s) {
    std::vector<std::int32_t> ids = {s.id};
    ids.insert(ids.end(), s.members.begin(), s.members.end());
    return ids;
  }

  // Compares the store with an earlier snapshot: reals within 1e-6, relative for values above 1,
  // and integers exactly. The angle allowance and ignored_ints refer to words of the entity
  // itself, so member records get neither.
  void expect_back(const Sample& s, const Snapshot& before, const std::vector<std::int32_t>& ignored_ints,
                   const char* how) {
    const Snapshot after = snapshot(s);
    for (std::size_t e = 0; e < before.reals.size(); ++e) {
      const auto& want = before.reals[e];
      const auto& got = after.reals[e];
      ASSERT_EQ(got.size(), want.size()) << s.what << " " << how;
      for (std::size_t k = 0; k < want.size(); ++k) {
        // A listed angle more than half a turn off is taken back by one turn: 0.5 returned as 6.78
        // compares as 0.5. Only one turn is removed, and only downwards, so an angle that came
        // back a turn too low still fails.
        float g = got[k];
        if (e == 0)
          for (const AngleWord& a : s.angles)
            if (a.word == static_cast<std::int32_t>(k) && std::fabs(g - want[k]) > a.turn / 2) g -= a.turn;
        EXPECT_NEAR(g, want[k], 1e-6f * std::max(1.0f, std::fabs(want[k])))
            << s.what << " " << how << " entity " << e << " real " << k;
      }
      const auto& wi = before.ints[e];
      const auto& gi = after.ints[e];
      ASSERT_EQ(gi.size(), wi.size()) << s.what << " " << how;
      for (std::size_t k = 0; k < wi.size(); ++k) {
        if (e == 0 &&
            std::find(ignored_ints.begin(), ignored_ints.end(), static_cast<std::int32_t>(k)) != ignored_ints.end())
          continue;
        EXPECT_EQ(gi[k], wi[k]) << s.what << " " << how << " entity " << e << " int " << k;
      }
    }
  }
};

std::vector<Sample> EntityRoundTrip::generate() {
  std::vector<Sample> all;
  // The returned pointer is good only until the next add, because push_back may move the samples.
  // Callers set their flags through it at once.
  const auto add = [&](std::string what, const Curve& c, std::vector<AngleWord> angles = {},
                       std::vector<std::int32_t> counted = {}) {
    Sample s;
    s.what = std::move(what);
    s.id = make_curve(c);
    s.angles = std::move(angles);
    s.counted_ints = std::move(counted);
    all.push_back(s);
    return &all.back();
  };
  for (int round = 0; round < 3; ++round) {
    add("point", {1, 0, 0, {}, values(3)});
    std::vector<float> line = values(8);
    line[0] = 0, line[1] = 1;
    add("line", {2, 0, 0, {}, line});
    // The end angle can reach 10, beyond a whole turn, so arcs that cross angle 0 are covered too.
    const float a0 = in(0, 5), sweep = in(0.25f, 5);
    add("arc", {3, 0, 0, {}, {a0, a0 + sweep, v(), v(), v(), in(0.5f, 2)}}, {{0, kTurn}, {1, kTurn}});
    // The last two words of the conic are the sine and cosine of one angle, so they form a unit
    // direction. Independent random values would not.
    const float t0 = in(0, 3), turn = in(0, 6);
    std::vector<float> ellipse = {t0,          t0 + in(0.5f, 3), v(),           v(), v(), v(), v(), v(), v(), in(1, 2),
                                  in(0.5f, 1), std::sin(turn),   std::cos(turn)};
    add("ellipse", {4, 2, 0, {2, 10}, ellipse}, {}, {1});
    std::vector<float> parabola = ellipse;
    parabola[0] = in(-2, 0), parabola[1] = in(0.5f, 2);
    add("parabola", {4, 3, 0, {3, 10}, parabola}, {}, {1});

    // A planar spline through three points, its chord angles and knots
    // worked from the points.
    const std::array<float, 2> p1{v(), v()}, p2{p1[0] + in(0.5f, 1), p1[1] + v()}, p3{p2[0] + v(), p2[1] + in(0.5f, 1)};
    // Neither chord is shorter than 0.5, as p2 lies at least 0.5 to the right of p1 and p3 at
    // least 0.5 above p2. For p1 (0, 0), p2 (1, 0), p3 (1, 1) the knots are 0, 1, 2 and the chord
    // angles 0 and pi / 2.
    const float l1 = std::hypot(p2[0] - p1[0], p2[1] - p1[1]), l2 = std::hypot(p3[0] - p2[0], p3[1] - p2[1]);
    const float k3 = l1 + l2;
    // Integer words 1 and 2 are the counts of the two spans. The words after them start at 0
    // because the transforms clear them, and another value would not come back. The chord angles
    // get no turn allowance, as a rotation keeps them within one turn.
    add("planar spline",
        {5,
         0,
         0,
         {3, 4, 4, 0, 0, 0},
         {0,
          k3,
          k3,
          p1[0],
          p1[1],
          p3[0],
          p3[1],
          v(),
          v(),
          0,
          p1[0],
          p1[1],
          angle_of(p2[0] - p1[0], p2[1] - p1[1]),
          v() / 8,
          v() / 8,
          l1,
          p2[0],
          p2[1],
          angle_of(p3[0] - p2[0], p3[1] - p2[1]),
          v() / 8,
          v() / 8,
          k3}},
        {}, {1, 2});

    std::vector<float> string2d = {v(), 3, v()};
    for (const float x : values(6)) string2d.push_back(x);
    add("2-D string", {8, 0, 0, {3}, string2d});
    Sample* spline3d = add("3-D spline", {9, 2, 0, {2}, values(16)});
    spline3d->moves = spline3d->has_image = false;

    // A 3-D string of a plain record and a record with tangents.
    const std::int32_t plain = make_point_record({{v(), v(), v()}, {v(), v(), v()}});
    // Two points of six words each, 12 in all.
    const std::int32_t tangents = make_curve({14, 1, 0, {3, 2, 1}, values(12)});
    Sample* string3d = add("3-D string", {10, 0, 0, {2, plain, tangents}, {1, 4}});
    // The coordinates lie in the two records, not in the string's own reals, so without this list
    // a snapshot would miss the move.
    string3d->members = {plain, tangents};

    // This type keeps its arc angles in degrees, hence the allowance of 360 below.
    const float start = static_cast<float>(std::uniform_int_distribution<int>(0, 359)(random_));
    const float arc_sweep = static_cast<float>(std::uniform_int_distribution<int>(10, 300)(random_));
    add("line and arc string",
        {11, 0, 0, {2, 1, -1}, {v(), v(), v(), v(), v(), start, start + arc_sweep, v(), v(), in(0.5f, 2)}},
        {{5, 360}, {6, 360}});
    // Arrays and lone point records are moved by their commands, not here.
    add("rectangular array", {12, 0, 0, {0, 3, 2, 2, 2}, {v(), v(), v(), in(0.5f, 1), in(0.5f, 1), v()}});
    add("circular array", {13, 0, 0, {0, 6, 2, 2}, {v(), v(), v(), in(0.5f, 1), v(), v()}});
    add("point record", {14, 1, 0, {2, 2, 1}, values(6)});
    // Marks the last three samples added, the two arrays and the point record. Another add placed
    // between them and this loop would shift the flags to the wrong samples.
    for (std::size_t k = all.size() - 3; k < all.size(); ++k) all[k].moves = all[k].has_image = false;

    std::vector<float> linear = values(32);
    // Words 21 to 24 hold 1, 1, -1, -1, the marker of an absent pair, which scaling keeps. The
    // label below carries the same pattern in words 16 to 19.
    linear[21] = linear[22] = 1, linear[23] = linear[24] = -1, linear[30] = linear[31] = 0;
    Sample* dimension = add("linear dimension", {32, 0, 0, {0}, linear});
    dimension->mirrored_ints = {0};
    add("radius dimension", {33, 0, 0, {}, values(31)})->has_image = false;
    std::vector<float> label = values(22);
    label[10] = in(0, 6), label[16] = label[17] = 1, label[18] = label[19] = -1, label[20] = label[21] = 0;
    add("label", {34, 0, 0, {0}, label}, {{10, kTurn}});
    add("diameter dimension", {35, 0, 0, {}, values(30)})->has_image = false;
    add("angular dimension", {36, 0, 0, {}, values(37)})->has_image = false;
    std::vector<float> note = values(6);
    note[4] = in(0, 6);
    add("note", {37, 0, 0, {0}, note}, {{4, kTurn}});
    add("centerline", {38, 0, 0, {}, values(5)}, {{4, kTurn}})->has_image = false;

    const float depth = v();
    // The two points differ by at least 0.5 in x, so the edge between them has a direction. The
    // crosshatch takes its angle from that edge and its depth from the same value as the boundary.
    const std::array<float, 2> b1{v(), v()}, b2{b1[0] + in(0.5f, 1), b1[1] + v()};
    const std::int32_t boundary = make_curve({14, 1, 0, {1, 3, 0}, {depth, b1[0], b1[1], b2[0], b2[1], v(), v()}});
    Sample* hatch =
        add("crosshatch",
            {39, 0, 0, {1, boundary}, {depth, angle_of(b2[0] - b1[0], b2[1] - b1[1]), v(), 1e6f, 1e6f, -1e6f, -1e6f}});
    hatch->members = {boundary};

    add("ordinate dimension", {40, 0, 0, {}, values(21)})->has_image = false;
    Sample* translator = add("translator drafting", {41, 0, 0, {}, values(20)});
    translator->mirrors = false;  // its text position comes from the drafting layout
    add("running dimension", {42, 0, 0, {}, values(14)})->has_image = false;
    add("drafting, subtype 1", {43, 1, 0, {}, values(7)})->has_image = false;
    add("drafting, subtype 2", {43, 2, 0, {}, values(11)})->has_image = false;
    for (const std::int32_t type : {45, 46}) {
      const std::int32_t member = make_point_record({{v(), v(), v()}, {v(), v(), v()}});
      Sample* owner = add("member list " + std::to_string(type),
                          {type, 0, 0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, member, 77}, values(4)});
      // Integer word 10 holds the member's id. The 77 after it is not listed as a member and must
      // simply come back unchanged.
      owner->members = {member};
    }
  }
  return all;
}

TEST_F(EntityRoundTrip, MoveAndMoveBack) {
  const float c[2] = {0, 0};
  // Angle 0 and scale 1, so only the displacement acts. The negative mode used below keeps the
  // moves out of the journal.
  const float p[2] = {0, 1};
  // Quarter steps added to values on the 1/64 grid are exact in single precision, so plain
  // coordinates lose nothing on the way.
  const float there[3] = {1.5f, -0.75f, 0.25f}, back[3] = {-1.5f, 0.75f, -0.25f};
  for (const Sample& s : generate()) {
    const Snapshot before = snapshot(s);
    gm35(s.id, c, p, -MOVE_AND_SCALE, there);
    // Types with moves set must differ here, the others must match exactly.
    EXPECT_EQ(snapshot(s) == before, !s.moves) << s.what << " after the move";
    gm35(s.id, c, p, -MOVE_AND_SCALE, back);
    expect_back(s, before, s.counted_ints, "moved");
  }
}

TEST_F(EntityRoundTrip, WholeTurn) {
  const float c[2] = {0, 0};
  const float p[2] = {360, 1};
  const float none[3] = {0, 0, 0};
  for (const Sample& s : generate()) {
    const Snapshot before = snapshot(s);
    gm35(s.id, c, p, -ROTATE_IN_VIEW, none);
    // No integer is ignored: unlike a move, a rotation must leave the display counts as they are.
    // There is no halfway check, since the single call already ends where it began.
    expect_back(s, before, {}, "turned");
  }
}

TEST_F(EntityRoundTrip, MirrorTwice) {
  CMDSTA.modify_mode = 1;
  // The normal has unit length, 0.36 + 0.64 = 1. The axis written below lies in the plane: 0.6 x
  // 0.8 - 0.8 x 0.6 = 0. eu12 takes only an entity, so plane and axis must be set before the loop.
  const float plane[4] = {0.6f, 0.8f, 0.0f, 0.5f};
  eu14(plane);
  CONREAL.real_params[MIRROR_AXIS_WORD] = 0.8f;
  CONREAL.real_params[MIRROR_AXIS_WORD + 1] = -0.6f;
  for (const Sample& s : generate()) {
    if (!s.mirrors) continue;
    const Snapshot before = snapshot(s);
    // Neither of the expected results, so a call that leaves it unset fails the check.
    std::int32_t result = -1;
    eu12(s.id, result);
    // With modify_mode 1 the image replaces the entity and keeps its id; 0 reports a type without
    // an image, whose data must then be untouched.
    EXPECT_EQ(result, s.has_image ? s.id : 0) << s.what;
    EXPECT_EQ(snapshot(s) == before, !s.has_image) << s.what << " after one image";
    eu12(s.id, result);
    expect_back(s, before, s.mirrored_ints, "mirrored twice");
  }
}

}  // namespace
