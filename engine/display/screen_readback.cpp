// The screen read-back: the selection markers standing, the entities drawn
// highlighted and the boxes erased, as the screen layer noted them.
#include "engine/display/screen_readback.h"

#include <map>
#include <set>

namespace {
std::set<ShownMarker> markers;
std::map<std::int32_t, bool> highlighted;
std::int32_t normal_redraws = 0;
std::int32_t erased_boxes = 0;
}  // namespace

void note_marker_toggled(std::int32_t x, std::int32_t y) {
  const ShownMarker m{x, y};
  if (!markers.erase(m)) markers.insert(m);
}

void note_entity_drawn(std::int32_t id, std::int32_t mode) {
  highlighted[id] = mode == 1;
  if (mode != 1) ++normal_redraws;
}

void note_box_erased() { ++erased_boxes; }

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
