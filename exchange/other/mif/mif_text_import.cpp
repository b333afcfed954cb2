// The MIF text import: statements read line by line, the points of a
// polyline gathered into strings, the text line's origin, alignment, angle
// and size kept for its string.
#include "exchange/other/mif/mif_text_import.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/exec/block_cmdsta.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/drafting_fonts.h"
#include "engine/store/saved_state.h"
#include "exchange/other/mif/mif_writer.h"
#include "platform/units/units.h"

namespace {

constexpr std::size_t LINE_WIDTH = 100;
constexpr std::size_t NOTE_CHARACTERS = 20;
constexpr float PAGE_HEIGHT = 11.0f;
constexpr float DEFAULT_SIZE = 0.125f;
constexpr float EXTENT_FAR = 1e11f;

// The numbers of a statement's value, blanks or commas between them.
std::vector<std::optional<float>> numbers_in(std::string_view value, std::size_t want) {
  std::vector<std::optional<float>> out;
  std::size_t at = 0;
  while (out.size() < want) {
    while (at < value.size() && (value[at] == ' ' || value[at] == ',' || value[at] == '\t')) ++at;
    if (at >= value.size()) break;
    std::size_t end = at;
    while (end < value.size() && value[end] != ' ' && value[end] != ',' && value[end] != '\t') ++end;
    std::string_view token = value.substr(at, end - at);
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    float v = 0.0f;
    const auto r = std::from_chars(token.data(), token.data() + token.size(), v);
    const bool read = r.ec == std::errc() && r.ptr == token.data() + token.size() && std::isfinite(v);
    out.push_back(read ? std::optional<float>(v) : std::nullopt);
    at = end;
  }
  out.resize(want);
  return out;
}

// A statement line: its name (after '<') and its value up to the last
// non-blank character, which closes it.
struct Statement {
  std::string_view name;
  std::string_view value;
};

Statement statement_of(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos || line[first] != '<') return {};
  line.remove_prefix(first + 1);
  std::size_t name_end = 0;
  while (name_end < line.size() && line[name_end] != ' ' && line[name_end] != '>') ++name_end;
  Statement s{line.substr(0, name_end), line.substr(name_end)};
  const std::size_t last = s.value.find_last_not_of(' ');
  s.value = last == std::string_view::npos ? std::string_view() : s.value.substr(0, last);
  return s;
}

class Reader {
 public:
  explicit Reader(float deg_to_rad) : deg_to_rad_(deg_to_rad) {}

  void line(std::string_view text) {
    const Statement s = statement_of(text);
    if (s.name == "Point") {
      point(s.value);
      return;
    }
    finish_string();
    if (s.name == "TextLine") {
      angle_ = 0.0f;
      alignment_ = 0;
    } else if (s.name == "Angle") {
      const std::optional<float> a = numbers_in(s.value, 1)[0];
      if (a && (*a == 90.0f || *a == 180.0f || *a == 270.0f)) angle_ = *a * deg_to_rad_;
    } else if (s.name == "TLOrigin") {
      const auto v = numbers_in(s.value, 2);
      if (v[0]) x_ = *v[0];
      if (v[1]) y_ = PAGE_HEIGHT - *v[1];
    } else if (s.name == "TLAlignment") {
      if (s.value.find("Center") != std::string_view::npos) alignment_ = 1;
      if (s.value.find("Right") != std::string_view::npos) alignment_ = 2;
    } else if (s.name == "FSize") {
      const std::optional<float> v = numbers_in(s.value, 1)[0];
      if (v) size_ = *v * 0.01f;
    } else if (s.name == "String") {
      note(text);
    }
  }

  std::vector<ImportedEntity> finish() {
    finish_string();
    return std::move(out_);
  }

 private:
  void point(std::string_view value) {
    const auto v = numbers_in(value, 2);
    if (!v[0] || !v[1]) return;
    if (points_.size() == MIF_STRING_POINTS_MOST) {
      // A string is full: the next one goes on from its last point.
      const ImportedPoint last = points_.back();
      finish_string();
      points_.push_back(last);
    }
    points_.push_back({*v[0], PAGE_HEIGHT - *v[1]});
  }

  void finish_string() {
    // A lone point is no string.
    if (points_.size() >= 2) {
      ImportedEntity e;
      e.type = TYPE_2D_STRING;
      e.subtype = 2;
      put_string_points(e, points_);
      e.reals.insert(e.reals.end(), {EXTENT_FAR, EXTENT_FAR, -EXTENT_FAR, -EXTENT_FAR});
      out_.push_back(std::move(e));
    }
    points_.clear();
  }

  // The text between the first grave accent and the closing "'>", its
  // escapes undone, cut to 20 characters.
  void note(std::string_view text) {
    const std::size_t open = text.find('`');
    const std::size_t last = text.find_last_not_of(' ');
    std::string chars;
    if (open != std::string_view::npos && last != std::string_view::npos && last >= open + 2)
      chars = mif_unescaped(text.substr(open + 1, last - 1 - (open + 1)));
    if (chars.size() > NOTE_CHARACTERS) chars.resize(NOTE_CHARACTERS);
    ImportedEntity e;
    e.type = TYPE_NOTE;
    e.subtype = 0;
    e.ints = {with_note_justification(0, alignment_), static_cast<std::int32_t>(chars.size())};
    e.ints.resize(2 + NOTE_CHARACTERS / 4, 0);
    const std::string padded = chars + std::string(NOTE_CHARACTERS - chars.size(), ' ');
    for (std::size_t k = 0; k < NOTE_CHARACTERS; ++k)
      e.ints[2 + k / 4] |= static_cast<std::int32_t>(static_cast<unsigned char>(padded[k])) << (8 * (k % 4));
    e.reals = {x_, y_, size_, 0.0f, angle_, 1.1f, 1.0f, 1.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    out_.push_back(std::move(e));
  }

  float deg_to_rad_;
  float size_ = DEFAULT_SIZE;
  float angle_ = 0.0f;
  std::int32_t alignment_ = 0;
  float x_ = 0.0f, y_ = PAGE_HEIGHT;
  std::vector<ImportedPoint> points_;
  std::vector<ImportedEntity> out_;
};

}  // namespace

std::vector<ImportedEntity> mif_text_entities(std::span<const std::string> lines, float deg_to_rad) {
  Reader reader(deg_to_rad);
  for (const std::string& l : lines) {
    std::string text = l.substr(0, LINE_WIDTH);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    reader.line(text);
  }
  return reader.finish();
}

std::int32_t import_mif_text(const std::string& name) {
  units::OpenSpec spec;
  spec.file = name.substr(0, LINE_WIDTH);
  spec.status = units::Status::Old;
  spec.read_only = true;
  if (units::open_unit(MIF_UNIT, spec) != 0) return 0;
  std::vector<std::string> lines;
  std::string record;
  while (units::read_text(MIF_UNIT, record) == 0) lines.push_back(record.substr(0, LINE_WIDTH));
  (void)units::close_unit(MIF_UNIT);
  std::vector<ImportedEntity> entities = mif_text_entities(lines, CMDSTA.deg_to_rad);
  return store_with_current_attributes(entities);
}
