// The print and plot dialogs of the plot command in dialog mode: "Plot
// Output", "Printer/Plotter Output Control", "Gerber Output" and the
// continuation dialog; and the "Print/Plot Modals" and "Gerber Output
// Modals" switches their "Modals" buttons open. Each fills its controls when
// it opens and writes the engine's words only when OK passes every field.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shell/app/dialog_window.h"

class QVBoxLayout;

// The origin button accepted last in "Printer/Plotter Output Control"
// (7410-7413) and its duplicate-lines box.
extern std::int32_t printer_origin_choice;
extern std::int32_t printer_remove_duplicates;

// What the three output dialogs share: paper, scale and offsets, origin,
// the solid crosshatch, duplicate and stroke boxes, and the Modals button.
class PlotDialogBase : public VekDialog {
 public:
  // OK: the fields read and stored in order; the dialog's result, or 0 when
  // a field was refused (the dialog then stays open).
  virtual std::int32_t on_ok() = 0;
  void accept() override;
  // The result of the OK that ended the dialog.
  std::int32_t result_code() const { return result_code_; }

 protected:
  explicit PlotDialogBase(QWidget* parent) : VekDialog(parent) {}

  // The controls of a dialog's paper, scale and origin stand in one order
  // of ids from its scale field `scale`: paper X and Y and Set Scale just
  // before it; the X and Y offsets, the four origin buttons and the
  // origin's X and Y after it.
  //
  // "Paper Size" with its X and Y and the Set Scale button (`set_scale`
  // its text).
  void add_paper(QVBoxLayout* layout, int scale, const char* set_scale);
  // "Plot Scale" with the scale and offsets, and "Plot Origin" with its
  // four buttons and the keyed X and Y.
  void add_scale_and_origin(QVBoxLayout* layout, int scale);
  // The scale shown as `value`, the offsets as the last plot left them;
  // the keyed origin as the construction words hold it, its X and Y open
  // only for Key In Coordinates.
  void show_scale_and_origin(int scale, float value);
  // OK's readings: the paper into CMDSTA.move_point; the scale and offsets
  // into CMDSTA and the construction words; the keyed origin (`origin` the
  // button chosen) into the construction words. False when a field was
  // refused.
  bool take_paper(int scale);
  bool take_scale_and_offsets(int scale);
  bool take_keyed_origin(int scale, std::int32_t origin);
  // The browse button: a name chosen by `choose` into `name` and its field.
  void browse_into(std::string& name, int name_field, bool (*choose)(QWidget*, std::string&));

  // The origin buttons first..first+3 and their X, Y fields.
  void set_up_origin(int first, int x_field);
  void follow_origin();
  // The three boxes enabled by their prompt switches.
  void enable_boxes_by_switches();

  int origin_first_ = 0;
  int origin_x_ = 0;
  std::array<int, 3> boxes_{};  // control ids of the hatch, duplicate and stroke boxes (0 none)
  std::int32_t result_code_ = 0;
};

// "Plot Output" (7400) and "Printer/Plotter Output Control" (12100, the
// `printer` form). `pens`: weight and fill pen sizes (inches), then as keyed.
class PlotOutputDialog : public PlotDialogBase {
 public:
  PlotOutputDialog(QWidget* parent, bool printer, std::string& name, float (&pens)[4]);
  std::int32_t on_ok() override;

 private:
  void set_scale();
  void browse();
  bool printer_;
  std::string& name_;
  float (&pens_)[4];
};

// "Gerber Output" (7500).
class GerberOutputDialog : public PlotDialogBase {
 public:
  GerberOutputDialog(QWidget* parent, std::string& name, const float (&gerber_pens)[18]);
  std::int32_t on_ok() override;

 private:
  void set_scale();
  void browse();
  std::string& name_;
};

// "Print/Plot Modals" (1300) and "Gerber Output Modals" (1303): the prompt
// switches as check boxes.
class OutputModalsDialog : public VekDialog {
 public:
  OutputModalsDialog(QWidget* parent, bool gerber);
  void accept() override;

 private:
  bool gerber_;
};
// The procedures of the two Modals dialogs as the output dialogs run them:
// 1 on OK, 0 on Cancel.
std::int32_t print_plot_modals_proc(QWidget* owner);
std::int32_t gerber_output_modals_proc(QWidget* owner);

// The file choosers of the output dialogs' browse buttons (at most 100
// characters): true with the chosen path in `name`.
// The Gerber Output dialog's help on the apertures: the file written is
// RS-274-D, whose D-codes and sizes the aperture file named by
// `file_name_style` (as the writer names it) holds. Touches no shared words.
std::string gerber_aperture_help(std::int32_t file_name_style);
// The integer and decimal digit counts both Gerber dialogs open with: those
// saved last, or 1 and 4 (then saved) when none were saved (both 0). Reads
// and writes GBRFMT.saved_integer_digits and saved_decimal_digits.
std::array<std::int32_t, 2> gerber_digits_shown();

bool choose_plot_output_file(QWidget* owner, std::string& name);
bool choose_gerber_output_file(QWidget* owner, std::string& name);
