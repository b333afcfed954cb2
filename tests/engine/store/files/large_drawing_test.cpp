// A drawing of a million lines in the work-file layout the program divides
// for itself: saved, saved again by copies of the process killed midway
// (the saved file survives each), its block space wiped, retrieved, and
// every entity compared with what was made.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/block_cache.h"
#include "engine/store/drawing_save.h"
#include "engine/store/entity_create.h"
#include "engine/store/work_file_layout.h"
#include "engine/text/block_fontnm.h"
#include "tests/engine/store/files/drawing_file_fixture.h"

namespace {

constexpr std::int32_t LINES = 1000000;

// The reals of line k: every line differs from every other.
void line_reals(std::int32_t k, float (&r)[8]) {
  const auto x = static_cast<float>(k);
  const float values[8] = {x, x + 0.25f, -x, 1.5f, x * 2.0f, 3.0f, -0.5f, x + 7.0f};
  std::copy(values, values + 8, r);
}

class LargeDrawingTest : public DrawingFileFixture {
 protected:
  void SetUp() override {
    DrawingFileFixture::SetUp();
    divide_work_file_as_the_program_does();
    VIEWST.defined_views = 0;
    VIEWST.current_view = VIEWST.model_view = add_view();
    ICNTL.level_names_changed = 0;
    FONTNM.table_font_count = 0;
  }

  // Saves of the drawing over its file, each in a copy of this process
  // killed (SIGKILL) once the file being written holds a given share of the
  // saved file's bytes: every time the drawing's file is the one saved
  // before, byte for byte, or (killed after the file was put in place) the
  // new one whole.
  void kill_saves_midway() {
    const std::string path = path_of("PLAN");
    const std::string temporary = dir_.str() + "/PLAN.sav";
    const auto started = std::chrono::steady_clock::now();
    const std::string before = testsupport::read_file(path);
    ASSERT_GT(before.size(), 30u * 1000 * 1000);
    for (const double share : {0.0, 0.4, 0.95}) {
      SCOPED_TRACE(share);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        std::int32_t saved = 0;
        pfm01(saved);
        ::_exit(saved == SAVE_DONE ? 0 : 1);
      }
      const auto wanted = static_cast<std::uintmax_t>(share * static_cast<double>(before.size()));
      int state = 0;
      bool ended = false;
      for (;;) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(temporary, error);
        if (!error && size >= wanted) break;
        if (::waitpid(child, &state, WNOHANG) == child) {
          ended = true;
          break;
        }
        const timespec pause{0, 200000};
        ::nanosleep(&pause, nullptr);
      }
      if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &state, 0);
      }
      const std::string after = testsupport::read_file(path);
      if (after != before) {
        // Killed after the rename: the new file is whole.
        EXPECT_EQ(after.size(), before.size());
        EXPECT_FALSE(std::filesystem::exists(temporary));
      }
      ::unlink(temporary.c_str());
    }
    // What the killed saves cost, for the suite's time budget.
    std::printf(
        "three killed saves: %lld ms\n",
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count()));
  }
};

TEST_F(LargeDrawingTest, AMillionLinesComeBackExact) {
  float r[8];
  for (std::int32_t k = 0; k < LINES; ++k) {
    line_reals(k, r);
    SYSMOD.colour = k % 15;
    ADCOM.current_level = k % 1024;
    std::int32_t id = 0, status = 0;
    eu11(2, 0, 0, nullptr, 8, r, id, status);
    ASSERT_GT(id, 0) << k;
  }
  // The drawing needs more blocks than the memory area holds: most pages
  // live in scratch file 0.
  ASSERT_GT(directory_word(DIR_NEXT_FREE_BLOCK), 100000);

  std::int32_t status = 0;
  pfm01(status);
  ASSERT_EQ(status, SAVE_DONE);
  kill_saves_midway();
  // Nothing of the drawing stays in the block space.
  const std::int32_t blocks = directory_word(DIR_NEXT_FREE_BLOCK);
  const std::vector<std::int32_t> zeros(static_cast<std::size_t>(blocks) * BLOCK_WORDS, 0);
  ASSERT_EQ(write_work_blocks(directory_word(DIR_FIRST_CACHE_BLOCK), blocks * BLOCK_WORDS, zeros.data()), 0);
  for (std::int32_t kind = 1; kind <= PAGE_KINDS; ++kind) directory_word(DIR_RESIDENT_PAGE + kind - 1) = -1;

  std::int32_t closed = 0;
  close_drawing_file(closed);
  ASSERT_EQ(load("PLAN"), RETRIEVE_LOADED) << retrieve_message();

  std::int32_t k = 0;
  std::int32_t id = 0;
  for (eu01a(id); id > 0; eu01a(id), ++k) {
    ASSERT_LT(k, LINES);
    eu04(id);
    ASSERT_EQ(ENTHDR.entity_type, 2) << k;
    ASSERT_EQ(ENTHDR.real_count, 8) << k;
    ASSERT_EQ(ENTHDR.colour, k % 15) << k;
    ASSERT_EQ(ENTHDR.level, k % 1024) << k;
    ASSERT_EQ(ENTHDR.seq_no, k) << k;
    line_reals(k, r);
    for (std::int32_t w = 0; w < 8; ++w) ASSERT_EQ(page_real(REAL_KIND, ENTHDR.real_offset + w), r[w]) << k;
  }
  EXPECT_EQ(k, LINES);
}

}  // namespace
