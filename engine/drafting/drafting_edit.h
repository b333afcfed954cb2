// "Edit Drafting Entity" (link 97, item 3): one property of stored drafting
// entities changed in place. The decisions are here as helpers that touch
// no shared words; the command is run_edit_drafting_cmd.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The items of "Item to Modify".
enum EditItem : std::int32_t {
  EDIT_ORIGIN = 1,
  EDIT_CHAR_SIZE = 2,
  EDIT_CHAR_RATIOS = 3,
  EDIT_FONT = 4,
  EDIT_JUSTIFICATION = 5,
  EDIT_ARROW_TYPE = 6,
  EDIT_BASIC = 7,
  EDIT_ARROWS_IN_OUT = 8,
  EDIT_MOVE_REFERENCE = 9,
  EDIT_ALIGN = 10,
  EDIT_FRACTIONS = 11,
  EDIT_CHARACTERISTIC = 12,
  EDIT_PREFIX_SUFFIX = 13,
  EDIT_REVERSE_LEADER = 14,
  EDIT_WITNESS_CONTROL = 15,
  EDIT_EXPLODE_WITNESS = 16,
  EDIT_LABEL_LEADER = 17,
};

// The type-mask word of types 32-47 that item `item` may select (bit t - 32
// for type t); `value` 4 ("Ordinate Offset") narrows the arrow type to
// ordinate dimensions.
std::int32_t edit_type_mask(std::int32_t item, std::int32_t value);
// Whether item `item` takes up to 500 entities (else one); the size and
// ratio items do when the change is specified first.
bool edit_selects_many(std::int32_t item, bool change_first);

// A form answer for the size and ratio items: the size and the character
// delta and downspace must be above 0; the aspect ratio may be negative.
bool edit_size_accepted(float size);
bool edit_ratios_accepted(const float ratios[3]);

// The decimal places of "Convert Fractions To Decimal" held to 0-3.
std::int32_t edit_decimal_places(std::int32_t keyed);

// The text with its stacked fraction turned into `places` decimals; none
// when the text has no fraction escape, when it stands among the last 2
// characters, or when a foot mark is in the text and the fraction does not
// end it. `fraction` (0 to 1) replaces the cell's own value when given.
std::optional<std::string> fraction_as_decimals(std::string_view text, std::int32_t places,
                                                std::optional<float> fraction);
// The flag word and bit that item 11 clears (the fraction flag) for a type
// and its real-word count; word -1 for none.
struct FlagBit {
  std::int32_t word = -1;
  std::int32_t bit = 0;
};
FlagBit fraction_flag(std::int32_t type, std::int32_t real_count);

// The text rebuilt with a new prefix and suffix: an empty one keeps what
// the text had there; a non-empty one replaces the old part up to the
// prefix mark (ESC "P") or from the suffix mark (ESC "S").
std::string with_prefix_suffix(std::string_view text, std::string_view prefix, std::string_view suffix);
// Whether a dimension takes a prefix or suffix: its prefix or suffix flags.
bool takes_prefix_suffix(std::int32_t type, const std::vector<std::int32_t>& ints);

// The witness-line suppression (bits 0-1) after a "Witness Line Control"
// choice (1 none, 2 both, 3 suppress line n, 4 unsuppress line n);
// none when the choice changes nothing.
std::optional<std::int32_t> witness_suppression(std::int32_t bits, std::int32_t choice, std::int32_t n);
// Whether the choice can change anything before a line is indicated.
bool witness_choice_offered(std::int32_t bits, std::int32_t choice);

// The witness line (1 or 2) whose pixel segment (x0, y0, x1, y1) lies
// nearest `pixel` (whole pixels; the first wins ties).
std::int32_t nearest_witness_segment(const std::int32_t pixel[2], const float segments[2][4]);

// find_nearest_witness_line: for the entity read last (eu04), the witness
// line nearest CMDSTA.cursor_pixel; with mode 1 the line's two end points
// (x, y, z in the entity's view) go to CONREAL.real_params words 3-8.
void find_nearest_witness_line(std::int32_t mode, std::int32_t& result);
