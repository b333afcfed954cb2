// The extension library's links cx182..cx190 and cx201..cx220: what runs for
// each, with and without the library.
#pragma once

#include <cstdint>

// Runs the library's routine "cxN" for link n; without a loaded library or
// without that routine the link runs the operations menu, as a link without
// an entry does.
void run_extension_link(std::int32_t n);

template <int N>
void extension_link_entry() {
  run_extension_link(N);
}

// Calls the library's routine `name` (dbms2 ... dbms5) with the address of
// `status`; without the library or the routine `status` stays as it is.
void call_extension_status_routine(const char* name, std::int32_t& status);
