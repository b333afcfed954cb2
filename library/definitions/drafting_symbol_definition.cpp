// The symbols definition: surface finish marks (roughness, waviness, lay)
// and weld symbols (eleven kinds, arrow, other or both sides, all around,
// field weld and a tail with the process), asked in text mode through
// questions, forms and menus, or in dialog mode in one dialog, and drawn
// from the current text height.
//
// Sections: notes; the finish mark; the weld symbol; the step machine.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/construct/block_conreal.h"
#include "engine/display/drafting_strokes.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/number_text.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_command.h"
#include "library/core/library_modals.h"
#include "library/core/part_entities.h"
#include "library/core/part_placement.h"
#include "library/core/symbol_dialogs.h"
#include "library/definitions/drafting_symbols.h"
#include "library/definitions/library_definitions.h"

namespace {

// ---- Notes ---------------------------------------------------------------------------

constexpr std::int32_t TEXT_START = 8;  // the byte before the first character of a note record

void begin_note(std::int32_t& pos) {
  DELCOM.work_ints[0] = CMDSTA.note_format;
  DELCOM.work_ints[1] = 0;
  for (std::size_t k = 2; k < 6; ++k) DELCOM.work_ints[k] = 0x20202020;
  pos = TEXT_START;
}

// Characters after byte `pos` of the note record (at most 16 in all).
void note_chars(std::string_view text, std::int32_t& pos) {
  char bytes[sizeof DELCOM.work_ints];
  std::memcpy(bytes, DELCOM.work_ints, sizeof bytes);
  for (const char ch : text)
    if (pos < static_cast<std::int32_t>(sizeof bytes)) bytes[pos++] = ch;
  std::memcpy(DELCOM.work_ints + 2, bytes + TEXT_START, sizeof bytes - TEXT_START);
  DELCOM.work_ints[1] = pos - TEXT_START;
}

// The note of the record at lower-left (x, y) of `height`, its extent box
// `box_w` wide and `box_h` high, added to the part list.
void store_note(std::int32_t& n, float x, float y, float height, float box_w, float box_h) {
  const float w[13] = {
      x, y, height,    CMDSTA.work_depth, 0.0f, CMDSTA.char_ratios[0], CMDSTA.char_ratios[1], CMDSTA.char_ratios[2],
      x, y, x + box_w, y + box_h,         0.0f};
  std::copy(w, w + 13, DELCOM.work);
  add_to_part_list(n, store_part_note());
}

void text_note(std::int32_t& n, std::string_view text, float x, float y, float height, float box_w, float box_h) {
  std::int32_t pos = 0;
  begin_note(pos);
  note_chars(text, pos);
  store_note(n, x, y, height, box_w, box_h);
}

std::string integer_text(std::int32_t value) {
  std::array<char, 4 + 12> record{};
  record.fill(' ');
  (void)inasc(value, record);
  return std::string(prompt_record_text(record));
}

float drafting_scale() { return CMDSTA.drafting_scale_factor != 0.0f ? CMDSTA.drafting_scale_factor : 1.0f; }

// A symbol ends at factor 1: it is sized from the text height, which is in
// drawing units already.
void finish_symbol(std::int32_t& n) {
  const std::int32_t sizes = SYSMOD.library_metric;
  SYSMOD.library_metric = CMDSTA.metric_units == 1 ? 1 : 0;
  std::int32_t m = 0;
  finish_part_placement(n, m);
  SYSMOD.library_metric = sizes;
}

}  // namespace

// ---- The finish mark --------------------------------------------------------------------

std::int32_t store_finish_mark(bool waviness) {
  const float h = CMDSTA.char_size, s = drafting_scale();
  const float w = h * 1.1547344f / 2;
  const float x0 = CONREAL.real_params[0], y0 = CONREAL.real_params[1];
  const float spacing = CMDSTA.char_ratios[0];
  std::int32_t n = 0;
  use_light_object_line_attrs();
  add_part_line(n, x0, y0, x0 - w, y0 + h);
  add_part_line(n, x0, y0, x0 + 3 * w, y0 + 3 * h);
  add_part_line(n, x0 + 1.5f * w, y0 + 3 * h, x0 + 1.5f * w + 4 * h, y0 + 3 * h);
  if (DELCOM.view > 0) {
    const std::int32_t first = DELCOM.library_kind, second = DELCOM.library_subkind;
    const auto rough = [&](std::int32_t value, float y) {
      text_note(n, integer_text(value).substr(0, 4), x0 - 1.8f * h, y, 0.75f * h, 3 * h * s, 3 * spacing);
    };
    // One value alone, or the same twice, is written once in the middle.
    if (second <= 0 || second == first) {
      rough(first, y0 + 1.5f * h);
    } else {
      rough(first, y0 + 2.1f * h);
      rough(second, y0 + 1.1f * h);
    }
  }
  if (waviness && DELCOM.library_waviness > 0) {
    std::int32_t pos = 0;
    begin_note(pos);
    append_number_to_part_note(DELCOM.library_waviness, 3, pos);
    pos = std::min(pos, TEXT_START + 6);
    DELCOM.work_ints[1] = pos - TEXT_START;
    store_note(n, x0 + h, y0 + 3.2f * h, 0.75f * h, 5 * h * s, 3 * spacing);
  }
  const std::int32_t lay = DELCOM.library_option;
  if (lay == 1 || lay == 2) {
    use_light_object_line_attrs();
    if (lay == 1) {
      add_part_line(n, x0 + 1.5f * h, y0 + 0.5f * h, x0 + 1.5f * h, y0 + 1.5f * h);
      add_part_line(n, x0 + 2 * h, y0 + 0.5f * h, x0 + 2 * h, y0 + 1.5f * h);
    } else {
      add_part_line(n, x0 + 2 * h, y0 + 0.5f * h, x0 + 2 * h, y0 + 1.5f * h);
      add_part_line(n, x0 + 1.5f * h, y0 + 0.5f * h, x0 + 2.5f * h, y0 + 0.5f * h);
    }
  } else if (lay >= 3 && lay <= 6) {
    static constexpr std::string_view LETTERS[] = {"X", "M", "C", "R"};
    text_note(n, LETTERS[lay - 3], x0 + 1.2f * h, y0 + 0.5f * h, h * s, 5 * h * s, spacing);
  }
  return n;
}

// ---- The weld symbol ----------------------------------------------------------------------

namespace {

// One entity of a basic weld symbol in units of h from the left end of the
// reference line: a line (a, b)-(c, d), or an arc about (a, b) of radius
// r from c to d degrees.
struct WeldStroke {
  bool arc;
  float a, b, c, d, r;
};
constexpr WeldStroke L(float x1, float y1, float x2, float y2) { return {false, x1, y1, x2, y2, 0}; }
constexpr WeldStroke A(float cx, float cy, float r, float from, float to) { return {true, cx, cy, from, to, r}; }
constexpr WeldStroke C(float cx, float cy) { return A(cx, cy, 0.75f, 0, 360); }

struct WeldShape {
  std::array<WeldStroke, 4> strokes;
  std::int32_t count;
};
// By kind 1-11, then arrow side, other side, both or either sides.
constexpr WeldShape WELD_SHAPES[11][3] = {
    {{{L(5, 0, 5, -1), L(5, -1, 6, 0)}, 2},
     {{L(5, 0, 5, 1), L(5, 1, 6, 0)}, 2},
     {{L(5, 1, 5, -1), L(5, 1, 6, 0), L(5, -1, 6, 0)}, 3}},
    {{{L(5, 0, 5, -1.5f), L(8.5f, 0, 8.5f, -1.5f), L(5, -1.5f, 8.5f, -1.5f)}, 3},
     {{L(5, 0, 5, 1.5f), L(8.5f, 0, 8.5f, 1.5f), L(5, 1.5f, 8.5f, 1.5f)}, 3},
     {{L(5, 0, 5, 1.5f), L(8.5f, 0, 8.5f, 1.5f), L(5, 1.5f, 8.5f, 1.5f)}, 3}},  // not offered
    {{{C(6, -0.75f)}, 1}, {{C(6, 0.75f)}, 1}, {{C(6, 0)}, 1}},
    {{{C(5.5f, -0.75f), L(4.5f, -1.12f, 6.5f, -1.12f), L(4.5f, -0.37f, 6.5f, -0.37f)}, 3},
     {{C(5.5f, 0.75f), L(4.5f, 1.12f, 6.5f, 1.12f), L(4.5f, 0.37f, 6.5f, 0.37f)}, 3},
     {{C(5.5f, 0), L(4.5f, 0.37f, 6.5f, 0.37f), L(4.5f, -0.37f, 6.5f, -0.37f)}, 3}},
    {{{L(5, 0, 5, -1), L(6, 0, 6, -1)}, 2}, {{L(5, 0, 5, 1), L(6, 0, 6, 1)}, 2}, {{L(5, 1, 5, -1), L(6, 1, 6, -1)}, 2}},
    {{{L(5.5f, 0, 4.5f, -1), L(5.5f, 0, 6.5f, -1)}, 2},
     {{L(5.5f, 0, 4.5f, 1), L(5.5f, 0, 6.5f, 1)}, 2},
     {{L(5.5f, 0, 4.5f, 1), L(5.5f, 0, 6.5f, 1), L(5.5f, 0, 6.5f, -1), L(5.5f, 0, 4.5f, -1)}, 4}},
    {{{L(5, 0, 5, -1), L(5, 0, 6, -1)}, 2},
     {{L(5, 0, 5, 1), L(5, 0, 6, 1)}, 2},
     {{L(5, 0, 5, 1), L(5, 0, 6, 1), L(5, 0, 5, -1), L(5, 0, 6, -1)}, 4}},
    {{{A(6, -0.75f, 0.75f, 0, 180)}, 1},
     {{A(6, 0.75f, 0.75f, 180, 360)}, 1},
     {{A(6, 0.75f, 0.75f, 180, 360), A(6, -0.75f, 0.75f, 0, 180)}, 2}},
    {{{L(5, 0, 5, -1), A(5, -1, 0.5f, 0, 90)}, 2},
     {{L(5, 0, 5, 1), A(5, 1, 0.5f, 270, 360)}, 2},
     {{L(5, 1, 5, -1), A(5, 1, 0.5f, 270, 360), A(5, -1, 0.5f, 0, 90)}, 3}},
    {{{A(4.5f, 0, 0.75f, 270, 360), A(6.5f, 0, 0.75f, 180, 270)}, 2},
     {{A(4.5f, 0, 0.75f, 0, 90), A(6.5f, 0, 0.75f, 90, 180)}, 2},
     {{A(4.5f, 0, 0.75f, 270, 360), A(4.5f, 0, 0.75f, 0, 90), A(6.5f, 0, 0.75f, 180, 270), A(6.5f, 0, 0.75f, 90, 180)},
      4}},
    {{{L(5, 0, 5, -1), A(6.5f, 0, 0.75f, 180, 270)}, 2},
     {{L(5, 0, 5, 1), A(6.5f, 0, 0.75f, 90, 180)}, 2},
     {{L(5, 1, 5, -1), A(6.5f, 0, 0.75f, 180, 270), A(6.5f, 0, 0.75f, 90, 180)}, 3}},
};

// An entity stored with the area fill on (a filled dot or arrowhead).
template <typename F>
void filled(F store) {
  const std::int32_t fill = SYSMOD.area_fill;
  SYSMOD.area_fill = 1;
  store();
  SYSMOD.area_fill = fill;
}

void store_arrowhead(std::int32_t& n, const float tip[2], const float text[2], float z) {
  float u[2] = {tip[0] - text[0], tip[1] - text[1]};
  const float len = std::hypot(u[0], u[1]);
  if (len > 0) u[0] /= len, u[1] /= len;
  float corners[4] = {};
  compute_arrowhead_corners(tip, u, -1.0f, corners);
  const std::int32_t ints[1] = {4};
  const float reals[11] = {1.0f,       4.0f,       z,          tip[0], tip[1], corners[0],
                           corners[1], corners[2], corners[3], tip[0], tip[1]};
  const auto store = [&] {
    std::int32_t id = 0, status = 0;
    eu11(TYPE_2D_STRING, 1, 1, ints, 11, reals, id, status);
    add_to_part_list(n, id);
  };
  if (SYSMOD.arrow_type == 2)
    filled(store);
  else
    store();
}

}  // namespace

std::int32_t store_weld_symbol(const WeldValues& w, const float arrow[2], const float text[3], float direction_x) {
  const float h = CMDSTA.char_size;
  const std::int32_t kind = std::clamp(w.kind, 1, 11);
  const std::int32_t location = std::clamp(w.location, 1, 3);
  const float xt = text[0], yt = text[1];
  const float third = kind == 3 ? w.second : w.third;  // the spot weld's pitch is its second value
  const float length = (third > 0 ? 15 : 10) * h;
  const bool right = direction_x >= xt;
  const float ex = right ? xt + length : xt - length;
  const float left_end = right ? xt : xt - length;
  const float out = right ? 1.2f * h : -1.2f * h;
  std::int32_t n = 0;
  use_light_object_line_attrs();
  add_part_line(n, arrow[0], arrow[1], xt, yt);
  add_part_line(n, xt, yt, ex, yt);
  if (w.tail) {
    add_part_line(n, ex, yt, ex + out, yt + 1.2f * h);
    add_part_line(n, ex, yt, ex + out, yt - 1.2f * h);
    const std::int32_t chars = std::clamp(w.process_length, 0, 4);
    if (chars > 0 && w.process) {
      const float x = right ? xt + length + h : xt - length - static_cast<float>(chars + 1) * h;
      text_note(n, std::string_view(w.process, static_cast<std::size_t>(chars)), x, yt - 0.5f * h, h, 5 * h,
                3 * CMDSTA.char_ratios[0]);
    }
  }
  if (w.all_around) add_part_arc(n, xt, yt, 0.6666667f * h, 0, 2 * CMDSTA.pi);
  if (w.field_weld) filled([&] { add_part_arc(n, xt, yt, 0.33333334f * h, 0, 2 * CMDSTA.pi); });
  store_arrowhead(n, arrow, text, text[2]);
  use_light_object_line_attrs();
  const WeldShape& shape = WELD_SHAPES[kind - 1][location - 1];
  for (std::int32_t k = 0; k < shape.count; ++k) {
    const WeldStroke& s = shape.strokes[static_cast<std::size_t>(k)];
    if (s.arc)
      add_part_arc(n, left_end + s.a * h, yt + s.b * h, s.r * h, s.c * CMDSTA.deg_to_rad, s.d * CMDSTA.deg_to_rad);
    else
      add_part_line(n, left_end + s.a * h, yt + s.b * h, left_end + s.c * h, yt + s.d * h);
  }

  const bool arrow_side = location == 1;
  const auto note_y = [&](float below, float above) { return yt + (arrow_side ? below : above) * h; };
  const auto number_note = [&](float x, float y, std::initializer_list<std::pair<float, std::int32_t>> numbers,
                               std::string_view tail) {
    std::int32_t pos = 0;
    begin_note(pos);
    bool first = true;
    for (const auto& [value, digits] : numbers) {
      if (!first) note_chars("-", pos);
      append_number_to_part_note(value, digits, pos);
      first = false;
    }
    note_chars(tail, pos);
    store_note(n, left_end + x * h, y, h, 5 * h, 3 * CMDSTA.char_ratios[0]);
  };
  const float y1 = note_y(-1.2f, 0.2f);
  const bool groove = kind >= 5;
  if (!groove || w.size > 0) number_note(kind == 1 ? 0.7f : 1.0f, y1, {{w.size, -2}}, "");
  if ((kind == 1 || kind == 4 || groove) && w.second > 0) {
    if (w.third > 0)
      number_note(groove ? 7.0f : 6.5f, y1, {{w.second, -1}, {w.third, -1}}, "");
    else
      number_note(groove ? 7.0f : 6.5f, y1, {{w.second, -1}}, "");
  }
  if (kind == 2) {
    if (w.second > 0) number_note(5, y1, {{w.second, -1}}, "");
    if (w.third > 0) number_note(9, y1, {{w.third, -1}}, "");
  }
  if (kind == 3) {
    if (w.quantity > 0)
      text_note(n, "(" + integer_text(w.quantity) + ")", left_end + 4.5f * h, note_y(-3, 2), h, 5 * h,
                3 * CMDSTA.char_ratios[0]);
    if (w.second > 0) number_note(9, y1, {{w.second, -1}}, "");
  }
  if (groove) {
    if (w.root > 0) number_note(4.25f, note_y(-2.4f, 1.4f), {{w.root, -2}}, "");
    if (w.angle > 0) number_note(4.5f, note_y(-3.6f, 2.6f), {{w.angle, 0}}, "^");
  }
  return n;
}

// ---- The step machine ---------------------------------------------------------------------

namespace {

enum SymbolState : std::int32_t {
  SYMBOLS_MENU = 96,
  SYMBOLS_CHOSEN = 97,
  BY_KIND_CHOICE = 98,
  ROUGHNESS_FORM = 211,
  WAVINESS_QUESTION = 212,
  WAVINESS_FORM = 213,
  LAY_QUESTION = 214,
  LAY_MENU = 215,
  ANGLE_FORM = 216,
  MARK_PLACEMENT = 217,
  WELD_MENU = 218,
  ALL_AROUND_QUESTION = 219,
  FIELD_WELD_QUESTION = 220,
  TAIL_QUESTION = 221,
  PROCESS_KEY_IN = 222,
  GROUP_QUESTION = 223,
  ARROW_POSITION = 224,
  TEXT_POSITION = 225,
  TEXT_DIRECTION = 226,
  WELD_LOCATION = 227,
};

// Where BY_KIND_CHOICE resumes (DELCOM.library_kind_choice).
enum KindChoice : std::int32_t { MARK_DEFINITION = 1, MARK_PLACING = 2, WELD_DEFINITION = 3, WELD_PLACING = 4 };

constexpr std::int32_t HELP_SYMBOLS = 52506624;
constexpr std::int32_t FILLET = 1, PLUG = 2, SPOT = 3, SEAM = 4;

Prompt36 symbols_title("Symbols");
OptionList<40> symbols_options(2, "Finish Mark*Weld Symbols   *");
Prompt36 lay_title("Select Lay");
OptionList<90> lay_options(6, "Parallel*Perpendicular*Angular*Multi Directional   *Concentric*Radial*");
Prompt36 weld_title("Symbols");
OptionList<140> weld_options(11,
                             "Fillet*Plug *Spot*Seam*Square Groove*V Groove  *Bevel Groove*U Groove*J Groove*Flare "
                             "V*Flare Bevel*");
Prompt36 plug_title("Symbols");
OptionList<40> plug_locations(2, "Arrow Side*Other Side*");
Prompt36 both_title("Symbols");
OptionList<40> both_locations(3, "Arrow Side*Other Side*Both Sides*");
Prompt36 either_title("Symbols");
OptionList<40> either_locations(3, "Arrow Side*Other Side*Either Side*");
Prompt36 options_title("Options");
OptionList<40> weld_continue(3, "Terminate*Repeat*New Size*");

// The mark being defined has a waviness (kept across the placement's links).
bool mark_waviness = false;
// The three points of the weld symbol being placed.
float arrow_point[3] = {}, text_point[3] = {};
float direction_x = 0;
// Entities of the last weld symbol handed to the display so far.
std::int32_t weld_shown = 0;

void set_state(std::int32_t s) { CMDSTA.drafting_kind = s; }

bool answered(bool yes_only = false) {
  const bool answer = CMDSTA.key_status < 0;
  if (yes_only) return answer && CMDSTA.reply == 1;
  return !(answer && CMDSTA.reply == 2);
}

bool ask_question(const char* text, bool yes_only = false) {
  Prompt36 question(text);
  del_yes_no(question);
  return answered(yes_only);
}

enum class Step {
  SYMBOLS,  // the symbols menu
  LEAVE,  // back to the library main menu
  MARK,  // the finish mark definition from its start
  ROUGHNESS,
  WAVINESS,
  LAY,
  LAY_CHOICE,
  ANGLE,
  MARK_PLACE,
  WELD_KINDS,  // the weld menu
  WELD,  // the weld definition
  ALL_AROUND,
  FIELD_WELD,
  TAIL,
  PROCESS,
  GROUP,
  WELD_PLACE,  // the placement from its options menu
  ARROW,
  TEXT,
  DIRECTION,
  LOCATION,
};

// ---- The finish mark steps ----

Step mark_start() {
  if (DELCOM.place_step == PLACE_CHOOSING_POINT) (void)place_library_part();
  DELCOM.library_kind_choice = MARK_DEFINITION;
  DELCOM.place_step = PLACE_START;
  Prompt36 prompt("Symbol Angle");
  del_prompt(prompt, 2);
  if (ICNTL.dialog_mode == 1) {
    if (run_finish_mark_dialog(mark_waviness) == 0) return Step::SYMBOLS;
    return Step::MARK_PLACE;
  }
  return Step::ROUGHNESS;
}

Step roughness() {
  set_state(BY_KIND_CHOICE);
  DELCOM.library_kind_choice = MARK_DEFINITION;
  DELCOM.view = DELCOM.form_ints[0] = 0;
  if (!ask_question("Roughness?")) return Step::WAVINESS;
  set_state(ROUGHNESS_FORM);
  std::int32_t ints[2] = {0, 0};
  key_in_numbered_form(233, FORM_MODE_EDIT, ints, nullptr, ints, nullptr);
  if (CMDSTA.key_status == 0) return Step::ROUGHNESS;
  DELCOM.view = DELCOM.library_kind = ints[0];
  DELCOM.form_ints[0] = DELCOM.library_subkind = ints[1];
  return Step::WAVINESS;
}

Step waviness() {
  set_state(WAVINESS_QUESTION);
  mark_waviness = false;
  if (!ask_question("Waviness?")) return Step::LAY;
  set_state(WAVINESS_FORM);
  float reals[1] = {0.0f};
  key_in_numbered_form(234, FORM_MODE_EDIT, nullptr, reals, nullptr, reals);
  if (CMDSTA.key_status == 0) return Step::WAVINESS;
  DELCOM.size = DELCOM.library_waviness = reals[0];
  mark_waviness = true;
  return Step::LAY;
}

Step lay() {
  set_state(LAY_QUESTION);
  DELCOM.library_option = 0;
  return ask_question("Lay Designation?") ? Step::LAY_CHOICE : Step::ANGLE;
}

Step lay_choice() {
  set_state(LAY_MENU);
  ask_library_menu(HELP_SYMBOLS + 32, 12, 1, lay_title, lay_options);
  if (CMDSTA.key_status >= 0) return Step::LAY;
  DELCOM.library_option = std::clamp(CMDSTA.reply, 1, 6);
  return Step::ANGLE;
}

Step angle() {
  set_state(ANGLE_FORM);
  float reals[1] = {DELCOM.remembered[SLOT_ANGLE - 1]};
  key_in_numbered_form(235, FORM_MODE_EDIT, nullptr, reals, nullptr, reals);
  if (CMDSTA.key_status == 0) return Step::LAY_CHOICE;
  DELCOM.size = DELCOM.remembered[SLOT_ANGLE - 1] = reals[0];
  return Step::MARK_PLACE;
}

Step mark_place() {
  DELCOM.library_kind_choice = MARK_PLACING;
  set_state(MARK_PLACEMENT);
  if (const std::optional<Step> next = step_after_placement(Step::SYMBOLS, Step::MARK)) return *next;
  std::int32_t n = store_finish_mark(mark_waviness);
  DELCOM.default_offset_x = DELCOM.default_offset_y = 0;
  DELCOM.place_angle = DELCOM.remembered[SLOT_ANGLE - 1];
  DELCOM.part_scale = 1.0f / drafting_scale();
  finish_symbol(n);
  show_finished_part();
}

// ---- The weld steps ----

std::int32_t weld_kind() { return std::clamp(DELCOM.library_symbol_kind, 1, 11); }
bool grooved(std::int32_t kind) { return kind >= 5; }

Step weld_kinds() {
  DELCOM.library_kind_choice = WELD_DEFINITION;
  set_state(WELD_MENU);
  del_clear_area(2);
  ask_library_menu(HELP_SYMBOLS + 64, 12, 2, weld_title, weld_options);
  if (ICNTL.dialog_mode == 1 && CMDSTA.key_status == 1) go_to_attribute_editor();
  if (CMDSTA.key_status >= 0) return Step::SYMBOLS;
  DELCOM.library_symbol_kind = std::clamp(CMDSTA.reply, 1, 11);
  return Step::WELD;
}

Step weld_definition() {
  set_state(BY_KIND_CHOICE);
  DELCOM.library_kind_choice = WELD_DEFINITION;
  DELCOM.place_step = PLACE_START;
  const std::int32_t kind = weld_kind();
  if (ICNTL.dialog_mode == 1) {
    const std::int32_t location = run_weld_dialog(kind);
    if (location == 0) return Step::WELD_KINDS;
    DELCOM.weld_location = location;
    DELCOM.library_kind_choice = WELD_PLACING;
    return Step::ARROW;
  }
  if (kind == SPOT) {
    std::int32_t ints[1] = {DELCOM.library_count};
    float reals[2] = {DELCOM.library_diameter, DELCOM.library_custom_a};
    key_in_numbered_form(238, FORM_MODE_EDIT, ints, reals, ints, reals);
    if (CMDSTA.key_status == 0) return Step::WELD_KINDS;
    DELCOM.library_count = ints[0];
    DELCOM.library_diameter = reals[0];
    DELCOM.library_custom_a = reals[1];
  } else if (grooved(kind)) {
    float reals[5] = {DELCOM.library_diameter, DELCOM.library_thread_length, DELCOM.library_custom_a,
                      DELCOM.library_waviness, DELCOM.library_groove_angle};
    key_in_numbered_form(239, FORM_MODE_EDIT, nullptr, reals, nullptr, reals);
    if (CMDSTA.key_status == 0) return Step::WELD_KINDS;
    DELCOM.library_diameter = reals[0];
    DELCOM.library_thread_length = reals[1];
    DELCOM.library_custom_a = reals[2];
    DELCOM.library_waviness = reals[3];
    DELCOM.library_groove_angle = reals[4];
  } else {
    float reals[3] = {DELCOM.library_diameter, DELCOM.library_thread_length, DELCOM.library_custom_a};
    key_in_numbered_form(kind == PLUG ? 237 : 236, FORM_MODE_EDIT, nullptr, reals, nullptr, reals);
    if (CMDSTA.key_status == 0) return Step::WELD_KINDS;
    DELCOM.library_diameter = reals[0];
    DELCOM.library_thread_length = reals[1];
    DELCOM.library_custom_a = reals[2];
  }
  if (!grooved(kind) && !(DELCOM.library_diameter > 0)) {
    show_library_message(1);
    return Step::SYMBOLS;
  }
  return Step::ALL_AROUND;
}

Step all_around() {
  set_state(ALL_AROUND_QUESTION);
  DELCOM.library_kind = ask_question("Weld All Around?") ? 1 : 0;
  return Step::FIELD_WELD;
}

Step field_weld() {
  set_state(FIELD_WELD_QUESTION);
  DELCOM.library_subkind = ask_question("Field Weld?") ? 1 : 0;
  return Step::TAIL;
}

Step tail() {
  set_state(TAIL_QUESTION);
  DELCOM.library_option = 0;
  if (!ask_question("Tail Desired?")) return Step::GROUP;
  DELCOM.library_option = 1;
  return Step::PROCESS;
}

Step process() {
  set_state(PROCESS_KEY_IN);
  std::array<char, 8> text{};
  text.fill(' ');
  Prompt36 prompt("Welding Process");
  del_text(prompt, 4, text);
  if (CMDSTA.key_status == 0) return Step::TAIL;
  const std::int32_t count = std::clamp(CMDSTA.reply, 0, 4);
  std::copy_n(text.data(), 4, DELCOM.weld_process_text);
  DELCOM.weld_process_length = count;
  return Step::GROUP;
}

Step group() {
  set_state(GROUP_QUESTION);
  DELCOM.group_wanted = 0;
  ENTHDR.field_w3_10 = 0;
  if (ask_question("Group Desired?", true)) DELCOM.group_wanted = 1;
  DELCOM.library_kind_choice = WELD_PLACING;
  return Step::ARROW;
}

Step weld_place() {
  set_state(BY_KIND_CHOICE);
  DELCOM.library_kind_choice = WELD_PLACING;
  // Back from the display of the symbol just drawn: the rest of it first.
  if (weld_shown > 0) pass_kept_part(weld_shown);
  if (DELCOM.place_step != PLACE_CONTINUE) return Step::ARROW;
  for (;;) {
    ask_library_menu(HELP_SYMBOLS + 64, 15, 7, options_title, weld_continue);
    if (CMDSTA.key_status == 0) return Step::WELD_KINDS;
    if (CMDSTA.key_status > 0) continue;
    if (CMDSTA.reply == 3) return Step::WELD;
    if (CMDSTA.reply == 2) return Step::ARROW;
    return Step::WELD_KINDS;
  }
}

// A picked point of the weld placement into `point`; false when the
// prompt was left (`back` set when left back).
bool pick(std::int32_t state, const char* text, float point[3], bool& back) {
  set_state(state);
  Prompt36 prompt(text);
  del_wait_key(prompt);
  back = CMDSTA.key_status == 0;
  if (CMDSTA.key_status >= 0) return false;
  map06(CMDSTA.cursor_pixel, CONREAL.real_params);
  std::copy_n(CONREAL.real_params, 3, point);
  return true;
}

Step arrow() {
  bool back = false;
  if (pick(ARROW_POSITION, "Arrow Position", arrow_point, back)) return Step::TEXT;
  return back && ICNTL.dialog_mode != 1 ? Step::GROUP : Step::WELD_KINDS;
}

Step text_position() {
  bool back = false;
  if (pick(TEXT_POSITION, "Text Position", text_point, back)) return Step::DIRECTION;
  return back ? Step::ARROW : Step::WELD_KINDS;
}

Step direction() {
  bool back = false;
  float point[3] = {};
  if (!pick(TEXT_DIRECTION, "Text Direction", point, back)) return back ? Step::TEXT : Step::WELD_KINDS;
  direction_x = point[0];
  return Step::LOCATION;
}

Step draw_weld() {
  const std::int32_t kind = weld_kind();
  WeldValues w;
  w.kind = kind;
  w.location = std::clamp(DELCOM.weld_location, 1, 3);
  w.size = DELCOM.library_diameter;
  w.second = kind == SPOT ? DELCOM.library_custom_a : DELCOM.library_thread_length;
  w.third = kind == SPOT ? 0 : DELCOM.library_custom_a;
  w.quantity = kind == SPOT ? DELCOM.library_count : 0;
  if (grooved(kind)) {
    w.root = DELCOM.library_waviness;
    w.angle = DELCOM.library_groove_angle;
  }
  w.all_around = DELCOM.library_kind == 1;
  w.field_weld = DELCOM.library_subkind == 1;
  w.tail = DELCOM.library_option == 1;
  w.process = DELCOM.weld_process_text;
  w.process_length = w.tail ? DELCOM.weld_process_length : 0;
  // The symbol is finished about the text position, unturned and unscaled.
  std::copy_n(text_point, 3, CONREAL.real_params);
  CONREAL.real_params[2] = text_point[2];
  std::int32_t n = store_weld_symbol(w, arrow_point, text_point, direction_x);
  DELCOM.default_offset_x = DELCOM.default_offset_y = 0;
  DELCOM.place_angle = 0;
  DELCOM.part_scale = 1.0f;
  set_state(BY_KIND_CHOICE);
  DELCOM.library_kind_choice = WELD_PLACING;
  finish_symbol(n);
  weld_shown = 0;
  pass_kept_part(weld_shown);
  return Step::WELD_PLACE;
}

Step location() {
  set_state(WELD_LOCATION);
  const std::int32_t kind = weld_kind();
  if (ICNTL.dialog_mode != 1) {
    if (kind == PLUG)
      ask_library_menu(HELP_SYMBOLS + 64, 12, 3, plug_title, plug_locations);
    else if (kind == SPOT || kind == SEAM)
      ask_library_menu(HELP_SYMBOLS + 64, 12, 4, either_title, either_locations);
    else
      ask_library_menu(HELP_SYMBOLS + 64, 12, 3, both_title, both_locations);
    if (CMDSTA.key_status == 0) return Step::DIRECTION;
    if (CMDSTA.key_status > 0) return Step::WELD_KINDS;
    DELCOM.weld_location = std::clamp(CMDSTA.reply, 1, kind == PLUG ? 2 : 3);
    // After a fillet or groove the next symbol offers the options first.
    if (kind == FILLET || grooved(kind)) DELCOM.place_step = PLACE_CONTINUE;
  }
  return draw_weld();
}

Step symbols_menu() {
  set_state(SYMBOLS_MENU);
  del_clear_area(2);
  ask_library_menu(HELP_SYMBOLS, 12, 0, symbols_title, symbols_options);
  if (ICNTL.dialog_mode == 1 && CMDSTA.key_status == 1) go_to_attribute_editor();
  if (CMDSTA.key_status >= 0) return Step::LEAVE;
  const std::int32_t choice = CMDSTA.reply == 2 ? 2 : 1;
  DELCOM.library_kind_choice = choice == 1 ? MARK_DEFINITION : WELD_DEFINITION;
  ICNTL.help_context = HELP_SYMBOLS + 32 * choice;
  set_state(SYMBOLS_CHOSEN);
  return choice == 1 ? Step::MARK : Step::WELD_KINDS;
}

Step resume(std::int32_t state) {
  switch (state) {
    case SYMBOLS_CHOSEN: return DELCOM.library_kind_choice >= WELD_DEFINITION ? Step::WELD_KINDS : Step::MARK;
    case BY_KIND_CHOICE:
      switch (DELCOM.library_kind_choice) {
        case MARK_DEFINITION: return Step::ROUGHNESS;
        case MARK_PLACING: return Step::MARK_PLACE;
        case WELD_DEFINITION: return Step::WELD;
        case WELD_PLACING: return Step::WELD_PLACE;
        default: return Step::MARK;
      }
    case ROUGHNESS_FORM: return Step::ROUGHNESS;
    case WAVINESS_QUESTION:
    case WAVINESS_FORM: return Step::WAVINESS;
    case LAY_QUESTION: return Step::LAY;
    case LAY_MENU: return Step::LAY_CHOICE;
    case ANGLE_FORM: return Step::ANGLE;
    case MARK_PLACEMENT: return Step::MARK_PLACE;
    case WELD_MENU: return Step::WELD_KINDS;
    case ALL_AROUND_QUESTION: return Step::ALL_AROUND;
    case FIELD_WELD_QUESTION: return Step::FIELD_WELD;
    case TAIL_QUESTION: return Step::TAIL;
    case PROCESS_KEY_IN: return Step::PROCESS;
    case GROUP_QUESTION: return Step::GROUP;
    case ARROW_POSITION: return Step::ARROW;
    case TEXT_POSITION: return Step::TEXT;
    case TEXT_DIRECTION: return Step::DIRECTION;
    case WELD_LOCATION: return Step::LOCATION;
    default: return Step::SYMBOLS;
  }
}

}  // namespace

void define_drafting_symbol() {
  Step step = resume(CMDSTA.drafting_kind);
  for (;;) {
    switch (step) {
      case Step::LEAVE: return;
      case Step::SYMBOLS: step = symbols_menu(); break;
      case Step::MARK: step = mark_start(); break;
      case Step::ROUGHNESS: step = roughness(); break;
      case Step::WAVINESS: step = waviness(); break;
      case Step::LAY: step = lay(); break;
      case Step::LAY_CHOICE: step = lay_choice(); break;
      case Step::ANGLE: step = angle(); break;
      case Step::MARK_PLACE: step = mark_place(); break;
      case Step::WELD_KINDS: step = weld_kinds(); break;
      case Step::WELD: step = weld_definition(); break;
      case Step::ALL_AROUND: step = all_around(); break;
      case Step::FIELD_WELD: step = field_weld(); break;
      case Step::TAIL: step = tail(); break;
      case Step::PROCESS: step = process(); break;
      case Step::GROUP: step = group(); break;
      case Step::WELD_PLACE: step = weld_place(); break;
      case Step::ARROW: step = arrow(); break;
      case Step::TEXT: step = text_position(); break;
      case Step::DIRECTION: step = direction(); break;
      case Step::LOCATION: step = location(); break;
    }
  }
}
