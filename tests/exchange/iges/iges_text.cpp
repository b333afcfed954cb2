// IGES texts for the tests.
#include "tests/exchange/iges/iges_text.h"

#include <cstdio>

// Builds the text of a small IGES file from a list of test entities. records() lays out the start
// and global lines, then walks the entities once and fills the directory and parameter sections
// side by side, since each holds numbers taken from the other. Every record goes through
// iges_record, which cuts or pads its data to 72 columns before adding the letter and number.
// text() joins the records with eol.
std::string iges_record(const std::string& data, char letter, std::int32_t sequence) {
  std::string r = data.substr(0, 72);
  r.resize(72, ' ');
  char tail[16];
  std::snprintf(tail, sizeof tail, "%c%7d", letter, sequence);
  return r + tail;
}

namespace {

// Right-aligned in eight columns. A longer value is not cut, so it would push the fields after it
// out of place.
std::string field(std::int32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%8d", v);
  return b;
}

std::string text8(const std::string& s, bool right) {
  std::string t = s.substr(0, 8);
  if (right) return std::string(8 - t.size(), ' ') + t;
  t.resize(8, ' ');
  return t;
}

// A list cut after delimiters into pieces of at most 64 columns.
std::vector<std::string> pieces(const std::string& list) {
  std::vector<std::string> out;
  std::string rest = list;
  while (rest.size() > 64) {
    // The search ends at index 63, so a piece with its delimiter has at most 64 characters: 70
    // characters with the last such comma at index 60 give pieces of 61 and 9. Without a delimiter
    // the cut falls at 64, even inside a number.
    std::size_t cut = rest.find_last_of(",;", 63);
    if (cut == std::string::npos) cut = 63;
    out.push_back(rest.substr(0, cut + 1));
    rest = rest.substr(cut + 1);
  }
  out.push_back(rest);
  return out;
}

}  // namespace

std::vector<std::string> IgesTestFile::records() const {
  std::vector<std::string> r;
  for (std::size_t k = 0; k < start.size(); ++k) r.push_back(iges_record(start[k], 'S', static_cast<int>(k + 1)));
  for (std::size_t k = 0; k < global.size(); ++k) r.push_back(iges_record(global[k], 'G', static_cast<int>(k + 1)));
  std::vector<std::string> directory, parameter;
  for (std::size_t k = 0; k < entities.size(); ++k) {
    const IgesTestEntity& e = entities[k];
    // Entity k owns directory records 2k+1 and 2k+2, so the third entity has 5 and 6; the odd one
    // is the back pointer.
    const std::int32_t de = static_cast<std::int32_t>(2 * k + 1);
    const std::vector<std::string> p = pieces(e.parameters);
    // Taken before this entity's pieces are added, while the size still counts only earlier
    // entities' records.
    const std::int32_t first = static_cast<std::int32_t>(parameter.size() + 1);
    for (const std::string& piece : p) {
      std::string d = piece;
      d.resize(64, ' ');
      d += field(de);
      parameter.push_back(iges_record(d, 'P', static_cast<std::int32_t>(parameter.size() + 1)));
    }
    directory.push_back(iges_record(field(e.type) + field(first) + field(0) + field(e.line_font) + field(e.level) +
                                        field(e.view) + field(e.matrix) + field(0) + text8(e.status, false),
                                    'D', de));
    directory.push_back(iges_record(field(e.type) + field(e.weight) + field(e.colour) +
                                        field(static_cast<std::int32_t>(p.size())) + field(e.form) + field(0) +
                                        field(0) + text8(e.label, true) + field(0),
                                    'D', de + 1));
  }
  r.insert(r.end(), directory.begin(), directory.end());
  r.insert(r.end(), parameter.begin(), parameter.end());
  if (terminate) {
    char t[64];
    std::snprintf(t, sizeof t, "S%7zuG%7zuD%7zuP%7zu", start.size(), global.size(), directory.size(), parameter.size());
    r.push_back(iges_record(t, 'T', 1));
  }
  return r;
}

std::string IgesTestFile::text() const {
  std::string out;
  for (const std::string& r : records()) out += r + eol;
  return out;
}
