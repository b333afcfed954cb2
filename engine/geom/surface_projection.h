// Projection of a point onto a surface: the foot of a 3-D point on a surface
// entity, or where a line through it along a direction meets the surface,
// found by stepping the surface parameters.
#pragma once

#include <cstdint>

// The request record of project_point_to_surface.
enum ProjectionRequestWord : std::int32_t {
  PROJECT_SURFACE = 0,  // the surface id (types 18-29)
  PROJECT_MODE = 1,  // h: sign = start (+ middle, - the given (u, v)); 1/3 foot, 2/4 along the direction
  PROJECT_KIND = 2,  // f: 1 first answer only, 2 the surface is closed in v
  PROJECT_CLIP = 3,  // 0 turns the clipping of steps at the borders off (read when f is not 1)
};
// The point record: the point, the direction (modes 2 and 4), the step hint.
constexpr std::int32_t PROJECT_POINT = 0;
constexpr std::int32_t PROJECT_DIRECTION = 3;
constexpr std::int32_t PROJECT_HINT = 6;
// The result record: u, v, then the surface point, normal, tangent in u and
// tangent in v as evsxx leaves them.
constexpr std::int32_t PROJECT_RESULT_WORDS = 14;

// The statuses.
constexpr std::int32_t PROJECT_FOUND = 0;
constexpr std::int32_t PROJECT_FOUND_AT_BORDER = 1;
constexpr std::int32_t PROJECT_NOT_FOUND = -1;

// Projects point[0..2] onto the surface of request (foot along the normal,
// or along point[3..5]); result[0..1] may hold the start (u, v) for a
// negative mode. On return result holds the answer, with (u, v) in the
// surface's own parameters for modes +-1 and +-2 and in 0..1 for +-3 and
// +-4; status 0 found, 1 found after the steps stopped at a border, -1 not
// found. Reads CMDSTA.units_scale. Writes the evsxx words of CMDSTA, ENTHDR
// and the kept state of surface_uv_step.
void project_point_to_surface(const std::int32_t request[4], const float point[7], float result[14],
                              std::int32_t& status);

// One parameter step from the last evaluation (CMDSTA.surf_u, surf_v,
// surf_point, surf_tangent_u, surf_tangent_v) towards target[0..2], the
// first step of a projection (k = 1) being target[3] long in parameter
// units. uv is set to the new (u, v). With clip not 0 the step is cut at the
// borders of the unit square: idx 1-4 the step was cut at u = 0, v = 0, u = 1,
// v = 1; 5-8 the last evaluation already lay on that border and no step was
// taken; -1 the cutting went round more than 6 times or came back to the same
// place; otherwise 0. Keeps its step ratios and cut state between calls.
void surface_uv_step(std::int32_t k, std::int32_t clip, const float target[4], float uv[2], std::int32_t& idx);

// Moves b back along the segment from a onto the rectangle bounds (lo u,
// lo v, hi u, hi v); side = the border code (1 lo u, 2 lo v, 3 hi u, 4 hi v)
// or 0 when b was inside. Touches no shared words.
void clip_uv_step(const float bounds[4], const float a[2], float b[2], std::int32_t& side);
