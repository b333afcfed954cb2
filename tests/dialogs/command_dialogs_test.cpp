// The polygon, array and radius and diameter dimension commands in dialog
// mode: each asks its definition in its dialog, which the test fills in as a
// user does, and the entity it stores follows from the dialog's fields; a
// dialog answered with Cancel stores nothing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/construct/polygon_commands.h"
#include "engine/drafting/text_origin.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "shell/app/dialog_controls.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/engine/construct/arc_prompt_fixture.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

void cancel(QWidget& d) { click(d, 2); }

class CommandDialogs : public ArcPromptFixture {
 protected:
  void SetUp() override {
    ensure_application();
    ArcPromptFixture::SetUp();
    polygon_command = PolygonCommandState{};
    // The array display pass goes straight back to the command too.
    keep_link(LINK_PASS_S);
    set_link_entry(LINK_PASS_S, [] { transfer_to_link(CMDSTA.return_link); });
    ICNTL.dialog_mode = 1;
    CMDSTA.display_precision = 3;
    CMDSTA.last_radius = 2;
  }
  void TearDown() override {
    ICNTL.dialog_mode = 0;
    ArcPromptFixture::TearDown();
  }
};

TEST_F(CommandDialogs, AFourSidedNgonOfInsideRadiusOneHasItsCornersAtPlusOrMinusOne) {
  {
    DialogSequence dialogs({[](QWidget& d) {
                              type_into(d, 3006, "4");
                              click(d, 3002);
                              type_into(d, 3004, "0");
                              type_into(d, 3005, "0");
                              type_into(d, 3010, "1");
                              click(d, 3012);  // one closed string
                              click(d, 1);
                            },
                            cancel});
    CMDSTA.sub_item = POLYGON_NGON;
    run(100, POLYGON_NGON, "");
  }
  EXPECT_TRUE(ended());
  const std::vector<std::int32_t> made = entities_of(TYPE_2D_STRING);
  ASSERT_EQ(made.size(), 1u) << console();
  const std::vector<float> r = reals_of(made[0]);
  ASSERT_EQ(r.size(), 3u + 2 * 5);
  EXPECT_EQ(r[1], 5);
  // The sides lie along the axes: the corners at 45 degrees and on round.
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(std::fabs(r[3 + 2 * k]), 1, 1e-5) << k;
    EXPECT_NEAR(std::fabs(r[4 + 2 * k]), 1, 1e-5) << k;
  }
  // Going round, each corner is a quarter turn on from the last.
  for (int k = 0; k < 4; ++k) {
    const float ax = r[3 + 2 * k], ay = r[4 + 2 * k], bx = r[5 + 2 * k], by = r[6 + 2 * k];
    EXPECT_NEAR(ax * bx + ay * by, 0, 1e-5) << k;
  }
}

TEST_F(CommandDialogs, TheNgonDialogCancelledStoresNothing) {
  {
    DialogSequence dialogs({cancel});
    run(100, POLYGON_NGON, "");
  }
  EXPECT_TRUE(ended());
  EXPECT_TRUE(entities_of(TYPE_2D_STRING).empty());
  EXPECT_TRUE(entities_of(TYPE_LINE).empty());
}

TEST_F(CommandDialogs, ACircularArrayFromItsDialogsOmitsTheElementLeftOut) {
  use_real_selection_links();
  ICNTL.dialog_mode = 1;  // the selection words are those of text mode
  const std::int32_t base = line(0, 0, 4, 0);
  const auto [x, y] = at(2, 0);
  put_cursor(x, y);
  {
    DialogSequence dialogs({[](QWidget& d) {
                              click(d, 3207);
                              type_into(d, 3209, "3");
                              type_into(d, 3210, "4");
                              click(d, 3213);
                              click(d, 1);
                            },
                            [](QWidget& d) {
                              click(d, 102);  // element 2 left out
                              click(d, 1);
                            }});
    // Circular (2) from the type menu, the line picked at the cursor; the
    // input then ends at the type menu.
    run(13, 1, "2c");
  }
  const std::vector<std::int32_t> arrays = entities_of(TYPE_CIRC_ARRAY);
  ASSERT_EQ(arrays.size(), 1u) << console();
  EXPECT_EQ(ints_of(arrays[0]), (std::vector<std::int32_t>{base, 4, 3 + 2, 0, 1, 3, 4}));
  const std::vector<float> r = reals_of(arrays[0]);
  ASSERT_EQ(r.size(), 6u);
  EXPECT_FLOAT_EQ(r[0], 3);
  EXPECT_FLOAT_EQ(r[1], 4);
  EXPECT_FLOAT_EQ(r[3], 2);
  EXPECT_NEAR(r[4], 0, 1e-6);
  EXPECT_NEAR(r[5], 90 * 0.017453292f, 1e-6);
}

TEST_F(CommandDialogs, TheArrayDialogCancelledStoresNothing) {
  use_real_selection_links();
  ICNTL.dialog_mode = 1;
  line(0, 0, 4, 0);
  {
    DialogSequence dialogs({cancel});
    run(13, 1, "1");
  }
  EXPECT_TRUE(entities_of(TYPE_RECT_ARRAY).empty());
  EXPECT_TRUE(ended());
}

// ---- Radius and diameter dimensions ----

// The circle of radius 2.5 about the origin picked on its edge, the text
// origin keyed at (4, 3) in the coordinates form; Drafting items 8 and 9
// (link 91, kinds 6 and 7, drafting codes 35 and 37, built by link 93).
class RadialDialogs : public CommandDialogs {
 protected:
  void SetUp() override {
    CommandDialogs::SetUp();
    use_real_selection_links();
    ICNTL.dialog_mode = 1;
    CMDSTA.text_origin_mode = ORIGIN_KEY_IN;
    CMDSTA.char_size = 0.25f;
    CMDSTA.char_ratios[0] = 1.1f, CMDSTA.char_ratios[1] = 1.0f, CMDSTA.char_ratios[2] = 1.5f;
    CMDSTA.text_dim_gap = 0.1f;
    CMDSTA.arrow_size = 0.125f;
    CMDSTA.units_scale = 1.0f;
    CMDSTA.dim_units = 1;
    CMDSTA.dim_decimals = 2;
    ATTMOD.radius_indicator = 0;
    ATTMOD.diameter_indicator = 0;
    ATTMOD.prefix_prompt = 0;
    circle(0, 0, 2.5f);
  }
  // The circle picked at its point in the direction `angle` (degrees).
  void dimension(std::int32_t item, std::int32_t kind, std::int32_t code, float angle) {
    const float a = angle * 0.017453292f;
    const auto [x, y] = at(2.5f * std::cos(a), 2.5f * std::sin(a));
    put_cursor(x, y);
    CMDSTA.drafting_kind = kind;
    CMDSTA.drafting_code = code;
    CMDSTA.next_link = 93;
    // Done at "Indicate Position" after the build ends the command.
    run(91, item, "c]");
  }
  // The text origin's coordinates form, a dialog too in dialog mode: each
  // field takes its value as the focus leaves it.
  static void key_origin(QWidget& d) {
    for (const auto& [id, text] : {std::pair{501, "4"}, std::pair{502, "3"}}) {
      auto* e = qobject_cast<QLineEdit*>(dialog_control(&d, id));
      ASSERT_NE(e, nullptr) << id;
      e->setText(text);
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(e, &out);
    }
    click(d, 1);
  }
};

TEST_F(RadialDialogs, TheRadiusDialogsAnswersAreTheStoredFlagsWord) {
  {
    DialogSequence dialogs({[](QWidget& d) {
                              EXPECT_EQ(d.windowTitle(), "Radius Dimension");
                              click(d, 5202);  // from the end of the text
                              click(d, 5203);  // the arrow not from the centre; the centre cross kept
                              click(d, 1);
                            },
                            key_origin});
    dimension(8, 6, 35, 0);
  }
  const std::vector<std::int32_t> made = entities_of(TYPE_RADIUS_DIMENSION);
  ASSERT_EQ(made.size(), 1u) << console();
  // 4099: the tail at the text end (1), the arrow not from the centre (2),
  // the centre cross (4096).
  const std::vector<std::int32_t> words = ints_of(made[0]);
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words[0], 4099);
  // The arrow on the circle towards the keyed origin: 2.5 (0.8, 0.6).
  const std::vector<float> r = reals_of(made[0]);
  ASSERT_GE(r.size(), 5u);
  EXPECT_NEAR(r[3], 2.0f, 1e-4f);
  EXPECT_NEAR(r[4], 1.5f, 1e-4f);
}

TEST_F(RadialDialogs, TheDiameterDialogsOutsideIsTheStoredArrowsOutsideBit) {
  {
    DialogSequence dialogs({[](QWidget& d) {
                              EXPECT_EQ(d.windowTitle(), "Diameter Dimension");
                              click(d, 5304);  // the arrows outside, the tail at the start
                              click(d, 1);
                            },
                            key_origin});
    dimension(9, 7, 37, 90);
  }
  const std::vector<std::int32_t> made = entities_of(TYPE_DIAMETER_DIMENSION);
  ASSERT_EQ(made.size(), 1u) << console();
  const std::vector<std::int32_t> words = ints_of(made[0]);
  ASSERT_FALSE(words.empty());
  // 8: the arrows outside, the tail at the start of the text.
  EXPECT_EQ(words[0] & 9, 8);
}

TEST_F(RadialDialogs, CancelEndsTheCommandWithNothingStored) {
  struct Case {
    std::int32_t item, kind, code;
    float angle;
  };
  for (const Case& c : {Case{8, 6, 35, 180}, Case{9, 7, 37, 270}}) {
    SCOPED_TRACE(c.item);
    {
      DialogSequence dialogs({cancel});
      dimension(c.item, c.kind, c.code, c.angle);
    }
    EXPECT_TRUE(entities_of(TYPE_RADIUS_DIMENSION).empty());
    EXPECT_TRUE(entities_of(TYPE_DIAMETER_DIMENSION).empty());
    EXPECT_EQ(CMDSTA.step, 1);
  }
}

}  // namespace
