// Drawings for the visibility pass of hidden-line removal, made straight as
// edge and face records: tilted plates strewn over a lattice with lines
// among them, and a sampled surface with lines across it. Shared by the
// pass's tests and its benchmark.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/views/hidden_line_stores.h"

namespace testsupport {

struct HiddenLineDrawing {
  std::vector<HiddenEdge> edges;
  std::vector<HiddenFace> faces;
};

// xorshift32: the same drawing on every machine and library.
class DrawingRandom {
 public:
  explicit DrawingRandom(std::uint32_t seed) : state_(seed == 0 ? 1u : seed) {}
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // In [lo, hi).
  float uniform(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

 private:
  std::uint32_t state_;
};

inline HiddenEdge drawing_edge(const float (&a)[3], const float (&b)[3], std::int32_t pen, std::int32_t colour) {
  return straight_edge(a, b, pen, colour);
}

// The two faces of the quadrilateral p0 p1 p2 p3 in `plane`, cut along
// p1-p3 as the surface grid's cells are.
inline void add_quad_faces(HiddenLineDrawing& d, const float (&p)[4][3], const float plane[4]) {
  const float first[3][3] = {{p[1][0], p[1][1], p[1][2]}, {p[0][0], p[0][1], p[0][2]}, {p[3][0], p[3][1], p[3][2]}};
  const float second[3][3] = {{p[3][0], p[3][1], p[3][2]}, {p[2][0], p[2][1], p[2][2]}, {p[1][0], p[1][1], p[1][2]}};
  d.faces.push_back(face_through(first, plane));
  d.faces.push_back(face_through(second, plane));
}

// A drawing of about `entities` entities, half plane plates and half lines,
// as the collection would give them: each plate two faces and its four
// sides, each line one edge. The plates, one to a lattice cell of side 1,
// are squares of half-side 0.45-0.75 turned and tilted at depths 0-2, so
// that neighbours overlap and hide each other's sides; the lines, 0.5-3
// long (one in ten along an axis), run at depths from -0.5 to 2.5, in front
// of the plates, behind them and through them. Six lines cross the whole
// picture (two diagonals, two across, two up), and one line in fifty has a
// colour above 10, which counts as removed.
inline HiddenLineDrawing plates_and_lines(int entities, std::uint32_t seed = 1) {
  HiddenLineDrawing d;
  DrawingRandom random(seed);
  const int plates = entities / 2;
  const int lines = entities - plates;
  const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(plates)))));
  const auto colour = [&] { return static_cast<std::int32_t>(1 + random.next() % 10); };
  for (int k = 0; k < plates; ++k) {
    const float cx = static_cast<float>(k % side) + random.uniform(0.3f, 0.7f);
    const float cy = static_cast<float>(k / side) + random.uniform(0.3f, 0.7f);
    const float half = random.uniform(0.45f, 0.75f);
    const float turn = random.uniform(0.0f, 1.5707963f);
    const float depth = random.uniform(0.0f, 2.0f);
    const float gx = random.uniform(-0.2f, 0.2f), gy = random.uniform(-0.2f, 0.2f);
    const float c = std::cos(turn) * half, s = std::sin(turn) * half;
    const float corner[4][2] = {{-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
    float p[4][3];
    for (int i = 0; i < 4; ++i) {
      p[i][0] = cx + corner[i][0];
      p[i][1] = cy + corner[i][1];
      p[i][2] = depth + gx * corner[i][0] + gy * corner[i][1];
    }
    // z = depth + gx·(x - cx) + gy·(y - cy): normal (-gx, -gy, 1).
    const float len = std::sqrt(gx * gx + gy * gy + 1.0f);
    float plane[4] = {-gx / len, -gy / len, 1.0f / len, 0.0f};
    plane[3] = plane[0] * p[0][0] + plane[1] * p[0][1] + plane[2] * p[0][2];
    add_quad_faces(d, p, plane);
    const std::int32_t pen = 1 + k % 4, col = colour();
    for (int i = 0; i < 4; ++i) d.edges.push_back(drawing_edge(p[i], p[(i + 1) % 4], pen, col));
  }
  const float extent = static_cast<float>(side);
  for (int k = 0; k < lines; ++k) {
    float a[3], b[3];
    if (k < 6) {
      const float at = extent * (k % 2 == 0 ? 0.37f : 0.71f);
      const float ends[6][4] = {{-1, -1, extent + 1, extent + 1}, {-1, extent + 1, extent + 1, -1},
                                {-1, at, extent + 1, at + 0.2f},  {-1, at, extent + 1, at},
                                {at, -1, at, extent + 1},         {at + 0.3f, -1, at, extent + 1}};
      a[0] = ends[k][0], a[1] = ends[k][1], b[0] = ends[k][2], b[1] = ends[k][3];
    } else {
      a[0] = random.uniform(-0.5f, extent + 0.5f);
      a[1] = random.uniform(-0.5f, extent + 0.5f);
      const float length = random.uniform(0.5f, 3.0f);
      if (k % 10 == 0) {
        const bool up = k % 20 == 0;
        b[0] = a[0] + (up ? 0.0f : length);
        b[1] = a[1] + (up ? length : 0.0f);
      } else {
        const float turn = random.uniform(0.0f, 6.2831853f);
        b[0] = a[0] + length * std::cos(turn);
        b[1] = a[1] + length * std::sin(turn);
      }
    }
    a[2] = random.uniform(-0.5f, 2.5f);
    b[2] = random.uniform(-0.5f, 2.5f);
    const std::int32_t col = k % 50 == 49 ? 12 : colour();
    d.edges.push_back(drawing_edge(a, b, 1 + k % 4, col));
  }
  return d;
}

// A surface sampled `columns` + 1 by `rows` + 1 at depth 1 (two faces a
// cell), with `lines` straight lines across it, every other one behind it.
inline HiddenLineDrawing lines_across_a_grid(int columns, int rows, int lines) {
  HiddenLineDrawing d;
  const float plane[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      const float x = static_cast<float>(i), y = static_cast<float>(j);
      const float first[3][3] = {{x, y, 1}, {x + 1, y, 1}, {x, y + 1, 1}};
      const float second[3][3] = {{x + 1, y + 1, 1}, {x, y + 1, 1}, {x + 1, y, 1}};
      d.faces.push_back(face_through(first, plane));
      d.faces.push_back(face_through(second, plane));
    }
  }
  const float span = static_cast<float>(rows);
  for (int n = 0; n < lines; ++n) {
    const float y = span * (static_cast<float>(n) + 0.5f) / static_cast<float>(lines);
    const float z = n % 2 == 0 ? 0.0f : 2.0f;
    const float a[3] = {-1.0f, y, z}, b[3] = {static_cast<float>(columns) + 1.0f, y + 0.37f, z};
    d.edges.push_back(drawing_edge(a, b, 0, 0));
  }
  return d;
}

}  // namespace testsupport
