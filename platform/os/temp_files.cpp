// Unique temporary files (mode 0600) inside a private folder of this process.
#include "platform/os/temp_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// Private folders made by this process, by the folder they were made in.
class PrivateFolders {
 public:
  ~PrivateFolders() {
    // Only this process's own folders, and only when nothing is left in them.
    if (owner_ != ::getpid()) return;
    for (const auto& [base, dir] : dirs_) ::rmdir(dir.c_str());
  }

  // The private folder inside `base`; made anew when `renew` or when none exists yet.
  std::string folder_in(const std::string& base, std::string_view prefix, bool renew) {
    if (owner_ != ::getpid()) {  // a forked child makes its own
      dirs_.clear();
      owner_ = ::getpid();
    }
    auto it = dirs_.find(base);
    if (it != dirs_.end() && !renew) return it->second;
    std::string pattern = base;
    if (pattern.empty() || pattern.back() != '/') pattern += '/';
    pattern.append(prefix);
    pattern += "XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (::mkdtemp(buf.data()) == nullptr) return {};
    std::string dir(buf.data());
    dirs_[base] = dir;
    return dir;
  }

 private:
  pid_t owner_ = ::getpid();
  std::map<std::string, std::string> dirs_;
};

PrivateFolders& private_folders() {
  static PrivateFolders folders;
  return folders;
}

}  // namespace

std::string make_private_temp_file(const std::string& folder, std::string_view prefix, std::string_view suffix) {
  if (folder.empty() || folder.find('\0') != std::string::npos) return {};
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::string dir = private_folders().folder_in(folder, prefix, attempt > 0);
    if (dir.empty()) return {};
    std::string pattern = dir + "/";
    pattern.append(prefix);
    pattern += "XXXXXX";
    pattern.append(suffix);
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const int fd = ::mkostemps(buf.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd >= 0) {
      ::fchmod(fd, S_IRUSR | S_IWUSR);
      ::close(fd);
      return std::string(buf.data());
    }
    if (errno != ENOENT) return {};  // the private folder vanished: make a new one once
  }
  return {};
}
