// The update records of a Pro/Engineer re-import: one record per entity
// made (units 8, this import's, and 9, the previous import's), the search
// for an unchanged entity, and the update pass that deletes the entities
// of the previous import that this one no longer has.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Units of the update record files, opened by the command that chose the file.
inline constexpr int IGES_UPDATE_UNIT_THIS = 8;
inline constexpr int IGES_UPDATE_UNIT_PREVIOUS = 9;

// One record: a header of six words (kind, second word, integer lines,
// reals compared, real lines, entity id), then its integers and reals.
struct IgesUpdateRecord {
  std::int32_t header[6] = {};
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
};

// The record of a line (kind 2) or an arc (kind 3): six reals compared.
IgesUpdateRecord iges_update_record(std::int32_t kind, std::int32_t id, const float (&values)[6]);

// The text lines of a record: the header in fields of 6, integers six to a
// line in fields of 13, reals six to a line in fields of 13 with 6 decimals.
std::vector<std::string> iges_update_record_lines(const IgesUpdateRecord& r);
// Writes a record to `unit`; false when it cannot be written.
[[nodiscard]] bool write_iges_update_record(int unit, const IgesUpdateRecord& r);
// Reads the next record of `unit`; false at the end or on a damaged record.
bool read_iges_update_record(int unit, IgesUpdateRecord& out);

// Whether record `now` matches the old record `old`: the same kind and low
// byte of the second word, equal integers as far as the old record's first
// integer counts bytes (from its second integer on), and each of the old
// record's compared reals nearer than `tolerance` (0 matches nothing).
// Touches no shared words.
bool iges_update_records_match(const IgesUpdateRecord& old, const IgesUpdateRecord& now, float tolerance);

// The entity of record `now` (its kind, integers and the first header[3]
// reals) the previous import had already: the old record is copied to this
// import's records; true when one was found (no entity is then made).
bool iges_record_unchanged_in_previous_import(const IgesUpdateRecord& now);
// A line or arc of this import that the previous one had already: the old
// record of `kind` whose six reals match `values` is copied to this
// import's records; true when one was found (no entity is then made).
bool iges_unchanged_in_previous_import(std::int32_t kind, const float (&values)[6]);

// The end of a Pro/Engineer import: in update mode 2 the entities of the
// previous import that match no record of this one are deleted (those of
// iges_kept_entities, ids no longer stored and entities of another type
// than their record's kind are left); then this import's records replace
// the previous ones under the previous name. Reads ICNTL.iges_update_mode
// and iges_update_tolerance.
void finish_iges_update_records(const std::string& this_name, const std::string& previous_name);
// Closes both update units and keeps their files, after an error or an
// abandoned import.
void close_iges_update_records();
