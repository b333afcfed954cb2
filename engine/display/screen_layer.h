// The screen layer's text, input-wait and option-listing routines that the
// prompt layer calls, and the marks, highlights and erased boxes that the
// selection routines draw.
#pragma once

#include <cstdint>
#include <string_view>

// Writes count characters of text (NUL characters as blanks) at the screen
// position (x, y; y up) in the given style (1 normal prompt text). Without a
// display the text goes to the console as a line.
void gru02(std::int32_t count, const char* text, const std::int32_t (&position)[2], std::int32_t style);

// The input wait: takes one key and sets CMDSTA.key_status (-1 an answer,
// 0 back, 1 done) and SYSMOD.last_key. event_class is 0 for back, done and
// a list switch ('M' under mask bit 0x80), 1 for a yes/no letter (mask bit
// 1), 2 for any other key and 3 for a pick key while a position is wanted;
// answer is 2 for back, 1 for done, 1 or 2 for yes or no, else the key code.
void gru03(std::int32_t& event_class, std::int32_t& answer);

// Draws the segment (x1, y1)-(x2, y2) of the box in a colour code (4 the
// highlight, -4 the background).
void draw_screen_segment(std::int32_t code, const std::int32_t (&box)[4]);

// Writes `count` options of a '*'-separated list into the question column,
// one per line, each behind its two-character caption.
void list_menu_options(std::int32_t count, std::string_view list);

// Turns a key into an option number among the first `count` option keys:
// the number in count, or -1 (and the bell) when it is none of them.
void match_option_key(std::int32_t key, std::int32_t& count);

// Draws marker `kind` at a screen pixel (x, y; y up) in XOR, so that a second
// drawing removes it. Kinds 1 and 8 are the same open-cornered box, drawn
// only while ATTMOD.highlight_mode is 0; kind 7 draws nothing.
void draw_cursor_marker(const std::int32_t (&pixel)[2], std::int32_t kind);

// Draws entity `id` in every viewport that shows it: mode 1 in the highlight
// appearance, mode 0 or -1 in its normal appearance.
void gru12a(std::int32_t id, std::int32_t mode);

// Kind 0 erases the screen rectangle (window pixels, y from the top) to the
// background.
void fill_screen_box(std::int32_t kind, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
