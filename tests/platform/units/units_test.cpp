// Numbered units: formatted, unformatted and direct records, open and close, inquiry.
//
// Sections: the fixture; formatted sequential; unformatted sequential; direct
// access; open and close; wrong calls; inquiry and visibility.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/units/units.h"
#include "tests/support/run_program.h"

namespace {

// ---- The fixture ----------------------------------------------------------

namespace fs = std::filesystem;
using testsupport::read_file;
using testsupport::write_file;

// The units live in tables shared by the whole process, so a unit left open by one test would
// still be open in the next. The fixture gives a test its own temporary folder and closes the
// units afterwards.
class UnitsTest : public ::testing::Test {
 protected:
  // Runs before dir_ is destroyed, so the units have let go of their files by the time the folder
  // goes away.
  void TearDown() override { units::close_all_units(); }

  std::string file(const std::string& name) const { return (dir_.path() / name).string(); }

  // Returns the status of open_unit unchecked, so that a test can expect an error as well as 0.
  // The fields exclusive and read_only keep their defaults here; tests that need them fill an
  // OpenSpec themselves.
  int open(int unit, const std::string& name, units::Status status = units::Status::Unknown,
           units::Form form = units::Form::Formatted, units::Access access = units::Access::Sequential,
           int record_length = 0) {
    units::OpenSpec spec;
    spec.file = file(name);
    spec.status = status;
    spec.form = form;
    spec.access = access;
    spec.record_length = record_length;
    return units::open_unit(unit, spec);
  }
  int open_unformatted(int unit, const std::string& name, units::Status status = units::Status::Unknown) {
    return open(unit, name, status, units::Form::Unformatted);
  }

  testsupport::TempDir dir_;
};

int write_int(int unit, std::int32_t v) { return units::write_record(unit, &v, sizeof v); }

// The value is overwritten before the read, so a read that delivers nothing cannot pass because v
// still holds the number of an earlier one.
int read_int(int unit, std::int32_t& v) {
  v = -999;
  return units::read_record(unit, &v, sizeof v);
}

// Stops at the first status other than 0, whatever it is, so callers compare the lines to know
// that the file was read to its end. The read that failed leaves the unit past the end of the
// file, and a later backspace has to undo that first.
std::vector<std::string> read_all_text(int unit) {
  std::vector<std::string> lines;
  std::string line;
  while (units::read_text(unit, line) == 0) lines.push_back(line);
  return lines;
}

// Takes at most the first four bytes of a record, so a longer record adds just its first number.
// As with read_all_text, the unit is left past the end of the file.
std::vector<std::int32_t> read_all_ints(int unit) {
  std::vector<std::int32_t> out;
  std::int32_t v = 0;
  while (read_int(unit, v) == 0) out.push_back(v);
  return out;
}

// Runs f in a child process; its exit code.
template <class F>
int in_child(F f) {
  // Pending stdio output would be copied into the child by fork and could come out twice, once
  // from each process.
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(f());  // no exit handlers: the parent's units stay the parent's
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal gives 200, a value that none of the functions below returns as a
  // step number. An exit code keeps only the low eight bits of what f returns, so steps are
  // numbered with small positive values.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// ---- Formatted sequential ---------------------------------------------------

TEST_F(UnitsTest, TextRecordsRoundTripAsLines) {
  ASSERT_EQ(open(1, "t.txt", units::Status::New), 0);
  for (const char* line : {"first", "", "trailing blanks  ", "last"}) ASSERT_EQ(units::write_text(1, line), 0);
  ASSERT_EQ(units::close_unit(1), 0);
  // One newline ends a record and nothing else is added or trimmed: the empty record becomes a
  // bare newline and the two blanks after "trailing blanks" stay.
  EXPECT_EQ(read_file(file("t.txt")), "first\n\ntrailing blanks  \nlast\n");

  ASSERT_EQ(open(1, "t.txt", units::Status::Old), 0);
  EXPECT_EQ(read_all_text(1), (std::vector<std::string>{"first", "", "trailing blanks  ", "last"}));
  // Starts non-empty so that the last check shows the failed read clearing it. The read is made
  // twice because the end of the file must be reported again, not just once.
  std::string line = "x";
  EXPECT_EQ(units::read_text(1, line), units::END_OF_FILE);
  EXPECT_EQ(units::read_text(1, line), units::END_OF_FILE);
  EXPECT_EQ(line, "");
}

TEST_F(UnitsTest, ReadingStripsCarriageReturnAndTakesAnUnendedLastLine) {
  // Two line ends carry a carriage return and the last line has no line end at all, yet it counts
  // as a full record and comes before the end of the file is reported.
  write_file(file("crlf.txt"), "one\r\ntwo\r\nthree");
  ASSERT_EQ(open(1, "crlf.txt", units::Status::Old), 0);
  EXPECT_EQ(read_all_text(1), (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(UnitsTest, AWriteCutsOffWhatFollowsTheRecord) {
  // A journal name taken again with status unknown starts afresh.
  write_file(file("keys1"), "old 1\nold 2\nold 3\n");
  ASSERT_EQ(open(16, "keys1"), 0);
  EXPECT_EQ(read_file(file("keys1")), "old 1\nold 2\nold 3\n");  // opening changes nothing
  // The unit stands at the start after opening, so the four bytes of "new" and its newline replace
  // all 18 old bytes. Without the cut, the tail of the old lines would follow the new record.
  ASSERT_EQ(units::write_text(16, "new"), 0);
  ASSERT_EQ(units::close_unit(16), 0);
  EXPECT_EQ(read_file(file("keys1")), "new\n");
}

TEST_F(UnitsTest, RewindThenWriteReplacesTheContent) {
  ASSERT_EQ(open(2, "r.txt"), 0);
  for (const char* line : {"a", "b", "c"}) ASSERT_EQ(units::write_text(2, line), 0);
  ASSERT_EQ(units::rewind_unit(2), 0);
  std::string line;
  ASSERT_EQ(units::read_text(2, line), 0);
  EXPECT_EQ(line, "a");
  // Reading "a" has moved the unit behind the first record. Going back to the start makes the
  // write replace "a" and cut off "b" and "c" too; without this rewind "a" would survive.
  ASSERT_EQ(units::rewind_unit(2), 0);
  ASSERT_EQ(units::write_text(2, "z"), 0);
  ASSERT_EQ(units::rewind_unit(2), 0);
  EXPECT_EQ(read_all_text(2), std::vector<std::string>{"z"});
}

TEST_F(UnitsTest, AppendWritesAfterTheLastRecord) {
  write_file(file("log.txt"), "one\n");
  // Append access puts the unit behind "one" at opening. With sequential access the same write
  // would land at the start and cut "one" off.
  ASSERT_EQ(open(3, "log.txt", units::Status::Old, units::Form::Formatted, units::Access::Append), 0);
  ASSERT_EQ(units::write_text(3, "two"), 0);
  ASSERT_EQ(units::close_unit(3), 0);
  EXPECT_EQ(read_file(file("log.txt")), "one\ntwo\n");
}

TEST_F(UnitsTest, BackspaceOverTextLines) {
  write_file(file("b.txt"), "l1\nl2\nl3");
  ASSERT_EQ(open(4, "b.txt", units::Status::Old), 0);
  // At the start nothing moves, and the caller is told so.
  EXPECT_EQ(units::backspace_unit(4), units::ERR_AT_START);
  std::string line;
  ASSERT_EQ(units::read_text(4, line), 0);
  EXPECT_EQ(line, "l1");
  ASSERT_EQ(units::rewind_unit(4), 0);
  ASSERT_EQ(units::read_text(4, line), 0);
  ASSERT_EQ(units::read_text(4, line), 0);
  ASSERT_EQ(units::backspace_unit(4), 0);
  ASSERT_EQ(units::read_text(4, line), 0);
  EXPECT_EQ(line, "l2");
  ASSERT_EQ(units::read_text(4, line), 0);  // the last line has no line end
  // Only the line itself has been read, not the end of the file, so one backspace is enough to
  // reach the start of "l3", at byte 6 of the 8. The missing line end must not make it stop at
  // "l2" instead.
  ASSERT_EQ(units::backspace_unit(4), 0);
  ASSERT_EQ(units::read_text(4, line), 0);
  EXPECT_EQ(line, "l3");
}

TEST_F(UnitsTest, BackspaceOverLinesLongerThanTheBuffers) {
  // Finding the start of the first line means going back over 70,000 letters with no newline among
  // them. The three lengths differ so that a wrong stop shows up in the size of the line.
  const std::string a(70000, 'a'), b(9000, 'b'), c(5, 'c');
  write_file(file("long.txt"), a + "\n" + b + "\n" + c + "\n");
  ASSERT_EQ(open(4, "long.txt", units::Status::Old), 0);
  EXPECT_EQ(read_all_text(4), (std::vector<std::string>{a, b, c}));
  std::string line;
  // Two back and one read step back one line (the first backspace at c
  // steps back before the end of the file).
  for (const std::string* expected : {&c, &b, &a}) {
    // In the second round the unit stands behind c: one step reaches the start of c, the next the
    // start of b, and the read returns b and leaves the unit behind it, ready for the round that
    // finds a.
    ASSERT_EQ(units::backspace_unit(4), 0);
    ASSERT_EQ(units::backspace_unit(4), 0);
    ASSERT_EQ(units::read_text(4, line), 0);
    // Compared as a plain truth value, with the size and first letter as the message, so a failure
    // does not print 70,000 letters.
    EXPECT_TRUE(line == *expected) << line.size() << " " << line.substr(0, 1);
  }
}

TEST_F(UnitsTest, ReadToTheEndBackspaceAndWriteAddsARecord) {
  // The classic way of adding to a sequential file.
  write_file(file("add.txt"), "a\nb\n");
  ASSERT_EQ(open(4, "add.txt", units::Status::Old), 0);
  EXPECT_EQ(read_all_text(4).size(), 2u);
  // Undoes only the end-of-file condition that read_all_text ran into, and does not step over "b".
  // If it did, the write would cut "b" off and the file would hold "a" and "c".
  ASSERT_EQ(units::backspace_unit(4), 0);
  ASSERT_EQ(units::write_text(4, "c"), 0);
  ASSERT_EQ(units::close_unit(4), 0);
  EXPECT_EQ(read_file(file("add.txt")), "a\nb\nc\n");
}

TEST_F(UnitsTest, EndfileCutsTheFileAtThePosition) {
  ASSERT_EQ(open_unformatted(8, "e.bin"), 0);
  for (int v : {1, 2, 3}) ASSERT_EQ(write_int(8, v), 0);
  ASSERT_EQ(units::rewind_unit(8), 0);
  std::int32_t v = 0;
  ASSERT_EQ(read_int(8, v), 0);
  // The unit stands behind record 1, so records 2 and 3 are removed, and the next read finds the
  // end of the file where 2 used to be.
  ASSERT_EQ(units::endfile_unit(8), 0);
  EXPECT_EQ(read_int(8, v), units::END_OF_FILE);
  // As after reading to the end, one backspace returns from the end-of-file state to the place
  // just behind record 1. The 4 is therefore added after the 1 and does not replace it.
  ASSERT_EQ(units::backspace_unit(8), 0);
  ASSERT_EQ(write_int(8, 4), 0);
  ASSERT_EQ(units::rewind_unit(8), 0);
  EXPECT_EQ(read_all_ints(8), (std::vector<std::int32_t>{1, 4}));
}

// ---- Unformatted sequential ----------------------------------------------

TEST_F(UnitsTest, UnformattedRecordsAreFramedByTheirLength) {
  ASSERT_EQ(open_unformatted(60, "u.bin", units::Status::New), 0);
  ASSERT_EQ(units::write_record(60, "abc", 3), 0);
  // A null pointer is accepted when the length is 0; the record still exists in the file and takes
  // up its two length words.
  ASSERT_EQ(units::write_record(60, nullptr, 0), 0);
  ASSERT_EQ(units::close_unit(60), 0);
  // The length stands before and after the data as four bytes, lowest byte first. The first record
  // takes 4 + 3 + 4 = 11 bytes and the empty one 4 + 0 + 4 = 8, together 19. The count is passed
  // to the string because the text would otherwise end at its first zero byte.
  EXPECT_EQ(read_file(file("u.bin")), std::string("\3\0\0\0abc\3\0\0\0\0\0\0\0\0\0\0\0", 19));
}

TEST_F(UnitsTest, UnformattedRecordsRoundTrip) {
  // Lengths around and above the run time's buffer size.
  const std::vector<std::size_t> sizes{0, 1, 7, 65535, 65536, 200000, 3};
  ASSERT_EQ(open_unformatted(61, "big.bin"), 0);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    std::vector<std::uint8_t> rec(sizes[i]);
    // The bytes depend on both the place and the record number, so swapped records or shifted data
    // are noticed. Byte 100 of record 5, for example, is 100 * 7 + 5 = 705, which keeps 193 in
    // eight bits.
    for (std::size_t k = 0; k < rec.size(); ++k) rec[k] = static_cast<std::uint8_t>(k * 7 + i);
    ASSERT_EQ(units::write_record(61, rec.data(), rec.size()), 0);
  }
  ASSERT_EQ(units::close_unit(61), 0);
  ASSERT_EQ(open_unformatted(61, "big.bin", units::Status::Old), 0);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    std::vector<std::uint8_t> rec;
    // This form of read_record sizes the vector to the record, so a fresh empty vector takes 0
    // bytes as well as 200,000.
    ASSERT_EQ(units::read_record(61, rec), 0) << i;
    ASSERT_EQ(rec.size(), sizes[i]);
    for (std::size_t k = 0; k < rec.size(); ++k) ASSERT_EQ(rec[k], static_cast<std::uint8_t>(k * 7 + i)) << i;
  }
  std::vector<std::uint8_t> rec;
  EXPECT_EQ(units::read_record(61, rec), units::END_OF_FILE);
}

TEST_F(UnitsTest, AShortReadTakesThePartThatFitsAndSkipsTheRest) {
  ASSERT_EQ(open_unformatted(61, "s.bin"), 0);
  const std::int32_t words[3] = {10, 20, 30};
  ASSERT_EQ(units::write_record(61, words, sizeof words), 0);
  ASSERT_EQ(write_int(61, 40), 0);
  ASSERT_EQ(units::rewind_unit(61), 0);
  std::int32_t first[2] = {0, -1};
  std::size_t length = 0;
  // The capacity is 4 bytes and the record has 12. The call succeeds, delivers the 10, reports the
  // full 12 in length and skips the other 8 bytes, so the next read starts at the record holding
  // 40.
  ASSERT_EQ(units::read_record(61, first, sizeof(std::int32_t), &length), 0);
  EXPECT_EQ(first[0], 10);
  EXPECT_EQ(first[1], -1);  // nothing past the capacity
  EXPECT_EQ(length, sizeof words);
  std::int32_t v = 0;
  ASSERT_EQ(read_int(61, v), 0);
  EXPECT_EQ(v, 40);
}

// The undo journal's step mark: append 0 unless the stream already ends with 0.
void append_step_mark(int unit) {
  // Needs at least one record before the position, since at the start backspace gives an error. An
  // ASSERT that fails in here ends only this helper; the calling test goes on.
  ASSERT_EQ(units::backspace_unit(unit), 0);
  std::int32_t last = -1;
  const int st = read_int(unit, last);
  // Reading the last record has brought the unit back to the end of the stream, so the write adds
  // a mark and cuts nothing off. If the last record was 0 the unit already stands where the next
  // record belongs.
  if (st != 0 || last != 0) {
    ASSERT_EQ(write_int(unit, 0), 0);
  }
}

TEST_F(UnitsTest, UndoJournalStepsBackReadsAndWritesAfter) {
  ASSERT_EQ(open_unformatted(60, "undo"), 0);
  // With the marks, the stream grows to 9, 0, 1, 0, 2, 0. The 9 occurs once, at the very front,
  // and serves below as the sign to stop reading backwards.
  ASSERT_EQ(write_int(60, 9), 0);  // start mark
  append_step_mark(60);
  append_step_mark(60);  // already ends with 0: nothing added
  ASSERT_EQ(write_int(60, 1), 0);
  append_step_mark(60);
  ASSERT_EQ(write_int(60, 2), 0);
  append_step_mark(60);
  // Read backwards: one back and read, then repeatedly two back and read.
  std::vector<std::int32_t> backwards;
  std::int32_t v = -1;
  ASSERT_EQ(units::backspace_unit(60), 0);
  ASSERT_EQ(read_int(60, v), 0);
  backwards.push_back(v);
  while (v != 9) {
    // A read leaves the unit behind the record just read, so the first step returns to its start
    // and the second to the start of the one before it. With a single step the same record would
    // be read again and again.
    ASSERT_EQ(units::backspace_unit(60), 0);
    ASSERT_EQ(units::backspace_unit(60), 0);
    ASSERT_EQ(read_int(60, v), 0);
    backwards.push_back(v);
  }
  EXPECT_EQ(backwards, (std::vector<std::int32_t>{0, 2, 0, 1, 0, 9}));
  // Step forward to just after record 1 and write there: the rest is cut off.
  ASSERT_EQ(read_int(60, v), 0);
  // The backward loop ended with reading the 9, so the unit stands behind the first record. The
  // two reads pass the mark 0 and then the 1.
  ASSERT_EQ(read_int(60, v), 0);
  ASSERT_EQ(v, 1);
  // Of 9, 0, 1, 0, 2, 0 the last three are dropped here and the 7 takes their place, which leaves
  // 9, 0, 1, 7.
  ASSERT_EQ(write_int(60, 7), 0);
  ASSERT_EQ(units::rewind_unit(60), 0);
  EXPECT_EQ(read_all_ints(60), (std::vector<std::int32_t>{9, 0, 1, 7}));
}

TEST_F(UnitsTest, BackspaceThroughManyRecordsAcrossBuffers) {
  ASSERT_EQ(open_unformatted(62, "many"), 0);
  const int n = 5000;
  for (int i = 0; i < n; ++i) {
    // Record i holds i % 37 + 1 copies of i, so the lengths run from 4 to 148 bytes and a step
    // that lands on a wrong record shows in both size and value. With their length words the 5,000
    // records come to about 420,000 bytes.
    std::vector<std::int32_t> rec(static_cast<std::size_t>(i % 37 + 1), i);
    ASSERT_EQ(units::write_record(62, rec.data(), rec.size() * sizeof(std::int32_t)), 0);
  }
  for (int i = n - 1; i >= 0; --i) {
    ASSERT_EQ(units::backspace_unit(62), 0);
    std::vector<std::uint8_t> rec;
    ASSERT_EQ(units::read_record(62, rec), 0);
    ASSERT_EQ(rec.size(), static_cast<std::size_t>(i % 37 + 1) * 4) << i;
    std::int32_t first = 0;
    std::memcpy(&first, rec.data(), sizeof first);
    ASSERT_EQ(first, i);
    // Goes back over the record just read, so one round moves the unit back by exactly one record.
    // After the round for record 0 the unit is at the start, which the next check relies on.
    ASSERT_EQ(units::backspace_unit(62), 0);
  }
  EXPECT_EQ(units::backspace_unit(62), units::ERR_AT_START);
  // The refused backspace has not moved the unit, so reading from here begins with record 0, whose
  // only number is 0.
  EXPECT_EQ(read_all_ints(62).front(), 0);
}

TEST_F(UnitsTest, APositionTakenIsComeBackTo) {
  ASSERT_EQ(open_unformatted(61, "pos"), 0);
  for (std::int32_t v : {10, 20, 30}) ASSERT_EQ(units::write_record(61, &v, sizeof v), 0);
  // Taken behind the third record and used again after the unit has moved back and read 20.
  units::UnitPosition end;
  ASSERT_EQ(units::get_unit_position(61, end), 0);
  ASSERT_EQ(units::backspace_unit(61), 0);
  ASSERT_EQ(units::backspace_unit(61), 0);
  std::int32_t v = 0;
  ASSERT_EQ(read_int(61, v), 0);
  EXPECT_EQ(v, 20);
  // A position is a place between records, here the one behind 30, so a backspace is needed before
  // 30 can be read.
  ASSERT_EQ(units::set_unit_position(61, end), 0);
  ASSERT_EQ(units::backspace_unit(61), 0);
  ASSERT_EQ(read_int(61, v), 0);
  EXPECT_EQ(v, 30);
  // A negative place is refused as an argument, while asking for the position of a unit that is
  // not open gives its own error.
  EXPECT_EQ(units::set_unit_position(61, units::UnitPosition{-1, false}), units::ERR_BAD_ARGUMENT);
  EXPECT_EQ(units::get_unit_position(7, end), units::ERR_NOT_OPEN);
}

// The bytes are a std::string and not a character pointer because they contain zeros; the length
// has to travel with them. The name becomes part of the test's name, so it may hold only letters
// and digits.
struct DamagedCase {
  const char* name;
  std::string bytes;  // the file after one good record [5]
};

// A well-formed record of 12 bytes: length 4, the number 5, length 4 again.
std::string good_record() { return std::string("\4\0\0\0\5\0\0\0\4\0\0\0", 12); }

class DamagedFrameTest : public UnitsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFrameTest, GivesBadRecordAndNoOverrun) {
  write_file(file("damaged"), good_record() + GetParam().bytes);
  ASSERT_EQ(open_unformatted(60, "damaged", units::Status::Old), 0);
  std::int32_t v = 0;
  ASSERT_EQ(read_int(60, v), 0);
  EXPECT_EQ(v, 5);
  std::vector<std::uint8_t> rec;
  // The vector form takes its size from the record, so a false length has to end in an error and
  // not in a huge vector or a read past the end of the file.
  EXPECT_EQ(units::read_record(60, rec), units::ERR_BAD_RECORD);
  EXPECT_EQ(units::read_record(60, rec), units::ERR_BAD_RECORD);  // stays put
  std::int32_t small = 0;
  EXPECT_EQ(units::read_record(60, &small, sizeof small), units::ERR_BAD_RECORD);
  // Stepping back over the good record still works.
  ASSERT_EQ(units::backspace_unit(60), 0);
  ASSERT_EQ(read_int(60, v), 0);
  EXPECT_EQ(v, 5);
}

// The escapes are octal: \100 is a length of 64 with only 8 bytes behind it, \10 is 8 with 3 bytes
// of data, and four times \377 is the largest length word, 4294967295. The last case has 3 bytes,
// too few even for one length word. The byte counts are given because of the zeros inside.
INSTANTIATE_TEST_SUITE_P(
    Frames, DamagedFrameTest,
    ::testing::Values(DamagedCase{"LengthWordsDisagree", std::string("\4\0\0\0abcd\5\0\0\0", 12)},
                      DamagedCase{"LengthRunsPastTheEnd", std::string("\100\0\0\0abcd\100\0\0\0", 12)},
                      DamagedCase{"HugeLength", std::string("\377\377\377\377abcd", 8)},
                      DamagedCase{"TruncatedInTheData", std::string("\10\0\0\0abc", 7)},
                      DamagedCase{"TruncatedInTheTrailer", std::string("\4\0\0\0abcd\4\0", 10)},
                      DamagedCase{"StrayBytesAtTheEnd", std::string("\4\0\0", 3)}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(UnitsTest, BackspaceOverADamagedTrailerGivesBadRecord) {
  write_file(file("bad"), good_record() + std::string("\4\0\0\0abcd\3\0\0\0", 12));
  // Opened at the end: the trailer before it disagrees with its header.
  units::OpenSpec spec;
  spec.file = file("bad");
  spec.status = units::Status::Old;
  spec.form = units::Form::Unformatted;
  spec.access = units::Access::Append;
  ASSERT_EQ(units::open_unit(60, spec), 0);
  // Backspace can only start from the trailer. Its 3 would put the header at byte 24 - 4 - 3 - 4 =
  // 13, but the header is at 12 and says 4, so the record cannot be matched up and the step is
  // refused.
  EXPECT_EQ(units::backspace_unit(60), units::ERR_BAD_RECORD);
}

// ---- Direct access ------------------------------------------------------------

TEST_F(UnitsTest, DirectRecordsAreAddressedByNumber) {
  ASSERT_EQ(open(11, "map", units::Status::Scratch, units::Form::Unformatted, units::Access::Direct, 4), 0);
  const std::int32_t a = 111, b = 333;
  // Record 3 is written before 1, so the file reaches its full 12 bytes at once with a gap for the
  // first two records.
  ASSERT_EQ(units::write_direct(11, 3, &b, sizeof b), 0);
  ASSERT_EQ(units::write_direct(11, 1, &a, sizeof a), 0);
  // The next record is the one after the record last used, here 1 + 1, and not the one after the
  // highest record in the file.
  EXPECT_EQ(units::inquire_unit(11).next_record, 2);
  std::int32_t v = -1;
  ASSERT_EQ(units::read_direct(11, 3, &v, sizeof v), 0);
  EXPECT_EQ(v, 333);
  ASSERT_EQ(units::read_direct(11, 1, &v, sizeof v), 0);
  EXPECT_EQ(v, 111);
  ASSERT_EQ(units::read_direct(11, 2, &v, sizeof v), 0);
  // Record 2 lies inside the file because record 3 follows it, so reading it succeeds and gives
  // the zeros of the gap. Record 4 lies past the end and is an error, as are numbers below 1.
  EXPECT_EQ(v, 0);  // never written
  EXPECT_EQ(units::read_direct(11, 4, &v, sizeof v), units::ERR_BAD_RECORD);
  EXPECT_EQ(units::read_direct(11, 0, &v, sizeof v), units::ERR_BAD_RECORD);
  EXPECT_EQ(units::write_direct(11, -1, &v, sizeof v), units::ERR_BAD_RECORD);
  const std::int64_t wide = 1;
  EXPECT_EQ(units::write_direct(11, 1, &wide, sizeof wide), units::ERR_RECORD_TOO_LONG);
  // Asking for 5 bytes of a 4-byte record is refused outright, and must be, as v has room for only
  // 4. A sequential read differs: there the capacity may be larger than the record.
  EXPECT_EQ(units::read_direct(11, 1, &v, 5), units::ERR_RECORD_TOO_LONG);
}

TEST_F(UnitsTest, ShortDirectRecordsArePadded) {
  ASSERT_EQ(open(24, "bin", units::Status::New, units::Form::Unformatted, units::Access::Direct, 6), 0);
  ASSERT_EQ(open(66, "txt", units::Status::New, units::Form::Formatted, units::Access::Direct, 6), 0);
  ASSERT_EQ(units::write_direct(24, 1, "ab", 2), 0);
  // Writes record 2 and leaves record 1 out, so the check below skips the first 6 bytes and looks
  // only at the padding: blanks in a formatted file, zero bytes in an unformatted one.
  ASSERT_EQ(units::write_direct(66, 2, "ab", 2), 0);
  units::close_all_units();
  EXPECT_EQ(read_file(file("bin")), std::string("ab\0\0\0\0", 6));
  EXPECT_EQ(read_file(file("txt")).substr(6), "ab    ");
}

TEST_F(UnitsTest, RewritingADirectRecordWithLessDataClearsTheRest) {
  ASSERT_EQ(open(22, "edges", units::Status::New, units::Form::Unformatted, units::Access::Direct, 1300), 0);
  const std::string full(1300, 'x');
  ASSERT_EQ(units::write_direct(22, 1, full.data(), full.size()), 0);
  ASSERT_EQ(units::write_direct(22, 1, "yy", 2), 0);
  // Filled with a third character, so that neither the old x nor the expected zeros can be there
  // unless the read delivered them.
  std::string back(1300, '?');
  ASSERT_EQ(units::read_direct(22, 1, back.data(), back.size()), 0);
  EXPECT_EQ(back, "yy" + std::string(1298, '\0'));
}

TEST_F(UnitsTest, APartialLastDirectRecordIsPastTheEnd) {
  // With a record length of 4 the 11 bytes make two whole records. A third would need bytes 8 to
  // 11, of which the last is not there, so it counts as missing and is not returned in part.
  write_file(file("cut"), "12345678abc");
  ASSERT_EQ(open(25, "cut", units::Status::Old, units::Form::Unformatted, units::Access::Direct, 4), 0);
  char buf[4];
  EXPECT_EQ(units::read_direct(25, 2, buf, 4), 0);
  EXPECT_EQ(units::read_direct(25, 3, buf, 4), units::ERR_BAD_RECORD);
}

TEST_F(UnitsTest, DirectAccessNeedsARecordLength) {
  EXPECT_EQ(open(25, "x", units::Status::Unknown, units::Form::Unformatted, units::Access::Direct, 0),
            units::ERR_BAD_ARGUMENT);
  // Status unknown would create the file, so its absence shows that the record length is checked
  // before the file is touched.
  EXPECT_FALSE(fs::exists(file("x")));
}

// ---- Open and close -----------------------------------------------------------

struct StatusCase {
  const char* name;
  units::Status status;
  bool exists_before;
  int expected;
  // An empty text differs from nullptr: it means that the file exists with nothing in it.
  const char* content_after;  // nullptr: no file
};

class OpenStatusTest : public UnitsTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(OpenStatusTest, FollowsTheStatus) {
  const StatusCase& c = GetParam();
  if (c.exists_before) write_file(file("f"), "kept\n");
  EXPECT_EQ(open(19, "f", c.status), c.expected);
  // Closed before the folder is looked at, so the check sees the final state. For the cases where
  // the open was refused there is nothing to close.
  units::close_all_units();
  if (c.content_after)
    EXPECT_EQ(read_file(file("f")), c.content_after);
  else
    EXPECT_FALSE(fs::exists(file("f")));
}

// The rows pair a status with a file that is there or not. Unknown and replace both accept either
// state but differ in what they keep: unknown leaves "kept" in place, replace empties the file. A
// refused new leaves the existing file as it was.
INSTANTIATE_TEST_SUITE_P(
    Statuses, OpenStatusTest,
    ::testing::Values(StatusCase{"OldMissing", units::Status::Old, false, units::ERR_MISSING, nullptr},
                      StatusCase{"OldExisting", units::Status::Old, true, 0, "kept\n"},
                      StatusCase{"NewExisting", units::Status::New, true, units::ERR_EXISTS, "kept\n"},
                      StatusCase{"NewMissing", units::Status::New, false, 0, ""},
                      StatusCase{"UnknownMissing", units::Status::Unknown, false, 0, ""},
                      StatusCase{"UnknownExisting", units::Status::Unknown, true, 0, "kept\n"},
                      StatusCase{"ReplaceExisting", units::Status::Replace, true, 0, ""},
                      StatusCase{"ReplaceMissing", units::Status::Replace, false, 0, ""}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST_F(UnitsTest, CloseKeepsOrDeletesTheFile) {
  ASSERT_EQ(open(13, "keep"), 0);
  ASSERT_EQ(open(14, "gone"), 0);
  ASSERT_EQ(units::write_text(14, "x"), 0);
  EXPECT_EQ(units::close_unit(13), 0);
  EXPECT_EQ(units::close_unit(14, true), 0);
  EXPECT_TRUE(fs::exists(file("keep")));
  EXPECT_FALSE(fs::exists(file("gone")));
  EXPECT_FALSE(units::is_open(13));
  EXPECT_EQ(units::close_unit(13), 0);  // not open: not an error
}

TEST_F(UnitsTest, DeleteAfterAChangeOfFolderRemovesTheFileOpened) {
  // The current folder belongs to the whole process, so it is put back before the final checks.
  const fs::path here = fs::current_path();
  fs::current_path(dir_.path());
  units::OpenSpec spec;
  spec.file = "relative.tmp";
  ASSERT_EQ(units::open_unit(20, spec), 0);
  fs::create_directory(dir_.path() / "sub");
  fs::current_path(dir_.path() / "sub");
  // A second file of the same name, in the folder that is current at closing. Looking up
  // "relative.tmp" again at that moment would delete this one and leave the file that was opened.
  write_file(dir_.path() / "sub" / "relative.tmp", "other");
  EXPECT_EQ(units::close_unit(20, true), 0);
  fs::current_path(here);
  EXPECT_FALSE(fs::exists(file("relative.tmp")));
  EXPECT_TRUE(fs::exists(dir_.path() / "sub" / "relative.tmp"));
}

TEST_F(UnitsTest, ScratchFilesArePrivateTemporaryFilesRemovedAtClose) {
  const char* old = std::getenv("TMPDIR");
  // Copied into a string because setenv may make the pointer from getenv invalid.
  const std::string saved = old ? old : "";
  ::setenv("TMPDIR", dir_.str().c_str(), 1);
  units::OpenSpec spec;
  spec.status = units::Status::Scratch;
  spec.form = units::Form::Unformatted;
  // The status is only kept here and checked after TMPDIR is restored, as a failing ASSERT would
  // leave the test at once with the variable changed.
  const int st = units::open_unit(44, spec);
  if (old)
    ::setenv("TMPDIR", saved.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  ASSERT_EQ(st, 0);
  // Asked for while the unit is open, since the name was chosen by the open call and the file is
  // gone after the close.
  const std::string name = units::inquire_unit(44).name;
  EXPECT_EQ(fs::path(name).parent_path(), dir_.path());
  struct stat info {};
  ASSERT_EQ(::stat(name.c_str(), &info), 0);
  // The mask drops the file type bits. What remains must be read and write for the owner and
  // nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(write_int(44, 1), 0);
  ASSERT_EQ(units::close_unit(44), 0);  // no delete asked: removed all the same
  EXPECT_FALSE(fs::exists(name));
}

TEST_F(UnitsTest, FileNamesLoseTrailingBlanks) {
  units::OpenSpec spec;
  spec.file = file("padded") + "      ";
  ASSERT_EQ(units::open_unit(1, spec), 0);
  EXPECT_EQ(units::close_unit(1), 0);
  EXPECT_TRUE(fs::exists(file("padded")));
}

TEST_F(UnitsTest, OpeningAnOpenUnitClosesItFirst) {
  ASSERT_EQ(open(16, "keys1"), 0);
  ASSERT_EQ(units::write_text(16, "k"), 0);
  // No close in between: the "k" written to keys1 must reach its file before the unit goes over to
  // halt.txt.
  ASSERT_EQ(open(16, "halt.txt"), 0);
  ASSERT_EQ(units::write_text(16, "h"), 0);
  units::close_all_units();
  EXPECT_EQ(read_file(file("keys1")), "k\n");
  EXPECT_EQ(read_file(file("halt.txt")), "h\n");
}

TEST_F(UnitsTest, ExclusiveFileIsRefusedToAnotherProcess) {
  units::OpenSpec spec;
  spec.file = file("keys1");
  spec.exclusive = true;
  ASSERT_EQ(units::open_unit(16, spec), 0);
  ASSERT_EQ(units::write_text(16, "mine"), 0);
  // The child gets a copy of unit 16 with whatever is still buffered, and its open of 16 closes
  // that copy first. Flushing beforehand leaves nothing that the child could write to keys1 a
  // second time.
  units::flush_all_units();

  const std::string second = file("keys2");
  const int child = in_child([&] {
    units::OpenSpec s = spec;
    if (units::open_unit(16, s) != units::ERR_OPEN_FAILED) return 1;  // the first copy holds keys1
    s.file = second;
    if (units::open_unit(16, s) != 0) return 2;
    return 0;
  });
  EXPECT_EQ(child, 0);
  EXPECT_EQ(read_file(file("keys1")), "mine\n");  // the refused open left it alone

  // Closing gives up the hold on keys1, so the same exclusive open now succeeds in a new child,
  // whose exit code is the status of that open.
  ASSERT_EQ(units::close_unit(16), 0);
  EXPECT_EQ(in_child([&] { return units::open_unit(16, spec); }), 0);
}

TEST_F(UnitsTest, AFileThatMayOnlyBeReadIsOpenedForReading) {
  write_file(file("site"), "line\n");
  fs::permissions(file("site"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The child goes on as an ordinary user, who must still be able to enter the folder and reach
  // the file; write permission on the folder stays with the owner.
  fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
  const std::string site = file("site");
  const int child = in_child([&] {
    // Permissions do not bind the superuser: check as an ordinary user.
    if (!testsupport::bind_to_file_permissions()) return 10;
    units::OpenSpec spec;
    spec.file = site;
    spec.status = units::Status::Old;
    // The spec does not ask for read_only. Opening succeeds for reading anyway, and the refusal
    // comes only with the write that follows.
    if (units::open_unit(19, spec) != 0) return 11;
    std::string line;
    if (units::read_text(19, line) != 0 || line != "line") return 12;
    if (units::write_text(19, "x") != units::ERR_WRONG_ACCESS) return 13;
    spec.exclusive = true;  // a lock for writing needs a file open for writing
    if (units::open_unit(19, spec) != units::ERR_OPEN_FAILED) return 14;
    return 0;
  });
  EXPECT_EQ(child, 0);
  EXPECT_EQ(read_file(site), "line\n");
}

TEST_F(UnitsTest, ReadOnlyUnitsRefuseWrites) {
  write_file(file("ro"), "a\n");
  units::OpenSpec spec;
  spec.file = file("ro");
  spec.status = units::Status::Old;
  // Here the file itself could be written; the request alone makes the unit refuse. Endfile is
  // refused as well because it would cut the file.
  spec.read_only = true;
  ASSERT_EQ(units::open_unit(19, spec), 0);
  EXPECT_EQ(units::write_text(19, "x"), units::ERR_WRONG_ACCESS);
  EXPECT_EQ(units::endfile_unit(19), units::ERR_WRONG_ACCESS);
  EXPECT_EQ(units::close_unit(19), 0);
  EXPECT_EQ(read_file(file("ro")), "a\n");
}

TEST_F(UnitsTest, WriteFailuresAreReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  units::OpenSpec spec;
  spec.file = "/dev/full";
  spec.status = units::Status::Old;
  spec.form = units::Form::Unformatted;
  ASSERT_EQ(units::open_unit(30, spec), 0);
  // Writes to /dev/full fail as on a full disk. A record of 200,000 bytes is reported by the write
  // call itself, while the small one below is accepted into the buffer and fails only at the
  // close, so the status of close_unit matters too.
  std::vector<char> big(200000, 'x');
  EXPECT_EQ(units::write_record(30, big.data(), big.size()), units::ERR_IO);
  ASSERT_EQ(write_int(30, 1), 0);  // buffered
  EXPECT_EQ(units::close_unit(30), units::ERR_IO);
}

// ---- Wrong calls ------------------------------------------------------------

enum class Call { WriteText, ReadText, WriteRecord, ReadRecord, WriteDirect, ReadDirect, Rewind, Backspace, Endfile };

// Makes the call with small, valid arguments, so that a refusal can only come from the unit: its
// number, its state, its form or its access.
int make_call(Call call, int unit) {
  std::string text;
  std::int32_t v = 0;
  switch (call) {
    case Call::WriteText: return units::write_text(unit, "x");
    case Call::ReadText: return units::read_text(unit, text);
    case Call::WriteRecord: return write_int(unit, 1);
    case Call::ReadRecord: return read_int(unit, v);
    case Call::WriteDirect: return units::write_direct(unit, 1, &v, sizeof v);
    case Call::ReadDirect: return units::read_direct(unit, 1, &v, sizeof v);
    case Call::Rewind: return units::rewind_unit(unit);
    case Call::Backspace: return units::backspace_unit(unit);
    case Call::Endfile: return units::endfile_unit(unit);
  }
  return -100;
}

TEST_F(UnitsTest, CallsOfTheWrongFormOrAccessAreRefused) {
  ASSERT_EQ(open(1, "text"), 0);
  ASSERT_EQ(open(2, "bin", units::Status::Unknown, units::Form::Unformatted), 0);
  ASSERT_EQ(open(3, "direct", units::Status::Unknown, units::Form::Unformatted, units::Access::Direct, 4), 0);
  // Writing text to unit 3 is wrong twice, as the unit is both unformatted and direct; the
  // expected answer is the access error, so access counts before form. On unit 1 the direct calls
  // also fail for access, since a formatted unit may well be direct.
  const struct {
    int unit;
    Call call;
    int expected;
  } cases[] = {
      {1, Call::WriteRecord, units::ERR_WRONG_FORM},   {1, Call::ReadRecord, units::ERR_WRONG_FORM},
      {1, Call::WriteDirect, units::ERR_WRONG_ACCESS}, {1, Call::ReadDirect, units::ERR_WRONG_ACCESS},
      {2, Call::WriteText, units::ERR_WRONG_FORM},     {2, Call::ReadText, units::ERR_WRONG_FORM},
      {2, Call::WriteDirect, units::ERR_WRONG_ACCESS}, {3, Call::WriteText, units::ERR_WRONG_ACCESS},
      {3, Call::ReadRecord, units::ERR_WRONG_ACCESS},  {3, Call::Rewind, units::ERR_WRONG_ACCESS},
      {3, Call::Backspace, units::ERR_WRONG_ACCESS},   {3, Call::Endfile, units::ERR_WRONG_ACCESS},
  };
  for (const auto& c : cases) EXPECT_EQ(make_call(c.call, c.unit), c.expected) << c.unit << " " << int(c.call);
}

TEST_F(UnitsTest, UnitsNotOpenOrOutOfRange) {
  const Call all[] = {Call::WriteText,  Call::ReadText, Call::WriteRecord, Call::ReadRecord, Call::WriteDirect,
                      Call::ReadDirect, Call::Rewind,   Call::Backspace,   Call::Endfile};
  for (Call call : all) {
    // Unit 7 is a valid number that nobody has opened, which is a different error from the numbers
    // 0, -1 and 100 outside the range.
    EXPECT_EQ(make_call(call, 7), units::ERR_NOT_OPEN) << int(call);
    for (int bad : {0, -1, 100}) EXPECT_EQ(make_call(call, bad), units::ERR_BAD_UNIT) << int(call) << " " << bad;
  }
  EXPECT_EQ(open(100, "x"), units::ERR_BAD_UNIT);
  // Closing a unit that is merely not open gives 0, but a number out of range is still an error.
  // Inquiry has no status to return and just says that the unit is not opened.
  EXPECT_EQ(units::close_unit(0), units::ERR_BAD_UNIT);
  EXPECT_FALSE(units::is_open(7));
  EXPECT_FALSE(units::inquire_unit(100).opened);
}

TEST_F(UnitsTest, TheConsoleUnitsTakeOnlyTheirTextLines) {
  // No open call comes before this: units 5 and 6 are there from the start, and the
  // close_all_units of earlier tests does not take them away.
  EXPECT_TRUE(units::is_open(5));
  EXPECT_TRUE(units::is_open(6));
  // Unit 5 only reads and unit 6 only writes, so the opposite text call is an access error, while
  // records are a form error. Rewind and backspace are accepted with status 0.
  const struct {
    int unit;
    Call call;
    int expected;
  } cases[] = {
      {5, Call::WriteText, units::ERR_WRONG_ACCESS},
      {6, Call::ReadText, units::ERR_WRONG_ACCESS},
      {6, Call::WriteRecord, units::ERR_WRONG_FORM},
      {5, Call::ReadRecord, units::ERR_WRONG_FORM},
      {6, Call::WriteDirect, units::ERR_WRONG_ACCESS},
      {5, Call::Rewind, 0},
      {6, Call::Backspace, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(make_call(c.call, c.unit), c.expected) << c.unit << " " << int(c.call);
}

TEST_F(UnitsTest, ConsoleUnitsReadStandardInputAndWriteStandardOutput) {
  write_file(file("in"), "answer\r\nsecond\n");
  const std::string in = file("in"), out = file("out"), redirected = file("six");
  const int child = in_child([&] {
    // Redirected in the child only, so the test program keeps its own input and output. The exit
    // codes tell which step failed.
    if (!std::freopen(in.c_str(), "r", stdin) || !std::freopen(out.c_str(), "w", stdout)) return 10;
    std::string a, b, c;
    if (units::read_text(5, a) != 0 || units::read_text(5, b) != 0) return 11;
    if (units::read_text(5, c) != units::END_OF_FILE) return 12;
    if (units::write_text(6, "got " + a + "," + b) != 0) return 14;
    units::OpenSpec spec;
    spec.file = redirected;
    // Opening 6 on a file diverts its lines from standard output until it is closed, so "to the
    // file" must not show up in the output file.
    if (units::open_unit(6, spec) != 0) return 13;
    if (units::write_text(6, "to the file") != 0) return 15;
    if (units::close_unit(6) != 0) return 16;
    if (units::write_text(6, "console again") != 0) return 17;  // closing 6 gives back the console
    // The child leaves through _exit, which does not flush stdio, so lines still in the buffer of
    // stdout would be lost without this.
    units::flush_all_units();
    return 0;
  });
  EXPECT_EQ(child, 0);
  EXPECT_EQ(read_file(out), "got answer,second\nconsole again\n");
  EXPECT_EQ(read_file(redirected), "to the file\n");
}

// ---- Inquiry and visibility ---------------------------------------------------

TEST_F(UnitsTest, InquireByUnitAndByFile) {
  ASSERT_EQ(open(23, "views", units::Status::New, units::Form::Unformatted, units::Access::Direct, 8), 0);
  units::Inquiry q = units::inquire_unit(23);
  EXPECT_TRUE(q.opened);
  EXPECT_TRUE(q.exists);
  EXPECT_EQ(q.unit, 23);
  EXPECT_EQ(q.name, file("views"));
  EXPECT_EQ(q.form, units::Form::Unformatted);
  EXPECT_EQ(q.access, units::Access::Direct);
  EXPECT_EQ(q.record_length, 8);
  // Nothing has been read or written yet, so the first record is next.
  EXPECT_EQ(q.next_record, 1);

  // Another spelling of the same file finds the unit.
  q = units::inquire_file((dir_.path() / "." / "views").string());
  EXPECT_TRUE(q.exists);
  EXPECT_TRUE(q.opened);
  EXPECT_EQ(q.unit, 23);

  write_file(file("closed"), "");
  q = units::inquire_file(file("closed"));
  EXPECT_TRUE(q.exists);
  EXPECT_FALSE(q.opened);
  // A file that exists but is connected to no unit has no number to report; -1 cannot be mistaken
  // for a valid one.
  EXPECT_EQ(q.unit, -1);

  q = units::inquire_file(file("none"));
  EXPECT_FALSE(q.exists);
  EXPECT_FALSE(q.opened);

  q = units::inquire_unit(31);
  EXPECT_FALSE(q.opened);
  EXPECT_FALSE(q.exists);
  EXPECT_TRUE(units::inquire_unit(6).opened);
}

TEST_F(UnitsTest, WritesAreSeenByTheSameUnitAndByAnotherOpenAfterFlush) {
  ASSERT_EQ(open(1, "shared"), 0);
  ASSERT_EQ(units::write_text(1, "one"), 0);
  // The line may still be in the unit's buffer here. Backspace and read must find it all the same,
  // before anything is flushed.
  ASSERT_EQ(units::backspace_unit(1), 0);
  std::string line;
  ASSERT_EQ(units::read_text(1, line), 0);
  EXPECT_EQ(line, "one");
  units::flush_all_units();
  EXPECT_EQ(read_file(file("shared")), "one\n");
  // Unit 1 still has the file open. Two units may share a file, and the second sees what the first
  // has flushed.
  ASSERT_EQ(open(2, "shared", units::Status::Old), 0);
  ASSERT_EQ(units::read_text(2, line), 0);
  EXPECT_EQ(line, "one");
}

}  // namespace
