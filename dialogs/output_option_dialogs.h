// The output option dialogs ("PCL/5 Output", "Acrobat PDF Output",
// "Postscript Output", "Internal Drawing ID"), "PDF Options", "Gerber Input"
// and "Select Entity Types", built on the engine dialog frame. Declared here
// for the widget tests; the engine calls their wrappers
// (engine/window/output_option_dialogs.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "dialogs/engine_dialog.h"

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
