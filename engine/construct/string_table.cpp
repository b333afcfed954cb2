// The string command's rules without shared words.
//
// Sections: the table; deleting and closing; bearings; arc segments.
#include "engine/construct/string_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/geom/plane_primitives.h"
#include "engine/geom/vector_math.h"

namespace {

constexpr float SAME_POINT_SQUARED = 1.0e-6f;  // closer than 0.001: one point

// Word numbers count from 1, as in the stored string. A number outside 1 to STRING_REAL_WORDS is
// clamped to the first or last word, so a stray k overwrites that word rather than memory beyond
// the array.
float& word(StringTable& t, std::int32_t k) { return t.reals[std::clamp(k, 1, STRING_REAL_WORDS) - 1]; }

void push_vertex(StringTable& t, StringPoint p) {
  if (t.vertices < STRING_MOST_VERTICES) t.path[t.vertices++] = p;
}

bool same_point(StringPoint a, StringPoint b) {
  const float dx = a[0] - b[0], dy = a[1] - b[1];
  return dx * dx + dy * dy < SAME_POINT_SQUARED;
}

// Appends the point p at N.
void put_point(StringTable& t, StringPoint p) {
  word(t, t.next) = p[0];
  word(t, t.next + 1) = p[1];
  t.next += 2;
}

}  // namespace

// ---- The table

StringPoint StringTable::last() const { return vertices > 0 ? path[vertices - 1] : StringPoint{}; }
StringPoint StringTable::before_last() const { return vertices > 1 ? path[vertices - 2] : last(); }
StringPoint StringTable::first() const { return vertices > 0 ? path[0] : StringPoint{}; }

// The record fills the five words just before `next`. With a single arc in the table `next` is 7,
// so it is read from reals[1] to reals[5], words 2 to 6. Without an arc run at the end the result
// is all zeros.
StringArc StringTable::last_arc() const {
  StringArc a{};
  if (!ends_in_arc() || next < 1 + STRING_ARC_WORDS) return a;
  for (std::int32_t k = 0; k < STRING_ARC_WORDS; ++k)
    a[static_cast<std::size_t>(k)] = reals[next - 1 - STRING_ARC_WORDS + k];
  return a;
}

// Old counts, points and words stay in the arrays; runs, vertices and `next` alone put them out of
// reach.
void start_string_table(StringTable& t, float z) {
  t.runs = 0;
  t.next = 1;
  t.capacity = STRING_REAL_WORDS;
  t.vertices = 0;
  t.reals[0] = z;
}

void add_first_string_point(StringTable& t, StringPoint w) {
  t.runs = 1;
  t.counts[1] = 0;
  t.next = 2;
  put_point(t, w);
  t.vertices = 0;
  push_vertex(t, w);
}

bool string_point_fits(const StringTable& t, StringPoint w) {
  if (!t.has_point() || t.runs < 1) return false;
  // A point after an arc takes four words, the copied start and the point itself. The same margin
  // is asked of a two-word point, so the last `next` accepted is 1020 of 1024.
  if (t.next + 4 > t.capacity || t.vertices >= STRING_MOST_VERTICES) return false;
  if (t.ends_in_arc() && t.runs >= STRING_MOST_RUNS) return false;
  return !same_point(w, t.last());
}

bool add_string_line_point(StringTable& t, StringPoint w) {
  if (!string_point_fits(t, w)) return false;
  // With only the first point in, its run takes the segment; after an arc a
  // line run begins with a copy of the arc's end.
  if (t.ends_in_arc()) {
    // After one arc (`next` 7) this opens run 2, puts the copy in words 7-8 and the new point in
    // 9-10, and leaves `next` at 11. The copy must be made before push_vertex, while last() is
    // still the arc's end.
    t.runs += 1;
    t.counts[t.runs] = 0;
    put_point(t, t.last());
  }
  put_point(t, w);
  t.counts[t.runs] += 1;
  push_vertex(t, w);
  return true;
}

bool add_string_arc(StringTable& t, const StringArc& arc, StringPoint end) {
  if (!t.has_point() || t.runs < 1 || t.vertices >= STRING_MOST_VERTICES) return false;
  const bool only_first = t.next == 4 && t.runs == 1 && t.counts[1] == 0;
  if (only_first) {
    // The arc replaces the first point: its record starts at word 2.
    t.next = 2;
    // Only the real words of the first point are given up. It stays in `path`, so first() still
    // answers for closing the string.
    t.counts[1] = -1;
  } else if (t.ends_in_arc()) {
    // The record ends at word next + 4, so it fits as long as next + 5 is at most capacity + 1.
    if (t.next + STRING_ARC_WORDS > t.capacity + 1) return false;
    t.counts[t.runs] -= 1;
  } else {
    if (t.next + STRING_ARC_WORDS > t.capacity + 1 || t.runs >= STRING_MOST_RUNS) return false;
    t.runs += 1;
    t.counts[t.runs] = -1;
  }
  for (std::int32_t k = 0; k < STRING_ARC_WORDS; ++k) word(t, t.next + k) = arc[static_cast<std::size_t>(k)];
  t.next += STRING_ARC_WORDS;
  push_vertex(t, end);
  return true;
}

// At capacity 1024 this turns true at `next` 1019, before either kind of segment is refused for
// lack of words.
bool string_table_full(const StringTable& t) { return t.capacity < t.next + 6; }

// ---- Deleting and closing

StringDelete delete_last_string_segment(StringTable& t) {
  if (t.runs < 1) return StringDelete::EMPTY;
  if (t.runs == 1 && t.counts[1] == 0) return StringDelete::ONLY_FIRST_POINT;
  std::int32_t& count = t.counts[t.runs];
  if (count < 0) {
    count += 1;
    t.next -= STRING_ARC_WORDS;
  } else {
    count -= 1;
    t.next -= 2;
    // A later line run that became empty loses the copy of its start too.
    if (count == 0 && t.runs > 1) t.next -= 2;
  }
  // An emptied line run 1 stays, as count 0 with `next` 4: the first point alone. An emptied arc
  // run 1 goes and leaves `next` 2; with no run both adders refuse until add_first_string_point is
  // called.
  if (count == 0 && !(t.runs == 1 && t.next >= 4)) t.runs -= 1;
  if (t.vertices > 0) t.vertices -= 1;
  t.next = std::max(t.next, 1);
  return StringDelete::DELETED;
}

std::vector<StringPoint> string_closing_points(StringPoint p, StringPoint f, std::int32_t mode) {
  std::vector<StringPoint> out;
  if (mode == 1 || mode == 2) {
    const StringPoint corner = mode == 1 ? StringPoint{f[0], p[1]} : StringPoint{p[0], f[1]};
    if (!same_point(corner, p) && !same_point(corner, f)) out.push_back(corner);
  }
  // From P (4, 3) to F (0, 0), mode 1 gives (0, 3) and then F. When P already lies on F the list
  // is empty.
  if (!same_point(out.empty() ? p : out.back(), f)) out.push_back(f);
  return out;
}

StringPoint constrain_string_point(StringPoint p, StringPoint w) {
  // Equal distances go to the horizontal: from (0, 0), the point (3, 5) becomes (0, 5) but (5, 5)
  // becomes (5, 0).
  if (std::fabs(w[0] - p[0]) < std::fabs(w[1] - p[1])) return {p[0], w[1]};
  return {w[0], p[1]};
}

// ---- Bearings

BearingHistory fresh_bearing_history() {
  BearingHistory h{};
  // The 33 characters fill the array exactly, so the text has no terminating null and must be read
  // by length.
  std::memcpy(h.text, " N00:00:00E N00:00:00E N00:00:00E", 33);
  std::fill(std::begin(h.kinds), std::end(h.kinds), 10);
  return h;
}

namespace {

bool two_digits(std::string_view s, std::int32_t most, double& value) {
  if (s.size() != 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return false;
  const std::int32_t v = (s[0] - '0') * 10 + (s[1] - '0');
  if (v > most) return false;
  value = v;
  return true;
}

}  // namespace

bool bearing_direction(std::string_view field, bool reversed, double& degrees) {
  if (field.size() != 11) return false;
  const char ns = field[1], ew = field[10];
  if ((ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W')) return false;
  double d = 0, m = 0, s = 0;
  if (!two_digits(field.substr(2, 2), 90, d) || !two_digits(field.substr(5, 2), 60, m) ||
      !two_digits(field.substr(8, 2), 60, s))
    return false;
  // Minutes and seconds become fractions of a degree: 30 minutes 36 seconds add 0.51. The angle is
  // then measured from north or south towards east or west, so N30W gives 120, S30W 240 and S30E
  // 300.
  const double angle = d + m * 0.016666666666666666 + s * 0.0002777777777777778;
  if (ns == 'N')
    degrees = ew == 'E' ? 90 - angle : 90 + angle;
  else
    degrees = ew == 'E' ? 270 + angle : 270 - angle;
  if (reversed) degrees += 180;
  return true;
}

BearingEntry read_bearing(std::string_view text, BearingHistory& history, double number) {
  BearingEntry e;
  if (text.empty()) return e;
  // From here on, each early return asks again and leaves the history as it was.
  e.outcome = BearingEntry::ASK_AGAIN;
  char field[11];
  std::int32_t kind = 10;
  double extra = 0;
  if (text.size() <= 2) {
    // These tests come before the cast and the indexing, so k is 1, 2 or 3 below.
    if (!std::isfinite(number) || number != std::trunc(number) || number == 0 || std::fabs(number) > 3) return e;
    const auto k = static_cast<std::int32_t>(std::fabs(number));
    if (number < 0) extra = 180;
    // The entry is copied out because the history is shifted further down. The half turn of "-k"
    // goes into `extra` only; the entry moves to the front with its old text and kind.
    std::memcpy(field, history.text + 11 * (k - 1), 11);
    kind = history.kinds[k - 1];
  } else if (text.size() == 10 || text.size() == 11) {
    std::fill(field, field + 11, ' ');
    // Right-aligned, a 10-character text gets a blank in front, which puts N or S at index 1 in
    // both forms.
    std::memcpy(field + 11 - text.size(), text.data(), text.size());
    kind = static_cast<std::int32_t>(text.size());
  } else {
    return e;
  }
  const bool reversed = kind == 11;
  if (reversed && field[0] != '-') return e;
  double degrees = 0;
  if (!bearing_direction(std::string_view(field, 11), reversed, degrees)) return e;
  // The oldest entry drops off the end. The ranges overlap, hence memmove, and the kinds are moved
  // from the back for the same reason.
  std::memmove(history.text + 11, history.text, 22);
  std::memcpy(history.text, field, 11);
  history.kinds[2] = history.kinds[1];
  history.kinds[1] = history.kinds[0];
  history.kinds[0] = kind;
  e.outcome = BearingEntry::DIRECTION;
  e.degrees = degrees + extra;
  return e;
}

// ---- Arc segments

void limit_tangent_arc_values(float radius, float& length, float& sweep) {
  const float two_turns = 4 * 3.1415927f * radius;
  if (length > 0.0001f && length > two_turns) length = two_turns;
  if (length < -0.0001f && length < -two_turns) length = -two_turns;
  if (sweep > 0.0001f) sweep = std::min(sweep, 720.0f);
  if (sweep < -0.0001f) sweep = std::max(sweep, -720.0f);
}

namespace {

// The record of an arc from angle `start` to `end` (radians) on the circle
// (c, r), and its points at `far` (W) and `near` (P).
ArcSegment arc_segment(StringPoint c, float r, float start, float end, float far, float near, std::int32_t direction,
                       float rad_to_deg) {
  ArcSegment out;
  float start_deg = start * rad_to_deg, end_deg = end * rad_to_deg;
  // The record needs its end above its start: 350 to 10 is stored as 350 to 370, and equal angles
  // become a full turn.
  if (start_deg >= end_deg) end_deg += 360;
  out.record = {start_deg, end_deg, c[0], c[1], r};
  gm08(out.end.data(), c.data(), r, far);
  gm08(out.start.data(), c.data(), r, near);
  out.direction = direction;
  return out;
}

}  // namespace

ArcSegment tangent_string_arc(const TangentArcInput& in, float deg_to_rad, float rad_to_deg) {
  const bool by_length = std::fabs(in.length) >= 1e-6f;
  const float value = by_length ? in.length : in.sweep;
  // A negative length or sweep turns the other way: the arc is the one the
  // string runs along, on the other side.
  std::int32_t item = in.item == 7 ? 7 : 8;
  // 15 - item swaps 7 and 8.
  if (value < 0) item = 15 - item;
  const StringPoint p = in.p;
  float t[2];
  if (in.after_arc) {
    t[0] = in.arc_centre[0] - p[0];
    t[1] = in.arc_centre[1] - p[1];
    if (item == 8) t[0] = -t[0], t[1] = -t[1];
    // `t` began as the direction to the old arc's centre. Together with the flips for item 8 above
    // and item 7 below, the new centre falls on the old centre's side when the turn stays the
    // same, and on the opposite side when it changes.
    if (in.last_direction == item) t[0] = -t[0], t[1] = -t[1];
  } else {
    // This is the left-hand normal of the run from Q to P, the side of a counter-clockwise centre;
    // item 7 flips it below.
    t[0] = in.q[1] - p[1];
    t[1] = p[0] - in.q[0];
  }
  gm13(t);
  if (item == 7) t[0] = -t[0], t[1] = -t[1];
  const float r = in.radius;
  const StringPoint c = {p[0] + r * t[0], p[1] + r * t[1]};
  const float g = at2pi(p[1] - c[1], p[0] - c[0]);
  const float w = by_length ? std::fabs(in.length) / r : std::fabs(in.sweep) * deg_to_rad;
  // With Q (0, 0), P (1, 0), radius 1 and sweep 90, the centre is (1, 1), the record runs from 270
  // to 360 and the string goes on at (2, 1).
  if (item == 8) return arc_segment(c, r, g, g + w, g + w, g, 8, rad_to_deg);
  // Records run counter-clockwise, so a clockwise arc is stored from its far end to P, and the
  // string goes on at the record's start angle.
  return arc_segment(c, r, g - w, g, g - w, g, 7, rad_to_deg);
}

ArcOnArc string_arc_on_arc(const PickedArc& picked, StringPoint p, float length, float sweep, float deg_to_rad,
                           float rad_to_deg) {
  ArcOnArc out;
  const float circle[3] = {picked.centre[0], picked.centre[1], picked.radius};
  bool by_length = std::fabs(length) >= 1e-6f;
  if (!by_length && std::fabs(sweep) < 1e-6f) {
    // The whole picked arc, from whichever end is nearer the string.
    sweep = (picked.end - picked.start) * rad_to_deg;
    float ends[4];
    gm08(ends, picked.centre.data(), picked.radius, picked.start);
    gm08(ends + 2, picked.centre.data(), picked.radius, picked.end);
    float q[2] = {p[0], p[1]};
    std::int32_t which = 0;
    gm07a(q, ends, 2, which);
    // Starting at the picked arc's end means running back along it, which a negative sweep
    // expresses.
    if (which == 1) sweep = -sweep;
  }
  float s[2];
  gm01c(circle, p.data(), s);
  out.from = {s[0], s[1]};
  std::int32_t same = 0;
  gm07b(s, p.data(), 2, same);
  if (same == 0) {
    out.needs_line = true;
    // `arc` is still at its defaults here; only `from` is filled in.
    return out;
  }
  const float b = by_length ? length : sweep;
  const float g = at2pi(s[1] - picked.centre[1], s[0] - picked.centre[0]);
  // `w` keeps its sign: length -2 on radius 4 gives -0.5, so g + w lies before g and serves as the
  // record's start in the negative case.
  const float w = by_length ? length / picked.radius : sweep * deg_to_rad;
  const std::int32_t direction = b > 0 ? 8 : 7;
  if (b >= 0)
    out.arc = arc_segment(picked.centre, picked.radius, g, g + w, g + w, g, direction, rad_to_deg);
  else
    out.arc = arc_segment(picked.centre, picked.radius, g + w, g, g + w, g, direction, rad_to_deg);
  return out;
}
