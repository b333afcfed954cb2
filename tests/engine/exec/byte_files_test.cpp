// Byte files, unique temporary names, and the system services' texts and clock words.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "engine/exec/byte_file_buffer.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/system_services.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

class ByteFiles : public ::testing::Test {
 protected:
  std::string path(const std::string& leaf) const { return (box.path() / leaf).string(); }

  // A file of 240 bytes: byte i holds i.
  std::int32_t make_numbered_file(const std::string& name) {
    std::int32_t fd = -1, status = -1, count = 0;
    create_binary_file(name, fd, status);
    EXPECT_EQ(status, 0);
    char bytes[240];
    for (int i = 0; i < 240; ++i) bytes[i] = static_cast<char>(i);
    write_file_bytes_at_record(fd, 0, bytes, 240, count);
    EXPECT_EQ(count, 240);
    return fd;
  }

  TempDir box;
};

TEST_F(ByteFiles, ReadsAndWritesAtRecordPositions) {
  const std::int32_t fd = make_numbered_file(path("rec.bin"));
  unsigned char got[4] = {};
  std::int32_t count = 0;
  read_file_bytes_at_record(fd, 3, got, 4, count);  // record 3 starts at byte 160
  EXPECT_EQ(count, 4);
  EXPECT_EQ(got[0], 160);
  read_file_bytes_at_record(fd, 0, got, 2, count);  // k = 0: where the last read ended
  EXPECT_EQ(got[0], 164);
  EXPECT_EQ(got[1], 165);

  const char mark[2] = {'X', 'Y'};
  write_file_bytes_at_record(fd, 2, mark, 2, count);  // record 2 starts at byte 80
  EXPECT_EQ(count, 2);
  read_file_bytes_at_record(fd, 0, got, 1, count);
  EXPECT_EQ(got[0], 82);  // the write left the position behind it

  seek_file_position(fd, 81);
  read_file_bytes_at_record(fd, 0, got, 3, count);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(got), 3), std::string("XY") + char(82));
  seek_file_position(fd, 1);
  seek_file_position(fd, 0);  // nothing: still at byte 0
  read_file_bytes_at_record(fd, 0, got, 1, count);
  EXPECT_EQ(got[0], 0);
  seek_file_back(fd, 1);
  read_file_bytes_at_record(fd, 0, got, 1, count);
  EXPECT_EQ(got[0], 0);

  read_file_bytes_at_record(fd, 3, got, 4, count);
  rewind_binary_file(fd);
  read_file_bytes_at_record(fd, 0, got, 1, count);
  EXPECT_EQ(got[0], 0);

  unsigned char tail[100];
  read_file_bytes_at_record(fd, 3, tail, 100, count);  // only 80 bytes left
  EXPECT_EQ(count, 80);
  read_file_bytes_at_record(fd, 0, tail, 100, count);
  EXPECT_EQ(count, 0);  // the end of the file
  close_binary_file(fd);

  read_file_bytes_at_record(-1, 1, tail, 4, count);
  EXPECT_EQ(count, -1);
  write_file_bytes_at_record(-1, 1, tail, 4, count);
  EXPECT_EQ(count, -1);
}

TEST_F(ByteFiles, TheWriteBufferKeepsEachFilesBytesInOrderAndReportsAWriteNotWhole) {
  std::int32_t a = -1, b = -1, status = -1;
  create_binary_file(path("a"), a, status);
  ASSERT_EQ(status, 0);
  create_binary_file(path("b"), b, status);
  ASSERT_EQ(status, 0);
  const auto held = [&](const char* leaf) { return testsupport::read_file(box.path() / leaf); };
  ByteFileBuffer buffer;
  // Bytes wait until 64 KiB have gathered, then go in one write.
  const std::string block(ByteFileBuffer::BYTES - 1, 'x');
  EXPECT_TRUE(buffer.put(a, block));
  EXPECT_EQ(held("a"), "");
  EXPECT_TRUE(buffer.put_line(a, ""));
  EXPECT_EQ(held("a"), block + "\n");
  // Bytes for another file send those waiting for the first on their way.
  EXPECT_TRUE(buffer.put_line(a, "one"));
  EXPECT_TRUE(buffer.put(b, "two"));
  EXPECT_EQ(held("a"), block + "\none\n");
  EXPECT_EQ(held("b"), "");
  EXPECT_TRUE(buffer.flush());
  EXPECT_EQ(held("b"), "two");
  EXPECT_TRUE(buffer.flush()) << "nothing waiting";
  close_binary_file(a);
  close_binary_file(b);
  // A full disk: the flush, the full buffer and the change of file each
  // say so; the bytes are gone and the next file gets only its own.
  const std::int32_t full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  EXPECT_TRUE(buffer.put(full, "lost"));
  EXPECT_FALSE(buffer.flush());
  EXPECT_FALSE(buffer.put(full, std::string(ByteFileBuffer::BYTES, 'y')));
  EXPECT_TRUE(buffer.put(full, "lost again"));
  create_binary_file(path("c"), b, status);
  ASSERT_EQ(status, 0);
  EXPECT_FALSE(buffer.put(b, "kept"));
  EXPECT_TRUE(buffer.flush());
  EXPECT_EQ(held("c"), "kept");
  close_binary_file(b);
  ::close(full);
}

TEST_F(ByteFiles, ExclusiveOpenersRefuseEachOther) {
  const std::string name = path("shared.bin");
  const std::int32_t fd = make_numbered_file(name);

  std::int32_t fd2 = 0, status = 0;
  create_binary_file(name, fd2, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(fd2, -1);
  EXPECT_EQ(fs::file_size(name), 240u);  // the refused create left the contents alone
  open_binary_file_rw(name, fd2, status);
  EXPECT_EQ(status, -1);
  open_binary_file_read(name, fd2, status);
  EXPECT_EQ(status, -1);
  close_binary_file(fd);

  // Readers share the file; a writer is refused while one reads.
  std::int32_t r1 = -1, r2 = -1, s1 = -1, s2 = -1;
  open_binary_file_read(name, r1, s1);
  open_binary_file_read(name, r2, s2);
  EXPECT_EQ(s1, 0);
  EXPECT_EQ(s2, 0);
  open_binary_file_rw(name, fd2, status);
  EXPECT_EQ(status, -1);
  close_binary_file(r1);
  close_binary_file(r2);

  open_binary_file_rw(name, fd2, status);
  EXPECT_EQ(status, 0);
  close_binary_file(fd2);
  create_binary_file(name, fd2, status);  // free again: emptied
  EXPECT_EQ(status, 0);
  EXPECT_EQ(fs::file_size(name), 0u);
  close_binary_file(fd2);
}

TEST_F(ByteFiles, CreatedWithTheUsersUmaskAndBadNamesRefused) {
  // An output file is read and written by whom the umask allows, as the
  // drawing is.
  struct Mode {
    mode_t umask;
    mode_t expected;
  };
  std::int32_t fd = -1, status = -1;
  for (const Mode m : {Mode{077, 0600}, Mode{027, 0640}, Mode{022, 0644}, Mode{0, 0666}}) {
    // The last one stays for the delete below.
    const std::string name = path(m.umask == 0 ? std::string("mode.bin") : "mode" + std::to_string(m.umask) + ".bin");
    const mode_t old_mask = ::umask(m.umask);
    create_binary_file(name, fd, status);
    ::umask(old_mask);
    ASSERT_EQ(status, 0);
    close_binary_file(fd);
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, m.expected) << "umask " << std::oct << m.umask;
  }

  struct Case {
    std::string name;
  };
  const Case bad[] = {{""}, {path("missing.bin")}, {path(std::string(300, 'a'))}, {path("nul") + '\0' + "x"}};
  for (const auto& c : bad) {
    open_binary_file_rw(c.name, fd, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(fd, -1);
  }
  create_binary_file(path(std::string(300, 'a')), fd, status);
  EXPECT_EQ(status, -1);

  delete_named_file(path("mode.bin"));
  EXPECT_FALSE(fs::exists(path("mode.bin")));
  delete_named_file(path("mode.bin"));  // a failure is ignored
}

TEST_F(ByteFiles, LinesAreReadUpToTheirLineFeed) {
  testsupport::write_file(box.path() / "lines.txt", "ab\n\nlong line\ntail");
  std::int32_t fd = -1, status = -1;
  open_binary_file_read(path("lines.txt"), fd, status);
  ASSERT_EQ(status, 0);
  char buf[5] = {};
  std::int32_t count = -7;
  read_binary_line(fd, buf, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(std::string(buf, 3), "ab\n");  // the line feed is stored too
  read_binary_line(fd, buf, count);
  EXPECT_EQ(count, 0);
  read_binary_line(fd, buf, count);  // longer than the buffer: cut, rest skipped
  EXPECT_EQ(count, 5);
  EXPECT_EQ(std::string(buf, 5), "long ");
  count = -7;
  read_binary_line(fd, buf, count);  // the end of the file before a line feed
  EXPECT_EQ(count, -7);
  EXPECT_EQ(binary_file_stub(fd), 0);
  close_binary_file(fd);
}

class TempNames : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TMPDIR");
    had_tmpdir = old != nullptr;
    if (old) saved = old;
    ::setenv("TMPDIR", box.str().c_str(), 1);
  }
  void TearDown() override {
    if (had_tmpdir)
      ::setenv("TMPDIR", saved.c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }
  TempDir box;
  bool had_tmpdir = false;
  std::string saved;
};

TEST_F(TempNames, UniqueEmptyOwnerOnlyFilesInTheTemporaryFolder) {
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    char field[256];
    std::int32_t length = -1;
    make_temp_file_name(field, length);
    ASSERT_GT(length, 0);
    const std::string name(field, static_cast<std::size_t>(length));
    EXPECT_EQ(std::string(field + length, sizeof field - static_cast<std::size_t>(length)),
              std::string(sizeof field - static_cast<std::size_t>(length), ' '));
    EXPECT_EQ(name.rfind(box.str() + "/", 0), 0u) << name;
    const fs::path p(name);
    EXPECT_EQ(p.filename().string().rfind("cad", 0), 0u);
    EXPECT_EQ(p.extension(), ".tmp");
    ASSERT_TRUE(fs::is_regular_file(p));
    EXPECT_EQ(fs::file_size(p), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Its folder is private to this process.
    ASSERT_EQ(::stat(p.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 20u);
}

TEST_F(TempNames, FieldTooShortOrFolderMissingGivesNoName) {
  char field[8];
  std::int32_t length = -1;
  make_temp_file_name(field, length);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(std::string(field, 8), std::string(8, ' '));

  ::setenv("TMPDIR", (box.path() / "nowhere").c_str(), 1);
  char big[256];
  make_temp_file_name(big, length);
  EXPECT_EQ(length, 0);
}

TEST_F(TempNames, PrivateFolderMadeAgainWhenRemoved) {
  char field[256];
  std::int32_t length = 0;
  make_temp_file_name(field, length);
  ASSERT_GT(length, 0);
  fs::remove_all(fs::path(std::string(field, static_cast<std::size_t>(length))).parent_path());
  make_temp_file_name(field, length);
  ASSERT_GT(length, 0);
  EXPECT_TRUE(fs::exists(std::string(field, static_cast<std::size_t>(length))));
}

TEST(SystemServices, VersionTextsAndErrorText) {
  char version[16];
  get_file_version(version);
  EXPECT_STREQ(version, "4.1");
  char small[3];
  get_file_version(small);  // cut to fit, still terminated
  EXPECT_STREQ(small, "4.");
  char padded[6];
  get_file_version_text(padded);
  EXPECT_EQ(std::string(padded, 6), "4.1   ");

  // The source's date, yyyy-mm-dd hh:mm:ss, in every build; the field form
  // pads it with blanks.
  char date[32];
  get_build_date(date);
  const std::string built = date;
  ASSERT_EQ(built.size(), 19u) << "'" << built << "'";
  for (std::size_t i = 0; i < built.size(); ++i) {
    const char want = i == 4 || i == 7 ? '-' : i == 10 ? ' ' : i == 13 || i == 16 ? ':' : '0';
    if (want == '0')
      EXPECT_TRUE(built[i] >= '0' && built[i] <= '9') << i;
    else
      EXPECT_EQ(built[i], want) << i;
  }
  char date_field[22];
  get_build_date_text(date_field);
  EXPECT_EQ(std::string(date_field, 22), built + std::string(22 - built.size(), ' '));

  errno = ENOENT;
  char ten[10];
  std::int32_t error = 0;
  get_errno_text(error, ten);
  EXPECT_EQ(error, ENOENT);
  const std::string message = std::strerror(ENOENT);
  ASSERT_GT(message.size(), 10u);
  EXPECT_EQ(std::string(ten, 10), message.substr(0, 10));  // no terminator added
  errno = ENOENT;
  char wide[64];
  std::memset(wide, 'x', sizeof wide);
  get_errno_text(error, wide);
  EXPECT_EQ(std::string(wide), message);
  EXPECT_EQ(wide[63], '\0');  // zero-padded to the end
}

TEST(SystemServices, LocalDateAndTimeWords) {
  std::int32_t date[3] = {}, time[3] = {-1, -1, -1};
  get_local_date(date);
  get_local_time(time);
  EXPECT_GE(date[0], 1);
  EXPECT_LE(date[0], 31);
  EXPECT_GE(date[1], 1);
  EXPECT_LE(date[1], 12);
  EXPECT_GE(date[2], 2000);
  EXPECT_GE(time[0], 0);
  EXPECT_LE(time[0], 23);
  EXPECT_LE(time[1], 59);
  EXPECT_LE(time[2], 60);
}

TEST(SystemServices, ConsoleBannerAtStartUp) {
  TempDir box;
  testsupport::RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  o.input = testsupport::ACCEPT_WORK_FILE_LAYOUT + "5\n";  // Quit at the Drawing Menu
  const auto r = testsupport::run_zovozi(box, o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.rfind("\n\n  CAD Vek --- Release: 4.1       \n  Created ", 0), 0u) << r.out;
}

}  // namespace
