// The "Geometry Modals" sheet: its values from and back to the system modal
// words (line-font units, checks, block 0, the auto-save stamp, folders,
// fixed preferences), the list pages' rules, and the sheet answered through
// Qt (pens, levels, weights, colour names, the level report, Cancel).
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "dialogs/geometry_sheet.h"
#include "dialogs/geometry_sheet_values.h"
#include "engine/exec/block_autosv.h"
#include "engine/exec/block_prefs.h"
#include "engine/exec/preferences_file.h"
#include "engine/modals/colour_names.h"
#include "engine/store/block_cache.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"
#include "engine/window/modal_dialogs.h"
#include "shell/app/dialog_controls.h"
#include "tests/engine/store/store_fixture.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/scoped_env.h"

namespace {

// The row is filled with blanks before the name goes in, so the text behind a short name compares
// equal to a blank-padded row, and the count tells how much of it is name. An empty name gives an
// all-blank row with count 0. The copy has no bound of its own: the name must fit the row's text.
LevelNameRow named(std::string_view name) {
  LevelNameRow row{};
  std::memset(row.text, ' ', sizeof row.text);
  std::memcpy(row.text, name.data(), name.size());
  row.count = static_cast<std::int32_t>(name.size());
  return row;
}

// Brings the engine's global words to known values before each test and puts the old ones back
// afterwards. Tests read the words with values(), change the struct and hand it to write(). Levels
// go through table_, the fixture's own table, unless a test works on the drawing's table in
// drawing_words.
class GeometrySheetWords : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    // Taken before the first word below is changed, so TearDown can put everything back with one
    // assignment. The level table, the palette and no_display are saved one by one.
    saved_ = saved_state;
    // Without a window the palette is only a table: no message about it.
    no_display_ = ICNTL.no_display;
    if (!engine_palette_exists()) ICNTL.no_display = 1;
    std::memcpy(levels_before_, drawing_words.level_name_table, sizeof levels_before_);
    read_palette_colours(palette_before_);
    // Every folder the settings are looked up in lies below the test's own directory, so a user's
    // real settings neither influence the tests nor get overwritten.
    env_.set("XDG_CONFIG_HOME", dir_.str() + "/user-config");
    env_.set("XDG_CONFIG_DIRS", dir_.str() + "/system-config");
    env_.set("HOME", dir_.str() + "/home");
    env_.set("TMPDIR", dir_.str());
    env_.set("PATTERNS_DIRECTORY", dir_.str() + "/patterns");
    // With a scale of 1 the sheet shows lengths exactly as they are stored. A test that needs
    // conversion sets another scale before it calls values().
    CMDSTA.units_scale = 1.0f;
    CMDSTA.display_precision = 4;
    // The grid is 1 and the four spacings after it are 2, which leaves room to push one of them
    // below the grid, for example to 0.5, while the others stay valid.
    SYSMOD.grid_spec[0] = SYSMOD.grid_spec[1] = 1.0f;
    SYSMOD.grid_spec[2] = SYSMOD.grid_spec[3] = SYSMOD.grid_spec[4] = SYSMOD.grid_spec[5] = 2.0f;
    // Short dash, long dash, short space, medium dash, medium space.
    // Short dash, long dash, short space, medium dash, medium space: the words in storage order.
    SYSMOD.dash_lengths[0] = 0.1f;
    // The words and the sheet number the lengths differently: the medium dash is word 3 here but
    // dashes[1] on the sheet, and the long dash is word 1 here but dashes[2] there. A test that
    // compares the two must use the matching index on each side.
    SYSMOD.dash_lengths[3] = 0.2f;
    SYSMOD.dash_lengths[1] = 0.4f;
    SYSMOD.dash_lengths[2] = 0.05f;
    SYSMOD.dash_lengths[4] = 0.1f;
    SYSMOD.dot_length = 0.01f;
    ICNTL.crosshair_size = 10;
    CMDSTA.display_tolerance = 0.005f;
    AUTOSV.mode = 0;
    AUTOSV.interval = 10.0f;
    ATTMOD.weight_count = 0;
    SYSMOD.modals_changed = 0;
    for (int k = 0; k < LEVEL_COUNT; ++k) table_[k] = named("");
    std::memcpy(SYSMOD.colour_names, built_in_colour_words().data(), sizeof SYSMOD.colour_names);
  }
  // Undoes the set-up in reverse, the base fixture last. The preference slots are reset as well,
  // because some tests mark a preference as fixed and the mark would otherwise reach the next
  // test.
  void TearDown() override {
    saved_state = saved_;
    std::memcpy(drawing_words.level_name_table, levels_before_, sizeof levels_before_);
    load_palette_colours(palette_before_);
    ICNTL.no_display = no_display_;
    reset_preference_slots();
    StoreFixture::TearDown();
  }
  GeometrySheetValues values() const { return geometry_sheet_values_from_engine(rescale_, table_); }
  // Returns true when a changed value was refused because its preference is fixed, and false when
  // there was nothing to refuse. The result is not a success flag.
  bool write(const GeometrySheetValues& v, OpenedListPages opened = {}) {
    return write_geometry_sheet_values(v, opened, rescale_, table_);
  }
  // A settings file that does not exist reads as empty text, so a search for a key fails in the
  // same way whether the file or only the key is absent.
  std::string user_settings() const {
    const std::filesystem::path ini = dir_.path() / "user-config/Ostrel/zovozi.ini";
    return std::filesystem::exists(ini) ? testsupport::read_file(ini) : std::string();
  }

  SavedState saved_{};
  LevelNameRow levels_before_[LEVEL_COUNT]{};
  std::int32_t palette_before_[ENGINE_COLOURS]{};
  // Indexed by level number: the name of level 7 is in table_[7].
  LevelNameRow table_[LEVEL_COUNT]{};
  std::int32_t rescale_ = 0;
  std::int32_t no_display_ = 0;
  testsupport::ScopedEnv env_;
};

TEST_F(GeometrySheetWords, AMetricDashIsShownInMillimetresAndStoredBackInInches) {
  CMDSTA.units_scale = 25.4f;
  const GeometrySheetValues v = values();
  // 0.1 inch times 25.4 is 2.54 mm. Writing divides by the same scale, so the words must come back
  // as the inches they started from.
  EXPECT_FLOAT_EQ(v.dashes[0], 2.54f);
  EXPECT_FLOAT_EQ(v.dashes[2], 10.16f);  // the long dash of 0.4
  write(v);
  EXPECT_FLOAT_EQ(SYSMOD.dash_lengths[0], 0.1f);
  EXPECT_FLOAT_EQ(SYSMOD.dash_lengths[1], 0.4f);
  EXPECT_FLOAT_EQ(SYSMOD.dot_length, 0.01f);
}

TEST_F(GeometrySheetWords, FieldsOutsideTheirRangeAreNamedByTheirControl) {
  // Each case spoils one field of an otherwise valid sheet. The expected number is the id of the
  // control holding that field; for the lengths it is 8901 plus the index in dashes, so dashes[4]
  // gives 8905.
  struct Case {
    const char* what;
    void (*change)(GeometrySheetValues&);
    std::int32_t field;
  } cases[] = {
      {"medium dash shorter than short", [](GeometrySheetValues& v) { v.dashes[1] = 0.05f; }, 8902},
      {"dot longer than short dash", [](GeometrySheetValues& v) { v.dashes[5] = 0.2f; }, 8906},
      {"medium space above medium dash", [](GeometrySheetValues& v) { v.dashes[4] = 0.3f; }, 8905},
      {"display spacing below the grid", [](GeometrySheetValues& v) { v.grid[2] = 0.5f; }, 3710},
      {"scale y below grid y", [](GeometrySheetValues& v) { v.grid[5] = 0.5f; }, 3712},
      {"crosshair of 4 pixels", [](GeometrySheetValues& v) { v.crosshair_size = 4; }, 2211},
      {"crosshair of 51 pixels", [](GeometrySheetValues& v) { v.crosshair_size = 51; }, 2211},
      {"15 decimal places", [](GeometrySheetValues& v) { v.display_precision = 15; }, 2203},
      {"an interval under half a minute", [](GeometrySheetValues& v) { v.autosave_interval = 0.4f; }, 2225},
  };
  // The fixture's own values have to pass first. Otherwise a case could report a field that was
  // already bad instead of the one it changed.
  EXPECT_EQ(first_bad_geometry_field(values()), std::nullopt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GeometrySheetValues v = values();
    c.change(v);
    EXPECT_EQ(first_bad_geometry_field(v), c.field);
  }
  // The edges themselves pass: a medium dash equal to the short one, 50 pixels.
  GeometrySheetValues v = values();
  v.dashes[1] = v.dashes[0];
  // The medium space drops to the short space's 0.05. Being equal to its shorter partner is
  // allowed for spaces as it is for dashes.
  v.dashes[4] = v.dashes[3];
  v.crosshair_size = 50;
  EXPECT_EQ(first_bad_geometry_field(v), std::nullopt);
}

TEST_F(GeometrySheetWords, OkWritesTheCrosshairIntoWords39And40OfBlock0) {
  std::int32_t block[128];
  // Every word gets a value of its own, so a write that lands one word off shows up. Word 38,
  // counted from 1, is index 37 and holds 1037.
  for (int k = 0; k < 128; ++k) block[k] = 1000 + k;
  ASSERT_EQ(write_work_blocks(0, 128, block), 0);
  GeometrySheetValues v = values();
  v.small_crosshair = 1;
  v.crosshair_size = 25;
  write(v);
  EXPECT_EQ(ICNTL.crosshair_mode, 1);
  EXPECT_EQ(ICNTL.crosshair_size, 25);
  std::int32_t back[128] = {};
  ASSERT_EQ(read_work_blocks(0, 128, back), 0);
  EXPECT_EQ(back[39 - 1], 25);
  EXPECT_EQ(back[40 - 1], 1);
  EXPECT_EQ(back[38 - 1], 1037);  // the words around them stay
  EXPECT_EQ(back[41 - 1], 1040);
  // An accepted sheet leaves key status 1, a cancelled one 0. modals_changed was cleared in SetUp,
  // so the 1 below comes from this write.
  EXPECT_EQ(CMDSTA.key_status, 1);
  EXPECT_EQ(SYSMOD.modals_changed, 1);
}

TEST_F(GeometrySheetWords, TheAutoSaveStampCountsDaysOfTheYearAndSecondsOfTheDay) {
  // The stamp is (month * 100 + day) * 100000 plus the seconds since midnight. For 19 December,
  // 14:30:05, that is 1219 * 100000 + 52205 = 121952205. The seconds reach 86399 at most, so they
  // never spill into the day part.
  struct Case {
    int month, day, h, m, s;
    std::int32_t stamp;
  } cases[] = {{1, 1, 0, 0, 0, 10100000}, {12, 19, 14, 30, 5, 121952205}, {12, 31, 23, 59, 59, 123186399}};
  for (const Case& c : cases) EXPECT_EQ(autosave_day_stamp(c.month, c.day, c.h, c.m, c.s), c.stamp);
  // OK stamps the local day now: the day before or after the write, should
  // midnight pass between the two readings of the clock.
  const auto local_day = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0, hence the + 1. The result has the form of the stamp's day part.
    return (local.tm_mon + 1) * 100 + local.tm_mday;
  };
  const int before = local_day();
  write(values());
  const int after = local_day();
  // The integer division drops the seconds and leaves month * 100 + day.
  const std::int32_t stamped = AUTOSV.last_stamp / 100000;
  EXPECT_TRUE(stamped == before || stamped == after) << stamped << " not " << before << " or " << after;
}

TEST_F(GeometrySheetWords, FoldersAreWrittenToTheSettingsOnlyWhenTheirTextChanged) {
  GeometrySheetValues v = values();
  // The sheet takes the folder from HOME as SetUp set it. Writing it back unchanged must not store
  // it, or the environment's value would be copied into the user's settings.
  EXPECT_EQ(v.home, dir_.str() + "/home");
  write(v);
  EXPECT_EQ(user_settings().find("Home="), std::string::npos);
  EXPECT_EQ(user_settings().find("TMPDIR="), std::string::npos);
  // The same folder in other letters counts as a change.
  v.patterns = dir_.str() + "/PATTERNS";
  write(v);
  const std::string ini = user_settings();
  EXPECT_NE(ini.find("[Environment]"), std::string::npos);
  EXPECT_NE(ini.find("PATTERNS_DIRECTORY=" + dir_.str() + "/PATTERNS"), std::string::npos);
  // The second write stores the changed folder alone; an unchanged one stays out even when the
  // file is being written anyway.
  EXPECT_EQ(ini.find("Home="), std::string::npos);
}

TEST_F(GeometrySheetWords, AFixedSettingKeepsItsValueWhileTheOthersAreWritten) {
  // `word` reads the engine word that `change` tries to alter through the sheet, and `kept` is the
  // value it must still have afterwards.
  struct Case {
    std::int32_t preference;
    void (*change)(GeometrySheetValues&);
    std::int32_t (*word)();
    std::int32_t kept;
  } cases[] = {
      {16, [](GeometrySheetValues& v) { v.autosave_mode = 1; }, [] { return AUTOSV.mode; }, 0},
      {15, [](GeometrySheetValues& v) { v.data_display_mode = 2; }, [] { return SYSMOD.data_display_mode; }, 0},
      {1, [](GeometrySheetValues& v) { v.implicit_points = 1; }, [] { return ATTMOD.implicit_point_mode; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preference);
    reset_preference_slots();
    AUTOSV.mode = SYSMOD.data_display_mode = ATTMOD.implicit_point_mode = 0;
    // Preferences are numbered from 1 and the slots from 0, so preference 16 is fixed[15]. The
    // reset above leaves just one slot fixed in each round.
    PREFS.fixed[c.preference - 1] = 1;
    GeometrySheetValues v = values();
    EXPECT_FALSE(write(v));  // unchanged: no refusal
    c.change(v);
    // This field is not fixed and is written in the same call: a refused value is skipped without
    // giving up the rest of the sheet.
    v.coplanar_text = true;
    EXPECT_TRUE(write(v));
    EXPECT_EQ(c.word(), c.kept);
    EXPECT_EQ(ATTMOD.coplanar_text, 1);
  }
}

TEST_F(GeometrySheetWords, PaletteSlotsAndWeightsAreKeptWithTheDrawing) {
  std::int32_t palette[ENGINE_COLOURS];
  read_palette_colours(palette);
  palette[3] = 0x123456;
  palette[17] = 0x654321;
  load_palette_colours(palette);
  GeometrySheetValues v = values();
  v.weights = {0.5f, 0.02f};
  write(v);
  EXPECT_EQ(SYSMOD.palette_low[3], 0x123456);
  // The drawing keeps the palette in two arrays, the second starting at slot 16, so slot 17 is
  // palette_high[1].
  EXPECT_EQ(SYSMOD.palette_high[1], 0x654321);
  EXPECT_EQ(ATTMOD.weight_count, 2);
  // The weights keep the order they were given in; 0.02 stays second although it is the smaller.
  EXPECT_FLOAT_EQ(SYSMOD.decimal_weights[1], 0.02f);
}

TEST(GeometrySheetLists, LevelItemsReadBackTheirLevelAndName) {
  // The number is padded to four columns, as wide as the highest level, 1023, which keeps the list
  // in number order when it is sorted as text. The tab separates it from the name.
  EXPECT_EQ(level_item_text(7, "WALLS"), "   7\tWALLS");
  EXPECT_EQ(level_item_text(1023, "X"), "1023\tX");
  EXPECT_EQ(level_of_item("   7\tWALLS"), 7);
  EXPECT_EQ(name_of_item("   7\tWALLS"), "WALLS");
  // A level outside 0-1023 or no number at all indexes nothing.
  EXPECT_EQ(level_of_item("2000\tX"), std::nullopt);
  EXPECT_EQ(level_of_item("  -1\tX"), std::nullopt);
  EXPECT_EQ(level_of_item("abc"), std::nullopt);
  // The items may name levels in any order and leave gaps: each name goes to the row of its level,
  // rows without an item stay blank with count 0, and the item for 9999 is dropped.
  const std::vector<LevelNameRow> table =
      levels_from_items({"   7\tWALLS", "  12\t" + std::string(40, 'N'), "9999\tLOST"});
  EXPECT_EQ(table[7].count, 5);
  EXPECT_EQ(std::string(table[7].text, 32), "WALLS" + std::string(27, ' '));
  EXPECT_EQ(table[12].count, 32);  // cut to 32
  EXPECT_EQ(table[0].count, 0);
  EXPECT_EQ(std::string(table[0].text, 32), std::string(32, ' '));
}

TEST(GeometrySheetLists, WeightsAreListedAsTextAndTheTableHoldsAHundred) {
  EXPECT_EQ(weight_item_text(2.0f, 4), "2");
  EXPECT_EQ(weight_item_text(0.0625f, 4), "0.0625");
  // The precision counts significant digits, not decimal places: two digits of 0.0625 give 0.062,
  // where two decimals would give 0.06. Trailing zeros are dropped, so 2.0 is listed as "2".
  EXPECT_EQ(weight_item_text(0.0625f, 2), "0.062");
  std::vector<float> weights{0.5f};
  EXPECT_EQ(add_sheet_weight(weights, 0.5f), WeightAdd::ALREADY_THERE);
  EXPECT_EQ(weights.size(), 1u);
  EXPECT_EQ(add_sheet_weight(weights, 0.25f), WeightAdd::ADDED);
  while (weights.size() < MOST_SHEET_WEIGHTS) weights.push_back(static_cast<float>(weights.size()));
  // The loop filled the table with whole numbers below 100, so 1000 is a new weight and the answer
  // can only come from the full table.
  EXPECT_EQ(add_sheet_weight(weights, 1000.0f), WeightAdd::FULL);
  EXPECT_EQ(weights.size(), MOST_SHEET_WEIGHTS);
}

// ---- The sheet through Qt ----

class GeometrySheetDialog : public GeometrySheetWords {
 protected:
  // The order matters. The palette needs the application, and the base set-up comes last because
  // it saves the palette's colours and turns the display off when it finds no palette.
  void SetUp() override {
    ensure_application();
    // The Colors page shows and changes the screen's palette.
    if (!engine_palette_exists()) create_engine_palette();
    GeometrySheetWords::SetUp();
  }
  // The cast is unchecked, here and in the helpers below, so the id must belong to a control of
  // the kind asked for.
  static QListWidget* list(GeometrySheet& sheet, int id) { return static_cast<QListWidget*>(sheet.control(id)); }
  static void click(GeometrySheet& sheet, int id) { static_cast<QPushButton*>(sheet.control(id))->click(); }
  static void type(GeometrySheet& sheet, int id, const char* text) {
    auto* field = static_cast<QLineEdit*>(sheet.control(id));
    field->setText(QString::fromLatin1(text));
    // setText() does not send textEdited(), which Qt keeps for typing by the user. It is sent by
    // hand so that the sheet reacts as it would to a key press.
    Q_EMIT field->textEdited(field->text());
  }
  static void press(QWidget& w, QDialogButtonBox::StandardButton which) {
    auto* buttons = w.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(which)->click();
  }
  // Answers the next message box with `button`, keeping its text.
  static void answer_message(QString& text, QMessageBox::StandardButton button) {
    // The box is answered later, from its own event loop, so `text` is held by reference and must
    // still exist then. `button` is copied.
    auto* answer = new DialogAnswer([&text, button](QWidget& w) {
      auto& box = static_cast<QMessageBox&>(w);
      text = box.text();
      box.button(button)->click();
    });
    // The answer has to outlive this function, since the box comes up only after it has returned.
    // TearDown releases the answers.
    answers_.emplace_back(answer);
  }
  void TearDown() override {
    answers_.clear();
    GeometrySheetWords::TearDown();
  }
  static inline std::vector<std::unique_ptr<DialogAnswer>> answers_;
};

TEST_F(GeometrySheetDialog, ScrollingThePensToTheBottomShowsPens9To16AndKeepsPen3) {
  SYSMOD.cross_reference_mode = 3;
  for (int k = 0; k < 8; ++k) ATTMOD.pen_colours[k] = ATTMOD.upper_pen_colours[k] = 1;
  // Pen 16, the last one of the upper eight.
  ATTMOD.upper_pen_colours[7] = 40;  // no colour of the combos: kept
  GeometrySheet sheet(values());
  EXPECT_TRUE(sheet.control(8706)->isEnabled());
  // Eight combos, 8706 to 8713, serve sixteen pens, so pen 3 is 8706 + 2. It is changed before
  // scrolling: the choice must survive its combo being given to pen 11.
  static_cast<QComboBox*>(sheet.control(8708))->setCurrentIndex(6);  // pen 3: cyan
  static_cast<QScrollBar*>(sheet.control(8722))->setValue(8);
  EXPECT_EQ(static_cast<QLabel*>(sheet.control(8714))->text(), "Pen 9:");
  EXPECT_EQ(static_cast<QLabel*>(sheet.control(8721))->text(), "Pen 16:");
  // A colour the combo does not offer shows as no selection. Accepting must take that as
  // "unchanged" and leave the 40 alone.
  EXPECT_EQ(static_cast<QComboBox*>(sheet.control(8721 - 8))->currentIndex(), -1);  // pen 16
  static_cast<QComboBox*>(sheet.control(8706))->setCurrentIndex(9);  // pen 9: tan
  // "No Cross Referencing" disables the pens.
  static_cast<QAbstractButton*>(sheet.control(8701))->click();
  EXPECT_FALSE(sheet.control(8706)->isEnabled());
  sheet.accept();
  ASSERT_EQ(sheet.result(), QDialog::Accepted);
  write_geometry_sheet_values(sheet.accepted(), sheet.opened(), rescale_, table_);
  // The pen colours are stored although the pens were disabled when the sheet was accepted;
  // switching cross referencing off changes the mode, not the choices made before.
  EXPECT_EQ(ATTMOD.pen_colours[2], 6);
  EXPECT_EQ(ATTMOD.upper_pen_colours[0], 9);
  EXPECT_EQ(ATTMOD.upper_pen_colours[7], 40);
  EXPECT_EQ(SYSMOD.cross_reference_mode, 0);
}

TEST_F(GeometrySheetDialog, ResetSetsTheDefaultColoursEvenWhileTheyAreDisabled) {
  ATTMOD.colour_xref_on = 0;
  GeometrySheet sheet(values());
  EXPECT_FALSE(sheet.control(8601)->isEnabled());
  // The colour combos are disabled, but the reset button still works and sets them.
  click(sheet, 8610);
  const int expected[6] = {5, 5, 5, 4, 1, 2};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(static_cast<QComboBox*>(sheet.control(8601 + k))->currentIndex(), expected[k]);
}

TEST_F(GeometrySheetDialog, AddingALevelThatIsNamedAsksBeforeItIsChanged) {
  table_[7] = named("WALLS");
  GeometrySheet sheet(values());
  sheet.tabs()->setCurrentIndex(8);
  EXPECT_EQ(list(sheet, 2303)->count(), 1);
  EXPECT_FALSE(sheet.control(2304)->isEnabled());
  type(sheet, 2301, "7");
  type(sheet, 2302, "DOORS");
  EXPECT_TRUE(sheet.control(2304)->isEnabled());
  QString asked;
  // The answer is set up before the click, because the click does not return until the message box
  // has been closed.
  answer_message(asked, QMessageBox::No);
  click(sheet, 2304);
  EXPECT_EQ(asked, "Level already exists. Modify level?");
  EXPECT_EQ(list(sheet, 2303)->item(0)->text(), "   7\tWALLS");
  answer_message(asked, QMessageBox::Yes);
  click(sheet, 2304);
  ASSERT_EQ(list(sheet, 2303)->count(), 1);
  EXPECT_EQ(list(sheet, 2303)->item(0)->text(), "   7\tDOORS");
  // A new level is added in number order.
  type(sheet, 2301, "3");
  type(sheet, 2302, "ROOF");
  click(sheet, 2304);
  EXPECT_EQ(list(sheet, 2303)->item(0)->text(), "   3\tROOF");
  // A level outside 0-1023 is refused.
  type(sheet, 2301, "1024");
  click(sheet, 2304);
  EXPECT_EQ(list(sheet, 2303)->count(), 2);
  sheet.accept();
  write_geometry_sheet_values(sheet.accepted(), sheet.opened(), rescale_, table_);
  EXPECT_EQ(std::string(table_[7].text, table_[7].count), "DOORS");
  EXPECT_EQ(std::string(table_[3].text, table_[3].count), "ROOF");
  EXPECT_EQ(ICNTL.level_names_changed, 2);
}

TEST_F(GeometrySheetDialog, TheLevelReportIsWrittenAtOnceAndCancelKeepsTheTable) {
  // run_geometry_modals_sheet() is given no level table and works on the drawing's, so the name
  // goes there and not into table_.
  drawing_words.level_name_table[7] = named("WALLS");
  const std::string report = dir_.str() + "/levels.lvl";
  {
    // The sheet runs its own event loop inside the call below, so all that the user does has to be
    // prepared here first.
    DialogAnswer answer([&](QWidget& w) {
      auto& sheet = static_cast<GeometrySheet&>(w);
      sheet.tabs()->setCurrentIndex(8);
      type(sheet, 2301, "9");
      type(sheet, 2302, "ROOF");
      click(sheet, 2304);
      // The chooser comes up from "&File"; answered in its own loop.
      DialogAnswer chooser([&](QWidget& c) {
        auto& files = static_cast<QFileDialog&>(c);
        files.selectFile(QString::fromStdString(report));
        // QFileDialog::accept() is protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(&files, "accept");
      });
      click(sheet, 2308);
      press(w, QDialogButtonBox::Cancel);
    });
    run_geometry_modals_sheet(rescale_, nullptr);
  }
  EXPECT_EQ(CMDSTA.key_status, 0);
  ASSERT_TRUE(std::filesystem::exists(report));
  const std::string text = testsupport::read_file(report);
  EXPECT_NE(text.find("WALLS"), std::string::npos);
  // ROOF exists only in the sheet's list at this point, so the report is made from the edited list
  // and not from the drawing's table.
  EXPECT_NE(text.find("ROOF"), std::string::npos);
  // The drawing's table is as before.
  EXPECT_EQ(drawing_words.level_name_table[9].count, 0);
  EXPECT_EQ(drawing_words.level_name_table[7].count, 5);
}

TEST_F(GeometrySheetDialog, WeightsAreSortedAsTextAndAHundredAndFirstIsRefused) {
  ATTMOD.weight_count = 2;
  SYSMOD.decimal_weights[0] = 2.0f;
  SYSMOD.decimal_weights[1] = 10.0f;
  GeometrySheet sheet(values());
  // Compared as text, "10" comes before "2", since '1' sorts before '2'.
  EXPECT_EQ(list(sheet, 9001)->item(0)->text(), "10");
  EXPECT_EQ(list(sheet, 9001)->item(1)->text(), "2");
  type(sheet, 9002, "2");
  click(sheet, 9004);  // already there: nothing
  EXPECT_EQ(list(sheet, 9001)->count(), 2);
  // Adds 300, 400 and so on up to 10000: 98 weights which, with the two already listed, fill the
  // table to 100.
  for (int k = 3; k <= 100; ++k) {
    type(sheet, 9002, std::to_string(k * 100).c_str());
    click(sheet, 9004);
  }
  EXPECT_EQ(list(sheet, 9001)->count(), 100);
  type(sheet, 9002, "0.5");
  click(sheet, 9004);
  EXPECT_EQ(list(sheet, 9001)->count(), 100);
  sheet.accept();
  write_geometry_sheet_values(sheet.accepted(), sheet.opened(), rescale_, table_);
  EXPECT_EQ(ATTMOD.weight_count, 100);
  // The stored order is not the list's: sorted as text, the last weight would be 9900.
  EXPECT_FLOAT_EQ(SYSMOD.decimal_weights[99], 10000.0f);
}

TEST_F(GeometrySheetDialog, ARenamedColourKeepsWhiteFirstAndBlackLast) {
  GeometrySheet sheet(values());
  sheet.tabs()->setCurrentIndex(12);
  QListWidget* colours = list(sheet, 2401);
  ASSERT_EQ(colours->count(), 16);
  EXPECT_EQ(colours->item(0)->text(), "Red");
  EXPECT_EQ(colours->item(14)->text(), "Background");
  colours->setCurrentRow(14);
  // The background's name cannot be changed, so its row disables the button that opens the name
  // dialog.
  EXPECT_FALSE(sheet.control(2403)->isEnabled());
  colours->setCurrentRow(0);
  EXPECT_TRUE(sheet.control(2403)->isEnabled());
  {
    DialogAnswer answer([](QWidget& w) {
      EXPECT_EQ(w.windowTitle(), "Modify Color Name");
      static_cast<QLineEdit*>(dialog_control(&w, 501))->setText("Crimson");
      press(w, QDialogButtonBox::Ok);
    });
    click(sheet, 2403);
  }
  sheet.accept();
  write_geometry_sheet_values(sheet.accepted(), sheet.opened(), rescale_, table_);
  // The list leaves out White, which is name 1, so its first row, Red, is name 2. Renaming that
  // row must not shift the names on either side.
  EXPECT_EQ(colour_name(1), "White");
  EXPECT_EQ(colour_name(2), "Crimson");
  EXPECT_EQ(colour_name(3), "Green");
  EXPECT_EQ(colour_name(16), "Black");
}

TEST_F(GeometrySheetDialog, AColourChangedOnTheColorsPageShowsAtOnceAndCancelPutsItBack) {
  // Read once, ahead of both rounds. The cancelled round runs first and has to restore this
  // palette; the accepted one then leaves the new colour in place.
  std::int32_t before[ENGINE_COLOURS];
  read_palette_colours(before);
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    std::int32_t shown = 0;
    {
      DialogAnswer answer([&](QWidget& w) {
        auto& sheet = static_cast<GeometrySheet&>(w);
        sheet.tabs()->setCurrentIndex(12);
        list(sheet, 2401)->setCurrentRow(0);  // Red: palette slot 7
        DialogAnswer chooser([](QWidget& c) {
          auto& colours = static_cast<QColorDialog&>(c);
          colours.setCurrentColor(QColor(0x10, 0x20, 0x30));
          QMetaObject::invokeMethod(&colours, "accept");
        });
        click(sheet, 2402);
        // Read while the sheet is still open, which shows that the colour reaches the palette
        // before OK or Cancel is pressed.
        std::int32_t now[ENGINE_COLOURS];
        read_palette_colours(now);
        shown = now[7];
        press(w, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
      });
      run_geometry_modals_sheet(rescale_, nullptr);
    }
    EXPECT_EQ(shown, 0x102030);
    std::int32_t after[ENGINE_COLOURS];
    read_palette_colours(after);
    EXPECT_EQ(after[7], ok ? 0x102030 : before[7]);
    if (ok) {
      EXPECT_EQ(SYSMOD.palette_low[7], 0x102030);
    }
  }
}

TEST_F(GeometrySheetDialog, CancelAfterEditingChangesNothing) {
  drawing_words.level_name_table[7] = named("WALLS");
  // Copied after the level name is set, so the comparison at the end sees only what the sheet
  // itself did.
  const SavedState before = saved_state;
  LevelNameRow levels[LEVEL_COUNT];
  std::memcpy(levels, drawing_words.level_name_table, sizeof levels);
  {
    DialogAnswer answer([](QWidget& w) {
      auto& sheet = static_cast<GeometrySheet&>(w);
      static_cast<QLineEdit*>(sheet.control(8901))->setText("0.3");
      sheet.tabs()->setCurrentIndex(8);
      click(sheet, 2307);  // every level deleted
      static_cast<QAbstractButton*>(sheet.control(2210))->click();
      press(w, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(run_geometry_modals_sheet(rescale_, nullptr));
  }
  EXPECT_EQ(CMDSTA.key_status, 0);
  // Comparing whole blocks of memory catches a change in any word, not only in the fields edited
  // above.
  EXPECT_EQ(std::memcmp(&before, &saved_state, sizeof before), 0);
  EXPECT_EQ(std::memcmp(levels, drawing_words.level_name_table, sizeof levels), 0);
}

TEST_F(GeometrySheetDialog, AMediumDashShorterThanTheShortOneKeepsTheSheetOnIt) {
  GeometrySheet sheet(values());
  // Shorter than the short dash of 0.1 from SetUp, so accept() must refuse it.
  static_cast<QLineEdit*>(sheet.control(8902))->setText("0.05");
  sheet.accept();
  EXPECT_EQ(sheet.result(), 0);
  // Refusing also turns to the page that holds the bad field, control 8902.
  EXPECT_EQ(sheet.tabs()->currentIndex(), 4);  // the "Line Type" page
  // A fixed auto save leaves its whole group disabled.
  PREFS.fixed[16 - 1] = 1;
  // A second sheet is built because the preference was fixed after the first one had been set up.
  GeometrySheet fixed(values());
  EXPECT_FALSE(fixed.control(2220)->isEnabled());
  EXPECT_FALSE(fixed.control(2225)->isEnabled());
}

}  // namespace
