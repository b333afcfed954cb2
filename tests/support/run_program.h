// Test support: temporary folders and running the built program.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
 public:
  TempDir();
  // A fresh folder under `parent` instead.
  explicit TempDir(const std::filesystem::path& parent);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// A folder of a short path whatever TMPDIR is (/tmp, else the temporary
// folder), to make a TempDir in for a chooser that hands back whole paths
// into a field of fixed length: the chosen path then fits it.
const std::filesystem::path& short_temp_root();

struct RunResult {
  int exit_code = -1;  // the process's exit status, or 128 + signal
  bool timed_out = false;
  std::string out;  // standard output
  std::string err;  // standard error
};

struct RunOptions {
  std::vector<std::string> args;  // after the program name
  std::string input;  // fed on standard input, then closed
  std::map<std::string, std::string> env;  // added to (or replacing) the environment
  std::vector<std::string> unset_env;  // removed from the environment
  std::string working_dir;  // empty: the current folder
  std::chrono::milliseconds time_limit{30000};
  // When nonzero: standard input stays open after `input`, and this signal
  // is sent once all of it was written and standard output holds
  // `signal_after`.
  int signal = 0;
  std::string signal_after;
  // When not empty: the signal waits too until this file exists.
  std::string signal_once_exists;
  // When nonzero: the largest file (bytes) the program may write; a write
  // past it ends the program (SIGXFSZ), as on a disk that is full.
  long long file_size_limit = 0;
};

// Runs `program` with a time limit; the process is killed when it runs over.
RunResult run_program(const std::string& program, const RunOptions& options);

// The first run in a fresh HOME lays out the work file: its form shows the
// nine area sizes, and Enter on each field and once more accepts them.
inline const std::string ACCEPT_WORK_FILE_LAYOUT = "<<<<<<<<<<";

// Runs the built zovozi in a fresh HOME and TMPDIR under `sandbox` (made
// when missing), with the bundled data folder as ZIVADUZ.
RunResult run_zovozi(const TempDir& sandbox, RunOptions options);
// The same for another build of the program (a test's own main program).
RunResult run_zovozi_program(const std::string& program, const TempDir& sandbox, RunOptions options);

// Runs `body` in a forked copy of this process with its standard output and
// error collected; the child ends with body's result as its exit status.
// The parent must not have started threads or a Qt application object.
RunResult run_in_child(const std::function<int()>& body);

// In such a child: lets file permissions bind it as they bind an ordinary
// user. The super-user keeps its identity, so that it still reaches the
// test's folders whatever the mode of the temporary folder above them (an
// ordinary user's uid could not pass a folder of mode 700), and gives up the
// capabilities that pass over permissions; another user changes nothing.
// False when the capabilities could not be given up.
bool bind_to_file_permissions();

// How often `what` stands in `text` (a prompt in a session's output).
inline std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::string read_file(const std::filesystem::path& path);
// The lines of a text file, without their line feeds.
std::vector<std::string> read_lines(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& content);
// How often `what` stands in `text` (a message a run printed, say).
std::size_t occurrences(const std::string& text, const std::string& what);

}  // namespace testsupport
