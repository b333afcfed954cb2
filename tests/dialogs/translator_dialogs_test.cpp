// The option dialogs of the interchange commands: what OK refuses and what
// it stores, the IGES header texts, and the decisions behind them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/translator_dialogs.h"
#include "engine/construct/block_conreal.h"
#include "engine/exec/block_ibcom.h"
#include "engine/store/saved_state.h"
#include "engine/window/plot_printing.h"
#include "engine/window/translator_dialogs.h"
#include "output/plot/plot_command.h"
#include "shell/app/dialog_controls.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

// Fourteen vendors, as the IGES commands hand them in.
const std::string VENDORS = "V0*V1*V2*V3*V4*V5*V6*V7*V8*V9*V10*V11*V12*V13*";

// Gives the option dialogs known global words. Most tests call on_ok() directly, without running
// the dialog, and then look at its result and at the words it stored. CMDSTA, SYSMOD and VIEWST
// are copied aside and put back; the chosen path, the pen size and the IBCOM word are seeded anew
// before each test.
class TranslatorDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    clear_settings();
    saved_cmdsta_ = CMDSTA;
    saved_sysmod_ = SYSMOD;
    saved_viewst_ = VIEWST;
    CMDSTA.units_scale = 1.0f;
    CMDSTA.display_precision = 4;
    CMDSTA.metric_offset_factor = 1.0f;
    VIEWST.view_count = 1;
    // The dialogs take their file name from here when they are built. This one is 12 characters
    // long, the number the DXF dialog's OK returns.
    chosen_file_path = "/tmp/out.dxf";
    PLTCMD.fill_pen_size = 0.009f;
    IBCOM.words[0] = 0;
  }
  void TearDown() override {
    CMDSTA = saved_cmdsta_;
    SYSMOD = saved_sysmod_;
    VIEWST = saved_viewst_;
  }

 private:
  CmdstaBlock saved_cmdsta_{};
  SysmodBlock saved_sysmod_{};
  ViewstBlock saved_viewst_{};
};

TEST(TranslatorDecisions, UnitFactorsPenWidthsAndModelNames) {
  EXPECT_EQ(iges_unit_factor(false, 1), 1.0f);
  EXPECT_EQ(iges_unit_factor(true, 1), 25.4f);
  EXPECT_EQ(iges_unit_factor(true, 2), 0.03937008f);
  EXPECT_FLOAT_EQ(smallest_dxf_pen(25.4f), 0.0254f);
  EXPECT_FALSE(genio_model_name_fits(""));
  EXPECT_TRUE(genio_model_name_fits(std::string(20, 'm'))) << "the model name's field holds 20 characters";
  EXPECT_FALSE(genio_model_name_fits(std::string(21, 'm')));
}

// The texts are held under a handle until it is released. A fetch returns the length, which is
// also left in CMDSTA.reply. The third text has 65 characters and comes back cut to 64.
TEST(TranslatorDecisions, HeaderTextsAreFetchedByIndexUntilReleased) {
  const std::int32_t h = store_iges_header_texts({"sender", "receiver", std::string(65, 'a'), "org"});
  std::string t;
  EXPECT_EQ(get_iges_header_text(h, 0, t), 6);
  EXPECT_EQ(t, "sender");
  EXPECT_EQ(get_iges_header_text(h, 1, t), 8);
  EXPECT_EQ(t, "receiver");
  EXPECT_EQ(get_iges_header_text(h, 2, t), 64) << "a text holds at most 64 characters";
  EXPECT_EQ(CMDSTA.reply, 64);
  EXPECT_EQ(get_iges_header_text(h, 3, t), 3);
  EXPECT_EQ(get_iges_header_text(h, 4, t), 0) << "index outside 0-3";
  EXPECT_EQ(get_iges_header_text(h, -1, t), 0);
  free_iges_header_texts(h);
  // A released handle answers like a bad index: length 0 and an empty text.
  EXPECT_EQ(get_iges_header_text(h, 0, t), 0);
  EXPECT_TRUE(t.empty());
}

TEST_F(TranslatorDialogs, ADxfPenBelowTheLeastIsRaisedAndRefused) {
  DxfOutputDialog d(nullptr);
  EXPECT_EQ(field_text(&d, 7701), "/tmp/out.dxf");
  EXPECT_TRUE(is_checked(&d, 7704));
  set_field_text(&d, 7703, "0.0001");
  // A pen below the least returns 0 and stores nothing, but the field is raised to the least
  // value, 0.001 at a units scale of 1. A second OK would therefore be accepted.
  EXPECT_EQ(d.on_ok(), 0);
  std::int32_t ok = 0;
  EXPECT_FLOAT_EQ(read_real_field(&d, 7703, ok), 0.001f);
  EXPECT_FLOAT_EQ(PLTCMD.fill_pen_size, 0.009f) << "nothing stored";
  EXPECT_EQ(IBCOM.words[0], 0);
  set_field_text(&d, 7703, "0.005");
  EXPECT_EQ(d.on_ok(), 12);  // the name's length
  EXPECT_FLOAT_EQ(PLTCMD.fill_pen_size, 0.005f);
  // The word holds 1 with box 7704 checked and 2 without it, so the 0 from SetUp still means that
  // no OK has stored anything.
  EXPECT_EQ(IBCOM.words[0], 1);
  set_checked(&d, 7704, false);
  EXPECT_EQ(d.on_ok(), 12);
  EXPECT_EQ(IBCOM.words[0], 2);
}

TEST_F(TranslatorDialogs, IgesOutputStoresTheVendorAndKeepsTheHeaderTexts) {
  IgesOutputDialog d(nullptr, 14, VENDORS);
  auto* combo = qobject_cast<QComboBox*>(dialog_control(&d, 7107));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 14);
  // Index 11, the twelfth entry, is stored as vendor 5. The other indexes tried in these tests, 0,
  // 9 and 13, are stored as they are.
  combo->setCurrentIndex(11);
  set_field_text(&d, 7102, "Zovozi");
  set_field_text(&d, 7105, "Works");
  const std::int32_t handle = d.on_ok();
  // Stops the test on a bad handle, since the fetches below depend on it.
  ASSERT_GT(handle, 0);
  EXPECT_EQ(SYSMOD.iges_vendor, 5);
  std::string t;
  EXPECT_EQ(get_iges_header_text(handle, 0, t), 6);
  EXPECT_EQ(t, "Zovozi");
  // The second header field was left blank, so its text has length 0. The blank keeps its place:
  // "Works" is still found at index 3.
  EXPECT_EQ(get_iges_header_text(handle, 1, t), 0);
  EXPECT_EQ(get_iges_header_text(handle, 3, t), 5);
  free_iges_header_texts(handle);
  combo->setCurrentIndex(13);
  // OK returns a handle to the header texts, so this one is released too, although only the vendor
  // is looked at.
  free_iges_header_texts(d.on_ok());
  EXPECT_EQ(SYSMOD.iges_vendor, 13);
}

// With both boxes checked OK answers 1, with both cleared 2, and the same number goes to
// CMDSTA.gui_item. In a metric drawing the checked boxes give the factor 25.4 and the cleared ones
// 1.
TEST_F(TranslatorDialogs, IgesInputBoxesSetTheUnitFactorAndTheAnswer) {
  CMDSTA.metric_units = 1;  // metric drawing
  IgesInputDialog d(nullptr, 14, VENDORS);
  set_checked(&d, 7201, true);
  set_checked(&d, 7202, true);
  EXPECT_EQ(d.on_ok(), 1);
  EXPECT_EQ(CMDSTA.gui_item, 1);
  EXPECT_EQ(SYSMOD.iges_unit_factor, 25.4f);
  set_checked(&d, 7201, false);
  set_checked(&d, 7202, false);
  EXPECT_EQ(d.on_ok(), 2);
  EXPECT_EQ(CMDSTA.gui_item, 2);
  EXPECT_EQ(SYSMOD.iges_unit_factor, 1.0f);
  EXPECT_EQ(SYSMOD.iges_vendor, 0);
  // The sending system of the list: position 10 is vendor code 9, position 12 reads as 5.
  auto* combo = qobject_cast<QComboBox*>(dialog_control(&d, 7107));
  ASSERT_NE(combo, nullptr);
  combo->setCurrentIndex(9);
  d.on_ok();
  EXPECT_EQ(SYSMOD.iges_vendor, 9);
  combo->setCurrentIndex(11);
  d.on_ok();
  EXPECT_EQ(SYSMOD.iges_vendor, 5);
}

TEST_F(TranslatorDialogs, CgmOutputRefusesAPaperTooSmallAndStoresItsFields) {
  // Set before the dialog is built, since the choices are checked for being disabled straight
  // after.
  VIEWST.view_count = 4;
  CgmOutputDialog d(nullptr);
  // Four views: only "Lower Left Corner" is offered.
  for (const int id : {7806, 7807, 7808}) EXPECT_FALSE(dialog_control(&d, id)->isEnabled()) << id;
  EXPECT_TRUE(is_checked(&d, 7809));
  // The half-inch margin is taken off the paper size before the check: 0.4 - 0.5 = -0.1, so OK
  // returns 0.
  set_field_text(&d, 7812, "0.4");
  EXPECT_EQ(d.on_ok(), 0) << "0.4 less the half-inch margin is below 0";
  set_field_text(&d, 7812, "8.5");
  set_field_text(&d, 7815, "2");
  set_field_text(&d, 7816, "1");
  set_field_text(&d, 7817, "3");
  check_radio(&d, 7804);  // binary
  // The answer is the format plus 4 times the corner: binary is 2 and the lower left corner 4,
  // giving 18.
  EXPECT_EQ(d.on_ok(), 2 + 4 * 4);
  EXPECT_FLOAT_EQ(CMDSTA.move_point[1], 8.0f);
  // This size was not typed. It comes from the 11 inches first offered, less the half inch: 10.5.
  EXPECT_FLOAT_EQ(CMDSTA.move_point[2], 10.5f);
  // The value of field 7815 goes to two places, here and to the first of the three CONREAL words.
  EXPECT_FLOAT_EQ(CMDSTA.last_plot_scale, 2.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 2.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], 1.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[2], 3.0f);
}

TEST_F(TranslatorDialogs, CgmOutputOffersLetterPaperInTheDrawingsUnits) {
  const struct {
    float units;
    // No decimals with inches is the hard case: 8.5 shown as a whole number would be read back as
    // 8 or 9, and the stored size would no longer be 8.0.
    std::int32_t decimals;
  } cases[] = {{1.0f, 0}, {25.4f, 2}};
  for (const auto& c : cases) {
    CMDSTA.units_scale = c.units;
    CMDSTA.display_precision = c.decimals;
    CgmOutputDialog d(nullptr);
    // OK takes the paper as offered: 8.5 x 11 inches less the half-inch margin.
    EXPECT_EQ(d.on_ok(), 3 + 4 * 4) << c.units;
    // The margin scales with the units as well. In millimetres the offer is 215.9 by 279.4, and
    // 203.2 by 266.7 is stored.
    EXPECT_FLOAT_EQ(CMDSTA.move_point[1], 8.0f * c.units) << c.units;
    EXPECT_FLOAT_EQ(CMDSTA.move_point[2], 10.5f * c.units) << c.units;
  }
}

TEST_F(TranslatorDialogs, CgmDialogsHandTheChosenPathOnUnchanged) {
  // No name rule on this road: the path keeps its case and gets no ".cgm".
  for (const std::string path : {"/tmp/Mixed.CgM", "/tmp/plan"}) {
    // Has to be set before the two dialogs below are built, as they pick up the path then.
    chosen_file_path = path;
    CgmOutputDialog out(nullptr);
    EXPECT_EQ(out.on_ok(), 3 + 4 * 4) << "Clear Text and Lower Left Corner at first";
    EXPECT_EQ(out.name(), path);
    // The CGM dialogs return the choices, so the length of the path travels in CMDSTA.reply: 14
    // for the first path, 9 for the second.
    EXPECT_EQ(CMDSTA.reply, static_cast<std::int32_t>(path.size()));
    CgmInputDialog in(nullptr);
    // The input dialog has no corner to report, so its answer is the format alone, 3 for Clear
    // Text.
    EXPECT_EQ(in.on_ok(), 3);
    EXPECT_EQ(in.name(), path);
  }
}

TEST_F(TranslatorDialogs, CgmInputBulkDataAndGenioAnswerTheirChoices) {
  CgmInputDialog cgm(nullptr);
  EXPECT_EQ(cgm.on_ok(), 3) << "Clear Text at first";
  check_radio(&cgm, 7803);
  EXPECT_EQ(cgm.on_ok(), 1);

  BulkDataDialog bulk(nullptr);
  // Two choices share one answer, the second multiplied by 4. It opens at 2 + 12 = 14, and the two
  // radio buttons below bring it to 1 + 20 = 21.
  EXPECT_EQ(bulk.on_ok(), 2 + 4 * 3) << "All Displayed, F12.3 at first";
  check_radio(&bulk, 7609);
  check_radio(&bulk, 7607);
  EXPECT_EQ(bulk.on_ok(), 1 + 4 * 5);

  // The GENIO dialog offers the last plot scale, so the word is set before the dialog is built.
  CMDSTA.last_plot_scale = 1.5f;
  GenioOutputDialog genio(nullptr);
  std::int32_t ok = 0;
  EXPECT_FLOAT_EQ(read_real_field(&genio, 8304, ok), 1.5f);
  EXPECT_EQ(genio.on_ok(), 0) << "an empty model name";
  set_field_text(&genio, 8303, "site");
  // The name is valid by now, so this refusal can only come from the scale.
  set_field_text(&genio, 8304, "0");
  EXPECT_EQ(genio.on_ok(), 0) << "a scale of 0";
  set_field_text(&genio, 8304, "4");
  EXPECT_EQ(genio.on_ok(), 1);
  EXPECT_EQ(genio.model(), "site");
  EXPECT_FLOAT_EQ(CMDSTA.last_plot_scale, 4.0f);
  set_field_text(&genio, 8303, std::string(20, 'm'));
  EXPECT_EQ(genio.on_ok(), 1) << "a model name of 20 characters";
  EXPECT_EQ(genio.model(), std::string(20, 'm'));
}

// Every file dialog opens with the chosen path in its read-only name field;
// its browse button is no default button, and the file picked with it
// becomes the name shown and the name handed on.
TEST_F(TranslatorDialogs, TheNameFieldShowsTheChosenPathAndTheBrowseButtonReplacesIt) {
  // The process id in the folder name keeps test runs going on at the same time out of each
  // other's files.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("translator-browse-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The open choosers take files that exist.
  std::ofstream(folder / "in.igs") << "S\n";
  std::ofstream(folder / "in.cgm") << "BEGMF;\n";
  struct Case {
    const char* what;
    // A function and not a finished dialog, so that each dialog is built in its own turn of the
    // loop and destroyed at the end of it.
    std::function<std::unique_ptr<TranslatorDialog>()> open;
    int field, button;
    std::string chosen;
  };
  // The two input dialogs pick files written above. The output dialogs pick names that do not
  // exist yet.
  const Case cases[] = {
      {"DXF output", [] { return std::make_unique<DxfOutputDialog>(nullptr); }, 7701, 7702,
       (folder / "out.dxf").string()},
      {"IGES output", [] { return std::make_unique<IgesOutputDialog>(nullptr, 14, VENDORS); }, 7101, 7106,
       (folder / "out.igs").string()},
      {"IGES input", [] { return std::make_unique<IgesInputDialog>(nullptr, 14, VENDORS); }, 7101, 7106,
       (folder / "in.igs").string()},
      {"CGM input", [] { return std::make_unique<CgmInputDialog>(nullptr); }, 7801, 7802, (folder / "in.cgm").string()},
      {"CGM output", [] { return std::make_unique<CgmOutputDialog>(nullptr); }, 7801, 7802,
       (folder / "out.cgm").string()},
      {"bulk data output", [] { return std::make_unique<BulkDataDialog>(nullptr); }, 7601, 7602,
       (folder / "out.blk").string()},
      {"GENIO output", [] { return std::make_unique<GenioOutputDialog>(nullptr); }, 8301, 8302,
       (folder / "out.gio").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<TranslatorDialog> d = c.open();
    auto* field = qobject_cast<QLineEdit*>(dialog_control(d.get(), c.field));
    auto* button = qobject_cast<QPushButton*>(dialog_control(d.get(), c.button));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(field->text().toStdString(), "/tmp/out.dxf");
    EXPECT_TRUE(field->isReadOnly());
    // Qt makes a push button in a dialog an auto-default one unless told otherwise, and Enter
    // could then open the file chooser instead of pressing OK.
    EXPECT_FALSE(button->autoDefault());
    {
      // The answer must be waiting before the click, because the click returns only after the file
      // dialog has closed.
      DialogAnswer answer([&c](QWidget& w) { choose_in_file_dialog(w, QString::fromStdString(c.chosen)); });
      button->click();
    }
    EXPECT_EQ(field->text().toStdString(), c.chosen);
    EXPECT_EQ(d->name(), c.chosen);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
