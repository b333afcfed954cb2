// The runs of a line/arc string and its marked and measured points.
#include "engine/select/line_arc_string.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns the packed words of a line/arc string into points in the string's own plane.
// line_arc_string_runs decodes the counts into runs, and both point functions walk that list, one
// for marks and one for picking. The small helpers index the real words unchecked, so they rely on
// the fit test made while the runs are built.
constexpr std::int32_t ARC_WORDS = 5;
enum ArcWord : std::int32_t { ARC_START_ANGLE, ARC_END_ANGLE, ARC_CENTRE_X, ARC_CENTRE_Y, ARC_RADIUS_WORD };

PlanePoint point_at(const std::vector<float>& reals, std::int32_t at) {
  return {reals[static_cast<std::size_t>(at)], reals[static_cast<std::size_t>(at) + 1]};
}

PlanePoint midpoint(const PlanePoint& a, const PlanePoint& b) { return {(a[0] + b[0]) / 2.0f, (a[1] + b[1]) / 2.0f}; }

// The point of arc `arc` of the run at `degrees` on its circle.
PlanePoint arc_point(const std::vector<float>& reals, std::int32_t arc, float degrees, float deg_to_rad) {
  const auto w = static_cast<std::size_t>(arc);
  const float a = degrees * deg_to_rad;
  const float r = reals[w + ARC_RADIUS_WORD];
  return {reals[w + ARC_CENTRE_X] + r * std::cos(a), reals[w + ARC_CENTRE_Y] + r * std::sin(a)};
}

float angle_word(const std::vector<float>& reals, std::int32_t arc, ArcWord word) {
  return reals[static_cast<std::size_t>(arc + word)];
}

// A plain mean lies on the arc when the end angle continues past 360: 350 and 370 give 360.
float mid_angle(const std::vector<float>& reals, std::int32_t arc) {
  return (angle_word(reals, arc, ARC_START_ANGLE) + angle_word(reals, arc, ARC_END_ANGLE)) / 2.0f;
}

}  // namespace

std::vector<StringRun> line_arc_string_runs(const std::vector<std::int32_t>& ints, std::int32_t real_count) {
  std::vector<StringRun> runs;
  if (ints.empty()) return runs;
  // The count is capped by the count words present; a zero or negative count gives no runs.
  const std::int64_t run_count = std::min<std::int64_t>(ints[0], static_cast<std::int64_t>(ints.size()) - 1);
  std::int64_t at = 1;
  for (std::int64_t r = 1; r <= run_count; ++r) {
    const std::int64_t c = ints[static_cast<std::size_t>(r)];
    // The arithmetic is 64-bit so that neither negating nor scaling an extreme count overflows. A
    // count of 0 is a line run of one point, two words long.
    const std::int64_t words = c >= 0 ? 2 * (c + 1) : ARC_WORDS * -c;
    // With counts 2 and -1 the runs take words 1-6 and 7-11, so 12 reals hold both and 11 only the
    // first. Later runs cannot be placed once one fails, hence the break.
    if (at + words > real_count) break;
    runs.push_back({c < 0, static_cast<std::int32_t>(at), static_cast<std::int32_t>(c < 0 ? -c : c)});
    at += words;
  }
  return runs;
}

std::vector<PlanePoint> line_arc_string_midpoints(const std::vector<std::int32_t>& ints,
                                                  const std::vector<float>& reals, float deg_to_rad) {
  std::vector<PlanePoint> out;
  for (const StringRun& run : line_arc_string_runs(ints, static_cast<std::int32_t>(reals.size()))) {
    for (std::int32_t k = 0; k < run.count; ++k) {
      if (run.arcs) {
        const std::int32_t arc = run.first + ARC_WORDS * k;
        out.push_back(arc_point(reals, arc, mid_angle(reals, arc), deg_to_rad));
      } else {
        const std::int32_t at = run.first + 2 * k;
        // The last segment reads point n, which exists because a run of n segments stores n + 1
        // points.
        out.push_back(midpoint(point_at(reals, at), point_at(reals, at + 2)));
      }
    }
  }
  return out;
}

std::vector<PlanePoint> line_arc_string_pick_points(const std::vector<std::int32_t>& ints,
                                                    const std::vector<float>& reals, float deg_to_rad) {
  std::vector<PlanePoint> out;
  for (const StringRun& run : line_arc_string_runs(ints, static_cast<std::int32_t>(reals.size()))) {
    if (run.arcs) {
      if (run.count > 0)
        out.push_back(arc_point(reals, run.first, angle_word(reals, run.first, ARC_START_ANGLE), deg_to_rad));
      for (std::int32_t k = 0; k < run.count; ++k) {
        const std::int32_t arc = run.first + ARC_WORDS * k;
        out.push_back(arc_point(reals, arc, mid_angle(reals, arc), deg_to_rad));
        out.push_back(arc_point(reals, arc, angle_word(reals, arc, ARC_END_ANGLE), deg_to_rad));
      }
    } else {
      // Added outside the loop, so a run without segments still gives one point; n segments give
      // 2n + 1.
      out.push_back(point_at(reals, run.first));
      for (std::int32_t k = 0; k < run.count; ++k) {
        const std::int32_t at = run.first + 2 * k;
        out.push_back(midpoint(point_at(reals, at), point_at(reals, at + 2)));
        out.push_back(point_at(reals, at + 2));
      }
    }
  }
  return out;
}
