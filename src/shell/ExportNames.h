#pragma once

#include <QSet>
#include <QString>

// File names of exported sheets: "NAME (TONS t, BASE).pdf". The characters that a file name
// cannot hold on the common systems become "_", and a name that this run has handed out before
// (compared without regard to case, as some file systems do) is numbered " (2)", " (3)", ...
class ExportNames {
public:
    // The file name for one design; pageNumber 0 for a whole document, else " pN" is added.
    QString take(const QString& designName, const QString& tons, const QString& base,
                 const QString& extension, int pageNumber = 0);

    // A text made fit to be part of a file name; also cut so that the whole name stays within
    // the usual limit of 255 bytes.
    static QString cleaned(const QString& text);

private:
    QSet<QString> m_taken;
};
