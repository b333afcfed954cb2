// The fatal-signal guard: handlers on an alternate stack, the fault report and the jump back.
#include "platform/os/fault_guard.h"

#include <execinfo.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <ucontext.h>

#include <cerrno>
#include <cstddef>

namespace {

constexpr int guarded_signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int guarded_count = sizeof guarded_signals / sizeof guarded_signals[0];

// The handler runs on its own stack so that a stack overflow can be reported.
constexpr std::size_t handler_stack_size = 256 * 1024;

sigjmp_buf guard_jump;
volatile sig_atomic_t guard_armed = 0;
FaultReport* active_report = nullptr;
struct sigaction previous_actions[guarded_count];
stack_t previous_stack;
void* handler_stack = nullptr;

std::uintptr_t instruction_of(const void* context) {
  const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
  return static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
  return static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
  return static_cast<std::uintptr_t>(uc->uc_mcontext.pc);
#else
  (void)uc;
  return 0;
#endif
}

int access_of(int sig, const void* context) {
#if defined(__x86_64__)
  if (sig != SIGSEGV) return -1;
  // Bit 1 of the page-fault error code is set for a write.
  const auto* uc = static_cast<const ucontext_t*>(context);
  return (uc->uc_mcontext.gregs[REG_ERR] & 2) ? 1 : 0;
#else
  (void)sig;
  (void)context;
  return -1;
#endif
}

void on_fatal_signal(int sig, siginfo_t* info, void* context) {
  const int saved_errno = errno;
  if (!guard_armed) {
    // Not ours to handle: let the default action end the process.
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  guard_armed = 0;
  FaultReport& r = *active_report;
  r.signal = sig;
  r.code = info ? info->si_code : 0;
  r.data_address = info ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0;
  r.instruction = instruction_of(context);
  r.access = (sig == SIGSEGV || sig == SIGBUS) ? access_of(sig, context) : -1;
  r.error_number = saved_errno;
  r.frame_count = backtrace(r.frames.data(), static_cast<int>(r.frames.size()));
  siglongjmp(guard_jump, 1);
}

void install_handlers() {
  if (!handler_stack) {
    void* mem = mmap(nullptr, handler_stack_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    handler_stack = mem == MAP_FAILED ? nullptr : mem;
  }
  if (handler_stack) {
    stack_t st{};
    st.ss_sp = handler_stack;
    st.ss_size = handler_stack_size;
    sigaltstack(&st, &previous_stack);
  }
  struct sigaction action {};
  action.sa_sigaction = on_fatal_signal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < guarded_count; ++i) sigaction(guarded_signals[i], &action, &previous_actions[i]);
}

void restore_handlers() {
  for (int i = 0; i < guarded_count; ++i) sigaction(guarded_signals[i], &previous_actions[i], nullptr);
  if (handler_stack) sigaltstack(&previous_stack, nullptr);
}

}  // namespace

bool run_with_fault_guard(void (*body)(), FaultReport& report) {
  // The first back-trace loads the unwinder; do it now, not inside a handler.
  void* warm_up[2];
  backtrace(warm_up, 2);

  report = FaultReport{};
  active_report = &report;
  install_handlers();
  if (sigsetjmp(guard_jump, 1) == 0) {
    guard_armed = 1;
    body();
    guard_armed = 0;
    restore_handlers();
    return true;
  }
  // A fault: the clean-up that follows runs with the previous handlers, so
  // a second fault ends the process.
  restore_handlers();
  return false;
}
