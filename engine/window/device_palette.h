// The engine's colour palette: 27 engine colours placed from `palette_base`
// in a logical palette of 256 entries (27 on displays without a palette),
// and the routines the engine calls to fill, read and edit it. No Qt here.
#pragma once

#include <array>
#include <cstdint>

#include "engine/window/window_layer.h"

constexpr int ENGINE_COLOURS = 27;
constexpr int PALETTE_SIZE = 256;
constexpr std::uint8_t PALETTE_NO_COLLAPSE = 4;

// Whether the display has a palette (palette_base, the first palette index
// of the engine colours, is a start-up word). The window layer keeps a
// 256-colour palette display: depth 8, with a palette.
extern std::int32_t palette_device;
// 1 when the screen already shows colour 0 black on a white background
// (reverse video); set by the start-up.
extern std::int32_t black_on_white_flag;

struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t flags = 0;
};

// The logical palette table and the colours the screen shows from it.
class PaletteModel {
 public:
  // A table without a palette base holding the default colours, so that the
  // engine reads sensible colours even when no window exists.
  PaletteModel() { fill_scheme(0); }
  // Empties the table for a palette that starts at `base`.
  void reset(int base);
  int base() const { return base_; }
  // 256 entries when the engine colours start above 0, else 27.
  int entry_count() const { return base_ != 0 ? PALETTE_SIZE : ENGINE_COLOURS; }

  // Fills the engine colours for a colour scheme (0 default, 1 white
  // background, 2 black and white, 3 white and black, 4 black background).
  void fill_scheme(int scheme);
  // Sets the engine colours from words 0xRRGGBB.
  void load_colours(const std::int32_t words[ENGINE_COLOURS]);
  void read_colours(std::int32_t words[ENGINE_COLOURS]) const;
  // Steps one component of an engine colour by 1 (operations 0-5); false
  // when the operation or the colour is out of range.
  bool nudge(int operation, int colour);

  const PaletteEntry& entry(int index) const;
  // 0xRRGGBB of a palette index; indexes outside the table show black.
  std::uint32_t rgb(int index) const;
  std::uint32_t engine_rgb(int colour) const { return rgb(base_ + colour); }
  // The bits a palette index stands for when it is combined with the screen
  // instead of copied (exclusive-or, and-not, or): the difference between the
  // background and the entry that combining the index with the background's
  // index would give. So an exclusive-or echo on the background shows the
  // colour it shows on a palette display, and drawing it twice restores.
  // Without a palette (base 0) it is the entry's own colour, as a true-colour
  // screen combines the pen's colour value with the pixels.
  std::uint32_t bit_mask_rgb(int index) const;

 private:
  void set_engine(int colour, std::uint32_t rgb);
  void set_complement_entry(std::uint32_t rgb);

  int base_ = 0;
  std::array<PaletteEntry, PALETTE_SIZE> table_{};
};

// The palette the screen shows (the one applied last) and the table the
// engine edits. Both exist for the program's life, with or without a display.
PaletteModel& palette_table();
PaletteModel& shown_palette();

// The default engine colours (scheme 0) as 0xRRGGBB.
extern const std::array<std::uint32_t, ENGINE_COLOURS> default_engine_colours;

// Engine routines.
void get_colour_ref(std::int32_t index, std::uint32_t& colour_ref);
// The 0xRRGGBB a colour value of get_colour_ref stands for.
std::uint32_t colour_ref_rgb(std::uint32_t colour_ref);
void create_engine_palette();
void init_palette_scheme(std::int32_t scheme);
void load_palette_colours(const std::int32_t words[ENGINE_COLOURS]);
void read_palette_colours(std::int32_t words[ENGINE_COLOURS]);
void nudge_palette_colour(std::int32_t operation, std::int32_t colour);

// Whether the palette object exists (from create_engine_palette to the
// window layer's shutdown).
bool engine_palette_exists();
// Forgets the palette object (window layer shutdown).
void delete_engine_palette();
