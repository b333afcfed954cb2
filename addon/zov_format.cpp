// The .zov record table and codec: layouts by opcode, the header's words,
// decoding and encoding of records, and records built from stored entities.
#include "addon/zov_format.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

using K = ZovWordKind;

float real_of(std::uint32_t w) { return std::bit_cast<float>(w); }
std::uint32_t word_of(float f) { return std::bit_cast<std::uint32_t>(f); }
std::uint32_t word_of(std::int32_t i) { return static_cast<std::uint32_t>(i); }

bool in(std::int32_t op, std::int32_t first, std::int32_t last) { return op >= first && op <= last; }

// Text bytes in reading order as file words, and back.
std::uint32_t pack_text_word(std::string_view bytes, std::size_t at) {
  std::uint32_t w = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const unsigned char c = at + i < bytes.size() ? static_cast<unsigned char>(bytes[at + i]) : 0;
    w |= static_cast<std::uint32_t>(c) << (24 - 8 * i);
  }
  return w;
}
void unpack_text_word(std::uint32_t w, std::string& bytes) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((w >> (24 - 8 * i)) & 0xFFu));
}

// Reads payload words in order, refusing to pass the end.
class PayloadReader {
 public:
  explicit PayloadReader(std::span<const std::uint32_t> p) : p_(p) {}
  std::size_t left() const { return p_.size() - at_; }
  bool take(std::uint32_t& w) {
    if (at_ >= p_.size()) return false;
    w = p_[at_++];
    return true;
  }
  bool reals(std::size_t n, std::vector<float>& out) {
    if (n > left()) return false;
    for (std::size_t i = 0; i < n; ++i) out.push_back(real_of(p_[at_++]));
    return true;
  }
  bool ints(std::size_t n, std::vector<std::int32_t>& out) {
    if (n > left()) return false;
    for (std::size_t i = 0; i < n; ++i) out.push_back(static_cast<std::int32_t>(p_[at_++]));
    return true;
  }
  bool points(std::size_t n, std::vector<std::array<float, 2>>& out) {
    if (n > left() / 2) return false;
    for (std::size_t i = 0; i < n; ++i) {
      out.push_back({real_of(p_[at_]), real_of(p_[at_ + 1])});
      at_ += 2;
    }
    return true;
  }
  bool words(std::size_t n, std::vector<std::uint32_t>& out) {
    if (n > left()) return false;
    out.insert(out.end(), p_.begin() + static_cast<std::ptrdiff_t>(at_),
               p_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
    at_ += n;
    return true;
  }

 private:
  std::span<const std::uint32_t> p_;
  std::size_t at_ = 0;
};

// The words of a text record after its reals: the count and the text words.
void append_text(std::vector<std::uint32_t>& payload, std::int32_t count, std::string_view bytes) {
  payload.push_back(word_of(count));
  const std::int32_t t = zov_text_words(count);
  for (std::int32_t i = 0; i < t; ++i) payload.push_back(pack_text_word(bytes, static_cast<std::size_t>(i) * 4));
}

// The extra words of a 2-D string of subtype s.
constexpr std::size_t string_extra_words(std::int32_t subtype) { return subtype >= 2 ? 4 : 0; }

// Real words of the line/arc string's runs: 2v + 2 for a run v > 0, 5|v|
// for v <= 0.
std::int64_t line_arc_string_reals(std::span<const std::int32_t> runs) {
  std::int64_t m = 0;
  for (const std::int32_t v : runs)
    m += v > 0 ? 2 * static_cast<std::int64_t>(v) + 2 : -5 * static_cast<std::int64_t>(v);
  return m;
}

}  // namespace

// ---- Table lookups ----------------------------------------------------------------------------

const ZovAttributeRow* find_zov_attribute(std::int32_t opcode) {
  for (const ZovAttributeRow& row : ZOV_ATTRIBUTES)
    if (in(opcode, row.base, row.last)) return &row;
  return nullptr;
}

const ZovModalRow* find_zov_modal(std::int32_t opcode) {
  for (const ZovModalRow& row : ZOV_MODALS)
    if (in(opcode, row.base, row.last)) return &row;
  return nullptr;
}

const ZovModalRow& zov_modal_row(ZovModal modal) { return ZOV_MODALS[static_cast<std::size_t>(modal)]; }

void append_zov_real_modal(std::vector<std::uint32_t>& out, std::int32_t base, float value) {
  out.push_back(zov_frame(base, 1));
  out.push_back(word_of(value));
}

ZovLayout zov_layout(std::int32_t opcode) {
  if (opcode == 0 || opcode == ZOV_OP_BLANKS || opcode == ZOV_OP_END) return ZovLayout::END;
  if (in(opcode, 14000, 14099)) return ZovLayout::HEADER;
  if (in(opcode, 14100, 14199)) return ZovLayout::HEADER_EXTENSION;
  if (opcode >= 15000) {
    if (find_zov_attribute(opcode)) return ZovLayout::ATTRIBUTE;
    if (const ZovModalRow* m = find_zov_modal(opcode))
      return m->real ? ZovLayout::REAL_MODAL : ZovLayout::INTEGER_MODAL;
    return ZovLayout::UNKNOWN;
  }
  switch (opcode) {
    case ZOV_OP_POINT:
    case ZOV_OP_LINE:
    case ZOV_OP_LINE_OTHER:
    case ZOV_OP_ARC:
    case ZOV_OP_ELLIPSE: return ZovLayout::REALS;
    case ZOV_OP_LINE_ARC_STRING: return ZovLayout::LINE_ARC_STRING;
    case ZOV_OP_SPLINE_FIT_OTHER:
    case ZOV_OP_SPLINE_FIT: return ZovLayout::SPLINE_FIT;
    case ZOV_OP_SPLINE_RAW: return ZovLayout::SPLINE_RAW;
    case ZOV_OP_MEK_TEXT_REFERENCE: return ZovLayout::MEK_TEXT_REFERENCE;
    case ZOV_OP_HATCH: return ZovLayout::HATCH;
    case ZOV_OP_HATCH_TWO: return ZovLayout::HATCH_TWO;
    default: break;
  }
  if (!zov_missing_entity_name(opcode).empty()) return ZovLayout::UNSUPPORTED;
  if (in(opcode, 3100, 3102)) return ZovLayout::STRING_2D;
  if (zov_leading_reals(opcode) >= 0) return ZovLayout::TEXT;
  return ZovLayout::UNKNOWN;
}

std::string_view zov_missing_entity_name(std::int32_t opcode) {
  if (opcode == ZOV_OP_EXTERNAL_TEXT) return "EXT TEXT";
  if (opcode == ZOV_OP_MEK_TEXT) return "MEK TEXT";
  if (in(opcode, 6200, 6249)) return "RADIUS DIMENSION";
  if (opcode == ZOV_OP_REFERENCE_FILE) return "REFERENCE FILE";
  if (opcode == ZOV_OP_REFERENCE_LEVELS) return "REFERENCE FILE LEVELS";
  if (opcode == ZOV_OP_TITLE_BLOCK) return "TITLE BLOCK";
  return {};
}

std::int32_t zov_leading_reals(std::int32_t opcode) {
  switch (opcode) {
    case ZOV_OP_POINT: return 2;
    case ZOV_OP_LINE:
    case ZOV_OP_LINE_OTHER: return 4;
    case ZOV_OP_ARC: return 5;
    case ZOV_OP_ELLIPSE: return 7;
    case ZOV_OP_NOTE:
    case ZOV_OP_NOTE_OTHER: return 2;
    case ZOV_OP_LABEL_OTHER: return 4;
    case ZOV_OP_LABEL: return 8;
    case ZOV_OP_BALLOON: return 7;
    case ZOV_OP_ANGULAR_DIMENSION_OTHER: return 8;
    case ZOV_OP_ANGULAR_DIMENSION: return 12;
    default: break;
  }
  if (in(opcode, 6000, 6099)) return opcode == ZOV_OP_LINEAR_DIMENSION + 4 ? 7 : 6;
  if (in(opcode, 6250, 6299)) return 10;
  if (in(opcode, 6300, 6399)) return 8;
  if (in(opcode, 6400, 6599)) return 6;
  return -1;
}

// ---- The header -------------------------------------------------------------------------------

const std::array<ZovHeaderWordRow, ZOV_HEADER_WORDS> ZOV_HEADER_LAYOUT = {{
    {1, "carried 1", K::INTEGER, 1},
    {2, "carried 2", K::INTEGER, 1},
    {3, "auto key-in", K::INTEGER, 0},
    {4, "drafting switch", K::INTEGER, 1},
    {5, "carried 5", K::INTEGER, 2},
    {6, "carried 6", K::INTEGER, 0},
    {7, "carried 7", K::INTEGER, 1},
    {8, "carried 8", K::INTEGER, 2},
    {9, "carried 9", K::INTEGER, 2},
    {10, "carried 10", K::INTEGER, 0},
    {11, "menu mode", K::INTEGER, 0},
    {12, "area fill", K::INTEGER, 0},
    {13, "carried 13", K::INTEGER, 1},
    {14, "text orientation", K::INTEGER, 0},
    {15, "text position", K::INTEGER, 0},
    {16, "line weight", K::INTEGER, 0},
    {17, "angle units", K::INTEGER, 0},
    {18, "carried 18", K::INTEGER, 0},
    {19, "carried 19", K::INTEGER, 0},
    {20, "radius indicator", K::INTEGER, 1},
    {21, "diameter indicator", K::INTEGER, 1},
    {22, "carried 22", K::INTEGER, 0},
    {23, "carried 23", K::INTEGER, 0},
    {24, "tolerance limits", K::INTEGER, 0},
    {25, "carried 25", K::INTEGER, 1},
    {26, "carried 26", K::INTEGER, 0},
    {27, "carried array A 1", K::INTEGER, 0},
    {28, "carried array A 2", K::INTEGER, 0},
    {29, "carried array A 3", K::INTEGER, 0},
    {30, "carried array A 4", K::INTEGER, 0},
    {31, "carried array A 5", K::INTEGER, 0},
    {32, "carried array B 1", K::INTEGER, 0},
    {33, "carried array B 2", K::INTEGER, 0},
    {34, "carried array B 3", K::INTEGER, 0},
    {35, "carried array B 4", K::INTEGER, 0},
    {36, "carried array B 5", K::INTEGER, 0},
    {37, "unused 37", K::INTEGER, 0},
    {38, "carried 38", K::INTEGER, 25},
    {39, "carried 39", K::INTEGER, 1},
    {40, "upper tolerance", K::REAL, 0.0f},
    {41, "lower tolerance", K::REAL, 0.0f},
    {42, "downspace", K::REAL, 0.25f},
    {43, "drafting scale factor", K::REAL, 0.0315f},
    {44, "witness line offset", K::REAL, 0.0625f},
    {45, "witness line extension", K::REAL, 0.0625f},
    {46, "carried 46", K::REAL, 0.75f},
    {47, "display tolerance", K::REAL, 0.01f},
    {48, "unused 48", K::INTEGER, 0},
    {49, "unused 49", K::INTEGER, 0},
    {50, "unused 50", K::INTEGER, 0},
    {51, "format size", K::INTEGER, 9},
    {52, "unused 52", K::INTEGER, 0},
    {53, "carried word", K::INTEGER, 0},
    {54, "carried 54", K::INTEGER, 1},
    {55, "format revision", K::TEXT, 0},
    {56, "arrow size", K::REAL, 0.125f},
    {57, "paper width", K::REAL, 48.0f},
    {58, "paper height", K::REAL, 24.0f},
    {59, "pen", K::INTEGER, 1},
    {60, "line font", K::INTEGER, 0},
    {61, "level", K::INTEGER, 0},
    {62, "colour", K::INTEGER, 0},
    {63, "text font", K::INTEGER, 0},
    {64, "text justification", K::INTEGER, 0},
    {65, "text/arrow control", K::INTEGER, 1},
    {66, "witness line control", K::INTEGER, 0},
    {67, "decimal places", K::INTEGER, 3},
    {68, "crosshatch pattern", K::INTEGER, 0},
    {69, "arrow type", K::INTEGER, 0},
    {70, "leader tail location", K::INTEGER, 0},
    {71, "dimension units", K::INTEGER, 1},
    {72, "text height", K::REAL, 0.09375f},
    {73, "text angle", K::REAL, 0.0f},
    {74, "text spacing", K::REAL, 0.9f},
    {75, "text aspect", K::REAL, 0.9f},
    {76, "text line spacing", K::REAL, 1.5f},
    {77, "text to dimension offset", K::REAL, 0.125f},
    {78, "crosshatch angle", K::REAL, 45.0f},
    {79, "crosshatch distance", K::REAL, 0.25f},
    {80, "geometry scale factor", K::REAL, 1.0f},
    {81, "dimension type", K::INTEGER, 0},
    {82, "dimension angle units", K::INTEGER, 0},
    {83, "display status", K::INTEGER, 0},
    {84, "blank status", K::INTEGER, 0},
    {85, "sticker x", K::REAL, 0.0f},
    {86, "sticker y", K::REAL, 0.0f},
    {87, "label stem length", K::REAL, 0.15f},
    {88, "unused 88", K::INTEGER, 0},
    {89, "unused 89", K::INTEGER, 0},
    {90, "unused 90", K::INTEGER, 0},
    {91, "sticker number", K::INTEGER, 0},
    {92, "unused 92", K::INTEGER, 0},
}};

std::array<std::uint32_t, ZOV_HEADER_WORDS> zov_fixed_header() {
  std::array<std::uint32_t, ZOV_HEADER_WORDS> words{};
  for (const ZovHeaderWordRow& row : ZOV_HEADER_LAYOUT) {
    std::uint32_t& w = words[static_cast<std::size_t>(row.word - 1)];
    switch (row.kind) {
      case K::INTEGER: w = word_of(static_cast<std::int32_t>(row.fixed)); break;
      case K::REAL: w = word_of(row.fixed); break;
      case K::TEXT: w = ZOV_FIXED_REVISION_WORD; break;
    }
  }
  return words;
}

std::optional<std::int32_t> zov_header_int(std::span<const std::uint32_t> payload, std::int32_t word) {
  if (word < 1 || static_cast<std::size_t>(word) > payload.size()) return std::nullopt;
  return static_cast<std::int32_t>(payload[static_cast<std::size_t>(word - 1)]);
}

std::optional<float> zov_header_real(std::span<const std::uint32_t> payload, std::int32_t word) {
  if (word < 1 || static_cast<std::size_t>(word) > payload.size()) return std::nullopt;
  return real_of(payload[static_cast<std::size_t>(word - 1)]);
}

// ---- Decoding and encoding --------------------------------------------------------------------

bool decode_zov_record(std::int32_t opcode, std::span<const std::uint32_t> payload, ZovRecord& out) {
  out = ZovRecord{};
  out.opcode = opcode;
  PayloadReader r(payload);
  std::uint32_t w = 0;
  switch (zov_layout(opcode)) {
    case ZovLayout::END: return true;
    case ZovLayout::HEADER:
    case ZovLayout::HEADER_EXTENSION:
    case ZovLayout::UNSUPPORTED:
    case ZovLayout::UNKNOWN: return r.words(payload.size(), out.words);
    case ZovLayout::ATTRIBUTE: out.ints.push_back(opcode - find_zov_attribute(opcode)->base); return true;
    case ZovLayout::INTEGER_MODAL: out.ints.push_back(opcode - find_zov_modal(opcode)->base); return true;
    case ZovLayout::REAL_MODAL: return r.reals(1, out.reals);
    case ZovLayout::REALS: return r.reals(static_cast<std::size_t>(zov_leading_reals(opcode)), out.reals);
    case ZovLayout::LINE_ARC_STRING: {
      if (!r.take(w)) return false;
      const std::int32_t n = static_cast<std::int32_t>(w);
      if (n < 0 || !r.ints(static_cast<std::size_t>(n), out.ints)) return false;
      return r.words(r.left(), out.tail);
    }
    case ZovLayout::SPLINE_FIT: {
      const std::size_t extra = opcode == ZOV_OP_SPLINE_FIT ? 8 : 9;
      if (payload.size() < extra) return false;
      return r.points((payload.size() - extra) / 2, out.points) && r.words(extra, out.tail);
    }
    case ZovLayout::SPLINE_RAW: {
      if (!r.take(w)) return false;
      const std::int32_t a = static_cast<std::int32_t>(w);
      if (a < 0 || !r.ints(static_cast<std::size_t>(a), out.ints) || !r.take(w)) return false;
      const std::int32_t b = static_cast<std::int32_t>(w);
      return b >= 0 && r.words(static_cast<std::size_t>(b), out.tail);
    }
    case ZovLayout::STRING_2D: {
      const std::size_t extra = string_extra_words(opcode - ZOV_OP_STRING_2D);
      if (payload.size() < extra) return false;
      return r.points((payload.size() - extra) / 2, out.points) && r.words(extra, out.tail);
    }
    case ZovLayout::TEXT: {
      if (!r.reals(static_cast<std::size_t>(zov_leading_reals(opcode)), out.reals) || !r.take(w)) return false;
      out.char_count = static_cast<std::int32_t>(w);
      const std::int32_t t = zov_text_words(out.char_count);
      if (static_cast<std::size_t>(t) > r.left()) return false;
      for (std::int32_t i = 0; i < t; ++i) {
        (void)r.take(w);
        unpack_text_word(w, out.text);
      }
      return true;
    }
    case ZovLayout::MEK_TEXT_REFERENCE: return r.reals(2, out.reals) && r.ints(2, out.ints);
    case ZovLayout::HATCH: return r.points(payload.size() / 2, out.points);
    case ZovLayout::HATCH_TWO: {
      if (!r.ints(2, out.ints) || out.ints[0] < 0 || out.ints[1] < 0) return false;
      const std::int64_t n = static_cast<std::int64_t>(out.ints[0]) + out.ints[1];
      return n <= static_cast<std::int64_t>(r.left() / 2) && r.points(static_cast<std::size_t>(n), out.points);
    }
  }
  return false;
}

bool encode_zov_record(const ZovRecord& record, std::vector<std::uint32_t>& out) {
  std::vector<std::uint32_t> payload;
  const std::int32_t op = record.opcode;
  auto put_reals = [&payload](std::span<const float> values) {
    for (const float v : values) payload.push_back(word_of(v));
  };
  auto put_points = [&payload](std::span<const std::array<float, 2>> points) {
    for (const auto& p : points) {
      payload.push_back(word_of(p[0]));
      payload.push_back(word_of(p[1]));
    }
  };
  auto put_ints = [&payload](std::span<const std::int32_t> values) {
    for (const std::int32_t v : values) payload.push_back(word_of(v));
  };
  switch (zov_layout(op)) {
    case ZovLayout::END:
    case ZovLayout::UNKNOWN: return false;
    case ZovLayout::HEADER:
    case ZovLayout::HEADER_EXTENSION:
    case ZovLayout::UNSUPPORTED: payload = record.words; break;
    case ZovLayout::ATTRIBUTE:
    case ZovLayout::INTEGER_MODAL: break;
    case ZovLayout::REAL_MODAL:
      if (record.reals.size() != 1) return false;
      put_reals(record.reals);
      break;
    case ZovLayout::REALS:
      if (record.reals.size() != static_cast<std::size_t>(zov_leading_reals(op))) return false;
      put_reals(record.reals);
      break;
    case ZovLayout::LINE_ARC_STRING:
      payload.push_back(word_of(static_cast<std::int32_t>(record.ints.size())));
      put_ints(record.ints);
      payload.insert(payload.end(), record.tail.begin(), record.tail.end());
      break;
    case ZovLayout::SPLINE_FIT:
      if (record.tail.size() != (op == ZOV_OP_SPLINE_FIT ? 8u : 9u)) return false;
      put_points(record.points);
      payload.insert(payload.end(), record.tail.begin(), record.tail.end());
      break;
    case ZovLayout::SPLINE_RAW:
      payload.push_back(word_of(static_cast<std::int32_t>(record.ints.size())));
      put_ints(record.ints);
      payload.push_back(word_of(static_cast<std::int32_t>(record.tail.size())));
      payload.insert(payload.end(), record.tail.begin(), record.tail.end());
      break;
    case ZovLayout::STRING_2D:
      if (record.tail.size() != string_extra_words(op - ZOV_OP_STRING_2D)) return false;
      put_points(record.points);
      payload.insert(payload.end(), record.tail.begin(), record.tail.end());
      break;
    case ZovLayout::TEXT:
      if (record.reals.size() != static_cast<std::size_t>(zov_leading_reals(op))) return false;
      if (static_cast<std::int64_t>(zov_text_words(record.char_count)) > ZOV_MOST_PAYLOAD) return false;
      put_reals(record.reals);
      append_text(payload, record.char_count, record.text);
      break;
    case ZovLayout::MEK_TEXT_REFERENCE:
      if (record.reals.size() != 2 || record.ints.size() != 2) return false;
      put_reals(record.reals);
      put_ints(record.ints);
      break;
    case ZovLayout::HATCH: put_points(record.points); break;
    case ZovLayout::HATCH_TWO:
      if (record.ints.size() != 2 || record.ints[0] < 0 || record.ints[1] < 0 ||
          static_cast<std::int64_t>(record.ints[0]) + record.ints[1] != static_cast<std::int64_t>(record.points.size()))
        return false;
      put_ints(record.ints);
      put_points(record.points);
      break;
  }
  if (payload.size() > static_cast<std::size_t>(ZOV_MOST_PAYLOAD)) return false;
  out.push_back(zov_frame(op, static_cast<std::int32_t>(payload.size())));
  out.insert(out.end(), payload.begin(), payload.end());
  return true;
}

std::optional<ZovRecordView> zov_record_at(std::span<const std::uint32_t> words, std::size_t k) {
  if (k >= words.size()) return std::nullopt;
  ZovRecordView v;
  v.opcode = zov_opcode(words[k]);
  v.count = zov_word_count(words[k]);
  if (static_cast<std::size_t>(v.count) > words.size() - k - 1) return std::nullopt;
  v.payload = words.subspan(k + 1, static_cast<std::size_t>(v.count));
  v.next = k + 1 + static_cast<std::size_t>(v.count);
  return v;
}

// ---- Records of stored entities ---------------------------------------------------------------

std::string zov_text_bytes(std::span<const std::int32_t> words) {
  std::string bytes(words.size() * 4, '\0');
  if (!words.empty()) std::memcpy(bytes.data(), words.data(), bytes.size());
  return bytes;
}

void zov_text_to_entity_words(std::string_view bytes, std::span<std::int32_t> words) {
  std::fill(words.begin(), words.end(), 0);
  const std::size_t n = std::min(bytes.size(), words.size_bytes());
  if (n > 0) std::memcpy(words.data(), bytes.data(), n);
}

ZovRecord zov_ellipse_record(float centre_x, float centre_y, float start_degrees, float end_degrees, float half_axis_1,
                             float half_axis_2, float rotation_degrees) {
  ZovRecord r;
  r.opcode = ZOV_OP_ELLIPSE;
  r.reals = {centre_x, centre_y, start_degrees, end_degrees, half_axis_1, half_axis_2, rotation_degrees};
  return r;
}

std::optional<ZovRecord> zov_record_of_entity(std::int32_t type, std::int32_t subtype,
                                              std::span<const std::int32_t> ints, std::span<const float> reals) {
  // Words the layout names beyond the entity's data read as 0.
  auto R = [&reals](std::int64_t k) {
    return k >= 0 && static_cast<std::size_t>(k) < reals.size() ? reals[static_cast<std::size_t>(k)] : 0.0f;
  };
  auto I = [&ints](std::int64_t k) {
    return k >= 0 && static_cast<std::size_t>(k) < ints.size() ? ints[static_cast<std::size_t>(k)] : 0;
  };
  auto R_word = [&](std::int64_t k) { return word_of(R(k)); };
  // A text record: the reals named, the count at I(count_at), the text after it.
  auto text_record = [&](std::int32_t opcode, std::initializer_list<float> values,
                         std::int32_t count_at) -> std::optional<ZovRecord> {
    ZovRecord r;
    r.opcode = opcode;
    r.reals.assign(values);
    r.char_count = I(count_at);
    const std::int32_t t = zov_text_words(r.char_count);
    if (t > ZOV_MOST_PAYLOAD) return std::nullopt;
    std::vector<std::int32_t> words(static_cast<std::size_t>(t));
    for (std::int32_t i = 0; i < t; ++i) words[static_cast<std::size_t>(i)] = I(count_at + 1 + i);
    r.text = zov_text_bytes(words);
    return r;
  };
  ZovRecord r;
  switch (type) {
    case 1:
      r.opcode = ZOV_OP_POINT;
      r.reals = {R(0), R(1)};
      return r;
    case 2:
      r.opcode = ZOV_OP_LINE;
      r.reals = {R(2), R(3), R(5), R(6)};
      return r;
    case 3:
      r.opcode = ZOV_OP_ARC;
      r.reals = {R(2), R(3), R(5), R(0), R(1)};
      return r;
    case 5: {
      if (subtype == 1) {
        const std::int64_t n = I(0);
        if (n < 0 || 2 * n + 8 > ZOV_MOST_PAYLOAD) return std::nullopt;
        r.opcode = ZOV_OP_SPLINE_FIT;
        for (std::int64_t i = 0; i + 1 < n; ++i) r.points.push_back({R(10 + 6 * i), R(11 + 6 * i)});
        if (n > 0) r.points.push_back({R(5), R(6)});
        for (const std::int64_t k : {0, 1, 3, 4, 5, 6, 13, 14}) r.tail.push_back(R_word(k));
        return r;
      }
      if (ints.size() + reals.size() + 2 > static_cast<std::size_t>(ZOV_MOST_PAYLOAD)) return std::nullopt;
      r.opcode = ZOV_OP_SPLINE_RAW;
      r.ints.assign(ints.begin(), ints.end());
      for (const float v : reals) r.tail.push_back(word_of(v));
      return r;
    }
    case 8: {
      if (subtype < 0 || subtype > 2) return std::nullopt;
      const std::int64_t n = I(0);
      const std::size_t extra = string_extra_words(subtype);
      if (n < 0 || 2 * n + static_cast<std::int64_t>(extra) > ZOV_MOST_PAYLOAD) return std::nullopt;
      r.opcode = ZOV_OP_STRING_2D + subtype;
      for (std::int64_t i = 0; i < n; ++i) r.points.push_back({R(3 + 2 * i), R(4 + 2 * i)});
      for (std::size_t e = 0; e < extra; ++e) r.tail.push_back(R_word(3 + 2 * n + static_cast<std::int64_t>(e)));
      return r;
    }
    case 11: {
      const std::int64_t n = I(0);
      if (n < 0 || n > ZOV_MOST_PAYLOAD) return std::nullopt;
      r.opcode = ZOV_OP_LINE_ARC_STRING;
      for (std::int64_t i = 1; i <= n; ++i) r.ints.push_back(I(i));
      const std::int64_t m = line_arc_string_reals(r.ints);
      if (1 + n + m > ZOV_MOST_PAYLOAD) return std::nullopt;
      for (std::int64_t k = 1; k <= m; ++k) r.tail.push_back(R_word(k));
      return r;
    }
    case 32: {
      const std::int32_t k = I(0);
      if (k < 0 || k > 99) return std::nullopt;
      if (k == 4) return text_record(ZOV_OP_LINEAR_DIMENSION + k, {R(3), R(4), R(5), R(6), R(0), R(1), R(40)}, 4);
      return text_record(ZOV_OP_LINEAR_DIMENSION + k, {R(3), R(4), R(5), R(6), R(0), R(1)}, 4);
    }
    case 33:
      return text_record(ZOV_OP_RADIUS_DIMENSION, {R(8), R(9), R(22), R(0), R(1), R(3), R(4), R(5), R(6), R(7)}, 2);
    case 34: return text_record(ZOV_OP_LABEL, {R(3), R(4), R(5), R(6), R(7), R(8), R(0), R(1)}, 2);
    case 35: return text_record(ZOV_OP_DIAMETER_DIMENSION, {R(3), R(4), R(5), R(6), R(21), R(0), R(1), R(7)}, 3);
    case 36:
      return text_record(
          ZOV_OP_ANGULAR_DIMENSION,
          {R(0), R(1), R(3), R(4), R(14), R(15), R(16), R(17), R(14) - R(7), R(15) - R(8), R(16) - R(9), R(17) - R(10)},
          3);
    case 37: return text_record(ZOV_OP_NOTE, {R(0), R(1)}, 1);
    case 40: return text_record(ZOV_OP_ORDINATE_DIMENSION + (I(0) & 1), {R(3), R(4), R(5), R(6), R(0), R(1)}, 4);
    case 41: return text_record(ZOV_OP_BALLOON, {R(3), R(4), R(0), R(1), R(5), R(6), R(7)}, 2);
    case 42: return text_record(ZOV_OP_RUNNING_DIMENSION + (I(0) & 1), {R(3), R(4), R(5), R(6), R(0), R(1)}, 4);
    default: return std::nullopt;
  }
}
