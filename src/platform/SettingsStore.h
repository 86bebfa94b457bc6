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
class SettingsStore {
public:
    static constexpr const char* applicationName = "Vehicle Kestrum";

    // The store in the INI file at filePath; without one, the user's own file. A test gives a
    // file of its own.
    explicit SettingsStore(const QString& filePath = QString());

    QString read(const QString& section, const QString& key) const;
    void write(const QString& section, const QString& key, const QString& value) const;
    void remove(const QString& section, const QString& key) const;

    // The INI file in use.
    const QString& filePath() const { return m_filePath; }

private:
    QString m_filePath;
};
