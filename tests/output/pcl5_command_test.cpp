// The PCL5 output command driven by console keys, with the recording pass
// driver in place of the display passes: a job whose writes fail leaves no
// file and a message, and a job written whole keeps its file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/block_strids.h"
#include "output/plot/plot_routine.h"
#include "tests/output/output_command_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t PCL5_LINK = 44;
constexpr std::int32_t PCL5_ITEM = 16;

// File "laser"; Letter; the scale, the line widths and one copy as offered;
// the lower-left corner as the origin.
const std::string LASER_JOB = "laser<1]]]4";

class Pcl5CommandTest : public OutputCommandTest {
 protected:
  void laser(const std::string& keys) { ASSERT_NO_FATAL_FAILURE(run(PCL5_LINK, PCL5_ITEM, keys)); }
};

// A write of the passes that the buffer reports as failed.
void flag_failed_write() {
  plot_output_failed = 1;
  pass_driver();
}

// The job's file turned read-only under the stream: every later write of the
// job, the job end's and the close's included, really fails.
void refuse_every_write() {
  const int read_only = ::open("laser.pcl", O_RDONLY);
  if (read_only >= 0) {
    ::dup2(read_only, STRIDS.output_stream);
    ::close(read_only);
  }
  pass_driver();
}

TEST_F(Pcl5CommandTest, AJobWhoseWritesFailLeavesNoFileAndAMessage) {
  const struct Case {
    const char* what;
    LinkEntry passes;
  } cases[] = {
      {"a write of the passes failed", flag_failed_write},
      {"the file refuses the job end and the close", refuse_every_write},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_link_entry(LINK_PASS_R, c.passes);
    const std::size_t before = console().size();
    // The message waits for a key.
    laser(LASER_JOB + "<");
    const std::string shown = console().substr(before);
    EXPECT_NE(shown.find("File Cannot Be Written"), std::string::npos) << shown;
    EXPECT_FALSE(fs::exists(work() / "laser.pcl"));
    EXPECT_EQ(STRIDS.output_stream, -1);
    EXPECT_EQ(plot_output_failed, 0) << "the failure is told once";
  }
}

TEST_F(Pcl5CommandTest, AJobWrittenWholeKeepsItsFile) {
  laser(LASER_JOB);
  EXPECT_EQ(console().find("File Cannot Be Written"), std::string::npos) << console();
  EXPECT_EQ(pass_log().views.size(), 1u);
  const std::string job = testsupport::read_file(work() / "laser.pcl");
  // The job's end: pen up, no pen, back to PCL, reset.
  const std::string end =
      "PU;\nSP0;\n\x1b%1A\n\x1b"
      "E\n";
  ASSERT_GE(job.size(), end.size()) << job;
  EXPECT_EQ(job.substr(job.size() - end.size()), end);
}

}  // namespace
