// "Surface Normals": the command that shows a picked surface's normal as an
// arrow in every view and reverses it by rewriting the surface's data.
//
// Sections: the decisions; the arrow; the command.
#include "engine/select/surface_normals.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/construct/construction_pattern.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/surface_evaluation.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/entity_words.h"
#include "engine/select/select_commands.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_layout.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"

// ---- The decisions

void reverse_surface_reals(std::int32_t type, std::vector<float>& reals) {
  if (type == TYPE_FREE_FORM_SURFACE || type == TYPE_COMPOSITE_SURFACE) return;
  if (type == TYPE_PLANE || type == TYPE_RULED_SURFACE) {
    if (reals.size() >= 8) {
      std::swap(reals[4], reals[5]);
      std::swap(reals[6], reals[7]);
    }
    return;
  }
  if (reals.size() >= 7)
    for (std::size_t k = 4; k <= 6; ++k) reals[k] = -reals[k];
}

NormalArrow normal_arrow(const std::int32_t p[2], const std::int32_t q[2]) {
  NormalArrow a;
  const float dx = static_cast<float>(q[0] - p[0]), dy = static_cast<float>(q[1] - p[1]);
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length <= 0) return a;
  const float d[2] = {48 * dx / length, 48 * dy / length};
  const std::int32_t tip[2] = {p[0] + static_cast<std::int32_t>(d[0]), p[1] + static_cast<std::int32_t>(d[1])};
  const std::int32_t base[2] = {p[0] + static_cast<std::int32_t>(0.75f * d[0]),
                                p[1] + static_cast<std::int32_t>(0.75f * d[1])};
  std::int32_t h[2] = {0, 2};
  if (std::fabs(d[1]) > 0.5f) {
    const float s = std::fabs(d[0]) <= 0.5f ? 1e15f : d[1] / d[0];
    const float angle = std::atan(-1 / s);
    h[0] = static_cast<std::int32_t>(2 * std::cos(angle) + 0.5f);
    h[1] = static_cast<std::int32_t>(2 * std::sin(angle) + 0.5f);
  }
  a.x = {p[0], tip[0], base[0] + h[0], base[0] - h[0], tip[0]};
  a.y = {p[1], tip[1], base[1] + h[1], base[1] - h[1], tip[1]};
  return a;
}

// ---- The arrow

namespace {

enum NormalsStep : std::int32_t { STEP_DISPLAY = 2, STEP_REVERSE = 3 };

constexpr std::int32_t NORMALS_HELP = 49709056;

// The surfaces handled since the command started.
std::vector<std::int32_t> handled;

// Draws (or, drawn again, removes) the normal arrow of `id` in every view.
void draw_normal(std::int32_t id) {
  CMDSTA.surf_u = CMDSTA.surf_v = 0.5f;
  const std::int32_t request[2] = {-2, id};
  if (evsxx(request) != 0) return;
  float p[3], q[3];
  const float scale = VIEWST.screen_scale != 0 ? VIEWST.screen_scale : 1.0f;
  for (int i = 0; i < 3; ++i) {
    p[i] = CMDSTA.surf_point[i];
    q[i] = p[i] + CMDSTA.surf_normal[i] / scale;
  }
  float kept[8];
  std::copy(std::begin(VIEWST.world_to_pixel), std::end(VIEWST.world_to_pixel), kept);
  const std::int32_t pass_view = CMDSTA.pass_view;
  set_copy_or_xor(0);
  for (std::int32_t v = 1; v <= std::clamp(VIEWST.view_count, 1, 4); ++v) {
    CMDSTA.pass_view = v;
    set_view_screen_transform();
    std::int32_t pp[2], qp[2];
    map03(p, pp);
    map03(q, qp);
    if (pp[0] == qp[0] && pp[1] == qp[1]) {
      // Along the line of sight: a square when it points away, else a mark.
      float pv[3], qv[3];
      map01(p, pv);
      map01(q, qv);
      if (qv[2] <= pv[2]) {
        const std::int32_t x[5] = {pp[0] - 6, pp[0] + 6, pp[0] + 6, pp[0] - 6, pp[0] - 6};
        const std::int32_t y[5] = {pp[1] - 6, pp[1] - 6, pp[1] + 6, pp[1] + 6, pp[1] - 6};
        draw_polyline(x, y, 4);
      } else {
        const std::int32_t x[4] = {pp[0] - 6, pp[0] + 6, pp[0], pp[0]};
        const std::int32_t y[4] = {pp[1], pp[1], pp[1] - 6, pp[1] + 6};
        draw_segments(x, y, 4);
      }
      continue;
    }
    const NormalArrow a = normal_arrow(pp, qp);
    draw_polyline(a.x.data(), a.y.data(), 4);
  }
  set_copy_or_xor(1);
  std::copy(kept, kept + 8, VIEWST.world_to_pixel);
  CMDSTA.pass_view = pass_view;
}

// Reverses the surface's normal in its data.
void reverse(std::int32_t id) {
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  const std::vector<std::int32_t> ints = current_entity_ints();
  std::vector<float> reals = current_entity_reals();
  reverse_surface_reals(type, reals);
  eg07(id, 0);
  std::int32_t status = 0;
  eu11a(id, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()), reals.data(),
        status);
}

[[noreturn]] void pick(std::int32_t step) {
  Prompt36 p("Surface Normal");
  ig01(MESSAGE_AREA, p);
  if (step == STEP_DISPLAY) eg02(0);
  std::fill(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), 0);
  CMDSTA.type_mask[1] = 0x7FFC;  // surface types 18 to 30
  ICNTL.views_refitted = 0;
  start_construction_pick(step, 0);
}

void ask_menu() {
  handled.clear();
  ICNTL.help_context = NORMALS_HELP;
  static Prompt36 title("Surface Normals");
  static OptionList<40> options(2, "Display*Reverse*");
  load_menu_file(15, 13, 0, 0, title, options);
  ask_menu_choice(title, options);
  if (CMDSTA.key_status >= 0) {
    CMDSTA.step = 1;
    return;
  }
  pick(CMDSTA.reply == 2 ? STEP_REVERSE : STEP_DISPLAY);
}

}  // namespace

// ---- The command

void run_surface_normals_cmd() {
  if (ICNTL.views_refitted == 1) {
    handled.clear();
    ICNTL.views_refitted = 0;
  }
  const std::int32_t step = CMDSTA.step;
  if (step != STEP_DISPLAY && step != STEP_REVERSE) return ask_menu();
  ig08(CLEAR_MESSAGE_LINE);
  if (CMDSTA.key_status > 0 || CMDSTA.pick_pending != 0) {
    CMDSTA.step = 1;
    return;
  }
  if (CMDSTA.key_status == 0) return ask_menu();
  const std::int32_t id = CMDSTA.reply;
  if (!is_live_entity(id)) pick(step);
  const bool seen = std::find(handled.begin(), handled.end(), id) != handled.end();
  if (!seen) handled.push_back(id);
  if (step == STEP_REVERSE) {
    // A surface whose arrow shows has it removed first.
    if (seen) draw_normal(id);
    reverse(id);
    draw_normal(id);
    pick(STEP_REVERSE);
  }
  if (!seen) draw_normal(id);
  Prompt36 question("Reverse Normal?");
  ig04(question);
  eg07(id, 0);
  if (CMDSTA.key_status >= 0 || CMDSTA.reply != 1) pick(STEP_DISPLAY);
  draw_normal(id);
  reverse(id);
  draw_normal(id);
  pick(STEP_DISPLAY);
}
