// The attribute editor's keystroke swap: while the editor shows its menus in
// dialog mode, the Edit menu's attribute commands post the editor's option
// keys instead of the command keys. No Qt here.
#pragma once

#include <cstdint>

// Exchanges the keystroke words of ids first + k and second + k, k = 0 ..
// count - 1; ids outside the keyed range are left alone.
void swap_command_key_words(std::int32_t first, std::int32_t second, std::int32_t count);

// swap_in_attribute_keys and restore_command_keys, which the engine calls,
// are declared with the input wait's other services (wait_bridge.h).
