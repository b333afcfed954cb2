// Stand-in until the Interleaf writer and the outline stroker of system faces
// are built: each takes its point, code or text and writes nothing.
#include "engine/display/output_devices.h"

void write_interleaf_stroke(float&, float&, std::int32_t&) {}
void write_interleaf_text(float*, float&, std::int32_t&, const char*, std::int32_t&, float&, std::int32_t&,
                          std::int32_t&) {}
void stroke_truetype_text(const char*, std::int32_t, const std::int32_t (&)[2], const float (&)[4],
                          const float (&)[2]) {}
