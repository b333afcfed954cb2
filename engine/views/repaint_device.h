// What the repaint of all views hands its entities to: the per-type stroke
// routines of the display pipeline, its pass table and the abort key. The
// repaint reaches them only through this interface, so that a test can
// record what a walk asks for.
#pragma once

#include <cstdint>

class RepaintDevice {
 public:
  virtual ~RepaintDevice() = default;
  // The pass link that draws an entity type (2 not drawn). Fixed while a
  // repaint walks: the walk asks once for each type it meets.
  virtual std::int32_t pass_of_type(std::int32_t type) = 0;
  // The dispatcher of pass `pass_link` (82, 83, 115, 116, 117, 119, 147)
  // draws the entity in view-table entry CMDSTA.pass_view.
  virtual void draw_pass_entity(std::int32_t pass_link, std::int32_t id) = 0;
  // The general line and arc routines (the entity's real data resident).
  virtual void draw_line(std::int32_t id) = 0;
  virtual void draw_arc(std::int32_t id) = 0;
  // The fast screen routines: a line in mode 2 (the model view is drawn) or 3,
  // and a model-view arc. `prepared`: the line before was a fast line that
  // answered true and nothing was drawn or polled since. A fast line answers
  // true when it left the output pipeline's projection and boxes as their
  // preparation set them.
  virtual bool draw_line_fast(std::int32_t id, std::int32_t mode, bool prepared) = 0;
  virtual void draw_arc_fast(std::int32_t id) = 0;
  // The Ctrl+X abort key of the graphics window.
  virtual void register_abort() = 0;
  virtual bool poll_abort() = 0;
  virtual void unregister_abort() = 0;
};

// The stop test of long drawing loops, polled every few entities: the
// abort key (Ctrl+X), or the pause poll's stop ('Q' or the right button);
// a pause held there ('P' or the left button, until 'R' or the middle
// button) waits for the window's next event.
bool drawing_loop_stop_requested();

// The display pipeline behind the repaint.
class DisplayRepaintDevice : public RepaintDevice {
 public:
  std::int32_t pass_of_type(std::int32_t type) override;
  void draw_pass_entity(std::int32_t pass_link, std::int32_t id) override;
  void draw_line(std::int32_t id) override;
  void draw_arc(std::int32_t id) override;
  bool draw_line_fast(std::int32_t id, std::int32_t mode, bool prepared) override;
  void draw_arc_fast(std::int32_t id) override;
  void register_abort() override;
  bool poll_abort() override;
  void unregister_abort() override;
};

// The device in use (the display pipeline unless a test set another).
RepaintDevice& repaint_device();
// Sets the device (nullptr: the display pipeline); returns the previous one.
RepaintDevice* set_repaint_device(RepaintDevice* device);
