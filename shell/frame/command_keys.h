// The command keystroke table: every frame command id from 0x4000 to 0x4232
// as the keys a user would type to reach the same engine menu item, packed
// five bits a key. No Qt here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::int32_t FIRST_KEYED_COMMAND = 0x4000;
inline constexpr std::int32_t LAST_KEYED_COMMAND = 0x4232;
inline constexpr std::size_t KEYED_COMMAND_COUNT = LAST_KEYED_COMMAND - FIRST_KEYED_COMMAND + 1;
static_assert(KEYED_COMMAND_COUNT == 563, "the table holds 563 words");
inline constexpr std::size_t MAX_COMMAND_KEYS = 6;  // six 5-bit codes fit a 32-bit word

// The character each 5-bit code posts; code 0 ends a sequence.
extern const std::array<char, 32> key_code_table;

// One word per keyed command id, filled from the frame's menu table on first
// use. Writable: the shading menus swap groups of words in and out.
std::array<std::uint32_t, KEYED_COMMAND_COUNT>& command_key_table();

// The 5-bit code of a key character; nothing for a character no code posts.
std::optional<std::uint32_t> key_code_of(char key);
// Packs up to six keys, the first in the low five bits; nothing when a key
// has no code or there are more than six.
std::optional<std::uint32_t> pack_command_keys(std::string_view keys);
// The keys a packed word posts, up to the first code 0.
std::string unpack_command_keys(std::uint32_t word);
// The keys command `id` posts now; empty outside 0x4000-0x4232.
std::string command_keys(std::int32_t id);
