/*
 * Reads numbers out of a StoredDesign's text fields for a design window, and throws KError when a
 * value does not fit.
 */
#include "vehicledb/StoredDesign.h"

#include "catalogue/TechBase.h"
#include "library/KError.h"
#include "library/NumValue.h"
#include "vehicledb/StoredDesignCodec.h"

int StoredDesign::baseOffered(int offered) const {
    const int index = base.toInt();
    // Example: with offered = 1, a stored "1" throws. The message shows at most 40 characters of
    // the value, and calls it Clan only when its code is Clan's.
    if (index < 0 || index >= offered)
        throw KError(KError::InvalidPropertyValue,
                     QStringLiteral("Invalid property value: the stored field %1 holds '%2' (%3), a base the "
                                    "design window does not offer")
                         .arg(StoredDesignCodec::name(StoredDesignCodec::Field::Base), base.left(40),
                              techBaseOfCode(base) == TechBase::Clan ? techBaseName(TechBase::Clan)
                                                                     : QStringLiteral("unknown")));
    return index;
}

int StoredDesign::tonsNumber() const {
    return NumValue::parseOrThrow(tons).toInt();
}
