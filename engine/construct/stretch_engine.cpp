// The stretch engine of Move/Stretch (link 78): the ends of the stretch lines
// that lie on the moved entities follow the move; a line tangent to a moved
// arc stays tangent to it. The moved entities themselves are moved afterwards
// by the transform link.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/construct/move_stretch.h"
#include "engine/construct/trim_extend.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/curve_intersections.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/nearest_point.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/tangent_points.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/select/selection_scans.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

std::int32_t stretch_moved_count() {
  const std::int32_t* w = id_list_entry(STRETCH_MOVED_LIST);
  return w == nullptr ? 0 : std::clamp(*w, 0, STRETCH_MOVED_MOST);
}
std::int32_t stretch_moved_id(std::int32_t k) { return listed_id(STRETCH_MOVED_LIST, k); }
std::int32_t stretch_line_count() {
  const std::int32_t* w = id_list_entry(STRETCH_LINE_LIST);
  return w == nullptr ? 0 : std::clamp(*w, 0, STRETCH_LINES_MOST);
}
std::int32_t stretch_line_id(std::int32_t k) { return listed_id(STRETCH_LINE_LIST, k); }

bool line_ends_inside_entity(float u, float t, float s, float e, float tol) {
  const bool at_line_end = std::fabs(u) <= tol || std::fabs(u - 1.0f) <= tol;
  const bool in_range = t >= std::min(s, e) && t <= std::max(s, e);
  return at_line_end && in_range && std::fabs(t) > tol && std::fabs(t - 1.0f) > tol;
}

void normalise_arc_angles(float& start, float& end, float two_pi, float tol) {
  if (end <= start) end += two_pi;
  if (end - start > two_pi + tol) start += two_pi;
  if (start >= two_pi) {
    start -= two_pi;
    end -= two_pi;
  }
}

namespace {

constexpr float FAR_AWAY = 7654321.0f;

// A point the stretch may meet, with the entity it is an end of (0: none).
struct Candidate {
  float p[3];
  std::int32_t owner;
};

float& rw(std::int32_t k) { return CONREAL.real_params[k - 1]; }

// The point of `id` at t in work-view coordinates.
void work_point_at(std::int32_t id, float t, float out[3]) {
  float p[6] = {};
  evcur(-1, id, t, p);
  eu04(id);
  if (stored_in_model_coordinates(ENTHDR.entity_type)) {
    map16(p, out);
  } else {
    std::copy_n(p, 3, out);
  }
}

bool same_point(const float* a, const float* b, std::int32_t ndim) {
  std::int32_t same = 0;
  gm07b(a, b, ndim, same);
  return same == 1;
}

// The candidates: the ends of the moved entities (owned by them), then the
// points where a stretch line ends on the inside of a moved entity.
std::vector<Candidate> gather_candidates(const std::vector<std::int32_t>& moved,
                                         const std::vector<std::int32_t>& lines) {
  std::vector<Candidate> out;
  for (const std::int32_t id : moved) {
    const std::int32_t type = entity_type_of(id);
    if (type == TYPE_POINT) {
      Candidate c{{}, id};
      gm03u(id, c.p);
      out.push_back(c);
      out.push_back(c);
    } else if (type == TYPE_NO_GEOMETRY || type >= TYPE_LINE_ARC_STRING) {
      out.push_back({{FAR_AWAY, FAR_AWAY, FAR_AWAY}, id});
      out.push_back({{FAR_AWAY, FAR_AWAY, FAR_AWAY}, id});
    } else {
      float ends[6];
      gm05ca(id, ends);
      out.push_back({{ends[0], ends[1], ends[2]}, id});
      out.push_back({{ends[3], ends[4], ends[5]}, id});
    }
  }
  const float tol = CMDSTA.distance_tolerance;
  for (const std::int32_t line : lines) {
    for (const std::int32_t e : moved) {
      const std::int32_t type = entity_type_of(e);
      if (type < TYPE_POINT || type > TYPE_3D_STRING || type == TYPE_NO_GEOMETRY) continue;
      float l[6], m[6];
      gm05ca(line, l);
      gm05ca(e, m);
      const float g[2] = {(l[0] + l[3] + m[0] + m[3]) / 4.0f, (l[1] + l[4] + m[1] + m[4]) / 4.0f};
      const std::int32_t pair[2] = {line, e};
      float x[2] = {g[0], g[1]};
      gm02b(pair, g, x);
      const float u = curve_parameter_near(line, x);
      const float t = curve_parameter_near(e, x);
      eu04(e);
      if (!line_ends_inside_entity(u, t, entity_real(RANGE_START), entity_real(RANGE_END), tol)) continue;
      Candidate c{{}, 0};
      work_point_at(e, t, c.p);
      out.push_back(c);
    }
  }
  return out;
}

// Only arcs of the work view keep their ends as owners; points that two
// candidates share belong to neither.
void settle_owners(std::vector<Candidate>& cands) {
  for (Candidate& c : cands) {
    if (c.owner == 0) continue;
    eu02(c.owner);
    if (ENTHDR.entity_type != TYPE_ARC || ENTHDR.view != VIEWST.work_view) c.owner = 0;
  }
  for (std::size_t i = 0; i < cands.size(); ++i)
    for (std::size_t j = i + 1; j < cands.size(); ++j)
      if (same_point(cands[i].p, cands[j].p, 3)) cands[i].owner = cands[j].owner = 0;
}

// Each owner met by a stretch line's end is marked (negated); one met twice
// loses its ends.
void mark_owners(std::vector<Candidate>& cands, const std::vector<std::int32_t>& lines) {
  for (const std::int32_t line : lines) {
    float ends[6];
    gm05ba(line, ends);
    for (const float* end : {ends, ends + 3}) {
      for (Candidate& c : cands) {
        if (c.owner == 0 || !same_point(end, c.p, 3)) continue;
        const std::int32_t owner = c.owner;
        for (Candidate& d : cands)
          if (d.owner == owner || d.owner == -owner) d.owner = owner > 0 ? -owner : 0;
      }
    }
  }
}

// Writes end `which` (0 start, 1 end) of `line` at the work-view point p.
void write_line_end(std::int32_t line, std::int32_t which, const float p[3]) {
  float model[3];
  map15(p, model);
  write_journal_record('M', line, 0);
  eu04(line);
  const std::int32_t w = which == 0 ? LINE_START : LINE_END;
  for (int k = 0; k < 3; ++k) set_page_real(REAL_KIND, ENTHDR.real_offset + w + k, model[k]);
  mark_page_changed(REAL_KIND);
}

// The end of `line` on the arc that moves by v: the line keeps touching the
// arc when it touches it there now; the arc's angle at that end follows.
// False when the line is not tangent there (the end then just moves).
bool keep_tangent(std::int32_t line, std::int32_t which, const float end[3], std::int32_t arc, bool arc_start,
                  const float v[3], float moved_end[3]) {
  float centre[2];
  eu04(arc);
  const float c[2] = {entity_real(ARC_CENTRE), entity_real(ARC_CENTRE + 1)};
  float foot[2];
  gm01b(line, c, foot);
  if (!same_point(foot, end, 2)) return false;
  write_journal_record('M', arc, 0);
  eu04(arc);
  centre[0] = c[0], centre[1] = c[1];
  const float moved_centre[2] = {c[0] + v[0], c[1] + v[1]};
  // The tangent is worked out about the moved centre; the arc itself is
  // moved later with the other moved entities.
  set_page_real(REAL_KIND, ENTHDR.real_offset + ARC_CENTRE, moved_centre[0]);
  set_page_real(REAL_KIND, ENTHDR.real_offset + ARC_CENTRE + 1, moved_centre[1]);
  for (int k = 0; k < 3; ++k) moved_end[k] = end[k] + v[k];
  float ends[6];
  gm05ba(line, ends);
  const float* other = which == 0 ? ends + 3 : ends;
  float tangents[4];
  std::int32_t count = 0;
  tangent_points_to_curve(other, arc, tangents, count);
  eu04(arc);
  const float arc_depth = entity_real(ARC_DEPTH);
  if (count == 1 || count == 2) {
    std::int32_t pick = 0;
    if (count == 2) {
      float near[2] = {moved_end[0], moved_end[1]};
      gm07a(near, tangents, 2, pick);
    }
    moved_end[0] = tangents[2 * pick];
    moved_end[1] = tangents[2 * pick + 1];
    moved_end[2] = arc_depth;
  }
  eu04(arc);
  float start = entity_real(RANGE_START), stop = entity_real(RANGE_END);
  const float angle = at2pi(moved_end[1] - moved_centre[1], moved_end[0] - moved_centre[0]);
  (arc_start ? start : stop) = angle;
  normalise_arc_angles(start, stop, 2.0f * CMDSTA.pi, CMDSTA.distance_tolerance);
  set_page_real(REAL_KIND, ENTHDR.real_offset + RANGE_START, start);
  set_page_real(REAL_KIND, ENTHDR.real_offset + RANGE_END, stop);
  set_page_real(REAL_KIND, ENTHDR.real_offset + ARC_CENTRE, centre[0]);
  set_page_real(REAL_KIND, ENTHDR.real_offset + ARC_CENTRE + 1, centre[1]);
  mark_page_changed(REAL_KIND);
  return true;
}

}  // namespace

void stretch_connected_lines() {
  const std::int32_t saved_view = VIEWST.current_view;
  VIEWST.current_view = VIEWST.work_view;
  const std::int32_t base_mode = CONWRK.head[5], move_mode = CONWRK.head[4];
  if (move_mode != LOCATION_CORNER_OR_DELTA) {
    if (base_mode == LOCATION_CORNER_OR_DELTA) rw(3) = CMDSTA.work_depth;
    for (std::int32_t k = 0; k < 3; ++k) CMDSTA.transform_vector[k] = rw(4 + k) - rw(1 + k);
  }
  const float* v = CMDSTA.transform_vector;
  std::vector<std::int32_t> moved, lines;
  for (std::int32_t k = 1; k <= stretch_moved_count(); ++k)
    if (is_live_entity(stretch_moved_id(k))) moved.push_back(stretch_moved_id(k));
  for (std::int32_t k = 1; k <= stretch_line_count(); ++k)
    if (is_live_entity(stretch_line_id(k)) && entity_type_of(stretch_line_id(k)) == TYPE_LINE)
      lines.push_back(stretch_line_id(k));

  std::vector<Candidate> cands = gather_candidates(moved, lines);
  settle_owners(cands);
  mark_owners(cands, lines);
  for (const std::int32_t line : lines) {
    for (std::int32_t which = 0; which < 2; ++which) {
      float ends[6];
      gm05ba(line, ends);
      const float* end = ends + 3 * which;
      for (std::size_t i = 0; i < cands.size(); ++i) {
        Candidate& c = cands[i];
        if (!same_point(end, c.p, 3)) continue;
        float moved_end[3] = {end[0] + v[0], end[1] + v[1], end[2] + v[2]};
        if (c.owner != 0) {
          c.owner = std::abs(c.owner);
          // The ends of a moved entity come in pairs, start first.
          const bool arc_start = i % 2 == 0;
          float tangent_end[3];
          if (keep_tangent(line, which, end, c.owner, arc_start, v, tangent_end))
            std::copy_n(tangent_end, 3, moved_end);
        }
        write_line_end(line, which, moved_end);
        break;
      }
    }
  }
  VIEWST.current_view = saved_view;
  const auto n = static_cast<std::int32_t>(moved.size());
  CONWRK.transform_count = n + 10;
  // The transform link moves the entities listed after the tenth word.
  CONWRK.pick_list[0] = n + 10;
  for (std::int32_t k = 0; k < n; ++k) CONWRK.pick_list[11 + k] = moved[static_cast<std::size_t>(k)];
}
