// The GENIO file reader: records parsed into fields, the layout of the
// FORMAT and ORDR records, the string records' data lines gathered into
// lines, 2-D strings, point records and 3-D strings.
#include "exchange/other/moss/genio_reader.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/display/display_passes.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/select/blank_delete_common.h"
#include "engine/store/block_adcom.h"
#include "engine/store/saved_state.h"
#include "exchange/other/moss/genio_writer.h"

namespace {

constexpr std::size_t RECORD_COLUMNS = 80;
constexpr std::size_t MOST_PLANE_POINTS = 508;
constexpr std::size_t MOST_SPACE_POINTS = 341;
// A 3-D string lists its point records in its integer words, after the count.
constexpr std::size_t MOST_MEMBERS = 510;

float field_value(std::string_view text) {
  float v = 0.0f;
  return units::read_real_field(text, 0, v) == 0 ? v : 0.0f;
}

// The field number before '=': one or two digits, blanks aside.
std::int32_t field_number(std::string_view text) {
  std::string digits;
  for (const char c : text)
    if (c != ' ') digits += c;
  if (digits.empty() || digits.size() > 2) return 0;
  for (const char c : digits)
    if (c < '0' || c > '9') return 0;
  return std::stoi(digits);
}

}  // namespace

GenioRecord parse_genio_record(std::string_view record) {
  GenioRecord r;
  const std::string_view text = record.substr(0, std::min(record.size(), RECORD_COLUMNS));
  std::int32_t code = 0;
  if (units::read_integer_field(text.substr(0, std::min<std::size_t>(3, text.size())), code) == 0) r.code = code;
  const std::size_t start = text.size() > 3 && text[3] == ',' ? 4 : 3;
  if (start >= text.size()) return r;
  std::string_view rest = text.substr(start);
  for (;;) {
    const std::size_t comma = rest.find(',');
    const std::string_view field = rest.substr(0, comma);
    ++r.counter;
    const std::size_t equals = field.find('=');
    if (equals != std::string_view::npos) {
      const std::int32_t k = field_number(field.substr(0, equals));
      if (k >= 1 && k <= GENIO_FIELDS) {
        r.fields[static_cast<std::size_t>(k - 1)] = field_value(field.substr(equals + 1));
        r.counter = std::max(r.counter, k);
      }
    } else if (r.counter <= GENIO_FIELDS) {
      r.fields[static_cast<std::size_t>(r.counter - 1)] = field_value(field);
    }
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  return r;
}

namespace {

using Point2 = std::array<float, 2>;
using Point3 = std::array<float, 3>;

// Field k of a record.
float field(const GenioRecord& r, std::int32_t k) { return r.fields[static_cast<std::size_t>(k - 1)]; }

// A real rounded to the nearest integer, held far inside the integers.
std::int32_t rounded(float v) { return static_cast<std::int32_t>(std::lround(std::clamp(v, -1.0e6f, 1.0e6f))); }

class GenioReading {
 public:
  GenioReading(const units::RecordSource& next, const ImportedEntitySink& make, const ImportedEntity& like)
      : next_(next), make_(make), like_(like) {
    (void)format_.parse("(6F10.3)");
  }

  void run() {
    std::string record;
    while (next_(record) == 0) {
      const GenioRecord r = parse_genio_record(record);
      switch (r.code) {
        case 999: return;
        case 1: take_format(record); break;
        case 3: take_order(r); break;
        case 80:
          if (!read_string(r)) return;
          break;
        default: break;
      }
    }
  }

 private:
  // The text from the first "(" to the last ")"; without them the format stays.
  void take_format(std::string_view record) {
    const std::string_view text = record.substr(0, std::min(record.size(), RECORD_COLUMNS));
    const std::size_t open = text.find('('), close = text.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return;
    units::TextFormat f;
    // A text that is no format fails the next data line, as a read error does.
    format_ = f.parse(text.substr(open, close - open + 1)) == 0 ? f : units::TextFormat();
  }

  void take_order(const GenioRecord& r) {
    ordered_ = true;
    per_line_ = rounded(field(r, 4));
    position_ = {1, 2, 3};
    for (std::int32_t i = 1; i <= 16; ++i) {
      const float v = field(r, 4 + i);
      if (v == 1.0f) position_[0] = i;
      if (v == 2.0f) position_[1] = i;
      if (v == 3.0f) position_[2] = i;
    }
  }

  // The string of an 080 record; false when the file ended or failed inside it.
  bool read_string(const GenioRecord& header) {
    const std::int32_t d = rounded(field(header, 7)) % 100;
    const bool plane = d < 3;
    const std::int32_t per_line = ordered_ ? per_line_ : d < 3 ? 3 : d == 3 ? 2 : 1;
    const std::int32_t last_position =
        plane ? std::max(position_[0], position_[1]) : *std::max_element(position_.begin(), position_.end());
    if (d < 1 || per_line < 1 || per_line * d > GENIO_FIELDS || (per_line - 1) * d + last_position > GENIO_FIELDS)
      return true;
    z_ = field(header, 4);
    const float xo = field(header, 5), yo = field(header, 6), null_x = field(header, 8), null_y = field(header, 9);
    plane_.clear();
    space_.clear();
    members_.clear();
    member_points_ = 0;
    for (;;) {
      std::array<float, GENIO_FIELDS> v{};
      if (units::read_formatted(next_, format_, std::span<float>(v.data(), static_cast<std::size_t>(per_line * d))) !=
          0) {
        // Cut short by the end of the file: what was read is kept.
        end_string(plane);
        return false;
      }
      for (std::int32_t p = 0; p < per_line; ++p) {
        const std::size_t base = static_cast<std::size_t>(p * d);
        const float x = v[base + static_cast<std::size_t>(position_[0] - 1)];
        const float y = v[base + static_cast<std::size_t>(position_[1] - 1)];
        if (x == null_x && y == null_y) {
          end_string(plane);
          return true;
        }
        const float px = std::fabs(x) + xo, py = std::fabs(y) + yo;
        // A value and an origin near the largest reals can sum past them:
        // such a point is not a place in the drawing.
        if (!std::isfinite(px) || !std::isfinite(py)) continue;
        if (plane) {
          plane_.push_back({px, py});
          if (plane_.size() == MOST_PLANE_POINTS) {
            store_plane(plane_);
            plane_.erase(plane_.begin(), plane_.end() - 1);
          }
        } else {
          space_.push_back({px, py, v[base + static_cast<std::size_t>(position_[2] - 1)]});
          if (space_.size() == MOST_SPACE_POINTS) {
            store_point_record(space_);
            space_.erase(space_.begin(), space_.end() - 1);
            if (members_.size() == MOST_MEMBERS) list_members();
          }
        }
      }
    }
  }

  void end_string(bool plane) {
    if (plane) {
      store_plane(plane_);
    } else {
      finish_space();
    }
  }

  ImportedEntity entity(std::int32_t type, std::int32_t subtype) const {
    ImportedEntity e = like_;
    e.type = type;
    e.subtype = subtype;
    return e;
  }

  void store_line(const Point3& a, const Point3& b) {
    ImportedEntity e = entity(2, 1);
    e.reals = {0.0f, 1.0f, a[0], a[1], a[2], b[0], b[1], b[2]};
    make_(e);
  }

  // store_genio_2d_string: fewer than 2 points make nothing, 2 a line at the depth, more a 2-D string.
  void store_plane(const std::vector<Point2>& points) {
    if (points.size() < 2) return;
    if (points.size() == 2) {
      store_line({points[0][0], points[0][1], z_}, {points[1][0], points[1][1], z_});
      return;
    }
    ImportedEntity e = entity(8, 2);
    const auto n = static_cast<std::int32_t>(points.size());
    e.ints = {n};
    e.reals = {1.0f, static_cast<float>(n), z_};
    Point2 low = points[0], high = points[0];
    for (const Point2& p : points) {
      e.reals.push_back(p[0]);
      e.reals.push_back(p[1]);
      low = {std::min(low[0], p[0]), std::min(low[1], p[1])};
      high = {std::max(high[0], p[0]), std::max(high[1], p[1])};
    }
    e.reals.insert(e.reals.end(), {low[0], low[1], high[0], high[1]});
    make_(e);
  }

  // store_genio_point_record: the points as a point record, listed.
  void store_point_record(const std::vector<Point3>& points) {
    ImportedEntity e = entity(14, 0);
    e.ints = {2, static_cast<std::int32_t>(points.size()), 0};
    for (const Point3& p : points) e.reals.insert(e.reals.end(), p.begin(), p.end());
    const std::int32_t id = make_(e);
    if (id == 0) return;
    members_.push_back(id);
    member_points_ += static_cast<std::int32_t>(points.size());
  }

  // The 3-D string of the point records listed so far.
  void list_members() {
    ImportedEntity e = entity(10, 5);
    e.ints = {static_cast<std::int32_t>(members_.size())};
    e.ints.insert(e.ints.end(), members_.begin(), members_.end());
    e.reals = {0.0f, static_cast<float>(member_points_)};
    make_(e);
    members_.clear();
    member_points_ = 0;
  }

  // finish_genio_3d_string.
  void finish_space() {
    if (members_.empty() && space_.size() < 2) return;
    if (members_.empty() && space_.size() == 2) {
      store_line(space_[0], space_[1]);
      return;
    }
    if (space_.size() >= 2) store_point_record(space_);
    if (!members_.empty()) list_members();
  }

  const units::RecordSource& next_;
  const ImportedEntitySink& make_;
  const ImportedEntity& like_;
  units::TextFormat format_;
  bool ordered_ = false;  // an ORDR record was read: its points per line hold
  std::int32_t per_line_ = 0;
  std::array<std::int32_t, 3> position_{1, 2, 3};  // of x, y, z within a point's values
  float z_ = 0.0f;
  std::vector<Point2> plane_;
  std::vector<Point3> space_;
  std::vector<std::int32_t> members_;
  std::int32_t member_points_ = 0;
};

}  // namespace

void read_genio_records(const units::RecordSource& next, const ImportedEntitySink& make, const ImportedEntity& like) {
  GenioReading(next, make, like).run();
}

void read_genio_file(std::int32_t lines) {
  show_moss_progress("Reading GENIO File");
  const std::int32_t level = ADCOM.current_level;
  WalkProgress progress;
  std::int32_t count = 0;
  const units::RecordSource next = [&](std::string& record) {
    const int status = units::read_text(MOSS_UNIT, record);
    if (status == 0 && lines > 0) show_percent_complete(progress.advance(static_cast<float>(++count) / lines));
    return status;
  };
  ImportedEntity like;
  like.pen = ADCOM.current_pen;
  like.weight = SYSMOD.weight;
  like.line_font = CMDSTA.line_font;
  like.level = 0;
  like.area_fill = SYSMOD.area_fill;
  read_genio_records(next, store_imported_entity, like);
  (void)units::close_unit(MOSS_UNIT);
  ADCOM.current_level = level;
  ig08(CLEAR_MESSAGE_LINE);
}
