// Minimal numbered units: console and text files only (temporary).
#include <cstdio>
#include <iostream>
#include <map>
#include <string>

#include "platform/units/units.h"

namespace units {
namespace {
// One connected unit. Its map entry owns the stream f, which open_unit checks for null before
// storing; close_unit closes it and erases the entry together.
struct Unit {
  std::FILE* f = nullptr;
  std::string name;
  bool scratch = false;
};
std::map<int, Unit> open_units;
}  // namespace

int open_unit(int unit, const OpenSpec& spec) {
  if (unit < 1 || unit > 99) return ERR_BAD_UNIT;
  // Closes the old stream first, because the assignment to the map below would overwrite its only
  // pointer.
  close_unit(unit);
  if (spec.status == Status::Scratch) {
    // A private file of no name: nothing is left behind, however the run ends.
    std::FILE* f = std::tmpfile();
    if (!f) return ERR_OPEN_FAILED;
    open_units[unit] = Unit{f, std::string(), false};
    return 0;
  }
  std::FILE* f = std::fopen(spec.file.c_str(), "a+");
  if (!f) return ERR_OPEN_FAILED;
  open_units[unit] = Unit{f, spec.file, false};
  return 0;
}

int close_unit(int unit, bool delete_file) {
  auto it = open_units.find(unit);
  if (it == open_units.end()) return 0;
  std::fclose(it->second.f);
  if (delete_file || it->second.scratch) std::remove(it->second.name.c_str());
  open_units.erase(it);
  return 0;
}

// Looks up the first entry anew on each pass, since close_unit erases it and would invalidate a
// held iterator.
void close_all_units() {
  while (!open_units.empty()) close_unit(open_units.begin()->first);
}

bool is_open(int unit) { return open_units.count(unit) != 0; }

int write_text(int unit, std::string_view record) {
  auto it = open_units.find(unit);
  // A file opened on unit 6 comes before stdout, which has no map entry.
  std::FILE* f = it != open_units.end() ? it->second.f : unit == 6 ? stdout : nullptr;
  if (!f) return ERR_NOT_OPEN;
  std::fwrite(record.data(), 1, record.size(), f);
  std::fputc('\n', f);
  return 0;
}

int read_text(int unit, std::string& record) {
  auto it = open_units.find(unit);
  std::FILE* f = it != open_units.end() ? it->second.f : unit == 5 ? stdin : nullptr;
  if (!f) return ERR_NOT_OPEN;
  record.clear();
  int c;
  while ((c = std::fgetc(f)) != EOF && c != '\n') record += static_cast<char>(c);
  // A last line "abc" without a line end is still returned with 0; only the next call gives
  // END_OF_FILE.
  if (c == EOF && record.empty()) return END_OF_FILE;
  return 0;
}

void flush_all_units() {
  for (auto& [n, u] : open_units) std::fflush(u.f);
  std::fflush(stdout);
}
}  // namespace units
