/*
 * Answers metadata requests by passing the property name to MeasuringToolMetaData with a number
 * fixed for circles.
 */
#include "CrossPlatform/movie/ZCircleToolPropertyAdapter.h"

QString ZCircleToolPropertyAdapter::GetMetaData(QString propertyName)
{
    return MeasuringToolMetaData(propertyName, 12553);
}
