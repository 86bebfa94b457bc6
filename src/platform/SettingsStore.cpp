#include "platform/SettingsStore.h"

#include <QSettings>
#include <QStringList>

namespace {

// "/" would open a deeper group in QSettings; the store knows one level only.
QString oneLevel(QString name) {
    name.replace(u'/', u'_');
    return name;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The names among names that match name without regard to case, the one spelled exactly as
// asked first: an entry the user wrote by hand beside one of another case, the one spelled
// the program's way wins.
QStringList matching(const QStringList& names, const QString& name) {
    QStringList found;
    for (const QString& candidate : names) {
        if (candidate == name)
            found.prepend(candidate);
        else if (sameName(candidate, name))
            found.append(candidate);
    }
    return found;
}

QStringList matchingGroups(QSettings& store, const QString& section) {
    return matching(store.childGroups(), section);
}

QStringList matchingKeys(QSettings& store, const QString& group, const QString& key) {
    store.beginGroup(group);
    const QStringList keys = matching(store.childKeys(), key);
    store.endGroup();
    return keys;
}

// The stored entry of a section and key, as "group/key" with the file's own spellings; empty
// when there is none.
QString storedEntry(QSettings& store, const QString& section, const QString& key) {
    for (const QString& group : matchingGroups(store, section)) {
        const QStringList keys = matchingKeys(store, group, key);
        if (!keys.isEmpty()) return group + u'/' + keys.first();
    }
    return QString();
}

// Every entry of another spelling of section moves into section as spelled, so that the file
// keeps one section of each name; an entry that section already holds keeps its value there.
void gatherSection(QSettings& store, const QString& section) {
    for (const QString& group : matchingGroups(store, section)) {
        if (group == section) continue;
        store.beginGroup(group);
        const QStringList keys = store.childKeys();
        store.endGroup();
        for (const QString& key : keys) {
            const QVariant value = store.value(group + u'/' + key);
            if (!matchingKeys(store, section, key).isEmpty()) continue;
            store.setValue(section + u'/' + key, value);
        }
        store.remove(group);
    }
}

void removeEvery(QSettings& store, const QString& section, const QString& key) {
    for (const QString& group : matchingGroups(store, section))
        for (const QString& stored : matchingKeys(store, group, key))
            store.remove(group + u'/' + stored);
}

QString userFile() {
    const QSettings user(QSettings::IniFormat, QSettings::UserScope, SettingsStore::applicationName,
                         SettingsStore::applicationName);
    return user.fileName();
}

} // namespace

SettingsStore::SettingsStore(const QString& filePath)
    : m_filePath(filePath.isEmpty() ? userFile() : filePath) {}

QString SettingsStore::read(const QString& section, const QString& key) const {
    QSettings store(m_filePath, QSettings::IniFormat);
    const QString entry = storedEntry(store, oneLevel(section), oneLevel(key));
    if (entry.isEmpty()) return QString();
    const QVariant value = store.value(entry);
    // A hand-edited file may hold "2,1,True,True" without quotes, which QSettings reads as a
    // list; the store deals in texts only, so the list is joined back as it was written.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(u',');
    return value.toString();
}

void SettingsStore::write(const QString& section, const QString& key, const QString& value) const {
    QSettings store(m_filePath, QSettings::IniFormat);
    const QString s = oneLevel(section);
    const QString k = oneLevel(key);
    gatherSection(store, s);
    removeEvery(store, s, k);
    store.setValue(s + u'/' + k, value);
    store.sync();
}

void SettingsStore::remove(const QString& section, const QString& key) const {
    QSettings store(m_filePath, QSettings::IniFormat);
    removeEvery(store, oneLevel(section), oneLevel(key));
    store.sync();
}
