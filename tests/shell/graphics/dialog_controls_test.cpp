// The dialogs' shared control routines on a small dialog: radio groups,
// number fields, multi-line text, the weight combo, the line-font samples,
// list items, and a dialog that comes back where it was left.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstring>
#include <memory>
#include <string>

#include "engine/store/saved_state.h"
#include "shell/app/dialog_controls.h"
#include "shell/app/dialog_window.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

class DialogControls : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    clear_settings();
    owned_ = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(dialog());
    for (int id = 7803; id <= 7805; ++id) {
      auto* b = new QRadioButton(QString::number(id), dialog());
      b->setObjectName(QString::number(id));
      layout->addWidget(b);
    }
    auto* edit = new QLineEdit(dialog());
    edit->setObjectName("7801");
    layout->addWidget(edit);
    auto* combo = new QComboBox(dialog());
    combo->setObjectName("7802");
    layout->addWidget(combo);
    saved_precision_ = CMDSTA.display_precision;
  }
  void TearDown() override { CMDSTA.display_precision = saved_precision_; }
  QDialog* dialog() const { return owned_.get(); }
  std::unique_ptr<QDialog> owned_;
  std::int32_t saved_precision_ = 0;
};

TEST_F(DialogControls, TheRoutinesInOneTable) {
  // Radio groups.
  EXPECT_EQ(get_radio_choice(dialog(), 7803, 7805), 0) << "none checked";
  check_radio(dialog(), 7805);
  EXPECT_EQ(get_radio_choice(dialog(), 7803, 7805), 3);

  // Number fields.
  struct Field {
    const char* text;
    std::int32_t ok;
    float real;
    std::int32_t integer;
  } fields[] = {{"abc", 0, 0.0f, 0}, {"2*3", 1, 6.0f, 6}, {"1.5", 1, 1.5f, 1}};
  for (const Field& f : fields) {
    SCOPED_TRACE(f.text);
    set_field_text(dialog(), 7801, f.text);
    std::int32_t ok = -1;
    EXPECT_EQ(read_real_field(dialog(), 7801, ok), f.real);
    EXPECT_EQ(ok, f.ok);
    EXPECT_EQ(read_int_field(dialog(), 7801, ok), f.integer);
    EXPECT_EQ(ok, f.ok);
  }
  CMDSTA.display_precision = 2;
  write_real_field(dialog(), 7801, 3.14159f);
  EXPECT_EQ(field_text(dialog(), 7801), "3.14");
  write_int_field(dialog(), 7801, -42);
  EXPECT_EQ(field_text(dialog(), 7801), "-42");

  // Multi-line text.
  const char crlf[] = {'A', '\r', '\n', 'B', '\0'};
  char del[8] = {};
  EXPECT_EQ(crlf_to_del(crlf, del), 3);
  EXPECT_EQ(std::string(del, 3), std::string("A\x7f"
                                             "B"));
  char back[8];
  std::memset(back, 'x', sizeof back);
  del_to_crlf(del, back, 3);
  EXPECT_EQ(std::string(back, 5), std::string("A\r\nB\0", 5));

  // The weight combo.
  CMDSTA.display_precision = 3;
  const float weights[2] = {0.02f, 0.5f};
  fill_weight_combo(dialog(), 7802, 2, weights, 9);
  auto* combo = static_cast<QComboBox*>(dialog_control(dialog(), 7802));
  ASSERT_EQ(combo->count(), 12);
  EXPECT_EQ(combo->itemText(0), "1 Raster Units");
  EXPECT_EQ(combo->itemText(7), "8 Raster Units");
  EXPECT_EQ(combo->itemText(8), "0.020 Square");
  EXPECT_EQ(combo->itemText(11), "0.500 Round");
  EXPECT_EQ(combo->currentText(), "0.020 Round");

  // List items: a long one is cut at 63 characters, not overrun.
  const std::string long_item(80, 'w');
  fill_combo_from_list(dialog(), 7802, 2, "Short*" + long_item + "*", 1);
  EXPECT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(1).size(), 63);
}

TEST(LineFontSamples, DottedAndSolid) {
  const auto dotted = line_font_sample_segments(9, 102);
  EXPECT_EQ(dotted.size(), 21u);
  for (const auto& [x1, x2] : dotted) EXPECT_EQ(x2 - x1, 1) << "one pixel each";
  const auto solid = line_font_sample_segments(0, 102);
  ASSERT_EQ(solid.size(), 1u);
  EXPECT_EQ(solid[0], (std::pair<int, int>{1, 101}));
}

// A dialog of our class, moved and closed, opens where it was left.
TEST(DialogPlacement, ADialogReopensWhereItWasLeft) {
  ensure_application();
  clear_settings();
  QPoint left_at;
  {
    VekDialog first;
    first.setWindowTitle("Placement Check");
    first.resize(200, 100);
    DialogAnswer answer([&](QWidget& w) {
      w.move(140, 90);
      left_at = w.pos();
      static_cast<QDialog&>(w).accept();
    });
    first.exec();
  }
  VekDialog second;
  second.setWindowTitle("Placement Check");
  second.resize(200, 100);
  QPoint opened_at;
  {
    DialogAnswer answer([&](QWidget& w) {
      opened_at = w.pos();
      static_cast<QDialog&>(w).reject();
    });
    second.exec();
  }
  EXPECT_EQ(opened_at, left_at);
}

}  // namespace
