// The DXF reader: the check of the whole file, the header scan, the pair
// loop with its slots by group code, the conversions of the simple curves,
// layers and blocks, the dispatch to the other conversions
// (dxf_entity_import.cpp, dxf_insert_import.cpp), and the common creation
// step with the extrusion view.
//
// Sections: lines and values; the file check; the reader's words; header
// and settings; blocks; conversions; the creation step; helpers of the
// conversions; the pair loop; the import.
#include "exchange/dxf/reader/dxf_reader.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/conic_engine.h"
#include "engine/construct/construct_commands.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/vector_math.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/view_frames.h"
#include "engine/window/cursor.h"
#include "exchange/dxf/block_dxfrd.h"
#include "exchange/dxf/reader/dxf_import.h"
#include "exchange/dxf/reader/dxf_settings.h"

namespace {

constexpr std::size_t LINE_CHARS = sizeof DXFRD.line;  // longer lines are cut
constexpr std::size_t TEXT_CHARS = sizeof DXFRD.text[0];
constexpr std::size_t KEYWORD_CHARS = sizeof DXFRD.keyword;

void (*progress_observer)(std::int32_t) = nullptr;

// ---- Padded fields ----

// The text fields are blank padded to thousands of characters while their
// values are seldom longer than a few dozen: past its mark a field holds
// only blanks, so a write blanks no further than the old mark and a trim
// starts at the mark. The marks hold while an import runs (its start blanks
// every text field); outside one they are the whole field.
struct FieldMarks {
  std::size_t text[10] = {TEXT_CHARS, TEXT_CHARS, TEXT_CHARS, TEXT_CHARS, TEXT_CHARS,
                          TEXT_CHARS, TEXT_CHARS, TEXT_CHARS, TEXT_CHARS, TEXT_CHARS};
  std::size_t line = LINE_CHARS;
  std::size_t keyword = KEYWORD_CHARS;
};
FieldMarks marks;

// put_text within the mark: the field reads the same as after put_text.
template <std::size_t N>
void put_marked(char (&field)[N], std::size_t& mark, std::string_view text) {
  const std::size_t n = std::min(N, text.size());
  if (n > 0) std::memcpy(field, text.data(), n);
  if (mark > n) std::memset(field + n, ' ', mark - n);
  mark = n;
}

// Text slot k (0-9) without its trailing blanks, as field_text reads it.
std::string_view slot_text(std::size_t k) { return trim_right(std::string_view(DXFRD.text[k], marks.text[k])); }

// The keyword of the record being gathered, as field_text reads it.
std::string_view keyword_text() { return trim_right(std::string_view(DXFRD.keyword, marks.keyword)); }

// The slot blanked whole, as the import's start leaves it.
void blank_slot(std::size_t k) {
  std::memset(DXFRD.text[k], ' ', marks.text[k]);
  marks.text[k] = 0;
}

// ---- Lines and values ----

enum class Read { OK, END, ERROR };

// Reads lines of the file as the reader's run time does: whole lines as
// texts, and free-format numbers that skip empty lines.
class LineSource {
 public:
  explicit LineSource(std::string_view bytes) : lines_(bytes) {}

  // Lines read so far; the line that failed a read is line `position()`.
  std::int32_t position() const { return static_cast<std::int32_t>(lines_.lines_read()); }
  // The line read last, whole: text() gives no more of it than the
  // reader's line holds.
  std::string_view last_line() const { return last_; }

  Read text(std::string_view& out) {
    if (!lines_.next(last_)) return Read::END;
    out = last_.substr(0, std::min(last_.size(), LINE_CHARS));
    return Read::OK;
  }
  Read integer(std::int32_t& out) {
    std::string_view token;
    const Read r = number_token(token);
    if (r != Read::OK) return r;
    const std::optional<std::int32_t> v = dxf_integer_value(token);
    if (!v) return Read::ERROR;
    out = *v;
    return Read::OK;
  }
  Read real(float& out) {
    std::string_view token;
    const Read r = number_token(token);
    if (r != Read::OK) return r;
    const std::optional<float> v = dxf_real_value(token);
    if (!v) return Read::ERROR;
    out = *v;
    return Read::OK;
  }

 private:
  // The first value of the next line that is not empty.
  Read number_token(std::string_view& token) {
    for (;;) {
      if (!lines_.next(last_)) return Read::END;
      const std::string_view l = last_;
      // Plain loops: find_first_of looks each character up in the set.
      std::size_t start = 0;
      while (start < l.size() && (l[start] == ' ' || l[start] == '\t')) ++start;
      if (start == l.size()) continue;
      std::size_t stop = start;
      while (stop < l.size() && l[stop] != ' ' && l[stop] != '\t' && l[stop] != ',') ++stop;
      token = l.substr(start, stop - start);
      return token.empty() ? Read::ERROR : Read::OK;
    }
  }

  DxfLineReader lines_;
  std::string_view last_;
};

// How the value of a group code is read.
enum class GroupValue { KEYWORD, TEXT, REAL, INTEGER, DROPPED };

GroupValue group_value(std::int32_t code) {
  if (code == 0) return GroupValue::KEYWORD;
  if (code >= 1 && code <= 9) return GroupValue::TEXT;
  if ((code >= 10 && code <= 59) || (code >= 140 && code <= 147) || (code >= 210 && code <= 230))
    return GroupValue::REAL;
  if ((code >= 60 && code <= 79) || (code >= 271 && code <= 278)) return GroupValue::INTEGER;
  return GroupValue::DROPPED;
}

bool is_section_name(std::string_view line) {
  const std::string_view t = trim_right(line);
  return t == "TABLES" || t == "BLOCKS" || t == "ENTITIES";
}

// ---- The file check ----

struct FileCheck {
  DxfImportEnd end = DxfImportEnd::FINISHED;
  std::int32_t line = 0;
};

// Reads one header variable's group code and value; END and ERROR as read.
Read skip_header_value(LineSource& in, HeaderValue kind) {
  std::int32_t code = 0;
  Read r = in.integer(code);
  if (r != Read::OK) return r;
  std::int32_t i = 0;
  float f = 0;
  std::string_view t;
  switch (kind) {
    case HeaderValue::INTEGER: return in.integer(i);
    case HeaderValue::REAL: return in.real(f);
    default: return in.text(t);
  }
}

// Walks the whole file as the import will, changing nothing: the import
// starts only when every value can be read and the file ends with its EOF
// record, or, as some writers leave it, with the ENDSEC record of its last
// section; a file that ends anywhere else was cut off.
FileCheck check_dxf_file(std::string_view bytes) {
  if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) return {DxfImportEnd::EMPTY_FILE, 0};
  if (bytes.find('\0') != std::string_view::npos) return {DxfImportEnd::NOT_TEXT, 0};
  LineSource in(bytes);
  for (;;) {
    std::string_view line;
    if (in.text(line) != Read::OK) return {DxfImportEnd::NO_SECTIONS, 0};
    const HeaderValue kind = dxf_header_value_kind(line);
    if (kind != HeaderValue::NONE) {
      const std::int32_t at = in.position();
      const Read r = skip_header_value(in, kind);
      if (r == Read::ERROR) return {DxfImportEnd::READ_ERROR, in.position()};
      if (r == Read::END) return {DxfImportEnd::NO_SECTIONS, at};
      if (kind == HeaderValue::TEXT) line = in.last_line();
    }
    if (is_section_name(line)) break;
  }
  bool after_endsec = false;  // the last pair was 0 ENDSEC
  for (;;) {
    std::int32_t code = 0;
    Read r = in.integer(code);
    if (r == Read::END) return after_endsec ? FileCheck{} : FileCheck{DxfImportEnd::INCOMPLETE, in.position()};
    if (r == Read::ERROR) return {DxfImportEnd::READ_ERROR, in.position()};
    std::string_view t;
    std::int32_t i = 0;
    float f = 0;
    switch (group_value(code)) {
      case GroupValue::REAL: r = in.real(f); break;
      case GroupValue::INTEGER: r = in.integer(i); break;
      default: r = in.text(t); break;
    }
    if (r == Read::END) return {DxfImportEnd::INCOMPLETE, in.position()};
    if (r == Read::ERROR) return {DxfImportEnd::READ_ERROR, in.position()};
    if (code == 0 && trim_right(t) == "EOF") return {DxfImportEnd::FINISHED, 0};
    after_endsec = code == 0 && trim_right(t) == "ENDSEC";
  }
}

// ---- The reader's words ----

// The modal words an import changes, saved at its start.
void save_modals() {
  std::int32_t* s = DXFRD.saved_modals;
  s[0] = CMDSTA.line_font;
  s[1] = ADCOM.current_level;
  s[2] = SYSMOD.colour;
  s[3] = SYSMOD.weight;
  s[4] = SYSMOD.text_justification;
  s[5] = SYSMOD.decimal_point_char;
  s[6] = CMDSTA.dim_decimals;
  s[7] = std::bit_cast<std::int32_t>(CMDSTA.char_size);
  s[8] = std::bit_cast<std::int32_t>(CMDSTA.drafting_scale_factor);
  s[9] = SYSMOD.text_orientation;
  s[10] = SYSMOD.text_position;
  s[11] = SYSMOD.arrow_type;
  s[12] = CMDSTA.dim_case;
}

void restore_modals() {
  const std::int32_t* s = DXFRD.saved_modals;
  CMDSTA.line_font = s[0];
  ADCOM.current_level = s[1];
  SYSMOD.colour = s[2];
  SYSMOD.weight = s[3];
  SYSMOD.text_justification = s[4];
  SYSMOD.decimal_point_char = s[5];
  CMDSTA.dim_decimals = s[6];
  CMDSTA.char_size = std::bit_cast<float>(s[7]);
  CMDSTA.drafting_scale_factor = std::bit_cast<float>(s[8]);
  SYSMOD.text_orientation = s[9];
  SYSMOD.text_position = s[10];
  SYSMOD.arrow_type = s[11];
  CMDSTA.dim_case = s[12];
  ICNTL.dim_trim_zeros = 0;
}

}  // namespace

void clear_dxf_value_slots() {
  std::fill(std::begin(DXFRD.real) + 10, std::begin(DXFRD.real) + 148, 0.0f);
  std::fill(std::begin(DXFRD.int_) + 60, std::end(DXFRD.int_), 0);
  for (std::size_t k = 1; k <= 9; ++k) blank_slot(k);
}

namespace {

void show_area_message(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}

// ---- Header and settings ----

void apply_header_integer(std::string_view name, std::int32_t value) {
  if (trim_right(name) == "$ANGDIR")
    DXFRD.angle_clockwise = value;
  else
    DXFRD.dxf_colour = value;  // "$CECOLOR": read, nothing else
}

void apply_header_real(std::string_view name, float value) {
  const std::string_view n = trim_right(name);
  const float scale = DXFRD.dim_scale;
  if (n == "$DIMSCALE") {
    DXFRD.dim_scale = value;
    CMDSTA.dim_gap = 0.09f * value;
    CMDSTA.ext_line_overrun = 0.18f * value;
    CMDSTA.ext_line_offset = 0.0625f * value;
    CMDSTA.arrow_size = 0.18f * value;
  } else if (value != 0.0f) {
    if (n == "$DIMGAP") CMDSTA.dim_gap = value * scale;
    if (n == "$DIMEXE") CMDSTA.ext_line_overrun = value * scale;
    if (n == "$DIMEXO") CMDSTA.ext_line_offset = value * scale;
    if (n == "$DIMASZ") CMDSTA.arrow_size = value * scale;
  }
}

// Keywords whose records are read and dropped without a summary line.
bool silently_dropped(std::string_view k) {
  static constexpr std::string_view names[] = {"ENDSEC", "SECTION",      "TABLE",      "ENDTAB",     "LTYPE", "STYLE",
                                               "VPORT",  "BLOCK_RECORD", "MLINESTYLE", "DICTIONARY", "APPID"};
  return std::find(std::begin(names), std::end(names), k) != std::end(names);
}

// Whether records of section `name` are entities (the summary names each
// one not converted) rather than records counted by kind.
bool holds_entities(std::string_view name) { return name == "ENTITIES" || name == "BLOCKS" || name.empty(); }

// One more record of kind `keyword` in the section being read, which holds
// no entities.
void count_other_record(DxfImport& im, std::string_view keyword) {
  const std::string key = im.section + ":" + std::string(keyword);
  for (auto& [name, count] : im.other_records)
    if (name == key) {
      ++count;
      return;
    }
  im.other_records.emplace_back(key, 1);
}

// The header scan: every line up to the first section name; the variables
// the reader honours take their values on the way. The records of a
// CLASSES section before it are counted for the summary.
void scan_header(LineSource& in, DxfImport& im) {
  std::string_view before, before_that;  // the two lines before this one
  for (;;) {
    std::string_view line;
    if (in.text(line) != Read::OK) return;  // the check made sure a section follows
    const std::string_view t = trim_right(line);
    if (trim_blanks(before) == "2" && trim_blanks(before_that) == "SECTION") im.section = std::string(trim_blanks(t));
    // A keyword follows a group code 0 and is no number (a value 0 is
    // followed by a group code).
    const std::string_view keyword = trim_blanks(t);
    if (trim_blanks(before) == "0" && im.section == "CLASSES" && !keyword.empty() &&
        !dxf_integer_value(keyword).has_value() && !silently_dropped(keyword) && keyword != "EOF")
      count_other_record(im, keyword);
    before_that = before;
    before = line;
    const HeaderValue kind = dxf_header_value_kind(line);
    if (kind != HeaderValue::NONE) {
      std::int32_t code = 0;
      (void)in.integer(code);
      std::int32_t i = 0;
      float f = 0;
      std::string_view value;
      if (kind == HeaderValue::INTEGER && in.integer(i) == Read::OK) apply_header_integer(line, i);
      if (kind == HeaderValue::REAL && in.real(f) == Read::OK) apply_header_real(line, f);
      if (kind == HeaderValue::TEXT && in.text(value) == Read::OK) {
        DXFRD.linetype_mode = dxf_linetype_mode(trim_right(value));
        line = value;
      }
    }
    if (is_section_name(line)) {
      const std::string_view t = trim_right(line);
      im.section = std::string(t);
      DXFRD.section = t == "TABLES" ? 1 : t == "BLOCKS" ? 2 : 3;
      show_area_message(t == "TABLES"   ? "Reading DXF Tables Section"
                        : t == "BLOCKS" ? "Reading DXF Blocks Section"
                                        : "Reading DXF Entities Section");
      return;
    }
  }
}

// The levels of the layer map's names: for each name the last level whose
// entry of the table holds it, as a walk of the 1,024 entries finds it;
// made once an import has read its layer map, not for every group 8.
std::map<std::string, std::int32_t, std::less<>> mapped_levels;

void index_mapped_levels(const DxfTables& tables) {
  mapped_levels.clear();
  for (std::int32_t i = 0; i < DXF_LEVELS; ++i) {
    const std::string_view entry(&tables.layer_names[static_cast<std::size_t>(i) * DXF_NAME_CHARS], DXF_NAME_CHARS);
    mapped_levels[std::string(trim_right(entry))] = i;
  }
}

// The level of a layer name: from the run's mapping (new names go to the
// layer map file) or the last entry of the layer map that matches.
std::optional<std::int32_t> level_of_layer(DxfImport& im, std::string_view name) {
  // A blank name has no layer (some objects carry an empty group 8); mapped,
  // it would write a blank line that ends the layer map for later imports.
  if (trim_right(name).empty()) return std::nullopt;
  if (DXFRD.auto_layers == 1) {
    bool added = false;
    const std::optional<std::int32_t> level = map_dxf_layer_name(name, added);
    if (!level) {
      im.end_with(DxfImportEnd::TOO_MANY_LAYERS, {"DXF File Has More Than 1024 Layers/", "The Import Ends Here"});
      return std::nullopt;
    }
    if (added && im.layer_map.is_open()) im.layer_map << layer_map_lines(name, *level);
    return level;
  }
  const std::string_view key = trim_right(name.substr(0, std::min<std::size_t>(name.size(), DXF_NAME_CHARS)));
  const auto found = mapped_levels.find(key);
  if (found == mapped_levels.end()) return std::nullopt;
  return found->second;
}

// Group 8: the level, colour, line font and visibility of the layer.
void take_layer(DxfImport& im, std::string_view name) {
  const std::optional<std::int32_t> level = level_of_layer(im, name);
  if (im.stop) return;
  if (level) ADCOM.current_level = *level;
  if (DXFRD.entity_kind != 109 && DXFRD.entity_kind != 8) im.record_style.layer_zero = trim_right(name) == "0";
  if (!dxf_level_in_range(ADCOM.current_level)) return;
  const auto l = static_cast<std::size_t>(ADCOM.current_level);
  if (DXFRD.entity_kind != 109) SYSMOD.colour = im.tables.layer_colour[l];
  if (DXFRD.linetype_mode == 1) CMDSTA.line_font = im.tables.layer_line_font[l];
  if (DXFRD.linetype_mode == 2) CMDSTA.line_font = 0;
  DXFRD.layer_hidden = im.tables.layer_flags[l] & 1;
}

// Group 62: the nearest engine colour; by block and by layer take the
// layer's colour, and a layer that is off (a negative number) its own.
void take_colour(DxfImport& im, std::int32_t value) {
  DXFRD.dxf_colour = value;
  if (DXFRD.entity_kind == 101) return;
  if (DXFRD.entity_kind != 109 && DXFRD.entity_kind != 8)
    im.record_style.colour = value == 0 ? DxfGivenBy::BLOCK : value == 256 ? DxfGivenBy::LAYER : DxfGivenBy::OWN;
  if (value == 0 || value == 256) {
    if (dxf_level_in_range(ADCOM.current_level))
      SYSMOD.colour = im.tables.layer_colour[static_cast<std::size_t>(ADCOM.current_level)];
    return;
  }
  const long long magnitude = std::llabs(static_cast<long long>(value));
  SYSMOD.colour = magnitude <= 255 ? nearest_engine_colour(static_cast<std::int32_t>(magnitude)) : 0;
}

// The layer map: pairs of name and level until a blank name or the end.
// False, with the import ended, for a level outside 0-1023.
bool read_layer_map(DxfImport& im, const std::string& path) {
  const std::optional<std::vector<LayerMapPair>> pairs = read_layer_map_pairs(path);
  if (!pairs) {
    DXFRD.auto_layers = 1;
    return true;
  }
  for (const LayerMapPair& pair : *pairs) {
    if (pair.level < 0 || pair.level >= DXF_LEVELS) {
      im.end_with(DxfImportEnd::BAD_LAYER_MAP, {"Layer Map File Names A Level/", "Outside 0 To 1023"});
      return false;
    }
    char* entry = &im.tables.layer_names[static_cast<std::size_t>(pair.level) * DXF_NAME_CHARS];
    std::memset(entry, ' ', DXF_NAME_CHARS);
    std::memcpy(entry, pair.name.data(), pair.name.size());
  }
  DXFRD.auto_layers = pairs->empty() ? 1 : 0;
  return true;
}

// LAYER record: the layer's colour, line font and flags by level.
void convert_layer(DxfImport& im) {
  const std::string_view name = field_text(DXFRD.text[2]);
  std::optional<std::int32_t> level;
  if (DXFRD.auto_layers == 1) {
    level = level_of_layer(im, name);
    if (im.stop) return;
  } else {
    level = level_of_layer(im, name);
    if (level) DXFRD.layer_record_level = *level;
    level = DXFRD.layer_record_level;
  }
  if (!level || !dxf_level_in_range(*level)) return;
  const auto l = static_cast<std::size_t>(*level);
  im.tables.layer_line_font[l] = CMDSTA.line_font;
  im.tables.layer_colour[l] = SYSMOD.colour;
  // A layer that is off (a negative colour) hides its entities as a frozen
  // one (flag 1) does.
  im.tables.layer_flags[l] = DXFRD.int_[70] | (DXFRD.int_[62] < 0 ? 1 : 0);
}

// ---- Blocks ----

const std::vector<std::string> BLOCKNAME_FULL = {"BLOCKNAME array is full, please/", "contact Ostrel.  They will/",
                                                 "request a copy of your DXF file/", "to determine the cause"};
const std::vector<std::string> BLOCKPTR_FULL = {"BLOCKPTR array is full, please/", "contact Ostrel.  They will/",
                                                "request a copy of your DXF file/", "to determine the cause"};

void convert_block(DxfImport& im) {
  const std::int32_t n = ++DXFRD.block_count;
  DXFRD.in_block = 1;
  if (n > DXF_MOST_BLOCKS) {
    im.end_with(DxfImportEnd::TOO_MANY_BLOCKS, BLOCKNAME_FULL);
    return;
  }
  const auto k = static_cast<std::size_t>(n - 1);
  im.tables.block_size[k] = 0;
  im.tables.block_base_x[k] = DXFRD.real[10];
  im.tables.block_base_y[k] = DXFRD.real[20];
  const std::string_view name(DXFRD.text[2], DXF_NAME_CHARS);
  std::memcpy(&im.tables.block_names[k * DXF_NAME_CHARS], name.data(), DXF_NAME_CHARS);
  DXFRD.create_pending = 0;
}

void convert_block_end(DxfImport& im) {
  DXFRD.in_block = 0;
  DXFRD.create_pending = 0;
  const std::int32_t n = DXFRD.block_count;
  if (n < 1 || n > DXF_MOST_BLOCKS) return;
  const auto k = static_cast<std::size_t>(n - 1);
  im.tables.block_first[k + 1] = im.tables.block_first[k] + im.tables.block_size[k];
  if (!im.waiting_dimensions.empty()) convert_deferred_dimensions(im, n);
}

// Marks a new entity as a member of the open block and records it.
void add_block_member(DxfImport& im, std::int32_t id) {
  const std::int32_t n = DXFRD.block_count;
  if (n < 1 || n > DXF_MOST_BLOCKS) return;
  eu02(id);
  ENTHDR.flag_22 = 1;
  eu03(id);
  im.tables.block_size[static_cast<std::size_t>(n - 1)] += 1;
  if (DXFRD.block_ptr_count >= DXF_MOST_BLOCK_MEMBERS) {
    im.end_with(DxfImportEnd::TOO_MANY_MEMBERS, BLOCKPTR_FULL);
    return;
  }
  im.tables.block_entities[static_cast<std::size_t>(DXFRD.block_ptr_count)] = id;
  DXFRD.block_ptr_count += 1;
}

// ---- Conversions ----

void convert_point() {
  const float* r = DXFRD.real;
  const float w[3] = {r[10], r[20], r[30]};
  std::copy_n(w, 3, DXFRD.work_reals);
  pend_entity(1, 0, 3);
}

void convert_line() {
  const float* r = DXFRD.real;
  const float w[8] = {0.0f, 1.0f, r[10], r[20], r[30], r[11], r[21], r[31]};
  std::copy_n(w, 8, DXFRD.work_reals);
  pend_entity(1, 0, 8);
}

void convert_arc() {
  float start = DXFRD.real[50] * CMDSTA.deg_to_rad;
  float end = DXFRD.real[51] * CMDSTA.deg_to_rad;
  if (DXFRD.angle_clockwise == 1) std::swap(start, end);
  if (end <= start) end = end + (CMDSTA.pi + CMDSTA.pi);
  const float* r = DXFRD.real;
  const float w[6] = {start, end, r[10], r[20], r[30], r[40]};
  std::copy_n(w, 6, DXFRD.work_reals);
  pend_entity(1, 0, 6);
}

void convert_ellipse() {
  const float* r = DXFRD.real;
  // An ellipse's centre and axis are model points, unlike an arc's: with
  // an extrusion they are taken into the object axes of the view the
  // ellipse is stored in.
  float centre[3] = {r[10], r[20], r[30]};
  float axis[3] = {r[11], r[21], r[31]};
  if (!default_dxf_extrusion()) {
    const float model_centre[3] = {r[10], r[20], r[30]};
    const float model_axis[3] = {r[11], r[21], r[31]};
    dxf_object_point(model_centre, centre);
    dxf_object_point(model_axis, axis);
  }
  const float zero[2] = {0, 0};
  float a = 0.0f;
  gm07(zero, axis, a);
  const float b = a * r[40];
  const float rotation = at2pi(axis[1], axis[0]) * CMDSTA.rad_to_deg;
  float angles[2];
  for (int k = 0; k < 2; ++k) {
    const float t = r[41 + k];
    angles[k] = at2pi(b * std::sin(t), a * std::cos(t)) * CMDSTA.rad_to_deg;
  }
  // The ellipse runs counter-clockwise from its start parameter to its end:
  // an end at or before the start lies a turn on, and a whole turn of
  // parameters (0 to 2 pi, as full ellipses are written) is the whole
  // ellipse rather than none of it.
  const double sweep = ellipse_parameter_sweep(r[41], r[42]);
  if (sweep >= 2.0 * M_PI)
    angles[1] = angles[0] + 360.0f;
  else if (angles[1] <= angles[0])
    angles[1] += 360.0f;
  std::fill_n(CONREAL.real_params, 14, 0.0f);
  CONREAL.real_params[0] = angles[0];
  CONREAL.real_params[1] = angles[1];
  CONREAL.real_params[2] = a;
  CONREAL.real_params[3] = b;
  CONREAL.real_params[4] = rotation;
  CONREAL.real_params[8] = centre[0];
  CONREAL.real_params[9] = centre[1];
  CONREAL.real_params[10] = centre[2];
  CONREAL.real_params[13] = centre[2];
  CONWRK.conic_kind = CONIC_ELLIPSE;
  build_conic_entity(2);
  if (CONWRK.conic_result != CONIC_BUILT) return;  // no axis: nothing to store
  DXFRD.work_ints[0] = CONWRK.conic_kind;
  DXFRD.work_ints[1] = CONWRK.pick1;
  std::copy_n(CONREAL.real_params, 13, DXFRD.work_reals);
  pend_entity(CONIC_ELLIPSE, 2, 13);
}

void convert_record(DxfImport& im) {
  switch (DXFRD.entity_kind) {
    case 1: convert_point(); break;
    case 2: convert_line(); break;
    case 3: convert_arc(); break;
    case 4: convert_ellipse(); break;
    case 8: convert_dxf_seqend(im); break;
    case -8:
    case 208: convert_dxf_solid(im); break;
    case 10: convert_dxf_3dface(im); break;
    case 37: convert_dxf_text(im); break;
    case 99: convert_block(im); break;
    case -99: convert_block_end(im); break;
    case 100: DXFRD.create_pending = 0; break;
    case 101:
      DXFRD.create_pending = 0;
      SYSMOD.text_orientation = 0;
      SYSMOD.text_position = 0;
      break;
    case 102: convert_layer(im); break;
    case 108: convert_dxf_polyline(im); break;
    case 109: convert_dxf_vertex(im); break;
    case 214: convert_dxf_leader(im); break;
    case 1008: convert_dxf_lwpolyline(im); break;
    case 1011: convert_dxf_dim_style(im); break;
    default: break;
  }
}

// ---- The creation step ----

void create_pending_entity(DxfImport& im) {
  if (DXFRD.create_pending != 1) return;
  if (DXFRD.fill_pending == 1) SYSMOD.area_fill = 1;
  if (!default_dxf_extrusion()) VIEWST.current_view = store_extrusion_view();
  bool store = true;
  if (DXFRD.entity_kind == 37) {
    // Obliqued text in the standard font takes the slanted standard font.
    if (DXFRD.oblique_text == 1 && (DXFRD.work_ints[0] & 0x3F) == 0) DXFRD.work_ints[0] |= 1;
    DXFRD.int_[72] = 0;
    DXFRD.int_[73] = 0;
    DXFRD.int_[74] = 0;
  }
  const std::string_view keyword = keyword_text();
  if (std::abs(DXFRD.entity_kind) == 8 && DXFRD.work_ints[0] <= 1) store = false;
  if (keyword == "ATTRIB" && DXFRD.int_[70] == 1) store = false;  // an invisible attribute
  std::int32_t id = 0;
  // An attribute definition of a block (not a constant one) is the field an
  // INSERT's attribute fills: the INSERT's copies leave it out.
  const bool definition = keyword == "ATTDEF" && DXFRD.in_block == 1 && (DXFRD.int_[70] & 2) == 0;
  if (store) {
    if (keyword == "ATTRIB" && field_text(DXFRD.text[8]) == "0") SYSMOD.colour = DXFRD.insert_colour;
    std::int32_t status = 0;
    eu11(std::abs(DXFRD.entity_kind), DXFRD.work_subtype, DXFRD.work_int_count, DXFRD.work_ints, DXFRD.work_real_count,
         DXFRD.work_reals, id, status);
    DXFRD.new_entity = id;
    im.result.entities += 1;
  }
  reset_after_dxf_record(im);
  if (store) finish_dxf_entity(im, id);
  if (store && definition && id > 0) im.attribute_definitions.insert(id);
}

}  // namespace

// ---- Helpers of the conversions ----

void pend_entity(std::int32_t subtype, std::int32_t ints, std::int32_t reals) {
  DXFRD.work_subtype = subtype;
  DXFRD.work_int_count = ints;
  DXFRD.work_real_count = reals;
  DXFRD.create_pending = 1;
}

void finish_dxf_entity(DxfImport& im, std::int32_t id) {
  if (DXFRD.layer_hidden == 1) {
    eu02(id);
    ENTHDR.flag_18 = 1;
    eu03(id);
  }
  if (DXFRD.in_block == 1) {
    add_block_member(im, id);
    im.member_styles[id] = im.record_style;
  }
}

std::int32_t store_dxf_entity(DxfImport& im, std::int32_t type, std::int32_t subtype, std::int32_t int_count,
                              const std::int32_t* ints, std::int32_t real_count, const float* reals) {
  std::int32_t id = 0, status = 0;
  eu11(type, subtype, int_count, ints, real_count, reals, id, status);
  DXFRD.new_entity = id;
  im.result.entities += 1;
  finish_dxf_entity(im, id);
  return id;
}

void reset_after_dxf_record(DxfImport& im) {
  // The next record takes the current layer's attributes unless it has its own.
  VIEWST.current_view = im.top_view;
  clear_dxf_value_slots();
  SYSMOD.weight = 0;
  if (dxf_level_in_range(ADCOM.current_level)) {
    const auto l = static_cast<std::size_t>(ADCOM.current_level);
    if (DXFRD.linetype_mode == 1) CMDSTA.line_font = im.tables.layer_line_font[l];
    if (DXFRD.linetype_mode == 2) CMDSTA.line_font = 0;
    SYSMOD.colour = im.tables.layer_colour[l];
  }
  if (DXFRD.fill_pending == 1) SYSMOD.area_fill = 0;
}

namespace {

// The record's extrusion of unit length; false for none to speak of (a
// zero or not-finite vector counts as the default).
bool unit_extrusion(float (&n)[3]) {
  const float* r = DXFRD.real;
  const double length = std::sqrt(double(r[210]) * r[210] + double(r[220]) * r[220] + double(r[230]) * r[230]);
  if (!(length > 0.0) || !std::isfinite(length)) return false;
  for (int k = 0; k < 3; ++k) n[k] = static_cast<float>(r[210 + 10 * k] / length);
  return true;
}

// The rows of the record's object coordinate system: the arbitrary axes of
// its extrusion and the extrusion itself.
void extrusion_frame(float (&frame)[9]) {
  float normal[3] = {0, 0, 1};
  (void)unit_extrusion(normal);
  frame_from_normal(normal, frame);
}

}  // namespace

bool default_dxf_extrusion() {
  if (DXFRD.real[230] == 1.0f && DXFRD.real[210] == 0.0f && DXFRD.real[220] == 0.0f) return true;
  float n[3];
  return !unit_extrusion(n);
}

void dxf_model_point(const float (&ocs)[3], float (&model)[3]) {
  float frame[9];
  extrusion_frame(frame);
  for (int k = 0; k < 3; ++k) model[k] = ocs[0] * frame[k] + ocs[1] * frame[3 + k] + ocs[2] * frame[6 + k];
}

void dxf_object_point(const float (&model)[3], float (&ocs)[3]) {
  float frame[9];
  extrusion_frame(frame);
  for (int k = 0; k < 3; ++k)
    ocs[k] = model[0] * frame[3 * k] + model[1] * frame[3 * k + 1] + model[2] * frame[3 * k + 2];
}

namespace {

// Whether `name` is `upper` in any case of letters: table names are not
// case sensitive, and later writers spell them "ByLayer".
bool same_table_name(std::string_view name, std::string_view upper) {
  return name.size() == upper.size() && std::equal(name.begin(), name.end(), upper.begin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == b;
         });
}

}  // namespace

DxfGivenBy dxf_line_type_given_by(std::string_view name) {
  const std::string_view t = trim_right(name);
  return same_table_name(t, "BYBLOCK")   ? DxfGivenBy::BLOCK
         : same_table_name(t, "BYLAYER") ? DxfGivenBy::LAYER
                                         : DxfGivenBy::OWN;
}

std::int32_t dxf_linetype_mode(std::string_view name) {
  return same_table_name(name, "CONTINUOUS") ? 2 : same_table_name(name, "BYLAYER") ? 1 : 0;
}

double ellipse_parameter_sweep(double start, double end) {
  constexpr double TURN = 2.0 * M_PI;
  constexpr double NEAR = 1e-5;  // the group values are single precision
  if (!std::isfinite(start) || !std::isfinite(end)) return TURN;
  double sweep = std::fmod(end - start, TURN);
  if (sweep < 0.0) sweep += TURN;
  if (sweep < NEAR || sweep > TURN - NEAR) return TURN;
  return sweep;
}

std::int32_t store_extrusion_view() {
  float frame[9];
  extrusion_frame(frame);
  float transform[12] = {};
  std::copy_n(frame, 9, transform);
  std::int32_t id = 0, offset = 0, number = 0;
  store_view_record(transform, VIEWST.defined_views, id, offset, number);
  VIEWST.defined_views = number;
  return id;
}

DxfSlots save_dxf_slots() {
  DxfSlots s;
  s.reals.assign(std::begin(DXFRD.real), std::end(DXFRD.real));
  s.ints.assign(std::begin(DXFRD.int_), std::end(DXFRD.int_));
  for (std::size_t k = 0; k < s.texts.size(); ++k) s.texts[k] = std::string(slot_text(k));
  s.level = ADCOM.current_level, s.colour = SYSMOD.colour, s.line_font = CMDSTA.line_font;
  s.layer_hidden = DXFRD.layer_hidden;
  s.line_count = DXFRD.line_count, s.line_base = DXFRD.line_base;
  return s;
}

void restore_dxf_slots(const DxfSlots& s) {
  std::copy(s.reals.begin(), s.reals.end(), std::begin(DXFRD.real));
  std::copy(s.ints.begin(), s.ints.end(), std::begin(DXFRD.int_));
  for (std::size_t k = 0; k < s.texts.size(); ++k) put_marked(DXFRD.text[k], marks.text[k], s.texts[k]);
  ADCOM.current_level = s.level, SYSMOD.colour = s.colour, CMDSTA.line_font = s.line_font;
  DXFRD.layer_hidden = s.layer_hidden;
  DXFRD.line_count = s.line_count, DXFRD.line_base = s.line_base;
}

// The line of the group code that ended the record: the pair loop counts
// lines, so no doubling of a pair count is needed.
std::int32_t approximate_dxf_line() { return DXFRD.line_count + DXFRD.line_base; }

std::int32_t find_dxf_block(const DxfImport& im, std::string_view name) {
  const std::string_view key = trim_right(name);
  if (key.size() > static_cast<std::size_t>(DXF_NAME_CHARS)) return 0;
  const std::int32_t count = std::min(DXFRD.block_count, DXF_MOST_BLOCKS);
  for (std::int32_t n = 1; n <= count; ++n) {
    const std::string_view entry(&im.tables.block_names[static_cast<std::size_t>(n - 1) * DXF_NAME_CHARS],
                                 DXF_NAME_CHARS);
    if (trim_right(entry) == key) return n;
  }
  return 0;
}

namespace {

// ---- The pair loop ----

// The kind of the record a keyword starts, with its defaults.
void start_record(DxfImport& im, std::string_view line) {
  put_marked(DXFRD.keyword, marks.keyword, line.substr(0, std::min(line.size(), KEYWORD_CHARS)));
  DXFRD.entity_kind = 0;
  DXFRD.real[210] = 0.0f;
  DXFRD.real[220] = 0.0f;
  DXFRD.real[230] = 1.0f;
  DXFRD.create_pending = 0;
  DXFRD.fill_pending = 0;
  im.vertices_cut = false;
  im.embedded_object = false;
  const std::string_view k = keyword_text();
  // A polyline's vertices and its end are drawn as the POLYLINE says.
  if (k != "VERTEX" && k != "SEQEND") im.record_style = DxfRecordStyle{};
  float* r = DXFRD.real;
  std::int32_t* i = DXFRD.int_;
  if (k == "LINE") {
    DXFRD.entity_kind = 2, r[30] = 0, r[31] = 0;
  } else if (k == "POINT") {
    DXFRD.entity_kind = 1, r[30] = 0;
  } else if (k == "CIRCLE") {
    DXFRD.entity_kind = 3, r[30] = 0, r[50] = 0, r[51] = 360;
  } else if (k == "ELLIPSE") {
    DXFRD.entity_kind = 4;
  } else if (k == "ARC") {
    DXFRD.entity_kind = 3, r[30] = 0;
  } else if (k == "MTEXT" || k == "ATTDEF" || k == "TEXT" || k == "ATTRIB") {
    DXFRD.entity_kind = 37;
    put_marked(DXFRD.text[7], marks.text[7], "STANDARD");
    r[11] = r[21] = 1.0e12f, r[38] = 0, r[41] = 1, r[50] = 0, r[51] = 0, i[71] = 0, i[72] = 0, i[74] = 0;
    DXFRD.oblique_text = 0;
    // MTEXT pieces are appended to slot 1: it starts empty, whatever a
    // record before left in it.
    if (k == "MTEXT") blank_slot(1);
  } else if (k == "SOLID") {
    DXFRD.entity_kind = -8, r[38] = 0, i[70] = 0;
  } else if (k == "3DFACE") {
    DXFRD.entity_kind = 10, i[70] = 0;
  } else if (k == "BLOCK") {
    DXFRD.entity_kind = 99;
  } else if (k == "ENDBLK") {
    DXFRD.entity_kind = -99;
  } else if (k == "INSERT") {
    DXFRD.entity_kind = 100, r[41] = 1, r[42] = 1, r[50] = 0, r[30] = 0;  // no z: on z = 0
  } else if (k == "DIMENSION") {
    DXFRD.entity_kind = 101, r[50] = -1, i[70] = 0;
  } else if (k == "LEADER") {
    DXFRD.entity_kind = 214, DXFRD.vertex_count = 0, i[71] = 0, i[74] = 0;
    im.leader.clear();
  } else if (k == "POLYLINE" || k == "LWPOLYLINE") {
    DXFRD.entity_kind = k == "POLYLINE" ? 108 : 1008;
    r[30] = 0, r[38] = 0, r[40] = 0, r[41] = 0, i[70] = 0;
    if (k == "LWPOLYLINE") DXFRD.vertex_count = 0, DXFRD.bulge_seen = 0, r[43] = 0, im.vertices.clear();
  } else if (k == "TRACE") {
    DXFRD.entity_kind = 208;
  } else if (k == "VERTEX") {
    DXFRD.entity_kind = 109, r[42] = 0, r[50] = 0;
  } else if (k == "SEQEND") {
    DXFRD.entity_kind = 8;
  } else if (k == "DIMSTYLE") {
    DXFRD.entity_kind = 1011;
  } else if (k == "LAYER") {
    DXFRD.entity_kind = 102;
  } else if (silently_dropped(k) || DXFRD.log_unknown != 1 || !im.summary.is_open()) {
    // read and dropped
  } else if (holds_entities(im.section)) {
    im.summary << "DXF ENTITY TYPE NOT PROCESSED: " << std::string_view(DXFRD.keyword, 32) << '\n';
  } else {
    // Objects, classes and table records other programs keep: one summary
    // line a kind at the end, below the entities.
    count_other_record(im, k);
  }
}

void read_text_group(LineSource& in, DxfImport& im, std::int32_t code) {
  std::string_view value;
  if (in.text(value) != Read::OK) return;
  const bool mtext_piece = (code == 1 || code == 3) && keyword_text() == "MTEXT";
  if (mtext_piece) {
    put_marked(DXFRD.text[0], marks.text[0], value.substr(0, std::min(value.size(), TEXT_CHARS)));
    const std::string_view piece =
        trim_right(std::string_view(DXFRD.text[0], std::min<std::size_t>(marks.text[0], 256)));
    const std::size_t have = slot_text(1).size();
    const std::size_t room = TEXT_CHARS - have;
    // A blank piece adds nothing (and has no characters to copy from).
    if (!piece.empty()) {
      const std::size_t n = std::min(room, piece.size());
      std::memcpy(DXFRD.text[1] + have, piece.data(), n);
      marks.text[1] = std::max(marks.text[1], have + n);
    }
  } else {
    put_marked(DXFRD.text[code], marks.text[code], value.substr(0, std::min(value.size(), TEXT_CHARS)));
  }
  const auto slot = static_cast<std::size_t>(mtext_piece ? 1 : code);
  // The slot past its mark is blank, as is the line past the slot's length.
  put_marked(DXFRD.line, marks.line, std::string_view(DXFRD.text[slot], marks.text[slot]));
  const std::string_view v = slot_text(slot);
  if (code == 2 && keyword_text() == "SECTION") im.section = std::string(v);
  if (code == 2 && v == "BLOCKS") {
    DXFRD.section = 2;
    show_area_message("Reading DXF Blocks Section");
  } else if (code == 2 && v == "ENTITIES") {
    DXFRD.section = 3;
    show_area_message("Reading DXF Entities Section");
  } else if (code == 6) {
    if (const std::optional<std::int32_t> font = dxf_line_font(v)) CMDSTA.line_font = *font;
    if (DXFRD.entity_kind != 109 && DXFRD.entity_kind != 8) im.record_style.line_type = dxf_line_type_given_by(v);
  } else if (code == 8) {
    take_layer(im, v);
  }
}

// A vertex group of an LWPOLYLINE into its vertex list: group 10 starts a
// vertex; 20, 40, 41 and 42 fill the last one. False for other groups.
bool gather_lwpolyline_value(DxfImport& im, std::int32_t code, float value) {
  if (code != 10 && code != 20 && code != 40 && code != 41 && code != 42) return false;
  if (code == 10) {
    if (DXFRD.vertex_count >= DXF_MOST_GATHERED_VERTICES) {
      if (!im.vertices_cut)
        im.note("LWPOLYLINE vertices after the " + std::to_string(DXF_MOST_GATHERED_VERTICES) +
                "th not read at approximately line " + std::to_string(approximate_dxf_line()));
      im.vertices_cut = true;
      return true;
    }
    DXFRD.vertex_count += 1;
    im.vertices.push_back({});
    im.vertices.back().x = value;
    return true;
  }
  if (im.vertices_cut || im.vertices.empty()) return true;
  DxfVertex& v = im.vertices.back();
  if (code == 20) v.y = value;
  if (code == 40) v.start_width = value;
  if (code == 41) v.end_width = value;
  if (code == 42) v.bulge = value, DXFRD.bulge_seen = 1.0f;
  return true;
}

// A LEADER's group 20 adds the vertex (10, 20, 0); group 30 sets the z of
// the last one.
void gather_leader_value(DxfImport& im, std::int32_t code, float value) {
  if (code == 30 && !im.leader.empty()) im.leader.back()[2] = value;
  if (code != 20) return;
  if (static_cast<std::int32_t>(im.leader.size()) >= DXF_MOST_GATHERED_VERTICES) {
    if (!im.vertices_cut)
      im.note("LEADER vertices after the " + std::to_string(DXF_MOST_GATHERED_VERTICES) +
              "th not read at approximately line " + std::to_string(approximate_dxf_line()));
    im.vertices_cut = true;
    return;
  }
  im.leader.push_back({DXFRD.real[10], value, 0.0f});
  DXFRD.vertex_count = static_cast<std::int32_t>(im.leader.size());
}

void show_progress(DxfImport& im, std::int32_t line_count) {
  if (DXFRD.lines_left <= 0 || im.next_figure > 100) return;
  if (static_cast<long long>(line_count) * 100 < static_cast<long long>(im.next_figure) * DXFRD.lines_left) return;
  const std::int32_t figure = im.next_figure;
  im.next_figure += im.figure_step;
  std::string text = std::to_string(figure);
  text.resize(4, ' ');
  text += "Percent Complete";
  Prompt36 record(text);
  ig01(QUESTION_AREA, record);
  if (progress_observer != nullptr) progress_observer(figure);
}

// Pairs between two looks at the window's break key (Ctrl+X).
constexpr std::int32_t PAIRS_PER_BREAK_POLL = 512;

void pair_loop(LineSource& in, DxfImport& im) {
  for (std::int32_t pairs = 1;; ++pairs) {
    std::int32_t code = 0;
    if (in.integer(code) != Read::OK) return;  // the check found the EOF record first
    if (pairs % PAIRS_PER_BREAK_POLL == 0 && poll_abort_key() != 0) ICNTL.abort_request = 1;
    if (ICNTL.abort_request == 1) {
      ICNTL.abort_request = 0;
      im.result.end = DxfImportEnd::INTERRUPTED;
      return;
    }
    DXFRD.group_code = code;
    DXFRD.line_count = in.position() - DXFRD.line_base;
    show_progress(im, DXFRD.line_count);
    float f = 0;
    std::int32_t i = 0;
    if (im.embedded_object && code != 0) {
      // The rest of a text record after its group 101 gives the insertion
      // point, direction and sizes again, under other group codes (the
      // direction as group 10, the width as group 40): none is read.
      std::string_view dropped;
      (void)in.text(dropped);
      continue;
    }
    switch (group_value(code)) {
      case GroupValue::KEYWORD: {
        convert_record(im);
        if (!im.stop) create_pending_entity(im);
        if (!im.stop && DXFRD.entity_kind == 100) convert_dxf_insert(im);
        if (!im.stop && DXFRD.entity_kind == 101) convert_dxf_dimension(im);
        if (im.stop) return;
        CMDSTA.char_ratios[0] = 1.15f;  // character spacing
        CMDSTA.char_ratios[1] = 0.775f;  // character aspect
        std::string_view line;
        (void)in.text(line);
        put_marked(DXFRD.line, marks.line, line);
        if (trim_right(line) == "EOF") {
          show_progress(im, in.position() - DXFRD.line_base);
          return;
        }
        start_record(im, line);
        break;
      }
      case GroupValue::TEXT: read_text_group(in, im, code); break;
      case GroupValue::REAL:
        if (in.real(f) != Read::OK) return;
        if (DXFRD.entity_kind == 1008 && gather_lwpolyline_value(im, code, f)) break;
        DXFRD.real[code] = f;
        if (DXFRD.entity_kind == 214) gather_leader_value(im, code, f);
        if (code == 51 && f >= 5.0f && f <= 25.0f) DXFRD.oblique_text = 1;
        break;
      case GroupValue::INTEGER:
        if (in.integer(i) != Read::OK) return;
        DXFRD.int_[code] = i;
        if (code == 62) take_colour(im, i);
        break;
      case GroupValue::DROPPED: {
        std::string_view dropped;
        (void)in.text(dropped);
        if (code == 101 && DXFRD.entity_kind == 37) im.embedded_object = true;
        break;
      }
    }
    if (im.stop) return;
  }
}

// The import's defaults and counters.
void start_reader(const DxfTables& tables) {
  CMDSTA.line_font = 0;
  SYSMOD.weight = 0;
  SYSMOD.arrow_type = 2;
  CMDSTA.dim_case = 4;
  ICNTL.dim_trim_zeros = 0;
  DXFRD.dim_scale = 1.0f;
  CMDSTA.char_ratios[0] = 1.15f;  // character spacing
  CMDSTA.char_ratios[1] = 0.775f;  // character aspect
  DXFRD.linetype_mode = 0;
  DXFRD.angle_clockwise = 0;
  DXFRD.oblique_text = 0;
  DXFRD.entity_kind = 0;
  DXFRD.create_pending = 0;
  DXFRD.fill_pending = 0;
  DXFRD.in_block = 0;
  DXFRD.block_count = 0;
  DXFRD.block_ptr_count = 0;
  DXFRD.layer_hidden = 0;
  DXFRD.section = 0;
  DXFRD.real[210] = 0.0f;
  DXFRD.real[220] = 0.0f;
  DXFRD.real[230] = 1.0f;
  tables.block_first[0] = 1;
  std::fill(tables.layer_colour.begin(), tables.layer_colour.end(), 0);
  std::fill(tables.layer_line_font.begin(), tables.layer_line_font.end(), 0);
  std::fill(tables.layer_flags.begin(), tables.layer_flags.end(), 0);
  std::fill(std::begin(DXFRD.real), std::end(DXFRD.real), 0.0f);
  DXFRD.real[230] = 1.0f;
  std::fill(std::begin(DXFRD.int_), std::end(DXFRD.int_), 0);
  for (auto& t : DXFRD.text) std::memset(t, ' ', TEXT_CHARS);
  std::fill(std::begin(marks.text), std::end(marks.text), 0);
  marks.line = LINE_CHARS;  // not blanked at the start: their marks are the whole fields
  marks.keyword = KEYWORD_CHARS;
}

std::vector<std::string> message_of(const FileCheck& check) {
  switch (check.end) {
    case DxfImportEnd::EMPTY_FILE: return {"DXF File Is Empty"};
    case DxfImportEnd::NOT_TEXT: return {"DXF File Is Not A Text File/", "Binary DXF Cannot Be Read"};
    case DxfImportEnd::NO_SECTIONS: return {"No DXF Sections Found In File"};
    case DxfImportEnd::INCOMPLETE: return {"DXF File Ends Before Its EOF/", "Record; Nothing Was Read"};
    default: return {"Error In Reading DXF Line/", std::to_string(check.line) + "; Nothing Was Read"};
  }
}

}  // namespace

// ---- The import ----

DxfLineReader::DxfLineReader(std::string_view bytes)
    : bytes_(bytes), next_return_(find('\r', 0)), next_feed_(find('\n', 0)) {}

std::size_t DxfLineReader::find(char c, std::size_t from) const {
  const std::size_t size = bytes_.size();
  const void* at = from < size ? std::memchr(bytes_.data() + from, c, size - from) : nullptr;
  return at == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(at) - bytes_.data());
}

std::size_t dxf_line_count(std::string_view bytes) {
  if (bytes.empty()) return 0;
  // Each line feed ends a line (with the carriage return before it, if
  // any), each carriage return that no line feed follows ends one, and a
  // last line without an end is one more.
  std::size_t ends = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  if (bytes.find('\r') != std::string_view::npos)
    for (std::size_t k = 0; k < bytes.size(); ++k)
      if (bytes[k] == '\r' && (k + 1 == bytes.size() || bytes[k + 1] != '\n')) ++ends;
  const char last = bytes.back();
  return ends + (last == '\n' || last == '\r' ? 0 : 1);
}

bool DxfLineReader::next(std::string_view& line) {
  // A line ends at a line feed, a carriage return or both ("\r\n" once):
  // the next of each is found with memchr, again only once the lines have
  // passed it, so a file of one kind of line end is searched once for the
  // other.
  const std::size_t size = bytes_.size();
  if (start_ >= size) return false;
  if (next_return_ < start_) next_return_ = find('\r', start_);
  if (next_feed_ < start_) next_feed_ = find('\n', start_);
  std::size_t end = std::min(next_feed_, next_return_);
  line = bytes_.substr(start_, end - start_);
  if (end == next_return_ && end + 1 < size && bytes_[end + 1] == '\n') ++end;
  start_ = end + 1;
  ++read_;
  return true;
}

std::optional<std::string> read_dxf_file(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > DXF_MOST_BYTES) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Read into room made once: a buffer grown as it fills holds up to twice
  // the file while it grows.
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  // A file grown since its size was taken is read to its end.
  if (!in.eof()) {
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
      bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
      if (bytes.size() > DXF_MOST_BYTES) return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
  }
  return bytes;
}

void set_dxf_progress_observer(void (*observer)(std::int32_t)) { progress_observer = observer; }

DxfImportResult import_dxf(std::string_view bytes, const DxfTables& tables, const DxfImportFiles& files) {
  DxfImport im{tables, {}, {},    {}, 0,  0,  10, false, {}, {}, false, {},      {}, {},
               0,      0,  false, {}, {}, {}, {}, {},    {}, {}, {},    nullptr, {}};
  // The summary first: every end below may write to it.
  im.summary.open(files.summary, std::ios::binary | std::ios::trunc);
  DXFRD.log_unknown = im.summary.is_open() ? 1 : 0;
  save_modals();

  const FileCheck check = check_dxf_file(bytes);
  if (check.end != DxfImportEnd::FINISHED) {
    if (check.end == DxfImportEnd::READ_ERROR && im.summary.is_open())
      im.summary << " ERROR IN READING LINE: " << check.line << '\n';
    im.result.end = check.end;
    im.result.error_line = check.line;
    im.result.message = message_of(check);
    restore_modals();
    return im.result;
  }
  // Nested blocks multiply their copies: a file that would make too many is
  // refused whole, before anything is read into the drawing.
  if (dxf_insert_copy_estimate(bytes, DXF_MOST_INSERT_COPIES) > DXF_MOST_INSERT_COPIES) {
    im.result.end = DxfImportEnd::TOO_MANY_COPIES;
    im.result.message = {"Block Inserts Would Make More/",
                         "Than " + std::to_string(DXF_MOST_INSERT_COPIES) + " Copies; Nothing Was Read"};
    im.note("Block inserts would make more than " + std::to_string(DXF_MOST_INSERT_COPIES) + " copies");
    restore_modals();
    return im.result;
  }

  start_reader(tables);
  if (!read_layer_map(im, files.layer_map)) {
    marks = FieldMarks{};
    restore_modals();
    return im.result;
  }
  if (DXFRD.auto_layers == 1) im.layer_map.open(files.layer_map, std::ios::binary | std::ios::trunc);
  if (DXFRD.auto_layers == 0) index_mapped_levels(tables);
  std::int32_t top = 0;
  view_number_to_id(1, top);
  im.top_view = top;

  LineSource in(bytes);
  show_area_message("Reading DXF Header Section");
  scan_header(in, im);
  DXFRD.lines_left = static_cast<std::int32_t>(dxf_line_count(bytes)) - in.position();
  DXFRD.line_base = in.position();
  DXFRD.line_count = 0;
  im.figure_step = ICNTL.dialog_mode != 0 ? 1 : 10;
  im.next_figure = im.figure_step;
  Prompt36 blank("    ");
  ig01(QUESTION_AREA, blank);
  MACSTA.journal_suspend = 1;
  register_abort_key();
  pair_loop(in, im);
  note_dimensions_left_out(im);
  for (const auto& [key, count] : im.other_records) {
    const std::size_t colon = key.find(':');
    im.note("DXF " + key.substr(0, colon) + " RECORDS NOT PROCESSED: " + key.substr(colon + 1) + " x " +
            std::to_string(count));
  }
  marks = FieldMarks{};  // outside an import the fields may be written by others
  unregister_abort_key();
  MACSTA.journal_suspend = 0;
  restore_modals();
  return im.result;
}
