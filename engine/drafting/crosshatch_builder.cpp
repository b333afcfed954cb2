// Crosshatch builder: the sweep of hatch lines across closed boundaries, the
// fill records, and the storing of a crosshatch (link 96).
//
// Sections: crossings of one line; the sweep; fills; the stream and the store;
// link 96.
#include "engine/drafting/crosshatch_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/segment_intersections.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "engine/store/word_streams.h"

namespace {

// The link of the silent import road: no prompts, no progress.
constexpr std::int32_t LINK_SILENT_HATCH = 197;

bool crosses(std::int32_t code) { return code == 3 || code == 4; }

}  // namespace

// ---- Crossings of one line -------------------------------------------------------------

std::vector<HatchCrossing> hatch_line_crossings(const float line[4], const std::vector<HatchPolygon>& boundaries,
                                                float eps) {
  std::vector<HatchCrossing> points;
  auto cut = [&](const float* a, const float* b, float p[2], float& t) {
    const float segs[8] = {line[0], line[1], line[2], line[3], a[0], a[1], b[0], b[1]};
    std::int32_t code = 0;
    float t2 = 0;
    intersect_segments_2d(segs, p, code, t, t2);
    return crosses(code);
  };
  for (const HatchPolygon& poly : boundaries) {
    const std::size_t n = poly.size() / 2;
    if (n < 2) continue;
    for (std::size_t j = 1; j < n; ++j) {
      const float* q = &poly[2 * (j - 1)];
      const float* p = &poly[2 * j];
      float x[2] = {0, 0}, t = 0;
      if (!cut(q, p, x, t)) continue;
      if (!points.empty() && std::fabs(x[0] - points.back().x) + std::fabs(x[1] - points.back().y) <= eps) {
        // The vertex Q met a second time: the chord from Q's neighbours says
        // whether the boundary crosses the line there or only touches it.
        const std::size_t before = j >= 2 ? j - 2 : (n >= 3 ? n - 2 : 0);
        float y[2] = {0, 0}, u = 0;
        if (cut(&poly[2 * before], p, y, u)) {
          if (points.size() % 2 == 0) {
            if (points.size() == HATCH_MAX_CROSSINGS) return points;
            points.push_back({x[0], x[1], t});
          }
        } else {
          points.pop_back();
        }
        continue;
      }
      if (points.size() == HATCH_MAX_CROSSINGS) {
        // A 51st crossing ends the scan; an odd count loses its last point.
        if (points.size() % 2 == 1) points.pop_back();
        return points;
      }
      points.push_back({x[0], x[1], t});
    }
  }
  if (points.size() % 2 == 1) points.pop_back();
  return points;
}

// ---- The sweep -------------------------------------------------------------------------

namespace {

// Collects the points of the records being made; a record is cut when the
// buffer nears a thousand reals, always after a whole segment.
class RecordCutter {
 public:
  explicit RecordCutter(std::vector<std::vector<float>>& records) : records_(records) {}

  // False once the crosshatch's list of records is full.
  bool add(const std::vector<HatchCrossing>& line) {
    for (const HatchCrossing& c : line) {
      buffer_.push_back(c.x);
      buffer_.push_back(c.y);
    }
    if (2 + buffer_.size() < 1000) return true;
    return emit();
  }

  bool finish() { return buffer_.empty() || emit(); }

  bool full() const { return records_.size() >= static_cast<std::size_t>(HATCH_MAX_RECORDS); }

 private:
  bool emit() {
    const std::size_t n = std::min<std::size_t>(buffer_.size(), 2 * HATCH_RECORD_POINTS);
    records_.emplace_back(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n));
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n));
    return !full();
  }

  std::vector<std::vector<float>>& records_;
  std::vector<float> buffer_;
};

enum class PassEnd { DONE, FULL, INTERRUPTED };

PassEnd sweep_one_pass(const std::vector<HatchPolygon>& boundaries, const HatchSweepInput& in, float angle,
                       const HatchPoll& poll, std::vector<std::vector<float>>& records) {
  const float m = 0.2f * in.units_scale;
  const float eps = 0.0001f * in.units_scale;
  const float x0 = in.box[0], y0 = in.box[1], x1 = in.box[2], y1 = in.box[3];
  const float rad = angle * in.deg_to_rad;
  const float s = gm26f(std::sin(rad));
  const float k = std::fabs(in.spacing / s);
  const float c = std::cos(rad);
  const float length = (y1 - y0 + 2 * m) / s;
  float line[4] = {0, y0 - m, 0, y1 + m};
  if (c <= 0) {
    line[0] = x0 - m;
    line[2] = line[0] + c * length;
  } else {
    line[2] = x0 - m;
    line[0] = line[2] - c * length;
  }
  const double lines = std::trunc((static_cast<double>(x1) - std::min(line[0], line[2]) + m + k / 2) / k + 1);
  const std::int64_t n = lines > 0 ? static_cast<std::int64_t>(std::min(lines, 1e12)) : 0;
  line[0] -= k;
  line[2] -= k;
  RecordCutter cutter(records);
  bool ascending = true;
  for (std::int64_t i = 1; i <= n; ++i) {
    if (poll && poll(i, n)) return PassEnd::INTERRUPTED;
    line[0] += k;
    line[2] += k;
    std::vector<HatchCrossing> points = hatch_line_crossings(line, boundaries, eps);
    if (points.size() >= 2) {
      if (ascending) {
        std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.t < b.t; });
      } else {
        std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.t > b.t; });
      }
      if (!cutter.add(points)) return PassEnd::FULL;
    }
    ascending = !ascending;
  }
  return cutter.finish() ? PassEnd::DONE : PassEnd::FULL;
}

}  // namespace

HatchSweepResult sweep_hatch_lines(const std::vector<HatchPolygon>& boundaries, const HatchSweepInput& in,
                                   const HatchPoll& poll) {
  HatchSweepResult result;
  // A spacing of 0 would sweep lines that never move on.
  if (!(std::fabs(in.spacing) > 0) || !std::isfinite(in.spacing)) {
    result.refused = true;
    return result;
  }
  float angle = in.angle;
  PassEnd end = sweep_one_pass(boundaries, in, angle, poll, result.records);
  if (end == PassEnd::DONE && (in.material == MATERIAL_LEAD || in.material == MATERIAL_ALUMINUM)) {
    angle += 90;
    if (angle > 180) angle -= 180;
    end = sweep_one_pass(boundaries, in, angle, poll, result.records);
  }
  if (end == PassEnd::INTERRUPTED) {
    result.records.clear();
    result.interrupted = true;
  }
  result.cut = end == PassEnd::FULL;
  return result;
}

// ---- Fills ------------------------------------------------------------------------------

std::vector<std::vector<float>> fill_boundary_records(const std::vector<HatchPolygon>& boundaries) {
  std::vector<std::vector<float>> records;
  for (const HatchPolygon& poly : boundaries) {
    if (records.size() >= static_cast<std::size_t>(HATCH_MAX_RECORDS)) break;
    const std::ptrdiff_t k =
        std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(poly.size()) - 2, 0, HATCH_FILL_REALS);
    records.emplace_back(poly.begin(), poly.begin() + (k / 2) * 2);
  }
  return records;
}

std::int32_t hatch_progress_percent(float f) { return static_cast<std::int32_t>(std::trunc(100 * f + 0.2f)); }

// ---- The stream and the store -------------------------------------------------------------

std::vector<HatchPolygon> read_hatch_boundaries() {
  std::vector<HatchPolygon> boundaries;
  std::vector<std::int32_t> buffer(static_cast<std::size_t>(std::max(CMDSTA.block_words, 128)) + 2);
  buffer[0] = CMDSTA.block_words > 0 ? CMDSTA.block_words : 128;
  std::int32_t block = CMDSTA.hatch_stream_block;
  if (read_block_stream(0, block, buffer.data(), nullptr) != 0) return boundaries;
  // The boundary area never holds more than this many words.
  const std::int32_t most = std::max(CMDSTA.hatch_bound_capacity, 1 << 16);
  std::int32_t left = most;
  for (std::int32_t s = 0; s < CONWRK.hatch_string_count && s < HATCH_MAX_RECORDS * 4; ++s) {
    std::int32_t one = 1, m = 0;
    if (read_block_stream(1, one, buffer.data(), &m) != 0) break;
    if (m < 0 || m > left - 1) break;
    left -= m + 1;
    HatchPolygon poly(static_cast<std::size_t>(m));
    if (m > 0 && read_block_stream(1, m, buffer.data(), poly.data()) != 0) break;
    if (poly.size() % 2 == 1) poly.pop_back();
    boundaries.push_back(std::move(poly));
  }
  return boundaries;
}

std::int32_t store_crosshatch(const std::vector<std::vector<float>>& records, std::int32_t material, float depth,
                              float angle, float spacing) {
  if (records.empty()) return 0;
  const std::int32_t view = VIEWST.current_view;
  const std::int32_t colour = SYSMOD.colour;
  VIEWST.current_view = VIEWST.work_view;
  const bool swept = material < MATERIAL_SOLID;
  if (swept && ATTMOD.colour_xref_on != 0) SYSMOD.colour = ATTMOD.default_colours[3];
  std::vector<std::int32_t> ids{0};
  std::vector<float> reals;
  for (const std::vector<float>& points : records) {
    if (ids.size() > static_cast<std::size_t>(HATCH_MAX_RECORDS)) break;
    const std::int32_t k = static_cast<std::int32_t>(points.size() / 2);
    const std::int32_t ints[3] = {1, k, -1};
    reals.assign(1, depth);
    reals.insert(reals.end(), points.begin(), points.begin() + 2 * k);
    std::int32_t id = 0, status = 0;
    eu11(TYPE_POINT_RECORD, 0, 3, ints, static_cast<std::int32_t>(reals.size()), reals.data(), id, status);
    ids.push_back(id);
  }
  SYSMOD.colour = colour;
  ids[0] = static_cast<std::int32_t>(ids.size() - 1);
  const float hatch_reals[7] = {depth, swept ? angle : 0, swept ? spacing : 0, 1e6f, 1e6f, -1e6f, -1e6f};
  std::int32_t id = 0, status = 0;
  eu11(TYPE_CROSSHATCH, material, static_cast<std::int32_t>(ids.size()), ids.data(), 7, hatch_reals, id, status);
  VIEWST.current_view = view;
  ENTHDR.adcom_last_entity = id;
  return id;
}

// ---- Link 96 ----------------------------------------------------------------------------------

namespace {

[[noreturn]] void restart_sectioning() {
  CMDSTA.step = 1;
  transfer_to_link(CMDSTA.repeat_mode == 1 ? ADCOM.repeat_link : LINK_PROJECTION);
}

}  // namespace

std::int32_t make_crosshatch_from_area(bool silent) {
  const std::vector<HatchPolygon> boundaries = read_hatch_boundaries();
  const std::int32_t material = std::clamp(CMDSTA.hatch_material, 0, 9);
  const float depth = CONREAL.real_params[7];
  std::vector<std::vector<float>> records;
  bool cut = false;
  if (material >= MATERIAL_SOLID) {
    records = fill_boundary_records(boundaries);
    cut = boundaries.size() > records.size();
  } else {
    HatchSweepInput in;
    in.material = material;
    in.angle = CONREAL.real_params[0];
    in.spacing = CONREAL.real_params[1];
    std::copy(CONREAL.real_params + 3, CONREAL.real_params + 7, in.box);
    in.units_scale = CMDSTA.units_scale;
    in.deg_to_rad = CMDSTA.deg_to_rad;
    static Prompt36 computing("    Computing Crosshatching");
    if (!silent) ig01(MESSAGE_AREA, computing);
    std::int32_t tenths = 1;  // the next progress figure, in tenths
    auto poll = [&](std::int64_t i, std::int64_t n) {
      if (ICNTL.stop_repaint == 1) {
        ICNTL.stop_repaint = 0;
        return true;
      }
      const float threshold = static_cast<float>(tenths) * 0.1f;
      if (static_cast<double>(i) / static_cast<double>(n) >= threshold) {
        Prompt36 percent("        Percent Complete");
        const std::int32_t p = hatch_progress_percent(threshold);
        ++tenths;
        const std::string figure = std::to_string(p);
        std::copy(figure.begin(), figure.end(), percent.text + 4);
        if (!silent) ig01(QUESTION_AREA, percent);
      }
      return false;
    };
    const HatchSweepResult swept = sweep_hatch_lines(boundaries, in, poll);
    if (swept.interrupted) {
      if (!silent) ig08(CLEAR_MESSAGE_LINE);
      return -1;
    }
    records = swept.records;
    cut = swept.cut;
  }
  const std::int32_t id = store_crosshatch(records, material, depth, CMDSTA.hatch_angle,
                                           material < MATERIAL_SOLID ? CMDSTA.hatch_distance : 0);
  if (!silent) ig08(CLEAR_MESSAGE_LINE);
  if (cut && id != 0 && !silent) {
    // The crosshatch lists at most 510 records: what did not fit is left out.
    const Prompt36 message[] = {Prompt36("The Crosshatch Is Cut At 510/"), Prompt36("Records.  Press Any Key/"),
                                Prompt36("Or Mouse Button To Continue")};
    show_message_wait_key(message);
  }
  return id;
}

void build_crosshatch_entity() {
  if (make_crosshatch_from_area(CMDSTA.link == LINK_SILENT_HATCH) == 0) restart_sectioning();
}
