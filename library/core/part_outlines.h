// The outlines library parts share: hexagons, hexagonal sockets, screw
// cross recesses, squares on a corner and the side view of a hexagonal
// head. Each draws around the part origin (x0, y0, z0) =
// CONREAL.real_params[0..2] in work-view coordinates, every line at depth
// z0, and appends what it stores to the part list at n (n grows by one per
// entity). None sets line attributes: make a line class current first.
#pragma once

#include <cstdint>

// draw_part_hexagon: a regular hexagon w across its corners, two flats parallel
// to the x axis; six lines: bottom flat, top flat, lower left, upper left,
// upper right, lower right.
void draw_part_hexagon(std::int32_t& n, float w);

// draw_hex_socket_side_view: the hidden outline of a hexagonal socket of key size s seen
// from the side, its mouth at y0 + top: the floor 0.75 s below the mouth
// between x0 -+ 0.57 s, the walls at x0 -+ 0.57 s and x0 -+ 0.28 s, and the
// drill point s below the mouth; seven lines.
void draw_hex_socket_side_view(std::int32_t& n, float s, float top);

// draw_screw_recess_top_view: the cross recess of driver size int(driver) (0-4;
// outside that range nothing). Kind 2: in section below the head top y0 +
// top, eight lines. Any other kind: seen from above about the origin, four
// arms of an arc and four lines each, along the axes (top not used).
void draw_screw_recess_top_view(std::int32_t& n, std::int32_t kind, float driver, float top);
// The arm width A and recess diameter B of driver size d (0-4), false
// outside. Touches no shared words.
bool screw_recess_size(std::int32_t d, float& arm_width, float& diameter);

// draw_part_square: a square standing on a corner, its diagonal d along the
// axes; four lines.
void draw_part_square(std::int32_t& n, float d);

// draw_hex_side_view: the side view across the corners of a hexagonal head or
// nut w across its corners and h high. First the origin's y moves by yoff,
// and it stays moved for the caller's next entities. Three vertical lines,
// the lower face and two chamfer arcs. Reads CMDSTA.deg_to_rad.
void draw_hex_side_view(std::int32_t& n, float w, float h, float yoff);
// Other name: draw_prism_side_view = draw_hex_side_view.
inline void draw_prism_side_view(std::int32_t& n, float w, float h, float yoff) { draw_hex_side_view(n, w, h, yoff); }
