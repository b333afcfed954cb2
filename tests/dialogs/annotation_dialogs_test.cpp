// The drafting annotation dialogs: their window-free rules (the crosshatch
// angle and distance, the detail and radial dimension codes) and the note,
// label, balloon, radius and detail dialogs as a user fills them in, each
// answered and closed by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QtTest/QTest>
#include <cstring>
#include <functional>
#include <string>

#include "dialogs/annotation_dialog_rules.h"
#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "engine/window/annotation_dialogs.h"
#include "engine/window/prefix_suffix_dialog.h"
#include "engine/window/radial_dimension_dialog.h"
#include "engine/window/text_edit_dialog.h"
#include "shell/app/dialog_controls.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

// ---- Rules

TEST(AnnotationDialogRules, CrosshatchAnglesFoldIntoOneHalfTurnAndStayOffItsEnds) {
  struct Case {
    float keyed, stored;
  };
  // Whole half turns are added or taken away, then the result is held between 0.1 and 179.9: 200 -
  // 180 = 20, -30 + 180 = 150, and 540 folds to 0 and is raised to 0.1. 179.95 needs no fold but
  // is lowered to 179.9.
  const Case cases[] = {{200, 20}, {-30, 150}, {180, 0.1f}, {179.95f, 179.9f}, {540, 0.1f}, {45, 45}, {0, 0.1f}};
  for (const Case& c : cases) EXPECT_NEAR(crosshatch_angle(c.keyed), c.stored, 1e-4f) << c.keyed;
}

TEST(AnnotationDialogRules, CrosshatchDistancesAreAtLeastATenThousandthOfTheUnit) {
  EXPECT_FLOAT_EQ(crosshatch_distance(0, 1.0f), 0.0001f);
  // The floor grows with the units scale: 0.0001 x 25.4 = 0.00254. A distance above the floor,
  // such as 0.5, passes unchanged.
  EXPECT_FLOAT_EQ(crosshatch_distance(0, 25.4f), 0.00254f);
  EXPECT_FLOAT_EQ(crosshatch_distance(0.5f, 25.4f), 0.5f);
}

TEST(AnnotationDialogRules, TheDetailAndRadialCodesPackTheirChoices) {
  // The dialog tests below expect the same 15 and 4099 from real clicks, so a change of the
  // packing has to be made in both places. 4099 is 4096 + 2 + 1, and turning round all three
  // arguments gives 0.
  EXPECT_EQ(detail_magnification_code(false, 3, false), 15);
  EXPECT_EQ(detail_magnification_code(true, 2, true), 4);
  EXPECT_EQ(radius_dialog_word(2, false, true), 4099);
  EXPECT_EQ(radius_dialog_word(1, true, false), 0);
  EXPECT_EQ(diameter_dialog_word(1, true), 8);
  // Of the pairs tried, only (0, 1) shows the field; changing either argument hides it.
  EXPECT_TRUE(places_field_shown(0, 1));
  EXPECT_FALSE(places_field_shown(1, 1));
  EXPECT_FALSE(places_field_shown(0, 0));
}

TEST(AnnotationDialogRules, LineBreaksBecomeSeparatorsAndTheTextIsHeldToItsRoom) {
  // CR LF counts as one break and gives one separator, not two. The expected text is joined from
  // two pieces because C is a hex digit: written as one literal, the escape \x7f would swallow it.
  EXPECT_EQ(dialog_text_to_drafting("AB\r\nC", 1999), std::string("AB\x7f") + "C");
  EXPECT_EQ(dialog_text_to_drafting("AB\nC", 1999), std::string("AB\x7f") + "C");
  EXPECT_EQ(dialog_text_to_drafting("ABCDE", 3), "ABC");
}

TEST(AnnotationDialogRules, APrefixOrSuffixKeepsItsFirst32PrintableCharacters) {
  const std::string forty(40, 'X');
  struct Case {
    std::string typed, kept;
  };
  // Unprintable characters are dropped without a replacement, so six characters with Escape and
  // 127 among them come back as the four of "APBC". A space is printable, which is why the one at
  // the end of "2X " stays.
  const Case cases[] = {
      {"", ""},
      {"2X ", "2X "},
      {forty, std::string(32, 'X')},
      // Escape and 127 would split the text's prefix, value and lines.
      {std::string("A\x1b") + "PB\x7f" + "C", "APBC"},
      {std::string("\t") + "R", "R"},
  };
  for (const Case& c : cases) EXPECT_EQ(dimension_affix(c.typed), c.kept) << c.typed;
}

// ---- The dialogs

std::string keyed_text() {
  // The character count is in int_params[1] and the characters follow as packed bytes from
  // int_params[2]. The clamp keeps a negative or overlarge count from becoming a huge string size
  // or a long read past the text.
  const auto n = static_cast<std::size_t>(std::clamp(CONWRK.int_params[1], 0, 64));
  std::string s(n, '\0');
  std::memcpy(s.data(), CONWRK.int_params + 2, n);
  return s;
}

// Types lines into the multi-line field `id`, Enter between them.
void type_lines(QWidget& d, std::int32_t id, std::initializer_list<const char*> lines) {
  auto* e = qobject_cast<QPlainTextEdit*>(dialog_control(&d, id));
  // ASSERT leaves only this helper, which is why it must return void; the calling lambda goes on
  // with its next step.
  ASSERT_NE(e, nullptr) << id;
  e->setFocus();
  bool first = true;
  for (const char* l : lines) {
    // Enter is pressed before each line but the first, and typing starts at the field's cursor. An
    // empty first string therefore types nothing but still causes an Enter before the second.
    if (!first) QTest::keyClick(e, Qt::Key_Return);
    first = false;
    QTest::keyClicks(e, l);
  }
}

// Fixture for the dialogs that read and write the engine's global blocks. Four blocks are copied
// in SetUp and restored in TearDown. CONREAL and the head and int_params of CONWRK are cleared
// before each test instead, so results of an earlier dialog cannot pass for new ones. A test that
// relies on another CONWRK member sets it itself, as the radius test does with places.
class AnnotationDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    clear_settings();
    // The copies must be taken before the assignments below, or TearDown would restore the test's
    // values instead of the earlier ones.
    cmdsta_ = CMDSTA, sysmod_ = SYSMOD, attmod_ = ATTMOD, icntl_ = ICNTL;
    CONREAL = ConrealBlock{};
    std::fill(std::begin(CONWRK.head), std::end(CONWRK.head), 0);
    std::fill(std::begin(CONWRK.int_params), std::end(CONWRK.int_params), 0);
    CMDSTA.display_precision = 3;
    CMDSTA.units_scale = 1;
    // The tests count on these numbers: the note opens with the angle 15, and the balloon's least
    // radius is worked out from the gap 0.1 and the character size 0.25.
    CMDSTA.text_angle = 15;
    CMDSTA.char_size = 0.25f;
    CMDSTA.char_ratios[0] = 1.1f, CMDSTA.char_ratios[1] = 1.0f, CMDSTA.char_ratios[2] = 1.5f;
    CMDSTA.text_dim_gap = 0.1f;
    CMDSTA.text_font = 0;
    CMDSTA.balloon_radius = 0.01f;
    SYSMOD.no_angle_prompt = 0;
    SYSMOD.data_display_mode = 0;
  }
  void TearDown() override { CMDSTA = cmdsta_, SYSMOD = sysmod_, ATTMOD = attmod_, ICNTL = icntl_; }
  CmdstaBlock cmdsta_{};
  SysmodBlock sysmod_{};
  AttmodBlock attmod_{};
  IcntlBlock icntl_{};
};

TEST_F(AnnotationDialogs, TheNoteTakesItsLinesAndAngleAndCancelStoresNothing) {
  std::int32_t n = 0;
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Note Definition");
      EXPECT_FLOAT_EQ(real_in(d, 5103), 15);
      type_lines(d, 5101, {"AB", "C"});
      type_into(d, 5103, "30");
      click(d, 1);
    });
    n = run_note_dialog();
  }
  // The answer is the length of the stored text with its separator: A, B, 127 and C make 4. The
  // angle goes to two places, the lasting setting and the parameter of this note.
  EXPECT_EQ(n, 4);
  EXPECT_EQ(keyed_text(), std::string("AB\x7f") + "C");
  EXPECT_FLOAT_EQ(CMDSTA.text_angle, 30);
  EXPECT_FLOAT_EQ(CONREAL.real_params[9], 30);

  // The first note's text is wiped so that the zeros checked after Cancel prove that XYZ was not
  // stored.
  std::fill(std::begin(CONWRK.int_params), std::end(CONWRK.int_params), 0);
  {
    DialogAnswer answer([](QWidget& d) {
      type_lines(d, 5101, {"XYZ"});
      click(d, 2);
    });
    n = run_note_dialog();
  }
  EXPECT_EQ(n, 0);
  EXPECT_EQ(CONWRK.int_params[1], 0);
  EXPECT_EQ(CONWRK.int_params[2], 0);
}

// OK on a note or a label without a text closes the dialog and answers
// 0, as Cancel does.
TEST_F(AnnotationDialogs, OkWithoutATextEndsTheNoteAndTheLabelAsCancelDoes) {
  const struct {
    const char* title;
    std::function<std::int32_t()> run;
  } cases[] = {
      {"Note Definition", [] { return run_note_dialog(); }},
      {"Label Definition",
       [] {
         std::int32_t line = 2;
         return run_label_dialog(line);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    bool closed = false;
    // Starting from -1 makes the expected 0 come from the dialog's answer and not from the initial
    // value.
    std::int32_t n = -1;
    {
      DialogAnswer answer([&](QWidget& d) {
        EXPECT_EQ(d.windowTitle(), c.title);
        click(d, 1);
        closed = !d.isVisible();
        // If OK leaves the dialog open, Cancel ends it, so the test fails on the check of closed
        // instead of waiting for ever in the modal call.
        if (!closed) click(d, 2);
      });
      n = c.run();
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(n, 0);
  }
}

TEST_F(AnnotationDialogs, TheLabelOnAnArcAimsAtItsCentreUntilTheBoxIsCleared) {
  std::int32_t n = 0;
  std::int32_t arc = 3;
  // SetUp turns this off, so the test sets it itself; it is what hides the angle field 5008
  // checked below.
  SYSMOD.no_angle_prompt = 1;
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Label Definition");
      EXPECT_TRUE(is_checked(&d, 5009));
      EXPECT_FALSE(dialog_control(&d, 5003)->isEnabled());
      EXPECT_FALSE(dialog_control(&d, 5005)->isEnabled());
      EXPECT_TRUE(dialog_control(&d, 5008)->isHidden());  // the angle is not asked
      // Clearing the box releases the slope choices step by step: 5003 becomes available at once,
      // but the value field 5005 waits until 5004 is chosen. The cleared box is also what stores 0
      // in leader_to_arc_center.
      click(d, 5009);
      EXPECT_TRUE(dialog_control(&d, 5003)->isEnabled());
      EXPECT_FALSE(dialog_control(&d, 5005)->isEnabled());
      click(d, 5004);
      EXPECT_TRUE(dialog_control(&d, 5005)->isEnabled());
      type_into(d, 5005, "45");
      click(d, 5002);
      type_lines(d, 5006, {"AB", "C"});
      click(d, 1);
    });
    n = run_label_dialog(arc);
  }
  EXPECT_EQ(n, 4);
  EXPECT_EQ(keyed_text(), std::string("AB\x7f") + "C");
  EXPECT_EQ(CONWRK.head[9], 1);  // from the end of the text
  EXPECT_EQ(CONWRK.head[7], 2);  // keyed slope
  EXPECT_FLOAT_EQ(CONREAL.real_params[4], 45);
  EXPECT_EQ(ICNTL.leader_to_arc_center, 0);
}

TEST_F(AnnotationDialogs, TheBalloonProposesTheRadiusItsTextNeeds) {
  std::int32_t n = 0;
  // The balloon gets 2 here, as the label does in the test above for a line, so the control meant
  // for arcs is expected to be hidden.
  std::int32_t line = 2;
  float proposed = 0;
  {
    DialogAnswer answer([&proposed](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Balloon Definition");
      EXPECT_TRUE(dialog_control(&d, 5403)->isHidden());  // no arc picked
      type_into(d, 5402, "12AB");  // held to three characters
      click(d, 1);
      // Too small: the needed radius is proposed and the dialog stays.
      EXPECT_TRUE(d.isVisible());
      // The proposal is read while the dialog is open, because its field is gone once the run
      // returns. The second OK changes nothing, so it shows that the dialog accepts its own
      // proposal.
      proposed = real_in(d, 5401);
      click(d, 1);
    });
    n = run_balloon_dialog(line);
  }
  EXPECT_EQ(n, 3);
  EXPECT_EQ(keyed_text(), "12A");
  // At least the gap plus half the text's height.
  EXPECT_GT(proposed, 0.1f + 0.125f);
  EXPECT_NEAR(CMDSTA.balloon_radius, proposed, 1e-3f);
}

TEST_F(AnnotationDialogs, TheRadiusDialogPacksItsChoicesAndHidesThePlaces) {
  ATTMOD.radius_indicator = 1;
  CMDSTA.auto_dimensions = 1;
  // A value other than 0 is set first, so the 0 found after OK must have been written by the
  // dialog while its places field was hidden.
  CONWRK.places = 5;
  std::int32_t code = 0, radius = 33;
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Radius Dimension");
      EXPECT_TRUE(dialog_control(&d, 5205)->isHidden());
      click(d, 5202);
      click(d, 5203);  // the arrow no longer from the centre
      click(d, 1);
    });
    code = run_radial_dimension_dialog(radius);
  }
  EXPECT_EQ(code, 1);
  // Choice 5202 with the arrow box switched over gives the same word as radius_dialog_word(2,
  // false, true) in the rules test.
  EXPECT_EQ(CONWRK.head[9], 4099);
  EXPECT_EQ(CONWRK.places, 0);
}

TEST_F(AnnotationDialogs, TheDetailDialogGivesItsCodeAndTheMagnification) {
  std::int32_t code = 0;
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Detail Magnification");
      EXPECT_FALSE(dialog_control(&d, 4905)->isEnabled());
      click(d, 4904);
      EXPECT_TRUE(dialog_control(&d, 4905)->isEnabled());
      type_into(d, 4905, "2.5");
      click(d, 4906);  // no border
      click(d, 1);
    });
    code = run_detail_magnification_dialog();
  }
  // The code tells only which choices were made, the same 15 as detail_magnification_code(false,
  // 3, false). The keyed factor 2.5 travels apart from it in real_params[8].
  EXPECT_EQ(code, 15);
  EXPECT_FLOAT_EQ(CONREAL.real_params[8], 2.5f);
}

TEST_F(AnnotationDialogs, TheCrosshatchStoresItsFoldedAngleAndCancelKeepsTheMaterial) {
  // Starting from 4 makes both endings visible: OK replaces the material with 0, while Cancel has
  // to leave the 4.
  CMDSTA.hatch_material = 4;
  std::int32_t code = 0;
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Cross Hatching");
      type_into(d, 4802, "200");
      type_into(d, 4803, "0");
      type_into(d, 4804, "0");
      type_into(d, 4805, "0");
      click(d, 1);
    });
    code = run_crosshatch_dialog(2, "Iron, Brick, Stone Masonry*Solid Color*");
  }
  EXPECT_EQ(code, 1);
  EXPECT_EQ(CMDSTA.hatch_material, 0);
  // The dialog stores values already passed through the rules: 200 folds to 20, and the distance 0
  // is raised to 0.0001 at a units scale of 1. The 10000 below equals 1 / 0.0001.
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 20);
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], 0.0001f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[4], 10000);
  // The first run left 0 here, so the 4 is set again before Cancel is tried.
  CMDSTA.hatch_material = 4;
  {
    DialogAnswer answer([](QWidget& d) { click(d, 2); });
    code = run_crosshatch_dialog(2, "Iron, Brick, Stone Masonry*Solid Color*");
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(CMDSTA.hatch_material, 4);
}

}  // namespace

namespace {

TEST_F(AnnotationDialogs, EditTextShowsTheLinesAndOkGivesTheEditedText) {
  // "AB" DEL "C" shows as two lines; OK without a change gives it back.
  std::string text = std::string("AB\x7f") + "C";
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Edit Text");
      auto* e = qobject_cast<QPlainTextEdit*>(dialog_control(&d, 1101));
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->toPlainText(), "AB\nC");
      click(d, 1);
    });
    // OK answers the length of the text, separators included, and Cancel answers -1, unlike the
    // note dialog, where Cancel gives 0. The string is changed in place, so each run starts from
    // the result of the one before.
    EXPECT_EQ(run_edit_text_dialog(text), 4);
  }
  EXPECT_EQ(text, std::string("AB\x7f") + "C");
  // A line typed at the end; Cancel leaves the text as it was.
  {
    DialogAnswer answer([](QWidget& d) {
      auto* e = qobject_cast<QPlainTextEdit*>(dialog_control(&d, 1101));
      ASSERT_NE(e, nullptr);
      // type_lines types at the cursor, so it is moved behind the C first. The empty string then
      // yields one Enter before D, and the text grows from 4 to 6 characters: a separator and the
      // D.
      e->moveCursor(QTextCursor::End);
      type_lines(d, 1101, {"", "D"});
      click(d, 1);
    });
    EXPECT_EQ(run_edit_text_dialog(text), 6);
  }
  EXPECT_EQ(text, std::string("AB\x7f") + "C\x7f" + "D");
  {
    DialogAnswer answer([](QWidget& d) { click(d, 2); });
    EXPECT_EQ(run_edit_text_dialog(text), -1);
  }
  EXPECT_EQ(text, std::string("AB\x7f") + "C\x7f" + "D");
}

TEST_F(AnnotationDialogs, PrefixSuffixStartsEmptyAndOkGivesBothTexts) {
  // Both strings hold a text beforehand, yet the fields must open empty: the old values are not
  // shown. OK overwrites both, so the untouched prefix comes back as "" and not as OLD.
  std::string prefix = "OLD", suffix = "OLD";
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Dimension Prefix/Suffix");
      auto* p = qobject_cast<QLineEdit*>(dialog_control(&d, 11001));
      auto* s = qobject_cast<QLineEdit*>(dialog_control(&d, 11002));
      ASSERT_NE(p, nullptr);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(p->text(), "");
      EXPECT_EQ(s->text(), "");
      // The fields stop typing at 32 characters, the same limit that dimension_affix applies to a
      // text.
      EXPECT_EQ(p->maxLength(), 32);
      EXPECT_EQ(s->maxLength(), 32);
      type_into(d, 11002, "TYP");
      click(d, 1);
    });
    EXPECT_EQ(run_prefix_suffix_dialog(prefix, suffix), 1);
  }
  // An empty prefix is given as empty: the edit then keeps the old one.
  EXPECT_EQ(prefix, "");
  EXPECT_EQ(suffix, "TYP");
  {
    DialogAnswer answer([](QWidget& d) {
      type_into(d, 11001, "2X ");
      click(d, 2);
    });
    EXPECT_EQ(run_prefix_suffix_dialog(prefix, suffix), 0);
  }
  // After Cancel the strings still hold what the first run gave; the "2X " typed into the prefix
  // is dropped.
  EXPECT_EQ(prefix, "");
  EXPECT_EQ(suffix, "TYP");
}

}  // namespace
