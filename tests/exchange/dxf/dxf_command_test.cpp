// The DXF command's names and its option menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/link_dispatch.h"
#include "exchange/dxf/dxf_command.h"
#include "tests/exchange/dxf/dxf_reader_fixture.h"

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

TEST(DxfNames, TheLayerMapFollowsTheFileNameStyle) {
  EXPECT_EQ(dxf_layer_map_name("part.dxf", 0), "part.dxf.lay");
  EXPECT_EQ(dxf_layer_map_name("part.dxf", 2), "part.lay");
  EXPECT_EQ(dxf_layer_map_name("part.dxf", 1), "part.lay");
  EXPECT_EQ(dxf_summary_name(0), "dxf_translator_summary");
  EXPECT_EQ(dxf_summary_name(1), "dxf_summary");
  EXPECT_EQ(dxf_summary_name(2), "dxf_summ.txt");
}

class DxfMenu : public DxfReaderFixture {};

TEST_F(DxfMenu, TheOptionMenuHasThreeItemsWhateverItsMenuFileGives) {
  // A menu file with a title and two options only: the third item is still
  // there.
  std::filesystem::create_directories(box_.path() / "menus.310");
  std::ofstream(box_.path() / "menus.310" / "0712.mnu") << "Exchange\nWrite DXF\nRead DXF\n";
  run(112, 0, "3<");
  EXPECT_TRUE(ended());
  const std::string shown = console();
  EXPECT_NE(shown.find("Exchange"), std::string::npos) << shown;
  EXPECT_NE(shown.find("DXF Output Not Yet Available"), std::string::npos) << shown;
  EXPECT_EQ(CONWRK.subtype, 3);
}

}  // namespace
