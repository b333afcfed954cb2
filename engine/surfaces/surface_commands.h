// Surface and 3-D curve commands and engines that the command entries call.
#pragma once

#include <cstdint>

// Surface of revolution (1) or tabulated cylinder (2): the steps (link 122).
void revolution_tabulated_surface_cmd(std::int32_t kind);
// Ruled (1) or developable (2) surface: the steps (link 122).
void ruled_surface_cmd(std::int32_t kind);
// 3-D spline engine: fits and stores a type-9 entity (link 123, item 1).
void store_3d_spline();
// Stores a curve of points evaluated on a surface (link 123, item 2).
void store_surface_point_curve();
// The 3-D vector construction (link 123, item 6): P and Q of the vector by
// the method in CONWRK.subtype (entity ids in CONWRK integer words 0-2,
// numbers in CONREAL words 1-6) into CONREAL words 1-6, the unit vectors
// from Q to the corners of its arrow head into words 7-15. When the entities
// a method needs are missing it stores nothing and transfers to
// ADCOM.menu_return_link.
void collect_3d_spline_points();
// Surface of revolution (1) or tabulated cylinder (2): the store request
// from the picked curves and vector line (link 124).
void finish_revolution_tabulated(std::int32_t kind);
// Ruled (1) or developable (2) surface: the curves' directions, for a
// developable surface the adjustment of curve 2, and the store request
// (link 124).
void finish_ruled_surface(std::int32_t kind);
// "Free Form Surface" (link 125, item 6).
void free_form_surface_cmd();
// "Fillet Surface" (link 125, item 7).
void fillet_surface_cmd();
// Free-form mesh check: the crossings of every variable and fixed curve,
// then the crossing-point record through link 1 (link 126).
void free_form_mesh_check();
// Free-form store request (link 126 after the crossing-point record).
void store_free_form_surface();
// Fillet centre path: a predefined 3-D string (link 127).
void trace_fillet_centre_path();
// Fillet edge curves projected from the centre path onto the drive and the
// check surface, and the fillet's store request (link 128).
void store_fillet_surface();
// Plane surface definition (link 136, items 1 and 12).
void plane_surface_cmd(std::int32_t kind);
// "Sphere" (link 136, items 2 and 7).
void sphere_surface_cmd();
// "Cylinder" (link 136, items 3 and 8).
void cylinder_surface_cmd();
// "Torus" (link 136, items 4 and 9).
void torus_surface_cmd();
// "Cone" (link 136, item 5).
void cone_surface_cmd(std::int32_t kind);
// "Composite Surface" (link 136, items 6 and 11).
void composite_surface_cmd();
// Plane surface engine (link 137).
void build_plane_surface(std::int32_t kind);
// Sphere engine (link 137).
void build_sphere_surface();
// Cylinder engine (link 137).
void build_cylinder_surface();
// Torus engine (link 137).
void build_torus_surface();
// Cone engine (link 137).
void build_cone_surface();
// Composite-surface engine: the nearest edges (link 137, item 6).
void pick_composite_surface_edges();
// Confined intersection: the drive-surface edge the trace starts from
// (link 140).
void trace_surface_edge_curve();
// "Surface Edge Curve" (link 121, item 2).
void surface_edge_curve_cmd();
// "Surface Intersection Curve" (link 121, item 3).
void surface_intersection_curve_cmd();
// "Project Curve To Surface" and the draft commands (link 121, item 4).
void project_curve_to_surface_cmd();
// Surface/surface intersection (link 121, items 5 and 9).
void surface_intersection_cmd();
// "Modify Parameters" of a picked surface (link 121, item 12).
void modify_surface_parameters();
// 3-D spline point definition (link 121, other items).
void define_3d_spline_points_cmd(std::int32_t kind);
// Confined intersection engine: the start projected onto the drive surface
// (link 129, section state 1).
void trace_surface_section_curve();
// Confined intersection: traces the section of the drive and check surfaces
// and leaves the 3-D string's store request (subtype 2) in CONWRK and
// CONREAL; 0 when nothing was traced (link 130).
std::int32_t trace_confined_intersection();
