// The graphics area: where the views may draw in the window, and how the
// picture follows a change of the window's size.
#include "engine/views/graphics_area.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/display/block_scrwin.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/new_drawing_defaults.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/select/block_shrwrk.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_layout.h"
#include "engine/window/device_palette.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"

namespace {
constexpr std::int32_t AREA_MARGIN = 5;
constexpr std::int32_t HEADLESS_WIDTH = 1024;
constexpr std::int32_t HEADLESS_HEIGHT = 768;
}  // namespace

std::array<std::int32_t, 2> graphics_area_origin(std::int32_t char_width, std::int32_t line_height) {
  if (ICNTL.dialog_mode == 1) return {AREA_MARGIN, AREA_MARGIN};
  return standard_view_margins(true, char_width, line_height);
}

void resize_graphics_area(std::int32_t& mode) {
  std::int32_t old_centre[2], old_size[2];
  for (int axis = 0; axis < 2; ++axis) {
    old_centre[axis] = (VIEWST.screen_min[axis] + VIEWST.screen_max[axis]) / 2;
    old_size[axis] = VIEWST.screen_max[axis] - VIEWST.screen_min[axis] + 1;
  }

  const bool headless = ICNTL.no_display == 1;
  if (headless) {
    VIEWST.window_width = HEADLESS_WIDTH;
    VIEWST.window_height = HEADLESS_HEIGHT;
    SCRWIN.width = HEADLESS_WIDTH;
    SCRWIN.height = HEADLESS_HEIGHT;
  } else {
    std::int32_t width = 0, height = 0;
    get_window_size(width, height);
    VIEWST.window_width = width;
    VIEWST.window_height = height;
  }

  // The prompt rows stay at the bottom of the window.
  const PromptLayout fonts = prompt_layout();
  build_prompt_layout(fonts.char_width, fonts.line_height);

  const auto origin = graphics_area_origin(prompt_layout().char_width, prompt_layout().line_height);
  VIEWST.screen_min[0] = origin[0];
  VIEWST.screen_min[1] = origin[1];
  VIEWST.screen_max[0] = VIEWST.window_width - AREA_MARGIN;
  VIEWST.screen_max[1] = VIEWST.window_height - AREA_MARGIN;

  if (!headless) {
    set_viewport_clip(VIEWST.screen_min[0], AREA_MARGIN, VIEWST.screen_max[0] - VIEWST.screen_min[0] + 1,
                      VIEWST.screen_max[1] - VIEWST.screen_min[1] + 1);
    // The title names the drawing's file ("plate.dwg"), as a pick from the
    // list panel does; a blank name is an untitled drawing.
    const std::string_view name(VIEWST.drawing_name, sizeof VIEWST.drawing_name);
    const bool blank = name.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos;
    set_title_drawing_name(blank ? std::string() : drawing_file_label(name, VIEWST.sheet_number));
  }

  if (mode == 0) {
    layout_views_from_windows();
    fit_window_to_screen();
  } else if (mode == -1) {
    mode = 0;
  } else {
    float r = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
      const std::int32_t new_size = VIEWST.screen_max[axis] - VIEWST.screen_min[axis] + 1;
      // An area that had no size yet gives no ratio to scale by.
      const float ratio = old_size[axis] > 0 ? static_cast<float>(new_size) / static_cast<float>(old_size[axis]) : 1.0f;
      r = axis == 0 ? ratio : std::min(r, ratio);
    }
    VIEWST.zoom = r * VIEWST.zoom;
    for (int axis = 0; axis < 2; ++axis) {
      const std::int32_t centre = (VIEWST.screen_min[axis] + VIEWST.screen_max[axis]) / 2;
      VIEWST.zoom_shift[axis] =
          static_cast<float>(centre) - r * (static_cast<float>(old_centre[axis]) - VIEWST.zoom_shift[axis]);
    }
    layout_view_viewports();
    if (mode == 2) mode = 1;
  }

  DSPSTA.rebuild_display_list = 1;
  if (ICNTL.display_depth == 1 && !headless) init_palette_scheme(2 + black_on_white_flag);
  // The echo's anchor follows the picture to its new place.
  refresh_tracked_point_pixel();
}
