// Small platform services the engine asks of the window layer: beep, waits,
// clocks, help, font families, language ranges and file-system questions.
#include <sys/statvfs.h>
#include <unistd.h>

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <thread>

#include "engine/window/main_window.h"
#include "engine/window/window_layer.h"
#include "engine/window/window_services.h"
#include "platform/settings/settings_store.h"
#include "platform/units/units.h"
#include "shell/app_settings.h"
#include "shell/message_box.h"

std::int32_t debug_messages = 0;
std::int32_t chinese_text = 0;
LeadByteRange ansi_lead_range;
LeadByteRange oem_lead_range;

namespace {

constexpr std::size_t font_family_limit = 5000;
std::deque<std::string> font_families;

struct ClockParts {
  int hours, minutes, seconds, milliseconds;
};

ClockParts utc_parts(std::chrono::system_clock::time_point when) {
  const auto since_epoch = when.time_since_epoch();
  const auto secs = std::chrono::floor<std::chrono::seconds>(since_epoch);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch - secs).count();
  const std::time_t t = static_cast<std::time_t>(secs.count());
  std::tm tm{};
  gmtime_r(&t, &tm);
  return {tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms)};
}

// The longest file-name part the volume holding `path` allows; 0 when unknown.
unsigned long longest_name_part(std::filesystem::path path) {
  std::error_code ec;
  path = std::filesystem::absolute(path, ec);
  if (ec) return 0;
  // A path that does not exist yet lies on the volume of its nearest existing folder.
  for (;;) {
    struct statvfs vfs {};
    if (::statvfs(path.c_str(), &vfs) == 0) return vfs.f_namemax;
    if (!path.has_relative_path()) return 0;
    path = path.parent_path();
  }
}

bool usable_family_name(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == ' ')) return false;
  return true;
}

std::string first_characters(std::string_view text, std::int32_t n) {
  if (n <= 0) return {};
  return std::string(text.substr(0, static_cast<std::size_t>(n)));
}

}  // namespace

namespace {
std::int32_t bell_count = 0;
}  // namespace

std::int32_t bells_rung() { return bell_count; }

void bell() {
  ++bell_count;
  if (window_system_running()) {
    QApplication::beep();
  } else {
    // Without a window system the console's bell character stands in.
    std::fputc('\a', stderr);
    std::fflush(stderr);
  }
}

std::chrono::milliseconds timewait_duration(std::int32_t microseconds) {
  // A negative wait would be an endless one on the original host: wait not at all.
  return std::chrono::milliseconds(microseconds > 0 ? microseconds / 1000 : 0);
}

void timewait(std::int32_t microseconds) {
  const auto wait = timewait_duration(microseconds);
  if (wait.count() == 0)
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(wait);
}

double clock_seconds_at(std::chrono::system_clock::time_point when) {
  const ClockParts p = utc_parts(when);
  return p.hours * 3600.0 + p.minutes * 60.0 + p.seconds + p.milliseconds * 0.001;
}

double get_clock_seconds() { return clock_seconds_at(std::chrono::system_clock::now()); }

std::int32_t get_clock_micro() { return utc_parts(std::chrono::system_clock::now()).milliseconds * 1000; }

std::string clock_text_at(std::chrono::system_clock::time_point when) {
  const ClockParts p = utc_parts(when);
  char text[32];
  std::snprintf(text, sizeof text, "%2.2d:%2.2d.%3.3d", p.minutes, p.seconds, p.milliseconds);
  return text;
}

std::string format_clock_text() { return clock_text_at(std::chrono::system_clock::now()); }

std::int32_t get_file_name_style() { return 0; }

std::int32_t is_windows_platform() { return 1; }

std::int32_t is_video_s3() { return get_app_setting("Environment", "Video", "", 79).compare("S3"); }

void list_font_families_from(const std::vector<std::string>& names) {
  font_families.clear();
  for (const std::string& name : names) {
    if (font_families.size() >= font_family_limit) break;
    if (usable_family_name(name)) font_families.push_back(name);
  }
}

void list_truetype_families() {
  std::vector<std::string> names;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    for (const QString& family : QFontDatabase::families()) {
      // Only outline fonts that a single-byte name can hold.
      const QByteArray latin = family.toLatin1();
      if (QString::fromLatin1(latin) != family || !QFontDatabase::isScalable(family)) continue;
      names.emplace_back(latin.constData(), static_cast<std::size_t>(latin.size()));
    }
  }
  list_font_families_from(names);
}

std::string next_font_family(std::int32_t& at_end, std::int32_t field_length) {
  while (!font_families.empty()) {
    std::string name = std::move(font_families.front());
    font_families.pop_front();
    if (static_cast<std::int64_t>(name.size()) + 6 > field_length) continue;
    at_end = 0;
    name.resize(static_cast<std::size_t>(field_length), ' ');
    return name;
  }
  at_end = 1;
  return {};
}

LeadByteRange parse_code_range(std::string_view text) {
  // "%2x(%2x,%2x)": at most two hexadecimal digits each, blanks before them allowed.
  std::size_t pos = 0;
  auto hex_number = [&](std::int32_t& value) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    int digits = 0;
    value = 0;
    while (digits < 2 && pos < text.size() && std::isxdigit(static_cast<unsigned char>(text[pos]))) {
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[pos])));
      value = value * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
      ++digits;
      ++pos;
    }
    return digits > 0;
  };
  auto literal = [&](char c) {
    if (pos < text.size() && text[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  };
  std::int32_t ignored = 0, low = 0, high = 0;
  if (hex_number(ignored) && literal('(') && hex_number(low) && literal(',') && hex_number(high))
    return LeadByteRange{low, high};
  return LeadByteRange{};
}

void init_language_ranges() {
  chinese_text = get_app_setting("Environment", "Language", "English", 39) == "Chinese" ? 1 : 0;
  // The code-range profile lives among the system's configuration files.
  const std::string profile = settings::system_config_file("zodurud.ini");
  auto range = [&](const char* key, const char* default_text) {
    const std::string text =
        profile.empty() ? default_text : settings::read_value(profile, "CodeRanges", key).value_or(default_text);
    return parse_code_range(text);
  };
  ansi_lead_range = range("ANSI", "00");
  oem_lead_range = range("OEM", "ff");
}

std::int32_t check_short_name_volume(std::string_view path) {
  constexpr std::size_t path_limit = 511;
  unsigned long longest = longest_name_part(std::string(path.substr(0, path_limit)));
  if (longest == 0) longest = longest_name_part(std::filesystem::path("."));
  return longest == 0 || longest <= 14 ? 2 : 0;
}

void show_debug_enabled() {
  show_message_box("CAD Vek Debug", "Debugging enabled");
  debug_messages = 1;
}

void show_substring_error(std::int32_t id, std::int32_t range_start, std::int32_t range_end, std::string_view text) {
  if (!debug_messages) return;
  const std::string message = "Substring error\nID = " + std::to_string(id) + "\nRange = (" +
                              std::to_string(range_start) + ", " + std::to_string(range_end) +
                              ")\nString = " + std::string(text) + "\n";
  show_message_box("CAD Vek Debug", message);
}

// These two give their callers no status (their interface has none), so a
// failed write goes no further.
void write_unit65_line(std::string_view text, std::int32_t n) {
  (void)units::write_text(65, first_characters(text, n));
}

void write_unit16_line(std::string_view text, std::int32_t n) {
  (void)units::write_text(16, first_characters(text, n));
}

std::int32_t get_line_height() { return line_height; }
std::int32_t get_text_descent() { return text_descent; }
std::int32_t get_char_width() { return char_width; }

std::int32_t answer_one(std::int32_t* answer) {
  if (answer) *answer = 1;
  return 1;
}

std::int32_t answer_zero() { return 0; }

std::vector<char> copy_to_global_text(std::string_view text, std::int32_t length) {
  const std::string piece = first_characters(text, length);
  std::vector<char> block(piece.size() + 1, '\0');
  std::copy(piece.begin(), piece.end(), block.begin());
  return block;
}

void debug_output_line(std::string_view text, std::int32_t length) {
  const std::string line = first_characters(text, std::min(length, 253)) + "\r\n";
  std::fputs(line.c_str(), stderr);
}
