// The palette model: engine colours, the logical palette, and its edits and repaints.
#include "engine/window/palette.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "engine/exec/block_icntl.h"
#include "engine/window/device_palette.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/layer_messages.h"
#include "engine/window/main_window.h"
#include "engine/window/window_events.h"
#include "engine/window/window_services.h"

std::int32_t palette_device = 1;
std::int32_t black_on_white_flag = 0;

// In reverse video the background is the light colour already: a drawing
// read then keeps the first two palette colours where they are.
std::int32_t palette_exchange_blocked() { return black_on_white_flag; }

void get_display_depth(std::int32_t& result) {
  // Before the window system is up there is no display to ask: the
  // engine's own 8-bit palette model stands.
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  if (screen == nullptr || screen->depth() <= 0) {
    palette_device = 1;
    result = 8;
    return;
  }
  result = screen->depth();
  palette_device = result <= 8 ? 1 : 0;
}

bool display_has_palette() { return palette_device != 0; }

const std::array<std::uint32_t, ENGINE_COLOURS> default_engine_colours = {
    0x000000, 0xFFFFFF, 0xFF00FF, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFFFF00, 0xFF0000, 0xFFFFFF,
    0x000000, 0x0000DC, 0xFFFFFF, 0x00B4DC, 0xFFFFFF, 0xE600B4, 0xFFFFFF, 0xFFB400, 0x00AAFF,
    0xCDAF95, 0xA020F0, 0xFFC0CB, 0xFF1493, 0xFF7300, 0x00BE73, 0x9F9F9F, 0x8C8C8C, 0x969696,
};

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t BLACK = 0x000000;

PaletteEntry entry_of(std::uint32_t rgb, std::uint8_t flags) {
  return PaletteEntry{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                      static_cast<std::uint8_t>(rgb), flags};
}

std::uint32_t rgb_of(const PaletteEntry& e) {
  return (std::uint32_t{e.red} << 16) | (std::uint32_t{e.green} << 8) | e.blue;
}

// The system palette the table copies its other entries from. The screen has
// no system palette of its own, so palette indexes that the drawing modes
// use directly (8, 15, 24) show the default engine colour of that number,
// as they do on displays without a palette.
const std::array<PaletteEntry, PALETTE_SIZE>& system_palette() {
  static const std::array<PaletteEntry, PALETTE_SIZE> table = [] {
    std::array<PaletteEntry, PALETTE_SIZE> t{};
    for (int i = 0; i < ENGINE_COLOURS; ++i) t[i] = entry_of(default_engine_colours[i], 0);
    return t;
  }();
  return table;
}

PaletteModel table_model;
PaletteModel shown_model;
bool palette_object = false;

// Puts the table on the screen: every pen and brush is made again from the
// new colours, and the window is drawn again because pixels already drawn
// keep the colours they had.
void apply_palette_table() {
  if (!palette_object) {
    // Without a display there is nothing to set; the colours stay in the
    // table for the engine to read back. With one, the palette was asked for
    // before the window exists: say so and keep the drawing.
    if (ICNTL.no_display == 0) show_layer_error("Unable to Set Palette!", "CAD Vek");
    return;
  }
  shown_model = table_model;
  recreate_menu_bitmap();
  rebuild_mode_pens();
  request_window_repaint();
}

}  // namespace

void PaletteModel::reset(int base) {
  base_ = (base > 0 && base + ENGINE_COLOURS <= PALETTE_SIZE) ? base : 0;
  table_.fill(PaletteEntry{});
}

const PaletteEntry& PaletteModel::entry(int index) const {
  static const PaletteEntry none{};
  if (index < 0 || index >= entry_count()) return none;
  return table_[static_cast<std::size_t>(index)];
}

std::uint32_t PaletteModel::rgb(int index) const { return rgb_of(entry(index)); }

std::uint32_t PaletteModel::bit_mask_rgb(int index) const {
  if (index < 0 || index >= entry_count()) return 0;
  // Without a hardware palette the screen combines colour values, not
  // indexes: an exclusive-or pen inverts the bits of its own colour.
  if (base_ == 0) return rgb(index);
  int combined = base_ ^ index;
  return rgb(base_) ^ rgb(combined);
}

void PaletteModel::set_engine(int colour, std::uint32_t rgb) {
  table_[static_cast<std::size_t>(base_ + colour)] = entry_of(rgb, PALETTE_NO_COLLAPSE);
}

void PaletteModel::set_complement_entry(std::uint32_t rgb) {
  if (base_ == 0) return;
  table_[static_cast<std::size_t>(PALETTE_SIZE - 1 - base_)] = entry_of(rgb, PALETTE_NO_COLLAPSE);
}

void PaletteModel::fill_scheme(int scheme) {
  if (base_ != 0) {
    // Every entry other than the engine colours and the background's
    // complement is a copy of the system palette. An unknown scheme keeps the
    // engine colours it had rather than taking the system's over them.
    std::array<PaletteEntry, ENGINE_COLOURS> kept{};
    for (int i = 0; i < ENGINE_COLOURS; ++i) kept[i] = table_[static_cast<std::size_t>(base_ + i)];
    PaletteEntry complement = table_[static_cast<std::size_t>(PALETTE_SIZE - 1 - base_)];
    table_ = system_palette();
    for (int i = 0; i < ENGINE_COLOURS; ++i) table_[static_cast<std::size_t>(base_ + i)] = kept[i];
    table_[static_cast<std::size_t>(PALETTE_SIZE - 1 - base_)] = complement;
  }
  switch (scheme) {
    case 0:
    case 1:
    case 4:
      for (int i = 0; i < ENGINE_COLOURS; ++i) set_engine(i, default_engine_colours[i]);
      set_complement_entry(scheme == 1 ? BLACK : WHITE);
      if (scheme != 0) {
        std::uint32_t background = scheme == 1 ? WHITE : BLACK;
        std::uint32_t foreground = scheme == 1 ? BLACK : WHITE;
        for (int i : {0, 9, 10, 13}) set_engine(i, background);
        for (int i : {1, 8, 11, 12, 15}) set_engine(i, foreground);
      }
      break;
    case 2:
    case 3: {
      std::uint32_t background = scheme == 2 ? BLACK : WHITE;
      std::uint32_t foreground = scheme == 2 ? WHITE : BLACK;
      set_engine(0, background);
      for (int i = 1; i < ENGINE_COLOURS; ++i) set_engine(i, foreground);
      set_complement_entry(foreground);
      break;
    }
    default: break;
  }
}

void PaletteModel::load_colours(const std::int32_t words[ENGINE_COLOURS]) {
  for (int i = 0; i < ENGINE_COLOURS; ++i) set_engine(i, static_cast<std::uint32_t>(words[i]) & 0xFFFFFF);
  set_complement_entry(~rgb(base_) & 0xFFFFFF);
}

void PaletteModel::read_colours(std::int32_t words[ENGINE_COLOURS]) const {
  for (int i = 0; i < ENGINE_COLOURS; ++i) words[i] = static_cast<std::int32_t>(engine_rgb(i));
}

bool PaletteModel::nudge(int operation, int colour) {
  if (colour < 0 || colour >= ENGINE_COLOURS || operation < 0 || operation > 5) return false;
  PaletteEntry& e = table_[static_cast<std::size_t>(base_ + colour)];
  std::uint8_t* component = operation < 2 ? &e.red : operation < 4 ? &e.green : &e.blue;
  if (operation % 2 == 0) {
    if (*component < 255) ++*component;
  } else {
    if (*component > 0) --*component;
  }
  return true;
}

PaletteModel& palette_table() { return table_model; }
PaletteModel& shown_palette() { return shown_model; }

bool engine_palette_exists() { return palette_object; }

void delete_engine_palette() { palette_object = false; }

void get_colour_ref(std::int32_t index, std::uint32_t& colour_ref) {
  if (palette_device != 0) {
    colour_ref = 0x01000000u | (static_cast<std::uint32_t>(index) & 0xFFFFu);
    return;
  }
  std::uint32_t rgb = table_model.rgb(index);
  colour_ref = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

std::uint32_t colour_ref_rgb(std::uint32_t colour_ref) {
  if ((colour_ref >> 24) == 1) return shown_model.rgb(static_cast<int>(colour_ref & 0xFFFF));
  return ((colour_ref & 0xFF) << 16) | (colour_ref & 0xFF00) | ((colour_ref >> 16) & 0xFF);
}

void create_engine_palette() {
  table_model.reset(palette_base);
  table_model.fill_scheme(0);
  shown_model = table_model;
  palette_object = true;
  recreate_menu_bitmap();
  rebuild_mode_pens();
}

void init_palette_scheme(std::int32_t scheme) {
  table_model.fill_scheme(scheme);
  apply_palette_table();
}

void load_palette_colours(const std::int32_t words[ENGINE_COLOURS]) {
  table_model.load_colours(words);
  apply_palette_table();
}

void read_palette_colours(std::int32_t words[ENGINE_COLOURS]) { table_model.read_colours(words); }

void nudge_palette_colour(std::int32_t operation, std::int32_t colour) {
  table_model.nudge(operation, colour);
  apply_palette_table();
}
