// The CL-file edit and its tool motion display: the old path's records
// replayed line by line into the buffers of a new path, the listing beside
// the drawing, the tool outline moved along the path, the edit menu and its
// hand-overs (the line count through link 149, inserted statements through
// link 153), and the new path put in the old one's place.
//
//   listing      cl_listing_line, the listing lines
//   tool         the outline, its images, the real-time motion
//   new path     the buffers, their blocks, the motion records copied
//   replay       one line at a time
//   edit         edit_cl_path and its menus
#include "nc/cl_file_edit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/display/block_scrwin.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/event_reader.h"
#include "engine/window/window_events.h"
#include "engine/window/window_services.h"
#include "nc/block_ncstate.h"
#include "nc/cl_edit_buffers.h"
#include "nc/clfile/apt_vocabulary.h"
#include "nc/clfile/cl_writer.h"
#include "nc/nc_forms.h"
#include "nc/nc_links.h"
#include "nc/tool_path_store.h"

// ---- listing -------------------------------------------------------------------------------

std::string cl_listing_line(std::int32_t number, std::string_view statement) {
  // The statement from its seventh column, as the CL file has it.
  const std::size_t first = statement.find_first_not_of(' ');
  statement.remove_prefix(std::min(first, statement.size()));
  char head[16];
  std::snprintf(head, sizeof head, "%04d  ", std::clamp(number, 0, 9999));
  return head + std::string(statement);
}

namespace {

enum Step : std::int32_t {
  STEP_START = 2,
  STEP_MENU = 3,
  STEP_AFTER_INSERT = 18,
  STEP_AFTER_KEY_IN = 21,
};

enum MenuItem : std::int32_t {
  PROCEED_DISPLAY = 1,
  PROCEED_NO_DISPLAY = 2,
  SINGLE_STEP = 3,
  PROCEED_N_LINES = 4,
  PROCEED_TO_LINE = 5,
  INSERT = 6,
  REPLACE_PREVIOUS = 7,
  TOOL_DISPLAY_MODE = 8,
};

constexpr std::int32_t ALL_LINES = 32767;
constexpr std::int32_t POST_FEDRAT = 1009, POST_RAPID = 5, MINOR_IPR = 74;
constexpr std::int32_t POST_RECORD_ROOM = 256;  // a post-processor record never takes the records past this
constexpr std::int32_t LISTING_X = 550;

enum class Motion : std::int32_t { NONE, GOTO, GODLTA };

struct Edit {
  bool running = false;
  std::int32_t old_id = 0;
  ToolPath old;
  std::int32_t old_level = 0, old_sequence = 0;
  std::vector<std::int32_t> old_blocks;
  std::size_t next_block = 0;
  PathRecordBlock block;  // the old block being read
  std::size_t at = 0;  // its next record word
  std::int32_t form = POINTS_XYZ;
  std::int32_t block_subtype = 1;
  float level = 0;  // z of the old block's x,y points
  // The motion being replayed.
  Motion motion = Motion::NONE;
  std::int32_t left = 0;  // points or increments still to replay
  std::size_t next = 0;  // GOTO: its next real (from 0); GODLTA: its next item word
  std::int32_t code = 0;
  std::int32_t open_at = -1;  // the new motion record being copied, from 0, or -1
  std::int32_t last_record = -1;  // the new record copied last, or -1
  // The new path.
  std::vector<std::int32_t> records;  // the new block's records
  std::vector<float> points;  // its reals (the level first in the x,y form)
  std::vector<std::int32_t> new_blocks;
  std::vector<float> params;  // the new path's reals
  // The replay.
  std::int32_t cl_line = 1;
  std::int32_t listing_line = 1;
  std::int32_t lines_left = 0;
  bool listing = true;
  std::int32_t tool_mode = 0;  // 0 none, 1 at the end of each motion, 2 real time
};
Edit E;

std::int32_t per_point() { return reals_per_point(E.form); }

// ---- tool ----------------------------------------------------------------------------------

ToolMotionHooks hooks;
ToolMotionRecord record;

double clock_now() { return hooks.clock ? hooks.clock() : get_clock_seconds(); }

// A key or a mouse button since the last look.
bool key_pressed() {
  if (hooks.interrupted) return hooks.interrupted();
  if (ICNTL.no_display == 1 || !window_event_waiting()) return false;
  EvtrecBlock event = EVTREC;
  event.position_request = 1;
  const std::int32_t code = read_window_event(event);
  return (code >= 1 && code <= 127) || (code >= 0x7F20 && code <= 0x7F22);
}

// The outline's polylines in pixels, kept in IBCOM: word 1 built, words 2-12
// the point counts, then x, y pairs; `origin` the pixel of the tool position
// it was built at.
constexpr std::size_t OUTLINE_FLAG = 0, OUTLINE_COUNTS = 1, OUTLINE_POINTS = 12;
constexpr std::size_t OUTLINE_LINES = 11;
constexpr std::int32_t OUTLINE_MOST_POINTS = (5120 - 12) / 2;
std::int32_t outline_origin[2] = {0, 0};
std::int32_t image_offset[2] = {0, 0};
bool image_shown = false;

bool drawing() { return ICNTL.no_display != 1; }

void pixel_of(const float p[3], std::int32_t px[2]) { pixel_of_point(VIEWST.entity_to_pixel, p, px); }

// Points of a circle of radius `rho` round `c` across the axis: n + 5 points
// at steps of 2 pi / (n + 4), n from the view scale lowered to a multiple of
// 4 and held so that a deep zoom cannot overrun the outline's room.
std::vector<std::array<float, 3>> circle_points(const float c[3], float rho) {
  const double scale = display_scale();
  const double raw = std::floor(std::fabs(rho) * 44.0 * scale + 0.1 + 0.5);
  const std::int32_t n = static_cast<std::int32_t>(std::clamp(raw, 4.0, 96.0)) / 4 * 4;
  std::vector<std::array<float, 3>> out;
  const double step = 2 * 3.14159265358979 / (n + 4);
  for (std::int32_t k = 0; k < n + 5; ++k)
    out.push_back({c[0] + static_cast<float>(rho * std::cos(k * step)),
                   c[1] + static_cast<float>(rho * std::sin(k * step)), c[2]});
  return out;
}

void build_outline(const float at[3]) {
  std::fill(IBCOM.words, IBCOM.words + OUTLINE_POINTS, 0);
  const float big = NCSTATE.tool_radius;
  const float flat = E.old.subtype == PATH_PROFILE ? big : NCSTATE.flat_radius;
  std::vector<std::vector<std::array<float, 3>>> lines;
  if (E.old.subtype == PATH_LATHE) {
    const float c[3] = {at[0] - big, at[1] - big, at[2]};
    lines.push_back({{c[0], c[1], c[2]},
                     {c[0] + 0.4f, c[1] + 1.0f, c[2]},
                     {c[0] + 0.65f, c[1] + 3.975f, c[2]},
                     {c[0] + 0.25f, c[1] + 4.0f, c[2]},
                     {c[0], c[1], c[2]}});
  } else {
    // The cutter: its bottom circle where the corner ends, its top a gage
    // length above, the flat at the tip, the sides between.
    const float bottom[3] = {at[0], at[1], at[2] + big - flat};
    const float top[3] = {at[0], at[1], bottom[2] + NCSTATE.gage_length};
    lines.push_back(circle_points(bottom, big));
    lines.push_back(circle_points(top, big));
    if (flat > 0 && flat < big) lines.push_back(circle_points(at, flat));
    for (int q = 0; q < 4; ++q) {
      const float dx = q == 0 ? big : q == 2 ? -big : 0, dy = q == 1 ? big : q == 3 ? -big : 0;
      lines.push_back({{bottom[0] + dx, bottom[1] + dy, bottom[2]}, {top[0] + dx, top[1] + dy, top[2]}});
    }
  }
  pixel_of(at, outline_origin);
  std::size_t word = OUTLINE_POINTS;
  if (drawing()) reset_drag_image();
  for (std::size_t l = 0; l < lines.size() && l < OUTLINE_LINES; ++l) {
    std::vector<std::int32_t> xs, ys;
    for (const auto& p : lines[l]) {
      if (static_cast<std::int32_t>((word - OUTLINE_POINTS) / 2) >= OUTLINE_MOST_POINTS) break;
      std::int32_t px[2];
      pixel_of(p.data(), px);
      IBCOM.words[word++] = px[0];
      IBCOM.words[word++] = px[1];
      xs.push_back(px[0]);
      ys.push_back(px[1]);
    }
    IBCOM.words[OUTLINE_COUNTS + l] = static_cast<std::int32_t>(xs.size());
    if (drawing() && !xs.empty()) add_drag_polyline(static_cast<std::int32_t>(xs.size()) - 1, xs.data(), ys.data());
  }
  IBCOM.words[OUTLINE_FLAG] = 1;
  image_shown = false;
}

// The tool image at model point `p` (XOR: the old image taken away first).
void show_tool_at(const float p[3]) {
  std::int32_t px[2];
  pixel_of(p, px);
  const std::int32_t offset[2] = {px[0] - outline_origin[0], px[1] - outline_origin[1]};
  if (drawing()) {
    if (image_shown) show_drag_image(image_offset[0], image_offset[1]);
    show_drag_image(offset[0], offset[1]);
    flush_graphics();
  }
  image_offset[0] = offset[0];
  image_offset[1] = offset[1];
  image_shown = true;
  ++record.images;
}

void take_tool_image_away() {
  if (image_shown && drawing()) {
    show_drag_image(image_offset[0], image_offset[1]);
    flush_graphics();
  }
  image_shown = false;
}

[[noreturn]] void abandon_edit();

// The tool moved to `target` (model) as the tool display mode says.
void move_tool(const float target[3]) {
  float to[3] = {target[0], target[1], target[2]};
  if (E.form == POINTS_XY) to[2] = E.level;
  if (E.tool_mode != 0) {
    if (IBCOM.words[OUTLINE_FLAG] != 1) {
      build_outline(to);
      show_tool_at(to);
    } else if (E.tool_mode == 1 || !(record.speed > 0)) {
      show_tool_at(to);
    } else {
      // Real time: along the move at the display speed, on the clock.
      float d[3] = {to[0] - record.position[0], to[1] - record.position[1], to[2] - record.position[2]};
      if (E.form == POINTS_XY) d[2] = 0;
      const double distance = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) + 0.0001;
      const double speed = record.speed;
      const double pixels = std::round(speed / display_scale() + 1);
      const double start = clock_now();
      double frame = start;
      std::int32_t last_px[2] = {image_offset[0] + outline_origin[0], image_offset[1] + outline_origin[1]};
      for (double gone = 0; gone < distance;) {
        const double now = clock_now();
        gone = std::min(distance, speed * (now - start));
        const float f = static_cast<float>(gone / distance);
        const float p[3] = {record.position[0] + f * d[0], record.position[1] + f * d[1],
                            record.position[2] + f * d[2]};
        std::int32_t px[2];
        pixel_of(p, px);
        const double moved = std::abs(px[0] - last_px[0]) + std::abs(px[1] - last_px[1]);
        if (moved >= pixels || now - frame >= pixels / 10 || gone >= distance) {
          show_tool_at(gone >= distance ? to : p);
          last_px[0] = px[0];
          last_px[1] = px[1];
          frame = now;
        }
        if (key_pressed()) abandon_edit();
      }
    }
  }
  std::copy(to, to + 3, record.position);
}

// ---- new path ------------------------------------------------------------------------------

void start_new_block() {
  E.records.clear();
  E.points.clear();
  // Each rebuilt x,y block keeps the level of the old block it comes from.
  if (E.form == POINTS_XY) E.points.push_back(E.level);
}

void close_motion() {
  if (E.open_at < 0) return;
  const auto at = static_cast<std::size_t>(E.open_at);
  if (E.records[at + 2] == APT_GODLTA) {
    E.records[at] = static_cast<std::int32_t>(E.records.size() - at);
  } else {
    const std::int32_t first = E.records[at + 4];
    E.records[at + 3] = (static_cast<std::int32_t>(E.points.size()) - first + 1) / per_point();
  }
  // A record that took no point yet is dropped.
  if (E.records[at + 3] == 0) {
    E.records.resize(at);
    if (E.last_record == E.open_at) E.last_record = -1;
  }
  E.open_at = -1;
}

void open_motion(std::int32_t code) {
  E.open_at = static_cast<std::int32_t>(E.records.size());
  if (code == APT_GODLTA)
    E.records.insert(E.records.end(), {4, APT_MOTION, APT_GODLTA, 0});
  else
    E.records.insert(E.records.end(), {5, APT_MOTION, code, 0, static_cast<std::int32_t>(E.points.size()) + 1});
  E.last_record = E.open_at;
}

// The new block stored and listed; a motion being copied goes on in a new
// record of its own in the next block.
bool store_edit_block() {
  const bool reopen = E.open_at >= 0;
  const std::int32_t code = reopen ? E.records[static_cast<std::size_t>(E.open_at) + 2] : 0;
  close_motion();
  if (!E.records.empty()) {
    PathRecordBlock b;
    b.point_kind = E.form;
    b.records = E.records;
    b.points = E.points;
    const std::int32_t id = store_path_record_block(b);
    if (id == 0) return false;
    E.new_blocks.push_back(id);
  }
  start_new_block();
  E.last_record = -1;
  if (reopen && E.left > 0) open_motion(code);
  return true;
}

[[noreturn]] void edit_fails(std::string_view notice);

// Room for a record of `words` words (post-processor records kept within
// their room) and `reals` more reals: the block is stored first otherwise.
void make_room(std::size_t words, std::size_t reals, bool post = false) {
  const std::size_t limit = post ? POST_RECORD_ROOM : static_cast<std::size_t>(MAX_INT_WORDS) - PATH_BLOCK_RECORDS_WORD;
  if (E.records.size() + words <= limit && E.points.size() + reals <= static_cast<std::size_t>(PATH_BLOCK_MAX_REALS))
    return;
  if (!store_edit_block()) edit_fails("Edited Path Could Not/Be Stored");
}

// A new path real holding `value`: its index (from 1).
std::int32_t new_param(float value) {
  if (E.params.size() >= static_cast<std::size_t>(MAX_REAL_WORDS)) edit_fails("Too Many Values For/One Tool Path");
  E.params.push_back(value);
  return static_cast<std::int32_t>(E.params.size());
}

float old_real(std::int32_t index) {
  return index >= 1 && static_cast<std::size_t>(index) <= E.old.reals.size()
             ? E.old.reals[static_cast<std::size_t>(index - 1)]
             : 0.0f;
}

// ---- listing -------------------------------------------------------------------------------

void list_line(const std::string& statement) {
  if (E.listing) {
    // A full listing starts again at its top.
    if (drawing() && (E.listing_line * 16 > SCRWIN.height - 84)) E.listing_line = 1;
    const std::string line = cl_listing_line(E.cl_line, statement);
    const std::int32_t at[2] = {LISTING_X, SCRWIN.height - 16 * E.listing_line - 34};
    gru02(static_cast<std::int32_t>(line.size()), line.c_str(), at, 1);
    ++E.listing_line;
  }
  ++E.cl_line;
}

// ---- replay --------------------------------------------------------------------------------

// The display speed after a FEDRAT or RAPID statement.
void take_speed(std::span<const std::int32_t> r) {
  if (r[1] != APT_POST) return;
  if (r[2] == POST_FEDRAT && r.size() >= 5) {
    float speed = (r[3] == 2 ? old_real(r[4]) : 0.0f) / 60;
    if (r.size() == 7 && r[5] == 1 && r[6] == MINOR_IPR && E.old.ints.size() > 4)
      speed *= static_cast<float>(E.old.ints[4]);
    record.speed = speed;
  } else if (r[2] == POST_RAPID && r.size() == 3) {
    const float rapid = E.old.reals.size() > 3 ? E.old.reals[3] : 0.0f;
    record.speed = (rapid != 0 ? rapid : NCSTATE.rapid_feed) / 60;
  }
}

// A post-processor (or tool axis) record shown and copied, its reals moved
// into the new path's reals.
void copy_statement(std::span<const std::int32_t> r) {
  make_room(r.size(), 0, true);
  std::vector<std::int32_t> copy(r.begin(), r.end());
  for (std::size_t k = 3; k + 1 < copy.size();) {
    const std::int32_t kind = copy[k];
    if (kind == 2 || kind == 3) {
      copy[k + 1] = new_param(old_real(copy[k + 1]));
      k += 2;
    } else if (kind == 4) {
      // A text: its count, then the characters four to a word.
      k += 2 + static_cast<std::size_t>(std::max<std::int64_t>((std::int64_t{copy[k + 1]} + 3) / 4, 0));
    } else {
      k += 2;
    }
  }
  list_line(cl_record_text(r, E.old.reals, cl_decimals()));
  take_speed(r);
  E.last_record = static_cast<std::int32_t>(E.records.size());
  E.records.insert(E.records.end(), copy.begin(), copy.end());
}

// One point of the motion being replayed: listed, the tool moved, copied.
void replay_point() {
  const auto p = static_cast<std::size_t>(per_point());
  if (E.motion == Motion::GOTO) {
    if (E.next + p > E.block.points.size()) {
      E.left = 0;
      return;
    }
    const std::span<const float> v(E.block.points.data() + E.next, p);
    make_room(0, p);
    list_line(cl_point_text(CL_GOTO, v, cl_decimals()));
    E.points.insert(E.points.end(), v.begin(), v.end());
    move_tool(v.data());
    E.next += p;
  } else {
    // An increment: its items' reals moved over; the listing shows the
    // position reached.
    const std::size_t items = static_cast<std::size_t>(p == 2 ? 2 : 3);
    if (E.next + 2 * items > E.block.records.size()) {
      E.left = 0;
      return;
    }
    make_room(2 * items, 0);
    float to[3] = {record.position[0], record.position[1], record.position[2]};
    std::vector<float> shown;
    for (std::size_t k = 0; k < items; ++k) {
      const std::int32_t kind = E.block.records[E.next + 2 * k], index = E.block.records[E.next + 2 * k + 1];
      const float step = kind == 3 ? 0.0f : old_real(index);
      to[k] += step;
      E.records.push_back(kind);
      E.records.push_back(kind == 3 ? index : new_param(step));
      shown.push_back(to[k]);
    }
    list_line(cl_point_text(CL_GODLTA, shown, cl_decimals()));
    E.records[static_cast<std::size_t>(E.open_at) + 3] += 1;
    move_tool(to);
    E.next += 2 * items;
  }
  if (--E.left == 0) {
    close_motion();
    E.motion = Motion::NONE;
  }
}

[[noreturn]] void finish_edit(bool end_record);

// The next old block opened; false when there is none.
bool open_next_block() {
  while (E.next_block < E.old_blocks.size()) {
    const std::int32_t id = E.old_blocks[E.next_block++];
    std::optional<PathRecordBlock> b = read_path_record_block(id);
    if (!b) continue;
    E.block_subtype = ENTHDR.subtype;
    E.block = std::move(*b);
    E.at = 0;
    if (E.block.point_kind == POINTS_XY && !E.block.points.empty()) E.level = E.block.points[0];
    return true;
  }
  return false;
}

// One line of the replay: true when a line was counted.
bool run_line() {
  for (;;) {
    if (E.motion != Motion::NONE && E.left > 0) {
      replay_point();
      return true;
    }
    E.motion = Motion::NONE;
    const std::vector<std::int32_t>& r = E.block.records;
    if (E.at + 3 > r.size() || r[E.at] < 3 || E.at + static_cast<std::size_t>(r[E.at]) > r.size()) {
      if (!open_next_block()) finish_edit(false);
      continue;
    }
    const std::span<const std::int32_t> rec(&r[E.at], static_cast<std::size_t>(r[E.at]));
    E.at += rec.size();
    const std::int32_t family = rec[1] / 1000, code = rec[2];
    if (family == APT_END / 1000 || family == APT_CUTTER / 1000) finish_edit(true);
    if (family == 2 || family == 9) {
      copy_statement(rec);
      return true;
    }
    if ((family == 3 || family == 5) && rec.size() >= 5 && (code == APT_GOTO || code == APT_GODLTA)) {
      const std::size_t p = static_cast<std::size_t>(per_point());
      E.code = code;
      E.left = std::max(rec[3], 0);
      make_room(5, code == APT_GOTO ? p : 0);
      open_motion(code);
      if (code == APT_GOTO) {
        E.motion = Motion::GOTO;
        E.next = static_cast<std::size_t>(std::max(rec[4] - 1, 0));
      } else {
        E.motion = Motion::GODLTA;
        E.next = static_cast<std::size_t>(&rec[4] - r.data());
      }
      if (E.left == 0) close_motion();
      continue;
    }
    if ((family == 3 || family == 5) && rec.size() >= 5) {
      // FROM: the record with its one point.
      const std::size_t p = static_cast<std::size_t>(per_point());
      const auto first = static_cast<std::size_t>(std::max(rec[4] - 1, 0));
      if (first + p > E.block.points.size()) return true;
      make_room(rec.size(), p);
      const std::span<const float> v(E.block.points.data() + first, p);
      list_line(cl_point_text(CL_FROM, v, cl_decimals()));
      std::vector<std::int32_t> copy(rec.begin(), rec.end());
      copy[4] = static_cast<std::int32_t>(E.points.size()) + 1;
      E.last_record = static_cast<std::int32_t>(E.records.size());
      E.records.insert(E.records.end(), copy.begin(), copy.end());
      E.points.insert(E.points.end(), v.begin(), v.end());
      move_tool(v.data());
      return true;
    }
    // Any other record (offsets, pockets, cutter shapes) is left out; it
    // still counts as a line.
    return true;
  }
}

// ---- edit ----------------------------------------------------------------------------------

void delete_new_blocks() {
  for (const std::int32_t id : E.new_blocks)
    if (read_path_record_block(id)) eu15(id);
  E.new_blocks.clear();
}

[[noreturn]] void leave_edit() {
  take_tool_image_away();
  E.running = false;
  IBCOM.words[OUTLINE_FLAG] = 0;
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  CMDSTA.drafting_kind = 1;
  CMDSTA.step = 1;
  transfer_to_link(LINK_OPERATIONS_MENU);
}

// Ended early (the back key, a key while the tool moves): the old path
// stays as it was and the new blocks go.
[[noreturn]] void abandon_edit() {
  delete_new_blocks();
  leave_edit();
}

void edit_fails(std::string_view notice) {
  delete_new_blocks();
  show_nc_notice(notice);
  leave_edit();
}

void finish_edit(bool end_record) {
  close_motion();
  if (end_record) {
    make_room(3, 0);
    E.records.insert(E.records.end(), {3, APT_END, 0});
  }
  if (!store_edit_block()) edit_fails("Edited Path Could Not/Be Stored");
  ToolPath p;
  p.type = E.old.type;
  p.subtype = E.old.subtype;
  p.ints.assign(E.old.ints.begin(), E.old.ints.begin() + PATH_BLOCK_COUNT_WORD);
  p.ints.push_back(static_cast<std::int32_t>(E.new_blocks.size()));
  p.ints.insert(p.ints.end(), E.new_blocks.begin(), E.new_blocks.end());
  if (E.old.type == TYPE_DRILL_PATH) {
    const std::vector<std::int32_t> tools = E.old.cycle_tools();
    p.ints.insert(p.ints.end(), tools.begin(), tools.end());
  }
  p.reals = E.params;
  const std::int32_t kept_level = ADCOM.current_level;
  ADCOM.current_level = E.old_level;
  const std::int32_t id = store_tool_path(p);
  ADCOM.current_level = kept_level;
  if (id == 0) edit_fails("Edited Path Could Not/Be Stored");
  eu02(id);
  ENTHDR.seq_no = E.old_sequence;
  ENTHDR.level = E.old_level;
  eu03(id);
  set_path_block_flags(id);
  for (const std::int32_t b : E.old_blocks)
    if (read_path_record_block(b)) eu15(b);
  if (read_tool_path(E.old_id)) eu15(E.old_id);
  take_tool_image_away();
  E.running = false;
  IBCOM.words[OUTLINE_FLAG] = 0;
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.drafting_kind = 1;
  CMDSTA.step = 1;
  CMDSTA.link = LINK_OPERATIONS_MENU;
  std::int32_t shown = id;
  eg08(shown);
}

// The edit started on the path picked: its header copied into the new
// path's buffers, its tool taken, its first block opened; false when the
// pick is no tool path.
bool start_edit() {
  E = Edit{};
  record = ToolMotionRecord{};
  IBCOM.words[OUTLINE_FLAG] = 0;
  image_shown = false;
  E.old_id = NCSTATE.cl_edit_path;
  std::optional<ToolPath> old = read_tool_path(E.old_id);
  if (!old) return false;
  E.old_level = ENTHDR.level;
  E.old_sequence = ENTHDR.seq_no;
  E.old = std::move(*old);
  E.old.ints.resize(std::max(E.old.ints.size(), static_cast<std::size_t>(PATH_HEADER_WORDS)), 0);
  E.old_blocks = E.old.block_ids();
  E.params.assign(E.old.reals.begin(),
                  E.old.reals.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(E.old.reals.size(), 7)));
  E.params.resize(7, 0.0f);
  E.form = std::clamp(E.old.ints[PATH_POINT_KIND_WORD], POINTS_XY, POINTS_XYZIJK);
  const std::vector<std::int32_t> cycles = E.old.cycle_tools();
  const std::int32_t tool_id =
      E.old.type == TYPE_DRILL_PATH ? (cycles.empty() ? 0 : cycles[0]) : E.old.ints[PATH_TOOL_WORD];
  if (const std::optional<Tool> t = read_tool(tool_id)) {
    NCSTATE.tool_radius = t->values[0];
    NCSTATE.flat_radius = t->values[1];
    NCSTATE.flat_diameter = 2 * t->values[1];
  }
  if (drawing()) prepare_entity_output(1, 0);
  if (open_next_block()) E.form = std::clamp(E.block.point_kind, POINTS_XY, POINTS_XYZIJK);
  start_new_block();
  E.running = true;
  return true;
}

// "Tool Display Mode": false after the back or done key.
bool ask_tool_display_mode() {
  ask_nc_menu("Tool Display Mode", 3, "No Tool Display*Display at End of Each Motion*Real Time Display*");
  if (!nc_menu_answered(CMDSTA.key_status, CMDSTA.reply, 3)) return false;
  E.tool_mode = CMDSTA.reply - 1;
  if (E.tool_mode == 0) take_tool_image_away();
  return true;
}

// The buffers kept in the page area for the statement entry, and taken back.
void save_buffers() {
  ClEditBuffers b;
  b.records[0] = E.form;
  std::copy_n(E.records.begin(), std::min(E.records.size(), b.records.size() - 4), b.records.begin() + 4);
  std::copy_n(E.points.begin(), std::min(E.points.size(), b.points.size()), b.points.begin());
  std::copy_n(E.params.begin(), std::min(E.params.size(), b.path_reals.size()), b.path_reals.begin());
  NCSTATE.edit_next_word = 5 + static_cast<std::int32_t>(E.records.size());
  NCSTATE.edit_next_point = 1 + static_cast<std::int32_t>(E.points.size());
  NCSTATE.edit_next_param = 1 + static_cast<std::int32_t>(E.params.size());
  NCSTATE.listing_line = E.listing_line;
  if (!save_cl_edit_buffers(b)) edit_fails("The Edit Could Not/Be Kept");
}

void restore_buffers() {
  const ClEditBuffers b = restore_cl_edit_buffers();
  const auto take = [](std::int32_t next, std::size_t first, std::size_t most) {
    return std::clamp<std::size_t>(static_cast<std::size_t>(std::max(next, 1) - 1), first, most);
  };
  const std::size_t words = take(NCSTATE.edit_next_word, 4, b.records.size());
  E.records.assign(b.records.begin() + 4, b.records.begin() + static_cast<std::ptrdiff_t>(words));
  const std::size_t reals = take(NCSTATE.edit_next_point, 0, b.points.size());
  E.points.assign(b.points.begin(), b.points.begin() + static_cast<std::ptrdiff_t>(reals));
  const std::size_t params = take(NCSTATE.edit_next_param, 0, b.path_reals.size());
  E.params.assign(b.path_reals.begin(), b.path_reals.begin() + static_cast<std::ptrdiff_t>(params));
  E.listing_line = std::max(NCSTATE.listing_line, 1);
  // Statements the buffers took past a block's room go to a block of their own.
  if (E.records.size() > static_cast<std::size_t>(MAX_INT_WORDS) - PATH_BLOCK_RECORDS_WORD ||
      E.points.size() > static_cast<std::size_t>(PATH_BLOCK_MAX_REALS))
    edit_fails("Inserted Statements Do Not/Fit The Block");
}

// "Insert": the motion being copied closed, the buffers kept, and the
// statement entry of link 153, which comes back at STEP_AFTER_INSERT.
[[noreturn]] void insert_statements() {
  close_motion();
  save_buffers();
  CMDSTA.previous_link = 151;
  CMDSTA.step = 1;
  transfer_to_link(153);
}

// "Replace Previous Line": the last record copied taken out (in a GOTO
// being copied, its last point), and a line drawn over its listing line.
void replace_previous_line() {
  if (E.open_at >= 0 && E.records[static_cast<std::size_t>(E.open_at) + 2] == APT_GOTO) {
    const auto at = static_cast<std::size_t>(E.open_at);
    const auto first = static_cast<std::size_t>(E.records[at + 4] - 1);
    const auto p = static_cast<std::size_t>(per_point());
    if (E.points.size() >= first + p) E.points.resize(E.points.size() - p);
  } else if (E.last_record >= 0 && E.open_at < 0) {
    const auto at = static_cast<std::size_t>(E.last_record);
    if (E.records[at + 1] == APT_MOTION && E.records.size() >= at + 5 && E.records[at + 3] > 0) {
      const auto first = static_cast<std::size_t>(E.records[at + 4] - 1);
      E.points.resize(std::min(E.points.size(), first));
    }
    E.records.resize(at);
    E.last_record = -1;
  }
  if (E.listing && E.listing_line > 1) {
    const std::string dashes(40, '-');
    const std::int32_t at[2] = {LISTING_X, SCRWIN.height - 16 * (E.listing_line - 1) - 34 + 16};
    gru02(static_cast<std::int32_t>(dashes.size()), dashes.c_str(), at, 1);
  }
}

void run_lines(std::int32_t n) {
  E.lines_left = n;
  while (E.lines_left > 0)
    if (run_line()) --E.lines_left;
}

}  // namespace

void set_tool_motion_hooks(const ToolMotionHooks& h) { hooks = h; }
const ToolMotionRecord& tool_motion_record() { return record; }

void edit_cl_path() {
  std::int32_t step = CMDSTA.step;
  if (!E.running || (step != STEP_AFTER_INSERT && step != STEP_AFTER_KEY_IN)) {
    if (!start_edit()) {
      show_nc_notice("Not A Tool Path");
      leave_edit();
    }
    if (!ask_tool_display_mode()) abandon_edit();
    step = STEP_MENU;
  } else if (step == STEP_AFTER_INSERT) {
    restore_buffers();
    // The interrupted motion goes on in a record of its own.
    if (E.motion != Motion::NONE && E.left > 0) {
      make_room(5, 0);
      open_motion(E.code);
    }
    step = STEP_MENU;
  } else {
    // Back from the line count.
    const std::int32_t item = E.lines_left;
    step = STEP_MENU;
    if (CMDSTA.key_status < 0) {
      const std::int32_t n = NCSTATE.line_count;
      E.listing = true;
      run_lines(item == PROCEED_TO_LINE ? std::max(n - E.cl_line + 1, 1) : std::max(n, 0));
    }
  }
  for (;;) {
    CMDSTA.step = STEP_MENU;
    ask_nc_menu("CL-File Edit Menu", 8,
                "Proceed Until Finished-Display*Proceed Until Finished-No Display*Single Step*Proceed for N Lines*"
                "Proceed to Line N*Insert*Replace Previous Line*Tool Display Mode*");
    if (CMDSTA.key_status == 0) abandon_edit();
    const std::int32_t item = CMDSTA.key_status > 0 ? PROCEED_NO_DISPLAY : CMDSTA.reply;
    E.listing = item != PROCEED_NO_DISPLAY;
    switch (item) {
      case PROCEED_DISPLAY:
      case PROCEED_NO_DISPLAY: run_lines(ALL_LINES); break;
      case SINGLE_STEP: run_lines(1); break;
      case PROCEED_N_LINES:
      case PROCEED_TO_LINE:
        // The item waits in the lines word while link 149 asks N.
        E.lines_left = item;
        NCSTATE.keyin_state = 1;
        CMDSTA.previous_link = 151;
        CMDSTA.step = STEP_AFTER_KEY_IN;
        transfer_to_link(149);
      case INSERT: insert_statements();
      case REPLACE_PREVIOUS: replace_previous_line(); insert_statements();
      case TOOL_DISPLAY_MODE: ask_tool_display_mode(); break;
      default: break;
    }
    E.listing = true;
  }
}
