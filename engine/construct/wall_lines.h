// "Multiple Parallel Lines (Wall)": walls of 2 to 5 parallel lines laid along
// a chain of points, each segment's lines trimmed against the previous
// segment's at the corner. build_wall_lines, the line command's sub-machine
// of its step 49, is declared with the construction commands.
#pragma once

#include <cstdint>

// Lines of a wall, and the pen and line font bounds of each line.
constexpr std::int32_t WALL_FEWEST_LINES = 2;
constexpr std::int32_t WALL_MOST_LINES = 5;
constexpr std::int32_t WALL_MOST_PEN = 15;
constexpr std::int32_t WALL_MOST_FONT = 11;
// The most points of one wall: the segments' ids fill IBCOM, N a segment.
constexpr std::int32_t WALL_MOST_POINTS = 5120 / WALL_MOST_LINES + 1;

// Where the wall lies against the indicated path (`wall_side`).
enum WallSide : std::int32_t {
  WALL_TO_RIGHT = 1,
  WALL_ON_CENTERLINE = 2,
  WALL_TO_LEFT = 3,
};

// The wall settings, kept from wall to wall, and the wall being drawn.
struct WallLineState {
  std::int32_t wall_line_count = 0;  // lines of a wall, 2-5; below 1 no wall defined yet
  std::int32_t wall_line_attributes[WALL_MOST_LINES][2] = {};  // pen 1-15 and line font 1-11 of lines 1-5
  float wall_offsets[WALL_MOST_LINES] = {};  // offset of lines 2-5 from line 1 ([0] is line 1's own, 0)
  std::int32_t wall_side = WALL_TO_RIGHT;  // WallSide of the wall being drawn
  std::int32_t wall_segment_count = 0;  // points given so far
  float points[WALL_MOST_POINTS][3] = {};  // the points given (work view)
  std::int32_t option = 0;  // the drafting_kind of the segment option last chosen (5, 8, 9, 10)
  std::int32_t closing = 0;  // 1 while the wall is being closed
  std::int32_t pick_out = 0;  // 1 while a point pick of "Choose Points" is out
  // The definition being keyed: count and settings until the last line is in.
  std::int32_t keyed_count = 0;  // lines being defined
  std::int32_t keyed_line = 1;  // the line whose attributes are asked (1-5)
  std::int32_t keyed_attributes[WALL_MOST_LINES][2] = {};  // pens and fonts being keyed
  float keyed_offsets[WALL_MOST_LINES] = {};  // offsets being keyed
  std::int32_t saved_pen = 0;  // ADCOM.current_pen before a segment's lines were made
  std::int32_t saved_font = 0;  // CMDSTA.line_font before a segment's lines were made
};
extern WallLineState wall_lines;

// ---- Rules (touch no shared words) ----

// The settings a drawing starts from: 2 lines, every pen and font 1, and the
// offsets 0.1, 0.2, 0.4, 0.5 in an inch drawing (`metric_units` 2), else
// 2.5, 5.0, 10.0, 12.5.
void default_wall_settings(std::int32_t metric_units, WallLineState& w);

// The lines of a wall segment from p to q (work view): line 1 on the path
// (for a wall on its centreline of more than one line, moved left by half
// the last line's offset), line k moved by its offset to the right of line 1
// (to the left for a wall to the left). out[k] holds line k + 1: start x, y,
// z, end x, y, z. `count` is held to 2-5.
void wall_segment_lines(const float p[3], const float q[3], std::int32_t side, std::int32_t count,
                        const float offsets[WALL_MOST_LINES], float out[WALL_MOST_LINES][6]);
