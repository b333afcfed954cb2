// The key log's file: raw big-endian records written and read back, framed
// files of either byte order read, damaged files refused, and the playback
// ending at the end of the recording.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/prompt/key_log.h"
#include "engine/prompt/session_files.h"
#include "engine/window/block_evtrec.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"

namespace {

using Bytes = std::vector<unsigned char>;

struct Record {
  std::string field;
  std::int16_t x, y, code;
  float delay;
};

// A record laid out by hand: the field, then x, y, code and the delay's bits,
// each most significant byte first (big) or last.
Bytes bytes_of(const Record& r, bool big) {
  Bytes b(r.field.begin(), r.field.end());
  auto put = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) {
      const int shift = big ? 8 * (n - 1 - i) : 8 * i;
      b.push_back(static_cast<unsigned char>(v >> shift));
    }
  };
  put(static_cast<std::uint16_t>(r.x), 2);
  put(static_cast<std::uint16_t>(r.y), 2);
  put(static_cast<std::uint16_t>(r.code), 2);
  std::uint32_t d;
  std::memcpy(&d, &r.delay, 4);
  put(d, 4);
  return b;
}

Bytes framed(const Bytes& record, bool big) {
  const Bytes word = big ? Bytes{0, 0, 0, 14} : Bytes{14, 0, 0, 0};
  Bytes out;
  for (const Bytes* part : {&word, &record, &word})
    for (const auto byte : *part) out.push_back(byte);
  return out;
}

class KeyLogFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ICNTL.host_little_endian = 1;  // this host (x86/ARM little-endian)
    ICNTL.key_log_mode = 0;
    path_ = "run.klg";
  }
  void TearDown() override {
    std::int32_t status = 0;
    close_event_file(status);
    ICNTL.key_log_mode = 0;
  }
  void write(const Bytes& b) { testsupport::write_file(path_, std::string(b.begin(), b.end())); }
  std::int32_t open_read() {
    std::int32_t status = 9;
    open_event_file_read(path_, status);
    return status;
  }
  Record read(std::int32_t& status) {
    Record r{"", 0, 0, 0, 0};
    char field[4];
    read_event_record(field, r.x, r.y, r.code, r.delay, status);
    r.field.assign(field, 4);
    return r;
  }
  testsupport::TempDir dir_;
  // Names are given relative to the test's folder, as a user in it types
  // them: they fit the name's limit however long TMPDIR is.
  const testsupport::ScopedCurrentFolder here_{dir_.path()};
  std::string path_;
};

TEST_F(KeyLogFile, RecordsAreWrittenRawAndBigEndianAndReadBack) {
  std::int32_t status = 9;
  open_event_file(path_, status);
  ASSERT_EQ(status, 0);
  const Record a{"~   ", 640, 480, '~', 2.5f}, b{"    ", -3, 7, 0x7F00, 0.0f};
  for (const Record& r : {a, b}) {
    std::int16_t x = r.x, y = r.y, code = r.code;
    float delay = r.delay;
    write_event_record(r.field.data(), x, y, code, delay, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(x, r.x);  // the caller's words are not left swapped
    EXPECT_EQ(delay, r.delay);
  }
  close_event_file(status);
  Bytes want = bytes_of(a, true);
  const Bytes second = bytes_of(b, true);
  want.insert(want.end(), second.begin(), second.end());
  const std::string got = testsupport::read_file(path_);
  EXPECT_EQ(Bytes(got.begin(), got.end()), want);

  ASSERT_EQ(open_read(), 0);
  for (const Record& r : {a, b}) {
    const Record back = read(status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(back.field, r.field);
    EXPECT_EQ(back.x, r.x);
    EXPECT_EQ(back.y, r.y);
    EXPECT_EQ(back.code, r.code);
    EXPECT_EQ(back.delay, r.delay);
  }
  read(status);
  EXPECT_EQ(status, 1);  // the end of the file
}

TEST_F(KeyLogFile, FramedFilesOfEitherByteOrderAreRead) {
  const Record r{"A   ", 12, 34, 'A', 0.25f};
  struct Case {
    const char* what;
    Bytes file;
    std::int32_t status;
  };
  Bytes bad_trailer = framed(bytes_of(r, false), false);
  bad_trailer[bad_trailer.size() - 4] = 15;
  const Bytes whole = bytes_of(r, true);
  const Bytes cut(whole.begin(), whole.begin() + 9);
  const Case cases[] = {
      {"framed in this host's order", framed(bytes_of(r, false), false), 0},
      {"framed in the other order", framed(bytes_of(r, true), true), 0},
      {"a trailing length other than 14", bad_trailer, 1},
      {"a record cut short", cut, 1},
      {"an empty file", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write(c.file);
    ASSERT_EQ(open_read(), 0);
    std::int32_t status = 9;
    const Record back = read(status);
    EXPECT_EQ(status, c.status);
    if (c.status == 0) {
      EXPECT_EQ(back.field, "A   ");  // never swapped
      EXPECT_EQ(back.x, 12);
      EXPECT_EQ(back.y, 34);
      EXPECT_EQ(back.code, 'A');
      EXPECT_EQ(back.delay, 0.25f);
    }
    std::int32_t closed = 0;
    close_event_file(closed);
  }
}

TEST_F(KeyLogFile, NamesThatCannotBeOpenedGiveStatusOne) {
  std::int32_t status = 0;
  open_event_file_read("missing.klg", status);
  EXPECT_EQ(status, 1);
  // A name must have fewer than 100 characters; the system would take
  // either of these.
  open_event_file(std::string(100, 'k'), status);
  EXPECT_EQ(status, 1);
  open_event_file(std::string(99, 'k'), status);
  EXPECT_EQ(status, 0);
  close_event_file(status);
  EXPECT_FALSE(std::filesystem::exists(std::string(100, 'k')));
  close_event_file(status);  // nothing open: nothing to do
  EXPECT_EQ(status, 0);
}

TEST_F(KeyLogFile, PlaybackTakesEachRecordAndEndsAtTheEnd) {
  write(bytes_of({"R   ", 5, 6, 'R', 0.0f}, true));
  ASSERT_EQ(open_read(), 0);
  ICNTL.no_display = 1;
  ICNTL.key_log_mode = 2;
  play_key_log_record();
  EXPECT_EQ(EVTREC.code, 'R');
  EXPECT_EQ(EVTREC.x, 5);
  EXPECT_EQ(EVTREC.y, 6);
  EXPECT_EQ(ICNTL.key_log_mode, 2);
  // The end: playback stops, the event stays as it was, live input goes on.
  play_key_log_record();
  EXPECT_EQ(EVTREC.code, 'R');
  EXPECT_EQ(ICNTL.key_log_mode, 0);
}

TEST_F(KeyLogFile, RecordingWritesAPositionRecordBeforeAKeyAskedAtAPosition) {
  std::int32_t status = 9;
  open_event_file(path_, status);
  ASSERT_EQ(status, 0);
  ICNTL.key_log_mode = 1;
  EVTREC.x = 100;
  EVTREC.y = 200;
  const char tab_field[4] = {' ', ' ', ' ', ' '};
  EVTREC.position_request = 2;
  record_accepted_key(9, tab_field, 1.5f);  // a Tab: four blanks
  EVTREC.position_request = 1;
  const char c_field[4] = {'c', ' ', ' ', ' '};
  record_accepted_key('c', c_field, 0.5f);
  close_event_file(status);

  ASSERT_EQ(open_read(), 0);
  const Record want[] = {{"    ", 100, 200, 0x7F00, 1.5f}, {"    ", 100, 200, 9, 1.5f}, {"c   ", 100, 200, 'c', 0.5f}};
  for (const Record& w : want) {
    const Record back = read(status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(back.field, w.field);
    EXPECT_EQ(back.code, w.code);
    EXPECT_EQ(back.x, w.x);
    EXPECT_EQ(back.delay, w.delay);
  }
  read(status);
  EXPECT_EQ(status, 1);
}

}  // namespace
