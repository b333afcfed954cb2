// The NC state's start values: the words set when the program starts and the
// defaults every started or opened drawing gets.
#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/files/nc_services.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/milling_tools.h"
#include "nc/nc_steps.h"

namespace {

// The words marked for start-up, which every drawing also takes again.
void set_startup_words() {
  NCSTATE.sfm = 200;
  NCSTATE.path_display = 2;
  NCSTATE.coolant = 1;
  NCSTATE.spindle_dir = 1;
  NCSTATE.spindle_speed = 50;
  NCSTATE.tool_axis_code = 1;
  NCSTATE.nc_view = VIEWST.model_view;
}

}  // namespace

void set_nc_startup_state() {
  set_startup_words();
  NCSTATE.keyin_state = 0;
  NCSTATE.line_count = 0;
  for (float& v : NCSTATE.edit_point) v = 0.0f;
  NCSTATE.resume_flag = 0;
  NCSTATE.resume_link = 0;
  NCSTATE.resume_step = 0;
  NCSTATE.post_state = 0;
  NCSTATE.post_type = 0;
  NCSTATE.post_code = 0;
  std::fill(std::begin(NCSTATE.post_word), std::end(NCSTATE.post_word), ' ');
  NCSTATE.edit_next_word = 5;
  NCSTATE.edit_next_point = 1;
  NCSTATE.edit_next_param = 8;
  NCSTATE.listing_line = 1;
  NCSTATE.containment_flags = 0;
  NCSTATE.pass_pending = 0;
  NCSTATE.path_substate = 0;
  NCSTATE.definition_pending = 0;
  NCSTATE.definition_item = 0;
  NCSTATE.pass_state = 0;
  // Sweep limits in parameter units; kept from one surfacing run to the next.
  NCSTATE.min_sweep = 0.001f;
  NCSTATE.max_sweep = 0.05f;
  NCSTATE.min_bite_keyed = 0.25f;
  NCSTATE.pass_mode = 1;
  NCSTATE.containment_step = 1;
  NCSTATE.page_state = 0;
  NCSTATE.path_position = 1024;
  NCSTATE.ramp_heights[0] = 2.0f;
  NCSTATE.ramp_heights[1] = 1.0f;
  NCSTATE.cut_store_mode = 0;
  NCSTATE.absolute_step = 0;
}

void set_nc_drawing_defaults() {
  set_startup_words();
  // The defaults are the inch shop's; a metric drawing takes the same
  // feeds, planes, tolerances and sizes in millimetres.
  const float u = nc_units_scale();
  NCSTATE.feed_flags = 0;
  const std::pair<float*, float> inch_defaults[] = {
      {&NCSTATE.rough_feed, 40.0f},   {&NCSTATE.finish_feed, 10.0f},    {&NCSTATE.rapid_feed, 100.0f},
      {&NCSTATE.clear_plane, 4.0f},   {&NCSTATE.retract_plane, 4.5f},   {&NCSTATE.rough_intol, 0.005f},
      {&NCSTATE.rough_outol, 0.005f}, {&NCSTATE.finish_intol, 0.001f},  {&NCSTATE.finish_outol, 0.001f},
      {&NCSTATE.offset_tol, 0.005f},  {&NCSTATE.rough_tol, 0.05f},      {&NCSTATE.finish_tol, 0.005f},
      {&NCSTATE.tool_radius, 0.5f},   {&NCSTATE.gage_length, 4.0f},     {&NCSTATE.step_over, 0.125f},
      {&NCSTATE.depth, 0.05f},        {&NCSTATE.ramp_heights[0], 2.0f}, {&NCSTATE.ramp_heights[1], 1.0f}};
  for (const auto& [word, inches] : inch_defaults) *word = inches * u;
  NCSTATE.tool_id = 0;
  NCSTATE.last_tool = 0;
  // New tools are numbered above the drawing's own, so that no two share a
  // number.
  NCSTATE.next_tool = highest_tool_number();
  NCSTATE.flat_diameter = 0.0f;
  NCSTATE.flat_radius = 0.0f;
}
