// The library's symbol dialogs, "Finish Mark Definition" and "Weld
// Definition", on plain values: presets in, answers out.
#pragma once

#include <cstdint>
#include <string>

// The values of "Finish Mark Definition".
struct FinishMarkForm {
  std::int32_t roughness = 0;  // 1 "Roughness?" checked (answer)
  std::int32_t minimum = 0, maximum = 0;  // the roughness values (answers)
  std::int32_t waviness = 0;  // 1 "Waviness?" checked (answer)
  float wave = 0;  // the waviness maximum (answer)
  std::int32_t lay = 0;  // 0 None, 1-6 (answer)
  float angle = 0;  // symbol angle (answer)
  std::int32_t group = 0;  // 1 "Group?" checked (answer)
  std::int32_t origin_choice = 1;  // 1-4 (answer)
  float x = 0, y = 0;  // keyed origin (answer, Key In Coordinates only)
};
// run_finish_mark_form: template 6500; it opens with every value 0, Lay
// None and the value fields disabled. 1 after OK, 0 after Cancel.
std::int32_t run_finish_mark_form(FinishMarkForm& form);

// The values of "Weld Definition".
struct WeldForm {
  std::int32_t kind = 1;  // 1-11 (preset)
  float size = 0, second = 0, third = 0, root = 0, angle = 0;  // presets and answers (spot: second unused)
  std::int32_t quantity = 0;  // spot weld quantity, preset and answer
  std::int32_t all_around = 0, field_weld = 0, group = 0;  // check boxes (answers)
  std::string process;  // welding process, at most 4 characters (answer)
};
// run_weld_form: template 6600; the weld location 1-3 after OK, 0 after
// Cancel. OK wants a weld size above 0.
std::int32_t run_weld_form(WeldForm& form);
