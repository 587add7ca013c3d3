#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"

#include <QObject>

// The owner face as a Qt interface, so that qobject_cast finds it on a QObject that names it in
// Q_INTERFACES. Apart from the face itself, which most owners include without needing QObject.
Q_DECLARE_INTERFACE(ZData::IDataBundleOwner, "ZData::IDataBundleOwner")
