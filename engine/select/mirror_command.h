// The mirror command (link 18, worker miror, declared in select_commands.h):
// the rules it decides by, kept free of shared words so that they are
// tested alone.
#pragma once

#include <cstdint>

// How the mirror axis is given ("Define Mirror Axis By:").
enum MirrorAxisMode : std::int32_t {
  AXIS_BY_CROSSHAIR = 1,
  AXIS_BY_POINTS = 2,
  AXIS_BY_LINE = 3,
};

// The mirror plane through the axis from `first` to `second` (model
// coordinates) that contains the work view's depth direction `depth`: a
// unit normal and the offset d with normal . p = d on the plane. False when
// the axis has no length or runs along the depth direction (no plane).
// Touches no shared words.
struct MirrorPlane {
  float normal[3] = {0, 0, 0};  // unit normal
  float offset = 0;  // normal . p on the plane
};
bool mirror_plane_through_axis(const float first[3], const float second[3], const float depth[3], MirrorPlane& plane);

// The selection of the mirror command: points, lines, arcs, conics, planar
// splines, 2-D and 3-D strings, line/arc strings, groups, the drafting types
// but centerlines (38) and types 45, 46. Bit t mod 16 of word t div 16.
inline constexpr std::int32_t MIRROR_TYPE_MASK[4] = {0x8D3E, 0, 0x6FBF, 0};

// The retain flag and the readable-text flag the modals give without a
// question: mode 0 and 1 are the flags themselves, 2 asks (-1 here).
// Touches no shared words.
std::int32_t preset_mirror_flag(std::int32_t modal);

// Whether a selected entity is mirrored: every one but arcs of subtype 10.
// Touches no shared words.
bool is_mirrored(std::int32_t type, std::int32_t subtype);

// Whether mirroring an entity of `type` takes its line font as the current
// one: the curves that carry a line font. Touches no shared words.
bool mirror_takes_line_font(std::int32_t type);
