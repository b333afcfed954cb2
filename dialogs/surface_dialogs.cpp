// The surface definition dialogs of dialog mode: axis, fillet surface,
// sphere, cylinder, torus, cone and surface paths. Each fills its controls
// when it opens, checks its fields in order on OK (refusing the first bad
// one and staying open), writes the engine's words and ends with its result
// code; Cancel ends with 0 and leaves the engine's words as they were.
//
// Sections: location groups; axis; fillet; sphere; cylinder and cone;
// torus; surface paths; surface parameters.
#include "engine/window/surface_dialogs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <algorithm>
#include <span>

#include "dialogs/engine_dialog.h"
#include "engine/store/saved_state.h"
#include "engine/surfaces/surface_definitions.h"
#include "shell/app/dialog_controls.h"

namespace {

using namespace engine_dialog;

// Zero fails the test and so does a NaN, because comparisons with NaN are false. The radius fields
// pass this to take_real as their range rule.
bool positive(float v) { return v > 0; }

// ---- Location groups

// A location group of three choices from `first` (crosshair, key in,
// choose point, and `delta` a fourth) with X, Y, Z fields from
// `first` + 3 (+ 4 with a delta), at `row` of the dialog.
void location_group(EngineDialog& d, const QString& title, std::int32_t first, bool delta, int row) {
  auto* buttons = new QButtonGroup(&d);
  // Both lists stay named locals because copying an initializer_list copies no elements: the one
  // handed to group still points at an array that lives until this function returns.
  std::initializer_list<std::pair<int, QString>> three = {
      {first, "&Crosshair Position"}, {first + 1, "&Key In Coordinates"}, {first + 2, "Choose &Point"}};
  // These shortcut letters (R, E, H, D) differ from those of the three-choice group (C, K, P), so
  // the axis dialog can show both groups without a clash.
  std::initializer_list<std::pair<int, QString>> four = {{first, "C&rosshair Position"},
                                                         {first + 1, "K&ey In Coordinates"},
                                                         {first + 2, "C&hoose Point"},
                                                         {first + 3, "&Delta"}};
  QGridLayout* g = d.group(title, buttons, delta ? four : three, row, 0);
  // The fields follow straight after the radios: 1801 without a delta gives fields 1804 to 1806,
  // and 1807 with a delta gives 1811 to 1813.
  const std::int32_t fields = first + (delta ? 4 : 3);
  d.field(g, fields, "X:", 0, 1);
  d.field(g, fields + 1, "Y:", 1, 1);
  d.field(g, fields + 2, "Z:", 2, 1);
  check_radio(&d, first);
}

// The fields of a group follow its key-in choice (and its delta).
void couple_fields(EngineDialog& d, std::int32_t first, bool delta) {
  const std::int32_t fields = first + (delta ? 4 : 3);
  // Run by each toggle and once at the start. It looks at the radios afresh, so it does not matter
  // whether the old choice goes off before or after the new one comes on.
  const auto update = [&d, first, fields, delta] {
    const bool on = is_checked(&d, first + 1) || (delta && is_checked(&d, first + 3));
    enable_control_range(&d, fields, fields + 2, on);
  };
  for (std::int32_t id = first; id < fields; ++id)
    QObject::connect(qobject_cast<QAbstractButton*>(dialog_control(&d, id)), &QAbstractButton::toggled, &d, update);
  // location_group checked its first radio before these connections existed, so the opening state,
  // crosshair chosen and fields disabled, has to be set by a direct call.
  update();
}

// A group's X, Y and Z fields from `fields` opened at (x, y) and the work
// depth.
void show_point(EngineDialog& d, std::int32_t fields, float x, float y) {
  write_real_field(&d, fields, x);
  write_real_field(&d, fields + 1, y);
  write_real_field(&d, fields + 2, CMDSTA.work_depth);
}

// The three real words from `word`, where a group's point goes.
std::span<float, 3> point_words(std::int32_t word) { return std::span<float, 3>(&real_word(word), 3); }

// The four path counts of fields `first` to `first` + 3, each a number of
// at least 2; a field that is not is shown as 2 and refused, for the user
// to confirm.
bool take_path_counts(EngineDialog& d, std::int32_t first, std::int32_t out[4]) {
  // Stops at the first bad field, with earlier elements of `out` already filled. The callers
  // therefore pass a scratch array and copy it to their counts after a true result.
  for (std::int32_t k = 0; k < 4; ++k) {
    std::int32_t ok = 0;
    out[k] = read_int_field(&d, first + k, ok);
    if (ok == 0 || out[k] < 2) {
      write_int_field(&d, first + k, 2);
      reject_field(&d, first + k);
      return false;
    }
  }
  return true;
}

}  // namespace

// ---- Axis

std::int32_t run_axis_dialog() {
  // Words 2 to 4 take the start and 5 to 7 the end, each written here only if that point is keyed
  // in or given as a delta. For the other choices the result code tells the caller what was
  // picked.
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  // Recorded before anything can write the words and handed to run, because accept_fields stores
  // field by field and the user may still cancel after a refused OK.
  const SavedWords saved;
  EngineDialog d("Axis Definition", owner);
  location_group(d, "Start Point", 1801, false, 0);
  location_group(d, "End Point", 1807, true, 1);
  d.add_buttons();
  for (const std::int32_t x : {1804, 1811}) show_point(d, x, 0, 0);
  couple_fields(d, 1801, false);
  couple_fields(d, 1807, true);
  // Zero from accept_fields means a field was refused and the dialog stays open. Any other value
  // is the result, so an accepted set of choices must give a nonzero code.
  d.accept_fields = [&d]() -> std::int32_t {
    if (is_checked(&d, 1802) && !d.take_point(1804, point_words(2))) return 0;
    const bool delta = is_checked(&d, 1810);
    if (is_checked(&d, 1808) || delta) {
      if (!d.take_point(1811, point_words(5))) return 0;
      // The delta is relative to the start, so the start has to be taken first. A keyed start of
      // 10, 0, 0 and a delta of 5, 5, 0 leave 15, 5, 0 in words 5 to 7.
      if (delta)
        for (std::int32_t k = 0; k < 3; ++k) real_word(5 + k) += real_word(2 + k);
    }
    // Start is 1 to 3 and end 1 to 4, so the remainder by 4 gives the start and the quotient the
    // end. Crosshair with a delta end is 1 + 4 * 4 = 17; the smallest code is 5, clear of Cancel's
    // 0.
    return get_radio_choice(&d, 1801, 1803) + 4 * get_radio_choice(&d, 1807, 1810);
  };
  return run(d, saved);
}

// ---- Fillet

std::int32_t run_fillet_surface_dialog() {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  EngineDialog d("Fillet Surface Definition", owner);
  d.body()->addWidget(d.check(701, "Predefine &Center Path?"), 0, 0);
  d.body()->addWidget(d.check(702, "Define &Edge Curves?"), 1, 0);
  d.field(d.body(), 703, "&Radius:", 2, 0);
  d.field(d.body(), 706, "&Number of Points:", 3, 0);
  auto* quadrant = new QButtonGroup(&d);
  d.group("Quadrant Selection", quadrant, {{704, "Cr&osshair Position"}, {705, "Choose &Point"}}, 4, 0);
  d.add_buttons();
  write_real_field(&d, 703, CMDSTA.last_radius);
  write_int_field(&d, 706, 30);
  set_checked(&d, 702, true);
  check_radio(&d, 704);
  d.accept_fields = [&d]() -> std::int32_t {
    if (!d.take_real(703, real_word(238), positive)) return 0;
    real_word(239) = real_word(238);
    std::int32_t points = 0;
    if (!d.take_int(706, points, [](std::int32_t n) { return n > 1; })) return 0;
    // Center path is bit 0, edge curves bit 1, a chosen quadrant point bit 2, and the point count
    // sits above them. The opening choices give 2 + 8 * 30 = 242. With at least 2 points the code
    // is at least 16, so it cannot pass for Cancel.
    return (is_checked(&d, 701) ? 1 : 0) + 2 * (is_checked(&d, 702) ? 1 : 0) +
           4 * (get_radio_choice(&d, 704, 705) - 1) + 8 * points;
  };
  return run(d, saved);
}

// ---- Sphere

std::int32_t run_sphere_dialog() {
  // Words 1 to 3 take a keyed center, 4 the radius, 5 and 6 the equator angles, 7 and 8 the
  // circumference angles.
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  EngineDialog d("Sphere Definition", owner);
  location_group(d, "Center", 201, false, 0);
  d.field(d.body(), 207, "R&adius:", 1, 0);
  d.field(d.body(), 208, "Equator &Start Angle:", 2, 0);
  d.field(d.body(), 209, "Equator E&nd Angle:", 3, 0);
  d.field(d.body(), 210, "Circumference S&tart Angle:", 4, 0);
  d.field(d.body(), 211, "Circumference End An&gle:", 5, 0);
  d.add_buttons();
  show_point(d, 204, real_word(1), real_word(2));
  write_real_field(&d, 207, CMDSTA.last_radius);
  const float angles[4] = {0, 180, 0, 360};
  for (std::int32_t k = 0; k < 4; ++k) write_real_field(&d, 208 + k, angles[k]);
  couple_fields(d, 201, false);
  d.accept_fields = [&d]() -> std::int32_t {
    if (is_checked(&d, 202) && !d.take_point(204, point_words(1))) return 0;
    if (!d.take_real(207, real_word(4), positive)) return 0;
    for (std::int32_t pair = 0; pair < 2; ++pair) {
      const std::int32_t id = 208 + 2 * pair, w = 5 + 2 * pair;
      if (!d.take_real(id, real_word(w))) return 0;
      const float start = real_word(w);
      // The angles are compared as typed and must rise: 350 to 10 is refused, as are equal angles,
      // while 350 to 370 passes.
      if (!d.take_real(id + 1, real_word(w + 1), [start](float end) { return end > start; })) return 0;
    }
    return get_radio_choice(&d, 201, 203);
  };
  return run(d, saved);
}

// ---- Cylinder and cone

namespace {

// The axis choice group of the cylinder and cone, Line first.
void axis_choice(EngineDialog& d, std::int32_t first) {
  auto* buttons = new QButtonGroup(&d);
  d.group("Axis Definition", buttons, {{first, "&Line"}, {first + 1, "&Points"}}, 0, 0);
  check_radio(&d, first);
}

}  // namespace

std::int32_t run_cylinder_dialog() {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  EngineDialog d("Cylinder Definition", owner);
  axis_choice(d, 1901);
  d.field(d.body(), 1903, "&Start Angle:", 1, 0);
  d.field(d.body(), 1904, "&End Angle:", 2, 0);
  d.field(d.body(), 1905, "&Radius:", 3, 0);
  d.add_buttons();
  write_real_field(&d, 1903, 0);
  write_real_field(&d, 1904, 360);
  write_real_field(&d, 1905, CMDSTA.last_radius);
  d.accept_fields = [&d]() -> std::int32_t {
    if (!d.take_real(1903, real_word(8)) || !d.take_real(1904, real_word(9))) return 0;
    // The order test below works on the converted pair, not on the typed one. Each OK reads both
    // fields afresh, so the conversion is not applied to its own result after a refused radius.
    const std::array<float, 2> turn = positive_turn_angles(real_word(8), real_word(9));
    real_word(8) = turn[0];
    real_word(9) = turn[1];
    // The negated less-than refuses equal angles and a NaN as well. The end angle field is the one
    // shown as refused, since take_real accepted each angle by itself.
    if (!(real_word(8) < real_word(9))) {
      reject_field(&d, 1904);
      return 0;
    }
    if (!d.take_real(1905, real_word(10), positive)) return 0;
    return get_radio_choice(&d, 1901, 1902);
  };
  return run(d, saved);
}

// The half angle goes to word 1, apart from the angles in 8 and 9 and the small radius in 10. The
// small radius may be 0, which is a cone that comes to a point.
std::int32_t run_cone_dialog() {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  EngineDialog d("Cone Definition", owner);
  axis_choice(d, 2001);
  d.field(d.body(), 2003, "&Start Angle:", 1, 0);
  d.field(d.body(), 2004, "&End Angle:", 2, 0);
  d.field(d.body(), 2005, "S&mall Radius:", 3, 0);
  d.field(d.body(), 2006, "&Half Angle:", 4, 0);
  d.add_buttons();
  const float values[4] = {0, 360, 0, 30};
  for (std::int32_t k = 0; k < 4; ++k) write_real_field(&d, 2003 + k, values[k]);
  d.accept_fields = [&d]() -> std::int32_t {
    if (!d.take_real(2003, real_word(8)) || !d.take_real(2004, real_word(9))) return 0;
    if (!d.take_real(2005, real_word(10), [](float r) { return r >= 0; })) return 0;
    if (!d.take_real(2006, real_word(1), [](float a) { return a > 0 && cone_half_angle_accepted(a); })) return 0;
    return get_radio_choice(&d, 2001, 2002);
  };
  return run(d, saved);
}

// ---- Torus

std::int32_t run_torus_dialog() {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  EngineDialog d("Torus Definition", owner);
  location_group(d, "Center", 601, false, 0);
  d.field(d.body(), 607, "&Inner Radius:", 1, 0);
  d.field(d.body(), 608, "&Outer Radius:", 2, 0);
  d.field(d.body(), 609, "&Start Angle:", 3, 0);
  d.field(d.body(), 610, "&End Angle:", 4, 0);
  d.add_buttons();
  show_point(d, 604, real_word(1), real_word(2));
  write_real_field(&d, 607, real_word(4));
  write_real_field(&d, 608, real_word(5));
  write_real_field(&d, 609, 0);
  write_real_field(&d, 610, 360);
  couple_fields(d, 601, false);
  d.accept_fields = [&d]() -> std::int32_t {
    if (is_checked(&d, 602) && !d.take_point(604, point_words(1))) return 0;
    if (!d.take_real(607, real_word(4), positive) || !d.take_real(608, real_word(5), positive)) return 0;
    // Equal radii leave no tube.
    if (real_word(4) == real_word(5)) {
      reject_field(&d, 608);
      return 0;
    }
    // Done after the equality test, which compares the radii as typed. If an angle is refused
    // later, the next OK reads the radii from their fields again.
    const std::array<float, 2> radii = torus_radii(real_word(4), real_word(5));
    real_word(4) = radii[0];
    real_word(5) = radii[1];
    // The angles go where the torus engine reads them.
    if (!d.take_real(609, real_word(7)) || !d.take_real(610, real_word(8))) return 0;
    return get_radio_choice(&d, 601, 603);
  };
  return run(d, saved);
}

// ---- Surface paths

std::int32_t run_surface_path_dialog(std::int32_t counts[4]) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  EngineDialog d("Surface Path Definition", owner);
  d.field(d.body(), 3301, "Number of &U Paths:", 0, 0);
  d.field(d.body(), 3302, "Number of &V Paths:", 1, 0);
  d.field(d.body(), 3303, "Number of Points / U &Path:", 2, 0);
  d.field(d.body(), 3304, "Number of Points / V P&ath:", 3, 0);
  d.body()->addWidget(d.check(3305, "&Modify Surfaces?"), 4, 0);
  d.add_buttons();
  for (std::int32_t k = 0; k < 4; ++k) write_int_field(&d, 3301 + k, counts[k]);
  d.accept_fields = [&d, counts]() -> std::int32_t {
    std::int32_t read[4] = {};
    if (!take_path_counts(d, 3301, read)) return 0;
    std::copy(read, read + 4, counts);
    // Leaving the surfaces alone is 2 and not 0, because 0 would hold the dialog open and is also
    // the code for Cancel.
    return is_checked(&d, 3305) ? 1 : 2;
  };
  return run(d, saved);
}

// ---- Surface parameters

std::int32_t run_surface_parameters_dialog(std::int32_t kind, std::int32_t counts[4], float reals[5]) {
  // The result runs the other way from the dialogs above: 0 for an accepted OK, 1 for Cancel or
  // when no dialog can be shown. `reals` needs five elements for every kind, since the fifth is
  // read even when the radius field is hidden.
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 1;
  const SavedWords saved;
  static const char* const RANGES[5][4] = {
      {"Minimum U:", "Maximum U:", "Minimum V:", "Maximum V:"},
      {"Start Angle:", "End Angle:", "Start Parameter:", "End Parameter:"},
      {"Initial Parameter:", "End Parameter:", "Curve Parameter 1:", "Curve Parameter 2:"},
      {"Equator Start:", "Equator End:", "Circumference Start:", "Circumference End:"},
      {"Start Angle:", "End Angle:", "Circumference Start:", "Circumference End:"},
  };
  // A kind outside 1 to 5 takes the nearest row, so 0 is labelled like 1 and 9 like 5.
  const auto* labels = RANGES[std::clamp(kind, 1, 5) - 1];
  const bool sphere = kind == 4;
  EngineDialog d("Surface Parameters", owner);
  d.field(d.body(), 10501, "Number of U Paths:", 0, 0);
  d.field(d.body(), 10502, "Number of V Paths:", 1, 0);
  d.field(d.body(), 10503, "Number of Points / U Path:", 2, 0);
  d.field(d.body(), 10504, "Number of Points / V Path:", 3, 0);
  for (std::int32_t k = 0; k < 4; ++k) d.field(d.body(), 10505 + k, labels[k], 4 + k, 0, 10510 + k);
  d.field(d.body(), 10509, "Radius:", 8, 0, 10514);
  d.add_buttons();
  for (std::int32_t k = 0; k < 4; ++k) {
    write_int_field(&d, 10501 + k, counts[k]);
    write_real_field(&d, 10505 + k, reals[k]);
  }
  if (sphere)
    write_real_field(&d, 10509, reals[4]);
  else
    hide_field(d, 10509);
  d.accept_fields = [&d, counts, reals, sphere]() -> std::int32_t {
    std::int32_t read[4] = {};
    if (!take_path_counts(d, 10501, read)) return 0;
    // Scratch copies are filled first and the caller's arrays last, so a refused field leaves both
    // arrays as they were. Unless the kind is 4, four reals are copied back and the radius keeps
    // its old value.
    float values[5] = {reals[0], reals[1], reals[2], reals[3], reals[4]};
    for (std::int32_t k = 0; k < 4; ++k)
      if (!d.take_real(10505 + k, values[k])) return 0;
    if (sphere && !d.take_real(10509, values[4])) return 0;
    std::copy(read, read + 4, counts);
    std::copy(values, values + (sphere ? 5 : 4), reals);
    return 1;
  };
  return run(d, saved) == 0 ? 1 : 0;
}
