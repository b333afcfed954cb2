// The crash log: what the crash guard writes when a fatal signal ends the
// engine, and the report shown to the user before the recovery save.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/os/fault_guard.h"

// Writes "VekLog.txt" in the current folder (nothing when it cannot be
// created) and returns the report text, at most 1,023 characters.
std::string write_crash_log(const FaultReport& fault);

// The exception code of a signal and its si_code; signals without a code of
// their own keep their number.
std::uint32_t exception_code(int signal, int code);
// The exception's name, or "0x" and the code in hexadecimal.
std::string exception_name(std::uint32_t code);

// An address as "symbol+offset" (the program's own code) or
// "module:symbol+offset"; "module+0xoffset" when the module has no symbol
// there; "0x" and at least eight hexadecimal digits when no module holds it.
std::string format_code_address(std::uintptr_t address);

// The exception parameters: a blank, then each as "0x%x ".
std::string fault_parameters_text(const std::vector<std::uintptr_t>& parameters);
std::vector<std::uintptr_t> fault_parameters(const FaultReport& fault);
