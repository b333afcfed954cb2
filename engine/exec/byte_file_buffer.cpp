// The write buffer of a byte file.
#include "engine/exec/byte_file_buffer.h"

#include "engine/exec/byte_files.h"

bool ByteFileBuffer::switch_to(std::int32_t descriptor) {
  if (descriptor == descriptor_) return true;
  const bool written = flush();
  descriptor_ = descriptor;
  bytes_.reserve(BYTES + 256);
  return written;
}

bool ByteFileBuffer::put(std::int32_t descriptor, std::string_view bytes) {
  bool written = switch_to(descriptor);
  bytes_.append(bytes);
  if (bytes_.size() >= BYTES) written = flush() && written;
  return written;
}

bool ByteFileBuffer::put_line(std::int32_t descriptor, std::string_view line) {
  bool written = switch_to(descriptor);
  bytes_.append(line);
  bytes_.push_back('\n');
  if (bytes_.size() >= BYTES) written = flush() && written;
  return written;
}

bool ByteFileBuffer::flush() {
  if (bytes_.empty()) return true;
  std::int32_t count = -1;
  write_file_bytes_at_record(descriptor_, 0, bytes_.data(), static_cast<std::int32_t>(bytes_.size()), count);
  const bool whole = count == static_cast<std::int32_t>(bytes_.size());
  bytes_.clear();
  return whole;
}
