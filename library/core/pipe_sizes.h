// The low-pressure pipe fitting sizes: one row per nominal size, 1/16 to 6
// inch, with the pipe, thread, body and plug-head dimensions every pipe
// fitting reads, and the rule that turns a typed size into its row.
//
// Rows are numbered 1-17: row 1 stands for the "Specify" entry of the size
// lists and is zero throughout; rows 2-17 are 1/16, 1/8, 1/4, 3/8, 1/2,
// 3/4, 1, 1 1/4, 1 1/2, 2, 2 1/2, 3, 3 1/2, 4, 5 and 6 inch. A cell of 0
// means that the dimension does not exist in that size. All in inches.
#pragma once

#include <cstdint>

#include "library/core/fastener_sizes.h"

inline constexpr std::int32_t PIPE_ROWS = 17;

// One row of pipe_size_table.
struct PipeSizeRow {
  float N;  // nominal size
  float D;  // outside diameter of the pipe (major diameter of the thread at its large end)
  float w;  // wall thickness of the pipe
  float Le;  // length of a male thread
  float e;  // engagement: end face to where the mating part's end sits
  float p;  // thread pitch as drawn; also the thread depth of the top views
  float B;  // outside diameter of a female end's band
  float t;  // width of that band; also the height of a bushing's hexagon
  float A;  // centre to end of a 90 degree elbow and of a tee
  float A45;  // centre to end of a 45 degree elbow
  float Lc;  // overall length of a coupling
  float Lr;  // overall length of a reducer (row of its larger end)
  float H;  // overall height of a cap
  float X;  // width across corners of a bushing's hexagon (row of its larger end)
  float Sh;  // head size across flats of a square-head plug
  float Sr;  // recess size across flats of a square-recessed plug
  float Hr;  // recess size across flats of a hex-recessed plug
};

// pipe_size_table at `row` (1-17); the zero row for any other row.
const PipeSizeRow& pipe_size_table(std::int32_t row);

// pipe_size_row: the row of a typed size, 0 when no size matches; exactly
// 0 gives row 1. A size matches within 0.01 of its nominal value (of 0.06
// for 1/16, 0.12 for 1/8), bounds included. Touches no shared words.
std::int32_t pipe_size_row(float size);

// The thread lengths Le by row in the library's 50-row column layout, as
// the nipple dialog takes them.
const SizeColumn& pipe_thread_length_column();
