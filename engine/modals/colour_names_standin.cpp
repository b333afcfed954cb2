// Stand-in until the colour modals are built: the built-in names with an
// empty colour map, and the menu list kept here.
#include "engine/modals/colour_names.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

std::array<std::int32_t, BUILT_IN_COLOUR_WORDS> make_built_in() {
  constexpr std::string_view names[16] = {"White",  "Red",    "Green",  "Blue",      "Magenta", "Yellow",
                                          "Cyan",   "Gold",   "Skyblue", "Tan",      "Purple",  "Pink",
                                          "Deep Pink", "Orange", "Sea Green", "Black"};
  char text[16 * 24];
  std::memset(text, ' ', sizeof text);
  for (int k = 0; k < 16; ++k) std::memcpy(text + 24 * k, names[k].data(), names[k].size());
  std::array<std::int32_t, BUILT_IN_COLOUR_WORDS> words{};
  std::memcpy(words.data(), text, sizeof text);
  return words;
}

const std::array<std::int32_t, BUILT_IN_COLOUR_WORDS> built_in = make_built_in();
std::string list;

}  // namespace

std::span<const std::int32_t, BUILT_IN_COLOUR_WORDS> built_in_colour_words() { return built_in; }

std::string& colour_name_list() { return list; }
