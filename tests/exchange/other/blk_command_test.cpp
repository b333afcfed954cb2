// The bulk-data command through its link with console keys: the file names,
// what each kind of entity writes, a selection in pick order, the back key
// at the field format, the progress, and reading a file written here by
// hand into the drawing.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/exec/block_ibcom.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/block_macsta.h"
#include "engine/store/block_adcom.h"
#include "engine/store/entity_read.h"
#include "exchange/other/bulk/blk_command.h"
#include "exchange/other/bulk/blk_records.h"
#include "platform/units/units.h"
#include "tests/output/output_command_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t BULK_LINK = 199;
constexpr std::int32_t WRITE = 2;
constexpr std::int32_t READ = 1;

TEST(BlkNames, TypedNamesGetTheExtensionUnlessTheyEndInIt) {
  const struct {
    std::string typed;
    std::optional<std::string> name;
  } cases[] = {
      {"a.b", "a.b.blk"},
      {"x.BLK", "x.BLK"},
      {"plan.blk", "plan.blk"},
      {"ab", "ab.blk"},
      {".blk", ".blk.blk"},  // four characters are too few to end in the extension
      {"x.Blk", "x.Blk.blk"},
      {std::string(96, 'n'), std::string(96, 'n') + ".blk"},
      {std::string(97, 'n'), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(blk_file_name(c.typed), c.name) << c.typed;
}

TEST(BlkNames, TheDialogResultHoldsTheEntitiesAndTheDecimals) {
  EXPECT_EQ(blk_dialog_choice(2 + 4 * 3).entities, 2);
  EXPECT_EQ(blk_dialog_choice(2 + 4 * 3).decimals, 3);
  EXPECT_EQ(blk_dialog_choice(1 + 4 * 6).entities, 1);
  EXPECT_EQ(blk_dialog_choice(1 + 4 * 6).decimals, 6);
}

class BlkCommand : public OutputCommandTest {
 protected:
  void SetUp() override {
    OutputCommandTest::SetUp();
    ENTHDR.adcom_last_entity = 0;
    ADCOM.current_level = 0;
    ADCOM.current_pen = 0;
    SYSMOD.colour = 0;
    SYSMOD.weight = 0;
    CMDSTA.line_font = 0;
    SYSMOD.area_fill = 0;
  }
  void bulk(std::int32_t direction, const std::string& keys,
            std::vector<std::pair<std::int32_t, std::int32_t>> picks = {}) {
    ASSERT_NO_FATAL_FAILURE(run(BULK_LINK, direction, keys, std::move(picks)));
  }
  std::vector<std::string> lines(const std::string& name) { return testsupport::read_lines(work() / name); }
  // Lines of the records with `code` in columns 1-4.
  std::vector<std::string> records(const std::string& name, std::int32_t code) {
    std::string head = std::to_string(code);
    head = std::string(4 - head.size(), ' ') + head;
    std::vector<std::string> out;
    for (const std::string& l : lines(name))
      if (l.compare(0, 4, head) == 0) out.push_back(l);
    return out;
  }
  void write_file(const std::string& name, const std::vector<std::string>& records) {
    std::ofstream out(work() / name);
    for (const std::string& r : records) out << r << "\n";
  }
};

TEST_F(BlkCommand, KeyedNamesFollowTheNameRule) {
  line(0, 0, 1, 1);
  bulk(WRITE, "a.b<23");
  EXPECT_TRUE(ended());
  EXPECT_TRUE(fs::exists(work() / "a.b.blk")) << console();
  bulk(WRITE, "x.BLK<23");
  EXPECT_TRUE(fs::exists(work() / "x.BLK"));
  EXPECT_FALSE(fs::exists(work() / "x.BLK.blk"));
  const std::string longest(96, 'n');
  bulk(WRITE, longest + "<23");
  EXPECT_TRUE(fs::exists(work() / (longest + ".blk")));
  bulk(WRITE, std::string(97, 'm') + "<x");
  EXPECT_TRUE(ended());
  EXPECT_NE(console().find("ERROR - Invalid Character Range"), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(work()), fs::directory_iterator()), 3);
  EXPECT_FALSE(units::is_open(BLK_UNIT));
}

TEST_F(BlkCommand, EachStoredKindWritesItsRecords) {
  point(1, 2, 3);
  line(1, 2, -0.5f, 10);
  make_curve({TYPE_ARC, 0, 0, {}, {0, 1.5707964f, 4, 5, 0.5f, 2}});
  // A 2-D string of 7 points, at depth 0.25.
  std::vector<float> string = {1, 7, 0.25f};
  for (int k = 0; k < 7; ++k) string.insert(string.end(), {static_cast<float>(k), static_cast<float>(k % 2)});
  string.insert(string.end(), {0, 0, 6, 1});
  make_curve({TYPE_2D_STRING, 2, 0, {7}, string});
  bulk(WRITE, "kinds<23");
  ASSERT_TRUE(ended());
  const std::vector<std::string> r = lines("kinds.blk");
  ASSERT_EQ(r.size(), 8u) << console();
  EXPECT_EQ(r[0], "   0           0           0           0           0           0");
  EXPECT_EQ(r[1], "   1       1.000       2.000       3.000");
  EXPECT_EQ(r[2], "   2       1.000       2.000       0.000      -0.500      10.000       0.000");
  EXPECT_EQ(r[3], "   3       0.000       1.571       4.000       5.000       0.500       2.000");
  EXPECT_EQ(r[4], "   8       0.250       0.000       0.000");
  // The points three to a record: 6, 6 and 2 reals.
  EXPECT_EQ(r[5], " 108       0.000       0.000       1.000       1.000       2.000       0.000");
  EXPECT_EQ(r[6], " 108       3.000       1.000       4.000       0.000       5.000       1.000");
  EXPECT_EQ(r[7], " 108       6.000       0.000");
  EXPECT_EQ(IBCOM.words[0], 3);
  EXPECT_EQ(SYSMOD.device, 0) << "the device goes back to the screen";
  EXPECT_EQ(CMDSTA.output_target, 1);
}

// Values of every kind a field meets, from raw generator words (their
// sequence is fixed by the standard): 0 and -0.0, sixteenths (exact halves
// at one to three decimals), any finite float, and values from 1e-8 to
// 1e7 of either sign (the larger ones too wide for their fields).
float varied_value(std::mt19937& random) {
  const std::uint32_t kind = random() % 8;
  if (kind == 0) return 0.0f;
  if (kind == 1) return -0.0f;
  if (kind == 2) return static_cast<float>(static_cast<std::int32_t>(random() % 2001) - 1000) / 16.0f;
  if (kind == 3) {
    const float v = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    return std::isfinite(v) ? v : 1.5f;
  }
  double v = static_cast<double>(random()) / 4294967296.0 - 0.5;
  for (std::uint32_t k = random() % 16; k > 0; --k) v *= 10.0;
  return static_cast<float>(v * 1e-8);
}

// 120 points, lines and arcs of varied values written with one to six
// decimals: each file byte for byte the one the writer gave before its
// fields were made without printf (tests/data/bulk/varied_values_f12.N.blk).
TEST_F(BlkCommand, VariedValuesAreWrittenAsTheRecordedFiles) {
  std::mt19937 random(144);
  for (int k = 0; k < 40; ++k) {
    float w[8];
    for (float& v : w) v = varied_value(random);
    point(w[0], w[1], w[2]);
    make_curve({TYPE_LINE, 0, 0, {}, {0, 1, w[2], w[3], w[4], w[5], w[6], w[7]}});
    make_curve({TYPE_ARC, 0, 0, {}, {w[0], w[7], w[1], w[6], w[2], w[5]}});
  }
  for (int d = 1; d <= 6; ++d) {
    const std::string name = "varied_values_f12." + std::to_string(d) + ".blk";
    bulk(WRITE, name + "<2" + std::to_string(d) + "x");  // a key after "Values Too Wide For Fields"
    ASSERT_TRUE(ended()) << console();
    EXPECT_EQ(testsupport::read_file(work() / name),
              testsupport::read_file(fs::path(testsupport::test_data_dir()) / "bulk" / name))
        << name;
  }
}

TEST_F(BlkCommand, ANoteWritesItsHeaderAndItsLinesAndAttributesOnlyWhenTheyChange) {
  line(0, 0, 1, 0);
  line(0, 1, 1, 1);
  const std::string text = std::string("AB") + '\x7f' + "C";
  std::vector<std::int32_t> ints = {1 << 10, static_cast<std::int32_t>(text.size()), 0};
  for (std::size_t k = 0; k < text.size(); ++k)
    ints[2] |= static_cast<std::int32_t>(static_cast<unsigned char>(text[k])) << (8 * k);
  const std::int32_t note =
      make_curve({TYPE_NOTE, 1, 0, ints, {2, 3, 0.25f, 0.5f, 1.5707964f, 1.1f, 1, 1.5f, 0, 0, 0, 0, 0}});
  eu02(note);
  ENTHDR.level = 7;
  ENTHDR.colour = 3;
  eu03(note);
  bulk(WRITE, "note<23");
  const std::vector<std::string> r = lines("note.blk");
  ASSERT_EQ(r.size(), 7u) << console();
  EXPECT_EQ(r[0], "   0           0           0           0           0           0");
  EXPECT_EQ(r[1].substr(0, 4), "   2");
  EXPECT_EQ(r[2].substr(0, 4), "   2") << "the second line's attributes are the first's";
  EXPECT_EQ(r[3], "   0           7           0           3           0           0");
  EXPECT_EQ(r[4], "  37       2.000       3.000       0.500       0.250      90.000       1.000");
  EXPECT_EQ(r[5], " 137 AB");
  EXPECT_EQ(r[6], " 137 C");
}

TEST_F(BlkCommand, CurvesWithoutRecordsOfTheirOwnArriveAsLinesInViewCoordinates) {
  make_3d_string({{{0, 0, 5}, {2, 0, 5}, {2, 3, 5}}});
  bulk(WRITE, "strokes<23");
  const std::vector<std::string> strokes = records("strokes.blk", BLK_LINE);
  ASSERT_EQ(strokes.size(), 2u) << testsupport::read_file(work() / "strokes.blk") << console();
  EXPECT_EQ(strokes[0], "   2       0.000       0.000       0.000       2.000       0.000       0.000");
  EXPECT_EQ(strokes[1], "   2       2.000       0.000       0.000       2.000       3.000       0.000");
}

TEST_F(BlkCommand, ScreenSelectWritesThePickedEntitiesInPickOrder) {
  line(0, 0, 2, 0);
  line(0, 3, 2, 3);
  line(0, 6, 2, 6);
  line(5, 5, 6, 6);  // not picked
  bulk(WRITE, "picked<1CCC3", {at(1, 6), at(1, 0), at(1, 3)});
  ASSERT_TRUE(ended()) << console();
  const std::vector<std::string> r = records("picked.blk", BLK_LINE);
  ASSERT_EQ(r.size(), 3u) << console();
  EXPECT_EQ(r[0].substr(16, 12), "       6.000");
  EXPECT_EQ(r[1].substr(16, 12), "       0.000");
  EXPECT_EQ(r[2].substr(16, 12), "       3.000");
  EXPECT_EQ(IBCOM.words[1], 3);
}

TEST_F(BlkCommand, BackAtTheFieldFormatAsksForTheEntitiesWithTheFileStillOpen) {
  line(0, 0, 1, 1);
  bulk(WRITE, "back<2[");
  EXPECT_TRUE(units::is_open(BLK_UNIT)) << console();
  const std::string seen = console();
  const std::size_t format = seen.find("Data Field Format");
  ASSERT_NE(format, std::string::npos) << seen;
  EXPECT_NE(seen.find("Entities To Output", format), std::string::npos) << seen;
  // The command goes on from there with the same file.
  resume(BULK_LINK, "24", {0, 0});
  EXPECT_TRUE(ended());
  EXPECT_FALSE(units::is_open(BLK_UNIT));
  EXPECT_EQ(records("back.blk", BLK_LINE).size(), 1u);
  EXPECT_EQ(records("back.blk", BLK_LINE)[0].substr(4, 12), "      0.0000");
}

TEST_F(BlkCommand, BackAtTheEntitiesLeavesNoFile) {
  bulk(WRITE, "gone<[[");
  EXPECT_TRUE(ended());
  EXPECT_FALSE(fs::exists(work() / "gone.blk"));
}

TEST_F(BlkCommand, ProgressIsShownInFifths) {
  for (int k = 0; k < 12; ++k) line(0, static_cast<float>(k), 1, static_cast<float>(k));
  bulk(WRITE, "steps<23");
  const std::string seen = console();
  std::size_t at = seen.find("Writing Bulk Data File");
  ASSERT_NE(at, std::string::npos) << seen;
  for (const char* p : {"20  Percent Complete", "40  Percent Complete", "60  Percent Complete", "80  Percent Complete",
                        "100 Percent Complete"}) {
    at = seen.find(p, at);
    EXPECT_NE(at, std::string::npos) << p;
  }
}

TEST_F(BlkCommand, AFileIsReadWithItsAttributesAndTheCurrentOnesComeBack) {
  write_file("in.blk",
             {"   0           5           3           7           2           1",
              "   2       0.000       0.000       0.000       4.000       2.000       0.000",
              "   8       0.000       9.000       0.000", " 108       0.000       0.000       1.000       1.000",
              "   1       1.000       1.000       0.000",
              "  37       1.000       2.000       0.000       0.000"
              "       0.000       0.000",
              " 137 HELLO", "   0          99          20           0           0           0"});
  ADCOM.current_level = 11;
  ADCOM.current_pen = 4;
  SYSMOD.colour = 2;
  SYSMOD.weight = 1;
  CMDSTA.line_font = 3;
  CMDSTA.char_size = 0.4f;
  bulk(READ, "in<x");
  ASSERT_TRUE(ended()) << console();
  EXPECT_EQ(ADCOM.current_level, 11);
  EXPECT_EQ(ADCOM.current_pen, 4);
  EXPECT_EQ(SYSMOD.colour, 2);
  EXPECT_EQ(SYSMOD.weight, 1);
  EXPECT_EQ(CMDSTA.line_font, 3);
  EXPECT_EQ(MACSTA.journal_suspend, 0);
  const std::vector<std::int32_t> lines_made = entities_of(TYPE_LINE);
  ASSERT_EQ(lines_made.size(), 1u) << console();
  eu02(lines_made[0]);
  EXPECT_EQ(ENTHDR.level, 5);
  EXPECT_EQ(ENTHDR.pen, 3);
  EXPECT_EQ(ENTHDR.colour, 7);
  EXPECT_EQ(ENTHDR.weight, 2);
  EXPECT_EQ(ENTHDR.field_26_31, 1);
  EXPECT_EQ(reals_of(lines_made[0]), (std::vector<float>{0, 1, 0, 0, 0, 4, 2, 0}));
  // The string header's level holds for the string and what follows it.
  const std::vector<std::int32_t> strings = entities_of(TYPE_2D_STRING);
  ASSERT_EQ(strings.size(), 1u);
  eu02(strings[0]);
  EXPECT_EQ(ENTHDR.level, 9);
  EXPECT_EQ(ENTHDR.subtype, 2);
  const std::vector<std::int32_t> points = entities_of(TYPE_POINT);
  ASSERT_EQ(points.size(), 1u);
  eu02(points[0]);
  EXPECT_EQ(ENTHDR.level, 9);
  const std::vector<std::int32_t> notes = entities_of(TYPE_NOTE);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_FLOAT_EQ(reals_of(notes[0])[2], 0.4f) << "height 0: the current text height";
  // The last attribute record (pen 20) is out of range: skipped and told.
  const std::string seen = console();
  EXPECT_NE(seen.find("Bad Attributes Skipped: 1"), std::string::npos) << seen;
  std::size_t at = seen.find("Reading Bulk Data File");
  ASSERT_NE(at, std::string::npos) << seen;
  for (int p = 10; p <= 100; p += 10) {
    std::string text = std::to_string(p);
    text.resize(4, ' ');
    at = seen.find(text + "Percent Complete", at);
    EXPECT_NE(at, std::string::npos) << p;
  }
  EXPECT_FALSE(units::is_open(BLK_UNIT));
}

TEST_F(BlkCommand, AnUnreadableRecordStopsTheReadWithAMessage) {
  write_file("bad.blk", {"   1       1.000       1.000       0.000", "   1************       1.000       0.000",
                         "   1       2.000       2.000       0.000"});
  bulk(READ, "bad.blk<x");
  ASSERT_TRUE(ended());
  EXPECT_EQ(entities_of(TYPE_POINT).size(), 1u);
  EXPECT_NE(console().find("Reading Stopped At Record 2"), std::string::npos) << console();
}

TEST_F(BlkCommand, AMissingFileCannotBeOpened) {
  bulk(READ, "nothing<x");
  EXPECT_TRUE(ended());
  EXPECT_NE(console().find("File Cannot Be Opened"), std::string::npos) << console();
  EXPECT_TRUE(entities_of(TYPE_POINT).empty());
  EXPECT_FALSE(fs::exists(work() / "nothing.blk"));
}

TEST_F(BlkCommand, AValueTooWideIsToldAndAFileThatCannotBeWrittenIsNotKept) {
  line(0, 0, 123456789.0f, 1);  // 123456789.000 needs 13 columns
  bulk(WRITE, "wide<23x");
  ASSERT_TRUE(ended());
  EXPECT_NE(console().find("Values Too Wide For Fields: 1"), std::string::npos) << console();
  ASSERT_TRUE(fs::exists(work() / "wide.blk"));
  EXPECT_NE(lines("wide.blk").back().find("************"), std::string::npos);

  // A disk that fills up: the file may grow to 4 KiB, the drawing needs
  // some 23 KiB.
  for (int k = 0; k < 300; ++k) line(0, static_cast<float>(k), 1, static_cast<float>(k));
  rlimit kept{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &kept), 0);
  rlimit small = kept;
  small.rlim_cur = 4096;
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bulk(WRITE, "full<23x");
  setrlimit(RLIMIT_FSIZE, &kept);
  std::signal(SIGXFSZ, old_handler);
  ASSERT_TRUE(ended());
  EXPECT_NE(console().find("Error Writing Bulk Data File"), std::string::npos) << console();
  EXPECT_FALSE(fs::exists(work() / "full.blk"));
  EXPECT_FALSE(units::is_open(BLK_UNIT));
}

}  // namespace
