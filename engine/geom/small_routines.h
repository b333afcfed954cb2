// Small routines beside the geometry library: the side code of a direction,
// file queries by blank-padded name, current line font and colour setters,
// the mirror planes of the coordinate axes, a mirror copy that keeps the
// entity's own attributes, an ellipse stored from its definition, and entry
// points that do nothing.
#pragma once

#include <cstdint>
#include <string_view>

// The side code of the direction from (x2, y2) to (x1, y1) of seg: 1008 the
// quarter towards +x, 1010 towards +y, 1007 towards -x, 1009 towards -y,
// split along the diagonals (dx = dy: 1008 for dx > 0, else 1007; dx = -dy:
// 1009 for dx > 0, 1007 for dx < 0); a zero direction gives 1007. Touches no
// shared words.
void side_code_of_direction(const float seg[4], std::int32_t& code);

// The length of a blank-padded name: at most its first 100 characters, with
// the trailing blanks dropped.
std::int32_t padded_name_length(std::string_view name);

// The number of lines of the named file; -1 when it cannot be read to its end.
void count_text_file_lines(std::string_view name, std::int32_t& count);

// The size of the named file in bytes; -1 when it cannot be opened.
void file_size_of_name(std::string_view name, std::int32_t& size);

// The line font (0-63) given to new entities. Writes CMDSTA.line_font.
void set_current_line_font(std::int32_t font);

// The colour given to new entities. Writes SYSMOD.colour.
void set_current_colour(std::int32_t colour);

// The mirror plane of the mirror copy: x = 0 (normal (-1, 0, 0)) or y = 0
// (normal (0, 1, 0)), offset 0. Both return 0. Write the mirror-plane words.
std::int32_t set_mirror_plane_yz();
std::int32_t set_mirror_plane_xz();

// Mirror copy (eu12) of entity `id` that keeps the entity's own line font and
// colour; new_id receives eu12's result. Writes CMDSTA.modify_mode (cleared);
// CMDSTA.line_font and SYSMOD.colour are restored afterwards.
void mirror_entity_keep_attributes(std::int32_t id, std::int32_t& new_id);

// Stores the ellipse whose centred description (the 14 reals of CONREAL real
// parameters 1-14, see build_curve_from_stored_params) is given as a conic
// entity, type 4, subtype 2; new_id is 0 when no conic came of it.
// Writes CONREAL.real_params, CONWRK.conic_kind, CONWRK.int_params.
void store_ellipse_from_definition(const float reals[14], std::int32_t& new_id);

// Called by the pattern code; does nothing.
void empty_pattern_hook();
// Entry points that answer 0.
std::int32_t return_zero_a();
std::int32_t return_zero_b();
