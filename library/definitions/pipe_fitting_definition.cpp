// The pipe fitting definition (library main-menu item 11): low-pressure
// threaded fittings, nine kinds, each end's size from the pipe sizes, its
// view, angle, orientation or head type, and whether each end shows its
// hidden threads.
//
// Library states: 89 the family menu; 190 the kind menu; 190 + kind code
// the kind's definition step; 90 the check and placement of the defined
// fitting, where the library comes back after the placement's links and
// after each drawn part. In dialog mode a fitting is defined by one pipe
// dialog; in text mode by a numbered form, an option menu and a yes/no
// question per end.
//
// Sections: the kinds; the menus; the definition step; the checks; the
// check and placement; the entry.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

#include "engine/construct/block_conreal.h"
#include "engine/exec/block_icntl.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_command.h"
#include "library/core/library_size_dialogs.h"
#include "library/core/part_placement.h"
#include "library/core/pipe_sizes.h"
#include "library/core/remembered_values.h"
#include "library/definitions/library_definitions.h"
#include "library/drawings/pipe_drawings.h"

namespace {

// ---- The kinds ----------------------------------------------------------------------

constexpr std::int32_t FAMILY_STATE = 89;
constexpr std::int32_t CHECK_STATE = 90;
constexpr std::int32_t KIND_MENU_STATE = 190;  // + kind code: the kind's definition step
constexpr std::int32_t HELP_PIPE_FAMILY = 52505600;
constexpr std::int32_t HELP_PIPE_KINDS = 52505632;

enum class Dialog { ONE_SIZE, TWO_SIZES, NIPPLE };

// One kind in menu order: its code, dialog, form, option menu (its file
// key d, 0 for none), ends, and the definition word of its angle.
struct PipeKindRow {
  PipeKind kind;
  std::int32_t fitting;  // the dialog's size list and End boxes
  Dialog dialog;
  const char* title;
  std::int32_t form;
  std::int32_t option_menu;
  std::int32_t ends;
  std::int32_t angle_word;  // definition_reals word, counted from 1
};
constexpr PipeKindRow KINDS[] = {
    {PipeKind::NIPPLE, 0, Dialog::NIPPLE, "Pipe Nipple Definition", 201, 0, 2, 3},
    {PipeKind::COUPLING, 1, Dialog::ONE_SIZE, "Pipe Coupling Definition", 211, 0, 2, 2},
    {PipeKind::REDUCER, 2, Dialog::TWO_SIZES, "Pipe Reducer Definition", 231, 0, 2, 3},
    {PipeKind::BUSHING, 3, Dialog::TWO_SIZES, "Pipe Bushing Definition", 231, 0, 2, 3},
    {PipeKind::ELBOW_90, 4, Dialog::ONE_SIZE, "90 Degree Elbow Definition", 231, 2, 2, 3},
    {PipeKind::ELBOW_45, 5, Dialog::ONE_SIZE, "45 Degree Elbow Definition", 231, 2, 2, 3},
    {PipeKind::TEE, 6, Dialog::ONE_SIZE, "Pipe Tee Definition", 232, 3, 3, 4},
    {PipeKind::PLUG, 7, Dialog::ONE_SIZE, "Pipe Plug Definition", 211, 4, 1, 2},
    {PipeKind::CAP, 8, Dialog::ONE_SIZE, "Pipe Cap Definition", 211, 0, 1, 2},
};

const PipeKindRow* kind_row(std::int32_t code) {
  for (const PipeKindRow& k : KINDS)
    if (static_cast<std::int32_t>(k.kind) == code) return &k;
  return nullptr;
}

bool dialog_mode() { return ICNTL.dialog_mode == 1; }
// The presets: the first size, the nipple's length or the second size, the
// angle.
// definition_reals words 1-5.
float& definition_real(std::int32_t word) {
  float* const words[5] = {&DELCOM.size, &DELCOM.length, &DELCOM.angle, &DELCOM.form_reals[0], &DELCOM.form_reals[1]};
  return *words[std::clamp(word, 1, 5) - 1];
}

void say(std::initializer_list<std::string_view> records) {
  std::array<Prompt36, 2> chain{};
  std::size_t n = 0;
  for (const std::string_view r : records)
    if (n < chain.size()) chain[n++].set(r);
  del_message(std::span<const Prompt36>(chain.data(), n));
}

enum class Step { FAMILY, KIND_MENU, DEFINE, CHECK, LEAVE };

// ---- The menus ----------------------------------------------------------------------

Step family_menu() {
  CMDSTA.drafting_kind = FAMILY_STATE;
  del_clear_area(2);
  static Prompt36 title("Pipe/Hydraulic Fittings");
  static OptionList<40> options(1, "Low Pressure Pipe*");
  options.count = 1;
  ask_library_menu(HELP_PIPE_FAMILY, 11, 0, title, options);
  if (dialog_mode() && CMDSTA.key_status == 1) go_to_attribute_editor();
  if (CMDSTA.key_status >= 0) return Step::LEAVE;
  return Step::KIND_MENU;
}

Step kind_menu() {
  CMDSTA.drafting_kind = KIND_MENU_STATE;
  if (DELCOM.place_step == PLACE_CHOOSING_POINT) (void)place_library_part();
  del_clear_area(2);
  static Prompt36 title("Low Pressure Pipe");
  static OptionList<120> options(9, "Nipple*Coupling*Reducer *Bushing*90 Deg. Elbow  *45 Deg. Elbow*Tee*Plug*Cap*");
  ask_library_menu(HELP_PIPE_KINDS, 11, 1, title, options);
  if (dialog_mode() && CMDSTA.key_status == 1) go_to_attribute_editor();
  if (CMDSTA.key_status >= 0) return Step::FAMILY;
  const std::int32_t reply = std::clamp(CMDSTA.reply, 1, 9);
  DELCOM.library_kind = static_cast<std::int32_t>(KINDS[reply - 1].kind);
  DELCOM.place_step = PLACE_START;
  return Step::DEFINE;
}

// The kind's option menu; false when it was left.
bool ask_option(std::int32_t menu) {
  static Prompt36 elbow_title("End Direction For Elboes");
  static OptionList<40> elbow_options(2, "End 2 To Left  *End 2 To Right *");
  static Prompt36 tee_title("End Direction For Tees");
  static OptionList<60> tee_options(3, "Branch To Left *Branch To Right*Branch As Origin*");
  static Prompt36 head_title("Head Type For Pipe Plug");
  static OptionList<60> head_options(3, "Square Head*Square Recessed *Hex Recessed*");
  const std::int32_t help = ICNTL.help_context;
  if (menu == 2) ask_library_menu(help, 11, 2, elbow_title, elbow_options);
  if (menu == 3) ask_library_menu(help, 11, 3, tee_title, tee_options);
  if (menu == 4) ask_library_menu(help, 11, 4, head_title, head_options);
  if (CMDSTA.key_status >= 0) return false;
  DELCOM.library_orientation = CMDSTA.reply;
  return true;
}

// ---- The definition step ------------------------------------------------------------

Step define_in_dialog(const PipeKindRow& k) {
  std::int32_t rows[3] = {0, 0, 0};
  if (k.dialog == Dialog::TWO_SIZES) {
    const std::int32_t both = run_pipe_dialog_b(k.fitting, k.title);
    if (both == 0) return Step::KIND_MENU;
    rows[0] = both & 31;
    rows[1] = (both >> 6) & 31;
  } else {
    std::int32_t row = 0;
    if (k.dialog == Dialog::NIPPLE) {
      row = run_pipe_dialog_c(k.fitting, k.title, pipe_thread_length_column());
    } else {
      switch (k.option_menu) {
        case 2:
          row = run_pipe_dialog(k.fitting, k.title, 2, "Elbow Orientation", "End 2 left", "End 2 right", "");
          break;
        case 3: row = run_pipe_dialog(k.fitting, k.title, 3, "Branch Orientation", "Left", "Right", "Origin"); break;
        case 4:
          row = run_pipe_dialog(k.fitting, k.title, 3, "Head Type", "Square", "Square Recessed", "Hex Recessed");
          break;
        default: row = run_pipe_dialog(k.fitting, k.title, 0, "", "", "", ""); break;
      }
    }
    if (row == 0) return Step::KIND_MENU;
    rows[0] = rows[1] = rows[2] = row;
  }
  std::copy(rows, rows + 3, DELCOM.pipe_end_rows);
  if (k.dialog != Dialog::NIPPLE) definition_real(k.angle_word) = remembered(SLOT_ANGLE);
  return Step::CHECK;
}

Step define_in_text(const PipeKindRow& k) {
  del_clear_area(2);
  std::int32_t view[1] = {SYSMOD.library_view};
  // The form's real fields from the presets: the sizes, the nipple's
  // length, the angle.
  float reals[4] = {};
  std::int32_t fields = 0;
  reals[fields++] = remembered(SLOT_SIZE);
  if (k.form == 201 || k.form == 231 || k.form == 232) reals[fields++] = remembered(SLOT_LENGTH);
  if (k.form == 232) reals[fields++] = DELCOM.library_diameter;
  reals[fields++] = remembered(SLOT_ANGLE);
  key_in_numbered_form(k.form, FORM_MODE_EDIT, view, reals, view, reals);
  if (CMDSTA.key_status == 0) return Step::KIND_MENU;
  std::int32_t f = 0;
  remembered(SLOT_SIZE) = reals[f++];
  if (k.form == 201 || k.form == 231 || k.form == 232) remembered(SLOT_LENGTH) = reals[f++];
  if (k.form == 232) DELCOM.library_diameter = reals[f++];
  remembered(SLOT_ANGLE) = reals[f];
  for (std::int32_t w = 0; w < fields; ++w) definition_real(w + 1) = reals[w];
  DELCOM.view = view[0];
  // Only a view the library can draw is kept with the drawing.
  if (view[0] != 1 && view[0] != 2) {
    show_library_message(3);
    return Step::KIND_MENU;
  }
  SYSMOD.library_view = view[0];
  // The sizes (and the nipple's length) are the fields before the angle.
  for (std::int32_t w = 0; w < fields - 1; ++w)
    if (!(reals[w] > 0.0f)) {
      show_library_message(1);
      return Step::KIND_MENU;
    }
  if (k.option_menu != 0 && !ask_option(k.option_menu)) return Step::KIND_MENU;
  for (std::int32_t end = 0; end < k.ends; ++end) {
    DELCOM.hidden_thread_flags[end] = 0;
    static Prompt36 question("Show Hidden Threads?");
    del_yes_no(question);
    if (CMDSTA.key_status < 0 && CMDSTA.reply == 2) DELCOM.hidden_thread_flags[end] = 1;
  }
  return Step::CHECK;
}

Step define_step(const PipeKindRow& k) {
  CMDSTA.drafting_kind = KIND_MENU_STATE + static_cast<std::int32_t>(k.kind);
  return dialog_mode() ? define_in_dialog(k) : define_in_text(k);
}

// ---- The checks ---------------------------------------------------------------------

// The cells of a row that a kind's drawing needs, for the ends it reads.
using Cell = float PipeSizeRow::*;

bool has(std::int32_t row, std::initializer_list<Cell> cells) {
  const PipeSizeRow& r = pipe_size_table(row);
  for (const Cell c : cells)
    if (!(r.*c > 0.0f)) return false;
  return true;
}

// Whether every cell the fitting's drawing reads exists in its rows.
bool drawable(const PipeKindRow& k, const std::int32_t rows[3]) {
  using R = PipeSizeRow;
  const std::initializer_list<Cell> PIPE = {&R::D, &R::w, &R::Le, &R::e, &R::p};
  const std::initializer_list<Cell> FEMALE = {&R::D, &R::e, &R::p, &R::B, &R::t};
  switch (k.kind) {
    case PipeKind::NIPPLE: return has(rows[0], PIPE);
    case PipeKind::COUPLING: return has(rows[0], FEMALE) && has(rows[0], {&R::Lc});
    case PipeKind::REDUCER:
      return has(rows[0], FEMALE) && has(rows[1], FEMALE) && has(rows[0], {&R::Lr}) && has(rows[1], {&R::Lr});
    case PipeKind::BUSHING: {
      const bool end1_larger = pipe_size_table(rows[0]).D > pipe_size_table(rows[1]).D;
      const std::int32_t big = end1_larger ? rows[0] : rows[1], small = end1_larger ? rows[1] : rows[0];
      return has(big, {&R::D, &R::Le, &R::e, &R::p, &R::t, &R::X}) && has(small, {&R::D, &R::e, &R::p});
    }
    case PipeKind::ELBOW_90: return has(rows[0], FEMALE) && has(rows[1], FEMALE) && has(rows[0], {&R::A});
    case PipeKind::ELBOW_45: return has(rows[0], FEMALE) && has(rows[1], FEMALE) && has(rows[0], {&R::A45});
    case PipeKind::TEE:
      return has(rows[0], FEMALE) && has(rows[1], FEMALE) && has(rows[2], FEMALE) && has(rows[0], {&R::A}) &&
             has(rows[1], {&R::A}) && has(rows[2], {&R::A});
    case PipeKind::PLUG: {
      const Cell head = DELCOM.library_orientation == 2 ? &R::Sr : DELCOM.library_orientation == 3 ? &R::Hr : &R::Sh;
      return has(rows[0], {&R::D, &R::Le, &R::e, &R::p, head});
    }
    case PipeKind::CAP: return has(rows[0], FEMALE) && has(rows[0], {&R::H});
  }
  return false;
}

// The kind's refusals; the step that follows, or CHECK when it may be
// placed.
Step refusal(const PipeKindRow& k, const std::int32_t rows[3]) {
  const PipeSizeRow &r1 = pipe_size_table(rows[0]), &r2 = pipe_size_table(rows[1]), &r3 = pipe_size_table(rows[2]);
  const auto not_available = [] {
    show_library_message(2);
    return Step::KIND_MENU;
  };
  switch (k.kind) {
    case PipeKind::NIPPLE:
      if (DELCOM.length <= 2.0f * r1.Le) {
        say({"Threads Are Longer/", "Than The Overall Length"});
        return Step::DEFINE;
      }
      break;
    case PipeKind::REDUCER:
      // Two sizes of one row are one size.
      if (rows[0] == rows[1]) {
        say({"Both Ends Are The Same Size,/", "Use Coupling"});
        return Step::DEFINE;
      }
      break;
    case PipeKind::BUSHING:
      if (r1.D == r2.D) {
        say({"Both Ends Are The Same Size"});
        return Step::DEFINE;
      }
      break;
    case PipeKind::ELBOW_90:
    case PipeKind::ELBOW_45: {
      const Cell a = k.kind == PipeKind::ELBOW_90 ? &PipeSizeRow::A : &PipeSizeRow::A45;
      if (!(r1.*a > 0.0f) || !(r2.*a > 0.0f)) return not_available();
      if (r1.*a != r2.*a) {
        say({"Reducing Elbows Are Not /", "Implemented In This Release"});
        return Step::DEFINE;
      }
      break;
    }
    case PipeKind::TEE:
      if (r1.B != r2.B || r1.B != r3.B) {
        say({"Reducing Tees Are Not/", "Implemented In This Release"});
        return Step::DEFINE;
      }
      break;
    default: break;
  }
  if (!drawable(k, rows)) return not_available();
  return Step::CHECK;
}

// ---- The check and placement --------------------------------------------------------

Step check_and_place() {
  CMDSTA.drafting_kind = CHECK_STATE;
  const PipeKindRow* k = kind_row(DELCOM.library_kind);
  if (!k) {
    const std::int32_t code = DELCOM.library_kind;
    if (code == 6 || code == 8 || (code >= 10 && code <= 13) || code == 16) show_library_message(5);
    return Step::KIND_MENU;
  }
  std::int32_t* rows = DELCOM.pipe_end_rows;
  if (!dialog_mode()) {
    const std::int32_t sizes = k->kind == PipeKind::TEE ? 3 : k->form == 231 ? 2 : 1;
    for (std::int32_t end = 0; end < 3; ++end) rows[end] = pipe_size_row(definition_real(std::min(end, sizes - 1) + 1));
    // The nipple's second word is its length, not a size.
    if (k->kind == PipeKind::NIPPLE) rows[1] = rows[2] = rows[0];
    for (std::int32_t end = 0; end < sizes; ++end)
      if (rows[end] == 0) {
        show_library_message(2);
        return Step::KIND_MENU;
      }
    if (SYSMOD.library_metric == 1) {
      show_library_message(7);
      return Step::KIND_MENU;
    }
  }
  if (const Step s = refusal(*k, rows); s != Step::CHECK) return s;
  if (const std::optional<Step> next = step_after_placement(Step::KIND_MENU, Step::DEFINE)) return *next;
  if (SYSMOD.library_offset_origin == 1) {
    DELCOM.saved_part_origin[0] = CONREAL.real_params[0];
    DELCOM.saved_part_origin[1] = CONREAL.real_params[1];
  }
  PipeFitting f;
  f.kind = k->kind;
  std::copy(rows, rows + 3, f.rows.begin());
  f.view = DELCOM.view;
  f.length = DELCOM.length;
  f.orientation = DELCOM.library_orientation;
  std::copy(DELCOM.hidden_thread_flags, DELCOM.hidden_thread_flags + 3, f.hidden.begin());
  draw_pipe_fitting(f, definition_real(k->angle_word));
}

}  // namespace

// ---- The entry ----------------------------------------------------------------------

void define_pipe_fitting() {
  const std::int32_t state = CMDSTA.drafting_kind;
  Step step = Step::FAMILY;
  if (state == CHECK_STATE) {
    step = Step::CHECK;
  } else if (state == KIND_MENU_STATE) {
    step = Step::KIND_MENU;
  } else if (state > KIND_MENU_STATE && state <= KIND_MENU_STATE + 16) {
    if (kind_row(state - KIND_MENU_STATE)) {
      DELCOM.library_kind = state - KIND_MENU_STATE;
      step = Step::DEFINE;
    } else {
      show_library_message(5);
      step = Step::KIND_MENU;
    }
  }
  for (;;) {
    switch (step) {
      case Step::FAMILY: step = family_menu(); break;
      case Step::KIND_MENU: step = kind_menu(); break;
      case Step::DEFINE: {
        const PipeKindRow* k = kind_row(DELCOM.library_kind);
        step = k ? define_step(*k) : Step::KIND_MENU;
        break;
      }
      case Step::CHECK: step = check_and_place(); break;
      case Step::LEAVE: return;
    }
  }
}
