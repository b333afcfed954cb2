// Stand-in until the input layer is built: it will keep these words; here
// they are the words only.
#include "engine/prompt/input_cursor.h"

namespace {
std::int32_t position[2];
std::int32_t height;
}  // namespace

std::int32_t* input_cursor_position() { return position; }
std::int32_t& graphics_height() { return height; }
