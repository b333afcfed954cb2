// The digitizer tablet as a source of the input reader.
//
// Sections: decisions; the reader's tablet state; the poll.
#include "engine/prompt/tablet_source.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/block_digsta.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "engine/window/cursor.h"
#include "engine/window/digitizer_port.h"
#include "engine/window/window_services.h"

// Turns the state of a digitizer tablet into an input event: a pixel position and, for a button
// with a meaning, an engine key. A poll decodes the reply, compares it with what earlier polls
// kept, corrects the point if the tablet is calibrated, maps it to pixels and fills EVTREC. The
// decision functions work on their arguments alone; the poll and the reset share the kept reading
// and the published point. A poll that ends early leaves EVTREC's position as it was.
std::int32_t tablet_point_valid = 0;
float tablet_point[2] = {0, 0};

// ---- Decisions ----

namespace {

// A coordinate field: an optional sign, digits and at most one point. Plain
// digits count thousandths of an inch.
std::optional<float> coordinate(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  if (field.empty() || field.size() > 12) return std::nullopt;
  std::size_t at = 0;
  if (field[0] == '-' || field[0] == '+') at = 1;
  // The form of the number decides the unit: "12345" gives 12.345, and "12.345" gives the same
  // value unscaled.
  bool digits = false, point = false;
  for (std::size_t k = at; k < field.size(); ++k) {
    if (field[k] == '.' && !point) {
      point = true;
    } else if (std::isdigit(static_cast<unsigned char>(field[k]))) {
      digits = true;
    } else {
      return std::nullopt;
    }
  }
  // A lone sign or point passes the loop, and strtof would turn it into 0, a false position.
  if (!digits) return std::nullopt;
  const std::string text(field);
  const float value = std::strtof(text.c_str(), nullptr);
  return point ? value : value / 1000.0f;
}

}  // namespace

std::optional<TabletReading> decode_tablet_reply(std::string_view reply) {
  while (!reply.empty() && (reply.back() == '\r' || reply.back() == '\n' || reply.back() == ' '))
    reply.remove_suffix(1);
  // The shortest possible reading has five characters, as in "0,1,2".
  if (reply.size() < 5) return std::nullopt;
  TabletReading r;
  r.button = reply[0];
  if (!std::isgraph(static_cast<unsigned char>(r.button)) || r.button == ',') return std::nullopt;
  std::string_view rest = reply.substr(1);
  if (rest.empty() || (rest[0] != ',' && rest[0] != ' ')) return std::nullopt;
  rest.remove_prefix(1);
  // The search starts after leading blanks, so padding is not taken for the separator: in "  500,
  // 1250" the split is at index 5, giving x 0.5 and y 1.25. If only blanks remain, both searches
  // yield npos and the reply is refused.
  const std::size_t split = rest.find_first_of(", ", rest.find_first_not_of(' '));
  if (split == std::string_view::npos) return std::nullopt;
  const auto x = coordinate(rest.substr(0, split));
  const auto y = coordinate(rest.substr(split + 1));
  if (!x || !y) return std::nullopt;
  r.x = *x;
  r.y = *y;
  return r;
}

std::int32_t tablet_button_key(char button, std::int32_t equipment) {
  static constexpr char DIGIT_KEYS[10] = {'c', '[', 6, ']', 'I', 9, 'G', 'b', 4, 'R'};
  static constexpr char LETTER_KEYS[6] = {'Z', 'P', 'L', 'A', 'T', 'D'};
  // Digit buttons mean the same on every model, so they are settled before the equipment is looked
  // at: '0' gives 'c' and '7' gives 'b'.
  if (button >= '0' && button <= '9') return DIGIT_KEYS[button - '0'];
  if (equipment == -1) {
    if (button >= ':' && button <= '?') return LETTER_KEYS[button - ':'];
    return -1;
  }
  if (equipment >= 0 && equipment <= 2 && button >= 'A' && button <= 'F') return LETTER_KEYS[button - 'A'];
  return -1;
}

bool tablet_scale_factors(std::int32_t size, float& fx, float& fy) {
  static constexpr float FACTORS[6][2] = {{1.0f / 12, 1.0f / 12}, {1.0f / 18, 1.0f / 12}, {1.0f / 24, 1.0f / 18},
                                          {1.0f / 36, 1.0f / 24}, {1.0f / 48, 1.0f / 36}, {1.0f / 60, 1.0f / 48}};
  // The sign does not affect the factors: -3 and 3 both give 1/24 and 1/18. It matters to the
  // poll, where a negative size selects fixed scaling.
  const std::int32_t n = std::abs(size);
  if (n < 1 || n > 6) return false;
  fx = FACTORS[n - 1][0];
  fy = FACTORS[n - 1][1];
  return true;
}

void correct_tablet_point(const float corners[6], const float local_system[4], const float reading[2], float out[2]) {
  const float* p1 = corners;
  const float* p2 = corners + 2;
  const float* p3 = corners + 4;
  // Measures how far the foot of the reading lies along a corner line, as a share of its length,
  // and applies that share to delta. With a at x 1, b at x 11, the foot at x 6, origin 0 and delta
  // 20, the result is 20 * 5 / 10 = 10.
  auto along = [&](const float* a, const float* b, int axis, float origin, float delta) {
    const float seg[4] = {a[0], a[1], b[0], b[1]};
    float foot[2];
    gm01a(seg, reading, foot);
    float from_a = 0, whole = 0;
    gm07(a, foot, from_a);
    gm07(a, b, whole);
    // Corners that coincide give no scale: the origin stands for the point.
    if (!(whole > 0.0f)) return origin;
    // The measured distance has no direction, so the side of the first corner is read from the
    // coordinate; a foot at a smaller coordinate counts backwards from the origin.
    const float sign = foot[axis] < a[axis] ? -1.0f : 1.0f;
    return origin + sign * delta * from_a / whole;
  };
  out[0] = along(p1, p2, 0, local_system[0], local_system[2]);
  out[1] = along(p2, p3, 1, local_system[1], local_system[3]);
}

// ---- The reader's tablet state ----

namespace {

struct TabletState {
  float previous[2] = {0, 0};
  char previous_button = 'U';
  std::int32_t previous_key = 0;
  char button = 'U';  // of the last reading, kept by the models that read none
};
TabletState tablet;

constexpr float STILL = 0.002f;  // inches: a puck that moved no more stayed
constexpr std::int32_t REPLY_BYTES = 13;
constexpr std::int32_t SUMMASKETCH = 3;

}  // namespace

void reset_tablet_source() {
  // The previous position returns to (0, 0), so the next reading is compared with that point.
  tablet = TabletState{};
  tablet_point_valid = 0;
}

// ---- The poll ----

bool poll_tablet() {
  DIGSTA.tablet_moved = 0;
  // Cleared before anything can fail, so an early return never leaves an old point marked as
  // current.
  tablet_point_valid = 0;
  const std::int32_t equipment = DIGSTA.equipment;
  if (equipment != SUMMASKETCH) (void)write_digitizer_port(std::string_view("?   \r", 5));
  if (equipment == 0 || equipment == 1) {
    const std::string reply = read_digitizer_port(REPLY_BYTES, TABLET_REPLY_LIMIT_MS);
    // No answer, or one that is no reading: nothing happened.
    const auto reading =
        static_cast<std::int32_t>(reply.size()) == REPLY_BYTES ? decode_tablet_reply(reply) : std::nullopt;
    if (!reading) return false;
    tablet.button = reading->button;
    DIGSTA.position[0] = reading->x;
    DIGSTA.position[1] = reading->y;
  }
  const char button = tablet.button;
  // Movement is measured from the last reading that passed the stillness test, not from the last
  // poll. Slow drift in x therefore adds up: three steps of 0.001 inch exceed the limit together.
  const float dx = std::fabs(DIGSTA.position[0] - tablet.previous[0]);
  const float dy = std::fabs(DIGSTA.position[1] - tablet.previous[1]);
  if (button == 'U' && ((equipment == 1 && dx <= STILL && dy <= STILL) || (equipment == 0 && dx <= STILL)))
    return false;

  tablet.previous[0] = DIGSTA.position[0];
  tablet.previous[1] = DIGSTA.position[1];
  tablet_point_valid = 1;
  float view_point[3] = {DIGSTA.position[0], DIGSTA.position[1], 0};
  if (DIGSTA.calibrated == 1) {
    correct_tablet_point(DIGSTA.corners, DIGSTA.local_system, DIGSTA.position, tablet_point);
    view_point[0] = tablet_point[0];
    view_point[1] = tablet_point[1];
  } else {
    tablet_point[0] = DIGSTA.position[0];
    tablet_point[1] = DIGSTA.position[1];
  }
  std::int32_t pixel[2] = {0, 0};
  map02(view_point, pixel);
  float fx = 0, fy = 0;
  // previous_key still holds the key of an earlier poll here, so it must be cleared only after
  // this test. If the size is out of range, the pixel from map02 stays.
  if ((DIGSTA.size < 0 || tablet.previous_key == 'b' || DIGSTA.purpose == 1) &&
      tablet_scale_factors(DIGSTA.size, fx, fy)) {
    // Fixed scaling uses the raw reading, not the corrected point: a width of 1200, x of 6 inches
    // and factor 1/12 give pixel 600.
    pixel[0] = static_cast<std::int32_t>(static_cast<float>(VIEWST.window_width) * DIGSTA.position[0] * fx);
    pixel[1] = static_cast<std::int32_t>(static_cast<float>(VIEWST.window_height) * DIGSTA.position[1] * fy);
  }

  tablet.previous_key = 0;
  const bool reads_buttons = equipment >= 0 && equipment <= 2;
  if (reads_buttons && button != 'U' && (button != tablet.previous_button || DIGSTA.stream_mode == 1)) {
    EVTREC.code = static_cast<std::int16_t>(CODE_TABLET_BUTTON);
    DIGSTA.tablet_moved = 1;
  }
  // A button held down gives one key, not a stream.
  if (reads_buttons && button != 'U' && button == tablet.previous_button) return false;
  tablet.previous_button = button;
  const std::int32_t key = tablet_button_key(button, equipment);
  // The bell test must come before the key is stored, because the key replaces the code it looks
  // for.
  if (equipment == 1 && DIGSTA.bell_mode != 0 && EVTREC.code == CODE_TABLET_BUTTON) bell();
  // Without a key the code stays as it is: CODE_TABLET_BUTTON for a new button, or the value
  // already in EVTREC for a plain move.
  if (key >= 0) {
    EVTREC.code = static_cast<std::int16_t>(key);
    tablet.previous_key = key;
  }
  EVTREC.x = static_cast<std::int16_t>(pixel[0]);
  // The vertical direction is reversed for the event: in a window 768 high, pixel 100 becomes 668.
  EVTREC.y = static_cast<std::int16_t>(VIEWST.window_height - pixel[1]);
  move_pointer_to(EVTREC.x, EVTREC.y);
  return true;
}
