// "Detail Magnification" (link 105): the detail circle, the magnified
// circle and the line joining them, handed to the cut by a circle.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The joining line from the detail circle's edge to the magnified
// circle's edge along the line of centres (work-view points, three
// coordinates each): nothing for concentric circles, whose line of centres
// has no direction. Touches no shared words.
std::optional<std::array<float, 6>> detail_joining_line(const float (&detail_centre)[3], float detail_radius,
                                                        const float (&magnified_centre)[3], float magnified_radius);
