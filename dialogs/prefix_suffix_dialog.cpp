// "Dimension Prefix/Suffix": a dimension's new prefix and suffix.
#include "engine/window/prefix_suffix_dialog.h"

#include "dialogs/annotation_dialog_rules.h"
#include "dialogs/engine_dialog.h"

using namespace engine_dialog;

namespace {

constexpr std::int32_t PREFIX_FIELD = 11001, SUFFIX_FIELD = 11002;

}  // namespace

// The typed text passes through two locals: accept_fields puts dimension_affix's form of each
// field there, and only a nonzero exec() copies them out. With dialogs unavailable or the box
// cancelled, the result is 0 and both arguments keep their old text.
std::int32_t run_prefix_suffix_dialog(std::string& prefix, std::string& suffix) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  EngineDialog d("Dimension Prefix/Suffix", owner);
  d.field(d.body(), PREFIX_FIELD, "&Prefix:", 0)->setMaxLength(static_cast<int>(DIMENSION_AFFIX_MOST));
  d.field(d.body(), SUFFIX_FIELD, "&Suffix:", 1)->setMaxLength(static_cast<int>(DIMENSION_AFFIX_MOST));
  d.add_buttons();
  // The lambda captures these by reference, so they must live until exec() returns.
  std::string typed_prefix, typed_suffix;
  d.accept_fields = [&]() -> std::int32_t {
    typed_prefix = dimension_affix(field_text(&d, PREFIX_FIELD));
    typed_suffix = dimension_affix(field_text(&d, SUFFIX_FIELD));
    return 1;
  };
  if (d.exec() == 0) return 0;
  prefix = typed_prefix;
  suffix = typed_suffix;
  return 1;
}
