// The screen view the drawing benchmarks draw into: one view of the drawing
// in a 1024 x 768 graphics area, its window 1,000 units wide, no display.
#pragma once

#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_layout.h"

namespace bench {

inline void set_up_view() {
  const std::int32_t view = VIEWST.model_view;
  load_entity_page(VIEW_KIND, view);
  const float window[4] = {-10.0f, -10.0f, 1000.0f, 1000.0f};
  for (int k = 0; k < 4; ++k) set_page_real(VIEW_KIND, id_offset(view) + 12 + k, window[k]);
  mark_page_changed(VIEW_KIND);
  ICNTL.no_display = 1;
  ICNTL.dialog_mode = 1;
  CMDSTA.output_target = 1;
  CMDSTA.no_erase = 1;
  VIEWST.view_count = 1;
  VIEWST.view_table[0] = view;
  // Crosshatches are made in the work view, as in a drawing of the program.
  VIEWST.work_view = view;
  VIEWST.active_slot = 1;
  VIEWST.current_view_number = 1;
  VIEWST.default_scale = 77.0f;
  VIEWST.scale = 10.0f;
  VIEWST.zoom = 1.0f;
  VIEWST.screen_min[0] = VIEWST.screen_min[1] = 0;
  VIEWST.screen_max[0] = 1023;
  VIEWST.screen_max[1] = 767;
  layout_view_viewports();
}

}  // namespace bench
