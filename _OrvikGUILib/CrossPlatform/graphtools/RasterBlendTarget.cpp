#include "_OrvikGUILib/CrossPlatform/graphtools/RasterBlendTarget.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>

bool IsPlainRasterBlendTarget(const QPainter* painter)
{
    const QPaintEngine* engine = painter ? painter->paintEngine() : nullptr;
    if (!engine || engine->type() != QPaintEngine::Raster || painter->opacity() != 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    if (painter->deviceTransform().type() > QTransform::TxTranslate
        || painter->worldTransform().type() > QTransform::TxTranslate)
        return false;
    const QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    // (Into unpremultiplied pixels the two ways round differently.)
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32;
}

bool IsRectanglePath(const QPainterPath& path)
{
    const int count = path.elementCount();
    if (count < 4 || count > 5)
        return false;
    QPointF corners[4];
    for (int i = 0; i < 4; ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.type != (i == 0 ? QPainterPath::MoveToElement : QPainterPath::LineToElement))
            return false;
        corners[i] = element;
    }
    if (count == 5 && QPointF(path.elementAt(4)) != corners[0])
        return false;
    // Four different corners joined by level and upright edges.
    for (int i = 0; i < 4; ++i) {
        const QPointF& from = corners[i];
        const QPointF& to = corners[(i + 1) % 4];
        if (from == to || from == corners[(i + 2) % 4] || (from.x() != to.x() && from.y() != to.y()))
            return false;
    }
    return true;
}

void RestoreWorldTransform(QPainter* painter, const QTransform& world, bool enabled)
{
    painter->setWorldTransform(world);
    if (!enabled)
        painter->setWorldMatrixEnabled(false);
}

// Cutting each run of pixels against a region costs more than blending most runs. The clip is of
// whole pixels round what is drawn with room to spare, so it keeps the very pixels and cuts no line or
// outline short.
bool NarrowClipToDrawnPixels(QPainter* painter, const QRectF& drawn)
{
    const QPaintEngine* engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || drawn.isEmpty())
        return false;
    const QRegion system = engine->systemClip();
    if (system.rectCount() < 2)
        return false;
    const QTransform& device = painter->deviceTransform();
    if (device.type() > QTransform::TxTranslate)
        return false;
    const QRect pixels = device.mapRect(drawn).toAlignedRect().adjusted(-2, -2, 2, 2);
    if ((system & pixels).rectCount() != 1)
        return false;
    painter->save();
    // Set in device pixels, so that the clip falls on whole ones.
    const QTransform world = painter->worldTransform();
    const bool worldEnabled = painter->worldMatrixEnabled();
    painter->setWorldTransform(QTransform::fromTranslate(world.dx() - device.dx(), world.dy() - device.dy()));
    painter->setClipRect(pixels, Qt::IntersectClip);
    RestoreWorldTransform(painter, world, worldEnabled);
    return true;
}
