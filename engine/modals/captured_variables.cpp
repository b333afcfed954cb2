// Captured variables: listing and clearing the user variables of VARTAB.
#include "engine/modals/captured_variables.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/exec/block_icntl.h"
#include "engine/exec/block_vartab.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/number_text.h"
#include "engine/modals/modal_menus.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/saved_state.h"

namespace {

// VARTAB entries before the user variables, and the table's size.
constexpr std::int32_t RESERVED_ENTRIES = 151;
constexpr std::int32_t TABLE_ENTRIES = 256;

// Walks the user entries of VARTAB one form at a time, with first moving on by the size of each
// form. With 23 variables the forms hold 10, 10 and 3, starting at entries 151, 161 and 171. With
// none, the loop body never runs and no form appears.
void list_captured_variables() {
  const std::int32_t n = user_variable_count();
  std::int32_t first = RESERVED_ENTRIES;  // 0-based index of the next variable
  for (const std::int32_t size : captured_form_sizes(n)) {
    ICNTL.help_context = HELP_CAPTURED_VARIABLE_LIST;
    std::vector<std::int32_t> form =
        captured_variables_form(std::span<const std::int32_t>(VARTAB.names + first, static_cast<std::size_t>(size)));
    // The form shows copies: what is typed there is not kept.
    float values[CAPTURED_PER_FORM] = {};
    std::copy_n(VARTAB.values + first, size, values);
    float scratch[CAPTURED_PER_FORM] = {};
    show_form_values(form.data(), nullptr, values, nullptr, scratch);
    // A key status of 0 ends the whole listing, so the remaining forms are skipped.
    if (CMDSTA.key_status == 0) return;
    first += size;
  }
}

void clear_captured_variables() {
  static Prompt36 question("Clear Variable List?");
  ig04(question);
  // Clearing needs both a negative key status and reply 1; any other answer leaves the table as it
  // was.
  if (CMDSTA.key_status >= 0 || CMDSTA.reply != 1) return;
  // The clamp keeps the loop inside the user part of the table: a count under 151 clears nothing,
  // and one over 256 stops at the table's end.
  const std::int32_t last = std::clamp(VARTAB.count, RESERVED_ENTRIES, TABLE_ENTRIES);
  for (std::int32_t k = RESERVED_ENTRIES; k < last; ++k) {
    VARTAB.names[k] = 0;
    VARTAB.values[k] = 0.0f;
  }
  // The count includes the reserved entries, so an empty list is 151, not 0.
  VARTAB.count = RESERVED_ENTRIES;
  SYSMOD.drawing_modified = 1;
}

}  // namespace

std::vector<std::int32_t> captured_form_sizes(std::int32_t n) {
  std::vector<std::int32_t> sizes;
  // A negative n counts as 0 and gives an empty result; 10 gives a single form, with no empty one
  // after it.
  for (std::int32_t left = std::max(n, 0); left > 0; left -= CAPTURED_PER_FORM)
    sizes.push_back(std::min(left, CAPTURED_PER_FORM));
  return sizes;
}

std::vector<std::int32_t> captured_variables_form(std::span<const std::int32_t> names) {
  const auto n = static_cast<std::int32_t>(names.size());
  std::vector<std::int32_t> form(static_cast<std::size_t>(1 + FORM_FIELD_WORDS * n), 0);
  form[0] = n;
  for (std::int32_t f = 1; f <= n; ++f) {
    form_field_kind(form.data(), f) = FK_HAS_VALUE;
    // Names are kept right-aligned over blanks: shown from their first letter.
    char stored[4];
    std::memcpy(stored, &names[static_cast<std::size_t>(f - 1)], 4);
    std::string label(stored, 4);
    // For a name of four blanks the search returns npos, which the min cuts to 4, so the label
    // becomes empty instead of erase being given a huge length.
    label.erase(0, std::min(label.find_first_not_of(' '), label.size()));
    // The label's three words, blank-filled.
    label.resize(3 * 4, ' ');
    // Field f's label starts at word 2 + FORM_FIELD_WORDS * (f - 1), so the first field's label
    // fills words 2 to 4, after the field count in word 0.
    std::memcpy(&form[static_cast<std::size_t>(2 + FORM_FIELD_WORDS * (f - 1))], label.data(), label.size());
  }
  return form;
}

void run_captured_variables_menu() {
  const std::int32_t item = ask_modal_choice(1, 12, 0, 0, HELP_CAPTURED_VARIABLES, "Captured Variables", 2,
                                             "List Captured Variables*Reinitialize Variable Array*");
  if (item == 1) list_captured_variables();
  if (item == 2) clear_captured_variables();
}
