// The .zov file format: a stream of 32-bit words, each record a framing word
// (opcode in the high 16 bits, payload word count in the low 16) and its
// payload. This header holds the record table (opcodes and their ranges,
// attribute and modal kinds, payload layouts, the 92-word header), the
// record codec and the building of an entity's record from its stored data.
// Words here are host-order values; the byte files turn them to most
// significant byte first. Text runs are packed so that the file holds their
// characters in reading order. Touches no shared words.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// ---- Framing ----

constexpr std::uint32_t zov_frame(std::int32_t opcode, std::int32_t count) {
  return ((static_cast<std::uint32_t>(opcode) & 0xFFFFu) << 16) | (static_cast<std::uint32_t>(count) & 0xFFFFu);
}
constexpr std::int32_t zov_opcode(std::uint32_t word) { return static_cast<std::int32_t>(word >> 16); }
constexpr std::int32_t zov_word_count(std::uint32_t word) { return static_cast<std::int32_t>(word & 0xFFFFu); }
constexpr std::int32_t ZOV_MOST_PAYLOAD = 0xFFFF;

// ---- Opcodes ----

constexpr std::int32_t ZOV_OP_POINT = 1000;
constexpr std::int32_t ZOV_OP_LINE = 1100;
constexpr std::int32_t ZOV_OP_LINE_OTHER = 1105;  // other producers
constexpr std::int32_t ZOV_OP_LINE_ARC_STRING = 1500;
constexpr std::int32_t ZOV_OP_ARC = 2000;
constexpr std::int32_t ZOV_OP_ELLIPSE = 2500;
constexpr std::int32_t ZOV_OP_SPLINE_FIT_OTHER = 3005;  // other producers
constexpr std::int32_t ZOV_OP_SPLINE_FIT = 3010;
constexpr std::int32_t ZOV_OP_SPLINE_RAW = 3015;
constexpr std::int32_t ZOV_OP_STRING_2D = 3100;  // + subtype
constexpr std::int32_t ZOV_OP_NOTE = 4000;
constexpr std::int32_t ZOV_OP_NOTE_OTHER = 4005;  // other producers
constexpr std::int32_t ZOV_OP_EXTERNAL_TEXT = 4100;  // other producers, not supported
constexpr std::int32_t ZOV_OP_MEK_TEXT = 4300;  // other producers, not supported
constexpr std::int32_t ZOV_OP_MEK_TEXT_REFERENCE = 4305;  // other producers
constexpr std::int32_t ZOV_OP_LABEL_OTHER = 4500;  // other producers
constexpr std::int32_t ZOV_OP_LABEL = 4505;
constexpr std::int32_t ZOV_OP_BALLOON = 4600;
constexpr std::int32_t ZOV_OP_HATCH = 5000;
constexpr std::int32_t ZOV_OP_HATCH_TWO = 5005;
constexpr std::int32_t ZOV_OP_LINEAR_DIMENSION = 6000;  // + kind
constexpr std::int32_t ZOV_OP_ANGULAR_DIMENSION_OTHER = 6100;  // other producers
constexpr std::int32_t ZOV_OP_ANGULAR_DIMENSION = 6110;
constexpr std::int32_t ZOV_OP_RADIUS_DIMENSION_OTHER = 6200;  // 6200-6249, other producers, not supported
constexpr std::int32_t ZOV_OP_RADIUS_DIMENSION = 6250;
constexpr std::int32_t ZOV_OP_DIAMETER_DIMENSION = 6305;
constexpr std::int32_t ZOV_OP_ORDINATE_DIMENSION = 6400;  // + kind bit
constexpr std::int32_t ZOV_OP_RUNNING_DIMENSION = 6500;  // + kind bit
constexpr std::int32_t ZOV_OP_REFERENCE_FILE = 7000;  // other producers, not supported
constexpr std::int32_t ZOV_OP_REFERENCE_LEVELS = 7100;  // other producers, not supported
constexpr std::int32_t ZOV_OP_TITLE_BLOCK = 7500;  // other producers, not supported
constexpr std::int32_t ZOV_OP_BLANKS = 8224;  // 0x2020: a word of blanks, which ends a walk
constexpr std::int32_t ZOV_OP_END = 9999;
constexpr std::int32_t ZOV_OP_HEADER = 14000;
constexpr std::int32_t ZOV_OP_HEADER_EXTENSION = 14100;
constexpr std::uint32_t ZOV_END_WORD = zov_frame(ZOV_OP_END, 0);  // 0x270F0000

// Whether a word's opcode ends a walk: 0 (a zero word), 8224 (two blanks) or
// 9999 (the end record).
constexpr bool zov_word_ends_walk(std::uint32_t word) {
  const std::int32_t op = zov_opcode(word);
  return op == 0 || op == ZOV_OP_BLANKS || op == ZOV_OP_END;
}

// ---- Attribute records: no payload, value = opcode - base ----

enum class ZovAttribute { LEVEL, PEN, COLOUR, DISPLAY_STATUS, BLANK_STATUS, LINE_FONT, LINE_WEIGHT };

struct ZovAttributeRow {
  ZovAttribute attribute;
  std::int32_t base;  // opcode of value 0
  std::int32_t last;  // last opcode read as this attribute
};

inline constexpr std::array<ZovAttributeRow, 7> ZOV_ATTRIBUTES = {{
    {ZovAttribute::LEVEL, 19000, 20999},
    {ZovAttribute::PEN, 21000, 21999},
    {ZovAttribute::COLOUR, 22000, 22999},
    {ZovAttribute::DISPLAY_STATUS, 23000, 23999},
    {ZovAttribute::BLANK_STATUS, 24000, 24999},
    {ZovAttribute::LINE_FONT, 26000, 26099},
    {ZovAttribute::LINE_WEIGHT, 26100, 26199},
}};

// ---- Modal records: integer ones carry value = opcode - base, real ones
// have the base opcode, one payload word and the real in it ----

enum class ZovModal {
  AUTO_KEY_IN,
  TOLERANCE_LIMITS,
  TOLERANCE_UPPER,
  TOLERANCE_LOWER,
  DIMENSION_TYPE,
  TEXT_FONT,
  TEXT_JUSTIFICATION,
  TEXT_SIZE,
  TEXT_ANGLE,
  TEXT_SPACING_RATIO,
  TEXT_ASPECT_RATIO,
  TEXT_DOWN_SPACING_RATIO,
  ARROW_SIZE,
  WITNESS_LINE_CONTROL,
  ARROW_TYPE,
  TEXT_ARROW_CONTROL,
  DECIMAL_PLACES,
  XHATCH_PATTERN,
  XHATCH_ANGLE,
  TEXT_DIMENSION_OFFSET,
  XHATCH_DISTANCE,
  LEADER_TAIL_LOCATION,
  LINE_CENTER,
  DIMENSION_UNITS,
  CENTER_CROSS,
  TEXT_POSITION,
  TEXT_ORIENTATION,
  GEOMETRY_SCALE_FACTOR,
  LABEL_STEM_LENGTH,
};

struct ZovModalRow {
  ZovModal modal;
  std::int32_t base;  // opcode of value 0, or of the real record
  std::int32_t last;  // last opcode read as this modal
  bool real;  // a real in one payload word; else the value in the opcode
};

inline constexpr std::array<ZovModalRow, 29> ZOV_MODALS = {{
    {ZovModal::AUTO_KEY_IN, 15000, 15099, false},        {ZovModal::TOLERANCE_LIMITS, 15100, 15199, false},
    {ZovModal::TOLERANCE_UPPER, 15200, 15299, true},     {ZovModal::TOLERANCE_LOWER, 15300, 15399, true},
    {ZovModal::DIMENSION_TYPE, 15900, 15999, false},     {ZovModal::TEXT_FONT, 27000, 27199, false},
    {ZovModal::TEXT_JUSTIFICATION, 27200, 27299, false}, {ZovModal::TEXT_SIZE, 28000, 28099, true},
    {ZovModal::TEXT_ANGLE, 28100, 28199, true},          {ZovModal::TEXT_SPACING_RATIO, 29000, 29000, true},
    {ZovModal::TEXT_ASPECT_RATIO, 29100, 29199, true},   {ZovModal::TEXT_DOWN_SPACING_RATIO, 29200, 29299, true},
    {ZovModal::ARROW_SIZE, 29300, 29399, true},          {ZovModal::WITNESS_LINE_CONTROL, 29400, 29499, false},
    {ZovModal::ARROW_TYPE, 29500, 29599, false},         {ZovModal::TEXT_ARROW_CONTROL, 29600, 29699, false},
    {ZovModal::DECIMAL_PLACES, 29800, 29899, false},     {ZovModal::XHATCH_PATTERN, 30000, 30099, false},
    {ZovModal::XHATCH_ANGLE, 30100, 30199, true},        {ZovModal::TEXT_DIMENSION_OFFSET, 30400, 30499, true},
    {ZovModal::XHATCH_DISTANCE, 30500, 30599, true},     {ZovModal::LEADER_TAIL_LOCATION, 30600, 30699, false},
    {ZovModal::LINE_CENTER, 30700, 30799, false},        {ZovModal::DIMENSION_UNITS, 30800, 30899, false},
    {ZovModal::CENTER_CROSS, 30900, 30999, false},       {ZovModal::TEXT_POSITION, 31000, 31099, false},
    {ZovModal::TEXT_ORIENTATION, 31100, 31199, false},   {ZovModal::GEOMETRY_SCALE_FACTOR, 31200, 31299, true},
    {ZovModal::LABEL_STEM_LENGTH, 31300, 31399, true},
}};

// The row whose range holds `opcode`, or none.
const ZovAttributeRow* find_zov_attribute(std::int32_t opcode);
const ZovModalRow* find_zov_modal(std::int32_t opcode);
const ZovModalRow& zov_modal_row(ZovModal modal);

// An attribute or integer modal record: the bare word ((base + value) taken
// to 16 bits) << 16, so a value of 0 is the base opcode itself.
constexpr std::uint32_t zov_value_record(std::int32_t base, std::int32_t value) {
  return ((static_cast<std::uint32_t>(base + value) & 0xFFFFu) << 16);
}
// Appends a real modal record: (base << 16) | 1, then the real.
void append_zov_real_modal(std::vector<std::uint32_t>& out, std::int32_t base, float value);

// ---- The header record (opcode 14000, 92 payload words, numbered from 1) ----

constexpr std::int32_t ZOV_HEADER_WORDS = 92;
constexpr std::int32_t ZOV_HEADER_EXTENSION_WORDS = 2;

// Header words. CARRIED words hold engine modal words of the producers that
// this program has no counterpart for: it writes them with the fixed
// header's values and does not take them on reading.
enum ZovHeaderWord : std::int32_t {
  ZH_CARRIED_1 = 1,
  ZH_CARRIED_2 = 2,
  ZH_AUTO_KEY_IN = 3,  // CMDSTA.auto_key_in
  ZH_DRAFTING_SWITCH = 4,  // CMDSTA.drafting_switch
  ZH_CARRIED_5 = 5,  // at most 4 on reading
  ZH_CARRIED_6 = 6,
  ZH_CARRIED_7 = 7,
  ZH_CARRIED_8 = 8,
  ZH_CARRIED_9 = 9,
  ZH_CARRIED_10 = 10,
  ZH_MENU_MODE = 11,  // SYSMOD.menu_mode
  ZH_AREA_FILL = 12,  // 0
  ZH_CARRIED_13 = 13,
  ZH_TEXT_ORIENTATION = 14,  // SYSMOD.text_orientation
  ZH_TEXT_POSITION = 15,  // SYSMOD.text_position
  ZH_WEIGHT = 16,  // SYSMOD.weight
  ZH_ANGLE_UNITS = 17,  // SYSMOD.angle_units
  ZH_CARRIED_18 = 18,
  ZH_CARRIED_19 = 19,
  ZH_RADIUS_INDICATOR = 20,  // ATTMOD.radius_indicator
  ZH_DIAMETER_INDICATOR = 21,  // ATTMOD.diameter_indicator
  ZH_CARRIED_22 = 22,
  ZH_CARRIED_23 = 23,
  ZH_TOLERANCE_LIMITS = 24,  // ATTMOD.tol_as_limits
  ZH_CARRIED_25 = 25,  // 1 on reading
  ZH_CARRIED_26 = 26,
  ZH_CARRIED_ARRAY_A = 27,  // words 27-31
  ZH_CARRIED_ARRAY_B = 32,  // words 32-36
  ZH_UNUSED_37 = 37,  // 0
  ZH_CARRIED_38 = 38,
  ZH_CARRIED_39 = 39,
  ZH_TOL_UPPER = 40,  // SYSMOD.tol_upper (real)
  ZH_TOL_LOWER = 41,  // SYSMOD.tol_lower (real)
  ZH_DOWNSPACE = 42,  // SYSMOD.downspace (real; 1.0 on reading)
  ZH_DRAFTING_SCALE_FACTOR = 43,  // CMDSTA.drafting_scale_factor (real)
  ZH_WITNESS_LINE_OFFSET = 44,  // CMDSTA.witness_line_offset (real)
  ZH_WITNESS_LINE_EXTENSION = 45,  // CMDSTA.witness_extension (real)
  ZH_CARRIED_46 = 46,  // real
  ZH_DISPLAY_TOLERANCE = 47,  // CMDSTA.display_tolerance (real)
  ZH_UNUSED_48 = 48,
  ZH_UNUSED_49 = 49,
  ZH_UNUSED_50 = 50,
  ZH_FORMAT_SIZE = 51,  // addon_state.format_size
  ZH_UNUSED_52 = 52,
  ZH_CARRIED_WORD = 53,  // zov_modals.carried_word
  ZH_CARRIED_54 = 54,
  ZH_FORMAT_REVISION = 55,  // a letter and three blanks as text
  ZH_ARROW_SIZE = 56,  // CMDSTA.arrow_size (real)
  ZH_PAPER_X = 57,  // addon_state.paper_x (real)
  ZH_PAPER_Y = 58,  // addon_state.paper_y (real)
  ZH_PEN = 59,  // ADCOM.current_pen
  ZH_LINE_FONT = 60,  // CMDSTA.line_font
  ZH_LEVEL = 61,  // ADCOM.current_level
  ZH_COLOUR = 62,  // SYSMOD.colour
  ZH_TEXT_FONT = 63,  // CMDSTA.text_font
  ZH_TEXT_JUSTIFICATION = 64,  // SYSMOD.text_justification
  ZH_TEXT_ARROW_CONTROL = 65,  // CMDSTA.text_arrow_control
  ZH_WITNESS_LINE_CONTROL = 66,  // CMDSTA.witness_control
  ZH_DECIMAL_PLACES = 67,  // CMDSTA.dim_decimals
  ZH_XHATCH_PATTERN = 68,  // CMDSTA.hatch_material
  ZH_ARROW_TYPE = 69,  // SYSMOD.arrow_type
  ZH_LEADER_TAIL_LOCATION = 70,  // ATTMOD.leader_tail_location
  ZH_DIM_UNITS = 71,  // CMDSTA.dim_units
  ZH_TEXT_HEIGHT = 72,  // CMDSTA.char_size (real)
  ZH_TEXT_ANGLE = 73,  // CMDSTA.text_angle (real; written 0)
  ZH_TEXT_SPACING = 74,  // CMDSTA.char_ratios[0] (real)
  ZH_TEXT_ASPECT = 75,  // CMDSTA.char_ratios[1] (real)
  ZH_TEXT_LINE_SPACING = 76,  // CMDSTA.char_ratios[2] (real)
  ZH_TEXT_DIM_OFFSET = 77,  // CMDSTA.text_dim_offset (real)
  ZH_XHATCH_ANGLE = 78,  // CMDSTA.hatch_angle (real)
  ZH_XHATCH_DISTANCE = 79,  // CMDSTA.hatch_distance (real)
  ZH_DRAFTING_SCALE = 80,  // SYSMOD.drafting_scale (real)
  ZH_DIM_REF_MODE = 81,  // SYSMOD.dim_ref_mode
  ZH_DIM_ANGLE_UNITS = 82,  // SYSMOD.angle_units (as word 17)
  ZH_DISPLAY_STATUS = 83,  // 0
  ZH_BLANK_STATUS = 84,  // 0
  ZH_STICKER_X = 85,  // addon_state.sticker_x (real)
  ZH_STICKER_Y = 86,  // addon_state.sticker_y (real)
  ZH_LABEL_STEM_LENGTH = 87,  // 0.15 (real)
  ZH_UNUSED_88 = 88,
  ZH_UNUSED_89 = 89,
  ZH_UNUSED_90 = 90,
  ZH_STICKER_NUMBER = 91,  // addon_state.sticker_number
  ZH_UNUSED_92 = 92,
};

// What one header word holds.
enum class ZovWordKind { INTEGER, REAL, TEXT };

struct ZovHeaderWordRow {
  std::int32_t word;  // 1-92
  const char* name;  // what it carries
  ZovWordKind kind;
  float fixed;  // its value in the fixed (seating-plan) header; TEXT: unused
};

// The 92 header words in order.
extern const std::array<ZovHeaderWordRow, ZOV_HEADER_WORDS> ZOV_HEADER_LAYOUT;

// Four characters as a text word of the file: the first character in the
// first byte the file holds.
constexpr std::uint32_t zov_text_word(const char (&c)[5]) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(c[0])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(c[1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(c[2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(c[3]));
}
constexpr std::uint32_t ZOV_REVISION_WORD = zov_text_word("d   ");  // the normal header's word 55
constexpr std::uint32_t ZOV_FIXED_REVISION_WORD = zov_text_word("   d");  // the fixed header's word 55

// The payload of the fixed header (the header written for drawing size 9).
std::array<std::uint32_t, ZOV_HEADER_WORDS> zov_fixed_header();
// The header extension's payload: 0 and 9 << 16.
constexpr std::array<std::uint32_t, ZOV_HEADER_EXTENSION_WORDS> ZOV_HEADER_EXTENSION = {0u, 9u << 16};

// Word n (from 1) of a header payload as an integer or a real; nothing when
// the payload is shorter.
std::optional<std::int32_t> zov_header_int(std::span<const std::uint32_t> payload, std::int32_t word);
std::optional<float> zov_header_real(std::span<const std::uint32_t> payload, std::int32_t word);

// ---- Records ----

// How a record's payload is laid out.
enum class ZovLayout {
  END,  // 0, 8224, 9999: the walk stops
  HEADER,  // 14000-14099: `words`
  HEADER_EXTENSION,  // 14100-14199: `words`, skipped by readers
  ATTRIBUTE,  // `ints` {value}
  INTEGER_MODAL,  // `ints` {value}
  REAL_MODAL,  // `reals` {value}
  REALS,  // point, lines, arc, ellipse: `reals`
  LINE_ARC_STRING,  // `ints` the runs, `tail` the reals after them
  SPLINE_FIT,  // 3005, 3010: `points`, then `tail` (9 or 8 words)
  SPLINE_RAW,  // 3015: `ints` the integer words, `tail` the reals
  STRING_2D,  // 3100-3102: `points`, then `tail` (4 words for subtypes 2 and up)
  TEXT,  // notes, labels, balloons, dimensions: `reals`, the character count, the text
  MEK_TEXT_REFERENCE,  // 4305: `reals` {x, y}, `ints` {unused word, line selector}
  HATCH,  // 5000: `points`
  HATCH_TWO,  // 5005: `ints` {n1, n2}, then `points`
  UNSUPPORTED,  // records of other producers not read here: `words`
  UNKNOWN,  // any other opcode, skipped by its count: `words`
};

// The layout of a record by its opcode, and for UNSUPPORTED the name its
// "Missing Entity" line gives.
ZovLayout zov_layout(std::int32_t opcode);
std::string_view zov_missing_entity_name(std::int32_t opcode);
// Fixed real words of the layouts REALS and TEXT (the words before a text's
// character count); -1 for the others.
std::int32_t zov_leading_reals(std::int32_t opcode);

// One record taken apart. Words whose layout is not fixed by the table stay
// as they stand.
struct ZovRecord {
  std::int32_t opcode = 0;
  std::vector<float> reals;  // the leading reals
  std::vector<std::int32_t> ints;  // the integer words (see ZovLayout)
  std::vector<std::array<float, 2>> points;  // (x, y) pairs
  std::vector<std::uint32_t> tail;  // words after the points or runs
  std::int32_t char_count = 0;  // TEXT: the character count as stored
  std::string text;  // TEXT: the text words' bytes in reading order (4 per word)
  std::vector<std::uint32_t> words;  // HEADER, HEADER_EXTENSION, UNSUPPORTED, UNKNOWN: the payload
};

// The text words of a character count: ceil(c / 4), none for c <= 0.
constexpr std::int32_t zov_text_words(std::int32_t count) {
  return count > 0 ? static_cast<std::int32_t>((std::int64_t{count} + 3) / 4) : 0;
}

// Takes the payload of a record apart. False when the payload is shorter
// than its layout needs (a count inside it runs past its end, a negative
// point count); `out` is then unspecified and the record is skipped.
bool decode_zov_record(std::int32_t opcode, std::span<const std::uint32_t> payload, ZovRecord& out);
// Appends the framing word and payload of `record`. False, appending
// nothing, when the payload would pass 65,535 words or the record cannot be
// written (END and UNKNOWN records, a value outside its range).
bool encode_zov_record(const ZovRecord& record, std::vector<std::uint32_t>& out);

// A record within a run of words: its opcode, count and payload.
struct ZovRecordView {
  std::int32_t opcode = 0;
  std::int32_t count = 0;
  std::span<const std::uint32_t> payload;
  std::size_t next = 0;  // index of the next record's framing word
};
// The record whose framing word is at `k`; nothing when `k` is past the run
// or the payload runs past its end.
std::optional<ZovRecordView> zov_record_at(std::span<const std::uint32_t> words, std::size_t k);

// ---- Records of stored entities ----

// The record of a stored entity of type 1, 2, 3, 5, 8, 11, 32-37 (not 38),
// 40, 41 or 42 from its integer and real data words (I0..., R0...). Words the
// layout names beyond the entity's data read as 0. Nothing for other types,
// which the writer builds itself (the ellipse from its model centre, the
// crosshatch from its boundaries, the centerline as lines) or leaves out.
std::optional<ZovRecord> zov_record_of_entity(std::int32_t type, std::int32_t subtype,
                                              std::span<const std::int32_t> ints, std::span<const float> reals);
// The record of an ellipse from the values the writer computes.
ZovRecord zov_ellipse_record(float centre_x, float centre_y, float start_degrees, float end_degrees, float half_axis_1,
                             float half_axis_2, float rotation_degrees);

// Text words of an entity (characters four to a word in memory order) as
// the bytes the file holds, and back.
std::string zov_text_bytes(std::span<const std::int32_t> words);
void zov_text_to_entity_words(std::string_view bytes, std::span<std::int32_t> words);
