// Fitting, zooming relative to the screen and the automatic extents.
//
// Sections: the fit; zooms relative to the screen; named and keyed-in
// windows; the auto max-min step machine.
#include "engine/views/view_fit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/display/display_passes.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/block_shrwrk.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/view_commands.h"
#include "engine/views/view_layout.h"
#include "engine/views/view_repaint.h"
#include "engine/views/zoom_windows.h"

namespace {

// Words that the auto max-min keeps between its steps.
struct MaxminCopies {
  float window[4] = {};  // the window before the extents were collected
  float stored_window[4] = {};  // the current view's stored window then
} copies;

constexpr float UNMEASURED = 1e12f;
constexpr std::int32_t MAXMIN_START = 1, MAXMIN_DECIDE = 2, MAXMIN_KEY_IN = 3, MAXMIN_FIT = 4, MAXMIN_COLLECT = 5,
                       MAXMIN_KEY_IN_AGAIN = 6, MAXMIN_DONE = 7;
constexpr std::int32_t MAXMIN_AUTOMATIC = 11;
constexpr std::int32_t PANEL_DISPLAY_MODE = 9;

std::int32_t area_centre(int axis) { return (VIEWST.screen_min[axis] + VIEWST.screen_max[axis]) / 2; }
float area_size(int axis) { return static_cast<float>(VIEWST.screen_max[axis] - VIEWST.screen_min[axis]); }

void apply_fit(const WindowFit& fit) {
  VIEWST.fit_offset[0] = fit.offset[0];
  VIEWST.fit_offset[1] = fit.offset[1];
  VIEWST.scale = fit.scale;
  VIEWST.zoom = 1.0f;
  VIEWST.zoom_shift[0] = VIEWST.zoom_shift[1] = 0.0f;
  CMDSTA.view_zoomed = 0;
  layout_view_viewports();
}

}  // namespace

void record_previous_window() {
  float lo[3], hi[3];
  map06(VIEWST.screen_min, lo);
  map06(VIEWST.screen_max, hi);
  SYSMOD.previous_window[0] = lo[0];
  SYSMOD.previous_window[1] = lo[1];
  SYSMOD.previous_window[2] = hi[0];
  SYSMOD.previous_window[3] = hi[1];
}

void window_words(float out[4]) {
  out[0] = VIEWST.window_min[0];
  out[1] = VIEWST.window_min[1];
  out[2] = VIEWST.window_max[0];
  out[3] = VIEWST.window_max[1];
}

void set_window_words(const float w[4]) {
  VIEWST.window_min[0] = w[0];
  VIEWST.window_min[1] = w[1];
  VIEWST.window_max[0] = w[2];
  VIEWST.window_max[1] = w[3];
}

namespace {

void mark_modified_if_drawing() {
  if (ENTHDR.adcom_last_entity > 0) SYSMOD.drawing_modified = 1;
}

// The close of a zoom or an auto max-min: the echo words the zoom saved come
// back (the echo mode not while a middle-button drag runs, when
// `keep_drag`), the echo's anchor follows the picture, and the views are
// repainted through the command loop (which comes back only when no repaint
// is due).
void close_view_change(bool keep_drag) {
  if (saved_input_modes.held) {
    if (!(keep_drag && SYSMOD.menu_mode == ECHO_MIDDLE_DRAG)) SYSMOD.menu_mode = saved_input_modes.menu_mode;
    ICNTL.drag_echo = saved_input_modes.drag_echo;
    saved_input_modes.held = false;
  }
  refresh_tracked_point_pixel();
  SYSMOD.view_changed = 1;
  if (CMDSTA.display_mode == PANEL_DISPLAY_MODE) repntd();
  repnt();
}

// The current view's stored window, record words 13-16.
void stored_window(float out[4]) {
  std::array<float, 21> r{};
  read_view_words(VIEWST.current_view, r);
  std::copy(r.begin() + 13, r.begin() + 17, out);
}
void set_stored_window(const float w[4]) {
  if (!view_record_exists(VIEWST.current_view)) return;
  load_entity_page(VIEW_KIND, VIEWST.current_view);
  const std::int32_t first = id_offset(VIEWST.current_view) + VIEW_WINDOW_WORD;
  for (int k = 0; k < 4; ++k) set_page_real(VIEW_KIND, first + k, w[k]);
  mark_page_changed(VIEW_KIND);
}

// Steps 2 to 4 of the auto max-min; true when it fitted. `collect` runs the
// collecting pass (a transfer for vz05, the repaint for the twin).
bool run_maxmin_steps(void (*collect)()) {
  for (;;) {
    switch (SHRWRK.maxmin_step) {
      case MAXMIN_DECIDE: {
        if (SHRWRK.maxmin_mode != MAXMIN_AUTOMATIC) {
          SHRWRK.maxmin_step = MAXMIN_KEY_IN;
          break;
        }
        DSPSTA.rebuild_display_list = 1;
        record_previous_window();
        // Entities not shown in the view count too: a drawing wholly off the
        // screen is the one that most needs its extents.
        const std::int32_t walk_all = DSPSTA.walk_all;
        DSPSTA.walk_all = 1;
        std::int32_t any = 0;
        eu01(any);
        DSPSTA.walk_all = walk_all;
        if (any <= 0 || VIEWST.view_count != 1) return false;
        SHRWRK.maxmin_step = MAXMIN_COLLECT;
        break;
      }
      case MAXMIN_COLLECT: {
        window_words(copies.window);
        stored_window(copies.stored_window);
        const float unmeasured[4] = {UNMEASURED, UNMEASURED, -UNMEASURED, -UNMEASURED};
        set_window_words(unmeasured);
        set_stored_window(unmeasured);
        DSPSTA.extents_view = VIEWST.current_view;
        DSPSTA.extents_pass = 1;
        DSPSTA.rebuild_display_list = 1;
        SHRWRK.maxmin_step = MAXMIN_FIT;
        // The caller is entered again for the fit once the extents are in.
        collect();
        return false;
      }
      case MAXMIN_KEY_IN:
      case MAXMIN_KEY_IN_AGAIN: {
        std::int32_t done = 0;
        key_in_window_max_min(done);
        if (done == 0) return false;
        SHRWRK.maxmin_step = MAXMIN_FIT;
        break;
      }
      case MAXMIN_FIT: {
        DSPSTA.extents_view = 0;
        DSPSTA.rebuild_display_list = 1;
        record_previous_window();
        float w[4];
        window_words(w);
        if (std::any_of(w, w + 4, [](float v) { return std::fabs(v) == UNMEASURED; })) {
          set_window_words(copies.window);
          set_stored_window(copies.stored_window);
        }
        if (VIEWST.view_count == 1) {
          for (int axis = 0; axis < 2; ++axis) {
            const float centre = (VIEWST.window_min[axis] + VIEWST.window_max[axis]) / 2.0f;
            const float half = std::fabs(VIEWST.window_max[axis] - centre) * 1.01f;
            VIEWST.window_min[axis] = centre - half;
            VIEWST.window_max[axis] = centre + half;
          }
        } else {
          build_layout_view_table();
        }
        fit_window_to_screen();
        SHRWRK.maxmin_step = MAXMIN_DONE;
        if (SHRWRK.substep != 6) SHRWRK.substep = 1;
        return true;
      }
      case MAXMIN_DONE: return false;
      default: SHRWRK.maxmin_step = MAXMIN_DECIDE; break;
    }
  }
}

void collect_through_extents_pass() {
  CMDSTA.resume_link = CMDSTA.link;
  // The passes and strokes measure while this is set: the active view only,
  // view-bound entities everywhere, no not-displayed marks.
  DSPSTA.redraw_all = 1;
  transfer_to_link(LINK_ONE_WALK_REDRAW);
}

// The collecting repaint measures into the extents box; the view windows
// are then widened to it, as the extents pass widens them.
void collect_with_repaint() {
  repaint_all_views();
  accumulate_view_extents(nullptr, 1);
}

}  // namespace

SavedInputModes saved_input_modes;

void save_input_modes() { saved_input_modes = {true, SYSMOD.menu_mode, ICNTL.drag_echo}; }

// ---- The fit -------------------------------------------------------------------------------

WindowFit fit_of_window(const float window[4], const std::int32_t area_min[2], const std::int32_t area_max[2],
                        float default_scale, bool magnitude) {
  const float dx = window[2] - window[0];
  const float dy = window[3] - window[1];
  const float sw = static_cast<float>(area_max[0] - area_min[0]);
  const float sh = static_cast<float>(area_max[1] - area_min[1]);
  WindowFit fit;
  if (dx == 0.0f && dy == 0.0f) {
    fit.scale = default_scale;
  } else if (dy / gm26f(sh) < dx / gm26f(sw)) {
    fit.scale = sw / gm26f(dx);
  } else {
    fit.scale = sh / gm26f(dy);
  }
  if (magnitude) fit.scale = std::fabs(fit.scale);
  const float a = gm26f(fit.scale);
  fit.offset[0] = static_cast<float>(area_min[0]) - a * (window[0] - (sw / a - dx) / 2.0f);
  fit.offset[1] = static_cast<float>(area_min[1]) - a * (window[1] - (sh / a - dy) / 2.0f);
  return fit;
}

void fit_window_to_screen() {
  float w[4];
  window_words(w);
  apply_fit(fit_of_window(w, VIEWST.screen_min, VIEWST.screen_max, VIEWST.default_scale, true));
}

// ---- Zooms relative to the screen ---------------------------------------------------------

ScreenZoom screen_zoom_for(std::int32_t kind, const std::int32_t box[4], float factor, const std::int32_t centre[2],
                           float sw, float sh) {
  ScreenZoom z;
  switch (kind) {
    case 2:
      z.point[0] = box[0];
      z.point[1] = box[1];
      break;
    case 3:
    case 4:
    case 5:
      z.factor = factor;
      z.point[0] = box[0];
      z.point[1] = box[1];
      break;
    case 6:
    case 7:
    case 8:
      z.factor = factor;
      z.point[0] = centre[0];
      z.point[1] = centre[1];
      break;
    case 9: {
      const float bw = static_cast<float>(std::abs(box[0] - box[2]));
      const float bh = static_cast<float>(std::abs(box[1] - box[3]));
      // A box without width or height has no scale to zoom to.
      if (bw == 0.0f || bh == 0.0f || sw <= 0.0f || sh <= 0.0f) {
        z.valid = false;
        return z;
      }
      z.factor = bw / sw <= bh / sh ? sh / bh : sw / bw;
      z.point[0] = (box[0] + box[2]) / 2;
      z.point[1] = (box[1] + box[3]) / 2;
      break;
    }
    default:
      z.reset = true;
      z.factor = factor;
      break;
  }
  return z;
}

void zoom_about_screen_point(std::int32_t kind, const std::int32_t box[4], float factor) {
  CMDSTA.view_zoomed = 1;
  const std::int32_t c[2] = {area_centre(0), area_centre(1)};
  const ScreenZoom z = screen_zoom_for(kind, box, factor, c, area_size(0), area_size(1));
  if (z.reset) {
    CMDSTA.view_zoomed = 0;
    fit_window_to_screen();
  } else if (z.valid) {
    VIEWST.zoom = z.factor * VIEWST.zoom;
    for (int axis = 0; axis < 2; ++axis)
      VIEWST.zoom_shift[axis] =
          static_cast<float>(c[axis]) - z.factor * (static_cast<float>(z.point[axis]) - VIEWST.zoom_shift[axis]);
    layout_view_viewports();
  } else {
    CMDSTA.view_zoomed = 0;
  }
  if (z.valid && (z.factor < 1.0f || kind < 6)) DSPSTA.rebuild_display_list = 1;
  CMDSTA.link = CMDSTA.view_return_link;
  mark_modified_if_drawing();
  close_view_change(true);
}

void refit_views() {
  if (CMDSTA.view_zoomed > 0 && VIEWST.view_count == 1) {
    std::int32_t box[4];
    for (int axis = 0; axis < 2; ++axis) {
      box[axis] = std::max(VIEWST.base_screen_box[2 + axis], VIEWST.screen_max[axis]);
      box[2 + axis] = std::min(VIEWST.base_screen_box[axis], VIEWST.screen_min[axis]);
    }
    zoom_about_screen_point(9, box, 1.0f);
    return;
  }
  if (VIEWST.view_count > 1) layout_views_from_windows();
  fit_window_to_screen();
  DSPSTA.rebuild_display_list = 1;
}

// ---- Named and keyed-in windows ------------------------------------------------------------

void zoom_to_named_window(std::int32_t n) {
  const float* window = SYSMOD.previous_window;
  if (n >= 1) {
    if (n > std::clamp(SYSMOD.zoom_window_table.count, 0, MAX_ZOOM_WINDOWS)) return;
    window = SYSMOD.zoom_window_table.windows[n - 1].box;
  }
  apply_fit(fit_of_window(window, VIEWST.screen_min, VIEWST.screen_max, VIEWST.default_scale, false));
}

void key_in_window_max_min(std::int32_t& done) {
  // The form's fields keep their values between calls.
  static float fields[4] = {};
  done = 0;
  if (SHRWRK.maxmin_step == MAXMIN_FIT || SHRWRK.maxmin_step == MAXMIN_COLLECT) return;
  if (SHRWRK.maxmin_step != MAXMIN_KEY_IN) {
    window_words(fields);
    SHRWRK.maxmin_step = MAXMIN_KEY_IN;
  }
  static const char* const labels[4] = {"Xmin", "Ymin", "Xmax", "Ymax"};
  for (;;) {
    CMDSTA.option_word = 87;
    Prompt36 prompt("Zoom - Key In Max-Mins");
    ig01(MESSAGE_AREA, prompt);
    repntm();
    std::int32_t descriptor[1 + 4 * FORM_FIELD_WORDS] = {4};
    for (int f = 0; f < 4; ++f) {
      std::int32_t* field = descriptor + 1 + f * FORM_FIELD_WORDS;
      field[0] = FK_HAS_VALUE;
      char text[(FORM_FIELD_WORDS - 1) * 4];
      std::fill(std::begin(text), std::end(text), ' ');
      std::memcpy(text, labels[f], std::strlen(labels[f]));
      std::memcpy(field + 1, text, sizeof text);
    }
    float answer[4];
    std::copy(fields, fields + 4, answer);
    edit_form_fields_long(descriptor, nullptr, fields, nullptr, answer);
    if (CMDSTA.key_status == 0) return;
    std::copy(answer, answer + 4, fields);
    if (fields[0] < fields[2] && fields[1] < fields[3]) break;
    window_words(fields);
  }
  done = 1;
  set_window_words(fields);
  mark_modified_if_drawing();
}

// ---- Auto max-min ----------------------------------------------------------------------------

void vz05() {
  mark_modified_if_drawing();
  if (!run_maxmin_steps(collect_through_extents_pass)) return;
  if (SHRWRK.substep != 6) CMDSTA.link = CMDSTA.view_return_link;
  close_view_change(false);
}

void fit_views_auto_max_min() {
  if (run_maxmin_steps(collect_with_repaint)) SYSMOD.view_changed = 1;
}

void fit_views_to_drawing() {
  const std::int32_t kept[3] = {SHRWRK.maxmin_step, SHRWRK.maxmin_mode, SHRWRK.substep};
  const std::int32_t kept_return = CMDSTA.view_return_link;
  SHRWRK.maxmin_step = MAXMIN_START;
  SHRWRK.maxmin_mode = MAXMIN_AUTOMATIC;
  fit_views_auto_max_min();
  fit_views_auto_max_min();
  SHRWRK.maxmin_step = kept[0];
  SHRWRK.maxmin_mode = kept[1];
  SHRWRK.substep = kept[2];
  CMDSTA.view_return_link = kept_return;
}

void fit_views_after_import() {
  SHRWRK.maxmin_step = MAXMIN_START;
  SHRWRK.maxmin_mode = MAXMIN_AUTOMATIC;
  fit_views_auto_max_min();
  CMDSTA.view_return_link = LINK_OPERATIONS_MENU;
  fit_views_auto_max_min();
  // The fitted views are drawn once the import's command ends.
  if (ICNTL.no_display != 1) owe_screen_repaint();
}
