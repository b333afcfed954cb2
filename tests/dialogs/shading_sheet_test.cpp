// The "Shading Modals" sheet: its values from and back to the renderer and
// the module's words, the Lights page's texts and records, and the sheet
// answered through Qt (only the light shown is stored; Cancel changes
// nothing).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cstring>

#include "dialogs/shading_sheet.h"
#include "dialogs/shading_sheet_values.h"
#include "engine/window/shade_dialogs.h"
#include "shell/shade/shade_state.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

// The renderer's settings and lights live in one shared state, so they are reset before each test
// and the settings again after it. Tests may change shade_state() freely but must not count on
// values from an earlier test.
class ShadingSheetValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    free_shade_buffers();
    shade_state().settings = ShadeSettings{};
    shade_state().lights = ShadeLightTable{};
  }
  void TearDown() override {
    free_shade_buffers();
    shade_state().settings = ShadeSettings{};
  }
};

TEST_F(ShadingSheetValuesTest, TheRotationDirectionMapsToItsRadioAndBack) {
  for (const std::int32_t direction : {-1, 1}) {
    ShadingSheetValues v = load_shading_sheet(direction, 20.0f, 45.0f, 1);
    EXPECT_EQ(v.view.direction, direction == -1 ? 0 : 1);  // "&Clockwise" is index 0
    // The page holds a radio index of 0 or 1, while the caller's direction is -1 or 1. Swapping
    // the index with 1 - index must therefore come back as the opposite sign: -1 loads as 0,
    // becomes 1 and is stored as 1.
    v.view.direction = 1 - v.view.direction;
    std::int32_t out = direction, repeat = 0;
    float percent = 0, angle = 0;
    store_shading_sheet(v, out, percent, angle, repeat);
    EXPECT_EQ(out, -direction);
    EXPECT_FLOAT_EQ(percent, 20.0f);
    EXPECT_FLOAT_EQ(angle, 45.0f);
    EXPECT_EQ(repeat, 1);
  }
}

TEST_F(ShadingSheetValuesTest, TheRendererSettingsRoundTripThroughThePages) {
  // A reference to the live settings, not a copy, so the checks after store_shading_sheet read
  // what it wrote.
  ShadeSettings& s = shade_state().settings;
  s.watch_repaint = 1;
  s.edge_colour = 255;
  s.reflection = 3;
  s.exponent = 7.9f;
  s.specular_colour = {255, 0, 0};
  ShadingSheetValues v = load_shading_sheet(1, 20.0f, 45.0f, 1);
  EXPECT_EQ(v.view.buffering, 0);  // watch repaint
  // The edge colour is an index that runs against the stored value: 255 is shown as index 0, and
  // index 1 is stored as 0.
  EXPECT_EQ(v.render.edge_colour, 0);  // "&White"
  // The page keeps a whole number, so 7.9 is cut to 7, not rounded to 8, and storing the page
  // writes 7.0 back even though nobody edited the exponent.
  EXPECT_EQ(v.render.exponent, 7);
  // Colours go from 0..255 to percent on loading: 255 is shown as 100, and comes back as exactly
  // 255 below.
  EXPECT_NEAR(v.render.red, 100.0f, 1e-4f);
  v.view.buffering = 1;
  v.render.edge_colour = 1;
  std::int32_t d = 1, r = 1;
  float p = 0, a = 0;
  store_shading_sheet(v, d, p, a, r);
  EXPECT_EQ(s.watch_repaint, 0);
  EXPECT_EQ(s.edge_colour, 0);
  EXPECT_FLOAT_EQ(s.exponent, 7.0f);
  EXPECT_EQ(s.specular_colour[0], 255);
}

TEST_F(ShadingSheetValuesTest, OnlyTheValuesOfTheChosenModelAreChecked) {
  ShadingRenderPage page;
  page.model = 1;
  page.ambient = 0.5f;
  page.specular = 7.0f;  // out of range, but not used by "Ambient"
  page.exponent = 99;
  // The result is the control id of the first refused field, or 0 when the page can be taken.
  // Model 1 looks at the ambient value alone, so the 7.0 and the 99 pass unnoticed.
  EXPECT_EQ(refused_render_field(page), 0);
  page.model = 3;
  // Under model 3 both the specular value and the exponent are out of range; the specular field is
  // reported first, and the exponent (2711) once that is corrected.
  EXPECT_EQ(refused_render_field(page), 2707);
  page.specular = 0.5f;
  EXPECT_EQ(refused_render_field(page), 2711);
  page.model = 2;
  page.diffuse = -0.1f;
  // Model 2 does check the diffuse value, but not the exponent, which is still 99 here.
  EXPECT_EQ(refused_render_field(page), 2706);
  EXPECT_TRUE(render_enabling(3).specular);
  EXPECT_FALSE(render_enabling(2).specular);
  EXPECT_TRUE(render_enabling(2).diffuse);
  EXPECT_FALSE(render_enabling(0).ambient);
}

TEST_F(ShadingSheetValuesTest, LightsListAndStoreAsTheirPageShowsThem) {
  ShadeLight undefined{};
  // A light's status is 0 when undefined, 1 when on and -1 when off. The number in the text is the
  // one passed in, without any shift.
  EXPECT_EQ(light_list_text(undefined, 3), "No. 3: Undefined");
  EXPECT_EQ(light_list_text(ShadeLight{1, 2, 0.4f, 0, 0, 0, 0, 0}, 1), "No. 1: Directional, On");
  EXPECT_EQ(light_list_text(ShadeLight{-1, 3, 0.4f, 0, 0, 0, 0, 0}, 0), "No. 0: Positional, Off");
  // Red 100, green 0, blue 0 is an intensity of 0.3, shown as 30 in all three.
  ShadingLightFields f;
  // The page holds radio indexes, which are one above the record's status and one below its type:
  // status index 2 is stored as 1, type index 0 as 1.
  f.status = 2;
  f.type = 0;
  f.red = 100;
  ShadeLight l{};
  l.x = 5;
  store_light_record(f, l);
  EXPECT_EQ(l.status, 1);
  EXPECT_EQ(l.type, 1);
  EXPECT_FLOAT_EQ(l.intensity, 0.3f);
  EXPECT_EQ(l.x, 5.0f);  // words the type does not use keep their values
  ShadingLightFields shown;
  show_light_record(l, shown);
  // The record has room for one intensity only, so the colour typed cannot be recovered: 0.3 comes
  // back as 30 in each field.
  EXPECT_FLOAT_EQ(shown.red, 30.0f);
  EXPECT_FLOAT_EQ(shown.blue, 30.0f);
  // An undefined light shows nothing but its status.
  ShadingLightFields kept = shown;
  show_light_record(undefined, kept);
  // Status 0 shows as index 1, while the colours stay as the previously shown light left them.
  EXPECT_EQ(kept.status, 1);
  EXPECT_FLOAT_EQ(kept.red, 30.0f);
}

// ---- The sheet through Qt ----

class ShadingSheetDialog : public ShadingSheetValuesTest {
 protected:
  // Qt widgets need the application object first. Light 2 is defined after the base SetUp, which
  // would otherwise wipe it with the rest of the table; the other lights stay undefined.
  void SetUp() override {
    ensure_application();
    ShadingSheetValuesTest::SetUp();
    shade_state().lights[2] = {1, 1, 0.5f, 0, 0, 0, 0, 0};
  }
  // Finds the button by its standard role, as the box's buttons are not reached through the
  // sheet's control ids.
  static void press(QWidget& w, QDialogButtonBox::StandardButton which) {
    auto* buttons = w.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(which)->click();
  }
  // The cast is unchecked: the id must be that of a line edit on this sheet.
  static QLineEdit* field(ShadingSheet& s, int id) { return static_cast<QLineEdit*>(s.control(id)); }
};

TEST_F(ShadingSheetDialog, OkStoresOnlyTheLightShownAndTheFieldsOfTheChosenModel) {
  std::int32_t direction = -1, repeat = 1;
  float percent = 20.0f, angle = 45.0f;
  {
    DialogAnswer answer([](QWidget& w) {
      auto& sheet = static_cast<ShadingSheet&>(w);
      EXPECT_EQ(sheet.windowTitle(), "Shading Modals");
      EXPECT_TRUE(static_cast<QRadioButton*>(sheet.control(2808))->isChecked());  // clockwise
      static_cast<QRadioButton*>(sheet.control(2809))->setChecked(true);
      field(sheet, 2812)->setText("3");
      // "Ambient": a specular value out of range does not block OK.
      static_cast<QRadioButton*>(sheet.control(2714))->click();
      // The field that the chosen model does not use is disabled, which goes together with its
      // value being ignored at OK.
      EXPECT_FALSE(sheet.control(2707)->isEnabled());
      field(sheet, 2705)->setText("0.25");
      field(sheet, 2707)->setText("9");
      auto* list = static_cast<QListWidget*>(sheet.control(2901));
      EXPECT_EQ(list->item(3)->text(), "No. 3: Undefined");
      list->setCurrentRow(3);
      EXPECT_FALSE(sheet.control(2905)->isEnabled());  // undefined: no type or colour
      list->setCurrentRow(2);
      EXPECT_EQ(field(sheet, 2908)->text().toFloat(), 50.0f);
      // An edit belongs to the light being shown and is dropped when another row is chosen. Only
      // light 5, current when OK is pressed, is stored.
      field(sheet, 2908)->setText("0");  // light 2 edited, then light 5 shown
      list->setCurrentRow(5);
      static_cast<QRadioButton*>(sheet.control(2904))->click();  // light 5 on
      field(sheet, 2908)->setText("100");
      field(sheet, 2909)->setText("0");
      field(sheet, 2910)->setText("0");
      press(w, QDialogButtonBox::Ok);
    });
    run_shading_modals_sheet(direction, percent, angle, repeat);
  }
  EXPECT_EQ(direction, 1);
  EXPECT_EQ(repeat, 3);
  const ShadeState& s = shade_state();
  EXPECT_EQ(s.settings.reflection, 1);
  EXPECT_FLOAT_EQ(s.settings.ambient, 0.25f);
  EXPECT_FLOAT_EQ(s.lights[2].intensity, 0.5f);  // the edit of light 2 was not stored
  EXPECT_EQ(s.lights[5].status, 1);
  // Red 100 with green and blue 0 weighs in as 0.3, as in the test of the record itself.
  EXPECT_NEAR(s.lights[5].intensity, 0.3f, 1e-6f);
}

TEST_F(ShadingSheetDialog, CancelChangesNothing) {
  // A full copy taken before the sheet opens, to compare with after Cancel.
  const ShadeState before = shade_state();
  std::int32_t direction = 1, repeat = 2;
  float percent = 20.0f, angle = 45.0f;
  {
    DialogAnswer answer([](QWidget& w) {
      auto& sheet = static_cast<ShadingSheet&>(w);
      field(sheet, 2805)->setText("7");
      field(sheet, 2811)->setText("50");
      static_cast<QAbstractButton*>(sheet.control(2701))->click();  // culling
      press(w, QDialogButtonBox::Cancel);
    });
    run_shading_modals_sheet(direction, percent, angle, repeat);
  }
  EXPECT_EQ(direction, 1);
  EXPECT_EQ(repeat, 2);
  EXPECT_FLOAT_EQ(percent, 20.0f);
  EXPECT_EQ(shade_state().settings.eye, before.settings.eye);
  EXPECT_EQ(shade_state().settings.culling, before.settings.culling);
  // Compared byte by byte, so a change to any field of any light would show.
  EXPECT_EQ(std::memcmp(&shade_state().lights, &before.lights, sizeof before.lights), 0);
}

TEST_F(ShadingSheetDialog, ARefusedRenderValueKeepsTheSheetOpen) {
  // With model 3 the exponent is among the checked values; under a model that does not use it, the
  // 21 would be let through.
  shade_state().settings.reflection = 3;
  ShadingSheet sheet(load_shading_sheet(1, 20.0f, 45.0f, 1));
  field(sheet, 2711)->setText("21");
  // The sheet is built directly and never run, so accept() can be called twice and the sheet
  // looked at in between. A refusal leaves result() at Rejected, its starting value, and brings
  // forward page 1, which holds the refused field. The exponent's upper limit is inclusive: 21 is
  // refused and 20 taken.
  sheet.accept();
  EXPECT_EQ(sheet.result(), QDialog::Rejected);
  EXPECT_EQ(sheet.tabs()->currentIndex(), 1);
  field(sheet, 2711)->setText("20");
  sheet.accept();
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(sheet.accepted().render.exponent, 20);
}

}  // namespace
