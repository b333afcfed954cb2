// "Arrow On Curve" (link 97, item 4): an arrowhead on the end of a picked
// line, arc, conic or planar spline nearer the pick, pointing out along the
// curve's tangent there, stored as a closed 2-D string in the work view.
#include "engine/drafting/arrow_on_curve.h"

#include <algorithm>

#include "engine/construct/construction_pattern.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

std::array<float, 8> arrow_head_points(const float (&tip)[2], const float (&u)[2], float size, float v) {
  const float h = size / 6.0f;
  const float n[2] = {-u[1], u[0]};
  return {tip[0],
          tip[1],
          tip[0] + v * (size * u[0] - h * n[0]),
          tip[1] + v * (size * u[1] - h * n[1]),
          tip[0] + v * (size * u[0] + h * n[0]),
          tip[1] + v * (size * u[1] + h * n[1]),
          tip[0],
          tip[1]};
}

namespace {

enum Step : std::int32_t { START = 1, PICKED = 2, STORED = 3 };

constexpr std::int32_t CURVE_TYPES = 60;  // lines, arcs, conics and planar splines
constexpr std::int32_t FILLED_ARROWS = 2;
constexpr std::int32_t HEAD_POINTS = 4;

std::int32_t fill_before = 0;  // SYSMOD.area_fill before the head was stored

[[noreturn]] void start_pick() {
  Prompt36 title("Arrow On Curve");
  ig01(MESSAGE_AREA, title);
  CMDSTA.step = PICKED;
  CMDSTA.option_word = 0;
  pick_only_types(0, CURVE_TYPES);
  ig10(1, 1, 0, 1);
}

}  // namespace

void run_arrow_on_curve_cmd() {
  ICNTL.help_context = HELP_ARROW_ON_CURVE;
  if (CMDSTA.step == STORED) SYSMOD.area_fill = fill_before;
  if (CMDSTA.step != PICKED) start_pick();
  if (!pick_counts()) {
    eg01();
    ig08(CLEAR_MESSAGE_LINE);
    CMDSTA.step = START;
    return;
  }
  const std::int32_t id = CMDSTA.reply;
  eu02(id);
  float m[12];
  gm14(ENTHDR.view, VIEWST.work_view, m);
  eg07(id, 0);
  // The end nearer the pick, in the current view.
  float pick[3];
  map06(CMDSTA.cursor_pixel, pick);
  float ends[6];
  gm05c(id, ends);
  std::int32_t which = 0;
  gm07a(pick, ends, 3, which);
  eu04(id);
  const bool at_start = which == 0;
  const float t = entity_real(at_start ? RANGE_START : RANGE_END);
  float point[3], tangent[3];
  if (ENTHDR.entity_type == TYPE_LINE) {
    float a[3], b[3];
    entity_reals(LINE_START, 3, a);
    entity_reals(LINE_END, 3, b);
    const float* p = at_start ? a : b;
    std::copy(p, p + 3, point);
    for (int k = 0; k < 3; ++k) tangent[k] = b[k] - a[k];
  } else {
    float out[6];
    evcur(-2, id, t, out);
    std::copy(out, out + 3, point);
    std::copy(out + 3, out + 6, tangent);
  }
  // A direction turns with the views but does not move with them: only
  // the rotation part of the transform applies to the tangent.
  float tip[3], u3[3];
  gm15(point, m, tip);
  gm15a(tangent, m, u3);
  float u[2] = {u3[0], u3[1]};
  gm13(u);
  const float at[2] = {tip[0], tip[1]};
  const std::array<float, 8> head = arrow_head_points(at, u, CMDSTA.arrow_size, at_start ? 1.0f : -1.0f);
  float reals[11] = {1.0f, 4.0f, tip[2]};
  std::copy(head.begin(), head.end(), reals + 3);
  const std::int32_t ints[1] = {HEAD_POINTS};
  fill_before = SYSMOD.area_fill;
  SYSMOD.area_fill = SYSMOD.arrow_type == FILLED_ARROWS ? 1 : 0;
  const std::int32_t view = VIEWST.current_view;
  VIEWST.current_view = VIEWST.work_view;
  std::int32_t head_id = 0, status = 0;
  eu11(TYPE_2D_STRING, 1, 1, ints, 11, reals, head_id, status);
  VIEWST.current_view = view;
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = STORED;
  eg08(head_id);
}
