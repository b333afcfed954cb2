// The main frame: creation, command routing, menu sets, the shading mode,
// the Tool Bars dialog and the enable and check rules of the menu items.
//
// Sections: helpers; creation; command routing; the frame's own commands;
// menu sets and shading; bars; menu item rules; the frame factory.
#include "shell/frame/main_frame.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/files/help_viewer.h"
#include "engine/prompt/cursor_readout.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_commands.h"
#include "engine/window/frame_bridge.h"
#include "engine/window/main_window.h"
#include "engine/window/prompt_window.h"
#include "engine/window/window_events.h"
#include "engine/window/window_layer.h"
#include "engine/window/window_services.h"
#include "shell/app_settings.h"
#include "shell/device/graphics_window.h"
#include "shell/frame/about_printing.h"
#include "shell/frame/chooser_names.h"
#include "shell/frame/command_keys.h"
#include "shell/frame/command_prompts.h"
#include "shell/frame/frame_popups.h"
#include "shell/frame/translator_choosers.h"

// Builds the main window from the shared menu table and turns menu items, tool bar buttons and
// shortcuts into command numbers that meet in on_command. From there a command goes out as typed
// characters for the engine, as a stored choice plus characters, or to handle_own_command, which
// acts at once, posts a follow-up command or queues a request. Menu state is not pushed:
// update_menu reads the shared engine words each time a menu is about to open. create_main_frame
// makes the window and sets the_frame once create_frame has succeeded, and the destructor takes
// back the status callbacks that point into the frame.
QPointer<MainFrame> the_frame;
// The clipboard format that enables Paste in update_menu; plain text on the clipboard enables it
// too.
const char* const pattern_clipboard_format = "CAD Vek Pattern Data";
// A second name for readout_mode, not a copy: a write through either name is seen through the
// other.
std::int32_t& cursor_pos_mode = readout_mode;

namespace {

// ---- Helpers ----

constexpr int STATUS_NOTICE_MS = 6000;  // how long a result stays over the status bar
constexpr const char* FRAME_CAPTION = "CAD Vek";
constexpr const char* MAIN_ACCELERATORS = "ZOVOziAccel";
constexpr const char* SHADING_ACCELERATORS = "ShadeAccel";
constexpr const char* SHADING_MENU = "ShadingMenu";
// Control codes are the letter's place in the alphabet, so F gives 6 and G gives 7.
constexpr std::int32_t CTRL_F = 6;
constexpr std::int32_t CTRL_G = 7;
constexpr std::int32_t CURSOR_READOUT_FORCED = 2;
// Object name given to the recent-file actions, by which refresh_recent_files finds its own
// entries again before it rebuilds them.
constexpr const char* RECENT_ENTRY = "recent drawing";

// The five menu-set commands with their menus and menu-set words.
struct MenuSetRow {
  // The menu_set number must agree with the position of the same command in menu_set_items in
  // update_menu, because the check mark compares the two.
  std::int32_t command;
  const char* menu;
  std::int32_t menu_set;
};
// Number 2 has no row here because enter_shading_mode sets it itself; shading is entered and left
// through its own pair of methods and not by select_menu_set.
constexpr std::array<MenuSetRow, 5> MENU_SET_ROWS = {{
    {CMD_MENU_GEOMETRY, "VekwinMenu", 1},
    {CMD_MENU_DRAFTING, "DraftingMenu", 3},
    {CMD_MENU_LIBRARY, "DELMenu", 4},
    {CMD_MENU_DYNAMIC, "DynamicMenu", 5},
    {CMD_MENU_PROPERTIES, "PropertyMenu", 6},
}};

// Button slots of the two tool bars; 0 is a separator.
const std::vector<std::int32_t> GEOMETRY_BUTTONS = {
    12299, 12300, 12307, 0,     12302, 12309, 0,     12310, 12311, 12312, 16753, 0,     16921,
    16922, 0,     16449, 16464, 16463, 16456, 16451, 16452, 0,     16435, 16439, 16445, 0,
    16519, 16513, 0,     16570, 16571, 0,     16859, 16851, 16861, 0,     12305, 0,     57669};
// The Drafting bar's buttons after its seven embedded controls.
const std::vector<std::int32_t> DRAFTING_BUTTONS = {16601, 16602, 16604, 16605, 16606, 16611, 16610, 16609, 0,    16612,
                                                    16613, 16598, 16619, 16616, 16617, 16618, 16599, 16910, 16614};

const QSize SMALL_IMAGE(16, 15);
const QSize LARGE_IMAGE(24, 23);

// The name is a fixed-length field that may be padded with blanks or zeros, so it counts as named
// as soon as one other character is found.
bool drawing_named() {
  return std::any_of(std::begin(VIEWST.drawing_name), std::end(VIEWST.drawing_name),
                     [](char c) { return c != 0 && c != ' '; });
}

// The text of a command's menu item in any menu set ("" when none has it).
std::string command_text(std::int32_t id) {
  // Searches the table and not the built QMenus, so it already works when create_frame fills the
  // tool bars, before build_menu_sets has run. The first set that holds the id supplies the text.
  for (const MenuSetTable& set : frame_menu_table().menus)
    if (const MenuEntry* item = find_menu_item(set.popups, id)) return item->text;
  return {};
}

// Whether the menu item of `id` shows a check mark that follows shared words.
bool checked_command(std::int32_t id) {
  // Each pair is an inclusive range. An id with a check rule in update_menu must also be listed
  // here, because add_entries makes only these items checkable and update_menu skips the check
  // rules for the others.
  static const std::vector<std::pair<std::int32_t, std::int32_t>> ranges = {
      {12305, 12305}, {16799, 16799}, {16876, 16876}, {16800, 16805},   {16873, 16875}, {1722, 1726},  {16754, 16763},
      {16766, 16773}, {16774, 16788}, {16790, 16797}, {0x5000, 0x5064}, {12293, 12297}, {16510, 16510}};
  return std::any_of(ranges.begin(), ranges.end(), [id](const auto& r) { return id >= r.first && id <= r.second; });
}

// Swallows tool tips of the bars while they are switched off.
class ToolTipFilter : public QObject {
 public:
  using QObject::QObject;
  // Written by create_frame and apply_tool_bars_choice; the filter stays installed and only this
  // flag changes.
  bool enabled = true;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning true ends the event here, so the watched bar does not get it.
    if (!enabled && event->type() == QEvent::ToolTip) return true;
    return QObject::eventFilter(watched, event);
  }
};

// Notes each key and button the user presses anywhere in the program (the
// graphics area, a menu, a box): the hint on the status bar then belongs to
// the step answered, and the next prompt takes it away.
class AnswerWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    // The event is only noted and then passed on. One press can come through here more than once,
    // as Qt may deliver it to several objects in turn.
    if (t == QEvent::KeyPress || t == QEvent::MouseButtonPress) note_answer_taken();
    // A box that asks something (not a message) names itself on the status
    // bar in place of the operations menu's hint.
    if (t == QEvent::Show) {
      // The filter sits on the application and sees objects of all kinds, so the cast picks out
      // dialogs, and isWindow leaves out a dialog embedded in another widget.
      const auto* box = qobject_cast<const QDialog*>(watched);
      if (box != nullptr && box->isWindow() && qobject_cast<const QMessageBox*>(box) == nullptr)
        name_box_on_status(box->windowTitle().toLatin1().toStdString());
    }
    return QObject::eventFilter(watched, event);
  }
};

// The Tool Bars dialog: five check boxes.
class CToolBarsDlg : public QDialog {
 public:
  // Shows the state it is given and changes nothing outside itself; the caller reads choice()
  // after an accepted exec() and applies it.
  CToolBarsDlg(QWidget* owner, const ToolBarsChoice& start) : QDialog(owner) {
    setWindowTitle("Tool Bars");
    auto* layout = new QVBoxLayout(this);
    // The boxes appear from top to bottom in the order of these calls, since each call adds its
    // box to the layout.
    auto box = [&](const char* text, bool checked) {
      auto* b = new QCheckBox(text, this);
      b->setChecked(checked);
      layout->addWidget(b);
      return b;
    };
    construction = box("&Construction", start.geometry);
    drafting = box("&Drafting", start.drafting);
    characteristics = box("C&haracteristics", start.attributes);
    large = box("Large Buttons", start.large_buttons);
    tips = box("ToolTips", start.tool_tips);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
  }
  ToolBarsChoice choice() const {
    // The values are matched by position, so the order must stay that of the fields of
    // ToolBarsChoice: geometry, drafting, attributes, large buttons, tool tips.
    return {construction->isChecked(), drafting->isChecked(), characteristics->isChecked(), large->isChecked(),
            tips->isChecked()};
  }

 private:
  QCheckBox* construction;
  QCheckBox* drafting;
  QCheckBox* characteristics;
  QCheckBox* large;
  QCheckBox* tips;
};

// Pane 0 of the status bar, which can show the "Percent Complete" bar: the
// pane erased, then inverted from one pixel inside its left, top and bottom
// edges to one pixel left of the per cent of its width.
class StatusPane : public QLabel {
 public:
  using QLabel::QLabel;
  void show_percent(std::int32_t p) {
    // Uses repaint and not update, so the bar moves at once even while a long computation keeps
    // the event loop from running.
    percent = p;
    repaint();
  }
  // Only returns the pane to text mode; the caller has to repaint, as the text callback in
  // create_frame does.
  void end_percent() { percent = -1; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    // A negative percent means that no bar is shown, and the label paints its text as usual. Zero
    // is a bar that has just begun: the pane is erased but nothing is inverted.
    if (percent < 0) {
      QLabel::paintEvent(event);
      return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(backgroundRole()));
    // With a width of 300 and 50 per cent, right is 149 and the inverted block runs from x = 1 to
    // x = 148. At very small values right is 1 or less and the block is left out, as it would have
    // no width.
    const int right = width() * percent / 100 - 1;
    if (right > 1 && height() > 2) {
      // Exclusive-or with white flips each colour bit, which gives the inversion of whatever
      // background the palette has.
      painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      painter.fillRect(QRect(QPoint(1, 1), QPoint(right - 1, height() - 2)), Qt::white);
    }
  }

 private:
  // Starts below zero, so the pane shows text until the first show_percent.
  std::int32_t percent = -1;
};

}  // namespace

// ---- Creation ----

MainFrame::MainFrame() { setWindowTitle(FRAME_CAPTION); }

// The two status callbacks capture this frame and its panes, so they are withdrawn before Qt
// destroys the child widgets. The frame pointer is cleared only if it still names this frame, so
// the end of a frame that failed in creation does not disturb another.
MainFrame::~MainFrame() {
  delete frame_printer;
  set_status_pane_show(nullptr);
  set_status_notice_show(nullptr);
  if (the_frame == this) the_frame = nullptr;
}

// The order matters: the pop-ups exist before the menu sets that embed them, the sets before one
// is selected, and the bars and dock before their saved layout is restored. On false the frame is
// only partly set up and create_main_frame deletes it.
bool MainFrame::create_frame() {
  // Both settings are read first because fill_tool_bar takes the image size from large_buttons.
  // Without stored settings the buttons are small and the tips are on.
  large_buttons = get_app_setting_int("Windows", "LargeButtons", 0) != 0;
  tool_tips = get_app_setting_int("Windows", "ToolTips", 1) != 0;
  auto* tips = new ToolTipFilter(this);
  tips->enabled = tool_tips;
  tool_tip_filter = tips;

  geometry_tool_bar = new QToolBar("Geometry", this);
  // saveState and restoreState recognise bars and docks by their object names, so changing one of
  // these names loses its stored position.
  geometry_tool_bar->setObjectName("Geometry");
  fill_tool_bar(*geometry_tool_bar, GEOMETRY_BUTTONS);
  addToolBar(Qt::TopToolBarArea, geometry_tool_bar);

  drafting_tool_bar = new QToolBar("Drafting", this);
  drafting_tool_bar->setObjectName("Drafting");
  fill_tool_bar(*drafting_tool_bar, DRAFTING_BUTTONS);
  char_controls.build_controls(*drafting_tool_bar);
  addToolBar(Qt::TopToolBarArea, drafting_tool_bar);

  // Pane 0 must be a StatusPane: the status callbacks below cast it to that type without a check.
  panes[0] = new StatusPane(this);
  for (int pane = 1; pane < 3; ++pane) panes[static_cast<std::size_t>(pane)] = new QLabel(this);
  panes[0]->setMinimumWidth(100);
  panes[1]->setFixedWidth(400);
  panes[2]->setFixedWidth(200);
  // Only pane 0 has a stretch factor, so it takes the width left over by the two fixed panes.
  statusBar()->addWidget(panes[0], 1);
  statusBar()->addWidget(panes[1]);
  statusBar()->addWidget(panes[2]);
  panes[0]->setText("Ready");

  attribute_dock = new QDockWidget("Characteristics", this);
  attribute_dock->setObjectName("Characteristics");
  attribute_dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  attribute_controls = new CAttribBar(attribute_dock);
  attribute_dock->setWidget(attribute_controls);
  addDockWidget(Qt::LeftDockWidgetArea, attribute_dock);
  set_control_prompts(*attribute_controls);

  graphics = new GraphicsWindow(this);
  graphics->setObjectName("VekwinWindow");
  setCentralWidget(graphics);
  // Focus given to the frame goes on to the graphics area, so setFocus() on the frame, as after a
  // cursor readout command, returns the keyboard to the drawing.
  setFocusProxy(graphics);

  line_type_popup = new CLineTypeMenu(this);
  weight_popup = new CWeightBitmapMenu(this);
  colour_popup = new CColorMenu(this);
  views_popup = new CViewsMenu(this);
  for (QMenu* popup : std::initializer_list<QMenu*>{line_type_popup, weight_popup, colour_popup, views_popup}) {
    // These pop-ups fill themselves, so one connection for the whole menu reads the command from
    // the chosen action; items made by add_entries are connected one by one instead.
    connect(popup, &QMenu::triggered, this, [this](QAction* a) { on_command(action_command_id(a)); });
    connect(popup, &QMenu::aboutToShow, this, [this, popup] { update_menu(popup); });
  }
  // The submenu announces its own opening, and the connection on its parent does not cover that,
  // so its check marks need a connection of their own.
  connect(views_popup->zoom_to_menu(), &QMenu::aboutToShow, this, [this] { update_menu(views_popup->zoom_to_menu()); });

  build_menu_sets();
  attribute_controls->init_controls();
  // Six sets are expected: the five of MENU_SET_ROWS and the shading set. A table with another
  // count or with reported errors stops the creation.
  if (frame_menu_table().menus.size() != 6 || !frame_menu_table().errors.empty()) return false;
  load_accelerators(MAIN_ACCELERATORS);
  select_menu_set(CMD_MENU_GEOMETRY);

  for (QWidget* bar : bars()) bar->installEventFilter(tool_tip_filter);
  set_button_size();

  // An empty setting, as on a first start, leaves the bars where the code above put them.
  const std::string state = get_app_setting("Toolbars", "State", "");
  if (!state.empty()) {
    // A damaged state is refused whole and the default places stand.
    (void)restoreState(QByteArray::fromBase64(QByteArray::fromStdString(state)));
  }

  set_status_pane_show(
      [this](std::int32_t pane, std::string_view text) {
        // Text for a pane number outside 0 to 2 is dropped, which keeps the index inside the
        // array.
        if (pane < 0 || pane > 2) return;
        QLabel* label = panes[static_cast<std::size_t>(pane)];
        // The bar has to end before the text is set, otherwise paintEvent would go on drawing the
        // percentage in place of the label.
        if (pane == 0) static_cast<StatusPane*>(label)->end_percent();
        // Pane 0 falls back to its idle word when its text is empty; the other two really become
        // empty.
        label->setText(text.empty() && pane == 0 ? QString("Ready") : latin1(text));
        label->repaint();
      },
      [this](std::int32_t percent) { static_cast<StatusPane*>(panes[0])->show_percent(percent); });
  // The watch is a child of the frame, so it goes with the frame, and Qt drops a destroyed filter
  // from the application.
  qApp->installEventFilter(new AnswerWatch(this));
  set_status_notice_show([this](std::string_view text) {
    // A temporary message hides the panes until its time is over, then they return with their
    // current texts.
    statusBar()->showMessage(latin1(text), STATUS_NOTICE_MS);
    statusBar()->repaint();
  });
  return true;
}

void MainFrame::build_menu_sets() {
  for (const MenuSetTable& set : frame_menu_table().menus) {
    // The reference creates the list at first use, and its order is the order on the menu bar. The
    // menus are built once and later only moved on and off the bar.
    std::vector<QMenu*>& menus = menu_sets[set.name];
    for (const MenuEntry& popup : set.popups) menus.push_back(build_menu(popup));
  }
}

namespace {

// Keeps the frame's menus inside the frame: a pop-up that would pass the
// frame's right edge opens leftwards of the menu it comes from (or ends at
// that edge), as the menus near the right of the menu bar would otherwise
// open over the desktop beside the window.
class MenuPlacer : public QObject {
 public:
  explicit MenuPlacer(QWidget* frame) : QObject(frame), frame_(frame) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Placement is done each time a menu is shown, so it follows a frame that has been moved or
    // resized since.
    if (event->type() == QEvent::Show)
      if (auto* menu = qobject_cast<QMenu*>(watched)) keep_inside(*menu);
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* frame_;

  void keep_inside(QMenu& menu) const {
    // The rectangle is in screen coordinates, as a pop-up's position is, and covers the frame's
    // inner area without its title bar.
    const QRect window(frame_->mapToGlobal(QPoint(0, 0)), frame_->size());
    QRect at(menu.pos(), menu.sizeHint().expandedTo(menu.size()));
    if (at.right() <= window.right()) return;
    // The menu it opens from is the open pop-up left of it, if any.
    auto* from = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // QRect::right() is the last pixel inside, hence the + 1. With the frame from 0 to 999 and a
    // menu 200 wide, left is 800 and the menu ends at 999.
    int left = window.right() + 1 - at.width();
    // A submenu goes beside its parent: with the parent's left edge at 850 and a width of 200 it
    // opens at 650. The check against &menu matters because the menu being shown may itself
    // already be the active pop-up.
    if (from && from != &menu && from->isVisible()) left = from->geometry().left() - at.width();
    // A menu wider than the room to its left starts at the frame's left edge, so its beginning
    // stays readable even if its end passes the right edge.
    menu.move(std::max(left, window.left()), at.top());
  }
};

}  // namespace

// Calls add_entries, which calls back here for nested pop-ups, so a menu tree of any depth is
// built. Each menu is a child of the frame, which lets it survive being taken off the menu bar.
QMenu* MainFrame::build_menu(const MenuEntry& popup) {
  auto* menu = new QMenu(latin1(popup.text), this);
  // One placer serves all menus and is made with the first one.
  if (!menu_placer) menu_placer = new MenuPlacer(this);
  menu->installEventFilter(menu_placer);
  add_entries(*menu, popup.children);
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { update_menu(menu); });
  return menu;
}

// Items are taken in table order. An item is either one of four markers replaced by a shared
// pop-up or an ordinary action.
void MainFrame::add_entries(QMenu& menu, const std::vector<MenuEntry>& entries) {
  for (const MenuEntry& e : entries) {
    switch (e.kind) {
      case MenuEntry::Kind::separator: menu.addSeparator(); break;
      case MenuEntry::Kind::popup: menu.addMenu(build_menu(e)); break;
      case MenuEntry::Kind::item: {
        // The shared pop-ups stand where their first item's id is.
        if (e.id == FIRST_LINE_TYPE_COMMAND) {
          // addMenu does not take ownership, so the same pop-up can stand in several menu sets
          // while the frame keeps it.
          menu.addMenu(line_type_popup);
        } else if (e.id == FIRST_WEIGHT_COMMAND) {
          menu.addMenu(weight_popup);
        } else if (e.id == FIRST_COLOUR_COMMAND) {
          menu.addMenu(colour_popup);
        } else if (e.id == VIEWS_DEFINE_COMMAND) {
          menu.addMenu(views_popup);
        } else {
          QAction* a = menu.addAction(latin1(e.text));
          // The id is stored in the action as well as in the connection below, because update_menu
          // works from the action alone.
          a->setData(e.id);
          // This is only the starting state; update_menu later sets the few items that have an
          // enable rule.
          a->setEnabled(!e.grayed);
          a->setCheckable(checked_command(e.id));
          set_command_prompt(*a, e.id);
          // Copied so that the connection holds the number itself and not a reference to the table
          // entry.
          const std::int32_t id = e.id;
          connect(a, &QAction::triggered, this, [this, id] { on_command(id); });
        }
        break;
      }
    }
  }
}

// Clears the bar first, so it can be called again for a new size; embedded controls go with the
// old contents and the caller has to build them again.
void MainFrame::fill_tool_bar(QToolBar& bar, const std::vector<std::int32_t>& ids) {
  const QSize image = large_buttons ? LARGE_IMAGE : SMALL_IMAGE;
  bar.clear();
  bar.setIconSize(image);
  for (std::int32_t id : ids) {
    if (id == 0) {
      bar.addSeparator();
      continue;
    }
    const std::string text = command_text(id);
    std::string tip;
    // The tip is the menu text without its mnemonic mark and shortcut: "&Open\tCtrl+O" becomes
    // "Open". A command found in no menu gets an empty tip.
    for (char c : text) {
      if (c == '\t') break;
      if (c != '&') tip.push_back(c);
    }
    QAction* a = bar.addAction(command_icon(id, text, image), latin1(tip));
    a->setData(id);
    set_command_prompt(*a, id);
    connect(a, &QAction::triggered, this, [this, id] { on_command(id); });
  }
}

// Icons are made for one size, so both bars are filled anew. The Drafting controls are then
// rebuilt, given their prompts and loaded from the engine, since new controls do not hold the
// current values.
void MainFrame::set_button_size() {
  const QSize image = large_buttons ? LARGE_IMAGE : SMALL_IMAGE;
  fill_tool_bar(*geometry_tool_bar, GEOMETRY_BUTTONS);
  fill_tool_bar(*drafting_tool_bar, DRAFTING_BUTTONS);
  char_controls.build_controls(*drafting_tool_bar);
  set_control_prompts(*drafting_tool_bar);
  char_controls.load_from_engine();
  geometry_tool_bar->setIconSize(image);
  drafting_tool_bar->setIconSize(image);
}

// Replaces the whole set of shortcuts. Two tables must not be live together, because Qt treats a
// key held by two enabled shortcuts as ambiguous and does not activate either normally.
void MainFrame::load_accelerators(const std::string& table) {
  for (QShortcut* s : shortcuts) delete s;
  shortcuts.clear();
  for (const Accelerator& a : frame_menu_table().accelerator_table(table)) {
    auto* shortcut = new QShortcut(QKeySequence(QString::fromStdString(a.key)), this);
    shortcut->setContext(Qt::WindowShortcut);
    const std::int32_t id = a.id;
    connect(shortcut, &QShortcut::activated, this, [this, id] { on_command(id); });
    shortcuts.push_back(shortcut);
  }
  accel_table = table;
}

QLabel* MainFrame::status_pane(int pane) const {
  // A number outside 0 to 2 gives null, so callers have to check the result.
  return pane >= 0 && pane < 3 ? panes[static_cast<std::size_t>(pane)] : nullptr;
}

const std::vector<QMenu*>& MainFrame::menus_of(const std::string& set) const {
  // An unknown set name gives this shared empty list, so the returned reference stays valid and
  // the menu bar simply gets no menus.
  static const std::vector<QMenu*> none;
  const auto it = menu_sets.find(set);
  return it == menu_sets.end() ? none : it->second;
}

// ---- Command routing ----

void MainFrame::on_command(std::int32_t id) {
  // Only the low 16 bits carry the command. The ranges below are tested in order, and what fits
  // none of them is tried as a command of the frame itself.
  id &= 0xFFFF;
  if (id >= FIRST_KEYED_COMMAND && id <= LAST_KEYED_COMMAND) {
    post_command_keys(id);
  } else if (id >= FIRST_DECIMAL_WEIGHT_COMMAND && id <= LAST_DECIMAL_WEIGHT_COMMAND) {
    // The choice within the range travels in gui_item and the keys only name the operation, so it
    // has to be stored before the keys are posted. The third command of the range gives 2.
    CMDSTA.gui_item = id - FIRST_DECIMAL_WEIGHT_COMMAND;
    // The same menu serves two operations, and attribute_keys decides which one receives the
    // chosen weight.
    post_command_keys(ICNTL.attribute_keys == 1 ? CMD_DECIMAL_WEIGHT_ATTRIBUTES : CMD_DECIMAL_WEIGHT);
  } else if (id >= FIRST_NAMED_WINDOW_COMMAND && id <= LAST_NAMED_WINDOW_COMMAND) {
    CMDSTA.gui_item = id - FIRST_NAMED_WINDOW_COMMAND;
    post_command_keys(CMD_NAMED_WINDOW);
  } else {
    (void)handle_own_command(id);
  }
}

void MainFrame::post_command(std::int32_t id) {
  // Runs the command from the event loop after the present handler has returned. The frame is the
  // timer's context, so the call is dropped if the frame is destroyed first.
  QTimer::singleShot(0, this, [this, id] { on_command(id); });
}

void MainFrame::post_command_keys(std::int32_t id) {
  // The cast keeps characters above 127 positive where char is signed; without it they would
  // arrive as negative codes. Commands with no keys post nothing.
  for (char key : command_keys(id)) post_character(static_cast<unsigned char>(key));
}

void MainFrame::post_character(std::int32_t c) {
  // Each character is sent with the pointer position at the time of posting, as a key typed over
  // the drawing would be.
  const QPoint at = pointer_in_window();
  post_window_event(c, at.x(), at.y());
}

// ---- The frame's own commands ----

bool MainFrame::handle_own_command(std::int32_t id) {
  // Returns true when the id belongs to the frame, even if the user then cancels or nothing has to
  // be done, and false when no rule here knows it.
  switch (id) {
    case CMD_NEW:
    case CMD_OPEN: {
      const bool open = id == CMD_OPEN;
      // The answer is itself the next command: one number if the drawing is to be saved first,
      // another if it is discarded, and 0 if the user cancels.
      const std::int32_t answer =
          ask_save_changes(open ? CMD_OPEN_SAVED : CMD_NEW_SAVED, open ? CMD_OPEN_DISCARDED : CMD_NEW_DISCARDED);
      if (answer == 0) {
        // A cancelled Open also forgets the recent drawing that was waiting, so a later Open does
        // not pick it up.
        if (open) recent_drawing_path.clear();
        return true;
      }
      if (shading_flag) select_menu_set(CMD_MENU_GEOMETRY);
      post_command(answer);
      return true;
    }
    case CMD_EXIT: exit_command(); return true;
    case CMD_IMPORT:
    case CMD_EXPORT:
      // A chooser result of 0 means that nothing was chosen, and no command follows.
      if (const std::int32_t kind = id == CMD_IMPORT ? choose_import_command() : choose_export_command(); kind != 0)
        post_command(kind);
      return true;
    case CMD_IMPORT_STL:
    case CMD_IMPORT_PICARD:
    case CMD_IMPORT_GENIO:
    case CMD_IMPORT_MOSS_GRAPHICS:
      // Imports whose menu items no keyed command reaches: their keys.
      for (char key : import_command_keys(id)) post_character(static_cast<unsigned char>(key));
      return true;
    case CMD_SAVE: post_command(drawing_named() ? CMD_SAVE_NAMED : CMD_SAVE_AS); return true;
    case CMD_PRINT: print_command(); return true;
    case CMD_PRINT_SETUP: print_setup_command(); return true;
    case CMD_ABOUT: show_about_box(this); return true;
    case CMD_HELP_CONTENTS: show_help_contents(); return true;
    case CMD_HELP_USING:
      show_help_window("Using CAD Vek Help",
                       "Press ? (or F1) at any question for the help of what is asked on the screen.\n"
                       "Help > Contents shows every help topic.\n"
                       "The help window stays open beside the drawing; close it when done.");
      return true;
    case CMD_HELP_CONTEXT:
    case CMD_HELP:
      // The topic of the question asked now, as '?' at the question shows it.
      queue_window_request([] { launch_help_viewer(); });
      return true;
    case CMD_PRINT_PREVIEW: print_preview_command(); return true;
    case CMD_GRID: post_character(CTRL_G); return true;
    case CMD_REPAINT: post_character('R'); return true;
    case CMD_CUT:
    case CMD_COPY:
    case CMD_PASTE:
      // The clipboard command runs from the event reader, never inside Qt's dispatch.
      queue_window_request([id] {
        // The step tells the clipboard link what to do: 1 copies, 2 cuts and 5 pastes. It is set
        // inside the request, right before the transfer, so other work done in the meantime cannot
        // change it.
        CMDSTA.step = id == CMD_CUT ? 2 : id == CMD_COPY ? 1 : 5;
        transfer_to_link(LINK_CLIPBOARD);
      });
      return true;
    case CMD_VIEWS_INPUT: queue_window_request([] { enter_views_file_input(); }); return true;
    case CMD_TOOL_BARS: {
      CToolBarsDlg dialog(this, tool_bars_choice());
      // A cancelled dialog leaves the bars and both settings untouched.
      if (dialog.exec() == QDialog::Accepted) apply_tool_bars_choice(dialog.choice());
      return true;
    }
    case CMD_MENU_GEOMETRY:
    case CMD_MENU_DRAFTING:
    case CMD_MENU_LIBRARY:
    case CMD_MENU_DYNAMIC:
    case CMD_MENU_PROPERTIES: select_menu_set(id); return true;
    case CMD_HOMEPAGE: {
      const std::string address = get_app_setting("Windows", "HomePage", "");
      // Without a configured address the command counts as handled but opens nothing.
      if (!address.empty()) QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
      return true;
    }
    default: break;
  }
  if (id >= CMD_CURSOR_POS_NONE && id <= CMD_CURSOR_POS_LAST) {
    // The mode is the distance from the first command of the range, so that first command gives 0,
    // which means no readout.
    cursor_pos_mode = id - CMD_CURSOR_POS_NONE;
    // The bar's buttons show the mode whichever road chose it (the menu,
    // the bar, a key).
    if (CAttribBar* bar = attribute_widget()) bar->load_from_engine();
    setFocus();
    if (cursor_pos_mode == 0) {
      // Once more with the readout forced on, so that the pane is emptied.
      const std::int32_t kept = readout_mode;
      // With mode 0 set, the pane would keep its last coordinates. The forced value lasts for one
      // call and the kept value, 0, is put back right after it.
      readout_mode = CURSOR_READOUT_FORCED;
      show_cursor_readout();
      readout_mode = kept;
    }
    return true;
  }
  if (id >= CMD_FIRST_RECENT && id <= CMD_LAST_RECENT) {
    (void)open_recent_drawing(id);
    return true;
  }
  // Tells the caller that the id is unknown; on_command ignores this, so an unknown id has no
  // effect.
  return false;
}

void MainFrame::exit_command() {
  // An answer of 0 means cancelled, and the frame stays as it is, shading included.
  const std::int32_t answer = ask_save_changes(CMD_EXIT_SAVED, CMD_EXIT_DISCARDED);
  if (answer == 0) return;
  if (shading_flag) {
    // Shading hides the bars, so it is left before save_bar_settings; otherwise the layout would
    // be stored with them hidden and the next start would show none.
    leave_shading_mode();
    select_menu_set(CMD_MENU_GEOMETRY);
  }
  save_bar_settings();
  post_command(answer);
}

void MainFrame::save_bar_settings() {
  // Settings that cannot be written only lose the bar layout for next time.
  (void)put_app_setting("Toolbars", "State", saveState().toBase64().toStdString());
  (void)put_app_setting_int("Windows", "LargeButtons", large_buttons ? 1 : 0);
  (void)put_app_setting_int("Windows", "ToolTips", tool_tips ? 1 : 0);
}

// Status tips are kept from QMainWindow, which would show them as a temporary message over all the
// panes.
bool MainFrame::event(QEvent* event) {
  if (event->type() != QEvent::StatusTip) return QMainWindow::event(event);
  const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
  // The tip stands in the hint pane while the pointer rests; the hint of
  // the moment comes back when it leaves.
  if (QLabel* hint = panes[1]) hint->setText(tip.isEmpty() ? latin1(status_pane_text(1)) : tip);
  return true;
}

void MainFrame::closeEvent(QCloseEvent* event) {
  // After the window layer has ended the frame simply closes; before, the
  // close button is the Exit command.
  if (!graphics_device_exists()) {
    // Accepting the close also deletes the frame, because create_main_frame sets WA_DeleteOnClose.
    event->accept();
    return;
  }
  // The event is refused first, so the window stays open while the Exit command asks about
  // changes, and also when the user cancels.
  event->ignore();
  on_command(CMD_EXIT);
}

// ---- Menu sets and shading ----

void MainFrame::leave_transient_modes() {
  // At most one mode is left per call, and shading comes first. For the dynamic mode the character
  // ] is posted and the flag is cleared here.
  if (shading_flag) {
    on_command(CMD_LEAVE_SHADING);
  } else if (dynamic_flag) {
    post_character(']');
    dynamic_flag = false;
  }
}

void MainFrame::select_menu_set(std::int32_t command) {
  const auto row = std::find_if(MENU_SET_ROWS.begin(), MENU_SET_ROWS.end(),
                                [command](const MenuSetRow& r) { return r.command == command; });
  // A command without a row returns before anything is touched, so the present menus and modes
  // stay.
  if (row == MENU_SET_ROWS.end()) return;
  // The old mode is left before the new set is shown, so its closing character goes out ahead of
  // any opening characters posted below.
  leave_transient_modes();
  // clear() takes the menus off the bar without destroying them; the frame owns them and they are
  // put back when their set is chosen again.
  menuBar()->clear();
  for (QMenu* menu : menus_of(row->menu)) menuBar()->addMenu(menu);
  shown_set = row->menu;
  // Remembered for leave_shading_mode, which brings this set back; enter_shading_mode leaves it
  // unchanged for that purpose.
  current_set_command = command;
  ICNTL.menu_set = row->menu_set;
  if (command == CMD_MENU_DYNAMIC) {
    // The dynamic set also starts a mode in the engine through these three characters, and the
    // flag lets leave_transient_modes end it later.
    for (std::int32_t c : {CTRL_F, std::int32_t{'8'}, std::int32_t{'0'}}) post_character(c);
    dynamic_flag = true;
  }
}

// The order is fixed, since saved_bar_visible uses the same positions on entering and leaving
// shading.
std::array<QWidget*, 3> MainFrame::bars() const { return {geometry_tool_bar, drafting_tool_bar, attribute_dock}; }

void MainFrame::enter_shading_mode() {
  // A second entry would find the bars already hidden and record them so, and leaving would then
  // not bring them back.
  if (shading_flag) return;
  shading_flag = true;
  ICNTL.menu_set = 2;
  const std::array<QWidget*, 3> all = bars();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // isHidden tells whether the bar itself was hidden, whereas isVisible would also be false
    // while the whole frame is not shown.
    saved_bar_visible[i] = !all[i]->isHidden();
    if (saved_bar_visible[i]) all[i]->hide();
  }
  menuBar()->clear();
  for (QMenu* menu : menus_of(SHADING_MENU)) menuBar()->addMenu(menu);
  shown_set = SHADING_MENU;
  load_accelerators(SHADING_ACCELERATORS);
}

void MainFrame::leave_shading_mode() {
  // The flag is cleared before select_menu_set, which would otherwise find shading still on and
  // issue the leave command again.
  shading_flag = false;
  const std::array<QWidget*, 3> all = bars();
  // Only bars that were showing on entry return, so one the user had switched off stays off.
  for (std::size_t i = 0; i < all.size(); ++i)
    if (saved_bar_visible[i]) all[i]->show();
  load_accelerators(MAIN_ACCELERATORS);
  select_menu_set(current_set_command);
}

// ---- Bars ----

ToolBarsChoice MainFrame::tool_bars_choice() const {
  // Positional like CToolBarsDlg::choice(), and read from the widgets themselves, so a bar closed
  // by other means is reported correctly.
  return {!geometry_tool_bar->isHidden(), !drafting_tool_bar->isHidden(), !attribute_dock->isHidden(), large_buttons,
          tool_tips};
}

void MainFrame::apply_tool_bars_choice(const ToolBarsChoice& choice) {
  geometry_tool_bar->setVisible(choice.geometry);
  drafting_tool_bar->setVisible(choice.drafting);
  attribute_dock->setVisible(choice.attributes);
  if (choice.large_buttons != large_buttons) {
    // Stored before the rebuild because set_button_size and fill_tool_bar read the size from this
    // member. The comparison avoids a rebuild when the size has not changed.
    large_buttons = choice.large_buttons;
    set_button_size();
  }
  if (choice.tool_tips != tool_tips) {
    tool_tips = choice.tool_tips;
    static_cast<ToolTipFilter*>(tool_tip_filter)->enabled = tool_tips;
  }
}

// ---- Menu item rules ----

void MainFrame::update_menu(QMenu* menu) {
  if (!menu) return;
  // The swatches and recent files are brought up to date before the loop, so that the actions it
  // visits are the ones about to be shown.
  if (menu == colour_popup) colour_popup->refresh_swatches(SYSMOD.colour);
  refresh_recent_files(menu);
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  const bool paste = data && (data->hasFormat(pattern_clipboard_format) || data->hasText());
  const std::int32_t weight = SYSMOD.weight;
  // Weights 0 to 7 belong to the first range and larger ones to the decimal range, counted from 8.
  // Weight 3 marks FIRST_WEIGHT_COMMAND + 3, and weight 10 marks FIRST_DECIMAL_WEIGHT_COMMAND + 2.
  const std::int32_t checked_weight =
      weight < 8 ? FIRST_WEIGHT_COMMAND + weight : FIRST_DECIMAL_WEIGHT_COMMAND + (weight - 8);
  // The position is the menu_set number: shading stands at 2 and Drafting at 3. Position 0 only
  // fills the place, as actions with id 0 are skipped below.
  static const std::array<std::int32_t, 7> menu_set_items = {0,
                                                             CMD_MENU_GEOMETRY,
                                                             CMD_SHADING_CAD,
                                                             CMD_MENU_DRAFTING,
                                                             CMD_MENU_LIBRARY,
                                                             CMD_MENU_DYNAMIC,
                                                             CMD_MENU_PROPERTIES};
  for (QAction* a : menu->actions()) {
    const std::int32_t id = action_command_id(a);
    // Separators and other actions without a command have no rule.
    if (id == 0) continue;
    auto in = [id](std::int32_t first, std::int32_t last) { return id >= first && id <= last; };
    // Save needs both a change to write and a drawing that may be written; Save As below is also
    // offered for an unchanged drawing that has a name.
    if (id == CMD_SAVE) a->setEnabled(SYSMOD.drawing_modified != 0 && CMDSTA.read_only_drawing == 0);
    if (id == CMD_SAVE_AS) a->setEnabled(drawing_named() || SYSMOD.drawing_modified != 0);
    if (id == 16735) a->setEnabled(CMDSTA.read_only_drawing == 0);
    if (id == CMD_PASTE) a->setEnabled(paste);
    if (!a->isCheckable()) continue;
    // The mark is worked out afresh from the shared words, which also overrides the toggle Qt
    // makes when a checkable item is clicked. A checkable item that no rule matches ends up
    // unchecked.
    bool check = false;
    if (id == CMD_GRID) check = SYSMOD.grid_on != 0;
    if (id == 16799) check = SYSMOD.area_fill != 0;
    if (id == 16876) check = SYSMOD.view_borders != 0;
    if (in(16800, 16801)) check = id - 16800 == CMDSTA.geometry_display;
    if (in(16802, 16803)) check = id - 16802 == SYSMOD.drafting_display;
    if (in(16804, 16805)) check = id - 16804 == ATTMOD.layout_mode;
    if (in(16873, 16875)) check = id - 16873 == CMDSTA.vector_display;
    if (in(CMD_CURSOR_POS_NONE, CMD_CURSOR_POS_LAST)) check = id - CMD_CURSOR_POS_NONE == cursor_pos_mode;
    if (in(16754, 16763)) check = id - 16754 == CMDSTA.line_font;
    if (in(16766, 16773)) check = id - 16766 == ADCOM.current_pen;
    if (in(16774, 16788)) check = id - 16774 == SYSMOD.colour;
    if (in(16790, 16797) || in(FIRST_DECIMAL_WEIGHT_COMMAND, LAST_DECIMAL_WEIGHT_COMMAND)) check = id == checked_weight;
    const auto set_item = std::find(menu_set_items.begin(), menu_set_items.end(), id);
    if (set_item != menu_set_items.end()) check = ICNTL.menu_set == set_item - menu_set_items.begin();
    a->setChecked(check);
  }
}

void MainFrame::refresh_recent_files(QMenu* menu) {
  // The placeholder carries the first recent-file id; the entries shown in
  // its place are told apart by their name.
  QAction* placeholder = nullptr;
  // actions() returns a copy of the list, so entries can be removed and deleted while the loop
  // runs.
  for (QAction* a : menu->actions()) {
    if (a->objectName() == RECENT_ENTRY) {
      menu->removeAction(a);
      delete a;
    } else if (action_command_id(a) == CMD_RECENT_PLACEHOLDER) {
      placeholder = a;
    }
  }
  if (!placeholder) return;
  const std::vector<std::string> recent = recent_drawings();
  // The placeholder is hidden and not removed, because it marks the place for the entries and is
  // needed again at the next opening.
  placeholder->setVisible(recent.empty());
  // At most nine entries are shown, so each has a single digit as its mnemonic, from 1 to 9.
  for (std::size_t k = 0; k < recent.size() && k < 9; ++k) {
    auto* a = new QAction(QString("&%1 %2").arg(k + 1).arg(latin1(recent[k])), menu);
    const std::int32_t id = CMD_FIRST_RECENT + static_cast<std::int32_t>(k);
    a->setData(id);
    a->setObjectName(RECENT_ENTRY);
    connect(a, &QAction::triggered, this, [this, id] { on_command(id); });
    // Each entry goes directly before the placeholder and so after the earlier ones, which keeps
    // the order of the list.
    menu->insertAction(placeholder, a);
  }
}

// ---- The frame factory ----

GraphicsWindow* create_main_frame(std::int32_t show) {
  auto* frame = new MainFrame();
  // Closing the window deletes it, so code that outlives the frame has to reach it through
  // the_frame, a QPointer that becomes null.
  frame->setAttribute(Qt::WA_DeleteOnClose);
  // On failure the partly built frame is removed, the_frame is left as it was, and the caller gets
  // null.
  if (!frame->create_frame()) {
    delete frame;
    return nullptr;
  }
  the_frame = frame;
  // Its frame and title bar inside the screen's available area.
  place_top_level(*frame);
  if (ICNTL.no_display == 1) {
    // Without a display nothing is shown; the layout still places the window.
  } else if (ICNTL.start_iconic == 1 || show == SHOW_MINIMIZED) {
    frame->showMinimized();
  } else if (show == SHOW_MAXIMIZED) {
    frame->showMaximized();
  } else {
    frame->show();
  }
  lower_splash();
  // Works the layout out now and not at the next event, so the graphics area has its size when it
  // is returned, also when nothing is shown.
  if (frame->layout()) frame->layout()->activate();
  // The graphics window stays a child of the frame; the caller must not delete it.
  return frame->graphics_window();
}

// Only registers the factory; no window exists until create_main_frame is called through it.
void install_main_frame() { set_main_frame_factory(&create_main_frame); }
