// NC key-in forms built from their fields.
#include "nc/nc_forms.h"

#include <algorithm>
#include <cstring>

#include "engine/prompt/key_in_forms.h"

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
