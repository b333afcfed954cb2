// The DXF reader's notion of the drawing's settings: DXF colour numbers and
// the engine colours nearest to them, line-type names and line fonts, the
// layer-to-level mapping of a run with its layer map file, and the header
// variables the reader honours.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ---- Colours ----

// The reference red, green and blue (0-255) of DXF colour number c, 1-255;
// other numbers give black. Touches no shared words.
std::array<double, 3> dxf_aci_rgb(std::int32_t c);

// The engine colour 0-14 whose palette colour is nearest to DXF colour c
// (1-255; 7 is always 0); `palette` holds the 27 palette words 0xRRGGBB.
// Numbers outside 1-255 give 0. Touches no shared words.
std::int32_t nearest_engine_colour_in(std::int32_t c, const std::int32_t (&palette)[27]);

// The squared distance of palette word `word` (0xRRGGBB) from the reference
// colour `rgb`. Touches no shared words.
double rgb_distance_squared(const std::array<double, 3>& rgb, std::int32_t word);

// nearest_engine_colour: as above with the current palette.
std::int32_t nearest_engine_colour(std::int32_t c);

// ---- Line types ----

// The engine line font of a DXF line-type name, or nothing for a name that
// fits no rule: "CONTINUOUS" 0; names beginning "DASHED" 4, "PHANTOM" 2,
// "CENTER" 3, "HIDDEN" 1, "DOT" 9, "DASHDOT" 6, "BORDER" 8, "DIVIDE" 7.
// Touches no shared words.
std::optional<std::int32_t> dxf_line_font(std::string_view name);

// ---- Layers of the run ----

// The level given to a layer name met first in this run, in the order of
// first meeting; nothing when 1024 names are already known. `added` is set
// when the name was new. Touches no shared words but the run's own table.
std::optional<std::int32_t> map_dxf_layer_name(std::string_view name, bool& added);

// Forgets the names met so far (a new run).
void forget_dxf_layer_names();

// A layer map pair as written to the file: the name without trailing
// blanks (at most 32 characters) on one line, then a blank and the level.
std::string layer_map_lines(std::string_view name, std::int32_t level);

// One pair of a layer map file: the layer name (at most 32 characters) and
// the level number as written (not yet checked against 0-1023).
struct LayerMapPair {
  std::string name;
  long level = 0;
};
// The pairs of the layer map file at `path`, read until its end, a blank
// name line or a level line that is not a number; nothing when the file
// cannot be opened. Touches no shared words.
std::optional<std::vector<LayerMapPair>> read_layer_map_pairs(const std::string& path);

// ---- Header variables ----

// How a header variable's value is read.
enum class HeaderValue { NONE, INTEGER, REAL, TEXT };

// The kind of value the header variable `name` takes (NONE for a name the
// reader does not honour). Touches no shared words.
HeaderValue dxf_header_value_kind(std::string_view name);

// The trimmed text: trailing blanks (and a carriage return) removed.
std::string_view trim_right(std::string_view text);
// The text without its leading blanks and trimmed as trim_right does.
std::string_view trim_blanks(std::string_view text);

// ---- Values ----

// The integer of a free-format value token as a base-10 strtoll reads it
// whole (leading white space and a sign allowed); nothing for a token with
// other characters or a value outside 32 bits. Touches no shared words.
std::optional<std::int32_t> dxf_integer_value(std::string_view token);

// The real of a free-format value token: "D" or "d" stands for "E"; only
// digits, signs, a point and an exponent, read whole as strtod reads them
// in the C locale, finite and within single precision (3.4E38); nothing
// otherwise (also for a value that underflows). Touches no shared words.
std::optional<float> dxf_real_value(std::string_view token);
