// Stand-in until the built-in stroke fonts are built: the characters are
// written as screen text at the origin's pixel, so that a text is seen.
#include "engine/text/builtin_fonts.h"

#include "engine/display/screen_layer.h"
#include "engine/geom/screen_mapping.h"

namespace {

void screen_text(const float* origin, std::int32_t count, const char* text, std::int32_t start) {
  if (count <= 0 || start < 1) return;
  std::int32_t pixel[2] = {0, 0};
  map02(origin, pixel);
  gru02(count, text + (start - 1), pixel, 1);
}

}  // namespace

void text_standard_font(const float* origin, float, std::int32_t count, const char* text, std::int32_t start, float,
                        std::int32_t, std::int32_t) {
  screen_text(origin, count, text, start);
}
void text_lefont(const float* origin, float, std::int32_t count, const char* text, std::int32_t start, float,
                 std::int32_t, std::int32_t) {
  screen_text(origin, count, text, start);
}
void text_tefont(const float* origin, float, std::int32_t count, const char* text, std::int32_t start, float,
                 std::int32_t, std::int32_t) {
  screen_text(origin, count, text, start);
}
void text_triplex_font(const float* origin, float, std::int32_t count, const char* text, std::int32_t start, float,
                       std::int32_t, std::int32_t) {
  screen_text(origin, count, text, start);
}
