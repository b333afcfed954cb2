// The work file's division into areas, the area form and the stored layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/prompt/console_keys.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/store/work_file_layout.h"
#include "platform/units/units.h"
#include "tests/engine/store/entity_store_fixture.h"

namespace {

using Block = std::array<std::int32_t, BLOCK_WORDS>;

// Header words 51-60 of a fresh work file: the separate-file total divided
// by the default shares.
constexpr std::array<std::int32_t, 10> kDefaultTable = {10000001, 4300000, 500000, 500000, 2000000,
                                                        400000,   400000,  400000, 400000, 1100000};

class WorkFileLayoutTest : public EntityStoreFixture {
 protected:
  void SetUp() override {
    EntityStoreFixture::SetUp();
    saved_icntl_ = ICNTL;
    saved_answer_ = startup_answer_word;
    ICNTL.no_display = 1;
    ICNTL.separate_files = 1;
    build_prompt_layout(7, 9);
    prompt_layout() = saved_prompt_layout();
    reset_console_keys();
    capture_console();
  }
  void TearDown() override {
    EXPECT_EQ(units::close_unit(5), 0);
    EXPECT_EQ(units::close_unit(6), 0);
    reset_console_keys();
    ICNTL = saved_icntl_;
    startup_answer_word = saved_answer_;
    EntityStoreFixture::TearDown();
  }

  void answer(const char (&word)[5]) { std::copy_n(word, 4, startup_answer_word.begin()); }

  void capture_console() {
    units::OpenSpec spec;
    spec.file = (dir_.path() / "console.txt").string();
    spec.status = units::Status::Replace;
    ASSERT_EQ(units::open_unit(6, spec), 0);
  }
  // The keys the console types, one line each.
  void type_lines(const std::string& text) {
    const auto file = dir_.path() / "keys.txt";
    testsupport::write_file(file, text);
    units::OpenSpec spec;
    spec.file = file.string();
    spec.status = units::Status::Old;
    spec.read_only = true;
    ASSERT_EQ(units::open_unit(5, spec), 0);
  }
  std::string console() {
    units::flush_all_units();
    return testsupport::read_file(dir_.path() / "console.txt");
  }

  static Block disk_block() {
    Block b{};
    EXPECT_EQ(read_work_file_blocks(0, BLOCK_WORDS, b.data()), 0);
    return b;
  }
  static void write_disk_block(const Block& b) { ASSERT_EQ(write_work_file_blocks(0, BLOCK_WORDS, b.data()), 0); }
  static std::array<std::int32_t, 10> table(const Block& b) {
    std::array<std::int32_t, 10> t;
    std::copy_n(b.begin() + 50, 10, t.begin());
    return t;
  }
  // A block 0 written by this release with the given table.
  static Block matched_block(const std::array<std::int32_t, 10>& t) {
    Block b{};
    std::copy(WORK_LAYOUT_WORDS.begin(), WORK_LAYOUT_WORDS.end(), b.begin() + 43);
    std::copy(t.begin(), t.end(), b.begin() + 50);
    b[1] = 4;
    b[70] = 1;
    return b;
  }

  // Runs the initialisation inside the dispatcher; the header it leaves.
  Block initialise(std::int32_t& done) {
    Block header{};
    done = -1;
    const CommandEnd end = run_command([&] { initialize_work_file(header.data(), done); });
    EXPECT_FALSE(end.db_error);
    return header;
  }

  IcntlBlock saved_icntl_{};
  std::array<char, 4> saved_answer_{};
};

TEST_F(WorkFileLayoutTest, AFreshWorkFileIsDividedWithoutAQuestion) {
  for (const char* word : {"VUDO", "vudo", "    "}) {
    std::copy_n(word, 4, startup_answer_word.begin());
    write_disk_block(Block{});
    // Without the answer word the area form shows the sizes: the done key
    // takes them as offered.
    reset_console_keys();
    EXPECT_EQ(units::close_unit(5), 0);
    type_lines("]\n");
    std::int32_t done = 0;
    const Block header = initialise(done);
    EXPECT_EQ(done, 1) << word;
    const Block disk = disk_block();
    EXPECT_EQ(header, disk) << word;
    EXPECT_EQ(table(disk), kDefaultTable) << word;
    EXPECT_TRUE(std::equal(WORK_LAYOUT_WORDS.begin(), WORK_LAYOUT_WORDS.end(), disk.begin() + 43)) << word;
    EXPECT_EQ(disk[1], 1) << word;  // initialisation count
    EXPECT_EQ(disk[70], 1) << word;  // initialised
    EXPECT_EQ(CMDSTA.redraw_request, 0) << word;
    // The database was opened on the new layout.
    EXPECT_EQ(CMDSTA.pi, 3.1415927f) << word;
    EXPECT_EQ(directory_word(DIR_FIRST_CACHE_BLOCK), 1 + 4300000 + 500000 + 500000) << word;
    EXPECT_EQ(directory_word(DIR_BLOCK_LIMIT), 2000000) << word;
    const std::int32_t starts[4] = {7300001, 7700001, 8100001, 8500001};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(CMDSTA.work_area_start[k], starts[k]) << word;
    EXPECT_EQ(work_file_areas.start[DISPLAY_BUFFER_AREA], 8900001) << word;
    EXPECT_EQ(work_file_areas.blocks[DISPLAY_BUFFER_AREA], 1100000) << word;
  }
  EXPECT_EQ(console().find("NO. OF 512 BYTE SECTORS"), std::string::npos);
}

TEST_F(WorkFileLayoutTest, AMatchedLayoutKeepsItsSizesAndAsksWhatToInitialise) {
  answer("VUDO");
  const std::array<std::int32_t, 10> own = {10000101, 4000100, 600000, 500000, 2100000,
                                            450000,   450000,  450000, 450000, 1000000};
  Block stored = matched_block(own);
  const std::int32_t display[5] = {9, 1, 2, 3, 1};
  std::copy(std::begin(display), std::end(display), stored.begin() + 60);
  write_disk_block(stored);
  // The done key takes the offered sector count; then No to both questions.
  type_lines("]\n2\n2\n");
  std::int32_t done = 0;
  const Block header = initialise(done);
  EXPECT_EQ(done, 1);
  const Block disk = disk_block();
  EXPECT_EQ(header, disk);
  EXPECT_EQ(table(disk), own);
  EXPECT_EQ(disk[1], 5);
  EXPECT_EQ(CMDSTA.display_mode, 9);
  EXPECT_EQ(CMDSTA.display_words[0], 1);
  EXPECT_EQ(CMDSTA.display_words[2], 3);
  EXPECT_EQ(SYSMOD.menu_font, 1);
  EXPECT_EQ(directory_word(DIR_BLOCK_LIMIT), 2100000);
  const std::string shown = console();
  EXPECT_NE(shown.find("NO. OF 512 BYTE SECTORS"), std::string::npos);
  EXPECT_NE(shown.find("INITIALIZE DRAWING STORAGE?"), std::string::npos);
  EXPECT_NE(shown.find("INITIALIZE PATTERNS?"), std::string::npos);
}

TEST_F(WorkFileLayoutTest, AStoredLayoutBelowTheSeparateFileTotalIsDividedAnew) {
  answer("VUDO");
  write_disk_block(matched_block({5000, 1000, 1000, 1000, 1000, 200, 200, 200, 200, 199}));
  std::int32_t done = 0;
  initialise(done);
  EXPECT_EQ(table(disk_block()), kDefaultTable);
  EXPECT_EQ(console().find("INITIALIZE"), std::string::npos);
}

TEST_F(WorkFileLayoutTest, SizesThatDoNotAddUpMakeTheirSumTheTotal) {
  answer("    ");
  // A stored layout of 10,000,001 sectors; in the area form the save area
  // grows by 100, so that the sizes add up to 10,000,100 besides block 0.
  write_disk_block(
      matched_block({10000001, 4000000, 600000, 500000, 2100000, 450000, 450000, 450000, 450000, 1000000}));
  // The sector count is offered twice (the stored total, then the sum): the
  // done key takes both; the form, first with the changed size and then as
  // it stands; then No to both questions.
  type_lines("]\n4000100<<<<<<<<<<\n]\n<<<<<<<<<<\n2\n2\n");
  std::int32_t done = 0;
  initialise(done);
  const auto t = table(disk_block());
  EXPECT_EQ(t[0], 10000101) << console();
  EXPECT_EQ(t[1], 4000100);
}

// A save area typed past the last block number, or below 0, is refused as a
// scratch area of no blocks is: the total is divided again and the form
// shown again.
TEST_F(WorkFileLayoutTest, AnAreaSizeTypedPastTheLastBlockOrBelowZeroIsDividedAgain) {
  for (const char* typed : {"2147483647", "-5"}) {
    SCOPED_TRACE(typed);
    answer("    ");
    write_disk_block(
        matched_block({10000101, 4000100, 600000, 500000, 2100000, 450000, 450000, 450000, 450000, 1000000}));
    reset_console_keys();
    EXPECT_EQ(units::close_unit(5), 0);
    EXPECT_EQ(units::close_unit(6), 0);
    capture_console();
    // The sector count as offered; the form with the typed size, then as
    // divided again; No to both questions.
    type_lines("]\n" + std::string(typed) + "<<<<<<<<<<\n<<<<<<<<<<\n2\n2\n");
    std::int32_t done = 0;
    initialise(done);
    const Block disk = disk_block();
    EXPECT_TRUE(stored_layout_sound(disk.data()));
    EXPECT_EQ(table(disk)[0], 10000101);
    EXPECT_GT(table(disk)[1], 0);
    const std::string shown = console();
    const std::size_t first = shown.find("Work File Areas, 512 Byte Sectors");
    ASSERT_NE(first, std::string::npos) << shown;
    EXPECT_NE(shown.find("Work File Areas, 512 Byte Sectors", first + 1), std::string::npos) << shown;
  }
}

// Stored sizes the area form would refuse are not taken as they stand: a
// save area reaching past the last block number, sizes below 0, a working
// drawing or display buffer below its smallest, a scratch area of no blocks,
// or sizes that do not add up to the total. The file is divided afresh,
// without the sector count's question, and the form is shown.
TEST_F(WorkFileLayoutTest, StoredSizesTheFormWouldRefuseAreDividedAfreshAndShownInTheForm) {
  const std::array<std::int32_t, 10> own = {10000101, 4000100, 600000, 500000, 2100000,
                                            450000,   450000,  450000, 450000, 1000000};
  struct Case {
    const char* what;
    int area;  // the size changed (0-based), -1 for all nine
    std::int32_t size;
  };
  const Case cases[] = {{"save area of 2,147,483,647", DRAWING_SAVE_AREA, 2147483647},
                        {"all nine -5", -1, -5},
                        {"working drawing of 109", WORKING_DRAWING, 109},
                        {"display buffer of 219", DISPLAY_BUFFER_AREA, 219},
                        {"scratch area of 0", SCRATCH_AREA_3, 0},
                        {"pattern area of -1", PATTERN_AREA, -1},
                        {"sizes 1 more than the total", USER_AREA, 500001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<std::int32_t, 10> damaged = own;
    for (int k = 0; k < WORK_AREA_COUNT; ++k)
      if (c.area < 0 || c.area == k) damaged[1 + k] = c.size;
    const Block stored = matched_block(damaged);
    EXPECT_FALSE(stored_layout_sound(stored.data()));
    answer("    ");
    write_disk_block(stored);
    reset_console_keys();
    EXPECT_EQ(units::close_unit(5), 0);
    EXPECT_EQ(units::close_unit(6), 0);
    capture_console();
    type_lines("<<<<<<<<<<\n");
    std::int32_t done = 0;
    initialise(done);
    EXPECT_EQ(done, 1);
    const Block disk = disk_block();
    EXPECT_EQ(table(disk), kDefaultTable);
    EXPECT_TRUE(stored_layout_sound(disk.data()));
    const std::string shown = console();
    EXPECT_NE(shown.find("Work File Areas, 512 Byte Sectors"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("NO. OF 512 BYTE SECTORS"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("INITIALIZE"), std::string::npos) << shown;
  }
  // The layout they were made from is sound, and so is the smallest one.
  EXPECT_TRUE(stored_layout_sound(matched_block(own).data()));
  EXPECT_TRUE(stored_layout_sound(matched_block({10000001, 9999666, 0, 0, 110, 1, 1, 1, 1, 220}).data()));
}

TEST_F(WorkFileLayoutTest, AreasFollowTheHeaderBlock) {
  Block header{};
  derive_work_file_areas(header.data());
  for (int k = 0; k < WORK_AREA_COUNT; ++k) {
    EXPECT_EQ(work_file_areas.start[k], 1) << k;
    EXPECT_EQ(work_file_areas.blocks[k], 0) << k;
  }
  const std::int32_t sizes[9] = {10, 20, 30, 40, 5, 6, 7, 8, -9};
  std::copy(std::begin(sizes), std::end(sizes), header.begin() + 51);
  derive_work_file_areas(header.data());
  const std::int32_t starts[9] = {1, 11, 31, 61, 101, 106, 112, 119, 127};
  for (int k = 0; k < WORK_AREA_COUNT; ++k) EXPECT_EQ(work_file_areas.start[k], starts[k]) << k;
  EXPECT_EQ(work_file_areas.blocks[DISPLAY_BUFFER_AREA], 0);  // a negative size counts as none
  EXPECT_EQ(directory_word(DIR_FIRST_CACHE_BLOCK), 61);
  EXPECT_EQ(directory_word(DIR_BLOCK_LIMIT), 40);
  EXPECT_EQ(CMDSTA.work_area_start[0], 101);
  EXPECT_EQ(CMDSTA.work_area_start[3], 119);
}

TEST_F(WorkFileLayoutTest, GrowingTheWorkingDrawingMovesTheAreasAfterIt) {
  write_disk_block(matched_block(kDefaultTable));
  derive_work_file_areas(disk_block().data());
  const std::int32_t growth = 200000;
  grow_working_drawing(growth);
  EXPECT_EQ(directory_word(DIR_BLOCK_LIMIT), 2000000 + growth);
  const auto t = table(disk_block());
  EXPECT_EQ(t[0], kDefaultTable[0] + growth);
  EXPECT_EQ(t[4], kDefaultTable[4] + growth);
  EXPECT_EQ(t[1], kDefaultTable[1]);
  EXPECT_EQ(CMDSTA.work_area_start[0], 7300001 + growth);
  EXPECT_EQ(CMDSTA.work_area_start[3], 8500001 + growth);
  EXPECT_EQ(work_file_areas.start[DISPLAY_BUFFER_AREA], 8900001 + growth);
  EXPECT_EQ(work_file_areas.start[WORKING_DRAWING], 5300001);
  grow_working_drawing(0);
  EXPECT_EQ(directory_word(DIR_BLOCK_LIMIT), 2000000 + growth);
}

}  // namespace
