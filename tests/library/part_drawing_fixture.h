// The screw and nut drawings stored about the origin (1, 2) of a small
// drawing, each line class with its own pen, and the part list read back:
// each entity's type, class and data, and the checks the drawing tests
// share (a line's ends, an arc's centre, radius and span in degrees).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "library/core/library_modals.h"
#include "library/drawings/part_drawing.h"
#include "tests/library/library_fixture.h"

class PartDrawing : public LibraryFixture {
 protected:
  static constexpr float X0 = 1.0f, Y0 = 2.0f;
  static constexpr float EPS = 1e-5f;

  void SetUp() override {
    LibraryFixture::SetUp();
    set_library_modal_defaults();
    // Each class its own pen, so that an entity tells its class.
    for (std::int32_t k = 0; k < 6; ++k) SYSMOD.library_line_class[k][CLASS_PEN] = 11 + k;
    CONREAL.real_params[0] = X0, CONREAL.real_params[1] = Y0, CONREAL.real_params[2] = 0;
    DELCOM.no_centre_lines = 0;
    DELCOM.length = 1.0f;
  }

  // One entity of the part list.
  struct Entity {
    std::int32_t type = 0;
    std::int32_t line_class = 0;  // 1-6
    std::vector<float> reals;
    std::vector<std::int32_t> ints;
  };
  std::vector<Entity> part(const DrawnPart& d) {
    std::vector<Entity> out;
    for (std::int32_t k = 0; k < d.n; ++k) {
      const std::int32_t id = IBCOM.words[k];
      eu04(id);
      Entity e;
      e.type = ENTHDR.entity_type;
      e.line_class = ENTHDR.pen - 10 + 1;
      e.reals = reals_of(id);
      e.ints = ints_of(id);
      out.push_back(e);
    }
    return out;
  }

  // Checks, relative to the origin.
  static ::testing::AssertionResult line_is(const Entity& e, float x1, float y1, float x2, float y2) {
    if (e.type != TYPE_LINE) return ::testing::AssertionFailure() << "type " << e.type << ", not a line";
    const float got[4] = {e.reals[2] - X0, e.reals[3] - Y0, e.reals[5] - X0, e.reals[6] - Y0};
    const float want[4] = {x1, y1, x2, y2};
    for (int k = 0; k < 4; ++k)
      if (std::fabs(got[k] - want[k]) > EPS)
        return ::testing::AssertionFailure()
               << "line (" << got[0] << ", " << got[1] << ")-(" << got[2] << ", " << got[3] << "), not (" << x1 << ", "
               << y1 << ")-(" << x2 << ", " << y2 << ")";
    return ::testing::AssertionSuccess();
  }
  // An arc about (cx, cy) of radius r from a0 to a1 degrees (to `deg_eps`).
  static ::testing::AssertionResult arc_is(const Entity& e, float cx, float cy, float r, float a0, float a1,
                                           float deg_eps = 1e-3f) {
    if (e.type != TYPE_ARC) return ::testing::AssertionFailure() << "type " << e.type << ", not an arc";
    const float to_deg = 57.29578f;
    const float got[5] = {e.reals[2] - X0, e.reals[3] - Y0, e.reals[5], e.reals[0] * to_deg, e.reals[1] * to_deg};
    const float want[5] = {cx, cy, r, a0, a1};
    for (int k = 0; k < 5; ++k)
      if (std::fabs(got[k] - want[k]) > (k < 3 ? EPS : deg_eps))
        return ::testing::AssertionFailure()
               << "arc about (" << got[0] << ", " << got[1] << ") r " << got[2] << " from " << got[3] << " to "
               << got[4] << ", not about (" << cx << ", " << cy << ") r " << r << " from " << a0 << " to " << a1;
    return ::testing::AssertionSuccess();
  }
  static bool is_circle(const Entity& e, float r) {
    return e.type == TYPE_ARC && std::fabs(e.reals[5] - r) <= EPS && std::fabs(e.reals[0]) <= EPS &&
           std::fabs(e.reals[1] - 6.2831855f) <= 1e-4f;
  }
  // A line's first point and last point, relative to the origin.
  static std::pair<float, float> start_of(const Entity& e) { return {e.reals[2] - X0, e.reals[3] - Y0}; }
  static std::pair<float, float> end_of(const Entity& e) { return {e.reals[5] - X0, e.reals[6] - Y0}; }
};
