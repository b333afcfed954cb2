// What the library's part drawings share: arcs in degrees, centre lines
// and the hand-over.
#include "library/drawings/part_drawing.h"

#include "engine/construct/block_conreal.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_modals.h"
#include "library/core/part_entities.h"
#include "library/core/part_placement.h"

float part_x() { return CONREAL.real_params[0]; }
float part_y() { return CONREAL.real_params[1]; }

float radians(float degrees) { return degrees * CMDSTA.deg_to_rad; }

void add_part_arc_degrees(std::int32_t& n, float cx, float cy, float r, float a0, float a1) {
  add_part_arc(n, cx, cy, r, radians(a0), radians(a1));
}

void add_part_circle(std::int32_t& n, float cx, float cy, float r) { add_part_arc_degrees(n, cx, cy, r, 0.0f, 360.0f); }

bool centre_lines_wanted() { return DELCOM.no_centre_lines == 0; }

bool add_top_centre_lines(std::int32_t& n, float kx, float ky) {
  if (!centre_lines_wanted()) return false;
  const float x = part_x(), y = part_y();
  use_centerline_attrs();
  add_part_line(n, x - kx, y, x + kx, y);
  use_centerline_attrs();
  add_part_line(n, x, y - ky, x, y + ky);
  return true;
}

void add_side_centre_line(std::int32_t& n, float y_from, float y_to) {
  if (!centre_lines_wanted()) return;
  use_centerline_attrs();
  add_part_line(n, part_x(), y_from, part_x(), y_to);
}

void hand_over_part(DrawnPart part) {
  DELCOM.place_angle = DELCOM.angle;
  DELCOM.part_scale = 1.0f;
  DELCOM.default_offset_x = part.offset_x;
  DELCOM.default_offset_y = part.offset_y;
  finish_part_placement(part.n, part.m);
  show_finished_part();
}
