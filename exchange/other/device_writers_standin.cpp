// Stand-in until the bulk-data writer is built: it takes its point or code
// and writes nothing.
#include "engine/display/output_devices.h"

void write_blk_draw_record(float&, float&, std::int32_t&) {}
// The bulk-data text writer takes its text and writes nothing.
void write_blk_text_record(float*, float&, std::int32_t&, const char*, std::int32_t&, float&, std::int32_t&,
                           std::int32_t&) {}
