// Stand-in until the angular dimension builder is built: the arc part of an
// angular dimension's layout leaves its words as they are (the text origin
// and box are already moved).
#include "engine/drafting/drafting_layout.h"

void layout_angular_dim_arc(std::vector<std::int32_t>&, std::vector<float>&) {}
