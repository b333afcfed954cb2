// What the drawing primitives share (Qt side): point conversion and the
// stroking of point runs with a context's pen.
#pragma once

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <vector>

#include "engine/window/drawing_modes.h"

// Window point of an engine point (y flipped about flip_height).
QPoint flipped_point(std::int32_t x, std::int32_t y);
// Window point given as such, kept in drawable range.
QPoint window_point(std::int32_t x, std::int32_t y);

// Connected runs of points drawn by one call.
struct Strokes {
  std::vector<QPoint> points;
  std::vector<int> run_lengths;
  void start_run() { run_lengths.push_back(0); }
  void add(QPoint p) {
    points.push_back(p);
    ++run_lengths.back();
  }
};

// Draws the runs with the context's pen, raster operation and clip; thin
// pens leave out each segment's last pixel.
void stroke(QImage& image, const ContextState& context, const Strokes& strokes);

// The canvas, or null before the window exists.
QImage* window_canvas();

// Forgets the inverted menu item and the prompt marker.
void reset_text_area_state();
