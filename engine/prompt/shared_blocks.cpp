// Storage of the shared blocks of this folder.
#include "engine/prompt/block_digsta.h"
#include "engine/prompt/block_macrun.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/input_reader.h"
#include "engine/prompt/key_strings.h"

DigstaBlock DIGSTA{};
MacrunBlock MACRUN{};
MacstaBlock MACSTA{};
KeyStrings key_strings{};

std::int32_t cursor_state_word = -1;
