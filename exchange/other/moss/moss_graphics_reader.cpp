// The MOSS graphics file reader: cards and their fields, the log, the
// definition blocks (draw scale, colours, thicknesses, fonts, line types,
// symbols), the hierarchy counts, the main loop, and the read of the file
// open on the MOSS unit. The element handlers are in
// moss_graphics_elements.cpp.
//
// Sections: log and tables; cards; definition blocks; hierarchy; the main
// loop; the file.
#include "exchange/other/moss/moss_graphics_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/modals/block_attmod.h"
#include "engine/modals/block_sysmod.h"
#include "engine/modals/entity_characteristics.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/blank_delete_common.h"
#include "engine/store/block_adcom.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"
#include "exchange/other/moss/genio_writer.h"
#include "exchange/other/moss/moss_command.h"
#include "exchange/other/moss/moss_graphics_reading.h"

// ---- Log and tables ----

std::string moss_log_line(std::int32_t line, std::string_view text) {
  return "Line" + units::format_integer(line, 4) + ":" + std::string(text);
}

std::string moss_log_name(std::int32_t style) {
  if (style == 1) return "moss_summary";
  if (style == 2) return "mosssumm.txt";
  return "moss_translator_summary";
}

std::int32_t moss_nearest_colour(std::span<const std::int32_t> palette, float red, float green, float blue) {
  // Palette colours 2 to 8 (from 1) and the colour code each gives.
  constexpr std::int32_t CODES[7] = {0, 4, 3, 2, 6, 5, 1};
  double best = 10.0;
  std::int32_t code = CODES[0];
  for (std::size_t k = 0; k < 7 && k + 1 < palette.size(); ++k) {
    const std::int32_t rgb = palette[k + 1];
    const double dr = red - ((rgb >> 16) & 0xFF) / 255.0;
    const double dg = green - ((rgb >> 8) & 0xFF) / 255.0;
    const double db = blue - (rgb & 0xFF) / 255.0;
    const double d = dr * dr + dg * dg + db * db;
    if (d < best) {
      best = d;
      code = CODES[k];
    }
  }
  return code;
}

std::int32_t moss_nearest_weight(std::span<const float> weights, float thickness) {
  std::int32_t best = 0;
  for (std::size_t k = 0; k < weights.size(); ++k)
    if (best == 0 ||
        std::fabs(weights[k] - thickness) < std::fabs(weights[static_cast<std::size_t>(best) - 1] - thickness))
      best = static_cast<std::int32_t>(k) + 1;
  return best == 0 ? 0 : 2 * best + 6;
}

namespace moss_graphics {

namespace {

constexpr std::size_t CARD_COLUMNS = 80;
constexpr std::size_t FIELD_WIDTH = 12;
// Columns a line-type stroke's x and y keep in its packed word, and a symbol's.
constexpr std::int64_t LINE_TYPE_LOW = -8192, LINE_TYPE_HIGH = 8191;
constexpr std::int64_t SYMBOL_LOW = -100, SYMBOL_HIGH = 155;

// `word` right-justified in a field.
std::string keyword(std::string_view word) {
  return std::string(FIELD_WIDTH - std::min(FIELD_WIDTH, word.size()), ' ') + std::string(word);
}

}  // namespace

// ---- Cards ----

void Reading::next_card() {
  ++line_;
  if (next_ >= cards_.size()) {
    log("Unexpected end of file");
    throw StopReading{};
  }
  card_ = cards_[next_++];
  card_.resize(CARD_COLUMNS, ' ');
}

std::string_view Reading::field(std::int32_t f) const {
  const auto at = static_cast<std::size_t>(std::clamp(f, 1, 6) - 1) * (FIELD_WIDTH + 1);
  return std::string_view(card_).substr(at, FIELD_WIDTH);
}

bool Reading::is(std::int32_t f, std::string_view word) const { return field(f) == keyword(word); }

std::int32_t Reading::integer(std::int32_t f) const {
  std::int32_t v = 0;
  if (units::read_integer_field(field(f), v) != 0) {
    log("Read error");
    throw StopReading{};
  }
  return v;
}

float Reading::real(std::int32_t f) const {
  float v = 0.0f;
  if (units::read_real_field(field(f), 5, v) != 0 || !std::isfinite(v)) {
    log("Read error");
    throw StopReading{};
  }
  return v;
}

std::optional<std::size_t> Reading::entry(std::int32_t number, std::string_view what) const {
  if (number >= 1 && number <= static_cast<std::int32_t>(MOSS_TABLE_SIZE)) return static_cast<std::size_t>(number - 1);
  log("Invalid " + std::string(what) + " number " + std::to_string(number));
  return std::nullopt;
}

void Reading::expect_end(std::int32_t f, std::string_view word, std::string_view message) {
  next_card();
  if (!is(f, word)) log(message);
}

void Reading::skip_through(std::string_view word) {
  do next_card();
  while (!is(1, word));
}

std::int32_t Reading::weight_of(float thickness) const {
  if (!hooks_.weight_for_thickness) return 0;
  const MossWeight w = hooks_.weight_for_thickness(thickness);
  if (w.nearest) log("No room for another decimal weight: the nearest taken");
  return w.code;
}

// ---- Definition blocks ----

void Reading::draw_block() {
  draw_scale_ = integer(6) == 1 ? 10.0f : 1.0f;
  expect_end(2, "ENDDRAW", "Missing ENDRAW after DRAW");
}

void Reading::colour_block() {
  definition_block("ENDCOLOUR", "Missing ENDCOLOUR after COLOUR", [this] {
    const std::int32_t number = integer(1);
    const float red = real(2), green = real(3), blue = real(4);
    if (const auto e = entry(number, "colour"))
      tables_.colour_map[*e] = moss_nearest_colour(hooks_.palette, red, green, blue);
    return true;
  });
}

void Reading::thick_block() {
  definition_block("ENDTHICK", "Missing ENDTHICK after THICK", [this] {
    const std::int32_t number = integer(1);
    const float thickness = real(2);
    if (const auto e = entry(number, "thickness")) tables_.weight_map[*e] = weight_of(thickness);
    return true;
  });
}

void Reading::font_block() {
  definition_block("ENDFONT", "Missing ENDFONT after FONT", [this] {
    const std::int32_t number = integer(1);
    const float height = real(6);
    next_card();
    const float width = real(1), spacing = real(2), selector = real(3), thickness = real(4);
    (void)weight_of(thickness);
    const auto e = entry(number, "font");
    if (!e) return true;
    tables_.font_height[*e] = height;
    tables_.font_width[*e] = width;
    if (selector > 7.5f) tables_.font_flag[*e] = 1;
    // The pitch relative to the character width; a font of no height or
    // width gives the plain pitch.
    tables_.font_spacing[*e] = height != 0.0f && width != 0.0f ? ((height * width + spacing) / height) / width : 1.0f;
    return true;
  });
}

bool Reading::store_word(std::int64_t word) {
  if (store_.size() >= static_cast<std::size_t>(MOSS_VECTOR_STORE)) return false;
  store_.push_back(word);
  return true;
}

bool Reading::read_strokes(std::int32_t parts, bool line_type, std::array<float, 2>& extents) {
  double low[2] = {1e30, 1e30}, high[2] = {-1e30, -1e30};
  std::int32_t done = 0;
  while (done < parts) {
    next_card();
    std::int32_t v[6];
    for (std::int32_t f = 1; f <= 6; ++f) v[f - 1] = integer(f);
    for (std::int32_t s = 0; s < 2 && done < parts; ++s) {
      const std::int32_t* st = v + 3 * s;
      const bool marker = st[0] == -1 && st[1] == -1 && st[2] == -1;
      const float scale = line_type ? draw_scale_ : 1.0f;
      const auto x = static_cast<std::int64_t>(std::trunc(st[0] * scale));
      const auto y = static_cast<std::int64_t>(std::trunc(st[1] * scale));
      const std::int64_t pen = std::llabs(static_cast<long long>(st[2])) & 3;
      const bool inside = line_type
                              ? x >= LINE_TYPE_LOW && x <= LINE_TYPE_HIGH && y >= LINE_TYPE_LOW && y <= LINE_TYPE_HIGH
                              : x >= SYMBOL_LOW && x <= SYMBOL_HIGH && y >= SYMBOL_LOW && y <= SYMBOL_HIGH;
      if (!inside) {
        log("Stroke outside the packed range");
        continue;
      }
      const std::int64_t word =
          line_type ? (x + 8192) * 65536 + (y + 8192) * 4 + pen : (x + 100) * 1024 + (y + 100) * 4 + pen;
      if (!store_word(word)) return false;
      if (marker) {
        extents = {static_cast<float>(high[0] - low[0]), static_cast<float>(high[1] - low[1])};
        ++done;
        continue;
      }
      low[0] = std::min<double>(low[0], x);
      low[1] = std::min<double>(low[1], y);
      high[0] = std::max<double>(high[0], x);
      high[1] = std::max<double>(high[1], y);
      if (store_.size() >= static_cast<std::size_t>(MOSS_VECTOR_STORE)) return false;
    }
  }
  return true;
}

bool Reading::entry_strokes(std::int32_t parts, bool line_type, std::int32_t* word, std::array<float, 2>* extents,
                            std::string_view full, std::string_view then) {
  std::array<float, 2> unused{};
  if (read_strokes(parts, line_type, extents ? *extents : unused)) return true;
  log(full);
  log(then);
  if (word) *word = 0;
  return false;
}

void Reading::line_type_block() {
  definition_block("ENDLTYPE", "Missing ENDLTYPE after LTYPE", [this] {
    const std::int32_t number = integer(1), kind = integer(2);
    const auto e = entry(number, "line type");
    if (kind == 1) {
      // MOSS line types 1-4 as line fonts.
      constexpr std::int32_t FONTS[4] = {0, 4, 9, 6};
      const std::int32_t type = integer(3);
      if (type < 1 || type > 4)
        log("Invalid Moss line type");
      else if (e)
        tables_.line_types[*e] = -FONTS[type - 1];
      return true;
    }
    const std::int32_t parts = std::clamp(integer(5), 0, 32767);
    const auto start = static_cast<std::int32_t>(store_.size()) + 1;
    if (e) tables_.line_types[*e] = parts * 65536 + start;
    return entry_strokes(parts, true, e ? &tables_.line_types[*e] : nullptr,
                         e ? &tables_.line_type_extents[*e] : nullptr, "Insufficient space for line type",
                         "Substituting solid line");
  });
}

void Reading::symbol_block() {
  definition_block("ENDMSYMBL", "Missing ENDMSYMBL after MSYMBL", [this] {
    const std::int32_t number = integer(1);
    const std::int32_t parts = std::clamp(integer(5), 0, 65535);
    const auto e = entry(number, "symbol");
    const auto start = static_cast<std::int32_t>(store_.size()) + 1;
    if (e) tables_.symbols[*e] = start * 65536 + parts;
    return entry_strokes(parts, false, e ? &tables_.symbols[*e] : nullptr, e ? &tables_.symbol_extents[*e] : nullptr,
                         "Insufficient space for symbols", "Remaining symbols not defined");
  });
}

void Reading::cftype_block() {
  definition_block("ENDCFTYPE", "Missing ENDCFTYPE after CFTYPE", [] { return true; });
}

// ---- Hierarchy ----

void Reading::hierarchy(std::string_view keyword) {
  enum { WINDOWS, MODELS, OBJECTS, ELEMENTS };
  if (keyword == "SHEET") {
    left_[WINDOWS] = integer(5);
    const float width = real(3), height = real(4);
    sheet_outline(width, height);
  } else if (keyword == "WINDOW") {
    left_[MODELS] = integer(5);
    for (std::int32_t k = 0; k < 3; ++k) next_card();
  } else if (keyword == "MODEL") {
    left_[OBJECTS] = integer(2);
  } else if (keyword == "OBJECT") {
    left_[ELEMENTS] = integer(2);
  } else if (keyword == "ENDELEMENT") {
    --left_[ELEMENTS];
  } else if (keyword == "ENDOBJECT") {
    --left_[OBJECTS];
    if (left_[ELEMENTS] != 0) log("Wrong number of elements in object");
  } else if (keyword == "ENDMODEL") {
    --left_[MODELS];
    if (left_[OBJECTS] != 0) log("Wrong number of objects in model");
  } else if (keyword == "ENDWINDOW") {
    --left_[WINDOWS];
    if (left_[MODELS] != 0) log("Wrong number of models in window");
  } else if (keyword == "ENDSHEET") {
    if (left_[WINDOWS] != 0) log("Wrong number of windows in sheet");
  }
}

// ---- The main loop ----

bool Reading::main_card() {
  next_card();
  if (lines_ > 0 && static_cast<float>(line_) / static_cast<float>(lines_) >= threshold_) {
    if (hooks_.progress) hooks_.progress(static_cast<std::int32_t>(std::trunc(threshold_ * 100.0f + 0.2f)));
    threshold_ += 0.2f;
  }
  static constexpr std::string_view HIERARCHY[] = {"SHEET",      "WINDOW",    "MODEL",    "OBJECT",    "ELEMENT",
                                                   "ENDELEMENT", "ENDOBJECT", "ENDMODEL", "ENDWINDOW", "ENDSHEET"};
  if (is(1, "DRAW")) return draw_block(), true;
  if (is(1, "COLOUR")) return colour_block(), true;
  if (is(1, "THICK")) return thick_block(), true;
  if (is(1, "FONT")) return font_block(), true;
  if (is(1, "LTYPE")) return line_type_block(), true;
  if (is(1, "MSYMBL")) return symbol_block(), true;
  if (is(1, "CFTYPE")) return cftype_block(), true;
  for (const std::string_view word : HIERARCHY)
    if (is(1, word)) return hierarchy(word), true;
  if (is(1, "TEXT")) return text(), true;
  if (is(1, "POLYLINE")) return polyline(), true;
  if (is(1, "SYMBOL") || is(1, "CENTRED")) return symbol(), true;
  if (is(1, "HATCH")) return hatch(), true;
  if (is(1, "ARC")) return arc(), true;
  if (is(1, "PIPMARK")) return pipmark(), true;
  if (is(1, "VECTORS")) return vectors(), true;
  if (is(1, "ENDHATCH")) return end_hatch(), true;
  if (is(1, "EOF")) return false;
  log("Unknown card");
  return true;
}

MossReadEnd Reading::run(bool read_error_at_end) {
  colour_ = hooks_.colour;
  weight_ = hooks_.weight;
  line_font_ = hooks_.line_font;
  // Pre-pass: every card ends in "X" in column 80.
  for (std::size_t k = 0; k < cards_.size(); ++k) {
    if (cards_[k].size() < CARD_COLUMNS || cards_[k][CARD_COLUMNS - 1] != 'X') {
      log_at(static_cast<std::int32_t>(std::min<std::size_t>(k + 1, std::numeric_limits<std::int32_t>::max())),
             "Invalid file: No X in column 80");
      return MossReadEnd::STOPPED;
    }
  }
  if (read_error_at_end) {
    log_at(
        static_cast<std::int32_t>(std::min<std::size_t>(cards_.size() + 1, std::numeric_limits<std::int32_t>::max())),
        "Read error");
    return MossReadEnd::STOPPED;
  }
  try {
    next_card();
    if (!is(3, "FILE") || !is(1, "MOSS") || !is(2, "INTERMEDIATE")) {
      log("Invalid file header");
      return MossReadEnd::STOPPED;
    }
    next_card();
    if (!is(1, "MIFHEADER")) {
      log("Invalid file header");
      return MossReadEnd::STOPPED;
    }
    while (main_card()) {
    }
    return MossReadEnd::END_CARD;
  } catch (const StopReading&) {
    return MossReadEnd::STOPPED;
  }
}

}  // namespace moss_graphics

MossReadEnd read_moss_graphics_cards(const units::RecordSource& next, std::int32_t lines, MossGraphicsTables& tables,
                                     const MossGraphicsHooks& hooks) {
  tables.font_flag.fill(0);
  tables.weight_map.fill(0);
  tables.line_types.fill(0);
  tables.symbols.fill(0);
  std::vector<std::string> cards;
  std::string record;
  int status = 0;
  while ((status = next(record)) == 0) cards.push_back(record);
  return moss_graphics::Reading(std::move(cards), lines, tables, hooks).run(status != units::END_OF_FILE);
}

// ---- The file ----

namespace {

MossGraphicsTables tables_of_reads;  // the colour map, font values and extents outlive a read

}  // namespace

void log_moss_message(std::int32_t line, std::string_view text) {
  (void)units::write_text(MOSS_LOG_UNIT, moss_log_line(line, text));
}

void read_moss_graphics_file(std::int32_t lines) {
  // A fresh log.
  units::OpenSpec spec;
  spec.file = moss_log_name(ICNTL.file_name_style);
  spec.status = units::Status::Unknown;
  if (units::open_unit(MOSS_LOG_UNIT, spec) == 0) (void)units::close_unit(MOSS_LOG_UNIT, true);
  (void)units::open_unit(MOSS_LOG_UNIT, spec);
  show_moss_progress("Reading MOSS Graphics File");

  MossGraphicsHooks hooks;
  std::int32_t palette[ENGINE_COLOURS] = {};
  read_palette_colours(palette);
  std::copy(std::begin(palette), std::end(palette), hooks.palette.begin());
  hooks.colour = SYSMOD.colour;
  hooks.weight = SYSMOD.weight;
  hooks.line_font = CMDSTA.line_font;
  hooks.pi = CMDSTA.pi;
  hooks.like.pen = ADCOM.current_pen;
  hooks.like.level = ADCOM.current_level;
  hooks.like.area_fill = SYSMOD.area_fill;
  hooks.weight_for_thickness = [](float thickness) {
    const std::int32_t code = weight_for_thickness(thickness);
    if (code != NO_WEIGHT_ROOM) return MossWeight{code, false};
    const auto n = static_cast<std::size_t>(std::clamp<std::int32_t>(ATTMOD.weight_count, 0, 100));
    return MossWeight{moss_nearest_weight(std::span<const float>(SYSMOD.decimal_weights, n), thickness), true};
  };
  hooks.make = [](const MossGraphicsEntity& e) {
    const std::int32_t colour = SYSMOD.colour;
    SYSMOD.colour = e.colour;
    const std::int32_t id = store_imported_entity(e.entity);
    SYSMOD.colour = colour;
    return id;
  };
  hooks.log = log_moss_message;
  hooks.progress = show_percent_complete;

  (void)read_moss_graphics_cards([](std::string& record) { return units::read_text(MOSS_UNIT, record); }, lines,
                                 tables_of_reads, hooks);
  (void)units::close_unit(MOSS_LOG_UNIT);
  SYSMOD.colour = hooks.colour;
  SYSMOD.weight = hooks.weight;
  CMDSTA.line_font = hooks.line_font;
  ig08(CLEAR_MESSAGE_LINE);
}
