#include "shell/Settings.h"

#include "library/Words.h"
#include "platform/SettingsStore.h"
#include "platform/Status.h"
#include "vehicledb/VehicleDb.h"
#include "vehicledb/VehicleSort.h"

#include <optional>

namespace {

constexpr int kFarOff = 30000;
constexpr int kToolDefault = 10;

const QString kWindows = QStringLiteral("Windows");
const QString kSettings = QStringLiteral("Settings");
const QString kBoot = QStringLiteral("Boot");
const QString kLastDb = QStringLiteral("LastDB");

// A whole number as the store holds it; none for anything else, the empty text included.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// "top,left"; none unless both are whole numbers.
std::optional<Settings::Position> position(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    const std::optional<int> top = wholeNumber(zGetWord(0, text, QStringLiteral(",")));
    const std::optional<int> left = wholeNumber(zGetWord(1, text, QStringLiteral(",")));
    if (!top || !left) return std::nullopt;
    return Settings::Position{*top, *left};
}

QString positionText(const Settings::Position& p) {
    return QString::number(p.top) + QLatin1Char(',') + QString::number(p.left);
}

int flag(const SettingsStore& store, const QString& key, int missing) {
    return wholeNumber(store.read(kSettings, key)).value_or(missing);
}

// A sort key word as a list position; none outside "0" to "2".
std::optional<int> sortKey(const QString& word) {
    const std::optional<int> key = wholeNumber(word);
    if (!key || *key < 0 || *key > 2 || word != QString::number(*key)) return std::nullopt;
    return key;
}

QString trueFalse(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

Settings::Position Settings::zReadINI() {
    const QString tool = m_store.read(kWindows, QStringLiteral("Tool"));
    m_vehicles.setStrLastDB(m_store.read(kBoot, kLastDb));
    Position p = position(tool).value_or(Position{kToolDefault, kToolDefault});
    if (p.top > kFarOff) p.top = kToolDefault;
    if (p.left > kFarOff) p.left = kToolDefault;
    m_savePositions = flag(m_store, QStringLiteral("SavePositions"), 1);
    m_openLast = flag(m_store, QStringLiteral("OpenLast"), 0);
    zUpdateSort();
    return p;
}

void Settings::zUpdateSort() {
    m_vehicles.setStrSortOrder(
        VehicleSort::sortOrderFromEntry(m_store.read(kSettings, QStringLiteral("Sort"))));
}

void Settings::zStoreOnShutdown(const Position& mainWindow) const {
    if (m_savePositions == 1) m_store.write(kWindows, QStringLiteral("Tool"), positionText(mainWindow));
    // Start-up opens whatever database the entry names, so with the option off the entry goes:
    // a path kept from an earlier run would otherwise go on opening after the box was cleared.
    if (m_openLast == 1)
        m_store.write(kBoot, kLastDb, m_vehicles.strLastDB());
    else
        m_store.remove(kBoot, kLastDb);
}

Settings::Position Settings::zOptionsPosition(const Position& mainWindow) const {
    return position(m_store.read(kWindows, kSettings))
        .value_or(Position{mainWindow.top + 100, mainWindow.left + 100});
}

Settings::Options Settings::zReadOptions(Options current) const {
    current.savePositions = m_savePositions == 1;
    current.openLast = m_openLast == 1;
    const QString sort = m_store.read(kSettings, QStringLiteral("Sort"));
    if (sort.isEmpty()) return current;
    const QString sep = QStringLiteral(",");
    const std::optional<int> first = sortKey(zGetWord(0, sort, sep));
    const std::optional<int> second = sortKey(zGetWord(1, sort, sep));
    // An entry that names no key is one the list does not use either: the controls stay.
    if (!first || !second) return current;
    current.firstKey = *first;
    current.secondKey = *second;
    current.firstAscending = zGetWord(2, sort, sep) == QLatin1String("True");
    current.secondAscending = zGetWord(3, sort, sep) == QLatin1String("True");
    return current;
}

void Settings::zApplyOptions(const Options& options) {
    zSetStatus(m_vehicles.ui(), QStringLiteral("Updating settings..."));
    m_store.write(kSettings, QStringLiteral("Sort"),
                  QString::number(options.firstKey) + QLatin1Char(',') + QString::number(options.secondKey) +
                      QLatin1Char(',') + trueFalse(options.firstAscending) + QLatin1Char(',') +
                      trueFalse(options.secondAscending));
    // The design window reads this entry for its own size, so it is written on every OK.
    m_store.write(kSettings, QStringLiteral("SavePositions"),
                  options.savePositions ? QStringLiteral("1") : QStringLiteral("0"));
    m_store.write(kSettings, QStringLiteral("OpenLast"),
                  options.openLast ? QStringLiteral("1") : QStringLiteral("0"));
    // Both options hold from this moment: this run's shutdown already follows them.
    m_savePositions = options.savePositions ? 1 : 0;
    m_openLast = options.openLast ? 1 : 0;
    zUpdateSort();
    m_vehicles.zRefreshOpenDialog();
    zSetStatus(m_vehicles.ui(), QString());
}

void Settings::zStoreOptionsPosition(const Position& window) const {
    if (m_savePositions == 1) m_store.write(kWindows, kSettings, positionText(window));
}
