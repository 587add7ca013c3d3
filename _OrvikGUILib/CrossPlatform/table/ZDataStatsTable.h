#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportStatisticsSelection.h"
#include "framework/core/xml/ISavable.h"

namespace ZData {
class IDataBundle;
class ZDataStatsEventArgs;
class ZInputNumberFormatterChangedEventArgs;
}

// The statistics rows under a data table's content: it shares the content's columns and shows, per
// column, the statistics its bundle keeps for the column's input, one row per ticked statistic. The
// texts are read at every paint; the bundle computes them on the data model's worker and the section
// only repaints on its events. The bundle is not owned. GUI thread.
class ZDataStatsTable : public ZTableSection, public ISavable
{
    Q_OBJECT

public:
    ZDataStatsTable(QGraphicsItem* parent, ZData::IDataBundle* bundle);
    ~ZDataStatsTable() override;

    void SetStatistics(const ZTableSupport::StatisticsSelection& selection);
    const ZTableSupport::StatisticsSelection& GetStatistics() const { return mStatistics; }
    // "--" where a statistic is missing, not computed yet or not a number.
    QString GetCellText(int row, int column) const override;
    // It keeps no cells to shift.
    void OnColumnsInserted(int position, int count) override;

    void OnStatisticsChanged(ZData::IDataBundle& bundle, ZData::ZDataStatsEventArgs& args);
    void OnInputNumberFormatterChanged(
        ZData::IDataBundle& bundle, ZData::ZInputNumberFormatterChangedEventArgs& args);

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

private:
    ZTableSupport::StatisticsSelection mStatistics;
    ZData::IDataBundle* mBundle = nullptr;
};
