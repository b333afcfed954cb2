// Fastener sizes: the nominal-size lookup in both modes, its message, and
// the screw and nut columns against the size tables written out row by
// row as a catalogue prints them.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "library/core/fastener_sizes.h"
#include "tests/library/library_fixture.h"

namespace {

TEST(FastenerSizeRows, KeyedSizesFindTheirRows) {
  struct Case {
    float size;
    std::int32_t metric, row;
  };
  const Case cases[] = {
      {0.25f, 0, 12},   {0.245f, 0, 12},  {0.26f, 0, 12},  {0.24f, 0, 12},  {0.27f, 0, 0}, {10, 0, 8},
      {10, 1, 36},      {2.5f, 0, 0},     {2.5f, 1, 30},   {0, 0, 1},       {0, 1, 1},     {2, 0, 2},
      {12, 0, 9},       {7, 0, 0},        {2, 1, 29},      {30, 1, 44},     {0.5f, 1, 0},  {0.375f, 0, 14},
      {0.3125f, 0, 13}, {0.4375f, 0, 15}, {0.625f, 0, 18}, {0.875f, 0, 20}, {1.0f, 0, 21}, {1.01f, 0, 21},
      {1.02f, 0, 0},    {0.33f, 0, 0},    {23, 1, 0},      {-0.25f, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fastener_size_row(c.size, c.metric), c.row) << c.size << (c.metric ? " metric" : " inch");
}

class FastenerSizeLookup : public LibraryFixture {};

TEST_F(FastenerSizeLookup, ASizeThatIsNoStandardSizeSaysSoAndGivesRow0) {
  DELCOM.work[0] = 0.27f;
  SYSMOD.library_metric = 0;
  type_lines({"<"});
  std::int32_t row = -1;
  run_command([&] { row = find_fastener_size_index(); });
  EXPECT_EQ(row, 0);
  EXPECT_TRUE(console_shows("The Size Selected Is Not"));
  EXPECT_TRUE(console_shows("A Standard Size"));
}

TEST_F(FastenerSizeLookup, AStandardSizeIsFoundQuietlyInTheModeOfTheModals) {
  DELCOM.work[0] = 10.0f;
  SYSMOD.library_metric = 1;
  std::int32_t row = -1;
  run_command([&] { row = find_fastener_size_index(); });
  EXPECT_EQ(row, 36);
  EXPECT_FALSE(console_shows("Standard Size"));
}

// ---- The columns against the printed tables ---------------------------------

// The row a size label names: #2-#12 rows 2-9, 1/4-1 rows 12-21, M2-M30 rows
// 29-44.
std::int32_t row_of_label(const std::string& label) {
  static const std::map<std::string, std::int32_t> rows = [] {
    std::map<std::string, std::int32_t> m;
    const char* gauges[] = {"#2", "#3", "#4", "#5", "#6", "#8", "#10", "#12"};
    for (int k = 0; k < 8; ++k) m[gauges[k]] = 2 + k;
    const char* fractions[] = {"1/4", "5/16", "3/8", "7/16", "1/2", "9/16", "5/8", "3/4", "7/8", "1"};
    for (int k = 0; k < 10; ++k) m[fractions[k]] = 12 + k;
    const char* metric[] = {"M2",  "M2.5", "M3",  "M4",  "M5",  "M6",  "M8",  "M10",
                            "M12", "M14",  "M16", "M18", "M20", "M22", "M24", "M30"};
    for (int k = 0; k < 16; ++k) m[metric[k]] = 29 + k;
    return m;
  }();
  const auto it = rows.find(label);
  return it == rows.end() ? 0 : it->second;
}

// A printed table: one line per size, "label | v | v ...", "-" for not
// made, "?" for a value the table leaves open.
struct Printed {
  std::map<std::int32_t, std::vector<std::string>> rows;
};
Printed parse(const std::string& text) {
  Printed p;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream cells(line);
    std::string cell;
    std::vector<std::string> row;
    while (std::getline(cells, cell, '|')) {
      const auto b = cell.find_first_not_of(' '), e = cell.find_last_not_of(' ');
      if (b != std::string::npos) row.push_back(cell.substr(b, e - b + 1));
    }
    if (row.empty()) continue;
    const std::int32_t r = row_of_label(row[0]);
    EXPECT_NE(r, 0) << row[0];
    p.rows[r] = std::vector<std::string>(row.begin() + 1, row.end());
  }
  return p;
}

// Each printed cell against its column; every row the table does not print
// must hold 0. "?" cells are left to the caller.
void expect_columns(const Printed& printed, const std::vector<std::pair<const char*, const SizeColumn*>>& columns) {
  for (std::size_t c = 0; c < columns.size(); ++c) {
    for (std::int32_t row = 1; row <= SIZE_ROWS; ++row) {
      const auto it = printed.rows.find(row);
      const float got = size_at(*columns[c].second, row);
      if (it == printed.rows.end()) {
        EXPECT_EQ(got, 0.0f) << columns[c].first << " row " << row;
        continue;
      }
      ASSERT_GT(it->second.size(), c) << "row " << row;
      const std::string& cell = it->second[c];
      if (cell == "?") continue;
      const float want = cell == "-" ? 0.0f : std::stof(cell);
      EXPECT_EQ(got, want) << columns[c].first << " row " << row;
    }
  }
}

constexpr const char* SCREWS = R"(
| #2 | 0.086 | 0.162 | 0.156 | 0.053 | 0.14 | 0.083 | 0.011 | 1 |
| #3 | 0.099 | 0.187 | 0.181 | 0.06 | 0.161 | 0.095 | 0.013 | 1 |
| #4 | 0.112 | 0.211 | 0.207 | 0.068 | 0.183 | 0.107 | 0.013 | 1 |
| #5 | 0.125 | 0.236 | 0.232 | 0.075 | 0.205 | 0.12 | 0.016 | 2 |
| #6 | 0.138 | 0.26 | 0.257 | 0.082 | 0.226 | 0.132 | 0.02 | 2 |
| #8 | 0.164 | 0.309 | 0.308 | 0.096 | 0.27 | 0.156 | 0.02 | 2 |
| #10 | 0.19 | 0.359 | 0.359 | 0.11 | 0.313 | 0.18 | 0.022 | 2 |
| #12 | 0.216 | 0.408 | 0.41 | 0.125 | 0.357 | 0.205 | 0.026 | 3 |
| 1/4 | 0.25 | 0.472 | 0.477 | 0.144 | 0.414 | 0.237 | 0.03 | 3 |
| 5/16 | 0.312 | 0.59 | 0.6 | 0.178 | 0.518 | 0.295 | 0.03 | 4 |
| 3/8 | 0.375 | 0.708 | 0.722 | 0.212 | 0.622 | 0.355 | 0.04 | 4 |
| 7/16 | 0.437 | 0.75 | 0.767 | - | 0.625 | 0.368 | 0.06 | 4 |
| 1/2 | 0.5 | 0.813 | 0.831 | - | 0.75 | 0.412 | 0.06 | 4 |
| 9/16 | 0.562 | 0.938 | 0.95 | - | 0.812 | 0.466 | 0.07 | 4 |
| 5/8 | 0.625 | 1 | 1.069 | - | 0.875 | 0.521 | 0.09 | 4 |
| 3/4 | 0.75 | 1.25 | 1.306 | - | 1 | 0.612 | 0.09 | 4 |
| 7/8 | 0.875 | - | - | - | - | - | 0.1 | - |
| 1 | 1 | - | - | - | - | - | 0.1 | - |
| M2 | 2 | - | 3.8 | ? | - | - | 0.4 | 1 |
| M2.5 | 2.5 | - | 4.7 | ? | - | - | 0.5 | 1 |
| M3 | 3 | - | 6 | 1.8 | 5.5 | 2 | 0.5 | 1 |
| M4 | 4 | - | 8 | 2.4 | 7 | 2.6 | 0.7 | 1 |
| M5 | 5 | - | 10 | 3 | 8.5 | 3.3 | 0.8 | 2 |
| M6 | 6 | - | 12 | 3.6 | 10 | 3.9 | 1 | 2 |
| M8 | 8 | - | 16 | 4.8 | 13 | 5 | 1.25 | 2 |
| M10 | 10 | - | 20 | 6 | 16 | 6 | 1.25 | 2 |
| M12 | 12 | - | 24 | - | 18 | 7 | 1.75 | 3 |
| M14 | 14 | - | 28 | - | 21 | 8 | 2 | 3 |
| M16 | 16 | - | 32 | - | 24 | 9 | 2 | 3 |
| M18 | 18 | - | 36 | - | 27 | 10 | 2.5 | 3 |
| M20 | 20 | - | 40 | - | 30 | 11 | 2.5 | 4 |
| M22 | 22 | - | - | - | - | - | 2.5 | 4 |
| M24 | 24 | - | - | - | - | - | 3 | - |
| M30 | 30 | - | - | - | - | - | 3.5 | - |
)";

TEST(FastenerSizeColumns, TheScrewColumnsHoldThePrintedTable) {
  const ScrewSizeTable& t = screw_size_table;
  expect_columns(parse(SCREWS), {{"body size", &t.body_size},
                                 {"round head size", &t.round_head_size},
                                 {"flat head size", &t.flat_head_size},
                                 {"pan head height", &t.pan_head_height},
                                 {"fillister head size", &t.fillister_head_size},
                                 {"fillister head height", &t.fillister_head_height},
                                 {"pitch", &t.pitch},
                                 {"driver", &t.driver}});
}

TEST(FastenerSizeColumns, TheOpenPanHeadHeightsAndSquareNutSizeFitTheirSeries) {
  // The pan head heights from M3 to M10 are 0.6 x the body size: M2 and M2.5
  // keep that ratio, and grow with their neighbours.
  const ScrewSizeTable& s = screw_size_table;
  for (std::int32_t row = 31; row <= 36; ++row)
    EXPECT_NEAR(size_at(s.pan_head_height, row) / size_at(s.body_size, row), 0.6f, 1e-6f) << row;
  for (std::int32_t row : {29, 30})
    EXPECT_NEAR(size_at(s.pan_head_height, row) / size_at(s.body_size, row), 0.6f, 0.05f) << row;
  EXPECT_LT(size_at(s.pan_head_height, 29), size_at(s.pan_head_height, 30));
  EXPECT_LT(size_at(s.pan_head_height, 30), size_at(s.pan_head_height, 31));
  // The 7/16 square size lies strictly between the 3/8 (0.62) and 1/2 (0.81)
  // ones, above its own square height.
  const float square = size_at(nut_size_table.square_size, 15);
  EXPECT_GT(square, 0.62f);
  EXPECT_LT(square, 0.81f);
  EXPECT_GT(square, size_at(nut_size_table.square_height, 15));
}

constexpr const char* NUTS = R"(
| #2 | 0.086 | 0.186 | 0.06 | - | 0.011 | 0.25 | 0.15 | 0.05 | 0.125 | - | - | - | - |
| #3 | 0.099 | 0.186 | 0.06 | - | 0.013 | 0.25 | 0.15 | 0.055 | 0.187 | - | - | - | - |
| #4 | 0.112 | 0.25 | 0.092 | - | 0.013 | 0.25 | 0.15 | 0.06 | 0.187 | - | - | - | - |
| #5 | 0.125 | 0.31 | 0.112 | - | 0.016 | 0.25 | 0.15 | 0.07 | 0.187 | - | - | - | - |
| #6 | 0.138 | 0.31 | 0.112 | - | 0.02 | 0.312 | 0.18 | 0.093 | 0.25 | - | - | - | - |
| #8 | 0.164 | 0.34 | 0.125 | - | 0.02 | 0.343 | 0.23 | 0.11 | 0.25 | - | - | - | - |
| #10 | 0.19 | 0.37 | 0.125 | - | 0.022 | 0.375 | 0.25 | 0.12 | 0.25 | - | - | - | - |
| #12 | 0.216 | 0.437 | 0.156 | - | 0.026 | 0.4371 | 0.32 | 0.155 | 0.312 | - | - | - | - |
| 1/4 | 0.25 | 0.437 | 0.225 | 0.155 | 0.03 | 0.437 | 0.32 | 0.19 | 0.437 | 0.07 | 0.12 | 0.43 | 0.218 |
| 5/16 | 0.31 | 0.5 | 0.265 | 0.185 | 0.03 | 0.5 | 0.356 | 0.23 | 0.5 | 0.09 | 0.16 | 0.56 | 0.265 |
| 3/8 | 0.37 | 0.56 | 0.33 | 0.22 | 0.04 | 0.562 | 0.467 | 0.295 | 0.56 | 0.12 | 0.19 | 0.62 | 0.33 |
| 7/16 | 0.43 | 0.71 | 0.375 | 0.25 | 0.06 | 0.625 | 0.46 | - | 0.62 | 0.12 | 0.21 | ? | 0.37 |
| 1/2 | 0.5 | 0.75 | 0.435 | 0.31 | 0.06 | 0.75 | 0.6 | - | 0.75 | 0.15 | 0.28 | 0.81 | 0.43 |
| 9/16 | 0.56 | 0.87 | 0.47 | 0.31 | 0.07 | 0.875 | 0.65 | - | 0.83 | 0.15 | 0.3 | - | - |
| 5/8 | 0.62 | 0.93 | 0.55 | 0.37 | 0.09 | 0.937 | 0.76 | - | 0.93 | 0.18 | 0.33 | 1 | 0.55 |
| 3/4 | 0.75 | 1.25 | 0.64 | 0.43 | 0.09 | 1.062 | 0.89 | - | 1.12 | 0.18 | 0.4 | 1.12 | 0.65 |
| 7/8 | 0.87 | 1.312 | 0.75 | 0.5 | 0.1 | 1.25 | 1 | - | 1.31 | 0.18 | 0.5 | 1.31 | 0.77 |
| 1 | 1 | 1.5 | 0.84 | 0.56 | 0.1 | 1.437 | 1.062 | - | 1.5 | 0.24 | 0.59 | 1.5 | 0.88 |
| M2 | 2 | 4.6 | 1.6 | 1.2 | 0.4 | - | - | - | 4.3 | - | - | - | - |
| M2.5 | 2.5 | 5.7 | 2 | 1.6 | 0.5 | - | - | - | 5.5 | - | - | - | - |
| M3 | 3 | 6 | 2.4 | 1.8 | 0.5 | - | - | - | 6 | - | - | - | - |
| M4 | 4 | 7 | 3.2 | 2.2 | 0.7 | - | - | - | 7 | 1.2 | 3.2 | - | - |
| M5 | 5 | 8 | 4 | 2.7 | 0.8 | - | - | - | 8 | 1.4 | 4 | - | - |
| M6 | 6 | 10 | 5 | 3.2 | 1 | - | - | - | 10 | 2 | 5 | - | - |
| M8 | 8 | 13 | 6.5 | 4 | 1.25 | - | - | - | 13 | 2.5 | 6.5 | - | - |
| M10 | 10 | 17 | 8 | 5 | 1.25 | - | - | - | 17 | 2.8 | 8 | - | - |
| M12 | 12 | 19 | 10 | 6 | 1.75 | - | - | - | 19 | 3.5 | 10 | - | - |
| M14 | 14 | 22 | 11 | 7 | 2 | - | - | - | 22 | 3.5 | 11 | - | - |
| M16 | 16 | 24 | 13 | 8 | 2 | - | - | - | 24 | 4.5 | 13 | - | - |
| M18 | 18 | 27 | 15 | 9 | 2.5 | - | - | - | 27 | 4.5 | 15 | - | - |
| M20 | 20 | 30 | 16 | 10 | 2.5 | - | - | - | 30 | 4.5 | 16 | - | - |
| M22 | 22 | 32 | 18 | 11 | 2.5 | - | - | - | 32 | 5.5 | 18 | - | - |
| M24 | 24 | 36 | 19 | 12 | 3 | - | - | - | 36 | 5.5 | 19 | - | - |
| M30 | 30 | 46 | 24 | 15 | 3.5 | - | - | - | 46 | 7 | 24 | - | - |
)";

TEST(FastenerSizeColumns, TheNutColumnsHoldThePrintedTable) {
  const NutSizeTable& t = nut_size_table;
  expect_columns(parse(NUTS), {{"nut size", &t.nut_size},
                               {"hex size", &t.hex_size},
                               {"hex height", &t.hex_height},
                               {"jam height", &t.jam_height},
                               {"pitch", &t.pitch},
                               {"lock nut hex size", &t.lock_hex_size},
                               {"lock nut height", &t.lock_height},
                               {"flange thickness", &t.flange_thickness},
                               {"slotted nut hex size", &t.slotted_hex_size},
                               {"slot width", &t.slot_width},
                               {"unslotted width", &t.unslotted_width},
                               {"square size", &t.square_size},
                               {"square height", &t.square_height}});
}

// Wing and press-in nuts, then the clinch depths by code 0-3 (inch rows
// only; every other row 0).
constexpr const char* PRESS_IN_AND_WING = R"(
| #2 | - | - | - | - | 0.25 | 0.07 | 0.166 | 0.03 | 0.038 | 0.054 | 0.087 |
| #3 | 0.72 | 0.41 | 0.33 | 0.14 | 0.25 | 0.07 | 0.166 | 0.03 | 0.038 | 0.054 | 0.087 |
| #4 | 0.72 | 0.41 | 0.33 | 0.14 | 0.25 | 0.07 | 0.166 | 0.03 | 0.038 | 0.054 | 0.087 |
| #5 | 0.72 | 0.41 | 0.33 | 0.14 | - | - | - | - | - | - | - |
| #6 | 0.91 | 0.47 | 0.43 | 0.18 | 0.28 | 0.07 | 0.187 | 0.03 | 0.038 | 0.054 | 0.087 |
| #8 | 0.91 | 0.47 | 0.43 | 0.18 | 0.31 | 0.09 | 0.213 | 0.03 | 0.038 | 0.054 | 0.087 |
| #10 | 0.91 | 0.47 | 0.43 | 0.18 | 0.34 | 0.09 | 0.25 | 0.03 | 0.038 | 0.054 | 0.087 |
| #12 | 1.1 | 0.57 | 0.45 | 0.22 | 0.38 | 0.13 | 0.277 | - | 0.038 | 0.054 | 0.087 |
| 1/4 | 1.1 | 0.57 | 0.45 | 0.22 | 0.44 | 0.17 | 0.344 | - | 0.054 | 0.087 | 0.12 |
| 5/16 | 1.25 | 0.66 | 0.58 | 0.25 | 0.5 | 0.23 | 0.413 | - | 0.054 | 0.087 | 0.12 |
| 3/8 | 1.44 | 0.79 | 0.7 | 0.3 | 0.56 | 0.27 | 0.5 | - | 0.087 | 0.12 | 0.235 |
| 7/16 | 1.94 | 1 | 0.93 | 0.39 | - | - | - | - | - | - | - |
| 1/2 | 1.94 | 1 | 0.93 | 0.39 | 0.81 | 0.36 | 0.656 | - | - | 0.12 | 0.235 |
| 9/16 | 2.76 | 1.44 | 1.19 | 0.55 | - | - | - | - | - | - | - |
| 5/8 | 2.76 | 1.44 | 1.19 | 0.55 | 1 | 0.48 | 0.781 | - | - | - | 0.12 |
| 3/4 | 2.76 | 1.44 | 1.19 | 0.55 | 1.13 | 0.61 | 0.906 | - | - | - | 0.12 |
)";

TEST(FastenerSizeColumns, TheWingAndPressInNutColumnsHoldThePrintedTable) {
  const NutSizeTable& t = nut_size_table;
  expect_columns(parse(PRESS_IN_AND_WING), {{"wing width", &t.wing_width},
                                            {"wing height", &t.wing_height},
                                            {"wing nut diameter", &t.wing_nut_diameter},
                                            {"wing nut height", &t.wing_nut_height},
                                            {"press-in diameter", &t.pem_diameter},
                                            {"press-in height", &t.pem_height},
                                            {"press-in hole size", &t.pem_hole_size},
                                            {"clinch code 0", &t.clinch_depth[0]},
                                            {"clinch code 1", &t.clinch_depth[1]},
                                            {"clinch code 2", &t.clinch_depth[2]},
                                            {"clinch code 3", &t.clinch_depth[3]}});
}

}  // namespace
