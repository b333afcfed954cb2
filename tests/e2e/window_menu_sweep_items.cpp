// The menu bar's items as the frame builds them, with the keys that choose
// each, and the check that the sweep's table has one row for each of them
// (a quick case of the default suite; the walk itself is opt-in).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/frame/menu_table.h"
#include "tests/e2e/window_menu_sweep.h"

namespace menu_sweep {
namespace {

// ---- The menu bar's items and their keys -------------------------------------------------

// The text a menu shows for `text`: the accelerator after the tab dropped,
// '&' left out.
std::string shown_text(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && text[i] != '\t'; ++i)
    if (text[i] != '&') out += text[i];
  return out;
}

// The mnemonic of `text` (lower case), or 0.
char mnemonic(const std::string& text) {
  const std::size_t at = text.find('&');
  if (at == std::string::npos || at + 1 >= text.size()) return 0;
  return static_cast<char>(std::tolower(static_cast<unsigned char>(text[at + 1])));
}

// An entry as the frame shows it: the pop-ups it builds in code stand where
// their first item's id is (line types, weights, colours, named windows).
struct Shown {
  std::string text = {};
  bool popup = false;
  bool greyed = false;
  bool separator = false;
  std::vector<Shown> children = {};
};

Shown code_popup(const std::string& title, const std::string& item, int count) {
  Shown p{title, true};
  for (int k = 1; k <= count; ++k) p.children.push_back({item + " " + std::to_string(k)});
  return p;
}

std::vector<Shown> shown_entries(const std::vector<MenuEntry>& entries) {
  std::vector<Shown> out;
  for (const MenuEntry& e : entries) {
    if (e.kind == MenuEntry::Kind::separator) {
      out.push_back({"", false, false, true});
    } else if (e.kind == MenuEntry::Kind::popup) {
      out.push_back({e.text, true, false, false, shown_entries(e.children)});
    } else if (e.id == 16754) {
      out.push_back(code_popup("Line T&ype", "Line Type", 10));
    } else if (e.id == 16790) {
      out.push_back(code_popup("&Weight", "Weight", 8));
    } else if (e.id == 16774) {
      out.push_back(code_popup("&Color", "Color", 15));
    } else if (e.id == 16862) {
      Shown windows{"&Windows", true};
      // Display and Zoom To are greyed until a window is defined, as the
      // sweep does first; Zoom To then lists the windows, "&1" the first.
      Shown zoom_to{"&Zoom To", true};
      zoom_to.children = {{"&1"}};
      windows.children = {{"&Define"}, {"Di&splay"}, zoom_to};
      out.push_back(windows);
    } else {
      out.push_back({e.text, false, e.grayed});
    }
  }
  return out;
}

// The keys that reach each leaf under `entries`, as the keyboard moves
// through a pop-up: a mnemonic that is the only one of its pop-up takes its
// entry; a mnemonic that several share moves to the next of them after the
// entry that has the keyboard (Home first puts it on the first entry that
// is not greyed), and Return then takes an item, while a pop-up opens at
// once; an entry without one
// is reached with Home and Down, which pass over separators and greyed
// entries. Return takes an item, Right opens a pop-up.
void collect_items(const std::vector<Shown>& entries, const std::string& path, const std::vector<std::string>& keys,
                   bool greyed, std::vector<Item>& out) {
  std::vector<const Shown*> shown;
  for (const Shown& e : entries)
    if (!e.separator) shown.push_back(&e);
  const Shown* first = nullptr;
  for (const Shown* e : shown)
    if (!e->greyed && first == nullptr) first = e;
  int place = 0;
  for (const Shown* e : shown) {
    const char m = mnemonic(e->text);
    std::vector<const Shown*> sharing;
    for (const Shown* o : shown)
      if (m != 0 && mnemonic(o->text) == m) sharing.push_back(o);
    std::string k;
    const std::string take = e->popup ? " Right" : " Return";
    if (m != 0 && sharing.size() == 1) {
      k = std::string(1, m);
    } else if (m != 0) {
      const auto at = std::find(sharing.begin(), sharing.end(), e) - sharing.begin();
      k = "Home";
      const auto presses = at + (sharing.front() == first ? 0 : 1);
      for (auto n = presses; n > 0; --n) k += " " + std::string(1, m);
      // A pop-up the mnemonic moves to opens at once and takes the keys.
      if (!e->popup || presses == 0) k += take;
    } else {
      k = "Home";
      for (int i = 0; i < place; ++i) k += " Down";
      k += take;
    }
    if (!e->greyed) ++place;
    const std::string p = path + "/" + shown_text(e->text);
    std::vector<std::string> route = keys;
    route.push_back(k);
    if (e->popup)
      collect_items(e->children, p, route, greyed || e->greyed, out);
    else
      out.push_back({p, route, greyed || e->greyed});
  }
}

}  // namespace

// Every item of the geometry menu bar, left to right, top to bottom.
std::vector<Item> menu_bar_items() {
  std::vector<Item> out;
  const MenuSetTable* bar = frame_menu_table().menu("VekwinMenu");
  if (bar == nullptr) return out;
  for (const MenuEntry& popup : bar->popups) {
    const std::string top = shown_text(popup.text);
    std::vector<Item> items;
    collect_items(shown_entries(popup.children), top, {"alt+" + std::string(1, mnemonic(popup.text))}, false, items);
    out.insert(out.end(), items.begin(), items.end());
  }
  return out;
}

namespace {

// ---- The table against the menu bar ------------------------------------------------------

TEST(WindowMenuSweepTable, EveryItemOfTheMenuBarHasOneRowAndEveryRowAnItem) {
  const std::vector<Item> items = menu_bar_items();
  ASSERT_GT(items.size(), 300u) << "the menu bar's items were not read";
  std::map<std::string, int> rows;
  for (const Row& r : sweep_rows()) ++rows[std::string(r.path)];
  std::set<std::string> paths;
  std::string missing;
  for (const Item& i : items) {
    paths.insert(i.path);
    if (rows.count(i.path) == 0) missing += "  {\"" + i.path + "\", \"\"},\n";
  }
  EXPECT_TRUE(missing.empty()) << "items without a row:\n" << missing;
  for (const auto& [path, n] : rows) {
    EXPECT_EQ(n, 1) << "\"" << path << "\" has " << n << " rows";
    EXPECT_TRUE(paths.count(path) == 1) << "\"" << path << "\" is no item of the menu bar";
  }
}

}  // namespace
}  // namespace menu_sweep
