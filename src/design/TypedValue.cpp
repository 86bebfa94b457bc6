#include "design/TypedValue.h"

#include "design/DesignFigures.h"
#include "design/DesignSheet.h"
#include "library/NumValue.h"
#include "platform/Program.h"
#include "platform/UserInterface.h"

#include <cmath>
#include <optional>

namespace {

using Spin = DesignSheet::Spin;

std::optional<int> wholeNumber(const QString& text) {
    if (text.size() > TypedValue::kLongestText) return std::nullopt;
    const std::optional<NumValue> number = NumValue::parse(text);
    if (!number) return std::nullopt;
    const double value = number->value();
    if (value != std::floor(value) || value < 0 || value > TypedValue::kLargest) return std::nullopt;
    return static_cast<int>(value);
}

int shown(const DesignSheet& sheet, const DesignFigure& figure) {
    return static_cast<int>(figure.number(sheet).value_or(0));
}

// Why the step rule of figure left it where it stands: the same conditions the rule tests, said
// in words. The rules themselves refuse these steps without a message, as a click on an arrow
// at its end should.
QString refusal(const DesignSheet& sheet, const DesignFigure& figure, Spin step) {
    const QLatin1String arrows(figure.arrows.name);
    const bool up = step == Spin::Up;
    if (arrows == QLatin1String("scrlTons"))
        return up ? QStringLiteral("%1 tons is the most for the vehicle type %2")
                        .arg(sheet.wMaxTons())
                        .arg(sheet.CmboType().text())
                  : QStringLiteral("no vehicle weighs less than 5 tons");
    if (arrows == QLatin1String("scrlSpeed")) {
        if (up) return QStringLiteral("a faster engine would rate above 400");
        return sheet.LCruise().toInt() <= 1 ? QStringLiteral("no vehicle is slower")
                                            : QStringLiteral("a slower engine would rate below 5");
    }
    if (arrows == QLatin1String("scrlTArm") && !sheet.CBoxTurret())
        return QStringLiteral("the vehicle has no turret");
    if (up && arrows == QLatin1String("scrlVTOLRotor"))
        return QStringLiteral("the rotor takes at most 2 points");
    return QStringLiteral("the rules refuse the next step");
}

void tell(const DesignSheet& sheet, const DesignFigure& figure, const QString& text) {
    sheet.ui().messageBox(text, figure.caption, MsgIcon::Information, MsgButtons::Ok);
}

} // namespace

TypedValue::Result TypedValue::stepTo(DesignSheet& sheet, const DesignFigure& figure, const QString& text) {
    Result result;
    const std::optional<int> target = wholeNumber(text.trimmed());
    if (!target || !figure.arrows.step) {
        tell(sheet, figure,
             QStringLiteral("%1 takes a whole number from 0 to %2.").arg(figure.caption).arg(kLargest));
        return result;
    }
    int at = shown(sheet, figure);
    const Spin step = *target > at ? Spin::Up : Spin::Down;
    // Every step moves the read-out at least one towards the number or ends the entry, so the
    // entry ends within the distance to the number.
    while (at != *target) {
        DesignSheet before = sheet;
        (sheet.*figure.arrows.step)(step);
        const int now = shown(sheet, figure);
        const bool towards = step == Spin::Up ? now > at : now < at;
        if (!towards) {
            // A refused step may still have recalculated; the entry stops where the last
            // step left the design.
            sheet = std::move(before);
            tell(sheet, figure,
                 QStringLiteral("%1 stops at %2: %3.")
                     .arg(figure.caption)
                     .arg(at)
                     .arg(refusal(sheet, figure, step)));
            result.outcome = Outcome::Refused;
            return result;
        }
        const bool past = step == Spin::Up ? now > *target : now < *target;
        if (past) {
            sheet = std::move(before);
            tell(sheet, figure,
                 QStringLiteral("%1 goes in steps of %2: it stops at %3, the step before %4.")
                     .arg(figure.caption)
                     .arg(std::abs(now - at))
                     .arg(at)
                     .arg(*target));
            result.outcome = Outcome::Between;
            return result;
        }
        at = now;
        ++result.steps;
    }
    result.outcome = Outcome::Reached;
    return result;
}
