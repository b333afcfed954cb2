// The extract text file: its lines, the fields they fill, and the read of
// the add-on drawing's file.
#include "addon/mek_extract.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "addon/addon_dialogs.h"
#include "addon/addon_paths.h"

namespace {

// The lines of the file that one field takes, and what stands between them.
struct MekFieldLines {
  int first;  // first line, from 1
  int last;  // last line
  bool line_breaks;  // MEK_LINE_BREAK between the lines; else joined directly
};

constexpr std::array<MekFieldLines, MEK_FIELD_COUNT> MEK_FIELD_LINES = {{
    {1, 1, false},
    {2, 4, true},
    {5, 5, false},
    {6, 6, false},
    {7, 7, false},
    {8, 8, false},
    {9, 9, false},
    {10, 10, false},
    {11, 17, true},
    {18, 18, false},
    {19, 19, false},
    {20, 20, false},
    {21, 21, false},
    {22, 22, false},
    {23, 23, false},
    {24, 24, false},
    {25, 25, false},
    {26, 29, false},
}};

}  // namespace

std::string mek_extract_file_path() {
  return join_addon_path(addon_state.mek_path.view(), std::string(addon_state.drawing_base_name.view()) + "_1.mek");
}

bool read_cut_text_line(std::istream& in, std::string& line, std::size_t most) {
  line.clear();
  // Room for the kept characters and a CR before the LF; the rest of a
  // longer line is read and dropped.
  const std::size_t keep = most + 1;
  bool any = false;
  bool longer = false;
  std::streambuf* buffer = in.rdbuf();
  if (!buffer) return false;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) break;
    any = true;
    if (c == '\n') break;
    if (line.size() < keep)
      line.push_back(static_cast<char>(c));
    else
      longer = true;
  }
  if (!any) {
    in.setstate(std::ios::eofbit);
    return false;
  }
  if (!longer && !line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > most) line.resize(most);
  return true;
}

void fill_mek_fields(std::istream& in, MekFields& fields) {
  std::array<std::optional<std::string>, MEK_LINE_COUNT + 1> lines;  // lines[1] to lines[29]
  std::string line;
  for (int k = 1; k <= MEK_LINE_COUNT && read_mek_line(in, line); ++k) lines[static_cast<std::size_t>(k)] = line;
  for (std::size_t f = 0; f < MEK_FIELD_COUNT; ++f) {
    const MekFieldLines& rule = MEK_FIELD_LINES[f];
    AddonText<MEK_FIELD_ROOM>& field = fields[f];
    field.clear();
    bool first = true;
    for (int k = rule.first; k <= rule.last; ++k) {
      const std::optional<std::string>& text = lines[static_cast<std::size_t>(k)];
      if (!text) break;
      if (!first && rule.line_breaks) field.append(std::string_view(&MEK_LINE_BREAK, 1));
      field.append(*text);
      first = false;
    }
  }
}

void read_mek_extract_file() {
  const std::string path = mek_extract_file_path();
  std::error_code error;
  // A folder or a device of that name is no extract file.
  const bool regular = std::filesystem::is_regular_file(path, error);
  std::ifstream in;
  if (regular) in.open(path, std::ios::binary);
  if (!regular || !in) {
    addon_message_box("Mek File Open Error", "Cannot open mek file " + path);
    addon_state.mek_read_ok = 0;
    return;
  }
  addon_state.mek_read_ok = 1;
  fill_mek_fields(in, addon_state.mek_fields);
}

void clear_mek_fields() {
  for (AddonText<MEK_FIELD_ROOM>& field : addon_state.mek_fields) field.set("     ");
}
