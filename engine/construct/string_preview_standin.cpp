// Stand-in until string construction is built: there is never an unfinished
// string to preview.
#include "engine/construct/string_preview.h"

std::int32_t preview_string_segments() { return 0; }
