// The bulk-data reader: records to events (BlkReader), and read_blk_file,
// which makes the events entities of the current drawing.
//
// Sections: fields; the reader; reading a file into the drawing.
#include "exchange/other/bulk/blk_reader.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/select/command_prompts.h"
#include "engine/store/block_adcom.h"
#include "engine/store/drafting_fonts.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_repaint.h"
#include "exchange/other/bulk/blk_records.h"
#include "platform/units/units.h"

namespace {

// ---- Fields ----

constexpr int IMPLIED_DECIMALS = 4;
constexpr std::int32_t LEVELS = 1024;
constexpr std::int32_t PENS = 16;
constexpr std::int32_t COLOURS = 64;
constexpr std::int32_t WEIGHTS = 256;
constexpr std::int32_t LINE_FONTS = 64;
constexpr std::size_t TEXT_FROM = 5;  // text lines start in column 6
constexpr float EMPTY_EXTENT = 1e11f;

std::string_view field(std::string_view line, std::size_t k) {
  const std::size_t from = 4 + BLK_FIELD_WIDTH * k;
  if (from >= line.size()) return {};
  return line.substr(from, BLK_FIELD_WIDTH);
}

// The column (from 1) of the line's last non-blank character; 0 for none.
std::size_t last_column(std::string_view line) {
  const std::size_t at = line.find_last_not_of(' ');
  return at == std::string_view::npos ? 0 : at + 1;
}

// A real truncated to an integer, when it is one of [low, high].
bool whole_in(float v, std::int32_t low, std::int32_t high, std::int32_t& out) {
  if (!std::isfinite(v) || v <= static_cast<float>(low) - 1.0f || v >= static_cast<float>(high) + 1.0f) return false;
  out = static_cast<std::int32_t>(v);
  return out >= low && out <= high;
}

bool attributes_in_range(const std::array<std::int32_t, 5>& a) {
  const std::int32_t most[5] = {LEVELS, PENS, COLOURS, WEIGHTS, LINE_FONTS};
  for (std::size_t k = 0; k < 5; ++k)
    if (a[k] < 0 || a[k] >= most[k]) return false;
  return true;
}

}  // namespace

std::vector<std::int32_t> blk_packed_text(std::string_view text) {
  std::vector<std::int32_t> words((text.size() + 3) / 4, 0);
  for (std::size_t k = 0; k < text.size(); ++k)
    words[k / 4] =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(words[k / 4]) |
                                  static_cast<std::uint32_t>(static_cast<unsigned char>(text[k])) << (8 * (k % 4)));
  return words;
}

// ---- The reader ----

BlkReader::BlkReader(BlkNoteDefaults defaults, std::function<void(const BlkEvent&)> sink)
    : defaults_(defaults), sink_(std::move(sink)) {
  // Text lines before any note header make a note at the origin in the
  // current sizes.
  note_reals_[2] = defaults_.height;
  std::copy(std::begin(defaults_.ratios), std::end(defaults_.ratios), note_reals_.begin() + 5);
}

void BlkReader::send(BlkEntity e) {
  BlkEvent event;
  event.kind = BlkEvent::ENTITY;
  event.entity = std::move(e);
  sink_(event);
}

bool BlkReader::take(std::string_view record) {
  if (summary_.stopped_at != 0) return false;
  ++summary_.lines;
  // A line end of CR LF is a line end.
  if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
  const std::string_view line = record.substr(0, std::min(record.size(), BLK_READ_COLUMNS));
  std::int32_t code = 0;
  if (units::read_integer_field(line.substr(0, std::min<std::size_t>(line.size(), 4)), code) != 0) {
    summary_.stopped_at = summary_.lines;
    return false;
  }
  if (code == BLK_TEXT_LINE) {
    text_line(line);
    return true;
  }
  std::array<std::int32_t, 5> ints = {};
  std::array<float, 6> reals = {};
  bool read = true;
  if (code == BLK_ATTRIBUTES) {
    for (std::size_t k = 0; k < ints.size() && read; ++k)
      read = units::read_integer_field(field(line, k), ints[k]) == 0;
  } else {
    for (std::size_t k = 0; k < reals.size() && read; ++k)
      read = units::read_real_field(field(line, k), IMPLIED_DECIMALS, reals[k]) == 0 && std::isfinite(reals[k]);
  }
  if (!read) {
    summary_.stopped_at = summary_.lines;
    return false;
  }
  if (!note_text_.empty() && code != BLK_STRING_POINTS) finish_note();
  if (code != BLK_STRING_POINTS) finish_string();

  switch (code) {
    case BLK_ATTRIBUTES: {
      if (!attributes_in_range(ints)) {
        ++summary_.bad_attributes;
        break;
      }
      BlkEvent event;
      event.kind = BlkEvent::ATTRIBUTES;
      event.attributes = ints;
      sink_(event);
      break;
    }
    case BLK_POINT: send({TYPE_POINT, 1, {}, {reals[0], reals[1], reals[2]}, 0}); break;
    case BLK_LINE:
      send({TYPE_LINE, 1, {}, {0.0f, 1.0f, reals[0], reals[1], reals[2], reals[3], reals[4], reals[5]}, 0});
      break;
    case BLK_ARC: send({TYPE_ARC, 1, {}, {reals.begin(), reals.end()}, 0}); break;
    case BLK_STRING_HEADER: {
      string_open_ = true;
      string_depth_ = reals[0];
      string_points_.clear();
      std::int32_t level = 0;
      if (whole_in(reals[1], 0, LEVELS - 1, level)) {
        BlkEvent event;
        event.kind = BlkEvent::LEVEL;
        event.level = level;
        sink_(event);
      } else {
        ++summary_.bad_attributes;
      }
      std::int32_t fill = 0;
      string_fill_ = whole_in(reals[2], 0, 1, fill) ? fill : 0;
      break;
    }
    case BLK_STRING_POINTS: {
      if (!string_open_) break;  // points of no string
      const std::size_t column = last_column(line);
      const std::size_t points = column <= 28 ? 1 : column <= 52 ? 2 : 3;
      for (std::size_t k = 0; k < points; ++k) {
        string_points_.push_back(reals[2 * k]);
        string_points_.push_back(reals[2 * k + 1]);
      }
      if (3 + string_points_.size() > BLK_STRING_PIECE_WORDS) finish_piece();
      break;
    }
    case BLK_NOTE_HEADER: {
      note_reals_ = {};
      note_reals_[0] = reals[0];
      note_reals_[1] = reals[1];
      note_reals_[2] = reals[3] > 0.0f ? reals[3] : defaults_.height;
      note_reals_[3] = reals[2];
      note_reals_[4] = static_cast<float>(reals[4] * std::numbers::pi / 180.0);
      std::copy(std::begin(defaults_.ratios), std::end(defaults_.ratios), note_reals_.begin() + 5);
      std::int32_t justification = 0;
      note_justification_ = whole_in(reals[5], 0, 2, justification) ? justification : 0;
      break;
    }
    default: text_line(line); break;  // any other code: a text line
  }
  return true;
}

void BlkReader::text_line(std::string_view line) {
  const std::size_t end = last_column(line);
  const std::string_view chars = end > TEXT_FROM ? line.substr(TEXT_FROM, end - TEXT_FROM) : std::string_view();
  if (chars.empty() && note_text_.empty()) {
    note_text_ = std::string(1, BLK_LINE_SEPARATOR);
    return;
  }
  const bool separated = note_text_.size() > 1 || (note_text_.size() == 1 && note_text_[0] != BLK_LINE_SEPARATOR);
  if (separated && note_text_.size() < BLK_NOTE_TEXT_MOST) note_text_ += BLK_LINE_SEPARATOR;
  const std::string_view kept = chars.substr(0, std::min(chars.size(), BLK_NOTE_TEXT_MOST));
  // A line that would run past the last character ends there, over the end
  // of the text before it.
  if (note_text_.size() + kept.size() > BLK_NOTE_TEXT_MOST) note_text_.resize(BLK_NOTE_TEXT_MOST - kept.size());
  note_text_ += kept;
}

void BlkReader::finish_note() {
  if (note_text_.empty()) return;
  BlkEntity e;
  e.type = TYPE_NOTE;
  e.subtype = 1;
  e.ints = {with_note_justification(0, note_justification_), static_cast<std::int32_t>(note_text_.size())};
  const std::vector<std::int32_t> text = blk_packed_text(note_text_);
  e.ints.insert(e.ints.end(), text.begin(), text.end());
  e.reals.assign(note_reals_.begin(), note_reals_.end());
  note_text_.clear();
  send(std::move(e));
}

void BlkReader::finish_piece() {
  // The piece is stored; the string goes on from its last point.
  const float last[2] = {string_points_[string_points_.size() - 2], string_points_.back()};
  finish_string();
  string_open_ = true;
  string_points_ = {last[0], last[1]};
}

void BlkReader::finish_string() {
  const std::size_t n = string_points_.size() / 2;
  string_open_ = false;
  if (n < 2) {
    string_points_.clear();
    return;
  }
  BlkEntity e;
  e.type = TYPE_2D_STRING;
  e.ints = {static_cast<std::int32_t>(n)};
  e.reals = {1.0f, static_cast<float>(n), string_depth_};
  e.reals.insert(e.reals.end(), string_points_.begin(), string_points_.end());
  e.reals.insert(e.reals.end(), {EMPTY_EXTENT, EMPTY_EXTENT, -EMPTY_EXTENT, -EMPTY_EXTENT});
  const bool closed = string_points_[0] == string_points_[2 * n - 2] && string_points_[1] == string_points_[2 * n - 1];
  e.subtype = closed || string_fill_ == 1 ? 1 : 2;
  e.area_fill = string_fill_;
  string_points_.clear();
  send(std::move(e));
}

void BlkReader::finish() {
  finish_note();
  finish_string();
}

// ---- Reading a file into the drawing ----

namespace {

void show_question(std::string_view text) {
  Prompt36 record(text);
  ig01(QUESTION_AREA, record);
}

void show_line(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}

void carry_out(const BlkEvent& e, const CurrentAttributeWords& before) {
  switch (e.kind) {
    case BlkEvent::ATTRIBUTES:
      ADCOM.current_level = e.attributes[0];
      ADCOM.current_pen = e.attributes[1];
      SYSMOD.colour = e.attributes[2];
      SYSMOD.weight = e.attributes[3];
      CMDSTA.line_font = e.attributes[4];
      return;
    case BlkEvent::LEVEL: ADCOM.current_level = e.level; return;
    case BlkEvent::ENTITY: {
      const BlkEntity& x = e.entity;
      if (x.type == TYPE_2D_STRING) SYSMOD.area_fill = x.area_fill;
      std::int32_t id = 0, status = 0;
      eu11(x.type, x.subtype, static_cast<std::int32_t>(x.ints.size()), x.ints.data(),
           static_cast<std::int32_t>(x.reals.size()), x.reals.data(), id, status);
      SYSMOD.area_fill = before.fill;
      return;
    }
  }
}

}  // namespace

void read_blk_file(std::int32_t unit, std::int32_t lines) {
  // The words the records change, put back at the end.
  const CurrentAttributeWords before = CurrentAttributeWords::now();
  MACSTA.journal_suspend = 1;
  show_line("Reading Bulk Data File");
  show_question("");
  BlkNoteDefaults defaults;
  defaults.height = CMDSTA.char_size;
  std::copy(std::begin(CMDSTA.char_ratios), std::end(CMDSTA.char_ratios), defaults.ratios);
  BlkReader reader(defaults, [&before](const BlkEvent& e) { carry_out(e, before); });
  const std::int64_t whole = std::max(lines, 1);
  std::int32_t next_percent = 10;
  std::string line;
  while (units::read_text(unit, line) == 0) {
    if (ICNTL.abort_request == 1) {
      ICNTL.abort_request = 0;
      break;
    }
    const bool taken = reader.take(line);
    for (; next_percent <= 100 && reader.summary().lines * 100 >= whole * next_percent; next_percent += 10)
      show_question(walk_progress_text(next_percent));
    if (!taken) break;
  }
  reader.finish();
  before.put_back();
  MACSTA.journal_suspend = 0;
  ig08(CLEAR_MESSAGE_LINE);
  const BlkReadSummary& s = reader.summary();
  if (s.stopped_at != 0) show_message_and_wait("Reading Stopped At Record " + std::to_string(s.stopped_at));
  if (s.bad_attributes != 0) show_message_and_wait("Bad Attributes Skipped: " + std::to_string(s.bad_attributes));
}
