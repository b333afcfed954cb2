// The plot-file object, its options dialog and the preview pane: plot
// records drawn on any painter (preview pane, printer, PDF).
//
// Sections: helpers; CPlotFile; CPlotOptionsDlg; CPlotPreviewWnd.
#include "shell/frame/plot_preview.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/number_text.h"
#include "engine/store/saved_state.h"
#include "engine/window/plot_printing.h"
#include "engine/window/window_services.h"
#include "output/plot_file.h"
#include "shell/frame/frame_popups.h"

namespace {

// ---- Helpers ----

constexpr std::int32_t END_OF_PLOT = 999;
constexpr std::int32_t FILL_START = 1000;
constexpr std::int32_t FILL_RING_END = 1001;
constexpr std::int32_t FILL_END = 1002;
constexpr std::int32_t COLOUR_CHANGE = 100;
constexpr std::int32_t WIDTH_CHANGE = 200;
constexpr int POLYLINE_POINTS = 1000;
constexpr int FILL_POINTS = 5000;
constexpr int FILL_RINGS = 500;

// Codes 10 to 80 pick one of pens 1 to 8 by their tens digit, so 10 and 19 both mean pen 1 and 80
// means pen 8. Codes 2000 to 2015 reach all sixteen pens as code - 1999.
bool weight_pen_code(std::int32_t code) { return code >= 10 && code <= 80 && code != COLOUR_CHANGE; }
bool pen_select_code(std::int32_t code) { return code >= 2000 && code <= 2015; }

// The width is in the painter's own units and scales with its transform. A width of 0 gives Qt's
// cosmetic pen, one device pixel wide at any scale.
QPen plot_pen(QColor colour, int width) {
  return QPen(QBrush(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Rounds inches to the nearest thousandth: 0.013 gives 13. The pen number is 1-based and must lie
// in 1 to 16, because it indexes the table unchecked.
int table_width(const std::array<float, 16>& widths, int pen) {
  return static_cast<int>(std::trunc(1000.0 * widths[static_cast<std::size_t>(pen - 1)] + 0.5));
}

QString decimal_text(float value, std::int32_t decimals) {
  return QString::fromStdString(engine_real_text(value, decimals));
}

// Two radio buttons side by side in a box of `dialog`, named by their
// control numbers: the next row of `layout`.
std::pair<QRadioButton*, QRadioButton*> radio_pair(QDialog* dialog, QVBoxLayout* layout, const char* first,
                                                   const char* first_id, const char* second, const char* second_id) {
  // Radio buttons exclude each other only among children of the same parent. A box for each pair
  // keeps a choice in one from clearing the other.
  auto* box = new QGroupBox(dialog);
  auto* row = new QHBoxLayout(box);
  auto* a = new QRadioButton(first, box);
  a->setObjectName(first_id);
  auto* b = new QRadioButton(second, box);
  b->setObjectName(second_id);
  row->addWidget(a);
  row->addWidget(b);
  layout->addWidget(box);
  return {a, b};
}

}  // namespace

std::int32_t plot_device_unit(float v, std::int32_t offset) {
  // Worked in double so that a huge coordinate can be clamped before it becomes an integer.
  // Truncation comes before the offset: v = 8.5 with offset 4250 gives 8500 - 4250 = 4250.
  const double unit = std::trunc(1000.0 * static_cast<double>(v)) - offset;
  // The negated test is also true for NaN, which a plain "less than" would let through to the
  // integer cast.
  if (!(unit >= -32768.0)) return unit > 0 ? 32767 : -32768;  // NaN is held low
  return static_cast<std::int32_t>(std::min(unit, 32767.0));
}

std::uint32_t plot_drawing_colour(std::uint32_t rgb) {
  // The top byte is dropped before the comparison, so it cannot hide a white. Only exact white
  // turns black; 0xFFFFFE is kept.
  rgb &= 0xFFFFFFu;
  return rgb == 0xFFFFFFu ? 0u : rgb;
}

// ---- CPlotFile ----

CPlotFile::CPlotFile() {
  // Pen n starts n thousandths of an inch wide, which table_width turns into n units.
  for (std::size_t k = 0; k < pen_widths.size(); ++k) pen_widths[k] = static_cast<float>(k + 1) * 0.001f;
}

CPlotFile::~CPlotFile() {
  if (open) ClosePlotFile();
}

std::int32_t CPlotFile::OpenPlotFile(std::string_view file_name, bool delete_when_closed) {
  // Preset to failure, so the open counts only if openplt sets 0. On failure the members keep
  // their former values.
  std::int32_t status = 1;
  openplt(file_name, status);
  if (status != 0) return 0;
  name = std::string(file_name);
  open = true;
  delete_on_close = delete_when_closed;
  return 1;
}

void CPlotFile::ClosePlotFile() {
  std::int32_t status = 0;
  closeplt(status);
  // The file is deleted after closeplt has released it and before the name, which the deletion
  // needs, is cleared.
  if (delete_on_close && !name.empty()) delete_named_file(name);
  open = false;
  name.clear();
}

void CPlotFile::DrawPlotFile(QPainter& dc, std::int32_t x_offset, std::int32_t y_offset) {
  // Each drawing starts again from the first record, so the same open file can be drawn
  // repeatedly, as the preview does on every repaint.
  rewind_plot_file();
  dc.save();
  QColor colour(Qt::black);
  // With widths taken from the records, lines stay one pixel wide until the first width record
  // arrives.
  int width = pen_line_widths == 1 ? table_width(pen_widths, 1) : 0;
  dc.setPen(plot_pen(colour, width));
  dc.setBrush(QBrush(colour));

  QPolygon pending;
  bool filling = false;
  std::vector<QPolygon> rings;
  int fill_points = 0;
  // Points are collected and drawn as one polyline. Every pen or colour change must flush first,
  // or strokes already recorded would take on the new pen. A lone point draws nothing.
  auto flush = [&] {
    if (pending.size() > 1) dc.drawPolyline(pending);
    pending.clear();
  };
  auto new_pen = [&](int w) {
    flush();
    width = w;
    dc.setPen(plot_pen(colour, width));
  };

  for (;;) {
    PlotRecord r{};
    std::int32_t status = 1;
    read_plot_record(r, status);
    // A file that ends before its end record leaves its last strokes undrawn.
    if (status != 0) break;
    // The sign of a code is ignored, so -3 acts as 3. INT32_MIN has no positive counterpart for
    // std::abs and is mapped to 0.
    const std::int32_t code = r.code == INT32_MIN ? 0 : std::abs(r.code);
    if (code == END_OF_PLOT) {
      flush();
      break;
    }
    if (weight_pen_code(code) || pen_select_code(code)) {
      // Pen records count only when widths come from the table; otherwise they are skipped. Code
      // 35 selects pen 3 and code 2015 pen 16.
      if (pen_line_widths == 1) new_pen(table_width(pen_widths, weight_pen_code(code) ? code / 10 : code - 1999));
      continue;
    }
    if (code == COLOUR_CHANGE) {
      if (colour_output == 1) {
        flush();
        // The float's bits are the colour word, so they are reinterpreted; a numeric conversion
        // would give another value.
        colour = QColor::fromRgb(plot_drawing_colour(std::bit_cast<std::uint32_t>(r.x)));
        dc.setPen(plot_pen(colour, width));
        dc.setBrush(QBrush(colour));
      }
      continue;
    }
    if (code == WIDTH_CHANGE) {
      if (pen_line_widths == 0) {
        const double weight = std::clamp(std::trunc(static_cast<double>(r.x)), 0.0, 1000.0);
        // Weight 0 gives 5 units and weight 3 gives 35. The clamp to 1000 limits the width to
        // 10005.
        new_pen(10 * static_cast<int>(weight) + 5);
      }
      continue;
    }
    if (code == FILL_START) {
      filling = true;
      // One empty ring is present from the start, so rings.back() is valid for the first point.
      // Fill points never enter the pending polyline.
      rings.assign(1, QPolygon());
      fill_points = 0;
      continue;
    }
    if (code == FILL_RING_END) {
      // Once FILL_RINGS rings exist no more are started, and later points continue the last one.
      if (filling && static_cast<int>(rings.size()) < FILL_RINGS) rings.emplace_back();
      continue;
    }
    if (code == FILL_END) {
      if (filling) {
        QPainterPath area;
        // With the odd-even rule, a ring lying inside another cuts a hole in it. Rings of fewer
        // than three points enclose nothing and are left out.
        area.setFillRule(Qt::OddEvenFill);
        for (const QPolygon& ring : rings)
          if (ring.size() > 2) area.addPolygon(QPolygonF(ring));
        dc.fillPath(area, dc.brush());
      }
      filling = false;
      rings.clear();
      continue;
    }
    const QPoint point(plot_device_unit(r.x, x_offset), plot_device_unit(r.y, y_offset));
    if (filling) {
      // Points beyond the area's room are dropped.
      if (fill_points < FILL_POINTS) {
        // Inside a fill every remaining code adds a vertex, whether 2 or 3. The limit counts
        // points over all rings together.
        rings.back().append(point);
        ++fill_points;
      }
    } else if (code == 3) {
      // Code 3 moves to a new start and code 2 draws on from there: 3, 2, 2, 3 yields one polyline
      // of three points and begins the next.
      flush();
      pending.append(point);
    } else if (code == 2) {
      if (pending.size() >= POLYLINE_POINTS) {
        // A long run goes on from its last point in a new polyline.
        const QPoint last = pending.back();
        // The last point was copied beforehand because flush empties the list. Repeating it as the
        // new start leaves no gap.
        flush();
        pending.append(last);
      }
      pending.append(point);
    }
  }
  dc.restore();
}

std::int32_t CPlotFile::EditPlotOptions(QWidget* owner) {
  const std::int32_t kept_precision = CMDSTA.display_precision;
  // Must be set before the dialog is built, since its constructor formats the width fields with
  // this shared precision. The caller's value is put back after OK and Cancel alike.
  CMDSTA.display_precision = CMDSTA.metric_units == 1 ? 4 : 3;
  std::array<float, 16> widths;
  std::copy(std::begin(print_pen_widths), std::end(print_pen_widths), widths.begin());
  CPlotOptionsDlg dialog(owner, CMDSTA.gui_item, ICNTL.pen_line_widths, widths);
  const bool ok = dialog.exec() == QDialog::Accepted;
  if (ok) {
    CMDSTA.gui_item = dialog.colour_output();
    ICNTL.pen_line_widths = dialog.pen_line_widths();
    colour_output = CMDSTA.gui_item;
    pen_line_widths = ICNTL.pen_line_widths;
    (void)dialog.widths(widths);
    // Reading stops at the first field that holds no number, which can happen when screen widths
    // are chosen. That entry and those after it keep the values the array was seeded with.
    std::copy(widths.begin(), widths.end(), std::begin(print_pen_widths));
    // Drawing units to inches; a zero factor leaves the inches as typed.
    const float scale = CMDSTA.units_scale != 0.0f ? CMDSTA.units_scale : 1.0f;
    // print_pen_widths stays in drawing units while pen_widths holds inches: with a scale of 25.4,
    // a typed 0.254 becomes 0.01.
    for (std::size_t k = 0; k < widths.size(); ++k) pen_widths[k] = widths[k] / scale;
  }
  CMDSTA.display_precision = kept_precision;
  return ok ? 1 : 0;
}

// ---- CPlotOptionsDlg ----

CPlotOptionsDlg::CPlotOptionsDlg(QWidget* owner, std::int32_t colour_output, std::int32_t pen_line_widths,
                                 const std::array<float, 16>& widths)
    : QDialog(owner) {
  setWindowTitle("Plotting/Printing Options");
  setObjectName("8100");
  auto* layout = new QVBoxLayout(this);
  std::tie(colour, black) = radio_pair(this, layout, "Color", "8101", "All Colors to Black", "8102");
  std::tie(screen_widths, pen_widths) =
      radio_pair(this, layout, "Screen Line Widths", "8103", "Pen Line Widths", "8104");
  auto* grid = new QGridLayout;
  for (int k = 0; k < 16; ++k) {
    // Pens 1 to 8 fill the left half and 9 to 16 the right. Pen 10 (k = 9) has its label in row 1,
    // column 2 and its field in column 3.
    grid->addWidget(new QLabel(QString("Pen %1:").arg(k + 1), this), k % 8, (k / 8) * 2);
    auto* field = new QLineEdit(decimal_text(widths[static_cast<std::size_t>(k)], CMDSTA.display_precision), this);
    field->setObjectName(QString::number(8105 + k));
    grid->addWidget(field, k % 8, (k / 8) * 2 + 1);
    width_fields[static_cast<std::size_t>(k)] = field;
  }
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("1");
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("2");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &CPlotOptionsDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(screen_widths, &QRadioButton::clicked, this, [this] { OnScreenLineWidths(); });
  connect(pen_widths, &QRadioButton::clicked, this, [this] { OnPenLineWidths(); });

  // "Color" is choice 0 for colour output 1.
  (colour_output == 1 ? colour : black)->setChecked(true);
  (pen_line_widths == 1 ? pen_widths : screen_widths)->setChecked(true);
  // Setting a button checked in code does not emit clicked, so the matching handler is called here
  // to give the fields their initial state.
  if (pen_line_widths == 1)
    OnPenLineWidths();
  else
    OnScreenLineWidths();
}

std::int32_t CPlotOptionsDlg::colour_output() const { return colour->isChecked() ? 1 : 0; }
std::int32_t CPlotOptionsDlg::pen_line_widths() const { return pen_widths->isChecked() ? 1 : 0; }

bool CPlotOptionsDlg::widths(std::array<float, 16>& out) const {
  for (std::size_t k = 0; k < width_fields.size(); ++k) {
    // Only the first 32 characters of a field are read.
    std::string text = width_fields[k]->text().left(32).toLatin1().toStdString();
    std::int32_t length = static_cast<std::int32_t>(text.size());
    float real = out[k];
    std::int32_t integer = 0;
    if (length == 0) return false;
    chnum(std::span<char>(text.data(), text.size()), length, real, integer);
    // A length of -99 after the call marks text that is not a number. Entries before the failing
    // field have already been written to out.
    if (length == -99) return false;
    out[k] = real;
  }
  return true;
}

void CPlotOptionsDlg::accept() {
  std::array<float, 16> check{};
  // The fields are checked only when pen widths are chosen, as they are disabled otherwise. The
  // parsed values are discarded; the caller reads them again after the dialog closes.
  if (pen_widths->isChecked() && !widths(check)) {
    bell();
    return;
  }
  QDialog::accept();
}

void CPlotOptionsDlg::OnScreenLineWidths() {
  // Disabled fields keep their text, and widths() still reads it.
  for (QLineEdit* f : width_fields) f->setEnabled(false);
}

void CPlotOptionsDlg::OnPenLineWidths() {
  for (QLineEdit* f : width_fields) f->setEnabled(true);
}

// ---- CPlotPreviewWnd ----

CPlotPreviewWnd::CPlotPreviewWnd(QWidget* parent, CPlotFile& plot_file) : QWidget(parent), plot(plot_file) {
  setObjectName(QString::number(0xE900));
}

void CPlotPreviewWnd::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  dc.setPen(Qt::black);
  dc.setBrush(QColor(0xC0, 0xC0, 0xC0));
  // The outline is drawn one pixel beyond the rectangle's size, so the shrink keeps its right and
  // bottom edges inside the pane.
  dc.drawRect(rect().adjusted(0, 0, -1, -1));
  // At least 1, so the divisions below never meet a zero or negative paper size.
  const double W = std::max(paper_width, 1);
  const double H = std::max(paper_height, 1);
  const double w = print_page_size[0];
  const double h = print_page_size[1];
  // Isotropic: 1.05 W by 1.05 H centred in the pane, y upward.
  const double scale = std::min(width() / (1.05 * W), height() / (1.05 * H));
  if (!(scale > 0.0)) return;
  dc.translate(width() / 2.0, height() / 2.0);
  // The negative factor turns y upward, as DrawPlotFile expects. For 8500 by 11000 paper in a pane
  // of 1000 by 1155 pixels the height decides, and scale is 0.1.
  dc.scale(scale, -scale);
  // One screen pixel in page units, 10 at a scale of 0.1. It keeps the shadow's width and shift
  // constant on screen.
  const double e = 1.0 / scale;
  QPen shadow(QColor(0x80, 0x80, 0x80), 4 * e);
  dc.setPen(shadow);
  dc.setBrush(Qt::NoBrush);
  // The page outline moved two pixels right and down, along its bottom and right edges only. The
  // white page is drawn afterwards and covers the inner part.
  const QPointF corner[3] = {
      {2 * e - W / 2, -2 * e - H / 2}, {2 * e + W / 2, -2 * e - H / 2}, {2 * e + W / 2, -2 * e + H / 2}};
  dc.drawPolyline(corner, 3);
  QPen page(Qt::black, 0);
  dc.setPen(page);
  dc.setBrush(Qt::white);
  dc.drawRect(QRectF(QPointF(-W / 2, -H / 2), QPointF(W / 2, H / 2)));
  const int half_w = static_cast<int>(std::trunc(500.0 * w));
  const int half_h = static_cast<int>(std::trunc(500.0 * h));
  // Set after the page and shadow are drawn, which it would otherwise cut off.
  dc.setClipRect(QRect(QPoint(-half_w, -half_h), QPoint(half_w, half_h)));
  // The half sizes serve as offsets, moving the plot's origin to the lower left corner of the clip
  // area: on a width of 8 inches, x = 0 lands at -4000 and x = 4 at the centre.
  if (plot.open) plot.DrawPlotFile(dc, half_w, half_h);
}
