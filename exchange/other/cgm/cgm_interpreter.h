// The CGM element interpreter, the upper half of CGM import: it pulls the
// elements of an open metafile one at a time through the element reader,
// keeps the metafile, picture and attribute state the descriptor, control
// and attribute elements set, hands every graphical primitive to the
// primitive converters (cgm_primitives.h) and writes the summary file.
//
// Reads and writes CGMSTA, the palette, SYSMOD.colour, SYSMOD.weight and
// CMDSTA.line_font (each put back after every element), the prompt
// areas; creates entities through the converters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/other/cgm/cgm_element_reader.h"

// The interpreter's state for one import; -1 (-1.0) is a value no element
// has set yet.
struct CgmPictureState {
  // Descriptor values.
  std::int32_t integer_precision;  // bits of ordinary integer parameters (binary)
  std::int32_t real_format;  // binary real format code, or the character encoding's no-exponent flag
  std::int32_t real_exponent;  // character encoding: default exponent of reals
  std::int32_t index_precision;  // bits of index parameters (binary)
  std::int32_t colour_precision;  // bits (character, binary) or largest value (clear text) of a component
  std::int32_t colour_index_precision;  // bits (character, binary) or largest value (clear text) of an index
  std::int32_t black[3];  // colour value extent: the black reference
  std::int32_t white[3];  // colour value extent: the white reference
  // Picture and attribute values.
  std::int32_t colour_mode;  // 0 indexed, 1 direct
  std::int32_t line_width_mode;  // 0 abstract, 1 scaled
  std::int32_t marker_size_mode;  // 0 abstract, 1 scaled
  std::int32_t edge_width_mode;  // 0 abstract, 1 scaled
  float extent_size;  // the larger side of the VDC extent
  std::int32_t line_type;  // engine line font of lines
  std::int32_t line_weight;  // engine weight code of lines
  std::int32_t line_colour;  // drawing colour slot 0-14 of lines
  std::int32_t marker_type;  // 1 dot, 2 plus, 3 asterisk, 4 circle, 5 cross
  float marker_size;  // VDC
  std::int32_t marker_colour;  // colour slot of markers
  float expansion;  // character expansion factor
  float spacing;  // character spacing
  std::int32_t text_colour;  // colour slot of texts
  float char_height;  // VDC
  float baseline_angle;  // radians, 0 to 2 pi
  std::int32_t horizontal_alignment;  // 1 left, 2 centre, 3 right, 4 continuous (0 acts as left)
  std::int32_t vertical_alignment;  // 1 top, 2 cap, 3 half, 4 base, 5 bottom, 6 continuous (0 acts as base)
  float horizontal_factor;  // continuous horizontal alignment factor
  float vertical_factor;  // continuous vertical alignment factor
  std::int32_t interior_style;  // 0 hollow, 1 solid, 2 pattern, 3 hatch, 4 empty
  std::int32_t fill_colour;  // colour slot of fills
  std::int32_t hatch_index;  // 1-6
  std::int32_t edge_type;  // engine line font of edges
  std::int32_t edge_weight;  // engine weight code of edges
  std::int32_t edge_colour;  // colour slot of edges
  std::int32_t edge_visibility;  // 0 off, 1 on
  bool defaults_given;  // a BEGIN PICTURE (or the first primitive) gave the unset values their defaults
};
extern CgmPictureState cgm_picture_state;

// How an import ended.
enum class CgmImportEnd : std::int32_t {
  END_METAFILE,  // END METAFILE read
  END_OF_FILE,  // the file ended first: inside an element (which made nothing) or before END METAFILE
  STOPPED,  // a metafile version, pattern table or cell array the import cannot read
  NOT_A_METAFILE,  // the first element is not BEGIN METAFILE: nothing was read
};

// The summary file's name by ICNTL.file_name_style: 1 "cgm_summary", 2
// "cgm_summ.txt", any other "cgm_translator_summary". Touches no shared words.
std::string cgm_summary_name(std::int32_t file_name_style);

// cgm_interpreter: reads the open metafile (CGMSTA.file, CGMSTA.encoding)
// into the drawing through interpret_cgm, and says so when the file is no
// metafile of its encoding or ends early.
void cgm_interpreter();
// The import of the metafile `source` holds (in CGMSTA.encoding), the
// summary to the file of cgm_summary_name in the current folder; a file
// that ends early (END_OF_FILE) gets the summary line of
// cgm_ends_early_summary. `elements_read` (when given) gets the count of
// elements read whole.
CgmImportEnd interpret_cgm(CgmSource& source, std::int64_t* elements_read = nullptr);
// The summary line and the message of a file that ends early after
// `elements` elements read whole: "CGM file ends early: N elements read"
// and "File Ends Early: N Elements Read" (held to a message record).
// Touch no shared words.
std::string cgm_ends_early_summary(std::int64_t elements);
std::string cgm_ends_early_message(std::int64_t elements);

// For the converters: one summary line; the line forms with an integer
// right-aligned in `width` columns, and with a real in 10 columns of 5
// decimals.
void cgm_summary_line(std::string_view text);
void cgm_summary_line(std::string_view text, std::int64_t value, int width);
void cgm_summary_real(std::string_view text, float value);
// For the converters: an integer parameter, read with the state's integer
// precision.
std::int32_t cgm_integer_parameter();
// For the converters: the picture defaults given to every unset value.
void give_cgm_picture_defaults();
