#pragma once
#include "video/services/IVideoFrameTarget.h"

#include <QGraphicsWidget>
#include <QImage>
#include <QPoint>
#include <QSize>

namespace OrvikVideo {

class ZWinWindow;

// The graphics widget that shows a camera picture: in paint mode it paints a frame image that a back
// end fills, fitted with its aspect ratio into a light-grey box; in window mode it keeps a native
// child window aligned with itself. Here no native window exists, so window mode paints as well.
// The rendering method comes from the cached setting, not from the store at every paint. Main
// thread.
class ZVideoWidget : public QGraphicsWidget, public IVideoFrameTarget
{
    Q_OBJECT
    Q_PROPERTY(QImage PaintImage READ GetPaintImage)
    Q_PROPERTY(QSize VideoSize READ GetVideoSize WRITE SetVideoSize)

public:
    // Larger video sizes are refused.
    static constexpr int MaxVideoDimension = 8192;

    explicit ZVideoWidget(QGraphicsItem* parent = nullptr);
    ~ZVideoWidget() override;

    // For a back end to write a frame into; of the video size.
    QImage& GetPaintImage() override { return mPaintImage; }
    QSize GetVideoSize() const override { return mVideoSize; }
    // A new size gets a white ARGB32 premultiplied image; a size beyond the bound, or one whose
    // image cannot be had, keeps the previous image and size, logged.
    void SetVideoSize(const QSize& size) override;
    void RepaintFrame() override { update(); }
    // The paint image becomes a deep copy of the data seen as an image of that size and format;
    // false, logged, when the length does not cover it.
    bool SetFrameData(const uchar* data, qsizetype length, const QSize& size, QImage::Format format);
    // Not owned; null detaches.
    void SetNativeWindow(ZWinWindow* window);
    ZWinWindow* GetNativeWindow() const { return mNativeWindow; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;

    // The native window's rectangle in the top-level window, both corners included.
    QRect WidgetWindowRect() const;
    QPoint WidgetWindowPosition() const;
    QSize WidgetWindowSize() const;

signals:
    // For a back end that renders into a window of its own; the widget does not emit it.
    void NotifyWinIdChanged(WId winID);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    void MoveNativeWindow();
    void UpdateNativeWindowPosition();

    QImage mPaintImage;
    QSize mVideoSize;
    ZWinWindow* mNativeWindow = nullptr;
    QPoint mLastWindowPosition;
};

} // namespace OrvikVideo
