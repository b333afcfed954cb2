// 2-D string strokes: polylines in the plane of their view, closed, dashed
// by their own generator where the device cannot dash, filled on the screen,
// by the device's own filled path, or by pen strokes on pen devices; and the
// extents box kept inside the entity.
//
// Sections: pure helpers (layout, dash generator, pen fills); set-up of
// dashed and filled strings; the box and quick reject; the segment loop;
// finish; fills.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/display/arc_strokes.h"
#include "engine/display/block_dspscr.h"
#include "engine/display/device_codes.h"
#include "engine/display/line_strokes.h"
#include "engine/display/output_devices.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/display/stroke_routines.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/real_to_int.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"

namespace {

// Draws one string entity, a run of 2 to 512 points at one depth, on the screen, on a device or
// into an extents run. The entry routine reads the points, sets up dashes, groups or a device
// fill, tries the stored box for an early exit, then walks the segments and fills last. The
// helpers for layout, dashes and hatching compute points without touching shared blocks.
// StringDraw holds what belongs to one call, while the dash state outlives it. Pen, position and
// style words in the shared blocks steer the output routines, so they are set just before a send
// and reset after the outline.
constexpr std::int32_t MAX_STRING_POINTS = 512;
constexpr std::int32_t CLOSED_STRING = 1;
constexpr std::int32_t CHAINED_DASH_STRING = 2;  // its dashes run as one pattern along the string
constexpr std::int32_t INTERLEAF_CHAIN_BEGIN = 200;
constexpr std::int32_t INTERLEAF_CHAIN_END = 299;
constexpr float BOX_EMPTY = 1e11f;
constexpr float SCREEN_PIXEL_LIMIT = 32000.0f;
constexpr std::int32_t HATCH_CROSSINGS = 50;
constexpr std::size_t HATCH_BATCH = 62;
constexpr std::int32_t HATCH_BATCHES = 1024;
constexpr float SIN_45 = 0.70710678f;

// The dash generator, kept from string to string so that the pattern of
// plain dashed strings runs on where the last one stopped.
struct DashState {
  float element = 0;  // length of the current element
  float covered = 0;  // length already covered in it
  bool in_dash = true;
  bool started = false;
  std::int32_t drawn = 0;  // points drawn in the current dash
} dash_state;

// 0 no device fill; 1 a dashed filled string whose device dash was begun;
// 2 or 3 a device fill was opened (3 for a dashed string).
std::int32_t string_fill_state = 0;

// The device code counts only while output goes to a device; on the screen this is false whatever
// SYSMOD.device holds.
bool is_device(std::int32_t d) { return device_output() && SYSMOD.device == d; }

void send_code(std::int32_t device, std::int32_t code) { send_device_code(device, 0, 0, code); }

}  // namespace

// ---- Pure helpers ----

StringLayout string_layout(std::int32_t points, const float* reals, std::int32_t real_count) {
  // A layout returned early keeps valid unset, and the caller then blanks the string instead of
  // drawing it.
  StringLayout l;
  l.points = points;
  // Two points are one segment, drawn like any other string.
  if (points < 2 || points > MAX_STRING_POINTS) return l;
  // Some strings begin with a parameter range, 1 and the point count, ahead of the depth. The
  // range is recognised by value alone, within 1e-5, and pushes the depth from word 0 to word 2.
  const bool range = real_count >= 2 && std::fabs(reals[0] - 1.0f) <= 1e-5f &&
                     std::fabs(reals[1] - static_cast<float>(points)) <= 1e-5f;
  l.depth = range ? 2 : 0;
  l.first = l.depth + 1;
  const std::int32_t needed = l.first + 2 * points;
  if (real_count < needed) return l;
  l.valid = true;
  // The box is the last four reals and is -1 when there is no room for it. Four points with a
  // range need 3 + 8 = 11 reals, so 15 reals put the depth at 2, the points at 3 to 10 and the box
  // at 11 to 14. Without a range 13 reals put the box at 9.
  l.box = real_count != 2 * points + 3 && real_count >= needed + 4 ? real_count - 4 : -1;
  return l;
}

// Cuts the segment from p to q into events, each the end of a stretch that is drawn or skipped.
// The object carries the unfinished element over to the next segment, so the pattern bends round
// corners. With a dash of 1 and a fresh state, a segment of length 2 gives a drawn event at 1, a
// gap event at 1.5 and a drawn event at 2, leaving half a dash covered.
void StringDash::segment(const float p[2], const float q[2], float dash, std::vector<DashEvent>& out) {
  float d = std::hypot(q[0] - p[0], q[1] - p[1]);
  // A segment without length, or a dash that is not positive, gives no events and leaves the
  // pattern where it was. The negated tests also catch NaN.
  if (!(d > 0.0f) || !(dash > 0.0f)) return;
  const float u[2] = {(q[0] - p[0]) / d, (q[1] - p[1]) / d};
  float at[2] = {p[0], p[1]};
  // A gap is half as long as a dash.
  if (!(element > 0.0f)) element = in_dash ? dash : dash / 2.0f;
  std::int32_t guard = 0;
  // The guard bounds the work when the dash is tiny against the segment; past it the rest of the
  // segment becomes one stretch.
  while (covered + d >= element && guard++ < 1000000) {
    const float step = element - covered;
    at[0] += step * u[0], at[1] += step * u[1];
    d -= step;
    covered = 0;
    out.push_back({at[0], at[1], in_dash});
    in_dash = !in_dash;
    element = in_dash ? dash : dash / 2.0f;
  }
  covered += d;
  // The segment end is reported even when an element ended exactly there. The caller relies on the
  // last event being the segment's end point.
  out.push_back({q[0], q[1], in_dash});
}

// Covers a polygon with 45-degree lines and returns their inside parts. The outline must repeat
// its first point at the end, because edges are taken between neighbours in the list and no
// closing edge is added. Too few points or an unusable pen give an empty result.
std::vector<HatchSegment> hatch_outline(const std::vector<std::array<float, 2>>& outline, float pen, float units) {
  std::vector<HatchSegment> out;
  if (outline.size() < 3 || !(pen > 0.0f) || !std::isfinite(pen)) return out;
  float lo[2] = {BOX_EMPTY, BOX_EMPTY}, hi[2] = {-BOX_EMPTY, -BOX_EMPTY};
  for (const auto& p : outline)
    for (int k = 0; k < 2; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
  const float m = 0.2f * units;
  // Lines are stepped along x, so the perpendicular pen spacing is divided by the sine of 45
  // degrees: a pen of 0.1 steps about 0.141.
  const float step = std::fabs(pen / SIN_45);
  const float rise = hi[1] - lo[1] + 2.0f * m;
  // Starting this far left makes the first line reach the top margin just left of the outline. For
  // a unit square with units 1 and a step of 1, the margin is 0.2, the rise 1.4 and the start
  // -1.6; four lines start at -1.6, -0.6, 0.4 and 1.4, and the middle two cross the square.
  const float start_x = lo[0] - m - rise;
  const float lines_f = std::trunc((hi[0] - start_x + m + step / 2.0f) / step) + 1.0f;
  // The limit is 62 * 1024 = 63488 lines. It is tested as a float before the conversion, and a pen
  // too fine for it yields no hatch at all.
  if (!(lines_f >= 1.0f) || lines_f > static_cast<float>(HATCH_BATCH * HATCH_BATCHES)) return out;
  const auto lines = static_cast<std::int32_t>(lines_f);
  const float dir[2] = {SIN_45, SIN_45};
  const float length = rise / SIN_45;
  for (std::int32_t k = 0; k < lines; ++k) {
    const float o[2] = {start_x + step * static_cast<float>(k), lo[1] - m};
    // Crossings: an edge counts when its ends lie on opposite sides of the
    // hatch line (an end on the line counts with the upper side), so a line
    // through a vertex crosses once where the outline passes and not at all
    // where it only touches.
    std::vector<float> ts;
    for (std::size_t e = 0; e + 1 < outline.size(); ++e) {
      const auto& a = outline[e];
      const auto& b = outline[e + 1];
      // The cross product with the line's direction gives the signed side of each edge end, and
      // the ratio of the two sides gives the crossing along the edge.
      const float sa = (a[0] - o[0]) * dir[1] - (a[1] - o[1]) * dir[0];
      const float sb = (b[0] - o[0]) * dir[1] - (b[1] - o[1]) * dir[0];
      if ((sa >= 0.0f) == (sb >= 0.0f)) continue;
      const float f = sa / (sa - sb);
      const float x = a[0] + (b[0] - a[0]) * f, y = a[1] + (b[1] - a[1]) * f;
      const float t = (x - o[0]) * dir[0] + (y - o[1]) * dir[1];
      if (t < 0.0f || t > length) continue;
      if (static_cast<std::int32_t>(ts.size()) < HATCH_CROSSINGS) ts.push_back(t);
    }
    // Crossings are used in pairs as entry and exit, so the count must be even.
    if (ts.size() % 2 == 1) ts.pop_back();
    std::sort(ts.begin(), ts.end());
    // Each second line runs backwards, which lets the pen return instead of travelling back empty.
    // Reversing an even list keeps the pairs: t0 t1 t2 t3 becomes t3 t2 and t1 t0, still the
    // inside parts.
    if (k % 2 == 1) std::reverse(ts.begin(), ts.end());
    for (std::size_t i = 0; i + 1 < ts.size(); i += 2) {
      out.push_back(
          {o[0] + ts[i] * dir[0], o[1] + ts[i] * dir[1], o[0] + ts[i + 1] * dir[0], o[1] + ts[i + 1] * dir[1]});
      if (out.size() >= HATCH_BATCH * HATCH_BATCHES) return out;
    }
  }
  return out;
}

// Fills a triangle or quadrilateral with strokes parallel to the edge that starts at corner
// `base`, one pen width apart. The corners must not repeat the first point. The result holds two
// points per stroke, first on the side before the base and then on the side after it. For corners
// (0,0), (4,0), (0,3), base 0 and pen 1 the strokes lie at heights 1 and 2, the first from (0,1)
// to about (2.67,1).
std::vector<std::array<float, 2>> stroke_small_area(const std::vector<std::array<float, 2>>& corners, std::int32_t base,
                                                    float pen) {
  std::vector<std::array<float, 2>> out;
  const auto n = static_cast<std::int32_t>(corners.size());
  if (n < 3 || n > 4 || base < 0 || base > 2 || !(pen > 0.0f) || !std::isfinite(pen)) return out;
  // Indices wrap both ways, so base - 1 works for base 0. In a triangle the corner before the base
  // and the one after it are the same point.
  auto at = [&](std::int32_t i) { return corners[static_cast<std::size_t>(((i % n) + n) % n)]; };
  const auto s = at(base), e = at(base + 1), before = at(base - 1), after = at(base + 2);
  float ux = e[0] - s[0], uy = e[1] - s[1];
  const float len = std::hypot(ux, uy);
  if (!(len > 0.0f)) return out;
  ux /= len, uy /= len;
  // The inward normal: from the base line toward the corner before it.
  const float along = (before[0] - s[0]) * ux + (before[1] - s[1]) * uy;
  float nx = before[0] - (s[0] + along * ux), ny = before[1] - (s[1] + along * uy);
  const float height = std::hypot(nx, ny);
  if (!(height > 0.0f)) return out;
  nx /= height, ny /= height;
  // Where the base line moved by `h` meets the line through a and b.
  auto meet = [&](const std::array<float, 2>& a, const std::array<float, 2>& b, float h, std::array<float, 2>& p) {
    // Both values are heights above the base line less h. Equal ones mean a line parallel to the
    // base, which has no single meeting point, and the strokes end there.
    const float da = (a[0] - s[0]) * nx + (a[1] - s[1]) * ny - h;
    const float db = (b[0] - s[0]) * nx + (b[1] - s[1]) * ny - h;
    if (da == db) return false;
    const float f = da / (da - db);
    p = {a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f};
    return true;
  };
  // The quotient is capped while still a float, so a very thin pen cannot overflow the integer
  // count.
  const auto rows = static_cast<std::int64_t>(std::min(height / pen, 1e6f));
  for (std::int64_t r = 1; r <= rows; ++r) {
    const float h = pen * static_cast<float>(r);
    if (!(h < height)) break;  // past the corner: the turn has changed sides
    std::array<float, 2> p1, p2;
    if (!meet(before, s, h, p1) || !meet(e, after, h, p2)) break;
    out.push_back(p1);
    out.push_back(p2);
  }
  return out;
}

namespace {

// The set-up of one drawing.
struct StringDraw {
  std::int32_t id = 0;
  std::int32_t n = 0;
  std::int32_t font = 0;
  // `fast` means that the remaining points are only collected as pixels and go out as one
  // polyline; `recompute` means that the box is gathered from the points and stored after the
  // outline.
  bool closed = false, filled = false, inside = false, recompute = false, fast = false;
  float z = 0;
  float dash = 0;
  StringLayout layout;
  std::vector<std::array<float, 2>> pts;
  float box[4] = {BOX_EMPTY, BOX_EMPTY, -BOX_EMPTY, -BOX_EMPTY};
  std::vector<std::int32_t> pixel_x, pixel_y;
  std::vector<float> float_pixels;  // x, y of each segment start, for the screen fill
  bool mif_group = false;
  bool interleaf_chain = false;  // code 200 was sent: 299 must follow
  bool dashed_screen = false;

  void widen(const std::array<float, 2>& p) {
    box[0] = std::min(box[0], p[0]), box[1] = std::min(box[1], p[1]);
    box[2] = std::max(box[2], p[0]), box[3] = std::max(box[3], p[1]);
  }
  void store_pixel(const std::array<float, 2>& p) {
    const float q[3] = {p[0], p[1], z};
    float px[2];
    entity_pixel(q, px);
    pixel_x.push_back(truncate_to_int32(std::clamp(px[0] + 0.5f, -SCREEN_PIXEL_LIMIT, SCREEN_PIXEL_LIMIT)));
    pixel_y.push_back(truncate_to_int32(std::clamp(px[1] + 0.5f, -SCREEN_PIXEL_LIMIT, SCREEN_PIXEL_LIMIT)));
  }
  // Clearing pen_down turns the next point into a move; without it the point is joined to the
  // previous one.
  void send(const std::array<float, 2>& p, bool move) {
    const float q[3] = {p[0], p[1], z};
    if (move) DSPSTA.pen_down = 0;
    draw_to_point_clipped(q);
  }
};

float plot_scale() { return CONREAL.real_params[0]; }

// A divisor kept away from zero.
float guarded(float v) { return gm26f(v); }

void blank_string(std::int32_t id) {
  eu02(id);
  ENTHDR.flag_22 = 1;
  eu03(id);
}

// The pen width of a stroked fill of `points` points on the current device.
float fill_pen(std::int32_t points) {
  const std::int32_t dev = SYSMOD.device;
  const float units = CMDSTA.units_scale;
  float p;
  if (dev == DEVICE_DISPLAY_LIST || dev == DEVICE_DISPLAY_LIST_2) {
    p = units * 0.009f / guarded(CMDSTA.drafting_scale_factor);
  } else if (dev == DEVICE_GERBER) {
    const float aperture = stroked_fill_pen_width(DEVICE_GERBER);
    p = points >= 6 ? 0.9f * aperture / guarded(plot_scale()) : units * aperture / guarded(plot_scale());
  } else {
    p = units * stroked_fill_pen_width(dev) / guarded(plot_scale());
  }
  if (points < 6 && CMDSTA.metric_units == 1) p *= 0.03937007933143675f;
  return p;
}

void select_aperture(float size) { send_device_code(DEVICE_GERBER, size, 0, CODE_GERBER_APERTURE); }

// Pen-device fills of strings of at least 4 points.
void stroke_fill(StringDraw& s) {
  const float saved_aperture = gerber_aperture_selected();
  const float pen = fill_pen(s.n);
  ENTHDR.weight = 0;
  if (s.n >= 6) {
    float fill_aperture = saved_aperture;
    if (SYSMOD.device == DEVICE_GERBER) {
      fill_aperture = stroked_fill_pen_width(DEVICE_GERBER) * CMDSTA.units_scale;
      select_aperture(fill_aperture);
    }
    std::vector<std::array<float, 2>> outline(s.pts.begin(), s.pts.begin() + (s.n - 1));
    outline.push_back(outline.front());
    for (const HatchSegment& h : hatch_outline(outline, pen, CMDSTA.units_scale)) {
      s.send({h.x1, h.y1}, true);
      s.send({h.x2, h.y2}, false);
    }
    // The aperture selected on entry is restored only when the hatch changed it, so later strokes
    // keep their width.
    if (SYSMOD.device == DEVICE_GERBER && fill_aperture != saved_aperture) select_aperture(saved_aperture);
    return;
  }
  // A triangle or a quadrilateral: strokes parallel to the longest of the
  // first three edges (the earlier edge on a tie).
  std::vector<std::array<float, 2>> corners(s.pts.begin(), s.pts.begin() + (s.n - 1));
  std::int32_t base = 0;
  float longest = -1.0f;
  for (std::int32_t e = 0; e < 3; ++e) {
    const auto& a = corners[static_cast<std::size_t>(e)];
    const auto& b = corners[static_cast<std::size_t>((e + 1) % static_cast<std::int32_t>(corners.size()))];
    const float l = std::hypot(b[0] - a[0], b[1] - a[1]);
    if (l > longest) longest = l, base = e;
  }
  for (const auto& p : stroke_small_area(corners, base, pen)) {
    const float q[3] = {p[0], p[1], s.z};
    draw_to_point_listed(q);
  }
}

// The screen fill of the outline's pixels.
void screen_fill(StringDraw& s) {
  // Segments still queued must go out before the colour changes, or they would be drawn in the
  // fill colour.
  flush_screen_polyline();
  std::int32_t colour = ENTHDR.colour < 7 ? ENTHDR.colour : ENTHDR.colour + 9;
  if (SYSMOD.highlight_mode == 1) colour = 7;
  if (SYSMOD.highlight_mode == 2) colour = 14;
  if (colour != DSPSCR.screen_colour) {
    set_drawing_colour(colour);
    DSPSCR.screen_colour = colour;
  }
  std::vector<std::int32_t> window;
  // The pixels are segment starts, so n points give n - 1 corners and the closing point is left
  // out.
  const std::size_t count = std::min<std::size_t>(s.float_pixels.size() / 2, static_cast<std::size_t>(s.n - 1));
  for (std::size_t i = 0; i < count; ++i) {
    const float x = std::clamp(s.float_pixels[2 * i], -PIXEL_LIMIT, PIXEL_LIMIT);
    const float y = std::clamp(s.float_pixels[2 * i + 1], -PIXEL_LIMIT, PIXEL_LIMIT);
    window.push_back(truncate_to_int32(x));
    window.push_back(VIEWST.window_height - truncate_to_int32(y) - 2);
  }
  if (DSPSTA.entity_visible != 0 && count >= 3) fill_polygon(static_cast<std::int32_t>(count), window.data());
}

// Fills of filled strings: closed ones, or any on Interleaf; not in an
// extents run.
void make_fills(StringDraw& s, bool device_fill) {
  const bool screen = !device_output();
  if (!s.filled || measuring_extents()) return;
  if (!(s.closed || is_device(DEVICE_INTERLEAF))) return;
  if (screen) {
    if (DSPSTA.entity_visible != 0 && s.n >= 4) screen_fill(s);
    return;
  }
  const std::int32_t dev = SYSMOD.device;
  if (device_fill) {
    if (dev == DEVICE_POSTSCRIPT || dev == DEVICE_PDF) {
      send_code(dev, CODE_FILL_END);
      // State 3 means that the set-up also opened a group for the dashed outline, which must end
      // after the fill inside it.
      if (string_fill_state == 3) send_code(dev, CODE_GROUP_END);
      return;
    }
    if (dev == DEVICE_INTERLEAF || dev == DEVICE_MIF) {
      send_code(dev, CODE_FILL_END);
      return;
    }
  }
  if (dev == DEVICE_MIF) return;
  if (dev == DEVICE_PLOT && ICNTL.plot_area_fills == 0 && device_fill) {
    float x = 0, y = 0;
    std::int32_t code = CODE_POLYGON_FILL;
    plot(x, y, code);
    CONREAL.real_params[19] = 7654321.0f;
    CONREAL.real_params[20] = 1234567.0f;
    // Ends the polygon started at the first point of the outline; the flag must drop here so that
    // later strokes are not taken as part of it.
    ICNTL.fill_in_progress = 0;
    return;
  }
  if (dev == DEVICE_INTERLEAF) return;
  if (s.n >= 4) stroke_fill(s);
}

}  // namespace

// Draws the string whose header is in ENTHDR, and may also change the store: a malformed string is
// blanked, an open end of a closed string is joined, and an outdated box is rewritten. The early
// exit through the box has to undo the line style and close the group or chain opened before it.
void draw_string_2d_entity(std::int32_t& id) {
  StringDraw s;
  s.id = id;
  s.n = entity_int(0);
  s.font = ENTHDR.field_26_31;
  s.filled = ENTHDR.field_24_25 != 0;
  const bool screen = !device_output();

  // Dash length.
  if (s.font != 0) s.dash = SYSMOD.dash_lengths[0] * CMDSTA.units_scale / display_scale();
  if (is_device(DEVICE_MIF) && s.filled) s.font = 0;

  // Point count and layout: a string that cannot be drawn is blanked.
  std::vector<float> reals(static_cast<std::size_t>(std::max(ENTHDR.real_count, 0)));
  entity_reals(0, ENTHDR.real_count, reals.data());
  s.layout = string_layout(s.n, reals.data(), ENTHDR.real_count);
  if (!s.layout.valid) {
    blank_string(id);
    return;
  }
  s.z = reals[static_cast<std::size_t>(s.layout.depth)];
  for (std::int32_t k = 0; k < s.n; ++k) {
    const auto w = static_cast<std::size_t>(s.layout.first + 2 * k);
    s.pts.push_back({reals[w], reals[w + 1]});
  }
  s.closed = ENTHDR.subtype == CLOSED_STRING;
  if (s.closed && (s.pts.back()[0] != s.pts.front()[0] || s.pts.back()[1] != s.pts.front()[1])) {
    // The stored string is closed once and for all; the change is journalled
    // like any other change of the drawing.
    write_journal_record('T', id, 2);
    eu04(id);
    s.pts.back() = s.pts.front();
    // Only the last point is rewritten. With 4 points and the first at word 1, these are words 7
    // and 8 past the real offset.
    const std::int32_t w = ENTHDR.real_offset + s.layout.first + 2 * (s.n - 1);
    set_page_real(REAL_KIND, w, s.pts.front()[0]);
    set_page_real(REAL_KIND, w + 1, s.pts.front()[1]);
    mark_page_changed(REAL_KIND);
  }

  float* buf = CMDSTA.stroke_buffer;
  buf[2] = buf[5] = s.z;
  begin_entity_output(1, entity_output_view());

  // Set-up of dashed and filled strings.
  if (s.font != 0 || !screen) {
    if (s.font == FONT_SHORT_DASH && screen) {
      flush_screen_polyline();
      // Nothing is changed if a style is already set, or if a weighted line on a Windows-style
      // host will get its dashes from the generator. dashed_screen records that this string set
      // the style, so only then is it reset.
      if (!(DSPSCR.line_style_set == 1 || DSPSCR.line_style_set == 2 ||
            (ICNTL.windows_host != 0 && ENTHDR.weight > 0))) {
        set_line_style(PEN_DASH);
        DSPSCR.line_style_set = 1;
        s.dashed_screen = true;
      }
    }
    if (ENTHDR.subtype == CHAINED_DASH_STRING && s.font != FONT_SHORT_DASH && is_device(DEVICE_INTERLEAF)) {
      send_code(DEVICE_INTERLEAF, INTERLEAF_CHAIN_BEGIN);
      s.interleaf_chain = true;
    }
    if (s.font == FONT_SHORT_DASH && ENTHDR.subtype == CHAINED_DASH_STRING) {
      s.send(s.pts.front(), true);
      // A chained string starts its pattern afresh at its first point, whereas a plain one
      // continues from the stored state.
      dash_state = DashState{};
      dash_state.element = s.dash;
      dash_state.started = true;
    }
    string_fill_state = 0;
    if (s.font != 0 && !s.filled && CMDSTA.output_target == 2 && is_device(DEVICE_MIF)) {
      send_code(DEVICE_MIF, CODE_GROUP_BEGIN);
      s.mif_group = true;
    }
    const std::int32_t dev = SYSMOD.device;
    if (s.filled && CMDSTA.output_target == 2 && dev != DEVICE_DISPLAY_LIST && dev != DEVICE_DISPLAY_LIST_2) {
      // The device's own fill needs the whole outline inside the pixel box. One corner outside, or
      // a NaN pixel, leaves the fill to make_fills, which uses pen strokes where the device allows
      // them.
      s.inside = true;
      for (std::int32_t k = 0; k + 1 < s.n; ++k) {
        const float q[3] = {s.pts[static_cast<std::size_t>(k)][0], s.pts[static_cast<std::size_t>(k)][1], s.z};
        float px[2];
        entity_pixel(q, px);
        const float* b = VIEWST.pixel_box;
        if (!(px[0] >= b[0] && px[0] <= b[2] && px[1] >= b[1] && px[1] <= b[3])) s.inside = false;
      }
      if (s.inside) {
        const bool ps_pdf = dev == DEVICE_POSTSCRIPT || dev == DEVICE_PDF;
        if (s.font == FONT_SHORT_DASH) {
          string_fill_state = 1;
          if (ps_pdf) send_code(dev, CODE_GROUP_BEGIN);
        }
        // Inside a device fill the outline is sent as solid segments through the last branch of
        // the loop. The state becomes 2, or 3 if the group for a dashed string was begun.
        s.font = 0;
        string_fill_state += 2;
        if (s.closed && ps_pdf) send_code(dev, CODE_FILL_BEGIN);
        if (dev == DEVICE_INTERLEAF || dev == DEVICE_MIF) send_code(dev, CODE_FILL_BEGIN);
      }
    }
  }
  const bool device_fill = string_fill_state >= 2;

  // The stored box and the quick reject, for strings of the view drawn.
  const bool own_view = ENTHDR.view == drawn_view_id();
  float base_pixel[2] = {0, 0};
  if (own_view) {
    const float q[3] = {s.pts[0][0], s.pts[0][1], s.z};
    entity_pixel(q, base_pixel);
    base_pixel[0] += 0.5f, base_pixel[1] += 0.5f;
    if (s.layout.box >= 0) {
      const auto b = static_cast<std::size_t>(s.layout.box);
      // A maximum x of -1e8 or less marks a box that was never filled, since an empty box starts
      // its maxima at -1e11.
      if (DSPSTA.boxes_valid == 0 || reals[b + 2] <= -1e8f) {
        s.recompute = true;
      } else {
        const float* clip = DSPSCR.clip_box;
        buf[0] = reals[b], buf[1] = reals[b + 1], buf[2] = 0, buf[3] = reals[b + 2], buf[4] = reals[b + 3], buf[5] = 0;
        bool skip = false;
        if (!measuring_extents()) {
          // The string is skipped only when both box corners lie beyond the same clip edge. A box
          // that spans a corner region is still walked segment by segment.
          skip = (buf[0] < clip[0] && buf[3] < clip[0]) || (buf[1] < clip[1] && buf[4] < clip[1]) ||
                 (buf[0] > clip[2] && buf[3] > clip[2]) || (buf[1] > clip[3] && buf[4] > clip[3]);
        } else if (CMDSTA.zclip_on != 1) {
          // An extents run: the box alone gives the string's extents.
          DSPSTA.pen_down = 0;
          std::int32_t none = 0;
          // The box diagonal is sent as one line in place of the segments. This is not done with z
          // clipping on, because the box has no depth.
          draw_line_entity(none);
          skip = true;
        }
        if (skip) {
          if (s.dashed_screen) {
            set_line_style(PEN_SOLID);
            DSPSCR.line_style_set = 0;
          }
          if (s.mif_group) send_code(DEVICE_MIF, CODE_GROUP_END);
          if (s.interleaf_chain) send_code(DEVICE_INTERLEAF, INTERLEAF_CHAIN_END);
          return;
        }
        buf[2] = buf[5] = s.z;
      }
    }
  }

  // The segment loop.
  const std::int32_t segments = s.n - 1;
  const bool keep_fill_pixels = s.filled && !measuring_extents();
  // The generator makes the dashes for weighted short-dash strings on a Windows-style host and for
  // chained ones on output target 2.
  const bool own_dashes =
      s.font == FONT_SHORT_DASH && ((ENTHDR.weight > 0 && ICNTL.windows_host != 0) ||
                                    (ENTHDR.subtype == CHAINED_DASH_STRING && CMDSTA.output_target == 2));
  if (own_dashes && !dash_state.started) {
    dash_state = DashState{};
    dash_state.element = s.dash;
    dash_state.started = true;
  }
  for (std::int32_t k = 0; k < segments; ++k) {
    const auto& p1 = s.pts[static_cast<std::size_t>(k)];
    const auto& p2 = s.pts[static_cast<std::size_t>(k + 1)];
    const bool first = k == 0, last = k == segments - 1;
    buf[0] = p1[0], buf[1] = p1[1], buf[3] = p2[0], buf[4] = p2[1];
    buf[2] = buf[5] = s.z;
    if (s.recompute) {
      if (first) s.widen(p1);
      s.widen(p2);
    }
    if (keep_fill_pixels) {
      const float q[3] = {p1[0], p1[1], s.z};
      float px[2];
      entity_pixel(q, px);
      s.float_pixels.push_back(px[0] + 0.5f);
      s.float_pixels.push_back(px[1] + 0.5f);
    }
    // Reached once an earlier segment has switched the fast path on. In the string's own view the
    // pixel comes from the first point plus a scaled offset, which saves the full transform;
    // base_pixel already includes the rounding half.
    if (s.fast) {
      float px;
      if (own_view) {
        px = base_pixel[0] + (p2[0] - s.pts[0][0]) * VIEWST.pixel_step;
        const float py = base_pixel[1] + (p2[1] - s.pts[0][1]) * VIEWST.pixel_step;
        s.pixel_x.push_back(truncate_to_int32(std::clamp(px, -SCREEN_PIXEL_LIMIT, SCREEN_PIXEL_LIMIT)));
        s.pixel_y.push_back(truncate_to_int32(std::clamp(py, -SCREEN_PIXEL_LIMIT, SCREEN_PIXEL_LIMIT)));
      } else {
        s.store_pixel(p2);
      }
      continue;
    }
    if (SYSMOD.menu_mode == ECHO_DRAG || (s.font == FONT_SHORT_DASH && ENTHDR.weight == 0 && screen)) {
      if (first) s.send(p1, true);
      s.send(p2, false);
    } else if (own_dashes) {
      if (first) {
        ICNTL.stroke_position = 1;
        if (ENTHDR.subtype != CHAINED_DASH_STRING) s.send(p1, true);
      }
      std::vector<DashEvent> events;
      // The generator works on a copy of the kept state, which is written back so that the next
      // segment or string goes on from there.
      StringDash gen{dash_state.element, dash_state.covered, dash_state.in_dash};
      gen.segment(p1.data(), p2.data(), s.dash, events);
      dash_state.element = gen.element, dash_state.covered = gen.covered, dash_state.in_dash = gen.in_dash;
      for (std::size_t e = 0; e < events.size(); ++e) {
        const DashEvent& ev = events[e];
        const bool end_point = e + 1 == events.size();
        if (ev.drawn) {
          // Counts the points of one dash, which can pass through corners. With a dash of 1 and
          // two segments of 0.6, the first corner is point 1 and the dash end 0.4 further on is
          // point 2, sent with position 3; the count then returns to 0.
          ++dash_state.drawn;
          if (end_point && last)
            ICNTL.stroke_position = 2;
          else if (dash_state.drawn > 1)
            ICNTL.stroke_position = 3;
          s.send({ev.x, ev.y}, false);
        } else {
          s.send({ev.x, ev.y}, true);
        }
        if (!end_point) dash_state.drawn = 0;  // an element ended here
      }
    } else if (s.font != 0) {
      // Tells the line routine where the segment lies in the string. Four segments give 0 2 2 2
      // for an open plain string, 0 2 2 3 for a closed one and 0 3 3 2 for a chained one; with
      // more than 8 the first is 1 and the middle ones are 3.
      std::int32_t position = first ? 0 : 2;
      if (first && segments > 8) position = 1;
      if (!first && (segments > 8 || ENTHDR.subtype == CHAINED_DASH_STRING)) position = 3;
      if (last && !first) position = ENTHDR.subtype == CHAINED_DASH_STRING ? 2 : (s.closed ? 3 : position);
      ICNTL.dash_position = position;
      DSPSTA.pen_down = 0;
      std::int32_t none = 0;
      draw_line_entity(none);
      ICNTL.dash_position = 0;
    } else {
      if (first) {
        s.store_pixel(p1);
        s.send(p1, true);
        if (s.closed && s.filled && is_device(DEVICE_PLOT) && ICNTL.plot_area_fills == 0 && device_fill) {
          // The polygon begins once the pen has been moved to the first point and before the first
          // segment is drawn.
          ICNTL.fill_in_progress = 1;
          float x = 0, y = 0;
          std::int32_t code = CODE_POLYGON_BEGIN;
          plot(x, y, code);
        }
      }
      if (!first) ICNTL.stroke_position = 2;
      if (last && s.closed) ICNTL.stroke_position = 3;
      // Pixels are stored from the first point on, even before the fast path starts, so the later
      // polyline holds the whole string.
      s.store_pixel(p2);
      s.send(p2, false);
      // Tested after each normal segment until it holds. A string whose box is being recomputed
      // must stay out, since the box is written back only on the normal path.
      s.fast = ENTHDR.weight == 0 && VIEWST.layout_on == 0 && !s.recompute && DSPSTA.last_point_inside != 0 && screen &&
               DSPSTA.entity_visible == 1 && !measuring_extents() && DSPSTA.boxes_valid != 0;
    }
  }

  // Fast screen output.
  if (s.fast) {
    const auto count = static_cast<std::int32_t>(s.pixel_x.size());
    if (s.closed)
      draw_polyline_n(s.pixel_x.data(), s.pixel_y.data(), count);
    else
      draw_polyline_end(s.pixel_x.data(), s.pixel_y.data(), count);
  }

  // End of the outline.
  ICNTL.stroke_position = 0;
  ICNTL.dash_position = 0;
  if (s.mif_group) send_code(DEVICE_MIF, CODE_GROUP_END);
  const float ref[3] = {s.pts[0][0], s.pts[0][1], s.z};
  if (!(ATTMOD.highlight_mode != 0 && DSPSTA.boxes_valid != 0)) flush_entity_output(ref, id);
  // The fast path is entered only from the solid branch, so a fast string has no dashed style to
  // reset and no box to store.
  if (!s.fast) {
    if (screen) flush_screen_polyline();
    if (DSPSCR.line_style_set == 1 && s.dashed_screen) {
      set_line_style(PEN_SOLID);
      DSPSCR.line_style_set = 0;
    }
    if (s.recompute) {
      eu04(id);
      for (std::int32_t k = 0; k < 4; ++k) set_page_real(REAL_KIND, ENTHDR.real_offset + s.layout.box + k, s.box[k]);
      mark_page_changed(REAL_KIND);
    }
  }

  // The fill comes after the outline because the device closes the path just sent and the screen
  // fill needs the collected pixels. The Interleaf chain ends after it.
  make_fills(s, device_fill);
  if (s.interleaf_chain) send_code(DEVICE_INTERLEAF, INTERLEAF_CHAIN_END);
}
