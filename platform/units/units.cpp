// Numbered units: connections, sequential and direct records, positioning
// and inquiry.
//
// Sections: the unit table; record frames; opening files; the console; inquiry
// records; open and close; formatted lines; unformatted records; direct access;
// positioning; inquiry.
#include "platform/units/units.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/os/os_services.h"
#include "platform/os/stop_signals.h"
#include "platform/units/buffered_file.h"

namespace units {
namespace {

using detail::BufferedFile;

// ---- The unit table -------------------------------------------------------

constexpr int kFirstUnit = 1;
constexpr int kLastUnit = 99;
constexpr int kConsoleIn = 5;
constexpr int kConsoleOut = 6;
// Frame words are signed 32-bit lengths in other run times; stay below that.
constexpr std::uint32_t kMaxRecord = 0x7fffffff;
constexpr std::size_t kFrameWord = 4;

struct Unit {
  std::unique_ptr<BufferedFile> file;
  std::string name;  // as opened (for scratch units the temporary file)
  std::string path;  // absolute, so a change of folder cannot misdirect the delete
  bool scratch = false;
  bool read_only = false;
  Form form = Form::Formatted;
  bool direct = false;
  int record_length = 0;
  long long pos = 0;  // sequential: where the next record starts
  bool after_endfile = false;  // sequential: the end of the file was read or written
  long long next_record = 1;  // direct
};

using Slots = std::array<std::unique_ptr<Unit>, kLastUnit + 1>;

Slots& slots() {
  // Never destroyed, so units stay usable from other objects' destructors;
  // at exit every unit still open is written out and closed.
  static Slots* s = [] {
    std::atexit([] { close_all_units(); });
    return new Slots();
  }();
  return *s;
}

bool valid_unit(int unit) { return unit >= kFirstUnit && unit <= kLastUnit; }
bool is_console(int unit) { return unit == kConsoleIn || unit == kConsoleOut; }

enum class Use { Read, Write };

// The connected unit, or nullptr with the status in err.
Unit* find(int unit, int& err) {
  err = 0;
  if (!valid_unit(unit)) {
    err = ERR_BAD_UNIT;
    return nullptr;
  }
  Unit* u = slots()[static_cast<std::size_t>(unit)].get();
  if (!u) err = ERR_NOT_OPEN;
  return u;
}

// The console units have no file behind them: record calls other than
// text lines are refused with `refusal`.
int refuse_on_console(int unit, int err, int refusal) {
  return err == ERR_NOT_OPEN && is_console(unit) ? refusal : err;
}

Unit* sequential_unit(int unit, Form form, Use use, int& err) {
  Unit* u = find(unit, err);
  if (!u) return nullptr;
  if (u->direct || (use == Use::Write && u->read_only))
    err = ERR_WRONG_ACCESS;
  else if (u->form != form)
    err = ERR_WRONG_FORM;
  return err ? nullptr : u;
}

Unit* direct_unit(int unit, Use use, int& err) {
  Unit* u = find(unit, err);
  if (!u) {
    err = refuse_on_console(unit, err, ERR_WRONG_ACCESS);
    return nullptr;
  }
  if (!u->direct || (use == Use::Write && u->read_only)) err = ERR_WRONG_ACCESS;
  return err ? nullptr : u;
}

// A unit for rewind, backspace or endfile; nullptr with err 0 for the console.
Unit* positioning_unit(int unit, int& err) {
  Unit* u = find(unit, err);
  if (!u) {
    if (err == ERR_NOT_OPEN && is_console(unit)) err = 0;
    return nullptr;
  }
  if (u->direct) err = ERR_WRONG_ACCESS;
  return err ? nullptr : u;
}

// ---- Record frames --------------------------------------------------------

void put_word(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint32_t get_word(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

int read_word(BufferedFile& f, long long off, std::uint32_t& v) {
  unsigned char b[kFrameWord];
  if (int st = f.read(off, b, sizeof b)) return st;
  v = get_word(b);
  return 0;
}

// A sequential write leaves the record written as the last one in the file.
int finish_write(Unit& u, long long end) {
  u.pos = end;
  u.after_endfile = false;
  return u.file->size() > end ? u.file->truncate(end) : 0;
}

// Checks the frame of the next unformatted record; its length to len.
int next_frame(Unit& u, std::uint32_t& len) {
  if (u.after_endfile) return END_OF_FILE;
  const long long size = u.file->size();
  if (u.pos >= size) {
    u.after_endfile = true;
    return END_OF_FILE;
  }
  if (size - u.pos < static_cast<long long>(2 * kFrameWord)) return ERR_BAD_RECORD;
  std::uint32_t head = 0, tail = 0;
  if (int st = read_word(*u.file, u.pos, head)) return st;
  if (head > kMaxRecord || head > size - u.pos - static_cast<long long>(2 * kFrameWord)) return ERR_BAD_RECORD;
  if (int st = read_word(*u.file, u.pos + static_cast<long long>(kFrameWord) + head, tail)) return st;
  if (tail != head) return ERR_BAD_RECORD;
  len = head;
  return 0;
}

int backspace_frame(Unit& u) {
  const long long words = static_cast<long long>(2 * kFrameWord);
  if (u.pos < words) return ERR_BAD_RECORD;
  std::uint32_t tail = 0, head = 0;
  if (int st = read_word(*u.file, u.pos - static_cast<long long>(kFrameWord), tail)) return st;
  if (tail > kMaxRecord || tail > u.pos - words) return ERR_BAD_RECORD;
  const long long start = u.pos - words - tail;
  if (int st = read_word(*u.file, start, head)) return st;
  if (head != tail) return ERR_BAD_RECORD;
  u.pos = start;
  return 0;
}

int backspace_line(Unit& u) {
  long long end = u.pos;  // the record before ends here, after its line end
  char c = 0;
  if (int st = u.file->read(end - 1, &c, 1)) return st;
  if (c == '\n') --end;
  char chunk[4096];
  for (long long p = end; p > 0;) {
    const std::size_t n = static_cast<std::size_t>(std::min<long long>(p, sizeof chunk));
    if (int st = u.file->read(p - static_cast<long long>(n), chunk, n)) return st;
    for (std::size_t i = n; i > 0; --i) {
      if (chunk[i - 1] == '\n') {
        u.pos = p - static_cast<long long>(n) + static_cast<long long>(i);
        return 0;
      }
    }
    p -= static_cast<long long>(n);
  }
  u.pos = 0;
  return 0;
}

// ---- Opening files --------------------------------------------------------

// Names may come from blank-padded or zero-ended text fields.
std::string clean_name(std::string_view name) {
  name = name.substr(0, name.find('\0'));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return std::string(name);
}

int open_retrying(const std::string& name, int flags) {
  int fd;
  do fd = ::open(name.c_str(), flags, 0644);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// Opens the file of a non-scratch unit; -1 with the status in err.
int open_named(const std::string& name, const OpenSpec& spec, bool& read_only, int& err) {
  int flags = O_CLOEXEC | (read_only ? O_RDONLY : O_RDWR);
  if (spec.status == Status::New)
    flags |= O_CREAT | O_EXCL;
  else if (spec.status != Status::Old)
    flags |= O_CREAT;
  int fd = open_retrying(name, flags);
  int error = errno;
  if (fd < 0 && (error == EACCES || error == EROFS) && !read_only && !spec.exclusive &&
      (spec.status == Status::Old || spec.status == Status::Unknown)) {
    // A file that may only be read is opened for reading, as a classic run time does.
    fd = open_retrying(name, O_RDONLY | O_CLOEXEC);
    error = errno;
    if (fd >= 0) read_only = true;
  }
  if (fd < 0) {
    if (error == ENOENT && spec.status == Status::Old)
      err = ERR_MISSING;
    else if (error == EEXIST && spec.status == Status::New)
      err = ERR_EXISTS;
    else
      err = ERR_OPEN_FAILED;
  }
  return fd;
}

// False when another process holds a lock on the file. Where the file
// system has no locks the file is taken unlocked rather than refused.
bool take_lock(int fd, bool read_only) {
  struct flock lock {};
  lock.l_type = read_only ? F_RDLCK : F_WRLCK;
  lock.l_whence = SEEK_SET;  // whole file: start 0, length 0
  int r;
  do r = ::fcntl(fd, F_OFD_SETLK, &lock);
  while (r != 0 && errno == EINTR);
  return r == 0 || (errno != EAGAIN && errno != EACCES);
}

// ---- The console ----------------------------------------------------------

int console_write(std::string_view record) {
  if (std::fwrite(record.data(), 1, record.size(), stdout) != record.size() || std::fputc('\n', stdout) == EOF)
    return ERR_IO;
  return 0;
}

// Standard input read straight from its descriptor, so that the wait for a
// line can also watch for a stopping signal (whose arrival just before the
// wait would otherwise go unseen): bytes read past a line wait here.
std::string console_pending;

int console_read(std::string& record) {
  std::fflush(stdout);  // the question must be seen before the answer is awaited
  record.clear();
  for (;;) {
    if (const std::size_t end = console_pending.find('\n'); end != std::string::npos) {
      record.assign(console_pending, 0, end);
      console_pending.erase(0, end + 1);
      break;
    }
    if (stop_signal_received() != 0) return ERR_IO;
    pollfd waits[2] = {{0, POLLIN, 0}, {stop_signal_wake_fd(), POLLIN, 0}};
    if (::poll(waits, waits[1].fd >= 0 ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      return ERR_IO;
    }
    if (waits[0].revents == 0) continue;
    char bytes[4096];
    const ssize_t got = ::read(0, bytes, sizeof bytes);
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return ERR_IO;
    }
    if (got == 0) {
      // The end: a last line without its line feed still counts.
      if (console_pending.empty()) return END_OF_FILE;
      record = std::move(console_pending);
      console_pending.clear();
      break;
    }
    console_pending.append(bytes, static_cast<std::size_t>(got));
  }
  if (!record.empty() && record.back() == '\r') record.pop_back();
  return 0;
}

// ---- Inquiry records ------------------------------------------------------

void describe(const Unit& u, int unit, Inquiry& q) {
  q.opened = true;
  q.unit = unit;
  q.name = u.name;
  q.form = u.form;
  q.access = u.direct ? Access::Direct : Access::Sequential;
  q.record_length = u.record_length;
  q.next_record = u.direct ? u.next_record : 0;
}

}  // namespace

// ---- Open and close -------------------------------------------------------

int open_unit(int unit, const OpenSpec& spec) {
  if (!valid_unit(unit)) return ERR_BAD_UNIT;
  const bool scratch = spec.status == Status::Scratch;
  if (spec.record_length < 0 || (spec.access == Access::Direct && spec.record_length == 0)) return ERR_BAD_ARGUMENT;
  if (spec.read_only && (scratch || spec.status == Status::Replace)) return ERR_BAD_ARGUMENT;
  std::string name = scratch ? std::string() : clean_name(spec.file);
  if (!scratch && name.empty()) return ERR_BAD_ARGUMENT;
  (void)close_unit(unit);  // a unit already open is closed first; the new open decides the status

  bool read_only = spec.read_only;
  int fd = -1;
  int err = 0;
  if (scratch) {
    std::string templ = system_temp_folder() + "/unitXXXXXX";
    fd = ::mkostemp(templ.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0) return ERR_OPEN_FAILED;
    name = templ;
  } else {
    fd = open_named(name, spec, read_only, err);
    if (fd < 0) return err;
  }
  auto fail = [&] {
    if (scratch) ::unlink(name.c_str());
    ::close(fd);
    return ERR_OPEN_FAILED;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) return fail();
  // The lock comes before anything changes the file: a file that another
  // process holds is left as it is.
  if (spec.exclusive && !take_lock(fd, read_only)) return fail();
  long long size = st.st_size;
  if (spec.status == Status::Replace) {
    if (::ftruncate(fd, 0) != 0) return fail();
    size = 0;
  }

  auto u = std::make_unique<Unit>();
  u->file = std::make_unique<BufferedFile>(fd, size);
  u->name = name;
  std::error_code ec;
  u->path = std::filesystem::absolute(name, ec).string();
  if (ec) u->path = name;
  u->scratch = scratch;
  u->read_only = read_only;
  u->form = spec.form;
  u->direct = spec.access == Access::Direct;
  u->record_length = spec.record_length;
  u->pos = spec.access == Access::Append ? size : 0;
  slots()[static_cast<std::size_t>(unit)] = std::move(u);
  return 0;
}

int close_unit(int unit, bool delete_file) {
  if (!valid_unit(unit)) return ERR_BAD_UNIT;
  std::unique_ptr<Unit> u = std::move(slots()[static_cast<std::size_t>(unit)]);
  if (!u) {
    if (unit == kConsoleOut) std::fflush(stdout);
    return 0;
  }
  if (!delete_file && !u->scratch) return u->file->close();
  // Removed while still open (and locked), so no other process can take
  // up the name in between.
  int st = ::unlink(u->path.c_str()) != 0 && errno != ENOENT ? ERR_IO : 0;
  u->file->discard();
  return st;
}

void close_all_units() {
  for (int unit = kFirstUnit; unit <= kLastUnit; ++unit) (void)close_unit(unit);  // nothing to report to
}

bool is_open(int unit) {
  return valid_unit(unit) && (slots()[static_cast<std::size_t>(unit)] != nullptr || is_console(unit));
}

// ---- Formatted lines ------------------------------------------------------

int write_text(int unit, std::string_view record) {
  int err = 0;
  Unit* u = sequential_unit(unit, Form::Formatted, Use::Write, err);
  if (!u) {
    if (err == ERR_NOT_OPEN && unit == kConsoleOut) return console_write(record);
    return refuse_on_console(unit, err, ERR_WRONG_ACCESS);
  }
  const long long off = u->pos;
  const long long line_end = off + static_cast<long long>(record.size());
  if (int st = u->file->write(off, record.data(), record.size())) return st;
  if (int st = u->file->write(line_end, "\n", 1)) return st;
  return finish_write(*u, line_end + 1);
}

void write_console_line(std::string_view line) { (void)write_text(6, line); }

int read_text(int unit, std::string& record) {
  int err = 0;
  Unit* u = sequential_unit(unit, Form::Formatted, Use::Read, err);
  if (!u) {
    if (err == ERR_NOT_OPEN && unit == kConsoleIn) return console_read(record);
    return refuse_on_console(unit, err, ERR_WRONG_ACCESS);
  }
  record.clear();
  if (u->after_endfile) return END_OF_FILE;
  if (u->pos >= u->file->size()) {
    u->after_endfile = true;
    return END_OF_FILE;
  }
  long long off = u->pos;
  for (;;) {
    const char* data = nullptr;
    std::size_t avail = 0;
    if (int st = u->file->view(off, data, avail)) return st;
    if (avail == 0) break;
    const void* nl = std::memchr(data, '\n', avail);
    const std::size_t take = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - data) : avail;
    record.append(data, take);
    off += static_cast<long long>(take);
    if (nl) {
      ++off;
      break;
    }
  }
  if (!record.empty() && record.back() == '\r') record.pop_back();
  u->pos = off;
  return 0;
}

// ---- Unformatted records --------------------------------------------------

int write_record(int unit, const void* data, std::size_t bytes) {
  int err = 0;
  Unit* u = sequential_unit(unit, Form::Unformatted, Use::Write, err);
  if (!u) return refuse_on_console(unit, err, ERR_WRONG_FORM);
  if (bytes > kMaxRecord) return ERR_RECORD_TOO_LONG;
  if (!data && bytes > 0) return ERR_BAD_ARGUMENT;
  unsigned char frame[kFrameWord];
  put_word(frame, static_cast<std::uint32_t>(bytes));
  const long long off = u->pos;
  const long long tail = off + static_cast<long long>(kFrameWord + bytes);
  if (int st = u->file->write(off, frame, kFrameWord)) return st;
  if (int st = u->file->write(off + static_cast<long long>(kFrameWord), data, bytes)) return st;
  if (int st = u->file->write(tail, frame, kFrameWord)) return st;
  return finish_write(*u, tail + static_cast<long long>(kFrameWord));
}

int read_record(int unit, void* data, std::size_t capacity, std::size_t* length) {
  int err = 0;
  Unit* u = sequential_unit(unit, Form::Unformatted, Use::Read, err);
  if (!u) return refuse_on_console(unit, err, ERR_WRONG_FORM);
  if (!data && capacity > 0) return ERR_BAD_ARGUMENT;
  std::uint32_t len = 0;
  if (int st = next_frame(*u, len)) return st;
  const std::size_t take = std::min<std::size_t>(len, capacity);
  if (int st = u->file->read(u->pos + static_cast<long long>(kFrameWord), data, take)) return st;
  u->pos += static_cast<long long>(2 * kFrameWord + len);
  if (length) *length = len;
  return 0;
}

int read_record(int unit, std::vector<std::uint8_t>& record) {
  int err = 0;
  Unit* u = sequential_unit(unit, Form::Unformatted, Use::Read, err);
  if (!u) return refuse_on_console(unit, err, ERR_WRONG_FORM);
  std::uint32_t len = 0;
  if (int st = next_frame(*u, len)) return st;
  record.resize(len);  // the frame check bounds len by the file's size
  if (int st = u->file->read(u->pos + static_cast<long long>(kFrameWord), record.data(), len)) return st;
  u->pos += static_cast<long long>(2 * kFrameWord + len);
  return 0;
}

// ---- Direct access --------------------------------------------------------

int write_direct(int unit, int record, const void* data, std::size_t bytes) {
  int err = 0;
  Unit* u = direct_unit(unit, Use::Write, err);
  if (!u) return err;
  if (record < 1) return ERR_BAD_RECORD;
  const auto length = static_cast<std::size_t>(u->record_length);
  if (bytes > length) return ERR_RECORD_TOO_LONG;
  if (!data && bytes > 0) return ERR_BAD_ARGUMENT;
  const long long off = static_cast<long long>(record - 1) * u->record_length;
  if (int st = u->file->write(off, data, bytes)) return st;
  // Text records are padded with blanks, binary ones with zero bytes.
  char pad[512];
  std::memset(pad, u->form == Form::Formatted ? ' ' : '\0', sizeof pad);
  for (std::size_t done = bytes; done < length;) {
    const std::size_t n = std::min(sizeof pad, length - done);
    if (int st = u->file->write(off + static_cast<long long>(done), pad, n)) return st;
    done += n;
  }
  u->next_record = static_cast<long long>(record) + 1;
  return 0;
}

int read_direct(int unit, int record, void* data, std::size_t bytes) {
  int err = 0;
  Unit* u = direct_unit(unit, Use::Read, err);
  if (!u) return err;
  if (record < 1) return ERR_BAD_RECORD;
  if (bytes > static_cast<std::size_t>(u->record_length)) return ERR_RECORD_TOO_LONG;
  if (!data && bytes > 0) return ERR_BAD_ARGUMENT;
  const long long off = static_cast<long long>(record - 1) * u->record_length;
  if (off + u->record_length > u->file->size()) return ERR_BAD_RECORD;
  if (int st = u->file->read(off, data, bytes)) return st;
  u->next_record = static_cast<long long>(record) + 1;
  return 0;
}

// ---- Positioning ----------------------------------------------------------

int rewind_unit(int unit) {
  int err = 0;
  Unit* u = positioning_unit(unit, err);
  if (!u) return err;
  u->pos = 0;
  u->after_endfile = false;
  return 0;
}

int backspace_unit(int unit) {
  int err = 0;
  Unit* u = positioning_unit(unit, err);
  if (!u) return err;
  if (u->after_endfile) {
    // Back before the end-of-file mark: a write now adds a record.
    u->after_endfile = false;
    return 0;
  }
  // Callers stepping back through records must learn that nothing moved,
  // or they read the first record again and again.
  if (u->pos == 0) return ERR_AT_START;
  return u->form == Form::Unformatted ? backspace_frame(*u) : backspace_line(*u);
}

int get_unit_position(int unit, UnitPosition& position) {
  int err = 0;
  Unit* u = positioning_unit(unit, err);
  if (!u) return err ? err : ERR_WRONG_ACCESS;
  position.pos = u->pos;
  position.after_endfile = u->after_endfile;
  return 0;
}

int set_unit_position(int unit, const UnitPosition& position) {
  int err = 0;
  Unit* u = positioning_unit(unit, err);
  if (!u) return err ? err : ERR_WRONG_ACCESS;
  if (position.pos < 0) return ERR_BAD_ARGUMENT;
  u->pos = position.pos;
  u->after_endfile = position.after_endfile;
  return 0;
}

int endfile_unit(int unit) {
  int err = 0;
  Unit* u = positioning_unit(unit, err);
  if (!u) return err;
  if (u->read_only) return ERR_WRONG_ACCESS;
  if (int st = u->file->truncate(u->pos)) return st;
  u->after_endfile = true;
  return 0;
}

// ---- Inquiry --------------------------------------------------------------

Inquiry inquire_unit(int unit) {
  Inquiry q;
  int err = 0;
  Unit* u = find(unit, err);
  if (!u) {
    if (err == ERR_NOT_OPEN && is_console(unit)) {
      q.exists = true;
      q.opened = true;
      q.unit = unit;
    }
    return q;
  }
  describe(*u, unit, q);
  struct stat st {};
  q.exists = ::fstat(u->file->fd(), &st) == 0 && st.st_nlink > 0;
  return q;
}

Inquiry inquire_file(std::string_view file) {
  Inquiry q;
  q.name = clean_name(file);
  struct stat st {};
  if (q.name.empty() || ::stat(q.name.c_str(), &st) != 0) return q;
  q.exists = true;
  // Matched by identity, so another spelling of the same path is found too.
  for (int unit = kFirstUnit; unit <= kLastUnit; ++unit) {
    const Unit* u = slots()[static_cast<std::size_t>(unit)].get();
    struct stat ust {};
    if (u && ::fstat(u->file->fd(), &ust) == 0 && ust.st_dev == st.st_dev && ust.st_ino == st.st_ino) {
      describe(*u, unit, q);
      break;
    }
  }
  return q;
}

void flush_all_units() {
  for (auto& u : slots())
    if (u) u->file->flush();
  std::fflush(stdout);
}

}  // namespace units
