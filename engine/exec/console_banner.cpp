// The start-up banner written to the console.
#include "engine/exec/console_banner.h"

#include <string>

#include "engine/exec/system_services.h"
#include "platform/units/units.h"

// Builds the banner from two fixed-width character fields, the version and the build date, and
// writes it to the console line by line.
void print_console_banner() {
  char version[10];
  get_file_version_text(version);
  char built[19];
  get_build_date_text(built);
  std::string date(built, sizeof built);
  // For an all-blank field the search returns npos; adding 1 wraps to 0, so the whole date is
  // erased.
  date.erase(date.find_last_not_of(' ') + 1);  // cut after the last non-blank

  units::write_console_line("");
  units::write_console_line("");
  units::write_console_line("  CAD Vek --- Release: " + std::string(version, sizeof version));
  units::write_console_line("  Created " + date);
  units::write_console_line("  Copyright (C) the makers of CAD Vek. All rights reserved.");
  units::write_console_line("  This program and its documentation are supplied under licence.");
  units::write_console_line("");
  units::write_console_line("  RESTRICTED RIGHTS: use, duplication or disclosure is subject to the");
  units::write_console_line("  restrictions of the licence under which this program is supplied.");
  units::write_console_line("");
}
