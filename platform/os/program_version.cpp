// The program's version texts and build date.
#include "platform/os/program_version.h"

#include <cstdio>
#include <cstring>

std::string program_file_version() { return "4.1"; }

std::string program_build_date() {
  // __DATE__ is "Mmm dd yyyy", __TIME__ "hh:mm:ss".
  static const char* const months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const char* date = __DATE__;
  const char* found = std::strstr(months, std::string(date, 3).c_str());
  const int month = found ? static_cast<int>(found - months) / 3 + 1 : 0;
  const int day = (date[4] == ' ' ? 0 : date[4] - '0') * 10 + (date[5] - '0');
  char text[32];
  std::snprintf(text, sizeof text, "%.4s-%02d-%02d %s", date + 7, month, day, __TIME__);
  return text;
}
