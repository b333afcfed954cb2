// The engine's window: creation, title, size words, the save question, the
// close and resize requests and the shutdown.
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <cstring>
#include <optional>

#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"
#include "engine/window/text_fonts.h"
#include "engine/window/window_events.h"
#include "shell/app_settings.h"
#include "shell/device/graphics_device.h"
#include "shell/device/graphics_window.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

const char* const UNTITLED_TITLE = "(Untitled) -- CAD Vek Design and Drafting Software - Version 4.1";

class MainWindowTest : public DeviceTest {
 protected:
  QWidget& window() { return *graphics_device()->window; }
  std::vector<std::int32_t> posted_codes() {
    std::vector<std::int32_t> codes;
    WindowEvent e;
    while (take_window_event(e)) codes.push_back(e.code);
    return codes;
  }
};

TEST_F(MainWindowTest, TitleAndSize) {
  EXPECT_EQ(window().windowTitle(), "CAD Vek");
  EXPECT_TRUE(window().isWindow());
  EXPECT_EQ(window_width, WIDTH);
  EXPECT_EQ(window_height, HEIGHT);
  EXPECT_EQ(flip_height, HEIGHT);
  EXPECT_EQ(canvas().size(), QSize(WIDTH, HEIGHT));
  EXPECT_EQ(canvas().format(), QImage::Format_RGB32);

  set_title_drawing_name("");
  EXPECT_EQ(window().windowTitle(), UNTITLED_TITLE);
  set_title_drawing_name("bracket   ");
  EXPECT_EQ(window().windowTitle(), "bracket -- CAD Vek Design and Drafting Software - Version 4.1");
}

TEST_F(MainWindowTest, MinimisedWindowShowsOnlyTheProgramName) {
  set_title_drawing_name("bracket");
  window().showMinimized();
  QCoreApplication::processEvents();
  EXPECT_EQ(window().windowTitle(), "CAD Vek");
}

TEST_F(MainWindowTest, MenuFontIsChosenAndStored) {
  EXPECT_GT(line_height, 0);
  EXPECT_GT(char_width, 0);
  EXPECT_EQ(large_font_word, 0);
  FontDescription stored;
  EXPECT_TRUE(read_standard_font(stored));
  std::int32_t handle = 0;
  get_text_font(handle);
  EXPECT_EQ(handle, SMALL_FONT_HANDLE);
  std::int32_t small_height = line_height;
  select_large_text_font();
  EXPECT_EQ(large_font_word, 1);
  get_text_font(handle);
  EXPECT_EQ(handle, LARGE_FONT_HANDLE);
  select_small_text_font();
  EXPECT_EQ(line_height, small_height);
  EXPECT_EQ(graphics_device()->menu_bitmap.size(), QSize(40 * char_width, 30 * line_height));
}

TEST_F(MainWindowTest, ResizeIsLeftForTheNextRedraw) {
  window().resize(400, 300);
  QCoreApplication::processEvents();
  EXPECT_EQ(resized_flag, 1);
  EXPECT_EQ(window_width, 400);
  EXPECT_EQ(window_height, 300);
  EXPECT_EQ(flip_height, 300);
  EXPECT_EQ(canvas().size(), QSize(400, 300));
  window().resize(420, 310);
  QCoreApplication::processEvents();
  EXPECT_EQ(posted_codes(), std::vector<std::int32_t>{EVENT_CODE_REDRAW});  // one redraw waits at most

  carry_out_window_resize();
  EXPECT_EQ(resized_flag, 0);
  EXPECT_TRUE(viewport_region_exists);
  // The graphics area follows the window, 5 pixels in from every edge, and
  // clips the drawing: (5, 5)-(415, 305), 411 x 301 pixels.
  EXPECT_EQ(viewport_rect, (ClipRect{5, 5, 411, 301}));
  EXPECT_EQ(VIEWST.screen_max[0], 415);
  EXPECT_EQ(VIEWST.screen_max[1], 305);
  std::int32_t w = 0, h = 0;
  flip_height = 0;
  get_window_size(w, h);
  EXPECT_EQ(w, 420);
  EXPECT_EQ(h, 310);
  EXPECT_EQ(flip_height, 310);
}

TEST_F(MainWindowTest, CloseButtonIsLeftForTheEngine) {
  QCloseEvent close;
  QCoreApplication::sendEvent(&window(), &close);
  EXPECT_FALSE(close.isAccepted());
  EXPECT_TRUE(take_window_close_request());
  EXPECT_FALSE(take_window_close_request());
}

TEST_F(MainWindowTest, CloseWithoutChangesLeavesThroughTheTopMenu) {
  SYSMOD.drawing_modified = 0;
  CMDSTA.link = 0;
  carry_out_window_close();
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(posted_codes(), (std::vector<std::int32_t>{'[', '[', '[', '5'}));
}

TEST_F(MainWindowTest, CloseDuringACommandSavesOrDiscards) {
  SYSMOD.drawing_modified = 1;
  CMDSTA.link = 12;
  std::memset(&VIEWST.drawing_name, 0, sizeof VIEWST.drawing_name);
  std::memcpy(&VIEWST.drawing_name, "brac", std::min<std::size_t>(4, sizeof VIEWST.drawing_name));
  boxes.answer = LayerAnswer::Yes;
  carry_out_window_close();
  EXPECT_EQ(posted_codes(), (std::vector<std::int32_t>{6, '4', '1', '1', '2'}));
  boxes.answer = LayerAnswer::No;
  carry_out_window_close();
  EXPECT_EQ(posted_codes(), (std::vector<std::int32_t>{6, '4', '2', '1', '2'}));
  boxes.answer = LayerAnswer::Cancel;
  carry_out_window_close();
  EXPECT_TRUE(posted_codes().empty());
  CMDSTA.link = 0;
  SYSMOD.drawing_modified = 0;
  std::memset(&VIEWST.drawing_name, 0, sizeof VIEWST.drawing_name);
}

TEST_F(MainWindowTest, ShutdownSavesThePlacementInTheFormStartUpReads) {
  window().move(30, 40);
  shut_down_window_layer();
  EXPECT_FALSE(graphics_device_exists());
  QStringList parts = QString::fromStdString(get_app_setting("Windows", "Main", "")).split(',');
  ASSERT_EQ(parts.size(), 4);
  EXPECT_EQ(parts[2].toInt(), WIDTH);
  EXPECT_EQ(parts[3].toInt(), HEIGHT);
  EXPECT_EQ(get_app_setting_int("Windows", "Maximized", 7), 0);
  shut_down_window_layer();  // a second shutdown does nothing
}

TEST(WindowSizeTest, SizesAreClampedToTwoHundredAndTheScreen) {
  ensure_application();
  BoxRecorder boxes;
  ICNTL = IcntlBlock{};
  QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  struct Case {
    std::int32_t width, height, expected_width, expected_height;
  };
  // A window not shown yet leaves room for a frame of 8 pixels each side
  // and below and 40 above (its title bar), so that its frame fits too.
  const Case cases[] = {
      {150, 150, 200, 200},
      {300, 100000, 300, screen.height() - 48},
      {-5, 250, screen.width() - 16, 250},
  };
  for (const Case& c : cases) {
    window_width = c.width;
    window_height = c.height;
    create_main_window("");
    ASSERT_TRUE(graphics_device_exists());
    EXPECT_EQ(window_width, c.expected_width) << c.width;
    EXPECT_EQ(window_height, c.expected_height) << c.height;
    EXPECT_EQ(graphics_device()->window->size(), QSize(c.expected_width, c.expected_height));
    shut_down_window_layer();
  }
  clear_window_events();
}

// The frame (1 pixel each side, a title bar of 20, 5 below) kept inside
// the available area: the corner moved in, the client shrunk to fit.
TEST(WindowPlacementTest, TheFrameIsKeptInsideTheAvailableArea) {
  struct Case {
    const char* what;
    QPoint frame_at;
    QSize client;
    QRect available;
    QRect expected;
  };
  const QMargins frame(1, 20, 1, 5);
  const QRect screen(0, 0, 1280, 1024);
  const Case cases[] = {
      {"fits at the corner", {0, 0}, {935, 660}, screen, {1, 20, 935, 660}},
      {"kept above the top", {-1, -20}, {935, 660}, screen, {1, 20, 935, 660}},
      {"past the right and bottom", {1000, 900}, {935, 660}, screen, {344, 359, 935, 660}},
      {"larger than the screen", {50, 50}, {2000, 2000}, screen, {1, 20, 1278, 999}},
      {"below a panel at the top", {0, 0}, {935, 660}, {0, 30, 1280, 994}, {1, 50, 935, 660}},
      {"at least 200 a side", {10, 10}, {100, 50}, screen, {11, 30, 200, 200}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(placed_client_rect(c.frame_at, c.client, frame, c.available), c.expected) << c.what;
}

TEST(WindowsInterfaceTest, BlankDrawingNamePostsTheFirstMenuKey) {
  ensure_application();
  BoxRecorder boxes;
  for (const char* name : {"   ", "part"}) {
    ICNTL = IcntlBlock{};
    ICNTL.dialog_mode = 1;
    window_width = 300;
    window_height = 200;
    clear_window_events();
    create_main_window(name);
    bool posted = false;
    WindowEvent e;
    while (take_window_event(e)) posted = posted || e.code == '1';
    EXPECT_EQ(posted, name[0] == ' ') << '"' << name << '"';
    shut_down_window_layer();
  }
  ICNTL = IcntlBlock{};
  clear_window_events();
}

TEST(SaveQuestionTest, FileLabelNamesTheDrawingAndSheet) {
  auto padded = [](const char* name) {
    std::string field(28, ' ');
    std::memcpy(field.data(), name, std::strlen(name));
    return field;
  };
  EXPECT_EQ(drawing_file_label(padded("bracket"), 3), "bracket_3.dwg");
  EXPECT_EQ(drawing_file_label(padded("bracket"), 0), "bracket.dwg");
  EXPECT_EQ(drawing_file_label(std::string(28, '\0'), 0), "(Untitled)");
  EXPECT_EQ(drawing_file_label(std::string(28, '\0'), 5), "(Untitled)");
  EXPECT_EQ(title_for_drawing(""), UNTITLED_TITLE);
}

TEST(SaveQuestionTest, Answers) {
  ensure_application();
  struct Case {
    const char* name;
    std::int32_t modified;
    std::int32_t sheet;
    LayerAnswer answer;
    std::int32_t result;
    std::size_t boxes;
  };
  const Case cases[] = {
      {"brac", 0, 0, LayerAnswer::Yes, -1, 0},  // nothing changed: no question
      {"brac", 1, 0, LayerAnswer::Yes, 1, 1},  // named: saved
      {"", 1, 2, LayerAnswer::Yes, 1, 1},  // a sheet number counts as a name
      {"", 1, 0, LayerAnswer::Yes, 0, 1},  // untitled: the save-as chooser is cancelled
      {"brac", 1, 0, LayerAnswer::No, -1, 1},  // discarded
      {"brac", 1, 0, LayerAnswer::Cancel, 0, 1},
  };
  for (const Case& c : cases) {
    BoxRecorder boxes;
    boxes.answer = c.answer;
    SYSMOD.drawing_modified = c.modified;
    VIEWST.sheet_number = c.sheet;
    std::memset(&VIEWST.drawing_name, 0, sizeof VIEWST.drawing_name);
    std::memcpy(&VIEWST.drawing_name, c.name, std::min(std::strlen(c.name), sizeof VIEWST.drawing_name));
    // An untitled drawing's Yes opens the save-as chooser: the user cancels it.
    std::optional<DialogAnswer> cancel;
    if (c.name[0] == '\0' && c.sheet == 0 && c.answer == LayerAnswer::Yes)
      cancel.emplace([](QWidget& w) {
        if (auto* d = qobject_cast<QDialog*>(&w)) d->reject();
      });
    EXPECT_EQ(ask_save_changes(1, -1), c.result) << c.name << c.modified << c.sheet;
    cancel.reset();
    ASSERT_EQ(boxes.boxes.size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(boxes.boxes[0].caption, "Save the Drawing Modifications?");
      EXPECT_EQ(boxes.boxes[0].kind, LayerBox::YesNoCancel);
    }
  }
  SYSMOD.drawing_modified = 0;
  VIEWST.sheet_number = 0;
  std::memset(&VIEWST.drawing_name, 0, sizeof VIEWST.drawing_name);
}

TEST(NoWindowTest, PrimitivesAndFontsWaitForTheWindow) {
  ASSERT_FALSE(graphics_device_exists());
  large_font_word = -1;
  select_large_text_font();
  EXPECT_EQ(large_font_word, 1);
  select_small_text_font();
  EXPECT_EQ(large_font_word, 0);
  std::int32_t answer = 7;
  has_pending_message(answer);
  EXPECT_EQ(answer, 0);
}

}  // namespace
