// Fuzz target: the key and colour definition files read at start-up. The
// first byte of an input chooses the file ("cad_keys" when even, else
// "cad_colors"), the rest is its text. Whatever the text, every key
// definition fits its slot, only the 45 key slots are filled, and every
// colour name is a menu option of its own: at most 24 characters, no "*"
// and no control character.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/modals/colour_names.h"
#include "engine/prompt/key_strings.h"
#include "engine/prompt/session_files.h"
#include "engine/store/saved_state.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

const std::string& home() {
  static const std::string folder = [] {
    const std::string f = fuzzing::use_ram_folder() + "/definitions/";
    std::filesystem::create_directories(f);
    engine_startup.home_folder = f;
    engine_startup.cad_home = f;
    ICNTL.no_display = 1;
    ICNTL.display_depth = 8;
    // The names a drawing starts with.
    const auto built_in = built_in_colour_words();
    std::memcpy(SYSMOD.colour_names, built_in.data(), sizeof SYSMOD.colour_names);
    return f;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string& folder = home();
  const bool keys = data[0] % 2 == 0;
  const std::string text = fuzzing::bytes_of(data + 1, size - 1);
  fuzzing::write_bytes(folder + (keys ? "cad_keys." : "cad_colors."), text);
  if (keys) {
    key_strings = {};
    load_key_definitions();
    for (int slot = 1; slot <= KEY_DEFINITION_COUNT; ++slot) {
      // Read through the index itself, not a reference to the element: the
      // bounds check sees an index one past the end only where an element
      // is read, not where its address is taken.
      const std::int32_t count = key_strings.key_definitions[slot - 1].count;
      FUZZ_CHECK(count >= 0 && count <= 20);
      if (slot % 16 == 0) FUZZ_CHECK(count == 0);
    }
  } else {
    load_colour_definitions();
    for (int k = 1; k <= 16; ++k) {
      const std::string_view name = colour_name(k);
      FUZZ_CHECK(name.size() <= 24);
      for (char c : name) FUZZ_CHECK(c != '*' && static_cast<unsigned char>(c) >= 32 && c != 127);
    }
  }
  std::filesystem::remove(folder + (keys ? "cad_keys." : "cad_colors."));
  return 0;
}
