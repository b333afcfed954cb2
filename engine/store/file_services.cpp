// Temporary files of the store in the TMPDIR folder.
#include "engine/store/file_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/exec/engine_main.h"
#include "platform/os/os_services.h"

namespace {

std::string temp_folder() {
  std::string folder = engine_startup.temp_folder;
  if (folder.empty()) folder = system_temp_folder();
  if (folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

TempFile create_temp_file(std::string_view prefix) {
  std::string path = temp_folder();
  path += prefix.substr(0, 3);
  path += "XXXXXX";
  std::vector<char> name(path.begin(), path.end());
  name.push_back('\0');
  // mkstemp creates the file with mode 0600 and opens it exclusively.
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return {};
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return {fd, std::string(name.data())};
}

std::string new_temp_file_name(std::string_view, std::string_view prefix) {
  TempFile file = create_temp_file(prefix);
  if (file.fd >= 0) ::close(file.fd);
  return file.name;
}
