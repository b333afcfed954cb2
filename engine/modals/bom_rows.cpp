// The bill of materials' rows and report: the description's rules, one row
// per property, merging by lengths, sorting and the report's lines. Nothing
// here touches shared words.
//
// Sections: names and columns; rows; merging and sorting; the report.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "engine/exec/number_text.h"
#include "engine/modals/bill_of_materials.h"

// ---- Names and columns

std::vector<std::int32_t> bom_column_ends(const std::vector<BomColumn>& columns) {
  // Each column takes its width plus a blank on either side, and the list has one more entry than
  // there are columns. Widths 8 and 10 give 0, 10, 22: column k's text starts at 0-based p[k] + 1,
  // and the last entry is the full row length. The row, merge and report code all rely on this
  // layout.
  std::vector<std::int32_t> p = {0};
  for (const BomColumn& c : columns) p.push_back(p.back() + c.width + 2);
  return p;
}

std::string bom_column_header_line(const std::vector<BomColumn>& columns) {
  const std::vector<std::int32_t> p = bom_column_ends(columns);
  std::string line(static_cast<std::size_t>(p.back()), ' ');
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const std::string_view h =
        std::string_view(columns[k].header).substr(0, static_cast<std::size_t>(columns[k].width));
    // For width 8 and a four-letter header in the first column, the start is 0 + 5 - 2 + 1 = 4,
    // which leaves two blanks on each side within the column's text.
    const auto hl = static_cast<std::int32_t>(h.size());
    // 1-based start, never left of the column's second position.
    const std::int32_t start = std::max(p[k] + (columns[k].width + 2) / 2 - hl / 2 + 1, p[k] + 2);
    line.replace(static_cast<std::size_t>(start - 1), h.size(), h);
    line.resize(static_cast<std::size_t>(p.back()), ' ');
  }
  return line;
}

bool bom_header_asks_lengths(std::string_view header) {
  // Only the first six characters count, in these three spellings, so "Lengths" matches and "Total
  // length" does not.
  const std::string_view six = header.substr(0, std::min<std::size_t>(6, header.size()));
  return six == "LENGTH" || six == "Length" || six == "length";
}

std::optional<std::string> bom_report_name(std::string_view typed) {
  // The limit applies to the typed text, so a name with the ending added can reach 100 characters.
  if (typed.size() > 96) return std::nullopt;
  std::string name(typed);
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '_';
  // The ending must follow at least one character, so a bare ".bom" gets another. A mixed ending
  // such as ".Bom" is not recognised and also gets ".bom" added.
  const bool has = name.size() >= 5 && (name.ends_with(".bom") || name.ends_with(".BOM"));
  if (!has) name += ".bom";
  return name;
}

// ---- Rows

namespace {

const AttributeRecord* chosen_attribute(const BomSource& s, const BomSelector& sel) {
  // A non-empty name takes precedence over the number and matches as a prefix; the first attribute
  // in order wins. The number counts from 1. The pointer returned points into s and lives no
  // longer than its attribute list.
  if (!sel.name.empty()) {
    for (const AttributeRecord& a : s.attributes)
      if (a.name.starts_with(sel.name)) return &a;
    return nullptr;
  }
  if (sel.number < 1 || static_cast<std::size_t>(sel.number) > s.attributes.size()) return nullptr;
  return &s.attributes[static_cast<std::size_t>(sel.number - 1)];
}

const SubAttribute* chosen_sub(const AttributeRecord* a, const BomSelector& sel) {
  // Accepting null lets cell_text chain this straight onto chosen_attribute without a check of its
  // own.
  if (a == nullptr) return nullptr;
  if (!sel.name.empty()) {
    for (const SubAttribute& sub : a->subs)
      if (!sub.name.empty() && sub.name.starts_with(sel.name)) return &sub;
    return nullptr;
  }
  if (sel.number < 1 || static_cast<std::size_t>(sel.number) > a->subs.size()) return nullptr;
  return &a->subs[static_cast<std::size_t>(sel.number - 1)];
}

// Whether the property has an attribute whose texts hold a length word.
bool carries_length(const BomSource& s) {
  for (const AttributeRecord& a : s.attributes) {
    // The word may stand anywhere in an attribute's or sub-attribute's name, unlike the header
    // test, which looks only at the start. Values are not searched.
    for (const std::string_view form : {"LENGTH", "Length", "length"}) {
      if (a.name.find(form) != std::string::npos) return true;
      for (const SubAttribute& sub : a.subs)
        if (sub.name.find(form) != std::string::npos) return true;
    }
  }
  return false;
}

std::string cell_text(const BomSource& s, const BomColumn& c, std::size_t column, const BomRowOptions& o) {
  // A row number is possible only in the first column; elsewhere the kind falls back to the
  // property name. In the first column it reaches the default case and stays blank, leaving room
  // for bom_output_rows to write the number.
  const std::int32_t kind = c.kind == BOM_ROW_NUMBER && column > 0 ? BOM_PROPERTY_NAME : c.kind;
  // Name and quantity are blanked for properties that carry a length, so that pieces differing
  // only in these can share a key in merge_bom_lengths.
  const bool blank_for_lengths = o.adding_lengths && carries_length(s);
  switch (kind) {
    case BOM_PROPERTY_NAME: return blank_for_lengths ? std::string() : s.property.name;
    case BOM_PROPERTY_VALUE: return value_text(s.property.value, o.decimals);
    case BOM_PROPERTY_QUANTITY: return blank_for_lengths ? std::string() : std::to_string(s.quantity);
    case BOM_ATTRIBUTE_NAME:
    case BOM_ATTRIBUTE_NUMBER: {
      const AttributeRecord* a = chosen_attribute(s, c.attribute);
      return a ? a->name : std::string();
    }
    case BOM_ATTRIBUTE_VALUE: {
      const AttributeRecord* a = chosen_attribute(s, c.attribute);
      return a ? value_text(a->value, o.decimals) : std::string();
    }
    case BOM_SUB_NAME:
    case BOM_SUB_NUMBER: {
      const SubAttribute* sub = chosen_sub(chosen_attribute(s, c.attribute), c.sub);
      return sub ? sub->name : std::string();
    }
    case BOM_SUB_VALUE: {
      const SubAttribute* sub = chosen_sub(chosen_attribute(s, c.attribute), c.sub);
      return sub ? value_text(sub->value, o.decimals) : std::string();
    }
    case BOM_LEVEL: return s.level_name;
    default: return {};
  }
}

// The fixed 32 characters keep level and text apart when sort_bom_rows joins them; a short level
// name would otherwise be compared against another row's text.
std::string padded_level(std::string_view name) {
  std::string l(name.substr(0, std::min<std::size_t>(32, name.size())));
  l.resize(32, ' ');
  return l;
}

}  // namespace

BomRow bom_row(const BomSource& s, const std::vector<BomColumn>& columns, const BomRowOptions& o) {
  const std::vector<std::int32_t> p = bom_column_ends(columns);
  BomRow row;
  row.text.assign(static_cast<std::size_t>(p.back()), ' ');
  for (std::size_t j = 0; j < columns.size(); ++j) {
    std::string cell = cell_text(s, columns[j], j, o);
    // The cell is cut but not padded, as the row is already blank. Replacing equal lengths keeps
    // every later column in place.
    cell.resize(std::min(cell.size(), static_cast<std::size_t>(columns[j].width)));
    row.text.replace(static_cast<std::size_t>(p[j] + 1), cell.size(), cell);
  }
  if (o.level_column) row.level = padded_level(s.level_name);
  return row;
}

// ---- Merging and sorting

namespace {

// Characters `from` .. `to` (1-based, inclusive) of `text`, blank beyond it.
std::string chars(const std::string& text, std::int32_t from, std::int32_t to) {
  std::string out;
  for (std::int32_t k = from; k <= to; ++k)
    out.push_back(k >= 1 && static_cast<std::size_t>(k) <= text.size() ? text[static_cast<std::size_t>(k - 1)] : ' ');
  return out;
}

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string total_text(double total) {
  // Sums are kept in double and narrowed to float only here, for printing.
  std::array<char, 68> record{};
  format_real_trim_zeros(static_cast<float>(total), 5, record);
  return std::string(prompt_record_text(record));
}

}  // namespace

std::vector<BomRow> merge_bom_lengths(const std::vector<BomRow>& rows, const std::vector<std::int32_t>& ends,
                                      std::int32_t from, std::int32_t to, std::int32_t length_column) {
  // ends must come from bom_column_ends for the same columns the rows were built with. Column
  // numbers count from 1, and a length column out of range returns the rows unchanged. That check
  // also guarantees at least one column, which the clamps below need.
  const auto columns = static_cast<std::int32_t>(ends.size()) - 1;
  if (length_column < 1 || length_column > columns) return rows;
  from = std::clamp(from, 1, columns);
  to = std::clamp(to, from, columns);
  // These are 1-based positions for chars. With widths 8 and 10, a key over column 1 covers 1 to
  // 9, its leading blank included, while a length field in column 2 covers 12 to 21, exactly its
  // text.
  const std::int32_t key_from = ends[static_cast<std::size_t>(from - 1)] + 1,
                     key_to = ends[static_cast<std::size_t>(to)] - 1;
  const std::int32_t field_from = ends[static_cast<std::size_t>(length_column - 1)] + 2;
  const std::int32_t field_to = ends[static_cast<std::size_t>(length_column)] - 1;
  std::vector<BomRow> kept;
  std::vector<std::string> keys;
  std::vector<double> totals;
  std::vector<std::size_t> owner;  // the kept row of each key
  for (const BomRow& r : rows) {
    const std::string field = chars(r.text, field_from, field_to);
    // A row without a length passes through unmerged, even if its key equals another's.
    if (blank(field)) {
      kept.push_back(r);
      continue;
    }
    // The whole key is compared, however wide the columns.
    const std::string key = chars(r.text, key_from, key_to);
    // The value is read back from the row's text, so the sum uses the digits as printed. Text that
    // does not start with a number counts as 0.
    const double value = std::strtod(field.c_str(), nullptr);
    const auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end()) {
      keys.push_back(key);
      totals.push_back(value);
      // Taken before the push, so it is the index the new row will get. An index stays good while
      // kept grows, where a pointer might not.
      owner.push_back(kept.size());
      kept.push_back(r);
    } else {
      totals[static_cast<std::size_t>(it - keys.begin())] += value;
    }
  }
  // The first row of each key keeps its place and receives the sum: lengths 2.5 and 1.25 under one
  // key leave one row with 3.75. Keys met only once are rewritten too, so all lengths have one
  // format.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::string& text = kept[owner[i]].text;
    std::string total = total_text(totals[i]);
    const auto width = static_cast<std::size_t>(field_to - field_from + 1);
    // Cutting and then padding to the exact field width clears old digits and keeps the row's
    // length.
    total.resize(std::min(total.size(), width));
    total.resize(width, ' ');
    if (static_cast<std::size_t>(field_to) <= text.size())
      text.replace(static_cast<std::size_t>(field_from - 1), width, total);
  }
  return kept;
}

void sort_bom_rows(std::vector<BomRow>& rows, std::int32_t sorting) {
  // Any other sorting value leaves the rows in their given order.
  if (sorting != SORT_ASCENDING && sorting != SORT_DESCENDING) return;
  const auto folded = [](const BomRow& r) {
    std::string s = r.level + r.text;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  // Descending swaps the operands instead of negating the result, which keeps the ordering strict.
  // Rows equal apart from case stay in their earlier order both ways.
  std::stable_sort(rows.begin(), rows.end(), [&](const BomRow& a, const BomRow& b) {
    return sorting == SORT_ASCENDING ? folded(a) < folded(b) : folded(b) < folded(a);
  });
}

std::vector<std::string> bom_output_rows(const std::vector<BomRow>& rows, const std::vector<BomColumn>& columns,
                                         bool numbered, std::int32_t level_column, std::int32_t level_printing) {
  const std::vector<std::int32_t> p = bom_column_ends(columns);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string text = rows[i].text;
    // Numbers follow the order of the rows given, so merging and sorting must come first. Only as
    // many characters as the number has are overwritten, starting at the row's third, so the first
    // column should already be blank there.
    if (numbered) {
      const std::string n = std::to_string(i + 1);
      const std::size_t room = static_cast<std::size_t>(columns.empty() ? 0 : columns[0].width);
      text.replace(2, std::min(n.size(), room), n.substr(0, room));
    }
    // The comparison uses the untouched input rows, so a run of three equal levels prints the
    // first and blanks the next two. It needs levels filled by bom_row with level_column set,
    // since empty levels all count as equal.
    if (level_printing == LEVEL_FIRST_ONLY && level_column >= 1 && i > 0 && rows[i].level == rows[i - 1].level &&
        static_cast<std::size_t>(level_column) < p.size()) {
      const auto at = static_cast<std::size_t>(p[static_cast<std::size_t>(level_column - 1)] + 1);
      const auto width = static_cast<std::size_t>(columns[static_cast<std::size_t>(level_column - 1)].width);
      text.replace(at, width, std::string(width, ' '));
    }
    out.push_back(text);
  }
  return out;
}

// ---- The report

namespace {

std::string padded4(std::string s) {
  // Rounds the length up to a multiple of four: 10 becomes 12, while 12 and 0 stay.
  s.resize((s.size() + 3) / 4 * 4, ' ');
  return s;
}

}  // namespace

std::vector<std::string> bom_report_lines(const std::vector<std::string>& header_lines,
                                          const std::vector<BomColumn>& columns, const std::vector<std::string>& rows) {
  const std::vector<std::int32_t> p = bom_column_ends(columns);
  const std::int32_t t = p.back();
  // Header lines are centred over the table's width, but over no more than 128 characters.
  const std::int32_t tt = std::min(t, 128);
  std::vector<std::string> lines = {"    "};
  for (const std::string& h : header_lines) {
    const auto hl = static_cast<std::int32_t>(h.size());
    // The length is counted in groups of four characters, at most 32 groups. A 20-character header
    // over an 80-wide table gives 10 + 10 + 1 = 21 groups, or 84 characters, with the text
    // starting at index 29.
    const auto length = static_cast<std::size_t>(4 * std::min(hl / 2 + tt / 8 + 1, 32));
    std::string line(length, ' ');
    const auto at = static_cast<std::size_t>(std::max(1, tt / 2 - hl / 2) - 1);
    // A header wider than the table starts at index 0, and whatever passes the end of the line is
    // cut.
    if (at < line.size()) line.replace(at, std::min(h.size(), line.size() - at), h.substr(0, line.size() - at));
    lines.push_back(line);
  }
  lines.emplace_back("    ");
  lines.push_back(padded4(bom_column_header_line(columns)));
  // Dashes cover only each column's text width, so the blanks between columns remain visible.
  std::string underline(static_cast<std::size_t>(t), ' ');
  for (std::size_t j = 0; j < columns.size(); ++j)
    underline.replace(static_cast<std::size_t>(p[j] + 1), static_cast<std::size_t>(columns[j].width),
                      std::string(static_cast<std::size_t>(columns[j].width), '-'));
  lines.push_back(padded4(underline));
  // The rows are only padded here, so they must have been built from these same columns to line up
  // with the header and underline.
  for (const std::string& r : rows) lines.push_back(padded4(r));
  return lines;
}
