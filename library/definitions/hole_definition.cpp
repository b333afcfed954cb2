// The hole definition (library main-menu item 8): drill thru, tap thru,
// pipe tap thru, drill to depth, tap to depth, SAE port, counterbore and
// countersink holes, drawn in place as a top view (circles) or a side view
// in section (axis vertical, entering at the origin and going down).
//
// Library states: 64 the kind menu; 178-185 the values step of kinds 1-8;
// 65-72 their placement step (size lookup, placement and drawing).
//
// Sections: the size columns; the kinds; the values step; the placement
// step; the drawings; the entry.
#include <array>
#include <cmath>

#include "engine/exec/block_icntl.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_command.h"
#include "library/core/library_dialogs.h"
#include "library/core/library_modals.h"
#include "library/core/library_size_dialogs.h"
#include "library/core/part_placement.h"
#include "library/core/remembered_values.h"
#include "library/core/thread_drawing.h"
#include "library/definitions/library_definitions.h"
#include "library/definitions/set_screw_sizes.h"
#include "library/definitions/small_part_steps.h"

namespace {

// ---- The size columns -------------------------------------------------------------

// A size row found from a keyed nominal size inside a closed window.
struct SizeWindow {
  float low, high;
  std::int32_t row;
};

// The tapered pipe threads, rows 2-11 (1/16-2 inch pipe): outside
// diameter, pitch, engagement and take-up length.
struct PipeTapRow {
  float OD, Pp, E, T;
};
constexpr PipeTapRow PIPE_TAP_ROWS[] = {
    {0.312f, 0.04f, 0.24f, 0.12f},  {0.405f, 0.04f, 0.24f, 0.111f}, {0.54f, 0.08f, 0.32f, 0.166f},
    {0.675f, 0.08f, 0.32f, 0.166f}, {0.84f, 0.08f, 0.48f, 0.214f},  {1.05f, 0.08f, 0.48f, 0.214f},
    {1.315f, 0.12f, 0.6f, 0.26f},   {1.66f, 0.12f, 0.6f, 0.26f},    {1.9f, 0.12f, 0.72f, 0.26f},
    {2.375f, 0.12f, 0.72f, 0.26f},
};
constexpr SizeWindow PIPE_SIZES[] = {{0.06f, 0.08f, 2},  {0.11f, 0.13f, 3}, {0.24f, 0.26f, 4}, {0.36f, 0.38f, 5},
                                     {0.49f, 0.51f, 6},  {0.74f, 0.76f, 7}, {0.99f, 1.01f, 8}, {1.24f, 1.26f, 9},
                                     {1.49f, 1.51f, 10}, {1.99f, 2.01f, 11}};

// The SAE ports, rows 2-14 (1/8-2 inch tube): spot face diameter, drill
// size, port outside diameter, thread size, port depth, chamfer depth.
struct SaePortRow {
  float B, G, C, T, Dp, Ch;
};
constexpr SaePortRow SAE_PORT_ROWS[] = {
    {0.672f, 0.062f, 0.358f, 0.312f, 0.468f, 0.074f}, {0.75f, 0.125f, 0.421f, 0.375f, 0.468f, 0.074f},
    {0.828f, 0.172f, 0.487f, 0.437f, 0.547f, 0.093f}, {0.906f, 0.234f, 0.55f, 0.5f, 0.547f, 0.093f},
    {0.969f, 0.297f, 0.616f, 0.562f, 0.609f, 0.097f}, {1.188f, 0.391f, 0.811f, 0.75f, 0.688f, 0.1f},
    {1.344f, 0.484f, 0.942f, 0.875f, 0.781f, 0.1f},   {1.625f, 0.609f, 1.148f, 1.062f, 0.906f, 0.13f},
    {1.765f, 0.719f, 1.273f, 1.187f, 0.906f, 0.13f},  {1.91f, 0.844f, 1.398f, 1.312f, 0.906f, 0.13f},
    {2.27f, 1.078f, 1.713f, 1.625f, 0.906f, 0.132f},  {2.56f, 1.312f, 1.962f, 1.875f, 0.906f, 0.132f},
    {3.48f, 1.781f, 2.587f, 2.5f, 0.906f, 0.132f},
};
constexpr SizeWindow SAE_SIZES[] = {{0.11f, 0.13f, 2},  {0.17f, 0.19f, 3},  {0.24f, 0.26f, 4},  {0.30f, 0.32f, 5},
                                    {0.36f, 0.38f, 6},  {0.49f, 0.51f, 7},  {0.61f, 0.63f, 8},  {0.74f, 0.76f, 9},
                                    {0.86f, 0.88f, 10}, {0.99f, 1.01f, 11}, {1.24f, 1.26f, 12}, {1.49f, 1.51f, 13},
                                    {1.99f, 2.01f, 14}};

// The rows as 50-row columns for the part dialog (row 1 unused).
template <std::size_t N, typename Row>
SizeColumn column_of(const Row (&rows)[N], float Row::*value) {
  SizeColumn c{};
  for (std::size_t k = 0; k < N; ++k) c[k + 1] = rows[k].*value;
  return c;
}
const SizeColumn PIPE_OD = column_of(PIPE_TAP_ROWS, &PipeTapRow::OD);
const SizeColumn PIPE_PITCH = column_of(PIPE_TAP_ROWS, &PipeTapRow::Pp);
const SizeColumn PIPE_E = column_of(PIPE_TAP_ROWS, &PipeTapRow::E);
const SizeColumn PIPE_T = column_of(PIPE_TAP_ROWS, &PipeTapRow::T);
const SizeColumn SAE_B = column_of(SAE_PORT_ROWS, &SaePortRow::B);
const SizeColumn SAE_G = column_of(SAE_PORT_ROWS, &SaePortRow::G);
const SizeColumn SAE_C = column_of(SAE_PORT_ROWS, &SaePortRow::C);
const SizeColumn SAE_T = column_of(SAE_PORT_ROWS, &SaePortRow::T);
const SizeColumn SAE_DP = column_of(SAE_PORT_ROWS, &SaePortRow::Dp);
const SizeColumn SAE_CH = column_of(SAE_PORT_ROWS, &SaePortRow::Ch);

// The row whose window holds `size`, 0 when none does.
template <std::size_t N>
std::int32_t row_in(const SizeWindow (&windows)[N], float size) {
  for (const SizeWindow& w : windows)
    if (size >= w.low && size <= w.high) return w.row;
  return 0;
}

// ---- The kinds ----------------------------------------------------------------------

enum HoleKind : std::int32_t {
  DRILL_THRU = 1,
  TAP_THRU,
  PIPE_TAP_THRU,
  DRILL_TO_DEPTH,
  TAP_TO_DEPTH,
  SAE_PORT,
  COUNTERBORE,
  COUNTERSINK
};

constexpr std::int32_t MENU_STATE = 64;
constexpr std::int32_t FIRST_ENTRY_STATE = 178;  // + kind - 1
constexpr std::int32_t PLACEMENT_STATE = 65;  // + kind - 1
constexpr std::int32_t HELP_HOLES = 0x3212000;

// The kind menu (a menu file may replace its texts).
Prompt36 menu_title("Holes");
OptionList<120> menu_options(
    8, "Drill Thru*Tap Thru*Pipe Tap Thru  *Drill To Depth*Tap To Depth*SAE Port         *Counterbore*Countersink*  ");

std::int32_t holes_size_row = 0;  // the size row of the hole being placed, kept across the links

bool dialog_mode() { return ICNTL.dialog_mode == 1; }
bool tapped(std::int32_t kind) { return kind == TAP_THRU || kind == TAP_TO_DEPTH; }

using Step = SmallPartStep;

// ---- The values step ----------------------------------------------------------------

// The part dialog of the tapped, pipe tap and SAE port holes.
Step dialog_values(std::int32_t kind) {
  const std::int32_t metric = SYSMOD.library_metric == 1 ? 1 : 0;
  SetScrewSizeTable& t = set_screw_size_table;
  std::array<float, 6> values{};
  std::int32_t row = 0;
  if (tapped(kind)) {
    const PartSizeField fields[2] = {{"&Diameter:", &t.diameter}, {"P&itch:", &t.pitch}};
    row = kind == TAP_THRU
              ? run_bolt_dialog(LIST_TAP_THRU_HOLE + metric, fields, values, "Tap Thru Hole Definition")
              : run_bolt_dialog(LIST_TAP_TO_DEPTH_HOLE + metric, fields, values, "Tap To Depth Hole Definition");
  } else if (kind == PIPE_TAP_THRU) {
    const PartSizeField fields[4] = {{"Outside Diameter:", &PIPE_OD},
                                     {"Pitch:", &PIPE_PITCH},
                                     {"Engagement Length:", &PIPE_E},
                                     {"Take Up Length:", &PIPE_T}};
    row = run_bolt_dialog(LIST_PIPE_TAP_HOLE + metric, fields, values, "Pipe Tap Hole Definition");
  } else {
    const PartSizeField fields[6] = {{"Port Spot Face:", &SAE_B},        {"Drill Size:", &SAE_G},
                                     {"Port Outside Diameter:", &SAE_C}, {"Thread Size:", &SAE_T},
                                     {"Port Depth:", &SAE_DP},           {"Chamfer Depth:", &SAE_CH}};
    row = run_bolt_dialog(LIST_SAE_PORT + metric, fields, values, "SAE Port Definition");
  }
  if (row == 0) return Step::MENU;
  holes_size_row = row;
  return Step::REPEAT;
}

// Form `form` preset with the view and `reals`; the answers back in them.
// False when the form was left.
bool ask_form(std::int32_t form, std::int32_t& view, float* reals) {
  del_prompt(menu_title, 2);
  std::int32_t ints[1] = {SYSMOD.library_view};
  key_in_numbered_form(form, FORM_MODE_EDIT, ints, reals, ints, reals);
  if (CMDSTA.key_status == 0) return false;
  view = ints[0];
  SYSMOD.library_view = DELCOM.view = view;
  return true;
}

Step text_values(std::int32_t kind) {
  std::int32_t view = 0;
  const auto bad_view = [&view] { return view != 1 && view != 2; };
  if (kind == PIPE_TAP_THRU || kind == SAE_PORT) {
    float reals[2] = {remembered(SLOT_SIZE), remembered(SLOT_ANGLE)};
    if (!ask_form(kind == SAE_PORT ? 224 : 227, view, reals)) return Step::MENU;
    remembered(SLOT_SIZE) = DELCOM.size = reals[0];
    remembered(SLOT_ANGLE) = DELCOM.length = reals[1];
    if (bad_view()) return refuse_small_part(3);
    if (!(reals[0] > 0)) return refuse_small_part(1);
    if (SYSMOD.library_metric == 1) return refuse_small_part(7);
    return Step::REPEAT;
  }
  if (kind == COUNTERBORE) {
    // View, hole diameter, counterbore diameter and depth, angle.
    float reals[4] = {remembered(SLOT_SIZE), 2 * remembered(SLOT_SIZE), remembered(SLOT_LENGTH),
                      remembered(SLOT_ANGLE)};
    if (!ask_form(225, view, reals)) return Step::MENU;
    remembered(SLOT_SIZE) = DELCOM.size = reals[0];
    DELCOM.length = reals[1];
    remembered(SLOT_LENGTH) = DELCOM.angle = reals[2];
    remembered(SLOT_ANGLE) = DELCOM.form_reals[0] = reals[3];
    if (bad_view()) return refuse_small_part(3);
    // A counterbore no wider than its hole would draw crossed walls.
    if (!(reals[0] > 0) || !(reals[1] > 0) || !(reals[2] > 0) || !(reals[1] > reals[0])) return refuse_small_part(1);
    return Step::REPEAT;
  }
  if (kind == COUNTERSINK) {
    // View, hole diameter, countersink diameter and angle, angle.
    float reals[4] = {remembered(SLOT_SIZE), 2 * remembered(SLOT_SIZE), 82.0f, remembered(SLOT_ANGLE)};
    if (!ask_form(226, view, reals)) return Step::MENU;
    remembered(SLOT_SIZE) = DELCOM.size = reals[0];
    DELCOM.length = reals[1];
    DELCOM.angle = reals[2];
    remembered(SLOT_ANGLE) = DELCOM.form_reals[0] = reals[3];
    if (bad_view()) return refuse_small_part(3);
    // A countersink no wider than its hole, or of 180 degrees or more,
    // would draw an inverted cone.
    if (!(reals[0] > 0) || !(reals[1] > 0) || !(reals[2] > 0) || !(reals[1] > reals[0]) || !(reals[2] < 180))
      return refuse_small_part(1);
    return Step::REPEAT;
  }
  float reals[3] = {remembered(SLOT_SIZE), remembered(SLOT_LENGTH), remembered(SLOT_ANGLE)};
  if (!ask_form(201, view, reals)) return Step::MENU;
  remembered(SLOT_SIZE) = DELCOM.size = reals[0];
  remembered(SLOT_LENGTH) = DELCOM.length = reals[1];
  remembered(SLOT_ANGLE) = DELCOM.angle = reals[2];
  if (bad_view()) return refuse_small_part(3);
  if (!(reals[0] > 0) || !(reals[1] > 0)) return refuse_small_part(1);
  return Step::REPEAT;
}

Step first_entry(std::int32_t kind) {
  begin_small_part_values(FIRST_ENTRY_STATE, kind);
  if (dialog_mode()) {
    if (kind == DRILL_THRU)
      return run_del_part_dialog("Drill Thru Hole Definition", 0.0f, 1000000.0f) == 0 ? Step::MENU : Step::REPEAT;
    if (kind == DRILL_TO_DEPTH)
      return run_del_part_dialog("Drill to Depth Hole Definition", 0.0f, 1000000.0f) == 0 ? Step::MENU : Step::REPEAT;
    if (kind != COUNTERBORE && kind != COUNTERSINK) return dialog_values(kind);
  }
  return text_values(kind);
}

// ---- The placement step -------------------------------------------------------------

Step repeat_step(std::int32_t kind) {
  CMDSTA.drafting_kind = PLACEMENT_STATE + kind - 1;
  if (dialog_mode()) {
    // The row the dialog chose; none known (a state kept from another run)
    // asks the values again.
    const std::int32_t last = kind == SAE_PORT ? 14 : kind == PIPE_TAP_THRU ? 11 : SIZE_ROWS;
    const bool sized = tapped(kind) || kind == PIPE_TAP_THRU || kind == SAE_PORT;
    if (sized && (holes_size_row < 2 || holes_size_row > last)) return Step::FIRST_ENTRY;
    return Step::PLACE;
  }
  if (tapped(kind)) {
    DELCOM.work[0] = DELCOM.size;
    holes_size_row = find_fastener_size_index();
    if (holes_size_row == 0) return Step::FIRST_ENTRY;
  } else if (kind == PIPE_TAP_THRU || kind == SAE_PORT) {
    holes_size_row = kind == SAE_PORT ? row_in(SAE_SIZES, DELCOM.size) : row_in(PIPE_SIZES, DELCOM.size);
    if (holes_size_row == 0) return refuse_small_part(2);
  }
  return Step::PLACE;
}

// ---- The drawings -------------------------------------------------------------------

// The axis of a side view from `top` above the origin down to `bottom`.
void axis(SmallPartPen& pen, float top, float bottom) {
  if (DELCOM.no_centre_lines != 0) return;
  use_centerline_attrs();
  pen.line(0, top, 0, bottom);
}

// The side view's pair of walls at -+ x from y1 down to y2.
void walls(SmallPartPen& pen, float x, float y1, float y2) {
  pen.line(-x, y1, -x, y2);
  pen.line(x, y1, x, y2);
}

// The side view of a tapped hole, to depth with its drill point unless the
// threads are not drawn. Returns the next-part offset.
float tapped_side_view(SmallPartPen& pen, std::int32_t kind, float D, float P) {
  const float L = DELCOM.length;
  const bool depth = kind == TAP_TO_DEPTH;
  axis(pen, D / 2, depth ? -L - 2 * P - D / 2 : -L - D / 2);
  float p = P;
  draw_tapped_hole(pen.count(), D, p, L, -L);
  if (depth && SYSMOD.library_thread_form != 0) {
    const float yb = -L - 2 * P, r = D / 2 - P;
    use_body_line_attrs();
    pen.line(-r, yb, 0, yb - 0.577f * D / 2);
    pen.line(r, yb, 0, yb - 0.577f * D / 2);
    pen.line(-r, yb, r, yb);
    if (SYSMOD.library_thread_form != 3) pen.line(-D / 2, -L, D / 2, -L);
    walls(pen, r, yb, -L);
  }
  return L;
}

void sae_port_side_view(SmallPartPen& pen, const SaePortRow& r) {
  const float s = r.B / 2, g = r.G / 2, c = r.C / 2, t = r.T / 2;
  const float p = r.T < 0.8f ? 0.05f : 0.06f;
  const float y1 = -0.06f, y2 = y1 - r.Ch, xa = t - p, y3 = y2 - 0.707f * p;
  const float y4 = -r.Dp - 0.06f, y5 = y4 - 0.707f * (t - p - g);
  axis(pen, 3 * p, -r.G - r.Dp - 3 * p);
  use_body_line_attrs();
  walls(pen, s, 0, y1);
  pen.line(-s, y1, s, y1);
  pen.line(-c, y1, -t, y2);
  pen.line(c, y1, t, y2);
  pen.line(-t, y2, t, y2);
  pen.line(-t, y2, -xa, y3);
  pen.line(t, y2, xa, y3);
  walls(pen, xa, y3, y4);
  pen.line(-xa, y3, xa, y3);
  pen.line(-xa, y4, -g, y5);
  pen.line(xa, y4, g, y5);
  pen.line(-g, y5, g, y5);
  pen.line(-xa, y4, xa, y4);
  walls(pen, g, y5, y5 - r.G);
  if (SYSMOD.library_thread_form == 1 || SYSMOD.library_thread_form == 2) {
    use_light_dash_line_attrs();
    pen.line(-t, y4 + 2 * p, t, y4 + 2 * p);
  }
  float pitch = p;
  draw_tapped_hole(pen.count(), r.T, pitch, r.Dp - r.Ch - 2 * p, -0.06f - r.Dp + 2 * p);
}

// The side view of kind `kind`; returns the next-part offset.
float side_view(SmallPartPen& pen, std::int32_t kind, std::int32_t row) {
  const float d = DELCOM.size, L = DELCOM.length;
  switch (kind) {
    case DRILL_THRU:
    case DRILL_TO_DEPTH:
      axis(pen, d / 2, kind == DRILL_THRU ? -L - d / 2 : -L - d);
      use_body_line_attrs();
      walls(pen, d / 2, 0, -L);
      if (kind == DRILL_TO_DEPTH) {
        pen.line(-d / 2, -L, d / 2, -L);
        pen.line(-d / 2, -L, 0, -L - 0.577f * d / 2);
        pen.line(d / 2, -L, 0, -L - 0.577f * d / 2);
      }
      return L;
    case TAP_THRU:
    case TAP_TO_DEPTH:
      return tapped_side_view(pen, kind, size_at(set_screw_size_table.diameter, row),
                              size_at(set_screw_size_table.pitch, row));
    case PIPE_TAP_THRU: {
      const PipeTapRow& r = PIPE_TAP_ROWS[row - 2];
      axis(pen, r.OD / 2, -r.E - r.T - r.OD / 2);
      float OD = r.OD, p = r.Pp;
      draw_pipe_tap_hole(pen.count(), OD, p, r.Pp * std::round((r.E + r.T) / r.Pp), 0);
      return 0;
    }
    case SAE_PORT: sae_port_side_view(pen, SAE_PORT_ROWS[row - 2]); return 0;
    case COUNTERBORE: {
      const float Dc = DELCOM.length, c = DELCOM.angle;
      axis(pen, d / 2, -2 * c - d / 2);
      use_body_line_attrs();
      walls(pen, d / 2, -c, -2 * c);
      pen.line(-Dc / 2, -c, Dc / 2, -c);
      walls(pen, Dc / 2, 0, -c);
      return -c;
    }
    default: {
      const float Dc = DELCOM.length, a = DELCOM.angle;
      const float h = (Dc - d) / 2 * std::tan((90 - a / 2) * CMDSTA.deg_to_rad);
      axis(pen, d / 2, -Dc - d / 2);
      use_body_line_attrs();
      walls(pen, d / 2, -h, -Dc);
      pen.line(-d / 2, -h, d / 2, -h);
      pen.line(-Dc / 2, 0, -d / 2, -h);
      pen.line(Dc / 2, 0, d / 2, -h);
      return 0;
    }
  }
}

// The top view of kind `kind`: its centre lines (when `centre_lines`) and
// circles.
void top_view(SmallPartPen& pen, std::int32_t kind, std::int32_t row, bool centre_lines) {
  const float d = DELCOM.size;
  // The circles in order, each with its class.
  std::array<std::pair<float, bool>, 5> circles{};  // radius, heavy dash
  std::size_t n = 0;
  float width = d;
  const auto circle = [&](float r, bool dashed) { circles[n++] = {r, dashed}; };
  if (kind == TAP_THRU || kind == TAP_TO_DEPTH || kind == PIPE_TAP_THRU) {
    float D = 0, P = 0;
    if (kind == PIPE_TAP_THRU)
      D = PIPE_TAP_ROWS[row - 2].OD, P = PIPE_TAP_ROWS[row - 2].Pp;
    else
      D = size_at(set_screw_size_table.diameter, row), P = size_at(set_screw_size_table.pitch, row);
    width = D;
    circle(D / 2 - P, false);
    circle(D / 2, true);
  } else if (kind == SAE_PORT) {
    const SaePortRow& r = SAE_PORT_ROWS[row - 2];
    const float p = r.T < 0.8f ? 0.05f : 0.06f;
    width = r.B;
    circle(r.G / 2, false);
    circle(r.C / 2, false);
    circle(r.T / 2 - p, false);
    circle(r.B / 2, false);
    circle(r.T / 2, true);
  } else if (kind == COUNTERBORE || kind == COUNTERSINK) {
    width = DELCOM.length;
    circle(d / 2, false);
    circle(DELCOM.length / 2, false);
  } else {
    circle(d / 2, false);
  }
  if (centre_lines) pen.centre_lines(0.75f * width);
  for (std::size_t k = 0; k < n; ++k) {
    // The thread's major diameter: light dash in a tapped hole, heavy dash
    // in a port.
    if (!circles[k].second)
      use_body_line_attrs();
    else if (kind == SAE_PORT)
      use_heavy_dash_line_attrs();
    else
      use_light_dash_line_attrs();
    pen.circle(circles[k].first);
  }
}

[[noreturn]] void draw_hole(std::int32_t kind) {
  const std::int32_t row = holes_size_row;
  SmallPartPen pen;
  const bool side = DELCOM.view == 2;
  const bool centre_lines = !side && DELCOM.no_centre_lines == 0;
  float offset = 0;
  if (side)
    offset = side_view(pen, kind, row);
  else
    top_view(pen, kind, row, centre_lines);
  finish_small_part(pen, centre_lines, offset);
}

}  // namespace

// ---- The entry ----------------------------------------------------------------------

void define_hole() {
  static const SmallPartSteps STEPS = {8,           MENU_STATE,  HELP_HOLES, 8, menu_title, menu_options,
                                       first_entry, repeat_step, draw_hole};
  define_small_part(STEPS, FIRST_ENTRY_STATE, PLACEMENT_STATE);
}
