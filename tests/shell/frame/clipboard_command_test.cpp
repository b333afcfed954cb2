// The clipboard command: its texts; Copy and Cut of selected entities as
// pattern data, a picture and the notes' text; Paste of pattern data through
// the pattern reader and of another program's text as notes.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/display/block_dspsta.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/block_sysmod.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/window_commands.h"
#include "shell/clipboard_text.h"
#include "shell/frame/main_frame.h"
#include "tests/engine/files/console_script.h"
#include "tests/engine/select/select_fixture.h"
#include "tests/shell/graphics/device_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST(ClipboardText, PastedTextSplitsAtLineEndsAndLongLinesIntoNotes) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const std::string long_line(5000, 'x');
  const Case cases[] = {
      {"A\n\nB", {"A", "B"}},
      {"A\r\n\r\nB\r\n", {"A", "B"}},
      {"\n\n", {}},
      {"one", {"one"}},
      // A note holds 2,036 characters in its 511 integer words.
      {long_line, {std::string(2036, 'x'), std::string(2036, 'x'), std::string(928, 'x')}},
  };
  for (const Case& c : cases) EXPECT_EQ(pasted_note_lines(c.text, 2036), c.lines) << c.text.substr(0, 20);
}

TEST(ClipboardText, ANoteLineSeparatorBecomesALineEnd) {
  EXPECT_EQ(note_clipboard_text("AB\x7f"
                                "C"),
            "AB\r\nC\r\n");
  EXPECT_EQ(note_clipboard_text(""), "\r\n");
}

class ClipboardCommand : public SelectFixture, public ConsoleScript {
 protected:
  void SetUp() override {
    ensure_application();
    SelectFixture::SetUp();
    cmdsta_ = CMDSTA;
    sysmod_ = SYSMOD;
    start_console(folder_.path());
    temp_ = folder_.path() / "tmp";
    fs::create_directories(temp_);
    saved_temp_ = engine_startup.temp_folder;
    engine_startup.temp_folder = temp_.string() + "/";
    CMDSTA.match_tolerance = 0.05f;
    CMDSTA.char_size = 0.25f;
    CMDSTA.char_ratios[0] = 1.1f, CMDSTA.char_ratios[1] = 1.0f, CMDSTA.char_ratios[2] = 1.5f;
    SYSMOD.pattern_template_mode = 0;
    SYSMOD.pattern_layer_mode = 0;
    ICNTL.window_request = 0;
    QGuiApplication::clipboard()->clear();
  }
  void TearDown() override {
    if (window_open_) picture_.close();
    engine_startup.temp_folder = saved_temp_;
    stop_console();
    CMDSTA = cmdsta_;
    SYSMOD = sysmod_;
    SelectFixture::TearDown();
  }
  std::int32_t line(float x0, float y0, float x1, float y1) {
    return create(TYPE_LINE, {}, {0, 1, x0, y0, 0, x1, y1, 0});
  }
  // The copy after its selection: the entities given are the selection.
  void copy(const std::vector<std::int32_t>& ids, bool cut) {
    for (const std::int32_t id : ids) eg07(id, 1);
    CMDSTA.step = cut ? 4 : 3;
    CMDSTA.key_status = -1;
    CMDSTA.pick_pending = 0;
    run_command([] { transfer_to_link(LINK_CLIPBOARD); });
  }
  std::int32_t int_of(std::int32_t id, std::size_t k) { return ints_of(id).at(k); }
  float real_of(std::int32_t id, std::size_t k) { return reals_of(id).at(k); }
  std::vector<std::int32_t> of_type(std::int32_t type) {
    std::vector<std::int32_t> found;
    DSPSTA.walk_all = 1;  // entities the console never drew too
    const std::vector<std::int32_t> all = walk(eu01a);
    DSPSTA.walk_all = 0;
    for (const std::int32_t id : all) {
      eu02(id);
      if (ENTHDR.entity_type == type) found.push_back(id);
    }
    return found;
  }

  testsupport::TempDir folder_;
  fs::path temp_;
  std::string saved_temp_;
  // The engine's window, whose picture a copy takes (keys then come from
  // the window, so only a copy runs with it).
  PictureWindow picture_;
  bool window_open_ = false;
  void open_window() {
    picture_.open();
    window_open_ = true;
  }
  CmdstaBlock cmdsta_{};
  SysmodBlock sysmod_{};
};

TEST_F(ClipboardCommand, CopyPutsPatternDataAndAPictureAndNoTextForEntitiesWithoutNotes) {
  const std::int32_t a = line(1, 1, 5, 1);
  const std::int32_t b = line(5, 1, 5, 4);
  open_window();
  copy({a, b}, false);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasFormat(pattern_clipboard_format));
  const QByteArray bytes = data->data(pattern_clipboard_format);
  ASSERT_GE(bytes.size(), 1024);
  EXPECT_EQ(bytes.mid(24, 4), QByteArray(":DHP"));
  EXPECT_TRUE(data->hasImage());
  EXPECT_FALSE(data->hasText());
  // A copy leaves the drawing as it was, and no temporary file behind.
  EXPECT_EQ(of_type(TYPE_LINE).size(), 2u);
  EXPECT_TRUE(fs::is_empty(temp_));
}

TEST_F(ClipboardCommand, CopyOfANoteGivesItsLinesAsText) {
  // "AB", a line separator, "C": two lines of clipboard text.
  const std::int32_t note = create(TYPE_NOTE, {0, 4, 'A' | ('B' << 8) | (0x7f << 16) | ('C' << 24)},
                                   {2, 3, 0.25f, 0, 0, 1.1f, 1, 1.5f, 0, 0, 0, 0, 0}, 1);
  copy({note}, false);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data->hasText());
  EXPECT_EQ(data->text(), "AB\r\nC\r\n");
}

TEST_F(ClipboardCommand, CutDeletesTheSelection) {
  const std::int32_t a = line(1, 1, 5, 1);
  const std::int32_t b = line(5, 1, 5, 4);
  const std::int32_t kept = line(0, 0, 0, 9);
  type_lines({"n", "n", "n"});  // "Rescale?" after each erased entity
  copy({a, b}, true);
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(pattern_clipboard_format));
  EXPECT_EQ(of_type(TYPE_LINE), std::vector<std::int32_t>{kept});
}

TEST_F(ClipboardCommand, PastedTextBecomesNotesOneLineSpacingApart) {
  QGuiApplication::clipboard()->setText("A\n\nB");
  type_lines({"C"});  // the position at the console's cursor
  CMDSTA.step = 5;
  run_command([] { transfer_to_link(LINK_CLIPBOARD); });
  const std::vector<std::int32_t> notes = of_type(TYPE_NOTE);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(int_of(notes[0], 1), 1);
  EXPECT_EQ(int_of(notes[0], 2) & 0xFF, 'A');
  EXPECT_EQ(int_of(notes[1], 2) & 0xFF, 'B');
  EXPECT_FLOAT_EQ(real_of(notes[0], 0), real_of(notes[1], 0));
  // Worked by hand: line spacing 1.5 times the character size 0.25.
  EXPECT_NEAR(real_of(notes[0], 1) - real_of(notes[1], 1), 0.375f, 1e-5f);
}

TEST_F(ClipboardCommand, PastedPatternDataPlacesItsEntitiesAndLeavesNoTemporaryFile) {
  const std::int32_t a = line(1, 1, 5, 1);
  copy({a}, false);
  eg01();
  // The position at the console's cursor; then the continuation menu ends.
  type_lines({"C", "1"});
  CMDSTA.step = 5;
  run_command([] { transfer_to_link(LINK_CLIPBOARD); });
  const std::vector<std::int32_t> lines = of_type(TYPE_LINE);
  ASSERT_EQ(lines.size(), 2u);
  // The copy's origin was its lower-left corner (1, 1): the pasted line
  // starts at the indicated point and keeps its length.
  const std::int32_t pasted = lines[1];
  EXPECT_FLOAT_EQ(real_of(pasted, 2), CONREAL.real_params[0]);
  EXPECT_FLOAT_EQ(real_of(pasted, 5) - real_of(pasted, 2), 4);
  EXPECT_EQ(ICNTL.window_request, 0);
  EXPECT_TRUE(fs::is_empty(temp_));
}

}  // namespace
