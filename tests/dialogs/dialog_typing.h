// Test support: a dialog's fields typed into and its buttons clicked as a
// user does, its fields and lists read back, and whether its controls are
// enabled and shown.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdint>

#include "shell/app/dialog_controls.h"

// Types into field `id` as a user does: the old text selected and replaced.
inline void type_into(QWidget& d, std::int32_t id, const QString& text) {
  auto* e = qobject_cast<QLineEdit*>(dialog_control(&d, id));
  ASSERT_NE(e, nullptr) << id;
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, text);
}
// Clicks button `id` near its left end, where a radio button or a check
// box has its mark.
inline void click(QWidget& d, std::int32_t id) {
  auto* b = qobject_cast<QAbstractButton*>(dialog_control(&d, id));
  ASSERT_NE(b, nullptr) << id;
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(8, b->width() / 2), b->height() / 2));
}
// Whether control `id` is enabled, and whether it is shown (not hidden).
inline bool enabled(QWidget& d, std::int32_t id) { return dialog_control(&d, id)->isEnabled(); }
inline bool shown(QWidget& d, std::int32_t id) { return !dialog_control(&d, id)->isHidden(); }
// The drop-down list `id` (nullptr when `id` is no list).
inline QComboBox* combo(QWidget& d, std::int32_t id) { return qobject_cast<QComboBox*>(dialog_control(&d, id)); }
inline float real_in(QWidget& d, std::int32_t id) {
  std::int32_t ok = 0;
  const float v = read_real_field(&d, id, ok);
  EXPECT_EQ(ok, 1) << id;
  return v;
}
inline std::int32_t int_in(QWidget& d, std::int32_t id) {
  std::int32_t ok = 0;
  const std::int32_t v = read_int_field(&d, id, ok);
  EXPECT_EQ(ok, 1) << id;
  return v;
}

// Answers a file chooser as a user does: `path` in its file name field, then
// its Save or Open button.
inline void choose_in_file_dialog(QWidget& w, const QString& path) {
  auto* chooser = qobject_cast<QFileDialog*>(&w);
  ASSERT_NE(chooser, nullptr) << "the modal window is no file chooser";
  auto* edit = chooser->findChild<QLineEdit*>("fileNameEdit");
  auto* buttons = chooser->findChild<QDialogButtonBox*>("buttonBox");
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(buttons, nullptr);
  edit->setText(path);
  const bool save = chooser->acceptMode() == QFileDialog::AcceptSave;
  QPushButton* accept = buttons->button(save ? QDialogButtonBox::Save : QDialogButtonBox::Open);
  ASSERT_NE(accept, nullptr);
  accept->click();
}
