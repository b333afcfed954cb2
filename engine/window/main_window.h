// The engine's window and the drawing surfaces behind it: the window's
// canvas, the screen-sized off-screen bitmap, the text-menu save-under
// bitmap, the menu and prompt fonts. Engine-facing routines; no Qt here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/window/window_layer.h"

// The window's position and size (window_x, window_y, window_width,
// window_height) and show_command are start-up words; after creation the
// size follows the client area. flip_height is the base of the y flip of
// every primitive, resized_flag the resize mark that the next redraw acts on.
extern std::int32_t flip_height;
extern std::int32_t resized_flag;

// Metrics of the current text font.
extern std::int32_t line_height;
extern std::int32_t text_descent;
extern std::int32_t char_width;
extern std::int32_t text_charset;
// -1 until a menu font is chosen, 0 small, 1 large.
extern std::int32_t large_font_word;
// Top of the highest line saved under the text menu; window_height when
// nothing is saved.
extern std::int32_t menu_save_top;
// 1 on displays the engine treats as monochrome.
extern std::int32_t colour_mode;

// Creates the window and its drawing objects (once). `name` is the drawing
// name field the engine passes (32 characters).
void create_main_window(std::string_view name);
bool graphics_device_exists();

void get_window_size(std::int32_t& width, std::int32_t& height);
void select_small_text_font();
void select_large_text_font();
// Handle of the current menu font (for select_text_font_metrics).
void get_text_font(std::int32_t& handle);
void has_pending_message(std::int32_t& answer);
void set_title_drawing_name(std::string_view name);
// The title the window shows for a drawing name.
std::string title_for_drawing(std::string_view name);
// The save-changes question: the saved answer, the discard answer, or 0.
std::int32_t ask_save_changes(std::int32_t saved_answer, std::int32_t discard_answer);
// The file name the save question names: the drawing's 28-character name
// without trailing blanks, "_<sheet>.dwg" or ".dwg", or "(Untitled)".
std::string drawing_file_label(std::string_view name28, std::int32_t sheet);
// The window layer's end (close_window_layer, from the engine's shutdown,
// comes here too).
void shut_down_window_layer();

// Makes the text-menu save-under bitmap again (font, palette or pen change).
void recreate_menu_bitmap();
// Asks the window system to show the canvas again.
void update_graphics_window();

// What the window's resize and close requests do once the event reader has
// them: the graphics area follows the new size (at the next redraw); the
// close asks the save question and posts the engine's leaving keys.
void carry_out_window_resize();
void carry_out_window_close();
