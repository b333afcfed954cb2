// Crosshatch strokes (display pass 'w', type 39): the material's line fonts
// and runs over the stored hatch segments, and the solid fill.
//
// Sections: the material table and the line tracker; hatch lines; solid fill.
#include "engine/display/crosshatch_strokes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/display/arc_strokes.h"
#include "engine/display/block_dspscr.h"
#include "engine/display/block_dspsta.h"
#include "engine/display/device_codes.h"
#include "engine/display/drafting_strokes.h"
#include "engine/display/line_strokes.h"
#include "engine/display/output_devices.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/display/stroke_routines.h"
#include "engine/drafting/crosshatch_builder.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/segment_intersections.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"

// ---- The material table and the line tracker --------------------------------------------

HatchStyle hatch_style(std::int32_t material) {
  HatchStyle s;
  switch (material) {
    case 1: s.runs[0] = 2, s.runs[1] = 1; break;
    case 2: s.fonts[1] = 1; break;
    case 3: s.runs[0] = 4, s.runs[1] = 2; break;
    case 4: s.fonts[1] = 3, s.halve_units = true; break;
    case 5: s.fonts[0] = s.fonts[1] = 3, s.halve_units = true; break;
    case 7: s.crossing_font = true; break;
    default: break;
  }
  return s;
}

namespace {

constexpr float PI = 3.14159265f;

float segment_angle(const float a[2], const float b[2]) {
  float t = std::atan2(b[1] - a[1], b[0] - a[0]);
  if (t < 0) t += 2 * PI;
  if (t > PI) t -= PI;
  return t;
}

}  // namespace

void HatchLineTracker::start_line(bool toggle_font) {
  if (toggle_font) selector_ = 1 - selector_;
  ++counter_;
  if (counter_ >= style_.runs[run_]) {
    // Runs of length 0 are skipped.
    const std::int32_t other = 1 - run_;
    if (style_.runs[other] > 0) run_ = other;
    counter_ = 0;
  }
}

HatchLineTracker::Stroke HatchLineTracker::next(const float start[2], const float end[2]) {
  const float segs[8] = {start[0], start[1], end[0], end[1], 0, 0, 1, 0};
  float p[2] = {0, 0}, t1 = 0, t2 = 0;
  std::int32_t code = 0;
  intersect_segments_2d(segs, p, code, t1, t2);
  const float intercept = code != 0 ? p[0] : intercept_;
  if (first_) {
    first_ = false;
    first_angle_ = segment_angle(start, end);
  } else if (style_.crossing_font && !crossed_ && std::fabs(segment_angle(start, end) - first_angle_) > 1.25f &&
             std::fabs(segment_angle(start, end) - first_angle_) <= 1.7f) {
    // The first line of the crossing set: font 1 from here on, a new drawn
    // run, the font selector kept.
    crossed_ = true;
    style_.fonts[0] = style_.fonts[1] = 1;
    run_ = 0;
    counter_ = 0;
  } else if (std::fabs(intercept - intercept_) > tolerance_) {
    start_line(true);
  }
  intercept_ = intercept;
  return {run_ == 0, style_.fonts[selector_]};
}

// ---- Hatch lines ----------------------------------------------------------------------------

namespace {

float real_at(std::int32_t k) { return page_real(REAL_KIND, ENTHDR.real_offset + k); }
std::int32_t int_at(std::int32_t k) { return page_int(INT_KIND, ENTHDR.int_offset + k); }

// The entity's list of record ids (integer words 1 to n).
std::vector<std::int32_t> record_ids() {
  const std::int32_t n = std::clamp(ENTHDR.int_count > 0 ? int_at(0) : 0, 0, std::max(ENTHDR.int_count - 1, 0));
  std::vector<std::int32_t> ids;
  for (std::int32_t k = 1; k <= n; ++k) ids.push_back(int_at(k));
  return ids;
}

void blank_crosshatch(std::int32_t id) {
  eu02(id);
  ENTHDR.flag_22 = 1;
  eu03(id);
}

// The points of a record (integer word 1 its point count, reals from word 1),
// after the record has taken the crosshatch's colour and weight. False when
// the record's slot is empty.
bool record_points(std::int32_t record, std::int32_t colour, std::int32_t weight, std::vector<float>& points) {
  std::int32_t empty = 0;
  is_header_slot_empty(record, empty);
  if (empty != 0) return false;
  fetch_entity_locate_data(record);
  if (ENTHDR.colour != colour || ENTHDR.weight != weight) {
    ENTHDR.colour = colour;
    ENTHDR.weight = weight;
    eu03(record);
  }
  const std::int32_t m = ENTHDR.int_count > 1 ? int_at(1) : 0;
  const std::int32_t k = std::clamp(m, 0, std::max((ENTHDR.real_count - 1) / 2, 0));
  points.clear();
  for (std::int32_t j = 0; j < 2 * k; ++j) points.push_back(real_at(1 + j));
  return true;
}

// Keeps CMDSTA.units_scale as it was on every way out.
struct UnitsScaleGuard {
  float kept = CMDSTA.units_scale;
  ~UnitsScaleGuard() { CMDSTA.units_scale = kept; }
};

// Whether the box (x min, y min, x max, y max at depth 0) lies wholly beyond
// one edge of the window being drawn: on the screen the pixel box, on a
// device the plot window (CONREAL words 30-31 and 34-35) after the plot
// transform of words 7-18.
bool box_beyond_window(const float box[4]) {
  float a[2], b[2];
  float window[4];
  if (CMDSTA.output_target == 2) {
    const float* m = CONREAL.real_params + 6;
    const float p[3] = {box[0], box[1], 0}, q[3] = {box[2], box[3], 0};
    float pa[3], qb[3];
    gm15(p, m, pa);
    gm15(q, m, qb);
    a[0] = pa[0], a[1] = pa[1], b[0] = qb[0], b[1] = qb[1];
    window[0] = CONREAL.real_params[29], window[1] = CONREAL.real_params[30];
    window[2] = CONREAL.real_params[33], window[3] = CONREAL.real_params[34];
  } else {
    const float p[3] = {box[0], box[1], 0}, q[3] = {box[2], box[3], 0};
    entity_pixel(p, a);
    entity_pixel(q, b);
    std::copy(VIEWST.pixel_box, VIEWST.pixel_box + 4, window);
  }
  return (a[0] < window[0] && b[0] < window[0]) || (a[1] < window[1] && b[1] < window[1]) ||
         (a[0] > window[2] && b[0] > window[2]) || (a[1] > window[3] && b[1] > window[3]);
}

}  // namespace

void draw_type39_entity(std::int32_t& id) {
  if (ENTHDR.int_count < 1 || int_at(0) <= 0) {
    blank_crosshatch(id);
    return;
  }
  if (ENTHDR.subtype >= 8) {
    draw_solid_crosshatch(id);
    return;
  }
  if (drafting_output_closed()) return;
  UnitsScaleGuard units;
  DraftingOutput output;
  const bool keeps_box = ENTHDR.real_count == 7 && ENTHDR.view == drawn_view_id();
  float box[4] = {1e11f, 1e11f, -1e11f, -1e11f};
  bool recompute = keeps_box;
  if (keeps_box && DSPSTA.boxes_valid != 0) {
    const float stored[4] = {real_at(3), real_at(4), real_at(5), real_at(6)};
    if (stored[0] <= stored[2] && stored[1] <= stored[3]) {
      // A stored box wholly beyond one edge of the window: nothing to draw.
      if (DSPSTA.redraw_all == 0 && box_beyond_window(stored)) return;
      recompute = false;
    }
  }
  const float depth = real_at(0);
  const HatchStyle style = hatch_style(ENTHDR.subtype);
  HatchLineTracker tracker(style, ENTHDR.real_count > 2 ? real_at(2) / 2 : 0);
  if (style.halve_units) CMDSTA.units_scale /= 2;
  const std::int32_t colour = ENTHDR.colour, weight = ENTHDR.weight;
  const std::vector<std::int32_t> ids = record_ids();
  std::vector<float> points;
  bool pending = false;
  float start[2] = {0, 0};
  for (std::int32_t record : ids) {
    if (!record_points(record, colour, weight, points)) {
      eu04(id);
      blank_crosshatch(id);
      return;
    }
    eu04(id);
    for (std::size_t j = 0; j + 1 < points.size(); j += 2) {
      const float p[2] = {points[j], points[j + 1]};
      if (!pending) {
        start[0] = p[0], start[1] = p[1];
        pending = true;
        continue;
      }
      pending = false;
      ENTHDR.field_24_25 = 0;
      const HatchLineTracker::Stroke s = tracker.next(start, p);
      if (!s.drawn) continue;
      box[0] = std::min({box[0], start[0], p[0]});
      box[1] = std::min({box[1], start[1], p[1]});
      box[2] = std::max({box[2], start[0], p[0]});
      box[3] = std::max({box[3], start[1], p[1]});
      const float buffer[6] = {start[0], start[1], depth, p[0], p[1], depth};
      std::copy(std::begin(buffer), std::end(buffer), CMDSTA.stroke_buffer);
      ENTHDR.field_26_31 = s.font;
      DSPSTA.pen_down = 0;
      std::int32_t line = 0;
      draw_line_entity(line);
    }
  }
  ENTHDR.field_26_31 = 0;
  if (recompute && box[0] <= box[2]) {
    for (std::int32_t k = 0; k < 4; ++k) set_page_real(REAL_KIND, ENTHDR.real_offset + 3 + k, box[k]);
    mark_page_changed(REAL_KIND);
  }
  const float ref[3] = {box[0], box[1], depth};
  flush_entity_output(ref, id);
}

// ---- Solid fill --------------------------------------------------------------------------------

namespace {

constexpr std::int32_t MOST_WEIGHT = 7;

bool sends_polygons(std::int32_t device) {
  return device == 0 || device == 4 || device == 7 || device == 9 || device == 11;
}

std::int32_t fill_pixel(float v) { return static_cast<std::int32_t>(std::clamp(v + 0.5f, -32000.0f, 32000.0f)); }

// The distance between the strokes of a stroked fill on pen device `d`, in
// drawing units: the fill pen (on Gerber 0.95 of the fill aperture) at the
// plot scale; the display list's fixed width.
float fill_stroke_spacing(std::int32_t d) {
  if (d == DEVICE_DISPLAY_LIST || d == DEVICE_DISPLAY_LIST_2) {
    const float factor = CMDSTA.drafting_scale_factor != 0.0f ? CMDSTA.drafting_scale_factor : 1.0f;
    return CMDSTA.units_scale * 0.009f / factor;
  }
  const float pen = stroked_fill_pen_width(d) * (d == DEVICE_GERBER ? 0.95f : 1.0f);
  return pen * CMDSTA.units_scale / gm26f(display_scale());
}

// Pen plotters and photoplotters: the fill as strokes across the outlines
// at 90 degrees, one stroke spacing apart, alternate strokes reversed (the
// sweep of the crosshatch builder, holes and all); on Gerber with the fill
// aperture selected for the strokes.
void stroke_solid_fill(const std::vector<std::vector<float>>& outlines, float depth, std::int32_t d) {
  HatchSweepInput in;
  in.material = MATERIAL_IRON;
  in.angle = 90;
  in.spacing = fill_stroke_spacing(d);
  in.units_scale = CMDSTA.units_scale;
  in.deg_to_rad = CMDSTA.deg_to_rad > 0 ? CMDSTA.deg_to_rad : 0.017453292f;
  float box[4] = {1e11f, 1e11f, -1e11f, -1e11f};
  std::vector<HatchPolygon> polygons;
  for (const auto& o : outlines) {
    if (o.size() < 6) continue;
    HatchPolygon p(o.begin(), o.end() - static_cast<std::ptrdiff_t>(o.size() % 2));
    if (p[0] != p[p.size() - 2] || p[1] != p.back()) p.insert(p.end(), {p[0], p[1]});
    for (std::size_t j = 0; j + 1 < p.size(); j += 2) {
      box[0] = std::min(box[0], p[j]), box[1] = std::min(box[1], p[j + 1]);
      box[2] = std::max(box[2], p[j]), box[3] = std::max(box[3], p[j + 1]);
    }
    polygons.push_back(std::move(p));
  }
  // Too fine a spacing for the box would give more strokes than a plot
  // can take: no fill.
  if (polygons.empty() || !(in.spacing > 0) || (box[2] - box[0]) / in.spacing > 1e6f) return;
  std::copy(box, box + 4, in.box);
  const float saved_aperture = gerber_aperture_selected();
  const float fill_aperture = stroked_fill_pen_width(DEVICE_GERBER) * CMDSTA.units_scale;
  if (d == DEVICE_GERBER) send_device_code(DEVICE_GERBER, fill_aperture, 0, CODE_GERBER_APERTURE);
  ENTHDR.weight = 0;
  for (const auto& record : sweep_hatch_lines(polygons, in, nullptr).records)
    for (std::size_t j = 0; j + 3 < record.size(); j += 4) {
      const float a[3] = {record[j], record[j + 1], depth}, b[3] = {record[j + 2], record[j + 3], depth};
      DSPSTA.pen_down = 0;
      draw_to_point_clipped(a);
      draw_to_point_clipped(b);
    }
  if (d == DEVICE_GERBER && fill_aperture != saved_aperture)
    send_device_code(DEVICE_GERBER, saved_aperture, 0, CODE_GERBER_APERTURE);
}

}  // namespace

void draw_solid_crosshatch(std::int32_t id) {
  begin_entity_output(1, ENTHDR.view);
  if (ENTHDR.weight > MOST_WEIGHT) {
    ENTHDR.weight = 0;
    eu03(id);
  }
  const std::int32_t colour = ENTHDR.colour, weight = ENTHDR.weight;
  const float depth = real_at(0);
  if (CMDSTA.output_target != 2 && DSPSTA.boxes_valid != 0 && DSPSTA.extents_pass == 0 && ENTHDR.real_count >= 7) {
    // A whole redraw skips a fill whose stored box lies beyond the screen.
    const float stored[4] = {real_at(3), real_at(4), real_at(5), real_at(6)};
    if (stored[0] <= stored[2] && stored[1] <= stored[3] && box_beyond_window(stored)) return;
  }
  const std::vector<std::int32_t> ids = record_ids();
  std::vector<std::vector<float>> outlines;
  std::vector<float> points;
  for (std::int32_t record : ids) {
    if (!record_points(record, colour, weight, points)) {
      eu04(id);
      blank_crosshatch(id);
      return;
    }
    outlines.push_back(points);
  }
  eu04(id);
  const bool device = CMDSTA.output_target == 2;
  if (device) {
    const std::int32_t d = SYSMOD.device;
    if (!sends_polygons(d) || (d == 0 && ICNTL.plot_area_fills == 1)) {
      stroke_solid_fill(outlines, depth, d);
      return;
    }
    const bool code_first = d == 4 || d == 9 || d == 11;
    force_repeat_points = 1;
    for (std::size_t b = 0; b < outlines.size(); ++b) {
      const auto& o = outlines[b];
      if (o.size() < 2) continue;
      const std::int32_t code = b == 0 ? CODE_POLYGON_BEGIN : CODE_POLYGON_NEXT;
      if (code_first) send_device_code(d, 0, 0, code);
      DSPSTA.pen_down = 0;
      for (std::size_t j = 0; j <= o.size(); j += 2) {
        const std::size_t k = j < o.size() ? j : 0;  // back to the first point to close it
        const float p[3] = {o[k], o[k + 1], depth};
        draw_to_point_clipped(p);
        if (j == 0 && !code_first) send_device_code(d, 0, 0, code);
      }
    }
    send_device_code(d, 0, 0, CODE_POLYGON_FILL);
    if (d == 0) {
      // The plot writer must take its next point as a move.
      CONREAL.real_params[19] = 7654321.0f;
      CONREAL.real_params[20] = 1234567.0f;
    }
    force_repeat_points = 0;
    return;
  }
  // The screen: the box over all boundary points, the first outline for the
  // extents and the pick position, then every outline filled at once.
  float box[4] = {1e11f, 1e11f, -1e11f, -1e11f};
  std::vector<std::int32_t> counts, pixels;
  for (const auto& o : outlines) {
    counts.push_back(static_cast<std::int32_t>(o.size() / 2));
    for (std::size_t j = 0; j + 1 < o.size(); j += 2) {
      box[0] = std::min(box[0], o[j]), box[1] = std::min(box[1], o[j + 1]);
      box[2] = std::max(box[2], o[j]), box[3] = std::max(box[3], o[j + 1]);
      const float p[3] = {o[j], o[j + 1], depth};
      float px[2];
      entity_pixel(p, px);
      pixels.push_back(fill_pixel(px[0]));
      pixels.push_back(VIEWST.window_height - fill_pixel(px[1]) - 2);
    }
  }
  if (ENTHDR.real_count >= 7 && box[0] <= box[2]) {
    for (std::int32_t k = 0; k < 4; ++k) set_page_real(REAL_KIND, ENTHDR.real_offset + 3 + k, box[k]);
    mark_page_changed(REAL_KIND);
  }
  if (outlines.empty() || outlines[0].size() < 2) return;
  for (std::size_t j = 0; j + 1 < outlines[0].size(); j += 2) {
    const float p[3] = {outlines[0][j], outlines[0][j + 1], depth};
    DSPSTA.pen_down = 0;
    draw_to_point_clipped(p);
  }
  const float ref[3] = {outlines[0][0], outlines[0][1], depth};
  flush_entity_output(ref, id);
  if (DSPSTA.extents_pass == 1 || DSPSTA.entity_visible == 0) return;
  std::int32_t screen = colour < 7 ? colour : colour + 9;
  if (SYSMOD.highlight_mode == 1) screen = 7;
  if (SYSMOD.highlight_mode == 2) screen = 14;
  if (DSPSCR.screen_colour != screen) {
    draw_screen_polyline(0, nullptr, -1);
    set_drawing_colour(screen);
    DSPSCR.screen_colour = screen;
  }
  // A plain fill in the entity's colour: the window layer's pattern styles
  // belong to the shaded image.
  fill_polygons(static_cast<std::int32_t>(counts.size()), counts.data(), pixels.data());
}
