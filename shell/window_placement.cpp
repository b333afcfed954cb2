// The main window's position and size: defaults, the saved placement and
// the size the command line asks for.
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "engine/window/window_layer.h"
#include "engine/window/window_services.h"
#include "shell/app_settings.h"

std::int32_t show_command = SHOW_NORMAL;
std::int32_t window_x = 0;
std::int32_t window_y = 0;
std::int32_t window_width = 935;
std::int32_t window_height = 660;

namespace {

// Reads up to `count` decimal integers separated by `separator`, as a
// "%d<sep>%d..." scan does: blanks before a number are skipped, text after
// the last one is ignored. Returns how many were read.
int scan_integers(std::string_view text, char separator, std::int32_t* values, int count) {
  const std::string s(text);
  const char* p = s.c_str();
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      if (*p != separator) return i;
      ++p;
    }
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(p, &end, 10);
    if (end == p || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return i;
    values[i] = static_cast<std::int32_t>(v);
    p = end;
  }
  return count;
}

}  // namespace

void load_window_placement() {
  const std::string main = get_app_setting("Windows", "Main", "", 39);
  std::int32_t v[4];
  if (scan_integers(main, ',', v, 4) == 4) {
    window_x = v[0];
    window_y = v[1];
    window_width = v[2];
    window_height = v[3];
  }
  if (get_app_setting_int("Windows", "Maximized", 0) == 1) show_command = SHOW_MAXIMIZED;
}

// Written in the form the start-up reads, so that a saved placement takes effect.
void save_window_placement(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, bool maximized) {
  // Only remembered for the next run, which starts at its default place without it.
  (void)put_app_setting(
      "Windows", "Main",
      std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) + "," + std::to_string(height));
  (void)put_app_setting_int("Windows", "Maximized", maximized ? 1 : 0);
}

void set_window_size_text(std::string_view text) {
  std::int32_t v[2];
  const int n = scan_integers(text, 'x', v, 2);
  if (n >= 1) window_width = v[0];
  if (n >= 2) window_height = v[1];
}
