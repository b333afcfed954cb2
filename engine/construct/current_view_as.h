// A scoped change of the current view: the engines that compute in the work
// view make it current for a while and give the old one back, also when a
// link transfer leaves them.
#pragma once

#include <cstdint>

#include "engine/store/saved_state.h"

// VIEWST.current_view is `view` for the life of the object.
class CurrentViewAs {
 public:
  explicit CurrentViewAs(std::int32_t view) : saved_(VIEWST.current_view) { VIEWST.current_view = view; }
  ~CurrentViewAs() { VIEWST.current_view = saved_; }
  CurrentViewAs(const CurrentViewAs&) = delete;
  CurrentViewAs& operator=(const CurrentViewAs&) = delete;

 private:
  std::int32_t saved_;  // the current view before
};
