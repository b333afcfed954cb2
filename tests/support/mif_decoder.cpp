// The tests' MIF decoder: a statement parser from the public description of
// MIF 2.00 and the graphic objects it finds.
#include "tests/support/mif_decoder.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <set>

namespace testsupport {

namespace {

// The statements a MIF 2.00 graphics file may hold, with what their values
// must be: 'n' a number, 's' a string, 'w' a keyword, '*' any count of
// numbers (nothing else).
const std::map<std::string, std::string, std::less<>>& statement_forms() {
  static const std::map<std::string, std::string, std::less<>> forms = {
      {"MIFFile", "n"}, {"Pen", "n"},        {"PenWidth", "n"},    {"Fill", "n"},     {"HeadCap", "w"},
      {"TailCap", "w"}, {"Separation", "n"}, {"GroupID", "n"},     {"PolyLine", ""},  {"Polygon", ""},
      {"Point", "nn"},  {"Arc", ""},         {"ArcRect", "nnnn"},  {"ArcTheta", "n"}, {"ArcDTheta", "n"},
      {"TextLine", ""}, {"TLOrigin", "nn"},  {"TLAlignment", "w"}, {"Angle", "n"},    {"String", "s"},
      {"Font", ""},     {"FFamily", "s"},    {"FSize", "n"},       {"FPlain", "w"},   {"FBold", "w"},
      {"FItalic", "w"}, {"FUnderline", "w"}, {"FStrike", "w"},     {"FDX", "n"},      {"FDY", "n"},
      {"FDAX", "n"},    {"FNoAdvance", "w"},
  };
  return forms;
}

const std::set<std::string, std::less<>>& keywords() {
  static const std::set<std::string, std::less<>> words = {"Yes",    "No",   "Butt",   "Round",
                                                           "Square", "Left", "Center", "Right"};
  return words;
}

class Parser {
 public:
  explicit Parser(std::string_view text, MifDocument& doc) : s_(text), doc_(doc) {}

  void parse() {
    for (;;) {
      skip_space();
      if (!doc_.error.empty() || at_ >= s_.size()) return;
      if (s_[at_] != '<') return fail("text outside a statement");
      MifStatement st;
      if (!statement(st)) return;
      doc_.statements.push_back(std::move(st));
    }
  }

 private:
  void fail(const std::string& why) {
    if (doc_.error.empty()) doc_.error = why + " at " + std::to_string(at_);
  }

  void skip_space() {
    while (at_ < s_.size()) {
      const char c = s_[at_];
      if (c == '#') {
        const std::size_t end = s_.find('\n', at_);
        doc_.comments.emplace_back(s_.substr(at_ + 1, (end == std::string_view::npos ? s_.size() : end) - at_ - 1));
        at_ = end == std::string_view::npos ? s_.size() : end;
      } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++at_;
      } else {
        return;
      }
    }
  }

  bool string_value(MifValue& v) {
    ++at_;  // the grave accent
    v.kind = MifValue::STRING;
    while (at_ < s_.size()) {
      const char c = s_[at_++];
      if (c == '\'') return true;
      if (c == '\n' || c == '>' || c == '`') {
        fail("a string holds an unescaped character");
        return false;
      }
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) {
        fail("a string holds a byte outside printable ASCII");
        return false;
      }
      if (c != '\\') {
        v.text += c;
        continue;
      }
      if (at_ >= s_.size()) break;
      const char e = s_[at_++];
      switch (e) {
        case 't': v.text += '\t'; break;
        case '>': v.text += '>'; break;
        case 'q': v.text += '\''; break;
        case 'Q': v.text += '`'; break;
        case '\\': v.text += '\\'; break;
        case 'x': {
          if (at_ + 3 > s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[at_])) ||
              !std::isxdigit(static_cast<unsigned char>(s_[at_ + 1])) || s_[at_ + 2] != ' ') {
            fail("a \\x escape is not two hexadecimal digits and a blank");
            return false;
          }
          v.text += static_cast<char>(std::strtol(std::string(s_.substr(at_, 2)).c_str(), nullptr, 16));
          at_ += 3;
          break;
        }
        default: fail(std::string("unknown escape \\") + e); return false;
      }
    }
    fail("a string is not closed");
    return false;
  }

  bool number_value(MifValue& v) {
    const std::size_t start = at_;
    if (s_[at_] == '-' || s_[at_] == '+') ++at_;
    bool digits = false;
    while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) ++at_, digits = true;
    if (at_ < s_.size() && s_[at_] == '.') ++at_;
    while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) ++at_, digits = true;
    if (!digits || (at_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[at_])))) {
      fail("a malformed number");
      return false;
    }
    v.kind = MifValue::NUMBER;
    v.number = std::strtod(std::string(s_.substr(start, at_ - start)).c_str(), nullptr);
    return true;
  }

  bool statement(MifStatement& st) {
    ++at_;  // '<'
    const std::size_t start = at_;
    while (at_ < s_.size() && std::isalnum(static_cast<unsigned char>(s_[at_]))) ++at_;
    st.name = std::string(s_.substr(start, at_ - start));
    const auto form = statement_forms().find(st.name);
    if (form == statement_forms().end()) {
      fail("unknown statement <" + st.name);
      return false;
    }
    for (;;) {
      skip_space();
      if (at_ >= s_.size()) {
        fail("statement <" + st.name + " is not closed");
        return false;
      }
      const char c = s_[at_];
      if (c == '>') {
        ++at_;
        break;
      }
      if (c == '<') {
        MifStatement child;
        if (!statement(child)) return false;
        st.children.push_back(std::move(child));
        continue;
      }
      MifValue v;
      if (c == '`') {
        if (!string_value(v)) return false;
      } else if (c == '-' || c == '+' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
        if (!number_value(v)) return false;
      } else if (std::isalpha(static_cast<unsigned char>(c))) {
        const std::size_t w = at_;
        while (at_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[at_]))) ++at_;
        v.kind = MifValue::WORD;
        v.text = std::string(s_.substr(w, at_ - w));
        if (!keywords().contains(v.text)) {
          fail("unknown keyword " + v.text);
          return false;
        }
      } else {
        fail(std::string("stray character '") + c + "'");
        return false;
      }
      st.values.push_back(std::move(v));
    }
    // The values as the statement takes them.
    const std::string& want = form->second;
    bool fits = want.size() == st.values.size();
    for (std::size_t k = 0; fits && k < want.size(); ++k) {
      const MifValue::Kind kind = want[k] == 'n'   ? MifValue::NUMBER
                                  : want[k] == 's' ? MifValue::STRING
                                                   : MifValue::WORD;
      fits = st.values[k].kind == kind;
    }
    if (!fits) {
      fail("statement <" + st.name + " has the wrong values");
      return false;
    }
    return true;
  }

  std::string_view s_;
  MifDocument& doc_;
  std::size_t at_ = 0;
};

// The properties in force, as the objects before an object leave them.
struct InForce {
  int separation = 0;
  int fill = 15;
  double pen_width = 1.0;
  std::string head_cap = "Butt";
  std::string family;
  double size = 0.0;
};

double number_of(const MifStatement& s, std::size_t k = 0) { return k < s.values.size() ? s.values[k].number : 0.0; }

// A property statement, at the top level or inside an object, changes what
// is in force from there on.
void take_property(const MifStatement& s, InForce& f) {
  if (s.name == "Separation") f.separation = static_cast<int>(number_of(s));
  if (s.name == "Fill") f.fill = static_cast<int>(number_of(s));
  if (s.name == "PenWidth") f.pen_width = number_of(s);
  if (s.name == "HeadCap") f.head_cap = s.values[0].text;
  if (s.name == "FFamily") f.family = s.values[0].text;
  if (s.name == "FSize") f.size = number_of(s);
}

void interpret(MifDocument& doc) {
  InForce f;
  for (const MifStatement& s : doc.statements) {
    take_property(s, f);
    if (s.name == "Font") {
      ++doc.fonts;
      for (const MifStatement& c : s.children) take_property(c, f);
    }
    if (s.name == "PolyLine" || s.name == "Polygon") {
      MifPath p;
      p.polygon = s.name == "Polygon";
      for (const MifStatement& c : s.children) {
        take_property(c, f);
        if (c.name == "Point") p.points.push_back({number_of(c, 0), number_of(c, 1)});
        if (c.name == "GroupID") p.group = static_cast<int>(number_of(c));
      }
      p.separation = f.separation;
      p.fill = f.fill;
      p.pen_width = f.pen_width;
      p.head_cap = f.head_cap;
      doc.paths.push_back(std::move(p));
    }
    if (s.name == "Arc") {
      MifArc a;
      for (const MifStatement& c : s.children) {
        take_property(c, f);
        if (c.name == "ArcRect")
          for (int k = 0; k < 4; ++k) a.rect[k] = number_of(c, static_cast<std::size_t>(k));
        if (c.name == "ArcTheta") a.theta = number_of(c);
        if (c.name == "ArcDTheta") a.dtheta = number_of(c);
      }
      a.separation = f.separation;
      a.fill = f.fill;
      doc.arcs.push_back(a);
    }
    if (s.name == "TextLine") {
      MifText t;
      for (const MifStatement& c : s.children) {
        take_property(c, f);
        if (c.name == "TLOrigin") t.origin = {number_of(c, 0), number_of(c, 1)};
        if (c.name == "TLAlignment") t.alignment = c.values[0].text;
        if (c.name == "Angle") t.angle = number_of(c);
        if (c.name == "String") t.text += c.values[0].text;
      }
      t.family = f.family;
      t.size = f.size;
      t.separation = f.separation;
      doc.texts.push_back(std::move(t));
    }
  }
}

}  // namespace

const MifStatement* MifStatement::child(std::string_view child_name) const {
  for (const MifStatement& c : children)
    if (c.name == child_name) return &c;
  return nullptr;
}

MifDocument decode_mif(std::string_view file) {
  MifDocument doc;
  Parser(file, doc).parse();
  if (doc.error.empty()) interpret(doc);
  return doc;
}

}  // namespace testsupport
