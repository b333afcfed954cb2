// The "Translation", "Rotate" and "Depth" dialogs as a user fills them in:
// the fields they show and hide, the controls each choice enables, the
// fields they refuse, the result code the transform command decodes and the
// words they write; Cancel writes nothing.
#include <gtest/gtest.h>

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "engine/store/saved_state.h"
#include "engine/window/transform_dialogs.h"
#include "shell/app/dialog_controls.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

using Answer = std::function<void(QWidget&)>;

// Runs the dialogs against the global command blocks with known words in them. SetUp copies
// CMDSTA, SYSMOD and ADCOM aside and then seeds them; TearDown puts the copies back, so what one
// test writes does not reach the next.
class TransformDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    // The copies must be taken before the first seed below, or TearDown would put the seeds back
    // in place of the earlier state.
    cmdsta_ = CMDSTA, sysmod_ = SYSMOD, adcom_ = ADCOM;
    CMDSTA.display_precision = 3;
    CMDSTA.last_delta[0] = 1.5f, CMDSTA.last_delta[1] = -2, CMDSTA.last_delta[2] = 0.25f;
    // The rotate dialog shows this base point in its fields. The translation dialog opens its base
    // fields at 0 although these words are not 0.
    CMDSTA.base_point[0] = 7, CMDSTA.base_point[1] = 8, CMDSTA.base_point[2] = 9;
    CMDSTA.move_point[0] = CMDSTA.move_point[1] = CMDSTA.move_point[2] = 0;
    CMDSTA.rotate_angle = 30;
    // Not 0, so that an OK at scale 1 can be seen to write 1 - 1 = 0 over it.
    CMDSTA.scale_complement = 0.5f;
    SYSMOD.copy_layer_mode = 0;
    SYSMOD.no_drag_prompt = 0;
    ADCOM.current_level = 12;
  }
  void TearDown() override { CMDSTA = cmdsta_, SYSMOD = sysmod_, ADCOM = adcom_; }

  // The answer has to be in place before the call, because the call returns only once the dialog
  // has closed. Mode 1 is a plain move and mode 3 a move with copies. Cancel gives 0, OK a packed
  // code.
  std::int32_t translation(std::int32_t mode, const Answer& answer) {
    DialogAnswer a(answer);
    return run_translation_dialog(mode, copies_, level_);
  }
  // Works as translation() does, with other mode numbers: 2 is a plain rotation and 4 one with
  // copies.
  std::int32_t rotate(std::int32_t mode, const Answer& answer) {
    DialogAnswer a(answer);
    return run_rotate_dialog(mode, copies_, level_);
  }

  std::int32_t copies_ = -5, level_ = -5;  // untouched until the dialogs write them
  CmdstaBlock cmdsta_{};
  SysmodBlock sysmod_{};
  AdcomBlock adcom_{};
};

// Qt's isHidden tells whether the control itself is hidden, whatever its parent's state, so it
// fits fields a dialog leaves out for a mode.
bool hidden(QWidget& d, int id) { return dialog_control(&d, id)->isHidden(); }

TEST_F(TransformDialogs, TheTranslationDialogOpensOnBaseAndMoveAtTheCrosshair) {
  const std::int32_t code = translation(1, [](QWidget& d) {
    EXPECT_EQ(d.windowTitle(), "Translation");
    // A plain move has no copies and no copy layer.
    EXPECT_TRUE(hidden(d, 3122));
    EXPECT_TRUE(hidden(d, 3123));
    EXPECT_FALSE(hidden(d, 3119));
    EXPECT_TRUE(is_checked(&d, 3102));
    EXPECT_TRUE(is_checked(&d, 3106));
    EXPECT_TRUE(is_checked(&d, 3113));
    // The scale opens at 1 and not at the stored word: the seeded complement of 0.5 would stand
    // for a scale of 1 - 0.5 = 0.5.
    EXPECT_FLOAT_EQ(real_in(d, 3120), 1);
    EXPECT_FLOAT_EQ(real_in(d, 3103), 1.5f);
    EXPECT_FLOAT_EQ(real_in(d, 3104), -2);
    EXPECT_FLOAT_EQ(real_in(d, 3105), 0.25f);
    // The key-in fields of both groups lie in this range, base at 3110 to 3112 and move at 3116 to
    // 3118. The three ids skipped between them are the move choices, which hold no number.
    for (int id = 3110; id <= 3118; ++id) {
      if (id >= 3113 && id <= 3115) continue;
      EXPECT_FLOAT_EQ(real_in(d, id), 0) << id;
      EXPECT_FALSE(enabled(d, id)) << id;
    }
    for (int id = 3103; id <= 3105; ++id) EXPECT_FALSE(enabled(d, id)) << id;
    // Both locations on the screen: Drag may be asked.
    EXPECT_TRUE(enabled(d, 3119));
    click(d, 1);
  });
  // Crosshair base and move, no drag: 64 alone.
  EXPECT_EQ(code, 64);
  EXPECT_FLOAT_EQ(CMDSTA.scale_complement, 0);
  // A plain move still reports one copy, but it leaves the level word alone, which therefore keeps
  // its -5.
  EXPECT_EQ(copies_, 1);
  EXPECT_EQ(level_, -5);
}

// The code is 64, plus 32 for drag, plus 4 times the base choice, plus the move choice. Base
// counts crosshair 0, key-in 1, choose point 2, lower left corner 3 and delta 4; move counts
// crosshair 0, key-in 1 and choose point 2. Lower left corner with choose point is thus 64 + 4 * 3
// + 2 = 78, and delta is 64 + 32 + 4 * 4 = 112 without a click on Drag.
TEST_F(TransformDialogs, EachChoiceOfTheTranslationDialogGivesItsCode) {
  struct Case {
    const char* what;
    std::vector<int> clicks;
    std::int32_t code;
  };
  const Case cases[] = {
      {"delta", {3101}, 112},  // base field 4 (go straight to delta), move 0, drag
      {"base key-in, move crosshair", {3107}, 68},
      {"lower left corner, move choose point", {3109, 3115}, 78},
      {"crosshair both, drag", {3119}, 96},
      {"choose point both, drag", {3108, 3115, 3119}, 64 + 32 + 4 * 2 + 2},
      // Drag checked, then disabled by a key-in: its mark still counts.
      {"drag kept under move key-in", {3119, 3114}, 64 + 32 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int32_t code = translation(1, [&c](QWidget& d) {
      // The order of the clicks matters: a move key-in disables Drag, so the last case has to
      // check 3119 before it clicks 3114.
      for (const int id : c.clicks) click(d, id);
      click(d, 1);
    });
    EXPECT_EQ(code, c.code);
  }
}

// Drag is open only while both base and move are picked on the screen, by crosshair or choose
// point. A key-in or the lower left corner on either side used here closes it, and so does delta.
TEST_F(TransformDialogs, TheTranslationChoicesEnableTheirFieldsAndDrag) {
  translation(3, [](QWidget& d) {
    click(d, 3107);  // base key-in
    for (int id = 3110; id <= 3112; ++id) EXPECT_TRUE(enabled(d, id)) << id;
    EXPECT_FALSE(enabled(d, 3119));
    click(d, 3109);  // lower left corner
    for (int id = 3110; id <= 3112; ++id) EXPECT_FALSE(enabled(d, id)) << id;
    EXPECT_FALSE(enabled(d, 3119));
    click(d, 3108);  // base choose point, move still at the crosshair
    EXPECT_TRUE(enabled(d, 3119));
    click(d, 3114);  // move key-in
    for (int id = 3116; id <= 3118; ++id) EXPECT_TRUE(enabled(d, id)) << id;
    EXPECT_FALSE(enabled(d, 3119));
    click(d, 3101);  // delta: only dX-dZ
    for (int id = 3103; id <= 3105; ++id) EXPECT_TRUE(enabled(d, id)) << id;
    for (int id = 3106; id <= 3119; ++id) EXPECT_FALSE(enabled(d, id)) << id;
    click(d, 3102);  // back: the key-in of the move group still counts
    for (int id = 3103; id <= 3105; ++id) EXPECT_FALSE(enabled(d, id)) << id;
    // The base group was left at choose point, so its fields stay closed while those of the move
    // group open again.
    for (int id = 3110; id <= 3112; ++id) EXPECT_FALSE(enabled(d, id)) << id;
    for (int id = 3116; id <= 3118; ++id) EXPECT_TRUE(enabled(d, id)) << id;
    EXPECT_FALSE(enabled(d, 3119));
    click(d, 2);
  });
}

TEST_F(TransformDialogs, KeyedLocationsAndTheDeltaAreWrittenOnlyOnOk) {
  std::int32_t code = translation(1, [](QWidget& d) {
    click(d, 3107);
    type_into(d, 3110, "1");
    type_into(d, 3111, "2");
    type_into(d, 3112, "3");
    click(d, 3114);
    type_into(d, 3116, "4");
    type_into(d, 3117, "5");
    type_into(d, 3118, "6");
    type_into(d, 3120, "2");
    click(d, 1);
  });
  EXPECT_EQ(code, 64 + 4 + 1);
  EXPECT_FLOAT_EQ(CMDSTA.scale_complement, -1);  // scale 2
  // The three words are copied into a std::array because EXPECT_EQ on plain arrays would compare
  // addresses, not contents. Small whole numbers are exact in a float, so no tolerance is needed.
  EXPECT_EQ((std::array<float, 3>{CMDSTA.base_point[0], CMDSTA.base_point[1], CMDSTA.base_point[2]}),
            (std::array<float, 3>{1, 2, 3}));
  EXPECT_EQ((std::array<float, 3>{CMDSTA.move_point[0], CMDSTA.move_point[1], CMDSTA.move_point[2]}),
            (std::array<float, 3>{4, 5, 6}));
  code = translation(1, [](QWidget& d) {
    click(d, 3101);
    type_into(d, 3103, "10");
    type_into(d, 3104, "0");
    type_into(d, 3105, "-1");
    click(d, 1);
  });
  EXPECT_EQ(code, 112);
  EXPECT_EQ((std::array<float, 3>{CMDSTA.last_delta[0], CMDSTA.last_delta[1], CMDSTA.last_delta[2]}),
            (std::array<float, 3>{10, 0, -1}));

  // Cancel after typing writes nothing.
  const CmdstaBlock before = CMDSTA;
  // Mode 3 is used here because the copies field typed into below is hidden in a plain move.
  code = translation(3, [](QWidget& d) {
    click(d, 3101);
    type_into(d, 3103, "99");
    type_into(d, 3120, "4");
    type_into(d, 3122, "3");
    click(d, 2);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(CMDSTA.last_delta[0], before.last_delta[0]);
  EXPECT_EQ(CMDSTA.scale_complement, before.scale_complement);
  EXPECT_EQ(copies_, 1);  // from the plain moves above, not the 3 typed
}

TEST_F(TransformDialogs, CopiesAndTheirLayerAreAskedAndRefusedOutOfRange) {
  // With this word at 1 the copies may go to a layer of their own and the dialog shows field 3123;
  // at 0 the field is hidden.
  SYSMOD.copy_layer_mode = 1;
  struct Case {
    const char* copies;
    const char* layer;
    bool accepted;
  };
  // Both ends of the layer range, 0 and 1023, are accepted and the values just outside, -1 and
  // 1024, are refused. A copy count of 0 or one that is no number is refused even with a good
  // layer.
  const Case cases[] = {
      {"2", "0", true},   {"3", "1023", true}, {"2", "1024", false},
      {"2", "-1", false}, {"0", "5", false},   {"x", "5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.copies) + " copies on layer " + c.layer);
    // Reset for each case, since an accepted case before this one has written both words and a
    // refusal is recognised by the -5 left in copies_.
    copies_ = level_ = -5;
    bool stayed = false;
    const std::int32_t code = translation(3, [&](QWidget& d) {
      EXPECT_FALSE(hidden(d, 3122));
      EXPECT_FALSE(hidden(d, 3123));
      EXPECT_EQ(int_in(d, 3123), 12);  // the current layer
      type_into(d, 3122, c.copies);
      type_into(d, 3123, c.layer);
      click(d, 1);
      // A refused OK leaves the dialog open. It must then be cancelled here, or the modal call
      // would not return and the test would hang.
      stayed = d.isVisible();
      if (stayed) click(d, 2);
    });
    EXPECT_EQ(stayed, !c.accepted);
    EXPECT_EQ(code != 0, c.accepted);
    if (c.accepted) {
      EXPECT_EQ(copies_, std::stoi(c.copies));
      EXPECT_EQ(level_, std::stoi(c.layer));
    } else {
      EXPECT_EQ(copies_, -5);
    }
  }
}

TEST_F(TransformDialogs, TheLayerIsHiddenWhileCopiesKeepTheirLayerAndDragWhenNotAsked) {
  SYSMOD.no_drag_prompt = 1;
  const std::int32_t code = translation(3, [](QWidget& d) {
    EXPECT_FALSE(hidden(d, 3122));
    EXPECT_TRUE(hidden(d, 3123));
    EXPECT_TRUE(hidden(d, 3119));
    type_into(d, 3122, "4");
    click(d, 1);
  });
  // The hidden Drag box adds nothing to the code, so crosshair base and move give 64 alone. The
  // level keeps its -5 because its field was not offered.
  EXPECT_EQ(code, 64);
  EXPECT_EQ(copies_, 4);
  EXPECT_EQ(level_, -5);
}

TEST_F(TransformDialogs, AScaleOfZeroIsRefused) {
  translation(1, [](QWidget& d) {
    type_into(d, 3120, "0");
    click(d, 1);
    // The refusal keeps the dialog open, so the same answer can go on and type a scale that is
    // accepted.
    EXPECT_TRUE(d.isVisible());
    type_into(d, 3120, "0.5");
    click(d, 1);
  });
  EXPECT_FLOAT_EQ(CMDSTA.scale_complement, 0.5f);
}

// The code is 32, plus 4 times the base choice, plus the axis choice. Line counts 3 and the
// crosshair base 0, giving 35; Horizontal counts 1 and the base key-in 1, giving 32 + 4 + 1 = 37.
TEST_F(TransformDialogs, TheRotateDialogGivesAxisAndBaseAndWritesTheAngle) {
  std::int32_t code = rotate(2, [](QWidget& d) {
    EXPECT_EQ(d.windowTitle(), "Rotate");
    EXPECT_TRUE(hidden(d, 2602));
    EXPECT_TRUE(hidden(d, 2616));
    EXPECT_TRUE(is_checked(&d, 2603));
    EXPECT_TRUE(is_checked(&d, 2607));
    EXPECT_FLOAT_EQ(real_in(d, 2614), 30);
    // The field shows the stored base point but is closed, as the base is first taken at the
    // crosshair.
    EXPECT_FLOAT_EQ(real_in(d, 2611), 7);
    EXPECT_FALSE(enabled(d, 2611));
    click(d, 2606);  // Line
    type_into(d, 2614, "-45");
    click(d, 1);
  });
  EXPECT_EQ(code, 35);
  EXPECT_FLOAT_EQ(CMDSTA.rotate_angle, -45);
  // The rotation also resets the scale word, from the seeded 0.5 to 0, which stands for a scale of
  // 1.
  EXPECT_FLOAT_EQ(CMDSTA.scale_complement, 0);
  EXPECT_EQ(copies_, 1);

  SYSMOD.copy_layer_mode = 1;
  code = rotate(4, [](QWidget& d) {
    EXPECT_FALSE(hidden(d, 2602));
    EXPECT_FALSE(hidden(d, 2616));
    click(d, 2608);  // base key-in
    EXPECT_TRUE(enabled(d, 2611));
    click(d, 2604);  // Horizontal
    type_into(d, 2611, "1");
    type_into(d, 2612, "-1");
    type_into(d, 2613, "0");
    type_into(d, 2602, "3");
    type_into(d, 2616, "1023");
    click(d, 1);
  });
  EXPECT_EQ(code, 32 + 4 + 1);
  EXPECT_EQ((std::array<float, 3>{CMDSTA.base_point[0], CMDSTA.base_point[1], CMDSTA.base_point[2]}),
            (std::array<float, 3>{1, -1, 0}));
  EXPECT_EQ(copies_, 3);
  EXPECT_EQ(level_, 1023);

  code = rotate(4, [](QWidget& d) {
    click(d, 2610);  // lower left corner
    EXPECT_FALSE(enabled(d, 2611));
    type_into(d, 2602, "0");
    click(d, 1);
    EXPECT_TRUE(d.isVisible());  // no copies refused
    click(d, 2);
  });
  EXPECT_EQ(code, 0);
}

// The depth goes in by reference, here as 4, and only a key-in changes it. The other two choices
// return 2 or 3 to say where the depth is to come from and leave the 4 alone.
TEST_F(TransformDialogs, TheDepthDialogKeysADepthOrNamesWhereToTakeIt) {
  struct Case {
    const char* what;
    int choice;
    const char* typed;
    std::int32_t code;
    float depth;
  };
  const Case cases[] = {
      {"key in", 9501, "-2.5", 1, -2.5f},
      {"indicate point", 9502, "", 2, 4},
      {"entity endpoint", 9503, "", 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float depth = 4;
    std::int32_t code = 0;
    {
      // The inner block ends this answer before the next case sets up its own.
      DialogAnswer a([&c](QWidget& d) {
        EXPECT_EQ(d.windowTitle(), "Depth");
        EXPECT_TRUE(is_checked(&d, 9501));
        EXPECT_FLOAT_EQ(real_in(d, 9504), 4);
        EXPECT_TRUE(enabled(d, 9504));
        click(d, c.choice);
        EXPECT_EQ(enabled(d, 9504), c.choice == 9501);
        // An empty text means that nothing is typed: for those choices the field is closed.
        if (*c.typed != '\0') type_into(d, 9504, c.typed);
        click(d, 1);
      });
      code = run_depth_dialog(depth);
    }
    EXPECT_EQ(code, c.code);
    EXPECT_FLOAT_EQ(depth, c.depth);
  }

  float depth = 4;
  std::int32_t code = 0;
  {
    DialogAnswer a([](QWidget& d) {
      type_into(d, 9504, "deep");
      click(d, 1);
      EXPECT_TRUE(d.isVisible());  // no number: refused
      click(d, 2);
    });
    code = run_depth_dialog(depth);
  }
  EXPECT_EQ(code, 0);
  EXPECT_FLOAT_EQ(depth, 4);
}

}  // namespace
