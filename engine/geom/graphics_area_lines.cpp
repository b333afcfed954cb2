// Lines extended or clipped across the graphics area and the viewports.
#include "engine/geom/graphics_area_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_layout.h"

namespace {

constexpr std::int32_t kEntryWords = 5;
constexpr auto kViewports =
    static_cast<std::int32_t>(sizeof(ViewstBlock::view_table) / sizeof(std::int32_t)) / kEntryWords;
// The extending routines keep 2 pixels inside the rectangle they are given.
constexpr std::int32_t kInset = 2;

// A screen rectangle in current-view coordinates: corner A mapped from its
// lower pixel corner, corner B from its upper one.
struct Area {
  float a[2];
  float b[2];
};

std::int32_t moved(std::int32_t pixel, std::int32_t by) {
  const std::int64_t v = static_cast<std::int64_t>(pixel) + by;
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

Area area_of(const std::int32_t lo[2], const std::int32_t hi[2], std::int32_t inset) {
  const std::int32_t pa[2] = {moved(lo[0], inset), moved(lo[1], inset)};
  const std::int32_t pb[2] = {moved(hi[0], -inset), moved(hi[1], -inset)};
  float a[3], b[3];
  map06a(pa, a);
  map06a(pb, b);
  return {{a[0], a[1]}, {b[0], b[1]}};
}

Area graphics_area(std::int32_t inset) { return area_of(VIEWST.screen_min, VIEWST.screen_max, inset); }

// v held between two bounds given in either order.
float held(float v, float e1, float e2) { return std::clamp(v, std::min(e1, e2), std::max(e1, e2)); }

// Carries the infinite line through the two model points across the area;
// interpolate: the new ends take their depths from the line, otherwise each
// keeps its own.
void extend_across(float line[6], const Area& area, bool interpolate) {
  float m[12], back[12];
  gm14(VIEWST.model_view, VIEWST.current_view, m);
  gm14(VIEWST.current_view, VIEWST.model_view, back);
  float p[6];
  gm15(line, m, p);
  gm15(line + 3, m, p + 3);
  float c[6];
  std::copy(p, p + 6, c);
  const float dx = c[0] - c[3], dy = c[1] - c[4];
  const bool no_dx = std::fabs(dx) < 1e-8f, no_dy = std::fabs(dy) < 1e-8f;
  if (no_dx && !no_dy) {
    p[1] = area.a[1];
    p[4] = area.b[1];
  } else if (no_dy && !no_dx) {
    p[0] = area.a[0];
    p[3] = area.b[0];
  } else if (!no_dx && !no_dy) {
    const float k = dy / dx;
    const float xs[2] = {area.a[0], area.b[0]};
    for (int i = 0; i < 2; ++i) {
      const float y = held(c[1] + k * (xs[i] - c[0]), area.a[1], area.b[1]);
      p[3 * i] = k != 0.0f ? c[0] + (y - c[1]) / k : xs[i];
      p[3 * i + 1] = y;
    }
  }
  if (interpolate && (p[0] != p[3] || p[1] != p[4])) {
    const int axis = std::fabs(p[0] - p[3]) < std::fabs(p[1] - p[4]) ? 1 : 0;
    const float span = c[3 + axis] - c[axis];
    if (span != 0.0f) {
      for (int i = 0; i < 2; ++i) p[3 * i + 2] = c[2] + (c[5] - c[2]) * (p[3 * i + axis] - c[axis]) / span;
    }
  }
  gm15(p, back, line);
  gm15(p + 3, back, line + 3);
}

// The view-layout words a multi-view call changes and puts back.
constexpr std::size_t kMappingWords = 34;
static_assert(offsetof(ViewstBlock, window_max) + sizeof(ViewstBlock::window_max) - offsetof(ViewstBlock, scale) ==
              kMappingWords * sizeof(float));

struct SavedLayout {
  std::int32_t screen_min[2];
  std::int32_t screen_max[2];
  std::array<std::int32_t, 4 * kEntryWords> view_table;
  std::array<float, kMappingWords> mapping;
  std::array<float, 8> layout_words;
  std::int32_t viewport;
  std::int32_t viewport_code;
  std::int32_t view;
  std::int32_t pass_view;

  static SavedLayout take() {
    SavedLayout s{};
    std::copy(VIEWST.screen_min, VIEWST.screen_min + 2, s.screen_min);
    std::copy(VIEWST.screen_max, VIEWST.screen_max + 2, s.screen_max);
    std::copy(VIEWST.view_table, VIEWST.view_table + s.view_table.size(), s.view_table.begin());
    std::memcpy(s.mapping.data(), &VIEWST.scale, sizeof s.mapping);
    std::copy(CMDSTA.layout_extents, CMDSTA.layout_extents + 8, s.layout_words.begin());
    s.viewport = VIEWST.active_slot;
    s.viewport_code = VIEWST.viewport_code;
    s.view = VIEWST.current_view;
    s.pass_view = CMDSTA.pass_view;
    return s;
  }

  void put_back() const {
    std::copy(screen_min, screen_min + 2, VIEWST.screen_min);
    std::copy(screen_max, screen_max + 2, VIEWST.screen_max);
    std::copy(view_table.begin(), view_table.end(), VIEWST.view_table);
    std::memcpy(&VIEWST.scale, mapping.data(), sizeof mapping);
    std::copy(layout_words.begin(), layout_words.end(), CMDSTA.layout_extents);
  }
};

// Makes a viewport current with its view and has the view layer lay the
// views out and map the screen for it; drawing goes on in pass_view.
void make_viewport_current(std::int32_t viewport, std::int32_t code, std::int32_t view, std::int32_t pass_view) {
  VIEWST.active_slot = viewport;
  VIEWST.viewport_code = code;
  VIEWST.current_view = view;
  layout_views_from_windows();
  layout_view_viewports();
  CMDSTA.pass_view = pass_view;
  set_view_screen_transform();
}

// Whether the segment has a point inside the area (its border included).
bool reaches_into(const float s[4], const float lo[2], const float hi[2]) {
  float t0 = 0.0f, t1 = 1.0f;
  const float d[2] = {s[2] - s[0], s[3] - s[1]};
  for (int axis = 0; axis < 2; ++axis) {
    const float from_lo = s[axis] - lo[axis], to_hi = hi[axis] - s[axis];
    if (d[axis] == 0.0f) {
      if (from_lo < 0.0f || to_hi < 0.0f) return false;
      continue;
    }
    float ta = -from_lo / d[axis], tb = to_hi / d[axis];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  return t0 <= t1;
}

// An upright or level segment: both ends held to [e1, e2] along the axis; an
// unbounded line whose ends fell onto one border is stretched to the other.
void hold_along(float& v1, float& v2, float e1, float e2) {
  v1 = held(v1, e1, e2);
  v2 = held(v2, e1, e2);
  if (ENTHDR.flag_23 == 0) return;
  if (v1 == e1 && v2 == e1) {
    v2 = e2;
  } else if (v1 == e2 && v2 == e2) {
    v1 = e1;
  }
}

}  // namespace

void clip_line_to_graphics_area(float line[6]) { extend_across(line, graphics_area(kInset), false); }

void clip_line_to_viewport(float line[6]) {
  const std::int32_t viewport = VIEWST.active_slot;
  // A viewport number outside the table stands for the whole area.
  if (viewport < 1 || viewport > kViewports) return extend_across(line, graphics_area(kInset), true);
  const std::int32_t* box = VIEWST.view_table + (viewport - 1) * kEntryWords + 1;
  extend_across(line, area_of(box, box + 2, kInset), true);
}

void clip_line_in_drawn_viewport(float line[6]) {
  const std::int32_t pass = CMDSTA.pass_view;
  if (VIEWST.view_count == 1 || pass < 1 || pass > kViewports) {
    return extend_across(line, graphics_area(kInset), true);
  }
  const SavedLayout saved = SavedLayout::take();
  std::copy(VIEWST.base_screen_box, VIEWST.base_screen_box + 2, VIEWST.screen_min);
  std::copy(VIEWST.base_screen_box + 2, VIEWST.base_screen_box + 4, VIEWST.screen_max);
  make_viewport_current(pass, 19 + 2 * pass, VIEWST.view_table[(pass - 1) * kEntryWords], pass);
  extend_across(line, graphics_area(kInset), true);
  make_viewport_current(saved.viewport, saved.viewport_code, saved.view, saved.pass_view);
  saved.put_back();
}

void clip_segment_to_graphics_area(float seg[4]) {
  const Area area = graphics_area(0);
  const float lo[2] = {std::min(area.a[0], area.b[0]), std::min(area.a[1], area.b[1])};
  const float hi[2] = {std::max(area.a[0], area.b[0]), std::max(area.a[1], area.b[1])};
  const bool no_dx = std::fabs(seg[0] - seg[2]) < 0.0001f;
  const bool no_dy = std::fabs(seg[1] - seg[3]) < 0.0001f;
  if (no_dx && no_dy) return;  // a point
  // A segment that misses the area is left for the device to clip; only an
  // unbounded line is carried onto it.
  if (!reaches_into(seg, lo, hi) && !((no_dx || no_dy) && ENTHDR.flag_23 != 0)) return;
  if (no_dx) return hold_along(seg[1], seg[3], area.a[1], area.b[1]);
  if (no_dy) return hold_along(seg[0], seg[2], area.a[0], area.b[0]);
  const float k = (seg[1] - seg[3]) / (seg[0] - seg[2]);
  const bool first_left = seg[0] < seg[2];
  for (int i = 0; i < 2; ++i) {
    float& x = seg[2 * i];
    float& y = seg[2 * i + 1];
    if (!(x < lo[0] || x > hi[0] || y < lo[1] || y > hi[1])) continue;
    const float border = (i == 0) == first_left ? area.a[0] : area.b[0];
    const float at_border = y + k * (border - x);
    const float yb = held(at_border, area.a[1], area.b[1]);
    x = yb != at_border && k != 0.0f ? x + (yb - y) / k : border;
    y = yb;
  }
}
