// The radius and diameter dimension dialogs of dialog mode. Plain C++ types
// only; 0 for Cancel (nothing written), and 0 without a windowed
// application.
#pragma once

#include <cstdint>

// run_radial_dimension_dialog: "Diameter Dimension" for drafting code 37,
// else "Radius Dimension". The places into CONWRK.places (0 when the field
// is hidden or empty); the radius's option word into CONWRK.head[9], the
// diameter's into CONWRK.head[8]. Returns 1 (0 Cancel).
std::int32_t run_radial_dimension_dialog(std::int32_t& drafting_code);

// The radius dimension's option word: the tail (1 from the start, 2 from the
// end) - 1, + 2 without the arrow from the centre, + 4096 with the centre
// cross. Touches no shared words.
constexpr std::int32_t radius_dialog_word(std::int32_t tail, bool arrow_from_centre, bool centre_cross) {
  return tail - 1 + (arrow_from_centre ? 0 : 2) + (centre_cross ? 4096 : 0);
}
// The diameter dimension's: the tail - 1, + 8 with the arrows outside.
constexpr std::int32_t diameter_dialog_word(std::int32_t tail, bool outside) { return tail - 1 + (outside ? 8 : 0); }
// Whether the "No. Places:" field shows: with 'R' before the value and a
// quantity, and the value not asked for.
constexpr bool places_field_shown(std::int32_t radius_indicator, std::int32_t dim_input_prompt) {
  return radius_indicator == 0 && dim_input_prompt == 1;
}
