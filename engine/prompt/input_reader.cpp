// The engine's input reader: reads events from its sources, turns them into
// engine keys, follows the pointer with the echo and the crosshair, and
// keeps the timing of accepted events.
//
// Sections: decisions; reader state; sources (reading one event);
// translation; the steps after translation; the call.
#include "engine/prompt/input_reader.h"

#include <cstdlib>
#include <cstring>

#include "engine/display/block_dspscr.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/pick_list.h"
#include "engine/prompt/block_digsta.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/console_keys.h"
#include "engine/prompt/cursor_readout.h"
#include "engine/prompt/function_keys.h"
#include "engine/prompt/key_log.h"
#include "engine/prompt/macro_recording.h"
#include "engine/prompt/macro_run.h"
#include "engine/prompt/pick_preview.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/pointer_panels.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/status_line_fields.h"
#include "engine/prompt/tablet_source.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "engine/window/cursor.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/event_reader.h"
#include "engine/window/window_services.h"

// ---- Decisions ----

bool tablet_polls_instead(std::int32_t code) {
  // The wheel, the middle press, the programmable keys and typed characters
  // 132-255 all have uses further on, so they are never traded for a poll.
  return (code >= 0x7F01 && code <= 0x7F07) || (code >= 0x7F09 && code <= 0x7F1F) ||
         (code >= 0x7F27 && code <= 0x7F29) || (code >= 0x0080 && code <= 0x0081) || (code >= 0x0100 && code <= 0x7EFF);
}

bool dropped_code(std::int32_t code) {
  const std::int16_t signed_code = static_cast<std::int16_t>(code);
  return (code >= 0x7F01 && code <= 0x7F07) || (code >= 0x7F09 && code <= 0x7F1F) ||
         signed_code > EVENT_CODE_FRAME_COMMAND || (code >= 0x0100 && code <= 0x7EFF);
}

std::int32_t esc_prefixed_key(std::int32_t key) {
  switch (key) {
    case 'a':
    case 'A': return KEY_ESC_A;
    case 'b':
    case 'B': return KEY_FRAME_MESSAGE;
    case '[': return KEY_ESC;
    case ']': return KEY_ESC_DONE;
    case '?': return KEY_ESC_HELP;
    default: return key;
  }
}

bool pointer_inside_area(std::int32_t x, std::int32_t y, std::int32_t height, const std::int32_t min[2],
                         const std::int32_t max[2]) {
  const std::int64_t up = std::int64_t{height} - y;
  return min[1] < up && up < max[1] && min[0] < x && x < max[0];
}

MiddleRelease translate_middle_release(std::int32_t echo_mode, std::int32_t saved_echo_mode,
                                       std::int32_t moves_since_middle) {
  MiddleRelease r{KEY_BACK, echo_mode};
  if (r.echo_mode == ECHO_MIDDLE_DRAG) r.echo_mode = -ECHO_MIDDLE_DRAG;
  if (std::abs(r.echo_mode) == ECHO_MIDDLE_DRAG) r.key = KEY_DRAG;
  // A press and release without a drag in between is a click.
  if (moves_since_middle < 2) {
    r.echo_mode = saved_echo_mode;
    r.key = KEY_BACK;
  }
  return r;
}

// ---- Reader state ----

namespace {

struct LastEvent {
  std::int32_t code = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct ReaderState {
  std::int32_t first_call = 0;  // 0 before the first call, 1 after, 2 once the clock ran
  double previous_event_time = 0;
  double this_event_time = 0;
  double previous_return_time = 0;
  bool timing_display = false;
  LastEvent last_event;
  std::int32_t moves_since_middle = 0;
  bool pointer_inside = false;
  std::int32_t crosshair_state = 0;  // 0 off, 1 on, -1 unknown
  std::int32_t crosshair_size = 0;  // half-length in use, 0 full screen
  bool esc_prefix = false;
  std::int32_t link_after = -1;
  bool stay = false;
  bool zoom_repaint = false;  // a status-line zoom: the views are repainted before the return
  char key_char[4] = {' ', ' ', ' ', ' '};
  float event_delay = 0;
  std::int32_t saved_menu_group = 0;
  std::int32_t saved_display_word = 0;
  bool button_pick = false;  // the event translated last was the left button
};

ReaderState reader;

// How the steps after translation end.
enum class Outcome { READ_AGAIN, RETURN };

bool position_requested() { return EVTREC.position_request == 2; }

void keep_last_event() { reader.last_event = {EVTREC.code, EVTREC.x, EVTREC.y}; }

void set_event(std::int32_t code) { EVTREC.code = static_cast<std::int16_t>(code); }

// Ctrl-E: recording or playback stops and the key log is closed.
void stop_key_log() {
  ICNTL.key_log_mode = 0;
  std::int32_t status = 0;
  close_event_file(status);
}

void remove_echo_for_key() {
  set_highlight_colour(8);
  redraw_drag_echo();
  if (ICNTL.pick_preview != 0 && ICNTL.crosshair_mode == 1) preview_nearest_entity(2);
  set_highlight_colour(15);
}

// The delay since the previous accepted event; the first clock reading of
// the run gives a delay of 0.
void time_event() {
  reader.this_event_time = get_clock_seconds();
  if (reader.first_call == 1 && reader.this_event_time != 0) {
    reader.previous_event_time = reader.this_event_time;
    reader.first_call = 2;
  }
  reader.event_delay = static_cast<float>(reader.this_event_time - reader.previous_event_time);
  reader.previous_event_time = reader.this_event_time;
}

// ---- Sources ----

// A console key with no display: line feeds skipped, '<' is Enter.
std::int32_t next_console_key() {
  std::int32_t code = 10;
  while (code == 10) read_console_key(code);
  return code == '<' ? KEY_ENTER : code;
}

void read_live_event() {
  if (ICNTL.no_display == 1) {
    set_event(next_console_key());
  } else {
    end_run_on_stop_signal();
    read_window_event(EVTREC);
    end_run_on_stop_signal();
  }
}

bool is_function_code(std::int32_t code) {
  return code >= EVENT_CODE_FIRST_FUNCTION && code <= EVENT_CODE_LAST_FUNCTION;
}

// The macro's next key as the event: true to translate it, false to read
// again.
bool read_macro_event() {
  std::int32_t key = 0;
  std::int32_t status = -1;
  draw_rubber_box(0, 0, 0, 0, 0, 0);
  MACSTA.key_pending = 1;
  run_macro(key, status, 1);
  MACSTA.key_pending = 0;
  CMDSTA.in_prompt = 0;
  if (MACSTA.state != 1) {
    if (CMDSTA.link != LINK_DRAWING_MANAGEMENT) end_macro_run();
    return false;
  }
  if (MACSTA.prompt_busy == 1) return false;
  set_event(key);
  EVTREC.x = static_cast<std::int16_t>(key == 'c' || key == 'C' ? 500 : 0);
  EVTREC.y = 0;
  return true;
}

// Reads the next event into EVTREC: true to translate it, false to read
// again.
bool read_next_event() {
  if (DIGSTA.input_on == 1) {
    read_window_event(EVTREC);
    if (tablet_polls_instead(EVTREC.code)) return poll_tablet();
    if (EVTREC.code == KEY_STOP_KEY_LOG) {
      stop_key_log();
      return false;
    }
    // Programmable keys go through their definitions as without a tablet.
    if (is_function_code(EVTREC.code)) map_key_definition();
    return true;
  }
  if (ICNTL.key_log_mode == 2 || ICNTL.key_log_mode == 3) return true;
  const bool macro_runs = MACSTA.state == 1;
  if (!key_script_active() && (MACSTA.prompt_busy == 1 || !macro_runs)) {
    read_live_event();
    if (ICNTL.user_break == 1) ICNTL.user_break = 0;
    if (is_function_code(EVTREC.code)) map_key_definition();
    reader.stay = false;
    if (EVTREC.code == KEY_STOP_KEY_LOG) {
      stop_key_log();
      return false;
    }
    return true;
  }
  if (key_script_active()) {
    std::int32_t key = 0;
    if (next_script_key(key)) set_event(key);
    return true;
  }
  if (macro_runs) return read_macro_event();
  return true;
}

// ---- Translation ----

void translate_window_code() {
  reader.button_pick = EVTREC.code == EVENT_CODE_LEFT;
  switch (EVTREC.code) {
    case EVENT_CODE_LEFT: set_event(KEY_PICK); break;
    case EVENT_CODE_BOTH: {
      const MiddleRelease r =
          translate_middle_release(SYSMOD.menu_mode, SYSMOD.saved_echo_mode, reader.moves_since_middle);
      SYSMOD.menu_mode = r.echo_mode;
      set_event(r.key);
      set_cursor_shape(0);
      break;
    }
    case EVENT_CODE_RIGHT: set_event(KEY_DONE); break;
    case EVENT_CODE_FRAME_COMMAND:
      EVTREC.message_position[0] = EVTREC.x;
      EVTREC.message_position[1] = EVTREC.y;
      set_event(KEY_FRAME_MESSAGE);
      break;
    case EVENT_CODE_WHEEL_AWAY:
    case EVENT_CODE_WHEEL_TOWARD:
      set_event(EVTREC.code == EVENT_CODE_WHEEL_AWAY ? KEY_WHEEL_FORWARD : KEY_WHEEL_BACKWARD);
      if (SYSMOD.menu_mode == ECHO_MIDDLE_DRAG) SYSMOD.menu_mode = 0;
      break;
    case EVENT_CODE_MIDDLE:
      EVTREC.last_pointer[0] = EVTREC.x;
      EVTREC.last_pointer[1] = EVTREC.y;
      set_event(KEY_DRAG);
      reader.last_event = {EVENT_CODE_MIDDLE, EVTREC.x, EVTREC.y};
      reader.moves_since_middle = 0;
      if (!position_requested()) set_cursor_shape(2);
      break;
    default: break;
  }
}

// ---- The steps after translation ----

void track_pointer() {
  EVTREC.last_pointer[0] = EVTREC.x;
  EVTREC.last_pointer[1] = EVTREC.y;
  reader.pointer_inside =
      pointer_inside_area(EVTREC.x, EVTREC.y, VIEWST.window_height, VIEWST.screen_min, VIEWST.screen_max);
  if (!reader.pointer_inside && SYSMOD.menu_mode == ECHO_MIDDLE_DRAG) SYSMOD.menu_mode = 0;
}

void update_crosshair() {
  if (ICNTL.no_display == 1) return;
  const std::int32_t wanted = position_requested() && reader.pointer_inside ? 1 : 0;
  if (wanted != reader.crosshair_state) {
    reader.crosshair_state = wanted;
    sync_crosshair_size(reader.crosshair_size);
    set_cursor_tracking(wanted);
  }
  cursor_state_word = reader.crosshair_state;
}

// The pointer move: the echo follows it, or in drag mode it is a drag step.
Outcome pointer_move(unsigned char& key) {
  ++reader.moves_since_middle;
  if (SYSMOD.menu_mode == ECHO_MIDDLE_DRAG && (EVTREC.x != reader.last_event.x || EVTREC.y != reader.last_event.y)) {
    keep_last_event();
    EVTREC.last_pointer[0] = EVTREC.x;
    EVTREC.last_pointer[1] = EVTREC.y;
    key = KEY_DRAG;
    return Outcome::RETURN;
  }
  keep_last_event();
  if (position_requested()) {
    if (DSPSCR.screen_width != 0) {
      DSPSCR.screen_width = 0;
      set_line_width(0);
    }
    if (reader.pointer_inside) {
      set_highlight_colour(8);
      if (echo_drawn == 1) redraw_drag_echo();
      if (ICNTL.pick_preview != 0 && ICNTL.crosshair_mode == 1) preview_nearest_entity(1);
      draw_current_echo();
      set_highlight_colour(15);
      if (SYSMOD.menu_mode != ECHO_BOX && SYSMOD.menu_mode != ECHO_FIXED_BOX) draw_echo_crosshair();
      echo_drawn = 1;
    }
  }
  time_event();
  if (ICNTL.key_log_mode == 1) record_pointer_move(reader.event_delay);
  return Outcome::READ_AGAIN;
}

// Any other code: the key. False when it is ignored.
bool take_key(unsigned char& key) {
  const std::int32_t code = EVTREC.code;
  if (position_requested() && echo_drawn == 1 && ((code >= 0 && code <= 127 && code != 7) || code == KEY_FRAME_MESSAGE))
    remove_echo_for_key();
  // The console has no pointer: its picks are never outside the area.
  if (code == KEY_PICK && position_requested() && !reader.pointer_inside && ICNTL.no_display != 1) return false;
  std::int32_t k = code & 0xFF;
  if (reader.esc_prefix) {
    k = esc_prefixed_key(k);
    reader.esc_prefix = false;
  }
  key = static_cast<unsigned char>(k);
  if (ICNTL.no_display != 1) {
    draw_rubber_box(0, 0, 0, 0, 0, 0);
    reader.crosshair_state = -1;
    set_cursor_tracking(-1);
  }
  return true;
}

// Before the call returns (or reads again after a consumed event).
Outcome finish_event(unsigned char key) {
  time_event();
  if (EVTREC.code != EVENT_CODE_POINTER) {
    if (MACSTA.state == 2 && MACSTA.prompt_busy != 1) record_macro_keys(key);
    if (key >= 32 && key < 127) {
      reader.key_char[0] = static_cast<char>(key);
    } else {
      reader.key_char[0] = ' ';
    }
    record_accepted_key(key, reader.key_char, reader.event_delay);
    set_event(EVENT_CODE_POINTER);
  }
  if (reader.zoom_repaint) {
    reader.zoom_repaint = false;
    repntd();
  }
  SYSMOD.zoom_changed = 0;
  if (reader.stay) {
    reader.stay = false;
    return Outcome::READ_AGAIN;
  }
  echo_drawn = 0;
  CMDSTA.in_prompt = 0;
  if (reader.link_after != -1) {
    close_keyin_left_by_transfer();
    if (SYSMOD.wait_kind != 2 && std::abs(SYSMOD.menu_mode) != ECHO_MIDDLE_DRAG) set_cursor_shape(1);
    transfer_to_link(reader.link_after);
  }
  if (ICNTL.no_display != 1) reader.previous_return_time = get_clock_seconds();
  return Outcome::RETURN;
}

// Steps from the function keys to the pointer panels; false when the event
// was consumed by a panel or dropped.
enum class PanelStep { GO_ON, DROPPED, CONSUMED, KEY_NOW, LINK };

PanelStep through_panels(bool& menu_boxes_examined) {
  for (;;) {
    handle_function_keys();
    if (readout_mode != 0 && position_requested() && CMDSTA.repeat_mode != 0 &&
        (ICNTL.dialog_mode == 1 || SYSMOD.status_line == 1))
      show_cursor_readout();
    if (EVTREC.code == KEY_ESC) {
      if (ICNTL.dialog_mode == 1) {
        set_event(KEY_BACK);
      } else {
        // The event after an Esc is taken as it comes, untranslated.
        reader.esc_prefix = true;
        read_live_event();
      }
    }
    if (position_requested()) track_pointer();
    if (dropped_code(EVTREC.code)) return PanelStep::DROPPED;
    update_crosshair();

    PanelResult r = examine_list_panel(reader.link_after);
    if (r == PanelResult::PASS && echo_drawn == 1 && !reader.pointer_inside) remove_echo_for_key();
    if (r == PanelResult::PASS && ICNTL.dialog_mode != 1)
      r = examine_status_line(reader.link_after, reader.zoom_repaint, reader.crosshair_state);
    if (r == PanelResult::PASS && menu_box_layout_shown()) {
      menu_boxes_examined = true;
      r = examine_menu_boxes();
    }
    switch (r) {
      case PanelResult::PASS: return PanelStep::GO_ON;
      case PanelResult::CONSUMED: return PanelStep::CONSUMED;
      case PanelResult::KEY_NOW: return PanelStep::KEY_NOW;
      case PanelResult::READ_AGAIN: return PanelStep::DROPPED;
      case PanelResult::LINK: return PanelStep::LINK;
      case PanelResult::FUNCTION_KEY: break;
    }
  }
}

Outcome after_translation(unsigned char& key) {
  if (ICNTL.key_log_mode == 2 || ICNTL.key_log_mode == 3) play_key_log_record();

  bool menu_boxes_examined = false;
  switch (through_panels(menu_boxes_examined)) {
    case PanelStep::DROPPED: return Outcome::READ_AGAIN;
    case PanelStep::CONSUMED:
      // A click the panel used is recorded as its key (131 or 132); a page
      // turn left a pointer move, which records nothing.
      key = static_cast<unsigned char>(EVTREC.code & 0xFF);
      reader.stay = true;
      return finish_event(key);
    case PanelStep::KEY_NOW:
    case PanelStep::LINK: key = static_cast<unsigned char>(EVTREC.code & 0xFF); return finish_event(key);
    case PanelStep::GO_ON: break;
  }

  const std::int32_t code = EVTREC.code;
  if (menu_boxes_examined && code < 128) draw_rubber_box(0, 0, 0, 0, 0, 0);
  if (code == KEY_ENTER) {
    cursor_state_word = -1;
    sync_crosshair_size(reader.crosshair_size);
    set_cursor_tracking(cursor_state_word);
  }
  if (code == KEY_BACK && SYSMOD.menu_mode == ECHO_DRAG && drag_redraw == 0) {
    EVTREC.last_pointer[0] = drag_base[0];
    EVTREC.last_pointer[1] = drag_base[1];
    echo_drag();
  }
  if (code == KEY_DONE || code == 'c' || code == 'C') end_echo_trace();

  if (code == EVENT_CODE_POINTER) {
    if (pointer_move(key) == Outcome::READ_AGAIN) return Outcome::READ_AGAIN;
    return finish_event(key);
  }
  if (!take_key(key)) return Outcome::READ_AGAIN;
  return finish_event(key);
}

// ---- The call's set-up ----

void first_call_setup() {
  reader.timing_display = begin_keystroke_listing();
  reader.first_call = 1;
  reader.crosshair_size = ICNTL.crosshair_mode == 1 ? ICNTL.crosshair_size : 0;
  // Without a display there is no window layer to size it in.
  if (ICNTL.no_display != 1) set_crosshair_size(reader.crosshair_size);
}

void call_setup() {
  if (MACSTA.state == 2) show_macro_state(1);
  if (MACSTA.state == 1) show_macro_state(2);
  clear_drag_offset();
  reader.link_after = -1;
  if (reader.first_call == 0) {
    first_call_setup();
  } else if (ICNTL.no_display != 1 && reader.timing_display) {
    // The next recorded delay counts from the start of this wait.
    const double now = get_clock_seconds();
    reader.previous_event_time = now;
    show_processing_time(now - reader.previous_return_time);
  }
  if (SYSMOD.menu_mode != ECHO_DRAG && SYSMOD.menu_mode != ECHO_FIXED_BOX) {
    for (int i = 0; i < 5; ++i) {
      echo_points.x[i] = 0;
      echo_points.y[i] = 0;
    }
  }
  SYSMOD.highlight_mode = 0;
  DIGSTA.tablet_moved = 0;
  if (SYSMOD.screen_overlay < 2 || pick_cell_count() == 0) SYSMOD.list_kind = 0;
}

}  // namespace

// ---- The call ----

void note_macro_start() {
  reader.saved_menu_group = CMDSTA.menu_group;
  reader.saved_display_word = CMDSTA.rescale_hold;
}

void reset_input_reader() { reader = ReaderState{}; }

bool last_key_was_button_pick() { return reader.button_pick; }

void end_macro_run() {
  CMDSTA.menu_group = reader.saved_menu_group;
  draw_rubber_box(0, 0, 0, 0, 0, 0);
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.rescale_hold = reader.saved_display_word;
  repntm();
  transfer_to_link(LINK_OPERATIONS_MENU);
}

std::int32_t macro_saved_rescale_hold() { return reader.saved_display_word; }

void read_input_event(std::int32_t, char* key, std::int32_t key_length) {
  ICNTL.menu_area_cleared = 0;
  echo_drawn = 0;
  if (SYSMOD.menu_mode != ECHO_MIDDLE_DRAG && !position_requested()) set_cursor_shape(0);

  bool macro_key = false;
  if (MACSTA.key_pending == 1 && MACSTA.prompt_busy == 0) {
    MACSTA.key_pending = 0;
    CMDSTA.in_prompt = 0;
    if (MACSTA.state == 1) {
      reader.link_after = -1;
      set_event(MACSTA.key);
      macro_key = true;
    } else if (CMDSTA.link != LINK_DRAWING_MANAGEMENT) {
      end_macro_run();
    }
  }
  if (!macro_key) {
    call_setup();
    // Every call starts with a move at the current position, so the echo
    // is drawn before any wait.
    set_event(EVENT_CODE_POINTER);
    reader.stay = false;
  }

  unsigned char result = 0;
  bool translate = true;
  for (;;) {
    if (!translate && !read_next_event()) continue;
    translate = false;
    translate_window_code();
    if (after_translation(result) == Outcome::RETURN) break;
  }
  if (key_length > 0) key[0] = static_cast<char>(result);
}
