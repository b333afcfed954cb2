// The option dialogs of the interchange commands: "DXF Output", "IGES
// Output", "IGES Input", "CGM Input", "CGM Output", "Bulk Data Output" and
// "MOSS GENIO Output", and the decisions of their OK buttons that touch no
// shared words. Each dialog writes the engine's words only from OK.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/app/dialog_window.h"

// ---- Decisions (no shared words) ----

// The smallest pen width for area fills of a DXF output.
float smallest_dxf_pen(float units_scale);
// The factor of IGES input coordinates: 1 unless converting, then 25.4 into
// a metric drawing and 0.03937008 into an English one (metric_drawing 2).
float iges_unit_factor(bool convert, std::int32_t metric_drawing);
// The most characters of an IGES header text.
constexpr std::size_t IGES_HEADER_TEXT_MOST = 64;
// Keeps four header texts (each cut to 64 characters) in a new block: its
// handle (from 1).
std::int32_t store_iges_header_texts(const std::array<std::string, 4>& texts);
// Whether a GENIO model file name can be used: 1 to 20 characters.
bool genio_model_name_fits(std::string_view name);

// ---- The dialogs ----

// A file dialog: "&Filename:" shows the name the command gets (the chosen
// path at the start, or the one the "&..." button picked).
class TranslatorDialog : public VekDialog {
 public:
  // OK: the fields read and stored in order; the dialog's result, or 0 when
  // a field was refused (the dialog stays open).
  virtual std::int32_t on_ok() = 0;
  void accept() override;
  std::int32_t result_code() const { return result_code_; }
  const std::string& name() const { return name_; }

 protected:
  TranslatorDialog(QWidget* parent, const char* caption, int name_id, int browse_id, bool save_chooser,
                   const char* filter, const char* extension);
  void browse();
  // The browse button's chooser title (the dialog's caption when unset).
  void set_chooser_title(const char* title) { chooser_title_ = title; }

  std::string name_;
  int name_id_;
  bool save_chooser_;
  const char* filter_;
  const char* extension_;
  const char* chooser_title_ = nullptr;
  std::int32_t result_code_ = 0;
};

class DxfOutputDialog : public TranslatorDialog {
 public:
  explicit DxfOutputDialog(QWidget* parent);
  std::int32_t on_ok() override;
};

class IgesOutputDialog : public TranslatorDialog {
 public:
  IgesOutputDialog(QWidget* parent, std::int32_t vendor_count, std::string_view vendors);
  std::int32_t on_ok() override;
};

class IgesInputDialog : public TranslatorDialog {
 public:
  IgesInputDialog(QWidget* parent, std::int32_t vendor_count, std::string_view vendors);
  std::int32_t on_ok() override;
};

class CgmInputDialog : public TranslatorDialog {
 public:
  explicit CgmInputDialog(QWidget* parent);
  std::int32_t on_ok() override;
};

class CgmOutputDialog : public TranslatorDialog {
 public:
  explicit CgmOutputDialog(QWidget* parent);
  std::int32_t on_ok() override;

 private:
  void follow_origin();
  void set_scale();
};

class BulkDataDialog : public TranslatorDialog {
 public:
  explicit BulkDataDialog(QWidget* parent);
  std::int32_t on_ok() override;
};

class GenioOutputDialog : public TranslatorDialog {
 public:
  explicit GenioOutputDialog(QWidget* parent);
  std::int32_t on_ok() override;
  const std::string& model() const { return model_; }

 private:
  std::string model_;
};
