// Paths of the add-on: joining, splitting, the default extension and cut
// copies into fixed fields.
#include "addon/addon_paths.h"

#include <algorithm>
#include <cstring>

void copy_cut(std::span<char> field, std::string_view text) {
  if (field.empty()) return;
  text = text.substr(0, std::min(text.find('\0'), text.size()));
  const std::size_t n = std::min(text.size(), field.size() - 1);
  if (n > 0) std::memcpy(field.data(), text.data(), n);
  std::memset(field.data() + n, 0, field.size() - n);
}

ZovPathParts split_zov_path(std::string_view path) {
  ZovPathParts parts;
  const std::size_t slash = path.rfind('/');
  std::string_view file = path;
  if (slash != std::string_view::npos) {
    parts.folder = std::string(path.substr(0, slash + 1));
    file = path.substr(slash + 1);
  }
  const std::size_t dot = file.rfind('.');
  // A leading dot names a hidden file, not an extension.
  if (dot != std::string_view::npos && dot > 0) {
    parts.name = std::string(file.substr(0, dot));
    parts.extension = std::string(file.substr(dot));
  } else {
    parts.name = std::string(file);
  }
  return parts;
}

std::string with_zov_extension(std::string_view path) {
  if (!split_zov_path(path).extension.empty()) return std::string(path);
  return std::string(path) + ".zov";
}

std::string join_addon_path(std::string_view folder, std::string_view name) {
  if (folder.empty() || (!name.empty() && name.front() == '/')) return std::string(name);
  std::string path(folder);
  if (path.back() != '/') path += '/';
  return path + std::string(name);
}

bool same_word_any_case(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}
