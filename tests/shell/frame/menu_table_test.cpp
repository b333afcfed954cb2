// The frame's menu table: the six menu sets, their items and accelerators,
// and how a damaged table is reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/frame/menu_table.h"

namespace {

std::vector<std::string> titles(const MenuSetTable& set) {
  std::vector<std::string> out;
  for (const MenuEntry& popup : set.popups) out.push_back(popup.text);
  return out;
}

const MenuEntry& popup_of(const MenuSetTable& set, const std::string& title) {
  for (const MenuEntry& popup : set.popups)
    if (popup.text == title) return popup;
  ADD_FAILURE() << "no pop-up " << title << " in " << set.name;
  static const MenuEntry none;
  return none;
}

std::vector<std::string> item_texts(const MenuEntry& popup) {
  std::vector<std::string> out;
  for (const MenuEntry& e : popup.children) out.push_back(e.kind == MenuEntry::Kind::separator ? "-" : e.text);
  return out;
}

TEST(MenuTable, SixMenuSetsWithTheirPopups) {
  const MenuTable& table = frame_menu_table();
  ASSERT_TRUE(table.errors.empty()) << table.errors.front();
  struct Case {
    const char* name;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {"VekwinMenu",
       {"&File", "&Edit", "&View", "&Zoom", "&Blank", "&Delete", "&Point", "&Line", "&Arc/Circle", "&Curve", "&Surface",
        "&Modify", "Verif&y", "D&rafting", "&Tools", "&Help"}},
      {"DraftingMenu", {"&File", "&Edit", "&View", "&Zoom", "&Dimension", "Te&xt", "&Misc", "&Tools", "&Help"}},
      {"DELMenu",
       {"&File", "&Edit", "&View", "&Zoom", "&Bolts", "&Screws", "&Nuts", "&Washers", "&Pins", "&Rivets", "S&et Screws",
        "H&oles", "S&lots", "&Gears", "P&ipe", "Wel&ds", "Mis&c", "&Tools", "&Help"}},
      {"DynamicMenu", {"&File", "&View", "&Zoom", "&Pan", "&Rotate", "&Tools", "&Help"}},
      {"PropertyMenu", {"&File", "&Edit", "&View", "&Zoom", "&Properties", "&Tools", "&Help"}},
      {"ShadingMenu", {"&File", "&View", "&Render", "&Tools", "&Help"}},
  };
  ASSERT_EQ(table.menus.size(), 6u);
  for (const Case& c : cases) {
    const MenuSetTable* set = table.menu(c.name);
    ASSERT_NE(set, nullptr) << c.name;
    EXPECT_EQ(titles(*set), c.titles) << c.name;
  }
}

TEST(MenuTable, FileMenusDifferAsTheSetsSay) {
  const MenuTable& table = frame_menu_table();
  const std::vector<std::string> geometry = {"&New\tCtrl+N",
                                             "&Open...\tCtrl+O",
                                             "-",
                                             "&Save\tCtrl+S",
                                             "Save &As...",
                                             "-",
                                             "&Print...\tCtrl+P",
                                             "Print Pre&view",
                                             "Print Set&up...",
                                             "-",
                                             "&Import...",
                                             "&Export...",
                                             "P&atterns",
                                             "-",
                                             "&Reload",
                                             "Re&lease",
                                             "&ID",
                                             "-",
                                             "Recent File",
                                             "-",
                                             "E&xit"};
  EXPECT_EQ(item_texts(popup_of(*table.menu("VekwinMenu"), "&File")), geometry);
  const std::vector<std::string> drafting = {"&New\tCtrl+N",
                                             "&Open\tCtrl+O",
                                             "-",
                                             "&Save\tCtrl+S",
                                             "Save &As",
                                             "-",
                                             "&Print...\tCtrl+P",
                                             "Print Pre&view",
                                             "Print Set&up",
                                             "-",
                                             "&Import",
                                             "&Export",
                                             "P&atterns",
                                             "-",
                                             "&Reload",
                                             "Re&lease",
                                             "&ID",
                                             "-",
                                             "Recent File",
                                             "-",
                                             "E&xit"};
  for (const char* set : {"DraftingMenu", "DELMenu", "PropertyMenu"})
    EXPECT_EQ(item_texts(popup_of(*table.menu(set), "&File")), drafting) << set;
  const std::vector<std::string> dynamic = {"&New\tCtrl+N", "&Open\tCtrl+O", "-", "Recent File", "-", "E&xit"};
  EXPECT_EQ(item_texts(popup_of(*table.menu("DynamicMenu"), "&File")), dynamic);

  // The properties set names its pattern items without marks.
  const MenuEntry& patterns = popup_of(*table.menu("PropertyMenu"), "&File").children[12];
  EXPECT_EQ(item_texts(patterns), (std::vector<std::string>{"Create", "Retrieve", "Snapshot", "Template"}));
  // The recent-file place starts greyed.
  const MenuEntry* recent = find_menu_item(table.menu("VekwinMenu")->popups, 57616);
  ASSERT_NE(recent, nullptr);
  EXPECT_TRUE(recent->grayed);
  EXPECT_FALSE(recent->has_keys);
}

TEST(MenuTable, LibraryAndPropertyEditMenusEndAtTheDrawingLayout) {
  const MenuTable& table = frame_menu_table();
  const std::vector<std::string> expected = {"&Undo\tCtrl+Z",
                                             "&Redo\tCtrl+Y",
                                             "-",
                                             "Cu&t\tCtrl+X",
                                             "&Copy\tCtrl+C",
                                             "&Paste\tCtrl+V",
                                             "-",
                                             "&Select",
                                             "Line T&ype",
                                             "&Level (Layer)",
                                             "Pen &Number",
                                             "C&olor",
                                             "&Weight",
                                             "Area &Fill",
                                             "&Geometry Display",
                                             "&Drafting Display",
                                             "D&rawing Layout"};
  for (const char* set : {"DELMenu", "PropertyMenu"})
    EXPECT_EQ(item_texts(popup_of(*table.menu(set), "&Edit")), expected) << set;
  // The geometry set keeps both separators and the drafting options.
  const std::vector<std::string> geometry = item_texts(popup_of(*table.menu("VekwinMenu"), "&Edit"));
  ASSERT_EQ(geometry.size(), 20u);
  EXPECT_EQ(geometry[14], "-");
  EXPECT_EQ(geometry[18], "-");
  EXPECT_EQ(geometry[19], "Dra&fting Options");
}

TEST(MenuTable, ToolsOptionsAndPalettesShareOneCommand) {
  const MenuEntry& tools = popup_of(*frame_menu_table().menu("VekwinMenu"), "&Tools");
  ASSERT_EQ(tools.children.size(), 8u);
  EXPECT_EQ(tools.children[6].text, "&Options");
  EXPECT_EQ(tools.children[7].text, "&Palettes");
  EXPECT_EQ(tools.children[6].id, 16583);
  EXPECT_EQ(tools.children[7].id, 16583);
  EXPECT_EQ(tools.children[6].keys, tools.children[7].keys);
  // The menu-set items carry no keys: the frame handles them.
  for (std::size_t i : {0u, 2u, 3u, 4u, 5u}) EXPECT_FALSE(tools.children[i].has_keys) << tools.children[i].text;
}

TEST(MenuTable, AcceleratorTables) {
  struct Row {
    const char* key;
    std::int32_t id;
  };
  auto rows = [](const std::vector<Accelerator>& table) {
    std::vector<std::pair<std::string, std::int32_t>> out;
    for (const Accelerator& a : table) out.emplace_back(a.key, a.id);
    return out;
  };
  const std::vector<std::pair<std::string, std::int32_t>> main = {
      {"Ctrl+C", 12311}, {"Ctrl+G", 12305}, {"Ctrl+N", 12299},   {"Ctrl+O", 12300},
      {"Ctrl+R", 12306}, {"Ctrl+S", 12307}, {"Ctrl+V", 12312},   {"Ctrl+X", 12310},
      {"Ctrl+Y", 16922}, {"Ctrl+Z", 16921}, {"Shift+F1", 57669}, {"F1", 57670}};
  const std::vector<std::pair<std::string, std::int32_t>> shade = {
      {"Ctrl+N", 12299}, {"Ctrl+O", 12300}, {"Ctrl+R", 12306}, {"Shift+F1", 57669}, {"F1", 57670}};
  EXPECT_EQ(rows(frame_menu_table().accelerator_table("ZOVOziAccel")), main);
  EXPECT_EQ(rows(frame_menu_table().accelerator_table("ShadeAccel")), shade);
}

TEST(MenuTable, NestedPopupLeadReplacesTheParentLead) {
  const MenuTable table = parse_menu_table(
      "menu M\n"
      "  popup \"&A\" : Ctrl-F 2\n"
      "    item \"x\" 16400 : 1\n"
      "    popup \"&B\"\n"
      "      item \"y\" 16401 : 3\n"
      "    popup \"&C\" : Ctrl-L\n"
      "      item \"z\" 16402 : 4\n"
      "    item \"w\" 16403 :\n"
      "keys 16404-16406 : ] / 1 2 3\n");
  ASSERT_TRUE(table.errors.empty()) << table.errors.front();
  const std::vector<std::pair<std::int32_t, std::string>> expected = {{16400,
                                                                       "\x06"
                                                                       "21"},
                                                                      {16401,
                                                                       "\x06"
                                                                       "23"},
                                                                      {16402,
                                                                       "\x0C"
                                                                       "4"},
                                                                      {16403,
                                                                       "\x06"
                                                                       "2"},
                                                                      {16404, "]1"},
                                                                      {16405, "]2"},
                                                                      {16406, "]3"}};
  EXPECT_EQ(table.command_keys, expected);
}

TEST(MenuTable, DraftingEditMenuPostsTheDraftingOptionsWholeKeys) {
  // The drafting set's Edit menu has no lead of its own: each option posts
  // the whole sequence that the geometry set's Drafting Options pop-up leads.
  const MenuTable& table = frame_menu_table();
  const MenuEntry& edit = popup_of(*table.menu("DraftingMenu"), "&Edit");
  struct Case {
    std::int32_t id;
    const char* keys;
  };
  const Case cases[] = {
      {16620, "\x06^&"},  {16622, "\x06^@1"}, {16614, "\x06^#"},
      {16914, "\x06^@#"}, {16916, "\x06^@%"}, {16920, "\x06^@&3"},
  };
  for (const Case& c : cases) {
    const MenuEntry* item = find_menu_item(edit.children, c.id);
    ASSERT_NE(item, nullptr) << c.id;
    EXPECT_EQ(item->keys, c.keys) << c.id;
    const MenuEntry* geometry = find_menu_item(popup_of(*table.menu("VekwinMenu"), "&Edit").children, c.id);
    ASSERT_NE(geometry, nullptr) << c.id;
    EXPECT_EQ(geometry->keys, c.keys) << c.id;
  }
  const std::vector<std::string> head = item_texts(edit);
  ASSERT_EQ(head.size(), 23u);
  EXPECT_EQ(head[6], "-");
  EXPECT_EQ(head[7], "R&ecreate");
  EXPECT_EQ(head[22], "&Leaders");
}

TEST(MenuTable, PartIsReadWhereItIsInsertedWithThatPlacesLead) {
  const MenuTable table = parse_menu_table(
      "part P\n"
      "  item \"x\" 16400 : 1\n"
      "  separator\n"
      "  popup \"&Q\"\n"
      "    item \"y\" 16401 : 2\n"
      "  popup \"&R\" : Ctrl-L\n"
      "    item \"z\" 16402 : 3\n"
      "menu M\n"
      "  popup \"&A\" : Ctrl-F 2\n"
      "    insert P\n"
      "    item \"w\" 16403 : 4\n"
      "menu N\n"
      "  popup \"&B\"\n"
      "    item \"v\" 16404 : 5\n"
      "    insert P : Ctrl-F 2\n");
  ASSERT_TRUE(table.errors.empty()) << table.errors.front();
  for (const char* set : {"M", "N"}) {
    const std::vector<MenuEntry>& popups = table.menu(set)->popups;
    ASSERT_EQ(popups.size(), 1u) << set;
    const MenuEntry* x = find_menu_item(popups, 16400);
    const MenuEntry* y = find_menu_item(popups, 16401);
    const MenuEntry* z = find_menu_item(popups, 16402);
    ASSERT_TRUE(x && y && z) << set;
    EXPECT_EQ(x->keys,
              "\x06"
              "21")
        << set;
    EXPECT_EQ(y->keys,
              "\x06"
              "22")
        << set;
    EXPECT_EQ(z->keys,
              "\x0C"
              "3")
        << set;
  }
  EXPECT_EQ(item_texts(table.menu("M")->popups[0]), (std::vector<std::string>{"x", "-", "&Q", "&R", "w"}));
  EXPECT_EQ(item_texts(table.menu("N")->popups[0]), (std::vector<std::string>{"v", "x", "-", "&Q", "&R"}));
  // The item after the insert keeps its pop-up's lead.
  EXPECT_EQ(find_menu_item(table.menu("M")->popups, 16403)->keys,
            "\x06"
            "24");
  EXPECT_EQ(find_menu_item(table.menu("N")->popups, 16404)->keys, "5");
}

TEST(MenuTable, DamagedLinesAreReportedWithTheirNumbers) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"menu M\n  popup \"A\"\n    item \"x\" 16400 : 1 Ctrl-Q7\n", "line 3: bad keys"},
      {"menu M\n  popup \"A\"\n    item \"x\" 16400 : x\n", "line 3: bad keys"},
      {"menu M\n  popup \"A\"\n    item \"x\" 16400 : 1\n    item \"y\" 16400 : 2\n",
       "line 4: id 16400 given two different key sequences"},
      {"keys 16400 : 1 2 3 4 5 6 7\n", "line 1: more than six keys for id 16400"},
      {"keys 12299 : 1\n", "line 1: keys for id 12299 outside the keyed range"},
      {"keys 16400-16402 : 1 / 1 2\n", "line 1: keys range and key count differ"},
      {"menu M\n  use N \"&File\"\n", "line 2: use of an unknown menu"},
      {"menu M\n  popup \"A\"\n     item \"x\" 16400\n", "line 3: odd indentation"},
      {"  item \"x\" 16400\n", "line 1: entry outside a pop-up"},
      {"menu M\n  popup \"A\"\n    item \"x\"\n", "line 3: item without an id"},
      {"menu M\n  popup \"A\"\n    item \"x\" 16400 greyed\n", "line 3: unknown item mark"},
      {"accel T Ctrl+C twelve\n", "line 1: bad accelerator id"},
      {"frobnicate\n", "line 1: unknown line"},
      {"menu M\n  popup \"A\"\n    insert P\n", "line 3: insert of an unknown part"},
      {"part P\n  separator\npart P\n  separator\n", "line 3: part P given twice"},
      {"part P\n  item \"x\" 16400 : 1\nmenu M\n  popup \"A\"\n    insert P : Ctrl-Q7\n", "line 5: bad insert keys"},
      {"part P\n  separator\n  insert P\nmenu M\n  popup \"A\"\n    insert P\n", "line 3: part P inserted into itself"},
      {"part P\n  item \"x\" 16400 : x\nmenu M\n  popup \"A\"\n    insert P\n", "line 2: bad keys"},
      {"part P\n  separator\nmenu M\n  popup \"A\"\n    insert P\n      item \"x\" 16400\n",
       "line 6: entry outside a pop-up"},
  };
  for (const Case& c : cases) {
    const MenuTable table = parse_menu_table(c.text);
    ASSERT_EQ(table.errors.size(), 1u) << c.text;
    EXPECT_EQ(table.errors.front(), c.error) << c.text;
  }
}

}  // namespace
