// Stand-in until text layout is built: the box is left as it is.
#include "engine/text/text_layout.h"

void layout_text_string(const float*, float*, const std::int32_t*) {}
