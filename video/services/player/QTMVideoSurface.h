#pragma once
#include "video/services/FrameConverters.h"

#include <QAbstractVideoSurface>
#include <QByteArray>
#include <QMutex>
#include <QPointer>

namespace OrvikVideo {

// The video output of the Qt Multimedia player in surface mode: each presented frame is copied once
// into a buffer of its own and posted to the player as a ZVideoFrameEvent, which the player converts
// on the main thread. present may run on the media back end's thread; it touches only its own
// members, under its mutex, and reaches the player through a guarded pointer.
class QTMVideoSurface : public QAbstractVideoSurface
{
    Q_OBJECT

public:
    explicit QTMVideoSurface(QObject* parent = nullptr);
    ~QTMVideoSurface() override;

    // The object the frame events go to; null stops the posting.
    void SetPlayer(QObject* player);
    void SetNativeSize(const QSize& size) { setNativeResolution(size); }
    // Frames presented so far (the first is 1).
    qint32 GetFrameCount();

    QList<QVideoFrame::PixelFormat> supportedPixelFormats(
        QAbstractVideoBuffer::HandleType type = QAbstractVideoBuffer::NoHandle) const override;
    bool present(const QVideoFrame& frame) override;

    // The pixels of a mapped frame packed the way ContiguousFramePlanes reads a buffer of that format
    // (planes one after the other, every row at the first plane's stride), rows in the order the
    // converter of the format reads (bottom-up for RGB24, else top-down), RGB24's red and blue bytes
    // exchanged for the converter, which reads them the other way round. Empty, with a reason, when
    // the frame maps fewer bytes than its size and strides need.
    static QByteArray PackFrame(
        const QVideoFrame& frame, int formatCode, bool bottomUpSource, QString* reason);

private:
    QPointer<QObject> mPlayer;
    qint32 mFrameCount = 0;
    QMutex mMutex;
    FrameLayoutLog mLayoutLog;
};

} // namespace OrvikVideo
