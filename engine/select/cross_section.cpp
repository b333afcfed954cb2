// "Cross Section" (link 121, item 10): a section plane through a line the
// user draws on the screen and the view's depth direction, stored for the
// run as a plane surface, intersected with the drawing's surfaces, then a
// new view laid on it with depth clipping; the plane itself goes again.
//
// Sections: rules without shared words; the command.
#include "engine/select/cross_section.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/command_prompts.h"
#include "engine/select/entity_builders.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/select_commands.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/surfaces/intersection_kernels.h"
#include "engine/surfaces/surface_intersection.h"
#include "engine/surfaces/surface_work.h"
#include "engine/views/view_commands.h"
#include "engine/views/view_fit.h"
#include "engine/views/z_clipping.h"

// ---- Rules

SectionEnds section_line_ends(const float first[2], const float second[2], const std::int32_t box_min[2],
                              const std::int32_t box_max[2]) {
  const float xmin = static_cast<float>(box_min[0]), ymin = static_cast<float>(box_min[1]);
  const float xmax = static_cast<float>(box_max[0]), ymax = static_cast<float>(box_max[1]);
  float a[2], b[2];
  if (second[0] == first[0]) {
    a[0] = b[0] = first[0];
    a[1] = ymin;
    b[1] = ymax;
  } else {
    const float m = (second[1] - first[1]) / (second[0] - first[0]);
    const float c = second[1] - m * second[0];
    if (m == 0) {
      a[0] = xmin;
      b[0] = xmax;
    } else if (m < 0) {
      a[0] = std::min(xmax, (ymin - c) / m);
      b[0] = std::max(xmin, (ymax - c) / m);
    } else {
      a[0] = std::max(xmin, (ymin - c) / m);
      b[0] = std::min(xmax, (ymax - c) / m);
    }
    a[1] = m * a[0] + c;
    b[1] = m * b[0] + c;
  }
  const auto d2 = [&](const float p[2]) {
    return (p[0] - first[0]) * (p[0] - first[0]) + (p[1] - first[1]) * (p[1] - first[1]);
  };
  if (d2(a) < d2(b)) std::swap(a, b);
  SectionEnds ends{};
  for (int k = 0; k < 2; ++k) {
    ends.first[k] = static_cast<std::int32_t>(a[k]);
    ends.second[k] = static_cast<std::int32_t>(b[k]);
  }
  return ends;
}

std::array<std::array<float, 3>, 4> section_plane_corners(const float s[3], const float e[3]) {
  constexpr float REACH = 50000.0f;
  const float zm = (s[2] + e[2]) / 2;
  const float dx = 5 * (e[0] - s[0]), dy = 5 * (e[1] - s[1]);
  return {{{s[0] + dx, s[1] + dy, zm + REACH},
           {e[0] - dx, e[1] - dy, zm + REACH},
           {s[0] + dx, s[1] + dy, zm - REACH},
           {e[0] - dx, e[1] - dy, zm - REACH}}};
}

double printed_value(float v) {
  // The value of its 15-character printed form.
  char text[32];
  std::snprintf(text, sizeof text, "%15.7G", static_cast<double>(v));
  return std::strtod(text, nullptr);
}

// ---- The command

namespace {

enum SectionStep : std::int32_t {
  STEP_START = 1,
  STEP_FIRST_POINT = 2,
  STEP_SECOND_POINT = 3,
  STEP_INTERSECT = 7,
};

constexpr std::int32_t HELP_CROSS_SECTION = 49676288;
constexpr std::int32_t MARKER_POSITION = 7;

// What the command keeps across its entries.
struct SectionWork {
  bool intersect = false;
  bool grid_saved = false;  // the grid was on at the start
  float first[2] = {};  // the picks, in pixels
  std::vector<std::int32_t> surfaces;
  std::size_t next = 0;
  std::int32_t plane = 0;
  std::int32_t lines[2] = {};  // its boundary lines
};

SectionWork work;

// The end of a run: the command returns to the operations menu.
void end_section() {
  SYSMOD.position_wait = 0;
  SYSMOD.menu_mode = ECHO_NONE;
  CMDSTA.step = STEP_START;
}

// Every surface of types 18-27 not blanked or hidden (header word 2 bits 17
// and 18 clear), newest first.
std::vector<std::int32_t> surfaces_to_cut() {
  return walked_entity_ids(WalkOrder::NEWEST_FIRST, false, [](std::int32_t) {
    const std::int32_t t = ENTHDR.entity_type;
    return t >= TYPE_PLANE && t <= TYPE_CONE && ENTHDR.flag_17 == 0 && ENTHDR.flag_18 == 0;
  });
}

void mark_subordinate(std::int32_t id) {
  eu02(id);
  ENTHDR.flag_22 = 1;
  eu03(id);
}

// The section plane through the picks, stored; its id.
std::int32_t store_section_plane(const float second[2]) {
  const SectionEnds ends = section_line_ends(work.first, second, VIEWST.screen_min, VIEWST.screen_max);
  float s[3], e[3];
  map06(ends.first, s);
  map06(ends.second, e);
  const auto view_corners = section_plane_corners(s, e);
  float p[4][3];
  for (int k = 0; k < 4; ++k) map05(view_corners[static_cast<std::size_t>(k)].data(), p[k]);
  double d[3][3];
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) d[k][i] = printed_value(p[k][i]);
  FacetPlane<double> plane{};
  plane_through_three_points_d(d[0], d[1], d[2], plane);
  const float l1[8] = {0, 1, p[0][0], p[0][1], p[0][2], p[1][0], p[1][1], p[1][2]};
  const float l2[8] = {0, 1, p[2][0], p[2][1], p[2][2], p[3][0], p[3][1], p[3][2]};
  work.lines[0] = store_construction_entity(TYPE_LINE, l1, true);
  work.lines[1] = store_construction_entity(TYPE_LINE, l2, true);
  const float reals[12] = {0,
                           0,
                           1,
                           1,
                           0,
                           1,
                           0,
                           1,
                           static_cast<float>(plane[0]),
                           static_cast<float>(plane[1]),
                           static_cast<float>(plane[2]),
                           static_cast<float>(-plane[3])};
  std::int32_t id = 0;
  store_surface_mesh({TYPE_PLANE, 0, 2, 3, 12}, work.lines, reals, id);
  if (id > 0) mark_subordinate(id);
  return id;
}

// The temporary plane and what it owns go again, its boundary lines too:
// nothing of the run stays hidden in the drawing.
void delete_section_plane() {
  if (is_live_entity(work.plane)) {
    std::vector<std::int32_t> deleted;
    std::int32_t fields[2] = {};
    eu15a(work.plane, deleted, fields);
  }
  for (std::int32_t& line : work.lines) {
    if (is_live_entity(line)) {
      eu02(line);
      if (ENTHDR.entity_type == TYPE_LINE && ENTHDR.flag_22 == 1) eu15(line);
    }
    line = 0;
  }
  work.plane = 0;
}

void restore_grid() {
  if (work.grid_saved) SYSMOD.grid_on = 1;
  work.grid_saved = false;
}

// The new view on the plane, depth-clipped behind it; the plane goes and the
// views are fitted.
void finish_section() {
  ig08(CLEAR_MESSAGE_LINE);
  show_view_on_plane_surface(work.plane);
  delete_section_plane();
  eg01();
  clip_view_depth(VIEWST.current_view, -50000.0f, CMDSTA.work_depth);
  end_section();
  restore_grid();
  CMDSTA.view_return_link = 2;
  fit_views_to_drawing();
}

// Intersects the plane with the listed surfaces from work.next on; a stored
// curve leaves through eg08 and comes back at STEP_INTERSECT.
void intersect_surfaces(bool continuing) {
  while (work.next < work.surfaces.size()) {
    const std::int32_t surface = work.surfaces[work.next];
    if (!is_live_entity(surface) || !is_live_entity(work.plane)) {
      ++work.next;
      continuing = false;
      continue;
    }
    const PairRun run = run_surface_pair(work.plane, surface, continuing);
    if (run == PairRun::NO_MEMORY) {
      // Nothing of the run stays behind: no plane, and the grid as it was.
      delete_section_plane();
      restore_grid();
      return end_section();
    }
    if (run == PairRun::STORED) hand_over_pair_curve(STEP_INTERSECT);
    continuing = false;
    ++work.next;
  }
  finish_section();
}

// How a pick of the plane's line was answered.
enum class Pick { GIVEN, AGAIN, END };

Pick first_point() {
  CMDSTA.step = STEP_FIRST_POINT;
  SYSMOD.position_wait = 1;
  SYSMOD.menu_mode = ECHO_NONE;
  Prompt36 prompt("Pick First Plane Point");
  wait_key_with_prompt_c(prompt);
  SYSMOD.position_wait = 0;
  if (prompt_backed()) return Pick::AGAIN;
  if (!prompt_answered()) return Pick::END;
  draw_cursor_marker(CMDSTA.cursor_pixel, MARKER_POSITION);
  work.first[0] = static_cast<float>(CMDSTA.cursor_pixel[0]);
  work.first[1] = static_cast<float>(CMDSTA.cursor_pixel[1]);
  return Pick::GIVEN;
}

Pick second_point(float second[2]) {
  CMDSTA.step = STEP_SECOND_POINT;
  const std::int32_t anchor[2] = {static_cast<std::int32_t>(work.first[0]), static_cast<std::int32_t>(work.first[1])};
  anchor_echo_at_pixel(anchor);
  float start[3];
  map06a(anchor, start);
  SYSMOD.anchor_point[0] = start[0];
  SYSMOD.anchor_point[1] = start[1];
  SYSMOD.menu_mode = ECHO_LINE;
  SYSMOD.position_wait = 2;
  Prompt36 prompt("Pick Second Plane Point");
  wait_key_with_prompt_c(prompt);
  SYSMOD.menu_mode = ECHO_NONE;
  SYSMOD.position_wait = 0;
  if (prompt_backed()) return Pick::AGAIN;
  if (!prompt_answered()) return Pick::END;
  show_message_line("Cross-Section");
  second[0] = static_cast<float>(CMDSTA.cursor_pixel[0]);
  second[1] = static_cast<float>(CMDSTA.cursor_pixel[1]);
  return Pick::GIVEN;
}

void start_section() {
  eg02(0);
  CMDSTA.step = STEP_START;
  if (SYSMOD.grid_on == 1) {
    work.grid_saved = true;
    SYSMOD.grid_on = 0;
  }
  Prompt36 question("Find Plane Intersections?");
  ig04(question);
  work.intersect = prompt_answered() && CMDSTA.reply == 1;
}

}  // namespace

void run_cross_section_cmd() {
  ICNTL.help_context = HELP_CROSS_SECTION;
  if (CMDSTA.step == STEP_INTERSECT) return intersect_surfaces(true);
  std::int32_t step = CMDSTA.step;
  for (;;) {
    if (step != STEP_FIRST_POINT && step != STEP_SECOND_POINT) {
      start_section();
      step = STEP_FIRST_POINT;
    }
    if (step == STEP_FIRST_POINT) {
      const Pick p = first_point();
      if (p == Pick::END) return end_section();
      if (p == Pick::AGAIN) {
        step = STEP_START;
        continue;
      }
    }
    float second[2];
    const Pick p = second_point(second);
    if (p == Pick::END) return end_section();
    if (p == Pick::AGAIN) {
      step = STEP_FIRST_POINT;
      continue;
    }
    // Two picks on one spot lay no plane: start again.
    if (std::fabs(second[0] - work.first[0]) < 0.1f && std::fabs(second[1] - work.first[1]) < 0.1f) {
      step = STEP_START;
      continue;
    }
    work.surfaces = work.intersect ? surfaces_to_cut() : std::vector<std::int32_t>{};
    work.next = 0;
    work.plane = store_section_plane(second);
    if (work.plane < 1) return end_section();
    return intersect_surfaces(false);
  }
}
