// Stand-in: the words only, until the input layer keeps them.
#include "engine/prompt/input_cursor.h"

namespace {
std::int32_t position[2];
std::int32_t height;
}  // namespace

std::int32_t* input_cursor_position() { return position; }
std::int32_t& graphics_height() { return height; }
