// Link numbers: a command's link number is its key code, and each one that
// the code names is written here once.
#pragma once

#include <cstdint>

// The table of entries runs from LINK_FIRST to LINK_LAST; numbers outside it
// run the operations menu.
constexpr std::int32_t LINK_FIRST = -4;
constexpr std::int32_t LINK_LAST = 224;
constexpr int LINK_TABLE_SIZE = LINK_LAST - LINK_FIRST + 1;  // 229

// Links -4..-1 end the run with their number as the exit code.
constexpr std::int32_t LINK_END_AFTER_FAULT = -4;  // crash path: recovery save
constexpr std::int32_t LINK_END_WITH_SAVE = -3;  // recovery save, then end
constexpr std::int32_t LINK_END_QUIET = -2;  // no recovery save
constexpr std::int32_t LINK_END = -1;  // user exit, end of input: no recovery save

constexpr std::int32_t LINK_DRAWING_MANAGEMENT = 0;  // front end: open or create a drawing
constexpr std::int32_t LINK_STORE_ENTITY = 1;  // store the entity described in ENTHDR
constexpr std::int32_t LINK_OPERATIONS_MENU = 2;  // "Select your next operation"
constexpr std::int32_t LINK_BLANK_DELETE = 3;  // blank, delete and display items
constexpr std::int32_t LINK_SELECT_ENTITIES = 4;  // selection modes, then back to the command
constexpr std::int32_t LINK_PICK_AT_CROSSHAIR = 5;
constexpr std::int32_t LINK_WINDOW_FENCE = 6;  // window and fence input
constexpr std::int32_t LINK_HATCH_BOUNDARY = 7;  // chain a crosshatch boundary
constexpr std::int32_t LINK_HATCH_POINTS = 8;  // boundary chain to point lists
constexpr std::int32_t LINK_ZOOM_DEPTH = 9;  // zoom and work depth (tab)
constexpr std::int32_t LINK_VIEW_LAYOUT = 10;  // view layout, auxiliary views, the views file
constexpr std::int32_t LINK_GROUP_TRANSFORM = 15;
constexpr std::int32_t LINK_DUPLICATE_TRANSFORM = 16;
constexpr std::int32_t LINK_MIRROR = 18;
constexpr std::int32_t LINK_VERIFY_ANY = 22;  // verify any picked entity
constexpr std::int32_t LINK_REGION_SELECT_MODALS = 23;  // region-select and variable modals
constexpr std::int32_t LINK_SYSTEM_MODALS = 24;
constexpr std::int32_t LINK_PROPERTIES = 25;
constexpr std::int32_t LINK_ATTRIBUTES_BOM = 27;  // attributes and the bill of materials
constexpr std::int32_t LINK_SAVE_AS = 28;  // save as, release, IGES
constexpr std::int32_t LINK_DRAWING_FILE_SERVICE = 29;  // retrieve, save, storage set-up, drawing list
constexpr std::int32_t LINK_DELETE_DRAWING = 30;  // delete a drawing file
constexpr std::int32_t LINK_IGES_WRITE = 31;  // write the drawing to the IGES file on unit 12
constexpr std::int32_t LINK_IGES_READ = 32;  // read the IGES file on the IGES input stream
constexpr std::int32_t LINK_PATTERNS = 33;  // pattern library menu ('!')
constexpr std::int32_t LINK_PATTERN_DEFINE = 34;  // '"'
constexpr std::int32_t LINK_PATTERN_PLACE = 35;  // '#'
constexpr std::int32_t LINK_PATTERN_STORE = 36;  // '$'
constexpr std::int32_t LINK_PATTERN_READ = 37;  // '%'
constexpr std::int32_t LINK_IGES_TRANSLATE_ENTITIES = 38;  // the entities of the checked IGES file
constexpr std::int32_t LINK_KEY_LOG_RECORDING = 39;  // session recording
constexpr std::int32_t LINK_MANIPULATION_MODALS = 40;  // '('
constexpr std::int32_t LINK_GEOMETRIC_ANALYSIS = 45;  // '-'
constexpr std::int32_t LINK_SECTION_PROPERTIES = 46;  // measure one analysis boundary
constexpr std::int32_t LINK_SPLINE_PLOT = 47;  // '/', the spline analysis plot
constexpr std::int32_t LINK_SOLID_PROPERTIES = 143;  // measure one boundary as a solid
constexpr std::int32_t LINK_POSITION_INPUT = 48;  // '0': position input around a running command
constexpr std::int32_t LINK_CLIPBOARD = 49;  // '1': cut, copy and paste (CMDSTA.step 2, 1, 5)
constexpr std::int32_t LINK_SHOW_MESSAGE = 50;  // '2': numbered message, then the command again
constexpr std::int32_t LINK_POINT_MENU = 55;  // '7'
constexpr std::int32_t LINK_POINT_STORE = 56;  // '8'
constexpr std::int32_t LINK_POINT_ON_CURVE = 57;  // '9'
constexpr std::int32_t LINK_LINE_MENU = 58;  // ':'
constexpr std::int32_t LINK_LINE_STORE = 59;  // ';'
constexpr std::int32_t LINK_LINE_STORE_2 = 60;  // '<'
constexpr std::int32_t LINK_LINE_STORE_3 = 61;  // '='
constexpr std::int32_t LINK_CHAMFER = 62;  // '>'
constexpr std::int32_t LINK_ARC_MENU = 63;  // '?'
constexpr std::int32_t LINK_ARC_STORE = 64;  // '@'
constexpr std::int32_t LINK_TANGENT_ARC = 65;  // 'A'
constexpr std::int32_t LINK_CURVE_REDRAW = 66;  // 'B': trims and redraws curves, back to CMDSTA.previous_link
constexpr std::int32_t LINK_SPLINE_CONIC_MENU = 67;  // 'C'
constexpr std::int32_t LINK_SPLINE_STORE = 69;  // 'E': fits and stores the prepared spline
constexpr std::int32_t LINK_OFFSET_CURVE = 70;  // 'F'
constexpr std::int32_t LINK_OFFSET_ENGINE = 71;  // 'G': offsets the picked chain, back to link 70
constexpr std::int32_t LINK_STRING = 75;  // 'K'
constexpr std::int32_t LINK_STRING_SEGMENT = 76;  // 'L': bearing, arc and curve segments of a string
constexpr std::int32_t LINK_MOVE_STRETCH = 77;  // 'M'
constexpr std::int32_t LINK_STRETCH_ENGINE = 78;  // 'N': stretches the lines, then link 16 moves the rest
constexpr std::int32_t LINK_SEQUENCE_NUMBERS = 79;  // 'O'
constexpr std::int32_t LINK_TRIM_EXTEND = 80;  // 'P'
constexpr std::int32_t LINK_DISPLAY_CONTROL = 81;  // 'Q'
constexpr std::int32_t LINK_REDRAW_END = 84;  // 'T': end of a redraw
constexpr std::int32_t LINK_ONE_WALK_REDRAW = 85;  // 'U': the redraw of repntd
constexpr std::int32_t LINK_SELECT_LEVELS = 90;  // 'Z': all on the chosen levels, then link 4
constexpr std::int32_t LINK_DIMENSION_PROMPT = 91;  // '['
constexpr std::int32_t LINK_DIMENSION_STORE = 93;  // ']'
constexpr std::int32_t LINK_PROJECTION = 95;  // '_'
constexpr std::int32_t LINK_SECTION_HATCH = 96;  // builds a crosshatch (sub-item 2)
constexpr std::int32_t LINK_DRAFTING_MODALS = 97;  // 'a': the drafting modals and editing menu items
constexpr std::int32_t LINK_DRAFTING_LAYOUT = 99;  // 'c': a drafting entity laid out around its text
constexpr std::int32_t LINK_LINEAR_DIMENSION_MENU = 101;  // 'e'
constexpr std::int32_t LINK_ORDINATE_DIMENSION = 104;  // 'h'
constexpr std::int32_t LINK_DETAIL_MAGNIFICATION = 105;  // 'i'
constexpr std::int32_t LINK_CUT_BY_CIRCLE = 106;  // 'j'
constexpr std::int32_t LINK_ORDINATE_STORE = 107;  // 'k'
constexpr std::int32_t LINK_RUNNING_DIMENSION = 108;  // 'l'
constexpr std::int32_t LINK_RUNNING_STORE = 109;  // 'm'

// The design element library.
constexpr std::int32_t LINK_DESIGN_LIBRARY = 87;  // 'W'

// The display passes that draw new and changed entities and go back to the
// command that made them.
constexpr std::int32_t LINK_PASS_R = 82;  // 'R': curves, composites, groups; lists of ids; the redraw of the views
constexpr std::int32_t LINK_PASS_S = 83;  // 'S': conics, splines, arrays
constexpr std::int32_t LINK_PASS_s = 115;  // 's': linear and diameter dimensions
constexpr std::int32_t LINK_PASS_t = 116;  // 't': radius dimensions, labels, notes and the like
constexpr std::int32_t LINK_PASS_u = 117;  // 'u': angular dimensions
constexpr std::int32_t LINK_PASS_w = 119;  // 'w': centerlines and crosshatching
constexpr std::int32_t LINK_PASS_147 = 147;  // 3-D curves, surfaces and the remaining geometry

constexpr std::int32_t LINK_UNDO = 111;
constexpr std::int32_t LINK_3D_CURVE_STORE = 123;  // '{'
constexpr std::int32_t LINK_CURVE_EVALUATION = 54;  // curve evaluation; mode 4 orients a chain of curves
constexpr std::int32_t LINK_RULED_SURFACE_STORE = 124;  // '|'
constexpr std::int32_t LINK_SURFACE_PROJECTION = 128;
constexpr std::int32_t LINK_SURFACE_ENGINES = 137;
constexpr std::int32_t LINK_SURFACE_MESH_STORE = 146;
constexpr std::int32_t LINK_SURFACE_CURVES = 121;  // the extended geometry commands
constexpr std::int32_t LINK_SURFACE_COMMANDS = 136;  // the surface definition commands
constexpr std::int32_t LINK_SURFACE_SECTION_POINT = 129;  // section point; the confined intersection engine
constexpr std::int32_t LINK_SURFACE_SECTION_TRACE = 130;  // traces and stores a surface section
constexpr std::int32_t LINK_SURFACE_EDGE_START = 140;  // the edge a section trace starts from
constexpr std::int32_t LINK_MACRO_DIRECTORY = 195;  // asks for the macro directory
constexpr std::int32_t LINK_REDO = 196;
constexpr std::int32_t LINK_MACRO = 198;

// Extension library ranges.
constexpr std::int32_t LINK_USER_FONTS = 179;  // user-defined fonts menu
constexpr std::int32_t LINK_CHARACTER_EDITOR = 180;  // character files and templates
constexpr std::int32_t LINK_EXTENSION_FIRST = 182;
constexpr std::int32_t LINK_EXTENSION_LAST = 190;
constexpr std::int32_t LINK_EXTENSION2_FIRST = 201;
constexpr std::int32_t LINK_EXTENSION2_LAST = 220;

constexpr std::int32_t LINK_MENU_PAGE = 89;  // the menus of main-menu items 15 to 18
constexpr std::int32_t LINK_ENTITY_CHARACTERISTICS = 139;  // entity characteristics
constexpr std::int32_t LINK_ATTRIBUTE_EDITOR = 144;  // entity attribute editor (Ctrl-Y)

// The user applications and the title-block add-on's links.
constexpr std::int32_t LINK_USER_APPLICATIONS = 181;  // user applications; item 4 the add-on's menu
constexpr std::int32_t LINK_FORMAT_UTILITIES = 222;  // "Dwg Format & Zov Load Utilities"
constexpr std::int32_t LINK_SEATING_PLAN_MENU = 223;  // "SEATING PLAN MENU"
constexpr std::int32_t LINK_STICKER_MENU = 224;  // "TITLE BLOCK MENU"
