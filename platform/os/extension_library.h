// The optional extension library and its link entries cx182..cx190, cx201..cx220.
#pragma once

#include <cstdint>
#include <string>

using ExtensionRoutine = void (*)();

// Loads the extension library from a path; false when it cannot be loaded.
bool load_extension_library(const std::string& path);
// The exported routine of that name, or null when there is none.
ExtensionRoutine extension_export(const char* name);

// Runs the library's routine "cxN"; without it the link runs the
// operations menu, as a link without an entry does.
void run_extension_link(std::int32_t n);

template <int N>
void extension_link_entry() {
  run_extension_link(N);
}
