// Temporary folders and runs of the built program with a time limit, for the tests.
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "tests/support/test_paths.h"

extern char** environ;

namespace testsupport {

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path()) {}

TempDir::TempDir(const std::filesystem::path& parent) {
  std::string templ = (parent / "zovozi-test-XXXXXX").string();
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
  path_ = buf.data();
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

const std::filesystem::path& short_temp_root() {
  static const std::filesystem::path root = [] {
    const std::filesystem::path tmp = "/tmp";
    std::error_code ec;
    if (std::filesystem::is_directory(tmp, ec) && ::access(tmp.c_str(), W_OK | X_OK) == 0) return tmp;
    return std::filesystem::temp_directory_path();
  }();
  return root;
}

namespace {

std::vector<std::string> build_environment(const RunOptions& o) {
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string s(*e);
    auto eq = s.find('=');
    if (eq != std::string::npos) env[s.substr(0, eq)] = s.substr(eq + 1);
  }
  for (const auto& name : o.unset_env) env.erase(name);
  for (const auto& [k, v] : o.env) env[k] = v;
  std::vector<std::string> out;
  for (const auto& [k, v] : env) out.push_back(k + "=" + v);
  return out;
}

}  // namespace

RunResult run_program(const std::string& program, const RunOptions& o) {
  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (::pipe2(in_pipe, O_CLOEXEC) || ::pipe2(out_pipe, O_CLOEXEC) || ::pipe2(err_pipe, O_CLOEXEC))
    throw std::runtime_error("pipe failed");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  if (!o.working_dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, o.working_dir.c_str());

  std::vector<std::string> argv_s{program};
  argv_s.insert(argv_s.end(), o.args.begin(), o.args.end());
  std::vector<char*> argv;
  for (auto& a : argv_s) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_s = build_environment(o);
  std::vector<char*> envp;
  for (auto& e : env_s) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  // The child takes the limit from this process at its start.
  struct rlimit limit_before {};
  ::getrlimit(RLIMIT_FSIZE, &limit_before);
  if (o.file_size_limit > 0) {
    struct rlimit limit = limit_before;
    limit.rlim_cur = std::min<rlim_t>(static_cast<rlim_t>(o.file_size_limit), limit_before.rlim_max);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  if (o.file_size_limit > 0) ::setrlimit(RLIMIT_FSIZE, &limit_before);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in_pipe[0]);
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  if (rc != 0) {
    ::close(in_pipe[1]);
    ::close(out_pipe[0]);
    ::close(err_pipe[0]);
    throw std::runtime_error(std::string("posix_spawn failed: ") + std::strerror(rc));
  }

  RunResult r;
  std::size_t written = 0;
  int in_fd = in_pipe[1];
  bool signalled = false;
  if (o.input.empty() && o.signal == 0) {
    ::close(in_fd);
    in_fd = -1;
  } else {
    ::fcntl(in_fd, F_SETFL, O_NONBLOCK);
  }
  int fds[2] = {out_pipe[0], err_pipe[0]};
  bool open_fd[2] = {true, true};
  auto deadline = std::chrono::steady_clock::now() + o.time_limit;
  signal(SIGPIPE, SIG_IGN);
  while (open_fd[0] || open_fd[1]) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      r.timed_out = true;
      ::kill(pid, SIGKILL);
      break;
    }
    pollfd p[3];
    int np = 0;
    int idx[3];
    for (int i = 0; i < 2; ++i)
      if (open_fd[i]) {
        p[np] = {fds[i], POLLIN, 0};
        idx[np++] = i;
      }
    if (in_fd >= 0 && written < o.input.size()) {
      p[np] = {in_fd, POLLOUT, 0};
      idx[np++] = 2;
    }
    if (o.signal != 0 && !signalled && written >= o.input.size() && r.out.find(o.signal_after) != std::string::npos &&
        (o.signal_once_exists.empty() || ::access(o.signal_once_exists.c_str(), F_OK) == 0)) {
      ::kill(pid, o.signal);
      signalled = true;
    }
    int n = ::poll(p, np, static_cast<int>(std::min<long long>(left.count(), 200)));
    if (n < 0 && errno != EINTR) break;
    for (int k = 0; k < np; ++k) {
      if (!p[k].revents) continue;
      if (idx[k] == 2) {
        ssize_t w = ::write(in_fd, o.input.data() + written, o.input.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        if (w < 0 && errno != EAGAIN) written = o.input.size();
        if (written >= o.input.size() && o.signal == 0) {
          ::close(in_fd);
          in_fd = -1;
        }
      } else {
        char buf[4096];
        ssize_t got = ::read(fds[idx[k]], buf, sizeof buf);
        if (got > 0)
          (idx[k] == 0 ? r.out : r.err).append(buf, static_cast<std::size_t>(got));
        else {
          open_fd[idx[k]] = false;
        }
      }
    }
  }
  if (in_fd >= 0) ::close(in_fd);
  ::close(out_pipe[0]);
  ::close(err_pipe[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status))
    r.exit_code = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    r.exit_code = 128 + WTERMSIG(status);
  return r;
}

RunResult run_zovozi(const TempDir& sandbox, RunOptions o) {
  return run_zovozi_program(testsupport::program_path(), sandbox, std::move(o));
}

RunResult run_zovozi_program(const std::string& program, const TempDir& sandbox, RunOptions o) {
  auto home = sandbox.path() / "home";
  auto tmp = sandbox.path() / "tmp";
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(tmp);
  o.env.emplace("HOME", home.string());
  o.env.emplace("TMPDIR", tmp.string());
  o.env.emplace("ZIVADUZ", testsupport::data_dir());
  o.env.emplace("XDG_CONFIG_HOME", (sandbox.path() / "config").string());
  if (o.working_dir.empty()) o.working_dir = sandbox.str();
  return run_program(program, o);
}

RunResult run_in_child(const std::function<int()>& body) {
  TempDir capture;
  const std::string out_name = (capture.path() / "out").string();
  const std::string err_name = (capture.path() / "err").string();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int out = ::open(out_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(err_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0) ::_exit(125);
    ::dup2(out, 1);
    ::dup2(err, 2);
    const int code = body();
    std::fflush(nullptr);
    ::_exit(code & 0xFF);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  RunResult r;
  if (WIFEXITED(status))
    r.exit_code = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    r.exit_code = 128 + WTERMSIG(status);
  r.out = read_file(out_name);
  r.err = read_file(err_name);
  return r;
}

bool bind_to_file_permissions() {
  if (::geteuid() != 0) return true;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
  return ::syscall(SYS_capset, &header, none) == 0;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> read_lines(const std::filesystem::path& path) {
  const std::string all = read_file(path);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    lines.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

void write_file(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  if (what.empty()) return n;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace testsupport
