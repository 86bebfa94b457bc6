#pragma once

#include <QString>
#include <QStringList>

class SettingsStore;

// The vehicle databases opened last, newest first, kept in the settings store (section
// "Recent", keys "File1" to "File8") so that the File menu offers them in the next run too.
// The store is a file anyone can edit: an empty entry counts as missing, and a file named twice
// is offered once.
namespace RecentDatabases {

inline constexpr int kMost = 8;

QStringList list(const SettingsStore& settings);
// path goes to the front; the same file further down goes, and the ninth is forgotten.
void add(const SettingsStore& settings, const QString& path);
void remove(const SettingsStore& settings, const QString& path);

} // namespace RecentDatabases
