// The miscellaneous components definition: grease fittings, retaining
// rings and springs, asked through menus and forms (or one dialog each in
// dialog mode), placed, and drawn by library/drawings/component_drawings.
//
// Sections: states and menus; the ring sizes; the components; the entry.
#include <array>
#include <functional>

#include "engine/exec/block_icntl.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/store/saved_state.h"
#include "engine/window/component_dialogs.h"
#include "library/block_delcom.h"
#include "library/core/component_dialogs.h"
#include "library/core/library_command.h"
#include "library/core/part_placement.h"
#include "library/definitions/library_definitions.h"
#include "library/drawings/component_drawings.h"

namespace {

// ---- States and menus ----------------------------------------------------------------

enum State : std::int32_t {
  COMPONENT_MENU = 101,
  GREASE_PLACE = 102,
  RING_LOOKUP = 103,
  SPRING_PLACE = 104,
  RING_PLACE = 105,
  GREASE_KIND = 228,
  GREASE_THREAD = 229,
  GREASE_FORM = 230,
  RING_KIND = 231,
  RING_FORM = 232,
  SPRING_KIND = 233,
  // The spring form: its own state, apart from the modal items' states.
  SPRING_FORM = 247,
  LEAVE = 0,  // back to the library's main menu
};

constexpr std::int32_t HELP_COMPONENTS = 52507648;
constexpr std::int32_t HELP_GREASE = 52507680;
constexpr std::int32_t HELP_RINGS = 52507712;
constexpr std::int32_t HELP_SPRINGS = 52507744;
constexpr std::int32_t MENU_KEY = 13;

Prompt36 component_title("Miscellaneous Components");
OptionList<120> component_options(3, "Grease Fittings*Retaining Rings*Springs*");
Prompt36 grease_title("Grease Fittings");
OptionList<120> grease_options(3, "Straight*90 Deg.*45 Deg.*");
Prompt36 thread_title("Grease Fittings");
OptionList<120> thread_options(2, "1/8-27 Npt*1/4-28*");
Prompt36 ring_title("Retaining Rings");
OptionList<120> ring_options(2, "Internal*External*");
Prompt36 spring_title("Springs");
OptionList<120> spring_options(2, "Compression*Extension*");

float& slot(std::int32_t s) { return DELCOM.remembered[s - 1]; }

void set_state(std::int32_t s) { CMDSTA.drafting_kind = s; }

// A menu of the components: the message line cleared, the menu asked.
void ask(std::int32_t help, std::int32_t d, Prompt36& title, OptionListRef options) {
  del_clear_area(2);
  ask_library_menu(help, MENU_KEY, d, title, options);
}

bool valid_view(std::int32_t view) { return view == 1 || view == 2; }

// A view typed in a form: kept as the next preset when it is valid.
void take_view(std::int32_t view) {
  DELCOM.view = view;
  if (valid_view(view)) SYSMOD.library_view = view;
}

// ---- The ring sizes ---------------------------------------------------------------------

// The windows of typed sizes, rows 2-47 in order.
struct RingWindow {
  float low, high;
};
constexpr RingWindow RING_WINDOWS[] = {
    {0.24f, 0.26f}, {0.30f, 0.32f}, {0.36f, 0.38f}, {0.42f, 0.44f}, {0.49f, 0.51f}, {0.55f, 0.57f}, {0.61f, 0.63f},
    {0.67f, 0.69f}, {0.74f, 0.76f}, {0.80f, 0.82f}, {0.86f, 0.88f}, {0.92f, 0.94f}, {0.99f, 1.00f}, {1.05f, 1.07f},
    {1.11f, 1.14f}, {1.17f, 1.19f}, {1.24f, 1.26f}, {1.30f, 1.31f}, {1.36f, 1.38f}, {1.42f, 1.44f}, {1.49f, 1.51f},
    {1.55f, 1.57f}, {1.61f, 1.63f}, {1.67f, 1.69f}, {1.74f, 1.76f}, {1.80f, 1.82f}, {1.86f, 1.88f}, {1.92f, 1.94f},
    {1.99f, 2.01f}, {2.05f, 2.07f}, {2.11f, 2.13f}, {2.17f, 2.19f}, {2.24f, 2.26f}, {2.30f, 2.32f}, {2.36f, 2.38f},
    {2.42f, 2.44f}, {2.49f, 2.51f}, {2.55f, 2.57f}, {2.61f, 2.63f}, {2.67f, 2.69f}, {2.74f, 2.76f}, {2.81f, 2.83f},
    {2.87f, 2.89f}, {2.99f, 3.00f}, {3.05f, 3.07f}, {3.11f, 3.13f},
};
static_assert(std::size(RING_WINDOWS) == LAST_RING_ROW - FIRST_RING_ROW + 1);

// The row whose window holds `size`, ends included; 0 for none.
std::int32_t ring_row_of(float size) {
  for (std::size_t k = 0; k < std::size(RING_WINDOWS); ++k)
    if (size >= RING_WINDOWS[k].low && size <= RING_WINDOWS[k].high)
      return FIRST_RING_ROW + static_cast<std::int32_t>(k);
  return 0;
}

std::int32_t ring_size_row = 0;  // the size row of the ring being placed, kept across the links

// A row that can be drawn for the ring kind; otherwise its message shown.
bool ring_row_acceptable(std::int32_t row) {
  if (row == 0) {
    show_library_message(4);
    return false;
  }
  // Four sizes have no external ring.
  if (DELCOM.library_kind == 2 && !external_ring_available(row)) {
    show_library_message(2);
    return false;
  }
  ring_size_row = row;
  return true;
}

void show_spring_error() {
  std::array<Prompt36, 1> chain{};
  chain[0].set("Error In Spring Data");
  del_message(chain);
}

// ---- The components ---------------------------------------------------------------------

std::int32_t component_menu() {
  set_state(COMPONENT_MENU);
  DELCOM.place_step = PLACE_START;
  ask(HELP_COMPONENTS, 0, component_title, component_options);
  if (ICNTL.dialog_mode == 1 && CMDSTA.key_status == 1) go_to_attribute_editor();
  if (CMDSTA.key_status >= 0) return LEAVE;
  if (CMDSTA.reply == 2) return RING_KIND;
  if (CMDSTA.reply == 3) return SPRING_KIND;
  return GREASE_KIND;
}

// A family's kind: in dialog mode the family's dialog (help topic `help`)
// gives the next state; else its list (menu record `list`) puts the kind
// chosen into DELCOM.library_kind and goes on to `next`, and any other key
// goes back to the components menu.
std::int32_t kind_step(std::int32_t state, std::int32_t help, std::int32_t list, Prompt36& title, OptionListRef options,
                       std::int32_t next, const std::function<std::int32_t()>& in_dialog) {
  set_state(state);
  if (ICNTL.dialog_mode == 1) {
    del_clear_area(2);
    ICNTL.help_context = help;
    return in_dialog();
  }
  ask(help, list, title, options);
  if (CMDSTA.key_status >= 0) return COMPONENT_MENU;
  DELCOM.library_kind = CMDSTA.reply;
  return next;
}

std::int32_t grease_kind() {
  return kind_step(GREASE_KIND, HELP_GREASE, 1, grease_title, grease_options, GREASE_THREAD,
                   [] { return run_grease_fitting_dialog() == 0 ? COMPONENT_MENU : GREASE_PLACE; });
}

std::int32_t grease_thread() {
  set_state(GREASE_THREAD);
  ask(HELP_GREASE, 2, thread_title, thread_options);
  if (CMDSTA.key_status == 0) return GREASE_KIND;
  if (CMDSTA.key_status > 0) return COMPONENT_MENU;
  DELCOM.library_subkind = CMDSTA.reply;
  return GREASE_FORM;
}

std::int32_t grease_form() {
  set_state(GREASE_FORM);
  std::int32_t ints[1] = {SYSMOD.library_view};
  float reals[1] = {slot(SLOT_ANGLE)};
  key_in_numbered_form(240, FORM_MODE_EDIT, ints, reals, ints, reals);
  if (CMDSTA.key_status == 0) return GREASE_THREAD;
  take_view(ints[0]);
  slot(SLOT_ANGLE) = DELCOM.size = reals[0];
  if (!valid_view(ints[0])) {
    show_library_message(3);
    return GREASE_KIND;
  }
  return GREASE_PLACE;
}

std::int32_t ring_kind() {
  return kind_step(RING_KIND, HELP_RINGS, 3, ring_title, ring_options, RING_FORM, [] {
    const std::int32_t row = run_retaining_ring_dialog();
    if (row == 0) return COMPONENT_MENU;
    if (SYSMOD.library_metric == 1) {
      show_library_message(7);
      return RING_KIND;
    }
    return ring_row_acceptable(row) ? RING_PLACE : RING_KIND;
  });
}

std::int32_t ring_form() {
  set_state(RING_FORM);
  std::int32_t ints[1] = {SYSMOD.library_view};
  float reals[2] = {slot(SLOT_SIZE), slot(SLOT_ANGLE)};
  key_in_numbered_form(211, FORM_MODE_EDIT, ints, reals, ints, reals);
  if (CMDSTA.key_status == 0) return RING_KIND;
  take_view(ints[0]);
  slot(SLOT_SIZE) = DELCOM.size = reals[0];
  slot(SLOT_ANGLE) = DELCOM.length = reals[1];
  if (!valid_view(ints[0])) {
    show_library_message(3);
    return RING_KIND;
  }
  if (reals[0] <= 0.0f) {
    show_library_message(1);
    return RING_KIND;
  }
  return RING_LOOKUP;
}

std::int32_t ring_lookup() {
  set_state(RING_LOOKUP);
  if (SYSMOD.library_metric == 1) {
    show_library_message(7);
    return RING_KIND;
  }
  return ring_row_acceptable(ring_row_of(slot(SLOT_SIZE))) ? RING_PLACE : RING_KIND;
}

std::int32_t spring_kind() {
  return kind_step(SPRING_KIND, HELP_SPRINGS, 4, spring_title, spring_options, SPRING_FORM,
                   [] { return run_spring_dialog() == 0 ? COMPONENT_MENU : SPRING_PLACE; });
}

std::int32_t spring_form() {
  set_state(SPRING_FORM);
  std::int32_t ints[2] = {SYSMOD.library_view, DELCOM.library_count};
  float reals[4] = {DELCOM.library_diameter, slot(SLOT_SIZE), slot(SLOT_LENGTH), slot(SLOT_ANGLE)};
  key_in_numbered_form(241, FORM_MODE_EDIT, ints, reals, ints, reals);
  if (CMDSTA.key_status == 0) return SPRING_KIND;
  take_view(ints[0]);
  DELCOM.library_count = DELCOM.form_ints[0] = ints[1];
  DELCOM.library_diameter = DELCOM.size = reals[0];
  slot(SLOT_SIZE) = DELCOM.length = reals[1];
  slot(SLOT_LENGTH) = DELCOM.angle = reals[2];
  slot(SLOT_ANGLE) = DELCOM.form_reals[0] = reals[3];
  if (!valid_view(ints[0])) {
    show_library_message(3);
    return SPRING_KIND;
  }
  switch (spring_problem(DELCOM.library_kind, reals[0], reals[1], reals[2], ints[1])) {
    case SpringProblem::NONE: return SPRING_PLACE;
    case SpringProblem::NOT_POSITIVE: show_library_message(1); break;
    default: show_spring_error(); break;
  }
  return SPRING_KIND;
}

// A placement: `again` is where "New" goes back to.
std::int32_t place(std::int32_t state, std::int32_t again) {
  set_state(state);
  if (const std::optional<std::int32_t> next = step_after_placement<std::int32_t>(COMPONENT_MENU, again)) return *next;
  if (state == GREASE_PLACE) draw_grease_fitting();
  if (state == RING_PLACE) draw_retaining_ring(ring_size_row);
  draw_spring();
}

}  // namespace

// ---- The entry ------------------------------------------------------------------------

void define_misc_component() {
  std::int32_t s = CMDSTA.drafting_kind;
  const bool resumable =
      (s >= GREASE_PLACE && s <= RING_PLACE) || (s >= GREASE_KIND && s <= SPRING_KIND) || s == SPRING_FORM;
  if (!resumable) s = COMPONENT_MENU;
  for (;;) {
    switch (s) {
      case COMPONENT_MENU: s = component_menu(); break;
      case GREASE_KIND: s = grease_kind(); break;
      case GREASE_THREAD: s = grease_thread(); break;
      case GREASE_FORM: s = grease_form(); break;
      case GREASE_PLACE: s = place(GREASE_PLACE, GREASE_KIND); break;
      case RING_KIND: s = ring_kind(); break;
      case RING_FORM: s = ring_form(); break;
      case RING_LOOKUP: s = ring_lookup(); break;
      case RING_PLACE: s = place(RING_PLACE, RING_KIND); break;
      case SPRING_KIND: s = spring_kind(); break;
      case SPRING_FORM: s = spring_form(); break;
      case SPRING_PLACE: s = place(SPRING_PLACE, SPRING_KIND); break;
      default: return;  // LEAVE
    }
  }
}
