// The window layer's small services: waits, clocks, unit lines, settings, font names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/window/window_layer.h"
#include "engine/window/window_services.h"
#include "platform/units/units.h"
#include "tests/shell/settings_fixture.h"

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

// Every argument is an offset from one fixed midnight. 1709251200 is a multiple of 86400, so the
// arguments are exactly the time of day, and the tests that use it need no running clock.
system_clock::time_point utc(int h, int m, int s, int ms) {
  // 2024-03-01 00:00:00 UTC
  return system_clock::time_point(seconds(1709251200)) + hours(h) + minutes(m) + seconds(s) + milliseconds(ms);
}

TEST(Clocks, TimeOfDayInUniversalTime) {
  EXPECT_DOUBLE_EQ(clock_seconds_at(utc(13, 5, 7, 250)), 13 * 3600 + 5 * 60 + 7 + 0.25);
  EXPECT_DOUBLE_EQ(clock_seconds_at(utc(0, 0, 0, 0)), 0.0);
  // 0.999 has no exact binary form, so this one takes a tolerance, while the quarter second above
  // can be compared directly.
  EXPECT_NEAR(clock_seconds_at(utc(23, 59, 59, 999)), 86399.999, 1e-9);
  // The hour is dropped and each part is zero-padded: 13:05:07.250 gives "05:07.250", and 5 ms is
  // written as 005.
  EXPECT_EQ(clock_text_at(utc(13, 5, 7, 250)), "05:07.250");
  EXPECT_EQ(clock_text_at(utc(1, 59, 0, 5)), "59:00.005");
}

// These calls read the running clock, so only ranges and shape can be checked.
TEST(Clocks, CurrentValuesAreInRange) {
  const double s = get_clock_seconds();
  EXPECT_GE(s, 0.0);
  EXPECT_LT(s, 86400.0);
  const std::int32_t micro = get_clock_micro();
  EXPECT_GE(micro, 0);
  EXPECT_LE(micro, 999000);
  // The value is a count of whole milliseconds expressed in microseconds, so it is a multiple of
  // 1000 and tops out at 999 x 1000.
  EXPECT_EQ(micro % 1000, 0);
  // Two digits, a colon, two digits, a point and three digits make nine characters.
  EXPECT_EQ(format_clock_text().size(), 9u);
}

TEST(Waits, MicrosecondsBecomeWholeMilliseconds) {
  EXPECT_EQ(timewait_duration(999), milliseconds(0));
  EXPECT_EQ(timewait_duration(1000), milliseconds(1));
  EXPECT_EQ(timewait_duration(250000), milliseconds(250));
  EXPECT_EQ(timewait_duration(-5000), milliseconds(0));  // never an endless wait
  // The division truncates: 2147483647 / 1000 is 2147483.647, and the fraction is lost.
  EXPECT_EQ(timewait_duration(INT32_MAX), milliseconds(2147483));
}

TEST(Waits, TimewaitWaitsAtLeastItsTime) {
  const auto start = steady_clock::now();
  timewait(30000);
  // Only the lower bound is checked, because the scheduler may wake the thread later. The steady
  // clock cannot be set back during the wait.
  EXPECT_GE(steady_clock::now() - start, milliseconds(30));
}

TEST(Waits, ShortAndNegativeWaitsReturn) {
  // Below a millisecond the wait only yields, and a negative wait (endless
  // on the original host) waits not at all: each call must come back.
  for (std::int32_t microseconds : {999, 0, -1, INT32_MIN}) {
    // The wait runs on its own thread so that the time it takes can be bounded from here. A future
    // from std::async joins its thread when destroyed, so the next value starts only after this
    // call has returned.
    auto done = std::async(std::launch::async, [microseconds] { timewait(microseconds); });
    EXPECT_EQ(done.wait_for(seconds(10)), std::future_status::ready) << microseconds << " microseconds";
  }
}

TEST(FontFamilies, NamesThatDoNotFitTheFieldAreSkipped) {
  list_font_families_from({"Sans", "DejaVu Serif", "Mono", "Bad-Name", "", "Ab1"});
  // Starting from -1 shows that the call itself writes the flag: 0 while a name is returned, 1
  // once the list has run out.
  std::int32_t at_end = -1;
  // Names are padded with blanks to the field width, here 4 letters and 6 blanks.
  EXPECT_EQ(next_font_family(at_end, 10), "Sans      ");
  EXPECT_EQ(at_end, 0);
  EXPECT_EQ(next_font_family(at_end, 10), "Mono      ");  // "DejaVu Serif" is too long
  EXPECT_EQ(next_font_family(at_end, 10), "Ab1       ");  // "Bad-Name" is not a plain name
  EXPECT_EQ(next_font_family(at_end, 10), "");
  EXPECT_EQ(at_end, 1);
  EXPECT_EQ(next_font_family(at_end, 10), "");
  EXPECT_EQ(at_end, 1);
}

TEST(FontFamilies, AListingStartsAgainFromTheFirst) {
  std::vector<std::string> many;
  for (int i = 0; i < 5100; ++i) many.push_back("F" + std::to_string(i));
  for (int pass = 0; pass < 2; ++pass) {
    // Listing again must rewind the shared position, since the first pass has left it at the end.
    list_font_families_from(many);
    std::int32_t at_end = 0;
    int n = 0;
    std::string first;
    for (std::string name; !(name = next_font_family(at_end, 40)).empty(); ++n)
      if (n == 0) first = name;
    EXPECT_EQ(n, 5000);  // the list keeps at most 5000 names
    // The blank after "F0" shows that the whole name is F0 and not just the start of a longer one.
    EXPECT_EQ(first.substr(0, 3), "F0 ");
  }
}

// The accepted form is one or two hex digits, then the low and high lead byte in hex within
// brackets. Anything else gives 255 to 0, an empty range, because no byte is both at least 255 and
// at most 0.
TEST(LeadBytes, CodeRangeTexts) {
  struct Case {
    const char* text;
    std::int32_t low, high;
  } cases[] = {
      {"80(81,fe)", 0x81, 0xfe},
      {"0(a1, FE)", 0xa1, 0xfe},
      {"00", 255, 0},
      {"ff", 255, 0},
      {"80(81;fe)", 255, 0},
      {"", 255, 0},
      {"123(4,5)", 255, 0},  // three digits do not fit "%2x("
  };
  for (const Case& c : cases) {
    const LeadByteRange r = parse_code_range(c.text);
    EXPECT_EQ(r.low, c.low) << c.text;
    EXPECT_EQ(r.high, c.high) << c.text;
  }
}

using LanguageSettings = SettingsFolders;

TEST_F(LanguageSettings, LanguageAndCodeRanges) {
  init_language_ranges();
  EXPECT_EQ(chinese_text, 0);
  EXPECT_EQ(ansi_lead_range.low, 255);
  EXPECT_EQ(oem_lead_range.high, 0);

  write_user("[Environment]\nLanguage=Chinese\n");
  // This file lies directly in the system folder, not in the subfolder write_machine uses. The
  // quotes around the value are not part of the range text.
  write_ini(box_.path() / "system-config/zodurud.ini", "[CodeRanges]\nANSI=\"86(81,fe)\"\n");
  init_language_ranges();
  EXPECT_EQ(chinese_text, 1);
  EXPECT_EQ(ansi_lead_range.low, 0x81);
  EXPECT_EQ(ansi_lead_range.high, 0xfe);
  EXPECT_EQ(oem_lead_range.low, 255);  // "ff" by default: empty

  // The language value is matched by case, and a key under another section does not count. Both
  // results fall back to their defaults, so each call must reset what the previous one set.
  write_user("[Environment]\nLanguage=chinese\n");
  write_ini(box_.path() / "system-config/zodurud.ini", "[Other]\nANSI=86(81,fe)\n");
  init_language_ranges();
  EXPECT_EQ(chinese_text, 0);
  EXPECT_EQ(ansi_lead_range.low, 255);
}

// The result works like a string comparison: 0 means the setting is exactly "S3", and a missing or
// lower-case value gives nonzero.
TEST_F(LanguageSettings, VideoSetting) {
  EXPECT_NE(is_video_s3(), 0);
  write_user("[Environment]\nVideo=S3\n");
  EXPECT_EQ(is_video_s3(), 0);
  write_user("[Environment]\nVideo=s3\n");
  EXPECT_NE(is_video_s3(), 0);
}

TEST_F(LanguageSettings, StartupAnswersGoToAPrivateFile) {
  // The folder must be set before the first call, because the name is then kept for the rest of
  // the run.
  env_.set("TMPDIR", path("tmp"));
  fs::create_directories(path("tmp"));
  const std::string name = startup_answers_file();
  ASSERT_FALSE(name.empty());
  // Searching backwards from position 0 can match only there, so this is a test for a prefix.
  EXPECT_EQ(name.rfind(path("tmp") + "/_ridav", 0), 0u);
  EXPECT_NE(name, path("tmp") + "/_ridav");
  struct stat st {};
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(startup_answers_file(), name);  // one file for the run
  ::unlink(name.c_str());
}

TEST(ShortNames, LongNameVolumesAnswerZero) {
  testsupport::TempDir box;
  EXPECT_EQ(check_short_name_volume(box.str()), 0);
  // A path that does not exist yet gets an answer too, as do a bare name and an empty text.
  EXPECT_EQ(check_short_name_volume((box.path() / "not" / "yet" / "there.dwg").string()), 0);
  EXPECT_EQ(check_short_name_volume("test"), 0);
  EXPECT_EQ(check_short_name_volume(""), 0);
}

TEST(DebugMessages, ShownOnlyAfterDebuggingWasEnabled) {
  debug_messages = 0;
  testing::internal::CaptureStderr();
  show_substring_error(3, 1, 9, "abc");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Fetching the captured text ends the capture, so a second one has to be started.
  testing::internal::CaptureStderr();
  show_debug_enabled();
  show_substring_error(3, 1, 9, "abc");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Debugging enabled\nSubstring error\nID = 3\nRange = (1, 9)\nString = abc\n\n");
  EXPECT_EQ(debug_messages, 1);
  // The flag is global, so it is cleared again to keep later tests quiet.
  debug_messages = 0;
}

TEST(UnitLines, FirstCharactersAsOneRecord) {
  testsupport::TempDir box;
  const std::string file = (box.path() / "unit65.txt").string();
  units::OpenSpec spec;
  spec.file = file;
  // The lines go to unit 65 by number, so it has to be open first, and it is closed before the
  // file is read back.
  ASSERT_EQ(units::open_unit(65, spec), 0);
  write_unit65_line("ABCDEF", 3);
  // A negative count writes an empty record, and a count beyond the text stops at its end without
  // padding.
  write_unit65_line("ABCDEF", -1);
  write_unit65_line("AB", 10);
  ASSERT_EQ(units::close_unit(65), 0);
  EXPECT_EQ(testsupport::read_file(file), "ABC\n\nAB\n");
}

}  // namespace

namespace {

TEST(StartupAnswers, AnswerOneAndZero) {
  // The 7 makes the write visible. The pointer is optional, as the call without one shows.
  std::int32_t answer = 7;
  EXPECT_EQ(answer_one(&answer), 1);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(answer_one(), 1);
  EXPECT_EQ(answer_zero(), 0);
}

// The length is held between 0 and the size of the text, and the block is one character longer for
// the terminator: 10 characters of "AB" give a block of 3.
TEST(GlobalText, ZeroFilledBlockWithTerminator) {
  const struct {
    const char* text;
    std::int32_t length;
    std::vector<char> block;
  } cases[] = {{"ABCDEF", 3, {'A', 'B', 'C', '\0'}}, {"AB", 10, {'A', 'B', '\0'}}, {"AB", -1, {'\0'}}, {"", 0, {'\0'}}};
  for (const auto& c : cases) EXPECT_EQ(copy_to_global_text(c.text, c.length), c.block) << c.text << c.length;
}

TEST(DebugOutput, LineWithCarriageReturnAndLineFeedCutAt253) {
  testing::internal::CaptureStderr();
  debug_output_line("trace one", 5);
  debug_output_line(std::string(300, 'x'), 300);
  // The cut applies to the text alone: 253 characters and the two line-end characters make 255.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "trace\r\n" + std::string(253, 'x') + "\r\n");
}

}  // namespace
