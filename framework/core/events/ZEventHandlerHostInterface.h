#pragma once

#include "framework/core/events/ZEventHandlerHost.h"

#include <QObject>

// The listener base as a Qt interface, so that qobject_cast and qt_metacast find it on a QObject that
// names it in Q_INTERFACES. Apart from the base itself, which most listeners include without QObject.
Q_DECLARE_INTERFACE(ZEventHandlerHost, "ZEventHandlerHost")
