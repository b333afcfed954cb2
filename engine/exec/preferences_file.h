// The preference files: mode 1 reads the site file, then (called again) the
// user file; mode 2 applies the slots to a drawing being opened; mode 3 takes
// the start-up answers; negative modes are questions to the preference slots.
#pragma once

#include <cstdint>

#include "engine/exec/block_prefs.h"

// mode -k (k = 1..30): value = the value of slot k; mode becomes +k unless
// the site file locked the slot (a negative mode on return: locked).
void process_preferences_file(std::int32_t& mode, std::int32_t& value);

// The slots before any file was read: sheet 1, slots 3 and 8 -1, surface
// paths 11 6 11 21, drawing units 2 (ask); nothing locked.
constexpr PrefsBlock initial_preference_slots() {
  PrefsBlock p{};
  p.value[2 - 1] = 1;
  p.value[3 - 1] = -1;
  p.value[8 - 1] = -1;
  p.value[21 - 1] = 11;
  p.value[22 - 1] = 6;
  p.value[23 - 1] = 11;
  p.value[24 - 1] = 21;
  p.value[25 - 1] = 2;
  return p;
}
// Puts the slots back as before any file was read.
void reset_preference_slots();

// The autosave clock: whole seconds of a steady clock, which neither runs
// backwards at a new year or month nor moves with the wall clock.
std::int32_t autosave_stamp_now();
