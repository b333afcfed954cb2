// The geometric analysis: the command of link 45 with its 2-D section
// analysis, the 3-D analysis and the volume from sections that run inside
// it, and the section and solid property links 46 and 143 that measure one
// boundary polygon of the work-file word stream.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The most boundaries (main boundary and islands) and ids of one figure,
// and the most points of one boundary polygon.
constexpr std::int32_t ANALYSIS_MAX_BOUNDARIES = 29;
constexpr std::int32_t ANALYSIS_MAX_IDS = 251;
constexpr std::int32_t ANALYSIS_MAX_POINTS = 1000;

// 0 while each boundary is still to be shown filled by links 46 and 143, 1
// once every boundary of the figure has been shown.
extern std::int32_t section_fill_done;

// `text` with a blank and `number` after it: the blank goes at position
// min(c + 1, 34 - d) (c the characters of `text`, d those of the number),
// so that the number ends by column 34. Touches no shared words.
std::string numbered_prompt(std::string_view text, std::int32_t number);

// Whether a further boundary of `ids` ids fits beside `boundaries`
// boundaries holding `total` ids. Touches no shared words.
bool boundary_fits(std::int32_t boundaries, std::int32_t total, std::int32_t ids);

// Combining the boundaries of a figure, one value pair each: the main
// boundary (index 0) sets `acc`, each island subtracts its values, except
// the perimeter (item 1), to which it adds. Touches no shared words.
void accumulate_boundary(double* acc, std::int32_t index, std::int32_t item, const float* value);
// Items 3, 6 and 8 of a figure with islands come from a pass of the net
// area and a second pass of item 4, 5 or 7; `finish_over_net_area` turns
// the second pass into the item: (Qy/A, Qx/A), the radii of gyration, the
// polar radius. A zero net area gives zeros. Touch no shared words.
std::int32_t second_pass_item(std::int32_t wanted);
void finish_over_net_area(std::int32_t wanted, double net, double* acc);

// Volume from sections: the slab between the previous section and this one
// by the average-end-area rule, divided by `divisor`. Touches no shared words.
double slab_volume(double previous_area, double area, double previous_elevation, double elevation, double divisor);

// The check of a further elevation. Touches no shared words.
enum class ElevationCheck { ACCEPTED, EQUAL, WRONG_DIRECTION };
// `sections` measured so far (at least 1), `direction` +1 or -1 once the
// second section fixed it.
ElevationCheck check_elevation(std::int32_t sections, double previous, double elevation, double direction);

// The 3-D analysis inside link 45 (step 14), the spline analysis (step 13,
// its state in CONWRK word 2) and the volume from sections (step 15); each
// returns when it ends. The 3-D analysis and the volume keep their own
// step in CMDSTA.drafting_kind.
void run_solid_analysis();
void run_spline_analysis_menu();
void run_section_volume();
