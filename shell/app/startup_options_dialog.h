// The start-up options dialog ("CAD Vek Options").
#pragma once

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>

#include "shell/app/dialog_window.h"
#include "shell/app/startup_answers.h"
#include "shell/startup_dialogs.h"

class StartupOptionsDialog : public VekDialog {
 public:
  explicit StartupOptionsDialog(QWidget* parent = nullptr);
  StartupAnswers answers() const;

 private:
  void follow_display_choice();
  void follow_recording_choice();
  void choose_font();

  QLineEdit* user_name_;
  QLineEdit* pattern_directory_;
  QLineEdit* keylog_file_;
  QLineEdit* playbacks_;
  QButtonGroup* backup_;
  QButtonGroup* display_;
  QButtonGroup* menu_colour_;
  QButtonGroup* recording_;
  QButtonGroup* mouse_buttons_;
  QButtonGroup* menu_font_;
};

// run_startup_options_dialog runs the dialog modally over the engine's
// window: 1 after OK (the answer file written), 0 after Cancel.
