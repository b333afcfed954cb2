// The DXF writers of crosshatching and area fills: the stored hatch lines
// in their material's fonts and runs, and the 45-degree fill lines of a
// solid crosshatch or a filled 2-D string.
//
// Sections: the hatch-line runs; the scan-line fill; the writers.
#include <algorithm>
#include <cmath>

#include "engine/display/crosshatch_strokes.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/segment_intersections.h"
#include "engine/geom/vector_math.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/dxf/writer/dxf_drafting.h"
#include "exchange/dxf/writer/dxf_entities.h"
#include "output/plot/plot_command.h"

// ---- The hatch-line runs ----

namespace {

constexpr std::int32_t ALUMINUM = 7;
constexpr std::int32_t SOLID_COLOR = 8;

}  // namespace

DxfHatchRuns::DxfHatchRuns(std::int32_t material, float tolerance) : tolerance_(tolerance) {
  // The display's table for the materials it names; every other material
  // writes two lines and skips one.
  if (material >= 0 && material <= ALUMINUM) {
    const HatchStyle style = hatch_style(material);
    fonts_[0] = style.fonts[0], fonts_[1] = style.fonts[1];
    runs_[0] = style.runs[0], runs_[1] = style.runs[1];
  } else {
    runs_[0] = 2, runs_[1] = 1;
  }
  aluminum_ = material == ALUMINUM;
}

DxfHatchRuns::Stroke DxfHatchRuns::next(const Point2& a, const Point2& b) {
  // The crossing with the x axis names the hatch line; a parallel segment
  // keeps the last one.
  const float segs[8] = {a[0], a[1], b[0], b[1], 0.0f, 0.0f, 1.0f, 0.0f};
  float p[2] = {crossing_, 0.0f}, t1 = 0, t2 = 0;
  std::int32_t code = 0;
  gm02l(segs, p, code, t1, t2);
  const float x = code != 0 ? p[0] : crossing_;
  if (aluminum_) {
    const float direction = at2pi(b[1] - a[1], b[0] - a[0]);
    if (k_ < 0) {
      first_angle_ = direction;
    } else if (const float turn = std::fabs(direction - first_angle_); turn > 1.25f && turn <= 1.7f) {
      // The crossing family is drawn hidden.
      fonts_[0] = fonts_[1] = 1;
      k_ = -2;
    }
  }
  if (!(k_ >= 0 && std::fabs(x - crossing_) <= tolerance_)) {
    if (k_ >= 0) selector_ = 3 - selector_;
    ++k_;
    crossing_ = x;
    for (std::int32_t guard = 0; k_ >= runs_[run_] && guard < 2; ++guard) {
      run_ = 1 - run_;
      k_ = 0;
      if (runs_[run_] > 0) break;
    }
  }
  return {run_ == 0, fonts_[2 - selector_]};
}

// ---- The scan-line fill ----

ScanFill scan_fill_polygons(const std::vector<std::vector<Point2>>& polygons, const float (&box)[4], float dx,
                            float margin, float tolerance) {
  constexpr float SIN_45 = 0.70710678f;
  constexpr float COS_45 = 0.70710678f;
  constexpr std::size_t MOST_CROSSINGS = 50;
  ScanFill fill;
  if (!(dx > 0.0f) || !std::isfinite(dx)) return fill;
  const float height = (box[3] - box[1] + 2.0f * margin) / SIN_45;
  const float left = box[0] - margin - height * COS_45;
  const float lines = std::trunc((box[2] - left + margin + dx / 2.0f) / dx + 1.0f);
  if (!std::isfinite(lines) || lines < 1.0f) return fill;
  const std::size_t most = FILL_BUFFER_SEGMENTS * static_cast<std::size_t>(FILL_BUFFERS);
  // A pen so fine that millions of scan lines would pass by the polygons
  // ends the fill there, as a fill cut short.
  constexpr float MOST_SCAN_LINES = 4194304.0f;
  if (lines > MOST_SCAN_LINES) fill.cut = true;
  const auto count = static_cast<std::int64_t>(std::min(lines, MOST_SCAN_LINES));
  struct Crossing {
    Point2 p;
    float t;
  };
  std::vector<Crossing> found;
  bool ascending = true;
  for (std::int64_t j = 1; j <= count; ++j) {
    const float shift = static_cast<float>(j - 1) * dx;
    const Point2 s0{left + shift, box[1] - margin}, s1{box[0] - margin + shift, box[3] + margin};
    found.clear();
    bool full = false;
    for (const std::vector<Point2>& polygon : polygons) {
      for (std::size_t e = 0; e + 1 < polygon.size() && !full; ++e) {
        const Point2 a = polygon[e], b = polygon[e + 1];
        const float segs[8] = {s0[0], s0[1], s1[0], s1[1], a[0], a[1], b[0], b[1]};
        float p[2] = {0, 0}, t1 = 0, t2 = 0;
        std::int32_t code = 0;
        intersect_segments_2d(segs, p, code, t1, t2);
        if (code != 3 && code != 4) continue;
        if (!found.empty() && std::fabs(p[0] - found.back().p[0]) + std::fabs(p[1] - found.back().p[1]) <= tolerance) {
          // Through a vertex: kept once where the outline passes, dropped
          // with its twin where it only touches.
          const Point2 before = e > 0 ? polygon[e - 1] : polygon[polygon.size() >= 2 ? polygon.size() - 2 : 0];
          const float chord[8] = {s0[0], s0[1], s1[0], s1[1], before[0], before[1], b[0], b[1]};
          float q[2] = {0, 0}, u1 = 0, u2 = 0;
          std::int32_t crossed = 0;
          intersect_segments_2d(chord, q, crossed, u1, u2);
          if (crossed == 3 || crossed == 4) {
            if (found.size() % 2 == 0) found.push_back({{p[0], p[1]}, t1});
          } else {
            found.pop_back();
          }
          continue;
        }
        if (found.size() >= MOST_CROSSINGS) {
          full = true;
          break;
        }
        found.push_back({{p[0], p[1]}, t1});
      }
    }
    if (found.size() % 2 == 1) found.pop_back();
    if (found.size() < 2) continue;
    // Back and forth: each scan line with a span runs the other way.
    std::stable_sort(found.begin(), found.end(),
                     [ascending](const Crossing& x, const Crossing& y) { return ascending ? x.t < y.t : x.t > y.t; });
    ascending = !ascending;
    for (std::size_t k = 0; k + 1 < found.size(); k += 2) {
      fill.segments.push_back({found[k].p[0], found[k].p[1], found[k + 1].p[0], found[k + 1].p[1]});
      // The last of the buffers allowed ends the fill.
      if (fill.segments.size() >= most) {
        fill.cut = true;
        return fill;
      }
    }
  }
  return fill;
}

// ---- The writers ----

namespace {

float fill_spacing() {
  const float pen = PLTCMD.fill_pen_size * CMDSTA.units_scale / gm26f(CMDSTA.drafting_scale_factor);
  return std::fabs(pen / gm26f(0.70710678f));
}

void fill_lines(const ScanFill& fill, float z) {
  for (const auto& s : fill.segments) write_dxf_line_record({s[0], s[1], z}, {s[2], s[3], z}, true);
}

// The points of the member record `id` (integer word 1 its count, x, y
// pairs from real word 1), within its data.
std::vector<Point2> member_points(std::int32_t id) {
  eu04(id);
  std::vector<Point2> points;
  const std::int32_t c = std::clamp(entity_int(1), 0, std::max((ENTHDR.real_count - 1) / 2, 0));
  for (std::int32_t k = 0; k < c; ++k) points.push_back({entity_real(1 + 2 * k), entity_real(2 + 2 * k)});
  return points;
}

std::vector<std::int32_t> member_ids() {
  const std::int32_t n = std::clamp(entity_int(0), 0, std::max(ENTHDR.int_count - 1, 0));
  std::vector<std::int32_t> ids;
  for (std::int32_t k = 1; k <= n; ++k) ids.push_back(entity_int(k));
  return ids;
}

// A member id that names no live point record is not followed.
bool is_member(std::int32_t id) {
  std::int32_t empty = 1;
  if (id <= 0) return false;
  is_header_slot_empty(id, empty);
  if (empty != 0) return false;
  eu02(id);
  return ENTHDR.entity_type == TYPE_POINT_RECORD;
}

void write_solid_fill(std::int32_t id) {
  const float z = entity_real(0);
  const float box[4] = {entity_real(3), entity_real(4), entity_real(5), entity_real(6)};
  const std::vector<std::int32_t> ids = member_ids();
  std::vector<std::vector<Point2>> polygons;
  for (const std::int32_t member : ids) {
    if (!is_member(member)) continue;
    std::vector<Point2> points = member_points(member);
    if (points.empty()) continue;
    points.push_back(points.front());
    polygons.push_back(std::move(points));
  }
  eu04(id);
  const ScanFill fill =
      scan_fill_polygons(polygons, box, fill_spacing(), 0.2f * CMDSTA.units_scale, 0.0001f * CMDSTA.units_scale);
  if (fill.cut) {
    // The full buffers are written; what would follow is left out, and the
    // user is told the fill is not whole.
    fill_lines(fill, z);
    report_dxf_export_problem(FILL_CUT_MESSAGE);
    return;
  }
  // The outlines, then the segments of the last buffer, as the buffered
  // writer leaves them.
  const std::size_t whole = fill.segments.size() / FILL_BUFFER_SEGMENTS * FILL_BUFFER_SEGMENTS;
  for (std::size_t k = 0; k < whole; ++k) {
    const auto& s = fill.segments[k];
    write_dxf_line_record({s[0], s[1], z}, {s[2], s[3], z}, true);
  }
  for (const auto& polygon : polygons)
    for (std::size_t k = 0; k + 1 < polygon.size(); ++k)
      write_dxf_line_record({polygon[k][0], polygon[k][1], z}, {polygon[k + 1][0], polygon[k + 1][1], z}, true);
  for (std::size_t k = whole; k < fill.segments.size(); ++k) {
    const auto& s = fill.segments[k];
    write_dxf_line_record({s[0], s[1], z}, {s[2], s[3], z}, true);
  }
}

}  // namespace

void write_dxf_crosshatch(std::int32_t id) {
  if (ENTHDR.subtype == SOLID_COLOR) {
    write_solid_fill(id);
    return;
  }
  const float z = entity_real(0);
  DxfHatchRuns runs(ENTHDR.subtype, entity_real(2) / 2.0f);
  const std::vector<std::int32_t> ids = member_ids();
  bool carried = false;
  Point2 start{0, 0};
  for (const std::int32_t member : ids) {
    if (!is_member(member)) continue;
    const std::vector<Point2> points = member_points(member);
    // The member's header stays current: its colour is the lines' colour.
    for (const Point2& p : points) {
      if (!carried) {
        start = p;
        carried = true;
        continue;
      }
      carried = false;
      const DxfHatchRuns::Stroke stroke = runs.next(start, p);
      ENTHDR.field_26_31 = stroke.font;
      if (stroke.written) write_dxf_line_record({start[0], start[1], z}, {p[0], p[1], z}, true);
    }
  }
  eu04(id);
}

void write_dxf_string_fill() {
  const std::int32_t n = string2d_stored_point_count();
  const float z = entity_real(STRING2D_DEPTH);
  std::vector<Point2> polygon;
  float box[4] = {1.0e11f, 1.0e11f, -1.0e11f, -1.0e11f};
  for (std::int32_t k = 0; k < n; ++k) {
    const Point2 p{entity_real(STRING2D_POINTS + 2 * k), entity_real(STRING2D_POINTS + 2 * k + 1)};
    box[0] = std::min(box[0], p[0]), box[1] = std::min(box[1], p[1]);
    box[2] = std::max(box[2], p[0]), box[3] = std::max(box[3], p[1]);
    polygon.push_back(p);
  }
  if (polygon.empty()) return;
  polygon.push_back(polygon.front());
  const ScanFill fill =
      scan_fill_polygons({polygon}, box, fill_spacing(), 0.2f * CMDSTA.units_scale, 0.0001f * CMDSTA.units_scale);
  fill_lines(fill, z);
  if (fill.cut) report_dxf_export_problem(FILL_CUT_MESSAGE);
}
