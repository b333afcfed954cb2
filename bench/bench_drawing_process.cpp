// One drawing-file step of line entities in a process of its own, so that
// its time includes what a fresh process pays (first touches of every
// buffer) and its peak resident memory is the step's alone:
//   bench_drawing_process create-save FOLDER N   N lines made, then saved as
//                                                FOLDER/BENCH.dwg
//   bench_drawing_process retrieve FOLDER N      FOLDER/BENCH.dwg retrieved
//                                                (every check and repair)
//   bench_drawing_process create-save-shown FOLDER N
//                                                N unit diagonals on a 900 x
//                                                900 lattice in a drawing
//                                                that shows its model view,
//                                                as every drawing made in the
//                                                program does (its eight
//                                                standard views, view 1 laid
//                                                out), saved as FOLDER/BENCH.dwg
//   bench_drawing_process open FOLDER N          the program started with
//                                                -nodisplay on FOLDER/BENCH.dwg
//                                                (in FOLDER, a HOME of its
//                                                own there), timed until it
//                                                waits at its first prompt:
//                                                the retrieve and, for a
//                                                drawing that shows its view,
//                                                the fit and the repaints
//   bench_drawing_process open-window FOLDER N   the same in the window (Qt's
//                                                offscreen platform unless
//                                                QT_QPA_PLATFORM says
//                                                otherwise), timed until it
//                                                idles waiting for input
//   bench_drawing_process save-in-program FOLDER N
//                                                FOLDER/BENCH.dwg opened in the
//                                                program at the console and
//                                                saved there (not timed): a
//                                                drawing saved after it was
//                                                shown, its lines' pick
//                                                positions those of its view
// Prints one line of JSON: the step's wall-clock and processor seconds and
// the process's peak resident memory (MiB). The opening steps time the
// program built beside this one, or ZOVOZI_BENCH_PROGRAM.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/bench_store.h"
#include "engine/files/new_drawing_defaults.h"
#include "engine/store/drawing_retrieve.h"

extern char** environ;

namespace {

// The peak resident memory of this process's own image (VmHWM): unlike
// getrusage's maximum, which execve keeps from the process that started
// this one, it counts this program alone.
double peak_resident_mib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return -1.0;
}

// ---- The program opening a drawing ----

struct ProgramRun {
  pid_t pid = -1;
  int input = -1;  // its standard input, kept open: at the end of it the program quits
  int output = -1;  // its standard output and error
};

// Starts `program` in `folder` with a HOME, TMPDIR and configuration folder
// of its own under `home` and the bundled data folder.
ProgramRun start_program(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                         const std::string& home) {
  std::filesystem::create_directories(home + "/home");
  std::filesystem::create_directories(home + "/tmp");
  std::filesystem::create_directories(home + "/config");
  std::vector<std::string> env_words;
  const auto replaced = [](const std::string& word) {
    for (const char* name : {"HOME=", "TMPDIR=", "XDG_CONFIG_HOME=", "ZIVADUZ="})
      if (word.rfind(name, 0) == 0) return true;
    return false;
  };
  for (char** e = environ; *e != nullptr; ++e)
    if (!replaced(*e)) env_words.emplace_back(*e);
  env_words.push_back("HOME=" + home + "/home");
  env_words.push_back("TMPDIR=" + home + "/tmp");
  env_words.push_back("XDG_CONFIG_HOME=" + home + "/config");
  env_words.push_back(std::string("ZIVADUZ=") + ZOVOZI_DATA_DIR);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) env_words.emplace_back("QT_QPA_PLATFORM=offscreen");
  std::vector<char*> envp;
  for (std::string& w : env_words) envp.push_back(w.data());
  envp.push_back(nullptr);
  std::vector<std::string> argv_words{program};
  argv_words.insert(argv_words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : argv_words) argv.push_back(w.data());
  argv.push_back(nullptr);

  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  ProgramRun run;
  if (posix_spawn(&run.pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) run.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  run.input = in[1];
  run.output = out[0];
  fcntl(run.output, F_SETFL, O_NONBLOCK);
  return run;
}

// Reads what the program wrote so far onto `text`; false at its end.
bool read_output(int fd, std::string& text) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    return got < 0 && errno == EAGAIN;
  }
}

// The program's exit status once its input ended and its output was read.
int finish_program(ProgramRun& run, std::string& text) {
  close(run.input);
  for (;;) {
    pollfd p{run.output, POLLIN, 0};
    poll(&p, 1, 1000);
    if (!read_output(run.output, text)) break;
  }
  close(run.output);
  int status = 0;
  waitpid(run.pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

std::string read_proc(pid_t pid, const std::string& name) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/" + name);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The processor seconds the process's threads have run (the scheduler's
// nanosecond count, where the tick count of /proc/PID/stat has 10 ms).
double program_processor_seconds(pid_t pid) {
  double sum = 0;
  std::error_code failed;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", failed)) {
    std::ifstream f(task.path() / "schedstat");
    double ns = 0;
    if (f >> ns) sum += ns * 1e-9;
  }
  return sum;
}

// Whether the program sleeps in a wait for input: its state is S and the
// call it sleeps in is poll, ppoll, select, pselect6 or read.
bool waiting_for_input(pid_t pid) {
  const std::string stat = read_proc(pid, "stat");
  const std::size_t close_paren = stat.rfind(')');
  if (close_paren == std::string::npos || close_paren + 2 >= stat.size() || stat[close_paren + 2] != 'S') return false;
  const long call = std::atol(read_proc(pid, "syscall").c_str());
  return call == 0 || call == 7 || call == 23 || call == 270 || call == 271;
}

double program_peak_resident_mib(pid_t pid) {
  std::istringstream status(read_proc(pid, "status"));
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return -1.0;
}

// The text of the menu the program shows once a drawing is open.
constexpr const char* FIRST_PROMPT = "Main Menu";
// The window shows its menu on the screen: the program waits for input once
// it sleeps in a wait with its processor time still for this long.
constexpr double IDLE_SECONDS = 0.3;
// What a sleeping window's timers may use meanwhile.
constexpr double IDLE_PROCESSOR_SECONDS = 0.002;

struct OpenTimes {
  double wall = 0, cpu = 0, peak = 0;
  bool ok = false;
};

// The program to run: another build's may be timed on the same drawing.
std::string program_to_run() {
  const char* chosen = std::getenv("ZOVOZI_BENCH_PROGRAM");
  return chosen != nullptr && *chosen != '\0' ? chosen : ZOVOZI_PROGRAM;
}

// The first run in a fresh HOME asks for the work file's layout: that run,
// without a drawing, is made once for FOLDER's HOME. False when it failed.
bool prepare_program_home(const std::string& program, const std::string& folder, const std::string& home) {
  if (std::filesystem::exists(home + "/ready")) return true;
  ProgramRun setup = start_program(program, {"-nodisplay", "-user", "bench"}, folder, home);
  if (setup.pid < 0) return false;
  const std::string accept(10, '<');
  if (write(setup.input, accept.data(), accept.size()) != static_cast<ssize_t>(accept.size())) return false;
  std::string text;
  if (finish_program(setup, text) != 0) return false;
  std::ofstream(home + "/ready") << "1\n";
  return true;
}

// FOLDER/BENCH.dwg opened at the console and saved from the main menu
// (Save/Quit/New: save, quit, no new drawing). False when it failed.
bool save_in_program(const std::string& folder) {
  const std::string home = folder + "/program-home";
  const std::string program = program_to_run();
  if (!prepare_program_home(program, folder, home)) return false;
  ProgramRun run = start_program(program, {"BENCH", "-user", "bench", "-nodisplay"}, folder, home);
  if (run.pid < 0) return false;
  const std::string keys = "4y\ny\nn\n";
  if (write(run.input, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return false;
  std::string text;
  const int code = finish_program(run, text);
  if (code != 0) std::fprintf(stderr, "%s", text.c_str());
  return code == 0;
}

// The program opens FOLDER/BENCH.dwg given on its command line: timed from
// its start until it waits at the main menu (`window`: until the window
// idles).
OpenTimes time_program_open(const std::string& folder, bool window) {
  const std::string home = folder + "/program-home";
  const std::string program = program_to_run();
  if (!prepare_program_home(program, folder, home)) return {};
  OpenTimes t;
  const double wall = bench::wall_seconds();
  std::vector<std::string> args{"BENCH", "-user", "bench"};
  if (!window) args.push_back("-nodisplay");
  ProgramRun run = start_program(program, args, folder, home);
  if (run.pid < 0) return {};
  std::string text;
  bool at_prompt = false;
  double idle_since = -1, idle_cpu = 0;
  while (!at_prompt) {
    if (!read_output(run.output, text)) break;
    if (!window) {
      at_prompt = text.find(FIRST_PROMPT) != std::string::npos && waiting_for_input(run.pid);
      if (at_prompt) {
        t.wall = bench::wall_seconds() - wall;
        t.cpu = program_processor_seconds(run.pid);
      }
    } else if (!waiting_for_input(run.pid)) {
      idle_since = -1;
    } else {
      const double now = bench::wall_seconds();
      const double cpu = program_processor_seconds(run.pid);
      if (idle_since < 0 || cpu - idle_cpu > IDLE_PROCESSOR_SECONDS) {
        idle_since = now;
        idle_cpu = cpu;
        t.wall = now - wall;
        t.cpu = cpu;
      }
      at_prompt = now - idle_since >= IDLE_SECONDS;
    }
    if (!at_prompt) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  t.peak = program_peak_resident_mib(run.pid);
  // The console session ends at the end of its input; the window is told
  // to stop (and saves for recovery, as on any stop).
  if (window) kill(run.pid, SIGTERM);
  const int code = finish_program(run, text);
  t.ok = at_prompt && (code == 0 || (window && code == 128 + SIGTERM));
  if (!t.ok) std::fprintf(stderr, "%s", text.c_str());
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s create-save|retrieve|create-save-shown|open|open-window|save-in-program FOLDER N\n",
                 argv[0]);
    return 2;
  }
  const std::string step = argv[1];
  const std::string folder = argv[2];
  const std::int64_t n = std::atoll(argv[3]);
  if (step == "save-in-program") {
    if (!save_in_program(folder)) return 1;
    std::printf("{\"step\": \"%s\", \"n\": %lld}\n", step.c_str(), static_cast<long long>(n));
    return 0;
  }
  if (step == "open" || step == "open-window") {
    const OpenTimes t = time_program_open(folder, step == "open-window");
    if (!t.ok) return 1;
    std::printf("{\"step\": \"%s\", \"n\": %lld, \"wall\": %.6f, \"cpu\": %.6f, \"peak_rss_MiB\": %.2f}\n",
                step.c_str(), static_cast<long long>(n), t.wall, t.cpu, t.peak);
    return 0;
  }
  if (step != "create-save" && step != "retrieve" && step != "create-save-shown") return 2;
  bench::BenchStore store;
  if (step == "create-save-shown") {
    std::int32_t header[BLOCK_WORDS];
    open_entity_database(header);
    ICNTL.no_display = 1;
    create_standard_views();
  } else {
    store.open_empty();
  }
  bench::name_drawing(folder);
  const double wall = bench::wall_seconds();
  const double cpu = bench::processor_seconds();
  std::int32_t status = 0;
  if (step == "retrieve") {
    pfm03(status);
  } else {
    if (step == "create-save-shown") {
      bench::create_lattice_lines(n);
    } else {
      bench::create_lines(n);
    }
    status = bench::save();
  }
  const double wall_used = bench::wall_seconds() - wall;
  const double cpu_used = bench::processor_seconds() - cpu;
  if (status != (step == "retrieve" ? RETRIEVE_LOADED : SAVE_DONE)) return 1;
  if (step == "retrieve" && static_cast<std::int64_t>(bench::walk_all().size()) != n) return 1;
  std::printf("{\"step\": \"%s\", \"n\": %lld, \"wall\": %.6f, \"cpu\": %.6f, \"peak_rss_MiB\": %.2f}\n", step.c_str(),
              static_cast<long long>(n), wall_used, cpu_used, peak_resident_mib());
  return 0;
}
