// The name rules of the file choosers: sheet split, forced extension and
// the translator command of a chosen file.
#include "shell/frame/chooser_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// Works out from a chosen path what the file choosers need: a drawing name with its sheet, a path
// ending in "dwg", or the id of a translator command. The code is pure text work over constant
// tables, so calls may come in any order. The extension lookup rests on file_part, which keeps a
// dot in a folder name from being taken for an extension. The parts handed out as views point into
// the caller's text and last no longer than it does.
std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Position of the extension's dot within `path`, or npos.
std::size_t extension_dot(std::string_view path) {
  // file_part returns the tail of the path, so the difference in size is the index where the name
  // starts. In "a.b/c" the name starts at 4 and the last dot is at 1, which gives npos.
  const std::size_t name_at = path.size() - file_part(path).size();
  const std::size_t dot = path.rfind('.');
  return dot == std::string_view::npos || dot < name_at ? std::string_view::npos : dot;
}

// The order counts twice: the chooser's filter index picks an entry by position, and the extension
// search stops at the first match. A second extension such as "hgl" is recognised when typed but
// is not the one appended.
constexpr std::array<TranslatorFilter, 12> IMPORTS = {{
    {"CAD Vek Bulk Data Files (*.blk)", "blk", 0x4006},
    {"CAD Vek Plot Files (*.plt)", "plt", 0x4000},
    {"CGM Files (*.cgm)", "cgm", 0x4010},
    {"DXF Files (*.dxf)", "dxf", 0x400E},
    {"Gerber Files (*.gbr)", "gbr", 0x4003},
    {"IGES Files (*.igs)", "igs", 0x400A},
    {"Point Line 2D Files (*.drw)", "drw", 0x4220},
    {"HPGL(/2) and PCL5 Files (*.pcl *.hgl)", "pcl", 0x4008, "hgl"},
    {"STL Files (*.stl)", "stl", CMD_IMPORT_STL},
    {"MOSS Picard Files (*.mos)", "mos", CMD_IMPORT_PICARD},
    {"MOSS GENIO Files (*.gio)", "gio", CMD_IMPORT_GENIO},
    {"MOSS Graphics Files (*.mgf)", "mgf", CMD_IMPORT_MOSS_GRAPHICS},
}};

// Ctrl-F, Plot/Input/Output, then "Read STL File" or "MOSS Interface" and
// its reading operation.
struct ImportKeys {
  std::int32_t command;
  std::string_view keys;
};
// Each literal is split after \x06 because a hex escape takes in every hex digit that follows, and
// the 7 would otherwise become part of it.
constexpr std::array<ImportKeys, 4> IMPORT_KEYS = {{
    {CMD_IMPORT_STL,
     "\x06"
     "7("},
    {CMD_IMPORT_PICARD,
     "\x06"
     "7Q2"},
    {CMD_IMPORT_GENIO,
     "\x06"
     "7Q3"},
    {CMD_IMPORT_MOSS_GRAPHICS,
     "\x06"
     "7Q4"},
}};

// "eps" and "pos" share command 0x4002, so the id alone does not tell them apart; the extension
// left on the path does.
constexpr std::array<TranslatorFilter, 14> EXPORTS = {{
    {"Acrobat (*.pdf)", "pdf", 0x4168},
    {"CAD Vek Bulk Data (*.blk)", "blk", 0x4007},
    {"CAD Vek Plot (*.plt)", "plt", 0x4001},
    {"CGM (*.cgm)", "cgm", 0x4011},
    {"DXF (*.dxf)", "dxf", 0x400F},
    {"Encapsulated Postscript (*.eps)", "eps", 0x4002},
    {"FrameMaker (*.mif)", "mif", 0x400D},
    {"Gerber (*.gbr)", "gbr", 0x4004},
    {"IGES (*.igs)", "igs", 0x400B},
    {"Interleaf (*.ilf)", "ilf", 0x400C},
    {"Patran (*.pat)", "pat", 0x4017},
    {"PCL5 (*.pcl)", "pcl", 0x4009},
    {"Postscript (*.pos)", "pos", 0x4002},
    {"Windows Bitmap (*.bmp)", "bmp", 0x4005},
}};

}  // namespace

std::string_view file_part(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view folder_part(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  return path.substr(0, slash == 0 ? 1 : slash);  // the root keeps its '/'
}

std::string_view base_name(std::string_view path) {
  const std::string_view file = file_part(path);
  // Only the last extension goes: "a.b.dwg" gives "a.b", and ".dwg" gives an empty name.
  const std::size_t dot = file.rfind('.');
  return dot == std::string_view::npos ? file : file.substr(0, dot);
}

// Walks back over the trailing digits, then looks for '_' just before them. "PLAN_012" under OPEN
// stops at index 5, reads the digits "012" and gives the name "PLAN" with sheet 12.
DrawingPick split_drawing_sheet(std::string_view stem, DrawingChooser chooser) {
  std::size_t first_digit = stem.size();
  while (first_digit > 0 && std::isdigit(static_cast<unsigned char>(stem[first_digit - 1]))) --first_digit;
  const std::string_view digits = stem.substr(first_digit);
  // Must come before the next test, which would give "123" sheet 0 instead of leaving the sheet
  // unset. An empty stem has no digits, passes this line and gets sheet 0 there.
  if (!digits.empty() && first_digit == 0) return {std::string(stem), std::nullopt};
  if (first_digit == 0 || stem[first_digit - 1] != '_') return {std::string(stem), 0};
  const std::string_view name = stem.substr(0, first_digit - 1);
  if (digits.empty()) return {std::string(name), 0};
  // Nine digits always fit a word; a longer run is a number no sheet has.
  const std::string_view significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
  // Leading zeros do not count towards the nine digits. For "000" the search finds nothing, the
  // min above turns npos into the full length, and the empty rest gives value 0.
  bool fits = significant.size() <= 9;
  std::int32_t value = 0;
  // Reads at most nine digits even when the number is too long, so the sum cannot overflow.
  for (char c : significant.substr(0, 9)) value = value * 10 + (c - '0');
  if (chooser == DrawingChooser::OPEN) fits = fits && value <= 999;
  // Save As counts the digits as written, zeros included: "A_00012" has five and is refused, while
  // Open reads it as sheet 12.
  if (chooser == DrawingChooser::SAVE_AS) fits = digits.size() <= 4;
  if (!fits) return {std::string(stem), 0};
  return {std::string(name), value};
}

std::string with_drawing_extension(std::string_view path) {
  const std::size_t dot = extension_dot(path);
  if (dot == std::string_view::npos) return std::string(path) + ".dwg";
  // The dot is kept and only the text after it replaced, so "name." needs no case of its own.
  return std::string(path.substr(0, dot + 1)) + "dwg";
}

std::span<const TranslatorFilter> import_filters() { return IMPORTS; }

std::string_view import_command_keys(std::int32_t command) {
  for (const ImportKeys& k : IMPORT_KEYS)
    if (k.command == command) return k.keys;
  return {};
}
std::span<const TranslatorFilter> export_filters() { return EXPORTS; }

std::int32_t translator_command(std::span<const TranslatorFilter> filters, std::int32_t filter_index,
                                std::string& path) {
  const std::size_t dot = extension_dot(path);
  if (dot != std::string::npos) {
    const std::string typed = lower(std::string_view(path).substr(dot + 1));
    // The null test must stand before the second comparison, since a string may not be compared
    // with a null pointer.
    for (const TranslatorFilter& f : filters)
      if (typed == f.extension || (f.other_extension && typed == f.other_extension)) return f.command;
  }
  // Leaves the path unchanged when it returns 0. The index counts from 1, hence the subtraction
  // below.
  if (filter_index < 1 || filter_index > static_cast<std::int32_t>(filters.size())) return 0;
  const TranslatorFilter& chosen = filters[static_cast<std::size_t>(filter_index - 1)];
  // An extension that matched no filter stays in place: "part.xyz" under import filter 4 becomes
  // "part.xyz.dxf" and gives 0x400E.
  path += ".";
  path += chosen.extension;
  return chosen.command;
}
