// The visibility pass of hidden-line removal: 1,000 edges against 1,000
// faces, and 10,000 lines under a surface sampled 100 x 100 (19,602 faces).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "engine/views/hidden_line_pass.h"

namespace {

HiddenEdge edge(float x1, float y1, float z1, float x2, float y2, float z2) {
  const float a[3] = {x1, y1, z1}, b[3] = {x2, y2, z2};
  return straight_edge(a, b, 0, 0);
}

// A triangle of the grid plane z = depth.
HiddenFace face(const float (&v)[3][2], float depth) {
  const float vertex[3][3] = {{v[0][0], v[0][1], depth}, {v[1][0], v[1][1], depth}, {v[2][0], v[2][1], depth}};
  const float plane[4] = {0.0f, 0.0f, 1.0f, depth};
  return face_through(vertex, plane);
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
