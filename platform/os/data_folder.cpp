// The data folder's places beside the program: installed, or in a build folder.
#include "platform/os/data_folder.h"

#include <filesystem>
#include <system_error>

#include "zovozi_build_info.h"

std::string program_folder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::vector<std::string> data_folder_candidates(const std::string& program_dir) {
  if (program_dir.empty()) return {};
  const std::filesystem::path dir(program_dir);
  // Plain joins: the folders are shown as looked in, and a symlinked install
  // is followed by the file system when the folder is opened.
  return {(dir / ZOVOZI_DATA_FROM_PROGRAM).lexically_normal().string(), (dir / "data").string()};
}

bool holds_program_data(const std::string& folder) {
  if (folder.empty()) return false;
  const std::filesystem::path dir(folder);
  std::error_code ec;
  return std::filesystem::is_directory(dir / "menus", ec) && std::filesystem::is_directory(dir / "help", ec);
}

std::string first_data_folder(const std::vector<std::string>& candidates) {
  for (const std::string& folder : candidates)
    if (holds_program_data(folder)) return folder;
  return {};
}

std::string folder_list_text(const std::vector<std::string>& folders) {
  std::string text;
  for (const std::string& folder : folders) {
    if (!text.empty()) text += '\n';
    text += "  " + folder;
  }
  return text;
}
