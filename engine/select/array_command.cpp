// The array command (link 13): the type menu, the base entity, the origin,
// then the rectangular or circular definition with its sparse list; the
// new array entity goes to its display pass, which enters the command again.
//
// Sections: rules without shared words; the command's own state; prompts;
// the steps; the rectangular definition; the circular definition; storing.
#include "engine/select/array_command.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/command_prompts.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/select_commands.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/construction_dialogs.h"

// ---- Rules

std::int32_t rect_element_index(std::int32_t column, std::int32_t row, std::int32_t columns) {
  return (row - 1) * columns + column - 1;
}

CircularSpan normalise_circular_angles(float start, float end) {
  // Far-off angles are brought near first, so that the raising loops end.
  if (!std::isfinite(start)) start = 0;
  if (!std::isfinite(end)) end = start + 360;
  if (start < -360) start = std::fmod(start, 360.0f);
  while (start < 0) start += 360;
  if (end < start - 360) end = start - std::fmod(start - end, 360.0f);
  while (end <= start) end += 360;
  return {start, end};
}

std::int32_t circular_count_from_step(float span, float step) {
  if (!(step > 0)) return 0;
  const double n = std::floor(static_cast<double>(span) / step);
  const double count = n + (span >= 360 ? 0 : 1);
  return static_cast<std::int32_t>(std::clamp(count, 0.0, double{std::numeric_limits<std::int32_t>::max()}));
}

float circular_step_from_count(float span, std::int32_t count) {
  if (span >= 359) return count >= 1 ? span / static_cast<float>(count) : span;
  return count >= 2 ? span / static_cast<float>(count - 1) : span;
}

namespace {

std::vector<std::int32_t> with_list(std::vector<std::int32_t> head, const SparseList& list) {
  head.push_back(static_cast<std::int32_t>(list.elements.size()) + 2);
  head.push_back(list.mode);
  head.insert(head.end(), list.elements.begin(), list.elements.end());
  return head;
}

}  // namespace

std::vector<std::int32_t> rect_array_ints(std::int32_t base, std::int32_t columns, std::int32_t rows,
                                          const SparseList& list) {
  return with_list({base, columns, rows}, list);
}

std::vector<std::int32_t> circular_array_ints(std::int32_t base, std::int32_t count, const SparseList& list) {
  return with_list({base, count}, list);
}

namespace {

// ---- The command's own state, kept across the picks and display passes

enum ArrayStep : std::int32_t {
  STEP_TYPE = 1,
  STEP_BASE_PICKED = 3,
  STEP_ORIGIN_MENU = 4,
  STEP_POINT_PICKED = 8,
  STEP_DEFINITION = 9,
};

enum ArrayKind : std::int32_t { RECTANGULAR = 1, CIRCULAR = 2 };

// Where a definition stands; a re-entry at the definition step resumes it.
enum class Definition : std::int8_t { FORM, COUNT_FORM, SPARSE_MENU, SPARSE_ELEMENTS, FINISHED };

struct ArrayWork {
  std::int32_t kind = RECTANGULAR;  // chosen type
  std::int32_t base = 0;  // base entity id
  float origin[3] = {0, 0, 0};  // origin or centre, work-view coordinates
  Definition stage = Definition::FORM;  // sub-step of the definition
  std::int32_t columns = 2, rows = 2;  // rectangular counts
  float column_step = 1, row_step = 1, tilt = 0;  // rectangular spacings and tilt in degrees
  float radius = 1, start = 0, end = 360, step = 90;  // circular, angles in degrees
  std::int32_t count = 4;  // circular element count
  SparseList list;  // sparse elements
  std::int32_t dialog_code = 0;  // dialog mode: the array dialog's answer (origin choice, 4 for a partial array)
};

bool dialog_mode() { return ICNTL.dialog_mode == 1; }

ArrayWork work;

constexpr std::int32_t ENTRY_ERROR_OUT_OF_RANGE = 8;
constexpr std::int32_t ENTRY_ERROR_NOT_POSITIVE = 24;
constexpr std::int32_t ENTRY_ERROR_EDGE_ON = 28;

// ---- Prompts

Prompt36 type_title("Array Type");
OptionList<40> type_options(2, "Rectangular*Circular*");
Prompt36 origin_title("Array Origin");
OptionList<80> origin_options(3, "Crosshair Position*Key In Coordinates*Choose Point*");
Prompt36 rect_sparse_title("Sparse Elements Mode");
OptionList<100> rect_sparse_options(3, "Specify Elements To Add*Specify Elements To Omit*Define Entire Array*");
Prompt36 circular_sparse_title("Sparse Elements Mode");
OptionList<100> circular_sparse_options(3, "Specify Elements To Add*Specify Elements To Omit*Define Entire Array*");

bool answered() { return CMDSTA.key_status < 0; }
bool answered_back() { return CMDSTA.key_status == 0; }

// ---- The end

void end_command() {
  eg01();
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = STEP_TYPE;
  work.stage = Definition::FORM;
  if (ICNTL.dialog_mode == 1) CMDSTA.menu_group = 1;
}

// A refused entry: the message, then the command from its type menu.
[[noreturn]] void refuse(std::int32_t message, std::int32_t step = STEP_TYPE) {
  CMDSTA.step = step;
  work.stage = Definition::FORM;
  go_to_link_with_option(message);
}

// ---- Storing

// Stores the array in the work view with the current attributes and hands
// it to its display pass, which enters the command again at its first step.
[[noreturn]] void store_array(std::int32_t type, const std::vector<std::int32_t>& ints, const float reals[6]) {
  CMDSTA.step = STEP_TYPE;
  work.stage = Definition::FORM;
  const std::int32_t kept_view = VIEWST.current_view;
  VIEWST.current_view = VIEWST.work_view;
  std::int32_t id = 0, status = 0;
  eu11(type, 0, static_cast<std::int32_t>(ints.size()), ints.data(), 6, reals, id, status);
  VIEWST.current_view = kept_view;
  eg01();
  ig08(CLEAR_MESSAGE_LINE);
  eg08(id);
}

[[noreturn]] void create_rect_array() {
  const float reals[6] = {work.origin[0],   work.origin[1], work.origin[2],
                          work.column_step, work.row_step,  work.tilt * CMDSTA.deg_to_rad};
  store_array(TYPE_RECT_ARRAY, rect_array_ints(work.base, work.columns, work.rows, work.list), reals);
}

[[noreturn]] void create_circular_array() {
  const float reals[6] = {work.origin[0],
                          work.origin[1],
                          work.origin[2],
                          work.radius,
                          work.start * CMDSTA.deg_to_rad,
                          work.step * CMDSTA.deg_to_rad};
  store_array(TYPE_CIRC_ARRAY, circular_array_ints(work.base, work.count, work.list), reals);
}

// ---- The sparse list, shared by both definitions

// The "Sparse Elements Mode" menu: false when the definition goes back to
// its form; otherwise `finished` says whether the list is complete.
bool sparse_menu(bool& finished) {
  const bool rect = work.kind == RECTANGULAR;
  work.stage = Definition::SPARSE_MENU;
  PromptRef title = rect ? PromptRef(rect_sparse_title) : PromptRef(circular_sparse_title);
  OptionListRef options = rect ? OptionListRef(rect_sparse_options) : OptionListRef(circular_sparse_options);
  ask_menu_with_file(13, 2, rect ? 1 : 2, 0, title, options);
  if (answered_back()) return false;
  finished = true;
  if (!answered()) return true;
  if (CMDSTA.reply == 1 || CMDSTA.reply == 2) {
    work.list.mode = CMDSTA.reply == 1 ? 0 : 1;
    finished = false;
    work.stage = Definition::SPARSE_ELEMENTS;
  } else {
    // The entire array: every element present.
    work.list = SparseList{};
  }
  return true;
}

// Asks the listed elements one by one. False when the menu is to be shown
// again; true when the list is finished.
bool sparse_elements() {
  const bool rect = work.kind == RECTANGULAR;
  for (;;) {
    if (work.list.full()) return true;
    std::int32_t in[2] = {0, 0}, out[2] = {0, 0};
    key_in_numbered_form(rect ? 73 : 75, FORM_MODE_EDIT, in, nullptr, out, nullptr);
    if (answered_back()) {
      if (!rect) {
        // Back from an element number takes the last one away and shows
        // the menu again, omitting.
        if (!work.list.elements.empty()) work.list.elements.pop_back();
        work.list.mode = 1;
        return false;
      }
      if (work.list.elements.empty()) return false;
      work.list.elements.pop_back();
      continue;
    }
    if (!answered()) return true;
    if (rect) {
      const std::int32_t column = out[0], row = out[1];
      if (column < 1 || column > work.columns || row < 1 || row > work.rows) refuse(ENTRY_ERROR_OUT_OF_RANGE);
      work.list.elements.push_back(rect_element_index(column, row, work.columns));
    } else {
      const std::int32_t number = out[0];
      if (number < 1 || number > work.count) refuse(ENTRY_ERROR_OUT_OF_RANGE);
      work.list.elements.push_back(number);
    }
  }
}

// The sparse list from the menu on (the list starts empty, omitting);
// false when the definition goes back to its last form.
bool define_sparse_list() {
  work.list = SparseList{};
  for (;;) {
    bool finished = false;
    if (!sparse_menu(finished)) return false;
    if (finished || sparse_elements()) return true;
  }
}

// The last steps of a definition: the sparse list, then `create`; back from
// the list the definition stands again at `back_stage`.
void sparse_list_then_create(Definition back_stage, void (*create)()) {
  if (!define_sparse_list()) {
    work.stage = back_stage;
    return;
  }
  work.stage = Definition::FINISHED;
  create();
}

// ---- The rectangular definition

void define_rect_array() {
  for (;;) {
    if (work.stage == Definition::FORM) {
      show_on_message_line("Rectangular Array");
      ig08(CLEAR_QUESTION_LINE);
      std::int32_t ints[2] = {work.columns, work.rows};
      float reals[3] = {work.column_step, work.row_step, work.tilt};
      key_in_numbered_form(72, FORM_MODE_EDIT, ints, reals, ints, reals);
      if (answered_back()) {
        end_command();
        return;
      }
      const std::int64_t elements = std::int64_t{ints[0]} * ints[1];
      if (!(reals[0] > 0) || !(reals[1] > 0) || ints[0] < 1 || ints[1] < 1 ||
          elements > std::numeric_limits<std::int32_t>::max() || !std::isfinite(reals[2]))
        refuse(ENTRY_ERROR_NOT_POSITIVE);
      work.columns = ints[0];
      work.rows = ints[1];
      work.column_step = reals[0];
      work.row_step = reals[1];
      work.tilt = reals[2];
      work.stage = Definition::SPARSE_MENU;
    }
    sparse_list_then_create(Definition::FORM, create_rect_array);
  }
}

// ---- The circular definition

void define_circular_array() {
  for (;;) {
    if (work.stage == Definition::FORM) {
      show_on_message_line("Circular Array");
      ig08(CLEAR_QUESTION_LINE);
      float reals[3] = {work.radius, work.start, work.end};
      key_in_numbered_form(12, FORM_MODE_EDIT, nullptr, reals, nullptr, reals);
      if (answered_back()) {
        end_command();
        return;
      }
      if (!(reals[0] > 0) || !std::isfinite(reals[0])) refuse(ENTRY_ERROR_NOT_POSITIVE);
      work.radius = reals[0];
      const CircularSpan s = normalise_circular_angles(reals[1], reals[2]);
      work.start = s.start;
      work.end = s.end;
      work.count = circular_count_from_step(s.span(), work.step);
      work.stage = Definition::COUNT_FORM;
    }
    if (work.stage == Definition::COUNT_FORM) {
      const float span = work.end - work.start;
      bool back = false;
      for (;;) {
        std::int32_t ints[1] = {work.count};
        float reals[1] = {work.step};
        key_in_numbered_form(74, FORM_MODE_EDIT, ints, reals, ints, reals);
        if (answered_back()) {
          back = true;
          break;
        }
        if (CMDSTA.key_status > 0) break;
        if (!(reals[0] > 0) || !std::isfinite(reals[0]) || ints[0] < 1) refuse(ENTRY_ERROR_NOT_POSITIVE);
        work.step = reals[0];
        work.count = ints[0];
        if (CMDSTA.reply == 1) {
          work.count = circular_count_from_step(span, work.step);
        } else if (CMDSTA.reply >= 2) {
          work.step = circular_step_from_count(span, work.count);
        } else {
          break;
        }
      }
      if (back) {
        work.stage = Definition::FORM;
        continue;
      }
      if (work.count < 1) refuse(ENTRY_ERROR_NOT_POSITIVE);
      work.stage = Definition::SPARSE_MENU;
    }
    sparse_list_then_create(Definition::COUNT_FORM, create_circular_array);
  }
}

// ---- The steps

// The sparse list the partial-array dialog leaves: its count word (1 +
// the entries), the flag and the entries from the CONWRK word `first`
// (numbered from 1 over the head and the integer data). Entries outside the
// array are left out.
void take_partial_list(std::int32_t count_word, std::int32_t first, std::int32_t lowest, std::int32_t highest) {
  const auto word = [](std::int32_t k) {
    return k <= 10 ? CONWRK.head[k - 1] : CONWRK.int_params[std::clamp(k - 11, 0, 4095)];
  };
  const std::int32_t n = std::clamp(word(count_word) - 1, 0, MAX_SPARSE_ELEMENTS);
  work.list = SparseList{};
  work.list.mode = word(count_word + 1) == 0 ? 0 : 1;
  for (std::int32_t k = 0; k < n; ++k) {
    const std::int32_t e = word(first + k);
    if (e >= lowest && e <= highest) work.list.elements.push_back(e);
  }
}

// Dialog mode: the partial-array dialog when the array dialog asked for it,
// else the entire array. False when it was cancelled.
bool dialog_sparse_list() {
  work.list = SparseList{};
  if ((work.dialog_code & 4) == 0) return true;
  if (work.kind == RECTANGULAR) {
    if (run_partial_rectangular_array_dialog(work.columns, work.rows) == 0) return false;
    take_partial_list(9, 11, 0, work.columns * work.rows - 1);
  } else {
    if (run_partial_circular_array_dialog(work.count) == 0) return false;
    take_partial_list(8, 10, 1, work.count);
  }
  return true;
}

void definition() {
  CMDSTA.step = STEP_DEFINITION;
  if (dialog_mode()) {
    if (!dialog_sparse_list()) {
      end_command();
      return;
    }
    work.stage = Definition::FINISHED;
    if (work.kind == RECTANGULAR) create_rect_array();
    create_circular_array();
  }
  if (work.kind == RECTANGULAR)
    define_rect_array();
  else
    define_circular_array();
}

[[noreturn]] void pick_base() {
  show_on_message_line("Select Base Entity For Array");
  eg02(0);
  set_pick_types({TYPE_POINT, TYPE_LINE, TYPE_ARC, TYPE_RECT_ARRAY, TYPE_CIRC_ARRAY, TYPE_GROUP});
  SYSMOD.position_wait = 1;
  CMDSTA.step = STEP_BASE_PICKED;
  ig10(1, 1, 0, 0);
}

// Dialog mode: the array dialog gives the layout and the origin choice;
// false when it was cancelled or its values cannot make an array.
bool define_by_dialog() {
  const bool rect = work.kind == RECTANGULAR;
  show_on_message_line(rect ? "Rectangular Array Definition" : "Circular Array Definition");
  const std::int32_t code = rect ? run_rectangular_array_dialog() : run_circular_array_dialog();
  CMDSTA.gui_item = code;
  work.dialog_code = code;
  if ((code & 3) == 0) return false;
  const float* r = CONREAL.real_params;
  work.origin[0] = r[0];
  work.origin[1] = r[1];
  work.origin[2] = CMDSTA.work_depth;
  if (rect) {
    work.columns = CONWRK.head[6];
    work.rows = CONWRK.head[7];
    work.column_step = r[3];
    work.row_step = r[4];
    work.tilt = r[5];
    const std::int64_t elements = std::int64_t{work.columns} * work.rows;
    return work.columns >= 1 && work.rows >= 1 && elements <= std::numeric_limits<std::int32_t>::max() &&
           work.column_step > 0 && work.row_step > 0 && std::isfinite(work.tilt);
  }
  work.radius = r[3];
  const CircularSpan span = normalise_circular_angles(r[4], r[5]);
  work.start = span.start;
  work.end = span.end;
  work.step = r[6];
  work.count = CONWRK.head[6];
  return work.radius > 0 && std::isfinite(work.radius) && work.step > 0 && work.count >= 1;
}

// The type menu; false when the command ends.
bool choose_type() {
  work.stage = Definition::FORM;
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  ICNTL.help_context = HELP_ARRAY;
  ask_menu_with_file(13, 2, 0, 0, type_title, type_options);
  if (!answered() || (CMDSTA.reply != RECTANGULAR && CMDSTA.reply != CIRCULAR)) return false;
  work = ArrayWork{};
  work.kind = CMDSTA.reply;
  ICNTL.help_context = help_for_answer(HELP_ARRAY, work.kind);
  work.column_step = work.row_step = CMDSTA.units_scale;
  work.radius = CMDSTA.construction_radius;
  return !dialog_mode() || define_by_dialog();
}

// The origin menu and the chosen way of giving the origin; returns when the
// origin is known, false when the command ends.
bool choose_origin() {
  for (;;) {
    CMDSTA.step = STEP_ORIGIN_MENU;
    ig08(CLEAR_MESSAGE_LINE);
    std::int32_t choice = work.dialog_code & 3;
    if (!dialog_mode()) {
      ig02(origin_title, origin_options);
      if (answered_back()) {
        eg07(work.base, 0);
        pick_base();
      }
      if (!answered()) return false;
      choice = CMDSTA.reply;
    } else if (choice == 2) {
      return true;  // keyed in the dialog
    }
    switch (choice) {
      case 2: {
        const float in[2] = {0, 0};
        float out[2] = {0, 0};
        key_in_numbered_form(37, FORM_MODE_EDIT, nullptr, in, nullptr, out);
        if (answered_back()) continue;
        work.origin[0] = out[0];
        work.origin[1] = out[1];
        work.origin[2] = CMDSTA.work_depth;
        return true;
      }
      case 3:
        eg02(0);
        set_pick_types({TYPE_POINT});
        CMDSTA.step = STEP_POINT_PICKED;
        ig10(1, 1, 0, 0);
      default: {
        std::int32_t edge_on = 0;
        work_plane_edge_on(edge_on);
        // Dialog mode has no origin menu to choose another way from.
        if (edge_on != 0) refuse(ENTRY_ERROR_EDGE_ON, dialog_mode() ? STEP_TYPE : STEP_ORIGIN_MENU);
        Prompt36 question("Indicate Start Location");
        wait_key_with_prompt_c(question);
        if (answered_back() && dialog_mode()) return false;
        if (answered_back()) continue;
        if (CMDSTA.key_status > 0) return false;
        map17(CMDSTA.cursor_pixel, work.origin);
        return true;
      }
    }
  }
}

// Back from a pick: the picked id, or 0 after back (`back` set), done or a miss.
std::int32_t picked_id(bool& back) {
  back = answered_back();
  return picked_entity();
}

}  // namespace

void run_array_cmd() {
  bool back = false;
  switch (CMDSTA.step) {
    case STEP_BASE_PICKED: {
      const std::int32_t id = picked_id(back);
      if (back) break;
      if (id == 0) {
        end_command();
        return;
      }
      work.base = id;
      eu02(id);
      ENTHDR.flag_19 = 1;
      eu03(id);
      if (!choose_origin()) {
        end_command();
        return;
      }
      definition();
      return;
    }
    case STEP_ORIGIN_MENU:
      if (!choose_origin()) {
        end_command();
        return;
      }
      definition();
      return;
    case STEP_POINT_PICKED: {
      const std::int32_t id = picked_id(back);
      if (back) {
        if (!choose_origin()) {
          end_command();
          return;
        }
      } else if (id == 0) {
        end_command();
        return;
      } else {
        gm03u(id, work.origin);
      }
      definition();
      return;
    }
    case STEP_DEFINITION: definition(); return;
    default: break;
  }
  if (!choose_type()) {
    end_command();
    return;
  }
  pick_base();
}
