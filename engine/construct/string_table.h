// The rules of the string command that touch no shared words: the table of a
// line/arc string being built (its runs and real words, laid out as the
// stored string), adding and deleting segments, the surveyor's bearings and
// the arc segments that continue a string.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---- The table of runs and real words

// The real words a string may fill: the size of the real construction work
// area.
inline constexpr std::int32_t STRING_REAL_WORDS = 1024;
// The most runs: one integer word each after the run count, within the 511
// integer words an entity holds.
inline constexpr std::int32_t STRING_MOST_RUNS = 510;
// The most vertices a string passes through (two real words each at least).
inline constexpr std::int32_t STRING_MOST_VERTICES = STRING_REAL_WORDS / 2;
// The real words of one arc record: start and end angle (degrees, end above
// start), centre x, centre y, radius.
inline constexpr std::int32_t STRING_ARC_WORDS = 5;

using StringPoint = std::array<float, 2>;
using StringArc = std::array<float, STRING_ARC_WORDS>;

// The string being built. A run of count c >= 0 is a line run of c segments
// and c + 1 points (x, y pairs, its first point included); a run of count -k
// is an arc run of k arc records. Real word 1 is the depth; the runs' data
// follow in order from word 2.
struct StringTable {
  std::int32_t runs = 0;  // R
  std::int32_t counts[STRING_MOST_RUNS + 1] = {};  // counts[k], run k from 1
  float reals[STRING_REAL_WORDS] = {};  // real word k (from 1) is reals[k - 1]
  std::int32_t next = 1;  // N, the next free real word: 1 empty, 2 awaiting the first point, 4 one point
  std::int32_t capacity = STRING_REAL_WORDS;  // C
  // The vertices the string passes through in order: the first point, then
  // the end of every segment. P is the last, Q the one before it.
  StringPoint path[STRING_MOST_VERTICES] = {};
  std::int32_t vertices = 0;

  // Whether the first point is in.
  bool has_point() const { return vertices > 0; }
  // Whether a segment is in (N of 5 or more).
  bool has_segment() const { return next >= 5; }
  StringPoint last() const;  // P
  StringPoint before_last() const;  // Q (P when there is no other)
  StringPoint first() const;  // F
  // Whether the last run is an arc run.
  bool ends_in_arc() const { return runs > 0 && counts[runs] < 0; }
  // The last arc record, when the last run is an arc run.
  StringArc last_arc() const;
  // The stored form: R + 1 integer words and N - 1 real words.
  std::int32_t int_words() const { return runs + 1; }
  std::int32_t real_words() const { return next - 1; }
};

// A new string at depth z: no run, N = 1.
void start_string_table(StringTable& t, float z);
// The first point: run 1 of count 0, the point at words 2-3, N = 4.
void add_first_string_point(StringTable& t, StringPoint w);
// Whether a line point may follow: there is room and it does not lie on P
// (a segment of no length would leave the next tangent arc without a
// direction).
bool string_point_fits(const StringTable& t, StringPoint w);
// Adds a line segment from P to w: a line run that follows an arc run
// begins with a copy of P. False, and nothing added, when it does not fit.
bool add_string_line_point(StringTable& t, StringPoint w);
// Adds an arc record ending at `end`: with only the first point in, the arc
// replaces it; it joins an arc run that ends the table or opens one.
// False, and nothing added, when there is no room.
bool add_string_arc(StringTable& t, const StringArc& arc, StringPoint end);
// The table is full: fewer than six real words would be left.
bool string_table_full(const StringTable& t);

// What deleting the last segment did.
enum class StringDelete {
  EMPTY,  // no run: the command ends without storing
  ONLY_FIRST_POINT,  // nothing but the first point: the string starts afresh
  DELETED,  // the last segment is gone
};
// Deletes the last segment (the caller has checked the undo flag and
// erased its preview).
StringDelete delete_last_string_segment(StringTable& t);

// The corner points a "Close" adds after P: 1 horizontal (F.x, P.y) then F,
// 2 vertical (P.x, F.y) then F, 3 free F alone; a corner on P or on F is
// left out, so that no segment has no length.
std::vector<StringPoint> string_closing_points(StringPoint p, StringPoint f, std::int32_t mode);

// A constrained crosshair point: vertical from p when |dx| < |dy|, otherwise
// horizontal.
StringPoint constrain_string_point(StringPoint p, StringPoint w);

// ---- Bearings

// The bearing history: three entries of 11 characters, most recent first,
// held as one 33-character prompt; each entry's kind is 10, or 11 for an
// entry typed with a leading '-' (a reversed bearing).
struct BearingHistory {
  char text[33];
  std::int32_t kinds[3];
};
// " N00:00:00E" three times, every kind 10.
BearingHistory fresh_bearing_history();

// What a keyed bearing text gave.
struct BearingEntry {
  enum Outcome { GIVE_UP, ASK_AGAIN, DIRECTION } outcome = GIVE_UP;
  double degrees = 0;  // counter-clockwise from the x axis, for DIRECTION (not brought into one turn)
};
// A bearing text of `length` characters: empty gives up; "k" or "-k"
// (1 to 3) reuses history entry k (reversed for -k); 10 characters
// ("N45:00:00E") or 11 with a leading '-' are read as they stand. A readable
// bearing moves to the front of the history. `number` is the value a 1- or
// 2-character text reads as (the caller's number reader).
BearingEntry read_bearing(std::string_view text, BearingHistory& history, double number);

// The direction in degrees of a bearing field of 11 characters (position 1
// the '-' of a reversed one, 2 'N' or 'S', 3-4 degrees up to 90, 6-7
// minutes and 9-10 seconds up to 60, 11 'E' or 'W'); `reversed` adds 180.
// False for a field that does not read.
bool bearing_direction(std::string_view field, bool reversed, double& degrees);

// ---- Arc segments

// The arc that continues a string tangentially: `item` 7 clockwise, 8
// counter-clockwise; radius r, arc length `length` or (when |length| is
// below 1e-6) sweep `sweep` in degrees; a negative value turns the other
// way. The string's end P, the point Q before it, and when it ends in an arc
// that arc's centre and the direction it was added in (7 or 8).
struct TangentArcInput {
  std::int32_t item = 8;
  float radius = 0;
  float length = 0;
  float sweep = 0;
  StringPoint p{};
  StringPoint q{};
  bool after_arc = false;
  StringPoint arc_centre{};
  std::int32_t last_direction = 8;
};
struct ArcSegment {
  StringArc record{};  // degrees, end above start
  StringPoint end{};  // W: where the string goes on
  StringPoint start{};  // P again, on the circle
  std::int32_t direction = 8;  // 7 clockwise, 8 counter-clockwise
};
// The arc length and sweep held to two turns, as the form's answer is taken.
void limit_tangent_arc_values(float radius, float& length, float& sweep);
ArcSegment tangent_string_arc(const TangentArcInput& in, float deg_to_rad, float rad_to_deg);

// An arc along a picked arc (start and end angle in radians, centre,
// radius) from the point S of its circle nearest P: by arc length, by sweep
// (degrees) or, both 0, over the whole picked arc from the end nearer P.
// `from` is S; set `needs_line` when S is not P (the string first takes the
// line P-S).
struct PickedArc {
  float start = 0, end = 0;  // radians
  StringPoint centre{};
  float radius = 0;
};
struct ArcOnArc {
  bool needs_line = false;  // S differs from P by 0.001 or more
  StringPoint from{};  // S
  ArcSegment arc;  // when needs_line is false
};
ArcOnArc string_arc_on_arc(const PickedArc& picked, StringPoint p, float length, float sweep, float deg_to_rad,
                           float rad_to_deg);
