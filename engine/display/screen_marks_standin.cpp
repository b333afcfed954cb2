// Stand-in until the screen layer draws into the graphics window: the
// selection markers, highlights and erased boxes are only remembered as the
// screen would show them, so that they can be read back.
#include <map>
#include <set>

#include "engine/display/screen_layer.h"
#include "engine/display/screen_readback.h"
#include "engine/store/saved_state.h"

namespace {
std::set<ShownMarker> markers;
std::map<std::int32_t, bool> highlighted;
std::int32_t normal_redraws = 0;
std::int32_t erased_boxes = 0;
}  // namespace

void draw_cursor_marker(const std::int32_t (&pixel)[2], std::int32_t kind) {
  if ((kind != 1 && kind != 8) || ATTMOD.highlight_mode == 1) return;
  const ShownMarker m{pixel[0], pixel[1]};
  if (!markers.erase(m)) markers.insert(m);
}

void gru12a(std::int32_t id, std::int32_t mode) {
  highlighted[id] = mode == 1;
  if (mode != 1) ++normal_redraws;
}

void fill_screen_box(std::int32_t kind, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  if (kind == 0) ++erased_boxes;
}

std::vector<ShownMarker> shown_markers() { return {markers.begin(), markers.end()}; }
bool shown_highlighted(std::int32_t id) { return highlighted.count(id) != 0 && highlighted[id]; }
std::int32_t normal_redraw_count() { return normal_redraws; }
std::int32_t erased_box_count() { return erased_boxes; }

void clear_screen_readback() {
  markers.clear();
  highlighted.clear();
  normal_redraws = 0;
  erased_boxes = 0;
}
