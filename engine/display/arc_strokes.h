// Arc and circle strokes: one circular arc or full circle (entity type 3, or
// an arc handed over by another stroke routine) as chords, software dashes,
// native screen or device arcs, and filled circles.
#pragma once

#include <cstdint>

// Draws one arc. `id` non-zero: the current entity (ENTHDR unpacked, data
// resident), real words 0-5 = start and end angle (radians), centre x, y,
// depth, radius in its view; bad data marks it suppressed (ENTHDR.flag_22,
// stored) and a negative radius is made positive in its page. `id` 0: the
// same six values in CMDSTA.stroke_buffer, the output begun by the caller.
// Reads and writes the words draw_line_entity does, and CONREAL.real_params
// (the view-to-plot transform, plot scale and offsets, limits),
// ICNTL.single_draw, ICNTL.chord_weighted_arcs, ICNTL.plot_area_fills,
// ICNTL.fill_in_progress, CMDSTA.display_tolerance, CMDSTA.angle_tolerance,
// CMDSTA.rad_to_deg, CMDSTA.drafting_scale_factor, CMDSTA.metric_units,
// VIEWST.pixel_step, VIEWST.window_height.
void draw_arc_entity(std::int32_t& id);

// Closes the output of arc entity `id` with its pick position at `mid`; an
// incremental pass whose strokes were not clipped records it as a full pass
// does. Writes DSPSTA.boxes_valid only for the call.
void flush_arc_output(const float mid[3], std::int32_t id);

// Whether the six arc reals (as draw_arc_entity reads them) cannot be drawn:
// equal angles, angles or a radius that are not finite, huge or tiny, or a
// centre that is not finite. Touches no shared words.
bool bad_arc_data(const float (&v)[6]);

// The number of points of a chorded arc: the chord angle sqrt(8 tol / r)
// (tol the display tolerance over the display scale), (n + 2) points per
// output target, 2 more for the display-list device, at least 2; coarsened
// to 10-degree steps in an extents run. Touches no shared words.
struct ChordPlan {
  std::int32_t points = 2;
  float step = 0;
};
ChordPlan plan_arc_chords(float span, float radius, float tolerance, std::int32_t output_target, bool display_list,
                          bool extents_run);

// The pen width that spaces the strokes of a stroked fill on `device`: the
// Gerber aperture width, else the fill pen width (plot settings, paper
// units). Served by the plot output.
float stroked_fill_pen_width(std::int32_t device);
// The pen width of a decimal weight (8 and above) on the plotter; 0 for
// lighter weights. Served by the plot output.
float weight_pen_width(std::int32_t weight);
// The Gerber aperture the writer selected last, and the stroked fills'
// record of it. Served by the plot output.
float& gerber_aperture_selected();
