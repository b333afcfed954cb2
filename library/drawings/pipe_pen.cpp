// The pipe fitting drawings' pen.
#include "library/drawings/pipe_pen.h"

#include <algorithm>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/exec/block_ibcom.h"
#include "engine/geom/view_mapping.h"
#include "engine/select/entity_words.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "library/block_delcom.h"
#include "library/core/library_modals.h"
#include "library/core/part_entities.h"
#include "library/core/thread_drawing.h"
#include "library/drawings/part_drawing.h"

PipeEnd::PipeEnd(std::int32_t row) : PipeSizeRow(pipe_size_table(row)), r(B / 2.0f), c(B * 0.1f * 0.5f) {}

PipePen::PipePen(std::int32_t& n, bool mirrored) : n_(n), s_(mirrored ? -1.0f : 1.0f) {}

float PipePen::x(float dx) const { return part_x() + s_ * dx; }
float PipePen::y(float dy) const { return part_y() + dy; }

void PipePen::line(float x1, float y1, float x2, float y2) { add_part_line(n_, x(x1), y(y1), x(x2), y(y2)); }

void PipePen::raw_line(float x1, float y1, float x2, float y2) { add_part_line(n_, x1, y1, x2, y2); }

void PipePen::arc(float cx, float cy, float r, float a0, float a1) {
  if (mirrored()) {
    const float b0 = 180.0f - a1, b1 = 180.0f - a0;
    a0 = b0 < 0.0f ? b0 + 360.0f : b0;
    a1 = b0 < 0.0f ? b1 + 360.0f : b1;
  }
  add_part_arc_degrees(n_, x(cx), y(cy), r, a0, a1);
}

void PipePen::circle(float r) { add_part_circle(n_, part_x(), part_y(), r); }

void PipePen::pair_of_verticals(float dx, float y1, float y2) {
  line(-dx, y1, -dx, y2);
  line(dx, y1, dx, y2);
}

std::int32_t PipePen::tap_hole(float D, float p, float depth, float shift) {
  const std::int32_t before = n_;
  draw_pipe_tap_hole(n_, D, p, depth, shift);
  return before;
}

std::int32_t PipePen::thread(float D, float p, float length, float shift, float end, float hidden) {
  const std::int32_t before = n_;
  draw_pipe_thread(n_, D, p, length, shift, end, hidden);
  return before;
}

void PipePen::turn(std::int32_t after, float degrees, float px, float py) {
  float& ox = CONREAL.real_params[0];
  float& oy = CONREAL.real_params[1];
  const float kept_x = ox, kept_y = oy;
  const float cx = x(px), cy = y(py);
  ox = cx;
  oy = cy;
  const float angle_scale[2] = {s_ * degrees, 1.0f};
  for (std::int32_t k = after + 1; k <= n_; ++k) rotate_part_entity(k, angle_scale);
  ox = kept_x;
  oy = kept_y;
}

void PipePen::move(std::int32_t after, float dx, float dy) {
  const float angle_scale[2] = {0.0f, 1.0f};
  const float vector[3] = {s_ * dx, dy, 0.0f};
  for (std::int32_t k = after + 1; k <= n_; ++k) transform_part_entity(k, angle_scale, vector);
}

void PipePen::wall(float ax, float ay, float bx, float by, float r, float qx, float qy) {
  const float line_and_circle[8] = {x(ax), y(ay), x(bx), y(by), part_x(), part_y(), r, 0.0f};
  std::copy(line_and_circle, line_and_circle + 8, DELCOM.work);
  const float near[2] = {x(qx), y(qy)};
  float at[2] = {0, 0};
  intersect_with_part_curve(near, PART_LINE_AND_CIRCLE, at);
  add_part_line(n_, x(ax), y(ay), at[0], at[1]);
}

void PipePen::set_arc_angle(std::int32_t position, bool end, float degrees) {
  if (position < 1 || position > n_) return;
  const std::int32_t id = IBCOM.words[position - 1];
  eu04(id);
  std::vector<float> words = current_entity_reals();
  if (words.size() < 6) return;
  // Mirrored, an arc's end becomes its start at 180 - the angle.
  if (mirrored()) {
    end = !end;
    degrees = 180.0f - degrees;
  }
  while (degrees < 0.0f) degrees += 360.0f;
  words[end ? 1 : 0] = radians(degrees);
  std::int32_t status = 0;
  eu11a(id, 0, nullptr, static_cast<std::int32_t>(words.size()), words.data(), status);
}

void pipe_thread_circles(PipePen& pen, const PipeEnd& k) {
  use_body_line_attrs();
  pen.circle(k.D / 2.0f - k.p);
  use_light_dash_line_attrs();
  pen.circle(k.D / 2.0f);
}

void pipe_end_top_view(DrawnPart& d, PipePen& pen, const PipeEnd& k, float inset) {
  if (add_top_centre_lines(d.n, 0.75f * k.D, 0.75f * k.D)) d.m = 2;
  use_body_line_attrs();
  pen.circle(k.D / 2.0f);
  use_light_dash_line_attrs();
  pen.circle(k.D / 2.0f - inset);
}
