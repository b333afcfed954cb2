// Storage of the sheet layout tables.
#include "engine/views/sheet_layout.h"

float sheet_view_origin[SHEET_VIEW_ENTRIES + 1][2] = {};
float sheet_view_scale[SHEET_VIEW_ENTRIES + 1] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
