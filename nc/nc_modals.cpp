// The N/C Modals command (link 150): the eleven items of its menu, each
// setting its NCSTATE words, and the dialog that does the whole work in
// dialog mode. A modal change does not mark the drawing changed: the NC
// modals last one run of the program and every drawing opened starts from
// the defaults.
#include "nc/nc_modals.h"

#include <string_view>

#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "engine/window/nc_dialogs.h"
#include "nc/block_ncstate.h"
#include "nc/nc_forms.h"
#include "nc/nc_links.h"

namespace {

constexpr std::string_view MODALS_MENU =
    "Surface Feet Per Minute*Tool Path Display Mode*Coolant*Spindle Direction*Feed Rates*Spindle Speed*"
    "Clearance/Retract Planes*Tolerances*Deep Hole Parameters*Rapid Feed Mode*Display N/C Modals*";
constexpr std::int32_t DISPLAY_ITEM = 11;

// One option list into an integer word; an answer sets it to the option.
void choose_into(std::string_view title, std::int32_t count, std::string_view options, std::int32_t& word) {
  ask_nc_menu(title, count, options);
  if (nc_menu_answered(CMDSTA.key_status, CMDSTA.reply, count)) word = CMDSTA.reply;
}

void ask_tolerances() {
  static constexpr NcField FIELDS[] = {{2, "Ruff Intol"}, {2, "Ruff Outol"}, {2, "Fin Intol"}, {2, "Fin Outol"}};
  for (;;) {
    float t[4] = {NCSTATE.rough_intol, NCSTATE.rough_outol, NCSTATE.finish_intol, NCSTATE.finish_outol};
    if (!ask_nc_form(FIELDS, nullptr, t)) return;
    if (!settle_nc_tolerances(t)) continue;
    NCSTATE.rough_intol = t[0];
    NCSTATE.rough_outol = t[1];
    NCSTATE.finish_intol = t[2];
    NCSTATE.finish_outol = t[3];
    return;
  }
}

// The step of item `item` (CMDSTA.step = item + 1).
void run_modal_item(std::int32_t item) {
  switch (item) {
    case 1: (void)ask_nc_integer({3, "SFM"}, NCSTATE.sfm); break;
    case 2:
      choose_into("Tool Path Display Mode", 3, "Finish(Tangent)*Finish(Offset)*Both Finish*", NCSTATE.path_display);
      break;
    case 3: choose_into("Coolant", 5, "On*None*Flood*Mist*Tap*", NCSTATE.coolant); break;
    case 4: choose_into("Spindle Direction", 2, "Clw*Cclw*", NCSTATE.spindle_dir); break;
    case 5: {
      static constexpr NcField FEEDS[] = {{18, "Rough Fd"}, {18, "Finish Fd"}, {18, "Rapid"}};
      float v[3] = {NCSTATE.rough_feed, NCSTATE.finish_feed, NCSTATE.rapid_feed};
      if (!ask_nc_form(FEEDS, nullptr, v)) break;
      NCSTATE.rough_feed = v[0];
      NCSTATE.finish_feed = v[1];
      NCSTATE.rapid_feed = v[2];
      break;
    }
    case 6: (void)ask_nc_integer({3, "Spindl Spd"}, NCSTATE.spindle_speed); break;
    case 7: {
      // Both planes are written back, whatever was typed.
      static constexpr NcField PLANES[] = {{34, "Retract Pl"}, {34, "Clearance"}};
      float v[2] = {NCSTATE.retract_plane, NCSTATE.clear_plane};
      if (!ask_nc_form(PLANES, nullptr, v)) break;
      NCSTATE.retract_plane = v[0];
      NCSTATE.clear_plane = v[1];
      break;
    }
    case 8: ask_tolerances(); break;
    case 9: {
      // Shown for the record: the point-to-point command asks its own
      // deep-hole values.
      static constexpr NcField DEEP_HOLE[] = {
          {2, "D1/D Ratio"}, {2, "D2/D Ratio"}, {2, "Pullout D1"}, {2, "Pullout D2"}};
      float v[4] = {1.0f, 0.5f, 1.0f, 1.0f};
      ask_nc_form(DEEP_HOLE, nullptr, v);
      break;
    }
    case 10: {
      ask_nc_menu("Rapid Feed Mode", 2, "Fedrat/NNN*Rapid*");
      if (nc_menu_answered(CMDSTA.key_status, CMDSTA.reply, 2))
        NCSTATE.feed_flags = (NCSTATE.feed_flags & ~1) | (CMDSTA.reply - 1);
      break;
    }
    default: break;
  }
}

}  // namespace

bool settle_nc_tolerances(float t[4]) {
  if ((t[0] <= 0 && t[1] <= 0) || (t[2] <= 0 && t[3] <= 0)) return false;
  if (t[0] < NC_ROUGH_TOLERANCE_MIN && t[1] < NC_ROUGH_TOLERANCE_MIN) t[0] = NC_ROUGH_TOLERANCE_MIN;
  if (t[2] < NC_FINISH_TOLERANCE_MIN && t[3] < NC_FINISH_TOLERANCE_MIN) t[2] = NC_FINISH_TOLERANCE_MIN;
  return true;
}

NcModalWords nc_modal_words() {
  NcModalWords w{};
  w.surface_speed = NCSTATE.sfm;
  w.path_display = NCSTATE.path_display;
  w.cutter_side = NCSTATE.tool_axis_code;
  w.coolant = NCSTATE.coolant;
  w.spindle_dir = NCSTATE.spindle_dir;
  w.rough_feed = NCSTATE.rough_feed;
  w.finish_feed = NCSTATE.finish_feed;
  w.rapid_feed = NCSTATE.rapid_feed;
  w.spindle_speed = NCSTATE.spindle_speed;
  w.rough_cut_distance = NCSTATE.depth;
  w.retract_plane = NCSTATE.retract_plane;
  w.clear_plane = NCSTATE.clear_plane;
  w.rough_intol = NCSTATE.rough_intol;
  w.rough_outol = NCSTATE.rough_outol;
  w.finish_intol = NCSTATE.finish_intol;
  w.finish_outol = NCSTATE.finish_outol;
  return w;
}

void nc_modals_command() {
  if (ICNTL.dialog_mode == 1) {
    run_nc_modals_dialog();
    CMDSTA.step = 1;
    return;
  }
  for (;;) {
    CMDSTA.step = 2;
    CMDSTA.option_word = 0;
    ask_nc_menu("N/C Modals", 11, MODALS_MENU);
    if (CMDSTA.key_status >= 0) break;
    const std::int32_t item = CMDSTA.reply;
    if (item == DISPLAY_ITEM) {
      format_nc_modal_status(nc_modal_words());
      break;
    }
    if (item < 1 || item > DISPLAY_ITEM) continue;
    CMDSTA.step = item + 1;
    run_modal_item(item);
    // An answer or the back key: the menu again; the done key ends.
    if (CMDSTA.key_status > 0) break;
  }
  CMDSTA.step = 1;
}
