// Writes engine/text/helvetica_data.cpp: the built-in Helvetica-like stroke
// data (packed 16-bit point codes, character index and widths for codes 32
// to 130) traced from the outlines of the DejaVu Sans faces that the build
// machine's fonts-dejavu-core package installs, on a grid with a cap height
// of 50 units above a baseline at y = 20. "^" is drawn as the degree sign and
// "~" as the plus-minus sign, as in the other built-in fonts.
//
// Build and run (once, by hand; the output is kept in the tree):
//   g++ -std=c++20 -fPIC $(pkg-config --cflags --libs Qt6Gui) make_helvetica_strokes.cpp -o /tmp/mhs
//   QT_QPA_PLATFORM=offscreen /tmp/mhs > ../engine/text/helvetica_data.cpp
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct GridPoint {
  int x, y;
};

double distance_to_segment(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double len2 = ab.x() * ab.x() + ab.y() * ab.y();
  double t = len2 > 0 ? ((p - a).x() * ab.x() + (p - a).y() * ab.y()) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const QPointF q = a + t * ab;
  return std::hypot(p.x() - q.x(), p.y() - q.y());
}

// Douglas-Peucker on an open run of points.
void simplify(const std::vector<QPointF>& in, std::size_t from, std::size_t to, double tolerance,
              std::vector<bool>& keep) {
  if (to <= from + 1) return;
  double worst = 0;
  std::size_t at = from;
  for (std::size_t i = from + 1; i < to; ++i) {
    const double d = distance_to_segment(in[i], in[from], in[to]);
    if (d > worst) worst = d, at = i;
  }
  if (worst > tolerance) {
    keep[at] = true;
    simplify(in, from, at, tolerance, keep);
    simplify(in, at, to, tolerance, keep);
  }
}

struct Contour {
  std::vector<GridPoint> points;  // closed: last == first
  double centre_x = 0, area = 0;
};

struct Glyph {
  std::vector<Contour> contours;
  int width = 0;
};

Glyph trace(const QRawFont& font, char32_t ch, double scale, double tolerance) {
  Glyph g;
  const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&ch, 1));
  if (glyphs.isEmpty()) return g;
  const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
  g.width = static_cast<int>(std::lround(advances.value(0).x() * scale));
  const QPainterPath path = font.pathForGlyph(glyphs[0]);
  for (const QPolygonF& poly : path.toSubpathPolygons()) {
    std::vector<QPointF> pts;
    for (const QPointF& p : poly) pts.emplace_back(p.x() * scale, 20.0 - p.y() * scale);
    if (pts.size() < 3) continue;
    if (pts.front() != pts.back()) pts.push_back(pts.front());
    std::vector<bool> keep(pts.size(), false);
    keep.front() = keep.back() = true;
    // Split at the farthest point so that the closed run keeps its shape.
    std::size_t far = 0;
    double worst = -1;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const double d = std::hypot(pts[i].x() - pts[0].x(), pts[i].y() - pts[0].y());
      if (d > worst) worst = d, far = i;
    }
    keep[far] = true;
    simplify(pts, 0, far, tolerance, keep);
    simplify(pts, far, pts.size() - 1, tolerance, keep);
    Contour c;
    double minx = 1e9, maxx = -1e9;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      if (!keep[i]) continue;
      GridPoint q{std::clamp(static_cast<int>(std::lround(pts[i].x())), 0, 63),
                  std::clamp(static_cast<int>(std::lround(pts[i].y())), 0, 127)};
      if (!c.points.empty() && c.points.back().x == q.x && c.points.back().y == q.y) continue;
      c.points.push_back(q);
      minx = std::min(minx, pts[i].x());
      maxx = std::max(maxx, pts[i].x());
    }
    if (c.points.size() < 4) continue;
    c.centre_x = (minx + maxx) / 2;
    for (std::size_t i = 0; i + 1 < c.points.size(); ++i)
      c.area += c.points[i].x * c.points[i + 1].y - c.points[i + 1].x * c.points[i].y;
    c.area = std::abs(c.area) / 2;
    g.contours.push_back(std::move(c));
  }
  // Left to right, an outline before the hole inside it: the fill mask of
  // "%" closes its areas after the first ring and after the slash.
  std::stable_sort(g.contours.begin(), g.contours.end(), [](const Contour& a, const Contour& b) {
    if (std::abs(a.centre_x - b.centre_x) > 2.0) return a.centre_x < b.centre_x;
    return a.area > b.area;
  });
  return g;
}

void write_font(const char* file, const char* name, double tolerance) {
  QRawFont font(QString::fromLatin1(file), 1000.0);
  const double cap = font.capHeight();
  const double scale = 50.0 / cap;
  std::vector<unsigned> codes;
  std::vector<int> index, widths;
  for (int c = 32; c <= 130; ++c) {
    char32_t ch = static_cast<char32_t>(c);
    if (c == '^') ch = 0x00B0;  // degree sign
    if (c == '~') ch = 0x00B1;  // plus-minus sign
    Glyph g = c >= 33 && c <= 126 ? trace(font, ch, scale, tolerance) : Glyph{};
    if (c == 32) g.width = 40;  // the space
    const std::size_t first = codes.size() + 1;
    for (const Contour& k : g.contours)
      for (std::size_t i = 0; i < k.points.size(); ++i)
        codes.push_back(static_cast<unsigned>(k.points[i].x << 1 | k.points[i].y << 8 | (i == 0 ? 0x8000 : 0)));
    const int n = static_cast<int>(codes.size() + 1 - first);
    index.push_back(n);
    index.push_back(n > 0 ? static_cast<int>(first) : 0);
    widths.push_back(g.width);
  }
  std::printf("\n// %s: %zu points.\nconst std::uint16_t %s_points[] = {", name, codes.size(), name);
  for (std::size_t i = 0; i < codes.size(); ++i) std::printf("%s0x%04X,", i % 10 == 0 ? "\n    " : " ", codes[i]);
  std::printf("\n};\nconst std::int32_t %s_index[] = {", name);
  for (std::size_t i = 0; i < index.size(); ++i) std::printf("%s%d,", i % 12 == 0 ? "\n    " : " ", index[i]);
  std::printf("\n};\nconst std::int32_t %s_widths[] = {", name);
  for (std::size_t i = 0; i < widths.size(); ++i) std::printf("%s%d,", i % 16 == 0 ? "\n    " : " ", widths[i]);
  std::printf("\n};\n");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  std::printf(
      "// The built-in Helvetica Bold and Helvetica Regular stroke data: packed\n"
      "// point codes (x bits 1-6, y bits 8-14, contour start bit 15), character\n"
      "// index pairs (count, first point) and widths for codes 32 to 130.\n"
      "// Written by scripts/make_helvetica_strokes.cpp; do not edit by hand.\n"
      "#include \"engine/text/helvetica_data.h\"\n\nnamespace {\n");
  write_font("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "bold", 0.55);
  write_font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "regular", 0.45);
  std::printf(
      "\n}  // namespace\n\n"
      "PackedStrokeFont helvetica_bold_data() { return {bold_points, bold_index, bold_widths}; }\n"
      "PackedStrokeFont helvetica_regular_data() { return {regular_points, regular_index, regular_widths}; }\n");
  return 0;
}
