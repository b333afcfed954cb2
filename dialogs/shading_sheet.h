// The "Shading Modals" property sheet: the View, Render and Lights pages
// over the shading module's words and the renderer's settings, written back
// only on OK.
#pragma once

#include <QDialog>

#include "dialogs/shading_sheet_values.h"

class QListWidget;
class QTabWidget;

class ShadingSheet : public QDialog {
 public:
  explicit ShadingSheet(const ShadingSheetValues& values, QWidget* parent = nullptr);

  QWidget* control(int id) const;
  QTabWidget* tabs() const { return tabs_; }
  // OK: the pages read and checked (the first refused field keeps the
  // sheet open), the shown light stored into its record.
  void accept() override;
  const ShadingSheetValues& accepted() const { return values_; }

 private:
  void show_light(int n);
  void read_light_fields(ShadingLightFields& f) const;
  void apply_render_enabling(std::int32_t model);
  void apply_light_enabling(std::int32_t status, std::int32_t type);

  QTabWidget* tabs_ = nullptr;
  QListWidget* lights_ = nullptr;
  ShadingSheetValues values_;
  ShadingLightFields fields_;  // what the light fields showed last
  int shown_ = 0;  // the light shown
};
