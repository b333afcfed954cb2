// The quick redraw of the dynamic view command: the recorded points of the
// display-list file, mapped through the current view transform and drawn as
// polylines and lone segments, in the window or into the off-screen bitmap.
// A memory copy of up to 10,000 records spares the file on later steps.
#include "engine/display/display_list_replay.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/display/block_dspscr.h"
#include "engine/display/output_devices.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/return_to_menu.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/display_list_file.h"
#include "engine/store/saved_state.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"

namespace {

constexpr std::int32_t REPLAY_POINTS = 1024;
constexpr std::size_t REPLAY_MEMORY_RECORDS = 10000;
constexpr std::int32_t PEN_MOVE = 3;

struct ReplayState {
  std::array<std::int32_t, REPLAY_POINTS> x{}, y{};
  std::int32_t count = 0;  // pending points; 0 or 1 between calls
  std::vector<DisplayListRecord> memory;
  bool memory_invalid = false;  // the file held more records than the copy keeps
};

ReplayState& state() {
  static ReplayState s;
  return s;
}

bool to_bitmap() { return SYSMOD.buffering_mode != 0; }

void set_pen_colour(std::int32_t code) {
  const std::int32_t colour = code <= 6 ? code : code + 9;
  if (to_bitmap()) {
    set_back_pen_colour(colour);
  } else {
    set_drawing_colour(colour);
  }
}

// The pending points: a lone pair as one segment, which carries no pen
// position on; anything else as one polyline whose last point stays as the
// start of the next.
void flush() {
  ReplayState& s = state();
  if (s.count == 0) return;
  if (s.count == 2) {
    std::int32_t n = 2;
    draw_replay_segments(s.x.data(), s.y.data(), n);
    s.count = 0;
    return;
  }
  std::int32_t last = s.count - 1;
  draw_replay_polyline(s.x.data(), s.y.data(), last);
  s.x[0] = s.x[s.count - 1];
  s.y[0] = s.y[s.count - 1];
  s.count = 1;
}

void pixel_of(const DisplayListRecord& r, std::int32_t& px, std::int32_t& py) {
  const float* w = VIEWST.world_to_pixel;
  double x = static_cast<double>(w[0]) * r.x + static_cast<double>(w[1]) * r.y + static_cast<double>(w[2]) * r.z +
             w[3] + 0.5 - VIEWST.screen_min[0];
  if (CMDSTA.display_mode == 9) x += 292;
  if (CMDSTA.screen_origin_mode == 18) x -= 292;
  const double y =
      static_cast<double>(w[4]) * r.x + static_cast<double>(w[5]) * r.y + static_cast<double>(w[6]) * r.z + w[7] + 0.5;
  // Far points are held at the int range; the window layer clips them.
  constexpr double LIMIT = 2.0e9;
  px = static_cast<std::int32_t>(std::clamp(x, -LIMIT, LIMIT));
  py = static_cast<std::int32_t>(std::clamp(y, -LIMIT, LIMIT));
}

void replay_record(const DisplayListRecord& r) {
  ReplayState& s = state();
  if (r.attribute != DSPSCR.screen_colour) {
    flush();
    DSPSCR.screen_colour = r.attribute;
    set_pen_colour(r.attribute);
  }
  if (s.count >= REPLAY_POINTS) flush();
  if (r.pen == PEN_MOVE) {
    if (s.count >= 2) flush();
    pixel_of(r, s.x[0], s.y[0]);
    s.count = 1;
    return;
  }
  pixel_of(r, s.x[s.count], s.y[s.count]);
  ++s.count;
}

}  // namespace

void draw_replay_polyline(const std::int32_t* x, const std::int32_t* y, std::int32_t& last) {
  if (to_bitmap()) {
    draw_back_polyline(x, y, last);
  } else {
    draw_polyline(x, y, last);
  }
}

void draw_replay_segments(const std::int32_t* x, const std::int32_t* y, std::int32_t& n) {
  if (to_bitmap()) {
    draw_back_segments(x, y, n);
  } else {
    draw_segments(x, y, n);
  }
}

void replay_display_list(std::int32_t& valid) {
  for (AnswerMark& m : answer_marks()) m.width = 0;
  repntm();
  prompt_layout() = saved_prompt_layout();

  ReplayState& s = state();
  if (!to_bitmap()) {
    flush_screen_polyline();
    fill_screen_box(1, VIEWST.screen_min[0], 5, VIEWST.screen_max[0] - VIEWST.screen_min[0] + 3,
                    VIEWST.screen_max[1] - VIEWST.screen_min[1] + 1);
  }
  if (valid == 0) {
    s.memory.clear();
    s.memory_invalid = false;
  }
  if (to_bitmap()) clear_back_bitmap();

  if (valid != 0 && !s.memory.empty() && !s.memory_invalid) {
    for (const DisplayListRecord& r : s.memory) replay_record(r);
  } else {
    const bool storing = valid == 0;
    rewind_display_list_file();
    DisplayListRecord r;
    while (read_display_list_record(r) != DISPLAY_LIST_END) {
      if (storing && !s.memory_invalid) {
        if (s.memory.size() >= REPLAY_MEMORY_RECORDS) {
          s.memory.clear();
          s.memory.shrink_to_fit();
          s.memory_invalid = true;
        } else {
          s.memory.push_back(r);
        }
      }
      replay_record(r);
    }
  }
  flush();
  if (to_bitmap()) blit_back_to_window();
  valid = 1;
}

void reset_display_list_replay() {
  ReplayState& s = state();
  s.count = 0;
  s.memory.clear();
  s.memory_invalid = false;
}

// Devices 21 and above take no display-list record: the point is dropped
// (an installed observer still sees it).
void skip_display_hook(const float (&point)[3], std::int32_t pen_code, std::int32_t attribute) {
  if (OutputDeviceObserver* o = output_device_observer()) o->on_hook(point, pen_code, attribute);
}
