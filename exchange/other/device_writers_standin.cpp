// Stand-in until the MIF and bulk-data writers are built: each takes its
// point or code and writes nothing.
#include "engine/display/output_devices.h"

void write_mif_element(float&, float&, std::int32_t&) {}
void write_blk_draw_record(float&, float&, std::int32_t&) {}
// The MIF and bulk-data text writers take their text and write nothing.
void write_mif_text_line(float*, float&, std::int32_t&, const char*, std::int32_t&, float&, std::int32_t&,
                         std::int32_t&) {}
void write_blk_text_record(float*, float&, std::int32_t&, const char*, std::int32_t&, float&, std::int32_t&,
                           std::int32_t&) {}
