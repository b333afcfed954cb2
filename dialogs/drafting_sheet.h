// The "Drafting Modals" property sheet: ten pages over the drafting, dimension
// and label modals, written back only on OK.
#pragma once

#include <QDialog>
#include <QStringList>
#include <optional>

#include "dialogs/drafting_sheet_values.h"

class QTabWidget;

// The option lists the sheet's combo boxes offer.
struct DraftingSheetLists {
  QStringList fonts, units, angular_units, arrow_types;
};

class DraftingSheet : public QDialog {
 public:
  DraftingSheet(const DraftingSheetValues& values, const DraftingSheetLists& lists, QWidget* parent = nullptr);

  // The values the controls hold now; nothing when a number field holds no
  // number (its control id comes back in `bad`).
  std::optional<DraftingSheetValues> read_values(std::int32_t* bad = nullptr) const;
  // The control of a control id (its object name is the id).
  QWidget* control(std::int32_t id) const;
  QTabWidget* tabs() const { return tabs_; }

  // OK: every field read and checked; the first bad one is shown with the
  // focus and its text selected and the sheet stays open.
  void accept() override;
  // The values accepted by OK.
  const DraftingSheetValues& accepted() const { return accepted_; }

 private:
  void apply_units_rule();
  void apply_arcs_rule();
  void apply_prefix_rule();

  QTabWidget* tabs_ = nullptr;
  DraftingSheetValues accepted_;
};
