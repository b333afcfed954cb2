// The pack of the open drawing: saved, packed and read back.
#pragma once

#include <cstdint>

// Saves the drawing, packs it and reads it back; `status` 2 when done, -4
// when it was read back with fatal database errors, else failed.
void pack_and_reload_drawing(std::int32_t& status);
