// Test support for the shaded-image renderer: a fixed small viewport, a
// fresh renderer state, grids made by hand and the image as text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/shade/shade_state.h"

class ShadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    free_shade_buffers();
    shade_state().settings = ShadeSettings{};
  }
  void TearDown() override {
    free_shade_buffers();
    shade_state().settings = ShadeSettings{};
    set_shade_viewport_override({0, 0, 0, 0});
  }
  // An image of W = ((width + 1) div 4) x 4 by height + 1, all background.
  static void image_of(std::int32_t width, std::int32_t height) {
    set_shade_viewport_override({0, 0, width, height});
    ASSERT_TRUE(allocate_shade_image());
  }
  // A per_row x rows grid in the plane z = `z`, columns along x, rows along
  // y, every normal (0, 0, nz).
  static ShadeObject plane_grid(std::int32_t per_row, std::int32_t rows, float z, float nz,
                                std::array<std::uint8_t, 3> colour = {255, 255, 255}) {
    ShadeObject o;
    o.colour = colour;
    o.per_row = per_row;
    o.rows = rows;
    for (std::int32_t j = 0; j < rows; ++j)
      for (std::int32_t i = 0; i < per_row; ++i) {
        o.points.insert(o.points.end(), {static_cast<float>(i), static_cast<float>(j), z});
        o.normals.insert(o.normals.end(), {0.0f, 0.0f, nz});
      }
    return o;
  }
  // The image top row first; '.' the background, '#' any other index, or
  // the letter of `legend` (index -> letter) when given.
  static std::vector<std::string> image_text(const std::vector<std::pair<std::uint8_t, char>>& legend = {}) {
    const ShadeState& s = shade_state();
    std::vector<std::string> rows;
    for (std::int32_t r = s.height - 1; r >= 0; --r) {
      std::string line;
      for (std::int32_t c = 0; c < s.width; ++c) {
        const std::uint8_t v = s.image[static_cast<std::size_t>(r * s.width + c)];
        char ch = v == SHADE_BACKGROUND ? '.' : '#';
        for (const auto& [index, letter] : legend)
          if (index == v) ch = letter;
        line += ch;
      }
      rows.push_back(line);
    }
    return rows;
  }
};
