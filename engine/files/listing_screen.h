// The graphics-area page shared by the file and drawing listings: the
// erased area, the font's measures, headings and list lines. Without a
// display every line goes to the console instead.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Measures of the page in window pixels, y upwards.
struct ListingScreen {
  std::int32_t char_width;  // w
  std::int32_t line_height;  // h
  std::int32_t descent;  // of the current font
  std::int32_t top;  // top of the window
  std::int32_t bottom;  // bottom of the graphics area
  std::int32_t left;  // left edge of the graphics area
  std::int32_t right;  // right edge of the graphics area
};

// Saves the view, resets the prompt areas, erases the graphics area, raises
// SYSMOD.screen_overlay by 2 and restores the prompt layout. Reads VIEWST
// and the prompt layout for the measures.
ListingScreen begin_listing_screen();

bool listing_on_console();
// A text at (x, y); on the console a line of its own.
void show_listing_text(std::string_view text, std::int32_t x, std::int32_t y);
// A text centred on centre_x; on the console centred on column 40.
void show_centred_text(const ListingScreen& screen, std::string_view text, std::int32_t centre_x, std::int32_t y);
// A text whose end stands at right_x.
void show_right_aligned_text(const ListingScreen& screen, std::string_view text, std::int32_t right_x, std::int32_t y);
// Width of a text in the current font.
std::int32_t listing_text_width(const ListingScreen& screen, std::string_view text);
// Erases the list from line y (its top) down to the bottom of the area.
void erase_listing_area(const ListingScreen& screen, std::int32_t x, std::int32_t top_y);

// The current date and time as the listings head them (datim, dtbcd).
std::string listing_date_time_text();
// The current folder.
std::string listing_current_folder();
// After a failed listing: the system error's text 10 line heights below y,
// from x (or centred on it), and the bell twice. Error numbers 0 and 2 (no
// such file) show nothing.
enum class ErrorPlace { from_x, centred_on_x };
void show_listing_error(const ListingScreen& screen, ErrorPlace place, std::int32_t x, std::int32_t y);
