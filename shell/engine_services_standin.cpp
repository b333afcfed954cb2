// The least the engine needs of the window layer until the application
// shell is built: command line, environment and no-op window calls.
#include <cstdio>
#include <cstdlib>

#include "shell/engine_services.h"

std::int32_t window_width_option = 0;
std::int32_t window_height_option = 0;

namespace {
std::vector<std::string> command_args;
}

void set_command_line(const std::vector<std::string>& args) { command_args = args; }

void get_argument_count(std::int32_t& count) { count = static_cast<std::int32_t>(command_args.size()); }

std::string get_argument_text(std::int32_t i) {
  if (i < 1 || static_cast<std::size_t>(i) > command_args.size()) return {};
  return command_args[static_cast<std::size_t>(i) - 1].substr(0, 256);
}

std::int32_t get_file_name_style() { return 0; }
std::int32_t is_windows_platform() { return 1; }
std::int32_t compare_video_setting() { return 1; }
void get_display_depth(std::int32_t& result) { result = 32; }

std::string get_environment_value(std::string_view name) {
  const char* v = std::getenv(std::string(name).c_str());
  return v ? std::string(v) : std::string();
}

void show_startup_error(std::int32_t number, std::string_view file_name) {
  if (number == 1)
    std::fprintf(stderr, "Cannot open vudo.user file\n\n%.*s\n\nCheck for access rights and locked objects.\n",
                 static_cast<int>(file_name.size()), file_name.data());
  else if (number == 2)
    std::fprintf(stderr, "Cannot open keys file!\n");
}

void show_startup_options_dialog() {}
void enable_debug_mode() {}

void set_window_size_option(std::string_view text) {
  int w = 0, h = 0;
  if (std::sscanf(std::string(text).c_str(), "%dx%d", &w, &h) == 2) {
    window_width_option = w;
    window_height_option = h;
  }
}

void close_window_layer() {}
void set_cursor_shape(std::int32_t) {}
std::int32_t check_short_name_volume(std::string_view) { return 0; }
