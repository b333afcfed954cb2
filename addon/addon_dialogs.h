// The add-on's message boxes and file choosers behind one interface: the
// window's boxes and choosers while a window system runs, the prompt layer
// on the console without one (a Yes/No question through ig04, a chooser as
// a typed name through key_in_text), and a host a test installs to answer
// them itself.
#pragma once

#include <string>
#include <string_view>

enum class AddonChooserKind { OPEN, SAVE };

// One file chooser: its kind, the folder it opens in and the name it shows
// at first. The filter list is the add-on's own (".zov" files first, then
// ".dwg" files, then all files).
struct AddonChooserRequest {
  AddonChooserKind kind = AddonChooserKind::OPEN;
  std::string initial_folder;  // empty: the current folder
  std::string initial_name;  // save chooser: the name shown at first
};

// What shows the add-on's boxes and choosers.
class AddonDialogHost {
 public:
  virtual ~AddonDialogHost() = default;
  // A box with `caption`, `text` and an OK button.
  virtual void show_message(std::string_view caption, std::string_view text) = 0;
  // A box with Yes and No buttons; true for Yes.
  virtual bool ask_yes_no(std::string_view caption, std::string_view text) = 0;
  // A file chooser; true with the chosen (or typed) path in `chosen`, false
  // when cancelled.
  virtual bool choose_file(const AddonChooserRequest& request, std::string& chosen) = 0;
};

// The host the add-on uses now: the one installed, else the program's own.
AddonDialogHost& addon_dialogs();
// Installs `host` (a test's), or the program's own again for nullptr.
void install_addon_dialog_host(AddonDialogHost* host);

// Short forms of the three calls on addon_dialogs().
void addon_message_box(std::string_view caption, std::string_view text);
bool addon_yes_no_box(std::string_view caption, std::string_view text);
