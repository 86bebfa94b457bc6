#include "shell/ui/ProgramIcon.h"

#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>

namespace {

const QString kPicture = QStringLiteral(":/icons/kestrum.svg");

// The picture drawn at a size by the build (tools/drawicon.cpp: bare premultiplied pixels,
// kept uncompressed in the program); null for a size it did not draw.
QPixmap drawnByBuild(int side) {
    const QResource drawn(QStringLiteral(":/icons/drawn/kestrum-%1.argb").arg(side));
    const qint64 bytes = qint64(side) * side * 4;
    // Pixels are read as 32-bit words where they lie.
    if (!drawn.isValid() || drawn.compressionAlgorithm() != QResource::NoCompression ||
        drawn.size() != bytes || quintptr(drawn.data()) % alignof(quint32) != 0)
        return QPixmap();
    return QPixmap::fromImage(
        QImage(drawn.data(), side, side, side * 4, QImage::Format_ARGB32_Premultiplied));
}

class ProgramIconEngine : public QIconEngine {
public:
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("ProgramIconEngine"); }
    bool isNull() override { return false; }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return picture().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (QPixmap drawn = ready(size, mode, state); !drawn.isNull()) return drawn;
        return picture().pixmap(size, mode, state);
    }

    // size is in device pixels already.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        if (QPixmap drawn = ready(size, mode, state); !drawn.isNull()) return drawn;
        return picture().pixmap(size / scale, scale, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        picture().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    // What the build drew for a square of the plain look; null otherwise.
    QPixmap ready(const QSize& size, QIcon::Mode mode, QIcon::State state) {
        if (mode != QIcon::Normal || state != QIcon::Off || size.width() != size.height()) return QPixmap();
        const int side = size.width();
        auto found = m_drawn.constFind(side);
        if (found != m_drawn.cend()) return *found;
        const QPixmap drawn = drawnByBuild(side);
        m_drawn.insert(side, drawn);
        return drawn;
    }

    // The picture itself, read when first needed.
    QIcon& picture() {
        if (m_picture.isNull()) m_picture = QIcon(kPicture);
        return m_picture;
    }

    QHash<int, QPixmap> m_drawn;
    QIcon m_picture;
};

} // namespace

QIcon ProgramIcon::icon() {
    return QIcon(new ProgramIconEngine);
}
