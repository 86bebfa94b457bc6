/*
 * Builds the construction bill of a design from the figures on its sheet: eight standard-part
 * costs in two subtotals, a vehicle-type multiplier on their sum, then one line per distinct
 * weapon or equipment name with its summed cost. The status line is set before each phase and
 * cleared once the bill is complete. Item costs come from each selected row's Cost column; a cost
 * that is not a whole 32-bit number, or a line total outside that range, throws a KError and no
 * bill is returned.
 */
#include "reports/CostSheet.h"

#include "catalogue/ListRow.h"
#include "design/DesignSheet.h"
#include "library/KError.h"
#include "library/Rounding.h"
#include "platform/Status.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <limits>

namespace {

// One entry of a group: equal names share it, wherever they are mounted.
struct Entry {
    QString name;
    std::int64_t unitCost;
    int count;
};

// The unit cost of a row: its Cost number, 0 for "-" (cargo space, ammunition).
std::int64_t unitCost(const ListRow& row) {
    // The dash is checked on the trimmed text before any parsing, so a row without a price costs 0
    // instead of failing the number check.
    const QString text = row.sub(SelCol::Cost).trimmed();
    if (text == ListText::NoValue) return 0;
    const std::optional<double> number = row.number(SelCol::Cost);
    // A fraction fails the round trip through int64 (12500.5 becomes 12500 and no longer compares
    // equal), and anything beyond the 32-bit range is rejected as well.
    if (!number || *number != static_cast<double>(static_cast<std::int64_t>(*number)) ||
        *number > std::numeric_limits<std::int32_t>::max() ||
        *number < std::numeric_limits<std::int32_t>::min())
        throw KError(KError::TypeMismatch,
                     QStringLiteral("The cost \"%1\" of %2 is not a whole number").arg(text, row.name()));
    return static_cast<std::int64_t>(*number);
}

NumValue roundedUp(double value) {
    return NumValue(zRoundUp(value));
}

// Every line cost passes this check, so a unit cost times its count past the int range, e.g. 40
// rows at 60000000, throws Overflow instead of wrapping.
NumValue wholeNumber(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        throw KError(KError::Overflow, QStringLiteral("Overflow"));
    return NumValue(static_cast<int>(value));
}

} // namespace

CostSheet::CostSheet()
    : LCostStdDesc{QStringLiteral("Engine/Power Plant"),
                   QStringLiteral("Control Components"),
                   QStringLiteral("Internal Structure"),
                   QStringLiteral("Heat Sinks"),
                   QStringLiteral("Armor"),
                   QStringLiteral("Power Amplifiers"),
                   QStringLiteral("Turret"),
                   liftName(false)},
      LCostMultiDesc(QStringLiteral("Vehicle type cost multiplier")) {}

QString CostSheet::liftName(bool vtol) {
    return vtol ? QStringLiteral("Rotors") : QStringLiteral("Lift Equipment");
}

CostSheet CostSheet::zGenVhlCost(const DesignSheet& sheet) {
    CostSheet bill;
    zSetStatus(sheet.ui(), QStringLiteral("Generating standard parts cost..."));

    // Engine rating is tonnage times cruise less the sheet's offset; e.g. 50 tons at cruise 5 with
    // an offset of 0 gives 250.
    const int rating = sheet.LTons().toInt() * sheet.LCruise().toInt() - sheet.wRatingOffset();
    const double engineTons = sheet.LEngTons().value();
    const std::int64_t heatSinks = sheet.LHS().toInt();
    // These defaults serve any engine other than Fusion and XL Fusion, where every heat sink costs
    // 2000; the two fusion types raise the engine factor and charge only the sinks past ten.
    double engineFactor = 1250;
    std::int64_t heatSinkCost = heatSinks * 2000;
    switch (sheet.CmboEng().index()) {
    case DesignSheet::Fusion:
        engineFactor = 5000;
        heatSinkCost = (heatSinks - 10) * 2000;
        break;
    case DesignSheet::XLFusion:
        engineFactor = 20000;
        heatSinkCost = (heatSinks - 10) * 2000;
        break;
    default:
        break;
    }
    // With the numbers above, a fusion engine of 8.5 tons costs 250 × 8.5 / 75 × 5000 = 141666.67
    // before rounding up.
    bill.LCostStd[0] = roundedUp(rating * engineTons / 75 * engineFactor);
    bill.LCostStd[3] = wholeNumber(heatSinkCost);
    bill.LCostStd[1] = roundedUp(sheet.LControls().value() * 10000);
    bill.LCostStd[2] = roundedUp(sheet.LInternal().value() * 10000);
    // The subtotals add the part costs after each was rounded, so they match the sum of the
    // figures shown.
    bill.LCostStdSub1 = NumValue(bill.LCostStd[0].value() + bill.LCostStd[1].value() +
                                 bill.LCostStd[2].value() + bill.LCostStd[3].value());

    // Any armour type other than the normal one costs 20000 a ton.
    const double armourPrice = sheet.CmboArm().index() != DesignSheet::NormalArmour ? 20000 : 10000;
    bill.LCostStd[4] = roundedUp(sheet.LArmTons().value() * armourPrice);
    bill.LCostStd[5] = roundedUp(sheet.LPowerAmp().value() * 20000);
    bill.LCostStd[6] = roundedUp(sheet.LTurTons().value() * 5000);
    const int type = sheet.CmboType().index();
    const bool vtol = type == DesignSheet::VTOL;
    bill.LCostStd[7] = roundedUp(sheet.LLiftEQ().value() * (vtol ? 40000 : 20000));
    // The label is set together with the price, so a VTOL's last line reads Rotors at 40000 a ton.
    bill.LCostStdDesc[7] = liftName(vtol);
    bill.LCostStdSub2 = NumValue(bill.LCostStd[4].value() + bill.LCostStd[5].value() +
                                 bill.LCostStd[6].value() + bill.LCostStd[7].value());

    // Divisor per type: 100 tracked, 200 wheeled, 50 hovercraft and 30 for any other; e.g. a
    // 25-ton VTOL gives 25 / 30 + 1.
    float divisor = 30;
    if (type == DesignSheet::Tracked)
        divisor = 100;
    else if (type == DesignSheet::Wheeled)
        divisor = 200;
    else if (type == DesignSheet::Hovercraft)
        divisor = 50;
    const float multiplier = static_cast<float>(sheet.wTonnage()) / divisor + 1.0f;
    // The subtotal multiplies the multiplier as shown, in its single-precision text.
    bill.LCostMulti = NumValue::parseOrThrow(zNumText(multiplier));
    // The standard subtotal is rounded once, after the multiplier is applied to both subtotals
    // together.
    bill.LCostStdSubtotal =
        roundedUp((bill.LCostStdSub1.value() + bill.LCostStdSub2.value()) * bill.LCostMulti.value());

    zSetStatus(sheet.ui(), QStringLiteral("Generating weapon costs..."));
    // The order of the groups on the sheet; ammunition and rows of no kind cost nothing here.
    constexpr std::array<ItemKind, 4> groupKinds{ItemKind::Energy, ItemKind::Missile, ItemKind::Ballistic,
                                                 ItemKind::Equipment};
    std::array<QList<Entry>, 4> groups;
    // Rows are grouped per kind and, inside a kind, by name in the order first seen; the unit cost
    // is read from every row, so a bad price throws even on a repeated name, but only the first
    // row's cost is kept.
    for (const ListRow& row : sheet.lvSelected()) {
        const std::optional<ItemKind> kind = row.kind();
        const auto at = std::find(groupKinds.begin(), groupKinds.end(), kind);
        if (at == groupKinds.end()) continue;
        const auto group = std::distance(groupKinds.begin(), at);
        const std::int64_t cost = unitCost(row);
        QList<Entry>& entries = groups[group];
        auto found = std::find_if(entries.begin(), entries.end(),
                                  [&row](const Entry& e) { return e.name == row.name(); });
        if (found != entries.end())
            ++found->count;
        else
            entries.append({row.name(), cost, 1});
    }
    double weaponSum = 0;
    for (const QList<Entry>& entries : groups) {
        for (const Entry& e : entries) {
            // A name mounted three times reads "Name (3)"; a single one carries no count.
            const QString label =
                e.count < 2 ? e.name
                            : e.name + QStringLiteral(" (") + QString::number(e.count) + QLatin1Char(')');
            const NumValue cost = wholeNumber(e.unitCost * e.count);
            bill.lines.append({label, cost});
            weaponSum += cost.value();
        }
    }
    // The weapon subtotal is the plain sum of the line costs, with no further rounding.
    bill.LCostWeapSubtotal = NumValue(weaponSum);
    bill.LCostTotal = NumValue(bill.LCostStdSubtotal.value() + bill.LCostWeapSubtotal.value());
    zSetStatus(sheet.ui(), QString());

    const QString& name = sheet.TName();
    // A name of only blanks counts as none; any other name is used as it stands, untrimmed.
    bill.caption = QStringLiteral("Construction bill for ") +
                   (name.trimmed().isEmpty() ? QStringLiteral("<no name available>") : name);
    return bill;
}
