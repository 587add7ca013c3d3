#pragma once
#include "framework/core/xml/ISavableInterface.h"
#include "video/services/ISaveSettings.h"

#include <QObject>

// The names under which qobject_cast and qt_metacast find a recorder's or exposure object's saved
// parts (the saved face's own name comes with its header).
Q_DECLARE_INTERFACE(ISaveSettings, "ISaveSettings")
