// The IGES parameter data reader.
//
// Sections: numbers; directory entries; the record and the cursor; reals
// and integers; Hollerith texts; the one road.
#include "exchange/iges/import/iges_parameters.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exchange/iges/import/iges_import_context.h"
#include "exchange/iges/import/iges_sections.h"

// ---- Numbers ----

bool read_iges_real_token(std::string_view token, float& value) {
  std::string t;
  bool digit = false;
  for (char c : token) {
    if (c == ' ') continue;
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == 'D' || c == 'd') {
      c = 'E';
    } else if (c != '+' && c != '-' && c != '.' && c != 'E' && c != 'e') {
      return false;
    }
    t.push_back(c);
  }
  if (!digit) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size()) return false;
  const double magnitude = std::fabs(v);
  if (!(magnitude >= 1e-25)) {
    value = 0.0f;
  } else if (magnitude > 1e35) {
    value = v < 0 ? -1e35f : 1e35f;  // the sign is kept
  } else {
    value = static_cast<float>(v);
  }
  return true;
}

bool read_iges_integer_token(std::string_view token, std::int32_t& value) {
  if (token.find_first_not_of(' ') == std::string_view::npos) return false;
  return read_iges_integer_field(token.data(), token.size(), value);
}

// ---- Directory entries ----

namespace {

std::int32_t field_of(const IgesRecord& r, int k) {
  std::int32_t v = 0;
  if (!read_iges_integer_field(r.data() + 8 * k, 8, v)) v = 0;
  return v;
}

// Directory record `n`, blank when it lies outside the directory section.
IgesRecord directory_record(std::int32_t n) {
  IgesRecord r;
  r.fill(' ');
  if (n >= 1 && n <= iges_section_counts.directory)
    (void)read_iges_file_record(iges_section_counts.start + iges_section_counts.global + n, r);
  return r;
}

void fill_first_record(const IgesRecord& r, IgesDirectoryEntry& e) {
  e.entity_type = field_of(r, 0);
  e.parameter_pointer = field_of(r, 1);
  e.structure = field_of(r, 2);
  e.line_font = field_of(r, 3);
  e.level = field_of(r, 4);
  e.view = field_of(r, 5);
  e.transformation_matrix = field_of(r, 6);
  e.label_display = field_of(r, 7);
  std::copy_n(r.data() + 64, 8, e.status);
}

}  // namespace

void read_iges_directory_entry(std::int32_t de_number) {
  IgesDirectoryEntry& e = iges_directory_entry;
  fill_first_record(directory_record(de_number), e);
  const IgesRecord r = directory_record(de_number + 1);
  e.entity_type_2 = field_of(r, 0);
  e.line_weight = field_of(r, 1);
  e.colour = field_of(r, 2);
  e.parameter_line_count = field_of(r, 3);
  e.form = field_of(r, 4);
  e.reserved_1 = field_of(r, 5);
  e.reserved_2 = field_of(r, 6);
  std::copy_n(r.data() + 56, 8, e.label);
  e.subscript = field_of(r, 8);
}

void read_iges_directory_type(std::int32_t de_number) {
  fill_first_record(directory_record(de_number), iges_directory_entry);
}

// ---- The record and the cursor ----

namespace {

constexpr int MOST_MOVES_WITHOUT_DATA = 1 << 20;  // a long blank run is a damaged file

IgesRecord record;  // the parameter record in hand (columns 1-80 at 0-79)
int cursor = 1;  // column of the next token
int width = 64;  // last data column
bool check_back_pointer = true;
bool list_ended = false;  // the ';' of the entity's list was read

char col(int c) {
  return c >= 1 && c <= static_cast<int>(IGES_COLUMNS) ? record[static_cast<std::size_t>(c - 1)] : ' ';
}

void set_section(char section) {
  width = section == 'P' ? 64 : 72;
  check_back_pointer = section != 'G';
}

// Parameter record `k` into the buffer, with the back-pointer check.
std::int32_t load(std::int32_t k) {
  record.fill(' ');
  const IgesSectionCounts& c = iges_section_counts;
  const bool inside = k >= 1 && k <= c.parameter;
  if (inside) (void)read_iges_file_record(c.start + c.global + c.directory + k, record);
  if (!check_back_pointer) return inside ? IGES_READ_OK : IGES_BACK_POINTER;
  std::int32_t owner = 0;
  if (!inside || !read_iges_integer_field(record.data() + 64, 8, owner) || owner != iges_de_number)
    return IGES_BACK_POINTER;
  return IGES_READ_OK;
}

std::int32_t position_at(std::int32_t start_record) {
  list_ended = false;
  cursor = 1;
  // Set before the check, so that an error names the record that failed.
  iges_parameter_record = start_record;
  if (const std::int32_t e = load(start_record); e != 0) return e;
  // The entity type number that opens the list is passed over.
  for (int c = 1; c <= width; ++c)
    if (col(c) == ',') {
      cursor = c + 1;
      break;
    }
  return IGES_READ_OK;
}

std::int32_t next_record() {
  ++iges_parameter_record;
  cursor = 1;
  return load(iges_parameter_record);
}

// The first non-blank column from `from` up to the data width, 0 when none.
int first_data(int from) {
  for (int c = std::max(from, 1); c <= width; ++c)
    if (col(c) != ' ') return c;
  return 0;
}

// The first non-blank column at or after the cursor, moving to the next
// records while only blanks are left.
std::int32_t skip_blanks(int& p) {
  p = first_data(cursor);
  for (int moves = 0; p == 0; ++moves) {
    if (moves > MOST_MOVES_WITHOUT_DATA) return IGES_BACK_POINTER;
    if (const std::int32_t e = next_record(); e != 0) return e;
    p = first_data(1);
  }
  return IGES_READ_OK;
}

// The first of `set` from column p up to the data width, 0 when none.
int find_of(int p, std::string_view set) {
  for (int c = p; c <= width; ++c)
    if (set.find(col(c)) != std::string_view::npos) return c;
  return 0;
}

std::string_view columns(int from, int to) {
  if (to < from) return {};
  return {record.data() + from - 1, static_cast<std::size_t>(to - from + 1)};
}

// ---- Reals and integers ----

std::int32_t read_values(char kind, std::span<std::int32_t> ints, std::span<float> reals,
                         std::span<std::int32_t> status) {
  const std::size_t n = kind == 'R' ? reals.size() : ints.size();
  auto put = [&](std::size_t i, float r, std::int32_t v, std::int32_t s) {
    if (kind == 'R')
      reals[i] = r;
    else
      ints[i] = v;
    if (i < status.size()) status[i] = s;
  };
  auto end_all = [&](std::size_t from) {
    for (std::size_t j = from; j < n; ++j) put(j, 0.0f, 0, IGES_VALUE_ENDED);
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (list_ended) {
      end_all(i);
      return IGES_READ_OK;
    }
    int p = 0;
    if (const std::int32_t e = skip_blanks(p); e != 0) return e;
    const int d = find_of(p, ",;");
    if (d == 0) return IGES_PARSE_ERROR;
    const char delimiter = col(d);
    if (d == p) {
      put(i, 0.0f, 0, delimiter == ',' ? IGES_VALUE_EMPTY : IGES_VALUE_ENDED);
      if (delimiter == ';') {
        list_ended = true;
        cursor = d;
        end_all(i);
        return IGES_READ_OK;
      }
    } else {
      const std::string_view token = columns(p, d - 1);
      float r = 0.0f;
      std::int32_t v = 0;
      const bool ok = kind == 'R' ? read_iges_real_token(token, r) : read_iges_integer_token(token, v);
      if (!ok) return IGES_PARSE_ERROR;
      put(i, r, v, IGES_VALUE_PRESENT);
      if (delimiter == ';') {
        list_ended = true;
        cursor = d + 1;
        end_all(i + 1);
        return IGES_READ_OK;
      }
    }
    cursor = d + 1;
    if (cursor > width && i + 1 < n)
      if (const std::int32_t e = next_record(); e != 0) return e;
  }
  return IGES_READ_OK;
}

std::int32_t skip_values(std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) {
    int p = 0;
    if (const std::int32_t e = skip_blanks(p); e != 0) return e;
    const int d = find_of(p, ",;");
    if (d == 0) return IGES_PARSE_ERROR;
    cursor = d + 1;
    if (cursor > width && i + 1 < n)
      if (const std::int32_t e = next_record(); e != 0) return e;
  }
  return IGES_READ_OK;
}

// ---- Hollerith texts ----

std::int32_t read_hollerith(std::span<char> out, std::int32_t& length, std::int32_t& status) {
  length = 0;
  status = IGES_VALUE_PRESENT;
  if (list_ended) {
    status = IGES_VALUE_ENDED;
    return IGES_READ_OK;
  }
  int p = 0;
  if (const std::int32_t e = skip_blanks(p); e != 0) return e;
  std::string count_text;
  int h = find_of(p, ",;H");
  if (h != 0 && col(h) != 'H') {
    if (h != p) return IGES_PARSE_ERROR;  // a number where a text was due
    if (col(h) == ',') {
      status = IGES_VALUE_EMPTY;
      cursor = h + 1;
    } else {
      status = IGES_VALUE_ENDED;
      list_ended = true;
      cursor = h;
    }
    return IGES_READ_OK;
  }
  if (h == 0) {
    count_text = std::string(columns(p, width));
    if (const std::int32_t e = next_record(); e != 0) return e;
    p = 1;
    h = find_of(1, "H");
    if (h == 0) return IGES_PARSE_ERROR;
  }
  count_text += columns(p, h - 1);
  std::int32_t n = 0;
  if (!read_iges_integer_token(count_text, n) || n < 0) return IGES_PARSE_ERROR;
  // The characters after the 'H', across as many records as they span.
  int c = h;
  const std::size_t room = out.size();
  std::size_t stored = 0;
  for (std::int32_t k = 0; k < n; ++k) {
    ++c;
    if (c > width) {
      if (const std::int32_t e = next_record(); e != 0) {
        length = static_cast<std::int32_t>(stored);
        return e;
      }
      c = 1;
    }
    if (stored < room) out[stored++] = col(c);
  }
  length = static_cast<std::int32_t>(stored);
  // Past the delimiter that follows the string.
  cursor = c + 2;
  if (cursor > width) {
    if (c + 1 <= width) {
      if (col(c + 1) == ';') {
        list_ended = true;
        return IGES_READ_OK;
      }
      if (const std::int32_t e = next_record(); e != 0) return e;
      cursor = 1;
    } else {
      if (const std::int32_t e = next_record(); e != 0) return e;
      if (col(1) == ';') list_ended = true;
      cursor = 2;
    }
    return IGES_READ_OK;
  }
  if (col(c + 1) == ';') list_ended = true;
  // A count that fell short: on to just past the next delimiter.
  if (cursor > 4)
    while (cursor <= width && col(cursor - 1) != ',' && col(cursor - 1) != ';') ++cursor;
  if (col(cursor - 1) == ';') list_ended = true;
  return IGES_READ_OK;
}

}  // namespace

// ---- The one road ----

std::int32_t read_iges_parameters(char kind, std::span<char> text, std::int32_t& text_length,
                                  std::span<std::int32_t> ints, std::span<float> reals, char section,
                                  std::span<std::int32_t> status, std::int32_t skip, std::int32_t start_record) {
  set_section(section);
  if (start_record != 0)
    if (const std::int32_t e = position_at(start_record); e != 0) return e;
  if (skip != 0) return skip_values(std::abs(skip));
  if (kind == 'R' || kind == 'I') return read_values(kind, ints, reals, status);
  std::int32_t s = 0;
  const std::int32_t e = read_hollerith(text, text_length, s);
  if (!status.empty()) status[0] = s;
  return e;
}

std::int32_t read_iges_reals(std::span<float> out, std::span<std::int32_t> status, std::int32_t start_record) {
  std::int32_t length = 0;
  return read_iges_parameters('R', {}, length, {}, out, 'P', status, 0, start_record);
}

std::int32_t read_iges_integers(std::span<std::int32_t> out, std::span<std::int32_t> status,
                                std::int32_t start_record) {
  std::int32_t length = 0;
  return read_iges_parameters('I', {}, length, out, {}, 'P', status, 0, start_record);
}

std::int32_t read_iges_text(std::span<char> out, std::int32_t& length, std::int32_t& status,
                            std::int32_t start_record) {
  return read_iges_parameters('T', out, length, {}, {}, 'P', std::span<std::int32_t>(&status, 1), 0, start_record);
}

std::int32_t skip_iges_parameters(std::int32_t n, std::int32_t start_record) {
  std::int32_t length = 0;
  if (n == 0) return start_record != 0 ? read_iges_parameters('R', {}, length, {}, {}, 'P', {}, 0, start_record) : 0;
  return read_iges_parameters('R', {}, length, {}, {}, 'P', {}, n, start_record);
}
