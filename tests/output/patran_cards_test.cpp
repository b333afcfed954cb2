// The PATRAN neutral file's cards: E16.9 reals, I2/8I8 headers, the node
// table, the pieces of an arc and the end tangents of a piece, checked by a
// small card parser.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "output/patran/patran_cards.h"

namespace {

// ---- A card parser: exact field widths or nothing ----

// An E16.9 field: " 0.ddddddddd" or "-0.ddddddddd", "E", sign, two digits.
bool read_e16_9(const std::string& f, double& v) {
  // The check goes by position: the mantissa's nine digits are 3 to 11 and the exponent's two are
  // 14 and 15. On a false return v is left as it was.
  if (f.size() != 16) return false;
  if ((f[0] != ' ' && f[0] != '-') || f[1] != '0' || f[2] != '.' || f[12] != 'E') return false;
  if (f[13] != '+' && f[13] != '-') return false;
  for (const int k : {3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15})
    if (f[static_cast<std::size_t>(k)] < '0' || f[static_cast<std::size_t>(k)] > '9') return false;
  // Mantissa and exponent are converted apart: " 0.250000000E+01" gives 0.25 times 10 to the 1, so
  // 2.5.
  v = std::stod(f.substr(0, 12)) * std::pow(10.0, std::stoi(f.substr(13)));
  return true;
}

// An integer right-justified in its field.
bool read_in(const std::string& f, long& v) {
  const std::size_t first = f.find_first_not_of(' ');
  if (first == std::string::npos || f.back() == ' ') return false;
  for (std::size_t k = first; k < f.size(); ++k)
    if (!(std::isdigit(static_cast<unsigned char>(f[k])) || (k == first && f[k] == '-'))) return false;
  v = std::stol(f);
  return true;
}

// A header card: type, id, IV, KC and five more.
std::vector<long> header_fields(const std::string& card) {
  // 66 columns are one field of 2 and eight of 8. The empty result also serves as the answer "not
  // a header", which the packet count in the last test relies on.
  if (card.size() != 66) return {};
  std::vector<long> out(9);
  if (!read_in(card.substr(0, 2), out[0])) return {};
  for (std::size_t k = 0; k < 8; ++k)
    if (!read_in(card.substr(2 + 8 * k, 8), out[k + 1])) return {};
  return out;
}

std::vector<double> reals_of(const std::string& card, std::size_t n) {
  // A card may be longer than its reals, because the last card of a line packet has two integers
  // behind them. One bad field empties the whole result.
  if (card.size() < 16 * n) return {};
  std::vector<double> out(n);
  for (std::size_t k = 0; k < n; ++k)
    if (!read_e16_9(card.substr(16 * k, 16), out[k])) return {};
  return out;
}

std::vector<std::string> cards_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// ---- Reals and headers ----

TEST(PatranCards, RealsHaveSixteenColumnsWithNineDigitsBehindThePoint) {
  struct Case {
    float v;
    const char* text;
  } cases[] = {
      {1.0f, " 0.100000000E+01"},   {-2.5f, "-0.250000000E+01"},    {0.0f, " 0.000000000E+00"},
      {0.001f, " 0.100000005E-02"}, {10.0f, " 0.100000000E+02"},    {123456792.0f, " 0.123456792E+09"},
      {-0.75f, "-0.750000000E+00"}, {INFINITY, " 0.000000000E+00"},
  };
  // The mantissa lies from 0.1 up to 1, so 10 is written as 0.1E+02. 0.001 shows a 5 in its ninth
  // digit because the nearest float is about 0.00100000005. Infinity comes out as zero.
  for (const Case& c : cases) EXPECT_EQ(patran_real(c.v), c.text) << c.v;
}

TEST(PatranCards, AHeaderCardIsI2AndEightI8) {
  const std::string card = patran_header_card(31, 12, 0, 1);
  EXPECT_EQ(card, "31      12       0       1       0       0       0       0       0");
  EXPECT_EQ(header_fields(card), (std::vector<long>{31, 12, 0, 1, 0, 0, 0, 0, 0}));
}

// ---- Nodes and pieces ----

TEST(PatranNodes, PointsWithinTheToleranceShareANode) {
  PatranNodes nodes(0.001f);
  EXPECT_EQ(nodes.node_of({0, 0, 0}), 1);
  EXPECT_EQ(nodes.node_of({10, 0, 0}), 2);
  // Each coordinate is compared by itself: the offsets 0.0005, 0.0009 and 0.001 make a distance of
  // about 0.0014, which is over the tolerance, and the point still gets node 2.
  EXPECT_EQ(nodes.node_of({10.0005f, -0.0009f, 0.001f}), 2) << "the shared end of two lines";
  EXPECT_EQ(nodes.node_of({10, 5, 0}), 3);
  EXPECT_EQ(nodes.node_of({0, 0, 0.0011f}), 4) << "one coordinate beyond the tolerance";
  EXPECT_EQ(nodes.nodes().size(), 4u);
}

TEST(PatranPieces, ArcsAreCutIntoPiecesOfAtMostAQuarterTurnAndAFifth) {
  const float pi = 3.1415927f;
  struct Case {
    float degrees;
    std::int32_t pieces;
  } cases[] = {{360.0f, 5}, {90.0f, 2}, {80.0f, 1}, {180.0f, 3}, {10.0f, 1}};
  // The expected count is the number of whole quarter turns plus one: 80 degrees hold none and
  // give 1, 180 hold two and give 3. The added millionth of a radian keeps rounding from putting
  // 90, 180 or 360 just under their multiple.
  for (const Case& c : cases)
    EXPECT_EQ(patran_arc_pieces(c.degrees * pi / 180.0f + 0.000001f, pi), c.pieces) << c.degrees;
}

TEST(PatranPieces, EndTangentsAreThoseOfTheCubicThroughTheSamples) {
  const std::array<float, 4> thirds{0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
  // A straight piece from 2 to 8: both tangents are 6.
  auto d = patran_end_tangents({2.0f, 4.0f, 6.0f, 8.0f}, thirds);
  EXPECT_NEAR(d[0], 6.0f, 1e-4);
  EXPECT_NEAR(d[1], 6.0f, 1e-4);
  // t cubed: 0 at the start, 3 at the end.
  d = patran_end_tangents({0.0f, 1.0f / 27.0f, 8.0f / 27.0f, 1.0f}, thirds);
  EXPECT_NEAR(d[0], 0.0f, 1e-4);
  EXPECT_NEAR(d[1], 3.0f, 1e-4);
  // Unequal parameters: t squared sampled at 0.1, 0.4, 0.7, 0.9 has 2t.
  const std::array<float, 4> t{0.1f, 0.4f, 0.7f, 0.9f};
  // The tangents belong to parameters 0 and 1, not to the first and last sample: 2t gives 0 and 2
  // there, where 0.1 and 0.9 would give 0.2 and 1.8.
  d = patran_end_tangents({0.01f, 0.16f, 0.49f, 0.81f}, t);
  EXPECT_NEAR(d[0], 0.0f, 1e-3);
  EXPECT_NEAR(d[1], 2.0f, 1e-3);
  // Parameters that give no cubic give the chord's slope.
  d = patran_end_tangents({1.0f, 2.0f, 3.0f, 5.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
  // Three samples at parameter 0 fix no cubic, so both ends get (5 - 1) / (1 - 0) = 4.
  EXPECT_FLOAT_EQ(d[0], 4.0f);
  EXPECT_FLOAT_EQ(d[1], 4.0f);
}

TEST(PatranDocument, PacketsInOrderWithExactCardWidths) {
  PatranNodes nodes(0.0001f);
  PatranPiece line;
  line.start_node = nodes.node_of({1, 2, 0});
  line.end_node = nodes.node_of({4, 6, 0});
  for (int k = 0; k < 4; ++k) {
    line.samples[0][k] = 1.0f + 3.0f * static_cast<float>(k) / 3.0f;
    line.samples[1][k] = 2.0f + 4.0f * static_cast<float>(k) / 3.0f;
    line.samples[2][k] = 0.0f;
  }
  line.ends = {{{1, 4}, {2, 6}, {0, 0}}};
  const std::vector<std::string> c = cards_of(patran_document(nodes, {line}));
  // Two cards each for the title and the date packet, a header and a data card for each of two
  // nodes, a header and three data cards for the line, and the closing card: 13.
  ASSERT_EQ(c.size(), 4u + 2 * 2 + 4 + 1);
  EXPECT_EQ(header_fields(c[0]), (std::vector<long>{25, 0, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(c[1], " ZOVOZI TO PATRAN");
  EXPECT_EQ(header_fields(c[2]), (std::vector<long>{26, 0, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(c[3], " DATE  TIME  VERSION");
  EXPECT_EQ(header_fields(c[4]), (std::vector<long>{31, 1, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(c[5].size(), 48u);
  EXPECT_EQ(reals_of(c[5], 3), (std::vector<double>{1, 2, 0}));
  EXPECT_EQ(header_fields(c[6]), (std::vector<long>{31, 2, 0, 1, 0, 0, 0, 0, 0}));
  // The fourth field counts the data cards that follow, 1 for a node and 3 for a line; the closing
  // card has 1 there too, though nothing comes after it.
  EXPECT_EQ(header_fields(c[8]), (std::vector<long>{32, 1, 0, 3, 0, 0, 0, 0, 0}));
  ASSERT_EQ(c[9].size(), 80u);
  ASSERT_EQ(c[10].size(), 80u);
  ASSERT_EQ(c[11].size(), 48u);
  // The twelve reals run over three cards as 5, 5 and 2, four for each axis: start, end, start
  // tangent, end tangent.
  std::vector<double> r = reals_of(c[9], 5);
  const std::vector<double> more = reals_of(c[10], 5), last = reals_of(c[11], 2);
  ASSERT_EQ(r.size(), 5u);
  r.insert(r.end(), more.begin(), more.end());
  r.insert(r.end(), last.begin(), last.end());
  ASSERT_EQ(r.size(), 12u);
  // x: 1 to 4, tangents 3 and 3; y: 2 to 6, tangents 4 and 4; z: 0.
  const double want[12] = {1, 4, 3, 3, 2, 6, 4, 4, 0, 0, 0, 0};
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(r[static_cast<std::size_t>(k)], want[k], 1e-4) << k;
  long n1 = 0, n2 = 0;
  ASSERT_TRUE(read_in(c[11].substr(32, 8), n1));
  ASSERT_TRUE(read_in(c[11].substr(40, 8), n2));
  EXPECT_EQ(n1, 1);
  EXPECT_EQ(n2, 2);
  EXPECT_EQ(header_fields(c[12]), (std::vector<long>{99, 0, 0, 1, 0, 0, 0, 0, 0}));
}

TEST(PatranDocument, PointsOnlyGiveGridPacketsAndNoLinePacket) {
  PatranNodes nodes(0.0001f);
  nodes.node_of({1, 1, 0});
  nodes.node_of({2, 1, 0});
  const std::vector<std::string> c = cards_of(patran_document(nodes, {}));
  std::size_t grids = 0, lines = 0;
  for (const std::string& card : c) {
    // Title and data cards are not 66 columns wide and give an empty vector, so h[0] may be read
    // only after the test for empty.
    const std::vector<long> h = header_fields(card);
    if (!h.empty() && h[0] == 31) ++grids;
    if (!h.empty() && h[0] == 32) ++lines;
  }
  EXPECT_EQ(grids, 2u);
  EXPECT_EQ(lines, 0u);
}

}  // namespace
