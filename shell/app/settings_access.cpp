/*
 * Opens the per-user INI settings store and hands its ownership to the caller.
 */
#include "shell/app/settings_access.h"

std::unique_ptr<QSettings> open_user_settings() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Ostrel", "zovozi");
}
