// The drawing's colour names, their colour-map words and the menu list.
#include "engine/modals/colour_names.h"

#include <array>
#include <cstring>

#include "engine/store/saved_state.h"
#include "engine/window/palette.h"

namespace {

constexpr std::string_view BUILT_IN_NAMES[COLOUR_COUNT] = {
    "White",   "Red", "Green",  "Blue", "Magenta",   "Yellow", "Cyan",      "Gold",
    "Skyblue", "Tan", "Purple", "Pink", "Deep Pink", "Orange", "Sea Green", "Black"};

// Name k's map word: White, Red, Green, Blue, Magenta, Yellow, Cyan stand in
// palette slots 1, 7, 4, 3, 2, 6, 5; Gold to Sea Green in 16-23; Black in 0.
constexpr std::int32_t MAP_WORD_OF_NAME[COLOUR_COUNT] = {2, 8, 5, 4, 3, 7, 6, 9, 10, 11, 12, 13, 14, 15, 16, 1};

// Lays the names out as fixed 24-character fields, 384 bytes or 96 words. The last 16 of the 112
// words stay 0 from the initialiser. The copy has no length check, so a name added here must fit
// in 24 characters.
std::array<std::int32_t, BUILT_IN_COLOUR_WORDS> make_built_in() {
  char text[COLOUR_COUNT * COLOUR_NAME_CHARS];
  std::memset(text, ' ', sizeof text);
  for (int k = 0; k < COLOUR_COUNT; ++k)
    std::memcpy(text + COLOUR_NAME_CHARS * k, BUILT_IN_NAMES[k].data(), BUILT_IN_NAMES[k].size());
  std::array<std::int32_t, BUILT_IN_COLOUR_WORDS> words{};
  std::memcpy(words.data(), text, sizeof text);
  return words;
}

const std::array<std::int32_t, BUILT_IN_COLOUR_WORDS> built_in = make_built_in();
std::string list;

// Start of name k, counted from 1: name 3 begins at character 48. There is no range check here, so
// callers test k first.
char* name_field(std::int32_t k) { return SYSMOD.colour_names + COLOUR_NAME_CHARS * (k - 1); }

}  // namespace

std::span<const std::int32_t, BUILT_IN_COLOUR_WORDS> built_in_colour_words() { return built_in; }

std::string& colour_name_list() { return list; }

// The built-in list is made once and stays alive as a static, so a view of it remains valid. A
// view of the rebuilt list does not outlast the next change to that list.
std::string_view colour_names_for_menus() {
  static const std::string built_in_list = [] {
    std::string l;
    for (std::string_view n : BUILT_IN_NAMES) (l += n) += '*';
    return l;
  }();
  return list.empty() ? std::string_view(built_in_list) : std::string_view(list);
}

// Gold, name 8, gives word 9, which colour_map_word finds in palette_high[0]; Black, name 16,
// gives word 1, which is palette_low[0].
std::int32_t colour_map_word_of_name(std::int32_t k) {
  return (k >= 1 && k <= COLOUR_COUNT) ? MAP_WORD_OF_NAME[k - 1] : 0;
}

// Returns a reference into SYSMOD, so assigning through it changes the drawing's own palette.
std::int32_t& colour_map_word(std::int32_t w) {
  if (w < 1 || w > COLOUR_COUNT) w = 1;
  return w <= 8 ? SYSMOD.palette_low[w - 1] : SYSMOD.palette_high[w - 9];
}

std::string_view colour_name(std::int32_t k) {
  if (k < 1 || k > COLOUR_COUNT) return {};
  std::string_view field(name_field(k), COLOUR_NAME_CHARS);
  // Only trailing blanks go, so "Sea Green" keeps its inner one. The view points into SYSMOD and
  // shows whatever set_colour_name writes there later.
  const std::size_t end = field.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : field.substr(0, end + 1);
}

void set_colour_name(std::int32_t k, std::string_view name) {
  if (k < 1 || k > COLOUR_COUNT) return;
  char* field = name_field(k);
  // Blanking the whole field first is what removes the tail of a longer old name. The menu list is
  // not touched here; it follows only when rebuild_colour_name_list runs.
  std::memset(field, ' ', COLOUR_NAME_CHARS);
  // An empty name may have no characters to point at.
  if (!name.empty()) std::memcpy(field, name.data(), std::min<std::size_t>(name.size(), COLOUR_NAME_CHARS));
}

void rebuild_colour_name_list() {
  list.clear();
  for (std::int32_t k = 1; k <= COLOUR_COUNT; ++k) {
    list += colour_name(k);
    // A blank name still adds its "*", so item k in the menu stays name k.
    list += '*';
  }
  set_colour_menu_names(list);
}

DefaultColourSet& default_colour_set() {
  // Static storage starts zeroed, so kept is false until the first save, and the one set is shared
  // by all callers.
  static DefaultColourSet set{};
  return set;
}

void keep_colours_for_all_drawings() {
  DefaultColourSet& set = default_colour_set();
  std::memcpy(set.names, SYSMOD.colour_names, sizeof set.names);
  // The words are kept in storage order, not name order: map_words[0] is Black's word, while
  // White's is map_words[1].
  for (std::int32_t w = 1; w <= COLOUR_COUNT; ++w) set.map_words[w - 1] = colour_map_word(w);
  set.kept = true;
}
