// Modals, verification and analysis commands that the command entries call.
#pragma once

#include <cstdint>

// System Modals (link 24).
void set_system_modals();
// Entity properties (link 25).
void run_property_command();
// Attributes and the bill of materials (link 27).
void run_attributes_bom();
// Geometric Analysis (link 45).
void run_geometric_analysis();
// Spline analysis (link 47).
void run_spline_analysis();
// "DV Point" (link 19).
void verify_point_entity();
// "DV Line" (link 19, item 2).
void verify_line_entity();
// "DV Arc/Circle/Fillet" (link 19, item 3).
void verify_arc_entity();
// "DV Spline" (link 20).
void verify_spline_entity();
// "DV Ellipse" (link 20, item 2).
void verify_ellipse_entity();
// "DV Hyperbola" (link 20, item 3).
void verify_hyperbola_entity();
// "DV Parabola" (link 20, item 4).
void verify_parabola_entity();
// "DV Array" (link 21).
void verify_array_entity();
// "DV Group" (link 21, item 2).
void verify_group_entity();
// "DV Gen Measurement" (link 21, item 3).
void verify_measurement();
// "DV Drafting Entity" (link 21, item 4).
void verify_drafting_entity();
// "DV Tri/Rect/Hex" (link 21, item 5).
void verify_polygon_entity();
// "DV Lvls/Pens/Clrs/Wghts/Fnts" (link 21, item 6).
void verify_entity_attributes();
// "DV View Of Definition" (link 21, item 7).
void verify_view_of_definition();
// Highlights the entities of a chosen value (link 21, item 9).
void highlight_entities_by_value();
// Counts entities in 19 type classes (link 21, item 10).
void count_entities_by_type();
// "Displayed Used Levels" (link 21, item 11).
void list_used_levels();
// Verification of a picked entity of any type (link 22): the entity in
// CMDSTA.reply; a surface's pages set CONWRK.verify_page to the surface
// page while they show and to done after them. Writes ICNTL.help_context.
void verify_any_entity();
// The view numbers of the current drawing layout (link 133).
void edit_layout_views();
// Entity characteristics: font, level, pen, colour, weight (link 139).
void run_levels_pens_colors();
// The Output menu's items of link 138: "Copy Screen" and the hand-over of
// the others to their commands.
void run_copy_screen_command();
// The workers that items of link 138 hand over to and other subsystems
// build: "Read Plot File" and the STL reader.
void import_plot_file();
void import_stl_file();
// Dimension and drafting modals (link 97, item 2).
void set_drafting_modals();
// Text modals (link 97).
void set_text_modals();
// Drafting standard (link 97, item 6).
void apply_drafting_standard();
// Section display of the analysed region: reads its two word streams back,
// draws its polygons filled and computes the section properties over the
// closed polylines (gc701) (link 46).
void show_section_region();
// The same for a surface region with the view window box; the section
// properties of boundaries with islands and curved spans (gc702) (link 143).
void show_surface_section_region();
