// The start-point and tool-axis definition the NC menu page runs before the
// page and after a machining item: multi-axis output and the tool axis, the
// optional FROM point where the cutter starts and the RAPTO set point it
// returns to. A "Choose Point" selection comes back to the page (link 89),
// which resumes the definition while NCSTATE.definition_pending is 1.
#include <span>
#include <string_view>

#include "engine/construct/construction_pattern.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/entity_picking.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/nc_forms.h"
#include "nc/nc_links.h"

namespace {

constexpr std::int32_t POINT_TO_POINT_ITEM = 2;
constexpr std::int32_t FIVE_AXIS_ITEM = 6;
constexpr std::int32_t POINT_TYPES = 2;  // first type-filter word: points only

enum Step : std::int32_t {
  START = 1,
  MULTAX_QUESTION = 2,
  AXIS_MODE = 3,
  KEY_IN_AXIS = 4,
  NORMAL_MODE = 5,
  FROM_QUESTION = 6,
  FROM_WAYS = 7,
  FROM_CROSSHAIR = 8,
  FROM_KEY_IN = 9,
  FROM_CHOOSE = 10,
  RAPTO_QUESTION = 11,
  RAPTO_WAYS = 12,
  RAPTO_CROSSHAIR = 13,
  RAPTO_KEY_IN = 14,
  RAPTO_CHOOSE = 15,
  FINISHED = 99,
};

constexpr std::string_view WAYS = "Crosshair Position*Key in Coordinates*Choose Point*";

constexpr NcField FROM_FIELDS[] = {{0, "From X"}, {0, "From Y"}, {0, "From Z"},
                                   {0, "From I"}, {0, "From J"}, {0, "From K"}};
constexpr NcField RAPTO_FIELDS[] = {{0, "Rapto X"}, {0, "Rapto Y"}, {0, "Rapto Z"},
                                    {0, "Rapto I"}, {0, "Rapto J"}, {0, "Rapto K"}};

// The current view's normal: the third row of its rotation.
void set_axis_to_view_normal() {
  float m[12];
  view_transform(VIEWST.current_view, m);
  for (int k = 0; k < 3; ++k) NCSTATE.tool_axis[k] = m[6 + k];
}

// The FROM (or RAPTO) half of the definition: its steps, counted from the
// FROM steps.
struct Half {
  std::int32_t question, ways, crosshair, key_in, choose;
  std::span<const NcField> fields;
  float* point;
  std::int32_t* wanted;
};

[[noreturn]] void choose_point(std::int32_t step) {
  NCSTATE.definition_pending = 1;
  CMDSTA.step = step;
  pick_nc_entities({POINT_TYPES, 0, 0, 0}, 1, 1, 1, 1);
}

}  // namespace

void define_nc_from_point() {
  const bool point_to_point = CMDSTA.sub_item == POINT_TO_POINT_ITEM;
  const bool five_axis = CMDSTA.sub_item == FIVE_AXIS_ITEM;
  NCSTATE.definition_item = CMDSTA.sub_item;
  const bool resumed = NCSTATE.definition_pending == 1;
  NCSTATE.definition_pending = 0;
  const std::size_t point_fields = five_axis ? 6 : 3;
  const Half from{FROM_QUESTION,      FROM_WAYS,           FROM_CROSSHAIR,
                  FROM_KEY_IN,        FROM_CHOOSE,         std::span<const NcField>(FROM_FIELDS).first(point_fields),
                  NCSTATE.from_point, &NCSTATE.from_wanted};
  const Half rapto{RAPTO_QUESTION,      RAPTO_WAYS,
                   RAPTO_CROSSHAIR,     RAPTO_KEY_IN,
                   RAPTO_CHOOSE,        std::span<const NcField>(RAPTO_FIELDS).first(point_fields),
                   NCSTATE.rapto_point, &NCSTATE.rapto_wanted};
  // Where the back key at a half's list goes; also the done key in the
  // ways under it.
  const auto back_from_ways = [&](const Half& h) {
    if (&h == &from) return point_to_point ? MULTAX_QUESTION : FROM_QUESTION;
    return point_to_point ? FROM_WAYS : RAPTO_QUESTION;
  };
  const auto after = [&](const Half& h) { return &h == &from ? RAPTO_QUESTION : FINISHED; };

  std::int32_t step = CMDSTA.step;
  std::int32_t status = -1;
  // A selection out for "Choose Point" came back: take its answer.
  if (resumed && (step == FROM_CHOOSE || step == RAPTO_CHOOSE)) {
    const Half& h = step == FROM_CHOOSE ? from : rapto;
    if (CMDSTA.key_status == 0) {
      step = h.ways;
    } else if (CMDSTA.key_status > 0) {
      step = back_from_ways(h);
    } else if (is_live_entity(CMDSTA.reply)) {
      gm03t(CMDSTA.reply, h.point);
      eg01();
      step = after(h);
    } else {
      step = h.ways;
    }
  } else if (step < START || step > RAPTO_CHOOSE || step == FROM_CHOOSE || step == RAPTO_CHOOSE) {
    step = START;
  }

  while (step != FINISHED) {
    CMDSTA.step = step;
    switch (step) {
      case START:
        NCSTATE.multax = 2;
        NCSTATE.tool_axis[0] = 0;
        NCSTATE.tool_axis[1] = 0;
        NCSTATE.tool_axis[2] = 1;
        for (float* p : {NCSTATE.from_point, NCSTATE.rapto_point})
          for (int k = 0; k < 3; ++k) p[3 + k] = NCSTATE.tool_axis[k];
        // Five-axis end cutting: multi-axis output along surface normals.
        step = five_axis ? FROM_QUESTION : MULTAX_QUESTION;
        break;
      case MULTAX_QUESTION:
        ask_nc_question("Multax Output Desired?");
        if (CMDSTA.key_status >= 0) {
          status = 0;
          step = FINISHED;
        } else if (CMDSTA.reply == 1) {
          step = AXIS_MODE;
        } else {
          NCSTATE.multax = 0;
          set_axis_to_view_normal();
          step = FROM_QUESTION;
        }
        break;
      case AXIS_MODE:
        NCSTATE.multax = 1;
        ask_nc_menu("Mode", 2, "Key in Tlaxis*Auto Tlaxis*");
        if (CMDSTA.key_status == 0)
          step = MULTAX_QUESTION;
        else
          step = CMDSTA.key_status < 0 && CMDSTA.reply == 2 ? NORMAL_MODE : KEY_IN_AXIS;
        break;
      case KEY_IN_AXIS: {
        static constexpr NcField AXIS[] = {{0, "Tlaxis I"}, {0, "Tlaxis J"}, {0, "Tlaxis K"}};
        ask_nc_form(AXIS, nullptr, NCSTATE.tool_axis);
        step = CMDSTA.key_status < 0 ? FROM_QUESTION : AXIS_MODE;
        break;
      }
      case NORMAL_MODE:
        ask_nc_menu("Mode", 2, "View Normal*Surface Normal*");
        if (nc_menu_answered(CMDSTA.key_status, CMDSTA.reply, 2)) {
          NCSTATE.multax = CMDSTA.reply;
          set_axis_to_view_normal();
          step = FROM_QUESTION;
        } else {
          step = AXIS_MODE;
        }
        break;
      case FROM_QUESTION:
      case RAPTO_QUESTION: {
        const Half& h = step == FROM_QUESTION ? from : rapto;
        // Point-to-point always wants both points and asks nothing.
        if (point_to_point) {
          *h.wanted = 1;
          step = h.ways;
          break;
        }
        ask_nc_question(&h == &from ? "\"FROM\" Desired? " : "\"RAPTO SETPT\" Desired?");
        if (CMDSTA.key_status > 0) {
          status = 0;
          step = FINISHED;
        } else if (CMDSTA.key_status == 0) {
          if (&h == &rapto) {
            step = FROM_QUESTION;
          } else if (five_axis) {
            status = 0;
            step = FINISHED;
          } else {
            step = MULTAX_QUESTION;
          }
        } else if (CMDSTA.reply == 1) {
          *h.wanted = 1;
          step = five_axis ? h.key_in : h.ways;
        } else {
          *h.wanted = 0;
          step = after(h);
        }
        break;
      }
      case FROM_WAYS:
      case RAPTO_WAYS: {
        const Half& h = step == FROM_WAYS ? from : rapto;
        ask_nc_menu(&h == &from ? "FROM" : "RAPTO", 3, WAYS);
        if (CMDSTA.key_status > 0) {
          status = 0;
          step = FINISHED;
        } else if (CMDSTA.key_status == 0) {
          step = back_from_ways(h);
        } else {
          step = CMDSTA.reply == 1 ? h.crosshair : CMDSTA.reply == 2 ? h.key_in : h.choose;
        }
        break;
      }
      case FROM_CROSSHAIR:
      case RAPTO_CROSSHAIR: {
        const Half& h = step == FROM_CROSSHAIR ? from : rapto;
        float p[3] = {0, 0, 0};
        switch (indicate_position_as("Indicate Position", p, false)) {
          case PositionAnswer::GIVEN:
            // The cutter starts and ends above the work at the retract plane.
            h.point[0] = p[0];
            h.point[1] = p[1];
            h.point[2] = NCSTATE.retract_plane;
            step = after(h);
            break;
          case PositionAnswer::BACK: step = h.ways; break;
          case PositionAnswer::DONE: step = back_from_ways(h); break;
        }
        break;
      }
      case FROM_KEY_IN:
      case RAPTO_KEY_IN: {
        const Half& h = step == FROM_KEY_IN ? from : rapto;
        ask_nc_form(h.fields, nullptr, h.point);
        if (CMDSTA.key_status < 0)
          step = after(h);
        else
          step = CMDSTA.key_status == 0 ? h.ways : back_from_ways(h);
        break;
      }
      case FROM_CHOOSE: choose_point(FROM_CHOOSE);
      case RAPTO_CHOOSE: choose_point(RAPTO_CHOOSE);
      default: step = START; break;
    }
  }
  // Otherwise the status of the last answer.
  CMDSTA.key_status = status == 0 ? 0 : -1;
  CMDSTA.step = 1;
}
