// The per-user settings ("Windows", "Fonts", ... sections) kept in an INI
// file under the user's configuration folder.
#pragma once

#include <QSettings>
#include <memory>

std::unique_ptr<QSettings> open_user_settings();
