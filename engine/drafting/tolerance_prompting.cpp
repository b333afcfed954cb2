// Geometric Tolerancing (link 110): a datum reference or a feature control
// frame at an origin chosen five ways, with a leader to a picked entity, an
// extension line to an entity's end or to one arrow end of a linear
// dimension, stored as one type-43 entity and then dragged into place.
//
// Sections: helpers; the origin steps; the frame steps; the datum steps;
// leaders and extension lines; store and placement; the command.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/display/tolerance_frame_strokes.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/drafting/drafting_layout.h"
#include "engine/drafting/text_origin.h"
#include "engine/drafting/tolerance_records.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/segment_intersections.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_layout.h"
#include "engine/window/tolerance_dialogs.h"

namespace {

// The values are what the loop in run_geometric_tolerance_cmd dispatches on, and a step function
// returns the next one. They must stay positive, because 0 or less ends the loop. PRIMARY to
// TERTIARY_CONDITION must stay consecutive, datum and condition in turn, because frame_datum and
// frame_datum_condition compute their neighbours from them. START has no case of its own and falls
// to the default.
enum Step : std::int32_t {
  START = 1,
  KIND = 2,
  CROSSHAIR = 3,
  KEYED_ORIGIN = 4,
  POINT_PICKED = 5,
  SYMBOL_PICKED = 6,
  DATUM = 7,
  CHARACTERISTIC = 8,
  TOLERANCE = 9,
  TOLERANCE_CONDITION = 10,
  PRIMARY = 11,
  PRIMARY_CONDITION = 12,
  SECONDARY = 13,
  SECONDARY_CONDITION = 14,
  TERTIARY = 15,
  TERTIARY_CONDITION = 16,
  LEADER = 17,
  LEADER_PICKED = 18,
  ARC_CENTRE_STEP = 19,
  PLACED = 20,
  MOVE = 21,
  LAY_OUT = 22,
  ENDPOINT_PICKED = 23,
  CONNECTION = 24,
  DIMENSION_PICKED = 25,
  WHICH_ARROW = 26,
  DIAMETER = 27,
};

// The datum reference's own steps (CONWRK.datum_step).
enum DatumStep : std::int32_t {
  // All of these run under the one command step DATUM, so after a pick has left the command only
  // CONWRK.datum_step tells where the datum reference goes on.
  D_LETTERS = 1,
  D_LEADER = 3,
  D_ENDPOINT_PICKED = 4,
  D_CONNECTION = 5,
  D_DIMENSION_PICKED = 6,
  D_WHICH_ARROW = 7,
  D_LEADER_PICKED = 11,
  D_ARC_CENTRE = 12,
};

// The values are the answers of the leader menu in order, and leader() stores the answer
// unconverted, so the options and this list must keep the same order. A stacked symbol holds 0
// instead, which is none of these.
enum Leader : std::int32_t { NO_LEADER = 1, FROM_START = 2, FROM_END = 3, TO_GEOMETRY = 4, TO_DIMENSION = 5 };

// These are the fourth and fifth answers of the "Origin Location" menu, stored unconverted in
// CONWRK.gdt_origin_mode.
constexpr std::int32_t ORIGIN_ABOVE = 4, ORIGIN_BELOW = 5;
constexpr std::int32_t HELP_TOLERANCING = 50855936, HELP_DATUM = 50856960, HELP_FRAME = 50857984;
// Leaders aim at points, lines, arcs, conics, planar splines and strings.
constexpr std::int32_t LEADER_TARGETS = 1342;

// What the command keeps between its steps besides the work areas; the
// frame's settings stay for the next frame.
struct Run {
  // Words 0 and 1 are the position and word 2 is the depth, which symbol_modals passes on
  // separately.
  float origin[3] = {0, 0, 0};
  std::int32_t picked_symbol = 0;  // the point or symbol an origin came from
  std::string letters;  // the datum reference's letters
  std::int32_t leader = NO_LEADER;
  // The entity a leader or extension line goes to. It is stored as the first integer word of the
  // record, and 0 means none.
  std::int32_t target = 0;
  float tip[2] = {0, 0};  // arrow point or extension target
  // Its meaning follows the leader kind: the curve parameter of the arrow point, 0 or 1 for the
  // start or end of a picked curve, or the index of the chosen arrow end of a dimension.
  float tip_param = 0;
  float pick[2] = {0, 0};
  std::int32_t connection = 1;
  // The frame step that "back" in the leader menu returns to. It varies because the datum list can
  // end early.
  std::int32_t back_from_leader = TERTIARY_CONDITION;
  bool dialog_on = false;  // the answers came from a dialog
  DialogChoices dialog;
};
// This has to outlive a single call: picks and the store leave the command without returning, and
// the next entry continues from what is kept here.
Run run;
FrameSettings frame;

// Setting both step words back makes the next entry begin with the symbology question instead of
// resuming in the middle of a symbol.
void end_command() {
  eg01();
  CMDSTA.step = START;
  CONWRK.datum_step = D_LETTERS;
  ig08(CLEAR_MESSAGE_LINE);
}

bool is_frame() { return CONWRK.gdt_kind == GDT_FEATURE_CONTROL_FRAME; }
bool stacked() { return CONWRK.gdt_origin_mode == ORIGIN_ABOVE || CONWRK.gdt_origin_mode == ORIGIN_BELOW; }

// The answer of the question just asked: 1..count, 0 back, -1 done or abort.
std::int32_t answer_of_menu(std::int32_t count) {
  if (CMDSTA.key_status == 0) return 0;
  // A reply outside 1 to count is treated like done, so callers can use a positive result directly
  // as an option number.
  if (CMDSTA.key_status > 0 || CMDSTA.reply < 1 || CMDSTA.reply > count) return -1;
  return CMDSTA.reply;
}

// A menu's answer: 1..count, 0 back, -1 done or abort.
std::int32_t menu_answer(PromptRef title, OptionListRef options, std::int32_t count) {
  ask_menu_choice(title, options);
  return answer_of_menu(count);
}

// The frame's or the datum's own version of menu (16, 16, c): the texts
// differ in case.
std::int32_t symbol_menu(std::int32_t c, PromptRef frame_title, OptionListRef frame_options, PromptRef datum_title,
                         OptionListRef datum_options, std::int32_t count) {
  const bool frame_menu = is_frame();
  PromptRef title = frame_menu ? frame_title : datum_title;
  OptionListRef options = frame_menu ? frame_options : datum_options;
  load_menu_file(16, 16, c, frame_menu ? 2 : 1, title, options);
  return menu_answer(title, options, count);
}

// Returns 1 to 4, 0 or -1. Callers store the answer less one, so "None" becomes 0 and the third
// option becomes 2.
std::int32_t ask_condition() {
  static Prompt36 title("Material Condition Symbol");
  static OptionList<160> options(4,
                                 "None*Maximum Material Condition (MMC)*Regardless Of Feature Size (RFS)*"
                                 "Least Material Condition (LMC)*");
  load_menu_file(16, 16, 4, 0, title, options);
  return menu_answer(title, options, 4);
}

// A keyed text of at most `most` characters; nullopt-like: back 0, done -1,
// else 1 with the text (which may be empty).
std::int32_t ask_text(std::string_view prompt, std::int32_t most, std::string& out) {
  Prompt36 p(prompt);
  // The buffer holds 16 characters, so `most` must not exceed 16.
  char buffer[16] = {};
  std::fill(std::begin(buffer), std::end(buffer), ' ');
  ig05a(p, most, std::span<char>(buffer, 16));
  if (CMDSTA.key_status == 0) return 0;
  if (CMDSTA.key_status > 0) return -1;
  // After an answer the reply is the number of characters typed. The clamp keeps the copy within
  // `most` and turns a negative count into an empty text.
  const std::int32_t n = std::clamp(CMDSTA.reply, 0, most);
  out.assign(buffer, static_cast<std::size_t>(n));
  return 1;
}

// The settings are read afresh on each call, so a record always reflects the character size,
// ratios, font and arrow style in force when it is built. run.origin must already be set, because
// the depth comes from it.
SymbolModals symbol_modals() {
  SymbolModals m;
  m.h = CMDSTA.char_size;
  m.depth = run.origin[2];
  std::copy(std::begin(CMDSTA.char_ratios), std::end(CMDSTA.char_ratios), m.ratios);
  m.gap = CMDSTA.text_dim_gap;
  m.arrow_size = CMDSTA.arrow_size;
  // A scale factor of 0 counts as 1, which keeps the division below defined. With a units scale of
  // 1 and a factor of 2 the elbow is 0.075.
  const float scale = CMDSTA.drafting_scale_factor != 0.0f ? CMDSTA.drafting_scale_factor : 1.0f;
  m.elbow = 0.15f * CMDSTA.units_scale / scale;
  m.font = CMDSTA.font_index;
  m.arrow_style = SYSMOD.arrow_type;
  return m;
}

float text_width(std::string_view text) {
  const float origin[3] = {run.origin[0], run.origin[1], CMDSTA.char_size};
  const TextLayout t = layout_text_chars(origin, CMDSTA.char_ratios, text, CMDSTA.font_index, 0.0f);
  // The layout box includes the text gap on both sides, so it is taken off twice: a box from 10 to
  // 18 with a gap of 0.5 gives a width of 7.
  return t.box[2] - t.box[0] - 2.0f * CMDSTA.text_dim_gap;
}

// The record is rebuilt on demand from the answers kept in `run` and `frame`. aim_leader uses it
// only for its measurements, while store completes it and writes it out.
SymbolRecord current_record() {
  const SymbolModals m = symbol_modals();
  return is_frame() ? feature_control_frame_record(frame, m, run.origin, text_width)
                    : datum_reference_record(run.letters, m, run.origin, text_width);
}

float symbol_width(const SymbolRecord& r) {
  // A frame record keeps four widths in real words 4 to 7, which add up to the whole symbol; a
  // datum reference has the single width in word 4.
  return is_frame() ? r.reals[4] + r.reals[5] + r.reals[6] + r.reals[7] : r.reals[4];
}

// Control does not come back here: the pick enters the command again at `step`, so whatever the
// later steps need must already be in `run` or the work areas.
[[noreturn]] void start_pick(std::int32_t step, std::int32_t word, std::int32_t mask) {
  eg02(0);
  // Clearing every mask word first leaves only the requested types pickable. The word and bit are
  // the entity type divided by 16 and its remainder: type 43 is 2 * 16 + 11, so word 2 and bit 11
  // (2048), and type 32 is word 2 and bit 0 (1).
  std::fill(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), 0);
  CMDSTA.type_mask[word] = mask;
  ask_dimension_pick(step);
}

// The pick position on the work plane.
void pick_position(float out[2]) {
  float at[3];
  map17(CMDSTA.cursor_pixel, at);
  out[0] = at[0], out[1] = at[1];
}

// ---- The origin steps ----

std::int32_t start() {
  show_command_title("Geometric Tolerancing");
  ICNTL.help_context = HELP_TOLERANCING;
  static Prompt36 title("Symbology Type");
  static OptionList<80> options(2, "Datum Reference*Feature Control Frame*");
  load_menu_file(16, 16, 0, 0, title, options);
  // A menu question in every mode, so that the menu bar's Datum Ref. and
  // Feature Control Frame answer it with the key they post: in dialog mode
  // a list box would ask again what the user has just chosen.
  ig02(title, options);
  const std::int32_t a = answer_of_menu(2);
  // This is the first question, so back has nowhere to go and ends the command just as done does.
  if (a <= 0) return 0;
  CONWRK.gdt_kind = a;
  // Drops the origin, target, leader and dialog answers of the previous symbol. Without this a set
  // dialog_on would make the following steps skip their questions.
  run = Run{};
  return KIND;
}

[[noreturn]] void pick_origin_symbol() {
  start_pick(SYMBOL_PICKED, 2, 2048);  // entity type 43
}

std::int32_t origin_step(std::int32_t mode) {
  switch (mode) {
    case 1: return CROSSHAIR;
    case 2: return KEYED_ORIGIN;
    // Neither pick returns, so no break or return is needed between the cases.
    case 3: start_pick(POINT_PICKED, 0, 2);
    // Modes 4 and 5 share one pick; symbol_picked looks at the mode again to decide between above
    // and below.
    default: pick_origin_symbol();
  }
}

// Dialog mode: one dialog answers every question; a cancelled one ends the
// command.
std::int32_t dialog_answers() {
  std::int32_t kind = CONWRK.gdt_kind;
  static constexpr std::string_view characteristics =
      "Straightness*Flatness*Circularity*Cylindricity*Profile To A Line*Profile To A Surface*Angularity*"
      "Perpendicularity*Parallelism*Position*Concentricity*Circular Runout*Total Runout*";
  const std::int32_t code = run_tolerance_frame_dialog(kind, characteristics);
  if (code == 0) return 0;
  // The dialog's answers land in two places: the frame settings or the datum letters are filled
  // directly, and the origin, leader, arc-centre and connection choices are kept in run.dialog for
  // the steps that would otherwise ask.
  run.dialog = is_frame() ? decode_frame_dialog(code, CONWRK.int_params, frame)
                          : decode_datum_dialog(code, CONWRK.int_params, run.letters);
  if (run.dialog.origin < 1 || run.dialog.origin > 5) return 0;
  // Set only once the origin mode has proved to be in range; from here on after_origin skips the
  // symbol's own questions.
  run.dialog_on = true;
  CONWRK.gdt_origin_mode = run.dialog.origin;
  return origin_step(run.dialog.origin);
}

std::int32_t kind() {
  show_command_title(is_frame() ? "Feature Control Frame" : "Datum Reference");
  ICNTL.help_context = is_frame() ? HELP_FRAME : HELP_DATUM;
  eg02(0);
  static Prompt36 title("Origin Location");
  static OptionList<200> options(5,
                                 "Crosshair Position*Key In Coordinates*Choose Point*"
                                 "Above Datum Or Feature Control Box*Below Datum Or Feature Control Box*");
  if (ICNTL.dialog_mode == 1) return dialog_answers();
  load_menu_file(16, 16, 1, 0, title, options);
  const std::int32_t a = menu_answer(title, options, 5);
  // Back must be turned into a step here, because a plain 0 handed to the command loop means the
  // end of the command.
  if (a == 0) return START;
  if (a < 0) return 0;
  CONWRK.gdt_origin_mode = a;
  return origin_step(a);
}

// All five origin modes meet here. With dialog answers the symbol's contents are already known, so
// both kinds go straight to the leader; otherwise the frame starts at its characteristic and the
// datum reference at its letters.
std::int32_t after_origin() {
  if (is_frame()) return run.dialog_on ? LEADER : CHARACTERISTIC;
  CONWRK.datum_step = run.dialog_on ? D_LEADER : D_LETTERS;
  return DATUM;
}

std::int32_t crosshair() {
  if (work_plane_seen_edge_on()) refuse_position(START);
  float p[3];
  SYSMOD.position_wait = 1;
  const PositionAnswer a = indicate_position_as("Indicate Position", p, true);
  // Cleared before the answer is looked at, so that no way out of this step leaves the wait word
  // set.
  SYSMOD.position_wait = 0;
  if (a == PositionAnswer::BACK) return KIND;
  if (a == PositionAnswer::DONE) return 0;
  std::copy(p, p + 3, run.origin);
  return after_origin();
}

std::int32_t keyed_origin() {
  if (run.dialog_on) {
    // The dialog's X and Y.
    run.origin[0] = CMDSTA.symbol_origin[0], run.origin[1] = CMDSTA.symbol_origin[1];
    run.origin[2] = CMDSTA.work_depth;
    return after_origin();
  }
  float in[2] = {CMDSTA.last_text_coords[0], CMDSTA.last_text_coords[1]};
  // Starting from the previous coordinates means that a value the form does not write keeps its
  // old setting.
  float out[2] = {in[0], in[1]};
  key_in_numbered_form(37, FORM_MODE_EDIT, nullptr, in, nullptr, out);
  if (CMDSTA.key_status == 0) return KIND;
  if (CMDSTA.key_status > 0) return 0;
  // Only an accepted form gets this far, so backing out leaves the remembered coordinates alone.
  // They are the starting values the next time the form is shown.
  CMDSTA.last_text_coords[0] = out[0], CMDSTA.last_text_coords[1] = out[1];
  run.origin[0] = out[0], run.origin[1] = out[1], run.origin[2] = CMDSTA.work_depth;
  return after_origin();
}

std::int32_t point_picked() {
  // A pick that does not count is either back, which asks for the origin mode again, or done,
  // which ends the command.
  if (!pick_counts()) return CMDSTA.key_status == 0 ? KIND : 0;
  run.picked_symbol = CMDSTA.reply;
  CONWRK.layout_mode = run.picked_symbol;
  gm03u(run.picked_symbol, run.origin);
  return after_origin();
}

std::int32_t symbol_picked() {
  if (!pick_counts()) return CMDSTA.key_status == 0 ? KIND : 0;
  run.picked_symbol = CMDSTA.reply;
  CONWRK.layout_mode = run.picked_symbol;
  eu04(run.picked_symbol);
  const std::vector<float> r = resident_real_data();
  // The four real words are read below, so another entity type or a shorter record goes back to
  // the origin menu.
  if (ENTHDR.entity_type != TYPE_TOLERANCE_FRAME || r.size() < 4) return KIND;
  // The new symbol is offset by twice the third real word of the picked one, keeping its x and
  // depth. With y at 10 and that word at 0.25, above gives 10.5 and below gives 9.5.
  const float step = 2.0f * r[2];
  run.origin[0] = r[0];
  run.origin[1] = r[1] + (CONWRK.gdt_origin_mode == ORIGIN_ABOVE ? step : -step);
  run.origin[2] = r[3];
  return after_origin();
}

// Back from the symbol's first question: the origin is asked again.
std::int32_t back_to_origin() {
  const std::int32_t mode = CONWRK.gdt_origin_mode;
  // Modes 3 to 5 took the origin from a picked entity. It may have been deleted since, so it is
  // checked before it is touched.
  if (mode >= 3 && run.picked_symbol > 0 && is_live_entity(run.picked_symbol)) eg07(run.picked_symbol, 0);
  if (mode < 1 || mode > 5) return START;
  // For modes 3 to 5 this starts a new pick and does not return; modes 1 and 2 give back a step
  // number.
  return origin_step(mode);
}

// ---- The frame steps ----

std::int32_t characteristic() {
  static Prompt36 title("Geometric Characteristic");
  static OptionList<400> options(13,
                                 "Straightness*Flatness*Circularity*Cylindricity*Profile To A Line*"
                                 "Profile To A Surface*Angularity*Perpendicularity*Parallelism*Position*"
                                 "Concentricity*Circular Runout*Total Runout*");
  load_menu_file(16, 16, 3, 0, title, options);
  const std::int32_t a = menu_answer(title, options, 13);
  if (a == 0) return back_to_origin();
  if (a < 0) return 0;
  // Stored as the menu number 1 to 13, unlike the conditions, which are stored less one.
  frame.characteristic = a;
  return DIAMETER;
}

std::int32_t diameter() {
  static Prompt36 question("Add Diameter Symbol?");
  ig04(question);
  if (CMDSTA.key_status == 0) return CHARACTERISTIC;
  if (CMDSTA.key_status > 0) return 0;
  // This has to be answered before the tolerance is keyed, because the sign uses up one character
  // of the tolerance field.
  frame.diameter = CMDSTA.reply == 1;
  return TOLERANCE;
}

std::int32_t tolerance() {
  std::string t;
  const std::int32_t a = ask_text("Key In Tolerance", TOLERANCE_FIELD - (frame.diameter ? 1 : 0), t);
  // Back skips the diameter question and goes to the characteristic, after which the diameter is
  // asked again.
  if (a == 0) return CHARACTERISTIC;
  // An empty tolerance ends the command, whereas an empty datum merely ends the datum list.
  if (a < 0 || t.empty()) return 0;
  frame.tolerance = t;
  return TOLERANCE_CONDITION;
}

std::int32_t tolerance_condition() {
  const std::int32_t a = ask_condition();
  if (a == 0) return TOLERANCE;  // the diameter sign stays
  if (a < 0) return 0;
  frame.condition = a - 1;
  return PRIMARY;
}

// Datum i (0-2) of the frame; an empty answer ends the list.
std::int32_t frame_datum(std::size_t i) {
  static constexpr std::string_view prompts[3] = {"Key In Primary Datum Reference", "Key In Secondary Datum Reference",
                                                  "Key In Tertiary Datum Reference"};
  // The frame keeps its settings from one symbol to the next, so this datum and all later ones are
  // emptied before asking. If A, B and C remain from the last frame and the secondary is answered
  // empty, only A is left.
  for (std::size_t k = i; k < 3; ++k) frame.datums[k].clear(), frame.datum_conditions[k] = 0;
  std::string letters;
  const std::int32_t a = ask_text(prompts[i], DATUM_FIELD, letters);
  // For the secondary datum (i = 1) this is 13, so back gives 12, the primary's condition, and
  // going on gives 14, its own condition. For the primary, back gives 10, the tolerance condition.
  const std::int32_t here = PRIMARY + 2 * static_cast<std::int32_t>(i);
  if (a == 0) return here - 1;
  if (a < 0) return 0;
  if (letters.empty()) {
    // The list ended at this question, so back from the leader menu must return here and not to a
    // condition that was never asked.
    run.back_from_leader = here;
    return LEADER;
  }
  frame.datums[i] = letters;
  return here + 1;
}

std::int32_t frame_datum_condition(std::size_t i) {
  const std::int32_t a = ask_condition();
  const std::int32_t here = PRIMARY_CONDITION + 2 * static_cast<std::int32_t>(i);
  if (a == 0) return here - 1;
  if (a < 0) return 0;
  frame.datum_conditions[i] = a - 1;
  // If a later datum is answered empty, frame_datum overwrites this with its own step; otherwise
  // the last condition answered stands.
  run.back_from_leader = here;
  return i == 2 ? LEADER : here + 1;
}

// ---- Leaders and extension lines ----

// The leader's arrow point on target `id` for a leader from `a` towards `b`.
void arrow_point(std::int32_t id, const float a[2], const float b[2]) {
  eu02(id);
  const std::int32_t type = ENTHDR.entity_type;
  // The aimed-at position is the fallback, kept when no case below finds a better point.
  float p[2] = {b[0], b[1]};
  if (type == TYPE_POINT) {
    float q[3];
    gm03u(id, q);
    p[0] = q[0], p[1] = q[1];
  } else if (type == TYPE_LINE) {
    float line[4];
    gm05aa(id, line);
    const float segs[8] = {a[0], a[1], b[0], b[1], line[0], line[1], line[2], line[3]};
    std::int32_t code = 0;
    float q[2], t1 = 0, t2 = 0;
    gm02l(segs, q, code, t1, t2);
    // Codes 3 and 4 accept the intersection of the leader with the line. Any other non-zero code
    // takes the line's midpoint, so a line from (0,0) to (4,2) gives (2,1), and code 0 keeps the
    // aimed-at position.
    if (code == 3 || code == 4) {
      p[0] = q[0], p[1] = q[1];
    } else if (code != 0) {
      p[0] = (line[0] + line[2]) / 2.0f, p[1] = (line[1] + line[3]) / 2.0f;
    }
  } else {
    // Other curves, taken into the work view: the chord search.
    eu04(id);
    const std::vector<float> r = resident_real_data();
    float m[12];
    gm14(ENTHDR.view, VIEWST.work_view, m);
    // Each trial point is evaluated on the curve and then carried from the entity's view into the
    // work view, because `a` and `b` are work-view positions and distances must be compared in one
    // system.
    const CurvePoint point_at = [&](float t) {
      float q[6] = {};
      evcur(1, id, t, q);
      float w[3];
      gm15(q, m, w);
      return std::array<float, 2>{w[0], w[1]};
    };
    // The first two real words are passed as the ends of the parameter range to search, so a
    // shorter record keeps the fallback point.
    if (r.size() >= 2) {
      const CurveAim aim = aim_at_curve(point_at, r[0], r[1], a, b, 0.002f * CMDSTA.units_scale);
      p[0] = aim.p[0], p[1] = aim.p[1];
    }
  }
  run.tip[0] = p[0], run.tip[1] = p[1];
  const std::int32_t request[2] = {1, id};
  std::int32_t flag = 0;
  float t = 0;
  // The found position is turned back into a curve parameter for storing with the arrow. A point
  // has none, so its parameter stays 0.
  if (type != TYPE_POINT) evcxt(request, p, t, flag);
  run.tip_param = t;
}

// DATUM here is a signal, not a jump: datum_steps recognises it and asks for the letters again.
std::int32_t leader_menu_back() { return is_frame() ? run.back_from_leader : DATUM; }

// Returns -2 to store at once, -1 when a pick must follow, 0 to end, or a positive step for back.
// Both the command loop and datum_steps depend on these values.
std::int32_t leader() {
  // Cleared so that a symbol stored without a leader does not carry the target of an earlier
  // attempt.
  run.target = 0;
  // A symbol placed above or below another gets no leader question and is stored straight away.
  if (stacked()) {
    run.leader = 0;
    return -2;  // store
  }
  static Prompt36 frame_title("Leaders or Extension Lines");
  static OptionList<200> frame_options(5,
                                       "None*Leader From Start*Leader From End*Extension Line To Geometry*"
                                       "Extension Line To Dimension*");
  static Prompt36 datum_title("Extension Lines");
  static OptionList<200> datum_options(5,
                                       "None*Leader From Start*Leader From End*Extension Line to Geometry*"
                                       "Extension Line to Dimension*");
  std::int32_t a = 0;
  if (run.dialog_on) {
    // The clamp maps a missing choice of 0 to 1, no leader. As the answer comes from the dialog
    // again each time, returning to this step from a pick starts the same kind of pick once more.
    a = std::clamp(run.dialog.leader, 1, 5);
  } else {
    a = symbol_menu(2, frame_title, frame_options, datum_title, datum_options, 5);
  }
  if (a == 0) return leader_menu_back();
  if (a < 0) return 0;
  run.leader = a;
  return a == NO_LEADER ? -2 : -1;
}

// Starts the pick the leader kind asks for.
[[noreturn]] void pick_for_leader() {
  // A frame enters the command again at a step of its own for each pick. A datum reference always
  // enters at DATUM, so its datum_step must be written before start_pick, which does not return.
  const bool frame_steps = is_frame();
  switch (run.leader) {
    case FROM_START:
    case FROM_END:
      show_command_title("Position Leader Arrow");
      if (!frame_steps) CONWRK.datum_step = D_LEADER_PICKED;
      start_pick(frame_steps ? LEADER_PICKED : DATUM, 0, LEADER_TARGETS);
    case TO_GEOMETRY:
      show_command_title("Choose Entity Endpoint");
      if (!frame_steps) CONWRK.datum_step = D_ENDPOINT_PICKED;
      start_pick(frame_steps ? ENDPOINT_PICKED : DATUM, 0, LEADER_TARGETS);
    default:
      show_command_title("Choose Reference Dimension");
      if (!frame_steps) CONWRK.datum_step = D_DIMENSION_PICKED;
      start_pick(frame_steps ? DIMENSION_PICKED : DATUM, 2, 1);  // entity type 32
  }
}

// After the leader pick: 1 go on to the arrow, 0 back, -1 done.
std::int32_t leader_picked() {
  if (!pick_counts()) return CMDSTA.key_status == 0 ? 0 : -1;
  run.target = CMDSTA.reply;
  pick_position(run.pick);
  // Cleared for every new target, because arc_centre sets it only for arcs and an earlier yes
  // would otherwise bend the aim at a line or point.
  CONWRK.gdt_arc_centre = 0;
  return 1;
}

// The arc-centre question of a leader aimed at an arc: 1 answered, 0 back,
// -1 done.
std::int32_t arc_centre() {
  eu02(run.target);
  // Other entity types count as answered without a question, so callers can call this for any
  // target.
  if (ENTHDR.entity_type != TYPE_ARC) return 1;
  if (run.dialog_on) {
    CONWRK.gdt_arc_centre = run.dialog.arc_centre ? 1 : 0;
    return 1;
  }
  static Prompt36 question("Leader Arrow To Arc Center?");
  ig04(question);
  if (CMDSTA.key_status == 0) return 0;
  if (CMDSTA.key_status > 0) return -1;
  CONWRK.gdt_arc_centre = CMDSTA.reply == 1 ? 1 : 0;
  return 1;
}

void aim_leader() {
  // Built only to learn the symbol's width and height, which fix the point where the leader leaves
  // it.
  SymbolRecord r = current_record();
  const float w = symbol_width(r), h = r.reals[2];
  const Point2 a = tolerance_attachment_point(run.leader == FROM_START ? 1 : 2, run.origin[0], run.origin[1], w, h);
  float b[2] = {run.pick[0], run.pick[1]};
  if (CONWRK.gdt_arc_centre == 1) {
    // The centre is wanted in work-view coordinates, so the current view is switched for this one
    // call and put back straight after.
    const std::int32_t saved = VIEWST.current_view;
    VIEWST.current_view = VIEWST.work_view;
    float c[3] = {b[0], b[1], 0};
    gm29(run.target, c);
    VIEWST.current_view = saved;
    // The centre replaces the picked position only as the point aimed at; where the arrow ends is
    // still worked out by arrow_point.
    b[0] = c[0], b[1] = c[1];
  }
  const float from[2] = {a[0], a[1]};
  arrow_point(run.target, from, b);
}

// After the endpoint pick: the target point is a point itself or the curve's
// end nearer the pick. 1 go on, 0 back, -1 done.
std::int32_t endpoint_picked() {
  if (!pick_counts()) return CMDSTA.key_status == 0 ? 0 : -1;
  run.target = CMDSTA.reply;
  if (work_plane_seen_edge_on()) refuse_position(START);
  pick_position(run.pick);
  eu02(run.target);
  if (ENTHDR.entity_type == TYPE_POINT) {
    float q[3];
    gm03u(run.target, q);
    run.tip[0] = q[0], run.tip[1] = q[1];
    run.tip_param = 0;
  } else {
    float ends[6];
    gm05ca(run.target, ends);
    // The two ends arrive as three coordinates each and are repacked as flat pairs for the
    // nearest-point search, whose result counts from 1. With ends (0,0) and (10,0) and a pick at
    // (8,1), the second is nearer: the tip is (10,0) and the parameter 1.
    const float pts[4] = {ends[0], ends[1], ends[3], ends[4]};
    float p[2] = {run.pick[0], run.pick[1]};
    std::int32_t which = 1;
    gm07a(p, pts, 2, which);
    const bool second = which == 2;
    run.tip[0] = second ? ends[3] : ends[0], run.tip[1] = second ? ends[4] : ends[1];
    run.tip_param = second ? 1.0f : 0.0f;
  }
  return 1;
}

// The connection menu and the slide onto the target: 1 answered, 0 back, -1
// done.
std::int32_t connection() {
  static Prompt36 frame_title("Connection Location");
  static OptionList<200> frame_options(6,
                                       "Middle Of Left Side*Middle Of Right Side*Lower Left*Lower Right*"
                                       "Upper Right*Upper Left*");
  static Prompt36 datum_title("Connection Location");
  static OptionList<200> datum_options(6,
                                       "Middle of Left Side*Middle of Right Side*Lower Left*Lower Right*"
                                       "Upper Right*Upper Left*");
  std::int32_t a = 0;
  // A dialog choice outside 1 to 6 falls back to asking the menu.
  if (run.dialog_on && run.dialog.connection >= 1 && run.dialog.connection <= 6) {
    a = run.dialog.connection;
  } else {
    a = symbol_menu(5, frame_title, frame_options, datum_title, datum_options, 6);
  }
  if (a <= 0) return a;
  run.connection = a;
  return 1;
}

// After the reference dimension's pick: 1 go on, 0 back, -1 done.
std::int32_t dimension_picked() {
  if (!pick_counts()) return CMDSTA.key_status == 0 ? 0 : -1;
  eu02(CMDSTA.reply);
  // Callers must test for 2 before they test for a positive answer, or the rejected pick would
  // count as accepted. The target is left unchanged in this case.
  if (ENTHDR.entity_type != TYPE_LINEAR_DIMENSION) return 2;  // not a dimension: pick again
  run.target = CMDSTA.reply;
  return 1;
}

// "Indicate Which Arrow": 1 chosen, 0 back, -1 done.
std::int32_t which_arrow() {
  float p[3];
  SYSMOD.position_wait = 1;
  const PositionAnswer a = indicate_position_as("Indicate Which Arrow", p, true);
  SYSMOD.position_wait = 0;
  if (a == PositionAnswer::BACK) {
    if (is_live_entity(run.target)) eg07(run.target, 0);
    return 0;
  }
  if (a == PositionAnswer::DONE) return -1;
  std::int32_t which = 0;
  // `p` goes in as the indicated position and comes back as the exact arrow end, so the extension
  // line meets the arrow and not the spot the user pointed at.
  pick_dimension_arrow_end(run.target, p, which);
  run.tip[0] = p[0], run.tip[1] = p[1];
  run.tip_param = static_cast<float>(which);
  return 1;
}

// ---- Store and placement ----

[[noreturn]] void store() {
  SymbolRecord r = current_record();
  const bool extension = run.leader == TO_GEOMETRY || run.leader == TO_DIMENSION;
  // The leader kind is packed into the record's second integer word together with what the record
  // builder put there, and slide_to_target may change that word again.
  std::int32_t word = with_leader(r.ints[1], run.leader);
  if (extension) {
    // For an extension line the symbol gives way to the target: its origin is moved so that the
    // chosen connection point suits the tip. The indicated origin is therefore not the one stored.
    const Slide s = slide_to_target(word, run.connection, r.reals[0], r.reals[1], symbol_width(r), r.reals[2], run.tip);
    word = s.word;
    r.reals[0] = s.x, r.reals[1] = s.y;
  }
  r.ints[1] = word;
  r.ints[0] = run.target;
  // The two record kinds keep the tip and its parameter at different places: words 9, 10 and 16
  // for a frame, 5, 6 and 12 for a datum reference.
  const std::size_t tip = is_frame() ? 9 : 5, param = is_frame() ? 16 : 12;
  // Both "no leader" values are excluded, the menu's 1 and the 0 of a stacked symbol, so their tip
  // words stay as the record builder left them.
  if (run.leader != NO_LEADER && run.leader != 0) {
    r.reals[tip] = run.tip[0], r.reals[tip + 1] = run.tip[1];
    r.reals[param] = run.tip_param;
  }
  CONWRK.gdt_target = run.target;
  const std::int32_t saved = VIEWST.current_view;
  // The record's coordinates are in the work view, so the entity is created with that view as the
  // current one; the user's view is put back afterwards.
  VIEWST.current_view = VIEWST.work_view;
  std::int32_t id = 0, status = 0;
  eu11(TYPE_TOLERANCE_FRAME, is_frame() ? GDT_FEATURE_CONTROL_FRAME : GDT_DATUM_REFERENCE,
       static_cast<std::int32_t>(r.ints.size()), r.ints.data(), static_cast<std::int32_t>(r.reals.size()),
       r.reals.data(), id, status);
  VIEWST.current_view = saved;
  ENTHDR.adcom_last_entity = id;
  // The step has to be set before eg08, which does not return here: the command is entered again
  // at PLACED once the entity has been drawn.
  CMDSTA.step = PLACED;
  CONWRK.datum_step = D_LETTERS;
  eg01();
  eg08(id);
}

std::int32_t placed() {
  // This sets CONWRK.layout_entity, which the MOVE and LAY_OUT steps rely on.
  take_stored_for_layout();
  return MOVE;
}

std::int32_t move() {
  const std::int32_t id = CONWRK.layout_entity;
  // Each indicated position enters at LAY_OUT, which lays the symbol out and waits at MOVE again,
  // so it can be moved repeatedly. The call returns only when there is nothing to move or the user
  // backs out, and then a new symbol is started. Real word 3 is the depth.
  if (id > 0 && is_live_entity(id)) offer_text_move(id, 3, LAY_OUT);
  return START;
}

// ---- The datum steps ----

// The datum step after answer `a` of a step that goes on to `next`: the
// leader question again for 0, `next` above it. False when the answer ends
// the command (below 0).
bool datum_step_after(std::int32_t a, std::int32_t next) {
  if (a < 0) return false;
  CONWRK.datum_step = a == 0 ? D_LEADER : next;
  return true;
}

// One pass of the datum reference's steps; the value is the worker's next
// step, -2 to store.
std::int32_t datum_steps() {
  // Runs on until a question needs a pick, which leaves the command, or until there is a result
  // for the command loop. `continue` goes to the step just written to datum_step.
  for (;;) {
    switch (CONWRK.datum_step) {
      case D_LEADER: {
        const std::int32_t a = leader();
        if (a == DATUM) {
          CONWRK.datum_step = D_LETTERS;
          continue;
        }
        if (a == 0 || a == -2) return a;
        // Only -1 is left at this point, the request for a pick. The call does not return, so
        // nothing falls into the next case.
        pick_for_leader();
      }
      case D_LEADER_PICKED:
      case D_ARC_CENTRE: {
        // Entering at D_ARC_CENTRE skips the pick's answer and asks only about the centre, using
        // the target already kept.
        const std::int32_t a = CONWRK.datum_step == D_LEADER_PICKED ? leader_picked() : 1;
        if (a == 0) {
          CONWRK.datum_step = D_LEADER;
          continue;
        }
        if (a < 0) return 0;
        const std::int32_t c = arc_centre();
        if (c == 0) {
          CONWRK.datum_step = D_LEADER;
          continue;
        }
        if (c < 0) return 0;
        aim_leader();
        return -2;
      }
      case D_ENDPOINT_PICKED:
        if (!datum_step_after(endpoint_picked(), D_CONNECTION)) return 0;
        continue;
      case D_CONNECTION: {
        const std::int32_t a = connection();
        if (a > 0) return -2;
        if (a < 0) return 0;
        // Back from the connection menu undoes the step before it: the arrow choice for a
        // dimension, or the endpoint pick for other geometry.
        if (run.leader == TO_DIMENSION) {
          CONWRK.datum_step = D_WHICH_ARROW;
          continue;
        }
        if (is_live_entity(run.target)) eg07(run.target, 0);
        pick_for_leader();
      }
      case D_DIMENSION_PICKED: {
        const std::int32_t a = dimension_picked();
        // Tested first, because datum_step_after would take the 2 as a reason to go on.
        if (a == 2) pick_for_leader();
        if (!datum_step_after(a, D_WHICH_ARROW)) return 0;
        continue;
      }
      case D_WHICH_ARROW: {
        const std::int32_t a = which_arrow();
        if (a == 0) pick_for_leader();
        if (a < 0) return 0;
        CONWRK.datum_step = D_CONNECTION;
        continue;
      }
      default: {
        std::string letters;
        const std::int32_t a = ask_text("Key In Datum Reference", DATUM_FIELD, letters);
        // A datum reference needs letters, so an empty answer is handled like back and the origin
        // is asked again.
        if (a == 0 || (a > 0 && letters.empty())) return back_to_origin();
        if (a < 0) return 0;
        run.letters = letters;
        CONWRK.datum_step = D_LEADER;
        continue;
      }
    }
  }
}

}  // namespace

// ---- The command ----

void pick_dimension_arrow_end(std::int32_t dimension, float point[2], std::int32_t& which) {
  eu04(dimension);
  const std::vector<std::int32_t> ints = resident_int_data();
  const std::vector<float> r = resident_real_data();
  const ArrowEnds e = dimension_arrow_ends(ints.empty() ? 0 : ints[0], r);
  // `which` is the index 0 or 1 of the end nearer to `point`, and `point` is then overwritten with
  // that end. With ends (0,0) and (5,0), a point at (4,1) gives index 1 and comes back as (5,0).
  which = nearer_end(e, point);
  point[0] = e.ends[which][0];
  point[1] = e.ends[which][1];
}

void run_geometric_tolerance_cmd() {
  // CMDSTA.step carries the position from one entry to the next: a pick or a redraw has set it to
  // the step that handles its result.
  std::int32_t step = CMDSTA.step;
  for (;;) {
    // Written on every pass, so the shared word agrees with the step being run even when the loop
    // has moved on without leaving.
    CMDSTA.step = step;
    std::int32_t next = 0;
    switch (step) {
      case KIND: next = kind(); break;
      case CROSSHAIR: next = crosshair(); break;
      case KEYED_ORIGIN: next = keyed_origin(); break;
      case POINT_PICKED: next = point_picked(); break;
      case SYMBOL_PICKED: next = symbol_picked(); break;
      case DATUM: next = datum_steps(); break;
      case CHARACTERISTIC: next = characteristic(); break;
      case DIAMETER: next = diameter(); break;
      case TOLERANCE: next = tolerance(); break;
      case TOLERANCE_CONDITION: next = tolerance_condition(); break;
      case PRIMARY: next = frame_datum(0); break;
      case SECONDARY: next = frame_datum(1); break;
      case TERTIARY: next = frame_datum(2); break;
      case PRIMARY_CONDITION: next = frame_datum_condition(0); break;
      case SECONDARY_CONDITION: next = frame_datum_condition(1); break;
      case TERTIARY_CONDITION: next = frame_datum_condition(2); break;
      case LEADER: {
        next = leader();
        // The pick is started here and not in leader(), because datum_steps shares that function
        // and tests its result first.
        if (next == -1) pick_for_leader();
        break;
      }
      case LEADER_PICKED:
      case ARC_CENTRE_STEP: {
        const std::int32_t a = step == LEADER_PICKED ? leader_picked() : 1;
        // A pick answered back or done skips the centre question, and its 0 or -1 is passed on as
        // the result. The line after the aiming turns it into a step: 0 becomes LEADER and -1 ends
        // the command.
        const std::int32_t c = a > 0 ? arc_centre() : a;
        if (c > 0) aim_leader();
        next = c > 0 ? -2 : c == 0 ? LEADER : 0;
        break;
      }
      case ENDPOINT_PICKED: {
        const std::int32_t a = endpoint_picked();
        next = a > 0 ? CONNECTION : a == 0 ? LEADER : 0;
        break;
      }
      case CONNECTION: {
        const std::int32_t a = connection();
        // For an endpoint target back means picking again, which leaves the command here. Only a
        // dimension reaches the line below with 0, and it returns to the arrow question.
        if (a == 0 && run.leader != TO_DIMENSION) {
          if (is_live_entity(run.target)) eg07(run.target, 0);
          pick_for_leader();
        }
        next = a > 0 ? -2 : a == 0 ? WHICH_ARROW : 0;
        break;
      }
      case DIMENSION_PICKED: {
        const std::int32_t a = dimension_picked();
        if (a == 2) pick_for_leader();
        next = a > 0 ? WHICH_ARROW : a == 0 ? LEADER : 0;
        break;
      }
      case WHICH_ARROW: {
        const std::int32_t a = which_arrow();
        if (a == 0) pick_for_leader();
        next = a > 0 ? CONNECTION : 0;
        break;
      }
      case PLACED: next = placed(); break;
      case MOVE: next = move(); break;
      // Does not return: the entity is laid out again and the command is entered at MOVE, so there
      // is no fall into the default.
      case LAY_OUT: lay_out_moved_text(CONWRK.layout_entity, LAYOUT_TOLERANCE_FRAME, MOVE);
      default: next = start(); break;
    }
    // Must come before the test for 0 or less, which would otherwise end the command with the
    // symbol unstored. store() does not return.
    if (next == -2) store();
    if (next <= 0) {
      end_command();
      return;
    }
    step = next;
  }
}
