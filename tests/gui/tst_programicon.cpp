// The program's icon gives the pixels of its picture at every size, scale and look, whether the
// build drew that size beforehand or the picture is drawn when asked for.
#include "shell/ui/ProgramIcon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QtTest>

namespace {

QImage pixels(const QIcon& icon, int size, qreal scale, QIcon::Mode mode) {
    return icon.pixmap(QSize(size, size), scale, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestProgramIcon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Q_INIT_RESOURCE(resources); }

    // A window asks for 16, 32, 64 and 128 pixels, times its screen's scale; each is there as
    // bare pixels that can be shown where they lie.
    void windowSizesWereDrawnByTheBuild() {
        for (const int scale : {1, 2}) {
            for (const int size : {16, 32, 64, 128}) {
                const int side = size * scale;
                const QResource drawn(QStringLiteral(":/icons/drawn/kestrum-%1.argb").arg(side));
                QVERIFY2(drawn.isValid(), qPrintable(drawn.fileName()));
                QCOMPARE(drawn.compressionAlgorithm(), QResource::NoCompression);
                QCOMPARE(drawn.size(), qint64(side) * side * 4);
            }
        }
    }

    void answersAsThePictureDoes() {
        const QIcon picture(QStringLiteral(":/icons/kestrum.svg"));
        const QIcon icon = ProgramIcon::icon();
        // The other looks are the picture's own, not the plain one.
        QVERIFY(pixels(picture, 16, 1.0, QIcon::Disabled) != pixels(picture, 16, 1.0, QIcon::Normal));
        // No sizes of its own, as the picture: a window asks for the sizes it shows.
        QCOMPARE(icon.availableSizes(), picture.availableSizes());
        for (const qreal scale : {1.0, 1.5, 2.0}) {
            for (const int size : {12, 16, 20, 32, 48, 64, 128}) {
                for (const QIcon::Mode mode :
                     {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                    const QString where =
                        QStringLiteral("%1 pixels at scale %2, mode %3").arg(size).arg(scale).arg(mode);
                    QVERIFY2(!pixels(picture, size, scale, mode).isNull(), qPrintable(where));
                    QVERIFY2(pixels(icon, size, scale, mode) == pixels(picture, size, scale, mode),
                             qPrintable(where));
                }
                QCOMPARE(icon.actualSize(QSize(size, size)), picture.actualSize(QSize(size, size)));
            }
        }
    }
};

QTEST_MAIN(TestProgramIcon)
#include "tst_programicon.moc"
