// The bulk-data records and the writers of device 8: fixed-column fields,
// the text-line split, the attribute record and the line and text records.
//
// Sections: fields and records; the unit; the writers.
#include "exchange/other/bulk/blk_records.h"

#include <algorithm>
#include <numbers>

#include "engine/display/output_devices.h"
#include "engine/exec/block_ibcom.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"

BlkWriterState blk_writer_state;

// ---- Fields and records ----

std::int32_t blk_decimals(std::int32_t format_word) { return format_word >= 1 && format_word <= 5 ? format_word : 6; }

namespace {

constexpr std::size_t CODE_WIDTH = 4;
constexpr std::size_t FIELD = static_cast<std::size_t>(BLK_FIELD_WIDTH);

// A real record of up to BLK_MOST_FIELDS values made in place; its length.
std::size_t put_real_record(char* out, std::int32_t code, std::span<const float> values, std::int32_t decimals) {
  if (code >= 0 && code <= 9999) {
    // I4, as format_integer writes it
    std::fill_n(out, CODE_WIDTH, ' ');
    std::size_t at = CODE_WIDTH;
    for (std::int32_t c = code; at == CODE_WIDTH || c != 0; c /= 10) out[--at] = static_cast<char>('0' + c % 10);
  } else {
    const std::string c = units::format_integer(code, static_cast<int>(CODE_WIDTH));
    std::copy_n(c.data(), CODE_WIDTH, out);
  }
  std::size_t n = CODE_WIDTH;
  for (const float v : values) {
    units::format_fixed_field(v, BLK_FIELD_WIDTH, decimals, out + n);
    n += FIELD;
  }
  return n;
}

}  // namespace

std::string blk_real_record(std::int32_t code, std::span<const float> values, std::int32_t decimals) {
  if (values.size() <= BLK_MOST_FIELDS) {
    char text[CODE_WIDTH + FIELD * BLK_MOST_FIELDS];
    return std::string(text, put_real_record(text, code, values, decimals));
  }
  std::string record = units::format_integer(code, static_cast<int>(CODE_WIDTH));
  for (const float v : values) record += units::format_fixed(v, BLK_FIELD_WIDTH, decimals);
  return record;
}

std::string blk_attribute_record(const std::array<std::int32_t, 5>& attributes) {
  std::string record = units::format_integer(BLK_ATTRIBUTES, 4);
  for (const std::int32_t v : attributes) record += units::format_integer(v, BLK_FIELD_WIDTH);
  return record;
}

std::string blk_text_line_record(std::string_view line) {
  return units::format_integer(BLK_TEXT_LINE, 4) + " " + std::string(line);
}

std::vector<std::string_view> blk_text_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = text.find(BLK_LINE_SEPARATOR, from);
    const std::string_view line = text.substr(from, end == std::string_view::npos ? text.size() - from : end - from);
    lines.push_back(line.substr(0, std::min(line.size(), BLK_TEXT_LINE_MOST)));
    if (end == std::string_view::npos) return lines;
    from = end + 1;
  }
}

bool blk_record_has_overflow(std::string_view record) {
  static constexpr std::string_view TEXT_LINE_CODE = " 137";
  static_assert(BLK_TEXT_LINE == 137);
  static constexpr std::string_view TOO_WIDE = "************";
  static_assert(TOO_WIDE.size() == FIELD);
  if (record.size() < 5 || record.substr(0, 4) == TEXT_LINE_CODE) return false;
  return record.find(TOO_WIDE, 4) != std::string_view::npos;
}

// ---- The unit ----

void write_blk_record(std::string_view record) {
  if (blk_record_has_overflow(record)) ++blk_writer_state.too_wide;
  if (units::write_text(BLK_UNIT, record) != 0) ++blk_writer_state.write_errors;
}

void write_blk_real_record(std::int32_t code, std::span<const float> values, std::int32_t decimals) {
  if (values.size() > BLK_MOST_FIELDS) {
    write_blk_record(blk_real_record(code, values, decimals));
    return;
  }
  char text[CODE_WIDTH + FIELD * BLK_MOST_FIELDS];
  write_blk_record(std::string_view(text, put_real_record(text, code, values, decimals)));
}

void write_blk_text_lines(std::string_view text) {
  for (const std::string_view line : blk_text_lines(text)) write_blk_record(blk_text_line_record(line));
}

namespace {

std::int32_t file_decimals() { return blk_decimals(IBCOM.words[0]); }

float degrees(float radians) { return static_cast<float>(radians * 180.0 / std::numbers::pi); }

}  // namespace

// ---- The writers ----

void write_blk_attribute_record(std::int32_t flag) {
  if (flag == 0) {
    blk_writer_state.last_attributes.fill(-1);
    return;
  }
  const std::array<std::int32_t, 5> now = {ENTHDR.level, ENTHDR.pen, ENTHDR.colour, ENTHDR.weight, ENTHDR.field_26_31};
  if (now == blk_writer_state.last_attributes) return;
  blk_writer_state.last_attributes = now;
  write_blk_record(blk_attribute_record(now));
}

void write_blk_draw_record(float& x, float& y, std::int32_t& code) {
  if (code != PEN_MOVE && code != PEN_DRAW) return;
  if (code == PEN_DRAW) {
    const float line[6] = {blk_writer_state.pen[0], blk_writer_state.pen[1], 0.0f, x, y, 0.0f};
    write_blk_real_record(BLK_LINE, line, file_decimals());
  }
  blk_writer_state.pen[0] = x;
  blk_writer_state.pen[1] = y;
}

void write_blk_text_record(float* origin, float& height, std::int32_t& count, const char* text, std::int32_t& start,
                           float& angle, std::int32_t& /*font*/, std::int32_t& justification) {
  if (origin == nullptr) return;
  const float header[6] = {origin[0], origin[1], 0.0f, height, degrees(angle), static_cast<float>(justification)};
  write_blk_real_record(BLK_NOTE_HEADER, header, file_decimals());
  // The characters from `start` (1-based), as many as `count` says.
  std::string_view characters;
  if (text != nullptr && count > 0 && start >= 1)
    characters = std::string_view(text + (start - 1), static_cast<std::size_t>(count));
  write_blk_text_lines(characters);
}
