// The data layouts of the geometric entity types.
//
// An entity is a header plus up to 511 integer and 1,023 single-precision
// real data words, numbered from 0. The entity type selects what the words
// hold. Points, lines, 3-D splines and 3-D strings are in model
// coordinates; arcs, conics, planar splines, 2-D strings, line/arc strings
// and centre marks in the coordinates of their own view, with one depth
// word. Curves keep their parameter range in real words 0 and 1.
//
// The readers below work on the current entity, after eu04 has made its
// data resident. Counts stored in the data are held to what the entity's
// data runs really hold, so that a damaged entity never reads beyond its
// own words.
#pragma once

#include <cstdint>

// The entity types, by the number in ENTHDR.entity_type. Numbers not listed
// here have no name of their own; ranges of them are written as numbers.
enum EntityType : std::int32_t {
  TYPE_POINT = 1,
  TYPE_LINE = 2,
  TYPE_ARC = 3,
  TYPE_CONIC = 4,
  TYPE_PLANAR_SPLINE = 5,
  TYPE_COMPOSITE = 6,
  TYPE_NO_GEOMETRY = 7,
  TYPE_2D_STRING = 8,
  TYPE_3D_SPLINE = 9,
  TYPE_3D_STRING = 10,
  TYPE_LINE_ARC_STRING = 11,
  TYPE_RECT_ARRAY = 12,
  TYPE_CIRC_ARRAY = 13,
  TYPE_POINT_RECORD = 14,  // points of a 3-D string or a surface path
  TYPE_GROUP = 15,
  TYPE_PROPERTY = 16,
  TYPE_ATTRIBUTE = 17,  // the drawing's bookkeeping: level names, text lists
  // Surfaces (18-29)
  TYPE_PLANE = 18,
  TYPE_REVOLUTION_SURFACE = 19,
  TYPE_TABULATED_CYLINDER = 20,
  TYPE_RULED_SURFACE = 21,
  TYPE_FREE_FORM_SURFACE = 22,
  TYPE_FILLET_SURFACE = 23,
  TYPE_SPHERE = 24,
  TYPE_CYLINDER = 25,
  TYPE_TORUS = 26,
  TYPE_CONE = 27,
  TYPE_SURFACE_28 = 28,
  TYPE_COMPOSITE_SURFACE = 29,
  // Drafting (32-43)
  TYPE_LINEAR_DIMENSION = 32,
  TYPE_RADIUS_DIMENSION = 33,
  TYPE_LABEL = 34,  // labels and balloons
  TYPE_DIAMETER_DIMENSION = 35,
  TYPE_ANGULAR_DIMENSION = 36,
  TYPE_NOTE = 37,
  TYPE_CENTRE_MARK = 38,  // centre marks and centre lines
  TYPE_CROSSHATCH = 39,
  TYPE_ORDINATE_DIMENSION = 40,
  TYPE_IGES_DRAFTING = 41,  // point dimension or general symbol read from IGES
  TYPE_BALLOON = 41,  // another name of type 41: balloons made by the drafting command
  TYPE_RUNNING_DIMENSION = 42,
  TYPE_TOLERANCE_FRAME = 43,
  // Machining
  TYPE_DRILL_PATH = 45,
  TYPE_TOOL_PATH = 46,
  TYPE_TOOL = 49,
  TYPE_DAMAGED = 51,  // marked damaged by a retrieve, reload or conversion
};
// The highest entity type number the type tables (display passes, the link
// after a new entity) have a row for.
constexpr std::int32_t LAST_ENTITY_TYPE = 69;

// Real words common to the curves.
constexpr std::int32_t RANGE_START = 0;
constexpr std::int32_t RANGE_END = 1;

// Type 1: x, y, z from real word 0.
constexpr std::int32_t POINT_XYZ = 0;

// Type 2: start and end x, y, z.
constexpr std::int32_t LINE_START = 2;
constexpr std::int32_t LINE_END = 5;

// Type 3: angles in words 0-1, centre x, y, depth, radius. Subtype 10 is a
// circle standing upright out of its view plane: the in-plane axis it is
// turned about is (word 7, -word 6), and word 9 a phase added to the angle.
constexpr std::int32_t ARC_CENTRE = 2;
constexpr std::int32_t ARC_DEPTH = 4;
constexpr std::int32_t ARC_RADIUS = 5;
constexpr std::int32_t ARC_AXIS = 6;
constexpr std::int32_t ARC_PHASE = 9;
constexpr std::int32_t ARC_UPRIGHT = 10;

// Type 4: integer word 0 the kind; real words: depth, start and end points,
// centre (a parabola's vertex), sizes a and b, sine and cosine of the turn.
constexpr std::int32_t CONIC_ELLIPSE = 2;
constexpr std::int32_t CONIC_PARABOLA = 3;
constexpr std::int32_t CONIC_HYPERBOLA = 4;
constexpr std::int32_t CONIC_DEPTH = 2;
constexpr std::int32_t CONIC_START = 3;
constexpr std::int32_t CONIC_END = 5;
constexpr std::int32_t CONIC_CENTRE = 7;
constexpr std::int32_t CONIC_A = 9;
constexpr std::int32_t CONIC_B = 10;
constexpr std::int32_t CONIC_SIN = 11;
constexpr std::int32_t CONIC_COS = 12;

// Type 5: integer word 0 the number N of fitted points; real words: the
// last knot (total chord length), start and end points, depth, offset
// distance, then one record per span: knot, x0, y0, chord angle, start and
// end slope relative to the chord; the total chord length once more last.
constexpr std::int32_t SPLINE_LAST_KNOT = 2;
constexpr std::int32_t SPLINE_START = 3;
constexpr std::int32_t SPLINE_END = 5;
constexpr std::int32_t SPLINE_DEPTH = 7;
constexpr std::int32_t SPLINE_OFFSET = 8;
constexpr std::int32_t SPLINE_SPANS = 9;
constexpr std::int32_t SPLINE_SPAN_WORDS = 6;
enum SpanWord : std::int32_t { SPAN_KNOT, SPAN_X0, SPAN_Y0, SPAN_ANGLE, SPAN_S0, SPAN_S1 };
// Real words of a planar spline through n points.
constexpr std::int32_t planar_spline_real_words(std::int32_t n) { return 10 + SPLINE_SPAN_WORDS * (n - 1); }

// Type 6: integer word 0 the member count M, words 1..M the member ids (a
// negative id runs backwards); real words 2..M+1 the running sums of the
// member spans.
constexpr std::int32_t COMPOSITE_SUMS = 2;

// Type 8: real word 1 the point count as a real, word 2 the depth, x, y
// pairs from word 3.
constexpr std::int32_t STRING2D_COUNT = 1;
constexpr std::int32_t STRING2D_DEPTH = 2;
constexpr std::int32_t STRING2D_POINTS = 3;

// Type 9, subtype 2: integer word 0 the knot count K, from real word 2 K
// records of knot, x, y, z, x', y', z'. Other subtypes: integer words 1 and 2
// the plan and elevation planar splines, word 3 the knot count K, the knots
// from real word 2.
constexpr std::int32_t SPLINE3D_KNOTS_WITH_DERIVATIVES = 2;
constexpr std::int32_t SPLINE3D_RECORDS = 2;
constexpr std::int32_t SPLINE3D_RECORD_WORDS = 7;
constexpr std::int32_t SPLINE3D_PLAN = 1;
constexpr std::int32_t SPLINE3D_ELEVATION = 2;
constexpr std::int32_t SPLINE3D_KNOT_COUNT = 3;
constexpr std::int32_t SPLINE3D_KNOTS = 2;

// Type 10: integer word 0 the number of point records, words 1.. their ids.
// The evaluators follow at most 60 of them.
constexpr std::int32_t STRING3D_MAX_RECORDS = 60;

// Type 14: integer word 0 the layout code k (3 (k - 1) reals per point),
// word 1 the number of points, the points from real word 0.
constexpr std::int32_t RECORD_LAYOUT = 0;
constexpr std::int32_t RECORD_POINTS = 1;

// Type 38 as the curve evaluator reads it: depth, centre x, y, arm size and
// (with at least 6 real words) the angle.
constexpr std::int32_t MARK_DEPTH = 0;
constexpr std::int32_t MARK_CENTRE = 1;
constexpr std::int32_t MARK_SIZE = 3;
constexpr std::int32_t MARK_ANGLE = 4;

// Whether entities of `type` are stored in model coordinates (points, lines,
// 3-D splines and 3-D strings) rather than in their own view's. Touches no
// shared words.
bool stored_in_model_coordinates(std::int32_t type);

// Integer and real data word k of the current entity; 0 for a word the
// entity does not have.
std::int32_t entity_int(std::int32_t k);
float entity_real(std::int32_t k);
// n real words from word k on (0 for those the entity does not have).
void entity_reals(std::int32_t k, std::int32_t n, float* out);

// Counts of the current entity, held to its data.
std::int32_t planar_spline_point_count();  // N (type 5)
std::int32_t composite_member_count();  // M (type 6)
std::int32_t string2d_point_count();  // N (type 8), from real word 1
std::int32_t string2d_stored_point_count();  // N (type 8), from integer word 0
std::int32_t spline3d_knot_count();  // K (type 9, either form)
std::int32_t string3d_record_count();  // records followed (type 10), at most 60
std::int32_t point_record_stride();  // reals per point (type 14), at least 3
std::int32_t point_record_count();  // points (type 14)
