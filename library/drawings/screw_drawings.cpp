// The machine screw drawings: round, flat, pan and fillister heads.
//
// Sections: shared pieces; round head; flat head; pan head; fillister head;
// the entry.
#include "library/drawings/screw_drawings.h"

#include <cmath>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/exec/block_ibcom.h"
#include "engine/geom/view_mapping.h"
#include "engine/select/entity_words.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_modals.h"
#include "library/core/part_entities.h"
#include "library/core/part_outlines.h"
#include "library/core/thread_drawing.h"

namespace {

// ---- Shared pieces --------------------------------------------------------------

// The fixed sizes of a drive slot, in row units: its half width, the half
// width between the round head's walls, and the depths in the flat, round,
// pan and fillister heads.
struct SlotSizes {
  float half, wall, flat_depth, depth, round_depth;
};
SlotSizes slot_sizes() {
  const float u = slot_unit(SYSMOD.library_metric);
  return {0.03f * u, 0.0288f * u, 0.045f * u, 0.06f * u, 0.09f * u};
}

bool cross_recess() { return SYSMOD.library_head_slot == 1; }

// A copy of the pitch for the shank, which may halve it.
void add_shank(std::int32_t& n, float D, float P, float Lt, float yoff) {
  float p = P;
  draw_threaded_shank(n, D, p, Lt, yoff);
}

// The first four lines of a side-view cross recess (from part-list position
// `first`) cut back to the curved crown at position `crown`: each line's
// first end moves to where the line meets the crown, the meeting nearest
// (x0 + 0.4 A, y0 + A/2). The lines keep their ids.
void cut_recess_to_crown(std::int32_t first, std::int32_t crown, float A) {
  const float near[2] = {part_x() + 0.4f * A, part_y() + A / 2.0f};
  for (std::int32_t k = 0; k < 4; ++k) {
    const std::int32_t position = first + k;
    const std::int32_t pair[2] = {position, crown};
    float at[2] = {0, 0};
    intersect_part_entities(pair, near, at);
    const std::int32_t id = IBCOM.words[position - 1];
    eu04(id);
    std::vector<float> words = current_entity_reals();
    if (words.size() < 8) continue;
    const float work_point[3] = {at[0], at[1], CONREAL.real_params[2]};
    map15(work_point, words.data() + 2);
    std::int32_t status = 0;
    eu11a(id, 0, nullptr, 8, words.data(), status);
  }
}

// The side-view cross recess hanging from y0 + top, in the light dash
// class; cut back to the crown at `crown` (0: a flat top).
void add_side_recess(std::int32_t& n, float driver, float top, std::int32_t crown, float A) {
  use_light_dash_line_attrs();
  const std::int32_t before = n;
  draw_screw_recess_top_view(n, 2, driver, top);
  if (crown > 0 && n - before >= 4) cut_recess_to_crown(before + 1, crown, A);
}

// A slot seen from the side: its bottom `depth` below yt between x0 -+ the
// half width, and its walls at x0 -+ `wall` from yt down to the bottom.
void add_side_slot(std::int32_t& n, float yt, float depth, float wall) {
  const SlotSizes s = slot_sizes();
  const float x = part_x();
  add_part_line(n, x - s.half, yt - depth, x + s.half, yt - depth);
  add_part_line(n, x - wall, yt, x - wall, yt - depth);
  add_part_line(n, x + wall, yt, x + wall, yt - depth);
}

// A top face at y from x0 - w to x0 + w, broken over a slot.
void add_top_face(std::int32_t& n, float w, float y) {
  const float x = part_x();
  if (cross_recess()) {
    add_part_line(n, x - w, y, x + w, y);
    return;
  }
  const float h = slot_sizes().half;
  add_part_line(n, x - w, y, x - h, y);
  add_part_line(n, x + w, y, x + h, y);
}

// The two slot edges of a top view across the head from x0 - w to x0 + w.
void add_top_slot_edges(std::int32_t& n, float w) {
  const float x = part_x(), y = part_y(), h = slot_sizes().half;
  add_part_line(n, x - w, y + h, x + w, y + h);
  add_part_line(n, x - w, y - h, x + w, y - h);
}

// The top view of a head with a plain round outline of `radius`: centre
// lines of half-length W (d.m 2 when drawn), then the cross recess or the
// slot's two edges across the head, then the outline.
void add_round_top_view(DrawnPart& d, float W, float driver, float radius) {
  if (add_top_centre_lines(d.n, W, W)) d.m = 2;
  use_head_line_attrs();
  if (cross_recess())
    draw_screw_recess_top_view(d.n, 1, driver, 0.0f);
  else
    add_top_slot_edges(d.n, radius);
  add_part_circle(d.n, part_x(), part_y(), radius);
}

// ---- Round head -------------------------------------------------------------------

void round_head(DrawnPart& d, std::int32_t view, std::span<const float> r) {
  const float D = r[0], A = r[1], P = r[2], Lt = r[3], driver = r[4];
  const float x = part_x(), y = part_y(), L = DELCOM.length;
  const SlotSizes slot = slot_sizes();
  std::int32_t& n = d.n;
  if (view != 2) {
    const float W = 1.2f * (D + 0.03f);
    if (add_top_centre_lines(n, W, W)) d.m = 2;
    use_head_line_attrs();
    if (cross_recess()) {
      draw_screw_recess_top_view(n, 1, driver, 0.0f);
    } else {
      const float e = 0.4f * A, h = slot.half;
      add_top_slot_edges(n, e);
      add_part_line(n, x - e, y - h, x - e, y + h);
      add_part_line(n, x + e, y - h, x + e, y + h);
    }
    add_part_circle(n, x, y, A / 2.0f);
    return;
  }
  const float yc = y - 0.08f * A, yt = y + A / 2.0f - 0.08f * A;
  use_head_line_attrs();
  add_part_line(n, x - A / 2.0f, y, x + A / 2.0f, y);
  add_side_centre_line(n, y + 0.75f * A, y - L - D / 2.0f);
  use_head_line_attrs();
  if (cross_recess()) {
    add_part_arc_degrees(n, x, yc, A / 2.0f, 10.0f, 170.0f);
    add_side_recess(n, driver, A / 2.0f - 0.08f * A, n, A);
  } else {
    const float s = std::asin(slot.half / (A / 2.0f)) / CMDSTA.deg_to_rad;
    add_part_arc_degrees(n, x, yc, A / 2.0f, 10.0f, 90.0f - s);
    add_part_arc_degrees(n, x, yc, A / 2.0f, 90.0f + s, 170.0f);
    use_head_line_attrs();
    add_side_slot(n, yt, slot.round_depth, slot.wall);
  }
  add_shank(n, D, P, Lt, 0.0f);
  d.offset_y = P - L;
}

// ---- Flat head --------------------------------------------------------------------

void flat_head(DrawnPart& d, std::int32_t view, std::span<const float> r) {
  const float D = r[0], A = r[1], P = r[2], Lt = r[3], driver = r[4];
  const float x = part_x(), y = part_y(), L = DELCOM.length;
  const SlotSizes slot = slot_sizes();
  std::int32_t& n = d.n;
  if (view != 2) {
    if (add_top_centre_lines(n, 0.75f * A, 0.75f * A)) d.m = 2;
    use_head_line_attrs();
    if (cross_recess()) {
      draw_screw_recess_top_view(n, 1, driver, 0.0f);
      add_part_circle(n, x, y, A / 2.0f);
      return;
    }
    const float e = 0.45f * A, h = slot.half;
    add_top_slot_edges(n, A / 2.0f);
    add_part_line(n, x - e, y + h, x - e, y - h);
    add_part_line(n, x + e, y + h, x + e, y - h);
    const float s = std::asin(h / (A / 2.0f)) / CMDSTA.deg_to_rad;
    add_part_arc_degrees(n, x, y, A / 2.0f, s, 180.0f - s);
    add_part_arc_degrees(n, x, y, A / 2.0f, 180.0f + s, 360.0f - s);
    return;
  }
  // The head is countersunk: its top face lies at y0 and the length
  // includes it, so the shank is drawn over the length less the head.
  const float h = 0.86f * (A / 2.0f - D / 2.0f);
  use_head_line_attrs();
  if (cross_recess()) {
    add_part_line(n, x - A / 2.0f, y, x + A / 2.0f, y);
    add_side_recess(n, driver, 0.0f, 0, A);
  } else {
    add_top_face(n, A / 2.0f, y);
    add_side_slot(n, y, slot.flat_depth, slot.half);
  }
  use_head_line_attrs();
  add_part_line(n, x - A / 2.0f, y, x - D / 2.0f, y - h);
  add_part_line(n, x + A / 2.0f, y, x + D / 2.0f, y - h);
  add_part_line(n, x - D / 2.0f, y - h, x + D / 2.0f, y - h);
  add_side_centre_line(n, y - L - D / 2.0f, y + D / 2.0f);
  DELCOM.length = L - h;
  add_shank(n, D, P, Lt, -h);
  DELCOM.length = L;
  d.offset_y = P - L + h;
}

// ---- Pan head ---------------------------------------------------------------------

void pan_head(DrawnPart& d, std::int32_t view, std::span<const float> r) {
  const float D = r[0], H = r[1], P = r[2], Lt = r[3], driver = r[4];
  const float x = part_x(), y = part_y(), L = DELCOM.length;
  const SlotSizes slot = slot_sizes();
  std::int32_t& n = d.n;
  if (view != 2) {
    add_round_top_view(d, 1.2f * D, driver, D);
    return;
  }
  const float w = 0.66f * D, k = 0.33f * D;
  use_head_line_attrs();
  add_part_line(n, x - D, y, x + D, y);
  add_top_face(n, w, y + H);
  if (cross_recess()) add_side_recess(n, driver, H, 0, 0.0f);
  use_head_line_attrs();
  add_part_arc_degrees(n, x - w, y + H - k, k, 90.0f, 180.0f);
  add_part_arc_degrees(n, x + w, y + H - k, k, 0.0f, 90.0f);
  add_part_line(n, x - D, y, x - D, y + H - k);
  add_part_line(n, x + D, y, x + D, y + H - k);
  if (!cross_recess()) add_side_slot(n, y + H, slot.depth, slot.half);
  add_side_centre_line(n, y + H + D / 2.0f, y - L - D / 2.0f);
  add_shank(n, D, P, Lt, 0.0f);
  d.offset_y = P - L;
}

// ---- Fillister head ---------------------------------------------------------------

void fillister_head(DrawnPart& d, std::int32_t view, std::span<const float> r) {
  const float D = r[0], A = r[1], H = r[2], P = r[3], Lt = r[4], driver = r[5];
  const float x = part_x(), y = part_y(), L = DELCOM.length;
  const SlotSizes slot = slot_sizes();
  std::int32_t& n = d.n;
  if (view != 2) {
    add_round_top_view(d, 0.75f * A, driver, A / 2.0f);
    return;
  }
  // The crown, of radius A about yc, meets the sides at 60 and 120 degrees
  // and tops the head at y0 + H.
  const float yc = y + H - A, side_top = yc + 0.866f * A;
  use_head_line_attrs();
  add_part_line(n, x - A / 2.0f, y, x + A / 2.0f, y);
  add_part_line(n, x - A / 2.0f, y, x - A / 2.0f, side_top);
  add_part_line(n, x + A / 2.0f, y, x + A / 2.0f, side_top);
  if (cross_recess()) {
    add_part_arc_degrees(n, x, yc, A, 60.0f, 120.0f);
    add_side_recess(n, driver, H, n, A);
  } else {
    const float s = std::asin(slot.half / A) / CMDSTA.deg_to_rad;
    add_part_arc_degrees(n, x, yc, A, 60.0f, 90.0f - s);
    add_part_arc_degrees(n, x, yc, A, 90.0f + s, 120.0f);
    add_side_slot(n, y + H, slot.depth, slot.half);
  }
  add_side_centre_line(n, y + H + D / 2.0f, y - L - D / 2.0f);
  add_shank(n, D, P, Lt, 0.0f);
  d.offset_y = P - L;
}

}  // namespace

// ---- The entry ----------------------------------------------------------------------

float slot_unit(std::int32_t metric) { return metric == 1 ? 25.4f : 1.0f; }

float smallest_slotted_head(ScrewHead head, std::int32_t metric) {
  const float half = 0.03f * slot_unit(metric);
  switch (head) {
    case ScrewHead::ROUND:
    case ScrewHead::FLAT: return 2.0f * half;
    case ScrewHead::FILLISTER: return half;
    case ScrewHead::PAN: break;
  }
  return 0.0f;
}

DrawnPart store_screw(ScrewHead head, std::int32_t view, std::span<const float> record) {
  DrawnPart d;
  if (record.size() < screw_record_size(head)) return d;
  switch (head) {
    case ScrewHead::ROUND: round_head(d, view, record); break;
    case ScrewHead::FLAT: flat_head(d, view, record); break;
    case ScrewHead::PAN: pan_head(d, view, record); break;
    case ScrewHead::FILLISTER: fillister_head(d, view, record); break;
  }
  return d;
}

void draw_screw(ScrewHead head, std::int32_t view, std::span<const float> record) {
  hand_over_part(store_screw(head, view, record));
}
