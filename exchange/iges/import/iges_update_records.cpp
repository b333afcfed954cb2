// The update records of a Pro/Engineer re-import.
//
// Sections: records as text; matching; the update pass.
#include "exchange/iges/import/iges_update_records.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/exec/block_icntl.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "exchange/iges/import/iges_import_context.h"
#include "exchange/iges/import/iges_sections.h"
#include "platform/units/units.h"

namespace {

// Shared by the writer and the reader, so a change here also changes how record files already
// written by an earlier import are split.
constexpr std::size_t PER_LINE = 6;
constexpr std::int32_t MOST_LINES = 10000;  // a damaged count is no reason to read on forever

std::string fields(const std::vector<std::string>& parts) {
  std::string s;
  for (const std::string& p : parts) s += p;
  return s;
}

// Cuts fixed columns and never fails on a short line: what is missing comes back as blanks. With
// width 13, a line of 20 characters gives one full field, one of 7 characters padded to 13, then
// blank fields. Text past the last field is ignored.
bool read_fields(const std::string& line, std::size_t width, std::size_t n, std::vector<std::string>& out) {
  out.clear();
  for (std::size_t k = 0; k < n; ++k) {
    std::string f = k * width < line.size() ? line.substr(k * width, width) : std::string();
    f.resize(width, ' ');
    out.push_back(f);
  }
  return true;
}

}  // namespace

// ---- Records as text ----

IgesUpdateRecord iges_update_record(std::int32_t kind, std::int32_t id, const float (&values)[6]) {
  // The header says no integer lines, six compared reals and one line of reals, which is what the
  // six values take up when written.
  IgesUpdateRecord r;
  const std::int32_t header[6] = {kind, 0, 0, 6, 1, id};
  std::copy_n(header, 6, r.header);
  r.reals.assign(values, values + 6);
  return r;
}

// The header is written as it stands, not worked out from the vectors. Its third and fifth words
// must equal the line counts made here, since the reader relies on them to find the next record:
// 13 integers need 3 lines (6, 6 and 1).
std::vector<std::string> iges_update_record_lines(const IgesUpdateRecord& r) {
  std::vector<std::string> lines;
  std::vector<std::string> parts;
  for (const std::int32_t h : r.header) parts.push_back(units::format_integer(h, 6));
  lines.push_back(fields(parts));
  for (std::size_t k = 0; k < r.ints.size(); k += PER_LINE) {
    parts.clear();
    for (std::size_t j = k; j < std::min(k + PER_LINE, r.ints.size()); ++j)
      parts.push_back(units::format_integer(r.ints[j], 13));
    lines.push_back(fields(parts));
  }
  for (std::size_t k = 0; k < r.reals.size(); k += PER_LINE) {
    parts.clear();
    for (std::size_t j = k; j < std::min(k + PER_LINE, r.reals.size()); ++j)
      parts.push_back(units::format_fixed(r.reals[j], 13, 6));
    lines.push_back(fields(parts));
  }
  return lines;
}

bool write_iges_update_record(int unit, const IgesUpdateRecord& r) {
  for (const std::string& line : iges_update_record_lines(r))
    if (units::write_text(unit, line) != 0) return false;
  return true;
}

// On false, `out` may hold part of a record and must not be used.
bool read_iges_update_record(int unit, IgesUpdateRecord& out) {
  out = IgesUpdateRecord{};
  std::string line;
  if (units::read_text(unit, line) != 0) return false;
  std::vector<std::string> f;
  read_fields(line, 6, 6, f);
  for (std::size_t k = 0; k < 6; ++k)
    if (!read_iges_integer_field(f[k].data(), f[k].size(), out.header[k])) return false;
  const std::int32_t n = out.header[2], m = out.header[4];
  // Checked before either loop runs, as both counts come straight from the file; exactly 10000
  // lines still pass.
  if (n < 0 || m < 0 || n > MOST_LINES || m > MOST_LINES) return false;
  for (std::int32_t k = 0; k < n; ++k) {
    if (units::read_text(unit, line) != 0) return false;
    read_fields(line, 13, PER_LINE, f);
    for (const std::string& x : f) {
      std::int32_t v = 0;
      if (!read_iges_integer_field(x.data(), x.size(), v)) return false;
      out.ints.push_back(v);
    }
  }
  for (std::int32_t k = 0; k < m; ++k) {
    if (units::read_text(unit, line) != 0) return false;
    read_fields(line, 13, PER_LINE, f);
    for (const std::string& x : f) {
      float v = 0.0f;
      // Blank fields at the end of a short last line count as zero, so 8 reals written on two
      // lines come back as 12. The compared count in the header, not the vector's size, tells how
      // many matter.
      if (x.find_first_not_of(' ') == std::string::npos) {
        v = 0.0f;
      } else if (units::read_real_field(x, 0, v) != 0) {
        return false;
      }
      out.reals.push_back(v);
    }
  }
  return true;
}

// ---- Matching ----

bool iges_update_records_match(const IgesUpdateRecord& old, const IgesUpdateRecord& now, float tolerance) {
  if (old.header[0] != now.header[0] || (old.header[1] & 0xFF) != (now.header[1] & 0xFF)) return false;
  if (!old.ints.empty()) {
    // The first integer is the byte count itself, hence the one less. A count of 8 compares the
    // second and third integers and ignores the rest.
    const std::size_t words = std::min(old.ints.size(), now.ints.size()) - 1;
    const std::size_t bytes = static_cast<std::size_t>(std::max(old.ints[0], 0));
    if (bytes > words * sizeof(std::int32_t)) return false;  // more than either record holds
    if (bytes > 0 && std::memcmp(old.ints.data() + 1, now.ints.data() + 1, bytes) != 0) return false;
  }
  const std::size_t w = static_cast<std::size_t>(std::max(old.header[3], 0));
  if (w > old.reals.size() || w > now.reals.size()) return false;
  for (std::size_t k = 0; k < w; ++k)
    if (!(std::fabs(old.reals[k] - now.reals[k]) < tolerance)) return false;
  return true;
}

// Searches from the start of the previous file on every call, and a found record is not used up:
// two equal entities in this import both match the same old record.
bool iges_record_unchanged_in_previous_import(const IgesUpdateRecord& now) {
  if (!units::is_open(IGES_UPDATE_UNIT_PREVIOUS) || units::rewind_unit(IGES_UPDATE_UNIT_PREVIOUS) != 0) return false;
  IgesUpdateRecord old;
  while (read_iges_update_record(IGES_UPDATE_UNIT_PREVIOUS, old)) {
    // The old record may have more reals than the new one, because reading fills up its last line.
    if (old.header[0] != now.header[0] || old.reals.size() < now.reals.size()) continue;
    IgesUpdateRecord compared = old;
    // The match takes its count of reals from the old record, so the new count is set in a copy.
    // The record written below keeps its own header, with the id of the entity already in the
    // drawing.
    compared.header[3] = now.header[3];
    if (!iges_update_records_match(compared, now, iges_update_tolerance)) continue;
    (void)write_iges_update_record(IGES_UPDATE_UNIT_THIS,
                                   old);  // a record that cannot be kept only costs a later match
    return true;
  }
  return false;
}

bool iges_unchanged_in_previous_import(std::int32_t kind, const float (&values)[6]) {
  // The id can be 0 because matching never looks at it.
  return iges_record_unchanged_in_previous_import(iges_update_record(kind, 0, values));
}

// ---- The update pass ----

namespace {

// Reads this import's file from the start for each old record, so it may run only once all records
// of this import are written.
bool matched_in_this_import(const IgesUpdateRecord& old) {
  if (units::rewind_unit(IGES_UPDATE_UNIT_THIS) != 0) return true;  // unknown: keep the entity
  IgesUpdateRecord now;
  while (read_iges_update_record(IGES_UPDATE_UNIT_THIS, now))
    if (iges_update_records_match(old, now, iges_update_tolerance)) return true;
  return false;
}

// Collects the ids first and deletes afterwards, so every check runs before the first deletion.
void delete_unmatched_entities() {
  show_iges_text(QUESTION_AREA, "Locating Changed Data...");
  if (units::rewind_unit(IGES_UPDATE_UNIT_PREVIOUS) != 0) return;
  std::vector<std::int32_t> gone;
  IgesUpdateRecord old;
  while (read_iges_update_record(IGES_UPDATE_UNIT_PREVIOUS, old)) {
    const std::int32_t id = old.header[5];
    if (matched_in_this_import(old)) continue;
    std::int32_t invalid = 0;
    eu30(id, invalid);
    if (invalid == 1 || !is_live_entity(id)) continue;
    if (std::find(iges_kept_entities.begin(), iges_kept_entities.end(), id) != iges_kept_entities.end()) continue;
    // Fills ENTHDR for the type check that follows, which relies on a record's kind being the
    // entity's type number.
    eu02(id);
    if (ENTHDR.entity_type != old.header[0]) continue;  // the id now names another entity
    gone.push_back(id);
  }
  for (const std::int32_t id : gone) eu15(id);
}

}  // namespace

// The order matters: the update pass reads both units, so it runs before they are closed, and the
// rename comes last.
void finish_iges_update_records(const std::string& this_name, const std::string& previous_name) {
  // Taken while the unit is still open, since the close below needs the answer too.
  const bool previous = units::is_open(IGES_UPDATE_UNIT_PREVIOUS);
  if (previous && ICNTL.iges_update_mode == 2 && units::is_open(IGES_UPDATE_UNIT_THIS)) delete_unmatched_entities();
  (void)units::close_unit(IGES_UPDATE_UNIT_THIS);
  (void)units::close_unit(IGES_UPDATE_UNIT_PREVIOUS, previous);
  // This import's records are the previous ones of the next import.
  if (!this_name.empty() && !previous_name.empty() && this_name != previous_name)
    (void)rename_file_replacing(this_name, previous_name);
}

// Deletes no entities and renames nothing, so the previous import's records stay under their name
// for the next attempt.
void close_iges_update_records() {
  (void)units::close_unit(IGES_UPDATE_UNIT_THIS);
  (void)units::close_unit(IGES_UPDATE_UNIT_PREVIOUS);
}
