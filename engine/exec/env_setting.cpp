#include "engine/exec/env_setting.h"

#include "shell/engine_services.h"

std::string get_env_setting(std::string_view name) { return get_environment_value(name); }
