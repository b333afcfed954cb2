// Internal files: records kept in a character buffer.
#include <algorithm>
#include <cstring>

#include "platform/units/units.h"

namespace units {

InternalFile::InternalFile(char* buffer, std::size_t length, std::size_t records)
    : buffer_(buffer), length_(length), records_(buffer ? records : 0) {}

int InternalFile::write_text(std::string_view record) {
  if (next_ >= records_) return END_OF_FILE;
  char* r = buffer_ + next_ * length_;
  const std::size_t n = std::min(record.size(), length_);
  if (n > 0) std::memcpy(r, record.data(), n);
  std::memset(r + n, ' ', length_ - n);
  ++next_;
  return 0;
}

int InternalFile::read_text(std::string& record) {
  record.clear();
  if (next_ >= records_) return END_OF_FILE;
  record.assign(buffer_ + next_ * length_, length_);
  ++next_;
  return 0;
}

}  // namespace units
