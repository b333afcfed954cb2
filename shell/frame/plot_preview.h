// The temporary plot file the frame previews and prints: the object that
// owns it and draws its records on a painter, its options dialog and the
// preview pane that shows the page with the plot on it.
#pragma once

#include <QDialog>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class QPainter;
class QRadioButton;
class QLineEdit;

class CPlotFile {
 public:
  CPlotFile();
  virtual ~CPlotFile();

  // 1 when the plot file opens (its name and delete-on-close flag are then
  // kept), else 0.
  std::int32_t OpenPlotFile(std::string_view file_name, bool delete_on_close);
  // Closes the file, deleting it when delete-on-close is set.
  void ClosePlotFile();
  // Draws the whole plot on a painter whose units are thousandths of an
  // inch with y upward; plot coordinates become trunc(1000 v) - offset, held
  // to -32768..32767.
  void DrawPlotFile(QPainter& dc, std::int32_t x_offset, std::int32_t y_offset);
  // Runs the options dialog: 1 on OK, 0 on Cancel.
  std::int32_t EditPlotOptions(QWidget* owner);

  std::string name;  // the open plot file's name, empty when none
  bool open = false;
  bool delete_on_close = true;
  std::int32_t colour_output = 1;  // 1 colours as recorded, 0 everything black
  std::int32_t pen_line_widths = 0;  // 0 widths from the records, 1 from the pen table
  std::array<float, 16> pen_widths{};  // inches, pens 1-16
};

// The device unit of plot coordinate v (inches) against an offset.
std::int32_t plot_device_unit(float v, std::int32_t offset);
// A plot colour word (0x00RRGGBB in the bits of x) as drawn: pure white
// becomes black.
std::uint32_t plot_drawing_colour(std::uint32_t rgb);

// "Plotting/Printing Options" (resource 8100).
class CPlotOptionsDlg : public QDialog {
 public:
  CPlotOptionsDlg(QWidget* owner, std::int32_t colour_output, std::int32_t pen_line_widths,
                  const std::array<float, 16>& widths);
  std::int32_t colour_output() const;
  std::int32_t pen_line_widths() const;
  // False when a width field holds no number (the dialog then stays open).
  bool widths(std::array<float, 16>& out) const;
  void OnScreenLineWidths();
  void OnPenLineWidths();

 protected:
  void accept() override;

 private:
  QRadioButton* colour;
  QRadioButton* black;
  QRadioButton* screen_widths;
  QRadioButton* pen_widths;
  std::array<QLineEdit*, 16> width_fields{};
};

// The preview pane: the page in light grey surroundings with its shadow,
// and the plot clipped to the printable area.
class CPlotPreviewWnd : public QWidget {
 public:
  CPlotPreviewWnd(QWidget* parent, CPlotFile& plot_file);
  std::int32_t paper_width = 8500;  // thousandths of an inch
  std::int32_t paper_height = 11000;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CPlotFile& plot;
};
