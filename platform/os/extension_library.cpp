// Loading the extension library with dlopen, its exports, and the runs of its link routines.
#include "platform/os/extension_library.h"

#include <dlfcn.h>

#include <cstdio>

#include "engine/exec/link_dispatch.h"

namespace {
void* library = nullptr;
}

bool load_extension_library(const std::string& path) {
  if (library) return true;
  library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  return library != nullptr;
}

ExtensionRoutine extension_export(const char* name) {
  if (!library) return nullptr;
  return reinterpret_cast<ExtensionRoutine>(::dlsym(library, name));
}

void run_extension_link(std::int32_t n) {
  char name[16];
  std::snprintf(name, sizeof name, "cx%d", static_cast<int>(n));
  if (ExtensionRoutine r = extension_export(name)) {
    r();
    return;
  }
  clink(2);
}
