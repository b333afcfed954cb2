// Formats held in text: parsing a run-time FORMAT into its items, and reading
// reals under it from records as a formatted READ does.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/units/number_text.h"
#include "platform/units/units.h"

namespace units {

// One item of a format; a group holds its items.
struct TextFormat::Node {
  enum Kind {
    REAL_FIELD,  // F, E, D, G, EN, ES: width, decimals
    OTHER_FIELD,  // I, L, A, B, O, Z: a field that reads no real
    TEXT,  // a quoted text or an H item: nothing to read on input
    SKIP,  // nX and TRn: count
    TAB,  // Tn: to column count
    TAB_LEFT,  // TLn: count
    SLASH,  // count times
    COLON,
    SCALE,  // kP: count holds k
    BLANK_NULL,
    BLANK_ZERO,
    GROUP,  // count times its items
  };
  Kind kind = GROUP;
  int count = 1;
  int width = 0;
  int decimals = 0;
  std::vector<Node> items;  // GROUP
  bool has_real = false;  // GROUP: a real field lies inside
  std::size_t reversion = 0;  // the outer group: the item a longer list goes on from
};

namespace {

using Node = TextFormat::Node;

constexpr int MOST_COUNT = 1000000;
constexpr int MOST_DEPTH = 32;
// Items one READ may walk: repeated groups of counts up to the limit could
// otherwise keep it walking for ages on a format that reads nothing.
constexpr long long MOST_STEPS = 10000000;

// The format's text upper-cased and without blanks, quoted texts kept.
std::string squeezed(std::string_view text) {
  std::string out;
  char quote = 0;
  for (const char c : text) {
    if (quote != 0) {
      out += c;
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
      out += c;
    } else if (c != ' ' && c != '\t') {
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : t_(text) {}

  bool parse(Node& root) {
    if (!take('(')) return false;
    root.kind = Node::GROUP;
    return list(root, 1);
  }

 private:
  bool at_end() const { return i_ >= t_.size(); }
  char peek(std::size_t ahead = 0) const { return i_ + ahead < t_.size() ? t_[i_ + ahead] : '\0'; }
  bool take(char c) {
    if (peek() != c) return false;
    ++i_;
    return true;
  }
  bool digit() const { return std::isdigit(static_cast<unsigned char>(peek())) != 0; }

  // Digits as a number, false when there are none or they exceed the limit.
  bool number(int& n) {
    if (!digit()) return false;
    long long v = 0;
    while (digit()) {
      v = v * 10 + (t_[i_++] - '0');
      if (v > MOST_COUNT) return false;
    }
    n = static_cast<int>(v);
    return true;
  }
  bool positive(int& n) { return number(n) && n > 0; }

  // Items up to the group's closing parenthesis.
  bool list(Node& group, int depth) {
    if (depth > MOST_DEPTH) return false;
    for (;;) {
      while (take(',')) {
      }
      if (take(')')) break;
      if (at_end()) return false;
      if (!item(group, depth)) return false;
    }
    for (const Node& n : group.items)
      if (n.kind == Node::REAL_FIELD || (n.kind == Node::GROUP && n.has_real)) group.has_real = true;
    return true;
  }

  bool item(Node& group, int depth) {
    Node n;
    // A signed number can only be a scale factor.
    if (peek() == '+' || peek() == '-') {
      const bool negative = peek() == '-';
      ++i_;
      int k = 0;
      if (!number(k) || !take('P')) return false;
      n.kind = Node::SCALE;
      n.count = negative ? -k : k;
      group.items.push_back(n);
      return true;
    }
    int repeat = 0;
    const bool repeated = digit();
    if (repeated && !number(repeat)) return false;
    const char c = peek();
    if (c == '(') {
      ++i_;
      if (repeated && repeat < 1) return false;
      n.kind = Node::GROUP;
      n.count = repeated ? repeat : 1;
      if (!list(n, depth + 1)) return false;
      group.items.push_back(std::move(n));
      return true;
    }
    if (c == '\'' || c == '"') {
      if (repeated) return false;
      ++i_;
      for (;;) {
        if (at_end()) return false;
        if (take(c)) {
          if (!take(c)) break;  // a doubled quote stands for itself
        } else {
          ++i_;
        }
      }
      n.kind = Node::TEXT;
      group.items.push_back(n);
      return true;
    }
    ++i_;
    switch (c) {
      case 'X':
        n.kind = Node::SKIP;
        n.count = repeated ? repeat : 1;
        if (n.count < 1) return false;
        break;
      case '/':
        n.kind = Node::SLASH;
        n.count = repeated ? repeat : 1;
        if (n.count < 1) return false;
        break;
      case ':':
        if (repeated) return false;
        n.kind = Node::COLON;
        break;
      case 'P':
        if (!repeated) return false;
        n.kind = Node::SCALE;
        n.count = repeat;
        break;
      case 'H':
        if (!repeated || repeat < 1 || t_.size() - i_ < static_cast<std::size_t>(repeat)) return false;
        i_ += static_cast<std::size_t>(repeat);
        n.kind = Node::TEXT;
        break;
      case 'T':
        if (repeated) return false;
        n.kind = take('L') ? Node::TAB_LEFT : take('R') ? Node::SKIP : Node::TAB;
        if (!positive(n.count)) return false;
        break;
      case 'S':
        if (repeated) return false;
        (void)(take('P') || take('S'));  // signs of output only
        return true;
      case 'B':
        if (!repeated && (take('N') || take('Z'))) {
          n.kind = t_[i_ - 1] == 'N' ? Node::BLANK_NULL : Node::BLANK_ZERO;
          break;
        }
        return field(group, Node::OTHER_FIELD, repeated ? repeat : 1, false, false);
      case 'F':
      case 'D': return field(group, Node::REAL_FIELD, repeated ? repeat : 1, true, false);
      case 'E':
        (void)(take('N') || take('S'));
        return field(group, Node::REAL_FIELD, repeated ? repeat : 1, true, true);
      case 'G': return field(group, Node::REAL_FIELD, repeated ? repeat : 1, false, true);
      case 'I':
      case 'O':
      case 'Z': return field(group, Node::OTHER_FIELD, repeated ? repeat : 1, false, false);
      case 'L':
      case 'A': {
        // The width is optional.
        int w = 1;
        if (digit() && !positive(w)) return false;
        if (repeated && repeat < 1) return false;
        n.kind = Node::OTHER_FIELD;
        n.count = repeated ? repeat : 1;
        n.width = w;
        break;
      }
      default: return false;
    }
    group.items.push_back(n);
    return true;
  }

  // A field descriptor after its letters: width, '.' and decimals (required
  // or not), an exponent width where allowed.
  bool field(Node& group, Node::Kind kind, int repeat, bool decimals_required, bool exponent_allowed) {
    Node n;
    n.kind = kind;
    n.count = repeat;
    if (repeat < 1 || !positive(n.width)) return false;
    if (take('.')) {
      if (!number(n.decimals)) return false;
    } else if (decimals_required) {
      return false;
    }
    if (exponent_allowed && take('E')) {
      int e = 0;
      if (!positive(e)) return false;
    }
    group.items.push_back(n);
    return true;
  }

  std::string_view t_;
  std::size_t i_ = 0;
};

// The outer group's last group, from which a longer list goes on.
std::size_t reversion_item(const Node& root) {
  for (std::size_t k = root.items.size(); k-- > 0;)
    if (root.items[k].kind == Node::GROUP) return k;
  return 0;
}

bool reals_from(const Node& root, std::size_t from) {
  for (std::size_t k = from; k < root.items.size(); ++k) {
    const Node& n = root.items[k];
    if (n.kind == Node::REAL_FIELD || (n.kind == Node::GROUP && n.has_real)) return true;
  }
  return false;
}

enum class Walk { GOES_ON, COMPLETE, FAILED };

// One READ in progress.
template <class T>
class Reading {
 public:
  Reading(const RecordSource& next, std::span<T> values) : next_(next), values_(values) {}

  int run(const Node& root) {
    if (!next_record()) return status_;
    std::size_t from = 0;
    for (;;) {
      const Walk w = walk(root, from);
      if (w == Walk::COMPLETE) return 0;
      if (w == Walk::FAILED) return status_;
      if (complete()) return 0;  // an empty list under a format of no fields
      // The list goes on past the format's end.
      if (!reals_from(root, root.reversion)) return ERR_BAD_RECORD;
      if (!next_record()) return status_;
      from = root.reversion;
    }
  }

 private:
  bool complete() const { return done_ >= values_.size(); }

  bool next_record() {
    status_ = next_(record_);
    position_ = 0;
    return status_ == 0;
  }

  Walk walk(const Node& group, std::size_t from) {
    for (std::size_t k = from; k < group.items.size(); ++k) {
      const Node& n = group.items[k];
      if (++steps_ > MOST_STEPS) {
        status_ = ERR_BAD_RECORD;
        return Walk::FAILED;
      }
      switch (n.kind) {
        case Node::REAL_FIELD:
        case Node::OTHER_FIELD:
          for (int r = 0; r < n.count; ++r) {
            if (complete()) return Walk::COMPLETE;
            if (n.kind == Node::OTHER_FIELD || !read_field(n)) {
              status_ = ERR_BAD_RECORD;
              return Walk::FAILED;
            }
          }
          break;
        case Node::TEXT:
          if (complete()) return Walk::COMPLETE;
          status_ = ERR_BAD_RECORD;
          return Walk::FAILED;
        case Node::SKIP: position_ += static_cast<std::size_t>(n.count); break;
        case Node::TAB: position_ = static_cast<std::size_t>(n.count - 1); break;
        case Node::TAB_LEFT: position_ -= std::min(position_, static_cast<std::size_t>(n.count)); break;
        case Node::SLASH:
          for (int r = 0; r < n.count; ++r)
            if (!next_record()) return Walk::FAILED;
          break;
        case Node::COLON:
          if (complete()) return Walk::COMPLETE;
          break;
        case Node::SCALE: scale_ = n.count; break;
        case Node::BLANK_NULL: blank_zero_ = false; break;
        case Node::BLANK_ZERO: blank_zero_ = true; break;
        case Node::GROUP:
          for (int r = 0; r < n.count; ++r) {
            if (++steps_ > MOST_STEPS) {
              status_ = ERR_BAD_RECORD;
              return Walk::FAILED;
            }
            const Walk w = walk(n, 0);
            if (w != Walk::GOES_ON) return w;
          }
          break;
      }
    }
    return Walk::GOES_ON;
  }

  bool read_field(const Node& n) {
    const auto w = static_cast<std::size_t>(n.width);
    const std::size_t from = std::min(position_, record_.size());
    const std::string_view text = std::string_view(record_).substr(from, std::min(w, record_.size() - from));
    position_ += w;
    // The field's characters without its blanks (BN), or with those after
    // the first character as zeros (BZ), and room for a scale's exponent.
    char fixed[96];
    std::string wide;
    std::size_t length = 0;
    const auto put = [&](char c) {
      if (length < sizeof fixed) {
        fixed[length++] = c;
        return;
      }
      if (wide.empty()) wide.assign(fixed, length);
      wide += c;
      ++length;
    };
    const std::size_t first = text.find_first_not_of(' ');
    if (first != std::string_view::npos) {
      for (std::size_t k = first; k < text.size(); ++k) {
        if (text[k] != ' ')
          put(text[k]);
        else if (blank_zero_)
          put('0');
      }
    }
    T v = 0;
    if (length > 0) {
      // A scale factor moves the point of a field without an exponent.
      const std::string_view digits = wide.empty() ? std::string_view(fixed, length) : std::string_view(wide);
      const bool exponent = digits.find_first_of("EeDdQq") != std::string_view::npos ||
                            digits.find_first_of("+-", 1) != std::string_view::npos;
      if (scale_ != 0 && !exponent) {
        const std::string scaled = std::string(digits) + "E" + std::to_string(-scale_);
        if (!detail::parse_real(scaled, n.decimals, v)) return false;
      } else if (!detail::parse_real(digits, n.decimals, v)) {
        return false;
      }
    }
    values_[done_++] = v;
    return true;
  }

  const RecordSource& next_;
  std::span<T> values_;
  std::size_t done_ = 0;
  std::string record_;
  std::size_t position_ = 0;
  int status_ = 0;
  int scale_ = 0;
  bool blank_zero_ = false;
  long long steps_ = 0;
};

template <class T>
int read_values(const RecordSource& next, const TextFormat& format, std::span<T> values) {
  if (!format.valid()) return ERR_BAD_ARGUMENT;
  Reading<T> reading(next, values);
  return reading.run(*format.root());
}

}  // namespace

int TextFormat::parse(std::string_view text) {
  auto root = std::make_shared<Node>();
  const std::string items = squeezed(text);
  Parser parser(items);
  if (!parser.parse(*root)) return ERR_BAD_ARGUMENT;
  root->reversion = reversion_item(*root);
  root_ = std::move(root);
  return 0;
}

int read_formatted(const RecordSource& next, const TextFormat& format, std::span<double> values) {
  return read_values(next, format, values);
}

int read_formatted(const RecordSource& next, const TextFormat& format, std::span<float> values) {
  return read_values(next, format, values);
}

int read_formatted(int unit, const TextFormat& format, std::span<float> values) {
  return read_formatted([unit](std::string& record) { return read_text(unit, record); }, format, values);
}

}  // namespace units
