// The key scripts that several console sessions share: a new drawing with
// four lines keyed in, and the ways out of a menu and of the program.
#pragma once

#include <string>

#include "tests/support/run_program.h"

namespace session_keys {

// Drawing Menu: Open Drawing, "slice", not metric.
inline const std::string NEW_SLICE = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1slice<\nn\n";
// Main menu item 10 (key '0'), Line/Chamfer; item 2, Key In Coordinates. The
// form takes x and y of each end (z stays 0) and ']' makes the line. The
// second line leaves the new drawing's window: "Rescale?" is answered yes, so
// the others are drawn inside. "[[" goes back to the main menu.
inline const std::string FOUR_LINES =
    "02\n"
    "0<0<10<5<]\n"
    "10<5<20<5<]\n"
    "y\n"
    "20<5<20<0<]\n"
    "20<0<10<0<]\n"
    "[[\n";
// The new drawing "slice" with its four lines, back at the main menu.
inline const std::string SLICE_WITH_LINES = NEW_SLICE + FOUR_LINES;
// A plot or exchange command ends in the Plot/Input/Output menu; '[' leaves it.
inline const std::string LEAVE_OUTPUT_MENU = "[\n";
// Save/Quit/New: save yes, quit yes, no new drawing.
inline const std::string SAVE_AND_QUIT = "4y\ny\nn\n";

}  // namespace session_keys
