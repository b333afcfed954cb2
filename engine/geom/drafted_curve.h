// The drafted curve engine: picked planar curves offset sideways at a draft
// angle and dropped to a depth or projected onto a surface, kept as a 3-D
// string of trace records.
#pragma once

#include <cstdint>

// Entries per trace record and reals per entry (a point and a vector).
constexpr std::int32_t TRACE_RECORD_ENTRIES = 85;
constexpr std::int32_t TRACE_ENTRY_REALS = 6;
// Trace record flags: the first of several, a later full one, the last.
enum TraceRecordFlag : std::int32_t { TRACE_FIRST = 2, TRACE_MIDDLE = 3, TRACE_LAST = 1 };
// Draft modes (integer construction word 21).
enum DraftMode : std::int32_t { DRAFT_TO_DEPTH = 1, DRAFT_TO_SURFACE = 2 };

// The sample p0 (work view) drafted to `depth`: moved sideways along the
// side vector n by (p0.z - depth) s tan_angle, s the sign of p0.z - depth (+1
// at the depth), and set to the depth. Touches no shared words.
void drafted_depth_point(const float p0[3], const float n[2], float depth, float tan_angle, float out[3]);

// The direction a sample is projected along onto a surface: straight down
// the work view's z when tan_angle < 1e-6, else the unit vector of
// (n.x, n.y, -|n| / tan_angle). Touches no shared words.
void draft_direction(const float n[2], float tan_angle, float out[3]);

// build_drafted_curve, the drafted curve engine: walks the curves of
// CONWRK.pick_list (count, then ids, negative walked backwards) in the work
// view and makes the 3-D string of the drafted points (subtype mode + 2),
// then ends the create command (eg08); with no sample at all it re-enters the
// running command. Reads CONWRK.int_params 21 (mode) and 22 (surface),
// CONREAL.real_params words 1-4 (angle in degrees, depth, side point x, y),
// CMDSTA.path_tolerance, CMDSTA.units_scale, CMDSTA.link, VIEWST.work_view,
// VIEWST.model_view. Writes CONWRK.int_params (the string's data), entities
// of types 14 and 10; VIEWST.current_view is given back. Never returns.
[[noreturn]] void build_drafted_curve();
