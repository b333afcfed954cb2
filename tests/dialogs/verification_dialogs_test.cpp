// The verification dialogs: each value in its field, the integer fields and
// the captions of the sub-kinds, the spline dialog's scroll bar, the
// characteristics, type-count and levels dialogs; and a line, an arc and a
// point set verified in dialog mode show the values the numbered forms
// show in text mode; a stored sphere shows the same values in the forms and
// in the form layer's show dialogs, and a surface's two pages page back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/data_verification.h"
#include "engine/modals/modal_commands.h"
#include "engine/modals/verification_dialogs.h"
#include "engine/prompt/console_keys.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/select/entity_builders.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"
#include "shell/app/dialog_controls.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/engine/geom/geom_store_fixture.h"
#include "tests/engine/prompt/console_typing.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

class VerificationDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    saved_ = CMDSTA;
    CMDSTA.display_precision = 3;
  }
  void TearDown() override { CMDSTA = saved_; }
  CmdstaBlock saved_{};
};

// The read-only fields of a dialog, in id order.
std::vector<int> field_ids(QWidget& d) {
  std::vector<int> ids;
  for (QLineEdit* e : d.findChildren<QLineEdit*>()) ids.push_back(e->objectName().toInt());
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST_F(VerificationDialogs, EachKindShowsItsCallersValuesInFieldsFromTheFirstOn) {
  const struct {
    std::int32_t kind, count;
    const char* caption;
  } kinds[] = {
      {1, 6, "Point Verification"},
      {2, 5, "Point to Point Verification"},
      {3, 15, "Line Verification"},
      {4, 4, "Two Line Verification"},
      {5, 2, "Two Line Verification"},
      {6, 19, "Arc Verification"},
      {7, 13, "Ellipse Verification"},
      {8, 12, "Parabola Verification"},
      {9, 4, "Drafting Entity Verification"},
      {10, 18, "Triangle Verification"},
      {11, 14, "Rectangle Verification"},
      {12, 7, "Hexagon Verification"},
      {13, 10, "Circular Array Verification"},
      {14, 11, "Rectangular Array Verification"},
      {15, 16, "General Measurements"},
      {17, 7, "Point Set Verification"},
      {19, 1, "Group Verification"},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    std::vector<float> values;
    for (std::int32_t i = 0; i < k.count; ++i) values.push_back(static_cast<float>(i) + 10.25f);
    DialogAnswer answer([&](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), k.caption);
      const std::vector<int> ids = field_ids(d);
      ASSERT_EQ(static_cast<std::int32_t>(ids.size()), k.count);
      for (std::int32_t i = 0; i < k.count; ++i) EXPECT_EQ(ids[static_cast<std::size_t>(i)], 4301 + i);
      // Integer fields show the whole part; every other the value.
      const bool first_whole = k.kind == 13 || k.kind == 14 || k.kind == 17 || k.kind == 19;
      for (std::int32_t i = 0; i < k.count; ++i) {
        const bool whole = (i == 0 && first_whole) || (i == 1 && k.kind == 14);
        EXPECT_EQ(field_text(&d, 4301 + i), whole ? std::to_string(10 + i) : std::to_string(10 + i) + ".250") << i;
      }
      click(d, 1);
    });
    EXPECT_EQ(run_verification_dialog(k.kind, 0, k.count, values.data()), 1);
  }
}

TEST_F(VerificationDialogs, SubKindsChangeTheCaptionAndTheLabels) {
  const float two[2] = {3.0f, 2.0f};
  {
    // A rectangular array of 3 by 2 positions: integers, not 3.000 and 2.000.
    float array[11] = {3.0f, 2.0f};
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(field_text(&d, 4301), "3");
      EXPECT_EQ(field_text(&d, 4302), "2");
      click(d, 1);
    });
    run_verification_dialog(14, 0, 11, array);
  }
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Point to Line Verification");
      click(d, 1);
    });
    float delta[5] = {};
    run_verification_dialog(2, 1, 5, delta);
  }
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Hyperbola Verification");
      EXPECT_EQ(field_text(&d, 4314), "SemiTransverse Axis");
      EXPECT_EQ(field_text(&d, 4315), "SemiConjugate Axis");
      click(d, 1);
    });
    float conic[13] = {};
    run_verification_dialog(7, 1, 13, conic);
  }
  {
    // The view of definition: the integer under its own label.
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "View of Definition Verification");
      EXPECT_EQ(field_text(&d, 4302), "View of Definition:");
      EXPECT_EQ(field_text(&d, 4301), "3");
      click(d, 1);
    });
    run_verification_dialog(19, 1, 1, two);
  }
  // A label shows its leader angle; a note or a dimension does not.
  for (const std::int32_t sub_kind : {0, 1}) {
    DialogAnswer answer([sub_kind](QWidget& d) {
      EXPECT_EQ(dialog_control(&d, 4304)->isVisibleTo(&d), sub_kind == 1);
      EXPECT_EQ(dialog_control(&d, 4305)->isVisibleTo(&d), sub_kind == 1);
      EXPECT_TRUE(dialog_control(&d, 4303)->isVisibleTo(&d));
      click(d, 1);
    });
    const float v[4] = {1, 2, 0.125f, 30};
    run_verification_dialog(9, sub_kind, sub_kind == 1 ? 4 : 3, v);
  }
}

TEST_F(VerificationDialogs, TheSplineDialogPagesDownToTheLastPointAndStops) {
  // Four segments, five points; point p has slope 10p and coordinates
  // 100p + 1..6 (model x, y, z, then transform x, y, z).
  std::vector<float> record = {4, -1, -2, 9, 8, 42};
  for (int p = 0; p < 5; ++p) {
    record.push_back(10.0f * static_cast<float>(p));
    for (int c = 1; c <= 6; ++c) record.push_back(100.0f * static_cast<float>(p) + static_cast<float>(c));
  }
  DialogAnswer answer([](QWidget& d) {
    EXPECT_EQ(d.windowTitle(), "Spline Verification");
    EXPECT_EQ(field_text(&d, 4301), "4");
    EXPECT_EQ(field_text(&d, 4306), "42.000");
    auto* scroll = qobject_cast<QScrollBar*>(dialog_control(&d, 4250));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(field_text(&d, 4307), "1");
    scroll->setFocus();
    QTest::keyClick(scroll, Qt::Key_PageDown);
    EXPECT_EQ(field_text(&d, 4307), "4");
    EXPECT_EQ(field_text(&d, 4308), "30.000");
    EXPECT_EQ(field_text(&d, 4309), "301.000");  // model x
    EXPECT_EQ(field_text(&d, 4314), "306.000");  // transform z
    QTest::keyClick(scroll, Qt::Key_PageDown);
    EXPECT_EQ(field_text(&d, 4307), "5");
    EXPECT_EQ(field_text(&d, 4312), "404.000");  // transform x
    QTest::keyClick(scroll, Qt::Key_PageDown);
    EXPECT_EQ(field_text(&d, 4307), "5");
    QTest::keyClick(scroll, Qt::Key_Up);
    EXPECT_EQ(field_text(&d, 4307), "4");
    click(d, 1);
  });
  EXPECT_EQ(run_spline_verify_dialog(record.data(), static_cast<std::int32_t>(record.size())), 1);
}

TEST_F(VerificationDialogs, TheSplineRecordTakesEachSegmentsStartAndTheLastEnd) {
  // Segment k runs from point k - 1 to point k; its start slope is 10k, its
  // end slope 10k + 5; its points carry 100k and 100k + 50.
  const float summary[6] = {2, 0, 0, 1, 1, 7};
  const std::vector<float> record = spline_dialog_record(summary, [](std::int32_t k) {
    SplineEnds s{};
    for (int e = 0; e < 2; ++e) {
      const float base = 100.0f * static_cast<float>(k) + 50.0f * static_cast<float>(e);
      s.slope[e] = 10.0f * static_cast<float>(k) + 5.0f * static_cast<float>(e);
      for (int c = 0; c < 3; ++c) {
        s.model[e][c] = base + static_cast<float>(c);
        s.work[e][c] = base + 10.0f + static_cast<float>(c);
      }
    }
    return s;
  });
  ASSERT_EQ(record.size(), 6u + 7u * 3u);
  const auto point = [&](int p) { return std::vector<float>(record.begin() + 6 + 7 * p, record.begin() + 13 + 7 * p); };
  EXPECT_EQ(point(0), (std::vector<float>{10, 100, 101, 102, 110, 111, 112}));
  // The second segment's start replaces the first one's end.
  EXPECT_EQ(point(1), (std::vector<float>{20, 200, 201, 202, 210, 211, 212}));
  EXPECT_EQ(point(2), (std::vector<float>{25, 250, 251, 252, 260, 261, 262}));
}

TEST_F(VerificationDialogs, CharacteristicsCountsAndLevelsFillTheirFields) {
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Entity Characteristics Verification");
      EXPECT_EQ(field_text(&d, 4301), "0");
      EXPECT_EQ(field_text(&d, 4302), "3");
      EXPECT_EQ(field_text(&d, 4303), "Red");
      EXPECT_EQ(field_text(&d, 4304), "8");
      EXPECT_EQ(field_text(&d, 4305), "Centerline");
      click(d, 1);
    });
    run_characteristics_dialog("Level: 0*Pen: 3*Color: Red*Weight: 8*Font: Centerline*");
  }
  {
    std::int32_t counts[40];
    for (int k = 0; k < 40; ++k) counts[k] = 100 + k;
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Entity Type Count");
      for (int k = 0; k < 40; ++k) EXPECT_EQ(field_text(&d, 2101 + k), std::to_string(100 + k)) << k;
      click(d, 1);
    });
    run_type_count_dialog(counts);
  }
  std::vector<std::int32_t> flags(2048, 0);
  flags[0] = flags[7] = flags[1023] = 1;
  flags[1024 + 7] = 1;
  const auto items = [](QWidget& d, int id) {
    std::vector<std::string> out;
    auto* l = qobject_cast<QListWidget*>(dialog_control(&d, id));
    for (int k = 0; l && k < l->count(); ++k) out.push_back(l->item(k)->text().toStdString());
    return out;
  };
  {
    // Level 7, displayed and blanked, is in both lists.
    DialogAnswer answer([&](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Layers in Use");
      EXPECT_EQ(items(d, 4252), (std::vector<std::string>{"    0", "    7", " 1023"}));
      EXPECT_EQ(items(d, 4221), (std::vector<std::string>{"    7"}));
      click(d, 1);
    });
    EXPECT_EQ(run_layers_in_use_dialog(flags.data()), 1);
  }
  {
    // Escape goes back to the level choices.
    DialogAnswer answer([](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(run_layers_in_use_dialog(flags.data()), 2);
  }
}

// ---- The same values in the dialog and in the forms ----

class VerificationModes : public GeomStoreFixture {
 protected:
  void SetUp() override {
    ensure_application();
    GeomStoreFixture::SetUp();
    saved_icntl_ = ICNTL;
    ICNTL.no_display = 1;
    CMDSTA.display_precision = 3;
    CMDSTA.deg_to_rad = CMDSTA.pi / 180.0f;
    CMDSTA.rad_to_deg = 180.0f / CMDSTA.pi;
    VIEWST.window_height = 600;
    build_prompt_layout(7, 9);
    prompt_layout() = saved_prompt_layout();
    reset_console_keys();
  }
  void TearDown() override {
    (void)units::close_unit(5);  // not open is not an error
    (void)units::close_unit(6);  // not open is not an error
    reset_console_keys();
    ICNTL = saved_icntl_;
    GeomStoreFixture::TearDown();
  }

  // The console written afresh.
  void open_console() {
    (void)units::close_unit(6);  // not open is not an error
    units::OpenSpec spec;
    spec.file = (box_.path() / "console.txt").string();
    spec.status = units::Status::Replace;
    ASSERT_EQ(units::open_unit(6, spec), 0);
  }
  // The values the forms show for entity `id` in text mode, each page
  // accepted: the number after " = " on each line, in order.
  std::vector<float> form_values(std::int32_t id) {
    ICNTL.dialog_mode = 0;
    open_console();
    EXPECT_TRUE(type_console_lines(box_.path() / "keys.txt", {"<", "<", "<"}));
    CMDSTA.reply = id;
    verify_any_entity();
    units::flush_all_units();
    std::vector<float> values;
    for (const std::string& line : testsupport::read_lines(box_.path() / "console.txt")) {
      const std::size_t eq = line.rfind(" = ");
      if (eq != std::string::npos) values.push_back(std::stof(line.substr(eq + 3)));
    }
    return values;
  }
  // The values the dialog shows for entity `id` in dialog mode, and its
  // caption.
  std::vector<float> dialog_values(std::int32_t id, std::string& caption) {
    ICNTL.dialog_mode = 1;
    std::vector<float> values;
    {
      DialogAnswer answer([&](QWidget& d) {
        caption = d.windowTitle().toStdString();
        for (const int f : field_ids(d)) values.push_back(std::stof(field_text(&d, f)));
        click(d, 1);
      });
      CMDSTA.reply = id;
      verify_any_entity();
    }
    return values;
  }

  IcntlBlock saved_icntl_{};
  testsupport::TempDir box_;
};

TEST_F(VerificationModes, ALineAnArcAndAPointSetShowTheFormsValuesInTheirDialogs) {
  // The line (1, 1, 0)-(4, 5, 2); the arc of radius 2 about (1, 2, 0) from
  // 0 to 90 degrees; the point set (0, 0), (3, 4), (3, 0) at depth 1.
  const std::int32_t line = make_curve({TYPE_LINE, 0, 0, {}, {0, 0, 1, 1, 0, 4, 5, 2}});
  const std::int32_t arc = make_curve({TYPE_ARC, 0, 0, {}, {0, 1.5707964f, 1, 2, 0, 2}});
  const std::int32_t set = make_curve({TYPE_2D_STRING, 0, 0, {3}, {0, 0, 1, 0, 0, 3, 4, 3, 0}});
  const struct {
    std::int32_t id;
    const char* caption;
    std::size_t count;
  } cases[] = {{line, "Line Verification", 15}, {arc, "Arc Verification", 19}, {set, "Point Set Verification", 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    const std::vector<float> forms = form_values(c.id);
    std::string caption;
    const std::vector<float> dialog = dialog_values(c.id, caption);
    EXPECT_EQ(caption, c.caption);
    ASSERT_EQ(dialog.size(), c.count);
    ASSERT_EQ(forms.size(), c.count);
    for (std::size_t k = 0; k < c.count; ++k) EXPECT_NEAR(dialog[k], forms[k], 1e-3) << k;
  }
  // Worked by hand: the line is 5.385 long in space (3, 4, 2), 5 in the
  // plane; the arc's length is pi; the point set runs 5 + 4 = 9.
  const std::vector<float> l = form_values(line);
  EXPECT_NEAR(l[6], std::sqrt(29.0f), 1e-3);
  EXPECT_NEAR(l[14], 5.0f, 1e-3);
  EXPECT_NEAR(form_values(arc)[18], 3.1415927f, 1e-3);
  EXPECT_NEAR(form_values(set)[2], 9.0f, 1e-3);
}

}  // namespace

namespace {

TEST_F(VerificationModes, TwoLinesShowTheirCrossingOrTheirDistanceAndAPointItsDistanceInSpace) {
  // (0, 0)-(4, 0) and (1, -1)-(3, 1) cross at (2, 0) at 45 and 135 degrees.
  const std::int32_t a = make_curve({TYPE_LINE, 0, 0, {}, {0, 0, 0, 0, 0, 4, 0, 0}});
  const std::int32_t b = make_curve({TYPE_LINE, 0, 0, {}, {0, 0, 1, -1, 0, 3, 1, 0}});
  // (4, 3)-(0, 3) runs beside the first line, 3 away, towards 180 degrees.
  const std::int32_t c = make_curve({TYPE_LINE, 0, 0, {}, {0, 0, 4, 3, 0, 0, 3, 0}});
  const TwoLineValues crossing = two_line_values(a, b);
  EXPECT_TRUE(crossing.crossing);
  ASSERT_EQ(crossing.values.size(), 4u);
  const float want_crossing[4] = {45, 135, 2, 0};
  for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(crossing.values[k], want_crossing[k], 1e-4) << k;
  const TwoLineValues parallel = two_line_values(a, c);
  EXPECT_FALSE(parallel.crossing);
  ASSERT_EQ(parallel.values.size(), 2u);
  EXPECT_NEAR(parallel.values[0], 3.0f, 1e-5);
  EXPECT_NEAR(parallel.values[1], 180.0f, 1e-4);
  // The point (0, 0, 0) and the line (1, -1, 1)-(1, 1, 1): the foot is
  // (1, 0, 1), 1 away in the plane and sqrt 2 in space.
  const std::int32_t point = make_curve({TYPE_POINT, 0, 0, {}, {0, 0, 0}});
  const std::int32_t raised = make_curve({TYPE_LINE, 0, 0, {}, {0, 0, 1, -1, 1, 1, 1, 1}});
  const std::array<float, 5> d = point_to_line_values(point, raised);
  const float want_delta[5] = {1, 0, 1, 1, std::sqrt(2.0f)};
  for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(d[k], want_delta[k], 1e-5) << k;
  // The same values reach the point-to-line dialog, under its own caption.
  ICNTL.dialog_mode = 1;
  DialogAnswer answer([](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Point to Line Verification");
    EXPECT_EQ(field_text(&dialog, 4305), "1.414");
    click(dialog, 1);
  });
  run_verification_dialog(2, 1, 5, d.data());
}

}  // namespace

namespace {

// Answers each modal dialog as it shows, up to `count` of them, and keeps
// what `answer` returns for each.
class DialogAnswers {
 public:
  DialogAnswers(int count, std::function<std::vector<std::string>(QWidget&)> answer)
      : count_(count), answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (static_cast<int>(seen.size()) == count_ || !first_sight(w)) return;
      seen.push_back(answer_(*w));
    });
    timer_.start(5);
  }
  std::vector<std::vector<std::string>> seen;

 private:
  int count_;
  std::function<std::vector<std::string>(QWidget&)> answer_;
  QTimer timer_;
};

// A show dialog's "label value" pairs, and OK clicked.
std::vector<std::string> show_dialog_lines(QWidget& d) {
  std::vector<std::string> lines;
  for (int k = 1; dialog_control(&d, 550 + k) != nullptr; ++k)
    lines.push_back(field_text(&d, 550 + k) + " " + field_text(&d, 500 + k));
  click(d, 1);
  return lines;
}

class SurfaceVerificationModes : public VerificationModes {
 protected:
  void SetUp() override {
    VerificationModes::SetUp();
    saved_paths_ = {CMDSTA.surface_path_counts[0], CMDSTA.surface_path_counts[1], CMDSTA.surface_path_counts[2],
                    CMDSTA.surface_path_counts[3]};
    const std::int32_t paths[4] = {11, 6, 11, 21};  // the modals' defaults
    std::copy_n(paths, 4, CMDSTA.surface_path_counts);
  }
  void TearDown() override {
    std::copy_n(saved_paths_.begin(), 4, CMDSTA.surface_path_counts);
    VerificationModes::TearDown();
  }
  // A sphere of radius 2 about (1, 2, 3), whole, stored by the surface store
  // over its generating half circle, as the sphere engine hands it over.
  std::int32_t store_sphere() {
    open_console();  // the store's progress lines
    const std::int32_t arc = make_curve({TYPE_ARC, 1, 0, {}, {0, 3.1415927f, 1, 2, 3, 2}});
    const std::int32_t ints[2] = {arc, 0};
    const float reals[11] = {0, 0, 3.1415927f, 6.2831853f, 1, 0, 0, 1, 2, 3, 2};
    std::int32_t id = 0;
    store_surface_mesh({TYPE_SPHERE, 1, 1, 2, 11}, ints, reals, id);
    EXPECT_GT(id, 0);
    return id;
  }
  // The console's "label = value" lines of one verification of `id`,
  // answered by `keys`.
  std::vector<std::string> console_pages(std::int32_t id, const std::vector<std::string>& keys) {
    ICNTL.dialog_mode = 0;
    open_console();
    EXPECT_TRUE(type_console_lines(box_.path() / "keys.txt", keys));
    CMDSTA.reply = id;
    verify_any_entity();
    units::flush_all_units();
    std::vector<std::string> lines;
    for (const std::string& line : testsupport::read_lines(box_.path() / "console.txt"))
      if (line.find(" = ") != std::string::npos) lines.push_back(line);
    return lines;
  }
  std::array<std::int32_t, 4> saved_paths_{};
};

TEST_F(SurfaceVerificationModes, AStoredSphereShowsTheSameValuesInTheFormsAndTheShowDialogs) {
  const std::int32_t sphere = store_sphere();
  // Worked from the sphere's words: the default paths, the turn from 0 to
  // 360 degrees, the half circle from 0 to 180, the axis along x, the
  // centre and the radius.
  const std::vector<float> want = {11, 6, 11, 21, 0, 0, 180, 360, 1, 0, 0, 1, 2, 3, 2};
  const std::vector<float> forms = form_values(sphere);
  ASSERT_EQ(forms.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(forms[k], want[k], 1e-3) << k;
  EXPECT_EQ(CONWRK.verify_page, VERIFY_PAGE_DONE);

  ICNTL.dialog_mode = 1;
  std::vector<std::vector<std::string>> pages;
  {
    DialogAnswers answers(2, show_dialog_lines);
    CMDSTA.reply = sphere;
    verify_any_entity();
    pages = answers.seen;
  }
  ASSERT_EQ(pages.size(), 2u);
  // Each page in its show dialog, with the labels of forms 263 and 264.
  const std::vector<std::string> first = {
      "No.U-Paths = 11",    "No.V-Paths = 6",      "Pts/U-Path = 11",     "Pts/V-Path = 21",  "Circm Strt = 0.000",
      "Equat Strt = 0.000", "Equat End = 180.000", "Circm End = 360.000", "I Vector = 1.000", "J Vector = 0.000"};
  const std::vector<std::string> second = {"K Vector = 0.000", "Xt-Center = 1.000", "Yt-Center = 2.000",
                                           "Zt-Center = 3.000", "Radius = 2.000"};
  EXPECT_EQ(pages[0], first);
  EXPECT_EQ(pages[1], second);
}

TEST_F(SurfaceVerificationModes, TheSecondPageGoesBackToTheFirstAndBackOnTheFirstEnds) {
  const std::int32_t sphere = store_sphere();
  // Page 1 accepted, page 2 backed out of, page 1 again, page 2 accepted:
  // four pages shown.
  EXPECT_EQ(console_pages(sphere, {"<", "[", "<", "<"}).size(), 10u + 5u + 10u + 5u);
  // Back on page 1 ends at once.
  EXPECT_EQ(console_pages(sphere, {"[", "<"}).size(), 10u);
  // A plane of three corners goes the same way: forms 273 (ten values) and
  // 274 (two).
  const float s3 = 0.57735027f;
  const std::int32_t corners = make_curve({TYPE_PLANE, 9, 0, {}, {s3, s3, s3, 1, 0, 0, 0, 1, 0, 0, 0, 1}});
  const std::vector<std::string> lines = console_pages(corners, {"<", "<"});
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_NE(lines[0].find("Xt1        = 1"), std::string::npos) << lines[0];
  EXPECT_NE(lines[9].find("I Vector   = 0.577"), std::string::npos) << lines[9];
  EXPECT_NE(lines[11].find("K Vector   = 0.577"), std::string::npos) << lines[11];
  // A fillet surface shows nothing, and the page word stays where the
  // command's entry put it.
  CONWRK.verify_page = VERIFY_PAGE_START;
  const std::int32_t fillet = make_curve({TYPE_FILLET_SURFACE, 1, 0, {1, 2, 3}, {1, 0, 5, 1, 0.5f, 0.5f}});
  EXPECT_TRUE(console_pages(fillet, {"<"}).empty());
  EXPECT_EQ(CONWRK.verify_page, VERIFY_PAGE_START);
}

}  // namespace
