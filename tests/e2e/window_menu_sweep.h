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
//                       entity was picked, and kept selected), DONE hands
//                       it over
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
//   drawn X Y           waits until the screen within two pixels of the
//                       model point (X, Y) differs from the screen before
//                       the item: something the command draws is seen there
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
#include <string>
#include <string_view>
#include <vector>

namespace menu_sweep {

struct Row {
  std::string_view path;  // the item's menu path, "Line/Key In Coordinates"
  std::string_view steps;  // see above; empty: the item finishes on its own
  std::int32_t displayed = 0;  // the change of the displayed entities
  std::int32_t defined = 0;  // the change of the defined entities
  std::string_view why = {};  // non-empty: the item cannot be finished on the drawing, and why
};

// Every row, in menu order.
std::span<const Row> sweep_rows();

// One item of the menu bar as the frame builds it: its path of texts, and
// per level the entry's text (for its mnemonic) and its place among the
// entries the keyboard moves through.
struct Item {
  std::string path;  // "Line/Key In Coordinates"
  std::vector<std::string> keys;  // per pop-up opened, the X key names that choose it from the main window
  bool greyed = false;  // never enabled on the sweep's drawing
};

// Every item of the geometry menu bar, left to right, top to bottom.
std::vector<Item> menu_bar_items();

}  // namespace menu_sweep
