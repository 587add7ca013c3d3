#pragma once
#include <QMap>
#include <QString>
#include <QVector>

// One experiment of the quick-start index: the sensor it needs (0: none), its file, picture and title.
struct QuickStartEntry
{
    int mSensorConstraint = 0;
    QString mFilePath;
    QString mImagePath;
    QString mTitle;
};

// The quick starts by the interface type code they need, ascending (-1701: bound to a sensor).
using QuickStartIndex = QMap<int, QVector<QuickStartEntry>>;
