#pragma once
#include <QDomElement>
#include <QString>

// One sensor (or timer, probe, accessory) entry of the datasheet catalog as the interfaces list it
// in a channel's sensor choices. The element belongs to the catalog's document.
struct ZDatasheetEntry
{
    int mId = 0;
    QString mName; // localised display name
    QDomElement mElement; // the entry's "Sensor" element
};
