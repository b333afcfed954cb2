// The Picard file reader: the plot codes replayed record by record (moves
// and draws into a pending point list, texts into a note, pens, levels and
// the window), and the read of the file open on the MOSS unit.
#include "exchange/other/moss/picard_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/display/display_passes.h"
#include "engine/drafting/annotation_builders.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/exchange_report.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/blank_delete_common.h"
#include "engine/store/block_adcom.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "engine/views/view_layout.h"
#include "engine/window/cursor.h"
#include "exchange/other/moss/genio_writer.h"

namespace {

constexpr std::size_t MOST_PENDING_POINTS = 505;
constexpr std::int32_t LEVEL_CODE = 1201;
constexpr float NOTE_HEIGHT_FACTOR = 0.95f;
// The box words of a 2-D string made here: no box yet.
constexpr float NO_BOX = 1.0e11f;

// One record's fields.
struct Instruction {
  std::int32_t code = 0;
  float x = 0.0f, y = 0.0f;
  std::string text;  // columns 30-33, blank padded
};

bool parse_instruction(std::string_view record, Instruction& in) {
  std::string r(record.substr(0, std::min<std::size_t>(record.size(), 33)));
  r.resize(33, ' ');
  if (units::read_integer_field(std::string_view(r).substr(0, 5), in.code) != 0) return false;
  if (units::read_real_field(std::string_view(r).substr(5, 12), 3, in.x) != 0) return false;
  if (units::read_real_field(std::string_view(r).substr(17, 12), 3, in.y) != 0) return false;
  in.text = r.substr(29, 4);
  return true;
}

bool ignored_code(std::int32_t code) {
  switch (code) {
    case 9:
    case 10:
    case 13:
    case 50:
    case 51:
    case 58:
    case 59: return true;
    default: return code >= 64;
  }
}

bool text_start(std::int32_t code) { return code == 54 || code == 56 || code == 62; }
bool text_end(std::int32_t code) { return code == 55 || code == 57 || code == 63; }
bool position_code(std::int32_t code) { return code == 7 || code == 8; }

// A real held inside the integers, then cut to a whole number.
std::int64_t truncated(float v) { return static_cast<std::int64_t>(std::trunc(std::clamp(v, -1.0e9f, 1.0e9f))); }

class PicardReading {
 public:
  PicardReading(const PicardSettings& settings, PicardState& state, const ImportedEntitySink& make,
                const ImportedEntity& like)
      : settings_(settings), state_(state), make_(make), like_(like) {}

  void run(const units::RecordSource& next, const PicardHooks& hooks) {
    std::string record;
    while (next(record) == 0) {
      if (hooks.stop && hooks.stop()) break;
      if (record.size() > 5 && record[5] != ' ') continue;
      if (hooks.counted) hooks.counted();
      Instruction in;
      if (!parse_instruction(record, in)) continue;
      // A text start after anything but a move takes the next record first as a move.
      while (handle(in)) {
        if (next(record) != 0) return finish();
        if (!parse_instruction(record, in)) break;
        pending_.assign(1, {in.x, in.y});
      }
    }
    finish();
  }

 private:
  // Steps 6 on for one record; true when the next record is to be taken first as a move.
  bool handle(const Instruction& in) {
    const std::int32_t code = in.code;
    if (code == 14 && (truncated(in.x) == 0 || truncated(in.x) == 2)) pens_held_ = true;
    if (code == 11 && !pens_held_) {
      const std::int64_t pen = truncated(in.x - 1.0f);
      if (pen >= 0 && pen <= 15) state_.pen = static_cast<std::int32_t>(pen);
    }
    if (code == 15) pens_held_ = false;
    if (position_code(code) || (!in_text_ && (code == 2 || code == 3))) {
      state_.window_min[0] = std::min(state_.window_min[0], in.x);
      state_.window_min[1] = std::min(state_.window_min[1], in.y);
    }
    if (code == LEVEL_CODE) {
      ++state_.level;
      if (state_.level == 0) {
        state_.window_max[0] = in.x;
        state_.window_max[1] = in.y;
      } else {
        state_.window_max[0] = std::max(state_.window_max[0], in.x);
        state_.window_max[1] = std::max(state_.window_max[1], in.y);
      }
    }
    if (ignored_code(code)) return false;
    if (code == 3) after_move_ = true;
    if (text_start(code)) {
      store_pending();
      start_note();
      return !after_move_;
    }
    if (code != 3) after_move_ = false;
    if (in_text_) {
      in_text(in);
      return false;
    }
    if (text_end(code)) return false;
    if (code != 2) store_pending();
    if (code == 3) pending_.assign(1, {in.x, in.y});
    if (code == 2 && !pending_.empty()) {
      pending_.push_back({in.x, in.y});
      if (pending_.size() == MOST_PENDING_POINTS) {
        store_string();
        pending_.erase(pending_.begin(), pending_.end() - 1);
      }
    }
    return false;
  }

  void in_text(const Instruction& in) {
    const std::int32_t code = in.code;
    if (position_code(code)) {
      if (++positions_ == 1) {
        origin_seen_ = true;
        note_[0] = in.x;
        note_[1] = in.y;
      }
      return;
    }
    if (text_end(code)) {
      make_note();
      in_text_ = false;
      positions_ = 0;
      origin_seen_ = false;
      characters_.clear();
      return;
    }
    if (positions_ == 1) {
      note_[2] = NOTE_HEIGHT_FACTOR * in.x;
      note_[4] = in.y * settings_.deg_to_rad;
    }
    if (origin_seen_) {
      // A record holds four characters; the note holds what it has room for.
      const auto count = static_cast<std::size_t>(std::min<std::int64_t>(std::llabs(code), 4));
      const std::size_t room = static_cast<std::size_t>(NOTE_MOST_CHARS) - characters_.size();
      characters_ += in.text.substr(0, std::min(count, room));
    }
  }

  void start_note() {
    note_[3] = settings_.work_depth;
    for (std::size_t k = 0; k < 3; ++k) note_[5 + k] = settings_.text_modals[k];
    std::fill(note_.begin() + 8, note_.end(), 0.0f);
    in_text_ = true;
  }

  ImportedEntity entity(std::int32_t type, std::int32_t subtype) const {
    ImportedEntity e = like_;
    e.type = type;
    e.subtype = subtype;
    e.pen = state_.pen;
    e.level = state_.level;
    return e;
  }

  void make_note() {
    ImportedEntity e = entity(37, 1);
    const auto c = static_cast<std::int32_t>(characters_.size());
    e.ints.assign(static_cast<std::size_t>(std::max(annotation_int_count(2, c), 3)), 0);
    e.ints[1] = c;
    pack_text_chars(std::span<std::int32_t>(e.ints).subspan(2), 0, characters_);
    e.reals.assign(note_.begin(), note_.end());
    make_(e);
  }

  // The pending points as a line (two) or a 2-D string (more).
  void store_pending() {
    if (pending_.size() < 2) return;
    if (pending_.size() == 2) {
      ImportedEntity e = entity(2, 1);
      const float z = settings_.work_depth;
      e.reals = {0.0f, 1.0f, pending_[0][0], pending_[0][1], z, pending_[1][0], pending_[1][1], z};
      make_(e);
    } else {
      store_string();
    }
    pending_.clear();
  }

  void store_string() {
    ImportedEntity e = entity(8, 2);
    const auto n = static_cast<std::int32_t>(pending_.size());
    e.ints = {n};
    e.reals = {1.0f, static_cast<float>(n), settings_.work_depth};
    for (const auto& p : pending_) e.reals.insert(e.reals.end(), p.begin(), p.end());
    e.reals.insert(e.reals.end(), {NO_BOX, NO_BOX, -NO_BOX, -NO_BOX});
    make_(e);
  }

  void finish() {
    // The last path is a string even of two points; a text not ended is dropped.
    if (pending_.size() >= 2) store_string();
    pending_.clear();
  }

  const PicardSettings& settings_;
  PicardState& state_;
  const ImportedEntitySink& make_;
  const ImportedEntity& like_;
  std::vector<std::array<float, 2>> pending_;
  std::array<float, 13> note_{};  // x, y, height, z, angle, the three text modals, five extents
  std::string characters_;
  bool in_text_ = false;
  std::int32_t positions_ = 0;
  bool origin_seen_ = false;
  bool after_move_ = false;
  bool pens_held_ = false;
};

}  // namespace

void read_picard_records(const units::RecordSource& next, const PicardSettings& settings, PicardState& state,
                         const ImportedEntitySink& make, const ImportedEntity& like, const PicardHooks& hooks) {
  PicardReading(settings, state, make, like).run(next, hooks);
}

void read_picard_file(std::int32_t lines) {
  const std::int32_t before = entities_made_so_far();
  show_moss_progress("Reading Picard File");
  const std::int32_t level = ADCOM.current_level;
  MACSTA.journal_suspend = 1;
  PicardSettings settings;
  settings.work_depth = CMDSTA.work_depth;
  std::copy(std::begin(CMDSTA.char_ratios), std::end(CMDSTA.char_ratios), settings.text_modals);
  settings.deg_to_rad = CMDSTA.deg_to_rad;
  PicardState state;
  state.pen = ADCOM.current_pen;
  state.level = -1;
  state.window_max[0] = VIEWST.window_max[0];
  state.window_max[1] = VIEWST.window_max[1];
  ImportedEntity like;
  like.weight = SYSMOD.weight;
  like.line_font = CMDSTA.line_font;
  like.area_fill = SYSMOD.area_fill;
  WalkProgress progress;
  std::int32_t count = 0;
  PicardHooks hooks;
  register_abort_key();
  hooks.stop = [] {
    if (poll_abort_key() != 0) ICNTL.abort_request = 1;
    if (ICNTL.abort_request != 1) return false;
    ICNTL.abort_request = 0;
    return true;
  };
  hooks.counted = [&] {
    if (lines > 0) show_percent_complete(progress.advance(static_cast<float>(++count) / lines));
  };
  read_picard_records([](std::string& record) { return units::read_text(MOSS_UNIT, record); }, settings, state,
                      store_imported_entity, like, hooks);
  unregister_abort_key();
  ADCOM.current_pen = state.pen;
  VIEWST.window_min[0] = state.window_min[0];
  VIEWST.window_min[1] = state.window_min[1];
  VIEWST.window_max[0] = state.window_max[0];
  VIEWST.window_max[1] = state.window_max[1];
  VIEWST.rotation[0] = 1.0f;
  VIEWST.rotation[1] = 0.0f;
  VIEWST.offset[0] = 0.0f;
  CMDSTA.step = 6;
  fit_window_to_screen();
  (void)units::close_unit(MOSS_UNIT);
  MACSTA.journal_suspend = 0;
  ADCOM.current_level = level;
  ig08(CLEAR_MESSAGE_LINE);
  report_import("Picard", before);
  repnt();
}
