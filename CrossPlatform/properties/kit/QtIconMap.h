#pragma once
#include <QIcon>
#include <QMap>
#include <QMetaType>

// Icons by entry index, as enumeration items keep them.
using QtIconMap = QMap<int, QIcon>;

// Registers the map under the name "QtIconMap" beside Qt's own name for it, so that it travels in a
// variant with Qt's associative view; the type's id.
int RegisterQtIconMap();
