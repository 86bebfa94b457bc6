// Draws the program's icon picture at the sizes its windows ask for and writes each as a file
// of bare pixels, "kestrum-<size>.argb": premultiplied ARGB, 32 bits a pixel in this machine's
// byte order, rows from the top, no header. The program shows them as they are, so that its
// first window neither draws the picture nor decodes an image. Drawn by the same icon engine
// the program uses for any other size, so both give the same pixels. Run by the build; never
// at run time.
//
//   drawicon <picture.svg> <output folder> <size>...

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QTextStream err(stderr);
    if (argc < 4) {
        err << "usage: drawicon <picture.svg> <output folder> <size>...\n";
        return 2;
    }
    // Qt gets the program's name alone; the picture needs no screen.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);

    const QString picture = QString::fromLocal8Bit(argv[1]);
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    if (!folder.mkpath(QStringLiteral("."))) {
        err << "drawicon: cannot make " << folder.path() << "\n";
        return 1;
    }
    const QIcon icon(picture);
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int side = QString::fromLatin1(argv[i]).toInt(&ok);
        if (!ok || side < 1 || side > 1024) {
            err << "drawicon: not a size: " << argv[i] << "\n";
            return 2;
        }
        const QImage image =
            icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // An empty picture means Qt could not draw SVG here (the SVG icon engine is missing).
        if (image.size() != QSize(side, side)) {
            err << "drawicon: cannot draw " << picture << " at " << side
                << " pixels (is Qt's SVG icon engine installed?)\n";
            return 1;
        }
        QFile file(folder.filePath(QStringLiteral("kestrum-%1.argb").arg(side)));
        const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        if (image.bytesPerLine() != side * 4 || !file.open(QIODevice::WriteOnly) ||
            file.write(pixels) != pixels.size() || !file.flush()) {
            err << "drawicon: cannot write " << file.fileName() << "\n";
            return 1;
        }
    }
    return 0;
}
