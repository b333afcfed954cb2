// Centerlines: "Centerline" stores the centre of a picked arc as a type-38
// entity in the work view; its strokes are two dashed centre lines across
// the circle.
//
// Sections: the strokes; drawing a stored centerline; the command.
#include "engine/drafting/centerline.h"

#include <algorithm>
#include <cmath>

#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/display/stroke_routines.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

// ---- The strokes ----

std::vector<CenterlinePoint> centerline_strokes(float cx, float cy, float r, float extension, float dash, float gap,
                                                float angle, bool extents_only) {
  const float c = std::cos(angle), s = std::sin(angle);
  const float outer = extension + r;
  const float gap_end = std::min(r, dash / 2.0f + gap);
  const float half_dash = std::min(r, dash / 2.0f);
  std::vector<CenterlinePoint> out;
  // One centre line along (ux, uy), from -outer to +outer.
  const auto line = [&](float ux, float uy) {
    const auto at = [&](float t, bool draw) { out.push_back({cx + t * ux, cy + t * uy, draw}); };
    at(-outer, false);
    if (!extents_only) {
      at(-gap_end, true);
      at(-half_dash, false);
      at(half_dash, true);
      at(gap_end, false);
    }
    at(outer, true);
  };
  line(c, s);
  // The second line runs from C + (E + r)(s, -c) back across the centre.
  line(-s, c);
  return out;
}

// ---- Drawing a stored centerline ----

void draw_centerline_entity(std::int32_t id) {
  // A screen view of scale 0 shows nothing. Device output keeps no scale
  // of its own there (its lengths come out as at scale 1, as the dashed
  // line fonts do).
  if (!device_output() && !(std::fabs(VIEWST.screen_scale) >= 1e-30f)) return;
  const float scale = display_scale();
  const float z = entity_real(0), cx = entity_real(1), cy = entity_real(2), r = entity_real(3);
  const float angle = ENTHDR.real_count >= 5 ? entity_real(4) : 0.0f;
  const float dash = SYSMOD.dash_lengths[0] * CMDSTA.units_scale / scale;
  const float gap = SYSMOD.dash_lengths[2] * CMDSTA.units_scale / scale;
  begin_entity_output(1, entity_output_view());
  for (const CenterlinePoint& p :
       centerline_strokes(cx, cy, r, CMDSTA.witness_extension, dash, gap, angle, measuring_extents())) {
    if (!p.draw) DSPSTA.pen_down = 0;
    const float point[3] = {p.x, p.y, z};
    draw_to_point_clipped(point);
  }
  const float centre[3] = {cx, cy, z};
  flush_entity_output(centre, id);
}

void draw_drafting_entity_device(std::int32_t& id, std::int32_t& resident) {
  if (resident == 0) eu04(id);
  if (ENTHDR.entity_type == TYPE_CENTRE_MARK) draw_centerline_entity(id);
}

// ---- The command ----

namespace {

constexpr std::int32_t WAITING_FOR_PICK = 2;
constexpr std::int32_t ARCS_ONLY = 1 << TYPE_ARC;

void end_centerline() {
  CMDSTA.step = 1;
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  eg02(0);
}

}  // namespace

void create_centerline() {
  ICNTL.help_context = HELP_CENTERLINE;
  if (CMDSTA.step != WAITING_FOR_PICK) {
    CONWRK.prompt_kind = TYPE_LABEL;
    pick_only_types(0, ARCS_ONLY);
    Prompt36 title("Centerline");
    ig01(MESSAGE_AREA, title);
    CMDSTA.step = WAITING_FOR_PICK;
    ig10(1, 1, 0, 1);
  }
  if (!pick_counts()) return end_centerline();
  const std::int32_t arc = CMDSTA.reply;
  float circle[4];
  gm04(arc, circle);
  const std::int32_t ints[2] = {1, arc};
  const float reals[6] = {circle[2], circle[0], circle[1], circle[3], 0.0f, 0.0f};
  const std::int32_t view = VIEWST.current_view;
  VIEWST.current_view = VIEWST.work_view;
  std::int32_t id = 0, status = 0;
  eu11(TYPE_CENTRE_MARK, 1, 2, ints, 6, reals, id, status);
  VIEWST.current_view = view;
  ENTHDR.adcom_last_entity = id;
  end_centerline();
  eg08(id);
}
