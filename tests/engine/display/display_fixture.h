// Entities drawn by the display passes and stroke routines with a recording
// of what reaches the output: the stroke pipeline's calls and the control
// calls to the device writers. One top view, 10 pixels per unit with the
// origin at pixel (20, 20), in a 320 x 240 graphics area.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/display/block_dspscr.h"
#include "engine/display/output_devices.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_icntl.h"
#include "tests/engine/geom/geom_store_fixture.h"

struct StrokeCall {
  enum Kind { Begin, Point, Flush } kind;
  std::array<float, 3> p{};
  bool listed = false;
  std::int32_t pen_down = 0;  // points: 0 a move, 1 a draw
  std::int32_t id = 0;  // flushes
  std::int32_t stroke_position = 0;  // ICNTL.stroke_position at the point
};

struct ControlCall {
  std::int32_t device, code;
  float x, y;
};

class StrokeRecorder : public StrokeObserver {
 public:
  std::vector<StrokeCall> calls;
  void on_begin(std::int32_t, std::int32_t) override { calls.push_back({StrokeCall::Begin}); }
  void on_point(const float (&p)[3], bool listed, std::int32_t pen_down) override {
    calls.push_back({StrokeCall::Point, {p[0], p[1], p[2]}, listed, pen_down, 0, ICNTL.stroke_position});
  }
  void on_flush(const float (&p)[3], std::int32_t id) override {
    calls.push_back({StrokeCall::Flush, {p[0], p[1], p[2]}, false, 0, id, 0});
  }
  std::vector<StrokeCall> points() const;
  // Strokes as (start, end) pairs: a move followed by draws.
  std::vector<std::vector<std::array<float, 3>>> strokes() const;
};

// Sets the entity's colour, weight and line font through the store (eu02,
// change, eu03).
void set_line_style(std::int32_t id, std::int32_t colour, std::int32_t weight, std::int32_t font);

class DisplayFixture : public GeomStoreFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A line entity of the top view.
  std::int32_t line(float x1, float y1, float x2, float y2);
  // An arc entity of the top view: angles in radians.
  std::int32_t arc(float start, float end, float cx, float cy, float radius);
  // Makes the entity current for a stroke routine (header and data).
  void load(std::int32_t id);
  // Sets header fields through the store (eu02, change, eu03).
  void set_flags(std::int32_t id, std::int32_t font, std::int32_t blanked);
  // Device output to `device` (CMDSTA.output_target 2).
  void use_device(std::int32_t device);

  StrokeRecorder recorder;
  std::vector<ControlCall> controls;

 private:
  // Keeps the control codes sent to the device writers.
  struct DeviceRecorder : OutputDeviceObserver {
    std::vector<ControlCall>* out = nullptr;
    void on_code(std::int32_t device, float x, float y, std::int32_t code) override {
      out->push_back({device, code, x, y});
    }
  } device_recorder_;
  OutputDeviceObserver* old_device_observer_ = nullptr;
  StrokeObserver* old_observer_ = nullptr;
  IcntlBlock saved_icntl_{};
  DspscrBlock saved_dspscr_{};
  ConrealBlock saved_conreal_{};
};
