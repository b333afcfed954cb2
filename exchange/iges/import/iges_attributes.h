// The attribute services of the IGES import: placement by a transformation
// matrix (124), the view entity's matrix and scale (410), line font
// definitions (304) and colour definitions (314).
//
// place_iges_transformation  the view and translation of the entry's 124
// place_iges_entry           the same, a failure in the converter's status
// get_iges_view_transform    matrix and scale of the entry's 410
// apply_iges_line_font       record a 304 / give an entity its font
// convert_iges_314           a colour definition into user colours 7-14
#pragma once

#include <cstdint>

// Where a converter's geometry goes: words 0-2 a translation, 3-6 the 2 x 2
// rotation c11, c12, c21, c22 of the planar case.
struct IgesPlacement {
  float translation[3] = {0.0f, 0.0f, 0.0f};
  float c11 = 1.0f, c12 = 0.0f, c21 = 0.0f, c22 = 1.0f;
};

// What place_iges_transformation reports.
enum IgesPlacementStatus : std::int32_t {
  IGES_PLACED_IN_VIEW = 0,  // the view is current; the translation is in its coordinates
  IGES_PLACED_PLANAR = -1,  // view 1; the converter applies the rotation and translation itself
  IGES_PLACEMENT_FAILED = 4,  // the matrix could not be read
};

// The 124's rotation, row by row, and its translation, from its 12
// parameters R11 R12 R13 T1 R21 ... T3. Touches no shared words.
struct IgesMatrix {
  float r[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  float t[3] = {0, 0, 0};
};
IgesMatrix iges_matrix_of(const float (&p)[12]);
// The 124 at directory number `de` as the 12-word transform gm15 takes
// (rotation row by row, then the translation as the file gives it); false
// when `de` names no 124 or it does not read. Keeps the current entry.
bool read_iges_transform(std::int32_t de, float (&m)[12]);
// Whether a 124 only turns in its own plane (R13 = R23 = R31 = R32 = 0, R33 = 1).
bool iges_matrix_is_planar(const IgesMatrix& m);

// place_iges_transformation: for the loaded entry, the view that its 124
// names (view 1 when none; found among the views by an exactly equal
// rotation, or stored as a new view) made current, and the placement.
// Returns IgesPlacementStatus. Reads iges_directory_entry,
// SYSMOD.iges_unit_factor, the view records; writes VIEWST.current_view
// (and VIEWST.defined_views for a new view). Leaves iges_de_number and
// iges_directory_entry as they were.
std::int32_t place_iges_transformation(IgesPlacement& placement, std::int32_t& view_number);
// find_iges_composite_placements: the placement each constituent of a
// composite curve (102) takes from the matrices of the composites above it
// (placed on top of the constituent's own matrix by
// place_iges_transformation), for the file loaded; forgotten by
// forget_iges_composite_placements. Keeps the current entry.
void find_iges_composite_placements();
void forget_iges_composite_placements();
// The same for a converter that wants only the placement: false, with
// `status` the failure that ends the import, when it cannot be placed.
bool place_iges_entry(IgesPlacement& placement, std::int32_t& status);

// get_iges_view_transform: the matrix (rotation row by row, then the
// translation) and scale of the entry's view entity; the identity and 1.0
// without one. Returns 0 or the reader's error while reading the matrix.
std::int32_t get_iges_view_transform(float matrix[12], float& scale);

// The modes of apply_iges_line_font.
enum IgesLineFontMode : std::int32_t {
  IGES_RECORD_LINE_FONT = 0,  // the loaded 304 becomes a definition
  IGES_GIVE_LINE_FONT = 1,  // ENTHDR gets the font the entry's pointer names
};
// apply_iges_line_font, for vendor code 7 only. Returns the reader's error
// of a definition. Reads iges_directory_entry, SYSMOD.iges_vendor; writes
// iges_line_font_definitions (mode 0) or ENTHDR.field_26_31 (mode 1).
std::int32_t apply_iges_line_font(std::int32_t mode);

// convert_iges_314: the loaded colour definition becomes engine colour 6 + k
// (k its number, at most 8), with its name. Returns the reader's error.
// Writes iges_colour_definitions, the palette, the colour map and names.
void convert_iges_314(std::int32_t& status);

// The packed 0xRRGGBB of a 314's three percentages, each cut to 0-255.
// Touches no shared words.
std::int32_t iges_packed_colour(float red, float green, float blue);

// The level of an entity made from an entry of level `level`: vendor
// code 9's level and colour overrides, or the entry's level when the
// drawing can hold it (else the current one is kept). Writes ENTHDR.
void set_iges_level(std::int32_t level);

// The drawing view (404) listing the view entity `de_number`; nullptr when
// none does. Reads iges_drawing_views.
struct IgesDrawingView;
const IgesDrawingView* iges_drawing_view_of(std::int32_t de_number);
// How far a drawing view of matrix `m` turns what it shows: the angle of
// the image of the current view's y axis under `m`, less a right angle.
float iges_drawing_view_turn(const float m[12]);
