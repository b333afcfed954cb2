// Folder listings into text files, and their line sort.
#include "engine/store/directory_listing.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/file_utilities.h"

namespace {

// Writes one text line for each matching folder entry, then sorts the finished file. The listing
// closes its output before the sort, which opens the same path twice: once to read it whole into
// memory, once to rewrite it. Entries are held without their newlines, which are put back on
// writing.
constexpr std::size_t SORT_PIECE_CHARS = 119;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

// The four attribute letters: read-only, system, hidden, archive.
std::string attribute_letters(const std::string& path, const std::string& name) {
  std::string letters = "----";
  // This shows what the running process may do, not the mode bits alone.
  if (::access(path.c_str(), W_OK) != 0) letters[0] = 'R';
  if (name.size() > 1 && name[0] == '.' && name != "..") letters[2] = 'H';
  return letters;
}

// The date and time columns of a detailed line: "mm-dd-yy  hh:mmAM".
std::string date_time_columns(std::time_t when) {
  std::tm t{};
  ::localtime_r(&when, &t);
  char text[32];
  // The hour is turned into 12-hour form: 0 gives 12 with AM, 12 gives 12 with PM, 13 gives 01.
  std::snprintf(text, sizeof text, "%2.2d-%2.2d-%2.2d  %2.2d:%2.2d%2s", t.tm_mon + 1, t.tm_mday, t.tm_year % 100,
                (t.tm_hour + 11) % 12 + 1, t.tm_min, t.tm_hour < 12 ? "AM" : "PM");
  return text;
}

// Both detailed forms must have the same width before the name, since the sort key starts there: 4
// letters, 2 blanks, 17 for date and time and 15 for the size or folder mark make 38.
std::string listing_line(std::int32_t kind, const std::string& path, const std::string& name, const struct stat& st) {
  if (kind != LIST_FILE_DETAILS && kind != LIST_FOLDER_DETAILS) return name + "\n";
  std::string line = attribute_letters(path, name) + "  " + date_time_columns(st.st_mtime);
  char size[32];
  if (kind == LIST_FILE_DETAILS) {
    std::snprintf(size, sizeof size, "  %12lld ", static_cast<long long>(st.st_size));
    line += size;
  } else {
    line += "       <DIR>   ";
  }
  return line + name + "\n";
}

// The byte is compared unsigned, so bytes above 127 sort after ASCII whether or not char is
// signed.
unsigned char key_byte(const std::string& entry, std::size_t at) {
  const auto c = static_cast<unsigned char>(entry[at]);
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// <0, 0, >0 as the key of a sorts before, with or after the key of b.
int compare_keys(const std::string& a, const std::string& b, std::size_t column) {
  std::size_t i = column;
  for (;; ++i) {
    const bool a_end = i >= a.size();
    const bool b_end = i >= b.size();
    // The key that ends first sorts first; two keys that end together are equal, also when both
    // lines are shorter than the column.
    if (a_end || b_end) return (a_end ? 0 : 1) - (b_end ? 0 : 1);
    const int d = key_byte(a, i) - key_byte(b, i);
    if (d != 0) return d;
  }
}

bool read_sort_entries(const std::string& path, std::vector<std::string>& entries) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return false;
  std::string line;
  // Tells an unfinished last line from a file that ends with a newline, so no empty entry is added
  // at the end.
  bool pending = false;
  int c = 0;
  while ((c = std::fgetc(f.get())) != EOF) {
    if (c == '\n') {
      entries.push_back(std::move(line));
      line.clear();
      pending = false;
      continue;
    }
    // The split waits for the next character: 119 characters stay one entry, 250 become 119, 119
    // and 12.
    if (line.size() == SORT_PIECE_CHARS) {  // a longer line goes on as a new entry
      entries.push_back(std::move(line));
      line.clear();
    }
    line.push_back(static_cast<char>(c));
    pending = true;
  }
  if (pending) entries.push_back(std::move(line));
  return std::ferror(f.get()) == 0;
}

}  // namespace

bool sort_text_file_lines(std::string_view file, std::int32_t order, std::int32_t key_column) {
  const std::string path = name_from_field(file);
  std::vector<std::string> entries;
  // A failed read returns here, before the file is opened for writing and so emptied.
  if (path.empty() || !read_sort_entries(path, entries)) return false;
  const std::size_t column = key_column > 0 ? static_cast<std::size_t>(key_column) : 0;
  const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(entries.size());
  // Shell sort: for 10 entries the gaps are 5, 2 and 1. Entries with equal keys are not swapped
  // with each other, but the wide gaps can still change their order.
  for (std::ptrdiff_t gap = count / 2; gap > 0; gap /= 2) {
    for (std::ptrdiff_t i = gap; i < count; ++i) {
      for (std::ptrdiff_t j = i - gap; j >= 0; j -= gap) {
        const int c =
            compare_keys(entries[static_cast<std::size_t>(j)], entries[static_cast<std::size_t>(j + gap)], column);
        if (order == 0 ? c <= 0 : c >= 0) break;
        std::swap(entries[static_cast<std::size_t>(j)], entries[static_cast<std::size_t>(j + gap)]);
      }
    }
  }
  File out(std::fopen(path.c_str(), "wb"));
  if (!out) return false;
  for (const std::string& e : entries) {
    if (std::fwrite(e.data(), 1, e.size(), out.get()) != e.size() || std::fputc('\n', out.get()) == EOF) return false;
  }
  // Flushing here brings out write errors still held in the buffer; the closer ignores the result
  // of fclose.
  return std::fflush(out.get()) == 0;
}

std::int32_t list_directory_to_file(std::string_view list_file, std::string_view pattern, std::int32_t mode) {
  // Mode 12, for example, appends with kind 2.
  const bool append = mode > LIST_APPEND;
  const std::int32_t kind = append ? mode - LIST_APPEND : mode;
  const std::string list_path = name_from_field(list_file);
  File list(list_path.empty() ? nullptr : std::fopen(list_path.c_str(), append ? "ab" : "wb"));
  if (!list) return append ? 1 : 2;

  const std::string full = name_from_field(pattern);
  const std::size_t slash = full.rfind('/');
  // The folder keeps its slash so that names can be joined to it: "a/b*" gives "a/" and "b*".
  // Without a slash "." is searched, but paths stay bare names.
  std::string folder = slash == std::string::npos ? std::string(".") : full.substr(0, slash + 1);
  std::string match = slash == std::string::npos ? full : full.substr(slash + 1);
  if (match.empty()) match = "*";

  std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
  if (!dir) {
    if (errno != ENOENT && errno != ENOTDIR) return 3;
  } else {
    for (;;) {
      // readdir returns null both at the end and on an error; only a cleared errno tells them
      // apart.
      errno = 0;
      const dirent* entry = ::readdir(dir.get());
      if (entry == nullptr) {
        if (errno != 0) return 4;
        break;
      }
      const std::string name = entry->d_name;
      // With no flags, "*" also matches names that begin with a dot, including "." and "..".
      if (::fnmatch(match.c_str(), name.c_str(), 0) != 0) continue;
      const std::string path = (slash == std::string::npos ? std::string() : folder) + name;
      struct stat st {};
      if (::stat(path.c_str(), &st) != 0) continue;  // a dangling link or an entry gone meanwhile
      const bool is_folder = S_ISDIR(st.st_mode);
      if ((kind == LIST_FILE_DETAILS && is_folder) ||
          ((kind == LIST_FOLDER_NAMES || kind == LIST_FOLDER_DETAILS) && !is_folder))
        continue;
      const std::string line = listing_line(kind, path, name, st);
      if (std::fwrite(line.data(), 1, line.size(), list.get()) != line.size()) return 4;
    }
  }
  // Closed by hand to check the result and to get all lines on file before the sort reads them.
  // Odd kinds hold bare names and sort from column 0. After an append the older lines are sorted
  // in as well.
  if (std::fclose(list.release()) != 0) return 4;
  // An unsorted listing is still the whole listing.
  (void)sort_text_file_lines(list_path, 0, kind % 2 == 1 ? 0 : LISTING_NAME_COLUMN);
  return 0;
}
