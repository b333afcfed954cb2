// The main frame: the program's top-level window with its menu sets, tool
// bars, attribute bar, status bar and accelerators around the engine's
// graphics window. Its commands reach the engine as posted keystrokes.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "shell/frame/attribute_bar.h"
#include "shell/frame/menu_table.h"
#include "shell/frame/plot_preview.h"

class GraphicsWindow;
class QLabel;
class QMenu;
class QShortcut;
class QToolBar;
class QDockWidget;
class CLineTypeMenu;
class CWeightBitmapMenu;
class CColorMenu;
class CViewsMenu;
class QPrinter;

// Command ids the frame handles itself.
enum FrameCommand : std::int32_t {
  CMD_ABOUT = 12289,
  CMD_IMPORT = 12291,
  CMD_EXPORT = 12292,
  CMD_MENU_DRAFTING = 12293,
  CMD_MENU_GEOMETRY = 12294,
  CMD_MENU_LIBRARY = 12295,
  CMD_MENU_PROPERTIES = 12296,
  CMD_MENU_DYNAMIC = 12297,
  CMD_TOOL_BARS = 12298,
  CMD_NEW = 12299,
  CMD_OPEN = 12300,
  CMD_EXIT = 12301,
  CMD_PRINT = 12302,
  CMD_VIEWS_INPUT = 12303,
  CMD_VIEWS_DISPLAY = 12304,
  CMD_GRID = 12305,
  CMD_REPAINT = 12306,
  CMD_SAVE = 12307,
  CMD_PRINT_PREVIEW = 12309,
  CMD_CUT = 12310,
  CMD_COPY = 12311,
  CMD_PASTE = 12312,
  CMD_PRINT_SETUP = 12313,
  CMD_HOMEPAGE = 12314,
  CMD_HELP_CONTENTS = 57666,  // Help > Contents: every help topic
  CMD_HELP_USING = 57668,  // Help > Using Help
  CMD_HELP_CONTEXT = 57669,  // Shift+F1: the topic of the prompt on screen
  CMD_HELP = 57670,  // F1: the same
  CMD_CURSOR_POS_NONE = 1722,
  CMD_CURSOR_POS_LAST = 1726,
  CMD_SHADING_CAD = 16510,
  CMD_LEAVE_SHADING = 16509,
  CMD_SAVE_NAMED = 16732,
  CMD_SAVE_AS = 16733,
  CMD_NEW_SAVED = 16737,
  CMD_NEW_DISCARDED = 16738,
  CMD_OPEN_SAVED = 16739,
  CMD_OPEN_DISCARDED = 16740,
  CMD_EXIT_SAVED = 16741,
  CMD_EXIT_DISCARDED = 16742,
  CMD_DECIMAL_WEIGHT = 16849,
  CMD_DECIMAL_WEIGHT_ATTRIBUTES = 16850,
  CMD_NAMED_WINDOW = 16863,
  CMD_RECENT_PLACEHOLDER = 57616,
  CMD_FIRST_RECENT = 0xE110,
  CMD_LAST_RECENT = 0xE118,
};

// The choices of the Tool Bars dialog.
struct ToolBarsChoice {
  bool geometry = true;  // "&Construction": the Geometry bar shown
  bool drafting = true;  // "&Drafting"
  bool attributes = true;  // "C&haracteristics": the attribute bar
  bool large_buttons = false;
  bool tool_tips = true;
  bool operator==(const ToolBarsChoice&) const = default;
};

class MainFrame : public QMainWindow {
 public:
  MainFrame();
  ~MainFrame() override;

  // The creation steps in their order; false when one fails.
  bool create_frame();
  GraphicsWindow* graphics_window() const { return graphics; }

  // The frame's command handling: keyed and numeric ranges go to the engine
  // as keys, the rest to the frame's own handlers.
  void on_command(std::int32_t id);
  // A command handed in after the events already waiting.
  void post_command(std::int32_t id);
  // The keys of a keyed command id, posted to the graphics window.
  void post_command_keys(std::int32_t id);

  // Menu sets and the shading module's mode.
  void select_menu_set(std::int32_t command);
  void enter_shading_mode();
  void leave_shading_mode();
  bool shading() const { return shading_flag; }
  bool dynamic() const { return dynamic_flag; }
  std::int32_t current_menu_set() const { return current_set_command; }
  // The menu set on the menu bar now ("VekwinMenu", ...).
  std::string shown_menu_set() const { return shown_set; }
  // The accelerator table in force ("ZOVOziAccel" or "ShadeAccel").
  std::string accelerator_table() const { return accel_table; }

  // The bars and the Tool Bars dialog.
  ToolBarsChoice tool_bars_choice() const;
  void apply_tool_bars_choice(const ToolBarsChoice& choice);
  QToolBar* geometry_bar() const { return geometry_tool_bar; }
  QToolBar* drafting_bar() const { return drafting_tool_bar; }
  QDockWidget* attribute_bar() const { return attribute_dock; }
  CAttribBar* attribute_widget() const { return attribute_controls; }
  CCharToolBar& char_tool_bar() { return char_controls; }
  QLabel* status_pane(int pane) const;

  // Printing and plot preview of the plot file named in chosen_file_path.
  void print_command();
  void print_preview_command();
  // File > Print Setup: the page setup of the printer, or the word that no
  // printer is configured.
  void print_setup_command();
  // False when the plot file does not open (nothing changes then).
  bool enter_plot_preview();
  void leave_plot_preview(bool delete_file);
  // Prints the frame's plot file, opening it first unless `reopen` is false.
  void print_plot(bool reopen);
  bool previewing() const { return preview_flag; }
  CPlotFile& plot_file() { return frame_plot_file; }
  QPrinter& printer();
  CPlotPreviewWnd* preview_pane() const { return preview; }
  QToolBar* preview_bar() const { return preview_tool_bar; }
  std::uint16_t copy_count() const { return copies; }

  // The pop-ups the engine refreshes.
  CWeightBitmapMenu* weight_menu() const { return weight_popup; }
  CColorMenu* colour_menu() const { return colour_popup; }
  CViewsMenu* views_menu() const { return views_popup; }
  CLineTypeMenu* line_type_menu() const { return line_type_popup; }
  // The top-level menus of a menu set.
  const std::vector<QMenu*>& menus_of(const std::string& set) const;
  // Applies the enable and check rules to every item of `menu`.
  void update_menu(QMenu* menu);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A hovered menu item's or button's tip goes to the hint pane, never
  // over the prompt: the question asked stays in view.
  bool event(QEvent* event) override;

 private:
  GraphicsWindow* graphics = nullptr;
  QObject* menu_placer = nullptr;  // keeps the pop-ups inside the frame
  QToolBar* geometry_tool_bar = nullptr;
  QToolBar* drafting_tool_bar = nullptr;
  QDockWidget* attribute_dock = nullptr;
  CAttribBar* attribute_controls = nullptr;
  CCharToolBar char_controls;
  std::array<QLabel*, 3> panes{};
  CLineTypeMenu* line_type_popup = nullptr;
  CWeightBitmapMenu* weight_popup = nullptr;
  CColorMenu* colour_popup = nullptr;
  CViewsMenu* views_popup = nullptr;
  std::map<std::string, std::vector<QMenu*>> menu_sets;
  std::vector<QShortcut*> shortcuts;
  std::string shown_set;
  std::string accel_table;
  std::int32_t current_set_command = CMD_MENU_GEOMETRY;
  bool shading_flag = false;
  bool dynamic_flag = false;
  bool preview_flag = false;
  std::array<bool, 3> saved_bar_visible{};  // Geometry, Drafting, attribute bar
  bool large_buttons = false;
  bool tool_tips = true;
  QObject* tool_tip_filter = nullptr;
  std::uint16_t copies = 1;
  CPlotFile frame_plot_file;
  QPrinter* frame_printer = nullptr;
  CPlotPreviewWnd* preview = nullptr;
  QToolBar* preview_tool_bar = nullptr;
  QObject* preview_escape = nullptr;  // Escape as Close while the preview is up
  std::int32_t paper_width = 8500;  // thousandths of an inch
  std::int32_t paper_height = 11000;

  void build_menu_sets();
  QMenu* build_menu(const MenuEntry& popup);
  void add_entries(QMenu& menu, const std::vector<MenuEntry>& entries);
  void refresh_recent_files(QMenu* menu);
  void load_accelerators(const std::string& table);
  void fill_tool_bar(QToolBar& bar, const std::vector<std::int32_t>& ids);
  void set_button_size();
  void leave_transient_modes();
  std::array<QWidget*, 3> bars() const;
  void post_character(std::int32_t c);
  void exit_command();
  void save_bar_settings();
  bool handle_own_command(std::int32_t id);
};

// The one frame, null when the program runs without it.
extern QPointer<MainFrame> the_frame;
// The clipboard format of pattern data, registered by the frame.
extern const char* const pattern_clipboard_format;

// Makes the frame and answers its graphics window (null on failure): the
// window layer calls this through its frame factory.
GraphicsWindow* create_main_frame(std::int32_t show_command);
// Hands create_main_frame to the window layer.
void install_main_frame();
