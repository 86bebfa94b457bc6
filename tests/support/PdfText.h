#pragma once

#include <QDir>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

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

// One word of a PDF page as the extractor places it: its box in points from the page's top-left
// corner, and the size of its page.
struct Word {
    int page = 0;
    QString text;
    QRectF box;
    QSizeF pageSize;
};

inline QList<Word> words(const QString& pdf, QString* error = nullptr) {
    const QString html = run("pdftotext", {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, error);
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page width="([\d.,]+)" height="([\d.,]+)">|<word xMin="([\d.,]+)" yMin="([\d.,]+)" xMax="([\d.,]+)" yMax="([\d.,]+)">([^<]*)</word>)re"));
    // The extractor writes its figures in the C library's locale, which may use a comma.
    auto number = [](const QString& figure) {
        return QString(figure).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    };
    QList<Word> result;
    int page = -1;
    QSizeF size;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++page;
            size = QSizeF(number(m.captured(1)), number(m.captured(2)));
            continue;
        }
        const QPointF from(number(m.captured(3)), number(m.captured(4)));
        const QPointF to(number(m.captured(5)), number(m.captured(6)));
        result.append({page, m.captured(7), QRectF(from, to), size});
    }
    return result;
}

// The first page drawn as an image at dpi dots per inch, with poppler's pdftoppm; a null image
// when the tool is missing or fails.
inline QImage firstPage(const QString& pdf, int dpi, QString* error = nullptr) {
    QTemporaryDir dir;
    const QString prefix = QDir(dir.path()).filePath(QStringLiteral("page"));
    run("pdftoppm",
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-singlefile"),
         pdf, prefix},
        error);
    return QImage(prefix + QStringLiteral(".png"));
}

inline QString fonts(const QString& pdf, QString* error = nullptr) {
    return run("pdffonts", {pdf}, error);
}

} // namespace PdfText
