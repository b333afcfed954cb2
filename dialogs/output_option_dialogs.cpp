// The output option dialogs, PDF Options, Gerber Input and Select Entity
// Types, and the engine-callable wrappers that run them.
//
// Sections: the name buffer; the placing rows; PCL/5 Output; PDF and
// Postscript Output; PDF Options; Gerber Input; Select Entity Types;
// Internal Drawing ID; the wrappers and choosers.
#include "dialogs/output_option_dialogs.h"

#include <QListWidget>
#include <algorithm>
#include <cstring>
#include <functional>

#include "dialogs/file_chooser.h"
#include "dialogs/print_plot_dialogs.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/block_geoscr.h"
#include "engine/store/saved_state.h"
#include "engine/window/output_option_dialogs.h"
#include "engine/window/plot_printing.h"
#include "output/block_gbrfmt.h"
#include "output/output_dialog_rules.h"
#include "output/output_option_paths.h"
#include "shell/app/dialog_controls.h"

using engine_dialog::EngineDialog;

namespace {

// ---- The name buffer ----

// `path` into the buffer, blank-padded; a path longer than the buffer is
// refused (the buffer is left blank) rather than cut to another name.
std::size_t put_path(std::span<char> buffer, const std::string& path) {
  std::fill(buffer.begin(), buffer.end(), ' ');
  if (path.size() > buffer.size()) return 0;
  std::copy(path.begin(), path.end(), buffer.begin());
  return path.size();
}

std::string path_in(std::span<const char> buffer) {
  const std::string_view s(buffer.data(), buffer.size());
  const std::size_t end = s.find_last_not_of(std::string_view(" \0", 2));
  return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

// A chooser of an output dialog's "..." button (a save chooser) or of the
// Gerber file to read; true with a path of at most `most` characters.
bool choose_file(QWidget* owner, const char* title, const char* filters, const char* extension, bool save,
                 std::size_t most, std::string& path) {
  if (!engine_dialogs_available()) return false;
  ChooserSpec spec;
  spec.title = QString::fromLatin1(title);
  spec.filters = QString::fromLatin1(filters);
  spec.default_extension = QString::fromLatin1(extension);
  spec.kind = save ? ChooserKind::SAVE : ChooserKind::OPEN;
  return chosen_within(spec, path, owner, most);
}

// The name field's browse button `button` at `row`: a path its chooser
// gives goes into the caller's name buffer and the field `field`.
void add_browse(EngineDialog* d, QGridLayout* grid, int button, const QString& text, int row, int field,
                std::span<char> name, std::function<bool(std::string&)> choose) {
  d->button(grid, button, text, row, 2, [d, field, name, choose] {
    std::string path;
    if (!choose(path)) return;
    put_path(name, path);
    set_field_text(d, field, path);
  });
}

}  // namespace

// ---- The placing rows ----

QButtonGroup* add_placing_rows(EngineDialog& d, QGridLayout* grid, int scale, const PlacingLabels& labels) {
  d.field(grid, scale, labels.scale, 3);
  d.field(grid, scale + PLACING_OFFSET_X, labels.offset_x, 4);
  d.field(grid, scale + PLACING_OFFSET_X + 1, labels.offset_y, 5);
  auto* origins = new QButtonGroup(&d);
  const int first = scale + PLACING_CROSSHAIR;
  d.group(labels.origin, origins,
          {{first, labels.buttons[0]},
           {first + 1, labels.buttons[1]},
           {first + 2, labels.buttons[2]},
           {first + 3, labels.buttons[3]}},
          6, 0);
  d.field(grid, scale + PLACING_ORIGIN_X, labels.x, 7);
  d.field(grid, scale + PLACING_ORIGIN_X + 1, labels.y, 8);
  return origins;
}

void show_placing(EngineDialog& d, int scale) {
  write_real_field(&d, scale + PLACING_OFFSET_X, CMDSTA.plot_offsets[0]);
  write_real_field(&d, scale + PLACING_OFFSET_X + 1, CMDSTA.plot_offsets[1]);
  check_radio(&d, scale + PLACING_LOWER_LEFT);
  write_real_field(&d, scale + PLACING_ORIGIN_X, 0.0f);
  write_real_field(&d, scale + PLACING_ORIGIN_X + 1, 0.0f);
}

void couple_keyed_origin(EngineDialog& d, QButtonGroup* origins, int scale) {
  const int x = scale + PLACING_ORIGIN_X;
  QObject::connect(origins, &QButtonGroup::buttonClicked, &d,
                   [&d, x, scale] { enable_control_range(&d, x, x + 1, is_checked(&d, scale + PLACING_KEYED)); });
  enable_control_range(&d, x, x + 1, false);
  if (VIEWST.view_count > 1) enable_control_range(&d, scale + PLACING_CROSSHAIR, scale + PLACING_CROSSHAIR + 2, false);
}

std::optional<PlacingAnswers> take_placing(EngineDialog& d, int scale,
                                           const std::function<bool(int id, float& value)>& take_keyed) {
  PlacingAnswers a;
  if (!d.take_real(scale, a.scale, [](float v) { return v > 0.0f; })) return std::nullopt;
  if (!d.take_real(scale + PLACING_OFFSET_X, a.offset_x) || !d.take_real(scale + PLACING_OFFSET_X + 1, a.offset_y))
    return std::nullopt;
  a.origin = std::max(get_radio_choice(&d, scale + PLACING_CROSSHAIR, scale + PLACING_LOWER_LEFT), 1);
  const auto keyed = [&d, &take_keyed](int id, float& v) {
    return take_keyed ? take_keyed(id, v) : d.take_real(id, v);
  };
  if (a.origin == 2 && (!keyed(scale + PLACING_ORIGIN_X, a.x) || !keyed(scale + PLACING_ORIGIN_X + 1, a.y)))
    return std::nullopt;
  return a;
}

namespace {

// ---- PCL/5 Output ----

enum Pcl5Control : int {
  PCL_NAME = 8001,
  PCL_BROWSE = 8002,
  PCL_LETTER = 8003,
  PCL_A4 = 8006,
  PCL_PORTRAIT = 8007,
  PCL_LANDSCAPE = 8008,
  PCL_SET_SCALE = 8009,
  PCL_SCALE = 8010,
  PCL_OFFSET_X = 8011,
  PCL_OFFSET_Y = 8012,
  PCL_CROSSHAIR = 8013,
  PCL_KEYED = 8014,
  PCL_LOWER_LEFT = 8016,
  PCL_ORIGIN_X = 8017,
  PCL_ORIGIN_Y = 8018,
};

constexpr float PER_DOT = 0.0033333334f;
constexpr PlacingLabels PCL_PLACING = {
    "Scale:",
    "X Offset:",
    "Y Offset:",
    "Plot Ori&gin",
    {"Crosshair Position", "Key In Coordinates", "Choose Point", "Lower Left Corner"},
    "X:",
    "Y:"};

}  // namespace

Pcl5OutputDialog::Pcl5OutputDialog(QWidget* owner, std::span<char> name, const std::int32_t (&sizes)[10][2])
    : EngineDialog("PCL/5 Output", owner), name_(name), sizes_(sizes) {
  QGridLayout* g = body();
  field(g, PCL_NAME, "&Filename:", 0);
  add_browse(this, g, PCL_BROWSE, "&...", 0, PCL_NAME, name_,
             [this](std::string& path) { return choose_pcl5_output_file(this, path, 100); });
  group("Si&ze", new QButtonGroup(this), {{8003, "Letter"}, {8004, "Legal"}, {8005, "Executive"}, {8006, "A4"}}, 1, 0);
  group("&Orientation", new QButtonGroup(this), {{8007, "Portrait"}, {8008, "Landscape"}}, 1, 1);
  button(g, PCL_SET_SCALE, "Set Scale", 2, 0, [this] { set_scale(); });
  QButtonGroup* origins = add_placing_rows(*this, g, PCL_SCALE, PCL_PLACING);
  add_buttons();
  accept_fields = [this] { return on_ok(); };
  couple_keyed_origin(*this, origins, PCL_SCALE);

  const std::size_t n = put_path(name_, chosen_file_path);
  set_field_text(this, PCL_NAME, std::string_view(name_.data(), n));
  check_radio(this, PCL_LETTER);
  check_radio(this, PCL_PORTRAIT);
  show_placing(*this, PCL_SCALE);
  write_real_field(this, PCL_SCALE, fit_scale_to_view(sizes_[0][0] * PER_DOT, sizes_[0][1] * PER_DOT));
}

std::int32_t Pcl5OutputDialog::pair() const {
  const std::int32_t size = get_radio_choice(const_cast<Pcl5OutputDialog*>(this), PCL_LETTER, PCL_A4);
  const std::int32_t orientation = get_radio_choice(const_cast<Pcl5OutputDialog*>(this), PCL_PORTRAIT, PCL_LANDSCAPE);
  return std::clamp(pcl5_pair_index(std::max(size, 1), std::max(orientation, 1)), 0, 7);
}

void Pcl5OutputDialog::set_scale() {
  const std::int32_t* p = sizes_[pair()];
  write_real_field(this, PCL_SCALE, fit_scale_to_view(p[0] * PER_DOT, p[1] * PER_DOT));
}

std::int32_t Pcl5OutputDialog::on_ok() {
  const std::optional<PlacingAnswers> a = take_placing(*this, PCL_SCALE);
  if (!a) return 0;
  put_dialog_placing(a->scale, {a->offset_x, a->offset_y}, 1.0f, a->origin, {a->x, a->y});
  return pack_pcl5_result(pair(), a->origin);
}

// ---- PDF and Postscript Output ----

namespace {

constexpr int PDF_NAME = 866, PDF_BROWSE = 867, PDF_LIST = 851, PDF_WIDTH = 852, PDF_HEIGHT = 853, PDF_SET_SCALE = 865,
              PDF_WINDOW = 868, PDF_SCALE = 856, PDF_OFFSET_X = 857, PDF_OFFSET_Y = 858, PDF_CROSSHAIR = 859,
              PDF_KEYED = 860, PDF_LOWER_LEFT = 862, PDF_ORIGIN_X = 863, PDF_ORIGIN_Y = 864, PDF_OPTIONS = 12102;
constexpr int PS_COLOUR = 804, PS_BLACK = 805;
constexpr PlacingLabels PAGE_PLACING = {
    "Scale:",
    "X Offset:",
    "Y Offset:",
    "Plot &Origin",
    {"Crosshair Position", "Key-In Coordinates", "Choose Point", "Lower Left Corner"},
    "X:",
    "Y:"};

constexpr std::string_view PDF_ITEMS =
    "A Size (Letter)*A Size (Rotated)*Legal*Legal Rotated*B Size*B Size Rotated*Key In Size*Key In Size Rotated*";
constexpr std::string_view PS_ITEMS =
    "A Size (Letter)*A Size (Rotated)*Legal*Legal Rotated*B Size*B Size Rotated*Key In Size*Key In Size Rotated*"
    "Encapsulated PostScript*";

}  // namespace

int PageOutputDialog::id(int pdf_id) const {
  if (pdf_) return pdf_id;
  // The Postscript dialog's ids, in the PDF dialog's order.
  switch (pdf_id) {
    case PDF_NAME: return 816;
    case PDF_BROWSE: return 817;
    case PDF_LIST: return 801;
    case PDF_WIDTH: return 802;
    case PDF_HEIGHT: return 803;
    case PDF_SET_SCALE: return 815;
    default: return pdf_id - 50;  // 856-864 are 806-814
  }
}

PageOutputDialog::PageOutputDialog(QWidget* owner, bool pdf, std::span<char> name)
    : EngineDialog(pdf ? "Acrobat PDF Output" : "Postscript Output", owner), pdf_(pdf), name_(name) {
  QGridLayout* g = body();
  field(g, id(PDF_NAME), "&Filename:", 0);
  add_browse(this, g, id(PDF_BROWSE), "&...", 0, id(PDF_NAME), name_, [this](std::string& path) {
    return pdf_ ? choose_pdf_output_file(this, path, name_.size())
                : choose_postscript_output_file(this, path, name_.size());
  });
  auto* list = new QListWidget(this);
  set_control_id(list, id(PDF_LIST));
  auto* paper = new QGroupBox("&Paper Size", this);
  auto* pg = new QGridLayout(paper);
  pg->addWidget(list, 0, 0, 1, 2);
  g->addWidget(paper, 1, 0, 1, 3);
  field(pg, id(PDF_WIDTH), "Width:", 1);
  field(pg, id(PDF_HEIGHT), "Height:", 2);
  button(pg, id(PDF_SET_SCALE), "Se&t Scale", 3, 0, [this] { set_scale(); });
  if (pdf_) {
    auto* window = check(PDF_WINDOW, "Window");
    g->addWidget(new QLabel("Select Data With", this), 2, 0);
    g->addWidget(window, 2, 1);
    connect(window, &QCheckBox::toggled, this, [this] { follow_controls(); });
  } else {
    group("&Color Format", new QButtonGroup(this), {{PS_COLOUR, "Color"}, {PS_BLACK, "B && W"}}, 2, 0);
  }
  QButtonGroup* origins = add_placing_rows(*this, g, id(PDF_SCALE), PAGE_PLACING);
  add_buttons();
  if (pdf_) {
    auto* options = new QPushButton("Options", this);
    set_control_id(options, PDF_OPTIONS);
    add_button(options);
    connect(options, &QPushButton::clicked, this, [] { show_pdf_options(); });
  }
  accept_fields = [this] { return on_ok(); };
  connect(origins, &QButtonGroup::buttonClicked, this, [this] { follow_controls(); });
  connect(list, &QListWidget::currentRowChanged, this, [this](int row) { item_chosen(row + 1); });

  const std::size_t n = put_path(name_, chosen_file_path);
  set_field_text(this, id(PDF_NAME), std::string_view(name_.data(), n));
  fill_list_from_list(this, id(PDF_LIST), pdf_ ? 8 : 9, pdf_ ? PDF_ITEMS : PS_ITEMS, 0);
  // Every paper is in sight, none behind a scroll bar.
  list->setMinimumHeight(list->sizeHintForRow(0) * list->count() + 2 * list->frameWidth());
  if (!pdf_) check_radio(this, PS_COLOUR);
  show_placing(*this, id(PDF_SCALE));
  item_chosen(1);
  set_scale();
}

std::int32_t PageOutputDialog::item() const {
  auto* list = qobject_cast<QListWidget*>(dialog_control(const_cast<PageOutputDialog*>(this), id(PDF_LIST)));
  return list ? list->currentRow() + 1 : 1;
}

void PageOutputDialog::item_chosen(std::int32_t item) {
  const std::array<float, 2> size = page_output_paper_size(item);
  write_real_field(this, id(PDF_WIDTH), size[0] * CMDSTA.units_scale);
  write_real_field(this, id(PDF_HEIGHT), size[1] * CMDSTA.units_scale);
  enable_control_range(this, id(PDF_WIDTH), id(PDF_HEIGHT), item == 7 || item == 8);
  follow_controls();
}

void PageOutputDialog::follow_controls() {
  const bool window = pdf_ ? is_checked(this, PDF_WINDOW) : item() == 9;
  if (pdf_) {
    enable_control_range(this, PDF_CROSSHAIR, PDF_LOWER_LEFT, !window);
  } else {
    enable_control_range(this, id(PDF_SET_SCALE), id(PDF_SET_SCALE), !window);
    enable_control_range(this, id(PDF_SCALE), id(PDF_ORIGIN_Y), !window);
  }
  if (!window && VIEWST.view_count > 1) enable_control_range(this, id(PDF_CROSSHAIR), id(PDF_CROSSHAIR) + 2, false);
  enable_control_range(this, id(PDF_ORIGIN_X), id(PDF_ORIGIN_Y), !window && is_checked(this, id(PDF_KEYED)));
}

void PageOutputDialog::set_scale() {
  const float margin = 0.5f * CMDSTA.units_scale;
  float w = 0.0f, h = 0.0f;
  if (!take_real(id(PDF_WIDTH), w, [margin](float v) { return v > margin; })) return;
  if (!take_real(id(PDF_HEIGHT), h, [margin](float v) { return v > margin; })) return;
  write_real_field(this, id(PDF_SCALE), fit_scale_to_paper(w, h));
}

std::int32_t PageOutputDialog::on_ok() {
  const std::int32_t paper = page_output_paper_code(item());
  const std::int32_t colour = pdf_ ? CMDSTA.gui_item & 1 : is_checked(this, PS_COLOUR) ? 1 : 0;
  if (!pdf_ && item() == 9) return pack_page_output_result(paper, colour, 1);
  const float margin = 0.5f * CMDSTA.units_scale;
  float w = 0.0f, h = 0.0f, scale = 0.0f;
  if (!take_real(id(PDF_WIDTH), w, [margin](float v) { return v - margin > 0.0f; })) return 0;
  if (!take_real(id(PDF_HEIGHT), h, [margin](float v) { return v - margin > 0.0f; })) return 0;
  if (!take_real(id(PDF_SCALE), scale, [](float v) { return v > 0.0f; })) return 0;
  float ox = 0.0f, oy = 0.0f, x = 0.0f, y = 0.0f;
  const bool window = pdf_ && is_checked(this, PDF_WINDOW);
  const std::int32_t origin = window ? 5 : std::max(get_radio_choice(this, id(PDF_CROSSHAIR), id(PDF_LOWER_LEFT)), 1);
  if (!window) {
    if (!take_real(id(PDF_OFFSET_X), ox) || !take_real(id(PDF_OFFSET_Y), oy)) return 0;
    if (origin == 2 && (!take_real(id(PDF_ORIGIN_X), x) || !take_real(id(PDF_ORIGIN_Y), y))) return 0;
  }
  CMDSTA.move_point[1] = w - margin;
  CMDSTA.move_point[2] = h - margin;
  if (window) {
    CMDSTA.last_plot_scale = CONREAL.real_params[0] = scale;
  } else {
    const float divisor = GEOSCR.offset_divisor != 0.0f ? GEOSCR.offset_divisor : 1.0f;
    put_dialog_placing(scale, {ox, oy}, divisor, origin, {x, y});
  }
  return pack_page_output_result(paper, colour, origin);
}

// ---- PDF Options ----

namespace {
constexpr int OPT_COLOUR = 8139, OPT_BLACK = 8140, OPT_SCREEN = 8121, OPT_PEN = 8122, OPT_PEN_1 = 8123,
              OPT_PEN_16 = 8138;
}  // namespace

PdfOptionsDialog::PdfOptionsDialog(QWidget* owner) : EngineDialog("PDF Options", owner) {
  group("Color Output", new QButtonGroup(this), {{OPT_COLOUR, "Color"}, {OPT_BLACK, "All Colors to Black"}}, 0, 0);
  auto* modes = new QButtonGroup(this);
  group("Line Widths", modes, {{OPT_SCREEN, "Screen Line Widths"}, {OPT_PEN, "Pen Line Widths"}}, 0, 1);
  auto* pens = new QGroupBox("Pen Line Widths", this);
  auto* pg = new QGridLayout(pens);
  for (int k = 0; k < 16; ++k) field(pg, OPT_PEN_1 + k, QString("Pen %1:").arg(k + 1), k % 8, (k / 8) * 2);
  body()->addWidget(pens, 1, 0, 1, 2);
  add_buttons();
  accept_fields = [this] { return on_ok(); };
  connect(modes, &QButtonGroup::buttonClicked, this, [this] { follow_mode(); });
  check_radio(this, CMDSTA.gui_item == 1 ? OPT_COLOUR : OPT_BLACK);
  check_radio(this, ICNTL.pen_line_widths == 1 ? OPT_PEN : OPT_SCREEN);
  for (int k = 0; k < 16; ++k) write_real_field(this, OPT_PEN_1 + k, output_pen_widths[k]);
  follow_mode();
}

void PdfOptionsDialog::follow_mode() { enable_control_range(this, OPT_PEN_1, OPT_PEN_16, is_checked(this, OPT_PEN)); }

std::int32_t PdfOptionsDialog::on_ok() {
  float widths[16];
  // The widths are checked even while their fields are disabled.
  for (int k = 0; k < 16; ++k)
    if (!take_real(OPT_PEN_1 + k, widths[k], [](float v) { return v >= 0.00001f && v <= 3.4028235e38f; })) return 0;
  ICNTL.pen_line_widths = is_checked(this, OPT_PEN) ? 1 : 0;
  CMDSTA.gui_item = is_checked(this, OPT_COLOUR) ? 1 : 0;
  std::copy(widths, widths + 16, output_pen_widths);
  return 1;
}

// ---- Gerber Input ----

namespace {
constexpr int GBR_NAME = 7301, GBR_BROWSE = 7302, GBR_M = 7303, GBR_N = 7304, GBR_NO_ZEROS = 7305, GBR_TRAILING = 7307,
              GBR_INCREMENTAL = 7308, GBR_ABSOLUTE = 7309;
}  // namespace

GerberInputDialog::GerberInputDialog(QWidget* owner, std::span<char> name)
    : EngineDialog("Gerber Input", owner), name_(name) {
  QGridLayout* g = body();
  field(g, GBR_NAME, "Filename:", 0);
  add_browse(this, g, GBR_BROWSE, "...", 0, GBR_NAME, name_,
             [this](std::string& path) { return choose_gerber_input_file(this, path, 100); });
  auto* resolution = new QGroupBox("Resolution", this);
  auto* rg = new QGridLayout(resolution);
  field(rg, GBR_M, "Integer M:", 0);
  field(rg, GBR_N, "Decimal N:", 1);
  g->addWidget(resolution, 1, 0, 1, 3);
  group("Data Compaction", new QButtonGroup(this),
        {{7305, "No Zero Elimination"}, {7306, "Remove Leading Zeroes"}, {7307, "Remove Trailing Zeroes"}}, 2, 0);
  group("Data Form", new QButtonGroup(this), {{7308, "Incremental"}, {7309, "Absolute"}}, 2, 1);
  add_buttons();
  accept_fields = [this] { return on_ok(); };
  const std::size_t n = put_path(name_, chosen_file_path);
  set_field_text(this, GBR_NAME, std::string_view(name_.data(), n));
  const std::array<std::int32_t, 2> digits = gerber_digits_shown();
  write_int_field(this, GBR_M, digits[0]);
  write_int_field(this, GBR_N, digits[1]);
  check_radio(this, GBR_NO_ZEROS);
  check_radio(this, GBR_ABSOLUTE);
}

std::int32_t GerberInputDialog::on_ok() {
  std::int32_t m = 0, n = 0;
  auto digits = [](std::int32_t v) { return v >= 0 && v <= 10; };
  if (!take_int(GBR_M, m, digits) || !take_int(GBR_N, n, digits)) return 0;
  GBRFMT.integer_digits = GBRFMT.saved_integer_digits = m;
  GBRFMT.decimal_digits = GBRFMT.saved_decimal_digits = n;
  GBRFMT.zero_mode = std::max(get_radio_choice(this, GBR_NO_ZEROS, GBR_TRAILING), 1) - 1;
  return std::max(get_radio_choice(this, GBR_INCREMENTAL, GBR_ABSOLUTE), 1);
}

// ---- Select Entity Types ----

namespace {
constexpr int TYPE_FIRST = 1201, TYPE_LAST = 1212, FONT_FIRST = 1213, FONT_LAST = 1222, FONT_SWITCH = 1223;
}  // namespace

EntityTypesDialog::EntityTypesDialog(QWidget* owner) : EngineDialog("Select Entity Types", owner) {
  static const char* const TYPES[] = {"&Points",
                                      "&Lines",
                                      "&Arcs and Circles",
                                      "Point &Sets",
                                      "Other &Curves",
                                      "Arrays and &Groups",
                                      "&Extended Geometry and Surfaces",
                                      "&Dimensions",
                                      "&Notes, Labels, and Balloons",
                                      "Cross &Hatching",
                                      "Geometric &Tolerancing",
                                      "Center&lines"};
  static const char* const FONTS[] = {"&Solid",     "Short &Dash", "&Phantom",      "&Centerline",    "&Medium Dash",
                                      "&Long Dash", "D&ash Dot",   "Das&h Dot Dot", "Dash Dash Do&t", "Dott&ed"};
  QGridLayout* g = body();
  for (int k = 0; k < 12; ++k) {
    QCheckBox* b = check(TYPE_FIRST + k, TYPES[k]);
    g->addWidget(b, k, 0);
    connect(b, &QCheckBox::toggled, this, [this, k](bool on) {
      if (on) box_checked(TYPE_FIRST + k);
    });
  }
  QCheckBox* fonts = check(FONT_SWITCH, "Entity &Font");
  g->addWidget(fonts, 12, 0);
  connect(fonts, &QCheckBox::toggled, this, [this] { follow_font_box(); });
  auto* box = new QGroupBox("Entity Font", this);
  auto* fg = new QVBoxLayout(box);
  for (int k = 0; k < 10; ++k) {
    QCheckBox* b = check(FONT_FIRST + k, FONTS[k]);
    fg->addWidget(b);
    connect(b, &QCheckBox::toggled, this, [this, k](bool on) {
      if (on) box_checked(FONT_FIRST + k);
    });
  }
  g->addWidget(box, 0, 1, 13, 1);
  add_buttons();
  accept_fields = [this] { return on_ok(); };
  enable_control_range(this, FONT_FIRST, FONT_LAST, false);
}

void EntityTypesDialog::follow_font_box() {
  const bool fonts = is_checked(this, FONT_SWITCH);
  enable_control_range(this, FONT_FIRST, FONT_LAST, fonts);
  enable_control_range(this, TYPE_FIRST, TYPE_LAST, !fonts);
}

void EntityTypesDialog::box_checked(int id) {
  // One type or one font only: the others of its group are cleared.
  if (CMDSTA.filter_mode != 3) return;
  const bool type = id <= TYPE_LAST;
  for (int k = type ? TYPE_FIRST : FONT_FIRST; k <= (type ? TYPE_LAST : FONT_LAST); ++k)
    if (k != id) set_checked(this, k, false);
}

std::int32_t EntityTypesDialog::on_ok() {
  std::array<bool, 12> types{};
  std::array<bool, 10> fonts{};
  for (int k = 0; k < 12; ++k) types[static_cast<std::size_t>(k)] = is_checked(this, TYPE_FIRST + k);
  for (int k = 0; k < 10; ++k) fonts[static_cast<std::size_t>(k)] = is_checked(this, FONT_FIRST + k);
  add_entity_filter_bits(types, fonts, is_checked(this, FONT_SWITCH), CMDSTA.type_mask, CMDSTA.class_mask);
  return 1;
}

// ---- Internal Drawing ID ----

InternalIdDialog::InternalIdDialog(QWidget* owner, const std::string& text)
    : EngineDialog("Internal Drawing ID", owner) {
  QLineEdit* e = field(body(), 6901, "", 0);
  e->setMaxLength(32);
  set_field_text(this, 6901, kept_internal_id(text));
  add_buttons();
}

std::string InternalIdDialog::text() const {
  return std::string(kept_internal_id(field_text(const_cast<InternalIdDialog*>(this), 6901)));
}

// ---- The wrappers and choosers ----

namespace {

// After OK the length of the name in CMDSTA.reply, the rest blank.
std::int32_t name_result(std::int32_t result, std::span<char> name) {
  if (result == 0) return 0;
  const std::string path = path_in(name);
  CMDSTA.reply = static_cast<std::int32_t>(put_path(name, path));
  return result;
}

}  // namespace

std::int32_t ask_pcl5_output(std::span<char> name, const std::int32_t (&sizes)[10][2]) {
  if (!engine_dialogs_available()) return 0;
  const ShownPrecision shown;
  Pcl5OutputDialog d(engine_dialog_owner(), name, sizes);
  return name_result(d.exec(), name);
}

std::int32_t ask_pdf_output(std::span<char> name) {
  if (!engine_dialogs_available()) return 0;
  const ShownPrecision shown;
  PageOutputDialog d(engine_dialog_owner(), true, name);
  return name_result(d.exec(), name);
}

std::int32_t ask_postscript_output(std::span<char> name) {
  if (!engine_dialogs_available()) return 0;
  const ShownPrecision shown;
  PageOutputDialog d(engine_dialog_owner(), false, name);
  return name_result(d.exec(), name);
}

void ask_internal_drawing_id(std::int32_t& length, char* text) {
  if (!engine_dialogs_available()) return;
  const auto n = static_cast<std::size_t>(std::clamp<std::int32_t>(length, 0, INTERNAL_ID_MOST));
  InternalIdDialog d(engine_dialog_owner(), std::string(text, n));
  if (d.exec() == 0) return;
  const std::string kept = d.text();
  std::copy(kept.begin(), kept.end(), text);
  length = static_cast<std::int32_t>(kept.size());
}

void run_pdf_options_dialog() {
  if (!engine_dialogs_available()) return;
  const std::int32_t precision = CMDSTA.display_precision;
  CMDSTA.display_precision = CMDSTA.metric_units == 1 ? 4 : 3;
  {
    PdfOptionsDialog d(engine_dialog_owner());
    d.exec();
  }
  CMDSTA.display_precision = precision;
}

void show_pdf_options() { run_pdf_options_dialog(); }

std::int32_t run_gerber_input_dialog(std::span<char> name) {
  if (!engine_dialogs_available()) return 0;
  GerberInputDialog d(engine_dialog_owner(), name);
  const std::int32_t form = d.exec();
  if (form != 0) put_path(name, path_in(name));
  return form;
}

void run_entity_types_dialog() {
  if (CMDSTA.filter_mode == 1) {
    std::fill(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), 0);
    std::fill(std::begin(CMDSTA.class_mask), std::end(CMDSTA.class_mask), 0);
  }
  if (!engine_dialogs_available()) {
    CMDSTA.key_status = 0;
    return;
  }
  EntityTypesDialog d(engine_dialog_owner());
  CMDSTA.key_status = d.exec() != 0 ? -1 : 0;
}

bool choose_pcl5_output_file(QWidget* owner, std::string& path, std::size_t most) {
  return choose_file(owner, "PCL/5 Output File", "PCL/5 Files (*.pcl)", "pcl", true, most, path);
}

bool choose_pdf_output_file(QWidget* owner, std::string& path, std::size_t most) {
  return choose_file(owner, "Acrobat PDF Output File", "Acrobat PDF Files (*.pdf)", "pdf", true, most, path);
}

bool choose_postscript_output_file(QWidget* owner, std::string& path, std::size_t most) {
  return choose_file(owner, "Postscript Output File", "Postscript Files (*.pos);;Encaspulated Postscript Files (*.eps)",
                     "pos", true, most, path);
}

bool choose_gerber_input_file(QWidget* owner, std::string& path, std::size_t most) {
  return choose_file(owner, "Gerber File Input", "Gerber Files (*.gbr *.art)", "gbr", false, most, path);
}

bool choose_gerber_input_name(std::string& path) { return choose_gerber_input_file(engine_dialog_owner(), path, 256); }
