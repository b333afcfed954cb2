// The IGES export of the native drafting entities: dimensions (216, 222,
// 206, 202, 218, and a group for running dimensions), labels (210),
// centerlines and section lines (106), filled hatches (106 and 230), the
// point dimensions and symbols read from IGES (a group) and geometric
// tolerance frames (a group of lines, circles, notes and arrowheads). Each
// writer reads the current entity (unpacked with its data) and writes its
// subordinate entities before the entity that points to them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// write_iges_leader: one 214 through `points` (x, y pairs, the arrowhead
// first) at `depth`; its form and arrowhead size from the native arrow
// type and CMDSTA.arrow_size.
void write_iges_leader(std::span<const float> points, float depth, std::int32_t subordinate_code,
                       std::int32_t arrow_type);
// write_iges_witness_line: one 106 form 40 of three points; blank as
// ENTHDR.flag_18 says.
void write_iges_witness_line(const float (&points)[6], float depth);

void write_iges_linear_dimension(std::int32_t id);
void write_iges_radius_dimension(std::int32_t id);
void write_iges_diameter_dimension(std::int32_t id);
void write_iges_angular_dimension(std::int32_t id);
void write_iges_ordinate_dimension(std::int32_t id);
void write_iges_running_dimension(std::int32_t id);
void write_iges_general_label(std::int32_t id);
void write_iges_centerline(std::int32_t id);
void write_iges_section_lines(std::int32_t id);
void write_iges_sectioned_area_from_hatch(std::int32_t id);
void write_iges_drafting_41(std::int32_t id);
void write_iges_tolerance_frame(std::int32_t id);

// The section-line points of hatch members, paired across members into
// segments: a member's odd last point joins the next member's first, and
// a point left over at the end is dropped. Touches no shared words.
std::vector<float> iges_section_line_points(const std::vector<std::vector<float>>& members);
