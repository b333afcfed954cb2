// The placed views of a sheet layout, by view-table entry (1-based): where
// each view's origin lies on the sheet and its scale. The view layout code
// fills them; the stroke pipeline reads them.
#pragma once

inline constexpr int SHEET_VIEW_ENTRIES = 17;

extern float sheet_view_origin[SHEET_VIEW_ENTRIES + 1][2];  // x, y in drawing units; entry 0 unused
extern float sheet_view_scale[SHEET_VIEW_ENTRIES + 1];  // 1.0: drawn at the layout's own scale
