// Loading the extension library with dlopen, and its exports.
#include "platform/os/extension_library.h"

#include <dlfcn.h>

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
