// The DXF writer: its group pieces, an entities-only file against a golden
// file worked out by hand, the fixed sections and their handles, layers and
// the layer map, conics, splines and arrowheads, the break key, a full
// disk, and files read back by ezdxf and by our own reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/spline_fitting.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/dxf/block_dxfrd.h"
#include "exchange/dxf/block_dxfwr.h"
#include "exchange/dxf/writer/dxf_entities.h"
#include "exchange/dxf/writer/dxf_groups.h"
#include "exchange/dxf/writer/dxf_sections.h"
#include "exchange/dxf/writer/dxf_writer.h"
#include "output/plot/plot_command.h"
#include "tests/exchange/dxf/dxf_reader_fixture.h"
#include "tests/support/dxf_check.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// ---- Pieces that touch no shared words ----

TEST(DxfGroups, HandlesAreUpperCaseHexadecimalWithoutLeadingZeros) {
  // The digits can be checked by hand: 30 is 1 * 16 + 14, so "1E", and 45 is 2 * 16 + 13, so "2D",
  // the handle that the first entity gets in a drawing whose entities all lie on level 0. Zero has
  // to give one digit, not an empty text.
  const std::pair<std::int32_t, const char*> cases[] = {{30, "1E"}, {46, "2E"}, {256, "100"}, {0, "0"}, {45, "2D"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(dxf_handle_text(n), text) << n;
}

TEST(DxfGroups, LineFontsNameTheLineTypesOfTheTable) {
  // The position in this list is the line font number, so the order matters: font 4, for example,
  // must come out as DASHED.
  const char* names[] = {"CONTINUOUS", "HIDDEN",  "PHANTOM", "CENTER", "DASHED",
                         "LONGDASH",   "DASHDOT", "DIVIDE",  "BORDER", "DOT"};
  for (std::int32_t f = 0; f < 10; ++f) EXPECT_EQ(dxf_linetype_name(f), names[f]) << f;
  // Numbers on either side of 0 to 9 fall back to CONTINUOUS, so an odd font word still gives a
  // name that the LTYPE table defines.
  EXPECT_EQ(dxf_linetype_name(12), "CONTINUOUS");
  EXPECT_EQ(dxf_linetype_name(-1), "CONTINUOUS");
}

TEST(DxfGroups, ColoursAreTheNearestReferenceColour) {
  // Slots that are not set below stay 0, which is black. The colours are 0xRRGGBB, and the
  // engine's colour numbers do not follow the slot order: colours 1, 2, 3 and 4 are read from
  // indexes 7, 4, 3 and 2.
  std::array<std::int32_t, 27> palette{};
  palette[7] = 0x000000;  // slot 8: engine colour 1
  palette[4] = 0xFFFFFF;  // slot 5: engine colour 2
  palette[3] = 0xFF0000;  // slot 4: engine colour 3
  palette[2] = 0x00FF00;  // slot 3: engine colour 4
  const std::span<const std::int32_t, 27> p(palette);
  EXPECT_EQ(dxf_colour_number(0, p), 7);
  EXPECT_EQ(dxf_colour_number(1, p), 7);  // black: 7, 8 and 9 hold the same black and lose the tie
  // White goes to 255 and not to 7, because the reference table holds 7 as black.
  EXPECT_EQ(dxf_colour_number(2, p), 255);
  EXPECT_EQ(dxf_colour_number(3, p), 1);
  // 18 - 15 = 3, so this is the red of the line above, read from the same slot.
  EXPECT_EQ(dxf_colour_number(18, p), 1);  // colours 16-30 repeat 1-15
  EXPECT_EQ(dxf_colour_number(4, p), 3);
  // Outside the slot table: by layer, never a slot read past the table.
  EXPECT_EQ(dxf_colour_number(31, p), 256);
  EXPECT_EQ(dxf_colour_number(63, p), 256);
}

TEST(DxfGroups, PolylineWidthsComeFromTheWeight) {
  // Weights 0 to 7 give (weight + 1) / 100, so weight 3 is 0.04. From 8 on the width comes from
  // this table: 8 and 9 share its first value and 13 takes its last.
  const float decimal[3] = {0.5f, 0.75f, 1.25f};
  EXPECT_FLOAT_EQ(dxf_polyline_width(0, decimal), 0.01f);
  EXPECT_FLOAT_EQ(dxf_polyline_width(3, decimal), 0.04f);
  EXPECT_FLOAT_EQ(dxf_polyline_width(7, decimal), 0.08f);
  EXPECT_FLOAT_EQ(dxf_polyline_width(8, decimal), 0.5f);
  EXPECT_FLOAT_EQ(dxf_polyline_width(9, decimal), 0.5f);
  EXPECT_FLOAT_EQ(dxf_polyline_width(13, decimal), 1.25f);
  EXPECT_FLOAT_EQ(dxf_polyline_width(255, decimal), 0.01f);  // past the table
}

TEST(DxfGroups, TextsTurnTheEngineCodesBack) {
  EXPECT_EQ(dxf_text_value("45^"), "45%%d");
  // A single percent sign has to go out as three, since "%%" opens a code in DXF text. The reader
  // turns "%%%" back into one sign.
  EXPECT_EQ(dxf_text_value("50%"), "50%%%");
  EXPECT_EQ(dxf_text_value("~.1"), "%%p.1");
  // The literal is split because a hexadecimal escape takes in every hexadecimal digit that
  // follows: "\x815" would be read as one character out of range instead of \x81 and a "5".
  EXPECT_EQ(dxf_text_value("\x81"
                           "5"),
            "%%c5");
  EXPECT_EQ(dxf_text_value("a\nb"), "a b");  // a line end would end the group
  // A value is cut at 512 characters, however long the text is.
  EXPECT_EQ(dxf_text_value(std::string(600, 'x')).size(), 512u);
}

TEST(DxfGroups, StackedFractionsBecomePlainFractionsAndOtherBackslashesStay) {
  const struct {
    const char* engine;
    const char* dxf;
  } cases[] = {
      {"2\\ 516", "2 5/16"},  // two-digit denominator, the numerator right-aligned
      {"\\1 2 ", "1/2"},  // no whole units: no blank before it
      {"0'-2\\1164\"", "0'-2 11/64\""},  // feet and inches
      {"1\\3 8 ~\\ 164", "1 3/8%%p1/64"},  // a fraction tolerance
      {"250\\H0.50x;", "250\\H0.50x;"},  // an MTEXT code read in from DXF
      {"A\\12", "A\\12"},  // too short for a cell
  };
  for (const auto& c : cases) EXPECT_EQ(dxf_text_value(c.engine), c.dxf) << c.engine;
}

TEST(DxfGroups, AConicHasTwiceItsPointCountLessOneVertices) {
  // The rule is 2n - 1: 10 points have 9 gaps between them, and 10 + 9 = 19. For n = 1 it would
  // give 1 and for n = 0 it would give -1, neither of which can draw a line, hence the floor of 2
  // checked below.
  EXPECT_EQ(dxf_conic_vertex_count(10), 19);
  EXPECT_EQ(dxf_conic_vertex_count(2), 3);
  // Too few points for a polyline: its two ends.
  EXPECT_EQ(dxf_conic_vertex_count(1), 2);
  EXPECT_EQ(dxf_conic_vertex_count(0), 2);
  EXPECT_EQ(dxf_conic_vertex_count(-5), 2);
}

TEST(DxfGroups, ProgressShowsOneFigurePerThreshold) {
  // The threshold is passed by reference and moves up by one step each time a figure is returned.
  // That is why two equal calls with 0.35 give 10 and then 20: the first leaves the threshold at
  // 0.2. A result of -1 means that there is nothing new to show.
  float threshold = 0.1f;
  EXPECT_EQ(dxf_progress_figure(0.05f, threshold, 0.1f), -1);
  EXPECT_EQ(dxf_progress_figure(0.35f, threshold, 0.1f), 10);  // a jump shows only the first
  EXPECT_EQ(dxf_progress_figure(0.35f, threshold, 0.1f), 20);
  float fine = 0.01f;
  // Reaching the threshold exactly is enough; the fraction need not pass it.
  EXPECT_EQ(dxf_progress_figure(0.01f, fine, 0.01f), 1);
}

// ---- Files of a drawing ----

// The group pairs of a DXF text.
struct Pair {
  // Both halves stay text, so the tests compare the exact spelling of a number ("1." is not "1.0")
  // and not just its value.
  std::string code, value;
  bool operator==(const Pair&) const = default;
};
// Takes two lines at a time, the group code and then its value. Blanks in front of the code are
// dropped, but the value is kept untouched, because a blank can be the whole value, as in $DIMBLK.
// A last line without a partner is ignored.
std::vector<Pair> pairs_of(const std::string& text) {
  std::vector<Pair> out;
  std::istringstream in(text);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    code.erase(0, code.find_first_not_of(' '));
    out.push_back({code, value});
  }
  return out;
}

// Gives the tests a drawing with known settings, short helpers that build entities straight from
// their integer and real words, and helpers that export the drawing and pick groups out of the
// result. The engine keeps its state in shared blocks such as CMDSTA, ENTHDR and DXFWR, so
// whatever a test changes there must be set again here or put back in TearDown.
class DxfWriter : public DxfReaderFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first, so that the values below are the ones that stand when the test
    // starts.
    DxfReaderFixture::SetUp();
    DXFWR = DxfwrBlock{};
    // These three ratios are the ones note() puts in its reals: character spacing, aspect and line
    // spacing. The round trip compares the words of a note one by one, so the two places should be
    // changed together.
    CMDSTA.char_ratios[0] = 1.15f;
    CMDSTA.char_ratios[1] = 0.775f;
    CMDSTA.char_ratios[2] = 1.5f;
    CMDSTA.ext_line_overrun = 0.5f;
    CMDSTA.arrow_size = 3.0f;
    CMDSTA.drafting_scale_factor = 1.0f;
    // A value of 2 writes $MEASUREMENT 0 and a value of 1 writes $MEASUREMENT 1; the header test
    // checks both.
    CMDSTA.metric_units = 2;
    CMDSTA.chord_tolerance = 0.001f;
    ICNTL.dialog_mode = 0;
    ICNTL.abort_request = 0;
    // The fill tests change this word, which belongs to the plot command, so its value is kept
    // here and put back in TearDown.
    kept_fill_pen_ = PLTCMD.fill_pen_size;
    // A side view: its x is model y, its y model z, its depth model x.
    side_ = make_view({0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0});
    // Zero means no limit. The full disk test sets a small one to make the output fail part way.
    set_dxf_write_limit(0);
    set_dxf_write_progress_observer(nullptr);
  }
  void TearDown() override {
    // The limit and the observer outlive a test, so they are cleared here as well, even when the
    // test stopped early at a failed ASSERT.
    set_dxf_write_limit(0);
    set_dxf_write_progress_observer(nullptr);
    // Drops output that is still open, such as the text in memory that the arrowhead test leaves
    // behind.
    dxf_output().discard();
    PLTCMD.fill_pen_size = kept_fill_pen_;
    DxfReaderFixture::TearDown();
  }

  // Changes header fields of entity `id`.
  template <class Change>
  void change_header(std::int32_t id, Change&& change) {
    // eu02 brings the header of the entity into ENTHDR, the change edits it there, and eu03 stores
    // it again. ENTHDR is shared, so the change must not load another entity in between, or the
    // wrong header would be stored under this id.
    eu02(id);
    change();
    eu03(id);
  }
  // Returns the id again, so that the call can be wrapped round the one that makes the entity.
  std::int32_t with_level(std::int32_t id, std::int32_t level) {
    change_header(id, [&] { ENTHDR.level = level; });
    return id;
  }

  // A note: font, justification, characters, origin, height, angle, text words.
  std::int32_t note(std::int32_t font, std::int32_t justification, const std::string& text, float x, float y, float h,
                    float angle = 0, float line_spacing = 1.5f) {
    // The first word holds the font in its low bits and the justification from bit 10 up: font 6
    // with justification 2 (right) is 6 | 0x800 = 0x806. The second word is the number of
    // characters.
    std::vector<std::int32_t> ints = {font | justification << 10, static_cast<std::int32_t>(text.size())};
    // Four characters go into a word, and there is room for at least one zero byte after them: the
    // 5 characters of "AB", break, "CD" take 5 / 4 + 1 = 2 words, and 4 characters also take 2.
    std::vector<std::int32_t> chars(text.size() / 4 + 1, 0);
    std::memcpy(chars.data(), text.data(), text.size());
    ints.insert(ints.end(), chars.begin(), chars.end());
    // The order of the reals is the one the DXF reader gives its notes: origin in 0 and 1, height
    // in 2, angle in radians in 4, then spacing, aspect and line spacing in 5 to 7.
    return make_curve({TYPE_NOTE, 1, 0, ints, {x, y, h, 0, angle, 1.15f, 0.775f, line_spacing, 0, 0, 0, 0, 0}});
  }
  std::int32_t arc(float start, float end, float x, float y, float z, float r, std::int32_t view = 0) {
    // The angles are in radians and come before the centre. With a view given, the centre is in
    // the coordinates of that view. A sweep from 0 to 2 pi is exported as a CIRCLE, a shorter one
    // as an ARC.
    return make_curve({TYPE_ARC, 0, view, {}, {start, end, x, y, z, r}});
  }
  std::int32_t string2d(const std::vector<std::array<float, 2>>& pts, std::int32_t subtype, bool filled) {
    // Three leading reals, the second of them the point count, come before the x and y pairs, so a
    // string of 5 points has 3 + 10 = 13 reals. The count also stands in the integer word and has
    // to agree.
    std::vector<float> r = {1.0f, static_cast<float>(pts.size()), 0.0f};
    for (const auto& p : pts) r.insert(r.end(), p.begin(), p.end());
    const std::int32_t id = make_curve({TYPE_2D_STRING, subtype, 0, {static_cast<std::int32_t>(pts.size())}, r});
    // The value 1 in this header field marks the string as filled, which decides between a SOLID
    // and a POLYLINE on export.
    if (filled) change_header(id, [] { ENTHDR.field_24_25 = 1; });
    return id;
  }

  // Exports the drawing into `name` in the test's folder.
  DxfWriteEnd export_to(const std::string& name, std::int32_t contents, const std::string& layer_map = "") {
    // The output has to be opened first, since write_dxf_file takes no name and writes to the
    // shared dxf_output(). This is an EXPECT because an ASSERT can only stand in a function that
    // returns void.
    EXPECT_TRUE(dxf_output().open(path(name)));
    return write_dxf_file(contents, layer_map);
  }
  std::string path(const std::string& name) const { return (folder() / name).string(); }
  std::string exported(std::int32_t contents, const std::string& layer_map = "") {
    // Each call replaces out.dxf, so the text is read back at once, and two exports in one test
    // are compared through the returned texts.
    EXPECT_EQ(export_to("out.dxf", contents, layer_map), DxfWriteEnd::WRITTEN);
    return testsupport::read_file(path("out.dxf"));
  }
  // The pairs of the first section named `name`.
  static std::vector<Pair> section(const std::vector<Pair>& all, const std::string& name) {
    // The result keeps its frame: the SECTION pair is at 0, the name at 1, the first content at 2,
    // and ENDSEC is last. Without an ENDSEC it runs to the end of the text. The bound is written
    // as k + 1 < size because size - 1 would wrap round for an empty list.
    for (std::size_t k = 0; k + 1 < all.size(); ++k) {
      if (all[k] == Pair{"0", "SECTION"} && all[k + 1] == Pair{"2", name}) {
        std::vector<Pair> out;
        for (std::size_t j = k; j < all.size(); ++j) {
          out.push_back(all[j]);
          if (all[j] == Pair{"0", "ENDSEC"}) break;
        }
        return out;
      }
    }
    return {};
  }
  // The values of every group `code` that follows the group 0 `record`.
  static std::vector<std::string> values_after(const std::vector<Pair>& all, const std::string& record,
                                               const std::string& code) {
    std::vector<std::string> out;
    bool in = false;
    for (const Pair& p : all) {
      // Every group 0 starts a new record and so switches the collecting on or off. The groups of
      // a VERTEX are therefore not counted to its POLYLINE, and the name of the LAYER table
      // itself, which follows a group 0 "TABLE", is not taken for a layer.
      if (p.code == "0") in = p.value == record;
      if (in && p.code == code) out.push_back(p.value);
    }
    return out;
  }

  // The data of a planar spline fitted through `points`; empty when the
  // fit fails.
  struct SplineWords {
    std::vector<std::int32_t> ints;
    std::vector<float> reals;
  };
  static SplineWords fitted_spline(const std::vector<std::array<float, 2>>& points) {
    PlanarSplineInput in;
    in.n = static_cast<std::int32_t>(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
      in.xs[k] = points[k][0];
      in.ys[k] = points[k][1];
    }
    PlanarSplineData data;
    // Callers must check that the words are not empty before they build an entity from them.
    if (fit_planar_spline(in, data) != FIT_OK) return {};
    // The fit fills buffers of its own, and only the counted part of each belongs to the spline.
    return {std::vector<std::int32_t>(data.ints, data.ints + data.int_count),
            std::vector<float>(data.reals, data.reals + data.real_count)};
  }

  float kept_fill_pen_ = 0;
  // The id of the side view. Entities made with view 0 lie in model coordinates.
  std::int32_t side_ = 0;
};

// The drawing of the golden file: each kind of entity once.
class DxfGolden : public DxfWriter {
 public:
  // The order of the calls is the order of the records in the exported text, and the golden files
  // and the list of wanted geometry rely on it. These 10 entities give 12 records, because the
  // note becomes two TEXTs and the centre mark two LINEs. A change here needs new golden files.
  void make_drawing() {
    point(1, 2, 3);
    line(0, 0, 10, 5);
    const std::int32_t wide = line(0, 0, 4, 0);
    // A line with a weight goes out as a POLYLINE that carries a width, here 0.04 for weight 3,
    // and not as a LINE.
    change_header(wide, [] { ENTHDR.weight = 3; });
    arc(0, 6.2831855f, 1, 2, 0, 0.5f);
    arc(0, 1.5707964f, 5, 5, 0, 2);
    arc(0, 6.2831855f, 2, 3, 4, 1.5f, side_);
    // Filled and closed, with four distinct corners: this becomes a SOLID.
    string2d({{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}}, 1, true);
    string2d({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}}, 2, false);
    note(1, 0,
         "AB\x7F"
         "CD",
         0, 0, 1);
    make_curve({TYPE_CENTRE_MARK, 0, 0, {}, {0, 3, 4, 1}});
  }
};

TEST_F(DxfGolden, AnEntitiesOnlyFileMatchesTheGoldenFileByteForByte) {
  make_drawing();
  // Contents 2 writes the ENTITIES section and the end mark only; contents 1 writes the whole
  // file.
  const std::string got = exported(2);
  const std::string want = fixture("golden_entities.dxf");
  EXPECT_EQ(got, want);
  // Line by line, for a readable difference.
  const std::vector<Pair> g = pairs_of(got), w = pairs_of(want);
  // This stops at the end of the shorter list, so a difference that is only extra pairs at the end
  // shows up in the byte comparison above and not here.
  for (std::size_t k = 0; k < std::min(g.size(), w.size()); ++k)
    if (!(g[k] == w[k])) {
      ADD_FAILURE() << "pair " << k << ": " << g[k].code << " " << g[k].value << " is not " << w[k].code << " "
                    << w[k].value;
      // One inserted or lost pair shifts everything after it, so only the first difference is
      // worth reporting.
      break;
    }
}

// The golden drawing beside points at every magnitude the real text
// meets (ties, the ends of the exponent forms, the smallest and largest
// floats), coloured and dashed lines on levels the layer map names, written
// whole: header, tables, blocks, entities and objects must stay the file
// the writer gave before its number text and output were made faster.
TEST_F(DxfGolden, AWholeFileOfEveryMagnitudeMatchesItsFileByteForByte) {
  make_drawing();
  const float magnitudes[] = {1234567.5f,    1234568.5f,     16777205.0f,    16777215.0f,   0.1f,          1.0f / 3.0f,
                              0.0001f,       0.000099999f,   9999999999.0f,  1.0e10f,       123456.75f,    -98765.4321f,
                              1.0e-24f,      9.99e-25f,      1.2345678e-23f, 1.2345678e28f, 1.2345678e29f, 1.0e22f,
                              3.4028235e38f, 1.1754944e-38f, 1.0e-45f,       -0.0f,         -2.5f,         65536.5f};
  // Three neighbouring values make one point: the 24 magnitudes give 8 points. A value added to
  // the list alone would be left out until there are three more.
  for (std::size_t k = 0; k + 2 < std::size(magnitudes); k += 3)
    point(magnitudes[k], magnitudes[k + 1], magnitudes[k + 2]);
  for (std::int32_t colour = 1; colour <= 15; ++colour)
    change_header(line(0, static_cast<float>(colour), 1, 2), [&] {
      // The remainders mix the three properties: colour 15, for example, is on level 15 % 4 = 3
      // with line font 15 % 10 = 5. Fonts 0 to 9 and levels 0 to 3 all occur.
      ENTHDR.colour = colour;
      ENTHDR.level = colour % 4;
      ENTHDR.field_26_31 = colour % 10;
    });
  // Levels 1 and 3 have names, one of them with blanks inside, while level 2 is left to its LAYER2
  // name.
  testsupport::write_file(folder() / "every.lay", "WALLS\n 1\nDOORS AND WINDOWS\n 3\n");
  EXPECT_EQ(exported(1, path("every.lay")), fixture("every_magnitude_full.dxf"));
}

TEST_F(DxfGolden, TheGoldenDrawingReadsBackInEzdxfWithItsGeometry) {
  REQUIRE_EZDXF();
  make_drawing();
  ASSERT_EQ(export_to("full.dxf", 1), DxfWriteEnd::WRITTEN);
  const testsupport::DxfCheck c = testsupport::check_dxf_with_ezdxf(path("full.dxf"));
  ASSERT_TRUE(c.read) << ::testing::PrintToString(c.messages);
  EXPECT_EQ(c.version, "AC1014");
  EXPECT_EQ(c.audit_errors, 0) << ::testing::PrintToString(c.messages);
  struct Want {
    std::string type;
    std::vector<double> numbers;
  };
  // The numbers are positions first, then sizes, then angles in degrees, then the normal. The side
  // view circle keeps its view centre (2, 3, 4), because for the normal (1, 0, 0) DXF takes model
  // y and z as the object axes, just as the view does. The SOLID lists its last two corners
  // crosswise, (0, 1) before (2, 1), as DXF expects. The second TEXT is 1.5 heights lower.
  const std::vector<Want> want = {
      {"POINT", {1, 2, 3}},
      {"LINE", {0, 0, 0, 10, 5, 0}},
      {"POLYLINE", {0, 0, 0, 4, 0, 0}},
      {"CIRCLE", {1, 2, 0, 0.5, 0, 0, 1}},
      {"ARC", {5, 5, 0, 2, 0, 90, 0, 0, 1}},
      {"CIRCLE", {2, 3, 4, 1.5, 1, 0, 0}},
      {"SOLID", {0, 0, 0, 2, 0, 0, 0, 1, 0, 2, 1, 0}},
      {"POLYLINE", {0, 0, 0, 1, 1, 0, 2, 0, 0, 3, 1, 0, 4, 0, 0, 5, 1, 0}},
      {"TEXT", {0, 0, 0, 1}},
      {"TEXT", {0, -1.5, 0, 1}},
      {"LINE", {1.5, 4, 0, 4.5, 4, 0}},
      {"LINE", {3, 2.5, 0, 3, 5.5, 0}},
  };
  // An ASSERT, since the loop below indexes both lists by the same number.
  ASSERT_EQ(c.entities.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(c.entities[k].type, want[k].type) << k;
    EXPECT_EQ(c.entities[k].layer, "0") << k;
    ASSERT_EQ(c.entities[k].numbers.size(), want[k].numbers.size()) << k;
    // The tolerance is relative for large values and 5e-7 for those up to 1, which suits numbers
    // written with about seven digits: for the 90 degrees of the arc it is 4.5e-5.
    for (std::size_t j = 0; j < want[k].numbers.size(); ++j)
      EXPECT_NEAR(c.entities[k].numbers[j], want[k].numbers[j], 5e-7 * std::max(1.0, std::fabs(want[k].numbers[j])))
          << k << " " << j;
  }
  EXPECT_EQ(c.entities[8].text, "AB");
  EXPECT_EQ(c.entities[9].text, "CD");
}

TEST_F(DxfGolden, EveryKindOfRecordPassesTheAuditInBothContents) {
  REQUIRE_EZDXF();
  make_drawing();
  // Beside the golden drawing: a filled circle, an arc in the side view,
  // coloured and dashed lines on a level the layer map names, a conic and
  // a planar spline.
  PLTCMD.fill_pen_size = 0.2f;
  change_header(arc(0, 6.2831855f, 8, 8, 0, 1), [] { ENTHDR.field_24_25 = 1; });
  arc(0.5f, 2.5f, 2, 3, 4, 1.5f, side_);
  // Line font 4, DASHED, on the level that the map below calls WALLS.
  change_header(line(0, 9, 9, 9), [] {
    ENTHDR.level = 3;
    ENTHDR.field_26_31 = 4;
  });
  // Asks for 6 points, so the polyline gets 11 vertices.
  make_curve({TYPE_CONIC, 0, 0, {CONIC_ELLIPSE, 6}, {0, 3.1415927f, 0, 2, 0, -2, 0, 0, 0, 2, 1, 0, 1}});
  const SplineWords spline = fitted_spline({{0, 0}, {1, 1}, {2, 1.5f}});
  ASSERT_FALSE(spline.ints.empty());
  make_curve({TYPE_PLANAR_SPLINE, 0, 0, spline.ints, spline.reals});
  testsupport::write_file(folder() / "every.lay", "WALLS\n 3\n");
  // Both contents must pass on their own, also the one that has no tables to define the WALLS
  // layer.
  for (const std::int32_t contents : {1, 2}) {
    const std::string name = "every" + std::to_string(contents) + ".dxf";
    ASSERT_EQ(export_to(name, contents, path("every.lay")), DxfWriteEnd::WRITTEN);
    const testsupport::DxfCheck c = testsupport::check_dxf_with_ezdxf(path(name));
    ASSERT_TRUE(c.read) << name << ::testing::PrintToString(c.messages);
    EXPECT_EQ(c.audit_errors, 0) << name << ::testing::PrintToString(c.messages);
    std::map<std::string, std::int32_t> kinds;
    for (const testsupport::DxfEntity& e : c.entities) ++kinds[e.type];
    EXPECT_EQ(kinds["POLYLINE"], 4) << name;  // the wide line, the string, the conic, the spline
    EXPECT_EQ(kinds["CIRCLE"], 3) << name;
    EXPECT_EQ(kinds["ARC"], 2) << name;
    // The first 3 are the plain line and the two lines of the centre mark. The circle of radius 1
    // with a pen of 0.2 is crossed at heights -0.8, -0.6 and so on up to 0.8, which makes nine
    // chords.
    EXPECT_EQ(kinds["LINE"], 3 + 1 + 9) << name;  // a line, the centerline, the dashed line, nine chords
    bool walls = false;
    for (const testsupport::DxfEntity& e : c.entities) walls = walls || e.layer == "WALLS";
    EXPECT_TRUE(walls) << name;
  }
}

// ---- The fixed sections ----

TEST_F(DxfWriter, AFileOfLevelZeroOnlyHasTheFixedHandles) {
  line(0, 0, 1, 1);
  const std::vector<Pair> all = pairs_of(exported(1));
  ASSERT_GE(all.size(), 4u);
  EXPECT_EQ(all.back(), (Pair{"0", "EOF"}));
  EXPECT_EQ(values_after(all, "VPORT", "5"), std::vector<std::string>{"1E"});
  const std::vector<std::string> ltypes = values_after(all, "LTYPE", "5");
  // The line types take 12 to 14 and go on from 1F, past the 1E of the VPORT. From there the
  // numbers run on through the file: 27 ends the line types, 28 is DEFPOINTS, 29 to 2C are the
  // blocks and their ends, and 2D is the first entity. One more record in a table moves all that
  // follow.
  EXPECT_EQ(ltypes, (std::vector<std::string>{"12", "13", "14", "1F", "20", "21", "22", "23", "24", "25", "26", "27"}));
  EXPECT_EQ(values_after(all, "LAYER", "2"), (std::vector<std::string>{"0", "DEFPOINTS"}));
  EXPECT_EQ(values_after(all, "LAYER", "5"), (std::vector<std::string>{"E", "28"}));
  std::vector<std::string> blocks = values_after(all, "BLOCK", "5");
  const std::vector<std::string> ends = values_after(all, "ENDBLK", "5");
  EXPECT_EQ(blocks, (std::vector<std::string>{"29", "2B"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"2A", "2C"}));
  EXPECT_EQ(values_after(section(all, "ENTITIES"), "LINE", "5"), std::vector<std::string>{"2D"});
  // The section order.
  std::vector<std::string> sections;
  for (std::size_t k = 0; k + 1 < all.size(); ++k)
    if (all[k] == Pair{"0", "SECTION"}) sections.push_back(all[k + 1].value);
  EXPECT_EQ(sections, (std::vector<std::string>{"HEADER", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}));
}

TEST_F(DxfWriter, TheHeaderHoldsTheWindowTheUnitsAndTheFixedVariables) {
  // The window corners are the only source of the extents and limits checked below. They differ in
  // all four values, so that a swap would show.
  VIEWST.window_min[0] = -2;
  VIEWST.window_min[1] = -1;
  VIEWST.window_max[0] = 10.5f;
  VIEWST.window_max[1] = 8;
  std::vector<Pair> header = section(pairs_of(exported(1)), "HEADER");
  ASSERT_GE(header.size(), 3u);
  // One comment, then the variables.
  EXPECT_EQ(header[2], (Pair{"999", "CAD Vek Release 4.0, Ostrel Software, Inc."}));
  EXPECT_EQ(header[3], (Pair{"9", "$ACADVER"}));
  EXPECT_EQ(header[4], (Pair{"1", "AC1014"}));
  // A group 9 names a variable, and the pairs up to the next group 9 are its values. The loop
  // starts after the comment and ends before the ENDSEC pair.
  std::map<std::string, std::vector<Pair>> vars;
  std::string name;
  for (std::size_t k = 3; k + 1 < header.size(); ++k) {
    if (header[k].code == "9")
      name = header[k].value;
    else
      vars[name].push_back(header[k]);
  }
  // This count has to come before the lookups below, since the [] of a map adds an empty entry for
  // a name it does not find.
  EXPECT_EQ(vars.size(), 162u);
  // Computed numbers are written without zeros after the point, so -2 is "-2.". Variables with a
  // constant text, such as $INSBASE, keep their own spelling "0.0".
  const std::vector<Pair> min = {{"10", "-2."}, {"20", "-1."}}, max = {{"10", "10.5"}, {"20", "8."}};
  EXPECT_EQ(vars["$EXTMIN"], min);
  EXPECT_EQ(vars["$LIMMIN"], min);
  EXPECT_EQ(vars["$EXTMAX"], max);
  EXPECT_EQ(vars["$LIMMAX"], max);
  EXPECT_EQ(vars["$PLIMMIN"], (std::vector<Pair>{{"10", "0."}, {"20", "0."}}));
  EXPECT_EQ(vars["$INSBASE"], (std::vector<Pair>{{"10", "0.0"}, {"20", "0.0"}, {"30", "0.0"}}));
  EXPECT_EQ(vars["$DIMBLK"], (std::vector<Pair>{{"1", " "}}));
  EXPECT_EQ(vars["$TDCREATE"], (std::vector<Pair>{{"40", "2451838.613708275"}}));
  EXPECT_EQ(vars["$PEXTMAX"][0], (Pair{"10", "-1.000000E+20"}));
  EXPECT_EQ(vars["$CECOLOR"], (std::vector<Pair>{{"62", "256"}}));
  EXPECT_EQ(vars["$MEASUREMENT"], (std::vector<Pair>{{"70", "0"}}));  // an inch drawing

  CMDSTA.metric_units = 1;
  header = section(pairs_of(exported(1)), "HEADER");
  // Counted from the end, where the last pair is ENDSEC: $MEASUREMENT is the last variable of the
  // header.
  EXPECT_EQ(header[header.size() - 2], (Pair{"70", "1"}));
  EXPECT_EQ(header[header.size() - 3], (Pair{"9", "$MEASUREMENT"}));
}

TEST_F(DxfWriter, LayersListTheLevelsInUseWhateverTheOrderOfTheEntities) {
  // Level 12 comes before level 5 and occurs twice, so the table below must both sort the levels
  // and list each one once.
  with_level(line(0, 0, 1, 1), 12);
  with_level(point(1, 1), 5);
  with_level(make_curve({TYPE_LINE, 0, 0, {}, {0, 1, 0, 0, 0, 1, 0, 0}}), 12);
  // Level 7 holds only a type-31 entity and level 9 only a blanked line.
  with_level(make_entity({31, {}, {0, 0, 0}}), 7);
  // Bit 2 of these flags is header flag 18, the one that blanks an entity; bit n stands for flag
  // 16 + n.
  with_level(make_entity({TYPE_LINE, {}, {0, 1, 0, 0, 0, 1, 0, 0}, 1 << 2}), 9);
  const std::string first = exported(1);
  const std::vector<Pair> all = pairs_of(first);
  // Levels 7 and 9 get no layer, since nothing on them is written. The two layers in use take
  // handles 28 and 29, and DEFPOINTS moves from 28 to 2A.
  EXPECT_EQ(values_after(all, "LAYER", "2"), (std::vector<std::string>{"0", "LAYER5", "LAYER12", "DEFPOINTS"}));
  EXPECT_EQ(values_after(all, "LAYER", "5"), (std::vector<std::string>{"E", "28", "29", "2A"}));
  // The table's count word stays 2 whatever follows.
  const std::vector<Pair> tables = section(all, "TABLES");
  for (std::size_t k = 0; k + 4 < tables.size(); ++k)
    if (tables[k] == Pair{"2", "LAYER"}) {
      EXPECT_EQ(tables[k + 3], (Pair{"70", "2"}));
    }
  // The blanked line is not written; the others are, on their layers.
  const std::vector<Pair> entities = section(all, "ENTITIES");
  EXPECT_EQ(values_after(entities, "LINE", "8"), (std::vector<std::string>{"LAYER12", "LAYER12"}));
  EXPECT_EQ(values_after(entities, "POINT", "8"), std::vector<std::string>{"LAYER5"});
  // The same drawing gives the same file.
  EXPECT_EQ(exported(1), first);
}

TEST_F(DxfWriter, AnEntityTheLastDisplayPassDidNotDrawIsWrittenOnALayerOfTheTable) {
  with_level(make_entity({TYPE_POINT, {}, {1, 2, 3}, 1 << 1}), 4);  // header flag 17
  // The table and the entities have to agree on which entities count. If the table left this one
  // out, the POINT would name a layer that is not defined.
  const std::vector<Pair> all = pairs_of(exported(1));
  EXPECT_EQ(values_after(section(all, "ENTITIES"), "POINT", "8"), std::vector<std::string>{"LAYER4"});
  EXPECT_EQ(values_after(all, "LAYER", "2"), (std::vector<std::string>{"0", "LAYER4", "DEFPOINTS"}));
}

TEST_F(DxfWriter, TheLayerMapNamesItsLevelsAndTheTableDefinesThoseNames) {
  // The map is pairs of lines, a name and then its level. Level 7 is not used in this drawing, so
  // DOORS must not turn up in the table.
  testsupport::write_file(folder() / "map.lay", "WALLS\n 3\nDOORS\n 7\n");
  with_level(line(0, 0, 1, 0), 3);
  with_level(line(0, 1, 1, 1), 9);
  with_level(line(0, 2, 1, 2), 5);
  const std::vector<Pair> all = pairs_of(exported(1, path("map.lay")));
  const std::vector<Pair> entities = section(all, "ENTITIES");
  EXPECT_EQ(values_after(entities, "LINE", "8"), (std::vector<std::string>{"WALLS", "LAYER9", "LAYER5"}));
  const std::vector<std::string> layers = values_after(all, "LAYER", "2");
  // The names of the map follow the numbered layers. Level 3 still gets its LAYER3 entry, though
  // its entity is written on WALLS.
  EXPECT_EQ(layers, (std::vector<std::string>{"0", "LAYER3", "LAYER5", "LAYER9", "WALLS", "DEFPOINTS"}));
  // The map is only read: it stays for the next import.
  EXPECT_EQ(testsupport::read_file(folder() / "map.lay"), "WALLS\n 3\nDOORS\n 7\n");
  // A later export without the map forgets its names.
  EXPECT_EQ(values_after(section(pairs_of(exported(2)), "ENTITIES"), "LINE", "8"),
            (std::vector<std::string>{"LAYER3", "LAYER9", "LAYER5"}));
}

TEST_F(DxfWriter, BlocksAndObjectsAreFixed) {
  const std::vector<Pair> all = pairs_of(exported(1));
  const std::vector<Pair> blocks = section(all, "BLOCKS");
  // The paper space records carry 67 "1" between the entity marker and the layer.
  std::int32_t paper = 0;
  for (std::size_t k = 0; k + 2 < blocks.size(); ++k)
    if (blocks[k] == Pair{"100", "AcDbEntity"} && blocks[k + 1] == Pair{"67", "1"} && blocks[k + 2] == Pair{"8", "0"})
      ++paper;
  EXPECT_EQ(paper, 2);
  const std::vector<Pair> objects = section(all, "OBJECTS");
  ASSERT_GE(objects.size(), 6u);
  EXPECT_EQ(objects[2], (Pair{"0", "DICTIONARY"}));
  EXPECT_EQ(objects[3], (Pair{"5", "C"}));
  // The drawing was empty for the first export. A line takes one more handle, and the objects must
  // still come out the same.
  line(0, 0, 1, 1);
  EXPECT_EQ(section(pairs_of(exported(1)), "OBJECTS"), objects);
}

// ---- Entities ----

TEST_F(DxfWriter, UnknownAndFlaggedEntitiesWriteNothing) {
  make_entity({60, {}, {1, 2, 3}});  // a type of the store's upper range
  make_entity({TYPE_POINT, {}, {1, 2, 3}, 1 << 6});  // flag 22
  make_entity({TYPE_POINT, {}, {1, 2, 3}, 1 << 2});  // flag 18
  const std::vector<Pair> all = pairs_of(exported(2));
  // Only the frame of the section is left, so each of the three entities was skipped whole and
  // left no part of a record behind.
  EXPECT_EQ(all, (std::vector<Pair>{{"0", "SECTION"}, {"2", "ENTITIES"}, {"0", "ENDSEC"}, {"0", "EOF"}}));
}

TEST_F(DxfWriter, ShortFilledStringsArePolylines) {
  // Two, three and four points, then one: an open string of three points cannot be a SOLID
  // although it is filled, whereas the triangle that returns to its first point can.
  string2d({{0, 0}, {1, 0}, {1, 1}}, 1, true);
  string2d({{0, 0}, {1, 0}}, 1, true);
  string2d({{0, 0}, {1, 0}, {1, 1}, {0, 0}}, 1, true);  // a closed triangle: a SOLID
  string2d({{5, 5}}, 1, true);  // one point: nothing
  const std::vector<Pair> all = pairs_of(exported(2));
  EXPECT_EQ(values_after(all, "POLYLINE", "70"), (std::vector<std::string>{"2", "2"}));
  // A triangle has no fourth corner, so the third is written twice: groups 12 and 13 are both the
  // x of (1, 1).
  EXPECT_EQ(values_after(all, "SOLID", "12"), std::vector<std::string>{"1."});
  EXPECT_EQ(values_after(all, "SOLID", "13"), std::vector<std::string>{"1."});
  // 3 + 2 vertices from the two polylines; the single point adds none.
  EXPECT_EQ(values_after(all, "VERTEX", "10").size(), 5u);
}

TEST_F(DxfWriter, AFilledCircleIsCrossedByChordsAtThePenSpacing) {
  PLTCMD.fill_pen_size = 0.3f;
  const std::int32_t id = arc(0, 6.2831855f, 0, 0, 0, 1);
  change_header(id, [] { ENTHDR.field_24_25 = 1; });
  const std::vector<Pair> all = pairs_of(exported(2));
  EXPECT_EQ(values_after(all, "CIRCLE", "40"), std::vector<std::string>{"1."});
  const std::vector<std::string> heights = values_after(all, "LINE", "20");
  // The first chord is one pen width above the lowest point, at -1 + 0.3 = -0.7, and the others
  // follow every 0.3. After 0.8 the next would be 1.1, outside the circle.
  const float want[] = {-0.7f, -0.4f, -0.1f, 0.2f, 0.5f, 0.8f};
  ASSERT_EQ(heights.size(), std::size(want));
  for (std::size_t k = 0; k < heights.size(); ++k) EXPECT_NEAR(std::stof(heights[k]), want[k], 1e-6f) << k;
  EXPECT_NEAR(std::stof(values_after(all, "LINE", "11")[0]), 0.7141428f, 2e-7f);  // sqrt(1 - 0.49)
  // With this pen the first chord would be at -1 + 2.5 = 1.5, already above the circle, so there
  // is none.
  PLTCMD.fill_pen_size = 2.5f;
  EXPECT_TRUE(values_after(pairs_of(exported(2)), "LINE", "20").empty());
}

TEST_F(DxfWriter, AFilledCircleInASideViewIsFilledOnItsExportedCircle) {
  // Radius 1 and a pen of 0.5 give chords at -0.5, 0 and 0.5 about the centre, the three counted
  // below.
  PLTCMD.fill_pen_size = 0.5f;
  const std::int32_t id = arc(0, 6.2831855f, 2, 3, 4, 1, side_);
  change_header(id, [] { ENTHDR.field_24_25 = 1; });
  const std::vector<Pair> all = pairs_of(exported(2));
  // The circle lies in the model plane x = 4 about (4, 2, 3); so do the
  // ends of every chord.
  const std::vector<std::string> xs = values_after(all, "LINE", "10"), ys = values_after(all, "LINE", "20"),
                                 zs = values_after(all, "LINE", "30");
  ASSERT_EQ(xs.size(), 3u);
  for (std::size_t k = 0; k < xs.size(); ++k) {
    // The depth in the view becomes the model x. It is the same for a whole chord, so it is
    // compared as text.
    EXPECT_EQ(xs[k], "4.");
    const float dy = std::stof(ys[k]) - 2, dz = std::stof(zs[k]) - 3;
    EXPECT_NEAR(dy * dy + dz * dz, 1.0f, 1e-5f);
  }
}

TEST_F(DxfWriter, AnArcInASideViewHasItsAnglesInItsObjectCoordinates) {
  // An arc that runs through the zero direction. Its end is written as 20 + 360 = 380, which keeps
  // the end above the start. The angles need no other change, since the axes of this view are also
  // the object axes that DXF derives from the normal (1, 0, 0).
  arc(300 * 0.017453292f, 20 * 0.017453292f, 2, 3, 4, 1.5f, side_);
  const std::vector<Pair> all = pairs_of(exported(2));
  EXPECT_EQ(values_after(all, "ARC", "50"), std::vector<std::string>{"300."});
  EXPECT_EQ(values_after(all, "ARC", "51"), std::vector<std::string>{"380."});
  EXPECT_EQ(values_after(all, "ARC", "210"), std::vector<std::string>{"1."});
}

TEST_F(DxfWriter, NoteLinesFollowTheRotation) {
  note(6, 2,
       "AB\x7F"
       "CD",
       0, 0, 1, 1.5707964f);
  const std::vector<Pair> all = pairs_of(exported(2));
  // The next line lies 1.5 heights below the first. Turned by 90 degrees, "below" points along +x,
  // so the second origin is at x = 1.5.
  EXPECT_EQ(values_after(all, "TEXT", "10"), (std::vector<std::string>{"0.", "1.5"}));
  EXPECT_EQ(values_after(all, "TEXT", "50"), (std::vector<std::string>{"90.", "90."}));
  // Right-justified: the width factor, 72 "2" and the alignment point at the origin.
  EXPECT_EQ(values_after(all, "TEXT", "41"), (std::vector<std::string>{"1.15", "1.15"}));
  EXPECT_EQ(values_after(all, "TEXT", "72"), (std::vector<std::string>{"2", "2"}));
  EXPECT_EQ(values_after(all, "TEXT", "11"), values_after(all, "TEXT", "10"));
  EXPECT_EQ(values_after(all, "TEXT", "7"), (std::vector<std::string>{"ROMANT", "ROMANT"}));
  EXPECT_TRUE(values_after(all, "TEXT", "51").empty());
}

TEST_F(DxfWriter, AnArcArrowheadIsTwoArcsMeetingAtTheTip) {
  // Writes into memory, so that the arrowhead can be tested alone, without a drawing or a file.
  dxf_output().open_memory();
  const float tip[2] = {0, 0}, along[2] = {1, 0};
  // No entity is loaded here, so the header words that the arrowhead is written with are set by
  // hand.
  ENTHDR.entity_type = TYPE_LINEAR_DIMENSION;
  ENTHDR.field_26_31 = 4;
  ENTHDR.colour = 0;
  write_dxf_arc_arrowhead(tip, along, 1.0f, 0.0f);
  const std::vector<Pair> all = pairs_of(dxf_output().text());
  // For size 1 the centres are (1.5, -0.5) and (-1.5, 0.5). Both are sqrt(2.25 + 0.25) = 1.581139
  // from the tip at the origin, which is the radius, so both arcs pass through the tip.
  EXPECT_EQ(values_after(all, "ARC", "10"), (std::vector<std::string>{"1.5", "-1.5"}));
  EXPECT_EQ(values_after(all, "ARC", "20"), (std::vector<std::string>{"-.5", ".5"}));
  EXPECT_EQ(values_after(all, "ARC", "40"), (std::vector<std::string>{"1.581139", "1.581139"}));
  EXPECT_EQ(values_after(all, "ARC", "6"), (std::vector<std::string>{"CONTINUOUS", "CONTINUOUS"}));
  // The arrowhead is drawn solid and leaves the line font in the shared header at 0, although it
  // was 4. A caller that still needs its own font has to keep it.
  EXPECT_EQ(ENTHDR.field_26_31, 0);
  // Each arc runs from its far point to the tip.
  const std::vector<std::string> ends = values_after(all, "ARC", "51");
  // Seen from the centre (1.5, -0.5) the tip lies in the direction (-1.5, 0.5), which is about
  // 161.57 degrees.
  EXPECT_NEAR(std::stof(ends[0]), std::atan2(0.5f, -1.5f) * 57.29578f, 1e-4f);
}

TEST_F(DxfWriter, AConicRunsFromItsStartToItsEndParameter) {
  // An ellipse about the origin, axes 2 and 1, over the upper half.
  const std::vector<float> reals = {0, 3.1415927f, 0.5f, 2, 0, -2, 0, 0, 0, 2, 1, 0, 1};
  make_curve({TYPE_CONIC, 0, 0, {CONIC_ELLIPSE, 10}, reals});
  make_curve({TYPE_CONIC, 0, 0, {CONIC_ELLIPSE, 1}, reals});
  make_curve({TYPE_CONIC, 0, 0, {CONIC_ELLIPSE, 0}, reals});
  const std::vector<Pair> all = pairs_of(exported(2));
  const std::vector<std::string> xs = values_after(all, "VERTEX", "10"), ys = values_after(all, "VERTEX", "20");
  // The three conics ask for 10, 1 and 0 points. The last two fall to the floor of two vertices,
  // their ends.
  ASSERT_EQ(xs.size(), 19u + 2u + 2u);
  EXPECT_NEAR(std::stof(xs[0]), 2, 1e-5f);
  EXPECT_NEAR(std::stof(ys[0]), 0, 1e-5f);
  // Index 18 is the last vertex of the first conic; from 19 on the list holds those of the other
  // two.
  EXPECT_NEAR(std::stof(xs[18]), -2, 1e-5f);
  EXPECT_NEAR(std::stof(ys[18]), 0, 1e-5f);
  EXPECT_NEAR(std::stof(xs[9]), 0, 1e-5f);  // the middle vertex at pi/2
  EXPECT_NEAR(std::stof(ys[9]), 1, 1e-5f);
  EXPECT_EQ(values_after(all, "VERTEX", "30")[0], ".5");
  EXPECT_EQ(values_after(all, "POLYLINE", "40"), (std::vector<std::string>{".01", ".01", ".01"}));
  EXPECT_EQ(values_after(all, "SEQEND", "5").size(), 3u);
}

TEST_F(DxfWriter, ASplineWhoseRangeEndsInsideASpanEndsThere) {
  SplineWords spline = fitted_spline({{0, 0}, {1, 1}, {2, 1.5f}, {3, 1.8f}});
  ASSERT_FALSE(spline.ints.empty());
  std::vector<std::int32_t>& ints = spline.ints;
  std::vector<float>& reals = spline.reals;
  for (std::int32_t j = 1; j < 4; ++j) ints[static_cast<std::size_t>(j)] = 4;
  // The range ends half way through the second span.
  const float knot1 = reals[SPLINE_SPANS + 6], knot2 = reals[SPLINE_SPANS + 12];
  const float t1 = (knot1 + knot2) / 2;
  // Changed before the entity is made, so that the stored spline already has the shortened range.
  reals[RANGE_END] = t1;
  const std::int32_t id = make_curve({TYPE_PLANAR_SPLINE, 0, 0, ints, reals});
  const std::vector<Pair> all = pairs_of(exported(2));
  const std::vector<std::string> vx = values_after(all, "VERTEX", "10"), vy = values_after(all, "VERTEX", "20");
  ASSERT_GE(vx.size(), 5u);
  // The evaluator takes its parameter from the shared evaluation words and leaves the point there.
  // It gives the true end of the shortened curve, independent of the vertices that were written; a
  // writer that ran on to the next knot would miss it.
  CMDSTA.evaluation[EVAL_PARAM] = t1;
  const std::int32_t request[2] = {-1, id};
  eval_planar_spline_f(request);
  EXPECT_NEAR(std::stof(vx.back()), CMDSTA.evaluation[EVAL_POINT], 1e-5f);
  EXPECT_NEAR(std::stof(vy.back()), CMDSTA.evaluation[EVAL_POINT + 1], 1e-5f);
  EXPECT_EQ(std::stof(vx.front()), 0.0f);
  // Flag 4 marks a spline-fit polyline, type 6 a cubic one, and flag 8 on each vertex says that
  // the vertex came from the fit.
  EXPECT_EQ(values_after(all, "POLYLINE", "70"), std::vector<std::string>{"4"});
  EXPECT_EQ(values_after(all, "POLYLINE", "75"), std::vector<std::string>{"6"});
  EXPECT_EQ(values_after(all, "VERTEX", "70"), std::vector<std::string>(vx.size(), "8"));
  EXPECT_EQ(values_after(all, "SEQEND", "5").size(), 1u);
}

// ---- The walk ----

void press_break_key(std::int32_t) { ICNTL.abort_request = 1; }

TEST_F(DxfWriter, TheBreakKeyHalfWayStillEndsTheFileProperly) {
  for (int k = 0; k < 40; ++k) point(static_cast<float>(k), 0);
  // The observer is called while the entities are being written, so the key is pressed after some
  // of the 40 points and before the last of them.
  set_dxf_write_progress_observer(press_break_key);
  EXPECT_EQ(export_to("cut.dxf", 1), DxfWriteEnd::INTERRUPTED);
  const std::vector<Pair> all = pairs_of(testsupport::read_file(path("cut.dxf")));
  const std::size_t points = values_after(all, "POINT", "10").size();
  EXPECT_GT(points, 0u);
  EXPECT_LT(points, 40u);
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all.back(), (Pair{"0", "EOF"}));
  EXPECT_FALSE(section(all, "OBJECTS").empty());
  EXPECT_EQ(section(all, "ENTITIES").back(), (Pair{"0", "ENDSEC"}));
  // The writer takes the request back once it has obeyed it, and ends its walk state. Otherwise
  // the break would still be pending for whatever runs next.
  EXPECT_EQ(ICNTL.abort_request, 0);
  EXPECT_EQ(DSPSTA.walk_all, 0);
}

TEST_F(DxfWriter, AFullDiskLeavesNoPartialFileAndAnEarlierFileAsItWas) {
  for (int k = 0; k < 50; ++k) line(0, static_cast<float>(k), 1, 1);
  // Something already stands under the name. It must survive, so the new text may only take its
  // place after everything has been written.
  testsupport::write_file(folder() / "out.dxf", "mine\n");
  // Far less than a whole file needs, so the output fails while it is being written.
  set_dxf_write_limit(1000);
  EXPECT_EQ(export_to("out.dxf", 1), DxfWriteEnd::WRITE_FAILED);
  EXPECT_EQ(testsupport::read_file(folder() / "out.dxf"), "mine\n");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(folder())) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  // The whole folder is listed, so that a leftover work file under another name would be found
  // too.
  EXPECT_EQ(left, (std::vector<std::string>{"out.dxf"}));
  EXPECT_EQ(DSPSTA.walk_all, 0);
}

TEST_F(DxfWriter, AFolderThatCannotBeWrittenTakesNoFile) {
  fs::create_directories(folder() / "locked");
  fs::permissions(folder() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  // The temporary stream is closed at the end of this statement, before the probe is removed.
  const bool writable = std::ofstream(folder() / "locked" / "probe").good();  // root may write anyway
  fs::remove(folder() / "locked" / "probe");
  if (!writable) {
    EXPECT_FALSE(dxf_output().open(path("locked/out.dxf")));
  }
  EXPECT_FALSE(dxf_output().open(path("missing/out.dxf")));
  // Opening must not create the folder on the way.
  EXPECT_FALSE(fs::exists(folder() / "missing"));
  // The rights are given back so that the folder can be cleaned up after the test.
  fs::permissions(folder() / "locked", fs::perms::owner_all);
}

// ---- Round trips ----

TEST_F(DxfWriter, LinesCirclesArcsStringsAndNotesComeBackThroughOurReader) {
  point(1, 2, 3);
  line(0, 0, 10, 5);
  arc(0, 6.2831855f, 1, 2, 0, 0.5f);
  arc(0.5f, 2.0f, 5, 5, 0, 2);
  // A POLYLINE, a SOLID and a TEXT.
  string2d({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1.25f}}, 2, false);
  string2d({{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}}, 1, true);
  note(1, 0, "45^ AB", 1.5f, -2.25f, 0.5f, 0.5235988f);
  ASSERT_EQ(export_to("trip.dxf", 1), DxfWriteEnd::WRITTEN);
  const std::vector<std::int32_t> before = all_entities();
  struct Entity {
    std::int32_t type = 0, fill = 0;
    std::vector<std::int32_t> ints;
    std::vector<float> reals;
  };
  // eu02 has to run first, because the type and the fill are read from the header it loads.
  auto entity = [&](std::int32_t id) {
    eu02(id);
    return Entity{ENTHDR.entity_type, ENTHDR.field_24_25, ints_of(id), reals_of(id)};
  };
  std::vector<Entity> want;
  // Everything is copied before the first deletion, since the ids mean nothing once the entities
  // are gone. The import then starts from an empty drawing, and all it holds afterwards came out
  // of the file.
  for (const std::int32_t id : before) want.push_back(entity(id));
  for (const std::int32_t id : before) eu15(id);
  const DxfImportResult r = import_text(testsupport::read_file(path("trip.dxf")));
  EXPECT_EQ(r.end, DxfImportEnd::FINISHED);
  const std::vector<std::int32_t> after = all_entities();
  ASSERT_EQ(after.size(), want.size());
  // The characters of a note: its count word and text words.
  auto note_text = [](const std::vector<std::int32_t>& ints) {
    if (ints.size() < 2) return std::string();
    // The count is held between 0 and the characters that the words have room for, so a wrong
    // count word in an imported note fails a comparison and does not read past the end.
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(ints[1], 0)), (ints.size() - 2) * 4);
    std::string t(n, '\0');
    std::memcpy(t.data(), ints.data() + 2, n);
    return t;
  };
  for (std::size_t k = 0; k < after.size(); ++k) {
    SCOPED_TRACE(k);
    const Entity got = entity(after[k]);
    const Entity& w = want[k];
    ASSERT_EQ(got.type, w.type);
    EXPECT_EQ(got.fill, w.fill);  // a SOLID is a filled string again
    std::size_t compared = w.reals.size();
    if (w.type == TYPE_NOTE) {
      // The font and justification word and the text, character for
      // character ("^" went out as "%%d" and came back).
      ASSERT_GE(got.ints.size(), 2u);
      EXPECT_EQ(got.ints[0], w.ints[0]);
      // The text is compared through its count, not word by word, so the padding after the last
      // character plays no part.
      EXPECT_EQ(note_text(got.ints), note_text(w.ints));
      EXPECT_EQ(note_text(got.ints), "45^ AB");
    } else {
      EXPECT_EQ(got.ints, w.ints);
    }
    // A string read from a POLYLINE carries its extents box after the
    // points, still marked "not computed".
    if (w.type == TYPE_2D_STRING && !w.fill) {
      ASSERT_EQ(got.reals.size(), w.reals.size() + 4);
      // The lower bound of the box is above the upper one, an impossible box that marks it as not
      // yet computed.
      EXPECT_GT(got.reals[compared], got.reals[compared + 2]);
    } else {
      ASSERT_EQ(got.reals.size(), w.reals.size());
    }
    for (std::size_t j = 0; j < compared; ++j)
      EXPECT_NEAR(got.reals[j], w.reals[j], 5e-7f * std::max(1.0f, std::fabs(w.reals[j]))) << "word " << j;
  }
}

TEST_F(DxfWriter, AnEzdxfFileReadAndWrittenAgainKeepsItsGeometry) {
  REQUIRE_EZDXF();
  ASSERT_EQ(import_fixture("shapes_r2000.dxf").end, DxfImportEnd::FINISHED);
  // The import wrote the layer map that this export reads, so the numbered levels get their DXF
  // names back.
  ASSERT_EQ(export_to("again.dxf", 1, layer_map().string()), DxfWriteEnd::WRITTEN);
  const testsupport::DxfCheck c = testsupport::check_dxf_with_ezdxf(path("again.dxf"));
  ASSERT_TRUE(c.read) << ::testing::PrintToString(c.messages);
  EXPECT_EQ(c.audit_errors, 0) << ::testing::PrintToString(c.messages);
  EXPECT_EQ(c.version, "AC1014");
  // The fixture's lines, circle and arc, on its layers (the map the import wrote).
  std::vector<std::pair<std::string, std::vector<double>>> got;
  // Other kinds of entity in the fixture are passed over; these three are compared in file order.
  for (const testsupport::DxfEntity& e : c.entities)
    if (e.type == "LINE" || e.type == "CIRCLE" || e.type == "ARC") got.push_back({e.type + " " + e.layer, e.numbers});
  // The arc from 350 to 10 degrees has its end written as 370, by the same rule as in the side
  // view test.
  const std::vector<std::pair<std::string, std::vector<double>>> want = {
      {"LINE 0", {0, 0, 0, 10, 0, 0}},
      {"LINE WALLS", {10, 0, 0, 10, 5, 0}},
      {"CIRCLE 0", {1, 2, 3, 4, 0, 0, 1}},
      {"ARC WALLS", {5, 5, 0, 2, 350, 370, 0, 0, 1}},
  };
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(got[k].first, want[k].first);
    ASSERT_EQ(got[k].second.size(), want[k].second.size()) << k;
    for (std::size_t j = 0; j < want[k].second.size(); ++j)
      EXPECT_NEAR(got[k].second[j], want[k].second[j], 5e-7 * std::max(1.0, std::fabs(want[k].second[j]))) << k;
  }
}

}  // namespace
