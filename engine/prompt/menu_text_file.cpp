// The line reader of the optional menu and prompt text files, and its problem reports.
#include "engine/prompt/menu_text_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/prompt/prompt_record.h"
#include "platform/units/units.h"

namespace {
constexpr int MENU_FILE_UNIT = 98;

bool is_control_byte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 32 || u == 127;
}
}  // namespace

void report_menu_file_problem(const std::string& path, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", path.c_str(), text.c_str());
  std::fflush(stderr);
}

MenuTextFile::MenuTextFile(std::string path) : path_(std::move(path)) {
  // Only an existing plain file is read: the unit would create a missing one.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path_, ec)) return;
  units::OpenSpec spec;
  spec.file = path_;
  spec.status = units::Status::Old;
  spec.read_only = true;
  open_ = units::open_unit(MENU_FILE_UNIT, spec) == 0;
  if (!open_) note("the file cannot be opened; the built-in texts stay");
}

MenuTextFile::~MenuTextFile() {
  if (open_) (void)units::close_unit(MENU_FILE_UNIT);  // read only: nothing to lose
  if (problems_ == 0) return;
  std::string text = first_problem_;
  if (problems_ == 2) text += " (and 1 more problem)";
  if (problems_ > 2) text += " (and " + std::to_string(problems_ - 1) + " more problems)";
  report_menu_file_problem(path_, text);
}

void MenuTextFile::note(const std::string& problem) {
  if (problems_++ == 0) first_problem_ = problem;
}

MenuTextFile::Line MenuTextFile::read(std::string& text, std::size_t used) {
  text.clear();
  if (!open_ || at_end_) return Line::End;
  std::string record;
  if (units::read_text(MENU_FILE_UNIT, record) != 0) {
    at_end_ = true;
    return Line::End;
  }
  ++lines_read_;
  if (!record.empty() && record.back() == '\r') record.pop_back();
  std::replace(record.begin(), record.end(), '\t', ' ');
  if (std::any_of(record.begin(), record.end(), is_control_byte)) {
    note("line " + std::to_string(lines_read_) + " holds control characters and is not used");
    return Line::Bad;
  }
  if (trimmed_length(record) > used)
    note("line " + std::to_string(lines_read_) + " is longer than " + std::to_string(used) +
         " characters; the rest is ignored");
  // Cut to the width, blanks past it too: the callers copy the text into
  // fields of that width.
  if (record.size() > used) record.resize(used);
  text = std::move(record);
  return Line::Text;
}
