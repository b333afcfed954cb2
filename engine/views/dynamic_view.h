// The dynamic view command's steps: pan and zoom by a fraction of the
// graphics area, rotations about the window's or the model's axes shown
// through a temporary view, and the way back to the view shown at the start.
#pragma once

#include <cstdint>

// The items of the step menu.
enum DynamicStep : std::int32_t {
  PAN_LEFT = 1,
  PAN_RIGHT = 2,
  PAN_UP = 3,
  PAN_DOWN = 4,
  ZOOM_IN = 5,
  ZOOM_OUT = 6,
  NORMAL_CLW = 7,  // 7-12 about the window's axes
  MODEL_X_CLW = 13,  // 13-18 about the model's axes
  MODEL_Z_CCLW = 18,
};

// What the command keeps between its entries.
struct DynamicViewWork {
  float working[12] = {};  // working_view_matrix: the rotated view being shown
  float corners[4] = {};  // current-view coordinates of the active viewport at the start
  std::int32_t start_number = 0;  // view number shown when the step menu was first used
  bool temporary = false;  // a temporary view record is shown
  std::int32_t temporary_id = 0;
  std::int32_t kept_entry = 0;  // view-table entry 1, view number and view id before it
  std::int32_t kept_number = 0;
  std::int32_t kept_id = 0;
  std::int32_t answer = 0;  // step-menu item waiting for the display-list file
  std::int32_t replay_valid = 0;  // the replay's memory copy may be used
};
extern DynamicViewWork dynamic_view_work;

// The start of the command: the corners of the active viewport, the working
// matrix from the current view, SYSMOD.device 1, no temporary view.
void start_dynamic_view();

// One step of item 1-18 of the step menu on the mapping words (pan, zoom)
// or the working matrix and a new temporary view (rotations), re-laid out.
// Reads DYNMOD.pan_zoom_fraction, VIEWST.rotation_angle, CMDSTA.deg_to_rad,
// the graphics area. Writes VIEWST mapping words, DSPSTA.rebuild_display_list,
// the view pages (rotations).
void apply_dynamic_step(std::int32_t item);

// The end of the command after rotations that were not kept: the temporary
// record is released and the view shown at the start comes back, fitted to
// its stored window. False when there was nothing to undo.
bool leave_temporary_view();
