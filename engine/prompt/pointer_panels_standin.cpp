// Stand-in until the side list panel and the menu boxes are built: no
// panel is shown, so none takes an event.
#include "engine/prompt/pointer_panels.h"

PanelResult examine_list_panel(std::int32_t&) { return PanelResult::PASS; }
bool menu_box_layout_shown() { return false; }
PanelResult examine_menu_boxes() { return PanelResult::PASS; }
