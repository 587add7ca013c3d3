#include "CrossPlatform/movie/ZCoordinateSystemConverterToolPropertyAdapter.h"

QString ZCoordinateSystemConverterToolPropertyAdapter::GetMetaData(QString)
{
    // Empty metadata: the surfaces offer none of the tool's properties.
    return QString();
}
