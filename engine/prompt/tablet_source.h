// The digitizer tablet as a source of the input reader: the reading asked
// of the tablet, the puck turned into a screen position and its buttons into
// engine keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The window code of a tablet reading with a newly pressed puck button.
inline constexpr std::int32_t CODE_TABLET_BUTTON = 0x7F57;
// How long a poll waits for the tablet's answer, milliseconds: a tablet that
// does not answer gives an empty reading instead of holding the program.
inline constexpr std::int32_t TABLET_REPLY_LIMIT_MS = 250;

// The corrected point of the last reading (local system), for the sketching
// commands; tablet_point_valid is 1 while it holds one.
extern std::int32_t tablet_point_valid;
extern float tablet_point[2];

// Polls the tablet in place of a window event that the reader has no use
// for: true when a tablet event was put into EVTREC for translation, false
// when the reader should read again. Reads DIGSTA, VIEWST window size;
// writes DIGSTA.position, DIGSTA.tablet_moved, EVTREC, the tablet point.
bool poll_tablet();
// Forgets the previous reading (a new tablet, a new run).
void reset_tablet_source();

// ---- Decisions (no shared words) ----

// One reading as the tablet answers it: the button character, then the x
// and y of the puck, separated by commas or blanks ("0,12345,06789"). A
// coordinate without a decimal point counts thousandths of an inch. Nothing
// when the answer is not such a reading.
struct TabletReading {
  char button = 'U';  // 'U' no button
  float x = 0;  // inches
  float y = 0;
};
std::optional<TabletReading> decode_tablet_reply(std::string_view reply);

// The engine key of a puck button for a tablet model (equipment 0, 1, 2 use
// 'A'-'F', -1 uses ':'-'?'); -1 for 'U' and buttons without a key.
std::int32_t tablet_button_key(char button, std::int32_t equipment);

// The fixed scale of a tablet size (its absolute value 1-6): pixel = window
// size x tablet coordinate x factor; false for sizes out of range.
bool tablet_scale_factors(std::int32_t size, float& fx, float& fy);

// A reading corrected into the local system: dropped on the corner lines
// P1-P2 and P2-P3 and scaled by the local system (origin x, y, delta x, y).
void correct_tablet_point(const float corners[6], const float local_system[4], const float reading[2], float out[2]);
