// The display pipeline behind the repaint: the display passes' table and
// dispatchers, the line and arc stroke routines and their fast screen forms.
#include <cstdint>

#include "engine/display/arc_strokes.h"
#include "engine/display/display_passes.h"
#include "engine/display/fast_strokes.h"
#include "engine/display/line_strokes.h"
#include "engine/store/entity_read.h"
#include "engine/views/repaint_device.h"

std::int32_t DisplayRepaintDevice::pass_of_type(std::int32_t type) { return display_pass_of_type(type); }

void DisplayRepaintDevice::draw_pass_entity(std::int32_t pass_link, std::int32_t id) {
  if (StrokeRoutine dispatcher = display_pass_dispatcher(pass_link)) dispatcher(id);
}

void DisplayRepaintDevice::draw_line(std::int32_t id) { draw_line_entity(id); }
void DisplayRepaintDevice::draw_arc(std::int32_t id) { draw_arc_entity(id); }

bool DisplayRepaintDevice::draw_line_fast(std::int32_t id, std::int32_t mode, bool prepared) {
  return draw_view_markers(id, mode, prepared);
}
void DisplayRepaintDevice::draw_arc_fast(std::int32_t id) { draw_arc_markers(id); }
