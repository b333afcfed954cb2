// NC key-in forms built from their fields, and the NC commands' other
// prompts, the entry and retract modes among them.
#include "nc/nc_forms.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/construct/construction_pattern.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"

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

bool ask_entry_retract_mode(std::int32_t which) {
  const bool entry = which == 13;
  std::int32_t& mode = entry ? NCSTATE.entry_mode : NCSTATE.retract_mode;
  float* point = entry ? NCSTATE.entry_point : NCSTATE.retract_point;
  mode = 1;
  for (;;) {
    if (entry)
      ask_nc_menu("Entry Mode", 4, "Plunge*Ramp*Depth*None*");
    else
      ask_nc_menu("Retract Mode", 4, "Straight*Ramp*Depth*None*");
    if (CMDSTA.key_status == 0) return false;
    if (CMDSTA.key_status > 0 || CMDSTA.reply < 1 || CMDSTA.reply > 4) return true;
    mode = CMDSTA.reply;
    if (mode == 1 || mode == 4) return true;
    ask_nc_menu("Indicate Location by", 2, "Crosshair Position*Key in Coordinates*");
    if (CMDSTA.key_status >= 0) continue;
    if (CMDSTA.reply == 1) {
      float p[3] = {0, 0, 0};
      if (indicate_position_as("Indicate Position", p, false) != PositionAnswer::GIVEN) continue;
      point[0] = p[0];
      point[1] = p[1];
      return true;
    }
    static constexpr NcField XY[] = {{0, "Xt"}, {0, "Yt"}};
    float xy[2] = {point[0], point[1]};
    ask_nc_form(XY, nullptr, xy);
    if (CMDSTA.key_status >= 0) continue;
    point[0] = xy[0];
    point[1] = xy[1];
    return true;
  }
}
