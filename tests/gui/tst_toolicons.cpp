// The toolbar images paint each size only when it is first asked for, and answer exactly as an
// icon holding all three painted sizes would, in every mode and at sizes between and beyond.
#include "shell/ui/ToolIcons.h"

#include <QApplication>
#include <QtTest>

class TestToolIcons : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answersAsThePaintedSizesWould() {
        const QList<ToolIcons::Kind> kinds{ToolIcons::OpenDB, ToolIcons::NewDB,  ToolIcons::OpenVhl,
                                           ToolIcons::NewVhl, ToolIcons::DelVhl, ToolIcons::Options};
        for (const ToolIcons::Kind kind : kinds) {
            QIcon held;
            for (const int size : {16, 24, 32})
                held.addPixmap(ToolIcons::image(kind, size));
            const QIcon icon = ToolIcons::icon(kind);
            QCOMPARE(icon.availableSizes(), held.availableSizes());
            for (const int size : {12, 16, 20, 24, 32, 48}) {
                for (const QIcon::Mode mode :
                     {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                    const QString where =
                        QStringLiteral("kind %1, %2 pixels, mode %3").arg(kind).arg(size).arg(mode);
                    QCOMPARE(icon.actualSize(QSize(size, size), mode),
                             held.actualSize(QSize(size, size), mode));
                    QVERIFY2(icon.pixmap(size, mode).toImage() == held.pixmap(size, mode).toImage(),
                             qPrintable(where));
                }
            }
        }
    }
};

QTEST_MAIN(TestToolIcons)
#include "tst_toolicons.moc"
