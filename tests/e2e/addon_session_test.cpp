// The title-block add-on on the console as a user meets it: a drawing's
// format size set in Additional Applications, "Zov User Interface", the
// drawing kept as a .zov file on leaving it, and a start in the document
// store's mode that runs the extract tool and shows the extract's texts in
// the title block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/console_session_fixture.h"
#include "tests/support/test_paths.h"

namespace {

class AddonSession : public ConsoleSessionFixture {
 protected:
  // A run with the formats of tests/data/addon, or with `shipped` those the
  // program comes with (the data folder's, where it looks by default).
  testsupport::RunResult run_with(const std::string& keys, const std::map<std::string, std::string>& env,
                                  bool shipped = false) {
    testsupport::RunOptions o;
    o.args = {"-nodisplay", "-user", "tester"};
    o.working_dir = work().string();
    o.input = keys;
    o.env = env;
    o.env["XDG_CONFIG_HOME"] = (box_.path() / "config").string();
    if (shipped) {
      o.unset_env.push_back("CADFORMATPATH");
    } else {
      o.env["CADFORMATPATH"] = testsupport::test_data_dir() + "/addon";
    }
    return testsupport::run_zovozi(box_, o);
  }
  // The texts of the notes of a saved drawing: the count at integer word 1,
  // then four characters a word.
  static std::vector<std::string> note_texts(const std::vector<SavedEntity>& saved) {
    std::vector<std::string> texts;
    for (const SavedEntity& e : saved) {
      if (e.type != 37 || e.ints.size() < 2) continue;
      const auto count = static_cast<std::size_t>(e.ints[1]);
      std::string text((e.ints.size() - 2) * 4, ' ');
      if (!text.empty()) std::memcpy(text.data(), e.ints.data() + 2, text.size());
      texts.push_back(text.substr(0, count));
    }
    return texts;
  }
};

// Additional Applications (main menu item 18, key '*'), "Zov User
// Interface" (item 4); "USER APPLICATIONS": "Zov Utilities"; "Set Zov
// Drawing Size": A portrait. The utilities come back after the format's
// fit; leaving them, "USER APPLICATIONS" and Additional Applications goes
// back to the main menu.
const std::string SET_FORMAT_SIZE_A = "*4\n1\n3\n1\n[\n[\n[\n";
// A line from (0, 0) to (10, 0) (Line/Chamfer, Key In Coordinates).
const std::string ONE_LINE = "02\n0<0<10<0<]\n[[\n";

TEST_F(AddonSession, ADrawingKeptAsZovOpensInTheDocumentStoreModeWithTheExtractInItsTitleBlock) {
  std::filesystem::create_directories(box_.path() / "config/Ostrel");
  testsupport::write_file(box_.path() / "config/Ostrel/zovozi.ini",
                          std::string("[TitleBlockAddon]\nExtractToolPath=") + FAKE_EXTRACT_TOOL + "\n");
  std::filesystem::create_directories(work() / "mek");

  // Save Current Drawing? yes; Save as Zov Format? Yes; the name; Quit Work
  // on Drawing? Yes; Open another drawing? No.
  const std::string first =
      testsupport::ACCEPT_WORK_FILE_LAYOUT + SET_FORMAT_SIZE_A + ONE_LINE + "4y\n1\nA123_B.zov<\n1\n2\n";
  const auto r = run_with(first, {{"CADSTARTUPMODE", "NORMAL"}});
  ASSERT_FALSE(r.timed_out) << r.out;
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Save as Zov Format?"), std::string::npos) << r.out;
  ASSERT_TRUE(std::filesystem::exists(work() / "A123_B.zov")) << r.out;

  // Start a new Drawing? no; the drawing chosen by name in the store's
  // folder; then saved as a drawing file (Save as Zov Format? No) to be
  // read back here.
  const std::string second = "n\nA123_B.zov<\n4y\n2\ny\nn\n";
  const auto again = run_with(
      second, {{"CADSTARTUPMODE", "TC"}, {"TCPATH", work().string()}, {"TCMEKPATH", (work() / "mek").string()}});
  ASSERT_FALSE(again.timed_out) << again.out;
  EXPECT_EQ(again.exit_code, 0) << again.out << again.err;
  EXPECT_EQ(testsupport::read_file(work() / "mek/extract_calls.txt"),
            std::string(FAKE_EXTRACT_TOOL) + "\n" + (work() / "mek").string() + "\nA123\n");
  const std::vector<SavedEntity> saved = saved_entities("A123_B.zov");
  const std::vector<std::string> texts = note_texts(saved);
  ASSERT_EQ(texts.size(), 2u) << again.out;
  EXPECT_EQ(texts[0], "L1 A123");
  EXPECT_EQ(texts[1].substr(0, 7), "L2 A123");
  // The drawing's own line came back from the .zov file.
  std::size_t lines = 0;
  for (const SavedEntity& e : saved) lines += e.type == 2 ? 1 : 0;
  EXPECT_EQ(lines, 1u);
}

// A drawing started in an add-on mode has no name: saved as a drawing file
// it is named as a new drawing is ("Key In Drawing Name"), after No to "Save
// as Zov Format?" or a cancelled save chooser alike; the program then ends
// as asked and leaves no recovery drawing or scratch file in the folder.
struct UnnamedDrawing {
  const char* what;
  std::string mode;
  std::string start;  // keys from the start of the run to the main menu
  std::string zov_answer;  // the answer to "Save as Zov Format?" and after it
  bool format;  // a format size was set first
};

TEST_F(AddonSession, ADrawingOfEveryStartUpModeIsSavedAsADrawingFileUnderTheNameKeyed) {
  const std::vector<UnnamedDrawing> cases = {
      {"NORMAL, no .zov", "NORMAL", testsupport::ACCEPT_WORK_FILE_LAYOUT, "2\n", false},
      // B size set, from the formats the program comes with: the sheet's
      // edge and border and the title block's 11 lines; Yes; an empty
      // answer to "Save Zov File As:".
      {"NORMAL, the .zov chooser cancelled", "NORMAL", testsupport::ACCEPT_WORK_FILE_LAYOUT + "*4\n1\n3\n5\n[\n[\n[\n",
       "1\n<\n", true},
      // A seating plan start without SPFILENAME begins a new drawing: English.
      {"SP, no .zov", "SP", testsupport::ACCEPT_WORK_FILE_LAYOUT + "n\n", "2\n", false},
  };
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const UnnamedDrawing& c = cases[n];
    SCOPED_TRACE(c.what);
    const std::string name = "named" + std::to_string(n);
    std::filesystem::remove_all(work());
    std::filesystem::create_directories(work());
    // Save Current Drawing? yes; the answers; the name; Quit Work On
    // Drawing? yes; Start A New Drawing? no.
    const auto r =
        run_with(c.start + ONE_LINE + "4y\n" + c.zov_answer + name + "<\ny\nn\n", {{"CADSTARTUPMODE", c.mode}}, true);
    ASSERT_FALSE(r.timed_out) << r.out;
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Key In Drawing Name"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Cannot Save Drawing"), std::string::npos) << r.out;
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(work())) files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{name + ".dwg"});
    // Read back: the keyed line, and the format's entities kept with their
    // tag when a format was set.
    const std::vector<SavedEntity> saved = saved_entities(name);
    std::vector<SavedEntity> lines;
    for (const SavedEntity& e : saved)
      if (e.type == 2 && e.reals.size() == 8 && e.reals[2] == 0 && e.reals[3] == 0 && e.reals[5] == 10 &&
          e.reals[6] == 0)
        lines.push_back(e);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(r.out.find("does not exist"), std::string::npos) << r.out;
    EXPECT_EQ(saved.size(), c.format ? 1u + 8u + 11u : 1u);
  }
}

// The formats the program comes with, as a user meets them: B size set in
// a NORMAL start and the drawing kept as a .zov file; opened again in the
// document store's mode, the extract tool runs and the title block shows
// the extract's text in its 18 cells (the fake tool's line k reads "L<k>
// A123"; fields 2 and 9 join their lines with character 127, field 18 its
// four directly).
TEST_F(AddonSession, TheShippedBFormatShowsTheWholeExtractInItsTitleBlock) {
  std::filesystem::create_directories(box_.path() / "config/Ostrel");
  testsupport::write_file(box_.path() / "config/Ostrel/zovozi.ini",
                          std::string("[TitleBlockAddon]\nExtractToolPath=") + FAKE_EXTRACT_TOOL + "\n");
  std::filesystem::create_directories(work() / "mek");
  const std::string first =
      testsupport::ACCEPT_WORK_FILE_LAYOUT + "*4\n1\n3\n5\n[\n[\n[\n" + ONE_LINE + "4y\n1\nA123_B.zov<\n1\n2\n";
  const auto r = run_with(first, {{"CADSTARTUPMODE", "NORMAL"}}, true);
  ASSERT_FALSE(r.timed_out) << r.out;
  EXPECT_EQ(r.out.find("does not exist"), std::string::npos) << r.out;
  ASSERT_TRUE(std::filesystem::exists(work() / "A123_B.zov")) << r.out;

  const auto again =
      run_with("n\nA123_B.zov<\n4y\n2\ny\nn\n",
               {{"CADSTARTUPMODE", "TC"}, {"TCPATH", work().string()}, {"TCMEKPATH", (work() / "mek").string()}}, true);
  ASSERT_FALSE(again.timed_out) << again.out;
  EXPECT_EQ(again.exit_code, 0) << again.err;
  EXPECT_EQ(again.out.find("does not exist"), std::string::npos) << again.out;
  auto line = [](int k) { return "L" + std::to_string(k) + " A123"; };
  auto joined = [&](int from, int to, const std::string& between) {
    std::string t = line(from);
    for (int k = from + 1; k <= to; ++k) t += between + line(k);
    return t;
  };
  std::vector<std::string> want = {line(1), joined(2, 4, "\x7f")};
  for (int k = 5; k <= 10; ++k) want.push_back(line(k));
  want.push_back(joined(11, 17, "\x7f"));
  for (int k = 18; k <= 25; ++k) want.push_back(line(k));
  want.push_back(joined(26, 29, ""));
  EXPECT_EQ(note_texts(saved_entities("A123_B.zov")), want);
}

// The lines of the README's fenced block after the line `marker`.
std::vector<std::string> readme_block(const std::string& marker) {
  const std::vector<std::string> readme =
      testsupport::read_lines(std::filesystem::path(testsupport::test_data_dir()) / ".." / ".." / "README.md");
  std::vector<std::string> block;
  auto at = std::find(readme.begin(), readme.end(), marker);
  if (at == readme.end() || ++at == readme.end() || *at != "```") return block;
  for (++at; at != readme.end() && *at != "```"; ++at) block.push_back(*at);
  return block;
}

// The README's example of the title block, as it stands there: its extract
// file written in the Mek folder, its keys typed in a NORMAL start. The
// saved drawing's title block holds the 18 cells the file's 29 lines make
// (the extract file's layout: cells 2 and 9 put their lines on lines of
// their own, character 127 between them, cell 18 runs its four together;
// a cell keeps 99 characters).
TEST_F(AddonSession, TheReadmesTitleBlockExampleFillsTheCells) {
  const std::vector<std::string> lines = readme_block("<!-- title-block example: the extract file -->");
  const std::vector<std::string> keys = readme_block("<!-- title-block example: the keys -->");
  ASSERT_EQ(lines.size(), 29u) << "the README's extract file";
  ASSERT_FALSE(keys.empty()) << "the README's keys";
  std::filesystem::create_directories(work() / "mek");
  std::string extract, typed;
  for (const std::string& l : lines) extract += l + "\n";
  for (const std::string& k : keys) typed += k + "\n";
  testsupport::write_file(work() / "mek" / "_1.mek", extract);
  const auto r = run_with(typed, {{"CADSTARTUPMODE", "NORMAL"}, {"TCMEKPATH", (work() / "mek").string()}}, true);
  ASSERT_FALSE(r.timed_out) << r.out;
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.find("Cannot open mek file"), std::string::npos) << r.out;
  ASSERT_TRUE(std::filesystem::exists(work() / "plate.dwg")) << r.out;
  // A cell keeps 99 characters (its room of 100 with the terminator).
  auto joined = [&](int from, int to, const std::string& between) {
    std::string t = lines[static_cast<std::size_t>(from - 1)];
    for (int k = from + 1; k <= to; ++k) t += between + lines[static_cast<std::size_t>(k - 1)];
    return t.substr(0, 99);
  };
  std::vector<std::string> want = {lines[0], joined(2, 4, "\x7f")};
  for (int k = 5; k <= 10; ++k) want.push_back(lines[static_cast<std::size_t>(k - 1)]);
  want.push_back(joined(11, 17, "\x7f"));
  for (int k = 18; k <= 25; ++k) want.push_back(lines[static_cast<std::size_t>(k - 1)]);
  want.push_back(joined(26, 29, ""));
  EXPECT_EQ(note_texts(saved_entities("plate")), want);
  // As the README says of its example.
  EXPECT_EQ(want[0], "MOUNTING PLATE");
  EXPECT_EQ(want[17], "ACME ENGINEERING WORKS LTD");
}

}  // namespace
