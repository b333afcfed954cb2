// The program's dialog class (placement kept, cursor given back) and the message dialog.
#include "shell/app/dialog_window.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <cstring>

#include "engine/window/cursor.h"
#include "engine/window/main_window.h"
#include "engine/window/window_layer.h"
#include "engine/window/window_services.h"
#include "platform/os/stop_signals.h"
#include "shell/app_settings.h"
#include "shell/device/graphics_device.h"
#include "shell/message_box.h"

namespace {

constexpr int PLACEMENT_BYTES = 44;
constexpr qsizetype CAPTION_MAX = 1023;
constexpr int PLACEMENT_SIDE_MAX = 100000;

std::string placement_entry(const QString& caption) { return caption.left(CAPTION_MAX).toLatin1().toStdString(); }

void put_word(QByteArray& bytes, int at, std::int32_t value) {
  auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

std::int32_t word_at(const QByteArray& bytes, int at) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return static_cast<std::int32_t>(u);
}

// Shows the busy cursor until the engine has had its next turn.
void show_busy_cursor_briefly() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QTimer::singleShot(0, [] { QApplication::restoreOverrideCursor(); });
}

class MessageDialog : public VekDialog {
 public:
  explicit MessageDialog(QWidget* owner) : VekDialog(owner) {
    setWindowTitle("CAD Vek");
    setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation));
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(this);
    text_->setObjectName("11401");
    text_->setAlignment(Qt::AlignCenter);
    layout->addWidget(text_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
  }
  void set_text(std::string_view text) {
    text_->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    adjustSize();
  }

 private:
  QLabel* text_;
};

QPointer<MessageDialog> message_dialog;

// A field takes its whole text when it gets the focus, by Tab, by a click
// or as its dialog opens, so that what is typed replaces the value shown
// rather than running on from it. A click's own press puts the cursor
// where it landed, so after a click the text is selected at the button's
// release. The window merely coming back to the front leaves the field as
// it was.
class SelectTextOnFocus : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit) return false;
    if (event->type() == QEvent::FocusIn) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      const bool first = !edit->property(FOCUSED_BEFORE).toBool();
      edit->setProperty(FOCUSED_BEFORE, true);
      if (reason == Qt::MouseFocusReason)
        edit->setProperty(SELECT_AT_RELEASE, true);
      else if (first || (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason))
        edit->selectAll();
    } else if (event->type() == QEvent::MouseButtonRelease && edit->property(SELECT_AT_RELEASE).toBool()) {
      edit->setProperty(SELECT_AT_RELEASE, false);
      // A drag over part of the text keeps the part the user chose.
      if (!edit->hasSelectedText()) edit->selectAll();
    }
    return false;
  }

 private:
  static constexpr const char* FOCUSED_BEFORE = "zovozi_focused_before";
  static constexpr const char* SELECT_AT_RELEASE = "zovozi_select_at_release";
};

}  // namespace

VekDialog::VekDialog(QWidget* parent) : QDialog(parent) {
  // The dialog gets the system cursor while it is open.
  if (cursor_tracking == 1) {
    set_cursor_tracking_value(0);
    gave_cursor_back_ = true;
  }
}

VekDialog::~VekDialog() {
  if (!placement_saved_ && isVisible()) save_placement();
  if (gave_cursor_back_) set_cursor_tracking_value(1);
}

void VekDialog::setVisible(bool visible) {
  if (visible && !initialised_) {
    initialised_ = true;
    auto* select_on_focus = new SelectTextOnFocus(this);
    for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(select_on_focus);
    restore_placement();
    // What the engine drew before it asks is shown under the box (a
    // question such as "Are the Results As Desired?" is about it).
    update_graphics_window();
  }
  QDialog::setVisible(visible);
  // After a stopping signal no box waits for an answer: the program is
  // shutting down, and the box is cancelled as soon as its loop runs.
  if (visible && stop_signal_received() != 0) QTimer::singleShot(0, this, [this] { reject(); });
}

void VekDialog::done(int result) {
  save_placement();
  placement_saved_ = true;
  if (gave_cursor_back_) {
    set_cursor_tracking_value(1);
    gave_cursor_back_ = false;
  }
  show_busy_cursor_briefly();
  QDialog::done(result);
}

void VekDialog::restore_placement() {
  QString caption = windowTitle();
  if (caption.isEmpty()) return;
  std::string value = get_app_setting("Windows", placement_entry(caption), "");
  WindowPlacement placement;
  if (value.empty() || !decode_placement(QByteArray::fromHex(QByteArray::fromStdString(value)), placement)) return;
  setGeometry(placement.normal);
  if (placement.show_command == 3) setWindowState(windowState() | Qt::WindowMaximized);
}

void VekDialog::save_placement() {
  // A dialog without a caption could never be found again by it.
  QString caption = windowTitle();
  if (caption.isEmpty()) return;
  WindowPlacement placement;
  placement.show_command = isMaximized() ? 3 : isMinimized() ? 2 : 1;
  placement.normal = normalGeometry().isValid() ? normalGeometry() : geometry();
  // A placement that cannot be kept only means the dialog opens where it would anyway.
  (void)put_app_setting("Windows", placement_entry(caption), encode_placement(placement).toHex().toStdString());
}

QByteArray encode_placement(const WindowPlacement& placement) {
  QByteArray bytes(PLACEMENT_BYTES, '\0');
  const std::array<std::int32_t, 11> words = {PLACEMENT_BYTES,
                                              0,
                                              placement.show_command,
                                              -1,
                                              -1,
                                              -1,
                                              -1,
                                              placement.normal.left(),
                                              placement.normal.top(),
                                              placement.normal.left() + placement.normal.width(),
                                              placement.normal.top() + placement.normal.height()};
  for (int i = 0; i < 11; ++i) put_word(bytes, 4 * i, words[static_cast<std::size_t>(i)]);
  return bytes;
}

bool decode_placement(const QByteArray& bytes, WindowPlacement& placement) {
  if (bytes.size() != PLACEMENT_BYTES || word_at(bytes, 0) != PLACEMENT_BYTES) return false;
  std::int64_t left = word_at(bytes, 28), top = word_at(bytes, 32);
  std::int64_t width = std::int64_t{word_at(bytes, 36)} - left, height = std::int64_t{word_at(bytes, 40)} - top;
  if (width <= 0 || height <= 0 || width > PLACEMENT_SIDE_MAX || height > PLACEMENT_SIDE_MAX) return false;
  if (left < -PLACEMENT_SIDE_MAX || left > PLACEMENT_SIDE_MAX || top < -PLACEMENT_SIDE_MAX || top > PLACEMENT_SIDE_MAX)
    return false;
  placement.show_command = word_at(bytes, 8);
  placement.normal =
      QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
  return true;
}

void centre_window(QWidget& window) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->geometry().center());
  window.move(frame.topLeft());
}

void show_message_dialog(std::string_view text) {
  if (!window_system_running()) {
    show_message_box("CAD Vek", text);  // the console has it
    return;
  }
  if (message_dialog) {
    message_dialog->set_text(text);
    return;
  }
  GraphicsDevice* device = graphics_device();
  MessageDialog dialog(device ? device->window.data() : nullptr);
  message_dialog = &dialog;
  dialog.set_text(text);
  centre_window(dialog);
  dialog.exec();
}

QDialog* open_message_dialog() { return message_dialog.data(); }

std::string startup_error_text(std::int32_t n, std::string_view file_name) {
  static const char* const texts[] = {
      "Cannot open vudo.user file\n\n%s\n\nCheck for access rights and locked objects.",
      "Cannot open keys file!",
      "Cannot access or create vorudiz.user file\n\n%s\n\nin the user's home directory.  Check access rights.",
      "Cannot open private pattern directory\n\n%s",
      "Cannot open keylog file\n\n %s",
      "Error reading mbox file header",
      "Error reading mbox file",
      ("Cannot find the data folder (menus, help, fonts).\n\nLooked in:\n%s\n\nSet ZIVADUZ to the folder that "
       "holds them."),
  };
  if (n < 1 || n > 8) return {};
  std::string text = texts[n - 1];
  // The file name is put in as it stands, never read as a format.
  std::size_t at = text.find("%s");
  // A list of folders is longer than one file name.
  const std::size_t width = n == 8 ? 900 : 127;
  if (at != std::string::npos) text.replace(at, 2, std::string(file_name.substr(0, width)));
  return text.substr(0, 1024);
}

void show_startup_error(std::int32_t n, std::string_view file_name) {
  std::string text = startup_error_text(n, file_name);
  if (!text.empty()) show_message_dialog(text);
}
