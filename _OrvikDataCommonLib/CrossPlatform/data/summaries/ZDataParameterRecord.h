#pragma once

#include <QString>
#include <QUuid>

#include <cstdint>

// A data parameter listed in a data summary.
struct ZDataParameterRecord
{
    QString mName;
    int32_t mParameterGroup = 0; // 1 run parameters, 2048 trial parameters
    QUuid mId;
};
