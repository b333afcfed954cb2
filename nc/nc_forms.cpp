// NC key-in forms built from their fields, and the NC commands' other prompts.
#include "nc/nc_forms.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/prompt/key_in_forms.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"

void ask_nc_form(std::span<const NcField> fields, std::int32_t* ints, float* reals) {
  constexpr std::size_t MOST = FORM_DIALOG_FIELDS;
  std::int32_t descriptor[1 + FORM_FIELD_WORDS * MOST] = {};
  const std::size_t n = std::min(fields.size(), MOST);
  descriptor[0] = static_cast<std::int32_t>(n);
  for (std::size_t f = 0; f < n; ++f) {
    std::int32_t* field = descriptor + 1 + FORM_FIELD_WORDS * f;
    field[0] = fields[f].kind;
    char label[(FORM_FIELD_WORDS - 1) * 4];
    std::fill(std::begin(label), std::end(label), ' ');
    std::memcpy(label, fields[f].label.data(), std::min<std::size_t>(fields[f].label.size(), FORM_LABEL_CHARS));
    std::memcpy(field + 1, label, sizeof label);
  }
  ig03(descriptor, ints, reals, ints, reals);
}

void ask_nc_menu(std::string_view title, std::int32_t count, std::string_view options) {
  Prompt36 prompt(title);
  OptionList<400> list(count, options);
  ig02(prompt, list);
}

void ask_nc_question(std::string_view question) {
  Prompt36 prompt(question);
  ig04(prompt);
}

void show_nc_message(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}

void show_nc_notice(std::string_view lines) {
  std::vector<Prompt36> chain;
  std::size_t at = 0;
  for (;;) {
    const std::size_t slash = lines.find('/', at);
    // Every line but the last keeps its '/', which carries the chain on.
    chain.emplace_back(lines.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash + 1 - at));
    if (slash == std::string_view::npos) break;
    at = slash + 1;
  }
  show_message_wait_key(chain);
}
