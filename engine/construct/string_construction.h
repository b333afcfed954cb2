// The string command (link 75) and its segment link (link 76): what the two
// keep while a string is being built. The rules are in string_table.h; the
// step machines are prompt_string_construction and prompt_string_arc_segment
// (construct_commands.h).
#pragma once

#include <cstdint>

#include "engine/construct/string_table.h"

// Items of the segment menu.
enum StringItem : std::int32_t {
  STRING_CROSSHAIR = 1,
  STRING_KEY_IN = 2,
  STRING_CHOOSE_POINTS = 3,
  STRING_DELTA = 4,
  STRING_POLAR = 5,
  STRING_BEARING = 6,
  STRING_CLW_ARC = 7,
  STRING_CCLW_ARC = 8,
  STRING_CONNECT = 9,
  STRING_INDICATE_ARC = 10,
  STRING_DELETE = 11,
  STRING_CLOSE = 12,
};

// States of the segment link.
enum StringSegmentState : std::int32_t {
  SEGMENT_IDLE = 1,
  SEGMENT_BEARING = 9,
  SEGMENT_TANGENT_ARC = 10,
  SEGMENT_CURVE_PICK = 11,
  SEGMENT_ARC_PICK = 12,
  SEGMENT_ARC_FORM = 13,
  SEGMENT_BEARING_DONE = 16,
  SEGMENT_ARC_AFTER_LINE = 17,
};

// Steps of the string command that the segment link returns to.
enum StringStep : std::int32_t {
  STRING_STEP_MENU = 2,
  STRING_STEP_ADD_POINT = 21,
  STRING_STEP_ADD_ARC = 22,
};

// What the string command keeps between its entries.
struct StringCommandWords {
  StringTable table;  // the string being built
  StringPoint adding{};  // W, the point the segment link leaves
  StringArc arc{};  // the arc record the segment link leaves
  std::int32_t item = 0;  // the chosen menu item
  bool undo_ok = false;  // a segment was added since the last delete
  std::int32_t constrained = 0;  // "Constrained?": 0 not asked, 1 yes, 2 no
  std::int32_t saved_link = 2;  // where the command goes when it ends
  bool stored = false;  // an entity was stored
  std::int32_t segment_state = SEGMENT_IDLE;  // the segment link's state
  std::int32_t last_arc_direction = 8;  // 7 clockwise, 8 counter-clockwise
  bool fresh_history = true;  // the bearing history is reset at its next use
  BearingHistory history = fresh_bearing_history();  // the last three bearings
  PickedArc picked{};  // the arc picked for "Indicate Arc"
  float picked_length = 0, picked_sweep = 0;  // its form's answers
};
extern StringCommandWords string_command;

// nearest_string_vertex: the point p replaced by the nearer end of the piece
// of line/arc string `id` nearest to it (the first on a tie). Reads the
// entity (ENTHDR) and CMDSTA.deg_to_rad.
void nearest_string_vertex(std::int32_t id, float p[2]);

// key_in_bearing_segment: asks a bearing and a distance and sets W from P;
// -1 when W was set, 1 when the entry was given up. Reads and writes the
// bearing history, CMDSTA.polar_distance.
std::int32_t key_in_bearing_segment();
