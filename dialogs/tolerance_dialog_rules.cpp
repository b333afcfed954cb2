// The tolerancing dialogs' codes, enable rules and datum slots.
#include "dialogs/tolerance_dialog_rules.h"

#include <algorithm>

// The letter count is held to 1 to 8 so that it stays within three bits. Origin 2, leader 4,
// connection 1 and three letters give 2 + 32 + 64 + 2048 = 2146.
std::int32_t datum_dialog_code(const DatumDialogChoices& c) {
  return c.origin + 8 * c.leader + 64 * c.connection + (c.arc_centre ? 512 : 0) +
         1024 * std::clamp(c.letters - 1, 0, 7);
}

// Origin 1, the first characteristic, a four-character tolerance without condition or datums,
// leader 1 and connection 1 give 1 + 8 + 1024 + 1048576 + 8388608 = 9438217.
std::int32_t frame_dialog_code(const FrameDialogChoices& c) {
  std::int32_t code = c.origin + (c.characteristic + 1) * 8 + (c.diameter ? 128 : 0) + c.tolerance_length * 256 +
                      (c.condition - 1) * 4096;
  code += c.datum_slots[0].condition * 16384 + c.datum_slots[1].condition * 65536 + c.datum_slots[2].condition * 262144;
  code += c.leader * 1048576 + c.connection * 8388608 + (c.arc_centre ? 16777216 : 0);
  return code;
}

bool leader_choosable(std::int32_t origin) { return origin != 4 && origin != 5; }
bool connection_choosable(std::int32_t origin, std::int32_t leader) {
  return leader_choosable(origin) && (leader == 4 || leader == 5);
}
bool arc_box_choosable(std::int32_t origin, std::int32_t leader) {
  return leader_choosable(origin) && (leader == 2 || leader == 3);
}
bool coordinates_keyed(std::int32_t origin) { return origin == 2; }
std::int32_t tolerance_limit(bool diameter) { return diameter ? 11 : 12; }

std::int32_t scrolled_slot(std::int32_t index, std::int32_t code, std::int32_t thumb) {
  switch (code) {
    case 0:
    case 2: --index; break;
    case 1:
    case 3: ++index; break;
    case 4:
    case 5: index = thumb; break;
    case 6: index = 0; break;
    case 7: index = 2; break;
    default: break;
  }
  // Holds every scroll code to the three slots: line up at slot 0 stays at 0, and a thumb at 5
  // gives 2.
  return std::clamp(index, 0, 2);
}

bool slot_usable(const std::array<DatumSlot, 3>& datum_slots, std::int32_t index) {
  // Slot 0 has none before it, so the loop does not run and it is usable from the start.
  for (std::int32_t k = 0; k < std::clamp(index, 0, 3); ++k)
    if (datum_slots[static_cast<std::size_t>(k)].text.empty()) return false;
  return true;
}

const char* slot_label(std::int32_t index) {
  switch (index) {
    case 1: return "Secondary:";
    case 2: return "Tertiary:";
    default: return "Primary:";
  }
}

std::int32_t characteristic_of_picture(std::int32_t resource) {
  return resource >= 8192 && resource <= 8204 ? resource - 8191 : 0;
}
