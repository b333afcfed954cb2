// What the property sheets (the drafting and geometry modals) share on OK:
// a refused field shown on its page, and the values read, checked and taken.
#pragma once

#include <QTabWidget>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "shell/app/dialog_controls.h"

// Refuses field `id` of a property sheet whose pages are `tabs`: the page
// that holds it comes to the front first. A sheet without that field
// refuses nothing.
inline void refuse_sheet_field(QWidget* sheet, QTabWidget* tabs, int id) {
  QWidget* w = dialog_control(sheet, id);
  if (w == nullptr) return;
  for (int k = 0; k < tabs->count(); ++k)
    if (tabs->widget(k)->isAncestorOf(w)) tabs->setCurrentIndex(k);
  reject_field(sheet, id);
}

// A property sheet's OK: the values `read` gives (it names the field it
// could not read in its argument), checked by `first_bad` (the first field
// they refuse); a refused field is shown on its page and nothing comes back.
template <class Read, class FirstBad>
auto checked_sheet_values(QWidget* sheet, QTabWidget* tabs, Read read, FirstBad first_bad) -> decltype(read(nullptr)) {
  std::int32_t bad = 0;
  auto values = read(&bad);
  if (!values) {
    refuse_sheet_field(sheet, tabs, bad);
  } else if (const std::optional<std::int32_t> field = first_bad(*values)) {
    refuse_sheet_field(sheet, tabs, *field);
    values.reset();
  }
  return values;
}

// The same OK taken whole: the checked values into `accepted`; true when
// they were taken (the sheet may close), false after a refused field.
template <class Read, class FirstBad, class Values>
bool take_checked_sheet_values(QWidget* sheet, QTabWidget* tabs, Read read, FirstBad first_bad, Values& accepted) {
  const auto values = checked_sheet_values(sheet, tabs, read, first_bad);
  if (!values) return false;
  accepted = *values;
  return true;
}
