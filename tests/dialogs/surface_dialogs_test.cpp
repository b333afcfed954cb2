// The surface definition dialogs as a user fills them in: the words each
// writes on OK, the fields it refuses, its result code, and Cancel, which
// writes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <functional>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "engine/window/surface_dialogs.h"
#include "shell/app/dialog_controls.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/engine/exec/command_fixture.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

class SurfaceDialogs : public ::testing::Test {
 protected:
  // The dialogs exchange values through global blocks, so CONREAL is emptied for each test. The
  // work depth of 0.5 and last radius of 2 are distinct values that can be recognised where a
  // dialog takes them as defaults.
  void SetUp() override {
    ensure_application();
    clear_settings();
    CONREAL = ConrealBlock{};
    CMDSTA.display_precision = 3;
    CMDSTA.work_depth = 0.5f;
    CMDSTA.last_radius = 2;
  }
  // Counts the words from 1, so word(8) is real_params[7]. The tests that index real_params
  // directly count from 0: index 237 is word 238.
  static float word(std::int32_t k) { return CONREAL.real_params[k - 1]; }
  // Runs `dialog` answered by `answer`; its result code.
  static std::int32_t answered(const std::function<std::int32_t()>& dialog,
                               const std::function<void(QWidget&)>& answer) {
    // Must be a named local: it has to stay alive while dialog() runs, and a temporary would be
    // gone by the next statement.
    DialogAnswer a(answer);
    return dialog();
  }
};

TEST_F(SurfaceDialogs, CylinderAnglesMinus90To90Become270To450) {
  const std::int32_t code = answered(run_cylinder_dialog, [](QWidget& d) {
    EXPECT_EQ(d.windowTitle(), "Cylinder Definition");
    EXPECT_FLOAT_EQ(real_in(d, 1905), 2);  // the last radius
    type_into(d, 1903, "-90");
    type_into(d, 1904, "90");
    click(d, 1902);
    click(d, 1);
  });
  // The code is 2 with button 1902 clicked; the next test leaves it alone and gets 1.
  EXPECT_EQ(code, 2);
  // A negative start is raised by a full turn, and the end goes with it so that it stays above the
  // start: -90 becomes 270 and 90 becomes 450. The sweep is still 180 degrees.
  EXPECT_FLOAT_EQ(word(8), 270);
  EXPECT_FLOAT_EQ(word(9), 450);
  EXPECT_FLOAT_EQ(word(10), 2);
}

TEST_F(SurfaceDialogs, ACylinderWhoseEndFallsBelowItsStartIsRefused) {
  const std::int32_t code = answered(run_cylinder_dialog, [](QWidget& d) {
    type_into(d, 1903, "-10");
    type_into(d, 1904, "-20");
    click(d, 1);
    // ASSERT leaves the callback at once, so nothing more is typed into a dialog that has closed
    // against expectation.
    ASSERT_TRUE(d.isVisible());  // refused: still open
    type_into(d, 1904, "20");
    click(d, 1);
  });
  EXPECT_EQ(code, 1);
  // The order is judged on the angles as typed: -20 is below -10 and refused, while -10 to 20 is
  // taken and stored a turn higher, as 350 to 380.
  EXPECT_FLOAT_EQ(word(8), 350);
  EXPECT_FLOAT_EQ(word(9), 380);
}

TEST_F(SurfaceDialogs, TorusRadiiAreSwappedAndItsCentreKeyedIn) {
  const std::int32_t code = answered(run_torus_dialog, [](QWidget& d) {
    EXPECT_FALSE(dialog_control(&d, 604)->isEnabled());
    // Opens the coordinate fields. Only the first two are typed, which leaves the third at the
    // work depth.
    click(d, 602);
    EXPECT_TRUE(dialog_control(&d, 604)->isEnabled());
    type_into(d, 604, "1");
    type_into(d, 605, "2");
    type_into(d, 607, "5");
    type_into(d, 608, "2");
    click(d, 1);
  });
  EXPECT_EQ(code, 2);
  EXPECT_FLOAT_EQ(word(1), 1);
  EXPECT_FLOAT_EQ(word(2), 2);
  EXPECT_FLOAT_EQ(word(3), 0.5f);  // the work depth
  // The radii were typed as 5 then 2 and are stored smaller first, so words 4 and 5 hold 2 and 5.
  EXPECT_FLOAT_EQ(word(4), 2);
  EXPECT_FLOAT_EQ(word(5), 5);
  EXPECT_FLOAT_EQ(word(8), 360);
}

TEST_F(SurfaceDialogs, TheFilletCodePacksBothBoxesChoosePointAndThePoints) {
  const std::int32_t code = answered(run_fillet_surface_dialog, [](QWidget& d) {
    EXPECT_TRUE(is_checked(&d, 702));
    EXPECT_EQ(int_in(d, 706), 30);
    click(d, 701);
    click(d, 705);
    type_into(d, 703, "0.5");
    click(d, 1);
  });
  // The three choices take the bits 1, 2 and 4, one of them from box 702, which was already
  // ticked. The number of points sits above them, from bit 3 up: 30 * 8 = 240, for a code of 247.
  EXPECT_EQ(code, 1 + 2 + 4 + 240);
  // One radius was typed, in 703, yet both radius words receive it.
  EXPECT_FLOAT_EQ(CONREAL.real_params[237], 0.5f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[238], 0.5f);
}

TEST_F(SurfaceDialogs, AnAxisKeyedFromAStartWithADeltaEndsAtTheirSum) {
  const std::int32_t code = answered(run_axis_dialog, [](QWidget& d) {
    click(d, 1802);
    type_into(d, 1804, "0");
    type_into(d, 1805, "0");
    type_into(d, 1806, "1");
    click(d, 1810);
    EXPECT_TRUE(dialog_control(&d, 1811)->isEnabled());
    type_into(d, 1811, "0");
    type_into(d, 1812, "0");
    type_into(d, 1813, "5");
    click(d, 1);
  });
  // Two choices are packed in one code: 2 for the keyed start and 16 for the end given by a delta.
  EXPECT_EQ(code, 2 + 16);
  EXPECT_FLOAT_EQ(word(5), 0);
  // Words 5 to 7 hold the end point, not the delta: in z the start 1 plus the delta 5 gives 6.
  EXPECT_FLOAT_EQ(word(7), 6);
}

TEST_F(SurfaceDialogs, TheConeRefusesAHalfAngleOf90AndTakes89Point9) {
  const std::int32_t code = answered(run_cone_dialog, [](QWidget& d) {
    // The half angle must stay below 90: the limit itself is refused, 89.9 is not.
    type_into(d, 2006, "90");
    click(d, 1);
    ASSERT_TRUE(d.isVisible());
    type_into(d, 2006, "89.9");
    click(d, 1);
  });
  EXPECT_EQ(code, 1);
  EXPECT_FLOAT_EQ(word(1), 89.9f);
  EXPECT_FLOAT_EQ(word(10), 0);  // a small radius of 0 is taken
}

TEST_F(SurfaceDialogs, ASphereRadiusOfZeroIsRefused) {
  const std::int32_t code = answered(run_sphere_dialog, [](QWidget& d) {
    type_into(d, 207, "0");
    click(d, 1);
    ASSERT_TRUE(d.isVisible());
    type_into(d, 207, "3");
    click(d, 1);
  });
  EXPECT_EQ(code, 1);
  EXPECT_FLOAT_EQ(word(4), 3);
  // The angles were not touched, so words 6 and 8 carry the dialog's defaults.
  EXPECT_FLOAT_EQ(word(6), 180);
  EXPECT_FLOAT_EQ(word(8), 360);
}

TEST_F(SurfaceDialogs, CancelStoresNothing) {
  // Marker values in words that an OK would overwrite: word 4 takes the radius of the sphere and
  // the smaller one of the torus, index 237 that of the fillet.
  CONREAL.real_params[3] = 77;
  CONREAL.real_params[237] = 9;
  const std::function<std::int32_t()> dialogs[] = {run_sphere_dialog, run_torus_dialog, run_fillet_surface_dialog,
                                                   run_cylinder_dialog};
  for (const auto& dialog : dialogs) {
    const std::int32_t code = answered(dialog, [](QWidget& d) {
      const QString title = d.windowTitle();
      // One callback serves four dialogs, so the radius field is picked by the window title; the
      // sphere's 207 is what remains when none of the others matches.
      const std::int32_t radius = title.startsWith("Fillet")  ? 703
                                  : title.startsWith("Torus") ? 607
                                  : title.startsWith("Cyl")   ? 1905
                                                              : 207;
      type_into(d, radius, "5");
      click(d, 2);
    });
    EXPECT_EQ(code, 0);
    EXPECT_FLOAT_EQ(word(4), 77);
    EXPECT_FLOAT_EQ(CONREAL.real_params[237], 9);
  }
}

TEST_F(SurfaceDialogs, APathCountOfOneIsShownAsTwoAndRefusedOnce) {
  std::int32_t counts[4] = {11, 1, 11, 21};
  const std::int32_t code = answered([&] { return run_surface_path_dialog(counts); },
                                     [](QWidget& d) {
                                       // Nothing has been typed yet: a count of 1 handed in by the
                                       // caller is refused just like a typed one. The refusal puts
                                       // 2 in the field, and the next OK takes it.
                                       click(d, 1);
                                       ASSERT_TRUE(d.isVisible());
                                       EXPECT_EQ(int_in(d, 3302), 2);
                                       click(d, 3305);
                                       click(d, 1);
                                     });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(counts[1], 2);
}

TEST_F(SurfaceDialogs, SurfaceParametersTakeAPathCountOfOneAsTwoAndCancelWritesNothing) {
  std::int32_t counts[4] = {11, 6, 11, 21};
  float reals[5] = {0, 360, 0, 180, 2};
  // Kind 4 is the sphere, whose radius is passed in and handed back in reals[4]. Counts and reals
  // are changed in place.
  const std::int32_t code = answered([&] { return run_surface_parameters_dialog(4, counts, reals); },
                                     [](QWidget& d) {
                                       EXPECT_EQ(d.windowTitle(), "Surface Parameters");
                                       EXPECT_FLOAT_EQ(real_in(d, 10509), 2);  // the sphere's radius shown
                                       type_into(d, 10502, "1");
                                       type_into(d, 10509, "3");
                                       click(d, 1);
                                       ASSERT_TRUE(d.isVisible());  // the 1 is shown as 2
                                       EXPECT_EQ(int_in(d, 10502), 2);
                                       click(d, 1);
                                     });
  // This dialog answers 0 for OK and 1 for Cancel, the reverse of the Cancel code 0 of the dialogs
  // tested above.
  EXPECT_EQ(code, 0);
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(reals[4], 3.0f);
  std::int32_t kept[4] = {11, 6, 11, 21};
  float same[5] = {0, 1, 0, 1, 0};
  const std::int32_t cancelled = answered([&] { return run_surface_parameters_dialog(1, kept, same); },
                                          [](QWidget& d) {
                                            EXPECT_FALSE(dialog_control(&d, 10509)->isVisible());  // no radius
                                            type_into(d, 10501, "40");
                                            click(d, 2);
                                          });
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(kept[0], 11);
}

// "Modify Surface Paths" of the extended geometry menu in dialog mode: the
// dialog takes the counts (a count of 1 stored as 2); not ticking "Modify
// Surfaces?" ends there, and Cancel stores nothing.
class SurfacePathCommand : public CommandFixture {
 protected:
  // Dialog mode makes the command ask through dialogs, and sub-item 6 picks the command. Counts of
  // 0 stand for a drawing that never set them, which is what makes the defaults appear.
  void SetUp() override {
    CommandFixture::SetUp();
    ensure_application();
    ICNTL.dialog_mode = 1;
    CMDSTA.sub_item = 6;
    for (std::int32_t& c : CMDSTA.surface_path_counts) c = 0;
  }
  // ICNTL is global, so dialog mode is switched off again before later tests can run into it.
  void TearDown() override {
    ICNTL.dialog_mode = 0;
    CommandFixture::TearDown();
  }
};

TEST_F(SurfacePathCommand, TheDialogsCountsBecomeTheModalsAndCancelKeepsThem) {
  {
    DialogAnswer a([](QWidget& d) {
      EXPECT_EQ(int_in(d, 3301), 11);  // the defaults of a drawing that never set them
      type_into(d, 3302, "1");
      type_into(d, 3303, "7");
      click(d, 1);
      click(d, 1);  // the 1 shown as 2, confirmed
    });
    const LinkRun r = run_link(121, false);
    EXPECT_EQ(r.reached, 2);
  }
  // The first and last counts were not typed and arrive as the defaults 11 and 21; the stored
  // zeros are gone after one OK.
  EXPECT_EQ(std::vector<std::int32_t>(CMDSTA.surface_path_counts, CMDSTA.surface_path_counts + 4),
            (std::vector<std::int32_t>{11, 2, 7, 21}));
  {
    DialogAnswer a([](QWidget& d) {
      type_into(d, 3301, "40");
      click(d, 2);
    });
    // Set again so that the second run starts from the same sub-item whatever the first one left
    // there.
    CMDSTA.sub_item = 6;
    EXPECT_EQ(run_link(121, false).reached, 2);
  }
  EXPECT_EQ(CMDSTA.surface_path_counts[0], 11);
}

}  // namespace
