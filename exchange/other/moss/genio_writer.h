// The GENIO file writer: the drawing's points, lines, arcs, splines and
// strings as string records of E14.8 values for MOSS. The file's text is
// made by GenioText, which touches no shared words; write_genio_file walks
// the drawing into it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// The numbered unit the MOSS files are read and written on.
inline constexpr int MOSS_UNIT = 12;

// `value` in the 14 columns of E14.8: eight significant digits and a
// four-character exponent (0.12345678E+01), a negative value without its
// leading zero (-.12345678E+01). Touches no shared words.
std::string genio_value(double value);

using GenioPoint2 = std::array<float, 2>;
using GenioPoint3 = std::array<float, 3>;

// The origin of a record's points: the smallest of 0 and every x, and of 0
// and every y. Touches no shared words.
GenioPoint2 genio_origin(std::span<const GenioPoint2> points);
GenioPoint2 genio_origin(std::span<const GenioPoint3> points);

// The lines of one GENIO file as they are made: the header, string records
// numbered from 0001, each after the layout pair whenever the layout
// changes, and the closing lines. Each line goes to `line`. Touches no
// shared words.
class GenioText {
 public:
  explicit GenioText(std::function<void(std::string_view)> line);
  // "CREATE" and "GENIO", each with three blanks and the model name in 20
  // columns.
  void header(std::string_view model);
  // A point: two records of the point form, its two diagonals of half
  // length `d` (x - d, y - d to x + d, y + d, then x - d, y + d to x + d,
  // y - d), each ended by the point itself.
  void point(const GenioPoint3& p, float d);
  // A line: the line form, origin `origin`, its two ends.
  void line(const GenioPoint2& origin, const GenioPoint3& a, const GenioPoint3& b);
  // A 2-D string of depth `z` with origin `origin`, the points two to a
  // line and ended by the null point (-1, -1).
  void plane_string(float z, const GenioPoint2& origin, std::span<const GenioPoint2> points);
  // A 3-D string with origin `origin`, one point to a line.
  void space_string(const GenioPoint2& origin, std::span<const GenioPoint3> points);
  // "999" and "FINISH".
  void finish();
  // String records written so far.
  std::int32_t records() const { return records_; }

 private:
  enum class Layout { NONE, PLANE, SPACE };
  void layout(Layout l);
  std::string label();
  void plane_data(std::span<const GenioPoint2> points, const GenioPoint2& origin);

  std::function<void(std::string_view)> line_;
  Layout layout_ = Layout::NONE;
  std::int32_t records_ = 0;
};

// The number of points along an arc of `sweep` radians and radius `radius`
// (at least 1e-6 in size): trunc(sweep / sqrt(8 x (tolerance / scale) /
// radius)) + 2, times `target` (1 the screen, 2 a device; 1 when below 1),
// at least 2. A tolerance or scale that is not above 0 takes the default
// chord tolerance (0.001 x `units`) and the scale 1; the count is held to
// 100,000. Touches no shared words.
std::int32_t genio_arc_point_count(float sweep, float tolerance, float scale, float radius, std::int32_t target,
                                   float units);

// nearer_arc_end: which end of the arc (start and end angle in degrees,
// centre x, centre y, radius) is nearer `point` (x, y): 0 the start, also on
// a tie, 1 the end; with `flag` 1 the other answer. Reads CMDSTA.deg_to_rad.
std::int32_t nearer_arc_end(const float (&arc)[5], const float (&point)[2], std::int32_t flag);

// write_genio_reals: `n` reals (none for n below 0) to the MOSS unit, six to
// a line, in fields of three decimals, width 7 + kind for kind 2 to 8 and 8
// otherwise.
void write_genio_reals(std::int32_t kind, std::int32_t n, const float* values);

// `title` on the message line and the blank "Percent Complete" record on
// the question line, as the MOSS readers and the writer begin.
void show_moss_progress(std::string_view title);

// The two header lines of the file, with `model`, to the MOSS unit.
void write_genio_header(std::string_view model);

// write_genio_file: after the two header lines, every point, line, arc,
// planar spline, 2-D string, 3-D spline, 3-D string and line/arc string of
// the drawing, in id order, then the closing lines; closes the MOSS unit.
// The abort key stops the walk (the closing lines are still written).
// Reads CMDSTA.units_scale, CMDSTA.last_plot_scale, CMDSTA.chord_tolerance,
// CMDSTA.output_target, CMDSTA.deg_to_rad, VIEWST.screen_scale. Writes
// CMDSTA.evaluation, CMDSTA.step (1), ICNTL.abort_request,
// ENTHDR; the message and question lines.
void write_genio_file();
