// Fuzz target: the preference files. The input up to its first zero byte is
// the user's own file, the rest (when there is a zero byte) the site file;
// both are read as at start-up, applied to a drawing and asked for. Neither
// file is rewritten, and every slot the files set stays in its range.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_autosv.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/block_prefs.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/preferences_file.h"
#include "engine/modals/block_attmod.h"
#include "engine/store/saved_state.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {

struct Files {
  std::string site, user;
};

const Files& files() {
  static const Files f = [] {
    const fs::path box = fuzzing::use_ram_folder();
    fs::create_directories(box / "site");
    fs::create_directories(box / "home");
    engine_startup.cad_home = (box / "site").string() + "/";
    engine_startup.home_folder = (box / "home").string() + "/";
    engine_startup.user_name = "fuzz";
    return Files{(box / "site" / "config").string(), (box / "home" / "config.fuzz").string()};
  }();
  return f;
}

void read_both() {
  for (int i = 0; i < 2; ++i) {
    std::int32_t mode = 1, value = 0;
    process_preferences_file(mode, value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Files& f = files();
  const std::string input = fuzzing::bytes_of(data, size);
  const std::size_t zero = input.find('\0');
  const std::string user = input.substr(0, zero);
  const std::string site = zero == std::string::npos ? std::string() : input.substr(zero + 1);
  fuzzing::write_bytes(f.user, user);
  if (zero == std::string::npos)
    ::unlink(f.site.c_str());
  else
    fuzzing::write_bytes(f.site, site);

  fuzzing::quiet_console();
  reset_preference_slots();
  AUTOSV = {};
  ICNTL.windows_host = 0;
  ATTMOD.drag_mode = 1;
  read_both();

  // A file that exists is read, never rewritten.
  FUZZ_CHECK(fuzzing::read_bytes(f.user) == user);
  if (zero != std::string::npos) FUZZ_CHECK(fuzzing::read_bytes(f.site) == site);
  // The sheet number is kept to 0-1000, the surface paths to 2 or more, an
  // autosave interval to half a minute or more.
  FUZZ_CHECK(PREFS.value[2 - 1] >= 0 && PREFS.value[2 - 1] <= 1000);
  for (int k = 21; k <= 24; ++k) FUZZ_CHECK(PREFS.value[k - 1] >= 2);
  if (AUTOSV.mode != 0) FUZZ_CHECK(AUTOSV.interval >= 0.5f && !std::isnan(AUTOSV.interval));
  for (std::int32_t fixed : PREFS.fixed) FUZZ_CHECK(fixed == 0 || fixed == 1);

  // Applied to a drawing opened from a command, then at start-up.
  std::int32_t mode = 2, value = 0;
  CMDSTA.link = 2;
  process_preferences_file(mode, value);
  CMDSTA.link = 0;
  for (std::int32_t reply : {1, 2}) {
    CMDSTA.reply = reply;
    mode = 2;
    process_preferences_file(mode, value);
  }
  for (std::int32_t question = 1; question <= 4; ++question) {
    CONWRK.int_params[0] = question;
    mode = 3;
    process_preferences_file(mode, value);
  }
  for (std::int32_t k = 1; k <= 30; ++k) {
    mode = -k;
    process_preferences_file(mode, value);
    FUZZ_CHECK(mode == k || mode == -k);
    FUZZ_CHECK(value == PREFS.value[k - 1]);
  }
  return 0;
}
