#include "vehicledb/VehicleList.h"

#include "catalogue/TechBase.h"
#include "design/VehicleType.h"

namespace {

constexpr int kNameColumns = 50;
constexpr int kTonsColumns = 4;
constexpr int kTypeColumns = 8;
constexpr int kTonsStart = kNameColumns + 1;        // after the blank of column 51
constexpr int kBaseStart = kTonsStart + kTonsColumns + kTypeColumns - 1; // column 63

QString fitted(const QString& text, int columns) {
    return text.left(columns).leftJustified(columns, QLatin1Char(' '));
}

} // namespace

QString VehicleList::typeText(const QString& type) {
    // A type no design of this program has shows as blanks rather than as another row's type.
    const std::optional<Vehicle::Type> known = Vehicle::typeOfCode(type);
    return known ? Vehicle::typeListText(*known) : QString();
}

QString VehicleList::baseText(const QString& base) {
    const std::optional<TechBase> known = techBaseOfCode(base);
    return known ? techBaseShortText(*known) : base;
}

void VehicleList::clear() {
    m_chosenRow = -1;
    if (m_lines.isEmpty()) return;
    m_lines.clear();
    m_names.clear();
    Q_EMIT changed();
}

void VehicleList::setLines(QStringList lines, QStringList names) {
    m_lines = std::move(lines);
    m_names = names.size() == m_lines.size() ? std::move(names) : QStringList();
    m_chosenRow = -1;
    Q_EMIT changed();
}

std::optional<QString> VehicleList::chosenName(const QString& line) const {
    if (m_chosenRow < 0 || m_chosenRow >= m_names.size() || m_lines.at(m_chosenRow) != line)
        return std::nullopt;
    return m_names.at(m_chosenRow);
}

QString VehicleList::line(const QString& name, const QString& tons, const QString& type, const QString& base) {
    QString text;
    text.reserve(kBaseStart + 4);
    text += fitted(name, kNameColumns);
    text += QLatin1Char(' ');
    text += fitted(tons, kTonsColumns);
    text += fitted(typeText(type), kTypeColumns);
    text += baseText(base);
    return text;
}

VehicleList::Choice VehicleList::parse(const QString& line) {
    Choice choice;
    // Blanks before a name show in its column and keep " Hunter" apart from Hunter; blanks after
    // it cannot be told from the column's filling.
    QString name = line.left(kNameColumns);
    while (!name.isEmpty() && name.back().isSpace())
        name.chop(1);
    choice.name = name;
    choice.tons = line.mid(kTonsStart, kTonsColumns).trimmed();
    choice.baseText = line.mid(kBaseStart).trimmed();
    // A code other than the two bases is listed as stored, so that it finds its row again.
    const std::optional<TechBase> known = techBaseOfShortText(choice.baseText);
    const QString code = known ? techBaseCode(*known) : QString();
    choice.baseCode = code.isEmpty() ? choice.baseText : code;
    return choice;
}
