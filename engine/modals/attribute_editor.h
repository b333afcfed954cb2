// The entity attribute editor ("Select & Edit", link 144): changes the line
// font, level, pen, colour, weight, area fill and drafting text of entities
// that exist, copies one entity's attributes onto others, blanks or deletes
// them. It interrupts the running command and gives it back at its prompt.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// ---- Rules (touch no shared words) ----

// What travels with a change: pen (4), colour (8), weight (16).
enum AttributeFlag : std::int32_t {
  TRAVEL_PEN = 4,
  TRAVEL_COLOUR = 8,
  TRAVEL_WEIGHT = 16,
};

// The values a pen, colour or weight choice gives and which of them travel.
struct AttributeChoice {
  std::int32_t pen = 0;  // 0-15
  std::int32_t colour = 0;  // 0-14
  std::int32_t weight = 0;  // weight code
  std::int32_t flags = 0;  // AttributeFlag sums besides the chosen attribute
};

// Pen `pen` (0-15) chosen under pen link mode `mode`: modes 1, 2 and 4 also
// give the weight code the pen indexes, modes 3 and 4 the colour of the pen
// in `pen_colours` (pens 1-16). `now` holds the values that do not travel.
AttributeChoice editor_pen_choice(std::int32_t mode, std::int32_t pen, AttributeChoice now,
                                  std::span<const std::int32_t, 16> pen_colours);
// Colour `colour` chosen: under mode 4 the first of pens 1-8 whose colour it
// is gives the pen and the weight (pen minus 1); no such pen: only the colour.
AttributeChoice editor_colour_choice(std::int32_t mode, std::int32_t colour, AttributeChoice now,
                                     std::span<const std::int32_t, 16> pen_colours);
// Standard weight `weight` (0-7) chosen: modes 2 and 4 give the pen of that
// number, mode 4 also that pen's colour.
AttributeChoice editor_weight_choice(std::int32_t mode, std::int32_t weight, AttributeChoice now,
                                     std::span<const std::int32_t, 16> pen_colours);
// Weight code `code` given end style `style` (0 square, 1 rounded): a
// standard weight (0-7) stays, a decimal one takes the style as its low bit.
std::int32_t weight_with_end_style(std::int32_t code, std::int32_t style);
// Whether change item `item` (1-15) applies to an entity of `type` with
// line font `font` and area fill `area_fill` (the text items are decided by
// the text rules, the surface paths by the type alone).
bool attribute_change_applies(std::int32_t item, std::int32_t type, std::int32_t font, std::int32_t area_fill,
                              std::int32_t new_font, std::int32_t new_area_fill);
// The title of the list page of decimal weights `first` to `last` (from 1).
std::string decimal_weight_page_title(std::int32_t first, std::int32_t last);

// ---- The link ----

// edit_entity_attributes (link 144) is declared with the other modal links.
