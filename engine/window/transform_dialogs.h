// The dialogs of the translate and rotate command in dialog mode.
#pragma once

#include <cstdint>

// "Translation" for mode 1 or 3: OK returns (move mode - 1) + 4 (base mode -
// 1) + 32 drag + 64 and writes CMDSTA.scale_complement, the keyed base, move
// point or delta (CMDSTA.base_point, CMDSTA.move_point, CMDSTA.last_delta)
// and, for mode 3, `copies` (at least 1) and `level` (0-1023); Cancel
// returns 0.
std::int32_t run_translation_dialog(std::int32_t mode, std::int32_t& copies, std::int32_t& level);
// "Rotate" for mode 2 or 4: OK returns (axis - 1) + 4 (base mode - 1) + 32
// and writes CMDSTA.scale_complement, CMDSTA.rotate_angle, a keyed base and,
// for mode 4, `copies` and `level`; Cancel returns 0.
std::int32_t run_rotate_dialog(std::int32_t mode, std::int32_t& copies, std::int32_t& level);
