// Named colours of the drawing: the 16 colour names, the colour map they
// name and the "*"-separated list the colour menus show.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr int COLOUR_COUNT = 16;
inline constexpr int COLOUR_NAME_CHARS = 24;

// The built-in colour table a drawing starts from: 16 names of 24
// characters (96 words) and the 16 colour-map words (0xRRGGBB, 0 until the
// palette set-up gives them).
inline constexpr int BUILT_IN_COLOUR_WORDS = 112;
std::span<const std::int32_t, BUILT_IN_COLOUR_WORDS> built_in_colour_words();

// The "*"-separated colour names the menus show.
std::string& colour_name_list();
// colour_name_list, or the built-in names while no drawing gave any.
std::string_view colour_names_for_menus();

// The colour-map word (1-16, storage order: palette slots 0-7, then 16-23)
// that colour name k (1-16, White first, Black last) describes; 0 for any
// other k.
std::int32_t colour_map_word_of_name(std::int32_t k);
// Colour-map word w (1-16) of the drawing, 0xRRGGBB. Reads SYSMOD.palette_low
// and SYSMOD.palette_high; w outside 1-16 reads word 1.
std::int32_t& colour_map_word(std::int32_t w);

// Name k (1-16) of SYSMOD.colour_names without its trailing blanks; empty
// for any other k.
std::string_view colour_name(std::int32_t k);
// Replaces name k (1-16) whole: the new name, cut to 24 characters and
// blank-padded, so a shorter name keeps nothing of the old one. Writes
// SYSMOD.colour_names.
void set_colour_name(std::int32_t k, std::string_view name);

// Rebuilds colour_name_list from the 16 names (each without trailing blanks,
// ended by "*") and hands it to the frame's colour menus.
void rebuild_colour_name_list();

// The colours new drawings take: a copy of the 16 names and the 16
// colour-map words, made by "Save For All Your Drawings".
struct DefaultColourSet {
  bool kept;  // false until a set was kept
  char names[COLOUR_COUNT * COLOUR_NAME_CHARS];  // 16 names of 24 characters
  std::int32_t map_words[COLOUR_COUNT];  // colour-map words 1-16, 0xRRGGBB
};
DefaultColourSet& default_colour_set();
// Keeps the drawing's names and colour-map words as the default set.
void keep_colours_for_all_drawings();
