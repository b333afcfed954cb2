// The font table: the table fonts built from the system's font families or
// the table file "cad_fonts", the font menu list, user-defined font loads,
// the curve factors and the font command (link 179).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prompt/prompt_record.h"

// The most table fonts, and the font menu list's text capacity.
constexpr std::int32_t MAX_TABLE_FONTS = 2500;
constexpr std::size_t FONT_LIST_CAPACITY = 60000;

// Every font name that the text, drafting and attribute commands offer:
// entry i is font index i - 1; "Dummy Display" ends it.
extern OptionList<FONT_LIST_CAPACITY> font_menu_list;
// 1 once a table font has been entered.
extern std::int32_t table_fonts_present;
// 1 after the start-up build: every later build is a user load.
extern std::int32_t font_table_built;
// The stroke-font file being loaded, without ".fnt": blank padded.
struct FontFileName {
  char text[100];  // blank padded
  std::int32_t length;  // characters used
};
extern FontFileName font_file_name;

// The font table as it stands at program start: no table fonts and the
// twelve built-in names with "Dummy Display". Touches FONTNM, TXTMOD and the
// words above.
void reset_font_table();

// One table line taken apart by the keyword rules. Touches no shared words.
struct FontTableLine {
  std::int32_t kind = 0;  // 0 stroke-font file, 1 Korean stroke-font file, 11 "bitmap", 12 "scale"
  std::string name;  // first token, or for "scale" every word before the keyword
  std::string keyword;  // "", "bitmap", "scale" or "han1"
  std::string device_font;  // "bitmap": the words after the keyword
};
// Blank lines give nothing. `scale_allowed` false: "scale" is a plain word
// (a user load offers no system faces by "scale").
std::optional<FontTableLine> parse_font_table_line(std::string_view line, bool scale_allowed);

// The table lines made from the system's families: sorted ignoring case,
// four "scale" lines per family (regular, Italic, Bold, Bold Italic), each
// line at most 100 characters with its keyword kept. Touches no shared words.
std::vector<std::string> font_table_lines_from_families(std::vector<std::string> families);

// Builds the table from `lines` as the start-up build does (the list count
// set to 11, each line entered, "Dummy Display" appended unless the build
// stopped). Reads and writes FONTNM, TXTMOD.font_kind, the words above.
void build_font_table_from_lines(const std::vector<std::string>& lines);

// build_font_table: the start-up build (while font_table_built is 0: from
// the families the window layer lists, or from "cad_fonts" in the home folder
// on a host without a window system) or a user load (CMDSTA.step 2: the name
// handed over in CONWRK.int_params from word 2, its length in CMDSTA.reply; otherwise asked).
// Writes ICNTL.help_context, FONTNM, TXTMOD.font_kind and the words above.
void build_font_table();

// key_in_curve_factors: edits the spline and arc factors (FNTMOD) with form
// 159. Writes ICNTL.help_context.
void key_in_curve_factors();
// The factors as stored: both asked again while either is 0 or less (nullopt),
// else lowered to 10 and 360. Touches no shared words.
struct CurveFactors {
  std::int32_t spline_factor;  // 1-10
  std::int32_t arc_factor;  // 1-360
};
std::optional<CurveFactors> accepted_curve_factors(std::int32_t spline, std::int32_t arc);

// build_font_name_list: the caller's option list gets the font menu list's
// count and names, never past its capacity.
void build_font_name_list(OptionListRef list);

// run_font_command: the worker of link 179, a two-step menu over
// CMDSTA.sub_item and CMDSTA.step. Leaves through a link.
[[noreturn]] void run_font_command();
