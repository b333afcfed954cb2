// Hidden-line removal: the edge and face stores and the visibility pass,
// checked on triangles whose hidden spans are worked out by hand and, for
// the binned pass, against every face tried on every edge record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/views/hidden_line_pass.h"
#include "engine/views/hidden_line_stores.h"
#include "tests/support/hidden_line_drawings.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"

namespace {

HiddenEdge edge(float x1, float y1, float z1, float x2, float y2, float z2, std::int32_t pen = 3,
                std::int32_t colour = 4) {
  const float a[3] = {x1, y1, z1}, b[3] = {x2, y2, z2};
  return straight_edge(a, b, pen, colour);
}

// A triangle in the plane z = depth + slope·x, sides as the store wants them.
HiddenFace triangle(const float (&v)[3][2], float depth, float slope = 0.0f) {
  float vertex[3][3];
  for (int k = 0; k < 3; ++k) {
    vertex[k][0] = v[k][0];
    vertex[k][1] = v[k][1];
    vertex[k][2] = depth + slope * v[k][0];
  }
  // z = depth + slope·x: -slope·x + z = depth, normalised.
  const float len = std::sqrt(slope * slope + 1.0f);
  const float plane[4] = {-slope / len, 0.0f, 1.0f / len, depth / len};
  return face_through(vertex, plane);
}

// The lower-left half of the square (0,0)-(10,10) at z = 1.
const float kLowerLeft[3][2] = {{0, 0}, {10, 0}, {0, 10}};
const float kUpperRight[3][2] = {{10, 10}, {0, 10}, {10, 0}};

struct Span {
  float x1, y1, z1, x2, y2, z2;
};

// The visible records of the store, in record order.
std::vector<Span> visible(const HiddenEdgeStore& store) {
  std::vector<Span> out;
  for (std::int32_t n = 1; n <= store.count(); ++n) {
    const HiddenEdge e = store.read(n);
    if (e.colour <= HIGHEST_EDGE_COLOUR) out.push_back({e.x1, e.y1, e.z1, e.x2, e.y2, e.z2});
  }
  return out;
}

void expect_spans(const std::vector<Span>& got, const std::vector<Span>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i].x1, want[i].x1, 1e-4);
    EXPECT_NEAR(got[i].y1, want[i].y1, 1e-4);
    EXPECT_NEAR(got[i].z1, want[i].z1, 1e-4);
    EXPECT_NEAR(got[i].x2, want[i].x2, 1e-4);
    EXPECT_NEAR(got[i].y2, want[i].y2, 1e-4);
    EXPECT_NEAR(got[i].z2, want[i].z2, 1e-4);
  }
}

// ---- Stores ------------------------------------------------------------------------

TEST(HiddenLineStores, RecordFiveHundredIsInMemoryAndFiveHundredOneNeedsTheFile) {
  HiddenEdgeStore store;  // no scratch file made
  store.write(500, edge(1, 2, 3, 4, 5, 6, 7, 8));
  EXPECT_TRUE(store.ok());
  EXPECT_FLOAT_EQ(store.quick_zmin(500), 3.0f);
  EXPECT_EQ(store.quick_colour(500), 8);
  store.write(501, edge(1, 2, 3, 4, 5, 6));
  EXPECT_FALSE(store.ok());
}

TEST(HiddenLineStores, TheScratchFilesLeaveNothingInTheTemporaryFolder) {
  testsupport::TempDir box;
  testsupport::ScopedEnv env;
  env.set("TMPDIR", box.path().string());
  const auto files_left = [&] {
    int n = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(box.path()))
      if (e.is_regular_file()) ++n;
    return n;
  };
  HiddenEdgeStore edges;
  HiddenFaceStore faces;
  ASSERT_TRUE(edges.open());
  ASSERT_TRUE(faces.open());
  for (std::int32_t n = 1; n <= 501; ++n) edges.append(edge(0, 0, 0, 1, 1, 1));
  ASSERT_TRUE(edges.ok());
  // Gone from the folder while in use, so no early end can leave them behind.
  EXPECT_EQ(files_left(), 0);
  EXPECT_FLOAT_EQ(edges.read(501).x2, 1.0f);
}

TEST(HiddenLineStores, SixHundredRecordsReadBackWordForWord) {
  HiddenEdgeStore store;
  ASSERT_TRUE(store.open());
  for (std::int32_t n = 1; n <= 600; ++n) store.append(edge(n, -n, 0.5f * n, n + 1, n * 2.0f, -0.25f * n, n, n % 11));
  ASSERT_TRUE(store.ok());
  ASSERT_EQ(store.count(), 600);
  for (std::int32_t n : {1, 500, 501, 600}) {
    SCOPED_TRACE(n);
    const HiddenEdge want = edge(n, -n, 0.5f * n, n + 1, n * 2.0f, -0.25f * n, n, n % 11);
    const HiddenEdge got = store.read(n);
    EXPECT_EQ(0, std::memcmp(&got, &want, sizeof got));
  }
}

TEST(HiddenLineStores, RecordsWrittenBeforeTheFileGrowsReadBackAfterIt) {
  // 30,000 records of 48 bytes pass the file's first step of a megabyte.
  HiddenEdgeStore store;
  ASSERT_TRUE(store.open());
  const auto nth = [](std::int32_t n) { return edge(n, 1, 2, n + 0.5f, 3, 4, n % 7, n % 11); };
  for (std::int32_t n = 1; n <= 30000; ++n) store.append(nth(n));
  ASSERT_TRUE(store.ok());
  for (std::int32_t n : {501, 502, 22345, 22346, 30000}) {
    SCOPED_TRACE(n);
    const HiddenEdge want = nth(n), got = store.read(n);
    EXPECT_EQ(0, std::memcmp(&got, &want, sizeof got));
  }
  // Past the last record written: read as removed.
  EXPECT_EQ(store.read(30001).colour, REMOVED_EDGE_COLOUR);
}

TEST(HiddenLineStores, ARemovedRecordReadsMinusOneItsPenAndColourThousand) {
  HiddenEdgeStore store;
  ASSERT_TRUE(store.open());
  for (std::int32_t n = 1; n <= 501; ++n) store.append(edge(0, 0, 0, 1, 1, 1, 6, 2));
  for (std::int32_t n : {3, 501}) {
    store.remove(n);
    const HiddenEdge e = store.read(n);
    for (float w : {e.x1, e.y1, e.z1, e.x2, e.y2, e.z2, e.a, e.b, e.c, e.zmin}) EXPECT_EQ(w, -1.0f);
    EXPECT_EQ(e.pen, 6);
    EXPECT_EQ(e.colour, 1000);
  }
}

TEST(HiddenLineStores, FreedNumbersAreReusedLastFirstThenTheStoreGrows) {
  HiddenEdgeStore store;
  for (int n = 1; n <= 10; ++n) store.append(edge(0, 0, 0, 1, 0, 0));
  store.remove(7);
  store.remove(9);
  EXPECT_EQ(store.store_new(edge(0, 0, 0, 2, 0, 0)), 9);
  EXPECT_EQ(store.store_new(edge(0, 0, 0, 3, 0, 0)), 7);
  EXPECT_EQ(store.store_new(edge(0, 0, 0, 4, 0, 0)), 11);
  EXPECT_FLOAT_EQ(store.read(7).x2, 3.0f);
}

TEST(HiddenLineStores, SixThousandEdgesRemovedWholeAreAllFreedAndReusedLastFirst) {
  HiddenEdgeStore store;
  ASSERT_TRUE(store.open());
  // Short lines inside the lower-left triangle's picture, all behind it.
  for (int n = 0; n < 6000; ++n) {
    const float x = 1.0f + static_cast<float>(n % 60) * 0.05f, y = 1.0f + static_cast<float>(n / 60) * 0.05f;
    store.append(edge(x, y, 0, x + 0.02f, y + 0.01f, 0));
  }
  HiddenFaceStore faces;
  ASSERT_TRUE(faces.open());
  faces.append(triangle(kLowerLeft, 1.0f));
  ASSERT_TRUE(run_visibility_pass(store, faces, {}));
  EXPECT_TRUE(store.ok());
  EXPECT_TRUE(visible(store).empty());
  EXPECT_EQ(store.free_numbers(), 6000u);
  // Removed in record order, so the last one comes back first.
  EXPECT_EQ(store.store_new(edge(0, 0, 0, 1, 0, 0)), 6000);
  EXPECT_EQ(store.store_new(edge(0, 0, 0, 1, 0, 0)), 5999);
  EXPECT_EQ(store.count(), 6000);
}

TEST(HiddenLineStores, FacesWriteOnceAndReadBackWhole) {
  HiddenFaceStore faces;
  ASSERT_TRUE(faces.open());
  const HiddenFace f = triangle(kLowerLeft, 1.0f, 0.5f);
  faces.append(f);
  faces.append(triangle(kUpperRight, 2.0f));
  ASSERT_EQ(faces.count(), 2);
  const auto back = faces.read(1);
  ASSERT_TRUE(back);
  EXPECT_EQ(0, std::memcmp(&*back, &f, sizeof f));
  EXPECT_FALSE(faces.read(3));
}

// ---- One face against one edge ------------------------------------------------------

struct OneFaceCase {
  const char* name;
  HiddenEdge edge;
  float slope;  // of the triangle's plane z = 1 + slope·x
  std::vector<Span> visible;
};

class OneTriangle : public ::testing::TestWithParam<OneFaceCase> {};

TEST_P(OneTriangle, KeepsTheHandWorkedVisibleParts) {
  const OneFaceCase& c = GetParam();
  HiddenEdgeStore store;
  store.append(c.edge);
  HiddenFaceStore faces;
  ASSERT_TRUE(faces.open());
  faces.append(triangle(kLowerLeft, 1.0f, c.slope));
  ASSERT_TRUE(run_visibility_pass(store, faces, {}));
  expect_spans(visible(store), c.visible);
}

// The triangle (0,0) (10,0) (0,10) at z = 1: its picture meets y = 2 for x
// in 0..8 and y = x for x in 0..5.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneTriangle,
    ::testing::Values(
        OneFaceCase{"WhollyBehindIsRemoved", edge(1, 1, 0, 3, 3, 0), 0, {}},
        OneFaceCase{
            "BehindWithEndsOutsideIsSplit", edge(-5, 2, 0, 15, 2, 0), 0, {{-5, 2, 0, 0, 2, 0}, {8, 2, 0, 15, 2, 0}}},
        // z = 2 - (x + 5)/10 passes z = 1 at x = 5: visible up to 5 and from 8.
        OneFaceCase{
            "PiercingKeepsTwoPieces", edge(-5, 2, 2, 15, 2, 0), 0, {{-5, 2, 2, 5, 2, 1}, {8, 2, 0.7f, 15, 2, 0}}},
        // Starts inside the picture at z 0, ends outside at z 2: z = 1 at x = 7.
        OneFaceCase{"StartsBehindEndsInFront", edge(2, 2, 0, 12, 2, 2), 0, {{7, 2, 1, 12, 2, 2}}},
        OneFaceCase{"InFrontIsUntouched", edge(-5, 2, 3, 15, 2, 3), 0, {{-5, 2, 3, 15, 2, 3}}},
        OneFaceCase{"InThePlaneIsUntouched", edge(1, 1, 1, 3, 3, 1), 0, {{1, 1, 1, 3, 3, 1}}},
        OneFaceCase{"InATiltedPlaneIsUntouched", edge(1, 1, 1.5f, 3, 3, 2.5f), 0.5f, {{1, 1, 1.5f, 3, 3, 2.5f}}},
        OneFaceCase{"TheTrianglesOwnSideIsUntouched", edge(0, 0, 1, 10, 0, 1), 0, {{0, 0, 1, 10, 0, 1}}},
        // Less than 0.001 behind at both crossings hides nothing.
        OneFaceCase{
            "JustBehindHidesNothing", edge(-5, 2, 0.9995f, 15, 2, 0.9995f), 0, {{-5, 2, 0.9995f, 15, 2, 0.9995f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HiddenLinePass, ASquareInFrontLeavesOnlyTheLinesEndsOutsideIt) {
  HiddenEdgeStore store;
  store.append(edge(-5, 5, 0, 15, 5, 0, 2, 5));
  HiddenFaceStore faces;
  ASSERT_TRUE(faces.open());
  faces.append(triangle(kLowerLeft, 1.0f));
  faces.append(triangle(kUpperRight, 1.0f));
  ASSERT_TRUE(run_visibility_pass(store, faces, {}));
  // The square covers x 0..10 of the line; nothing else is hidden.
  expect_spans(visible(store), {{-5, 5, 0, 0, 5, 0}, {10, 5, 0, 15, 5, 0}});
  for (std::int32_t n = 1; n <= store.count(); ++n) {
    const HiddenEdge e = store.read(n);
    if (e.colour <= HIGHEST_EDGE_COLOUR) {
      EXPECT_EQ(e.pen, 2);
    }
  }
}

TEST(HiddenLinePass, ATinyEdgeIsRemoved) {
  HiddenEdgeStore store;
  store.append(edge(2, 2, 0, 2.0001f, 2.0001f, 0));
  HiddenFaceStore faces;
  ASSERT_TRUE(faces.open());
  faces.append(triangle(kLowerLeft, 1.0f));
  ASSERT_TRUE(run_visibility_pass(store, faces, {}));
  EXPECT_TRUE(visible(store).empty());
  EXPECT_EQ(store.free_numbers(), 1u);
}

// ---- Progress and stopping ------------------------------------------------------------

TEST(HiddenLinePass, ProgressMovesByFiveAndNeverSkipsAStep) {
  struct Case {
    int faces;
    std::vector<std::int32_t> shown;
  };
  std::vector<std::int32_t> forty;
  for (int p = 5; p <= 100; p += 5) forty.push_back(p);
  for (const Case& c : {Case{40, forty}, Case{4, {5, 10, 15, 20}}}) {
    HiddenEdgeStore store;
    HiddenFaceStore faces;
    ASSERT_TRUE(faces.open());
    for (int k = 0; k < c.faces; ++k) faces.append(triangle(kLowerLeft, 1.0f));
    std::vector<std::int32_t> shown;
    ASSERT_TRUE(run_visibility_pass(store, faces, [&](std::int32_t p) { shown.push_back(p); }));
    EXPECT_EQ(shown, c.shown) << c.faces << " faces";
  }
}

TEST(HiddenLinePass, AStopBeforeAFaceEndsThePassWithTheRestUntested) {
  HiddenEdgeStore store;
  store.append(edge(-5, 5, 0, 15, 5, 0));
  HiddenFaceStore faces;
  ASSERT_TRUE(faces.open());
  faces.append(triangle(kLowerLeft, 1.0f));
  faces.append(triangle(kUpperRight, 1.0f));
  int asked = 0;
  EXPECT_FALSE(run_visibility_pass(store, faces, {}, [&] { return ++asked == 2; }));
  expect_spans(visible(store), {{-5, 5, 0, 0, 5, 0}, {5, 5, 0, 15, 5, 0}});
}

// ---- The binned pass against every face on every edge --------------------------------

// The pass as first built: each face tries every edge record in turn, the
// records stored during a face included. The binned pass must leave the
// store exactly as this does, record for record and word for word.
void all_pairs_pass(HiddenEdgeStore& edges, const HiddenFaceStore& faces) {
  for (std::int32_t k = 1; k <= faces.count(); ++k) {
    const std::optional<HiddenFace> face = faces.read(k);
    ASSERT_TRUE(face);
    for (std::int32_t n = 1; n <= edges.count(); ++n) {
      if (hide_edge_behind_face(edges, n, *face).end_face || !edges.ok()) break;
    }
  }
}

struct PassOutcome {
  std::int32_t removed = 0;  // records of colour above 10 after the pass
  std::int32_t changed = 0;  // records cut, removed or added by the pass
};

PassOutcome expect_same_as_all_pairs(const testsupport::HiddenLineDrawing& drawing) {
  HiddenFaceStore faces;
  HiddenEdgeStore binned, reference;
  EXPECT_TRUE(faces.open() && binned.open() && reference.open());
  for (const HiddenFace& f : drawing.faces) faces.append(f);
  for (const HiddenEdge& e : drawing.edges) {
    binned.append(e);
    reference.append(e);
  }
  EXPECT_TRUE(run_visibility_pass(binned, faces, {}));
  all_pairs_pass(reference, faces);
  EXPECT_TRUE(binned.ok() && reference.ok());
  EXPECT_EQ(binned.count(), reference.count());
  EXPECT_EQ(binned.free_numbers(), reference.free_numbers());
  PassOutcome out;
  int differing = 0;
  for (std::int32_t n = 1; n <= std::min(binned.count(), reference.count()); ++n) {
    const HiddenEdge got = binned.read(n), want = reference.read(n);
    if (std::memcmp(&got, &want, sizeof got) != 0 && differing++ < 5) {
      ADD_FAILURE() << "record " << n << ": (" << got.x1 << ", " << got.y1 << ", " << got.z1 << ") - (" << got.x2
                    << ", " << got.y2 << ", " << got.z2 << ") colour " << got.colour << ", every pair gives ("
                    << want.x1 << ", " << want.y1 << ", " << want.z1 << ") - (" << want.x2 << ", " << want.y2 << ", "
                    << want.z2 << ") colour " << want.colour;
    }
    out.removed += want.colour > HIGHEST_EDGE_COLOUR;
    const auto at = static_cast<std::size_t>(n - 1);
    out.changed += at >= drawing.edges.size() || std::memcmp(&want, &drawing.edges[at], sizeof want) != 0;
  }
  EXPECT_EQ(differing, 0);
  return out;
}

TEST(BinnedHiddenLinePass, LeavesThePlatesAndLinesDrawingsAsEveryPairDoes) {
  // Every pair costs the reference a call: two thousand entities (5,000
  // edges and 2,000 faces) keep the sanitizer build's run short.
  constexpr int entities = 2000;
  for (const std::uint32_t seed : {1u, 7u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const PassOutcome o = expect_same_as_all_pairs(testsupport::plates_and_lines(entities, seed));
    // The drawing hides, cuts and splits, so the comparison means something.
    EXPECT_GT(o.removed, entities / 100);
    EXPECT_GT(o.changed, entities);
  }
}

TEST(BinnedHiddenLinePass, LeavesLinesAcrossASampledSurfaceAsEveryPairDoes) {
  const PassOutcome o = expect_same_as_all_pairs(testsupport::lines_across_a_grid(20, 15, 300));
  // The 150 lines behind are cut to their ends: a record and a piece each.
  EXPECT_EQ(o.changed, 300);
}

// Lines along the cells' own sides and corners, a face over the whole
// picture and one far off, points seen end-on, and words that are not
// numbers: where a bin's edge or an unordered box could lose a pair.
TEST(BinnedHiddenLinePass, LeavesEdgesOnTheGridLinesAndBadWordsAsEveryPairDoes) {
  const float nan = std::nanf("");
  const float inf = HUGE_VALF;
  testsupport::HiddenLineDrawing d = testsupport::lines_across_a_grid(8, 8, 0);
  const float big[3][3] = {{-20, -20, 0.5f}, {40, -20, 0.5f}, {-20, 40, 0.5f}};
  const float big_plane[4] = {0, 0, 1, 0.5f};
  d.faces.insert(d.faces.begin() + 40, face_through(big, big_plane));
  const float far[3][3] = {{1000, 1000, 3}, {1010, 1000, 3}, {1000, 1010, 3}};
  const float far_plane[4] = {0, 0, 1, 3};
  d.faces.push_back(face_through(far, far_plane));
  const float odd[3][3] = {{2, 2, nan}, {nan, 3, 2}, {4, 2, 2}};
  d.faces.insert(d.faces.begin() + 10, face_through(odd, big_plane));
  // A box wider than its triangle, out to no end on the left: it reaches a
  // line that lies off the picture of all the other faces.
  const float wide[3][3] = {{-100, -100, 0.5f}, {300, -100, 0.5f}, {-100, 300, 0.5f}};
  HiddenFace unbounded = face_through(wide, big_plane);
  unbounded.xmin = -inf;
  d.faces.insert(d.faces.begin() + 20, unbounded);
  d.edges.push_back(edge(-50, -50, 0, -45, -48, 0));
  // A box that runs backwards: only lines reaching past both its ends get
  // through, the last one here and the long one below.
  const float lone[3][3] = {{100, 100, 0.5f}, {300, 100, 0.5f}, {100, 300, 0.5f}};
  HiddenFace backwards = face_through(lone, big_plane);
  std::swap(backwards.xmin, backwards.xmax);
  d.faces.insert(d.faces.begin() + 30, backwards);
  d.edges.push_back(edge(90, 150, 0, 310, 150.5f, 0));
  for (int i = 0; i <= 8; ++i) {
    const float c = static_cast<float>(i);
    const float z = i % 3 == 0 ? 2.0f : 0.0f;
    d.edges.push_back(edge(c, -1, z, c, 9, z));  // up a column of sides
    d.edges.push_back(edge(-1, c, 0, 9, c, 0));  // along a row
    d.edges.push_back(edge(c, c, 0, c + 1, c + 1, 0.2f));  // along the cut of a cell
    d.edges.push_back(edge(c + 0.5f, 0.5f, -1, c + 0.5f, 0.5f, 0));  // seen end-on
    d.edges.push_back(edge(c, 0, 0, c, 0, 0));  // a point on a corner
  }
  d.edges.push_back(edge(nan, 1, 0, 3, 4, 0));
  d.edges.push_back(edge(1, 1, 0, inf, 2, 0));
  d.edges.push_back(edge(-inf, 5, 0, 3, 5, 0));
  d.edges.push_back(edge(2, 2, nan, 6, 6, 0));
  d.edges.push_back(edge(-30, -30, 0, 1200, 1200, 0));  // through both big and far
  const PassOutcome o = expect_same_as_all_pairs(d);
  EXPECT_GT(o.removed, 5);
  // Once more with a triangle out to the ends of the reals, whose box puts
  // every other face in one cell.
  const float vast[3][3] = {{-3e38f, -3e38f, 0.25f}, {3e38f, -3e38f, 0.25f}, {-3e38f, 3e38f, 0.25f}};
  const float vast_plane[4] = {0, 0, 1, 0.25f};
  d.faces.push_back(face_through(vast, vast_plane));
  expect_same_as_all_pairs(d);
}

// A piece stored while a face is at work is tried against the same face:
// the tiny tails left beyond the triangle are removed at once, the first
// from the number a former face freed, the second from the end of the store.
TEST(BinnedHiddenLinePass, TriesPiecesStoredDuringAFaceAgainstThatFace) {
  testsupport::HiddenLineDrawing d;
  const float away[3][2] = {{20, 0}, {30, 0}, {20, 10}};
  d.faces.push_back(triangle(away, 1.0f));
  d.faces.push_back(triangle(kLowerLeft, 1.0f));
  // Behind the triangle, the picture's chords at y 6 and 7 run from x 0 to 4
  // and 3; each line ends 0.00045 beyond, which is more than 0.0001 of its
  // length (so it is split) and less than the 0.0005 of a tiny edge.
  d.edges = {edge(-0.2f, 6, 0, 4.00045f, 6, 0), edge(50, 50, 0, 51, 51, 0), edge(-0.2f, 7, 0, 3.00045f, 7, 0),
             edge(-5, 5, 3, 15, 5, 3), edge(21, 1, 0, 23, 3, 0)};
  expect_same_as_all_pairs(d);
  HiddenEdgeStore store;
  for (const HiddenEdge& e : d.edges) store.append(e);
  HiddenFaceStore faces;
  ASSERT_TRUE(faces.open());
  for (const HiddenFace& f : d.faces) faces.append(f);
  ASSERT_TRUE(run_visibility_pass(store, faces, {}));
  // Record 5 went with the first face; the tails took 5 and 6 and left them.
  EXPECT_EQ(store.count(), 6);
  EXPECT_EQ(store.free_numbers(), 2u);
  expect_spans(visible(store),
               {{-0.2f, 6, 0, 0, 6, 0}, {50, 50, 0, 51, 51, 0}, {-0.2f, 7, 0, 0, 7, 0}, {-5, 5, 3, 15, 5, 3}});
}

}  // namespace
