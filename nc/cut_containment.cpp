// Surface cut containment: the segment rules, the ordering and the decision,
// the containment store as the links read it, and the three links.
//
//   rules      lengthen_segment_end, segment_chain_crossings, ordering, decision
//   store      the directory and the chains as the links read them
//   links      search_cut_crossings (165), decide_cut_containment (148),
//              apply_cut_containment (166)
#include "nc/cut_containment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/exec/link_dispatch.h"
#include "engine/geom/segment_intersections.h"
#include "engine/geom/surface_projection.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/nc_forms.h"
#include "nc/nc_links.h"
#include "nc/nc_work_areas.h"
#include "nc/surface_path.h"

// ---- rules ---------------------------------------------------------------------------------

void lengthen_segment_end(float segment[4], std::int32_t which, float length) {
  float* end = segment + 2 * which;
  const float* other = segment + 2 * (1 - which);
  float dx = std::fabs(end[0] - other[0]);
  if (dx < 1e-6f) dx = 1e-6f;
  const float theta = std::atan2(std::fabs(end[1] - other[1]), dx);
  end[0] += end[0] >= other[0] ? length * std::cos(theta) : -length * std::cos(theta);
  end[1] += end[1] >= other[1] ? length * std::sin(theta) : -length * std::sin(theta);
}

std::vector<SegmentCrossing> segment_chain_crossings(const float segment[4], std::span<const float> chain, float ends) {
  std::vector<SegmentCrossing> out;
  const std::size_t points = chain.size() / 2;
  for (std::size_t j = 0; j + 1 < points; ++j) {
    float c[4] = {chain[2 * j], chain[2 * j + 1], chain[2 * j + 2], chain[2 * j + 3]};
    if (ends > 0 && j == 0) lengthen_segment_end(c, 0, ends);
    if (ends > 0 && j + 2 == points) lengthen_segment_end(c, 1, ends);
    const float segs[8] = {segment[0], segment[1], segment[2], segment[3], c[0], c[1], c[2], c[3]};
    float p[2];
    std::int32_t code = 0;
    float t1 = 0, t2 = 0;
    gm02l(segs, p, code, t1, t2);
    if (code == 0 || t1 < 0 || t1 > 1 || t2 < 0 || t2 > 1) continue;
    out.push_back({static_cast<std::int32_t>(j + 1), t1, p[0], p[1], t2});
  }
  return out;
}

bool order_cut_crossings(std::vector<CutCrossing>& crossings) {
  for (std::size_t run = 0; run < crossings.size();) {
    std::size_t end = run;
    while (end < crossings.size() && crossings[end].key == crossings[run].key) ++end;
    if (end - run > static_cast<std::size_t>(MOST_SEGMENT_CROSSINGS)) return false;
    std::stable_sort(crossings.begin() + static_cast<std::ptrdiff_t>(run),
                     crossings.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const CutCrossing& a, const CutCrossing& b) { return a.t < b.t; });
    run = end;
  }
  for (std::size_t k = 0; k < crossings.size(); ++k) crossings[k].sequence = static_cast<std::int32_t>(k + 1);
  return true;
}

namespace {

std::int32_t kind_of(std::span<const std::int32_t> kinds, std::int32_t chain) {
  return chain >= 1 && chain <= static_cast<std::int32_t>(kinds.size()) ? kinds[static_cast<std::size_t>(chain - 1)]
                                                                        : -1;
}

}  // namespace

std::optional<std::int32_t> decide_crossings(std::vector<CutCrossing>& crossings, std::span<const std::int32_t> kinds,
                                             const std::function<ChainCrossings(std::int32_t, std::int32_t)>& cross) {
  if (crossings.empty()) return 0;
  std::int32_t start_set = 0;
  // The cut's first or last crossing moved onto chain `o` at crossing `x`.
  auto move_onto = [](CutCrossing& c, std::int32_t o, const ChainCrossings& x, float t) {
    c.chain = o;
    c.segment = x.segment;
    c.t = t;
    c.x = x.x;
    c.y = x.y;
  };
  auto set_start = [&](std::int32_t o, const ChainCrossings& x1) {
    move_onto(crossings.front(), o, x1, 0.0f);
    start_set = 1;
  };
  auto set_end = [&](std::int32_t o, const ChainCrossings& x2) {
    move_onto(crossings.back(), o, x2, 1.0f);
    return start_set + 2;
  };
  std::size_t r = 0;
  while (r < crossings.size()) {
    const std::int32_t o = crossings[r].chain;
    if (kind_of(kinds, o) != CHAIN_DRIVE) {
      ++r;
      continue;
    }
    std::size_t last_of_o = r, i = 0;
    for (std::size_t k = r; k < crossings.size(); ++k)
      if (crossings[k].chain == o) {
        ++i;
        last_of_o = k;
      }
    const ChainCrossings x1 = cross(o, crossings.front().chain);
    const ChainCrossings x2 = cross(o, crossings.back().chain);
    if (x1.count != 1) {
      if (x2.count != 1) {
        ++r;
      } else if (x2.side != 1) {
        return std::nullopt;
      } else if (i == 1) {
        return set_end(o, x2);
      } else {
        r = last_of_o + 1;
      }
    } else if (x1.side == 1) {
      if (i > 1) {
        r = last_of_o + 1;
      } else if (x2.count == 1) {
        return set_end(o, x2);
      } else {
        set_start(o, x1);
        ++r;
      }
    } else {
      set_start(o, x1);
      if (i == 1) {
        ++r;
      } else if (x2.count == 1) {
        return set_end(o, x2);
      } else {
        return std::nullopt;
      }
    }
  }
  return start_set;
}

std::int32_t cut_flags_after(std::int32_t previous_flags, bool first_cut, std::int32_t outcome) {
  std::int32_t flags = !first_cut && (previous_flags & 1) != 0 ? 0x100 : 0;
  if (outcome == 1 || outcome == 3) flags |= 0x100;
  if (outcome == 2 || outcome == 3) flags |= 1;
  return flags;
}

bool containment_applies(std::span<const CutCrossing> crossings, std::span<const std::int32_t> kinds) {
  if (crossings.empty()) return true;
  return crossings.size() <= 2 && kind_of(kinds, crossings.front().chain) == CHAIN_EDGE;
}

// ---- store ---------------------------------------------------------------------------------

namespace {

constexpr std::int32_t CUT_FLAG_DROP_FIRST = 0x100;

// The containment store as the links read it: each chain's kind and x, y
// points, the counts held to the directory and to the point area.
struct Store {
  std::vector<std::int32_t> kinds;
  std::vector<std::vector<float>> chains;
};

Store read_store() {
  Store s;
  const ContainmentDirectory d = read_containment_directory();
  for (std::size_t k = 0; k < d.chains.size(); ++k) {
    s.kinds.push_back(d.chains[k][1]);
    s.chains.push_back(read_containment_chain(static_cast<std::int32_t>(k) + 1));
  }
  return s;
}

// The crossing table of the cut, alive from link 165 to link 166.
struct Table {
  std::vector<CutCrossing> crossings;
  std::int32_t drive = 0, check = 0;
};
Table table;

// An error of the containment: its message, then the path generator goes on
// with the cut as generated.
[[noreturn]] void containment_error(std::string_view lines) {
  show_nc_notice(lines);
  transfer_to_link(CMDSTA.link);
}

// The model point (x, y, z) in current-view coordinates.
std::array<float, 2> view_xy(const float m[12], const float* p) {
  float v[3];
  gm15(p, m, v);
  return {v[0], v[1]};
}

bool first_cut() { return NCSTATE.cut_counter <= 1; }

// The drive state: the byte above the drive start side's choice.
std::int32_t drive_state() { return (NCSTATE.drive_start_side >> 8) & 0xFF; }

// cross_chain_with_chain: the crossings of stored chain a with chain b; for
// an edge chain b their surface parameters decide the side.
ChainCrossings cross_chain_with_chain(const Store& s, std::int32_t a, std::int32_t b) {
  ChainCrossings out;
  if (a < 1 || b < 1 || a > static_cast<std::int32_t>(s.chains.size()) ||
      b > static_cast<std::int32_t>(s.chains.size()))
    return out;
  const std::vector<float>& ca = s.chains[static_cast<std::size_t>(a - 1)];
  const std::vector<float>& cb = s.chains[static_cast<std::size_t>(b - 1)];
  const bool edge = s.kinds[static_cast<std::size_t>(b - 1)] == CHAIN_EDGE;
  struct Found {
    std::int32_t segment;
    float x, y, across;
  };
  std::vector<Found> found;
  const std::size_t points = ca.size() / 2;
  float m[12];
  view_transform(VIEWST.current_view, m);
  for (std::size_t j = 0; j + 1 < points; ++j) {
    float seg[4] = {ca[2 * j], ca[2 * j + 1], ca[2 * j + 2], ca[2 * j + 3]};
    if (edge && j == 0) lengthen_segment_end(seg, 0, 1000 * NCSTATE.offset_tol);
    if (edge && j + 2 == points) lengthen_segment_end(seg, 1, 1000 * NCSTATE.offset_tol);
    for (const SegmentCrossing& c : segment_chain_crossings(seg, cb, 0)) {
      float across = 0;
      if (edge) {
        const float at[3] = {c.x, c.y, 0}, down[3] = {0, 0, -1};
        float point[7] = {};
        gm16(at, m, point);
        current_view_direction_to_model(down, point + 3);
        const std::int32_t request[4] = {NCSTATE.surface_id, 2, 1, 0};
        float result[PROJECT_RESULT_WORDS] = {};
        std::int32_t status = 0;
        project_point_to_surface(request, point, result, status);
        across = result[NCSTATE.across_index == 1 ? 0 : 1];
      }
      found.push_back({static_cast<std::int32_t>(j + 1), c.x, c.y, across});
    }
  }
  out.count = static_cast<std::int32_t>(found.size());
  if (found.empty()) return out;
  if (edge) {
    const std::int32_t g = found[0].across <= NCSTATE.step_start ? -1 : 1;
    if (found.size() >= 2 &&
        ((g == 1 && found[0].across > found[1].across) || (g == -1 && found[0].across < found[1].across)))
      std::swap(found[0], found[1]);
    bool reached = g == 1 ? found[0].across <= NCSTATE.step_value : found[0].across >= NCSTATE.step_value;
    if ((NCSTATE.drive_start_side & 0xFF) != 1) reached = !reached;
    out.side = reached ? -1 : 1;
  }
  out.segment = found[0].segment;
  out.x = found[0].x;
  out.y = found[0].y;
  return out;
}

}  // namespace

std::span<const CutCrossing> current_cut_crossings() { return table.crossings; }

// ---- links ---------------------------------------------------------------------------------

void search_cut_crossings() {
  if (first_cut()) {
    NCSTATE.check_start_side &= 0xFF;
    NCSTATE.cut_flags = 0;
  }
  table = Table{};
  const Store s = read_store();
  const std::vector<float> points = read_cut_points();
  const std::size_t n = points.size() / 6;
  if (n < 2) return;
  float m[12];
  view_transform(VIEWST.current_view, m);
  // In "Lace" the segment from the link point to the cut's own first point
  // is not the cut's.
  const std::size_t first = NCSTATE.pass_mode == 1 && !first_cut() && n >= 3 ? 1 : 0;
  const bool near_ends = first_cut() || NCSTATE.cut_counter >= NCSTATE.cut_count - 5;
  for (std::size_t i = first; i + 1 < n; ++i) {
    const std::array<float, 2> p = view_xy(m, &points[6 * i]), q = view_xy(m, &points[6 * (i + 1)]);
    const float plain[4] = {p[0], p[1], q[0], q[1]};
    float lengthened[4] = {p[0], p[1], q[0], q[1]};
    if (i == first) lengthen_segment_end(lengthened, 0, 2 * NCSTATE.offset_tol);
    if (i + 2 == n) lengthen_segment_end(lengthened, 1, 2 * NCSTATE.offset_tol);
    const auto page = static_cast<std::int32_t>(i / CUT_PAGE_POINTS) + 1;
    const auto word = static_cast<std::int32_t>(i % CUT_PAGE_POINTS) * 6 + 1;
    for (std::size_t k = 0; k < s.chains.size(); ++k) {
      const std::int32_t kind = s.kinds[k];
      if (kind > CHAIN_CHECK) continue;
      const float ends = near_ends ? 100 * NCSTATE.offset_tol : 0;
      for (const SegmentCrossing& c :
           segment_chain_crossings(kind == CHAIN_EDGE ? lengthened : plain, s.chains[k], ends)) {
        // The table has room for twenty crossings a cut.
        if (table.crossings.size() >= static_cast<std::size_t>(MOST_CUT_CROSSINGS)) {
          table = Table{};
          containment_error("Cut Crosses Containment/More Than 20 Times");
        }
        table.crossings.push_back(
            {static_cast<std::int32_t>(k + 1), c.segment, 0, CUT_PAGE_WORDS * page + word, c.t, c.x, c.y});
      }
    }
  }
}

void decide_cut_containment() {
  const Store s = read_store();
  if (!order_cut_crossings(table.crossings)) {
    table = Table{};
    containment_error("DUE TO SIZE LIMITATIONS FILLET/SURFACE NOT IMPLEMENTED");
  }
  table.drive = 0;
  table.check = 0;
  for (const CutCrossing& c : table.crossings) {
    const std::int32_t kind = kind_of(s.kinds, c.chain);
    if (kind == CHAIN_DRIVE) ++table.drive;
    if (kind == CHAIN_CHECK) ++table.check;
  }
  const std::int32_t previous = NCSTATE.cut_flags;
  std::int32_t outcome = 0;
  if (table.drive == 0) {
    NCSTATE.drive_start_side = drive_state() * 257;
  } else {
    const std::optional<std::int32_t> decided = decide_crossings(
        table.crossings, s.kinds, [&s](std::int32_t a, std::int32_t b) { return cross_chain_with_chain(s, a, b); });
    if (!decided) {
      table = Table{};
      containment_error("DRIVE CURVE SHOULD BE CHECK CURVE.");
    }
    outcome = *decided;
  }
  NCSTATE.cut_flags = cut_flags_after(previous, first_cut(), outcome);
  NCSTATE.crossing_summary = (table.drive & 0xFF) | (outcome << 8);
  NCSTATE.check_start_side &= 0xFF;
  NCSTATE.pass_pending = 1;
}

void apply_cut_containment() {
  const Store s = read_store();
  const bool applies = containment_applies(table.crossings, s.kinds);
  const std::int32_t drive = table.drive;
  table = Table{};
  // A cut already dropped loses nothing further.
  if (!applies || NCSTATE.path_position <= CUT_PAGE_WORDS) return;
  if (drive == 0 && drive_state() == 2) {
    NCSTATE.path_position = CUT_PAGE_WORDS;
    return;
  }
  if ((NCSTATE.cut_flags & CUT_FLAG_DROP_FIRST) == 0) return;
  std::vector<float> points = read_cut_points();
  if (points.size() < 6) return;
  points.erase(points.begin(), points.begin() + 6);
  std::int32_t pages = 0;
  for (std::size_t at = 0; at < points.size() || pages == 0; at += 6 * CUT_PAGE_POINTS) {
    std::vector<float> page(CUT_PAGE_WORDS, 0.0f);
    const std::size_t end = std::min(points.size(), at + 6 * CUT_PAGE_POINTS);
    std::copy(points.begin() + static_cast<std::ptrdiff_t>(std::min(at, points.size())),
              points.begin() + static_cast<std::ptrdiff_t>(end), page.begin());
    if (!write_nc_area(NC_PAGE_AREA, page, CUT_PAGE_BLOCKS * pages)) return;
    ++pages;
    if (end >= points.size()) break;
  }
  NCSTATE.path_position -= 6;
}
