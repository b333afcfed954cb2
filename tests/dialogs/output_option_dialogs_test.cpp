// The output option dialogs, PDF Options, Gerber Input and Select Entity
// Types: each dialog's opening state, refused fields and the words its OK
// writes, one of them through the real modal loop. (Their result packing,
// filter bits and fitted scale alone: tests/output/output_dialog_rules_test.cpp.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "dialogs/document_output_dialog.h"
#include "dialogs/output_option_dialogs.h"
#include "engine/construct/block_conreal.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/block_geoscr.h"
#include "engine/store/saved_state.h"
#include "engine/window/output_option_dialogs.h"
#include "engine/window/plot_printing.h"
#include "output/block_gbrfmt.h"
#include "output/plot/pcl5_command.h"
#include "shell/app/dialog_controls.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/run_program.h"

namespace {

// ---- The dialogs ----

class OutputOptionDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    clear_settings();
    // The copies are taken after clear_settings(), so TearDown returns the blocks to their cleared
    // state and not to what an earlier test left.
    saved_cmdsta_ = CMDSTA;
    saved_viewst_ = VIEWST;
    saved_icntl_ = ICNTL;
    saved_conreal_ = CONREAL;
    // A scale of 1 makes the drawing an inch one; the metric test sets 25.4 before it builds its
    // dialog.
    CMDSTA.units_scale = 1.0f;
    CMDSTA.display_precision = 4;
    CMDSTA.plot_offsets[0] = 0.5f;
    CMDSTA.plot_offsets[1] = 0.25f;
    // With a single view every origin choice is open. Two views leave only the lower-left corner,
    // which the two-view tests check.
    VIEWST.view_count = 1;
    GEOSCR.offset_divisor = 1.0f;
    // The path the dialogs offer in their file field when they open.
    chosen_file_path = "/tmp/chosen.out";
    GBRFMT = GbrfmtBlock{};
    // Blank-filled, as the browse test expects blanks after the path. Tests that read the buffer
    // as a C string fill it with zeros first.
    name_.fill(' ');
  }
  void TearDown() override {
    CMDSTA = saved_cmdsta_;
    VIEWST = saved_viewst_;
    ICNTL = saved_icntl_;
    CONREAL = saved_conreal_;
  }
  std::array<char, 256> name_{};
  std::string name() const { return std::string(name_.data(), name_.data() + name_.size()).substr(0, 15); }

 private:
  CmdstaBlock saved_cmdsta_{};
  ViewstBlock saved_viewst_{};
  IcntlBlock saved_icntl_{};
  ConrealBlock saved_conreal_{};
};

bool enabled(QWidget* dialog, int id) { return dialog_control(dialog, id)->isEnabled(); }
void click(QWidget* dialog, int id) { static_cast<QAbstractButton*>(dialog_control(dialog, id))->click(); }

TEST_F(OutputOptionDialogs, Pcl5OutputPacksThePairAndOriginAndStoresTheScale) {
  // Built without a modal loop: the test calls on_ok() directly. It returns 0 for a refused field
  // and otherwise a number that packs the choices.
  Pcl5OutputDialog d(nullptr, name_, pcl_paper_sizes);
  EXPECT_EQ(field_text(&d, 8001), "/tmp/chosen.out");
  EXPECT_TRUE(is_checked(&d, 8003));
  EXPECT_TRUE(is_checked(&d, 8007));
  EXPECT_TRUE(is_checked(&d, 8016));
  // The lower-left corner is chosen at the start, so the keyed origin's fields stay disabled until
  // 8014 is clicked.
  EXPECT_FALSE(enabled(&d, 8017));
  // Only the leading characters are compared, so the number of decimals shown does not matter.
  EXPECT_EQ(field_text(&d, 8011).substr(0, 3), "0.5");
  // A4 landscape, keyed origin (2, 3), scale 0.5.
  click(&d, 8006);
  click(&d, 8008);
  click(&d, 8014);
  EXPECT_TRUE(enabled(&d, 8017));
  set_field_text(&d, 8010, "0");
  EXPECT_EQ(d.on_ok(), 0) << "a scale of 0 is refused";
  // A refusal leaves the dialog usable: the paper and origin clicked earlier still count in the
  // next on_ok().
  set_field_text(&d, 8010, "0.5");
  set_field_text(&d, 8017, "2");
  set_field_text(&d, 8018, "3");
  // Origin code 2, the keyed point, times 16, plus 7 for the A4 landscape pair: 39.
  EXPECT_EQ(d.on_ok(), 2 * 16 + 7);
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 0.5f);
  EXPECT_FLOAT_EQ(CMDSTA.last_plot_scale, 0.5f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[3], 2.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[4], 3.0f);
}

TEST_F(OutputOptionDialogs, TwoViewsLeaveOnlyTheLowerLeftCornerInThePcl5Dialog) {
  // Set before the dialog is built, because its buttons are checked as the constructor leaves
  // them.
  VIEWST.view_count = 2;
  Pcl5OutputDialog d(nullptr, name_, pcl_paper_sizes);
  EXPECT_FALSE(enabled(&d, 8013));
  EXPECT_FALSE(enabled(&d, 8014));
  EXPECT_FALSE(enabled(&d, 8015));
  EXPECT_TRUE(enabled(&d, 8016));
}

TEST_F(OutputOptionDialogs, OneDocumentDialogServesInterleafAndFrameMaker) {
  name_.fill('\0');
  for (const DocumentOutputKind* kind : {&INTERLEAF_OUTPUT, &FRAMEMAKER_OUTPUT}) {
    DocumentOutputDialog d(nullptr, *kind, name_);
    EXPECT_EQ(d.windowTitle().toStdString(), kind->title);
    EXPECT_EQ(field_text(&d, 913), "/tmp/chosen.out");
    // The constructor alone puts the offered path in the caller's buffer; on_ok() has not been
    // called yet.
    EXPECT_STREQ(name_.data(), "/tmp/chosen.out") << "the path ended by a zero";
    EXPECT_EQ(field_text(&d, 901).substr(0, 3), "8.5");
    EXPECT_EQ(field_text(&d, 902).substr(0, 2), "11");
    EXPECT_TRUE(is_checked(&d, 909));
    EXPECT_FALSE(enabled(&d, 910));
  }
  EXPECT_STREQ(INTERLEAF_OUTPUT.extension, "ilf");
  EXPECT_STREQ(FRAMEMAKER_OUTPUT.extension, "mif");
  EXPECT_STREQ(FRAMEMAKER_OUTPUT.filter, "FrameMaker Files (*.mif)");
}

TEST_F(OutputOptionDialogs, TheDocumentDialogChecksItsFieldsAndStoresTheFrameScaleAndOrigin) {
  DocumentOutputDialog d(nullptr, INTERLEAF_OUTPUT, name_);
  set_field_text(&d, 903, "0");
  EXPECT_EQ(d.on_ok(), 0) << "a scale of 0 is refused";
  set_field_text(&d, 903, "0.25");
  // A negative offset is accepted, unlike a scale of 0.
  set_field_text(&d, 904, "-3");
  click(&d, 907);
  EXPECT_TRUE(enabled(&d, 910));
  // The X field is checked here because the keyed origin is chosen.
  set_field_text(&d, 910, "");
  EXPECT_EQ(d.on_ok(), 0) << "an empty X field is refused";
  set_field_text(&d, 910, "2");
  set_field_text(&d, 911, "3");
  set_field_text(&d, 901, "7");
  // The document dialog returns the bare origin code: 2 for the keyed point, and 4 for the
  // lower-left corner in the tests below.
  EXPECT_EQ(d.on_ok(), 2);
  EXPECT_FLOAT_EQ(CMDSTA.move_point[1], 7.0f);  // the frame
  // The height was not typed, so the 11 inches offered are stored beside the typed width of 7.
  EXPECT_FLOAT_EQ(CMDSTA.move_point[2], 11.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 0.25f);
  EXPECT_FLOAT_EQ(CMDSTA.last_plot_scale, 0.25f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], -3.0f);
  // The offset goes to two places: the command's parameters and the plot offsets in CMDSTA.
  EXPECT_FLOAT_EQ(CMDSTA.plot_offsets[0], -3.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[3], 2.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[4], 3.0f);
}

TEST_F(OutputOptionDialogs, TheDocumentDialogTakesTheTypedFileName) {
  name_.fill('\0');
  DocumentOutputDialog d(nullptr, FRAMEMAKER_OUTPUT, name_);
  // A name of blanks alone counts as empty.
  set_field_text(&d, 913, "  ");
  EXPECT_EQ(d.on_ok(), 0) << "an empty name is refused";
  // The buffer has 256 characters and the path needs a closing zero, so 256 letters are one too
  // many.
  set_field_text(&d, 913, std::string(256, 'n'));
  EXPECT_EQ(d.on_ok(), 0) << "a name the buffer cannot hold is refused";
  EXPECT_STREQ(name_.data(), "/tmp/chosen.out") << "a refused name leaves the buffer";
  // The blanks around the name are cut off before it is stored.
  set_field_text(&d, 913, " /tmp/typed.mif ");
  EXPECT_EQ(d.on_ok(), 4);
  EXPECT_STREQ(name_.data(), "/tmp/typed.mif");
}

TEST_F(OutputOptionDialogs, AMetricDrawingOpensTheDocumentDialogInMillimetres) {
  CMDSTA.units_scale = 25.4f;
  DocumentOutputDialog d(nullptr, INTERLEAF_OUTPUT, name_);
  // 8.5 x 25.4 = 215.9 and 11 x 25.4 = 279.4.
  EXPECT_EQ(field_text(&d, 901).substr(0, 5), "215.9");
  EXPECT_EQ(field_text(&d, 902).substr(0, 5), "279.4");
}

TEST_F(OutputOptionDialogs, TwoViewsLeaveOnlyTheLowerLeftCornerInTheDocumentDialog) {
  VIEWST.view_count = 2;
  DocumentOutputDialog d(nullptr, INTERLEAF_OUTPUT, name_);
  EXPECT_FALSE(enabled(&d, 906));
  EXPECT_FALSE(enabled(&d, 908));
  EXPECT_EQ(d.on_ok(), 4);
}

TEST_F(OutputOptionDialogs, PdfOutputGivesThePaperCodeColourAndOrigin) {
  CMDSTA.gui_item = 1;
  PageOutputDialog d(nullptr, true, name_);
  EXPECT_EQ(field_text(&d, 866), "/tmp/chosen.out");
  EXPECT_FALSE(enabled(&d, 852)) << "only the keyed sizes can be edited";
  auto* list = static_cast<QListWidget*>(dialog_control(&d, 851));
  list->setCurrentRow(3);  // "Legal Rotated"
  click(&d, 860);
  set_field_text(&d, 856, "0.25");
  set_field_text(&d, 863, "1");
  set_field_text(&d, 864, "2");
  // Row 3 gives paper code 4, colour adds 16, and the keyed origin, code 2, adds (2 - 1) x 32: 52
  // in all.
  EXPECT_EQ(d.on_ok(), 4 + 16 + 32);
  EXPECT_FLOAT_EQ(CMDSTA.move_point[1], 13.5f) << "14 inches less the margin";
  EXPECT_FLOAT_EQ(CONREAL.real_params[3], 1.0f);
  // "Select Data With" the window: origin 5 whatever the item, the colour kept.
  set_checked(&d, 868, true);
  // With the window chosen the origin buttons are greyed out. Origin 5 then adds (5 - 1) x 32 =
  // 128, so the sum is 4 + 16 + 128 = 148.
  EXPECT_FALSE(enabled(&d, 859));
  EXPECT_EQ(d.on_ok(), 4 + 16 + 4 * 32);
  // A keyed paper of exactly half an inch leaves no page.
  set_checked(&d, 868, false);
  // Row 6 is the keyed paper, which opens the size fields. The half inch taken off as margin, as
  // in 14 - 0.5 = 13.5 above, leaves 0.5 - 0.5 = 0, and the dialog refuses it.
  list->setCurrentRow(6);
  EXPECT_TRUE(enabled(&d, 852));
  set_field_text(&d, 852, "0.5");
  EXPECT_EQ(d.on_ok(), 0);
}

TEST_F(OutputOptionDialogs, PostscriptWindowItemEndsAtOnceWithItsColour) {
  PageOutputDialog d(nullptr, false, name_);
  EXPECT_TRUE(is_checked(&d, 804));
  auto* list = static_cast<QListWidget*>(dialog_control(&d, 801));
  list->setCurrentRow(8);
  EXPECT_FALSE(enabled(&d, 806));
  // Black and white is picked before OK because the result for the window item carries the colour
  // choice.
  click(&d, 805);
  EXPECT_EQ(d.on_ok(), 5);
}

TEST_F(OutputOptionDialogs, PdfOptionsCancelKeepsEverythingAndOkStoresTheWidths) {
  CMDSTA.gui_item = 1;
  ICNTL.pen_line_widths = 0;
  // Sixteen different widths, 0.001 to 0.016, so that a width stored at the wrong index would
  // show.
  for (int k = 0; k < 16; ++k) output_pen_widths[k] = 0.001f * static_cast<float>(k + 1);
  CMDSTA.metric_units = 2;
  {
    DialogAnswer answer([](QWidget& w) {
      EXPECT_EQ(w.windowTitle(), "PDF Options");
      // The dialog lowers the precision from 4 to 3 while it is open; both Cancel and OK must
      // bring back 4.
      EXPECT_EQ(CMDSTA.display_precision, 3) << "an inch drawing shows three decimals";
      EXPECT_FALSE(dialog_control(&w, 8123)->isEnabled());
      click(&w, 2);
    });
    run_pdf_options_dialog();
  }
  EXPECT_EQ(CMDSTA.display_precision, 4);
  // Cancel leaves the item at 1, whereas OK below sets it to 0.
  EXPECT_EQ(CMDSTA.gui_item, 1);
  {
    DialogAnswer answer([](QWidget& w) {
      click(&w, 8140);
      click(&w, 8122);
      EXPECT_TRUE(dialog_control(&w, 8123)->isEnabled());
      // The width fields run from 8123, so 8138 is index 15, the last of the sixteen.
      static_cast<QLineEdit*>(dialog_control(&w, 8138))->setText("0.5");
      click(&w, 1);
    });
    run_pdf_options_dialog();
  }
  EXPECT_EQ(CMDSTA.display_precision, 4);
  EXPECT_EQ(CMDSTA.gui_item, 0);
  EXPECT_EQ(ICNTL.pen_line_widths, 1);
  EXPECT_FLOAT_EQ(output_pen_widths[15], 0.5f);
  // A width that was not typed over keeps its value through OK.
  EXPECT_FLOAT_EQ(output_pen_widths[0], 0.001f);
  // A width of 0 is refused.
  PdfOptionsDialog d(nullptr);
  set_field_text(&d, 8125, "0");
  EXPECT_EQ(d.on_ok(), 0);
}

TEST_F(OutputOptionDialogs, GerberInputStoresTheDigitsZeroModeAndDataForm) {
  GerberInputDialog first(nullptr, name_);
  // SetUp's fresh GBRFMT makes the dialog open with 1 integer and 4 decimal digits.
  EXPECT_EQ(field_text(&first, 7303), "1");
  EXPECT_EQ(field_text(&first, 7304), "4");
  EXPECT_TRUE(is_checked(&first, 7305));
  EXPECT_TRUE(is_checked(&first, 7309));
  // Both digit fields are checked: 11 is too many integer digits, and further down a letter is no
  // number. Each is put right before the next attempt.
  set_field_text(&first, 7303, "11");
  EXPECT_EQ(first.on_ok(), 0);
  set_field_text(&first, 7303, "3");
  set_field_text(&first, 7304, "x");
  EXPECT_EQ(first.on_ok(), 0);
  set_field_text(&first, 7304, "5");
  click(&first, 7307);
  click(&first, 7308);
  EXPECT_EQ(first.on_ok(), 1);
  EXPECT_EQ(GBRFMT.integer_digits, 3);
  EXPECT_EQ(GBRFMT.decimal_digits, 5);
  EXPECT_EQ(GBRFMT.zero_mode, 2);
  // A second dialog, built after the first one's OK, must open with the digits that OK stored in
  // GBRFMT.
  GerberInputDialog next(nullptr, name_);
  EXPECT_EQ(field_text(&next, 7303), "3");
  EXPECT_EQ(field_text(&next, 7304), "5");
}

// A name field's browse button: its chooser's path goes into the field and
// into the caller's name buffer, blank-padded; a cancelled chooser leaves
// both as they were.
TEST_F(OutputOptionDialogs, TheBrowseButtonsPutTheChosenPathInTheFieldAndTheNameBuffer) {
  // The chooser hands back the whole path, which the browse button's 100
  // characters hold only from a folder of a short path.
  const testsupport::TempDir box(testsupport::short_temp_root());
  const std::filesystem::path folder = box.path();
  std::ofstream(folder / "in.gbr") << "G04*\n";  // the Gerber chooser opens files that exist
  struct Case {
    const char* what;
    // Each dialog is given the caller's buffer as a span, so the test can read what the browse
    // button wrote there. The buffer has to outlive the dialog.
    std::function<std::unique_ptr<QWidget>(std::span<char>)> open;
    int button, field;
    const char* title;
    std::string chosen;
  };
  const Case cases[] = {
      {"PCL/5", [](std::span<char> n) { return std::make_unique<Pcl5OutputDialog>(nullptr, n, pcl_paper_sizes); }, 8002,
       8001, "PCL/5 Output File", (folder / "out.pcl").string()},
      {"PDF", [](std::span<char> n) { return std::make_unique<PageOutputDialog>(nullptr, true, n); }, 867, 866,
       "Acrobat PDF Output File", (folder / "out.pdf").string()},
      {"Postscript", [](std::span<char> n) { return std::make_unique<PageOutputDialog>(nullptr, false, n); }, 817, 816,
       "Postscript Output File", (folder / "out.pos").string()},
      {"Gerber input", [](std::span<char> n) { return std::make_unique<GerberInputDialog>(nullptr, n); }, 7302, 7301,
       "Gerber File Input", (folder / "in.gbr").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Blanked for each case, so that the path of the case before cannot satisfy the checks.
    name_.fill(' ');
    const std::unique_ptr<QWidget> d = c.open(name_);
    {
      // Rejecting the chooser stands for its Cancel. The answer ends with its block, before the
      // one that picks a file is set up.
      DialogAnswer cancel([](QWidget& w) { static_cast<QDialog&>(w).reject(); });
      click(d.get(), c.button);
    }
    EXPECT_EQ(field_text(d.get(), c.field), "/tmp/chosen.out") << "a cancelled chooser";
    {
      DialogAnswer answer([&c](QWidget& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), c.title);
        choose_in_file_dialog(w, QString::fromStdString(c.chosen));
      });
      click(d.get(), c.button);
    }
    EXPECT_EQ(field_text(d.get(), c.field), c.chosen);
    EXPECT_EQ(std::string(name_.data(), c.chosen.size()), c.chosen);
    // The character after the path is a blank and not a zero, unlike the document dialogs, which
    // end the path with a zero.
    EXPECT_EQ(name_[c.chosen.size()], ' ');
  }
}

TEST_F(OutputOptionDialogs, SelectEntityTypesAddsTheCheckedBoxes) {
  CMDSTA.filter_mode = 3;
  // Both masks start empty because on_ok() only adds bits and would leave old ones standing.
  std::fill(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), 0);
  std::fill(std::begin(CMDSTA.class_mask), std::end(CMDSTA.class_mask), 0);
  EntityTypesDialog d(nullptr);
  EXPECT_FALSE(enabled(&d, 1213));
  set_checked(&d, 1201, true);
  // In filter mode 3 checking a second type unchecks the first, so only box 1202 reaches the mask,
  // as bit 2.
  set_checked(&d, 1202, true);
  EXPECT_FALSE(is_checked(&d, 1201)) << "one type only in filter mode 3";
  d.on_ok();
  EXPECT_EQ(CMDSTA.type_mask[0], 1 << 2);
  // This box switches from the type boxes to the font boxes: one group is enabled as the other is
  // disabled.
  set_checked(&d, 1223, true);
  EXPECT_TRUE(enabled(&d, 1213));
  EXPECT_FALSE(enabled(&d, 1201));
  set_checked(&d, 1216, true);  // "&Centerline", font 3
  d.on_ok();
  // Font 3 sets bit 4, one above its number.
  EXPECT_EQ(CMDSTA.class_mask[0], 1 << 4);
  EXPECT_EQ(CMDSTA.type_mask[0], 1 << 2) << "bits are only added";
}

TEST_F(OutputOptionDialogs, TheInternalIdFieldTakesThirtyTwoCharacters) {
  // Forty characters go in and 32 remain: QLineEdit cuts a longer text to its maximum length.
  InternalIdDialog d(nullptr, std::string(40, 'x'));
  EXPECT_EQ(static_cast<QLineEdit*>(dialog_control(&d, 6901))->maxLength(), 32);
  EXPECT_EQ(d.text().size(), 32u);
}

}  // namespace
