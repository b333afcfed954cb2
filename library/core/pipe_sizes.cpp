// The low-pressure pipe fitting sizes and the typed-size lookup.
#include "library/core/pipe_sizes.h"

#include <array>

namespace {

// The 3/8 cap height is 0.78, in the run of its neighbours (0.7 for 1/4,
// 0.87 for 1/2).
constexpr std::array<PipeSizeRow, PIPE_ROWS> ROWS = {{
    // N     D       w       Le     e      p      B       t       A      A45    Lc     Lr     H      X       Sh      Sr
    // Hr
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0.062f, 0.312f, 0.06f, 0.389f, 0.24f, 0.04f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.125f},
    {0.125f, 0.405f, 0.068f, 0.4f, 0.24f, 0.04f, 0.693f, 0.2f, 0.69f, 0, 0.96f, 0, 0.62f, 0, 0.28f, 0, 0.186f},
    {0.25f, 0.54f, 0.088f, 0.56f, 0.32f, 0.08f, 0.844f, 0.215f, 0.81f, 0.73f, 1.06f, 1, 0.7f, 0.716f, 0.37f, 0, 0.25f},
    {0.375f, 0.675f, 0.091f, 0.64f, 0.32f, 0.08f, 1.15f, 0.23f, 0.95f, 0.8f, 1.16f, 1.13f, 0.78f, 0.866f, 0.43f, 0,
     0.3f},
    {0.5f, 0.84f, 0.109f, 0.72f, 0.48f, 0.08f, 1.197f, 0.249f, 1.12f, 0.88f, 1.34f, 1.25f, 0.87f, 1, 0.56f, 0.37f,
     0.37f},
    {0.75f, 1.05f, 0.113f, 0.8f, 0.48f, 0.08f, 1.458f, 0.273f, 1.31f, 0.98f, 1.52f, 1.44f, 0.97f, 1.29f, 0.62f, 0.5f,
     0.56f},
    {1, 1.315f, 0.133f, 0.96f, 0.6f, 0.12f, 1.771f, 0.302f, 1.5f, 1.12f, 1.67f, 1.69f, 1.16f, 1.59f, 0.81f, 0.5f,
     0.62f},
    {1.25f, 1.66f, 0.14f, 1.08f, 0.6f, 0.12f, 2.153f, 0.341f, 1.75f, 1.29f, 1.93f, 2.06f, 1.28f, 2.02f, 0.93f, 0.75f,
     0.75f},
    {1.5f, 1.9f, 0.145f, 1.08f, 0.72f, 0.12f, 2.427f, 0.368f, 1.94f, 1.43f, 2.15f, 2.31f, 1.33f, 2.3f, 1.125f, 0.75f,
     0},
    {2, 2.375f, 0.154f, 1.08f, 0.72f, 0.12f, 2.963f, 0.422f, 2.25f, 1.68f, 2.53f, 2.81f, 1.45f, 2.88f, 1.31f, 0.884f,
     0},
    {2.5f, 2.875f, 0.203f, 1.56f, 0.84f, 0.12f, 3.589f, 0.478f, 2.7f, 1.95f, 2.88f, 3.25f, 1.7f, 0, 1.5f, 1.125f, 0},
    {3, 3.5f, 0.216f, 1.68f, 0.96f, 0.12f, 4.285f, 0.548f, 3.08f, 2.17f, 3.18f, 3.69f, 1.8f, 0, 1.68f, 1.37f, 0},
    {3.5f, 4, 0.226f, 1.8f, 0.96f, 0.12f, 4.843f, 0.604f, 3.42f, 2.39f, 0, 0, 1.9f, 0, 1.87f, 1.5f, 0},
    {4, 4.5f, 0.237f, 1.8f, 1.08f, 0.12f, 5.401f, 0.661f, 3.79f, 2.61f, 3.69f, 4.38f, 2.08f, 0, 0, 0, 0},
    {5, 5.563f, 0.258f, 1.8f, 1.2f, 0.12f, 6.583f, 0.78f, 4.5f, 3.05f, 0, 0, 2.32f, 0, 0, 0, 0},
    {6, 6.625f, 0.28f, 1.92f, 1.32f, 0.12f, 7.767f, 0.9f, 5.13f, 3.46f, 0, 0, 2.55f, 0, 0, 0, 0},
}};

// The windows of the typed sizes, ascending, with their rows.
struct Window {
  float low, high;
  std::int32_t row;
};
constexpr Window WINDOWS[] = {
    {0.05f, 0.07f, 2},  {0.11f, 0.13f, 3},  {0.24f, 0.26f, 4},  {0.36f, 0.38f, 5},
    {0.49f, 0.51f, 6},  {0.74f, 0.76f, 7},  {0.99f, 1.01f, 8},  {1.24f, 1.26f, 9},
    {1.49f, 1.51f, 10}, {1.99f, 2.01f, 11}, {2.49f, 2.51f, 12}, {2.99f, 3.01f, 13},
    {3.49f, 3.51f, 14}, {3.99f, 4.01f, 15}, {4.99f, 5.01f, 16}, {5.99f, 6.01f, 17},
};

}  // namespace

const PipeSizeRow& pipe_size_table(std::int32_t row) {
  if (row < 1 || row > PIPE_ROWS) return ROWS[0];
  return ROWS[static_cast<std::size_t>(row - 1)];
}

std::int32_t pipe_size_row(float size) {
  std::int32_t row = size == 0.0f ? 1 : 0;
  for (const Window& w : WINDOWS)
    if (size >= w.low && size <= w.high) row = w.row;
  return row;
}

const SizeColumn& pipe_thread_length_column() {
  static const SizeColumn column = [] {
    SizeColumn c{};
    for (std::int32_t row = 1; row <= PIPE_ROWS; ++row) c[static_cast<std::size_t>(row - 1)] = pipe_size_table(row).Le;
    return c;
  }();
  return column;
}
