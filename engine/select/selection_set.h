// The selection set: entities whose header carries the selected flag.
//
// eg07  select or deselect an entity
#pragma once

#include <cstdint>

// eg07, select entity: mode above 0 selects entity `id`, mode 0 or below
// deselects it; the selection count follows. Writes ENTHDR (eu02, then eu03
// packs the flag back) and ENTHDR.adcom_selection_count. Makes the header page
// of `id` resident.
void eg07(std::int32_t id, std::int32_t mode);
