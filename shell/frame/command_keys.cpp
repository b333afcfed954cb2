// The command keystroke table and its key codes.
#include "shell/frame/command_keys.h"

#include "shell/frame/menu_table.h"

// Turns key sequences into 32-bit words and back, five bits a key, and keeps one such word for
// each keyed command. A key's code is its index in this table, so moving an entry changes the
// meaning of words already packed. The command table is filled from the frame's menu table on
// first use and is then shared and writable, so command_keys reports whatever it holds at that
// moment.
const std::array<char, 32> key_code_table = {
    0,   '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '!', '@', '#', '$', '%',
    '^', '&', '*', '(', ')', 6,   1,   4,   12,  16,  ']', 20,  25,  26,  'U', 21,
};

std::array<std::uint32_t, KEYED_COMMAND_COUNT>& command_key_table() {
  static std::array<std::uint32_t, KEYED_COMMAND_COUNT> table = [] {
    std::array<std::uint32_t, KEYED_COMMAND_COUNT> words{};
    for (const auto& [id, keys] : frame_menu_table().command_keys) {
      if (id < FIRST_KEYED_COMMAND || id > LAST_KEYED_COMMAND) continue;
      // A sequence that cannot be packed is stored as 0, which unpacks to no keys.
      words[static_cast<std::size_t>(id - FIRST_KEYED_COMMAND)] = pack_command_keys(keys).value_or(0);
    }
    return words;
  }();
  return table;
}

std::optional<std::uint32_t> key_code_of(char key) {
  if (key == 0) return std::nullopt;
  for (std::uint32_t code = 1; code < key_code_table.size(); ++code)
    if (key_code_table[code] == key) return code;
  return std::nullopt;
}

std::optional<std::uint32_t> pack_command_keys(std::string_view keys) {
  if (keys.size() > MAX_COMMAND_KEYS) return std::nullopt;
  std::uint32_t word = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::optional<std::uint32_t> code = key_code_of(keys[i]);
    if (!code) return std::nullopt;
    // The first key takes the low bits: "12" has codes 1 and 2 and packs to 1 + 2 * 32 = 65.
    word |= *code << (5 * i);
  }
  return word;
}

std::string unpack_command_keys(std::uint32_t word) {
  std::string keys;
  for (std::size_t i = 0; i < MAX_COMMAND_KEYS; ++i) {
    const std::uint32_t code = (word >> (5 * i)) & 31u;
    if (code == 0) break;
    keys.push_back(key_code_table[code]);
  }
  return keys;
}

std::string command_keys(std::int32_t id) {
  if (id < FIRST_KEYED_COMMAND || id > LAST_KEYED_COMMAND) return {};
  return unpack_command_keys(command_key_table()[static_cast<std::size_t>(id - FIRST_KEYED_COMMAND)]);
}
