// The visibility pass of hidden-line removal: 1,000 edges against 1,000
// faces, and 10,000 lines under a surface sampled 100 x 100 (19,602 faces).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "engine/views/hidden_line_pass.h"

namespace {

HiddenEdge edge(float x1, float y1, float z1, float x2, float y2, float z2) {
  HiddenEdge e{x1, y1, z1, x2, y2, z2};
  float line[3];
  projected_line(x1, y1, x2, y2, std::fabs(x2 - x1) < 0.0001f, x1, line);
  e.a = line[0];
  e.b = line[1];
  e.c = line[2];
  e.zmin = std::min(z1, z2);
  return e;
}

// A triangle of the grid plane z = depth.
HiddenFace face(const float (&v)[3][2], float depth) {
  HiddenFace f;
  for (int k = 0; k < 3; ++k) {
    f.vertex[k][0] = v[k][0];
    f.vertex[k][1] = v[k][1];
    f.vertex[k][2] = depth;
  }
  for (int k = 0; k < 3; ++k) {
    const float* p = f.vertex[k];
    const float* q = f.vertex[(k + 1) % 3];
    projected_line(p[0], p[1], q[0], q[1], std::fabs(p[0] - q[0]) < 0.00001f, p[0], f.side[k]);
  }
  f.xmin = std::min({v[0][0], v[1][0], v[2][0]});
  f.xmax = std::max({v[0][0], v[1][0], v[2][0]});
  f.ymin = std::min({v[0][1], v[1][1], v[2][1]});
  f.ymax = std::max({v[0][1], v[1][1], v[2][1]});
  f.zmax = depth;
  f.plane[2] = 1.0f;
  f.plane[3] = depth;
  return f;
}

// A grid of columns x rows unit squares, two faces each, at depth 1.
void grid_faces(HiddenFaceStore& faces, int columns, int rows) {
  const float cell = 1.0f;
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      const float x = i * cell, y = j * cell;
      const float a[3][2] = {{x, y}, {x + cell, y}, {x, y + cell}};
      const float b[3][2] = {{x + cell, y + cell}, {x, y + cell}, {x + cell, y}};
      faces.append(face(a, 1.0f));
      faces.append(face(b, 1.0f));
    }
  }
}

void run_pass(benchmark::State& state, int columns, int rows, int lines) {
  const float span = static_cast<float>(rows);
  HiddenFaceStore faces;
  if (!faces.open()) state.SkipWithError("no scratch file");
  grid_faces(faces, columns, rows);
  for (auto _ : state) {
    state.PauseTiming();
    HiddenEdgeStore edges;
    if (!edges.open()) state.SkipWithError("no scratch file");
    // Lines across the grid, half of them behind it and half in front.
    for (int n = 0; n < lines; ++n) {
      const float y = span * (n + 0.5f) / lines;
      const float z = n % 2 == 0 ? 0.0f : 2.0f;
      edges.append(edge(-1.0f, y, z, columns + 1.0f, y + 0.37f, z));
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(run_visibility_pass(edges, faces, {}));
  }
  state.counters["faces"] = faces.count();
  state.counters["edges"] = lines;
}

// 1,000 edges, 1,000 faces (25 x 20 cells).
void BM_ThousandEdgesThousandFaces(benchmark::State& state) { run_pass(state, 25, 20, 1000); }
// A surface sampled 100 x 100: 99 x 99 cells; 10,000 lines.
void BM_SampledSurfaceTenThousandLines(benchmark::State& state) { run_pass(state, 99, 99, 10000); }

BENCHMARK(BM_ThousandEdgesThousandFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampledSurfaceTenThousandLines)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
