// The rivet definition: six rivet heads drawn in proportion to the keyed
// shank diameter D, the shank running down to the keyed length L.
#include "engine/exec/block_icntl.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_command.h"
#include "library/core/library_dialogs.h"
#include "library/core/library_modals.h"
#include "library/core/part_placement.h"
#include "library/definitions/library_definitions.h"
#include "library/definitions/small_part_steps.h"

namespace {

enum RivetKind : std::int32_t { BUTTON = 1, ROUND_COUNTERSINK, FLAT_COUNTERSINK, FLAT, PAN, CONE };

constexpr std::int32_t MENU_STATE = 49;
constexpr std::int32_t REPEAT_STATE = 50;  // + kind - 1
constexpr std::int32_t FIRST_ENTRY_STATE = 166;  // + kind - 1
constexpr std::int32_t HELP_RIVETS = 0x3211800;
constexpr std::int32_t VISIBILITY_HEAD_ONLY = 3;

struct RivetKindRule {
  const char* title;
  float lower, upper;  // the dialog's limits, both exclusive
  bool half_or_more;  // typed: 0.5 or more (else greater than 0)
  bool below_half;  // typed: less than 0.5
};
constexpr RivetKindRule RULES[] = {
    {"Button Head Rivet Definition", 0, 1000000, false, false},
    {"Round Countersink Head Rivet Definition", 0.5f, 1000000, true, false},
    {"Flat Countersink Head Rivet Definition", 0, 1000000, false, false},
    {"Flat Head Rivet Definition", 0, 0.5f, false, true},
    {"Pan Head Rivet Definition", 0, 1000000, false, false},
    {"Cone Head Rivet Definition", 0.5f, 1000000, true, false},
};

Prompt36 menu_title("Create Rivets");
OptionList<120> menu_options(6, "Button Head*Round Countersink*Flat Countersink *Flat*Pan*Cone  *");

using Step = SmallPartStep;

Step refuse(std::int32_t message) { return refuse_small_part(message); }

Step first_entry(std::int32_t kind) {
  begin_small_part_values(FIRST_ENTRY_STATE, kind);
  const RivetKindRule& rule = RULES[kind - 1];
  if (ICNTL.dialog_mode == 1)
    return run_del_part_dialog(rule.title, rule.lower, rule.upper) == 0 ? Step::MENU : Step::REPEAT;
  del_prompt(menu_title, 2);
  std::int32_t ints[1] = {SYSMOD.library_view};
  const std::optional<std::array<float, 3>> reals = key_in_part_values(201, ints);
  if (!reals) return Step::MENU;
  DELCOM.view = ints[0];
  if (ints[0] != 1 && ints[0] != 2) return refuse(3);
  SYSMOD.library_view = ints[0];
  const float d = (*reals)[0];
  if (d <= 0) return refuse(1);
  if ((rule.half_or_more && d < 0.5f) || (rule.below_half && d >= 0.5f)) return refuse(2);
  return Step::REPEAT;
}

// Rivets have no sizes to look up: the repeat step places at once.
Step repeat_step(std::int32_t kind) {
  CMDSTA.drafting_kind = REPEAT_STATE + kind - 1;
  return Step::PLACE;
}

// The shank from the head's underside y0 down to -L, left out with Head Only.
void shank(SmallPartPen& pen, float d, float y0, float length) {
  if (SYSMOD.library_visibility == VISIBILITY_HEAD_ONLY) return;
  use_body_line_attrs();
  pen.line(-d / 2, y0, -d / 2, -length);
  pen.line(d / 2, y0, d / 2, -length);
  pen.line(-d / 2, -length, d / 2, -length);
}

void axis(SmallPartPen& pen, float top, float length, float d) {
  if (DELCOM.no_centre_lines != 0) return;
  use_centerline_attrs();
  pen.line(0, top, 0, -length - d / 2);
}

// A countersunk head of radius r and depth k: its top, flanks and underside.
void countersunk_head(SmallPartPen& pen, float d, float r, float k) {
  use_head_line_attrs();
  pen.line(-r, 0, r, 0);
  pen.line(-r, 0, -d / 2, -k);
  pen.line(r, 0, d / 2, -k);
  pen.line(-d / 2, -k, d / 2, -k);
}

// A truncated cone head: base radius r0, top radius r1 at height k.
void cone_head(SmallPartPen& pen, float r0, float r1, float k) {
  use_head_line_attrs();
  pen.line(-r0, 0, r0, 0);
  pen.line(-r1, k, r1, k);
  pen.line(-r1, k, -r0, 0);
  pen.line(r1, k, r0, 0);
}

bool draw_top_view(SmallPartPen& pen, std::int32_t kind, float d) {
  const bool cl = DELCOM.no_centre_lines == 0;
  const float half = kind == BUTTON || kind == PAN ? d : 1.25f * d;
  if (cl) pen.centre_lines(half);
  use_head_line_attrs();
  switch (kind) {
    case BUTTON: pen.circle(0.875f * d); break;
    case ROUND_COUNTERSINK: pen.circle(0.905f * d); break;
    case FLAT_COUNTERSINK: pen.circle(d < 0.5f ? d : 0.905f * d); break;
    case FLAT: pen.circle(d); break;
    case PAN:
      if (d < 0.5f) {
        pen.circle(0.86f * d);
      } else {
        pen.circle(0.8f * d);
        pen.circle(0.5f * d);
      }
      break;
    default:  // CONE
      pen.circle(0.875f * d);
      pen.circle(0.469f * d);
      break;
  }
  return cl;
}

void draw_side_view(SmallPartPen& pen, std::int32_t kind, float d, float length) {
  switch (kind) {
    case BUTTON:
      use_head_line_attrs();
      pen.line(-0.875f * d, 0, 0.875f * d, 0);
      shank(pen, d, 0, length);
      axis(pen, d, length, d);
      use_head_line_attrs();
      pen.arc(0, -0.015f * d, 0.875f * d, 1, 179);
      break;
    case ROUND_COUNTERSINK:
      countersunk_head(pen, d, 0.905f * d, d / 2);
      shank(pen, d, -d / 2, length);
      axis(pen, d / 2, length, d);
      use_head_line_attrs();
      pen.arc(0, -2.06f * d, 2.25f * d, 66.28f, 113.71f);
      break;
    case FLAT_COUNTERSINK: {
      const bool small = d < 0.5f;
      const float k = small ? 0.33f * d : d / 2;
      countersunk_head(pen, d, small ? d : 0.905f * d, k);
      shank(pen, d, -k, length);
      axis(pen, d / 2, length, d);
      break;
    }
    case FLAT: {
      const float e = d - 0.165f * d;  // where the rounded edge starts
      use_head_line_attrs();
      pen.line(-e, 0, e, 0);
      pen.line(-e, 0.33f * d, e, 0.33f * d);
      shank(pen, d, 0, length);
      axis(pen, 0.75f * d, length, d);
      use_head_line_attrs();
      pen.arc(e, 0.165f * d, 0.165f * d, 270, 450);
      pen.arc(-e, 0.165f * d, 0.165f * d, 90, 270);
      break;
    }
    case PAN:
      if (d < 0.5f) {
        use_head_line_attrs();
        pen.line(-0.8417f * d, 0, 0.8417f * d, 0);
        shank(pen, d, 0, length);
        axis(pen, 0.75f * d, length, d);
        use_head_line_attrs();
        pen.arc(0, -2.86f * d, 3.43f * d, 84.2894f, 95.7106f);
        pen.arc(-0.286f * d, 0, 0.5557f * d, 95.7106f, 180);
        pen.arc(0.286f * d, 0, 0.5557f * d, 0, 84.2894f);
      } else {
        cone_head(pen, 0.8f * d, d / 2, 0.7f * d);
        shank(pen, d, 0, length);
        axis(pen, d, length, d);
      }
      break;
    default:  // CONE
      cone_head(pen, 0.875f * d, 0.469f * d, 0.875f * d);
      shank(pen, d, 0, length);
      axis(pen, d, length, d);
      break;
  }
}

[[noreturn]] void draw_rivet(std::int32_t kind) {
  const float d = DELCOM.size, length = DELCOM.length;
  const bool side = DELCOM.view == 2;
  SmallPartPen pen;
  bool centre_lines = false;
  if (side) {
    draw_side_view(pen, kind, d, length);
  } else {
    centre_lines = draw_top_view(pen, kind, d);
  }
  finish_small_part(pen, centre_lines, side ? length : 0.0f);
}

}  // namespace

void define_rivet() {
  static const SmallPartSteps STEPS = {6,           MENU_STATE,  HELP_RIVETS, 6, menu_title, menu_options,
                                       first_entry, repeat_step, draw_rivet};
  define_small_part(STEPS, FIRST_ENTRY_STATE, REPEAT_STATE);
}
