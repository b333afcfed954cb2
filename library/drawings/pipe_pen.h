// The pen the pipe fitting drawings share: lines, arcs and circles given
// relative to the part origin, optionally mirrored in the line x = x0 (an
// elbow's end 2, a tee's branch to the right, a reducer's right side), the
// two pipe thread services, turns and moves of what a call added, the
// wall of a top view cut at the body circle, and the circles of an end seen
// from above.
#pragma once

#include <cstdint>

#include "library/core/pipe_sizes.h"

struct DrawnPart;

// The dimensions of one fitting end, with the band's half width r = B/2
// and fillet size c = 0.05 B.
struct PipeEnd : PipeSizeRow {
  float r, c;
  explicit PipeEnd(std::int32_t row);
};

class PipePen {
 public:
  // `mirrored`: every x offset d becomes -d, an arc from a to b degrees one
  // from 180 - b to 180 - a, turns and x moves change sign.
  explicit PipePen(std::int32_t& n, bool mirrored = false);

  float x(float dx) const;  // x0 + dx, mirrored
  float y(float dy) const;  // y0 + dy

  void line(float x1, float y1, float x2, float y2);
  void raw_line(float x1, float y1, float x2, float y2);  // work-view coordinates, not mirrored
  void arc(float cx, float cy, float r, float a0, float a1);
  void circle(float r);  // about the origin
  // The lines x = -dx and x = +dx (in this order) from y1 to y2.
  void pair_of_verticals(float dx, float y1, float y2);
  // draw_pipe_tap_hole and draw_pipe_thread with copies of D and p; each
  // returns the part-list count before the call.
  std::int32_t tap_hole(float D, float p, float depth, float shift);
  std::int32_t thread(float D, float p, float length, float shift, float end, float hidden);
  // The entities after part-list position `after` turned by `degrees` about
  // (x(px), y(py)), then moved by (dx, dy).
  void turn(std::int32_t after, float degrees, float px, float py);
  void move(std::int32_t after, float dx, float dy);
  // A top view's wall: the line from (ax, ay) towards (bx, by) to its
  // meeting with the circle of radius r about the origin nearest (qx, qy).
  void wall(float ax, float ay, float bx, float by, float r, float qx, float qy);
  // Rewrites one angle (degrees, as unmirrored) of the arc at part-list
  // position `position`: its start (`end` false) or its end.
  void set_arc_angle(std::int32_t position, bool end, float degrees);

  std::int32_t count() const { return n_; }
  bool mirrored() const { return s_ < 0; }

 private:
  std::int32_t& n_;
  float s_;
};

// The thread circles seen into end `k`: the minor diameter in the body
// class, the major in the light dash class.
void pipe_thread_circles(PipePen& pen, const PipeEnd& k);

// The top view of a straight end `k`: its centre lines 0.75 D each side
// (d.m = 2 when drawn), the outside circle in the body class and the circle
// `inset` inside it in the light dash class.
void pipe_end_top_view(DrawnPart& d, PipePen& pen, const PipeEnd& k, float inset);
