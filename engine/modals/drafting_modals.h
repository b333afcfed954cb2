// The drafting modals: "Drafting Modals" (text and sizes, Drafting item 1)
// and "Dimension Characteristics" (Drafting item 2), and the regeneration of
// the dimensions that show fraction or tolerance text after their sizes
// change. The workers set_text_modals and set_drafting_modals are declared
// in modal_commands.h.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

// The "Drafting Modals" property sheet with the font, units, angular units
// and arrow type lists and the user-font factors; a setting that the
// preferences file fixes is refused with entry error 33 after the others are
// stored. Clears ICNTL.sheet_request.
void run_drafting_modals_dialog();

// Multiplies every drafting length kept relative to the drafting scale
// factor (character size, text gap, witness gap and extension, label stem,
// arrow size) by old_factor / new_factor, so that each shows the same value
// under the new factor. Writes CMDSTA.char_size, CMDSTA.text_dim_gap,
// CMDSTA.witness_gap, CMDSTA.witness_extension, CMDSTA.arrow_size,
// SYSMOD.leader_stem_length.
void rescale_drafting_lengths(float old_factor, float new_factor);

// Whether a stored dimension shows fraction or tolerance text and is laid
// out again when their sizes change: `type` and its integer words, with its
// count of real words (an entity of the older, shorter layout always
// qualifies). Touches no shared words.
bool dimension_shows_fraction_or_tolerance(std::int32_t type, std::span<const std::int32_t> ints,
                                           std::int32_t real_count);
// The layout mode of a regenerated entity: its type minus 30. Touches no
// shared words.
std::int32_t regeneration_layout_mode(std::int32_t type);

// The fraction step (in 64ths) of choice c (1-6) of "Maximum Fraction
// Denominator" ("64" ... "2"): 2 to the power c - 1. Touches no shared words.
std::int32_t fraction_step_of_choice(std::int32_t choice);

// The dimension units of the sheet's "Dimension Units" selection (0-based)
// and its inch-mark check, and back. Touches no shared words.
std::int32_t dim_units_of_selection(std::int32_t selection, bool inch_marks);
std::int32_t selection_of_dim_units(std::int32_t units);
// The "Maximum Fraction Denominator" button (0 "64" ... 5 "2") of a fraction
// step: how often the step can be halved. Touches no shared words.
std::int32_t denominator_button_of_step(std::int32_t step);

// A prefix or suffix answer: an empty answer keeps the old text (nullopt-
// like: `keep` true), one of blanks only empties it, any other answer
// replaces it whole, blanks included, cut to `most` characters. Touches no
// shared words.
struct AffixAnswer {
  bool keep = false;
  std::int32_t length = 0;
};
AffixAnswer affix_answer(std::span<const char> typed, std::int32_t most);

// The font menu of the text modals, 19 names to a page (done on a full page
// shows the next, back the one before): the chosen item counted over all
// pages from 1, 0 when the menu was left. `total` gets the number of names
// (the last one is "Dummy Display"). Writes what ig02 writes.
std::int32_t choose_font_menu_item(std::int32_t& total);

// How one page of the dialog mode's font list box was answered: an item
// (1 to the page's count), back or done.
struct FontPageAnswer {
  enum Kind { ITEM, BACK, DONE } kind = BACK;
  std::int32_t item = 0;
};
// Pages through `names` (the font list, its last name the boxes display) 19
// names at a time, `ask` answering each page from its first index (0-based)
// and its names; a page that reaches the end of the list leaves the last
// name off. Back shows the page before, done the next; back on the first
// page, done on a page of fewer than 19 names, and a page with no name left
// give 0. Otherwise the chosen name counted from the start of the list, from
// 1. Touches no shared words.
std::int32_t page_through_font_list(
    std::span<const std::string> names,
    const std::function<FontPageAnswer(std::int32_t first, std::span<const std::string> page)>& ask);
// The same list through the list-box dialog "Fonts" (dialog mode with a
// font table loaded): the chosen name counted from 1, 0 for none. `total`
// gets the number of names. Writes what ask_menu_choice_dialog writes.
std::int32_t choose_font_in_list_box(std::int32_t& total);
