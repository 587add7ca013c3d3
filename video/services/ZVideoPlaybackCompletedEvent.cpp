/*
 * Defines the end-of-playback event, which a receiver recognises by its registered type alone,
 * since it has no data.
 */
#include "video/services/ZVideoPlaybackCompletedEvent.h"

#include "framework/core/factory/RegisteredEventTypes.h"

namespace OrvikVideo {

const QEvent::Type ZVideoPlaybackCompletedEvent::RegisteredEventType
    = RegisteredEventTypes::ZVideoPlaybackCompletedEvent();

ZVideoPlaybackCompletedEvent::ZVideoPlaybackCompletedEvent()
    : QEvent(RegisteredEventType)
{
}

} // namespace OrvikVideo
