// The turning paths of the lathe command: the contour cut to its zone, the
// finish and semi-finish passes, the roughing passes between a blank and the
// tool-centre contour, the path records they are written as, and the scratch
// store that holds semi-finish chains beyond what memory keeps. Points are
// x, y pairs in the current view with the headstock at the origin. Nothing
// here touches shared words except where a routine says so.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "nc/tool_path_store.h"

// ---- contour -------------------------------------------------------------------------------

// A zone or check line by its two end points.
struct LatheLine {
  float x1, y1, x2, y2;
};

// How the zone lines cut the contour.
enum class ZoneOutcome {
  WHOLE,  // neither line crosses the contour (nor its end extensions): the contour stays whole
  KEPT,  // the part between the crossings is kept
  UNCLOSED,  // one line opens the zone and the other never closes it
};
struct ZoneCut {
  ZoneOutcome outcome = ZoneOutcome::WHOLE;
  std::vector<float> points;  // the kept contour (the contour itself when WHOLE)
};
// The contour between the zone start and end lines, in the contour's own
// order; the first crossing with either line opens the zone. The first
// segment counts crossings beyond the first point, the last beyond the last
// point; those keep the end point itself.
ZoneCut cut_to_zone(std::span<const float> contour, const LatheLine& start, const LatheLine& end);

// The contour cut at the check line, keeping the part on the side of the
// line where `tool_side` lies. With several crossings the kept part runs
// from the contour's first point on the tool side (or the crossing that
// enters it) to the first crossing that leaves it. `engine` is the lathe
// type (true Engine, false Vertical Turret) for the closing point rule.
std::vector<float> cut_at_check_line(std::span<const float> contour, const LatheLine& check, const float tool_side[2],
                                     bool engine);

// The direction word: 1 to cut from the first point to the last, 2 the
// other way. `toward_head` is the direction chosen.
std::int32_t lathe_cut_direction(std::span<const float> contour, bool toward_head);

// The engage point of a pass starting at `start` and the lift point of one
// ending at `end` (angles in degrees, d the engage distance).
void lathe_engage_point(const float start[2], float engage_angle, float d, float out[2]);
void lathe_lift_point(const float end[2], float lift_angle, float d, float out[2]);

// The number of semi-finish main steps: trunc((B - |final|) / |main| - 1),
// at least 0, B being |first| when it is above |final|, else |over|.
std::int32_t semi_finish_main_steps(float over, float first, float main_step, float final_step);

// ---- roughing ------------------------------------------------------------------------------

struct RoughingSetup {
  bool engine = true;  // lathe type: Engine, else Vertical Turret
  std::int32_t mode = 2;  // 1 Face, 2 Turn, 3 Bore
  std::vector<float> sizes;  // step sizes s1..sn (n from 1 to 5)
  std::vector<std::int32_t> counts;  // repeat counts c1..c(n-1)
};
// Whether the cut lines hold x constant (facing) rather than y.
bool rough_cuts_constant_x(bool engine, std::int32_t mode);
// The roughing passes from the blank to the tool-centre contour, outermost
// first, each trimmed to the material the previous pass left.
std::vector<std::vector<float>> roughing_passes(std::span<const float> blank, std::span<const float> contour,
                                                const RoughingSetup& setup);

// ---- records -------------------------------------------------------------------------------

// What the path records need of the NC modals and the lathe dialogue.
struct LatheRecordSetup {
  std::int32_t segment_points = 500;  // most points a segment holds
  float tool_number = 0;
  float spindle_speed = 0;
  std::int32_t spindle_dir = 1;  // 1 clockwise, 2 counter-clockwise
  std::int32_t coolant = 1;  // 1 on, 2 off, 3 flood, 4 mist, 5 tap
  float rapid_feed = 0;  // drawing units a minute
  // Its rapid FEDRAT says IPM: the rapid feed in inches a minute (a
  // metric drawing's over 25.4).
  float rapid_ipm = 0;
  float feed_rate = 0;  // inches per revolution
  float set_point[2] = {0, 0};
};

// The records of one lathe path, its segments (x,y record blocks) cut as
// they fill and its value table.
class LatheRecords {
 public:
  // TOOLNO, SPINDL, COOLNT, rapid FEDRAT, FROM, RAPID and an open GOTO.
  explicit LatheRecords(const LatheRecordSetup& setup);
  // A point in the open GOTO; a full segment is cut and the GOTO goes on in
  // the next one.
  void point(const float p[2]);
  void points(std::span<const float> xy, bool reversed);
  // A feed FEDRAT with a new value entry (the feed rate), then a GOTO.
  void feed();
  // RAPID, then a GOTO (which receives the next pass's first point).
  void rapid();
  // FINI; the segments are complete.
  void finish();
  const std::vector<PathRecordBlock>& segments() const { return segments_; }
  const std::vector<float>& values() const { return values_; }

 private:
  void close_goto();
  void open_goto();
  void cut_segment();
  std::int32_t points_in_segment() const;
  LatheRecordSetup setup_;
  PathRecordBlock block_;
  std::vector<PathRecordBlock> segments_;
  std::vector<float> values_;
  std::int64_t open_ = -1;  // records index of the open GOTO
};

// ---- chain store ---------------------------------------------------------------------------

// The semi-finish chains: in memory while the word total stays below 3,000
// and the count at most 500, beyond that in two scratch files of the
// system's temporary folder (one record of three integers per spilled chain,
// one of two reals per point) whose names are unique to the running program.
// The files are unlinked as soon as they are open, so they are gone whenever
// the store closes, however the command ends.
class LatheChainStore {
 public:
  LatheChainStore() = default;
  ~LatheChainStore() { close(); }
  LatheChainStore(const LatheChainStore&) = delete;
  LatheChainStore& operator=(const LatheChainStore&) = delete;
  // Opens both files; false (and a closed store) when either cannot be made.
  bool open();
  void close();
  bool is_open() const { return chain_file_ != nullptr; }
  // Adds a chain; false when it had to spill and a file failed.
  bool add(std::span<const float> chain);
  std::size_t count() const { return table_.size(); }
  // Whether chain k lies in the files.
  bool spilled(std::size_t k) const { return k < table_.size() && table_[k].spilled; }
  // Chain k, its points in order or reversed; empty when a read fails.
  std::vector<float> chain(std::size_t k, bool reversed) const;
  // The paths of the two files while open (they no longer exist on disk).
  const std::string& chain_file_name() const { return names_[0]; }
  const std::string& point_file_name() const { return names_[1]; }

  static constexpr std::int32_t MEMORY_WORDS = 3000;
  static constexpr std::size_t MEMORY_CHAINS = 500;

 private:
  struct Entry {
    bool spilled;
    std::int32_t first;  // memory: the first word; spilled: the chain file's record (from 1)
    std::int32_t words;
  };
  std::vector<Entry> table_;
  std::vector<float> memory_;
  std::int32_t total_words_ = 0;
  std::int32_t spilled_chains_ = 0;
  std::int32_t next_point_record_ = 1;
  std::FILE* chain_file_ = nullptr;
  std::FILE* point_file_ = nullptr;
  std::string names_[2];
};
