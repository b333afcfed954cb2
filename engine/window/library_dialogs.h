// The design element library's dialogs of dialog mode: "Design Element
// Library Modals", "Continue Options" and "Del Definition", each on plain
// values that the library copies from and to its words. Without a windowed
// application each answers 0 (Cancel).
#pragma once

#include <cstdint>
#include <string>

// The values the modals dialog edits. Choices are 0-based; the classes hold
// font, pen, weight and colour, 1-based as the library keeps them.
struct LibraryModalsForm {
  std::int32_t thread_form = 0;  // 0 no threads, 1 simplified, 2 schematic, 3 detail
  std::int32_t visibility = 0;  // 0 visible, 1 hidden body, 2 hidden head and body, 3 head only
  std::int32_t head_slot = 0;  // 0 slotted, 1 Phillips
  std::int32_t metric = 0;  // 0 inch, 1 metric
  std::int32_t centre_lines = 1;  // 1 "Draw Centerlines?" checked
  std::int32_t drag = 0;  // 1 "Drag Mode?" checked
  std::int32_t classes[6][4] = {};  // the six line classes
  std::int32_t weight_count = 0;  // decimal weights of the drawing
  const float* weights = nullptr;  // their widths
};
// run_library_modals_form: template 6100. 1 after OK, with the form
// written; 0 after Cancel, the form as it was. OK is refused, and nothing
// stored, while the pen field holds no number 1-16.
std::int32_t run_library_modals_form(LibraryModalsForm& form);

// The keyed values of the continue-options dialog.
struct ContinueOptionsForm {
  float x = 0, y = 0;  // Key-In Coordinates with Repeat or Move
  bool keyed = false;  // x and y were read
  float angle = 0;  // Rotate
  bool rotated = false;  // the angle was read
  // The part just placed, in graphics-window pixels (x right, y down):
  // the box stands clear of it. Empty (right below left) when not known.
  std::int32_t part_left = 0, part_top = 0, part_right = -1, part_bottom = -1;
};
// Where a box of `box_w` x `box_h` goes inside `area` (x, y, width, height,
// all in one pixel frame) so that it covers as little as can be of the part
// box (left, top, right, bottom, with a gap of 48 pixels round it): beside
// it right, left, below or above, then in a corner of the area, the first
// that covers none of it, else the one that covers the least. The box's top
// left corner. Touches no shared words.
struct PlacedCorner {
  std::int32_t x = 0, y = 0;
};
PlacedCorner place_clear_of(const std::int32_t area[4], std::int32_t box_w, std::int32_t box_h,
                            const std::int32_t part[4]);
// run_continue_options_form: template 5800. The origin choice (1-4) + 8 x
// the continue choice (1-5); 0 for Cancel.
std::int32_t run_continue_options_form(ContinueOptionsForm& form);

// The values of "Del Definition": presets in, answers out.
struct DelDefinitionForm {
  std::string title;  // caption
  float lower = 0, upper = 0;  // the size must lie strictly between them
  float size = 0, length = 0, angle = 0;
  std::int32_t view = 1;  // 1 top, 2 side
  std::int32_t group = 0;  // 1 "Group?" checked
  std::int32_t origin_choice = 1;  // 1-4 (answer)
  float x = 0, y = 0;  // keyed origin (answer, Key In Coordinates only)
};
// run_del_definition_form: template 6700. 1 after OK with the form
// written, 0 after Cancel.
std::int32_t run_del_definition_form(DelDefinitionForm& form);
