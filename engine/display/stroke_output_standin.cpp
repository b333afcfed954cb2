// Stand-in until the stroke output pipeline is built: each entry shows its
// call to the test observer, keeps the pen word as the pipeline would, and
// draws nothing.
#include "engine/display/stroke_output.h"

#include <utility>

#include "engine/store/saved_state.h"

namespace {
StrokeObserver* observer = nullptr;

void show_point(const float* point, bool listed) {
  if (observer == nullptr) return;
  const float p[3] = {point[0], point[1], point[2]};
  observer->on_point(p, listed, DSPSTA.pen_down);
}
}  // namespace

StrokeObserver* set_stroke_observer(StrokeObserver* o) { return std::exchange(observer, o); }

void begin_entity_output(std::int32_t marker_style, std::int32_t view_id) {
  if (observer != nullptr) observer->on_begin(marker_style, view_id);
  DSPSTA.entity_visible = 0;
  DSPSTA.pen_down = 0;
}

void draw_to_point_clipped(const float* point) {
  show_point(point, false);
  DSPSTA.pen_down = 1;
}

void draw_to_point_listed(const float* point) {
  show_point(point, true);
  DSPSTA.pen_down = 1;
}

void flush_entity_output(const float* ref_point, std::int32_t entity_id) {
  if (observer == nullptr) return;
  const float p[3] = {ref_point[0], ref_point[1], ref_point[2]};
  observer->on_flush(p, entity_id);
}

void put_screen_point(const float (&)[2], std::int32_t) {}
void accumulate_view_extents(const float*, std::int32_t) {}
void write_display_list_point(const float*, std::int32_t, std::int32_t) {}
