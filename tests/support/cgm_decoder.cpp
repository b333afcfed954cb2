// The tests' CGM decoder: the three encodings of the metafile standard, as
// far as drawings need them (delimiters, extents, colour tables, polylines,
// polygon sets, line colour, fill colour and line width).
#include "tests/support/cgm_decoder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>

namespace testsupport {

namespace {

// What the three decoders share: the picture being built.
struct Builder {
  CgmPictureData d;
  std::int32_t line_colour = 1;
  std::int32_t fill_colour = 1;
  float width = 1.0f;
  bool ended = false;

  void line(std::vector<CgmPoint> points) { d.lines.push_back(CgmStroke{line_colour, width, std::move(points)}); }
  // A polygon set: vertices with their edge-out flags (2 and 3 close a
  // boundary).
  void polygon_set(const std::vector<std::pair<CgmPoint, std::int32_t>>& vertices) {
    CgmFill fill{fill_colour, {}};
    std::vector<CgmPoint> boundary;
    for (const auto& [p, flag] : vertices) {
      boundary.push_back(p);
      if (flag >= 2) {
        fill.boundaries.push_back(boundary);
        boundary.clear();
      }
    }
    if (!boundary.empty()) fill.boundaries.push_back(boundary);
    d.fills.push_back(fill);
  }
  CgmPictureData finish() {
    if (d.error.empty() && !ended) d.error = "no END METAFILE";
    return std::move(d);
  }
};

// ---- Clear text (ISO/IEC 8632-4) ----

struct Token {
  enum Kind { WORD, NUMBER, STRING } kind;
  std::string text;  // words upper case, '_' and '$' dropped
  double number = 0.0;
};

// One element: its name and parameters; false at the end of the text.
bool next_clear_text_element(std::string_view s, std::size_t& at, std::string& name, std::vector<Token>& params,
                             std::string& error) {
  name.clear();
  params.clear();
  auto skip = [&] {
    while (at < s.size()) {
      const char c = s[at];
      if (c == '%') {
        const std::size_t end = s.find('%', at + 1);
        at = end == std::string_view::npos ? s.size() : end + 1;
      } else if (std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == '(' || c == ')') {
        ++at;
      } else {
        break;
      }
    }
  };
  skip();
  if (at >= s.size()) return false;
  bool first = true;
  while (at < s.size()) {
    skip();
    if (at >= s.size()) break;
    const char c = s[at];
    if (c == ';' || c == '/') {
      ++at;
      return true;
    }
    Token t{Token::WORD, {}, 0.0};
    if (c == '"' || c == '\'') {
      t.kind = Token::STRING;
      ++at;
      while (at < s.size()) {
        if (s[at] == c) {
          if (at + 1 < s.size() && s[at + 1] == c) {
            t.text += c;
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        t.text += s[at++];
      }
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
      t.kind = Token::NUMBER;
      std::string n;
      while (at < s.size() && (std::isalnum(static_cast<unsigned char>(s[at])) || s[at] == '-' || s[at] == '+' ||
                               s[at] == '.' || s[at] == '#'))
        n += s[at++];
      const std::size_t hash = n.find('#');
      if (hash != std::string::npos) {
        t.number = static_cast<double>(std::stoll(n.substr(hash + 1), nullptr, std::stoi(n.substr(0, hash))));
      } else {
        char* end = nullptr;
        t.number = std::strtod(n.c_str(), &end);
        if (end == nullptr || *end != '\0') error = "bad number " + n;
      }
    } else if (std::isalpha(static_cast<unsigned char>(c))) {
      while (at < s.size() && (std::isalnum(static_cast<unsigned char>(s[at])) || s[at] == '_' || s[at] == '$')) {
        if (s[at] != '_' && s[at] != '$') t.text += static_cast<char>(std::toupper(static_cast<unsigned char>(s[at])));
        ++at;
      }
    } else {
      error = std::string("unexpected character ") + c;
      return false;
    }
    if (first) {
      if (t.kind != Token::WORD) {
        error = "element without a name";
        return false;
      }
      name = t.text;
      first = false;
    } else {
      params.push_back(t);
    }
  }
  error = "element " + name + " without a terminator";
  return false;
}

std::int32_t as_int(const Token& t) { return static_cast<std::int32_t>(std::lround(t.number)); }

}  // namespace

CgmPictureData decode_cgm_clear_text(std::string_view text) {
  Builder b;
  std::size_t at = 0;
  std::string name;
  std::vector<Token> p;
  while (!b.ended && next_clear_text_element(text, at, name, p, b.d.error)) {
    b.d.elements.push_back(name);
    auto numbers = [&](std::size_t from) {
      std::vector<std::int32_t> v;
      for (std::size_t k = from; k < p.size(); ++k)
        if (p[k].kind == Token::NUMBER) v.push_back(as_int(p[k]));
      return v;
    };
    if (name == "BEGMF" && !p.empty()) {
      b.d.metafile_name = p[0].text;
    } else if (name == "MFDESC" && !p.empty()) {
      b.d.description = p[0].text;
    } else if (name == "BEGPIC" && !p.empty()) {
      b.d.picture_name = p[0].text;
    } else if (name == "VDCEXT") {
      const auto v = numbers(0);
      if (v.size() == 4) {
        b.d.vdc_extent = {v[0], v[1], v[2], v[3]};
        b.d.extent_seen = true;
      }
    } else if (name == "COLRTABLE") {
      const auto v = numbers(0);
      for (std::size_t k = 1; k + 2 < v.size(); k += 3) b.d.colour_table.push_back({v[k], v[k + 1], v[k + 2]});
    } else if (name == "LINE") {
      const auto v = numbers(0);
      std::vector<CgmPoint> points;
      for (std::size_t k = 0; k + 1 < v.size(); k += 2) points.push_back({v[k], v[k + 1]});
      b.line(points);
    } else if (name == "POLYGONSET") {
      std::vector<std::pair<CgmPoint, std::int32_t>> vertices;
      for (std::size_t k = 0; k + 2 < p.size(); k += 3) {
        const std::string& flag = p[k + 2].text;
        const std::int32_t f = flag == "INVIS" ? 0 : flag == "VIS" ? 1 : flag == "CLOSEINVIS" ? 2 : 3;
        vertices.push_back({{as_int(p[k]), as_int(p[k + 1])}, f});
      }
      b.polygon_set(vertices);
    } else if (name == "LINECOLR" && !p.empty()) {
      b.line_colour = as_int(p[0]);
    } else if (name == "FILLCOLR" && !p.empty()) {
      b.fill_colour = as_int(p[0]);
    } else if (name == "LINEWIDTH" && !p.empty()) {
      b.width = static_cast<float>(p[0].number);
    } else if (name == "ENDMF") {
      b.ended = true;
    }
  }
  return b.finish();
}

// ---- Character encoding (ISO/IEC 8632-2) ----

namespace {

class CharacterStream {
 public:
  explicit CharacterStream(std::string_view s) : s_(s) {}
  bool done() const { return at_ >= s_.size(); }
  int peek() const { return done() ? -1 : static_cast<unsigned char>(s_[at_]); }
  int get() { return done() ? -1 : static_cast<unsigned char>(s_[at_++]); }
  // The next byte is a parameter byte (columns 4 to 7).
  bool parameter_next() const { return !done() && (peek() & 0x40) != 0; }
  // A basic-format integer: 4 bits, sign and extension flag in the first
  // byte, then 5 bits a byte.
  std::int64_t integer() {
    int c = get();
    if (c < 0) return 0;
    const bool negative = (c & 0x10) != 0;
    std::int64_t v = c & 0x0F;
    while ((c & 0x20) != 0 && !done()) {
      c = get();
      v = v * 32 + (c & 0x1F);
    }
    return negative ? -v : v;
  }
  // A real without exponent: mantissa x 2^default exponent.
  double real(int default_exponent) { return std::ldexp(static_cast<double>(integer()), default_exponent); }
  // SOS ... ST; a stray ST before it is passed over.
  std::string string() {
    if (s_.substr(at_, 2) == "\x1b\\") at_ += 2;
    if (s_.substr(at_, 2) != "\x1bX") return {};
    at_ += 2;
    const std::size_t end = s_.find("\x1b\\", at_);
    std::string t(s_.substr(at_, end == std::string_view::npos ? std::string_view::npos : end - at_));
    at_ = end == std::string_view::npos ? s_.size() : end + 2;
    return t;
  }
  // A colour of the bitstream format, `bits` a component: the components'
  // bits interleaved from the most significant, 6 bits a byte.
  std::array<std::int32_t, 3> colour(int bits) {
    std::array<std::int32_t, 3> c{};
    int k = 0;
    for (int byte = 0; byte < (3 * bits + 5) / 6; ++byte) {
      const int b = get();
      for (int bit = 5; bit >= 0 && k < 3 * bits; --bit, ++k) c[k % 3] = (c[k % 3] << 1) | ((b >> bit) & 1);
    }
    return c;
  }
  void skip_parameters() {
    while (!done()) {
      if (parameter_next()) {
        (void)get();
      } else if (peek() == 0x1b) {
        const std::size_t before = at_;
        (void)string();
        if (at_ == before) at_ = std::min(at_ + 2, s_.size());
      } else {
        break;
      }
    }
  }

 private:
  std::string_view s_;
  std::size_t at_ = 0;
};

}  // namespace

CgmPictureData decode_cgm_character(std::string_view bytes) {
  Builder b;
  CharacterStream in(bytes);
  int colour_bits = 8;
  while (!in.done() && !b.ended) {
    const int c = in.get();
    if (c < 0x20 || c > 0x3F) {
      b.d.error = "parameter byte where an opcode belongs";
      break;
    }
    int op = c << 8;
    if (c >= 0x30) op |= in.get();
    auto points = [&](bool flags) {
      std::vector<std::pair<CgmPoint, std::int32_t>> v;
      CgmPoint at{};
      bool first = true;
      while (in.parameter_next()) {
        const auto x = in.integer(), y = in.integer();
        at = first ? CgmPoint{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)}
                   : CgmPoint{at.x + static_cast<std::int32_t>(x), at.y + static_cast<std::int32_t>(y)};
        first = false;
        const std::int32_t flag = flags ? static_cast<std::int32_t>(in.integer()) : 0;
        v.push_back({at, flag});
      }
      return v;
    };
    switch (op) {
      case 0x3020:
        b.d.elements.push_back("BEGMF");
        b.d.metafile_name = in.string();
        break;
      case 0x3021:
        b.d.elements.push_back("ENDMF");
        b.ended = true;
        break;
      case 0x3022:
        b.d.elements.push_back("BEGPIC");
        b.d.picture_name = in.string();
        break;
      case 0x3023: b.d.elements.push_back("BEGPICBODY"); break;
      case 0x3024: b.d.elements.push_back("ENDPIC"); break;
      case 0x3121:
        b.d.elements.push_back("MFDESC");
        b.d.description = in.string();
        break;
      case 0x3126:
        b.d.elements.push_back("COLRPREC");
        colour_bits = static_cast<int>(in.integer());
        break;
      case 0x3225: {
        b.d.elements.push_back("VDCEXT");
        const auto x0 = in.integer(), y0 = in.integer(), x1 = in.integer(), y1 = in.integer();
        // The second corner is coded as a displacement from the first.
        b.d.vdc_extent = {static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
                          static_cast<std::int32_t>(x0 + x1), static_cast<std::int32_t>(y0 + y1)};
        b.d.extent_seen = true;
        break;
      }
      case 0x2000: {
        b.d.elements.push_back("LINE");
        std::vector<CgmPoint> line;
        for (const auto& v : points(false)) line.push_back(v.first);
        b.line(line);
        break;
      }
      case 0x2700:
        b.d.elements.push_back("POLYGONSET");
        b.polygon_set(points(true));
        break;
      case 0x3522:
        b.d.elements.push_back("LINEWIDTH");
        b.width = static_cast<float>(in.real(-16));
        break;
      case 0x3523:
        b.d.elements.push_back("LINECOLR");
        b.line_colour = static_cast<std::int32_t>(in.integer());
        break;
      case 0x3622:
        b.d.elements.push_back("FILLCOLR");
        b.fill_colour = static_cast<std::int32_t>(in.integer());
        break;
      case 0x3630: {
        b.d.elements.push_back("COLRTABLE");
        (void)in.integer();  // starting index
        (void)in.integer();  // list mode: 0, colours one by one
        while (in.parameter_next()) {
          const auto rgb = in.colour(colour_bits);
          b.d.colour_table.push_back(rgb);
        }
        break;
      }
      default: in.skip_parameters(); break;
    }
  }
  return b.finish();
}

// ---- Binary encoding (ISO/IEC 8632-3) ----

namespace {

struct BinaryElement {
  int element_class = 0;
  int id = 0;
  std::string data;
};

std::optional<BinaryElement> next_binary_element(std::string_view s, std::size_t& at, std::string& error) {
  auto word = [&](std::size_t p) {
    return (static_cast<unsigned char>(s[p]) << 8) | static_cast<unsigned char>(s[p + 1]);
  };
  if (at + 2 > s.size()) return std::nullopt;
  const int w = word(at);
  at += 2;
  BinaryElement e{w >> 12, (w >> 5) & 0x7F, {}};
  int length = w & 0x1F;
  bool more = false;
  if (length == 31) {
    if (at + 2 > s.size()) {
      error = "truncated long-form header";
      return std::nullopt;
    }
    const int l = word(at);
    at += 2;
    length = l & 0x7FFF;
    more = (l & 0x8000) != 0;
  }
  for (;;) {
    if (at + static_cast<std::size_t>(length) > s.size()) {
      error = "truncated element";
      return std::nullopt;
    }
    e.data += s.substr(at, static_cast<std::size_t>(length));
    at += static_cast<std::size_t>(length + length % 2);
    if (!more) break;
    if (at + 2 > s.size()) {
      error = "truncated partition";
      return std::nullopt;
    }
    const int l = word(at);
    at += 2;
    length = l & 0x7FFF;
    more = (l & 0x8000) != 0;
  }
  return e;
}

std::int32_t signed16(std::string_view d, std::size_t p) {
  if (p + 2 > d.size()) return 0;
  const int v = (static_cast<unsigned char>(d[p]) << 8) | static_cast<unsigned char>(d[p + 1]);
  return v >= 0x8000 ? v - 0x10000 : v;
}

std::string binary_string(std::string_view d) {
  if (d.empty()) return {};
  const std::size_t n = static_cast<unsigned char>(d[0]);
  return std::string(d.substr(1, n));
}

}  // namespace

CgmPictureData decode_cgm_binary(std::string_view bytes) {
  Builder b;
  std::size_t at = 0;
  while (!b.ended) {
    const std::optional<BinaryElement> e = next_binary_element(bytes, at, b.d.error);
    if (!e) break;
    const std::string_view d = e->data;
    switch (e->element_class * 1000 + e->id) {
      case 1:
        b.d.elements.push_back("BEGMF");
        b.d.metafile_name = binary_string(d);
        break;
      case 2:
        b.d.elements.push_back("ENDMF");
        b.ended = true;
        break;
      case 3:
        b.d.elements.push_back("BEGPIC");
        b.d.picture_name = binary_string(d);
        break;
      case 4: b.d.elements.push_back("BEGPICBODY"); break;
      case 5: b.d.elements.push_back("ENDPIC"); break;
      case 1002:
        b.d.elements.push_back("MFDESC");
        b.d.description = binary_string(d);
        break;
      case 2006:
        b.d.elements.push_back("VDCEXT");
        b.d.vdc_extent = {signed16(d, 0), signed16(d, 2), signed16(d, 4), signed16(d, 6)};
        b.d.extent_seen = true;
        break;
      case 4001: {
        b.d.elements.push_back("LINE");
        std::vector<CgmPoint> line;
        for (std::size_t p = 0; p + 4 <= d.size(); p += 4) line.push_back({signed16(d, p), signed16(d, p + 2)});
        b.line(line);
        break;
      }
      case 4008: {
        b.d.elements.push_back("POLYGONSET");
        std::vector<std::pair<CgmPoint, std::int32_t>> v;
        for (std::size_t p = 0; p + 6 <= d.size(); p += 6)
          v.push_back({{signed16(d, p), signed16(d, p + 2)}, signed16(d, p + 4)});
        b.polygon_set(v);
        break;
      }
      case 5003:
        b.d.elements.push_back("LINEWIDTH");
        b.width = static_cast<float>(signed16(d, 0) + (signed16(d, 2) & 0xFFFF) / 65536.0);
        break;
      case 5004:
        b.d.elements.push_back("LINECOLR");
        b.line_colour = d.empty() ? 0 : static_cast<unsigned char>(d[0]);
        break;
      case 5023:
        b.d.elements.push_back("FILLCOLR");
        b.fill_colour = d.empty() ? 0 : static_cast<unsigned char>(d[0]);
        break;
      case 5034:
        b.d.elements.push_back("COLRTABLE");
        for (std::size_t p = 1; p + 3 <= d.size(); p += 3)
          b.d.colour_table.push_back({static_cast<unsigned char>(d[p]), static_cast<unsigned char>(d[p + 1]),
                                      static_cast<unsigned char>(d[p + 2])});
        break;
      default: b.d.elements.push_back(std::to_string(e->element_class) + "/" + std::to_string(e->id)); break;
    }
  }
  return b.finish();
}

CgmPictureData decode_cgm(std::int32_t encoding, std::string_view bytes) {
  switch (encoding) {
    case 1: return decode_cgm_character(bytes);
    case 2: return decode_cgm_binary(bytes);
    default: return decode_cgm_clear_text(bytes);
  }
}

}  // namespace testsupport
