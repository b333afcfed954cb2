// Environment settings as the engine reads them (HOME, TMPDIR, ZIVADUZ, ...):
// the process environment, else the "Environment" settings with their
// computed defaults.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The whole value.
std::string get_env_setting(std::string_view name);

// Copies the value's characters into a text field of `value_length`
// characters (cut to fit); the rest of the field keeps what the caller put
// there, so callers blank it first.
void get_env_setting(std::string_view name, char* value, std::int32_t value_length);
