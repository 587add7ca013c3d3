#pragma once
#include <QEvent>

namespace OrvikVideo {

// Posted by a player to itself when playback reaches the end; carries nothing. Any thread.
class ZVideoPlaybackCompletedEvent : public QEvent
{
public:
    // Taken once before main.
    static const QEvent::Type RegisteredEventType;
    static QEvent::Type PlaybackCompletedEventType() { return RegisteredEventType; }

    ZVideoPlaybackCompletedEvent();
};

} // namespace OrvikVideo
