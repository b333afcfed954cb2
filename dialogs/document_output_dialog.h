// "Interleaf Output" and "FrameMaker Output": one dialog for both document
// exports, asking the output file, the frame size, the plot scale and
// offsets and the frame's origin.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "dialogs/engine_dialog.h"

// The two exports the dialog serves.
struct DocumentOutputKind {
  const char* title;  // the caption and the chooser's title
  const char* filter;  // the chooser's filter
  const char* extension;  // the chooser's default extension
};
extern const DocumentOutputKind INTERLEAF_OUTPUT;
extern const DocumentOutputKind FRAMEMAKER_OUTPUT;

class DocumentOutputDialog : public engine_dialog::EngineDialog {
 public:
  // `name` gets the path ended by a zero.
  DocumentOutputDialog(QWidget* owner, const DocumentOutputKind& kind, std::span<char> name);
  // OK's checks and words: the origin choice 1-4, 0 when a field is refused.
  std::int32_t on_ok();
  // "Set Scale": the fit scale of the keyed frame.
  void set_scale();

 private:
  // A keyed origin coordinate: refused when empty or no number.
  bool take_keyed(int id, float& word);
  const DocumentOutputKind& kind_;
  std::span<char> name_;
};
