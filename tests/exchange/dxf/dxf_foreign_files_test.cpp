// DXF files written by another program (python3-ezdxf made the fixtures and
// recorded what it reads from them in ezdxf_values.txt): MTEXT placement and
// lines, turned TEXTs, extruded polylines, dimensions inside blocks, files
// without EOF, the summary; on export 3-D strings, strings and notes of
// other views and the kinds without a record; and every fixture read,
// written again and audited by ezdxf.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/dxf/block_dxfwr.h"
#include "exchange/dxf/writer/dxf_groups.h"
#include "exchange/dxf/writer/dxf_writer.h"
#include "tests/exchange/dxf/dxf_reader_fixture.h"
#include "tests/support/dxf_check.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// The byte between the lines of a note. As a plain char it may only be added to a std::string,
// which is why the texts below start with one: a literal plus a char is pointer arithmetic.
const char BREAK = '\x7f';

// Near within 1e-6 of the larger of 1 and |want|.
void expect_close(double got, double want, const std::string& what) {
  // The tolerance is relative for large values and absolute for small ones: a wanted 1000 allows
  // 0.001, and a wanted 0 still allows 1e-6, where a purely relative bound would allow nothing.
  EXPECT_NEAR(got, want, 1e-6 * std::max(1.0, std::fabs(want))) << what;
}

// The lines of ezdxf_values.txt of `kind`: label and numbers, in order.
struct Values {
  std::string label;
  std::vector<double> numbers;
};
// Each line is split at white space into a kind, a label and numbers, so labels cannot contain
// blanks. What the numbers mean depends on the kind, and the tests index them by position. A kind
// that does not occur gives an empty list.
std::vector<Values> ezdxf_values(const std::string& kind) {
  std::vector<Values> out;
  std::istringstream in(testsupport::read_file(fs::path(testsupport::test_data_dir()) / "dxf" / "ezdxf_values.txt"));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string k;
    Values v;
    words >> k >> v.label;
    // Lines of other kinds are passed over before their numbers are read. The order of the lines
    // kept is the file's own, which the tests rely on to pair them with entities.
    if (k != kind) continue;
    double x = 0;
    while (words >> x) v.numbers.push_back(x);
    out.push_back(v);
  }
  return out;
}

class DxfForeignFiles : public DxfReaderFixture {
 protected:
  void SetUp() override {
    // The base goes first so that nothing it sets can overwrite the values below. The writer's
    // block, the settings and the write limit are shared by the whole program, so a test would
    // otherwise start with what the last one left.
    DxfReaderFixture::SetUp();
    DXFWR = DxfwrBlock{};
    CMDSTA.char_ratios[2] = 1.5f;
    CMDSTA.drafting_scale_factor = 1.0f;
    set_dxf_write_limit(0);
  }
  void TearDown() override {
    // A test that stops at a failed ASSERT may leave the output open. It is dropped here, before
    // the base takes the rest down.
    dxf_output().discard();
    DxfReaderFixture::TearDown();
  }
  std::string path(const std::string& name) const { return (folder() / name).string(); }
  DxfWriteEnd export_to(const std::string& name) {
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns one. The write is therefore tried even if the file did not open, and the caller
    // checks its result.
    EXPECT_TRUE(dxf_output().open(path(name)));
    return write_dxf_file(1, "");
  }
  // The fixture read, written again as `name` and read back by ezdxf.
  testsupport::DxfCheck written_again(const std::string& fixture_name, const std::string& name) {
    // Three steps in fixed order: the fixture is read into the drawing, the drawing is written
    // out, and ezdxf reads that file. The drawing is the only link between the two files, so
    // whatever the reader leaves out cannot reappear in the result.
    const DxfImportResult r = import_fixture(fixture_name);
    EXPECT_EQ(r.end, DxfImportEnd::FINISHED) << fixture_name << ": " << ::testing::PrintToString(r.message);
    EXPECT_EQ(export_to(name), DxfWriteEnd::WRITTEN);
    return testsupport::check_dxf_with_ezdxf(path(name));
  }
  std::string note_text(std::int32_t id) { return packed_chars(ints_of(id), 1, 2); }
  // The model point of (x, y, z) in the coordinates of view `view`: the
  // rows of its rotation are the view's axes in model coordinates.
  std::vector<double> model_point(std::int32_t view, float x, float y, float z) {
    // The first nine words are the three rows of the rotation. Weighting the rows by x, y and z
    // undoes the rotation. With rows (0, 1, 0), (0, 0, 1) and (1, 0, 0), the view point (1, 2) at
    // depth 5 becomes the model point (5, 1, 2).
    float t[12];
    view_transform(view, t);
    std::vector<double> m(3);
    for (int k = 0; k < 3; ++k) m[k] = double(x) * t[k] + double(y) * t[3 + k] + double(z) * t[6 + k];
    return m;
  }
  std::int32_t view_of(std::int32_t id) {
    // eu02 replaces the shared header, so anything the caller still needs from an earlier ENTHDR
    // must be copied before this call.
    eu02(id);
    return ENTHDR.view;
  }
};

// ---- MTEXT ----

TEST_F(DxfForeignFiles, MtextTakesItsInsertionPointHeightAndRotationAsEzdxfReadsThem) {
  ASSERT_EQ(import_fixture("mtexts_r2018.dxf").end, DxfImportEnd::FINISHED);
  const std::vector<Values> want = ezdxf_values("MTEXT");
  const std::vector<std::int32_t> notes = entities_of(TYPE_NOTE);
  // One note a record, however many lines it has.
  ASSERT_EQ(notes.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(want[k].label);
    // The numbers of an MTEXT line are x, y, height, rotation in degrees, attachment and number of
    // lines. The note keeps its rotation in radians.
    const double x = want[k].numbers[0], y = want[k].numbers[1], h = want[k].numbers[2];
    const double r = want[k].numbers[3] * M_PI / 180.0;
    const int attachment = static_cast<int>(want[k].numbers[4]), lines = static_cast<int>(want[k].numbers[5]);
    // The note's origin is the start of its first baseline: down from the
    // insertion point (down the text is (sin r, -cos r)) by h under a top
    // attachment, by h - H/2 under a middle one and h - H under a bottom
    // one, H = h + 1.5 h (lines - 1) the height of the lines.
    const double block = h + 1.5 * h * (lines - 1);
    // Attachments 1 to 3 are top, 4 to 6 middle and the rest bottom. Three lines of height 1 make
    // a block of 1 + 1.5 x 2 = 4: the first baseline is then 1 below the insertion point for top,
    // 1 above it for middle (1 - 2) and 3 above it for bottom (1 - 4).
    const double down = attachment <= 3 ? h : attachment <= 6 ? h - block / 2 : h - block;
    const std::vector<float> w = reals_of(notes[k]);
    expect_close(w[0], x + down * std::sin(r), "origin x");
    expect_close(w[1], y - down * std::cos(r), "origin y");
    expect_close(w[2], h, "height");
    expect_close(w[4], r, "rotation");
  }
  // The notes stand in file order, so an index picks one MTEXT: three paragraphs, a stacked pair
  // and a text in columns. In the stored text all three kinds of division become the same break
  // byte.
  EXPECT_EQ(note_text(notes[3]), std::string("FIRST") + BREAK + "SECOND" + BREAK + "THIRD");
  EXPECT_EQ(note_text(notes[4]), std::string("SIZE +0.1") + BREAK + "-0.1");
  EXPECT_EQ(note_text(notes[5]), std::string("IN COLUMNS") + BREAK + "SECOND COLUMN");
}

TEST_F(DxfForeignFiles, ATurnedTextAlignedByItsSecondPointSitsOnItsBaseline) {
  ASSERT_EQ(import_fixture("turned_texts_r2000.dxf").end, DxfImportEnd::FINISHED);
  const std::vector<Values> want = ezdxf_values("TEXT");
  const std::vector<std::int32_t> notes = entities_of(TYPE_NOTE);
  ASSERT_EQ(notes.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(want[k].label);
    // A TEXT line has the same first four numbers as an MTEXT line, but the last two are the
    // horizontal and vertical alignment codes.
    const double x = want[k].numbers[0], y = want[k].numbers[1], h = want[k].numbers[2];
    const double r = want[k].numbers[3] * M_PI / 180.0;
    const int horizontal = static_cast<int>(want[k].numbers[4]), vertical = static_cast<int>(want[k].numbers[5]);
    // The alignment point lies on the baseline, or half the height (middle)
    // or the height (top) above it, up the turned text.
    const double down = vertical == 2 || horizontal == 4 ? h / 2 : vertical == 3 ? h : 0;
    const std::vector<float> w = reals_of(notes[k]);
    expect_close(w[0], x + down * std::sin(r), "origin x");
    expect_close(w[1], y - down * std::cos(r), "origin y");
    expect_close(w[4], r, "rotation");
    // Centre, right and middle justify the note about its origin.
    EXPECT_EQ((ints_of(notes[k])[0] >> 10) & 3, horizontal == 2 ? 2 : 1);
  }
}

TEST_F(DxfForeignFiles, AMultiLineMtextGoesOutAsItsLinesWithoutCaretCodes) {
  REQUIRE_EZDXF();
  const testsupport::DxfCheck c = written_again("mtexts_r2018.dxf", "mtexts.dxf");
  ASSERT_TRUE(c.read) << ::testing::PrintToString(c.messages);
  std::vector<std::string> texts;
  for (const testsupport::DxfEntity& e : c.entities)
    if (e.type == "TEXT") texts.push_back(e.text);
  // A TEXT record holds one line, so a note is split at its break bytes: the three-line note gives
  // three TEXTs and each two-line note gives two. A break written as a caret code would leave one
  // longer string here instead.
  const std::vector<std::string> want = {"PLAIN",      "TURNED",       "ALONG THE DIRECTION", "FIRST",
                                         "SECOND",     "THIRD",        "SIZE +0.1",           "-0.1",
                                         "IN COLUMNS", "SECOND COLUMN"};
  EXPECT_EQ(texts, want);
}

// ---- Extruded polylines ----

TEST_F(DxfForeignFiles, ExtrudedPolylinesLieWhereTheirObjectCoordinatesPutThem) {
  ASSERT_EQ(import_fixture("extruded_polylines_r2000.dxf").end, DxfImportEnd::FINISHED);
  std::map<std::string, std::vector<std::vector<double>>> want;
  // The vertices of one polyline share its label, so they are collected under it in file order.
  // The coordinates are numbers 1 to 3 of the line; number 0 is not used.
  for (const Values& v : ezdxf_values("VERTEX")) want[v.label].push_back({v.numbers[1], v.numbers[2], v.numbers[3]});
  const std::vector<std::int32_t> strings = entities_of(TYPE_2D_STRING);
  const char* labels[] = {"polyline_tilted", "polyline_near_z", "lwpolyline_tilted", "lwpolyline_near_z"};
  ASSERT_EQ(strings.size(), std::size(labels));
  std::vector<std::int32_t> views;
  for (std::size_t s = 0; s < strings.size(); ++s) {
    SCOPED_TRACE(labels[s]);
    const std::int32_t view = view_of(strings[s]);
    EXPECT_NE(view, top_) << "an extruded polyline gets a view of its own";
    views.push_back(view);
    const std::vector<float> w = reals_of(strings[s]);
    const std::vector<std::vector<double>>& pts = want[labels[s]];
    ASSERT_EQ(ints_of(strings[s])[0], static_cast<std::int32_t>(pts.size()));
    for (std::size_t k = 0; k < pts.size(); ++k) {
      // The string stores x, y pairs from word 3 and one depth in word 2 for all its points. They
      // are coordinates of its own view and must be turned into model space before they can be
      // compared with ezdxf's values.
      const std::vector<double> m = model_point(view, w[3 + 2 * k], w[4 + 2 * k], w[2]);
      for (int j = 0; j < 3; ++j) expect_close(m[j], pts[k][j], "vertex " + std::to_string(k) + " axis " + "xyz"[j]);
    }
  }
  // std::unique only finds equal neighbours, so the views are sorted first. It returns the end
  // iterator when no value occurs twice.
  std::sort(views.begin(), views.end());
  EXPECT_EQ(std::unique(views.begin(), views.end()), views.end()) << "views are not shared between records";
  // Two vertices make a line, in model coordinates.
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 1u);
  const std::vector<float> w = reals_of(lines[0]);
  const std::vector<std::vector<double>>& two = want["lwpolyline_two"];
  // A line's start is in words 2 to 4 and its end in words 5 to 7. They are compared without
  // model_point because a line keeps model coordinates and not those of a view.
  for (int j = 0; j < 3; ++j) {
    expect_close(w[2 + j], two[0][j], "start");
    expect_close(w[5 + j], two[1][j], "end");
  }
}

// ---- Dimensions inside blocks ----

TEST_F(DxfForeignFiles, ADimensionInsideABlockComesInWithEveryInsert) {
  ASSERT_EQ(import_fixture("block_dimensions_r2000.dxf").end, DxfImportEnd::FINISHED);
  // A flag_22 of 1 marks an entity that belongs to a block's definition, and the others are placed
  // in the drawing. Both kinds come back from entities_of, so they have to be separated before
  // they are counted.
  std::vector<std::int32_t> placed, defined;
  for (const std::int32_t id : entities_of(TYPE_LINEAR_DIMENSION)) {
    eu02(id);
    (ENTHDR.flag_22 == 1 ? defined : placed).push_back(id);
  }
  ASSERT_EQ(defined.size(), 1u) << "the block's own dimension";
  ASSERT_EQ(placed.size(), 2u) << "one for each INSERT";
  // The text of the dimension's own block: 4 units in the hundredths of the
  // fixture's dimension style.
  for (const std::int32_t id : placed) EXPECT_EQ(packed_chars(ints_of(id), 4, 5), "400");
  for (const std::string& line : summary_lines()) EXPECT_EQ(line.find("DIMENSION"), std::string::npos) << line;
}

TEST_F(DxfForeignFiles, ADimensionInsideABlockWhoseOwnBlockIsMissingIsNamedInTheSummary) {
  // The block PART holds a line and a dimension that refers to a block *D9, and no such block
  // follows. The dimension's appearance would come from there, so it cannot be built.
  const std::string blocks =
      dxf_pairs({"0", "SECTION",   "2",    "BLOCKS", "0",  "BLOCK", "2",      "PART", "10",    "0",  "20",
                 "0", "0",         "LINE", "10",     "0",  "20",    "0",      "11",   "4",     "21", "0",
                 "0", "DIMENSION", "2",    "*D9",    "70", "32",    "13",     "0",    "23",    "0",  "14",
                 "4", "24",        "0",    "50",     "0",  "0",     "ENDBLK", "0",    "ENDSEC"});
  ASSERT_EQ(import_text(blocks + dxf_entities({"0", "INSERT", "2", "PART", "10", "5", "20", "0"})).end,
            DxfImportEnd::FINISHED);
  EXPECT_TRUE(entities_of(TYPE_LINEAR_DIMENSION).empty());
  // The dimension is reported once, under the block that contains it, although the block is also
  // inserted.
  EXPECT_EQ(summary_lines(),
            (std::vector<std::string>{"DIMENSION in block PART left out: its block *D9 is not in the file"}));
}

// ---- The end of the file ----

TEST_F(DxfForeignFiles, AFileEndingAfterItsEntitiesWithoutEofIsRead) {
  const DxfImportResult r = import_fixture("without_eof_r2000.dxf");
  ASSERT_EQ(r.end, DxfImportEnd::FINISHED);
  EXPECT_TRUE(r.message.empty());
  ASSERT_EQ(entities_of(TYPE_LINE).size(), 1u);
  // The values are compared exactly, which is sound because small whole numbers have exact float
  // forms.
  EXPECT_EQ(reals_of(entities_of(TYPE_LINE)[0]), (std::vector<float>{0, 1, 0, 0, 0, 3, 4, 0}));
  EXPECT_EQ(entities_of(TYPE_ARC).size(), 1u);
}

TEST_F(DxfForeignFiles, AFileCutOffInsideARecordIsStillRefusedWhole) {
  // This point is in the drawing before any import. After each refusal it must be the only entity,
  // which shows that the records read before the cut were not kept either.
  const std::int32_t mine = point(1, 2, 3);
  const std::string whole = fixture("without_eof_r2000.dxf");
  const std::size_t circle = whole.find("CIRCLE");
  ASSERT_NE(circle, std::string::npos);
  // The search starts at the CIRCLE, so it finds that record's radius group and not a group 40
  // further up. The cuts below are placed from it and from the last ENDSEC.
  const std::size_t radius = whole.find(" 40", circle);
  const std::size_t endsec = whole.rfind("ENDSEC");
  struct Case {
    const char* name;
    std::string text;
  };
  // The first text stops before the radius code. The second keeps the code's line with its line
  // end but has no value after it. The third ends after a group code 0 whose keyword ENDSEC is
  // gone, which sets it apart from the accepted file that only lacks EOF.
  const Case cases[] = {
      {"inside the CIRCLE", whole.substr(0, radius)},
      {"between a code and its value", whole.substr(0, whole.find('\n', radius) + 1)},
      {"a group code 0 without its keyword", whole.substr(0, endsec)},
  };
  // The cases run one after another on the same drawing, so anything left behind by one would also
  // show in the next.
  for (const Case& k : cases) {
    const DxfImportResult r = import_text(k.text);
    EXPECT_EQ(r.end, DxfImportEnd::INCOMPLETE) << k.name;
    EXPECT_EQ(r.message, (std::vector<std::string>{"DXF File Ends Before Its EOF/", "Record; Nothing Was Read"}))
        << k.name;
    EXPECT_EQ(all_entities(), (std::vector<std::int32_t>{mine})) << k.name;
  }
}

// ---- The summary ----

TEST_F(DxfForeignFiles, TheSummaryListsEntitiesAndCountsTheOtherRecordsByKind) {
  ASSERT_EQ(import_fixture("not_converted_r2000.dxf").end, DxfImportEnd::FINISHED);
  // Entity type names are padded with blanks to 32 characters: HATCH has 5 and needs 27, VIEWPORT
  // has 8 and needs 24.
  std::vector<std::string> want = {"DXF ENTITY TYPE NOT PROCESSED: HATCH" + std::string(27, ' '),
                                   "DXF ENTITY TYPE NOT PROCESSED: VIEWPORT" + std::string(24, ' ')};
  for (const Values& v : ezdxf_values("RECORDS")) {
    // The label joins the section and the record kind with a colon. A label A:B with the number 3
    // gives "DXF A RECORDS NOT PROCESSED: B x 3".
    const std::size_t bar = v.label.find(':');
    want.push_back("DXF " + v.label.substr(0, bar) + " RECORDS NOT PROCESSED: " + v.label.substr(bar + 1) + " x " +
                   std::to_string(static_cast<int>(v.numbers[0])));
  }
  EXPECT_EQ(summary_lines(), want);
}

// ---- Export ----

TEST_F(DxfForeignFiles, AThreeDimensionalStringGoesOutAsAThreeDimensionalPolyline) {
  REQUIRE_EZDXF();
  ASSERT_EQ(import_fixture("polylines_r2000.dxf").end, DxfImportEnd::FINISHED);
  ASSERT_EQ(entities_of(TYPE_3D_STRING).size(), 1u);
  // A string of points with their derivatives, as the IGES reader keeps a
  // sampled B-spline: six words a point, the point first.
  const std::int32_t record =
      make_curve({TYPE_POINT_RECORD, 0, 0, {3, 2, 0}, {5, 6, 7, 1, 0, 0, 8, 9, 10.5f, 0, 1, 0}});
  make_curve({TYPE_3D_STRING, 3, 0, {1, record}, {1.0f, 2.0f}});
  ASSERT_EQ(export_to("strings.dxf"), DxfWriteEnd::WRITTEN);
  const testsupport::DxfCheck c = testsupport::check_dxf_with_ezdxf(path("strings.dxf"));
  ASSERT_TRUE(c.read) << ::testing::PrintToString(c.messages);
  EXPECT_EQ(c.audit_errors, 0) << ::testing::PrintToString(c.messages);
  std::vector<std::vector<double>> polylines;
  for (const testsupport::DxfEntity& e : c.entities)
    if (e.type == "POLYLINE" && e.text == "3D") polylines.push_back(e.numbers);
  ASSERT_EQ(polylines.size(), 2u);
  // The fixture's own string comes first, then the one made here. Its wanted numbers are words 0
  // to 2 and 6 to 8 of the record: a writer that stepped by three words would put out the
  // derivatives as points.
  const std::vector<std::vector<double>> want = {{0, 0, 0, 1, 0, 1, 1, 1, 2}, {5, 6, 7, 8, 9, 10.5}};
  for (std::size_t k = 0; k < want.size(); ++k) {
    ASSERT_EQ(polylines[k].size(), want[k].size()) << k;
    for (std::size_t j = 0; j < want[k].size(); ++j) expect_close(polylines[k][j], want[k][j], std::to_string(k));
  }
}

TEST_F(DxfForeignFiles, KindsTheWriterHasNoRecordForAreCountedNotDroppedSilently) {
  point(1, 2, 3);
  make_curve({TYPE_SPHERE, 1, 0, {}, {0, 0, 0, 1}});
  make_curve({TYPE_SPHERE, 1, 0, {}, {5, 0, 0, 1}});
  make_curve({TYPE_TOOL_PATH, 1, 0, {}, {0, 0, 0}});
  ASSERT_EQ(export_to("kinds.dxf"), DxfWriteEnd::WRITTEN);
  // The counts are kept by entity type. The point is missing from them because the writer has a
  // record for it, so an entry for it would mean that written entities are counted too.
  const std::map<std::int32_t, std::int32_t> want = {{TYPE_SPHERE, 2}, {TYPE_TOOL_PATH, 1}};
  EXPECT_EQ(dxf_entities_not_written(), want);
}

TEST_F(DxfForeignFiles, ExtrudedPolylinesGoOutWhereTheyCameFrom) {
  REQUIRE_EZDXF();
  const testsupport::DxfCheck c = written_again("extruded_polylines_r2000.dxf", "extruded.dxf");
  ASSERT_TRUE(c.read) << ::testing::PrintToString(c.messages);
  std::map<std::string, std::vector<double>> want;
  // The coordinates of a polyline's vertices are strung into one flat list, the form in which the
  // check returns them. A polyline of n vertices has to give 3n numbers, so a lost or repeated
  // vertex already fails the size check.
  for (const Values& v : ezdxf_values("VERTEX"))
    want[v.label].insert(want[v.label].end(), {v.numbers[1], v.numbers[2], v.numbers[3]});
  std::vector<std::vector<double>> polylines;
  for (const testsupport::DxfEntity& e : c.entities)
    if (e.type == "POLYLINE") polylines.push_back(e.numbers);
  const char* labels[] = {"polyline_tilted", "polyline_near_z", "lwpolyline_tilted", "lwpolyline_near_z"};
  ASSERT_EQ(polylines.size(), std::size(labels));
  for (std::size_t k = 0; k < polylines.size(); ++k) {
    SCOPED_TRACE(labels[k]);
    const std::vector<double>& w = want[labels[k]];
    ASSERT_EQ(polylines[k].size(), w.size());
    for (std::size_t j = 0; j < w.size(); ++j) expect_close(polylines[k][j], w[j], "number " + std::to_string(j));
  }
}

TEST_F(DxfForeignFiles, StringsAndNotesOfASideViewGoOutInTheirPlane) {
  REQUIRE_EZDXF();
  // The side view: its x is model y, its y model z, its depth model x.
  const std::int32_t side = make_view({0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0});
  // The string is open (subtype 2) with three points, and its word 2 puts all of them at depth 5.
  make_curve({TYPE_2D_STRING, 2, side, {3}, {1, 3, 5, 1, 2, 3, 4, 6, 2}});
  const std::int32_t filled = make_curve({TYPE_2D_STRING, 1, side, {4}, {1, 4, 5, 0, 0, 2, 0, 2, 1, 0, 0}});
  eu02(filled);
  // The fill mark is part of the header. The header is loaded, changed and stored by eu03, with no
  // other load in between, since that would replace the shared ENTHDR and the mark would go to the
  // wrong entity's data.
  ENTHDR.field_24_25 = 1;
  eu03(filled);
  // The second word is the character count, 2. The characters are packed four to a word with the
  // first in the lowest byte, and blanks fill the unused bytes.
  std::vector<std::int32_t> ints = {0, 2, 'A' | 'B' << 8 | ' ' << 16 | ' ' << 24};
  make_curve({TYPE_NOTE, 1, side, ints, {1, 2, 0.5f, 5, 0, 1.15f, 0.775f, 1.5f, 0, 0, 0, 0, 0}});
  ASSERT_EQ(export_to("side.dxf"), DxfWriteEnd::WRITTEN);
  const testsupport::DxfCheck c = testsupport::check_dxf_with_ezdxf(path("side.dxf"));
  ASSERT_TRUE(c.read) << ::testing::PrintToString(c.messages);
  EXPECT_EQ(c.audit_errors, 0) << ::testing::PrintToString(c.messages);
  // A point (x, y) of the view at depth d is the model point (d, x, y).
  struct Want {
    std::string type;
    std::vector<double> numbers;
  };
  // The view point (1, 2) at depth 5 must come out as (5, 1, 2). The filled string stores four
  // points, the last repeating the first. The SOLID leaves that one out and fills its fourth
  // corner with the third. The fourth number of the TEXT is its height.
  const Want want[] = {
      {"POLYLINE", {5, 1, 2, 5, 3, 4, 5, 6, 2}},
      {"SOLID", {5, 0, 0, 5, 2, 0, 5, 2, 1, 5, 2, 1}},  // a triangle: the third corner twice
      {"TEXT", {5, 1, 2, 0.5}},
  };
  ASSERT_EQ(c.entities.size(), std::size(want));
  for (std::size_t k = 0; k < std::size(want); ++k) {
    SCOPED_TRACE(want[k].type);
    EXPECT_EQ(c.entities[k].type, want[k].type);
    ASSERT_EQ(c.entities[k].numbers.size(), want[k].numbers.size());
    for (std::size_t j = 0; j < want[k].numbers.size(); ++j)
      expect_close(c.entities[k].numbers[j], want[k].numbers[j], "number " + std::to_string(j));
  }
}

TEST(DxfNotWritten, TheSummaryNamesEachKindWithItsCount) {
  EXPECT_TRUE(dxf_not_written_lines({}).empty());
  // The type number is followed by its name, and a count of one takes the singular "entity".
  EXPECT_EQ(dxf_not_written_lines({{TYPE_SPHERE, 1}}),
            (std::vector<std::string>{"DXF ENTITY TYPE NOT WRITTEN: 24 (sphere), 1 entity"}));
  // The kinds are given out of order and listed by type number: 9, 46, 60. Type 60 has no name in
  // the list and falls back to its number, so an unknown kind is still reported.
  EXPECT_EQ(dxf_not_written_lines({{TYPE_TOOL_PATH, 3}, {TYPE_3D_SPLINE, 2}, {60, 1}}),
            (std::vector<std::string>{"DXF ENTITY TYPE NOT WRITTEN: 9 (3-D spline), 2 entities",
                                      "DXF ENTITY TYPE NOT WRITTEN: 46 (tool path), 3 entities",
                                      "DXF ENTITY TYPE NOT WRITTEN: 60 (entity type 60), 1 entity"}));
}

// ---- Every fixture through the writer and ezdxf's audit ----

class DxfFixtureRoundTrip : public DxfForeignFiles, public ::testing::WithParamInterface<std::string> {};

TEST_P(DxfFixtureRoundTrip, WrittenAgainItPassesTheAuditWithoutErrorsOrFixes) {
  REQUIRE_EZDXF();
  const testsupport::DxfCheck c = written_again(GetParam(), "again.dxf");
  ASSERT_TRUE(c.read) << ::testing::PrintToString(c.messages);
  EXPECT_EQ(c.audit_errors, 0) << ::testing::PrintToString(c.messages);
  // A fix is something ezdxf had to repair while reading. Requiring none is stricter than the
  // export tests above, which look at the errors alone.
  EXPECT_EQ(c.audit_fixes, 0) << ::testing::PrintToString(c.messages);
}

std::vector<std::string> dxf_fixtures() {
  std::vector<std::string> names;
  // The list is taken from the directory, so a new .dxf file there becomes a test without a change
  // here. It must then import to the end and be written without complaint, because written_again
  // expects both.
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(testsupport::test_data_dir()) / "dxf"))
    if (e.path().extension() == ".dxf") names.push_back(e.path().filename().string());
  // A directory is iterated in no specified order. Sorting keeps the order of the tests the same
  // from one machine to the next.
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(EveryFixture, DxfFixtureRoundTrip, ::testing::ValuesIn(dxf_fixtures()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // The last four characters are the extension ".dxf", which dxf_fixtures
                           // guarantees. GoogleTest accepts only letters, digits and underscores
                           // in these names, so hyphens are replaced; two fixtures that differ
                           // only in that character would get the same name and clash.
                           std::string name = info.param.substr(0, info.param.size() - 4);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
