// The output option dialogs ("PCL/5 Output", "Acrobat PDF Output",
// "Postscript Output", "Internal Drawing ID"), "PDF Options", "Gerber Input"
// and "Select Entity Types", built on the engine dialog frame. Declared here
// for the widget tests; the engine calls their wrappers
// (engine/window/output_option_dialogs.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "dialogs/engine_dialog.h"

// The placing rows the file-writing output dialogs end with, at rows 3-8 of
// `grid`: the scale and the X and Y offsets, then the plot origin's four
// buttons (crosshair, key-in, choose point, lower-left corner) and the
// keyed X and Y. Their ids run in one order from the scale's: the offsets
// + 1 and + 2, the buttons + 3 to + 6, the keyed X and Y + 7 and + 8.
struct PlacingLabels {
  const char* scale;
  const char* offset_x;
  const char* offset_y;
  const char* origin;  // the buttons' group
  std::array<const char*, 4> buttons;
  const char* x;
  const char* y;
};
inline constexpr int PLACING_OFFSET_X = 1, PLACING_CROSSHAIR = 3, PLACING_KEYED = 4, PLACING_LOWER_LEFT = 6,
                     PLACING_ORIGIN_X = 7;
// The rows; the origin's button group, for the dialog to follow.
QButtonGroup* add_placing_rows(engine_dialog::EngineDialog& d, QGridLayout* grid, int scale,
                               const PlacingLabels& labels);
// The placing as the dialog opens: the offsets as the last plot left them,
// the lower-left corner, the keyed X and Y 0.
void show_placing(engine_dialog::EngineDialog& d, int scale);
// The keyed X and Y open only with the key-in button, and with more than
// one view only the lower-left corner is offered.
void couple_keyed_origin(engine_dialog::EngineDialog& d, QButtonGroup* origins, int scale);
// The rows as OK reads them, in order: the scale (above 0), the offsets,
// the origin button (1-4; none reads as 1) and, for the key-in, the keyed
// X and Y by `take_keyed` (a plain real unless told); nothing once a field
// is refused.
struct PlacingAnswers {
  float scale = 0.0f, offset_x = 0.0f, offset_y = 0.0f;
  std::int32_t origin = 1;
  float x = 0.0f, y = 0.0f;
};
std::optional<PlacingAnswers> take_placing(engine_dialog::EngineDialog& d, int scale,
                                           const std::function<bool(int id, float& value)>& take_keyed = {});

// "PCL/5 Output" over the caller's name buffer and size table.
class Pcl5OutputDialog : public engine_dialog::EngineDialog {
 public:
  Pcl5OutputDialog(QWidget* owner, std::span<char> name, const std::int32_t (&sizes)[10][2]);
  // OK's checks and words: the packed result, 0 when a field is refused.
  std::int32_t on_ok();
  // "Set Scale": the fit scale of the chosen pair.
  void set_scale();

 private:
  std::int32_t pair() const;
  std::span<char> name_;
  const std::int32_t (&sizes_)[10][2];
};

// "Acrobat PDF Output" (pdf) or "Postscript Output".
class PageOutputDialog : public engine_dialog::EngineDialog {
 public:
  PageOutputDialog(QWidget* owner, bool pdf, std::span<char> name);
  std::int32_t on_ok();
  void set_scale();
  void item_chosen(std::int32_t item);
  // The control id of the PDF dialog's control `pdf_id` in this dialog.
  int id(int pdf_id) const;

 private:
  void follow_controls();
  std::int32_t item() const;
  bool pdf_;
  std::span<char> name_;
};

// "PDF Options" over its three settings, copied in at construction.
class PdfOptionsDialog : public engine_dialog::EngineDialog {
 public:
  explicit PdfOptionsDialog(QWidget* owner);
  // OK's checks and words: 1, or 0 when a width is refused.
  std::int32_t on_ok();
  void follow_mode();
};

// "Gerber Input" over the caller's name buffer.
class GerberInputDialog : public engine_dialog::EngineDialog {
 public:
  GerberInputDialog(QWidget* owner, std::span<char> name);
  // The data form (1 or 2), 0 when a field is refused.
  std::int32_t on_ok();

 private:
  std::span<char> name_;
};

// "Select Entity Types".
class EntityTypesDialog : public engine_dialog::EngineDialog {
 public:
  explicit EntityTypesDialog(QWidget* owner);
  std::int32_t on_ok();
  void follow_font_box();
  void box_checked(int id);
};

// "Internal Drawing ID" over a text of at most 40 characters.
class InternalIdDialog : public engine_dialog::EngineDialog {
 public:
  InternalIdDialog(QWidget* owner, const std::string& text);
  std::string text() const;
};

// The save choosers of the output dialogs' "..." buttons and the Gerber
// file chooser: true with a path of at most `most` characters.
bool choose_pcl5_output_file(QWidget* owner, std::string& path, std::size_t most);
bool choose_pdf_output_file(QWidget* owner, std::string& path, std::size_t most);
bool choose_postscript_output_file(QWidget* owner, std::string& path, std::size_t most);
bool choose_gerber_input_file(QWidget* owner, std::string& path, std::size_t most);
