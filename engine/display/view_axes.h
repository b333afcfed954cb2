// The view axes symbol: the work plane's X, Y and Z axes as arrows in a
// corner of a view, each labelled with its letter.
#pragma once

#include <array>
#include <cstdint>

// Where the symbol of one view lies, in that view's coordinates.
struct ViewAxesSymbol {
  std::array<float, 3> origin{};
  std::array<std::array<float, 3>, 3> tips{};  // tip of the X, Y, Z arrow
  std::array<std::array<float, 2>, 3> labels{};  // where each letter goes
  std::array<bool, 3> drawn{};  // false for an axis seen end-on
  float size = 0.0f;  // s: a tenth of the viewport's width plus height
};

// The symbol for the unit directions of the work plane's axes as seen in
// the view, inside the viewport from `low` to `high` (view coordinates), at
// depth `depth`: arrows of length s from an origin 0.12 s inside the lower
// left corner, moved right and up by the most negative x and y of the
// directions; letters 0.16 s beyond each tip; an axis shorter than 0.001 in
// x and y is left out. Touches no shared words.
ViewAxesSymbol view_axes_symbol(const std::array<std::array<float, 3>, 3>& directions, const float (&low)[2],
                                const float (&high)[2], float depth);
