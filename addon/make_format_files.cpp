// The build's writer of the add-on's format and sticker files: reads their
// description (addon/format_files.txt), draws each file's lines and notes
// into an entity store of its own and writes it with the program's .zov
// writer, then adds the references to the extract's text slots, which the
// writer has no entity for.
//   make_format_files DESCRIPTION FOLDER
// A file whose bytes are already in the folder is left as it is (its time
// brought up to date), so that builds sharing the folder write nothing.
//
// Sections: the description; the store; one file; main.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "addon/addon_state.h"
#include "addon/zov_format.h"
#include "addon/zov_writer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/state_defaults.h"
#include "engine/files/new_drawing_defaults.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/property_records.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/store/work_file_layout.h"
#include "platform/units/units.h"

namespace fs = std::filesystem;

namespace {

// ---- The description -------------------------------------------------------------

struct Item {
  enum Kind { LINE, NOTE, MEK } kind = LINE;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string text;
  std::int32_t slot = 0;
};

struct FormatFile {
  std::string name;
  std::int32_t size = 0;
  float paper_x = 0, paper_y = 0;
  std::vector<Item> items;
};

// The statements of a line as words; the rest of a note's line is its text.
std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool number(const std::string& word, float& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtof(word.c_str(), &end);
  return errno == 0 && end != word.c_str() && *end == '\0';
}

// The text after the first `skip` words of a line.
std::string rest_of(const std::string& line, std::size_t skip) {
  std::size_t at = 0;
  for (std::size_t k = 0; k < skip; ++k) {
    at = line.find_first_not_of(" \t", at);
    at = line.find_first_of(" \t", at);
  }
  at = line.find_first_not_of(" \t", at);
  return at == std::string::npos ? std::string() : line.substr(at, line.find_last_not_of(" \t") - at + 1);
}

class Description {
 public:
  std::vector<FormatFile> files;

  // False, with the line and the reason on standard error, at the first
  // statement that cannot be read.
  bool read(const std::string& path) {
    path_ = path;
    std::ifstream in(path);
    if (!in) return fail(0, "cannot be read");
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      const std::size_t hash = line.find('#');
      if (hash != std::string::npos) line.erase(hash);
      if (!statement(line)) return fail(n, "is not a statement of the description");
    }
    if (!block_.empty()) return fail(0, "ends inside block " + block_);
    return true;
  }

 private:
  bool fail(int line, const std::string& why) {
    std::fprintf(stderr, "%s: line %d %s\n", path_.c_str(), line, why.c_str());
    return false;
  }

  std::vector<Item>* target() {
    if (!block_.empty()) return &blocks_[block_];
    return files.empty() ? nullptr : &files.back().items;
  }

  bool statement(const std::string& line) {
    const std::vector<std::string> w = words_of(line);
    if (w.empty()) return true;
    float v[4] = {};
    auto numbers = [&](std::size_t from, std::size_t count) {
      if (w.size() < from + count) return false;
      for (std::size_t k = 0; k < count; ++k)
        if (!number(w[from + k], v[k])) return false;
      return true;
    };
    if (w[0] == "block" && w.size() == 2 && block_.empty()) {
      block_ = w[1];
      blocks_[block_].clear();
      return true;
    }
    if (w[0] == "end" && w.size() == 1 && !block_.empty()) {
      block_.clear();
      return true;
    }
    if (w[0] == "file" && w.size() == 5 && block_.empty() && numbers(2, 3)) {
      files.push_back({w[1], static_cast<std::int32_t>(v[0]), v[1], v[2], {}});
      return !w[1].empty() && w[1].find('/') == std::string::npos;
    }
    std::vector<Item>* items = target();
    if (items == nullptr) return false;
    if (w[0] == "line" && w.size() == 5 && numbers(1, 4)) {
      items->push_back({Item::LINE, v[0], v[1], v[2], v[3], {}, 0});
      return true;
    }
    if (w[0] == "rect" && w.size() == 5 && numbers(1, 4)) {
      const float x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3];
      for (const auto& e : {std::array<float, 4>{x1, y1, x2, y1}, std::array<float, 4>{x2, y1, x2, y2},
                            std::array<float, 4>{x2, y2, x1, y2}, std::array<float, 4>{x1, y2, x1, y1}})
        items->push_back({Item::LINE, e[0], e[1], e[2], e[3], {}, 0});
      return true;
    }
    if (w[0] == "note" && w.size() >= 4 && numbers(1, 2)) {
      items->push_back({Item::NOTE, v[0], v[1], 0, 0, rest_of(line, 3), 0});
      return true;
    }
    if (w[0] == "mek" && w.size() == 4 && numbers(1, 3) && v[2] >= 1 && v[2] <= static_cast<float>(MEK_FIELD_COUNT)) {
      items->push_back({Item::MEK, v[0], v[1], 0, 0, {}, static_cast<std::int32_t>(v[2])});
      return true;
    }
    if (w[0] == "place" && w.size() == 4 && numbers(2, 2) && blocks_.count(w[1]) == 1 && w[1] != block_) {
      for (Item item : blocks_[w[1]]) {
        item.x1 += v[0], item.y1 += v[1], item.x2 += v[0], item.y2 += v[1];
        items->push_back(item);
      }
      return true;
    }
    return false;
  }

  std::string path_;
  std::string block_;  // the block being read, or none
  std::map<std::string, std::vector<Item>> blocks_;
};

// ---- The store -------------------------------------------------------------------

constexpr std::int32_t BODY_LINK = LINK_DRAWING_MANAGEMENT;
constexpr std::int32_t CONSOLE_UNIT = 6;
constexpr float TEXT_SIZE = 0.1f;

// A work file of a few areas in `folder`, the store empty on it with the
// standard views. False when the work file cannot be made.
bool open_store(const fs::path& folder) {
  engine_startup.temp_folder = folder.string() + "/";
  // What the engine says on the console goes to a scratch file: a build
  // shows only the generator's own lines.
  units::OpenSpec console;
  console.file = (folder / "console.txt").string();
  console.status = units::Status::Replace;
  if (units::open_unit(CONSOLE_UNIT, console) != 0) return false;
  if (openwork((folder / "vudo.formats").string()) != 0 || create_block_scratch_files() != 0) return false;
  ICNTL.separate_files = 1;
  ICNTL.no_display = 1;
  ICNTL.stream_mode = 0;
  std::int32_t header[BLOCK_WORDS] = {};
  // Save, patterns and user areas of one block each, the working drawing,
  // four scratch areas and the display buffer.
  const std::int32_t sizes[WORK_AREA_COUNT] = {1, 1, 1, 20000, 2000, 2000, 2000, 2000, 220};
  std::copy(sizes, sizes + WORK_AREA_COUNT, header + HEADER_AREA_WORD - 1);
  if (write_work_file_blocks(0, BLOCK_WORDS, header) != 0) return false;
  open_entity_database(header);
  create_standard_views();
  return true;
}

void make_line(const Item& l) {
  const float reals[8] = {0.0f, 1.0f, l.x1, l.y1, 0.0f, l.x2, l.y2, 0.0f};
  std::int32_t id = 0, status = 0;
  eu11(TYPE_LINE, 1, 0, nullptr, 8, reals, id, status);
}

// A note in the built-in font: its format word, the character count, the
// text four characters a word; the place, size, depth, angle and the text
// ratios (spacing, aspect, line spacing).
void make_note(const Item& n) {
  std::vector<std::int32_t> ints(2 + (n.text.size() + 3) / 4, 0);
  ints[1] = static_cast<std::int32_t>(n.text.size());
  zov_text_to_entity_words(n.text, std::span<std::int32_t>(ints).subspan(2));
  const float reals[13] = {n.x1, n.y1, TEXT_SIZE, 0.0f, 0.0f, 0.9f, 0.9f, 1.5f, 0, 0, 0, 0, 0};
  std::int32_t id = 0, status = 0;
  eu11(TYPE_NOTE, 1, static_cast<std::int32_t>(ints.size()), ints.data(), 13, reals, id, status);
}

// ---- One file --------------------------------------------------------------------

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void put_word(std::string& bytes, std::uint32_t w) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((w >> shift) & 0xFF));
}

// The file's bytes as the program writes its drawing, with the extract
// references before the end word; nothing when the writer failed.
std::optional<std::string> file_bytes(const FormatFile& f, const fs::path& scratch) {
  for (const std::int32_t id : all_entity_ids(1)) eu15(id);
  for (const Item& item : f.items) {
    if (item.kind == Item::LINE) make_line(item);
    if (item.kind == Item::NOTE) make_note(item);
  }
  addon_state.format_size = f.size;
  addon_state.paper_x = f.paper_x;
  addon_state.paper_y = f.paper_y;
  addon_state.sticker_number = 0;
  addon_state.sticker_x = addon_state.sticker_y = 0.0f;
  const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return std::nullopt;
  const bool written = write_zov_file(fd);
  if (::close(fd) != 0 || !written) return std::nullopt;
  std::string bytes = read_bytes(scratch);
  std::string end;
  put_word(end, ZOV_END_WORD);
  if (bytes.size() < 4 || bytes.compare(bytes.size() - 4, 4, end) != 0) return std::nullopt;
  bytes.resize(bytes.size() - 4);
  // Slot k is named by the selector 100 (k + 1).
  for (const Item& item : f.items) {
    if (item.kind != Item::MEK) continue;
    ZovRecord r;
    r.opcode = ZOV_OP_MEK_TEXT_REFERENCE;
    r.reals = {item.x1, item.y1};
    r.ints = {0, 100 * (item.slot + 1)};
    std::vector<std::uint32_t> words;
    if (!encode_zov_record(r, words)) return std::nullopt;
    for (const std::uint32_t w : words) put_word(bytes, w);
  }
  return bytes + end;
}

// Writes `bytes` as `path` unless the file holds them already: through a
// scratch name in the same folder, moved into place whole.
bool store_file(const fs::path& path, const std::string& bytes) {
  std::error_code error;
  if (fs::exists(path, error) && read_bytes(path) == bytes) {
    fs::last_write_time(path, fs::file_time_type::clock::now(), error);
    return true;
  }
  const fs::path part = path.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) return false;
  }
  fs::rename(part, path, error);
  return !error;
}

// ---- main ------------------------------------------------------------------------

Description description;
fs::path out_folder, scratch_folder;
bool all_written = false;

void write_every_file() {
  all_written = true;
  for (const FormatFile& f : description.files) {
    const std::optional<std::string> bytes = file_bytes(f, scratch_folder / "file.zov");
    if (!bytes || !store_file(out_folder / f.name, *bytes)) {
      std::fprintf(stderr, "make_format_files: %s could not be written\n", (out_folder / f.name).c_str());
      all_written = false;
    }
  }
  clink(LINK_END);
}

// A database error (the store full among them) ends the run.
void store_failed() {
  std::fprintf(stderr, "make_format_files: the store ended in database error %d\n", directory_word(DIR_DB_ERROR));
  all_written = false;
  clink(LINK_END);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_format_files DESCRIPTION FOLDER\n");
    return 2;
  }
  if (!description.read(argv[1])) return 1;
  out_folder = argv[2];
  std::error_code error;
  fs::create_directories(out_folder, error);
  std::string scratch = (fs::temp_directory_path(error) / "zovozi-formats-XXXXXX").string();
  if (::mkdtemp(scratch.data()) == nullptr) {
    std::fprintf(stderr, "make_format_files: no scratch folder\n");
    return 1;
  }
  scratch_folder = scratch;
  if (!open_store(scratch_folder)) {
    std::fprintf(stderr, "make_format_files: no work file in %s\n", scratch.c_str());
    fs::remove_all(scratch_folder, error);
    return 1;
  }
  ADCOM.return_link = LINK_OPERATIONS_MENU;
  set_link_entry(BODY_LINK, write_every_file);
  set_link_entry(LINK_OPERATIONS_MENU, store_failed);
  clink(BODY_LINK);
  delete_block_scratch_files();
  close_work_file();
  (void)units::close_unit(CONSOLE_UNIT);
  fs::remove_all(scratch_folder, error);
  return all_written ? 0 : 1;
}
