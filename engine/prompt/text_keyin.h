// Text key-in: a one-line editor for typed names, numbers and notes, and the
// question with its answer field below it.
//
// ig05   read a typed text at a screen position
// ig05a  ask a question and read the typed answer under it
#pragma once

#include <cstdint>
#include <span>

#include "engine/prompt/prompt_record.h"

// The most characters one key-in holds.
constexpr std::int32_t KEYIN_BUFFER_CHARS = 288;

// ig05, text key-in: echoes the typed characters at `position` (engine
// pixels, y up), or draws them as a drawing text in place while
// ICNTL.text_in_drawing is above 0 and ATTMOD.live_text_echo is 1; reads at
// most `maximum` characters (taken into 1..288). `prompt` is shown in the
// question area when its count is positive and cleared at the end. The typed
// characters go into `text` as whole 4-character words (never past its end);
// words after the last one typed are not touched.
// Results: CMDSTA.reply the number of characters typed, CMDSTA.key_status
// -1 after Enter or a full field, 1 after ']', 0 after '['.
// Reads ICNTL.keyin_open (1: go on with the key-in that was interrupted),
// ICNTL.no_display, ICNTL.echo_angle (degrees), ICNTL.echo_justification,
// CMDSTA.char_size, CMDSTA.text_font_word, CMDSTA.deg_to_rad,
// CMDSTA.last_prompt, TXTMOD.font_kind. Writes ICNTL.keyin_open,
// CMDSTA.in_prompt, CMDSTA.option_word (0) and the input-wait words of gru03.
void ig05(PromptRef prompt, const std::int32_t (&position)[2], std::int32_t maximum, std::span<char> text);
// ig05 for a text kept in 4-character words.
void ig05(PromptRef prompt, const std::int32_t (&position)[2], std::int32_t maximum, std::span<std::int32_t> text);

// A key-in left by a transfer to another command (a control key of the
// input wait, a panel's link): its insertion mark is taken away and it is
// closed, so that the next key-in starts afresh and no mark stays behind.
// Nothing happens while no key-in is open. Writes ICNTL.keyin_open,
// CMDSTA.in_prompt, ICNTL.text_entry (all 0).
void close_keyin_left_by_transfer();

// ig05a, question and answer: shows `prompt` in the question area and, when
// `maximum` is above 0, reads the answer with ig05 on the field that the
// prompt layout gives it (the line below in the line layouts, the next cells
// in display modes 0 and 6). Reads CMDSTA.display_mode. Writes what ig05
// writes, CMDSTA.prompt_layout, CMDSTA.answer_marks; ICNTL.text_entry is 1
// while it runs; CMDSTA.option_word and MACSTA.prompt_busy are 0 afterwards.
void ig05a(PromptRef prompt, std::int32_t maximum, std::span<char> text);
void ig05a(PromptRef prompt, std::int32_t maximum, std::span<std::int32_t> text);

// ---- The editor's decisions (no shared words) ----

// What one key did to the edit buffer.
enum class KeyInStep {
  FINISH,  // Enter: the key-in ends
  IGNORED,  // backspace at the start
  REFUSED,  // a key below 32 or above 255: the bell
  REMOVED,  // backspace removed the last character
  LEAD_STORED,  // the first byte of a double-byte character: its width waits
  STORED,  // a character completed
};

// The edit buffer of a key-in, kept between calls so that a key-in
// interrupted by a repaint goes on with what was typed.
struct KeyInEditor {
  char buffer[KEYIN_BUFFER_CHARS];  // typed characters, blank-filled
  std::int32_t widths[KEYIN_BUFFER_CHARS];  // pixel width of the character ending at each byte (0 for a lead byte)
  bool second_byte[KEYIN_BUFFER_CHARS];  // byte k is the trail byte of a double-byte character
  std::int32_t cursor = 1;  // 1-based position of the next character
  std::int32_t text_width = 0;  // sum of the widths
  bool lead_pending = false;  // the byte before the cursor waits for its trail byte

  KeyInEditor() { start(); }
  // A fresh key-in: blanks, no widths, cursor 1.
  void start();
  std::int32_t typed() const { return cursor - 1; }

  // Applies one key (not ']' or '['); `lead_byte` tells whether the key is a
  // double-byte lead byte in the current font. For REMOVED, `removed_width`
  // is the freed character's width; `blank_freed` blanks its bytes (the
  // prompt echo does, the in-place echo keeps them).
  KeyInStep take_key(std::int32_t key, bool lead_byte, bool blank_freed, std::int32_t& removed_width);
  // The completed character that ends at the cursor: its first byte index
  // (0-based) and byte count.
  std::int32_t last_char_start() const;
  // Records the measured width of the character just completed.
  void set_last_width(std::int32_t width);
};

// Whether the in-place echo erases the drawn text before drawing it again
// after a character: always after a blank or a backspace; after any other
// character only for a centred or right-justified text, or in a font word of
// 11 or more while table font 11 is of kind 1 (it does not extend in place).
bool in_place_echo_erases(bool blank_or_backspace, std::int32_t justification, std::int32_t font_word,
                          std::int32_t font_11_kind);

// Copies the typed characters into `text` as whole 4-character words: the
// last word takes what the edit buffer holds after the text; nothing is
// written past the end of `text`. Returns the number of bytes written.
std::size_t copy_keyin_words(const KeyInEditor& editor, std::span<char> text);
