// A text attribute of a stored drafting entity changed in place (character
// size, display ratios, font, justification, arrow type) and the parts that
// depend on the text's size laid out again; shared by the drafting edit
// command and the entity attribute editor.
#pragma once

#include <cstdint>
#include <vector>

// The text items of the attribute editor.
enum DraftingTextItem : std::int32_t {
  TEXT_ITEM_SIZE = 7,
  TEXT_ITEM_RATIOS = 8,
  TEXT_ITEM_FONT = 9,
  TEXT_ITEM_JUSTIFICATION = 10,
  TEXT_ITEM_ARROW = 11,
};

// Character size and the three ratios (delta, aspect, down space).
struct DraftingTextRecord {
  float size = 0;
  float ratios[3] = {0, 0, 0};
};

// ---- Word positions and values (no shared words) ----

// The integer word that holds a type's font, justification and arrow type
// (a diameter with 15 real words keeps it in word 0); -1 for other types.
std::int32_t text_attribute_word(std::int32_t type, std::int32_t real_count);
// The real word before a type's three text ratios; -1 for other types.
std::int32_t text_block_offset(std::int32_t type, std::int32_t subtype);
// The font number in an attribute word: bits 0-7 and 9, and bit 23 as bit 8.
std::int32_t font_of_word(std::int32_t word);
// `word` holding font `font` (0-1023); its other bits kept.
std::int32_t word_with_font(std::int32_t word, std::int32_t font);
// The justification field's shift: 14 for types 32, 33 and 35, else 10.
std::int32_t justification_shift(std::int32_t type);
// Whether `item` with `value` (font, justification or arrow type) or
// `record` would change the entity; exact comparison.
bool drafting_text_change_applies(std::int32_t type, std::int32_t subtype, const std::vector<std::int32_t>& ints,
                                  const std::vector<float>& reals, std::int32_t item, std::int32_t value,
                                  const DraftingTextRecord& record);
// The words with the change written (no layout).
void write_drafting_text_change(std::int32_t type, std::int32_t subtype, std::vector<std::int32_t>& ints,
                                std::vector<float>& reals, std::int32_t item, std::int32_t value,
                                const DraftingTextRecord& record);

// ---- The stored entity ----

// apply_drafting_text_change: writes the change into entity `id` and lays
// it out again around its own text origin; the entity keeps its id. The
// caller journals it first. Reads the drafting modals the layout reads
// (CMDSTA.text_dim_gap, CMDSTA.char_ratios, CMDSTA.dim_text_mode, ...);
// every modal changed for the layout is put back. Marks the data pages
// changed.
void apply_drafting_text_change(std::int32_t id, std::int32_t item, std::int32_t value,
                                const DraftingTextRecord& record);
// relayout_dimension_text: lays out the dimension CONWRK.layout_entity of
// mode CONWRK.layout_mode around CONREAL.real_params words 1-2 (its text
// origin kept when CONWRK.text_step is 4), in place and without drawing.
// `flag` is accepted for the callers that put a dimension-line offset back.
void relayout_dimension_text(std::int32_t flag);
