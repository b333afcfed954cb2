// Stand-in until the modal-settings property sheet is built: the sheet
// answers Cancel, which changes nothing.
#include "engine/window/modal_dialogs.h"

#include "engine/store/saved_state.h"

void run_geometry_modals_sheet(std::int32_t&, std::int32_t*) { CMDSTA.key_status = 0; }
