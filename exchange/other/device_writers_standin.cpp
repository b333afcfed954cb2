// Stand-in until the MIF writer is built: its stroke and text writers take
// their point or text and write nothing.
#include "engine/display/output_devices.h"

void write_mif_element(float&, float&, std::int32_t&) {}
void write_mif_text_line(float*, float&, std::int32_t&, const char*, std::int32_t&, float&, std::int32_t&,
                         std::int32_t&) {}
