// Fuzz target: the settings (INI) files. Each input is written as the
// user's and the machine's settings file and the values the program asks
// for are read from both; a value read is a text, never a crash.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/settings/settings_store.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {

struct Files {
  std::string folder, user, machine;
};

const Files& files() {
  static const Files f = [] {
    const fs::path box = fs::path(fuzzing::use_ram_folder()) / "settings";
    fs::create_directories(box / "user" / "Ostrel");
    fs::create_directories(box / "system" / "Ostrel");
    ::setenv("XDG_CONFIG_HOME", (box / "user").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (box / "system").c_str(), 1);
    return Files{box.string(), (box / "user" / "Ostrel" / "zovozi.ini").string(),
                 (box / "system" / "Ostrel" / "ZOVOZI.ini").string()};
  }();
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Files& f = files();
  const std::string content = fuzzing::bytes_of(data, size);
  // The reader takes a file of unchanged size and time for unchanged: each
  // input gets a new time.
  static int writes = 0;
  ++writes;
  for (const std::string& file : {f.user, f.machine}) {
    fuzzing::write_bytes(file, content);
    fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(writes));
  }
  static const char* const entries[][2] = {
      {"Environment", "ZIVADUZ"}, {"Environment", "ZOVOZI"},     {"Settings", "Version"},
      {"General", "Font"},        {"Recent File List", "File1"}, {"", ""},
  };
  for (const auto& e : entries) {
    const auto user = settings::read_user_value(e[0], e[1]);
    const auto machine = settings::read_machine_value(e[0], e[1]);
    if (user) FUZZ_CHECK(user->size() <= content.size() * 4 + 16);
    if (machine) FUZZ_CHECK(machine->size() <= content.size() * 4 + 16);
  }
  return 0;
}
