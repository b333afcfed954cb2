// The cards of a PATRAN neutral file: packet headers, GRID and LINE data in
// their fixed column widths, the node table with its tolerance, and the cubic
// through four samples that gives a piece's end tangents. Touches no shared
// words.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A real as E16.9: a sign or blank, "0.", nine digits, "E", the exponent's
// sign and two digits. A value that is not finite is written as 0.
std::string patran_real(float v);

// A packet header card (I2, 8I8): type, id, IV, KC and five zero fields.
std::string patran_header_card(std::int32_t type, std::int32_t id, std::int32_t iv, std::int32_t kc);

// The nodes in the order they were found: a point within `tolerance` of a
// known node in each coordinate is that node.
class PatranNodes {
 public:
  explicit PatranNodes(float tolerance) : tolerance_(tolerance) {}
  // The node number (from 1) of `p`, added when it is new.
  std::int32_t node_of(const std::array<float, 3>& p);
  const std::vector<std::array<float, 3>>& nodes() const { return nodes_; }

 private:
  float tolerance_;
  std::vector<std::array<float, 3>> nodes_;
};

// One curve piece: its nodes, the four samples per coordinate at the
// parameters t, and the exact start and end values per coordinate.
struct PatranPiece {
  std::int32_t start_node = 0, end_node = 0;
  std::array<std::array<float, 4>, 3> samples{};  // x, y, z
  std::array<std::array<float, 2>, 3> ends{};  // x, y, z: start, end
  std::array<float, 4> t{0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
};

// The derivatives at 0 and at 1 of the cubic through the four samples at t
// (Cramer's rule in single precision); a set of parameters that gives no
// cubic gives the chord's slope at both ends.
std::array<float, 2> patran_end_tangents(const std::array<float, 4>& samples, const std::array<float, 4>& t);

// The three LINE data cards of a piece (5E16.9 / 5E16.9 / 2E16.9, 2I8).
std::string patran_line_cards(const PatranPiece& piece);

// The pieces of an arc or conic of parameter range d (already widened by
// 0.000001): truncate(2d / pi) + 1.
std::int32_t patran_arc_pieces(float d, float pi);

// The whole file: title, summary, one GRID packet per node, one LINE packet
// per piece, the end packet. Each card ends in a line feed.
std::string patran_document(const PatranNodes& nodes, const std::vector<PatranPiece>& pieces);
