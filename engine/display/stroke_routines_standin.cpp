// Stand-in until the other drafting, member-list and surface stroke routines are
// built: each draws nothing, so those types stay off the screen and out of
// every output file.
#include "engine/display/stroke_routines.h"

void draw_member_point_lists(std::int32_t&) {}
