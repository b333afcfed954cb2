// The title-block add-on's state and the naming of the engine's current
// drawing after an add-on drawing.
#include "addon/addon_state.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "addon/zov_modals.h"
#include "engine/files/drawing_names.h"
#include "engine/store/saved_state.h"
#include "engine/window/main_window.h"
#include "platform/units/units.h"

AddonState addon_state;
ZovModals zov_modals;

const char* addon_environment_value(const char* name) { return std::getenv(name); }

void set_current_drawing_name(std::string_view name) {
  name = name.substr(0, std::min(name.find('\0'), name.size()));
  const std::string_view engine_name = name.substr(0, sizeof VIEWST.drawing_name);
  std::fill(std::begin(VIEWST.drawing_name), std::end(VIEWST.drawing_name), ' ');
  std::copy(engine_name.begin(), engine_name.end(), VIEWST.drawing_name);
  VIEWST.sheet_number = 0;
  // The file-name field keeps a cut copy: the front end's own store empties
  // the field for a name that does not fit.
  const std::string_view file_name = name.substr(0, DRAWING_FILE_NAME_CHARS - 1);
  const bool stored = store_drawing_file_name(file_name);  // always fits: cut to the field less its NUL
  (void)stored;
  set_title_drawing_name(engine_name);
}

void write_addon_console_line(std::size_t chars, const char* format, std::va_list args) {
  std::string line(chars, '\0');
  std::vsnprintf(line.data(), chars, format, args);
  units::write_console_line(line.c_str());
}

void addon_debug_line(const char* format, ...) {
  if (addon_state.debug_level == 0) return;
  va_list args;
  va_start(args, format);
  write_addon_console_line(640, format, args);
  va_end(args);
}
