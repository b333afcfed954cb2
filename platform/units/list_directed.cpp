// List-directed input: records of values separated by blanks or commas.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/units/number_text.h"
#include "platform/units/units.h"

namespace units {
namespace {

// A repeat count may ask for any number of values; no list is that long.
constexpr std::size_t kMaxExpandedValues = 100000;

struct ListItem {
  std::string text;
  std::size_t repeat = 1;
  bool null = false;
  bool quoted = false;
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool ends_value(char c) { return is_blank(c) || c == ',' || c == '/'; }

// The text of a quoted value starting at s[i]; a doubled quote stands for
// one. An unclosed quote runs to the end of the record.
std::string quoted_text(std::string_view s, std::size_t& i) {
  const char quote = s[i++];
  std::string out;
  while (i < s.size()) {
    if (s[i] == quote) {
      if (i + 1 < s.size() && s[i + 1] == quote) {
        out += quote;
        i += 2;
        continue;
      }
      ++i;
      break;
    }
    out += s[i++];
  }
  return out;
}

// The values of one record. `value_pending` tells whether a value stands
// since the last comma (a comma then separates rather than gives a null);
// it carries over to the next record of the same list.
std::vector<ListItem> parse_list(std::string_view s, bool& slash, bool& value_pending) {
  std::vector<ListItem> items;
  slash = false;
  std::size_t i = 0;
  for (;;) {
    while (i < s.size() && is_blank(s[i])) ++i;
    if (i >= s.size()) break;
    if (s[i] == ',') {
      if (!value_pending) items.push_back(ListItem{{}, 1, true, false});
      value_pending = false;
      ++i;
      continue;
    }
    if (s[i] == '/') {
      slash = true;
      break;
    }
    ListItem item;
    std::size_t j = i;
    while (j < s.size() && is_digit(s[j])) ++j;
    bool repeated = false;
    if (j > i && j - i <= 9 && j < s.size() && s[j] == '*') {
      const std::size_t r = std::stoul(std::string(s.substr(i, j - i)));
      if (r >= 1) {
        item.repeat = r;
        repeated = true;
        i = j + 1;
      }
    }
    if (repeated && (i >= s.size() || ends_value(s[i]))) {
      item.null = true;
    } else if (s[i] == '\'' || s[i] == '"') {
      item.text = quoted_text(s, i);
      item.quoted = true;
    } else {
      const std::size_t start = i;
      while (i < s.size() && !ends_value(s[i])) ++i;
      item.text = std::string(s.substr(start, i - start));
    }
    items.push_back(std::move(item));
    value_pending = true;
  }
  return items;
}

// Stores the items into values[filled...count); nulls skip a value.
int assign(const std::vector<ListItem>& items, std::vector<double>& values, std::size_t count, std::size_t& filled) {
  for (const ListItem& item : items) {
    if (filled >= count) break;
    const std::size_t n = std::min(item.repeat, count - filled);
    if (!item.null) {
      double v = 0;
      if (item.quoted || !detail::parse_real(item.text, 0, v)) return ERR_BAD_RECORD;
      std::fill_n(values.begin() + static_cast<std::ptrdiff_t>(filled), n, v);
    }
    filled += n;
  }
  return 0;
}

// Reads records until `count` values are given (or only one record when
// `one_record`), or a slash ends the list. The values change only when the
// whole read succeeds.
int read_values(int unit, std::vector<double>& values, std::size_t count, bool one_record) {
  std::vector<double> work(values);
  if (work.size() < count) work.resize(count, 0.0);
  std::size_t filled = 0;
  bool value_pending = false;
  std::string record;
  do {
    if (int st = read_text(unit, record)) return st;
    bool slash = false;
    const std::vector<ListItem> items = parse_list(record, slash, value_pending);
    if (int st = assign(items, work, count, filled)) return st;
    if (slash) break;
  } while (!one_record && filled < count);
  values.swap(work);
  return 0;
}

}  // namespace

std::vector<std::string> split_list_directed(std::string_view record) {
  bool slash = false;
  bool value_pending = false;
  std::vector<std::string> out;
  for (const ListItem& item : parse_list(record, slash, value_pending))
    for (std::size_t k = 0; k < item.repeat && out.size() < kMaxExpandedValues; ++k)
      out.push_back(item.null ? std::string() : item.text);
  return out;
}

int read_list(int unit, std::vector<double>& values, std::size_t count) {
  return read_values(unit, values, count, true);
}

int read_list_continued(int unit, std::vector<double>& values, std::size_t count) {
  return read_values(unit, values, count, false);
}

}  // namespace units
