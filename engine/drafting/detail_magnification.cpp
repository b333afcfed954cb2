// "Detail Magnification" (link 105): a step machine on CMDSTA.step that
// defines the detail circle (an existing arc or one drawn by position), the
// magnified circle (existing, centre and edge, or centre and
// magnification), the joining line and the review, then hands the circles to
// the link in CMDSTA.next_link (the cut by a circle, link 106).
//
// Sections: the joining line; the command's state; circles; the steps.
#include "engine/drafting/detail_magnification.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/construct/current_view_as.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/command_prompts.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/annotation_dialogs.h"

// ---- The joining line ---------------------------------------------------------------------------

std::optional<std::array<float, 6>> detail_joining_line(const float (&detail_centre)[3], float detail_radius,
                                                        const float (&magnified_centre)[3], float magnified_radius) {
  double d[3];
  double length = 0.0;
  for (int k = 0; k < 3; ++k) {
    d[k] = static_cast<double>(magnified_centre[k]) - detail_centre[k];
    length += d[k] * d[k];
  }
  length = std::sqrt(length);
  if (!(length > 0.0) || !std::isfinite(length)) return std::nullopt;
  std::array<float, 6> line{};
  for (int k = 0; k < 3; ++k) {
    const double u = d[k] / length;
    line[static_cast<std::size_t>(k)] = static_cast<float>(detail_centre[k] + detail_radius * u);
    line[static_cast<std::size_t>(k + 3)] = static_cast<float>(magnified_centre[k] - magnified_radius * u);
  }
  return line;
}

namespace {

// ---- The command's state ------------------------------------------------------------------------

enum Step : std::int32_t {
  START = 1,
  EXISTING_QUESTION = 2,
  AREA_MENU = 3,
  BORDER_QUESTION = 4,
  CENTRE = 5,
  EDGE = 6,
  MAGNIFICATION = 7,
  MAGNIFIED_DRAWN = 8,
  DETAIL_DRAWN = 9,
  MAGNIFIED_PICKED = 10,
  LINE_STORED = 11,
  REVIEW = 12,
  ACCEPTED = 13,
  DETAIL_PICKED = 14,
  HANDED_OVER = 15,
  ERASING = 16,
  EDGE_ON_REPORTED = 19,
  CIRCLE_COMPLETE = 20,  // within one entry only: the circle by position is known
};

enum AreaMode : std::int32_t { AREA_EXISTING = 1, AREA_CENTRE_EDGE = 2, AREA_CENTRE_MAGNIFICATION = 3 };

// What comes after the drawn circles or the line are erased.
enum class AfterErase { AREA_MENU, RESTART, END };

constexpr std::int32_t ARC_TYPES = 8;  // type mask word of types 0-15: arcs
constexpr std::int32_t DRAWN_LINE_FONT = 2;
constexpr std::int32_t NON_POSITIVE_VALUE = 24;
constexpr std::int32_t MAGNIFICATION_FORM = 89;

// The real parameter words of the command, counted from 1 as they are named.
float& word(std::size_t n) { return CONREAL.real_params[n - 1]; }
constexpr std::size_t WORKING = 3;  // 3-5 centre, 6 radius
constexpr std::size_t MAGNIFICATION_WORD = 9;
constexpr std::size_t DETAIL = 12;  // 12-14 centre, 15 radius
constexpr std::size_t MAGNIFIED = 16;  // 16-18 centre, 19 radius

struct DetailWork {
  std::int32_t circles = 0;  // 0 before the detail circle exists
  std::int32_t mode = AREA_CENTRE_EDGE;
  std::int32_t border = 0;  // 1 yes, 2 no, 0 not asked
  std::int32_t dialog = 0;  // the dialog's result, 0 in text mode
  std::int32_t detail_id = 0, magnified_id = 0, line_id = 0;
  bool detail_drawn = false, magnified_drawn = false;
  std::int32_t line_font = 0;  // in force at the start
  std::vector<std::int32_t> erase_queue;
  AfterErase after_erase = AfterErase::RESTART;
  std::int32_t erasing = 0;  // the entity being erased, deleted when the command is entered again
};
DetailWork work;

void put_line_font_back() { CMDSTA.line_font = work.line_font; }

void end_command() {
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = START;
  eg01();
  eg02(1);
  put_line_font_back();
}

// ---- Circles ------------------------------------------------------------------------------------

// Stores the working circle (words 3-6) as a full circle in the work view,
// drawn with line font 2 and without area fill; eg08 enters the command
// again at `step`.
[[noreturn]] void store_drawn_circle(std::int32_t step) {
  const float reals[6] = {0.0f,
                          static_cast<float>(2.0 * std::numbers::pi),
                          word(WORKING),
                          word(WORKING + 1),
                          word(WORKING + 2),
                          word(WORKING + 3)};
  const std::int32_t fill = SYSMOD.area_fill;
  SYSMOD.area_fill = 0;
  CMDSTA.line_font = DRAWN_LINE_FONT;
  std::int32_t id = 0, status = 0;
  {
    const CurrentViewAs in_work_view(VIEWST.work_view);
    eu11(TYPE_ARC, 1, 0, nullptr, 6, reals, id, status);
  }
  SYSMOD.area_fill = fill;
  put_line_font_back();
  CMDSTA.step = step;
  eg08(id);
}

// Erases and deletes the queued drawn entities one at a time (each erased
// through eg08, which enters step ERASING again), then goes on as `after`.
[[noreturn]] void erase_queued();

[[noreturn]] void erase_then(std::vector<std::int32_t> drawn, AfterErase after) {
  work.erase_queue = std::move(drawn);
  work.after_erase = after;
  erase_queued();
}

std::vector<std::int32_t> magnified_and_line() {
  std::vector<std::int32_t> drawn;
  if (work.magnified_id > 0) {
    if (work.magnified_drawn) {
      drawn.push_back(work.magnified_id);
    } else {
      eg07(work.magnified_id, 0);
    }
  }
  if (work.line_id > 0) drawn.push_back(work.line_id);
  work.magnified_id = work.line_id = 0;
  return drawn;
}

// The detail circle taken away (an existing one only out of the selection);
// the command starts again, or ends after a done answer.
[[noreturn]] void remove_detail_circle(bool done) {
  std::vector<std::int32_t> drawn = magnified_and_line();
  if (work.detail_id > 0) {
    if (work.detail_drawn) {
      drawn.push_back(work.detail_id);
    } else {
      eg07(work.detail_id, 0);
    }
  }
  work.detail_id = 0;
  work.circles = 0;
  erase_then(std::move(drawn), done ? AfterErase::END : AfterErase::RESTART);
}

[[noreturn]] void pick_existing_circle(std::int32_t step) {
  std::fill(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), 0);
  CMDSTA.type_mask[0] = ARC_TYPES;
  CMDSTA.step = step;
  SYSMOD.position_wait = 1;
  ig10(1, 1, 1, 1);
}

// The joining line stored in the work view with line font 2, the selection
// emptied and the line drawn; the command goes on at LINE_STORED. Concentric circles have no joining line:
// the review follows at once.
std::int32_t store_joining_line() {
  const float a[3] = {word(DETAIL), word(DETAIL + 1), word(DETAIL + 2)};
  const float b[3] = {word(MAGNIFIED), word(MAGNIFIED + 1), word(MAGNIFIED + 2)};
  const auto line = detail_joining_line(a, word(DETAIL + 3), b, word(MAGNIFIED + 3));
  if (!line) {
    work.line_id = 0;
    return REVIEW;
  }
  float reals[8] = {0.0f, 1.0f};
  map15(line->data(), reals + 2);
  map15(line->data() + 3, reals + 5);
  CMDSTA.line_font = DRAWN_LINE_FONT;
  std::int32_t id = 0, status = 0;
  eu11(TYPE_LINE, 1, 0, nullptr, 8, reals, id, status);
  put_line_font_back();
  // As every stored entity does, the line lets the selection go: the
  // circles' marks come off before anything is drawn over them (a "No" at
  // the review selects the detail circle again).
  eg01();
  CMDSTA.step = LINE_STORED;
  eg08(id);
}

void erase_queued() {
  if (work.erase_queue.empty()) {
    switch (work.after_erase) {
      case AfterErase::AREA_MENU:
        if (work.detail_id > 0) eg07(work.detail_id, 1);
        CMDSTA.step = AREA_MENU;
        transfer_to_link(LINK_DETAIL_MAGNIFICATION);
      case AfterErase::RESTART: CMDSTA.step = EXISTING_QUESTION; transfer_to_link(LINK_DETAIL_MAGNIFICATION);
      case AfterErase::END: end_command(); transfer_to_link(LINK_OPERATIONS_MENU);
    }
  }
  const std::int32_t id = work.erase_queue.back();
  work.erase_queue.pop_back();
  eg07(id, 0);
  work.erasing = id;
  erase_image_then(id, ERASING);
}

// ---- The steps ----------------------------------------------------------------------------------

std::int32_t start() {
  eg02(0);
  work = DetailWork{};
  work.line_font = CMDSTA.line_font;
  return EXISTING_QUESTION;
}

std::int32_t existing_question() {
  work.circles = 0;
  work.border = 0;
  work.detail_id = work.magnified_id = work.line_id = 0;
  bool existing = true;
  if (ICNTL.dialog_mode == 1) {
    work.dialog = run_detail_magnification_dialog();
    if (work.dialog == 0) return 0;
    existing = (work.dialog & 1) == 0;
  } else {
    Prompt36 question("Existing Circle?");
    ig04(question);
    if (CMDSTA.key_status == 0) return 0;
    existing = !(CMDSTA.key_status < 0 && CMDSTA.reply == 2);
  }
  if (existing) pick_existing_circle(DETAIL_PICKED);
  return CENTRE;
}

// The detail or the magnified circle `id` is known (`drawn` by the command,
// or an existing arc): the magnified area is asked next, or the joining
// line follows.
std::int32_t circle_in_place(std::int32_t id, bool detail, bool drawn) {
  if (detail) {
    work.detail_id = id;
    work.detail_drawn = drawn;
    work.circles = 1;
    put_line_font_back();
    return AREA_MENU;
  }
  work.magnified_id = id;
  work.magnified_drawn = drawn;
  return store_joining_line();
}

// Back from the pick of an existing arc (the detail or the magnified circle).
std::int32_t existing_picked(bool detail) {
  if (!pick_counts()) {
    if (detail) return 0;
    remove_detail_circle(true);
  }
  const std::int32_t id = CMDSTA.reply;
  eu04(id);
  if (ENTHDR.entity_type != TYPE_ARC || ENTHDR.real_count < 6) return detail ? EXISTING_QUESTION : AREA_MENU;
  for (std::size_t k = 0; k < 4; ++k) word(MAGNIFIED + k) = entity_real(static_cast<std::int32_t>(2 + k));
  if (detail)
    for (std::size_t k = 0; k < 4; ++k) word(DETAIL + k) = word(MAGNIFIED + k);
  return circle_in_place(id, detail, false);
}

std::int32_t area_menu() {
  if (ICNTL.dialog_mode == 1 && work.dialog != 0) {
    work.mode = std::clamp((work.dialog >> 1) & 3, 1, 3);
  } else {
    static Prompt36 title("Magnified Area");
    static OptionList<120> options(3, "Existing Circle*Center And Edge*Center And Magnification*");
    ask_menu_with_file(16, 4, 0, 0, title, options);
    if (CMDSTA.key_status >= 0 || CMDSTA.reply < 1 || CMDSTA.reply > 3) remove_detail_circle(false);
    work.mode = CMDSTA.reply;
  }
  if (work.mode == AREA_EXISTING) pick_existing_circle(MAGNIFIED_PICKED);
  return BORDER_QUESTION;
}

std::int32_t border_question() {
  if (ICNTL.dialog_mode == 1 && work.dialog != 0) {
    work.border = (work.dialog & 8) == 0 ? 1 : 2;
  } else {
    Prompt36 question("Bordered Desired?");
    ig04(question);
    if (CMDSTA.key_status == 0) return AREA_MENU;
    work.border = CMDSTA.key_status < 0 && CMDSTA.reply == 2 ? 2 : 1;
  }
  return CENTRE;
}

// What a back or done answer at the centre, edge or magnification does.
std::int32_t position_backed_out(bool done) {
  if (done) {
    if (work.circles == 0) return 0;
    remove_detail_circle(true);
  }
  return work.circles == 0 ? EXISTING_QUESTION : AREA_MENU;
}

std::int32_t centre() {
  if (work_plane_seen_edge_on()) refuse_position(EDGE_ON_REPORTED);
  SYSMOD.position_wait = 1;
  float p[3];
  const PositionAnswer a = indicate_position_as("Indicate Center", p);
  SYSMOD.position_wait = 0;
  if (a != PositionAnswer::GIVEN) return position_backed_out(a == PositionAnswer::DONE);
  std::copy(p, p + 3, &word(WORKING));
  std::copy(CMDSTA.cursor_pixel, CMDSTA.cursor_pixel + 2, CONWRK.saved_pixel);
  return work.circles == 1 && work.mode == AREA_CENTRE_MAGNIFICATION ? MAGNIFICATION : EDGE;
}

std::int32_t edge() {
  anchor_echo_at_pixel(CONWRK.saved_pixel);
  SYSMOD.menu_mode = ECHO_RUBBER_CIRCLE;
  float p[3];
  const PositionAnswer a = indicate_position_as("Indicate Edge", p);
  SYSMOD.menu_mode = ECHO_NONE;
  if (a == PositionAnswer::BACK) return CENTRE;
  if (a == PositionAnswer::DONE) return position_backed_out(true);
  const float c[2] = {word(WORKING), word(WORKING + 1)};
  float r = 0.0f;
  gm07(c, p, r);
  if (!(r > 0.0f)) go_to_link_with_option(NON_POSITIVE_VALUE);
  word(WORKING + 3) = r;
  return CIRCLE_COMPLETE;
}

std::int32_t magnification() {
  float m = word(MAGNIFICATION_WORD);
  if (!(ICNTL.dialog_mode == 1 && work.dialog != 0)) {
    const float in[1] = {0.0f};
    float out[1] = {0.0f};
    key_in_numbered_form(MAGNIFICATION_FORM, FORM_MODE_EDIT, nullptr, in, nullptr, out);
    if (CMDSTA.key_status == 0) return AREA_MENU;
    if (CMDSTA.key_status > 0) remove_detail_circle(true);
    m = out[0];
    word(MAGNIFICATION_WORD) = m;
  }
  if (!(m > 0.0f)) go_to_link_with_option(NON_POSITIVE_VALUE);
  word(WORKING + 3) = m * word(DETAIL + 3);
  return CIRCLE_COMPLETE;
}

// The circle by position is complete (words 3-6): the detail circle is
// drawn; the magnified circle is drawn when a border is wanted.
std::int32_t circle_complete() {
  for (std::size_t k = 0; k < 4; ++k) word(MAGNIFIED + k) = word(WORKING + k);
  if (work.circles == 0) {
    for (std::size_t k = 0; k < 4; ++k) word(DETAIL + k) = word(WORKING + k);
    store_drawn_circle(DETAIL_DRAWN);
  }
  if (work.border == 1) store_drawn_circle(MAGNIFIED_DRAWN);
  return ACCEPTED;
}

std::int32_t circle_drawn(bool detail) {
  const std::int32_t id = ENTHDR.adcom_last_entity;
  eg07(id, 1);
  show_selection_look(id);
  return circle_in_place(id, detail, true);
}

std::int32_t review() {
  if (answered_yes_to("Selection OK?")) return ACCEPTED;
  if (CMDSTA.key_status >= 0 && CMDSTA.key_status != 0) remove_detail_circle(true);
  erase_then(magnified_and_line(), AfterErase::AREA_MENU);
}

[[noreturn]] void hand_over() {
  show_message_line("Thinking");
  CMDSTA.step = HANDED_OVER;
  transfer_to_link(CMDSTA.next_link > 0 ? CMDSTA.next_link : LINK_CUT_BY_CIRCLE);
}

}  // namespace

void run_detail_magnification_cmd() {
  ICNTL.help_context = HELP_DETAIL_MAGNIFICATION;
  show_command_title("Detail Magnification");
  std::int32_t step = CMDSTA.step;
  if (step == ERASING && work.erasing > 0) {
    SYSMOD.highlight_mode = 0;
    CMDSTA.list_redraw = 0;
    if (is_live_entity(work.erasing)) eu15(work.erasing);
    work.erasing = 0;
  }
  for (;;) {
    CMDSTA.step = step;
    switch (step) {
      case EXISTING_QUESTION: step = existing_question(); break;
      case AREA_MENU: step = area_menu(); break;
      case BORDER_QUESTION: step = border_question(); break;
      case CENTRE: step = centre(); break;
      case EDGE: step = edge(); break;
      case MAGNIFICATION: step = magnification(); break;
      case CIRCLE_COMPLETE: step = circle_complete(); break;
      case MAGNIFIED_DRAWN: step = circle_drawn(false); break;
      case DETAIL_DRAWN: step = circle_drawn(true); break;
      case DETAIL_PICKED: step = existing_picked(true); break;
      case MAGNIFIED_PICKED: step = existing_picked(false); break;
      case LINE_STORED:
        work.line_id = ENTHDR.adcom_last_entity;
        put_line_font_back();
        step = REVIEW;
        break;
      case REVIEW: step = review(); break;
      case ACCEPTED: hand_over();
      case HANDED_OVER: step = 0; break;
      case ERASING: erase_queued();
      case EDGE_ON_REPORTED: step = work.circles == 0 ? EXISTING_QUESTION : AREA_MENU; break;
      default: step = start(); break;
    }
    if (step == 0) return end_command();
  }
}
