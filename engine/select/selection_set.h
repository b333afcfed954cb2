// The selection set: entities whose header carries the selected flag.
#pragma once

#include <cstdint>

// mode above 0 selects entity `id`, mode 0 or below deselects it; the
// selection count follows.
void eg07(std::int32_t id, std::int32_t mode);

// eg01, empty the selection set: every selected entity is shown unselected
// and its flag cleared; the count becomes 0.
void eg01();
