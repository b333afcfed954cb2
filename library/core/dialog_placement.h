// The placement a library dialog answers, stored into the words
// place_library_part reads.
#pragma once

#include "engine/construct/block_conreal.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"

// The group, the origin choice (CMDSTA.reply) and, for Key In Coordinates
// (choice 2), the keyed origin of a dialog's answer `a` (group,
// origin_choice, x and y).
template <typename Answer>
void store_dialog_origin(const Answer& a) {
  DELCOM.group_wanted = a.group;
  CMDSTA.reply = a.origin_choice;
  if (a.origin_choice == 2) {
    CONREAL.real_params[0] = a.x;
    CONREAL.real_params[1] = a.y;
  }
}

// The view of a dialog that asks it (a.view), then its origin as above.
template <typename Answer>
void store_dialog_placement(const Answer& a) {
  SYSMOD.library_view = DELCOM.view = a.view;
  store_dialog_origin(a);
}
