// Writing stored entities as a pattern file and reading a pattern file into
// the drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Results of write_pattern_file.
enum PatternWriteStatus : std::int32_t {
  PATTERN_WRITTEN = 0,
  PATTERN_STREAM_FULL = 2,  // the stream would pass its limit
  PATTERN_NOT_CREATED = 5,  // the file cannot be created or written
  PATTERN_LOCKED = 6,  // ICNTL.pattern_lock was set while writing: no file written
};

struct PatternSave {
  std::string path;  // the pattern file
  std::string name;  // the pattern's name (its first 8 characters go in the header)
  std::vector<std::int32_t> list;  // entity ids to save
  float origin[3] = {0, 0, 0};  // current-view coordinates
  bool flattened = false;  // a snapshot: projected into the current view
  bool keep_duplicates = false;  // a snapshot keeps coincident entities
  std::function<void(std::int32_t percent)> progress;  // at each fifth of the list done
};

// Writes the listed entities (with the surfaces' defining curves they need,
// members and the property definitions they carry) into a new file beside
// `path`, which replaces the old file only once it is written whole. Stops
// when ICNTL.pattern_lock is set (by the extension library). Reads VIEWST,
// CMDSTA.match_tolerance, FONTNM and the entities. Writes ENTHDR.
std::int32_t write_pattern_file(const PatternSave& save);

struct PatternPlacement {
  float offset[3] = {0, 0, 0};  // placement point, current-view coordinates
  float scale = 1.0f;
  std::int32_t level_mode = 0;  // 0 keep each entity's level, 1 the current level
  std::int32_t view_mode = 0;  // 0 keep stored views, 1 into the current view
  bool group = false;  // collect the entities into a new group
  std::function<void(std::int32_t percent)> progress;  // at each fifth of the records read
};

// The fifths passed when `done` of `total` entries are through and `shown`
// were already reported: 20, 40, ... up to 100. Touches no shared words.
std::int32_t next_progress_fifth(std::size_t done, std::size_t total, std::int32_t shown);

// Reads the pattern file at `path` into the drawing and places its
// entities. Returns the created entities (one per entity record, in file
// order) and, when grouped, the group in `group`. A file that cannot be
// opened or whose data is incorrect creates nothing: `message` then holds
// "Pattern File Cannot Be Opened" or "Pattern File Data Is Incorrect".
// Reads and restores the modal attributes and VIEWST.current_view; writes
// ENTHDR, SYSMOD.drawing_modified and ENTHDR.adcom_last_entity (a group).
std::vector<std::int32_t> read_pattern_file_at(const std::string& path, const PatternPlacement& place,
                                               std::int32_t& group, std::string& message);
// The same for a file's bytes already read (the clipboard's pattern data).
std::vector<std::int32_t> read_pattern_bytes(const std::string& bytes, const PatternPlacement& place,
                                             std::int32_t& group, std::string& message);
