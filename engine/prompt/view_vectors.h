// The coordinate key-in and echo routine, which also draws the view vectors.
#pragma once

// coord, coordinate echo: draws the view vectors as CMDSTA.vector_display
// asks (bits of value 1 or 2).
void coord();
