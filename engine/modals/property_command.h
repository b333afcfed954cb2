// The Property command (link 25): Create, Display, Delete and Assign of
// entity properties, and the hand-over to the bill of materials and the
// wire lengths.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/modals/property_records.h"

// A keyed value: kind 0 for an empty text; without a '.' the integer, with
// one the real. `number_ok` is false when the text is not a number (the
// question is asked again). Reads what chnum reads.
struct KeyedValue {
  PropertyValue value;
  bool number_ok = true;
};
KeyedValue keyed_value(std::string_view text);

// The lines Display shows for one definition (area 1), from the reference
// level's name (empty: none): a line of 16 blanks, the level name and
// another such line when it has one, "name = value", then per attribute two
// blanks and its text (" = value" when it has one; an empty text takes the
// value directly), per sub-attribute four blanks likewise. Touches no
// shared words.
std::vector<std::string> property_display_lines(const PropertyRecord& p, const std::vector<AttributeRecord>& attributes,
                                                std::string_view level_name, std::int32_t decimals);

// The first line of the Assign warning: "Warning: Only The First" with a
// blank and `free` appended while it is shorter than 34 characters.
std::string only_the_first_text(std::int32_t free);

// An answer to a text question: the key status and the text typed,
// trailing blanks dropped.
struct TextAnswer {
  std::int32_t status = 0;  // -1 an answer, 0 back, 1 done
  std::string text;
};
// Asks `prompt` in the question area and reads up to `field` characters
// (ig05a). Writes what ig05a writes.
TextAnswer ask_text(std::string_view prompt, std::int32_t field);
// A message of one or more records (each but the last ending in '/') that
// waits for a key.
void show_message(std::initializer_list<std::string_view> records);

// run_property_command: the worker of link 25 (declared in
// engine/modals/modal_commands.h).
