// Automatic wire lengths: the records of the work files, the shortest paths
// against a plain Floyd-Warshall over the same segments, and the operation
// on connection and housing properties in a store.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/modals/property_records.h"
#include "engine/modals/wire_lengths.h"
#include "engine/store/saved_state.h"
#include "tests/engine/construct/construct_fixture.h"
#include "tests/support/scoped_env.h"

namespace {

WireSegment seg(const std::string& a, const std::string& b, float length) { return {a, b, length}; }

// ---- Records and paths

TEST(WireRecords, FieldsAreSixteenWideAndReadBackWhole) {
  EXPECT_EQ(connection_record(seg("A", "B", 10)), "A               B                         10.000");
  EXPECT_EQ(distance_record({"A", "C", 15.5f}), "A               C                       15.50000");
  const auto r = read_wire_record(distance_record({"A", "C", 15.5f}));
  ASSERT_TRUE(r);
  EXPECT_FLOAT_EQ(r->length, 15.5f);
  EXPECT_EQ(r->to, wire_point_name("C"));
  // A distance too wide for its field cannot be read back.
  EXPECT_FALSE(read_wire_record(distance_record({"A", "C", 1.0e12f})));
  EXPECT_FALSE(read_wire_record("short"));
  EXPECT_EQ(wire_point_name("ABCDEFGHIJKLMNOPQRS"), "ABCDEFGHIJKLMNOP");
}

TEST(WireGraph, TwoSegmentsGiveTheSumAndAMiddlePointIsNoEndPoint) {
  const auto d = solve_wire_graph({seg("A", "B", 10), seg("B", "C", 5.5f)});
  ASSERT_TRUE(d);
  ASSERT_EQ(d->size(), 1u);  // A and C are the only end points
  EXPECT_EQ(housing_length(*d, "A", "C"), 15.5f);
  EXPECT_EQ(housing_length(*d, "C", "A"), 15.5f);
  EXPECT_FALSE(housing_length(*d, "A", "B"));
  // Two segments between the same points: neither is an end point.
  const auto twice = solve_wire_graph({seg("A", "B", 1), seg("A", "B", 2)});
  ASSERT_TRUE(twice);
  EXPECT_TRUE(twice->empty());
  // Names longer than 16 characters meet on their first 16.
  const auto longer = solve_wire_graph({seg("CONNECTOR-0001-AAA", "X", 2), seg("CONNECTOR-0001-AAB", "Y", 3)});
  ASSERT_TRUE(longer);
  EXPECT_EQ(housing_length(*longer, "X", "Y"), 5.0f);
}

TEST(WireGraph, GraphsBeyondTheCapacitiesAreRefused) {
  // A chain of 1,000 segments is taken (1,001 points, two end points); one
  // segment more is refused. 1,000 segments never name more than 2,000
  // points, so the edge limit comes first.
  std::vector<WireSegment> chain;
  for (int k = 0; k < 1000; ++k) chain.push_back(seg("P" + std::to_string(k), "P" + std::to_string(k + 1), 1));
  const auto d = solve_wire_graph(chain);
  ASSERT_TRUE(d);
  EXPECT_EQ(housing_length(*d, "P0", "P1000"), 1000.0f);
  chain.push_back(seg("Q", "R", 1));
  EXPECT_FALSE(solve_wire_graph(chain));
}

// An independent computation: Floyd-Warshall in double precision over the
// same segments, end points counted by their incident edge ends.
std::map<std::pair<std::string, std::string>, double> floyd_end_points(const std::vector<WireSegment>& segs,
                                                                       double unreached) {
  std::vector<std::string> names;
  auto index = [&](const std::string& n) {
    const std::string key = wire_point_name(n);
    const auto it = std::find(names.begin(), names.end(), key);
    if (it != names.end()) return static_cast<std::size_t>(it - names.begin());
    names.push_back(key);
    return names.size() - 1;
  };
  std::vector<std::pair<std::size_t, std::size_t>> ends;
  for (const WireSegment& s : segs) {
    const std::size_t a = index(s.from);
    const std::size_t b = index(s.to);
    ends.emplace_back(a, b);
  }
  const std::size_t n = names.size();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<std::vector<double>> d(n, std::vector<double>(n, inf));
  std::vector<int> degree(n, 0);
  for (std::size_t i = 0; i < n; ++i) d[i][i] = 0;
  for (std::size_t e = 0; e < segs.size(); ++e) {
    const auto [a, b] = ends[e];
    ++degree[a], ++degree[b];
    d[a][b] = d[b][a] = std::min(d[a][b], static_cast<double>(segs[e].length));
  }
  for (std::size_t k = 0; k < n; ++k)
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) d[i][j] = std::min(d[i][j], d[i][k] + d[k][j]);
  std::map<std::pair<std::string, std::string>, double> out;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (degree[i] == 1 && degree[j] == 1) out[{names[i], names[j]}] = d[i][j] == inf ? unreached : d[i][j];
  return out;
}

TEST(WireGraph, ShortestPathsAgreeWithFloydWarshallOnRandomWiring) {
  std::mt19937 random(82);
  for (int round = 0; round < 40; ++round) {
    const int points = 3 + static_cast<int>(random() % 12);
    const int edges = 2 + static_cast<int>(random() % 20);
    std::vector<WireSegment> segs;
    float longest = 0;
    for (int e = 0; e < edges; ++e) {
      const float length = static_cast<float>(1 + random() % 400) / 8.0f;  // exact in binary
      segs.push_back(seg("N" + std::to_string(random() % points), "N" + std::to_string(random() % points), length));
      longest = std::max(longest, length);
    }
    const auto got = solve_wire_graph(segs);
    ASSERT_TRUE(got);
    const auto expected = floyd_end_points(segs, static_cast<double>(edges) * longest);
    ASSERT_EQ(got->size(), expected.size()) << round;
    for (const EndPointDistance& d : *got) {
      const auto it = expected.find({d.first, d.second});
      ASSERT_NE(it, expected.end()) << round << " " << d.first << d.second;
      EXPECT_DOUBLE_EQ(d.length, it->second) << round << " " << d.first << " " << d.second;
    }
  }
}

// ---- The operation in a store

class WireLengths : public ConstructFixture {
 protected:
  // A temporary folder of the test's own, so that only this operation's
  // work files are counted there.
  void SetUp() override {
    ConstructFixture::SetUp();
    std::filesystem::create_directories(temp_folder());
    env_.set("TMPDIR", temp_folder().string());
  }
  std::filesystem::path temp_folder() const { return box_.path() / "tmp"; }
  // A connection property from `a` to `b` of `length`.
  void connection(const std::string& a, const std::string& b, float length) {
    const Ids attrs = {store_attribute({"CONNECTION INFORMATION", {}, {}}), store_attribute({"FROM", {}, {{a, {}}}}),
                       store_attribute({"TO", {}, {{b, {}}}}), store_attribute({"", {REAL_VALUE, 0, length}, {}})};
    store_property({"WIRE", {}, attrs, {}});
  }
  // A housing between `a` and `b`; its length attribute's value `length`.
  std::int32_t housing(const std::string& a, const std::string& b, PropertyValue length) {
    const std::int32_t len = store_attribute({"LENGTH", length, {}});
    store_property({"HOUSING", {}, {store_attribute({"HOUSING NAMES", {}, {{a, {}}, {b, {}}}}), len}, {}});
    return len;
  }
  // The files in the temporary folder, in the private folder the program
  // makes there too.
  std::size_t temp_files() const {
    std::size_t n = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(temp_folder()))
      if (e.is_regular_file()) ++n;
    return n;
  }
  using Ids = std::vector<std::int32_t>;
  testsupport::ScopedEnv env_;
};

TEST_F(WireLengths, HousingsGetTheirPathLengthRealOrTruncated) {
  connection("A", "B", 10.0f);
  connection("B", "C", 5.5f);
  const std::int32_t real_len = housing("A", "C", {REAL_VALUE, 0, 0});
  const std::int32_t int_len = housing("C", "A", {INTEGER_VALUE, 0, 0});
  const std::int32_t none = housing("A", "C", {});
  const std::int32_t middle = housing("A", "B", {REAL_VALUE, 0, 1});
  // Wire lengths (item 6), "Ready To Proceed?" yes; out.
  run(25, 6, "6y[");
  EXPECT_EQ(read_attribute(real_len)->value.real, 15.5f) << console();
  EXPECT_EQ(read_attribute(int_len)->value.integer, 15);
  EXPECT_EQ(read_attribute(none)->value.kind, NO_VALUE);
  EXPECT_EQ(read_attribute(middle)->value.real, 1.0f);  // B is no end point
  EXPECT_GE(count_journalled('R', real_len, 2), 1);
  EXPECT_EQ(temp_files(), 0u);  // both work files are gone
}

TEST_F(WireLengths, NoChangesNothingAndMakesNoFiles) {
  connection("A", "B", 10.0f);
  const std::int32_t len = housing("A", "B", {REAL_VALUE, 0, 3});
  run(25, 6, "6n[");
  EXPECT_EQ(read_attribute(len)->value.real, 3.0f);
  EXPECT_EQ(temp_files(), 0u);
}

}  // namespace
