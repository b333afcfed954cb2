// A .zov file written beside the old one and renamed over it once whole.
#include "addon/zov_file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "addon/addon_paths.h"
#include "addon/byte_files.h"
#include "addon/zov_writer.h"

namespace {

// The permissions a new file gets: read and write for all, less the umask.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

ZovSave save_zov_file(std::string_view path) {
  path = path_without_trailing_blanks(path);
  if (path.empty() || path.size() > ADDON_PATH_MOST || path.find('\0') != std::string_view::npos)
    return ZovSave::NOT_OPENED;
  const std::string target(path);
  const ZovPathParts parts = split_zov_path(target);
  std::string pattern = parts.folder + "." + parts.name + parts.extension + ".XXXXXX";
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return ZovSave::NOT_OPENED;
  struct stat old {};
  const mode_t mode =
      ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : new_file_mode();
  const bool written = write_zov_file(fd);  // a failed write is reported by the writer
  bool whole = written && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  whole = ::close(fd) == 0 && whole;
  if (written && !whole) show_zov_write_error();
  if (whole && ::rename(temp.data(), target.c_str()) == 0) return ZovSave::WRITTEN;
  ::unlink(temp.data());
  return whole ? ZovSave::NOT_OPENED : ZovSave::NOT_WRITTEN;
}
