#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Reads a PDF file back the way a user's tools would: its text in reading layout, and the
// names of the fonts it embeds, with poppler's pdftotext and pdffonts (package poppler-utils,
// installed by the set-up) found on the PATH. An empty text when the tool is missing or fails,
// with the reason in *error.
namespace PdfText {

inline QString run(const char* name, const QStringList& arguments, QString* error) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (program.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1 is not installed (package poppler-utils)").arg(QLatin1String(name));
        return QString();
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        if (error) *error = QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString text(const QString& pdf, QString* error = nullptr) {
    return run("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, error);
}

inline QString fonts(const QString& pdf, QString* error = nullptr) {
    return run("pdffonts", {pdf}, error);
}

} // namespace PdfText
