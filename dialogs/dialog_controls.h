// The control routines the engine's dialogs share: radio groups, number
// fields read and written as the engine keys and shows numbers, refusing a
// field, and enabling or showing ranges of controls. A control is found by
// its id, which is its object name.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;

// The control `id` of `dialog`, or null.
QWidget* dialog_control(QWidget* dialog, std::int32_t id);
// Gives `control` the id `id`.
void set_control_id(QWidget* control, std::int32_t id);

// The 1-based position of the first checked button among first..last; 0
// when none is checked.
std::int32_t get_radio_choice(QWidget* dialog, std::int32_t first, std::int32_t last);
// Checks the button `id` (an exclusive group unchecks the others).
void check_control(QWidget* dialog, std::int32_t id, bool checked = true);
// Whether the button `id` is checked.
bool control_checked(QWidget* dialog, std::int32_t id);

// The real in the control, as the engine reads a keyed number (expressions
// too); `ok` 0 and 0.0 for a text that is no number. At most 127
// characters are read.
float read_real_field(QWidget* dialog, std::int32_t id, std::int32_t& ok);
// Writes the value with CMDSTA.display_precision decimals; returns 1.
std::int32_t write_real_field(QWidget* dialog, std::int32_t id, float value);
// As write_real_field, in the fraction or feet-inch form of the display mode.
std::int32_t write_length_field(QWidget* dialog, std::int32_t id, float value);
// The integer in the control; `ok` 0 and 0 for a text that is no number.
std::int32_t read_int_field(QWidget* dialog, std::int32_t id, std::int32_t& ok);
// Writes the integer left-justified; returns 1.
std::int32_t write_int_field(QWidget* dialog, std::int32_t id, std::int32_t value);
// The text of the control (an edit field or a label).
QString control_text(QWidget* dialog, std::int32_t id);
void set_control_text(QWidget* dialog, std::int32_t id, const QString& text);

// Puts the focus on the control, selects its whole text and beeps; returns 1.
std::int32_t reject_field(QWidget* dialog, std::int32_t id);
// Enables (flag 1) or disables (0) every control first..last.
void enable_control_range(QWidget* dialog, std::int32_t first, std::int32_t last, std::int32_t flag);
// Shows (show 1) or hides (0) every control first..last, with the label
// that names each.
void show_control_range(QWidget* dialog, std::int32_t first, std::int32_t last, std::int32_t show);

// The parent for the engine's dialogs (the main window), or null when the
// program runs without a windowed application, where every engine dialog
// answers Cancel.
QWidget* engine_dialog_owner();
bool engine_dialogs_available();
