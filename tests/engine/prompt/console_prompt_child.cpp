// A small program that asks through the prompt layer without a display:
// questions on standard output, keys from standard input. The console and
// form tests run it as a child process; the argument "form" asks a numbered
// form instead of the menu and yes/no questions.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/link_dispatch.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/prompt/prompt_tables.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"

namespace {
void report(const char* what) {
  units::write_console_line(std::string(what) + " reply=" + std::to_string(CMDSTA.reply) +
                            " status=" + std::to_string(CMDSTA.key_status));
}

// Asks a menu question and a yes/no question until the input ends.
void ask_questions() {
  static Prompt36 colour("Choose A Colour");
  static Prompt36 save("Save Current Drawing?");
  for (;;) {
    ig02(colour, colour_name_menu.options);
    report("menu");
    ig04(save);
    report("yes/no");
  }
}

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

int main(int argc, char** argv) {
  ICNTL.no_display = 1;
  VIEWST.window_height = 600;
  CMDSTA.display_mode = 7;
  CMDSTA.menu_list_mode = 1;
  CMDSTA.display_precision = 2;
  build_prompt_layout(7, 9);
  const char* home = std::getenv("ZIVADUZ");
  engine_startup.cad_home = std::string(home ? home : ".") + "/";
  load_prompt_tables();

  const bool forms = argc > 1 && std::strcmp(argv[1], "form") == 0;
  set_link_entry(1, forms ? ask_forms : ask_questions);
  std::int32_t link = 1;
  clink(link);
  units::write_console_line("ended with link " + std::to_string(link));
  units::flush_all_units();
  // The input ran out: -1, or -3 when what was keyed changed the drawing.
  return link == -1 || link == -3 ? 0 : 2;
}
