// Printing plot files and the frame's plot preview: the Print and Print
// Preview commands, entering and leaving the preview, printing a plot file
// page by page (one page a copy), and the standalone printing the plot
// command uses when there is no frame.
//
// Sections: shared words; helpers; the frame's commands; preview; printing;
// the routines the engine calls.
#include "shell/frame/plot_printing.h"

#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <array>
#include <cmath>
#include <memory>

#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/saved_state.h"
#include "engine/window/frame_bridge.h"
#include "engine/window/plot_printing.h"
#include "engine/window/prompt_window.h"
#include "engine/window/window_commands.h"
#include "engine/window/window_layer.h"
#include "shell/device/graphics_window.h"
#include "shell/frame/about_printing.h"
#include "shell/frame/main_frame.h"

// ---- Shared words ----

std::string chosen_file_path;
float print_page_size[2] = {8.0f, 10.5f};
std::int32_t plot_copies = 1;
std::int32_t print_cancelled = 0;

namespace {

// ---- Helpers ----

constexpr std::int32_t PLOT_COMMAND = 16385;
constexpr std::int32_t PREVIEW_PRINT = 12001;
constexpr std::int32_t PREVIEW_OPTIONS = 12002;
constexpr std::int32_t PREVIEW_CLOSE = 12003;
constexpr const char* DOCUMENT_NAME = "CAD Vek Plot";
constexpr std::size_t TEMP_NAME_CHARS = 256;

std::unique_ptr<CPlotFile> standalone_plot_file;

// Escape on the preview is its Close. Watched on the whole application while
// the preview is up: the key may land on the pane, on the bar or on the
// frame itself, and must never reach the engine, which would leave its menu
// under the page the preview still shows. A box the preview opened (the
// options) keeps its own Escape.
class PreviewEscape : public QObject {
 public:
  PreviewEscape(MainFrame& frame) : QObject(&frame), frame_(frame) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
      return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !widget || widget->window() != &frame_ ||
        QApplication::activeModalWidget() != nullptr || !frame_.previewing())
      return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
      // Left after the key's own dispatch: the pane goes with the preview.
      QTimer::singleShot(0, &frame_, [frame = &frame_] { frame->leave_plot_preview(true); });
    }
    event->accept();
    return true;
  }

 private:
  MainFrame& frame_;
};

void show_in_area(PromptArea area, std::string_view text) {
  PromptText<56> record(text);
  ig01(area, record);
}

// A new temporary file's name in chosen_file_path; false when none can be made.
bool new_plot_file_name() {
  std::array<char, TEMP_NAME_CHARS> field;
  std::int32_t length = 0;
  make_temp_file_name(field, length);
  if (length <= 0) return false;
  chosen_file_path.assign(field.data(), static_cast<std::size_t>(length));
  return true;
}

// The printable page of the printer in inches.
void take_print_page_size(QPrinter& printer) {
  const int resolution = std::max(printer.resolution(), 1);
  const QRect printable = printer.pageLayout().paintRectPixels(resolution);
  print_page_size[0] = static_cast<float>(printable.width()) / static_cast<float>(resolution);
  print_page_size[1] = static_cast<float>(printable.height()) / static_cast<float>(resolution);
}

std::unique_ptr<QPrinter>& standalone_printer_slot() {
  static std::unique_ptr<QPrinter> printer;
  return printer;
}

// A print dialog without page numbers, selection or print-to-file box.
void prepare_print_dialog(QPrintDialog& dialog) {
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
}

}  // namespace

QPrinter& standalone_printer() {
  std::unique_ptr<QPrinter>& printer = standalone_printer_slot();
  if (!printer) printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer;
}

CPlotFile* standalone_plot() { return standalone_plot_file.get(); }

// ---- Printing ----

bool print_plot_pages(QPrinter& printer, CPlotFile& plot, std::int32_t copies, bool pump_messages) {
  printer.setDocName(DOCUMENT_NAME);
  printer.setCopyCount(1);  // each copy is a page of its own
  if (copies <= 0) return true;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const int resolution = std::max(printer.resolution(), 1);
  const QRect printable = printer.pageLayout().paintRectPixels(resolution);
  const std::int32_t half_w = static_cast<std::int32_t>(std::trunc(print_page_size[0] * 500.0f));
  const std::int32_t half_h = static_cast<std::int32_t>(std::trunc(print_page_size[1] * 500.0f));
  bool ok = true;
  for (std::int32_t copy = 0; copy < copies; ++copy) {
    if (copy > 0 && !printer.newPage()) {
      ok = false;
      break;
    }
    painter.save();
    // Thousandths of an inch, y upward, origin at the page centre.
    painter.translate(printable.width() / 2.0, printable.height() / 2.0);
    painter.scale(resolution / 1000.0, -resolution / 1000.0);
    plot.DrawPlotFile(painter, half_w, half_h);
    painter.restore();
    if (pump_messages) QCoreApplication::processEvents();
    if (print_cancelled != 0) break;
  }
  if (!ok) printer.abort();
  painter.end();
  return ok;
}

// ---- The frame's commands ----

QPrinter& MainFrame::printer() {
  if (!frame_printer) frame_printer = new QPrinter(QPrinter::HighResolution);
  return *frame_printer;
}

void MainFrame::print_command() {
  QPrinter& p = printer();
  p.setCopyCount(copies);
  CMDSTA.reply = 1;
  show_in_area(MESSAGE_AREA, "Output");
  show_in_area(HINT_AREA, "Choose the printer, printer properties and copies");
  QPrintDialog dialog(&p, this);
  prepare_print_dialog(dialog);
  if (dialog.exec() != QDialog::Accepted) {
    ig08(CLEAR_MESSAGE_LINE);
    return;
  }
  copies = static_cast<std::uint16_t>(std::clamp(p.copyCount(), 0, 0xFFFF));
  ICNTL.print_request = 2;
  take_print_page_size(p);
  if (!new_plot_file_name()) return;
  post_command(PLOT_COMMAND);
}

void MainFrame::print_setup_command() {
  if (QPrinterInfo::availablePrinterNames().isEmpty()) {
    // Nothing to set up: said where the result of a command is said.
    show_status_notice("No Printer Is Configured");
    return;
  }
  QPageSetupDialog dialog(&printer(), this);
  (void)dialog.exec();  // the printer keeps what the user chose, Cancel changes nothing
}

void MainFrame::print_preview_command() {
  QPrinter& p = printer();
  ICNTL.print_request = 1;
  copies = 1;
  p.setCopyCount(1);
  if (QPrinterInfo::defaultPrinter().isNull() && p.outputFormat() != QPrinter::PdfFormat) {
    // No printer to preview for: the dialog is shown and its answer not used.
    QPrintDialog dialog(&p, this);
    prepare_print_dialog(dialog);
    dialog.exec();
    return;
  }
  take_print_page_size(p);
  const QPageLayout layout = p.pageLayout();
  const QSizeF paper = layout.pageSize().size(QPageSize::Millimeter);
  // Tenths of a millimetre times 1000 / 254, in the page's orientation.
  std::int32_t w = static_cast<std::int32_t>(std::lround(paper.width() * 10.0)) * 1000 / 254;
  std::int32_t h = static_cast<std::int32_t>(std::lround(paper.height() * 10.0)) * 1000 / 254;
  if (layout.orientation() != QPageLayout::Portrait) std::swap(w, h);
  paper_width = w;
  paper_height = h;
  if (!new_plot_file_name()) return;
  post_command(PLOT_COMMAND);
}

// ---- Preview ----

bool MainFrame::enter_plot_preview() {
  if (preview_flag) return false;
  if (frame_plot_file.OpenPlotFile(chosen_file_path, true) == 0) return false;
  show_in_area(HINT_AREA, "Review, adjust display options, then print or close");

  preview = new CPlotPreviewWnd(this, frame_plot_file);
  preview->paper_width = paper_width;
  preview->paper_height = paper_height;
  preview_tool_bar = new QToolBar(this);
  preview_tool_bar->setObjectName(QString::number(0xE802));
  preview_tool_bar->setMovable(false);
  const std::array<std::pair<std::int32_t, const char*>, 3> buttons = {
      {{PREVIEW_PRINT, "Print"}, {PREVIEW_OPTIONS, "Options..."}, {PREVIEW_CLOSE, "Close"}}};
  for (const auto& [id, text] : buttons) {
    QAction* a = preview_tool_bar->addAction(text);
    a->setData(id);
    const std::int32_t command = id;
    connect(a, &QAction::triggered, this, [this, command] {
      if (command == PREVIEW_PRINT) {
        leave_plot_preview(false);
        print_plot(false);
      } else if (command == PREVIEW_OPTIONS) {
        if (frame_plot_file.EditPlotOptions(this) == 1 && preview) preview->update();
      } else {
        leave_plot_preview(true);
      }
    });
  }
  addToolBar(Qt::TopToolBarArea, preview_tool_bar);

  const std::array<QWidget*, 3> shown_bars = {geometry_tool_bar, drafting_tool_bar, attribute_dock};
  for (std::size_t k = 0; k < shown_bars.size(); ++k) {
    saved_bar_visible[k] = !shown_bars[k]->isHidden();
    shown_bars[k]->hide();
  }
  // The graphics window steps aside (it is kept, not deleted) for the pane;
  // the frame is never without a central widget, so that no bar takes the
  // room meanwhile and keeps it afterwards.
  QWidget* kept = takeCentralWidget();
  setCentralWidget(preview);
  if (kept) kept->hide();
  menuBar()->hide();
  preview_flag = true;
  preview_escape = new PreviewEscape(*this);
  qApp->installEventFilter(preview_escape);
  return true;
}

void MainFrame::leave_plot_preview(bool delete_file) {
  if (!preview_flag) return;
  delete preview_escape;
  preview_escape = nullptr;
  if (delete_file) frame_plot_file.ClosePlotFile();
  // The graphics window takes its place again before the bars come back:
  // bars shown into a frame without a central widget take all its room, and
  // that layout would be kept and saved.
  takeCentralWidget();
  setCentralWidget(graphics);
  graphics->show();
  // The keyboard goes back to the graphics window, which lost it when it was
  // hidden: the engine's key-ins and menus read the keys there.
  graphics->setFocus(Qt::OtherFocusReason);
  delete preview;
  preview = nullptr;
  delete preview_tool_bar;
  preview_tool_bar = nullptr;
  const std::array<QWidget*, 3> shown_bars = {geometry_tool_bar, drafting_tool_bar, attribute_dock};
  for (std::size_t k = 0; k < shown_bars.size(); ++k) shown_bars[k]->setVisible(saved_bar_visible[k]);
  menuBar()->show();
  update();
  select_menu_set(current_set_command);
  preview_flag = false;
  ICNTL.print_request = 0;
  CMDSTA.menu_group = 1;
  ig08(CLEAR_MESSAGE_LINE);
}

void MainFrame::print_plot(bool reopen) {
  if (reopen && frame_plot_file.OpenPlotFile(chosen_file_path, true) == 0) return;
  QPrinter& p = printer();
  setEnabled(false);
  // The box stands apart from the disabled frame, so that its Cancel works.
  CPrintingDlg printing;
  printing.show();
  QCoreApplication::processEvents();
  (void)print_plot_pages(p, frame_plot_file, copies, true);
  printing.hide();
  // The plot file goes whether or not the spooler took every page.
  frame_plot_file.delete_on_close = true;
  frame_plot_file.ClosePlotFile();
  setEnabled(true);
}

// ---- The routines the engine calls ----

void show_plot_preview() {
  if (the_frame) (void)the_frame->enter_plot_preview();
}

void print_plot_preview() {
  if (the_frame) the_frame->print_plot(true);
}

void choose_plot_printer() {
  QPrinter& p = standalone_printer();
  p.setCopyCount(std::max(plot_copies, 1));
  CMDSTA.reply = 1;
  bool chosen = false;
  if (window_system_running()) {
    QPrintDialog dialog(&p, the_frame);
    prepare_print_dialog(dialog);
    chosen = dialog.exec() == QDialog::Accepted;
  }
  if (!chosen) {
    if (ICNTL.dialog_mode != 1) CMDSTA.reply = 0;
    return;
  }
  plot_copies = p.copyCount();
  take_print_page_size(p);
  if (!new_plot_file_name()) {
    CMDSTA.reply = 0;
    return;
  }
  standalone_plot_file = std::make_unique<CPlotFile>();
}

void print_plot_file() {
  if (!standalone_plot_file) return;
  if (standalone_plot_file->OpenPlotFile(chosen_file_path, true) == 0) return;
  take_print_page_size(standalone_printer());
  (void)print_plot_pages(standalone_printer(), *standalone_plot_file, plot_copies, false);
  standalone_plot_file->ClosePlotFile();
}

void release_plot_file() { standalone_plot_file.reset(); }

void show_plot_options() {
  if (the_frame) {
    (void)the_frame->plot_file().EditPlotOptions(the_frame);
  } else if (standalone_plot_file) {
    (void)standalone_plot_file->EditPlotOptions(nullptr);
  }
}
