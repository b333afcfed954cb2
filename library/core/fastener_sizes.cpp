// Fastener sizes: the screw and nut columns and the nominal-size lookup.
//
// Sections: building a column; the screw columns; the nut columns; the lookup.
#include "library/core/fastener_sizes.h"

#include <initializer_list>

#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_command.h"

namespace {

// ---- Building a column ------------------------------------------------------

// A column from its gauge values (#2-#12, rows 2-9), its fractional values
// (1/4-1, rows 12-21) and its metric values (M2-M30, rows 29-44); a list
// given empty leaves its rows 0.
SizeColumn column(std::initializer_list<float> gauge, std::initializer_list<float> fraction,
                  std::initializer_list<float> metric) {
  SizeColumn c{};
  const auto put = [&c](std::int32_t first, std::initializer_list<float> values) {
    std::int32_t row = first;
    for (float v : values) c[static_cast<std::size_t>(row++ - 1)] = v;
  };
  put(FIRST_GAUGE_ROW, gauge);
  put(FIRST_FRACTION_ROW, fraction);
  put(FIRST_METRIC_ROW, metric);
  return c;
}

// ---- The screw columns --------------------------------------------------------

ScrewSizeTable make_screw_sizes() {
  ScrewSizeTable t;
  t.body_size = column({0.086f, 0.099f, 0.112f, 0.125f, 0.138f, 0.164f, 0.19f, 0.216f},
                       {0.25f, 0.312f, 0.375f, 0.437f, 0.5f, 0.562f, 0.625f, 0.75f, 0.875f, 1.0f},
                       {2, 2.5f, 3, 4, 5, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 30});
  t.round_head_size = column({0.162f, 0.187f, 0.211f, 0.236f, 0.26f, 0.309f, 0.359f, 0.408f},
                             {0.472f, 0.59f, 0.708f, 0.75f, 0.813f, 0.938f, 1.0f, 1.25f, 0, 0}, {});
  t.flat_head_size = column({0.156f, 0.181f, 0.207f, 0.232f, 0.257f, 0.308f, 0.359f, 0.41f},
                            {0.477f, 0.6f, 0.722f, 0.767f, 0.831f, 0.95f, 1.069f, 1.306f, 0, 0},
                            {3.8f, 4.7f, 6, 8, 10, 12, 16, 20, 24, 28, 32, 36, 40, 0, 0, 0});
  // The M2 and M2.5 heights keep the series' 0.6 x body size (M3-M10).
  t.pan_head_height = column({0.053f, 0.06f, 0.068f, 0.075f, 0.082f, 0.096f, 0.11f, 0.125f},
                             {0.144f, 0.178f, 0.212f, 0, 0, 0, 0, 0, 0, 0},
                             {1.2f, 1.5f, 1.8f, 2.4f, 3, 3.6f, 4.8f, 6, 0, 0, 0, 0, 0, 0, 0, 0});
  t.fillister_head_size = column({0.14f, 0.161f, 0.183f, 0.205f, 0.226f, 0.27f, 0.313f, 0.357f},
                                 {0.414f, 0.518f, 0.622f, 0.625f, 0.75f, 0.812f, 0.875f, 1.0f, 0, 0},
                                 {0, 0, 5.5f, 7, 8.5f, 10, 13, 16, 18, 21, 24, 27, 30, 0, 0, 0});
  t.fillister_head_height = column({0.083f, 0.095f, 0.107f, 0.12f, 0.132f, 0.156f, 0.18f, 0.205f},
                                   {0.237f, 0.295f, 0.355f, 0.368f, 0.412f, 0.466f, 0.521f, 0.612f, 0, 0},
                                   {0, 0, 2, 2.6f, 3.3f, 3.9f, 5, 6, 7, 8, 9, 10, 11, 0, 0, 0});
  t.pitch = column({0.011f, 0.013f, 0.013f, 0.016f, 0.02f, 0.02f, 0.022f, 0.026f},
                   {0.03f, 0.03f, 0.04f, 0.06f, 0.06f, 0.07f, 0.09f, 0.09f, 0.1f, 0.1f},
                   {0.4f, 0.5f, 0.5f, 0.7f, 0.8f, 1, 1.25f, 1.25f, 1.75f, 2, 2, 2.5f, 2.5f, 2.5f, 3, 3.5f});
  t.driver = column({1, 1, 1, 2, 2, 2, 2, 3}, {3, 4, 4, 4, 4, 4, 4, 4, 0, 0},
                    {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 0, 0});
  return t;
}

// ---- The nut columns ----------------------------------------------------------

NutSizeTable make_nut_sizes() {
  NutSizeTable t;
  t.nut_size = column({0.086f, 0.099f, 0.112f, 0.125f, 0.138f, 0.164f, 0.19f, 0.216f},
                      {0.25f, 0.31f, 0.37f, 0.43f, 0.5f, 0.56f, 0.62f, 0.75f, 0.87f, 1.0f},
                      {2, 2.5f, 3, 4, 5, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 30});
  t.hex_size = column({0.186f, 0.186f, 0.25f, 0.31f, 0.31f, 0.34f, 0.37f, 0.437f},
                      {0.437f, 0.5f, 0.56f, 0.71f, 0.75f, 0.87f, 0.93f, 1.25f, 1.312f, 1.5f},
                      {4.6f, 5.7f, 6, 7, 8, 10, 13, 17, 19, 22, 24, 27, 30, 32, 36, 46});
  t.hex_height = column({0.06f, 0.06f, 0.092f, 0.112f, 0.112f, 0.125f, 0.125f, 0.156f},
                        {0.225f, 0.265f, 0.33f, 0.375f, 0.435f, 0.47f, 0.55f, 0.64f, 0.75f, 0.84f},
                        {1.6f, 2, 2.4f, 3.2f, 4, 5, 6.5f, 8, 10, 11, 13, 15, 16, 18, 19, 24});
  t.jam_height = column({}, {0.155f, 0.185f, 0.22f, 0.25f, 0.31f, 0.31f, 0.37f, 0.43f, 0.5f, 0.56f},
                        {1.2f, 1.6f, 1.8f, 2.2f, 2.7f, 3.2f, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15});
  t.pitch = screw_size_table.pitch;
  t.lock_hex_size = column({0.25f, 0.25f, 0.25f, 0.25f, 0.312f, 0.343f, 0.375f, 0.4371f},
                           {0.437f, 0.5f, 0.562f, 0.625f, 0.75f, 0.875f, 0.937f, 1.062f, 1.25f, 1.437f}, {});
  t.lock_height = column({0.15f, 0.15f, 0.15f, 0.15f, 0.18f, 0.23f, 0.25f, 0.32f},
                         {0.32f, 0.356f, 0.467f, 0.46f, 0.6f, 0.65f, 0.76f, 0.89f, 1.0f, 1.062f}, {});
  t.flange_thickness = column({0.05f, 0.055f, 0.06f, 0.07f, 0.093f, 0.11f, 0.12f, 0.155f},
                              {0.19f, 0.23f, 0.295f, 0, 0, 0, 0, 0, 0, 0}, {});
  t.slotted_hex_size = column({0.125f, 0.187f, 0.187f, 0.187f, 0.25f, 0.25f, 0.25f, 0.312f},
                              {0.437f, 0.5f, 0.56f, 0.62f, 0.75f, 0.83f, 0.93f, 1.12f, 1.31f, 1.5f},
                              {4.3f, 5.5f, 6, 7, 8, 10, 13, 17, 19, 22, 24, 27, 30, 32, 36, 46});
  t.slot_width = column({}, {0.07f, 0.09f, 0.12f, 0.12f, 0.15f, 0.15f, 0.18f, 0.18f, 0.18f, 0.24f},
                        {0, 0, 0, 1.2f, 1.4f, 2, 2.5f, 2.8f, 3.5f, 3.5f, 4.5f, 4.5f, 4.5f, 5.5f, 5.5f, 7});
  t.unslotted_width = column({}, {0.12f, 0.16f, 0.19f, 0.21f, 0.28f, 0.3f, 0.33f, 0.4f, 0.5f, 0.59f},
                             {0, 0, 0, 3.2f, 4, 5, 6.5f, 8, 10, 11, 13, 15, 16, 18, 19, 24});
  // 7/16 lies between the 3/8 and 1/2 square sizes (11/16 across).
  t.square_size = column({}, {0.43f, 0.56f, 0.62f, 0.69f, 0.81f, 0, 1.0f, 1.12f, 1.31f, 1.5f}, {});
  t.square_height = column({}, {0.218f, 0.265f, 0.33f, 0.37f, 0.43f, 0, 0.55f, 0.65f, 0.77f, 0.88f}, {});
  t.wing_width = column({0, 0.72f, 0.72f, 0.72f, 0.91f, 0.91f, 0.91f, 1.1f},
                        {1.1f, 1.25f, 1.44f, 1.94f, 1.94f, 2.76f, 2.76f, 2.76f, 0, 0}, {});
  t.wing_height = column({0, 0.41f, 0.41f, 0.41f, 0.47f, 0.47f, 0.47f, 0.57f},
                         {0.57f, 0.66f, 0.79f, 1.0f, 1.0f, 1.44f, 1.44f, 1.44f, 0, 0}, {});
  t.wing_nut_diameter = column({0, 0.33f, 0.33f, 0.33f, 0.43f, 0.43f, 0.43f, 0.45f},
                               {0.45f, 0.58f, 0.7f, 0.93f, 0.93f, 1.19f, 1.19f, 1.19f, 0, 0}, {});
  t.wing_nut_height = column({0, 0.14f, 0.14f, 0.14f, 0.18f, 0.18f, 0.18f, 0.22f},
                             {0.22f, 0.25f, 0.3f, 0.39f, 0.39f, 0.55f, 0.55f, 0.55f, 0, 0}, {});
  t.pem_diameter = column({0.25f, 0.25f, 0.25f, 0, 0.28f, 0.31f, 0.34f, 0.38f},
                          {0.44f, 0.5f, 0.56f, 0, 0.81f, 0, 1.0f, 1.13f, 0, 0}, {});
  t.pem_height = column({0.07f, 0.07f, 0.07f, 0, 0.07f, 0.09f, 0.09f, 0.13f},
                        {0.17f, 0.23f, 0.27f, 0, 0.36f, 0, 0.48f, 0.61f, 0, 0}, {});
  t.pem_hole_size = column({0.166f, 0.166f, 0.166f, 0, 0.187f, 0.213f, 0.25f, 0.277f},
                           {0.344f, 0.413f, 0.5f, 0, 0.656f, 0, 0.781f, 0.906f, 0, 0}, {});
  t.clinch_depth[0] = column({0.03f, 0.03f, 0.03f, 0, 0.03f, 0.03f, 0.03f, 0}, {}, {});
  t.clinch_depth[1] = column({0.038f, 0.038f, 0.038f, 0, 0.038f, 0.038f, 0.038f, 0.038f},
                             {0.054f, 0.054f, 0.087f, 0, 0, 0, 0, 0, 0, 0}, {});
  t.clinch_depth[2] = column({0.054f, 0.054f, 0.054f, 0, 0.054f, 0.054f, 0.054f, 0.054f},
                             {0.087f, 0.087f, 0.12f, 0, 0.12f, 0, 0, 0, 0, 0}, {});
  t.clinch_depth[3] = column({0.087f, 0.087f, 0.087f, 0, 0.087f, 0.087f, 0.087f, 0.087f},
                             {0.12f, 0.12f, 0.235f, 0, 0.235f, 0, 0.12f, 0.12f, 0, 0}, {});
  return t;
}

}  // namespace

ScrewSizeTable screw_size_table = make_screw_sizes();
NutSizeTable nut_size_table = make_nut_sizes();

float size_at(const SizeColumn& column, std::int32_t row) {
  if (row < 1 || row > SIZE_ROWS) return 0.0f;
  return column[static_cast<std::size_t>(row - 1)];
}

// ---- The lookup ---------------------------------------------------------------

std::int32_t fastener_size_row(float size, std::int32_t metric) {
  if (size == 0.0f) return CUSTOM_ROW;
  if (metric == 1) {
    constexpr float METRIC[16] = {2, 2.5f, 3, 4, 5, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 30};
    for (std::int32_t k = 0; k < 16; ++k)
      if (size == METRIC[k]) return FIRST_METRIC_ROW + k;
    return 0;
  }
  constexpr float GAUGES[8] = {2, 3, 4, 5, 6, 8, 10, 12};
  for (std::int32_t k = 0; k < 8; ++k)
    if (size == GAUGES[k]) return FIRST_GAUGE_ROW + k;
  // The windows of the fractional sizes, ends included; a later window wins.
  struct Window {
    float low, high;
  };
  constexpr Window WINDOWS[10] = {{0.24f, 0.26f}, {0.30f, 0.32f}, {0.36f, 0.38f}, {0.42f, 0.44f}, {0.49f, 0.51f},
                                  {0.55f, 0.57f}, {0.61f, 0.63f}, {0.74f, 0.76f}, {0.86f, 0.88f}, {0.99f, 1.01f}};
  std::int32_t row = 0;
  for (std::int32_t k = 0; k < 10; ++k)
    if (size >= WINDOWS[k].low && size <= WINDOWS[k].high) row = FIRST_FRACTION_ROW + k;
  return row;
}

std::int32_t find_fastener_size_index() {
  const std::int32_t row = fastener_size_row(DELCOM.work[0], SYSMOD.library_metric);
  if (row == 0) show_library_message(4);
  return row;
}
