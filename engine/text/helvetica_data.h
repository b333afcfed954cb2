// The built-in Helvetica stroke data in its packed form.
#pragma once

#include <cstdint>
#include <span>

// Packed point codes (x bits 1-6, y bits 8-14, contour start bit 15), index
// pairs (count, 1-based first point) and widths for codes 32 to 130.
struct PackedStrokeFont {
  std::span<const std::uint16_t> points;
  std::span<const std::int32_t> index;
  std::span<const std::int32_t> widths;
};

PackedStrokeFont helvetica_bold_data();
PackedStrokeFont helvetica_regular_data();
