// The chamfer questions of the line command (step 26 of link 58): the
// generation mode, single or multiple, the picks of the lines, the distance
// and angle, the centre and the trim ends. The line command completes the
// chamfer as its chamfer item.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/construct/line_prompting.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_set.h"
#include "engine/store/saved_state.h"

namespace {

// How the pick of a chamfer line came back: a line in CMDSTA.reply; the back
// key, which goes to question `back` (CMDSTA.drafting_kind); or the end (the
// done key or a pick still pending), CMDSTA.key_status 1.
enum class LinePick { TAKEN, BACK, END };
LinePick take_line_pick(std::int32_t back) {
  if (CMDSTA.key_status == 0) {
    CMDSTA.drafting_kind = back;
    return LinePick::BACK;
  }
  if (CMDSTA.key_status > 0 || CMDSTA.pick_pending != 0) {
    CMDSTA.key_status = 1;
    return LinePick::END;
  }
  return LinePick::TAKEN;
}

// Whether a chamfer angle (degrees) turns off the first line: 0 and every
// multiple of 180 run along it, and the chamfer would be a piece of it.
// Touches no shared words.
bool angle_makes_chamfer(float degrees) { return std::fmod(degrees, 180.0f) != 0.0f; }

constexpr std::string_view NO_CHAMFER_ANGLE = "A Chamfer Angle Of 0 Or 180/Makes No Chamfer";

}  // namespace

void ask_chamfer_questions() {
  static Prompt36 modes_title("Chamfer Generation Modes");
  static OptionList<80> modes(4, "Automatic Trim*Manual Trim*No Trim*Quick Chamfers*");
  std::int32_t* ints = CONWRK.int_params;
  float* reals = CONREAL.real_params;
  constexpr std::int32_t AUTOMATIC = 0, MANUAL = 1, NO_TRIM = 2, QUICK = 3;
  for (;;) {
    switch (CMDSTA.drafting_kind) {
      case 1:
        if (ask_generation_mode(10, 16, modes_title, modes, 4, HELP_CHAMFER_MODES) == ChoiceAnswer::BACK) return;
        CMDSTA.drafting_kind = 3;
        break;
      case 3:
        // The set-up of the chamfer picks.
        CMDSTA.skip_selected = 1;
        eg02(0);
        CONWRK.mode_word = 1;
        ints[2] = ints[3] = 1;
        show_command_title("Chamfer");
        CMDSTA.drafting_kind = CMDSTA.fillet_mode == AUTOMATIC || CMDSTA.fillet_mode == NO_TRIM ? 2 : 8;
        break;
      case 2: {
        const ChoiceAnswer a = ask_single_or_multiple("Chamfer Mode");
        if (a == ChoiceAnswer::DONE) {
          CMDSTA.key_status = 1;
          return;
        }
        CMDSTA.drafting_kind = a == ChoiceAnswer::BACK ? 1 : 8;
        break;
      }
      case 8:
        set_pick_types({TYPE_LINE});
        ints[0] = 2;
        eg01();
        CMDSTA.drafting_kind = 15;
        CMDSTA.option_word = 274;
        // Several lines go to the chain list; a single line's id comes back
        // in CMDSTA.reply.
        if (CONWRK.mode_word == 2) ig10(FILLET_CHAIN_MOST, 3, FILLET_CHAIN_OFFSET, 1);
        ig10(1, 1, 9, 1);
      case 15:
        // The first line, or the lines of a multiple chamfer, picked.
        if (const LinePick got = take_line_pick(1); got != LinePick::TAKEN) {
          if (got == LinePick::END) return;
          break;
        }
        if (CONWRK.mode_word == 2 && CMDSTA.reply < 2) {
          CMDSTA.drafting_kind = 8;
          break;
        }
        ints[0] = CMDSTA.reply;
        if (CONWRK.mode_word == 2) {
          CMDSTA.drafting_kind = 9;
          break;
        }
        set_pick_types({TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE});
        CMDSTA.drafting_kind = 16;
        ig10(1, 1, 0, 0);
      case 16:
        if (const LinePick got = take_line_pick(3); got != LinePick::TAKEN) {
          if (got == LinePick::END) return;
          break;
        }
        ints[1] = CMDSTA.reply;
        CMDSTA.drafting_kind = 9;
        break;
      case 9: {
        if (CMDSTA.fillet_mode == QUICK) {
          // Quick chamfers ask no angle: one that makes none sends the user
          // back to the modes, where another mode asks it.
          if (!angle_makes_chamfer(CMDSTA.polar_angle)) {
            CMDSTA.drafting_kind = 1;
            construction_message(NO_CHAMFER_ANGLE, 26);
          }
          reals[10] = CMDSTA.last_radius;
          reals[11] = CMDSTA.polar_angle;
          ints[2] = ints[3] = 0;
          CMDSTA.drafting_kind = 20;
          break;
        }
        show_command_title("Line - Chamfer Definition");
        const float preset[2] = {CMDSTA.last_radius, CMDSTA.polar_angle};
        float v[6];
        if (ask_form(11, 275, preset, v) == FormAnswer::BACK) {
          CMDSTA.drafting_kind = 3;
          break;
        }
        if (v[0] <= 0.0f) construction_error(ERROR_NOT_POSITIVE, 26);
        CMDSTA.last_radius = v[0];
        // The form comes back with the distance just keyed.
        if (!angle_makes_chamfer(v[1])) construction_message(NO_CHAMFER_ANGLE, 26);
        CMDSTA.polar_angle = v[1];
        reals[10] = v[0];
        reals[11] = v[1];
        if (CMDSTA.fillet_mode == NO_TRIM) ints[2] = ints[3] = 0;
        CMDSTA.drafting_kind = CONWRK.mode_word == 1 ? 10 : (CMDSTA.fillet_mode == MANUAL ? 11 : 20);
        break;
      }
      case 10: {
        CMDSTA.option_word = 276;
        Prompt36 prompt("Indicate Center");
        ig07(prompt);
        if (CMDSTA.key_status >= 0) {
          CMDSTA.drafting_kind = 9;
          break;
        }
        map06(CMDSTA.cursor_pixel, reals + 1);
        CMDSTA.drafting_kind = CMDSTA.fillet_mode == MANUAL ? 11 : 20;
        break;
      }
      case 11:
      case 12: {
        // "Manual Trim": which lines are trimmed, and at which end.
        const bool first = CMDSTA.drafting_kind == 11;
        show_command_title("Chamfer");
        Prompt36 question(first ? "Trim 1st?" : "Trim 2nd?");
        CMDSTA.option_word = first ? 250 : 252;
        ig04(question);
        if (CMDSTA.key_status == 0) {
          // Back, as at "Indicate Trim End": to the pick set-up, no chamfer made.
          CMDSTA.drafting_kind = 3;
          break;
        }
        const std::int32_t word = first ? 2 : 3;
        ints[word] = CMDSTA.reply == 1 ? 1 : 0;
        if (ints[word] == 1) {
          float p[3];
          CMDSTA.option_word = first ? 251 : 253;
          if (indicate_position_as("Indicate Trim End", p, false) != PositionAnswer::GIVEN) {
            CMDSTA.drafting_kind = 3;
            break;
          }
          std::copy_n(p, 3, reals + (first ? 4 : 7));
        }
        CMDSTA.drafting_kind = first ? 12 : 20;
        break;
      }
      default: {
        // Complete: the chamfer engine builds the chamfer; the next chamfer
        // starts at the pick set-up with the modes kept.
        CMDSTA.drafting_kind = 3;
        const std::int32_t picks[4] = {ints[0], ints[1], ints[2], ints[3]};
        complete_line_chamfer(picks);
      }
    }
  }
}
