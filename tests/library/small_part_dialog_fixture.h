// The small-part definitions in dialog mode: a size chosen in a part dialog
// as a user does, and, for the definitions that show message boxes, the
// boxes gathered.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/window/layer_messages.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/library/small_part_fixture.h"
#include "tests/shell/graphics/device_fixture.h"

class SmallPartDialogFixture : public SmallPartFixture {
 protected:
  void SetUp() override {
    ensure_application();
    SmallPartFixture::SetUp();
    ICNTL.dialog_mode = 1;
    SYSMOD.library_view = 1;
  }
  // The size list of a part dialog.
  static QComboBox* sizes(QWidget& d) { return qobject_cast<QComboBox*>(dialog_control(&d, 5703)); }
  // Chooses the list entry of `row`, the side view, Key In Coordinates at
  // the test origin, no group.
  static void choose(QWidget& d, std::int32_t row) {
    QComboBox* list = sizes(d);
    ASSERT_NE(list, nullptr);
    const int k = list->findData(row);
    ASSERT_GE(k, 0) << row;
    list->setCurrentIndex(k);
    click(d, 5702);
    click(d, 5721);
    type_into(d, 5724, "2");
    type_into(d, 5725, "1");
  }
  void TearDown() override {
    ICNTL.dialog_mode = 0;
    SmallPartFixture::TearDown();
  }
};

// The message boxes a definition shows are answered OK and kept.
class SmallPartBoxesFixture : public SmallPartDialogFixture {
 protected:
  void SetUp() override {
    SmallPartDialogFixture::SetUp();
    set_layer_box_handler([this](LayerBox, std::string_view text, std::string_view) {
      boxes.push_back(std::string(text));
      return LayerAnswer::Ok;
    });
  }
  void TearDown() override {
    set_layer_box_handler({});
    SmallPartDialogFixture::TearDown();
  }
  std::vector<std::string> boxes;  // the message boxes shown
};
