// What the stroke routines of the drafting entities share: the entry gate,
// the output grouping, the arrowhead shapes and how each kind is stroked and
// filled, the basic-dimension frame, and the text of a drafting entity.
//
// The shapes take a unit direction d pointing from the tip back along its
// line, a sign s (+1 or -1; -1 turns the shape to the other side of the tip)
// and the arrow size a (CMDSTA.arrow_size in the routines that read it).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Arrowhead kinds: bits 10-13 of a drafting entity's arrow word, in the order
// of the "Arrow Type" drafting modal list. Kinds 11-15 draw a plain triangle.
enum ArrowheadKind : std::int32_t {
  ARROW_TRIANGLE = 0,
  ARROW_OPEN_TRIANGLE = 1,
  ARROW_FILLED_TRIANGLE = 2,
  ARROW_WEDGE = 3,
  ARROW_ORDINATE_OFFSET = 4,
  ARROW_SLASH = 5,
  ARROW_INTEGRAL = 6,
  ARROW_CIRCLE = 7,
  ARROW_FILLED_CIRCLE = 8,
  ARROW_DATUM = 9,
  ARROW_FILLED_DATUM = 10,
};

using Point2 = std::array<float, 2>;

// ---- Shapes (touch no shared words) ----

// The back corners of an arrowhead `size` long and size/3 wide:
// tip + s (size d +- (size/6) n), n = (-d.y, d.x).
std::array<Point2, 2> arrowhead_corners(const Point2& tip, const Point2& d, float sign, float size);
// The ends of a slash tick through `centre` at 45 degrees to d, 2 sqrt(2)
// size/3 long; size/3 is rounded to single precision first.
std::array<Point2, 2> slash_tick_ends(const Point2& centre, const Point2& d, float sign, float size);
// The datum triangle: the apex tip + s size d and the two base points
// 0.70710679 size to either side of the tip (the sign does not turn them).
std::array<Point2, 3> datum_triangle(const Point2& tip, const Point2& d, float sign, float size);
// The radius of a circle arrowhead: 2/9 of the size, rounded to single
// precision.
float circle_arrow_radius(float size);
// The two arcs of the integral terminator through `p`: per arc the start
// angle, the end angle (raised by 2 pi when below the start), the centre x, y
// and the radius.
struct IntegralArc {
  float start = 0, end = 0, cx = 0, cy = 0, radius = 0;
};
std::array<IntegralArc, 2> integral_terminator_arcs(const Point2& p, const Point2& d, float sign, float size);
// d divided by its length; a zero vector stays zero (never NaN).
Point2 unit_or_zero(const Point2& d);

// ---- The routines of the stroke pipeline ----

// compute_arrowhead_corners, compute_slash_tick_ends, compute_datum_triangle:
// the shapes above with the size CMDSTA.arrow_size. corners/ends: 4 reals,
// points: 6 reals.
void compute_arrowhead_corners(const float tip[2], const float d[2], float sign, float corners[4]);
void compute_slash_tick_ends(const float centre[2], const float d[2], float sign, float ends[4]);
void compute_datum_triangle(const float p[2], const float d[2], float sign, float points[6]);
// draw_integral_terminator: the two arcs through the arc stroke routine (id
// 0, solid) at `depth`. Reads CMDSTA.arrow_size. Writes CMDSTA.stroke_buffer,
// ENTHDR.field_26_31.
void draw_integral_terminator(const float p[2], const float d[2], float sign, float depth);

// The entry gate: true when nothing of a drafting entity is drawn (device
// output to the display-list file or the shading hooks). Reads
// CMDSTA.output_target, SYSMOD.device.
bool drafting_output_closed();

// The frame of one drafting stroke routine: opens the MIF group, restores a
// solid screen line and begins the entity's output; end() restores the solid
// line and closes the group. Reads and writes DSPSCR, ICNTL.single_draw.
class DraftingOutput {
 public:
  DraftingOutput();
  void end();
  ~DraftingOutput();
  DraftingOutput(const DraftingOutput&) = delete;
  DraftingOutput& operator=(const DraftingOutput&) = delete;

 private:
  bool ended_ = false;
};
// Flushes a dashed screen style and returns to solid lines: when
// `always`, whenever one is in effect; otherwise only while
// ICNTL.single_draw is not 1.
void restore_solid_screen_line(bool always);

// One arrow end: the lead points of the line that runs to the arrow (0, 1 or
// 2, the first sent as a move when `lift_first`), the tip T, the direction d
// (from the tip back along the line), the sign and the entity's depth. The
// kind's points are stroked through draw_to_point_listed and filled as the
// kind asks; a zero direction draws the line to the tip and no head. Reads
// CMDSTA.arrow_size (changed for a circle head and put back), ENTHDR,
// CMDSTA.output_target, SYSMOD.device, DSPSTA, ICNTL, VIEWST. Writes
// DSPSTA.pen_down, ICNTL.stroke_position, ICNTL.fill_in_progress,
// CMDSTA.stroke_buffer, CONREAL.real_params words 20-21, DSPSCR.
struct ArrowEnd {
  std::int32_t kind = ARROW_TRIANGLE;
  std::vector<Point2> lead;
  bool lift_first = true;
  Point2 tip{0, 0};
  Point2 d{0, 0};
  float sign = 1.0f;
  float depth = 0.0f;
  bool open_to_tip = false;  // an open triangle's line runs to the tip, not to its base
};
void draw_arrow_end(const ArrowEnd& arrow);

// The points an arrow end strokes, in order, each with whether the pen is
// lifted before it: the lead points, then the kind's points. Circle kinds
// end at the point where the arc takes over (`arc_centre` and `arc_radius`
// set, `arc_filled` for the filled circle). Touches no shared words.
struct ArrowStroke {
  std::vector<Point2> points;
  std::vector<bool> lifted;
  std::vector<Point2> fill;  // the filled triangle, empty when not filled
  bool arc = false;
  bool arc_filled = false;
  Point2 arc_centre{0, 0};
  float arc_radius = 0.0f;
  bool integral = false;  // the integral terminator at the tip
};
ArrowStroke plan_arrow_end(const ArrowEnd& arrow, float size);

// A line from a to b at `depth` through the line stroke routine (id 0), the
// pen lifted before it: a rule or a side of a frame.
void draw_drafting_line(const Point2& a, const Point2& b, float depth);
// A full solid circle about c of `radius` at `depth` through the arc stroke
// routine (id 0), the pen lifted first.
void draw_drafting_circle(const Point2& c, float radius, float depth);
// The basic-dimension frame: the four sides of box (x min, y min, x max,
// y max), bottom, right, top, left.
void draw_basic_frame(const float box[4], float depth);

// One point of the entity's strokes at `depth` (the pen as DSPSTA.pen_down
// leaves it), the pixel copy a screen fill needs taken on the way.
void send_drafting_point(const Point2& p, float depth);
// The triangle `tri` filled as a filled arrowhead is, after its outline.
void fill_drafting_triangle(const std::vector<Point2>& tri, float depth);
// A solid arc about `centre` from angle `start` to `end` (radians) through
// the arc stroke routine (id 0); the pen is lifted afterwards.
void draw_drafting_arc(const Point2& centre, float radius, float start, float end, float depth);

// ---- Text ----

// Where the text of a drafting entity type lies: the integer word of its
// length (the attribute word is the one before), the real words of its
// depth and of its first text-size word; -1 for a type without text.
// Touches no shared words.
struct DraftingTextWords {
  std::int32_t length = -1;
  std::int32_t depth = -1;
  std::int32_t sizes = -1;
};
DraftingTextWords drafting_text_words(std::int32_t type, std::int32_t real_count);
// The characters of the entity's text that its integer words hold: the
// stored count capped to 0 .. the room after the length word. Touches no
// shared words.
std::int32_t drafting_text_count(std::int32_t stored, std::int32_t length_word, std::int32_t int_count);
// The justification of a type's attribute word: bits 9-10 for notes, 14-15
// for types 32, 33 and 35, 8-9 for labels, left otherwise. Touches no shared
// words.
std::int32_t drafting_text_justification(std::int32_t type, std::int32_t attribute);
// An angle word as the text is drawn: 0 for magnitudes of 1e-30 or less and
// for angles below -2 pi. Touches no shared words.
float drafting_text_angle(float stored);

// draw_drafting_text: lays out and strokes the text of the current entity
// `id` (ENTHDR unpacked, data resident) from its stored layout; for a note
// it also begins and flushes the entity's output. Entities whose text words
// lie outside their data are marked not drawn (ENTHDR.flag_22, stored).
// Reads CMDSTA.char_ratios, CMDSTA.fraction_height, SYSMOD.fraction_spacing,
// CMDSTA.text_dim_gap, DSPSTA, SYSMOD.menu_mode, VIEWST. Writes the entity's
// angle word and stored text box when they change (real page marked
// changed); CMDSTA.work_depth, CMDSTA.text_font and the text ratios are put
// back.
void draw_drafting_text(std::int32_t& id);
