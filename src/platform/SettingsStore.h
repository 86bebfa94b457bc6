#pragma once

#include <QString>

// The per-user settings store: texts addressed by section and key under the application name
// "Vehicle Kestrum", kept as an INI file in the user's configuration folder. Section and key
// names match without regard to letter case, whoever wrote the file (an entry written as
// "Openlast" reads back as "OpenLast"). A write keeps one entry per key and one section per
// name, spelled as the caller spells them: any other spelling of the same entry goes, and the
// entries of another spelling of the section move into it. A missing entry reads as the empty
// text. The store is read and written at the moment of each call, so two windows (or two
// running copies) never hold stale copies of an entry for long.
namespace SettingsStore {

inline constexpr const char* applicationName = "Vehicle Kestrum";

QString read(const QString& section, const QString& key);
void write(const QString& section, const QString& key, const QString& value);
void remove(const QString& section, const QString& key);

// The INI file in use. Tests point the store at a file of their own; the empty text restores
// the user's own file.
QString filePath();
void setFilePath(const QString& path);

} // namespace SettingsStore
