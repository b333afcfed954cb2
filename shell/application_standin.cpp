// Stand-in until the application shell is built: the engine runs on the console.
#include "shell/application.h"

#include <string>
#include <vector>

#include "engine/exec/engine_main.h"
#include "shell/engine_services.h"

void run_engine() { run_engine_main(); }

int zovozi_application_main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  set_command_line(args);
  run_engine();
  return 0;
}
