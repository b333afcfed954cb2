// Local date and time, waits, version texts and system error texts.
#include "engine/exec/system_services.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "platform/os/program_version.h"

namespace {

std::tm local_now() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return parts;
}

void copy_terminated(const std::string& value, std::span<char> text) {
  if (text.empty()) return;
  const std::size_t n = std::min(value.size(), text.size() - 1);
  std::copy_n(value.begin(), n, text.begin());
  text[n] = '\0';
}

void copy_blank_padded(const std::string& value, std::span<char> text) {
  const std::size_t n = std::min(value.size(), text.size());
  std::copy_n(value.begin(), n, text.begin());
  std::fill(text.begin() + static_cast<std::ptrdiff_t>(n), text.end(), ' ');
}

std::string build_date_or_blank() {
  const std::string date = program_build_date();
  return date.empty() ? std::string(" ") : date;
}

}  // namespace

namespace {

void date_words(const std::tm& t, std::span<std::int32_t, 3> words) {
  words[0] = t.tm_mday;
  words[1] = t.tm_mon + 1;
  words[2] = t.tm_year + 1900;
}

void time_words(const std::tm& t, std::span<std::int32_t, 3> words) {
  words[0] = t.tm_hour;
  words[1] = t.tm_min;
  words[2] = t.tm_sec;
}

}  // namespace

void get_local_date(std::span<std::int32_t, 3> words) { date_words(local_now(), words); }

void get_local_time(std::span<std::int32_t, 3> words) { time_words(local_now(), words); }

void get_local_date_time(std::span<std::int32_t, 3> date, std::span<std::int32_t, 3> time) {
  const std::tm t = local_now();
  date_words(t, date);
  time_words(t, time);
}

void sleep_microseconds(std::int32_t n) {
  const std::int32_t ms = n / 1000;
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void get_file_version(std::span<char> text) { copy_terminated(program_file_version(), text); }
void get_file_version_text(std::span<char> text) { copy_blank_padded(program_file_version(), text); }
void get_build_date(std::span<char> text) { copy_terminated(build_date_or_blank(), text); }
void get_build_date_text(std::span<char> text) { copy_blank_padded(build_date_or_blank(), text); }

void get_errno_text(std::int32_t& error, std::span<char> text) {
  error = errno;
  const std::string message = std::strerror(error);
  const std::size_t n = std::min(message.size(), text.size());
  std::copy_n(message.begin(), n, text.begin());
  std::fill(text.begin() + static_cast<std::ptrdiff_t>(n), text.end(), '\0');
}
