// The open drawing's identification words: header words 3-12 of its file,
// the mark "INIT" when they are in use, the length of the identification
// name and the name itself (32 characters, of which the last 4 hold the
// sheet as text when a save as with long drawing names wrote them). A
// drawing read from a file brings its words along; every save writes them.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/store/drawing_file.h"

inline constexpr std::int32_t IDENTITY_CHARS = 32;

struct DrawingIdentity {
  std::int32_t mark = 0;  // char_word("INIT") when the words are in use
  std::int32_t length = 0;  // characters of the name in use (0-32)
  char name[IDENTITY_CHARS] = {};  // blank-padded once in use
};
extern DrawingIdentity drawing_identity;

// The words as a header area holds them (1-based header words 3-12), and back.
void take_drawing_identity(const HeaderArea& header);
void put_drawing_identity(HeaderArea& header);
// A drawing without identification words (a new or emptied store).
void clear_drawing_identity();
// Whether the words are in use.
bool drawing_identity_in_use();
// The name in use: its first `length` characters (held to 0-32).
std::string_view drawing_identity_name();
// Sets the name (cut to 32 characters, blank-padded) and its length.
void set_drawing_identity_name(std::string_view name);
