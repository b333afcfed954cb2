// The washer, pin and rivet definitions run through link 87 from the
// console: the library's own definitions dispatched, the part keyed in at
// an origin away from the drawing's origin, and its entities read back
// relative to that origin.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "library/core/library_modals.h"
#include "tests/library/library_fixture.h"

class SmallPartFixture : public LibraryFixture {
 protected:
  static constexpr float X0 = 2.0f, Y0 = 1.0f;
  static constexpr float EPS = 1e-5f;

  void SetUp() override {
    LibraryFixture::SetUp();
    test_part::uninstall();  // the built definitions
    set_library_modal_defaults();  // so that a test's modals stand at the library's first entry
  }

  // One entity of the part relative to the origin: a line (x1, y1)-(x2, y2)
  // or an arc about (x1, y1) of radius r from a0 to a1 degrees.
  struct Shape {
    std::int32_t type = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float r = 0, a0 = 0, a1 = 0;
  };

  // Keys: main-menu item, kind, the values form (its fields in turn, then
  // Enter to end it), then no group, Key In
  // Coordinates at the origin; `after` follows (by default Terminate and
  // back out of the kind menu and the library).
  void place(const std::string& item, const std::string& kind, const std::string& values,
             std::vector<std::string> after = {"1", "[", "["}) {
    std::vector<std::string> keys = {item, kind, values + "<", "n", "2", "2<1<0<"};
    keys.insert(keys.end(), after.begin(), after.end());
    type_lines(keys);
    (void)library_through_passes();
  }
  // Keys that end at the values form again (a message shown): back out.
  void refused(const std::string& item, const std::string& kind, const std::string& values) {
    type_lines({item, kind, values + "<", "<", "[", "[", "["});
    (void)library_through_passes();
  }

  // A refusal shows `text` once more than before and draws nothing.
  void expect_refused_part(const std::string& item, const std::string& kind, const std::string& values,
                           const std::string& text) {
    const std::int32_t before = console_count(text);
    DELCOM.last_part_count = 0;
    refused(item, kind, values);
    EXPECT_EQ(console_count(text), before + 1) << kind << " " << values;
    EXPECT_EQ(DELCOM.last_part_count, 0) << kind << " " << values;
  }

  std::vector<Shape> part() {
    std::vector<Shape> out;
    for (std::int32_t k = 0; k < DELCOM.last_part_count; ++k) {
      const std::int32_t id = DELCOM.last_part_ids[k];
      eu04(id);
      const std::int32_t type = ENTHDR.entity_type;
      const std::vector<float> r = reals_of(id);
      Shape s;
      s.type = type;
      if (type == TYPE_LINE && r.size() >= 8) {
        s.x1 = r[2] - X0, s.y1 = r[3] - Y0, s.x2 = r[5] - X0, s.y2 = r[6] - Y0;
      } else if (r.size() >= 6) {
        s.a0 = r[0] * 57.29578f, s.a1 = r[1] * 57.29578f, s.x1 = r[2] - X0, s.y1 = r[3] - Y0, s.r = r[5];
      }
      out.push_back(s);
    }
    return out;
  }

  static void expect_line(const Shape& s, float x1, float y1, float x2, float y2) {
    EXPECT_EQ(s.type, TYPE_LINE);
    EXPECT_NEAR(s.x1, x1, EPS);
    EXPECT_NEAR(s.y1, y1, EPS);
    EXPECT_NEAR(s.x2, x2, EPS);
    EXPECT_NEAR(s.y2, y2, EPS);
  }
  static void expect_circle(const Shape& s, float r) {
    EXPECT_NE(s.type, TYPE_LINE);
    EXPECT_NEAR(s.x1, 0, EPS);
    EXPECT_NEAR(s.y1, 0, EPS);
    EXPECT_NEAR(s.r, r, EPS);
    EXPECT_NEAR(s.a1 - s.a0, 360.0f, 1e-3f);
  }
  // The lowest and highest y the part's lines reach.
  std::pair<float, float> line_span(const std::vector<Shape>& shapes) {
    float lo = 1e9f, hi = -1e9f;
    for (const Shape& s : shapes)
      if (s.type == TYPE_LINE) lo = std::min({lo, s.y1, s.y2}), hi = std::max({hi, s.y1, s.y2});
    return {lo, hi};
  }
};
