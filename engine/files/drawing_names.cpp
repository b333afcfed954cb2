// Drawing names and drawing file names.
#include "engine/files/drawing_names.h"

#include <algorithm>
#include <cstring>

// Converts between a drawing's name and sheet and its file name, and keeps the open drawing's file
// name in one shared field. Building a name has no length limit; storing it does, so callers must
// check the result. Taking a name apart keeps any folder part in the name.
char DRAWING_FILE_NAME[DRAWING_FILE_NAME_CHARS] = {};

namespace {
constexpr std::string_view DRAWING_EXTENSION = ".dwg";
// Sheets beyond nine digits would not fit a word.
constexpr std::size_t MOST_SHEET_DIGITS = 9;
}  // namespace

std::string_view trimmed_field(std::string_view field) {
  // Cutting at the NUL first lets blanks just before it be trimmed too. The result views the
  // caller's field.
  if (const auto nul = field.find('\0'); nul != std::string_view::npos) field = field.substr(0, nul);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  return field;
}

std::string drawing_file_name(std::string_view folder, std::string_view name_field, std::int32_t sheet) {
  std::string name(trimmed_field(name_field));
  // Trimming came first, so padding never turns into underscores.
  std::replace(name.begin(), name.end(), ' ', '_');
  std::string file(folder);
  file += name;
  if (sheet > 0) file += "_" + std::to_string(sheet);
  file += DRAWING_EXTENSION;
  return file;
}

bool store_drawing_file_name(std::string_view file_name) {
  // Supplies the terminating NUL, so file_name must not be a view of DRAWING_FILE_NAME.
  clear_drawing_file_name();
  // At most 39 characters fit beside the NUL.
  if (file_name.size() >= static_cast<std::size_t>(DRAWING_FILE_NAME_CHARS) ||
      file_name.find('\0') != std::string_view::npos)
    return false;
  std::copy(file_name.begin(), file_name.end(), DRAWING_FILE_NAME);
  return true;
}

void clear_drawing_file_name() { std::fill(std::begin(DRAWING_FILE_NAME), std::end(DRAWING_FILE_NAME), '\0'); }

std::string_view drawing_file_name_text() {
  const std::string_view field(DRAWING_FILE_NAME, DRAWING_FILE_NAME_CHARS);
  return field.substr(0, std::min(field.find('\0'), field.size()));
}

NameAndSheet name_and_sheet_from_file_name(std::string_view file_name) {
  NameAndSheet result{};
  std::fill(std::begin(result.name), std::end(result.name), ' ');
  const std::string_view stem = file_name.substr(0, file_name.size() >= 4 ? file_name.size() - 4 : 0);
  std::string_view name = stem;
  // The last underscore decides: a_1_2.dwg gives name "a 1", sheet 2.
  const std::size_t bar = stem.rfind('_');
  if (bar != std::string_view::npos) {
    const std::string_view digits = stem.substr(bar + 1);
    // Nine digits reach 999999999, which cannot overflow the sheet.
    const bool all_digits = !digits.empty() && digits.size() <= MOST_SHEET_DIGITS &&
                            std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (all_digits) {
      std::int32_t sheet = 0;
      for (const char c : digits) sheet = sheet * 10 + (c - '0');
      result.sheet = sheet;
      name = stem.substr(0, bar);
    }
  }
  const std::size_t n = std::min(name.size(), static_cast<std::size_t>(DRAWING_NAME_CHARS));
  // A name of 28 characters leaves no blank or NUL at the end.
  for (std::size_t i = 0; i < n; ++i) result.name[i] = name[i] == '_' ? ' ' : name[i];
  return result;
}
