// The extension library's links: its routine when it has one, else the
// operations menu.
#include "engine/exec/extension_links.h"

#include <cstdio>

#include "engine/exec/link_dispatch.h"
#include "platform/os/extension_library.h"

void run_extension_link(std::int32_t n) {
  char name[16];
  std::snprintf(name, sizeof name, "cx%d", static_cast<int>(n));
  if (ExtensionRoutine r = extension_export(name)) {
    r();
    return;
  }
  transfer_to_link(LINK_OPERATIONS_MENU);
}

void call_extension_status_routine(const char* name, std::int32_t& status) {
  if (ExtensionRoutine r = extension_export(name)) {
    // The library's status routines take the address of one word.
    reinterpret_cast<void (*)(std::int32_t*)>(r)(&status);
  }
}
