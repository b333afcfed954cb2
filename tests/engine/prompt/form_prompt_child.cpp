// A small program that fills a numbered form through the prompt layer
// without a display: field lines on standard output, keys from standard
// input. The form test runs it as a child process.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/link_dispatch.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/prompt/prompt_tables.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"

namespace {
// Asks form 1 (Xt, Yt, Zt) until the input ends, reporting each answer.
void ask_forms() {
  for (;;) {
    std::int32_t ints[1] = {0};
    float reals[3] = {0.0f, 0.0f, 4.5f};
    key_in_numbered_form(1, 0, ints, reals, ints, reals);
    char line[120];
    std::snprintf(line, sizeof line, "form reply=%d status=%d values=%g,%g,%g", CMDSTA.reply, CMDSTA.key_status,
                  static_cast<double>(reals[0]), static_cast<double>(reals[1]), static_cast<double>(reals[2]));
    units::write_console_line(line);
  }
}
}  // namespace

int main() {
  ICNTL.no_display = 1;
  VIEWST.window_height = 600;
  CMDSTA.display_mode = 7;
  CMDSTA.display_precision = 2;
  build_prompt_layout(7, 9);
  const char* home = std::getenv("ZIVADUZ");
  engine_startup.cad_home = std::string(home ? home : ".") + "/";
  load_prompt_tables();

  set_link_entry(1, ask_forms);
  std::int32_t link = 1;
  clink(link);
  units::write_console_line("ended with link " + std::to_string(link));
  units::flush_all_units();
  return link == -1 ? 0 : 2;
}
