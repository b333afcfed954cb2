// The stroke output pipeline: screen colour and weight or device attribute
// codes, the projection of each entity, depth and screen clipping, and the
// emission of each point to the screen vertex buffer, the display-list file,
// the file devices or the device hook.
//
// Sections: state; begin_entity_output; emission; depth clipping; screen
// clipping; flush_entity_output and the plain screen line; extents.
#include "engine/display/stroke_output.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/construct/block_conreal.h"
#include "engine/display/block_dspscr.h"
#include "engine/display/output_devices.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_common.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/segment_intersections.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/display_list_file.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/sheet_layout.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"

// ---- State ----

std::int32_t last_device_colour = -1;

namespace {

constexpr std::int32_t NO_PIXEL = -25000;
constexpr std::int32_t EMPTY_BOX_MIN = 25000;
constexpr float EMPTY_EXTENT = 1e12f;
// Device points farther out than this are no drawing's: they are dropped
// rather than handed to a writer.
constexpr float DEVICE_COORDINATE_LIMIT = 1e9f;
constexpr float DEPTH_MARGIN = 0.0001f;
constexpr std::int32_t HIGHLIGHT_INDEX = 15;

StrokeObserver* observer = nullptr;

// One stroke record per point routine: the previous pixel with its code
// (0.1 / 1.1 a stroke start outside / inside, then 0.0 / 1.0) and the
// current pixel with its inside flag.
struct ScreenStroke {
  float previous[2] = {0, 0};
  float previous_code = 0;
  float current[2] = {0, 0};
  float inside = 0;
};
ScreenStroke geometry_stroke;
ScreenStroke listed_stroke;

// Depth clipping of draw_to_point_clipped.
struct DepthClip {
  float a[3] = {0, 0, 0};  // previous point, in the drawn view
  std::int32_t zone = 1;  // 1 inside the depth range, 3 outside
  std::int32_t pending = 1;  // 2: the move to A is not sent yet
  float zlo = 0, zhi = 0;
  bool other_view = false;  // the entity's view is not the drawn view
  float e2v[12] = {};
  float v2e[12] = {};
} clip;

float device_transform[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
float sheet_base_offset[2] = {0, 0};

// The pen colour index of plot colours 0-14 in the colour-name table.
constexpr std::int32_t PLOT_COLOUR_INDEX[15] = {2, 8, 5, 4, 3, 7, 6, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr std::size_t COLOUR_NAME_CHARS = 24;

bool sheet_layout_active() { return VIEWST.view_count == 1 && VIEWST.sheet_mode == 1 && VIEWST.layout_number == 1; }

bool inside_box(float x, float y) {
  const float* b = CMDSTA.screen_box;
  return b[0] <= x && x <= b[2] && b[1] <= y && y <= b[3];
}

// One coordinate of a point's pixel by the projection's row m (+0.5 rounds
// non-negative values when truncated).
inline float pixel_on_row(const float* m, float x, float y, float z) {
  return m[0] * x + m[1] * y + m[2] * z + m[3] + 0.5f;
}
// The pixel of a point by the entity's projection.
void pixel_of(const float* q, float (&p)[2]) {
  const float* m = VIEWST.entity_to_pixel;
  p[0] = pixel_on_row(m, q[0], q[1], q[2]);
  p[1] = pixel_on_row(m + 4, q[0], q[1], q[2]);
}

// A pixel value as an integer, clamped first so that huge and infinite
// values convert safely; NaN gives `fallback`.
std::int32_t clamped_pixel(float v, std::int32_t fallback) {
  if (std::isnan(v)) return fallback;
  return static_cast<std::int32_t>(std::clamp(v, -2e9f, 2e9f));
}

void set_screen_colour() {
  std::int32_t colour;
  bool always = true;
  if (SYSMOD.highlight_mode == 1) {
    colour = 7;
  } else if (SYSMOD.highlight_mode == 2) {
    colour = 14;
  } else {
    // Engine colours above 6 are palette colours shifted by 9.
    colour = ENTHDR.colour <= 6 ? ENTHDR.colour : ENTHDR.colour + 9;
    always = false;
  }
  if (!always && DSPSCR.screen_colour == colour) return;
  flush_screen_polyline();
  set_drawing_colour(colour);
  DSPSCR.screen_colour = colour;
}

// ---- begin_entity_output ----

namespace {
// Pixels per unit along the entity's x axis: the radius scale of circles
// drawn as circles. The entities of a walk share their view's row, so the
// root of the row last seen is kept (a row of zeros has step 0).
void set_pixel_step() {
  static float last_row[3] = {0.0f, 0.0f, 0.0f};
  static float last_step = 0.0f;
  const float* row = VIEWST.entity_to_pixel;
  if (std::memcmp(row, last_row, sizeof last_row) != 0) {
    last_step = std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
    std::memcpy(last_row, row, sizeof last_row);
  }
  VIEWST.pixel_step = last_step;
}
}  // namespace

void set_entity_projection(std::int32_t view_id) {
  if (view_id == 0) {
    std::copy(std::begin(VIEWST.world_to_pixel), std::end(VIEWST.world_to_pixel), VIEWST.entity_to_pixel);
    set_pixel_step();
    ICNTL.output_current_view = VIEWST.current_view;
    ICNTL.output_entity_view = 0;
    CMDSTA.output_view = VIEWST.model_view;
    return;
  }
  // Pixel = W . m + W3 with m = R^T (e - T): the row becomes R W, and the
  // offset takes T off.
  float r[12];
  view_transform(view_id, r);
  for (int row = 0; row < 2; ++row) {
    const float* w = VIEWST.world_to_pixel + 4 * row;
    float* p = VIEWST.entity_to_pixel + 4 * row;
    for (int k = 0; k < 3; ++k) p[k] = r[3 * k] * w[0] + r[3 * k + 1] * w[1] + r[3 * k + 2] * w[2];
    p[3] = w[3] - (r[9] * p[0] + r[10] * p[1] + r[11] * p[2]);
  }
  set_pixel_step();
  ICNTL.output_entity_view = view_id;
  ICNTL.output_current_view = VIEWST.current_view;
  CMDSTA.output_view = view_id;
}

void set_device_transform(std::int32_t device) {
  if (device == DEVICE_DISPLAY_LIST || device == DEVICE_DISPLAY_LIST_2 || device >= DEVICE_HOOK_FIRST) {
    gm14(CMDSTA.output_view, VIEWST.model_view, device_transform);
  } else if (VIEWST.model_view == VIEWST.current_view && CMDSTA.output_view == VIEWST.current_view) {
    const float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::copy(std::begin(identity), std::end(identity), device_transform);
  } else {
    gm14(CMDSTA.output_view, VIEWST.current_view, device_transform);
  }
  // Native device arcs map their centre with the same view-to-plot
  // transform, kept in the plot words 7-18 during output.
  if (CMDSTA.output_target == 2)
    std::copy(std::begin(device_transform), std::end(device_transform), &CONREAL.real_params[6]);
}

void send_code(std::int32_t device, std::int32_t code) { send_device_code(device, 0.0f, 0.0f, code); }

// The colour name of a pen-plotting colour (blank beyond the 15 named ones).
void plot_colour_name(std::int32_t colour, char (&name)[4]) {
  std::fill(std::begin(name), std::end(name), ' ');
  if (colour < 0 || colour > 14) return;
  const std::size_t entry = static_cast<std::size_t>(PLOT_COLOUR_INDEX[colour] - 1);
  if ((entry + 1) * COLOUR_NAME_CHARS > sizeof SYSMOD.colour_names) return;
  std::copy_n(SYSMOD.colour_names + entry * COLOUR_NAME_CHARS, 4, name);
}

void send_device_attributes(std::int32_t device) {
  std::int32_t& last_pen = ADCOM.current_pen;
  if (device == DEVICE_PLOT) {
    if (CMDSTA.sub_item == 1) {  // pen plotting
      if (ENTHDR.pen != last_pen) {
        last_pen = ENTHDR.pen;
        send_code(DEVICE_PLOT, 2000 + ENTHDR.pen);
        SYSMOD.colour = -1;
        SYSMOD.weight = -1;
      }
      if (ENTHDR.colour != SYSMOD.colour) {
        SYSMOD.colour = ENTHDR.colour;
        char name[4];
        plot_colour_name(ENTHDR.colour, name);
        send_plot_colour(name, static_cast<float>(ENTHDR.colour));
      }
      if (ENTHDR.weight <= 7 && ENTHDR.weight != SYSMOD.weight) {
        SYSMOD.weight = ENTHDR.weight;
        send_device_code(DEVICE_PLOT, static_cast<float>(ENTHDR.weight), 0.0f, 200);
      }
    } else if (ENTHDR.weight != last_pen) {
      last_pen = ENTHDR.weight;
      send_code(DEVICE_PLOT, 10 * ENTHDR.weight + 10);
    }
    return;
  }
  if (device == DEVICE_GERBER) {
    if (ENTHDR.weight >= 8 || (ENTHDR.entity_type == TYPE_CROSSHATCH && ENTHDR.subtype >= 8)) {
      last_pen = -1;
      return;
    }
    if (ENTHDR.pen != last_pen) {
      last_pen = ENTHDR.pen;
      const std::int32_t code = 10 * ENTHDR.pen + 10;
      send_code(DEVICE_GERBER, code > 80 ? 10 * ENTHDR.pen + 720 : code);
    }
    return;
  }
  if (device == DEVICE_DISPLAY_LIST || device == DEVICE_DISPLAY_LIST_2 || device >= DEVICE_HOOK_FIRST) return;
  const bool colour_device = device == DEVICE_POSTSCRIPT || device == DEVICE_CGM || device == DEVICE_PDF;
  if (colour_device && ENTHDR.colour != last_device_colour) {
    send_code(device, 900 + ENTHDR.colour);
    last_device_colour = ENTHDR.colour;
  }
  if (device == DEVICE_PDF && ICNTL.pen_line_widths == 1 && ENTHDR.weight <= 7) {
    send_code(device, 801 + ENTHDR.pen);
    return;
  }
  if (ENTHDR.weight > 7) {
    if (device == DEVICE_POSTSCRIPT || device == DEVICE_MIF || device == DEVICE_CGM || device == DEVICE_PDF) {
      send_code(device, 15);
      last_pen = -1;
      return;
    }
    // The other devices draw decimal weights as the thinnest line.
    ENTHDR.weight = 0;
  }
  if (ENTHDR.weight != last_pen) {
    last_pen = ENTHDR.weight;
    const bool weight_device = device == DEVICE_POSTSCRIPT || device == DEVICE_INTERLEAF || device == DEVICE_MIF ||
                               device == DEVICE_CGM || device == DEVICE_PDF;
    if (weight_device) send_code(device, 10 * ENTHDR.weight + 10);
  }
}

void apply_sheet_layout() {
  if (!sheet_layout_active()) return;
  float* m = VIEWST.entity_to_pixel;
  const std::int32_t k = CMDSTA.pass_view;
  const bool screen = CMDSTA.output_target == 1;
  if (k == 1) {
    if (screen) {
      sheet_base_offset[0] = m[3];
      sheet_base_offset[1] = m[7];
    } else {
      m[3] = m[7] = 0.0f;
    }
    return;
  }
  if (k < 1 || k > SHEET_VIEW_ENTRIES) return;
  m[3] = VIEWST.layout_pixel_scale * sheet_view_origin[k][0] + (screen ? sheet_base_offset[0] : 0.0f);
  m[7] = VIEWST.layout_pixel_scale * sheet_view_origin[k][1] + (screen ? sheet_base_offset[1] : 0.0f);
  const float scale = sheet_view_scale[k];
  if (scale != 1.0f)
    for (int i : {0, 1, 2, 4, 5, 6}) m[i] *= scale;
}

}  // namespace

namespace {
// The words every entity's output starts afresh.
[[gnu::always_inline]] inline void reset_entity_output_words(std::int32_t marker_style) {
  CMDSTA.marker_style = marker_style;
  DSPSTA.entity_visible = 0;
  DSPSTA.pen_down = 0;
  ENTHDR.adcom_first_visible_x = NO_PIXEL;
  if (DSPSTA.redraw_all != 0) {
    const std::int32_t empty[4] = {EMPTY_BOX_MIN, EMPTY_BOX_MIN, -EMPTY_BOX_MIN, -EMPTY_BOX_MIN};
    std::copy(std::begin(empty), std::end(empty), VIEWST.off_screen_box);
  }
}
// The body of prepare_entity_output, inlined into begin_entity_output too:
// a redraw opens every entity.
[[gnu::always_inline]] inline void prepare_output(std::int32_t marker_style, std::int32_t view_id) {
  reset_entity_output_words(marker_style);
  set_entity_projection(view_id);
  CMDSTA.clip_ready = 0;
  if (CMDSTA.output_target >= 2) {
    set_device_transform(SYSMOD.device);
    send_device_attributes(SYSMOD.device);
  }
  for (int k = 0; k < 2; ++k) {
    CMDSTA.screen_box[k] = static_cast<float>(VIEWST.screen_min[k]);
    CMDSTA.screen_box[k + 2] = static_cast<float>(VIEWST.screen_max[k]);
  }
  // The line and arc routines' quick screen tests read the same box.
  std::copy(std::begin(CMDSTA.screen_box), std::end(CMDSTA.screen_box), VIEWST.pixel_box);
  apply_sheet_layout();
}
}  // namespace

void begin_entity_output(std::int32_t marker_style, std::int32_t view_id) {
  if (observer != nullptr) observer->on_begin(marker_style, view_id);
  // Each entity's strokes start a batch of their own. A full batch is drawn
  // and the stroke goes on in the next, and where that break falls moves a
  // pixel: an entity drawn after others came out a pixel apart from the
  // same entity drawn after other ones, so a repaint differed from the
  // screen the commands had drawn.
  flush_screen_polyline();
  set_screen_colour();
  prepare_output(marker_style, view_id);
}

void prepare_entity_output(std::int32_t marker_style, std::int32_t view_id) { prepare_output(marker_style, view_id); }

// ---- Emission ----

namespace {

void widen_off_screen_box(float px, float py) {
  DSPSTA.off_screen = 1;
  std::int32_t* box = VIEWST.off_screen_box;
  // A coordinate that is no number widens nothing.
  if (!std::isnan(px)) {
    const std::int32_t ix = clamped_pixel(px, 0);
    box[0] = std::min(box[0], ix);
    box[2] = std::max(box[2], ix);
  }
  if (!std::isnan(py)) {
    const std::int32_t iy = clamped_pixel(py, 0);
    box[1] = std::min(box[1], iy);
    box[3] = std::max(box[3], iy);
  }
}

void clip_screen_segment(ScreenStroke& s);

void emit_to_screen(const float* q, ScreenStroke& s) {
  bool incremental = false;
  if (CMDSTA.pick_refresh < 1 && DSPSTA.extents_pass != 0) {
    accumulate_view_extents(q, 0);
    return;
  }
  if (CMDSTA.pick_refresh >= 1 && ENTHDR.adcom_first_visible_x >= 0) return;
  if (DSPSTA.redraw_all == 0) {
    incremental = true;
    const bool infinite_line = ENTHDR.entity_type == TYPE_LINE && ENTHDR.flag_23 != 0;
    if (!infinite_line && CMDSTA.pass_view == VIEWST.active_slot) accumulate_view_extents(q, 0);
    if (DSPSTA.extents_pass != 0) return;
  }
  float p[2];
  pixel_of(q, p);
  if (DSPSTA.pen_down == 0) {
    DSPSTA.pen_down = 1;
    s.previous[0] = p[0];
    s.previous[1] = p[1];
    s.previous_code = 0.1f;
    if (inside_box(p[0], p[1])) {
      s.previous_code = 1.1f;
      put_screen_point(p, 0);
      DSPSTA.last_point_inside = 1;
    } else {
      DSPSTA.last_point_inside = 0;
      if (incremental) widen_off_screen_box(p[0], p[1]);
    }
    return;
  }
  s.current[0] = p[0];
  s.current[1] = p[1];
  clip_screen_segment(s);
  s.previous[0] = s.current[0];
  s.previous[1] = s.current[1];
  s.previous_code = s.inside;
  DSPSTA.last_point_inside = static_cast<std::int32_t>(s.inside);
  if (incremental && s.inside <= 0.9f) widen_off_screen_box(p[0], p[1]);
}

bool usable_device_point(const float (&d)[3]) {
  return std::all_of(std::begin(d), std::end(d),
                     [](float v) { return std::isfinite(v) && std::fabs(v) <= DEVICE_COORDINATE_LIMIT; });
}

void emit_to_device(const float* q) {
  float d[3];
  if (sheet_layout_active()) {
    const float* m = VIEWST.entity_to_pixel;
    // Sheet units: pixels over the layout's pixel scale (pixels when it is unset).
    const float scale = VIEWST.layout_pixel_scale != 0.0f ? VIEWST.layout_pixel_scale : 1.0f;
    d[0] = (m[0] * q[0] + m[1] * q[1] + m[2] * q[2] + m[3]) / scale;
    d[1] = (m[4] * q[0] + m[5] * q[1] + m[6] * q[2] + m[7]) / scale;
    d[2] = 0.0f;
  } else if (VIEWST.current_view == VIEWST.model_view && VIEWST.model_view == CMDSTA.output_view) {
    std::copy_n(q, 3, d);
  } else {
    gm15(q, device_transform, d);
  }
  if (!usable_device_point(d)) {
    // The next usable point starts a new stroke.
    DSPSTA.pen_down = 0;
    return;
  }
  const std::int32_t pen = 3 - DSPSTA.pen_down;
  const std::int32_t device = SYSMOD.device;
  if ((device >= 0 && device <= 20) && device != DEVICE_DISPLAY_LIST && device != DEVICE_DISPLAY_LIST_2) {
    draw_to_output_device(d[0], d[1], pen);
  } else if (device >= DEVICE_HOOK_FIRST) {
    skip_display_hook(d, pen, ENTHDR.colour);
  } else {
    write_display_list_point(d, pen, ENTHDR.colour);
  }
  DSPSTA.pen_down = 1;
}

// Every emission leaves the pen down, except a dropped device point.
void emit(const float* q, ScreenStroke& s) {
  if (CMDSTA.output_target < 2) {
    emit_to_screen(q, s);
    DSPSTA.pen_down = 1;
  } else {
    emit_to_device(q);
  }
}

// ---- Depth clipping ----

bool within_depth(float z) { return clip.zlo <= z && z <= clip.zhi; }

void to_drawn_view(const float* q, float (&out)[3]) {
  if (clip.other_view) {
    gm15(q, clip.e2v, out);
  } else {
    std::copy_n(q, 3, out);
  }
}

// Emits a point given in the drawn view, as a move or a draw.
void emit_drawn(const float (&v)[3], bool draw) {
  float e[3];
  if (clip.other_view) {
    gm15(v, clip.v2e, e);
  } else {
    std::copy(std::begin(v), std::end(v), e);
  }
  DSPSTA.pen_down = draw ? 1 : 0;
  emit(e, geometry_stroke);
}

// The crossing of A-B with the depth limit `z` in the (x, z) plane: true
// with the 3-D point when it lies on the segment.
bool depth_crossing(const float (&b)[3], float z, float (&s)[3]) {
  const float segs[8] = {clip.a[0], clip.a[2], b[0], b[2], 0.0f, z, 10.0f, z};
  float p[2], t1 = 0, t2 = 0;
  std::int32_t code = 0;
  gm02l(segs, p, code, t1, t2);
  if (code != 2 && code != 4) return false;
  for (int k = 0; k < 3; ++k) s[k] = clip.a[k] + t1 * (b[k] - clip.a[k]);
  return true;
}

bool first_depth_crossing(const float (&b)[3], float (&s)[3], bool from_far) {
  if (!from_far && depth_crossing(b, clip.zlo, s)) return true;
  return depth_crossing(b, clip.zhi, s);
}

void set_up_depth_clip() {
  CMDSTA.clip_ready = 1;
  const std::int32_t k = CMDSTA.pass_view;
  const std::int32_t drawn_view = k >= 1 && k <= 17 ? VIEWST.view_table[5 * (k - 1)] : CMDSTA.output_view;
  clip.other_view = CMDSTA.output_view != drawn_view;
  if (clip.other_view) {
    gm14(CMDSTA.output_view, drawn_view, clip.e2v);
    gm14(drawn_view, CMDSTA.output_view, clip.v2e);
  }
  clip.zlo = CMDSTA.zclip_min - DEPTH_MARGIN;
  clip.zhi = CMDSTA.zclip_max + DEPTH_MARGIN;
}

void depth_clipped_point(const float* q) {
  if (CMDSTA.clip_ready == 0) set_up_depth_clip();
  if (DSPSTA.pen_down == 0) {
    to_drawn_view(q, clip.a);
    clip.zone = within_depth(clip.a[2]) ? 1 : 3;
    clip.pending = 2;
    DSPSTA.pen_down = 1;
    return;
  }
  float b[3];
  to_drawn_view(q, b);
  float s[3] = {b[0], b[1], b[2]};
  std::int32_t zone = clip.zone + (within_depth(b[2]) ? 0 : 1);
  bool draw_to_s = zone == 1;
  if (zone == 2) {
    (void)first_depth_crossing(b, s, false);
    zone = 3;
    draw_to_s = true;
  } else if (zone == 3) {
    (void)first_depth_crossing(b, s, false);
    zone = 1;
    emit_drawn(s, false);
    emit_drawn(b, true);
    clip.pending = 1;
  } else if (zone == 4) {
    float first[3];
    if (first_depth_crossing(b, first, false)) {
      float second[3] = {first[0], first[1], first[2]};
      (void)first_depth_crossing(b, second, true);
      emit_drawn(first, false);
      emit_drawn(second, true);
    }
    zone = 3;
    clip.pending = 1;
  }
  if (draw_to_s) {
    if (clip.pending == 2) {
      emit_drawn(clip.a, false);
      clip.pending = 1;
    }
    emit_drawn(s, true);
  }
  clip.zone = zone;
  std::copy(std::begin(b), std::end(b), clip.a);
  DSPSTA.pen_down = 1;
}

// ---- Screen clipping ----

// The decimal weight (inches) of a wide weight code: entry (code - 8) / 2 of
// the table, kept inside the table for codes beyond it.
float decimal_weight_of(std::int32_t weight) {
  const std::int32_t entry =
      std::clamp((weight - 8) / 2, 0, static_cast<std::int32_t>(std::size(SYSMOD.decimal_weights)) - 1);
  return SYSMOD.decimal_weights[entry];
}

void draw_visible_to(const float (&p)[2]) {
  if (DSPSCR.screen_width != ENTHDR.weight) {
    flush_screen_polyline();
    DSPSCR.screen_width = ENTHDR.weight;
    set_line_width(ENTHDR.weight);
  }
  put_screen_point(p, 1);
}

void draw_wide(float (&p0)[2], float (&p1)[2]) {
  const float dx = p1[0] - p0[0], dy = p1[1] - p0[1];
  if (dx * dx + dy * dy < 1.0f) {
    put_screen_point(p1, 1);
    return;
  }
  const std::int32_t weight = ENTHDR.weight;
  set_screen_colour();
  if (DSPSCR.screen_width != weight) {
    flush_screen_polyline();
    DSPSCR.screen_width = weight;
    const float width = VIEWST.layout_pixel_scale * decimal_weight_of(weight) * CMDSTA.units_scale;
    set_line_width_exact(clamped_pixel(width, 0));
  }
  if (observer != nullptr) observer->on_wide_segment(p0, p1, weight % 2);
  draw_thick_line(p0, p1, weight % 2);
  put_screen_point(p1, 0);
}

// Crossings of the segment with the box edges, in order, up to `needed`.
std::int32_t find_crossings(const float (&p0)[2], const float (&p1)[2], bool passing, std::int32_t needed,
                            float (&c)[2][2]) {
  const float* box = CMDSTA.screen_box;
  const float dx = p1[0] - p0[0], dy = p1[1] - p0[1];
  std::int32_t found = 0;
  if (dx != 0.0f) {
    for (int edge = 0; edge < 2 && found < needed; ++edge) {
      const float x = box[edge == 0 ? 0 : 2];
      const float product = (x - p0[0]) * dy;  // rounded to single precision before the addition
      float y = p0[1] + product / dx;
      if (box[1] - 1.0f <= y && y <= box[3] + 1.0f && (p1[0] - x) * (x - p0[0]) >= 0.0f) {
        if (passing) y += edge == 0 ? -0.5f : 0.5f;
        c[found][0] = x;
        c[found][1] = y;
        ++found;
      }
    }
  }
  if (found < needed) {
    if (dy == 0.0f) return found;
    for (int edge = 0; edge < 2 && found < needed; ++edge) {
      const float y = box[edge == 0 ? 1 : 3];
      const float product = (y - p0[1]) * dx;
      float x = p0[0] + product / dy;
      if (box[0] - 1.0f <= x && x <= box[2] + 1.0f && (p1[1] - y) * (y - p0[1]) >= 0.0f) {
        if (passing) x += edge == 0 ? -0.5f : 0.5f;
        c[found][0] = x;
        c[found][1] = y;
        ++found;
      }
    }
  }
  return found;
}

enum class Crossing { VISIBLE, LEAVING, ENTERING, PASSING };

void clip_screen_segment(ScreenStroke& s) {
  float p0[2] = {s.previous[0], s.previous[1]};
  float p1[2] = {s.current[0], s.current[1]};
  const float* box = CMDSTA.screen_box;
  const bool inside1 = inside_box(p1[0], p1[1]);
  s.inside = inside1 ? 1.0f : 0.0f;
  const bool previous_inside = static_cast<std::int32_t>(s.previous_code) == 1;
  Crossing kind;
  if (previous_inside) {
    kind = inside1 ? Crossing::VISIBLE : Crossing::LEAVING;
  } else if (inside1) {
    kind = Crossing::ENTERING;
  } else {
    // Both ends beyond the same edge: nothing to compute.
    if ((p0[0] <= box[0] && p1[0] <= box[0]) || (p0[1] <= box[1] && p1[1] <= box[1]) ||
        (p0[0] >= box[2] && p1[0] >= box[2]) || (p0[1] >= box[3] && p1[1] >= box[3]))
      return;
    kind = Crossing::PASSING;
  }
  const bool thin = ENTHDR.weight <= 7;
  if (kind == Crossing::VISIBLE) {
    if (thin) {
      draw_visible_to(p1);
    } else {
      draw_wide(p0, p1);
    }
    return;
  }
  const std::int32_t needed = kind == Crossing::PASSING ? 2 : 1;
  float c[2][2];
  if (find_crossings(p0, p1, kind == Crossing::PASSING, needed, c) < needed) return;
  if (thin) {
    if (kind == Crossing::LEAVING) {
      put_screen_point(c[0], 1);
    } else if (kind == Crossing::ENTERING) {
      put_screen_point(c[0], 0);
      put_screen_point(p1, 1);
    } else {
      put_screen_point(c[0], 0);
      put_screen_point(c[1], 1);
    }
    return;
  }
  if (kind == Crossing::LEAVING) {
    p1[0] = c[0][0];
    p1[1] = c[0][1];
  } else if (kind == Crossing::ENTERING) {
    p0[0] = c[0][0];
    p0[1] = c[0][1];
  } else {
    p0[0] = c[0][0];
    p0[1] = c[0][1];
    p1[0] = c[1][0];
    p1[1] = c[1][1];
  }
  draw_wide(p0, p1);
}

}  // namespace

void put_screen_point(const float (&pixel)[2], std::int32_t draw) {
  if (observer != nullptr) observer->on_screen_point(pixel, draw);
  const std::int32_t ix = clamped_pixel(pixel[0], 0), iy = clamped_pixel(pixel[1], 0);
  DSPSTA.entity_visible = 1;
  if (ENTHDR.weight < 8) {
    if (DSPSCR.screen_width != ENTHDR.weight) {
      flush_screen_polyline();
      DSPSCR.screen_width = ENTHDR.weight;
      set_line_width(ENTHDR.weight);
    }
  } else if (DSPSCR.screen_width != 0) {
    flush_screen_polyline();
    DSPSCR.screen_width = 0;
    set_line_width(0);
  }
  if (CMDSTA.pick_refresh < 1) {
    if (CMDSTA.marker_style < 2) {
      const std::int32_t point[2] = {ix, iy};
      draw_screen_polyline(draw != 0 ? 2 : -2, point, 1);
    } else {
      const std::int32_t vertical[4] = {ix, iy - 5, ix, iy + 5};
      const std::int32_t horizontal[4] = {ix - 5, iy, ix + 5, iy};
      draw_screen_polyline(-4, vertical, 1);
      draw_screen_polyline(-4, horizontal, 1);
    }
  }
  if (ENTHDR.adcom_first_visible_x < 0) {
    ENTHDR.adcom_first_visible_x = ix;
    ENTHDR.adcom_first_visible_y = iy;
  }
}

void draw_to_point_clipped(const float* point) {
  if (observer != nullptr) {
    const float p[3] = {point[0], point[1], point[2]};
    observer->on_point(p, false, DSPSTA.pen_down);
  }
  if (DSPSTA.redraw_all != 0 && CMDSTA.zclip_on == 1) {
    depth_clipped_point(point);
  } else {
    emit(point, geometry_stroke);
  }
}

void draw_to_point_listed(const float* point) {
  if (observer != nullptr) {
    const float p[3] = {point[0], point[1], point[2]};
    observer->on_point(p, true, DSPSTA.pen_down);
  }
  if (CMDSTA.zclip_on == 1) return;
  emit(point, listed_stroke);
}

// ---- flush_entity_output and the plain screen line ----

namespace {
// accumulate_view_extents with flag 1.
void widen_windows_by_extents();
// Whether a whole-drawing walk widened every view by the box and layout
// words as they stand, so that widening by them again changes nothing.
bool walk_widened_by_these();
}  // namespace

namespace {
// The body of flush_entity_output, inlined into the plain screen line's
// output too. `widened`, when given, is true when walk_widened_by_these is
// known to hold (it is then not asked again), and is left true when it was
// found to hold.
// The reference point comes as three values, which the plain screen line
// keeps in registers.
[[gnu::always_inline]] inline void flush_output(float ref_x, float ref_y, float ref_z, std::int32_t entity_id,
                                                bool* widened = nullptr, std::uint32_t* header = nullptr) {
  if (observer != nullptr) {
    const float p[3] = {ref_x, ref_y, ref_z};
    observer->on_flush(p, entity_id);
  }
  if (CMDSTA.pass_view != VIEWST.active_slot) return;
  const bool infinite_line = ENTHDR.entity_type == TYPE_LINE && ENTHDR.flag_23 != 0;
  if (DSPSTA.redraw_all == 0 && DSPSTA.extents_pass == 0 && !infinite_line && SYSMOD.highlight_mode != 1 &&
      ICNTL.batch_state != 2 && ICNTL.batch_state != 3) {
    const bool by_these = (widened != nullptr && *widened) || walk_widened_by_these();
    if (widened != nullptr) *widened = by_these;
    if (!by_these) widen_windows_by_extents();
  }
  const float* m = VIEWST.entity_to_pixel;
  const float px = pixel_on_row(m, ref_x, ref_y, ref_z);
  const float py = pixel_on_row(m + 4, ref_x, ref_y, ref_z);
  std::int32_t x, y;
  if (inside_box(px, py)) {
    x = static_cast<std::int32_t>(px);
    y = static_cast<std::int32_t>(py);
  } else {
    x = ENTHDR.adcom_first_visible_x;
    y = ENTHDR.adcom_first_visible_y;
    if (x < 0) return;
  }
  if (entity_id <= 0) return;
  if (header == nullptr) load_entity_page(HEADER_KIND, entity_id);
  // The header keeps 11 bits for each.
  ENTHDR.field_w4_a = std::clamp(x, 0, 2047);
  ENTHDR.field_w4_b = std::clamp(y, 0, 2047);
  if (header == nullptr)
    store_header_word4_fields(entity_id);
  else
    store_word4_fields_in(header);
}

bool inside_pixel_box(const float p[2]) {
  const float* box = VIEWST.pixel_box;
  return p[0] >= box[0] && p[0] <= box[2] && p[1] >= box[1] && p[1] <= box[3];
}
}  // namespace

void flush_entity_output(const float* ref_point, std::int32_t entity_id) {
  flush_output(ref_point[0], ref_point[1], ref_point[2], entity_id);
}

namespace {
// The last plain screen line went inside or beyond the screen, on the
// screen, and nothing of the pipeline has run since that this road knows
// of; and the full pass vouches for the line now drawn that nothing was
// output since either.
bool plain_line_left_prepared = false;
bool plain_line_prepared = false;
// The last plain screen line found that the walk had widened the views by
// the box and layout words as they stand; nothing between two vouched
// lines changes them.
bool plain_line_found_widened = false;
// Whether the window exists to draw on, as the last unprepared plain line
// found: without it (on the console) the pixels are not drawn at all.
bool plain_line_canvas = true;
std::int64_t walked_plain_lines = 0;  // drawn by draw_walked_plain_lines

// What prepare_output(1, 0) writes that such a line changes (the entity's
// words and the per-entity marks); the projection, the pixel step, the
// output views and both screen boxes it would take again stand as the line
// before left them, as nothing between changed what they are made from.
void keep_prepared_output() {
  reset_entity_output_words(1);
  CMDSTA.clip_ready = 0;
}
}  // namespace

void vouch_for_plain_line_output(bool nothing_output_since) {
  plain_line_prepared = nothing_output_since && plain_line_left_prepared;
  plain_line_left_prepared = false;
}

namespace {
// The screen pixels of a plain screen line whose both real pixels a and b
// lie inside the screen, then its close at its middle; `prepared` as the
// line found the pipeline's preparation; `header`, when given, its header
// words on the resident page.
[[gnu::always_inline]] inline void finish_plain_line_inside(std::int32_t id, const float buf[6], const float a[2],
                                                            const float b[2], bool prepared,
                                                            std::uint32_t* header = nullptr) {
  if (plain_line_canvas) {
    const std::int32_t x[2] = {screen_pixel(a[0]), screen_pixel(b[0])};
    const std::int32_t y[2] = {screen_pixel(a[1]), screen_pixel(b[1])};
    draw_line_end(x, y);
  }
  DSPSTA.entity_visible = 1;
  SYSMOD.screen_overlay = 1;
  ICNTL.stroke_position = 0;
  bool widened = prepared && plain_line_found_widened;
  flush_output((buf[0] + buf[3]) / 2, (buf[1] + buf[4]) / 2, (buf[2] + buf[5]) / 2, id, &widened, header);
  plain_line_found_widened = widened;
  plain_line_left_prepared = CMDSTA.output_target < 2;
}
}  // namespace

void output_plain_screen_line(std::int32_t id) {
  // The ends copied whole, as the line's read stored them: read float by
  // float, the 16- and 8-byte stores of that copy would not be forwarded.
  float buf[6];
  std::memcpy(buf, CMDSTA.stroke_buffer, sizeof buf);
  const bool prepared = plain_line_prepared && CMDSTA.output_target < 2;
  plain_line_prepared = false;
  if (observer != nullptr) observer->on_begin(1, 0);
  set_screen_colour();
  if (prepared) [[likely]] {
    keep_prepared_output();
  } else {
    prepare_output(1, 0);
    plain_line_canvas = graphics_device_exists();
  }
  if (ENTHDR.weight != DSPSCR.screen_width) set_screen_width();  // which sets it only on a change
  set_highlight_colour(HIGHLIGHT_INDEX);
  float a[2], b[2];
  entity_pixel(buf, a);
  entity_pixel(buf + 3, b);
  // Both ends inside is the common case, and no segment with both ends
  // inside lies beyond an edge, so it is asked first.
  if (inside_pixel_box(a) && inside_pixel_box(b)) [[likely]] {
    finish_plain_line_inside(id, buf, a, b, prepared);
    return;
  }
  const BoxPlace place = place_in_pixel_box(a, b);
  if (place == BoxPlace::Partly) {
    draw_to_point_clipped(buf);
    draw_to_point_clipped(buf + 3);
  }
  ICNTL.stroke_position = 0;
  bool widened = prepared && plain_line_found_widened;
  flush_output((buf[0] + buf[3]) / 2, (buf[1] + buf[4]) / 2, (buf[2] + buf[5]) / 2, id, &widened);
  plain_line_found_widened = widened;
  // A line through the pipeline's clipping leaves its clip and pen words.
  plain_line_left_prepared = place != BoxPlace::Partly && CMDSTA.output_target < 2;
}

namespace {
// The line before went the plain road inside or beyond the screen, and the
// walk output nothing since: the next keeps that preparation.
bool walked_road_open() {
  return plain_line_left_prepared && observer == nullptr && CMDSTA.output_target < 2 && SYSMOD.highlight_mode != 1 &&
         SYSMOD.highlight_mode != 2;
}

// The walked line `id`, read into `line`, drawn when it takes the plain road
// with both ends inside the screen; false, with nothing drawn, otherwise.
[[gnu::always_inline]] inline bool draw_walked_line(std::int32_t id, const WalkedLine& line) {
  if (line.weight >= HEAVY_WEIGHT || (line.font >= FONT_SHORT_DASH && line.font <= FONT_DOTTED)) return false;
  // Float by float from the page: a copy of the run, read back in other
  // widths, would wait for its stores.
  float ends[6];
  for (int k = 0; k < 6; ++k) ends[k] = std::bit_cast<float>(line.ends[k]);
  // Both ends' pixels at once, lane by lane as entity_pixel makes them:
  // (a x, a y, b x, b y).
  using Float4 = float __attribute__((vector_size(16)));
  const float* m = VIEWST.entity_to_pixel;
  const Float4 p = Float4{m[0], m[4], m[0], m[4]} * Float4{ends[0], ends[0], ends[3], ends[3]} +
                   Float4{m[1], m[5], m[1], m[5]} * Float4{ends[1], ends[1], ends[4], ends[4]} +
                   Float4{m[2], m[6], m[2], m[6]} * Float4{ends[2], ends[2], ends[5], ends[5]} +
                   Float4{m[3], m[7], m[3], m[7]};
  const float* box = VIEWST.pixel_box;
  const auto inside = (p >= Float4{box[0], box[1], box[0], box[1]}) & (p <= Float4{box[2], box[3], box[2], box[3]});
  if ((inside[0] & inside[1] & inside[2] & inside[3]) == 0) return false;
  const float a[2] = {p[0], p[1]}, b[2] = {p[2], p[3]};
  // The words of the line's unpacking that its output reads (its type and
  // infinite flag are the line's before, a plain line too); the rest, and
  // the fetch's and the read's words, are the walk's last entity's when it
  // ends.
  ENTHDR.colour = line.colour;
  ENTHDR.weight = line.weight;
  plain_line_left_prepared = false;
  set_screen_colour();
  keep_prepared_output();
  if (ENTHDR.weight != DSPSCR.screen_width) set_screen_width();
  // The highlight colour stands as the line before set it: nothing between
  // sets another.
  finish_plain_line_inside(id, ends, a, b, true, line.header);
  ++walked_plain_lines;
  return true;
}

// Whether a line's close, after a plain line that left the pipeline
// prepared, only stores its pick position: no other view's walk, and no
// widening of the views to ask for, as the line before found.
bool close_stores_only_pick() {
  if (CMDSTA.pass_view != VIEWST.active_slot) return true;
  const bool infinite_line = ENTHDR.entity_type == TYPE_LINE && ENTHDR.flag_23 != 0;
  const bool widening_asked = DSPSTA.redraw_all == 0 && DSPSTA.extents_pass == 0 && !infinite_line &&
                              SYSMOD.highlight_mode != 1 && ICNTL.batch_state != 2 && ICNTL.batch_state != 3;
  return !widening_asked || plain_line_found_widened;
}

// The walked lines from lines[0] (ids id, id - step, ...) that follow a line
// draw_walked_line has just drawn, with its colour and weight and its solid
// pen, both ends inside the screen: each sets the same colour, width,
// output words and widening as that line, so only its segment and its pick
// position are made. How many it drew; the first it does not draw goes the
// road of one line.
std::int32_t draw_walked_lines_alike(std::int32_t id, std::int32_t step, const WalkedLine* lines, std::int32_t n) {
  if (n < 1 || !plain_line_left_prepared || !close_stores_only_pick()) return 0;
  const bool pick = CMDSTA.pass_view == VIEWST.active_slot;
  const std::int32_t colour = ENTHDR.colour, weight = ENTHDR.weight;
  const float* m = VIEWST.entity_to_pixel;
  const float* box = VIEWST.pixel_box;
  using Float4 = float __attribute__((vector_size(16)));
  const Float4 row0{m[0], m[4], m[0], m[4]}, row1{m[1], m[5], m[1], m[5]}, row2{m[2], m[6], m[2], m[6]},
      row3{m[3], m[7], m[3], m[7]};
  const Float4 low{box[0], box[1], box[0], box[1]}, high{box[2], box[3], box[2], box[3]};
  bool stored = false, changed = false;
  std::int32_t pick_x = 0, pick_y = 0;
  std::int32_t k = 0;
  for (; k < n; ++k) {
    const WalkedLine& line = lines[k];
    if (line.colour != colour || line.weight != weight || (line.font >= FONT_SHORT_DASH && line.font <= FONT_DOTTED))
      break;
    float ends[6];
    for (int j = 0; j < 6; ++j) ends[j] = std::bit_cast<float>(line.ends[j]);
    // The operations of draw_walked_line, lane by lane.
    const Float4 p = row0 * Float4{ends[0], ends[0], ends[3], ends[3]} +
                     row1 * Float4{ends[1], ends[1], ends[4], ends[4]} +
                     row2 * Float4{ends[2], ends[2], ends[5], ends[5]} + row3;
    const auto inside = (p >= low) & (p <= high);
    if ((inside[0] & inside[1] & inside[2] & inside[3]) == 0) break;
    if (plain_line_canvas) {
      const std::int32_t x[2] = {screen_pixel(p[0]), screen_pixel(p[2])};
      const std::int32_t y[2] = {screen_pixel(p[1]), screen_pixel(p[3])};
      draw_line_end(x, y);
    }
    ++walked_plain_lines;
    if (!pick) continue;
    // The close at its middle, as flush_output makes it; a middle off the
    // screen has no first visible pixel to fall back on (the output's
    // words were reset), so nothing is stored.
    const float mx = (ends[0] + ends[3]) / 2, my = (ends[1] + ends[4]) / 2, mz = (ends[2] + ends[5]) / 2;
    const float px = pixel_on_row(m, mx, my, mz), py = pixel_on_row(m + 4, mx, my, mz);
    if (!inside_box(px, py) || id - k * step <= 0) continue;
    pick_x = std::clamp(static_cast<std::int32_t>(px), 0, 2047);
    pick_y = std::clamp(static_cast<std::int32_t>(py), 0, 2047);
    stored = true;
    changed |= store_pick_pixel_in(line.header, pick_x, pick_y);
  }
  if (stored) {
    ENTHDR.field_w4_a = pick_x;
    ENTHDR.field_w4_b = pick_y;
  }
  if (changed) mark_page_changed(HEADER_KIND);
  return k;
}
}  // namespace

bool draw_walked_plain_line(std::int32_t id) {
  if (!walked_road_open()) return false;
  WalkedLine line;
  return read_walked_line(id, line) && draw_walked_line(id, line);
}

std::int32_t draw_walked_plain_lines(std::int32_t id, std::int32_t step, std::int32_t count) {
  if (!walked_road_open()) return 0;
  // Read a page's worth at a time: the lines' words stay where they lie on
  // the resident pages while they are drawn.
  constexpr std::int32_t BATCH = 160;
  WalkedLine lines[BATCH];
  std::int32_t drawn = 0;
  while (drawn < count) {
    const std::int32_t n = read_walked_lines(id - drawn * step, step, std::min(count - drawn, BATCH), lines);
    std::int32_t k = 0;
    while (k < n && draw_walked_line(id - (drawn + k) * step, lines[k])) {
      ++k;
      k += draw_walked_lines_alike(id - (drawn + k) * step, step, lines + k, n - k);
    }
    unpack_walked_sequence(lines, k);
    drawn += k;
    if (k < n || n == 0) break;
  }
  return drawn;
}

std::int64_t walked_plain_lines_drawn() { return walked_plain_lines; }

// ---- Extents ----

namespace {

bool extents_box_empty() {
  for (int k = 0; k < 3; ++k)
    if (CMDSTA.extents_min[k] != EMPTY_EXTENT || CMDSTA.extents_max[k] != -EMPTY_EXTENT) return false;
  return true;
}

// What one widening of a view's windows read and left: widening the same
// windows again by the same box through the same transform changes nothing,
// so it is passed over; and a corner of a new box whose three words were
// already a corner of the last one is already inside the windows, so only
// the corners the box gained are widened by. The whole-drawing pass widens
// after every entity, while the box grows only now and then, and mostly on
// one or two of its sides.
struct WidenedView {
  std::int32_t view = 0;
  bool in_view = false;  // DSPSTA.extents_view > 0: the box is taken as it stands
  float box[6] = {};
  float transform[12] = {};
  float record_window[4] = {};
  float layout_min[2] = {}, layout_max[2] = {};
  std::int32_t offset = 0;
  std::int32_t view_count = 0;
  std::uint32_t layout_slots = 0;  // bit j - 1 set: layout view j shows `view`
};
constexpr int WIDENED_VIEWS = 8;
WidenedView widened[WIDENED_VIEWS];
int next_widened = 0;

bool same_words(const float* a, const float* b, int n) { return std::memcmp(a, b, sizeof(float) * n) == 0; }

// The slot of the view's last widening; nullptr when it has none.
WidenedView* last_widening_of(std::int32_t view) {
  static int hint = 0;  // the slot found last: one view is widened entity after entity
  if (widened[hint].view == view) return &widened[hint];
  for (int k = 0; k < WIDENED_VIEWS; ++k)
    if (widened[k].view == view) {
      hint = k;
      return &widened[k];
    }
  return nullptr;
}

void widen_view_windows(std::int32_t view) {
  const bool in_view = DSPSTA.extents_view > 0;
  // The record's words, read in place from the view page (loaded once for
  // the transform and the window): its first twelve are its transform, as
  // view_transform reads them. Indexing the first and the last word read
  // checks that all lie in the page.
  load_entity_page(VIEW_KIND, view);
  const std::int32_t first = id_offset(view);
  std::uint32_t* window_words = &page_word(VIEW_KIND, first + VIEW_WINDOW_WORD);
  (void)page_word(VIEW_KIND, first + VIEW_WINDOW_WORD + 3);
  float transform[12] = {};
  if (!in_view) {
    if (view == 0) {
      view_transform(view, transform);
    } else {
      std::memcpy(transform, &page_word(VIEW_KIND, first), sizeof transform);
    }
  }
  const std::int32_t view_count = std::clamp(VIEWST.view_count, 0, 17);
  std::uint32_t layout_slots = 0;
  for (std::int32_t j = 1; j <= view_count; ++j)
    if (VIEWST.view_table[5 * (j - 1)] == view) layout_slots |= 1u << (j - 1);
  float box[6];
  std::copy_n(CMDSTA.extents_min, 3, box);
  std::copy_n(CMDSTA.extents_max, 3, box + 3);

  WidenedView* last = last_widening_of(view);
  // Compared word for word: a window that was widened, then moved or shrunk
  // by some other command, is widened again.
  const bool windows_as_left =
      last != nullptr && last->in_view == in_view && same_words(last->transform, transform, 12) &&
      std::memcmp(last->record_window, window_words, sizeof last->record_window) == 0 &&
      same_words(last->layout_min, VIEWST.window_min, 2) && same_words(last->layout_max, VIEWST.window_max, 2) &&
      last->offset == CMDSTA.view_window_offset && last->view_count == view_count && last->layout_slots == layout_slots;
  // Bit k (0-2: the minimum's x, y, z; 3-5: the maximum's) set: that word of
  // the box moved since the windows were widened by it.
  std::uint32_t moved = 0x3F;
  if (windows_as_left) {
    moved = 0;
    for (int k = 0; k < 6; ++k)
      if (!same_words(last->box + k, box + k, 1)) moved |= 1u << k;
    if (moved == 0) {
      mark_page_changed(VIEW_KIND);
      return;
    }
  }

  // Bit k of entry c set: corner c (bit 0: x, 1: y, 2: z taken from the
  // maximum) takes box word k.
  static constexpr std::uint8_t corner_words[8] = {0x07, 0x0E, 0x15, 0x1C, 0x23, 0x2A, 0x31, 0x38};
  // One widening word is kept; it serves the first layout view, the other
  // layout views showing the view take the corner as it stands.
  const bool first_slot = (layout_slots & 1u) != 0;
  const bool other_slots = (layout_slots & ~1u) != 0;
  const float offset = static_cast<float>(CMDSTA.view_window_offset);
  const auto widen_layout = [](float x, float y) {
    VIEWST.window_min[0] = std::min(VIEWST.window_min[0], x);
    VIEWST.window_min[1] = std::min(VIEWST.window_min[1], y);
    VIEWST.window_max[0] = std::max(VIEWST.window_max[0], x);
    VIEWST.window_max[1] = std::max(VIEWST.window_max[1], y);
  };
  float r[4];
  std::memcpy(r, window_words, sizeof r);
  for (int corner = 0; corner < 8; ++corner) {
    if ((corner_words[corner] & moved) == 0) continue;
    const float m[3] = {(corner & 1) != 0 ? box[3] : box[0], (corner & 2) != 0 ? box[4] : box[1],
                        (corner & 4) != 0 ? box[5] : box[2]};
    float c[3] = {m[0], m[1], m[2]};
    if (!in_view) gm15(m, transform, c);
    r[0] = std::min(r[0], c[0]);
    r[1] = std::min(r[1], c[1]);
    r[2] = std::max(r[2], c[0]);
    r[3] = std::max(r[3], c[1]);
    if (first_slot) widen_layout(c[0] + offset, c[1] + offset);
    if (other_slots) widen_layout(c[0] + 0.0f, c[1] + 0.0f);
  }
  std::memcpy(window_words, r, sizeof r);
  mark_page_changed(VIEW_KIND);

  if (last == nullptr) {
    last = &widened[next_widened];
    next_widened = (next_widened + 1) % WIDENED_VIEWS;
  }
  last->view = view;
  last->in_view = in_view;
  std::copy_n(box, 6, last->box);
  if (!windows_as_left) std::copy_n(transform, 12, last->transform);
  std::copy_n(r, 4, last->record_window);
  std::copy_n(VIEWST.window_min, 2, last->layout_min);
  std::copy_n(VIEWST.window_max, 2, last->layout_max);
  last->offset = CMDSTA.view_window_offset;
  last->view_count = view_count;
  last->layout_slots = layout_slots;
}

// What the last widening of every stored view in a whole-drawing walk read
// and left. Within a walk nothing else changes the view records or the
// layout words, so the same box widening the same windows again changes
// nothing and is passed over without visiting the views: a walk of a
// drawing whose box is already whole (the repaint after a fit) widens them
// once, at its first entity, instead of at every entity.
struct WalkWidening {
  bool valid = false;
  float box[6] = {};
  float layout_min[2] = {}, layout_max[2] = {};
  std::int32_t offset = 0;
  std::int32_t view_count = 0;
  std::int32_t layout_views[17] = {};  // the view of each layout entry the widening reads

  static std::int32_t entries() { return std::clamp(VIEWST.view_count, 0, 17); }
  // The box and the layout words as this widening finds them.
  void take() {
    std::copy_n(CMDSTA.extents_min, 3, box);
    std::copy_n(CMDSTA.extents_max, 3, box + 3);
    std::copy_n(VIEWST.window_min, 2, layout_min);
    std::copy_n(VIEWST.window_max, 2, layout_max);
    offset = CMDSTA.view_window_offset;
    view_count = VIEWST.view_count;
    for (std::int32_t j = 0; j < entries(); ++j) layout_views[j] = VIEWST.view_table[5 * j];
    valid = true;
  }
  // Compared word for word, as the views' own widenings compare them.
  bool unchanged() const {
    if (!(valid && same_words(box, CMDSTA.extents_min, 3) && same_words(box + 3, CMDSTA.extents_max, 3) &&
          same_words(layout_min, VIEWST.window_min, 2) && same_words(layout_max, VIEWST.window_max, 2) &&
          offset == CMDSTA.view_window_offset && view_count == VIEWST.view_count))
      return false;
    for (std::int32_t j = 0; j < entries(); ++j)
      if (layout_views[j] != VIEWST.view_table[5 * j]) return false;
    return true;
  }
};
WalkWidening walk_widening;
int walk_depth = 0;

}  // namespace

WholeDrawingWalk::WholeDrawingWalk() {
  if (walk_depth++ == 0) walk_widening.valid = false;
}

WholeDrawingWalk::~WholeDrawingWalk() {
  if (--walk_depth == 0) walk_widening.valid = false;
}

void forget_view_widenings() {
  for (WidenedView& v : widened) v = WidenedView{};
  next_widened = 0;
  walk_widening.valid = false;
}

namespace {
bool walk_widened_by_these() { return DSPSTA.extents_view <= 0 && walk_depth > 0 && walk_widening.unchanged(); }

void widen_windows_by_extents() {
  // Asked first, as it is the common case of a walk: a box and layout
  // words as the walk last widened by change nothing, empty or not.
  const bool by_every_view = DSPSTA.extents_view <= 0;
  if (walk_widened_by_these()) return;
  if (extents_box_empty()) return;
  if (!by_every_view) {
    // One view's record widened by the box as it stands: the next
    // widening of every view cannot go by the last.
    walk_widening.valid = false;
    widen_view_windows(DSPSTA.extents_view);
    return;
  }
  for_each_stored_view(widen_view_windows);
  if (walk_depth > 0) walk_widening.take();
}
}  // namespace

void accumulate_view_extents(const float* point, std::int32_t flag) {
  if (flag > 0) {
    widen_windows_by_extents();
    return;
  }
  float p[3] = {point[0], point[1], point[2]};
  if (!(DSPSTA.extents_view <= VIEWST.model_view && ENTHDR.view == VIEWST.model_view)) {
    float transform[12];
    view_transform(CMDSTA.output_view, transform);
    gm16(point, transform, p);
    if (DSPSTA.extents_view > VIEWST.model_view) {
      const float m[3] = {p[0], p[1], p[2]};
      map01(m, p);
    }
  }
  // A point that is no number cannot widen anything.
  if (!std::all_of(std::begin(p), std::end(p), [](float v) { return std::isfinite(v); })) return;
  for (int k = 0; k < 3; ++k) {
    CMDSTA.extents_min[k] = std::min(CMDSTA.extents_min[k], p[k]);
    CMDSTA.extents_max[k] = std::max(CMDSTA.extents_max[k], p[k]);
  }
}

void write_display_list_point(const float* point, std::int32_t pen_code, std::int32_t attribute) {
  DisplayListRecord r;
  r.x = point[0];
  r.y = point[1];
  r.z = point[2];
  r.pen = pen_code;
  r.attribute = attribute;
  write_display_list_record(r);
}

StrokeObserver* set_stroke_observer(StrokeObserver* o) {
  StrokeObserver* before = observer;
  observer = o;
  return before;
}
