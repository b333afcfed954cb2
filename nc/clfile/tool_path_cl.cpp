// A stored tool path walked into CL statements.
//
// Sections: tool positions; the walk's words; batches of points and the arc
// pass; motion records; record blocks; the path.
#include "nc/clfile/tool_path_cl.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/geom/arc_fitting.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncout.h"
#include "nc/block_ncstate.h"
#include "nc/clfile/apt_vocabulary.h"
#include "nc/clfile/cl_writer.h"
#include "nc/tool_path_store.h"

// ---- Tool positions ----

CutterSide cutter_side(std::int32_t code) {
  CutterSide s{3, {0.0f, 0.0f, 1.0f}};
  const std::int32_t k = code >= 1 && code <= 6 ? code : 1;
  s.coordinate = k == 1 || k == 4 ? 3 : k == 2 || k == 5 ? 2 : 1;
  s.axis[2] = 0.0f;
  s.axis[s.coordinate - 1] = k <= 3 ? 1.0f : -1.0f;
  return s;
}

void tool_positions_from_normals(std::span<const float> points, std::int32_t count, float b, float r,
                                 std::span<float> out, std::int32_t c, const float m[12], const float m_inverse[12],
                                 const float axis[3]) {
  const std::size_t k = static_cast<std::size_t>(std::clamp(c, 1, 3) - 1);
  for (std::int32_t n = 0; n < count; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (6 * i + 6 > points.size() || 3 * i + 3 > out.size()) return;
    const float* p = points.data() + 6 * i;
    float* o = out.data() + 3 * i;
    float q[3], e[3];
    gm15(p, m, q);
    // A direction turns with the view; it is not moved with it.
    gm15a(p + 3, m, e);
    const float s = dot(e, e);
    if (s > 1.2f) {
      std::copy(p, p + 3, o);
      continue;
    }
    if (s < 0.0001f) std::copy(axis, axis + 3, e);
    float v[3] = {e[0], e[1], e[2]};
    v[k] = 0.0f;
    const float length = std::sqrt(dot(v, v));
    if (length > 0.0f)
      for (float& x : v) x /= length;
    float w[3];
    for (std::size_t j = 0; j < 3; ++j) w[j] = q[j] + (b - r) * e[j] + r * v[j];
    w[k] = q[k] + (b - r) * e[k] - (b - r);
    gm15(w, m_inverse, o);
  }
}

namespace {

// ---- The walk's words ----

// The most values of one batch of points: 340 points of three values or
// 170 of six.
constexpr std::size_t BATCH_VALUES = 1020;
// Points per group of the plain statements: of three values, of six.
constexpr std::size_t GROUP_POINTS = 9;
constexpr std::size_t GROUP_POINTS_SIX = 4;

// What the walk of one path keeps. The surfacing words (thickness, rough
// distance, flat radius) are its own: the NC modals are not touched.
struct Walk {
  ToolPath path;
  bool surfacing = false;  // subtypes 3 and 4 of a milling path: points with normals
  std::int32_t multax = 0;  // 0 no tool axis written, 1 the view normal, 2 the stored normal
  bool mapped = false;  // the path's view is not the model view
  float m[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};  // model to the path's view
  float m_inverse[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  float view_normal[3] = {0, 0, 1};  // the path's view normal, model coordinates
  CutterSide side = cutter_side(1);
  float thickness = 0.0f;  // L0
  float b = 0.0f;  // rough distance + tool radius + thickness
  float r = 0.0f;  // the tool's flat radius
  PathRecordBlock block;
  std::int32_t form = POINTS_XYZ;  // of the block, 1-3
};

// The values each statement of the block writes: 2, 3 or 6.
std::int32_t written_values(std::int32_t form) { return form == POINTS_XY ? 2 : form == POINTS_XYZIJK ? 6 : 3; }

// ---- Batches of points and the arc pass ----

std::span<const float> first_values(const float* point, std::int32_t written) {
  return {point, static_cast<std::size_t>(written)};
}

// The index (from `from`) of the batch point at x, y; nothing when none.
std::optional<std::size_t> find_point(const std::vector<float>& batch, std::size_t from, const float* p) {
  for (std::size_t i = from; 3 * i + 2 < batch.size(); ++i)
    if (batch[3 * i] == p[0] && batch[3 * i + 1] == p[1]) return i;
  return std::nullopt;
}

// The angle in degrees, [0, 360), of `p` seen from the circle's centre. An
// angle a hair below 360, which the centre's rounding gives for a point at
// 0, is written as 0 rather than as 360.
float arc_angle(const float* p, const float* centre, float to_degrees) {
  const float a = at2pi(p[1] - centre[1], p[0] - centre[0]) * to_degrees;
  const float half_unit = 0.5f * std::pow(10.0f, -static_cast<float>(std::clamp(cl_decimals(), 0, 7)));
  return a >= 360.0f - half_unit ? 0.0f : a;
}

// Circular interpolation of a batch of three-value points: a GOTO to the
// first point, then each run of the arc fitter: straight points as GOTOs,
// arcs as ARCSLP statements or SURFACE circles with the points along them.
void write_arcs_cl(const std::vector<float>& batch, std::int32_t written) {
  const auto n = static_cast<std::int32_t>(batch.size() / 3);
  std::vector<float> points(batch);
  std::vector<std::int32_t> runs(static_cast<std::size_t>(n) + 2, 0);
  std::vector<float> out(6 * static_cast<std::size_t>(n) + 6, 0.0f);
  fit_arcs_with_tolerances(n, points.data(), runs.data(), out.data(), NCSTATE.finish_tol, NCSTATE.rough_tol);
  write_cl_statement(CL_GOTO, first_values(batch.data(), written));
  float current[3] = {batch[0], batch[1], batch[2]};
  std::size_t at = 3;  // the fitter's records after the first point
  std::size_t searched = 0;  // where the SURFACE form looks for the current point
  const auto next_record = [&](float* into) {
    if (at + 3 > out.size()) return false;
    std::copy_n(out.begin() + static_cast<std::ptrdiff_t>(at), 3, into);
    at += 3;
    return true;
  };
  const float to_degrees = CMDSTA.rad_to_deg;
  std::int32_t done = 0;
  for (std::size_t run = 1; run < runs.size() && done < runs[0]; ++run) {
    const std::int32_t code = runs[run];
    if (code == 0) break;
    for (std::int32_t piece = 0; piece < std::abs(code); ++piece) {
      float circle[3] = {}, end[3] = {};
      if (code < 0 && !next_record(circle)) return;
      if (!next_record(end)) return;
      // Where the arc starts and ends among the batch's points; the end is
      // looked for past the start, so that a whole turn, which ends where it
      // starts, keeps the points round it.
      std::size_t from = 0, to = 0;
      bool found = false;
      if (code < 0) {
        if (const std::optional<std::size_t> f = find_point(batch, searched, current)) {
          from = *f;
          const std::optional<std::size_t> t = find_point(batch, from + 1, end);
          found = t.has_value();
          to = t.value_or(from);
        }
      }
      if (code < 0 && NCOUT.arc_option == 3) {
        const float surface[4] = {circle[0], circle[1], std::fabs(circle[2]), batch[2]};
        write_cl_fixed_statement(CL_SURFACE, 0, surface, written);
        // The batch's points along the arc, the current one again first.
        if (found) {
          for (std::size_t i = from; i < to; ++i) write_cl_statement(CL_GOTO, first_values(&batch[3 * i], written));
          searched = to;
        }
      } else if (code < 0) {
        // A positive radius turns clockwise.
        const std::int32_t direction = circle[2] > 0.0f ? 1 : 2;
        const auto arcslp = [&](const float* a, const float* b) {
          const float angles[3] = {arc_angle(a, circle, to_degrees), arc_angle(b, circle, to_degrees),
                                   std::fabs(circle[2])};
          write_cl_fixed_statement(CL_ARCSLP, direction, angles, written);
        };
        // A whole turn would start and end at one angle, which reads as no
        // arc at all: it goes as two arcs, through its point half way round.
        const bool whole_turn = end[0] == current[0] && end[1] == current[1];
        if (whole_turn && found && to - from >= 2) {
          const float* half = &batch[3 * ((from + to) / 2)];
          arcslp(current, half);
          write_cl_statement(CL_GOTO, first_values(half, written));
          arcslp(half, end);
        } else {
          arcslp(current, end);
        }
        if (found) searched = to;
      }
      write_cl_statement(CL_GOTO, first_values(end, written));
      std::copy(end, end + 3, current);
    }
    done += std::abs(code);
  }
}

// write_point_batch_cl: a batch of points of `per_point` values (3 or 6)
// of a record of motion `code`, mapped, scaled, translated and written.
void write_point_batch_cl(const Walk& w, std::vector<float> batch, std::size_t per_point, std::int32_t written,
                          std::int32_t code) {
  const std::size_t count = batch.size() / per_point;
  if (count == 0) return;
  for (std::size_t i = 0; i < count; ++i) {
    float* p = &batch[per_point * i];
    if (w.mapped && w.multax == 0) {
      float q[3];
      gm15(p, w.m, q);
      std::copy(q, q + 3, p);
    }
    for (std::size_t j = 0; j < 3; ++j) p[j] = p[j] * NCOUT.scale + NCOUT.translation[j];
  }
  // Arcs are fitted to positions only, and only to more than five of them.
  if (NCOUT.arc_option != 1 && per_point == 3 && count > 5 && code == APT_GOTO) {
    write_arcs_cl(batch, written);
    return;
  }
  const std::size_t group = per_point == 3 ? GROUP_POINTS : GROUP_POINTS_SIX;
  for (std::size_t first = 0; first < count; first += group) {
    if (code != APT_GOTO) {
      // One FROM per group, at the batch's first point.
      write_cl_statement(CL_FROM, first_values(batch.data(), written));
      continue;
    }
    for (std::size_t i = first; i < std::min(first + group, count); ++i)
      write_cl_statement(CL_GOTO, first_values(&batch[per_point * i], written));
  }
}

// ---- Motion records ----

// The contact points of a surfacing path, from `first` (0-based real) on.
void write_surfacing_points(const Walk& w, std::int32_t n, std::size_t first, std::int32_t code) {
  const std::vector<float>& reals = w.block.points;
  const bool five_axis = w.path.subtype == PATH_FROM_PAGES_MULTAX;
  constexpr std::size_t CHUNK = BATCH_VALUES / 6;
  std::size_t at = first;
  for (std::int32_t left = n; left > 0;) {
    std::vector<float> points;
    while (left > 0 && points.size() < 6 * CHUNK && at + 6 <= reals.size()) {
      float p[6];
      std::copy_n(reals.begin() + static_cast<std::ptrdiff_t>(at), 6, p);
      const float s = p[3] * p[3] + p[4] * p[4] + p[5] * p[5];
      if (five_axis && s > 1.2f) {
        // No normal stored: the fixed tool axis, in model coordinates.
        float axis[3];
        gm15a(w.side.axis, w.m_inverse, axis);
        std::copy(axis, axis + 3, p + 3);
      } else if (five_axis) {
        for (std::size_t j = 0; j < 3; ++j) p[j] -= w.thickness * p[3 + j];
      }
      points.insert(points.end(), p, p + 6);
      at += 6;
      --left;
    }
    if (points.empty()) return;
    const auto count = static_cast<std::int32_t>(points.size() / 6);
    if (five_axis) {
      write_point_batch_cl(w, std::move(points), 6, 6, code);
      continue;
    }
    std::vector<float> tool(3 * points.size() / 6);
    tool_positions_from_normals(points, count, w.b, w.r, tool, w.side.coordinate, w.m, w.m_inverse, w.side.axis);
    if (w.multax == 0) {
      write_point_batch_cl(w, std::move(tool), 3, 3, code);
      continue;
    }
    std::vector<float> six;
    for (std::int32_t i = 0; i < count; ++i) {
      const auto k = static_cast<std::size_t>(i);
      six.insert(six.end(), tool.begin() + static_cast<std::ptrdiff_t>(3 * k),
                 tool.begin() + static_cast<std::ptrdiff_t>(3 * k + 3));
      const float* normal = w.multax == 2 ? &points[6 * k + 3] : w.view_normal;
      six.insert(six.end(), normal, normal + 3);
    }
    write_point_batch_cl(w, std::move(six), 6, 6, code);
  }
}

// write_motion_record_cl: the `n` points of a FROM or GOTO record whose
// first point is block real `first_real` (from 1), in batches.
void write_motion_record_cl(const Walk& w, std::int32_t n, std::int32_t first_real, std::int32_t code) {
  if (n <= 0 || first_real < 1) return;
  const auto first = static_cast<std::size_t>(first_real - 1);
  if (w.surfacing && w.form == POINTS_XYZIJK) {
    write_surfacing_points(w, n, first, code);
    return;
  }
  const std::vector<float>& reals = w.block.points;
  const auto per_source = static_cast<std::size_t>(reals_per_point(w.form));
  const std::size_t per_point = w.form == POINTS_XYZIJK ? 6 : 3;
  const std::size_t most = BATCH_VALUES / per_point * per_point;
  const float z = reals.empty() ? 0.0f : reals[0];  // the level of x,y points
  std::vector<float> batch;
  std::size_t at = first;
  for (std::int32_t k = 0; k < n && at + per_source <= reals.size(); ++k, at += per_source) {
    const auto from = reals.begin() + static_cast<std::ptrdiff_t>(at);
    batch.insert(batch.end(), from, from + static_cast<std::ptrdiff_t>(per_source));
    if (w.form == POINTS_XY) batch.push_back(z);
    if (batch.size() >= most) {
      write_point_batch_cl(w, std::move(batch), per_point, written_values(w.form), code);
      batch.clear();
    }
  }
  write_point_batch_cl(w, std::move(batch), per_point, written_values(w.form), code);
}

// ---- Record blocks ----

// The increments of a GODLTA record: `n` of them, each of the block's
// point-form many items (kind, real index) from `items` on. A last
// increment of fewer items (x, y, z typed into a path of x,y,z,i,j,k
// points) is written as it stands, not left out.
void write_increments(const Walk& w, std::span<const std::int32_t> items, std::int32_t n) {
  const auto values = static_cast<std::size_t>(written_values(w.form));
  std::size_t at = 0;
  for (std::int32_t k = 0; k < n && at + 2 <= items.size(); ++k) {
    std::vector<float> increment;
    for (std::size_t v = 0; v < values && at + 2 <= items.size(); ++v, at += 2) {
      const std::int32_t kind = items[at], index = items[at + 1];
      const bool held = index >= 1 && static_cast<std::size_t>(index) <= w.path.reals.size();
      increment.push_back(kind != 3 && held ? w.path.reals[static_cast<std::size_t>(index - 1)] : 0.0f);
    }
    write_cl_statement(CL_GODLTA, increment);
  }
}

// write_path_records_cl: the records of the walk's block in order.
void write_path_records_cl(Walk& w) {
  const std::vector<std::int32_t>& records = w.block.records;
  w.form = std::clamp(w.block.point_kind, POINTS_XY, POINTS_XYZIJK);
  std::size_t at = 0;
  while (at + 3 <= records.size()) {
    const std::int32_t length = records[at], type = records[at + 1], code = records[at + 2];
    // A record shorter than its three head words, or past the block, ends it.
    if (length < 3 || at + static_cast<std::size_t>(length) > records.size()) return;
    const std::span<const std::int32_t> record(&records[at], static_cast<std::size_t>(length));
    const std::int32_t family = type / 1000;
    if (family == APT_END / 1000) return;
    if (type != APT_MOTION) {
      write_cl_record(record, w.path.reals);
      if (family == 1 || family == 4 || family == 7 || family == 8) return;
    } else if (length >= 4) {
      const std::int32_t n = record[3];
      if (code == APT_GODLTA) {
        write_increments(w, record.subspan(4), n);
      } else if (length >= 5) {
        write_motion_record_cl(w, n, record[4], code);
      }
    }
    at += static_cast<std::size_t>(length);
  }
}

}  // namespace

// ---- The path ----

void write_tool_path_cl(std::int32_t path) {
  std::optional<ToolPath> found = read_tool_path(path);
  if (!found) return;
  Walk w;
  w.path = std::move(*found);
  const auto word = [&](std::size_t k) { return k < w.path.ints.size() ? w.path.ints[k] : 0; };
  const auto real = [&](std::size_t k) { return k < w.path.reals.size() ? w.path.reals[k] : 0.0f; };
  const std::int32_t view = word(PATH_VIEW_WORD);
  w.multax = word(5);
  w.mapped = view != VIEWST.model_view;
  if (w.mapped) {
    gm14(VIEWST.model_view, view, w.m);
    gm14(view, VIEWST.model_view, w.m_inverse);
  }
  const float up[3] = {0.0f, 0.0f, 1.0f};
  view_direction_to_model(up, view, w.view_normal);
  w.surfacing =
      w.path.type == TYPE_TOOL_PATH && (w.path.subtype == PATH_FROM_PAGES || w.path.subtype == PATH_FROM_PAGES_MULTAX);
  if (w.surfacing) {
    w.side = cutter_side(word(PATH_AXIS_CODE_WORD));
    const std::optional<Tool> tool = read_tool(word(PATH_TOOL_WORD));
    const float radius = tool ? tool->values[0] : 0.0f;
    w.r = tool ? tool->values[1] : 0.0f;
    w.thickness = real(5);
    w.b = real(6) + radius + w.thickness;
  }
  for (const std::int32_t id : w.path.block_ids()) {
    std::optional<PathRecordBlock> block = read_path_record_block(id);
    if (!block) continue;
    w.block = std::move(*block);
    write_path_records_cl(w);
  }
}
