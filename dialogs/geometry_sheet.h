// The "Geometry Modals" property sheet: fourteen pages over the system
// modals, the level names, the line weights, the colours and the folders,
// written back only on OK.
#pragma once

#include <QDialog>
#include <optional>

#include "dialogs/geometry_sheet_values.h"

class QTabWidget;

class GeometrySheet : public QDialog {
 public:
  explicit GeometrySheet(const GeometrySheetValues& values, QWidget* parent = nullptr);

  // The values the controls hold now; nothing when a number field holds no
  // number (its control id comes back in `bad`).
  std::optional<GeometrySheetValues> read_values(std::int32_t* bad = nullptr) const;
  // The control of a control id (its object name is the id).
  QWidget* control(std::int32_t id) const;
  QTabWidget* tabs() const { return tabs_; }

  // OK: every field read and checked; the first bad one is shown with the
  // focus and its text selected and the sheet stays open.
  void accept() override;
  const GeometrySheetValues& accepted() const { return values_; }
  // The list pages the user opened (their lists fold back on OK).
  OpenedListPages opened() const { return opened_; }

 private:
  void build_grid_pages();
  void build_colour_pages();
  void build_level_page();
  void build_display_pages();
  void build_weight_page();
  void build_colour_list_page();
  void build_folder_page();

  void apply_xref_rule();
  void scroll_pens(int first);
  void save_pen_combos(std::int32_t* pens) const;
  void load_pen_combos();
  void reset_default_colours();

  void level_field_edited(int id);
  void show_selected_level();
  std::optional<std::int32_t> level_field();
  void add_level();
  void change_level();
  void delete_level();
  void delete_all_levels();
  void write_level_file();
  std::vector<std::string> level_items() const;

  void show_selected_weight();
  void add_weight();
  void modify_weight();

  void modify_colour();
  void modify_colour_name();

  void browse_folder(int field);
  void read_folder_fields();
  void load_folder_fields();

  QTabWidget* tabs_ = nullptr;
  GeometrySheetValues values_;  // the pages' own copies
  OpenedListPages opened_;
  int first_pen_ = 0;  // first pen shown minus 1 (0-8)
};
