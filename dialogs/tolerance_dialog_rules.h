// The rules of the "Datum Reference" and "Feature Control Frame" dialogs
// apart from their widgets: the result codes the tolerancing command
// decodes, which controls are enabled, and the datum slots the scroll bar
// moves between. Touches no shared words.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// What the datum reference dialog holds when OK is pressed.
struct DatumDialogChoices {
  std::int32_t origin = 1;  // 1-5
  std::int32_t leader = 1;  // 1-5
  std::int32_t connection = 0;  // 0 (none checked) to 6
  bool arc_centre = false;
  std::int32_t letters = 1;  // 1-8
};
// Origin + 8 leader + 64 connection + 512 arc box + 1024 (letters - 1).
std::int32_t datum_dialog_code(const DatumDialogChoices& c);

// One datum slot of the frame dialog: its letters and condition (0-3).
struct DatumSlot {
  std::string text;
  std::int32_t condition = 0;
};
struct FrameDialogChoices {
  std::int32_t origin = 1;  // 1-5
  std::int32_t characteristic = 0;  // 0-12 in list order
  bool diameter = false;
  std::int32_t tolerance_length = 0;
  std::int32_t condition = 1;  // 1-4, None first
  std::array<DatumSlot, 3> datum_slots;
  std::int32_t leader = 1;  // 1-5
  std::int32_t connection = 1;  // 1-6
  bool arc_centre = false;
};
// The sum the frame dialog stores: the connection location and the arc box
// share bit 24, as the command reads them.
std::int32_t frame_dialog_code(const FrameDialogChoices& c);

// The connection radios are enabled for an extension line (leader 4, 5)
// while the origin is not stacked (4, 5); the arc box for a leader (2, 3).
bool connection_choosable(std::int32_t origin, std::int32_t leader);
bool arc_box_choosable(std::int32_t origin, std::int32_t leader);
bool leader_choosable(std::int32_t origin);
// The X and Y fields take a number only with Key In Coordinates.
bool coordinates_keyed(std::int32_t origin);
// The tolerance field's limit: 12 characters, 11 with the diameter sign.
std::int32_t tolerance_limit(bool diameter);

// The slot the scroll bar shows after scroll code `code` (0 line up, 1
// line down, 2 page up, 3 page down, 4/5 thumb at `thumb`, 6 top, 7 bottom;
// others keep it), held to 0-2.
std::int32_t scrolled_slot(std::int32_t index, std::int32_t code, std::int32_t thumb);
// A slot's field is usable only while every slot before it has letters.
bool slot_usable(const std::array<DatumSlot, 3>& datum_slots, std::int32_t index);
// The label of slot 0-2: "Primary:", "Secondary:", "Tertiary:".
const char* slot_label(std::int32_t index);

// The picture of characteristic resource 8192 + i is characteristic i + 1;
// 0 for an id outside 8192-8204.
std::int32_t characteristic_of_picture(std::int32_t resource);
