#pragma once
#include <QEvent>

// Event type numbers of the program's own Qt event classes, taken from Qt before main (counting
// down from the top of the user range, clear of the fixed types 1001 and 1002). Each event class
// keeps its number in its own constant, initialised from here:
//     const QEvent::Type ZUpdateLayoutEvent::RegisteredEventType =
//     RegisteredEventTypes::ZUpdateLayoutEvent();
// No code may rely on a particular number. Fixed before main; read from any thread afterwards.
namespace RegisteredEventTypes {
QEvent::Type ExperimentSetupBLEScannerEvent();
QEvent::Type HarvestDataEvent();
QEvent::Type ZUpdateLayoutEvent();
QEvent::Type ZDelayedMenuEvent();
QEvent::Type ZDelayedResizeEvent();
QEvent::Type ZCursorNotifyEvent();
QEvent::Type ZUpdatePropertiesEvent();
QEvent::Type ZVideoFrameEvent();
QEvent::Type MFEventForwarder();
QEvent::Type ZVideoPlaybackCompletedEvent();
} // namespace RegisteredEventTypes
