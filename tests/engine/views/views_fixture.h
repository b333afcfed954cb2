// Views on a fresh entity store: four view records with windows of their
// own, the view words of the layout, and a device that records what the
// repaint asks for instead of drawing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/select/block_shrwrk.h"
#include "engine/store/saved_state.h"
#include "engine/views/repaint_device.h"
#include "tests/engine/geom/geom_store_fixture.h"

// One request of the repaint to its device.
struct RepaintCall {
  enum Kind { PASS_ENTITY, LINE, ARC, LINE_FAST, ARC_FAST } kind;
  std::int32_t pass_link;  // for PASS_ENTITY; the mode for LINE_FAST
  std::int32_t id;
  std::int32_t pass_view;  // CMDSTA.pass_view at the call
  std::array<float, 8> world_to_pixel;
};

class RecordingDevice : public RepaintDevice {
 public:
  std::vector<RepaintCall> calls;
  std::int32_t registers = 0;
  std::int32_t unregisters = 0;
  std::int32_t polls = 0;
  std::int32_t abort_at_poll = 0;  // 0 never
  std::int32_t pass_everything_to = 0;  // nonzero: every type maps to this pass link
  std::function<void(std::int32_t)> on_draw;  // runs at every draw request
  std::function<void()> on_poll;  // runs at every abort poll

  std::int32_t pass_of_type(std::int32_t type) override;
  void draw_pass_entity(std::int32_t pass_link, std::int32_t id) override {
    note(RepaintCall::PASS_ENTITY, pass_link, id);
  }
  void draw_line(std::int32_t id) override { note(RepaintCall::LINE, 0, id); }
  void draw_arc(std::int32_t id) override { note(RepaintCall::ARC, 0, id); }
  bool draw_line_fast(std::int32_t id, std::int32_t mode, bool) override {
    note(RepaintCall::LINE_FAST, mode, id);
    return false;
  }
  void draw_arc_fast(std::int32_t id) override { note(RepaintCall::ARC_FAST, 0, id); }
  void register_abort() override { ++registers; }
  bool poll_abort() override {
    if (on_poll) on_poll();
    return ++polls == abort_at_poll;
  }
  void unregister_abort() override { ++unregisters; }

  std::vector<std::int32_t> drawn_ids() const;

 private:
  void note(RepaintCall::Kind kind, std::int32_t link, std::int32_t id);
};

class ViewsFixture : public GeomStoreFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a view's stored window (record words 13-16).
  void set_window(std::int32_t view, float xmin, float ymin, float xmax, float ymax);
  // Record word `word` (from 1) of a view.
  float record_word(std::int32_t view, std::int32_t word);
  void set_record_word(std::int32_t view, std::int32_t word, float value);
  // The graphics area.
  void set_area(std::int32_t xmin, std::int32_t ymin, std::int32_t xmax, std::int32_t ymax);
  // A one-view layout of `view`.
  void single_view(std::int32_t view);
  // A line entity in the top view on pen `pen`.
  std::int32_t make_line(std::int32_t pen = 0);

  std::array<std::int32_t, 5> views_{};  // index 1-4: the view ids of view numbers 1-4
  RecordingDevice device_;
  RepaintDevice* previous_device_ = nullptr;
  IcntlBlock saved_icntl_{};
  DspstaBlock saved_dspsta_{};
  ShrwrkBlock saved_shrwrk_{};
};
