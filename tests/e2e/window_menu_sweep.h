// The menu bar's sweep: one row for every item of the geometry menu bar,
// with the answers and picks that finish it on the sweep's small drawing
// and the change of the entity count it makes; the rows live in
// window_menu_sweep_table.cpp, the walk in window_menu_sweep_test.cpp.
//
// The drawing each menu's run starts from: the line (0.5, 1)-(3, 1), the
// point (2, 4) and the circle of radius 1 about (6, 5), in a new drawing in
// English units at its first view, grid off.
//
// A row's steps, separated by ';', are what a user does after choosing the
// item:
//   form T: a, b, , d   the next box whose title starts with T (T empty: any
//                       titled box): each value typed into its field in Tab
//                       order (an empty value leaves the field), then Return
//   box T               waits for the next box titled T
//   list N              the next option box: its item N chosen (Home, Down)
//   mode N              the Entity Select Mode box: row N chosen
//   done                the Entity Select Mode box: DONE (the done key ']')
//   pick X Y            a click of the left button at the model point (X, Y)
//   right X Y           the same with the right button
//   repick X Y          a pick that may take a 2-D string: when the
//                       Entity Select Mode box comes back after it (another
//                       entity was picked), Single is chosen and it is
//                       picked again
//   pick line|point|circle
//                       at a point of the drawing's line (1.75, 1), point
//                       (2, 4) or circle (6, 4)
//   move X Y            the pointer moved to the model point (X, Y), where
//                       a dynamic echo follows it
//   key K               keys by their X names ("Escape", "bracketright")
//   type S              text typed
//   keyin S             S typed where the graphics area asks for text, then
//                       Return
//   read S              waits until the status bar reads S
//   chooser T: NAME     the file chooser titled T: NAME typed, then Return
//   item PATH           another item of the menu bar chosen
//   total D N           the count the item ends with: D displayed and N
//                       defined entities (in place of the row's change)
//   go                  the steps before it set the drawing up: done once,
//                       before the item is first chosen (both runs start
//                       from what they made, and the count's change
//                       includes it)
// Every command ends where the user left it; the walk then waits for the
// menu panel, as a user waits for the next menu.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace menu_sweep {

// Faults the issue lists, mended in other branches: a row that fails for
// one of them waits for it and is left out of the walk until it is merged
// (ZOVOZI_SWEEP_WAITING=1 walks it too).
enum class Waits : std::int8_t {
  nothing,
  erase_mends,  // what the screen keeps after a command: Contours, Delta, Modify, Divide, ...
  verify_mends,  // Verify > Any Entity, General, Layer/Pen/...; DXF import's fit; reopened zoom; the words
  form_mends,  // the key-in forms: empty fields, Polar 0/0, tolerances, chamfer angle, Return on lists, selection
};

struct Row {
  std::string_view path;  // the item's menu path, "Line/Key In Coordinates"
  std::string_view steps;  // see above; empty: the item finishes on its own
  std::int32_t displayed = 0;  // the change of the displayed entities
  std::int32_t defined = 0;  // the change of the defined entities
  Waits waits = Waits::nothing;
  std::string_view why = {};  // non-empty: the item cannot be finished on the drawing, and why
};

// Every row, in menu order.
std::span<const Row> sweep_rows();

}  // namespace menu_sweep
