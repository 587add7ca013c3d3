/*
 * Leaves the property's metadata to MeasuringToolMetaData, passing 12361 along.
 */
#include "CrossPlatform/movie/ZAngleToolPropertyAdapter.h"

QString ZAngleToolPropertyAdapter::GetMetaData(QString propertyName)
{
    return MeasuringToolMetaData(propertyName, 12361);
}
