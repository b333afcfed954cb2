// The library's part definitions in dialog mode: their dialogs answered as a
// user does, the message boxes they show collected, and a size chosen in the
// part dialog one way for every test.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <string>
#include <vector>

#include "engine/window/layer_messages.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/library/small_part_fixture.h"
#include "tests/shell/graphics/device_fixture.h"

class PartDialogFixture : public SmallPartFixture {
 protected:
  void SetUp() override {
    ensure_application();
    SmallPartFixture::SetUp();
    ICNTL.dialog_mode = 1;
    SYSMOD.library_view = 1;
    set_layer_box_handler([this](LayerBox, std::string_view text, std::string_view) {
      boxes.push_back(std::string(text));
      return LayerAnswer::Ok;
    });
  }
  void TearDown() override {
    set_layer_box_handler({});
    ICNTL.dialog_mode = 0;
    SmallPartFixture::TearDown();
  }
  // The part dialog's size list.
  static QComboBox* sizes(QWidget& d) { return combo(d, 5703); }
  // Key In Coordinates (the origin group's second button) at the test
  // origin, into the fields `x` and `x` + 1.
  static void key_in(QWidget& d, std::int32_t origin, std::int32_t x) {
    click(d, origin + 1);
    type_into(d, x, "2");
    type_into(d, x + 1, "1");
  }
  // Chooses the list entry of `row`, the side view, Key In Coordinates at
  // the test origin, no group.
  static void choose(QWidget& d, std::int32_t row) {
    QComboBox* list = sizes(d);
    ASSERT_NE(list, nullptr);
    const int k = list->findData(row);
    ASSERT_GE(k, 0) << row;
    list->setCurrentIndex(k);
    click(d, 5702);
    key_in(d, 5720, 5724);
  }
  std::vector<std::string> boxes;  // the message boxes shown
};
