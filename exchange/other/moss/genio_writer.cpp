// The GENIO file writer: the record text (values, header forms, data lines,
// the layout pairs) and the walk that turns each curve of the drawing into
// its points.
//
// Sections: the text; arcs; the walk.
#include "exchange/other/moss/genio_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/display/display_passes.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/plane_primitives.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/entity_words.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "exchange/iges/entity_walk.h"
#include "platform/units/units.h"

// ---- The text ----

std::string genio_value(double value) { return units::format_exponent(value, 14, 8); }

GenioPoint2 genio_origin(std::span<const GenioPoint2> points) {
  GenioPoint2 o{0.0f, 0.0f};
  for (const GenioPoint2& p : points) o = {std::min(o[0], p[0]), std::min(o[1], p[1])};
  return o;
}

GenioPoint2 genio_origin(std::span<const GenioPoint3> points) {
  GenioPoint2 o{0.0f, 0.0f};
  for (const GenioPoint3& p : points) o = {std::min(o[0], p[0]), std::min(o[1], p[1])};
  return o;
}

namespace {

std::string values(std::initializer_list<float> v) {
  std::string s;
  for (const float x : v) s += genio_value(x);
  return s;
}

std::string model_field(std::string_view model) {
  std::string m(model.substr(0, std::min<std::size_t>(model.size(), 20)));
  m.resize(20, ' ');
  return m;
}

}  // namespace

GenioText::GenioText(std::function<void(std::string_view)> line) : line_(std::move(line)) {}

void GenioText::header(std::string_view model) {
  line_("CREATE   " + model_field(model));
  line_("GENIO   " + model_field(model));
}

void GenioText::layout(Layout l) {
  if (l == layout_) return;
  layout_ = l;
  if (l == Layout::PLANE) {
    line_("001FORMAT(4E14.8)");
    line_("003,ORDR,4=2,1,2");
  } else {
    line_("001FORMAT(3E14.8)");
    line_("003,ORDR,4=1,1,2,3");
  }
}

std::string GenioText::label() {
  // Four digits with leading zeros; a number past 9999 takes the room it needs.
  char text[16];
  std::snprintf(text, sizeof text, "080,%04d", static_cast<int>(++records_));
  return text;
}

void GenioText::point(const GenioPoint3& p, float d) {
  layout(Layout::PLANE);
  const float x = p[0], y = p[1];
  const float ends[2][4] = {{x - d, y - d, x + d, y + d}, {x - d, y + d, x + d, y - d}};
  for (const auto& e : ends) {
    line_(label() + ",4=" + genio_value(p[2]) + ",0.0,0.0,2," + genio_value(x) + "," + genio_value(y));
    line_(values({e[0], e[1], e[2], e[3]}));
    line_(values({x, y, 0.0f, 0.0f}));
  }
}

void GenioText::line(const GenioPoint2& o, const GenioPoint3& a, const GenioPoint3& b) {
  layout(Layout::SPACE);
  line_(label() + ",5=" + genio_value(o[0]) + "," + genio_value(o[1]) + ",3," + genio_value(o[0] - 1.0f) + "," +
        genio_value(o[1] - 1.0f));
  line_(values({a[0] - o[0], a[1] - o[1], a[2]}));
  line_(values({b[0] - o[0], b[1] - o[1], b[2]}));
  line_(values({o[0] - 1.0f, o[1] - 1.0f, 0.0f}));
}

void GenioText::plane_data(std::span<const GenioPoint2> points, const GenioPoint2& o) {
  std::size_t k = 0;
  for (; k + 1 < points.size(); k += 2)
    line_(values({points[k][0] - o[0], points[k][1] - o[1], points[k + 1][0] - o[0], points[k + 1][1] - o[1]}));
  // The null point completes a line of one point, or makes a line of its own.
  if (k < points.size())
    line_(values({points[k][0] - o[0], points[k][1] - o[1], -1.0f, -1.0f}));
  else
    line_(values({-1.0f, -1.0f, 0.0f, 0.0f}));
}

void GenioText::plane_string(float z, const GenioPoint2& o, std::span<const GenioPoint2> points) {
  layout(Layout::PLANE);
  line_(label() + ",4=" + genio_value(z) + "," + genio_value(o[0]) + "," + genio_value(o[1]) + ",2,-1.0,-1.0");
  plane_data(points, o);
}

void GenioText::space_string(const GenioPoint2& o, std::span<const GenioPoint3> points) {
  layout(Layout::SPACE);
  line_(label() + ",5=" + genio_value(o[0]) + "," + genio_value(o[1]) + ",3,-1.0,-1.0");
  for (const GenioPoint3& p : points) line_(values({p[0] - o[0], p[1] - o[1], p[2]}));
  line_(values({-1.0f, -1.0f, 0.0f}));
}

void GenioText::finish() {
  line_("999");
  line_("FINISH");
}

// ---- Arcs ----

namespace {

constexpr std::int32_t MOST_ARC_POINTS = 100000;
// Points along one spline span or a spline of equal steps, held so that a
// damaged count cannot keep the walk going for ages.
constexpr std::int32_t MOST_SPAN_POINTS = 100000;

}  // namespace

std::int32_t genio_arc_point_count(float sweep, float tolerance, float scale, float radius, std::int32_t target,
                                   float units) {
  // A tolerance of 0 would divide the sweep by 0.
  const float tol = tolerance > 0.0f ? tolerance : 0.001f * (units > 0.0f ? units : 1.0f);
  const float s = scale > 0.0f ? scale : 1.0f;
  const float chord_angle = std::sqrt(8.0f * (tol / s) / radius);
  const float steps = sweep / chord_angle;
  if (!std::isfinite(steps)) return 2;
  // Before anything was drawn the output word is still 0: that would make every arc a chord.
  const double count = (std::trunc(static_cast<double>(steps)) + 2.0) * std::max(target, 1);
  return static_cast<std::int32_t>(std::clamp(count, 2.0, static_cast<double>(MOST_ARC_POINTS)));
}

std::int32_t nearer_arc_end(const float (&arc)[5], const float (&point)[2], std::int32_t flag) {
  const float centre[2] = {arc[2], arc[3]};
  float ends[4];
  gm08(ends, centre, arc[4], arc[0] * CMDSTA.deg_to_rad);
  gm08(ends + 2, centre, arc[4], arc[1] * CMDSTA.deg_to_rad);
  float p[2] = {point[0], point[1]};
  std::int32_t which = 0;
  gm07a(p, ends, 2, which);
  return flag == 1 ? 1 - which : which;
}

void write_genio_reals(std::int32_t kind, std::int32_t n, const float* values) {
  const int width = kind >= 2 && kind <= 8 ? 7 + kind : 8;
  std::string line;
  for (std::int32_t k = 0; k < n; ++k) {
    line += units::format_fixed(values[k], width, 3);
    if (k % 6 == 5 || k == n - 1) {
      (void)units::write_text(MOSS_UNIT, line);
      line.clear();
    }
  }
}

// ---- The walk ----

namespace {

// The entity's words, 0 past its data.
struct Words {
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
  std::int32_t i(std::size_t k) const { return k < ints.size() ? ints[k] : 0; }
  float r(std::size_t k) const { return k < reals.size() ? reals[k] : 0.0f; }
};

Words current_words() { return {current_entity_ints(), current_entity_reals()}; }

// A point of a spline through its evaluator: the first call of a spline
// prepares it (control -1), the later ones use what it prepared.
GenioPoint3 evaluated(void (*evaluate)(const std::int32_t[2]), bool& first, std::int32_t id, float t) {
  const std::int32_t request[2] = {first ? -1 : 1, id};
  first = false;
  CMDSTA.evaluation[0] = t;
  evaluate(request);
  return {CMDSTA.evaluation[1], CMDSTA.evaluation[2], CMDSTA.evaluation[3]};
}

float step_parameter(float from, float to, std::int32_t j, std::int32_t count) {
  return count > 1 ? from + static_cast<float>(j) * (to - from) / static_cast<float>(count - 1) : from;
}

GenioPoint2 flat(const GenioPoint3& p) { return {p[0], p[1]}; }

// Points along the arc: k points from the start angle, each the last turned by the step angle.
void arc_points(const Words& w, std::vector<GenioPoint2>& out) {
  const float start = w.r(0), end = w.r(1), centre[2] = {w.r(2), w.r(3)};
  const float radius = gm26f(w.r(5));
  const float scale = std::max(VIEWST.screen_scale, CMDSTA.last_plot_scale);
  const std::int32_t k = genio_arc_point_count(end - start, CMDSTA.chord_tolerance, scale, radius, CMDSTA.output_target,
                                               CMDSTA.units_scale);
  const float step = (end - start) / static_cast<float>(k - 1);
  const float c = std::cos(step), s = std::sin(step);
  float p[2];
  gm08(p, centre, radius, start);
  for (std::int32_t j = 0; j < k; ++j) {
    out.push_back({p[0], p[1]});
    const float dx = p[0] - centre[0], dy = p[1] - centre[1];
    p[0] = centre[0] + dx * c - dy * s;
    p[1] = centre[1] + dx * s + dy * c;
  }
}

// The spans' points of a planar spline: the origin over every span point,
// the data from the start parameter on, each span less its first point.
void planar_spline_points(std::int32_t id, const Words& w, std::vector<GenioPoint2>& origin_points,
                          std::vector<GenioPoint2>& data) {
  const std::int32_t spans = std::clamp(w.i(0) - 1, 0, std::max(static_cast<std::int32_t>(w.ints.size()) - 1, 0));
  bool first = true;
  data.push_back(flat(evaluated(eval_planar_spline_f, first, id, w.r(0))));
  for (std::int32_t i = 1; i <= spans; ++i) {
    const std::int32_t count = std::clamp(w.i(static_cast<std::size_t>(i)), 0, MOST_SPAN_POINTS);
    const float from = w.r(static_cast<std::size_t>(3 + 6 * i)), to = w.r(static_cast<std::size_t>(9 + 6 * i));
    for (std::int32_t j = 0; j < count; ++j) {
      const GenioPoint2 p = flat(evaluated(eval_planar_spline_f, first, id, step_parameter(from, to, j, count)));
      origin_points.push_back(p);
      if (j > 0) data.push_back(p);
    }
  }
}

// A 3-D spline's points: none for a subtype other than 1 and 2.
void space_spline_points(std::int32_t id, std::int32_t subtype, const Words& w, std::vector<GenioPoint3>& origin_points,
                         std::vector<GenioPoint3>& data) {
  bool first = true;
  if (subtype == 1) {
    const std::int32_t n = std::clamp(w.i(0), 0, MOST_SPAN_POINTS);
    for (std::int32_t j = 0; j < n; ++j)
      data.push_back(evaluated(eval_3d_spline_at_param, first, id, step_parameter(w.r(0), w.r(1), j, n)));
    origin_points = data;
    return;
  }
  if (subtype != 2) return;
  const std::int32_t spans = std::clamp(w.i(0) - 1, 0, std::max(static_cast<std::int32_t>(w.ints.size()) - 1, 0));
  data.push_back(evaluated(eval_3d_spline_at_param, first, id, 0.0f));
  for (std::int32_t s = 1; s <= spans; ++s) {
    const std::int32_t steps = std::clamp(w.i(static_cast<std::size_t>(s)), 0, MOST_SPAN_POINTS);
    const float from = w.r(static_cast<std::size_t>(2 + 7 * (s - 1))),
                to = w.r(static_cast<std::size_t>(9 + 7 * (s - 1)));
    for (std::int32_t j = 0; j <= steps; ++j) {
      const float t = steps > 0 ? from + static_cast<float>(j) * (to - from) / static_cast<float>(steps) : from;
      const GenioPoint3 p = evaluated(eval_3d_spline_at_param, first, id, t);
      origin_points.push_back(p);
      if (j > 0) data.push_back(p);
    }
  }
}

// The positions of a 3-D string's member records, in order.
void space_string_points(const Words& w, std::vector<GenioPoint3>& data) {
  const std::int32_t members = std::clamp(w.i(0), 0, std::max(static_cast<std::int32_t>(w.ints.size()) - 1, 0));
  for (std::int32_t k = 1; k <= members; ++k) {
    const std::int32_t member = w.i(static_cast<std::size_t>(k));
    if (!is_live_entity(member)) continue;
    eu04(member);
    const Words m = current_words();
    const std::size_t stride = m.i(0) >= 3 ? 6 : 3;
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(m.i(1), 0)), m.reals.size() / stride);
    for (std::size_t p = 0; p < n; ++p)
      data.push_back({m.reals[p * stride], m.reals[p * stride + 1], m.reals[p * stride + 2]});
  }
}

// A line/arc string's points: its line runs' points and its arcs in steps
// of 5 degrees, each arc turned to start where the last point written lies.
// The origin over every line point and every arc's centre less its radius.
void line_arc_string_points(const Words& w, std::vector<GenioPoint2>& origin_points, std::vector<GenioPoint2>& data) {
  const std::int32_t runs = std::clamp(w.i(0), 0, std::max(static_cast<std::int32_t>(w.ints.size()) - 1, 0));
  std::size_t at = 1;
  for (std::int32_t run = 1; run <= runs; ++run) {
    const std::int32_t count = w.i(static_cast<std::size_t>(run));
    if (count > 0) {
      const std::size_t points =
          std::min(static_cast<std::size_t>(count) + 1, (w.reals.size() - std::min(at, w.reals.size())) / 2);
      for (std::size_t p = 0; p < points; ++p, at += 2) {
        const GenioPoint2 q{w.r(at), w.r(at + 1)};
        origin_points.push_back(q);
        if (p > 0 || run == 1) data.push_back(q);
      }
      continue;
    }
    const std::size_t arcs = std::min(static_cast<std::size_t>(-static_cast<std::int64_t>(count)),
                                      (w.reals.size() - std::min(at, w.reals.size())) / 5);
    for (std::size_t a = 0; a < arcs; ++a, at += 5) {
      float arc[5] = {w.r(at), w.r(at + 1), w.r(at + 2), w.r(at + 3), w.r(at + 4)};
      origin_points.push_back({arc[2] - arc[4], arc[3] - arc[4]});
      if (!data.empty()) {
        const float last[2] = {data.back()[0], data.back()[1]};
        if (nearer_arc_end(arc, last, 0) == 1) std::swap(arc[0], arc[1]);
      }
      const float from = arc[0] * CMDSTA.deg_to_rad, to = arc[1] * CMDSTA.deg_to_rad;
      const float sweep = std::fabs(arc[1] - arc[0]) * 0.2f + 1.0f;
      const auto steps = static_cast<std::int32_t>(std::clamp(std::trunc(sweep), 1.0f, float{MOST_ARC_POINTS}));
      const float centre[2] = {arc[2], arc[3]};
      for (std::int32_t j = run == 1 && a == 0 ? 0 : 1; j <= steps; ++j) {
        float p[2];
        gm08(p, centre, arc[4], from + static_cast<float>(j) * (to - from) / static_cast<float>(steps));
        data.push_back({p[0], p[1]});
      }
    }
  }
}

void write_entity(GenioText& out, std::int32_t id, std::int32_t type, std::int32_t subtype) {
  const Words w = current_words();
  std::vector<GenioPoint2> plane, plane_origin;
  std::vector<GenioPoint3> space, space_origin;
  switch (type) {
    case 1: {
      const float plot = CMDSTA.last_plot_scale > 0.0f ? CMDSTA.last_plot_scale : 1.0f;
      out.point({w.r(0), w.r(1), w.r(2)}, CMDSTA.units_scale * 0.03125f / plot);
      return;
    }
    case 2: {
      const GenioPoint3 a{w.r(2), w.r(3), w.r(4)}, b{w.r(5), w.r(6), w.r(7)};
      const GenioPoint3 ends[2] = {a, b};
      out.line(genio_origin(std::span<const GenioPoint3>(ends)), a, b);
      return;
    }
    case 3: {
      arc_points(w, plane);
      const float r = gm26f(w.r(5));
      const GenioPoint2 corner{w.r(2) - r, w.r(3) - r};
      out.plane_string(w.r(4), genio_origin(std::span<const GenioPoint2>(&corner, 1)), plane);
      return;
    }
    case 5:
      planar_spline_points(id, w, plane_origin, plane);
      out.plane_string(w.r(7), genio_origin(plane_origin), plane);
      return;
    case 8: {
      const std::size_t n = std::min(static_cast<std::size_t>(std::max(w.i(0), 0)),
                                     (w.reals.size() - std::min<std::size_t>(3, w.reals.size())) / 2);
      for (std::size_t k = 0; k < n; ++k) plane.push_back({w.reals[3 + 2 * k], w.reals[4 + 2 * k]});
      out.plane_string(w.r(2), genio_origin(plane), plane);
      return;
    }
    case 9:
      space_spline_points(id, subtype, w, space_origin, space);
      out.space_string(genio_origin(space_origin), space);
      return;
    case 10:
      space_string_points(w, space);
      out.space_string(genio_origin(space), space);
      return;
    case 11:
      line_arc_string_points(w, plane_origin, plane);
      out.plane_string(w.r(0), genio_origin(plane_origin), plane);
      return;
    default: return;
  }
}

bool written_type(std::int32_t type) {
  switch (type) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 8:
    case 9:
    case 10:
    case 11: return true;
    default: return false;
  }
}

}  // namespace

void show_moss_progress(std::string_view title) {
  Prompt36 message(title);
  ig01(MESSAGE_AREA, message);
  Prompt36 progress("    Percent Complete");
  ig01(QUESTION_AREA, progress);
}

void write_genio_file() {
  show_moss_progress("Writing GENIO File");
  std::int32_t last = 0;
  eu01(last);
  const float base = static_cast<float>(last - 1000);
  bool failed = false;
  GenioText out([&failed](std::string_view line) { failed = units::write_text(MOSS_UNIT, line) != 0 || failed; });
  WalkProgress progress;
  (void)walk_entities_until_break([&](std::int32_t id) {
    eu02(id);
    const std::int32_t type = ENTHDR.entity_type, subtype = ENTHDR.subtype;
    if (!written_type(type)) return true;
    if (base > 0.0f) show_percent_complete(progress.advance(static_cast<float>(id - 1000) / base));
    eu04(id);
    write_entity(out, id, type, subtype);
    return true;
  });
  out.finish();
  const units::Inquiry unit = units::inquire_unit(MOSS_UNIT);
  failed = units::close_unit(MOSS_UNIT) != 0 || failed;
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = 1;
  // A file that could not be written whole is not left looking complete.
  if (failed) {
    if (!unit.name.empty()) std::remove(unit.name.c_str());
    show_message_and_wait("Error Writing GENIO File");
  }
}

void write_genio_header(std::string_view model) {
  GenioText([](std::string_view line) { (void)units::write_text(MOSS_UNIT, line); }).header(model);
}
