// Stand-in until the MIF writer is built: every call is taken and nothing is
// written.
#include "engine/display/device_control.h"

void write_mif_element(float&, float&, std::int32_t&) {}
