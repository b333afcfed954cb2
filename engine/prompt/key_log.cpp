// Key log: the binary session recording (14-byte event records), its playback
// as fast as the engine takes it or at the recorded pace, and the readable
// keystroke listing on the diagnostic unit.
#include "engine/prompt/key_log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/prompt/input_reader.h"
#include "engine/prompt/session_files.h"
#include "engine/store/file_utilities.h"
#include "engine/window/block_evtrec.h"
#include "engine/window/cursor.h"
#include "engine/window/event_reader.h"
#include "engine/window/main_window.h"
#include "engine/window/window_events.h"
#include "engine/window/window_services.h"
#include "platform/units/units.h"

namespace {

constexpr std::size_t RECORD_BYTES = 14;
constexpr std::int32_t FRAME_WORD = 14;
constexpr std::uint32_t FRAME_WORD_SWAPPED = 0x0E000000u;
constexpr std::size_t MOST_NAME_CHARS = 99;
constexpr int LISTING_UNIT = 16;

enum class Framing { RAW = 0, HOST = 1, SWAPPED = 2 };

std::FILE* event_file = nullptr;
Framing framing = Framing::RAW;
// The character field of the last record written: a position record written
// before a status-line or menu-box action carries it.
std::array<char, 4> last_char_field = {' ', ' ', ' ', ' '};
bool listing_started = false;

bool host_little_endian() { return ICNTL.host_little_endian == 1; }

template <typename T>
T byte_swapped(T v) {
  unsigned char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
  std::memcpy(&v, b, sizeof(T));
  return v;
}

template <typename T>
bool read_field(T& v) {
  return std::fread(&v, sizeof(T), 1, event_file) == 1;
}

void open_with(std::string_view name, const char* how, std::int32_t& status) {
  std::int32_t closed = 0;
  close_event_file(closed);
  status = 1;
  const std::string path = name_from_field(name);
  if (path.empty() || path.size() > MOST_NAME_CHARS) return;
  event_file = std::fopen(path.c_str(), how);
  if (event_file == nullptr) return;
  probe_event_file_framing();
  rewind_event_file();
  status = 0;
}

// The character field of a key: its printable character and three blanks,
// four blanks for the others.
std::array<char, 4> char_field_of(std::int32_t key) {
  std::array<char, 4> field = {' ', ' ', ' ', ' '};
  if (key >= 32 && key <= 126) field[0] = static_cast<char>(key);
  return field;
}

std::string listing_line(std::int32_t first, const char* field, std::int32_t x, std::int32_t y, std::int32_t code,
                         float delay) {
  char line[96];
  std::snprintf(line, sizeof line, "%5d %.4s %5d %5d %6d %12.4f", first, field, static_cast<int>(x),
                static_cast<int>(y), static_cast<int>(code), static_cast<double>(delay));
  return line;
}

void write_listing(const std::string& line) {
  if (!units::is_open(LISTING_UNIT)) return;
  // The listing is a record of the session for the user: a failed line is
  // not worth stopping the work for.
  if (!listing_started) {
    listing_started = true;
    static constexpr const char* HEADER[] = {
        "KEYSTROKE LOG FILE DEFINITION:",
        "COLUMN 1;    ASCII VALUE FOR KEYSTROKE EVENT",
        "COLUMN 2;    PRINTABLE CHARACTER FOR EVENT",
        "COLUMNS 3&4; X AND Y RASTER UNIT FOR CURSOR(CROSSHAIR) LOCATION",
        "             WHEN EVENT OCCURRED.  RASTER COORDINATE SYSTEM",
        "             ORIGIN IS THE UPPER LEFT CORNER OF THE SCREEN",
        "COLUMN 5;    EVENT CODE - 0 IS A KEYSTROKE OR A MOUSE BUTTON",
        "COLUMN 6;    ELAPSED TIME TO PAUSE BETWEEN WHEN THE SYSTEM IS WAITING",
        "             FOR AN EVENT AND WHEN THE USERS WANTS AN EVENT TO BE",
        "             PROCESSED.",
        "  NO CHAR   X RAS Y RAS  EVENT    TIME DELAY",
    };
    for (const char* h : HEADER) (void)units::write_text(LISTING_UNIT, h);
    (void)units::write_text(LISTING_UNIT, listing_line(0, " ", 0, 0, EVENT_CODE_POINTER, 0));
  }
  (void)units::write_text(LISTING_UNIT, line);
}

void append_record(const std::array<char, 4>& field, std::int32_t x, std::int32_t y, std::int32_t code, float delay) {
  std::int32_t status = 0;
  const std::int16_t x16 = static_cast<std::int16_t>(x), y16 = static_cast<std::int16_t>(y),
                     c16 = static_cast<std::int16_t>(code);
  write_event_record(field.data(), x16, y16, c16, delay, status);
  last_char_field = field;
}

// A left button or 'P' holds the playback until a middle button or 'R'; a
// right button or 'Q' ends the run. The window layer's pause poll waits
// while the pause is held.
void check_playback_interrupt() {
  std::int32_t code = EVENT_CODE_POINTER;
  poll_pause_event(code);
  while (code != EVENT_CODE_POINTER && code != EVENT_CODE_BOTH) {
    if (code == EVENT_CODE_RIGHT) clink(LINK_END);
    poll_pause_event(code);
    // A held pause stays over other events, which the playback has no use
    // for: only 'R' or the middle button releases it.
    if (code == EVENT_CODE_POINTER) {
      // Held, the poll came back with an event queued; with none the
      // window is gone and nothing more can come.
      WindowEvent other;
      if (!take_window_event(other)) return;
      code = EVENT_CODE_LEFT;
    }
  }
}

}  // namespace

// ---- The file ----

void open_event_file(std::string_view name, std::int32_t& status) { open_with(name, "a+b", status); }
void open_event_file_read(std::string_view name, std::int32_t& status) { open_with(name, "rb", status); }

void probe_event_file_framing() {
  framing = Framing::RAW;
  if (event_file == nullptr) return;
  std::rewind(event_file);
  std::uint32_t first = 0;
  if (read_field(first)) {
    if (first == static_cast<std::uint32_t>(FRAME_WORD))
      framing = Framing::HOST;
    else if (first == FRAME_WORD_SWAPPED)
      framing = Framing::SWAPPED;
  }
  std::rewind(event_file);
}

void close_event_file(std::int32_t& status) {
  status = 0;
  if (event_file != nullptr) std::fclose(event_file);
  event_file = nullptr;
}

void rewind_event_file() {
  if (event_file != nullptr) std::rewind(event_file);
}

void step_back_event_record() {
  if (event_file == nullptr) return;
  const long at = std::ftell(event_file);
  std::fseek(event_file, at >= static_cast<long>(RECORD_BYTES) ? at - static_cast<long>(RECORD_BYTES) : 0, SEEK_SET);
}

void read_event_record(char char_field[4], std::int16_t& x, std::int16_t& y, std::int16_t& code, float& delay,
                       std::int32_t& status) {
  status = 1;
  if (event_file == nullptr) return;
  const bool framed = framing != Framing::RAW;
  const bool swap = framing == Framing::SWAPPED || (framing == Framing::RAW && host_little_endian());
  auto frame_ok = [&] {
    std::int32_t word = 0;
    if (!read_field(word)) return false;
    if (framing == Framing::SWAPPED) word = byte_swapped(word);
    return word == FRAME_WORD;
  };
  if (framed && !frame_ok()) return;
  if (std::fread(char_field, 1, 4, event_file) != 4) return;
  std::int16_t fx = 0, fy = 0, fc = 0;
  float fd = 0;
  if (!read_field(fx)) return;
  x = swap ? byte_swapped(fx) : fx;
  if (!read_field(fy)) return;
  y = swap ? byte_swapped(fy) : fy;
  if (!read_field(fc)) return;
  code = swap ? byte_swapped(fc) : fc;
  if (!read_field(fd)) return;
  delay = swap ? byte_swapped(fd) : fd;
  if (framed && !frame_ok()) return;
  status = 0;
}

void write_event_record(const char char_field[4], std::int16_t x, std::int16_t y, std::int16_t code, float delay,
                        std::int32_t& status) {
  status = 1;
  if (event_file == nullptr) return;
  // Raw records are big-endian on every host; the caller's words stay as given.
  const bool swap = host_little_endian();
  const std::int16_t wx = swap ? byte_swapped(x) : x, wy = swap ? byte_swapped(y) : y,
                     wc = swap ? byte_swapped(code) : code;
  const float wd = swap ? byte_swapped(delay) : delay;
  unsigned char record[RECORD_BYTES];
  std::memcpy(record, char_field, 4);
  std::memcpy(record + 4, &wx, 2);
  std::memcpy(record + 6, &wy, 2);
  std::memcpy(record + 8, &wc, 2);
  std::memcpy(record + 10, &wd, 4);
  if (std::fwrite(record, 1, RECORD_BYTES, event_file) != RECORD_BYTES) return;
  if (std::fflush(event_file) != 0) return;
  status = 0;
}

// ---- Recording and the listing ----

void record_pointer_move(float delay) {
  if (ICNTL.key_log_mode != 1) return;
  append_record({' ', ' ', ' ', ' '}, EVTREC.x, EVTREC.y, EVENT_CODE_POINTER, delay);
}

void record_accepted_key(std::int32_t key, const char key_char[4], float delay) {
  std::array<char, 4> field;
  std::memcpy(field.data(), key_char, 4);
  std::int32_t code = key;
  const bool position = EVTREC.position_request == 2;
  if (ICNTL.key_log_mode == 1) {
    if (key == KEY_ACTION || key == KEY_BACK_ACTION) {
      append_record(last_char_field, EVTREC.x, EVTREC.y, EVENT_CODE_POINTER, delay);
      code = key == KEY_ACTION ? 'c' : '[';
      field = char_field_of(code);
    }
    if (position) append_record(field, EVTREC.x, EVTREC.y, EVENT_CODE_POINTER, delay);
    append_record(field, EVTREC.x, EVTREC.y, code, delay);
  }
  if (position) write_listing(listing_line(0, " ", EVTREC.x, EVTREC.y, EVENT_CODE_POINTER, delay));
  write_listing(listing_line(std::min(key, 9999), field.data(), EVTREC.x, EVTREC.y, key, delay));
}

void write_event_record(std::int32_t key, std::int32_t x, std::int32_t y) {
  if (ICNTL.key_log_mode != 1) return;
  append_record(char_field_of(key), x, y, key, 0.0f);
}

void rewrite_last_event_key(std::int32_t key) {
  if (ICNTL.key_log_mode != 1 || event_file == nullptr) return;
  std::fseek(event_file, 0, SEEK_END);
  step_back_event_record();
  char field[4];
  std::int16_t x = 0, y = 0, code = 0;
  float delay = 0;
  std::int32_t status = 1;
  read_event_record(field, x, y, code, delay, status);
  if (status != 0) return;
  append_record(char_field_of(key), 0, 0, code, delay);
}

void list_played_key(std::int32_t key) { write_listing(listing_line(key, " ", 0, 0, key, 0.0f)); }

// ---- Playback ----

void play_key_log_record() {
  if (ICNTL.no_display != 1) check_playback_interrupt();
  char field[4];
  std::int16_t x = 0, y = 0, code = 0;
  float delay = 0;
  std::int32_t status = 1;
  read_event_record(field, x, y, code, delay, status);
  if (status != 0) {
    // The end of the recording: live input goes on with the next read.
    ICNTL.key_log_mode = 0;
    std::int32_t closed = 0;
    close_event_file(closed);
    return;
  }
  EVTREC.x = x;
  EVTREC.y = y;
  EVTREC.code = code;
  if (ICNTL.user_break == 1) {
    ICNTL.user_break = 0;
    while (ICNTL.user_break == 0) timewait(1000000);
    ICNTL.user_break = 0;
  }
  if (ICNTL.key_log_mode == 3 && delay > 0) timewait(static_cast<std::int32_t>(std::min(delay, 2000.0f) * 1e6f));
  if (ICNTL.no_display != 1) move_pointer_to(x, y);
}
