// Console sessions on the files of new drawings: a new inch and a new metric
// drawing saved, opened and saved untouched are written again word for word,
// but for the words that rightly change with the session.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/session_keys.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;
using testsupport::RunOptions;
using testsupport::RunResult;
using testsupport::TempDir;

namespace {

// A drawing file: the directory entry (15 words), the header area (2,560
// words), then the pages; every word most significant byte first.
constexpr std::size_t ENTRY_WORDS = 15;
constexpr std::size_t HEADER_WORDS = 2560;

std::vector<std::uint32_t> words_of(const std::string& file) {
  std::vector<std::uint32_t> words(file.size() / 4);
  for (std::size_t k = 0; k < words.size(); ++k)
    for (std::size_t b = 0; b < 4; ++b) words[k] = words[k] << 8 | static_cast<unsigned char>(file[4 * k + b]);
  return words;
}

// Directory-entry words that every save stamps anew: the date and time of
// the save (10, 11) and the checksum of the header area (14), which holds
// the words below.
const std::set<std::size_t> ENTRY_STAMPS = {10, 11, 14};

// Header-area words that rightly differ between the first save of a new
// drawing and the save after it is opened, each with its reason.
struct SessionWord {
  std::size_t first, last;
  const char* reason;
};
const SessionWord SESSION_WORDS[] = {
    {425, 430, "the last stroke of the cursor"},
    {667, 668, "the links the display passes of the last command return to"},
    {1633, 1633, "the entity the display dispatcher drew last"},
    {1636, 1636, "the display list asked to be rebuilt at the next repaint"},
    {2227, 2227, "unsaved changes: the lines were drawn in the first session, none in the second"},
    {2327, 2327, "the display pass of the opening ended"},
    {2331, 2334, "the window Zoom Previous goes back to"},
    {2447, 2447, "the date of the save before: a new drawing has none, an opened one its file's"},
};
// Only in a metric drawing: opening sets the default view scale from the
// screen kind (77 / 25.4 + 0.2 pixels a millimetre), where the new drawing
// has the scale its units gave it, trunc(77.2 / 25.4 + 0.2) = 3; the zoom
// ratio is the screen scale over it.
const SessionWord METRIC_SCALE_WORDS = {1313, 1314, "the default view scale of the running screen"};

// The words of `second` that differ from `first`, outside the masks, as
// "entry 7", "header 665" or "page word 12".
std::vector<std::string> unexplained_differences(const std::string& first, const std::string& second, bool metric) {
  const std::vector<std::uint32_t> a = words_of(first), b = words_of(second);
  std::vector<std::string> found;
  if (a.size() != b.size()) found.push_back("the file's length");
  for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
    if (a[k] == b[k]) continue;
    const std::size_t word = k + 1;
    std::ostringstream at;
    if (word <= ENTRY_WORDS) {
      if (ENTRY_STAMPS.count(word) != 0) continue;
      at << "entry " << word;
    } else if (word <= ENTRY_WORDS + HEADER_WORDS) {
      const std::size_t h = word - ENTRY_WORDS;
      bool masked = false;
      for (const SessionWord& s : SESSION_WORDS) masked = masked || (h >= s.first && h <= s.last);
      if (metric) masked = masked || (h >= METRIC_SCALE_WORDS.first && h <= METRIC_SCALE_WORDS.last);
      if (masked) continue;
      at << "header " << h;
    } else {
      at << "page word " << word - ENTRY_WORDS - HEADER_WORDS;
    }
    at << ": " << std::hex << a[k] << " then " << b[k];
    found.push_back(at.str());
  }
  return found;
}

// A new inch drawing and a new metric one, each with four lines, saved;
// opened again in the next run and saved with nothing done: the opening
// reports no damage, and each file is written as before.
TEST(NewDrawingFilesSession, ANewDrawingOpenedAndSavedUntouchedIsWrittenAsItsFirstSave) {
  TempDir box;
  const fs::path work = box.path() / "work";
  fs::create_directories(work);
  const auto run = [&](const std::string& keys, std::vector<std::string> args) {
    RunOptions o;
    o.args = std::move(args);
    o.args.insert(o.args.end(), {"-nodisplay", "-user", "tester"});
    o.working_dir = work.string();
    o.input = keys;
    return testsupport::run_zovozi(box, o);
  };
  // Save, quit, a new drawing: "plate", sheet 1 as offered.
  const std::string next_plate = "4y\ny\ny\n1plate<\n]\n";
  const RunResult made = run(session_keys::NEW_SLICE + session_keys::FOUR_LINES + next_plate + "y\n" +
                                 session_keys::FOUR_LINES + session_keys::SAVE_AND_QUIT,
                             {});
  ASSERT_FALSE(made.timed_out) << made.out;
  ASSERT_EQ(made.exit_code, 0) << made.err;
  // Each drawing is new: the units are asked twice.
  ASSERT_NE(made.out.find("Metric?", made.out.find("Metric?") + 1), std::string::npos) << made.out;
  const fs::path inch = work / "slice.dwg", metric = work / "plate_1.dwg";
  const std::string inch_first = testsupport::read_file(inch), metric_first = testsupport::read_file(metric);
  ASSERT_GT(inch_first.size(), 4 * (ENTRY_WORDS + HEADER_WORDS));
  ASSERT_GT(metric_first.size(), 4 * (ENTRY_WORDS + HEADER_WORDS));

  const RunResult opened = run(next_plate + session_keys::SAVE_AND_QUIT, {"slice"});
  ASSERT_FALSE(opened.timed_out) << opened.out;
  ASSERT_EQ(opened.exit_code, 0) << opened.err;
  const std::string saved = "Drawing Has Been Saved";
  const std::size_t first_saved = opened.out.find(saved);
  ASSERT_NE(first_saved, std::string::npos) << opened.out;
  EXPECT_NE(opened.out.find(saved, first_saved + saved.size()), std::string::npos) << "plate was not saved\n"
                                                                                   << opened.out;
  EXPECT_EQ(opened.out.find("fatal database errors"), std::string::npos) << opened.out;
  EXPECT_EQ(opened.out.find("Metric?"), std::string::npos) << "plate was made anew\n" << opened.out;

  struct Saved {
    const char* name;
    const std::string& first;
    fs::path file;
    bool metric;
  };
  for (const Saved& s : {Saved{"inch", inch_first, inch, false}, Saved{"metric", metric_first, metric, true}}) {
    SCOPED_TRACE(s.name);
    const std::vector<std::string> differ = unexplained_differences(s.first, testsupport::read_file(s.file), s.metric);
    std::string listed;
    for (std::size_t k = 0; k < differ.size() && k < 40; ++k) listed += differ[k] + "\n";
    EXPECT_TRUE(differ.empty()) << differ.size() << " words differ:\n" << listed;
  }
}

}  // namespace
