// The cards of a PATRAN neutral file, the node table and the cubic fit of a
// curve piece.
#include "output/patran/patran_cards.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// Turns collected nodes and curve pieces into the text of a PATRAN neutral file. PatranNodes
// numbers the points while the pieces are gathered, and patran_document then writes the nodes in
// that same order, so the numbers held by the pieces match the packet ids. Each piece's tangents
// come from a cubic solved per axis, and patran_real gives every real the same 16-column width.
std::string patran_real(float v) {
  if (!std::isfinite(v)) v = 0.0f;
  // 9 significant digits as d.dddddddde+XX, then moved behind the point.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.8e", static_cast<double>(v));
  const bool negative = buf[0] == '-';
  const char* m = negative ? buf + 1 : buf;
  std::string digits;
  digits += m[0];
  digits.append(m + 2, 8);
  // Moving the point one place left raises the exponent by one: 1.5 prints as 1.50000000e+00 and
  // becomes " 0.150000000E+01". Zero has no leading digit to move, so its exponent is put back to
  // 0.
  int exponent = std::atoi(m + 11) + 1;
  if (v == 0.0f) exponent = 0;
  char out[40];
  std::snprintf(out, sizeof out, "%c0.%sE%c%02d", negative ? '-' : ' ', digits.c_str(), exponent < 0 ? '-' : '+',
                std::abs(exponent) % 100);
  return out;
}

std::string patran_header_card(std::int32_t type, std::int32_t id, std::int32_t iv, std::int32_t kc) {
  char buf[100];
  std::snprintf(buf, sizeof buf, "%2d%8d%8d%8d%8d%8d%8d%8d%8d", type, id, iv, kc, 0, 0, 0, 0, 0);
  return buf;
}

std::int32_t PatranNodes::node_of(const std::array<float, 3>& p) {
  // The earliest match wins and keeps its stored coordinates. Nodes are only appended, so numbers
  // already given out stay valid.
  for (std::size_t k = 0; k < nodes_.size(); ++k) {
    const auto& n = nodes_[k];
    if (std::fabs(n[0] - p[0]) <= tolerance_ && std::fabs(n[1] - p[1]) <= tolerance_ &&
        std::fabs(n[2] - p[2]) <= tolerance_)
      return static_cast<std::int32_t>(k + 1);
  }
  nodes_.push_back(p);
  return static_cast<std::int32_t>(nodes_.size());
}

namespace {

using Matrix = std::array<std::array<float, 4>, 4>;

float det3(const Matrix& m, int skip_row, int skip_col) {
  float a[3][3];
  for (int r = 0, i = 0; r < 4; ++r) {
    if (r == skip_row) continue;
    for (int c = 0, j = 0; c < 4; ++c) {
      if (c == skip_col) continue;
      a[i][j++] = m[r][c];
    }
    ++i;
  }
  return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
         a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

float det4(const Matrix& m) {
  float d = 0.0f;
  for (int c = 0; c < 4; ++c) d += ((c % 2 == 0) ? 1.0f : -1.0f) * m[0][c] * det3(m, 0, c);
  return d;
}

}  // namespace

std::array<float, 2> patran_end_tangents(const std::array<float, 4>& samples, const std::array<float, 4>& t) {
  Matrix m{};
  for (int r = 0; r < 4; ++r) m[r] = {1.0f, t[r], t[r] * t[r], t[r] * t[r] * t[r]};
  const float d = det4(m);
  // Two equal parameters make two equal rows and so a zero determinant; this must be caught before
  // the division below.
  if (d == 0.0f || !std::isfinite(d)) {
    const float span = t[3] - t[0];
    const float slope = span != 0.0f ? (samples[3] - samples[0]) / span : 0.0f;
    return {slope, slope};
  }
  float c[4];
  for (int k = 0; k < 4; ++k) {
    // Cramer's rule: column k replaced by the samples gives coefficient k. Samples 2, 4, 6, 8 at
    // even thirds give 2 + 6t, so both tangents are 6.
    Matrix mk = m;
    for (int r = 0; r < 4; ++r) mk[r][k] = samples[r];
    c[k] = det4(mk) / d;
  }
  return {c[1], c[1] + 2.0f * c[2] + 3.0f * c[3]};
}

std::string patran_line_cards(const PatranPiece& piece) {
  float reals[12];
  for (int axis = 0; axis < 3; ++axis) {
    const std::array<float, 2> d = patran_end_tangents(piece.samples[axis], piece.t);
    reals[4 * axis + 0] = piece.ends[axis][0];
    reals[4 * axis + 1] = piece.ends[axis][1];
    reals[4 * axis + 2] = d[0];
    reals[4 * axis + 3] = d[1];
  }
  std::string out;
  for (int k = 0; k < 12; ++k) {
    out += patran_real(reals[k]);
    // Breaks after the fifth and tenth reals leave two for the third card, where the node numbers
    // follow.
    if (k == 4 || k == 9) out += '\n';
  }
  char nodes[40];
  std::snprintf(nodes, sizeof nodes, "%8d%8d\n", piece.start_node, piece.end_node);
  return out + nodes;
}

std::int32_t patran_arc_pieces(float d, float pi) {
  if (!(pi > 0.0f) || !std::isfinite(d) || d < 0.0f) return 1;
  // A range of 3 gives n = 1.9 and two pieces; the cap allows at most 65.
  const float n = 2.0f * d / pi;
  // A damaged range of many turns is not cut into millions of pieces.
  return static_cast<std::int32_t>(std::fmin(n, 64.0f)) + 1;
}

std::string patran_document(const PatranNodes& nodes, const std::vector<PatranPiece>& pieces) {
  std::string out;
  const auto card = [&out](const std::string& c) { out += c + '\n'; };
  card(patran_header_card(25, 0, 0, 1));
  card(" ZOVOZI TO PATRAN");
  card(patran_header_card(26, 0, 0, 1));
  card(" DATE  TIME  VERSION");
  std::int32_t k = 0;
  for (const auto& p : nodes.nodes()) {
    card(patran_header_card(31, ++k, 0, 1));
    card(patran_real(p[0]) + patran_real(p[1]) + patran_real(p[2]));
  }
  k = 0;
  for (const PatranPiece& piece : pieces) {
    card(patran_header_card(32, ++k, 0, 3));
    // Appended directly because these three cards, the 3 in the header, already end in line feeds.
    out += patran_line_cards(piece);
  }
  card(patran_header_card(99, 0, 0, 1));
  return out;
}
