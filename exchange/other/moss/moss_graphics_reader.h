// The MOSS graphics file reader: 80-column cards of colour, thickness,
// font, line-type and symbol blocks, then sheets, polylines, arcs, pip
// marks, texts, symbols and hatches, made into entities of the drawing, with
// a log of every card not understood. read_moss_graphics_cards holds the
// whole reading and touches no shared words; read_moss_graphics_file wires
// it to the MOSS unit, the log unit and the drawing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "output/import/imported_entity.h"
#include "platform/units/units.h"

// The unit the log is written on.
inline constexpr int MOSS_LOG_UNIT = 13;
// The entries of each table (numbers 1 to 10).
inline constexpr std::size_t MOSS_TABLE_SIZE = 10;
// Words of the vector store shared by line types and symbols.
inline constexpr std::int32_t MOSS_VECTOR_STORE = 1000;
// Palette colours the colour map chooses among.
inline constexpr std::size_t MOSS_PALETTE_COLOURS = 27;

// The tables of a read. The colour map, the font values and the extents
// keep what an earlier read left; the rest is cleared at each read.
struct MossGraphicsTables {
  std::array<std::int32_t, MOSS_TABLE_SIZE> colour_map{};  // drawing colour of a MOSS colour number
  std::array<float, MOSS_TABLE_SIZE> font_height{};  // character height
  std::array<float, MOSS_TABLE_SIZE> font_width{};  // width factor
  std::array<float, MOSS_TABLE_SIZE> font_spacing{};  // character pitch relative to the character width
  std::array<std::array<float, 2>, MOSS_TABLE_SIZE> line_type_extents{};  // x, y extent of a vector line type
  std::array<std::array<float, 2>, MOSS_TABLE_SIZE> symbol_extents{};  // x, y extent of a symbol's strokes
  // Cleared at each read.
  std::array<std::int32_t, MOSS_TABLE_SIZE> font_flag{};  // 1: the font's selector is above 7.5
  std::array<std::int32_t, MOSS_TABLE_SIZE> weight_map{};  // weight code of a thickness number
  std::array<std::int32_t, MOSS_TABLE_SIZE> line_types{};  // 0 or -font (standard), or parts x 65536 + start
  std::array<std::int32_t, MOSS_TABLE_SIZE> symbols{};  // start x 65536 + parts
};

// An entity of the file with the colour it is made in.
struct MossGraphicsEntity {
  ImportedEntity entity;  // type, data, weight and line font (pen, level and fill from `like`)
  std::int32_t colour = 0;  // SYSMOD.colour while it is made
};

// A weight code and whether the thickness had no room of its own.
struct MossWeight {
  std::int32_t code = 0;
  bool nearest = false;  // the decimal weights were full: the nearest one was taken
};

// What the reading takes from the drawing and gives to it.
struct MossGraphicsHooks {
  std::array<std::int32_t, MOSS_PALETTE_COLOURS> palette{};  // 0xRRGGBB of the palette colours
  std::int32_t colour = 0;  // colour, weight and line font at the start, put back after each element
  std::int32_t weight = 0;
  std::int32_t line_font = 0;
  float pi = 3.1415927f;
  ImportedEntity like;  // pen, level and area fill of what is made
  std::function<MossWeight(float thickness)> weight_for_thickness;
  std::function<std::int32_t(const MossGraphicsEntity&)> make;  // the id made (0 for none)
  std::function<void(std::int32_t line, std::string_view text)> log;
  std::function<void(std::int32_t percent)> progress;  // at 20 % steps of `lines`
};

// How a read ended.
enum class MossReadEnd { END_CARD, STOPPED };

// "Line", the line number in four columns ("****" past 9999), ":" and the
// text. Touches no shared words.
std::string moss_log_line(std::int32_t line, std::string_view text);
// The log's name under ICNTL.file_name_style `style`: "moss_summary" (1),
// "mosssumm.txt" (2), "moss_translator_summary" (others).
std::string moss_log_name(std::int32_t style);
// The colour code of red, green, blue (0 to 1) by the nearest of palette
// colours 2-8, the first of equally near ones. Touches no shared words.
std::int32_t moss_nearest_colour(std::span<const std::int32_t> palette, float red, float green, float blue);
// The weight code 2i + 6 of the decimal weight i (from 1) nearest to
// `thickness` among `weights` (0 for none). Touches no shared words.
std::int32_t moss_nearest_weight(std::span<const float> weights, float thickness);

// Reads the cards `next` gives (a file of `lines` lines, for the progress)
// into entities given to `hooks.make`, logging through `hooks.log`; the
// tables are those of the read. Touches no shared words.
MossReadEnd read_moss_graphics_cards(const units::RecordSource& next, std::int32_t lines, MossGraphicsTables& tables,
                                     const MossGraphicsHooks& hooks);

// log_moss_message: one log line to the log unit.
void log_moss_message(std::int32_t line, std::string_view text);

// read_moss_graphics_file is declared in moss_command.h: the file open on
// the MOSS unit read into the drawing, the log made fresh on the log unit
// (named by ICNTL.file_name_style) and closed, the colour, weight and line
// font put back. Reads ICNTL.file_name_style, CMDSTA.pi, the palette,
// ADCOM.current_pen, ADCOM.current_level, SYSMOD.area_fill. Writes
// SYSMOD.decimal_weights, ATTMOD.weight_count (new thicknesses); the
// message and question lines; creates entities.
