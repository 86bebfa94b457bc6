/*
 * Keeps the recent database list in the settings store, one path per key from File1 on. Each
 * change reads the list back with list, which drops blank and repeated entries, edits it, and
 * rewrites all kMost keys through store, so keys past the list's end are removed rather than left
 * behind.
 */
#include "shell/RecentDatabases.h"

#include "platform/SettingsStore.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Recent");

QString key(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}

// Two texts that name one file: the same absolute path, or paths that lead to the same file.
bool sameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    // Cleaned absolute paths match names that differ only in ./ or ../ parts; canonical paths,
    // empty for a missing file, also match links to one existing file.
    if (QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath())) return true;
    const QString ca = fa.canonicalFilePath();
    return !ca.isEmpty() && ca == fb.canonicalFilePath();
}

void store(const SettingsStore& settings, const QStringList& paths) {
    for (int i = 0; i < RecentDatabases::kMost; ++i) {
        if (i < paths.size())
            settings.write(kSection, key(i), paths.at(i));
        else
            settings.remove(kSection, key(i));
    }
}

QStringList without(QStringList paths, const QString& path) {
    paths.removeIf([&path](const QString& p) { return sameFile(p, path); });
    return paths;
}

} // namespace

namespace RecentDatabases {

QStringList list(const SettingsStore& settings) {
    QStringList paths;
    for (int i = 0; i < kMost; ++i) {
        const QString path = settings.read(kSection, key(i));
        if (path.trimmed().isEmpty()) continue;
        if (std::none_of(paths.cbegin(), paths.cend(),
                         [&path](const QString& p) { return sameFile(p, path); }))
            paths.append(path);
    }
    return paths;
}

void add(const SettingsStore& settings, const QString& path) {
    if (path.isEmpty()) return;
    QStringList paths = without(list(settings), path);
    // Stored as an absolute path, resolved against the current folder at the time of the call.
    paths.prepend(QFileInfo(path).absoluteFilePath());
    store(settings, paths.mid(0, kMost));
}

void remove(const SettingsStore& settings, const QString& path) {
    store(settings, without(list(settings), path));
}

} // namespace RecentDatabases
