#include "_OrvikGUILib/CrossPlatform/widgets/ZTextLineImage.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/RasterBlendTarget.h"

#include <QCoreApplication>
#include <QPaintEngine>
#include <QTextLayout>
#include <QThread>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Lines kept for other elements to show again.
constexpr int SharedImageCount = 64;
// Beyond this the device's coordinates are no plain pixels to keep an image at.
constexpr double FarthestPixel = 1e6;

QImage::Format TargetFormat(const QPainter* painter)
{
    return static_cast<const QImage*>(painter->paintEngine()->paintDevice())->format();
}

quint64 PenOf(const QPainter* painter)
{
    return quint64(painter->pen().color().rgba64());
}

// The pixels of the area that differ from the colour, or an empty rectangle. Rows are read whole,
// without a branch per pixel; only those that changed are searched for their ends.
QRect ChangedPixels(const QImage& image, const QSize& area, QRgb colour)
{
    const int width = area.width();
    int left = width;
    int right = -1;
    int top = area.height();
    int bottom = -1;
    for (int y = 0; y < area.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb differs = 0;
        for (int x = 0; x < width; ++x)
            differs |= row[x] ^ colour;
        if (differs == 0)
            continue;
        top = std::min(top, y);
        bottom = y;
        int first = 0;
        while (row[first] == colour)
            ++first;
        int last = width - 1;
        while (row[last] == colour)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

// Lines drawn lately, for every element that shows one of them again, on the application's thread,
// where the graphics items paint.
struct ZTextLineImage::Store
{
    std::vector<std::shared_ptr<const ZTextLineImage>> mImages;
    // Where new lines are drawn: an image and its painting engine made anew for each would cost
    // about as much as drawing the line.
    QImage mScratch;
    const QCoreApplication* mEmptiedWith = nullptr;

    // The store on the application's thread; none elsewhere. Emptied as the application goes, while
    // its fonts and images still may be freed.
    static Store* Here()
    {
        const QCoreApplication* application = QCoreApplication::instance();
        if (!application || QThread::currentThread() != application->thread())
            return nullptr;
        static Store* store = new Store();
        if (store->mEmptiedWith != application) {
            store->mEmptiedWith = application;
            qAddPostRoutine([] {
                store->mImages.clear();
                store->mScratch = QImage();
                store->mEmptiedWith = nullptr;
            });
        }
        return store;
    }

    // An image of at least the size in the format and resolution: the store's, or else the caller's.
    static QImage& Scratch(
        Store* store, QImage& own, const QSize& size, QImage::Format format, int dpiX, int dpiY)
    {
        QImage& image = store ? store->mScratch : own;
        if (image.format() != format || image.width() < size.width() || image.height() < size.height()
            || image.logicalDpiX() != dpiX || image.logicalDpiY() != dpiY) {
            image = QImage(size.expandedTo(image.size()), format);
            image.setDotsPerMeterX(qRound(dpiX / 0.0254));
            image.setDotsPerMeterY(qRound(dpiY / 0.0254));
        }
        return image;
    }
};

bool ZTextLineImage::Fits(
    const QPainter* painter, const QTextLayout* layout, QRgb colour, const QPointF& fraction) const
{
    const QPaintDevice* device = painter->device();
    return mLayout.get() == layout && mBackdrop == colour && mFraction == fraction && mPen == PenOf(painter)
        && mFormat == TargetFormat(painter) && mHints == painter->renderHints() && device
        && mDpiX == device->logicalDpiX() && mDpiY == device->logicalDpiY();
}

std::shared_ptr<const ZTextLineImage> ZTextLineImage::Make(QPainter* painter,
    const std::shared_ptr<const QTextLayout>& layout, const QPointF& origin, QRgb colour,
    const QPointF& fraction, Store* store)
{
    auto made = std::make_shared<ZTextLineImage>();
    made->mLayout = layout;
    made->mPen = PenOf(painter);
    made->mBackdrop = colour;
    made->mFraction = fraction;
    made->mFormat = TargetFormat(painter);
    made->mHints = painter->renderHints();
    made->mDpiX = painter->device()->logicalDpiX();
    made->mDpiY = painter->device()->logicalDpiY();

    // The line is drawn with room all round for glyphs that reach past their advances and for their
    // antialiased edges; one whose pixels come to the room's edge may reach further and is left to
    // plain drawing.
    const QTransform device = painter->deviceTransform();
    const QPointF at(origin.x() + device.dx(), origin.y() + device.dy());
    const QPoint whole(int(std::floor(at.x())), int(std::floor(at.y())));
    const QTextLine line = layout->lineAt(0);
    const QRectF natural = line.naturalTextRect().translated(at - QPointF(whole));
    const int room = 3 + int(std::ceil(line.height() / 4.0));
    const QRect area(QPoint(int(std::floor(natural.left())) - room, int(std::floor(natural.top())) - room),
        QPoint(int(std::ceil(natural.right())) + room, int(std::ceil(natural.bottom())) + room));
    if (area.width() * qint64(area.height()) > 4 * 1024 * 1024)
        return made;
    QImage own;
    QImage& drawn = Store::Scratch(store, own, area.size(), made->mFormat, made->mDpiX, made->mDpiY);
    for (int y = 0; y < area.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(drawn.scanLine(y));
        std::fill(row, row + area.width(), colour);
    }
    {
        QPainter onImage(&drawn);
        onImage.setRenderHints(painter->renderHints());
        onImage.setFont(painter->font());
        onImage.setPen(painter->pen());
        onImage.setBrush(painter->brush());
        // The same fraction of a pixel as on the target, whole pixels moved.
        onImage.setWorldTransform(QTransform::fromTranslate(
            device.dx() - (whole.x() + area.left()), device.dy() - (whole.y() + area.top())));
        line.draw(&onImage, origin);
    }
    const QRect changed = ChangedPixels(drawn, area.size(), colour);
    if (changed.isEmpty() || !QRect(QPoint(1, 1), area.size() - QSize(2, 2)).contains(changed))
        return made;
    made->mImage = drawn.copy(changed);
    made->mOffset = area.topLeft() + changed.topLeft();
    return made;
}

bool ZTextLineImage::Draw(QPainter* painter, const std::shared_ptr<const QTextLayout>& layout,
    const QPointF& origin, const QRect& backdrop, QRgb colour, std::shared_ptr<const ZTextLineImage>& last)
{
    if (!painter || !layout || layout->lineCount() < 1 || backdrop.isEmpty() || qAlpha(colour) != 255
        || !IsPlainRasterBlendTarget(painter) || !painter->device())
        return false;
    if (painter->pen().style() == Qt::NoPen || painter->pen().brush().style() != Qt::SolidPattern)
        return false;
    const QTransform device = painter->deviceTransform();
    const QPointF at(origin.x() + device.dx(), origin.y() + device.dy());
    if (!(std::abs(at.x()) < FarthestPixel) || !(std::abs(at.y()) < FarthestPixel))
        return false;
    const QPoint whole(int(std::floor(at.x())), int(std::floor(at.y())));
    const QPointF fraction(at.x() - whole.x(), at.y() - whole.y());

    std::shared_ptr<const ZTextLineImage> image;
    if (last && last->Fits(painter, layout.get(), colour, fraction))
        image = last;
    Store* store = image ? nullptr : Store::Here();
    std::vector<std::shared_ptr<const ZTextLineImage>>* shared = store ? &store->mImages : nullptr;
    if (shared) {
        const auto found = std::find_if(
            shared->begin(), shared->end(), [&](const std::shared_ptr<const ZTextLineImage>& kept) {
                return kept->Fits(painter, layout.get(), colour, fraction);
            });
        if (found != shared->end())
            image = *found;
    }
    if (!image) {
        image = Make(painter, layout, origin, colour, fraction, store);
        if (shared) {
            // The oldest goes first.
            if (int(shared->size()) >= SharedImageCount)
                shared->erase(shared->begin());
            shared->push_back(image);
        }
    }
    last = image;
    if (image->mImage.isNull())
        return false;
    const QRect pixels(whole + image->mOffset, image->mImage.size());
    if (!backdrop.contains(pixels))
        return false;
    // World coordinates made device pixels: the image goes down unscaled and unshifted.
    const QTransform world = painter->worldTransform();
    const bool worldEnabled = painter->worldMatrixEnabled();
    painter->setWorldTransform(QTransform::fromTranslate(world.dx() - device.dx(), world.dy() - device.dy()));
    painter->drawImage(pixels.topLeft(), image->mImage);
    RestoreWorldTransform(painter, world, worldEnabled);
    return true;
}
