// The work file and its scratch files: blocks placed and read back by number.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/block_cache.h"
#include "engine/store/file_services.h"
#include "platform/units/units.h"
#include "tests/engine/store/store_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> files_with_prefix(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  return found;
}

using WorkFileTest = StoreFixture;

struct PlaceCase {
  std::int32_t block;
  std::int32_t n;
  BlockArea area;
  std::int32_t file;
  std::int64_t start;
  std::int32_t memory_words;
};

TEST_F(WorkFileTest, BlocksArePlacedByNumber) {
  const PlaceCase cases[] = {
      {40, 128, BlockArea::work_file, 0, 40, 0},  // below the entity area
      {0, 128, BlockArea::work_file, 0, 0, 0},  // the header block
      {50, 1024, BlockArea::memory, 0, 0, 1024},  // first block of the memory area
      {2049, 128, BlockArea::memory, 0, 255872, 128},  // its last block
      {2050, 128, BlockArea::scratch, 0, 0, 0},  // the rest of the entity area
      {2999, 128, BlockArea::scratch, 0, 949, 0},
      {3000, 128, BlockArea::scratch, 1, 0, 0},  // work area 1
      {3150, 128, BlockArea::scratch, 2, 50, 0},  // work area 2
      {3299, 128, BlockArea::scratch, 3, 99, 0},  // work area 3
      {3300, 128, BlockArea::scratch, 4, 0, 0},  // work area 4 and beyond
      {90000, 128, BlockArea::scratch, 4, 86700, 0},
      {2046, 1024, BlockArea::memory, 0, 255488, 512},  // split: 4 blocks in memory, 4 in scratch file 0
  };
  for (const PlaceCase& c : cases) {
    const BlockPlace place = place_blocks(c.block, c.n);
    EXPECT_EQ(place.area, c.area) << c.block;
    EXPECT_EQ(place.start, c.start) << c.block;
    if (c.area == BlockArea::scratch) {
      EXPECT_EQ(place.file, c.file) << c.block;
    }
    if (c.area == BlockArea::memory) {
      EXPECT_EQ(place.memory_words, c.memory_words) << c.block;
    }
  }
}

TEST_F(WorkFileTest, WithoutAnEntityAreaEveryBlockIsInTheWorkFile) {
  for (std::int32_t first : {0, -5}) {
    use_layout(first, 3000, 3100, 3200, 3300);
    for (std::int32_t block : {0, 50, 2050, 5000}) {
      const BlockPlace place = place_blocks(block, 128);
      EXPECT_EQ(place.area, BlockArea::work_file);
      EXPECT_EQ(place.start, block);
    }
  }
}

TEST_F(WorkFileTest, WorkFileBlocksLandAtTheirByteOffset) {
  ICNTL.separate_files = 0;
  const std::vector<std::int32_t> words = counting(128, 700);
  ASSERT_EQ(write_work_blocks(40, 128, words.data()), 0);
  const std::string bytes = testsupport::read_file(work_path());
  ASSERT_EQ(bytes.size(), 41u * 512);
  std::int32_t first = 0;
  std::memcpy(&first, bytes.data() + 20480, 4);
  EXPECT_EQ(first, 700);
  std::vector<std::int32_t> back(128);
  ASSERT_EQ(read_work_blocks(40, 128, back.data()), 0);
  EXPECT_EQ(back, words);
}

TEST_F(WorkFileTest, MemoryAndScratchBlocksReadBack) {
  const std::vector<std::int32_t> words = counting(128, 9);
  for (std::int32_t block : {50, 2049, 2050, 3000, 3150, 3250, 4000}) {
    ASSERT_EQ(write_work_blocks(block, 128, words.data()), 0) << block;
    std::vector<std::int32_t> back(128);
    ASSERT_EQ(read_work_blocks(block, 128, back.data()), 0) << block;
    EXPECT_EQ(back, words) << block;
  }
  // Block 2050 is block 0 of scratch file 0; nothing reached the work file.
  std::vector<std::int32_t> direct(128);
  ASSERT_EQ(read_scratch_blocks(0, 0, 128, direct.data()), 0);
  EXPECT_EQ(direct, words);
  EXPECT_EQ(fs::file_size(work_path()), 0u);
}

TEST_F(WorkFileTest, APageAcrossTheEndOfTheMemoryAreaIsSplit) {
  const std::vector<std::int32_t> page = counting(1024, 1);
  ASSERT_EQ(write_work_blocks(50 + 1996, 1024, page.data()), 0);
  std::vector<std::int32_t> back(1024);
  ASSERT_EQ(read_work_blocks(50 + 1996, 1024, back.data()), 0);
  EXPECT_EQ(back, page);
  std::vector<std::int32_t> tail(512);
  ASSERT_EQ(read_scratch_blocks(0, 0, 512, tail.data()), 0);
  EXPECT_EQ(tail, std::vector<std::int32_t>(page.begin() + 512, page.end()));
}

TEST_F(WorkFileTest, ATransferAcrossTwoPlacesIsSplitAtTheBoundary) {
  // Entity area from block 50 (memory to block 2,049, scratch file 0 from
  // 2,050), work areas 1-4 from blocks 3,000, 3,100, 3,200 and 3,300. Each
  // transfer takes the last block of one place and the first of the next;
  // each block must be found alone where its own number puts it.
  ICNTL.separate_files = 0;  // the work file takes blocks below the entity area
  struct Where {
    BlockArea area;
    std::int32_t file;  // scratch file
    std::int32_t block;  // block of the work file or scratch file, or of the memory area
  };
  const struct {
    const char* what;
    std::int32_t block;
    Where first, second;
  } cases[] = {
      {"work file into the memory area", 49, {BlockArea::work_file, 0, 49}, {BlockArea::memory, 0, 0}},
      {"memory area into scratch file 0", 2049, {BlockArea::memory, 0, 1999}, {BlockArea::scratch, 0, 0}},
      {"scratch file 0 into work area 1", 2999, {BlockArea::scratch, 0, 949}, {BlockArea::scratch, 1, 0}},
      {"work area 1 into work area 2", 3099, {BlockArea::scratch, 1, 99}, {BlockArea::scratch, 2, 0}},
      {"work area 2 into work area 3", 3199, {BlockArea::scratch, 2, 99}, {BlockArea::scratch, 3, 0}},
      {"work area 3 into work area 4", 3299, {BlockArea::scratch, 3, 99}, {BlockArea::scratch, 4, 0}},
  };
  std::int32_t first_word = 1;
  for (const auto& c : cases) {
    const std::vector<std::int32_t> words = counting(256, first_word);
    first_word += 1000;
    ASSERT_EQ(write_work_blocks(c.block, 256, words.data()), 0) << c.what;
    std::vector<std::int32_t> back(256);
    ASSERT_EQ(read_work_blocks(c.block, 256, back.data()), 0) << c.what;
    EXPECT_EQ(back, words) << c.what;
    const Where halves[] = {c.first, c.second};
    for (int h = 0; h < 2; ++h) {
      const Where& w = halves[h];
      std::vector<std::int32_t> alone(128);
      if (w.area == BlockArea::work_file) {
        ASSERT_EQ(read_work_file_blocks(w.block, 128, alone.data()), 0) << c.what;
      } else if (w.area == BlockArea::memory) {
        ASSERT_EQ(read_work_blocks(50 + w.block, 128, alone.data()), 0) << c.what;
      } else {
        ASSERT_EQ(read_scratch_blocks(w.file, w.block, 128, alone.data()), 0) << c.what;
      }
      EXPECT_EQ(alone, std::vector<std::int32_t>(words.begin() + 128 * h, words.begin() + 128 * (h + 1)))
          << c.what << ", block " << h + 1;
    }
  }
}

TEST_F(WorkFileTest, ReadsAheadGiveTheWordsWrittenLast) {
  // Entity area from block 50: scratch file 0 from block 2,050, work area 1
  // (scratch file 1) from block 3,000. The words every block should hold
  // are kept here as they are written.
  std::vector<std::int32_t> space(3100 * 128, 0);
  std::int32_t seed = 1;
  auto write = [&](std::int32_t block, std::int32_t words) {
    const std::vector<std::int32_t> data = counting(words, seed);
    seed += 100000;
    ASSERT_EQ(write_work_blocks(block, words, data.data()), 0);
    std::copy(data.begin(), data.end(), space.begin() + block * 128);
  };
  auto expect_read = [&](std::int32_t block, std::int32_t words, const char* what) {
    std::vector<std::int32_t> back(static_cast<std::size_t>(words), -7);
    ASSERT_EQ(read_work_blocks(block, words, back.data()), 0) << what;
    EXPECT_TRUE(std::equal(back.begin(), back.end(), space.begin() + block * 128)) << what;
  };
  write(2050, 600 * 128);  // scratch blocks 0-599, before any window
  {
    const ScratchReadAhead ahead;
    expect_read(2050, 1024, "a page at the start of scratch file 0");
    expect_read(2066, 1024, "a page further inside the window");
    write(2060, 256);
    expect_read(2056, 1024, "a page around blocks written inside the window");
    write(2048, 4 * 128);  // the memory area's last blocks into the window's first
    expect_read(2050, 256, "the window's first blocks after a write from below");
    // The window holds 512 blocks: scratch blocks 0-511.
    write(2558, 8 * 128);  // scratch blocks 508-515, across the window's end
    expect_read(2554, 1024, "a page up to the window's end");
    expect_read(2560, 1024, "a page past the window's end, read ahead again");
    expect_read(2050, 520 * 128, "a transfer longer than the window");
    expect_read(2670, 1024, "blocks never written, read ahead from past the file's end");
    write(2674, 128);
    expect_read(2670, 1024, "those blocks once one is written");
    write(3000, 1024);  // work area 1: another scratch file
    expect_read(3000, 1024, "another scratch file");
    expect_read(2672, 1024, "scratch file 0 again");
    expect_read(2060, 130, "a transfer ending inside its last block");
  }
  // Every write reached the files themselves.
  std::vector<std::int32_t> direct(640 * 128);
  ASSERT_EQ(read_scratch_blocks(0, 0, 640 * 128, direct.data()), 0);
  EXPECT_TRUE(std::equal(direct.begin(), direct.end(), space.begin() + 2050 * 128));
  ASSERT_EQ(read_scratch_blocks(1, 0, 1024, direct.data()), 0);
  EXPECT_TRUE(std::equal(direct.begin(), direct.begin() + 1024, space.begin() + 3000 * 128));
}

TEST_F(WorkFileTest, ReadsWalkingBackwardsGiveTheWordsWrittenLast) {
  // Scratch file 0 from block 2,050; the window holds 512 blocks. Pages of
  // eight blocks are read from the last down to the first, as a walk from
  // the last entity reads them, with writes between.
  std::vector<std::int32_t> space(3000 * 128, 0);
  std::int32_t seed = 3;
  auto write = [&](std::int32_t block, std::int32_t words) {
    const std::vector<std::int32_t> data = counting(words, seed);
    seed += 100000;
    ASSERT_EQ(write_work_blocks(block, words, data.data()), 0);
    std::copy(data.begin(), data.end(), space.begin() + block * 128);
  };
  auto expect_read = [&](std::int32_t block, std::int32_t words, const std::string& what) {
    std::vector<std::int32_t> back(static_cast<std::size_t>(words), -7);
    ASSERT_EQ(read_work_blocks(block, words, back.data()), 0) << what;
    EXPECT_TRUE(std::equal(back.begin(), back.end(), space.begin() + block * 128)) << what;
  };
  write(2050, 900 * 128);  // scratch blocks 0-899
  {
    const ScratchReadAhead ahead;
    for (std::int32_t block = 2050 + 892; block >= 2050; block -= 8) {
      expect_read(block, 1024, "the page at block " + std::to_string(block));
      // A page already passed and one still to come in this window, and one
      // of a window not read yet, changed meanwhile.
      if (block == 2650) {
        write(2658, 1024);
        write(2602, 1024);
        write(2150, 1024);
      }
    }
    expect_read(2658, 1024, "a page written behind the walk");
    expect_read(2055, 300, "a transfer inside the first window of the file");
    expect_read(2050 + 898, 256, "the last blocks, from below the window again");
  }
  std::vector<std::int32_t> direct(900 * 128);
  ASSERT_EQ(read_scratch_blocks(0, 0, 900 * 128, direct.data()), 0);
  EXPECT_TRUE(std::equal(direct.begin(), direct.end(), space.begin() + 2050 * 128));
}

TEST_F(WorkFileTest, RoomReservedAheadChangesNoWordAndNoSize) {
  // Blocks 2,050-2,053 are scratch blocks 0-3, and 3,000 on work area 1.
  const std::vector<std::int32_t> words = counting(4 * 128, 5);
  ASSERT_EQ(write_work_blocks(2050, 4 * 128, words.data()), 0);
  std::vector<std::uintmax_t> sizes;
  for (const fs::path& p : files_with_prefix(dir_.path(), "cad")) sizes.push_back(fs::file_size(p));
  reserve_work_blocks(2000, 1200);  // memory area, scratch file 0 and work area 1
  std::vector<std::uintmax_t> after;
  for (const fs::path& p : files_with_prefix(dir_.path(), "cad")) after.push_back(fs::file_size(p));
  EXPECT_EQ(after, sizes);
  std::vector<std::int32_t> back(8 * 128, -1);
  ASSERT_EQ(read_work_blocks(2050, 8 * 128, back.data()), 0);
  EXPECT_TRUE(std::equal(words.begin(), words.end(), back.begin()));
  EXPECT_EQ(std::vector<std::int32_t>(back.begin() + 4 * 128, back.end()), std::vector<std::int32_t>(4 * 128, 0));
  ASSERT_EQ(write_work_blocks(2060, 128, words.data()), 0);
  ASSERT_EQ(read_work_blocks(2060, 128, back.data()), 0);
  EXPECT_TRUE(std::equal(words.begin(), words.begin() + 128, back.begin()));
}

TEST_F(WorkFileTest, BlocksNeverWrittenReadAsZeros) {
  std::vector<std::int32_t> back(256, 77);
  ASSERT_EQ(read_work_blocks(5000, 256, back.data()), 0);
  EXPECT_EQ(back, std::vector<std::int32_t>(256, 0));
  back.assign(128, 77);
  ASSERT_EQ(read_work_file_blocks(0, 128, back.data()), 0);  // a fresh, empty work file
  EXPECT_EQ(back, std::vector<std::int32_t>(128, 0));
}

TEST_F(WorkFileTest, SeparateFilesLetOnlyTheHeaderBlockChange) {
  const std::vector<std::int32_t> words = counting(256);
  EXPECT_EQ(write_work_file_blocks(0, 128, words.data()), 0);
  EXPECT_EQ(write_work_file_blocks(1, 128, words.data()), -1);
  EXPECT_EQ(write_work_file_blocks(0, 129, words.data()), -1);
  EXPECT_EQ(write_work_blocks(40, 128, words.data()), -1);
  EXPECT_EQ(fs::file_size(work_path()), 512u);
}

TEST_F(WorkFileTest, TransfersBeforeOpenworkFailWithAMessage) {
  close_work_file();
  std::vector<std::int32_t> words(128);
  testing::internal::CaptureStdout();
  EXPECT_EQ(read_work_file_blocks(0, 128, words.data()), -1);
  EXPECT_EQ(write_work_file_blocks(0, 128, words.data()), -1);
  units::flush_all_units();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Workfile not open\nWorkfile not open\n");
}

// A transfer outside the files fails: the work file's with the seek
// message of its direction, a scratch file's (no such file, a block or a
// count below 0) without one.
TEST_F(WorkFileTest, ATransferOutsideTheFilesFails) {
  std::vector<std::int32_t> words(128);
  testing::internal::CaptureStdout();
  EXPECT_EQ(read_work_file_blocks(-1, 128, words.data()), -1);
  EXPECT_EQ(write_work_file_blocks(0, -1, words.data()), -1);
  struct Case {
    std::int32_t file, block, n;
  } cases[] = {{-1, 0, 128}, {BLOCK_SCRATCH_FILES, 0, 128}, {0, -1, 128}, {0, 0, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(read_scratch_blocks(c.file, c.block, c.n, words.data()), -1) << c.file << " " << c.block << " " << c.n;
    EXPECT_EQ(write_scratch_blocks(c.file, c.block, c.n, words.data()), -1) << c.file << " " << c.block << " " << c.n;
  }
  for (const std::int32_t file : {-1, BLOCK_SCRATCH_FILES}) EXPECT_EQ(cut_scratch_blocks(file, 0), -1) << file;
  units::flush_all_units();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "drdf.lseek: Invalid argument\ndwcf.lseek: Invalid argument\n");
}

TEST_F(WorkFileTest, OpenworkReportsAFolderItCannotUse) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(openwork(dir_.str() + "/missing/vudo.x"), 1);
  units::flush_all_units();
  EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("openwork: ", 0), 0u);
  EXPECT_FALSE(work_file_is_open());
}

TEST_F(WorkFileTest, OpenworkKeepsAnExistingFileAndUsesMode0600) {
  ICNTL.separate_files = 0;
  const std::vector<std::int32_t> words = counting(256);
  ASSERT_EQ(write_work_file_blocks(0, 256, words.data()), 0);
  ASSERT_EQ(openwork(work_path()), 0);
  std::vector<std::int32_t> back(256);
  ASSERT_EQ(read_work_file_blocks(0, 256, back.data()), 0);
  EXPECT_EQ(back, words);
  struct stat st {};
  ASSERT_EQ(::stat(work_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(WorkFileTest, AFullDiskIsReportedByTheWorkFile) {
  ASSERT_EQ(openwork("/dev/full"), 0);
  const std::vector<std::int32_t> words = counting(128);
  testing::internal::CaptureStdout();
  EXPECT_EQ(write_work_file_blocks(0, 128, words.data()), -1);
  units::flush_all_units();
  EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("dwcf.write: ", 0), 0u);
}

// Writes two blocks under a file-size limit that stops the second half way.
[[noreturn]] void write_past_a_size_limit() {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{512 + 256, 512 + 256};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  const std::vector<std::int32_t> words = StoreFixture::counting(256);
  const int status = write_scratch_blocks(1, 0, 256, words.data());
  const int through_cache = write_work_blocks(3000, 256, words.data());
  std::exit(status == -1 && through_cache == -1 ? 0 : 1);
}

TEST_F(WorkFileTest, AShortScratchWriteIsReported) {
  EXPECT_EXIT(write_past_a_size_limit(), testing::ExitedWithCode(0), "");
}

TEST_F(WorkFileTest, ScratchFilesAreMadeInTheTemporaryFolderAndDeleted) {
  EXPECT_EQ(files_with_prefix(dir_.path(), "cad").size(), 5u);
  for (const fs::path& p : files_with_prefix(dir_.path(), "cad"))
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  delete_block_scratch_files();
  EXPECT_TRUE(files_with_prefix(dir_.path(), "cad").empty());
  std::vector<std::int32_t> words(128);
  EXPECT_EQ(write_scratch_blocks(0, 0, 128, words.data()), -1);
  EXPECT_EQ(read_work_blocks(3000, 128, words.data()), -1);
  EXPECT_EQ(read_scratch_blocks(5, 0, 128, words.data()), -1);
}

TEST_F(WorkFileTest, NewTempFileNamesAreFreshEmptyFiles) {
  const std::string a = new_temp_file_name("", "cadlist");
  const std::string b = new_temp_file_name("ignored/", "cad");
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  EXPECT_EQ(fs::path(a).parent_path(), dir_.path());
  EXPECT_EQ(fs::path(a).filename().string().rfind("cad", 0), 0u);
  EXPECT_EQ(fs::path(a).filename().string().find("list"), std::string::npos);
  EXPECT_EQ(fs::file_size(a), 0u);
  fs::remove(a);
  fs::remove(b);
}

}  // namespace
