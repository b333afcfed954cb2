// The placement controls the library's part dialogs share: "View" (Top,
// Side), "Group?" and "Origin" with X and Y, read only for Key In
// Coordinates.
#pragma once

#include "dialogs/engine_dialog.h"
#include "engine/window/library_size_dialogs.h"

// The ids of a dialog's placement controls.
struct PlacementIds {
  int top, side, group, origin, x, y;  // top 0: no view pair; origin: the first of its four buttons
  const char* origin_title = "Origin";
};

// The "View" pair, "Group?" and the "Origin" group with X and Y, at `row`
// of column 2; preset from `p`, the origin Crosshair Position, X and Y 0.
// Without a view pair "Group?" stands at `row`.
void add_placement(engine_dialog::EngineDialog& d, const PlacementIds& ids, const SizeDialogPlacement& p, int row);

// The placement answers (the view kept without a view pair); false when a
// keyed X or Y is refused.
bool take_placement(engine_dialog::EngineDialog& d, const PlacementIds& ids, SizeDialogPlacement& p);
