// The nut drawings' shared frame and the hex and hex jam nuts, and the
// entry that hands each kind to its drawing.
//
// Sections: the frame; hex and jam nuts; the entry.
#include "library/drawings/nut_drawings.h"

#include "engine/construct/block_conreal.h"
#include "library/core/library_modals.h"
#include "library/core/part_entities.h"
#include "library/core/part_outlines.h"
#include "library/core/thread_drawing.h"
#include "library/drawings/nut_frame.h"

namespace nut_frame {

// ---- The frame ----------------------------------------------------------------------

void add_hex_body_lines(std::int32_t& n, float A, float h) {
  const float x = part_x(), y = part_y(), c = corner_drop(A), f = 0.375f * A;
  add_part_line(n, x - f, y, x + f, y);
  for (const float e : {-A / 2.0f, -A / 4.0f, A / 4.0f, A / 2.0f}) add_part_line(n, x + e, y + c, x + e, y + h - c);
  add_part_line(n, x - f, y + h, x + f, y + h);
}

void add_hex_top_arcs(std::int32_t& n, float A, float h) {
  const float x = part_x(), y = part_y(), f = 0.375f * A;
  add_part_arc_degrees(n, x - f, y + h - A / 4.0f, A / 4.0f, 60.0f, 120.0f);
  add_part_arc_degrees(n, x, y + h - A, A, 75.52f, 104.48f);
  add_part_arc_degrees(n, x + f, y + h - A / 4.0f, A / 4.0f, 60.0f, 120.0f);
}

void add_hex_bearing_arcs(std::int32_t& n, float A) {
  const float x = part_x(), y = part_y(), f = 0.375f * A;
  add_part_arc_degrees(n, x - f, y + A / 4.0f, A / 4.0f, 240.0f, 300.0f);
  add_part_arc_degrees(n, x, y + A, A, 255.52f, 284.48f);
  add_part_arc_degrees(n, x + f, y + A / 4.0f, A / 4.0f, 240.0f, 300.0f);
}

void add_thread_circles(std::int32_t& n, float D, float P, ClassSetter outer, ClassSetter inner) {
  outer();
  add_part_circle(n, part_x(), part_y(), D / 2.0f);
  inner();
  add_part_circle(n, part_x(), part_y(), D / 2.0f - P);
}

void add_hex_top_view(DrawnPart& d, float A, float D, float P, ClassSetter inner) {
  if (add_top_centre_lines(d.n, 0.75f * A, 0.75f * A)) d.m = 2;
  use_head_line_attrs();
  draw_part_hexagon(d.n, A);
  add_part_circle(d.n, part_x(), part_y(), 0.866f * A / 2.0f);
  add_thread_circles(d.n, D, P, use_light_dash_line_attrs, inner);
}

void add_nut_hole(std::int32_t& n, float D, float P, float depth, float start) {
  float p = P;
  draw_tapped_hole(n, D, p, depth, start);
}

}  // namespace nut_frame

namespace {

using namespace nut_frame;

// ---- Hex and jam nuts -------------------------------------------------------------

// The hex nut, and the jam nut, which is the same drawing with its own
// height.
void hex_nut(DrawnPart& d, std::int32_t view, const float* r) {
  const float D = r[0], F = r[1], H = r[2], P = r[3];
  const float A = across_corners(F), y = part_y();
  std::int32_t& n = d.n;
  if (view != 2) {
    add_hex_top_view(d, A, D, P, use_head_line_attrs);
    return;
  }
  use_head_line_attrs();
  add_hex_body_lines(n, A, H);
  add_side_centre_line(n, y + H + P, y - P);
  use_head_line_attrs();
  add_hex_top_arcs(n, A, H);
  add_hex_bearing_arcs(n, A);
  add_nut_hole(n, D, P, H, 0.0f);
  d.offset_y = H;
}

}  // namespace

// ---- The entry ----------------------------------------------------------------------

bool slotted_nut_slot_fits(float nut_size, float pitch, float slot_width) {
  return slot_width / 2.0f < nut_size / 2.0f - pitch;
}

DrawnPart store_nut(NutKind kind, std::int32_t view, std::span<const float, NUT_RECORD_SIZE> record) {
  DrawnPart d;
  const float* r = record.data();
  switch (kind) {
    case NutKind::HEX:
    case NutKind::JAM: hex_nut(d, view, r); break;
    case NutKind::ELASTIC_LOCK: elastic_lock_nut(d, view, r); break;
    case NutKind::FLANGE: flange_nut(d, view, r); break;
    case NutKind::SLOTTED_HEX: slotted_hex_nut(d, view, r); break;
    case NutKind::ACORN: acorn_nut(d, view, r); break;
    case NutKind::WING: wing_nut(d, view, r); break;
    case NutKind::SQUARE: square_nut(d, view, r); break;
    case NutKind::PRESS_IN: press_in_nut(d, view, r); break;
  }
  return d;
}

void draw_nut(NutKind kind, std::int32_t view, std::span<const float, NUT_RECORD_SIZE> record) {
  hand_over_part(store_nut(kind, view, record));
}
