#pragma once

#include <QString>

// A title that Qt shows exactly as given. Qt reads "[*]" in a window title as the place of the
// modified marker and drops it; doubled, it shows as one "[*]". Names typed by the user and
// file paths go through here.
inline QString literalWindowTitle(const QString& title) {
    QString escaped = title;
    escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return escaped;
}
