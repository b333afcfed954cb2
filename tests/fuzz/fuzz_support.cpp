// The shared helpers of the fuzz targets.
#include "tests/fuzz/fuzz_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/units/units.h"

namespace fuzzing {

const std::string& use_ram_folder() {
  // Never freed: the clean-up at exit still needs it after static objects are gone.
  static const std::string* folder = [] {
    struct stat st {};
    std::string base;
    if (::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && ::access("/dev/shm", W_OK) == 0) {
      base = "/dev/shm";
    } else {
      const char* t = std::getenv("TMPDIR");
      base = t && *t ? t : "/tmp";
    }
    auto* f = new std::string(base + "/zovozi-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(*f);
    // Scratch files, temporary folders and fixtures' folders all land here.
    ::setenv("TMPDIR", f->c_str(), 1);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(use_ram_folder(), ec);
    });
    return f;
  }();
  return *folder;
}

void quiet_console() {
  (void)units::close_unit(6);
  units::OpenSpec spec;
  spec.file = use_ram_folder() + "/console.txt";
  spec.status = units::Status::Replace;
  if (units::open_unit(6, spec) != 0) check_failed("the console file opens", __FILE__, __LINE__);
}

std::function<int(std::string&)> line_records(std::string bytes) {
  return [bytes = std::move(bytes), at = std::size_t{0}](std::string& record) mutable {
    if (at >= bytes.size()) return -1;
    const std::size_t end = bytes.find('\n', at);
    record = bytes.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? bytes.size() : end + 1;
    return 0;
  };
}

std::string bytes_of(const std::uint8_t* data, std::size_t size) {
  return size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data), size);
}

void write_bytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void check_failed(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, what);
  std::abort();
}

}  // namespace fuzzing
