#include "CrossPlatform/app/HardwareSection.h"

#include "hardware/manager/OrvikHardware.h"

#include <QDomElement>

void HardwareSection::Save(QDomElement& element)
{
    if (OrvikHardware* hardware = OrvikHardware::Instance())
        hardware->Save(element);
}

void HardwareSection::Load(QDomElement& element)
{
    if (OrvikHardware* hardware = OrvikHardware::Instance())
        hardware->Load(element);
}
