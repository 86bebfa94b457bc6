#include "platform/SettingsStore.h"

#include <QSettings>

namespace {

QString& overridePath() {
    static QString path;
    return path;
}

QString foldedKey(const QString& section, const QString& key) {
    // "/" would open a deeper group in QSettings; the store knows one level only.
    QString s = section.toLower();
    QString k = key.toLower();
    s.replace(u'/', u'_');
    k.replace(u'/', u'_');
    return s + u'/' + k;
}

QSettings openStore() {
    return QSettings(SettingsStore::filePath(), QSettings::IniFormat);
}

} // namespace

namespace SettingsStore {

QString filePath() {
    if (!overridePath().isEmpty()) return overridePath();
    const QSettings user(QSettings::IniFormat, QSettings::UserScope, applicationName, applicationName);
    return user.fileName();
}

void setFilePath(const QString& path) { overridePath() = path; }

QString read(const QString& section, const QString& key) {
    const QSettings store = openStore();
    const QVariant value = store.value(foldedKey(section, key));
    // A hand-edited file may hold "2,1,True,True" without quotes, which QSettings reads as a
    // list; the store deals in texts only, so the list is joined back as it was written.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(u',');
    return value.toString();
}

void write(const QString& section, const QString& key, const QString& value) {
    QSettings store = openStore();
    store.setValue(foldedKey(section, key), value);
    store.sync();
}

void remove(const QString& section, const QString& key) {
    QSettings store = openStore();
    store.remove(foldedKey(section, key));
    store.sync();
}

} // namespace SettingsStore
