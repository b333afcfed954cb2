// The display-list scratch file: open, write, rewind and read its 5-word records.
#include "engine/store/display_list_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/exec/link_dispatch.h"
#include "engine/store/file_services.h"
#include "platform/units/units.h"

namespace {

struct DisplayListFile {
  std::FILE* stream = nullptr;
  std::string name;
  bool reading = false;  // the last transfer was a read: a write must position first
};
DisplayListFile display_list;

}  // namespace

void delete_display_list_file() {
  if (display_list.stream == nullptr) return;
  std::fclose(display_list.stream);
  ::unlink(display_list.name.c_str());
  display_list = {};
}

void open_display_list_file() {
  delete_display_list_file();
  TempFile file = create_temp_file("cad");
  std::FILE* stream = file.fd >= 0 ? ::fdopen(file.fd, "w+b") : nullptr;
  if (stream == nullptr) {
    const int error = errno;
    if (file.fd >= 0) {
      ::close(file.fd);
      ::unlink(file.name.c_str());
    }
    units::write_console_line(std::string("Can't open dynamic scratch file: ") + std::strerror(error));
    clink(LINK_END);
    return;
  }
  display_list.stream = stream;
  display_list.name = std::move(file.name);
}

void write_display_list_record(const DisplayListRecord& record) {
  if (display_list.stream == nullptr) return;
  // Records are always appended, also after a replay has read some.
  if (display_list.reading) std::fseek(display_list.stream, 0, SEEK_END);
  display_list.reading = false;
  std::fwrite(&record, sizeof record, 1, display_list.stream);
}

void rewind_display_list_file() {
  if (display_list.stream == nullptr) return;
  std::rewind(display_list.stream);
  display_list.reading = true;
}

std::int32_t read_display_list_record(DisplayListRecord& record) {
  DisplayListRecord next;
  if (display_list.stream != nullptr && !display_list.reading) {
    std::fseek(display_list.stream, 0, SEEK_CUR);  // a read after a write must position first
    display_list.reading = true;
  }
  if (display_list.stream == nullptr || std::fread(&next, sizeof next, 1, display_list.stream) != 1) {
    record.x = static_cast<float>(DISPLAY_LIST_END);
    return DISPLAY_LIST_END;
  }
  record = next;
  return 0;
}

bool display_list_file_is_open() { return display_list.stream != nullptr; }

const std::string& display_list_file_name() { return display_list.name; }
