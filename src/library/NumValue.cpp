#include "library/NumValue.h"

#include "library/KError.h"

NumValue::NumValue(double value) : m_text(zNumText(value)) {
    // The number text is plain decimal and finite by construction, so it always reads back.
    m_value = zParseNum(m_text);
}

std::optional<NumValue> NumValue::parse(const QString& text) {
    bool ok = false;
    const double value = zParseNum(text, &ok);
    if (!ok) return std::nullopt;
    return NumValue(value);
}

NumValue NumValue::parseOrThrow(const QString& text) {
    const std::optional<NumValue> parsed = parse(text);
    if (!parsed) throw KError(KError::TypeMismatch, QStringLiteral("Type mismatch"));
    return *parsed;
}
