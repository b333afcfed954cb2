// Reading the optional text files of the home folder that replace built-in
// texts (menus, prompt tables, form labels, status-line captions).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One such file, open on unit 98 for reading while the object lives. Lines
// that cannot be used as they stand are noted; the notes are reported in one
// message when the file is closed, so a bad file never goes unmentioned.
class MenuTextFile {
 public:
  // Opens the file when it exists; a missing file is not a problem.
  explicit MenuTextFile(std::string path);
  ~MenuTextFile();
  MenuTextFile(const MenuTextFile&) = delete;
  MenuTextFile& operator=(const MenuTextFile&) = delete;

  bool is_open() const { return open_; }
  const std::string& path() const { return path_; }

  enum class Line { Text, Bad, End };
  // Reads the next line into text. A final carriage return is dropped and
  // tabs become blanks; a text longer than `used` characters (without its
  // trailing blanks) is cut and noted. A line holding other control
  // characters is noted and returned as Bad, with an empty text. The text
  // never holds more than `used` characters.
  Line read(std::string& text, std::size_t used);
  // Notes a problem, reported when the file is closed.
  void note(const std::string& problem);
  // Lines read so far.
  std::int32_t lines_read() const { return lines_read_; }

 private:
  std::string path_;
  bool open_ = false;
  bool at_end_ = false;
  std::int32_t lines_read_ = 0;
  std::int32_t problems_ = 0;
  std::string first_problem_;
};

// Reports a problem of a menu, prompt, label or status-line file.
void report_menu_file_problem(const std::string& path, const std::string& text);
