// The N/C Modals dialog of dialog mode: the NC modal words of NCSTATE in one
// dialog. It fills its controls when it opens, checks every field in order on
// OK (refusing the first bad one and staying open) and stores the words only
// when all of them pass; Cancel stores nothing. Both end with 1.
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>

#include "dialogs/engine_dialog.h"
#include "engine/store/saved_state.h"
#include "engine/window/nc_dialogs.h"
#include "nc/block_ncstate.h"
#include "nc/nc_modals.h"
#include "shell/app/dialog_controls.h"

namespace {

using namespace engine_dialog;

// Control ids of the dialog.
enum : std::int32_t {
  ID_SURFACE_FEET = 10201,
  ID_DISPLAY_MODE = 10202,  // 10202-10204
  ID_COOLANT = 10205,  // 10205-10209
  ID_SPINDLE_SPEED = 10210,
  ID_SPINDLE_DIR = 10211,  // 10211, 10212
  ID_ROUGH_INTOL = 10213,
  ID_ROUGH_OUTOL = 10214,
  ID_FINISH_INTOL = 10215,
  ID_RETRACT = 10216,
  ID_CLEARANCE = 10217,
  ID_RAPID_MODE = 10218,  // 10218, 10219
  ID_FINISH_OUTOL = 10220,
  ID_FEEDS = 10221,  // 10221-10223
  ID_DEEP_HOLE = 10224,  // 10224-10227
};

// A titled group of labelled fields at row, column of the dialog's body.
void field_group(EngineDialog& d, const QString& title, std::initializer_list<std::pair<int, QString>> fields, int row,
                 int column) {
  auto* box = new QGroupBox(title, &d);
  auto* grid = new QGridLayout(box);
  int r = 0;
  for (const auto& [id, label] : fields) d.field(grid, id, label, r++);
  d.body()->addWidget(box, row, column);
}

// The values OK takes, read before any is stored.
struct Entered {
  std::int32_t surface_feet = 0, spindle_speed = 0;
  float feeds[3] = {}, retract = 0, clearance = 0, tolerances[4] = {};
};

// Both tolerances of a pair above 0 and neither below `minimum`; otherwise
// the inside field is refused (holding the minimum when one fell below it).
bool take_tolerance_pair(EngineDialog& d, std::int32_t inside_id, std::int32_t outside_id, float minimum, float& inside,
                         float& outside) {
  const auto positive = [](float v) { return v > 0; };
  if (!d.take_real(inside_id, inside, positive) || !d.take_real(outside_id, outside, positive)) return false;
  if (inside >= minimum && outside >= minimum) return true;
  write_real_field_exactly(&d, inside_id, minimum);
  reject_field(&d, inside_id);
  return false;
}

bool take_fields(EngineDialog& d, Entered& e) {
  return d.take_int(ID_SURFACE_FEET, e.surface_feet, [](std::int32_t v) { return v > 0; }) &&
         d.take_real(ID_FEEDS, e.feeds[0]) && d.take_real(ID_FEEDS + 1, e.feeds[1]) &&
         d.take_real(ID_FEEDS + 2, e.feeds[2]) && d.take_int(ID_SPINDLE_SPEED, e.spindle_speed) &&
         d.take_real(ID_RETRACT, e.retract) && d.take_real(ID_CLEARANCE, e.clearance) &&
         take_tolerance_pair(d, ID_ROUGH_INTOL, ID_ROUGH_OUTOL, NC_ROUGH_TOLERANCE_MIN, e.tolerances[0],
                             e.tolerances[1]) &&
         take_tolerance_pair(d, ID_FINISH_INTOL, ID_FINISH_OUTOL, NC_FINISH_TOLERANCE_MIN, e.tolerances[2],
                             e.tolerances[3]);
}

void store_fields(EngineDialog& d, const Entered& e) {
  NCSTATE.sfm = e.surface_feet;
  NCSTATE.path_display = get_radio_choice(&d, ID_DISPLAY_MODE, ID_DISPLAY_MODE + 2);
  NCSTATE.coolant = get_radio_choice(&d, ID_COOLANT, ID_COOLANT + 4);
  NCSTATE.spindle_dir = get_radio_choice(&d, ID_SPINDLE_DIR, ID_SPINDLE_DIR + 1);
  // The rapid feed mode is kept as the menu's "Rapid Feed Mode" keeps it.
  NCSTATE.feed_flags = (NCSTATE.feed_flags & ~1) | (is_checked(&d, ID_RAPID_MODE + 1) ? 1 : 0);
  NCSTATE.rough_feed = e.feeds[0];
  NCSTATE.finish_feed = e.feeds[1];
  NCSTATE.rapid_feed = e.feeds[2];
  NCSTATE.retract_plane = e.retract;
  NCSTATE.clear_plane = e.clearance;
  NCSTATE.spindle_speed = e.spindle_speed;
  NCSTATE.rough_intol = e.tolerances[0];
  NCSTATE.rough_outol = e.tolerances[1];
  NCSTATE.finish_intol = e.tolerances[2];
  NCSTATE.finish_outol = e.tolerances[3];
}

// A radio of a group checked by its word (1-based), the first when the word
// names none.
void check_choice(EngineDialog& d, std::int32_t first, std::int32_t count, std::int32_t word) {
  check_radio(&d, first + (word >= 1 && word <= count ? word - 1 : 0));
}

}  // namespace

std::int32_t run_nc_modals_dialog() {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 1;
  EngineDialog d("N/C Modals", owner);
  d.group("Tool Path Display Mode", new QButtonGroup(&d),
          {{ID_DISPLAY_MODE, "Finish (&Tangent)"},
           {ID_DISPLAY_MODE + 1, "Finish (&Offset)"},
           {ID_DISPLAY_MODE + 2, "&Both Finish"}},
          0, 0);
  d.group("Coolant", new QButtonGroup(&d),
          {{ID_COOLANT, "O&n"},
           {ID_COOLANT + 1, "Non&e"},
           {ID_COOLANT + 2, "&Flood"},
           {ID_COOLANT + 3, "&Mist"},
           {ID_COOLANT + 4, "T&ap"}},
          0, 1);
  d.group("Rapid Feed Mode", new QButtonGroup(&d), {{ID_RAPID_MODE, "Fedrat/nnn"}, {ID_RAPID_MODE + 1, "&Rapid"}}, 0,
          2);
  auto* speeds = new QGridLayout;
  d.field(speeds, ID_SURFACE_FEET, "&Surface Ft. / Min.:", 0);
  d.field(speeds, ID_SPINDLE_SPEED, "S&pindle Speed:", 1);
  d.body()->addLayout(speeds, 1, 0);
  field_group(d, "Feed Rates", {{ID_FEEDS, "Rough:"}, {ID_FEEDS + 1, "Finish:"}, {ID_FEEDS + 2, "Rapid:"}}, 1, 1);
  d.group("Spindle Direction", new QButtonGroup(&d),
          {{ID_SPINDLE_DIR, "&Clockwise"}, {ID_SPINDLE_DIR + 1, "Co&unterclockwise"}}, 1, 2);
  field_group(d, "Plane Elevations", {{ID_RETRACT, "Retract:"}, {ID_CLEARANCE, "Clearance:"}}, 2, 0);
  field_group(d, "Tolerances",
              {{ID_ROUGH_INTOL, "Rough Intol:"},
               {ID_ROUGH_OUTOL, "Rough Outo&l:"},
               {ID_FINISH_INTOL, "Finish Intol:"},
               {ID_FINISH_OUTOL, "Finish Outol:"}},
              2, 1);
  field_group(d, "Deep Hole Parameters",
              {{ID_DEEP_HOLE, "D1/D Ratio:"},
               {ID_DEEP_HOLE + 1, "D2/D Ratio:"},
               {ID_DEEP_HOLE + 2, "Pullout D1:"},
               {ID_DEEP_HOLE + 3, "Pullout D2:"}},
              2, 2);
  d.add_buttons();

  check_choice(d, ID_DISPLAY_MODE, 3, NCSTATE.path_display);
  check_choice(d, ID_COOLANT, 5, NCSTATE.coolant);
  check_radio(&d, ID_RAPID_MODE + (NCSTATE.feed_flags & 1));
  check_choice(d, ID_SPINDLE_DIR, 2, NCSTATE.spindle_dir);
  write_int_field(&d, ID_SURFACE_FEET, NCSTATE.sfm);
  write_real_field_exactly(&d, ID_FEEDS, NCSTATE.rough_feed);
  write_real_field_exactly(&d, ID_FEEDS + 1, NCSTATE.finish_feed);
  write_real_field_exactly(&d, ID_FEEDS + 2, NCSTATE.rapid_feed);
  write_int_field(&d, ID_SPINDLE_SPEED, NCSTATE.spindle_speed);
  write_real_field_exactly(&d, ID_RETRACT, NCSTATE.retract_plane);
  write_real_field_exactly(&d, ID_CLEARANCE, NCSTATE.clear_plane);
  write_real_field_exactly(&d, ID_ROUGH_INTOL, NCSTATE.rough_intol);
  write_real_field_exactly(&d, ID_ROUGH_OUTOL, NCSTATE.rough_outol);
  write_real_field_exactly(&d, ID_FINISH_INTOL, NCSTATE.finish_intol);
  write_real_field_exactly(&d, ID_FINISH_OUTOL, NCSTATE.finish_outol);
  const float deep_hole[4] = {1.0f, 0.5f, 1.0f, 1.0f};
  for (std::int32_t k = 0; k < 4; ++k) write_real_field_exactly(&d, ID_DEEP_HOLE + k, deep_hole[k]);

  d.accept_fields = [&d]() -> std::int32_t {
    Entered e;
    if (!take_fields(d, e)) return 0;
    store_fields(d, e);
    return 1;
  };
  d.exec();
  return 1;
}
