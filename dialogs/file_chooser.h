// One file chooser of the dialog mode, shared by the plain choosers and the
// output dialogs' browse buttons: a modal QFileDialog owned by the main
// window (or the dialog that asks); without a windowed application every
// chooser answers Cancel.
#pragma once

#include <QString>
#include <cstddef>
#include <string>

class QWidget;

enum class ChooserKind { OPEN, SAVE };

// One chooser: its title, its filter list and the extension added to a name
// typed without one.
struct ChooserSpec {
  QString title;
  QString filters;  // separated by ";;"
  QString default_extension;
  ChooserKind kind = ChooserKind::OPEN;
  bool must_exist = true;  // open choosers: the file must exist
  int filter_index = 1;  // from 1
  QString start_file;  // the name shown at first (none when empty)
  QString start_folder;  // the folder shown at first (the current folder when empty)
};

// A chooser of `extension` files described as `description` ("DXF Files").
ChooserSpec plain_chooser(const char* title, const char* description, const char* extension, ChooserKind kind);
// Runs the chooser; true with the chosen path (Latin-1) and the filter index
// the user left selected.
bool run_chooser(ChooserSpec& spec, std::string& path, QWidget* owner = nullptr);
// The same, but a chosen path longer than `most` characters is refused and
// `path` is left as it was.
bool chosen_within(ChooserSpec& spec, std::string& path, QWidget* owner, std::size_t most);

// The "Bill of Materials Output File" chooser of the format dialog's browse
// button, owned by that dialog and starting from `name`: true with the
// chosen path (at most 100 characters) in `name`.
bool run_bom_output_chooser(QWidget* owner, std::string& name);
