// The bolt definition as a user works it through link 87: the bolt menu,
// form 201 and the size lookup, the refusals of the chosen row, the
// computed thread lengths, the custom forms and their presets, the view
// and length checks, New, Repeat and Terminate; in dialog mode each
// kind's part dialog with its sizes, and a "Specify" bolt drawn from the
// typed values. Expected rows and values come from the bolt size table.
#include <gtest/gtest.h>

#include <QComboBox>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "library/core/library_modals.h"
#include "library/definitions/bolt_definition.h"
#include "shell/app/dialog_controls.h"
#include "shell/frame/menu_table.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/library/library_fixture.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

constexpr float EPS = 1e-5f;

using Keys = std::vector<std::string>;

// Form 201: every field typed, then Enter.
std::string form201(const std::string& view, const std::string& size, const std::string& length,
                    const std::string& angle = "0") {
  return view + "<" + size + "<" + length + "<" + angle + "<<";
}
// No group, Key In Coordinates at (x, 0).
Keys placed_at(const std::string& x) { return {"n", "2", x + "<0<0<"}; }
// Terminate, then out of the bolt menu and the library.
const Keys TERMINATE = {"1", "[", "["};
// Out of form 201, the bolt menu and the library.
const Keys BACK_OUT = {"[", "[", "["};

Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class BoltDefinition : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    test_part::uninstall();  // the program's own definitions
    set_library_modal_defaults();
    CMDSTA.display_precision = 3;  // form values as "0.500"
    kept_sizes_ = bolt_size_table;
    bolt_words = {};
  }
  void TearDown() override {
    bolt_size_table = kept_sizes_;
    LibraryFixture::TearDown();
  }
  // The keys typed and the library run through its display passes; it
  // leaves for the operations menu.
  void run(const Keys& keys) {
    type_lines(keys);
    const LinkRun r = library_through_passes();
    EXPECT_EQ(r.reached, 2);
  }
  // The lines shown from line `from` on.
  std::vector<std::string> lines_from(std::size_t from) {
    const std::vector<std::string> all = console_lines();
    return from < all.size() ? std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end())
                             : std::vector<std::string>{};
  }
  static bool shows(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  BoltSizeTable kept_sizes_{};
};

// ---- Text mode --------------------------------------------------------------------

TEST_F(BoltDefinition, TheTypedSizeChoosesItsRowOrIsNoStandardSize) {
  struct Case {
    std::int32_t metric;
    const char* size;
    std::int32_t row;  // 0: message 4
  };
  const Case cases[] = {{0, "0.25", 12}, {0, "0.245", 12}, {0, "10", 8},   {0, "0.27", 0},
                        {0, "7", 0},     {1, "2", 29},     {1, "2.5", 30}, {1, "2.2", 0}};
  for (const Case& c : cases) {
    SYSMOD.library_metric = c.metric;
    bolt_words = {};
    const std::size_t from = console_lines().size();
    const Keys keys =
        Keys{"1", "1", form201("1", c.size, "1")} + (c.row == 0 ? Keys{"<"} + BACK_OUT : placed_at("0") + TERMINATE);
    run(keys);
    EXPECT_EQ(bolt_words.size_row, c.row) << c.size;
    EXPECT_EQ(shows(lines_from(from), "A Standard Size"), c.row == 0) << c.size;
    EXPECT_EQ(shows(lines_from(from), "Continue Options"), c.row != 0) << c.size;
  }
}

TEST_F(BoltDefinition, ASizeTheKindIsNotMadeInIsRefused) {
  struct Case {
    const char* kind;
    const char* size;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {"2", "12", "Has Been Entered"},  // socket head cap #12: key size 0
      {"9", "0.5625", "Available In The Size Indicated"},  // square head 9/16
      {"6", "0.4375", "Available In The Size Indicated"},  // flanged 7/16
      {"3", "0.4375", nullptr},  // socket flat head 7/16
  };
  for (const Case& c : cases) {
    const std::size_t from = console_lines().size();
    const Keys keys =
        Keys{"1", c.kind, form201("1", c.size, "1")} + (c.message ? Keys{"<"} + BACK_OUT : placed_at("0") + TERMINATE);
    run(keys);
    const std::vector<std::string> shown = lines_from(from);
    if (c.message)
      EXPECT_TRUE(shows(shown, c.message)) << c.kind << " " << c.size;
    else
      EXPECT_TRUE(shows(shown, "Continue Options")) << c.kind << " " << c.size;
  }
}

TEST_F(BoltDefinition, TheThreadLengthIsTwiceTheBodySizeAndTheKindsAllowance) {
  struct Case {
    std::int32_t metric;
    const char* kind;
    const char* size;
    float thread;  // the parameter block's fifth word
  };
  const Case cases[] = {{0, "1", "0.5", 1.25f}, {0, "3", "0.5", 1.5f}, {1, "1", "10", 20.25f}};
  for (const Case& c : cases) {
    SYSMOD.library_metric = c.metric;
    run(Keys{"1", c.kind, form201("1", c.size, "1")} + placed_at("0") + TERMINATE);
    EXPECT_NEAR(bolt_words.parameters[4], c.thread, EPS) << c.kind << " " << c.size;
  }
  EXPECT_FLOAT_EQ(bolt_thread_length(BOLT_SOCKET_SHOULDER, 0.5f), 1.5f);
}

TEST_F(BoltDefinition, SizeZeroAsksEachKindsCustomFormWithThePresetsAndBackingOutReturnsToTheSameKind) {
  struct Case {
    const char* kind;
    std::vector<std::string> presets;  // the custom form's lines as shown
    std::size_t word;  // a parameter of the 3/8 size afterwards
    float value;
  };
  const Case cases[] = {
      {"1",
       {"Body Size  = 0.500", "Head Size  = 0.750", "Head Hght. = 0.320", "Pitch      = 0.060", "Thread Lng = 1.000"},
       1,
       0.56f},  // hex head size
      {"2", {"Body Size  = 0.500", "Pitch      = 0.060", "Thread Lng = 1.000", "Key Size   = 0.000"}, 2, 0.31f},
      {"3",
       {"Body Size  = 0.500", "Head Dia.  = 0.750", "Pitch      = 0.060", "Thread Lng = 1.000", "Key Size   = 0.000"},
       1,
       0.781f},
      {"4",
       {"Body Size  = 0.500", "Head Dia.  = 0.750", "Head Hght. = 0.320", "Pitch      = 0.060", "Thread Lng = 1.000",
        "Key Size   = 0.000"},
       1,
       0.65f},
      {"5",
       {"Body Size  = 0.500", "Head Dia.  = 0.750", "Head Hght. = 0.320", "Thread Lng = 0.000", "Thread Dia = 0.000",
        "Pitch      = 0.060", "Key Size   = 0.000"},
       6,
       0.04f},  // the shoulder's pitch is its last word
      {"6",
       {"Body Size  = 0.500", "Head Size  = 0.750", "Head Hght. = 0.320", "Pitch      = 0.060", "Thread Lng = 1.000"},
       1,
       0.562f},
      {"7", {"Body Size  = 0.500", "Flange Tk. = 0.000", "Pitch      = 0.060", "Thread Lng = 1.000"}, 1, 0.095f},
      {"8", {"Body Size  = 0.500", "Pitch      = 0.060", "Thread Lng = 1.000"}, 2, 1.24f},  // 2 x 0.37 + 0.5
      {"9",
       {"Body Size  = 0.500", "Head Size  = 0.750", "Head Hght. = 0.320", "Pitch      = 0.060", "Thread Lng = 1.000"},
       1,
       0.625f},
  };
  for (const Case& c : cases) {
    const std::size_t from = console_lines().size();
    // Size 0, the custom form left with '[', form 201 again with 3/8.
    run(Keys{"1", c.kind, form201("1", "0", "1"), "[", form201("1", "0.375", "1")} + placed_at("0") + TERMINATE);
    const std::vector<std::string> shown = lines_from(from);
    for (const std::string& p : c.presets) EXPECT_TRUE(shows(shown, p)) << c.kind << ": " << p;
    EXPECT_EQ(bolt_words.size_row, 14) << c.kind;
    EXPECT_NEAR(bolt_words.parameters[0], 0.37f, EPS) << c.kind;
    EXPECT_NEAR(bolt_words.parameters[c.word], c.value, EPS) << c.kind;
  }
}

TEST_F(BoltDefinition, ASocketHeadCapFormAcceptedUnchangedHasNoKeySize) {
  run(Keys{"1", "2", form201("1", "0", "1"), "]", "<"} + BACK_OUT);
  EXPECT_TRUE(console_shows("Has Been Entered"));
  EXPECT_FALSE(console_shows("Continue Options"));
  // The values stand in row 1 as accepted.
  EXPECT_FLOAT_EQ(bolt_size_table.body_size[0], 0.5f);
  EXPECT_FLOAT_EQ(bolt_size_table.socket_key_size[0], 0.0f);
}

TEST_F(BoltDefinition, AWrongViewIsRefusedAndShownAgainAndALengthOfZeroIsRefused) {
  for (const char* view : {"3", "0"}) {
    const std::size_t from = console_lines().size();
    run(Keys{"1", "1", form201(view, "0.5", "1"), "<"} + BACK_OUT);
    const std::vector<std::string> shown = lines_from(from);
    std::size_t message = 0;
    while (message < shown.size() && shown[message].find("Incorrect View Number") == std::string::npos) ++message;
    ASSERT_LT(message, shown.size()) << view;
    bool again = false;
    for (std::size_t k = message; k < shown.size() && !again; ++k)
      again = shown[k].find("View No.   = " + std::string(view)) != std::string::npos;
    EXPECT_TRUE(again) << view;
  }
  run(Keys{"1", "1", form201("1", "0.5", "0"), "<"} + BACK_OUT);
  EXPECT_TRUE(console_shows("Has Been Entered"));
}

TEST_F(BoltDefinition, NewAsksTheSameKindAgainAndTerminateShowsTheBoltMenu) {
  // A 1/2 socket flat head, then New: form 201 again, 3/8 this time.
  run(Keys{"1", "3", form201("1", "0.5", "1")} + placed_at("0") + Keys{"3", form201("1", "0.375", "1")} +
      placed_at("2") + TERMINATE);
  EXPECT_NEAR(bolt_words.parameters[1], 0.781f, EPS);  // the flat head of 3/8
  EXPECT_EQ(batches.size(), 2u);
  EXPECT_EQ(console_count("View No."), 2);  // form 201 once more after New
  // After Terminate the bolt menu, then (its back key) the main menu.
  const std::vector<std::string> lines = console_lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "Create Bolt");
  EXPECT_EQ(lines.back(), "Select Application");
}

TEST_F(BoltDefinition, RepeatDrawsTheSameShoulderAgain) {
  run(Keys{"1", "5", form201("2", "0.5", "1.5")} + placed_at("0") + Keys{"2", "2", "3<0<0<"} + TERMINATE);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0], batches[1]);
  EXPECT_FLOAT_EQ(DELCOM.length, 1.5f);
  // The second part's threaded end reaches 2.12 below its origin (3, 0).
  bool end = false;
  for (std::int32_t k = 0; k < DELCOM.last_part_count; ++k) {
    const std::vector<float> r = reals_of(DELCOM.last_part_ids[k]);
    eu04(DELCOM.last_part_ids[k]);
    if (ENTHDR.entity_type == TYPE_LINE && std::fabs(r[3] + 2.12f) < EPS && std::fabs(r[6] + 2.12f) < EPS &&
        std::fabs(r[2] - (3.0f - 0.125f)) < EPS)
      end = true;
  }
  EXPECT_TRUE(end);
}

TEST_F(BoltDefinition, ARepeatedCustomBoltKeepsItsTypedThreadLength) {
  // A custom hex bolt with a thread of 0.7 (the computed one would be 1.25).
  run(Keys{"1", "1", form201("2", "0", "2"), "0.5<0.75<0.32<0.06<0.7<<"} + placed_at("0") + Keys{"2", "2", "3<0<0<"} +
      TERMINATE);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0], batches[1]);
  EXPECT_NEAR(bolt_words.parameters[4], 0.7f, EPS);
  EXPECT_NEAR(bolt_size_table.thread_length[0], 0.7f, EPS);
  // The remembered custom words keep what was typed.
  EXPECT_FLOAT_EQ(DELCOM.remembered[SLOT_THREAD_LENGTH - 1], 0.7f);
}

TEST_F(BoltDefinition, ACustomButtonHeadWithoutADomeIsRefused) {
  // Body 1 with a head of 0.43: the dome's arc sine of 0.47 / 0.2105.
  run(Keys{"1", "4", form201("2", "0", "1"), "1<0.43<0.13<0.03<1<0.156<<", "<"} + BACK_OUT);
  EXPECT_TRUE(console_shows("Has Been Entered"));
  EXPECT_FALSE(console_shows("Continue Options"));
}

TEST(BoltMenu, AnItemOutsideOneToNineChoosesTheHexBolt) {
  struct Case {
    std::int32_t item, kind;
  };
  const Case cases[] = {{1, 1}, {5, 5}, {9, 9}, {0, 1}, {10, 1}, {-2, 1}};
  for (const Case& c : cases) EXPECT_EQ(bolt_kind_of_item(c.item), c.kind) << c.item;
}

// ---- Dialog mode ------------------------------------------------------------------

QComboBox* size_box(QWidget& d) { return qobject_cast<QComboBox*>(dialog_control(&d, 5703)); }
std::vector<std::string> sizes_of(QWidget& d) {
  std::vector<std::string> out;
  QComboBox* box = size_box(d);
  for (int k = 0; box && k < box->count(); ++k) out.push_back(box->itemText(k).toStdString());
  return out;
}

class BoltDialogs : public BoltDefinition {
 protected:
  void SetUp() override {
    ensure_application();
    BoltDefinition::SetUp();
    run({"["});  // the library's first entry, in text mode
    ICNTL.dialog_mode = 1;
  }
  void TearDown() override {
    ICNTL.dialog_mode = 0;
    BoltDefinition::TearDown();
  }
};

std::vector<std::string> names(std::initializer_list<const char*> n) { return {n.begin(), n.end()}; }

TEST_F(BoltDialogs, EachKindsDialogOffersItsSizesAndALength) {
  const std::vector<std::string> gauges = names({"2", "3", "4", "5", "6", "8", "10", "12"});
  const std::vector<std::string> fractions =
      names({"1/4\"", "5/16\"", "3/8\"", "7/16\"", "1/2\"", "9/16\"", "5/8\"", "3/4\"", "7/8\"", "1\""});
  const std::vector<std::string> metric =
      names({"3", "4", "5", "6", "8", "10", "12", "14", "16", "18", "20", "22", "24", "30"});
  const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    out.push_back("Specify");
    return out;
  };
  const auto first = [](const std::vector<std::string>& v, std::size_t n) {
    return std::vector<std::string>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n));
  };
  struct Case {
    std::int32_t kind;
    const char* title;
    std::vector<std::string> inch, metric;
  };
  const std::vector<Case> cases = {
      {1, "Hex Bolt Definition", join({gauges, fractions}), join({metric})},
      {2, "Socket Cap Bolt Definition", join({first(gauges, 7), fractions}), join({metric})},
      {3, "Socket Flat Head Bolt Definition", join({first(gauges, 7), fractions}), join({first(metric, 9)})},
      {4, "Socket Button Head Bolt Definition",
       join({first(gauges, 7), names({"1/4\"", "5/16\"", "3/8\"", "1/2\"", "5/8\""})}), join({first(metric, 7)})},
      {5, "Socket Shoulder Bolt Definition",
       join({names({"1/4\"", "5/16\"", "3/8\"", "1/2\"", "5/8\"", "3/4\"", "7/8\"", "1\""})}),
       join({names({"6", "8", "10", "12", "16", "20"})})},
      {6, "Flanged Bolt Definition", join({gauges, first(fractions, 3)}), join({})},
      {7, "Ferry Cap Bolt Definition", join({fractions}), join({})},
      {8, "Carriage Bolt Definition", join({gauges, fractions}), join({first(metric, 8)})},
      {9, "Square Head Bolt Definition",
       join({names({"1/4\"", "5/16\"", "3/8\"", "7/16\"", "1/2\"", "5/8\"", "3/4\"", "7/8\"", "1\""})}), join({})},
  };
  for (const Case& c : cases)
    for (const std::int32_t m : {0, 1}) {
      SYSMOD.library_metric = m;
      CMDSTA.drafting_kind = STATE_BOLT_VALUES + c.kind;
      DialogAnswer answer([&](QWidget& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), c.title);
        EXPECT_EQ(sizes_of(d), m == 0 ? c.inch : c.metric) << c.kind << " " << m;
        EXPECT_FALSE(dialog_control(&d, 5704)->isHidden()) << c.kind << " " << m;  // the length
        click(d, 2);  // Cancel
      });
      run(Keys{"[", "["});  // Cancel gives the bolt menu: out of it and the library
    }
}

// Each item of the DEL menu set's Bolts pop-up keys its way through the
// library's main menu and the bolt menu to its own kind's dialog.
TEST_F(BoltDialogs, EachItemOfTheBoltsPopupOpensItsKindsDialog) {
  const MenuSetTable* del = frame_menu_table().menu("DELMenu");
  ASSERT_NE(del, nullptr);
  std::vector<std::string> item_keys;
  for (const MenuEntry& p : del->popups)
    if (p.text == "&Bolts")
      for (const MenuEntry& item : p.children)
        if (item.kind == MenuEntry::Kind::item && item.has_keys) item_keys.push_back(item.keys);
  const char* const titles[BOLT_KINDS] = {"Hex Bolt Definition",
                                          "Socket Cap Bolt Definition",
                                          "Socket Flat Head Bolt Definition",
                                          "Socket Button Head Bolt Definition",
                                          "Socket Shoulder Bolt Definition",
                                          "Flanged Bolt Definition",
                                          "Ferry Cap Bolt Definition",
                                          "Carriage Bolt Definition",
                                          "Square Head Bolt Definition"};
  ASSERT_EQ(item_keys.size(), std::size(titles));
  for (std::size_t k = 0; k < item_keys.size(); ++k) {
    const std::string& keys = item_keys[k];
    ASSERT_EQ(keys.substr(0, 3), "\x06*2") << keys;  // the operations menu, Additional Applications, the library
    CMDSTA.drafting_kind = 0;
    std::string title;
    DialogAnswer answer([&](QWidget& d) {
      title = d.windowTitle().toStdString();
      click(d, 2);  // Cancel
    });
    Keys lines;
    for (const char c : keys.substr(3)) lines.push_back(std::string(1, c));
    run(lines + Keys{"[", "["});  // Cancel gives the bolt menu: out of it and the library
    EXPECT_EQ(title, titles[k]) << keys;
  }
}

TEST_F(BoltDialogs, ASpecifiedHexBoltIsDrawnFromTheTypedValues) {
  CMDSTA.drafting_kind = STATE_BOLT_VALUES + BOLT_HEX;
  const auto bolt_dialog = [](QWidget& d) {
    QComboBox* box = size_box(d);
    box->setCurrentIndex(box->count() - 1);  // Specify
    // Body 0.6, head 0.9 across the flats, height 0.4, pitch 0.05, thread 1.
    const char* values[5] = {"0.6", "0.9", "0.4", "0.05", "1"};
    for (int k = 0; k < 5; ++k) type_into(d, 5706 + k, values[k]);
    type_into(d, 5704, "3");  // the length
    click(d, 5721);  // Key In Coordinates
    type_into(d, 5724, "4");
    type_into(d, 5725, "5");
    click(d, 1);
  };
  // The continue options' OK: Terminate, its first choice.
  const auto terminate = [](QWidget& d) { click(d, 1); };
  DialogSequence answers({bolt_dialog, terminate});
  run({"[", "["});  // out of the bolt menu and the library
  EXPECT_EQ(bolt_words.size_row, 1);
  const float typed[5] = {0.6f, 0.9f, 0.4f, 0.05f, 1.0f};
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(bolt_words.parameters[static_cast<std::size_t>(k)], typed[k]) << k;
  EXPECT_FLOAT_EQ(bolt_size_table.hex_head_size[0], 0.9f);
  EXPECT_FLOAT_EQ(bolt_size_table.thread_length[0], 1.0f);
  // The top view about (4, 5): 9 entities, the circle of radius 0.866 x
  // 1.1547344 x 0.9 / 2 = 0.4500000.
  ASSERT_EQ(DELCOM.last_part_count, 9);
  const std::vector<float> circle = reals_of(DELCOM.last_part_ids[8]);
  EXPECT_NEAR(circle[2], 4.0f, EPS);
  EXPECT_NEAR(circle[3], 5.0f, EPS);
  EXPECT_NEAR(circle[5], 0.45f, EPS);
  EXPECT_FLOAT_EQ(DELCOM.length, 3.0f);
}

}  // namespace
