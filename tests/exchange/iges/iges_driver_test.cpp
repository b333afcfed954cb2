// The translation driver and the converters over small files: native
// words, passes, the summary, the skip list, colours, weights, placement,
// duplicates, line fonts and colour definitions.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/colour_names.h"
#include "engine/prompt/block_macsta.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/iges/import/iges_attributes.h"
#include "exchange/iges/import/iges_import_context.h"
#include "tests/exchange/iges/iges_fixture.h"
#include "tests/support/scoped_env.h"

namespace {

using IgesDriver = IgesFixture;

TEST_F(IgesDriver, PointsLinesArcsAndConicsGiveTheirNativeWords) {
  const IgesTranslation t = import(iges_file_of({{116, "116,1.,2.,3.;", 0, 0, 0, 0, 0, 7},
                                                 {110, "110,1.,2.,3.,4.,5.,6.;"},
                                                 {100, "100,2.,0.,0.,1.,0.,0.,1.;"},
                                                 // x^2 / 4 + y^2 - 1 = 0 from (2, 0) to (-2, 0)
                                                 {104, "104,0.25,0.,1.,0.,0.,-1.,0.,2.,0.,-2.,0.;", 1}})
                                       .text());
  ASSERT_EQ(t.status, 0);
  EXPECT_EQ(t.entities, 4);
  EXPECT_EQ(t.not_processed, 0);
  const auto points = entities_of(TYPE_POINT);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(near_all(reals_of(points[0]), {1, 2, 3}));
  eu02(points[0]);
  EXPECT_EQ(ENTHDR.level, 7);
  const auto lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(near_all(reals_of(lines[0]), {0, 1, 1, 2, 3, 4, 5, 6}));
  const auto arcs = entities_of(TYPE_ARC);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_TRUE(near_all(reals_of(arcs[0]), {0, 1.5707964f, 0, 0, 2, 1}));
  const auto conics = entities_of(TYPE_CONIC);
  ASSERT_EQ(conics.size(), 1u);
  eu02(conics[0]);
  EXPECT_EQ(ENTHDR.subtype, CONIC_ELLIPSE);
  EXPECT_EQ(ints_of(conics[0])[0], CONIC_ELLIPSE);
  // The engine turns the axis by pi: from local angle pi to 2 pi runs through (0, 1).
  EXPECT_TRUE(near_all(reals_of(conics[0]), {3.1415927f, 6.2831855f, 0, 2, 0, -2, 0, 0, 0, 2, 1, 0, -1}));
  EXPECT_TRUE(summary_lines().empty());
  EXPECT_EQ(MACSTA.journal_off, 0);
}

TEST_F(IgesDriver, AnEntryNoConverterTakesIsListedInTheSummary) {
  const IgesTranslation t =
      import(iges_file_of({{144, "144,1,0,0;", 0, 0, 0, 0, 0, 0, 0, "00000000", "label"}}).text());
  ASSERT_EQ(t.status, 0);
  ASSERT_EQ(summary_lines().size(), 1u);
  EXPECT_EQ(summary_lines()[0], "IGES ENTITY TYPE 144 FORM NUMBER   0 \"   label\" NOT PROCESSED");
  // A composite curve is taken only from vendor code 10.
  const IgesTranslation c = import(iges_file_of({{110, "110,0.,0.,0.,1.,0.,0.;"}, {102, "102,1,1;"}}).text());
  ASSERT_EQ(c.status, 0);
  ASSERT_EQ(summary_lines().size(), 1u);
  EXPECT_EQ(summary_lines()[0].substr(0, 20), "IGES ENTITY TYPE 102");
}

TEST_F(IgesDriver, ASkipListDropsItsTypesWithoutASummaryLine) {
  std::ofstream("iges_ent") << " 110\n";
  const IgesTranslation t = import(iges_file_of({{110, "110,0.,0.,0.,1.,0.,0.;"}, {116, "116,1.,1.,0.;"}}).text());
  ASSERT_EQ(t.status, 0);
  EXPECT_TRUE(entities_of(TYPE_LINE).empty());
  EXPECT_EQ(entities_of(TYPE_POINT).size(), 1u);
  EXPECT_TRUE(summary_lines().empty());
}

TEST_F(IgesDriver, ADrawingIsConvertedInTheFirstAndTheThirdPass) {
  // The first call, in pass 1, sets up the layout; the second, in pass 3,
  // converts the annotation: a dependent note the driver leaves alone.
  SYSMOD.iges_vendor = 10;
  VIEWST.layout_entity = 0;
  const IgesTranslation t =
      import(iges_file_of({{110, "110,0.,0.,0.,1.,0.,0.;"},
                           {212, "212,1,2,4.,1.,1,1.5707964,0.,0,0,1.,2.,0.,2HAB;", 0, 0, 0, 0, 0, 0, 0, "00010000"},
                           {410, "410,1,1.;"},
                           {404, "404,1,5,0.,0.,1,3;"}})
                 .text());
  SYSMOD.iges_vendor = 0;
  ASSERT_EQ(t.status, 0);
  EXPECT_GT(VIEWST.layout_entity, 0);
  EXPECT_EQ(entities_of(TYPE_NOTE).size(), 1u);
  EXPECT_EQ(entities_of(TYPE_LINE).size(), 1u);
}

TEST_F(IgesDriver, ColoursAndWeightsMapByVendor) {
  struct Weight {
    std::int32_t vendor, w, weight;
  };
  const Weight weights[] = {{9, 2200, 2}, {5, 100, 3}, {0, 0, 0},  {5, 0, 0},         {9, 0, 0},
                            {0, 3, 2},    {10, 25, 2}, {0, 99, 7}, {7, 2147483647, 7}};
  for (const Weight& w : weights) EXPECT_EQ(iges_weight_of(w.w, w.vendor), w.weight) << w.vendor << " " << w.w;
  struct Colour {
    std::int32_t field, colour;
  };
  iges_colour_definitions.count = 3;
  iges_colour_definitions.pointer = {-11, -13, -15};
  const Colour colours[] = {{2, 1}, {3, 2}, {4, 3}, {5, 5}, {6, 4},   {7, 6},
                            {0, 0}, {1, 0}, {8, 0}, {9, 0}, {-15, 9}, {-17, 0}};
  for (const Colour& c : colours) EXPECT_EQ(iges_colour_of(c.field), c.colour) << c.field;
}

TEST_F(IgesDriver, AColourDefinitionBecomesAUserColourWithItsName) {
  const IgesTranslation t = import(
      iges_file_of(
          {{314, "314,100.,50.,0.;"}, {314, "314,0.,0.,100.,4HNAVY;"}, {110, "110,0.,0.,0.,1.,0.,0.;", 0, 0, -3}})
          .text());
  ASSERT_EQ(t.status, 0);
  EXPECT_EQ(colour_map_word(colour_map_word_of_name(8)), 0xFF7F00);
  EXPECT_EQ(colour_name(8), "COLOR NO. 8");
  EXPECT_EQ(colour_name(9), "NAVY");
  const auto lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 1u);
  eu02(lines[0]);
  EXPECT_EQ(ENTHDR.colour, 8);
}

TEST_F(IgesDriver, AHiddenLineFontOfVendorSevenGivesFontOne) {
  SYSMOD.iges_vendor = 7;
  const IgesTranslation t =
      import(iges_file_of({{304, "304,3,1.,1.,1.,1HA;", 0, 0, 0, 0, 0, 0, 0, "00000000", "HIDDEN"},
                           {110, "110,0.,0.,0.,1.,0.,0.;", 0, 0, 0, 0, -1},
                           {110, "110,0.,1.,0.,1.,1.,0.;", 0, 0, 0, 0, 2}})
                 .text());
  ASSERT_EQ(t.status, 0);
  const auto lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 2u);
  eu02(lines[0]);
  EXPECT_EQ(ENTHDR.field_26_31, 1);
  eu02(lines[1]);
  EXPECT_EQ(ENTHDR.field_26_31, 1);  // pattern 2, dashed
}

TEST_F(IgesDriver, TheDuplicateCheckDropsARepeatedLineButKeepsAReversedOne) {
  ICNTL.iges_duplicate_check_off = 0;
  const IgesTranslation t = import(iges_file_of({{110, "110,0.,0.,0.,1.,2.,0.;"},
                                                 {110, "110,0.,0.,0.,1.,2.,0.;"},
                                                 {110, "110,1.,2.,0.,0.,0.,0.;"},
                                                 {100, "100,0.,0.,0.,1.,0.,0.,1.;"},
                                                 {100, "100,0.,0.,0.,1.,0.,0.,1.;"}})
                                       .text());
  ASSERT_EQ(t.status, 0);
  EXPECT_EQ(entities_of(TYPE_LINE).size(), 2u);
  EXPECT_EQ(entities_of(TYPE_ARC).size(), 1u);
  std::int32_t dropped = 0;
  for (const IgesMapRecord& r : iges_entity_map) dropped += r.flag;
  EXPECT_EQ(dropped, 2);
}

TEST_F(IgesDriver, AMirroringMatrixSwapsTheArcEndsAndOneMatrixGivesOneView) {
  // Entry 1: a 124 mirroring about the x axis; 3 an arc through it.
  const IgesTranslation t = import(
      iges_file_of({{124, "124,1.,0.,0.,5.,0.,-1.,0.,0.,0.,0.,1.,0.;"}, {100, "100,0.,0.,0.,1.,0.,0.,1.;", 0, 1}})
          .text());
  ASSERT_EQ(t.status, 0);
  const auto arcs = entities_of(TYPE_ARC);
  ASSERT_EQ(arcs.size(), 1u);
  // Start (1, 0) and end (0, -1) after the mirror exchange places: from -90 to 0 degrees.
  EXPECT_TRUE(near_all(reals_of(arcs[0]), {4.712389f, 6.2831855f, 5, 0, 0, 1}));
  // A 124 turning a quarter about z, used by two lines: one new view.
  const std::int32_t views_before = VIEWST.defined_views;
  const IgesTranslation u = import(iges_file_of({{124, "124,0.,-1.,0.,0.,1.,0.,0.,0.,0.,0.,1.,0.;"},
                                                 {110, "110,0.,0.,0.,1.,0.,0.;", 0, 1},
                                                 {110, "110,0.,0.,0.,2.,0.,0.;", 0, 1}})
                                       .text());
  ASSERT_EQ(u.status, 0);
  EXPECT_EQ(VIEWST.defined_views, views_before + 1);
  auto lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(near_all(reals_of(lines[0]), {0, 1, 0, 0, 0, 0, 1, 0}));
  EXPECT_TRUE(near_all(reals_of(lines[1]), {0, 1, 0, 0, 0, 0, 2, 0}));
  // A 124 whose rotation is that of the front view lands in it, translation
  // and all: (0, 1, 0) turned about x is (0, 0, 1).
  const IgesTranslation f = import(
      iges_file_of({{124, "124,1.,0.,0.,0.,0.,0.,-1.,0.,0.,1.,0.,0.;"}, {110, "110,0.,0.,0.,0.,1.,0.;", 0, 1}}).text());
  ASSERT_EQ(f.status, 0);
  EXPECT_EQ(VIEWST.defined_views, views_before + 1);
  lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(near_all(reals_of(lines[2]), {0, 1, 0, 0, 0, 0, 0, 1}));
}

TEST_F(IgesDriver, ACompositeCurveOfVendorTenConvertsItsArcsAgainWithoutTheirFlags) {
  SYSMOD.iges_vendor = 10;
  const IgesTranslation t = import(iges_file_of({{100, "100,0.,0.,0.,1.,0.,0.,1.;", 0, 0, 0, 0, 0, 0, 0, "01010000"},
                                                 {110, "110,0.,1.,0.,0.,0.,0.;"},
                                                 {102, "102,2,1,3;"}})
                                       .text());
  ASSERT_EQ(t.status, 0);
  EXPECT_TRUE(summary_lines().empty());
  EXPECT_EQ(entities_of(TYPE_LINE).size(), 1u);
  const auto arcs = entities_of(TYPE_ARC);
  ASSERT_EQ(arcs.size(), 2u);
  eu02(arcs[0]);
  EXPECT_EQ(ENTHDR.flag_18, 1);  // blanked by its own entry
  eu02(arcs[1]);
  EXPECT_EQ(ENTHDR.flag_18, 0);  // the composite's copy has no flags
}

// The curves of a surface's own (u, v) plane are not model geometry,
// whatever the vendor code: the parameter-space curve a curve on a surface
// (142) names, with its constituents, and a physically dependent curve
// flagged 2-D parametric. The 142's model-space curve comes in.
TEST_F(IgesDriver, ACurveOnASurfaceBringsInItsModelCurveAndNotItsParameterSpaceCurve) {
  const std::string dependent = "00010000", parametric = "00010500";
  auto entity = [](std::int32_t type, const std::string& p, const std::string& status) {
    IgesTestEntity e{type, p};
    e.status = status;
    return e;
  };
  const IgesTranslation t = import(iges_file_of({
                                                    entity(110, "110,0.,0.,0.,1.,0.,0.;", dependent),  // 1
                                                    entity(110, "110,1.,0.,0.,1.,6.28,0.;", dependent),  // 3
                                                    entity(102, "102,2,1,3;", dependent),  // 5
                                                    entity(110, "110,2.,0.,0.,2.,0.,5.;", dependent),  // 7
                                                    entity(142, "142,0,0,5,7,1;", parametric),  // 9
                                                    entity(110, "110,5.,5.,0.,6.,5.,0.;", parametric),  // 11
                                                    entity(142, "142,0,0,15,0,1;", parametric),  // 13
                                                    entity(102, "102,2,15,17;", dependent),  // 15
                                                    entity(110, "110,3.,3.,0.,4.,3.,0.;", dependent),  // 17
                                                })
                                       .text());
  ASSERT_EQ(t.status, 0);
  const auto lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 1u) << "only the model-space curve";
  EXPECT_TRUE(near_all(reals_of(lines[0]), {0, 1, 2, 0, 0, 2, 0, 5}));
  // The curves on the surface have no converter; their parameter-space
  // composites (one naming itself) are passed over without a word.
  EXPECT_EQ(summary_lines(),
            (std::vector<std::string>{"IGES ENTITY TYPE 142 FORM NUMBER   0 \"        \" NOT PROCESSED",
                                      "IGES ENTITY TYPE 142 FORM NUMBER   0 \"        \" NOT PROCESSED"}));
}

TEST_F(IgesDriver, AFullCircleWithAFillPropertyIsFilledAndUnitsScaleEveryCoordinate) {
  SYSMOD.iges_unit_factor = 25.4f;
  const IgesTranslation t = import(
      iges_file_of({{100, "100,0.,0.,0.,1.,0.,1.,0.,0,1,3;"}, {406, "406,2,0;", 4}, {110, "110,1.,0.,0.,2.,0.,0.;"}})
          .text());
  ASSERT_EQ(t.status, 0);
  const auto arcs = entities_of(TYPE_ARC);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_TRUE(near_all(reals_of(arcs[0]), {0, 6.2831855f, 0, 0, 0, 25.4f}));
  eu02(arcs[0]);
  EXPECT_EQ(ENTHDR.field_24_25, 1);
  const auto lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(near_all(reals_of(lines[0]), {0, 1, 25.4f, 0, 0, 50.8f, 0, 0}));
  eu02(lines[0]);
  EXPECT_EQ(ENTHDR.field_24_25, 0);
}

TEST_F(IgesDriver, ArcEndsThatMeetOrNearlyMeetMakeAFullCircle) {
  const IgesTranslation t = import(iges_file_of({{100, "100,0.,0.,0.,1.,0.,1.,0.;"},
                                                 // the end differs from the start in the seventh digit only
                                                 {100, "100,0.,100.,100.,100.,101.234567,100.,101.234568;"}})
                                       .text());
  ASSERT_EQ(t.status, 0);
  const auto arcs = entities_of(TYPE_ARC);
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_TRUE(near_all(reals_of(arcs[0]), {0, 6.2831855f, 0, 0, 0, 1}));
  const std::vector<float> second = reals_of(arcs[1]);
  EXPECT_NEAR(second[1] - second[0], 6.2831855f, 1e-6f);
}

TEST_F(IgesDriver, AViewEntityMovesAndScalesAPointOnlyForTheVendorsThatUseIt) {
  // Entry 1: a view of scale 2 whose matrix (entry 3) moves by (1, 0, 0); entry 5 a point in it.
  const std::string text = iges_file_of({{410, "410,1,2.;", 0, 3},
                                         {124, "124,1.,0.,0.,1.,0.,1.,0.,0.,0.,0.,1.,0.;"},
                                         {116, "116,1.,2.,3.;", 0, 0, 0, 0, 0, 0, 1}})
                               .text();
  SYSMOD.iges_vendor = 12;
  ASSERT_EQ(import(text).status, 0);
  SYSMOD.iges_vendor = 0;
  ASSERT_EQ(import(text).status, 0);
  const auto points = entities_of(TYPE_POINT);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_TRUE(near_all(reals_of(points[0]), {4, 4, 6}));  // (1 + 1, 2, 3) x 2
  EXPECT_TRUE(near_all(reals_of(points[1]), {1, 2, 3}));
}

TEST_F(IgesDriver, AMatrixTranslationIsConvertedWithTheUnits) {
  SYSMOD.iges_unit_factor = 0.03937008f;  // a millimetre file into an inch drawing
  const IgesTranslation t =
      import(iges_file_of({{124, "124,1.,0.,0.,10.,0.,1.,0.,0.,0.,0.,1.,0.;"}, {116, "116,0.,0.,0.;", 0, 1}}).text());
  ASSERT_EQ(t.status, 0);
  const auto points = entities_of(TYPE_POINT);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(near_all(reals_of(points[0]), {10 / 25.4f, 0, 0}));
}

TEST_F(IgesDriver, ABadParameterRecordEndsTheImportWithItsStatusAndTheJournalOn) {
  IgesTestFile f = iges_file_of({{110, "110,0.,0.,0.,1.,0.,0.;"}, {110, "110,0.,0.,2.5.,1.,0.,0.;"}});
  const IgesTranslation t = import(f.text());
  EXPECT_EQ(t.status, 2);
  EXPECT_EQ(MACSTA.journal_off, 0);
  EXPECT_EQ(iges_status_message(2)[1].view(), "Unable To Correctly Parse End/");
  // A matrix pointer to an entry that is no 124 stops the import with status 4.
  const IgesTranslation m = import(iges_file_of({{110, "110,0.,0.,0.,1.,0.,0.;", 0, 1}}).text());
  EXPECT_EQ(m.status, 4);
}

// Deviation mend: a converter error keeps nothing of the file (the walk made
// its entities with the journal off, so a half import could not be undone).
TEST_F(IgesDriver, AConverterErrorLeavesTheDrawingEntityForEntityAsItWas) {
  const std::int32_t kept = line(0, 0, 3, 4);
  const IgesTranslation t =
      import(iges_file_of({{116, "116,1.,2.,3.;"}, {110, "110,0.,0.,0.,1.,0.,0.;"}, {110, "110,0.,0.,2.5.,1.,0.,0.;"}})
                 .text());
  EXPECT_EQ(t.status, 2);
  EXPECT_EQ(t.entities, 0);
  EXPECT_TRUE(entities_of(TYPE_POINT).empty());
  ASSERT_EQ(entities_of(TYPE_LINE), std::vector<std::int32_t>{kept});
  EXPECT_TRUE(near_all(reals_of(kept), {0, 1, 0, 0, 0, 3, 4, 0}));
  EXPECT_EQ(MACSTA.journal_off, 0);
}

// The message names the parameter record that failed its back pointer, not
// the one the reader was on before.
TEST_F(IgesDriver, ABackPointerErrorNamesTheRecordThatFailed) {
  IgesTestFile f = iges_file_of({{110, "110,0.,0.,0.,1.,0.,0.;"}, {110, "110,0.,0.,0.,2.,0.,0.;"}});
  std::string text = f.text();
  // Parameter record 2 claims the first entry (directory 1) as its owner.
  const std::size_t p2 = text.find("       3P      2");
  ASSERT_NE(p2, std::string::npos);
  text.replace(p2, 8, "       1");
  EXPECT_EQ(import(text).status, 1);
  const std::vector<Prompt36> m = iges_status_message(1);
  ASSERT_EQ(m.size(), 5u);
  EXPECT_EQ(m[2].view(), "Record 2/");
  EXPECT_EQ(m[4].view(), "Sequence Number 3");
}

TEST_F(IgesDriver, NoTemporaryFileIsLeftAfterTheImport) {
  const std::filesystem::path tmp = folder() / "tmp";
  std::filesystem::create_directories(tmp);
  testsupport::ScopedEnv env;
  env.set("TMPDIR", tmp.string());
  ICNTL.iges_duplicate_check_off = 0;
  ASSERT_EQ(import(iges_file_of({{110, "110,0.,0.,0.,1.,0.,0.;"}, {110, "110,0.,0.,0.,1.,0.,0.;"}}).text()).status, 0);
  clear_iges_import_context();
  EXPECT_TRUE(std::filesystem::is_empty(tmp));
  EXPECT_TRUE(iges_entity_map.empty());
  EXPECT_TRUE(iges_duplicates.lines.empty());
  EXPECT_EQ(MACSTA.journal_off, 0);
}

}  // namespace
