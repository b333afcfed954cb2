// Stand-in until the plot routine and the Interleaf and Gerber writers are
// built: each takes its point or code and writes nothing.
#include "engine/display/output_devices.h"

void plot(float&, float&, std::int32_t&) {}
void write_interleaf_stroke(float&, float&, std::int32_t&) {}
// Selecting an aperture (code 90) gets the size asked for.
void write_gerber_stroke(float&, float&, std::int32_t&) {}
// The Interleaf text writer and the outline stroker of system faces take
// their text and write nothing.
void write_interleaf_text(float*, float&, std::int32_t&, const char*, std::int32_t&, float&, std::int32_t&,
                          std::int32_t&) {}
void stroke_truetype_text(const char*, std::int32_t, const std::int32_t (&)[2], const float (&)[4],
                          const float (&)[2]) {}
