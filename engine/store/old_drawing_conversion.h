// Conversion of drawings older than release 4.0 after they were read.
#pragma once

#include <cstdint>

// status on return: 2 converted, -4 converted with damaged entities marked,
// 1 the conversion failed.
void convert_old_drawing(std::int32_t& status);

// Whether drawings older than release 4.0 can be converted at all; the
// retrieve refuses them before it touches the open drawing when not.
bool old_drawing_conversion_available();
