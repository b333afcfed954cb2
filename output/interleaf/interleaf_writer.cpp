// The Interleaf document writer: numbers, records cut at 80 columns, the
// head, primitives, groups and the end.
//
//   texts      numbers, escapes, item sizes
//   records    line output, closes of open groups
//   codes      head, move, draw, widths, groups, circles and arcs, end
#include "output/interleaf/interleaf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::size_t RECORD_COLUMNS = 80;
constexpr std::size_t CURVE_LINE_COLUMN = 50;  // a curve record goes on a new line from here
// Multiplied by the radius as well as the angle, so larger arcs get more steps: a half circle of
// radius 1 gets 24.
constexpr double ARC_STEPS_PER_RADIAN = 7.639437055824273;  // 24 / pi

std::string integer(std::int32_t v) { return std::to_string(v); }

}  // namespace

// ---- texts -------------------------------------------------------------------------

std::string interleaf_number(float v, std::int32_t decimals, bool trim) {
  // Infinities and NaN would print as words, which are no numbers in the document, so they become
  // 0.
  if (!std::isfinite(v)) v = 0.0f;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(decimals), static_cast<double>(v));
  std::string s = buf;
  // With trimming "2.500" becomes "2.5" and "3.000" becomes "3". The search for a point protects
  // whole numbers such as "100" from losing their zeros, and the point itself stops the loop.
  if (trim && s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

std::string escape_interleaf_text(std::string_view line, std::size_t most) {
  std::string out;
  for (const char c : line) {
    const bool escaped = c == ' ' || c == '\\' || c == ',' || c == ')' || c == '(' || c == '^' || c == '>';
    // An escaped character counts as two and is taken whole or not at all, so the limit never
    // leaves a lone backslash at the end. The text stops at the first character that does not fit.
    if (out.size() + (escaped ? 2 : 1) > most) break;
    if (escaped) out += '\\';
    out += c;
  }
  return out;
}

std::int32_t interleaf_text_points(float scale, float size) {
  // Rounded to the nearest point at 72 to the inch, then held between 6 and 24: size 0.125 at
  // scale 1 gives 9, and at scale 0.5 the result 5 is raised to 6. The test for a finite value
  // must come before the conversion to an integer.
  const double p = std::trunc(static_cast<double>(scale) * size * 72.0 + 0.5);
  if (!std::isfinite(p)) return 6;
  return static_cast<std::int32_t>(std::clamp(p, 6.0, 24.0));
}

// One writer serves the whole run, so its lines, item numbers and open groups carry over from call
// to call until code 100 starts a new document.
InterleafWriter& interleaf_writer() {
  static InterleafWriter writer;
  return writer;
}

// ---- records -----------------------------------------------------------------------

void InterleafWriter::write_record(std::string_view record) {
  // The body runs at least once, so an empty record still gives the blank line the head needs. A
  // record of 200 characters becomes lines of 80, 80 and 40; the cut can fall anywhere, even
  // inside a number.
  do {
    lines_.emplace_back(record.substr(0, RECORD_COLUMNS));
    record.remove_prefix(std::min(record.size(), RECORD_COLUMNS));
  } while (!record.empty());
}

// Adds one parenthesis for an open polygon and one for an open group, but leaves the group open
// while group_mode_ is set. The flags are cleared with the closes, so a later call does not add
// them again.
void InterleafWriter::append_closes(std::string& record) {
  bool appended = false;
  if (polygon_open_) {
    record += ')';
    appended = true;
  }
  if (!group_mode_ && group_open_) {
    record += ')';
    appended = true;
  }
  if (appended) {
    polygon_open_ = false;
    if (!group_mode_) group_open_ = false;
  }
}

// pending_ is left set; the caller must clear it, or the same record would be written twice.
void InterleafWriter::flush_with_closes() {
  if (!pending_) return;
  append_closes(pending_record_);
  write_record(pending_record_);
}

// Unlike append_closes, this also closes a group while group_mode_ is set, as the end of the
// document requires.
std::string InterleafWriter::closes_of_open_groups() {
  std::string closes;
  if (polygon_open_) closes += ')';
  if (group_open_) closes += ')';
  polygon_open_ = group_open_ = group_mode_ = false;
  return closes;
}

// Adds to work_record_ with up to four decimals, where the line records use three.
void InterleafWriter::format_point(float x, float y) {
  work_record_ += interleaf_number(x, 4, true) + "," + interleaf_number(y, 4, true) + ",";
}

// ---- codes -------------------------------------------------------------------------

void InterleafWriter::stroke(float x, float y, std::int32_t code, const InterleafHead& head) {
  // Width, group and document codes may come between a centre (300) and its arc (399) without
  // being taken for the radius. Any other code in between is read as the radius call, whatever its
  // number.
  const bool attribute = code == 100 || code == 999 || (code >= 10 && code <= 80) || code == 170 || code == 180 ||
                         code == 200 || code == 299;
  if (centre_pending_ && code != 399 && !attribute) {
    // The radius call: x the radius, the sign of y the fill.
    radius_ = x;
    // A y of exactly zero leaves the fill as it was, for example the 7 set by code 170.
    if (y < 0.0f) fill_ = 7;
    if (y > 0.0f) fill_ = 0;
    last_was_text_ = false;
    return;
  }
  const std::string name19 = head.drawing_name.substr(0, 19);
  const std::string sheet = integer(head.sheet);
  const std::string q = "\"";
  switch (code) {
    case 100: {
      const std::string w = interleaf_number(x, 3, true), h = interleaf_number(y, 3, true);
      // Code 100 starts the document, with x and y as the frame's width and height. The last head
      // line opens a group that is closed only by the parenthesis in the ")>" of code 999.
      lines_.clear();
      for (const std::string& line : {std::string("<!OPS, Version = 8.2>"),
                                      std::string("<!Document>"),
                                      "<!CLASS," + q + name19 + ";" + sheet + q + ">",
                                      std::string(),
                                      std::string(" <!Master Frame,"),
                                      " Name = " + q + "At Anchor" + q + ",",
                                      std::string(" Placement = At Anchor,"),
                                      "Width = " + w + " Inches,",
                                      "Height = " + h + " Inches,",
                                      std::string(" Diagram ="),
                                      std::string(" V11,"),
                                      std::string(" (g9,0,0)>"),
                                      std::string(),
                                      std::string(" <!End Declarations>"),
                                      std::string(),
                                      "<" + q + name19 + ";" + sheet + q + ">",
                                      std::string(),
                                      std::string("<Frame,"),
                                      "Name = " + q + head.drawing_name.substr(0, 28) + ", sheet " + sheet + q + ",",
                                      std::string("Placement = At Anchor,"),
                                      "Width = " + w + " Inches,",
                                      "Height = " + h + " Inches,",
                                      std::string("Diagram ="),
                                      std::string("V11,"),
                                      std::string("(g9,1,0")})
        write_record(line);
      // Kept to turn y over in the codes that follow, which therefore need code 100 first.
      page_height_ = y;
      next_id_ = 1;
      stroke_width_ = 0.75f;
      polygon_open_ = group_open_ = pending_ = false;
      work_record_.clear();
      break;
    }
    // A move writes out the held primitive and begins a vector record with its first point.
    // Nothing reaches the document until a draw completes it, so a move followed by another move
    // leaves no trace.
    case 3:
      flush_with_closes();
      work_record_ = "    (v7," + integer(next_id_) + ",0,," + interleaf_number(x, 3, true) + "," +
                     interleaf_number(page_height_ - y, 3, true) + ",";
      pending_ = false;
      break;
    case 2: {
      const std::string px = interleaf_number(x, 3, true), py = interleaf_number(page_height_ - y, 3, true);
      // An earlier segment is written without closes, because the figure goes on with this one.
      if (pending_) write_record(pending_record_);
      work_record_ += px + "," + py + ",7,0," + interleaf_number(stroke_width_, 3, false) + ",0)";
      // The finished segment is held back, since only the next code tells whether closing
      // parentheses belong at its end. On a page 11 high, a move to (1,10) and a draw to (3,10)
      // hold "(v7,1,0,,1,1,3,1,7,0,0.750,0)".
      pending_record_ = work_record_;
      ++next_id_;
      // The next record starts where this segment ended, so a run of draws needs no moves between
      // them.
      work_record_ = "    (v7," + integer(next_id_) + ",0,," + px + "," + py + ",";
      pending_ = true;
      break;
    }
    case 170:
      flush_with_closes();
      fill_ = 7;
      pending_ = false;
      // Two records are opened below, so both flags are set and the polygon's last primitive gets
      // two parentheses.
      polygon_open_ = group_open_ = true;
      write_record("(p8," + integer(next_id_) + ",0,5,7,0");
      write_record("  (g9," + integer(next_id_) + ",0");
      break;
    case 200:
      if (group_mode_) {
        // Already inside an object group: its primitives join it, and the
        // one pending is written rather than dropped.
        if (pending_) write_record(pending_record_);
        pending_ = false;
        break;
      }
      flush_with_closes();
      // group_mode_ keeps the group open through moves, width changes and new centres until code
      // 299 or the end of the document.
      group_mode_ = group_open_ = true;
      pending_ = false;
      write_record("  (g9," + integer(next_id_) + ",0");
      break;
    case 299:
    case 180:
      // Must come before the closes are added, because append_closes leaves the group open while
      // this is set. Code 180 does not clear it, so a polygon can end inside an object group that
      // goes on.
      if (code == 299) group_mode_ = false;
      if (!pending_) {
        // An empty group still closes what it opened.
        std::string closes;
        append_closes(closes);
        if (!closes.empty()) write_record(closes);
        polygon_open_ = false;
        if (!group_mode_) group_open_ = false;
        fill_ = 0;
      } else {
        append_closes(pending_record_);
        // The record now carries its closes but is still held; the next move, width change, centre
        // or end writes it out, with the flags already cleared.
        pending_ = true;
      }
      break;
    case 300:
      // The arc will overwrite pending_record_, so the primitive held there has to be written
      // first.
      flush_with_closes();
      centre_x_ = x;
      centre_y_ = page_height_ - y;
      pending_ = false;
      centre_pending_ = true;
      break;
    // Here x and y are the start and end angles in degrees.
    case 399: arc(x, y); break;
    case 999: {
      std::string closes;
      if (pending_) {
        // Dropped first so that append_closes also closes an object group that is still open.
        group_mode_ = false;
        append_closes(pending_record_);
        // The parenthesis closes the group opened by the head and the angle bracket ends the
        // frame.
        pending_record_ += ")>";
        write_record(pending_record_);
        pending_ = false;
        closes_of_open_groups();
      } else {
        closes = closes_of_open_groups() + ")>";
        if (last_was_text_ && !lines_.empty()) {
          // Text items go straight into lines_, so the ending is joined to the last of them after
          // its trailing blanks are removed, unless ")>" is already there.
          std::string& last = lines_.back();
          last.erase(last.find_last_not_of(' ') + 1);
          if (last.size() < 2 || last.compare(last.size() - 2, 2, ")>") != 0) last += closes;
        } else {
          write_record(closes);
        }
      }
      break;
    }
    default:
      if (code >= 10 && code <= 80) {
        if (pending_) {
          // Inside an object group the primitive is written without
          // closing the group.
          if (group_mode_)
            write_record(pending_record_);
          else
            flush_with_closes();
          // Only the held record is done with; work_record_ keeps its start point, so drawing goes
          // on from the same place in the new width.
          pending_ = false;
        }
        // Code 10 gives 0.75, the width a document starts with, and code 30 gives 2.25.
        stroke_width_ = static_cast<float>(code) * 0.75f * 0.1f;
      }
      break;
  }
  last_was_text_ = false;
}

void InterleafWriter::arc(float degrees_from, float degrees_to) {
  const float pi = 3.1415927f;
  const float a1 = degrees_from * pi / 180.0f, a2 = degrees_to * pi / 180.0f;
  const float d = std::fabs(a2 - a1);
  const float cx = centre_x_, cy = centre_y_, r = radius_;
  const std::string width = interleaf_number(stroke_width_, 3, false);
  // A sweep within 0.01 radian of a full turn becomes a circle record, given by three corners of
  // the square around it: centre (4,5) and radius 1 give (3,6), (5,6) and (3,4). Equal angles are
  // no full turn and take the other branch.
  if (std::fabs(2.0f * pi - d) < 0.01f) {
    work_record_ = "    (e9," + integer(next_id_) + ",0,,";
    format_point(cx - r, cy + r);
    format_point(cx + r, cy + r);
    format_point(cx - r, cy - r);
    work_record_ += integer(fill_) + (fill_ != 0 ? ",0,5,7,0," : ",127,5,7,0,") + width + ",0)";
    // The fill holds for one circle only; the next starts unfilled.
    fill_ = 0;
  } else {
    const double steps = std::trunc(static_cast<double>(r) * d * ARC_STEPS_PER_RADIAN + 0.1);
    // A damaged radius or range must not ask for millions of points.
    const float k = static_cast<float>(std::clamp(std::isfinite(steps) ? steps : 0.0, 0.0, 4096.0));
    // At least two steps are taken even for a radius of 0, so the division below is never by zero.
    const float m = std::max(k, d / 44.0f + 2.0f);
    // Three more points than steps: the start point itself, and one repeat each of the start and
    // the end. A half circle of radius 1 has 24 steps and 27 points.
    const auto n = static_cast<std::int32_t>(m + 3.0f);
    // The step keeps its sign, so an arc whose end angle is the smaller runs the other way.
    const float step = (a2 - a1) / m;
    const std::string w = interleaf_number(1.25f * stroke_width_, 3, false);
    work_record_ = "    (S14," + integer(next_id_) + ",0,,";
    // The start point is given in page coordinates and the points in the loop as offsets from it.
    // The sines are negated because page y runs down.
    format_point(cx + r * std::cos(a1), cy - r * std::sin(a1));
    work_record_ += "5,0,127," + integer(n) + ",";
    for (std::int32_t j = 0; j < n; ++j) {
      // The line is broken here between two points, since the cut in write_record could split a
      // number.
      if (j > 0 && work_record_.size() + 1 >= CURVE_LINE_COLUMN) {
        write_record(work_record_);
        work_record_ = "      ";
      }
      float px = 0.0f, py = 0.0f;
      if (j >= 2) {
        // Points 0 and 1 stay at offset zero. With 27 points, j from 2 to 25 gives steps 1 to 24,
        // and j = 26 is held at 24, which repeats the end point.
        const std::int32_t i = std::min(j - 1, n - 3);
        const float a = a1 + static_cast<float>(i) * step;
        px = (std::cos(a) - std::cos(a1)) * r;
        py = -(std::sin(a) - std::sin(a1)) * r;
      }
      format_point(px, py);
      work_record_ += "7,0," + w + "," + (j == n - 1 ? "0,O)" : "0,");
    }
  }
  ++next_id_;
  // From here codes are no longer read as a radius. The arc is held back like a segment, so closes
  // can still be added to it; work_record_ still holds its text, so a draw needs a move first.
  centre_pending_ = false;
  pending_ = true;
  pending_record_ = work_record_;
}

// Takes a position already in page coordinates, with y running down. A held primitive is not
// written out here, so the caller must have sent a width code before.
void InterleafWriter::text_item(float x, float y, std::int32_t justification, float degrees, std::int32_t points,
                                std::string_view line) {
  std::string item = "    (t14," + integer(next_id_) + ",0,," + interleaf_number(x, 3, false) + "," +
                     interleaf_number(y, 3, false) + "," + integer(justification) + ",7,0," +
                     interleaf_number(degrees, 1, false) + ",,wst:dutch" + integer(points) + "," +
                     escape_interleaf_text(line) + ")";
  ++next_id_;
  // Added without write_record, so a long item stays on one line and is not cut at 80 columns.
  lines_.push_back(std::move(item));
}
