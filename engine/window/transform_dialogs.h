// The dialogs of the translate and rotate command and of the work depth in
// dialog mode. Plain C++ types only; without a windowed application each
// answers Cancel.
#pragma once

#include <cstdint>

// "Translation" for mode 1 or 3: OK returns (move mode - 1) + 4 (base mode -
// 1) + 32 drag + 64 (Delta: base field 4, move 0, drag 1) and writes
// CMDSTA.scale_complement, the keyed base, move point or delta
// (CMDSTA.base_point, CMDSTA.move_point, CMDSTA.last_delta) and `copies`
// (the keyed count for mode 3, else 1) and, for mode 3 with
// SYSMOD.copy_layer_mode 1, `level` (0-1023); Cancel returns 0 and writes
// nothing. Reads SYSMOD.no_drag_prompt, ADCOM.current_level.
std::int32_t run_translation_dialog(std::int32_t mode, std::int32_t& copies, std::int32_t& level);
// "Rotate" for mode 2 or 4: OK returns (axis - 1) + 4 (base mode - 1) + 32
// and writes CMDSTA.scale_complement, CMDSTA.rotate_angle, a keyed base
// (CMDSTA.base_point), `copies` (the keyed count for mode 4, else 1) and,
// for mode 4 with SYSMOD.copy_layer_mode 1, `level`; Cancel returns 0.
std::int32_t run_rotate_dialog(std::int32_t mode, std::int32_t& copies, std::int32_t& level);
// "Depth": 1 Key In (the keyed depth stored into `depth`), 2 Indicate
// Point, 3 Entity Endpoint (`depth` unchanged); 0 Cancel.
std::int32_t run_depth_dialog(float& depth);
