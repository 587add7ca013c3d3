#pragma once
#include <QDir>
#include <QMetaType>

// Folders travel as property values; the application registers the type at start-up.
Q_DECLARE_METATYPE(QDir)
