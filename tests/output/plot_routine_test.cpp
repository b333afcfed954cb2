// The plot routine: HP-GL/2 text inside a PCL5 job, plot-file records in raw
// mode, the control calls; and the plot-file access with its byte-order probe.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <bit>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/byte_files.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/block_strids.h"
#include "engine/store/saved_state.h"
#include "output/block_pltmod.h"
#include "output/plot/plot_routine.h"
#include "output/plot_file.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// Kept as a string of its own and joined with +, because a hex escape takes every hex digit that
// follows: "\x1bE" in one literal would read the E as part of the number.
const std::string ESC = "\x1b";

// A text-mode stream on a file of its own.
class PlotTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.path() / "job.pcl";
    std::int32_t status = -1;
    create_binary_file(path_.string(), STRIDS.output_stream, status);
    ASSERT_EQ(status, 0);
    // Entry k holds 0.01 x (k + 1), so each entry prints a different width and the output shows
    // which one was selected: the last gives PW0.50. The first is then set to 0.35, the width the
    // job header starts with.
    for (int k = 0; k < 50; ++k) PLTMOD.pcl_line_widths[k] = 0.01f * static_cast<float>(k + 1);
    PLTMOD.pcl_line_widths[0] = 0.35f;
    SYSMOD.device = DEVICE_PLOT;
    SYSMOD.decimal_separator = 1;  // a comma on the display; the file keeps the point
    plot_stream_mode = 0;
    plot_output_failed = 0;
  }
  // The flush has to come before the close, while the stream that the waiting text belongs to is
  // still open. The globals go back to their defaults for the next test.
  void TearDown() override {
    SYSMOD.decimal_separator = 0;
    SYSMOD.device = DEVICE_PLOT;
    flush_plot_text();
    close_binary_file(STRIDS.output_stream);
    STRIDS.output_stream = -1;
    plot_stream_mode = 0;
  }
  // The parameters are copies, so plot gets variables of its own and the tests can pass literals.
  void call(float x, float y, std::int32_t code) { plot(x, y, code); }
  // While the device is DEVICE_PLOT_CONTROL, plot takes x as a control value and not as a
  // coordinate. The device is put back at once, or the next drawing call would be read as a
  // control too.
  void control(float x) {
    SYSMOD.device = DEVICE_PLOT_CONTROL;
    call(x, 0.0f, 0);
    SYSMOD.device = DEVICE_PLOT;
  }
  // What the file holds once the text written so far has reached it.
  std::string text() const {
    // Text waits in a buffer, so the file lags behind the calls until this flush. The buffer is
    // not a member, which is why the method can be const.
    flush_plot_text();
    return testsupport::read_file(path_);
  }

  testsupport::TempDir dir_;
  fs::path path_;
};

TEST_F(PlotTextTest, LetterLandscapeJobHeaderByteForByte) {
  CONWRK.pcl_paper_size = 1;
  CONWRK.pcl_orientation = 1;
  CONWRK.pcl_frame_width = 7200;
  CONWRK.pcl_frame_height = 5760;
  // The job start takes its copies from this shared word and the paper from CONWRK, so both must
  // be set before the control call. The 2 here comes out as "&l2X".
  IBCOM.words[0] = 2;  // copies
  control(PLOT_CONTROL_JOB_START);
  const std::string expected = ESC + "E\n" + ESC + "&l2A\n" + ESC + "&l1O\n" + ESC + "*c7200X\n" + ESC + "*c5760Y\n" +
                               ESC + "*p90X\n" + ESC + "&l0E\n" + ESC + "*p0Y\n" + ESC + "*c0T\n" + ESC + "&l2X\n" +
                               ESC + "%1B\n" + "SP1;\nLA2,5;\nPU;\nWU0;\nPW0.35;\n";
  EXPECT_EQ(text(), expected);
  // A job start leaves the stream in text mode, so the drawing calls after it are written as
  // HP-GL/2.
  EXPECT_EQ(plot_stream_mode, 0);
}

TEST_F(PlotTextTest, DrawingCallsByCode) {
  // Codes 10 to 500 select a width by whole tens, 15 / 10 = 1 and 500 / 10 = 50, so 9 and 501 fall
  // outside. For the tiny move, 0.0004 x 1016 is about 0.4, which is cut to 0, and the negative
  // one must not print as "-0".
  struct Case {
    const char* what;
    float x, y;
    std::int32_t code;
    const char* text;
  } cases[] = {
      {"a draw in plotter units", 1.0f, -0.5f, 2, "PD1016,-508;\n"},
      {"a move", 0.5f, 2.0f, 3, "PU508,2032;\n"},
      {"truncation toward zero, no minus for zero", 0.0004f, -0.0004f, 3, "PU0,0;\n"},
      {"code 15 selects width entry 1", 0, 0, 15, "PW0.35;\n"},
      {"code 500 selects width entry 50", 0, 0, 500, "PW0.50;\n"},
      {"code 9 writes nothing", 0, 0, 9, ""},
      {"code 501 writes nothing", 0, 0, 501, ""},
      {"code 2000 writes nothing", 0, 0, 2000, ""},
      {"polygon start", 0, 0, 1000, "PM0;\n"},
      {"polygon ring", 0, 0, 1001, "PM1;\n"},
      {"polygon fill", 0, 0, 1002, "PM2;\nEP;\nFP;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same file grows through all cases, so each one is compared only with the text added
    // after this size.
    const std::size_t before = text().size();
    call(c.x, c.y, c.code);
    EXPECT_EQ(text().substr(before), c.text);
  }
}

std::string recorded(const char* name) {
  return testsupport::read_file(fs::path(testsupport::test_data_dir()) / "plot" / name);
}

TEST_F(PlotTextTest, AJobOfEveryKindOfCallGivesTheRecordedBytes) {
  CONWRK.pcl_paper_size = 4;  // A4
  CONWRK.pcl_orientation = 0;
  CONWRK.pcl_frame_width = 5760;
  CONWRK.pcl_frame_height = 7560;
  IBCOM.words[0] = 3;  // copies
  control(PLOT_CONTROL_JOB_START);
  // The last entries test the cutting of fractions inside a whole job: 7.9999 x 1016 is about
  // 8127.9 and becomes 8127, and -0.3 x 1016 = -304.8 becomes -304. Codes 9 and 2000 are in the
  // list although they write nothing.
  const struct {
    float x, y;
    std::int32_t code;
  } calls[] = {{0.25f, 0.5f, 3},
               {2.125f, 0.5f, 2},
               {2.125f, 1.75f, 2},
               {-0.3f, 1.75f, 2},
               {0, 0, 25},
               {0, 0, 500},
               {0, 0, 9},
               {0, 0, 1000},
               {1, 1, 3},
               {3, 1, 2},
               {3, 3, 2},
               {0, 0, 1001},
               {2, 2, 3},
               {2.5f, 2, 2},
               {0, 0, 1002},
               {0, 0, 2000},
               {0, 0, 100},
               {7.9999f, 10.4999f, 3},
               {0.0001f, -0.0001f, 2}};
  for (const auto& c : calls) call(c.x, c.y, c.code);
  // A value that is no known control, placed inside the job, must leave no trace in the recorded
  // bytes.
  control(5.0f);
  control(PLOT_CONTROL_JOB_END);
  // The job end has put the whole job in the file.
  const std::string written = testsupport::read_file(path_);
  EXPECT_EQ(written, recorded("every_kind.pcl"));
  // Kept for a look (and to record the file again when the change is meant).
  if (HasFailure()) testsupport::write_file(fs::path(testsupport::artifacts_dir()) / "every_kind.pcl", written);
}

TEST_F(PlotTextTest, AJobLongerThanTheOutputBufferReachesTheFileWholeAndInOrder) {
  CONWRK.pcl_paper_size = 1;
  CONWRK.pcl_orientation = 1;
  CONWRK.pcl_frame_width = 7200;
  CONWRK.pcl_frame_height = 5760;
  IBCOM.words[0] = 2;
  control(PLOT_CONTROL_JOB_START);
  std::string want = ESC + "E\n" + ESC + "&l2A\n" + ESC + "&l1O\n" + ESC + "*c7200X\n" + ESC + "*c5760Y\n" + ESC +
                     "*p90X\n" + ESC + "&l0E\n" + ESC + "*p0Y\n" + ESC + "*c0T\n" + ESC + "&l2X\n" + ESC + "%1B\n" +
                     "SP1;\nLA2,5;\nPU;\nWU0;\nPW0.35;\n";
  // Whole inches: 1,016 plotter units each.
  for (int k = 0; k < 12000; ++k) {
    const bool draw = k % 2 == 1;
    call(static_cast<float>(k % 40), static_cast<float>(k % 9), draw ? 2 : 3);
    // Whole inches need no rounding, so the expected text can be built with integers. For k = 39
    // the call is a draw to (39, 3), written as "PD39624,3048;".
    want += (draw ? "PD" : "PU") + std::to_string(1016 * (k % 40)) + "," + std::to_string(1016 * (k % 9)) + ";\n";
  }
  control(PLOT_CONTROL_JOB_END);
  want += "PU;\nSP0;\n" + ESC + "%1A\n" + ESC + "E\n";
  // Guards the test itself: should the expected job shrink to 131,072 bytes or less, it might no
  // longer outgrow the buffer, and the comparison would prove little.
  ASSERT_GT(want.size(), std::size_t{2} << 16);
  // Read without a flush, so this also shows that the job end has sent out what was still waiting.
  EXPECT_EQ(testsupport::read_file(path_), want);
  EXPECT_EQ(plot_output_failed, 0);
}

TEST_F(PlotTextTest, PaperCodesWithoutASizeCommand) {
  for (const std::int32_t paper : {0, 6}) {
    SCOPED_TRACE(paper);
    CONWRK.pcl_paper_size = paper;
    CONWRK.pcl_orientation = 0;
    const std::size_t before = text().size();
    control(PLOT_CONTROL_JOB_START);
    const std::string header = text().substr(before);
    EXPECT_EQ(header.find("&l2A"), std::string::npos);
    // rfind from position 0 is a test for the start of the text. With the orientation right behind
    // the reset there is no room for any size command, not just the letter one ruled out above.
    EXPECT_EQ(header.rfind(ESC + "E\n" + ESC + "&l0O\n", 0), 0u) << "the orientation follows the reset";
    EXPECT_NE(header.find(ESC + "*p0X\n"), std::string::npos);
    EXPECT_NE(header.find(ESC + "*p50Y\n"), std::string::npos);
  }
}

TEST_F(PlotTextTest, JobEndIsWrittenEvenWithoutAJob) {
  control(5.0f);
  EXPECT_EQ(text(), "") << "an unknown control value does nothing";
  control(PLOT_CONTROL_JOB_END);
  EXPECT_EQ(text(), "PU;\nSP0;\n" + ESC + "%1A\n" + ESC + "E\n");
  // Job end switches the stream to raw mode, so a test that wants text afterwards has to set the
  // mode back to 0.
  EXPECT_LT(plot_stream_mode, 0) << "raw mode after a job end";
}

// ---- Raw mode and the plot file ----

std::vector<PlotRecord> records_of(const fs::path& p) {
  const std::string bytes = testsupport::read_file(p);
  // The division drops an incomplete record at the end, and the copy below is sized by the whole
  // records, so it stays inside both buffers.
  std::vector<PlotRecord> r(bytes.size() / sizeof(PlotRecord));
  std::memcpy(r.data(), bytes.data(), r.size() * sizeof(PlotRecord));
  return r;
}

// Reverses the four bytes of each field through its bit pattern, so floats and integers go the
// same way: code 10, 0x0000000A, becomes 0x0A000000. Applied twice it gives the record back, which
// the append test relies on.
PlotRecord swapped(PlotRecord r) {
  auto swap = [](auto v) {
    auto u = std::bit_cast<std::uint32_t>(v);
    u = (u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24);
    return std::bit_cast<decltype(v)>(u);
  };
  return PlotRecord{swap(r.x), swap(r.y), swap(r.code)};
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the next call opens it. An existing file is replaced.
void write_bytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

std::string bytes_of(const std::vector<PlotRecord>& r) {
  return std::string(reinterpret_cast<const char*>(r.data()), r.size() * sizeof(PlotRecord));
}

class PlotFileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::int32_t status = 0;
    closeplt(status);
    SYSMOD.device = DEVICE_PLOT;
    plot_stream_mode = 0;
  }
  // Every record of the file as read_plot_record delivers it, and the
  // status that ended the reading.
  std::vector<PlotRecord> read_all(std::int32_t& last_status) {
    std::vector<PlotRecord> out;
    // Reading starts from the first record wherever the file stood before. A record is kept only
    // when its status is 0, so the one that ends the loop is never added.
    rewind_plot_file();
    for (;;) {
      PlotRecord r{};
      read_plot_record(r, last_status);
      if (last_status != 0) return out;
      out.push_back(r);
    }
  }
  fs::path file(const char* name) const { return dir_.path() / name; }
  testsupport::TempDir dir_;
};

TEST_F(PlotFileTest, RawModeWritesTwelveBytesPerCall) {
  std::int32_t status = 1;
  openplt(file("raw.plt").string(), status);
  ASSERT_EQ(status, 0);
  SYSMOD.device = DEVICE_PLOT_CONTROL;
  float x = PLOT_CONTROL_RAW, y = 0.0f;
  std::int32_t code = 0;
  plot(x, y, code);
  SYSMOD.device = DEVICE_PLOT;
  // Codes such as 9 and 501, which write nothing in text mode, must be stored here like the rest.
  // The control call that selects raw mode adds no record, or the size would be 12 bytes more.
  const std::vector<PlotRecord> sent = {{0, 0, 10}, {1.5f, 2.5f, 2}, {0, 0, 9}, {0, 0, 501}, {0, 0, 2003}, {0, 0, 999}};
  for (PlotRecord r : sent) plot(r.x, r.y, r.code);
  closeplt(status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(fs::file_size(file("raw.plt")), sent.size() * 12);
  const std::vector<PlotRecord> got = records_of(file("raw.plt"));
  ASSERT_EQ(got.size(), sent.size());
  for (std::size_t k = 0; k < sent.size(); ++k) {
    EXPECT_EQ(got[k].x, sent[k].x);
    EXPECT_EQ(got[k].y, sent[k].y);
    EXPECT_EQ(got[k].code, sent[k].code);
  }
}

TEST_F(PlotFileTest, SmallFilesAsTheReaderFindsThem) {
  const std::vector<PlotRecord> plot_records = {{0, 0, 10}, {1.25f, -2.5f, 3}, {3.0f, 4.0f, 2}, {0, 0, 999}};
  std::vector<PlotRecord> other_order;
  for (const PlotRecord& r : plot_records) other_order.push_back(swapped(r));
  // records_read counts whole 12-byte records: 3 * 12 + 8 = 44 bytes give three, and the 8 left
  // over end the reading with status 1. The swapped file must give the same values as the native
  // one, as both are compared with plot_records.
  struct Case {
    const char* what;
    std::string bytes;
    std::int32_t open_status;
    std::size_t records_read;
  } cases[] = {
      {"native order", bytes_of(plot_records), 0, 4},
      {"the other byte order reads the same values", bytes_of(other_order), 0, 4},
      {"11 bytes: accepted, then the end at once", std::string(11, '\0'), 0, 0},
      {"a first code of 999 is refused", bytes_of({{0, 0, 999}, {0, 0, 10}}), 1, 0},
      {"a record cut short at the end is not delivered", bytes_of(plot_records).substr(0, 3 * 12 + 8), 0, 3},
      {"four trailing bytes end the reading too", bytes_of(plot_records).substr(0, 2 * 12 + 4), 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_bytes(file("case.plt"), c.bytes);
    std::int32_t status = -1;
    openplt(file("case.plt").string(), status);
    ASSERT_EQ(status, c.open_status);
    if (status != 0) {
      // A refused file is left as it was, and nothing stays open.
      EXPECT_EQ(testsupport::read_file(file("case.plt")), c.bytes);
      // After a refusal a read must fail with status 1, which shows that no file was left open
      // behind the error.
      PlotRecord r{};
      read_plot_record(r, status);
      EXPECT_EQ(status, 1);
      continue;
    }
    std::int32_t last = 0;
    const std::vector<PlotRecord> got = read_all(last);
    EXPECT_EQ(last, 1);
    ASSERT_EQ(got.size(), c.records_read);
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].x, plot_records[k].x);
      EXPECT_EQ(got[k].y, plot_records[k].y);
      EXPECT_EQ(got[k].code, plot_records[k].code);
    }
    closeplt(status);
  }
}

// Kept deviation: appended records take the open file's byte order, not
// the host's.
TEST_F(PlotFileTest, AppendingToAFileOfTheOtherOrderKeepsItsOrder) {
  const std::vector<PlotRecord> first = {{0, 0, 10}, {1.0f, 2.0f, 3}};
  std::vector<PlotRecord> other;
  for (const PlotRecord& r : first) other.push_back(swapped(r));
  write_bytes(file("other.plt"), bytes_of(other));
  std::int32_t status = -1;
  openplt(file("other.plt").string(), status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(probe_plot_file_order(), PLOT_OTHER_ORDER);
  // Written straight after the open, without reading to the end first, yet it must land behind the
  // two records already there.
  write_plot_record({5.0f, 6.0f, 2}, status);
  EXPECT_EQ(status, 0);
  closeplt(status);
  // A reader of the other byte order finds the appended record as written.
  const std::vector<PlotRecord> raw = records_of(file("other.plt"));
  ASSERT_EQ(raw.size(), 3u);
  // Swapping the raw bytes back gives the plain values only if the record was written in the
  // file's own order.
  const PlotRecord third = swapped(raw[2]);
  EXPECT_EQ(third.x, 5.0f);
  EXPECT_EQ(third.y, 6.0f);
  EXPECT_EQ(third.code, 2);
}

TEST_F(PlotFileTest, OpeningAnotherFileClosesTheFirst) {
  write_bytes(file("a.plt"), bytes_of({{0, 0, 10}, {1, 1, 3}}));
  write_bytes(file("b.plt"), bytes_of({{0, 0, 10}, {2, 2, 3}, {3, 3, 2}}));
  std::int32_t status = -1;
  openplt(file("a.plt").string(), status);
  ASSERT_EQ(status, 0);
  openplt(file("b.plt").string(), status);
  ASSERT_EQ(status, 0);
  std::int32_t last = 0;
  // The files have two and three records, so the count alone tells which one is being read.
  EXPECT_EQ(read_all(last).size(), 3u) << "the records are the second file's";
  // The descriptors of this process: none of them is still a.plt.
  for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
    // With an error code a descriptor that cannot be resolved gives an empty path and no
    // exception, and an empty path cannot equal the first file.
    std::error_code ec;
    EXPECT_NE(fs::read_symlink(fd.path(), ec), file("a.plt"));
  }
}

TEST(PlotWriteFailures, AreReportedInBothModes) {
  // The second half needs a device whose writes fail as on a full disk. Where there is none, the
  // whole test is skipped.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  testsupport::TempDir dir;
  // Raw mode: with the file size limited, the records do not all reach the
  // file, and closing it says so. In a child, so that the limit stays there.
  const fs::path limited = dir.path() / "limited.plt";
  const testsupport::RunResult child = testsupport::run_in_child([&] {
    // By default this signal ends the process when a write passes the size limit. Ignored, the
    // write fails with an error instead, and that error is what the test looks for.
    std::signal(SIGXFSZ, SIG_IGN);
    std::int32_t status = 1;
    openplt(limited.string(), status);
    if (status != 0) return 2;
    // 1,200 bytes hold 100 records, while the loop sends 1,000, or 12,000 bytes. The file is
    // opened before the limit is set.
    const rlimit limit{1200, 1200};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    SYSMOD.device = DEVICE_PLOT_CONTROL;
    float x = PLOT_CONTROL_RAW, y = 0.0f;
    std::int32_t code = 0;
    plot(x, y, code);
    SYSMOD.device = DEVICE_PLOT;
    for (int k = 0; k < 1000; ++k) {
      float a = 1.0f, b = 2.0f;
      std::int32_t c = 2;
      plot(a, b, c);
    }
    closeplt(status);
    // The child's exit code is the result: 0 when the failure was reported by the close or the
    // flag, 1 when neither showed it, 2 and 3 when the setup failed.
    return status == 1 || plot_output_failed == 1 ? 0 : 1;
  });
  EXPECT_EQ(child.exit_code, 0) << child.err;
  // Text mode on a full disk: the text goes a buffer at a time, and the
  // write that fails, by a flush or by the job end, sets the flag.
  STRIDS.output_stream = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(STRIDS.output_stream, 0);
  for (const bool by_job_end : {false, true}) {
    SCOPED_TRACE(by_job_end ? "the job end" : "a flush");
    plot_stream_mode = 0;
    // The flag has to be cleared for each round, or the failure of the flush would let the job end
    // round pass without a failure of its own.
    plot_output_failed = 0;
    float a = 1.0f, b = 1.0f;
    std::int32_t draw = 2;
    plot(a, b, draw);
    if (by_job_end) {
      SYSMOD.device = DEVICE_PLOT_CONTROL;
      float end = PLOT_CONTROL_JOB_END, unused = 0.0f;
      std::int32_t code = 0;
      plot(end, unused, code);
      SYSMOD.device = DEVICE_PLOT;
    } else {
      flush_plot_text();
    }
    EXPECT_EQ(plot_output_failed, 1);
  }
  // A document longer than the buffer fails before its end.
  plot_stream_mode = 0;
  plot_output_failed = 0;
  // One draw is 13 bytes, "PD1016,1016;" and a newline, so the loop can send up to 130,000 bytes.
  // No flush is called, so the flag can only be set by the buffer filling up.
  for (int k = 0; k < 10000 && plot_output_failed == 0; ++k) {
    float a = 1.0f, b = 1.0f;
    std::int32_t draw = 2;
    plot(a, b, draw);
  }
  EXPECT_EQ(plot_output_failed, 1);
  // What still waits is flushed while the full device is the stream, so it cannot turn up in a
  // later test's file. The flag is cleared last because this flush may set it again.
  flush_plot_text();
  close_binary_file(STRIDS.output_stream);
  STRIDS.output_stream = -1;
  plot_output_failed = 0;
}

}  // namespace
