// The start-up options dialog's widgets and the answers it returns.
#include "shell/app/startup_options_dialog.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <initializer_list>

#include "engine/window/window_layer.h"
#include "shell/device/device_fonts.h"
#include "shell/device/graphics_device.h"

namespace {

// A group of radio buttons with consecutive control ids; the group answers
// the 1-based position of the checked one.
QButtonGroup* add_choices(QWidget* owner, QVBoxLayout* layout, const char* title, int first_id,
                          std::initializer_list<const char*> labels, int checked) {
  auto* box = new QGroupBox(QString::fromLatin1(title), owner);
  auto* inner = new QVBoxLayout(box);
  // The group is no widget and draws nothing; it tracks the checked button and is deleted with the
  // owner.
  auto* group = new QButtonGroup(owner);
  int position = 1;
  for (const char* label : labels) {
    auto* button = new QRadioButton(QString::fromLatin1(label), box);
    // The name is the control id: with first_id 11605 the third button is "11607".
    button->setObjectName(QString::number(first_id + position - 1));
    button->setChecked(position == checked);
    group->addButton(button, position++);
    inner->addWidget(button);
  }
  layout->addWidget(box);
  return group;
}

// The field belongs to the owner, so the returned pointer is valid as long as the dialog keeps it.
// The control id becomes its object name.
QLineEdit* add_field(QWidget* owner, QFormLayout* form, const char* label, int id, const char* text) {
  auto* edit = new QLineEdit(QString::fromLatin1(text), owner);
  edit->setObjectName(QString::number(id));
  form->addRow(QString::fromLatin1(label), edit);
  return edit;
}

}  // namespace

// The choices and texts set here equal the defaults of StartupAnswers, so OK without a change
// writes the same file as a run without a window system. Keep the two in step. The member pointers
// are owned by Qt's parent tree and are not deleted by hand.
StartupOptionsDialog::StartupOptionsDialog(QWidget* parent) : VekDialog(parent) {
  setWindowTitle("CAD Vek Options");
  auto* layout = new QVBoxLayout(this);
  auto* names = new QFormLayout();
  user_name_ = add_field(this, names, "User Name", 11601, "me");
  pattern_directory_ = add_field(this, names, "Private Pattern Directory", 11602, "me");
  layout->addLayout(names);

  backup_ = add_choices(this, layout, "Drawing Backup Management", 11603,
                        {"None", "Copy Last Filed Drawing to Directory VUDO.BAK"}, 1);
  display_ = add_choices(this, layout, "Display Options", 11605,
                         {"Refreshed Menus", "Refreshed Menus - Reverse Video", "Menu-Mouse Selection",
                          "Menu-Mouse Selection - Reverse Video", "Windows Interface"},
                         3);
  mouse_buttons_ =
      add_choices(this, layout, "Mouse Button Definition", 11610, {"C, Menus, &G, I", "C, &[, ], Menus"}, 2);
  // The parent of the button is its group box, so the whole group is hidden. Its checked button
  // still counts, and answers() goes on returning 2 for it.
  mouse_buttons_->button(1)->parentWidget()->setVisible(false);
  menu_colour_ = add_choices(this, layout, "System Menu Color", 11612, {"Black and White", "Color"}, 2);
  recording_ =
      add_choices(this, layout, "Session Recording", 11614,
                  {"No Recording", "Record", "Fast Playback", "Presentation Playback", "Trade Show Playback"}, 1);
  auto* session = new QFormLayout();
  keylog_file_ = add_field(this, session, "Keylog File", 11619, "keylog");
  playbacks_ = add_field(this, session, "No. of Playbac&ks:", 11620, "1");
  layout->addLayout(session);
  menu_font_ = add_choices(this, layout, "Menu Font", 11621, {"Standard Font", "Enlarged Font"}, 1);
  auto* set_font = new QPushButton("Set Font.&..", this);
  set_font->setObjectName("11623");
  layout->addWidget(set_font);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);

  // These states are set by hand because idClicked does not fire for the initial choices. They
  // match what the two follow methods would give for display 3 and recording 1.
  keylog_file_->setEnabled(false);
  playbacks_->setEnabled(false);
  menu_font_->button(2)->setEnabled(false);

  // idClicked reports clicks by the user and not setChecked calls, so follow_display_choice can
  // change the menu font without setting off a handler.
  connect(display_, &QButtonGroup::idClicked, this, [this](int) { follow_display_choice(); });
  connect(recording_, &QButtonGroup::idClicked, this, [this](int) { follow_recording_choice(); });
  connect(set_font, &QPushButton::clicked, this, [this] { choose_font(); });
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // The dialog closes with OK even when the file cannot be written.
    (void)write_startup_answers(answers());
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  centre_window(*this);
}

// Displays 3 and 4 allow the standard menu font alone. Going from 1 with the enlarged font to 3
// checks the standard one, and going back to 1 enables the enlarged font again but does not select
// it.
void StartupOptionsDialog::follow_display_choice() {
  int display = display_->checkedId();
  bool menu_mouse = display == 3 || display == 4;
  menu_font_->button(2)->setEnabled(!menu_mouse);
  if (menu_mouse) menu_font_->button(1)->setChecked(true);
}

// The enabled fields match the lines startup_answers_text writes: recording 2 to 4 uses the keylog
// file, 5 also the number of playbacks, and 1 neither. A disabled field keeps its text.
void StartupOptionsDialog::follow_recording_choice() {
  int recording = recording_->checkedId();
  keylog_file_->setEnabled(recording != 1);
  playbacks_->setEnabled(recording == 5);
}

// The font is created as soon as the picker is accepted, without waiting for OK in this dialog.
// The menu font checked at that moment decides whether the small or the large text font is made.
void StartupOptionsDialog::choose_font() {
  FontDescription start = description_of(system_font());
  read_standard_font(start);
  bool ok = false;
  QFont chosen = QFontDialog::getFont(&ok, font_from_description(start), this, "Font");
  // On Cancel getFont still returns a font, the initial one, so the flag has to be tested and not
  // the font.
  if (!ok) return;
  if (menu_font_->checkedId() == 1)
    create_small_text_font(description_of(chosen));
  else
    create_large_text_font(description_of(chosen));
}

// Reads the widgets as they stand, disabled and hidden ones included; startup_answers_text later
// leaves out the lines that do not apply.
StartupAnswers StartupOptionsDialog::answers() const {
  // Latin-1 takes one byte for a character, so the limits of 19 and 79 bytes in line_text count
  // characters.
  auto latin1 = [](const QLineEdit* edit) { return edit->text().toLatin1().toStdString(); };
  StartupAnswers a;
  a.user_name = latin1(user_name_);
  a.pattern_directory = latin1(pattern_directory_);
  // checkedId would be -1 with nothing checked; the groups are exclusive and start with a checked
  // button, so it gives the 1-based choice.
  a.backup = backup_->checkedId();
  a.display = display_->checkedId();
  a.menu_colour = menu_colour_->checkedId();
  a.recording = recording_->checkedId();
  // The text goes over as typed and is turned into a number when the file's lines are made.
  a.playbacks = latin1(playbacks_);
  a.keylog_file = latin1(keylog_file_);
  a.mouse_buttons = mouse_buttons_->checkedId();
  a.menu_font = menu_font_->checkedId();
  return a;
}

// The result tells start_window_layer whether to go on: 0, after Cancel, ends the program before
// the engine runs, and no answers are written.
std::int32_t run_startup_options_dialog() {
  // Without a window system the default answers stand.
  if (!window_system_running()) {
    (void)write_startup_answers(StartupAnswers{});  // without the file the defaults stand too
    // A failed write does not stop the start.
    return 1;
  }
  GraphicsDevice* device = graphics_device();
  // Without a graphics device the dialog opens with no parent window.
  StartupOptionsDialog dialog(device ? device->window.data() : nullptr);
  return dialog.exec() == QDialog::Accepted ? 1 : 0;
}
