#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Reads a PDF file back the way a user's tools would: its text in reading layout, and the
// names of the fonts it embeds. An empty text when the tool fails, with the reason in *error.
namespace PdfText {

inline QString run(const char* program, const QStringList& arguments, QString* error) {
    QProcess process;
    process.start(QString::fromLocal8Bit(program), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        if (error) *error = QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString text(const QString& pdf, QString* error = nullptr) {
    return run(KESTRUM_PDFTOTEXT, {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, error);
}

inline QString fonts(const QString& pdf, QString* error = nullptr) {
    return run(KESTRUM_PDFFONTS, {pdf}, error);
}

} // namespace PdfText
