// The add-on's bindings to the engine: calls of engine routines with plain
// values, and prompt-layer calls that take zero-terminated texts and build
// the counted records the prompt routines read.
//
// call_eu01 ... call_gm07  the engine routines of the same code, by value
// addon::show_menu         ig02 over a title and labels
// addon::show_form         ig03 over labels and kind words
// addon::key_in_text       ig05a into a zero-terminated answer
// addon::show_message      ig06 over a '/'-separated text
// addon::prompt_and_wait   ig07 over a prompt
// addon::write_screen_text gru02 over a text
// addon::leave_menu_to     a menu left without a choice: back to a link
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prompt/prompt_record.h"

// ---- Records built for the prompt layer (no shared words) ----

// Room of the records the bindings build.
constexpr std::size_t MENU_TITLE_ROOM = 44;
constexpr std::size_t ADDON_PROMPT_ROOM = 36;
constexpr std::size_t OPTION_LIST_ROOM = 788;
constexpr std::size_t FORM_LABEL_ROOM = 12;

using MenuTitleRecord = PromptText<MENU_TITLE_ROOM>;
using AddonOptionList = OptionList<OPTION_LIST_ROOM>;

// A counted prompt record of `text` cut to the record's room.
template <std::size_t N>
PromptText<N> make_prompt_record(std::string_view text) {
  return PromptText<N>(text);
}
// The option list: each label followed by '*', the count the number of
// labels. A label that does not fit in the list's room whole ends the list.
AddonOptionList make_option_list(std::span<const std::string_view> labels);
// The form descriptor: the field count, then per field its kind word and its
// label blank-padded to 12 characters (the prompt layer reads the first 10).
std::vector<std::int32_t> make_form_descriptor(std::span<const std::string_view> labels,
                                               std::span<const std::int32_t> kinds);
// A message record: the character count, the line count (the number of '/'
// plus 1) and the characters, '/' between the lines.
struct MessageRecord {
  std::int32_t count = 0;  // characters of `text`
  std::int32_t lines = 0;  // '/' in `text` plus 1
  std::string text;  // the lines with '/' between them
};
MessageRecord make_message_record(std::string_view text);

// ---- Engine routines by value ----

void call_eu01(std::int32_t* id);  // eu01, previous live entity (0 starts from the last)
void call_eu01a(std::int32_t* id);  // eu01a, next live entity (0 starts from the first)
void call_eu02(std::int32_t id);  // eu02, unpack the header into ENTHDR
void call_eu03(std::int32_t id);  // eu03, pack ENTHDR back
void call_eu04(std::int32_t id);  // eu04, unpack with the data made resident
void call_eu15(std::int32_t id);  // eu15, delete the entity
// eu11, create an entity; the new id in *id. Returns the store's status.
std::int32_t call_eu11(std::int32_t type, std::int32_t subtype, std::int32_t int_count, const std::int32_t* ints,
                       std::int32_t real_count, const float* reals, std::int32_t* id);
void call_ig08(std::int32_t area);  // ig08, clear a prompt area
// ig10, start an entity selection; never returns.
[[noreturn]] void call_ig10(std::int32_t count, std::int32_t mode, const std::int32_t* kind, std::int32_t list);
void call_eg01();  // eg01, empty the selection set
void call_eg02(std::int32_t value);  // eg02, selection filter all on (nonzero) or off
void call_eg07(std::int32_t id, std::int32_t mode);  // eg07, toggle an entity's selected flag
void call_repnt();  // repnt
void call_clink(std::int32_t link);  // clink
void call_map05(const float* point, float* out);  // map05, current view to model coordinates
void call_map06(const std::int32_t* pixel, float* out);  // map06, cursor pixel to current-view coordinates
void call_gru8b(std::int32_t value);  // gru8b, erase the graphics area
void call_gru12a(std::int32_t id, std::int32_t mode);  // gru12a, draw one entity
void call_gru20();  // gru20, modal status line
void call_gm07(const float* p, const float* q, float* distance);  // gm07, 2-D distance

// ---- Prompt-layer bindings ----
// In namespace addon: other subsystems use some of these names for their own
// prompt helpers.
namespace addon {

// ig02 over a title (cut to 44 characters) and the labels; the answer in
// CMDSTA.reply and CMDSTA.key_status.
void show_menu(std::string_view title, std::span<const std::string_view> labels);
// ig03 over a descriptor of the labels and kind words, with the four value
// arrays (integers in, reals in, integers out, reals out); the kind words the
// form editor marks come back in `kinds`.
void show_form(std::span<const std::string_view> labels, std::span<std::int32_t> kinds, const std::int32_t* ints_in,
               const float* reals_in, std::int32_t* ints_out, float* reals_out);
// ig05a: asks `prompt` (cut to 36 characters) and reads at most `maximum`
// characters into `answer`. The typed length is in CMDSTA.reply; when it is
// above 0 the answer is ended there with a NUL. The maximum is cut so that the
// terminator always has room in `answer`.
void key_in_text(std::string_view prompt, std::int32_t maximum, std::span<char> answer);
// ig06 over a message record of `text`.
void show_message(std::string_view text);
// ig07 over `prompt` (cut to 36 characters): waits for a key or a pick.
void prompt_and_wait(std::string_view prompt);
// gru02 with the text's count, the text, the position and the colour code.
void write_screen_text(std::string_view text, std::int32_t x, std::int32_t y, std::int32_t colour);
// A menu left without a choice: link `link` entered at its first step with
// no command in progress, CMDSTA.link naming it. Never returns.
[[noreturn]] void leave_menu_to(std::int32_t link);

}  // namespace addon
