// The application's settings: per-user values, then the machine-wide ones,
// then computed defaults. Plain C++ types only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A text setting. A per-user value equal to the default counts as absent, so
// the machine-wide value (and then the computed default) can stand in for
// it. The result is cut to `max_length` characters.
std::string get_app_setting(std::string_view section, std::string_view entry, std::string_view default_text,
                            std::size_t max_length = std::string::npos);

// An integer setting; a per-user value equal to the default counts as absent.
std::int32_t get_app_setting_int(std::string_view section, std::string_view entry, std::int32_t default_value);

// Write to the per-user settings only; false when they cannot be written.
[[nodiscard]] bool put_app_setting(std::string_view section, std::string_view entry, std::string_view text);
[[nodiscard]] bool put_app_setting_int(std::string_view section, std::string_view entry, std::int32_t value);

// The computed default of a setting: only the "Environment" folders ZIVADUZ,
// HOME, TMPDIR and PATTERNS_DIRECTORY have one (their folders are created
// when missing); anything else gives `default_text`.
std::string computed_setting_default(std::string_view section, std::string_view entry, std::string_view default_text);

// Reads a whole decimal integer (blanks around it allowed); false when the
// text is not one or does not fit.
[[nodiscard]] bool parse_setting_int(std::string_view text, std::int32_t& value);
