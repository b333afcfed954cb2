// The IGES converters of points (116), lines (110), circular arcs (100),
// conic arcs (104) and composite curves (102, from vendor code 10). Each is
// called by the driver with the entry loaded and sets its status word: 0
// done (also when it made nothing), or the error that ends the import.
#pragma once

#include <cstdint>
#include <initializer_list>

void convert_iges_116(std::int32_t& status);
void convert_iges_110(std::int32_t& status);
// `status` in: 0 from the driver, 1 from a composite curve (then the blank
// and dependent flags are left out).
void convert_iges_100(std::int32_t& status);
void convert_iges_104(std::int32_t& status);
void convert_iges_102(std::int32_t& status);

// What finish_iges_entity gives a new entity: the vendor codes whose
// subordinate entries become dependent entities, and whether the entry's
// line font is given.
struct IgesFinishing {
  std::initializer_list<std::int32_t> dependent_vendors;
  bool line_font;
};
// The entity's level, colour, line font and (with `flags`) hidden and
// dependent flags from the loaded entry and the options. Writes ENTHDR and
// the entity's header.
void finish_iges_entity(std::int32_t id, const IgesFinishing& f, bool flags = true);
// Whether the view block (the entry's 410 matrix, scale and drawing-view
// offset) applies to the loaded entry.
bool iges_view_block_applies(bool conic, bool needs_drawing_views);
// The view block on n points (x, y, z each) in place; the reader's error.
// Reads the 410's parameters: call it after the entry's own are read.
std::int32_t apply_iges_view_block(float* points, int n);

// Starts an import's converters afresh: the arc end-snapping tolerance.
void reset_iges_curve_converters();

// The conic of a 104 in the plane of its view: the stored kind, segment
// count and 13 real words from the coefficients A-F, the depth ZT and the
// two ends, each end and coefficient in file units, then scaled by `scale`,
// turned by the planar rotation (c11 c12 c21 c22) and moved by
// `translation`. False when the coefficients give no conic. Touches no
// shared words.
struct IgesConic {
  std::int32_t kind = 0;
  std::int32_t segments = 0;
  float words[13] = {};
};
bool iges_conic_of(const float (&p)[11], float scale, const float (&rotation)[4], const float (&translation)[3],
                   IgesConic& out);

// The arc of a 100 in the plane of its view: start and end angles
// (radians, end above start, at most start + 2 pi), centre and radius from
// ZT, centre, start and end (already in the plane and scaled), snapping an
// end that differs from the start only below `snap` (relative) onto it.
// Touches no shared words.
struct IgesArc {
  float words[6] = {};
};
IgesArc iges_arc_of(float zt, const float (&centre)[2], const float (&start)[2], float (&end)[2], float snap);
