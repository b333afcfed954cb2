// The radius and diameter dimension dialogs of dialog mode: the leader's
// tail, the arrow and centre-cross choices (radius) or the arrow placement
// (diameter), and the number of places when the value carries a quantity.
#include "engine/window/radial_dimension_dialog.h"

#include "dialogs/engine_dialog.h"
#include "engine/store/saved_state.h"

using namespace engine_dialog;

std::int32_t run_radial_dimension_dialog(std::int32_t& drafting_code) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  const std::int32_t places_before = CONWRK.places;
  const bool diameter = drafting_code == 37;
  const std::int32_t base = diameter ? 5300 : 5200;
  EngineDialog d(diameter ? "Diameter Dimension" : "Radius Dimension", owner);
  auto* tail = new QButtonGroup(&d);
  d.group("Leader Tail Location", tail, {{base + 1, "From &Start of Text"}, {base + 2, "From &End of Text"}}, 0, 0);
  if (diameter) {
    auto* placement = new QButtonGroup(&d);
    d.group("Arrow Placement", placement, {{5303, "&Inside"}, {5304, "&Outside"}}, 0, 1);
  } else {
    d.body()->addWidget(d.check(5203, "Arrow from Circle &Center?"), 1, 0, 1, 2);
    d.body()->addWidget(d.check(5204, "Add Center C&ross?"), 2, 0, 1, 2);
  }
  const std::int32_t places = base + 5;
  d.field(d.body(), places, "No. &Places:", 3, 0, base + 6);
  d.add_buttons();
  check_radio(&d, base + 1);
  if (diameter) {
    check_radio(&d, 5303);
  } else {
    set_checked(&d, 5203, true);
    set_checked(&d, 5204, true);
  }
  const bool shown = places_field_shown(ATTMOD.radius_indicator, CMDSTA.auto_dimensions);
  if (!shown) hide_field(d, places);
  d.accept_fields = [&d, diameter, base, places, shown]() -> std::int32_t {
    // An empty or hidden field is no places; other text must be a number.
    std::int32_t n = 0;
    if (shown && !field_text(&d, places).empty() && !d.take_int(places, n)) return 0;
    CONWRK.places = n;
    const std::int32_t tail_choice = get_radio_choice(&d, base + 1, base + 2);
    if (diameter)
      head_word(9) = diameter_dialog_word(tail_choice, is_checked(&d, 5304));
    else
      head_word(10) = radius_dialog_word(tail_choice, is_checked(&d, 5203), is_checked(&d, 5204));
    return 1;
  };
  const std::int32_t code = run(d, saved);
  if (code == 0) CONWRK.places = places_before;
  return code;
}
