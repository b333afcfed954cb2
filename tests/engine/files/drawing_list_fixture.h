// A running drawing that the program's own save files into the test's
// folder (made current), with a scripted console, for the drawing list and
// the drawing delete.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "engine/exec/block_cmdsta.h"
#include "engine/files/drawing_list.h"
#include "engine/store/drawing_save.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_fontnm.h"
#include "tests/engine/files/console_script.h"
#include "tests/engine/store/files/drawing_file_fixture.h"

class DrawingListFixture : public DrawingFileFixture, public ConsoleScript {
 protected:
  void SetUp() override {
    DrawingFileFixture::SetUp();
    if (IsSkipped()) return;
    VIEWST.defined_views = 0;
    VIEWST.current_view = VIEWST.model_view = add_view();
    ICNTL.backup_management = 0;
    ICNTL.level_names_changed = 0;
    ICNTL.long_drawing_names = 0;
    FONTNM.table_font_count = 0;
    ADCOM.release_word = CURRENT_RELEASE;
    CMDSTA.link = 0;
    start_console(dir_.path());
  }
  void TearDown() override {
    stop_console();
    DrawingFileFixture::TearDown();
  }

  // Files the running drawing by the program's own save; the drawing stays
  // open on the file.
  static void save_drawing(std::string_view name, std::int32_t sheet, std::int32_t released = 0) {
    name_drawing(name, sheet);
    CMDSTA.drawing_released = released;
    std::int32_t status = 0;
    pfm01(status);
    ASSERT_EQ(status, SAVE_DONE);
  }
  static void close_drawing() {
    std::int32_t status = 0;
    close_drawing_file(status);
  }
  // A drawing file as the test writes it, in layout 0.
  void write_image(const fixtures::DrawingImage& image, const std::string& file) const {
    testsupport::write_file(dir_.path() / file, image.bytes(0));
  }

  static void list(std::string_view request) {
    name_drawing(request);
    const std::array<std::int32_t, 6> no_directory{};
    pfm06(no_directory);
  }

  // The list line that begins with `name` (blank padded to 28), or empty.
  std::string entry_line(std::string_view name) const {
    std::string head(name);
    head.resize(28, ' ');
    for (const std::string& l : console_lines())
      if (l.size() > 28 && l.compare(0, 28, head) == 0) return l;
    return {};
  }
};
