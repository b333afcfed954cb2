// The design element library's dialogs of dialog mode for the
// miscellaneous components: "Grease Fittings Definition", "Retaining Ring
// Definition" and "Spring Definition", each on plain values that the
// library copies from and to its words, and the spring fit rule that the
// spring dialog and the spring form share. Without a windowed application
// each answers 0 (Cancel).
#pragma once

#include <cstdint>

#include "engine/window/library_size_dialogs.h"

// "Grease Fittings Definition": the shape, the thread, the angle and the
// placement controls.
struct GreaseFittingForm {
  std::int32_t shape = 1;  // answer: 1 straight, 2 90 degree, 3 45 degree
  std::int32_t thread = 1;  // answer: 1 1/8-27 NPT, 2 1/4-28
  float angle = 0;  // answer
  SizeDialogPlacement placement;  // view preset; answers
};
// run_grease_fitting_form: template 6200. 1 after OK, 0 after Cancel.
std::int32_t run_grease_fitting_form(GreaseFittingForm& form);

// The nominal sizes of the retaining ring list, in list order: 0.25 +
// 0.0625 i for i = 0 to 46 without i = 43 (2.9375). List position k stands
// for size row k + 2.
inline constexpr std::int32_t RING_LIST_SIZES = 46;
float ring_list_size(std::int32_t position);

// "Retaining Ring Definition": the ring type, the size list, the angle and
// the placement controls.
struct RetainingRingForm {
  std::int32_t type = 1;  // answer: 1 internal, 2 external
  float angle = 0;  // answer
  SizeDialogPlacement placement;  // view preset; answers
};
// run_retaining_ring_form: template 6300. The list position + 2 after OK,
// 0 after Cancel.
std::int32_t run_retaining_ring_form(RetainingRingForm& form);

// What is wrong with a spring of `coils` coils of wire `wire` in outside
// diameter `diameter` and length `length`, in the order it is checked: a
// value of 0 or less (coils below 1), then a spring that does not fit. A
// compression spring (kind 1, or any kind but 2) needs coils x wire no more
// than the length, more than two coils (its end coils are closed) and an
// outside diameter above twice the wire; an extension spring (kind 2)
// needs coils x wire no more than the length less two end loops of the
// inside diameter and an outside diameter above three times the wire.
enum class SpringProblem { NONE, NOT_POSITIVE, COILS, LENGTH, DIAMETER };
SpringProblem spring_problem(std::int32_t kind, float diameter, float wire, float length, std::int32_t coils);

// "Spring Definition": presets in, answers out.
struct SpringForm {
  std::int32_t kind = 1;  // answer: 1 compression, 2 extension (opens on compression)
  float diameter = 0, wire = 0, length = 0, angle = 0;  // presets and answers
  std::int32_t coils = 0;  // preset and answer
  SizeDialogPlacement placement;  // view and group presets; answers
};
// run_spring_form: template 6400. 1 after OK, 0 after Cancel. OK refuses a
// value of 0 or less on its field, a spring too long for its coils on the
// coils field (compression) or the length field (extension), and a
// diameter too small for its wire on the diameter field.
std::int32_t run_spring_form(SpringForm& form);
