// The key scripts that several console sessions share: a new drawing with
// four lines keyed in, one with a dimensioned line, and the ways out of a
// menu and of the program.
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

// The new drawing `name`, English units, with the line (0, 0)-(10, 0) and
// its horizontal dimension, left in the Linear Dimensions menu: the line
// through Line/Chamfer, Key In Coordinates; Drafting ('^'), Drafting
// Modals (1), "Label And Dimension Origin" (3): "Key In Coordinates" (2);
// Dimension Characteristics (2), Decimal Places (7): 3; Linear Dimensions
// (6), Horizontal (1): the line picked twice at the console's cursor, the
// origin keyed at (5, 1); done at the text move and at the next pick (the
// selection's message takes a key).
inline std::string horizontal_dimension_keys(const std::string& name) {
  return testsupport::ACCEPT_WORK_FILE_LAYOUT + "1" + name + "<\nn\n" + "02\n0<0<10<0<]\n[[\n" + "^1\n3\n2\n]\n" +
         "2\n7\n3<\n]\n" + "6\n1\n" + "C\nC\n" + "5<1<]\n" + "]\n]\n]\n";
}

}  // namespace session_keys
