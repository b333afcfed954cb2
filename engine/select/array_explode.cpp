// Array explode (link 14): "Single" copies the base entity to one element
// and takes the element out of the array; "All" copies it to every present
// element and deletes the array.
//
// Sections: rules without shared words; the command's own state; copying the
// base; the steps.
#include "engine/select/array_explode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/construct/construction_pattern.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/entity_scaling.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/array_positions.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/command_prompts.h"
#include "engine/select/display_id_list.h"
#include "engine/select/entity_words.h"
#include "engine/select/group_command.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/select_commands.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

// ---- Rules

ArrayRecord parse_array_record(std::int32_t type, const std::vector<std::int32_t>& ints,
                               const std::vector<float>& reals) {
  ArrayRecord a;
  a.type = type;
  auto word = [&](std::size_t k) { return k < ints.size() ? ints[k] : 0; };
  a.base = word(0);
  const std::size_t g = a.rect() ? 1 : 0;  // the rectangular array has one count word more
  if (a.rect()) {
    a.columns = std::max(word(1), 1);
    a.rows = std::max(word(2), 1);
    a.count = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{a.columns} * a.rows, MAX_ARRAY_WALK));
  } else {
    a.count = std::clamp(word(1), 0, MAX_ARRAY_WALK);
  }
  a.mode = word(g + 3) == 0 ? 0 : 1;
  const std::size_t first = g + 4;
  const std::size_t stored = ints.size() > first ? ints.size() - first : 0;
  const auto length = static_cast<std::size_t>(std::clamp<std::int64_t>(std::int64_t{word(g + 2)} - 2, 0, stored));
  a.listed.assign(ints.begin() + static_cast<std::ptrdiff_t>(std::min(first, ints.size())),
                  ints.begin() + static_cast<std::ptrdiff_t>(std::min(first, ints.size()) + length));
  for (std::size_t k = 0; k < 6 && k < reals.size(); ++k) a.reals[k] = reals[k];
  return a;
}

std::vector<std::int32_t> array_record_ints(const ArrayRecord& a) {
  std::vector<std::int32_t> w = {a.base};
  if (a.rect()) {
    w.push_back(a.columns);
    w.push_back(a.rows);
  } else {
    w.push_back(a.count);
  }
  w.push_back(static_cast<std::int32_t>(a.listed.size()) + 2);
  w.push_back(a.mode);
  w.insert(w.end(), a.listed.begin(), a.listed.end());
  return w;
}

bool array_element_present(const ArrayRecord& a, std::int32_t k) {
  const std::int32_t first = a.rect() ? 0 : 1;
  if (k < first || k >= a.count + first) return false;
  // An empty list names no exception in either mode: the display pass draws
  // every element, so every element is there to explode.
  if (a.listed.empty()) return true;
  const bool listed = std::find(a.listed.begin(), a.listed.end(), k) != a.listed.end();
  return a.mode == 0 ? listed : !listed;
}

namespace {

// The integer part of v held to lo..hi.
std::int32_t clamped_trunc(double v, std::int32_t lo, std::int32_t hi) {
  if (!(v >= lo)) return lo;
  if (v >= hi) return hi;
  return static_cast<std::int32_t>(v);
}

// The angular distance between two angles around the full circle.
double around(double a, double b) {
  constexpr double TWO_PI = 2 * std::numbers::pi;
  double d = std::fmod(std::fabs(a - b), TWO_PI);
  return std::min(d, TWO_PI - d);
}

// How near halfway, in steps, a point counts as halfway between two elements.
constexpr double HALFWAY_SLACK = 1e-5;

std::int32_t nearest_circular_element(const ArrayRecord& a, float x, float y) {
  constexpr double TWO_PI = 2 * std::numbers::pi;
  const double start = a.reals[4], step = a.reals[5];
  if (a.count <= 1 || !(step > 0) || !std::isfinite(step)) return 1;
  const double angle = at2pi(y - a.reals[1], x - a.reals[0]);
  double d = angle - start;
  d = std::fmod(d, TWO_PI);
  if (d < -step / 2) d += TWO_PI;
  if (d >= TWO_PI - step / 2) d -= TWO_PI;
  // Halfway (within rounding) belongs to the following element.
  const std::int32_t j = clamped_trunc(d / step + 1.5 + HALFWAY_SLACK, 1, a.count + 1);
  if (j <= a.count) return j;
  // Beyond the last element: the last or the first, whichever is nearer
  // around the circle; the first when both are as near.
  const double last = start + (a.count - 1) * step;
  return around(angle, last) < around(angle, start) ? a.count : 1;
}

}  // namespace

FoundElement find_array_element(const ArrayRecord& a, float x, float y) {
  FoundElement f;
  const float* w = a.reals;
  if (a.rect()) {
    const double t = w[5], dx = w[3], dy = w[4];
    const double u = static_cast<double>(x) - w[0], v = static_cast<double>(y) - w[1];
    const double along = u * std::cos(t) + v * std::sin(t), across = v * std::cos(t) - u * std::sin(t);
    const std::int32_t c = dx > 0 ? clamped_trunc((along + dx / 2) / dx + 1, 1, a.columns) : 1;
    const std::int32_t r = dy > 0 ? clamped_trunc((across + dy / 2) / dy + 1, 1, a.rows) : 1;
    const std::int32_t k = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{r - 1} * a.columns + c - 1, std::numeric_limits<std::int32_t>::max()));
    if (!array_element_present(a, k)) return f;
    float p[3];
    array_element_offset(k, a.columns, w[3], w[4], std::sin(w[5]), std::cos(w[5]), w, p);
    f = {k, p[0], p[1]};
    return f;
  }
  const std::int32_t j = nearest_circular_element(a, x, y);
  if (!array_element_present(a, j)) return f;
  float p[3];
  circular_element_position(j, w[4], w[5], w[3], w, p);
  f = {j, p[0], p[1]};
  return f;
}

ElementRemoval take_out_element(ArrayRecord& a, std::int32_t k) {
  ElementRemoval r;
  if (!array_element_present(a, k)) return r;
  if (a.mode == 0 && !a.listed.empty()) {
    if (a.listed.size() <= 1) {
      r.gone = true;
      return r;
    }
    a.listed.erase(std::find(a.listed.begin(), a.listed.end(), k));
    r.changed = true;
    return r;
  }
  a.mode = 1;
  a.listed.push_back(k);
  if (static_cast<std::int64_t>(a.listed.size()) >= a.count) {
    r.gone = true;
    return r;
  }
  // A list longer than the data words can hold names the present elements
  // instead, when they are few enough; otherwise the element stays.
  const std::int32_t room = MAX_INT_WORDS - (a.rect() ? 5 : 4);
  if (static_cast<std::int32_t>(a.listed.size()) > room) {
    std::vector<std::int32_t> present;
    const std::int32_t first = a.rect() ? 0 : 1;
    for (std::int32_t e = first; e < a.count + first && static_cast<std::int32_t>(present.size()) <= room; ++e)
      if (std::find(a.listed.begin(), a.listed.end(), e) == a.listed.end()) present.push_back(e);
    if (static_cast<std::int32_t>(present.size()) > room) {
      a.listed.pop_back();
      return r;
    }
    a.mode = 0;
    a.listed = std::move(present);
  }
  r.changed = true;
  return r;
}

std::vector<std::uint8_t> array_element_flags(const ArrayRecord& a) {
  std::vector<std::uint8_t> flags(static_cast<std::size_t>(std::max(a.count, 0)));
  const std::int32_t first = a.rect() ? 0 : 1;
  for (std::size_t e = 0; e < flags.size(); ++e)
    flags[e] = array_element_present(a, static_cast<std::int32_t>(e) + first) ? 1 : 0;
  return flags;
}

NextElement next_array_element_position(std::int32_t& counter, const std::vector<std::uint8_t>& flags,
                                        const ArrayRecord& a) {
  NextElement n;
  ++counter;
  const auto count = static_cast<std::int32_t>(flags.size());
  n.last = counter >= count;
  if (counter < 1 || counter > count) return n;
  n.copy = flags[static_cast<std::size_t>(counter - 1)] != 0;
  if (!n.copy) return n;
  const float* w = a.reals;
  float p[3];
  if (a.rect())
    array_element_offset(counter - 1, a.columns, w[3], w[4], std::sin(w[5]), std::cos(w[5]), w, p);
  else
    circular_element_position(counter, w[4], w[5], w[3], w, p);
  n.x = p[0];
  n.y = p[1];
  return n;
}

namespace {

// ---- The command's own state, kept across the picks and display passes

enum ExplodeStep : std::int32_t {
  STEP_PICK = 1,
  STEP_PICKED = 2,
  STEP_SINGLE = 3,
  STEP_SINGLE_AGAIN = 4,
  STEP_MENU = 5,
  STEP_ERASED = 6,
  STEP_ELEMENTS = 7,
  STEP_DELETE = 8,
};

// The user's current attributes while the copies take the array's.
struct Attributes {
  std::int32_t line_font, pen, colour, level, weight;
};

struct ExplodeWork {
  std::int32_t array = 0;  // the array id
  std::int32_t base = 0;  // its base entity
  float origin_z = 0;  // its origin z (real word 2)
  ArrayRecord record;  // its words
  std::vector<std::uint8_t> flags;  // "All": the element-flag table
  std::int32_t counter = 0;  // "All": elements walked
  bool attributes_kept = false;  // `kept` holds the user's attributes
  Attributes kept{};  // the user's attributes
};

ExplodeWork work;

constexpr std::int32_t ENTRY_ERROR_EDGE_ON = 28;
constexpr std::int32_t MARKER_SELECTED = 1;
constexpr std::int32_t MOST_GROUP_COPIES = DISPLAY_ID_LIST_SIZE;
// A nested group is walked while at most this many lists are open.
constexpr std::size_t MOST_OPEN_GROUPS = 8;

Prompt36 mode_title("Element Select Mode");
OptionList<20> mode_options(2, "Single*All*");

// The user's attributes are kept and the array's made current.
void take_array_attributes() {
  if (!work.attributes_kept) {
    work.kept = {CMDSTA.line_font, ADCOM.current_pen, SYSMOD.colour, ADCOM.current_level, SYSMOD.weight};
    work.attributes_kept = true;
  }
  eu02(work.array);
  CMDSTA.line_font = ENTHDR.field_26_31;
  ADCOM.current_pen = ENTHDR.pen;
  SYSMOD.colour = ENTHDR.colour;
  ADCOM.current_level = ENTHDR.level;
  SYSMOD.weight = ENTHDR.weight;
}

void restore_attributes() {
  if (!work.attributes_kept) return;
  CMDSTA.line_font = work.kept.line_font;
  ADCOM.current_pen = work.kept.pen;
  SYSMOD.colour = work.kept.colour;
  ADCOM.current_level = work.kept.level;
  SYSMOD.weight = work.kept.weight;
  work.attributes_kept = false;
}

void end_command() {
  restore_attributes();
  CMDSTA.step = STEP_PICK;
  SYSMOD.highlight_mode = 0;
  CMDSTA.list_redraw = 0;
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  work = ExplodeWork{};
}

// Reads the array in hand; false when it is gone.
bool read_array() {
  if (!is_live_entity(work.array)) return false;
  eu04(work.array);
  if (ENTHDR.entity_type != TYPE_RECT_ARRAY && ENTHDR.entity_type != TYPE_CIRC_ARRAY) return false;
  work.record = parse_array_record(ENTHDR.entity_type, current_entity_ints(), current_entity_reals());
  work.base = work.record.base;
  work.origin_z = work.record.reals[2];
  return true;
}

// ---- Copying the base

// The reference point of `id` in work-view coordinates, false when the
// entity is not copied. Writes ENTHDR (eu04).
bool reference_point(std::int32_t id, float p[3]) {
  if (!is_live_entity(id)) return false;
  eu04(id);
  const auto r = [](std::int32_t k) { return entity_real(k); };
  switch (ENTHDR.entity_type) {
    case TYPE_POINT: {
      const float model[3] = {r(0), r(1), r(2)};
      map16(model, p);
      return true;
    }
    case TYPE_LINE: {
      const float model[3] = {r(2), r(3), r(4)};
      map16(model, p);
      return true;
    }
    case TYPE_ARC: p[0] = r(2), p[1] = r(3), p[2] = r(4); return true;
    case TYPE_CONIC: p[0] = r(7), p[1] = r(8), p[2] = r(2); return true;
    case TYPE_2D_STRING: p[0] = r(1), p[1] = r(2), p[2] = r(0); return true;
    case TYPE_RECT_ARRAY:
    case TYPE_CIRC_ARRAY: p[0] = r(0), p[1] = r(1), p[2] = r(2); return true;
    default: return false;
  }
}

// The members of a group, nested groups walked after it (each once per
// path, as deep as a group count allows); `leaves` gets the ones that are
// not groups.
void walk_group(std::int32_t group, std::vector<std::int32_t>& leaves) {
  eu04(group);
  walk_nested_lists(
      current_member_ids(), MOST_OPEN_GROUPS,
      [&](std::int32_t m) {
        if (!is_live_entity(m)) return std::vector<std::int32_t>{};
        eu04(m);
        if (ENTHDR.entity_type == TYPE_GROUP) return current_member_ids();
        leaves.push_back(m);
        return std::vector<std::int32_t>{};
      },
      [&] { return static_cast<std::int32_t>(leaves.size()) < MOST_GROUP_COPIES; });
}

// A copy of `id` moved by d, in the entity's own view; its id (0 none).
std::int32_t moved_copy(std::int32_t id, const float d[3]) {
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type, subtype = ENTHDR.subtype;
  const std::int32_t kept_view = VIEWST.current_view;
  VIEWST.current_view = ENTHDR.view;
  std::vector<std::int32_t> ints(ENTITY_INT_BUFFER, 0);
  std::vector<float> reals(ENTITY_REAL_BUFFER, 0.0f);
  std::int32_t counts[2] = {0, 0};
  scale_translate_entity_data(id, d, 1.0f, counts, ints.data(), reals.data());
  std::int32_t made = 0, status = 0;
  eu11(type, subtype, std::clamp(counts[0], 0, ENTITY_INT_BUFFER), ints.data(),
       std::clamp(counts[1], 0, ENTITY_REAL_BUFFER), reals.data(), made, status);
  VIEWST.current_view = kept_view;
  return made;
}

// copy_base_to_element: a copy of the base (or of a base group's members)
// with its reference point on `target`, handed to its display pass, which
// enters the command again at its step. Returns only when nothing is copied.
void copy_base_to_element(std::int32_t base, const float target[3]) {
  if (!is_live_entity(base)) return;
  eu04(base);
  const bool group = ENTHDR.entity_type == TYPE_GROUP;
  std::vector<std::int32_t> members;
  float p[3] = {0, 0, 0};
  if (group) {
    walk_group(base, members);
    bool found = false;
    for (const std::int32_t m : members) {
      eu02(m);
      const std::int32_t t = ENTHDR.entity_type;
      if ((t < 5 || t == TYPE_RECT_ARRAY || t == TYPE_CIRC_ARRAY) && reference_point(m, p)) {
        found = true;
        break;
      }
    }
    if (!found) return;
  } else if (!reference_point(base, p)) {
    return;
  }
  const float d[3] = {target[0] - p[0], target[1] - p[1], target[2] - p[2]};
  if (!group) {
    eg08(moved_copy(base, d));
  }
  std::int32_t n = 0;
  for (const std::int32_t m : members) {
    const std::int32_t made = moved_copy(m, d);
    if (made > 0 && n < DISPLAY_ID_LIST_SIZE) display_id_list[n++] = made;
  }
  if (n == 0) return;
  eg08(-n);
}

// ---- The steps

[[noreturn]] void pick_array() {
  CMDSTA.step = STEP_PICKED;
  show_on_message_line("Array Explode");
  eg02(0);
  set_pick_types({TYPE_RECT_ARRAY, TYPE_CIRC_ARRAY});
  CMDSTA.option_word = 372;
  SYSMOD.position_wait = 1;
  ig10(1, 1, 0, 0);
}

// Deletes the array in hand and starts again with the next one.
[[noreturn]] void delete_array_and_go_on() {
  eg07(work.array, 0);
  eu15(work.array);
  restore_attributes();
  work = ExplodeWork{};
  pick_array();
}

// Takes element k out of the array in hand; false when the array is gone.
bool remove_array_element(std::int32_t k) {
  const ElementRemoval r = take_out_element(work.record, k);
  if (r.gone) {
    eg07(work.array, 0);
    eu15(work.array);
    CMDSTA.step = STEP_PICK;
    return false;
  }
  if (r.changed) {
    const std::vector<std::int32_t> ints = array_record_ints(work.record);
    eu04(work.array);
    const std::vector<float> reals = current_entity_reals();
    std::int32_t status = 0;
    eu11a(work.array, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
          reals.data(), status);
  }
  return true;
}

// "Single": one element after another; returns when the command ends.
void explode_single() {
  for (;;) {
    CMDSTA.step = STEP_SINGLE;
    CMDSTA.option_word = 373;
    restore_attributes();
    if (!read_array()) pick_array();
    const std::int32_t array_view = ENTHDR.view;
    const std::int32_t kept_work_view = VIEWST.work_view;
    VIEWST.work_view = array_view;
    std::int32_t edge_on = 0;
    work_plane_edge_on(edge_on);
    VIEWST.work_view = kept_work_view;
    if (edge_on != 0) {
      CMDSTA.step = STEP_PICK;
      go_to_link_with_option(ENTRY_ERROR_EDGE_ON);
    }
    Prompt36 question("Indicate Element");
    ig07(question);
    if (CMDSTA.key_status == 0) {
      CMDSTA.step = STEP_MENU;
      return;
    }
    if (CMDSTA.key_status > 0) {
      eg07(work.array, 0);
      end_command();
      return;
    }
    float at[3];
    VIEWST.work_view = array_view;
    map17(CMDSTA.cursor_pixel, at);
    VIEWST.work_view = kept_work_view;
    const FoundElement found = find_array_element(work.record, at[0], at[1]);
    if (found.k < 0) {
      CMDSTA.step = STEP_SINGLE_AGAIN;
      Prompt36 message("No Element Displayed In That Area");
      ig01(QUESTION_AREA, message);
      continue;
    }
    const std::int32_t base = work.base;
    const float target[3] = {found.x, found.y, work.origin_z};
    take_array_attributes();
    if (remove_array_element(found.k)) {
      eg07(work.array, 1);
      eu02(work.array);
      if (ATTMOD.highlight_mode == 1) {
        gru12a(work.array, 1);
      } else {
        const std::int32_t pixel[2] = {ENTHDR.field_w4_a, ENTHDR.field_w4_b};
        draw_cursor_marker(pixel, MARKER_SELECTED);
      }
    }
    copy_base_to_element(base, target);
    restore_attributes();
    if (CMDSTA.step == STEP_PICK) pick_array();
  }
}

// "All": the array is erased, the copies made one by one, then the array
// deleted.
[[noreturn]] void explode_all() {
  eg07(work.array, 0);
  take_array_attributes();
  if (!read_array()) delete_array_and_go_on();
  work.flags = array_element_flags(work.record);
  erase_image_then(work.array, STEP_ERASED);
}

[[noreturn]] void copy_elements() {
  CMDSTA.step = STEP_ELEMENTS;
  for (;;) {
    if (work.counter >= static_cast<std::int32_t>(work.flags.size())) delete_array_and_go_on();
    const NextElement e = next_array_element_position(work.counter, work.flags, work.record);
    if (e.last) CMDSTA.step = STEP_DELETE;
    if (e.copy) {
      const float target[3] = {e.x, e.y, work.origin_z};
      copy_base_to_element(work.base, target);
    }
    if (e.last) delete_array_and_go_on();
  }
}

// The Single/All menu; returns when the command ends.
void explode_menu() {
  for (;;) {
    CMDSTA.step = STEP_MENU;
    load_menu_file(13, 9, 0, 0, mode_title, mode_options);
    ask_menu_choice(mode_title, mode_options);
    if (CMDSTA.key_status == 0) {
      eg07(work.array, 0);
      pick_array();
    }
    if (CMDSTA.key_status > 0) return end_command();
    if (CMDSTA.reply == 2) explode_all();
    explode_single();
    if (CMDSTA.step != STEP_MENU) return;
  }
}

}  // namespace

void run_array_explode_cmd() {
  ICNTL.help_context = HELP_ARRAY_EXPLODE;
  switch (CMDSTA.step) {
    case STEP_PICKED:
      if (picked_entity() == 0) return end_command();
      work = ExplodeWork{};
      work.array = picked_entity();
      if (!read_array()) return end_command();
      return explode_menu();
    case STEP_MENU: return explode_menu();
    case STEP_SINGLE:
    case STEP_SINGLE_AGAIN:
      restore_attributes();
      explode_single();
      if (CMDSTA.step == STEP_MENU) explode_menu();
      return;
    case STEP_ERASED:
      SYSMOD.highlight_mode = 0;
      CMDSTA.list_redraw = 0;
      work.counter = 0;
      copy_elements();
    case STEP_ELEMENTS: copy_elements();
    case STEP_DELETE: delete_array_and_go_on();
    default: restore_attributes(); pick_array();
  }
}
