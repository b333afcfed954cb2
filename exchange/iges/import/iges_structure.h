// The IGES import of structure: groups (402 forms 7 and 15), subfigure
// definitions (308) and their instances (408), views (410) and drawings
// (404).
#pragma once

#include <cstdint>

// convert_iges_402: the current group entry becomes a native group of the
// entities its members became; nothing for fewer than 2 members (vendor 6:
// member notes the driver left are converted and the group made always).
// Raises each member's group count. Reads iges_entity_map; writes ENTHDR.
void convert_iges_402(std::int32_t& status);

// convert_iges_308: the general notes of the current definition become
// native notes, and its members stay in the drawing unless the
// definition's label ends in '1', '2' or '3' (then they go at the end).
void convert_iges_308(std::int32_t& status);

// import_iges_subfigure: the current instance (408) placed as copies of
// what its definition's members became. Returns 1 (the work lists are
// held in memory and never fail to be made).
std::int32_t import_iges_subfigure(std::int32_t& status);

// convert_iges_410: the engine view the current view entity's matrix
// selects, kept in iges_view_table and written to the summary.
void convert_iges_410(std::int32_t& status);

// convert_iges_404: the current drawing. `call` counts the drawings
// handed over before it: 1 converts the drawing's annotation, any other
// count sets up iges_drawing_views and the drawing placement.
void convert_iges_404(std::int32_t& status, std::int32_t call);

// Deletes the definition members that vendor-6 instances placed; run at
// the end of the import.
void delete_iges_placed_originals();
