// Stand-in until the Interleaf writer and the outline stroker of system faces
// are built: each takes its point, code or text and writes nothing.
#include "engine/display/output_devices.h"

void stroke_truetype_text(const char*, std::int32_t, const std::int32_t (&)[2], const float (&)[4],
                          const float (&)[2]) {}
