// The operations menu's submenus as data (see menu_tables.h), one table per
// menu in the order of the main menu, and the hand-over of a row.
#include "engine/files/menu_tables.h"

#include <array>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/files/nc_services.h"
#include "engine/store/saved_state.h"

std::int32_t view_command_state = 0;

namespace {

using R = MenuRow;

// Rows whose link, sub and next are given; the rest as a row leaves them.
constexpr MenuRow row(std::int32_t item, std::int32_t link, std::int32_t sub = ITEM, std::int32_t next = 2) {
  MenuRow r{item};
  r.link = link;
  r.sub = sub;
  r.next = next;
  return r;
}
constexpr MenuRow with_next2(MenuRow r, std::int32_t next2) {
  r.next2 = next2;
  return r;
}
constexpr MenuRow to_group(std::int32_t item, std::int32_t group) {
  MenuRow r{item};
  r.group = group;
  return r;
}

// ---- Plot/Input/Output (group 10) ------------------------------------------
constexpr std::array PLOT_ROWS = {
    row(1, 102, 1),  row(2, 44, 2),    row(3, 102, 3),   row(4, 138, 1),   row(5, 138, 2),
    row(6, 138, 3),  row(7, 138, 4),   row(8, 138, 5),   row(9, 138, 6),   row(10, 138, 7),
    row(11, 138, 8), row(12, 138, 9),  row(13, 138, 10), row(14, 138, 12), row(15, 197, 15),
    row(16, 44, 16), row(17, 138, 11), row(18, 44, 18),  row(19, 138, 16), row(20, 26),
};

// ---- Zoom/Depth/View Control (group 11) ------------------------------------
constexpr MenuRow view_row(std::int32_t item, std::int32_t link, std::int32_t sub, std::int32_t mode) {
  MenuRow r = row(item, link, sub);
  r.view_mode = mode;
  return r;
}
constexpr MenuRow output_aux_views() {
  MenuRow r = view_row(14, 10, 14, 3);
  r.third_param = 1;
  return r;
}
constexpr std::array VIEW_ROWS = {
    view_row(1, 9, 1, 1),    view_row(2, 9, 2, 5),    view_row(3, 10, 3, 1),    view_row(4, 10, 4, 2),
    view_row(5, 11, 5, 3),   view_row(6, 3, 3, 4),    view_row(7, 3, 7, 5),     view_row(8, 3, 8, 6),
    view_row(9, 3, 9, 7),    view_row(10, 12, 10, 1), view_row(11, 3, 11, 9),   view_row(12, 178, 12, 10),
    view_row(13, 3, 12, 11), output_aux_views(),      view_row(15, 133, 15, 1), view_row(16, 81, 16, 1),
    view_row(17, 81, 17, 1), view_row(18, 81, 18, 1),
};

// ---- Point, Line/Chamfer, Arc/Circle/Fillet (groups 12-14) -----------------
// Every item enters the group's command with the item as sub-item.
template <std::size_t N>
constexpr std::array<MenuRow, N> construction_rows(std::int32_t link, std::int32_t kind, std::int32_t next,
                                                   std::int32_t next2) {
  std::array<MenuRow, N> rows{};
  for (std::size_t k = 0; k < N; ++k) {
    MenuRow r = row(static_cast<std::int32_t>(k + 1), link, ITEM, next);
    r.kind = kind;
    r.next2 = next2;
    rows[k] = r;
  }
  return rows;
}
constexpr auto POINT_ROWS = construction_rows<17>(55, 1, 56, 57);
constexpr auto LINE_ROWS = construction_rows<18>(58, 2, 59, 62);
constexpr auto ARC_ROWS = construction_rows<16>(63, 3, 64, 65);

// ---- Other Curves (group 15), Conics (21), Polygons (22) --------------------
constexpr std::array OTHER_CURVE_ROWS = {
    row(1, 67, ITEM, 69),
    with_next2(row(2, 70, ITEM, 71), 72),
    to_group(3, 21),
    row(4, 75, ITEM, 74),
    to_group(5, 22),
    row(6, 98),
    row(7, 74),
    row(8, 72, ITEM, 73),
    // "Insert Image" has no command: the menu is offered again.
    to_group(9, 15),
};
constexpr MenuRow conic_row(std::int32_t item, std::int32_t conic) {
  MenuRow r = row(item, 67, 2, 68);
  r.conic = conic;
  return r;
}
constexpr std::array CONIC_ROWS = {conic_row(1, 2), conic_row(2, 4), conic_row(3, 3), conic_row(4, 1), conic_row(5, 5)};
constexpr std::array POLYGON_ROWS = {row(1, 100), row(2, 100), row(3, 100), row(4, 100)};

// ---- Entity Manipulation (group 16) -----------------------------------------
constexpr MenuRow projected_entities() {
  MenuRow r = row(12, 95, 1, 96);
  r.reply = 0;
  return r;
}
constexpr std::array MANIPULATION_ROWS = {
    row(1, 40, 1),
    row(2, 13, 2),
    row(3, 13, 3),
    row(4, 18, 4),
    with_next2(row(5, 15, 1, 16), 17),
    with_next2(row(6, 15, 2, 16), 17),
    with_next2(row(7, 15, 3, 16), 17),
    with_next2(row(8, 15, 4, 16), 17),
    row(9, 14, 1),
    with_next2(row(10, 77, 10, 78), 17),
    row(11, 80, 11, 2),
    projected_entities(),
    row(13, 14, 2),
    to_group(14, 31),
};
// Group 28: the trim/extend command again, without a menu.
constexpr MenuRow TRIM_AGAIN = row(11, 80, 11, 2);

// ---- Data Verification (group 17), Identify (32) ----------------------------
constexpr std::array VERIFY_ROWS = {
    row(1, 19, 1),  row(2, 19, 2),  row(3, 19, 3),   row(4, 20, 1),    row(5, 20, 2),   row(6, 20, 3),  row(7, 20, 4),
    row(8, 21, 1),  row(9, 21, 2),  row(10, 21, 3),  row(11, 21, 4),   row(12, 21, 5),  row(13, 21, 6), row(14, 21, 7),
    row(15, 21, 8), row(16, 21, 9), row(17, 21, 10), to_group(18, 32), row(19, 21, 11),
};
constexpr MenuRow identify_row(std::int32_t item) {
  MenuRow r = row(item, 79);
  r.kind = 1;
  return r;
}
constexpr std::array IDENTIFY_ROWS = {identify_row(1), identify_row(2), identify_row(3), identify_row(4)};

// ---- Blank/Unblank (group 3): the item is the kind, sub 1, link 3 -----------
template <std::size_t N>
constexpr std::array<MenuRow, N> blank_rows() {
  std::array<MenuRow, N> rows{};
  for (std::size_t k = 0; k < N; ++k) rows[k] = row(static_cast<std::int32_t>(k + 1), 3, 1);
  return rows;
}
constexpr auto BLANK_ROWS = blank_rows<13>();

// ---- Extended Geometry (group 50), Surfaces (52) ----------------------------
constexpr MenuRow projection_row(std::int32_t item, std::int32_t mode) {
  MenuRow r = row(item, 121, 4, 131);
  r.projection = mode;
  return r;
}
constexpr MenuRow surfaced_edges() {
  MenuRow r = row(2, 95, 1, 96);
  r.reply = 1;
  return r;
}
constexpr std::array EXTENDED_ROWS = {
    to_group(1, 52),
    surfaced_edges(),
    row(3, 121, 5, 129),
    row(4, 121, 3, 129),
    projection_row(5, -1),
    row(6, 121, 2, 123),
    projection_row(7, 2),
    row(8, 121, 6, 121),
    row(9, 121, 13, 121),
    projection_row(10, 1),
    with_next2(row(11, 121, 1, 123), 69),
    row(12, 121, 10, 123),
    row(13, 121, 11, 123),
    row(14, 121, 12, 137),
};
constexpr std::array SURFACE_ROWS = {
    row(1, 136, 1, 137),
    row(2, 122, 1, 123),
    row(3, 122, 2, 123),
    row(4, 122, 3, 123),
    row(5, 122, 4, 123),
    row(6, 125, 6, 126),
    with_next2(row(7, 125, 7, 127), 128),
    row(8, 136, 2, 137),
    row(9, 136, 3, 137),
    row(10, 136, 4, 137),
    row(11, 136, 5, 137),
    row(12, 136, 6, 137),
};

// ---- Drafting (group 54) ----------------------------------------------------
constexpr MenuRow drafting_row(std::int32_t item, std::int32_t link, std::int32_t sub, std::int32_t kind,
                               std::int32_t code, std::int32_t next) {
  MenuRow r = row(item, link, sub, next);
  r.kind = kind;
  r.code = code;
  return r;
}
constexpr std::array DRAFTING_ROWS = {
    row(1, 97, 1, 103),
    row(2, 97, 2, 103),
    row(3, 95, 2, 96),
    row(4, 105, 4, 106),
    row(5, 97, 4, 93),
    row(6, 101, 6, 93),
    drafting_row(7, 91, 7, 5, 36, 93),
    drafting_row(8, 91, 8, 6, 35, 93),
    drafting_row(9, 91, 9, 7, 37, 93),
    drafting_row(10, 92, 10, 7, 38, 94),
    drafting_row(11, 92, 11, 8, 34, 94),
    drafting_row(12, 97, 3, 2, KEEP, 99),
    row(13, 97, 5, 97),
    row(14, 103, 14, 106),
    drafting_row(15, 92, 15, 9, 34, 94),
    row(16, 110, 16, 97),
    row(17, 113, 17, 97),
    drafting_row(18, 92, 18, 10, 34, 97),
    row(19, 97, 7, 31),
    row(20, 97, 6),
};

// ---- Additional Applications (group 57) -------------------------------------
constexpr std::int32_t GROUP_NC_MACHINING = 58;
constexpr std::array ADDITIONAL_ROWS = {row(1, 25),  row(2, 87),  row(3, 181),
                                        row(4, 181), row(5, 181), to_group(6, GROUP_NC_MACHINING)};

// ---- N/C Machining (group 58) -----------------------------------------------
constexpr MenuRow cl_file_edit_row() {
  MenuRow r = row(8, 151, 1, 2);
  r.kind = 1;
  return r;
}
constexpr std::array NC_ROWS = {
    row(1, 150, 3, 2),   row(2, 155, 1, 156), row(3, 157, 1, 158), row(4, 157, 2, 159),
    row(5, 160, 1, 161), row(6, 160, 2, 161), row(7, 172, 1, 173), cl_file_edit_row(),
    row(9, 175),         row(10, 167),        row(11, 168),
};

constexpr std::int32_t MAIN = TO_MAIN_MENU;
constexpr std::int32_t BY_89 = TO_MAIN_BY_LINK_89;

const Submenu SUBMENUS[] = {
    {3,
     {2, 0, 0, 0},
     "Blank/Unblank",
     13,
     "Blank All Of A Type*Blank All Except A Type*Blank All*Blank, Select From A Type*Blank, Select From All*"
     "Blank All Except N1 To N2*Blank Levels/Pens/Colors*Unblank All*Unblank All Of A Type*"
     "Unblank All Except A Type*Unblank N1 To N2*Unblank Levels/Pens/Colors*Reverse Blank Status*",
     0x2200000,
     0,
     MAIN,
     MAIN,
     false,
     true,
     BLANK_ROWS},
    {10,
     {7, 0, 0, 0},
     "Plot/Input/Output",
     20,
     "Plot File Or Print/Plot*Create PostScript File*Create Gerber File*Copy Screen*Bulk Data Output*"
     "Bulk Data Input*Read Gerber File*Read HP-GL(/2) Or PCL5 File*Read Plot File*IGES Interface*"
     "Interleaf Interface*DXF Interface*Framemaker Interface*Patran Interface*CGM Interface*"
     "Create HP Laserjet (HP-GL) File*Point Line Interface*Create PDF File*Read STL File*MOSS Interface*",
     0x2700000,
     0x8000,
     MAIN,
     MAIN,
     false,
     false,
     PLOT_ROWS},
    {11,
     {8, 0, 0, 0},
     "Zoom/Depth/View Control",
     18,
     "Zoom Control (Windowing)*Change Depth*Change View(s) Displayed*Change Work View*Define Auxiliary View*"
     "ZClip*View Vectors*Reserved*View Borders On/Off*Dynamic Mode*Set Construction Plane View*"
     "Hidden Line Removal*View Dependent Display*Output Auxiliary Views*Drawing Layout*Shading Module*"
     "Direct3D Shading*OpenGL Shading*",
     0x2800000,
     0,
     MAIN,
     MAIN,
     false,
     false,
     VIEW_ROWS},
    {12,
     {9, 0, 0, 0},
     "Point",
     17,
     "Crosshair Position*Key In Coordinates*Polar*Delta*Vectored*Circle Or Ellipse Center*"
     "On A Circle On An Angle*Entity Endpoint*Intersect Two Entities*Recreate Spline Points*On A Line*"
     "Curve Normals*Modify/Replace*On An Entity At A Parameter*Surface Normal*Text Origin*Between Two Points*",
     0x2900000,
     0x8000,
     MAIN,
     MAIN,
     true,
     false,
     POINT_ROWS},
    {13,
     {10, 0, 0, 0},
     "Line/Chamfer",
     18,
     "Crosshair Position*Key In Coordinates*Join Two Entities*Tangent To Two Entities*"
     "Infinite Horiz. Or Vertical*Tanto A Curve*Polar Line*Thru Point And Parlel A Line*"
     "Thru Point And Perpto A Curve*Parlel A Line At A Distance*Multiple Parallel Lines (Wall)*Break Line*"
     "Segment A Line*Infinite Status*Line And Arc String*Chamfer*Delta*Reflect Off Surface Or Curve*",
     0x2a00000,
     0x8000,
     MAIN,
     MAIN,
     false,
     false,
     LINE_ROWS},
    {14,
     {11, 0, 0, 0},
     "Arc/Circle/Fillet",
     16,
     "Crosshair Position Center*Key In Center Coordinates*Select Center Point*Center Point And Tangent Curve*"
     "Through Three Points*Center Point And Two Edge Points*Edge Point And Tangent Curve*Modify Radius/Angles*"
     "Fillet (Tangent To Two Curves)*Modify/Replace*Dynamic Arcs/Circles*Inscribed In Three Lines*"
     "Crosshair Position Center And Edge*Tangent To Three Curves*Divide An Arc Into N Segments*Polar From Arc*",
     0x2b00000,
     0x8000,
     MAIN,
     MAIN,
     false,
     false,
     ARC_ROWS},
    {15,
     {12, 0, 0, 0},
     "Other Curves",
     9,
     "Splines*Offset Curves*Conics*String*Polygons*Convert Curves*Contours*Composite Curve*Insert Image*",
     0x2c00000,
     0,
     MAIN,
     MAIN,
     false,
     false,
     OTHER_CURVE_ROWS},
    {16,
     {13, 0, 0, 0},
     "Entity Manipulation",
     14,
     "Modals*Arrays*Group*Mirror*Translate*Rotate*Copy And Translate*Copy And Rotate*Array Explode*Stretch*"
     "Trim/Extend Curves*Projected Entities*Group Explode*Zero Z Coordinates*",
     0x2d00000,
     0,
     MAIN,
     MAIN,
     false,
     false,
     MANIPULATION_ROWS},
    {17,
     {14, 0, 0, 0},
     "Data Verification",
     19,
     "Points*Lines*Arcs/Circles/Fillets*Splines*Ellipses*Hyperbolas*Parabolas*Arrays*Groups*"
     "General Measurements*Drafting Entities*Triangles/Rectangles/Hexagons*Levels/Pens/Colors/Weights/Fonts*"
     "View Of Definition*Any Entity*All With Pen No. N*Entity Type Count*Identify*List Used Levels*",
     0x2e00000,
     0,
     MAIN,
     MAIN,
     false,
     false,
     VERIFY_ROWS},
    {21,
     {12, 3, 0, 0},
     "Conics",
     5,
     "Ellipse*Hyperbola*Parabola*General Conic*Modify Angles*",
     0x2c18000,
     0x400,
     15,
     MAIN,
     false,
     false,
     CONIC_ROWS},
    {22,
     {12, 5, 0, 0},
     "Polygons",
     4,
     "Triangle*Rectangle*Hexagon*N-Gon*",
     0x2c28000,
     0x400,
     15,
     MAIN,
     false,
     false,
     POLYGON_ROWS},
    {32,
     {14, 18, 0, 0},
     "Identify",
     4,
     "Display Last Seq. No. Used*Display Entity Sequence Number*Identify Entity Number N*"
     "Identify Entities N1 to N2*",
     0x2e90000,
     0x400,
     17,
     MAIN,
     false,
     false,
     IDENTIFY_ROWS},
    {50,
     {15, 0, 0, 0},
     "Extended Geometry",
     14,
     "Surfaces*Projection With Surfaced Edges*General Surface Intersections*Confined Surface Intersections*"
     "Project Curve To Surface*Surface Edge Curve*Draft Curve To Surface*Modify Surface Paths*"
     "Define Lines From Surface*Draft Curve To Depth*3-D Spline*Cross Section*Surface Normals*"
     "Modify Surface Parameters*",
     0x2f00000,
     0,
     BY_89,
     BY_89,
     false,
     false,
     EXTENDED_ROWS},
    {52,
     {15, 1, 0, 0},
     "Surfaces",
     12,
     "Plane*Surface Of Revolution*3-D Tabulated Cylinder*Ruled Surface*Developable Surface*Free Form Surface*"
     "Fillet Surface*Sphere*Cylinder*Torus*Cone*Composite*",
     0x2f08000,
     0,
     50,
     50,
     false,
     false,
     SURFACE_ROWS},
    {54,
     {16, 0, 0, 0},
     "Drafting",
     20,
     "Drafting Modals*Dimension Characteristics*Cross-Hatching*Detail Magnification*Arrow On Curve*"
     "Linear Dimensions*Angular Dimension*Radius Dimension*Diameter Dimension*General Note*General Label*"
     "Edit Drafting Entity*Text Editing With Notepad*General Note I/O*Balloon*Geometric Tolerancing*"
     "Automatic Recreation*Centerline*Text Line Editor*Drafting Standards*",
     0x3000000,
     0,
     BY_89,
     BY_89,
     false,
     false,
     DRAFTING_ROWS},
    {57,
     {18, 0, 0, 0},
     "Additional Applications",
     6,
     "Property Management*Design Element Library*Programming Interface*Zov User Interface*Palette*"
     "N/C Machining*",
     0x3200000,
     0,
     BY_89,
     BY_89,
     false,
     false,
     ADDITIONAL_ROWS},
    {GROUP_NC_MACHINING,
     {18, 6, 0, 0},
     "N/C Machining",
     11,
     "N/C Modals*Point to Point*Profile*Pocket*3-Axis Milling*5-Axis End Cutting*Absolute Tool Motion*"
     "CL-File Edit*Output CL-File*Lathe*Define or Modify Tool*",
     0x3200000,
     0,
     57,
     57,
     false,
     false,
     NC_ROWS,
     enter_nc_menu_page,
     take_nc_menu_choice},
};

constexpr std::array TRIM_ROWS = {TRIM_AGAIN};
// Group 28 has no menu of its own: its one row is taken at once.
const Submenu TRIM_AGAIN_MENU{28,    {13, 0, 0, 0}, "Entity Manipulation", 0, "", 0x2d00000, 0, MAIN, MAIN, false,
                              false, TRIM_ROWS};

}  // namespace

const PlainMenu MAIN_MENU{{0, 0, 0, 0},
                          "CAD Vek Main Menu",
                          18,
                          "System Modals*Blank/Unblank*Delete*Save/Quit/New Drawing*Entity Characteristics*"
                          "Drawing/Pattern Management*Plot/Input/Output*Zoom/Depth/View Control*Point*Line/Chamfer*"
                          "Arc/Circle/Fillet*Other Curves*Entity Manipulation*Data Verification*Extended Geometry*"
                          "Drafting*Geometric Analysis*Additional Applications*"};
const PlainMenu DRAWING_PATTERN_MENU{
    {6, 0, 0, 0}, "Drawing/Pattern Management", 2, "Drawing Management*Pattern Management*"};
const PlainMenu DRAWING_MANAGEMENT_MENU{{6, 1, 0, 0},
                                        "Drawing Management",
                                        8,
                                        "Save Current Drawing As ...*Reload*List Drawings*Delete Drawing*"
                                        "Release Drawing As Final*List Directories*Change Directory*"
                                        "Key In Internal Drawing ID*"};
const PlainMenu PATTERN_MANAGEMENT_MENU{{6, 2, 0, 0},
                                        "Pattern Management",
                                        9,
                                        "Create A Pattern*Retrieve A Pattern*List Patterns*Delete a Pattern*"
                                        "Open Pattern Library*Level Processing*Snapshot A Pattern*"
                                        "Retrieve As Template*Modals*"};

namespace {
constexpr std::int32_t key_code(const std::int32_t (&k)[4]) { return k[0] + 32 * k[1] + 1024 * k[2] + 32768 * k[3]; }
}  // namespace

const Submenu* submenu_of_group(std::int32_t group) {
  if (group == TRIM_AGAIN_MENU.group) return &TRIM_AGAIN_MENU;
  for (const Submenu& m : SUBMENUS)
    if (m.group == group) return &m;
  return nullptr;
}

const Submenu* submenu_of_key(std::int32_t key) {
  for (const Submenu& m : SUBMENUS)
    if (key_code(m.key) == key) return &m;
  return nullptr;
}

std::int32_t submenu_key_code(const Submenu& menu) { return key_code(menu.key); }
std::span<const Submenu> all_submenus() { return SUBMENUS; }

const MenuRow* menu_row(const Submenu& menu, std::int32_t item) {
  for (const MenuRow& r : menu.rows)
    if (r.item == item) return &r;
  return nullptr;
}

const PlainMenu* plain_menu_of_key(std::int32_t key) {
  for (const PlainMenu* m : {&MAIN_MENU, &DRAWING_PATTERN_MENU, &DRAWING_MANAGEMENT_MENU, &PATTERN_MANAGEMENT_MENU})
    if (key_code(m->key) == key) return m;
  return nullptr;
}
std::int32_t plain_menu_key_code(const PlainMenu& menu) { return key_code(menu.key); }

std::int32_t apply_menu_row(const MenuRow& row, std::int32_t item) {
  if (row.reply != KEEP) CMDSTA.reply = row.reply;
  if (row.conic != KEEP) CONWRK.conic_kind = row.conic;
  if (row.projection != KEEP) CONWRK.projection_mode = row.projection;
  if (row.third_param != KEEP) CONWRK.int_params[2] = row.third_param;
  if (row.view_mode != KEEP) CMDSTA.view_control_mode = row.view_mode;
  if (row.group != KEEP) return KEEP;
  CMDSTA.sub_item = row.sub == ITEM ? item : row.sub;
  if (row.kind != KEEP) CMDSTA.drafting_kind = row.kind;
  if (row.code != KEEP) CMDSTA.drafting_code = row.code;
  CMDSTA.next_link = row.next;
  if (row.next2 != KEEP) CMDSTA.next_link2 = row.next2;
  return row.link;
}
