// The index of the lines and arcs an IGES import has made, against a scan
// of every kept record from the first: the same first match (or none) for
// exact copies, copies within the tolerance, reversed lines, arcs, near
// misses just outside, words swept across many cells (so across their
// borders and 0), words too large to count cells of, words that are not
// finite, tolerances that match nothing, a tolerance changed between calls,
// and seeded soups of records crowded within a few tolerances of each other.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "exchange/iges/import/iges_duplicate_index.h"

namespace {

using Words = IgesDuplicateIndex::Words;
constexpr std::size_t NONE = IgesDuplicateIndex::NONE;

// The first kept record whose six words each differ from `w` by less than
// `tolerance`, in single precision, looked for from the first record on.
std::size_t scan(const std::vector<Words>& kept, const Words& w, float tolerance) {
  for (std::size_t k = 0; k < kept.size(); ++k) {
    bool same = true;
    for (std::size_t c = 0; c < 6 && same; ++c) {
      const float d = kept[k][c] - w[c];
      same = (d < 0.0f ? -d : d) < tolerance;
    }
    if (same) return k;
  }
  return NONE;
}

float up(float v, int steps = 1) {
  for (int k = 0; k < steps; ++k) v = std::nextafter(v, std::numeric_limits<float>::infinity());
  return v;
}
float down(float v, int steps = 1) {
  for (int k = 0; k < steps; ++k) v = std::nextafter(v, -std::numeric_limits<float>::infinity());
  return v;
}

// 2^-10, so that every sum below is exact; Q = 64 of them.
constexpr float T = 0.0009765625f;
constexpr float Q = 0.0625f;
// The default point tolerance 1e-6 to the power 1.5.
const float DEFAULT_T = std::pow(0.000001f, 1.5f);
constexpr float INF = std::numeric_limits<float>::infinity();
const float NAN_WORD = std::numeric_limits<float>::quiet_NaN();

struct DuplicateCase {
  std::string name;
  std::vector<Words> kept;
  Words query;
  float tolerance;
  std::size_t want;  // worked by hand
};

std::vector<DuplicateCase> duplicate_cases() {
  const Words line = {0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 0.0f};
  const Words arc = {0.0f, 1.5707964f, 5.0f, 5.0f, 0.0f, 2.0f};
  return {
      {"an exact copy of a line", {line}, line, DEFAULT_T, 0},
      {"a line among others, found at its own place",
       {{5, 5, 0, 6, 6, 0}, line, {0, 0, 0, 1, 2, 1}},
       line,
       DEFAULT_T,
       1},
      {"the reversed line is not the same", {line}, {1.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f}, DEFAULT_T, NONE},
      {"an exact copy of an arc", {line, arc}, arc, DEFAULT_T, 1},
      {"an arc the other way round is not the same", {arc}, {1.5707964f, 0.0f, 5, 5, 0, 2}, DEFAULT_T, NONE},
      {"every word within the tolerance",
       {{0.25f, 0.25f, 0.25f, 0.5f, 0.5f, 0.5f}},
       {0.25f + 0.5f * T, 0.25f - 0.5f * T, 0.25f, 0.5f + 0.75f * T, 0.5f, 0.5f - 0.75f * T},
       T,
       0},
      {"one word a tolerance away: a near miss", {{0.25f, 0, 0, 0.5f, 0, 0}}, {0.25f + T, 0, 0, 0.5f, 0, 0}, T, NONE},
      {"one word one float inside the tolerance",
       {{0.25f, 0, 0, 0.5f, 0, 0}},
       {down(0.25f + T), 0, 0, 0.5f, 0, 0},
       T,
       0},
      {"the last word just outside", {{0, 0, 0, 0, 0, 0.75f}}, {0, 0, 0, 0, 0, up(0.75f + T)}, T, NONE},
      {"a difference that rounds to the tolerance is not less than it",
       {{down(1.0f), 0, 0, 0, 0, 0}},
       {-4e-8f, 0, 0, 0, 0, 0},
       1.0f,
       NONE},
      {"a difference that rounds below the tolerance is",
       {{down(1.0f), 0, 0, 0, 0, 0}},
       {-1e-8f, 0, 0, 0, 0, 0},
       1.0f,
       0},
      {"the first of two matches", {{0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 0}}, {0, 0, 0, 1, 0, 0}, T, 0},
      {"the first match, though a later record is nearer",
       {{0.5f * T, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 0}},
       {0, 0, 0, 1, 0, 0},
       T,
       0},
      {"two floats apart below and above a power of two", {{down(Q), 0, 0, 0, 0, 0}}, {up(Q), 0, 0, 0, 0, 0}, T, 0},
      {"kept above, asked below", {{Q + 0.5f * T, 0, 0, 0, 0, 0}}, {Q - 0.25f * T, 0, 0, 0, 0, 0}, T, 0},
      {"negative words",
       {{-Q - 0.5f * T, 2 * Q, -3 * Q, 0, 0, 0}},
       {-Q + 0.25f * T, down(2 * Q), up(-3 * Q), 0, 0, 0},
       T,
       0},
      {"across zero", {{-0.5f * T, 0, 0, 0.25f * T, 0, 0}}, {0.25f * T, -0.0f, 0, -0.5f * T, 0, 0}, T, 0},
      {"every word a float apart", {{down(Q), down(Q), down(Q), down(Q), down(Q), down(Q)}}, {Q, Q, Q, Q, Q, Q}, T, 0},
      {"every word a float apart, one a near miss",
       {{Q - 0.5f * T, down(Q), down(Q), down(Q), down(Q), down(Q)}},
       {Q + 0.5f * T, Q, Q, Q, Q, Q},
       T,
       NONE},
      {"64 tolerances apart is a miss", {{0, 0, 0, 0, 0, 0}}, {Q, 0, 0, 0, 0, 0}, T, NONE},
      {"words too large to count cells of, equal",
       {{3e38f, -3e38f, 1e30f, 0, 0, 0}},
       {3e38f, -3e38f, 1e30f, 0, 0, 0},
       DEFAULT_T,
       0},
      {"words too large to count cells of, one float apart",
       {{3e38f, 0, 0, 0, 0, 0}},
       {up(3e38f), 0, 0, 0, 0, 0},
       DEFAULT_T,
       NONE},
      {"one float apart where floats are a tolerance's part apart",
       {{1e-3f, 0, 0, 0, 0, 0}},
       {up(1e-3f), 0, 0, 0, 0, 0},
       DEFAULT_T,
       0},
      // 2^39 tolerances of 2^-10: where the index stops counting cells.
      {"equal words either side of 2^39",
       {{down(549755813888.0f), 549755813888.0f, 0, 0, 0, 0}},
       {down(549755813888.0f), 549755813888.0f, 0, 0, 0, 0},
       T,
       0},
      {"words a float apart either side of 2^39",
       {{549755813888.0f, 0, 0, 0, 0, 0}},
       {down(549755813888.0f), 0, 0, 0, 0, 0},
       T,
       NONE},
      {"a large tolerance takes far words", {{0, 0, 0, 100, 0, 0}}, {40, 0, 0, 140, 0, 0}, 50.0f, 0},
      {"a subnormal tolerance takes only equal words",
       {{1e-40f, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
       {0, 0, 0, 0, 0, 0},
       1e-45f,
       1},
      {"an infinite tolerance takes every finite record", {{1, 2, 3, 4, 5, 6}}, {-1e30f, 0, 0, 0, 0, 9}, INF, 0},
      {"a NaN word kept matches nothing", {{NAN_WORD, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}, {0, 0, 0, 0, 0, 0}, T, 1},
      {"a NaN word asked for matches nothing", {{0, 0, 0, 0, 0, 0}}, {0, 0, 0, NAN_WORD, 0, 0}, T, NONE},
      {"an infinite word matches nothing, not even itself", {{INF, 0, 0, 0, 0, 0}}, {INF, 0, 0, 0, 0, 0}, INF, NONE},
      {"a tolerance of 0 matches nothing", {line}, line, 0.0f, NONE},
      {"a negative tolerance matches nothing", {line}, line, -1.0f, NONE},
      {"a NaN tolerance matches nothing", {line}, line, NAN_WORD, NONE},
  };
}

TEST(IgesDuplicateIndex, FindsTheFirstMatchTheScanFinds) {
  for (const DuplicateCase& c : duplicate_cases()) {
    IgesDuplicateIndex index;
    for (const Words& w : c.kept) index.add(w);
    EXPECT_EQ(scan(c.kept, c.query, c.tolerance), c.want) << c.name << " (the scan)";
    EXPECT_EQ(index.first_within(c.query, c.tolerance), c.want) << c.name;
    // Asked once a tolerance is known, records added afterwards are filed at once.
    IgesDuplicateIndex filed;
    (void)filed.first_within(c.query, c.tolerance);
    for (const Words& w : c.kept) filed.add(w);
    EXPECT_EQ(filed.first_within(c.query, c.tolerance), c.want) << c.name << " (filed as added)";
    ASSERT_EQ(filed.size(), c.kept.size());
    for (std::size_t k = 0; k < c.kept.size(); ++k)
      for (std::size_t w = 0; w < 6; ++w)
        EXPECT_TRUE(filed[k][w] == c.kept[k][w] || (std::isnan(filed[k][w]) && std::isnan(c.kept[k][w])));
  }
}

TEST(IgesDuplicateIndex, AToleranceChangedBetweenCallsIsTheOneUsed) {
  IgesDuplicateIndex index;
  const Words kept = {0, 0, 0, 1, 0, 0};
  const Words near = {0.4f, 0, 0, 1, 0, 0};
  EXPECT_EQ(index.first_within(kept, T), NONE);
  index.add(kept);
  EXPECT_EQ(index.first_within(near, T), NONE);
  EXPECT_EQ(index.first_within(near, 0.5f), 0u);
  EXPECT_EQ(index.first_within(near, 0.25f), NONE);
  index.add(near);
  EXPECT_EQ(index.first_within(near, 0.25f), 1u);
  EXPECT_EQ(index.first_within(near, 0.5f), 0u);
}

// A kept record and a query a fraction of a tolerance (or one float more or
// less than a whole one) from it in one word, swept in steps of a third of
// a tolerance over 2,000 tolerances around 0 and around 1: several cells of
// the index, so every case meets cell borders from both sides. Then two
// matches, one on either side of the query: the one kept first is found,
// whichever cell each lies in.
TEST(IgesDuplicateIndex, AWordSweptAcrossCellBordersFindsWhatTheScanFinds) {
  const float offsets[] = {-T, up(-T), -0.5f * T, 0.0f, 0.25f * T, down(T), T};
  for (const float centre : {0.0f, 1.0f})
    for (int step = -3000; step <= 3000; ++step) {
      const float v = centre + static_cast<float>(step) * (T / 3.0f);
      const std::size_t c = static_cast<std::size_t>(step + 3000) % 6;
      const Words base = {0.5f, -0.5f, 0.0f, 1.0f, 2.0f, 0.0f};
      for (const float d : offsets) {
        Words kept = base;
        Words query = base;
        kept[c] = v;
        query[c] = v + d;
        // Filed when first asked, and filed as the import files it: asked
        // for, found nowhere, then kept.
        IgesDuplicateIndex index, asked;
        index.add(kept);
        ASSERT_EQ(asked.first_within(kept, T), NONE);
        asked.add(kept);
        const std::size_t want = scan({kept}, query, T);
        ASSERT_EQ(index.first_within(query, T), want)
            << "word " << c << " at " << v << ", asked " << d / T << " tolerances off";
        ASSERT_EQ(asked.first_within(query, T), want)
            << "word " << c << " at " << v << ", asked " << d / T << " tolerances off, filed as kept";
      }
      for (const float first : {0.6f * T, -0.6f * T}) {
        Words query = base;
        query[c] = v;
        std::vector<Words> kept = {base, base};
        kept[0][c] = v + first;
        kept[1][c] = v - first;
        IgesDuplicateIndex index;
        for (const Words& w : kept) index.add(w);
        ASSERT_EQ(index.first_within(query, T), 0u) << "word " << c << " at " << v << ", first " << first / T;
      }
    }
}

// Records crowded within a few tolerances, most words on a lattice a third
// of a tolerance apart near cell borders, so that many queries match and
// many miss by a hair: every answer is the scan's, as the import uses it
// (a record kept only when nothing matches) and with every record kept.
TEST(IgesDuplicateIndex, SeededSoupsGiveTheScansAnswers) {
  struct Soup {
    float tolerance;
    float centre;  // where the lattice lies
    bool keep_every_record;
  };
  const Soup soups[] = {{T, Q, false},           {T, Q, true},
                        {T, -5 * Q, false},      {DEFAULT_T, 0.0f, false},
                        {DEFAULT_T, 0.0f, true}, {DEFAULT_T, 1e-3f, false},
                        {50.0f, 3200.0f, true},  {1e-3f, 1e5f, false}};
  for (std::uint32_t seed = 1; seed <= 3; ++seed)
    for (const Soup& s : soups) {
      std::mt19937 random(seed);
      std::uniform_int_distribution<int> step(-4, 4);
      std::uniform_int_distribution<int> ulps(-2, 2);
      auto word = [&] {
        const float v = s.centre + static_cast<float>(step(random)) * s.tolerance / 3.0f;
        const int u = ulps(random);
        return u >= 0 ? up(v, u) : down(v, -u);
      };
      IgesDuplicateIndex index;
      std::vector<Words> kept;
      int matched = 0, missed = 0;
      for (int n = 0; n < 2000; ++n) {
        Words w;
        for (float& v : w) v = word();
        // Some words far from the crowd, so that buckets hold other cells too.
        if (n % 7 == 0) w[static_cast<std::size_t>(n % 6)] = static_cast<float>(n) * 0.37f;
        const std::size_t want = scan(kept, w, s.tolerance);
        ASSERT_EQ(index.first_within(w, s.tolerance), want)
            << "seed " << seed << ", tolerance " << s.tolerance << ", centre " << s.centre << ", record " << n;
        (want == NONE ? missed : matched) += 1;
        if (want == NONE || s.keep_every_record) {
          index.add(w);
          kept.push_back(w);
        }
      }
      EXPECT_GT(matched, 0) << "seed " << seed << ", tolerance " << s.tolerance;
      EXPECT_GT(missed, 0) << "seed " << seed << ", tolerance " << s.tolerance;
    }
}

// Many records, so that the buckets are made again several times as they
// grow: every one is still found at its own place, and a copy moved past
// the tolerance in one word is not.
TEST(IgesDuplicateIndex, EveryRecordIsFoundAfterTheBucketsGrow) {
  IgesDuplicateIndex index;
  std::vector<Words> kept;
  for (int k = 0; k < 20000; ++k) {
    const float x = static_cast<float>(k % 150) * 0.5f * Q;
    const float y = static_cast<float>(k / 150) * 0.5f * Q;
    const Words w = {x, y, 0.0f, x + 1.0f, y, 0.0f};
    ASSERT_EQ(index.first_within(w, T), NONE) << k;
    index.add(w);
    kept.push_back(w);
  }
  for (std::size_t k = 0; k < kept.size(); k += 97) {
    EXPECT_EQ(index.first_within(kept[k], T), k);
    Words moved = kept[k];
    moved[k % 6] += T;
    EXPECT_EQ(index.first_within(moved, T), scan(kept, moved, T)) << k;
  }
}

}  // namespace
