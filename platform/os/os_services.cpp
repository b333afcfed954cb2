// The user name, the current folder and the system's temporary folder on POSIX.
#include "platform/os/os_services.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

std::string os_user_name() {
  std::vector<char> buf(4096);
  passwd pw{};
  passwd* result = nullptr;
  if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_name)
    return result->pw_name;
  if (const char* u = std::getenv("USER")) return u;
  return {};
}

bool change_current_folder(const std::string& folder) {
  if (folder.empty()) return false;
  return ::chdir(folder.c_str()) == 0;
}

std::string current_folder() {
  std::error_code ec;
  auto p = std::filesystem::current_path(ec);
  return ec ? std::string() : p.string();
}

std::string system_temp_folder() {
  std::error_code ec;
  auto p = std::filesystem::temp_directory_path(ec);
  std::string s = ec ? std::string("/tmp") : p.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}
