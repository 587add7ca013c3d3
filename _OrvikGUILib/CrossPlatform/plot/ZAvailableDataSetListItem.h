#pragma once

#include <QString>
#include <QUuid>

// One entry of a display's list of data sets, found again in every measurement by its name.
class ZAvailableDataSetListItem
{
public:
    virtual ~ZAvailableDataSetListItem() = default;

    // 1 a run, 4095 a user-entered data set, anything else a data stream.
    int mKind = 4095;
    int mNumber = 0;
    QUuid mIdentifier = QUuid(QStringLiteral("{547fbaf3-2633-4e9b-a32b-6fb9d184daae}"));
    QString mName;
};
