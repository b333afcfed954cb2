// Environment settings as the engine reads them (HOME, TMPDIR, ZIVADUZ, ...).
#pragma once

#include <string>
#include <string_view>

std::string get_env_setting(std::string_view name);
