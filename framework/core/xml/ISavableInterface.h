#pragma once

#include "framework/core/xml/ISavable.h"

#include <QObject>

// The saved face as a Qt interface, so that qobject_cast and qt_metacast find it on a QObject that names
// it in Q_INTERFACES. Apart from the face itself, which most savers include without needing QObject.
Q_DECLARE_INTERFACE(ISavable, "ISavable")
