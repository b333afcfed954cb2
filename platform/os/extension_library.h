// The optional extension library: loading it and finding its exported
// routines (what its links do lives in engine/exec/extension_links).
#pragma once

#include <string>

using ExtensionRoutine = void (*)();

// Loads the extension library from a path; false when it cannot be loaded.
[[nodiscard]] bool load_extension_library(const std::string& path);
// The exported routine of that name, or null when there is none (or no
// library is loaded).
ExtensionRoutine extension_export(const char* name);
