// The program's entry point: hands the command line to the application object.
#include "platform/os/stop_signals.h"
#include "shell/application.h"

int main(int argc, char** argv) {
  const int code = zovozi_application_main(argc, argv);
  // Ended by a stopping signal (after its recovery save): the shell's usual
  // status for a process the signal ended.
  if (const int sig = stop_signal_received(); sig != 0) return 128 + sig;
  return code;
}
