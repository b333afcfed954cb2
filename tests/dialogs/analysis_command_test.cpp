// The 2-D section analysis run in the engine with a square and an island:
// the selections are answered as the selection links would answer them,
// the menus and forms from console keys or the dialogs. With the
// centre-of-gravity origin the composite centre of gravity is found first
// (area pass, first-moment pass) and every result is taken about it; in
// dialog mode all nine results reach the results dialog in its order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/modal_commands.h"
#include "engine/select/selection_scans.h"
#include "engine/store/saved_state.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

class AnalysisCommand : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    const std::int32_t view = add_view();
    VIEWST.model_view = VIEWST.current_view = VIEWST.work_view = view;
    CMDSTA.block_words = 128;
    CMDSTA.units_scale = 1;
    CMDSTA.display_precision = 4;
    CMDSTA.analysis_in_tol = CMDSTA.analysis_out_tol = 0.01f;
  }
  std::int32_t square(float x0, float y0, float x1, float y1) {
    return create(TYPE_2D_STRING, {5}, {0, 1, 0, x0, y0, x1, y0, x1, y1, x0, y1, x0, y0});
  }
  // Runs the command from `step` and the links it enters; each selection
  // takes the next boundary of `picks` (one curve each), the done key when
  // they are used up. Stops when the command leaves for the operations menu
  // or redraws (back at its top).
  void run(std::int32_t step, const std::vector<std::int32_t>& picks) {
    // Inside the dispatcher, so that a transfer unwinds to this loop.
    const CommandEnd end = run_command([&] { run_links(step, picks); });
    EXPECT_FALSE(end.db_error) << end.code;
  }
  void run_links(std::int32_t step, const std::vector<std::int32_t>& picks) {
    std::size_t next = 0;
    std::int32_t link = LINK_GEOMETRIC_ANALYSIS;
    CMDSTA.step = step;
    for (int pass = 0; pass < 400; ++pass) {
      try {
        CMDSTA.link = link == LINK_GEOMETRIC_ANALYSIS ? link : CMDSTA.link;
        if (link == LINK_GEOMETRIC_ANALYSIS)
          run_geometric_analysis();
        else if (link == LINK_SECTION_PROPERTIES)
          show_section_region();
        else if (link == LINK_SOLID_PROPERTIES)
          show_surface_section_region();
        return;
      } catch (const LinkTransfer& t) {
        link = t.link;
      }
      if (link == LINK_GEOMETRIC_ANALYSIS || link == LINK_SECTION_PROPERTIES || link == LINK_SOLID_PROPERTIES) continue;
      if (link == LINK_OPERATIONS_MENU || CMDSTA.step == 1) return;
      // A selection: the next boundary, or done.
      if (next < picks.size()) {
        *id_list_entry(7) = picks[next++];
        CMDSTA.reply = 1;
        CMDSTA.key_status = -1;
      } else {
        CMDSTA.reply = 0;
        CMDSTA.key_status = 1;
      }
      CMDSTA.pick_pending = 0;
      link = LINK_GEOMETRIC_ANALYSIS;
    }
    ADD_FAILURE() << "the command did not end";
  }
  // The value of the console line "label = value" after the last `title`.
  std::vector<std::string> shown(const std::string& label) {
    std::vector<std::string> values;
    for (const std::string& line : console_lines()) {
      const std::size_t at = line.find(label);
      if (at != std::string::npos) values.push_back(line.substr(line.rfind(" = ") + 3));
    }
    return values;
  }
};

TEST_F(AnalysisCommand, AnIslandWithTheCentreOfGravityOriginGivesResultsAboutTheCompositeCentre) {
  // The square (0,0)-(4,4) less (1,1)-(2,2): area 15, composite centre
  // 30.5 / 15 = 2.0333 both ways; Ix about the origin 256/3 - 7/3 = 83, so
  // about the composite centre 83 - 15 x 2.0333^2 = 20.9833; the
  // perimeter adds the island: 16 + 4.
  const std::int32_t outer = square(0, 0, 4, 4), island = square(1, 1, 2, 2);
  // Centre Of Gravity Of Figure (3), tolerances kept; then Center Of
  // Gravity (3), Moments Of Inertia (5), Area (2), Perimeter (1), each shown
  // until a key; done.
  type_lines({"3", "]", "3", "<", "5", "<", "2", "<", "1", "<", "]"});
  run(4, {outer, island});
  const std::vector<std::string> cg_x = shown("Cg-Xt"), mi_x = shown("Mi-Xt"), area = shown("Area"),
                                 perimeter = shown("Perimeter");
  ASSERT_EQ(cg_x.size(), 1u) << ::testing::PrintToString(console_lines());
  EXPECT_NEAR(std::stof(cg_x[0]), 0.0f, 1e-3);
  ASSERT_EQ(mi_x.size(), 1u);
  EXPECT_NEAR(std::stof(mi_x[0]), 20.9833f, 2e-3);
  ASSERT_EQ(area.size(), 1u);
  EXPECT_NEAR(std::stof(area[0]), 15.0f, 1e-3);
  ASSERT_EQ(perimeter.size(), 1u);
  EXPECT_NEAR(std::stof(perimeter[0]), 20.0f, 1e-3);
}

}  // namespace

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <map>

#include "engine/exec/block_icntl.h"
#include "shell/app/dialog_controls.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

// Answers each modal dialog as it shows: OK on the reference origin (the
// global origin) and on the 3-D definition (a prism from -1 to 1, density
// 1), and the results read and closed.
class AnalysisDialogAnswers {
 public:
  AnalysisDialogAnswers() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* d = QApplication::activeModalWidget();
      if (!first_sight(d)) return;
      const std::string title = d->windowTitle().toStdString();
      titles.push_back(title);
      const bool plane = title == "2-D Analysis Results", solid = title == "Analysis 3-D Results";
      if (plane || solid) {
        const int first = plane ? 3801 : 4001, last = plane ? 3813 : 4018;
        for (int id = first; id <= last; ++id)
          if (auto* l = qobject_cast<QLabel*>(dialog_control(d, id))) results[id] = l->text().toStdString();
        qobject_cast<QPushButton*>(dialog_control(d, plane ? 2 : 1))->click();
      } else {
        qobject_cast<QPushButton*>(dialog_control(d, 1))->click();
      }
    });
    timer_.start(5);
  }
  std::vector<std::string> titles;
  std::map<int, std::string> results;

 private:
  QTimer timer_;
};

TEST_F(AnalysisCommand, DialogModeGathersAllNineResultsIntoTheResultsDialog) {
  ensure_application();
  const IcntlBlock kept = ICNTL;
  ICNTL.dialog_mode = 1;
  const std::int32_t outer = square(0, 0, 4, 4), island = square(1, 1, 2, 2);
  {
    AnalysisDialogAnswers answers;
    run(4, {outer, island});
    ICNTL = kept;
    ASSERT_EQ(answers.titles.size(), 2u) << ::testing::PrintToString(answers.titles);
    EXPECT_EQ(answers.titles[0], "Reference Origin and Tolerances");
    // About the global origin: perimeter 16 + 4, area 16 - 1, centre
    // 30.5 / 15, first moments 32 - 1.5, Ix = Iy = 256/3 - 7/3 = 83, radii
    // sqrt(83 / 15), polar 166 and sqrt(166 / 15), product 64 - 2.25.
    const std::map<int, std::string> expected = {
        {3801, "20.0000"},  {3802, "15.0000"}, {3803, "X  =  2.0333,    Y  =  2.0333"},
        {3805, "30.5000"},  {3806, "30.5000"}, {3807, "83.0000"},
        {3808, "83.0000"},  {3809, "2.3523"},  {3810, "2.3523"},
        {3811, "166.0000"}, {3812, "3.3267"},  {3813, "61.7500"},
    };
    for (const auto& [id, text] : expected) EXPECT_EQ(answers.results[id], text) << id;
  }
}

}  // namespace

namespace {

TEST_F(AnalysisCommand, DialogModeGathersAllTenSolidResultsIntoTheResultsDialog) {
  ensure_application();
  const IcntlBlock kept = ICNTL;
  ICNTL.dialog_mode = 1;
  const std::int32_t outer = square(0, 0, 4, 4), island = square(1, 1, 2, 2);
  AnalysisDialogAnswers answers;
  CMDSTA.drafting_kind = 1;
  run(14, {outer, island});
  ICNTL = kept;
  ASSERT_EQ(answers.titles.size(), 2u) << ::testing::PrintToString(answers.titles);
  EXPECT_EQ(answers.titles[0], "3D Geometry Definition");
  // The prism of the square with its hole between -1 and 1 (L = 2),
  // density 1: sides 2 x 16 and 2 x 4, ends 2 x 15; volume and weight
  // 2 x 15, per unit length 15; first moments (61, 61, 0) about the yz, xz
  // and xy planes (32 x 2 - 2 x 1.5); centre 61 / 30; about x: L Ix +
  // A (Zf^3 - Zi^3) / 3 = (170.667 + 10.667) - (4.667 + 0.667) = 176, the
  // same about y, about z L (Ix + Iy) = 341.333 - 9.333 = 332; radii
  // sqrt(176 / 30) and sqrt(332 / 30); spherical (176 + 176 + 332) / 2 and
  // sqrt(342 / 30).
  const std::map<int, std::string> expected = {
      {4001, "70.0000"},  {4002, "30.0000"},  {4003, "30.0000"},  {4004, "15.0000"}, {4005, "61.0000"},
      {4006, "61.0000"},  {4007, "0.0000"},   {4008, "2.0333"},   {4009, "2.0333"},  {4010, "0.0000"},
      {4011, "176.0000"}, {4012, "176.0000"}, {4013, "332.0000"}, {4014, "2.4221"},  {4015, "2.4221"},
      {4016, "3.3267"},   {4017, "342.0000"}, {4018, "3.3764"},
  };
  for (const auto& [id, text] : expected) EXPECT_EQ(answers.results[id], text) << id;
}

}  // namespace
