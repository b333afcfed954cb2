// The screen read-back: the selection markers standing, the entities drawn
// highlighted and the boxes erased, as the screen layer noted them.
#include "engine/display/screen_readback.h"

#include <map>
#include <set>
#include <vector>

namespace {
// Both sets hold what has been drawn an odd number of times, as a second XOR drawing removes the
// first.
std::set<ShownMarker> markers;
std::set<std::vector<std::int32_t>> xor_polylines;
std::map<std::int32_t, bool> highlighted;
std::int32_t normal_redraws = 0;
std::int32_t erased_boxes = 0;
}  // namespace

void note_marker_toggled(std::int32_t x, std::int32_t y) {
  const ShownMarker m{x, y};
  // erase returns how many entries it removed: 1 means the marker stood and is now gone, 0 means
  // it has to be added.
  if (!markers.erase(m)) markers.insert(m);
}

void note_entity_drawn(std::int32_t id, std::int32_t mode) {
  highlighted[id] = mode == 1;
  if (mode != 1) ++normal_redraws;
}

void note_box_erased() { ++erased_boxes; }

void note_xor_polyline(const std::int32_t* x, const std::int32_t* y, std::int32_t n) {
  std::vector<std::int32_t> points;
  for (std::int32_t i = 0; i < n; ++i) {
    points.push_back(x[i]);
    points.push_back(y[i]);
  }
  // Toggled like the markers, with the whole point list as the key. The same line given from its
  // other end is therefore a separate entry.
  if (!xor_polylines.erase(points)) xor_polylines.insert(points);
}

std::vector<std::vector<std::int32_t>> shown_xor_polylines() { return {xor_polylines.begin(), xor_polylines.end()}; }

std::vector<ShownMarker> shown_markers() { return {markers.begin(), markers.end()}; }
// The count test comes first because operator[] would add an entry for an id never drawn.
bool shown_highlighted(std::int32_t id) { return highlighted.count(id) != 0 && highlighted[id]; }
std::int32_t normal_redraw_count() { return normal_redraws; }
std::int32_t erased_box_count() { return erased_boxes; }

void clear_screen_readback() {
  markers.clear();
  xor_polylines.clear();
  highlighted.clear();
  normal_redraws = 0;
  erased_boxes = 0;
}
