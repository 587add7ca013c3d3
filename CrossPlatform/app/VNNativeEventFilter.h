#pragma once
#include <QAbstractNativeEventFilter>

// The application's filter of the native events Qt sees. This platform has no device-change message:
// camera and microphone changes reach the device enumerators another way, so every event goes on to
// Qt unchanged. Main thread.
class VNNativeEventFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;
};
