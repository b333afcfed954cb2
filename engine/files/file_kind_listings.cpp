// File-kind listings and the clean-up of keyed file names.
//
//   kind table          the fifty listing kinds
//   listing file        the folder scan into a scratch file
//   page                heading, lines, cells, paging
#include "engine/files/file_kind_listings.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/drawing_names.h"
#include "engine/files/listing_screen.h"
#include "engine/files/pick_list.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_record.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/directory_listing.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/window/draw_primitives.h"
#include "platform/units/units.h"

namespace {

// ---- kind table ------------------------------------------------------------

using enum ListingFolder;
using enum CellRule;

constexpr ListingKind KINDS[] = {
    {1, "Plot Files", "*.plt", nullptr, false, current, 9, less_extension},
    {2, "Plot Files", "*.plt", nullptr, false, current, 11, less_extension},
    {3, "PostScript Files For Printing", "*.pos", nullptr, false, current, 13, less_extension},
    {4, "Encapsulated PostScript Files", "*.eps", nullptr, false, current, 15, less_extension},
    {5, "Gerber Files", "*.gbr", "*.art", false, current, 17, less_extension},
    {6, "Gerber Files", "*.gbr", "*.art", false, current, 19, less_extension},
    {7, "IGES Files", "*.igs", nullptr, false, current, 21, less_extension},
    {10, "Bulk Data Files", "*.blk", nullptr, false, current, 27, less_extension},
    {11, "Screen Copy Files", "*.dib", nullptr, false, current, 29, less_extension},
    {12, "HP-GL(/2) Plot Files", "*.hgl", "*.pcl", false, current, 31, less_extension},
    {13, "DXF Files", "*.dxf", nullptr, false, current, 33, less_extension},
    {14, "Interleaf Files", "*.ilf", nullptr, false, current, 35, less_extension},
    {15, "Framemaker Files", "*.mif", nullptr, false, current, 37, less_extension},
    {16, "Level Names Output Files", "*.lvl", nullptr, false, current, 39, less_extension},
    {17, "SMP-81 Files", "smff*", nullptr, false, current, 41, less_first_four},
    {18, "Cutter Location Files", "*.clp", nullptr, false, current, 43, less_extension},
    {19, "Text Files", "*.txt", nullptr, false, current, 45, less_extension},
    {20, "Bill of Material Files", "*.bom", nullptr, false, current, 47, less_extension},
    {22, nullptr, "*.gm", nullptr, false, current, 51, less_last_three},
    {23, "Auxiliary Views Files", "*.vws", nullptr, false, current, 53, less_extension},
    {24, "Session Recording Files", "*.klg", nullptr, false, current, 55, less_extension},
    {25, "Patran Files", "*.pat", nullptr, false, current, 57, less_extension},
    {28, "Moss Picard Files", "*.mos", nullptr, false, current, 63, less_extension},
    {29, "Moss Genio Files", "*.gio", nullptr, false, current, 65, less_extension},
    {31, "Private Pattern Directories", "*.pns", nullptr, true, home, 69, less_extension},
    {32, "Public Pattern Directories", "*.pns", nullptr, true, patterns, 71, less_extension},
    {33, "Local Tablet Overlay Files", "*.tab", nullptr, false, home, 73, less_extension},
    {34, "Public Tablet Overlay Files", "*.tab", nullptr, false, patterns, 75, less_extension},
    {35, "User Font Character Files", "*.chr", nullptr, false, current, 77, less_extension},
    {36, "User Font Files", "*.fnt", nullptr, false, current, 79, less_extension},
    {37, "User Font Files", "*.fnt", nullptr, false, current, 81, less_extension},
    {38, "Moss Intermediate Graphics Files", "*.mgf", nullptr, false, current, 83, less_extension},
    {39, "Computer Graphics Metafiles", "*.cgm", nullptr, false, current, 85, less_extension},
    {40, "Color Files", "*.clr", nullptr, false, current, 87, less_extension},
    {41, "Shading Archive Files", "*.arc", nullptr, false, current, 89, less_extension},
    {42, "Macro Directories", "*", nullptr, true, macros, 91, whole},
    {43, "Directories", nullptr, nullptr, true, folder_list, 93, whole},
    {44, "HP Laserjet Files", "*.pcl", nullptr, false, current, 95, less_extension},
    {45, "PostScript Files For Printing", "*.pos", nullptr, false, current, 97, less_extension},
    {46, "Directories", nullptr, nullptr, true, folder_list, 101, whole},
    {47, "Directories", nullptr, nullptr, true, folder_list, 103, whole},
    {48, "PDF Files", "*.pdf", nullptr, false, current, 105, less_extension},
    {49, "Point Line 2D Files", "*.drw", nullptr, false, current, 107, less_extension},
    {50, "STL Files", "*.stl", nullptr, false, current, 109, less_extension},
};

constexpr std::int32_t LISTING_END_OPTION = 76;  // the code of 'L'
constexpr std::int32_t MOST_LISTING_LINES = 9000000;
constexpr std::size_t LISTING_LINE_CHARS = 256;
constexpr std::size_t CELL_NAME_CHARS = 28;
constexpr std::int32_t PAGE_FOOT_PIXELS = 60;
constexpr std::int32_t FOLDER_LIST_UNIT = 19;
constexpr std::int32_t LISTING_UNIT = 14;

// The heading shown last: kinds without one of their own show it again.
std::string heading_buffer;

std::string without_trailing_separator(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// The folder a kind lists in, or empty for the current folder.
std::string kind_folder(const ListingKind& k) {
  switch (k.folder) {
    case home: return engine_startup.home_folder.empty() ? std::string(".") : engine_startup.home_folder;
    case patterns: return engine_startup.patterns_folder;
    case macros: return engine_startup.macro_folder;
    default: return {};
  }
}

// ---- listing file ----------------------------------------------------------

// Writes the lines of "dwg_dir", each behind one blank; false when the file
// cannot be opened.
bool copy_folder_list(const std::string& listing) {
  units::OpenSpec spec;
  spec.file = engine_startup.cad_home + "dwg_dir";
  spec.status = units::Status::Old;
  spec.read_only = true;
  if (units::open_unit(FOLDER_LIST_UNIT, spec) != 0) return false;
  std::FILE* out = std::fopen(listing.c_str(), "wb");
  if (out != nullptr) {
    std::string line;
    while (units::read_text(FOLDER_LIST_UNIT, line) == 0) {
      line = std::string(trimmed_field(line.substr(0, LISTING_LINE_CHARS)));
      const std::string shown = " " + line + "\n";
      std::fwrite(shown.data(), 1, shown.size(), out);
    }
    std::fclose(out);
  }
  (void)units::close_unit(FOLDER_LIST_UNIT);  // read to its end: nothing to lose
  return out != nullptr;
}

// Fills the listing file; the result of the folder scan (0 success).
std::int32_t write_listing_file(const ListingKind& k, const std::string& listing) {
  if (k.folder == folder_list) {
    if (copy_folder_list(listing)) return 0;
    return list_directory_to_file(listing, "*", LIST_FOLDER_DETAILS);
  }
  const std::int32_t mode = k.folders ? LIST_FOLDER_DETAILS : LIST_FILE_DETAILS;
  std::int32_t result = list_directory_to_file(listing, k.pattern, mode);
  if (result == 0 && k.second_pattern != nullptr)
    result = list_directory_to_file(listing, k.second_pattern, mode + LIST_APPEND);
  return result;
}

// ---- page ------------------------------------------------------------------

// One detailed listing line drawn at (x0, y) in its columns.
void show_listing_line(const ListingScreen& s, std::string_view line, std::int32_t x0, std::int32_t y) {
  if (listing_on_console()) {
    show_listing_text(line, x0, y);
    return;
  }
  const std::int32_t w = s.char_width;
  for (std::size_t i = 0; i < 4 && i < line.size(); ++i)
    show_listing_text(line.substr(i, 1), x0 + static_cast<std::int32_t>(i) * w, y);
  auto field = [&](std::size_t first, std::size_t last) {
    return first < line.size() ? std::string(trimmed_field(line.substr(first, last - first + 1))) : std::string();
  };
  show_right_aligned_text(s, field(6, 13), x0 + 14 * w, y);
  show_right_aligned_text(s, field(16, 22), x0 + 23 * w, y);
  show_right_aligned_text(s, field(25, 36), x0 + 37 * w, y);
  show_listing_text(listing_line_name(line), x0 + 38 * w, y);
}

}  // namespace

const ListingKind* find_listing_kind(std::int32_t kind) {
  for (const ListingKind& k : KINDS)
    if (k.kind == kind) return &k;
  return nullptr;
}

std::string cell_name_for(CellRule rule, std::string_view name) {
  std::string cut(name.substr(0, std::min(name.size(), CELL_NAME_CHARS)));
  switch (rule) {
    case less_extension: cut.resize(cut.size() >= 4 ? cut.size() - 4 : 0); break;
    case less_last_three: cut.resize(cut.size() >= 3 ? cut.size() - 3 : 0); break;
    case less_first_four: cut.erase(0, std::min<std::size_t>(4, cut.size())); break;
    case whole: break;
  }
  return cut;
}

std::string_view listing_line_name(std::string_view line) {
  if (line.size() <= static_cast<std::size_t>(LISTING_NAME_COLUMN)) return {};
  return trimmed_field(line.substr(LISTING_NAME_COLUMN));
}

void list_files_of_kind(std::int32_t& kind) {
  const ListingKind* found = find_listing_kind(kind);
  if (found == nullptr) return;
  const ListingKind& k = *found;

  const ListingScreen s = begin_listing_screen();
  const std::int32_t w = s.char_width;
  const std::int32_t h = s.line_height;
  const std::int32_t margin = CMDSTA.display_mode == 9 ? s.left : 37 * w;
  const std::int32_t centre = (margin + s.right) / 2;

  const std::string start_folder = listing_current_folder();
  // The tablet kinds name the folder they were asked from, not their own.
  std::string shown_folder = start_folder;
  if (k.kind == 31) shown_folder = without_trailing_separator(engine_startup.home_folder);
  if (k.kind == 32) shown_folder = engine_startup.patterns_folder;
  if (k.kind == 42) shown_folder = engine_startup.macro_folder;
  double y = s.top - 3.0 * h;
  show_centred_text(s, "Directory:  " + shown_folder, centre, static_cast<std::int32_t>(y));
  if (k.heading != nullptr) heading_buffer = k.heading;
  y -= 1.1 * h;
  show_centred_text(s, heading_buffer, centre, static_cast<std::int32_t>(y));
  y -= 1.1 * h;
  show_centred_text(s, listing_date_time_text(), centre, static_cast<std::int32_t>(y));
  const std::int32_t x0 = std::max(centre - 30 * w, margin);
  y -= 1.5 * h;
  const std::int32_t first_line = static_cast<std::int32_t>(y);
  start_pick_list(x0, s.top - first_line - 2 * h + s.descent);

  std::array<char, 260> scratch{};
  std::int32_t scratch_length = 0;
  make_temp_file_name(scratch, scratch_length);
  const std::string listing(trimmed_field(std::string_view(scratch.data(), scratch.size())));
  SYSMOD.list_kind = k.code;

  std::int32_t result = 0;
  const std::string folder = kind_folder(k);
  const bool moved = !folder.empty();
  if (listing.empty()) {
    result = 2;
  } else if (moved && set_current_directory(folder) != 0) {
    result = 3;
  } else {
    result = write_listing_file(k, listing);
  }
  if (moved) (void)set_current_directory(start_folder);
  if (result != 0) {
    show_listing_error(s, ErrorPlace::centred_on_x, centre, static_cast<std::int32_t>(y));
    if (!listing.empty()) delete_named_file(listing);
    return;
  }

  units::OpenSpec spec;
  spec.file = listing;
  spec.status = units::Status::Old;
  spec.read_only = true;
  const bool opened = units::open_unit(LISTING_UNIT, spec) == 0;
  const Prompt36 more_prompt("Continue?");
  std::string line;
  for (std::int32_t read = 0; opened && read < MOST_LISTING_LINES; ++read) {
    if (units::read_text(LISTING_UNIT, line) != 0) break;
    line = std::string(trimmed_field(line.substr(0, std::min(line.size(), LISTING_LINE_CHARS))));
    show_listing_line(s, line, x0, static_cast<std::int32_t>(y));
    y -= h;
    (void)add_pick_cell(cell_name_for(k.cell, listing_line_name(line)), 0);

    if (y <= s.bottom + PAGE_FOOT_PIXELS || pick_cell_count() >= MOST_PICK_CELLS) {
      Prompt36 question = more_prompt;
      ig04(question);
      if (CMDSTA.key_status >= 0 || CMDSTA.reply != 1) {
        (void)units::close_unit(LISTING_UNIT, true);  // a scratch listing, deleted
        return;
      }
      erase_listing_area(s, x0, first_line);
      y = s.top - 6.7 * h;
      clear_pick_page();
    }
  }
  CMDSTA.option_word = LISTING_END_OPTION;
  repntm();
  if (opened) {
    (void)units::close_unit(LISTING_UNIT, true);  // a scratch listing, deleted
  } else {
    delete_named_file(listing);
  }
}

std::int32_t replace_control_chars(std::span<char> text, std::int32_t& count) {
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(std::max(count, 0)));
  for (std::size_t i = 0; i < n; ++i)
    if (static_cast<signed char>(text[i]) < 32) text[i] = '_';
  return count;
}

KeyedName key_in_file_name(std::string_view prompt, std::int32_t kind, std::int32_t most, std::string& name) {
  for (;;) {
    Prompt36 question(prompt);
    std::array<char, KEYIN_BUFFER_CHARS> typed;
    typed.fill(' ');
    ig05a(question, std::clamp<std::int32_t>(most, 1, KEYIN_BUFFER_CHARS), std::span<char>(typed));
    if (CMDSTA.key_status == 0) return KeyedName::BACK;
    const std::int32_t n = std::clamp<std::int32_t>(CMDSTA.reply, 0, static_cast<std::int32_t>(typed.size()));
    if (n > 0) {
      name.assign(typed.data(), static_cast<std::size_t>(n));
      return KeyedName::NAMED;
    }
    if (CMDSTA.key_status < 0) return KeyedName::EMPTY;
    std::int32_t listing = kind;
    list_files_of_kind(listing);
  }
}

void list_files_for_pick(std::int32_t picked_step, std::int32_t kind) {
  saveview();
  CMDSTA.step = picked_step;
  list_files_of_kind(kind);
}
