// The input wait's key sources: the tablet-menu string being played, the
// key string being played, the timed save and the input reader.
//
// Sections: tablet menu; key strings; timed save; next_wait_key.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/display/block_scrwin.h"
#include "engine/display/input_wait.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_autosv.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/preferences_file.h"
#include "engine/exec/system_services.h"
#include "engine/files/tablet_cells.h"
#include "engine/prompt/block_digsta.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/input_reader.h"
#include "engine/prompt/key_log.h"
#include "engine/prompt/key_strings.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/drawing_save.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "engine/window/wait_bridge.h"
#include "engine/window/window_services.h"

TabletMenuState TABMNU{};

namespace {

constexpr std::int32_t KEY_BACKSPACE = 8;
constexpr std::int32_t KEY_RETURN = 13;
constexpr std::int32_t KEY_TABLET_CELL = 130;  // a tablet-menu pick
constexpr std::int32_t KEY_BLANK_ALIAS = 250;  // a blank unless a tablet menu is defined
constexpr std::int32_t BLOCK_BYTES = TABLET_PAGE_BYTES;

WaitEventSource event_source = nullptr;

// The string of the tablet cell being played.
std::array<char, BLOCK_BYTES> tablet_block{};

// Key-string playback: next character (1-based, after the count word) and
// characters left.
struct KeyStringPlay {
  std::int32_t position = 0;
  std::int32_t left = 0;
} key_play;

bool tablet_defined() { return tablet_cell_table.in_use != 0; }

void end_tablet_playback() {
  TABMNU.playing = 0;
  CMDSTA.menu_list_mode = TABMNU.saved_menu_list;
}

}  // namespace

// ---- Tablet menu ----

TabletCellPosition tablet_cell_at(std::int32_t x, std::int32_t y, const float (&transform)[4], const float (&bounds)[4],
                                  std::int32_t rows, std::int32_t columns) {
  const double a = transform[0], a1 = transform[1], t0 = transform[2], t1 = transform[3];
  const double width = static_cast<double>(bounds[1]) - bounds[0];
  const double height = static_cast<double>(bounds[3]) - bounds[2];
  // Axes that coincide, an empty menu area or an empty grid give no cell.
  const double skew = 1.0 - a * t0;
  if (skew == 0.0 || width == 0.0 || height == 0.0 || rows < 1 || columns < 1) return {0, 0};
  const double c = 1.0 / skew;
  const double X = x, Y = y;
  const double yc = std::trunc(((Y - X * a) * t0 + t1) * c);
  const double ye = std::trunc(yc * a + Y - X * a);
  const double xc = std::trunc(((X - Y * t0) * a + a1) * c);
  const double xe = std::trunc(xc * t0 + X - Y * t0);
  const double row = std::trunc(rows * (ye - bounds[2]) / height + 1);
  const double column = std::trunc(columns * (xe - bounds[0]) / width + 1);
  // Clamped as reals first, so that a point far outside never overflows.
  return {static_cast<std::int32_t>(std::clamp(row, 1.0, static_cast<double>(rows))),
          static_cast<std::int32_t>(std::clamp(column, 1.0, static_cast<double>(columns)))};
}

void next_tablet_key(std::int32_t& key) {
  const std::int32_t at = std::clamp(TABMNU.position, 1, BLOCK_BYTES);
  key = static_cast<unsigned char>(tablet_block[static_cast<std::size_t>(at - 1)]);
  ++TABMNU.position;
  if (TABMNU.position > TABMNU.end) end_tablet_playback();
}

void start_tablet_menu_string(std::int32_t& key) {
  TABMNU.saved_menu_list = CMDSTA.menu_list_mode;
  CMDSTA.menu_list_mode = 0;
  TABMNU.playing = 1;
  key = -1;
  const TabletCellTable& t = tablet_cell_table;
  const TabletCellPosition cell =
      tablet_cell_at(SCRWIN.tablet_x, SCRWIN.tablet_y, t.mapping, TABMNU.bounds, t.rows, t.columns);
  const std::int32_t n = (cell.row - 1) * t.columns + cell.column;
  const std::string keys = cell.row >= 1 && n >= 1 && n <= t.cell_count ? tablet_cell_keys(n) : std::string();
  if (keys.empty()) {
    end_tablet_playback();
    return;
  }
  // The cell's string, from its place in its 512-byte block (a string never
  // crosses a block's end).
  const std::int32_t offset = t.cells[n - 1].position;
  TABMNU.position = offset - BLOCK_BYTES * ((offset - 1) / BLOCK_BYTES);
  const std::int32_t length =
      std::min<std::int32_t>(static_cast<std::int32_t>(keys.size()), BLOCK_BYTES - TABMNU.position + 1);
  TABMNU.end = TABMNU.position + length - 1;
  std::copy_n(keys.begin(), length, tablet_block.begin() + (TABMNU.position - 1));
  const char first = tablet_block[static_cast<std::size_t>(TABMNU.position - 1)];
  key = first == '~' ? KEY_BACKSPACE : first == '<' ? KEY_RETURN : static_cast<unsigned char>(first);
  ++TABMNU.position;
  if (TABMNU.position > TABMNU.end) end_tablet_playback();
}

// ---- Key strings ----

namespace {

// The record being played: table B (key definitions) first, then table A
// (menu boxes); an index outside its table plays nothing.
std::string_view playing_string() {
  const KeyStrings& k = key_strings;
  if (k.function_key_played != 0) {
    if (k.function_key_played < 1 || k.function_key_played > KEY_DEFINITION_COUNT) return {};
    const KeyDefinitionRecord& r = k.key_definitions[k.function_key_played - 1];
    return {r.text, static_cast<std::size_t>(std::clamp<std::int32_t>(r.count, 0, sizeof r.text))};
  }
  if (k.menu_box_clicked < 1 || k.menu_box_clicked > MENU_BOX_KEYS_COUNT) return {};
  const MenuBoxKeysRecord& r = k.menu_box_keys[k.menu_box_clicked - 1];
  return {r.text, static_cast<std::size_t>(std::clamp<std::int32_t>(r.count, 0, sizeof r.text))};
}

bool key_string_playing() {
  return key_play.left > 0 && (key_strings.function_key_played != 0 || key_strings.menu_box_clicked != 0);
}

void end_key_string() {
  key_play.left = 0;
  CMDSTA.menu_list_mode = 1;
  key_strings.function_key_played = 0;
  key_strings.menu_box_clicked = 0;
}

// The character at the playing position (position 2 is the first character
// after the count word); blank past the record.
std::int32_t string_char(std::string_view s, std::int32_t position) {
  const std::int32_t at = position - 2;
  return at >= 0 && at < static_cast<std::int32_t>(s.size())
             ? static_cast<unsigned char>(s[static_cast<std::size_t>(at)])
             : ' ';
}

std::int32_t next_string_key() {
  const std::int32_t key = string_char(playing_string(), key_play.position);
  ++key_play.position;
  if (--key_play.left <= 0) end_key_string();
  list_played_key(key == '<' ? KEY_RETURN : key);
  return key == '<' ? KEY_RETURN : key;
}

// Key 131: the first key of the string now chosen.
std::int32_t start_key_string() {
  const std::string_view s = playing_string();
  CMDSTA.menu_list_mode = 0;
  key_play.left = static_cast<std::int32_t>(s.size()) - 1;
  key_play.position = 2;
  std::int32_t key = string_char(s, key_play.position);
  if (key == '|' && s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[1]))) {
    const std::int32_t letter = static_cast<unsigned char>(s[1]);
    key = letter >= 'a' ? letter - 96 : letter - 64;
    ++key_play.position;
    --key_play.left;
  }
  ++key_play.position;
  if (key_play.left <= 0) end_key_string();
  if (key == '<') key = KEY_RETURN;
  list_played_key(key);
  return key;
}

// ---- Timed save ----

bool untitled_drawing() {
  return std::all_of(std::begin(VIEWST.drawing_name), std::end(VIEWST.drawing_name),
                     [](char c) { return c == ' ' || c == 0; });
}

// The command was interrupted for the timed save: the operations menu
// offers the timed-save group, and the command can be resumed from
// AUTOSV.interrupted_command and interrupted_step.
[[noreturn]] void interrupt_for_timed_save() {
  AUTOSV.interrupted_command =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(CMDSTA.menu_group) << 16) | CMDSTA.link;
  AUTOSV.interrupted_step = CMDSTA.step;
  CMDSTA.menu_group = AUTOSV.mode == 2 ? 5 : 29;
  reset_words_of_left_command();
  const bool mode_0_or_6 = CMDSTA.display_mode == 0 || CMDSTA.display_mode == 6;
  ig08(CLEAR_MESSAGE_LINE);
  const bool list_area = CMDSTA.menu_list_mode != 0 && mode_0_or_6;
  if (SYSMOD.menu_state == 0) {
    ig08(CLEAR_QUESTION_COLUMN);
  } else {
    if (SYSMOD.menu_state != 2) ig08(CLEAR_QUESTION_COLUMN);
    if (list_area) ig08(CLEAR_QUESTION_LINE);
    SYSMOD.menu_state = 0;
  }
  CMDSTA.input_mask = 0;
  CMDSTA.wait_word = 0;
  SYSMOD.menu_mode = 0;
  CMDSTA.input_kind = 0;
  SYSMOD.echo_flag = 0;
  CMDSTA.implicit_made = 0;
  drag_capture = 0;
  CMDSTA.drafting_code = 0;
  ICNTL.redraw_word = 0;
  std::fill_n(ICNTL.abandon_words, 3, 0);
  transfer_to_link(LINK_OPERATIONS_MENU);
}

// A save through the save-as chooser when the drawing has no name yet (or
// the chooser is asked for): true when a save was made.
bool save_drawing(bool ask_name) {
  if (ask_name && choose_drawing_save_as() == 0) return false;
  AUTOSV.stamp = autosave_stamp_now();
  std::int32_t status = SAVE_FAILED;
  pfm01(status);
  return status == SAVE_DONE;
}

// Source 3: true when the key is to come from the input reader; may leave
// the running command instead.
void run_timed_save() {
  if (AUTOSV.mode == 0 || MACSTA.state != 0) return;
  const std::int32_t stamp = autosave_stamp_now();
  // A stamp from the future (a clock that started again) starts the interval again.
  if (stamp < AUTOSV.stamp) AUTOSV.stamp = stamp;
  if (static_cast<float>(stamp - AUTOSV.stamp) / 60.0f < AUTOSV.interval) return;
  AUTOSV.stamp = stamp;
  const bool running = CMDSTA.link != 0;
  const bool may_save = CMDSTA.read_only_drawing == 0;
  if (ICNTL.dialog_mode == 1 && running && may_save) {
    if (saved_state.directory_copy[511] == 0) return;
    CMDSTA.reply = 1;
    std::int32_t kept[16];
    std::copy(std::begin(CMDSTA.last_prompt), std::end(CMDSTA.last_prompt), kept);
    if (AUTOSV.mode == 2) {
      Prompt36 question("Save the Drawing Modifications?");
      ig04(question);
    }
    std::copy(std::begin(kept), std::end(kept), CMDSTA.last_prompt);
    if (CMDSTA.reply == 1) (void)save_drawing(untitled_drawing());
    return;
  }
  if (AUTOSV.mode == 1 && running && may_save) {
    const bool made = save_drawing(ICNTL.chooser_mode == 1);
    if (made) interrupt_for_timed_save();
    return;
  }
  if (running) interrupt_for_timed_save();
}

}  // namespace

// ---- next_wait_key ----

void next_wait_key(std::int32_t& key, std::int32_t reader_option, std::int32_t (&position)[2], std::int32_t wait_mode) {
  EVTREC.position_request = wait_mode;
  if (tablet_defined() && TABMNU.playing == 1) {
    next_tablet_key(key);
    if (ICNTL.key_log_mode == 1) write_event_record(key, 0, 0);
  } else if (key_string_playing()) {
    key = next_string_key();
  } else {
    run_timed_save();
    if (SYSMOD.menu_mode != 12 && SYSMOD.menu_mode != -12) set_cursor_shape(0);
    if (event_source != nullptr) {
      key = event_source();
    } else {
      char buffer[1] = {0};
      read_input_event(reader_option, buffer, 1);
      key = static_cast<unsigned char>(buffer[0]);
    }
    if (ICNTL.no_display != 1 && SYSMOD.menu_state != 2 && SYSMOD.menu_mode != 12 && SYSMOD.menu_mode != -12 &&
        key != 24)
      set_cursor_shape(1);
  }

  if (key == KEY_TABLET_CELL && tablet_defined()) {
    start_tablet_menu_string(key);
    if (ICNTL.key_log_mode == 1) rewrite_last_event_key(key);
  } else if (key == KEY_ACTION) {
    key = start_key_string();
  } else if (key == KEY_BLANK_ALIAS && !tablet_defined()) {
    key = ' ';
  }
  SYSMOD.last_key = key;

  // The cursor in engine pixels (y up), inside the graphics area unless the
  // digitizer drives it.
  const std::int32_t x = EVTREC.x;
  const std::int32_t y = CMDSTA.screen_kind == 18 ? EVTREC.y : VIEWST.window_height - EVTREC.y;
  if (DIGSTA.input_on != 0) {
    position[0] = x;
    position[1] = y;
  } else {
    position[0] = std::clamp(x, VIEWST.screen_min[0], std::max(VIEWST.screen_min[0], VIEWST.screen_max[0]));
    position[1] = std::clamp(y, VIEWST.screen_min[1], std::max(VIEWST.screen_min[1], VIEWST.screen_max[1]));
  }
}

void set_wait_event_source(WaitEventSource source) { event_source = source; }

void reset_wait_sources() {
  key_play = {};
  TABMNU.playing = 0;
  key_strings.function_key_played = 0;
  key_strings.menu_box_clicked = 0;
  last_wait_key = 0;
}
