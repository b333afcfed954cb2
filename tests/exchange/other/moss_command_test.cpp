// The MOSS interface command through its link with console keys: the name
// rule of each operation, names too long, existing files, the model name
// and scale factor with their back keys and entry error, the GENIO file
// written and read back, Picard files read with their levels and window
// (MOSS graphics files: moss_graphics_test.cpp).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/block_macsta.h"
#include "engine/window/plot_printing.h"
#include "exchange/other/moss/genio_writer.h"
#include "exchange/other/moss/moss_command.h"
#include "platform/units/units.h"
#include "tests/exchange/other/moss_file_fixture.h"
#include "tests/exchange/other/overwrite_policy_cases.h"
#include "tests/support/genio_decoder.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t MOSS_LINK = 26;

TEST(MossNames, EachOperationKeepsItsSuffixesAndAddsItsOwn) {
  const struct {
    std::int32_t operation;
    std::string typed;
    std::optional<std::string> name;
  } cases[] = {
      {MOSS_WRITE_GENIO, "road", "road.gio"},
      {MOSS_WRITE_GENIO, "road.GIO", "road.GIO"},
      {MOSS_WRITE_GENIO, "a.b", "a.b.gio"},
      {MOSS_WRITE_GENIO, ".gio", ".gio.gio"},  // four characters are too few to end in the suffix
      {MOSS_WRITE_GENIO, "plan.mos", "plan.mos.gio"},
      {MOSS_WRITE_GENIO, "plan.Gio", "plan.Gio.gio"},
      {MOSS_READ_GENIO, "plan.MGF", "plan.MGF.gio"},
      {MOSS_READ_GRAPHICS, "plan.gio", "plan.gio"},
      {MOSS_READ_GRAPHICS, "plan.MGF", "plan.MGF"},
      {MOSS_READ_GRAPHICS, "plan.mos", "plan.mos.mgf"},
      {MOSS_READ_GRAPHICS, "plan", "plan.mgf"},
      {MOSS_READ_PICARD, "plan.mgf", "plan.mgf"},
      {MOSS_READ_PICARD, "plan.GIO", "plan.GIO"},
      {MOSS_READ_PICARD, "plan.MOS", "plan.MOS"},
      {MOSS_READ_PICARD, "plan.txt", "plan.txt.mos"},
      {MOSS_READ_PICARD, "tab\tname", "tab_name.mos"},
      {MOSS_WRITE_GENIO, std::string(96, 'n'), std::string(96, 'n') + ".gio"},
      {MOSS_WRITE_GENIO, std::string(97, 'n'), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(moss_file_name(c.typed, c.operation), c.name) << c.operation << " " << c.typed;
}

class MossCommand : public MossFileTest {
 protected:
  void SetUp() override {
    MossFileTest::SetUp();
    std::memset(VIEWST.drawing_name, ' ', sizeof VIEWST.drawing_name);
    std::memcpy(VIEWST.drawing_name, "slab", 4);
  }
  void moss(const std::string& keys) { ASSERT_NO_FATAL_FAILURE(run(MOSS_LINK, 0, keys)); }
  std::vector<std::string> lines(const std::string& name) { return testsupport::read_lines(work() / name); }
  // Everything the console showed from `from` on.
  std::string shown(std::size_t from = 0) { return console().substr(from); }
};

TEST_F(MossCommand, AGenioFileIsWrittenWithTheKeyedModelAndScale) {
  point(2, 3);
  moss("1road<ROAD<2.5<]");
  ASSERT_TRUE(ended()) << console();
  EXPECT_FLOAT_EQ(CMDSTA.last_plot_scale, 2.5f);
  ASSERT_TRUE(fs::exists(work() / "road.gio")) << console();
  const genio_decoder::DecodedFile d = genio_decoder::decode(lines("road.gio"));
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.model, "ROAD");
  ASSERT_EQ(d.strings.size(), 2u);
  // The point's diagonals at the scale 2.5: 0.03125 / 2.5 each way.
  EXPECT_NEAR(d.strings[0].points[0][0], 2 - 0.0125, 1e-7);
  EXPECT_FALSE(units::is_open(MOSS_UNIT));
  EXPECT_NE(console().find("Writing GENIO File"), std::string::npos);
}

TEST_F(MossCommand, KeyedNamesFollowTheOperationsRuleAndTheDrawingNameIsTheDefault) {
  line(0, 0, 1, 1);
  moss("1road.GIO<m<1<]");
  EXPECT_TRUE(fs::exists(work() / "road.GIO"));
  moss("1a.b<m<1<]");
  EXPECT_TRUE(fs::exists(work() / "a.b.gio"));
  moss("1<m<1<]");
  EXPECT_TRUE(fs::exists(work() / "slab.gio")) << "Enter alone takes the drawing's name";
  EXPECT_TRUE(ended());
}

TEST_F(MossCommand, ANamePickedInTheListingGoesOnAsIfTyped) {
  line(0, 0, 1, 1);
  testsupport::write_file(work() / "listed.gio", "old\n");
  // The done key with nothing typed lists the GENIO files and asks again;
  // the console's keys end there.
  moss("1]");
  EXPECT_FALSE(ended());
  EXPECT_EQ(SYSMOD.list_kind, 65) << "the name is asked again with the listing's code";
  // The input reader hands a pick in the listing to the command at step 8,
  // the name less its suffix at the start of the construction area.
  std::memset(CONWRK.name_field, ' ', sizeof CONWRK.name_field);
  std::memcpy(CONWRK.name_field, "listed", 6);
  CMDSTA.reply = 6;
  CMDSTA.step = 8;
  SYSMOD.list_kind = 65;
  resume(MOSS_LINK, "m<1<", at(0, 0));
  EXPECT_TRUE(ended()) << console();
  EXPECT_EQ(genio_decoder::decode(lines("listed.gio")).error, "") << "the listed file written over";
}

TEST_F(MossCommand, ANameOfMoreThan96CharactersIsRefused) {
  const std::size_t from = console().size();
  moss("1" + std::string(97, 'n') + "x");
  EXPECT_NE(shown(from).find("ERROR - Invalid Character Range"), std::string::npos) << shown(from);
  EXPECT_TRUE(ended());
  for (const auto& e : fs::directory_iterator(work())) ADD_FAILURE() << "a file was made: " << e.path();
}

TEST_F(MossCommand, AnExistingFileFollowsTheOverwritePolicy) {
  const std::vector<OverwriteCase> cases = {
      {0, "2[[", "File Exists, Overwrite?", false},
      {0, "1m<1<]", "File Exists, Overwrite?", true},
      {2, "x[[", "File Exists, Overwrite Not Allowed", false},
      {1, "m<1<]", nullptr, true},
  };
  expect_overwrite_policy(
      cases, work() / "keep.gio", [this](const std::string& keys) { moss("1keep<" + keys); },
      [this] { return console(); }, [this] { return ended(); });
}

TEST_F(MossCommand, AScaleOfZeroIsAnEntryErrorAndTheFormIsAskedAgain) {
  line(0, 0, 1, 1);
  moss("1zero<m<0<]2.5<]");
  const std::string s = console();
  const std::size_t error = s.find("The Entry Of A Non-Positive\nValue Is Not Legal Here");
  ASSERT_NE(error, std::string::npos) << s;
  EXPECT_NE(s.find("Scale Fac", error), std::string::npos) << "the scale is asked again";
  EXPECT_TRUE(ended());
  EXPECT_FLOAT_EQ(CMDSTA.last_plot_scale, 2.5f) << s;
  EXPECT_TRUE(fs::exists(work() / "zero.gio"));
}

TEST_F(MossCommand, TheBackKeyGoesFromTheScaleToTheModelToTheName) {
  moss("1back<m<[[[[");
  const std::string s = console();
  const std::size_t scale = s.find("Scale Fac");
  ASSERT_NE(scale, std::string::npos) << s;
  const std::size_t model = s.find("Key In Model File Name", scale);
  ASSERT_NE(model, std::string::npos) << s;
  EXPECT_NE(s.find("Press ENTER Or Enter New File Name", model), std::string::npos) << s;
  EXPECT_TRUE(ended());
  EXPECT_FALSE(units::is_open(MOSS_UNIT));
  EXPECT_FALSE(fs::exists(work() / "back.gio")) << "the file left unwritten is not kept";
}

TEST_F(MossCommand, EndingAtTheModelNameClosesTheFile) {
  moss("1stop<]");
  EXPECT_TRUE(ended());
  EXPECT_FALSE(units::is_open(MOSS_UNIT));
  EXPECT_FALSE(fs::exists(work() / "stop.gio"));
}

TEST_F(MossCommand, AGenioFileIsReadBackAndTheViewsFitted) {
  line(100, 100, 200, 150);
  moss("1round<m<1<]");
  ASSERT_TRUE(fs::exists(work() / "round.gio"));
  const std::int32_t before = newest();
  moss("3round<");
  EXPECT_TRUE(ended()) << console();
  const std::vector<MossEntity> made = stored(before);
  ASSERT_EQ(made.size(), 1u) << console();
  EXPECT_EQ(made[0].type, 2);
  EXPECT_EQ(made[0].level, 0);
  EXPECT_EQ(made[0].reals, (std::vector<float>{0, 1, 100, 100, 0, 200, 150, 0}));
  EXPECT_EQ(ADCOM.current_level, 7);
  EXPECT_EQ(MACSTA.journal_suspend, 0);
  EXPECT_FALSE(units::is_open(MOSS_UNIT));
  // The window fitted to the drawing's extents.
  EXPECT_LE(VIEWST.window_min[0], 100.0f);
  EXPECT_GE(VIEWST.window_max[0], 200.0f);
  EXPECT_GT(VIEWST.window_min[0], 0.0f) << "not the window of before, which held the origin";
}

TEST_F(MossCommand, InDialogModeAChosenGenioFileIsReadAndAnyOtherPathIsAskedFor) {
  // The questions of the dialog mode are not on the console: what is read
  // tells which road the name took.
  line(1, 1, 2, 2);
  moss("1picked<m<1<");
  ASSERT_TRUE(fs::exists(work() / "picked.gio"));
  ICNTL.dialog_mode = 1;
  // The path the frame's chooser left names a GENIO file: it is read with no name keyed.
  chosen_file_path = (work() / "plan.gio").string();
  fs::copy_file(work() / "picked.gio", work() / "plan.gio");
  std::int32_t before = newest();
  moss("3");
  EXPECT_TRUE(ended());
  EXPECT_EQ(stored(before).size(), 1u);
  // A path of another kind is chosen again; without a window the chooser
  // answers Cancel and the name is keyed.
  chosen_file_path = (work() / "plan.dxf").string();
  testsupport::write_file(work() / "plan.dxf", "0\nEOF\n");
  before = newest();
  moss("3picked<");
  EXPECT_TRUE(ended());
  EXPECT_EQ(stored(before).size(), 1u);
  // The GENIO Output dialog's Cancel falls through to the questions too.
  moss("1again<m<1<");
  EXPECT_TRUE(fs::exists(work() / "again.gio"));
  ICNTL.dialog_mode = 0;
  chosen_file_path.clear();
}

TEST_F(MossCommand, AMissingFileCannotBeOpened) {
  const std::size_t from = console().size();
  moss("3missing<x");
  EXPECT_NE(shown(from).find("File Cannot Be Opened"), std::string::npos) << shown(from);
  EXPECT_TRUE(ended());
  moss("2<");
  EXPECT_TRUE(ended()) << "Enter alone ends a read";
}

TEST_F(MossCommand, APicardFileIsReadWithItsLevelsAndWindow) {
  // Named plan.mgf, which Read A MOSS Picard File opens as typed.
  put_file("plan.mgf",
           {"    3       0.000       0.000", "    2      10.000       0.000", "    3      20.000       0.000",
            "   11       3.000       0.000", "    2      30.000       0.000"});
  const std::int32_t before = newest();
  moss("2plan.mgf<");
  EXPECT_TRUE(ended()) << console();
  const std::vector<MossEntity> made = stored(before);
  // The line the move ends; the move's point kept through the pen record
  // and drawn on with the pen it sets.
  ASSERT_EQ(made.size(), 2u) << console();
  EXPECT_EQ(made[0].type, 2);
  EXPECT_EQ(made[0].level, 1023) << "no level record: level -1, kept as 1023";
  EXPECT_EQ(made[0].pen, 0);
  EXPECT_EQ(made[1].type, 8);
  EXPECT_EQ(made[1].pen, 2);
  EXPECT_EQ(made[1].reals, (std::vector<float>{1, 2, 0, 20, 0, 30, 0, 1e11f, 1e11f, -1e11f, -1e11f}));
  EXPECT_EQ(ADCOM.current_pen, 2) << "the pen record's pen stays current";
  EXPECT_EQ(ADCOM.current_level, 7);
  EXPECT_EQ(MACSTA.journal_suspend, 0);
  EXPECT_FALSE(units::is_open(MOSS_UNIT));

  put_file("site.mos",
           {" 1201     100.000      80.000", "    3      10.000      10.000", "    2      50.000      40.000"});
  moss("2site<");
  EXPECT_TRUE(ended());
  EXPECT_EQ(VIEWST.window_min[0], 0.0f);
  EXPECT_EQ(VIEWST.window_min[1], 0.0f);
  EXPECT_EQ(VIEWST.window_max[0], 100.0f);
  EXPECT_EQ(VIEWST.window_max[1], 80.0f);
  EXPECT_EQ(stored(before).back().level, 0);
}

}  // namespace
