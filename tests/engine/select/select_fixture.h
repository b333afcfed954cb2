// A store with a screen: the top view shown at 10 pixels a unit with the
// model origin at pixel (100, 100), one viewport, the marker style, an empty
// selection and an empty screen read-back.
#pragma once

#include <cstdint>

#include "engine/display/screen_readback.h"
#include "engine/exec/block_icntl.h"
#include "tests/engine/geom/geom_store_fixture.h"

class SelectFixture : public GeomStoreFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The pixel of a top-view point.
  static ShownMarker pixel_of(float x, float y) {
    return {static_cast<std::int32_t>(10 * x + 100), static_cast<std::int32_t>(10 * y + 100)};
  }
  // Puts the marker position of an entity at a pixel.
  void set_marker(std::int32_t id, ShownMarker at);
  // Sets or clears header word 2 bit 16 directly.
  void set_selected_flag(std::int32_t id, bool on);
  bool selected_flag(std::int32_t id);
  // Raises an entity's group count (header word 3 bits 10-14) to n.
  void set_group_count(std::int32_t id, std::int32_t n);
  // A group (type 15) of the members given (a negative id is taken in
  // reverse), their group counts raised.
  std::int32_t make_group(const std::vector<std::int32_t>& members);
  // The words a selection request runs with in text mode without a display:
  // the prompt layout, the built-in menus, empty pick masks, no forced menu,
  // CMDSTA.id_list_capacity 5120.
  static void start_selection_request_words();
  // The words a nearest-entity pick runs with: every filter open, no
  // member-only, position-key, skip or exclusion rule.
  static void start_nearest_pick_words();
  // The cursor at a pixel, with its view coordinates in the pick box.
  static void put_cursor(std::int32_t x, std::int32_t y);

 private:
  IcntlBlock saved_icntl_{};
};
