// The drawing layout command (link 133): switches the layout of views on
// and off, sets the view of each layout slot, its offset and its scale in
// the drawing layout record, and writes the views into the view table.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// The drawing layout record (type 17, subtype 1): integer words 1-16 the
// view numbers of the slots (negative: the slot is off), word 17 the slots
// whose views go into the view table; reals 1-32 the offsets, 33-48 the
// scales.
constexpr std::int32_t LAYOUT_RECORD_INTS = 17;
constexpr std::int32_t LAYOUT_RECORD_REALS = 51;
constexpr std::int32_t LAYOUT_TEXT_SLOTS = 8;  // the slots the text forms edit
constexpr std::int32_t LAYOUT_TABLE_SLOTS = 16;  // the most slots in the view table

struct DrawingLayoutRecord {
  std::int32_t ints[LAYOUT_RECORD_INTS] = {};
  float reals[LAYOUT_RECORD_REALS] = {};
};

// The slots among 1-8 used for offsets and scales: those whose view number
// is 0 or above. Touches no shared words.
std::int32_t used_layout_slots(const DrawingLayoutRecord& r);

// The view-table writes of the layout: (0-based table entry, view number)
// for slots 1 to integer word 17, that word held to 0-16 and slots whose
// view number (its magnitude) is not one of the drawing's `defined_views`
// left out. Touches no shared words.
std::vector<std::pair<std::int32_t, std::int32_t>> layout_table_writes(const DrawingLayoutRecord& r,
                                                                       std::int32_t defined_views);

// The record VIEWST.layout_entity, made (all zero) when the drawing has
// none. Writes VIEWST.layout_entity, SYSMOD.drawing_modified, ENTHDR.
DrawingLayoutRecord load_drawing_layout();
// Writes `r` into the record (its id kept) and drops the display's copy.
void store_drawing_layout(const DrawingLayoutRecord& r);
// Writes the view ids of the layout's slots into VIEWST.view_table.
// Reads VIEWST.defined_views; writes VIEWST.view_table.
void write_layout_view_table(const DrawingLayoutRecord& r);
