// The library modals: the classes the setters make current, the defaults,
// the Modals menu's items, the class editor and the Display Modals pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/window/device_palette.h"
#include "library/core/library_modals.h"
#include "tests/library/library_fixture.h"

namespace {

// Class k (1-6) set to the values 10k + 1 to 10k + 4, so that each word
// shows where it came from.
void mark_classes() {
  for (std::int32_t k = 0; k < 6; ++k)
    for (std::int32_t w = 0; w < 4; ++w) SYSMOD.library_line_class[k][w] = 10 * (k + 1) + w + 1;
}

struct SaveSysmod {
  SysmodBlock sysmod = SYSMOD;
  CmdstaBlock cmdsta = CMDSTA;
  AdcomBlock adcom = ADCOM;
  ~SaveSysmod() {
    SYSMOD = sysmod;
    CMDSTA = cmdsta;
    ADCOM = adcom;
  }
};

TEST(LibraryLineClasses, EachSetterStoresItsClassLessOne) {
  const SaveSysmod keep;
  mark_classes();
  struct Case {
    const char* what;
    void (*setter)();
    std::int32_t visibility, k;
  };
  const Case cases[] = {
      {"body, visible", use_body_line_attrs, 0, 2},        {"body, hidden body", use_body_line_attrs, 1, 4},
      {"body, hidden both", use_body_line_attrs, 2, 4},    {"body, head only", use_body_line_attrs, 3, 2},
      {"head, visible", use_head_line_attrs, 0, 2},        {"head, hidden body", use_head_line_attrs, 1, 2},
      {"head, hidden both", use_head_line_attrs, 2, 4},    {"head, head only", use_head_line_attrs, 3, 2},
      {"light object", use_light_object_line_attrs, 0, 1}, {"heavy object", use_heavy_object_line_attrs, 0, 2},
      {"light dash", use_light_dash_line_attrs, 0, 3},     {"heavy dash", use_heavy_dash_line_attrs, 0, 4},
      {"phantom", use_phantom_line_attrs, 0, 5},           {"centre line", use_centerline_attrs, 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SYSMOD.library_visibility = c.visibility;
    c.setter();
    EXPECT_EQ(CMDSTA.line_font, 10 * c.k + 1 - 1);
    EXPECT_EQ(ADCOM.current_pen, 10 * c.k + 2 - 1);
    EXPECT_EQ(SYSMOD.weight, 10 * c.k + 3 - 1);
    EXPECT_EQ(SYSMOD.colour, 10 * c.k + 4 - 1);
  }
}

TEST(LibraryLineClasses, TheClassEditorTakesOnlyPens1To16AndTheListedFonts) {
  struct Case {
    std::int32_t font, pen;
    bool ok;
  };
  const Case cases[] = {{1, 1, true},  {10, 16, true}, {2, 0, false}, {2, 17, false},
                        {0, 5, false}, {11, 5, false}, {5, 9, true}};
  for (const Case& c : cases) {
    const std::int32_t v[4] = {c.font, c.pen, 3, 2};
    EXPECT_EQ(library_class_acceptable(v), c.ok) << c.font << " " << c.pen;
  }
}

TEST(LibraryModalTexts, ValuesAreNamedAsTheListShowsThem) {
  EXPECT_EQ(thread_form_text(0), "None");
  EXPECT_EQ(thread_form_text(1), "Simplified");
  EXPECT_EQ(thread_form_text(2), "Schematic");
  EXPECT_EQ(thread_form_text(3), "Detail");
  EXPECT_EQ(thread_form_text(4), "");
  EXPECT_EQ(visibility_text(0), "Visible");
  EXPECT_EQ(visibility_text(1), "Head/Body");
  EXPECT_EQ(visibility_text(2), "Hidden");
  EXPECT_EQ(visibility_text(3), "Head Only");
  EXPECT_EQ(visibility_text(7), "Visible");
  EXPECT_EQ(class_colour_text(1, false), "White");
  EXPECT_EQ(class_colour_text(1, true), "Black");
  EXPECT_EQ(class_colour_text(2, true), "Red");
  EXPECT_EQ(class_colour_text(16, false), "Black");
  EXPECT_EQ(class_colour_text(17, false), "");
  EXPECT_EQ(class_colour_text(0, false), "");
  EXPECT_EQ(class_font_text(2), "Short Dash");
  EXPECT_EQ(class_font_text(99), "");
}

// The options of a "*"-ended text.
std::vector<std::string> options_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t star = text.find('*', at);
    if (star == std::string::npos) break;
    out.push_back(text.substr(at, star - at));
    at = star + 1;
  }
  return out;
}

TEST(LibraryModalTexts, DisplayModalsHolds19And12Options) {
  const SaveSysmod keep;
  const std::int32_t kept_flag = black_on_white_flag;
  set_library_modal_defaults();
  SYSMOD.grid_display = 0, SYSMOD.grid_on = 0;
  black_on_white_flag = 0;
  const std::vector<std::string> one = options_of(display_modals_page(1));
  const std::vector<std::string> two = options_of(display_modals_page(2));
  ASSERT_EQ(one.size(), 19u);
  ASSERT_EQ(two.size(), 12u);
  EXPECT_EQ(one[0].substr(0, 12), "Thread Form:");
  EXPECT_NE(one[0].find("Simplified"), std::string::npos);
  EXPECT_NE(one[1].find("Visible"), std::string::npos);
  EXPECT_NE(one[2].find("Slotted"), std::string::npos);
  EXPECT_NE(one[3].find("Yes"), std::string::npos);
  EXPECT_NE(one[7].find("Solid"), std::string::npos);
  EXPECT_NE(one[10].find("White"), std::string::npos);  // L.Obj Color on a dark background
  EXPECT_EQ(two[0].substr(0, 11), "H.Dsh Font:");
  EXPECT_NE(two[0].find("Short Dash"), std::string::npos);
  EXPECT_NE(two[8].find("Centerline"), std::string::npos);
  black_on_white_flag = 1;  // reverse video: a light background
  EXPECT_NE(options_of(display_modals_page(1))[10].find("Black"), std::string::npos);
  black_on_white_flag = kept_flag;
}

using LibraryModals = LibraryFixture;

TEST_F(LibraryModals, TheFirstEntrySetsTheDefaultsOnlyWhenAllClassWordsAreZero) {
  type_lines({"["});
  (void)library();
  const std::int32_t defaults[6][4] = {{1, 1, 1, 1}, {1, 2, 1, 1}, {2, 1, 1, 1},
                                       {2, 2, 1, 1}, {3, 1, 1, 1}, {4, 1, 1, 1}};
  for (std::int32_t k = 0; k < 6; ++k)
    for (std::int32_t w = 0; w < 4; ++w) EXPECT_EQ(SYSMOD.library_line_class[k][w], defaults[k][w]);
  EXPECT_EQ(SYSMOD.library_thread_form, 1);
  EXPECT_EQ(SYSMOD.library_view, 1);
  EXPECT_FLOAT_EQ(DELCOM.remembered[SLOT_SIZE - 1], 0.5f);
  EXPECT_FLOAT_EQ(DELCOM.remembered[SLOT_BODY_SIZE - 1], 0.5f);
  // One word set: nothing else changes.
  for (auto& c : SYSMOD.library_line_class) std::fill(std::begin(c), std::end(c), 0);
  SYSMOD.library_line_class[5][3] = 7;
  SYSMOD.library_thread_form = 3;
  type_lines({"["});
  (void)library();
  EXPECT_EQ(SYSMOD.library_line_class[0][0], 0);
  EXPECT_EQ(SYSMOD.library_thread_form, 3);
}

TEST_F(LibraryModals, TheMenuItemsSetTheirWords) {
  struct Case {
    const char* keys;
    std::int32_t* word;
    std::int32_t value;
  };
  const Case cases[] = {
      {"12", &SYSMOD.library_thread_form, 1},  // Simplified Form
      {"13", &SYSMOD.library_thread_form, 2},  // Schematic Form
      {"24", &SYSMOD.library_visibility, 3},  {"32", &SYSMOD.library_head_slot, 1}, {"4n", &DELCOM.no_centre_lines, 1},
      {"4y", &DELCOM.no_centre_lines, 0},     {"5y", &SYSMOD.library_metric, 1},    {"6y", &DELCOM.drag_mode, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    SYSMOD.drawing_modified = 0;
    type_lines({std::string("%") + c.keys, "[", "["});
    (void)library();
    EXPECT_EQ(*c.word, c.value);
  }
}

TEST_F(LibraryModals, TheClassEditorStoresAcceptedValuesAndKeepsTheClassOnBack) {
  // Modals, Define Line Fonts, class 3: pen 17 is asked again, then taken.
  type_lines({"%7", "3", "2<17<9<2<]", "2<5<9<2<]", "[", "[", "["});
  (void)library();
  EXPECT_EQ(SYSMOD.library_line_class[2][0], 2);
  EXPECT_EQ(SYSMOD.library_line_class[2][1], 5);
  EXPECT_EQ(SYSMOD.library_line_class[2][2], 9);
  EXPECT_EQ(SYSMOD.library_line_class[2][3], 2);
  // Back out of the form: the class stays.
  type_lines({"%7", "3", "[", "[", "[", "["});
  (void)library();
  EXPECT_EQ(SYSMOD.library_line_class[2][1], 5);
}

TEST_F(LibraryModals, DisplayModalsFirstPageBackReturnsToTheModalsMenu) {
  type_lines({"%8", "[", "[", "["});
  (void)library();
  // One page shown (a second would show its title again), then the Modals menu.
  const std::vector<std::string> lines = console_lines();
  const auto page = std::find(lines.begin(), lines.end(), "Display Modals");
  ASSERT_NE(page, lines.end());
  ASSERT_NE(page + 1, lines.end());
  EXPECT_EQ(*(page + 1), "Modals");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Display Modals"), 1);
}

}  // namespace
