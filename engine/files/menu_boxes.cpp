// The menu-box file: its default content, finding, writing and reading it.
//
//   default sets        the boxes of the default file
//   writing             write_menu_boxes
//   reading             load_menu_boxes
#include "engine/files/menu_boxes.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/display/block_mboxes.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/text_utils.h"
#include "engine/prompt/key_strings.h"
#include "engine/window/window_services.h"
#include "platform/units/units.h"

namespace {

// ---- default sets ----------------------------------------------------------

struct DefaultBox {
  std::string_view keys;
  std::string_view first_line;
  std::string_view second_line;
};

constexpr DefaultBox DEFAULT_BOXES[3][MENU_BOXES_PER_SET] = {
    {{"|F", "Main", "Menu"},
     {"|Y", "Select", "& Edit"},
     {">C", "Cycle", "Menus"},
     {"?", "Help", ""},
     {"R", "Repaint", ""},
     {"|Z", "Zoom", ""},
     {"|P", "Points", ""},
     {"|L", "Lines", ""},
     {"|A", "Arcs", ""},
     {"|F#", "Entity", "Manipultn"},
     {"|T", "Trim", ""},
     {"|F^", "Drafting", ""},
     {"U", "Undo", ""},
     {"|U", "Redo", ""},
     {"|F51", "Entity", "Font"},
     {"|F54", "Color", ""},
     {"|F53", "Pen", ""},
     {"|F52", "Level", ""}},
    {{"|F@", "Other", "Curves"},
     {"|F3", "Delete", ""},
     {">C", "Cycle", "Menus"},
     {"|F$", "Verify", ""},
     {"|L&", "Delta", "Line"},
     {"|A3", "Center Pt", "Arc/Cir"},
     {"|P8", "Entity", "Endpoint"},
     {"|L$", "Join", "Entities"},
     {"|A!", "Dynamic", "Arc/Cir"},
     {"|P4", "Delta", "Point"},
     {"|L5", "Hor/Ver", "Line"},
     {"|A8", "Modify", "Arc/Cir"},
     {"|P$", "Pt at a", "Parameter"},
     {"|L0", "Parallel", "Line"},
     {"|A#", "XHair", "Arc/Cir"},
     {"|L%", "Line/Arc", "String"},
     {"|L^", "Chamfer", "Line"},
     {"|A9", "Fillet", "Arc"}},
    {{"|F^@", "Drafting", "Edit"},
     {"|F3", "Delete", ""},
     {">C", "Cycle", "Menus"},
     {"|F$", "Verify", ""},
     {"|F^#", "Text", "Edit"},
     {"|F^0", "Note", ""},
     {"|F^", "Drafting", "Main Menu"},
     {"|F^8", "Radius", "Dimen"},
     {"|F^!", "Label", ""},
     {"|F^1", "Drafting", "Modals"},
     {"|F^9", "Diameter", "Dimen"},
     {"|F^61", "Horiz.", "Dimen"},
     {"|F^2", "Drafting", "Charact."},
     {"|F^7", "Angular", "Dimen"},
     {"|F^62", "Vertical", "Dimen"},
     {"|F^3", "Cross", "Hatching"},
     {"|F^24", "Drafting", "Tolerance"},
     {"|F^%", "Balloon", ""}},
};

constexpr std::string_view HEADER_LINES[] = {
    "MENU BOXES ARRANGEMENT",
    "   1    2    3    ",
    "   4    5    6   ",
    "   7    8    9    ",
    "  10   11   12    ",
    "  13   14   15    ",
    "  16   17   18    ",
    "BOX NUMBERS BEGIN IN COLUMN 1",
    "KEYSTROKES BEGIN IN COLUMN 10 AND CAN BE UP TO 20 CHARACTERS",
    "BOX TEXT IS 1-2 LINES AND UP TO 9 CHARACTERS, CENTERED AS SHOWN",
    "ALWAYS PUT MENUS WITH ONE LINE IN THE FIRST R0W",
    "DATA ALWAYS STARTS ON LINE 17",
    "UP TO 5 SETS MAY BE ENTERED",
    " ",
    "BOX NO.      KEYSTROKES           BOX TEXT",
    "-------  --------------------     ---------",
};

constexpr int MENU_BOX_UNIT = 8;
constexpr std::size_t KEYS_COLUMN = 9;  // columns 10-29, from 0
constexpr std::size_t KEYS_CHARS = 20;
constexpr std::size_t CAPTION_COLUMN = 34;  // columns 35-43, from 0
constexpr std::size_t CAPTION_CHARS = 9;
constexpr std::size_t SECOND_LINE_AT = 9;  // in the caption
constexpr std::size_t BOX_LINE_CHARS = 80;

MenuBoxRecord blank_box() {
  MenuBoxRecord r{};
  std::fill(std::begin(r.keystrokes), std::end(r.keystrokes), ' ');
  std::fill(std::begin(r.caption), std::end(r.caption), ' ');
  return r;
}

void set_caption_line(MenuBoxRecord& r, std::size_t at, std::string_view text, std::int32_t& length) {
  text = text.substr(0, std::min(text.size(), CAPTION_CHARS));
  std::copy(text.begin(), text.end(), r.caption + at);
  length = static_cast<std::int32_t>(text.size());
}

MenuBoxRecord default_box(const DefaultBox& d) {
  MenuBoxRecord r = blank_box();
  std::copy(d.keys.begin(), d.keys.end(), r.keystrokes);
  r.keystroke_count = static_cast<std::int32_t>(d.keys.size());
  set_caption_line(r, 0, d.first_line, r.first_line_length);
  set_caption_line(r, SECOND_LINE_AT, d.second_line, r.second_line_length);
  return r;
}

// ---- writing -----------------------------------------------------------------

// A caption line centred in nine columns.
std::string centred(std::string_view text) {
  const std::size_t before = (CAPTION_CHARS - text.size()) / 2;
  std::string field(CAPTION_CHARS, ' ');
  field.replace(before, text.size(), text);
  return field;
}

// ---- reading -----------------------------------------------------------------

std::string columns(const std::string& line, std::size_t first, std::size_t count) {
  std::string padded = line;
  if (padded.size() < BOX_LINE_CHARS) padded.resize(BOX_LINE_CHARS, ' ');
  return padded.substr(first, count);
}

void report_box_error(std::int32_t box) {
  char text[48];
  std::snprintf(text, sizeof text, "  ERROR IN READING MENU BOX NO. %3d", box);
  units::write_console_line(text);
  if (ICNTL.windows_host == 1) show_startup_error(7, "");
  MBOXES.set_count = 1;
}

// Reads the open file; the tables keep what was read before a fault.
void read_menu_box_file() {
  std::string line;
  for (int k = 0; k < 16; ++k) {
    if (units::read_text(MENU_BOX_UNIT, line) != 0) {
      units::write_console_line("  ERROR IN READING FILE MENU_BOXES_1 HEADER LINES");
      if (ICNTL.windows_host == 1) show_startup_error(6, "");
      MBOXES.set_count = 1;
      return;
    }
  }
  for (std::int32_t box = 1; box <= MENU_BOX_COUNT; ++box) {
    const int read = units::read_text(MENU_BOX_UNIT, line);
    if (read == units::END_OF_FILE) return;
    if (read != 0) return report_box_error(box);
    if (line.find_first_not_of(' ') == std::string::npos) return;

    MenuBoxRecord r = blank_box();
    const std::string keys = columns(line, KEYS_COLUMN, KEYS_CHARS);
    std::copy(keys.begin(), keys.end(), r.keystrokes);
    const std::size_t last = keys.find_last_not_of(' ');
    r.keystroke_count = last == std::string::npos ? 0 : static_cast<std::int32_t>(last + 1);
    set_caption_line(r, 0, blank_trimmed(columns(line, CAPTION_COLUMN, CAPTION_CHARS)), r.first_line_length);

    if (units::read_text(MENU_BOX_UNIT, line) != 0) return report_box_error(box);
    set_caption_line(r, SECOND_LINE_AT, blank_trimmed(columns(line, CAPTION_COLUMN, CAPTION_CHARS)),
                     r.second_line_length);
    if (units::read_text(MENU_BOX_UNIT, line) != 0) return report_box_error(box);

    menu_box_table[static_cast<std::size_t>(box - 1)] = r;
    if (box == MENU_BOXES_PER_SET) show_menu_box_set(1);
    if (box % MENU_BOXES_PER_SET == 0 && box > MENU_BOXES_PER_SET) MBOXES.set_count = box / MENU_BOXES_PER_SET;
  }
}

bool open_old(const std::string& file) {
  units::OpenSpec spec;
  spec.file = file;
  spec.status = units::Status::Old;
  spec.read_only = true;
  return units::open_unit(MENU_BOX_UNIT, spec) == 0;
}

}  // namespace

std::array<MenuBoxRecord, MENU_BOX_COUNT> menu_box_table;
std::array<MenuBoxRecord, MENU_BOXES_PER_SET> working_menu_boxes;

namespace {
struct StartValues {
  StartValues() { reset_menu_box_tables(); }
} start_values;
}  // namespace

void reset_menu_box_tables() {
  menu_box_table.fill(blank_box());
  for (std::size_t set = 0; set < 3; ++set)
    for (std::size_t k = 0; k < MENU_BOXES_PER_SET; ++k)
      menu_box_table[set * MENU_BOXES_PER_SET + k] = default_box(DEFAULT_BOXES[set][k]);
  show_menu_box_set(1);
}

void show_menu_box_set(std::int32_t set) {
  const std::int32_t sets = std::clamp(MBOXES.set_count, 1, MENU_BOX_SETS);
  set = std::clamp(set, 1, sets);
  MBOXES.current_set = set;
  std::copy_n(menu_box_table.begin() + (set - 1) * MENU_BOXES_PER_SET, MENU_BOXES_PER_SET, working_menu_boxes.begin());
  // The input wait plays a clicked box's keystrokes from its own copy of the page.
  for (std::size_t k = 0; k < working_menu_boxes.size(); ++k) {
    const MenuBoxRecord& box = working_menu_boxes[k];
    MenuBoxKeysRecord& keys = key_strings.menu_box_keys[k];
    std::fill(std::begin(keys.text), std::end(keys.text), ' ');
    keys.count = std::clamp<std::int32_t>(box.keystroke_count, 0, sizeof box.keystrokes);
    std::copy_n(box.keystrokes, keys.count, keys.text);
  }
}

std::string_view menu_box_base_name() { return ICNTL.file_name_style == 0 ? "menu_boxes_1" : "mbox"; }

int write_menu_boxes() {
  int status = 0;
  auto put = [&status](std::string_view line) {
    if (status == 0) status = units::write_text(MENU_BOX_UNIT, line);
  };
  for (const std::string_view line : HEADER_LINES) put(line);
  for (const auto& set : DEFAULT_BOXES) {
    for (std::size_t k = 0; k < MENU_BOXES_PER_SET; ++k) {
      std::string number = std::to_string(k + 1);
      number.resize(KEYS_COLUMN, ' ');
      std::string keys(set[k].keys);
      keys.resize(CAPTION_COLUMN - 1 - KEYS_COLUMN, ' ');
      put(number + keys + "|" + centred(set[k].first_line) + "|");
      put(std::string(33, ' ') + "|" + centred(set[k].second_line) + "|");
      put(std::string(34, ' ') + std::string(9, '-'));
    }
  }
  return status;
}

void load_menu_boxes() {
  const std::string base(menu_box_base_name());
  const std::string own = engine_startup.home_folder + base + "." + engine_startup.user_name;
  const std::string candidates[] = {own, engine_startup.cad_home + "menus/" + base, engine_startup.cad_home + base,
                                    "./menus/" + base};
  for (const std::string& file : candidates) {
    if (open_old(file)) {
      read_menu_box_file();
      (void)units::close_unit(MENU_BOX_UNIT);  // read only: nothing to lose
      return;
    }
  }
  units::OpenSpec spec;
  spec.file = own;
  spec.status = units::Status::New;
  if (units::open_unit(MENU_BOX_UNIT, spec) != 0) return;
  // A file cut short would be read as damaged at every later start, so it is
  // kept only whole; the defaults are in use either way.
  const bool whole = write_menu_boxes() == 0;
  if (units::close_unit(MENU_BOX_UNIT, !whole) != 0 && whole) {
    std::error_code ec;
    std::filesystem::remove(own, ec);
  }
}
