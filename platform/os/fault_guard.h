// Runs a routine under a guard against fatal signals (SIGSEGV, SIGBUS,
// SIGILL, SIGFPE, SIGABRT): a fault inside it returns control to the guard
// with a description of the fault and the stack at that moment.
#pragma once

#include <array>
#include <cstdint>

struct FaultReport {
  int signal = 0;
  int code = 0;  // the signal's si_code
  std::uintptr_t data_address = 0;  // the faulting memory address (si_addr)
  std::uintptr_t instruction = 0;  // the instruction that faulted
  int access = -1;  // memory faults: 0 read, 1 write; -1 unknown
  int error_number = 0;  // errno when the fault happened
  std::array<void*, 64> frames{};  // return addresses, innermost first
  int frame_count = 0;
};

// Runs `body`. Returns true when it returns normally; false after a fatal
// signal, with `report` filled. The stack frames between the guard and the
// fault are abandoned without running their destructors. A fault while no
// guard runs, or a second fault during the guard's own clean-up, keeps the
// signal's default action. Not reentrant.
[[nodiscard]] bool run_with_fault_guard(void (*body)(), FaultReport& report);
