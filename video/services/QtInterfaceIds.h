#pragma once
#include "framework/core/xml/ISavable.h"
#include "video/services/ISaveSettings.h"

#include <QObject>

// The names under which qobject_cast and qt_metacast find a recorder's or exposure object's saved
// parts.
Q_DECLARE_INTERFACE(ISavable, "ISavable")
Q_DECLARE_INTERFACE(ISaveSettings, "ISaveSettings")
