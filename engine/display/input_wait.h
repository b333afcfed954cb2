// The input wait's parts: its key sources (the tablet menu, key strings, the
// timed save, the input reader), the tablet-menu playback and the decisions
// of its key table. gru03 itself is declared in screen_layer.h.
//
// next_wait_key             the next key of the wait, from the first source that has one
// start_tablet_menu_string  the first key of the tablet-menu cell under the digitizer
// next_tablet_key           the next key of the tablet-menu string being played
#pragma once

#include <cstdint>

// Bits of CMDSTA.input_mask, the flags the caller gives the wait.
enum WaitFlag : std::int32_t {
  WAIT_YES_NO = 1,  // Y/y and N/n answer (kind 1)
  WAIT_CHARACTER = 2,  // any other character answers (kind 2)
  WAIT_POSITION = 4,  // pick keys answer with the cursor (kind 3); filter letters apply
  WAIT_LIST_RETURNS = 0x80,  // 'M' returns (kind 0) after switching the list
  WAIT_HOT_KEYS_OFF = 0x100,  // most control keys are plain characters
};
// The exact flags of text key-in: Enter is then a character.
inline constexpr std::int32_t WAIT_TEXT_KEY_IN = 0x102;

// Answer kinds of gru03.
enum AnswerKind : std::int32_t {
  ANSWER_NONE = 0,  // back, done, or a returning 'M'
  ANSWER_YES_NO = 1,  // second answer 1 yes, 2 no
  ANSWER_CHARACTER = 2,  // second answer the key
  ANSWER_POSITION = 3,  // the position is in CMDSTA.cursor_pixel
};

// The key the wait took last (92 after a done key).
extern std::int32_t last_wait_key;

// ---- Key table decisions (no shared words) ----

// What a key does in the wait, from the key table.
enum class WaitAction {
  BACK,  // '['
  DONE,  // ']' or Enter
  GRID,  // Ctrl-G: grid toggle
  HELP,  // '?' and Ctrl-_: help viewer, wait again
  SYSTEM_MODALS,  // Ctrl-O
  DRAFTING_MODALS,  // Ctrl-J
  LINK,  // straight to link `value` (Ctrl-Y 144, key 150 the operations menu)
  REPAINT,  // 'R'/'r'
  TOP_MENU,  // Ctrl-R
  UNDO_REDO,  // Ctrl-U (196) and 'U'/'u' (111): abandon with link `value`
  POSITION,  // the position answers decide (flag 4)
  YES_NO,  // answer kind 1, `value` 1 yes or 2 no
  ZOOM,  // zoom request with CMDSTA.zoom_mode `value`
  LIST_SWITCH,  // 'M': switch the option listing
  MENU_GROUP,  // the group control keys: group `value`
  CTRL_D,  // abandon with link 3
  CHARACTER,  // a possible character answer
  REFUSE,  // the bell rule
};

struct WaitDecision {
  WaitAction action;
  std::int32_t value;  // link, zoom mode, group or yes/no answer, as the action says
};

// The command state a key's meaning depends on.
struct WaitContext {
  std::int32_t flags;  // CMDSTA.input_mask
  std::int32_t link;  // CMDSTA.link
  std::int32_t previous_link;  // CMDSTA.previous_link
  std::int32_t repeat_mode;  // CMDSTA.repeat_mode (3: every key is a character)
  std::int32_t display_mode;  // CMDSTA.display_mode
  std::int32_t menu_list;  // CMDSTA.menu_list_mode
  std::int32_t selection_count;  // entities selected
  std::int32_t text_entry_active;  // CMDSTA.text_entry_active
  std::int32_t redraw_request;  // CMDSTA.redraw_request
};

// How `key` is taken under `c`. With `after_position` the table goes on below
// the position row (a key the position answers passed on). Touches no
// shared words.
WaitDecision classify_wait_key(std::int32_t key, const WaitContext& c, bool after_position = false);

// The entity-type filter of a pick letter: the mask word (0 or 2) and its
// bits; bits 0 for a letter that is no filter. Touches no shared words.
struct FilterLetter {
  int word;
  std::int32_t bits;
};
FilterLetter filter_letter_types(std::int32_t key);

// The character a character answer gives for `key` (Ctrl-_ '?', Ctrl-] ']',
// Esc '['). Touches no shared words.
std::int32_t character_answer(std::int32_t key);

// ---- Key sources ----

// next_wait_key, next key of the wait: from the tablet-menu string being
// played, the key string being played, the timed save, or one event of the
// input reader (given `reader_option`), in that order. `key` holds the last
// key on entry and the new one on return; `position` receives the cursor in
// engine pixels (clamped to the graphics area unless the digitizer is in
// use); `wait_mode` (1 key, 2 position) is handed to the reader.
// Reads and writes SYSMOD.last_key, CMDSTA.menu_list_mode, AUTOSV; may
// interrupt the running command for the timed save (no return then).
void next_wait_key(std::int32_t& key, std::int32_t reader_option, std::int32_t (&position)[2], std::int32_t wait_mode);

// start_tablet_menu_string, tablet-menu cell: starts playing the key string
// of the cell under the digitizer (SCRWIN.tablet_x, SCRWIN.tablet_y); `key`
// is its first key, or -1 for an empty cell.
void start_tablet_menu_string(std::int32_t& key);
// next_tablet_key, next tablet-menu key; the playback ends after the last.
void next_tablet_key(std::int32_t& key);

// The tablet menu's own words beside the cell table of the tablet file
// (tablet_cell_table: grid, axis transform, cells, the in-use flag).
struct TabletMenuState {
  std::int32_t playing;  // 1 while a cell's string is played
  std::int32_t position;  // next character, 1-based in the block read
  std::int32_t end;  // last character of the string
  std::int32_t saved_menu_list;  // CMDSTA.menu_list_mode before the playback
  float bounds[4];  // x low, x high, y low, y high, corrected tablet units
};
extern TabletMenuState TABMNU;

// The row and column (from 1) of the cell under tablet point (x, y), by the
// axis transform a, a1 (x) and t0, t1 (y), the bounds and the grid; {0, 0}
// when the transform or the bounds are degenerate. Touches no shared words.
struct TabletCellPosition {
  std::int32_t row, column;
};
TabletCellPosition tablet_cell_at(std::int32_t x, std::int32_t y, const float (&transform)[4], const float (&bounds)[4],
                                  std::int32_t rows, std::int32_t columns);

// The words a command leaves behind when a key or the timed save takes the
// run away from it: selection, key-in and pick state, redraw and zoom
// requests; the menu list row when hot keys were off in display mode 0 or 6.
void reset_words_of_left_command();

// ---- Test seam ----

// Takes the place of the input reader as the last key source (tests).
// Returns the key; nullptr puts the reader back.
using WaitEventSource = std::int32_t (*)();
void set_wait_event_source(WaitEventSource source);

// Forgets the playback state of key strings and the tablet menu.
void reset_wait_sources();
