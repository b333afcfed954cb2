// Link numbers: a command's link number is its key code, and each one that
// the code names is written here once.
#pragma once

#include <cstdint>

// The table of entries runs from LINK_FIRST to LINK_LAST; numbers outside it
// run the operations menu.
constexpr std::int32_t LINK_FIRST = -4;
constexpr std::int32_t LINK_LAST = 224;
constexpr int LINK_TABLE_SIZE = LINK_LAST - LINK_FIRST + 1;  // 229

// Links -4..-1 end the run with their number as the exit code.
constexpr std::int32_t LINK_END_AFTER_FAULT = -4;  // crash path: recovery save
constexpr std::int32_t LINK_END_WITH_SAVE = -3;    // recovery save, then end
constexpr std::int32_t LINK_END_QUIET = -2;        // no recovery save
constexpr std::int32_t LINK_END = -1;              // user exit, end of input: no recovery save

constexpr std::int32_t LINK_DRAWING_MANAGEMENT = 0;  // front end: open or create a drawing
constexpr std::int32_t LINK_STORE_ENTITY = 1;        // store the entity described in ENTHDR
constexpr std::int32_t LINK_OPERATIONS_MENU = 2;     // "Select your next operation"
constexpr std::int32_t LINK_SAVE_AS = 28;                // save as, release, IGES
constexpr std::int32_t LINK_DRAWING_FILE_SERVICE = 29;   // retrieve, save, storage set-up, drawing list
constexpr std::int32_t LINK_DELETE_DRAWING = 30;         // delete a drawing file
constexpr std::int32_t LINK_CLIPBOARD = 49;              // cut, copy and paste (CMDSTA.step 2, 1, 5)
constexpr std::int32_t LINK_REDRAW_END = 84;         // end of a redraw
constexpr std::int32_t LINK_MACRO_DIRECTORY = 195;   // asks for the macro directory

// The display passes that draw new and changed entities and go back to the
// command that made them.
constexpr std::int32_t LINK_PASS_R = 82;   // 'R': curves, composites, groups; lists of ids; the redraw of the views
constexpr std::int32_t LINK_PASS_S = 83;   // 'S': conics, splines, arrays
constexpr std::int32_t LINK_PASS_s = 115;  // 's': linear and diameter dimensions
constexpr std::int32_t LINK_PASS_t = 116;  // 't': radius dimensions, labels, notes and the like
constexpr std::int32_t LINK_PASS_u = 117;  // 'u': angular dimensions
constexpr std::int32_t LINK_PASS_w = 119;  // 'w': centerlines and crosshatching
constexpr std::int32_t LINK_PASS_147 = 147;  // 3-D curves, surfaces and the remaining geometry
constexpr std::int32_t LINK_UNDO = 111;
constexpr std::int32_t LINK_REDO = 196;

// Extension library ranges.
constexpr std::int32_t LINK_EXTENSION_FIRST = 182;
constexpr std::int32_t LINK_EXTENSION_LAST = 190;
constexpr std::int32_t LINK_EXTENSION2_FIRST = 201;
constexpr std::int32_t LINK_EXTENSION2_LAST = 220;
