// The file choosers as a user answers them: the drawing save-as chooser, a
// chooser of one file kind and the Export chooser, each a file dialog that
// the test fills in through Qt.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>
#include <filesystem>
#include <string>

#include "dialogs/translator_dialogs.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/store/saved_state.h"
#include "engine/window/drawing_choosers.h"
#include "engine/window/font_file_chooser.h"
#include "engine/window/output_option_dialogs.h"
#include "engine/window/plot_printing.h"
#include "engine/window/translator_dialogs.h"
#include "engine/window/window_services.h"
#include "shell/app/dialog_controls.h"
#include "shell/app_settings.h"
#include "shell/frame/translator_choosers.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

QFileDialog& file_dialog(QWidget& w) {
  auto* d = qobject_cast<QFileDialog*>(&w);
  if (!d) throw std::runtime_error("the modal window is no file dialog");
  return *d;
}

// Puts `name` into the chooser's file name field and clicks its Save or
// Open button.
void type_name(QWidget& w, const QString& name) {
  QFileDialog& d = file_dialog(w);
  QLineEdit* edit = d.findChild<QLineEdit*>("fileNameEdit");
  auto* buttons = d.findChild<QDialogButtonBox*>("buttonBox");
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(buttons, nullptr);
  // Set as a whole: typed key by key the field's completer adds to it.
  edit->setText(name);
  QPushButton* accept =
      buttons->button(d.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open);
  ASSERT_NE(accept, nullptr);
  accept->click();
}

class FileChoosers : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    clear_settings();
    was_ = fs::current_path();
    fs::current_path(box_.path());
    std::memset(VIEWST.drawing_name, ' ', sizeof VIEWST.drawing_name);
    std::memcpy(VIEWST.drawing_name, "open", 4);
    VIEWST.sheet_number = 3;
  }
  void TearDown() override { fs::current_path(was_); }
  std::string drawing_name() const {
    std::string n(VIEWST.drawing_name, sizeof VIEWST.drawing_name);
    return n.erase(n.find_last_not_of(' ') + 1);
  }
  QString in_box(const char* name) const { return QString::fromStdString((box_.path() / name).string()); }

  // The choosers hand back whole paths, which fit the commands' name fields
  // only from a folder of a short path.
  testsupport::TempDir box_{testsupport::short_temp_root()};
  fs::path was_;
};

TEST_F(FileChoosers, TheSaveAsChooserGivesNameSheetAndMakesItsFolderCurrent) {
  fs::create_directories(box_.path() / "plans");
  std::int32_t length = 0;
  {
    DialogAnswer answer([&](QWidget& w) {
      EXPECT_EQ(w.windowTitle(), "Save CAD Vek Drawing As...");
      EXPECT_EQ(file_dialog(w).nameFilters(), QStringList{"CAD Vek Drawings (*.dwg)"});
      type_name(w, in_box("plans/bracket_2"));
    });
    length = choose_drawing_save_as();
  }
  EXPECT_EQ(length, 7);
  EXPECT_EQ(drawing_name(), "bracket");
  EXPECT_EQ(VIEWST.sheet_number, 2);
  EXPECT_EQ(fs::current_path(), fs::canonical(box_.path() / "plans"));
}

TEST_F(FileChoosers, SaveAsTakesAnyExtensionAsDwgAndANameOfDigitsKeepsTheSheet) {
  struct Case {
    const char* typed;
    const char* name;
    std::int32_t sheet;
  };
  const Case cases[] = {{"part.txt", "part", 0}, {"2005.dwg", "2005", 3}, {"part_12345", "part_12345", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    VIEWST.sheet_number = 3;
    std::int32_t length = 0;
    {
      DialogAnswer answer([&](QWidget& w) { type_name(w, in_box(c.typed)); });
      length = choose_drawing_save_as();
    }
    EXPECT_EQ(length, static_cast<std::int32_t>(std::strlen(c.name)));
    EXPECT_EQ(drawing_name(), c.name);
    EXPECT_EQ(VIEWST.sheet_number, c.sheet);
  }
}

TEST_F(FileChoosers, ANameLongerThanTheFieldKeepsItsFirst28CharactersAndItsLength) {
  const std::string longer(30, 'a');
  std::int32_t length = 0;
  {
    DialogAnswer answer([&](QWidget& w) { type_name(w, in_box(longer.c_str())); });
    length = choose_drawing_save_as();
  }
  EXPECT_EQ(length, 30);
  EXPECT_EQ(drawing_name(), std::string(28, 'a'));
}

TEST_F(FileChoosers, CancelChangesNothing) {
  std::int32_t length = -1;
  {
    DialogAnswer answer([](QWidget& w) { file_dialog(w).reject(); });
    length = choose_drawing_save_as();
  }
  EXPECT_EQ(length, 0);
  EXPECT_EQ(drawing_name(), "open");
  EXPECT_EQ(VIEWST.sheet_number, 3);
  EXPECT_EQ(fs::current_path(), fs::canonical(box_.path()));
}

// ---- open and delete ----

TEST_F(FileChoosers, AQueuedRecentDrawingIsOpenedWithoutTheChooserFromItsFolder) {
  fs::create_directories(box_.path() / "dwg");
  recent_drawing_path = (box_.path() / "dwg/part_12.dwg").string();
  char field[DRAWING_CHOOSER_FIELD];
  // No chooser is shown: the queued drawing answers at once.
  EXPECT_EQ(choose_drawing_to_open(field), 1);
  EXPECT_STREQ(field, "part_12.dwg");
  EXPECT_EQ(drawing_name(), "part");
  EXPECT_EQ(VIEWST.sheet_number, 12);
  EXPECT_EQ(CMDSTA.key_status, -1);
  EXPECT_EQ(recent_drawing_path, "");
  EXPECT_EQ(fs::current_path(), fs::canonical(box_.path() / "dwg"));
}

TEST_F(FileChoosers, TheOpenChooserSplitsSheetsUpTo999AndCancelSetsNoAnswer) {
  struct Case {
    const char* file;
    const char* name;
    std::int32_t sheet;
  };
  const Case cases[] = {{"part_7.dwg", "part", 7}, {"part_1000.dwg", "part_1000", 0}, {"2005.dwg", "2005", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testsupport::write_file(box_.path() / c.file, "drawing");
    VIEWST.sheet_number = 3;
    char field[DRAWING_CHOOSER_FIELD];
    std::int32_t chosen = 0;
    {
      DialogAnswer answer([&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Open CAD Vek Drawing");
        type_name(w, in_box(c.file));
      });
      chosen = choose_drawing_to_open(field);
    }
    EXPECT_EQ(chosen, 1);
    EXPECT_STREQ(field, c.file);
    EXPECT_EQ(drawing_name(), c.name);
    EXPECT_EQ(VIEWST.sheet_number, c.sheet);
  }
  char field[DRAWING_CHOOSER_FIELD];
  CMDSTA.key_status = -1;
  std::int32_t chosen = -1;
  {
    DialogAnswer answer([](QWidget& w) { file_dialog(w).reject(); });
    chosen = choose_drawing_to_open(field);
  }
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(CMDSTA.key_status, 0);
  EXPECT_EQ(drawing_name(), "2005");
}

// The open chooser also names a drawing not made yet: the front end then
// starts it. A name the 28-character drawing name cannot hold is refused,
// not cut into the name of some other drawing.
TEST_F(FileChoosers, TheOpenChooserTakesANewDrawingsNameUpTo28Characters) {
  struct Case {
    std::string typed;  // no such file in the folder
    std::int32_t answer;
    std::string field;  // the name field, when chosen
    std::string name;  // VIEWST.drawing_name afterwards
    std::int32_t sheet;
  };
  const std::string most(28, 'n'), over(29, 'n');
  const Case cases[] = {
      {"fresh", 1, "fresh.dwg", "fresh", 0},
      {"fresh_4.dwg", 1, "fresh_4.dwg", "fresh", 4},
      {most, 1, most + ".dwg", most, 0},
      {over, 0, "", "open", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::memset(VIEWST.drawing_name, ' ', sizeof VIEWST.drawing_name);
    std::memcpy(VIEWST.drawing_name, "open", 4);
    VIEWST.sheet_number = 3;
    CMDSTA.key_status = 1;
    char field[DRAWING_CHOOSER_FIELD] = {};
    std::int32_t chosen = -1;
    {
      DialogAnswer answer([&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Open CAD Vek Drawing");
        type_name(w, in_box(c.typed.c_str()));
      });
      chosen = choose_drawing_to_open(field);
    }
    EXPECT_EQ(chosen, c.answer);
    EXPECT_EQ(CMDSTA.key_status, c.answer == 1 ? -1 : 0);
    if (c.answer == 1) {
      EXPECT_STREQ(field, c.field.c_str());
    }
    EXPECT_EQ(drawing_name(), c.name);
    EXPECT_EQ(VIEWST.sheet_number, c.sheet);
    EXPECT_FALSE(fs::exists(box_.path() / (c.typed + ".dwg")));  // choosing makes no file
  }
}

TEST_F(FileChoosers, TheDeleteChooserFillsTheListingNameWithAnySheet) {
  recent_drawing_path = (box_.path() / "frame_1500.dwg").string();
  std::memset(CONWRK.name_field, 'x', sizeof CONWRK.name_field);
  char field[DRAWING_CHOOSER_FIELD];
  EXPECT_EQ(choose_drawing_to_delete(field), 1);
  EXPECT_EQ(std::string(CONWRK.name_field, sizeof CONWRK.name_field), "frame" + std::string(23, ' '));
  EXPECT_EQ(CONWRK.name_sheet, 1500);
  EXPECT_EQ(CMDSTA.key_status, -1);
  // A name the 40-character field cannot hold is refused as a cancel.
  recent_drawing_path = (box_.path() / (std::string(40, 'a') + ".dwg")).string();
  EXPECT_EQ(choose_drawing_to_delete(field), 0);
  EXPECT_EQ(CMDSTA.key_status, 0);
  EXPECT_EQ(CONWRK.name_sheet, 1500);
}

TEST_F(FileChoosers, TheFontChooserGivesTheNameWithoutFolderAndExtension) {
  fs::create_directories(box_.path() / "fonts");
  testsupport::write_file(box_.path() / "fonts/roman.fnt", "font");
  std::string name;
  bool chosen = false;
  {
    DialogAnswer answer([&](QWidget& w) {
      EXPECT_EQ(w.windowTitle(), "Enter Font File Name (do not change directories)");
      type_name(w, in_box("fonts/roman.fnt"));
    });
    chosen = choose_font_file(name);
  }
  EXPECT_TRUE(chosen);
  EXPECT_EQ(name, "roman");
  // The folder of the font stays where it was.
  EXPECT_EQ(fs::current_path(), fs::canonical(box_.path()));
}

TEST_F(FileChoosers, TheCgmChoosersNameTheFileAsChosen) {
  std::string path = "open.cgm";
  bool chosen = false;
  {
    DialogAnswer answer([&](QWidget& w) {
      EXPECT_EQ(w.windowTitle(), "CGM File Output");
      EXPECT_EQ(file_dialog(w).selectedNameFilter(), "CGM Files (*.cgm)");
      EXPECT_EQ(file_dialog(w).acceptMode(), QFileDialog::AcceptSave);
      type_name(w, in_box("Plan.CgM"));
    });
    chosen = choose_cgm_output_file(path);
  }
  EXPECT_TRUE(chosen);
  EXPECT_EQ(path, (box_.path() / "Plan.CgM").string()) << "no name rule on this road";
  testsupport::write_file(box_.path() / "in.cgm", "BegMF;");
  path = "left";
  {
    DialogAnswer answer([&](QWidget& w) {
      EXPECT_EQ(w.windowTitle(), "CGM Input File");
      EXPECT_EQ(file_dialog(w).acceptMode(), QFileDialog::AcceptOpen);
      EXPECT_EQ(file_dialog(w).fileMode(), QFileDialog::ExistingFile);
      type_name(w, in_box("in.cgm"));
    });
    chosen = choose_cgm_input_file(path);
  }
  EXPECT_TRUE(chosen);
  EXPECT_EQ(path, (box_.path() / "in.cgm").string());
  {
    DialogAnswer answer([](QWidget& w) { file_dialog(w).reject(); });
    chosen = choose_cgm_input_file(path);
  }
  EXPECT_FALSE(chosen);
  EXPECT_EQ(path, (box_.path() / "in.cgm").string()) << "Cancel leaves the name";
}

TEST_F(FileChoosers, TheMossChoosersOpenTheirKindOfFile) {
  const struct {
    bool (*choose)(std::string&);
    const char* title;
    const char* filter;
    const char* file;
  } cases[] = {
      {choose_picard_file, "MOSS Picard Input File", "Picard Files (*.mos)", "plan.mos"},
      {choose_moss_graphics_file, "MOSS Graphics Input File", "MOSS Graphics Files (*.mgf)", "plan.mgf"},
      {choose_genio_input_file, "MOSS GENIO Input File", "GENIO Files (*.gio)", "plan.gio"},
  };
  for (const auto& c : cases) {
    testsupport::write_file(box_.path() / c.file, "3\n");
    std::string path;
    bool chosen = false;
    {
      DialogAnswer answer([&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), c.title);
        EXPECT_EQ(file_dialog(w).selectedNameFilter(), c.filter);
        EXPECT_EQ(file_dialog(w).fileMode(), QFileDialog::ExistingFile);
        type_name(w, in_box(c.file));
      });
      chosen = c.choose(path);
    }
    EXPECT_TRUE(chosen) << c.title;
    EXPECT_EQ(path, (box_.path() / c.file).string());
  }
  // A path longer than the command's 100-character name field is refused.
  const fs::path deep = box_.path() / std::string(100, 'd');
  fs::create_directories(deep);
  testsupport::write_file(deep / "far.mos", "3\n");
  std::string path = "kept";
  {
    DialogAnswer answer([&](QWidget& w) { type_name(w, QString::fromStdString((deep / "far.mos").string())); });
    EXPECT_FALSE(choose_picard_file(path));
  }
  EXPECT_EQ(path, "kept");
  chosen_file_path = "/plans/site.gio";
  EXPECT_EQ(get_chosen_genio_path(path), 1);
  EXPECT_EQ(path, "/plans/site.gio");
}

TEST_F(FileChoosers, TheGenioOutputDialogBrowsesForGenioFiles) {
  chosen_file_path.clear();
  GenioOutputDialog dialog(nullptr);
  auto* browse = qobject_cast<QPushButton*>(dialog_control(&dialog, 8302));
  ASSERT_NE(browse, nullptr);
  {
    DialogAnswer answer([&](QWidget& w) {
      EXPECT_EQ(w.windowTitle(), "MOSS GENIO Output File");
      EXPECT_EQ(file_dialog(w).selectedNameFilter(), "GENIO Files (*.gio)");
      EXPECT_EQ(file_dialog(w).acceptMode(), QFileDialog::AcceptSave);
      type_name(w, in_box("road"));
    });
    browse->click();
  }
  EXPECT_EQ(dialog.name(), (box_.path() / "road.gio").string()) << "the chooser adds the extension";
}

TEST_F(FileChoosers, ExportTakesTheChosenFilterAndKeepsItForTheNextRun) {
  std::int32_t command = 0;
  {
    DialogAnswer answer([&](QWidget& w) {
      EXPECT_EQ(w.windowTitle(), "Export File");
      // The third filter is offered first.
      EXPECT_EQ(file_dialog(w).selectedNameFilter(), "CAD Vek Plot (*.plt)");
      file_dialog(w).selectNameFilter("Postscript (*.pos)");
      type_name(w, in_box("plan"));
    });
    command = choose_export_command();
  }
  EXPECT_EQ(command, 0x4002);
  EXPECT_EQ(chosen_file_path, (box_.path() / "plan.pos").string());
  EXPECT_EQ(get_app_setting_int("Environment", "ExportFilterIndex", 0), 13);
}

TEST_F(FileChoosers, ACancelledImportLeavesNoPathAndNoCommand) {
  chosen_file_path = "left over";
  std::int32_t command = -1;
  {
    DialogAnswer answer([](QWidget& w) {
      EXPECT_EQ(file_dialog(w).selectedNameFilter(), "CAD Vek Plot Files (*.plt)");
      file_dialog(w).reject();
    });
    command = choose_import_command();
  }
  EXPECT_EQ(command, 0);
  EXPECT_TRUE(chosen_file_path.empty());
  // The import keeps its filter index at once.
  EXPECT_EQ(get_app_setting_int("Environment", "ImportFilterIndex", 0), 2);
}

// The output and input choosers of one file kind: the title and filter of
// each, the name it shows first, and the default extension it adds to a
// name typed without one.
TEST_F(FileChoosers, EachOutputAndInputChooserShowsItsTitleAndFilter) {
  struct Case {
    bool (*chooser)(std::string&);
    const char* title;
    const char* filter;
    const char* typed;
    const char* chosen;
  };
  testsupport::write_file(box_.path() / "old.hgl", "IN;");
  testsupport::write_file(box_.path() / "old.drw", "1");
  testsupport::write_file(box_.path() / "old.blk", "   1");
  testsupport::write_file(box_.path() / "old.stl", "solid");
  const Case cases[] = {
      {choose_pdf_file, "Enter Acrobat PDF File Name", "Acrobat PDF Files (*.pdf)", "page", "page.pdf"},
      {choose_eps_file, "Enter Encapsulated Postscript File Name", "Postscript Files (*.eps)", "page", "page.eps"},
      {choose_pcl5_file, "Enter HP Laserjet File Name", "PCL5 Files (*.pcl)", "page", "page.pcl"},
      {choose_hpgl_pcl_file, "Enter HPGL(/2) or PCL5 File Name", "HPGL(/2) and PCL5 Files (*.pcl *.hgl)", "old.hgl",
       "old.hgl"},
      {choose_point_line_file, "Enter Point Line 2D File Name", "Point Line 2D Files (*.drw)", "old.drw", "old.drw"},
      {choose_bulk_data_file, "Bulk Data Output File", "CAD Vek Bulk Data Files (*.blk)", "data", "data.blk"},
      {choose_bulk_data_input_file, "Enter Bulk Data File Name", "CAD Vek Bulk Data Files (*.blk)", "old.blk",
       "old.blk"},
      {choose_stl_input_file, "STL File Input", "STL Files (*.stl)", "old.stl", "old.stl"},
  };
  for (const Case& c : cases) {
    std::string path = "shown.x";
    bool chosen = false;
    {
      DialogAnswer answer([&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), c.title);
        EXPECT_EQ(file_dialog(w).nameFilters(), QStringList{c.filter}) << c.title;
        type_name(w, in_box(c.typed));
      });
      chosen = c.chooser(path);
    }
    EXPECT_TRUE(chosen) << c.title;
    EXPECT_EQ(path, (box_.path() / c.chosen).string()) << c.title;
  }
}

}  // namespace
