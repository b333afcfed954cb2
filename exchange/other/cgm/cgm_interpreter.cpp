// The CGM element interpreter: the summary file, the state, the element
// loop and the delimiter, descriptor, control, attribute, escape and
// external elements; the primitives go to cgm_primitives.cpp.
//
// Sections: summary; state; parameters; delimiters; metafile descriptor;
// picture descriptor; control; attributes; escape and external; the loop.
#include "exchange/other/cgm/cgm_interpreter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/geom/vector_math.h"
#include "engine/modals/block_attmod.h"
#include "engine/modals/entity_characteristics.h"
#include "engine/modals/property_records.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"
#include "exchange/iges/entity_walk.h"
#include "exchange/other/block_cgmsta.h"
#include "exchange/other/cgm/cgm_primitives.h"
#include "exchange/other/cgm/cgm_writer.h"

// Turns a stream of CGM elements into drawing entities: interpret_cgm sets up the summary file,
// the reader and this state, then element_loop pulls one code at a time and element() hands it on
// by class. Descriptor, control and attribute elements mostly just record values here or in
// CGMSTA, where the reader looks up the VDC type and precisions. Class 4 elements go to
// convert_cgm_primitive. Fields start out unset and are filled with defaults at BEGIN PICTURE, or
// before the first primitive if no picture was begun, so a value given earlier survives.
// Parameters must be read in file order, since a skipped one would shift those after it.
CgmPictureState cgm_picture_state;

namespace {

CgmPictureState& st = cgm_picture_state;

// ---- Summary ----

std::ofstream* summary_out = nullptr;
// Counted in cgm_summary_line even when no summary file could be opened, because colour_table
// compares the count before and after its read to learn whether a problem was reported.
std::int64_t summary_lines = 0;  // lines written in this import

constexpr std::int32_t PROGRESS_EVERY = 100;
// The fixed words take 19 characters, so 34 leaves room for a count of 15 digits before
// show_progress cuts the text.
constexpr std::size_t PROGRESS_MOST = 34;
constexpr std::size_t PROGRESS_BLANKS = 26;
// Bytes BEGIN METAFILE's name is looked for in (character encoding).
constexpr std::int32_t NAME_SEARCH_MOST = 4096;

const char* const TERMINATING = "Terminating Metafile interpretation";

// ---- State ----

constexpr std::int32_t UNSET = -1;
constexpr float UNSET_REAL = -1.0f;
// LINE TYPE and EDGE TYPE 1-5: solid, dash, dot, dash-dot, dash-dot-dot.
constexpr std::int32_t LINE_FONTS[5] = {0, 4, 9, 6, 7};

// Needs CGMSTA.encoding to be set already, since the starting precisions and the white reference
// depend on it.
void initial_state() {
  const std::int32_t e = CGMSTA.encoding;
  // st is a reference, so this clears the shared object in place; the lines below then give the
  // fields whose start is not the plain default.
  st = CgmPictureState{};
  st.integer_precision = 16;
  st.real_format = 1;
  st.real_exponent = -10;
  st.index_precision = 16;
  st.colour_precision = e == CGM_CHARACTER ? 6 : e == CGM_BINARY ? 8 : 255;
  st.colour_index_precision = e == CGM_CHARACTER ? 10 : e == CGM_BINARY ? 8 : 127;
  // The white reference is the largest value of the starting colour precision: 6 bits give 63 in
  // the character encoding, 8 bits give 255 in binary.
  const std::int32_t white = e == CGM_CHARACTER ? 63 : 255;
  for (int k = 0; k < 3; ++k) {
    st.black[k] = 0;
    st.white[k] = white;
  }
  // The reader scales direct colours by its own copy of the extent, so it has to be told whenever
  // black and white change, here and in COLOUR VALUE EXTENT.
  set_cgm_colour_value_extent(st.black, st.white);
  CGMSTA.vdc_type = 0;
  CGMSTA.vdc_int_prec = CGMSTA.vdc_real_prec = CGMSTA.vdc_real_exp = UNSET;
  // The marker lets give_cgm_picture_defaults tell a value the file has given from one it has not;
  // 0 could not serve, being a valid slot, mode and weight.
  for (std::int32_t* v :
       {&st.colour_mode, &st.line_width_mode, &st.marker_size_mode, &st.edge_width_mode, &st.line_type, &st.line_weight,
        &st.line_colour, &st.marker_type, &st.marker_colour, &st.text_colour, &st.horizontal_alignment,
        &st.vertical_alignment, &st.interior_style, &st.fill_colour, &st.hatch_index, &st.edge_type, &st.edge_weight,
        &st.edge_colour, &st.edge_visibility})
    *v = UNSET;
  for (float* v : {&st.extent_size, &st.marker_size, &st.expansion, &st.spacing, &st.char_height, &st.baseline_angle})
    *v = UNSET_REAL;
  // These two start at a usable value, as give_cgm_picture_defaults does not fill them.
  st.horizontal_factor = st.vertical_factor = 0.0f;
  // Makes the first primitive ask for the defaults even when no BEGIN PICTURE comes before it.
  st.defaults_given = false;
}

// The weight of a width of `w` VDC: a decimal weight, 0 when the table is full.
std::int32_t weight_of_width(float w) {
  const std::int32_t code = weight_for_thickness(w);
  if (code != NO_WEIGHT_ROOM) return code;
  cgm_summary_real("No room for another decimal weight; weight 0 for width: ", w);
  return 0;
}

// ---- Parameters ----

std::int32_t integer() {
  // The precision is taken from the state at each call, so an INTEGER PRECISION element governs
  // the very next integer read.
  std::int32_t v = 0;
  read_cgm_integer(v, st.integer_precision);
  return v;
}

std::int32_t index() {
  std::int32_t v = 0;
  read_cgm_integer(v, st.index_precision);
  return v;
}

float real() {
  float v = 0.0f;
  read_cgm_real(v, st.real_format, st.real_exponent);
  return v;
}

float vdc() {
  float v = 0.0f;
  read_cgm_vdc(v);
  return v;
}

// The colour mode decides what is read: an index at the index precision or three components at the
// colour precision. A stale mode would therefore take the wrong number of bytes in binary.
std::int32_t colour() {
  std::int32_t slot = 0;
  read_cgm_colour(slot, st.colour_mode, st.colour_index_precision, st.colour_precision);
  return slot;
}

// The longest words compared in this file, NORMHORIZ and CONTHORIZ, have 9 characters, so a limit
// of 15 cuts none of them. The reader gives upper case without '$' and '_', and the word tables
// have to be spelled the same way.
std::string keyword() {
  std::string k;
  read_cgm_keyword(k, 15);
  return k;
}

// Also called just to move past a string whose text is not wanted; the count is dropped because
// the text carries its own size.
std::string string_parameter() {
  std::string text;
  std::int32_t n = 0;
  read_cgm_string(text, n);
  return text;
}

// Several words may share one value, as ABSTRACT and ABS do.
struct Named {
  std::string_view word;
  std::int32_t value;
};

// An enumerated parameter: a keyword of `names` in clear text, else an
// integer from `low` to `high`. False, after the summary line (keyword
// message with the keyword; value message with the value in `width`
// columns), for any other.
bool enumerated_value(std::span<const Named> names, std::int32_t low, std::int32_t high, std::string_view keyword_text,
                      std::string_view value_text, int width, std::int32_t& value) {
  // `value` is written only on success, so a caller that tests the result keeps its earlier
  // setting. The parameter is consumed either way, which keeps the reading in step.
  if (cgm_clear_text()) {
    const std::string k = keyword();
    // Words are compared whole, and `low` and `high` play no part in this branch.
    for (const Named& n : names)
      if (n.word == k) {
        value = n.value;
        return true;
      }
    cgm_summary_line(std::string(keyword_text) + k);
    return false;
  }
  const std::int32_t v = read_cgm_enumerated();
  // With the limits 0 to 1 and width 3, a VDC type of 2 is refused and reported as "Invalid VDC
  // Type:   2".
  if (v < low || v > high) {
    cgm_summary_line(value_text, v, width);
    return false;
  }
  value = v;
  return true;
}

// A list read until it ends; a read that takes nothing ends it too.
template <typename Read>
void read_list(Read read) {
  while (cgm_list_ends() == 0) {
    // Without the comparison, a list whose end is not recognised and whose reads take nothing
    // would loop for ever.
    const std::int64_t before = cgm_position();
    read();
    if (cgm_position() == before) return;
  }
}

// ---- Delimiters ----

void begin_metafile() {
  // The character encoding's name comes after its SOS; what stands before
  // it (a stray ST among it) is dropped.
  const std::string name =
      !cgm_character() || skip_cgm_to_string(NAME_SEARCH_MOST) == 1 ? string_parameter() : std::string();
  // A search that found no string and a string that is empty both end up here; neither stops the
  // import.
  if (name.empty())
    cgm_summary_line("Invalid Begin Metafile OpCode");
  else
    cgm_summary_line("Summary for MetaFile: " + name);
}

void begin_picture() {
  const std::string name = string_parameter();
  if (name.empty())
    cgm_summary_line("Invalid Begin Picture OpCode");
  else
    cgm_summary_line("Begin Picture: " + name);
  // Fills only what is still unset, so values from the metafile descriptor or an earlier picture
  // carry over.
  give_cgm_picture_defaults();
}

// ---- Metafile descriptor ----

bool binary_precision(std::int32_t bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// Binary REAL PRECISION's form and widths: the real format code 1-4, 0
// for none, after the summary line (with the three values when `shown`).
std::int32_t binary_real_code(bool shown) {
  // The form is read as an enumerated value, the two widths at the current integer precision; all
  // three are read before any is judged.
  const std::int32_t form = read_cgm_enumerated();
  const std::int32_t exponent = integer();
  const std::int32_t fraction = integer();
  // Form 1 is fixed point and form 0 floating point. The two widths add up to the size of the
  // number: 16 + 16 and 9 + 23 give 32 bits, 32 + 32 and 12 + 52 give 64. So 0, 9, 23 yields code
  // 3, IEEE single.
  const std::int32_t code = form == 1 && exponent == 16 && fraction == 16   ? 1
                            : form == 1 && exponent == 32 && fraction == 32 ? 2
                            : form == 0 && exponent == 9 && fraction == 23  ? 3
                            : form == 0 && exponent == 12 && fraction == 52 ? 4
                                                                            : 0;
  if (code != 0) return code;
  if (shown) {
    char text[64];
    std::snprintf(text, sizeof text, "Invalid real precision: %3d%3d%3d", form, exponent, fraction);
    cgm_summary_line(text);
  } else {
    cgm_summary_line("Invalid real precision");
  }
  return 0;
}

// Character REAL PRECISION and VDC REAL PRECISION: four integers, the third
// the default exponent, the fourth the no-exponent flag (0 or 1).
void character_real_precision(std::int32_t& flag, std::int32_t& exponent) {
  // All four are read before the flag is checked, so a bad flag does not put the reading out of
  // step. The first two are not kept. For example 16, 10, -10, 1 sets the exponent to -10 and the
  // flag to 1, while a fourth value of 2 still sets the exponent but leaves the flag alone.
  std::int32_t v[4] = {};
  for (std::int32_t& w : v) w = integer();
  exponent = v[2];
  if (v[3] == 0 || v[3] == 1)
    flag = v[3];
  else
    cgm_summary_line("Invalid real precision", v[3], 3);
}

// COLOUR PRECISION and COLOUR INDEX PRECISION.
void colour_precision(std::int32_t& precision, std::string_view message) {
  const std::int32_t v = integer();
  // In binary the precision is a component's width in bits and must be one the reader can take;
  // elsewhere any positive number is accepted, such as the starting 6, 10, 127 and 255. A refused
  // value leaves the old precision in force.
  if (cgm_binary() ? binary_precision(v) : v >= 1)
    precision = v;
  else
    cgm_summary_line(message, v, 3);
}

// False when interpretation stops.
bool metafile_descriptor(std::int32_t id) {
  switch (id) {
    case 1: {
      // Any version but 1 ends the import: false travels through element(), which turns it into
      // STOPPED.
      const std::int32_t version = integer();
      if (version == 1) return true;
      cgm_summary_line("Incorrect Metafile Version: ", version, 5);
      cgm_summary_line(TERMINATING);
      return false;
    }
    case 2: {
      const std::string text = string_parameter();
      cgm_summary_line(text.empty() ? "Invalid Metafile Descriptor OpCode" : "Metafile Descriptor: " + text);
      return true;
    }
    case 3: {
      static constexpr Named NAMES[] = {{"INTEGER", 0}, {"REAL", 1}};
      std::int32_t v = 0;
      if (enumerated_value(NAMES, 0, 1, "Invalid VDC Type: ", "Invalid VDC Type: ", 3, v)) CGMSTA.vdc_type = v;
      return true;
    }
    case 4:
      // Only binary keeps the value. The other encodings read past one integer (character) or two
      // (clear text), and st.integer_precision stays at 16.
      if (cgm_binary()) {
        const std::int32_t v = integer();
        if (binary_precision(v))
          st.integer_precision = v;
        else
          cgm_summary_line("Invalid integer precision", v, 3);
      } else {
        (void)integer();
        if (cgm_clear_text()) (void)integer();
      }
      return true;
    case 5:
      // Clear text reads nothing here; its parameters are dropped by end_cgm_element up to the
      // element's ';' or '/'.
      if (cgm_character()) {
        character_real_precision(st.real_format, st.real_exponent);
      } else if (cgm_binary()) {
        if (const std::int32_t code = binary_real_code(true); code != 0) st.real_format = code;
      }
      return true;
    case 6: {
      // Read in all encodings to move past it, but kept only in binary.
      const std::int32_t v = integer();
      if (!cgm_binary()) return true;
      if (binary_precision(v))
        st.index_precision = v;
      else
        cgm_summary_line("Invalid index precision", v, 3);
      return true;
    }
    case 7: colour_precision(st.colour_precision, "Invalid colour precision"); return true;
    case 8: colour_precision(st.colour_index_precision, "Invalid colour index precision:"); return true;
    case 9: {
      // The maximum is checked for sign and then dropped; no table is sized from it.
      std::int32_t v = 0;
      read_cgm_integer(v, st.colour_index_precision);
      if (v < 0) cgm_summary_line("Invalid maximum colour index:", v, 3);
      return true;
    }
    case 10:
      // Black comes first, then white, three components each. Both must be complete before the
      // reader is given the new extent.
      read_cgm_direct_colour(st.black[0], st.black[1], st.black[2], st.colour_precision);
      read_cgm_direct_colour(st.white[0], st.white[1], st.white[2], st.colour_precision);
      set_cgm_colour_value_extent(st.black, st.white);
      return true;
    case 11:
      // end_cgm_element drops unread parameters in clear text and binary only. In the character
      // encoding each parameter has to be read here, or it would stand where the next element code
      // is expected. The other cgm_character() tests around discarded reads follow the same rule.
      if (cgm_character()) (void)string_parameter();
      return true;
    case 13:
      if (cgm_character()) read_list([] { (void)string_parameter(); });
      return true;
    case 14:
      if (cgm_character())
        read_list([] {
          (void)integer();
          (void)string_parameter();
        });
      return true;
    case 15:
      if (!cgm_clear_text()) (void)read_cgm_enumerated();
      return true;
    case 12: return true;  // the defaults' elements set the state themselves
    default: return true;
  }
}

// ---- Picture descriptor ----

// A width or size mode: ABSTRACT (and the short ABS some writers use) or SCALED.
void specification_mode(std::int32_t& mode, std::string_view what) {
  static constexpr Named NAMES[] = {{"ABSTRACT", 0}, {"ABS", 0}, {"SCALED", 1}};
  const std::string base = "Invalid " + std::string(what) + " specification mode";
  std::int32_t v = 0;
  // The two messages are temporaries passed as string views; they live until the call is over,
  // which is as long as enumerated_value uses them.
  if (enumerated_value(NAMES, 0, 1, base + ";", base + ":", 5, v)) mode = v;
}

void background_colour() {
  std::int32_t r = 0, g = 0, b = 0;
  read_cgm_direct_colour(r, g, b, st.colour_precision);
  scale_cgm_direct_colour(r, g, b);
  std::int32_t words[ENGINE_COLOURS] = {};
  // Loading replaces the whole palette, so the current words are fetched first and only word 0,
  // the background, is changed.
  read_palette_colours(words);
  // Packs the scaled components as 0xRRGGBB: 255, 128, 0 becomes 16711680 + 32768 + 0 = 16744448,
  // which is 0xFF8000. It relies on the scaling to 0-255 done just before, as a larger component
  // would spill into its neighbour.
  words[0] = r * 65536 + g * 256 + b;
  load_palette_colours(words);
}

void picture_descriptor(std::int32_t id) {
  switch (id) {
    case 1:
      // The mode and the real after it are read past; nothing of them is kept.
      if (cgm_clear_text())
        (void)keyword();
      else
        (void)read_cgm_enumerated();
      (void)real();
      return;
    case 2: {
      static constexpr Named NAMES[] = {{"INDEXED", 0}, {"DIRECT", 1}};
      std::int32_t v = 0;
      if (enumerated_value(NAMES, 0, 1, "Invalid colour selection mode: ", "Invalid colour selection mode", 5, v))
        st.colour_mode = v;
      return;
    }
    case 3: specification_mode(st.line_width_mode, "line width"); return;
    case 4: specification_mode(st.marker_size_mode, "marker size"); return;
    case 5: specification_mode(st.edge_width_mode, "edge width"); return;
    case 6: {
      float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      read_cgm_point(x1, y1);
      read_cgm_point(x2, y2);
      // The longer side, whichever corners the file gives and in whichever order. Scaled marker
      // sizes and the default sizes are fractions of it.
      st.extent_size = std::max(std::fabs(x2 - x1), std::fabs(y2 - y1));
      return;
    }
    case 7: background_colour(); return;
    default: return;
  }
}

// ---- Control ----

void control(std::int32_t id) {
  switch (id) {
    case 1: {
      const std::int32_t v = integer();
      // Stored in CGMSTA rather than st, because the reader takes the precisions of points and VDC
      // values from there.
      if (cgm_binary()) {
        if (binary_precision(v))
          CGMSTA.vdc_int_prec = v;
        else
          cgm_summary_line("Invalid integer precision");
      } else if (cgm_clear_text()) {
        (void)integer();
      }
      return;
    }
    case 2:
      if (cgm_character()) {
        // CGMSTA.vdc_real_prec holds different things by encoding: here the no-exponent flag 0 or
        // 1, in binary the real format code 1-4.
        character_real_precision(CGMSTA.vdc_real_prec, CGMSTA.vdc_real_exp);
      } else if (cgm_binary()) {
        if (const std::int32_t code = binary_real_code(false); code != 0) CGMSTA.vdc_real_prec = code;
      }
      return;
    case 3:
      if (cgm_character()) {
        // The parameter's form follows the colour selection mode, so the mode must be consulted
        // even though the colour is thrown away.
        if (st.colour_mode == 1) {
          std::int32_t r = 0, g = 0, b = 0;
          read_cgm_direct_colour(r, g, b, st.colour_precision);
        } else {
          (void)integer();
        }
      }
      return;
    case 4:
    case 6:
      if (!cgm_clear_text()) (void)read_cgm_enumerated();
      return;
    case 5: {
      // Both corners go into the same two variables, since the rectangle is only read past.
      float x = 0, y = 0;
      read_cgm_point(x, y);
      read_cgm_point(x, y);
      return;
    }
    default: return;
  }
}

// ---- Attributes ----

// LINE TYPE and EDGE TYPE.
void line_type(std::int32_t& type, std::string_view message) {
  // Types 1-5 become engine fonts through the table: type 2, dash, gives LINE_FONTS[1] = 4. The
  // range check comes first because the value indexes the table; any other type leaves the current
  // font.
  const std::int32_t v = index();
  if (v >= 1 && v <= 5)
    type = LINE_FONTS[v - 1];
  else
    cgm_summary_line(message, v, 5);
}

// LINE WIDTH and EDGE WIDTH under their width modes.
void line_width(std::int32_t mode, std::int32_t& weight, std::string_view message) {
  // Mode 0 is an absolute width in VDC. A mode still unset (-1) takes the scaled path below, which
  // agrees with the default mode of 1.
  if (mode == 0) {
    const float w = vdc();
    if (w < 0.0f) {
      cgm_summary_real(message, w);
      return;
    }
    weight = weight_of_width(w);
    return;
  }
  const float w = real();
  // Written as a negated comparison so that a NaN would be refused along with negative numbers.
  if (!(w >= 0.0f)) {
    cgm_summary_real(message, w);
    return;
  }
  // The cap comes before the conversion because turning a float beyond the int32 range into an
  // integer is undefined. A scale factor of 1 gives weight 0 and 3 gives 3.5, cut to 3, less 1 =
  // 2; 0.2 would give -1 and is raised to 0, while 20 is held at 7.
  const float rounded = std::min(w + 0.5f, 1.0e6f);
  weight = std::clamp(static_cast<std::int32_t>(rounded) - 1, 0, 7);
}

void colour_attribute(std::int32_t& slot, std::string_view message, std::int32_t shown_plus) {
  // A slot outside 0-14 is reported and the previous colour stays. `shown_plus` affects only the
  // number in the message, shown from 1 where it is 1.
  const std::int32_t v = colour();
  if (v >= 0 && v < CGM_PALETTE_POSITIONS)
    slot = v;
  else
    cgm_summary_line(message, v + shown_plus, 3);
}

void text_alignment() {
  // The two alignments are judged separately, so a bad horizontal value does not cost a good
  // vertical one.
  std::int32_t h = 0, v = 0;
  bool h_ok = true, v_ok = true;
  if (cgm_clear_text()) {
    static constexpr Named HORIZONTAL[] = {{"NORMHORIZ", 1}, {"LEFT", 1}, {"CTR", 2}, {"RIGHT", 3}, {"CONTHORIZ", 4}};
    static constexpr Named VERTICAL[] = {{"NORMVERT", 4}, {"TOP", 1},    {"CAP", 2},     {"HALF", 3},
                                         {"BASE", 4},     {"BOTTOM", 5}, {"CONTVERT", 6}};
    // The limits 0, 0 and the empty value text go unused: in clear text enumerated_value looks
    // only at the words.
    h_ok = enumerated_value(HORIZONTAL, 0, 0, "Invalid horizontal text alignment: ", "", 3, h);
    v_ok = enumerated_value(VERTICAL, 0, 0, "Invalid vertical text alignment: ", "", 3, v);
  } else {
    h = read_cgm_enumerated();
    v = read_cgm_enumerated();
    if (h < 0 || h > 4) {
      cgm_summary_line("Invalid horizontal text alignment: ", h, 3);
      h_ok = false;
    }
    if (v < 0 || v > 6) {
      cgm_summary_line("Invalid vertical text alignment: ", v, 3);
      v_ok = false;
    }
    // Zero stands for the normal alignment and is stored as left (1) and base (4), the same values
    // the tables give NORMHORIZ and NORMVERT.
    if (h == 0) h = 1;
    if (v == 0) v = 4;
  }
  // Read and stored even when an alignment was refused, as they follow it in the element.
  st.horizontal_factor = real();
  st.vertical_factor = real();
  if (h_ok) st.horizontal_alignment = h;
  if (v_ok) st.vertical_alignment = v;
}

// COLOUR TABLE: the palette takes the table only when all of it reads
// cleanly (the element ends where the list does, inside the file, with no
// problem reported on the way).
void colour_table(std::int32_t length) {
  std::int32_t start = 0;
  read_cgm_integer(start, st.colour_index_precision);
  // The bytes the start index has taken, so that only the list's own length is passed on; this
  // matters in binary alone. With a length of 13 and 8-bit indexes, 12 bytes remain: four colours
  // of three 8-bit components.
  const std::int32_t index_bytes = binary_precision(st.colour_index_precision) ? st.colour_index_precision / 8 : 2;
  std::int32_t words[ENGINE_COLOURS] = {};
  // The list is read into a copy, so a table that is refused leaves the current palette words as
  // they were.
  read_palette_colours(words);
  // Reader messages arrive through cgm_summary_line too, so an unchanged count after the read
  // means that no problem was reported.
  const std::int64_t lines = summary_lines;
  read_cgm_colour_table(start, std::span<std::int32_t, CGM_PALETTE_WORDS>(words, CGM_PALETTE_WORDS),
                        st.colour_precision, length - index_bytes);
  if (cgm_list_ends() == 1 && cgm_file_ended() == 0 && summary_lines == lines) {
    load_palette_colours(words);
    return;
  }
  cgm_summary_line("Colour table not applied: it does not read cleanly");
}

// False when interpretation stops.
bool attribute(std::int32_t id, std::int32_t length) {
  switch (id) {
    case 2: line_type(st.line_type, "Unknown line type: "); return true;
    case 3: line_width(st.line_width_mode, st.line_weight, "Invalid line width: "); return true;
    case 4: colour_attribute(st.line_colour, "Invalid line color: ", 1); return true;
    case 6: {
      const std::int32_t v = index();
      if (v >= 1 && v <= 5)
        st.marker_type = v;
      else
        cgm_summary_line("Invalid marker type: ", v, 5);
      return true;
    }
    case 7: {
      // As with line widths, a mode still unset reads a scale factor, in line with the default
      // mode of 1.
      const float s = st.marker_size_mode == 0 ? vdc() : real();
      if (!(s > 0.0f)) {
        cgm_summary_real("Invalid marker size: ", s);
        return true;
      }
      // A scale factor counts in hundredths of the extent: 2 with an extent of 32767 gives 655.34.
      // The default marker size is likewise one hundredth, that is, a factor of 1.
      st.marker_size = st.marker_size_mode == 0 ? s : s * 0.01f * st.extent_size;
      return true;
    }
    case 8: colour_attribute(st.marker_colour, "Invalid marker color: ", 0); return true;
    case 11:
    case 17:
      if (!cgm_clear_text()) (void)read_cgm_enumerated();
      return true;
    case 12: {
      const float e = real();
      if (e >= 0.0f)
        st.expansion = e;
      else
        cgm_summary_real("Invalid character expansion factor: ", e);
      return true;
    }
    case 13: st.spacing = real(); return true;
    case 14: colour_attribute(st.text_colour, "Invalid text color: ", 1); return true;
    case 15: {
      const float h = vdc();
      if (h >= 0.0f)
        st.char_height = h;
      else
        cgm_summary_line("Negative character height invalid");
      return true;
    }
    case 16: {
      // The up vector comes first and has to be read past; the angle is taken from the base vector
      // alone, so its length and any skew between the two have no effect.
      float ux = 0, uy = 0, bx = 0, by = 0;
      read_cgm_point(ux, uy);
      read_cgm_point(bx, by);
      st.baseline_angle = at2pi(by, bx);
      return true;
    }
    case 18: text_alignment(); return true;
    case 22: {
      static constexpr Named NAMES[] = {{"HOLLOW", 0}, {"SOLID", 1}, {"PAT", 2}, {"HATCH", 3}, {"EMPTY", 4}};
      std::int32_t v = 0;
      if (enumerated_value(NAMES, 0, 4, "Invalid interior style: ", "Invalid interior style: ", 3, v))
        st.interior_style = v;
      return true;
    }
    case 23: colour_attribute(st.fill_colour, "Invalid fill color: ", 0); return true;
    case 24: {
      const std::int32_t v = index();
      if (v >= 1 && v <= 6)
        st.hatch_index = v;
      else
        cgm_summary_line("Invalid hatch index: ", v, 3);
      return true;
    }
    case 27: line_type(st.edge_type, "Unknown edge type: "); return true;
    case 28: line_width(st.edge_width_mode, st.edge_weight, "Invalid edge width: "); return true;
    case 29: colour_attribute(st.edge_colour, "Invalid edge colour: ", 1); return true;
    case 30: {
      static constexpr Named NAMES[] = {{"OFF", 0}, {"ON", 1}};
      std::int32_t v = 0;
      if (enumerated_value(NAMES, 0, 1, "Invalid edge visibility: ", "Invalid edge visibility: ", 3, v))
        st.edge_visibility = v;
      return true;
    }
    case 31: {
      float x = 0, y = 0;
      read_cgm_point(x, y);
      return true;
    }
    case 32:
      // Clear text and binary can pass over the table through end_cgm_element. The character
      // encoding has no such way to reach the next element, so the import stops.
      if (!cgm_character()) return true;
      cgm_summary_line("Unable to parse Pattern Table");
      cgm_summary_line(TERMINATING);
      return false;
    case 33:
      // Four separate VDC values, read past in every encoding.
      for (int k = 0; k < 4; ++k) (void)vdc();
      return true;
    case 34: colour_table(length); return true;
    case 35:
      if (cgm_character())
        read_list([] {
          (void)integer();
          (void)integer();
        });
      return true;
    // Each of these carries one index, which is read and not kept.
    case 1:
    case 5:
    case 9:
    case 10:
    case 19:
    case 20:
    case 21:
    case 25:
    case 26: (void)index(); return true;
    default: return true;
  }
}

// ---- Escape and external ----

void escape() {
  cgm_summary_line("Ignoring Escape ", integer(), 5);
  // In binary the data stays unread, and end_cgm_element drops it by the element's stated length.
  if (!cgm_binary()) (void)string_parameter();
}

void message() {
  // A keyword other than the two known ones becomes 2, which shares the "unknown" line below with
  // any number besides 0 and 1.
  std::int32_t action = 2;
  if (cgm_clear_text()) {
    const std::string k = keyword();
    action = k == "NOACTION" ? 0 : k == "ACTION" ? 1 : 2;
  } else {
    action = read_cgm_enumerated();
  }
  cgm_summary_line(action == 0   ? "Message: No action required"
                   : action == 1 ? "Message: Action required"
                                 : "Message: Unknown action parameter");
  // The text is read only after the action, as it stands in the file, and an empty text still
  // writes an empty line.
  cgm_summary_line(string_parameter());
}

void application_data() {
  cgm_summary_line("Ignoring Application Data: ", integer(), 5);
  if (!cgm_binary()) (void)string_parameter();
}

// ---- The loop ----

// Whether (class, id) is an element the tables list.
bool listed(std::int32_t element_class, std::int32_t id) {
  switch (element_class) {
    case 0: return id >= 1 && id <= 5;
    case 1: return id >= 1 && id <= 15;
    case 2: return id >= 1 && id <= 7;
    case 3: return id >= 1 && id <= 6;
    case 4: return id >= 1 && id <= 19;
    case 5: return id >= 1 && id <= 35;
    case 6: return id == 1;
    case 7: return id == 1 || id == 2;
    default: return false;
  }
}

// The user's own line font, weight and colour, put back after each element
// and however the import leaves.
class KeptAttributes {
 public:
  KeptAttributes() : font_(CMDSTA.line_font), weight_(SYSMOD.weight), colour_(SYSMOD.colour) {}
  ~KeptAttributes() { restore(); }
  KeptAttributes(const KeptAttributes&) = delete;
  KeptAttributes& operator=(const KeptAttributes&) = delete;
  void restore() const {
    CMDSTA.line_font = font_;
    SYSMOD.weight = weight_;
    SYSMOD.colour = colour_;
  }

 private:
  std::int32_t font_, weight_, colour_;
};

void show_progress(std::int64_t count) {
  std::string text = std::to_string(count) + " Elements Processed";
  if (text.size() > PROGRESS_MOST) text.resize(PROGRESS_MOST);
  Prompt36 line(text);
  ig01(QUESTION_AREA, line);
}

// One element after its code; false when interpretation stops.
bool element(std::int32_t element_class, std::int32_t id, std::int32_t length, CgmImportEnd& end) {
  // A binary element states its length, so an unlisted one can be reported here and passed over
  // whole by end_cgm_element. In the other encodings unknown codes fall through to the default
  // branches without a line.
  if (cgm_binary() && !listed(element_class, id)) {
    char text[64];
    std::snprintf(text, sizeof text, "Unknown Element Type:%5d%5d", element_class, id);
    cgm_summary_line(text);
    return true;
  }
  switch (element_class) {
    case 0:
      switch (id) {
        case 1: begin_metafile(); return true;
        case 2:
          // Returns false like the stops do; `end` is what tells a regular finish from them.
          cgm_summary_line("End of Metafile");
          end = CgmImportEnd::END_METAFILE;
          return false;
        case 3: begin_picture(); return true;
        case 4: cgm_summary_line("Begin Picture Body"); return true;
        case 5: cgm_summary_line("End of Picture"); return true;
        default: return true;
      }
    case 1:
      if (metafile_descriptor(id)) return true;
      end = CgmImportEnd::STOPPED;
      return false;
    case 2: picture_descriptor(id); return true;
    case 3: control(id); return true;
    case 4:
      // Primitives need every field filled, as an unset one still holds -1. The flag makes this a
      // single call when the file goes to its drawing elements without BEGIN PICTURE.
      if (!st.defaults_given) give_cgm_picture_defaults();
      if (convert_cgm_primitive(id, length)) return true;
      end = CgmImportEnd::STOPPED;
      return false;
    case 5:
      if (attribute(id, length)) return true;
      end = CgmImportEnd::STOPPED;
      return false;
    case 6:
      if (id == 1) escape();
      return true;
    case 7:
      if (id == 1) message();
      if (id == 2) application_data();
      return true;
    default: return true;
  }
}

// The elements of the file, until a stop; `whole` counts those read to
// their end. An element the end of the file cuts short (a binary one whose
// stated length passes the end is not begun) makes nothing.
CgmImportEnd element_loop(CgmSource& source, std::int64_t& whole) {
  KeptAttributes kept;
  whole = 0;
  for (bool first = true;; first = false) {
    std::int32_t element_class = 0, id = 0, length = 0;
    const std::int64_t before = source.position();
    read_cgm_opcode(element_class, id, length);
    // An end of file at the very first code means there was nothing to read as a metafile, rather
    // than one cut short.
    if (element_class == -1) return first ? CgmImportEnd::NOT_A_METAFILE : CgmImportEnd::END_OF_FILE;
    // A file read in the wrong encoding usually fails here, before any entity has been made.
    if (first && (element_class != 0 || id != 1)) return CgmImportEnd::NOT_A_METAFILE;
    if (cgm_element_passes_end() == 1) return CgmImportEnd::END_OF_FILE;
    if ((whole + 1) % PROGRESS_EVERY == 0) show_progress(whole + 1);
    // Marks where this element's entities begin, so that they alone can be taken back if the file
    // ends inside it.
    const std::int32_t first_seq = ENTHDR.adcom_next_seq;
    // Each path on which element() returns false sets this first, so the starting value is never
    // what a stop returns.
    CgmImportEnd end = CgmImportEnd::END_OF_FILE;
    const bool goes_on = element(element_class, id, length, end);
    // Done before the checks below, so the user's attributes are back on every way out of this
    // pass.
    kept.restore();
    // Must come before the stop is honoured: a refusal caused by zeros read past the end is then
    // reported as a short file, not as STOPPED. END METAFILE is exempt, since reading the last
    // element may itself touch the end of the file.
    if (cgm_file_ended() == 1 && end != CgmImportEnd::END_METAFILE) {
      delete_entities_made_since(first_seq);
      return CgmImportEnd::END_OF_FILE;
    }
    // An element that stops the import after being read is counted too; one cut off by the end of
    // the file is not.
    ++whole;
    if (!goes_on) return end;
    end_cgm_element();
    // Every element moves the reading on; one that did not ends the file.
    if (source.position() <= before) return CgmImportEnd::END_OF_FILE;
  }
}

// The summary file of one import, started empty.
class SummaryFile {
 public:
  SummaryFile() {
    const std::string name = cgm_summary_name(ICNTL.file_name_style);
    std::error_code ec;
    // The error code overload is used so that a missing old file does not throw.
    std::filesystem::remove(name, ec);
    file_.open(name, std::ios::trunc);
    // When the file cannot be opened the import still runs; its lines are counted and dropped.
    summary_out = file_.is_open() ? &file_ : nullptr;
    summary_lines = 0;
  }
  // The pointer refers to a member of this object, so it has to be cleared before the stream goes;
  // later lines are then dropped instead of written to a dead stream.
  ~SummaryFile() { summary_out = nullptr; }
  SummaryFile(const SummaryFile&) = delete;
  SummaryFile& operator=(const SummaryFile&) = delete;

 private:
  std::ofstream file_;
};

}  // namespace

// Each style has one fixed name without a directory, so an import replaces the summary left by the
// one before in the current directory. Any style other than 1 and 2 gets the long name.
std::string cgm_summary_name(std::int32_t file_name_style) {
  if (file_name_style == 1) return "cgm_summary";
  if (file_name_style == 2) return "cgm_summ.txt";
  return "cgm_translator_summary";
}

void cgm_summary_line(std::string_view text) {
  // Comes before the test for an open file, because colour_table relies on the count either way.
  ++summary_lines;
  if (summary_out != nullptr) *summary_out << text << '\n';
}

void cgm_summary_line(std::string_view text, std::int64_t value, int width) {
  char digits[32];
  // The width pads but never cuts, so a longer result shows that the value did not fit: in 3
  // columns 5 gives two blanks and the digit, while 1234 becomes three stars.
  std::snprintf(digits, sizeof digits, "%*lld", width, static_cast<long long>(value));
  std::string line(text);
  // A value wider than its columns fills them with stars.
  line += static_cast<int>(std::strlen(digits)) > width ? std::string(static_cast<std::size_t>(width), '*') : digits;
  cgm_summary_line(line);
}

void cgm_summary_real(std::string_view text, float value) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%10.5f", static_cast<double>(value));
  std::string line(text);
  // Ten columns hold up to four digits before the point: 9999.5 prints as 9999.50000, while 12345
  // needs 11 and becomes stars. Infinity and NaN would fit by length, hence the separate test.
  line += std::strlen(digits) > 10 || !std::isfinite(value) ? std::string(10, '*') : digits;
  cgm_summary_line(line);
}

// Lets code outside this file read an integer at the current integer precision, as integer()
// itself is local.
std::int32_t cgm_integer_parameter() { return integer(); }

void give_cgm_picture_defaults() {
  st.defaults_given = true;
  // Only unset fields are touched, so calling this again for a later picture keeps what the file
  // has set since.
  auto unset = [](std::int32_t& v, std::int32_t d) {
    if (v == UNSET) v = d;
  };
  unset(st.colour_mode, 0);
  unset(st.line_width_mode, 1);
  unset(st.marker_size_mode, 1);
  unset(st.edge_width_mode, 1);
  // Has to stand before the weights, marker size and character height, which are fractions of it.
  // For integer VDC the extent of 32767 gives a character height of 327.67, for real VDC 1.0 gives
  // 0.01.
  if (st.extent_size < 0.0f) st.extent_size = CGMSTA.vdc_type == 0 ? 32767.0f : 1.0f;
  unset(CGMSTA.vdc_int_prec, 16);
  unset(CGMSTA.vdc_real_exp, -10);
  unset(CGMSTA.vdc_real_prec, 1);
  unset(st.line_type, 0);
  // Depends on the width mode settled above: an absolute width defaults to a thousandth of the
  // extent, 32.767 for 32767, turned into a weight; a scaled one is simply weight 0.
  if (st.line_weight == UNSET) st.line_weight = st.line_width_mode == 0 ? weight_of_width(st.extent_size * 0.001f) : 0;
  unset(st.line_colour, 0);
  unset(st.marker_type, 3);
  if (st.marker_size < 0.0f && (st.marker_size_mode == 0 || st.marker_size_mode == 1))
    st.marker_size = st.extent_size * 0.01f;
  unset(st.marker_colour, 0);
  if (st.expansion < 0.0f) st.expansion = 1.0f;
  if (st.spacing < 0.0f) st.spacing = 0.0f;
  unset(st.text_colour, 0);
  if (st.char_height < 0.0f) st.char_height = st.extent_size * 0.01f;
  if (st.baseline_angle < 0.0f) st.baseline_angle = 0.0f;
  // Zero marks that no alignment has been stored, since text_alignment turns 0 into 1 or 4 before
  // it stores anything.
  unset(st.horizontal_alignment, 0);
  unset(st.vertical_alignment, 0);
  unset(st.interior_style, 0);
  unset(st.fill_colour, 0);
  unset(st.hatch_index, 1);
  unset(st.edge_type, 0);
  if (st.edge_weight == UNSET) st.edge_weight = st.edge_width_mode == 0 ? weight_of_width(st.extent_size * 0.001f) : 0;
  unset(st.edge_colour, 0);
  unset(st.edge_visibility, 0);
}

std::string cgm_ends_early_summary(std::int64_t elements) {
  return "CGM file ends early: " + std::to_string(elements) + " elements read";
}

std::string cgm_ends_early_message(std::int64_t elements) {
  const std::string count = std::to_string(elements);
  const std::string whole = "File Ends Early: " + count + " Elements Read";
  // The words take 31 characters besides the digits. When a long count no longer fits the prompt
  // record, the last word and its blank are left out, saving 5, so that the number itself is not
  // cut.
  return whole.size() <= sizeof(Prompt36::text) ? whole : "File Ends Early: " + count + " Elements";
}

CgmImportEnd interpret_cgm(CgmSource& source, std::int64_t* elements_read) {
  CgmImportEnd end = CgmImportEnd::END_OF_FILE;
  std::int64_t whole = 0;
  {
    // Declared before the reader, so it is destroyed after it and lines reported up to the
    // reader's end still reach the file. The enclosing block closes the file before this function
    // returns, and so before cgm_interpreter waits on a message.
    SummaryFile summary;
    Prompt36 reading_record("Reading CGM File");
    ig01(MESSAGE_AREA, reading_record);
    Prompt36 blank(std::string(PROGRESS_BLANKS, ' '));
    ig01(QUESTION_AREA, blank);
    // A lambda is needed because cgm_summary_line is overloaded and its bare name would be
    // ambiguous.
    CgmReading reading(source, [](std::string_view line) { cgm_summary_line(line); });
    // Has to run before the first element, since precisions and modes decide how many bytes each
    // parameter takes.
    initial_state();
    reset_cgm_primitives();
    end = element_loop(source, whole);
    if (end == CgmImportEnd::NOT_A_METAFILE) {
      cgm_summary_line("Not a metafile in this encoding: it does not begin with BEGIN METAFILE");
      cgm_summary_line(TERMINATING);
    }
    // Written inside the block, while the summary file is still open.
    if (end == CgmImportEnd::END_OF_FILE) cgm_summary_line(cgm_ends_early_summary(whole));
  }
  ig08(CLEAR_MESSAGE_LINE);
  // The count is optional; a caller that does not want it may pass null.
  if (elements_read != nullptr) *elements_read = whole;
  return end;
}

void cgm_interpreter() {
  // CGMSTA.file must already be an open descriptor, and it is not closed here.
  CgmFileSource file(CGMSTA.file);
  std::int64_t whole = 0;
  const CgmImportEnd end = interpret_cgm(file, &whole);
  // The other two endings, END METAFILE and STOPPED, show no message at this point.
  if (end == CgmImportEnd::NOT_A_METAFILE) show_message_and_wait("Not A CGM File Of This Encoding");
  if (end == CgmImportEnd::END_OF_FILE) show_message_and_wait(cgm_ends_early_message(whole));
}
