// The crash log's text: the fault, its exception code and parameters, and the back-trace.
#include "engine/exec/crash_log.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <signal.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <type_traits>

#include "engine/exec/version_text.h"
#include "engine/store/saved_state.h"
#include "engine/window/window_services.h"

namespace {

// Turns a FaultReport into two texts: the log file, which ends with the back-trace, and a shorter
// report for the caller, cut to this many characters. The signal and its code become an exception
// code, which exception_name looks up in a table; addresses go through dladdr to become symbol or
// module offsets. write_crash_log prepares these parts once and uses them in both texts. The
// report is complete before the log is opened, so a log that cannot be created costs only the
// file.
constexpr std::size_t report_limit = 1023;

struct ExceptionName {
  std::uint32_t code;
  const char* name;
};

// Searched from the top by exception_name. A code that exception_code can return needs a row here,
// or the log shows its number instead of a name.
constexpr ExceptionName exception_names[] = {
    {0x80000002u, "Datatype Misalignment"},
    {0x80000003u, "Breakpoint"},
    {0x80000004u, "Single Step"},
    {0xC0000005u, "Access Violation"},
    {0xC0000006u, "Page Error"},
    {0xC000001Du, "Illegal Instruction"},
    {0xC0000026u, "Invalid Disposition"},
    {0xC000008Cu, "Array Bounds Exceeded"},
    {0xC000008Du, "FP Denormal Operand"},
    {0xC000008Eu, "FP Divide by Zero"},
    {0xC000008Fu, "FP Inexact"},
    {0xC0000090u, "FP Invalid Operation"},
    {0xC0000091u, "FP Overflow"},
    {0xC0000092u, "FP Stack Check"},
    {0xC0000093u, "FP Underflow"},
    {0xC0000094u, "Divide by Zero"},
    {0xC0000095u, "Integer Overflow"},
    {0xC0000096u, "Privileged Instruction"},
    {0xC00000FDu, "Stack Overflow"},
};

std::string hex_address(std::uintptr_t address) {
  char text[32];
  // Pads to eight digits, so 0x1234 gives 0x00001234; longer addresses keep all their digits.
  std::snprintf(text, sizeof text, "0x%8.8" PRIxPTR, address);
  return text;
}

std::string demangled(const char* name) {
  int status = 0;
  // __cxa_demangle returns memory from malloc, so it must be released with free, not delete. When
  // it fails, the symbol is shown as it stands.
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

// The load address of the program's own code (this file is part of it).
const void* own_module_base() {
  // Looked up once and kept. The address of this very function tells dladdr which module to
  // report; if that fails the base is null, and format_code_address can still recognise the
  // program by its file name.
  static const void* base = [] {
    Dl_info info{};
    return dladdr(reinterpret_cast<const void*>(&own_module_base), &info) ? info.dli_fbase : nullptr;
  }();
  return base;
}

// The name of the drawing being edited, when the state block holds it as text.
template <class Field>
std::string field_text(const Field& field) {
  if constexpr (std::is_array_v<Field> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<Field>>, char>) {
    // Takes the whole array by size, so the field needs no terminator; the loop then drops the
    // padding. Fields of another type compile to the empty text below.
    std::string text(field, sizeof field);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    return text;
  } else {
    return {};
  }
}

// Where the trace starts: the faulting instruction's own frame.
int first_fault_frame(const FaultReport& fault) {
  // Frames ahead of the faulting instruction are left out: with the instruction at index 2, the
  // trace starts at 2. Without a match the trace is written from 0, so nothing is lost.
  for (int i = 0; i < fault.frame_count; ++i)
    if (reinterpret_cast<std::uintptr_t>(fault.frames[static_cast<std::size_t>(i)]) == fault.instruction) return i;
  return 0;
}

}  // namespace

std::uint32_t exception_code(int signal, int code) {
  switch (signal) {
    case SIGSEGV: return 0xC0000005u;
    case SIGBUS: return code == BUS_ADRALN ? 0x80000002u : 0xC0000006u;
    case SIGILL: return code == ILL_PRVOPC || code == ILL_PRVREG ? 0xC0000096u : 0xC000001Du;
    case SIGFPE:
      switch (code) {
        case FPE_INTDIV: return 0xC0000094u;
        case FPE_INTOVF: return 0xC0000095u;
        case FPE_FLTDIV: return 0xC000008Eu;
        case FPE_FLTOVF: return 0xC0000091u;
        case FPE_FLTUND: return 0xC0000093u;
        case FPE_FLTRES: return 0xC000008Fu;
        case FPE_FLTINV: return 0xC0000090u;
        case FPE_FLTSUB: return 0xC000008Cu;
        default: break;
      }
      break;
    default: break;
  }
  // Reached also by a SIGFPE whose code has no case above. Such small numbers have no row in the
  // name table, so SIGABRT, 6 on Linux, is logged as 0x6.
  return static_cast<std::uint32_t>(signal);
}

std::string exception_name(std::uint32_t code) {
  for (const auto& e : exception_names)
    if (e.code == code) return e.name;
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", code);
  return text;
}

std::string format_code_address(std::uintptr_t address) {
  Dl_info info{};
  if (address == 0 || !dladdr(reinterpret_cast<void*>(address), &info) || !info.dli_fname || !info.dli_fbase)
    return hex_address(address);
  std::string module = info.dli_fname;
  if (const auto slash = module.find_last_of('/'); slash != std::string::npos) module.erase(0, slash + 1);
  if (info.dli_sname && info.dli_saddr) {
    // The offset from the symbol is decimal here: address 0x401234 in a symbol starting at
    // 0x401200 gives +52. The module form below uses hexadecimal, marked by 0x.
    const std::string text =
        demangled(info.dli_sname) + "+" + std::to_string(address - reinterpret_cast<std::uintptr_t>(info.dli_saddr));
    // The program's own code is the core (static in the program, or a
    // shared library beside it in the test builds) and the program itself.
    const bool own = info.dli_fbase == own_module_base() || module == program_invocation_short_name;
    return own ? text : module + ":" + text;
  }
  char offset[32];
  std::snprintf(offset, sizeof offset, "+0x%" PRIxPTR, address - reinterpret_cast<std::uintptr_t>(info.dli_fbase));
  return module + offset;
}

std::vector<std::uintptr_t> fault_parameters(const FaultReport& fault) {
  if (fault.signal != SIGSEGV && fault.signal != SIGBUS) return {};
  // A negative access value is left out, so the list then holds the data address alone; otherwise
  // the access value comes first.
  if (fault.access < 0) return {fault.data_address};
  return {static_cast<std::uintptr_t>(fault.access), fault.data_address};
}

std::string fault_parameters_text(const std::vector<std::uintptr_t>& parameters) {
  // The values 1 and 0x10 give " 0x1 0x10 "; an empty list leaves the single blank.
  std::string text = " ";
  for (const std::uintptr_t p : parameters) {
    char word[32];
    std::snprintf(word, sizeof word, "0x%" PRIxPTR " ", p);
    text += word;
  }
  return text;
}

std::string write_crash_log(const FaultReport& fault) {
  const std::string last_error = std::to_string(fault.error_number);
  const std::string address = format_code_address(fault.instruction);
  const std::string parameters = fault_parameters_text(fault_parameters(fault));
  const std::string name = exception_name(exception_code(fault.signal, fault.code));

  std::string report =
      "Exception: " + name + "\nAddress:" + address + "\nParameters: " + parameters + "\nLast Error: " + last_error +
      "\nProgram will terminate\nSend VekLog.txt to Ostrel\nSaving drawing as " + make_crash_drawing_name() + ".dwg\n";
  if (report.size() > report_limit) report.resize(report_limit);

  // Mode "w" empties an earlier log, so the file holds one crash at a time.
  std::FILE* log = std::fopen("VekLog.txt", "w");
  if (!log) return report;
  const std::time_t now = std::time(nullptr);
  char date[64] = "";
  // ctime_r ends its text with a newline, so the line written below is followed by a blank one.
  if (!ctime_r(&now, date)) date[0] = '\0';
  std::fprintf(log, "%s\n", date);
  std::fprintf(log, "CAD Vek %s\n", get_file_version().c_str());
  std::fprintf(log, "File: %s\n", field_text(VIEWST.drawing_name).c_str());
  std::fprintf(log, "Exception: %s\n", name.c_str());
  std::fprintf(log, "Address: %s\n", address.c_str());
  std::fprintf(log, "Parameters: %s\n", parameters.c_str());
  std::fprintf(log, "Last Error: %s\n", last_error.c_str());
  std::fprintf(log, "\nTraceback\n");
  for (int i = first_fault_frame(fault); i < fault.frame_count; ++i) {
    const auto pc = reinterpret_cast<std::uintptr_t>(fault.frames[static_cast<std::size_t>(i)]);
    if (pc != 0) std::fprintf(log, "%s\n", format_code_address(pc).c_str());
  }
  std::fclose(log);
  return report;
}
