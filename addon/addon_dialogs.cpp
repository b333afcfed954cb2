// The program's own host of the add-on's boxes and choosers: Qt boxes and
// the shared file chooser in the window, the prompt layer on the console.
#include "addon/addon_dialogs.h"

#include <QMessageBox>
#include <QString>

#include "addon/engine_bindings.h"
#include "dialogs/file_chooser.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/prompt/option_lists.h"
#include "engine/store/saved_state.h"
#include "engine/window/window_layer.h"
#include "shell/message_box.h"

namespace {

QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

class ProgramDialogHost final : public AddonDialogHost {
 public:
  void show_message(std::string_view caption, std::string_view text) override {
    // Without a window the text goes to the console.
    show_message_box(caption, text);
  }

  bool ask_yes_no(std::string_view caption, std::string_view text) override {
    if (!window_system_running()) {
      Prompt36 question(text);
      ig04(question);
      return CMDSTA.reply == 1;
    }
    // No owner window, as the add-on's other boxes.
    QMessageBox box(QMessageBox::Question, latin1(caption), latin1(text), QMessageBox::Yes | QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  }

  bool choose_file(const AddonChooserRequest& request, std::string& chosen) override {
    if (!window_system_running()) {
      // The console: the path typed after a prompt; an empty answer cancels.
      char answer[ADDON_CHOOSER_TYPED_MOST + 1] = {};
      addon::key_in_text(request.kind == AddonChooserKind::SAVE ? "Save Zov File As:" : "Open Zov File:",
                         ADDON_CHOOSER_TYPED_MOST, answer);
      if (CMDSTA.reply <= 0 || answer[0] == '\0') return false;
      chosen = answer;
      return true;
    }
    ChooserSpec spec;
    spec.title = request.kind == AddonChooserKind::SAVE ? "Save As" : "Open";
    spec.filters = "Zov Files (*.zov);;Cad Files (*.dwg);;All Files (*)";
    spec.default_extension = "zov";
    spec.kind = request.kind == AddonChooserKind::SAVE ? ChooserKind::SAVE : ChooserKind::OPEN;
    spec.start_folder = latin1(request.initial_folder);
    spec.start_file = latin1(request.initial_name);
    return run_chooser(spec, chosen);
  }

 private:
  static constexpr std::int32_t ADDON_CHOOSER_TYPED_MOST = 255;
};

ProgramDialogHost program_host;
AddonDialogHost* installed_host = nullptr;

}  // namespace

AddonDialogHost& addon_dialogs() { return installed_host ? *installed_host : program_host; }

void install_addon_dialog_host(AddonDialogHost* host) { installed_host = host; }

void addon_message_box(std::string_view caption, std::string_view text) { addon_dialogs().show_message(caption, text); }

bool addon_yes_no_box(std::string_view caption, std::string_view text) {
  return addon_dialogs().ask_yes_no(caption, text);
}
