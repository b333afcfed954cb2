// Window-layer services the engine calls. Plain C++ types only: no Qt here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Command line kept by the window layer; arguments are numbered from 1.
void set_command_line(const std::vector<std::string>& args);
void get_argument_count(std::int32_t& count);
// Argument i, cut to 256 characters; empty when i is out of range.
std::string get_argument_text(std::int32_t i);

std::int32_t get_file_name_style();
std::int32_t is_windows_platform();
std::int32_t compare_video_setting();
void get_display_depth(std::int32_t& result);

// Process environment first, then the "Environment" settings section with
// its computed defaults. Empty when neither has it.
std::string get_environment_value(std::string_view name);

void show_startup_error(std::int32_t number, std::string_view file_name);
void show_startup_options_dialog();
void enable_debug_mode();
void set_window_size_option(std::string_view text);
void close_window_layer();
void set_cursor_shape(std::int32_t state);
std::int32_t check_short_name_volume(std::string_view path);

// Window size words taken from the command line (0 when not given).
extern std::int32_t window_width_option;
extern std::int32_t window_height_option;
