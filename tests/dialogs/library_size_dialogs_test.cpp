// The library's size-list dialogs as a user fills them in: the part
// dialog's list, its "Specify" fields and what its OK writes; the size
// chosen last offered first by the next dialog; the teeth dialog's limits
// and the gear's list following its number of teeth; the pipe dialogs' end boxes and refusals; the stud's
// thread lengths; the press-in nut's clinch depths.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/store/saved_state.h"
#include "engine/window/layer_messages.h"
#include "engine/window/library_size_dialogs.h"
#include "library/block_delcom.h"
#include "library/core/library_size_dialogs.h"
#include "library/definitions/bolt_definition.h"
#include "shell/app/dialog_controls.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

std::vector<std::string> items(QWidget& d, int id) {
  std::vector<std::string> out;
  QComboBox* box = combo(d, id);
  for (int k = 0; k < box->count(); ++k) out.push_back(box->itemText(k).toStdString());
  return out;
}

class LibrarySizeDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    forget_remembered_sizes();
    sysmod_ = SYSMOD, conreal_ = CONREAL, delcom_ = DELCOM;
    cmdsta_reply_ = CMDSTA.reply;
    SYSMOD.library_metric = 0;
    SYSMOD.library_view = 1;
    DELCOM.remembered[SLOT_LENGTH - 1] = 1.0f;  // a length the length fields take
    set_layer_box_handler([this](LayerBox kind, std::string_view text, std::string_view caption) {
      boxes.push_back(std::string(text));
      EXPECT_EQ(kind, LayerBox::Information);
      EXPECT_EQ(caption, "CAD Vek Design Element Library");
      return LayerAnswer::Ok;
    });
  }
  void TearDown() override {
    set_layer_box_handler({});
    forget_remembered_sizes();
    SYSMOD = sysmod_, CONREAL = conreal_, DELCOM = delcom_;
    CMDSTA.reply = cmdsta_reply_;
  }
  std::vector<std::string> boxes;  // the message boxes shown
  SysmodBlock sysmod_{};
  ConrealBlock conreal_{};
  DelcomBlock delcom_{};
  std::int32_t cmdsta_reply_ = 0;
};

const std::vector<std::string> INCH_FRACTIONS = {"1/4\"",  "5/16\"", "3/8\"", "7/16\"", "1/2\"",
                                                 "9/16\"", "5/8\"",  "3/4\"", "7/8\"",  "1\""};

TEST_F(LibrarySizeDialogs, TheHexBoltListsItsInchAndMetricSizesWithSpecifyLastAndALength) {
  std::vector<std::string> inch = {"2", "3", "4", "5", "6", "8", "10", "12"};
  inch.insert(inch.end(), INCH_FRACTIONS.begin(), INCH_FRACTIONS.end());
  inch.push_back("Specify");
  {
    DialogAnswer answer([&](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Hex Bolt Definition");
      EXPECT_EQ(items(d, 5703), inch);
      EXPECT_EQ(combo(d, 5703)->currentIndex(), 0);
      EXPECT_EQ(combo(d, 5703)->itemData(8).toInt(), 12);  // 1/4 is row 12
      EXPECT_TRUE(shown(d, 5704));
      click(d, 2);
    });
    EXPECT_EQ(run_bolt_dialog(0, {}, {}, "Hex Bolt Definition"), 0);
  }
  const std::vector<std::string> metric = {"3",  "4",  "5",  "6",  "8",  "10", "12",     "14",
                                           "16", "18", "20", "22", "24", "30", "Specify"};
  DialogAnswer answer([&](QWidget& d) {
    EXPECT_EQ(items(d, 5703), metric);
    EXPECT_EQ(combo(d, 5703)->itemData(0).toInt(), 31);  // M3
    EXPECT_EQ(combo(d, 5703)->itemData(13).toInt(), 44);  // M30
    EXPECT_EQ(combo(d, 5703)->itemData(14).toInt(), 1);
    EXPECT_TRUE(shown(d, 5704));
    click(d, 1);
  });
  EXPECT_EQ(run_bolt_dialog(1, {}, {}, "Hex Bolt Definition"), 31);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(LibrarySizeDialogs, TheHexBoltShowsThePitchOfItsSizeTable) {
  // The table's pitch word, the one its drawings use: 0.06 at 1/2, 0.04 at
  // 3/8, 0.03 at 1/4 (rows 16, 14 and 12 of the bolt table).
  const BoltSizeTable& t = bolt_size_table;
  const PartSizeField fields[2] = {{"&Body Size:", &t.body_size}, {"P&itch:", &t.pitch}};
  float parameters[2] = {};
  DialogAnswer answer([](QWidget& d) {
    EXPECT_EQ(field_text(&d, 5714), "P&itch:");
    const struct {
      int item;
      float body, pitch;
    } rows[] = {{12, 0.5f, 0.06f}, {10, 0.37f, 0.04f}, {8, 0.25f, 0.03f}};
    for (const auto& r : rows) {
      combo(d, 5703)->setCurrentIndex(r.item);
      SCOPED_TRACE(combo(d, 5703)->currentText().toStdString());
      EXPECT_FLOAT_EQ(real_in(d, 5706), r.body);
      EXPECT_FLOAT_EQ(real_in(d, 5707), r.pitch);
    }
    click(d, 2);
  });
  EXPECT_EQ(run_bolt_dialog(0, fields, parameters, "Hex Bolt Definition"), 0);
}

TEST_F(LibrarySizeDialogs, AWingNutInMetricSizesIsNotAvailable) {
  EXPECT_EQ(run_bolt_dialog(39, {}, {}, "Wing Nut Definition"), 0);
  EXPECT_EQ(boxes, std::vector<std::string>{"This item not available in metric sizes."});
}

TEST_F(LibrarySizeDialogs, SpecifyOpensTheValueFieldsAndANamedSizeFillsAndClosesThem) {
  const ScrewSizeTable& s = screw_size_table;
  const PartSizeField fields[3] = {
      {"&Body Size:", &s.body_size}, {"&Head Size:", &s.round_head_size}, {"P&itch:", &s.pitch}};
  float parameters[3] = {};
  DialogAnswer answer([](QWidget& d) {
    EXPECT_EQ(field_text(&d, 5713), "&Body Size:");
    EXPECT_TRUE(shown(d, 5708));
    EXPECT_FALSE(shown(d, 5709));  // the fields past three are hidden
    EXPECT_FALSE(dialog_control(&d, 5706)->isEnabled());
    EXPECT_FLOAT_EQ(real_in(d, 5706), 0.086f);  // #2
    combo(d, 5703)->setCurrentIndex(6);  // #10
    EXPECT_FLOAT_EQ(real_in(d, 5707), 0.359f);
    EXPECT_FLOAT_EQ(real_in(d, 5708), 0.022f);
    EXPECT_FALSE(dialog_control(&d, 5707)->isEnabled());
    QComboBox* sizes = combo(d, 5703);
    sizes->setCurrentIndex(sizes->count() - 1);
    EXPECT_EQ(sizes->currentText(), "Specify");
    EXPECT_TRUE(dialog_control(&d, 5706)->isEnabled());
    EXPECT_TRUE(dialog_control(&d, 5708)->isEnabled());
    // A typed 0 is refused; positive values are taken.
    type_into(d, 5706, "0.3");
    type_into(d, 5707, "0");
    type_into(d, 5708, "0.04");
    click(d, 1);
    EXPECT_TRUE(d.isVisible());
    type_into(d, 5707, "0.6");
    click(d, 1);
  });
  EXPECT_EQ(run_bolt_dialog(18, fields, parameters, "Round Head Screw Definition"), 1);
  EXPECT_FLOAT_EQ(parameters[0], 0.3f);
  EXPECT_FLOAT_EQ(parameters[1], 0.6f);
  EXPECT_FLOAT_EQ(parameters[2], 0.04f);
  EXPECT_FLOAT_EQ(DELCOM.work[1], 0.6f);
}

TEST_F(LibrarySizeDialogs, OkWritesTheViewGroupLengthAngleValuesAndKeyedOrigin) {
  DELCOM.remembered[SLOT_LENGTH - 1] = 1.5f;
  DELCOM.remembered[SLOT_ANGLE - 1] = 0.0f;
  const NutSizeTable& t = nut_size_table;
  const PartSizeField fields[2] = {{"&Nut Size:", &t.nut_size}, {"&Hex Size:", &t.hex_size}};
  float parameters[2] = {};
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_FLOAT_EQ(real_in(d, 5704), 1.5f);
      combo(d, 5703)->setCurrentIndex(12);  // 1/2
      click(d, 5702);  // Side
      click(d, 5726);  // Group?
      type_into(d, 5704, "2.25");
      type_into(d, 5705, "30");
      click(d, 5721);  // Key In Coordinates
      type_into(d, 5724, "4");
      type_into(d, 5725, "-1.5");
      click(d, 1);
    });
    EXPECT_EQ(run_bolt_dialog(14, fields, parameters, "Carriage Bolt Definition"), 16);
  }
  EXPECT_EQ(SYSMOD.library_view, 2);
  EXPECT_EQ(DELCOM.view, 2);
  EXPECT_EQ(DELCOM.group_wanted, 1);
  EXPECT_FLOAT_EQ(DELCOM.remembered[SLOT_LENGTH - 1], 2.25f);
  EXPECT_FLOAT_EQ(DELCOM.length, 2.25f);
  EXPECT_FLOAT_EQ(DELCOM.remembered[SLOT_ANGLE - 1], 30.0f);
  EXPECT_FLOAT_EQ(DELCOM.angle, 30.0f);
  EXPECT_FLOAT_EQ(parameters[0], 0.5f);
  EXPECT_FLOAT_EQ(parameters[1], 0.75f);
  EXPECT_FLOAT_EQ(DELCOM.work[0], 0.5f);
  EXPECT_EQ(CMDSTA.reply, 2);
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 4.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], -1.5f);
  // Without a length field (a nut) the angle goes to the length word. As at
  // the program's start, the list opens at its first size.
  forget_remembered_sizes();
  DialogAnswer answer([](QWidget& d) {
    EXPECT_FALSE(shown(d, 5704));
    type_into(d, 5705, "45");
    click(d, 1);
  });
  EXPECT_EQ(run_bolt_dialog(26, fields, parameters, "Hex Nut Definition"), 2);
  EXPECT_FLOAT_EQ(DELCOM.length, 45.0f);
  EXPECT_FLOAT_EQ(DELCOM.remembered[SLOT_LENGTH - 1], 2.25f);
  EXPECT_FLOAT_EQ(DELCOM.remembered[SLOT_ANGLE - 1], 45.0f);
  EXPECT_EQ(CMDSTA.reply, 1);
}

TEST_F(LibrarySizeDialogs, CancelChangesNothing) {
  DELCOM.remembered[SLOT_ANGLE - 1] = 7.0f;
  DELCOM.group_wanted = 0;
  DialogAnswer answer([](QWidget& d) {
    click(d, 5726);
    type_into(d, 5705, "60");
    click(d, 2);
  });
  EXPECT_EQ(run_bolt_dialog(0, {}, {}, "Hex Bolt Definition"), 0);
  EXPECT_FLOAT_EQ(DELCOM.remembered[SLOT_ANGLE - 1], 7.0f);
  EXPECT_EQ(DELCOM.group_wanted, 0);
}

TEST_F(LibrarySizeDialogs, TheTeethDialogRefusesTooFewTooManyAndMoreToDrawThanThereAre) {
  const float pitch[16] = {0, 0, 0.25f, 0.375f, 0.5f};
  const float roller[16] = {0, 0, 0.13f, 0.2f, 0.306f};
  DialogAnswer answer([](QWidget& d) {
    EXPECT_EQ(d.windowTitle(), "Roller Chain Sprocket Definition");
    EXPECT_FLOAT_EQ(real_in(d, 6814), 0.25f);  // chain 25: index 3
    EXPECT_FALSE(dialog_control(&d, 6814)->isEnabled());
    combo(d, 6810)->setCurrentIndex(1);
    EXPECT_FLOAT_EQ(real_in(d, 6815), 0.2f);
    const char* refused[][2] = {{"5", "1"}, {"300", "1"}, {"12", "13"}, {"12", "0"}};
    for (const auto& r : refused) {
      type_into(d, 6811, r[0]);
      type_into(d, 6812, r[1]);
      click(d, 1);
      EXPECT_TRUE(d.isVisible()) << r[0] << " " << r[1];
    }
    type_into(d, 6812, "12");
    type_into(d, 6813, "15");
    click(d, 1);
  });
  EXPECT_EQ(run_teeth_dialog(0, pitch, roller), 4);
  EXPECT_EQ(DELCOM.form_ints[0], 12);
  EXPECT_EQ(DELCOM.library_subkind, 12);
  EXPECT_EQ(DELCOM.form_ints[1], 12);
  EXPECT_EQ(DELCOM.library_option, 12);
  EXPECT_FLOAT_EQ(DELCOM.size, 15.0f);
  EXPECT_FLOAT_EQ(DELCOM.remembered[SLOT_ANGLE - 1], 15.0f);
}

// The teeth dialogs ask no view: "Group?" opens as the library left it and
// the origin at the crosshair, X and Y closed until Key In Coordinates; a
// keyed origin goes to the placement words, and the view stays as it was.
TEST_F(LibrarySizeDialogs, TheTeethDialogsOriginIsKeyedWithoutAView) {
  const float pitch[16] = {0, 0, 0.25f, 0.375f, 0.5f};
  const float roller[16] = {0, 0, 0.13f, 0.2f, 0.306f};
  DELCOM.form_ints[0] = 12;
  DELCOM.form_ints[1] = 12;
  DELCOM.group_wanted = 1;
  SYSMOD.library_view = 2;
  DialogAnswer answer([](QWidget& d) {
    for (const QGroupBox* g : d.findChildren<QGroupBox*>()) EXPECT_NE(g->title(), "View");
    EXPECT_TRUE(is_checked(&d, 6803));  // Group?
    EXPECT_TRUE(is_checked(&d, 6804));  // Crosshair Position
    EXPECT_FALSE(dialog_control(&d, 6808)->isEnabled());
    click(d, 6803);  // no group
    click(d, 6805);  // Key In Coordinates
    EXPECT_TRUE(dialog_control(&d, 6808)->isEnabled());
    EXPECT_TRUE(dialog_control(&d, 6809)->isEnabled());
    type_into(d, 6808, "x");
    type_into(d, 6809, "4");
    click(d, 1);
    EXPECT_TRUE(d.isVisible()) << "a keyed X that is no number";
    type_into(d, 6808, "3");
    click(d, 1);
  });
  EXPECT_EQ(run_teeth_dialog(0, pitch, roller), 3);
  EXPECT_EQ(CMDSTA.reply, 2);
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 3.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], 4.0f);
  EXPECT_EQ(DELCOM.group_wanted, 0);
  EXPECT_EQ(SYSMOD.library_view, 2);
}

TEST_F(LibrarySizeDialogs, TheGearOpensAtTheRowOfItsNumberOfTeeth) {
  // The rows of the tooth counts: 10-36 teeth rows 4-30, 37-40 row 31,
  // 181 and more row 39; below 10 (a first use) the first row.
  struct Case {
    std::int32_t teeth;
    const char* shown;
    std::int32_t row;
  };
  const Case cases[] = {{0, "10", 4},   {10, "10", 4},    {20, "20", 14},
                        {40, "37", 31}, {181, "181", 39}, {299, "181", 39}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.teeth);
    DELCOM.form_ints[0] = c.teeth;
    DELCOM.form_ints[1] = 5;
    DELCOM.library_kind = 10;
    DialogAnswer answer([&c](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Involute Gear Definition");
      EXPECT_EQ(combo(d, 6810)->count(), 36);
      EXPECT_EQ(combo(d, 6810)->currentText().toStdString(), c.shown);
      if (c.teeth < 6) type_into(d, 6811, "10");  // a count OK takes, in the row shown
      click(d, 1);
    });
    EXPECT_EQ(run_teeth_dialog(1, {}, {}), c.row);
  }
}

TEST_F(LibrarySizeDialogs, TheGearsListAndNumberOfTeethFollowEachOther) {
  DELCOM.form_ints[0] = 20;
  DELCOM.form_ints[1] = 5;
  DELCOM.library_kind = 10;
  DialogAnswer answer([](QWidget& d) {
    QComboBox* sizes = combo(d, 6810);
    // A count typed picks its row: 40 teeth lie in the row of 37.
    type_into(d, 6811, "40");
    EXPECT_EQ(sizes->currentText(), "37");
    // A row picked with the keyboard gives its first count.
    sizes->setFocus();
    QTest::keyClick(sizes, Qt::Key_Down);
    EXPECT_EQ(sizes->currentText(), "41");
    EXPECT_EQ(int_in(d, 6811), 41);
    // Back to the row of 37: 41 does not lie in it, so 37 is shown.
    QTest::keyClick(sizes, Qt::Key_Up);
    EXPECT_EQ(int_in(d, 6811), 37);
    // A count typed inside the row picked stays as typed.
    type_into(d, 6811, "39");
    EXPECT_EQ(sizes->currentText(), "37");
    click(d, 1);
  });
  EXPECT_EQ(run_teeth_dialog(1, {}, {}), 31);
  EXPECT_EQ(DELCOM.form_ints[0], 39);
}

TEST_F(LibrarySizeDialogs, TheNextDialogOpensAtTheSizeChosenLast) {
  const auto chosen = [](QWidget& d) { return combo(d, 5703)->currentText().toStdString(); };
  // A 1/2" hex bolt (row 16) chosen and accepted.
  {
    DialogAnswer answer([&](QWidget& d) {
      EXPECT_EQ(chosen(d), "2");
      combo(d, 5703)->setCurrentIndex(12);
      ASSERT_EQ(chosen(d), "1/2\"");
      click(d, 1);
    });
    EXPECT_EQ(run_bolt_dialog(0, {}, {}, "Hex Bolt Definition"), 16);
  }
  // The hex nut's list opens at 1/2"; Cancel there leaves the memory.
  {
    DialogAnswer answer([&](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Hex Nut Definition");
      EXPECT_EQ(chosen(d), "1/2\"");
      click(d, 2);
    });
    EXPECT_EQ(run_bolt_dialog(2, {}, {}, "Hex Nut Definition"), 0);
  }
  // The stud offers 1/2" too.
  {
    DialogAnswer answer([&](QWidget& d) {
      EXPECT_EQ(combo(d, 6001)->currentText().toStdString(), "1/2\"");
      click(d, 2);
    });
    EXPECT_EQ(run_stud_dialog(0), 0);
  }
  // A metric list has no 1/2": its first size. A pipe's 1/2" is another
  // thing: its list keeps its own first size.
  {
    DialogAnswer answer([&](QWidget& d) {
      EXPECT_EQ(chosen(d), "3");
      click(d, 2);
    });
    EXPECT_EQ(run_bolt_dialog(1, {}, {}, "Hex Bolt Definition"), 0);
  }
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(combo(d, 4510)->currentIndex(), 0);
      click(d, 2);
    });
    EXPECT_EQ(run_pipe_dialog(1, "Pipe Coupling Definition", 0, "", "", "", ""), 0);
  }
  // The nut chosen at 3/4" (row 19): the bolt follows it.
  {
    DialogAnswer answer([&](QWidget& d) {
      combo(d, 5703)->setCurrentIndex(combo(d, 5703)->findText("3/4\""));
      click(d, 1);
    });
    EXPECT_EQ(run_bolt_dialog(2, {}, {}, "Hex Nut Definition"), 19);
  }
  DialogAnswer answer([&](QWidget& d) {
    EXPECT_EQ(chosen(d), "3/4\"");
    click(d, 2);
  });
  EXPECT_EQ(run_bolt_dialog(0, {}, {}, "Hex Bolt Definition"), 0);
}

TEST_F(LibrarySizeDialogs, PipeDialogsShowTheirEndsAndRefuseEqualEndsAndShortNipples) {
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Pipe Definition");
      EXPECT_TRUE(shown(d, 4512) && shown(d, 4513) && shown(d, 4514));
      EXPECT_EQ(field_text(&d, 4518), "Origin");
      click(d, 4517);  // Right
      click(d, 4513);  // hide the threads of end 2
      click(d, 1);
    });
    EXPECT_EQ(run_pipe_dialog(6, "Pipe Tee Definition", 3, "Branch Orientation", "Left", "Right", "Origin"), 2);
  }
  EXPECT_EQ(DELCOM.library_orientation, 2);
  EXPECT_EQ(DELCOM.hidden_thread_flags[0], 1);
  EXPECT_EQ(DELCOM.hidden_thread_flags[1], 0);
  EXPECT_EQ(DELCOM.hidden_thread_flags[2], 1);
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_TRUE(shown(d, 4512));
      EXPECT_FALSE(shown(d, 4513));
      EXPECT_FALSE(shown(d, 4514));
      EXPECT_FALSE(shown(d, 4518));  // two options: the third hidden
      click(d, 1);
    });
    EXPECT_EQ(run_pipe_dialog(7, "Pipe Plug Definition", 2, "Head Type", "Square", "Hex", ""), 2);
  }
  {
    DialogAnswer answer([this](QWidget& d) {
      EXPECT_EQ(combo(d, 4510)->currentIndex(), 0);
      EXPECT_EQ(combo(d, 11301)->currentIndex(), 1);
      combo(d, 11301)->setCurrentIndex(0);
      click(d, 1);
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(boxes, std::vector<std::string>{"Ends must be different sizes."});
      combo(d, 11301)->setCurrentIndex(2);
      click(d, 1);
    });
    // Fitting 2 starts at 1/4 (row 4); its third size, 1/2, is row 6.
    EXPECT_EQ(run_pipe_dialog_b(2, "Pipe Reducer Definition"), 4 + 64 * 6);
  }
  boxes.clear();
  forget_remembered_sizes();  // the nipple's list at its first size, row 2
  SizeColumn thread{};
  thread[1] = 0.4f;  // row 2, 1/16
  DialogAnswer answer([this](QWidget& d) {
    // Exactly two thread lengths leave no plain pipe between them.
    type_into(d, 11902, "0.8");
    click(d, 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(boxes, std::vector<std::string>{"Threads are longer than overall length"});
    type_into(d, 11902, "0.81");
    click(d, 1);
  });
  EXPECT_EQ(run_pipe_dialog_c(0, "Pipe Nipple Definition", thread), 2);
  EXPECT_FLOAT_EQ(DELCOM.length, 0.81f);
  EXPECT_FLOAT_EQ(DELCOM.remembered[SLOT_LENGTH - 1], 0.81f);
}

TEST_F(LibrarySizeDialogs, PipesAreNotOfferedInMetricSizes) {
  SYSMOD.library_metric = 1;
  SizeColumn thread{};
  EXPECT_EQ(run_pipe_dialog(1, "Pipe Coupling Definition", 0, "", "", "", ""), 0);
  EXPECT_EQ(run_pipe_dialog_b(2, "Pipe Reducer Definition"), 0);
  EXPECT_EQ(run_pipe_dialog_c(0, "Pipe Nipple Definition", thread), 0);
  EXPECT_EQ(boxes, std::vector<std::string>(3, "Pipes not available in metric sizes."));
}

TEST_F(LibrarySizeDialogs, AStudsThreadsMustFitItsLength) {
  DialogAnswer answer([](QWidget& d) {
    EXPECT_EQ(d.windowTitle(), "Stud Definition");
    EXPECT_EQ(combo(d, 6001)->itemText(0), "2");
    type_into(d, 6002, "2");
    type_into(d, 6003, "1.5");
    type_into(d, 6004, "1");
    click(d, 1);
    EXPECT_TRUE(d.isVisible());
    type_into(d, 6003, "1");
    type_into(d, 6005, "10");
    click(d, 1);
  });
  EXPECT_EQ(run_stud_dialog(0), 2);
  EXPECT_FLOAT_EQ(DELCOM.length, 2.0f);
  EXPECT_FLOAT_EQ(DELCOM.library_diameter, 1.0f);
  EXPECT_FLOAT_EQ(DELCOM.angle, 1.0f);
  EXPECT_FLOAT_EQ(DELCOM.library_thread_length, 1.0f);
  EXPECT_FLOAT_EQ(DELCOM.form_reals[0], 1.0f);
  EXPECT_FLOAT_EQ(DELCOM.form_reals[1], 10.0f);
  EXPECT_FLOAT_EQ(DELCOM.remembered[SLOT_ANGLE - 1], 10.0f);
}

TEST_F(LibrarySizeDialogs, ThePressInNutOffersTheClinchDepthsOfEachSize) {
  const NutSizeTable& t = nut_size_table;
  float parameters[6] = {};
  DialogAnswer answer([](QWidget& d) {
    EXPECT_EQ(d.windowTitle(), "PEM Nut Definition");
    QComboBox* sizes = combo(d, 5903);
    sizes->setCurrentIndex(sizes->findText("8"));
    EXPECT_EQ(items(d, 5904), (std::vector<std::string>{"0.030", "0.038", "0.054", "0.087"}));
    EXPECT_EQ(field_text(&d, 5910), "0.030");
    sizes->setCurrentIndex(sizes->findText("3/8\""));
    EXPECT_EQ(items(d, 5904), (std::vector<std::string>{"0.087", "0.120", "0.235"}));
    combo(d, 5904)->setCurrentIndex(2);
    EXPECT_EQ(field_text(&d, 5910), "0.235");
    EXPECT_FALSE(dialog_control(&d, 5906)->isEnabled());
    EXPECT_FLOAT_EQ(real_in(d, 5907), 0.56f);
    click(d, 1);
  });
  EXPECT_EQ(run_pem_nut_dialog(0, t.nut_size, t.pem_diameter, t.pem_height, t.pem_hole_size, t.pitch, parameters), 14);
  const float want[6] = {0.37f, 0.56f, 0.27f, 0.5f, 0.235f, 0.04f};
  for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(parameters[k], want[k]) << k;
  EXPECT_FLOAT_EQ(DELCOM.work[4], 0.235f);
}

}  // namespace
