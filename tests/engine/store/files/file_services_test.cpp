// The display-list file, folder listings, the line sort and the small file
// services.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/engine_main.h"
#include "engine/store/directory_listing.h"
#include "engine/store/display_list_file.h"
#include "engine/store/file_utilities.h"
#include "platform/os/os_services.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;
using testsupport::read_file;
using testsupport::write_file;

namespace {

// Runs the file services on real files and compares the results with exact text, sizes and return
// codes. The base fixture points the engine's shared temporary folder at a folder of its own for
// the length of a test, so the display-list file opens there, and puts the old value back
// afterwards. The listing and sort fixtures build on it: they write small inputs, call one
// service, read the result file back and compare. Display-list tests follow a fixed order, open,
// write, rewind, then read until the end code comes back.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_temp_ = engine_startup.temp_folder;
    engine_startup.temp_folder = dir_.str() + "/";
  }
  // The display-list file goes first, while the temporary folder setting still names the folder it
  // was opened in. The restored setting matters because engine_startup outlives the test.
  void TearDown() override {
    delete_display_list_file();
    engine_startup.temp_folder = saved_temp_;
  }
  std::string path(const std::string& name) const { return (dir_.path() / name).string(); }

  testsupport::TempDir dir_;
  std::string saved_temp_;
};

// Splits at line feeds and drops them. A closing line feed adds no empty line, so "a\nb\n" and
// "a\nb" both give two lines, and empty text gives none. Without a last line feed, end is npos and
// the huge length passed to substr is cut to what remains.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// ---- Display-list file ---------------------------------------------------------

using DisplayListTest = TempFolderTest;

TEST_F(DisplayListTest, JustOpenedFileReadsTheEndAtOnce) {
  open_display_list_file();
  ASSERT_TRUE(display_list_file_is_open());
  // rfind with position 0 can match at the very start and nowhere else, so this is a test for the
  // prefix: the name must begin with the temporary folder followed by "cad".
  EXPECT_EQ(display_list_file_name().rfind(dir_.str() + "/cad", 0), 0u);
  struct stat st {};
  ASSERT_EQ(::stat(display_list_file_name().c_str(), &st), 0);
  // The mask keeps the permission bits and drops the file type. 0600 lets the owner read and write
  // and gives group and others nothing.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The record is filled beforehand so that the checks below can tell words the read sets from
  // words it leaves alone.
  DisplayListRecord r{1.0f, 2.0f, 3.0f, 7, 8};
  EXPECT_EQ(read_display_list_record(r), DISPLAY_LIST_END);
  EXPECT_EQ(r.x, 999999999.0f);
  EXPECT_EQ(r.pen, 7);  // the other words are untouched
  EXPECT_EQ(r.attribute, 8);
}

TEST_F(DisplayListTest, RecordsReplayInOrderAndAppendAfterAReplay) {
  open_display_list_file();
  write_display_list_record({1.5f, 2.5f, 3.5f, 1, 4});
  write_display_list_record({-1.0f, 0.0f, 0.25f, 2, 5});
  rewind_display_list_file();
  DisplayListRecord r;
  ASSERT_EQ(read_display_list_record(r), 0);
  EXPECT_EQ(r.x, 1.5f);
  EXPECT_EQ(r.attribute, 4);
  // A record written in the middle of a replay goes to the end.
  write_display_list_record({9.0f, 9.0f, 9.0f, 2, 6});
  // Reading stopped after the first record, so a write at the read position would have replaced
  // the second one. The rewind and full replay show attributes 4, 5, 6: nothing was overwritten.
  rewind_display_list_file();
  std::vector<std::int32_t> attributes;
  while (read_display_list_record(r) == 0) attributes.push_back(r.attribute);
  EXPECT_EQ(attributes, (std::vector<std::int32_t>{4, 5, 6}));
  // Three records in 60 bytes make 20 bytes a record: five words of four bytes, with no header or
  // end mark in the file.
  EXPECT_EQ(fs::file_size(display_list_file_name()), 60u);
}

// The end is told by the return value, not by x. A stored record whose x equals the end value
// still returns 0, and the read after it returns the end code.
TEST_F(DisplayListTest, AStrokeAtTheEndValueIsNotTakenForTheEnd) {
  open_display_list_file();
  write_display_list_record({999999999.0f, 0.0f, 0.0f, 2, 1});
  rewind_display_list_file();
  DisplayListRecord r;
  EXPECT_EQ(read_display_list_record(r), 0);
  EXPECT_EQ(read_display_list_record(r), DISPLAY_LIST_END);
}

TEST_F(DisplayListTest, ReopeningStartsAnEmptyFileAndDeletesTheOldOne) {
  open_display_list_file();
  write_display_list_record({1, 2, 3, 1, 1});
  // A copy of the name is kept because the next open gives the file a new one, and the old path is
  // needed to see that its file is gone.
  const std::string first = display_list_file_name();
  open_display_list_file();
  EXPECT_FALSE(fs::exists(first));
  DisplayListRecord r;
  EXPECT_EQ(read_display_list_record(r), DISPLAY_LIST_END);
  const std::string second = display_list_file_name();
  delete_display_list_file();
  EXPECT_FALSE(fs::exists(second));
  EXPECT_FALSE(display_list_file_is_open());
  // With no file open, a read reports the end rather than failing, so a replay loop stops at once.
  EXPECT_EQ(read_display_list_record(r), DISPLAY_LIST_END);
}

// ---- Folder listings and the line sort -----------------------------------------

class ListingTest : public TempFolderTest {
 protected:
  // The listed files live in the subfolder "d", apart from the list file, which is written one
  // level up and so cannot turn up in its own listing. The folder "sub.dwg" matches the same
  // pattern as the drawings, which shows whether a mode picks files, folders or both.
  void SetUp() override {
    TempFolderTest::SetUp();
    fs::create_directory(dir_.path() / "d");
    write_file(dir_.path() / "d" / "b.dwg", "12345");
    write_file(dir_.path() / "d" / "A.dwg", "");
    write_file(dir_.path() / "d" / "c.txt", "x");
    fs::create_directory(dir_.path() / "d" / "sub.dwg");
  }
  std::string pattern(const std::string& p) const { return (dir_.path() / "d").string() + "/" + p; }
};

TEST_F(ListingTest, FileDetailsListOnlyFilesSortedByNameFromColumn38) {
  const std::string list = path("list.txt");
  ASSERT_EQ(list_directory_to_file(list, pattern("*.dwg"), 12), 0);
  const auto lines = lines_of(read_file(list));
  // Three names match *.dwg, but sub.dwg is a folder and this mode leaves it out, so two lines
  // remain.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(LISTING_NAME_COLUMN), "A.dwg");
  EXPECT_EQ(lines[1].substr(LISTING_NAME_COLUMN), "b.dwg");
  // "----  mm-dd-yy  hh:mmAM  size name"
  EXPECT_EQ(lines[1].substr(0, 4), "----");
  // The date and time depend on when the test runs, so their fixed separators are checked instead
  // of their digits. Counting from 0, the month fills columns 6 and 7, the first dash is at 8, the
  // hour at 16 and 17 and the colon at 18. The size takes columns 25 to 36, right-aligned.
  EXPECT_EQ(lines[1][8], '-');
  EXPECT_EQ(lines[1][18], ':');
  EXPECT_TRUE(lines[1].substr(21, 2) == "AM" || lines[1].substr(21, 2) == "PM");
  EXPECT_EQ(lines[1].substr(25, 12), "           5");
}

TEST_F(ListingTest, NamesAppendToAnExistingListAndTheWholeListIsSorted) {
  const std::string list = path("list.txt");
  write_file(list, "zz\n");
  // Mode 11 adds to the list and sorts old and new lines together, so "zz" ends up after the added
  // names. It lists folders as well, hence sub.dwg. Mode 1 below replaces the list instead.
  ASSERT_EQ(list_directory_to_file(list, pattern("*.dwg"), 11), 0);
  EXPECT_EQ(read_file(list), "A.dwg\nb.dwg\nsub.dwg\nzz\n");
  ASSERT_EQ(list_directory_to_file(list, pattern("*.txt"), 1), 0);
  EXPECT_EQ(read_file(list), "c.txt\n");
}

TEST_F(ListingTest, FolderModesListOnlyFolders) {
  const std::string list = path("list.txt");
  ASSERT_EQ(list_directory_to_file(list, pattern("*.dwg"), 3), 0);
  EXPECT_EQ(read_file(list), "sub.dwg\n");
  ASSERT_EQ(list_directory_to_file(list, pattern("*.dwg"), 4), 0);
  // One line, not two: mode 4 has replaced what mode 3 wrote before it.
  const auto lines = lines_of(read_file(list));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(23, 15), "       <DIR>   ");
  EXPECT_EQ(lines[0].substr(LISTING_NAME_COLUMN), "sub.dwg");
}

// Finding nothing is a success, whether no name matches or the folder itself is missing. The old
// content goes in both cases, so a caller never reads a stale list.
TEST_F(ListingTest, SearchesThatFindNothingGiveAnEmptyList) {
  const std::string list = path("list.txt");
  write_file(list, "old\n");
  EXPECT_EQ(list_directory_to_file(list, pattern("*.iges"), 2), 0);
  EXPECT_EQ(read_file(list), "");
  EXPECT_EQ(list_directory_to_file(list, path("missing/*.dwg"), 2), 0);
  EXPECT_EQ(read_file(list), "");
}

// The failure code depends on the mode: 2 when the list would be replaced, 1 when it would be
// added to.
TEST_F(ListingTest, AListFileThatCannotBeOpenedGivesTwoOrOne) {
  const std::string list = path("no/such/folder/list.txt");
  EXPECT_EQ(list_directory_to_file(list, pattern("*"), 1), 2);
  EXPECT_EQ(list_directory_to_file(list, pattern("*"), 11), 1);
}

// One sort and its expected file. Order 0 is ascending and 1 descending; column is the 0-based
// character where the key starts. The name becomes part of the test's name, so it must be unique
// and made of letters and digits.
struct SortCase {
  const char* name;
  std::string text;
  std::int32_t order;
  std::int32_t column;
  std::string sorted;
};

class SortTest : public TempFolderTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortTest, SortsLinesInPlace) {
  const SortCase& c = GetParam();
  const std::string file = path("s.txt");
  write_file(file, c.text);
  ASSERT_TRUE(sort_text_file_lines(file, c.order, c.column));
  EXPECT_EQ(read_file(file), c.sorted);
}

INSTANTIATE_TEST_SUITE_P(Cases, SortTest,
                         ::testing::Values(SortCase{"AscendingIgnoresCase", "b\nA\nc\n", 0, 0, "A\nb\nc\n"},
                                           SortCase{"Descending", "b\nA\nc\n", 1, 0, "c\nb\nA\n"},
                                           SortCase{"FromTheKeyColumn", "1z\n2a\n3m\n", 0, 1, "2a\n3m\n1z\n"},
                                           SortCase{"ShortLinesHaveAnEmptyKey", "xxb\nq\nxxa\n", 0, 2, "q\nxxa\nxxb\n"},
                                           SortCase{"PrefixSortsFirst", "abc\nab\n", 0, 0, "ab\nabc\n"},
                                           SortCase{"LastLineWithoutLineFeed", "b\na", 0, 0, "a\nb\n"},
                                           SortCase{"LongLinesSplitAt119", std::string(119, 'b') + "a\n", 0, 0,
                                                    "a\n" + std::string(119, 'b') + "\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TempFolderTest, SortOfAMissingFileFails) { EXPECT_FALSE(sort_text_file_lines(path("none"), 0, 0)); }

// ---- Small file services ----------------------------------------------------------

using FileUtilitiesTest = TempFolderTest;

TEST_F(FileUtilitiesTest, NamesComeFromBlankPaddedFields) {
  EXPECT_EQ(name_from_field("abc   "), "abc");
  // The length 5 is passed because a view made from the literal alone would stop at the zero byte.
  // The name ends at that byte, and the next check shows a long field cut to 255 characters.
  EXPECT_EQ(name_from_field(std::string_view("ab\0cd", 5)), "ab");
  EXPECT_EQ(name_from_field(std::string(300, 'x')).size(), 255u);
}

TEST_F(FileUtilitiesTest, AccessChecksAndSizes) {
  const std::string f = path("f.txt");
  write_file(f, "one\ntwo\nthree");
  EXPECT_EQ(check_file_access(f, ACCESS_READ), 0);
  EXPECT_EQ(check_file_access(f, ACCESS_READ_WRITE), 0);
  EXPECT_EQ(check_file_access(f, 3), 0);
  EXPECT_EQ(check_file_access(path("none"), ACCESS_EXISTS), -1);
  // A mode the service does not know gives -1 although the file exists.
  EXPECT_EQ(check_file_access(f, 9), -1);
  // Three words of 3, 3 and 5 characters and two line feeds make 13 bytes. The last line counts
  // although no line feed ends it.
  EXPECT_EQ(get_file_size(f), 13);
  EXPECT_EQ(get_file_size(path("none")), -1);
  EXPECT_EQ(count_file_lines(f), 3);
  // A line of 600 characters counts once, and the empty line after it counts too, giving 2.
  write_file(f, std::string(600, 'a') + "\n\n");
  EXPECT_EQ(count_file_lines(f), 2);
  EXPECT_EQ(count_file_lines(path("none")), -1);

  std::int32_t state = -1;
  check_file_access_state(f, state);
  EXPECT_EQ(state, FILE_STATE_OPEN);
  check_file_access_state(path("none"), state);
  EXPECT_EQ(state, FILE_STATE_NOT_READABLE);
  if (::geteuid() != 0) {  // permissions do not bind the super-user
    // fs::permissions replaces the whole set by default, so the write permission is gone and the
    // file can still be read.
    fs::permissions(f, fs::perms::owner_read);
    check_file_access_state(f, state);
    EXPECT_EQ(state, FILE_STATE_READ_ONLY);
    EXPECT_EQ(check_file_access(f, ACCESS_WRITE), -1);
  }
}

TEST_F(FileUtilitiesTest, FoldersRenamesAndCurrentFolder) {
  std::int32_t status = 5;
  make_directory_if_missing(path("bak"), status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(fs::is_directory(path("bak")));
  make_directory_if_missing(path("bak"), status);
  EXPECT_EQ(status, 0);
  // One level is made at a time: with x and x/y missing, the call fails instead of creating the
  // parents.
  make_directory_if_missing(path("x/y/z"), status);
  EXPECT_EQ(status, -1);

  write_file(path("old"), "new content");
  write_file(path("target"), "old content");
  EXPECT_EQ(rename_file_replacing(path("old"), path("target")), 0);
  EXPECT_EQ(read_file(path("target")), "new content");
  EXPECT_FALSE(fs::exists(path("old")));
  // A failed rename keeps the file of the new name.
  EXPECT_NE(rename_file_replacing(path("missing"), path("target")), 0);
  EXPECT_EQ(read_file(path("target")), "new content");

  // The current folder belongs to the whole process, not to this test, so it is noted here and
  // restored at the end.
  const std::string before = current_folder();
  EXPECT_EQ(set_current_directory(path("bak")), 0);
  std::array<char, 256> buffer{};
  std::int32_t length = 0;
  get_current_directory(buffer, length);
  // The text is built from the returned length, not up to a zero byte. The expected path is
  // canonical because the system reports the current folder with symbolic links resolved.
  EXPECT_EQ(std::string(buffer.data(), static_cast<std::size_t>(length)), fs::canonical(path("bak")).string());
  EXPECT_NE(set_current_directory(path("none")), 0);
  ASSERT_EQ(set_current_directory(before), 0);
}

TEST_F(FileUtilitiesTest, FreeSpaceOfAPathOrItsNearestFolder) {
  double blocks = -1.0;
  get_free_disk_blocks(dir_.str(), blocks);
  EXPECT_GT(blocks, 0.0);
  double missing = -1.0;
  // None of these folders exists, so the answer has to come from a folder further up. Starting at
  // -1 shows that the call stored a value.
  get_free_disk_blocks(path("not/yet/made.dwg"), missing);
  EXPECT_GT(missing, 0.0);
}

TEST_F(FileUtilitiesTest, UserNameIsPaddedToTheField) {
  const std::string user = os_user_name();
  std::array<char, 40> field;
  // The filler shows which bytes the call writes. A known name is padded with blanks to all 40
  // bytes; without one, "Me" is stored and the third byte stays '#'.
  field.fill('#');
  std::int32_t length = 0;
  get_user_name(field, length);
  if (user.empty()) {
    EXPECT_EQ(length, 2);
    EXPECT_EQ(std::string(field.data(), 3), "Me#");
  } else {
    // This must stop the test on failure: the subtraction below is unsigned and would wrap to a
    // huge count if the name were longer than the field.
    ASSERT_LE(user.size(), field.size());
    EXPECT_EQ(length, static_cast<std::int32_t>(user.size()));
    EXPECT_EQ(std::string(field.data(), field.size()), user + std::string(field.size() - user.size(), ' '));
  }
}

TEST(MoveBytes, OverlappingMovesAndStubs) {
  char text[] = "abcdef";
  // The arguments are count, source, destination. Bytes 0 to 3 go to 2 to 5, over part of the
  // source. The result "ababcd" needs the source as it was before the move; a plain forward byte
  // copy would give "ababab".
  move_bytes(4, text, text + 2);
  EXPECT_STREQ(text, "ababcd");
  move_bytes(0, text + 1, text);
  EXPECT_STREQ(text, "ababcd");
  std::int32_t status = 9;
  file_status_stub("x", status);
  EXPECT_EQ(status, 0);
  // Set to 9 again before the call, so that the 0 checked next must come from this stub and not
  // from the one before.
  status = 9;
  open_status_stub("x", status);
  EXPECT_EQ(status, 0);
  status = 9;
  check_stream_status(3, status);
  EXPECT_EQ(status, 0);
}

}  // namespace
