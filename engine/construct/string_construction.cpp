// The string command of link 75: the segment menu and the point methods it
// runs itself, the preview of the unfinished string, deleting the last
// segment, closing, and storing the string as one line/arc string or as
// separate lines and arcs.
//
// Sections: helpers; the preview; adding points and arcs; the point
// methods; deleting and closing; storing and leaving; the step machine.
#include "engine/construct/string_construction.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/construct/current_view_as.h"
#include "engine/construct/string_preview.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/area_select.h"
#include "engine/select/display_id_list.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"

StringCommandWords string_command{};

namespace {

// Steps of the command (the segment link returns to 2, 21 and 22).
enum Step : std::int32_t {
  STEP_START = 1,
  STEP_CONSTRAINED = 3,
  STEP_CROSSHAIR = 4,
  STEP_KEY_IN = 5,
  STEP_PICK = 6,
  STEP_DELTA = 7,
  STEP_POLAR = 8,
  STEP_BEARING = 9,
  STEP_TANGENT_ARC = 10,
  STEP_CONNECT = 11,
  STEP_INDICATE_ARC = 12,
  STEP_CLOSE = 14,
  STEP_NEW_STRING = 15,
  STEP_BEARING_AGAIN = 16,
  STEP_CANT_DELETE = 17,
  STEP_TABLE_FULL = 18,
  STEP_STORE = 19,
  STEP_LEAVE = 20,
  STEP_DELETE = 23,
};

constexpr std::int32_t STRING_HELP = 46268416;
constexpr std::int32_t HELP_PER_ITEM = 1024;
constexpr std::int32_t FIRST_POINT_MARKER = 1;
constexpr std::int32_t MOST_PREVIEW_POINTS = 512;  // what one XOR polyline takes

StringCommandWords& s = string_command;
StringTable& table() { return string_command.table; }

bool answered() { return CMDSTA.key_status < 0; }
bool back_key() { return CMDSTA.key_status == 0; }

void show_messages(std::initializer_list<std::string_view> lines) {
  std::vector<Prompt36> chain;
  for (const std::string_view l : lines) chain.emplace_back(l);
  show_message_wait_key(chain);
}

void echo_from_last_point(std::int32_t mode) {
  if (!table().has_point()) return;
  const StringPoint p = table().last();
  const float at[3] = {p[0], p[1], table().reals[0]};
  std::int32_t pixel[2];
  work_point_to_pixel(at, pixel);
  SYSMOD.echo_anchor[0] = pixel[0];
  SYSMOD.echo_anchor[1] = pixel[1];
  SYSMOD.menu_mode = mode;
}

void echo_off() { SYSMOD.menu_mode = ECHO_NONE; }

// ---- The preview

// One polyline of x, y pairs at depth z in XOR, in pieces the screen layer
// takes.
void xor_polyline(float z, const std::vector<float>& xy) {
  const auto n = static_cast<std::int32_t>(xy.size() / 2);
  for (std::int32_t from = 0; from + 1 < n; from += MOST_PREVIEW_POINTS - 1) {
    const std::int32_t count = std::min(MOST_PREVIEW_POINTS, n - from);
    gru14(count, xy.data() + 2 * from, z);
  }
}

// The string command's table copied into the construction work areas, where
// the preview (and the redraw pass through it) reads the unfinished string.
void lay_out_in_work_areas() {
  const StringTable& t = table();
  const std::int32_t runs = t.next >= 4 ? std::clamp(t.runs, 0, STRING_MOST_RUNS) : 0;
  CONWRK.int_params[1] = runs;
  for (std::int32_t k = 1; k <= runs; ++k) CONWRK.int_params[1 + k] = t.counts[k];
  const std::int32_t words = std::clamp(t.next - 1, 0, STRING_REAL_WORDS);
  std::copy(t.reals, t.reals + words, CONREAL.real_params);
}

std::vector<float> arc_points(const StringArc& a) {
  return arc_to_polyline_points(a[0] * CMDSTA.deg_to_rad, a[1] * CMDSTA.deg_to_rad, a[2], a[3], a[4]);
}

// The marker at the string's first point (x, y at depth z), in XOR: the
// preview draws it with the segments and takes it away with them.
void xor_first_point_marker(float z, float x, float y) {
  const float at[3] = {x, y, z};
  std::int32_t pixel[2];
  work_point_to_pixel(at, pixel);
  draw_cursor_marker(pixel, FIRST_POINT_MARKER);
}

// Draws (or, drawn again, erases) the last segment.
void xor_last_segment() {
  const CurrentViewAs in_work_view(VIEWST.work_view);
  if (table().ends_in_arc()) {
    xor_polyline(table().reals[0], arc_points(table().last_arc()));
  } else {
    const StringPoint q = table().before_last(), p = table().last();
    xor_polyline(table().reals[0], {q[0], q[1], p[0], p[1]});
  }
}

}  // namespace

std::int32_t preview_string_segments() {
  // The unfinished string as the construction work areas lay it out (the
  // string command's table, a fence, break lines): the number of runs in
  // integer word 1, a count word a run after it, the depth in real word 0
  // and the runs' data from real word 1.
  constexpr auto REALS = static_cast<std::int32_t>(std::size(ConrealBlock{}.real_params));
  const std::int32_t runs = std::clamp(CONWRK.int_params[1], 0, STRING_MOST_RUNS);
  if (runs < 1) return 0;
  const float* r = CONREAL.real_params;
  const CurrentViewAs in_work_view(VIEWST.work_view);
  // The string command's own string also shows where it started.
  if ((CMDSTA.link == LINK_STRING || CMDSTA.link == LINK_STRING_SEGMENT) && CONWRK.int_params[2] >= 0)
    xor_first_point_marker(r[0], r[1], r[2]);
  std::int32_t at = 1;  // index of the run's first real
  for (std::int32_t k = 1; k <= runs; ++k) {
    const std::int32_t c = CONWRK.int_params[1 + k];
    if (c >= 0) {
      if (c > REALS / 2) break;
      const std::int32_t words = 2 * (c + 1);
      if (at + words > REALS) break;
      xor_polyline(r[0], std::vector<float>(r + at, r + at + words));
      at += words;
    } else {
      for (std::int32_t j = 0; j < -c && at + STRING_ARC_WORDS <= REALS; ++j, at += STRING_ARC_WORDS) {
        StringArc a;
        std::copy(r + at, r + at + STRING_ARC_WORDS, a.begin());
        xor_polyline(r[0], arc_points(a));
      }
    }
  }
  CMDSTA.redraw_request = -1;
  return 1;
}

namespace {

// ---- Adding points and arcs

// The step that runs the item again after a point it added.
std::int32_t item_step(std::int32_t item) {
  switch (item) {
    case STRING_CROSSHAIR: return STEP_CROSSHAIR;
    case STRING_KEY_IN: return STEP_KEY_IN;
    case STRING_CHOOSE_POINTS: return STEP_PICK;
    case STRING_DELTA: return STEP_DELTA;
    case STRING_POLAR: return STEP_POLAR;
    case STRING_BEARING: return STEP_BEARING_AGAIN;
    case STRING_CONNECT: return STEP_CONNECT;
    default: return STRING_STEP_MENU;
  }
}

// After a segment went in: a full table is stored at once.
void after_segment(std::int32_t next_step) {
  s.undo_ok = true;
  CMDSTA.step = string_table_full(table()) ? STEP_TABLE_FULL : next_step;
}

// Adds the point w (the first point, or a line segment from P) and goes on
// with `next_step`. A point on P is refused with the point-select message
// and the same question is asked again.
void add_point(StringPoint w, std::int32_t next_step) {
  if (!table().has_point()) {
    add_first_string_point(table(), w);
    xor_first_point_marker(table().reals[0], w[0], w[1]);
    CMDSTA.step = next_step;
    return;
  }
  if (!add_string_line_point(table(), w)) {
    if (string_table_full(table()) || table().next + 4 > table().capacity) {
      CMDSTA.step = STEP_TABLE_FULL;
      return;
    }
    show_messages({"Error In Point Select"});
    CMDSTA.step = next_step;
    return;
  }
  xor_last_segment();
  after_segment(next_step);
}

void add_arc() {
  if (!add_string_arc(table(), s.arc, s.adding)) {
    CMDSTA.step = STEP_TABLE_FULL;
    return;
  }
  xor_last_segment();
  after_segment(STRING_STEP_MENU);
}

// ---- The point methods

void ask_constrained() {
  if (s.constrained == 0) {
    show_command_title("String - Crosshair Position");
    Prompt36 question("Constrained?");
    ig04(question);
    if (!answered()) {
      CMDSTA.step = STRING_STEP_MENU;
      return;
    }
    s.constrained = CMDSTA.reply == 1 ? 1 : 2;
  }
  CMDSTA.step = STEP_CROSSHAIR;
}

void ask_crosshair() {
  if (work_plane_seen_edge_on()) refuse_position(STRING_STEP_MENU);
  echo_from_last_point(s.constrained == 1 ? ECHO_AXIS_LINE : ECHO_LINE);
  float p[3];
  const PositionAnswer a = indicate_position(p);
  echo_off();
  CMDSTA.input_kind = 0;
  if (a != PositionAnswer::GIVEN) {
    CMDSTA.step = STRING_STEP_MENU;
    return;
  }
  StringPoint w = {p[0], p[1]};
  if (s.constrained == 1 && table().has_point()) w = constrain_string_point(table().last(), w);
  add_point(w, STEP_CROSSHAIR);
}

void ask_key_in() {
  show_command_title("String - Key In Coordinates");
  const StringPoint p = table().has_point() ? table().last() : StringPoint{0, 0};
  float v[2] = {p[0], p[1]};
  if (ask_reals_in_place(23, v) != FormAnswer::VALUES) {
    CMDSTA.step = STRING_STEP_MENU;
    return;
  }
  add_point({v[0], v[1]}, STEP_KEY_IN);
}

bool awaiting_pick = false;

void pick_point() {
  if (!awaiting_pick) {
    awaiting_pick = true;
    eg02(0);
    set_pick_types({TYPE_POINT});
    echo_from_last_point(ECHO_LINE);
    start_construction_pick(STEP_PICK, 0);
  }
  awaiting_pick = false;
  echo_off();
  if (!pick_counts() || CMDSTA.reply < 1) {
    CMDSTA.step = STRING_STEP_MENU;
    return;
  }
  float p[3];
  gm03u(CMDSTA.reply, p);
  add_point({p[0], p[1]}, STEP_PICK);
}

void ask_delta() {
  if (ICNTL.dialog_mode == 1) show_command_title("String - Delta");
  float v[2] = {CMDSTA.last_delta[0], CMDSTA.last_delta[1]};
  if (ask_reals_in_place(26, v, true) == FormAnswer::BACK) {
    CMDSTA.step = STRING_STEP_MENU;
    return;
  }
  if (std::fabs(v[0]) + std::fabs(v[1]) == 0) return;  // asked again
  CMDSTA.last_delta[0] = v[0];
  CMDSTA.last_delta[1] = v[1];
  const StringPoint p = table().last();
  add_point({p[0] + v[0], p[1] + v[1]}, STEP_DELTA);
}

void ask_polar() {
  show_command_title("String - Polar");
  float v[2] = {CMDSTA.polar_angle, CMDSTA.last_radius};
  if (ask_reals_in_place(2, v, true) == FormAnswer::BACK) {
    CMDSTA.step = STRING_STEP_MENU;
    return;
  }
  CMDSTA.polar_angle = v[0];
  CMDSTA.last_radius = v[1];
  const float a = v[0] * CMDSTA.deg_to_rad;
  const StringPoint p = table().last();
  add_point({p[0] + v[1] * std::cos(a), p[1] + v[1] * std::sin(a)}, STEP_POLAR);
}

// ---- Deleting and closing

void delete_segment() {
  if (table().runs < 1) {
    CMDSTA.step = STEP_LEAVE;
    return;
  }
  if (!s.undo_ok && !(table().runs == 1 && table().counts[1] == 0)) {
    CMDSTA.step = STEP_CANT_DELETE;
    return;
  }
  if (table().has_segment()) xor_last_segment();
  s.undo_ok = false;
  const StringDelete d = delete_last_string_segment(table());
  // Starting afresh takes the first point's marker away.
  if (d == StringDelete::ONLY_FIRST_POINT && table().has_point())
    xor_first_point_marker(table().reals[0], table().first()[0], table().first()[1]);
  if (d == StringDelete::EMPTY) {
    CMDSTA.step = STEP_LEAVE;
  } else if (d == StringDelete::ONLY_FIRST_POINT || table().runs < 1) {
    CMDSTA.step = STEP_NEW_STRING;
  } else {
    CMDSTA.step = STRING_STEP_MENU;
  }
}

void cant_delete() {
  if (ICNTL.dialog_mode == 1)
    show_messages({"Can't Delete 2 Consecutive/", "Segments, Select OK To Continue"});
  else
    show_messages({"Can't Delete 2 Consecutive/", "Segments, Press Any Key Or/", "Mouse Button To Continue"});
  CMDSTA.step = STRING_STEP_MENU;
}

void ask_close() {
  if (!table().has_segment()) {
    CMDSTA.step = STRING_STEP_MENU;
    return;
  }
  static Prompt36 title("Close Options");
  static OptionList<40> options(3, "Horizontal*Vertical*Free*");
  load_menu_file(12, 4, 1, 0, title, options);
  ask_menu_choice(title, options);
  if (!answered() || CMDSTA.reply < 1 || CMDSTA.reply > 3) {
    CMDSTA.step = STRING_STEP_MENU;
    return;
  }
  for (const StringPoint w : string_closing_points(table().last(), table().first(), CMDSTA.reply)) {
    if (!add_string_line_point(table(), w)) break;
    xor_last_segment();
  }
  CMDSTA.step = STEP_STORE;
}

// ---- Storing and leaving

[[noreturn]] void leave() {
  // A string left unstored takes its preview with it.
  if (!s.stored && table().has_point()) (void)preview_string_segments();
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  CMDSTA.redraw_request = 0;
  table().runs = 0;
  table().next = 1;
  table().vertices = 0;
  lay_out_in_work_areas();
  echo_off();
  s.segment_state = SEGMENT_IDLE;
  CMDSTA.step = STEP_START;
  if ((CMDSTA.vector_display & 4) != 0) {
    CMDSTA.step = STEP_NEW_STRING;
    transfer_to_link(s.saved_link);
  }
  transfer_to_link(s.stored ? LINK_OPERATIONS_MENU : s.saved_link);
}

// Stores the string as one line/arc string.
std::int32_t store_as_string() {
  const StringTable& t = table();
  std::vector<std::int32_t> ints(static_cast<std::size_t>(t.int_words()));
  ints[0] = t.runs;
  for (std::int32_t r = 1; r <= t.runs; ++r) ints[static_cast<std::size_t>(r)] = t.counts[r];
  std::int32_t id = 0, status = 0;
  const CurrentViewAs in_work_view(VIEWST.work_view);
  eu11(TYPE_LINE_ARC_STRING, 1, t.int_words(), ints.data(), t.real_words(), t.reals, id, status);
  return id;
}

// Stores every segment as a line or an arc; returns how many, their ids in
// the display id list, which the display passes draw.
std::int32_t store_as_pieces() {
  const StringTable& t = table();
  const float z = t.reals[0];
  std::int32_t made = 0, id = 0, status = 0;
  const auto listed = [&](std::int32_t new_id) {
    if (made < DISPLAY_ID_LIST_SIZE) display_id_list[made++] = new_id;
  };
  std::int32_t at = 2;
  for (std::int32_t r = 1; r <= t.runs; ++r) {
    const std::int32_t c = t.counts[r];
    if (c >= 0) {
      for (std::int32_t k = 0; k < c && at + 2 * k + 3 < t.next; ++k) {
        const float* p = t.reals + at - 1 + 2 * k;
        const float a[3] = {p[0], p[1], z}, b[3] = {p[2], p[3], z};
        float line[8] = {0.0f, 1.0f};
        map15(a, line + 2);
        map15(b, line + 5);
        eu11(TYPE_LINE, 1, 0, nullptr, 8, line, id, status);
        listed(id);
      }
      at += 2 * (c + 1);
    } else {
      for (std::int32_t k = 0; k < -c && at + STRING_ARC_WORDS <= t.next; ++k, at += STRING_ARC_WORDS) {
        const float* a = t.reals + at - 1;
        const float arc[6] = {a[0] * CMDSTA.deg_to_rad, a[1] * CMDSTA.deg_to_rad, a[2], a[3], z, a[4]};
        const CurrentViewAs in_work_view(VIEWST.work_view);
        eu11(TYPE_ARC, 1, 0, nullptr, 6, arc, id, status);
        listed(id);
      }
    }
  }
  if (made > 0) ENTHDR.adcom_last_entity = id;
  return made;
}

[[noreturn]] void store() {
  show_command_title("String");
  Prompt36 question("Define As Lines And Arcs?");
  ig04(question);
  const bool one_string = answered() && CMDSTA.reply == 2;
  std::int32_t id = one_string ? store_as_string() : -store_as_pieces();
  s.stored = true;
  // The preview goes: the entities just stored are drawn in its place.
  SYSMOD.highlight_mode = 1;
  (void)preview_string_segments();
  SYSMOD.highlight_mode = 0;
  CMDSTA.step = STEP_LEAVE;
  table().runs = 0;
  lay_out_in_work_areas();
  eg08(id);
}

// ---- The menu

// Returns with the next step set.
void ask_segment_menu() {
  static Prompt36 first_title("String Start Point");
  static OptionList<240> first_options(12,
                                       "Crosshair Position*Key In Coordinates*Choose Points*Delta*Polar*Bearing*"
                                       "CLW Arc*CCLW Arc*Connect To Curve*Indicate Arc*Delete Segment*Close*");
  static Prompt36 next_title("Next String Segment");
  static OptionList<240> next_options(12,
                                      "Crosshair Position*Key In Coordinates*Choose Points*Delta*Polar*Bearing*"
                                      "CLW Arc*CCLW Arc*Connect To Curve*Indicate Arc*Delete Segment*Close*");
  s.segment_state = SEGMENT_IDLE;
  const bool has_point = table().has_point();
  if (!has_point) table().next = 1;
  ICNTL.help_context = STRING_HELP;
  if (!has_point) {
    load_menu_file(12, 4, 0, 0, first_title, first_options);
    ask_menu_choice(first_title, first_options);
  } else {
    ask_menu_choice(next_title, next_options);
  }
  if (answered()) ICNTL.help_context = STRING_HELP + HELP_PER_ITEM * CMDSTA.reply;
  if (!has_point) {
    if (!answered()) {
      ENTHDR.adcom_last_entity = 0;
      CMDSTA.step = STEP_LEAVE;
      return;
    }
    const std::int32_t item = CMDSTA.reply;
    if (item != STRING_CROSSHAIR && item != STRING_KEY_IN && item != STRING_CHOOSE_POINTS && item != STRING_CONNECT)
      return;  // the menu again
    table().next = 2;
    s.item = item;
  } else if (back_key()) {
    CMDSTA.step = STEP_DELETE;
    return;
  } else if (!answered()) {
    CMDSTA.step = STEP_STORE;
    return;
  } else {
    s.item = CMDSTA.reply;
  }
  switch (s.item) {
    case STRING_CROSSHAIR: CMDSTA.step = STEP_CONSTRAINED; break;
    case STRING_KEY_IN: CMDSTA.step = STEP_KEY_IN; break;
    case STRING_CHOOSE_POINTS: CMDSTA.step = STEP_PICK; break;
    case STRING_DELTA: CMDSTA.step = STEP_DELTA; break;
    case STRING_POLAR: CMDSTA.step = STEP_POLAR; break;
    case STRING_BEARING: CMDSTA.step = STEP_BEARING; break;
    case STRING_CLW_ARC:
    case STRING_CCLW_ARC: CMDSTA.step = STEP_TANGENT_ARC; break;
    case STRING_CONNECT: CMDSTA.step = STEP_CONNECT; break;
    case STRING_INDICATE_ARC: CMDSTA.step = STEP_INDICATE_ARC; break;
    case STRING_DELETE: CMDSTA.step = STEP_DELETE; break;
    case STRING_CLOSE: CMDSTA.step = STEP_CLOSE; break;
    default: break;  // the menu again
  }
}

void new_string() {
  const std::int32_t from = CMDSTA.previous_link;
  s.saved_link = from == LINK_STRING || from == LINK_STRING_SEGMENT || from < LINK_OPERATIONS_MENU || from > LINK_LAST
                     ? LINK_OPERATIONS_MENU
                     : from;
  start_string_table(table(), CMDSTA.work_depth);
  CMDSTA.redraw_request = -1;
  s.undo_ok = false;
  s.constrained = 0;
  s.stored = false;
  s.segment_state = SEGMENT_IDLE;
  awaiting_pick = false;
  eg01();
  eg02(0);
  CMDSTA.step = STRING_STEP_MENU;
}

}  // namespace

void prompt_string_construction() {
  // The work areas may have served a pick or a message meanwhile.
  if (CMDSTA.step > STEP_START) lay_out_in_work_areas();
  if (CMDSTA.step > STEP_START && CMDSTA.step != STEP_LEAVE && CMDSTA.redraw_request == 0)
    (void)preview_string_segments();
  for (;;) {
    lay_out_in_work_areas();
    switch (CMDSTA.step) {
      case STEP_NEW_STRING: new_string(); break;
      case STRING_STEP_MENU: ask_segment_menu(); break;
      case STEP_CONSTRAINED: ask_constrained(); break;
      case STEP_CROSSHAIR: ask_crosshair(); break;
      case STEP_KEY_IN: ask_key_in(); break;
      case STEP_PICK: pick_point(); break;
      case STEP_DELTA: ask_delta(); break;
      case STEP_POLAR: ask_polar(); break;
      case STEP_BEARING:
      case STEP_BEARING_AGAIN: CMDSTA.step = STEP_BEARING; transfer_to_link(LINK_STRING_SEGMENT);
      case STEP_TANGENT_ARC: transfer_to_link(LINK_STRING_SEGMENT);
      case STEP_CONNECT: echo_from_last_point(ECHO_LINE); transfer_to_link(LINK_STRING_SEGMENT);
      case STEP_INDICATE_ARC:
      case STEP_INDICATE_ARC + 1: echo_from_last_point(ECHO_LINE); transfer_to_link(LINK_STRING_SEGMENT);
      case STEP_CLOSE: ask_close(); break;
      case STEP_CANT_DELETE: cant_delete(); break;
      case STEP_TABLE_FULL:
        show_messages({"Table Full, Must Define"});
        CMDSTA.step = STEP_STORE;
        break;
      case STEP_STORE: store();
      case STEP_LEAVE: leave();
      case STRING_STEP_ADD_POINT:
        // After the connecting line of "Indicate Arc" the arc follows.
        add_point(s.adding, s.segment_state == SEGMENT_ARC_AFTER_LINE ? STEP_INDICATE_ARC : item_step(s.item));
        break;
      case STRING_STEP_ADD_ARC: add_arc(); break;
      case STEP_DELETE: delete_segment(); break;
      default:
        // A new string; the bearing history starts afresh at its next use.
        s.segment_state = SEGMENT_IDLE;
        s.fresh_history = true;
        CMDSTA.step = STEP_NEW_STRING;
        break;
    }
  }
}
