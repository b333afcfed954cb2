// CGM primitives to entities: the converters of the graphical primitive
// elements (class 4), called by the element interpreter after an element's
// code. Each reads its own parameters and makes lines, points, arcs,
// ellipses and notes in the current drawing with the attributes of
// cgm_picture_state; closed primitives with a solid or hatched interior
// are filled with a crosshatch.
//
// Writes CMDSTA.line_font, SYSMOD.weight and SYSMOD.colour (the
// interpreter puts them back), CONREAL and CONWRK (conics, fills), the
// construction id list (fill boundaries), CMDSTA.reply and
// CMDSTA.hatch_material; creates entities.
#pragma once

#include <cstdint>

// Element `id` of class 4 whose parameter length is `length` (binary:
// bytes). False when interpretation stops (a character-encoded CELL ARRAY).
bool convert_cgm_primitive(std::int32_t id, std::int32_t length);

// Forgets the text under construction and any fill being collected: the
// start of an import.
void reset_cgm_primitives();

// Sets the blank flag of entity `id`, so that it is kept but not shown.
void blank_cgm_entity(std::int32_t id);

// Fills the closed boundary of the first `count` ids of the fill boundary
// (construction id list entries HATCH_BOUNDARY_AT + 1 onward): interior
// styles 1 (solid) and 3 (hatch, by `hatch_index`) make a crosshatch of
// `spacing`; mode 1 collects the boundary for a later mode 2, which builds
// the crosshatch of all collected.
void fill_cgm_boundary(std::int32_t count, std::int32_t interior_style, std::int32_t hatch_index, float spacing,
                       std::int32_t mode);
