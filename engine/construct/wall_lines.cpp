// The wall sub-machine of the line command: the "Wall Creation" menu, the
// wall definition, the segment options and their points, the lines of each
// segment with their corner trimming, and "Delete Last Segment".
//
// Sections: rules without shared words; prompts; making a segment; corner
// trimming; the step machine.
#include "engine/construct/wall_lines.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/segment_intersections.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/display_id_list.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/block_adcom.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

WallLineState wall_lines{};

// ---- Rules without shared words

void default_wall_settings(std::int32_t metric_units, WallLineState& w) {
  w.wall_line_count = WALL_FEWEST_LINES;
  for (auto& a : w.wall_line_attributes) a[0] = a[1] = 1;
  const bool inch = metric_units == 2;
  const float inch_offsets[WALL_MOST_LINES] = {0.0f, 0.1f, 0.2f, 0.4f, 0.5f};
  const float metric_offsets[WALL_MOST_LINES] = {0.0f, 2.5f, 5.0f, 10.0f, 12.5f};
  std::copy_n(inch ? inch_offsets : metric_offsets, WALL_MOST_LINES, w.wall_offsets);
}

void wall_segment_lines(const float p[3], const float q[3], std::int32_t side, std::int32_t count,
                        const float offsets[WALL_MOST_LINES], float out[WALL_MOST_LINES][6]) {
  count = std::clamp(count, WALL_FEWEST_LINES, WALL_MOST_LINES);
  const float d[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
  const float len3 = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  const float u[2] = {len3 > 0.0f ? d[0] / len3 : 0.0f, len3 > 0.0f ? d[1] / len3 : 0.0f};
  float* first = out[0];
  std::copy_n(p, 3, first);
  std::copy_n(q, 3, first + 3);
  if (side == WALL_ON_CENTERLINE) {
    // The path runs along the middle: line 1 half the wall to the left.
    const float half = offsets[count - 1] * 0.5f;
    for (int e = 0; e < 2; ++e) {
      first[3 * e] += half * -u[1];
      first[3 * e + 1] += half * u[0];
    }
  }
  // The direction of line 1 as drawn, normalised in the plane.
  const float len2 = std::hypot(first[3] - first[0], first[4] - first[1]);
  const float v[2] = {len2 > 0.0f ? (first[3] - first[0]) / len2 : 0.0f,
                      len2 > 0.0f ? (first[4] - first[1]) / len2 : 0.0f};
  const float sign = side == WALL_TO_LEFT ? -1.0f : 1.0f;
  for (std::int32_t k = 1; k < count; ++k) {
    const float shift = sign * offsets[k];
    for (int e = 0; e < 2; ++e) {
      out[k][3 * e] = first[3 * e] + shift * v[1];
      out[k][3 * e + 1] = first[3 * e + 1] - shift * v[0];
      out[k][3 * e + 2] = first[3 * e + 2];
    }
  }
}

namespace {

// ---- Prompts

WallLineState& w = wall_lines;

// States of CMDSTA.drafting_kind.
enum WallState : std::int32_t {
  STATE_MENU = 1,
  STATE_COUNT = 2,
  STATE_ATTRIBUTES = 3,
  STATE_OPTIONS = 4,
  STATE_CROSSHAIR = 5,
  STATE_TRIM = 6,
  STATE_SEGMENT_DONE = 7,
  STATE_KEY_IN = 8,
  STATE_POINT = 9,
  STATE_DELTA = 10,
  STATE_DELETE = 11,
};

// A four-line message that waits for a key.
void show_message(std::string_view first, std::string_view second, std::string_view third, std::string_view fourth) {
  const Prompt36 chain[4] = {Prompt36(first), Prompt36(second), Prompt36(third), Prompt36(fourth)};
  show_message_wait_key(std::span<const Prompt36>(chain, 4));
}

void show_out_of_range(std::string_view second) {
  show_message("Number Entered Is Out Of Range./", second, "Press Any Key Or Mouse Button/", "To Continue");
}

enum class Answer { GIVEN, BACK, DONE };

Answer answer_of_key_status() {
  if (CMDSTA.key_status == 0) return Answer::BACK;
  return CMDSTA.key_status > 0 ? Answer::DONE : Answer::GIVEN;
}

// A numbered form: integers and reals in and out (ten words each).
Answer key_in(std::int32_t form, std::int32_t ints[10], float reals[10]) {
  CMDSTA.option_word = 0;
  key_in_numbered_form(form, FORM_MODE_EDIT, ints, reals, ints, reals);
  return answer_of_key_status();
}

// The last point given and the first.
const float* last_point() { return w.points[std::max(w.wall_segment_count - 1, 0)]; }
const float* first_point() { return w.points[0]; }

void rubber_band_from_last() {
  if (w.wall_segment_count < 1) return;
  anchor_echo_at_work_point(last_point());
  if (SYSMOD.menu_mode != ECHO_MIDDLE_DRAG) SYSMOD.menu_mode = ECHO_LINE;
}

void rubber_band_off() { SYSMOD.menu_mode = 0; }

// IBCOM word of segment s (from 1), line k (from 1).
std::int32_t& segment_id(std::int32_t s, std::int32_t k) {
  const std::int32_t index = std::clamp((s - 1) * w.wall_line_count + k, 1, 5120);
  return IBCOM.words[index - 1];
}

// ---- Making a segment

// A line from work-view points a to b, stored with `pen` and `font`.
std::int32_t create_wall_line(const float a[3], const float b[3], std::int32_t pen, std::int32_t font) {
  ADCOM.current_pen = std::clamp(pen, 1, WALL_MOST_PEN) - 1;
  CMDSTA.line_font = std::clamp(font, 1, WALL_MOST_FONT) - 1;
  float line[8] = {0.0f, 1.0f};
  map15(a, line + 2);
  map15(b, line + 5);
  std::int32_t id = 0, status = 0;
  eu11(TYPE_LINE, 1, 0, nullptr, 8, line, id, status);
  return id;
}

// Lists the ids of segments `segments` (from 1) in the display list; their count.
std::int32_t list_segments(std::initializer_list<std::int32_t> segments) {
  std::int32_t n = 0;
  for (const std::int32_t s : segments)
    for (std::int32_t k = 1; k <= w.wall_line_count && n < DISPLAY_ID_LIST_SIZE; ++k)
      display_id_list[n++] = segment_id(s, k);
  return n;
}

[[noreturn]] void trim_corners();

// The segment from the previous point to the newest: its lines are made and
// drawn; from the second segment on the corner is trimmed first, the lines
// it shortens taken off the screen before (the display pass that draws them
// shortened then draws the views whole). Never returns.
[[noreturn]] void make_segment() {
  const std::int32_t s = w.wall_segment_count - 1;  // the new segment's number
  float lines[WALL_MOST_LINES][6];
  wall_segment_lines(w.points[s - 1], w.points[s], w.wall_side, w.wall_line_count, w.wall_offsets, lines);
  w.saved_pen = ADCOM.current_pen;
  w.saved_font = CMDSTA.line_font;
  for (std::int32_t k = 1; k <= w.wall_line_count; ++k)
    segment_id(s, k) = create_wall_line(lines[k - 1], lines[k - 1] + 3, w.wall_line_attributes[k - 1][0],
                                        w.wall_line_attributes[k - 1][1]);
  if (s >= 2) {
    for (std::int32_t k = 1; k <= w.wall_line_count; ++k) {
      erase_entity_image(segment_id(s - 1, k));
      if (w.closing == 1) erase_entity_image(segment_id(1, k));
    }
    CMDSTA.drafting_kind = STATE_TRIM;
    trim_corners();
  }
  ADCOM.current_pen = w.saved_pen;
  CMDSTA.line_font = w.saved_font;
  CMDSTA.drafting_kind = STATE_SEGMENT_DONE;
  std::int32_t listed = -list_segments({s});
  eg08(listed);
}

// ---- Corner trimming

// Moves the start (`end` false) or end of line `id` to the point at
// parameter t of its own stored segment.
void move_line_end(std::int32_t id, bool end, float t) {
  eu04(id);
  float r[6];
  for (int k = 0; k < 6; ++k) r[k] = page_real(REAL_KIND, ENTHDR.real_offset + LINE_START + k);
  const std::int32_t word = end ? LINE_END : LINE_START;
  for (int k = 0; k < 3; ++k) set_page_real(REAL_KIND, ENTHDR.real_offset + word + k, r[k] + t * (r[3 + k] - r[k]));
  mark_page_changed(REAL_KIND);
}

// Trims the corner of line `later` (its start, or its end when `at_end`)
// against line `earlier` (its end, or its start when `at_end`), both seen
// in the current view; lines that do not cross are left as they are.
void trim_corner(std::int32_t later, std::int32_t earlier, bool at_end) {
  float a[4], b[4];
  gm05a(later, a);
  gm05a(earlier, b);
  const float segs[8] = {a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]};
  float p[2] = {0.0f, 0.0f};
  std::int32_t code = 0;
  float ta = 0.0f, tb = 0.0f;
  gm02l(segs, p, code, ta, tb);
  if (code == 0 || !std::isfinite(ta) || !std::isfinite(tb)) return;
  move_line_end(later, at_end, ta);
  move_line_end(earlier, !at_end, tb);
}

// State 6: the previous segment has been redrawn; each new line is trimmed
// against its partner of the previous segment (and of the first segment
// when the wall closes), then everything changed is drawn. Never returns.
[[noreturn]] void trim_corners() {
  const std::int32_t s = w.wall_segment_count - 1;
  for (std::int32_t k = 1; k <= w.wall_line_count; ++k) {
    trim_corner(segment_id(s, k), segment_id(s - 1, k), false);
    if (w.closing == 1) trim_corner(segment_id(s, k), segment_id(1, k), true);
  }
  ADCOM.current_pen = w.saved_pen;
  CMDSTA.line_font = w.saved_font;
  CMDSTA.drafting_kind = STATE_SEGMENT_DONE;
  std::int32_t listed = w.closing == 1 ? -list_segments({s, s - 1, 1}) : -list_segments({s, s - 1});
  eg08(listed);
}

// A new point: appended, and the segment to it made from the second point
// on. Returns only when the point was not taken.
void add_point(const float p[3]) {
  if (w.wall_segment_count >= WALL_MOST_POINTS) return;
  if (w.wall_segment_count >= 3 && p[0] == first_point()[0] && p[1] == first_point()[1]) w.closing = 1;
  std::copy_n(p, 3, w.points[w.wall_segment_count]);
  w.wall_segment_count += 1;
  if (w.wall_segment_count >= 2) make_segment();
  // The start point: the same option asks for the next point.
  CMDSTA.drafting_kind = w.option != 0 ? w.option : STATE_OPTIONS;
}

// The point the segment options' "Close" and the done key give: the first.
void close_wall() {
  w.closing = 1;
  add_point(first_point());
}

// ---- The step machine

// The Wall Creation menu. False when the wall mode is left.
bool wall_creation_menu() {
  static Prompt36 title("Wall Creation");
  static OptionList<80> list(4, "Define Wall*Wall To Right*Wall On Centerline*Wall To Left*");
  if (w.wall_line_count < 1) default_wall_settings(CMDSTA.metric_units, w);
  CONREAL.real_params[12] = 0.0f;
  CONREAL.real_params[13] = 1.0f;
  ig08(CLEAR_MESSAGE_LINE);
  show_command_title(menu_group_names[9].view());
  show_construction_hint("Select Option");
  load_menu_file(10, 11, 0, 0, title, list);
  if (ICNTL.dialog_mode == 1) ig01(MESSAGE_AREA, title);
  CMDSTA.option_word = 0;
  ask_menu_choice(title, list);
  if (CMDSTA.key_status >= 0) return false;
  const std::int32_t answer = std::clamp(CMDSTA.reply, 1, 4);
  w.wall_side = answer - 1;
  w.wall_segment_count = 0;
  w.closing = 0;
  w.pick_out = 0;
  w.option = 0;
  rubber_band_off();
  if (answer == 1) {
    w.keyed_count = w.wall_line_count;
    std::copy(&w.wall_line_attributes[0][0], &w.wall_line_attributes[0][0] + 2 * WALL_MOST_LINES,
              &w.keyed_attributes[0][0]);
    std::copy_n(w.wall_offsets, WALL_MOST_LINES, w.keyed_offsets);
    CMDSTA.drafting_kind = STATE_COUNT;
  } else {
    CMDSTA.drafting_kind = STATE_OPTIONS;
  }
  return true;
}

void ask_line_count() {
  show_command_title("Line - Wall Definition");
  show_construction_hint(HINT_FORM);
  std::int32_t ints[10] = {w.keyed_count};
  float reals[10] = {};
  if (key_in(272, ints, reals) != Answer::GIVEN) {
    CMDSTA.drafting_kind = STATE_MENU;
    return;
  }
  const std::int32_t n = std::clamp(ints[0], WALL_FEWEST_LINES, WALL_MOST_LINES);
  w.keyed_count = n;
  if (n != ints[0]) {
    show_out_of_range("Number Of Lines Supported is 2-5./");
    return;
  }
  w.keyed_line = 1;
  CMDSTA.drafting_kind = STATE_ATTRIBUTES;
}

void ask_line_attributes() {
  const std::int32_t k = std::clamp(w.keyed_line, 1, WALL_MOST_LINES);
  std::string title = "Wall - Line n Attributes";
  title[12] = static_cast<char>('0' + k);
  show_command_title(title);
  std::int32_t ints[10] = {w.keyed_attributes[k - 1][0], w.keyed_attributes[k - 1][1]};
  float reals[10] = {w.keyed_offsets[k - 1]};
  const Answer a = key_in(k == 1 ? 275 : 276, ints, reals);
  if (a == Answer::DONE) {
    CMDSTA.drafting_kind = STATE_MENU;
    return;
  }
  if (a == Answer::BACK) {
    if (k == 1) {
      repntm();
      CMDSTA.drafting_kind = STATE_COUNT;
    } else {
      w.keyed_line = k - 1;
    }
    return;
  }
  const std::int32_t pen = std::clamp(ints[0], 1, WALL_MOST_PEN), font = std::clamp(ints[1], 1, WALL_MOST_FONT);
  w.keyed_attributes[k - 1][0] = pen;
  w.keyed_attributes[k - 1][1] = font;
  if (k > 1) w.keyed_offsets[k - 1] = reals[0];
  if (pen != ints[0]) return show_out_of_range("Pen Numbers Supported Are 1-15./");
  if (font != ints[1]) return show_out_of_range("Line Fonts Supported Are 1-11./");
  if (k > 1 && reals[0] == 0.0f) {
    show_message("A Distance Value Of Zero Is Not/", "Logical. Enter Another Value./",
                 "Press Any Key Or Mouse Button To/", "Continue Past This Message");
    return;
  }
  if (k < w.keyed_count) {
    w.keyed_line = k + 1;
    return;
  }
  // The last line is in: the settings are kept.
  w.wall_line_count = w.keyed_count;
  std::copy(&w.keyed_attributes[0][0], &w.keyed_attributes[0][0] + 2 * WALL_MOST_LINES, &w.wall_line_attributes[0][0]);
  std::copy_n(w.keyed_offsets, WALL_MOST_LINES, w.wall_offsets);
  w.wall_offsets[0] = 0.0f;
  CMDSTA.drafting_kind = STATE_MENU;
}

// The segment options. False when the wall mode is left.
bool ask_segment_option() {
  static Prompt36 title("Wall Start Point");
  static OptionList<120> list(6,
                              "Crosshair Position*Key In Coordinates*Choose Points*Delta*Delete Last Segment*"
                              "Close*");
  static std::int32_t loaded_count = 0;
  constexpr std::string_view SIDES[3] = {"Wall To Right", "Wall On Centerline", "Wall To Left"};
  show_command_title(SIDES[std::clamp(w.wall_side, 1, 3) - 1]);
  if (loaded_count == 0) {
    load_menu_file(10, 11, 1, 0, title, list);
    loaded_count = std::max(list.count, 1);
  }
  const std::int32_t points = w.wall_segment_count;
  list.count = std::min(loaded_count, points == 0 ? 3 : points == 1 ? 4 : points == 2 ? 5 : 6);
  Prompt36 shown = title;
  if (points >= 1)
    shown.set(points == 1   ? "Next Wall Segment Point"
              : points == 2 ? "Next Wall Segment-Delete"
                            : "Next Wall Segment-Delete-Close");
  show_construction_hint(points == 0 ? "Select Wall Start Point Option" : "Select Next Wall Segment Option");
  CMDSTA.option_word = 0;
  ask_menu_choice(shown, list);
  if (CMDSTA.key_status > 0) return false;
  if (CMDSTA.key_status == 0) {
    CMDSTA.drafting_kind = STATE_MENU;
    return true;
  }
  switch (CMDSTA.reply) {
    case 5:
      if (points >= 2) CMDSTA.drafting_kind = STATE_DELETE;
      return true;
    case 6:
      if (points >= 3) close_wall();
      return true;
    default: break;
  }
  constexpr std::int32_t STATE_OF_OPTION[5] = {STATE_CROSSHAIR, STATE_CROSSHAIR, STATE_KEY_IN, STATE_POINT,
                                               STATE_DELTA};
  w.option = STATE_OF_OPTION[std::clamp(CMDSTA.reply, 0, 4)];
  if (w.option == STATE_DELTA && points < 1) w.option = STATE_CROSSHAIR;
  CMDSTA.drafting_kind = w.option;
  return true;
}

bool equals_last(const float p[3]) {
  return w.wall_segment_count >= 1 && p[0] == last_point()[0] && p[1] == last_point()[1];
}

void crosshair_point() {
  if (work_plane_seen_edge_on()) {
    CMDSTA.drafting_kind = STATE_OPTIONS;
    refuse_position(49);
  }
  const bool first = w.wall_segment_count == 0;
  if (!first) {
    rubber_band_from_last();
    CMDSTA.input_kind = 2;
  }
  show_construction_hint(w.wall_segment_count >= 3 ? "Press ] (right mouse button) to close"
                                                   : "Press [ or ] (middle or right mouse button) to cancel");
  float p[3];
  const PositionAnswer a =
      indicate_position_as(first ? "Indicate Wall Start Point" : "Indicate Next Wall Segment Point", p);
  if (a == PositionAnswer::DONE && w.wall_segment_count >= 3) return close_wall();
  if (a != PositionAnswer::GIVEN) {
    rubber_band_off();
    CMDSTA.drafting_kind = STATE_OPTIONS;
    return;
  }
  if (equals_last(p)) return;
  add_point(p);
}

void keyed_point() {
  show_command_title(w.wall_segment_count == 0 ? "Wall - Start Point" : "Key In Next Wall Segment Point");
  std::int32_t ints[10] = {};
  float reals[10] = {};
  if (key_in(23, ints, reals) != Answer::GIVEN) {
    CMDSTA.drafting_kind = STATE_OPTIONS;
    return;
  }
  const float p[3] = {reals[0], reals[1], CMDSTA.work_depth};
  if (equals_last(p)) return;
  add_point(p);
}

void chosen_point() {
  if (w.pick_out == 0) {
    show_command_title(w.wall_segment_count == 0 ? "Wall - Start Point" : "Next Wall Segment Point");
    rubber_band_from_last();
    eg02(0);
    set_pick_types({TYPE_POINT});
    w.pick_out = 1;
    start_construction_pick(49, 0);
  }
  w.pick_out = 0;
  if (!pick_counts()) {
    rubber_band_off();
    CMDSTA.drafting_kind = STATE_OPTIONS;
    return;
  }
  const std::int32_t id = CMDSTA.reply;
  float p[3];
  gm03u(id, p);
  if (equals_last(p)) {
    eg07(id, 0);
    return;
  }
  add_point(p);
}

void delta_point() {
  show_command_title("Next Wall Segment Point Delta");
  std::int32_t ints[10] = {};
  float reals[10] = {CMDSTA.last_delta[0], CMDSTA.last_delta[1]};
  if (key_in(26, ints, reals) != Answer::GIVEN) {
    CMDSTA.drafting_kind = STATE_OPTIONS;
    return;
  }
  if (reals[0] == 0.0f && reals[1] == 0.0f) return;
  CMDSTA.last_delta[0] = reals[0];
  CMDSTA.last_delta[1] = reals[1];
  const float p[3] = {last_point()[0] + reals[0], last_point()[1] + reals[1], last_point()[2]};
  add_point(p);
}

// "Delete Last Segment": the segment's lines are taken off the screen and
// deleted, and the last point is dropped; the views are drawn whole again
// for the lines they crossed.
void delete_last_segment() {
  const std::int32_t s = w.wall_segment_count - 1;
  if (s < 1) {
    CMDSTA.drafting_kind = STATE_OPTIONS;
    return;
  }
  for (std::int32_t k = 1; k <= w.wall_line_count; ++k) {
    erase_entity_image(segment_id(s, k));
    eu15(segment_id(s, k));
  }
  w.wall_segment_count -= 1;
  w.closing = 0;
  CMDSTA.drafting_kind = STATE_OPTIONS;
  redraw_after_erase(CMDSTA.link);
}

}  // namespace

void build_wall_lines() {
  for (;;) {
    switch (CMDSTA.drafting_kind) {
      case STATE_COUNT: ask_line_count(); break;
      case STATE_ATTRIBUTES: ask_line_attributes(); break;
      case STATE_OPTIONS:
        if (!ask_segment_option()) {
          rubber_band_off();
          CMDSTA.key_status = 0;
          return;
        }
        break;
      case STATE_CROSSHAIR: crosshair_point(); break;
      case STATE_TRIM: trim_corners();
      case STATE_SEGMENT_DONE:
        if (w.closing == 1) {
          w.closing = 0;
          w.wall_segment_count = 0;
          rubber_band_off();
          CMDSTA.drafting_kind = STATE_MENU;
        } else {
          const bool known = w.option == STATE_CROSSHAIR || w.option == STATE_KEY_IN || w.option == STATE_POINT ||
                             w.option == STATE_DELTA;
          CMDSTA.drafting_kind = known ? w.option : STATE_OPTIONS;
        }
        break;
      case STATE_KEY_IN: keyed_point(); break;
      case STATE_POINT: chosen_point(); break;
      case STATE_DELTA: delta_point(); break;
      case STATE_DELETE: delete_last_segment(); break;
      default:
        if (!wall_creation_menu()) {
          rubber_band_off();
          CMDSTA.key_status = 0;
          return;
        }
        break;
    }
  }
}
