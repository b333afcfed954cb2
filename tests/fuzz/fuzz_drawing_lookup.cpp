// Fuzz target: finding a drawing by the name its header records. Each input
// is the only drawing file of the current folder; a search for the name it
// records, and for one it cannot record, either names that file or leaves
// the wanted name as it was.
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/exec/drawing_lookup.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
  static const fs::path f = [] {
    const fs::path box = fs::path(fuzzing::use_ram_folder()) / "drawings";
    fs::create_directories(box);
    fs::current_path(box);
    return box;
  }();
  return f;
}

void search(const std::string& wanted) {
  std::array<char, 41> name;
  name.fill(' ');
  wanted.copy(name.data(), name.size());
  const std::array<char, 41> before = name;
  std::int32_t status = -1;
  list_drawing_files(name, status);
  FUZZ_CHECK(status == 0 || status == 1);
  if (status == 1) {
    FUZZ_CHECK(name == before);
  } else {
    std::string field(name.data(), name.size());
    field.erase(field.find_last_not_of(' ') + 1);
    FUZZ_CHECK(field == "FUZZ.dwg");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::write_bytes((folder() / "FUZZ.dwg").string(), fuzzing::bytes_of(data, size));
  fuzzing::quiet_console();
  // The seeds' drawings record "FUZZ"; the second name is one no header
  // can hold (longer than a recorded name).
  search("FUZZ.dwg");
  search(std::string(36, 'Q') + ".dwg");
  return 0;
}
