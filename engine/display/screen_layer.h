// The screen layer: the pen routine of every screen stroke, screen text and
// numbers, the status line, the menu area, markers and cursor marks, and the
// input wait.
//
// gru02   screen text at an engine pixel
// gru03   the input wait
// gru8b   erase the graphics area (declared in graphics_area.h)
// gru14   XOR highlight polyline in current-view coordinates
// gru12a  draw an entity highlighted or normally
// gru20   status line
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DragEchoBuffer;

// ---- Vertex buffer and direct drawing ----

// The pen routine: `code` is +-2n for n points (x, y pairs of engine pixels,
// y up); negative starts a stroke at the first point, positive continues it;
// -4 is a separate segment. At most 510 points a call. A negative `flush`
// draws what is buffered instead (code and points are not read).
void draw_screen_polyline(std::int32_t code, const std::int32_t* points, std::int32_t flush);
// draw_screen_polyline with a negative flush word.
void flush_screen_polyline();
// draw_screen_polyline(-4, pixels, 1): one separate segment x1, y1, x2, y2,
// the common case at a few words' cost.
void draw_screen_polyline_segment(const std::int32_t (&pixels)[4]);

// 1 while the group transform draws its entities into the drag image.
extern std::int32_t drag_capture;
// The group drag's strokes as separate segments (vector drag).
DragEchoBuffer& drag_echo_buffer();

// Draws the segment x1, y1, x2, y2 (engine pixels) in a colour code: 4 the
// highlight, -4 the background, -5 colour 8 always set again, others that
// engine colour. Flushes the vertex buffer first.
// Reads ICNTL.no_display. Writes DSPSCR.screen_colour, DSPSCR.screen_width.
void draw_screen_segment(std::int32_t code, const std::int32_t (&segment)[4]);
// SYSMOD.screen_changed := 0.
void clear_redraw_pending();
// A window rectangle (y down) filled by kind (0 and 1 erase to the background).
void fill_screen_box(std::int32_t kind, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
// Fills the inside of a box record (words 1, 2, 3 and 6 are x0, y0, x1, y1,
// engine pixels) in an engine colour; only screen kinds 17 and 18 fill.
// Writes DSPSCR.screen_colour.
void draw_status_box(const std::int32_t* box, std::int32_t colour);
// gru14, XOR highlight polyline: n points (x, y pairs in current-view
// coordinates) at depth z; fewer than 2 draw nothing, at most 512 are drawn.
void gru14(std::int32_t n, const float* points, float z);

// ---- Screen text, numbers and the status line ----

// gru02, screen text: count characters at the position (x, y; y up, a
// window row in screen kind 18) in a text kind (below 0 and 2 prompt text,
// 3 on background colour 24, others plain). NUL characters become blanks in
// the caller's text too. Without a display the text goes to the console.
// Reads ICNTL.no_display, CMDSTA.screen_kind, CMDSTA.cell_width/height.
void gru02(std::int32_t count, char* text, const std::int32_t (&position)[2], std::int32_t kind);

// The colour plain screen text reads in on the graphics area: 8, its own,
// or 1 where colour 8 shows as the background does (the dialog style's
// light field keeps colour 8 white) and colour 1 does not.
std::int32_t readable_text_colour();
// gru02 of plain text in readable_text_colour; the screen text's colour 8
// is put back after.
void write_readable_text(std::int32_t count, const char* text, const std::int32_t (&position)[2]);
// gru02 for a text that stays as it is (NUL characters are shown as blanks).
void gru02(std::int32_t count, const char* text, const std::int32_t (&position)[2], std::int32_t kind);

// Writes an integer (is_integer above 0) or a real (kind 32 in fraction
// form, else at CMDSTA.display_precision decimals) with gru02.
void show_number_at(std::int32_t is_integer, std::int32_t int_value, float real_value,
                    const std::int32_t (&position)[2], std::int32_t kind);

// gru20, status line: the current modals in a panel at the bottom of the
// graphics window; the attribute bar in dialog mode.
void gru20();
// The status line's field texts 1-12 as gru20 writes them (value in place).
std::string status_field_text(std::int32_t field);

// The pick prompt for a type filter (CMDSTA.type_mask words 0-3, then
// CMDSTA.class_mask): "Select " or "Unselect " and a kind name, as a counted
// text (count word, then the characters). Reads ICNTL.selection_mode.
struct PickPromptText {
  std::int32_t count = 0;
  char text[40] = {};
  std::string_view view() const { return {text, static_cast<std::size_t>(count)}; }
};
void build_type_names_text(const std::int32_t (&mask)[6], PickPromptText& text);
// The kind name alone. Touches no shared words.
std::string_view type_filter_name(const std::int32_t (&mask)[6]);

// ---- Menu area, markers and cursor marks ----

// Writes `count` options of a '*'-separated list into the menu area, one per
// line behind its caption "1." ... "26", in columns of the area's rows.
// Writes the prompt layout's row and column, CMDSTA.menu_extent,
// CMDSTA.menu_list_row and CMDSTA.menu_list_mark.
void list_menu_options(std::int32_t count, std::string_view list);
// Option n of a '*'-ended list as the listing writes it: its key caption
// ("1." ... "9.", "10" ... "26") and its text, at most 36 characters.
std::string listed_option_line(std::int32_t n, std::string_view list);
// The option lines of the listing now shown, where the pointer finds them
// (window pixels, y from the top, inclusive bounds), so that a click on a
// line answers its question. A new listing replaces them.
struct ListedOption {
  std::int32_t option;  // 1 for the first option
  std::int32_t left, top, right, bottom;
};
const std::vector<ListedOption>& listed_options();
// The listing's question was answered: its lines answer nothing more.
void forget_listed_options();
// The key that answers option n under CMDSTA.key_layout; 0 for an option
// beyond the keys.
std::int32_t option_key(std::int32_t n);

// Turns a key into an option number among the first `count` option keys:
// the number in count, or -1 (and the bell) when it is none of them.
// Reads CMDSTA.key_layout.
void match_option_key(std::int32_t key, std::int32_t& count);

// Draws marker `kind` at a screen pixel (x, y; y up) in XOR, so that a second
// drawing removes it: 1 and 8 box, 3 hash, 4 box and asterisk, 5 box and X,
// 9 filled square, 10 E, 11 M, 12 digit 1, 13 digit 2, 14 and 15 hook, 6 a
// pixel pair in XOR, -6 a plain pixel pair. Kind 7 and the others draw
// nothing; ATTMOD.marker_boxes_off leaves the boxes out.
void draw_cursor_marker(const std::int32_t (&pixel)[2], std::int32_t kind);

// The bevelled frame of a panel: box holds the corners P1-P4 (x, y pairs,
// engine pixels, counter-clockwise from the lower left), inset the band
// width; state 1 raised, others sunken. Reads DSPSCR.screen_colour.
void draw_frame_box(std::int32_t state, const std::int32_t* box, std::int32_t inset);
// The borders of the views of a multi-view layout (nothing with one view).
// Reads VIEWST.view_count, VIEWST.view_table. Writes ENTHDR pen, colour, weight.
void draw_view_borders();
// The small box around a keyed-in position (nothing with one view).
void draw_cursor_box(const std::int32_t (&pixel)[2]);

// gru12a, highlight entity: draws entity `id` (made resident with eu04) in
// every view of the layout that shows it through its type's stroke routine,
// mode 1 or above in the highlight appearance (a second dotted drawing on a
// monochrome display), below 1 in its normal appearance. Puts back the screen
// box, the projection, SYSMOD.highlight_mode and CMDSTA.single_entity_draw;
// leaves the line style solid. Writes CMDSTA.pass_view, SYSMOD.dotted_pass.
void gru12a(std::int32_t id, std::int32_t mode);

// The picture of entity `id` taken off the screen at once: gru12a in its
// normal appearance with the erase colour (SYSMOD.highlight_mode 1, put back
// after), in every view that shows it. What a command does before it
// rewrites an entity, takes it back or replaces it. The grid and the curves
// it crossed lose the pixels they shared with it: the display pass that
// draws what the command made next draws the views whole instead (see
// ScreenErase).
void erase_entity_image(std::int32_t id);

// What the screen lost to erases since a whole redraw last erased the
// window: nothing, pixels a display pass drew in the erase colour (the
// command that erased draws the views whole at its end), or a picture that
// erase_entity_image took off (the end of the next display pass that draws
// draws them whole). A whole redraw clears it.
enum class ScreenErase { NONE, BY_PASS, DIRECT };
ScreenErase screen_erase();
void note_screen_erase(ScreenErase how);  // keeps the stronger of the two
void forget_screen_erase();

// ---- Input wait ----

// gru03, input wait: waits for one answer under the flags CMDSTA.input_mask
// (WaitFlag, input_wait.h) and applies on the way the keys that work in every
// wait; group, zoom and undo keys leave the running command instead (no
// return). answer_kind (AnswerKind): 0 back, done or a returning 'M'; 1 yes/no
// (answer 1 yes, 2 no); 2 a character (answer its code); 3 a position (in
// CMDSTA.cursor_pixel). CMDSTA.key_status: -1 an answer, 0 back (answer 2), 1
// done (answer 1). Every wait closes an undo step. Reads and writes CMDSTA,
// SYSMOD (last_key, grid_on, prompt_state, abandon_flag), ICNTL; clears
// CMDSTA.input_mask and CMDSTA.wait_word on return.
void gru03(std::int32_t& event_class, std::int32_t& answer);
