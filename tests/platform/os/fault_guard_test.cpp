// The fatal-signal guard: normal returns, faults, stack overflow, faults outside it.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/os/fault_guard.h"
#include "tests/support/run_program.h"

namespace {

int calls = 0;
void returns_normally() { ++calls; }

void writes_to_a_bad_address() {
  volatile std::uintptr_t where = 16;
  *reinterpret_cast<volatile int*>(where) = 1;
}

void reads_from_a_bad_address() {
  volatile std::uintptr_t where = 24;
  volatile int value = *reinterpret_cast<volatile int*>(where);
  (void)value;
}

__attribute__((no_sanitize("undefined"))) void divides_by_zero() {
  volatile int zero = 0;
  volatile int dividend = 7;
  volatile int result = dividend / zero;
  (void)result;
}

void aborts() { std::abort(); }

void raises_bus_error() { ::raise(SIGBUS); }

void raises_illegal_instruction() { ::raise(SIGILL); }

// Deep enough to run past the end of any stack.
__attribute__((noinline)) int recurse(int depth) {
  volatile char pad[1024];
  pad[0] = static_cast<char>(depth);
  return depth > 0 ? recurse(depth + 1) + pad[0] : 0;
}
void overflows_the_stack() { recurse(1); }

TEST(FaultGuard, NormalReturn) {
  FaultReport report;
  calls = 0;
  EXPECT_TRUE(run_with_fault_guard(&returns_normally, report));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(report.signal, 0);
}

struct GuardCase {
  const char* what;
  void (*body)();
  int signal;
  std::uintptr_t data_address;  // checked when not 0
  int access;
};

TEST(FaultGuard, FatalSignalsReturnToTheGuard) {
  const GuardCase cases[] = {
      {"write", &writes_to_a_bad_address, SIGSEGV, 16, 1}, {"read", &reads_from_a_bad_address, SIGSEGV, 24, 0},
      {"divide", &divides_by_zero, SIGFPE, 0, -1},         {"abort", &aborts, SIGABRT, 0, -1},
      {"bus", &raises_bus_error, SIGBUS, 0, -1},           {"illegal", &raises_illegal_instruction, SIGILL, 0, -1},
  };
  for (const GuardCase& c : cases) {
    // Each fault in a child of its own; the child's status tells what it saw.
    const auto r = testsupport::run_in_child([&] {
      FaultReport report;
      if (run_with_fault_guard(c.body, report)) return 1;
      if (report.signal != c.signal) return 2;
      if (c.data_address != 0 && report.data_address != c.data_address) return 3;
#if defined(__x86_64__)
      if (c.access >= 0 && report.access != c.access) return 4;
#endif
      if (report.frame_count <= 0 || report.instruction == 0) return 5;
      // The guard is gone again: the next fault keeps its default action.
      FaultReport again;
      if (!run_with_fault_guard(&returns_normally, again)) return 6;
      return 0;
    });
    EXPECT_EQ(r.exit_code, 0) << c.what << "\n" << r.err;
  }
}

TEST(FaultGuard, StackOverflowIsCaught) {
  const auto r = testsupport::run_in_child([] {
    FaultReport report;
    if (run_with_fault_guard(&overflows_the_stack, report)) return 1;
    return report.signal == SIGSEGV ? 0 : 2;
  });
  EXPECT_EQ(r.exit_code, 0) << r.err;
}

TEST(FaultGuard, FaultOutsideTheGuardIsNotCaught) {
  const auto r = testsupport::run_in_child([] {
    FaultReport report;
    if (!run_with_fault_guard(&returns_normally, report)) return 1;
    std::abort();
    return 0;
  });
  EXPECT_EQ(r.exit_code, 128 + SIGABRT);
}

}  // namespace
