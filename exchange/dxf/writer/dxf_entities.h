// The DXF writer's entity records: points, lines, arcs and circles, 2-D,
// line/arc and 3-D strings, notes, centerlines, conics and planar splines,
// and the shared record writers of circles and arcs, texts and arc
// arrowheads. Each works on the current entity (made resident by eu04) and
// writes on dxf_output().
//
//   write_dxf_line_arc        CIRCLE or ARC from the arc work record
//   write_dxf_text            TEXT records, one per line of a text
//   write_dxf_arc_arrowhead   the two ARCs of an arc-shaped arrowhead
//   write_dxf_conic           a conic as a POLYLINE
//   write_dxf_planar_spline   a planar spline as a POLYLINE
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The head of every entity record: 0 `name`, the handle, 100 "AcDbEntity"
// and the layer group.
void begin_dxf_record(std::string_view name);
// The placement of the entity about to be written (ENTHDR resident): an
// entity kept in the coordinates of a view other than the model view (every
// type but points, lines, 3-D splines and 3-D strings) has every record
// below taken from its view into the model, LINEs in model coordinates, the
// others in the object coordinates of the view's extrusion with the
// extrusion groups. The writer frame begins it before each entity and ends
// it after; outside, points are written as given. Reads VIEWST.model_view
// and the view records.
void begin_dxf_entity_placement();
void end_dxf_entity_placement();
// A point of the entity's view in object coordinates, the elevation of its
// plane at depth z, and the extrusion groups (none in the model view), for
// writers that put their own records together.
void dxf_placed_object_point(const float (&p)[3], float (&out)[3]);
float dxf_placed_object_elevation(float z);
void write_dxf_extrusion_groups();

// A LINE from a to b (in the entity's view) in the entity's colour, with the
// line type of ENTHDR.field_26_31 when `line_type` (drafting pieces carry
// none).
void write_dxf_line_record(const float (&a)[3], const float (&b)[3], bool line_type);
// A SOLID of the four corners (x, y pairs of the entity's view, in the order
// given) at depth z; the colour follows the subclass marker; the extrusion,
// outside the model view, follows the corners.
void write_dxf_solid(const float (&corners)[8], float z);

// The cases of the writer frame, on the current entity `id`: POINT (type 1),
// LINE or a wide POLYLINE (2), CIRCLE or ARC with a circle's fill (3), SOLID
// or POLYLINE (8), TEXT (37), two LINEs (38), each through the entity's
// placement. Read ENTHDR, the entity data, VIEWST.model_view, CMDSTA and the
// fill pen size; set the layer name.
void write_dxf_point();
void write_dxf_line();
void write_dxf_arc();
void write_dxf_string();
void write_dxf_note();
void write_dxf_centerline();
// A line/arc string (type 11) as a LINE per segment and an ARC (a CIRCLE
// for a whole turn) per arc, through its placement; nothing for one without
// a run.
void write_dxf_line_arc_string();
// A 3-D string (type 10) as a 3-D POLYLINE of its points; nothing for one
// of fewer than two points. Reads the string's point records.
void write_dxf_3d_string(std::int32_t id);

// write_dxf_line_arc: a CIRCLE (with its fill when the entity is filled) or
// an ARC from the arc work record, CMDSTA.evaluation words 0-5 (start and end
// angle in radians, centre x, y, depth, radius); for an arc entity only the
// circle's fill. Reads ENTHDR, CMDSTA.pi, CMDSTA.rad_to_deg.
void write_dxf_line_arc();

// write_dxf_text: TEXT records of `text` (lines separated by character
// 127) from `origin` (x, y, z), rotated `angle` degrees, justification 0
// left (written as fitted text), 1 centre, 2 right. Reads ENTHDR (the text
// words of the entity's own data), CMDSTA.char_ratios, CMDSTA.deg_to_rad,
// DXFWR.layer_name; CMDSTA.text_dim_gap is 0 while a line is measured.
// `ratios`, when given, stand for the entity's own text words. Origin and
// angle are of the entity's view, written through its placement.
void write_dxf_text(const float (&origin)[3], float height, std::string_view text, float angle,
                    std::int32_t justification, float width, std::int32_t font, const float* ratios = nullptr);

// The DXF form of one text line: "^" "%%d", "~" "%%p", "%" "%%%", character
// 129 "%%c"; a stacked fraction (a backslash and its four-character cell)
// the plain "5/16", after a blank behind a digit; line ends become blanks;
// at most 512 characters. Touches no shared words.
std::string dxf_text_value(std::string_view line);

// The real word where an entity's own text words start (0 for none).
// Touches no shared words.
std::int32_t dxf_text_word_offset(std::int32_t type, std::int32_t subtype);

// write_dxf_arc_arrowhead: two ARCs meeting at `tip`, curving away along
// unit `direction` on either side; `side` +1 or -1 mirrors them. Reads
// CMDSTA.arrow_size. Sets ENTHDR.field_26_31 and field_24_25 to 0 and leaves
// the arc work record holding the second arc.
void write_dxf_arc_arrowhead(const float (&tip)[2], const float (&direction)[2], float side, float z);

// write_dxf_conic: 2m - 1 vertices evenly spaced in the parameter from t0 to
// t1 (m the conic's point count; two for m of 1 or less).
void write_dxf_conic(std::int32_t id);
// write_dxf_planar_spline: vertices from t0 to t1, each span's count scaled
// from its display count. Reads CMDSTA.units_scale, CMDSTA.chord_tolerance.
void write_dxf_planar_spline(std::int32_t id);

// The parameters of a conic's vertices: 2m - 1 of them from t0 to t1, the
// last exactly t1; two (t0, t1) when m is 1 or less; at most 16383. Touches
// no shared words.
std::int32_t dxf_conic_vertex_count(std::int32_t m);
