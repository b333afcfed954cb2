// Crosshatch boundaries.
//
// Sections: pieces and their ends; chaining; point lists; point writing;
// links 7 and 8.
#include "engine/geom/hatch_boundary.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/display/drafting_strokes.h"
#include "engine/exec/block_ibcom.h"
#include "engine/geom/band_flattening.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/curve_intersections.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/segment_intersections.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/word_streams.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_outlines.h"

namespace {

constexpr float OUTSIDE_RANGE = 0.01f;  // how far a joint may lie beyond a piece's range
constexpr float FULL_TURN = 6.2831855f;
constexpr std::int32_t BUFFER_WORDS = 128;  // 64 points
constexpr std::int32_t COMPOSITE_STEPS = 64;  // steps over a composite curve

// A boundary piece with its ends in the current view and the parameters of
// those ends.
struct Piece {
  std::int32_t id = 0;
  std::int32_t type = 0;
  float ends[6] = {};  // start x, y, z, end x, y, z
  // A 2-D string keeps these defaults, so 0 stands for its first point and 1 for its last.
  float param[2] = {0, 1};  // parameter at the start and at the end
  const float* end_point(std::int32_t e) const { return ends + 3 * e; }
};

// Makes the piece resident with eu04, so ENTHDR describes this piece afterwards. The parameter
// range comes from the first two reals, and gm05c fills in the six end coordinates.
Piece read_piece(std::int32_t id) {
  Piece p;
  p.id = id;
  eu04(id);
  p.type = ENTHDR.entity_type;
  // The leading reals of a 2-D string are not taken as a range. An entity with fewer than two
  // reals also keeps 0 and 1, which avoids reading past its data.
  if (p.type != TYPE_2D_STRING && ENTHDR.real_count >= 2) {
    const std::vector<float> reals = resident_real_data();
    p.param[0] = reals[0];
    p.param[1] = reals[1];
  }
  gm05c(id, p.ends);
  return p;
}

// Compares the squared distance with CMDSTA.point_tolerance, so the tolerance is itself a squared
// length: a value of 0.0001 accepts gaps up to 0.01. Depth is ignored, so ends that coincide in
// the view meet even when their z differs.
bool ends_meet(const float* a, const float* b) {
  const float dx = a[0] - b[0], dy = a[1] - b[1];
  return dx * dx + dy * dy <= CMDSTA.point_tolerance;
}

// The parameters at the intersection of two pieces that is nearest to a
// reference point, tried again from other starting points while piece a's
// parameter lies beyond its range.
void joint_by_intersection(const Piece& a, const Piece& b, const Piece* third, float& ta, float& tb) {
  const float segs[8] = {a.ends[0], a.ends[1], a.ends[3], a.ends[4], b.ends[0], b.ends[1], b.ends[3], b.ends[4]};
  float crossing[2];
  std::int32_t code = 0;
  float t1 = 0, t2 = 0;
  gm02l(segs, crossing, code, t1, t2);
  // For two lines the chords are the pieces themselves, so the chord parameters are final and no
  // search is needed. Code 0 gives 0 for both parameters.
  if (a.type == TYPE_LINE && b.type == TYPE_LINE) {
    ta = code == 0 ? 0 : t1;
    tb = code == 0 ? 0 : t2;
    return;
  }
  // The first starting point is the mean of the four ends. A third piece draws it halfway towards
  // the middle of that piece's ends: with a mean x of 0 and third ends at x 4 and 8, the reference
  // x becomes (0 + 6) / 2 = 3.
  float ref[2] = {(a.ends[0] + a.ends[3] + b.ends[0] + b.ends[3]) / 4,
                  (a.ends[1] + a.ends[4] + b.ends[1] + b.ends[4]) / 4};
  if (third != nullptr) {
    ref[0] = (ref[0] + (third->ends[0] + third->ends[3]) / 2) / 2;
    ref[1] = (ref[1] + (third->ends[1] + third->ends[4]) / 2) / 2;
  }
  // The list holds pointers to ref, crossing and the ends of a, all of which outlive the loop. Its
  // order is the order of trial.
  std::vector<const float*> starts = {ref};
  if (code != 0) starts.push_back(crossing);
  starts.push_back(a.end_point(1));
  starts.push_back(a.end_point(0));
  const float lo = std::min(a.param[0], a.param[1]) - OUTSIDE_RANGE;
  const float hi = std::max(a.param[0], a.param[1]) + OUTSIDE_RANGE;
  const std::int32_t ids[2] = {a.id, b.id};
  // Each trial overwrites ta and tb, and only ta is tested against the range. When no trial
  // passes, the values of the last one, started from a's start point, remain.
  for (const float* start : starts) {
    float x[2];
    gm02b(ids, start, x);
    std::int32_t flag = 0;
    const std::int32_t ra[2] = {-1, a.id}, rb[2] = {-1, b.id};
    evcxt(ra, x, ta, flag);
    evcxt(rb, x, tb, flag);
    if (ta >= lo && ta <= hi) return;
  }
}

// Which end of a piece joined at an intersection runs on: the end farther
// (in parameter) from the joint.
std::int32_t free_end_after_crossing(const Piece& p, float joint) {
  // For a range of 0 to 1 and a joint at 0.3 the distances are 0.7 and 0.3, so end 1 runs on. A
  // tie also gives end 1.
  return std::fabs(p.param[1] - joint) >= std::fabs(p.param[0] - joint) ? 1 : 0;
}

}  // namespace

// ---- Chaining -------------------------------------------------------------------------

void join_hatch_boundary_chain(std::int32_t, float* intervals) {
  // A reference into the pick list, so clamping it and the later count = kept both change the
  // shared list itself.
  std::int32_t& count = CONWRK.pick_list[0];
  count = std::clamp(count, 0, HATCH_MAX_PIECES);
  std::int32_t* ids = CONWRK.pick_list + 1;
  // Text boundaries go to the point writer; the list stays as it is.
  for (std::int32_t k = 0; k < count; ++k) {
    // A dead id is passed over before its header is read. The return on a note comes before any id
    // is moved and before intervals is written.
    if (!is_live_entity(ids[k])) continue;
    eu02(ids[k]);
    if (ENTHDR.entity_type == TYPE_NOTE) return;
  }
  std::vector<Piece> pieces;
  std::int32_t kept = 0;
  for (std::int32_t k = 0; k < count; ++k) {
    if (!is_live_entity(ids[k])) continue;  // nothing to chain
    const Piece p = read_piece(ids[k]);
    if (p.type == TYPE_LINE) {
      float length = 0;
      gm07(p.end_point(0), p.end_point(1), length);
      if (length == 0) continue;
    }
    // Ids are closed up in place. kept never exceeds k, so no id is overwritten before it has been
    // read, and pieces[n] always matches ids[n].
    ids[kept++] = ids[k];
    pieces.push_back(p);
  }
  count = kept;
  if (count == 0) return;

  // The list as a ring: the first piece again after the last.
  const std::int32_t saved = ids[count];
  ids[count] = ids[0];
  // One pair more than there are pieces: pair number count belongs to the first piece seen as the
  // successor of the last. It receives the closing joint and is not copied to the caller.
  std::vector<float> iv(2 * (count + 1));
  for (std::int32_t k = 0; k <= count; ++k) {
    iv[2 * k] = pieces[k % count].param[0];
    iv[2 * k + 1] = pieces[k % count].param[1];
  }
  // With 4 pieces, mode 1 gives 4 joints and closes the ring, mode 2 gives 3 and leaves it open,
  // and mode 5 or more gives none. A single piece has nothing to join.
  const std::int32_t joints = count == 1 ? 0 : std::clamp(count - CMDSTA.chain_mode + 1, 0, count);
  // free_end[i] is the end of piece i left over after its start was matched to the piece before.
  // crossed[i] says that the start was found by intersection instead, in which case free_end[i] is
  // not used.
  std::vector<std::int32_t> free_end(count + 1, 1);
  std::vector<bool> crossed(count + 1, false);
  for (std::int32_t i = 0; i < joints; ++i) {
    const std::int32_t j = i + 1;
    const Piece& a = pieces[i];
    const Piece& b = pieces[j % count];
    std::vector<std::int32_t> candidates;
    // The first piece has no predecessor to fix its direction, so both ends are tried, its stored
    // end first.
    if (i == 0) {
      candidates = {1, 0};
    } else if (!crossed[i]) {
      candidates = {free_end[i]};
    } else {
      // iv[2 * i] already holds the crossing that the previous joint put there. The end farther
      // from it is tried first, and the nearer one only if that fails.
      const std::int32_t f = free_end_after_crossing(a, iv[2 * i]);
      candidates = {f, 1 - f};
    }
    bool joined = false;
    for (const std::int32_t ea : candidates) {
      for (const std::int32_t eb : {0, 1}) {
        if (!ends_meet(a.end_point(ea), b.end_point(eb))) continue;
        // The matched ends become a's finish and b's start, and b provisionally runs to its other
        // end until the next joint replaces that value. If end 0 of a first piece with range 0 to
        // 1 meets end 1 of a second with range 2 to 5, the intervals become 1 to 0 and 5 to 2: a
        // reversed piece simply has its larger parameter first.
        iv[2 * i + 1] = a.param[ea];
        iv[2 * j] = b.param[eb];
        iv[2 * j + 1] = b.param[1 - eb];
        if (i == 0) iv[0] = a.param[1 - ea];
        free_end[j] = 1 - eb;
        joined = true;
        break;
      }
      if (joined) break;
    }
    if (joined) continue;
    // The piece after b steers the search towards the side where the chain goes on, which matters
    // when a and b cross more than once. With two pieces there is no such piece.
    const Piece* third = count >= 3 ? &pieces[(i + 2) % count] : nullptr;
    joint_by_intersection(a, b, third, iv[2 * i + 1], iv[2 * j]);
    crossed[j] = true;
  }
  // In a closed ring the last joint found where the first piece really starts, and that value sits
  // in the extra pair. It replaces the start assumed at the first joint.
  if (CMDSTA.chain_mode < 2 && joints > 0) iv[0] = iv[2 * count];
  std::copy(iv.begin(), iv.begin() + 2 * count, intervals);
  ids[count] = saved;
}

// ---- Point lists ----------------------------------------------------------------------

void thin_point_list(float* points, std::int32_t& count, float distance) {
  if (count < 5) return;
  const std::int32_t n = count / 2;
  std::int32_t kept = 1;
  for (std::int32_t k = 1; k < n; ++k) {
    const float* last = points + 2 * (kept - 1);
    const float* p = points + 2 * k;
    float d = 0;
    gm07(last, p, d);
    // The test is against the last kept point, not the neighbour, so short steps add up. With
    // distance 1 and x values 0, 0.6, 1.2 and 1.5, the points 0 and 1.2 stay. The final point gets
    // no special treatment.
    if (d <= distance) continue;
    points[2 * kept] = p[0];
    points[2 * kept + 1] = p[1];
    ++kept;
  }
  count = 2 * kept;
}

void drop_collinear_points(float* points, std::int32_t& count, std::int32_t start, float tolerance) {
  const std::int32_t n = count / 2;
  if (start < 0 || n - start < 3) return;
  // anchor: the last point kept; each middle point is tested against the
  // anchor and the point after it.
  std::int32_t kept = start + 1;
  // Writing in place is sound because kept never passes k, so points k and k + 1 are still the
  // original ones when they are read.
  for (std::int32_t k = start + 1; k + 1 < n; ++k) {
    const float* a = points + 2 * (kept - 1);
    const float* m = points + 2 * k;
    const float* b = points + 2 * (k + 1);
    const float dx = b[0] - a[0], dy = b[1] - a[1];
    // Neighbours this close give no usable line direction, so the middle point is dropped without
    // a projection.
    bool drop = dx * dx + dy * dy <= tolerance;
    if (!drop) {
      const float seg[4] = {a[0], a[1], b[0], b[1]};
      float foot[2];
      gm01a(seg, m, foot);
      const float fx = m[0] - foot[0], fy = m[1] - foot[1];
      // Both sides are squared lengths: a point 0.1 off the line gives 0.01 and is dropped under a
      // tolerance of 0.04.
      drop = fx * fx + fy * fy <= tolerance;
    }
    if (drop) continue;
    points[2 * kept] = m[0];
    points[2 * kept + 1] = m[1];
    ++kept;
  }
  // The loop stops short of the last point, so it is carried over here without a test.
  points[2 * kept] = points[2 * (n - 1)];
  points[2 * kept + 1] = points[2 * (n - 1) + 1];
  count = 2 * (kept + 1);
}

// ---- Point writing ---------------------------------------------------------------------

namespace {

// The points of the boundary on their way to the stream: a buffer of 64
// points, thinned when full and written when still full, never more than
// `limit` words in all.
class BoundaryWriter {
 public:
  BoundaryWriter(std::int32_t* stream_buffer, std::int32_t limit) : stream_(stream_buffer), limit_(limit) {}

  // On return the buffer always has room for another point: either thinning removed at least one,
  // or write emptied it. After the limit has stopped the writer, further points are ignored.
  void add(float x, float y) {
    if (stopped_) return;
    buffer_[count_] = x;
    buffer_[count_ + 1] = y;
    count_ += 2;
    if (count_ < BUFFER_WORDS) return;
    thin_point_list(buffer_, count_, CMDSTA.chord_tolerance);
    if (count_ >= BUFFER_WORDS) write();
  }

  // Sends what is still held and then makes the closing stream call, which is also made when the
  // limit has stopped the writer. written() is final only after this.
  void finish() {
    if (!stopped_) {
      thin_point_list(buffer_, count_, CMDSTA.chord_tolerance);
      write();
    }
    std::int32_t total = 0;
    write_block_stream(2, total, stream_, nullptr);
  }

  std::int32_t written() const { return written_; }

  // Sends the points held so far, so that words written to the stream
  // directly follow them.
  void flush_points() {
    if (stopped_) return;
    thin_point_list(buffer_, count_, CMDSTA.chord_tolerance);
    write();
  }
  // Words the caller wrote to the stream itself; false once the limit is reached.
  bool room() const { return !stopped_ && written_ < limit_; }
  // Adds without testing the limit, so written_ can pass limit_. The next write then gets a
  // negative n, sends nothing and stops the writer.
  void add_written(std::int32_t n) { written_ += n; }
  std::int32_t* stream() const { return stream_; }

 private:
  void write() {
    // With a limit of 100, 96 words written and 10 held, 4 words go out and the writer stops for
    // good. The buffer is emptied in either case, so the next thinning starts from a new first
    // point.
    std::int32_t n = std::min(count_, limit_ - written_);
    if (n < count_) stopped_ = true;
    if (n > 0) {
      write_block_stream(1, n, stream_, buffer_);
      written_ += n;
    }
    count_ = 0;
  }

  std::int32_t* stream_;
  std::int32_t limit_;
  float buffer_[BUFFER_WORDS] = {};
  std::int32_t count_ = 0;
  std::int32_t written_ = 0;
  bool stopped_ = false;
};

// A note in a proportional font with contour data (fonts 7 to 12): its
// characters' contours, each a chain of its own (IBCOM words 1 on).
void write_note_outlines(BoundaryWriter& out) {
  // Works on the resident entity, so the caller must have loaded the note with eu04 just before.
  const DraftingTextWords words = drafting_text_words(TYPE_NOTE, ENTHDR.real_count);
  const std::vector<std::int32_t> ints = resident_int_data();
  const std::vector<float> reals = resident_real_data();
  // The attribute word is read at length - 1, the character count word at length and the text from
  // length + 1, so length must lie inside the integer data. Reals up to index 4 are used below.
  if (words.length < 1 || words.length >= static_cast<std::int32_t>(ints.size()) || reals.size() < 5) return;
  const std::int32_t attribute = ints[static_cast<std::size_t>(words.length - 1)];
  const std::int32_t font = font_number_of_word(attribute);
  if (font < 7 || font > 12 || !out.room()) return;
  const std::int32_t count = drafting_text_count(ints[static_cast<std::size_t>(words.length)], words.length,
                                                 static_cast<std::int32_t>(ints.size()));
  std::string text(static_cast<std::size_t>(std::max(count, 0)), ' ');
  for (std::int32_t k = 0; k < count; ++k) {
    // Four characters share a word, lowest byte first: character 5 is in the second text word,
    // shifted down by 8 bits.
    const auto w = static_cast<std::uint32_t>(ints[static_cast<std::size_t>(words.length + 1 + k / 4)]);
    text[static_cast<std::size_t>(k)] = static_cast<char>((w >> (8 * (k % 4))) & 0xFF);
  }
  // hatch_text_outlines is given the stream itself, so points of earlier pieces still in the
  // buffer must go out first or they would follow the text.
  out.flush_points();
  const float origin[2] = {reals[0], reals[1]};
  hatch_text_outlines(origin, reals[2], count, text.data(), 1, reals[4], font,
                      drafting_text_justification(TYPE_NOTE, attribute), out.stream());
  const std::int32_t contours = std::clamp(IBCOM.words[0], 0, 1000);
  for (std::int32_t c = 0; c < contours; ++c) out.add_written(IBCOM.words[1 + c]);
}

// Types whose coordinates are in the model view. Points of the others are in the view named by
// their own header.
bool in_model_space(std::int32_t type) { return type == TYPE_LINE || type == TYPE_3D_STRING || type == TYPE_3D_SPLINE; }

// Writes the whole string. The interval gives only the direction: t0 greater than t1 sends the
// points from last to first.
void write_2d_string(std::int32_t id, float t0, float t1, BoundaryWriter& out) {
  eu04(id);
  const std::int32_t view = ENTHDR.view;
  const std::vector<std::int32_t> ints = resident_int_data();
  const std::vector<float> reals = resident_real_data();
  if (ints.empty() || reals.size() < 3) return;
  // The stored count is held to the pairs really present after the three leading reals: 9 reals
  // allow at most 3 points.
  const std::int32_t n = std::clamp<std::int32_t>(ints[0], 0, (static_cast<std::int32_t>(reals.size()) - 3) / 2);
  std::vector<float> pts(3 * static_cast<std::size_t>(n));
  for (std::int32_t k = 0; k < n; ++k) {
    const std::int32_t from = t0 <= t1 ? k : n - 1 - k;
    pts[3 * k] = reals[3 + 2 * from];
    pts[3 * k + 1] = reals[4 + 2 * from];
    pts[3 * k + 2] = reals[2];
  }
  move_points_between_views(view, VIEWST.current_view, pts.data(), n);
  for (std::int32_t k = 0; k < n; ++k) out.add(pts[3 * k], pts[3 * k + 1]);
}

void write_flattened(std::int32_t id, float t0, float t1, BoundaryWriter& out) {
  BandRequest request;
  request.start = t0;
  request.end = t1;
  request.tol_a = CMDSTA.chord_tolerance;
  request.tol_b = CMDSTA.chord_tolerance;
  float points[BUFFER_WORDS];
  std::int32_t count = 0;
  do {
    flatten_curve_in_band(id, request, BUFFER_WORDS, points, count);
    // A negative count means that more points are to come and holds the word count as its
    // complement, so -129 stands for 128 words and -1 for none. The same request object goes into
    // each round.
    const std::int32_t n = count < 0 ? ~count : count;
    for (std::int32_t k = 0; k + 1 < n; k += 2) out.add(points[k], points[k + 1]);
  } while (count < 0);
}

void write_stepped(std::int32_t id, std::int32_t type, float t0, float t1, BoundaryWriter& out) {
  std::int32_t view = 0, steps = 0, spans = 0;
  float r0 = 0, r1 = 0;
  curve_step_plan(0, id, CMDSTA.chord_tolerance, view, r0, r1, steps, spans);
  // Loads the header again so that ENTHDR.view belongs to this piece whatever the step planning
  // left there. The view is then kept in from_view, before the evaluations start.
  eu02(id);
  const std::int32_t from_view = in_model_space(type) ? VIEWST.model_view : ENTHDR.view;
  if (steps < 1) steps = COMPOSITE_STEPS;
  std::vector<float> xy;
  // Both ends are included, giving steps + 1 points. From t0 = 2 to t1 = 0 in 4 steps the
  // parameters are 2, 1.5, 1, 0.5 and 0, so a reversed interval needs no special case.
  for (std::int32_t k = 0; k <= steps; ++k) {
    float p[3];
    evcur(-1, id, t0 + static_cast<float>(k) * (t1 - t0) / static_cast<float>(steps), p);
    move_points_between_views(from_view, VIEWST.current_view, p, 1);
    xy.push_back(p[0]);
    xy.push_back(p[1]);
  }
  std::int32_t words = static_cast<std::int32_t>(xy.size());
  // Even steps put many points on each straight stretch of a 3-D string. They are removed here,
  // while the list is whole, before the buffer divides it.
  if (type == TYPE_3D_STRING) drop_collinear_points(xy.data(), words, 0, CMDSTA.point_tolerance);
  for (std::int32_t k = 0; k + 1 < words; k += 2) out.add(xy[k], xy[k + 1]);
}

}  // namespace

void hatch_boundary_to_points(std::int32_t* stream_buffer, const float* intervals, std::int32_t limit) {
  std::int32_t block = CMDSTA.hatch_stream_block;
  stream_buffer[0] = CMDSTA.block_words;
  write_block_stream(0, block, stream_buffer, nullptr);
  BoundaryWriter out(stream_buffer, std::max(limit, 0));
  const std::int32_t count = std::clamp(CONWRK.pick_list[0], 0, HATCH_MAX_PIECES);
  for (std::int32_t k = 0; k < count; ++k) {
    const std::int32_t id = CONWRK.pick_list[1 + k];
    if (!is_live_entity(id)) continue;
    // Loaded anew for each piece because the writing routines change the resident entity, and
    // write_note_outlines relies on it.
    eu04(id);
    const std::int32_t type = ENTHDR.entity_type;
    float t0 = intervals[2 * k], t1 = intervals[2 * k + 1];
    // Equal parameters mean an empty piece, except on arcs and conics, where they mean a full
    // turn: 1 becomes 1 to 7.2831855.
    if (t0 == t1) {
      if (type != TYPE_ARC && type != TYPE_CONIC) continue;
      t1 = t0 + FULL_TURN;
    }
    switch (type) {
      case TYPE_2D_STRING: write_2d_string(id, t0, t1, out); break;
      case TYPE_ARC:
      case TYPE_CONIC:
      case TYPE_PLANAR_SPLINE:
      case TYPE_3D_SPLINE: write_flattened(id, t0, t1, out); break;
      case TYPE_NOTE: write_note_outlines(out); break;
      case TYPE_POINT: break;  // no outline here
      default:
        if (type > TYPE_3D_STRING) break;
        write_stepped(id, type, t0, t1, out);
        break;
    }
  }
  out.finish();
  // The results are stored last because evaluating curves overwrites CMDSTA.evaluation, and
  // because finish may still add words.
  CMDSTA.evaluation[EVAL_PARAM] = static_cast<float>(out.written());
  CMDSTA.evaluation[EVAL_POINT] = static_cast<float>(CMDSTA.hatch_stream_block);
}

// ---- Links 7 and 8 ----------------------------------------------------------------------

namespace {

// The boundary's intervals between link 7 and link 8.
float boundary_intervals[2 * (HATCH_MAX_PIECES + 1)];

}  // namespace

// Must run before run_hatch_boundary_points. The intervals are matched to pieces by position
// alone, so the pick list must not be reordered between the two.
void run_hatch_boundary_chain() { join_hatch_boundary_chain(0, boundary_intervals); }

void run_hatch_boundary_points() {
  std::vector<std::int32_t> buffer(static_cast<std::size_t>(std::max(CMDSTA.block_words, 128)));
  // The area is counted in blocks: 10 blocks of 128 words allow 1280 words. A result of zero or
  // less becomes a limit of 0, and no points are written.
  const std::int32_t area_words =
      (CMDSTA.work_area_start[1] - CMDSTA.work_area_start[0]) * std::max(CMDSTA.block_words, 0);
  hatch_boundary_to_points(buffer.data(), boundary_intervals, area_words > 0 ? area_words : 0);
}
