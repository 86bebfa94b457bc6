// The stored equipment lists of a design: the Wpns and Ammo texts of its row in a vehicle
// database, written from the selected list and read back into it.
#include "design/DesignSheet.h"

#include "library/KError.h"

#include <optional>

namespace {

const QString kAmmoType = QStringLiteral("Ammo");
const QString kBody = QStringLiteral("Body");
const QString kDash = QStringLiteral("-");
const QString kCargo = QStringLiteral("Cargo Space");

// A stored list is read from a file that may come from anywhere. No design carries more than a
// few dozen rows; a list far beyond that is not one this program wrote.
constexpr int kMaxStoredListLength = 65536;
constexpr int kMaxStoredElements = 1000;
constexpr double kMaxTons = 100.0;
// The most ammunition a design can carry: every ton of it for a weapon of the most shots a ton
// the catalogue allows.
constexpr double kMaxShots = kMaxTons * 32767;
// A cargo row stored without its tons holds one unit.
constexpr double kCargoUnitTons = 0.5;

KError notStored(const QString& list, const QString& why) {
    return KError(KError::TypeMismatch, QStringLiteral("The stored %1 list is damaged: %2.").arg(list, why));
}

QStringList elementsOf(const QString& text, const QString& list) {
    if (text.size() > kMaxStoredListLength)
        throw notStored(list, QStringLiteral("it holds %1 characters").arg(text.size()));
    if (text.contains(QChar(0))) throw notStored(list, QStringLiteral("it holds a NUL character"));
    const QStringList elements = text.split(QLatin1Char(','));
    if (elements.size() > kMaxStoredElements)
        throw notStored(list, QStringLiteral("it holds %1 rows").arg(elements.size()));
    return elements;
}

// A stored number in (0, upper] (from 0 on when zero is allowed): its text as stored and its value.
ListCell storedNumber(const QString& text, double upper, bool zeroAllowed, const QString& list,
                      const QString& element) {
    const std::optional<NumValue> n = NumValue::parse(text);
    if (!n)
        throw notStored(list, QStringLiteral("'%1' holds '%2' where a number belongs").arg(element, text));
    if (n->value() > upper || n->value() < 0 || (!zeroAllowed && n->value() == 0))
        throw notStored(list,
                        QStringLiteral("'%1' holds %2, which is out of range: a number %3 %4 belongs")
                            .arg(element, text,
                                 zeroAllowed ? QStringLiteral("from 0 to") : QStringLiteral("above 0, up to"),
                                 NumValue(upper).text()));
    return ListCell{text, n->value()};
}

struct StoredItem {
    QString name;
    QString location;
    std::optional<double> cargoTons;
};

} // namespace

QString DesignSheet::zGetWeaponNames() const {
    QStringList elements;
    for (const ListRow& row : m_equipment.rows()) {
        if (row.sub(ListCol::Type) == kAmmoType) continue;
        QString element = row.name() + QLatin1Char(';') + row.sub(ListCol::Location);
        // The cargo amount is the user's own, not the catalogue's: it is kept with the row.
        if (row.name() == kCargo) element += QLatin1Char(';') + row.sub(ListCol::Tonnage);
        elements.append(element);
    }
    return elements.join(QLatin1Char(','));
}

QString DesignSheet::zGetAmmoData() const {
    QStringList elements;
    for (const ListRow& row : m_equipment.rows()) {
        if (row.sub(ListCol::Type) != kAmmoType) continue;
        elements.append(row.name() + QLatin1Char(';') + row.sub(ListCol::Tonnage) + QLatin1Char(';') +
                        row.sub(ListCol::Shots));
    }
    return elements.join(QLatin1Char(','));
}

void DesignSheet::zReAddWeapons(const QString& stored) {
    const QString text = stored.trimmed();
    if (text.isEmpty()) return;
    const QString list = QStringLiteral("weapon");
    // Every element is checked before the first row is added, so the list is taken whole or not at all.
    const QStringList offered = locationList();
    QList<StoredItem> items;
    for (const QString& raw : elementsOf(text, list)) {
        const QString element = raw.trimmed();
        const QStringList parts = element.split(QLatin1Char(';'));
        if (parts.size() < 2 || parts.size() > 3)
            throw notStored(list, QStringLiteral("'%1' is not a name and a location").arg(element));
        StoredItem item{parts.at(0).trimmed(), parts.at(1), std::nullopt};
        if (item.name.isEmpty()) throw notStored(list, QStringLiteral("a row has no name"));
        if (item.location != kBody && !offered.contains(item.location))
            throw notStored(list,
                            QStringLiteral("'%1' names a location this vehicle does not have").arg(element));
        if (item.name == kCargo) {
            // Cargo is carried in the body and always comes back as the cargo row, with the
            // tons stored or, in the short form without them, one unit.
            if (item.location != kBody)
                throw notStored(list,
                                QStringLiteral("'%1' puts cargo elsewhere than in the Body").arg(element));
            item.cargoTons = parts.size() == 3
                                 ? *storedNumber(parts.at(2), kMaxTons, false, list, element).number
                                 : kCargoUnitTons;
        } else if (parts.size() == 3) {
            throw notStored(list, QStringLiteral("'%1' has tons, which only cargo has").arg(element));
        }
        items.append(item);
    }
    for (const StoredItem& item : items) {
        const ListRow* found = nullptr;
        for (const ListRow& avail : m_avail.rows()) {
            if (avail.name().trimmed() == item.name) {
                found = &avail;
                break;
            }
        }
        if (!found) continue; // an item the stored base and level do not offer is dropped
        if (item.cargoTons)
            m_equipment.append(cargoRow(NumValue(*item.cargoTons)));
        else
            m_equipment.append(mountedRow(*found, item.location));
    }
    zReCalcWeapons(true);
}

void DesignSheet::zReAddAmmo(const QString& stored) {
    const QString text = stored.trimmed();
    if (text.isEmpty()) return;
    const QString list = QStringLiteral("ammunition");
    QList<ListRow> rows;
    for (const QString& element : elementsOf(text, list)) {
        const QStringList parts = element.split(QLatin1Char(';'));
        if (parts.size() != 3)
            throw notStored(list, QStringLiteral("'%1' is not a name, tons and shots").arg(element));
        if (parts.at(0).trimmed().isEmpty()) throw notStored(list, QStringLiteral("a row has no name"));
        ListRow row(parts.at(0));
        for (int k = ListCol::Type; k <= ListCol::SelCost; ++k)
            row.setSub(k, kDash);
        row.setSub(ListCol::Type, kAmmoType);
        row.setSub(ListCol::Tonnage, storedNumber(parts.at(1), kMaxTons, false, list, element));
        row.setSub(ListCol::Shots, storedNumber(parts.at(2), kMaxShots, true, list, element));
        row.setSub(ListCol::Location, kBody);
        rows.append(row);
    }
    for (const ListRow& row : rows)
        m_equipment.append(row);
}
