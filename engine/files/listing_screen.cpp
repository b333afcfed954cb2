// The graphics-area page shared by the file and drawing listings.
#include "engine/files/listing_screen.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/display/graphics_area.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/number_text.h"
#include "engine/exec/return_to_menu.h"
#include "engine/exec/system_services.h"
#include "engine/files/drawing_names.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/main_window.h"
#include "engine/window/window_services.h"

namespace {

// The window the engine assumes without a display.
constexpr std::int32_t DEFAULT_WINDOW_WIDTH = 1024;
constexpr std::int32_t DEFAULT_WINDOW_HEIGHT = 768;
constexpr std::int32_t CONSOLE_CENTRE_COLUMN = 40;
constexpr std::int32_t ERASE_KIND = 0;

}  // namespace

bool listing_on_console() { return ICNTL.no_display == 1; }

ListingScreen begin_listing_screen() {
  saveview();
  repntm();
  gru8b(1);
  SYSMOD.screen_overlay += 2;
  prompt_layout() = saved_prompt_layout();

  const PromptLayout& layout = prompt_layout();
  ListingScreen s{};
  s.char_width = std::max(layout.char_width, 1);
  s.line_height = std::max(layout.line_height, 1);
  s.descent = listing_on_console() ? 0 : text_descent;
  const std::int32_t width = VIEWST.window_width > 0 ? VIEWST.window_width : DEFAULT_WINDOW_WIDTH;
  s.top = VIEWST.window_height > 0 ? VIEWST.window_height : DEFAULT_WINDOW_HEIGHT;
  s.left = std::max(VIEWST.screen_min[0], 0);
  s.bottom = std::max(VIEWST.screen_min[1], 0);
  s.right = VIEWST.screen_max[0] > s.left ? VIEWST.screen_max[0] : width;
  return s;
}

void show_listing_text(std::string_view text, std::int32_t x, std::int32_t y) {
  const std::int32_t position[2] = {x, y};
  gru02(static_cast<std::int32_t>(text.size()), text.data(), position, 1);
}

std::int32_t listing_text_width(const ListingScreen& screen, std::string_view text) {
  return static_cast<std::int32_t>(text.size()) * screen.char_width;
}

void show_centred_text(const ListingScreen& screen, std::string_view text, std::int32_t centre_x, std::int32_t y) {
  if (listing_on_console()) {
    const std::int32_t pad =
        std::max<std::int32_t>(CONSOLE_CENTRE_COLUMN - static_cast<std::int32_t>(text.size()) / 2, 0);
    show_listing_text(std::string(static_cast<std::size_t>(pad), ' ') + std::string(text), 0, y);
    return;
  }
  show_listing_text(text, centre_x - listing_text_width(screen, text) / 2, y);
}

void show_right_aligned_text(const ListingScreen& screen, std::string_view text, std::int32_t right_x, std::int32_t y) {
  show_listing_text(text, right_x - listing_text_width(screen, text), y);
}

void erase_listing_area(const ListingScreen& screen, std::int32_t x, std::int32_t top_y) {
  if (listing_on_console()) return;
  // The box from the list's first line down to the bottom of the area, in
  // window pixels counted from the top.
  const std::int32_t box_top = top_y + screen.line_height;
  fill_screen_box(ERASE_KIND, x, screen.top - box_top, screen.right - x, std::max(box_top - screen.bottom, 0));
}

std::string listing_date_time_text() {
  std::array<std::int32_t, 2> words{};
  datim(words);
  // dtbcd writes positions 1-19; the 20th stays as it was.
  char text[20];
  std::fill(std::begin(text), std::end(text), ' ');
  dtbcd(words, text);
  return std::string(trimmed_field(std::string_view(text, sizeof text)));
}

std::string listing_current_folder() {
  std::array<char, 256> folder{};
  std::int32_t length = 0;
  get_current_directory(folder, length);
  return std::string(folder.data(), static_cast<std::size_t>(std::clamp<std::int32_t>(length, 0, 256)));
}

void show_listing_error(const ListingScreen& screen, ErrorPlace place, std::int32_t x, std::int32_t y) {
  std::int32_t error = 0;
  std::array<char, 100> text{};
  get_errno_text(error, text);
  if (error == 0 || error == 2) return;
  const std::string_view message = trimmed_field(std::string_view(text.data(), text.size()));
  const std::int32_t line_y = y - 10 * screen.line_height;
  if (place == ErrorPlace::centred_on_x) {
    show_centred_text(screen, message, x, line_y);
  } else {
    show_listing_text(message, x, line_y);
  }
  bell();
  bell();
}
