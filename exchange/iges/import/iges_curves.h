// The IGES converters of points (116), lines (110), circular arcs (100),
// conic arcs (104) and composite curves (102, from vendor code 10). Each is
// called by the driver with the entry loaded and sets its status word: 0
// done (also when it made nothing), or the error that ends the import.
#pragma once

#include <cstdint>

void convert_iges_116(std::int32_t& status);
void convert_iges_110(std::int32_t& status);
// `status` in: 0 from the driver, 1 from a composite curve (then the blank
// and dependent flags are left out).
void convert_iges_100(std::int32_t& status);
void convert_iges_104(std::int32_t& status);
void convert_iges_102(std::int32_t& status);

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
