#pragma once
#include "CrossPlatform/properties/ZCheckListWithStateType.h"

#include <QList>
#include <QMap>
#include <QString>

namespace ZTableSupport {
// The statistics a table shows under its data, the value type of the display's "Statistics"
// property: a check list with one entry per statistic id (0 minimum, 1 maximum, 2 mean, 3 standard
// deviation, 4 number of points) and the label each shows in the statistics rows. A copyable value.
class StatisticsSelection : public ZCheckListWithStateType
{
public:
    static constexpr int StatisticCount = 5;

    StatisticsSelection();

    void DefineStatistic(int id, const QString& name, const QString& label, bool ticked);
    // Ascending; row r of the statistics sections shows the id at position r.
    QList<int> GetTickedIds() const;
    // "!STAT!" for an id without a label.
    QString GetLabel(int id) const;

    QMap<int, QString> labels;
};
} // namespace ZTableSupport
