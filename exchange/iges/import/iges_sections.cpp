// The section checks of an IGES import and their messages.
//
// Sections: records read in turn; the five checks; messages.
#include "exchange/iges/import/iges_sections.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "exchange/iges/import/iges_import_context.h"

namespace {

// The field's whole reading: blanks anywhere among the sign and digits.
bool read_any_integer_field(const char* field, std::size_t width, std::int32_t& value) {
  long long v = 0;
  bool negative = false, sign_seen = false, digit_seen = false;
  for (std::size_t k = 0; k < width; ++k) {
    const char c = field[k];
    if (c == ' ') continue;
    if ((c == '+' || c == '-') && !sign_seen && !digit_seen) {
      sign_seen = true;
      negative = c == '-';
      continue;
    }
    if (c < '0' || c > '9') return false;
    digit_seen = true;
    v = v * 10 + (c - '0');
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > 2147483647LL || v < -2147483648LL) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

}  // namespace

bool read_iges_integer_field(const char* field, std::size_t width, std::int32_t& value) {
  // The usual field, blanks then a sign and digits to its end, read in one
  // go; anything else after the digits is read by the whole reading.
  std::size_t k = 0;
  while (k < width && field[k] == ' ') ++k;
  const bool negative = k < width && field[k] == '-';
  if (k < width && (field[k] == '+' || field[k] == '-')) ++k;
  long long v = 0;
  for (; k < width && field[k] >= '0' && field[k] <= '9'; ++k) {
    v = v * 10 + (field[k] - '0');
    if (v > 2147483648LL) return false;
  }
  for (std::size_t rest = k; rest < width; ++rest)
    if (field[rest] != ' ') return read_any_integer_field(field, width, value);
  if (negative) v = -v;
  if (v > 2147483647LL) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

namespace {

// ---- Records read in turn ----

IgesRecord buffer;  // the record just read

// Reads the next record of the settled length; false when nothing is left.
bool next_record() {
  buffer.fill(' ');
  const std::string& bytes = iges_input.bytes;
  if (iges_input.position >= bytes.size()) return false;
  const std::size_t n =
      std::min(static_cast<std::size_t>(iges_input.record_length), bytes.size() - iges_input.position);
  std::copy_n(bytes.data() + iges_input.position, std::min(n, IGES_COLUMNS), buffer.begin());
  iges_input.position += n;
  return true;
}

char letter() { return buffer[72]; }

bool sequence_is(std::int32_t want) {
  std::int32_t got = 0;
  return read_iges_integer_field(buffer.data() + 73, 7, got) && got == want;
}

}  // namespace

// ---- The five checks ----

std::int32_t check_iges_start_section() {
  const std::string& bytes = iges_input.bytes;
  iges_input.position = 0;
  iges_input.record_length = 81;
  if (bytes.empty()) return IGES_START_ERROR;
  // The record length from byte 81: CR LF 82, LF or a lone CR 81, else 80.
  std::int32_t length = 80;
  if (bytes.size() > 80) {
    if (bytes[80] == '\n') {
      length = 81;
    } else if (bytes[80] == '\r') {
      if (bytes.size() == 81) return IGES_START_ERROR;
      length = bytes[81] == '\n' ? 82 : 81;
    }
  }
  iges_input.record_length = length;
  if (!next_record()) return IGES_START_ERROR;
  while (letter() == 'S') {
    if (!sequence_is(iges_section_counts.start + 1)) return IGES_START_ERROR;
    ++iges_section_counts.start;
    if (!next_record()) return IGES_START_ERROR;
  }
  if (letter() == 'G') return iges_section_counts.start > 0 ? IGES_SECTIONS_OK : IGES_START_ERROR;
  return IGES_COMPRESSED_FORM;
}

std::int32_t check_iges_global_section() {
  iges_autocad_sender = 0;
  while (letter() == 'G') {
    if (!sequence_is(iges_section_counts.global + 1)) return IGES_GLOBAL_ERROR;
    ++iges_section_counts.global;
    if (std::string_view(buffer.data(), 72).find("AutoCAD") != std::string_view::npos) iges_autocad_sender = 7;
    if (!next_record()) return IGES_GLOBAL_ERROR;
  }
  return letter() == 'D' && iges_section_counts.global > 0 ? IGES_SECTIONS_OK : IGES_GLOBAL_ERROR;
}

std::int32_t check_iges_directory_section() {
  while (letter() == 'D') {
    if (!sequence_is(iges_section_counts.directory + 1)) return IGES_DIRECTORY_ERROR;
    ++iges_section_counts.directory;
    if (!next_record()) return IGES_DIRECTORY_ERROR;
  }
  const std::int32_t d = iges_section_counts.directory;
  return letter() == 'P' && d > 0 && d % 2 == 0 ? IGES_SECTIONS_OK : IGES_DIRECTORY_ERROR;
}

std::int32_t check_iges_parameter_section() {
  while (letter() == 'P') {
    if (!sequence_is(iges_section_counts.parameter + 1)) return IGES_PARAMETER_ERROR;
    ++iges_section_counts.parameter;
    // The file may end with its last parameter record, which stays in the buffer.
    if (!next_record()) {
      buffer[72] = 'P';
      return IGES_SECTIONS_OK;
    }
  }
  return iges_section_counts.parameter > 0 ? IGES_SECTIONS_OK : IGES_PARAMETER_ERROR;
}

std::int32_t check_iges_terminate_section(bool& truncated) {
  truncated = letter() != 'T';
  if (truncated) return IGES_SECTIONS_OK;
  ++iges_section_counts.terminate;
  const std::int32_t want[4] = {iges_section_counts.start, iges_section_counts.global, iges_section_counts.directory,
                                iges_section_counts.parameter};
  for (int k = 0; k < 4; ++k) {
    std::int32_t count = 0;
    if (!read_iges_integer_field(buffer.data() + 8 * k + 1, 7, count) || count != want[k]) return IGES_TERMINATE_ERROR;
  }
  return IGES_SECTIONS_OK;
}

std::int32_t check_iges_sections(bool& truncated) {
  truncated = false;
  if (const std::int32_t e = check_iges_start_section(); e != 0) return e;
  if (const std::int32_t e = check_iges_global_section(); e != 0) return e;
  if (const std::int32_t e = check_iges_directory_section(); e != 0) return e;
  if (const std::int32_t e = check_iges_parameter_section(); e != 0) return e;
  return check_iges_terminate_section(truncated);
}

// ---- Messages ----

std::vector<Prompt36> iges_section_message(std::int32_t code) {
  static constexpr std::string_view second[] = {"Problem With Start Section/",     "Problem With Global Section/",
                                                "Problem With Directory Section/", "Problem With Parameter Section/",
                                                "Inconsistencies In Data In/",     "Cannot Process Compressed/"};
  if (code < 1 || code > 6) return {};
  std::vector<Prompt36> records{Prompt36("** Error **/"), Prompt36(second[code - 1])};
  if (code == IGES_TERMINATE_ERROR) {
    records.emplace_back("Terminate Section");
  } else if (code == IGES_COMPRESSED_FORM) {
    records.emplace_back("ASCII Form Of IGES File");
  } else {
    const IgesSectionCounts& c = iges_section_counts;
    std::int32_t record = c.start + 1;
    if (code >= IGES_GLOBAL_ERROR) record += c.global;
    if (code >= IGES_DIRECTORY_ERROR) record += c.directory;
    if (code >= IGES_PARAMETER_ERROR) record += c.parameter;
    records.emplace_back("Record " + std::to_string(record));
  }
  return records;
}

void show_iges_text(PromptArea area, std::string_view text) {
  Prompt36 record(text);
  ig01(area, record);
}
