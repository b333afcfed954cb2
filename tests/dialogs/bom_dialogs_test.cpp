// The bill-of-materials dialogs: the contents record's accessors, and the
// contents and format dialogs as a user fills them in, each answered and
// closed by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/exec/block_icntl.h"
#include "engine/modals/bom_contents.h"
#include "engine/modals/property_records.h"
#include "engine/store/saved_state.h"
#include "engine/window/bom_dialogs.h"
#include "shell/app/dialog_controls.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/engine/construct/construct_fixture.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/run_program.h"

namespace {

TEST(BomContentsRecord, TheAccessorsReadOneAttributeValueColumn) {
  auto* r = new BomContentsRecord;
  r->header_lines = {"PARTS LIST"};
  BomContentsColumn c;
  c.header = "MATL";
  c.width = 10;
  c.kind = 6;
  // By name, the first word comes out as 8, the number of characters in MATERIAL, the second as 0,
  // and the name itself is handed over.
  c.attribute_by_name = true;
  c.attribute_name = "MATERIAL";
  r->columns = {c};
  std::array<char, 64> text{};
  EXPECT_EQ(get_bom_header_line_count(r), 1);
  EXPECT_EQ(copy_bom_header_line(r, text, 1), 10);
  // The string is built from exactly ten characters, the length just returned, so the check does
  // not lean on a terminator in the buffer.
  EXPECT_EQ(std::string(text.data(), 10), "PARTS LIST");
  EXPECT_EQ(copy_bom_header_line(r, text, 2), 0);
  EXPECT_EQ(count_bom_columns(r), 1);
  EXPECT_EQ(copy_bom_column_header(r, text, 1), 4);
  EXPECT_EQ(get_bom_column_width(r, 1), 10);
  BomValueRecord a, sub;
  EXPECT_EQ(get_bom_column_contents(r, 1, a, sub), 6);
  EXPECT_EQ(a.word0, 8);
  EXPECT_EQ(a.word1, 0);
  EXPECT_EQ(a.name, "MATERIAL");
  EXPECT_EQ(sub.word0, 0);  // kind 6 has no sub-attribute
  EXPECT_EQ(get_bom_column_contents(r, 2, a, sub), -1);
  // By number: 0, then the number.
  r->columns[0].attribute_by_name = false;
  r->columns[0].attribute_number = 3;
  get_bom_column_contents(r, 1, a, sub);
  EXPECT_EQ(a.word0, 0);
  EXPECT_EQ(a.word1, 3);
  free_bom_contents(r);
}

class BomDialogs : public ::testing::Test {
 protected:
  // The application comes first because Qt needs one before any widget is made. The two blocks are
  // copied whole before they are changed, so that TearDown can put back what other tests in the
  // same program share.
  void SetUp() override {
    ensure_application();
    clear_settings();
    cmdsta_ = CMDSTA, adcom_ = ADCOM;
    // These values come back in the format test: level 4 is what field 9820 opens with, the size
    // 0.125 and the ratio 1.5 end up in the real parameters, and font 0 leaves the font part of
    // the packed word empty.
    CMDSTA.display_precision = 3;
    CMDSTA.char_size = 0.125f;
    CMDSTA.drafting_scale_factor = 1;
    CMDSTA.char_ratios[0] = 1, CMDSTA.char_ratios[1] = 1, CMDSTA.char_ratios[2] = 1.5f;
    CMDSTA.text_font = 0;
    ADCOM.current_level = 4;
  }
  void TearDown() override { CMDSTA = cmdsta_, ADCOM = adcom_; }
  CmdstaBlock cmdsta_{};
  AdcomBlock adcom_{};
};

TEST_F(BomDialogs, TheContentsDialogRefusesANarrowColumnAndStopsAtFifteen) {
  BomContentsRecord* r = nullptr;
  {
    // The answer has to be in place before the dialog is run, because the run call returns once
    // the dialog has been closed and nothing after it could fill in fields.
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Bill of Materials Contents");
      EXPECT_EQ(field_text(&d, 9726), "Column 1");
      EXPECT_EQ(int_in(d, 9728), 8);
      auto* inc = qobject_cast<QSpinBox*>(dialog_control(&d, 9733));
      ASSERT_NE(inc, nullptr);
      inc->setValue(16);  // beyond the limit: fifteen
      // Field 9732 follows the spin box: 16 is held at 15, and going back to 2 is taken as it
      // stands. That 2 is the column count the finished record reports.
      EXPECT_EQ(int_in(d, 9732), 15);
      inc->setValue(2);
      EXPECT_EQ(int_in(d, 9732), 2);
      type_into(d, 9726, "DESCRIPTION");  // 11 characters, width 8
      click(d, 9707);  // Attribute Value
      type_into(d, 9716, "MAT");
      // The first OK is refused because the 11-character header does not fit in width 8. The
      // dialog stays open and raises the width to 11, so the same OK pressed again is accepted and
      // 11 is the width stored.
      click(d, 1);
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(int_in(d, 9728), 11);
      click(d, 1);
    });
    r = run_bom_contents_dialog();
  }
  // A null record is how Cancel is reported, so the test stops here before the accessors are given
  // one.
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(count_bom_columns(r), 2);
  BomValueRecord a, sub;
  // Kind 6 comes from the Attribute Value choice made in the dialog, and is the same kind the
  // accessor test sets by hand.
  EXPECT_EQ(get_bom_column_contents(r, 1, a, sub), 6);
  EXPECT_EQ(a.name, "MAT");
  EXPECT_EQ(get_bom_column_width(r, 1), 11);
  free_bom_contents(r);
}

TEST_F(BomDialogs, CancelGivesNoRecord) {
  // A non-null starting value, never dereferenced, so the null checked below must have come from
  // the dialog.
  BomContentsRecord* r = reinterpret_cast<BomContentsRecord*>(1);
  {
    DialogAnswer answer([](QWidget& d) { click(d, 2); });
    r = run_bom_contents_dialog();
  }
  EXPECT_EQ(r, nullptr);
}

TEST_F(BomDialogs, TheFormatWordPacksTheChoicesAndALayerOver1023IsRefused) {
  // Starts non-empty so that the last check proves something: a run without file output empties
  // the name.
  std::string file = "old";
  std::int32_t word = 0;
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Bill of Materials Format");
      EXPECT_FALSE(dialog_control(&d, 9803)->isEnabled());
      EXPECT_EQ(int_in(d, 9820), 4);
      click(d, 9808);  // Ascending
      click(d, 9811);  // Upward
      click(d, 9813);  // Key In Coordinates
      type_into(d, 9815, "5");
      type_into(d, 9816, "6");
      click(d, 9818);  // Right Side
      click(d, 9819);  // Group
      // The level has ten bits in the packed word, so 1023 is the largest that fits. The first OK
      // refuses 2000, puts 1023 in the field and keeps the dialog open; the second accepts it.
      type_into(d, 9820, "2000");
      click(d, 1);
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(int_in(d, 9820), 1023);
      click(d, 1);
    });
    word = run_bom_format_dialog({"Standard", "Other", "Last"}, file);
  }
  // Sorting 2 (bits 2-3), upward (4), keyed origin 2 (5-6), right (7),
  // group (8), level 1023 (9-18), font 0.
  EXPECT_EQ(word, (2 << 2) | 16 | (2 << 5) | 128 | 256 | (1023 << 9));
  // The keyed origin goes to the first two words. Words 2 and 5 hold the character size and the
  // third ratio from SetUp, which the answer never touched.
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 5.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], 6.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[2], 0.125f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[5], 1.5f);
  EXPECT_TRUE(file.empty());
}

TEST_F(BomDialogs, AnAsciiFileNeedsAName) {
  std::string file;
  std::int32_t word = 0;
  {
    DialogAnswer answer([](QWidget& d) {
      // Choosing file output is what opens the name field, which the format test above finds
      // disabled at the start.
      click(d, 9802);
      EXPECT_TRUE(dialog_control(&d, 9803)->isEnabled());
      click(d, 1);  // no name: refused
      EXPECT_TRUE(d.isVisible());
      type_into(d, 9803, "parts.txt");
      click(d, 1);
    });
    word = run_bom_format_dialog({"Standard", "Last"}, file);
  }
  // Bit 0 is the file output and the sorting, left at its opening choice 1, sits in bits 2-3: 1 +
  // 4 = 5. The other bits are 0.
  EXPECT_EQ(word, 1 | (1 << 2));
  EXPECT_EQ(file, "parts.txt");
}

// With file choosers the report's name comes from "Enter Bill Of Materials
// File Name", offered the drawing's name, and the report is written where
// the chooser points.
class BomChooser : public ConstructFixture {
 protected:
  // The drawing name is a fixed-width field padded with blanks, so it is blanked first and then
  // given four characters with no terminator. The name offered must drop that padding: "plan"
  // becomes "plan.bom".
  void SetUp() override {
    ensure_application();
    ConstructFixture::SetUp();
    ICNTL.file_choosers = 1;
    std::fill(std::begin(VIEWST.drawing_name), std::end(VIEWST.drawing_name), ' ');
    std::memcpy(VIEWST.drawing_name, "plan", 4);
  }
  void TearDown() override {
    ICNTL.file_choosers = 0;
    ConstructFixture::TearDown();
  }
};

TEST_F(BomChooser, TheReportIsWrittenWhereTheChooserPoints) {
  // One property gives the report one row to list, which the last line of the file is checked for.
  store_property({"BOLT", {}, {}, {}});
  // A folder other than the one holding the default file, so that a report written to the default
  // place instead of the chosen one is caught by the last check.
  const std::filesystem::path folder = box_.path() / "reports";
  std::filesystem::create_directory(folder);
  {
    DialogAnswer answer([&](QWidget& w) {
      auto* chooser = qobject_cast<QFileDialog*>(&w);
      ASSERT_NE(chooser, nullptr);
      EXPECT_EQ(w.windowTitle(), "Enter Bill Of Materials File Name");
      EXPECT_EQ(chooser->acceptMode(), QFileDialog::AcceptSave);
      // This is the object name of the name field inside Qt's own file dialog, so the lookup needs
      // that dialog rather than the platform's native one.
      auto* name = chooser->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->text(), "plan.bom");
      choose_in_file_dialog(w, QString::fromStdString((folder / "parts.bom").string()));
    });
    // All Defined, Output To ASCII File; no header lines, one column NAME
    // ten wide of the property names, no sorting; out of the command.
    run(27, 1, "120<1<NAME<10<21[[");
  }
  std::ifstream report(folder / "parts.bom");
  ASSERT_TRUE(report) << console();
  std::vector<std::string> lines;
  for (std::string l; std::getline(report, l);) lines.push_back(l);
  ASSERT_FALSE(lines.empty()) << console();
  // The row starts with a blank before the column, so five characters cover the blank and the four
  // letters of the name.
  EXPECT_EQ(lines.back().substr(0, 5), " BOLT");
  EXPECT_FALSE(std::filesystem::exists(box_.path() / "plan.bom"));
}

TEST_F(BomChooser, ACancelledChooserAsksTheOutputAgain) {
  store_property({"BOLT", {}, {}, {}});
  {
    DialogAnswer answer([](QWidget& w) { qobject_cast<QDialog*>(&w)->reject(); });
    // The keys stop after the two that lead to the chooser. With no more input the command rests
    // at the question it returns to, which is step 28.
    run(27, 1, "12");
  }
  EXPECT_EQ(CMDSTA.step, 28) << console();
}

TEST_F(BomDialogs, TheFormatDialogsBrowseButtonFillsTheFileField) {
  // The chooser hands back the whole path, which the browse button's 100
  // characters hold only from a folder of a short path.
  testsupport::TempDir box(testsupport::short_temp_root());
  const std::string chosen = (box.path() / "chosen.bom").string();
  std::string file;
  std::int32_t word = 0;
  {
    // The answers are used in order, and the first dialog appears twice: once to open the chooser
    // and again after the chooser has closed, to see the path and press OK.
    DialogSequence answers({[](QWidget& d) {
                              click(d, 9802);
                              // A name already in the field shows that the chosen path replaces it
                              // rather than being added to it.
                              type_into(d, 9803, "start");
                              // Clicked once this answer has returned: the
                              // chooser it opens is answered next, then this
                              // dialog again.
                              QTimer::singleShot(0, &d, [&d] { click(d, 9804); });
                            },
                            [&](QWidget& w) {
                              auto* chooser = qobject_cast<QFileDialog*>(&w);
                              ASSERT_NE(chooser, nullptr);
                              EXPECT_EQ(w.windowTitle(), "Bill of Materials Output File");
                              EXPECT_EQ(chooser->nameFilters(), QStringList{"BOM File (*.bom)"});
                              choose_in_file_dialog(w, QString::fromStdString(chosen));
                            },
                            [&](QWidget& d) {
                              EXPECT_EQ(field_text(&d, 9803), chosen);
                              click(d, 1);
                            }});
    word = run_bom_format_dialog({"Standard", "Last"}, file);
  }
  // Just bit 0, the file output, is checked here, as the other choices are left as they open.
  EXPECT_EQ(word & 1, 1);
  EXPECT_EQ(file, chosen);
}

}  // namespace
