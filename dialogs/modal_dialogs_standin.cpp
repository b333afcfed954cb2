// Stand-in until the modal-settings property sheet and its file choosers are
// built: the sheet and the choosers answer Cancel, which changes nothing.
#include "engine/window/modal_dialogs.h"

#include "engine/store/saved_state.h"

void run_geometry_modals_sheet(std::int32_t&, std::int32_t*) { CMDSTA.key_status = 0; }
bool choose_tablet_file(std::string&) { return false; }
bool choose_colour_map_file(bool, std::string&) { return false; }
