// The optional key and colour definition files the start-up reads: the
// meanings of the programmable keys, and the user colours with their names.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/text_utils.h"
#include "engine/modals/colour_names.h"
#include "engine/modals/system_modals.h"
#include "engine/prompt/key_strings.h"
#include "engine/prompt/session_files.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"

namespace {

constexpr std::size_t LINE_CHARS = 100;
constexpr std::int32_t KEYS_PER_BANK = 15;
constexpr std::int32_t USER_COLOURS = 16;

// The first of the four places that holds the file.
std::optional<std::string> find_definition_file(std::string_view name) {
  std::error_code ec;
  auto exists = [&](const std::string& path) { return std::filesystem::is_regular_file(path, ec); };
  const std::string in_home = engine_startup.home_folder + std::string(name) + ".";
  if (!engine_startup.home_folder.empty() && exists(in_home)) return in_home;
  if (!engine_startup.cad_home.empty()) {
    const std::string own = engine_startup.cad_home + std::string(name);
    if (std::ifstream(own)) return own;
  }
  for (const std::string& path : {"/zovozi/" + std::string(name), "/usr/zovozi/" + std::string(name)})
    if (exists(path)) return path;
  return std::nullopt;
}

// Slot 1-47 of a key name: L1-L15 are 1-15, R1-R15 17-31, T1-T15 33-47.
std::int32_t key_slot(std::string_view word) {
  if (word.size() < 2 || word.size() > 3) return 0;
  std::int32_t bank_start = 0;
  switch (word[0]) {
    case 'L': bank_start = 0; break;
    case 'R': bank_start = 16; break;
    case 'T': bank_start = 32; break;
    default: return 0;
  }
  if (word[1] == '0') return 0;
  std::int32_t n = 0;
  const auto [end, error] = std::from_chars(word.data() + 1, word.data() + word.size(), n);
  if (error != std::errc{} || end != word.data() + word.size() || n < 1 || n > KEYS_PER_BANK) return 0;
  return bank_start + n;
}

std::string_view nth_word(std::string_view line, std::int32_t w) {
  std::int32_t start = 0, end = 0;
  find_nth_word(line, static_cast<std::int32_t>(line.size()), w, start, end);
  if (start <= 0 || end < start) return {};
  return line.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start + 1));
}

std::string cut_line(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > LINE_CHARS) line.resize(LINE_CHARS);
  return line;
}

// The user colours into palette entries 0-7 and 16-23, loaded when the
// display has colours.
void load_user_colours() {
  std::int32_t words[ENGINE_COLOURS];
  read_palette_colours(words);
  std::copy_n(SYSMOD.palette_low, 8, words);
  std::copy_n(SYSMOD.palette_high, 8, words + 16);
  if (ICNTL.display_depth > 1) load_palette_colours(words);
}

}  // namespace

void load_key_definitions() {
  const std::optional<std::string> path = find_definition_file("cad_keys");
  if (!path) return;
  std::ifstream file(*path);
  std::string raw;
  while (std::getline(file, raw)) {
    const std::string line = cut_line(raw);
    if (!line.empty() && line[0] == '#') continue;
    const std::int32_t slot = key_slot(nth_word(line, 1));
    const std::string_view definition = nth_word(line, 2);
    if (slot == 0 || definition.empty()) continue;
    KeyDefinitionRecord& record = key_strings.key_definitions[slot - 1];
    // A slot holds 20 characters: a longer definition keeps its first 20.
    const std::size_t n = std::min(definition.size(), sizeof record.text);
    std::memset(record.text, ' ', sizeof record.text);
    std::memcpy(record.text, definition.data(), n);
    record.count = static_cast<std::int32_t>(n);
  }
}

void load_colour_definitions() {
  // User colours never set yet (no drawing has stored its names) are the
  // colours on the screen, not zeros that would black the palette out.
  if (std::memcmp(SYSMOD.colour_marks, "INIT", 4) != 0) {
    std::int32_t words[ENGINE_COLOURS];
    read_palette_colours(words);
    std::copy_n(words, 8, SYSMOD.palette_low);
    std::copy_n(words + 16, 8, SYSMOD.palette_high);
  }
  const std::optional<std::string> path = find_definition_file("cad_colors");
  std::ifstream file;
  if (path) file.open(*path);
  if (file) {
    std::string raw;
    // Lines past the sixteenth have no colour to define. Each line is read
    // as the colour map file's lines are.
    for (std::int32_t k = 1; k <= USER_COLOURS && std::getline(file, raw); ++k) {
      ColourMapLine line;
      std::string error;
      // A malformed line ends the file and leaves the palette as it is.
      if (!read_colour_line(raw, k, line, error)) return;
      colour_map_word(colour_map_word_of_name(k)) = line.rgb;
      // A line without a name keeps the name held.
      if (!line.name.empty()) set_colour_name(k, line.name);
    }
  }
  load_user_colours();
}
