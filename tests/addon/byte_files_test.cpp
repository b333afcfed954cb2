// The add-on's byte files: word order on reading and writing, end of file,
// trailing blanks and the path limit, and the bit-field helpers.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <string>
#include <vector>

#include "addon/byte_files.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;

std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

struct ReadCase {
  const char* what;
  std::string file;
  std::int64_t offset;
  std::int32_t size;
  std::int32_t status;  // after the read, from 0
  std::int32_t count;
  std::vector<std::uint32_t> words;  // the first words of the buffer afterwards
};

TEST(ByteFilesTest, ReadTurnsFileWordsToHostOrder) {
  const std::vector<ReadCase> cases = {
      {"two words", bytes({0, 0, 0, 1, 0, 1, 0, 0}), 0, 8, 0, 8, {1u, 65536u}},
      {"from an offset", bytes({0, 0, 0, 1, 0, 1, 0, 0}), 4, 8, 0, 4, {65536u}},
      {"a last partial word ends in zero bytes",
       bytes({0x12, 0x34, 0x56, 0x78, 0xAB, 0xCD}),
       0,
       64,
       0,
       6,
       {0x12345678u, 0xABCD0000u}},
      {"at the end of the file", bytes({0, 0, 0, 1, 0, 1, 0, 0}), 8, 8, -1, 0, {}},
      {"past the end of the file", bytes({0, 0, 0, 1}), 100, 8, -1, 0, {}},
      {"an empty file", "", 0, 8, -1, 0, {}},
  };
  testsupport::TempDir dir;
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir.path() / "words.zov";
    testsupport::write_file(file, c.file);
    int fd = -1;
    std::int32_t status = 99;
    open_file_for_reading(fd, status, file.string());
    ASSERT_EQ(status, 0);
    ASSERT_GE(fd, 0);
    std::vector<std::uint32_t> buffer(16, 0xEEEEEEEEu);
    std::int32_t count = -5;
    status = 0;
    read_file_block(fd, status, count, c.size, buffer, c.offset);
    close_file(fd);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(count, c.count);
    for (std::size_t i = 0; i < c.words.size(); ++i) EXPECT_EQ(buffer[i], c.words[i]) << "word " << i;
  }
}

TEST(ByteFilesTest, ReadNeverPassesTheBuffer) {
  testsupport::TempDir dir;
  const fs::path file = dir.path() / "long.zov";
  testsupport::write_file(file, std::string(64, '\x01'));
  int fd = -1;
  std::int32_t status = 0;
  open_file_for_reading(fd, status, file.string());
  std::vector<std::uint32_t> buffer(3, 0);
  std::int32_t count = 0;
  read_file_block(fd, status, count, 64, buffer, 0);  // asks for more than the buffer holds
  close_file(fd);
  EXPECT_EQ(count, 12);
  EXPECT_EQ(buffer[2], 0x01010101u);
}

// A word and a real written by the add-on are the bytes Python's
// struct.pack('>if', 305419896, -2.75) gives (tests/data/addon).
TEST(ByteFilesTest, WrittenWordsAreMostSignificantByteFirst) {
  testsupport::TempDir dir;
  const fs::path file = dir.path() / "out.zov";
  int fd = -1;
  std::int32_t status = 99;
  open_file_for_writing(fd, status, file.string());
  ASSERT_EQ(status, 0);
  std::vector<std::uint32_t> data = {305419896u, std::bit_cast<std::uint32_t>(-2.75f)};
  std::int32_t count = 0;
  status = 99;
  write_file_block(fd, count, status, 8, data);
  close_file(fd);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(count, 8);
  EXPECT_EQ(testsupport::read_file(file),
            testsupport::read_file(fs::path(testsupport::test_data_dir()) / "addon" / "word_and_real.bin"));
}

TEST(ByteFilesTest, NothingWrittenIsAFailure) {
  std::vector<std::uint32_t> data = {1u};
  std::int32_t count = 7;
  std::int32_t status = 0;
  write_file_block(-1, count, status, 4, data);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(count, 0);
}

TEST(ByteFilesTest, WritingMakesOrEmptiesTheFileNamedWithoutTrailingBlanks) {
  testsupport::TempDir dir;
  fs::create_directory(dir.path() / "My Plans");
  const fs::path target = dir.path() / "My Plans" / "a.zov";
  testsupport::write_file(target, "old contents");
  int fd = -1;
  std::int32_t status = 99;
  open_file_for_writing(fd, status, dir.str() + "/My Plans/a.zov   ");
  ASSERT_EQ(status, 0);
  ASSERT_GE(fd, 0);
  close_file(fd);
  EXPECT_TRUE(fs::exists(target));
  EXPECT_EQ(fs::file_size(target), 0u);
  // Nothing else was made: the blanks were not part of the name.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "My Plans"), fs::directory_iterator()), 1);
}

TEST(ByteFilesTest, PathsOfMoreThan255CharactersAreRefused) {
  testsupport::TempDir dir;
  // Relative to the test's folder, so that the length is the name's alone
  // however long TMPDIR is; folders of 99 characters keep every part of the
  // name within what the system takes, so only the limit can refuse it.
  const testsupport::ScopedCurrentFolder here(dir.path());
  const std::string part(99, 'd');
  fs::create_directories(part + "/" + part + "/" + part);
  struct Case {
    std::size_t length;
    bool opens;
  };
  for (const Case c : {Case{255, true}, Case{256, false}, Case{400, false}}) {
    SCOPED_TRACE(c.length);
    std::string path;
    while (c.length - path.size() > part.size() + 1) path += part + "/";
    path += std::string(c.length - path.size(), 'p');
    ASSERT_EQ(path.size(), c.length);
    int fd = 5;
    std::int32_t status = 99;
    open_file_for_writing(fd, status, path);
    EXPECT_EQ(status, c.opens ? 0 : -1);
    EXPECT_EQ(fd >= 0, c.opens);
    close_file(fd);
    EXPECT_EQ(fs::exists(path), c.opens);
    fd = 5;
    open_file_for_reading(fd, status, path);
    EXPECT_EQ(status, c.opens ? 0 : -1);
    close_file(fd);
  }
}

TEST(ByteFilesTest, MissingFileGivesFailure) {
  testsupport::TempDir dir;
  int fd = 5;
  std::int32_t status = 0;
  open_file_for_reading(fd, status, dir.str() + "/none.zov");
  EXPECT_EQ(status, -1);
  EXPECT_EQ(fd, -1);
}

TEST(ByteFilesTest, BitFields) {
  struct Field {
    std::uint32_t value;
    std::int32_t shift;
    std::int32_t width;
    std::uint32_t expected;
  };
  for (const Field f : {Field{0xF0u, 4, 4, 15u}, Field{0x12345678u, 8, 8, 0x56u}, Field{0x80000000u, 31, 1, 1u},
                        Field{0xFFFFFFFFu, 0, 31, 0x7FFFFFFFu}, Field{0x00000C00u, 10, 2, 3u}})
    EXPECT_EQ(get_bit_field(f.value, f.shift, f.width), f.expected) << std::hex << f.value << " " << f.shift;
  EXPECT_EQ(set_bit(0u, 31), 0x80000000u);
  EXPECT_EQ(set_bit(0u, 0), 1u);
  EXPECT_EQ(set_bit(0x10u, 4), 0x10u);
}

}  // namespace
