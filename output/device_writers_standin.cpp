// Stand-in until the plot routine and the PostScript, PDF, Interleaf and
// Gerber writers are built: every call is taken and nothing is written.
#include "engine/display/device_control.h"

void plot(float&, float&, std::int32_t&) {}
void write_postscript_stroke(float&, float&, std::int32_t&) {}
void write_pdf_stroke(float&, float&, std::int32_t&) {}
void write_interleaf_stroke(float&, float&, std::int32_t&) {}
void write_gerber_stroke(float&, float&, std::int32_t&) {}
