#pragma once

#include <QString>

class ZDataSummary;

// A named folder of a data summary.
struct ZDataSummaryGroup
{
    QString mName;
    ZDataSummary* mOwner = nullptr; // not owned
};
