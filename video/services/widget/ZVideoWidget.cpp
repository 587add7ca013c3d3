/*
 * Shows video frames as an item of a graphics scene, either by painting an image or by placing a
 * native window over the item. SetVideoSize prepares a white image and fixes the proportions,
 * SetFrameData replaces the image with a copy of the caller's frame, and paint scales it into the
 * item with bars around it. With window rendering on and a native window set, paint draws nothing
 * and only keeps that window in place. The window's rectangle is worked out from the scene's first
 * view, and showing, resizing and painting all use that one calculation.
 */
#include "video/services/widget/ZVideoWidget.h"

#include "framework/core/geometry/GeometryHelpers.h"
#include "video/services/VideoBackendSettings.h"
#include "video/services/VideoHelpers.h"
#include "video/services/ZWinWindow.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneResizeEvent>
#include <QGraphicsView>
#include <QPainter>

#include <cmath>

namespace OrvikVideo {

namespace {
constexpr int KeptWindowFlags = 0x13;
// Window frame allowance when the item's place is found through the view alone.
constexpr int FrameAllowanceX = 8;
constexpr int FrameAllowanceY = 30;
constexpr qreal MaximumHint = 16777215.0;

// Shared by all widgets of the process, so the note appears once and not at each paint.
bool LoggedWindowModeFallback = false;

int Rounded(qreal value)
{
    // A plain cast cuts towards zero; the floor rounds to the nearest number and sends halves
    // upwards, so 2.5 gives 3 and -2.5 gives -2.
    return int(std::floor(value + 0.5));
}
} // namespace

ZVideoWidget::ZVideoWidget(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
    setObjectName(QStringLiteral("ZVideoWidget"));
    setToolTip(QStringLiteral("ZVideoWidget"));
    setAcceptHoverEvents(true);
    setWindowFlags(windowFlags() & Qt::WindowFlags(KeptWindowFlags));
    // No background is filled behind the item, so paint has to cover the whole rectangle itself,
    // bars included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

ZVideoWidget::~ZVideoWidget() = default;

void ZVideoWidget::SetVideoSize(const QSize& size)
{
    if (size == mVideoSize)
        return;
    // The new image is made before a member changes, so a failure leaves the old size and picture
    // in use. An empty size is accepted and ends with no image.
    QImage image;
    if (!size.isEmpty()) {
        // A size over the limit leaves the image null and takes the same way out as a failed
        // allocation.
        if (size.width() <= MaxVideoDimension && size.height() <= MaxVideoDimension)
            image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            qWarning().noquote() << QStringLiteral(
                "ZVideoWidget::SetVideoSize failed to allocate memory for paint image.\n")
                                 << size;
            return;
        }
        // A new QImage holds undefined pixels, which would show until the first frame arrives.
        image.fill(Qt::white);
    }
    mPaintImage = image;
    mVideoSize = size;
    if (mNativeWindow && size.isValid())
        MoveNativeWindow();
    update();
}

bool ZVideoWidget::SetFrameData(const uchar* data, qsizetype length, const QSize& size, QImage::Format format)
{
    if (!data || size.isEmpty() || size.width() > MaxVideoDimension || size.height() > MaxVideoDimension) {
        qWarning() << "ZVideoWidget::SetFrameData : no frame data of size" << size;
        return false;
    }
    // This only wraps the caller's buffer, without a copy. The constructor expects each line
    // padded to four bytes: at 3 bytes per pixel a width of 5 takes 16 bytes per line, so 10 lines
    // need 160.
    const QImage view(data, size.width(), size.height(), format);
    if (view.isNull() || view.sizeInBytes() > length) {
        qWarning() << "ZVideoWidget::SetFrameData :" << length << "bytes do not hold a frame of size" << size
                   << "in format" << format;
        return false;
    }
    // The deep copy lets the caller free or reuse the buffer after the return. mVideoSize is not
    // changed, so the proportions stay those given to SetVideoSize.
    mPaintImage = view.copy();
    update();
    return true;
}

void ZVideoWidget::SetNativeWindow(ZWinWindow* window)
{
    if (mNativeWindow)
        mNativeWindow->Hide();
    if (window == mNativeWindow)
        return;
    mNativeWindow = window;
    if (!window)
        return;
    // Placed before it is shown, so that the window does not appear at its old position first.
    if (size().isValid())
        MoveNativeWindow();
    window->Show();
}

void ZVideoWidget::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (CachedVideoRenderingMethod()) {
        if (mNativeWindow) {
            UpdateNativeWindowPosition();
            return;
        }
        if (!LoggedWindowModeFallback) {
            LoggedWindowModeFallback = true;
            qInfo()
                << "ZVideoWidget : no native video windows here; VideoRenderingMethod 1 paints the frames";
        }
    }
    const QRectF frame = rect();
    // Until a video size is set, the image is stretched over the whole item.
    const QRectF target
        = mVideoSize.isEmpty() ? frame : ScaleRectToSize(ScaleRectKeepAspect, QSizeF(mVideoSize), frame);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (mPaintImage.isNull()) {
        PaintBarsAroundFrame(*painter, frame, QRectF());
        return;
    }
    PaintBarsAroundFrame(*painter, frame, target);
    painter->drawImage(target, mPaintImage);
}

QSizeF ZVideoWidget::sizeHint(Qt::SizeHint which, const QSizeF&) const
{
    switch (which) {
    case Qt::MinimumSize:
        return QSizeF(0.0, 0.0);
    case Qt::PreferredSize:
        // An invalid size leaves the choice to the layout until a video size is known.
        return mVideoSize.isValid() ? QSizeF(mVideoSize) : QSizeF();
    case Qt::MaximumSize:
        return QSizeF(MaximumHint, MaximumHint);
    case Qt::MinimumDescent:
        return QSizeF(size().width(), QFontMetricsF(font()).descent());
    default:
        return QSizeF();
    }
}

QPoint ZVideoWidget::WidgetWindowPosition() const
{
    const QGraphicsScene* itemScene = scene();
    if (!itemScene || itemScene->views().isEmpty())
        return QPoint(0, 0);
    const QGraphicsView* view = itemScene->views().first();
    const QWidget* top = view->window();
    // Item origin to scene, view and screen, then relative to the top-level window less its frame.
    // A screen point of (500, 400) with the window at (100, 100) gives (392, 270). Further views
    // of the scene are not considered.
    const QPoint global = view->viewport()->mapToGlobal(view->mapFromScene(mapToScene(QPointF(0.0, 0.0))));
    return global - top->pos() - QPoint(FrameAllowanceX, FrameAllowanceY);
}

QSize ZVideoWidget::WidgetWindowSize() const
{
    const QGraphicsScene* itemScene = scene();
    if (!itemScene || itemScene->views().isEmpty())
        return QSize(0, 0);
    const QTransform transform = itemScene->views().first()->transform();
    // Only the view's scale enters, not a rotation or shear: a width of 320 at a zoom of 1.5 gives
    // 480.
    return QSize(Rounded(size().width() * transform.m11()), Rounded(size().height() * transform.m22()));
}

QRect ZVideoWidget::WidgetWindowRect() const
{
    const QPoint position = WidgetWindowPosition();
    const QSize extent = WidgetWindowSize();
    return QRect(position, position + QPoint(extent.width(), extent.height()));
}

void ZVideoWidget::showEvent(QShowEvent* event)
{
    if (size().height() > 0 && mNativeWindow) {
        if (size().isValid())
            MoveNativeWindow();
        mNativeWindow->Show();
    }
    QGraphicsWidget::showEvent(event);
}

void ZVideoWidget::hideEvent(QHideEvent* event)
{
    if (mNativeWindow)
        mNativeWindow->Hide();
    QGraphicsWidget::hideEvent(event);
}

void ZVideoWidget::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    if (event->newSize().isValid() && mNativeWindow)
        MoveNativeWindow();
    QGraphicsWidget::resizeEvent(event);
}

void ZVideoWidget::MoveNativeWindow()
{
    // Uses the pointer unchecked, so each caller tests mNativeWindow first.
    mNativeWindow->SetGeometry(WidgetWindowRect());
}

void ZVideoWidget::UpdateNativeWindowPosition()
{
    const QRect windowRect = WidgetWindowRect();
    // Runs at each paint, so the window is touched only after its corner has moved. A new item
    // size arrives through resizeEvent instead.
    if (windowRect.topLeft() == mLastWindowPosition)
        return;
    mLastWindowPosition = windowRect.topLeft();
    mNativeWindow->SetGeometry(windowRect);
}

} // namespace OrvikVideo
