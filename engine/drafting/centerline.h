// Centerlines: the command that marks a picked arc's centre, and the strokes
// of a stored centerline (type 38).
#pragma once

#include <cstdint>
#include <vector>

// One point of a centerline's strokes: a move (draw false) or a draw.
struct CenterlinePoint {
  float x = 0, y = 0;
  bool draw = false;
  bool operator==(const CenterlinePoint&) const = default;
};

// The two centre lines through (cx, cy) of a circle of radius r, each
// reaching `extension` beyond it, with a short dash of length `dash` at the
// centre and a gap of `gap` on each side of it, turned by `angle` radians.
// Collecting extents only gives each line as one stroke. For a circle too
// small for the pattern, the gaps and the centre dash are held to the
// circle, on both lines alike. Touches no shared words.
std::vector<CenterlinePoint> centerline_strokes(float cx, float cy, float r, float extension, float dash, float gap,
                                                float angle, bool extents_only);

// draw_centerline_entity: the current entity (ENTHDR from eu04, data
// resident) through the stroke pipeline; `id` goes to the flush.
// Reads CMDSTA.witness_extension, SYSMOD.dash_lengths, CMDSTA.units_scale,
// the display scale, DSPSTA.extents_pass. Writes DSPSTA.pen_down.
void draw_centerline_entity(std::int32_t id);
