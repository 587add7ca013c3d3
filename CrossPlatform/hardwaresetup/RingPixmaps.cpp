/*
 * Draws an outline through a store of finished pictures shared by all callers. DrawEllipse first
 * decides whether a copied picture can stand in for the stroke, then looks it up by its key, draws
 * it on a miss, and copies it into place.
 */
#include "CrossPlatform/hardwaresetup/RingPixmaps.h"

#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QRect>

#include <cmath>
#include <tuple>

namespace {

constexpr int MaxCachedRings = 256;

struct RingKey
{
    int mWidth;
    int mHeight;
    QRgb mColour;
    qreal mPenWidth;
    bool mAntialiased;

    bool operator==(const RingKey& other) const
    {
        return std::tie(mWidth, mHeight, mColour, mPenWidth, mAntialiased)
            == std::tie(other.mWidth, other.mHeight, other.mColour, other.mPenWidth, other.mAntialiased);
    }
};

uint qHash(const RingKey& key, uint seed = 0)
{
    // Shifting the height keeps equal sides from cancelling out under the exclusive or. The pen
    // width is hashed in steps of 1/64, so 1.5 gives 96; closer widths may share a hash, but the
    // comparison still tells them apart.
    return ::qHash(key.mWidth, seed) ^ ::qHash(key.mHeight << 8, seed) ^ ::qHash(key.mColour, seed)
        ^ ::qHash(qRound(key.mPenWidth * 64), seed) ^ (key.mAntialiased ? 0x9e3779b9u : 0u);
}

QHash<RingKey, QPixmap>& Rings()
{
    static QHash<RingKey, QPixmap> rings;
    return rings;
}

bool IsWhole(qreal value)
{
    return std::abs(value - std::round(value)) < 1e-9;
}

} // namespace

void RingPixmaps::DrawEllipse(QPainter& painter, const QRect& rect)
{
    const QPen pen = painter.pen();
    const QTransform& transform = painter.transform();
    QPaintDevice* device = painter.device();
    // Whatever the key does not record must be ruled out here, such as dashes, fills or scaling;
    // otherwise a stored picture would be reused for a different look.
    const bool plain = transform.type() <= QTransform::TxTranslate && IsWhole(transform.dx())
        && IsWhole(transform.dy()) && pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern
        && painter.brush().style() == Qt::NoBrush && device && device->devicePixelRatioF() == 1.0
        && rect.width() > 0 && rect.height() > 0;
    if (!plain) {
        painter.drawEllipse(rect);
        return;
    }
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    const RingKey key { rect.width(), rect.height(), pen.color().rgba(), pen.widthF(), antialiased };
    QHash<RingKey, QPixmap>& rings = Rings();
    // Room for the stroke outside the rectangle: a pen of 2.5 gives 3 + 1 = 4, so a 20 x 10 ring
    // gets a 28 x 18 picture. A pen of width 0 counts as 1.
    const int margin = static_cast<int>(std::ceil(qMax<qreal>(pen.widthF(), 1.0))) + 1;
    auto found = rings.constFind(key);
    if (found == rings.constEnd()) {
        // A full store is emptied whole, before the insert below sets the iterator anew.
        if (rings.size() >= MaxCachedRings)
            rings.clear();
        QPixmap ring(rect.width() + 2 * margin, rect.height() + 2 * margin);
        ring.fill(Qt::transparent);
        QPainter drawer(&ring);
        drawer.setRenderHint(QPainter::Antialiasing, antialiased);
        drawer.setPen(pen);
        drawer.setBrush(Qt::NoBrush);
        drawer.drawEllipse(QRect(margin, margin, rect.width(), rect.height()));
        drawer.end();
        found = rings.insert(key, ring);
    }
    // Moves back by the margin, so the ellipse inside the picture lands on rect.
    painter.drawPixmap(rect.topLeft() - QPoint(margin, margin), *found);
}

int RingPixmaps::CachedCount()
{
    return Rings().size();
}
