// The DXF writers of the drafting entities: each explodes the current
// entity (made resident by eu04, its layer name set) into LINE, SOLID,
// CIRCLE, ARC, POLYLINE and TEXT records on dxf_output(). None of them
// changes the drawing: words they move for a moment are local copies.
//
//   write_dxf_linear_dimension    types 32 and 35
//   write_dxf_radius_dimension    types 33 and 34
//   write_dxf_angular_dimension   type 36
//   write_dxf_crosshatch          type 39 (and its solid fill)
//   write_dxf_ordinate_dimension  type 40
//   write_dxf_iges_drafting       type 41
//   write_dxf_running_dimension   type 42
//   write_dxf_geometric_tolerance type 43
//   write_dxf_string_fill         the area fill of a filled 2-D string
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/drafting_strokes.h"
#include "engine/text/text_layout.h"

// 2/9 as the dimension writers hold it (a double factor), and as the
// tolerance writer holds it: the dot radius and the small back edge of the
// Circle arrowhead.
constexpr double DOT_FACTOR = 0.2222222222;
constexpr double TOLERANCE_DOT_FACTOR = 0.2222222222222222;

// Messages of an export that could not write an entity whole.
constexpr std::string_view INVALID_DRAFTING_MESSAGE = "Invalid Drafting Data Not Exported";
constexpr std::string_view FILL_CUT_MESSAGE = "Area Fill Too Dense, Cut Short";

// Reads ENTHDR, the entity's data, the drafting modals the entities were
// made with (CMDSTA.arrow_size, text_dim_gap, witness_gap and
// witness_extension), the text words, pi, the segment factor, units scale,
// DSPSTA.extents_pass. Write DSPSTA.chain_state (0 after), the arc work
// record, ENTHDR.field_26_31 and field_24_25 (in memory only).
void write_dxf_linear_dimension();
void write_dxf_radius_dimension();
void write_dxf_angular_dimension();
void write_dxf_ordinate_dimension();
void write_dxf_iges_drafting();
void write_dxf_running_dimension();
void write_dxf_geometric_tolerance();
// The crosshatch `id`: its stored hatch lines by the material's fonts and
// runs, or (subtype 8) the solid fill of its boundary polygons and their
// outlines. Loads its member records with eu04 and the crosshatch again
// after them. Reads PLTCMD.fill_pen_size.
void write_dxf_crosshatch(std::int32_t id);
// The fill lines of the current filled 2-D string. Reads
// PLTCMD.fill_pen_size.
void write_dxf_string_fill();

// ---- Record pieces of the drafting writers ----

// A LINE without a line-type group, at depth z.
void drafting_line(const Point2& a, const Point2& b, float z);
// A SOLID with its corners in the order given.
void drafting_solid(const Point2& p0, const Point2& p1, const Point2& p2, const Point2& p3, float z);
// A CIRCLE (or, for an end angle of about pi, an ARC) through the arc work
// record, in the continuous line type; `filled` adds its area fill.
void drafting_circle(const Point2& c, float radius, float z, bool filled, float end_angle);
// Chained LINE output (DSPSTA.chain_state): each point after the first of
// a run ends a LINE from the point before it; chain_break starts a new run.
void chain_point(const Point2& p, float z);
void chain_break();
// The arc-shaped arrowhead at `tip` (write_dxf_arc_arrowhead).
void drafting_arc_arrowhead(const Point2& tip, const Point2& u, float s, float z);
// The crossing of the line a-b with the line c-d; `otherwise` when the two
// are parallel or one is too short.
Point2 line_crossing(const Point2& a, const Point2& b, const Point2& c, const Point2& d, const Point2& otherwise);
// The entity's text from integer word `count_word` on: the record (count
// word and character words, within the data) and its characters.
struct DraftingText {
  std::vector<std::int32_t> record;
  std::string chars;
};
DraftingText drafting_text(std::int32_t count_word);
// The box of a text as the layout service gives it (x min, y min, x max,
// y max) with its leading and trailing widths.
TextLayout drafting_layout(float x, float y, float height, const float (&ratios)[3], const DraftingText& text,
                           std::int32_t font_word, float margin);
// Shows a message in the message area while the export runs on.
void report_dxf_export_problem(std::string_view text);

// ---- Pieces that touch no shared words ----

// The fill segments (x1, y1, x2, y2) of the polygons (each closed: its
// first point again last) by scan lines at 45 degrees `dx` apart across
// the box (x0, y0, x1, y1) with margin `margin` and vertex tolerance
// `tolerance`; at most 50 crossings per scan line, directions alternating
// from ascending. `cut` is set when the fill reached 1,025 buffers of 62
// segments and stops there, or when it would need more than 4,194,304 scan
// lines (it then ends after them).
struct ScanFill {
  std::vector<std::array<float, 4>> segments;
  bool cut = false;
};
ScanFill scan_fill_polygons(const std::vector<std::vector<Point2>>& polygons, const float (&box)[4], float dx,
                            float margin, float tolerance);
constexpr std::size_t FILL_BUFFER_SEGMENTS = 62;
constexpr std::int32_t FILL_BUFFERS = 1025;

// The decisions of the stored hatch lines: for each segment whether it is
// written and in which line font, by the material's fonts and runs.
class DxfHatchRuns {
 public:
  DxfHatchRuns(std::int32_t material, float tolerance);
  struct Stroke {
    bool written = true;
    std::int32_t font = 0;
  };
  Stroke next(const Point2& a, const Point2& b);

 private:
  std::int32_t fonts_[2] = {0, 0};
  std::int32_t runs_[2] = {10000, 0};
  bool aluminum_ = false;
  float tolerance_ = 0;
  std::int32_t k_ = -1;  // lines of the run so far; below 0 before the first line
  std::int32_t run_ = 0;  // 0 written, 1 skipped
  std::int32_t selector_ = 2;  // the font in use is fonts_[2 - selector_]
  float crossing_ = 0;
  float first_angle_ = 0;
};
