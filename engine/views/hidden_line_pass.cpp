// The visibility pass of hidden-line removal.
//
// Sections: the point of an edge at a parameter; crossings of an edge's
// picture with a face's sides; the decision on the hidden span; one face
// against one edge; bins of edge records by picture box; the pass.
#include "engine/views/hidden_line_pass.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <vector>

namespace {

struct Point {
  float x, y, z;
};

struct Crossing {
  float t, ze, zf;
};

Point at(const HiddenEdge& e, float t) {
  return {e.x1 + t * (e.x2 - e.x1), e.y1 + t * (e.y2 - e.y1), e.z1 + t * (e.z2 - e.z1)};
}

// A piece of `e` from p to q, keeping its line, pen and colour.
HiddenEdge piece(const HiddenEdge& e, Point p, Point q) {
  HiddenEdge out = e;
  out.x1 = p.x;
  out.y1 = p.y;
  out.z1 = p.z;
  out.x2 = q.x;
  out.y2 = q.y;
  out.z2 = q.z;
  out.zmin = std::min(p.z, q.z);
  return out;
}

bool same_point(const float* v, float x, float y, float z) {
  return std::fabs(v[0] - x) < 0.001f && std::fabs(v[1] - y) < 0.001f && std::fabs(v[2] - z) < 0.001f;
}

// The edge is side k of the face: both ends at the side's two vertices.
bool is_side(const HiddenEdge& e, const float* va, const float* vb) {
  return (same_point(va, e.x1, e.y1, e.z1) && same_point(vb, e.x2, e.y2, e.z2)) ||
         (same_point(vb, e.x1, e.y1, e.z1) && same_point(va, e.x2, e.y2, e.z2));
}

enum class SideResult { NONE, CROSSING, PASS_FACE };

// Where the edge's picture crosses side k (0-2) of the face's picture.
SideResult cross_side(const HiddenEdge& e, const HiddenFace& f, int k, Crossing& out, float& cx, float& cy) {
  const float* va = f.vertex[k];
  const float* vb = f.vertex[(k + 1) % 3];
  const float ak = f.side[k][0], bk = f.side[k][1], ck = f.side[k][2];
  const float det = e.b * ak - e.a * bk;
  if (std::fabs(det) < 0.00001f) {
    if (k == 2) return SideResult::PASS_FACE;
    return is_side(e, va, vb) ? SideResult::PASS_FACE : SideResult::NONE;
  }
  const float x = (e.c * ak - e.a * ck) / det;
  const float y = (e.b * ck - e.c * bk) / det;
  if (!((vb[0] - x) * (va[0] - x) < 0.00001f) && !((vb[1] - y) * (va[1] - y) < 0.00001f)) return SideResult::NONE;
  const float dx = e.x2 - e.x1, dy = e.y2 - e.y1, dz = e.z2 - e.z1;
  float t;
  if (std::fabs(dx) > std::fabs(dy)) {
    t = (x - e.x1) / dx;
  } else if (dy != 0.0f) {
    t = (y - e.y1) / dy;
  } else {
    return SideResult::NONE;  // seen end-on: its picture is a point
  }
  float s, g;
  if (std::fabs(vb[0] - va[0]) > std::fabs(vb[1] - va[1])) {
    s = (e.x1 + t * dx - va[0]) / (vb[0] - va[0]);
    g = va[0] + s * (vb[0] - va[0]);
    if (!((g - vb[0]) * (g - va[0]) <= 0.00001f)) return SideResult::NONE;
  } else {
    if (vb[1] == va[1]) return SideResult::NONE;  // a side of no length
    s = (e.y1 + t * dy - va[1]) / (vb[1] - va[1]);
    g = va[1] + s * (vb[1] - va[1]);
    if (!((g - vb[1]) * (g - va[1]) <= 0.00001f)) return SideResult::NONE;
  }
  out = {t, e.z1 + t * dz, va[2] + s * (vb[2] - va[2])};
  cx = x;
  cy = y;
  return SideResult::CROSSING;
}

enum class Change { NONE, REMOVE, KEEP, KEEP_AND_NEW };

// The change the two crossings ask for: the record becomes `keep` and, for
// KEEP_AND_NEW, `extra` is stored.
Change decide(const HiddenEdge& e, Crossing c1, Crossing c2, float tc, HiddenEdge& keep, HiddenEdge& extra) {
  if (c1.t > c2.t) std::swap(c1, c2);
  const float t1 = c1.t, t2 = c2.t;
  if (t1 > 0.9999f || t2 < 0.0001f) return Change::NONE;
  const float d1 = c1.ze - c1.zf, d2 = c2.ze - c2.zf;
  if (d1 > -0.001f && d2 > -0.001f) return Change::NONE;
  const Point p1{e.x1, e.y1, e.z1}, p2{e.x2, e.y2, e.z2};
  Point q1 = at(e, t1), q2 = at(e, t2);
  q1.z = c1.ze;
  q2.z = c2.ze;
  const Point pc = at(e, tc);
  if (d1 < 0.0001f && d2 < 0.0001f) {  // behind at both: t1..t2 hidden
    if (t1 <= 0.0001f && t2 >= 0.9999f) return Change::REMOVE;
    if (t1 > 0.0001f && t2 >= 0.9999f) return keep = piece(e, p1, q1), Change::KEEP;
    if (t1 <= 0.0001f) return keep = piece(e, q2, p2), Change::KEEP;
    keep = piece(e, p1, q1);
    extra = piece(e, q2, p2);
    return Change::KEEP_AND_NEW;
  }
  if (c1.ze > c1.zf && c2.ze < c2.zf) {  // through the plane at tc, hidden from tc to t2
    if (tc <= 0.00001f) {
      if (t2 >= 0.9999f) return Change::REMOVE;
      return keep = piece(e, q2, p2), Change::KEEP;
    }
    if (t2 >= 0.9999f && tc >= 0.0001f && tc < 1.001f) return keep = piece(e, p1, pc), Change::KEEP;
    if (t2 < 0.99999f && tc >= 0.00001f && tc < 1.001f) {
      keep = piece(e, p1, pc);
      extra = piece(e, q2, p2);
      return Change::KEEP_AND_NEW;
    }
    return Change::NONE;
  }
  if (c1.ze < c1.zf && c2.ze > c2.zf) {  // hidden from t1 to the plane at tc
    if (tc >= 0.999999f && t2 >= 0.999999f) {
      if (t1 <= 0.0001f) return Change::REMOVE;
      return keep = piece(e, p1, q1), Change::KEEP;
    }
    if (tc > -0.0001f && tc <= 0.999999f) {
      keep = piece(e, pc, p2);
      if (t1 <= 0.0001f) return Change::KEEP;
      extra = piece(e, p1, q1);
      return Change::KEEP_AND_NEW;
    }
    return Change::NONE;
  }
  return Change::NONE;
}

}  // namespace

// ---- One face against one edge ------------------------------------------------------

EdgeOutcome hide_edge_behind_face(HiddenEdgeStore& edges, std::int32_t n, const HiddenFace& f) {
  if (edges.quick_zmin(n) >= f.zmax || edges.quick_colour(n) > HIGHEST_EDGE_COLOUR ||
      edges.quick_outside(n, f.xmin, f.xmax, f.ymin, f.ymax)) {
    return {};
  }
  const HiddenEdge e = edges.read(n);
  if (e.colour > HIGHEST_EDGE_COLOUR || e.zmin >= f.zmax) return {};
  if ((e.x1 <= f.xmin && e.x2 <= f.xmin) || (e.y1 <= f.ymin && e.y2 <= f.ymin) || (e.x1 >= f.xmax && e.x2 >= f.xmax) ||
      (e.y1 >= f.ymax && e.y2 >= f.ymax)) {
    return {};
  }
  const float a = f.plane[0], b = f.plane[1], c = f.plane[2], d = f.plane[3];
  const auto zp = [&](float x, float y) { return (d - a * x - b * y) / c; };
  if (std::fabs(e.z1 - zp(e.x1, e.y1)) < 0.0001f && std::fabs(e.z2 - zp(e.x2, e.y2)) < 0.0001f) {
    return {};
  }
  const float dx = e.x2 - e.x1, dy = e.y2 - e.y1, dz = e.z2 - e.z1;
  if (std::fabs(dy) + std::fabs(dx) + std::fabs(dz) < 0.0005f) {
    edges.remove(n);
    return {EdgeVerdict::REMOVED};
  }
  const float den = a * dx + b * dy + c * dz;
  const float tc = std::fabs(den) > 0.00001f ? (d - (a * e.x1 + b * e.y1 + c * e.z1)) / den : 1000.0f;

  Crossing found[2];
  int count = 0;
  float x = 0, y = 0;
  const auto look = [&](int k) {
    const SideResult r = cross_side(e, f, k, found[count], x, y);
    if (r == SideResult::CROSSING) ++count;
    return r != SideResult::PASS_FACE;
  };
  if (!look(0)) return {};
  const float* v2 = f.vertex[1];
  const bool through_vertex_2 = count == 1 && std::fabs(found[0].zf - found[0].ze) < 0.001f &&
                                std::fabs(x - v2[0]) < 0.001f && std::fabs(y - v2[1]) < 0.001f;
  if (!through_vertex_2 && !look(1)) return {};
  if (count == 0) return {};
  if (count == 1 && (!look(2) || count < 2)) return {};

  HiddenEdge keep, extra;
  switch (decide(e, found[0], found[1], tc, keep, extra)) {
    case Change::NONE: return {};
    case Change::REMOVE: edges.remove(n); return {EdgeVerdict::REMOVED};
    case Change::KEEP: edges.write(n, keep); return {EdgeVerdict::SHORTENED};
    case Change::KEEP_AND_NEW: {
      edges.write(n, keep);
      const std::int32_t before = edges.count();
      const std::int32_t m = edges.store_new(extra);
      return {EdgeVerdict::SPLIT, m > before && n >= edges.count() - 1, m};
    }
  }
  return {};
}

// ---- Bins of edge records by picture box ---------------------------------------------

namespace {

// Whether a face's box holds a value that is not a finite number or runs
// backwards: such a box has no place in the bins, so the face tries every
// record.
bool odd_box(const PictureBox& b) {
  return !std::isfinite(b.xlo) || !std::isfinite(b.xhi) || !std::isfinite(b.ylo) || !std::isfinite(b.yhi) ||
         b.xlo > b.xhi || b.ylo > b.yhi;
}

// Edge records filed by picture box in levels of square cells over the
// faces' picture, each level's cells twice as wide as those below, the top
// level a single cell. A record is listed in every cell its box covers at
// the lowest level where that is at most MAX_CELLS cells (a long record
// goes up, so no record fills many lists), and a face looks at the cells
// its box covers on every level: it meets every record whose box overlaps
// its own. The cell of a value is clamped to the picture, which keeps the
// order of values and so every overlap; a record no face can reach is not
// filed. Entries of a record that moved or was removed are dropped when
// met.
class EdgeBins {
 public:
  EdgeBins(const HiddenFaceStore& faces, std::int32_t edge_count);
  // Files record n as its store now holds it.
  void place(const HiddenEdgeStore& edges, std::int32_t n);
  // The live records filed in the cells of `box`, each once, unordered.
  void gather(const HiddenEdgeStore& edges, const PictureBox& box, std::vector<std::int32_t>& out);

 private:
  static constexpr std::int32_t MAX_CELLS = 16;
  struct Span {
    std::int32_t x0, x1, y0, y1;
    [[nodiscard]] Span up(std::int32_t l) const { return {x0 >> l, x1 >> l, y0 >> l, y1 >> l}; }
    [[nodiscard]] std::int64_t cells() const { return std::int64_t{x1 - x0 + 1} * (y1 - y0 + 1); }
    [[nodiscard]] bool holds(std::int32_t x, std::int32_t y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    [[nodiscard]] bool holds(const Span& s) const { return s.x0 >= x0 && s.x1 <= x1 && s.y0 >= y0 && s.y1 <= y1; }
  };
  struct Filed {
    std::int32_t level = -1;  // -1: not filed
    Span span{};  // its cells at that level
  };

  // The level-0 cell of v; a value that is no number stands for the end
  // `if_nan` of the range, so a box holding one is met by every face along
  // that axis, as the box test would have it.
  std::int32_t cell(float v, double origin, std::int32_t count, std::int32_t if_nan) const {
    if (std::isnan(v)) return if_nan;
    const double c = std::floor((static_cast<double>(v) - origin) / size_);
    return static_cast<std::int32_t>(std::clamp(c, 0.0, static_cast<double>(count - 1)));
  }
  Span span_of(const PictureBox& b) const {
    return {cell(b.xlo, ox_, nx_, 0), cell(b.xhi, ox_, nx_, nx_ - 1), cell(b.ylo, oy_, ny_, 0),
            cell(b.yhi, oy_, ny_, ny_ - 1)};
  }
  std::vector<std::int32_t>& list(std::int32_t l, std::int32_t x, std::int32_t y) {
    return lists_[l][static_cast<std::size_t>(y) * static_cast<std::size_t>(width_[l]) + static_cast<std::size_t>(x)];
  }

  bool any_faces_ = false;
  PictureBox picture_{0, 0, 0, 0};  // of the faces with a box of numbers
  double ox_ = 0, oy_ = 0, size_ = 1;  // level-0 cells: origin and side
  std::int32_t nx_ = 1, ny_ = 1;
  std::vector<std::int32_t> width_;  // cells across, by level
  std::vector<std::vector<std::vector<std::int32_t>>> lists_;  // by level, cell
  std::vector<Filed> filed_;  // by record
  std::vector<std::int32_t> seen_;  // by record: the gather that last met it
  std::int32_t gathers_ = 0;
};

EdgeBins::EdgeBins(const HiddenFaceStore& faces, std::int32_t edge_count) {
  std::vector<double> sizes;
  for (std::int32_t k = 1; k <= faces.count(); ++k) {
    const PictureBox b = faces.box(k);
    if (odd_box(b)) continue;
    if (!any_faces_) picture_ = b;
    picture_ = {std::min(picture_.xlo, b.xlo), std::max(picture_.xhi, b.xhi), std::min(picture_.ylo, b.ylo),
                std::max(picture_.yhi, b.yhi)};
    any_faces_ = true;
    sizes.push_back(std::max(static_cast<double>(b.xhi) - b.xlo, static_cast<double>(b.yhi) - b.ylo));
  }
  // Cells about as wide as the middle face, but no more cells than records
  // and faces together, and no more than 65,536 across.
  const double width = static_cast<double>(picture_.xhi) - picture_.xlo;
  const double height = static_cast<double>(picture_.yhi) - picture_.ylo;
  double side = 0.0;
  if (!sizes.empty()) {
    const auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
    std::nth_element(sizes.begin(), middle, sizes.end());
    side = *middle;
  }
  const double most = static_cast<double>(edge_count) + faces.count() + 64.0;
  // Differences of finite reals, in double: all finite.
  side = std::max({side, std::max(width, height) / 65536.0, std::sqrt(width * height / most)});
  if (!(side > 0.0)) side = 1.0;  // every face a point on one spot
  size_ = side;
  ox_ = picture_.xlo;
  oy_ = picture_.ylo;
  nx_ = static_cast<std::int32_t>(std::clamp(std::floor(width / side) + 1.0, 1.0, 65537.0));
  ny_ = static_cast<std::int32_t>(std::clamp(std::floor(height / side) + 1.0, 1.0, 65537.0));
  for (std::int32_t l = 0;; ++l) {
    const std::int32_t w = ((nx_ - 1) >> l) + 1, h = ((ny_ - 1) >> l) + 1;
    width_.push_back(w);
    lists_.emplace_back(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (w == 1 && h == 1) break;
  }
}

void EdgeBins::place(const HiddenEdgeStore& edges, std::int32_t n) {
  const auto at = static_cast<std::size_t>(n - 1);
  if (filed_.size() <= at) {
    filed_.resize(at + 1);
    seen_.resize(at + 1, 0);
  }
  if (!any_faces_ || edges.quick_colour(n) > HIGHEST_EDGE_COLOUR) return;
  const PictureBox b = edges.quick_box(n);
  // Wholly on or beyond a side of the faces' picture: no face's box test lets it in.
  if (b.xhi <= picture_.xlo || b.yhi <= picture_.ylo || b.xlo >= picture_.xhi || b.ylo >= picture_.yhi) return;
  const Span base = span_of(b);
  std::int32_t level = 0;
  while (level + 1 < static_cast<std::int32_t>(width_.size()) && base.up(level).cells() > MAX_CELLS) ++level;
  Filed& f = filed_[at];
  // Still inside the cells it is listed in, and not grown much smaller.
  if (f.level >= 0 && f.span.holds(base.up(f.level)) && level >= f.level - 1) return;
  f.level = level;
  f.span = base.up(level);
  for (std::int32_t y = f.span.y0; y <= f.span.y1; ++y) {
    for (std::int32_t x = f.span.x0; x <= f.span.x1; ++x) list(level, x, y).push_back(n);
  }
}

void EdgeBins::gather(const HiddenEdgeStore& edges, const PictureBox& box, std::vector<std::int32_t>& out) {
  if (!any_faces_) return;
  ++gathers_;
  const Span base = span_of(box);
  for (std::int32_t l = 0; l < static_cast<std::int32_t>(width_.size()); ++l) {
    const Span s = base.up(l);
    for (std::int32_t y = s.y0; y <= s.y1; ++y) {
      for (std::int32_t x = s.x0; x <= s.x1; ++x) {
        std::vector<std::int32_t>& cell = list(l, x, y);
        for (std::size_t i = 0; i < cell.size();) {
          const std::int32_t n = cell[i];
          Filed& f = filed_[static_cast<std::size_t>(n - 1)];
          if (edges.quick_colour(n) > HIGHEST_EDGE_COLOUR) f.level = -1;  // filed afresh when reused
          if (f.level != l || !f.span.holds(x, y)) {
            cell[i] = cell.back();
            cell.pop_back();
            continue;
          }
          ++i;
          if (seen_[static_cast<std::size_t>(n - 1)] != gathers_) {
            seen_[static_cast<std::size_t>(n - 1)] = gathers_;
            out.push_back(n);
          }
        }
      }
    }
  }
}

}  // namespace

// ---- The pass ----------------------------------------------------------------------

bool run_visibility_pass(HiddenEdgeStore& edges, const HiddenFaceStore& faces,
                         const std::function<void(std::int32_t)>& progress, const std::function<bool()>& stop) {
  const std::int32_t face_count = faces.count();
  EdgeBins bins(faces, edges.count());
  for (std::int32_t n = 1; n <= edges.count(); ++n) bins.place(edges, n);
  std::vector<std::int32_t> met;
  // Pieces stored during the face above the record under test: the face
  // tries them too, in number order with the records it met.
  std::priority_queue<std::int32_t, std::vector<std::int32_t>, std::greater<>> stored;
  std::int32_t last = 0;
  for (std::int32_t k = 1; k <= face_count; ++k) {
    if (stop && stop()) return false;
    const std::int32_t p = static_cast<std::int32_t>((100LL * k) / face_count);
    if (p >= last + 5) {
      last += 5;
      if (progress) progress(last);
    }
    const std::optional<HiddenFace> face = faces.read(k);
    if (!face) return false;
    met.clear();
    const PictureBox box = faces.box(k);
    if (odd_box(box)) {
      for (std::int32_t n = 1; n <= edges.count(); ++n) met.push_back(n);
    } else {
      bins.gather(edges, box, met);
      std::sort(met.begin(), met.end());
    }
    stored = {};
    std::size_t next_met = 0;
    std::int32_t tried = 0;  // the record last tried; the face goes on above it
    for (;;) {
      std::int32_t n;
      if (!stored.empty() && (next_met == met.size() || stored.top() < met[next_met])) {
        n = stored.top();
        stored.pop();
      } else if (next_met < met.size()) {
        n = met[next_met++];
      } else {
        break;
      }
      if (n <= tried) continue;
      tried = n;
      const EdgeOutcome o = hide_edge_behind_face(edges, n, *face);
      if (o.verdict != EdgeVerdict::PASSED) bins.place(edges, n);
      if (o.verdict == EdgeVerdict::SPLIT) {
        bins.place(edges, o.piece);
        if (o.piece > n) stored.push(o.piece);
      }
      if (o.end_face || !edges.ok()) break;
    }
    if (!edges.ok()) return false;
  }
  return true;
}
