// The class every dialog of the program derives from: it reopens where the
// user left it (the placement is kept under "Windows"/<caption>) and gives
// the system cursor back while it is open. Also the window layer's message
// dialog.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QRect>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/startup_dialogs.h"

class VekDialog : public QDialog {
 public:
  explicit VekDialog(QWidget* parent = nullptr);
  ~VekDialog() override;

  void setVisible(bool visible) override;
  void done(int result) override;

 private:
  void restore_placement();
  void save_placement();

  bool initialised_ = false;
  bool placement_saved_ = false;
  bool gave_cursor_back_ = false;
};

// A window placement record of 44 bytes: length, flags, show command,
// minimised and maximised positions, normal rectangle. It is kept as
// hexadecimal text under "Windows"/<caption>.
struct WindowPlacement {
  std::int32_t show_command = 1;  // 1 normal, 2 minimised, 3 maximised
  QRect normal;
};
QByteArray encode_placement(const WindowPlacement& placement);
// False when the bytes are not a placement record or its rectangle is empty.
bool decode_placement(const QByteArray& bytes, WindowPlacement& placement);

// Moves a window, keeping its size, to the middle of the screen.
void centre_window(QWidget& window);

// show_message_dialog shows its text modally, or replaces the text when the
// dialog is already open. The message dialog's window while it is open, else
// null:
QDialog* open_message_dialog();

// Start-up error text n (1-7) with a file name (cut to 127 characters); empty
// for other numbers.
std::string startup_error_text(std::int32_t n, std::string_view file_name);
// show_startup_error (the engine's) shows start-up error n in the message
// dialog.
