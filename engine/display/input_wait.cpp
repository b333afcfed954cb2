// The input wait gru03: one answer from the keys, with the keys that work in
// every wait (back and done, the group control keys, repaint, zoom, grid,
// undo, help, the modals, the yes/no and filter letters) applied on the way.
//
// Sections: key table decisions; what the keys do; gru03.
#include "engine/display/input_wait.h"

#include <algorithm>

#include "engine/construct/block_conwrk.h"
#include "engine/display/graphics_area.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/drawing_management.h"
#include "engine/modals/modal_commands.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/block_shrwrk.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/edit_journal.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_repaint.h"
#include "engine/window/device_palette.h"
#include "engine/window/prompt_window.h"
#include "engine/window/wait_bridge.h"
#include "engine/window/window_services.h"

std::int32_t last_wait_key = 0;

namespace {

// Keys of the table.
enum : std::int32_t {
  KEY_CTRL_A = 1,
  KEY_CTRL_D = 4,
  KEY_CTRL_F = 6,
  KEY_CTRL_G = 7,
  KEY_TAB = 9,
  KEY_CTRL_J = 10,
  KEY_CTRL_L = 12,
  KEY_RETURN = 13,
  KEY_CTRL_N = 14,
  KEY_CTRL_O = 15,
  KEY_CTRL_P = 16,
  KEY_CTRL_Q = 17,
  KEY_CTRL_R = 18,
  KEY_CTRL_S = 19,
  KEY_CTRL_T = 20,
  KEY_CTRL_U = 21,
  KEY_CTRL_X = 24,
  KEY_CTRL_Y = 25,
  KEY_CTRL_Z = 26,
  KEY_ESCAPE = 27,
  KEY_CTRL_CLOSE_BRACKET = 29,
  KEY_CTRL_UNDERSCORE = 31,
  KEY_OPERATIONS = 150,
  DONE_KEY_LEFT = 92,  // what a done key leaves in last_wait_key
};

// Links the wait leaves for.
constexpr std::int32_t LINK_DELETE_GROUP = 3;  // Ctrl-D: the delete menu
constexpr std::int32_t LINK_ZOOM = 9;  // the zoom command
constexpr std::int32_t LINK_ABANDON_UNDO = 144;  // Ctrl-Y
constexpr std::int32_t LINK_SHADING = 81;  // display control (shading)
constexpr std::int32_t LINK_POINT_ON_CURVE = 48;  // implicit points (Tab)
constexpr std::int32_t LINK_SELECTION = 6;  // entity selection

bool is_letter(std::int32_t key, char upper) { return key == upper || key == upper + ('a' - 'A'); }

}  // namespace

// ---- Key table decisions ----

WaitDecision classify_wait_key(std::int32_t key, const WaitContext& c, bool after_position) {
  using A = WaitAction;
  const WaitDecision character{A::CHARACTER, 0};
  if (c.repeat_mode == 3) return character;
  const bool hot_keys = (c.flags & WAIT_HOT_KEYS_OFF) == 0;
  const bool armed = hot_keys && c.link != 0;
  // The repaint and undo keys are refused while text is keyed in or a
  // redraw is being counted.
  const bool may_redraw = c.text_entry_active != 1 && c.redraw_request <= 0;
  const bool zoom_allowed = c.link != 0 && c.redraw_request <= 0;
  const bool zoom_after_9 = c.link == 5 && c.previous_link == LINK_ZOOM;

  if (!after_position) {
    if (key == '[') return {A::BACK, 2};
    if (key == ']' || (key == KEY_RETURN && c.flags != WAIT_TEXT_KEY_IN)) return {A::DONE, 1};
    if (key == KEY_CTRL_G) return armed ? WaitDecision{A::GRID, 0} : character;
    if (key == '?') return {A::HELP, 0};
    if (key == KEY_CTRL_UNDERSCORE) return hot_keys ? WaitDecision{A::HELP, 0} : character;
    if (key == KEY_CTRL_O) return {A::SYSTEM_MODALS, 0};
    if (key == KEY_CTRL_J) return {A::DRAFTING_MODALS, 0};
    const bool ctrl_y_passes =
        key == KEY_CTRL_Y && !(c.link != 0 && c.link != LINK_ABANDON_UNDO && c.previous_link != LINK_ABANDON_UNDO);
    if (key == KEY_CTRL_Y && !ctrl_y_passes) return {A::LINK, LINK_ABANDON_UNDO};
    if (key == KEY_OPERATIONS) return {A::LINK, LINK_OPERATIONS_MENU};
    if (key == KEY_CTRL_R || is_letter(key, 'R')) {
      if (!armed) return character;
      if (!may_redraw) return {A::REFUSE, 0};
      return {key == KEY_CTRL_R ? A::TOP_MENU : A::REPAINT, 0};
    }
    if (key == KEY_CTRL_U || is_letter(key, 'U')) {
      if (!armed) return character;
      if (c.selection_count > 0 || !may_redraw) return {A::REFUSE, 0};
      return {A::UNDO_REDO, key == KEY_CTRL_U ? LINK_REDO : LINK_UNDO};
    }
    // At a pick (flag 4 alone) Escape is the back key, as it is wherever a
    // character answers: the pick loop takes any key it is handed for a
    // pick at the cursor.
    if (key == KEY_ESCAPE && c.flags == WAIT_POSITION) return {A::BACK, 2};
    if ((c.flags & WAIT_POSITION) != 0) return {A::POSITION, 0};
  }

  if (is_letter(key, 'Y')) return {A::YES_NO, 1};
  if (is_letter(key, 'N')) return {A::YES_NO, 2};
  if (is_letter(key, 'D')) {
    if (!hot_keys || c.link == 8 || c.link == 9 || c.link == 10 || zoom_after_9 || !zoom_allowed) return character;
    return {A::ZOOM, 2};
  }
  if (key == KEY_CTRL_X || key == KEY_CTRL_Q || key == KEY_CTRL_N || key == KEY_CTRL_Z || is_letter(key, 'Z')) {
    const bool link_allows = c.link != 9 && c.link != 10 && c.link != 11 && c.link != LINK_SHADING && !zoom_after_9;
    if (!(hot_keys || key == KEY_CTRL_Z) || !link_allows || !zoom_allowed) return character;
    return {A::ZOOM, 1};
  }
  if (is_letter(key, 'M')) {
    if (!hot_keys || (c.display_mode == 9 && c.menu_list == 1)) return character;
    return {A::LIST_SWITCH, 0};
  }
  std::int32_t group = 0;
  if (is_letter(key, 'F')) group = hot_keys ? 1 : 0;
  if (key == KEY_CTRL_F) group = 1;
  if (key == KEY_CTRL_P) group = 12;
  if (key == KEY_CTRL_L) group = 13;
  if (key == KEY_CTRL_A) group = 14;
  if (key == KEY_CTRL_S) group = 2;
  if (key == KEY_CTRL_T) group = 28;
  if (group != 0) return c.link != 0 ? WaitDecision{A::MENU_GROUP, group} : character;
  if (key == KEY_CTRL_D) return c.link != 0 ? WaitDecision{A::CTRL_D, LINK_DELETE_GROUP} : WaitDecision{A::REFUSE, 0};
  return character;
}

FilterLetter filter_letter_types(std::int32_t key) {
  if (is_letter(key, 'P')) return {0, 0x2};
  if (is_letter(key, 'L')) return {0, 0x4};
  if (is_letter(key, 'A')) return {0, 0x8};
  if (is_letter(key, 'S')) return {0, 0x20};
  if (is_letter(key, 'O')) return {0, 0x7D0};
  if (is_letter(key, 'T')) return {2, 0xF3F};
  return {0, 0};
}

std::int32_t character_answer(std::int32_t key) {
  switch (key) {
    case KEY_CTRL_UNDERSCORE: return '?';
    case KEY_CTRL_CLOSE_BRACKET: return ']';
    case KEY_ESCAPE: return '[';
    default: return key;
  }
}

// ---- What the keys do ----

namespace {

// The six mask words of the selection, as they were when the first filter
// letter of a selection was taken.
std::int32_t saved_type_mask[6] = {};

bool in_line_layout() { return CMDSTA.display_mode >= 7 && CMDSTA.display_mode <= 9; }
bool in_mode_0_or_6() { return CMDSTA.display_mode == 0 || CMDSTA.display_mode == 6; }

WaitContext current_context() {
  return {CMDSTA.input_mask,    CMDSTA.link,           CMDSTA.previous_link,         CMDSTA.repeat_mode,
          CMDSTA.display_mode,  CMDSTA.menu_list_mode, ENTHDR.adcom_selection_count, CMDSTA.text_entry_active,
          CMDSTA.redraw_request};
}

// Repaints the views; does not come back unless the repaint is held off.
void repaint_views() {
  if (CMDSTA.display_mode == 9) repntd();
  repnt();
}

// Clears the prompt areas by SYSMOD.menu_state (abandon and timed save).
void clear_prompt_areas_by_menu_state() {
  const bool list_area = CMDSTA.menu_list_mode != 0 && in_mode_0_or_6();
  if (SYSMOD.menu_state == 0) {
    ig08(CLEAR_QUESTION_COLUMN);
  } else if (SYSMOD.menu_state == 2) {
    SYSMOD.menu_state = 0;
    if (list_area) ig08(CLEAR_QUESTION_LINE);
  } else {
    const std::int32_t top = prompt_layout().top_y;
    prompt_layout().top_y = SYSMOD.menu_top;
    ig08(CLEAR_QUESTION_COLUMN);
    prompt_layout().top_y = top;
    if (SYSMOD.menu_state == 1 && list_area) ig08(CLEAR_QUESTION_LINE);
    SYSMOD.menu_state = 0;
  }
}

// Leaves the running command for `link`.
[[noreturn]] void abandon_command(std::int32_t link, std::int32_t key) {
  // A key-in left here is closed, its mark taken away before the areas are
  // cleared (the mark is inverted back, so it must still be on the screen).
  close_keyin_left_by_transfer();
  clear_prompt_areas_by_menu_state();
  CMDSTA.input_mask = 0;
  CMDSTA.wait_word = 0;
  if (link != LINK_ZOOM && key != KEY_CTRL_D) {
    SYSMOD.menu_mode = 0;
    CMDSTA.pick_style = 0;
    CMDSTA.pick_echo = 0;
    CMDSTA.input_kind = 0;
    SYSMOD.echo_flag = 0;
    CMDSTA.implicit_made = 0;
  }
  ICNTL.entry_flag = 1;
  std::fill(std::begin(ICNTL.abandon_words), std::end(ICNTL.abandon_words), 0);
  SYSMOD.transient_word = 0;
  drag_capture = 0;
  CMDSTA.drafting_code = 0;
  ICNTL.redraw_word = 0;
  if (link != LINK_ZOOM && link != LINK_UNDO && link != LINK_REDO) CMDSTA.previous_link = LINK_OPERATIONS_MENU;
  // The command is left: a command that keeps its own step word (the zoom
  // and view commands) starts afresh the next time, also when it was the
  // one left by a control key.
  SHRWRK.substep = 1;
  // The zoom comes back to the command it interrupts, which then goes on
  // at its own step.
  if (link == LINK_ZOOM && CMDSTA.link != LINK_ZOOM) CMDSTA.view_return_link = CMDSTA.link;
  transfer_to_link(link);
}

// Ctrl-G: the grid on or off, then a repaint.
void toggle_grid() {
  SYSMOD.grid_on = 1 - SYSMOD.grid_on;
  SYSMOD.drawing_modified = 1;
  if (SYSMOD.grid_on == 1 && SYSMOD.menu_mode == 0) redraw_drag_echo();
  SYSMOD.screen_changed = 1;
  SYSMOD.repaint_pending = 0;
  // The grid of kind 3 in dialog mode shows on the exchanged background.
  constexpr std::int32_t modal_palette_word = 0;
  if (SYSMOD.grid_display == 3 && ICNTL.dialog_mode == 1 && modal_palette_word == 0) {
    std::int32_t colours[ENGINE_COLOURS];
    read_palette_colours(colours);
    std::swap(colours[0], colours[1]);
    load_palette_colours(colours);
  }
  repaint_views();
}

// Ctrl-J: the drafting modals, then the running drafting command again.
void run_drafting_modals() {
  ICNTL.modal_from_wait = 1;
  const std::int32_t before = CMDSTA.drafting_modal_word;
  set_drafting_modals();
  const std::int32_t link = CMDSTA.link, code = CMDSTA.drafting_code;
  const bool after = (link == 4 || link == 5);
  const std::int32_t prev = CMDSTA.previous_link;
  std::int32_t restart = 0;
  if ((link == 92 && (code == 34 || code == 38)) || (after && prev == 92 && (code == 34 || code == 38))) {
    restart = 92;
  } else if ((link == 91 && (code == 33 || code == 35 || code == 37)) ||
             (after && prev == 91 && (code == 33 || code == 34 || code == 37))) {
    restart = 91;
  } else if (link == 103 || (after && prev == 103)) {
    restart = 103;
  }
  if (restart == 0) return;
  repntm();
  if (CMDSTA.drafting_modal_word != before) CONWRK.modals_changed = 1;
  transfer_to_link(restart);
}

// The group control keys: the operations menu shows `group`.
[[noreturn]] void choose_menu_group(std::int32_t group, std::int32_t key) {
  CMDSTA.menu_group = group;
  if (key == KEY_CTRL_T) {
    CMDSTA.sub_item = 1;
    CMDSTA.drafting_kind = 1;
  }
  if (CMDSTA.link == LINK_SHADING && CMDSTA.sub_item != 17 && CMDSTA.sub_item != 18) {
    free_shade_buffers();
    if (ICNTL.dialog_mode == 1) {
      leave_shading_mode();
    } else {
      repntm();
    }
    gru8b(1);
    repaint_views_step();
  }
  ICNTL.group_word = 0;
  eg01();
  if (ICNTL.dialog_mode == 1 && ICNTL.attribute_keys == 1) restore_command_keys();
  ig08(CLEAR_MESSAGE_LINE);
  reset_words_of_left_command();
  abandon_command(LINK_OPERATIONS_MENU, key);
}

enum class PositionOutcome { ANSWERED, REFUSED, PASSED };

bool points_allowed() { return (CMDSTA.type_mask[0] & 0x2) != 0; }

// The position answers of a wait with flag 4.
PositionOutcome position_answer(std::int32_t key, const std::int32_t (&position)[2]) {
  CMDSTA.cursor_pixel[0] = position[0];
  CMDSTA.cursor_pixel[1] = position[1];
  // The pick keys answer every position wait: a wait for a position that a
  // click could not end would never end on the pointer.
  if (is_letter(key, 'C') || key == KEY_CTRL_CLOSE_BRACKET) return PositionOutcome::ANSWERED;
  if (is_letter(key, 'G') && SYSMOD.grid_on == 1 && SYSMOD.grid_state != 4) return PositionOutcome::ANSWERED;
  if (CMDSTA.link != LINK_SELECTION) {
    if (is_letter(key, 'I') || is_letter(key, 'X')) {
      if (!points_allowed()) return PositionOutcome::REFUSED;
      CMDSTA.type_mask[0] = 2;
      CMDSTA.type_mask[1] = CMDSTA.type_mask[2] = CMDSTA.type_mask[3] = 0;
      CMDSTA.class_mask[0] = CMDSTA.class_mask[1] = 0;
      ICNTL.selection_mode = 1;
      return PositionOutcome::ANSWERED;
    }
    if (key == KEY_TAB && points_allowed() && CMDSTA.link != LINK_POINT_ON_CURVE &&
        CMDSTA.previous_link != LINK_POINT_ON_CURVE)
      return PositionOutcome::ANSWERED;
  }
  const FilterLetter f = filter_letter_types(key);
  if (f.bits == 0) return PositionOutcome::PASSED;
  std::int32_t* const mask[6] = {&CMDSTA.type_mask[0], &CMDSTA.type_mask[1],  &CMDSTA.type_mask[2],
                                 &CMDSTA.type_mask[3], &CMDSTA.class_mask[0], &CMDSTA.class_mask[1]};
  if (CMDSTA.link == LINK_SELECTION && ICNTL.selection_mode == 1) {
    // A further filter letter of the same selection widens the mask again.
    const std::int32_t types = saved_type_mask[f.word] & f.bits;
    if (types == 0) return PositionOutcome::PASSED;
    *mask[f.word] |= types;
    return PositionOutcome::ANSWERED;
  }
  for (int k = 0; k < 6; ++k) saved_type_mask[k] = *mask[k];
  const std::int32_t types = *mask[f.word] & f.bits;
  if (types == 0) return PositionOutcome::REFUSED;
  for (int k = 0; k < 6; ++k) *mask[k] = 0;
  *mask[f.word] = types;
  ICNTL.selection_mode = 1;
  return PositionOutcome::ANSWERED;
}

// The bell rule for a refused key.
void refuse_key(std::int32_t key, std::int32_t& loop_counter) {
  const bool position_wait = (CMDSTA.input_mask & WAIT_POSITION) != 0;
  if (!in_mode_0_or_6() && position_wait && key == ' ') return;
  if (CMDSTA.position_mode == 1 && loop_counter < 2) return;
  bell();
  loop_counter = 0;
}

enum class Cycle { WAIT_AGAIN, RETURN };

// One key of the wait. May leave for another link instead of returning.
Cycle take_key(std::int32_t key, const std::int32_t (&position)[2], std::int32_t& loop_counter,
               std::int32_t& answer_kind, std::int32_t& answer) {
  using A = WaitAction;
  const WaitContext c = current_context();
  WaitDecision d = classify_wait_key(key, c);
  for (;;) {
    switch (d.action) {
      case A::BACK:
        CMDSTA.key_status = 0;
        answer = 2;
        return Cycle::RETURN;
      case A::DONE:
        CMDSTA.key_status = 1;
        answer = 1;
        last_wait_key = DONE_KEY_LEFT;
        return Cycle::RETURN;
      case A::GRID: toggle_grid(); return Cycle::WAIT_AGAIN;
      case A::HELP: launch_help_viewer(); return Cycle::WAIT_AGAIN;
      case A::SYSTEM_MODALS:
        ICNTL.modal_from_wait = 1;
        set_system_modals();
        return Cycle::WAIT_AGAIN;
      case A::DRAFTING_MODALS: run_drafting_modals(); return Cycle::WAIT_AGAIN;
      case A::LINK: close_keyin_left_by_transfer(); transfer_to_link(d.value);
      case A::REPAINT:
      case A::TOP_MENU:
        SYSMOD.abandon_flag = 1;
        ICNTL.redraw_word = 0;
        if (d.action == A::REPAINT) {
          SYSMOD.repaint_key = 1;
          repnt();
        } else {
          return_to_top_menu(1);
        }
        return Cycle::WAIT_AGAIN;
      case A::UNDO_REDO:
        SYSMOD.abandon_flag = 1;
        ICNTL.redraw_word = 0;
        abandon_command(d.value, key);
      case A::POSITION:
        if (CMDSTA.input_mask == WAIT_POSITION) {
          // The pick loop (flag 4 alone) takes its pick keys, filter letters
          // and implicit-point keys itself: the wait only leaves the cursor.
          CMDSTA.cursor_pixel[0] = position[0];
          CMDSTA.cursor_pixel[1] = position[1];
          d = classify_wait_key(key, c, true);
          continue;
        }
        switch (position_answer(key, position)) {
          case PositionOutcome::ANSWERED:
            answer_kind = ANSWER_POSITION;
            answer = key;
            return Cycle::RETURN;
          case PositionOutcome::REFUSED: refuse_key(key, loop_counter); return Cycle::WAIT_AGAIN;
          case PositionOutcome::PASSED: d = classify_wait_key(key, c, true); continue;
        }
        return Cycle::WAIT_AGAIN;
      case A::YES_NO:
        answer = d.value;
        if ((CMDSTA.input_mask & WAIT_YES_NO) != 0) {
          answer_kind = ANSWER_YES_NO;
          return Cycle::RETURN;
        }
        d = {A::CHARACTER, 0};
        continue;
      case A::ZOOM:
        if (key == KEY_CTRL_X) {
          CMDSTA.cursor_pixel[0] = position[0];
          CMDSTA.cursor_pixel[1] = position[1];
        }
        CMDSTA.zoom_mode = d.value;
        display_code = 1;
        repntm();
        abandon_command(LINK_ZOOM, key);
      case A::LIST_SWITCH:
        CMDSTA.menu_list_mode = 1 - CMDSTA.menu_list_mode;
        return (CMDSTA.input_mask & WAIT_LIST_RETURNS) != 0 ? Cycle::RETURN : Cycle::WAIT_AGAIN;
      case A::MENU_GROUP: choose_menu_group(d.value, key);
      case A::CTRL_D:
        CMDSTA.reply = CMDSTA.sub_item;
        CMDSTA.sub_item = 5;
        abandon_command(d.value, key);
      case A::CHARACTER:
        // The pick loop waits with flag 4 alone and decides on the other
        // keys itself, with the cursor in CMDSTA.cursor_pixel.
        if (((CMDSTA.input_mask & WAIT_CHARACTER) != 0 || CMDSTA.input_mask == WAIT_POSITION) && key != 0) {
          answer_kind = ANSWER_CHARACTER;
          answer = character_answer(key);
          return Cycle::RETURN;
        }
        refuse_key(key, loop_counter);
        return Cycle::WAIT_AGAIN;
      case A::REFUSE: refuse_key(key, loop_counter); return Cycle::WAIT_AGAIN;
    }
    return Cycle::WAIT_AGAIN;
  }
}

}  // namespace

// ---- gru03 ----

void gru03(std::int32_t& answer_kind, std::int32_t& answer) {
  answer_kind = ANSWER_NONE;
  CMDSTA.key_status = -1;
  SYSMOD.abandon_flag = 0;
  std::int32_t loop_counter = 0;
  for (;;) {
    if (in_line_layout()) SYSMOD.prompt_state = 2;
    std::int32_t wait_mode = 1;
    if ((CMDSTA.input_mask & WAIT_POSITION) != 0) {
      if (CMDSTA.position_mode == 1) {
        ++loop_counter;
      } else {
        if (SYSMOD.screen_changed > 1) {
          SYSMOD.repaint_pending = 0;
          SYSMOD.screen_changed = 0;
          repaint_views();
        }
        wait_mode = 2;
      }
    }
    std::int32_t position[2] = {0, 0};
    next_wait_key(last_wait_key, 1, position, wait_mode);
    const std::int32_t key = last_wait_key;
    ICNTL.batch_state = 0;
    // Everything journalled between two waits is one undo step.
    append_step_marks();
    if (take_key(key, position, loop_counter, answer_kind, answer) == Cycle::RETURN) break;
  }
  CMDSTA.input_mask = 0;
  CMDSTA.wait_word = 0;
  if (in_line_layout()) SYSMOD.prompt_state = 0;
  note_answer_taken();
}

void reset_words_of_left_command() {
  CMDSTA.skip_selected = 1;
  CMDSTA.text_entry_active = 0;
  CMDSTA.pick_words = 0;
  CMDSTA.option_word = 0;
  CMDSTA.redraw_request = 0;
  CMDSTA.zoom_mode = 1;
  DSPSTA.redraw_all = 1;
  CMDSTA.input_options &= ~16;
  CMDSTA.repeat_mode = std::min(CMDSTA.repeat_mode, 2);
  if ((CMDSTA.input_mask & WAIT_HOT_KEYS_OFF) != 0 && (CMDSTA.display_mode == 0 || CMDSTA.display_mode == 6)) {
    CMDSTA.menu_list_row = prompt_layout().line;
    CMDSTA.menu_list_mark = -1;
  }
}
