#include "CrossPlatform/movie/ZRulerToolPropertyAdapter.h"

QString ZRulerToolPropertyAdapter::GetMetaData(QString propertyName)
{
    return MeasuringToolMetaData(propertyName, 12552);
}
