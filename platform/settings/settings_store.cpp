// The settings files: where they are, and reading and writing INI sections and values.
#include "platform/settings/settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

namespace settings {
namespace {

QString qtext(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString settings_key(std::string_view section, std::string_view entry) { return qtext(section) + '/' + qtext(entry); }

}  // namespace

std::string user_settings_file() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return (folder + QStringLiteral("/Ostrel/zovozi.ini")).toStdString();
}

std::string system_config_file(std::string_view relative_name) {
  // The first location is the user's own folder; the rest are the system's.
  const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
  const QString user_folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  for (const QString& folder : folders) {
    if (folder == user_folder) continue;
    const QString file = folder + '/' + qtext(relative_name);
    if (QFileInfo(file).isFile()) return file.toStdString();
  }
  return {};
}

std::optional<std::string> read_value(const std::string& file, std::string_view section, std::string_view entry) {
  if (file.empty() || !QFileInfo(QString::fromStdString(file)).isFile()) return std::nullopt;
  QSettings store(QString::fromStdString(file), QSettings::IniFormat);
  const QVariant value = store.value(settings_key(section, entry));
  if (!value.isValid()) return std::nullopt;
  // An unquoted value with commas reads as a list; the text is what was written.
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',').toStdString();
  return value.toString().toStdString();
}

bool write_values(const std::string& file, std::string_view section, const SettingEntries& entries) {
  const QString name = QString::fromStdString(file);
  if (!QDir().mkpath(QFileInfo(name).absolutePath())) return false;
  QSettings store(name, QSettings::IniFormat);
  for (const auto& [entry, text] : entries) store.setValue(settings_key(section, entry), qtext(text));
  store.sync();
  return store.status() == QSettings::NoError;
}

bool write_value(const std::string& file, std::string_view section, std::string_view entry, std::string_view text) {
  return write_values(file, section, {{std::string(entry), std::string(text)}});
}

}  // namespace settings
