// The decisions of the drafting annotation dialogs.
#include "dialogs/annotation_dialog_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/drafting/sectioning_command.h"

// The dialog keeps the rules the typed answers of the command follow.
float crosshatch_angle(float a) { return reduce_hatch_angle(a); }

float crosshatch_distance(float d, float units_scale) { return least_hatch_distance(d, units_scale); }

std::int32_t detail_magnification_code(bool existing_circle, std::int32_t area_choice, bool border) {
  return (existing_circle ? 0 : 1) + 2 * area_choice + (border ? 0 : 8);
}

std::string dialog_text_to_drafting(std::string_view text, std::size_t most) {
  std::string out;
  for (std::size_t k = 0; k < text.size() && out.size() < most; ++k) {
    const char c = text[k];
    if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;
    out.push_back(c == '\n' || c == '\r' ? static_cast<char>(127) : c);
  }
  return out;
}

std::string dimension_affix(std::string_view typed) {
  std::string out;
  for (const char c : typed) {
    if (out.size() >= DIMENSION_AFFIX_MOST) break;
    const auto u = static_cast<unsigned char>(c);
    if (u >= 32 && u != 127) out.push_back(c);
  }
  return out;
}
