// The stroke output pipeline: the one road by which every stroke of every
// entity reaches the screen, the display-list file or an output device.
//
// A stroke routine opens an entity with begin_entity_output, clears
// DSPSTA.pen_down to start each stroke, sends its points one at a time with
// draw_to_point_clipped (curves and geometry, with depth clipping) or
// draw_to_point_listed (text, dimensions, arcs; nothing at all in a view with
// depth clipping on), and closes the entity with flush_entity_output.
// Points are three single-precision reals in the coordinates of the view
// given to begin_entity_output (CMDSTA.output_view).
#pragma once

#include <cstdint>

// Opens the output of the entity whose header is in ENTHDR: the screen colour
// (or the device's pen, colour and weight codes), the projection from the
// coordinates of view `view_id` (0 the model view) to pixels, the screen box.
// `marker_style` 2 puts stroke starts as crosses (group point members).
// Reads ENTHDR, SYSMOD.highlight_mode, SYSMOD.device, CMDSTA.output_target,
// VIEWST. Writes DSPSTA.pen_down, DSPSTA.entity_visible, CMDSTA.marker_style,
// CMDSTA.output_view, CMDSTA.screen_box, CMDSTA.clip_ready,
// VIEWST.entity_to_pixel, ENTHDR.adcom_first_visible_x (the first pixel drawn).
void begin_entity_output(std::int32_t marker_style, std::int32_t view_id);
// begin_entity_output without the screen colour, for routines that keep
// the screen pen themselves; the observer does not see it.
void prepare_entity_output(std::int32_t marker_style, std::int32_t view_id);

// A move (DSPSTA.pen_down 0) or a draw to `point` (three reals), clipped to
// the depth range of the view being drawn in full redraws of depth-clipped
// views, then to its screen box. Leaves DSPSTA.pen_down at 1.
void draw_to_point_clipped(const float* point);

// As draw_to_point_clipped without depth clipping, on a stroke record of its
// own; does nothing while CMDSTA.zclip_on is 1 (depth clipping on).
void draw_to_point_listed(const float* point);

// Closes the entity `entity_id`: a new entity widens the view windows, and
// the pixel of `ref_point` (three reals; else the first pixel drawn) becomes
// the entity's pick position in its header. Only in the current viewport.
void flush_entity_output(const float* ref_point, std::int32_t entity_id);

// The whole output of a thin solid line of the model view drawn on the
// screen without depth clipping, its ends in CMDSTA.stroke_buffer, for the
// entity `id` in ENTHDR: begin_entity_output(1, 0), the screen width and
// the highlight colour, the segment drawn whole, through the pipeline when
// it crosses the screen box, not at all when it lies beyond one edge, then
// flush_entity_output at its middle. The same calls, in the same order, as
// those steps one by one.
void output_plain_screen_line(std::int32_t id);
// A whole-drawing walk's line `id` drawn from its header and data pages
// without its unpacking, when the plain screen line before it left the
// pipeline prepared (nothing output since) and it takes the plain road
// itself with both ends inside the screen: the words its output reads set
// from its header, then what output_plain_screen_line does for it. False,
// with nothing drawn nor stored, otherwise: the walk then draws it in full.
// ENTHDR keeps the other fields of the entity unpacked before (the walk
// draws its last entity in full).
bool draw_walked_plain_line(std::int32_t id);
// draw_walked_plain_line for the lines a walk backwards meets from `id` on,
// id - step, id - 2 step, ... (`count` at most), while each is drawn so:
// how many were. Each line keeps the preparation the one before left.
std::int32_t draw_walked_plain_lines(std::int32_t id, std::int32_t step, std::int32_t count);
// Seam for the tests: how many lines the walked road drew so far.
std::int64_t walked_plain_lines_drawn();
// Said by a walk before each entity it draws: true when, since the entity
// it drew before, nothing was output and neither the projection, the views,
// the screen box, the layout's words, the extents box nor
// CMDSTA.output_target changed. A plain screen line after one that went
// inside or beyond the screen then keeps the pipeline's preparation, and
// what that line found of the walk's widening, rather than making them
// again. False (at the start of each view's walk, and when the walk ends)
// forgets it.
void vouch_for_plain_line_output(bool nothing_output_since);

// Puts a pixel into the screen vertex buffer: a draw when `draw` is nonzero,
// else a stroke start (a cross of +-5 pixels under marker style 2).
void put_screen_point(const float (&pixel)[2], std::int32_t draw);

// Flag 0 or less: widens the extents box by `point`. Flag above 0: widens
// the view windows by the extents box (`point` is not read).
void accumulate_view_extents(const float* point, std::int32_t flag);

// Seam for the tests: the next widening of every view takes all eight
// corners of the box, as when no view was widened before.
void forget_view_widenings();

// Lives while a whole-drawing walk runs (nested walks count as one). Within
// it nothing but the widening above changes the view records and the layout
// words, so closing an entity widens the windows of every view only when
// the extents box or the layout words changed since the walk last widened
// them; the windows end word for word as when every entity widened them.
class WholeDrawingWalk {
 public:
  WholeDrawingWalk();
  ~WholeDrawingWalk();
  WholeDrawingWalk(const WholeDrawingWalk&) = delete;
  WholeDrawingWalk& operator=(const WholeDrawingWalk&) = delete;
};

// The colour last sent to the PostScript, CGM or PDF writer (-1 at start:
// the next entity sends its colour).
extern std::int32_t last_device_colour;

// Appends one display-list record: the point, the pen code and the attribute.
void write_display_list_point(const float* point, std::int32_t pen_code, std::int32_t attribute);

// ---- Test seam ----

// Sees every entry call with its arguments as the caller passed them, before
// the pipeline acts on them, so that stroke routines can be tested without a
// screen. The pipeline still runs after the observer.
class StrokeObserver {
 public:
  virtual ~StrokeObserver() = default;
  virtual void on_begin(std::int32_t /*marker_style*/, std::int32_t /*view_id*/) {}
  // `listed` is true for draw_to_point_listed; `pen_down` is DSPSTA.pen_down
  // at the call (0 a move, 1 a draw).
  virtual void on_point(const float (&/*point*/)[3], bool /*listed*/, std::int32_t /*pen_down*/) {}
  virtual void on_flush(const float (&/*ref_point*/)[3], std::int32_t /*entity_id*/) {}
  // What reaches the screen: each pixel put into the vertex buffer (draw 0
  // a stroke start), and each wide segment (odd 1: drawn with the current
  // pen, 0: with flat ends).
  virtual void on_screen_point(const float (&/*pixel*/)[2], std::int32_t /*draw*/) {}
  virtual void on_wide_segment(const float (&/*from*/)[2], const float (&/*to*/)[2], std::int32_t /*odd*/) {}
};

// Installs `observer` (nullptr none); returns the one it replaces.
StrokeObserver* set_stroke_observer(StrokeObserver* observer);
