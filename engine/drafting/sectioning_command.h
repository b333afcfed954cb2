// Sectioning (link 95, sub-item 2): the material, angle, distance and chord
// tolerances asked, the main boundary and islands picked and chained into a
// boundary area, the crosshatch built (link 96) and reviewed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The hatch angle brought into 0.1 ... 179.9 degrees: a - 180 trunc(a / 180),
// plus 180 when negative, then held to the range. Touches no shared words.
float reduce_hatch_angle(float a);
// The hatch distance raised to its least value, units_scale x 0.0001.
// Touches no shared words.
float least_hatch_distance(float d, float units_scale);
// The chord tolerances (Intol, Outol) the settings open with: the kept
// ones, or, while both are 0 (a new drawing's, which the command refuses),
// a thousandth of an inch in the drawing's units for both. Touches no
// shared words.
std::array<float, 2> offered_hatch_tolerances(float intol, float outol, float units_scale);
// The tolerance both chord tolerances take when a fill boundary's single
// chain gave `words` (1,020 or more) point words: min(intol, outol) x words
// / 950. Touches no shared words.
float coarser_fill_tolerance(float intol, float outol, std::int32_t words);
// Whether a chained boundary (x, y pairs) ends where it starts, within `gap`
// in x and in y. Touches no shared words.
bool chain_closes(const std::vector<float>& chain, float gap);
// Whether a fill chain of `words` point words is chained again coarser.
constexpr bool fill_chain_too_long(std::int32_t words) { return words >= 1020; }

// The material list of the sectioning menu and of the crosshatch dialog.
inline constexpr const char* HATCH_MATERIALS =
    "Iron, Brick, Stone Masonry*Steel*Bronze, Brass, Copper*Plastic, Rubber*Refractory Material*"
    "Marble, Slate, Glass*Lead, Zinc, Magnesium, Insulation*Aluminum, Aluminum Alloys*Solid Color*Texture*";

// Where hatch_boundary_regions finds a caller's boundary: the ids at
// entries HATCH_BOUNDARY_AT + 1 onward of the construction id list
// (id_list_entry), at most HATCH_BOUNDARY_MOST of them.
inline constexpr std::int32_t HATCH_BOUNDARY_AT = 6;
inline constexpr std::int32_t HATCH_BOUNDARY_MOST = 250;

// hatch_boundary_regions: the boundary whose curves a caller chose (their
// ids in the construction id list from entry 7, their number in
// CMDSTA.reply) chained and collected without questions, then built into a
// crosshatch of CMDSTA.hatch_material with the angle and distance of
// CONREAL words 1-2. Mode 2 first brings the angle and distance into range
// and does nothing when both tolerances are 0; mode 1 collects without
// building. Boundaries collected before (the counters not 0) are kept with
// their box. A boundary that does not close, or that the boundary area
// cannot take, is not collected. Reads CMDSTA (settings, scratch areas),
// CONWRK.hatch_counters. Writes CONREAL words 1-8, CONWRK, IBCOM, ENTHDR.
void hatch_boundary_regions(std::int32_t mode);
