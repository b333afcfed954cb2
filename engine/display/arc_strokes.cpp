// Arc and circle strokes.
//
// Sections: data checks and the extents square; set-up and route; the native
// screen and device arcs; chords, solid and dashed; finish and fills.
#include "engine/display/arc_strokes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/display/block_dspscr.h"
#include "engine/display/device_codes.h"
#include "engine/display/line_fonts.h"
#include "engine/display/line_strokes.h"
#include "engine/display/output_devices.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"

namespace {

constexpr double TWO_PI = 6.283185307179586;
// Lies about 1.3e-6 below two pi, a few float steps at that size, so a circle whose span was
// rounded slightly short still counts as full.
constexpr float FULL_SPAN = 6.283184f;  // a span from here on is a full circle
constexpr float THREE_QUARTERS = 4.712388f;
constexpr float HUGE_VALUE = 1e20f;
constexpr float TINY_VALUE = 1e-30f;
constexpr std::int32_t LINK_GROUP_TRANSFORM = 15;
constexpr std::int32_t HIGHLIGHT_INDEX = 15;
constexpr float SCREEN_PIXEL_LIMIT = 32000.0f;
constexpr float MAX_HATCH_ROWS = 100000.0f;  // finer hatching than this is not drawn
// More chords than this no screen or page shows apart (a circle of them
// strays from the true one by under half a pixel up to a radius of a
// billion pixels); a huge radius asks for billions.
constexpr float MAX_ARC_CHORDS = 100000.0f;

// Words of CONREAL.real_params (counted from 1) of the plot set-up.
constexpr int PLOT_SCALE_WORD = 1;
// Two words, x then y; the lower and upper plot limits and the last plot point are also read or
// written as x, y pairs from their first word.
constexpr int PLOT_OFFSET_WORD = 2;
constexpr int VIEW_TO_PLOT_WORD = 7;
constexpr int PLOT_LOWER_WORD = 30;
constexpr int PLOT_UPPER_WORD = 34;
constexpr int LAST_PLOT_POINT_WORD = 20;

// Takes the 1-based word number and shifts it to the 0-based array, so the constants above must
// not be used as direct indexes.
float& plot_word(int n) { return CONREAL.real_params[n - 1]; }

// The view being drawn in this pass. A pass number of 1 to 17 picks the first word of its
// five-word row, so pass 3 reads view_table[10]; other numbers fall back to the model view.
std::int32_t pass_view_id() {
  const std::int32_t v = CMDSTA.pass_view;
  if (v < 1 || v > 17) return VIEWST.model_view;
  return VIEWST.view_table[(v - 1) * 5];
}

// Zero is a good angle, but a nonzero one smaller than 1e-30 in size is taken as damaged data.
bool bad_angle(float a) {
  return !std::isfinite(a) || (a != 0.0f && (std::fabs(a) > HUGE_VALUE || std::fabs(a) < TINY_VALUE));
}
// Unlike an angle, a radius of zero is bad. A negative one passes, because draw_arc_entity turns
// it positive later.
bool bad_radius(float r) { return !std::isfinite(r) || std::fabs(r) > HUGE_VALUE || std::fabs(r) < TINY_VALUE; }

bool near_quadrant(float a) {
  for (int q = 0; q < 4; ++q)
    if (std::fabs(a - static_cast<float>(q) * CMDSTA.pi / 2.0f) <= CMDSTA.angle_tolerance) return true;
  return false;
}

// An arc in a plane of constant z, running counter-clockwise from start through span, both in
// radians. The angle of point() is a double so that small steps along a long arc are not lost
// before the cosine and sine are taken.
struct Arc {
  float start = 0, span = 0;
  float cx = 0, cy = 0, z = 0, r = 0;
  void point(double angle, float out[3]) const {
    out[0] = cx + r * static_cast<float>(std::cos(angle));
    out[1] = cy + r * static_cast<float>(std::sin(angle));
    out[2] = z;
  }
};

// The view-to-plot transform of the plot set-up applied to a point.
void to_plot(const float p[3], float out[3]) { gm15(p, &plot_word(VIEW_TO_PLOT_WORD), out); }

// Where the square of the circle lies against the plot limits.
BoxPlace place_against_plot_limits(const Arc& a) {
  const float lo[3] = {a.cx - a.r, a.cy - a.r, a.z}, hi[3] = {a.cx + a.r, a.cy + a.r, a.z};
  float p[3], q[3];
  // Two opposite corners go through the transform, which may swap their order on an axis, so they
  // are sorted before they are compared with the limits.
  to_plot(lo, p);
  to_plot(hi, q);
  const float x0 = std::min(p[0], q[0]), x1 = std::max(p[0], q[0]);
  const float y0 = std::min(p[1], q[1]), y1 = std::max(p[1], q[1]);
  const float lx = plot_word(PLOT_LOWER_WORD), ly = plot_word(PLOT_LOWER_WORD + 1);
  const float ux = plot_word(PLOT_UPPER_WORD), uy = plot_word(PLOT_UPPER_WORD + 1);
  if (x1 < lx || x0 > ux || y1 < ly || y0 > uy) return BoxPlace::Beyond;
  // Touching a limit still counts as inside. The answer decides the route: Inside may go native,
  // Partly is drawn as chords, Beyond is not drawn.
  return x0 >= lx && x1 <= ux && y0 >= ly && y1 <= uy ? BoxPlace::Inside : BoxPlace::Partly;
}

// The circle's square in real pixels (no depth term).
void pixel_square(const Arc& a, float lo[2], float hi[2]) {
  const float* m = VIEWST.entity_to_pixel;
  // The two corners can come out in either order when the mapping flips an axis (a downward y,
  // say). Callers must sort them or, as widen_off_screen_box does, run both through min and max.
  lo[0] = m[0] * (a.cx - a.r) + m[1] * (a.cy - a.r) + m[3];
  lo[1] = m[4] * (a.cx - a.r) + m[5] * (a.cy - a.r) + m[7];
  hi[0] = m[0] * (a.cx + a.r) + m[1] * (a.cy + a.r) + m[3];
  hi[1] = m[4] * (a.cx + a.r) + m[5] * (a.cy + a.r) + m[7];
}

WindowCircle screen_circle(const Arc& a) {
  const float c[3] = {a.cx, a.cy, a.z};
  return window_circle(c, a.r);
}

void widen_off_screen_box(const float lo[2], const float hi[2]) {
  std::int32_t* box = VIEWST.off_screen_box;
  for (const float* p : {lo, hi}) {
    box[0] = std::min(box[0], screen_pixel(p[0]));
    box[1] = std::min(box[1], screen_pixel(p[1]));
    box[2] = std::max(box[2], screen_pixel(p[0]));
    box[3] = std::max(box[3], screen_pixel(p[1]));
  }
}

// The native screen arc or circle.
void draw_screen_native(const Arc& a) {
  const WindowCircle s = screen_circle(a);
  // The tolerance is divided by the display scale to bring it into drawing units, the same units
  // as the radius.
  const float tol = CMDSTA.display_tolerance / display_scale();
  // A chord of angle t strays from its arc by about r * t * t / 8, so the largest chord angle is
  // sqrt(8 * tol / r). With tol 0.01 and r 2 that is 0.2, giving 31 segments for a full circle.
  const float count = a.span / std::sqrt(tol * 8.0f / a.r);
  // Capped before the conversion, since a float too large for the integer type has no defined
  // result. Only the full circle uses the count.
  const std::int32_t segments = static_cast<std::int32_t>(std::min(count, 1e9f));
  if (a.span < FULL_SPAN)
    draw_arc(s.x, s.y, s.r, a.start, a.start + a.span);
  else
    draw_circle_outline(s.x, s.y, s.r, segments, 1);
  DSPSTA.entity_visible = 1;
  SYSMOD.screen_overlay = 1;
  if (DSPSTA.boxes_valid == 0) {
    float lo[2], hi[2];
    pixel_square(a, lo, hi);
    widen_off_screen_box(lo, hi);
  }
}

// The native device arc (PostScript, Interleaf, Gerber, MIF): centre,
// radius and direction, angles.
void draw_device_native(const Arc& a, std::int32_t dev, bool filled, std::int32_t font) {
  const float c[3] = {a.cx, a.cy, a.z};
  float p[3];
  to_plot(c, p);
  const float scale = plot_word(PLOT_SCALE_WORD);
  // The codes go out in a fixed order: centre, fill begin for a filled PostScript circle, radius,
  // then angles.
  send_device_code(dev, p[0] * scale + plot_word(PLOT_OFFSET_WORD), p[1] * scale + plot_word(PLOT_OFFSET_WORD + 1),
                   CODE_ARC_CENTRE);
  if (filled && dev == DEVICE_POSTSCRIPT) send_device_code(dev, 0, 0, CODE_FILL_BEGIN);
  // The second value carries the direction: -1 for a filled circle, 1 for an outline.
  send_device_code(dev, a.r * scale, filled ? -1.0f : 1.0f, CODE_RADIUS);
  // Gerber gets its angles in radians, the other devices in degrees.
  const float to_units = dev == DEVICE_GERBER ? 1.0f : CMDSTA.rad_to_deg;
  send_device_code(dev, a.start * to_units, (a.start + a.span) * to_units, CODE_ARC_ANGLES);
  // For a PostScript outline this closes the group opened by draw_arc_entity just before the call.
  // A filled circle's group stays open until the finish there.
  if (font == FONT_SHORT_DASH && !filled && (dev == DEVICE_POSTSCRIPT || dev == DEVICE_INTERLEAF))
    send_device_code(dev, 0, 0, CODE_GROUP_END);
  DSPSTA.entity_visible = 1;
}

// Solid chords; the direct pixel road where the pipeline is not needed.
void draw_solid_chords(const Arc& a, const ChordPlan& plan, bool plotter_fill) {
  const bool direct = !measuring_extents() && DSPSTA.boxes_valid != 0 && ENTHDR.weight <= 7 &&
                      SYSMOD.menu_mode != ECHO_DRAG && CMDSTA.zclip_on != 1 && CMDSTA.output_target != 2;
  const std::int32_t chord_code = ICNTL.dash_position != 0 ? ICNTL.dash_position : 2;
  const double cs = std::cos(plan.step), sn = std::sin(plan.step);
  double c = std::cos(a.start), s = std::sin(a.start);
  std::int32_t prev[2] = {0, 0};
  for (std::int32_t i = 0; i < plan.points; ++i) {
    const float p[3] = {a.cx + a.r * static_cast<float>(c), a.cy + a.r * static_cast<float>(s), a.z};
    float px[2];
    entity_pixel(p, px);
    // Held to 32000 pixels either way before rounding, so a point far off the window still gives a
    // usable pixel number.
    const std::int32_t pix[2] = {screen_pixel(std::clamp(px[0], -SCREEN_PIXEL_LIMIT, SCREEN_PIXEL_LIMIT)),
                                 screen_pixel(std::clamp(px[1], -SCREEN_PIXEL_LIMIT, SCREEN_PIXEL_LIMIT))};
    if (i > 0) ICNTL.stroke_position = chord_code;
    const bool ends = i == 0 || i == plan.points - 1;
    if (ends || !direct || DSPSTA.entity_visible == 0) {
      draw_to_point_clipped(p);
    } else {
      // Chords that begin and end in the same pixel are skipped.
      if (pix[0] != prev[0] || pix[1] != prev[1]) {
        const std::int32_t x[2] = {prev[0], pix[0]}, y[2] = {prev[1], pix[1]};
        draw_line_end(x, y);
      }
      // The pipeline has not seen the points drawn directly. It is moved here with the pen up, so
      // that the last chord, which goes through it, starts from this point and not from an old
      // one.
      if (i == plan.points - 2) {
        DSPSTA.pen_down = 0;
        draw_to_point_clipped(p);
      }
    }
    // The polygon is opened only after the first point has been sent. fill_in_progress stays 1
    // until draw_arc_entity sends the polygon fill in its finish.
    if (i == 0 && plotter_fill) {
      ICNTL.fill_in_progress = 1;
      send_device_code(DEVICE_PLOT, 0, 0, CODE_POLYGON_BEGIN);
    }
    prev[0] = pix[0], prev[1] = pix[1];
    // Held in a temporary because the new sine still needs the old cosine.
    const double nc = c * cs - s * sn;
    s = s * cs + c * sn;
    c = nc;
  }
}

// Dashed chords along the fitted dashes.
void draw_dashed_chords(const Arc& a, const std::vector<ArcDash>& dashes, float step) {
  const std::int32_t first_code = ICNTL.dash_position;
  for (const ArcDash& d : dashes) {
    float p[3];
    const double from = a.start + d.from;
    const float length = d.to - d.from;
    // A dash of 0.25 with a step of 0.1 has 2 whole steps, at 0.1 and 0.2, and the closing chord
    // runs on to 0.25.
    const auto whole = static_cast<std::int32_t>(std::min(std::trunc(length / step), 1e6f));
    DSPSTA.pen_down = 0;
    a.point(from, p);
    draw_to_point_clipped(p);
    for (std::int32_t j = 1; j <= whole; ++j) {
      // Only the first chord of a dash that opens the pattern takes the code found on entry; the
      // other whole steps take 2.
      ICNTL.stroke_position = (j == 1 && d.element == 1 && d.opens) ? first_code : 2;
      a.point(from + j * static_cast<double>(step), p);
      draw_to_point_clipped(p);
    }
    // The closing chord takes 3, except 2 when a third element closes the pattern, and 1 when an
    // opening first element is too short for a whole step and so is drawn by this chord alone.
    std::int32_t closing = 3;
    if (d.element == 3 && d.closes)
      closing = 2;
    else if (d.element == 1 && d.opens && whole == 0)
      closing = 1;
    ICNTL.stroke_position = closing;
    a.point(a.start + static_cast<double>(d.to), p);
    draw_to_point_clipped(p);
  }
}

// The horizontal hatch of a filled circle on a pen device.
void hatch_circle(const Arc& a, std::int32_t dev) {
  float p;
  if (dev == DEVICE_DISPLAY_LIST || dev == DEVICE_DISPLAY_LIST_2) {
    // A zero scale factor is read as 1 to avoid dividing by zero.
    const float factor = CMDSTA.drafting_scale_factor != 0.0f ? CMDSTA.drafting_scale_factor : 1.0f;
    p = CMDSTA.units_scale * 0.009f / factor;
  } else {
    // Rows lie one pen width apart, brought into drawing units, so neighbouring strokes meet.
    p = stroked_fill_pen_width(dev) * CMDSTA.units_scale / display_scale();
  }
  // 0.03937008 is 1 / 25.4, the length of a millimetre in inches.
  if (CMDSTA.metric_units == 1) p *= 0.03937008f;
  // Written as a negated test so that a NaN spacing also leaves. A spacing wider than the circle
  // leaves it without hatch.
  if (!(p > 0.0f) || p > 2.0f * a.r || 2.0f * a.r / p > MAX_HATCH_ROWS) return;
  ENTHDR.weight = 0;
  const float top = a.cy + a.r;
  // Rows start one spacing above the bottom and stop short of the top. With radius 1 about y 0 and
  // spacing 0.5 they fall at -0.5, 0 and 0.5, with half widths of about 0.87, 1 and 0.87.
  for (float y = a.cy - a.r + p; y < top; y += p) {
    const float dy = y - a.cy;
    // Rounding near the top or bottom can push the difference just below zero, which would make
    // the root NaN.
    const float dx = std::sqrt(std::max(0.0f, a.r * a.r - dy * dy));
    const float left[3] = {a.cx - dx, y, a.z}, right[3] = {a.cx + dx, y, a.z};
    DSPSTA.pen_down = 0;
    draw_to_point_listed(left);
    draw_to_point_listed(right);
  }
}

}  // namespace

// For an arc that was not clipped while the boxes are being rebuilt, boxes_valid is raised to 1
// for the length of the flush and then put back to 0, so later entities still find the boxes
// unbuilt.
void flush_arc_output(const float mid[3], std::int32_t id) {
  if (DSPSTA.clipped == 0 && DSPSTA.boxes_valid == 0) {
    DSPSTA.boxes_valid = 1;
    flush_entity_output(mid, id);
    DSPSTA.boxes_valid = 0;
  } else {
    flush_entity_output(mid, id);
  }
}

// The six values are start angle, end angle, centre x, y, z and radius. Equal angles are rejected
// as an arc of no length, so a full circle has to be given as a span such as 0 to two pi.
bool bad_arc_data(const float (&v)[6]) {
  return v[0] == v[1] || bad_angle(v[0]) || bad_angle(v[1]) || bad_radius(v[5]) || !std::isfinite(v[2]) ||
         !std::isfinite(v[3]) || !std::isfinite(v[4]);
}

ChordPlan plan_arc_chords(float span, float radius, float tolerance, std::int32_t output_target, bool display_list,
                          bool extents_run) {
  ChordPlan plan;
  // The largest chord angle that keeps within the tolerance, by the same rule as in
  // draw_screen_native.
  const float angle = std::sqrt(8.0f * tolerance / radius);
  const float n = std::trunc(std::min(span / angle, MAX_ARC_CHORDS));
  const std::int32_t target = std::max(1, output_target);
  // For a span of 6.2832, radius 2 and tolerance 0.01 the angle is 0.2 and n is 31, so output
  // target 1 gives 33 points with a step of about 0.196. Target 2 doubles the points.
  float points = (n + 2.0f) * static_cast<float>(target) + (display_list ? 2.0f : 0.0f);
  // Also catches NaN. At least two points are needed, or the division for the step would be by
  // zero.
  if (!(points >= 2.0f)) points = 2.0f;
  plan.points = static_cast<std::int32_t>(points);
  plan.step = span / static_cast<float>(plan.points - 1);
  constexpr float TEN_DEGREES = 3.1415927f / 18.0f;
  // An extents run needs no smooth curve, so a finer plan is thinned to steps of about ten
  // degrees; a half circle then has about 19 points.
  if (extents_run && plan.points > 36 && plan.step < TEN_DEGREES) {
    plan.points = std::max(2, static_cast<std::int32_t>(std::min(span / TEN_DEGREES + 1.0f, MAX_ARC_CHORDS)));
    plan.step = span / static_cast<float>(plan.points - 1);
  }
  return plan;
}

// Draws one arc: the stored entity `id`, or with id 0 the six values in CMDSTA.stroke_buffer,
// which has no page to correct and no output to flush. After the checks it chooses between a
// native arc and chords. `chords` and `finished` carry that choice down: chords are drawn when the
// first is set and the second is not, and the shared finish then flushes the entity and fills a
// full circle.
void draw_arc_entity(std::int32_t& id) {
  const bool entity = id != 0;
  float v[6];
  for (int k = 0; k < 6; ++k) v[k] = entity ? page_real(REAL_KIND, ENTHDR.real_offset + k) : CMDSTA.stroke_buffer[k];

  // Data checks: bad entity data is marked and never drawn.
  if (bad_arc_data(v)) {
    // Only a stored entity can be marked; a bad arc in the stroke buffer is just skipped.
    if (entity) {
      ENTHDR.flag_22 = 1;
      eu03(id);
    }
    return;
  }
  const std::int32_t pass_view = pass_view_id();

  // A full circle (or nearly) of the model view widens the extents by its square.
  if (entity && CMDSTA.zclip_on != 1 && (measuring_extents() || DSPSTA.boxes_valid == 0) && ENTHDR.view == pass_view) {
    const float span = v[1] - v[0];
    // Three quarters of a turn from a quadrant angle already touches all four sides of the square:
    // from 0 the arc passes 0, 90, 180 and 270 degrees. Its extents are then the whole circle's.
    if ((span >= FULL_SPAN || (span >= THREE_QUARTERS && near_quadrant(v[0]))) && ENTHDR.view == VIEWST.model_view) {
      const float square[6] = {v[2] - v[5], v[3] - v[5], v[4], v[2] + v[5], v[3] + v[5], v[4]};
      std::copy(square, square + 6, CMDSTA.stroke_buffer);
      // As here, id 0 has the line drawn from the stroke buffer, now holding the square's
      // diagonal. The arc's own values are already copied in v.
      std::int32_t none = 0;
      draw_line_entity(none);
      // With valid boxes this was only a measuring run and the square is enough; otherwise the arc
      // still has to be drawn.
      if (DSPSTA.boxes_valid != 0) return;
    }
  }

  // A negative radius is corrected in the drawing below; the change is
  // journalled like any other (the journal leaves other pages resident).
  if (entity && gm26f(v[5]) < 0.0f) {
    // Written before set_page_real below changes the radius on the page.
    write_journal_record('T', id, 2);
    eu04(id);
  }

  // Set-up.
  const bool device = device_output();
  const std::int32_t dev = SYSMOD.device;
  const bool filled = ENTHDR.field_24_25 != 0;
  // Cleared before the font is read into `font` below, so a filled MIF circle is handled as solid.
  if (filled && device && dev == DEVICE_MIF) ENTHDR.field_26_31 = 0;
  if (entity)
    begin_entity_output(1, ENTHDR.view == VIEWST.model_view ? 0 : ENTHDR.view);
  else
    DSPSTA.pen_down = 0;
  float r = gm26f(v[5]);
  if (r < 0.0f) {
    r = -r;
    if (entity) {
      set_page_real(REAL_KIND, ENTHDR.real_offset + 5, r);
      mark_page_changed(REAL_KIND);
    }
  }
  // Angles brought near 0..2 pi; a span that runs backwards goes on round
  // (arcs run counter-clockwise).
  double a0 = v[0], a1 = v[1];
  // A negative start is raised by one turn. Otherwise both ends come down together while both are
  // a turn or more, so 7 to 8 becomes about 0.72 to 1.72; the limit of 101 turns bounds the loop
  // for huge angles.
  if (a0 < 0.0) {
    a0 += TWO_PI, a1 += TWO_PI;
  } else {
    for (int turns = 0; turns < 101 && a0 >= FULL_SPAN && a1 >= FULL_SPAN; ++turns) a0 -= TWO_PI, a1 -= TWO_PI;
  }
  // From 5 to 1 the end becomes about 7.28, a span of about 2.28 through angle zero.
  if (a1 < a0) a1 += TWO_PI;
  Arc arc{static_cast<float>(a0), static_cast<float>(a1 - a0), v[2], v[3], v[4], r};
  std::int32_t font = ENTHDR.field_26_31;

  // Route: the native arc where the screen or the device draws it.
  bool chords = ICNTL.single_draw == 1 || measuring_extents() || VIEWST.layout_on == 1 || CMDSTA.zclip_on == 1 ||
                (device && !(dev == DEVICE_PLOT || (dev >= DEVICE_NO_WRITER && dev <= DEVICE_MIF)));
  // `finished` means nothing is left to draw, though the finish below still runs. `device_dash`
  // records an opened group that must be closed there, and `flush` is cleared to leave out the
  // entity's flush.
  bool native_fill = false, device_dash = false, finished = false, flush = true;
  if (!chords) {
    set_screen_width();
    set_highlight_colour(HIGHLIGHT_INDEX);
    // An arc of another view is tested by a square of its radius in pixels. If that misses the
    // window the arc is left at once, without a flush; otherwise it goes to chords.
    if (ENTHDR.view != pass_view) {
      float lo[2], hi[2];
      const float c[3] = {arc.cx, arc.cy, arc.z};
      float p[2];
      entity_pixel(c, p);
      const float rp = arc.r * VIEWST.pixel_step;
      lo[0] = p[0] - rp, lo[1] = p[1] - rp, hi[0] = p[0] + rp, hi[1] = p[1] + rp;
      const float* box = VIEWST.pixel_box;
      if (hi[0] < box[0] || lo[0] > box[2] || hi[1] < box[1] || lo[1] > box[3]) return;
      chords = true;
    } else if (device && (dev == DEVICE_PLOT || dev == DEVICE_POSTSCRIPT)) {
      // The plotter and PostScript are judged by the plot limits, the screen and other devices by
      // the pixel window further down. An arc only partly within is drawn as chords, which can be
      // clipped one by one.
      const BoxPlace place = place_against_plot_limits(arc);
      if (place == BoxPlace::Beyond) return;
      chords = place == BoxPlace::Partly;
    }
    if (!chords && !(device && (dev == DEVICE_PLOT || dev == DEVICE_POSTSCRIPT))) {
      float lo[2], hi[2];
      pixel_square(arc, lo, hi);
      const float* box = VIEWST.pixel_box;
      const float x0 = std::min(lo[0], hi[0]), x1 = std::max(lo[0], hi[0]);
      const float y0 = std::min(lo[1], hi[1]), y1 = std::max(lo[1], hi[1]);
      if (x1 < box[0] || x0 > box[2] || y1 < box[1] || y0 > box[3]) {
        // While the boxes are being rebuilt, the unseen arc still widens the off-screen box and is
        // marked clipped, which also changes how flush_arc_output works.
        if (DSPSTA.boxes_valid == 0) {
          DSPSTA.clipped = 1;
          widen_off_screen_box(lo, hi);
          if (CMDSTA.link == LINK_GROUP_TRANSFORM) flush = false;
        }
        finished = true;
      } else if (!(x0 >= box[0] && x1 <= box[2] && y0 >= box[1] && y1 <= box[3])) {
        chords = true;
      }
    }
    if (!chords && !finished) {
      const bool dashed = font >= FONT_SHORT_DASH;
      if (dashed && device && dev == DEVICE_MIF && !filled) {
        // The chords of a dashed MIF outline are gathered in one group; the matching end is sent
        // after the flush.
        send_device_code(dev, 0, 0, CODE_GROUP_BEGIN);
        device_dash = true;
        chords = true;
      }
      if (dashed && !(device && (dev == DEVICE_NO_WRITER || dev == DEVICE_POSTSCRIPT || dev == DEVICE_MIF)))
        chords = true;
      // Short dashes are the only broken font that can go native; other patterns and weights above
      // 7 need chords.
      if (font > FONT_SHORT_DASH || ENTHDR.weight > 7 || VIEWST.layout_on == 1) chords = true;
      if (ENTHDR.weight > 0 && !(device && dev >= DEVICE_NO_WRITER && dev <= DEVICE_MIF) &&
          ICNTL.chord_weighted_arcs == 1)
        chords = true;
      // The plotter and device 3 have no native arc: chords.
      if (device && (dev == DEVICE_PLOT || dev == DEVICE_NO_WRITER)) chords = true;
    }
    if (!chords && !finished) {
      if (!device) {
        draw_screen_native(arc);
        // During a drag the chords are drawn as well as the native arc.
        chords = SYSMOD.menu_mode == ECHO_DRAG;
        finished = !chords;
      } else {
        // The device is sent a start and an end angle, so more than one turn is cut to a single
        // one.
        arc.span = std::min(arc.span, static_cast<float>(TWO_PI));
        // A filled arc short of a full circle is drawn as chords and gets no fill, since the
        // finish returns for it.
        if (filled && arc.span < FULL_SPAN) {
          chords = true;
        } else {
          if (font == FONT_SHORT_DASH && dev == DEVICE_POSTSCRIPT) {
            send_device_code(dev, 0, 0, CODE_GROUP_BEGIN);
            device_dash = true;
          }
          if (filled && DSPSCR.line_style_set == 1) {
            set_line_style(PEN_SOLID);
            DSPSCR.line_style_set = 0;
          }
          draw_device_native(arc, dev, filled, font);
          native_fill = filled;
          finished = true;
        }
      }
    }
  }

  if (chords && !finished) {
    const bool solid_only =
        font <= FONT_SOLID || font > FONT_DOTTED || measuring_extents() || SYSMOD.menu_mode == ECHO_DRAG;
    std::vector<ArcDash> dashes;
    // A span of turns on turns (a damaged arc's) draws the circle over
    // itself again and again: one turn of chords shows it, as the native
    // circle does.
    Arc along = arc;
    // Only the copy is shortened; the plan and the dashes are made from it.
    if (along.span > 2.0 * TWO_PI) along.span = static_cast<float>(TWO_PI);
    if (!solid_only) {
      const float g = scaled_font_lengths().medium_space / arc.r;
      // Leaves one gap centred on the start angle, where the circle closes. With g 0.1 the dashes
      // start 0.05 later and cover 0.1 less, and the shortened span is then fitted as an open arc.
      if (font == FONT_DASH_DASH_DOT && arc.span >= FULL_SPAN) along.start += g / 2, along.span -= g;
    }
    const ChordPlan plan =
        plan_arc_chords(along.span, arc.r, CMDSTA.display_tolerance / display_scale(), CMDSTA.output_target,
                        device && dev == DEVICE_DISPLAY_LIST, measuring_extents());
    if (!solid_only) {
      FontLengths l = scaled_font_lengths();
      // Dividing by the radius turns lengths into angles: a dash of 0.5 on radius 2 becomes 0.25
      // radians.
      for (float* x : {&l.short_dash, &l.medium_dash, &l.long_dash, &l.short_space, &l.medium_space, &l.dot})
        *x /= arc.r;
      if (const auto pattern = font_pattern(font, l))
        dashes = fit_arc_dashes(*pattern, along.span, along.span >= FULL_SPAN);
    }
    // A font without a pattern, or a fit that gives no dashes, falls back to solid chords.
    if (dashes.empty()) {
      // Opens a polygon only where the finish will fill it on the plotter.
      const bool plotter_fill =
          device && dev == DEVICE_PLOT && filled && arc.span >= FULL_SPAN && ICNTL.plot_area_fills == 0;
      draw_solid_chords(arc, plan, plotter_fill);
    } else {
      draw_dashed_chords(along, dashes, plan.step);
    }
  }

  // Finish: the pick position at the middle of the arc.
  ICNTL.stroke_position = 0;
  if (entity && flush) {
    float mid[3];
    arc.point(arc.start + arc.span / 2.0, mid);
    flush_arc_output(mid, id);
  }
  if (device_dash && dev == DEVICE_MIF && !filled) send_device_code(dev, 0, 0, CODE_GROUP_END);
  if (!filled) return;

  // Filled circles.
  if (native_fill) {
    if (dev == DEVICE_POSTSCRIPT) {
      // The dash group was opened last before the arc, so it is closed before the fill ends.
      if (device_dash) send_device_code(dev, 0, 0, CODE_GROUP_END);
      send_device_code(dev, 0, 0, CODE_FILL_END);
    } else if (dev == DEVICE_INTERLEAF) {
      send_device_code(dev, 0, 0, CODE_FILL_END);
    }
    return;
  }
  if (arc.span < FULL_SPAN || ENTHDR.view != pass_view || measuring_extents()) return;
  // On the screen a circle is filled only if some of its outline was visible; a device is sent its
  // fill regardless.
  if (!(DSPSTA.entity_visible != 0 || device)) return;
  if (device && (dev == DEVICE_POSTSCRIPT || dev == DEVICE_PDF)) {
    send_device_code(dev, 0, 0, CODE_FILL_END);
  } else if (!device) {
    restore_screen_line_pen();
    const WindowCircle s = screen_circle(arc);
    draw_circle(s.x, s.y, s.r);
  } else if (dev == DEVICE_PLOT && ICNTL.plot_area_fills == 0) {
    // Ends the polygon begun in draw_solid_chords. The last plot point words are overwritten, so
    // they no longer hold a point of the outline, and the fill flag is dropped.
    send_device_code(DEVICE_PLOT, 0, 0, CODE_POLYGON_FILL);
    plot_word(LAST_PLOT_POINT_WORD) = 7654321.0f;
    plot_word(LAST_PLOT_POINT_WORD + 1) = 1234567.0f;
    ICNTL.fill_in_progress = 0;
  } else {
    // Reached by the devices without a fill code above, and by the plotter when plot_area_fills is
    // not 0.
    hatch_circle(arc, dev);
  }
}
