// The panels under the pointer that the input reader consults on every
// event: the side list panel, the status-line fields, and in the menu-box
// layout the option lines and menu boxes.
#pragma once

#include <cstdint>

enum class PanelResult {
  PASS,  // nothing for the panel: the event goes on (perhaps with a new code)
  CONSUMED,  // the event was used: the reader reads again after its bookkeeping
  FUNCTION_KEY,  // the code became a function-key code, handled again from the function keys
  KEY_NOW,  // the code is a key returned at once
  READ_AGAIN,  // the event is dropped: the reader reads the next one
  LINK,  // the event ends the wait with a transfer to the reader's link_after
};

// The side list panel; may set `link_after` to the link of a picked item.
PanelResult examine_list_panel(std::int32_t& link_after);
// Whether the menu-box layout is shown, and its option lines and menu boxes.
bool menu_box_layout_shown();
PanelResult examine_menu_boxes();
