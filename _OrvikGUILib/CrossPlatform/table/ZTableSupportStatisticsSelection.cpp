#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportStatisticsSelection.h"

namespace ZTableSupport {
StatisticsSelection::StatisticsSelection()
{
    for (int id = 0; id < StatisticCount; ++id) {
        mNames.append(QString());
        mChecks.insert(id, false);
    }
}

void StatisticsSelection::DefineStatistic(int id, const QString& name, const QString& label, bool ticked)
{
    if (id < 0 || id >= StatisticCount)
        return;
    mNames[id] = name;
    mChecks[id] = ticked;
    labels[id] = label;
}

QList<int> StatisticsSelection::GetTickedIds() const
{
    QList<int> ids;
    for (int id = 0; id < StatisticCount; ++id)
        if (mChecks.value(id, false))
            ids.append(id);
    return ids;
}

QString StatisticsSelection::GetLabel(int id) const
{
    const auto found = labels.constFind(id);
    return found == labels.constEnd() ? QStringLiteral("!STAT!") : found.value();
}
} // namespace ZTableSupport
