// Stand-in until the dialog class and the start-up dialogs are built: the
// message dialog is a plain message box, and the start-up options dialog
// accepts the default answers without showing itself.
#include <string>

#include "shell/engine_services.h"
#include "shell/message_box.h"
#include "shell/startup_dialogs.h"

void show_message_dialog(std::string_view text) { show_message_box("CAD Vek", text); }

std::int32_t run_startup_options_dialog() { return 1; }

void show_startup_error(std::int32_t number, std::string_view file_name) {
  const std::string name(file_name.substr(0, 127));
  std::string text;
  switch (number) {
    case 1: text = "Cannot open vudo.user file\n\n" + name + "\n\nCheck for access rights and locked objects."; break;
    case 2: text = "Cannot open keys file!"; break;
    case 3:
      text = "Cannot access or create vorudiz.user file\n\n" + name +
             "\n\nin the user's home directory.  Check access rights.";
      break;
    case 4: text = "Cannot open private pattern directory\n\n" + name; break;
    case 5: text = "Cannot open keylog file\n\n " + name; break;
    case 6: text = "Error reading mbox file header"; break;
    case 7: text = "Error reading mbox file"; break;
    default: return;
  }
  show_message_dialog(text);
}
