// The CL file's statements and lines on unit 15.
//
// Sections: texts; the file.
#include "nc/clfile/cl_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "engine/exec/byte_files.h"
#include "engine/exec/number_text.h"
#include "engine/store/saved_state.h"
#include "nc/clfile/apt_vocabulary.h"
#include "nc/clfile/post_statements.h"
#include "platform/units/units.h"

// ---- Texts ----

namespace {

constexpr std::string_view INDENT = "      ";  // columns 1-6
constexpr std::string_view UNKNOWN_WORD = "?";

// A statement built item by item: the word at column 7, "/" before the
// first item and "," before the others.
class Statement {
 public:
  explicit Statement(std::string_view word) : text_(INDENT) { text_ += word; }
  void item(std::string_view text) {
    text_ += separator_;
    separator_ = ',';
    text_ += text;
  }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
  char separator_ = '/';
};

}  // namespace

std::int32_t cl_decimals() { return std::max(CMDSTA.dim_decimals, CL_LEAST_DECIMALS); }

std::string cl_number_text(float value, std::int32_t decimals) {
  // "-0.0000" would read as a value of its own to some post-processors.
  if (std::fabs(value) < 0.5f * std::pow(10.0f, -static_cast<float>(std::clamp(decimals, 0, 30)))) value = 0.0f;
  std::array<char, 4 + 20> record{};
  flasc_point(value, decimals, record);
  return std::string(prompt_record_text(record));
}

std::string cl_part_name_text(std::string_view buffer) {
  std::string line;
  for (std::size_t group = 0; group < CL_PART_NAME_CHARS / 6; ++group) {
    const std::size_t at = 8 * group;
    std::string six = at < buffer.size() ? std::string(buffer.substr(at, 6)) : std::string();
    six.resize(6, ' ');
    line += six;
  }
  return line;
}

std::string cl_point_text(std::int32_t kind, std::span<const float> values, std::int32_t decimals) {
  Statement s(kind == CL_GOTO ? "GOTO" : kind == CL_GODLTA ? "GODLTA" : "FROM");
  for (const float v : values) s.item(cl_number_text(v, decimals));
  return s.take();
}

std::vector<std::string> cl_fixed_statement_text(std::int32_t kind, std::int32_t count_or_direction,
                                                 std::span<const float> values, std::int32_t point_values,
                                                 std::int32_t decimals) {
  const auto value = [&](std::size_t k) { return k < values.size() ? values[k] : 0.0f; };
  const auto number = [&](float v) { return cl_number_text(v, decimals); };
  switch (kind) {
    case CL_STOP: return {std::string(INDENT) + "STOP"};
    case CL_COOLANT_OFF: return {std::string(INDENT) + "COOLNT/OFF"};
    case CL_SPINDLE_OFF: return {std::string(INDENT) + "SPINDL/OFF"};
    // Four decimals whatever the drawing's setting.
    case CL_REWIND: return {std::string(INDENT) + "REWIND/1.0000"};
    case CL_FINI: return {std::string(INDENT) + "FINI"};
    case CL_SURFACE: {
      // A circle in a plane normal to z: centre, axis 0, 0, 1, radius.
      Statement s("SURFACE");
      for (const float v : {value(0), value(1), value(3), 0.0f, 0.0f, 1.0f, value(2)}) s.item(number(v));
      return {s.take()};
    }
    case CL_GOTO_LIST: {
      // Points are triples in the x,y and x,y,z forms (the z of x,y points
      // is not written), six values in the x,y,z,i,j,k form.
      const std::size_t written = static_cast<std::size_t>(std::clamp(point_values, 1, 6));
      const std::size_t stride = std::max<std::size_t>(written, 3);
      std::vector<std::string> lines;
      for (std::int32_t p = 0; p < count_or_direction; ++p) {
        const std::size_t first = stride * static_cast<std::size_t>(p);
        if (first + written > values.size()) break;
        lines.push_back(cl_point_text(CL_GOTO, values.subspan(first, written), decimals));
      }
      return lines;
    }
    case CL_ARCSLP: {
      Statement s("ARCSLP");
      s.item("START");
      s.item(number(value(0)));
      s.item("ENDARC");
      s.item(number(value(1)));
      s.item("RADIUS");
      s.item(number(value(2)));
      if (count_or_direction == 1) s.item("CLW");
      if (count_or_direction == 2) s.item("CCLW");
      return {s.take()};
    }
    default: return {};
  }
}

std::string cl_record_text(std::span<const std::int32_t> record, std::span<const float> path_reals,
                           std::int32_t decimals, ClKeyedValues keyed) {
  if (record.size() < 3) return {};
  const std::size_t end = std::min(record.size(), static_cast<std::size_t>(std::max(record[0], 3)));
  Statement s(major_word_of(record[1], record[2]).value_or(UNKNOWN_WORD));
  const auto real_at = [&](std::int32_t index) {
    return index >= 1 && static_cast<std::size_t>(index) <= path_reals.size()
               ? path_reals[static_cast<std::size_t>(index - 1)]
               : 0.0f;
  };
  const auto keyed_value = [&](std::int32_t key) {
    for (std::size_t k = 2; k < keyed.keys.size() && k < keyed.values.size(); ++k)
      if (keyed.keys[k] == key) return keyed.values[k];
    return 0.0f;
  };
  std::size_t at = 3;
  while (at + 1 < end) {
    const std::int32_t kind = record[at], item = record[at + 1];
    at += 2;
    switch (kind) {
      case 2: s.item(cl_number_text(real_at(item), decimals)); break;
      case 3: s.item(cl_number_text(keyed_value(item), decimals)); break;
      case 4: {
        const std::size_t words = std::min((static_cast<std::size_t>(std::max(item, 0)) + 3) / 4, end - at);
        s.item(unpack_post_text(record.data() + at, words, item));
        at += words;
        break;
      }
      default: s.item(minor_word_of(item).value_or(UNKNOWN_WORD)); break;
    }
  }
  return s.take();
}

// ---- The file ----

namespace {

bool unit_open = false;
bool write_failed = false;
std::string file_name;  // of the file open on the unit
bool existed_before = false;  // the file was there when it was opened
bool written_to = false;  // a line has been written since the open

void write_lines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) write_cl_line(static_cast<std::int32_t>(line.size()), line);
}

}  // namespace

bool open_cl_file(const std::string& name) {
  if (unit_open) (void)close_cl_file(true);
  units::OpenSpec spec;
  std::error_code ec;
  existed_before = std::filesystem::exists(name, ec);
  written_to = false;
  spec.file = file_name = name;
  spec.status = units::Status::Unknown;
  write_failed = false;
  unit_open = units::open_unit(CL_UNIT, spec) == 0;
  return unit_open;
}

bool close_cl_file(bool keep) {
  if (!unit_open) return true;
  unit_open = false;
  if (!keep || write_failed) {
    // A file that was there and has not been written to stays as it was.
    (void)units::close_unit(CL_UNIT, !existed_before || written_to || write_failed);
    return !write_failed;
  }
  // What is still buffered may not reach the disk: the file is not left
  // half written.
  if (units::close_unit(CL_UNIT, false) == 0) return true;
  write_failed = true;
  delete_named_file(file_name);
  return false;
}

bool cl_file_is_open() { return unit_open; }
bool cl_file_write_failed() { return write_failed; }

void write_cl_line(std::int32_t n, std::string_view text) {
  if (n <= 0 || !unit_open) return;
  text = text.substr(0, std::min(text.size(), static_cast<std::size_t>(n)));
  // A line past 132 characters goes on in the next line, as a format of 132
  // characters does.
  do {
    const std::string_view line = text.substr(0, std::min(text.size(), CL_LINE_MOST));
    written_to = true;
    if (units::write_text(CL_UNIT, line) != 0) write_failed = true;
    text.remove_prefix(line.size());
  } while (!text.empty());
}

void write_cl_fixed_statement(std::int32_t kind, std::int32_t count_or_direction, std::span<const float> values,
                              std::int32_t point_values, std::string_view part_name) {
  if (kind < CL_STOP || kind > CL_ARCSLP) {
    const std::string line = cl_part_name_text(part_name);
    write_cl_line(static_cast<std::int32_t>(line.size()), line);
    return;
  }
  write_lines(cl_fixed_statement_text(kind, count_or_direction, values, point_values, cl_decimals()));
}

void write_cl_statement(std::int32_t kind, std::span<const float> values) {
  write_lines({cl_point_text(kind, values, cl_decimals())});
}

void write_cl_record(std::span<const std::int32_t> record, std::span<const float> path_reals, ClKeyedValues keyed) {
  write_lines({cl_record_text(record, path_reals, cl_decimals(), keyed)});
}
