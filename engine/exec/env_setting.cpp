// Environment settings: the process environment first, then the window layer's settings.
#include "engine/exec/env_setting.h"

#include <algorithm>

#include "engine/window/window_services.h"

std::string get_env_setting(std::string_view name) { return get_environment_value(name); }

void get_env_setting(std::string_view name, char* value, std::int32_t value_length) {
  if (value == nullptr || value_length <= 0) return;
  const std::string text = get_environment_value(name);
  text.copy(value, std::min(text.size(), static_cast<std::size_t>(value_length)));
}
