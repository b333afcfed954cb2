// The drawing files a user keeps, from the console: a drawing file that may
// not be written stays as it was through every command that files the
// drawing; a drawing is saved over its own file while another folder is
// current; a drawing saved untouched is written the same; files that are no
// drawing, cut short or damaged are each told and left as they were; a
// drawing saved, undone, redone and packed keeps its entities, as ezdxf
// reads them from exports before and after.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/session_keys.h"
#include "tests/support/dxf_check.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;
using testsupport::RunOptions;
using testsupport::RunResult;
using testsupport::TempDir;

namespace {

using session_keys::SAVE_AND_QUIT;
using session_keys::SLICE_WITH_LINES;

// Leaves the program without saving: save no, quit yes, no new drawing.
const std::string QUIT_UNSAVED = "4n\ny\nn\n";
// The notice of a drawing opened read-only, shown until a key is given.
const std::string READ_ONLY_NOTICE = "This Drawing Has Been Opened";

class DrawingFilesSession : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(work()); }
  fs::path work() const { return box_.path() / "work"; }

  // zovozi -nodisplay in the work folder with `keys`. With `bound`, file
  // permissions bind it as they bind an ordinary user: the super-user's
  // run goes through setpriv without the capabilities that pass over them.
  RunResult run(const std::string& keys, std::vector<std::string> args = {}, bool bound = false) {
    RunOptions o;
    o.args = std::move(args);
    o.args.insert(o.args.end(), {"-nodisplay", "-user", "tester"});
    o.working_dir = work().string();
    o.input = keys;
    if (!bound || ::geteuid() != 0) return testsupport::run_zovozi(box_, o);
    // util-linux, part of every Debian system.
    EXPECT_TRUE(fs::exists("/usr/bin/setpriv")) << "setpriv is missing: the run is not bound to file permissions";
    o.args.insert(o.args.begin(), {"--bounding-set=-all", "--inh-caps=-all", "--", testsupport::program_path()});
    return testsupport::run_zovozi_program("/usr/bin/setpriv", box_, o);
  }

  TempDir box_;
};

// Main menu item 7, Plot/Input/Output; item 12 (key '@'), DXF Interface,
// Create A DXF File, the pen size as it stands, the file `name` with header
// and tables; back to the main menu.
std::string export_dxf(const std::string& name) { return "7@\n1\n]\n" + name + "<\n1\n[\n"; }

// The entities of a DXF file the program wrote, as ezdxf reads them.
std::vector<testsupport::DxfEntity> dxf_entities(const fs::path& file) {
  const testsupport::DxfCheck c = testsupport::check_dxf_with_ezdxf(file.string());
  EXPECT_TRUE(c.read) << file;
  EXPECT_EQ(c.audit_errors, 0) << file;
  return c.entities;
}

// A drawing file of mode 444 in a folder the user may write: opened, it is
// read-only, and neither the save, nor the release, nor the reload (which
// saves first), nor the save a batch conversion offers replaces it; each
// says why. Save as files it under a new name.
TEST_F(DrawingFilesSession, AReadOnlyDrawingKeepsItsFileThroughEveryRoadThatSaves) {
  ASSERT_EQ(run(SLICE_WITH_LINES + SAVE_AND_QUIT).exit_code, 0);
  const fs::path drawing = work() / "slice.dwg";
  const std::string before = testsupport::read_file(drawing);
  ASSERT_FALSE(before.empty());
  fs::permissions(drawing, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directory(work() / "batch");
  fs::copy_file(drawing, work() / "batch" / "other.dwg");

  // The read-only notice on opening; Save/Quit/New, save yes; Drawing
  // Management (6, 1): Release Drawing As Final (5; "y" answers the notice,
  // or the question had the release gone on), then Reload (2), yes; Save
  // Current Drawing As (1) "copy", sheet 0, in the current folder (Enter);
  // a line keyed in, and the batch DXF conversion (Plot/Input/Output, DXF
  // Interface, 3), whose offer to save first is taken; then saved under
  // that name.
  const std::string keys = "<" + std::string("4y\n<") + "615y[[\n" + "612y\n[[\n" + "02\n1<1<2<2<]\n[[\n" +
                           "7@\n3\n]\ny\n<\n[\n" + "611copy<\n0<]\n[[\n" + SAVE_AND_QUIT;
  const RunResult r = run(keys, {"slice"}, true);
  ASSERT_FALSE(r.timed_out) << r.out;
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Opening, the save and the release each show the notice.
  EXPECT_EQ(testsupport::count_of(r.out, READ_ONLY_NOTICE), 3u) << r.out;
  EXPECT_NE(r.out.find("Reload the Drawing?"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Cannot Save Drawing", r.out.find("Reload the Drawing?")), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Step 2 Of 6"), std::string::npos) << "the reload went on without its save\n" << r.out;
  // The batch did not replace the drawing it could not save.
  EXPECT_NE(r.out.find("Drawing Not Saved", r.out.find("Save the Drawing Modifications?")), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(work() / "batch" / "other.dxf"));
  // Only the drawing saved as "copy" was saved.
  EXPECT_EQ(testsupport::count_of(r.out, "Drawing Has Been Saved"), 1u) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved", r.out.find("copy , sh 0")), std::string::npos) << r.out;

  EXPECT_TRUE(testsupport::read_file(drawing) == before) << "the read-only drawing file was written";
  EXPECT_EQ(fs::status(drawing).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(fs::exists(work() / "slice.sav"));
  EXPECT_TRUE(fs::is_regular_file(work() / "copy.dwg")) << r.out;
}

// A drawing keeps its own file when another folder becomes current: saved
// after Change Directory, and when a batch conversion offers the save before
// its folder becomes the current one, it is filed over that file, not in
// the other folder nor beside the drawings of the batch.
TEST_F(DrawingFilesSession, ADrawingIsSavedOverItsOwnFileWhileAnotherFolderIsCurrent) {
  REQUIRE_EZDXF();
  ASSERT_EQ(run(SLICE_WITH_LINES + SAVE_AND_QUIT).exit_code, 0);
  fs::create_directory(work() / "other");
  fs::create_directory(work() / "batch");
  fs::copy_file(work() / "slice.dwg", work() / "batch" / "drawn.dwg");
  // A line keyed in; Drawing Management (6, 1), Change Directory (7):
  // "other"; saved, not quit. Another line; Plot/Input/Output, DXF
  // Interface, Folder of dwg Files to dxf files (3), the pen size as it
  // stands, save yes, the folder.
  const std::string keys = "02\n1<1<2<2<]\n[[\n" + std::string("617other<\n[[\n") + "4y\nn\n" + "02\n3<3<4<4<]\n[[\n" +
                           "7@\n3\n]\ny\n../batch<\n" + QUIT_UNSAVED;
  const RunResult r = run(keys, {"slice"});
  ASSERT_FALSE(r.timed_out) << r.out;
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(testsupport::count_of(r.out, "Drawing Has Been Saved"), 1u) << r.out;
  EXPECT_NE(r.out.find("Save the Drawing Modifications?"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(work() / "batch" / "drawn.dxf")) << r.out;
  EXPECT_TRUE(fs::is_empty(work() / "other")) << "the drawing was saved into the folder made current";
  EXPECT_FALSE(fs::exists(work() / "batch" / "slice.dwg")) << "the drawing was saved into the batch's folder";

  // Its file holds both lines: exported from it, ezdxf reads six.
  ASSERT_EQ(run(export_dxf("both") + QUIT_UNSAVED, {"slice"}).exit_code, 0);
  std::size_t lines = 0;
  for (const testsupport::DxfEntity& e : dxf_entities(work() / "both.dxf")) lines += e.type == "LINE" ? 1 : 0;
  EXPECT_EQ(lines, 6u);
}

// The file as saved, less what a save stamps anew: the date and time of the
// directory entry (words 10 and 11), the header area's copy of the date of
// the save before (word 2447) and the header checksum that covers it (entry
// word 14).
std::string without_save_stamp(std::string file) {
  if (file.size() < 60 + 4 * 2560) return file;
  for (const std::size_t word : {10u, 11u, 14u}) file.replace(4 * (word - 1), 4, 4, '\0');
  file.replace(60 + 4 * (2447 - 1), 4, 4, '\0');
  return file;
}

// A drawing opened and saved with no change, twice: the second save writes
// the file the first wrote.
TEST_F(DrawingFilesSession, ADrawingOpenedAndSavedUntouchedIsWrittenTheSame) {
  ASSERT_EQ(run(SLICE_WITH_LINES + SAVE_AND_QUIT).exit_code, 0);
  const fs::path drawing = work() / "slice.dwg";
  ASSERT_EQ(run(SAVE_AND_QUIT, {"slice"}).exit_code, 0);
  const std::string first = testsupport::read_file(drawing);
  const RunResult r = run(SAVE_AND_QUIT, {"slice"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  const std::string second = testsupport::read_file(drawing);
  EXPECT_EQ(second.size(), first.size());
  EXPECT_TRUE(without_save_stamp(second) == without_save_stamp(first)) << "the untouched drawing was saved otherwise";
}

// A drawing file made otherwise than the program makes it, opened from the
// command line: what the user is told, and whether the drawing opens.
struct DamagedFile {
  const char* name;
  // The file's bytes from a good drawing's; an empty result with `folder`
  // makes a folder of the drawing's name.
  std::string (*make)(const std::string& good);
  const char* message;
  bool opens;  // with the damage reported, the drawing is open and edited on
  bool folder = false;
};

// The byte `at` of `good` with its bits `flip` inverted. A drawing file
// holds the directory entry (60 bytes), the header area (2,560 words) and
// then the pages, each word most significant byte first.
std::string flipped(const std::string& good, std::size_t at, unsigned char flip) {
  std::string bad = good;
  bad[at] = static_cast<char>(static_cast<unsigned char>(bad[at]) ^ flip);
  return bad;
}

const DamagedFile DAMAGED_FILES[] = {
    {"empty", [](const std::string&) { return std::string(); }, "Drawing Name Invalid", false},
    {"text", [](const std::string&) { return std::string(400, 'z') + "\n"; }, "Drawing Name Invalid", false},
    {"folder", [](const std::string&) { return std::string(); }, "Drawing Name Invalid", false, true},
    // Cut inside the header area, and at a third of the file.
    {"cut_header", [](const std::string& g) { return g.substr(0, 60 + 4 * 700); }, "Drawing Name Invalid", false},
    // The header mark "PHD:" (bytes 60-63) damaged.
    {"no_mark", [](const std::string& g) { return flipped(g, 61, 0x20); }, "Drawing Name Invalid", false},
    // The release word (header word 314) raised to one not yet made.
    {"newer", [](const std::string& g) { return flipped(g, 60 + 4 * 313 + 2, 0x08); }, "Drawing Access Denied", false},
    // The block total of the directory entry (word 13) set far past the
    // file's end: what the file holds loads.
    {"entry", [](const std::string& g) { return flipped(g, 4 * 12, 0x40); }, "CAD Vek Main Menu", true},
    // The lowest bit of a word in the pages: the data checksum no longer
    // matches, the user is warned and the drawing opens.
    {"page", [](const std::string& g) { return flipped(g, g.size() - 97, 0x01); }, "One or more fatal database errors",
     true},
};

TEST_F(DrawingFilesSession, EachDamagedDrawingFileIsToldAndLeftAsItWas) {
  ASSERT_EQ(run(SLICE_WITH_LINES + SAVE_AND_QUIT).exit_code, 0);
  const std::string good = testsupport::read_file(work() / "slice.dwg");
  ASSERT_GT(good.size(), 60u + 4 * 2560);
  for (const DamagedFile& d : DAMAGED_FILES) {
    SCOPED_TRACE(d.name);
    const fs::path file = work() / (std::string(d.name) + ".dwg");
    if (d.folder)
      fs::create_directory(file);
    else
      testsupport::write_file(file, d.make(good));
    const std::string before = d.folder ? "" : testsupport::read_file(file);
    // Refused, the Drawing Menu follows: Quit (5). Opened, the fatal-error
    // message takes a key, and the drawing is left unsaved.
    const RunResult r = run(d.opens ? "<4n\ny\nn\n" : "5\n", {d.name});
    ASSERT_FALSE(r.timed_out) << r.out;
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find(d.message), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("CAD Vek Main Menu") != std::string::npos, d.opens) << r.out;
    if (d.opens) {
      EXPECT_NE(r.out.find("Drawing Not Saved"), std::string::npos) << r.out;
    }
    if (d.folder) {
      EXPECT_TRUE(fs::is_directory(file) && fs::is_empty(file));
    } else {
      EXPECT_TRUE(testsupport::read_file(file) == before) << "the damaged file was written";
    }
  }
  // Nothing else came or went: no scratch or temporary file beside them.
  std::size_t files = 0;
  for (const auto& e : fs::directory_iterator(work())) {
    ++files;
    EXPECT_EQ(e.path().extension(), ".dwg") << e.path();
  }
  EXPECT_EQ(files, std::size(DAMAGED_FILES) + 1);
}

// A line deleted between others, then an arc; saved, the arc undone and
// saved, redone, and the drawing packed by Reload: the undone save lacks the
// arc, and exports before and after the pack hold the same entities where
// the keys put them.
TEST_F(DrawingFilesSession, UndoAndRedoAcrossASaveAndAPackKeepTheEntities) {
  REQUIRE_EZDXF();
  const std::string keys = session_keys::NEW_SLICE + "02\n0<0<10<5<]\n10<5<20<5<]\ny\n[[\n" + "34\n" +
                           "02\n20<5<20<0<]\n[[\n" +
                           // Arc/Circle/Fillet, Key In Center Coordinates:
                           // centre (5, 5), radius 1, from 0 to 90 degrees.
                           "!2\n5<5<0]\n1<0<90]\n[[\n" +
                           // Save, not quit; undo; save; redo (Ctrl-U).
                           "4y\nn\n" + "U\n" + "4y\nn\n" + export_dxf("undone") + "\x15\n" + export_dxf("before") +
                           // Drawing Management, Reload, yes.
                           "612y\n" + export_dxf("after") + SAVE_AND_QUIT;
  const RunResult r = run(keys);
  ASSERT_FALSE(r.timed_out) << r.out;
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Step 6 Of 6, Adjusting Pointers"), std::string::npos) << r.out;
  EXPECT_EQ(testsupport::count_of(r.out, "Drawing Has Been Saved"), 3u) << r.out;

  struct Want {
    std::string type;
    std::vector<double> numbers;
  };
  const std::vector<Want> lines = {{"LINE", {0, 0, 0, 10, 5, 0}}, {"LINE", {20, 5, 0, 20, 0, 0}}};
  std::vector<Want> all = lines;
  all.push_back({"ARC", {5, 5, 0, 1, 0, 90, 0, 0, 1}});
  const auto expect_entities = [](const std::vector<testsupport::DxfEntity>& got, const std::vector<Want>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(got[k].type, want[k].type);
      ASSERT_EQ(got[k].numbers.size(), want[k].numbers.size());
      for (std::size_t n = 0; n < want[k].numbers.size(); ++n)
        EXPECT_NEAR(got[k].numbers[n], want[k].numbers[n], 1e-5) << n;
    }
  };
  {
    SCOPED_TRACE("undone and saved");
    expect_entities(dxf_entities(work() / "undone.dxf"), lines);
  }
  const std::vector<testsupport::DxfEntity> before = dxf_entities(work() / "before.dxf");
  {
    SCOPED_TRACE("redone, before the pack");
    expect_entities(before, all);
  }
  {
    SCOPED_TRACE("after the pack");
    expect_entities(dxf_entities(work() / "after.dxf"), all);
  }
}

}  // namespace
