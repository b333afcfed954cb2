// The N/C Modals command (link 150): the NC modal settings of NCSTATE
// through a menu of eleven items, or through the N/C Modals dialog in dialog
// mode. The form rules in helpers that touch no shared words.
#pragma once

#include <cstdint>

#include "engine/modals/modal_status_lists.h"

// The tolerance form's rule on what was entered: rough inside, rough
// outside, finish inside, finish outside. False (ask again) while both rough
// or both finish tolerances are at most 0. Otherwise the rough inside
// tolerance becomes 0.0005 when both rough ones are below it, and the finish
// inside tolerance 5e-6 when both finish ones are below that.
[[nodiscard]] bool settle_nc_tolerances(float tolerances[4]);

// The smallest rough and finish tolerances the N/C Modals command and
// dialog take.
inline constexpr float NC_ROUGH_TOLERANCE_MIN = 0.0005f;
inline constexpr float NC_FINISH_TOLERANCE_MIN = 0.000005f;

// The words the "DV N/C Modals" list shows, from NCSTATE.
NcModalWords nc_modal_words();
