// The Interleaf document reader.
#include "output/interleaf/interleaf_import.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <numbers>
#include <optional>
#include <sstream>
#include <type_traits>

#include "engine/exec/text_utils.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/saved_state.h"

namespace {

constexpr std::size_t RECORD_WIDTH = 100;
constexpr std::size_t NOTE_CHARACTERS = 20;
constexpr float PAGE_HEIGHT = 11.0f;
constexpr float NOTE_SIZE = 0.125f;
constexpr float DEGREE = std::numbers::pi_v<float> / 180.0f;

// Fixed-width fields read from a record; a comma ends a field early.
class Fields {
 public:
  // Only a view is kept, so the record must outlive this object.
  explicit Fields(std::string_view record) : record_(record) {}
  void skip(std::size_t n) { at_ = std::min(record_.size(), at_ + n); }
  void skip_comma() {
    if (at_ < record_.size() && record_[at_] == ',') ++at_;
  }
  // The field's text; a blank field is empty.
  std::string_view field(std::size_t width) {
    const std::size_t start = at_;
    std::size_t end = start;
    while (end < record_.size() && end - start < width && record_[end] != ',') ++end;
    std::string_view f = record_.substr(start, end - start);
    at_ = end;
    // A comma is consumed only when it ended the field early. After a field that fills its width
    // the comma stays, and the next field reads as blank: with width 5, "123," moves past the
    // comma, but "12345," stops on it.
    if (at_ < record_.size() && record_[at_] == ',' && end - start < width) ++at_;
    while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
    while (!f.empty() && f.back() == ' ') f.remove_suffix(1);
    return f;
  }
  std::optional<long> integer(std::size_t width) { return number<long>(width); }
  std::optional<float> real(std::size_t width) { return number<float>(width); }
  // Commas have no meaning here, so a text that contains them comes back whole.
  std::string_view rest(std::size_t width) {
    const std::string_view r = record_.substr(at_, std::min(width, record_.size() - at_));
    at_ += r.size();
    return r;
  }

 private:
  // A blank field reads 0; anything but a whole number of the type, or a
  // real that is no number, reads nothing.
  template <typename T>
  std::optional<T> number(std::size_t width) {
    const std::string_view f = field(width);
    if (f.empty()) return T{};
    T v{};
    const auto r = std::from_chars(f.data(), f.data() + f.size(), v);
    // The number must use up the whole field: "12" is an integer, while "12x" and "1.5" read
    // nothing and so end the reading of the document.
    if (r.ec != std::errc() || r.ptr != f.data() + f.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(v)) return std::nullopt;
    }
    return v;
  }

  std::string_view record_;
  std::size_t at_ = 0;
};

// Steps over n five-character fields whose values are not needed, but still checks them, so that a
// damaged record is noticed.
bool integers(Fields& f, int n) {
  for (int k = 0; k < n; ++k)
    if (!f.integer(5)) return false;
  return true;
}

// The item's text: up to its closing parenthesis, escapes undone, padded
// with blanks to 20 characters.
std::string note_text(std::string_view raw) {
  std::string out;
  for (std::size_t k = 0; k < raw.size() && out.size() < NOTE_CHARACTERS; ++k) {
    if (raw[k] == '\\') {
      if (k + 1 < raw.size()) out += raw[++k];
      continue;
    }
    if (raw[k] == ')') break;
    out += raw[k];
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  out.resize(NOTE_CHARACTERS, ' ');
  return out;
}

std::optional<ImportedEntity> text_item(std::string_view record) {
  Fields f(record);
  // Nine characters cover four blanks and "(t14,". The three integers after them are the item
  // number, a 0 and an empty field, which reads as 0.
  f.skip(9);
  if (!integers(f, 3)) return std::nullopt;
  const std::optional<float> x = f.real(10), y = f.real(10);
  if (!x || !y || !integers(f, 3)) return std::nullopt;
  const std::optional<float> degrees = f.real(10);
  if (!degrees || !f.integer(5)) return std::nullopt;
  // The font name and size, and the comma that ends them.
  f.skip(11);
  // A two-digit size such as "wst:dutch12" fills the 11 characters and leaves its comma to be
  // taken here. With "wst:dutch6," the comma is already among them and nothing more is skipped. A
  // text that itself begins with a comma is not harmed, because the writer puts a backslash before
  // it.
  f.skip_comma();
  const std::string text = note_text(f.rest(NOTE_CHARACTERS));
  ImportedEntity e;
  e.type = TYPE_NOTE;
  e.subtype = 0;
  // Two leading words, the second the character count, then five words of text. The words must be
  // zero before the loop below, which sets their bits with OR.
  e.ints = {0, static_cast<std::int32_t>(NOTE_CHARACTERS)};
  e.ints.resize(2 + NOTE_CHARACTERS / 4, 0);
  // Four characters go into each word, the first in the lowest byte: "ABCD" becomes 0x44434241.
  // The unsigned cast keeps a character above 127 from spreading its sign over the rest of the
  // word.
  for (std::size_t k = 0; k < NOTE_CHARACTERS; ++k)
    e.ints[2 + k / 4] |= static_cast<std::int32_t>(static_cast<unsigned char>(text[k])) << (8 * (k % 4));
  // The document's y runs down the page, so y 3 comes back as 8; the angle turns from degrees into
  // radians.
  e.reals = {*x, PAGE_HEIGHT - *y, NOTE_SIZE, 0.0f, *degrees * DEGREE, 1.1f, 1.0f, 1.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  return e;
}

std::optional<ImportedEntity> vector_item(std::string_view record) {
  Fields f(record);
  // Eight characters cover four blanks and "(v7,". What follows the two end points, such as the
  // width, is not read.
  f.skip(8);
  if (!integers(f, 3)) return std::nullopt;
  float v[4];
  for (float& c : v) {
    const std::optional<float> r = f.real(10);
    if (!r) return std::nullopt;
    c = *r;
  }
  ImportedEntity e;
  e.type = TYPE_LINE;
  e.subtype = 1;
  e.reals = {0.0f, 1.0f, v[0], PAGE_HEIGHT - v[1], 0.0f, v[2], PAGE_HEIGHT - v[3], 0.0f};
  return e;
}

}  // namespace

std::vector<ImportedEntity> interleaf_document_entities(std::string_view document) {
  std::vector<ImportedEntity> out;
  for (const std::string_view line : text_lines(document)) {
    // The line is cut first, then a carriage return at its end is removed, then it is padded, so
    // the return never ends up inside a field and short records read as blanks.
    std::string record(line.substr(0, RECORD_WIDTH));
    if (!record.empty() && record.back() == '\r') record.pop_back();
    record.resize(RECORD_WIDTH, ' ');
    std::optional<ImportedEntity> e;
    // The text mark is looked for first, so a text item whose words happen to contain "v7" is
    // still read as text.
    if (record.find("t14") != std::string::npos) {
      e = text_item(record);
    } else if (record.find("v7") != std::string::npos) {
      e = vector_item(record);
    } else {
      continue;
    }
    // Entities read before the damaged record are kept and returned.
    if (!e) break;
    out.push_back(std::move(*e));
  }
  return out;
}

std::int32_t import_interleaf_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return 0;
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<ImportedEntity> entities = interleaf_document_entities(text.str());
  return store_with_current_attributes(entities);
}
