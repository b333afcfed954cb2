// The name of the file a read command takes.
#include "output/import/name_to_read.h"

#include <vector>

#include "engine/exec/block_icntl.h"

std::optional<std::string> name_to_read(std::size_t most, std::int32_t (*chosen)(std::span<char>),
                                        bool (*choose)(std::string&),
                                        const std::function<std::optional<std::string>()>& typed) {
  if (ICNTL.dialog_mode == 1) {
    std::vector<char> buffer(most);
    const std::int32_t length = chosen(buffer);
    if (length < 1) return std::nullopt;
    return std::string(buffer.data(), static_cast<std::size_t>(length));
  }
  if (ICNTL.file_choosers != 0) {
    std::string path;
    if (!choose(path) || path.empty()) return std::nullopt;
    return path;
  }
  return typed();
}
