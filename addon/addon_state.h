// The title-block add-on's process-wide state: its paths, start-up mode,
// drawing folder and base name, format and sticker choice, the placement
// words of the .zov reader and the slots of the extract text, and the
// routine that names the engine's current drawing after an add-on drawing.
#pragma once

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "addon/addon_paths.h"

// A zero-terminated text with room for N characters including the
// terminator. Anything stored is cut to N - 1 characters, never overrun.
template <std::size_t N>
struct AddonText {
  static_assert(N >= 1);
  static constexpr std::size_t ROOM = N;
  char text[N] = {};  // the characters, then a NUL; the rest is zero

  // Copies s cut to the room (and to its first NUL), zero-filling the rest.
  void set(std::string_view s) { copy_cut(text, s); }
  // Appends s as far as the room allows.
  void append(std::string_view s) {
    const std::size_t have = size();
    s = s.substr(0, std::min(s.find('\0'), s.size()));
    const std::size_t n = std::min(s.size(), N - 1 - have);
    if (n > 0) std::memcpy(text + have, s.data(), n);
    text[have + n] = '\0';
  }
  void clear() { std::memset(text, 0, N); }
  // The characters up to the terminator (never past the room).
  std::size_t size() const {
    const void* nul = std::memchr(text, 0, N);
    return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : N;
  }
  std::string_view view() const { return {text, size()}; }
  bool empty() const { return text[0] == '\0'; }
};

// Start-up modes (CADSTARTUPMODE).
enum AddonStartupMode : std::int32_t {
  STARTUP_NORMAL = 0,  // "NORMAL" or unset
  STARTUP_SEATING_PLAN = 1,  // "SP"
  STARTUP_DOCUMENT_STORE = 2,  // "TC"
  STARTUP_DOCUMENT_STORE_DWG = 3,  // "TC" with a .dwg drawing chosen
};

// The add-on's fields; all zero (empty texts, zero numbers) at program start.
constexpr std::size_t ADDON_PATH_ROOM = 255;
constexpr std::size_t MEK_FIELD_COUNT = 18;
constexpr std::size_t MEK_FIELD_ROOM = 100;

struct AddonState {
  std::int32_t debug_level = 0;  // CADDEBUG; not 0: the debug lines are printed
  AddonText<10> mode_text;  // CADSTARTUPMODE's text, or "NORMAL"
  std::int32_t startup_mode = STARTUP_NORMAL;  // AddonStartupMode
  AddonText<ADDON_PATH_ROOM> cad_home_path;  // ZIVADUZPATH
  AddonText<ADDON_PATH_ROOM> format_home_path;  // CADFORMATPATH: folder of the format and sticker files
  AddonText<10> drawing_type;  // printed in TC mode; nothing sets it
  AddonText<10> drawing_revision;  // CADDRAWINGREVISION
  AddonText<ADDON_PATH_ROOM> chosen_folder;  // folder of the file last chosen at start-up; the exit save's folder
  AddonText<5> format_revision;  // DWGFORMATREV: the revision letter of format file names
  AddonText<ADDON_PATH_ROOM> tc_path;  // TCPATH: first folder of the start-up chooser
  AddonText<ADDON_PATH_ROOM> tc_file_name;  // drawing handed over or chosen in TC mode
  AddonText<10> tc_drawing_status;  // printed in TC mode; nothing sets it
  AddonText<10> tc_format_size;  // TCDWGFORMATSIZE
  AddonText<ADDON_PATH_ROOM> mek_path;  // TCMEKPATH: folder of the extract text files
  AddonText<ADDON_PATH_ROOM> drawing_folder;  // folder of the add-on drawing, ending with '/'
  AddonText<28> drawing_base_name;  // the add-on drawing's name without folder and extension
  AddonText<ADDON_PATH_ROOM> sp_home_path;  // SPHOMEPATH: root of the seating-plan folders
  AddonText<15> sp_file_name;  // seating-plan number (SPFILENAME or typed)
  AddonText<ADDON_PATH_ROOM> figure_path;  // path of the last figure file chosen
  std::int32_t mek_read_ok = 0;  // 1 when the extract text file was opened
  std::int32_t format_size = 0;  // drawing format size code (9 the seating plan)
  std::int32_t format_loading = 0;  // 1 while a format file is read
  std::int32_t sticker_loading = 0;  // 1 while a sticker file is read
  std::int32_t placement_offset_on = 0;  // 1: the .zov reader places every point it reads
  float placement_offset_x = 0.0f;  // offset added to read points while placement is on
  float placement_offset_y = 0.0f;  // offset added to read points while placement is on
  float paper_x = 0.0f;  // paper width of the Custom format; also from a .zov header
  float paper_y = 0.0f;  // paper height of the Custom format; also from a .zov header
  float sticker_x = 0.0f;  // where the sticker's origin is placed
  float sticker_y = 0.0f;  // where the sticker's origin is placed
  std::int32_t sticker_rotated = 0;  // 1 for the landscape A sizes: the rotated sticker files
  std::int32_t sticker_number = 0;  // 0 none, 1-5 the sticker kind
  AddonText<MEK_FIELD_ROOM> mek_fields[MEK_FIELD_COUNT];  // extract text slots 1-18 at indexes 0-17
};

extern AddonState addon_state;

// Copies the environment variable `name` into `field`, cut to its room; an
// unset variable empties the field. Returns whether the variable was set.
template <std::size_t N>
bool copy_environment_value(const char* name, AddonText<N>& field);

// The environment variable `name`, or nothing when it is unset.
const char* addon_environment_value(const char* name);

template <std::size_t N>
bool copy_environment_value(const char* name, AddonText<N>& field) {
  const char* value = addon_environment_value(name);
  field.set(value ? std::string_view(value) : std::string_view());
  return value != nullptr;
}

// Names the engine's current drawing: VIEWST.drawing_name becomes `name` cut
// to 28 characters and blank padded, VIEWST.sheet_number 0, DRAWING_FILE_NAME
// `name` cut to 39 characters and zero filled, and the main window's title
// follows. `name` is read up to its first NUL.
// Writes VIEWST.drawing_name, VIEWST.sheet_number, DRAWING_FILE_NAME.
void set_current_drawing_name(std::string_view name);

// One debug line on the console (printf `format`, no line end), written only
// while addon_state.debug_level is not 0.
[[gnu::format(printf, 1, 2)]] void addon_debug_line(const char* format, ...);
// One line on the console (printf `format` over `args`, no line end), cut
// to `chars` - 1 characters: the add-on's debug and reader lines.
[[gnu::format(printf, 2, 0)]] void write_addon_console_line(std::size_t chars, const char* format, std::va_list args);
