// Word streams in the block cache and the drawing stream: writing, reading, pairs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "engine/exec/link_dispatch.h"
#include "engine/exec/text_utils.h"
#include "engine/store/block_cache.h"
#include "engine/store/block_strids.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/store/word_streams.h"
#include "tests/engine/store/store_fixture.h"

namespace {

// Sets up 128-word blocks and one stream buffer. A buffer's first word gives its length when a
// stream is opened on it; the data then overwrites that word, so it must be set again before a
// buffer that has been read into is opened once more.
class WordStreamTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    CMDSTA.block_words = 128;
    buffer_.assign(128, 0);
    buffer_[0] = 128;
  }
  // Reads a block directly, not through the stream buffer, so a test sees what has been written
  // out and not what still waits. EXPECT is used because ASSERT cannot return from a function that
  // has a result.
  std::vector<std::int32_t> block_words(std::int32_t block) {
    std::vector<std::int32_t> words(128);
    EXPECT_EQ(read_work_blocks(block, 128, words.data()), 0);
    return words;
  }
  std::vector<std::int32_t> buffer_;
};

TEST_F(WordStreamTest, AppendFlushAndPadding) {
  // Mark block 61 so that the words a flush leaves alone show.
  const std::vector<std::int32_t> marks(128, -7);
  ASSERT_EQ(write_work_blocks(61, 128, marks.data()), 0);

  const std::vector<std::int32_t> data = counting(130, 1000);
  // The argument changes meaning with the operation: 0 opens at the block given, 1 appends that
  // many words, 2 flushes and returns the number of words in the stream. It therefore has to be
  // set again before each open or append.
  std::int32_t arg = 60;
  write_block_stream(0, arg, buffer_.data(), nullptr);
  arg = 130;
  write_block_stream(1, arg, buffer_.data(), data.data());
  EXPECT_EQ(block_words(60), std::vector<std::int32_t>(data.begin(), data.begin() + 128));
  EXPECT_EQ(block_words(61), marks);  // two words wait in the buffer

  // A flush writes only the words in use and leaves the stream open, so the next append continues
  // at word 2 of block 61.
  write_block_stream(2, arg, buffer_.data(), nullptr);
  EXPECT_EQ(arg, 130);
  std::vector<std::int32_t> b61 = block_words(61);
  EXPECT_EQ(b61[0], 1128);
  EXPECT_EQ(b61[1], 1129);
  EXPECT_EQ(b61[2], -7);  // an even count is not padded

  // Two words plus three make five in block 61. The flush adds one zero to reach an even count,
  // and the mark in word 6 stays.
  const std::int32_t more[3] = {5, 6, 7};
  arg = 3;
  write_block_stream(1, arg, buffer_.data(), more);
  write_block_stream(2, arg, buffer_.data(), nullptr);
  EXPECT_EQ(arg, 133);  // the padding word is not counted
  b61 = block_words(61);
  EXPECT_EQ(std::vector<std::int32_t>(b61.begin(), b61.begin() + 7),
            (std::vector<std::int32_t>{1128, 1129, 5, 6, 7, 0, -7}));
}

TEST_F(WordStreamTest, ReadCopiesAndSkipsAcrossBlocks) {
  ICNTL.separate_files = 0;  // blocks 40 and 41 are in the work file
  const std::vector<std::int32_t> data = counting(256, 1);
  ASSERT_EQ(write_work_blocks(40, 256, data.data()), 0);

  std::int32_t arg = 40;
  read_block_stream(0, arg, buffer_.data(), nullptr);
  std::vector<std::int32_t> got(200);
  arg = 200;
  read_block_stream(1, arg, buffer_.data(), got.data());
  EXPECT_EQ(got, std::vector<std::int32_t>(data.begin(), data.begin() + 200));

  buffer_[0] = 128;  // the buffer length word, overwritten by the reads
  arg = 40;
  read_block_stream(0, arg, buffer_.data(), nullptr);
  // Operation 2 skips words without copying: 130 words pass all of block 40 and two words of block
  // 41, so the next word read is 131.
  arg = 130;
  read_block_stream(2, arg, buffer_.data(), nullptr);
  std::int32_t two[2] = {};
  arg = 2;
  read_block_stream(1, arg, buffer_.data(), two);
  EXPECT_EQ(two[0], 131);
  EXPECT_EQ(two[1], 132);
}

TEST_F(WordStreamTest, WrittenStreamsReadBackInAWorkArea) {
  const std::vector<std::int32_t> data = counting(1000, 5);
  std::int32_t arg = 3100;
  write_block_stream(0, arg, buffer_.data(), nullptr);
  // Pieces of 37 words do not divide a block of 128, so several appends straddle a block boundary.
  // The last piece is a single word (27 x 37 = 999).
  for (std::size_t at = 0; at < data.size(); at += 37) {
    arg = static_cast<std::int32_t>(std::min<std::size_t>(37, data.size() - at));
    write_block_stream(1, arg, buffer_.data(), data.data() + at);
  }
  write_block_stream(2, arg, buffer_.data(), nullptr);
  ASSERT_EQ(arg, 1000);

  // Reading uses a buffer of its own, so the words can only come from storage and not from what
  // the writer left behind.
  std::vector<std::int32_t> in(128);
  in[0] = 128;
  std::vector<std::int32_t> got(1000);
  arg = 3100;
  read_block_stream(0, arg, in.data(), nullptr);
  arg = 1000;
  read_block_stream(1, arg, in.data(), got.data());
  EXPECT_EQ(got, data);
}

TEST_F(WordStreamTest, AdvanceSkipsWordsAndReadsTheBlockReached) {
  const std::vector<std::int32_t> data = counting(256, 300);
  ASSERT_EQ(write_work_blocks(70, 256, data.data()), 0);
  std::int32_t arg = 70;
  write_block_stream(0, arg, buffer_.data(), nullptr);
  // Operation 3 moves on without writing: 130 words from the start of block 70 lead to word 2 of
  // block 71. That block is read into the buffer so that a later flush puts back its earlier words
  // unchanged.
  arg = 130;
  write_block_stream(3, arg, buffer_.data(), nullptr);
  EXPECT_EQ(buffer_, std::vector<std::int32_t>(data.begin() + 128, data.end()));
  // Appending goes on at word 2 of block 71.
  const std::int32_t word = -1;
  arg = 1;
  write_block_stream(1, arg, buffer_.data(), &word);
  write_block_stream(2, arg, buffer_.data(), nullptr);
  // The skipped words count too: 130 + 1 = 131. As this is odd, the flush also writes a zero into
  // word 3.
  EXPECT_EQ(arg, 131);
  EXPECT_EQ(block_words(71)[2], -1);
  EXPECT_EQ(block_words(71)[3], 0);  // padding
  EXPECT_EQ(block_words(71)[1], 429);
}

TEST_F(WordStreamTest, PairsForwardsAcrossABlock) {
  const std::vector<std::int32_t> data = counting(256, 1);
  ASSERT_EQ(write_work_blocks(80, 256, data.data()), 0);
  std::int32_t arg = 80, position = 125;
  // On opening, the first word of the pair array gives the direction: 1 forwards, -1 backwards.
  // The position is a word number within the block, counted from 1, and each read moves it on.
  std::int32_t pairs[8] = {1};
  read_word_pairs_stream(0, arg, position, buffer_.data(), pairs);
  arg = 2;
  read_word_pairs_stream(1, arg, position, buffer_.data(), pairs);
  EXPECT_EQ(pairs[0], 125);
  EXPECT_EQ(pairs[1], 126);
  EXPECT_EQ(position, 127);
  arg = 4;  // words 127, 128 of block 80 and 1, 2 of block 81
  read_word_pairs_stream(1, arg, position, buffer_.data(), pairs);
  EXPECT_EQ((std::vector<std::int32_t>(pairs, pairs + 4)), (std::vector<std::int32_t>{127, 128, 129, 130}));
  EXPECT_EQ(position, 3);
  arg = 2;
  read_word_pairs_stream(1, arg, position, buffer_.data(), pairs);
  EXPECT_EQ(pairs[0], 131);
}

TEST_F(WordStreamTest, PairsBackwardsStepIntoThePreviousBlock) {
  const std::vector<std::int32_t> data = counting(256, 1);
  ASSERT_EQ(write_work_blocks(80, 256, data.data()), 0);
  std::int32_t arg = 81, position = 3;
  std::int32_t pairs[2] = {-1};
  read_word_pairs_stream(0, arg, position, buffer_.data(), pairs);
  // Backwards, the position drops by 2 after each pair, but the two words of a pair keep their
  // ascending order. From position 1 the next pair is words 127 and 128 of the block before.
  const std::int32_t expected[][3] = {
      // pair read, position after
      {131, 132, 1},
      {129, 130, 127},
      {127, 128, 125},
  };
  for (const auto& e : expected) {
    arg = 2;
    read_word_pairs_stream(1, arg, position, buffer_.data(), pairs);
    EXPECT_EQ(pairs[0], e[0]);
    EXPECT_EQ(pairs[1], e[1]);
    EXPECT_EQ(position, e[2]);
  }
}

// Adds a real file as the drawing stream. The byte order of the host is set as well, since the
// stream routines need it to store words big-endian.
class DrawingStreamTest : public WordStreamTest {
 protected:
  void SetUp() override {
    WordStreamTest::SetUp();
    path_ = dir_.str() + "/drawing.dwg";
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd_, 0);
    set_stream(fd_);
    ICNTL.host_little_endian = is_little_endian_host();
  }
  void TearDown() override {
    // The stream number is withdrawn before the file is closed, because the system may give the
    // same descriptor to another file.
    set_stream(-1);
    ::close(fd_);
    WordStreamTest::TearDown();
  }
  static void set_stream(std::int32_t fd) { STRIDS.drawing_stream = fd; }
  std::string path_;
  int fd_ = -1;
};

TEST_F(DrawingStreamTest, WordsAreStoredBigEndianAfterTheFirstBlock) {
  std::vector<std::int32_t> words(128, 0);
  words[0] = 1;
  words[1] = 2;
  const std::vector<std::int32_t> before = words;
  // Block 0 lies after the file's first 512 bytes, so block 3 starts at byte 4 x 512. Two words
  // still write a whole block, which makes the file 5 x 512 bytes long.
  ASSERT_EQ(write_stream_blocks(3, 2, words.data()), 0);
  EXPECT_EQ(words, before);  // the caller's data is unchanged
  const std::string bytes = testsupport::read_file(path_);
  ASSERT_EQ(bytes.size(), 5u * 512);
  // The length 8 is given because the text contains zero bytes, at which a plain C string would
  // end.
  EXPECT_EQ(bytes.substr(4 * 512, 8), std::string("\0\0\0\1\0\0\0\2", 8));
  std::vector<std::int32_t> back(128, -1);
  // Asking for two words fills all 128: every -1 in the array is replaced.
  ASSERT_EQ(read_stream_blocks(3, 2, back.data()), 0);
  EXPECT_EQ(back, words);
}

TEST_F(DrawingStreamTest, TransfersAreWholeBlocks) {
  const std::vector<std::int32_t> words = counting(256);
  ASSERT_EQ(write_stream_blocks(0, 0, words.data()), 0);  // no words: still one block
  EXPECT_EQ(std::filesystem::file_size(path_), 2u * 512);
  // 129 words round up to two blocks, and starting at block -1 these cover exactly the 1,024 bytes
  // already there, so the size stays the same.
  ASSERT_EQ(write_stream_blocks(-1, 129, words.data()), 0);  // block -1 is the file's first 512 bytes
  EXPECT_EQ(std::filesystem::file_size(path_), 2u * 512);
  std::vector<std::int32_t> back(256);
  ASSERT_EQ(read_stream_blocks(-1, 256, back.data()), 0);
  EXPECT_EQ(back, words);
}

TEST_F(DrawingStreamTest, AShortFileIsReported) {
  const std::vector<std::int32_t> words = counting(128);
  ASSERT_EQ(write_stream_blocks(0, 128, words.data()), 0);
  // Leaves 300 of block 0's 512 bytes, that is 75 words. The failed read still clears the whole
  // array, so no partial data reaches the caller.
  ASSERT_EQ(::ftruncate(fd_, 512 + 300), 0);
  std::vector<std::int32_t> back(256, 9);
  EXPECT_EQ(read_stream_blocks(0, 256, back.data()), -1);
  EXPECT_EQ(back, std::vector<std::int32_t>(256, 0));
  set_stream(-1);
  EXPECT_EQ(read_stream_blocks(0, 1, back.data()), -1);
  EXPECT_EQ(write_stream_blocks(0, 1, back.data()), -1);
}

TEST_F(DrawingStreamTest, StreamModeSendsTheStreamsToTheDrawingFile) {
  ICNTL.stream_mode = 1;
  // 131 words need blocks 0 and 1; with the 512 bytes before block 0 the file has three blocks.
  // The count returned is still 131, without the padding word.
  const std::vector<std::int32_t> data = counting(131, 1);
  std::int32_t arg = 0;
  write_block_stream(0, arg, buffer_.data(), nullptr);
  arg = 131;
  EXPECT_EQ(write_block_stream(1, arg, buffer_.data(), data.data()), 0);
  EXPECT_EQ(write_block_stream(2, arg, buffer_.data(), nullptr), 0);
  EXPECT_EQ(arg, 131);
  EXPECT_EQ(std::filesystem::file_size(path_), 3u * 512);

  std::vector<std::int32_t> in(128);
  in[0] = 128;
  std::vector<std::int32_t> got(131);
  arg = 0;
  EXPECT_EQ(read_block_stream(0, arg, in.data(), nullptr), 0);
  arg = 131;
  EXPECT_EQ(read_block_stream(1, arg, in.data(), got.data()), 0);
  EXPECT_EQ(got, data);

  // Only block 0 remains. Its 128 words cannot satisfy the request for 131, so the failure of the
  // second block has to come back as -1.
  ASSERT_EQ(::ftruncate(fd_, 512 + 512), 0);  // the second block is lost
  in[0] = 128;
  arg = 0;
  read_block_stream(0, arg, in.data(), nullptr);
  arg = 131;
  EXPECT_EQ(read_block_stream(1, arg, in.data(), got.data()), -1);
}

TEST_F(DrawingStreamTest, AShortStreamBufferIsNeverOverrun) {
  // A 64-word buffer uses one block per buffer and only its own 64 words.
  ICNTL.stream_mode = 1;
  std::vector<std::int32_t> out(64), in(64);
  out[0] = 64;
  in[0] = 64;
  const std::vector<std::int32_t> data = counting(100, 1);
  std::int32_t arg = 2;
  write_block_stream(0, arg, out.data(), nullptr);
  arg = 100;
  write_block_stream(1, arg, out.data(), data.data());
  write_block_stream(2, arg, out.data(), nullptr);
  std::vector<std::int32_t> got(100);
  arg = 2;
  read_block_stream(0, arg, in.data(), nullptr);
  arg = 100;
  EXPECT_EQ(read_block_stream(1, arg, in.data(), got.data()), 0);
  EXPECT_EQ(got, data);
  // The 100 words go out as 64 and 36, each buffer in a block of its own: blocks 2 and 3. With
  // blocks 0 and 1 and the leading 512 bytes that makes five.
  EXPECT_EQ(std::filesystem::file_size(path_), 5u * 512);
}

// A failed block transfer of a stream in the block cache is a database error.
std::int32_t seen_error = 0;
// Stands at the return link, where control arrives after a database error. It keeps the error code
// for the test and ends the dispatcher with -1.
void record_error_and_end() {
  seen_error = directory_word(DIR_DB_ERROR);
  clink(-1);
}
void read_from_a_missing_scratch_file() {
  delete_block_scratch_files();
  std::vector<std::int32_t> buffer(128);
  buffer[0] = 128;
  std::int32_t arg = 3000;
  // Opening for reading already fetches the first block, so the error is raised here. The
  // clink(-2) below is reached only if the call returns, and the test tells the two endings apart
  // by the link value.
  read_block_stream(0, arg, buffer.data(), nullptr);
  clink(-2);
}
void write_to_a_missing_scratch_file() {
  delete_block_scratch_files();
  std::vector<std::int32_t> buffer(128);
  buffer[0] = 128;
  std::int32_t arg = 3000;
  write_block_stream(0, arg, buffer.data(), nullptr);
  arg = 128;
  // Opening for writing transfers nothing; a full buffer of 128 words is needed to force the write
  // that fails. What the words contain does not matter, so the buffer serves as its own source.
  write_block_stream(1, arg, buffer.data(), buffer.data());
  clink(-2);
}

TEST_F(WordStreamTest, FailedBlockTransfersRaiseDatabaseErrors) {
  const struct {
    LinkEntry entry;
    std::int32_t code;
  } cases[] = {{read_from_a_missing_scratch_file, 9}, {write_to_a_missing_scratch_file, 31}};
  // The link table is shared by the whole program, so entries 7 and 8 are put back at the end for
  // the tests that follow.
  const LinkEntry saved7 = link_entry(7), saved8 = link_entry(8);
  for (const auto& c : cases) {
    seen_error = 0;
    // Link 7 runs the failing transfer and link 8 receives control after the error. The return
    // link is set before each case, as the error path depends on it.
    ADCOM.return_link = 8;
    set_link_entry(7, c.entry);
    set_link_entry(8, record_error_and_end);
    std::int32_t link = 7;
    clink(link);
    EXPECT_EQ(link, -1);
    EXPECT_EQ(seen_error, c.code);
    EXPECT_EQ(CMDSTA.option_word, 30);
  }
  set_link_entry(7, saved7);
  set_link_entry(8, saved8);
}

}  // namespace
