// The main frame around the engine's window: commands as posted keys, the
// numeric command ranges, menu sets, shading, Exit, accelerators that clash
// with engine keys, the pop-ups the engine refreshes, and a picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/store/saved_state.h"
#include "engine/window/cursor.h"
#include "engine/window/device_palette.h"
#include "engine/window/frame_bridge.h"
#include "engine/window/main_window.h"
#include "engine/window/palette.h"
#include "engine/window/prompt_window.h"
#include "engine/window/window_events.h"
#include "engine/window/window_layer.h"
#include "engine/window/window_services.h"
#include "platform/settings/settings_store.h"
#include "shell/device/graphics_device.h"
#include "shell/device/graphics_window.h"
#include "shell/frame/command_keys.h"
#include "shell/frame/frame_popups.h"
#include "shell/frame/main_frame.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/test_paths.h"

namespace {

constexpr std::int32_t CTRL_F = 6;
constexpr std::int32_t CTRL_Z = 26;

// Events waiting for the engine, pointer records left out.
std::vector<std::int32_t> posted_keys() {
  std::vector<std::int32_t> keys;
  WindowEvent e;
  while (take_window_event(e))
    if (e.code != EVENT_CODE_POINTER && e.code != EVENT_CODE_REDRAW) keys.push_back(e.code);
  return keys;
}

std::vector<std::int32_t> codes(std::string_view keys) {
  std::vector<std::int32_t> out;
  for (char c : keys) out.push_back(static_cast<unsigned char>(c));
  return out;
}

std::vector<std::string> texts(const QMenu& menu) {
  std::vector<std::string> out;
  for (const QAction* a : menu.actions()) out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  return out;
}

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    clear_settings();
    ICNTL = IcntlBlock{};
    ICNTL.display_type = 8;
    ICNTL.dialog_mode = 1;
    SYSMOD = SysmodBlock{};
    CMDSTA = CmdstaBlock{};
    std::memset(VIEWST.drawing_name, ' ', sizeof VIEWST.drawing_name);
    window_x = 0;
    window_y = 0;
    window_width = 900;
    window_height = 640;
    show_command = SHOW_NORMAL;
    open_window();
  }
  void TearDown() override {
    close_window();
    set_main_frame_factory(nullptr);
    clear_window_events();
    WindowRequest r;
    while (take_window_request(r)) {
    }
  }
  void open_window() {
    install_main_frame();
    create_main_window("drawing");
    ASSERT_TRUE(graphics_device_exists());
    ASSERT_TRUE(the_frame);
    QCoreApplication::processEvents();
    clear_window_events();
  }
  void close_window() {
    shut_down_window_layer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static MainFrame& frame() { return *the_frame; }
  // Runs the commands the frame posted to itself.
  static void run_posted_commands() {
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
  }
  // Types a key into the engine's window with the frame active.
  static void type_key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = graphics_device()->window;
    QApplication::setActiveWindow(target->window());
    target->setFocus();
    // Ctrl+letter types its control character, as the window system gives it.
    QString text;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
      text = (modifiers & Qt::ControlModifier) != 0 ? QString(QChar(key - Qt::Key_A + 1))
                                                    : QString(QChar(key - Qt::Key_A + 'a'));
    QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
    QCoreApplication::processEvents();
  }

  BoxRecorder boxes;
};

TEST_F(FrameTest, EveryKeyedCommandPostsTheKeysOfItsTableWord) {
  for (std::int32_t id = FIRST_KEYED_COMMAND; id <= LAST_KEYED_COMMAND; ++id) {
    frame().on_command(id);
    EXPECT_EQ(posted_keys(), codes(command_keys(id))) << "id " << id;
  }
  // A plain letter, a control key with its marks, and an id with no keys.
  frame().on_command(16921);
  EXPECT_EQ(posted_keys(), (std::vector<std::int32_t>{'U'}));
  frame().on_command(16942);
  EXPECT_EQ(posted_keys(), (std::vector<std::int32_t>{CTRL_F, '!', '^'}));
  frame().on_command(16946);
  EXPECT_TRUE(posted_keys().empty());
  // Only the low 16 bits of an id count.
  frame().on_command(0x10000 + 16921);
  EXPECT_EQ(posted_keys(), (std::vector<std::int32_t>{'U'}));
}

TEST_F(FrameTest, NumericRangesLeaveTheirPositionAndPostTheirKeys) {
  struct Case {
    std::int32_t id;
    std::int32_t attribute_keys;
    std::int32_t gui_item;
    std::vector<std::int32_t> keys;
  };
  const Case cases[] = {
      {0x5003, 0, 3, {CTRL_F, '5', '5', '@'}},   {0x5003, 1, 3, {'5', '@'}},    {0x5000, 0, 0, {CTRL_F, '5', '5', '@'}},
      {0x5064, 0, 100, {CTRL_F, '5', '5', '@'}}, {0x5100, 0, 0, {CTRL_Z, '#'}}, {0x510A, 1, 10, {CTRL_Z, '#'}},
  };
  for (const Case& c : cases) {
    ICNTL.attribute_keys = c.attribute_keys;
    CMDSTA.gui_item = -7;
    frame().on_command(c.id);
    EXPECT_EQ(CMDSTA.gui_item, c.gui_item) << c.id;
    EXPECT_EQ(posted_keys(), c.keys) << c.id;
  }
  // Just past the ranges nothing reaches the engine.
  for (std::int32_t id : {0x5065, 0x510B}) {
    CMDSTA.gui_item = -7;
    frame().on_command(id);
    EXPECT_EQ(CMDSTA.gui_item, -7) << id;
    EXPECT_TRUE(posted_keys().empty()) << id;
  }
}

TEST_F(FrameTest, MenuSetCommandsChangeTheMenuBarAndTheMenuSetWord) {
  struct Case {
    std::int32_t command;
    std::int32_t menu_set;
    const char* menu;
    const char* first_title;
    std::vector<std::int32_t> keys;
  };
  const Case cases[] = {
      {12293, 3, "DraftingMenu", "&File", {}},
      {12295, 4, "DELMenu", "&File", {}},
      {12297, 5, "DynamicMenu", "&File", {CTRL_F, '8', '0'}},
      {12296, 6, "PropertyMenu", "&File", {']'}},  // the dynamic set ends first
      {12294, 1, "VekwinMenu", "&File", {}},
      {12297, 5, "DynamicMenu", "&File", {CTRL_F, '8', '0'}},
      {12297, 5, "DynamicMenu", "&File", {']', CTRL_F, '8', '0'}},
      {12294, 1, "VekwinMenu", "&File", {']'}},
  };
  EXPECT_EQ(ICNTL.menu_set, 1);
  EXPECT_EQ(frame().shown_menu_set(), "VekwinMenu");
  for (const Case& c : cases) {
    frame().on_command(c.command);
    EXPECT_EQ(ICNTL.menu_set, c.menu_set) << c.command;
    EXPECT_EQ(frame().shown_menu_set(), c.menu) << c.command;
    EXPECT_EQ(frame().current_menu_set(), c.command);
    EXPECT_EQ(posted_keys(), c.keys) << c.command;
    const QList<QAction*> bar = frame().menuBar()->actions();
    ASSERT_EQ(static_cast<std::size_t>(bar.size()), frame().menus_of(c.menu).size());
    EXPECT_EQ(bar.front()->text().toStdString(), c.first_title);
  }
}

TEST_F(FrameTest, ShadingHidesTheBarsAndLeavingRestoresTheSetShownBefore) {
  frame().on_command(12293);
  frame().drafting_bar()->hide();
  enter_shading_mode();
  EXPECT_EQ(ICNTL.menu_set, 2);
  EXPECT_EQ(frame().shown_menu_set(), "ShadingMenu");
  EXPECT_EQ(frame().accelerator_table(), "ShadeAccel");
  EXPECT_TRUE(frame().geometry_bar()->isHidden());
  EXPECT_TRUE(frame().attribute_bar()->isHidden());
  enter_shading_mode();  // a second entry changes nothing
  EXPECT_TRUE(frame().shading());

  // A menu-set command while shading first sends the keys that leave it.
  frame().on_command(12295);
  EXPECT_EQ(posted_keys(), (std::vector<std::int32_t>{']', ']', ']', '4'}));
  leave_shading_mode();
  EXPECT_FALSE(frame().shading());
  EXPECT_EQ(frame().shown_menu_set(), "DELMenu");
  EXPECT_EQ(ICNTL.menu_set, 4);
  EXPECT_EQ(frame().accelerator_table(), "ZOVOziAccel");
  EXPECT_FALSE(frame().geometry_bar()->isHidden());
  EXPECT_FALSE(frame().attribute_bar()->isHidden());
  EXPECT_TRUE(frame().drafting_bar()->isHidden());  // hidden before shading, hidden after
}

TEST_F(FrameTest, ExitWhileShadingRestoresTheBarsAndSavesTheSettings) {
  frame().apply_tool_bars_choice({true, true, true, true, false});
  enter_shading_mode();
  frame().on_command(12301);
  EXPECT_FALSE(frame().shading());
  EXPECT_EQ(frame().shown_menu_set(), "VekwinMenu");
  EXPECT_EQ(ICNTL.menu_set, 1);
  EXPECT_FALSE(frame().geometry_bar()->isHidden());
  EXPECT_FALSE(frame().drafting_bar()->isHidden());
  EXPECT_FALSE(frame().attribute_bar()->isHidden());
  EXPECT_EQ(settings::read_user_value("Windows", "LargeButtons"), "1");
  EXPECT_EQ(settings::read_user_value("Windows", "ToolTips"), "0");
  const std::optional<std::string> state = settings::read_user_value("Toolbars", "State");
  ASSERT_TRUE(state.has_value());
  EXPECT_FALSE(state->empty());
  EXPECT_TRUE(posted_keys().empty());  // the exit keys come once the posted command runs
  run_posted_commands();
  // An unmodified drawing: the "discard" exit.
  EXPECT_EQ(posted_keys(), (std::vector<std::int32_t>{CTRL_F, '4', '2', '1', '2'}));

  // The saved bar state and settings come back with the next frame.
  close_window();
  open_window();
  EXPECT_EQ(frame().tool_bars_choice(), (ToolBarsChoice{true, true, true, true, false}));
}

TEST_F(FrameTest, CancelledSaveQuestionLeavesNewOpenAndExitWithoutEffect) {
  SYSMOD.drawing_modified = 1;
  boxes.answer = LayerAnswer::Cancel;
  recent_drawing_path = "/tmp/old.dwg";
  for (std::int32_t id : {12299, 12300, 12301}) frame().on_command(id);
  run_posted_commands();
  EXPECT_TRUE(posted_keys().empty());
  EXPECT_EQ(recent_drawing_path, "");  // Open drops the pending recent drawing
  EXPECT_FALSE(settings::read_user_value("Windows", "LargeButtons").has_value());

  boxes.answer = LayerAnswer::No;
  frame().on_command(12299);
  run_posted_commands();
  EXPECT_EQ(posted_keys(), (std::vector<std::int32_t>{CTRL_F, '4', '2', '1', '1', '1'}));
}

TEST_F(FrameTest, SaveOfAnUntitledDrawingIsSaveAs) {
  frame().on_command(12307);
  run_posted_commands();
  EXPECT_EQ(posted_keys(), (std::vector<std::int32_t>{CTRL_F, '6', '1', '1'}));
  std::memcpy(VIEWST.drawing_name, "bracket", 7);
  frame().on_command(12307);
  run_posted_commands();
  EXPECT_EQ(posted_keys(), (std::vector<std::int32_t>{CTRL_F, '4', '1', '2'}));
}

TEST_F(FrameTest, GridRepaintAndTheClipboardCommands) {
  frame().on_command(12305);
  frame().on_command(12306);
  EXPECT_EQ(posted_keys(), (std::vector<std::int32_t>{7, 'R'}));
  struct Case {
    std::int32_t id;
    std::int32_t step;
  };
  // The clipboard command is link 49; here it only notes the step it was given.
  static std::int32_t step_seen;
  const LinkEntry clipboard = link_entry(49);
  set_link_entry(49, [] {
    step_seen = CMDSTA.step;
    transfer_to_link(LINK_END);
  });
  for (const Case& c : {Case{12310, 2}, Case{12311, 1}, Case{12312, 5}}) {
    step_seen = 0;
    frame().on_command(c.id);
    EXPECT_EQ(step_seen, 0) << "the link runs from the event reader, not inside the menu";
    WindowRequest request;
    ASSERT_TRUE(take_window_request(request)) << c.id;
    try {
      request();
    } catch (const LinkTransfer&) {
      // The run ended at LINK_END, with no loop of the program's to catch it.
    }
    EXPECT_EQ(step_seen, c.step) << c.id;
  }
  set_link_entry(49, clipboard);
}

TEST_F(FrameTest, AcceleratorsGoBeforeTheEngineControlKeys) {
  struct Case {
    Qt::Key key;
    std::vector<std::int32_t> keys;
  };
  const Case cases[] = {
      {Qt::Key_Z, {'U'}},  // Undo, not the zoom group
      {Qt::Key_Y, {21}},  // Redo, not the selection key
      {Qt::Key_N, {CTRL_F, '4', '2', '1', '1', '1'}},  // New (unmodified drawing)
      {Qt::Key_O, {CTRL_F, '4', '2', '1', '1', '2'}},  // Open
      {Qt::Key_S, {CTRL_F, '6', '1', '1'}},  // Save of an untitled drawing
  };
  for (const Case& c : cases) {
    type_key(c.key, Qt::ControlModifier);
    run_posted_commands();
    EXPECT_EQ(posted_keys(), c.keys) << QKeySequence(c.key).toString().toStdString();
  }
}

TEST_F(FrameTest, ControlXIsTheAbortKeyWhileRegisteredElseCut) {
  type_key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(posted_keys().empty());
  EXPECT_TRUE(window_request_waiting());  // Cut
  WindowRequest cut;
  ASSERT_TRUE(take_window_request(cut));

  register_abort_key();
  type_key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(poll_abort_key(), 1);
  EXPECT_FALSE(window_request_waiting());
  EXPECT_TRUE(posted_keys().empty());
  unregister_abort_key();
}

TEST_F(FrameTest, ShadingAcceleratorsLeaveUndoToTheEngineKeys) {
  enter_shading_mode();
  type_key(Qt::Key_Z, Qt::ControlModifier);
  // No accelerator: the engine reads the key itself.
  const std::vector<std::int32_t> keys = posted_keys();
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.back(), CTRL_Z);
  leave_shading_mode();
}

TEST_F(FrameTest, PopupsTheEngineRefreshes) {
  const std::vector<float> weights = {0.5f, 1.25f};
  CMDSTA.display_precision = 2;
  set_weight_menu(weights);
  const std::vector<std::string> shown = texts(*frame().weight_menu());
  ASSERT_EQ(shown.size(), 12u);
  EXPECT_EQ(std::vector<std::string>(shown.begin() + 8, shown.end()),
            (std::vector<std::string>{"0.50 Square", "0.50 Round", "1.25 Square", "1.25 Round"}));
  EXPECT_EQ(action_command_id(frame().weight_menu()->actions()[11]), 0x5003);
  set_weight_menu({});
  EXPECT_EQ(frame().weight_menu()->actions().size(), 8);

  const std::vector<std::string> windows = {"FRONT           ", "A",      "B", "C", "D", "E", "F", "G", "H", "TENTH",
                                            "ELEVENTH",         "TWELFTH"};
  set_zoom_to_menu(windows);
  const std::vector<std::string> items = texts(*frame().views_menu()->zoom_to_menu());
  ASSERT_EQ(items.size(), 11u);  // ids 0x5100-0x510A only
  EXPECT_EQ(items[0], "&1  FRONT");
  EXPECT_EQ(items[9], "&10 TENTH");
  EXPECT_EQ(items[10], "&11 ELEVENTH");
  EXPECT_TRUE(frame().views_menu()->display_action()->isEnabled());
  set_zoom_to_menu({});
  EXPECT_FALSE(frame().views_menu()->display_action()->isEnabled());
  EXPECT_FALSE(frame().views_menu()->zoom_to_menu()->menuAction()->isEnabled());
  EXPECT_EQ(frame().views_menu()->zoom_to_menu()->actions().size(), 11);  // old items stay

  set_colour_menu_names("Black*Red*Green*");
  const std::vector<std::string> colours = texts(*frame().colour_menu());
  ASSERT_EQ(colours.size(), 15u);
  EXPECT_EQ(colours[0], "Black");
  EXPECT_EQ(colours[2], "Green");
  EXPECT_EQ(colours[3], "Color");
  EXPECT_FALSE(frame().colour_menu()->actions()[0]->icon().isNull());

  // The current colour's item shows a check mark left of its swatch; the
  // others leave that column empty. Item 1's swatch is palette offset 7.
  SYSMOD.colour = 1;
  frame().update_menu(frame().colour_menu());
  auto picture = [](QAction* a) {
    const QIcon icon = a->icon();
    return icon.pixmap(icon.availableSizes().front()).toImage();
  };
  const QImage checked = picture(frame().colour_menu()->actions()[1]);
  const QImage unchecked = picture(frame().colour_menu()->actions()[0]);
  const int h = checked.height();
  ASSERT_EQ(checked.width(), 2 * h);
  auto marked = [h](const QImage& image) {
    int count = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < h; ++x) count += qAlpha(image.pixel(x, y)) != 0 ? 1 : 0;
    return count;
  };
  EXPECT_GT(marked(checked), h / 2);
  EXPECT_EQ(marked(unchecked), 0);
  EXPECT_EQ(checked.pixel(h + h / 2, h / 2) & 0xFFFFFF, shown_palette().rgb(palette_base + 7));
  EXPECT_EQ(unchecked.pixel(h + h / 2, h / 2) & 0xFFFFFF, shown_palette().rgb(palette_base + 1));

  // Outside dialog mode the weight and colour pop-ups are left alone.
  ICNTL.dialog_mode = 0;
  set_weight_menu(weights);
  EXPECT_EQ(frame().weight_menu()->actions().size(), 8);
}

TEST_F(FrameTest, PopupItemTexts) {
  struct Case {
    float weight;
    std::int32_t precision;
    bool round;
    const char* text;
  };
  for (const Case& c : {Case{0.5f, 2, false, "0.50 Square"}, Case{1.0f, 0, true, "1 Round"},
                        Case{0.25f, 99, false, "0.25000000000000 Square"}, Case{2.0f, -3, true, "2 Round"}})
    EXPECT_EQ(decimal_weight_text(c.weight, c.precision, c.round), c.text);
  EXPECT_EQ(named_window_text(0, "TOP"), "&1  TOP");
  EXPECT_EQ(named_window_text(10, "SIDE  "), "&11 SIDE");
  EXPECT_EQ(named_window_text(1, "ABCDEFGHIJKLMNOPQRS"), "&2  ABCDEFGHIJKLMNOP");
  EXPECT_EQ(star_ended_names("a*b*c", 15), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(star_ended_names("a*b*c*", 2), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FrameTest, MenuItemsFollowTheSharedWords) {
  QMenu* view = frame().menus_of("VekwinMenu")[2];
  QMenu* file = frame().menus_of("VekwinMenu")[0];
  auto action = [](QMenu* menu, std::int32_t id) -> QAction* {
    for (QAction* a : menu->actions())
      if (action_command_id(a) == id) return a;
    return nullptr;
  };
  SYSMOD.grid_on = 1;
  SYSMOD.view_borders = 0;
  frame().update_menu(view);
  EXPECT_TRUE(action(view, 12305)->isChecked());
  EXPECT_FALSE(action(view, 16876)->isChecked());
  SYSMOD.grid_on = 0;
  frame().update_menu(view);
  EXPECT_FALSE(action(view, 12305)->isChecked());

  SYSMOD.drawing_modified = 0;
  frame().update_menu(file);
  EXPECT_FALSE(action(file, 12307)->isEnabled());
  SYSMOD.drawing_modified = 1;
  CMDSTA.read_only_drawing = 1;
  frame().update_menu(file);
  EXPECT_FALSE(action(file, 12307)->isEnabled());
  EXPECT_TRUE(action(file, 16733)->isEnabled());
  CMDSTA.read_only_drawing = 0;
  frame().update_menu(file);
  EXPECT_TRUE(action(file, 12307)->isEnabled());

  // The weights: raster weight w + 1 below code 8, else the decimal entry.
  set_weight_menu(std::vector<float>{0.5f});
  SYSMOD.weight = 3;
  frame().update_menu(frame().weight_menu());
  EXPECT_TRUE(frame().weight_menu()->actions()[3]->isChecked());
  SYSMOD.weight = 9;
  frame().update_menu(frame().weight_menu());
  EXPECT_FALSE(frame().weight_menu()->actions()[3]->isChecked());
  EXPECT_TRUE(frame().weight_menu()->actions()[9]->isChecked());

  // The menu-set items are checked by the menu-set word.
  QMenu* tools = frame().menus_of("VekwinMenu")[14];
  frame().on_command(12295);
  frame().update_menu(tools);
  EXPECT_TRUE(action(tools, 12295)->isChecked());
  EXPECT_FALSE(action(tools, 12294)->isChecked());
}

TEST_F(FrameTest, ToolTipsOffAndOnLeaveTheBarsAsTheyWere) {
  const ToolBarsChoice start = frame().tool_bars_choice();
  EXPECT_EQ(start, (ToolBarsChoice{true, true, true, false, true}));
  const int geometry_buttons = static_cast<int>(frame().geometry_bar()->actions().size());
  frame().apply_tool_bars_choice({true, true, true, false, false});
  frame().apply_tool_bars_choice(start);
  EXPECT_EQ(frame().tool_bars_choice(), start);
  EXPECT_EQ(frame().geometry_bar()->actions().size(), geometry_buttons);
  // 39 slots: 28 buttons and 11 separators.
  EXPECT_EQ(geometry_buttons, 39);
  // The font, decimals and size controls with their separators take the
  // Drafting bar's first 7 slots, its 19 button slots follow.
  EXPECT_EQ(frame().drafting_bar()->actions().size(), 7 + 19);
  frame().apply_tool_bars_choice({false, true, false, true, true});
  EXPECT_TRUE(frame().geometry_bar()->isHidden());
  EXPECT_TRUE(frame().attribute_bar()->isHidden());
  EXPECT_EQ(frame().geometry_bar()->iconSize(), QSize(24, 23));
}

TEST_F(FrameTest, StatusPanesShowThePromptTexts) {
  EXPECT_EQ(frame().status_pane(0)->text().toStdString(), "Ready");
  set_status_text(1, "Indicate Line Start");
  EXPECT_EQ(frame().status_pane(1)->text().toStdString(), "Indicate Line Start");
  EXPECT_EQ(frame().status_pane(1)->width(), 400);
  EXPECT_EQ(frame().status_pane(2)->width(), 200);
}

TEST_F(FrameTest, RecentDrawingPostsTheOpenCommand) {
  ASSERT_EQ(add_recent_drawing("/tmp/plate.dwg"), 0);
  EXPECT_EQ(open_recent_drawing(0xE110), 1);
  EXPECT_EQ(recent_drawing_path, "/tmp/plate.dwg");
  run_posted_commands();
  EXPECT_EQ(posted_keys(), (std::vector<std::int32_t>{CTRL_F, '4', '2', '1', '1', '2'}));

  // The File menu lists the drawing where its greyed place stood, once.
  QMenu* file = frame().menus_of("VekwinMenu")[0];
  for (int shown = 0; shown < 2; ++shown) frame().update_menu(file);
  const std::vector<std::string> items = texts(*file);
  EXPECT_EQ(std::count(items.begin(), items.end(), "&1 /tmp/plate.dwg"), 1);
  for (QAction* a : file->actions())
    if (a->text() == "Recent File") {
      EXPECT_FALSE(a->isVisible());
    }
}

TEST_F(FrameTest, IconOptionStartsTheFrameMinimised) {
  close_window();
  ICNTL.start_iconic = 1;
  open_window();
  EXPECT_TRUE(frame().isMinimized());
}

TEST_F(FrameTest, ResizeOfTheFrameRepaintsTheDrawing) {
  frame().resize(700, 500);
  QCoreApplication::processEvents();
  WindowEvent e;
  EXPECT_TRUE(take_window_event_with_code(EVENT_CODE_REDRAW, e));
  EXPECT_EQ(window_width, graphics_device()->window->width());
  EXPECT_LT(window_width, 700);  // the bars take their share
}

TEST_F(FrameTest, PictureOfTheFrameWithAMenuOpen) {
  QMenu* edit = frame().menus_of("VekwinMenu")[1];
  frame().update_menu(edit);
  const QPoint at = frame().mapToGlobal(QPoint(40, frame().menuBar()->height()));
  edit->popup(at);
  QCoreApplication::processEvents();
  ASSERT_TRUE(edit->isVisible());
  QImage picture = frame().grab().toImage();
  {
    QPainter painter(&picture);
    painter.drawPixmap(frame().mapFromGlobal(edit->pos()), edit->grab());
  }
  edit->hide();
  EXPECT_EQ(picture.size(), frame().size());
  const std::filesystem::path folder = std::filesystem::path(testsupport::artifacts_dir());
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "main_frame_menus.png";
  ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

TEST_F(FrameTest, WithoutTheFrameControlKeysReachTheEngine) {
  close_window();
  set_main_frame_factory(nullptr);
  create_main_window("drawing");
  ASSERT_FALSE(the_frame);
  QCoreApplication::processEvents();
  clear_window_events();
  for (auto [key, code] : {std::pair{Qt::Key_Z, CTRL_Z}, std::pair{Qt::Key_X, 24}, std::pair{Qt::Key_Y, 25}}) {
    type_key(key, Qt::ControlModifier);
    const std::vector<std::int32_t> keys = posted_keys();
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back(), code);
    EXPECT_FALSE(window_request_waiting());
  }
}

}  // namespace
