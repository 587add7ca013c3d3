/*
 * Finds a picture through the document's resources by the name in its format, then measures it for
 * the layout and paints it. Measuring and painting each look the picture up anew, so nothing is
 * cached here and a resource replaced in the document shows at the next call.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZRegisteredImageObject.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>

#include <cmath>

ZRegisteredImageObject::ZRegisteredImageObject(QObject* parent)
    : QObject(parent)
{
}

QImage ZRegisteredImageObject::RegisteredImage(QTextDocument* document, const QTextImageFormat& format)
{
    if (!document || format.name().isEmpty())
        return QImage();
    const QVariant data = document->resource(QTextDocument::ImageResource, QUrl(format.name()));
    switch (data.userType()) {
    case QMetaType::QImage:
        return data.value<QImage>();
    case QMetaType::QPixmap:
        return data.value<QPixmap>().toImage();
    case QMetaType::QByteArray:
        // Encoded bytes are decoded at each call; bytes that are no readable picture give a null
        // image.
        return QImage::fromData(data.toByteArray());
    default:
        return QImage();
    }
}

QSizeF ZRegisteredImageObject::intrinsicSize(QTextDocument* document, int, const QTextFormat& format)
{
    const QTextImageFormat picture = format.toImageFormat();
    const QImage image = RegisteredImage(document, picture);
    const bool hasWidth = picture.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = picture.hasProperty(QTextFormat::ImageHeight);
    // A null image has sides of 0, so an unregistered picture takes up room only where its format
    // gives a side.
    double width = hasWidth ? picture.width() : image.width();
    double height = hasHeight ? picture.height() : image.height();
    // One side given: the other keeps the picture's proportions.
    if (hasWidth != hasHeight && image.width() > 0 && image.height() > 0) {
        // A 200 x 100 picture with only a width of 50 gets the height 50 * 100 / 200 = 25.
        if (hasWidth)
            height = width * image.height() / image.width();
        else
            width = height * image.width() / image.height();
    }
    // NaN and infinity become 0 before the clamp, a negative side becomes 0 and 10000 becomes
    // 8192.
    auto bounded = [](double side) { return qBound(0.0, std::isfinite(side) ? side : 0.0, MaxPictureSide); };
    return QSizeF(bounded(width), bounded(height));
}

void ZRegisteredImageObject::drawObject(
    QPainter* painter, const QRectF& rect, QTextDocument* document, int, const QTextFormat& format)
{
    const QImage image = RegisteredImage(document, format.toImageFormat());
    if (painter && !image.isNull())
        painter->drawImage(rect, image);
}
