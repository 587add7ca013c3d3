#pragma once
#include "CrossPlatform/movie/ZMeasurementToolPropertyAdapterBase.h"

// The automatic tracking tool in the property surfaces: only its visibility, with an icon for the tool
// bar, and its colour.
class ZAutotrackingToolPropertyAdapter : public ZMeasurementToolPropertyAdapterBase
{
    Q_OBJECT
    Q_PROPERTY(bool Visible READ IsVisible WRITE SetVisible)
    Q_PROPERTY(QColor Color READ GetColor WRITE SetColor)

public:
    Q_INVOKABLE QString GetMetaData(QString propertyName) override;
};
