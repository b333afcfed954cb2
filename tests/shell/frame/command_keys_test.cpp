// The command keystroke table: key codes, packing, and the keys of command
// ids from every menu set and from the ids no menu carries.
#include <gtest/gtest.h>

#include <string>

#include "engine/exec/block_icntl.h"
#include "engine/window/wait_bridge.h"
#include "shell/frame/attribute_keys.h"
#include "shell/frame/command_keys.h"
#include "shell/frame/menu_table.h"

namespace {

// Control characters as the engine reads them.
#define CF "\x06"  // Ctrl-F
#define CA "\x01"  // Ctrl-A
#define CD "\x04"  // Ctrl-D
#define CL "\x0C"  // Ctrl-L
#define CP "\x10"  // Ctrl-P
#define CT "\x14"  // Ctrl-T
#define CY "\x19"  // Ctrl-Y
#define CZ "\x1A"  // Ctrl-Z
#define CU "\x15"  // Ctrl-U

TEST(KeyCodeTable, EveryCodePostsItsCharacter) {
  const std::string expected = std::string(1, '\0') + "1234567890!@#$%^&*()" + CF CA CD CL CP "]" CT CY CZ "U" CU;
  ASSERT_EQ(expected.size(), 32u);
  for (std::size_t code = 0; code < 32; ++code) EXPECT_EQ(key_code_table[code], expected[code]) << "code " << code;
}

TEST(CommandKeys, PackingPutsTheFirstKeyInTheLowBits) {
  struct Case {
    std::string keys;
    std::optional<std::uint32_t> word;
  };
  const Case cases[] = {
      {"", 0u},
      {"U", 30u},
      {CF "!^", 21u | (11u << 5) | (16u << 10)},
      {"]]]4", 26u | (26u << 5) | (26u << 10) | (4u << 15)},
      {CF "41112", 21u | (4u << 5) | (1u << 10) | (1u << 15) | (1u << 20) | (2u << 25)},
      {"1234567", std::nullopt},  // seven keys do not fit
      {"x", std::nullopt},  // no code posts 'x'
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pack_command_keys(c.keys), c.word) << c.keys;
    if (c.word) {
      EXPECT_EQ(unpack_command_keys(*c.word), c.keys);
    }
  }
  // A sequence ends at its first code 0, whatever follows.
  EXPECT_EQ(unpack_command_keys(30u | (0u << 5) | (1u << 10)), "U");
}

TEST(CommandKeys, EveryKeyedIdIsGivenOnceWithoutErrors) {
  const MenuTable& table = frame_menu_table();
  EXPECT_TRUE(table.errors.empty()) << table.errors.front();
  EXPECT_EQ(table.command_keys.size(), KEYED_COMMAND_COUNT);
}

TEST(CommandKeys, IdsPostTheKeysOfTheirEngineMenuItems) {
  struct Case {
    std::int32_t id;
    const char* keys;
  };
  const Case cases[] = {
      // Geometry menus.
      {16921, "U"},
      {16922, CU},
      {16733, CF "611"},
      {16589, CF "621"},
      {16595, CF "628"},
      {16736, CF "618"},
      {16753, CF CY "2"},
      {16754, CF "511"},
      {16765, CF "52"},
      {16766, CF "531"},
      {16417, CF "53^"},
      {16798, CF "53%"},
      {16799, CF "56"},
      {16801, CF "5!2"},
      {16805, CF "5#2"},
      {16620, CF "^&"},
      {16914, CF "^@#"},
      {16917, CF "^@^"},
      {16920, CF "^@&3"},
      {16866, CF "82"},
      {16871, CF "8$"},
      {16875, CF "873"},
      {16878, CF "8@"},
      {16851, CZ "1"},
      {16855, CZ "5"},
      {16861, CZ "!"},
      {16862, CZ "@"},
      {16864, CZ "$"},
      {16425, CF "271"},
      {16473, CF "2@5"},
      {16474, CF "2#"},
      {16411, CD},
      {16416, CF "391"},
      {16945, CF "3!"},
      {16432, CP "1"},
      {16926, CP "@4"},
      {16743, CP "&"},
      {16453, CL "53"},
      {16462, CL "64"},
      {16929, CL "!"},
      {16931, CL "@2"},
      {16465, CL "*"},
      {16511, CA "1"},
      {16525, CA "%"},
      {16942, CF "!^"},
      {16884, CF "%!"},
      {16481, CF "@35"},
      {16927, CF "@64"},
      {16490, CF "@7"},
      {16895, CF "%1!"},
      {16897, CF "%2"},
      {16909, CF "%#2"},
      {16908, CF "%$"},
      {16560, CF "#22"},
      {16566, CF "#81"},
      {16568, CF "##"},
      {16578, CT "9"},
      {16580, CF "#$"},
      {16528, CF "$13"},
      {16941, CF "$^^"},
      {16557, CF "$(3"},
      {16587, CF "&4"},
      {16608, CF "^68"},
      {16611, CF "^9"},
      {16621, CF "^$2"},
      {16618, CF "^^2"},
      {16596, CF "^2"},
      {16510, CF "8^"},
      {16944, CF "8*"},
      {16583, CF "1"},
      // Library, dynamic, properties and shading menus.
      {16636, CF "*219"},
      {16649, CF "*239"},
      {16695, CF "*2!19"},
      {16707, CF "*2@2!"},
      {16711, CF "*2%"},
      {16716, "15]"},
      {16729, "1*]"},
      {16730, "2"},
      {16731, "6"},
      {16883, CF "*15"},
      {16507, "]]]11"},
      {16508, "]]]13"},
      {16504, "]]]349"},
      {16494, "]]]24"},
      {16505, "]]]340"},
      // Pop-ups built in code.
      {16763, CF "510"},
      {16788, CF "54%"},
      {16797, CF "558"},
      // Ids that no menu carries.
      {16384, CF "79"},
      {16385, CF "711"},
      {16393, CF "7^"},
      {16404, CF "7*1"},
      {16744, CF "7*"},
      {16748, CF "7&4"},
      {16928, CF "7&"},
      {16418, CF "^1@61"},
      {16597, CF "^1@1"},
      {16581, CF "4"},
      {16509, "]]]4"},
      {16732, CF "412"},
      {16737, CF "41111"},
      {16740, CF "42112"},
      {16742, CF "4212"},
      {16849, CF "55@"},
      {16850, "5@"},
      {16863, CZ "#"},
      {16815, "10"},
      {16816, "2"},
      {16824, "38"},
      {16839, "4%"},
      {16847, "58"},
      {16848, "6"},
      {16935, "3@"},
      {16472, "3^"},
      {16946, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(command_keys(c.id), c.keys) << "id " << c.id;
}

TEST(CommandKeys, IdsOutsideTheKeyedRangePostNothing) {
  for (std::int32_t id : {0x3FFF, 0x4233, 12299, 0x5000}) EXPECT_EQ(command_keys(id), "") << id;
}

TEST(AttributeKeys, TheSwapDoneTwiceEqualsOnceAndTheRestoreUndoesIt) {
  ICNTL.attribute_keys = 0;
  const auto before = command_key_table();
  // A restore without a swap changes nothing.
  restore_command_keys();
  EXPECT_EQ(command_key_table(), before);
  EXPECT_EQ(ICNTL.attribute_keys, 0);
  swap_in_attribute_keys();
  const auto swapped = command_key_table();
  EXPECT_EQ(ICNTL.attribute_keys, 1);
  swap_in_attribute_keys();
  EXPECT_EQ(command_key_table(), swapped);
  // Line type 1 of the Edit menu posts the editor's first line-type option,
  // pen 16 the editor's pen 16, and the other way round.
  struct Pair {
    std::int32_t command, editor;
  } pairs[] = {{0x4172, 0x41A6}, {0x417B, 0x41AF}, {0x4194, 0x41C7},
               {0x419F, 0x41D0}, {0x4170, 0x4227}, {0x4021, 0x4058}};
  auto word = [](const std::array<std::uint32_t, KEYED_COMMAND_COUNT>& t, std::int32_t id) {
    return t[static_cast<std::size_t>(id - FIRST_KEYED_COMMAND)];
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.command);
    EXPECT_EQ(word(swapped, p.command), word(before, p.editor));
    EXPECT_EQ(word(swapped, p.editor), word(before, p.command));
  }
  // An id outside the runs keeps its keys.
  EXPECT_EQ(word(swapped, 0x4171), word(before, 0x4171));
  restore_command_keys();
  EXPECT_EQ(command_key_table(), before);
  EXPECT_EQ(ICNTL.attribute_keys, 0);
}

}  // namespace
