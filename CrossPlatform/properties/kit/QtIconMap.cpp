#include "CrossPlatform/properties/kit/QtIconMap.h"

int RegisterQtIconMap()
{
    return qRegisterMetaType<QtIconMap>("QtIconMap");
}
