// Fuzz target: key scripts. Each input is read as a script key by key to
// its end, which must come after no more keys than the script has
// characters.
#include <string>

#include "engine/exec/key_scripts.h"
#include "platform/units/units.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file = fuzzing::use_ram_folder() + "/script.txt";
  fuzzing::write_bytes(file, fuzzing::bytes_of(data, size));
  units::OpenSpec spec;
  spec.file = file;
  spec.status = units::Status::Old;
  spec.read_only = true;
  FUZZ_CHECK(units::open_unit(KEY_SCRIPT_UNIT, spec) == 0);
  reset_key_script();
  std::int32_t end = 0;
  std::size_t keys = 0;
  for (; end == 0; ++keys) {
    FUZZ_CHECK(keys <= size);
    char key = 0;
    read_next_script_key(key, end);
  }
  FUZZ_CHECK(units::close_unit(KEY_SCRIPT_UNIT) == 0);
  return 0;
}
