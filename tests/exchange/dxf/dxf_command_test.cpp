// The DXF command's names and its option menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "exchange/dxf/dxf_command.h"
#include "tests/exchange/dxf/dxf_reader_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"

namespace {

TEST(DxfNames, TypedNamesGetTheExtensionUnlessTheyHaveIt) {
  struct Case {
    std::string typed;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {"part", "part.dxf"},
      {"PART.DXF", "PART.DXF"},
      {"part.dxf", "part.dxf"},
      {"a.dxf.txt", "a.dxf.txt.dxf"},
      {"x.dx", "x.dx.dxf"},
      {".dxf", ".dxf.dxf"},
      {std::string(96, 'a'), std::string(96, 'a') + ".dxf"},
      {std::string(97, 'a'), std::nullopt},
  };
  for (const Case& k : cases) EXPECT_EQ(dxf_file_name(k.typed), k.name) << k.typed;
}

TEST(DxfNames, ABatchListingLineNamesItsLastWord) {
  EXPECT_EQ(batch_listing_name("-A--  12/19/2026  09:15  12345 a.dwg"), "a.dwg");
  EXPECT_EQ(batch_listing_name("-A--  12/19/2026  09:15  12345 B.DWG  "), "B.DWG");
  EXPECT_EQ(batch_listing_name("whole.dwg"), "whole.dwg");
  EXPECT_EQ(batch_listing_name("   "), "");
}

TEST(DxfNames, TheLayerMapFollowsTheFileNameStyle) {
  EXPECT_EQ(dxf_layer_map_name("part.dxf", 0), "part.dxf.lay");
  EXPECT_EQ(dxf_layer_map_name("part.dxf", 2), "part.lay");
  EXPECT_EQ(dxf_layer_map_name("part.dxf", 1), "part.lay");
  EXPECT_EQ(dxf_layer_map_name("PART.DXF", 2), "PART.lay");
  // Only a ".dxf" ending is replaced: a chosen name without it, or one too
  // short to have it, keeps every character, so the map is never the file.
  EXPECT_EQ(dxf_layer_map_name("part.out", 2), "part.out.lay");
  EXPECT_EQ(dxf_layer_map_name("ab", 2), "ab.lay");
  EXPECT_EQ(dxf_layer_map_name(".dxf", 2), ".dxf.lay");
  EXPECT_EQ(dxf_summary_name(0), "dxf_translator_summary");
  EXPECT_EQ(dxf_summary_name(1), "dxf_summary");
  EXPECT_EQ(dxf_summary_name(2), "dxf_summ.txt");
}

class DxfMenu : public DxfReaderFixture {};

TEST_F(DxfMenu, TheOptionMenuHasThreeItemsWhateverItsMenuFileGives) {
  // A menu file with a title and two options only: the third item is still
  // there, and it asks the pen size of the batch conversion.
  std::filesystem::create_directories(box_.path() / "menus.310");
  std::ofstream(box_.path() / "menus.310" / "0712.mnu") << "Exchange\nWrite DXF\nRead DXF\n";
  // Item 3, then the back key at the pen size and at the menu.
  run(112, 0, "3<[[");
  EXPECT_TRUE(ended());
  const std::string shown = console();
  EXPECT_NE(shown.find("Exchange"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Plot Pen Size For Area Fills"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Not Yet Available"), std::string::npos) << shown;
  EXPECT_EQ(CONWRK.subtype, 3);
}

TEST_F(DxfMenu, AnExistingFileIsKeptWhenItMayNotBeOverwritten) {
  const std::int32_t kept_policy = ICNTL.output_overwrite;
  const std::filesystem::path kept = folder() / "keep.dxf";
  // Typed as a user in that folder types it: the name fits the name field
  // however long the test folder's path is.
  const testsupport::ScopedCurrentFolder here(folder());
  const std::string typed = "keep";
  testsupport::write_file(kept, "mine\n");
  struct Case {
    std::int32_t policy;
    std::string keys;  // after the item, the pen size and the name
    std::string shown;
  };
  const Case cases[] = {
      {2, "<", "File Exists, Overwrite Not Allowed"},
      {0, "2<", "File Exists, Overwrite?"},
  };
  for (const Case& c : cases) {
    ICNTL.output_overwrite = c.policy;
    run(112, 0, "1<]" + typed + "<" + c.keys + "[[[");
    const std::string shown = console();
    EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
    EXPECT_EQ(shown.find("DXF File Contents"), std::string::npos) << shown;
    EXPECT_EQ(testsupport::read_file(kept), "mine\n");
  }
  ICNTL.output_overwrite = 1;
  run(112, 0, "1<]" + typed + "<2<");
  EXPECT_EQ(testsupport::read_file(kept).rfind("  0\nSECTION\n  2\nENTITIES\n", 0), 0u);
  ICNTL.output_overwrite = kept_policy;
}

}  // namespace
