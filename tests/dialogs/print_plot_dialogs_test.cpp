// The print and plot dialogs: what they show when they open, the fields OK
// refuses, the words OK writes, and one run through the real modal loop.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/print_plot_dialogs.h"
#include "engine/construct/block_conreal.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "engine/window/plot_printing.h"
#include "engine/window/print_plot_dialogs.h"
#include "output/block_gbrfmt.h"
#include "output/block_pltmod.h"
#include "output/plot/plot_command.h"
#include "shell/app/dialog_controls.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

class PrintPlotDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    clear_settings();
    saved_cmdsta_ = CMDSTA;
    saved_viewst_ = VIEWST;
    saved_sysmod_ = SYSMOD;
    saved_icntl_ = ICNTL;
    CMDSTA.units_scale = 1.0f;
    CMDSTA.display_precision = 4;
    CMDSTA.move_point[1] = 8.0f;
    CMDSTA.move_point[2] = 10.5f;
    VIEWST.view_count = 1;
    SYSMOD.offset_hatch_prompt = SYSMOD.duplicate_line_prompt = SYSMOD.stroke_fill_prompt = 1;
    chosen_file_path = "/tmp/chosen.plt";
    GBRFMT = GbrfmtBlock{};
    printer_origin_choice = 7413;
  }
  void TearDown() override {
    CMDSTA = saved_cmdsta_;
    VIEWST = saved_viewst_;
    SYSMOD = saved_sysmod_;
    ICNTL = saved_icntl_;
  }
  float pens_[4] = {0.009f, 0.009f, 0.0f, 0.0f};
  std::string name_;

 private:
  CmdstaBlock saved_cmdsta_{};
  ViewstBlock saved_viewst_{};
  SysmodBlock saved_sysmod_{};
  IcntlBlock saved_icntl_{};
};

bool enabled(QWidget* dialog, int id) { return dialog_control(dialog, id)->isEnabled(); }

TEST_F(PrintPlotDialogs, AGivenNameCannotBeChanged) {
  name_ = "open.plt";
  PlotOutputDialog given(nullptr, false, name_, pens_);
  EXPECT_EQ(field_text(&given, 7401), "open.plt");
  EXPECT_FALSE(enabled(&given, 7401));
  EXPECT_FALSE(enabled(&given, 7402));
  std::string empty;
  PlotOutputDialog chosen(nullptr, false, empty, pens_);
  EXPECT_EQ(field_text(&chosen, 7401), "/tmp/chosen.plt");
  EXPECT_TRUE(enabled(&chosen, 7401));
}

TEST_F(PrintPlotDialogs, APenSizeOfTheSmallestIsRefused) {
  PlotOutputDialog d(nullptr, false, name_, pens_);
  set_field_text(&d, 7416, "0.001");
  EXPECT_EQ(d.on_ok(), 0);
  EXPECT_FLOAT_EQ(pens_[0], 0.009f) << "nothing stored from the refused field";
  set_field_text(&d, 7416, "0.0011");
  EXPECT_EQ(d.on_ok(), 1 + 2 * 4) << "terminate checked, the lower-left corner";
  EXPECT_FLOAT_EQ(pens_[0], 0.0011f);
  EXPECT_FLOAT_EQ(output_pen_widths[0], 0.0011f);
}

// A drawing that shows no decimals: OK on the fields as they open keeps
// their values (a pen of 0.009 shown as "0" would be refused), and a refused
// field says why beside it.
TEST_F(PrintPlotDialogs, WithNoDecimalsShownTheDefaultsAreTakenAndARefusedFieldSaysWhy) {
  CMDSTA.display_precision = 0;
  PlotOutputDialog d(nullptr, true, name_, pens_);
  EXPECT_EQ(field_text(&d, 7416), "0.009");
  EXPECT_EQ(field_text(&d, 7417), "0.009");
  struct Refusal {
    const char* typed;
    const char* said;
  };
  const Refusal refusals[] = {
      {"abc", "\"abc\" is not a number"},
      {"0.001", "The value must be above 0.001"},
      {"", "The value must be above 0.001"},  // an empty field reads as 0
  };
  for (const Refusal& r : refusals) {
    set_field_text(&d, 7416, r.typed);
    QToolTip::hideText();
    EXPECT_EQ(d.on_ok(), 0) << r.typed;
    EXPECT_EQ(QToolTip::text().toStdString(), r.said) << r.typed;
  }
  // The reason a field without a reason of its own gets, from its text.
  EXPECT_EQ(field_refusal_reason("   ", false), "This field must be filled in");
  EXPECT_EQ(field_refusal_reason(" 12,5 ", false), "\"12,5\" is not a number");
  EXPECT_EQ(field_refusal_reason("9999", true), "This value is out of range");
  set_field_text(&d, 7416, "0.009");
  EXPECT_NE(d.on_ok(), 0);
  EXPECT_FLOAT_EQ(pens_[0], 0.009f);
  EXPECT_FLOAT_EQ(pens_[1], 0.009f);
}

TEST_F(PrintPlotDialogs, ThePrinterDialogShowsTheOriginAcceptedLastTime) {
  {
    PlotOutputDialog d(nullptr, true, name_, pens_);
    EXPECT_EQ(get_radio_choice(&d, 7410, 7413), 4) << "the lower-left corner at first";
    check_radio(&d, 7411);
    set_checked(&d, 7419, true);
    CMDSTA.gui_item = 1;
    EXPECT_EQ(d.on_ok(), 1 + 2 * 2 + 32);
  }
  PlotOutputDialog again(nullptr, true, name_, pens_);
  EXPECT_EQ(get_radio_choice(&again, 7410, 7413), 2);
  EXPECT_TRUE(is_checked(&again, 7419));
  EXPECT_EQ(name_, "/tmp/chosen.plt");
}

TEST_F(PrintPlotDialogs, TwoViewsOfferOnlyTheLowerLeftCorner) {
  VIEWST.view_count = 2;
  std::string gerber_name;
  const float gerber_pens[18] = {};
  PlotOutputDialog plot(nullptr, false, name_, pens_);
  PlotOutputDialog printer(nullptr, true, name_, pens_);
  GerberOutputDialog gerber(nullptr, gerber_name, gerber_pens);
  for (QWidget* d : {static_cast<QWidget*>(&plot), static_cast<QWidget*>(&printer)}) {
    for (int id = 7410; id <= 7412; ++id) EXPECT_FALSE(enabled(d, id)) << id;
    EXPECT_TRUE(enabled(d, 7413));
  }
  for (int id = 7517; id <= 7519; ++id) EXPECT_FALSE(enabled(&gerber, id)) << id;
  EXPECT_TRUE(enabled(&gerber, 7520));
}

TEST_F(PrintPlotDialogs, GerberOutput) {
  std::string gerber_name;
  const float gerber_pens[18] = {0.001f, 0.002f, 0.003f, 0.004f, 0.005f, 0.006f, 0.007f, 0.008f, 0.003f,
                                 0.115f, 0.009f, 0.010f, 0.011f, 0.012f, 0.013f, 0.014f, 0.015f, 0.016f};
  GerberOutputDialog d(nullptr, gerber_name, gerber_pens);
  EXPECT_EQ(field_text(&d, 7303), "1") << "both saved digit counts 0 open as 1 and 4";
  EXPECT_EQ(field_text(&d, 7304), "4");
  set_field_text(&d, 7303, "11");
  EXPECT_EQ(d.on_ok(), 0) << "M = 11 is refused";
  set_field_text(&d, 7303, "3");
  set_field_text(&d, 7304, "10");
  EXPECT_EQ(d.on_ok(), 0) << "13 digits do not fit the coordinate text";
  set_field_text(&d, 7304, "5");
  ICNTL.plot_area_fills = 1;
  EXPECT_EQ(d.on_ok(), 1 + 2 * 4);
  EXPECT_EQ(ICNTL.plot_area_fills, 0);
  EXPECT_EQ(GBRFMT.integer_digits, 3);
  EXPECT_EQ(GBRFMT.saved_decimal_digits, 5);
  EXPECT_FLOAT_EQ(PLTMOD.pen_sizes[8], 0.003f) << "fill pen 1";
  EXPECT_FLOAT_EQ(PLTMOD.upper_pen_sizes[0], 0.009f) << "pen 9";
}

// The three dialogs read their paper, scale, offsets and keyed origin
// alike: the offsets and the keyed origin open as the last run left them,
// the origin's X and Y open only for Key In Coordinates, and OK stores the
// paper, the scale and the offsets (in inches too, at 2 units an inch) and
// the keyed origin; a scale of 0 and an X that is no number are refused.
TEST_F(PrintPlotDialogs, EveryOutputDialogReadsItsPaperScaleOffsetsAndKeyedOriginAlike) {
  std::string gerber_name;
  float gerber_pens[18];
  std::fill(std::begin(gerber_pens), std::end(gerber_pens), 0.01f);
  struct Case {
    const char* what;
    int paper_x;  // 0: no paper fields
    int scale, keyed, origin_x;
  };
  const Case cases[] = {
      {"plot", 7404, 7407, 7411, 7414},
      {"printer", 0, 7407, 7411, 7414},
      {"gerber", 7511, 7514, 7518, 7521},
  };
  CMDSTA.units_scale = 2.0f;
  CMDSTA.gui_item = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // What the last run left: the offsets and the keyed origin.
    CMDSTA.plot_offsets[0] = 0.5f;
    CMDSTA.plot_offsets[1] = 0.25f;
    CONREAL.real_params[3] = 1.5f;
    CONREAL.real_params[4] = 2.5f;
    std::unique_ptr<PlotDialogBase> d;
    if (c.scale == 7514)
      d = std::make_unique<GerberOutputDialog>(nullptr, gerber_name, gerber_pens);
    else
      d = std::make_unique<PlotOutputDialog>(nullptr, c.paper_x == 0, name_, pens_);
    const auto type = [&d](std::initializer_list<std::pair<int, const char*>> fields) {
      for (const auto& [id, text] : fields) set_field_text(d.get(), id, text);
    };
    // Four decimals shown.
    for (const auto& [id, text] : {std::pair{c.scale + 1, "0.5000"}, std::pair{c.scale + 2, "0.2500"},
                                   std::pair{c.origin_x, "1.5000"}, std::pair{c.origin_x + 1, "2.5000"}})
      EXPECT_EQ(field_text(d.get(), id), text) << id;
    EXPECT_FALSE(enabled(d.get(), c.origin_x));
    check_radio(d.get(), c.keyed);
    for (const int id : {c.origin_x, c.origin_x + 1}) EXPECT_TRUE(enabled(d.get(), id)) << id;
    if (c.paper_x != 0) type({{c.paper_x, "11"}, {c.paper_x + 1, "17"}});
    type({{c.scale, "0"}});
    EXPECT_EQ(d->on_ok(), 0) << "a scale of 0";
    type({{c.scale, "2"}, {c.scale + 1, "1"}, {c.scale + 2, "3"}, {c.origin_x, "x"}});
    EXPECT_EQ(d->on_ok(), 0) << "an origin X that is no number";
    type({{c.origin_x, "4"}, {c.origin_x + 1, "-5"}});
    EXPECT_EQ(d->on_ok(), 1 + 2 * 2) << "terminate (or the printer's 1) and Key In Coordinates";
    if (c.paper_x != 0) {
      EXPECT_EQ(std::vector<float>(CMDSTA.move_point + 1, CMDSTA.move_point + 3), (std::vector<float>{11, 17}));
    }
    EXPECT_FLOAT_EQ(CMDSTA.last_plot_scale, 2.0f);
    EXPECT_EQ(std::vector<float>(CMDSTA.plot_offsets, CMDSTA.plot_offsets + 2), (std::vector<float>{1, 3}));
    // The scale, the offsets in inches and the keyed origin in the construction words.
    EXPECT_EQ(std::vector<float>(CONREAL.real_params, CONREAL.real_params + 5),
              (std::vector<float>{2, 0.5f, 1.5f, 4, -5}));
  }
}

// The file the writer makes is RS-274-D: its apertures are D-codes whose
// sizes only the aperture file beside it holds, and the dialog names that
// file as the writer names it.
TEST_F(PrintPlotDialogs, GerberOutputSaysWhichFileHoldsTheApertures) {
  std::string gerber_name;
  const float gerber_pens[18] = {};
  const struct {
    std::int32_t style;
    const char* file;
  } cases[] = {{0, "\"gerber_apertures\""}, {2, "\"gerber.ap\""}, {1, "\"gerber_ap\""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    ICNTL.file_name_style = c.style;
    GerberOutputDialog d(nullptr, gerber_name, gerber_pens);
    const auto* help = d.findChild<QLabel*>("GerberApertureHelp");
    ASSERT_NE(help, nullptr);
    EXPECT_NE(help->text().toStdString().find(c.file), std::string::npos) << help->text().toStdString();
    EXPECT_NE(help->text().indexOf("RS-274-D"), -1);
    EXPECT_EQ(d.whatsThis(), help->text());
  }
  ICNTL.file_name_style = 0;
}

TEST_F(PrintPlotDialogs, PlotOutputThroughTheModalLoop) {
  ICNTL.hatch_output_order = 0;
  std::string name;
  float pens[4] = {0.005f, 0.007f, 0.0f, 0.0f};
  std::int32_t result = 0;
  {
    DialogAnswer answer([](QWidget& w) {
      EXPECT_EQ(w.windowTitle(), "Plot Output");
      static_cast<QLineEdit*>(dialog_control(&w, 7407))->setText("0.25");
      static_cast<QAbstractButton*>(dialog_control(&w, 7423))->click();
      static_cast<QPushButton*>(dialog_control(&w, 1))->click();
    });
    result = ask_plot_output(name, pens);
  }
  EXPECT_EQ(result, 1 + 2 * 4);
  EXPECT_EQ(name, "/tmp/chosen.plt");
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 0.25f);
  EXPECT_FLOAT_EQ(CMDSTA.last_plot_scale, 0.25f);
  EXPECT_EQ(ICNTL.hatch_output_order, 2);
  EXPECT_FLOAT_EQ(pens[1], 0.007f);
}

}  // namespace
