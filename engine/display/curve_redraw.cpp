// The curve redraw after an edit (link 66): one or two curves whose ends a
// trim, extend or tangent-arc command has worked out are journalled, erased
// in every view, moved to their new ends, stored and drawn again.
//
// Sections: pure rules (which end moves, the conic's segment count, the 2-D
// string rebuild); the view sweeps; one curve; the link.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/display/arc_strokes.h"
#include "engine/display/display_commands.h"
#include "engine/display/line_strokes.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_routines.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/real_to_int.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/graphics_area_lines.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_layout.h"

// Takes curve ids, switches and points from the CONWRK and CONREAL parameter words, moves one end
// of each curve to its new place and hands back the end points used. The link calls
// edit_and_redraw_curves, which runs edit_curve for each switched-on curve: it picks the end,
// sweeps the views to erase, rewrites the stored words and sweeps again to draw. Nearly everything
// passes through shared blocks, with ENTHDR holding the current entity, so eu04 is called again
// before header or real words are used. This array holds the trim points, x, y, z of curve 1 and
// then of curve 2.
float trim_point_area[6] = {};

namespace {

// Counted in floats from VIEWST.scale onward; SweepState copies that many as one block, so it
// relies on those members lying side by side in the block.
constexpr std::int32_t VIEW_MAPPING_WORDS = 34;
constexpr std::int32_t MARKER_BOX = 8;
constexpr float EMPTY_BOX = 1.0e11f;
constexpr std::int32_t UPRIGHT_ARC = 10;

// Parameter words are numbered from 1 here, so word 26 is real_params[25].
float& real_param(std::int32_t k) { return CONREAL.real_params[k - 1]; }
std::int32_t int_param(std::int32_t k) { return CONWRK.int_params[k - 1]; }

}  // namespace

// ---- Pure rules ----

bool curve_redraw_knows(std::int32_t type, std::int32_t subtype) {
  switch (type) {
    case TYPE_POINT:
    case TYPE_LINE:
    case TYPE_CONIC:
    case TYPE_PLANAR_SPLINE:
    case TYPE_2D_STRING:
    case TYPE_3D_SPLINE: return true;
    case TYPE_ARC: return subtype != UPRIGHT_ARC;
    default: return false;
  }
}

// The end whose parameter is closer to the marker moves, and a tie goes to the end: with a range
// of 0 to 10, a marker at 5 gives 5 <= 5 and moves the end, while one at 4 gives 6 <= 4 and moves
// the start.
bool trim_moves_end(float t0, float t1, float t_marker) { return (t1 - t_marker) <= (t_marker - t0); }

// Takes the larger of a count that grows with the difference of the half-axes and the scale, and a
// floor of ten segments per half turn. With a equal to b the first factor is 0, so n is 2, and a
// half turn gets 10 from the floor. A very short range still gets those 2.
std::int32_t conic_segment_count(float t0, float t1, float a, float b, float units) {
  const float a2 = gm26f(a * a);
  const auto f = static_cast<float>((t1 - t0) * (a * a - b * b) / a2 * 8.333333519597852);
  const float root = std::sqrt(std::fabs(b * b / gm26f(a)) * units);
  // The clamp comes before the conversion so that a huge value stays within the range of a 32-bit
  // integer.
  const float n = std::trunc(std::clamp(f * root + 2.0f, -2e9f, 2e9f));
  const float m = 10.0f * (t1 - t0) / 3.1415927f;
  if (n <= m) return truncate_to_int32(std::clamp(m, -2e9f, 2e9f));
  return truncate_to_int32(n);
}

// Works on a layout of three leading words, then n points as x, y pairs, then possibly four box
// words. Point i sits at parameter i, and word 1 holds the upper end of the range, which is the
// point count after a cut. Returns an empty vector when there are fewer than two points or the
// reals are too short, and the caller then stores nothing.
std::vector<float> rebuild_string_reals(const std::vector<float>& reals, std::int32_t n, float t, bool end_side,
                                        const float p[2]) {
  std::vector<float> out;
  if (n < 2 || static_cast<std::int32_t>(reals.size()) < 3 + 2 * n) return out;
  const float t0 = reals[0], t1 = reals[1];
  const bool boxed = static_cast<std::int32_t>(reals.size()) > 2 * n + 3;
  // A parameter at or beyond either end of the range cuts nothing off: the first or last point is
  // replaced and the count stays, whatever end_side says. With n = 4 the last point starts at word
  // 9.
  if (t >= t1 || t <= t0) {
    out = reals;
    const std::size_t w = t >= t1 ? static_cast<std::size_t>(3 + 2 * (n - 1)) : 3;
    out[w] = p[0], out[w + 1] = p[1];
    return out;
  }
  // k is the point at or before the cut, held to 1..n-1 so that a point remains on both sides.
  // With n = 4 and t = 2.5, k is 2: moving the end keeps points 1 and 2 and adds p, moving the
  // start puts p before points 3 and 4, and both give a count of 3.
  const std::int32_t k = std::clamp(truncate_to_int32(t), 1, n - 1);
  out.assign(reals.begin(), reals.begin() + 3);
  auto point = [&](std::int32_t i) {  // point i counted from 1
    out.push_back(reals[static_cast<std::size_t>(3 + 2 * (i - 1))]);
    out.push_back(reals[static_cast<std::size_t>(4 + 2 * (i - 1))]);
  };
  std::int32_t count;
  if (end_side) {
    for (std::int32_t i = 1; i <= k; ++i) point(i);
    out.push_back(p[0]), out.push_back(p[1]);
    count = k + 1;
  } else {
    out.push_back(p[0]), out.push_back(p[1]);
    for (std::int32_t i = k + 1; i <= n; ++i) point(i);
    count = n - k + 1;
  }
  // The old box no longer fits the shortened string, so it is replaced by an inverted one, minimum
  // above maximum, which holds no point.
  if (boxed) out.insert(out.end(), {EMPTY_BOX, EMPTY_BOX, -EMPTY_BOX, -EMPTY_BOX});
  out[1] = static_cast<float>(count);
  return out;
}

namespace {

// ---- The view sweeps ----

// What the sweeps change and put back.
struct SweepState {
  std::int32_t boxes_valid = 0;
  float mapping[VIEW_MAPPING_WORDS] = {};
  float layout[8] = {};
  std::int32_t screen_min[2] = {}, screen_max[2] = {};
  std::int32_t pass_view = 0;

  void save() {
    boxes_valid = DSPSTA.boxes_valid;
    std::memcpy(mapping, &VIEWST.scale, sizeof mapping);
    std::memcpy(layout, CMDSTA.layout_extents, sizeof layout);
    std::copy(VIEWST.screen_min, VIEWST.screen_min + 2, screen_min);
    std::copy(VIEWST.screen_max, VIEWST.screen_max + 2, screen_max);
    pass_view = CMDSTA.pass_view;
  }
  // Must put back the same members that save took, with the same sizes; a member added to one
  // belongs in the other.
  void restore() const {
    DSPSTA.boxes_valid = boxes_valid;
    std::memcpy(&VIEWST.scale, mapping, sizeof mapping);
    std::memcpy(CMDSTA.layout_extents, layout, sizeof layout);
    std::copy(screen_min, screen_min + 2, VIEWST.screen_min);
    std::copy(screen_max, screen_max + 2, VIEWST.screen_max);
    CMDSTA.pass_view = pass_view;
  }
};

void draw_with_stroke_routine(std::int32_t id) {
  eu04(id);
  // The stroke routines take the id by reference, so they get a copy and the caller's id cannot
  // change.
  std::int32_t e = id;
  switch (ENTHDR.entity_type) {
    case TYPE_LINE: draw_line_entity(e); break;
    case TYPE_ARC: draw_arc_entity(e); break;
    case TYPE_CONIC: draw_conic_type4(e); break;
    case TYPE_PLANAR_SPLINE: draw_conic_type5(e); break;
    case TYPE_2D_STRING: draw_string_2d_entity(e); break;
    case TYPE_3D_SPLINE: draw_type7_9_entity(e); break;
    default: break;
  }
}

// The curve drawn in every view of the layout (`draw` false: the views are
// only swept).
void sweep_views(std::int32_t id, bool draw) {
  // Views are numbered from 1 and each takes five words of view_table, the first being the view's
  // id.
  const std::int32_t views = std::clamp(VIEWST.view_count, 0, 17);
  for (std::int32_t i = 1; i <= views; ++i) {
    CMDSTA.pass_view = i;
    set_view_screen_transform();
    const std::int32_t* entry = VIEWST.view_table + 5 * (i - 1);
    std::array<float, 21> r{};
    if (read_view_words(entry[0], r)) {
      CMDSTA.zclip_on = truncate_to_int32(std::trunc(std::clamp(r[18], -1e9f, 1e9f)));
      CMDSTA.zclip_min = r[19];
      CMDSTA.zclip_max = r[20];
    }
    use_view_screen_box(i);
    if (draw) draw_with_stroke_routine(id);
  }
}

void mark_reals_changed() { mark_page_changed(REAL_KIND); }
// Writes into the current entity's reals and does not mark the page, so a group of writes must be
// followed by mark_reals_changed while the same entity is current.
void set_real(std::int32_t k, float v) { set_page_real(REAL_KIND, ENTHDR.real_offset + k, v); }

// ---- One curve ----

struct CurveEdit {
  std::int32_t curve = 1;  // 1 or 2
  float a[2] = {};  // the marker point A
  float b[2] = {};  // the new end point B
  float c[2] = {};  // the reference point C
  const float* t = nullptr;  // the trim point T (x, y, z)
};

// Besides the returned parameter and the flag, the evaluation leaves its derivative in
// CMDSTA.evaluation, which edit_curve reads directly after the call; no other evaluation may come
// between.
float nearest_parameter(std::int32_t id, const float p[2], std::int32_t& flag) {
  const std::int32_t request[2] = {-2, id};
  float t = 0;
  flag = 0;
  evcxt(request, p, t, flag);
  return t;
}

void edit_curve(std::int32_t id, CurveEdit& e) {
  if (!is_live_entity(id)) return;
  eu04(id);
  // A curve whose data this routine cannot rewrite is left as it is.
  if (!curve_redraw_knows(ENTHDR.entity_type, ENTHDR.subtype)) return;
  const std::int32_t type = ENTHDR.entity_type;
  // The journal record is written before any word of the curve changes. A 2-D string gets none
  // here, as its data is replaced as a whole through eu11a further down.
  if (type != TYPE_2D_STRING) {
    write_journal_record('T', id, 2);
    eu04(id);
  }
  if (type == TYPE_POINT) return;
  if (type == TYPE_2D_STRING) {
    std::vector<float> reals(static_cast<std::size_t>(ENTHDR.real_count));
    entity_reals(0, ENTHDR.real_count, reals.data());
    const StringLayout layout = string_layout(entity_int(0), reals.data(), ENTHDR.real_count);
    if (!layout.valid || layout.depth != 2) return;  // without its parameter range it cannot be cut by parameter
  }

  // The clipped end points become the stored ones and the flag is cleared, so the steps below work
  // on a line with definite ends.
  if (type == TYPE_LINE && ENTHDR.flag_23 != 0) {
    float line[6];
    entity_reals(LINE_START, 6, line);
    clip_line_to_viewport(line);
    for (std::int32_t k = 0; k < 6; ++k) set_real(LINE_START + k, line[k]);
    mark_reals_changed();
    ENTHDR.flag_23 = 0;
    eu03(id);
  }

  // End points in the edit view.
  float ends[6];
  // gm05c works in the current view, so the edit view is swapped in for this one call and the old
  // view put back at once.
  const std::int32_t current = VIEWST.current_view;
  VIEWST.current_view = CONWRK.edit_view;
  gm05c(id, ends);
  VIEWST.current_view = current;
  const float es[2] = {ends[0], ends[1]}, ee[2] = {ends[3], ends[4]};

  std::int32_t flag = 0;
  // The parameter of T is taken while the curve still has its old shape; it is the value stored
  // later as the new range limit.
  const float tt = nearest_parameter(id, e.t, flag);
  // In mode 0 the marker point is worked out here and overwrites the caller's A; in other modes
  // the caller's A stands.
  if (CMDSTA.curve_trim_mode == 0) {
    if (flag == 1) {
      // The derivative is copied out before further calls can overwrite the shared evaluation
      // words.
      float d[3] = {CMDSTA.evaluation[EVAL_DERIV], CMDSTA.evaluation[EVAL_DERIV + 1],
                    CMDSTA.evaluation[EVAL_DERIV + 2]};
      eu04(id);
      if (type == TYPE_LINE && (ENTHDR.view != VIEWST.current_view || VIEWST.current_view != VIEWST.model_view)) {
        float m[12], rd[3], o[3];
        const float zero[3] = {0, 0, 0};
        gm14(ENTHDR.view, VIEWST.current_view, m);
        gm15(d, m, rd);
        gm15(zero, m, o);
        // gm15 also applies the shift between the views, so the image of the origin is subtracted
        // to leave a pure direction.
        for (int k = 0; k < 3; ++k) d[k] = rd[k] - o[k];
      }
      const float u[2] = {e.c[0] - e.b[0], e.c[1] - e.b[1]};
      // The side on which the curve's direction at T lies from the line B to C picks the end,
      // mirrored for curve 2. With C - B = (1, 0) and d = (0, 1) the cross product is 1: curve 1
      // gets s = -1 and its start, curve 2 gets s = 1 and its end.
      const float cross = u[0] * d[1] - u[1] * d[0];
      const float s = e.curve == 1 ? -cross : cross;
      const float* chosen = s <= 0.0f ? es : ee;
      e.a[0] = chosen[0], e.a[1] = chosen[1];
    } else {
      e.a[0] = e.b[0], e.a[1] = e.b[1];
    }
  }

  eu04(id);
  const float t0 = entity_real(RANGE_START), t1 = entity_real(RANGE_END);
  bool end_side = false;
  float line_seg[4] = {};
  std::int32_t line_end = 0;
  if (type == TYPE_LINE) {
    line_seg[0] = es[0], line_seg[1] = es[1], line_seg[2] = ee[0], line_seg[3] = ee[1];
    // The end is chosen on the part of the line inside the graphics area, so the marker is
    // compared with ends that lie there.
    clip_segment_to_graphics_area(line_seg);
    float near[2] = {e.a[0], e.a[1]};
    gm07a(near, line_seg, 2, line_end);
    DSPSTA.entity_id = id;
  } else {
    std::int32_t marker_flag = 0;
    const float ta = nearest_parameter(id, e.a, marker_flag);
    end_side = trim_moves_end(t0, t1, ta);
  }

  // Erase.
  SweepState saved;
  // The hold stays on for the erasing sweep only and is cleared with the highlight mode before the
  // data changes.
  CMDSTA.rescale_hold = 1;
  saved.save();
  DSPSTA.boxes_valid = 0;
  SYSMOD.highlight_mode = 1;
  eu04(id);
  if (type == TYPE_LINE || type == TYPE_ARC || type == TYPE_CONIC || type == TYPE_PLANAR_SPLINE) {
    const std::int32_t pixel[2] = {ENTHDR.field_w4_a, ENTHDR.field_w4_b};
    // The pick's marker is taken back (exclusive-or) while the curve is
    // still selected; a selection emptied before took its markers back
    // itself, and drawing it again would leave one standing.
    get_entity_selected_flag(id);
    if (ENTHDR.selected != 0) draw_cursor_marker(pixel, MARKER_BOX);
  }
  // A nonzero sixth word suppresses the erase, but the views are still swept for their settings.
  const bool erasing = int_param(6) == 0;
  sweep_views(id, erasing);
  // The erase took pixels from what the old picture crossed: the command
  // draws the views whole once it has what it made.
  if (erasing) note_screen_erase(ScreenErase::DIRECT);
  SYSMOD.highlight_mode = 0;
  CMDSTA.rescale_hold = 0;

  // Change.
  eu04(id);
  switch (type) {
    case TYPE_LINE: {
      std::int32_t flag_b = 0;
      // B is projected onto the line and evaluated there, so the stored end stays on the line and
      // gets its z as well.
      const float tb = nearest_parameter(id, e.b, flag_b);
      float p[3];
      evcur(-1, id, tb, p);
      // The evaluation may have made another entity current, and set_real writes to whichever one
      // is current.
      eu04(id);
      const std::int32_t w = line_end == 0 ? LINE_START : LINE_END;
      for (std::int32_t k = 0; k < 3; ++k) set_real(w + k, p[k]);
      mark_reals_changed();
      break;
    }
    case TYPE_ARC: {
      set_real(end_side ? RANGE_END : RANGE_START, tt);
      const float s = entity_real(RANGE_START), en = entity_real(RANGE_END);
      // The end angle is kept at or above the start by adding a full turn: start 6.0 and end 1.0
      // become 6.0 and about 7.28.
      if (en < s) set_real(RANGE_END, en + 2.0f * CMDSTA.pi);
      mark_reals_changed();
      break;
    }
    case TYPE_CONIC:
    case TYPE_PLANAR_SPLINE: {
      set_real(end_side ? RANGE_END : RANGE_START, tt);
      const std::int32_t w =
          type == TYPE_CONIC ? (end_side ? CONIC_END : CONIC_START) : (end_side ? SPLINE_END : SPLINE_START);
      // These curves store their end coordinates beside the range, so both have to change
      // together.
      set_real(w, e.b[0]);
      set_real(w + 1, e.b[1]);
      if (type == TYPE_CONIC) {
        const float s = entity_real(RANGE_START);
        float en = entity_real(RANGE_END);
        if (en < s) {
          en += 2.0f * CMDSTA.pi;
          set_real(RANGE_END, en);
        }
        // The segment count depends on the range just changed. It is the second integer word, so
        // it is rewritten only where the entity has one, and the integer page is marked separately
        // from the reals.
        if (ENTHDR.int_count >= 2) {
          const std::int32_t n =
              conic_segment_count(s, en, entity_real(CONIC_A), entity_real(CONIC_B), CMDSTA.units_scale);
          set_page_int(INT_KIND, ENTHDR.int_offset + 1, n);
          mark_page_changed(INT_KIND);
        }
      }
      mark_reals_changed();
      break;
    }
    case TYPE_3D_SPLINE:
      // Only the range is cut; the spline's other stored data stays as it was.
      set_real(end_side ? RANGE_END : RANGE_START, tt);
      mark_reals_changed();
      break;
    case TYPE_2D_STRING: {
      const std::int32_t n = entity_int(0);
      std::vector<float> reals(static_cast<std::size_t>(ENTHDR.real_count));
      entity_reals(0, ENTHDR.real_count, reals.data());
      float p[3];
      evcur(-1, id, tt, p);
      // The number of reals changes with the cut, so the string is stored anew with its length
      // rather than patched word by word.
      const std::vector<float> data = rebuild_string_reals(reals, n, tt, end_side, p);
      if (data.size() >= 3) {
        const std::int32_t count = truncate_to_int32(data[1]);
        std::int32_t status = 0;
        eu11a(id, 1, &count, static_cast<std::int32_t>(data.size()), data.data(), status);
      }
      break;
    }
    default: break;
  }

  // Redraw with the normal colours.
  sweep_views(id, true);
  // Restored only after the second sweep, since both sweeps overwrite the view mapping, screen box
  // and pass view.
  saved.restore();
  if (type == TYPE_ARC) {
    eu04(id);
    const float s = entity_real(RANGE_START), en = entity_real(RANGE_END);
    if (en < s) {
      set_real(RANGE_END, en + 2.0f * CMDSTA.pi);
      mark_reals_changed();
    }
  }
}

}  // namespace

// Integer words 1 and 2 are the curve ids and 3 and 4 their switches. Real words 39 to 42 hold the
// A points, 26 to 29 the B points, and 33 and 34 the C point shared by both curves. All are read
// before the first edit.
void edit_and_redraw_curves() {
  CurveEdit edits[2];
  for (std::int32_t c = 0; c < 2; ++c) {
    CurveEdit& e = edits[c];
    e.curve = c + 1;
    e.a[0] = real_param(39 + 2 * c), e.a[1] = real_param(40 + 2 * c);
    e.b[0] = real_param(26 + 2 * c), e.b[1] = real_param(27 + 2 * c);
    e.c[0] = real_param(33), e.c[1] = real_param(34);
    e.t = trim_point_area + 3 * c;
  }
  for (std::int32_t c = 0; c < 2; ++c)
    if (int_param(c + 3) != 0) edit_curve(int_param(c + 1), edits[c]);
  flush_screen_polyline();
  // The A points go back over their input words when word 7 is 3, otherwise to words 43 to 46. A
  // curve that was not edited returns its A unchanged.
  const std::int32_t first = int_param(7) == 3 ? 39 : 43;
  for (std::int32_t c = 0; c < 2; ++c) {
    real_param(first + 2 * c) = edits[c].a[0];
    real_param(first + 2 * c + 1) = edits[c].a[1];
  }
}

void redraw_curve_entities() {
  edit_and_redraw_curves();
  transfer_to_link(CMDSTA.previous_link);
}
