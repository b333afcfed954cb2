// Drawing-file layouts: the probe, record reads in every layout and byte
// order, layout-0 writes, opening, locking and rewinding.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/text_utils.h"
#include "engine/store/block_strids.h"
#include "engine/store/drawing_file.h"
#include "engine/store/file_utilities.h"
#include "tests/engine/store/files/drawing_fixtures.h"
#include "tests/support/run_program.h"

using fixtures::DrawingImage;
using fixtures::layout_bytes;
using fixtures::Record;
using fixtures::text_word;
using testsupport::read_file;
using testsupport::write_file;

namespace {

// Puts byte strings into files in a temporary folder and runs the drawing-file functions on them:
// the layout probe, record reads, writes, opens and rewinds. Expected bytes and words come from
// the drawing image of the fixtures or are spelled out by hand, so a wrong byte order or a wrong
// record boundary shows up as a mismatch. The first and the second drawing stream are shared by
// the whole program, so a test that stops halfway could leave one open for the next test. TearDown
// therefore closes both after each test, whether or not the test opened them.
class DrawingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp at once, and gtest then leaves out the test body but still runs
    // TearDown, so the closes there must cope with streams that were never opened.
    if (!is_little_endian_host()) GTEST_SKIP() << "the fixtures describe a little-endian host";
    ICNTL.host_little_endian = 1;
    ICNTL.dialog_mode = 0;
  }
  void TearDown() override {
    std::int32_t status = 0;
    close_drawing_file(status);
    close_second_drawing_file(status);
  }
  std::string file(const std::string& name, const std::string& bytes) const {
    const std::string p = (dir_.path() / name).string();
    write_file(p, bytes);
    return p;
  }
  // Hands the probe a bare descriptor, so neither of the two shared streams takes part and the
  // result depends on the file's bytes alone.
  static std::int32_t probe(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    const std::int32_t kind = probe_drawing_file_layout(fd);
    ::close(fd);
    return kind;
  }

  testsupport::TempDir dir_;
};

// ---- The probe ------------------------------------------------------------------

struct ProbeCase {
  // Becomes the last part of the gtest test name, so it may hold only letters, digits and
  // underscores and must be unique in the list.
  const char* name;
  std::string bytes;
  std::int32_t kind;
};

std::string drawing_bytes(std::int32_t layout, bool big_endian_writer) {
  return DrawingImage::make("PLAN", 0, big_endian_writer).bytes(layout);
}

// 104 bytes with a mark at `mark_at` and a length word at `length_at`.
std::string marked(int mark_at, const char* mark, int length_at, std::uint32_t length) {
  // The zero fill means that places not written to hold neither a mark nor a usable length. A mark
  // at 100 takes bytes 100 to 103, the last four of the buffer. The length is copied in this
  // host's order, so a case for a swapped layout must pass the value already swapped.
  std::string b(PROBE_BYTES, '\0');
  std::memcpy(b.data() + mark_at, mark, 4);
  std::memcpy(b.data() + length_at, &length, 4);
  return b;
}

class ProbeTest : public DrawingFileTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeTest, TellsTheLayout) {
  const ProbeCase& c = GetParam();
  EXPECT_EQ(probe(file("p.dwg", c.bytes)), c.kind);
}

// A mark counts at 72 or 100 only with a fitting length word just before it: 60 before 72 and 64
// before 100 are both refused. In ReversedMarkAt72 the length 131072 is 0x00020000, which is 512
// with its bytes swapped. A file of 103 bytes is one short of a probe and passes as plain, while
// 200 bytes without a mark are no drawing. The bytes are built when the tests are registered,
// before any SetUp has run, so they must not depend on what SetUp sets.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ProbeTest,
    ::testing::Values(ProbeCase{"Plain_BigEndianHostTexts", drawing_bytes(0, true), LAYOUT_PLAIN},
                      ProbeCase{"Plain_LittleEndianHostTexts", drawing_bytes(0, false), LAYOUT_PLAIN},
                      ProbeCase{"Framed_LittleEndian", drawing_bytes(1, false), LAYOUT_FRAMED},
                      ProbeCase{"Framed_BigEndian", drawing_bytes(2, true), LAYOUT_FRAMED_SWAPPED},
                      ProbeCase{"Prefixed_LittleEndian", drawing_bytes(3, false), LAYOUT_PREFIXED},
                      ProbeCase{"Prefixed_BigEndian", drawing_bytes(4, true), LAYOUT_PREFIXED_SWAPPED},
                      ProbeCase{"MarkReadingOrderAt60", marked(60, "PHD:", 0, 0), LAYOUT_PLAIN},
                      ProbeCase{"MarkReversedAt60", marked(60, ":DHP", 0, 0), LAYOUT_PLAIN},
                      ProbeCase{"ReversedMarkAt72", marked(72, ":DHP", 68, 131072), LAYOUT_FRAMED_SWAPPED},
                      ProbeCase{"TooShortForAProbe", std::string(103, 'x'), LAYOUT_PLAIN},
                      ProbeCase{"EmptyFile", std::string(), LAYOUT_PLAIN},
                      ProbeCase{"NoMarkAnywhere", std::string(200, 'x'), LAYOUT_NOT_A_DRAWING},
                      ProbeCase{"MarkAt72WithAnOddLengthAndNoneAt100", marked(72, "PHD:", 68, 60),
                                LAYOUT_NOT_A_DRAWING},
                      ProbeCase{"MarkAt100WithAnOddLength", marked(100, "PHD:", 96, 64), LAYOUT_NOT_A_DRAWING}),
    [](const auto& info) { return std::string(info.param.name); });

// Both places carry a mark here. The 77 at 68 rules out the framed layouts, and the probe must
// then go on to the mark at 100 with its 512 instead of giving up. The later copies touch bytes 68
// to 75 only and leave that second pair intact.
TEST_F(DrawingFileTest, AnOddLengthAt68FallsThroughToThePrefixedLayouts) {
  std::string b = marked(100, "PHD:", 96, 512);
  std::memcpy(b.data() + 72, "PHD:", 4);
  const std::uint32_t odd = 77;
  std::memcpy(b.data() + 68, &odd, 4);
  EXPECT_EQ(probe(file("p.dwg", b)), LAYOUT_PREFIXED);
}

// ---- Reading records ----------------------------------------------------------------

struct LayoutCase {
  std::int32_t layout;
  bool big_endian_writer;
};

class ReadLayoutTest : public DrawingFileTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ReadLayoutTest, ReadsEveryRecordInHostOrder) {
  const LayoutCase& c = GetParam();
  DrawingImage d = DrawingImage::make("PLAN", 7, c.big_endian_writer);
  // A negative value with four different bytes, 0xFFFE1DC0, reads as 0xC01DFEFF if a swap is
  // missed or done twice, so the comparison below catches it.
  d.header_at(600) = -123456;
  d.set_overflow(130);
  d.set_data_blocks(2);
  const std::string path = file("r.dwg", d.bytes(c.layout));
  std::int32_t status = 1;
  open_second_drawing_file(path, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(second_drawing_stream().kind, c.layout);
  for (const Record& expected : d.records()) {
    // Each read asks for exactly the size of the expected record. The checks in this loop are
    // ASSERTs because one wrong step would shift each later read and bury the first error.
    Record got(expected.size(), 0);
    read_second_drawing_record(got, static_cast<std::int32_t>(got.size()), status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(got, expected);
  }
  std::array<std::int32_t, 1> extra{};
  read_second_drawing_record(extra, 1, status);
  EXPECT_EQ(status, 1);  // the end of the file

  // The rewind follows a failed read on purpose: reaching the end must leave the stream usable.
  rewind_second_drawing_file();
  Record entry(DIRECTORY_ENTRY_WORDS);
  read_second_drawing_record(entry, DIRECTORY_ENTRY_WORDS, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(entry[entry_word::sheet - 1], 7);
  // Character words come as the writing host held them.
  EXPECT_EQ(entry[0], text_word("PLAN", c.big_endian_writer));
}

// Layouts 1 and 3 have little-endian length words and 2 and 4 big-endian ones, so each goes with
// one writer. Layout 0 has no length words and is tried with both, which differ in how character
// words are held.
INSTANTIATE_TEST_SUITE_P(Layouts, ReadLayoutTest,
                         ::testing::Values(LayoutCase{0, true}, LayoutCase{0, false}, LayoutCase{1, false},
                                           LayoutCase{2, true}, LayoutCase{3, false}, LayoutCase{4, true}),
                         [](const auto& info) {
                           return "Layout" + std::to_string(info.param.layout) +
                                  (info.param.big_endian_writer ? "_BigEndianWriter" : "_LittleEndianWriter");
                         });

struct BadRecordCase {
  const char* name;
  std::int32_t layout;
  // A function, so the bytes are made inside the test body and not at registration.
  std::function<std::string()> bytes;
  std::int32_t n;
};

class BadRecordTest : public DrawingFileTest, public ::testing::WithParamInterface<BadRecordCase> {};

// Every failed read reports status 1 and writes nothing past the words asked.
TEST_P(BadRecordTest, FailsCleanly) {
  const BadRecordCase& c = GetParam();
  std::string bytes = c.bytes();
  const std::string path = file("b.dwg", bytes);
  // The stream is filled in by hand because the open functions probe the file. This way a kind
  // that does not suit the bytes, or the unknown kind 9, reaches the read itself.
  DrawingStream s;
  s.fd = ::open(path.c_str(), O_RDONLY);
  s.kind = c.layout;
  // Four words beyond the requested count hold a pattern that has to survive. With a count of 0
  // the span is empty and the whole vector is guard.
  std::vector<std::int32_t> guard(static_cast<std::size_t>(c.n) + 4, 0x5A5A5A5A);
  std::int32_t status = 0;
  read_stream_record(s, std::span<std::int32_t>(guard.data(), static_cast<std::size_t>(c.n)), c.n + 0, status);
  EXPECT_EQ(status, 1);
  for (std::size_t i = static_cast<std::size_t>(c.n); i < guard.size(); ++i) EXPECT_EQ(guard[i], 0x5A5A5A5A);
  close_stream(s, status);
}

// Builds a 68-byte record: a 4-byte length, 60 data bytes (15 words) and a closing length, both
// lengths in host order.
std::string framed_entry(std::uint32_t leading, std::uint32_t trailing) {
  std::string b;
  b.append(reinterpret_cast<const char*>(&leading), 4);
  b.append(60, 'e');
  b.append(reinterpret_cast<const char*>(&trailing), 4);
  return b;
}

// Asking for 15 words needs 60 bytes, so 59 is one short. The cut at 30 leaves the length and 26
// data bytes. An unswapped 60 read as a swapped length becomes 0x3C000000, or 1006632960. The last
// two cases have 200 bytes at hand, so their failure comes from the kind or the count and not from
// the end of the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecordTest,
    ::testing::Values(BadRecordCase{"PlainShortRecord", 0, [] { return std::string(59, 'x'); }, 15},
                      BadRecordCase{"FramedLengthOfAnotherRecord", 1, [] { return framed_entry(64, 64); }, 15},
                      BadRecordCase{"FramedTrailingLengthDisagrees", 1, [] { return framed_entry(60, 61); }, 15},
                      BadRecordCase{"FramedCutInTheData", 1, [] { return framed_entry(60, 60).substr(0, 30); }, 15},
                      BadRecordCase{"SwappedFramingLengthNotSwapped", 2, [] { return framed_entry(60, 60); }, 15},
                      BadRecordCase{"PrefixedLengthOfAnotherRecord", 3, [] { return framed_entry(512, 0); }, 15},
                      BadRecordCase{"UnknownKind", 9, [] { return std::string(200, 'x'); }, 15},
                      BadRecordCase{"NoWords", 0, [] { return std::string(200, 'x'); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingFileTest, AskingMoreWordsThanTheBufferHoldsReadsNothing) {
  // 128 words are 512 bytes, which the 600-byte file could supply. Only the four-word buffer
  // stands in the way, and the unmoved file position shows that the size is checked before
  // anything is read.
  const std::string path = file("b.dwg", std::string(600, 'x'));
  DrawingStream s{::open(path.c_str(), O_RDONLY), LAYOUT_PLAIN};
  std::array<std::int32_t, 4> small{};
  std::int32_t status = 0;
  read_stream_record(s, small, 128, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(::lseek(s.fd, 0, SEEK_CUR), 0);
  close_stream(s, status);
}

TEST_F(DrawingFileTest, AfterARewindAPrefixedFileReadsRecordOneNotThePrefix) {
  DrawingImage d = DrawingImage::make("PLAN", 3, false);
  const std::string path = file("p.dwg", d.bytes(LAYOUT_PREFIXED));
  std::int32_t status = 1;
  open_drawing_file_read(path, status);
  ASSERT_EQ(status, 0);
  // Sized for the larger record and used for both. The second read overwrites the entry, so the
  // sheet checked at the end has to come from the read after the rewind.
  Record r(RECORD_WORDS);
  read_drawing_record(r, DIRECTORY_ENTRY_WORDS, status);
  read_drawing_record(r, RECORD_WORDS, status);
  ASSERT_EQ(status, 0);
  rewind_drawing_file();
  read_drawing_record(r, DIRECTORY_ENTRY_WORDS, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(r[entry_word::sheet - 1], 3);
}

// ---- Writing and opening ---------------------------------------------------------------

TEST_F(DrawingFileTest, WritesLayoutZeroRecordsAndLeavesTheBufferAsItWas) {
  const std::string path = (dir_.path() / "w.dwg").string();
  std::int32_t status = 1;
  open_drawing_file_update(path, status);  // a new file
  ASSERT_EQ(status, 0);
  EXPECT_EQ(drawing_stream().kind, LAYOUT_PLAIN);
  EXPECT_EQ(STRIDS.drawing_stream, drawing_stream().fd);

  // The first two words are stored high byte first, as 00 00 00 01 and 01 02 03 04, while the mark
  // keeps its bytes in host order. A writer that swapped the caller's buffer in place would change
  // words[1], hence the checks after the write.
  const std::array<std::int32_t, 3> words{1, 0x01020304, HEADER_MARK};
  write_drawing_record(words, 3, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(words[1], 0x01020304);
  EXPECT_EQ(words[2], HEADER_MARK);
  // The refused write must add nothing: the file read back at the end is exactly the 12 bytes of
  // the first three words.
  write_drawing_record(words, 4, status);  // more than the buffer holds
  EXPECT_EQ(status, 1);
  close_drawing_file(status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(STRIDS.drawing_stream, -1);
  // Big-endian words; the mark as this little-endian host holds it.
  EXPECT_EQ(read_file(path), std::string("\0\0\0\1\1\2\3\4:DHP", 12));
}

TEST_F(DrawingFileTest, AnUpdateOpenKeepsOtherWritersOutButNotReaders) {
  const std::string path = file("l.dwg", drawing_bytes(0, false));
  std::int32_t status = 1;
  open_drawing_file_update(path, status);
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(drawing_file_open_here(path));

  std::int32_t state = 0;
  check_file_access_state(path, state);
  EXPECT_EQ(state, FILE_STATE_READ_ONLY);
  // Both update opens come from this one process, so the refusal has to work between two streams
  // of the same program and not just between two programs.
  DrawingStream other = open_drawing_stream(path, DrawingOpen::update, status);
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(other.is_open());
  open_second_drawing_file(path, status);
  EXPECT_EQ(status, 0);

  // The second stream is still open for reading here, and the file must nevertheless count as free
  // once the updating stream is closed.
  close_drawing_file(status);
  check_file_access_state(path, state);
  EXPECT_EQ(state, FILE_STATE_OPEN);
}

TEST_F(DrawingFileTest, OpenFailuresLeaveTheStreamsClosed) {
  std::int32_t status = 0;
  open_drawing_file_read((dir_.path() / "none.dwg").string(), status);
  EXPECT_EQ(status, 1);
  const std::string not_drawing = file("n.dwg", std::string(300, 'z'));
  open_second_drawing_file(not_drawing, status);
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(second_drawing_stream().is_open());
  // An update open creates a file that does not exist, but one that exists and is no drawing must
  // be refused before anything is written to it.
  open_drawing_file_update(not_drawing, status);
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(drawing_stream().is_open());
  EXPECT_FALSE(drawing_file_open_here(not_drawing));
  // Not a drawing: the file is left as it was.
  EXPECT_EQ(read_file(not_drawing), std::string(300, 'z'));
  // Closing with no stream open reports 0, so cleanup code can call it unconditionally.
  close_drawing_file(status);
  EXPECT_EQ(status, 0);
}

// 50 bytes are too few to probe, so the open succeeds as plain, and the error appears only when
// the 60-byte directory entry is read. A successful open therefore does not prove that the file is
// a drawing; callers must check the status of the first read too.
TEST_F(DrawingFileTest, AShortFileProbesPlainAndItsFirstRecordFails) {
  const std::string path = file("s.dwg", std::string(50, 's'));
  std::int32_t status = 1;
  open_drawing_file_read(path, status);
  ASSERT_EQ(status, 0);
  Record r(DIRECTORY_ENTRY_WORDS);
  read_drawing_record(r, DIRECTORY_ENTRY_WORDS, status);
  EXPECT_EQ(status, 1);
}

}  // namespace
