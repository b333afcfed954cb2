// The library modals: their defaults, the line classes and the setters that
// make a class current before a drawing routine stores entities, the Modals
// menu (library state 122) with its items (states 234-246 and 248), the
// class editor and the Display Modals list.
//
// The modal words are SYSMOD's library_* words (kept with the drawing;
// LIBMOD names them), DELCOM.no_centre_lines and DELCOM.drag_mode.
#pragma once

#include <cstdint>
#include <string>

// The line classes, 1-based as SYSMOD.library_line_class[class - 1] holds them.
enum LineClass : std::int32_t {
  CLASS_LIGHT_OBJECT = 1,
  CLASS_HEAVY_OBJECT = 2,
  CLASS_LIGHT_DASH = 3,
  CLASS_HEAVY_DASH = 4,
  CLASS_PHANTOM = 5,
  CLASS_CENTRELINE = 6,
};
// The four words of a class.
enum ClassWord : std::int32_t { CLASS_FONT = 0, CLASS_PEN = 1, CLASS_WEIGHT = 2, CLASS_COLOUR = 3 };

// The line font names and the colour names the modals show, "*"-ended.
inline constexpr const char* LIBRARY_LINE_FONTS =
    "Solid*Short Dash*Phantom*Centerline*Medium Dash*Long Dash*Dash Dot*Dash Dot Dot*Dash Dash Dot*Dotted*"
    "Set Set Specifications*";
inline constexpr const char* LIBRARY_COLOURS =
    "White*Red*Green*Blue*Magenta*Yellow*Cyan*Gold*Skyblue*Tan*Purple*Pink*Deep Pink*Orange*Sea Green*Black*";
inline constexpr const char* LIBRARY_CLASS_NAMES =
    "Light Object Lines*Heavy Object Lines*Light Dash Lines*Heavy Dashlines*Phantom Lines*Centerlines*";
// The fonts a class may take (the list's last name is not a font).
inline constexpr std::int32_t LIBRARY_FONT_COUNT = 10;

// The class a body or a head is drawn in under `visibility`. Touch no
// shared words.
LineClass body_line_class(std::int32_t visibility);
LineClass head_line_class(std::int32_t visibility);

// The line-class setters: each makes one class current, storing its font,
// pen, weight and colour minus 1 into CMDSTA.line_font, ADCOM.current_pen,
// SYSMOD.weight and SYSMOD.colour. Read SYSMOD.library_line_class and, for
// the body and head, SYSMOD.library_visibility.
void use_line_class(LineClass k);
void use_body_line_attrs();
void use_head_line_attrs();
void use_light_object_line_attrs();
void use_heavy_object_line_attrs();
void use_light_dash_line_attrs();
void use_heavy_dash_line_attrs();
void use_phantom_line_attrs();
void use_centerline_attrs();

// Whether all 24 class words are 0 (a drawing that never held the library
// modals). Reads SYSMOD.library_line_class.
bool library_classes_unset();
// The defaults: the six classes, simplified threads, visible, inch sizes,
// slotted heads, drag mode off, clinch code 0; the drawing is marked
// changed. Writes the SYSMOD library words, DELCOM.drag_mode,
// DELCOM.clinch_code, SYSMOD.drawing_modified.
void set_library_modal_defaults();

// The Modals menu (state 122): in dialog mode the modals dialog; otherwise
// the text menu, its items run until it is left. Returns to the main menu.
void run_library_modals_menu();
// A modal item resumed at its state (234-246, 248); the caller then shows
// the Modals menu again.
void resume_library_modal_item(std::int32_t state);

// The class editor's check of a class typed in form 242: pens 1-16 and the
// listed fonts 1-10. Touches no shared words.
bool library_class_acceptable(const std::int32_t values[4]);

// The Display Modals value texts. Touch no shared words.
std::string thread_form_text(std::int32_t thread_form);
std::string visibility_text(std::int32_t visibility);
// Colour c (1-based) of a class by name; colour 1 is "Black" on a light
// background. Empty for a colour outside 1-16.
std::string class_colour_text(std::int32_t colour, bool light_background);
// Font f (1-based) of a class by name, empty outside the list.
std::string class_font_text(std::int32_t font);

// The 31 option texts of Display Modals as the two pages show them ("*"
// after each): page 1 the seven modal lines and classes 1-3, page 2
// classes 4-6. Reads the library modals, DELCOM, the background words.
std::string display_modals_page(std::int32_t page);

// Help topics of the modal items.
inline constexpr std::int32_t HELP_THREAD_FORM = 0x3213C20;
inline constexpr std::int32_t HELP_VISIBILITY = 0x3213C40;
inline constexpr std::int32_t HELP_HEAD_SLOT = 0x3213C60;
inline constexpr std::int32_t HELP_CENTRE_LINES = 0x3213C80;
inline constexpr std::int32_t HELP_INCH_METRIC = 0x3213CA0;
inline constexpr std::int32_t HELP_DRAG_MODE = 0x3213CC0;
inline constexpr std::int32_t HELP_LINE_FONTS = 0x3213CE0;  // class k: + k
inline constexpr std::int32_t HELP_DISPLAY_MODALS = 0x3213D20;
