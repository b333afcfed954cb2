// The library's dialogs for the miscellaneous components: "Grease Fittings
// Definition" (6200), "Retaining Ring Definition" (6300) and "Spring
// Definition" (6400), each on the plain values of
// engine/window/component_dialogs.h, and the spring fit rule.
#include "engine/window/component_dialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <cstdio>

#include "dialogs/engine_dialog.h"
#include "dialogs/library_placement.h"
#include "shell/app/dialog_controls.h"

using engine_dialog::EngineDialog;

float ring_list_size(std::int32_t position) {
  // 2.9375 has no ring: the list steps over it.
  const std::int32_t i = position < 43 ? position : position + 1;
  return 0.25f + 0.0625f * static_cast<float>(i);
}

SpringProblem spring_problem(std::int32_t kind, float diameter, float wire, float length, std::int32_t coils) {
  if (coils < 1 || diameter <= 0.0f || wire <= 0.0f || length <= 0.0f) return SpringProblem::NOT_POSITIVE;
  const float solid = static_cast<float>(coils) * wire;
  // A spring that just fits stays fitting: typed decimals are not exact in
  // single precision (10 x 0.1 against 2.6 - 1.6).
  const float slack = 1e-6f * std::max(1.0f, length);
  if (kind == 2) {
    if (diameter <= 3.0f * wire) return SpringProblem::DIAMETER;
    return solid > length - 2.0f * (diameter - 2.0f * wire) + slack ? SpringProblem::LENGTH : SpringProblem::NONE;
  }
  if (diameter <= 2.0f * wire) return SpringProblem::DIAMETER;
  return solid > length + slack || coils <= 2 ? SpringProblem::COILS : SpringProblem::NONE;
}

namespace {

bool positive(float v) { return v > 0.0f; }

}  // namespace

std::int32_t run_grease_fitting_form(GreaseFittingForm& form) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  constexpr int STRAIGHT = 6201, NPT = 6204, TOP = 6206, SIDE = 6207, ANGLE = 6208, GROUP = 6209, ORIGIN = 6210,
                X = 6214, Y = 6215;
  EngineDialog d("Grease Fittings Definition", owner);
  auto* shapes = new QButtonGroup(&d);
  d.group("Shape", shapes, {{STRAIGHT, "St&raight"}, {STRAIGHT + 1, "&90 Degree"}, {STRAIGHT + 2, "45 &Degree"}}, 0, 0);
  auto* threads = new QButtonGroup(&d);
  d.group("Thread", threads, {{NPT, "1/&8 - 27 NPT"}, {NPT + 1, "1/&4 - 28"}}, 1, 0);
  d.field(d.body(), ANGLE, "&Angle:", 2, 0);
  const PlacementIds ids{TOP, SIDE, GROUP, ORIGIN, X, Y};
  add_placement(d, ids, form.placement, 0);
  d.add_buttons();
  check_radio(&d, STRAIGHT);
  check_radio(&d, NPT);
  write_real_field(&d, ANGLE, 0);
  d.accept_fields = [&]() -> std::int32_t {
    GreaseFittingForm f = form;
    if (!take_placement(d, ids, f.placement)) return 0;
    f.shape = get_radio_choice(&d, STRAIGHT, STRAIGHT + 2);
    f.thread = get_radio_choice(&d, NPT, NPT + 1);
    if (!d.take_real(ANGLE, f.angle)) return 0;
    form = f;
    return 1;
  };
  return engine_dialog::run_for_code(d);
}

std::int32_t run_retaining_ring_form(RetainingRingForm& form) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  constexpr int ORIGIN = 6301, X = 6305, Y = 6306, GROUP = 6307, TOP = 6308, SIDE = 6309, INTERNAL = 6310, SIZE = 6313,
                ANGLE = 6314;
  EngineDialog d("Retaining Ring Definition", owner);
  auto* types = new QButtonGroup(&d);
  d.group("Ring Type", types, {{INTERNAL, "&Internal"}, {INTERNAL + 1, "&External"}}, 0, 0, 1, 2);
  QComboBox* sizes = d.list_field(d.body(), SIZE, "Si&ze:", 1);
  d.field(d.body(), ANGLE, "&Angle:", 2, 0);
  const PlacementIds ids{TOP, SIDE, GROUP, ORIGIN, X, Y};
  add_placement(d, ids, form.placement, 0);
  d.add_buttons();
  check_radio(&d, INTERNAL);
  for (std::int32_t k = 0; k < RING_LIST_SIZES; ++k) {
    char text[16];
    std::snprintf(text, sizeof text, "%6.4f", static_cast<double>(ring_list_size(k)));
    sizes->addItem(QString::fromLatin1(text));
  }
  sizes->setCurrentIndex(0);
  write_real_field(&d, ANGLE, 0);
  d.accept_fields = [&]() -> std::int32_t {
    RetainingRingForm f = form;
    if (!take_placement(d, ids, f.placement)) return 0;
    f.type = get_radio_choice(&d, INTERNAL, INTERNAL + 1);
    if (!d.take_real(ANGLE, f.angle)) return 0;
    form = f;
    return (sizes->currentIndex() < 0 ? 0 : sizes->currentIndex()) + 2;
  };
  return engine_dialog::run_for_code(d);
}

std::int32_t run_spring_form(SpringForm& form) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  constexpr int TOP = 6401, SIDE = 6402, GROUP = 6403, ORIGIN = 6404, X = 6408, Y = 6409, COMPRESSION = 6410,
                DIAMETER = 6412, WIRE = 6413, LENGTH = 6414, COILS = 6415, ANGLE = 6416;
  EngineDialog d("Spring Definition", owner);
  auto* types = new QButtonGroup(&d);
  d.group("Spring Type", types, {{COMPRESSION, "Co&mpression"}, {COMPRESSION + 1, "&Extension"}}, 0, 0, 1, 2);
  d.field(d.body(), DIAMETER, "Outside &Diameter:", 1, 0);
  d.field(d.body(), WIRE, "&Wire Diameter:", 2, 0);
  d.field(d.body(), LENGTH, "&Length:", 3, 0);
  d.field(d.body(), COILS, "&Number of Coils:", 4, 0);
  d.field(d.body(), ANGLE, "&Angle:", 5, 0);
  const PlacementIds ids{TOP, SIDE, GROUP, ORIGIN, X, Y};
  add_placement(d, ids, form.placement, 0);
  d.add_buttons();
  check_radio(&d, COMPRESSION);
  write_real_field_exactly(&d, DIAMETER, form.diameter);
  write_real_field_exactly(&d, WIRE, form.wire);
  write_real_field_exactly(&d, LENGTH, form.length);
  write_int_field(&d, COILS, form.coils);
  write_real_field_exactly(&d, ANGLE, form.angle);
  d.accept_fields = [&]() -> std::int32_t {
    SpringForm f = form;
    f.kind = get_radio_choice(&d, COMPRESSION, COMPRESSION + 1);
    if (!take_placement(d, ids, f.placement)) return 0;
    if (!d.take_real(DIAMETER, f.diameter, positive) || !d.take_real(WIRE, f.wire, positive) ||
        !d.take_real(LENGTH, f.length, positive) || !d.take_int(COILS, f.coils, [](std::int32_t c) { return c > 0; }) ||
        !d.take_real(ANGLE, f.angle))
      return 0;
    switch (spring_problem(f.kind, f.diameter, f.wire, f.length, f.coils)) {
      case SpringProblem::NONE: break;
      case SpringProblem::DIAMETER: reject_field(&d, DIAMETER); return 0;
      case SpringProblem::LENGTH: reject_field(&d, LENGTH); return 0;
      default: reject_field(&d, COILS); return 0;
    }
    form = f;
    return 1;
  };
  return engine_dialog::run_for_code(d);
}
