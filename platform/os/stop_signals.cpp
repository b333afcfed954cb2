// The stopping signals: a flag and a wake-up pipe set by the main thread's handler, the second signal's default action.
#include "platform/os/stop_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

volatile sig_atomic_t received = 0;
int wake_pipe[2] = {-1, -1};
pthread_t main_thread;

void on_stop_signal(int sig) {
  // The main thread's blocking read must see it: a signal that another
  // thread caught is passed on.
  if (!pthread_equal(pthread_self(), main_thread)) {
    pthread_kill(main_thread, sig);
    return;
  }
  if (received != 0) {
    // A second request: the default action ends the process now.
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  received = sig;
  const int saved_errno = errno;
  const char byte = 1;
  if (wake_pipe[1] >= 0) [[maybe_unused]]
    auto written = ::write(wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

}  // namespace

void install_stop_signal_handlers() {
  main_thread = pthread_self();
  if (wake_pipe[0] < 0 && ::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking read returns
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
  // A mask inherited from the starting process would hold them back.
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGTERM);
  sigaddset(&stopping, SIGHUP);
  sigprocmask(SIG_UNBLOCK, &stopping, nullptr);
}

int stop_signal_received() { return received; }

int stop_signal_wake_fd() { return wake_pipe[0]; }
