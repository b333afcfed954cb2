// Stand-in until the input reader is built: keys come from the console, one
// at a time; line feeds are skipped and '<' is Enter. There is no window to
// read events from yet, so the console serves with a display too.
#include "engine/prompt/console_keys.h"
#include "engine/prompt/input_reader.h"
#include "engine/window/block_evtrec.h"

void read_input_event(std::int32_t, char* key, std::int32_t key_length) {
  std::int32_t code = 10;
  while (code == 10) read_console_key(code);
  if (code == '<') code = 13;
  if (key_length > 0) key[0] = static_cast<char>(code);
  EVTREC.code = 0x7F00;
}
